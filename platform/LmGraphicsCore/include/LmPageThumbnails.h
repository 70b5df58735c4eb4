#ifndef LMPAGETHUMBNAILS_H
#define LMPAGETHUMBNAILS_H

#include "LmGraphicsCoreGlobal.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QScopedPointer>
#include <QSize>

#include <functional>

class LmGraphicsScene;
class LmGraphicsView;
class LmPageThumbnailsPrivate;

// Page thumbnails of one board view: the picture of each page at a third of
// the document size, and its PNG bytes as a board document stores them.
// Once encoded, a page keeps only the bytes; the picture is decoded from
// them when asked for (a few pictures not yet encoded are kept).
//
// A page that changed since it was last written is drawn again once the board
// has been quiet for a moment; drawing reads the page's items, so it runs on
// the GUI thread, one page per turn of the event loop. Its PNG bytes are
// encoded on the board's task pool. Readers take what is current and draw
// (or encode) the rest themselves: nobody ever waits for the background work,
// and a background result that arrives for a picture that is no longer
// current is dropped.
class LMGRAPHICSCORE_EXPORT LmPageThumbnails : public QObject
{
    Q_OBJECT
public:
    explicit LmPageThumbnails(LmGraphicsView* view);
    ~LmPageThumbnails() override;

    // The size of a page's thumbnail: the document size divided by 3.
    QSize thumbnailSize() const;
    // The page's current picture, drawn now when the kept one is stale.
    QImage image(LmGraphicsScene* scene);
    bool isCurrent(LmGraphicsScene* scene) const;
    // The PNG bytes of the page's current picture; empty while they are not
    // encoded (or the picture is stale).
    QByteArray currentPng(LmGraphicsScene* scene) const;
    // Keeps png as the bytes of picture, when picture is still the page's
    // current one (a caller that encoded it itself).
    void storePng(LmGraphicsScene* scene, const QImage& picture, const QByteArray& png);
    // A page lets go of its content (LmGraphicsView::releaseScene): its
    // picture is kept as its bytes only, and is current again once the page
    // is read back (sceneRebuilt).
    void releaseScene(LmGraphicsScene* scene);
    void sceneRebuilt(LmGraphicsScene* scene);
    // The one PNG encoding of thumbnails (flat pictures: the fast zlib level).
    static QByteArray encodePng(const QImage& picture);

    // Quiet time in milliseconds before changed pages are drawn again; a
    // negative value stops the background work.
    void setBackgroundDelay(int msecs);
    int backgroundDelay() const;
    // Pages waiting for background work (drawing or encoding).
    int pendingCount() const;
    // The encoder of background jobs (encodePng unless replaced, e.g. by a
    // test that holds a job in flight).
    using Encoder = std::function<QByteArray(const QImage&)>;
    void setEncoder(const Encoder& encoder);

    // The lesson's own pictures of its pages: for a page, a loader of the
    // PNG bytes the lesson keeps for it (run on a worker thread; empty bytes
    // when there are none), or none. Only pages unchanged since they were
    // read use them (storedImage).
    using StoredLoader = std::function<QByteArray()>;
    using StoredSource = std::function<StoredLoader(LmGraphicsScene*)>;
    void setStoredSource(const StoredSource& source);
    // An unchanged page's picture at size from what the lesson keeps (or
    // the bytes it kept when it let go of its content), without building or
    // drawing the page. Null when the page changed, has no such picture or
    // its bytes cannot be read (then it is drawn from the page). With async
    // the bytes are read and decoded on the background pool: null with
    // *pending set until they are, then sigThumbnailChanged.
    QImage storedImage(LmGraphicsScene* scene, const QSize& size, bool async = false, bool* pending = nullptr);

    // Called by the view when a page joins or leaves it.
    void addScene(LmGraphicsScene* scene);
    void removeScene(LmGraphicsScene* scene);

signals:
    // A page has a new current picture.
    void sigThumbnailChanged(LmGraphicsScene* scene);
    // The background work has nothing left to do.
    void sigIdle();

private:
    void markDirty(LmGraphicsScene* scene);
    void runStep();
    void startEncode(LmGraphicsScene* scene);
    void encodeFinished(LmGraphicsScene* scene, qint64 pictureKey, const QByteArray& png);
    void storedDecoded(LmGraphicsScene* scene, quint64 generation, const QImage& picture);
    QScopedPointer<LmPageThumbnailsPrivate> d;
};

#endif // LMPAGETHUMBNAILS_H
