// What the plot view does between its draws: painting the buffer, and the
// pointer, wheel, touch and keys acting on the view.

#include "MathPlotLog.h"
#include "PlotSettings.h"
#include "PlotView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr double PickDistance = 10;  // pixels
constexpr double HoverDistance = 4;  // pixels
// The width doubles as a mark: updateHover finds the curves to set back by comparing drawWidth
// with it.
constexpr int HoverWidth = 5;
constexpr int NormalWidth = 3;
constexpr int WheelStep = 120;

double pixelDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// --- painting ------------------------------------------------------------------

void PlotView::paintEvent(QPaintEvent*)
{
    // Brings the crosshair in line with the pointer before anything is painted. The curves
    // themselves come ready from the buffer, and only the overlays are drawn here.
    updateCrosshairPosition();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_buffer);
    if (m_zoomMode == AnimatingZoom) {
        // The animated viewport is in plot units and needs converting, while the dragged rectangle
        // below is already in pixels.
        painter.drawRect(QRectF(toPixel(m_viewport.topLeft(), ClipAll), toPixel(m_viewport.bottomRight(), ClipAll)));
    } else if (m_zoomMode == ZoomInDrawing || m_zoomMode == ZoomOutDrawing) {
        QColor fill = palette().color(QPalette::Highlight);
        painter.setPen(fill);
        // Set after the pen took the colour, so the outline stays opaque and only the inside is
        // about a quarter opaque.
        fill.setAlpha(63);
        painter.setBrush(fill);
        painter.drawRect(QRectF(QPointF(m_zoomRectStart), pointerPosition()));
    } else if (shouldShowCrosshair()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const Function* f = m_currentPlot.function();
        // Without a curve the lines take the inverse of the background: black on white.
        const QColor colour = f ? m_currentPlot.drawColor()
                                : QColor(255 - m_backgroundColor.red(), 255 - m_backgroundColor.green(),
                                         255 - m_backgroundColor.blue());
        painter.setPen(colour);
        painter.drawLine(QPointF(0, m_crosshairPixel.y()), QPointF(m_clipRect.right(), m_crosshairPixel.y()));
        painter.drawLine(QPointF(m_crosshairPixel.x(), 0), QPointF(m_crosshairPixel.x(), m_clipRect.height()));
    }
}

void PlotView::resizeEvent(QResizeEvent*)
{
    // A resize during a draw only asks that draw to stop, and the buffer is not replaced under it.
    if (m_isDrawing) {
        m_stopCalculating = true;
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels: 400 x 300 at a ratio of 1.5 becomes 600 x 450. With
    // the ratio set on it, painting still uses widget coordinates.
    m_buffer = QPixmap(qRound(width() * ratio), qRound(height() * ratio));
    m_buffer.setDevicePixelRatio(ratio);
    drawPlot();
}

void PlotView::updateCursor()
{
    int kind = 2;
    if (!m_isDrawing || m_zoomMode == Translating) {
        switch (m_zoomMode) {
        case Normal:
            kind = shouldShowCrosshair() ? 1 : 2;
            break;
        case AnimatingZoom:
            kind = 2;
            break;
        case ZoomIn:
        case ZoomInDrawing:
            kind = 4;
            break;
        case ZoomOut:
        case ZoomOutDrawing:
            kind = 5;
            break;
        default:
            kind = 6;
            break;
        }
    }
    // Acting only on a change leaves the hand cursor that updateHover has set in place while the
    // kind stays the same.
    if (kind != m_cursorKind) {
        m_cursorKind = kind;
        setCursor(Qt::ArrowCursor);
    }
}

// --- the pointer and the curves under it --------------------------------------

QPointF PlotView::pointerPosition() const
{
    return m_pointerPos;
}

// Decides both the painting of the crosshair and the cursor kind. It stays hidden during zoom
// rectangles, animations and drags, and outside the custom range of a traced Cartesian curve.
bool PlotView::shouldShowCrosshair() const
{
    if (!m_crosshairEnabled || !testAttribute(Qt::WA_UnderMouse))
        return false;
    if (m_zoomMode == AnimatingZoom || m_zoomMode == ZoomInDrawing || m_zoomMode == ZoomOutDrawing
        || m_zoomMode == AboutToTranslate || m_zoomMode == Translating)
        return false;
    const Function* f = m_currentPlot.function();
    if (!f || f->type() != Function::Cartesian)
        return true;
    const double x = m_crosshairReal.x();
    // The limits themselves count as outside, matching updateCrosshairPosition, which lets go of
    // the curve at x <= minimum and x >= maximum.
    return (!f->customMin || x > f->minValue.value()) && (!f->customMax || x < f->maxValue.value());
}

// Moves the system's pointer onto the curve. Only a platform with a pointer
// has one to move: offscreen nothing else depends on it.
void PlotView::moveSystemPointer(const QPointF& pixel)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QCursor::setPos(mapToGlobal(pixel.toPoint()));
}

// Sets the crosshair in plot units and pixels from the pointer. Without a current curve it follows
// the pointer; with one it moves onto the curve and may take the system pointer along. Callers
// rely on m_crosshairReal being fresh afterwards.
void PlotView::updateCrosshairPosition()
{
    const QPointF p = pointerPosition();
    m_crosshairReal = toReal(p);
    // Other code, closestPlot among it, applies different plots to the same functions, so the
    // state of the traced one is put back before it is evaluated.
    m_currentPlot.applyToFunction();
    Function* f = m_currentPlot.function();
    if (!f) {
        m_crosshairPixel = p;
        return;
    }
    const double x = m_crosshairReal.x();
    if (f->type() == Function::Cartesian
        && ((f->customMin && x <= f->minValue.value()) || (f->customMax && x >= f->maxValue.value()))) {
        m_crosshairPixel = p;
        return;
    }

    QPointF fallback = p;
    bool snap = true;
    if (f->type() == Function::Parametric || f->type() == Function::Polar) {
        const QPointF target = m_crosshairReal;
        auto D = [&](double t) { return pixelDistance(toPixel(realValue(m_currentPlot, t, false), ClipInfinite),
                                                      toPixel(target, ClipInfinite)); };
        // The search starts from the last parameter, so the trace follows the curve from where it
        // was instead of jumping to another part that passes nearby.
        double t = m_traceParameter;
        // Picks the direction in which the distance falls; it stays the same for the whole search.
        double step = (D(t + 1e-5) > D(t - 1e-5) ? -1 : 1) * 0.01;
        double best = D(t);
        for (int guard = 0; guard < 100000; ++guard) {
            // Goes on while the distance shrinks, otherwise cuts the step to a tenth. From 0.01 it
            // falls to 1e-10 before the loop ends, and the guard bounds the number of passes.
            if (D(t + step) < best) {
                best = D(t + step);
                t += step;
            } else if (std::fabs(step) > 9e-10) {
                step /= 10;
            } else {
                break;
            }
        }
        // The walk ignores the curve's limits, so its result is brought back into them here.
        t = qBound(getXmin(f, false), t, getXmax(f, false));
        m_traceParameter = t;
        m_crosshairReal = realValue(m_currentPlot, t, false);
    } else if (f->type() == Function::Implicit) {
        double rx = m_crosshairReal.x();
        double ry = m_crosshairReal.y();
        findImplicitPoint(&rx, &ry, m_currentPlot, false);
        m_crosshairReal = QPointF(rx, ry);
    } else {
        const double y = plotValue(m_currentPlot, 0, x, false);
        m_crosshairReal.setY(y);
        // Keeps the pointer's column and takes the height of the curve, for when the curve itself
        // cannot be snapped to.
        fallback = QPointF(p.x(), toPixel(QPointF(0, y), ClipAll).y());
        // For a y range of 16 the band reaches 0.2 to either side of zero.
        const double band = (m_ymax - m_ymin) / 80;
        if (y >= m_ymin && y <= m_ymax) {
            // m_haveRoot lets a root be announced once per visit to the band; leaving the band
            // clears it. A failed search leaves it unset, so the next update tries again.
            if (std::fabs(y) < band && !m_haveRoot) {
                double r = x;
                if (findRoot(&r, m_currentPlot, false)) {
                    m_haveRoot = true;
                    emit updateRootValue(true, r);
                }
            } else if (std::fabs(y) >= band) {
                m_haveRoot = false;
                emit updateRootValue(false, 0);
            }
        }
        // With the curve outside the visible rectangle the system pointer is left where it is.
        snap = m_clipRect.contains(fallback.toPoint());
    }

    if (snap) {
        m_crosshairPixel = toPixel(m_crosshairReal, ClipAll, fallback);
        moveSystemPointer(m_crosshairPixel);
    } else {
        m_crosshairPixel = fallback;
    }
}

// Compares the nearest point found on each plot in pixels, so that the axes count as they appear
// on screen. When nothing is found, distance is 1e30, the returned plot has no function, and
// candidate and parameter keep the caller's values.
Plot PlotView::closestPlot(const QPointF& target, double* distance, QPointF* candidate, double* parameter)
{
    Plot best(m_parser);
    double bestDistance = 1e30;
    const QPointF at = toPixel(target, ClipInfinite);
    const QList<int> ids = m_parser->functions().keys();
    // Goes from the last key to the first. Because the comparison below is strict, the first curve
    // met wins a tie, which is the one with the later key.
    for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
        Function* f = m_parser->functionById(*id);
        if (!f)
            continue;
        const QList<Plot> plots = f->expandPlots(Function::ExpandAll);
        for (const Plot& plot : plots) {
            plot.applyToFunction();
            QPointF point;
            double t = 0;
            if (f->type() == Function::Implicit) {
                double x = target.x();
                double y = target.y();
                // Starts at the target and slides along the gradient, so it reaches a nearby point
                // of the curve, not necessarily the nearest.
                findImplicitPoint(&x, &y, plot, false);
                point = QPointF(x, y);
            } else {
                t = closestParameter(target, plot);
                point = realValue(plot, t, false);
            }
            const double d = pixelDistance(toPixel(point, ClipInfinite), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = plot;
                *candidate = point;
                *parameter = t;
            }
        }
    }
    *distance = bestDistance;
    return best;
}

// Searches around m_crosshairReal, which has to be up to date. On a hit it makes the plot current
// and stores its parameter and point; otherwise no plot is current and a null point is returned.
QPointF PlotView::pickClosestPlot()
{
    m_currentPlot.setFunctionId(-1);
    m_traceParameter = 0;
    double distance = 0;
    QPointF candidate;
    double parameter = 0;
    const Plot best = closestPlot(m_crosshairReal, &distance, &candidate, &parameter);
    if (distance < PickDistance && best.function()) {
        m_currentPlot = best;
        m_traceParameter = parameter;
        m_crosshairReal = candidate;
        return candidate;
    }
    return QPointF();
}

// Returns x for a Cartesian or differential plot and the curve parameter for a parametric or polar
// one; other types give 0.
double PlotView::closestParameter(const QPointF& target, const Plot& plot)
{
    Function* f = plot.function();
    if (!f)
        return 0;
    const QPointF at = toPixel(target, ClipInfinite);
    if (f->type() == Function::Cartesian || f->type() == Function::Differential) {
        const double a = getXmin(f, false);
        const double b = getXmax(f, false);
        // The width of one pixel in plot units, so the loop samples the curve once per pixel
        // column.
        const double dx = (m_xmax - m_xmin) / m_clipRect.width();
        // In pixels, unlike the returned value. The middle of the view is the answer if no sample
        // qualifies.
        double bestX = m_clipRect.width() / 2;
        double best = 1e20;
        for (int k = 0;; ++k) {
            const double t = a + k * dx;
            if (!(t <= b) || k > 4 * m_clipRect.width())
                break;
            const double px = toPixel(QPointF(t, 0), ClipAll).x();
            // Columns further right than the best distance cannot hold a closer point: with bestX
            // = 100 and best = 8 the loop ends at column 108.
            if (!(px < best + bestX))
                break;
            const QPointF p1(px, toPixel(QPointF(0, plotValue(plot, 0, t, false)), ClipAll).y());
            const QPointF p2(toPixel(QPointF(t + dx, 0), ClipAll).x(),
                             toPixel(QPointF(0, plotValue(plot, 0, t + dx, false)), ClipAll).y());
            // The foot of the perpendicular from the target on the line.
            QPointF foot(at.x(), p1.y());
            const QPointF d = p2 - p1;
            const double len2 = d.x() * d.x() + d.y() * d.y();
            if (d.y() != 0 && len2 > 0) {
                // 0 at p1 and 1 at p2. For p1 = (0, 0), p2 = (1, 1) and a target at (2, 0) it is 2
                // / 2 = 1, so the foot is p2.
                const double u = ((at.x() - p1.x()) * d.x() + (at.y() - p1.y()) * d.y()) / len2;
                foot = p1 + u * d;
            }
            const double footX = toReal(foot).x();
            const double footDistance = pixelDistance(foot, at);
            // The foot lies on the endless line through both samples, so it only counts within
            // half a step of the piece between them and inside the view's height.
            if (footX >= t - dx / 2 && footX <= t + 3 * dx / 2 && foot.y() >= 0 && foot.y() <= m_clipRect.height()
                && footDistance < best) {
                best = footDistance;
                bestX = foot.x();
            }
        }
        return toReal(QPointF(bestX, 0)).x();
    }
    if (f->type() == Function::Parametric || f->type() == Function::Polar) {
        double lo = getXmin(f, false);
        double hi = getXmax(f, false);
        double bestT = 0;
        double best = 1e300;
        // Four passes, with steps from 0.001 down to 0.000001. The first covers the whole range,
        // 6284 points for 0 to 2 * pi, and each later one only a step to either side of the best
        // so far.
        for (double step = 0.001; step > 9e-7; step /= 10) {
            for (int k = 0; k <= 1000000; ++k) {
                const double t = lo + k * step;
                if (!(t <= hi))
                    break;
                const QPointF p = toPixel(realValue(plot, t, false), ClipInfinite);
                const double d = pixelDistance(p, at);
                // Points outside the visible rectangle do not compete, however close they are.
                if (m_clipRect.contains(p.toPoint()) && d < best) {
                    best = d;
                    bestT = t;
                }
            }
            lo = bestT - step;
            hi = bestT + step;
        }
        return bestT;
    }
    return 0;
}

void PlotView::redrawRounded()
{
    // The range texts rounded to six digits, as the item stores them.
    if (!setPlotRange(QString::number(m_xmin, 'g', 6), QString::number(m_ymin, 'g', 6),
                      QString::number(m_xmax, 'g', 6), QString::number(m_ymax, 'g', 6))) {
        drawPlot();
        m_zoomMode = Normal;
    }
}

// Runs on each move of the pointer. A curve within four pixels is thickened and gets the hand
// cursor; otherwise thickened curves are set back.
void PlotView::updateHover()
{
    updateCrosshairPosition();
    double distance = 0;
    QPointF candidate;
    double parameter = 0;
    const Plot best = closestPlot(m_crosshairReal, &distance, &candidate, &parameter);
    Function* g = best.function();
    if (distance < HoverDistance && g) {
        m_crosshairReal = candidate;
        // Over a special point the curve keeps its normal width.
        const int width = m_showSpecialPoints && hitSpecialPoint(false, m_crosshairReal, m_specialPoints) ? NormalWidth
                                                                                                          : HoverWidth;
        // A redraw is costly, so it only happens when the width really changes, not on each move
        // along the same curve.
        const bool changed = g->drawWidth != width;
        g->drawWidth = width;
        if (changed)
            redrawRounded();
        setCursor(Qt::PointingHandCursor);
        return;
    }
    setCursor(Qt::ArrowCursor);
    bool changed = false;
    for (Function* f : m_parser->functions()) {
        if (f->drawWidth == HoverWidth) {
            f->drawWidth = NormalWidth;
            changed = true;
        }
    }
    if (changed)
        redrawRounded();
}

// --- mouse, wheel, keys ------------------------------------------------------

void PlotView::mousePressEvent(QMouseEvent* event)
{
    m_wheelDelta = 0;
    m_pressTimer.start();
    update();
    // The first press during a draw only stops it; what lies under the pointer is not looked at.
    if (m_isDrawing) {
        m_stopCalculating = true;
        return;
    }
    if (m_zoomMode != Normal) {
        // A press cancels a rectangle being dragged. ZoomIn and ZoomOut stay armed, because the
        // move or release that follows has to find them.
        if (m_zoomMode == ZoomInDrawing || m_zoomMode == ZoomOutDrawing)
            m_zoomMode = Normal;
        updateCursor();
        return;
    }
    // Lets the root under the pointer be announced again by the update below.
    m_haveRoot = false;
    m_pointerPos = event->localPos();
    updateCrosshairPosition();
    // Other buttons only refresh the crosshair and keep the traced curve; the space key relies on
    // this.
    if (event->button() != Qt::LeftButton)
        return;
    // A press while tracing lets go of the curve. The event is then handled as a move, so hovering
    // is worked out at once.
    if (m_currentPlot.function()) {
        m_currentPlot.setFunctionId(-1);
        mouseMoveEvent(event);
        return;
    }

    pickClosestPlot();
    if (Function* picked = m_currentPlot.function()) {
        applySpecialPointClick(picked);
        drawPlot();
        if (m_crosshairEnabled) {
            // Returning here keeps the picked curve current, which is what starts the trace. With
            // the crosshair off the press goes on to prepare a drag.
            moveSystemPointer(toPixel(m_crosshairReal, ClipAll));
            return;
        }
    }
    // A press on a curve also starts a drag of the view.
    m_currentPlot.setFunctionId(-1);
    // Only a move to another position turns this into Translating, so a plain click does not shift
    // the view.
    m_zoomMode = AboutToTranslate;
    m_lastDragPos = event->pos();
    updateCursor();
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastGlobalMousePos = event->globalPos();
    m_wheelDelta = 0;
    m_pointerPos = event->localPos();
    // The position is recorded even during a draw, but nothing that could start another draw runs.
    if (m_isDrawing)
        return;
    updateCrosshairPosition();
    if (event->buttons() & Qt::LeftButton) {
        if (m_zoomMode == ZoomIn) {
            // The rectangle begins at the first move with the button held. A click without a move
            // leaves the mode at ZoomIn, and the release still zooms.
            m_zoomMode = ZoomInDrawing;
            m_zoomRectStart = event->pos();
        } else if (m_zoomMode == ZoomOut) {
            m_zoomMode = ZoomOutDrawing;
            m_zoomRectStart = event->pos();
        } else if ((m_zoomMode == AboutToTranslate || m_zoomMode == Translating) && event->pos() != m_lastDragPos) {
            m_zoomMode = Translating;
            // Old position minus new: dragging 10 pixels to the right moves the range 10 pixels to
            // the left, so the curves follow the pointer.
            translateView(m_lastDragPos.x() - event->pos().x(), m_lastDragPos.y() - event->pos().y());
            m_lastDragPos = event->pos();
        }
    }
    updateHover();
    update();
    updateCursor();
}

void PlotView::mouseReleaseEvent(QMouseEvent*)
{
    if (m_zoomMode == ZoomIn || m_zoomMode == ZoomInDrawing) {
        zoomInStep();
    } else if (m_zoomMode == ZoomOut || m_zoomMode == ZoomOutDrawing) {
        zoomOutStep();
    } else if (m_zoomMode == Translating) {
        // The drag drew coarse curves: draw again at full quality.
        m_zoomMode = Normal;
        // The mode is back to Normal before this call, so the draw no longer runs as part of a
        // drag.
        drawPlot();
    }
    m_zoomMode = Normal;
    update();
    updateCursor();
}

void PlotView::translateView(int dx, int dy)
{
    // Subtracting the origin leaves the pure length: 40 pixels in a view of 800 pixels and 20
    // units are 1 unit. Both ends of an axis shift alike, so the scale stays.
    const QPointF zero = toReal(QPointF(0, 0));
    const double ddx = toReal(QPointF(dx, 0)).x() - zero.x();
    const double ddy = toReal(QPointF(0, dy)).y() - zero.y();
    setRange(m_xmin + ddx, m_xmax + ddx, m_ymin + ddy, m_ymax + ddy);
    drawPlot();
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    // Fine-stepped devices send small deltas: one zoom step per 120.
    m_wheelDelta += event->angleDelta().y();
    // Four deltas of 30 add up to one step. A press or a move of the pointer clears what has been
    // collected.
    if (m_wheelDelta >= WheelStep)
        zoomInStep();
    else if (m_wheelDelta <= -WheelStep)
        zoomOutStep();
    event->accept();
}

// Compares the distance of two fingers with that at their start, then with the previous update:
// from 1.2 to 1.3 zooms in, from 1.3 to 1.2 zooms out.
void PlotView::handleTouchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (points.size() != 2)
        return;
    const QPointF now = points.first().pos() - points.last().pos();
    const QPointF start = points.first().startPos() - points.last().startPos();
    const double startDistance = std::hypot(start.x(), start.y());
    // Fingers that started on the same spot would make the ratio a division by zero.
    if (startDistance == 0)
        return;
    double ratio = std::hypot(now.x(), now.y()) / startDistance;
    if (event->touchPointStates() & Qt::TouchPointReleased) {
        ratio = 1;
        // The value 1 stands for no earlier ratio, so the first update of the next pinch is only
        // stored and does not zoom.
        m_lastPinchRatio = 1;
    } else if (m_lastPinchRatio != 1) {
        if (ratio <= m_lastPinchRatio)
            zoomOutStep();
        else
            zoomInStep();
    }
    m_lastPinchRatio = ratio;
}

bool PlotView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        if (m_isDrawing) {
            m_stopCalculating = true;
            return true;
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        handleTouchEvent(static_cast<QTouchEvent*>(event));
        // Reporting the touch as handled makes Qt go on delivering the rest of the sequence here.
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

// A key first cancels a zoom mode, then stops a running draw, and only otherwise acts on the
// traced curve. The actions are sent as mouse events, so they follow the same path as the pointer.
void PlotView::keyPressEvent(QKeyEvent* event)
{
    if (m_zoomMode != Normal) {
        m_zoomMode = Normal;
        update();
        updateCursor();
        return;
    }
    if (m_isDrawing) {
        m_stopCalculating = true;
        return;
    }
    if (!m_currentPlot.function())
        return;
    const QPoint at = m_crosshairPixel.toPoint();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // One pixel from the crosshair; mouseMoveEvent takes this as the pointer's position and
        // snaps it back onto the curve.
        const QPoint step = event->key() == Qt::Key_Left ? QPoint(-1, -1) : QPoint(1, 1);
        QMouseEvent move(QEvent::MouseMove, at + step, mapToGlobal(at + step), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        mouseMoveEvent(&move);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_Space: {
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
        break;
    }
    default: {
        // Any remaining key acts as a left press, which lets go of the traced curve.
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
        break;
    }
    }
}

void PlotView::focusInEvent(QFocusEvent*)
{
    // The zero timers run these once control is back in the event loop, after the focus change has
    // been dealt with.
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
    QTimer::singleShot(0, this, &PlotView::updateCursor);
}

void PlotView::focusOutEvent(QFocusEvent* event)
{
    focusInEvent(event);
}

void PlotView::leaveEvent(QEvent*)
{
    updateCrosshairPosition();
    // The crosshair is only shown under the mouse, so repainting after the pointer has left
    // removes its lines.
    update();
}

// --- zoom ----------------------------------------------------------------------

void PlotView::zoomIn()
{
    // Only arms the mode; the zoom itself happens on release, after a click or a dragged
    // rectangle.
    m_zoomMode = ZoomIn;
    updateCursor();
}

void PlotView::zoomOut()
{
    m_zoomMode = ZoomOut;
    updateCursor();
}

void PlotView::zoomToTrigonometric()
{
    const double a = Parser::angleFactor();
    // Two full turns to either side of zero, with y from -4 to 4. In radians x reaches 6.28, in
    // degrees 360.
    animateZoom(QRectF(-2 * M_PI / a, -4, 4 * M_PI / a, 8));
}

void PlotView::hideCurrentFunction()
{
    Function* f = m_currentPlot.function();
    if (!f)
        return;
    f->plotAppearance(m_currentPlot.mode).visible = false;
    drawPlot();
    const QPoint at = pointerPosition().toPoint();
    if (f->allHidden()) {
        // Cleared before the press is sent: with a current plot, mousePressEvent would only let go
        // of it instead of picking another curve under the pointer.
        m_currentPlot.setFunctionId(-1);
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
    } else {
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        keyPressEvent(&up);
    }
}

void PlotView::removeCurrentPlot()
{
    Function* f = m_currentPlot.function();
    if (!f || !m_parser->removeFunction(f))
        return;
    // After the removal f must not be used again, so the plot is asked anew whether it still has a
    // function.
    if (m_currentPlot.function()) {
        m_currentPlot.setFunctionId(-1);
        const QPoint at = pointerPosition().toPoint();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
    }
    drawPlot();
}
