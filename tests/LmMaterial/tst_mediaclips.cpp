// Real clips made by ffmpeg, played through the player library: a video
// item shows its cover, paints changing frames while playing and the cover
// again at the end; an audio clip is measured without playing; a file that
// cannot be played ends stopped. Pictures of the item for a reviewer.

#include "LmAudioPlayer.h"
#include "LmGraphicsVideoItem.h"
#include "LmVideoPlayer.h"
#include "LmReviewShot.h"
#include "mediafixture.h"

#include "LmDocFixture.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <LmLazyLibrary.h>

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include "lmplayer.h"

class tst_MediaClips : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmGraphicsView* m_view = nullptr;
    QString m_clip;
    QString m_tone;
    QString m_text;
    QString m_ramp;

    // A plain view of the page's corner where the item is.
    static std::unique_ptr<QGraphicsView> cornerView(QGraphicsScene* page)
    {
        auto view = std::make_unique<QGraphicsView>(page);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setBackgroundBrush(Qt::gray);
        view->setSceneRect(0, 0, 340, 200);
        view->resize(340, 200);
        return view;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clip = mediafixture::testVideo(m_dir.filePath(QStringLiteral("clip.mp4")), QStringLiteral("320x180"), 3);
        m_tone = mediafixture::tone(m_dir.filePath(QStringLiteral("tone.mp3")), 2);
        m_text = mediafixture::textFile(m_dir.filePath(QStringLiteral("notes.mp4")));
        m_ramp = mediafixture::rampVideo(m_dir.filePath(QStringLiteral("ramp.mp4")));
        QVERIFY(!m_clip.isEmpty() && !m_tone.isEmpty() && !m_text.isEmpty() && !m_ramp.isEmpty());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        LmDocFixture::newDocument(1);
    }

    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // Cover, frames while playing, the cover again at the end. The media
    // stack comes with the first player, not with the material's libraries.
    void videoItemPlays()
    {
        QVERIFY(!LmLazyLibrary::isLoaded("libmpv.so"));
        auto* item = new LmGraphicsVideoItem;
        QSignalSpy loaded(item, &LmGraphicsVideoItem::loaded);
        item->setMediaFile(m_clip);
        m_view->lmScene()->addItem(item);
        item->setPos(10, 10);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QVERIFY(LmLazyLibrary::isLoaded("libmpv.so"));
        LmVideoPlayer* w = item->player();
        QCOMPARE(w->size(), QSize(320, 180));
        QVERIFY(QFileInfo::exists(w->coverImage()));
        const QImage cover = w->render()->image();
        QVERIFY(!cover.isNull());
        QCOMPARE(w->durationLabel()->text(), QStringLiteral("00:03"));
        QVERIFY(!w->toolBar()->isHidden());

        auto view = cornerView(m_view->lmScene());
        QVERIFY(lmReviewShot(view.get(), QStringLiteral("video-item-cover")));

        item->playMedia();
        QTRY_COMPARE_WITH_TIMEOUT(w->player()->state(), 3, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w->player()->position() > 300, 20000);
        const QImage first = w->render()->image();
        QTRY_VERIFY_WITH_TIMEOUT(w->player()->position() > 1500, 20000);
        const QImage later = w->render()->image();
        QVERIFY(!first.isNull() && !later.isNull());
        QVERIFY(mediafixture::meanDifference(first, later) > 0.5);
        QVERIFY(w->playButton()->isChecked());
        QVERIFY(lmReviewShot(view.get(), QStringLiteral("video-item-playing")));

        // At the end: stopped at 00:00 with the cover.
        QTRY_COMPARE_WITH_TIMEOUT(w->player()->state(), 6, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(w->render()->image(), cover, 5000);
        QCOMPARE(w->positionLabel()->text(), QStringLiteral("00:00"));
        QVERIFY(!w->playButton()->isChecked());
        QVERIFY(!w->bigPlayButton()->isHidden());
        m_view->lmScene()->removeItem(item);
        delete item;
    }

    // While playing, the item paints the frames in order; paused, it stays
    // on its frame, and a seek shows the frame of the new position.
    void videoItemPausesAndSeeks()
    {
        auto* item = new LmGraphicsVideoItem;
        QSignalSpy loaded(item, &LmGraphicsVideoItem::loaded);
        item->setMediaFile(m_ramp);
        m_view->lmScene()->addItem(item);
        item->setPos(10, 10);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        LmVideoPlayer* w = item->player();
        const QImage cover = w->render()->image();
        QVERIFY(!cover.isNull());
        auto view = cornerView(m_view->lmScene());
        view->show();
        QList<double> painted;
        connect(
            w->player(), &LmPlayer::frameChanged, this,
            [&] {
                const QImage shown = w->render()->image();
                if (shown.cacheKey() != cover.cacheKey())
                    painted << mediafixture::brightness(shown);
            },
            Qt::QueuedConnection);

        item->playMedia();
        QTRY_VERIFY_WITH_TIMEOUT(w->player()->position() > 2000, 20000);
        item->playMedia(); // pause
        QTRY_COMPARE_WITH_TIMEOUT(w->player()->state(), 4, 10000);
        QVERIFY2(painted.size() >= 5, qPrintable(QString::number(painted.size())));
        for (int i = 1; i < painted.size(); ++i)
            QVERIFY2(painted.at(i) >= painted.at(i - 1) - 1, qPrintable(QString::number(i)));
        QTest::qWait(300);
        const double paused = mediafixture::brightness(w->render()->image());
        QTest::qWait(500);
        QCOMPARE(mediafixture::brightness(w->render()->image()), paused);
        QVERIFY(!w->bigPlayButton()->isHidden());

        // 4.5 s into the ramp: luma 16 + 180, grey about 209.
        w->player()->seek(4500);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(mediafixture::brightness(w->render()->image()) - 209) < 12,
                                  qPrintable(QString::number(mediafixture::brightness(w->render()->image()))), 20000);
        QCOMPARE(w->player()->state(), 4);
        QVERIFY(lmReviewShot(view.get(), QStringLiteral("video-item-paused-seek")));

        item->playMedia(); // resume to the end: the cover again
        QTRY_COMPARE_WITH_TIMEOUT(w->player()->state(), 6, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(w->render()->image(), cover, 5000);
        m_view->lmScene()->removeItem(item);
        delete item;
    }

    // An audio clip's length, measured without playing it.
    // A late paint (a busy machine) delays the next frame and loses none:
    // each frame rendered while playing is painted, none twice.
    void videoItemPaintsEveryFrame()
    {
        auto* item = new LmGraphicsVideoItem;
        QSignalSpy loaded(item, &LmGraphicsVideoItem::loaded);
        item->setMediaFile(m_clip);
        m_view->lmScene()->addItem(item);
        item->setPos(10, 10);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        LmVideoPlayer* w = item->player();
        const qint64 cover = w->render()->image().cacheKey();
        auto view = cornerView(m_view->lmScene());
        view->show();

        // The frames seen as each paint begins: the one painted before.
        class PaintLog : public QObject
        {
        public:
            explicit PaintLog(WidgetRender* render) : m_render(render) {}
            QList<qint64> frames;

        protected:
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                const QImage shown = m_render->image();
                if (event->type() == QEvent::Paint && !shown.isNull()
                    && (frames.isEmpty() || frames.last() != shown.cacheKey()))
                    frames << shown.cacheKey();
                return QObject::eventFilter(watched, event);
            }

        private:
            WidgetRender* m_render;
        } log(w->render());
        w->render()->installEventFilter(&log);
        int rendered = 0;
        connect(w->player(), &LmPlayer::frameChanged, this, [&] {
            if (w->player()->state() == 3)
                ++rendered;
        });
        // The event loop stalls 45 ms in every 65, longer than a frame lasts.
        QTimer busy;
        connect(&busy, &QTimer::timeout, [] { QThread::msleep(45); });
        busy.start(20);

        item->playMedia();
        QTRY_COMPARE_WITH_TIMEOUT(w->player()->state(), 6, 30000);
        QTest::qWait(500); // the cover is back and painted
        busy.stop();
        log.frames.removeAll(cover);
        log.frames.removeAll(w->render()->image().cacheKey());
        QVERIFY2(rendered >= 10, qPrintable(QString::number(rendered)));
        // The last frame may be rendered just as the end clears it.
        QVERIFY2(log.frames.size() >= rendered - 1 && log.frames.size() <= rendered,
                 qPrintable(QStringLiteral("%1 painted of %2").arg(log.frames.size()).arg(rendered)));
        QCOMPARE(QSet<qint64>(log.frames.begin(), log.frames.end()).size(), log.frames.size());
        delete item;
    }

    void audioMeasured()
    {
        LmAudioPlayer w(nullptr);
        w.setMedia(m_tone);
        QTRY_VERIFY_WITH_TIMEOUT(w.duration() > 0, 30000);
        QVERIFY2(qAbs(w.duration() - 2000) < 200, qPrintable(QString::number(w.duration())));
        QCOMPARE(w.timeLabel()->text(), QStringLiteral("00:00/00:02"));
        QCOMPARE(w.player()->state(), 0);
    }

    // A file that is no media: black, and playing it ends stopped at 00:00,
    // also when it should loop.
    void fileThatCannotBePlayed_data()
    {
        QTest::addColumn<int>("playType");
        QTest::newRow("once") << 0;
        QTest::newRow("loop") << 1;
    }

    void fileThatCannotBePlayed()
    {
        QFETCH(int, playType);
        LmVideoPlayer w(nullptr);
        w.setPlayType(playType);
        QSignalSpy loaded(&w, &LmVideoPlayer::loaded);
        w.setMedia(m_text, false);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QCOMPARE(w.size(), QSize(1136, 640));
        QVERIFY(w.render()->image().isNull());
        QSignalSpy states(w.player(), &LmPlayer::stateChanged);
        w.togglePlay();
        QTRY_COMPARE_WITH_TIMEOUT(w.player()->state(), 6, 20000);
        QTest::qWait(1500);
        QCOMPARE(w.player()->state(), 6);
        QCOMPARE(states.count(QList<QVariant>{6}), 1);
        QCOMPARE(w.positionLabel()->text(), QStringLiteral("00:00"));
        QVERIFY(!w.playButton()->isChecked());
    }
};

QTEST_MAIN(tst_MediaClips)
#include "tst_mediaclips.moc"
