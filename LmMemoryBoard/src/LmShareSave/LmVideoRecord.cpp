/*
 * Turns the board's view into numbered pictures and those into a video. A live frame goes from the
 * timer through snapshot and renderView to the pool, which encodes it; a journal frame stores
 * strokes as XML, and recovery later draws it into a picture under the same number. The folder and
 * the frame count belong together, and clear renews both. Code that reads or removes the folder
 * first waits for the pool, since frames may still be on their way to disk.
 */
#include "LmVideoRecord.h"

#include "LmMemoryBoardLog.h"
#include "LmMemoryWorkDir.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmQtConvert.h"
#include "LmStrokeItem.h"
#include "LmWorkerWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRunnable>
#include <QStandardPaths>
#include <QThread>

namespace {

// Encodes one picture on a pool thread. It works on a QImage, which unlike QPixmap may be used
// outside the GUI thread, and holds its own image and path, so it needs nothing from the recorder.
class LmFrameSaveTask : public QRunnable
{
public:
    LmFrameSaveTask(QImage image, QString file) : m_image(std::move(image)), m_file(std::move(file)) {}
    void run() override
    {
        QElapsedTimer t;
        t.start();
        if (!m_image.save(m_file, "jpg"))
            qCWarning(lmMemoryBoardLog) << "frame not saved" << m_file;
        qCDebug(lmMemoryBoardLog) << "save duration: " << t.elapsed();
    }

private:
    QImage m_image;
    QString m_file;
};

} // namespace

LmVideoRecord::LmVideoRecord(QObject* parent) : QObject(parent)
{
    // The timer is a member and a child at once. Members are destroyed before the QObject base
    // deletes its children, and the timer then takes itself off the child list, so it is not
    // deleted twice.
    m_timer.setParent(this);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &LmVideoRecord::snapshot);
    // Half the cores, kept within 1 to 4: a single core gives 0 and is raised to 1, 6 cores give
    // 3, 16 give 8 and are cut to 4.
    m_pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
    createNewDir();
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &LmVideoRecord::clear);
}

LmVideoRecord::~LmVideoRecord()
{
    // Stopped first, so that no new picture is queued while the pool runs empty.
    m_timer.stop();
    m_pool.waitForDone();
}

void LmVideoRecord::setView(LmGraphicsView* view)
{
    m_view = view;
}

void LmVideoRecord::setFrameRate(int rate)
{
    if (rate <= 0)
        return;
    m_rate = rate;
    // Whole milliseconds, rounded down: 15 frames a second give 66, 30 give 33.
    m_timer.setInterval(int(1000.0 / rate));
    qCDebug(lmMemoryBoardLog) << "rate:" << rate << "interval" << m_timer.interval();
}

// Number 42 becomes "000000042". The nine digits must agree with the "%09d" in transcodeArguments,
// or ffmpeg finds no pictures. The three-string arg fills its places in one pass, so a "%1" inside
// folder is left alone.
QString LmVideoRecord::frameName(const QString& folder, qint64 number, const QString& suffix)
{
    return QStringLiteral("%1/%2.%3").arg(folder, QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0')), suffix);
}

// The name runs down to milliseconds to keep folders made in quick succession apart. An empty base
// leaves m_folder empty, which clear takes as nothing to remove. The count is not touched here;
// clear resets it.
void LmVideoRecord::createNewDir()
{
    const QString base = LmMemoryWorkDir::subDir(QStringLiteral("record"));
    m_folder = base.isEmpty() ? QString()
                              : base + QLatin1Char('/')
                                    + QDateTime::currentDateTime().toString(QStringLiteral("MMddhhmmsszzz"));
    const bool made = !m_folder.isEmpty() && QDir().mkpath(m_folder);
    qCDebug(lmMemoryBoardLog) << "mkpath:" << made << m_folder;
}

void LmVideoRecord::clear()
{
    // Tasks still queued would write into the folder while it is being removed.
    m_pool.waitForDone();
    const bool removed = m_folder.isEmpty() || LmMemoryWorkDir::removeTree(m_folder);
    qCDebug(lmMemoryBoardLog) << "clear path:" << removed;
    createNewDir();
    QMutexLocker lock(&m_lock);
    m_count = 0;
}

qint64 LmVideoRecord::frameCount() const
{
    QMutexLocker lock(&m_lock);
    return m_count;
}

// Answers the number before the increment, so the first frame is 0. A number stays used even when
// writing its frame fails.
qint64 LmVideoRecord::takeNumber()
{
    QMutexLocker lock(&m_lock);
    return m_count++;
}

QImage LmVideoRecord::renderView() const
{
    if (!m_view)
        return QImage();
    QImage image(m_view->rect().size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // A new QImage has undefined pixels, and keeping the aspect ratio may leave strips that render
    // does not paint; those stay black.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_view->render(&painter, QRectF(), QRect(), Qt::KeepAspectRatio);
    painter.end();
    return image;
}

void LmVideoRecord::saveLater(const QImage& image, const QString& file)
{
    // The pool owns the task from start on and deletes it after run. Copying the image only shares
    // its pixels, so queuing is cheap.
    auto* task = new LmFrameSaveTask(image, file);
    task->setAutoDelete(true);
    m_pool.start(task);
}

void LmVideoRecord::snapshot()
{
    QElapsedTimer t;
    t.start();
    const QImage image = renderView();
    qCDebug(lmMemoryBoardLog) << "render duration: " << t.elapsed();
    // Left before takeNumber: a view without a size uses up no number and leaves no gap in the
    // sequence ffmpeg reads.
    if (image.isNull())
        return;
    // Numbered here, in the order the pictures are taken.
    saveLater(image, frameName(m_folder, takeNumber(), QStringLiteral("jpg")));
}

void LmVideoRecord::waitForFrames()
{
    m_pool.waitForDone();
}

// Reads live items, so it belongs on the GUI thread; the result holds values and no item pointers.
// sceneTransform folds parents into one matrix: a stroke moved by 10 in a group moved by 100 is
// kept as moved by 110, so recovery can place it without the group.
QVector<LmVideoRecord::JournalStroke> LmVideoRecord::journalStrokes(const QList<QGraphicsItem*>& items)
{
    QVector<JournalStroke> strokes;
    for (QGraphicsItem* item : items) {
        if (!item || item->type() != LmStrokeItem::Type)
            continue;
        auto* stroke = static_cast<LmStrokeItem*>(item);
        if (!stroke->scene())
            continue;
        strokes.append({stroke->penColor(), stroke->zValue(), stroke->sceneTransform(), int(stroke->kind()),
                        stroke->penWidth(), stroke->file(), QPolygonF(stroke->points())});
    }
    return strokes;
}

// Any thread: the document is the writer's own.
void LmVideoRecord::writeJournal(const QVector<JournalStroke>& strokes, const QString& path)
{
    QElapsedTimer t;
    t.start();
    QDomDocument doc;
    // recovery reads the same one-letter names, so change both together. A frame without strokes
    // still gets its "slide" root and replays as an empty page.
    QDomElement slide = doc.createElement(QStringLiteral("slide"));
    doc.appendChild(slide);
    for (const JournalStroke& stroke : strokes) {
        QDomElement e;
        LmQtConvert::createDomElement(&doc, &slide, e, QStringLiteral("item"));
        LmQtConvert::setAttributeDomVariant(e, QStringLiteral("c"), QVariant(stroke.colour));
        LmQtConvert::setAttributeDomVariant(e, QStringLiteral("z"), QVariant(stroke.z));
        LmQtConvert::setAttributeDomVariant(e, QStringLiteral("t"), QVariant(stroke.transform));
        LmQtConvert::setAttributeDomVariant(e, QStringLiteral("k"), QVariant(stroke.kind));
        LmQtConvert::setAttributeDomVariant(e, QStringLiteral("w"), QVariant(stroke.width));
        if (!stroke.file.isEmpty())
            LmQtConvert::setAttributeDomVariant(e, QStringLiteral("f"), QVariant(stroke.file));
        LmQtConvert::insertDomVariant(&doc, &e, QStringLiteral("p"), QVariant(stroke.points));
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(doc.toByteArray(4));
        file.close();
    } else {
        qCWarning(lmMemoryBoardLog) << "journal frame not saved" << path;
    }
    qCDebug(lmMemoryBoardLog) << "saveXML" << t.elapsed() << path;
}

// Writes in the calling thread and returns when the file is done, unlike saveXMLLater.
void LmVideoRecord::saveXML(QList<QGraphicsItem*> lsItems)
{
    writeJournal(journalStrokes(lsItems),
                 QDir::toNativeSeparators(frameName(m_folder, takeNumber(), QStringLiteral("xml"))));
}

void LmVideoRecord::saveXMLLater(const QList<QGraphicsItem*>& items)
{
    // Strokes, number and folder are fixed before queuing; the items may change or be deleted, and
    // m_folder may move on, while the task waits.
    const QVector<JournalStroke> strokes = journalStrokes(items);
    const QString path = QDir::toNativeSeparators(frameName(m_folder, takeNumber(), QStringLiteral("xml")));
    m_pool.start([strokes, path] { writeJournal(strokes, path); });
}

// Replays the journal through the view itself, so size, zoom and background match live pictures. A
// temporary scene stands in for the shown one until the end.
void LmVideoRecord::recovery()
{
    if (!m_view)
        return;
    QElapsedTimer total;
    total.start();
    // Journal frames still being written are read complete.
    m_pool.waitForDone();
    // Guarded, because processEvents in the loop can run code that deletes the scene; null is then
    // put back instead of a dangling pointer.
    QPointer<LmGraphicsScene> shown = m_view->lmScene();
    auto* temp = new LmGraphicsScene(nullptr);
    temp->setBackColor(m_view->getBackColor());
    if (shown)
        temp->setSceneRect(shown->sceneRect());
    m_view->setScene(temp);
    const qint64 count = frameCount();
    for (qint64 i = 0; i < count; ++i) {
        // Deletes the previous frame's strokes. The qualified call runs the base class version,
        // not one LmGraphicsScene may define.
        temp->QGraphicsScene::clear();
        QElapsedTimer t;
        t.start();
        QFile file(frameName(m_folder, i, QStringLiteral("xml")));
        // Pictures and journal frames share the numbering, so a number without an XML file is
        // normal: with pictures 0 to 2 and journal frame 3, only 3 is replayed.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QDomDocument doc;
        if (!doc.setContent(&file)) {
            file.close();
            continue;
        }
        file.close();
        QCoreApplication::processEvents();
        const QDomElement root = doc.documentElement();
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const int kind = LmQtConvert::readAttributeDom(e, QStringLiteral("k")).toInt();
            const double width = LmQtConvert::readAttributeDom(e, QStringLiteral("w")).toDouble();
            // Values from the file are forced into range before the cast: kind 7 becomes 3,
            // unreadable text becomes 0, and a width that is zero, negative or unreadable becomes
            // 3.0.
            auto* stroke = new LmStrokeItem(LmStrokeItem::Kind(qBound(0, kind, 3)),
                                            QColor(LmQtConvert::readAttributeDom(e, QStringLiteral("c"))),
                                            width > 0 ? width : 3.0);
            const QString f = LmQtConvert::readAttributeDom(e, QStringLiteral("f"));
            if (!f.isEmpty() && LmStrokeItem::isAllowedFile(f, QString()))
                stroke->setFile(f);
            stroke->setPoints(LmQtConvert::stringToPolygonF(LmQtConvert::readDomString(e, QStringLiteral("p"))));
            // false replaces the item's matrix instead of multiplying onto it. The stored matrix
            // is the full scene transform, which fits because the stroke has no parent here.
            stroke->setTransform(
                LmQtConvert::stringToTransform(LmQtConvert::readAttributeDom(e, QStringLiteral("t"))), false);
            stroke->setZValue(LmQtConvert::readAttributeDom(e, QStringLiteral("z")).toDouble());
            temp->QGraphicsScene::addItem(stroke);
        }
        qCDebug(lmMemoryBoardLog) << "scene duration:" << t.elapsed();
        QCoreApplication::processEvents();
        const QImage image = renderView();
        // The picture takes the journal frame's number and so falls into its place among the live
        // pictures.
        if (!image.isNull())
            saveLater(image, frameName(m_folder, i, QStringLiteral("jpg")));
    }
    m_pool.waitForDone();
    qCDebug(lmMemoryBoardLog) << total.elapsed() << "all image render done.";
    if (m_view)
        m_view->setScene(shown);
    temp->QGraphicsScene::clear();
    temp->deleteLater();
}

QString LmVideoRecord::ffmpegProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"), {QCoreApplication::applicationDirPath()});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return found;
}

// Option order matters to ffmpeg: -framerate stands before -i to apply to the pictures read, and
// the output comes last. The padding turns a width of 1023 into 1024 and leaves 1024 as it is.
QStringList LmVideoRecord::transcodeArguments(const QString& folder, int rate, const QString& output)
{
    // Pictures of odd size are padded by one pixel: the encoder wants even sizes.
    return {QStringLiteral("-loglevel"), QStringLiteral("warning"), QStringLiteral("-y"),
            QStringLiteral("-framerate"), QString::number(rate),
            QStringLiteral("-i"), folder + QStringLiteral("/%09d.jpg"),
            QStringLiteral("-vf"), QStringLiteral("pad=ceil(iw/2)*2:ceil(ih/2)*2"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), output};
}

bool LmVideoRecord::transcode(const QString& output)
{
    m_pool.waitForDone();
    const QString program = ffmpegProgram();
    const QStringList args = transcodeArguments(m_folder, m_rate, output);
    qCDebug(lmMemoryBoardLog) << "LmVideoRecord::transcode" << program << args;
    // -2 stays when ffmpeg is missing or does not start, -1 means it crashed, other values are its
    // exit code. The job writes through a reference read right after the call, so lmRunInWorker
    // must not return before the job ends.
    int code = -2;
    lmRunInWorker([&code, program, args]() {
        if (program.isEmpty())
            return false;
        QProcess proc;
        // An empty input keeps ffmpeg from waiting for keys on a console.
        proc.setStandardInputFile(QProcess::nullDevice());
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.setStandardOutputFile(QProcess::nullDevice());
        proc.start(program, args);
        if (!proc.waitForStarted(-1))
            return false;
        proc.waitForFinished(-1);
        code = proc.exitStatus() == QProcess::CrashExit ? -1 : proc.exitCode();
        return code == 0;
    });
    qCDebug(lmMemoryBoardLog) << "done. exit code:" << code;
    return code == 0;
}
