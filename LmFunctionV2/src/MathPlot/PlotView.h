#pragma once

#include "Plot.h"
#include "XParser.h"

#include <QElapsedTimer>
#include <QPen>
#include <QPolygonF>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>

class QPropertyAnimation;
class QTextDocument;
class QTouchEvent;

// A tick label as last drawn: its text (HTML for powers of ten) and where.
struct PlotTickLabel
{
    QString text;
    QRectF rect;
    Qt::Orientation axis;
};

// The widget that draws a set of functions in a coordinate plane. It owns
// its function set and its range; everything is drawn into an off-screen
// buffer that paintEvent copies.
class PlotView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QRectF viewport READ viewport WRITE setViewport)
public:
    enum PlotMedium
    {
        Screen = 0,
    };
    enum ClipBehaviour
    {
        ClipAll = 0,
        ClipInfinite = 1,
    };
    enum ZoomMode
    {
        Normal = 0,
        AnimatingZoom = 1,
        ZoomIn = 2,
        ZoomOut = 3,
        ZoomInDrawing = 4,
        ZoomOutDrawing = 5,
        AboutToTranslate = 6,
        Translating = 7,
    };

    explicit PlotView(QWidget* parent = nullptr);
    ~PlotView() override;

    XParser* parser() const { return m_parser; }

    // --- operations of the board item and the dialog --------------------
    int createFunction(const QColor& colour, const QString& str0, const QString& str1, Function::Type type);
    // Changes the text of function id; false for a refused text or an id
    // the set does not hold.
    bool changeFunction(const QColor& colour, int id, const QString& text, Function::Type type);
    void saveFunction(int id, Function* newFunction);
    void removeFunctionPlot(const int& functionId);
    // The range from four number texts; refused (false, nothing changes)
    // unless each is a finite number and each minimum lies below its
    // maximum.
    bool setPlotRange(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY);
    void resetPlotRange();
    void resetView();
    void zoomInStep();
    void zoomOutStep();
    QString minXText() const;
    QString minYText() const;
    QString maxXText() const;
    QString maxYText() const;
    void setGridStyle(bool on);
    int gridStyle() const { return m_gridStyle; }
    void setCrosshairEnabled(bool on) { m_crosshairEnabled = on; }
    bool crosshairEnabled() const { return m_crosshairEnabled; }

    // The view's range texts ("XMin", "XMax", "YMin", "YMax"): the range of
    // record, evaluated at every draw.
    QStringList rangeTexts() const { return {m_xMinText, m_xMaxText, m_yMinText, m_yMaxText}; }
    double xMin() const { return m_xmin; }
    double xMax() const { return m_xmax; }
    double yMin() const { return m_ymin; }
    double yMax() const { return m_ymax; }
    int zoomMode() const { return m_zoomMode; }

    QRectF viewport() const { return m_viewport; }
    void animateZoom(const QRectF& target);
    void applyZoomRect(const QRectF& rect);

    // --- drawing: frame (PlotViewAxes.cpp) --------------------------------
    void draw(QPaintDevice* device, PlotMedium medium);
    // The per-draw set-up; false when the widget is too small to draw.
    bool initDrawing(QPaintDevice* device, PlotMedium medium);
    QPointF toPixel(const QPointF& real, ClipBehaviour clip = ClipAll, const QPointF& pixelIfNaN = QPointF());
    QPointF toReal(const QPointF& pixel) const { return m_pixelToReal.map(pixel); }
    static double niceTicSpacing(double length_mm, double range);
    static QString formatCoordinate(double value, double delta, int format, const QColor& colour);
    static QString piLabel(double value, double spacing);
    const QPixmap& buffer() const { return m_buffer; }
    double ticSepX() const { return m_ticSepX.value(); }
    double ticSepY() const { return m_ticSepY.value(); }
    const QVector<PlotTickLabel>& tickLabels() const { return m_tickLabels; }

    // --- curves (PlotViewCurves.cpp) ---------------------------------------
    double getXmin(Function* f, bool overlapEdge);
    double getXmax(Function* f, bool overlapEdge);
    double h(const Plot& plot) const;
    double plotValue(const Plot& plot, int equation, double x, bool updateFunction);
    QPointF realValue(const Plot& plot, double x, bool updateFunction);
    // points[i] = realValue(plot, x[i], false) for i < count, to the last
    // bit, a block of points at a time; false (nothing written) for a plot
    // whose points depend on the point before (a solution, an integral).
    bool realValues(const Plot& plot, const double* x, QPointF* points, int count);

    // --- implicit curves (PlotViewImplicit.cpp) ---------------------------
    void drawImplicit(Function* f, QPainter* painter);
    void drawImplicitInSquare(const Plot& plot, QPainter* painter, double x, double y,
                              QFlags<Qt::Orientation> orientation, QList<QPointF>* singular);
    double pixelCurvature(const Plot& plot, double x, double y);
    bool findRoot(double* v, const Plot& plot, bool fast);
    bool findImplicitPoint(double* x, double* y, const Plot& plot, bool fast);
    QList<double> findRoots(const Plot& plot, double a, double b, bool fast);

    // --- special points (PlotViewSpecial.cpp) -----------------------------
    const QVector<QPointF>& specialPoints() const { return m_specialPoints; }
    const QVector<QPointF>& selectedPoints() const { return m_selectedPoints; }
    bool showSpecialPoints() const { return m_showSpecialPoints; }
    int specialFunctionId() const { return m_specialFunctionId; }
    static bool segmentsIntersect(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d);

    // --- interaction (PlotViewInput.cpp) -----------------------------------
    void handleTouchEvent(QTouchEvent* event);
    const Plot& currentPlot() const { return m_currentPlot; }
    int cursorKind() const { return m_cursorKind; }

public slots:
    void stopDrawing();
    void drawPlot();
    void functionRemoved(int id);
    void hideCurrentFunction();
    void removeCurrentPlot();
    void editCurrentPlot() {}
    void animateFunction() {}
    void zoomIn();
    void zoomOut();
    void zoomToTrigonometric();
    void updateCursor();
    void setViewport(const QRectF& viewport);

signals:
    void setStatusBarText(const QString& text);
    void updateRootValue(bool haveRoot, double rootValue);
    void requestSaveCurrentState();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkViewScreenInfo();
    void setRange(double xmin, double xmax, double ymin, double ymax);

    // Frame.
    void drawGrid(QPainter* painter);
    void drawAxes(QPainter* painter);
    void drawLabels(QPainter* painter);
    void drawTickLabel(QPainter* painter, const QString& html, const QPointF& at, Qt::Orientation axis);

    // Curves.
    static bool oppositeQuadrants(const QPointF& a, const QPointF& b);
    QPen penForPlot(const Plot& plot) const;
    void drawFunction(Function* f, QPainter* painter);
    void drawCurve(const Plot& plot, QPainter* painter);
    void drawPolylineSegments(const Plot& plot, QPainter* painter, const QPolygonF& polyline);

    // Special points.
    void applySpecialPointClick(Function* picked);
    void findSpecialPoints(Function* f, bool show);
    void drawSpecialPoints(QPainter* painter, bool show, const QVector<QPointF>& points);
    bool matchSelectedPoint(const QPointF& p);
    int matchingSelection(const QPointF& p) const;
    void drawCoordinateBox(QPainter* painter, const QPointF& pixel, const QPointF& point);
    bool hitSpecialPoint(bool toggle, const QPointF& point, const QVector<QPointF>& points);

    // Interaction.
    QPointF pointerPosition() const;
    bool shouldShowCrosshair() const;
    void updateCrosshairPosition();
    void moveSystemPointer(const QPointF& pixel);
    Plot closestPlot(const QPointF& target, double* distance, QPointF* candidate, double* parameter);
    QPointF pickClosestPlot();
    double closestParameter(const QPointF& target, const Plot& plot);
    void updateHover();
    void redrawRounded();
    void translateView(int dx, int dy);

    // Range of record and its last evaluated numbers.
    QString m_xMinText, m_xMaxText, m_yMinText, m_yMaxText;
    double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    int m_gridStyle;

    ExprValue m_ticSepX, m_ticSepY;
    double m_ticStartX = 0, m_ticStartY = 0;
    QRect m_clipRect;
    QTransform m_realToPixel, m_pixelToReal;
    bool m_xClipped = false, m_yClipped = false;
    QPixmap m_buffer;
    QColor m_backgroundColor;
    XParser* m_parser = nullptr;

    Plot m_currentPlot;
    QPointF m_crosshairPixel, m_crosshairReal;
    double m_traceParameter = 0;
    bool m_haveRoot = false;
    QPoint m_lastGlobalMousePos;
    int m_wheelDelta = 0;
    int m_zoomMode = Normal;
    QPoint m_zoomRectStart;
    QPoint m_lastDragPos;
    QElapsedTimer m_pressTimer;
    QRectF m_viewport;
    QRectF m_zoomTarget;
    QPropertyAnimation* m_viewportAnimation = nullptr;
    double m_lastPinchRatio = 1.0;
    bool m_crosshairEnabled = true;

    QVector<QPointF> m_specialPoints, m_selectedPoints;
    bool m_showSpecialPoints = false;
    int m_specialFunctionId = -1;
    QColor m_specialColor = Qt::black;

    int m_cursorKind = 2;
    bool m_isDrawing = false;
    bool m_stopCalculating = false;
    QTextDocument* m_textDocument = nullptr; // renders the tick labels
    QVector<PlotTickLabel> m_tickLabels;
    QPointF m_pointerPos; // the pointer in the widget, from the last mouse event
};
