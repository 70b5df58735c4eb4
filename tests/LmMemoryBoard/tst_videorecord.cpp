// The memory board's recorder: frame names, journal frames (written at once
// or in the background) and their replay, and the MP4 that ffmpeg makes of
// the pictures.

#include "LmMemoryTestSupport.h"

#include "LmShareSave/LmVideoRecord.h"

#include "LmGraphicsView.h"

#include <QDomDocument>
#include <QtTest>

// Records frames from a small board and checks the files left in the recording folder. Pictures
// from snapshot() and journal frames from saveXML() or saveXMLLater() share one running number, so
// a frame's number is also its place in the recording. recovery() turns journal frames into
// pictures, and transcode() makes a video of the pictures. A frame may reach the disk after the
// call that took it has returned, so waitForFrames() comes before reading such files.
class tst_VideoRecord : public QObject
{
    Q_OBJECT

    // A small shown view with one page of a given background.
    struct Board
    {
        // Members are destroyed in reverse order, so the recorder goes first, while the view it
        // was given still exists.
        LmGraphicsView view;
        LmGraphicsScene* page = nullptr;
        LmVideoRecord recorder;
        Board()
        {
            page = view.createScene();
            page->setDocumentSize(QSize(160, 96));
            view.addScene(page, -1, true);
            view.setBackColor(QColor("#252525"));
            view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.setFrameShape(QFrame::NoFrame);
            // The view is as large as the page, and with no frame or scroll bars nothing else
            // takes up room in a picture.
            view.resize(160, 96);
            view.show();
            recorder.setView(&view);
        }
        QString frame(qint64 n, const char* suffix) const
        {
            return LmVideoRecord::frameName(recorder.recordingFolder(), n, suffix);
        }
    };

    // An unreadable file gives an empty array, and two of those compare equal. Callers therefore
    // check the content of one side before comparing.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void namesAndRate_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << qint64(0) << "000000000.jpg";
        QTest::newRow("second") << qint64(1) << "000000001.jpg";
        // Nine digits are a minimum width: a longer number is written in full, not cut.
        QTest::newRow("ten digits") << qint64(1234567890) << "1234567890.jpg";
    }
    void namesAndRate()
    {
        QFETCH(qint64, number);
        QFETCH(QString, name);
        QCOMPARE(LmVideoRecord::frameName("/r", number, "jpg"), "/r/" + name);
        LmVideoRecord recorder;
        recorder.setFrameRate(15);
        // 1000 / 15 is 66.67, cut down to whole milliseconds.
        QCOMPARE(recorder.timerInterval(), 66);
        QCOMPARE(recorder.frameCount(), qint64(0));
        QVERIFY(QFileInfo(recorder.recordingFolder()).isDir());
    }

    void journalRoundTrip()
    {
        Board b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.view));
        LmStrokeItem* stroke = lmAddStroke(b.page, QPointF(-70, 0), QPointF(70, 0), QColor("#FF0000"), 12);
        stroke->setZValue(4);
        QGraphicsRectItem other(0, 0, 10, 10);
        // A null pointer and a plain Qt item may stand in the list and are passed over, so a
        // single item element is expected below.
        b.recorder.saveXML({stroke, nullptr, &other});
        QCOMPARE(b.recorder.frameCount(), qint64(1));
        QDomDocument doc;
        QFile file(b.frame(0, "xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(doc.setContent(&file));
        const QDomElement slide = doc.documentElement();
        QCOMPARE(slide.tagName(), QStringLiteral("slide"));
        QCOMPARE(slide.elementsByTagName("item").size(), 1);
        QCOMPARE(slide.firstChildElement("item").attribute("z"), QStringLiteral("4"));

        // Replayed: the picture of frame 0 shows the red stroke, the page shown is back.
        stroke->setVisible(false);
        b.recorder.recovery();
        QCOMPARE(b.view.scene(), b.page);
        const QImage replay(b.frame(0, "jpg"));
        QVERIFY(!replay.isNull());
        const QColor middle = replay.pixelColor(replay.width() / 2, replay.height() / 2);
        // The limits are wide because JPEG is lossy. The bare background #252525 has a red value
        // of 37 and would fail.
        QVERIFY2(middle.red() > 200 && middle.green() < 60, qPrintable(middle.name()));
        QVERIFY(replay.save(lmMemoryPngPath("memory_replayed_frame.png")));
    }

    // A journal frame written in the background holds the strokes as they
    // were when it was taken, under the number it got then, as a frame
    // written at once does.
    void journalLater()
    {
        Board b;
        LmStrokeItem* stroke = lmAddStroke(b.page, QPointF(-70, 0), QPointF(70, 0), QColor("#00FF00"), 6);
        stroke->setZValue(2);
        b.recorder.saveXML(b.page->items());
        b.recorder.saveXMLLater(b.page->items());
        // Changed after frame 1 was taken but perhaps before it is written; its file must still
        // say 2.
        stroke->setZValue(7);
        b.recorder.saveXMLLater({});
        // Checked before waiting: a number is given out at the call itself, and an empty list
        // takes one too.
        QCOMPARE(b.recorder.frameCount(), qint64(3));
        b.recorder.waitForFrames();
        const QByteArray atOnce = bytes(b.frame(0, "xml"));
        QVERIFY(atOnce.contains("z=\"2\""));
        QCOMPARE(bytes(b.frame(1, "xml")), atOnce);
        QDomDocument empty;
        QVERIFY(empty.setContent(bytes(b.frame(2, "xml"))));
        QCOMPARE(empty.documentElement().elementsByTagName("item").size(), 0);
    }

    void replayFillsOnlyJournalFrames()
    {
        Board b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.view));
        // Frames 0 and 2 are pictures and frame 1 is a journal frame, so the .jpg files have a gap
        // until recovery() fills it.
        b.recorder.snapshot();
        lmAddStroke(b.page, QPointF(-70, 0), QPointF(70, 0), Qt::yellow, 10);
        b.recorder.saveXML(b.page->items());
        b.recorder.snapshot();
        b.recorder.waitForFrames();
        QCOMPARE(b.recorder.frameCount(), qint64(3));
        const QByteArray zero = bytes(b.frame(0, "jpg"));
        const QByteArray two = bytes(b.frame(2, "jpg"));
        QVERIFY(!zero.isEmpty() && !two.isEmpty());
        QVERIFY(!QFileInfo::exists(b.frame(1, "jpg")));
        b.recorder.recovery();
        QVERIFY(QFileInfo::exists(b.frame(1, "jpg")));
        // Frame 0 was taken before the stroke was added, so drawing it again from the present page
        // would change its bytes.
        QCOMPARE(bytes(b.frame(0, "jpg")), zero);
        QCOMPARE(bytes(b.frame(2, "jpg")), two);

        b.recorder.clear();
        QCOMPARE(b.recorder.frameCount(), qint64(0));
        QVERIFY(!QFileInfo::exists(b.frame(0, "jpg")));
    }

    // Thirty pictures at 15 frames a second: two seconds of video whose
    // frames come in the order they were taken (each frame's background is
    // one step brighter).
    void videoKeepsFrameOrder()
    {
        if (LmVideoRecord::ffmpegProgram().isEmpty())
            QSKIP("ffmpeg is not installed");
        Board b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.view));
        for (int i = 0; i < 30; ++i) {
            // The greys run from 0 to 29 * 8 = 232, which stays within the range of a colour
            // channel and leaves steps wide enough to outlast lossy compression.
            b.page->setBackColor(QColor(i * 8, i * 8, i * 8));
            b.recorder.snapshot();
        }
        QTemporaryDir out;
        // The spaces check that the path reaches ffmpeg as one argument.
        const QString video = out.filePath("my board video.mp4");
        QVERIFY(b.recorder.transcode(video));
        const QByteArray duration = lmRun("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of",
                                                      "default=nw=1:nk=1", video});
        // One frame lasts 1/15 = 0.067 seconds, so the tolerance lets the length be off by one
        // frame but not by two.
        QVERIFY(qAbs(duration.trimmed().toDouble() - 2.0) < 0.1);
        const QByteArray raw = lmRun("ffmpeg", {"-v", "error", "-i", video, "-vf", "scale=8:8", "-f", "rawvideo",
                                                "-pix_fmt", "gray", "-"});
        // Scaled to 8 x 8 grey pixels, a frame is 64 bytes and 30 frames are 1920, so a lost or
        // doubled frame shows here.
        QCOMPARE(raw.size(), 30 * 64);
        int last = -1;
        for (int i = 0; i < 30; ++i) {
            // Byte 27 is row 3, column 3 of the 8 x 8 picture, near its middle and away from the
            // borders.
            const int level = quint8(raw.at(i * 64 + 27));
            QVERIFY2(level > last, qPrintable(QString("frame %1: %2 after %3").arg(i).arg(level).arg(last)));
            last = level;
        }
    }

    void missingFfmpegFails()
    {
        Board b;
        b.recorder.snapshot();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        const bool done = LmVideoRecord::ffmpegProgram().isEmpty() && !b.recorder.transcode(QDir::temp().filePath("x.mp4"));
        // Put back before the check, because a failing QVERIFY returns at once and would leave
        // later code without a usable PATH.
        qputenv("PATH", path);
        QVERIFY(done);
    }
};

QTEST_MAIN(tst_VideoRecord)
#include "tst_videorecord.moc"
