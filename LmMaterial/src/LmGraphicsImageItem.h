#ifndef LMGRAPHICSIMAGEITEM_H
#define LMGRAPHICSIMAGEITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"
#include "LmResizableGraphicsItem.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>

#include <memory>

class QSvgRenderer;
class LmGraphicsImageItemPrivate;

// A picture on a board page: a raster file (PNG, JPEG, BMP) or an SVG
// drawing kept in the document's resource folder, drawn once into a canvas
// together with its border, then painted from that canvas. The canvas has the
// device pixels the page's views show the picture at (the item's own size
// with no view); shown larger (zoom, resize) it is drawn again in the
// background, and a picture of the page (thumbnail, PDF) larger than the
// canvas is drawn at its own resolution. The canvas is drawn on the thread
// pool (the pictures of a page side by side) once the item is on a page, and
// taken when it is first painted or asked for.
// Carries a transparency, the mask layer and mirroring.
class LmGraphicsImageItem : public QObject,
                            public QGraphicsItem,
                            public LmItem,
                            public LmGraphicsItem,
                            public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem LmResizableGraphicsItem)
public:
    enum { Type = LmItemKind::Picture };
    // Property ids (getLmProperty, setLmProperty).
    enum Property {
        PropertyBorderType = 20000,
        PropertyPicture = 20001,
        PropertyBorderStyle = 20002,
        PropertyBorderColor = 20003,
        PropertyBorderWidth = 20004,
        PropertyTransparency = 20005,
        PropertyMask = 20006
    };
    // Border types (PropertyBorderType); any int is kept, these have presets.
    enum BorderType { BorderThin = 0, BorderFrame = 1, BorderEllipse = 2, BorderNone = 3 };
    // Size a picture put on the board takes unless the caller asks for another.
    static constexpr int DefaultWidth = 512;
    static constexpr int DefaultHeight = 384;

    explicit LmGraphicsImageItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsImageItem() override;

    // Takes a picture file: reads its size (an SVG its view box; a raster
    // picture at width w keeping its aspect when w and h are positive), hands
    // the file to the document's resources and draws it once it is there.
    // Answers the height, or 0 with the reason in error when the file is no
    // readable picture or a side is above the bound; the item is then unchanged.
    int setImage(const QString& path, int w, int h, QString* error = nullptr);
    // A picture already in the resources (copies): name and size as given.
    void setImageEx(const QString& name, int w, int h);
    // The SVG renderer (shared when given, else read from path); the size
    // becomes its view box. Answers the height.
    int setSvgPixmap(const QString& path, std::shared_ptr<QSvgRenderer> renderer);
    // Draws the canvas again: the picture decoded at the canvas size, then the
    // border (on a worker; a drawing under way for an earlier state is dropped).
    void updatePixmap();

    QString pix() const;
    QString fileName() const;
    bool isSvg() const;
    double transparency() const;
    // The canvas (waits for a drawing under way).
    QPixmap canvas() const;
    std::shared_ptr<QSvgRenderer> svgRenderer() const;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    // The item's page (null outside a board page).
    LmCoreGraphicsScene* scene() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    QStringList getResourceList() const override;

    // LmGraphicsItem
    void sceneVisibleChanged(bool visible) override;
    QString animationTypeName() const override;
    void operatorItemFrameBegin(const int& operation) override;
    void operatorItemFrameEnd(const int& operation) override;

    // LmResizableGraphicsItem
    void resize(double w, double h) override;
    QSizeF size() const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void applyBorderPreset(int type);
    void setTransparency(double transparency);
    void takeResource(const QString& name);
    // A picture already in the resources (a name that leaves them is dropped).
    void useStoredPicture(const QString& name);
    void scheduleRedraw();
    // Waits for a canvas drawn on a worker and takes it (draws it here when
    // none was started yet).
    void takeCanvas();
    // Device pixels per unit of the item for its canvas: the largest scale
    // its page's views show it at, in steps; the device ratio on no view.
    qreal shownScale() const;
    // The largest scale (device pixels per unit of the item) a view of its page shows it at; 0 on none.
    qreal viewScale() const;
    void startDrawing();
    // The picture drawn here at scale (null when its file cannot be drawn).
    QImage drawnAt(qreal scale) const;
    // Draws a canvas at scale in the background, taken when done.
    void drawSharper(qreal scale);

    QScopedPointer<LmGraphicsImageItemPrivate> d;
};

#endif // LMGRAPHICSIMAGEITEM_H
