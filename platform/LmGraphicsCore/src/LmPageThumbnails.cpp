#include "LmPageThumbnails.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPngWriter_p.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

struct Entry
{
    QImage picture;
    quint64 revision = 0;
    QByteArray png;
    // Key of the picture a background job is encoding (0: none).
    qint64 encodingKey = 0;
};

// Background encoding has threads of its own: a job that hangs can never
// hold up work that a save waits for.
QThreadPool* backgroundPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return pool;
}

} // namespace

class LmPageThumbnailsPrivate
{
public:
    LmGraphicsView* view = nullptr;
    QHash<LmGraphicsScene*, Entry> entries;
    QList<QPointer<LmGraphicsScene>> dirty;
    QTimer quiet;
    QTimer step;
    int delay = 500;
    int inFlight = 0;
    LmPageThumbnails::Encoder encoder = &LmPageThumbnails::encodePng;
};

LmPageThumbnails::LmPageThumbnails(LmGraphicsView* view) : QObject(view), d(new LmPageThumbnailsPrivate)
{
    d->view = view;
    d->quiet.setSingleShot(true);
    d->step.setSingleShot(true);
    d->step.setInterval(0);
    connect(&d->quiet, &QTimer::timeout, this, [this]() { d->step.start(); });
    connect(&d->step, &QTimer::timeout, this, &LmPageThumbnails::runStep);
}

LmPageThumbnails::~LmPageThumbnails()
{
}

QSize LmPageThumbnails::thumbnailSize() const
{
    QSize size = d->view ? d->view->getDocumentSize() : QSize();
    size /= 3.0;
    return size;
}

bool LmPageThumbnails::isCurrent(LmGraphicsScene* scene) const
{
    const auto it = d->entries.constFind(scene);
    return it != d->entries.constEnd() && !it->picture.isNull() && it->revision == scene->contentRevision()
        && it->picture.size() == thumbnailSize();
}

QImage LmPageThumbnails::image(LmGraphicsScene* scene)
{
    if (!scene)
        return QImage();
    const QSize size = thumbnailSize();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    if (isCurrent(scene))
        return d->entries.value(scene).picture;
    const quint64 revision = scene->contentRevision();
    const QImage picture = scene->renderThumbImage(size);
    auto it = d->entries.find(scene);
    if (it == d->entries.end())
        return picture; // not a page of this view: nothing is kept
    it->picture = picture;
    it->revision = revision;
    it->png.clear();
    emit sigThumbnailChanged(scene);
    // A page that is to be written needs its bytes too.
    if (scene->isModified())
        markDirty(scene);
    return picture;
}

QByteArray LmPageThumbnails::currentPng(LmGraphicsScene* scene) const
{
    return isCurrent(scene) ? d->entries.value(scene).png : QByteArray();
}

void LmPageThumbnails::storePng(LmGraphicsScene* scene, const QImage& picture, const QByteArray& png)
{
    auto it = d->entries.find(scene);
    if (it != d->entries.end() && !png.isEmpty() && it->picture.cacheKey() == picture.cacheKey())
        it->png = png;
}

QByteArray LmPageThumbnails::encodePng(const QImage& picture)
{
    // zlib's fast level and one row filter: thumbnails are flat pictures, and
    // a save of many changed pages waits for their encoding.
    return lmWritePng(picture, 1);
}

void LmPageThumbnails::setBackgroundDelay(int msecs)
{
    d->delay = msecs;
    if (msecs < 0) {
        d->quiet.stop();
        d->step.stop();
    }
}

int LmPageThumbnails::backgroundDelay() const
{
    return d->delay;
}

int LmPageThumbnails::pendingCount() const
{
    return d->dirty.size() + d->inFlight;
}

void LmPageThumbnails::setEncoder(const Encoder& encoder)
{
    d->encoder = encoder ? encoder : Encoder(&LmPageThumbnails::encodePng);
}

void LmPageThumbnails::addScene(LmGraphicsScene* scene)
{
    if (!scene || d->entries.contains(scene))
        return;
    d->entries.insert(scene, Entry());
    connect(scene, &LmCoreGraphicsScene::sigContentChanged, this, [this, scene]() { markDirty(scene); });
}

void LmPageThumbnails::removeScene(LmGraphicsScene* scene)
{
    if (!d->entries.remove(scene))
        return;
    disconnect(scene, nullptr, this, nullptr);
    d->dirty.removeAll(scene);
    if (pendingCount() == 0)
        emit sigIdle();
}

void LmPageThumbnails::markDirty(LmGraphicsScene* scene)
{
    // Items read from the lesson are no change: a page read is not modified.
    if (d->delay < 0 || scene->isReadingPage() || !d->entries.contains(scene))
        return;
    if (!d->dirty.contains(scene))
        d->dirty.append(scene);
    if (!d->step.isActive())
        d->quiet.start(d->delay);
}

void LmPageThumbnails::runStep()
{
    if (d->delay < 0)
        return;
    // Drawing hides handles and selection for a moment: not while the user
    // holds the pointer down.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        d->quiet.start(qMax(d->delay, 50));
        return;
    }
    while (!d->dirty.isEmpty()) {
        LmGraphicsScene* scene = d->dirty.takeFirst();
        if (!scene || !d->entries.contains(scene))
            continue;
        // Only pages that are to be written again get pictures ahead of time.
        if (!scene->isModified())
            continue;
        image(scene);
        const Entry& e = d->entries[scene];
        d->dirty.removeAll(scene);
        if (isCurrent(scene) && e.png.isEmpty() && e.encodingKey != e.picture.cacheKey())
            startEncode(scene);
        break;
    }
    if (!d->dirty.isEmpty())
        d->step.start();
    else if (pendingCount() == 0)
        emit sigIdle();
}

void LmPageThumbnails::startEncode(LmGraphicsScene* scene)
{
    Entry& e = d->entries[scene];
    const QImage picture = e.picture;
    const qint64 key = picture.cacheKey();
    const Encoder encoder = d->encoder;
    const QPointer<LmPageThumbnails> self(this);
    const QPointer<LmGraphicsScene> page(scene);
    e.encodingKey = key;
    ++d->inFlight;
    backgroundPool()->start([self, page, picture, key, encoder]() {
        const QByteArray png = encoder(picture);
        // The answer goes back to the GUI thread, where self and page are
        // checked: a view or page that went meanwhile gets nothing.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [self, page, key, png]() {
                if (self)
                    self->encodeFinished(page, key, png);
            }, Qt::QueuedConnection);
        }
    });
}

void LmPageThumbnails::encodeFinished(LmGraphicsScene* scene, qint64 pictureKey, const QByteArray& png)
{
    --d->inFlight;
    auto it = scene ? d->entries.find(scene) : d->entries.end();
    if (it != d->entries.end()) {
        if (it->encodingKey == pictureKey)
            it->encodingKey = 0;
        if (it->picture.cacheKey() == pictureKey && !png.isEmpty())
            it->png = png;
        else if (scene->isModified() && it->png.isEmpty())
            markDirty(scene); // the picture changed meanwhile: its bytes are still wanted
    }
    if (pendingCount() == 0 && !d->step.isActive() && !d->quiet.isActive())
        emit sigIdle();
}
