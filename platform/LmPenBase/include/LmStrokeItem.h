#ifndef LMSTROKEITEM_H
#define LMSTROKEITEM_H

#include "LmPenBaseGlobal.h"

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsItem>
#include <QScopedPointer>
#include <QVector>

class LmStrokeItemPrivate;
class LmXmlReader;
class LmXmlWriter;

// One stroke of ink on a board page: its input points (item coordinates), the
// pen it was drawn with, and the smoothed curve through the points (quadratic
// curves through the midpoints of successive points).
//
// While a stroke is being drawn (beginStroke .. endStroke) each appended point
// repaints only the small area of the new curve piece, from a raster ink
// layer into which every new piece is stroked once. A finished stroke keeps
// its curve in short pieces with their own bounds, and paint draws only the
// pieces that meet the exposed area.
//
// XML: element "LmStrokeItem" with the board core's base data and
//   <kind>0..3</kind> <penColor>#aarrggbb</penColor> <penWidth>w</penWidth>
//   <points>x,y x,y ...</points> [<file>stamp or brush picture</file>]
class LMPENBASE_EXPORT LmStrokeItem : public QGraphicsItem, public LmItem, public LmGraphicsItem
{
public:
    enum { Type = LmItemKind::Stroke };
    enum Kind { KindPen = 0, KindMarker = 1, KindBrush = 2, KindStamp = 3 };

    // Upper bounds for what a file may ask for.
    static constexpr int MaxPoints = 200000;
    static constexpr double MinWidth = 0.5;
    static constexpr double MaxWidth = 500.0;

    explicit LmStrokeItem(Kind kind = KindPen, const QColor& color = QColor(Qt::white), double width = 3.0);
    ~LmStrokeItem() override;

    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }

    Kind kind() const;
    QColor penColor() const;
    void setPenColor(const QColor& color);
    double penWidth() const;
    void setPenWidth(double width);
    // Picture of a stamp, texture of a brush (a resource path ":/..." or a file).
    QString file() const;
    void setFile(const QString& file);

    // Live drawing.
    void beginStroke(const QPointF& p);
    // Adds a point; answers the area (item coordinates) that was repainted,
    // empty when the point was too close to the last one and was dropped.
    QRectF appendPoint(const QPointF& p);
    void endStroke();
    bool isLive() const;
    // While live, the ink is painted from a raster layer in the pixels of
    // the view that shows it (each new piece stroked once); on release the
    // stroke is painted as vectors again. Nothing saved depends on it.
    void setInkLayerEnabled(bool on);
    bool isInkLayerEnabled() const;
    // Whether the live stroke has a raster layer at the moment.
    bool hasInkLayer() const;

    QVector<QPointF> points() const;
    int pointCount() const;
    // Replaces the points (finished stroke); points that are not finite are dropped.
    void setPoints(const QVector<QPointF>& points);
    // The smoothed centre line.
    QPainterPath centerPath() const;

    // The pieces of the stroke that lie outside the disc-swept area of the
    // eraser segment a-b (scene coordinates) of the given radius. changed is
    // set when any point of the stroke lies inside; the pieces are in item
    // coordinates. A stroke that the area misses answers no pieces.
    QList<QVector<QPointF>> eraseSegment(const QPointF& a, const QPointF& b, double radius, bool* changed) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    // The same element as exportItemXml and importItemXml, streamed: written
    // whole into writer; read from its start tag (where the reader stands) to its end.
    void writeXml(LmXmlWriter& writer, const QString& resDir) const;
    void readXml(LmXmlReader& reader, const QString& resDir);
    QColor color() const override;
    void setColor(const QColor& color) override;

    // Whether a picture file named in a page may be used (resources and files
    // inside the document's resource folder only).
    static bool isAllowedFile(const QString& file, const QString& resDir);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void applyOwnXml(const QString& kind, const QString& color, const QString& width, const QString& file,
                     const QString& points, const QString& resDir);
    Q_DISABLE_COPY(LmStrokeItem)
    QScopedPointer<LmStrokeItemPrivate> d;
};

#endif // LMSTROKEITEM_H
