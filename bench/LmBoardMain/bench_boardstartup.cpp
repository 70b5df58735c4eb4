// Start-up of the board's windows, counted until the teacher can act: from
// the start of the process until a stroke drawn on the page stays there.
// From launch on, a stroke (button press, moves, release through the X test
// extension) is drawn across the board's page every few milliseconds; the
// count ends when one of them is on the page, seen as ink on the screen
// where it was drawn (the teaching board's pen draws in a colour that shows
// on its page; a selection band is gone with the release). The first frame
// (the window mapped and painted) is reported beside it. Each row beside a
// reference in the same run, the two run in turn so that the ratio stays
// fair on a busy machine:
//
//   teaching board      "LmBoardMain classing" to the first stroke on the
//                        page, and to its first frame, beside a bare Qt
//                        window first painted (bench_barewindow, the
//                        reference window of this benchmark: a program
//                        linking Qt Widgets alone)
//   preparation board   "LmBoardMain prepare" (what "New lesson" starts, with
//                        the start window running) to its first frame
//                        beside the classing start's
//   teach               a real click on "Teach" in a preparation window
//                        holding a 100-page lesson (this program is that
//                        window: it starts the preparation board in its own
//                        process) to the first stroke on the teaching board
//                        it starts, the lesson handed over on the way,
//                        beside the classing start to its first stroke
//
// Run under Xvfb with a window manager:
//
//   Xvfb :N & DISPLAY=:N openbox & DISPLAY=:N bench_boardstartup [runs]
//
// Each start has a fresh data folder (the start window keeps one); one
// warm-up pair comes first. Best and median are reported, with the load
// average.

#include "LmBoardShell.h"

#include <LmBus.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainController.h>
#include <LmPrepareMainUI.h>
#include <LmScenario.h>

#include <ctkPluginConstants.h>
#include <ctkPluginFrameworkLauncher.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace {

const char* const kWindowClass = "LmBoardMain";
// The bare window's class, so that it is found as the board's is.
const char* const kBareClass = "LmBareWindow";
const int kTimeLimitMs = 60000;
// A stroke every few milliseconds, on lines this far apart.
const int kStrokeEveryMs = 5;
const int kLineGap = 12;

struct Pixel {
    int r = 0, g = 0, b = 0;
    int distance(const Pixel& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

class XServer
{
public:
    XServer() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_pid = atom("_NET_WM_PID");
        xcb_test_get_version_reply_t* v =
            xcb_test_get_version_reply(m_c, xcb_test_get_version(m_c, 2, 2), nullptr);
        m_xtest = v != nullptr;
        std::free(v);
    }
    ~XServer() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c) && m_root && m_xtest; }

    // A viewable window whose class is className, of a process that ours
    // accepts; 0 when there is none. pid: the window's process.
    xcb_window_t window(const QByteArray& className, const std::function<bool(qint64)>& ours, qint64* pid = nullptr)
    {
        return find(m_root, className, ours, 0, pid);
    }
    xcb_window_t window(qint64 pid, const QByteArray& className)
    {
        return window(className, [pid](qint64 p) { return p == pid; });
    }

    // Mapped and painted: some of its pixels are no longer the black of a
    // fresh window (rows at a quarter, half and three quarters).
    bool painted(xcb_window_t w)
    {
        const QRect g = geometry(w);
        for (int row = 1; row <= 3; ++row) {
            for (const Pixel& p : pixels(w, QRect(0, g.height() * row / 4, g.width(), 1)))
                if (p.r || p.g || p.b)
                    return true;
        }
        return false;
    }
    bool painted(qint64 pid, const QByteArray& className)
    {
        const xcb_window_t w = window(pid, className);
        return w && painted(w);
    }

    // Size of w, and its place on the screen.
    QRect geometry(xcb_window_t w)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        if (!g)
            return QRect();
        const QSize size(g->width, g->height);
        std::free(g);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, w, m_root, 0, 0), nullptr);
        const QPoint origin = t ? QPoint(t->dst_x, t->dst_y) : QPoint();
        std::free(t);
        return QRect(origin, size);
    }

    // Pixels of an area of w, row by row (24- and 32-bit visuals).
    QVector<Pixel> pixels(xcb_window_t w, const QRect& area)
    {
        QVector<Pixel> out;
        xcb_get_image_reply_t* img = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(area.x()), int16_t(area.y()),
                          uint16_t(area.width()), uint16_t(area.height()), ~0u),
            nullptr);
        if (!img)
            return out;
        const uint8_t* p = xcb_get_image_data(img);
        const int len = xcb_get_image_data_length(img);
        for (int i = 0; i + 3 < len; i += 4)
            out.append(Pixel{p[i + 2], p[i + 1], p[i]});
        std::free(img);
        return out;
    }

    // A stroke from a to b (screen coordinates) as a mouse draws it.
    void stroke(const QPoint& a, const QPoint& b)
    {
        motion(a);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
        for (int i = 1; i <= 6; ++i) {
            motion(a + (b - a) * i / 6);
            xcb_flush(m_c);
            QThread::usleep(300);
        }
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
    }
    void click(const QPoint& at)
    {
        motion(at);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
    }

private:
    void motion(const QPoint& p)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(p.x()), int16_t(p.y()), 0);
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    QByteArray property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, prop, type, 0, 256), nullptr);
        QByteArray out;
        if (r)
            out = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return out;
    }

    bool viewable(xcb_window_t w)
    {
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool on = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
        return on;
    }

    xcb_window_t find(xcb_window_t parent, const QByteArray& className, const std::function<bool(qint64)>& ours,
                      int depth, qint64* pidOut)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int n = xcb_query_tree_children_length(tree);
        // The largest such window: a process's pop-ups (a toast) have its
        // class too.
        xcb_window_t found = 0;
        int foundArea = 0;
        for (int i = 0; i < n; ++i) {
            const xcb_window_t w = children[i];
            const QByteArray cls = property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
            if (!cls.isEmpty()) {
                // WM_CLASS: instance, then class, each ending in a zero byte.
                const QList<QByteArray> parts = cls.split('\0');
                const QByteArray pidBytes = property(w, m_pid, XCB_ATOM_CARDINAL);
                const qint64 windowPid = pidBytes.size() >= 4 ? *reinterpret_cast<const quint32*>(pidBytes.constData()) : -1;
                const bool classMatches = parts.size() > 1 && parts.at(1) == className;
                if (classMatches && ours(windowPid) && viewable(w)) {
                    const QRect g = geometry(w);
                    if (g.width() * g.height() > foundArea) {
                        found = w;
                        foundArea = g.width() * g.height();
                        if (pidOut)
                            *pidOut = windowPid;
                    }
                }
            } else if (depth < 3) {
                qint64 pid = -1;
                const xcb_window_t inner = find(w, className, ours, depth + 1, &pid);
                const QRect g = inner ? geometry(inner) : QRect();
                if (inner && g.width() * g.height() > foundArea) {
                    found = inner;
                    foundArea = g.width() * g.height();
                    if (pidOut)
                        *pidOut = pid;
                }
            }
        }
        std::free(tree);
        return found;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    bool m_xtest = false;
};

// Milliseconds from the start to the first frame and to the first stroke
// on the page; -1 for what never came.
struct Reached {
    double painted = -1;
    double stroke = -1;
    double longestPump = 0; // the longest turn of this process's own events
};

// Draws strokes on the board window of a process that ours accepts, from
// the moment it is mapped, until one of them is on the page. pump runs
// between the strokes (the event loop of a window in this process).
Reached untilStroke(XServer& x, const QElapsedTimer& t, const std::function<bool(qint64)>& ours,
                    const std::function<bool()>& running, const std::function<void()>& pump = {},
                    int limitMs = kTimeLimitMs)
{
    Reached r;
    QVector<int> lines; // the rows drawn along, in window coordinates
    QElapsedTimer sinceStroke;
    xcb_window_t w = 0;
    QRect g;
    int x0 = 0, x1 = 0, top = 0, bottom = 0;
    while (running() && t.elapsed() < limitMs) {
        if (pump) {
            QElapsedTimer turn;
            turn.start();
            pump();
            r.longestPump = qMax(r.longestPump, turn.nsecsElapsed() / 1e6);
        }
        if (!w) {
            w = x.window(kWindowClass, ours);
            if (!w) {
                QThread::msleep(2);
                continue;
            }
            g = x.geometry(w);
            // Lines across the left middle of the page, clear of the
            // toolbar, the page navigator and the pop-ups.
            x0 = g.width() * 3 / 10;
            x1 = g.width() / 2;
            top = g.height() * 15 / 100;
            bottom = g.height() * 60 / 100;
        }
        if (r.painted < 0 && x.painted(w))
            r.painted = t.nsecsElapsed() / 1e6;
        if (!lines.isEmpty()) {
            // Two columns across every line: ink on a line in both, against
            // the page between the lines.
            const int y0 = top - kLineGap;
            const int height = bottom - top + 2 * kLineGap;
            const QVector<Pixel> a = x.pixels(w, QRect(x0 + (x1 - x0) / 3, y0, 1, height));
            const QVector<Pixel> b = x.pixels(w, QRect(x0 + 2 * (x1 - x0) / 3, y0, 1, height));
            auto inked = [&](const QVector<Pixel>& column, int y) {
                const int at = y - y0;
                if (column.size() < height)
                    return false;
                const Pixel page = column.at(at + kLineGap / 2);
                for (int dy = -3; dy <= 3; ++dy)
                    if (column.at(at + dy).distance(page) > 200)
                        return true;
                return false;
            };
            for (int y : qAsConst(lines)) {
                if (inked(a, y) && inked(b, y)) {
                    r.stroke = t.nsecsElapsed() / 1e6;
                    return r;
                }
            }
        }
        if (!sinceStroke.isValid() || sinceStroke.elapsed() >= kStrokeEveryMs) {
            const int y = top + (lines.size() * kLineGap) % (bottom - top);
            if (!lines.contains(y))
                lines << y;
            x.stroke(g.topLeft() + QPoint(x0, y), g.topLeft() + QPoint(x1, y));
            sinceStroke.start();
        }
        // As often as the reference's window is looked for.
        QThread::msleep(2);
    }
    return r;
}

QProcessEnvironment environment(const QString& dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMBOARD_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

void stop(QProcess& p)
{
    p.kill();
    p.waitForFinished(5000);
}

// Milliseconds from the start of program until its window of className is
// mapped and painted; -1 when it never is.
double timeToWindow(XServer& x, const QString& program, const QStringList& args, const QByteArray& className,
                    const QString& dataDir = QString())
{
    QTemporaryDir ownData;
    QProcess p;
    p.setProcessEnvironment(environment(dataDir.isEmpty() ? ownData.path() : dataDir));
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    double ms = -1;
    while (p.state() != QProcess::NotRunning && t.elapsed() < kTimeLimitMs) {
        if (x.painted(p.processId(), className)) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
        QThread::msleep(2);
    }
    const QByteArray out = p.readAll();
    stop(p);
    if (ms < 0)
        std::fprintf(stderr, "%s %s: no window:\n%s\n", qPrintable(program), qPrintable(args.join(' ')),
                     out.right(2000).constData());
    return ms;
}

// "LmBoardMain classing" to its first frame and its first stroke.
Reached classingStart(XServer& x, const QString& board)
{
    QTemporaryDir data;
    QProcess p;
    p.setProcessEnvironment(environment(data.path()));
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(board, {QStringLiteral("classing")});
    if (!p.waitForStarted(10000))
        return Reached();
    const qint64 pid = p.processId();
    const Reached r = untilStroke(x, t, [pid](qint64 windowPid) { return windowPid == pid; },
                                  [&p] { return p.state() != QProcess::NotRunning; });
    const QByteArray out = p.readAll();
    stop(p);
    if (r.stroke < 0)
        std::fprintf(stderr, "classing: no stroke on the page:\n%s\n", out.right(2000).constData());
    return r;
}

struct Stats {
    double best = 0;
    double median = 0;
};

Stats stats(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.first(), v.at(v.size() / 2)};
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// The rows printed so far: printed again together at the end, below what
// the boards started on the way wrote.
QStringList& rows()
{
    static QStringList all;
    return all;
}

void printRow(const char* what, const QVector<double>& as, const char* refName, const QVector<double>& bs,
              const char* goal, double load)
{
    QVector<double> ratios;
    for (int i = 0; i < as.size(); ++i)
        ratios << as.at(i) / bs.at(i);
    const Stats sa = stats(as), sb = stats(bs), sr = stats(ratios);
    rows().append(QString::asprintf("  %-34s best %7.1f median %7.1f ms | %-26s best %7.1f median %7.1f ms | ratio of bests %.2f, "
                "median ratio %.2f (goal %s) | load %.1f\n",
                what, sa.best, sa.median, refName, sb.best, sb.median, sa.best / sb.best, sr.median, goal, load));
    std::printf("%s", qPrintable(rows().last()));
    std::fflush(stdout);
}

// Runs a and b in turn (a warm-up pair first) and prints both and their ratio.
bool pairRuns(const char* what, const char* refName, const char* goal, int runs, const std::function<double()>& a,
              const std::function<double()>& b)
{
    QVector<double> as, bs;
    double loadSum = 0;
    for (int i = 0; i <= runs; ++i) {
        const double x = a();
        const double y = b();
        if (x < 0 || y < 0)
            return false;
        if (i == 0)
            continue;
        as << x;
        bs << y;
        loadSum += loadAverage();
    }
    printRow(what, as, refName, bs, goal, loadSum / runs);
    return true;
}

// The preparation window of "Teach", in this process: the board started as
// the program starts it ("prepare" beside the running start window), with a
// lesson of the given pages, each its own colour.
bool startPreparationBoard(const QString& board, const QString& storage, int pages)
{
    QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
    LmMainController::initApp(board);
    const QString plugins = QFileInfo(board).absolutePath() + QStringLiteral("/wplugins");
    ctkDictionary properties;
    properties.insert(ctkPluginConstants::FRAMEWORK_STORAGE, storage);
    ctkPluginFrameworkLauncher::setFrameworkProperties(properties);
    ctkPluginFrameworkLauncher::addSearchPath(plugins, true);
    ctkPluginFrameworkLauncher::start(QLatin1String(LmBus::EventAdminPlugin));
    ctkPluginContext* context = ctkPluginFrameworkLauncher::getPluginContext();
    if (!context)
        return false;
    LmMainController* c = LmMainController::getInstance();
    c->setContext(context);
    LmBoardShell shell({QStringLiteral("LmBoardMain"), QStringLiteral("prepare")}, context, plugins);
    shell.startScenario();
    if (shell.exitCode() != LmBoardShell::ExitOk || !c->prepareMainWidget() || !c->mainView())
        return false;
    c->documentOpenFinished();
    LmGraphicsView* view = c->mainView();
    while (view->sceneCount() < pages)
        view->insertNewScene(-1);
    for (int i = 0; i < view->sceneCount(); ++i)
        view->sceneAt(i)->setBackColor(QColor::fromHsv(i * 360 / pages, 160, 90));
    c->prepareMainWidget()->showMaximized();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return true;
}

// The boards this benchmark's teach started (the board program, with the
// benchmark's data folder), other than those given, ended by their ids.
void endOtherBoards(const QString& board, const QString& dataDir, const QList<qint64>& keep)
{
    const QByteArray ownData = "LMBOARD_DATA_DIR=" + QFile::encodeName(dataDir);
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool ok = false;
        const qint64 id = pid.toLongLong(&ok);
        QFile cmd(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        QFile env(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
        if (!ok || keep.contains(id) || !cmd.open(QIODevice::ReadOnly) || !env.open(QIODevice::ReadOnly))
            continue;
        if (cmd.readAll().split('\0').value(0) == QFile::encodeName(board)
            && env.readAll().split('\0').contains(ownData))
            ::kill(pid_t(id), SIGKILL);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The preparation window of the teach row lives in this process, with
    // the start window's data folder.
    QTemporaryDir shared;
    qputenv("LMBOARD_DATA_DIR", QFile::encodeName(shared.path()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Headless there is nothing to measure: said so, before Qt would give
    // up on the display.
    XServer x;
    if (!x.ok()) {
        std::fprintf(stderr, "no X server with the test extension: run under Xvfb with a window manager\n");
        return 1;
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    const QString board = QStringLiteral(LM_BOARD_PROGRAM);
    auto bare = [&] { return timeToWindow(x, QStringLiteral(LM_BARE_PROGRAM), {QStringLiteral("--stay")}, kBareClass); };

    std::printf("board start-up, until a stroke is on the page (%d runs in pairs after one warm-up pair)\n", runs);
    // The teaching board: first stroke and first frame of the same start,
    // each against the bare window started beside it.
    {
        QVector<double> strokes, frames, bares;
        double loadSum = 0;
        for (int i = 0; i <= runs; ++i) {
            const Reached r = classingStart(x, board);
            const double b = bare();
            if (r.stroke < 0 || r.painted < 0 || b < 0)
                return 1;
            if (i == 0)
                continue;
            strokes << r.stroke;
            frames << r.painted;
            bares << b;
            loadSum += loadAverage();
        }
        printRow("classing: first stroke on the page", strokes, "bare Qt window painted", bares, "<= 2.5",
                 loadSum / runs);
        printRow("classing: first frame", frames, "bare Qt window painted", bares, "<= 1.5", loadSum / runs);
    }
    // The first frame as before, without strokes drawn at the window (the
    // strokes arrive with the window's first events).
    auto classingPainted = [&] { return timeToWindow(x, board, {QStringLiteral("classing")}, kWindowClass); };
    bool ok = pairRuns("classing: first frame, no strokes", "bare Qt window painted", "<= 1.5", runs,
                       classingPainted, bare);
    auto classingStroke = [&] { return classingStart(x, board).stroke; };
    auto classingFrame = [&] { return classingStart(x, board).painted; };

    // "New lesson": the start window runs, the preparation board starts.
    QProcess startWindow;
    startWindow.setProcessEnvironment(environment(shared.path()));
    startWindow.setProcessChannelMode(QProcess::MergedChannels);
    startWindow.start(board, {QStringLiteral("tab")});
    QElapsedTimer waited;
    waited.start();
    while (!x.painted(startWindow.processId(), kWindowClass) && waited.elapsed() < kTimeLimitMs)
        QThread::msleep(20);
    if (startWindow.state() == QProcess::NotRunning || waited.elapsed() >= kTimeLimitMs) {
        std::fprintf(stderr, "the start window did not come up:\n%s\n", startWindow.readAll().right(2000).constData());
        return 1;
    }
    auto prepare = [&] { return timeToWindow(x, board, {QStringLiteral("prepare")}, kWindowClass, shared.path()); };
    ok = pairRuns("New lesson: prepare, first frame", "classing first frame", "<= 1.2", runs, prepare,
                       classingFrame);

    // "Teach": a click on the preparation window's button, the lesson of
    // 100 pages handed over, until the teaching board takes a stroke.
    const qint64 self = QCoreApplication::applicationPid();
    const qint64 tab = startWindow.processId();
    if (!startPreparationBoard(board, shared.filePath(QStringLiteral("ctk")), 100)) {
        std::fprintf(stderr, "the preparation window did not come up\n");
        return 1;
    }
    auto* teach = LmMainController::getInstance()->prepareMainWidget()->findChild<QPushButton*>(
        QStringLiteral("prepareTeach"));
    if (!teach) {
        std::fprintf(stderr, "the preparation window has no Teach button\n");
        return 1;
    }
    // The preparation window's own part: its answer to the click (the
    // lesson's pages written, the teaching board started).
    QVector<double> handOvers;
    // A teach that brings no stroke on the page is tried again (at most
    // twice) and counted: the screen is kept as a picture when
    // LM_BENCH_SHOT names a file.
    int failedTeaches = 0;
    auto teachOnce = [&]() -> double {
        // The board started last (the reference's, ended just before) may
        // still have its window on the screen, over the Teach button: the
        // click waits until it is gone, or it would land on that window.
        QElapsedTimer gone;
        gone.start();
        while (x.window(kWindowClass, [&](qint64 pid) { return pid != self && pid != tab && pid > 0; })
               && gone.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        QElapsedTimer t;
        t.start();
        x.click(teach->mapToGlobal(teach->rect().center()));
        // The teaching board the click started: a board process on the
        // lesson's folder ("classing <name> <folder> <page>").
        auto teachingBoard = [&](qint64 pid) {
            if (pid == self || pid == tab || pid <= 0)
                return false;
            QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
            const QList<QByteArray> args = cmd.open(QIODevice::ReadOnly) ? cmd.readAll().split('\0') : QList<QByteArray>();
            return args.size() >= 5 && args.at(1) == "classing" && QFileInfo(QFile::decodeName(args.at(3))).isDir();
        };
        const Reached r = untilStroke(
            x, t, teachingBoard, [] { return true; },
            [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); }, 20000);
        if (r.stroke < 0 && qEnvironmentVariableIsSet("LM_BENCH_SHOT"))
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("LM_BENCH_SHOT")});
        endOtherBoards(board, shared.path(), {self, tab});
        // The teaching board's end reaches the preparation window.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (r.stroke >= 0)
            handOvers << r.longestPump;
        return r.stroke;
    };
    auto teachClick = [&]() -> double {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double ms = teachOnce();
            if (ms >= 0)
                return ms;
            ++failedTeaches;
            std::fprintf(stderr, "teach: no stroke on the teaching board\n");
        }
        return -1;
    };
    ok = pairRuns("Teach click (100 pages): first stroke", "classing first stroke", "<= 1.2", runs, teachClick,
                  classingStroke)
        && ok;
    if (handOvers.size() > 1) {
        handOvers.removeFirst(); // the warm-up's
        const Stats h = stats(handOvers);
        rows().append(QString::asprintf("    of which the preparation window's answer to the click (pages written, "
                                        "board started): best %.1f median %.1f ms\n",
                                        h.best, h.median));
    }
    if (failedTeaches > 0)
        rows().append(QString::asprintf("    teaches that brought no stroke and were tried again: %d\n", failedTeaches));
    stop(startWindow);
    std::printf("\nboard start-up, until a stroke is on the page (%d runs in pairs after one warm-up pair)\n", runs);
    for (const QString& row : qAsConst(rows()))
        std::printf("%s", qPrintable(row));
    // The process ends at once, as the board does: the framework and the
    // windows are not taken down.
    std::fflush(stdout);
    ::_exit(ok ? 0 : 1);
}
