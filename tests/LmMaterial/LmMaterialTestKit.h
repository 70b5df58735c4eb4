#ifndef LMMATERIALTESTKIT_H
#define LMMATERIALTESTKIT_H

// What the material tests share: pages that carry a material core, a
// stand-in media item (a coloured widget) and picture files made on the spot.

#include "LmGraphicsMediaItem.h"
#include "LmMaterialCore.h"

#include "LmCoreGraphicsScene.h"
#include "LmCoreInterface.h"
#include "LmQtConvert.h"
#include "LmResizableGraphicsItem.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QWidget>

// Gives every page a material core, as the material plug-in does.
class LmMaterialPages : public QObject, public LmCoreInterface
{
public:
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* core = new LmMaterialCore(scene);
        core->currentSceneChanged(scene);
        m_cores.insert(scene, core);
    }
    void removeScene(LmCoreGraphicsScene* scene) override { m_cores.remove(scene); }
    bool initInterface() override { return true; }
    LmMaterialCore* coreOf(LmCoreGraphicsScene* scene) const { return m_cores.value(scene); }

private:
    QHash<LmCoreGraphicsScene*, LmMaterialCore*> m_cores;
};

// A player widget that, like a video surface, cannot paint itself into a
// PDF: it is red on screen and in pictures, blank when painted into a PDF.
class LmTestPlayerWidget : public QWidget
{
public:
    LmTestPlayerWidget() { resize(200, 100); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (p.paintEngine()->type() != QPaintEngine::Pdf)
            p.fillRect(rect(), Qt::red);
    }
};

// A media item without a player: counts its stops.
class LmTestMediaItem : public LmGraphicsMediaItem, public LmResizableGraphicsItem
{
public:
    enum { Type = LmMaterialCore::VideoType };
    LmTestMediaItem() : LmGraphicsMediaItem(0x14BC) { setWidget(new LmTestPlayerWidget); }
    int type() const override { return Type; }
    void playMedia() override { playing = true; }
    void setMediaFile(const QString& file) override { setFileName(file); }
    void stopMedia() override
    {
        playing = false;
        ++stops;
    }
    void centerOnOrigin() override { setPos(-size().width() / 2, -size().height() / 2); }
    QString exportName() const override { return QStringLiteral("videoItem"); }
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        exportBaseXml(doc, element, resDir);
        LmQtConvert::insertDomString(doc, element, QStringLiteral("fileName"), fileName());
        LmItem::exportItemXml(doc, element, resDir);
    }
    void resize(double w, double h) override
    {
        QGraphicsProxyWidget::resize(QSizeF(w, h));
        LmResizableGraphicsItem::resize(w, h);
    }
    QSizeF size() const override { return QGraphicsProxyWidget::size(); }

    bool playing = false;
    int stops = 0;
};

namespace LmMaterialFiles {

// A picture of size whose left half is color and right half blue, in the
// format of the suffix (or format when given).
inline bool writePicture(const QString& path, const QSize& size, const QColor& color = Qt::green,
                         const char* format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height()), color);
    p.end();
    return image.save(path, format);
}

// An SVG drawing with the given view box, filled green.
inline bool writeSvg(const QString& path, int w, int h)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                           "<rect width=\"%1\" height=\"%2\" fill=\"#00ff00\"/></svg>")
                .arg(w)
                .arg(h)
                .toUtf8());
    return true;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace LmMaterialFiles

#endif // LMMATERIALTESTKIT_H
