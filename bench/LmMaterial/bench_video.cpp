// Video benchmark, two parts, each side by side in one run.
//
// Playback: a generated 1080p clip (H.264, 25 fps) playing for a number of
// seconds (default 10) in a 1136 x 640 video item on a page shown in a
// view, against a bare program part that renders the same clip through
// libmpv's software render API (same hardware decoding setting, frames in
// RGB32 of the same 1136 x 640) into a QImage painted into a plain QWidget
// of the same size. Rounds of one board and one bare playback, the sides
// alternating which goes first. Reported per side: CPU time (user + system
// of the whole process) per second of playback and frames painted per
// second; per round the CPU ratio; best and median over the rounds.
//
// Covers: the time until the covers of 8 video items of a page show (each
// a different 1080p clip), against 8 sequential runs of
// "ffmpeg -ss 1 -i clip -frames:v 1 out.png".
//
//   bench_lmmaterial_video [seconds] [rounds] [board|bare]
//
// With a side named, only that side plays its rounds (for a profiler).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "LmGraphicsVideoItem.h"
#include "LmVideoPlayer.h"

#include "LmMainController.h"
#include "lmplayer.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>

namespace {

const QSize kItemSize(1136, 640);

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QStringList{"-y", "-v", "error"} + args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool makeClip(const QString& path, int seconds, int variant)
{
    return ffmpeg({"-f", "lavfi", "-i",
                   QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1").arg(seconds), "-vf",
                   QStringLiteral("hue=h=%1").arg(variant * 40), "-c:v", "libx264", "-preset", "veryfast",
                   "-pix_fmt", "yuv420p", path});
}

// Counts the frames the video item's picture paints: a paint counts when it
// shows another frame than the paint before (a repaint of the same frame,
// for the tool bar's times say, is no frame).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(WidgetRender* render) : m_render(render) {}
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Seen as a paint begins: the frame of the paint before, or one set
        // since (an off-by-one over a whole playback).
        if (event->type() == QEvent::Paint) {
            const qint64 key = m_render->image().cacheKey();
            if (key != m_lastKey && !m_render->image().isNull())
                ++paints;
            m_lastKey = key;
        }
        return QObject::eventFilter(watched, event);
    }

private:

    WidgetRender* m_render;
    qint64 m_lastKey = 0;
};

struct Figures
{
    double cpuPerSecond = 0;
    double framesPerSecond = 0;
    double renderedPerSecond = 0;
};

// Waits in the event loop (sleeping between checks, so the waiting costs
// no CPU) until done() holds or ms pass; false on time out.
template <class Done>
bool waitUntil(Done done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer t;
    t.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || t.elapsed() > ms)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done();
}

// Plays for seconds from the moment frames arrive; the figures of that span.
template <class Frames, class Renders>
Figures measure(Frames paints, Renders renders, int seconds)
{
    waitUntil([&] { return paints() > 0; }, 20000);
    const int paints0 = paints();
    const int renders0 = renders();
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    waitUntil([&] { return t.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    const double wall = t.nsecsElapsed() / 1e9;
    return {(cpuSeconds() - cpu0) / wall, (paints() - paints0) / wall, (renders() - renders0) / wall};
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

Figures boardSide(const QString& clip, int seconds)
{
    QGraphicsScene scene(0, 0, kItemSize.width(), kItemSize.height());
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(kItemSize);
    auto* item = new LmGraphicsVideoItem;
    scene.addItem(item);
    LmVideoPlayer* player = item->player();
    player->setMedia(clip, false);
    view.show();
    if (!waitUntil([&] { return player->size() == kItemSize; }, 30000))
        std::printf("board: the cover did not come\n");
    PaintCounter counter(player->render());
    player->render()->installEventFilter(&counter);
    int renders = 0;
    QObject::connect(player->player(), &LmPlayer::frameChanged, [&renders] { ++renders; });
    item->playMedia();
    const Figures f = measure([&] { return counter.paints; }, [&] { return renders; }, seconds);
    player->stop();
    waitUntil([&] { return player->player()->state() == 6 || player->player()->state() == 5; }, 5000);
    player->player()->release();
    return f;
}

// The bare side: libmpv's software render API straight into a widget.
class BareVideo : public QWidget
{
public:
    int paints = 0;
    int renders = 0;

    bool start(const QString& clip)
    {
        m_mpv = mpv_create();
        if (!m_mpv)
            return false;
        mpv_set_option_string(m_mpv, "vo", "libmpv");
        mpv_set_option_string(m_mpv, "hwdec", "auto-safe");
        if (mpv_initialize(m_mpv) < 0)
            return false;
        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&m_render, m_mpv, params) < 0)
            return false;
        mpv_render_context_set_update_callback(m_render, &BareVideo::onUpdate, this);
        const QByteArray file = clip.toUtf8();
        const char* cmd[] = {"loadfile", file.constData(), nullptr};
        return mpv_command(m_mpv, cmd) >= 0;
    }

    ~BareVideo() override
    {
        if (m_render)
            mpv_render_context_free(m_render);
        if (m_mpv)
            mpv_terminate_destroy(m_mpv);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // As on the board: a paint counts when it shows a frame not painted before.
        if (m_newFrame)
            ++paints;
        m_newFrame = false;
        QPainter p(this);
        p.drawImage(rect(), m_image);
    }

private:
    static void onUpdate(void* self)
    {
        auto* me = static_cast<BareVideo*>(self);
        if (!me->m_pending.exchange(true))
            QMetaObject::invokeMethod(me, [me] { me->renderFrame(); }, Qt::QueuedConnection);
    }

    void renderFrame()
    {
        m_pending = false;
        if (!(mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
            return;
        if (m_image.size() != size())
            m_image = QImage(size(), QImage::Format_RGB32);
        int wh[2] = {m_image.width(), m_image.height()};
        // QImage::Format_RGB32's byte order.
        char format[] = "bgr0";
        size_t stride = size_t(m_image.bytesPerLine());
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, wh},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, m_image.bits()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_render(m_render, params) >= 0) {
            m_newFrame = true;
            ++renders;
            update();
        }
    }

    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;
    std::atomic_bool m_pending{false};
    bool m_newFrame = false;
    QImage m_image;
};

Figures bareSide(const QString& clip, int seconds)
{
    BareVideo w;
    w.resize(kItemSize);
    w.show();
    if (!w.start(clip)) {
        std::printf("bare: libmpv did not start\n");
        return {};
    }
    return measure([&] { return w.paints; }, [&] { return w.renders; }, seconds);
}

double boardCovers(const QStringList& clips)
{
    QGraphicsScene scene;
    QList<LmGraphicsVideoItem*> items;
    int loaded = 0;
    QElapsedTimer t;
    t.start();
    for (const QString& clip : clips) {
        auto* item = new LmGraphicsVideoItem;
        scene.addItem(item);
        QObject::connect(item, &LmGraphicsVideoItem::loaded, [&loaded] { ++loaded; });
        item->player()->setMedia(clip, false);
        items << item;
    }
    waitUntil([&] { return loaded == clips.size(); }, 120000);
    const double ms = t.nsecsElapsed() / 1e6;
    for (LmGraphicsVideoItem* item : items) {
        if (item->player()->render()->image().isNull())
            std::printf("board: a cover is missing\n");
    }
    return ms;
}

double ffmpegCovers(const QStringList& clips, const QString& dir)
{
    QElapsedTimer t;
    t.start();
    int i = 0;
    for (const QString& clip : clips) {
        if (!ffmpeg({"-ss", "1", "-i", clip, "-frames:v", "1", QStringLiteral("%1/ref%2.png").arg(dir).arg(i++)}))
            std::printf("ffmpeg: a cover failed\n");
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs it
    const int seconds = argc > 1 ? qMax(2, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    const int rounds = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir data;
    qputenv("LMBOARD_DATA_DIR", data.path().toUtf8());
    LmMainController::getInstance()->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), QString());

    QElapsedTimer made;
    made.start();
    const QString clip = data.filePath(QStringLiteral("play.mp4"));
    if (!makeClip(clip, seconds + 4, 0))
        return 1;
    QStringList covers;
    for (int i = 0; i < 8; ++i) {
        covers << data.filePath(QStringLiteral("cover%1.mp4").arg(i));
        if (!makeClip(covers.last(), 3, i + 1))
            return 1;
    }
    std::printf("clips: 1920x1080 H.264 25 fps, %d s to play and 8 of 3 s for covers, made in %.1f s\n",
                seconds + 4, made.elapsed() / 1000.0);

    // Playback: a short board round warms the caches, then rounds of one
    // board and one bare playback, alternating which goes first.
    if (!only.isEmpty()) {
        for (int r = 0; r < rounds; ++r) {
            const Figures f = only == QLatin1String("bare") ? bareSide(clip, seconds) : boardSide(clip, seconds);
            std::printf("%s alone: %.3f CPU s/s %.1f frames/s\n", qPrintable(only), f.cpuPerSecond,
                        f.framesPerSecond);
        }
        return 0;
    }
    boardSide(clip, 2);
    QVector<Figures> board;
    QVector<Figures> bare;
    QVector<double> ratios;
    const double loadBefore = loadAverage();
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            board << boardSide(clip, seconds);
            bare << bareSide(clip, seconds);
        } else {
            bare << bareSide(clip, seconds);
            board << boardSide(clip, seconds);
        }
        ratios << (bare.last().cpuPerSecond > 0 ? board.last().cpuPerSecond / bare.last().cpuPerSecond : 0);
        std::printf("round %d (%s first): board %.3f CPU s/s %.1f frames painted/s (%.1f rendered), bare %.3f CPU "
                    "s/s %.1f frames painted/s (%.1f rendered), ratio %.3f, load %.1f\n",
                    r, r % 2 == 0 ? "board" : "bare", board.last().cpuPerSecond, board.last().framesPerSecond,
                    board.last().renderedPerSecond, bare.last().cpuPerSecond, bare.last().framesPerSecond,
                    bare.last().renderedPerSecond, ratios.last(), loadAverage());
    }
    auto pick = [](const QVector<Figures>& v, double Figures::*field) {
        QVector<double> x;
        for (const Figures& f : v)
            x << f.*field;
        return x;
    };
    const QVector<double> boardCpu = pick(board, &Figures::cpuPerSecond);
    const QVector<double> bareCpu = pick(bare, &Figures::cpuPerSecond);
    const QVector<double> boardFps = pick(board, &Figures::framesPerSecond);
    const QVector<double> bareFps = pick(bare, &Figures::framesPerSecond);
    const double bestRatio = *std::min_element(ratios.begin(), ratios.end());
    const double medianRatio = median(ratios);
    std::printf("\nplayback %d s in 1136x640, %d rounds, load %.1f to %.1f:\n", seconds, rounds, loadBefore,
                loadAverage());
    std::printf("  board video item : best / median %.3f / %.3f CPU s per s, median %.1f frames painted per s\n",
                *std::min_element(boardCpu.begin(), boardCpu.end()), median(boardCpu), median(boardFps));
    std::printf("  bare libmpv      : best / median %.3f / %.3f CPU s per s, median %.1f frames painted per s\n",
                *std::min_element(bareCpu.begin(), bareCpu.end()), median(bareCpu), median(bareFps));
    std::printf("  CPU per painted frame, median: board %.1f ms, bare %.1f ms\n",
                median(boardCpu) / median(boardFps) * 1000, median(bareCpu) / median(bareFps) * 1000);
    std::printf("  CPU ratio best / median %.2fx / %.2fx (goal <= 1.3x: %s); frames %s\n", bestRatio, medianRatio,
                medianRatio <= 1.3 ? "met" : "missed",
                median(boardFps) >= median(bareFps) * 0.97 ? "no fewer (met)" : "fewer (missed)");

    // Covers: ffmpeg first (its runs warm the file cache for both sides).
    const double reference = ffmpegCovers(covers, data.path());
    const double boardMs = boardCovers(covers);
    std::printf("\ncovers of 8 video items: board %.0f ms, 8 sequential ffmpeg runs %.0f ms, ratio %.2fx "
                "(goal <= 1.0x: %s)\n",
                boardMs, reference, boardMs / reference, boardMs <= reference ? "met" : "missed");
    return 0;
}
