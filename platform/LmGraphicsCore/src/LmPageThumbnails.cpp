#include "LmPageThumbnails.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPngWriter_p.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

// A page's picture is kept as its PNG bytes once they are encoded; the
// picture itself only until then (a few of them), and it is decoded again
// from the bytes when it is asked for.
struct Entry
{
    QImage picture;
    // The picture the entry stands for (kept or not), its size and revision.
    qint64 pictureKey = 0;
    QSize size;
    quint64 revision = 0;
    QByteArray png;
    // Key of the picture a background job is encoding (0: none).
    qint64 encodingKey = 0;
    // The page let go of its content with this picture current: read back,
    // it is current again.
    bool carried = false;
    // The lesson's picture of the page, decoded at a row's size, while the
    // page is unchanged (generation counts the changes that drop it).
    QImage stored;
    quint64 storedGeneration = 0;
    quint64 storedLoading = 0; // generation + 1 of the job in flight, 0: none
    bool storedFailed = false;
};

// Reads PNG bytes at size (decoded straight to it where the reader can).
QImage decodeStored(const QByteArray& png, const QSize& size)
{
    if (png.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    if (!reader.canRead() || !reader.size().isValid() || reader.size().isEmpty())
        return QImage();
    if (reader.size() != size)
        reader.setScaledSize(size);
    QImage picture = reader.read();
    if (picture.isNull())
        return QImage();
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pictures kept without their bytes (drawn, not encoded yet): the oldest
// beyond these are dropped and drawn again when asked for.
const int kUnencodedPictures = 8;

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
    // Pages whose kept picture has no bytes yet, oldest first.
    QList<LmGraphicsScene*> unencoded;
    void keepPicture(LmGraphicsScene* scene, Entry& e, const QImage& picture);
    void setPng(LmGraphicsScene* scene, Entry& e, const QByteArray& png);
    QList<QPointer<LmGraphicsScene>> dirty;
    QTimer quiet;
    QTimer step;
    int delay = 500;
    int inFlight = 0;
    LmPageThumbnails::Encoder encoder = &LmPageThumbnails::encodePng;
    LmPageThumbnails::StoredSource storedSource;
    void dropStored(Entry& e)
    {
        ++e.storedGeneration;
        e.stored = QImage();
        e.storedLoading = 0;
        e.storedFailed = false;
    }
};

void LmPageThumbnailsPrivate::keepPicture(LmGraphicsScene* scene, Entry& e, const QImage& picture)
{
    e.picture = picture;
    e.pictureKey = picture.cacheKey();
    e.size = picture.size();
    e.png.clear();
    unencoded.removeAll(scene);
    unencoded.append(scene);
    while (unencoded.size() > kUnencodedPictures) {
        LmGraphicsScene* oldest = unencoded.takeFirst();
        auto it = entries.find(oldest);
        // Not encoded: dropped, and drawn again when asked for.
        if (it != entries.end() && it->png.isEmpty() && it->encodingKey == 0) {
            it->picture = QImage();
            it->pictureKey = 0;
        } else if (it != entries.end() && it->png.isEmpty()) {
            unencoded.append(oldest); // its bytes are on the way
            break;
        }
    }
}

void LmPageThumbnailsPrivate::setPng(LmGraphicsScene* scene, Entry& e, const QByteArray& png)
{
    e.png = png;
    e.picture = QImage();
    unencoded.removeAll(scene);
}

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
    return it != d->entries.constEnd() && (!it->picture.isNull() || !it->png.isEmpty())
        && it->revision == scene->contentRevision() && it->size == thumbnailSize();
}

QImage LmPageThumbnails::image(LmGraphicsScene* scene)
{
    if (!scene)
        return QImage();
    const QSize size = thumbnailSize();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    if (isCurrent(scene)) {
        const Entry& e = d->entries[scene];
        if (!e.picture.isNull())
            return e.picture;
        // Decoded for the caller; the page keeps its bytes only.
        QImage decoded = QImage::fromData(e.png, "PNG");
        if (decoded.size() == size)
            return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const quint64 revision = scene->contentRevision();
    const QImage picture = scene->renderThumbImage(size);
    auto it = d->entries.find(scene);
    if (it == d->entries.end())
        return picture; // not a page of this view: nothing is kept
    d->keepPicture(scene, *it, picture);
    it->revision = revision;
    it->carried = false;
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
    if (it != d->entries.end() && !png.isEmpty() && it->pictureKey == picture.cacheKey())
        d->setPng(scene, *it, png);
}

void LmPageThumbnails::releaseScene(LmGraphicsScene* scene)
{
    auto it = d->entries.find(scene);
    if (it == d->entries.end())
        return;
    it->carried = isCurrent(scene) && !it->png.isEmpty();
    if (it->png.isEmpty()) {
        // Not encoded: drawn again from the page read back when asked for.
        it->picture = QImage();
        it->pictureKey = 0;
        d->unencoded.removeAll(scene);
    }
}

void LmPageThumbnails::sceneRebuilt(LmGraphicsScene* scene)
{
    auto it = d->entries.find(scene);
    if (it == d->entries.end() || !it->carried)
        return;
    it->carried = false;
    if (!it->png.isEmpty())
        it->revision = scene->contentRevision();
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
    connect(scene, &LmCoreGraphicsScene::sigContentChanged, this, [this, scene]() {
        // A change makes the lesson's picture of the page stale; reading the
        // page does not.
        if (!scene->isReadingPage()) {
            auto it = d->entries.find(scene);
            if (it != d->entries.end())
                d->dropStored(*it);
        }
        markDirty(scene);
    });
}

void LmPageThumbnails::removeScene(LmGraphicsScene* scene)
{
    if (!d->entries.remove(scene))
        return;
    d->unencoded.removeAll(scene);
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
        if (isCurrent(scene) && e.png.isEmpty() && !e.picture.isNull() && e.encodingKey != e.pictureKey)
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
        if (it->pictureKey == pictureKey && !png.isEmpty() && it->png.isEmpty())
            d->setPng(scene, *it, png);
        else if (scene->isModified() && it->png.isEmpty())
            markDirty(scene); // the picture changed meanwhile: its bytes are still wanted
    }
    if (pendingCount() == 0 && !d->step.isActive() && !d->quiet.isActive())
        emit sigIdle();
}

void LmPageThumbnails::setStoredSource(const StoredSource& source)
{
    d->storedSource = source;
    for (Entry& e : d->entries)
        d->dropStored(e);
}

QImage LmPageThumbnails::storedImage(LmGraphicsScene* scene, const QSize& size, bool async, bool* pending)
{
    if (pending)
        *pending = false;
    auto it = scene ? d->entries.find(scene) : d->entries.end();
    if (it == d->entries.end() || !size.isValid() || size.isEmpty() || scene->isModified())
        return QImage();
    Entry& e = *it;
    if (e.storedFailed)
        return QImage();
    if (!e.stored.isNull() && e.stored.size() == size)
        return e.stored;
    // Bytes the page kept when it let go of its content come first: they
    // are its picture as it was then.
    StoredLoader loader;
    if (e.carried && !e.png.isEmpty()) {
        const QByteArray png = e.png;
        loader = [png]() { return png; };
    } else if (d->storedSource) {
        loader = d->storedSource(scene);
    }
    if (!loader)
        return QImage();
    if (!async) {
        const QImage picture = decodeStored(loader(), size);
        if (picture.isNull())
            e.storedFailed = true;
        else
            e.stored = picture;
        return picture;
    }
    if (pending)
        *pending = true;
    if (e.storedLoading == e.storedGeneration + 1)
        return QImage();
    e.storedLoading = e.storedGeneration + 1;
    const quint64 generation = e.storedGeneration;
    const QPointer<LmPageThumbnails> self(this);
    const QPointer<LmGraphicsScene> page(scene);
    backgroundPool()->start([self, page, generation, loader, size]() {
        const QImage picture = decodeStored(loader(), size);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [self, page, generation, picture]() {
                if (self && page)
                    self->storedDecoded(page, generation, picture);
            }, Qt::QueuedConnection);
        }
    });
    return QImage();
}

void LmPageThumbnails::storedDecoded(LmGraphicsScene* scene, quint64 generation, const QImage& picture)
{
    auto it = d->entries.find(scene);
    if (it == d->entries.end() || it->storedGeneration != generation)
        return;
    it->storedLoading = 0;
    if (picture.isNull())
        it->storedFailed = true; // drawn from the page when asked again
    else
        it->stored = picture;
    emit sigThumbnailChanged(scene);
}
