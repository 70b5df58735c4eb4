#ifndef DRAGDROP_H
#define DRAGDROP_H

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Lets a frameless dialog be moved by dragging it with the left button.
class DragDrop : public QObject
{
    Q_OBJECT
public:
    explicit DragDrop(QObject* parent = nullptr);

    void setTarget(QWidget* widget);
    QWidget* target() const { return m_target; }
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_target;
    QPoint m_pressPos;
    bool m_dragging = false;
};

#endif // DRAGDROP_H
