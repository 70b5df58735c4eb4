// The video optimiser: sizes and rates, progress from ffmpeg's output, a
// real encode checked with ffprobe, the cache, and fake ffmpeg programs for
// failing encoders, cancelling and a worker destroyed while it encodes.

#include "LmProgressDialog.h"
#include "QFFmpegProcess.h"
#include "LmReviewShot.h"

#include "LmDocFixture.h"
#include "mediafixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "LmMainController.h"

#include <memory>

// Checks QFFmpegProcess first through its static calculations, then with real encodes, then with
// shell scripts in place of ffmpeg, and last from inside LmProgressDialog. One generated clip
// serves as the source for most encodes. Tests that need a failing or slow encoder put a script
// folder at the front of the PATH, and the PATH is restored after each test function. The script
// logs a line at each start, so a test can count encoder starts and see whether a target was
// already there. A task's outcome is read from the arguments of sigTransResult, where index 1 is
// success and index 3 the target path.
class tst_Transcoding : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The PATH as found before the tests. Fake folders are prepended to this copy, not to the
    // current value, so they do not pile up.
    QByteArray m_path;
    QString m_clip;

    // A folder on the PATH, before the real programs, holding an ffmpeg
    // script (and the real ffprobe).
    QString fakeFfmpeg(const QString& name, const QByteArray& body)
    {
        const QString dir = m_dir.filePath(name);
        QDir().mkpath(dir);
        // With ffprobe linked here, probing still uses the real program while ffmpeg resolves to
        // the script.
        QFile::link(mediafixture::realTool(QStringLiteral("ffprobe")), dir + QStringLiteral("/ffprobe"));
        // The target is the last argument, after "file:".
        const QByteArray script = "log=\"" + dir.toUtf8() + "/calls\"\n"
                                  "for a; do last=\"$a\"; done\n"
                                  "target=\"${last#file:}\"\n"
                                  "if [ -e \"$target\" ]; then echo there >> \"$log\"; else echo new >> \"$log\"; fi\n"
                                  + body;
        // The script logs before it runs the body, so a start is counted even if the process is
        // killed later. "new" means no target existed at that moment, "there" means an earlier try
        // left one behind.
        if (!mediafixture::writeScript(dir + QStringLiteral("/ffmpeg"), script))
            return QString();
        // This changes the environment of the whole test process, so it must come before the
        // worker looks up ffmpeg.
        qputenv("PATH", dir.toUtf8() + ':' + m_path);
        return dir;
    }

    static QStringList calls(const QString& dir)
    {
        QFile f(dir + QStringLiteral("/calls"));
        // No log file means the script was not started, so it reads as an empty list and not as an
        // error.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The log ends with a newline; without SkipEmptyParts "new\n" would give a second, empty
        // entry.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Runs one task; the result report's arguments.
    static QList<QVariant> runTask(QFFmpegProcess& worker, const QString& id, const QString& source,
                                   const QString& target, int ms = 120000)
    {
        // The spy must listen before the task is queued, or a quick result could be missed.
        QSignalSpy result(&worker, &QFFmpegProcess::sigTransResult);
        worker.appendTask(id, source, target);
        // wait() returns false when the signal came before the wait began, so the list is checked
        // too. On a timeout the empty list makes value(1).toBool() false, just like a reported
        // failure; tests that expect a failure therefore have to check the size or another effect
        // as well.
        if (!result.wait(ms) && result.isEmpty())
            return {};
        return result.first();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = qgetenv("PATH");
        QVERIFY(!mediafixture::realTool(QStringLiteral("ffmpeg")).isEmpty());
        m_clip = m_dir.filePath(QStringLiteral("clip.mkv"));
        // 1280x720 at about 3M is the second row of plan_data, which is why the real encode below
        // expects 640x360. Both inputs are synthesised, so no media file has to be supplied.
        QVERIFY(mediafixture::run({"-f", "lavfi", "-i", "testsrc=duration=5:size=1280x720:rate=25", "-f", "lavfi",
                                   "-i", "sine=frequency=440:duration=5", "-c:v", "libx264", "-preset", "ultrafast",
                                   "-b:v", "3M", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", m_clip}));
    }

    // QtTest calls this after each data row, even a failed one, so a fake ffmpeg does not leak
    // into the next test.
    void cleanup() { qputenv("PATH", m_path); }

    // The controller goes with its toast window.
    void cleanupTestCase() { LmDocFixture::tearDown(); }

    void plan_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qint64>("bitRate");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("rate");
        // The expected rates fit the source rate divided by the whole part of the area ratio. Here
        // 1920x1080 over 1280x720 is 2.25, taken as 2, so 8M becomes 4M; for 3840x2160 the ratio
        // is 9 and 18M becomes 2M.
        QTest::newRow("1920x1080 at 8000000") << 1920 << 1080 << qint64(8000000) << true << "1280x720" << "4M";
        QTest::newRow("1280x720 at 3000000") << 1280 << 720 << qint64(3000000) << true << "640x360" << "0.75M";
        QTest::newRow("3840x2160") << 3840 << 2160 << qint64(18000000) << true << "1280x720" << "2M";
        QTest::newRow("2000x1000") << 2000 << 1000 << qint64(6000000) << true << "1280x640" << "3M";
        // Half of 1278x718 is 639x359. H.264 with yuv420p needs even sides, so each is expected
        // one lower.
        QTest::newRow("odd half sides") << 1278 << 718 << qint64(4000000) << true << "638x358" << "1M";
        // An unknown bit rate does not refuse the video; the empty rate tells the caller that
        // there is none to set.
        QTest::newRow("no bit rate") << 1280 << 720 << qint64(0) << true << "640x360" << "";
        QTest::newRow("no video stream") << 0 << 0 << qint64(0) << false << "" << "";
        QTest::newRow("zero height") << 1920 << 0 << qint64(8000000) << false << "" << "";
        // Half of one pixel leaves no usable size, so the plan is refused.
        QTest::newRow("one pixel wide") << 1 << 1 << qint64(1000) << false << "" << "";
    }

    void plan()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, bitRate);
        QString size;
        QString rate;
        // Both strings start empty, so the refused rows also check that no size or rate is handed
        // out.
        QTEST(QFFmpegProcess::planFor(width, height, bitRate, &size, &rate), "ok");
        QTEST(size, "size");
        QTEST(rate, "rate");
    }

    void progress_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("progress");
        // 1:30.50 is 90.5 seconds, and 90.5 of 180.4 is just over 50 percent.
        QTest::newRow("half way") << QByteArray("frame=  10 fps=0.0 q=0.0 size=0kB time=00:01:30.50 bitrate=") << 180.4
                                  << 50;
        // Zero is a real progress value here; -1 stands for no value.
        QTest::newRow("start") << QByteArray("time=00:00:00.00") << 10.0 << 0;
        // 12 of 10 seconds would be 120 percent, so the result has to be capped.
        QTest::newRow("past the end") << QByteArray("time=00:00:12.00") << 10.0 << 100;
        // 0.4 of 0.5 seconds would be 80 percent, yet a duration this short is expected to give no
        // value.
        QTest::newRow("under a second") << QByteArray("time=00:00:00.40") << 0.5 << -1;
        QTest::newRow("unknown duration") << QByteArray("time=00:00:03.00") << 0.0 << -1;
        QTest::newRow("N/A") << QByteArray("time=N/A bitrate=N/A") << 10.0 << -1;
        QTest::newRow("no time") << QByteArray("Stream mapping:") << 10.0 << -1;
        // 2 of 10 seconds gives 20; reading the last time instead would give 80.
        QTest::newRow("first time counts") << QByteArray("time=00:00:02.00 x time=00:00:08.00") << 10.0 << 20;
    }

    void progress()
    {
        QFETCH(QByteArray, output);
        QFETCH(double, duration);
        QTEST(QFFmpegProcess::progressOf(output, duration), "progress");
    }

    // Whatever the source's suffix, the target is an MP4 file.
    void targetIsMp4()
    {
        QCOMPARE(QFFmpegProcess::targetPath(QStringLiteral("/tmp/x"), QStringLiteral("abc")),
                 QStringLiteral("/tmp/x/abc.mp4"));
        // Each entry is the full argument list for one encoder, so the checks hold for every
        // encoder that may be tried.
        for (const QStringList& args : QFFmpegProcess::encoderArguments("/a/b.rm", "/t/o.mp4", "640x360", "1M")) {
            // The fake script takes its target from the last argument and strips "file:", so
            // changing this order breaks the fakes too.
            QCOMPARE(args.last(), QStringLiteral("file:/t/o.mp4"));
            QVERIFY(args.join(' ').contains(QLatin1String("-f mp4")));
            // If "-i" were missing, indexOf would give -1 and the first argument would be
            // compared, which fails the test instead of reading out of range.
            QCOMPARE(args.at(args.indexOf(QStringLiteral("-i")) + 1), QStringLiteral("file:/a/b.rm"));
        }
    }

    // A real encode: smaller, H.264 and AAC in MP4, progress within 0-100;
    // the same source again copies the first result.
    void realEncodeAndCache()
    {
        QFFmpegProcess worker;
        QSignalSpy progress(&worker, &QFFmpegProcess::sigTransProgress);
        worker.startWorker();
        const QString target = QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("first"));
        const QList<QVariant> r = runTask(worker, QStringLiteral("first"), m_clip, target);
        QCOMPARE(r.value(1).toBool(), true);
        QCOMPARE(r.value(3).toString(), target);
        QProcess probe;
        probe.start(mediafixture::realTool(QStringLiteral("ffprobe")),
                    {"-v", "quiet", "-print_format", "json", "-show_streams", target});
        QVERIFY(probe.waitForFinished(30000));
        const QJsonArray streams = QJsonDocument::fromJson(probe.readAllStandardOutput()).object()["streams"].toArray();
        QStringList codecs;
        for (const QJsonValue& s : streams) {
            codecs << s["codec_name"].toString();
            if (s["codec_type"].toString() == QLatin1String("video")) {
                QCOMPARE(s["width"].toInt(), 640);
                QCOMPARE(s["height"].toInt(), 360);
            }
        }
        // The order matters as well: the video stream comes first, then the audio.
        QCOMPARE(codecs, QStringList({"h264", "aac"}));
        QVERIFY(!progress.isEmpty());
        for (const QList<QVariant>& p : progress) {
            QCOMPARE(p.at(0).toString(), QStringLiteral("first"));
            QVERIFY(p.at(1).toInt() >= 0 && p.at(1).toInt() <= 100);
        }

        // From here on an ffmpeg that only leaves a trace: the cache answers.
        const QString fake = fakeFfmpeg(QStringLiteral("trace"), "exit 1\n");
        const QString second = QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("second"));
        const QList<QVariant> again = runTask(worker, QStringLiteral("second"), m_clip, second);
        QCOMPARE(again.value(1).toBool(), true);
        QVERIFY(calls(fake).isEmpty());
        // Equal checksums show that the second target, with its own id and path, holds the first
        // result.
        QCOMPARE(QFFmpegProcess::fileMd5(second), QFFmpegProcess::fileMd5(target));
    }

    // A clip of half a second: progress, if any, stays within 0-100.
    void shortClip()
    {
        const QString clip = m_dir.filePath(QStringLiteral("short.webm"));
        QVERIFY(mediafixture::run({"-f", "lavfi", "-i", "testsrc=duration=0.5:size=320x240:rate=10", "-pix_fmt",
                                   "yuv420p", clip}));
        // No progress signal is demanded here, since progressOf gives -1 for a duration under a
        // second.
        QFFmpegProcess worker;
        QSignalSpy progress(&worker, &QFFmpegProcess::sigTransProgress);
        worker.startWorker();
        const QList<QVariant> r = runTask(worker, QStringLiteral("short"), clip,
                                          QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("short")));
        QCOMPARE(r.value(1).toBool(), true);
        for (const QList<QVariant>& p : progress)
            QVERIFY(p.at(1).toInt() >= 0 && p.at(1).toInt() <= 100);
    }

    // Every encoder tried fails leaving an empty file: each is removed
    // before the next try, and the run reports the failure. Only the
    // hardware encoders the worker was given are tried, the software one last.
    void emptyTargetsRemoved_data()
    {
        QTest::addColumn<QStringList>("hardware");
        QTest::newRow("two hardware encoders") << QStringList{"h264_nvenc", "h264_qsv"};
        QTest::newRow("one") << QStringList{"h264_qsv"};
        QTest::newRow("none") << QStringList();
    }

    void emptyTargetsRemoved()
    {
        QFETCH(QStringList, hardware);
        // The folder name carries the number of encoders, so each row gets its own logs; they are
        // appended to and would otherwise mix. "${log%calls}codecs" turns the path ".../calls"
        // into ".../codecs", where the script notes the codec it was asked for.
        const QString fake = fakeFfmpeg(QStringLiteral("empty-%1").arg(hardware.size()),
                                        "for a; do case \"$a\" in h264*) echo \"$a\" >> \"${log%calls}codecs\";; esac; done\n"
                                        ": > \"$target\"\nexit 1\n");
        // A new worker is needed: with the whole class run, m_clip has already been encoded, and a
        // result cached from that would keep the script from starting.
        QFFmpegProcess worker;
        worker.setHardwareEncoders(hardware);
        worker.startWorker();
        const QString target = QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("empty"));
        const QList<QVariant> r = runTask(worker, QStringLiteral("empty"), m_clip, target);
        QCOMPARE(r.size(), 4); // reported, not left waiting
        QCOMPARE(r.value(1).toBool(), false);
        // One start per hardware encoder plus the software one: two hardware encoders give three
        // lines. A "there" among them would mean that an empty target survived into the next try.
        QCOMPARE(calls(fake), QStringList(QVector<QString>(hardware.size() + 1, QStringLiteral("new")).toList()));
        QFile codecs(fake + QStringLiteral("/codecs"));
        QVERIFY(codecs.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(codecs.readAll()).split('\n', Qt::SkipEmptyParts), hardware + QStringList{"h264"});
        QVERIFY(!QFileInfo::exists(target));
    }

    // Sources that cannot be optimised report a failure at once.
    void nothingToEncode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("no video stream") << "audio";
        QTest::newRow("not media") << "text";
        QTest::newRow("target is the source") << "self";
    }

    void nothingToEncode()
    {
        QFETCH(QString, kind);
        // For "missing" nothing is ever created at this path.
        QString source = m_dir.filePath(QStringLiteral("nothing-") + kind);
        if (kind == QLatin1String("audio"))
            source = mediafixture::tone(source + QStringLiteral(".mp3"));
        else if (kind == QLatin1String("text"))
            source = mediafixture::textFile(source + QStringLiteral(".mp4"));
        QString target = QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("nothing"));
        if (kind == QLatin1String("self")) {
            // A copy is used so that a worker which wrote over its source could not spoil m_clip
            // for later tests.
            source = m_dir.filePath(QStringLiteral("self.mp4"));
            QVERIFY(QFile::copy(m_clip, source));
            target = source;
        }
        QFFmpegProcess worker;
        worker.startWorker();
        const QList<QVariant> r = runTask(worker, QStringLiteral("n"), source, target, 60000);
        // Four arguments prove that a failure was reported; a timeout would give none.
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.value(1).toBool(), false);
        // The source stays; no target is left.
        QCOMPARE(QFileInfo::exists(target), kind == QLatin1String("self"));
    }

    // Cancelling during an encode: ffmpeg is killed, its partial target
    // removed, no further encoder starts; a worker destroyed meanwhile does
    // the same and returns.
    void stopWhileEncoding_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("cancel") << false;
        QTest::newRow("worker destroyed") << true;
    }

    void stopWhileEncoding()
    {
        QFETCH(bool, destroy);
        // The script writes its target first, which tells the test that it is running, then sleeps
        // well past the ten seconds allowed below. Passing therefore means it was killed and not
        // waited for. Each row has its own folder because the log is appended to.
        const QString fake = fakeFfmpeg(destroy ? QStringLiteral("slow-destroyed") : QStringLiteral("slow-cancelled"), "echo partial > \"$target\"\nsleep 30\n");
        auto worker = std::make_unique<QFFmpegProcess>();
        QSignalSpy result(worker.get(), &QFFmpegProcess::sigTransResult);
        worker->startWorker();
        const QString target = QFFmpegProcess::targetPath(m_dir.path(), QStringLiteral("slow"));
        worker->appendTask(QStringLiteral("slow"), m_clip, target);
        // Stopping before the target appears could hit a task that is still queued, not one being
        // encoded.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(target), 30000);
        QElapsedTimer t;
        t.start();
        if (destroy) {
            // The destructor has to do all the cleaning up before it returns, since nothing is
            // left to wait on afterwards.
            worker.reset();
        } else {
            worker->cancelTask(QStringLiteral("slow"));
            QVERIFY(result.wait(10000) || !result.isEmpty());
            QCOMPARE(result.first().at(1).toBool(), false);
        }
        QVERIFY(t.elapsed() < 10000);
        QVERIFY(!QFileInfo::exists(target));
        // Gives an encoder started by mistake after the stop time to write its line in the log.
        QTest::qWait(300);
        QCOMPARE(calls(fake), QStringList({"new"}));
    }
    // The dialog: an optimised file is handed on as MP4 whatever the
    // source's container; a video that cannot be optimised hands nothing on;
    // cancel stops the encoder and leaves no file. The dialog closes.
    void dialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("handedOn");
        QTest::newRow("optimised") << "real" << true;
        QTest::newRow("cannot be optimised") << "text" << false;
        QTest::newRow("cancelled") << "cancel" << false;
        QTest::newRow("closed") << "close" << false;
    }

    void dialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, handedOn);
        // The clip is Matroska under an ".avi" name. QFile::copy does not overwrite, so later rows
        // reuse the file already there.
        QString source = m_dir.filePath(QStringLiteral("dialog.avi"));
        if (how == QLatin1String("text"))
            source = mediafixture::textFile(m_dir.filePath(QStringLiteral("dialog.wmv")));
        else if (!QFileInfo::exists(source))
            QVERIFY(QFile::copy(m_clip, source));
        const bool stopped = how == QLatin1String("cancel") || how == QLatin1String("close");
        QString fake;
        if (stopped)
            fake = fakeFfmpeg(QStringLiteral("dialog-") + how, "echo partial > \"$target\"\nsleep 30\n");
        LmProgressDialog dlg;
        QSignalSpy handed(&dlg, &LmProgressDialog::SigTransFile);
        dlg.show();
        dlg.startTransFile(source);
        QCOMPARE(dlg.tipsLabel()->text(), QStringLiteral("importing file %1").arg(QFileInfo(source).fileName()));
        QCOMPARE(dlg.taskId().size(), 32);
        // The task id exists once startTransFile has run; the test rebuilds the target path from
        // it to watch the file from outside the dialog.
        const QString target = QFFmpegProcess::targetPath(LmMainController::getInstance()->getTempDirPath(), dlg.taskId());
        if (stopped) {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(target), 30000);
            // The buttons are found by object name, so these strings must match the dialog's
            // spelling exactly.
            dlg.findChild<QPushButton*>(how == QLatin1String("cancel") ? "cancleBtn" : "closeBtn")->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 120000);
        QCOMPARE(handed.count(), handedOn ? 1 : 0);
        if (handedOn) {
            QCOMPARE(handed.first().first().toString(), target);
            QVERIFY(target.endsWith(QLatin1String(".mp4")));
            QVERIFY(QFileInfo(target).size() > 0);
        } else {
            // The dialog may close before the encoder's file is gone, so the removal gets time of
            // its own.
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(target), 10000);
        }
        if (stopped) {
            QTest::qWait(300);
            QCOMPARE(calls(fake), QStringList({"new"}));
        }
    }

    // The dialog part way, for a reviewer.
    void dialogPicture()
    {
        LmProgressDialog dlg;
        dlg.startTransFile(m_dir.filePath(QStringLiteral("missing-lesson-video.mp4")));
        // The source does not exist, so no encode drives the bar; the test calls the slot itself
        // with the dialog's own task id.
        dlg.slotTransProgress(dlg.taskId(), 40);
        QCOMPARE(dlg.progressBar()->value(), 40);
        QCOMPARE(dlg.valueLabel()->text(), QStringLiteral("40%"));
        // A value above 100 must be capped, not shown or ignored: the bar moves from 40 to 100.
        dlg.slotTransProgress(dlg.taskId(), 140);
        QCOMPARE(dlg.progressBar()->value(), 100);
        // Back to 40 so that the picture shows a bar part way.
        dlg.slotTransProgress(dlg.taskId(), 40);
        QVERIFY(lmReviewShot(&dlg, QStringLiteral("progress-dialog")));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(tst_Transcoding)
#include "tst_transcoding.moc"
