#ifndef QEQUANTOEDITWIDGET_H
#define QEQUANTOEDITWIDGET_H

#include "QEquantoWidget.h"

class QDrag;
class QMimeData;
class QTimer;

// The on-screen keyboard the editor brings up for touch input. The default
// starts Debian's "onboard" when it is installed and else does nothing;
// another one may be installed (tests install a fake).
class EQUANTO_EXPORT EqOnScreenKeyboard
{
public:
    virtual ~EqOnScreenKeyboard();
    // True when a keyboard was started.
    virtual bool show();
    // Closes a keyboard this object started.
    virtual void hide();

    // The keyboard in use (the default one unless another was installed).
    static EqOnScreenKeyboard *instance();
    // Installs keyboard (not owned); null restores the default.
    static void setInstance(EqOnScreenKeyboard *keyboard);

private:
    qint64 m_started = 0;
};

// The interactive document view: a blinking caret, the key map, mouse
// placement and selection, dragging the selection out and formulas in,
// input-method text and focus keeping.
class EQUANTO_EXPORT QEquantoEditWidget : public QEquantoWidget
{
    Q_OBJECT
public:
    explicit QEquantoEditWidget(QWidget *parent = nullptr, QObject *mainWindow = nullptr);
    ~QEquantoEditWidget() override;

    void setCaretVisible(bool on) override;
    void updateCaret() override;
    void caretMoved(const QPointF &oldPosition, const QSizeF &oldSize) override;

    // Mouse events a surrounding widget received.
    void handleMouseMove(QMouseEvent *event);
    void forwardMousePress(QMouseEvent *event);
    // The laid-out document in document units.
    QSizeF documentSize() const;
    // While held, the widget takes the keyboard focus back when it loses it.
    void holdFocus();
    void releaseFocus();
    bool holdsFocus() const;
    void hideCaret();
    // false: no focus, disabled, caret off; true enables the widget again.
    void setEditingEnabled(bool enabled);
    void showOnScreenKeyboard();
    // The caret timer's period in milliseconds (0: not blinking).
    int caretBlinkInterval() const;
    bool isCaretVisible() const { return caretVisible; }
    // The pixmap a drag shows for picture: at most 256 pixels on its longer side.
    static QPixmap dragPixmap(const QPixmap &picture);

signals:
    void editEvent(int);
    void sigCurFocusInEdit(bool bFocusIn);
    void sigKeyEvent_Return();

public slots:
    void switchCursor();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Runs the drag of the selection; the action the drop took.
    virtual Qt::DropAction runDrag(QDrag *drag);

private:
    QPointF toDocument(const QPointF &widgetPoint) const;
    void startSelectionDrag();
    void finishDrop();

    QTimer *m_caretTimer;
    bool m_keepFocus = false;
    QPoint m_pressPoint;
    bool m_pressInSelection = false;
    // The data of the selection being dragged out of this widget.
    const QMimeData *m_dragData = nullptr;
};

#endif // QEQUANTOEDITWIDGET_H
