/*
 * Runs the program LmPlayerCmd as a child process and judges it from outside, by its exit code,
 * its JSON result file and its PNG picture. The shared helpers encode the arguments, run the
 * program with a time limit and parse the result; one case drives QProcess itself because a server
 * in this process must answer meanwhile. The exit codes expected are 0 for success, 2 and 3 for
 * input that is not media, 4 for the time limit, 5 for an unwritable result and 255 for refused
 * arguments. Many cases share one temporary folder, so a check that an output is absent relies on
 * a name no other case writes, or on removing it first.
 */
#include "LmFakeHttpServer.h"
#include "mediafixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace mediafixture;

namespace {

// Set during static initialisation, before main creates the application object, so binDir() has to
// work without one.
const QString kProgram = LmTestPaths::binDir("/LmPlayerCmd");

// Encodes a path the way the program expects it. Going through UTF-8 keeps non-ASCII names intact,
// and base64 text is plain ASCII, so fromLatin1 loses nothing: "/x/a.mp4" becomes "L3gvYS5tcDQ=".
QString b64(const QString& s)
{
    return QString::fromLatin1(s.toUtf8().toBase64());
}

struct Run
{
    // A child on Unix reports 0 to 255, so -100 matches no expected code and marks a run that did
    // not start or did not finish in time.
    int exitCode = -100;
    bool crashed = false;
    qint64 elapsedMs = 0;
};

// Blocks without running this thread's event loop, so it does not suit a case whose own objects
// must answer the child while it runs.
Run runProgram(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               int timeoutMs = 60000)
{
    Run r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(kProgram, args);
    // False both on a timeout and when the program cannot be started. The second wait lets the
    // killed child be reaped before p is destroyed. crashed stays false here, so the caller's exit
    // code comparison is what fails.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.elapsedMs = clock.elapsed();
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    // The exit code means nothing after a crash, so that is tested first. 255 stays quiet because
    // many cases provoke it on purpose; codes 2 to 5 do print the tail of the output.
    if (r.crashed || (r.exitCode != 0 && r.exitCode != 255))
        qDebug().noquote() << p.readAll().right(2000);
    return r;
}

// A missing file or broken JSON gives an empty object. Reading "w" from it yields 0, which matches
// neither the 160 of the clips nor the -1 of audio, so callers need no check of their own.
QJsonObject readResult(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

// Qt Test runs the slots in the order declared, after initTestCase, and calls each _data slot to
// fill the rows before running its partner once for each row.
class TestLmPlayerCmd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wrongArgumentCount_data();
    void wrongArgumentCount();
    void badArguments_data();
    void badArguments();
    void video_data();
    void video();
    void audio_data();
    void audio();
    void notMedia_data();
    void notMedia();
    void keepsTheFirstFrame();
    void timeLimit();
    void resultNotWritable();
    void outputIsTheMedia_data();
    void outputIsTheMedia();
    void disguisedListFetchesNothing_data();
    void disguisedListFetchesNothing();

private:
    // Width and height both 0 ask for the picture in the video's own size; a single zero is
    // refused, as badArguments shows.
    QStringList args(const QString& media, const QString& picture, const QString& result, int w = 0, int h = 0)
    {
        return {b64(media), b64(picture), b64(result), QString::number(w), QString::number(h)};
    }

    QTemporaryDir m_dir;
    // Path of the clip that the cases share. Cases that could damage their input work on a copy of
    // it.
    QString m_pattern;
};

void TestLmPlayerCmd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A failure here skips all the cases, instead of letting each one fail with -100.
    QVERIFY(QFileInfo(kProgram).isExecutable());
    m_pattern = testVideo(m_dir.filePath("pattern.mp4"));
    QVERIFY(!m_pattern.isEmpty());
}

void TestLmPlayerCmd::wrongArgumentCount_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("four") << 4;
    QTest::newRow("six") << 6;
}

void TestLmPlayerCmd::wrongArgumentCount()
{
    QFETCH(int, count);
    const QString picture = m_dir.filePath("count.png");
    const QString result = m_dir.filePath("count.json");
    // Five valid arguments plus one more; mid() then cuts the list to the wanted length. A count
    // of 4 loses the height and the extra "0", a count of 6 keeps them all.
    QStringList all = args(m_pattern, picture, result);
    all << "0";
    const Run r = runProgram(all.mid(0, count));
    QVERIFY(!r.crashed);
    // The system keeps the low eight bits of the exit status, and those of -1 are 255.
    QCOMPARE(r.exitCode, 255); // -1
    QVERIFY(!QFile::exists(picture));
    QVERIFY(!QFile::exists(result));
}

void TestLmPlayerCmd::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Both output paths are valid in every row, so one bad value at a time is what gets refused.
    // They are encoded here because these rows bypass args().
    const QString pic = b64(m_dir.filePath("bad.png"));
    const QString res = b64(m_dir.filePath("bad.json"));
    QTest::newRow("media not base64") << QStringList{"%%%", pic, res, "0", "0"};
    QTest::newRow("empty media") << QStringList{"", pic, res, "0", "0"};
    // /x/a.mp4 need not exist. A missing media file gives 3 in notMedia, so 255 here shows that
    // the size is judged before the media is opened.
    QTest::newRow("width not a number") << QStringList{b64("/x/a.mp4"), pic, res, "wide", "0"};
    QTest::newRow("negative height") << QStringList{b64("/x/a.mp4"), pic, res, "10", "-5"};
    QTest::newRow("huge size") << QStringList{b64("/x/a.mp4"), pic, res, "100000", "100000"};
    QTest::newRow("one side zero") << QStringList{b64("/x/a.mp4"), pic, res, "640", "0"};
}

void TestLmPlayerCmd::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run r = runProgram(arguments);
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 255);
    QVERIFY(!QFile::exists(m_dir.filePath("bad.png")));
    QVERIFY(!QFile::exists(m_dir.filePath("bad.json")));
}

void TestLmPlayerCmd::video_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("pictureSize");
    // The clip is 160x120, which is what a request of 0x0 must give.
    QTest::newRow("own size") << "clip.mp4" << QSize(0, 0) << QSize(160, 120);
    QTest::newRow("requested 640x360") << "clip.mp4" << QSize(640, 360) << QSize(640, 360);
    QTest::newRow("upper-case suffix") << "CLIP.MP4" << QSize(0, 0) << QSize(160, 120);
    QTest::newRow("non-ASCII name") << QString::fromUtf8("课件 视频.mkv") << QSize(0, 0) << QSize(160, 120);
}

void TestLmPlayerCmd::video()
{
    QFETCH(QString, name);
    QFETCH(QSize, requested);
    QFETCH(QSize, pictureSize);
    const QString media = m_dir.filePath(name);
    // QFile::copy refuses to overwrite, and two rows use clip.mp4, so the file of an earlier row
    // has to go first.
    QFile::remove(media);
    // The Matroska row needs a file really in that container, so it is made anew; the other names
    // are the same MP4 copied.
    if (name.endsWith(".mkv"))
        QVERIFY(!testVideo(media).isEmpty());
    else
        QVERIFY(QFile::copy(m_pattern, media));
    const QString picture = m_dir.filePath("frame.png");
    const QString result = m_dir.filePath(QString::fromUtf8("résultat.json"));
    // Outputs left by the row before would otherwise pass for this row's.
    QFile::remove(picture);
    QFile::remove(result);

    const Run r = runProgram(args(media, picture, result, requested.width(), requested.height()));
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 0);

    const QJsonObject o = readResult(result);
    // The result reports the video's own size even when the picture was requested as 640x360.
    QCOMPARE(o.value("w").toInt(), 160);
    QCOMPARE(o.value("h").toInt(), 120);
    // Milliseconds, for a clip of two seconds. It is read as a double because toInt() gives 0 for
    // a number with a fraction.
    QVERIFY(qAbs(o.value("duration").toDouble() - 2000) <= 50);
    QCOMPARE(o.size(), 3);

    const QImage frame(picture);
    QCOMPARE(frame.size(), pictureSize);
    const QImage reference = referenceFrame(m_pattern, m_dir.filePath("ref0.png"));
    // Works out how large the video should appear. For 640x360 the factor is the smaller of 4 and
    // 3, giving 480x360, so the sizes differ and the branch with bars runs; for 160x120 they are
    // equal.
    const QImage scaled = reference.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.size() == pictureSize) {
        const double diff = meanDifference(frame, scaled);
        QVERIFY2(diff >= 0 && diff < 15, qPrintable(QString::number(diff)));
    } else {
        // 4:3 in 16:9: the video sits in the middle between black bars.
        const int bar = (pictureSize.width() - scaled.width()) / 2;
        // With 480 of 640 columns used, bar is (640 - 480) / 2 = 80, so this samples pixel (40,
        // 180), the middle of the left bar, which must be exactly black.
        QCOMPARE(QColor(frame.pixel(bar / 2, pictureSize.height() / 2)).value(), 0);
        // Cuts out columns 80 to 559 at full height, the part that holds the video, so the bars do
        // not enter the comparison.
        const QImage middle = frame.copy(bar, 0, scaled.width(), scaled.height());
        const double diff = meanDifference(middle, scaled);
        QVERIFY2(diff >= 0 && diff < 20, qPrintable(QString::number(diff)));
    }
    // The name carries just the size, so the three rows of 160x120 overwrite each other's picture.
    QVERIFY(frame.save(reviewFolder() + QString("/lmplayercmd_%1x%2.png").arg(pictureSize.width())
                                           .arg(pictureSize.height())));
}

void TestLmPlayerCmd::audio_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("wav") << "tone.wav" << QString();
    QTest::newRow("mp3") << "song.mp3" << QString();
    // The AAC rows name their format explicitly; an empty format leaves the choice to tone().
    QTest::newRow("aac") << "song.aac" << "adts";
    QTest::newRow("upper-case AAC") << "SONG.AAC" << "adts";
    QTest::newRow("ogg") << "tone.ogg" << QString();
}

void TestLmPlayerCmd::audio()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    // One second of sound, hence the 1000 ms expected below.
    const QString media = tone(m_dir.filePath(name), 1, format);
    QVERIFY(!media.isEmpty());
    const QString picture = m_dir.filePath("audio.png");
    const QString result = m_dir.filePath("audio.json");
    QFile::remove(picture);
    QFile::remove(result);

    const Run r = runProgram(args(media, picture, result));
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = readResult(result);
    // -1 stands for no video. It differs from the 0 that an unreadable result would give, so this
    // also proves the file was written.
    QCOMPARE(o.value("w").toInt(), -1);
    QCOMPARE(o.value("h").toInt(), -1);
    QVERIFY2(qAbs(o.value("duration").toDouble() - 1000) <= 80, qPrintable(QString::number(o.value("duration").toDouble())));
    // A picture path was passed, yet for sound the run succeeds without creating the file.
    QVERIFY(!QFile::exists(picture));
}

void TestLmPlayerCmd::notMedia_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exitCode");
    // The suffix decides first: a name that is not a media name gives 2 whatever the content. The
    // same kind of text under a media name gets further and gives 3, as does a media name with no
    // file behind it.
    QTest::newRow("text suffix") << "notes.txt" << 2;
    QTest::newRow("no suffix") << "README" << 2;
    QTest::newRow("text named mp4") << "notes.mp4" << 3;
    QTest::newRow("text named mp3") << "notes.mp3" << 3;
    QTest::newRow("missing file") << "gone.mp4" << 3;
}

void TestLmPlayerCmd::notMedia()
{
    QFETCH(QString, name);
    QFETCH(int, exitCode);
    const QString media = m_dir.filePath(name);
    // The row for the missing file must not create it.
    if (name != "gone.mp4")
        QVERIFY(!textFile(media).isEmpty());
    const QString picture = m_dir.filePath("none.png");
    const QString result = m_dir.filePath("none.json");
    const Run r = runProgram(args(media, picture, result));
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!QFile::exists(result));
    QVERIFY(!QFile::exists(picture));
}

void TestLmPlayerCmd::keepsTheFirstFrame()
{
    // Black first frame, white ever after, 100 frames a second: a capture
    // that lets playback run on keeps a white one.
    const QString media = m_dir.filePath("firstblack.mp4");
    // geq computes each pixel from the frame number N. Luma 16 is black and 235 white in
    // limited-range video, and chroma 128 is neutral grey. At 100 frames a second the white starts
    // after 10 ms, so being one frame late already shows.
    QVERIFY(run({"-f", "lavfi", "-i",
                 "color=c=black:size=320x240:rate=100:duration=2,geq=lum='if(eq(N,0),16,235)':cb=128:cr=128",
                 "-pix_fmt", "yuv420p", media}));
    // Whether playback runs on is a matter of timing, so one good capture would prove little.
    for (int i = 0; i < 3; ++i) {
        const QString picture = m_dir.filePath(QString("first%1.png").arg(i));
        const QString result = m_dir.filePath(QString("first%1.json").arg(i));
        const Run r = runProgram(args(media, picture, result, 0, 0));
        QVERIFY(!r.crashed);
        QCOMPARE(r.exitCode, 0);
        const double level = brightness(QImage(picture));
        QVERIFY2(level >= 0 && level < 40, qPrintable(QString("capture %1: brightness %2").arg(i).arg(level)));
    }
}

void TestLmPlayerCmd::timeLimit()
{
    // libmpv blocks opening a pipe nobody writes to: only the time limit ends the run.
    const QString fifo = m_dir.filePath("stuck.mp4");
    // The mp4 suffix gets the pipe past the check of the name, which would otherwise end the run
    // with 2.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LMPLAYERCMD_TIME_LIMIT_MS", "1500");
    const QString result = m_dir.filePath("stuck.json");
    // The outer limit of 30 s lies above the 19 s checked below, so a run that is merely slow is
    // reported by its time and not as -100.
    const Run r = runProgram(args(fifo, m_dir.filePath("stuck.png"), result), env, 30000);
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 4);
    // The clock also covers starting and ending the process, so the upper bound is wide. The lower
    // bound shows that the program really waited for its limit of 1500 ms.
    QVERIFY2(r.elapsedMs >= 1400 && r.elapsedMs < 19000, qPrintable(QString::number(r.elapsedMs)));
    QVERIFY(!QFile::exists(result));
}

void TestLmPlayerCmd::resultNotWritable()
{
    // The folders do not exist and the program is expected not to create them. Whether ok.png gets
    // written is left open here.
    const QString result = m_dir.filePath("no/such/folder/r.json");
    const Run r = runProgram(args(m_pattern, m_dir.filePath("ok.png"), result));
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 5);
    QVERIFY(!QFile::exists(result));
}

void TestLmPlayerCmd::outputIsTheMedia_data()
{
    QTest::addColumn<QString>("output"); // "picture" or "result"
    QTest::addColumn<QString>("spelling");
    // Five ways to reach one file. Comparing strings catches the plain rows, a cleaned path the
    // dotted one and a resolved path the symbolic link. A hard link has a real path of its own, so
    // it takes the file's identity, such as device and inode.
    QTest::newRow("picture, same path") << "picture" << "same";
    QTest::newRow("result, same path") << "result" << "same";
    QTest::newRow("picture, other spelling") << "picture" << "dotted";
    QTest::newRow("result, through a link") << "result" << "link";
    QTest::newRow("picture, hard link") << "picture" << "hardlink";
}

void TestLmPlayerCmd::outputIsTheMedia()
{
    QFETCH(QString, output);
    QFETCH(QString, spelling);
    // A folder and a copy for each row: if the program did overwrite its input, the shared clip
    // would survive for the other cases.
    QTemporaryDir dir;
    const QString media = dir.filePath("lesson.mp4");
    QVERIFY(QFile::copy(m_pattern, media));
    // Keeps the whole content for the comparison after the run. A failed open gives an empty
    // array, which the next check catches.
    const QByteArray before = [&] { QFile f(media); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    QVERIFY(!before.isEmpty());
    QString same = media;
    if (spelling == "dotted") {
        same = dir.path() + "/./lesson.mp4";
    } else if (spelling == "link") {
        same = dir.filePath("alias.json");
        QVERIFY(QFile::link(media, same));
    } else if (spelling == "hardlink") {
        same = dir.filePath("alias.png");
        QCOMPARE(::link(QFile::encodeName(media).constData(), QFile::encodeName(same).constData()), 0);
    }
    // One output is aimed at the media and the other gets a harmless path, so the refusal can be
    // traced to a single argument.
    const QString picture = output == "picture" ? same : dir.filePath("frame.png");
    const QString result = output == "result" ? same : dir.filePath("result.json");
    const Run r = runProgram(args(media, picture, result));
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, 255); // -1: refused
    QFile f(media);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == before);
    // In the result rows this path is the media itself or its link, which exists, so the check
    // makes sense for the picture rows alone.
    if (output == "picture")
        QVERIFY(!QFile::exists(result));
}

void TestLmPlayerCmd::disguisedListFetchesNothing_data()
{
    // Each file names addresses on the loopback server; "@" stands for
    // http://127.0.0.1:<port>.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // The names carry media suffixes, so the suffix alone does not give the list away. Each row
    // uses paths of its own, so the path in a failure message tells which entry was followed.
    QTest::newRow("extended m3u") << "list.mp4" << QByteArray("#EXTM3U\n#EXTINF:10,clip\n@/a.mp4\n");
    QTest::newRow("plain m3u") << "list.mp4" << QByteArray("@/b.mp4\n@/c.mp4\n");
    QTest::newRow("pls") << "list.avi" << QByteArray("[playlist]\nFile1=@/d.mp4\nNumberOfEntries=1\nVersion=2\n");
    QTest::newRow("edit list") << "list.mkv" << QByteArray("# mpv EDL v0\n@/e.mp4,0,1\n");
    QTest::newRow("hls") << "list.mp4"
                         << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n@/h.ts\n#EXT-X-ENDLIST\n");
    QTest::newRow("hls variants") << "list.flv"
                                  << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1000\n@/i.m3u8\n");
    QTest::newRow("concat") << "list.mpg" << QByteArray("ffconcat version 1.0\nfile @/j.mp4\n");
    QTest::newRow("audio m3u") << "song.mp3" << QByteArray("#EXTM3U\n@/l.mp3\n");
}

void TestLmPlayerCmd::disguisedListFetchesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // The server would hand out a real video for every address.
    LmFakeHttpServer server;
    QVERIFY(server.start());
    QFile video(m_pattern);
    QVERIFY(video.open(QIODevice::ReadOnly));
    LmFakeHttpServer::Route route;
    route.body = video.readAll();
    route.contentType = "video/mp4";
    // With a playable answer for any path, a list that is followed could end in success and does
    // not fail merely for lack of data.
    server.setDefaultRoute(route);

    QTemporaryDir dir;
    const QString media = dir.filePath(name);
    // Replaces every "@", so lists with two entries get two full addresses.
    content.replace("@", server.urlText().toUtf8());
    QFile f(media);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing flushes the buffered text to disk before the program reads it.
    f.close();

    // The server answers while the program runs: wait in the event loop.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Well below the 30 s waited for, so a stuck program ends itself first.
    env.insert("LMPLAYERCMD_TIME_LIMIT_MS", "8000");
    p.setProcessEnvironment(env);
    const QString picture = dir.filePath("frame.png");
    const QString result = dir.filePath("result.json");
    p.start(kProgram, args(media, picture, result));
    // A program that fails to start is also in the state NotRunning, so without this the wait
    // below would pass at once.
    QVERIFY(p.waitForStarted());
    // Runs the event loop between checks, which lets the server accept and record a request.
    // Waiting with waitForFinished would hold it up.
    QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 30000);
    const QString log = QString::fromLocal8Bit(p.readAll());
    QTest::qWait(100); // anything still on its way to the server
    // value(0) gives a default entry for an empty list, so building the message is harmless even
    // when there were no requests.
    QVERIFY2(server.requests().isEmpty(),
             qPrintable(QString("%1 requests, first %2\n%3").arg(server.requests().size())
                            .arg(QString::fromLatin1(server.requests().value(0).path)).arg(log.right(1500))));
    QVERIFY(p.exitStatus() == QProcess::NormalExit);
    // Any failure code will do: what matters is that the list is not reported as playable media.
    QVERIFY2(p.exitCode() != 0, qPrintable(log.right(1500)));
    QVERIFY(!QFile::exists(result));
}

// Needs no display: QImage works with just the core application object.
QTEST_GUILESS_MAIN(TestLmPlayerCmd)
#include "tst_lmplayercmd.moc"
