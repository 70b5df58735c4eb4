#ifndef LMGRAPHICSTEXTITEM_H
#define LMGRAPHICSTEXTITEM_H

#include <QGraphicsTextItem>

class QTimer;

// The text of a four-line card: English in the handwriting font at 80
// pixels, every paragraph centred with a fixed 134-pixel line height so that
// each line sits on one row of the card. A second left press within 300 ms
// (or the focus) makes it editable; in class the on-screen keyboard then
// types into it through the main view. Ctrl+Z and Ctrl+Y are the board's
// undo and redo.
class LmGraphicsTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    static constexpr int kPixelSize = 80;
    static constexpr int kLineHeight = 134;
    static constexpr int kPressWindowMs = 300;
    static constexpr Qt::TextInteractionFlags kEditing =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;

    explicit LmGraphicsTextItem(QGraphicsItem* parent);
    ~LmGraphicsTextItem() override;

    // Registers the handwriting font (once a process) and uses it.
    void addCurrentFont();
    // Every paragraph centred, 10-pixel side margins, 134-pixel lines; the
    // caret goes to the end.
    void applyLineFormat();
    // Types a backslash at the caret, which the card's filter takes out
    // again while it re-formats the whole text.
    void sendRefreshKey();
    // Focus and, in class, the on-screen keyboard above the board toolbar.
    void beginEditing();

    // The window in which a second press starts editing (null before the
    // first press).
    QTimer* pressTimer() const { return m_pressTimer; }

    // The family of the handwriting font, empty when it could not be loaded.
    static QString handwritingFamily();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QTimer* m_pressTimer = nullptr;
};

#endif // LMGRAPHICSTEXTITEM_H
