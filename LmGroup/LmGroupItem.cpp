/*
 * Implements a group without geometry of its own: bounds, outline and size are worked out from the
 * child items whenever they are asked for, so a resize works by changing the children. Frame and
 * mask calls are passed down, and a nested group passes them on in turn. The normal export names
 * the members by uuid only, so an import must find them on the scene already; the paste export
 * writes the members first and the group element after them. Joining through addToGroup() keeps an
 * item's place in the scene, so it matters whether the group is placed before or after its members
 * join.
 */
#include "LmGroupItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsItemDelegate.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTransform>
#include <QMatrix4x4>
#include <QSet>
#include <QUuid>
#include <cmath>

namespace {

// Scale factor of one axis: 1 when the current length is degenerate or the
// request is not a finite positive length, so that no member ever gets an
// infinite or NaN transform.
double axisScale(double wanted, double current)
{
    // A wanted 200 over a current 100 gives 2. A wanted 0, or a current length of 0 as in an empty
    // group, gives 1 and leaves the axis alone.
    if (!std::isfinite(wanted) || !std::isfinite(current) || wanted <= 0 || current < 1e-9)
        return 1.0;
    const double s = wanted / current;
    // Two finite numbers can still overflow when divided: 1e300 / 1e-9 is infinite, and the axis
    // then keeps its length.
    return std::isfinite(s) ? s : 1.0;
}

bool finiteTransform(const QTransform& t)
{
    // A single NaN or infinity spoils the points mapped through the matrix, so all nine elements
    // are checked, the perspective ones included.
    const double v[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    for (double x : v) {
        if (!std::isfinite(x))
            return false;
    }
    return true;
}

} // namespace

LmGroupItem::LmGroupItem()
{
    auto* delegate = new LmGraphicsItemDelegate(this, nullptr, 0x14A4);
    setDelegate(delegate);
    delegate->setMinSize(QSizeF(66, 74));
    delegate->setOperationMode(LmGraphicsItemDelegate::OperationNormal);

    setData(LmDataKind, LmKindBoardItem);
    for (int key : {LmDataHasFrame, LmDataResizable, LmDataMovable, LmDataSelectable, LmDataCanDelete,
                    LmDataCanAnimate, LmDataCanLock, LmDataGroupable, LmDataFrameOperation, LmDataInGroup,
                    LmDataCanCopy})
        setData(key, true);
    setData(LmDataExportable, false);
    // Without ItemSendsGeometryChanges Qt would not report position and transform changes to
    // itemChange(), and the delegate would not hear of them.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    const QUuid id = QUuid::createUuid();
    // The new id is stored twice, through setUuid() and under LmDataUuid, so that both agree from
    // the start.
    setUuid(id);
    setData(LmDataUuid, id);
}

LmGroupItem::~LmGroupItem() = default;

LmGroupItem* LmGroupItem::fromItem(QGraphicsItem* item)
{
    if (!item || item->type() != Type)
        return nullptr;
    // The type number alone does not prove the class, so the cast may still give null.
    return dynamic_cast<LmGroupItem*>(item);
}

QList<QGraphicsItem*> LmGroupItem::members() const
{
    QList<QGraphicsItem*> result;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        // Either interface is enough here, while boundingRect() and shape() are stricter and count
        // LmGraphicsItem children only.
        if (dynamic_cast<LmItem*>(child) || dynamic_cast<LmGraphicsItem*>(child))
            result << child;
    }
    return result;
}

QRectF LmGroupItem::boundingRect() const
{
    // Computed afresh on each call, so it reflects where the members are now. A group without such
    // children has a null rectangle.
    QRectF rect;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (!dynamic_cast<LmGraphicsItem*>(child))
            continue;
        const QRectF r = child->itemTransform(this).mapRect(child->boundingRect());
        // Members that span x 0 to 10 and x 20 to 30 give a group from 0 to 30.
        rect = rect.isNull() ? r : rect.united(r);
    }
    return rect;
}

QPainterPath LmGroupItem::shape() const
{
    QPainterPath path;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (!dynamic_cast<LmGraphicsItem*>(child))
            continue;
        // The outlines are united, not their rectangles, so a click in the gap between two members
        // does not hit the group.
        path = path.united(child->itemTransform(this).map(child->shape()));
    }
    return path;
}

void LmGroupItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Left empty because Qt's own group would draw a dashed rectangle when selected; the members
    // paint themselves as child items.
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(widget)
}

LmItem* LmGroupItem::deepCopy() const
{
    auto* copy = new LmGroupItem;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        auto* lm = dynamic_cast<LmItem*>(child);
        if (!lm)
            continue;
        LmItem* memberCopy = lm->deepCopy();
        if (!memberCopy)
            continue;
        // addToGroup() makes the new group the owner of the member's copy. A copy that is no
        // graphics item would have no owner and is deleted.
        if (QGraphicsItem* g = memberCopy->toGraphicsItem())
            copy->addToGroup(g);
        else
            delete memberCopy;
    }
    // Comes after the members have joined. With the new group still at the origin, a member copy
    // at (10, 10) keeps that position, and moving the group to (100, 50) then carries it to (110,
    // 60). Placed first, the group would not carry it: addToGroup() would keep the copy at (10,
    // 10) in the scene.
    copyItemParameters(copy);
    return copy;
}

void LmGroupItem::copyItemParameters(LmItem* target) const
{
    LmGroupItem* other = dynamic_cast<LmGroupItem*>(target);
    if (!other)
        return;
    other->setPos(pos());
    other->setTransform(transform());
    other->setZValue(zValue());
    if (delegate() && other->delegate()) {
        other->delegate()->setLmFlags(delegate()->lmflags());
        const QVariantMap link = delegate()->getSuperLinkInfo();
        // An empty link is not passed on, so the target keeps whatever link it has.
        if (!link.isEmpty())
            other->delegate()->setSuperLinkInfo(link, false);
    }
    LmItem::copyItemParameters(target);
    copyMaskLayer(other);
}

void LmGroupItem::exportItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir)
{
    if (!doc)
        return;
    QStringList ids;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        // The same text form, without braces, is used for the comparison in importItemXml(), so
        // both have to change together.
        if (auto* lm = dynamic_cast<LmItem*>(child))
            ids << lm->uuid().toString(QUuid::WithoutBraces);
    }
    QDomElement element;
    if (!LmQtConvert::createDomElement(doc, parent, element, exportName()))
        return;
    exportBaseXml(doc, &element, resDir);
    QDomElement childs;
    LmQtConvert::createDomElement(doc, &element, childs, QStringLiteral("childs"));
    for (const QString& id : qAsConst(ids))
        LmQtConvert::insertDomVariant(doc, &childs, QStringLiteral("id"), id);
}

void LmGroupItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    QSet<QString> ids;
    for (QDomElement childs = element->firstChildElement(QStringLiteral("childs")); !childs.isNull();
         childs = childs.nextSiblingElement(QStringLiteral("childs"))) {
        // Trimmed and lower-cased to match QUuid::toString(), which writes lower-case digits. The
        // set drops repeated ids.
        for (QDomElement id = childs.firstChildElement(QStringLiteral("id")); !id.isNull();
             id = id.nextSiblingElement(QStringLiteral("id")))
            ids.insert(id.text().trimmed().toLower());
    }
    // A group that is on no scene gathers no members, so it has to be added to the page before
    // this call.
    if (QGraphicsScene* s = QGraphicsItemGroup::scene()) {
        const QList<QGraphicsItem*> all = s->items(Qt::DescendingOrder);
        for (QGraphicsItem* item : all) {
            auto* lm = dynamic_cast<LmItem*>(item);
            if (!lm || !ids.contains(lm->uuid().toString(QUuid::WithoutBraces)))
                continue;
            // A file may name the group itself, one of its ancestors, or an
            // item that another group holds already: none of them may join.
            if (item == this || item->isAncestorOf(this) || item->parentItem())
                continue;
            // Deselected before joining, because Qt passes setSelected() on an item inside a group
            // to the group.
            item->setSelected(false);
            addToGroup(item);
        }
    }
    // Read after the members have joined, so that any placement it sets carries them along. Set
    // earlier, it would be offset in each member, since joining keeps the scene position.
    importBaseXml(doc, element);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmGroupItem::exportName() const
{
    return QLatin1String(LmItemKind::GroupElement);
}

void LmGroupItem::exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir)
{
    if (!doc || !parent)
        return;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        auto* lm = dynamic_cast<LmItem*>(child);
        if (!lm)
            continue;
        lm->exportPasteItemXml(doc, parent, resDir);
        const QString id = lm->uuid().toString(QUuid::WithoutBraces);
        QDomElement written;
        // A nested group writes its own members under the same parent too, so the child's element
        // is found by its id and not taken to be the last one.
        for (QDomNode n = parent->firstChild(); !n.isNull(); n = n.nextSibling()) {
            const QDomElement e = n.toElement();
            if (!e.isNull() && e.attribute(QStringLiteral("id")) == id) {
                written = e;
                break;
            }
        }
        if (written.isNull())
            continue;
        // The member's place is written in scene coordinates: a plain member at (10, 10) in a
        // group moved to (100, 50) gets the position (110, 60).
        const QPointF p = child->mapToItem(nullptr, QPointF(0, 0));
        QTransform t = child->sceneTransform();
        // The position already carries this offset; left in the matrix as well, it would count
        // twice.
        if (!p.isNull())
            t *= QTransform::fromTranslate(-p.x(), -p.y());
        QMatrix4x4 m;
        const QList<QGraphicsTransform*> transforms = child->transformations();
        for (QGraphicsTransform* gt : transforms)
            gt->applyTo(&m);
        bool invertible = false;
        const QTransform extra = m.toTransform().inverted(&invertible);
        // A matrix without an inverse is passed over, and the transform stays as it was.
        if (invertible)
            t *= extra;
        const QPointF o = child->transformOriginPoint();
        const double scale = child->scale();
        QTransform own;
        own.translate(o.x(), o.y());
        own.rotate(-child->rotation());
        // A scale of practically 0 is not inverted, as the quotient would be huge or infinite.
        if (std::fabs(scale) > 1e-12)
            own.scale(1.0 / scale, 1.0 / scale);
        own.translate(-o.x(), -o.y());
        t *= own;
        // Swaps the first child element of that name for a new one, or appends it if there is
        // none, so the member's own export may or may not have written the tag.
        auto replace = [&](const QString& tag, const QString& text) {
            QDomElement fresh = doc->createElement(tag);
            fresh.appendChild(doc->createTextNode(text));
            const QDomElement old = written.firstChildElement(tag);
            if (old.isNull())
                written.appendChild(fresh);
            else
                written.replaceChild(fresh, old);
        };
        replace(QStringLiteral("pos"), LmQtConvert::pointFToString(p));
        replace(QStringLiteral("transform"), LmQtConvert::transformToString(t));
    }
    // The group element follows its members, matching importItemXml(), which looks them up on the
    // scene.
    exportItemXml(doc, parent, resDir);
}

QString LmGroupItem::animationTypeName() const
{
    return QString::fromUtf8("组合");
}

void LmGroupItem::operatorItemFrameBegin(const int& n)
{
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child)) {
            // Only children flagged for frame operations take part. A nested group gets the flag
            // in its constructor and hands the call on to its own members.
            if (child->data(LmDataFrameOperation).toBool())
                g->operatorItemFrameBegin(n);
        }
    }
}

void LmGroupItem::operatorItemFrameEnd(const int& n)
{
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child)) {
            // Same filter as in operatorItemFrameBegin(), so a child gets both calls or neither as
            // long as its flag does not change in between.
            if (child->data(LmDataFrameOperation).toBool())
                g->operatorItemFrameEnd(n);
        }
    }
}

void LmGroupItem::showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly)
{
    LmGraphicsItem::showMaskLayer(show, keepPaths, selfOnly);
    // LmGroupImpl::finish() relies on this stop to switch off a group's own layer and leave those
    // of the members alone.
    if (selfOnly)
        return;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child))
            g->showMaskLayer(show, keepPaths, false);
    }
}

void LmGroupItem::addMaskPath(const QPainterPath& path, const bool& reveal)
{
    // The group keeps no path itself; the children receive it in the coordinates the caller used.
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child))
            g->addMaskPath(path, reveal);
    }
}

void LmGroupItem::setMaskClipPath(const QPainterPath& path)
{
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child))
            g->setMaskClipPath(path);
    }
}

void LmGroupItem::showMaskTip(const bool& show)
{
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(child))
            g->showMaskTip(show);
    }
}

void LmGroupItem::resize(double w, double h)
{
    const QSizeF current = size();
    const double sx = axisScale(w, current.width());
    const double sy = axisScale(h, current.height());
    // T stretches about the group's top-left corner, which stays fixed. With bounds of 100 x 50 at
    // (10, 20) and a wanted size of 200 x 50, sx is 2 and sy is 1, and the point (60, 20) goes to
    // (110, 20).
    const QPointF tl = boundingRect().topLeft();
    QTransform T;
    T.translate(tl.x(), tl.y());
    T.scale(sx, sy);
    T.translate(-tl.x(), -tl.y());

    // Has to come before the first child changes, because the group's bounds are derived from the
    // children.
    prepareGeometryChange();
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* member : children) {
        if (auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(member)) {
            const QRectF r = member->boundingRect();
            const QTransform M = member->itemTransform(this);
            const QLineF top(M.map(r.topLeft()), M.map(r.topRight()));
            const QLineF left(M.map(r.topLeft()), M.map(r.bottomLeft()));
            // The growth of the mapped edge is added to size() instead of multiplying it, because
            // the bounding rectangle may be larger than the size. With sx 2, a bounding width of
            // 32 and a size of 30, the edge grows by 32 and the new width is 62, so the margin of
            // 2 is not doubled.
            const double dw = QLineF(T.map(top.p1()), T.map(top.p2())).length() - top.length();
            const double dh = QLineF(T.map(left.p1()), T.map(left.p2())).length() - left.length();
            const QSizeF s = resizable->size();
            const double nw = s.width() + dw;
            const double nh = s.height() + dh;
            // Strong shrinking stops at 0, and a size that is not finite leaves the member's size
            // alone.
            if (std::isfinite(nw) && std::isfinite(nh))
                resizable->resize(qMax(0.0, nw), qMax(0.0, nh));
            // M and r were read before the resize, so p0 is the corner's old place. pos() is in
            // group coordinates as well, so the shift can be added directly: a corner at (60, 20)
            // moves by (50, 0) in the example above.
            const QPointF p0 = M.map(r.topLeft());
            const QPointF p1 = T.map(p0);
            const QPointF np = member->pos() + (p1 - p0);
            if (std::isfinite(np.x()) && std::isfinite(np.y()))
                member->setPos(np);
        } else if (dynamic_cast<LmGraphicsItem*>(member) || dynamic_cast<LmItem*>(member)) {
            // Members that cannot be resized are stretched by their transform. S acts before the
            // member's own transform, so the fixed corner has to be mapped into the member's
            // coordinates.
            const QPointF q = mapToItem(member, tl);
            QTransform S;
            S.translate(q.x(), q.y());
            S.scale(sx, sy);
            S.translate(-q.x(), -q.y());
            // The same product that setTransform(S, true) sets, formed here so that it can be
            // tested first; a collapsed or infinite result leaves the member unchanged.
            const QTransform combined = S * member->transform();
            if (finiteTransform(combined) && combined.isInvertible())
                member->setTransform(S, true);
        }
        if (auto* g = dynamic_cast<LmGraphicsItem*>(member)) {
            if (LmGraphicsItemDelegate* dg = g->delegate())
                dg->positionHandles();
        }
    }
    if (delegate())
        delegate()->positionHandles();
    // size() still reads the children afterwards, so it can differ from w and h where a member was
    // held at 0 or left unchanged.
    LmResizableGraphicsItem::resize(w, h);
}

QSizeF LmGroupItem::size() const
{
    return boundingRect().size();
}

void LmGroupItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* top = nullptr;
    // itemAt() gives the topmost item at the point, so a button covered by another item does not
    // count.
    if (QGraphicsScene* s = QGraphicsItemGroup::scene())
        top = s->itemAt(event->scenePos(), QTransform());
    auto* button = top && top->type() == LmDelegateButton::Type ? static_cast<LmDelegateButton*>(top) : nullptr;
    // Set anew on each release and before the base handler runs, because itemChange() reads it
    // when the selection changes.
    m_releasedOnButton = button != nullptr;
    if (button)
        emit button->clicked(false);
    QGraphicsItemGroup::mouseReleaseEvent(event);
}

QVariant LmGroupItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The returned value replaces the proposed state, so a release on a button does not select the
    // group. This holds until a later release clears the flag.
    if (change == ItemSelectedChange && m_releasedOnButton)
        return false;
    // The delegate sees the change first and may replace the value that Qt's group then gets.
    QVariant v = value;
    if (LmGraphicsItemDelegate* dg = delegate())
        v = dg->itemChange(change, v);
    return QGraphicsItemGroup::itemChange(change, v);
}
