/*
 * Puts a text box on the board by wrapping an inner text item, which holds the document, the size
 * and the text properties. The outer item deals with selection, cursor shape, frame and clicks.
 * Editing begins with the second click on the item or through beginTextEdit(), and ends in
 * itemChange() when the item is deselected; the movable and selectable data are switched at both
 * ends. Copying, XML, resizing and masks involve the base classes as well as the inner item, so a
 * change to one side usually needs its counterpart on the other.
 */
#include "LmTextItem.h"

#include "LmCommonGlobal.h"
#include "LmCommonGraphicsTextItem.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

namespace {
constexpr int kDelegateFlags = 0x10BC;
const QColor kEditColor(QStringLiteral("#DE6F6F"));

bool isPrepareScenario()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioPrepare;
}
} // namespace

LmTextItem::LmTextItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsItem(parent)
{
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, kDelegateFlags));
    const QUuid id = QUuid::createUuid();
    LmItem::setUuid(id);
    setData(LmDataUuid, id);
    setData(LmDataKind, LmKindBoardItem);
    // ItemSendsGeometryChanges is needed for Qt to report position and transform changes to
    // itemChange(), which forwards them to the delegate.
    setFlags(ItemSendsGeometryChanges | ItemIsSelectable);
    setData(LmDataHasFrame, true);
    setData(LmDataMovable, true);
    setData(LmDataGroupable, true);
    setData(LmDataFrameOperation, true);
    setSupportPropertyPageType(0x8004);
    // Read once and kept for the life of the item. Painting, the end of editing and the XML import
    // use this value, while the mouse handlers ask the controller each time.
    m_prepareMode = isPrepareScenario();
    m_textItem = new LmCommonGraphicsTextItem(this, m_prepareMode);
    // Both items share one origin, so positions in this item need no mapping for the inner one.
    m_textItem->setPos(0, 0);
    connect(m_textItem, &LmCommonGraphicsTextItem::requestUpdateScene, this, [this] {
        // The item may not be on a board yet, in which case there is no frame to update.
        if (LmCoreGraphicsScene* s = scene())
            s->updateSelectionFrame();
    });
}

LmTextItem::~LmTextItem()
{
    // The inner item goes with this item (child item); disconnect first so
    // that its last signals do not reach a half-destroyed item.
    if (m_textItem)
        m_textItem->disconnect(this);
}

QRectF LmTextItem::boundingRect() const
{
    const QSizeF s = m_textItem ? m_textItem->size() : QSizeF();
    return QRectF(QPointF(0, 0), s);
}

int LmTextItem::type() const
{
    return Type;
}

// Derived from the inner item, so there is no second flag to keep in step. The comparison is
// exact: other combinations of interaction flags do not count as editing.
bool LmTextItem::isEditing() const
{
    return m_textItem->textInteractionFlags() == Qt::TextEditorInteraction;
}

// Draws the decoration only; the inner item paints its text itself as a child. A box with text is
// always decorated. An empty one is decorated when selected, gets a dashed outline when
// unselected, and stays blank outside prepare mode.
void LmTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (isEditing()) {
        // Sets the cursor only when the shape differs, so repeated painting does not set it again
        // and again.
        if (cursor().shape() != Qt::IBeamCursor)
            setCursor(Qt::IBeamCursor);
        if (!m_textItem->hasFocus())
            m_textItem->setFocus(Qt::NoFocusReason);
        painter->setPen(QPen(kEditColor, 1, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin));
    } else if (cursor().shape() != Qt::SizeAllCursor) {
        setCursor(Qt::SizeAllCursor);
    }
    // Frame drawing sits between beginDrawMask() and endDrawMask(), which must stay paired.
    // Smoothing is off just for the delegate's part and is switched on again afterwards.
    auto decorate = [&] {
        beginDrawMask(painter, option, widget);
        painter->setRenderHint(QPainter::Antialiasing, false);
        if (delegate())
            delegate()->postpaint(painter, option, widget);
        painter->setRenderHint(QPainter::Antialiasing, true);
        endDrawMask(painter, option, widget);
    };
    if (!m_textItem->document()->isEmpty()) {
        decorate();
        return;
    }
    if (!m_prepareMode)
        return;
    if (isSelected()) {
        decorate();
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(kEditColor, 2, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}

void LmTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (isPrepareScenario() && isSelected() && isEditing())
        m_textItem->setFocus(Qt::NoFocusReason);
    // Kept for the release, which compares against it and uses it to place the text cursor.
    m_pressPos = event->pos();
    QGraphicsItem::mousePressEvent(event);
}

void LmTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (isPrepareScenario() && isSelected() && m_textItem->textInteractionFlags() == Qt::NoTextInteraction
        && event->pos() == m_pressPos) {
        // The press of the first click selects the item, so its release already counts as 1 and
        // the next click reaches 2 and starts editing. There is no time limit between them;
        // deselecting sets the count back to 0.
        ++m_clickCount;
        if (m_clickCount >= 2) {
            m_textItem->setTextItemEdit(true);
            const int p = m_textItem->document()->documentLayout()->hitTest(m_pressPos, Qt::FuzzyHit);
            // hitTest() gives -1 when it finds no position; the text cursor then stays where it
            // was.
            if (p != -1) {
                QTextCursor c = m_textItem->textCursor();
                c.setPosition(p);
                m_textItem->setTextCursor(c);
            }
            setData(LmDataMovable, false);
            setData(LmDataSelectable, false);
            setCommonRightMenuType(0);
            m_clickCount = 0;
        }
    }
    QGraphicsItem::mouseReleaseEvent(event);
}

// Ends editing on deselection and passes each change through the delegate. setFlags() in the
// constructor already leads here before m_textItem exists, so code outside the deselection branch
// must not use the inner item.
QVariant LmTextItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The page deselects its items for a moment, with its signals blocked,
    // while it draws its own picture: that is no end of editing.
    QGraphicsScene* page = QGraphicsItem::scene();
    const bool transient = page && page->signalsBlocked();
    if (change == ItemSelectedHasChanged && !value.toBool() && !transient) {
        m_clickCount = 0;
        m_textItem->setTextItemEdit(false);
        setData(LmDataMovable, true);
        setData(LmDataSelectable, true);
        setCommonRightMenuType(m_prepareMode ? -1 : 0);
        // The handles go after the caller is done with them (it may hold
        // them in a list while it changes the selection).
        if (m_textItem->document()->isEmpty()) {
            // By the time this runs the item may be selected again or have text, so the conditions
            // are tested once more. With this item as the context object, the call is dropped if
            // the item is deleted first.
            QTimer::singleShot(0, this, [this] {
                if (!isSelected() && m_textItem->document()->isEmpty() && delegate())
                    delegate()->freeControls();
            });
        }
    }
    // The delegate may replace the value, and for changes such as a new position Qt applies what
    // is returned here.
    const QVariant v = delegate() ? delegate()->itemChange(change, value) : value;
    return QGraphicsItem::itemChange(change, v);
}

// The id is kept twice, in LmItem and in the item data, where code holding a plain QGraphicsItem
// can read it. Both have to change together.
void LmTextItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, uuid);
}

// The copy has a fresh id, no parent and no scene, so it belongs to the caller until it is added
// somewhere.
LmItem* LmTextItem::deepCopy() const
{
    auto* copy = new LmTextItem(nullptr);
    copy->setUuid(QUuid::createUuid());
    copyItemParameters(copy);
    return copy;
}

void LmTextItem::copyItemParameters(LmItem* target) const
{
    // A target of another class is left untouched.
    auto* t = dynamic_cast<LmTextItem*>(target);
    if (!t)
        return;
    t->setPos(pos());
    const QSizeF s = size();
    t->resize(s.width(), s.height());
    t->setTransform(transform());
    t->setZValue(zValue());
    if (delegate() && t->delegate()) {
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            t->delegate()->setSuperLinkInfo(link, false);
    }
    t->m_textItem->setVLayoutIndex(m_textItem->getVLayoutIndex());
    t->m_textItem->setHandleItemSize(m_textItem->isHandleItemSize());
    // The text travels as HTML, so its formatting is copied along with the characters.
    t->m_textItem->setHtml(m_textItem->toHtml());
    LmItem::copyItemParameters(t);
    copyMaskLayer(t);
    m_textItem->copyMaskLayer(t->m_textItem);
}

void LmTextItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportBaseXml(doc, element, resDir);
    m_textItem->exportItemXml(doc, element, resDir);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmTextItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    importBaseXml(doc, element);
    m_textItem->importItemXml(doc, element, resDir);
    LmItem::importItemXml(doc, element, resDir);
    // Outside prepare mode an empty box has nothing to show. The inner item is hidden explicitly
    // as well, so making the outer item visible again does not bring it back.
    if (!m_prepareMode && m_textItem->document()->isEmpty()) {
        m_textItem->setVisible(false);
        setVisible(false);
    }
}

QString LmTextItem::exportName() const
{
    return QLatin1String(LmItemKind::TextElement);
}

LmCoreGraphicsScene* LmTextItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene());
}

QMap<int, QVariant> LmTextItem::getLmPropertys() const
{
    return m_textItem->getLmPropertys();
}

QVariant LmTextItem::getLmProperty(const int& id) const
{
    return m_textItem->getLmProperty(id);
}

void LmTextItem::setLmProperty(const int& id, const QVariant& value)
{
    // During editing the focus goes to the view and returns to the text 50 ms later. The property
    // itself is set at once, before the focus comes back.
    if (isEditing()) {
        if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
            view->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(50, this, [this] { m_textItem->setFocus(Qt::NoFocusReason); });
    }
    m_textItem->setLmProperty(id, value);
}

QString LmTextItem::animationTypeName() const
{
    return QCoreApplication::translate("LmTextItem", "textItem");
}

void LmTextItem::sceneVisibleChanged(bool visible)
{
    Q_UNUSED(visible)
}

void LmTextItem::operatorItemFrameBegin(const int& n)
{
    Q_UNUSED(n)
}

void LmTextItem::operatorItemFrameEnd(const int& n)
{
    Q_UNUSED(n)
    m_textItem->resizeFinished();
}

void LmTextItem::showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly)
{
    LmGraphicsItem::showMaskLayer(show, keepPaths, selfOnly);
    // The inner item gets no keepPaths value; that choice is applied to the outer item alone.
    m_textItem->showMaskLayer(show, selfOnly);
}

void LmTextItem::addMaskPath(const QPainterPath& path, const bool& reveal)
{
    LmGraphicsItem::addMaskPath(path, reveal);
    // Paths with reveal set stay with the outer item and are not passed on.
    if (!reveal)
        m_textItem->addMaskPath(path, reveal);
}

void LmTextItem::setMaskClipPath(const QPainterPath& path)
{
    LmGraphicsItem::setMaskClipPath(path);
    m_textItem->setMaskClipPath(path);
}

void LmTextItem::showMaskTip(const bool& show)
{
    LmGraphicsItem::showMaskTip(show);
    m_textItem->showMaskTip(show);
}

void LmTextItem::resize(double w, double h)
{
    // Must come before the inner item changes size, because boundingRect() reads that size and the
    // scene needs the old rectangle to update its index.
    prepareGeometryChange();
    m_textItem->resize(w, h);
    LmResizableGraphicsItem::resize(w, h);
}

QSizeF LmTextItem::size() const
{
    return m_textItem->size();
}

// Starts editing directly, without the click count, and leaves the text cursor where it is. The
// data set here is put back by itemChange() on deselection.
void LmTextItem::beginTextEdit()
{
    m_textItem->setTextItemEdit(true);
    setData(LmDataMovable, false);
    setData(LmDataSelectable, false);
    setCommonRightMenuType(0);
}

void LmTextItem::setTextHtml(const QString& html)
{
    m_textItem->setTextItemHtml(html);
}

void LmTextItem::setTextPlainText(const QString& text)
{
    m_textItem->setTextItemPlainText(text);
}
