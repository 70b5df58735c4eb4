#ifndef EQUANTORENDERER_H
#define EQUANTORENDERER_H

#include "EquantoGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>

class EquantoRendererPrivate;
class QPainter;

// Turns MathML into a picture without showing anything: load a formula, then
// draw it into a painter or write it as an SVG or image file. Nothing is ever
// asked or shown: a failure only makes the call return false.
class EQUANTO_EXPORT EquantoRenderer : public QObject
{
    Q_OBJECT
public:
    explicit EquantoRenderer(QObject *parent = nullptr);
    EquantoRenderer(const QByteArray &contents, QObject *parent);
    EquantoRenderer(const QString &filename, QObject *parent);

    bool isValid() const;
    QString text() const;
    // The formula's size at the zoom, the width at least 20 pixels.
    QSize defaultSize() const;
    void setMargins(double left, double top, double right, double bottom);
    void margins(double &left, double &top, double &right, double &bottom) const;
    // The zoom: the saved view zoom at first; kept between 0.1 and 10.
    double scale() const;
    void setScale(double scale);
    double lineSpacing() const;
    void setLineSpacing(double spacing);
    // Fills the pictures of exportImage; render and exportSvg paint no background.
    QColor backColor() const;
    void setBackColor(const QColor &color);

signals:
    void repaintNeeded();

public slots:
    bool load(const QString &filename);
    bool load(const QByteArray &contents);
    bool reload();
    void render(QPainter *painter);
    void render(QPainter *painter, const QRectF &bounds);
    bool exportImage(const QString &filename);
    bool exportSvg(const QString &filename);

private:
    EquantoRendererPrivate *d;
};

#endif // EQUANTORENDERER_H
