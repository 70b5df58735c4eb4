/*
 * Paints a character from its stroke outlines and inks strokes by an animated property.
 * playStrokes picks the stroke by mode, animateStroke starts the animation for it, and each step
 * sets the process value that paint turns into a length of ink. The finish comes back through the
 * event loop to onStrokeFinished, which records the stroke and either goes on or removes the
 * animation. These steps share the current index, the finished list and a run number that tells a
 * valid finish from a stale one.
 */
#include "LmGraphicsHanziDrawItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>

#include <cmath>

namespace {
const QColor kPlain(QStringLiteral("#333333"));
const QColor kWritten(QStringLiteral("#D14E4E"));
const QColor kClicked(QStringLiteral("#0092B2"));
// Key in the item's data under which the mouse handlers leave whether a stroke was hit.
constexpr int kItemDataStrokeHit = 21;
} // namespace

class LmGraphicsHanziDrawItemPrivate
{
public:
    int width = 180;
    int height = 180;
    QList<HanziStroke*> strokes;
    // Index of the stroke being written or next in line. It can lie outside the list, so it is
    // checked before it is used to look up a stroke.
    int current = 0;
    // How many dense points of the current stroke are inked, not a fraction from 0 to 1.
    double process = 0;
    // Present while a playback is under way or halted; onStrokeFinished removes it when nothing
    // follows. Mode 3 relies on this to tell that a stroke is still being written.
    QPointer<QPropertyAnimation> animation;
    QVector<int> finished;
    int mode = 0;
    bool faded = false;
    // Each written stroke is a run; a finish that arrives for another run
    // (the animation was replaced or restarted meanwhile) is stale.
    quint64 run = 0;

    QColor writtenColour() const { return mode == 3 ? kClicked : kWritten; }
};

LmGraphicsHanziDrawItem::LmGraphicsHanziDrawItem(QGraphicsItem* parent)
    : QGraphicsObject(parent), d(new LmGraphicsHanziDrawItemPrivate)
{
}

LmGraphicsHanziDrawItem::~LmGraphicsHanziDrawItem()
{
    // The animation goes first, as its steps lead to painting, which reads the records freed next.
    stopAnimation(true);
    qDeleteAll(d->strokes);
}

QRectF LmGraphicsHanziDrawItem::boundingRect() const
{
    return QRectF(0, 0, d->width, d->height);
}

// A point is shifted first and scaled after, with y flipped. In a box of 180 x 180 the scale is
// 0.144 and the vertical shift 1026, so glyph point (0, 900) lands at (14.4, 18.1) and (0, 0) at
// (14.4, 147.7).
QTransform LmGraphicsHanziDrawItem::glyphTransform(qreal w, qreal h)
{
    QTransform t;
    t.scale(0.8 * w / 1000.0, -0.8 * h / 1000.0);
    t.translate(100, -5.7 * h);
    return t;
}

// Passing the list already held only resets the playback. A record must not appear twice in the
// list, because the destructor deletes entry by entry.
void LmGraphicsHanziDrawItem::setStrokes(const QList<HanziStroke*>& strokes)
{
    stopAnimation(true);
    d->current = 0;
    d->process = 0;
    d->finished.clear();
    if (strokes != d->strokes) {
        for (HanziStroke* s : qAsConst(d->strokes)) {
            // A record that is also in the new list stays in use and must survive.
            if (!strokes.contains(s))
                delete s;
        }
        d->strokes = strokes;
    }
    update();
}

// The records stay owned by this item; the pointers hold until a later setStrokes drops them or
// the item is destroyed.
QList<HanziStroke*> LmGraphicsHanziDrawItem::strokes() const
{
    return d->strokes;
}

void LmGraphicsHanziDrawItem::setFaded(bool faded)
{
    d->faded = faded;
    update();
}

bool LmGraphicsHanziDrawItem::isFaded() const
{
    return d->faded;
}

double LmGraphicsHanziDrawItem::animationProcess() const
{
    return d->process;
}

void LmGraphicsHanziDrawItem::setAnimationProcess(double value)
{
    d->process = value;
    update();
}

int LmGraphicsHanziDrawItem::mode() const
{
    return d->mode;
}

int LmGraphicsHanziDrawItem::currentStroke() const
{
    return d->current;
}

void LmGraphicsHanziDrawItem::setCurrentStroke(int index)
{
    d->current = index;
}

QVector<int> LmGraphicsHanziDrawItem::finishedStrokes() const
{
    return d->finished;
}

QPropertyAnimation* LmGraphicsHanziDrawItem::animation() const
{
    return d->animation;
}

// With deleteIt false the animation object is kept, and a later playStrokes uses it again. With
// true the pointer is cleared at once, so the next playStrokes builds a new one while the old one
// is freed from the event loop.
void LmGraphicsHanziDrawItem::stopAnimation(bool deleteIt)
{
    if (!d->animation)
        return;
    d->animation->stop();
    if (deleteIt) {
        ++d->run; // a finish of this animation still on its way is stale
        d->animation->deleteLater();
        d->animation = nullptr;
    }
}

void LmGraphicsHanziDrawItem::playStrokes(int mode)
{
    if (!d->animation) {
        auto* animation = new QPropertyAnimation(this, "animationProcess", this);
        // These values are placeholders; animateStroke sets the range for the stroke it starts.
        animation->setStartValue(0);
        animation->setEndValue(1.0);
        // The finish is handled later, from the event loop; it carries the
        // run it belongs to.
        connect(animation, &QAbstractAnimation::finished, this, [this] {
            // Read when the animation ends, not when the queued call runs. If the run goes from 4
            // to 5 in between, the call still carries 4 and is dropped.
            const quint64 run = d->run;
            QMetaObject::invokeMethod(this, [this, run] { onStrokeFinished(run); }, Qt::QueuedConnection);
        });
        d->animation = animation;
    }
    const bool running = d->animation->state() == QAbstractAnimation::Running;
    switch (mode) {
    case 1:
        // Continuation starts over from the first stroke, even in the middle of a playback.
        if (running)
            d->animation->stop();
        d->current = 0;
        d->finished.clear();
        animateStroke();
        break;
    case 2:
        // Already stepping: a request during a stroke is ignored, and otherwise the next stroke is
        // written, since onStrokeFinished has moved the index on. Coming from another mode begins
        // at stroke 0.
        if (d->mode == 2) {
            if (running)
                return;
            animateStroke();
        } else {
            if (running)
                d->animation->stop();
            d->current = 0;
            d->finished.clear();
            animateStroke();
        }
        break;
    case 3:
        if (d->mode == 3) {
            if (running)
                return;
        } else {
            if (running)
                d->animation->stop();
            // Strokes finished in another mode are dropped, but d->current is kept: it names the
            // stroke to write, as set by mouseReleaseEvent.
            d->finished.clear();
        }
        animateStroke();
        break;
    default:
        d->mode = mode;
        return;
    }
    // Stored after the switch because the cases compare with the previous mode. The finish handler
    // still sees the new value, as it runs later from the event loop.
    d->mode = mode;
}

void LmGraphicsHanziDrawItem::animateStroke()
{
    // Raised even if no stroke can be started, so a finish still queued for the previous stroke is
    // dropped in that case too.
    ++d->run;
    d->process = 0;
    if (d->current < 0 || d->current >= d->strokes.size() || !d->animation)
        return;
    const HanziStroke* stroke = d->strokes.at(d->current);
    double length = 0;
    for (int i = 1; i < stroke->medians.size(); ++i) {
        const QPointF a = stroke->medians.at(i - 1);
        const QPointF b = stroke->medians.at(i);
        length += std::hypot(b.x() - a.x(), b.y() - a.y());
    }
    // Three milliseconds per glyph unit of median keep the pen speed the same for long and short
    // strokes: 400 units take 1200 ms. A median of fewer than two points gives 0.
    d->animation->setDuration(int(length * 3.0));
    d->animation->setStartValue(0);
    // The process runs up to the number of dense points. With 100 points, a process of 50 inks
    // points 0 to 49.
    d->animation->setEndValue(stroke->densePoints.size());
    d->animation->start(QAbstractAnimation::KeepWhenStopped);
}

// Takes the finished stroke into the record and decides what follows. With three strokes in mode
// 1, the first finish gives finished {0} and current 1, and the next stroke starts. The third
// gives three entries, so the record is cleared and the character is plain again.
void LmGraphicsHanziDrawItem::onStrokeFinished(quint64 run)
{
    if (run != d->run)
        return; // a stroke of an earlier run; another one is being written
    d->process = 0;
    d->finished.append(d->current);
    ++d->current;
    bool continues = false;
    if (d->mode == 1 && d->current < d->strokes.size()) {
        animateStroke();
        continues = true;
    }
    if (d->finished.size() >= d->strokes.size()) {
        d->current = 0;
        d->finished.clear();
        d->process = 0;
    } else if (continues) {
        update();
        return;
    }
    // Reached when nothing follows: after a single stroke in modes 2 and 3, or at the end of the
    // character.
    stopAnimation(true);
    update();
}

void LmGraphicsHanziDrawItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (d->strokes.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (d->faded)
        painter->setOpacity(0.3);
    const QRectF box = boundingRect();
    // Combined with the painter's present transform, so the item's own position and scale stay in
    // force.
    painter->setTransform(glyphTransform(box.width(), box.height()), true);

    // Three layers: the whole character in the plain colour, the finished strokes over it, then
    // the part of the current stroke inked so far.
    painter->save();
    painter->setBrush(kPlain);
    painter->setPen(Qt::NoPen);
    for (const HanziStroke* s : qAsConst(d->strokes))
        painter->drawPath(s->outline);
    painter->restore();

    if (d->finished.size() <= d->strokes.size()) {
        const QColor written = d->writtenColour();
        if (!d->finished.isEmpty()) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(written);
            for (int i : qAsConst(d->finished)) {
                if (i >= 0 && i < d->strokes.size())
                    painter->drawPath(d->strokes.at(i)->outline);
            }
            painter->restore();
        }
        if (d->current >= 0 && d->current < d->strokes.size()) {
            const HanziStroke* s = d->strokes.at(d->current);
            QPolygon line;
            if (d->process > 0) {
                for (int i = 0; i < s->densePoints.size() && i < d->process; ++i)
                    line << s->densePoints.at(i);
            }
            // No ink yet: nothing to draw, and clipping to an outline is
            // the costly part of a paint.
            if (!line.isEmpty()) {
                // The pen is 180 glyph units wide, about 26 in a box of 180, and has round ends;
                // the clip trims this broad line to the form of the stroke.
                painter->setClipPath(s->outline, Qt::ReplaceClip);
                QPen pen = painter->pen();
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                pen.setWidthF(180);
                pen.setColor(written);
                painter->setPen(pen);
                painter->setBrush(written);
                painter->drawPolyline(line);
                painter->setClipping(false);
            }
        }
    }
    painter->restore();
}

// Outlines are brought into item coordinates, where pos is given. Where strokes overlap, the one
// with the lower index is returned; -1 means no stroke.
int LmGraphicsHanziDrawItem::strokeAt(const QPointF& pos) const
{
    const QRectF box = boundingRect();
    const QTransform t = glyphTransform(box.width(), box.height());
    for (int i = 0; i < d->strokes.size(); ++i) {
        if (t.map(d->strokes.at(i)->outline).contains(pos))
            return i;
    }
    return -1;
}

void LmGraphicsHanziDrawItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base handler may ignore the event, so a hit is accepted after it has run.
    QGraphicsObject::mousePressEvent(event);
    const bool hit = strokeAt(event->pos()) >= 0;
    setData(kItemDataStrokeHit, hit);
    // The release of a press on a stroke comes back here.
    if (hit)
        event->accept();
}

void LmGraphicsHanziDrawItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    setData(kItemDataStrokeHit, true);
    if (d->mode == 3 && d->animation)
        return; // a clicked stroke is being written
    const int hit = strokeAt(event->pos());
    if (hit < 0)
        return;
    // Set before the call, because mode 3 writes whichever stroke the index names.
    d->current = hit;
    playStrokes(3);
}
