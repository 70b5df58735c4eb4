#ifndef LMREVIEWSHOT_H
#define LMREVIEWSHOT_H

// Pictures of widgets for a reviewer, under the build tree's review folder:
// taken from the screen on a display server (Xvfb in the screenshot runs,
// the file name then ends in the platform's name), rendered otherwise.

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

inline bool lmReviewShot(QWidget* widget, const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/review");
    QDir().mkpath(dir);
    const QString platform = QGuiApplication::platformName();
    QImage shot;
    if (platform == QLatin1String("offscreen")) {
        shot = widget->grab().toImage();
    } else {
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            return false;
        QTest::qWait(300);
        shot = widget->screen()->grabWindow(widget->winId()).toImage();
    }
    const QString suffix = platform == QLatin1String("offscreen") ? QString() : QLatin1Char('-') + platform;
    return !shot.isNull() && shot.save(QStringLiteral("%1/%2%3.png").arg(dir, name, suffix));
}

#endif // LMREVIEWSHOT_H
