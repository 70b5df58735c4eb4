// The video and audio player widgets against a recording player: sizes
// from the capture answer, the play states, loop at the end, the time
// labels, slider drags and folding; pictures of both for a reviewer.

#include "LmAudioPlayer.h"
#include "LmFakePlayer.h"
#include "LmReviewShot.h"
#include "LmVideoPlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Tests the player widgets without any media by taking the player's part: fakes.last is the player
// behind the widget, it records the calls it gets as text, and the test answers the capture, sets
// states and reports positions in its place. Each test declares its LmFakePlayers before the
// widget, so it is there when the widget gets its player and is destroyed after it. States are
// plain numbers, and the rows of videoToggle_data() say what each one means. Many tests empty the
// recorded calls just before the action they check, so that setup calls do not count.
class tst_MediaPlayers : public QObject
{
    Q_OBJECT

private:
    // Holds the cover pictures that the cover tests write and then hand to the widget by path.
    QTemporaryDir m_dir;

    // A video widget whose capture has answered with a picture of size.
    std::unique_ptr<LmVideoPlayer> loadedVideo(LmFakePlayers& fakes, qint64 duration, int playType = 0)
    {
        auto w = std::make_unique<LmVideoPlayer>(nullptr);
        w->setPlayType(playType);
        w->setMedia(QStringLiteral("/lesson/res/v.mp4"), false);
        // The capture answers only when a test says so. Without this line the widget would have
        // neither the size nor the length of its video.
        fakes.last->answerCapture(QString(), QSize(1280, 720), duration);
        return w;
    }

    // Presses and releases the mouse on the middle of a slider.
    static void clickSlider(QSlider* slider, bool release = true)
    {
        // With release false the button stays down, so the caller can check the held state and
        // must send the release itself.
        const QPoint at(slider->width() / 2, slider->height() / 2);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
        if (release)
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Objects given to deleteLater() wait for an event loop that may not run between tests, so
    // their deletion is forced after each row.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // ------------------------------------------------------------ video

    // The widget size for the video frame the capture reports.
    void videoSizing_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("widget");
        // A fixed size and not an exact scaling: 640 * 16 / 9 would be about 1138.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1136, 640);
        // 1366 / 768 is 1.7786 and 16 / 9 is 1.7778, so the ratio has to be compared with some
        // tolerance.
        QTest::newRow("1366x768 counts as 16:9") << QSize(1366, 768) << QSize(1136, 640);
        QTest::newRow("1440x1080") << QSize(1440, 1080) << QSize(1024, 768);
        // Wider than 16:9, so the width is the limit: 1136 * 900 / 2000 = 511.2, cut to 511.
        QTest::newRow("2000x900") << QSize(2000, 900) << QSize(1136, 511);
        // Stays as it is although it is wider than the 1136 that larger 16:9 frames get.
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(1280, 720);
        // An upright 9:16 frame is fitted to a height of 720: 720 * 1080 / 1920 = 405.
        QTest::newRow("1080x1920") << QSize(1080, 1920) << QSize(405, 720);
        QTest::newRow("1080x1440") << QSize(1080, 1440) << QSize(576, 768);
        // Other upright frames are fitted to a height of 768: 768 * 1000 / 1500 = 512.
        QTest::newRow("1000x1500") << QSize(1000, 1500) << QSize(512, 768);
        QTest::newRow("720x720") << QSize(720, 720) << QSize(720, 720);
        QTest::newRow("failed capture") << QSize(1136, 640) << QSize(1136, 640);
        QTest::newRow("no size") << QSize(0, 0) << QSize(1136, 640);
    }

    void videoSizing()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, widget);
        LmFakePlayers fakes;
        LmVideoPlayer w(nullptr);
        QSignalSpy loaded(&w, &LmVideoPlayer::loaded);
        w.setMedia(QStringLiteral("/lesson/res/v.mp4"), false);
        // Compares the whole list, so setting the media must cause this one call and no other
        // before the capture answers.
        QCOMPARE(fakes.last->calls, QStringList({"captureByFFmpeg /lesson/res/v.mp4 0x0"}));
        fakes.last->answerCapture(QString(), frame, 5000);
        QCOMPARE(w.size(), widget);
        QCOMPARE(loaded.count(), 1);
        // The widget is sized in logical pixels, the player in device pixels: at a ratio of 2, a
        // 1280x720 widget asks for 2560x1440.
        const qreal ratio = qApp->devicePixelRatio();
        QVERIFY(fakes.last->calls.contains(
            QStringLiteral("resize %1x%2").arg(int(widget.width() * ratio)).arg(int(widget.height() * ratio))));
        QCOMPARE(w.duration(), qint64(5000));
        QCOMPARE(w.durationLabel()->text(), QStringLiteral("00:05"));
    }

    // A read item keeps its stored size whatever the video's frame.
    void videoKeepsItsSize()
    {
        LmFakePlayers fakes;
        LmVideoPlayer w(nullptr);
        w.resize(600, 400);
        // The second argument, true, keeps the size the widget already has, so resize() has to
        // come first.
        w.setMedia(QStringLiteral("/lesson/res/v.mp4"), true);
        fakes.last->answerCapture(QString(), QSize(1920, 1080), 0);
        QCOMPARE(w.size(), QSize(600, 400));
        const qreal ratio = qApp->devicePixelRatio();
        // The player must still be told the kept size, or it would render for other dimensions
        // than the widget shows.
        QVERIFY(fakes.last->calls.contains(
            QStringLiteral("resize %1x%2").arg(int(600 * ratio)).arg(int(400 * ratio))));
    }

    // One capture per media: a second setMedia before the answer is
    // ignored; once there is a cover, setMedia shows it again.
    void videoOneCapture()
    {
        LmFakePlayers fakes;
        LmVideoPlayer w(nullptr);
        w.setMedia(QStringLiteral("/a.mp4"), false);
        w.setMedia(QStringLiteral("/b.mp4"), false);
        QCOMPARE(fakes.last->count(QStringLiteral("captureByFFmpeg")), 1);
        // The first media wins: /b.mp4 came while the capture of /a.mp4 was unanswered and must
        // leave no trace.
        QCOMPARE(w.media(), QStringLiteral("/a.mp4"));
        const QString cover = m_dir.filePath(QStringLiteral("cover.png"));
        QImage red(32, 18, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(cover));
        fakes.last->answerCapture(cover, QSize(320, 180), 1000);
        QCOMPARE(w.coverImage(), cover);
        QCOMPARE(w.render()->image().pixelColor(5, 5), QColor(Qt::red));
        // Drops the picture and the media but not the knowledge of the cover: after the next
        // setMedia() the capture count is still 1 and the red picture is back.
        w.reset();
        QVERIFY(w.render()->image().isNull());
        QVERIFY(!w.isMediaSet());
        w.setMedia(QStringLiteral("/a.mp4"), false);
        QCOMPARE(fakes.last->count(QStringLiteral("captureByFFmpeg")), 1);
        QCOMPARE(w.render()->image().pixelColor(5, 5), QColor(Qt::red));
    }

    // Covers are full frames: the decoded ones kept for videos that share
    // them stay within a memory budget however many 4K videos a page holds,
    // and a cover still shows once it has left the cache.
    void videoCoversKeepToABudget()
    {
        LmFakePlayers fakes;
        LmVideoPlayer w(nullptr);
        // Decoded at 4 bytes a pixel, one such frame takes 3840 * 2160 * 4 / 1024 = 32400 KiB, and
        // the six together 194400 KiB.
        QImage frame(3840, 2160, QImage::Format_RGB32);
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        QStringList covers;
        for (int i = 0; i < colours.size(); ++i) {
            frame.fill(colours.at(i));
            covers << m_dir.filePath(QStringLiteral("cover4k-%1.bmp").arg(i));
            QVERIFY(frame.save(covers.last()));
        }
        for (int i = 0; i < covers.size(); ++i) {
            w.setCoverImage(covers.at(i));
            QCOMPARE(w.render()->image().size(), QSize(3840, 2160));
            QCOMPARE(w.render()->image().pixelColor(5, 5), colours.at(i));
            // Checked after every cover and not just at the end, so going over the budget for a
            // while fails too.
            QVERIFY2(LmVideoPlayer::coverCacheKiBInUse() <= LmVideoPlayer::CoverCacheKiB,
                     qPrintable(QString::number(LmVideoPlayer::coverCacheKiBInUse())));
        }
        // A cache that keeps nothing would pass the upper limit, so it must hold something as
        // well.
        QVERIFY(LmVideoPlayer::coverCacheKiBInUse() > 0);
        // The oldest cover is the likeliest to have been dropped. It must show the right colour
        // whether it is cached or read again from its file.
        w.setCoverImage(covers.first());
        QCOMPARE(w.render()->image().pixelColor(5, 5), colours.first());
        w.reset();
    }

    // A capture without a picture leaves the video black.
    void videoFailedCaptureIsBlack()
    {
        LmFakePlayers fakes;
        LmVideoPlayer w(nullptr);
        w.setMedia(QStringLiteral("/a.mp4"), false);
        fakes.last->answerCapture(m_dir.filePath(QStringLiteral("missing.png")), QSize(1136, 640), 0);
        QVERIFY(w.render()->image().isNull());
        // grab() paints the widget into a pixmap without showing it, so this checks what is really
        // painted when there is no image.
        const QImage shown = w.render()->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));
        QCOMPARE(w.positionLabel()->text(), QStringLiteral("00:00"));
    }

    // The buttons follow the player's state.
    void videoStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("bigButton");
        QTest::newRow("playing") << 3 << true << false;
        QTest::newRow("paused") << 4 << false << true;
        QTest::newRow("shut down") << 5 << false << true;
        QTest::newRow("ended") << 6 << false << true;
    }

    void videoStates()
    {
        QFETCH(int, state);
        QFETCH(bool, checked);
        QFETCH(bool, bigButton);
        LmFakePlayers fakes;
        auto w = loadedVideo(fakes, 10000);
        // Both buttons start opposite to what the row expects, so a widget that ignores the state
        // change cannot pass.
        w->playButton()->setChecked(!checked);
        w->bigPlayButton()->setHidden(bigButton);
        fakes.last->setState(state);
        QCOMPARE(w->playButton()->isChecked(), checked);
        // The play button is compared at once, but the big button is given time, so it may follow
        // the state a little later.
        QTRY_COMPARE(!w->bigPlayButton()->isHidden(), bigButton);
    }

    // The play button by state: pause, resume, play or nothing.
    void videoToggle_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("call");
        QTest::newRow("playing") << 3 << "pause";
        QTest::newRow("paused") << 4 << "resume";
        QTest::newRow("nothing loaded") << 0 << "play /lesson/res/v.mp4";
        QTest::newRow("shut down") << 5 << "play /lesson/res/v.mp4";
        QTest::newRow("ended") << 6 << "play /lesson/res/v.mp4";
        // While the file is on its way a click must do nothing: a second play or a pause here
        // would disturb the loading.
        QTest::newRow("loading") << 1 << "";
        QTest::newRow("loaded") << 2 << "";
    }

    void videoToggle()
    {
        QFETCH(int, state);
        QFETCH(QString, call);
        LmFakePlayers fakes;
        auto w = loadedVideo(fakes, 10000);
        // Sets the field itself, where videoStates() goes through setState(): only the click's
        // reaction to the state is tested here.
        fakes.last->m_state = state;
        fakes.last->calls.clear();
        w->playButton()->click();
        QCOMPARE(fakes.last->calls, call.isEmpty() ? QStringList() : QStringList(call));
    }

    // Loop plays again at the end, never after a stop in the middle, and
    // never for a file with no known length. A shut-down player loops the
    // sound only.
    void loopAtTheEnd_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("playType");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("lastReport");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("plays");
        // Builds the same five cases for both widgets, so a change to the loop rule in one of them
        // shows up against the other.
        for (bool video : {true, false}) {
            const char* kind = video ? "video" : "audio";
            // The last report need not reach the length: 9.7 s of 10 counts as the end and 4 s
            // does not. The limit between them is not fixed by these rows.
            QTest::addRow("%s, loop, end after 9.7 s of 10", kind) << video << 1 << qint64(10000) << qint64(9700) << 6 << 1;
            QTest::addRow("%s, loop, stop at 4 s", kind) << video << 1 << qint64(10000) << qint64(4000) << 6 << 0;
            QTest::addRow("%s, loop, shut down at the end", kind)
                << video << 1 << qint64(10000) << qint64(9700) << 5 << (video ? 0 : 1);
            QTest::addRow("%s, once, end", kind) << video << 0 << qint64(10000) << qint64(9700) << 6 << 0;
            // With length and position both 0, a bare comparison would take this for the end and
            // start the unplayable file over and over.
            QTest::addRow("%s, loop, file that cannot be played", kind) << video << 1 << qint64(0) << qint64(0) << 6 << 0;
        }
    }

    void loopAtTheEnd()
    {
        QFETCH(bool, video);
        QFETCH(int, playType);
        QFETCH(qint64, duration);
        QFETCH(qint64, lastReport);
        QFETCH(int, state);
        QFETCH(int, plays);
        LmFakePlayers fakes;
        std::unique_ptr<LmMediaPlayerBase> w;
        QAbstractButton* button = nullptr;
        if (video) {
            auto v = loadedVideo(fakes, duration, playType);
            button = v->playButton();
            // Moving the pointer hands over ownership and leaves the widget where it is, so the
            // button fetched before stays valid.
            w = std::move(v);
        } else {
            auto a = std::make_unique<LmAudioPlayer>(nullptr);
            a->setPlayType(playType);
            a->setMedia(QStringLiteral("/lesson/res/v.mp4"));
            fakes.last->answerCapture(QString(), QSize(), duration);
            button = a->playButton();
            w = std::move(a);
        }
        fakes.last->m_duration = duration;
        button->click();
        fakes.last->setState(3);
        QVERIFY(button->isChecked());
        fakes.last->report(lastReport);
        // Forgets the play call of the click above, so only a restart made by the loop is counted.
        fakes.last->calls.clear();
        fakes.last->setState(state);
        QCOMPARE(fakes.last->count(QStringLiteral("play /lesson/res/v.mp4")), plays);
        if (!plays)
            QVERIFY(!button->isChecked());
        // The audio label also carries the total after a slash, so the check below looks only at
        // how the text begins.
        const QLabel* position = video ? static_cast<LmVideoPlayer*>(w.get())->positionLabel()
                                       : static_cast<LmAudioPlayer*>(w.get())->timeLabel();
        if (!plays)
            QVERIFY(position->text().startsWith(QLatin1String("00:00")));
    }

    void videoClock_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00";
        // Cut and not rounded: 59999 / 1000 gives 59 whole seconds, never 01:00.
        QTest::newRow("59.999 s") << qint64(59999) << "00:59";
        // 3723 s are 1 h 2 min 3 s, and the hour is left out of the text.
        QTest::newRow("3 723 000 ms") << qint64(3723000) << "02:03";
        QTest::newRow("one hour wraps") << qint64(3600000) << "00:00";
    }

    void videoClock()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        LmFakePlayers fakes;
        auto w = loadedVideo(fakes, 0);
        fakes.last->report(ms);
        QCOMPARE(w->positionLabel()->text(), text);
    }

    // A drag on the progress slider: paused while held when playing, a seek
    // at the release, and the item does not move meanwhile.
    void progressDrag_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        // The 5000 only marks where a seek is expected. The loop below compares the beginning of
        // that call, and the true target is checked against the slider.
        QTest::newRow("video playing") << true << 3 << QStringList({"pause", "seek 5000", "resume"});
        QTest::newRow("video paused") << true << 4 << QStringList({"seek 5000"});
        QTest::newRow("audio playing") << false << 3 << QStringList({"pause", "seek 5000", "resume"});
        QTest::newRow("audio paused") << false << 4 << QStringList({"seek 5000"});
    }

    void progressDrag()
    {
        QFETCH(bool, video);
        QFETCH(int, state);
        QFETCH(QStringList, calls);
        LmFakePlayers fakes;
        std::unique_ptr<LmMediaPlayerBase> w;
        QSlider* slider = nullptr;
        if (video) {
            auto v = loadedVideo(fakes, 10000);
            v->showToolBar(true);
            slider = v->progressSlider();
            w = std::move(v);
        } else {
            auto a = std::make_unique<LmAudioPlayer>(nullptr);
            a->setDuration(10000);
            slider = a->progressSlider();
            w = std::move(a);
        }
        fakes.last->m_duration = 10000;
        w->show();
        // Once the window is exposed the layout has its final sizes, and clickSlider() needs them
        // to find the slider's middle.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        fakes.last->m_state = state;
        // Comes after showing the window, so calls made by the widget's own resizing do not get
        // into the compared list.
        fakes.last->calls.clear();
        QVERIFY(w->canMoveItem());
        clickSlider(slider, false);
        // While the slider is held the mouse belongs to it; if the item could move, the same drag
        // would pull it across the page.
        QVERIFY(!w->canMoveItem());
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, slider->height() / 2));
        QVERIFY(w->canMoveItem());
        // Comparing the lengths first keeps the index into the recorded calls within range in the
        // loop.
        QCOMPARE(fakes.last->calls.size(), calls.size());
        for (int i = 0; i < calls.size(); ++i) {
            if (calls[i].startsWith(QLatin1String("seek")))
                QVERIFY2(fakes.last->calls[i].startsWith(QLatin1String("seek")), qPrintable(fakes.last->calls[i]));
            else
                QCOMPARE(fakes.last->calls[i], calls[i]);
        }
        // The seek goes to the handle's place, a whole number of steps.
        const double seek = fakes.last->calls[calls.indexOf(QRegularExpression("seek.*"))].mid(5).toDouble();
        // The slider counts in steps and not in milliseconds, so its value times step() must give
        // the time sent to the player.
        QCOMPARE(seek, double(slider->value()) * w->step());
        QVERIFY(seek > 0 && seek < 10000);
    }

    // ------------------------------------------------------------ audio

    // The length is measured once, unless the item already knows it.
    void audioMeasuresOnce_data()
    {
        QTest::addColumn<qint64>("known");
        QTest::addColumn<int>("captures");
        QTest::newRow("length known") << qint64(5000) << 0;
        QTest::newRow("length unknown") << qint64(0) << 1;
    }

    void audioMeasuresOnce()
    {
        QFETCH(qint64, known);
        QFETCH(int, captures);
        LmFakePlayers fakes;
        LmAudioPlayer w(nullptr);
        // Must come before setMedia(), which decides by the known length whether to ask for a
        // capture.
        w.setDuration(known);
        w.setMedia(QStringLiteral("/lesson/res/a.mp3"));
        QCOMPARE(fakes.last->count(QStringLiteral("capture /lesson/res/a.mp3 0x0")), captures);
        QCOMPARE(fakes.last->count(QStringLiteral("play")), 0);
        // Sent in both rows: even a length known before, 5000 here, gives way to the measured one.
        // 200000 ms are 200 s, shown as 03:20.
        fakes.last->answerCapture(QString(), QSize(), 200000);
        QCOMPARE(w.duration(), qint64(200000));
        QCOMPARE(w.timeLabel()->text(), QStringLiteral("00:00/03:20"));
    }

    // Position and total; an unknown total keeps the last one shown.
    void audioTimeLabel()
    {
        LmFakePlayers fakes;
        LmAudioPlayer w(nullptr);
        // Set on the player and not on the widget: the label takes its total from there when a
        // position is reported. 75000 ms are 01:15.
        fakes.last->m_duration = 200000;
        fakes.last->report(75000);
        QCOMPARE(w.timeLabel()->text(), QStringLiteral("01:15/03:20"));
        fakes.last->m_duration = 0;
        // With the player's length back at 0 the position moves on to 00:07, but the total must
        // not drop to 00:00.
        fakes.last->report(7000);
        QCOMPARE(w.timeLabel()->text(), QStringLiteral("00:07/03:20"));
    }

    // The arrow folds the bar to its play button and back; the bar is drawn
    // both ways for a reviewer.
    void audioFolds()
    {
        LmFakePlayers fakes;
        LmAudioPlayer w(nullptr);
        w.setDuration(200000);
        fakes.last->m_duration = 200000;
        fakes.last->report(75000);
        QCOMPARE(w.size(), QSize(676, 76));
        QVERIFY(lmReviewShot(&w, QStringLiteral("audio-bar-unfolded")));
        // A checked button means a folded bar. Folding changes the width from 676 to 150 and
        // leaves the height at 76.
        w.controlButton()->click();
        QCOMPARE(w.size(), QSize(150, 76));
        QVERIFY(w.controlButton()->isChecked());
        QVERIFY(w.progressSlider()->isHidden());
        QVERIFY(w.timeLabel()->isHidden());
        QVERIFY(lmReviewShot(&w, QStringLiteral("audio-bar-folded")));
        w.controlButton()->click();
        QCOMPARE(w.size(), QSize(676, 76));
        QVERIFY(!w.progressSlider()->isHidden());
        // Folding from code must end in the same state as the click, button included, or the next
        // click would go the wrong way.
        w.setExpanded(false);
        QVERIFY(!w.isExpanded());
        QVERIFY(w.controlButton()->isChecked());
        QCOMPARE(w.size(), QSize(150, 76));
    }

    void audioStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("checked");
        // The last column is the button's state before the click, as set by the player's state
        // alone.
        QTest::newRow("playing") << 3 << "pause" << true;
        QTest::newRow("paused") << 4 << "resume" << false;
        QTest::newRow("ended") << 6 << "play /a.mp3" << false;
        QTest::newRow("loading") << 1 << "" << false;
    }

    void audioStates()
    {
        QFETCH(int, state);
        QFETCH(QString, click);
        QFETCH(bool, checked);
        LmFakePlayers fakes;
        LmAudioPlayer w(nullptr);
        // With the length known, setMedia() starts no capture, so the test has none to answer.
        w.setDuration(1000);
        w.setMedia(QStringLiteral("/a.mp3"));
        fakes.last->setState(state);
        // Compared before the click below, as clicking a checkable button changes its check mark
        // by itself.
        QCOMPARE(w.playButton()->isChecked(), checked);
        fakes.last->calls.clear();
        w.playButton()->click();
        QCOMPARE(fakes.last->calls, click.isEmpty() ? QStringList() : QStringList(click));
    }
};

QTEST_MAIN(tst_MediaPlayers)
#include "tst_mediaplayers.moc"
