// The reference window of bench_boardstartup: a bare Qt window, in a program
// that links Qt Widgets and nothing of the board (the start-up benchmark
// itself links the board's libraries). Its window's class is "LmBareWindow",
// so that it is found as the board's is.
//
//   bench_barewindow --stay   shows the window until it is ended (as
//                             bench_boardstartup runs it, on its X server)
//   bench_barewindow          on its own: shows the window (headless unless
//                             a platform is named), reports when it was first
//                             painted and ends
#include "LmBenchHeadless.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

class LmBareWindow : public QWidget
{
public:
    explicit LmBareWindow(bool stay) : m_stay(stay) { m_clock.start(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (m_stay || m_reported)
            return;
        m_reported = true;
        std::printf("bench_barewindow: the reference window of bench_boardstartup (run that under Xvfb); "
                    "here its window was first painted %.1f ms after the application object was made\n",
                    m_clock.nsecsElapsed() / 1e6);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QElapsedTimer m_clock;
    const bool m_stay;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    if (!stay)
        lmBenchHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("LmBareWindow"));
    QApplication app(argc, argv);
    LmBareWindow w(stay);
    w.resize(1280, 800);
    w.show();
    return app.exec();
}
