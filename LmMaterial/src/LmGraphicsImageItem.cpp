#include "LmGraphicsImageItem.h"

#include "LmMaterialResource.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmMainController.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>
#include <QtConcurrent>

#include <cmath>

namespace {

// Flag word of the picture's handles and buttons.
constexpr int kDelegateFlags = 0x14BC;
// Frame operations above this code change the item's size.
constexpr int kSizeOperation = 2;
// Opacity never falls below this: a fully transparent picture stays hit-testable.
constexpr double kMinOpacity = 0.01;
// After a resize outside a frame operation (undo, redo, a property), the
// canvas is drawn again once the sizes stop coming.
constexpr int kRedrawDelayMs = 120;
// The canvas is drawn at the scale a view shows the picture at, rounded up
// to steps a quarter of an octave apart: a small zoom keeps the canvas, and
// 1:1 is a step of its own (the canvas then matches the screen pixel for pixel).
constexpr int kStepsPerOctave = 4;
// A picture shown larger than its canvas by more than this is drawn again.
constexpr double kLargerBy = 1.001;

// The canvas scale (device pixels per unit of the item) for a picture shown
// at scale.
qreal canvasStep(qreal scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return 1;
    return std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-6) / kStepsPerOctave);
}

// Device pixels per unit of the item under transform t on a device of ratio.
qreal deviceScale(const QTransform& t, qreal ratio)
{
    return qMax(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())) * ratio;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double opacityOf(double transparency)
{
    const double opacity = 1.0 - transparency;
    return opacity <= kMinOpacity ? kMinOpacity : opacity;
}

// The clip of the ellipse border: a rounded rectangle whose roundness is half
// the canvas height, in percent of the shorter side (capped at 99).
QPainterPath roundedClip(const QRectF& r)
{
    const int roundness = int(r.height() * 0.5);
    int xRnd = roundness;
    int yRnd = roundness;
    if (r.width() > r.height())
        xRnd = int(roundness * r.height() / r.width());
    else if (r.height() > 0)
        yRnd = int(roundness * r.width() / r.height());
    QPainterPath path;
    path.addRoundedRect(r, qMin(xRnd, 99), qMin(yRnd, 99), Qt::RelativeSize);
    return path;
}

// What drawing a canvas needs, copied from the item so it can be drawn on a
// worker thread while the item lives on (or goes).
struct CanvasJob
{
    QSize pixels;
    // The canvas at the item's own size: a raster picture is drawn no larger
    // than its own pixels unless its item is larger than them.
    QSize itemPixels;
    int picType = 0;
    QColor penColor;
    unsigned int penWidth = 1;
    int penStyle = Qt::NoPen;
    bool isSvg = false;
    QString pix;
    QString full; // the picture's file in the resources; empty when none
};

struct CanvasResult
{
    QImage image;
    QString why;
    // The SVG file could not be read again: the item draws from its own renderer.
    bool useRenderer = false;
};

QString cannotDraw()
{
    return QCoreApplication::translate("LmGraphicsImageItem", "it cannot be drawn.");
}

// The canvas: the picture decoded (or an SVG drawn) at the canvas size, then
// the border. An SVG is drawn with a renderer of its own read from the file
// when ownRenderer (a renderer is never shared between threads), else with
// renderer (none: the border alone).
CanvasResult drawCanvas(const CanvasJob& job, QSvgRenderer* renderer, bool ownRenderer)
{
    CanvasResult result;
    QString why;
    QSize source;
    QSize pixels = job.pixels;
    if (!job.isSvg && !job.full.isEmpty()) {
        source = LmPictureReader::pictureSize(job.full, &why);
        // Shown larger than the picture has pixels: more would add none.
        if (source.isValid() && pixels.width() > job.itemPixels.width()
            && (pixels.width() > source.width() || pixels.height() > source.height()))
            pixels = pixels.scaled(source, Qt::KeepAspectRatio).expandedTo(job.itemPixels);
    }
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QRectF rect(QPointF(0, 0), QSizeF(pixels));
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    if (job.picType == LmGraphicsImageItem::BorderEllipse) {
        clip = roundedClip(rect);
        painter.setClipPath(clip);
    }
    painter.setPen(QPen(QBrush(job.penColor), job.penWidth, Qt::PenStyle(job.penStyle)));
    if (job.isSvg) {
        if (ownRenderer) {
            const QByteArray data = LmPictureReader::svgData(job.full);
            QSvgRenderer own(data);
            if (data.isEmpty() || !own.isValid()) {
                result.useRenderer = true;
                return result;
            }
            own.render(&painter, rect);
        } else if (renderer) {
            renderer->render(&painter, rect);
        } else {
            result.why = cannotDraw();
        }
    } else {
        // Decoded at the canvas size (JPEG in libjpeg's steps of 1/2, 1/4,
        // 1/8, then smoothed down), within the bound on a picture's side.
        if (!job.full.isEmpty() && source.isValid()) {
            const QImage image = LmPictureReader::read(job.full, &why, pixels);
            if (!image.isNull())
                painter.drawImage(rect, image);
        } else if (job.full.isEmpty()) {
            why = cannotDraw();
        }
        result.why = why;
    }
    painter.setBrush(Qt::NoBrush);
    if (job.picType == LmGraphicsImageItem::BorderEllipse)
        painter.drawPath(clip);
    else
        painter.drawRect(rect);
    painter.end();
    result.image = std::move(canvas);
    return result;
}

} // namespace

class LmGraphicsImageItemPrivate
{
public:
    QString pix;
    double width = 0;
    double height = 0;
    unsigned int penWidth = 1;
    QColor penColor = QColor(QStringLiteral("#FFFFFF"));
    int penStyle = Qt::NoPen;
    int picType = LmGraphicsImageItem::BorderNone;
    double transparency = 0;
    // Read from the file when first asked for (the canvas is drawn on a
    // worker with a renderer of its own).
    std::shared_ptr<QSvgRenderer> svgRenderer;
    bool svgRendererRead = false;
    bool isSvg = false;
    QPixmap canvas;
    // Device pixels per unit of the item the canvas was drawn for.
    qreal canvasScale = 0;
    QString fileName;
    bool redrawAfterFrame = false;
    QSizeF drawnSize;           // item size the canvas was drawn for
    QString drawError;          // why the last drawing showed no picture
    QTimer* redrawTimer = nullptr;
    // A canvas being drawn on a worker thread; taken when the canvas is
    // first needed (painted, asked for).
    QFuture<CanvasResult> drawing;
    CanvasJob drawingJob;
    qreal drawingScale = 0;
    bool drawingPending = false;
    // A drawing asked for before the item is on a page: started there, at
    // the scale its views show it at, or here when the canvas is needed first.
    bool drawingWanted = false;
    // A sharper canvas drawn in the background for a picture shown larger
    // than its canvas (zoomed in); the canvas there is painted scaled meanwhile.
    QFutureWatcher<CanvasResult>* sharper = nullptr;
    qreal sharperScale = 0;

    std::shared_ptr<QSvgRenderer> renderer()
    {
        if (isSvg && !svgRenderer && !svgRendererRead) {
            svgRendererRead = true;
            const QString full = LmMaterialResource::filePath(pix);
            if (!full.isEmpty())
                svgRenderer = LmMaterialResource::svgRenderer(full);
        }
        return svgRenderer;
    }

    // What drawing the canvas at scale needs.
    CanvasJob canvasJob(qreal scale) const
    {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        CanvasJob job;
        // The canvas is a cache painted scaled into the item: never larger than
        // the largest picture the board takes, nor than the cache bound.
        job.pixels = LmPictureReader::cacheSize(QSizeF(scale * width, scale * height));
        job.itemPixels = LmPictureReader::cacheSize(QSizeF(ratio * width, ratio * height));
        job.picType = picType;
        job.penColor = penColor;
        job.penWidth = penWidth;
        job.penStyle = penStyle;
        job.isSvg = isSvg;
        job.pix = pix;
        job.full = LmMaterialResource::filePath(pix);
        return job;
    }

    void dropSharper()
    {
        delete sharper;
        sharper = nullptr;
        sharperScale = 0;
    }

    // Takes a drawn canvas; an SVG whose file could not be read again is drawn
    // here from the item's renderer.
    void applyCanvas(const CanvasJob& job, CanvasResult result)
    {
        if (job.isSvg && result.useRenderer)
            result = drawCanvas(job, renderer().get(), false);
        if (!job.isSvg && !result.why.isEmpty())
            qCWarning(lmMaterialLog) << "picture drawn as an empty frame:" << job.pix << result.why;
        drawError = result.why;
        canvas = QPixmap::fromImage(std::move(result.image));
    }
};

LmGraphicsImageItem::LmGraphicsImageItem(QGraphicsItem* parent) : QGraphicsItem(parent), d(new LmGraphicsImageItemPrivate)
{
    auto* delegate = new LmGraphicsItemDelegate(this, nullptr, kDelegateFlags);
    setDelegate(delegate);
    delegate->setOperationMode(LmGraphicsItemDelegate::OperationNormal);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    delegate->setMinSize(160 * ratio, 90 * ratio);
    setFlag(ItemSendsGeometryChanges, true);
    // A view repaints the picture from its own small copy at the view's scale.
    setCacheMode(DeviceCoordinateCache);
    setData(LmDataHasFrame, true);
    setData(LmDataMovable, true);
    setFlag(ItemIsSelectable, true);
    setData(LmDataKind, int(LmKindBoardItem));
    setData(LmDataExportable, true);
    setData(LmDataGroupable, true);
    setUuid(QUuid::createUuid());
    setSupportPropertyPageType(0x8008);
}

LmGraphicsImageItem::~LmGraphicsImageItem() = default;

QString LmGraphicsImageItem::pix() const { return d->pix; }
QString LmGraphicsImageItem::fileName() const { return d->fileName; }
bool LmGraphicsImageItem::isSvg() const { return d->isSvg; }
double LmGraphicsImageItem::transparency() const { return d->transparency; }
QPixmap LmGraphicsImageItem::canvas() const
{
    const_cast<LmGraphicsImageItem*>(this)->takeCanvas();
    return d->canvas;
}
std::shared_ptr<QSvgRenderer> LmGraphicsImageItem::svgRenderer() const { return d->renderer(); }

int LmGraphicsImageItem::setImage(const QString& path, int w, int h, QString* error)
{
    const QSize size = LmMaterialResource::pictureSize(path, error);
    if (!size.isValid())
        return 0;
    std::shared_ptr<QSvgRenderer> renderer;
    const bool svg = LmMaterialResource::isSvgName(path);
    if (svg) {
        renderer = LmMaterialResource::svgRenderer(path);
        if (!renderer || !renderer->isValid()) {
            if (error)
                *error = tr("The picture cannot be read: %1").arg(QFileInfo(path).fileName());
            return 0;
        }
    }
    prepareGeometryChange();
    if (svg) {
        d->svgRenderer = renderer;
        d->width = LmPictureReader::storedLength(renderer->viewBoxF().width());
        d->height = LmPictureReader::storedLength(renderer->viewBoxF().height());
    } else {
        d->width = size.width();
        d->height = size.height();
        if (w > 0 && h > 0) {
            d->height = LmPictureReader::storedLength(d->height * (double(w) / d->width));
            d->width = LmPictureReader::storedLength(w);
        }
    }
    d->fileName = QFileInfo(path).fileName();
    QPointer<LmGraphicsImageItem> self(this);
    LmMainController::getInstance()->insertResource(path, [self](const QString& first, const QString& name) {
        Q_UNUSED(first)
        if (self)
            self->takeResource(name);
    });
    return int(d->height);
}

void LmGraphicsImageItem::takeResource(const QString& name)
{
    const QString full = LmMaterialResource::filePath(name);
    if (full.isEmpty()) {
        // The copy failed (the name is then the source path) or the name
        // would leave the resource folder: the item keeps no file.
        qCWarning(lmMaterialLog) << "picture not taken into the lesson:" << name;
        return;
    }
    d->pix = name;
    d->fileName = name;
    if (LmMaterialResource::isSvgName(full)) {
        d->isSvg = true;
        // The copy may come after the picture was sized (fitted to what is
        // shown, or resized by the teacher): that size stays.
        const QSizeF sized = size();
        prepareGeometryChange();
        setSvgPixmap(full, d->svgRenderer);
        if (!sized.isEmpty()) {
            d->width = sized.width();
            d->height = sized.height();
        }
    } else {
        d->isSvg = false;
    }
    updatePixmap();
}

void LmGraphicsImageItem::setImageEx(const QString& name, int w, int h)
{
    prepareGeometryChange();
    d->width = LmPictureReader::storedLength(w);
    d->height = LmPictureReader::storedLength(h);
    useStoredPicture(name);
}

void LmGraphicsImageItem::useStoredPicture(const QString& name)
{
    const QString full = LmMaterialResource::filePath(name);
    d->pix = full.isEmpty() ? QString() : name;
    d->isSvg = LmMaterialResource::isSvgName(name);
    if (!d->svgRenderer)
        d->svgRendererRead = false;
    updatePixmap();
}

int LmGraphicsImageItem::setSvgPixmap(const QString& path, std::shared_ptr<QSvgRenderer> renderer)
{
    d->svgRenderer = renderer ? renderer : LmMaterialResource::svgRenderer(path);
    const QRectF box = d->svgRenderer ? d->svgRenderer->viewBoxF() : QRectF();
    prepareGeometryChange();
    d->width = LmPictureReader::storedLength(box.width());
    d->height = LmPictureReader::storedLength(box.height());
    return int(d->height);
}

qreal LmGraphicsImageItem::viewScale() const
{
    qreal scale = 0;
    if (QGraphicsScene* page = QGraphicsItem::scene()) {
        const QList<QGraphicsView*> views = page->views();
        for (QGraphicsView* view : views)
            scale = qMax(scale, deviceScale(deviceTransform(view->viewportTransform()), view->devicePixelRatioF()));
    }
    return scale;
}

qreal LmGraphicsImageItem::shownScale() const
{
    const qreal scale = viewScale();
    // On no view (a page drawn only as a picture): the item's own size.
    if (scale <= 0)
        return qApp ? qApp->devicePixelRatio() : 1.0;
    return canvasStep(scale);
}

void LmGraphicsImageItem::updatePixmap()
{
    d->drawnSize = size();
    // A drawing still under way is for an earlier state: its result is dropped.
    d->drawingPending = false;
    d->drawingWanted = false;
    d->drawing = QFuture<CanvasResult>();
    d->dropSharper();
    d->drawError.clear();
    if (LmPictureReader::cacheSize(size()).isEmpty()) {
        d->canvas = QPixmap();
        d->canvasScale = 0;
        update();
        return;
    }
    if (d->isSvg && LmMaterialResource::filePath(d->pix).isEmpty()) {
        // No file to read again: drawn here, from the renderer if any.
        const qreal scale = shownScale();
        const CanvasJob job = d->canvasJob(scale);
        d->applyCanvas(job, drawCanvas(job, d->svgRenderer.get(), false));
        d->canvasScale = scale;
        update();
        return;
    }
    // Decoding (or drawing an SVG) is the long part: on a worker, so the
    // pictures of a page are drawn side by side, once the item is on a page
    // and its views say the size it is shown at.
    if (QGraphicsItem::scene())
        startDrawing();
    else
        d->drawingWanted = true;
}

void LmGraphicsImageItem::startDrawing()
{
    d->drawingWanted = false;
    d->drawingScale = shownScale();
    d->drawingJob = d->canvasJob(d->drawingScale);
    d->drawing = QtConcurrent::run(drawCanvas, d->drawingJob, static_cast<QSvgRenderer*>(nullptr), true);
    d->drawingPending = true;
    update();
}

void LmGraphicsImageItem::takeCanvas()
{
    if (d->drawingWanted) {
        // Needed before the item is on a page: drawn here.
        d->drawingWanted = false;
        const qreal scale = shownScale();
        const CanvasJob job = d->canvasJob(scale);
        d->applyCanvas(job, drawCanvas(job, nullptr, true));
        d->canvasScale = scale;
        return;
    }
    if (!d->drawingPending)
        return;
    d->drawingPending = false;
    const CanvasResult result = d->drawing.result();
    d->drawing = QFuture<CanvasResult>();
    d->applyCanvas(d->drawingJob, result);
    d->canvasScale = d->drawingScale;
}

QImage LmGraphicsImageItem::drawnAt(qreal scale) const
{
    const CanvasJob job = d->canvasJob(scale);
    if (job.full.isEmpty() || job.pixels.isEmpty())
        return QImage();
    CanvasResult result = drawCanvas(job, nullptr, true);
    if (job.isSvg && result.useRenderer)
        result = drawCanvas(job, d->renderer().get(), false);
    // A file gone or broken since: the canvas there is what is shown.
    return result.why.isEmpty() ? result.image : QImage();
}

void LmGraphicsImageItem::drawSharper(qreal scale)
{
    if (d->sharper && d->sharperScale >= scale)
        return;
    const CanvasJob job = d->canvasJob(scale);
    if (job.full.isEmpty() || job.pixels.isEmpty())
        return;
    d->dropSharper();
    auto* watcher = new QFutureWatcher<CanvasResult>(this);
    d->sharper = watcher;
    d->sharperScale = scale;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, job, scale] {
        if (d->sharper != watcher)
            return;
        d->sharper = nullptr;
        watcher->deleteLater();
        const CanvasResult result = watcher->result();
        d->canvasScale = scale;
        // A file gone or broken since: the canvas there stays.
        if (!result.why.isEmpty() || result.useRenderer || result.image.isNull())
            return;
        d->canvas = QPixmap::fromImage(result.image);
        update();
    });
    watcher->setFuture(QtConcurrent::run(drawCanvas, job, static_cast<QSvgRenderer*>(nullptr), true));
}

void LmGraphicsImageItem::scheduleRedraw()
{
    if (!d->redrawTimer) {
        d->redrawTimer = new QTimer(this);
        d->redrawTimer->setSingleShot(true);
        d->redrawTimer->setInterval(kRedrawDelayMs);
        connect(d->redrawTimer, &QTimer::timeout, this, [this] {
            if (!d->redrawAfterFrame && d->drawnSize != size())
                updatePixmap();
        });
    }
    d->redrawTimer->start();
}

QRectF LmGraphicsImageItem::boundingRect() const
{
    return QRectF(-0.5, -0.5, d->width, d->height);
}

void LmGraphicsImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    takeCanvas();
    if (d->canvas.isNull())
        return;
    // Shown larger than the canvas was drawn for: on a screen the canvas is
    // drawn again at the new scale in the background and painted scaled
    // meanwhile; a picture of the page (thumbnail, PDF, export) is drawn at
    // its own resolution here.
    QImage own;
    const QPaintDevice* device = painter->device();
    const qreal shown = deviceScale(painter->worldTransform(), device ? device->devicePixelRatioF() : 1.0);
    const QSizeF sized = size();
    const qreal drawnFor = sized.isEmpty() ? 0
                                           : d->canvasScale * qMin(d->drawnSize.width() / sized.width(),
                                                                   d->drawnSize.height() / sized.height());
    if (shown > drawnFor * kLargerBy) {
        // A view paints at its own scale; any other paint, or one while the
        // page is drawn as a picture, is a picture of the page.
        const auto* page = dynamic_cast<const LmGraphicsScene*>(QGraphicsItem::scene());
        if ((page && page->isDrawingPicture()) || shown > viewScale() * kLargerBy)
            own = drawnAt(shown);
        else if (d->drawnSize == sized) // else a redraw for the new size is coming
            drawSharper(canvasStep(shown));
    }
    beginDrawMask(painter, option, widget);
    painter->save();
    const QRectF bounds = boundingRect();
    const QPointF c = bounds.center();
    QTransform flip;
    flip.translate(c.x(), c.y());
    flip.scale(mirror() ? -1 : 1, 1);
    flip.translate(-c.x(), -c.y());
    painter->setTransform(flip, true);
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    if (own.isNull())
        painter->drawPixmap(bounds, d->canvas, QRectF(d->canvas.rect()));
    else
        painter->drawImage(bounds, own, QRectF(own.rect()));
    painter->restore();
    endDrawMask(painter, option, widget);
}

QVariant LmGraphicsImageItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // On a page: the canvas is drawn at the scale its views show it at.
    if (change == ItemSceneHasChanged && d->drawingWanted && QGraphicsItem::scene())
        startDrawing();
    QVariant v = value;
    if (LmGraphicsItemDelegate* dg = delegate())
        v = dg->itemChange(change, v);
    return QGraphicsItem::itemChange(change, v);
}

LmItem* LmGraphicsImageItem::deepCopy() const
{
    auto* copy = new LmGraphicsImageItem;
    copyItemParameters(copy);
    return copy;
}

void LmGraphicsImageItem::copyItemParameters(LmItem* target) const
{
    auto* t = dynamic_cast<LmGraphicsImageItem*>(target);
    if (!t)
        return;
    t->d->fileName = d->fileName;
    t->d->picType = d->picType;
    t->d->penColor = d->penColor;
    t->d->penStyle = d->penStyle;
    t->update();
    t->setOpacity(opacityOf(d->transparency));
    t->d->transparency = d->transparency;
    t->d->penWidth = d->penWidth;
    // Copies share the SVG renderer.
    t->d->svgRenderer = d->renderer();
    t->setImageEx(d->pix, int(d->width), int(d->height));
    t->setPos(pos());
    t->setTransform(transform());
    t->setSourceUrl(sourceUrl());
    t->setZValue(zValue());
    if (delegate() && t->delegate()) {
        t->delegate()->setLmFlags(delegate()->lmflags());
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            t->delegate()->setSuperLinkInfo(link, false);
    }
    t->setMirror(mirror());
    LmItem::copyItemParameters(target);
    copyMaskLayer(t);
}

void LmGraphicsImageItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("width"), QString::number(d->width, 'g', 6));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("height"), QString::number(d->height, 'g', 6));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("pix"), d->pix);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("picType"), QString::number(d->picType));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("penWidth"), QString::number(d->penWidth));
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("penColor"), d->penColor);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("penStyle"), d->penStyle);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("Transparency"), d->transparency);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("fileName"), d->fileName);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGraphicsImageItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    importBaseXml(doc, element);
    auto text = [element](const char* name) { return LmQtConvert::readDomString(element, QLatin1String(name)); };
    prepareGeometryChange();
    d->width = LmPictureReader::storedLength(text("width").toDouble());
    d->height = LmPictureReader::storedLength(text("height").toDouble());
    d->fileName = text("fileName");
    d->picType = text("picType").toInt(nullptr, 10);
    d->penWidth = text("penWidth").toUInt(nullptr, 10);
    d->penColor = LmQtConvert::stringToColor(text("penColor"));
    d->penStyle = text("penStyle").toInt(nullptr, 10);
    update();
    setTransparency(text("Transparency").toDouble());
    const QString name = text("pix");
    useStoredPicture(name);
    takeCanvas();
    LmItem::importItemXml(doc, element, resDir);
    // A picture that cannot be drawn stays an empty frame and is written back
    // whole; the board tells the teacher once the page is open.
    if (!d->drawError.isEmpty())
        keepElementRead(*element, tr("The picture %1 is not shown: %2").arg(name, d->drawError));
}

QString LmGraphicsImageItem::exportName() const
{
    return QLatin1String(LmItemKind::PictureElement);
}

void LmGraphicsImageItem::setTransparency(double transparency)
{
    d->transparency = finiteOr(transparency, 0);
    setOpacity(opacityOf(d->transparency));
}

void LmGraphicsImageItem::applyBorderPreset(int type)
{
    struct Preset
    {
        unsigned int width;
        int style;
    };
    static const Preset presets[] = {{1, Qt::SolidLine}, {9, Qt::SolidLine}, {9, Qt::SolidLine}, {1, Qt::NoPen}};
    if (type < BorderThin || type > BorderNone)
        return;
    d->penColor = QColor(QStringLiteral("#FFFFFF"));
    d->penWidth = presets[type].width;
    d->penStyle = presets[type].style;
    update();
}

QMap<int, QVariant> LmGraphicsImageItem::getLmPropertys() const
{
    QMap<int, QVariant> map;
    for (int id = PropertyBorderType; id <= PropertyMask; ++id)
        map.insert(id, getLmProperty(id));
    return map;
}

QVariant LmGraphicsImageItem::getLmProperty(const int& id) const
{
    switch (id) {
    case PropertyBorderType: return d->picType;
    case PropertyPicture: return d->fileName;
    case PropertyBorderStyle: return QVariant::fromValue(Qt::PenStyle(d->penStyle));
    case PropertyBorderColor: return d->penColor;
    case PropertyBorderWidth: return d->penWidth;
    case PropertyTransparency: return d->transparency;
    case PropertyMask: return data(LmDataMaskShown).toBool();
    default: return QVariant();
    }
}

void LmGraphicsImageItem::setLmProperty(const int& id, const QVariant& value)
{
    switch (id) {
    case PropertyBorderType:
        applyBorderPreset(value.toInt());
        d->picType = value.toInt();
        break;
    case PropertyPicture: {
        QString path = value.toString();
        if (!QFileInfo::exists(path))
            path = LmMaterialResource::filePath(path);
        QString why;
        if (path.isEmpty() || setImage(path, DefaultWidth, DefaultHeight, &why) <= 0) {
            qCWarning(lmMaterialLog) << "picture not replaced:" << value.toString() << why;
        } else if (LmCoreGraphicsScene* page = LmItem::scene()) {
            page->updateSelectionFrame();
        }
        // The new picture redraws the canvas once it is in the lesson.
        return;
    }
    case PropertyBorderStyle:
        d->penStyle = value.toInt();
        update();
        break;
    case PropertyBorderColor: d->penColor = value.value<QColor>(); break;
    case PropertyBorderWidth: d->penWidth = value.toUInt(); break;
    // Opacity and mask are applied when the item is painted: the canvas,
    // and the picture file behind it, stay as they are.
    case PropertyTransparency:
        setTransparency(value.toDouble());
        return;
    case PropertyMask: {
        const QVariantMap map = value.toMap();
        showMaskLayer(map.value(QStringLiteral("showMask")).toBool(), map.value(QStringLiteral("showBorder")).toBool(),
                      true);
        update();
        return;
    }
    default: return;
    }
    updatePixmap();
    update();
}

QStringList LmGraphicsImageItem::getResourceList() const
{
    return d->pix.isEmpty() ? QStringList() : QStringList(d->pix);
}

void LmGraphicsImageItem::sceneVisibleChanged(bool visible)
{
    Q_UNUSED(visible)
}

QString LmGraphicsImageItem::animationTypeName() const
{
    return tr("Picture");
}

void LmGraphicsImageItem::operatorItemFrameBegin(const int& operation)
{
    if (operation > kSizeOperation)
        d->redrawAfterFrame = true;
}

void LmGraphicsImageItem::operatorItemFrameEnd(const int& operation)
{
    if (operation > kSizeOperation && d->redrawAfterFrame) {
        updatePixmap();
        d->redrawAfterFrame = false;
    }
}

void LmGraphicsImageItem::resize(double w, double h)
{
    w = LmPictureReader::storedLength(w);
    h = LmPictureReader::storedLength(h);
    if (qFuzzyCompare(w, d->width) && qFuzzyCompare(h, d->height))
        return;
    prepareGeometryChange();
    d->width = w;
    d->height = h;
    LmResizableGraphicsItem::resize(w, h);
    scheduleRedraw();
}

QSizeF LmGraphicsImageItem::size() const
{
    return QSizeF(d->width, d->height);
}

LmCoreGraphicsScene* LmGraphicsImageItem::scene() const
{
    return LmItem::scene();
}
