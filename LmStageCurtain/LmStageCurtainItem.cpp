/*
 * Shows a picture over a rectangle of the page and lets the user resize, drag or close it. The
 * rectangle m_rect, in the item's own coordinates, drives everything: applyRect changes it and
 * layoutHandles then puts the handles back in place. A press chooses a handle or the body, moves
 * resize by that choice, and a release on a close choice emits signalClose. The press also sets
 * the movable mark, which itemChange reads to keep a dragged curtain in view. The delegate and the
 * undo command keep the page's curtain record in step with removal, undo and redo.
 */
#include "LmStageCurtainItem.h"

#include "LmStageCurtainLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmQtConvert.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QUuid>
#include <QCoreApplication>

namespace {

constexpr char kImageFolder[] = ":/LmStageCurtain/res/imgs/";
constexpr char kPicture[] = ":/LmStageCurtain/res/imgs/stagecurtain_background.png";
constexpr char kNormalProperty[] = "normalSvg";
constexpr char kPressedProperty[] = "preSvg";
constexpr int kMargin = 22;
constexpr int kCloseGap = 20;

// Ties a handle to the key of its proxy and to the picture names for its normal and pressed
// states.
struct HandleLook
{
    LmStageCurtainItem::Handle handle;
    const char* id;
    const char* normal;
    const char* pressed;
};

// In the order in which a press tests them.
constexpr HandleLook kHandles[] = {
    {LmStageCurtainItem::LeftResize, "ID_LeftResize", "stagecurtain_icon_right_selected", "stagecurtain_icon_right_disabled"},
    {LmStageCurtainItem::LeftClose, "ID_LeftClose", "stagecurtain_icon_close_selected", "stagecurtain_icon_close_disabled"},
    {LmStageCurtainItem::TopResize, "ID_TopResize", "stagecurtain_icon_down_selected", "stagecurtain_icon_down_disabled"},
    {LmStageCurtainItem::RightResize, "ID_RightResize", "stagecurtain_icon_left_selected", "stagecurtain_icon_left_disabled"},
    {LmStageCurtainItem::RightClose, "ID_RightClose", "stagecurtain_icon_close_selected", "stagecurtain_icon_close_disabled"},
    {LmStageCurtainItem::BottomResize, "ID_BottomResize", "stagecurtain_icon_up_selected", "stagecurtain_icon_up_disabled"},
};

QString labelStyle(const QString& image)
{
    return QStringLiteral("QLabel{background:rgba(0,0,0,0);border-image:url(%1)}").arg(image);
}

// Only a press on the body passes true. A press on a handle passes false, so that pulling an edge
// does not also drag the whole curtain.
void markPressed(QGraphicsItem* item, bool body)
{
    item->setData(LmDataMovable, body);
    item->setData(LmDataSelectable, body);
}

} // namespace

LmStageCurtainItem::LmStageCurtainItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsItem(parent)
{
    // Without this flag Qt does not report position changes to itemChange, and the limit on
    // dragging would never run.
    setFlag(ItemSendsGeometryChanges, true);
    setData(LmDataKind, LmKindBoardItem);
    // Stays false until the body is pressed, so positions set by code before that pass through
    // itemChange unaltered.
    setData(LmDataMovable, false);
    setData(LmDataSelectable, false);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setFlag(ItemIsSelectable, true);

    auto* dg = new LmStageCurtainDelegate(this, nullptr, 0);
    setDelegate(dg);
    dg->setIsPaintFrame(false);
    setUuid(QUuid::createUuid());

    // Each handle is a label inside a proxy that is a child of the curtain. Two maps lead to it:
    // m_labels by enum value and m_proxies by id text.
    for (const HandleLook& look : kHandles) {
        auto* label = new QLabel;
        label->setFixedSize(kHandleSize, kHandleSize);
        const QString normal = imagePath(QLatin1String(look.normal));
        // Both paths travel with the label, so press and release can swap the picture without
        // searching the table.
        label->setProperty(kNormalProperty, normal);
        label->setProperty(kPressedProperty, imagePath(QLatin1String(look.pressed)));
        auto* proxy = new QGraphicsProxyWidget(this);
        proxy->setWidget(label);
        // Drawn on the curtain: no translucent-background attribute, which
        // would keep the label's picture from being painted in the proxy.
        label->setStyleSheet(labelStyle(normal));
        // Presses on a handle reach the curtain, which tells the handles apart.
        proxy->setAcceptedMouseButtons(Qt::NoButton);
        m_labels.insert(look.handle, label);
        m_proxies.insert(QLatin1String(look.id), proxy);
    }
}

// The proxies (children) delete their labels.
LmStageCurtainItem::~LmStageCurtainItem() = default;

QString LmStageCurtainItem::imagePath(const QString& name)
{
    return QLatin1String(kImageFolder) + name + QStringLiteral(".svg");
}

QString LmStageCurtainItem::handleId(Handle handle)
{
    for (const HandleLook& look : kHandles) {
        if (look.handle == handle)
            return QLatin1String(look.id);
    }
    // NoHandle has no row in the table and ends here; handleProxy then finds no proxy for the
    // empty id and returns null.
    return QString();
}

namespace {
QPixmap* g_picture = nullptr;
} // namespace

const QPixmap& LmStageCurtainItem::curtainPicture()
{
    // Loaded once; let go before the application object goes.
    if (!g_picture) {
        g_picture = new QPixmap(QString::fromLatin1(kPicture));
        // A picture that fails to load stays cached as a null pixmap, so the warning is not
        // repeated at each repaint and paint draws nothing.
        if (g_picture->isNull())
            qCWarning(lmStageCurtainLog) << "curtain picture missing:" << kPicture;
        qAddPostRoutine([] {
            delete g_picture;
            g_picture = nullptr;
        });
    }
    return *g_picture;
}

QRectF LmStageCurtainItem::curtainRect() const
{
    return m_rect;
}

// The one place that changes m_rect. An equal rectangle returns early, which avoids marking the
// page as modified for nothing. The handles are not moved here, so callers follow up with
// layoutHandles.
void LmStageCurtainItem::applyRect(const QRectF& rect)
{
    if (rect == m_rect)
        return;
    // Has to come before the assignment: the scene must learn of the change while boundingRect
    // still returns the old area.
    prepareGeometryChange();
    m_rect = rect;
    // The covered area is part of the page's content.
    if (auto* page = qobject_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene()))
        page->setModified(true);
}

void LmStageCurtainItem::setCurtainRect(const QRectF& rect)
{
    applyRect(rect);
    layoutHandles();
}

void LmStageCurtainItem::setHalfScreen()
{
    QRectF r = m_rect;
    // setTop moves the upper edge alone: a rectangle from 0 to 1080 becomes 540 to 1080. A second
    // call would halve what is left, giving 810 to 1080.
    r.setTop(m_rect.center().y());
    applyRect(r);
    layoutHandles();
}

QLabel* LmStageCurtainItem::handleLabel(Handle handle) const
{
    return m_labels.value(handle, nullptr);
}

QGraphicsProxyWidget* LmStageCurtainItem::handleProxy(Handle handle) const
{
    return m_proxies.value(handleId(handle), nullptr);
}

LmStageCurtainItem::Handle LmStageCurtainItem::activeHandle() const
{
    return m_active;
}

void LmStageCurtainItem::layoutHandles()
{
    const QPointF c = m_rect.center();
    const qreal l = m_rect.left(), t = m_rect.top(), r = m_rect.right(), b = m_rect.bottom();
    // Positions are the handles' top-left corners. For a curtain of 1920 by 1080 at the origin the
    // centre is (960, 540), so LeftResize lands at (22, 518), LeftClose at (22, 582) and
    // BottomResize at x = 480.
    const QMap<Handle, QPoint> at{
        {LeftResize, QPoint(int(l + kMargin), int(c.y() - kMargin))},
        {LeftClose, QPoint(int(l + kMargin), int(c.y() + kMargin + kCloseGap))},
        {TopResize, QPoint(int(c.x()), int(t + kMargin))},
        {RightResize, QPoint(int(r - kHandleSize - kMargin), int(c.y() - kMargin))},
        {RightClose, QPoint(int(r - kHandleSize - kMargin), int(c.y() + kMargin + kCloseGap))},
        // A quarter of the way in from the left: the bottom centre is where
        // the board's toolbar and its show button sit.
        {BottomResize, QPoint(int(l + m_rect.width() / 4), int(b - kHandleSize - kMargin))},
    };
    for (auto it = at.cbegin(); it != at.cend(); ++it) {
        if (QGraphicsProxyWidget* proxy = handleProxy(it.key()))
            proxy->setPos(it.value());
    }
}

LmStageCurtainItem::Handle LmStageCurtainItem::handleAt(const QPointF& pos) const
{
    for (const HandleLook& look : kHandles) {
        const QGraphicsProxyWidget* proxy = m_proxies.value(QLatin1String(look.id), nullptr);
        // The proxies are children of the curtain, so their mapped bounds share the coordinates of
        // the event position. If handles overlap on a small curtain, the first match in table
        // order wins.
        if (proxy && proxy->mapRectToParent(proxy->boundingRect()).contains(pos))
            return look.handle;
    }
    return NoHandle;
}

QRectF LmStageCurtainItem::boundingRect() const
{
    return m_rect;
}

void LmStageCurtainItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QPixmap& picture = curtainPicture();
    if (picture.isNull() || m_rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(m_rect, picture, QRectF(picture.rect()));
    painter->restore();
}

int LmStageCurtainItem::type() const
{
    return Type;
}

LmItem* LmStageCurtainItem::deepCopy() const
{
    // A page has one curtain: there is nothing to paste or duplicate.
    return nullptr;
}

void LmStageCurtainItem::copyItemParameters(LmItem* target) const
{
    Q_UNUSED(target)
}

void LmStageCurtainItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!doc || !element)
        return;
    // The rectangle is in item coordinates, so the transform and the position are written beside
    // it; importItemXml needs all three to restore the curtain's place.
    LmQtConvert::insertDomString(doc, element, QStringLiteral("transform"), LmQtConvert::transformToString(transform()));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("boundRect"), LmQtConvert::rectFToString(m_rect));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("pos"), LmQtConvert::pointFToString(pos()));
}

void LmStageCurtainItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(doc)
    Q_UNUSED(resDir)
    if (!element)
        return;
    const QString rect = LmQtConvert::readDomString(element, QStringLiteral("boundRect"));
    const QString matrix = LmQtConvert::readDomString(element, QStringLiteral("transform"));
    // False replaces the current transform instead of multiplying into it, so importing twice does
    // not add up.
    setTransform(LmQtConvert::stringToTransform(matrix), false);
    applyRect(LmQtConvert::stringToRectF(rect));
    setPos(LmQtConvert::stringToPointF(LmQtConvert::readDomString(element, QStringLiteral("pos"))));
    // Runs last, once the rectangle has been restored, because the handle positions are derived
    // from it.
    layoutHandles();
}

QString LmStageCurtainItem::exportName() const
{
    return QString::fromLatin1(LmItemKind::StageCurtainElement);
}

void LmStageCurtainItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The choice made here holds until the next press; moves and the release rely on it wherever
    // the pointer has gone since.
    m_active = handleAt(event->pos());
    m_pressedLabel = nullptr;
    m_last = event->pos();
    if (m_active != NoHandle) {
        // Every handle in the table got a label in the constructor, so the lookup cannot come back
        // null for a handle that handleAt returned.
        m_pressedLabel = handleLabel(m_active);
        m_pressedLabel->setStyleSheet(labelStyle(m_pressedLabel->property(kPressedProperty).toString()));
        markPressed(this, false);
    } else {
        markPressed(this, true);
    }
}

void LmStageCurtainItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF d = event->pos() - m_last;
    // Advances on every move, even when the new size is refused below, so each step is the
    // distance from the previous event and not from the press.
    m_last = event->pos();
    // A press on the body changes no edge; this handler only resizes.
    if (m_active == NoHandle)
        return;
    QRectF candidate = m_rect;
    switch (m_active) {
    case LeftResize:
        candidate.setLeft(candidate.left() + d.x());
        break;
    case TopResize:
        candidate.setTop(candidate.top() + d.y());
        break;
    case RightResize:
        candidate.setRight(candidate.right() + d.x());
        break;
    case BottomResize:
        candidate.setBottom(candidate.bottom() + d.y());
        break;
    // The close handles land here and pull no edge.
    default:
        break;
    }
    // No edge goes past what the board shows of the page: the handles on it
    // stay in reach, and the curtain on the screen.
    const QRectF reach = reachableArea();
    if (reach.isValid()) {
        // With the reachable left edge at 0, pulling an edge from 5 by -12 gives -7, which is
        // brought back to 0.
        candidate.setLeft(qMax(candidate.left(), reach.left()));
        candidate.setTop(qMax(candidate.top(), reach.top()));
        candidate.setRight(qMin(candidate.right(), reach.right()));
        candidate.setBottom(qMin(candidate.bottom(), reach.bottom()));
    }
    // A candidate that is too small in either direction is dropped whole rather than trimmed, so
    // m_rect keeps its last accepted size.
    if (candidate.width() >= kMinWidth && candidate.height() >= kMinHeight)
        applyRect(candidate);
    layoutHandles();
}

// Answers, in the curtain's own coordinates, the part of the page area that the first view shows.
// Without a visible view the page area alone counts, and without a valid page area the shown part
// does. If nothing valid remains, the result is an empty rectangle, which both callers take as no
// limit.
QRectF LmStageCurtainItem::reachableArea() const
{
    const QGraphicsScene* page = QGraphicsItem::scene();
    QRectF area = LmInsertPlacement::pageArea(page);
    const QList<QGraphicsView*> views = page ? page->views() : QList<QGraphicsView*>();
    if (!views.isEmpty() && views.first()->isVisible()) {
        const QRectF shown = views.first()->mapToScene(views.first()->viewport()->rect()).boundingRect();
        // For example, a page from 0 to 1920 in a view showing 300 to 2200 leaves 300 to 1920.
        area = area.isValid() ? area.intersected(shown) : shown;
    }
    return area.isValid() ? mapRectFromScene(area) : QRectF();
}

void LmStageCurtainItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    if (m_pressedLabel)
        m_pressedLabel->setStyleSheet(labelStyle(m_pressedLabel->property(kNormalProperty).toString()));
    // Taking the marks back ends the body drag, so later position changes made by code are no
    // longer limited.
    markPressed(this, false);
    // Wherever the pointer is let go: the press chose the handle.
    if (m_active == LeftClose || m_active == RightClose)
        emit signalClose();
}

QVariant LmStageCurtainItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // ItemPositionChange arrives before the move takes effect, so the value returned from here
    // becomes the actual position.
    if (change == ItemPositionChange && QGraphicsItem::scene() && data(LmDataMovable).toBool()) {
        // Dragged by its body, the curtain stays on what the board shows of
        // the page, as far as it fits: none of it slides off the screen. (A
        // position read from a lesson is kept as it came.)
        const QRectF reach = mapRectToScene(reachableArea());
        QPointF at = value.toPointF();
        // The rectangle the curtain would cover at the proposed position; moveInto supplies the
        // shift that is added to bring it within reach.
        const QRectF r = m_rect.translated(at);
        if (reach.isValid())
            at += LmInsertPlacement::moveInto(r, reach);
        // Delegate and base class receive the corrected position, the same one that is returned to
        // Qt, so that none of them works with a place the curtain never takes.
        if (LmGraphicsItemDelegate* dg = delegate())
            dg->itemChange(change, at);
        LmGraphicsItem::itemChange(change, at);
        return QGraphicsItem::itemChange(change, at);
    }
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(change, value);
    LmGraphicsItem::itemChange(change, value);
    return QGraphicsItem::itemChange(change, value);
}

// ------------------------------------------------------------ LmStageCurtainDelegate

LmStageCurtainDelegate::LmStageCurtainDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
}

// Works in two ways. With undo and a view, the curtain is taken off the page but not deleted here,
// because the command needs it to bring it back. Otherwise the removal is final and goes through
// the base class.
void LmStageCurtainDelegate::remove(bool withUndo, bool flag)
{
    QGraphicsItem* item = delegated();
    auto* page = item ? qobject_cast<LmGraphicsScene*>(item->scene()) : nullptr;
    if (!page)
        return;
    LmGraphicsView* view = page->getView();
    if (!withUndo || !view) {
        // Gone for good: the board core deletes the curtain (and this
        // delegate), and the page's record forgets it with it.
        page->addStageCurtainItem(nullptr);
        LmGraphicsItemDelegate::remove(false, flag);
        return;
    }
    // The frame is an item of its own on the page, so it is taken off separately, before the
    // curtain.
    if (LmGraphicsDelegateFrame* f = frame())
        page->removeItem(f, false);
    removeItem();
    page->removeItem(item, false);
    // The curtain is passed as removed and nothing as added, so redo clears the page's record and
    // undo enters the curtain again.
    auto* command = new LmUnCommandStageCurtain(page, item, nullptr);
    command->setLmScene(page);
    view->pushUndoCommand(command, true);
}

// ------------------------------------------------------------ LmUnCommandStageCurtain

LmUnCommandStageCurtain::LmUnCommandStageCurtain(LmCoreGraphicsScene* scene, QGraphicsItem* removed,
                                                 QGraphicsItem* added)
    : LmGraphicsBaseItemUndoCommand(scene, removed, added), m_removed(removed), m_added(added)
{
}

void LmUnCommandStageCurtain::redo()
{
    auto* page = qobject_cast<LmGraphicsScene*>(lmScene());
    if (!page)
        return;
    if (!m_added && !m_removed)
        return;
    // For a removal m_added is null, so this one call either records the new curtain or clears the
    // record, before the base class does its own part.
    page->addStageCurtainItem(m_added);
    LmGraphicsBaseItemUndoCommand::redo();
}

void LmUnCommandStageCurtain::undo()
{
    auto* page = qobject_cast<LmGraphicsScene*>(lmScene());
    if (!page)
        return;
    // The mirror of redo: undoing an addition clears the record, undoing a removal restores the
    // old curtain. With neither item the method returns before the base class is called, just as
    // redo does.
    if (m_added)
        page->addStageCurtainItem(nullptr);
    else if (m_removed)
        page->addStageCurtainItem(m_removed);
    else
        return;
    LmGraphicsBaseItemUndoCommand::undo();
}
