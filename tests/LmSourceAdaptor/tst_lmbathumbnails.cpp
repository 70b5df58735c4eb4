// Page thumbnails drawn in the background and written by saves: what a save
// writes is always the page as it is, however the background work stands.

#include "LmDocFixture.h"
#include "LmExportLmba.h"

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmPageThumbnails.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the page's picture back out of a saved archive, found by the page's uuid. The conversion
// matters because QImage's == also compares the pixel format, and a PNG may decode to another one.
// Bytes that do not decode give a null image.
QImage thumbnailIn(const QString& archive, LmGraphicsScene* scene)
{
    const QByteArray png = LmDocFixture::entryData(
        archive, QStringLiteral("thumbnail/") + LmItem::uuidText(scene->uuid()) + QStringLiteral(".png"));
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// All tests work on the one board held in m_view, so each starts with newDocument() to drop the
// pages of the test before. Saved pictures are judged against drawnNow(), a fresh drawing of the
// scene, and not against what the thumbnail store holds.
class tst_LmbaThumbnails : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;

    // Goes through m_view, so it may be used only once initTestCase() has set the board.
    LmPageThumbnails* thumbs() const { return m_view->thumbnails(); }

    // The page as it is now, drawn as a thumbnail.
    QImage drawnNow(LmGraphicsScene* scene) const
    {
        return scene->renderThumbImage(thumbs()->thumbnailSize());
    }

    // A big blue square put on the page as one undo step.
    void addSquare(LmGraphicsScene* scene)
    {
        auto* item = new LmTestRectItem;
        item->setUuid(QUuid::createUuid());
        item->setRect(QRectF(-400, -300, 600, 500));
        item->setBrush(QColor(Qt::blue));
        QSet<QGraphicsItem*> added;
        added.insert(item);
        // The empty set stands for items taken off the page, the other for items put on it; a
        // single undo() must therefore bring back the earlier picture.
        m_view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(scene, QSet<QGraphicsItem*>(), added), true);
    }

    // Keeps the event loop running while it polls. When the wait times out, the macro returns from
    // this helper only: the test is marked failed, but its caller goes on.
    void waitForBackground()
    {
        QTRY_VERIFY(thumbs()->pendingCount() == 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board();
        QVERIFY(m_view);
        thumbs()->setBackgroundDelay(10);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    void thumbnailIsCurrentAfterEditAndUndo_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("drawn in the background") << true;
        QTest::newRow("saved before the background ran") << false;
    }

    void thumbnailIsCurrentAfterEditAndUndo()
    {
        QFETCH(bool, background);
        LmDocFixture::newDocument(1);
        LmGraphicsScene* page = m_view->sceneList().first();
        LmDocFixture::addRects(page, 5, QString(), 7);
        m_view->setActiveScene(page, false);
        // The flag becomes 1 or 0, giving edit-1.lmba and edit-0.lmba. Each save in a row
        // overwrites the same archive, so a picture has to be read out before the next save.
        const QString file = m_out.filePath(QStringLiteral("edit-%1.lmba").arg(background));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));
        const QImage before = thumbnailIn(file, page);
        QVERIFY(!before.isNull());
        QCOMPARE(before, drawnNow(page));

        addSquare(page);
        if (background) {
            waitForBackground();
            QVERIFY(thumbs()->isCurrent(page));
            QVERIFY(!thumbs()->currentPng(page).isEmpty());
        }
        QVERIFY(writer.exportFile(file));
        const QImage edited = thumbnailIn(file, page);
        QCOMPARE(edited, drawnNow(page));
        // Without this check an edit that drew nothing visible would pass every other comparison
        // here.
        QVERIFY(edited != before);
        // Scene (-100, 0) lies in the square: picture (320 - 33, 180).
        QCOMPARE(edited.pixelColor(287, 180), QColor(Qt::blue));

        m_view->undo();
        if (background)
            waitForBackground();
        QVERIFY(writer.exportFile(file));
        QCOMPARE(thumbnailIn(file, page), before);
    }

    // Once encoded, a page keeps its picture as its PNG bytes only: asked for
    // again it is decoded (the same picture, never kept beside the bytes),
    // and drawn anew at another document size.
    void thumbnailKeptAsItsBytes()
    {
        LmDocFixture::newDocument(2);
        LmGraphicsScene* page = m_view->sceneList().first();
        m_view->setActiveScene(page, false);
        addSquare(page);
        waitForBackground();
        QVERIFY(thumbs()->isCurrent(page));
        const QByteArray png = thumbs()->currentPng(page);
        QVERIFY(!png.isEmpty());
        const QImage once = thumbs()->image(page);
        const QImage twice = thumbs()->image(page);
        QCOMPARE(once, drawnNow(page));
        QCOMPARE(twice, once);
        // Copies of one QImage share a cache key, so two keys for equal pixels show that each call
        // decoded the bytes afresh.
        QVERIFY(twice.cacheKey() != once.cacheKey());
        QCOMPARE(thumbs()->currentPng(page), png);

        const QSize size = m_view->getDocumentSize();
        m_view->setDocumentSize(QSize(1200, 900));
        QVERIFY(!thumbs()->isCurrent(page));
        const QImage resized = thumbs()->image(page);
        // Has to be drawn before the size is put back, as the thumbnail size follows the document
        // size.
        const QImage expected = drawnNow(page);
        // A failing QCOMPARE returns at once; restoring the size ahead of the comparisons keeps
        // 1200 x 900 from leaking into later tests.
        m_view->setDocumentSize(size);
        // A thumbnail is a third of the document each way: 1200 / 3 = 400 and 900 / 3 = 300.
        QCOMPARE(resized.size(), QSize(400, 300));
        QCOMPARE(resized, expected);
    }

    void interruptedBackgroundThumbnailNeverBlocksASave_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("page unchanged") << "";
        QTest::newRow("page changed while its thumbnail is encoded") << "edit";
        QTest::newRow("page removed while its thumbnail is encoded") << "remove";
        QTest::newRow("encoding fails") << "fail";
    }

    void interruptedBackgroundThumbnailNeverBlocksASave()
    {
        QFETCH(QString, meanwhile);
        LmDocFixture::newDocument(2);
        LmGraphicsScene* page = m_view->sceneList().first();
        LmGraphicsScene* other = m_view->sceneList().last();
        LmDocFixture::addRects(page, 5, QString(), 8);
        m_view->setActiveScene(page, false);
        const QString file = m_out.filePath(QStringLiteral("held-%1.lmba").arg(meanwhile));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(file));

        // The background encoder holds its job until released.
        QSemaphore started, release;
        // Both semaphores start at zero: the job reports that it has begun, then blocks until the
        // test hands out a permit. An empty result stands for a failed encoding. The semaphores
        // are captured by reference, so no job may still be running when this function returns.
        thumbs()->setEncoder([&started, &release, meanwhile](const QImage& picture) {
            started.release();
            release.acquire();
            return meanwhile == QLatin1String("fail") ? QByteArray() : LmPageThumbnails::encodePng(picture);
        });
        addSquare(page);
        // The edit or removal below must come after the job has taken its picture; otherwise the
        // row would not test a late answer.
        QTRY_VERIFY(started.available() > 0);
        // The picture from before the edit, kept to recognise its bytes should the late job store
        // them.
        const QImage heldPicture = thumbs()->image(page);
        if (meanwhile == QLatin1String("edit"))
            LmDocFixture::addRects(page, 3, QString(), 9);
        // A removed page has no thumbnail to check in the archive, so that row follows the other
        // page, changed as well so that its picture is new.
        LmGraphicsScene* saved = page;
        if (meanwhile == QLatin1String("remove")) {
            QVERIFY(m_view->removeScene(page));
            saved = other;
            LmDocFixture::addRects(other, 2, QString(), 10);
        }

        // The save goes on while the job is held, and writes the page as it is.
        QElapsedTimer t;
        t.start();
        QVERIFY(writer.exportFile(file));
        // No permit has been given yet, so a save that waited for the held job would hang or run
        // past this bound.
        QVERIFY(t.elapsed() < 60000);
        QCOMPARE(thumbnailIn(file, saved), drawnNow(saved));
        const QByteArray savedBytes = thumbs()->currentPng(saved);

        // Every encoder call uses up one permit; ten leave enough for jobs that start after the
        // held one.
        release.release(10);
        QTRY_COMPARE(thumbs()->pendingCount(), 0);
        thumbs()->setEncoder(LmPageThumbnails::Encoder());
        // A late answer for a picture that is no longer current is dropped.
        if (meanwhile == QLatin1String("edit"))
            QVERIFY(thumbs()->currentPng(page) != LmPageThumbnails::encodePng(heldPicture));
        // Neither an empty result nor an outdated one may replace the bytes the save left behind.
        if (meanwhile == QLatin1String("fail") || meanwhile == QLatin1String("edit"))
            QCOMPARE(thumbs()->currentPng(saved), savedBytes);
        QVERIFY(writer.exportFile(file));
        QCOMPARE(thumbnailIn(file, saved), drawnNow(saved));
    }

    // The thumbnails' own PNG writing reads back as the picture Qt's PNG
    // writer gives: the same pixels (alpha and edges drawn over a
    // transparent page included), colour type and resolution.
    void thumbnailPngReadsBackAsQtWritesIt_data()
    {
        QTest::addColumn<QImage>("picture");
        // QtTest runs initTestCase() before any data function, so the board is already there.
        const QSize size = thumbs()->thumbnailSize();
        QImage page(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::transparent);
        {
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(200, 30, 60, 128));
            painter.drawEllipse(QRectF(20.5, 10.5, 300, 200));
            painter.setPen(QPen(QColor(10, 120, 250), 3));
            painter.drawLine(QPointF(0, 0), QPointF(size.width(), size.height()));
        }
        QTest::newRow("page over transparency") << page;
        LmDocFixture::newDocument(1);
        LmGraphicsScene* drawn = m_view->sceneList().first();
        LmDocFixture::addRects(drawn, 40, QString(), 9);
        QTest::newRow("a page's thumbnail") << drawnNow(drawn);
        QImage noise(333, 7, QImage::Format_ARGB32);
        // The fixed seed gives the same noise on every run.
        QRandomGenerator rng(3);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, rng.generate());
        }
        // 3780 and 2835 dots per metre are about 96 and 72 dpi; unequal values would expose
        // swapped axes.
        noise.setDotsPerMeterX(3780);
        noise.setDotsPerMeterY(2835);
        QTest::newRow("noise, odd width, straight alpha, 96 x 72 dpi") << noise;
        QImage opaque(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < opaque.height(); ++y) {
            // Blue wraps at 256: x = 63, y = 47 gives 2961 % 256 = 145.
            for (int x = 0; x < opaque.width(); ++x)
                opaque.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        }
        QTest::newRow("opaque") << opaque;
        QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
        one.fill(qRgba(0, 0, 0, 0));
        QTest::newRow("one transparent pixel") << one;
    }

    void thumbnailPngReadsBackAsQtWritesIt()
    {
        QFETCH(QImage, picture);
        const QByteArray png = LmPageThumbnails::encodePng(picture);
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QByteArray qtPng;
        QBuffer buffer(&qtPng);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        const QImage ours = QImage::fromData(png, "PNG");
        const QImage qts = QImage::fromData(qtPng, "PNG");
        QVERIFY(!ours.isNull());
        // Qt's reader picks the image format from the PNG's colour type, so equal formats stand
        // for equal colour types.
        QCOMPARE(ours.format(), qts.format());
        QCOMPARE(ours.dotsPerMeterX(), qts.dotsPerMeterX());
        QCOMPARE(ours.dotsPerMeterY(), qts.dotsPerMeterY());
        // Compared with Qt's result rather than the source picture, since PNG stores straight
        // alpha and premultiplied pixels may not survive the round trip exactly.
        QCOMPARE(ours, qts);
        QCOMPARE(ours.convertToFormat(picture.format()), qts.convertToFormat(picture.format()));
        QVERIFY(LmPageThumbnails::encodePng(QImage()).isEmpty());
    }
};

QTEST_MAIN(tst_LmbaThumbnails)
#include "tst_lmbathumbnails.moc"
