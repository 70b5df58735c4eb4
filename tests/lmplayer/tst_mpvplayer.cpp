/*
 * Drives the players made by PlayerCreator in this process, with real files and real libmpv, and
 * checks the signals, states and frames they report. All players share the one engine behind
 * LmMpvPlayer::instance(), which serves one owner at a time and outlives the cases, so their order
 * matters: the first video fixes the frame size that a later case expects. The states seen here
 * are 0 before any play, 1 and 2 on the way to 3 for playing, 4 for paused, 5 for released and 6
 * for ended. Signals arrive through the event loop, so the cases wait with a time limit rather
 * than check at once.
 */
#include "lmplayer.h"
#include "mediafixture.h"
#include "private/lmmpvplayer.h"
#include "private/mpvplayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace mediafixture;

namespace {

// Records the states a player reports.
class StateLog : public QObject
{
public:
    explicit StateLog(LmPlayer* p)
    {
        // Passing this as context drops the connection with the log. In the cases the log is
        // declared after its player and so goes first, and states reported while the player is
        // destroyed are not recorded.
        connect(p, &LmPlayer::stateChanged, this, [this](int s) { states.append(s); });
    }
    // Looks through everything recorded since the list was last cleared, so a state seen earlier
    // returns true at once. Clear states before waiting for a state to come again. qWait runs the
    // event loop, which is how new states arrive.
    bool waitFor(int state, int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (!states.contains(state) && t.elapsed() < ms)
            QTest::qWait(20);
        return states.contains(state);
    }
    // True when `seq` appears in order (other states may sit in between).
    bool inOrder(const QList<int>& seq) const
    {
        // at counts how much of seq has been matched. For {1, 2, 3}, the states 1, 2, 4, 3 move it
        // to 3 and pass; 2, 1, 3 match just the 1 and fail. An empty seq passes.
        int at = 0;
        for (int s : states) {
            if (at < seq.size() && s == seq.at(at))
                ++at;
        }
        return at == seq.size();
    }
    // Public so that a case can clear it between its steps.
    QList<int> states;
};

} // namespace

class TestMpvPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void factory_data();
    void factory();
    void playVideoRendersFrames();
    void hardwareDecodingChoice();
    void pauseResumeSeekStop();
    void secondPlayerTakesOver();
    void volumeAndAudioLength();
    void playAfterRelease();
    void nonMediaFileEnds();
    void laterVideoKeepsFirstSizeUntilResize();
    void framesInOrderAndKeptWhileHeld();
    void pausedSeekRendersTheTarget_data();
    void pausedSeekRendersTheTarget();
    void quietOnStandardError();

private:
    QTemporaryDir m_dir;
    QString m_pattern;
    QString m_long;
    QString m_tone;
    QString m_text;
    QString m_wide;
    QString m_ramp;
    // First frame of m_long, made by referenceFrame() and not by the player under test.
    QImage m_reference;
    // The shared engine; the test does not own it and must not delete it.
    LmMpvPlayer* m_engine = nullptr;
};

void TestMpvPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Checked before the media is made, so a missing tool is named instead of showing up as an
    // empty path.
    QVERIFY2(!realTool("ffmpeg").isEmpty(), "ffmpeg is needed to make the test media");
    m_pattern = testVideo(m_dir.filePath("pattern.mp4"));
    // Ten seconds leave room to pause, seek and hand over before the file ends by itself.
    m_long = testVideo(m_dir.filePath("long.mp4"), "160x120", 10);
    m_tone = tone(m_dir.filePath("tone.wav"), 10);
    // Plain text under a media name, for nonMediaFileEnds.
    m_text = textFile(m_dir.filePath("notes.mp4"));
    // An aspect of 2:1, unlike the 4:3 of the first video, so fitting it into that size must leave
    // bars.
    m_wide = testVideo(m_dir.filePath("wide.mp4"), "200x100", 10);
    m_ramp = rampVideo(m_dir.filePath("ramp.mp4"));
    m_reference = referenceFrame(m_long, m_dir.filePath("ref0.png"));
    QCOMPARE(m_reference.size(), QSize(160, 120));
    QVERIFY(!m_pattern.isEmpty() && !m_long.isEmpty() && !m_tone.isEmpty() && !m_text.isEmpty()
            && !m_wide.isEmpty() && !m_ramp.isEmpty());
    m_engine = LmMpvPlayer::instance();
    // No sound device on a test machine.
    m_engine->setExtraOption("ao", "null");
}

// Runs after every case and every row, when the case's own players are already gone. It therefore
// asks the engine for the current owner and stops on its behalf, so the next case starts with
// nothing playing.
void TestMpvPlayer::cleanup()
{
    const QString owner = m_engine->owner();
    const int s = m_engine->state(owner);
    if (s != 0 && s != 5 && s != 6) {
        m_engine->stop(owner);
        // Stopping takes effect later, so wait until the engine reports the end or a release.
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->state(owner) == 6 || m_engine->state(owner) == 5, 10000);
    }
}

void TestMpvPlayer::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1 libmpv") << 1 << true;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestMpvPlayer::factory()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    // An unknown type gives a null pointer, not a default player.
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(type));
    QCOMPARE(p != nullptr, made);
    if (!p)
        return;
    QCOMPARE(p->state(), 0);
    QVERIFY(!p->isPlaying());
    QCOMPARE(p->reserved2(), 0);
    // Hardware decoding is on unless setIsHard says otherwise; hardwareDecodingChoice sees the
    // same default as "auto-safe".
    QVERIFY(p->isHard());
    // Without a parent the caller owns the player, which is what lets the cases hold it in a
    // unique_ptr.
    QVERIFY(p->parent() == nullptr);
}

void TestMpvPlayer::playVideoRendersFrames()
{
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    // The spies are connected before play so that no early signal is missed; several counts below
    // must be exact.
    QSignalSpy sizeSpy(p.get(), &LmPlayer::frameSize);
    QSignalSpy frameSpy(p.get(), &LmPlayer::frameChanged);
    QSignalSpy startedSpy(p.get(), &LmPlayer::started);
    QSignalSpy lengthSpy(p.get(), &LmPlayer::lengthChanged);
    QSignalSpy durationSpy(p.get(), &LmPlayer::durationChanged);

    p->play(m_long);
    QCOMPARE(p->mediaFile(), m_long);
    QVERIFY(log.waitFor(3));
    QVERIFY2(log.inOrder({1, 2, 3}), qPrintable(QString("states: %1").arg(log.states.size())));
    QVERIFY(p->isPlaying());
    QCOMPARE(p->state(), 3);
    QCOMPARE(startedSpy.count(), 1);
    // In milliseconds. A moving position shows that the file really plays, beyond the state saying
    // so.
    QTRY_VERIFY_WITH_TIMEOUT(p->position() > 300, 20000);

    QTRY_VERIFY_WITH_TIMEOUT(sizeSpy.count() == 1, 20000);
    QCOMPARE(sizeSpy.at(0).at(0).toInt(), 160);
    QCOMPARE(sizeSpy.at(0).at(1).toInt(), 120);

    // The length is announced once for the file, and durationChanged carries the same value.
    QCOMPARE(lengthSpy.count(), 1);
    QVERIFY(qAbs(lengthSpy.at(0).at(0).toLongLong() - 10000) <= 50);
    QCOMPARE(durationSpy.count(), 1);
    QCOMPARE(durationSpy.at(0).at(0).toLongLong(), lengthSpy.at(0).at(0).toLongLong());
    QVERIFY(qAbs(p->duration() - 10000) <= 50);

    QTRY_VERIFY_WITH_TIMEOUT(frameSpy.count() > 0, 20000);
    const QImage frame = p->currentFrame();
    QCOMPARE(frame.size(), QSize(160, 120));
    frame.save(reviewFolder() + "/mpvplayer_frame.png");

    // The picture is the video's, not an empty or foreign buffer.
    const double diff = meanDifference(frame, m_reference);
    // The reference is the first frame while this one is taken later in playback, so the two are
    // compared loosely.
    QVERIFY2(diff >= 0 && diff < 12, qPrintable(QString::number(diff)));
    QImage black(160, 120, QImage::Format_RGB32);
    black.fill(Qt::black);
    // If the reference itself were black, an empty frame would pass the check above; this one
    // rules that out.
    QVERIFY(meanDifference(frame, black) > 60);

    // The file plays to its end.
    p->seek(9500.0);
    // The seek to 9500 ms leaves about half a second of the ten to play.
    QVERIFY(log.waitFor(6));
    QCOMPARE(p->state(), 6);
    QVERIFY(!p->isPlaying());
    // A render job already queued may finish just after the end is reported.
    QTRY_VERIFY(p->currentFrame().isNull());
}

void TestMpvPlayer::hardwareDecodingChoice()
{
    // Starts from the mpv instance that an earlier case left behind, so a case that plays has to
    // run before this one.
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    // The instance of the previous test was made by a player that never
    // called setIsHard.
    QVERIFY(m_engine->hasInstance());
    QCOMPARE(m_engine->mpvProperty("hwdec").toString(), QString("auto-safe"));

    // Releasing drops the instance and the next play makes a new one. The choice is changed while
    // there is none, so the new instance must be made with it.
    p->release();
    QVERIFY(!m_engine->hasInstance());
    p->setIsHard(false);
    p->play(m_pattern);
    QVERIFY(m_engine->hasInstance());
    // In mpv, "no" means decoding in software.
    QCOMPARE(m_engine->mpvProperty("hwdec").toString(), QString("no"));
    QVERIFY(log.waitFor(3));

    p->release();
    p->setIsHard(true);
    p->play(m_pattern);
    QCOMPARE(m_engine->mpvProperty("hwdec").toString(), QString("auto-safe"));
    QVERIFY(log.waitFor(3));
}

void TestMpvPlayer::pauseResumeSeekStop()
{
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    p->play(m_long);
    QVERIFY(log.waitFor(3));
    // Lets the clock run first, so that a position standing still after the pause means something.
    QTRY_VERIFY_WITH_TIMEOUT(p->position() > 200, 20000);

    log.states.clear();
    p->pause();
    QVERIFY(log.waitFor(4));
    QCOMPARE(p->state(), 4);
    QVERIFY(!p->isPlaying());
    const qint64 before = p->position();
    // At normal speed 700 ms would move the position far beyond the 50 ms allowed.
    QTest::qWait(700);
    QVERIFY2(qAbs(p->position() - before) <= 50, qPrintable(QString("%1 %2").arg(before).arg(p->position())));

    log.states.clear();
    p->resume();
    QVERIFY(log.waitFor(3));
    QTRY_VERIFY_WITH_TIMEOUT(p->position() > before + 150, 20000);

    p->seek(3500.0);
    // Allows the seek to land 100 ms early. The upper bound catches one that runs towards the end
    // of the file.
    QTRY_VERIFY_WITH_TIMEOUT(p->position() >= 3400, 20000);
    QVERIFY2(p->position() < 8000, qPrintable(QString::number(p->position())));

    // Stop on a paused file resumes it first, then ends it.
    log.states.clear();
    p->pause();
    QVERIFY(log.waitFor(4));
    log.states.clear();
    p->stop();
    QVERIFY(log.waitFor(6));
    // The pause flag belongs to the mpv instance and not to the file, so if it stayed set the next
    // file would start paused.
    QCOMPARE(m_engine->mpvProperty("pause").toBool(), false);
    // The late news of the resume must not bring the ended file back to life.
    QTest::qWait(500);
    QCOMPARE(p->state(), 6);
    QCOMPARE(log.states.last(), 6);
    QVERIFY(!p->isPlaying());
}

void TestMpvPlayer::secondPlayerTakesOver()
{
    std::unique_ptr<LmPlayer> a(PlayerCreator::create(1));
    std::unique_ptr<LmPlayer> b(PlayerCreator::create(1));
    StateLog logA(a.get());
    StateLog logB(b.get());

    a->play(m_long);
    QVERIFY(logA.waitFor(3));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(a->duration() - 10000) <= 60, 20000);
    const qint64 aDuration = a->duration();

    b->play(m_tone);
    // The engine is still busy with A's file, so B's play is held back. A must be told 6 first,
    // then B goes through 1, 2 and 3, and the pending mark is gone by then.
    QVERIFY(static_cast<MpvPlayer*>(b.get())->restartPending());
    QVERIFY(logA.waitFor(6));
    QVERIFY(logB.waitFor(3));
    QVERIFY(logB.inOrder({1, 2, 3}));
    // The end of A's file belongs to A; B must not take it for its own.
    QVERIFY(!logB.states.contains(6));
    QVERIFY(!static_cast<MpvPlayer*>(b.get())->restartPending());
    QCOMPARE(a->state(), 6);
    QCOMPARE(b->state(), 3);

    // A no longer owns the engine: its operations are refused and its
    // queries answer from its own cache.
    QTest::ignoreMessage(QtDebugMsg, "not pause");
    a->pause();
    // Gives a pause that wrongly got through time to show in B's state.
    QTest::qWait(400);
    QCOMPARE(b->state(), 3);
    QTest::ignoreMessage(QtDebugMsg, "not duration");
    // Compared exactly with the value saved earlier, because B's file is about as long and a
    // tolerance would hide an answer taken from it.
    QCOMPARE(a->duration(), aDuration);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(b->duration() - 10000) <= 60, 20000);

    // Playing again on the owner restarts its own file.
    logB.states.clear();
    b->play(m_tone);
    QVERIFY(logB.waitFor(6));
    QVERIFY(logB.waitFor(3));
    // waitFor ignores order, so this is what proves that the old run ended before the new one
    // began.
    QVERIFY(logB.inOrder({6, 1, 2, 3}));
}

void TestMpvPlayer::volumeAndAudioLength()
{
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    QSignalSpy lengthSpy(p.get(), &LmPlayer::lengthChanged);
    // Set before this player has played anything, so the value has to be kept and applied when the
    // play starts.
    p->setVolume(30);
    p->play(m_tone);
    QVERIFY(log.waitFor(3));
    QCOMPARE(p->volume(), 30);
    p->setVolume(70);
    QCOMPARE(p->volume(), 70);
    QCOMPARE(lengthSpy.count(), 1);
    QVERIFY(qAbs(lengthSpy.at(0).at(0).toLongLong() - 10000) <= 60);

    std::unique_ptr<LmPlayer> other(PlayerCreator::create(1));
    QTest::ignoreMessage(QtDebugMsg, "not volume");
    // A player that does not own the engine gets -1 for the volume, unlike the duration, which it
    // answers from its cache. ignoreMessage also makes the case fail if the debug line does not
    // appear.
    QCOMPARE(other->volume(), -1);
}

void TestMpvPlayer::playAfterRelease()
{
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    p->play(m_tone);
    QVERIFY(log.waitFor(3));
    p->release();
    QVERIFY(!m_engine->hasInstance());
    // Checked without running the event loop, so release() must set the state and report it before
    // it returns.
    QCOMPARE(p->state(), 5);
    QVERIFY(log.states.contains(5));

    // The next play makes a new instance and really plays.
    log.states.clear();
    p->play(m_tone);
    QVERIFY(m_engine->hasInstance());
    QVERIFY(log.waitFor(3));
    QVERIFY(log.inOrder({1, 2, 3}));
}

void TestMpvPlayer::nonMediaFileEnds()
{
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    QSignalSpy frameSpy(p.get(), &LmPlayer::frameChanged);
    p->play(m_text);
    // A file that cannot be played ends in 6 just like one played through. What tells them apart
    // is that 3 was not reported.
    QVERIFY(log.waitFor(6));
    QVERIFY(!log.states.contains(3));
    QCOMPARE(p->state(), 6);
    QVERIFY(!p->isPlaying());
    QVERIFY(p->currentFrame().isNull());

    // A missing file ends the same way.
    log.states.clear();
    p->play(m_dir.filePath("missing.mp4"));
    QVERIFY(log.waitFor(6));
    QVERIFY(!log.states.contains(3));
}

void TestMpvPlayer::laterVideoKeepsFirstSizeUntilResize()
{
    // Relies on playVideoRendersFrames having shown a 160x120 video first; as the first video,
    // this one would set the size itself.
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    QSignalSpy sizeSpy(p.get(), &LmPlayer::frameSize);
    QSignalSpy frameSpy(p.get(), &LmPlayer::frameChanged);
    p->play(m_wide);
    QVERIFY(log.waitFor(3));
    QTRY_VERIFY_WITH_TIMEOUT(frameSpy.count() > 0, 20000);
    // The engine keeps the size of the first video of the process.
    QCOMPARE(sizeSpy.count(), 0);
    QImage frame = p->currentFrame();
    QCOMPARE(frame.size(), QSize(160, 120));
    // 200 x 100 in 160 x 120 keeps its aspect: black bars above and below.
    QCOMPARE(QColor(frame.pixel(80, 2)).value(), 0);
    // The factor is the smaller of 160/200 and 120/100, so 0.8, and the video covers 160x80 with
    // bars of (120 - 80) / 2 = 20 rows. Row 2 lies in the upper bar, row 60 in the picture.
    QVERIFY(QColor(frame.pixel(80, 60)).value() > 40);

    p->resize(320, 240);
    // The new size shows with a frame rendered after the call, so this has to wait for one.
    QTRY_COMPARE_WITH_TIMEOUT(p->currentFrame().size(), QSize(320, 240), 20000);

    // Sizes beyond what is sane are refused.
    p->resize(100000, 100000);
    // Cleared after the refused call, so the size checked next comes with a frame delivered since
    // then and not with an old one.
    frameSpy.clear();
    QTRY_VERIFY_WITH_TIMEOUT(frameSpy.count() > 0, 20000);
    QCOMPARE(p->currentFrame().size(), QSize(320, 240));
}

namespace {
// The grey level of the ramp video's frame at ms.
double rampLevel(double ms)
{
    // Luma climbs by 40 a second, and the 219 steps of limited range spread over 255 grey levels.
    // At 1000 ms that gives about 47, at 4000 ms about 186, and from 5475 ms on it stays at 255.
    return qMin(255.0, ms / 1000.0 * 40.0 * 255.0 / 219.0);
}
} // namespace

void TestMpvPlayer::framesInOrderAndKeptWhileHeld()
{
    // Every frame handed out is kept here, as a painter would keep the one
    // it shows: the renderer must take other buffers for the next frames.
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    QList<QImage> held;
    QList<double> levels;
    connect(p.get(), &LmPlayer::frameChanged, this, [&] {
        const QImage frame = p->currentFrame();
        if (frame.isNull())
            return;
        QCOMPARE(frame.format(), QImage::Format_RGB32);
        // Copying a QImage shares its pixels, so this holds on to the very buffer that was handed
        // out. The brightness noted next to it is the value to compare with later.
        held << frame;
        levels << brightness(frame);
    });
    p->play(m_ramp);
    QVERIFY(log.waitFor(6, 40000));
    // Makes sure the loop below has enough frames to compare.
    QVERIFY2(held.size() >= 20, qPrintable(QString::number(held.size())));
    for (int i = 0; i < held.size(); ++i) {
        // Measured again after playback: a buffer reused for a later, brighter frame would no
        // longer match its first value.
        QCOMPARE(brightness(held.at(i)), levels.at(i));
        if (i > 0)
            QVERIFY2(levels.at(i) >= levels.at(i - 1) - 1,
                     qPrintable(QString("frame %1: %2 after %3").arg(i).arg(levels.at(i)).arg(levels.at(i - 1))));
    }
    // A renderer that repeats one frame would satisfy the order check, so the levels must also
    // span most of the ramp.
    QVERIFY2(levels.last() - levels.first() > 150, qPrintable(QString("%1 %2").arg(levels.first()).arg(levels.last())));
    QVERIFY(p->currentFrame().isNull());
}

void TestMpvPlayer::pausedSeekRendersTheTarget_data()
{
    QTest::addColumn<double>("target");
    // The case pauses soon after 2000 ms, at a level of about 93. The targets lie at about 186 and
    // 47, so the paused frame cannot be mistaken for either.
    QTest::newRow("forward") << 4000.0;
    QTest::newRow("back") << 1000.0;
}

void TestMpvPlayer::pausedSeekRendersTheTarget()
{
    QFETCH(double, target);
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    StateLog log(p.get());
    p->play(m_ramp);
    QVERIFY(log.waitFor(3));
    QTRY_VERIFY_WITH_TIMEOUT(p->position() > 2000, 20000);
    p->pause();
    QVERIFY(log.waitFor(4));
    // Created once the pause is reported, so the frames of normal playback before it do not count.
    QSignalSpy frames(p.get(), &LmPlayer::frameChanged);
    p->seek(target);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 20000);
    // Keeps trying, since the first frame after the seek need not be the target yet. A tolerance
    // of 12 levels is about 260 ms of the ramp.
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(brightness(p->currentFrame()) - rampLevel(target)) < 12,
                              qPrintable(QString("%1 for %2").arg(brightness(p->currentFrame())).arg(rampLevel(target))),
                              20000);
    // Rendering the target must not set playback going again.
    QCOMPARE(p->state(), 4);
}

// A clip played from start to end writes nothing of libmpv's own to the
// board's standard error (its status lines, a hundred for a few seconds);
// what goes wrong still reaches our log as a warning.
void TestMpvPlayer::quietOnStandardError()
{
    const QString captured = m_dir.filePath("stderr.txt");
    // Text still buffered would otherwise land in the captured file and be blamed on the player.
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = ::open(QFile::encodeName(captured).constData(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    QVERIFY(saved >= 0 && file >= 0);
    // Redirects the descriptor itself, so output that the library writes directly is caught too,
    // not just Qt's messages.
    dup2(file, STDERR_FILENO);
    ::close(file);
    {
        std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
        StateLog log(p.get());
        p->play(m_pattern);
        const bool ended = log.waitFor(6);
        // Flush while the descriptor still points at the file, then put the real one back. This
        // comes before the check on ended, because a failing QVERIFY returns at once and would
        // leave standard error redirected for the rest of the run.
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        ::close(saved);
        QVERIFY(ended);
    }
    QFile f(captured);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Anything the process wrote to standard error during playback counts, whoever wrote it; blank
    // lines are let through.
    const QByteArray written = f.readAll();
    // ("V: 00:00:01 / 00:00:02 (50%)" and the like, one for each step.)
    QVERIFY2(written.trimmed().isEmpty(), written.left(400).constData());
}

QTEST_MAIN(TestMpvPlayer)
#include "tst_mpvplayer.moc"
