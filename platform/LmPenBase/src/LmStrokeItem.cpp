#include "LmStrokeItem.h"

#include "LmGraphicsItemDelegate.h"
#include "LmItemXmlRecord.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <QtMath>
#include <cmath>

namespace {

// Segments per piece of a curve: small enough that repainting one piece is
// cheap, large enough that a long stroke has few pieces.
constexpr int kSegmentsPerChunk = 8;
// Growth margin of the bounds of a stroke being drawn, so that the scene's
// index is not rebuilt for every point.
constexpr double kLiveMargin = 160.0;
// Miter joins reach at most this many pen widths from the joint.
constexpr double kMiterLimit = 2.0;

struct Chunk
{
    QPainterPath path;
    QRectF bounds;
    int segments = 0;
};

// The ink of a stroke being drawn, in the pixels of the device that shows
// it: each new piece of the curve is stroked into it once, and a frame only
// copies the pixels it exposes, instead of stroking the whole curve again.
// The frame that shows the release still copies it (with the last piece
// added); every paint after that strokes the finished curve as vectors.
// The layer covers only the device area of the stroke's bounds, and grows
// with them.
struct InkLayer
{
    QImage image;                        // the pixels of area; transparent where there is no ink
    QRect area;                          // device coordinates, inside the device
    QTransform transform;                // item -> device when it was made
    const QPaintDevice* device = nullptr;
    QSize deviceSize;
    int stroked = 0;                     // vertices of the polyline already in the image
    bool released = false;               // one more frame, then vectors

    bool isFor(const QPaintDevice* d, const QTransform& t) const
    {
        return device == d && transform == t && deviceSize == QSize(d->width(), d->height());
    }

    // Makes the layer cover want (device coordinates, inside limit), keeping
    // its ink; it grows by a good step, so that it is seldom copied.
    void cover(const QRect& want, const QRect& limit, qreal dpr)
    {
        if (area.contains(want))
            return;
        const int step = 256;
        const QRect grown = (area.isEmpty() ? want : area.united(want)).adjusted(-step, -step, step, step) & limit;
        QImage bigger(grown.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        bigger.setDevicePixelRatio(dpr);
        bigger.fill(Qt::transparent);
        if (!image.isNull()) {
            QPainter p(&bigger);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(area.topLeft() - grown.topLeft(), image);
        }
        image = bigger;
        area = grown;
    }
};

QRectF boundsOf(const QPointF& a, const QPointF& b, const QPointF& c, double m)
{
    const double l = qMin(a.x(), qMin(b.x(), c.x()));
    const double r = qMax(a.x(), qMax(b.x(), c.x()));
    const double t = qMin(a.y(), qMin(b.y(), c.y()));
    const double btm = qMax(a.y(), qMax(b.y(), c.y()));
    return QRectF(QPointF(l - m, t - m), QPointF(r + m, btm + m));
}

// Draws path through a copy of its own: the raster engine keeps a converted
// copy of every path it draws with the path's data, for as long as the path
// lives. A page's strokes are painted for its thumbnail whether or not the
// page is ever shown, so every stroke of a lesson kept that copy of each of
// its pieces (most of a stroke's memory); converting again costs far less
// than stroking.
void drawWithoutKeptCopy(QPainter* painter, const QPainterPath& path)
{
    QPainterPath drawn;
    drawn.reserve(path.elementCount());
    drawn.addPath(path);
    drawn.setFillRule(path.fillRule());
    painter->drawPath(drawn);
}

bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double distToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    double t = 0.0;
    if (len2 > 1e-12)
        t = qBound(0.0, ((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / len2, 1.0);
    const QPointF d = p - (a + ab * t);
    return std::sqrt(d.x() * d.x() + d.y() * d.y());
}

double cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

double segmentDistance(const QPointF& p1, const QPointF& p2, const QPointF& q1, const QPointF& q2)
{
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2);
    const double d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0.0;
    return qMin(qMin(distToSegment(p1, q1, q2), distToSegment(p2, q1, q2)),
                qMin(distToSegment(q1, p1, p2), distToSegment(q2, p1, p2)));
}

} // namespace

class LmStrokeItemPrivate
{
public:
    LmStrokeItem::Kind kind = LmStrokeItem::KindPen;
    QColor color = Qt::white;
    double width = 3.0;
    QString file;

    QVector<QPointF> pts;
    QVector<Chunk> chunks;
    QPainterPath full;     // the whole curve in one path (highlighter: no double blending)
    QPointF lastMid;
    bool live = false;
    bool tailAdded = false;
    QRectF bounds;
    QRectF liveBounds;
    // While live: the curve's vertices in order (what the pieces draw), and
    // the ink layer they go into.
    QVector<QPointF> poly;
    bool inkLayerEnabled = true;
    InkLayer ink;

    mutable QPainterPath shapeCache;
    mutable bool shapeValid = false;
    mutable QPixmap texture;
    mutable QString textureFile;
    mutable double textureWidth = -1;
    // The stamp's picture, read once at the size it is drawn (four times the
    // stamp, for zoom): pictures are read within LmPictureReader's bounds.
    mutable QPixmap stamp;
    mutable QString stampFile;
    mutable QSize stampSize;

    const QPixmap& stampPicture(const QSizeF& drawn) const
    {
        const QSize want = (drawn * 4).toSize().expandedTo(QSize(1, 1));
        if (stampFile != file || stampSize != want) {
            stampFile = file;
            stampSize = want;
            QString error;
            const QImage image = LmPictureReader::read(file, &error, want);
            if (image.isNull())
                qWarning() << "LmStrokeItem: stamp picture not shown:" << file << error;
            stamp = QPixmap::fromImage(image);
        }
        return stamp;
    }

    // The curve is smooth, so the joins between its short lines turn by
    // small angles: a miter join looks the same as a round one there and
    // costs far less; thick pens keep round joins for the sharp turns.
    bool roundJoins() const { return width >= 8.0; }

    // How far ink reaches beyond the curve: half the width, or at a sharp
    // turn the tip of a miter join (the pen's miter limit times its width).
    double margin() const { return (roundJoins() ? width / 2.0 : kMiterLimit * width) + 1.0; }
    // The stroke's own children of its XML element, in the order they are written.
    QList<QPair<QString, QString>> ownXml() const;

    QPen pen() const
    {
        QPen p(color, width, Qt::SolidLine, Qt::RoundCap, roundJoins() ? Qt::RoundJoin : Qt::MiterJoin);
        p.setMiterLimit(kMiterLimit);
        if (kind == LmStrokeItem::KindBrush && !file.isEmpty()) {
            if (textureFile != file || textureWidth != width) {
                textureFile = file;
                textureWidth = width;
                texture = QPixmap();
                const int fit = qMax(2, int(width * 2)) * 4;
                const QPixmap pix = QPixmap::fromImage(LmPictureReader::read(file, nullptr, QSize(fit, fit)));
                if (!pix.isNull()) {
                    const int side = qMax(2, int(width * 2));
                    texture = pix.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                }
            }
            if (!texture.isNull())
                p.setBrush(QBrush(texture));
        }
        return p;
    }

    void reset()
    {
        pts.clear();
        poly.clear();
        ink = InkLayer();
        chunks.clear();
        full = QPainterPath();
        tailAdded = false;
        bounds = QRectF();
        shapeValid = false;
    }

    void addFirst(const QPointF& p)
    {
        reset();
        pts.append(p);
        Chunk c;
        c.path.moveTo(p);
        const double m = margin();
        c.bounds = QRectF(p.x() - m, p.y() - m, 2 * m, 2 * m);
        chunks.append(c);
        full.moveTo(p);
        lastMid = p;
        bounds = c.bounds;
        if (live)
            poly.append(p);
    }

    // Adds the curve piece up to the midpoint of the last point and p.
    QRectF addSegment(const QPointF& p)
    {
        const QPointF ctrl = pts.last();
        const QPointF mid = (ctrl + p) / 2.0;
        if (chunks.last().segments >= kSegmentsPerChunk) {
            Chunk c;
            c.path.moveTo(lastMid);
            c.bounds = QRectF();
            chunks.append(c);
        }
        Chunk& c = chunks.last();
        // The curve goes in as short lines: stroking lines is much cheaper
        // than stroking curves, and at a few pixels per line it looks the same.
        const double len = QLineF(lastMid, ctrl).length() + QLineF(ctrl, mid).length();
        const int n = qBound(1, int(len / 4.0), 12);
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n;
            const double u = 1.0 - t;
            const QPointF b = lastMid * (u * u) + ctrl * (2 * u * t) + mid * (t * t);
            c.path.lineTo(b);
            if (kind == LmStrokeItem::KindMarker)
                full.lineTo(b);
            if (live)
                poly.append(b);
        }
        ++c.segments;
        const double m = margin();
        const QRectF seg = boundsOf(lastMid, ctrl, mid, m);
        c.bounds = c.bounds.isNull() ? seg : c.bounds.united(seg);
        bounds = bounds.united(seg);
        // The straight tail from the new midpoint to the new point is drawn live.
        const QRectF tail = boundsOf(mid, p, p, m);
        bounds = bounds.united(tail);
        lastMid = mid;
        pts.append(p);
        shapeValid = false;
        return seg.united(tail);
    }

    void addTail()
    {
        if (tailAdded || pts.size() < 2)
            return;
        tailAdded = true;
        Chunk& c = chunks.last();
        c.path.lineTo(pts.last());
        c.bounds = c.bounds.united(boundsOf(lastMid, pts.last(), pts.last(), margin()));
        if (kind == LmStrokeItem::KindMarker)
            full.lineTo(pts.last());
    }

    // The ink layer for painter, made or brought up to date; null when this
    // paint goes the vector way (another device, the layer switched off).
    const InkLayer* inkLayerFor(QPainter* painter)
    {
        if (!(live || ink.released) || !inkLayerEnabled || kind == LmStrokeItem::KindStamp || poly.size() < 2)
            return nullptr;
        const QPaintDevice* device = painter->device();
        if (!device)
            return nullptr;
        const QTransform t = painter->worldTransform();
        if (ink.released && !ink.isFor(device, t)) {
            dropInkLayer();
            return nullptr;
        }
        const QRect deviceRect(0, 0, device->width(), device->height());
        if (deviceRect.isEmpty() || !t.isInvertible())
            return nullptr;
        if (!ink.isFor(device, t)) {
            // The view that shows the stroke owns the layer; any other device
            // (a picture of the page, a print) paints vectors, unless nothing
            // has made a layer yet.
            const bool takeOver = !ink.device || ink.device == device
                || device->devType() == QInternal::Widget;
            if (!takeOver)
                return nullptr;
            ink = InkLayer();
            ink.transform = t;
            ink.device = device;
            ink.deviceSize = deviceRect.size();
        }
        const QRect want = t.mapRect(live ? liveBounds : bounds).toAlignedRect().intersected(deviceRect);
        if (want.isEmpty())
            return nullptr;
        ink.cover(want, deviceRect, device->devicePixelRatioF());
        if (ink.stroked < poly.size()) {
            // The pieces that came since the last frame, as one path from the
            // last vertex already drawn; the round caps join them.
            QPainterPath piece;
            const int from = qMax(0, ink.stroked - 1);
            piece.moveTo(poly.at(from));
            for (int i = from + 1; i < poly.size(); ++i)
                piece.lineTo(poly.at(i));
            QPainter ip(&ink.image);
            ip.setRenderHint(QPainter::Antialiasing, true);
            ip.setTransform(t * QTransform::fromTranslate(-ink.area.x(), -ink.area.y()));
            ip.setBrush(Qt::NoBrush);
            ip.setPen(pen());
            ip.drawPath(piece);
            ink.stroked = poly.size();
        }
        return &ink;
    }

    void dropInkLayer()
    {
        ink = InkLayer();
        poly = QVector<QPointF>();
    }

    QRectF stampRect() const
    {
        if (pts.isEmpty())
            return QRectF();
        return QRectF(pts.first().x() - width / 2, pts.first().y() - width / 2, width, width);
    }
};

LmStrokeItem::LmStrokeItem(Kind kind, const QColor& color, double width) : d(new LmStrokeItemPrivate)
{
    d->kind = kind;
    d->color = color.isValid() ? color : QColor(Qt::white);
    d->width = qBound(MinWidth, std::isfinite(width) ? width : 3.0, MaxWidth);

    auto* delegate = new LmGraphicsItemDelegate(this, nullptr,
        LmGraphicsFlagLockButton | LmGraphicsFlagDuplicate | LmGraphicsFlagCorners | LmGraphicsFlagRotate
        | LmGraphicsFlagColor | LmGraphicsFlagRemove | LmGraphicsFlagMove | LmGraphicsFlagKeepRatio | LmGraphicsFlagMenu);
    setDelegate(delegate);
    delegate->setOperationMode(LmGraphicsItemDelegate::OperationMoveOnly);

    setData(LmDataKind, LmKindBoardItem);
    for (int key : {LmDataHasFrame, LmDataMovable, LmDataSelectable, LmDataCanCopy, LmDataCanLock, LmDataGroupable,
                    LmDataCanDelete, LmDataFrameOperation, LmDataCanAnimate})
        setData(key, true);
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges | ItemUsesExtendedStyleOption);
    setUuid(QUuid::createUuid());
}

LmStrokeItem::~LmStrokeItem() = default;

LmStrokeItem::Kind LmStrokeItem::kind() const
{
    return d->kind;
}

QColor LmStrokeItem::penColor() const
{
    return d->color;
}

void LmStrokeItem::setPenColor(const QColor& color)
{
    if (!color.isValid())
        return;
    d->color = color;
    update();
}

double LmStrokeItem::penWidth() const
{
    return d->width;
}

void LmStrokeItem::setPenWidth(double width)
{
    if (!std::isfinite(width))
        return;
    prepareGeometryChange();
    d->width = qBound(MinWidth, width, MaxWidth);
    setPoints(points());
}

QString LmStrokeItem::file() const
{
    return d->file;
}

void LmStrokeItem::setFile(const QString& file)
{
    d->file = file;
    update();
}

void LmStrokeItem::beginStroke(const QPointF& p)
{
    if (!finitePoint(p))
        return;
    prepareGeometryChange();
    d->live = true;
    d->addFirst(p);
    d->liveBounds = d->bounds.adjusted(-kLiveMargin, -kLiveMargin, kLiveMargin, kLiveMargin);
    update();
}

QRectF LmStrokeItem::appendPoint(const QPointF& p)
{
    if (!finitePoint(p) || d->pts.size() >= MaxPoints || d->kind == KindStamp)
        return QRectF();
    if (d->pts.isEmpty()) {
        beginStroke(p);
        return d->bounds;
    }
    const QPointF delta = p - d->pts.last();
    if (delta.x() * delta.x() + delta.y() * delta.y() < 0.25)
        return QRectF();
    const QRectF dirty = d->addSegment(p);
    if (d->live) {
        if (!d->liveBounds.contains(dirty)) {
            prepareGeometryChange();
            d->liveBounds = d->liveBounds.united(dirty.adjusted(-kLiveMargin, -kLiveMargin, kLiveMargin, kLiveMargin));
        }
    } else {
        prepareGeometryChange();
    }
    update(dirty);
    return dirty;
}

void LmStrokeItem::endStroke()
{
    if (!d->live)
        return;
    prepareGeometryChange();
    d->live = false;
    d->addTail();
    // The layer shows the release with the last piece in it, then vectors
    // take over; without a layer they take over at once.
    if (d->ink.device && d->pts.size() > 1) {
        d->poly.append(d->pts.last());
        d->ink.released = true;
    } else {
        d->dropInkLayer();
    }
    d->shapeValid = false;
    update();
}

bool LmStrokeItem::isLive() const
{
    return d->live;
}

void LmStrokeItem::setInkLayerEnabled(bool on)
{
    d->inkLayerEnabled = on;
    if (!on) {
        d->ink = InkLayer();
        if (!d->live)
            d->poly = QVector<QPointF>();
    }
    update();
}

bool LmStrokeItem::isInkLayerEnabled() const
{
    return d->inkLayerEnabled;
}

bool LmStrokeItem::hasInkLayer() const
{
    return d->ink.device != nullptr;
}

QVector<QPointF> LmStrokeItem::points() const
{
    return d->pts;
}

int LmStrokeItem::pointCount() const
{
    return d->pts.size();
}

void LmStrokeItem::setPoints(const QVector<QPointF>& points)
{
    prepareGeometryChange();
    d->live = false;
    d->reset();
    for (const QPointF& p : points) {
        if (!finitePoint(p))
            continue;
        if (d->pts.size() >= MaxPoints)
            break;
        if (d->pts.isEmpty())
            d->addFirst(p);
        else if (p != d->pts.last())
            d->addSegment(p);
    }
    d->addTail();
    update();
}

QPainterPath LmStrokeItem::centerPath() const
{
    QPainterPath path;
    const QVector<QPointF>& pts = d->pts;
    if (pts.isEmpty())
        return path;
    path.moveTo(pts.first());
    for (int i = 1; i < pts.size(); ++i)
        path.quadTo(pts[i - 1], (pts[i - 1] + pts[i]) / 2.0);
    if (pts.size() > 1)
        path.lineTo(pts.last());
    return path;
}

QList<QVector<QPointF>> LmStrokeItem::eraseSegment(const QPointF& a, const QPointF& b, double radius, bool* changed) const
{
    QList<QVector<QPointF>> pieces;
    bool touched = false;
    const QVector<QPointF>& pts = d->pts;
    const QTransform t = sceneTransform();
    const double scale = std::sqrt(std::fabs(t.determinant()));
    if (pts.isEmpty() || !std::isfinite(radius) || radius <= 0) {
        if (changed)
            *changed = false;
        return pieces;
    }
    if (d->kind == KindStamp || pts.size() == 1) {
        const double reach = radius + (d->kind == KindStamp ? d->width * scale / 2.0 : 0.0);
        touched = distToSegment(t.map(pts.first()), a, b) <= reach;
        if (!touched)
            pieces << pts;
        if (changed)
            *changed = touched;
        return touched ? QList<QVector<QPointF>>() : pieces;
    }

    // Samples closer than half the eraser radius, so that a fast stroke with
    // points far apart is still cut where the eraser crosses it.
    const double step = qMax(0.25, radius / 2.0) / (scale > 1e-9 ? scale : 1.0);
    QVector<QPointF> cur;
    auto inside = [&](const QPointF& p) { return distToSegment(t.map(p), a, b) <= radius; };
    auto cut = [&]() {
        touched = true;
        if (cur.size() >= 2)
            pieces << cur;
        cur.clear();
    };
    if (inside(pts.first()))
        cut();
    else
        cur << pts.first();
    for (int i = 1; i < pts.size(); ++i) {
        const QPointF p = pts[i - 1];
        const QPointF q = pts[i];
        if (segmentDistance(t.map(p), t.map(q), a, b) > radius) {
            cur << q;
            continue;
        }
        const QPointF pq = q - p;
        const double len = std::sqrt(pq.x() * pq.x() + pq.y() * pq.y());
        const int n = qBound(1, int(std::ceil(len / step)), 100000);
        for (int k = 1; k <= n; ++k) {
            const QPointF s = (k == n) ? q : p + pq * (double(k) / n);
            if (inside(s))
                cut();
            else
                cur << s;
        }
    }
    if (cur.size() >= 2)
        pieces << cur;
    if (changed)
        *changed = touched;
    if (!touched) {
        pieces.clear();
        pieces << pts;
    }
    return pieces;
}

QRectF LmStrokeItem::boundingRect() const
{
    if (d->kind == KindStamp)
        return d->stampRect().adjusted(-1, -1, 1, 1);
    return d->live ? d->liveBounds : d->bounds;
}

QPainterPath LmStrokeItem::shape() const
{
    if (!d->shapeValid) {
        QPainterPath shape;
        if (d->kind == KindStamp) {
            shape.addRect(d->stampRect());
        } else if (d->pts.size() == 1) {
            shape.addEllipse(d->pts.first(), d->width / 2, d->width / 2);
        } else if (!d->pts.isEmpty()) {
            QPainterPathStroker stroker;
            stroker.setWidth(qMax(d->width, 6.0));
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            shape = stroker.createStroke(centerPath());
        }
        d->shapeCache = shape;
        d->shapeValid = true;
    }
    return d->shapeCache;
}

void LmStrokeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (d->pts.isEmpty())
        return;
    const bool mask = isMaskShown();
    if (mask)
        beginDrawMask(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF exposed = option ? option->exposedRect : boundingRect();

    if (d->kind == KindStamp) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QRectF r = d->stampRect();
        const QPixmap& pix = d->stampPicture(r.size());
        if (!pix.isNull())
            painter->drawPixmap(r, pix, QRectF(pix.rect()));
        else
            painter->fillRect(r, d->color);
    } else if (d->pts.size() == 1) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(d->color);
        if (d->kind == KindMarker)
            painter->setOpacity(0.5);
        painter->drawEllipse(d->pts.first(), d->width / 2, d->width / 2);
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(d->pen());
        const bool marker = d->kind == KindMarker;
        if (marker)
            painter->setOpacity(0.5);
        if (const InkLayer* ink = d->inkLayerFor(painter)) {
            // Copy the exposed pixels of the layer, in device coordinates
            // (a highlighter's layer is opaque ink, made translucent here, so
            // its overlaps never darken).
            const QRectF device = ink->transform.mapRect(exposed.adjusted(-1, -1, 1, 1));
            const QRectF target = device.intersected(QRectF(ink->area));
            if (!target.isEmpty()) {
                const qreal dpr = ink->image.devicePixelRatioF();
                const QRectF source(target.topLeft() - QPointF(ink->area.topLeft()), target.size());
                painter->save();
                painter->resetTransform();
                painter->drawImage(target, ink->image, QRectF(source.topLeft() * dpr, source.size() * dpr));
                painter->restore();
            }
            if (ink->released)
                d->dropInkLayer(); // that was the last frame from pixels
            // The tail to the newest point changes with every point: vector.
            // A highlighter leaves out what the layer's round end covers.
            if (!d->tailAdded && marker) {
                QPainterPathStroker stroker(d->pen());
                QPainterPath tail;
                tail.moveTo(d->lastMid);
                tail.lineTo(d->pts.last());
                QPainterPath end;
                end.addEllipse(d->lastMid, d->width / 2.0, d->width / 2.0);
                painter->fillPath(stroker.createStroke(tail).subtracted(end), d->pen().brush());
            } else if (!d->tailAdded) {
                painter->drawLine(d->lastMid, d->pts.last());
            }
        } else if (marker) {
            QPainterPath path = d->full;
            if (!d->tailAdded)
                path.lineTo(d->pts.last());
            drawWithoutKeptCopy(painter, path);
        } else {
            for (const Chunk& c : qAsConst(d->chunks)) {
                if (c.bounds.intersects(exposed))
                    drawWithoutKeptCopy(painter, c.path);
            }
            if (!d->tailAdded)
                painter->drawLine(d->lastMid, d->pts.last());
        }
    }
    if (mask)
        endDrawMask(painter, option, widget);
    if (isSelected() && delegate())
        delegate()->postpaint(painter, option, widget);
}

LmItem* LmStrokeItem::deepCopy() const
{
    auto* copy = new LmStrokeItem(d->kind, d->color, d->width);
    copy->setFile(d->file);
    copy->setPoints(d->pts);
    copyItemParameters(copy);
    return copy;
}

void LmStrokeItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmStrokeItem*>(target);
    if (other) {
        other->setPos(pos());
        other->setTransform(transform());
        other->setZValue(zValue());
        if (delegate() && other->delegate())
            other->delegate()->setLmFlags(delegate()->lmflags());
    }
    LmItem::copyItemParameters(target);
    if (other)
        copyMaskLayer(other);
}

namespace {

// Appends what QString::number(v, 'f', 2) gives (the exact value rounded
// half away from zero, "-" before a negative value that rounds to zero),
// several times faster: a stroke's points are most of a page file. The
// hundredths are those of |v| * 100 rounded to a double; where that lands on
// a half, the product's exact rest (fma) tells which way the exact value
// lies. Values of 1e13 and more, infinities and NaN go through Qt.
void appendHundredths(QByteArray& text, double v)
{
    const double a = std::fabs(v);
    if (!(a < 1e13)) {
        text += QString::number(v, 'f', 2).toLatin1();
        return;
    }
    const double t = a * 100.0;
    const double whole = std::floor(t);
    const double frac = t - whole;
    auto n = static_cast<unsigned long long>(whole);
    if (frac > 0.5 || (frac == 0.5 && std::fma(a, 100.0, -t) >= 0))
        ++n;
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    *--p = char('0' + n % 10);
    n /= 10;
    *--p = char('0' + n % 10);
    n /= 10;
    *--p = '.';
    do {
        *--p = char('0' + n % 10);
        n /= 10;
    } while (n);
    if (v < 0)
        *--p = '-';
    text.append(p, int(end - p));
}

QString pointsText(const QVector<QPointF>& pts)
{
    QByteArray text;
    text.reserve(pts.size() * 16);
    for (int i = 0; i < pts.size(); ++i) {
        if (i)
            text += ' ';
        appendHundredths(text, pts[i].x());
        text += ',';
        appendHundredths(text, pts[i].y());
    }
    return QString::fromLatin1(text);
}

QVector<QPointF> textPoints(const QString& text)
{
    QVector<QPointF> pts;
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts);
    pts.reserve(qMin(parts.size(), int(LmStrokeItem::MaxPoints)));
    for (const QStringRef& part : parts) {
        if (pts.size() >= LmStrokeItem::MaxPoints)
            break;
        const int comma = part.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        bool okx = false, oky = false;
        const double x = part.left(comma).toDouble(&okx);
        const double y = part.mid(comma + 1).toDouble(&oky);
        if (okx && oky && std::isfinite(x) && std::isfinite(y))
            pts.append(QPointF(x, y));
    }
    return pts;
}

const QString kKind = QStringLiteral("kind");
const QString kPenColor = QStringLiteral("penColor");
const QString kPenWidth = QStringLiteral("penWidth");
const QString kPoints = QStringLiteral("points");
const QString kFile = QStringLiteral("file");

} // namespace

QList<QPair<QString, QString>> LmStrokeItemPrivate::ownXml() const
{
    QList<QPair<QString, QString>> children{{kKind, QString::number(int(kind))},
                                            {kPenColor, color.name(QColor::HexArgb)},
                                            {kPenWidth, QString::number(width, 'g', 6)},
                                            {kPoints, pointsText(pts)}};
    if (!file.isEmpty())
        children.append(qMakePair(kFile, file));
    return children;
}

void LmStrokeItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element || element->isNull())
        return;
    exportBaseXml(doc, element, resDir);
    LmItem::exportItemXml(doc, element, resDir);
    for (const auto& c : d->ownXml())
        LmQtConvert::insertDomString(doc, element, c.first, c.second);
}

void LmStrokeItem::writeXml(LmXmlWriter& writer, const QString& resDir) const
{
    Q_UNUSED(resDir)
    writer.writeStartElement(exportName());
    writeBaseXmlAttributes(writer);
    writeItemXmlAttributes(writer);
    writeBaseXmlChildren(writer);
    writeItemXmlChildren(writer);
    for (const auto& c : d->ownXml())
        writer.writeTextElement(c.first, c.second);
    writer.writeEndElement();
}

void LmStrokeItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    auto read = [element](const QString& name) { return LmQtConvert::readDomString(element, name); };
    applyOwnXml(read(kKind), read(kPenColor), read(kPenWidth), read(kFile), read(kPoints), resDir);
    importBaseXml(doc, element);
    LmItem::importItemXml(doc, element, resDir);
}

void LmStrokeItem::readXml(LmXmlReader& reader, const QString& resDir)
{
    LmItemXmlRecord record;
    record.readAttributes(reader);
    // The first child of each name counts, as LmQtConvert::readDomString reads it.
    QString values[5];
    bool seen[5] = {false, false, false, false, false};
    const QString* names[5] = {&kKind, &kPenColor, &kPenWidth, &kFile, &kPoints};
    while (reader.readNextStartElement()) {
        if (record.readChild(reader))
            continue;
        int i = 0;
        while (i < 5 && (seen[i] || reader.name() != *names[i]))
            ++i;
        if (i < 5) {
            seen[i] = true;
            values[i] = reader.readElementText();
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        return;
    applyOwnXml(values[0], values[1], values[2], values[3], values[4], resDir);
    importBaseXml(record);
    importItemBaseXml(record);
}

void LmStrokeItem::applyOwnXml(const QString& kind, const QString& color, const QString& width, const QString& file,
                               const QString& points, const QString& resDir)
{
    bool ok = false;
    const int k = kind.toInt(&ok);
    d->kind = (ok && k >= KindPen && k <= KindStamp) ? Kind(k) : KindPen;
    const QColor c(color);
    if (c.isValid())
        d->color = c;
    const double w = width.toDouble(&ok);
    if (ok && std::isfinite(w))
        d->width = qBound(MinWidth, w, MaxWidth);
    d->file = isAllowedFile(file, resDir) ? file : QString();
    setPoints(textPoints(points));
}

QString LmStrokeItem::exportName() const
{
    return QLatin1String(LmItemKind::StrokeElement);
}

QColor LmStrokeItem::color() const
{
    return d->color;
}

void LmStrokeItem::setColor(const QColor& color)
{
    setPenColor(color);
}

bool LmStrokeItem::isAllowedFile(const QString& file, const QString& resDir)
{
    if (file.isEmpty())
        return false;
    if (file.startsWith(QLatin1String(":/")))
        return !file.contains(QLatin1String(".."));
    if (resDir.isEmpty())
        return false;
    const QString base = QDir::cleanPath(QFileInfo(resDir).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(file).isAbsolute() ? file : base + QLatin1Char('/') + file);
    return path.startsWith(base + QLatin1Char('/'));
}

QVariant LmStrokeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = value;
    if (LmGraphicsItemDelegate* dg = delegate())
        v = dg->itemChange(change, v);
    v = LmGraphicsItem::itemChange(change, v);
    return QGraphicsItem::itemChange(change, v);
}
