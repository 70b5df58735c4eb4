// The first use of a feature whose heavy libraries load when a teacher first
// uses it (media playback, the web engine, OpenCV), timed from the tap to the
// busy sign and to the feature ready, each in a fresh process (the first use
// of a process) with a window shown, as on the board:
//
//   video     the first player made (libmpv and the media stack linked)
//   web page  the first browser made and a local page loaded in it
//   camera    the first face counter made (OpenCV and its cascade read)
//
// The busy sign is the busy pointer: a watcher thread notes when the GUI
// thread has set it. Run under Xvfb with a window manager:
//
//   Xvfb :N & DISPLAY=:N openbox & DISPLAY=:N bench_firstuse [runs]
//
// One warm-up process comes first; best and median are reported, with the
// load average. The goal: ready under 1 s, with the busy sign before.

#include "LmFaceDetector.h"
#include "QCefWidget.h"
#include "lmplayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include <unistd.h>

namespace {

// Milliseconds from the tap until the busy pointer was set (-1: never) and
// until the feature was ready (-1: it failed).
struct FirstUse {
    double busy = -1;
    double ready = -1;
};

FirstUse timeFirstUse(const QByteArray& feature, QWidget* window)
{
    QElapsedTimer tap;
    std::atomic<bool> watching{true};
    std::atomic<qint64> busyAt{-1};
    tap.start();
    // Reads the pointer's state as the GUI thread leaves it; the GUI thread
    // is busy loading meanwhile, which is what is timed.
    std::thread watcher([&] {
        while (watching && busyAt < 0) {
            if (QGuiApplication::overrideCursor())
                busyAt = tap.nsecsElapsed();
            std::this_thread::yield();
        }
    });
    FirstUse out;
    if (feature == "video") {
        std::unique_ptr<LmPlayer> player(PlayerCreator::create(1));
        if (player)
            out.ready = tap.nsecsElapsed() / 1e6;
    } else if (feature == "camera") {
        std::unique_ptr<LmFaceDetector> detector = LmFaceDetection::create(QString(), QString());
        if (detector && detector->countFaces(QImage(64, 64, QImage::Format_RGB32)) >= 0)
            out.ready = tap.nsecsElapsed() / 1e6;
    } else if (feature == "web") {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("page.html"));
        QFile f(page);
        if (f.open(QIODevice::WriteOnly))
            f.write("<html><body><h1>Page</h1></body></html>");
        f.close();
        auto* browser = new QCefWidget(dir.filePath(QStringLiteral("cache")), QString(), window);
        browser->resize(window->size());
        browser->show();
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(browser, &QCefWidget::loadEnd, &loop, [&](bool mainFrame, int) {
            if (mainFrame) {
                loaded = true;
                loop.quit();
            }
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        browser->navigateToUrl(QUrl::fromLocalFile(page).toString());
        loop.exec();
        if (loaded)
            out.ready = tap.nsecsElapsed() / 1e6;
    }
    watching = false;
    watcher.join();
    out.busy = busyAt < 0 ? -1 : busyAt / 1e6;
    return out;
}

int child(int argc, char** argv, const QByteArray& feature)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        app.processEvents(QEventLoop::AllEvents, 20);
    app.processEvents();
    const FirstUse use = timeFirstUse(feature, &window);
    std::printf("%.2f %.2f\n", use.busy, use.ready);
    std::fflush(stdout);
    // The web engine's processes end with the process.
    ::_exit(use.ready < 0 ? 1 : 0);
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, argv[2]);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("first use of a lazily loaded feature, tap to busy sign and to ready (%d processes after one "
                "warm-up)\n", runs);
    bool ok = true;
    for (const char* feature : {"video", "web", "camera"}) {
        QVector<double> busy, ready;
        double load = 0;
        for (int i = 0; i <= runs; ++i) {
            QProcess p;
            p.setProcessChannelMode(QProcess::SeparateChannels);
            p.start(self, {QStringLiteral("--child"), QString::fromLatin1(feature)});
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                std::fprintf(stderr, "%s: no first use:\n%s\n", feature, p.readAllStandardError().right(2000).constData());
                ok = false;
                break;
            }
            const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (i == 0)
                continue;
            busy << fields.value(0).toDouble();
            ready << fields.value(1).toDouble();
            load += loadAverage();
        }
        if (ready.isEmpty())
            continue;
        std::sort(busy.begin(), busy.end());
        std::sort(ready.begin(), ready.end());
        std::printf("  %-8s busy sign best %7.2f median %7.2f ms (latest %7.2f) | ready best %7.1f median %7.1f ms "
                    "(worst %7.1f; goal < 1000) | load %.1f\n",
                    feature, busy.first(), busy.at(busy.size() / 2), busy.last(), ready.first(),
                    ready.at(ready.size() / 2), ready.last(), load / ready.size());
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}
