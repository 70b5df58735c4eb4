#ifndef LMGRAPHICSFOURLINEITEM_H
#define LMGRAPHICSFOURLINEITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"
#include "LmUndoCommand.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>

class LmGraphicsTextItem;
class QTextDocument;

// The card's kind on the board: its type id, its page section (the English
// core's) and its element.
namespace LmEnglishKind {
constexpr int FourLine = 65604;
constexpr char FourLineSection[] = "LmEnglishSub";
constexpr char FourLineElement[] = "LmGraphicsFourLineItem";
} // namespace LmEnglishKind

// A four-line writing card: a white card with one row of four guide lines
// (the third drawn thick) per line of its English text. It is 74 pixels
// wider than its text (never narrower than 172) and 134 × rows + 38 high.
// Only letters and a fixed set of punctuation go in; every accepted change
// of the text is one undo step on the board.
//
// Element "LmGraphicsFourLineItem": the base item data, then "extendInfo"
// with the attribute "text" (the plain text, lines split by line feeds).
class LmGraphicsFourLineItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
public:
    enum { Type = LmEnglishKind::FourLine };
    static constexpr int kMinSize = 172;
    static constexpr int kRowPitch = 134;
    static constexpr int kExtraHeight = 38;
    static constexpr int kTextMargin = 74;

    explicit LmGraphicsFourLineItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsFourLineItem() override;

    int itemWidth() const { return m_itemWidth; }
    int itemHeight() const { return m_itemHeight; }
    int rowCount() const { return m_rowCount; }
    LmGraphicsTextItem* textItem() const { return m_textItem; }
    QString plainText() const;
    // Replaces the text as it was loaded, copied, undone or redone:
    // filtered and formatted, with no undo step, so undo never takes a
    // loaded text away again.
    void setLoadedText(const QString& text);

    // The characters a card accepts besides the ASCII letters.
    static bool isAllowed(QChar c);

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;

    // LmGraphicsItem
    QString animationTypeName() const override;

public slots:
    void onChangeItemWidth(const QSizeF& size);
    // A change of the text (the document's contentsChange).
    void onCheckInput(int position, int removed, int added);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void centreText();
    void recordChange();
    // Whether the characters from position on hold one the card refuses.
    static bool hasRejected(const QTextDocument* doc, int position, int count);

    int m_itemWidth = kMinSize;
    int m_itemHeight = kMinSize;
    int m_rowCount = 1;
    LmGraphicsTextItem* m_textItem = nullptr;
    bool m_recordUndo = true;
    bool m_filtering = false;
    QString m_lastText = QLatin1String("");
};

// One accepted change of a card's text. Pushed after the change was made,
// so its first redo does nothing.
class LmGraphicsFourLineItemUndoCommand : public LmUndoCommand
{
public:
    LmGraphicsFourLineItemUndoCommand(LmGraphicsFourLineItem* item, const QString& oldText, const QString& newText);
    ~LmGraphicsFourLineItemUndoCommand() override;

    void undo() override;
    void redo() override;

private:
    // The card may leave before the board's undo stack does.
    QPointer<LmGraphicsFourLineItem> m_item;
    const QString m_oldText;
    const QString m_newText;
    bool m_firstRedo = true;
};

#endif // LMGRAPHICSFOURLINEITEM_H
