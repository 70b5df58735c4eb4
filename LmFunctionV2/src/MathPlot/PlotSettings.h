#pragma once

#include <QColor>
#include <QFont>

// The plotter's drawing settings shared by every plot view of the process:
// colours, line widths and fonts. They never change at run time; the range
// and the grid switch belong to each view.
class PlotSettings
{
public:
    static PlotSettings* self();

    // Millimetres to pixels and back: 7.2 pixels to the millimetre.
    static double mmToPixels(double mm) { return mm * 288 / 40; }
    static double pixelsToMm(double px) { return px * 40 / 288; }

    double axesLineWidth = 0.2; // mm
    bool showLabels = true;
    bool showAxes = true;
    bool showArrows = true;
    double gridLineWidth = 0.1; // mm
    int gridStyle = 1;          // default of a new view: 0 none, 1 lines
    double ticLength = 0.3;     // mm, on each side of the axis
    double ticWidth = 0.2;      // mm
    QString labelX = QStringLiteral("X");
    QString labelY = QStringLiteral("Y");
    QFont axesFont;
    QFont namesFont;
    QColor axesColor{0x33, 0x33, 0x33};
    QColor gridColor{0xDB, 0xDB, 0xDB};
    QColor functionColors[10];
    int angleMode = 0;          // 0 radians, 1 degrees
    QColor backgroundColor{Qt::white};
    int zoomInPercent = 96;     // a zoom-in step scales every bound by 96 %
    int zoomOutPercent = 4;     // a zoom-out step by 104 %

    // The default range of a view.
    static constexpr double DefaultMin = -15.8;
    static constexpr double DefaultMax = 15.8;

private:
    PlotSettings();
};
