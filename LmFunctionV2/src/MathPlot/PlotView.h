#pragma once

#include "Plot.h"
#include "XParser.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>

class QPropertyAnimation;
class QTextDocument;
class QTouchEvent;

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

    // --- drawing -----------------------------------------------------------
    void draw(QPaintDevice* device, PlotMedium medium);
    void initDrawing(QPaintDevice* device, PlotMedium medium);
    QPointF toPixel(const QPointF& real, ClipBehaviour clip = ClipAll, const QPointF& pixelIfNaN = QPointF());
    const QPixmap& buffer() const { return m_buffer; }

public slots:
    void stopDrawing();
    void drawPlot();
    void functionRemoved(int id);
    void setViewport(const QRectF& viewport);

signals:
    void setStatusBarText(const QString& text);
    void updateRootValue(bool haveRoot, double rootValue);
    void requestSaveCurrentState();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkViewScreenInfo();
    void setRange(double xmin, double xmax, double ymin, double ymax);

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
};
