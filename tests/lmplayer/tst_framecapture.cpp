/*
 * Asks players for the cover picture, size and duration of media files, by the separate capture
 * program through capture() and by ffmpeg and ffprobe through captureByFFmpeg(). Most slots go
 * through request(), which makes a player, waits for its captureFrame signal and hands back the
 * signal's arguments. Real tools are checked against media made at the start; failures, hangs and
 * odd metadata come from shell scripts that stand in for a tool, put in place by
 * setCaptureProgram() or by a folder at the front of PATH. Those settings hold for the whole
 * process, so init() and cleanup() restore them around each row.
 */
#include "lmplayer.h"
#include "mediafixture.h"
#include "private/lmframecapture.h"
#include "private/lmmpvplayer.h"

#include <QElapsedTimer>
#include <QThread>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace mediafixture;

namespace {

// The defaults mean that there was no single answer. A default QSize is (-1, -1), which is also
// the right size for a sound file, so it is the duration of -1 that tells the two apart.
struct CaptureAnswer
{
    QString file;
    QString picture;
    QSize size;
    qint64 duration = -1;
    qint64 elapsedMs = 0;
};

} // namespace

class TestFrameCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captureVideo();
    void captureNonAsciiPath();
    void captureAudio();
    void captureNonMediaFails();
    void captureWhileAnotherPlays();
    void captureProgramResults_data();
    void captureProgramResults();

    void ffmpegCapture();
    void ffmpegRotation_data();
    void ffmpegRotation();
    void ffmpegTimeLimits_data();
    void ffmpegTimeLimits();
    void ffmpegMediaPathIsAFile();
    void ffmpegCoverOncePerFile();
    void ffmpegCancelledWhileWaiting();

private:
    // Runs one request and waits for its single answer.
    CaptureAnswer request(bool byFFmpeg, const QString& file, const QSize& size = QSize(0, 0),
                          int timeoutMs = 60000);
    void usePath(const QString& dirFirst, bool keepRest = true);

    QTemporaryDir m_dir;
    QString m_pattern;
    QString m_tone;
    QString m_text;
    // PATH as it was at the start; init() puts it back and usePath() builds on it.
    QByteArray m_path;
};

// realTool() looks both tools up on its first call and keeps the paths, so that call has to come
// before a slot puts scripts into PATH.
void TestFrameCapture::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!realTool("ffmpeg").isEmpty() && !realTool("ffprobe").isEmpty(), "ffmpeg and ffprobe are needed");
    // Three seconds, so that there is a frame at one second, where the ffmpeg capture takes its
    // picture.
    m_pattern = testVideo(m_dir.filePath("pattern.mp4"), "160x120", 3);
    m_tone = tone(m_dir.filePath("tone.wav"), 2);
    // The name ends in .mp4 but the content is text, so a capture that judged by the suffix would
    // be caught.
    m_text = textFile(m_dir.filePath("notes.mp4"));
    QVERIFY(!m_pattern.isEmpty() && !m_tone.isEmpty() && !m_text.isEmpty());
    // This must be set here, because Qt Test calls init() before the first test slot and init()
    // writes the value back to the environment.
    m_path = qgetenv("PATH");
    // The null audio output lets the playing test run on a machine without a sound device.
    LmMpvPlayer::instance()->setExtraOption("ao", "null");
    // The capture program is found beside the library in the build tree.
    QCOMPARE(LmFrameCapture::captureProgram(), LmTestPaths::binDir("/LmPlayerCmd"));
}

void TestFrameCapture::init()
{
    LmFrameCapture::setCaptureProgram(QString());
    LmFrameCapture::setTimeLimit(LmFrameCapture::kDefaultTimeLimitMs);
    qputenv("PATH", m_path);
}

// Qt Test calls this also after a slot that stopped at a failed check, so a script or a short time
// limit does not reach the next slot.
void TestFrameCapture::cleanup()
{
    init();
}

// With keepRest a script in dirFirst hides the real tool of the same name, while the other tool
// and the commands the scripts use are still found. Without it PATH is that one folder.
void TestFrameCapture::usePath(const QString& dirFirst, bool keepRest)
{
    qputenv("PATH", keepRest ? dirFirst.toLocal8Bit() + ':' + m_path : dirFirst.toLocal8Bit());
}

CaptureAnswer TestFrameCapture::request(bool byFFmpeg, const QString& file, const QSize& size, int timeoutMs)
{
    CaptureAnswer a;
    std::unique_ptr<LmPlayer> p(PlayerCreator::create(1));
    // The spy is connected before the request starts, so an answer sent during the call itself is
    // recorded as well.
    QSignalSpy spy(p.get(), &LmPlayer::captureFrame);
    QElapsedTimer clock;
    clock.start();
    if (byFFmpeg)
        p->captureByFFmpeg(file, size);
    else
        p->capture(file, size);
    // wait() reports signals that arrive while it runs. If the answer came earlier, it times out
    // and returns false although the spy is not empty, hence the second condition.
    if (!spy.wait(timeoutMs) && spy.isEmpty())
        return a;
    // Read before the extra wait below, so those 200 ms do not count against a time limit.
    a.elapsedMs = clock.elapsed();
    // Exactly one answer per request.
    QTest::qWait(200);
    // A second answer is as wrong as none: the defaults go back and the caller's checks fail.
    if (spy.count() != 1)
        return a;
    a.file = spy.at(0).at(0).toString();
    a.picture = spy.at(0).at(1).toString();
    a.size = spy.at(0).at(2).toSize();
    a.duration = spy.at(0).at(3).toLongLong();
    return a;
}

void TestFrameCapture::captureVideo()
{
    const CaptureAnswer a = request(false, m_pattern);
    QCOMPARE(a.file, m_pattern);
    QCOMPARE(a.size, QSize(160, 120));
    // The test video has 10 frames a second, so 50 ms is half a frame.
    QVERIFY2(qAbs(a.duration - 3000) <= 50, qPrintable(QString::number(a.duration)));
    QVERIFY(a.picture.startsWith(LmFrameCapture::programCaptureFolder() + "/"));
    QVERIFY(a.picture.endsWith(".png"));

    const QImage picture(a.picture);
    QCOMPARE(picture.size(), QSize(160, 120));
    const QImage reference = referenceFrame(m_pattern, m_dir.filePath("ref0.png"));
    const double diff = meanDifference(picture, reference);
    // meanDifference() returns -1 when the sizes differ or there is no picture. Without the lower
    // bound that value would pass as a very good match.
    QVERIFY2(diff >= 0 && diff < 12, qPrintable(QString::number(diff)));
    QVERIFY(picture.save(reviewFolder() + "/capture_program_frame.png"));

    // The result file is read and removed; the picture stays for the caller.
    QString result = a.picture;
    // Picture and result file share a base name: taking the four characters of ".png" off leaves
    // the name to which ".json" is added.
    result.chop(4);
    QVERIFY(!QFile::exists(result + ".json"));
    QVERIFY(QFile::remove(a.picture));
}

// The name has Chinese characters, a space and an accented letter, and it must come back in the
// answer unchanged.
void TestFrameCapture::captureNonAsciiPath()
{
    const QString file = m_dir.filePath(QString::fromUtf8("课堂 视频 é.mp4"));
    QVERIFY(QFile::copy(m_pattern, file));
    const CaptureAnswer a = request(false, file);
    QCOMPARE(a.file, file);
    QCOMPARE(a.size, QSize(160, 120));
    QVERIFY(QFile::exists(a.picture));
    QFile::remove(a.picture);
}

void TestFrameCapture::captureAudio()
{
    const CaptureAnswer a = request(false, m_tone);
    // A sound file is a success without a picture: the size is invalid, not the 1136 x 640 of a
    // failed capture, and the duration is the real one.
    QCOMPARE(a.size, QSize(-1, -1));
    QVERIFY2(qAbs(a.duration - 2000) <= 50, qPrintable(QString::number(a.duration)));
    QVERIFY(!QFile::exists(a.picture));
}

// A failed capture still answers, with the file asked for, the size 1136 x 640 and duration 0. It
// also names a picture that does not exist, so a caller has to test for the file and not for an
// empty name.
void TestFrameCapture::captureNonMediaFails()
{
    const CaptureAnswer a = request(false, m_text);
    QCOMPARE(a.file, m_text);
    QCOMPARE(a.size, QSize(1136, 640));
    QCOMPARE(a.duration, qint64(0));
    QVERIFY(!a.picture.isEmpty());
    QVERIFY(!QFile::exists(a.picture));
}

void TestFrameCapture::captureWhileAnotherPlays()
{
    std::unique_ptr<LmPlayer> playing(PlayerCreator::create(1));
    playing->play(m_pattern);
    // The state is 3 once the file plays, 4 after pause() and 6 after stop(). Each is waited for
    // because the player changes state some time after the call.
    QTRY_COMPARE_WITH_TIMEOUT(playing->state(), 3, 20000);
    playing->pause();
    QTRY_COMPARE_WITH_TIMEOUT(playing->state(), 4, 20000);
    // Read after the pause has taken effect; while the file played, the position would move on and
    // could not be compared exactly below.
    const qint64 at = playing->position();
    const CaptureAnswer a = request(false, m_tone);
    QVERIFY2(qAbs(a.duration - 2000) <= 50, qPrintable(QString::number(a.duration)));
    // The capture ran in its own process: the paused file was not touched.
    QCOMPARE(playing->state(), 4);
    QCOMPARE(playing->position(), at);
    playing->stop();
    QTRY_COMPARE_WITH_TIMEOUT(playing->state(), 6, 20000);
}

// The script gets the media, picture and result paths as $1, $2 and $3 in Base64. It writes its
// arguments one per line to args.txt beside itself, where the test reads them, and decodes the two
// output paths into pic and res.
void TestFrameCapture::captureProgramResults_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("picture");

    // The fake program records its arguments, then acts as told.
    const QByteArray record = "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                              "res=$(printf %s \"$3\" | base64 -d)\n"
                              "pic=$(printf %s \"$2\" | base64 -d)\n";
    // The picture file holds three letters and no image, so 1920 x 1080 and 5000 must come from
    // the result file.
    QTest::newRow("result 1920x1080") << record + "printf '{\"w\":1920,\"h\":1080,\"duration\":5000}' > \"$res\"\n"
                                                  "printf 'png' > \"$pic\"\nexit 0\n"
                                      << 20000 << QSize(1920, 1080) << qint64(5000) << true;
    // The program leaves part of a picture behind and then reports failure; that picture must be
    // gone when the answer arrives.
    QTest::newRow("exit 1") << record + "printf 'partial' > \"$pic\"\nexit 1\n" << 20000 << QSize(1136, 640)
                            << qint64(0) << false;
    // $$ is the shell's own process number, so the program ends by a signal and not with an exit
    // code.
    QTest::newRow("crash") << record + "kill -SEGV $$\n" << 20000 << QSize(1136, 640) << qint64(0) << false;
    // An exit code of 0 is not enough: a result that cannot be parsed gives the same answer as a
    // failure.
    QTest::newRow("garbage result") << record + "printf 'not json' > \"$res\"\nexit 0\n" << 20000
                                    << QSize(1136, 640) << qint64(0) << false;
    // exec puts sleep in the place of the shell, so ending the process ends the sleep too and
    // leaves no child running.
    QTest::newRow("hangs") << record + "printf 'partial' > \"$pic\"\nexec sleep 60\n" << 1500 << QSize(1136, 640)
                           << qint64(0) << false;
}

void TestFrameCapture::captureProgramResults()
{
    QFETCH(QByteArray, script);
    QFETCH(int, limitMs);
    QFETCH(QSize, size);
    QFETCH(qint64, duration);
    QFETCH(bool, picture);

    QTemporaryDir bin;
    const QString program = bin.filePath("LmPlayerCmd");
    QVERIFY(writeScript(program, script));
    LmFrameCapture::setCaptureProgram(program);
    LmFrameCapture::setTimeLimit(limitMs);

    // This file is not created. The script does not open it, and the first row still expects a
    // success, so the name must reach the program without a check that the file exists.
    const QString media = m_dir.filePath(QString::fromUtf8("mp4 ü.mp4"));
    const CaptureAnswer a = request(false, media);
    QCOMPARE(a.file, media);
    QCOMPARE(a.size, size);
    QCOMPARE(a.duration, duration);
    QCOMPARE(QFile::exists(a.picture), picture);
    // For the hanging row this is 1500 + 10000 = 11500 ms, far below the 60 seconds the script
    // would sleep.
    QVERIFY2(a.elapsedMs < limitMs + 10000, qPrintable(QString::number(a.elapsedMs)));
    QString result = a.picture;
    result.chop(4);
    QVERIFY(!QFile::exists(result + ".json"));

    // Arguments: media, picture and result as Base64 of UTF-8, then the size.
    QFile args(bin.filePath("args.txt"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = args.readAll().split('\n');
    // The text ends with a line break, so split() adds an empty last entry: five arguments give
    // six lines. The check keeps the at() calls below in range.
    QVERIFY(lines.size() >= 5);
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(lines.at(0))), media);
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(lines.at(1))), a.picture);
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(lines.at(2))), result + ".json");
    // Width and height are 0 because request() asks for QSize(0, 0) by default.
    QCOMPARE(lines.at(3), QByteArray("0"));
    QCOMPARE(lines.at(4), QByteArray("0"));
    if (picture)
        QFile::remove(a.picture);
}

void TestFrameCapture::ffmpegCapture()
{
    const CaptureAnswer a = request(true, m_pattern);
    QCOMPARE(a.file, m_pattern);
    QCOMPARE(a.size, QSize(160, 120));
    QVERIFY2(qAbs(a.duration - 3000) <= 50, qPrintable(QString::number(a.duration)));
    QVERIFY(a.picture.startsWith(LmFrameCapture::ffmpegCaptureFolder() + "/"));
    const QImage picture(a.picture);
    QCOMPARE(picture.size(), QSize(160, 120));
    // The frame at one second.
    const QImage reference = referenceFrame(m_pattern, m_dir.filePath("ref1.png"), 1.0);
    const double diff = meanDifference(picture, reference);
    QVERIFY2(diff >= 0 && diff < 8, qPrintable(QString::number(diff)));
    QVERIFY(picture.save(reviewFolder() + "/capture_ffmpeg_frame.png"));
    QFile::remove(a.picture);

    // The host's temporary folder, when registered, takes the pictures.
    QTemporaryDir host;
    QDir::setSearchPaths("lmTempPath", {host.path()});
    const CaptureAnswer h = request(true, m_pattern);
    // The search path holds for the whole process. It is removed before the checks because a
    // failed check leaves the slot at once and would keep it set.
    QDir::setSearchPaths("lmTempPath", {});
    QCOMPARE(QFileInfo(h.picture).absolutePath(), QDir(host.path()).absolutePath());
    QVERIFY(QFile::exists(h.picture));

    // A video shorter than the one second ffmpeg seeks to has no frame there.
    const QString shortVideo = testVideo(m_dir.filePath("short.mp4"), "160x120", 0);
    // testVideo() returns an empty name if ffmpeg refuses to make a video of zero seconds; this
    // part is then skipped.
    if (!shortVideo.isEmpty()) {
        const CaptureAnswer s = request(true, shortVideo);
        QCOMPARE(s.size, QSize(1136, 640));
        QCOMPARE(s.duration, qint64(0));
    }
}

// A quarter turn in either direction swaps width and height, a half turn keeps them, whether it is
// given as a tag or as side data. The extra text goes behind the last field of the video stream,
// so it starts with a comma.
void TestFrameCapture::ffmpegRotation_data()
{
    QTest::addColumn<QByteArray>("streamExtra");
    QTest::addColumn<QSize>("size");
    QTest::newRow("no rotation") << QByteArray() << QSize(1920, 1080);
    QTest::newRow("rotate 90") << QByteArray(",\"tags\":{\"rotate\":\"90\"}") << QSize(1080, 1920);
    QTest::newRow("rotate 180") << QByteArray(",\"tags\":{\"rotate\":\"180\"}") << QSize(1920, 1080);
    QTest::newRow("rotate 270") << QByteArray(",\"tags\":{\"rotate\":\"270\"}") << QSize(1080, 1920);
    QTest::newRow("display matrix -90") << QByteArray(",\"side_data_list\":[{\"rotation\":-90}]") << QSize(1080, 1920);
    QTest::newRow("display matrix 180") << QByteArray(",\"side_data_list\":[{\"rotation\":180}]") << QSize(1920, 1080);
}

void TestFrameCapture::ffmpegRotation()
{
    QFETCH(QByteArray, streamExtra);
    QFETCH(QSize, size);
    // A fake ffprobe describes a 1920 x 1080 video; the real ffmpeg takes
    // the frame.
    QTemporaryDir bin;
    // The other numbers are there to be passed over: the audio stream comes first with 9.0
    // seconds, and the coded height is 1088. The answer must use the video stream, 1920 x 1080 and
    // 12.5 s * 1000 = 12500 ms.
    const QByteArray json = "{\"streams\":[{\"codec_type\":\"audio\",\"duration\":\"9.0\"},"
                            "{\"codec_type\":\"video\",\"width\":1920,\"height\":1080,\"coded_width\":1920,"
                            "\"coded_height\":1088,\"bit_rate\":\"1000\",\"duration\":\"12.5\""
                            + streamExtra + "}]}";
    // The quotes around END keep the shell from expanding anything in the JSON.
    QVERIFY(writeScript(bin.filePath("ffprobe"), "cat <<'END'\n" + json + "\nEND\n"));
    usePath(bin.path());
    const CaptureAnswer a = request(true, m_pattern);
    // The real video is 160 x 120, so this size can come from the ffprobe output alone. Each row
    // asks for the same file and expects its own size, so an answer kept from the row before would
    // fail here.
    QCOMPARE(a.size, size);
    QCOMPARE(a.duration, qint64(12500));
    QVERIFY(QFile::exists(a.picture));
    QFile::remove(a.picture);
}

// The two tools do not weigh the same. Without ffmpeg there is no cover and the capture fails with
// 1136 x 640; without an answer from ffprobe the picture is still delivered, with size (0, 0) and
// duration 0.
void TestFrameCapture::ffmpegTimeLimits_data()
{
    QTest::addColumn<bool>("fakeProbe");
    QTest::addColumn<QByteArray>("probeScript");
    QTest::addColumn<bool>("fakeFFmpeg");
    QTest::addColumn<QByteArray>("ffmpegScript");
    QTest::addColumn<bool>("keepPath");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("picture");

    // In the row after this one, the empty shell loop leaves the last argument in $last. That is
    // the output path, so the junk lands where the picture belongs.
    QTest::newRow("ffmpeg hangs") << false << QByteArray() << true << QByteArray("exec sleep 60\n") << true
                                  << QSize(1136, 640) << false;
    // It writes a broken picture and then hangs: nothing of it is kept.
    QTest::newRow("ffmpeg writes junk and hangs")
        << false << QByteArray() << true
        << QByteArray("for last; do :; done\nprintf 'junk' > \"$last\"\nexec sleep 60\n") << true << QSize(1136, 640)
        << false;
    QTest::newRow("ffprobe hangs") << true << QByteArray("exec sleep 60\n") << false << QByteArray() << true
                                   << QSize(0, 0) << true;
    // ffprobe succeeds but prints nothing, which must count the same as a probe that ran out of
    // time.
    QTest::newRow("ffprobe silent") << true << QByteArray("exit 0\n") << false << QByteArray() << true
                                    << QSize(0, 0) << true;
    // No script is written and the rest of PATH is dropped, so the search sees an empty folder and
    // neither program can start.
    QTest::newRow("no tools") << false << QByteArray() << false << QByteArray() << false << QSize(1136, 640)
                              << false;
}

void TestFrameCapture::ffmpegTimeLimits()
{
    QFETCH(bool, fakeProbe);
    QFETCH(QByteArray, probeScript);
    QFETCH(bool, fakeFFmpeg);
    QFETCH(QByteArray, ffmpegScript);
    QFETCH(bool, keepPath);
    QFETCH(QSize, size);
    QFETCH(bool, picture);

    QTemporaryDir bin;
    if (fakeProbe)
        QVERIFY(writeScript(bin.filePath("ffprobe"), probeScript));
    if (fakeFFmpeg)
        QVERIFY(writeScript(bin.filePath("ffmpeg"), ffmpegScript));
    usePath(bin.path(), keepPath);
    // Long enough for the real ffmpeg on a busy machine.
    const int limit = 5000;
    LmFrameCapture::setTimeLimit(limit);

    // The wait of 30 s is longer than the bound checked below, 2 * 5000 + 10000 = 20000 ms, so a
    // capture that is merely too slow fails with its measured time.
    const CaptureAnswer a = request(true, m_pattern, QSize(0, 0), 30000);
    QCOMPARE(a.file, m_pattern);
    QCOMPARE(a.size, size);
    QCOMPARE(a.duration, qint64(0));
    QCOMPARE(QFile::exists(a.picture), picture);
    // Each of the two programs may use up the limit, no more.
    QVERIFY2(a.elapsedMs < 2 * limit + 10000, qPrintable(QString::number(a.elapsedMs)));
    if (picture)
        QFile::remove(a.picture);
}

// Many videos of one file (a lesson that shows one video three hundred
// times): its cover is taken once, the requests that come while it is being
// taken wait for it; a changed file is taken again.
void TestFrameCapture::ffmpegCoverOncePerFile()
{
    QTemporaryDir bin;
    for (const char* tool : {"ffmpeg", "ffprobe"}) {
        const QString name = QString::fromLatin1(tool);
        // Each wrapper adds a line to its log and then becomes the real tool. It calls it by full
        // path, because the bare name would find the wrapper again through PATH.
        QVERIFY(writeScript(bin.filePath(name), "echo run >> \"$(dirname \"$0\")/" + name.toLatin1() + ".log\"\nexec \""
                                                   + realTool(name).toLocal8Bit() + "\" \"$@\"\n"));
    }
    usePath(bin.path());
    const QString video = m_dir.filePath("once.mp4");
    QVERIFY(QFile::copy(m_pattern, video));
    // One line is one start of the tool; with no log file yet the count is 0.
    auto runs = [&bin](const char* tool) {
        QFile log(bin.filePath(QString::fromLatin1(tool) + ".log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    };
    std::vector<std::unique_ptr<LmPlayer>> players;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 12; ++i) {
        players.emplace_back(PlayerCreator::create(1));
        spies.emplace_back(new QSignalSpy(players.back().get(), &LmPlayer::captureFrame));
    }
    // The requests are made in one go, before the event loop runs again, so that later ones come
    // while the first is still being worked on.
    for (auto& p : players)
        p->captureByFFmpeg(video, QSize(0, 0));
    for (auto& spy : spies)
        QTRY_COMPARE_WITH_TIMEOUT(spy->count(), 1, 60000);
    const QString picture = spies.front()->at(0).at(1).toString();
    QVERIFY(QFile::exists(picture));
    for (auto& spy : spies) {
        // The requests share one picture file, which is why it is removed once, at the end of the
        // slot.
        QCOMPARE(spy->at(0).at(1).toString(), picture);
        QCOMPARE(spy->at(0).at(2).toSize(), QSize(160, 120));
    }
    QCOMPARE(runs("ffmpeg"), 1);
    QCOMPARE(runs("ffprobe"), 1);

    // Another file under the same name is another video.
    QVERIFY(QFile::remove(video));
    // The new file is a sound under the old .mp4 name, so the check below counts ffprobe: it must
    // have run again for it.
    QVERIFY(QFile::copy(m_tone, video));
    QFile(video).setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    const CaptureAnswer again = request(true, video);
    QCOMPARE(again.file, video);
    QCOMPARE(runs("ffprobe"), 2);
    QFile::remove(picture);
    QFile::remove(again.picture);
}

// A request cancelled while it waits for another capture of the same file
// answers at once without a cover and starts no program of its own.
void TestFrameCapture::ffmpegCancelledWhileWaiting()
{
    QTemporaryDir bin;
    // ffprobe is slow: the first capture holds the file for a while.
    QVERIFY(writeScript(bin.filePath("ffprobe"), "echo run >> \"$(dirname \"$0\")/ffprobe.log\"\nsleep 2\nexec \""
                                                     + realTool("ffprobe").toLocal8Bit() + "\" \"$@\"\n"));
    usePath(bin.path());
    const QString video = m_dir.filePath("waited.mp4");
    QVERIFY(QFile::copy(m_pattern, video));
    auto runs = [&bin] {
        QFile log(bin.filePath("ffprobe.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    };
    // This flag stays false, so the first capture runs to its end.
    std::atomic_bool keepOn{false};
    QString firstPicture;
    std::unique_ptr<QThread> first(QThread::create([&] {
        LmFrameCapture::captureByFFmpeg(video, QSize(0, 0),
                                        [&](const QString&, const QString& picture, const QSize&, qint64) {
                                            // Written in the other thread and read after
                                            // first->wait(), so it needs no lock.
                                            firstPicture = picture;
                                        },
                                        keepOn);
    }));
    first->start();
    // The script writes its log line before it sleeps. Once the count is 1 the first capture is
    // under way and has about two seconds of probing left.
    QTRY_COMPARE_WITH_TIMEOUT(runs(), 1, 10000);

    // The flag and the counter are atomic because the test thread and the waiting thread use them
    // at the same time.
    std::atomic_bool cancel{false};
    std::atomic_int answers{0};
    QString waitedPicture = QStringLiteral("none");
    QElapsedTimer clock;
    std::unique_ptr<QThread> waiting(QThread::create([&] {
        LmFrameCapture::captureByFFmpeg(video, QSize(0, 0),
                                        [&](const QString&, const QString& picture, const QSize&, qint64) {
                                            waitedPicture = picture;
                                            ++answers;
                                        },
                                        cancel);
    }));
    waiting->start();
    QTest::qWait(200); // it waits for the first capture
    QCOMPARE(answers.load(), 0);
    clock.start();
    cancel = true;
    QVERIFY(waiting->wait(5000));
    // About 1.8 seconds of the first probe's sleep are left at the moment of cancelling, so an
    // answer within one second cannot have come from waiting for the first capture.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(answers.load(), 1);
    QVERIFY(waitedPicture.isEmpty() || !QFile::exists(waitedPicture));
    QVERIFY(first->wait(60000));
    // Counted after both threads have ended, so a probe started late for the cancelled request
    // would show up as well.
    QCOMPARE(runs(), 1); // no ffprobe for the cancelled request
    QVERIFY(QFile::exists(firstPicture));
    QFile::remove(firstPicture);
}

void TestFrameCapture::ffmpegMediaPathIsAFile()
{
    // A media name that reads like an ffmpeg protocol stays a file name.
    QTemporaryDir bin;
    // The script records its arguments and prints nothing, so the capture goes on without metadata
    // and the real ffmpeg has to open the odd name too.
    QVERIFY(writeScript(bin.filePath("ffprobe"), "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/probe.txt\"\n"));
    usePath(bin.path());
    const QString odd = m_dir.filePath("concat:x.mp4");
    QVERIFY(QFile::copy(m_pattern, odd));
    const CaptureAnswer a = request(true, odd);
    QFile args(bin.filePath("probe.txt"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = args.readAll().split('\n');
    QVERIFY(lines.size() >= 7);
    // The media is the seventh argument, with "file:" in front to mark it as a plain file. An
    // option added before it in the ffprobe call would move this index.
    QCOMPARE(QString::fromUtf8(lines.at(6)), "file:" + odd);
    QVERIFY(QFile::exists(a.picture));
    // Measured on the picture itself, since the silent ffprobe gives no size to compare.
    QCOMPARE(QImage(a.picture).size(), QSize(160, 120));
    QFile::remove(a.picture);
}

QTEST_MAIN(TestFrameCapture)
#include "tst_framecapture.moc"
