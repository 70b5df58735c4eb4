// Start-up of the board's windows, timed from the start of the process until
// its window is mapped and painted on the X server (found by the window's
// class and process id: titles are translated), each beside a reference in
// the same run, the two run in turn so that the ratio stays fair on a busy
// machine:
//
//   teaching board      "LmBoardMain classing"  beside a bare Qt window
//                        (bench_barewindow: a program linking Qt Widgets
//                        alone)
//   preparation board   "LmBoardMain prepare" (what "New lesson" starts, with
//                        the start window running)  beside the classing start
//   teach               "LmBoardMain classing <name> <folder> 0" (what
//                        "Teach" starts, on a one-page lesson the real writer
//                        wrote)  beside the classing start
//
// Run under Xvfb with a window manager:
//
//   Xvfb :N & DISPLAY=:N openbox & DISPLAY=:N bench_boardstartup [runs]
//
// Each run has a fresh data folder (the start window keeps one); one warm-up
// pair comes first. Best and median are reported, with the load average.

#include "LmDocFixture.h"
#include "LmExportLmba.h"

#include <LmScenario.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

const char* const kWindowClass = "LmBoardMain";
// The bare window's class, so that it is found as the board's is.
const char* const kBareClass = "LmBareWindow";
const int kTimeLimitMs = 60000;

class XServer
{
public:
    XServer() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_pid = atom("_NET_WM_PID");
    }
    ~XServer() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c) && m_root; }

    // A window of process pid whose class is className, mapped and painted
    // (some of its pixels are no longer the black of a fresh window).
    bool painted(qint64 pid, const QByteArray& className)
    {
        const xcb_window_t w = find(m_root, pid, className, 0);
        return w && hasPixels(w);
    }

private:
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

    xcb_window_t find(xcb_window_t parent, qint64 pid, const QByteArray& className, int depth)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int n = xcb_query_tree_children_length(tree);
        xcb_window_t found = 0;
        for (int i = 0; i < n && !found; ++i) {
            const xcb_window_t w = children[i];
            const QByteArray cls = property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
            if (!cls.isEmpty()) {
                // WM_CLASS: instance, then class, each ending in a zero byte.
                const QList<QByteArray> parts = cls.split('\0');
                const QByteArray pidBytes = property(w, m_pid, XCB_ATOM_CARDINAL);
                const qint64 windowPid = pidBytes.size() >= 4 ? *reinterpret_cast<const quint32*>(pidBytes.constData()) : -1;
                const bool classMatches = parts.size() > 1 && parts.at(1) == className;
                if (classMatches && windowPid == pid && viewable(w))
                    found = w;
            } else if (depth < 3) {
                found = find(w, pid, className, depth + 1);
            }
        }
        std::free(tree);
        return found;
    }

    // Rows across the window at a quarter, half and three quarters of its
    // height.
    bool hasPixels(xcb_window_t w)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        if (!g)
            return false;
        const int width = g->width;
        const int height = g->height;
        std::free(g);
        bool any = false;
        for (int row = 1; row <= 3 && !any; ++row) {
            xcb_get_image_reply_t* img = xcb_get_image_reply(
                m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, int16_t(height * row / 4), uint16_t(width), 1, ~0u),
                nullptr);
            if (!img)
                continue;
            const uint8_t* p = xcb_get_image_data(img);
            const int len = xcb_get_image_data_length(img);
            for (int i = 0; i < len && !any; ++i)
                any = p[i] != 0;
            std::free(img);
        }
        return any;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
};

QProcessEnvironment environment(const QString& dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMBOARD_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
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
    p.kill();
    p.waitForFinished(5000);
    if (ms < 0)
        std::fprintf(stderr, "%s %s: no window:\n%s\n", qPrintable(program), qPrintable(args.join(' ')),
                     out.right(2000).constData());
    return ms;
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

// Runs a and b in turn (a warm-up pair first) and prints both and their ratio.
bool pairRuns(const char* what, const char* refName, const char* goal, int runs, const std::function<double()>& a,
              const std::function<double()>& b)
{
    QVector<double> as, bs, ratios;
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
        ratios << x / y;
        loadSum += loadAverage();
    }
    const Stats sa = stats(as), sb = stats(bs), sr = stats(ratios);
    std::printf("  %-26s best %7.1f median %7.1f ms | %-22s best %7.1f median %7.1f ms | ratio of bests %.2f, "
                "median ratio %.2f (goal %s) | load %.1f\n",
                what, sa.best, sa.median, refName, sb.best, sb.median, sa.best / sb.best, sr.median, goal,
                loadSum / runs);
    std::fflush(stdout);
    return true;
}

// Writes a one-page lesson into folder as the preparation board's "Teach"
// does, with the real writer; runs in a child process of its own.
int writeLesson(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LmDocFixture::board(nullptr, LmScenarioPrepare);
    LmDocFixture::newDocument(1);
    LmExportLmba writer;
    const bool ok = writer.exportDir(folder);
    LmDocFixture::tearDown();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--lesson")
        return writeLesson(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    XServer x;
    if (!x.ok()) {
        std::fprintf(stderr, "no X server: run under Xvfb with a window manager\n");
        return 1;
    }
    const QString board = QStringLiteral(LM_BOARD_PROGRAM);
    const QString self = QCoreApplication::applicationFilePath();
    auto classing = [&] { return timeToWindow(x, board, {QStringLiteral("classing")}, kWindowClass); };
    auto bare = [&] { return timeToWindow(x, QStringLiteral(LM_BARE_PROGRAM), {}, kBareClass); };

    std::printf("board start-up, to the window mapped and painted (%d runs in pairs after one warm-up pair)\n", runs);
    if (!pairRuns("LmBoardMain classing", "bare Qt window", "<= 1.5", runs, classing, bare))
        return 1;

    // "New lesson": the start window runs, the preparation board starts.
    QTemporaryDir shared;
    QProcess startWindow;
    startWindow.setProcessEnvironment(environment(shared.path()));
    startWindow.setProcessChannelMode(QProcess::MergedChannels);
    startWindow.start(board, {QStringLiteral("tab")});
    QElapsedTimer waited;
    waited.start();
    while (!x.painted(startWindow.processId(), kWindowClass) && waited.elapsed() < kTimeLimitMs)
        QThread::msleep(20);
    bool ok = true;
    if (startWindow.state() == QProcess::NotRunning || waited.elapsed() >= kTimeLimitMs) {
        std::fprintf(stderr, "the start window did not come up:\n%s\n", startWindow.readAll().right(2000).constData());
        ok = false;
    } else {
        auto prepare = [&] {
            return timeToWindow(x, board, {QStringLiteral("prepare")}, kWindowClass, shared.path());
        };
        ok = pairRuns("New lesson: prepare", "classing start", "<= 1.2", runs, prepare, classing);
    }
    startWindow.kill();
    startWindow.waitForFinished(5000);

    // "Teach": the teaching board opens the one-page lesson the preparation
    // board wrote.
    QTemporaryDir lessonDir;
    const QString lesson = lessonDir.filePath(QStringLiteral("lesson"));
    if (QProcess::execute(self, {QStringLiteral("--lesson"), lesson}) != 0) {
        std::fprintf(stderr, "the lesson could not be written\n");
        return 1;
    }
    auto teach = [&] {
        return timeToWindow(x, board, {QStringLiteral("classing"), QStringLiteral("lesson"), lesson, QStringLiteral("0")},
                            kWindowClass);
    };
    ok = pairRuns("Teach: classing <lesson>", "classing start", "<= 1.2", runs, teach, classing) && ok;
    return ok ? 0 : 1;
}
