// Peak memory of the teaching board holding a lesson, against the empty
// teaching board: "LmBoardMain classing FILE" and "LmBoardMain classing",
// each a fresh process under X (the benchmark's own Xvfb and openbox when
// no DISPLAY is set), taking turns.
//
// The lessons are pen strokes in the pen core's own elements, written by
// the board's own page writer (a page with the pen core, its strokes, and
// the page's thumbnail as a saved lesson holds it), packed as a lesson
// archive. A start counts until the teacher can act: the lesson's first
// page is on the screen (its strokes' colour seen in the page's right
// half) and a stroke drawn on the left half shows as ink. VmHWM of the
// board's process (/proc/<pid>/status) is read then and again once the
// board is quiet (VmHWM unchanged for a while), then the teacher pages
// forward through some pages and back with the page keys, and VmHWM and
// VmRSS are read again.
//
//   bench_lessonmemory [runs] [PAGESxSTROKES[xPOINTS] ...]
//
// With LM_BENCH_LESSONS naming a folder, the lessons are kept there.
//
// Default: 3 runs of the lessons 1000x200, 100x20 and 10x200 (strokes of
// 30 points). Best and median of each figure, with the load average.

#include <LmGraphicsScene.h>
#include <LmItem.h>
#include <LmPageThumbnails.h>
#include <LmPenCore.h>
#include <LmStrokeItem.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const int kLimitMs = 300000;

struct Lesson
{
    int pages = 0;
    int strokes = 0;
    int points = 30;
    QString file;
    QString name() const { return QStringLiteral("%1x%2x%3").arg(pages).arg(strokes).arg(points); }
};

// The colour of the lesson's strokes: found on the screen, it says the
// lesson's page is shown.
const QColor kLessonInk(255, 32, 32);

// One page of strokes in the page's right half (page coordinates are
// centred on the page's middle), each a zigzag of points.
QByteArray writePage(LmGraphicsScene* scene, LmPenCore* core, const Lesson& lesson, int page, const QString& res,
                     QByteArray* thumbPng)
{
    scene->setUuid(QUuid::createUuid());
    core->currentSceneChanged(scene);
    for (int s = 0; s < lesson.strokes; ++s) {
        auto* stroke = new LmStrokeItem(LmStrokeItem::KindPen, kLessonInk, 4.0);
        QVector<QPointF> pts;
        const double y = -480 + (s * 960.0) / qMax(1, lesson.strokes) + (page % 7);
        for (int p = 0; p < lesson.points; ++p)
            pts << QPointF(80 + p * 800.0 / qMax(1, lesson.points - 1), y + ((p % 2) ? 3.0 : -3.0));
        stroke->setPoints(pts);
        scene->addItem(stroke);
    }
    const QByteArray xml = scene->exportPageXml(res);
    *thumbPng = LmPageThumbnails::encodePng(scene->renderThumbImage(QSize(640, 360)));
    scene->clearItems(false);
    return xml;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The lesson's folder (main.xml, sliders/, thumbnail/, res/) packed with zip.
bool makeLesson(Lesson& lesson, const QString& dir)
{
    const QString folder = dir + QStringLiteral("/lesson-") + lesson.name();
    QDir().mkpath(folder + QStringLiteral("/sliders"));
    QDir().mkpath(folder + QStringLiteral("/thumbnail"));
    QDir().mkpath(folder + QStringLiteral("/res"));
    LmGraphicsScene scene;
    scene.setDocumentSize(QSize(1920, 1080));
    LmPenCore core;
    QByteArray sliders;
    for (int i = 0; i < lesson.pages; ++i) {
        QByteArray png;
        const QByteArray xml = writePage(&scene, &core, lesson, i, folder + QStringLiteral("/res"), &png);
        const QString id = LmItem::uuidText(scene.uuid());
        if (!writeFile(folder + QStringLiteral("/sliders/") + id + QStringLiteral(".xml"), xml)
            || !writeFile(folder + QStringLiteral("/thumbnail/") + id + QStringLiteral(".png"), png))
            return false;
        sliders += "        <slider>" + id.toUtf8() + "</slider>\n";
    }
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"" + QByteArray::number(lesson.pages)
        + "\" version=\"2.0.0\" width=\"1920\" height=\"1080\" coursewareId=\"" + QUuid::createUuid().toByteArray(QUuid::Id128)
        + "\" minVersion=\"2.0.0\">\n    <sliders>\n" + sliders + "    </sliders>\n</root>\n";
    if (!writeFile(folder + QStringLiteral("/main.xml"), header))
        return false;
    lesson.file = dir + QStringLiteral("/") + lesson.name() + QStringLiteral(".lmba");
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), lesson.file, QStringLiteral(".")});
    return zip.waitForFinished(600000) && zip.exitCode() == 0;
}

// What the benchmark asks of the X server: the board's window, its pixels,
// pointer and keys through the test extension.
class Screen
{
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof(name) - 1, name), nullptr);
        m_pidAtom = a ? a->atom : 0;
        std::free(a);
        xcb_test_get_version_reply_t* v = xcb_test_get_version_reply(m_c, xcb_test_get_version(m_c, 2, 2), nullptr);
        m_ok = v && m_pidAtom;
        std::free(v);
    }
    ~Screen() { xcb_disconnect(m_c); }
    bool ok() const { return m_ok; }

    // The largest viewable window of process pid, with its place on the screen.
    xcb_window_t windowOf(qint64 pid, QRect* where)
    {
        xcb_window_t best = 0;
        int area = 0;
        walk(m_root, 0, [&](xcb_window_t w) {
            if (pidOf(w) != pid)
                return;
            const QRect g = geometry(w);
            if (g.width() * g.height() > area) {
                area = g.width() * g.height();
                best = w;
                *where = g;
            }
        });
        return best;
    }

    // One column of a window's pixels as RGB triples.
    QVector<QRgb> column(xcb_window_t w, int x, int y, int height)
    {
        QVector<QRgb> out;
        xcb_get_image_reply_t* img = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, uint16_t(height), ~0u),
            nullptr);
        if (!img)
            return out;
        const uint8_t* p = xcb_get_image_data(img);
        for (int i = 0; i + 3 < xcb_get_image_data_length(img); i += 4)
            out << qRgb(p[i + 2], p[i + 1], p[i]);
        std::free(img);
        return out;
    }

    void drag(const QPoint& from, const QPoint& to)
    {
        move(from);
        fake(XCB_BUTTON_PRESS, 1);
        for (int i = 1; i <= 8; ++i) {
            move(from + (to - from) * i / 8);
            QThread::usleep(2000);
        }
        fake(XCB_BUTTON_RELEASE, 1);
    }

    // A key by its key symbol (0xff56 page down, 0xff55 page up).
    void key(quint32 keysym)
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        if (!code)
            return;
        fake(XCB_KEY_PRESS, code);
        fake(XCB_KEY_RELEASE, code);
    }

private:
    void fake(uint8_t type, uint8_t detail)
    {
        xcb_test_fake_input(m_c, type, detail, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
    }
    void move(const QPoint& p)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(p.x()), int16_t(p.y()), 0);
        xcb_flush(m_c);
    }
    xcb_keycode_t keycodeOf(quint32 keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (map) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i) {
                if (syms[i] == keysym)
                    found = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
            }
        }
        std::free(map);
        return found;
    }
    qint64 pidOf(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 pid = -1;
        if (r && xcb_get_property_value_length(r) >= 4)
            pid = *static_cast<const quint32*>(xcb_get_property_value(r));
        std::free(r);
        return pid;
    }
    QRect geometry(xcb_window_t w)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, w, m_root, 0, 0), nullptr);
        const QRect r = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
        std::free(g);
        std::free(t);
        return r;
    }
    void walk(xcb_window_t parent, int depth, const std::function<void(xcb_window_t)>& visit)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (!viewable)
                continue;
            visit(children[i]);
            if (depth < 2)
                walk(children[i], depth + 1, visit);
        }
        std::free(tree);
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    bool m_ok = false;
};

// A kilobyte figure of /proc/<pid>/status ("VmHWM", "VmRSS"); -1 when gone.
double statusMb(qint64 pid, const QByteArray& key)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Processor time of the process so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

bool near(QRgb a, QRgb b, int within)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <= within;
}

struct Figures
{
    double actMs = -1;  // start to the teacher can act
    double atAct = -1;  // VmHWM then, MB
    double quiet = -1;  // VmHWM once quiet
    double paged = -1;  // VmHWM after paging forward and back
    double rss = -1;    // VmRSS after paging
};

class Board
{
public:
    Board(Screen& screen, const QString& program) : m_screen(screen), m_program(program) {}

    Figures run(const QString& lesson, int pageTurns)
    {
        Figures f;
        QTemporaryDir data;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("classing")};
        if (!lesson.isEmpty())
            args << lesson;
        QElapsedTimer t;
        t.start();
        p.start(m_program, args);
        if (!p.waitForStarted(10000))
            return f;
        const qint64 pid = p.processId();
        if (untilAct(pid, !lesson.isEmpty(), t, [&p] { return p.state() != QProcess::NotRunning; })) {
            f.actMs = t.nsecsElapsed() / 1e6;
            f.atAct = statusMb(pid, "VmHWM");
            f.quiet = untilQuiet(pid);
            for (int i = 0; i < pageTurns; ++i)
                turnPage(pid, 0xff56);
            for (int i = 0; i < pageTurns; ++i)
                turnPage(pid, 0xff55);
            untilQuiet(pid);
            f.paged = statusMb(pid, "VmHWM");
            f.rss = statusMb(pid, "VmRSS");
        } else {
            p.waitForReadyRead(100);
            std::fprintf(stderr, "board %s: the teacher could not act:\n%s\n", qPrintable(args.join(' ')),
                         p.readAll().right(3000).constData());
        }
        p.kill();
        p.waitForFinished(10000);
        return f;
    }

private:
    // The lesson's page on the screen (when there is a lesson) and a stroke
    // drawn across the left half shown as ink.
    bool untilAct(qint64 pid, bool withLesson, const QElapsedTimer& t, const std::function<bool()>& running)
    {
        bool lessonShown = !withLesson;
        int drawn = 0;
        while (running() && t.elapsed() < kLimitMs) {
            QRect g;
            const xcb_window_t w = m_screen.windowOf(pid, &g);
            if (!w || g.width() < 400) {
                QThread::msleep(5);
                continue;
            }
            m_window = w;
            m_geometry = g;
            if (!lessonShown) {
                const QVector<QRgb> col = m_screen.column(w, g.width() * 3 / 4, g.height() / 5, g.height() * 3 / 5);
                lessonShown = std::any_of(col.begin(), col.end(), [](QRgb c) { return near(c, kLessonInk.rgb(), 120); });
                if (!lessonShown) {
                    QThread::msleep(5);
                    continue;
                }
            }
            // A stroke on a line of its own, then its ink looked for in
            // the middle of the line.
            const int y = g.height() / 4 + (drawn % 20) * 16;
            const int x0 = g.width() * 15 / 100, x1 = g.width() * 40 / 100;
            const QVector<QRgb> before = m_screen.column(w, (x0 + x1) / 2, y - 4, 9);
            m_screen.drag(g.topLeft() + QPoint(x0, y), g.topLeft() + QPoint(x1, y));
            ++drawn;
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 200) {
                const QVector<QRgb> after = m_screen.column(w, (x0 + x1) / 2, y - 4, 9);
                for (int i = 0; i < after.size() && i < before.size(); ++i) {
                    if (!near(after.at(i), before.at(i), 150))
                        return true;
                }
                QThread::msleep(5);
            }
        }
        return false;
    }

    // VmHWM once the board has used no processor time for a second and its
    // peak has not grown for two (at most a minute).
    double untilQuiet(qint64 pid)
    {
        QElapsedTimer t, still;
        t.start();
        still.start();
        double hwm = statusMb(pid, "VmHWM");
        qint64 ticks = cpuTicks(pid);
        QElapsedTimer idle;
        idle.start();
        while (t.elapsed() < 60000) {
            QThread::msleep(100);
            const double now = statusMb(pid, "VmHWM");
            const qint64 c = cpuTicks(pid);
            if (now != hwm) {
                hwm = now;
                still.restart();
            }
            if (c > ticks + 2) {
                ticks = c;
                idle.restart();
            }
            if (still.elapsed() >= 2000 && idle.elapsed() >= 1000)
                break;
        }
        return hwm;
    }

    // A page key, and the page given time to show (its ink on the screen).
    void turnPage(qint64 pid, quint32 keysym)
    {
        m_screen.key(keysym);
        QElapsedTimer t;
        t.start();
        QThread::msleep(30);
        while (t.elapsed() < 3000) {
            const QVector<QRgb> col = m_screen.column(m_window, m_geometry.width() * 3 / 4, m_geometry.height() / 5,
                                                      m_geometry.height() * 3 / 5);
            if (std::any_of(col.begin(), col.end(), [](QRgb c) { return near(c, kLessonInk.rgb(), 120); }))
                break;
            QThread::msleep(10);
        }
        // As a teacher pages: a moment on each page.
        QThread::msleep(100);
        Q_UNUSED(pid)
    }

    Screen& m_screen;
    QString m_program;
    xcb_window_t m_window = 0;
    QRect m_geometry;
};

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

struct Stats
{
    double best = 0, median = 0;
};

Stats stats(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Stats() : Stats{v.first(), v.at(v.size() / 2)};
}

// The benchmark's own X server and window manager when none is given.
struct OwnDisplay
{
    QProcess xvfb, wm;
    bool start()
    {
        xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        if (!xvfb.waitForStarted(10000))
            return false;
        QByteArray number;
        QElapsedTimer t;
        t.start();
        while (!number.contains('\n') && t.elapsed() < 20000) {
            xvfb.waitForReadyRead(200);
            number += xvfb.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return false;
        qputenv("DISPLAY", ":" + number.trimmed());
        wm.start(QStringLiteral("openbox"), QStringList());
        QThread::msleep(500);
        return true;
    }
    ~OwnDisplay()
    {
        wm.kill();
        wm.waitForFinished(3000);
        xvfb.terminate();
        if (!xvfb.waitForFinished(3000)) {
            xvfb.kill();
            xvfb.waitForFinished(3000);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<OwnDisplay> own;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        own.reset(new OwnDisplay);
        if (!own->start()) {
            std::fprintf(stderr, "no DISPLAY and no Xvfb of its own\n");
            return 1;
        }
    }
    // The lessons are written off screen; the boards run on the display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 3;
    QList<Lesson> lessons;
    for (int i = 1; i < argc; ++i) {
        const QList<QByteArray> parts = QByteArray(argv[i]).split('x');
        if (parts.size() == 1) {
            runs = qMax(1, parts.first().toInt());
        } else {
            Lesson l;
            l.pages = qMax(1, parts.value(0).toInt());
            l.strokes = qMax(0, parts.value(1).toInt());
            l.points = qMax(2, parts.value(2, "30").toInt());
            lessons << l;
        }
    }
    if (lessons.isEmpty())
        lessons = {Lesson{1000, 200, 30, {}}, Lesson{100, 20, 30, {}}, Lesson{10, 200, 30, {}}};
    Screen screen;
    if (!screen.ok()) {
        std::fprintf(stderr, "no X server with the test extension\n");
        return 1;
    }
    // LM_BENCH_LESSONS names a folder that keeps the lessons (to open them by hand).
    QTemporaryDir temporary;
    QDir().mkpath(qEnvironmentVariable("LM_BENCH_LESSONS"));
    const QDir dir(qEnvironmentVariableIsEmpty("LM_BENCH_LESSONS") ? temporary.path()
                                                                    : qEnvironmentVariable("LM_BENCH_LESSONS"));
    for (Lesson& l : lessons) {
        QElapsedTimer t;
        t.start();
        if (!makeLesson(l, dir.absolutePath())) {
            std::fprintf(stderr, "lesson %s not written\n", qPrintable(l.name()));
            return 1;
        }
        std::printf("lesson %s: %.1f MB, written in %.1f s\n", qPrintable(l.name()),
                    QFileInfo(l.file).size() / 1048576.0, t.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    Board board(screen, QStringLiteral(LM_BOARD_PROGRAM));
    const int turns = 10;
    std::printf("teaching board peak memory (VmHWM), %d runs, the empty board and the lesson taking turns; "
                "%d pages forward and back after the open\n",
                runs, turns);
    bool ok = true;
    for (const Lesson& l : lessons) {
        QVector<double> empty, act, quiet, paged, rss, ratio, actMs;
        double load = 0;
        for (int r = 0; r < runs; ++r) {
            const Figures e = board.run(QString(), turns);
            const Figures f = board.run(l.file, turns);
            if (e.quiet < 0 || f.quiet < 0 || f.paged < 0) {
                ok = false;
                break;
            }
            const double emptyPeak = qMax(e.quiet, e.paged);
            empty << emptyPeak;
            act << f.atAct;
            quiet << f.quiet;
            paged << f.paged;
            rss << f.rss;
            actMs << f.actMs;
            ratio << f.paged / emptyPeak;
            load += loadAverage();
            std::printf("  %s run %d: empty %.1f MB | lesson: teacher can act after %.0f ms at %.1f MB, quiet %.1f MB, "
                        "after paging %.1f MB (resident %.1f MB) | ratio %.2f\n",
                        qPrintable(l.name()), r + 1, emptyPeak, f.actMs, f.atAct, f.quiet, f.paged, f.rss,
                        f.paged / emptyPeak);
            std::fflush(stdout);
        }
        if (empty.isEmpty())
            continue;
        const Stats se = stats(empty), sq = stats(paged), sr = stats(ratio), sa = stats(act), st = stats(actMs),
                    sres = stats(rss);
        std::printf("%s: empty board best %.1f median %.1f MB | lesson peak best %.1f median %.1f MB (at the open "
                    "%.1f / %.1f, resident after paging %.1f / %.1f), open to act %.0f / %.0f ms | ratio best %.2f "
                    "median %.2f (goal <= 2) | load %.1f\n",
                    qPrintable(l.name()), se.best, se.median, sq.best, sq.median, sa.best, sa.median, sres.best,
                    sres.median, st.best, st.median, sr.best, sr.median, load / empty.size());
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}
