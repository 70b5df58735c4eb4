#include "LmGraphicsFourLineItem.h"

#include "LmGraphicsTextItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QAbstractTextDocumentLayout>
#include <QDomDocument>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

namespace {

constexpr int kDelegateFlags = 0x14A0;
constexpr int kRightMenuType = static_cast<int>(0xFFDFFFFFu);
constexpr int kLineInset = 20;
constexpr int kFirstMiddleLine = 73;
constexpr int kDataGroupable = 26;
const QColor kBorder(215, 215, 215);
const QColor kGuide(0, 178, 176);
constexpr char kExtendInfo[] = "extendInfo";
constexpr char kTextAttribute[] = "text";

} // namespace

LmGraphicsFourLineItem::LmGraphicsFourLineItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsItem(parent)
{
    m_textItem = new LmGraphicsTextItem(this);

    auto* delegate = new LmGraphicsItemDelegate(this, nullptr, kDelegateFlags);
    setDelegate(delegate);
    delegate->setMinSize(50, 50);

    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataHasFrame, true);
    setData(LmDataMovable, true);
    setData(kDataGroupable, true);
    setData(LmDataResizable, true);
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setUuid(QUuid::createUuid());
    setCommonRightMenuType(kRightMenuType);
    setData(LmDataCanLock, false);

    connect(m_textItem->document(), &QTextDocument::contentsChange, this, &LmGraphicsFourLineItem::onCheckInput);
    connect(m_textItem->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &LmGraphicsFourLineItem::onChangeItemWidth);
    centreText();
}

LmGraphicsFourLineItem::~LmGraphicsFourLineItem() = default;

QString LmGraphicsFourLineItem::plainText() const
{
    return m_textItem->document()->toPlainText();
}

bool LmGraphicsFourLineItem::isAllowed(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    static const QString others = QStringLiteral(",.?\"'!%&:;` \n");
    return others.contains(c);
}

void LmGraphicsFourLineItem::setLoadedText(const QString& text)
{
    m_recordUndo = false;
    m_textItem->document()->setPlainText(text);
    m_textItem->applyLineFormat();
    // A long text is laid out in parts while the event loop runs: the card
    // takes its full size now (asking for the size finishes the layout).
    onChangeItemWidth(m_textItem->document()->documentLayout()->documentSize());
    m_recordUndo = true;
    // The next step starts from this text (what undo or redo put back, not
    // the text that was there before).
    m_lastText = plainText();
}

QRectF LmGraphicsFourLineItem::boundingRect() const
{
    return QRectF(0, 0, m_itemWidth, m_itemHeight);
}

void LmGraphicsFourLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const int w = m_itemWidth;
    const int h = m_itemHeight;
    painter->save();
    const QRectF card(0.5, 0.5, w - 1, h - 1);
    painter->fillRect(card, Qt::white);
    painter->setPen(QPen(kBorder, 1));
    painter->drawRect(card);
    for (int i = 0; i < m_rowCount; ++i) {
        const int a = kFirstMiddleLine + kRowPitch * i;
        painter->setPen(QPen(kGuide, 1));
        const QLine thin[] = {QLine(kLineInset, a - 34, w - kLineInset, a - 34), QLine(kLineInset, a, w - kLineInset, a),
                              QLine(kLineInset, a + 63, w - kLineInset, a + 63)};
        painter->drawLines(thin, 3);
        painter->setPen(QPen(kGuide, 3));
        painter->drawLine(kLineInset, a + 32, w - kLineInset, a + 32);
    }
    painter->restore();
}

int LmGraphicsFourLineItem::type() const
{
    return Type;
}

QString LmGraphicsFourLineItem::exportName() const
{
    return QString::fromLatin1(LmEnglishKind::FourLineElement);
}

QString LmGraphicsFourLineItem::animationTypeName() const
{
    return tr("FourLine");
}

void LmGraphicsFourLineItem::centreText()
{
    m_textItem->setPos(boundingRect().center().x() - m_textItem->boundingRect().width() * 0.5, m_textItem->y());
}

void LmGraphicsFourLineItem::onChangeItemWidth(const QSizeF& size)
{
    const int width = static_cast<int>(qMax(size.width() + 49 + 25, static_cast<qreal>(kMinSize)));
    int rows = 1;
    int height = kMinSize;
    if (size.height() > kMinSize) {
        rows = qMax(1, static_cast<int>(size.height() / kRowPitch));
        height = rows * kRowPitch + kExtraHeight;
    }
    // The scene is told before the card's rectangle changes, and only when
    // it does: most keys leave the card's size as it is.
    if (width != m_itemWidth || height != m_itemHeight) {
        prepareGeometryChange();
        m_itemWidth = width;
        m_itemHeight = height;
        if (delegate())
            delegate()->update();
    }
    m_rowCount = rows;
    centreText();
    if (m_textItem->textCursor().atEnd() && !m_filtering)
        m_textItem->applyLineFormat();
    update(0, 0, m_itemWidth, m_itemHeight);
}

bool LmGraphicsFourLineItem::hasRejected(const QTextDocument* doc, int position, int count)
{
    const int end = qMin(position + count, doc->characterCount() - 1);
    for (int i = qMax(0, position); i < end; ++i) {
        QChar c = doc->characterAt(i);
        // As the plain text reads them: paragraph and line ends are line
        // feeds, a no-break space is a space.
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // frame start
        case 0xfdd1: // frame end
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
        if (!isAllowed(c))
            return true;
    }
    return false;
}

void LmGraphicsFourLineItem::onCheckInput(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (m_filtering)
        return; // the filter's own replacement
    QTextDocument* doc = m_textItem->document();
    // The text around the change passed the filter before: only what came
    // in is looked at, and the whole text is rebuilt only when something
    // must go.
    if (!hasRejected(doc, position, added)) {
        recordChange();
        return;
    }
    const QString text = doc->toPlainText();
    // Every change is filtered, wherever the caret stands: text that is
    // loaded or pasted arrives with the caret at 0.
    QString kept;
    kept.reserve(text.size());
    int firstRemoved = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (isAllowed(text.at(i)))
            kept.append(text.at(i));
        else if (firstRemoved < 0)
            firstRemoved = i;
    }
    if (firstRemoved >= 0) {
        m_filtering = true;
        doc->setPlainText(kept);
        m_textItem->applyLineFormat();
        QTextCursor cursor(doc);
        cursor.setPosition(qMin(firstRemoved, kept.size()));
        m_textItem->setTextCursor(cursor);
        m_filtering = false;
        // The layout was told while the filter ran: follow the clean text.
        onChangeItemWidth(doc->documentLayout()->documentSize());
    }
    recordChange();
}

void LmGraphicsFourLineItem::recordChange()
{
    if (!m_recordUndo)
        return;
    const QString text = plainText();
    if (text.endsWith(QLatin1Char('\n')) && m_rowCount > 1)
        return;
    // Only a change of the text is a step: the same text formatted anew
    // (filtered, pasted, re-laid out) is not. The card's formatting follows
    // from its text, so a step keeps the plain texts before and after.
    if (text == m_lastText)
        return;
    auto* command = new LmGraphicsFourLineItemUndoCommand(this, m_lastText, text);
    if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
        view->pushUndoCommand(command, true);
    else
        delete command;
    m_lastText = text;
}

LmItem* LmGraphicsFourLineItem::deepCopy() const
{
    auto* copy = new LmGraphicsFourLineItem(nullptr);
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    // The copy keeps the fresh uuid its constructor gave it: two cards with
    // one identity would be one card to the board.
    return copy;
}

void LmGraphicsFourLineItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmGraphicsFourLineItem*>(target);
    if (!other)
        return;
    other->setPos(pos());
    other->setTransform(transform(), false);
    other->setSourceUrl(sourceUrl());
    const QString text = plainText();
    if (!text.isEmpty())
        other->setLoadedText(text);
    if (delegate() && other->delegate()) {
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            other->delegate()->setSuperLinkInfo(link, false);
    }
}

void LmGraphicsFourLineItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QLatin1String(kExtendInfo));
    info.setAttribute(QLatin1String(kTextAttribute), plainText());
    element->appendChild(info);
}

void LmGraphicsFourLineItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    const QDomElement info = element->namedItem(QLatin1String(kExtendInfo)).toElement();
    setLoadedText(info.attribute(QLatin1String(kTextAttribute)));
    LmItem::importItemXml(doc, element, resDir);
}

void LmGraphicsFourLineItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseDoubleClickEvent(event);
    m_textItem->setTextInteractionFlags(LmGraphicsTextItem::kEditing);
    if (LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
        m_textItem->beginEditing();
    else
        m_textItem->setFocus(Qt::OtherFocusReason);
}

QVariant LmGraphicsFourLineItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = value;
    if (delegate())
        v = delegate()->itemChange(change, value);
    return QGraphicsItem::itemChange(change, v);
}

LmGraphicsFourLineItemUndoCommand::LmGraphicsFourLineItemUndoCommand(LmGraphicsFourLineItem* item,
                                                                     const QString& oldText, const QString& newText)
    : m_item(item), m_oldText(oldText), m_newText(newText)
{
    if (item)
        setLmScene(item->LmItem::scene());
}

LmGraphicsFourLineItemUndoCommand::~LmGraphicsFourLineItemUndoCommand() = default;

void LmGraphicsFourLineItemUndoCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    if (m_item)
        m_item->setLoadedText(m_newText);
    LmUndoCommand::redo();
}

void LmGraphicsFourLineItemUndoCommand::undo()
{
    if (m_item)
        m_item->setLoadedText(m_oldText);
    LmUndoCommand::undo();
}
