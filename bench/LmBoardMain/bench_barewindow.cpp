// The reference of bench_boardstartup: a bare Qt window, in a program that
// links Qt Widgets and nothing of the board (the benchmark program itself
// links the board's libraries to write its lesson). Its window's class is
// "LmBareWindow", so that it is found as the board's is.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("LmBareWindow"));
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1280, 800);
    w.show();
    return app.exec();
}
