#ifndef LMNODEDELEGATE_H
#define LMNODEDELEGATE_H

#include "LmGraphicsItemDelegate.h"

#include <QList>
#include <QPointer>

class LmDelegateButton;

// The selection delegate of a topic box: keeps the "+" buttons that the
// kinds put on the frame's sides, raises the frame above the diagram, and
// turns a delete of a box into the right removal (the branch, or for the
// central topic the whole diagram). The frame is not painted and has no
// handles.
class LmNodeDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmNodeDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    ~LmNodeDelegate() override;

    void showControls() override;
    void positionHandles() override;
    void remove(bool undo, bool isClear) override;
    void buildButtons() override;
    void freeControls() override;

    void setDirection(const int& direction) { m_direction = direction; }
    int direction() const { return m_direction; }
    void setIsRoot(bool root) { m_isRoot = root; }
    bool isRoot() const { return m_isRoot; }
    QList<LmDelegateButton*> nodeButtons() const;

    // A 16 x 16 button on the frame's side section.
    LmDelegateButton* makeButton(Qt::WindowFrameSection section, const QString& svg);
    void raiseFrame();

signals:
    void addRightNode();

protected:
    void appendButton(LmDelegateButton* button);

private:
    QList<QPointer<LmDelegateButton>> m_buttons;
    int m_direction = 1;
    bool m_isRoot = false;
};

#endif // LMNODEDELEGATE_H
