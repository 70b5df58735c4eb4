/*
 * Turns mouse drags into strokes of points, paints them, and asks a recogniser for candidates
 * after each release. A press opens a new stroke, moves extend the last one, and the release
 * passes the whole set on, so candidates are for everything written since the last clear. The
 * private object holds the strokes and the recogniser, which comes from a replaceable factory when
 * the item is built.
 */
#include "LmHandWritingItem.h"

#include "LmFailurePopup.h"

#include <LmHandWritingInterface.h>

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
constexpr int kSide = 180;
constexpr int kMargin = 2;

LmHandWritingItem::RecognizerFactory& factory()
{
    static LmHandWritingItem::RecognizerFactory f = [] { return LmHandWritingHandler::createIntance(); };
    return f;
}
} // namespace

class LmHandWritingItemPrivate
{
public:
    std::vector<std::vector<QPoint>> strokes;
    bool pressed = false;
    int penWidth = 2;
    QColor penColour = Qt::black;
    bool ready = false;
    std::unique_ptr<LmHandWritingInterface> recognizer;
};

LmHandWritingItem::RecognizerFactory LmHandWritingItem::setRecognizerFactory(RecognizerFactory f)
{
    // The swap affects items built afterwards; an existing item keeps the recogniser it was
    // constructed with.
    RecognizerFactory old = factory();
    factory() = std::move(f);
    return old;
}

LmHandWritingItem::LmHandWritingItem(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), d(new LmHandWritingItemPrivate)
{
    d->recognizer.reset(factory()());
    // Not ready means the factory gave null or init failed. Strokes are still recorded and drawn
    // then, but no candidates are announced.
    d->ready = d->recognizer && d->recognizer->init();
    if (!d->ready)
        LmFailurePopup::getInstance()->showMessage(tr("Software is not installed"));
}

LmHandWritingItem::~LmHandWritingItem()
{
    if (d->recognizer)
        d->recognizer->clearHandWritingPoints();
}

QRectF LmHandWritingItem::boundingRect() const
{
    return QRectF(-kMargin, -kMargin, kSide + 2 * kMargin, kSide + 2 * kMargin);
}

bool LmHandWritingItem::isInside(const QPoint& p)
{
    // The border is excluded: 1 to 179 count as inside, 0 and 180 do not.
    return p.x() > 0 && p.x() < kSide && p.y() > 0 && p.y() < kSide;
}

void LmHandWritingItem::setPenWidth(int width)
{
    d->penWidth = width;
}

int LmHandWritingItem::penWidth() const
{
    return d->penWidth;
}

bool LmHandWritingItem::isRecognizerReady() const
{
    return d->ready;
}

const std::vector<std::vector<QPoint>>& LmHandWritingItem::handWritingStrokes() const
{
    return d->strokes;
}

void LmHandWritingItem::clearHandWriting()
{
    d->strokes.clear();
    if (d->ready)
        d->recognizer->clearHandWritingPoints();
    d->pressed = false;
    update(QRectF(0, 0, kSide, kSide));
}

void LmHandWritingItem::showHandWritingItem()
{
    setVisible(true);
}

void LmHandWritingItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d->pressed = true;
    const QPoint p = event->pos().toPoint();
    if (isInside(p))
        emit mousePressSignal(false);
    d->strokes.push_back({p});
    update(QRectF(0, 0, kSide, kSide));
    event->accept();
}

void LmHandWritingItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Clearing during a drag empties the strokes and resets the pressed flag, so the remaining
    // moves are dropped here; back() needs a stroke to exist.
    if (!d->pressed || d->strokes.empty())
        return;
    d->strokes.back().push_back(event->pos().toPoint());
    update(QRectF(0, 0, kSide, kSide));
}

void LmHandWritingItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    d->pressed = false;
    emit mousePressSignal(true);
    update(QRectF(0, 0, kSide, kSide));
    if (!d->ready)
        return;
    d->recognizer->setHandWritingPoints(&d->strokes);
    emit setRecognizerResultDataSignal(d->recognizer->getHandWritingResults());
}

void LmHandWritingItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    QPen pen = painter->pen();
    pen.setCapStyle(Qt::RoundCap);
    pen.setColor(d->penColour);
    pen.setWidth(d->penWidth);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const std::vector<QPoint>& stroke : d->strokes) {
        if (stroke.empty())
            continue;
        // A click leaves a single point, for which a polyline would draw nothing, so it is drawn
        // as a dot.
        if (stroke.size() <= 2 && isInside(stroke.front())) {
            painter->drawPoint(stroke.front());
            continue;
        }
        QPolygon line;
        for (const QPoint& p : stroke) {
            // Points outside stay in the stroke but are not drawn; a stroke that leaves and
            // returns is joined by a straight line.
            if (isInside(p))
                line << p;
        }
        painter->drawPolyline(line);
    }
    painter->restore();
}
