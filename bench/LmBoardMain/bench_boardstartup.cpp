// Start-up time of the teaching board: from starting "LmBoardMain classing"
// until the board window is shown and the program enters its event loop (its
// log line "total time cost:"), beside a bare Qt program that shows one
// window (this program run with --bare). Meant to run under Xvfb:
//
//   xvfb-run -a bench_boardstartup [runs]
//
// Each run starts with a fresh data folder; the first run of each kind only
// warms up. Best and median are reported.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Milliseconds from start until a line of the program's output holds marker;
// -1 when it never comes.
double timeUntil(const QString& program, const QStringList& args, const QByteArray& marker)
{
    QTemporaryDir data;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMBOARD_DATA_DIR"), data.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray seen;
    double ms = -1;
    while (ms < 0 && p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
        p.waitForReadyRead(20);
        seen += p.readAll();
        if (seen.contains(marker))
            ms = t.nsecsElapsed() / 1e6;
    }
    p.kill();
    p.waitForFinished(5000);
    if (ms < 0)
        std::fprintf(stderr, "%s never reached its event loop:\n%s\n", qPrintable(program), seen.right(2000).constData());
    return ms;
}

void report(const char* what, QVector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("  %-28s best %7.1f ms  median %7.1f ms\n", what, times.first(), times.at(times.size() / 2));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare") {
        QApplication app(argc, argv);
        QWidget w;
        w.resize(1280, 800);
        w.show();
        QTimer::singleShot(0, [] { std::printf("bare window shown\n"); std::fflush(stdout); });
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
    QVector<double> board, bare;
    for (int i = 0; i <= runs; ++i) {
        const double b = timeUntil(QStringLiteral(LM_BOARD_PROGRAM), {QStringLiteral("classing")}, "total time cost:");
        const double r = timeUntil(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")},
                                   "bare window shown");
        if (b < 0 || r < 0)
            return 1;
        if (i > 0) {
            board << b;
            bare << r;
        }
    }
    std::printf("teaching board start-up (%d runs after one warm-up)\n", runs);
    report("LmBoardMain classing", board);
    report("bare Qt window", bare);
    std::sort(board.begin(), board.end());
    std::printf("  goal: under 300 ms; median %s\n", board.at(board.size() / 2) < 300 ? "met" : "missed");
    return 0;
}
