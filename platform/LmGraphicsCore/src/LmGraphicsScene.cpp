#include "LmGraphicsScene.h"
#include "LmGraphicsScene_p.h"

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmObjectCore.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"
#include "LmSelectionFrame.h"
#include "LmXmlReader.h"
#include "SceneEffectData.h"
#include "UndoCommands_p.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QDebug>

#include <cmath>
#include <algorithm>

namespace {

// Depth of the page's item index (256 cells over the page).
constexpr int kBspTreeDepth = 8;

// Item data key holding the order in which items other than board items
// entered the page (board items keep it themselves: LmItem::pageEntryOrder).
constexpr int kEntryOrderKey = 98;
qint64 g_entryCounter = 0;

// The order in which item last entered a page; 0: never.
qint64 entryOrderOf(const QGraphicsItem* item)
{
    if (const auto* lm = dynamic_cast<const LmItem*>(item))
        return lm->pageEntryOrder();
    return item->data(kEntryOrderKey).toLongLong();
}

// Gives item the order in which it enters a page now; answers the one it
// had (one cast: thousands of items join a page as it is read).
qint64 exchangeEntryOrder(QGraphicsItem* item, qint64 order)
{
    if (auto* lm = dynamic_cast<LmItem*>(item)) {
        const qint64 old = lm->pageEntryOrder();
        lm->setPageEntryOrder(order);
        return old;
    }
    const qint64 old = item->data(kEntryOrderKey).toLongLong();
    item->setData(kEntryOrderKey, order);
    return old;
}

} // namespace

LmGraphicsScene::SceneViewState::SceneViewState() = default;

bool LmGraphicsScene::SceneViewState::operator==(const SceneViewState& o) const
{
    return m_center == o.m_center && qFuzzyCompare(m_zoom, o.m_zoom) && m_h == o.m_h && m_v == o.m_v
           && m_rect == o.m_rect && m_valid == o.m_valid;
}

LmGraphicsScene::LmGraphicsScene(QObject* parent) : LmCoreGraphicsScene(parent), d_page(new LmGraphicsScenePrivate)
{
    setSceneRect(normalizedSceneRect());
    // Qt sizes the index's tree by the number of items: for a page of 10,000
    // it cuts the page into 16,384 cells of 15 x 8 pixels, and each item, large
    // beside such a cell, is entered in hundreds of them when the page is
    // first painted. Cells of about a small item's size (16 x 16 over the page)
    // make that first paint a third shorter; a lookup on such a page looks
    // at the few dozen items of a cell.
    setBspTreeDepth(kBspTreeDepth);
    connect(this, &QGraphicsScene::selectionChanged, this, &LmGraphicsScene::updateSelectionFrame);
}

LmGraphicsScene::~LmGraphicsScene()
{
    blockSignals(true);
    // Items go while the page is still a page: their destructors may ask for it.
    QGraphicsScene::clear();
}

LmGraphicsScene::SceneViewState LmGraphicsScene::viewState() const
{
    return d_page->viewState;
}

void LmGraphicsScene::setViewState(const SceneViewState& state)
{
    d_page->viewState = state;
}

void LmGraphicsScene::setBackColor(const QColor& color)
{
    if (d_page->backColor == color)
        return;
    d_page->backColor = color;
    setModified(true);
    update();
}

QColor LmGraphicsScene::getBackColor() const
{
    return d_page->backColor;
}

void LmGraphicsScene::setBackPixPath(const QString& path)
{
    d_page->backPixPath = path;
    d_page->backPixmap = QPixmap();
    d_page->backPixError.clear();
    if (!path.isEmpty()) {
        // Twice the page's size is all the page ever shows of it.
        const QImage image = LmPictureReader::read(path, &d_page->backPixError, d_page->docSize * 2);
        if (image.isNull())
            qWarning() << "LmGraphicsScene: background picture cannot be shown:" << path << d_page->backPixError;
        else
            d_page->backPixmap = QPixmap::fromImage(image);
    }
    setModified(true);
    update();
}

QString LmGraphicsScene::backPixError() const
{
    return d_page->backPixError;
}

QString LmGraphicsScene::getBackPixPath() const
{
    return d_page->backPixPath;
}

QRectF LmGraphicsScene::normalizedSceneRect() const
{
    const QSizeF s(d_page->docSize);
    return QRectF(QPointF(-s.width() / 2.0, -s.height() / 2.0), s);
}

void LmGraphicsScene::setDocumentSize(const QSize& size)
{
    if (!size.isValid() || size.isEmpty() || size.width() > 100000 || size.height() > 100000)
        return;
    d_page->docSize = size;
    setSceneRect(normalizedSceneRect());
}

QStringList LmGraphicsScene::getSceneAllResources() const
{
    QStringList names;
    auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    if (!d_page->backPixPath.isEmpty())
        add(QFileInfo(d_page->backPixPath).fileName());
    for (LmObjectCore* core : objectCores()) {
        const QStringList list = core->getResourcesList();
        for (const QString& name : list)
            add(name);
    }
    // A refused page file keeps the pictures it names.
    for (const QString& name : qAsConst(d_page->refusedResources))
        add(name);
    return names;
}

void LmGraphicsScene::renderSceneThumb(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    // Handles and frames are not part of the page's picture.
    QList<QGraphicsItem*> hidden;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        if (isHelperItem(item) && item->isVisible()) {
            hidden << item;
            item->setVisible(false);
        }
    }
    const QList<QGraphicsItem*> selected = selectedItems();
    const bool blocked = blockSignals(true);
    for (QGraphicsItem* item : selected)
        item->setSelected(false);
    // Text being edited shows neither its selection nor its caret on the
    // page's picture: the selection is set aside for the drawing (the caret
    // stays in place) and the caret is drawn with no width.
    QList<QPair<QPointer<QGraphicsTextItem>, QTextCursor>> marked;
    QList<QPair<QPointer<QObject>, QVariant>> carets;
    for (QGraphicsItem* item : all) {
        auto* text = qobject_cast<QGraphicsTextItem*>(item->toGraphicsObject());
        if (!text)
            continue;
        if (QAbstractTextDocumentLayout* layout = text->document()->documentLayout()) {
            const QVariant width = layout->property("cursorWidth");
            if (width.isValid() && width.toInt() != 0) {
                layout->setProperty("cursorWidth", 0);
                carets.append(qMakePair(QPointer<QObject>(layout), width));
            }
        }
        if (!text->textCursor().hasSelection())
            continue;
        const QTextCursor cursor = text->textCursor();
        QTextCursor unmarked = cursor;
        unmarked.clearSelection();
        text->setTextCursor(unmarked);
        marked.append(qMakePair(QPointer<QGraphicsTextItem>(text), cursor));
    }
    ++d_page->drawingPicture;
    render(painter, target, normalizedSceneRect(), Qt::IgnoreAspectRatio);
    --d_page->drawingPicture;
    for (const auto& m : qAsConst(marked)) {
        if (m.first)
            m.first->setTextCursor(m.second);
    }
    for (const auto& c : qAsConst(carets)) {
        if (c.first)
            c.first->setProperty("cursorWidth", c.second);
    }
    for (QGraphicsItem* item : selected)
        item->setSelected(true);
    blockSignals(blocked);
    for (QGraphicsItem* item : qAsConst(hidden))
        item->setVisible(true);
}

bool LmGraphicsScene::isDrawingPicture() const
{
    return d_page->drawingPicture > 0;
}

QImage LmGraphicsScene::renderThumbImage(const QSize& size)
{
    QImage image(size.isValid() ? size : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderSceneThumb(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    return image;
}

void LmGraphicsScene::removeItem(QGraphicsItem* item, bool deleteItem)
{
    if (item && d_page->selectionFrame && d_page->selectionFrame->enclosedItems().contains(item))
        d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
    LmCoreGraphicsScene::removeItem(item, deleteItem);
}

void LmGraphicsScene::addItem(QGraphicsItem* item)
{
    if (!item || item->scene() == this)
        return;
    // An item new to the board at the default height lands on top of the
    // page; one given a height of its own, one that comes back (an undone
    // removal) and one read from a file keep theirs.
    bool onTop = false;
    const bool helper = isHelperItem(item);
    if (!helper)
        onTop = exchangeEntryOrder(item, ++g_entryCounter) == 0 && d_page->importing == 0 && !item->parentItem();
    if (onTop) {
        const QList<QGraphicsItem*> below = boardItems(Qt::DescendingOrder);
        if (!below.isEmpty() && item->zValue() == 0 && below.first()->zValue() >= 0
            && std::isfinite(below.first()->zValue() + 1))
            item->setZValue(below.first()->zValue() + 1);
    }
    addItemKnown(item, helper);
}

void LmGraphicsScene::clearItems(bool undo)
{
    if (d_page->selectionFrame)
        d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
    LmCoreGraphicsScene::clearItems(undo);
}

void LmGraphicsScene::updateSelectionFrame()
{
    QList<QGraphicsItem*> selected;
    const QList<QGraphicsItem*> sel = selectedItems();
    for (QGraphicsItem* item : sel) {
        if (!item->parentItem() && isBoardItem(item))
            selected << item;
    }
    // A core that shows its own frame takes it down when the selection changes.
    if (d_page->framesCore) {
        LmObjectCore* core = d_page->framesCore;
        d_page->framesCore = nullptr;
        if (d_page->framesCoreObject)
            core->hideFrameItems();
        d_page->framesCoreObject = nullptr;
    }
    if (selected.size() == 1) {
        if (d_page->selectionFrame)
            d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
        QGraphicsItem* item = selected.first();
        if (LmObjectCore* core = coreForItemType(item->type())) {
            core->showFrame(item);
        } else if (auto* g = dynamic_cast<LmGraphicsItem*>(item)) {
            if (LmGraphicsItemDelegate* dg = g->delegate()) {
                dg->createControls();
                dg->showControls();
            }
        }
        if (auto* g = dynamic_cast<LmGraphicsItem*>(item)) {
            if (LmGraphicsItemDelegate* dg = g->delegate())
                dg->positionHandles();
        }
        return;
    }
    // Several items (or none): the items' own handles go, the common frame shows.
    for (QGraphicsItem* item : qAsConst(selected)) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(item)) {
            if (LmGraphicsItemDelegate* dg = g->delegate())
                dg->hideControls();
        }
    }
    if (selected.isEmpty()) {
        if (d_page->selectionFrame)
            d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
        return;
    }
    // Items all of one core that frames them itself get that core's frame.
    LmObjectCore* owner = coreForItemType(selected.first()->type());
    for (QGraphicsItem* item : qAsConst(selected)) {
        if (coreForItemType(item->type()) != owner)
            owner = nullptr;
    }
    auto* ownerObject = owner ? dynamic_cast<QObject*>(owner) : nullptr;
    if (ownerObject && !owner->isMainShowFrames()) {
        if (d_page->selectionFrame)
            d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
        d_page->framesCore = owner;
        d_page->framesCoreObject = ownerObject;
        owner->showFrameItems(selected);
        return;
    }
    if (!d_page->selectionFrame) {
        d_page->selectionFrame = new LmSelectionFrame;
        QGraphicsScene::addItem(d_page->selectionFrame);
    }
    d_page->selectionFrame->setEnclosedItems(selected);
}

LmSelectionFrame* LmGraphicsScene::selectionFrame() const
{
    return d_page->selectionFrame.data();
}

void LmGraphicsScene::changeZLevelTo(QGraphicsItem* item, int destination, bool undo)
{
    if (!item || item->scene() != this)
        return;
    QList<QGraphicsItem*> order = boardItems(Qt::AscendingOrder);
    if (!order.contains(item)) {
        // Helper items (buttons of activities and the like) only go to the top or bottom.
        qreal z = item->zValue();
        for (QGraphicsItem* other : qAsConst(order))
            z = destination == 0 ? qMin(z, other->zValue() - 1) : qMax(z, other->zValue() + 1);
        item->setZValue(z);
        return;
    }
    const int from = order.indexOf(item);
    int to = from;
    switch (destination) {
    case 0: to = 0; break;
    case 1: to = qMax(0, from - 1); break;
    case 2: to = order.size() - 1; break;
    case 3: to = qMin(order.size() - 1, from + 1); break;
    default: return;
    }
    if (to == from)
        return;
    QHash<QGraphicsItem*, qreal> before;
    for (QGraphicsItem* i : qAsConst(order))
        before.insert(i, i->zValue());
    order.move(from, to);
    QHash<QGraphicsItem*, qreal> after;
    for (int i = 0; i < order.size(); ++i)
        after.insert(order.at(i), qreal(i));
    auto* command = new LmZOrderUndoCommand(this, before, after);
    if (undo && getView())
        getView()->pushUndoCommand(command, true);
    else {
        command->redo();
        delete command;
    }
}

QList<QGraphicsItem*> LmGraphicsScene::getFastAccessItems() const
{
    const QList<QGraphicsItem*> items = boardItems(Qt::AscendingOrder);
    QVector<QPair<qint64, QGraphicsItem*>> ordered;
    ordered.reserve(items.size());
    for (QGraphicsItem* item : items)
        ordered.append(qMakePair(entryOrderOf(item), item));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QPair<qint64, QGraphicsItem*>& a, const QPair<qint64, QGraphicsItem*>& b) {
                         return a.first < b.first;
                     });
    QList<QGraphicsItem*> list;
    list.reserve(ordered.size());
    for (const auto& entry : qAsConst(ordered))
        list.append(entry.second);
    return list;
}

QString LmGraphicsScene::copyItemsXml(const QList<QGraphicsItem*>& items, const QString& resDir)
{
    // "root" > "items" > one element per item, each naming its item type in a
    // child "itemType": the page cores and the diagram boxes read it so.
    QDomDocument doc;
    QDomElement root;
    QDomElement list;
    LmQtConvert::createDomElement(&doc, nullptr, root, QStringLiteral("root"));
    LmQtConvert::createDomElement(&doc, &root, list, QStringLiteral("items"));
    for (QGraphicsItem* item : items) {
        if (auto* lm = dynamic_cast<LmItem*>(item))
            lm->exportPasteItemXml(&doc, &list, resDir);
    }
    return doc.toString(-1);
}

QList<QGraphicsItem*> LmGraphicsScene::pasteItemsXml(const QString& xml, const QPointF& offset, bool undo)
{
    QList<QGraphicsItem*> pasted;
    QDomDocument doc;
    QString error;
    if (!LmXmlReader::parseDom(&doc, xml.toUtf8(), &error)) {
        qWarning() << "LmGraphicsScene: pasted text is not board XML:" << error;
        return pasted;
    }
    // Items stand under "root" > "items"; copies of older boards put them
    // straight under the document element.
    QDomElement root = doc.documentElement();
    const QDomElement list = root.firstChildElement(QStringLiteral("items"));
    if (!list.isNull())
        root = list;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        bool ok = false;
        const QDomElement typeElement = e.firstChildElement(QStringLiteral("itemType"));
        const int type = (typeElement.isNull() ? e.attribute(QStringLiteral("itemType")) : typeElement.text().trimmed())
                             .toInt(&ok);
        LmObjectCore* core = ok ? coreForItemType(type) : nullptr;
        if (!core)
            continue;
        core->pasteItem(doc, e, pasted);
    }
    if (pasted.isEmpty())
        return pasted;
    for (QGraphicsItem* item : qAsConst(pasted))
        item->moveBy(offset.x(), offset.y());
    const QSet<QGraphicsItem*> added(pasted.begin(), pasted.end());
    auto* command = new LmGraphicsBaseItemUndoCommand(this, QSet<QGraphicsItem*>(), added);
    if (undo && getView()) {
        getView()->pushUndoCommand(command, true);
    } else {
        command->redo();
        // The items stay on the page; the command only ever held them.
        delete command;
    }
    return pasted;
}

void LmGraphicsScene::setIsActivitie(bool on)
{
    d_page->activitie = on;
}

bool LmGraphicsScene::isActivitie() const
{
    return d_page->activitie;
}

void LmGraphicsScene::addStageCurtainItem(QGraphicsItem* item)
{
    d_page->curtain = item;
    d_page->curtainObject = dynamic_cast<QObject*>(item);
    d_page->curtainIsObject = d_page->curtainObject != nullptr;
    if (item && item->scene() != this) {
        if (auto* other = qobject_cast<LmCoreGraphicsScene*>(item->scene()))
            other->removeItem(item, false);
        else if (item->scene())
            item->scene()->removeItem(item);
        addItem(item);
    }
}

QGraphicsItem* LmGraphicsScene::stageCurtainItem() const
{
    if (d_page->curtainIsObject && !d_page->curtainObject)
        return nullptr;
    return d_page->curtain;
}

bool LmGraphicsScene::hasStageCurtainItem() const
{
    const QGraphicsItem* item = stageCurtainItem();
    return item && item->scene() == this;
}

void LmGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, d_page->backColor);
    if (!d_page->backPixmap.isNull())
        painter->drawPixmap(normalizedSceneRect(), d_page->backPixmap, QRectF(d_page->backPixmap.rect()));
}
