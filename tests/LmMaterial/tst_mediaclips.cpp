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
        QVERIFY(!m_clip.isEmpty() && !m_tone.isEmpty() && !m_text.isEmpty());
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

    // An audio clip's length, measured without playing it.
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
