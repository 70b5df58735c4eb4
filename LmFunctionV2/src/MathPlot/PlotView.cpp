/*
 * Keeps the visible range, the functions and an off-screen pixmap in step. Changes to a function
 * go through the parser and changes of range through setRange(); both then call drawPlot(), which
 * redraws the pixmap and schedules a paint. An animated zoom moves only a separate viewport
 * rectangle and sets the real range when it finishes. The parser reports removed functions back by
 * signal, so that the current plot and the special points do not go on referring to them.
 */
#include "PlotView.h"

#include "MathPlotLog.h"
#include "PlotSettings.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>

PlotView::PlotView(QWidget* parent)
    : QWidget(parent),
      m_xMinText(Parser::formatNumber(PlotSettings::DefaultMin)),
      m_xMaxText(Parser::formatNumber(PlotSettings::DefaultMax)),
      m_yMinText(Parser::formatNumber(PlotSettings::DefaultMin)),
      m_yMaxText(Parser::formatNumber(PlotSettings::DefaultMax)),
      m_gridStyle(PlotSettings::self()->gridStyle)
{
    m_buffer = QPixmap(size());
    // The name must be that of the property whose setter is setViewport(). The steps leave the
    // range alone; the finished handler sets it from m_zoomTarget.
    m_viewportAnimation = new QPropertyAnimation(this, "viewport", this);
    connect(m_viewportAnimation, &QPropertyAnimation::finished, this, [this] { applyZoomRect(m_zoomTarget); });
    setAttribute(Qt::WA_AcceptTouchEvents);
    checkViewScreenInfo();
}

PlotView::~PlotView() = default;

void PlotView::checkViewScreenInfo()
{
    setAttribute(Qt::WA_StaticContents);
    m_specialPoints.clear();
    m_selectedPoints.clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        qCDebug(lcMathPlot) << "PlotView::checkViewScreenInfo"
                            << "windowRect:" << screen->geometry() << "---dpi:" << screen->devicePixelRatio();
    emit updateRootValue(false, 0);
    m_haveRoot = false;
    m_xmin = m_xmax = m_ymin = m_ymax = 0;
    m_stopCalculating = false;
    m_isDrawing = false;
    m_zoomMode = Normal;
    m_cursorKind = 2;

    m_backgroundColor = PlotSettings::self()->backgroundColor;
    m_textDocument = new QTextDocument(this);
    QTextOption option = m_textDocument->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    m_textDocument->setDefaultTextOption(option);
    setAttribute(Qt::WA_MouseTracking);

    // The parser has to exist before the lines below hand it to the tic separations and the
    // current plot, and before its signal is connected.
    m_parser = new XParser(this);
    m_ticSepX.setEvaluator(m_parser);
    m_ticSepY.setEvaluator(m_parser);
    m_currentPlot.setParser(m_parser);
    connect(m_parser, &Parser::functionRemoved, this, &PlotView::functionRemoved);
}

// --- functions ---------------------------------------------------------------

int PlotView::createFunction(const QColor& colour, const QString& str0, const QString& str1, Function::Type type)
{
    const int id = m_parser->addFunction(colour, str0, str1, type, false);
    drawPlot();
    return id;
}

bool PlotView::changeFunction(const QColor& colour, int id, const QString& text, Function::Type type)
{
    if (!m_parser->functionById(id)) {
        qCDebug(lcMathPlot) << "PlotView::changeFunction" << "no function" << id;
        return false;
    }
    if (m_showSpecialPoints) {
        m_specialPoints.clear();
        m_selectedPoints.clear();
    }
    // The new text is tried on a temporary function with the same id. If setFstr() refuses it, the
    // stored function keeps its old text; otherwise saveFunction() copies the temporary one over.
    Function changed(m_parser, type);
    changed.setId(id);
    changed.plotAppearance(Function::PlotF).color = colour;
    QString fstr = text;
    m_parser->resolveNameClash(fstr, Equation::EqCartesian, id);
    if (!changed.equation(0)->setFstr(fstr)) {
        qCDebug(lcMathPlot) << "PlotView::changeFunction"
                            << "changeFunction failed!";
        return false;
    }
    saveFunction(id, &changed);
    return true;
}

void PlotView::saveFunction(int id, Function* newFunction)
{
    Function* f = m_parser->functionById(id);
    if (!f)
        return;
    for (Equation* eq : f->equations())
        eq->states().restartAll();
    if (!f->assignFrom(*newFunction))
        return;
    qCDebug(lcMathPlot) << "Changed";
    emit requestSaveCurrentState();
    drawPlot();
}

void PlotView::removeFunctionPlot(const int& functionId)
{
    // -1 also stands for "no function" in m_specialFunctionId, so it would pass the comparison
    // below.
    if (functionId == -1)
        return;
    if (functionId == m_specialFunctionId) {
        m_specialColor = Qt::black;
        m_specialFunctionId = -1;
        m_specialPoints.clear();
        m_selectedPoints.clear();
        m_showSpecialPoints = false;
    }
    if (m_parser->removeFunction(functionId))
        drawPlot();
    else
        qCDebug(lcMathPlot) << "PlotView::removeFunctionPlot"
                            << "delete function failed! functionId:" << functionId;
}

void PlotView::functionRemoved(int id)
{
    // Setting the id to -1 also drops the pointer cached in the plot, which would otherwise lead
    // to the removed function.
    if (id == m_currentPlot.functionId())
        m_currentPlot.setFunctionId(-1);
    // A function removed because it called the one whose special points
    // are shown takes them along.
    if (id == m_specialFunctionId) {
        m_specialFunctionId = -1;
        m_specialColor = Qt::black;
        m_specialPoints.clear();
        m_selectedPoints.clear();
        m_showSpecialPoints = false;
    }
}

// --- range -------------------------------------------------------------------

void PlotView::setRange(double xmin, double xmax, double ymin, double ymax)
{
    // Stores the numbers and their texts together so they agree, but draws nothing: the caller has
    // to call drawPlot() afterwards.
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
    m_xMinText = Parser::formatNumber(xmin);
    m_xMaxText = Parser::formatNumber(xmax);
    m_yMinText = Parser::formatNumber(ymin);
    m_yMaxText = Parser::formatNumber(ymax);
}

bool PlotView::setPlotRange(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY)
{
    double values[4];
    const QString texts[4] = {minX, minY, maxX, maxY};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = texts[i].toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) {
            qCDebug(lcMathPlot) << "PlotView::setPlotRange: not a number:" << texts[i].left(100);
            return false;
        }
    }
    // The array holds minX, minY, maxX, maxY, so 0 pairs with 2 and 1 with 3. The range is touched
    // only after all four texts and both pairs have passed; equal bounds are refused too.
    if (!(values[0] < values[2]) || !(values[1] < values[3])) {
        qCDebug(lcMathPlot) << "PlotView::setPlotRange: empty range";
        return false;
    }
    setRange(values[0], values[2], values[1], values[3]);
    drawPlot();
    m_zoomMode = Normal;
    return true;
}

void PlotView::resetPlotRange()
{
    setRange(PlotSettings::DefaultMin, PlotSettings::DefaultMax, PlotSettings::DefaultMin, PlotSettings::DefaultMax);
    drawPlot();
    m_zoomMode = Normal;
}

void PlotView::resetView()
{
    const double span = PlotSettings::DefaultMax - PlotSettings::DefaultMin;
    animateZoom(QRectF(PlotSettings::DefaultMin, PlotSettings::DefaultMin, span, span));
}

void PlotView::zoomInStep()
{
    // Scaling the bounds keeps the origin, not the middle of the view, in place: -15.8 to 15.8
    // becomes -15.168 to 15.168. A step in and a step out do not cancel, as 0.96 * 1.04 is 0.9984.
    const double f = PlotSettings::self()->zoomInPercent / 100.0;
    setRange(m_xmin * f, m_xmax * f, m_ymin * f, m_ymax * f);
    drawPlot();
    m_wheelDelta = 0;
}

void PlotView::zoomOutStep()
{
    const double f = 1 + PlotSettings::self()->zoomOutPercent / 100.0;
    setRange(m_xmin * f, m_xmax * f, m_ymin * f, m_ymax * f);
    drawPlot();
    m_wheelDelta = 0;
}

QString PlotView::minXText() const
{
    // Six significant digits: after two zoom-in steps from -15.8 the bound -14.56128 reads
    // "-14.5613".
    return QString::number(m_xmin, 'g', 6);
}

QString PlotView::minYText() const
{
    return QString::number(m_ymin, 'g', 6);
}

QString PlotView::maxXText() const
{
    return QString::number(m_xmax, 'g', 6);
}

QString PlotView::maxYText() const
{
    return QString::number(m_ymax, 'g', 6);
}

void PlotView::setGridStyle(bool on)
{
    m_gridStyle = on ? 1 : 0;
    drawPlot();
}

void PlotView::animateZoom(const QRectF& target)
{
    // After this top() is the smaller y and bottom() the larger, the order in which
    // applyZoomRect() takes them as ymin and ymax.
    const QRectF r = target.normalized();
    if (r.left() == m_xmin && r.right() == m_xmax && r.top() == m_ymin && r.bottom() == m_ymax)
        return;
    m_zoomMode = AnimatingZoom;
    m_zoomTarget = r;
    // If an animation is still running, the new target is applied at once. m_zoomTarget already
    // holds it, so the finished handler of the running animation ends on the same range instead of
    // the older one.
    if (style()->styleHint(QStyle::SH_Widget_Animate, nullptr, this)
        && m_viewportAnimation->state() == QAbstractAnimation::Stopped) {
        m_viewportAnimation->setDuration(100);
        m_viewportAnimation->setEasingCurve(QEasingCurve::OutCubic);
        m_viewportAnimation->setStartValue(QRectF(QPointF(m_xmin, m_ymin), QPointF(m_xmax, m_ymax)));
        m_viewportAnimation->setEndValue(r);
        m_viewportAnimation->start();
    } else {
        applyZoomRect(r);
    }
}

void PlotView::applyZoomRect(const QRectF& rect)
{
    setRange(rect.left(), rect.right(), rect.top(), rect.bottom());
    drawPlot();
    m_zoomMode = Normal;
}

void PlotView::setViewport(const QRectF& viewport)
{
    // Runs for each animation step. repaint() paints immediately, where update() could merge
    // several steps into one paint.
    m_viewport = viewport;
    repaint();
}

// --- drawing -----------------------------------------------------------------

void PlotView::stopDrawing()
{
    // The flag is raised only during a drawing, so a call at rest leaves no stop request behind.
    if (m_isDrawing)
        m_stopCalculating = true;
}

void PlotView::drawPlot()
{
    // A widget without an area has a null pixmap, which cannot be painted on.
    if (m_buffer.isNull() || m_buffer.width() == 0 || m_buffer.height() == 0)
        return;
    m_buffer.fill(m_backgroundColor);
    // The pixmap has to be finished first: update() only schedules the paint event.
    draw(&m_buffer, Screen);
    update();
}
