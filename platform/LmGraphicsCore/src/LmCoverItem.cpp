#include "LmCoverItem.h"
#include "LmCoverItem_p.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// The paint under way on this thread (a board view's viewport) and the items it leaves out.
thread_local const QWidget* t_viewport = nullptr;
thread_local const QSet<const QGraphicsItem*>* t_hidden = nullptr;

// Painted through something else than a plain paint() on the view: a
// graphics effect (its own or an ancestor's, drawn off the screen first) or
// a cache picture.
bool paintedIndirectly(const QGraphicsItem* item)
{
    if (item->cacheMode() != QGraphicsItem::NoCache)
        return true;
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (i->graphicsEffect())
            return true;
    }
    return false;
}

} // namespace

namespace {
std::atomic_int g_liveCovers{0};
}

LmCoverItem::LmCoverItem()
{
    ++g_liveCovers;
}

LmCoverItem::LmCoverItem(const LmCoverItem& other)
{
    Q_UNUSED(other)
    ++g_liveCovers;
}

LmCoverItem::~LmCoverItem()
{
    --g_liveCovers;
}

int LmCoverItem::liveCount()
{
    return g_liveCovers.load();
}

bool LmCoverItem::hiddenInPaint(const QGraphicsItem* item, const QWidget* widget)
{
    return widget && widget == t_viewport && t_hidden && t_hidden->contains(item);
}

LmCoverRows::LmCoverRows(const QRect& area) : m_area(area), m_rows(size_t(qMax(0, area.height())))
{
}

bool LmCoverRows::covers(const QRect& r) const
{
    if (r.isEmpty())
        return true;
    if (!m_area.contains(r))
        return false;
    const QRect in = r;
    const int x0 = in.left(), x1 = in.right() + 1;
    for (int y = in.top(); y <= in.bottom(); ++y) {
        const std::vector<Span>& row = m_rows[size_t(y - m_area.top())];
        // The last span that starts at or before x0.
        auto it = std::upper_bound(row.begin(), row.end(), x0, [](int x, const Span& s) { return x < s.first; });
        if (it == row.begin() || std::prev(it)->second < x1)
            return false;
    }
    return true;
}

void LmCoverRows::add(const QRect& r)
{
    const QRect in = r & m_area;
    if (in.isEmpty())
        return;
    const int x0 = in.left(), x1 = in.right() + 1;
    for (int y = in.top(); y <= in.bottom(); ++y) {
        std::vector<Span>& row = m_rows[size_t(y - m_area.top())];
        // Spans that touch [x0, x1) merge with it.
        auto first = std::lower_bound(row.begin(), row.end(), x0, [](const Span& s, int x) { return s.second < x; });
        auto last = first;
        int a = x0, b = x1;
        while (last != row.end() && last->first <= x1) {
            a = std::min(a, last->first);
            b = std::max(b, last->second);
            ++last;
        }
        if (first == last) {
            row.insert(first, Span(a, b));
        } else {
            *first = Span(a, b);
            row.erase(first + 1, last);
        }
    }
}

QSet<const QGraphicsItem*> LmPaintCoverScope::hiddenItems(QGraphicsScene* scene, const QTransform& viewTransform,
                                                           const QRect& exposed, const QRect& viewport)
{
    QSet<const QGraphicsItem*> hidden;
    // Pages of kinds that say nothing about where they are opaque pay nothing.
    if (!scene || exposed.isEmpty() || !viewTransform.isInvertible() || LmCoverItem::liveCount() == 0)
        return hidden;
    // The scene rectangle around the exposed pixels (Qt tests a turned
    // polygon item by item as a path): the items of any pixel of it, and
    // perhaps a few more, which touch no exposed pixel and are passed by.
    const QRectF area = viewTransform.inverted().mapRect(QRectF(exposed));
    const QList<QGraphicsItem*> items =
        scene->items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, viewTransform);
    // Qt's antialiased fill of a shape that runs past the right edge of the
    // paint device folds the cut edge into the device's last column, so the
    // last column (and, to be safe, the last row) of the viewport is never
    // taken as covered: what touches it is painted.
    LmCoverRows covered(exposed & QRect(viewport.topLeft(), viewport.size() - QSize(1, 1)));
    bool anyCover = false;
    // From the top down: an item whose pixels the items above it paint opaque is
    // hidden; one that is not may hide those below it.
    for (QGraphicsItem* item : items) {
        const auto* cover = dynamic_cast<const LmCoverItem*>(item);
        if (!cover || !item->isVisible() || paintedIndirectly(item))
            continue;
        const QTransform t = item->deviceTransform(viewTransform);
        // The pixels the item may touch, antialiased edges included.
        const QRect touched = t.mapRect(item->boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) & exposed;
        if (touched.isEmpty())
            continue;
        if (anyCover && covered.covers(touched)) {
            hidden.insert(item);
            continue;
        }
        if (item->effectiveOpacity() < 1.0 || item->isClipped() || (item->flags() & QGraphicsItem::ItemHasNoContents)
            || t.type() > QTransform::TxScale)
            continue;
        const QRectF opaque = t.mapRect(cover->opaqueRect());
        if (opaque.isEmpty())
            continue;
        // Only the pixels wholly inside: an antialiased edge pixel lets what is below show through.
        const int left = int(std::ceil(opaque.left())), top = int(std::ceil(opaque.top()));
        const int right = int(std::floor(opaque.right())), bottom = int(std::floor(opaque.bottom()));
        if (right > left && bottom > top) {
            covered.add(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
            anyCover = true;
        }
    }
    return hidden;
}

LmPaintCoverScope::LmPaintCoverScope(const QWidget* viewport, QGraphicsScene* scene, const QTransform& viewTransform,
                                     const QRect& exposed)
    : m_previousViewport(t_viewport), m_previousHidden(t_hidden)
{
    if (viewport)
        m_hidden = hiddenItems(scene, viewTransform, exposed, viewport->rect());
    t_viewport = viewport;
    t_hidden = &m_hidden;
}

LmPaintCoverScope::~LmPaintCoverScope()
{
    t_viewport = m_previousViewport;
    t_hidden = m_previousHidden;
}
