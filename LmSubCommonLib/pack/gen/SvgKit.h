// The drawing kit of the subject pictures' generator: SVG elements as text,
// in the coordinate system of the picture they go into.
#ifndef LMSUBJECTSVGKIT_H
#define LMSUBJECTSVGKIT_H

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace svgkit {

// One picture of a pack: "<stem>.svg" at its board size and "icon_<stem>.svg".
struct Picture
{
    QString stem;
    int width;
    int height;
    QString body; // SVG content in a width x height coordinate system
};

constexpr double kPi = 3.14159265358979323846;

// The ink of the drawings' lines and texts, and the green the biology and
// science drawings share.
inline const QString kInk = QStringLiteral("#222222");
inline const QString kGreen = QStringLiteral("#3C8D40");

// The folders the pictures' data come from: the pack's source folder and the
// folder of the npm data packages.
QString sourceFolder();
QString npmFolder();

QString svg(int width, int height, int viewWidth, int viewHeight, const QString& body);

QString line(double x1, double y1, double x2, double y2, const QString& stroke, double width, bool dashed = false);
QString rect(double x, double y, double w, double h, const QString& stroke, double width,
             const QString& fill = QStringLiteral("none"), double radius = 0);
QString circle(double cx, double cy, double r, const QString& stroke, double width,
               const QString& fill = QStringLiteral("none"));
QString ellipse(double cx, double cy, double rx, double ry, const QString& stroke, double width,
                const QString& fill = QStringLiteral("none"));
QString path(const QString& d, const QString& stroke, double width, const QString& fill = QStringLiteral("none"));
QString polyline(const QVector<QPointF>& points, const QString& stroke, double width);
QString polygon(const QVector<QPointF>& points, const QString& stroke, double width, const QString& fill);
// A line with a filled arrow head at its end.
QString arrow(double x1, double y1, double x2, double y2, const QString& stroke, double width, double head = 14);
// Text in the board's families (CJK first).
QString text(double x, double y, double size, const QString& content, const QString& anchor = QStringLiteral("middle"));
QString text(double x, double y, double size, const QString& content, const QString& anchor, const QString& fill,
             bool bold = false);
// A label for a point of a drawing: a thin leader from the point to the text.
QString label(double px, double py, double tx, double ty, const QString& content, double size = 24);
// A table of text columns whose first row is the heading (bold, on headFill).
QString table(double left, double top, const QList<double>& widths, double rowHeight, const QList<QStringList>& rows,
              double size, const QString& headFill = QStringLiteral("#FBE9E7"));
// A white picture with a title on top.
QString sheet(int width, int height, const QString& title, double titleSize = 34);

// The tab arrows of a classroom tool box: "up" (open) and "down" (closed).
std::vector<Picture> tabArrows();

// The drawings of each pack.
std::vector<Picture> physics();
std::vector<Picture> biology();
std::vector<Picture> history();
std::vector<Picture> geography();
std::vector<Picture> morals();
std::vector<Picture> music();
std::vector<Picture> science();

// Drawings more than one pack shows.
QString seasonsOrbit(int width, int height); // the earth's orbit with the solstices and equinoxes
QString simpleCircuit(int width, int height); // cell, switch and lamp in one loop

} // namespace svgkit

#endif // LMSUBJECTSVGKIT_H
