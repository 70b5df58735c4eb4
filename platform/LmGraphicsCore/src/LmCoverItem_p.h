#ifndef LMCOVERITEM_P_H
#define LMCOVERITEM_P_H

#include <QRect>
#include <QSet>

#include <utility>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;
class QTransform;
class QWidget;

// Device pixels known to be painted opaque in one paint: per pixel row,
// the covered spans, sorted and apart.
class LmCoverRows
{
public:
    explicit LmCoverRows(const QRect& area);
    // Every pixel of r is covered (none outside the area is).
    bool covers(const QRect& r) const;
    void add(const QRect& r);

private:
    using Span = std::pair<int, int>; // [first, second)
    QRect m_area;
    std::vector<std::vector<Span>> m_rows;
};

// While it lives, LmCoverItem::hiddenInPaint answers for the paint of one
// view's viewport: the items of the scene within exposed (viewport pixels)
// that the opaque items above them hide wholly. A null viewport leaves every
// item painted.
class LmPaintCoverScope
{
public:
    LmPaintCoverScope(const QWidget* viewport, QGraphicsScene* scene, const QTransform& viewTransform,
                      const QRect& exposed);
    ~LmPaintCoverScope();
    int hiddenCount() const { return m_hidden.size(); }

    // The items of scene that a paint of exposed (within viewport, in its pixels) leaves unpainted.
    static QSet<const QGraphicsItem*> hiddenItems(QGraphicsScene* scene, const QTransform& viewTransform,
                                                  const QRect& exposed, const QRect& viewport);

private:
    QSet<const QGraphicsItem*> m_hidden;
    const QWidget* m_previousViewport;
    const QSet<const QGraphicsItem*>* m_previousHidden;
    LmPaintCoverScope(const LmPaintCoverScope&) = delete;
    LmPaintCoverScope& operator=(const LmPaintCoverScope&) = delete;
};

#endif // LMCOVERITEM_P_H
