#ifndef LMMEDIADELEGATE_H
#define LMMEDIADELEGATE_H

#include "LmGraphicsItemDelegate.h"

#include <QPointF>
#include <QSizeF>

// Handles of an audio or video item: a resize is recorded as the media size
// step, a removal as the media insert-or-remove step.
class LmMediaDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmMediaDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    ~LmMediaDelegate() override;

    // The handle gestures open and close the resize step.
    void beginGesture() override;
    void endGesture() override;
    // Records the item's position and size.
    void startUndoStep();
    // Pushes the resize step when the size changed since startUndoStep.
    void commitUndoStep();

public slots:
    void remove(bool canUndo, bool isClear) override;

private:
    // The item's size differs from the one startUndoStep recorded.
    bool sizeChanged() const;
    QSizeF m_startSize = QSizeF(-1, -1);
    QPointF m_startPos;
    bool m_stepClosed = true;
};

#endif // LMMEDIADELEGATE_H
