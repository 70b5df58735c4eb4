#ifndef LMBOARDE2E_H
#define LMBOARDE2E_H

// End-to-end helpers: the board started in the test's own process by the
// shell, from the real plug-in folder, so that a test drives its windows with
// QTest input; a dialog provider that answers file dialogs and modal runs;
// input and pixel helpers; pictures for a reviewer.

#include "LmBoardShell.h"
#include "LmTestEventBus.h"

#include <LmDialogHelper.h>
#include <LmMainController.h>
#include <LmMainWidget.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>

#include <functional>

// Answers file dialogs with a set path and every modal run with a set code.
class LmE2EDialogs : public LmDialogProvider
{
public:
    QString saveAnswer;
    QString openAnswer;
    int modalAnswer = 1;
    QStringList asked; // captions of the file dialogs asked, in order
    QStringList shown; // class names of the modal dialogs run, in order

    int execDialog(QDialog* dialog) override
    {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        return modalAnswer;
    }
    QString getSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        return saveAnswer;
    }
    QString getOpenFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        return openAnswer;
    }
};

// Starts the board as the program does with the given arguments (after the
// program name). False when the shell refused the start. firstFrame, when
// given, runs as soon as the window is shown, before the plug-ins that start
// behind it: the board as a teacher meets it in its first frame.
inline bool lmStartBoard(const QStringList& arguments, const QString& storage,
                         const std::function<void()>& firstFrame = std::function<void()>())
{
    ctkPluginContext* context = lmStartEventBus(storage);
    if (!context)
        return false;
    LmMainController* c = LmMainController::getInstance();
    c->setContext(context);
    LmBoardShell shell(QStringList{QStringLiteral("LmBoardMain")} + arguments, context,
                       LmTestPaths::pluginDir());
    if (shell.decideStart()) {
        shell.start();
        if (firstFrame && shell.isStarting())
            firstFrame();
        shell.waitUntilStarted();
    }
    if (shell.exitCode() != LmBoardShell::ExitOk)
        return false;
    c->documentOpenFinished();
    QWidget* window = c->scenarioWindow();
    return window && QTest::qWaitForWindowExposed(window);
}

// The teaching board started with "classing", its dialogs answered by
// dialogs, its window at size. Null when the start failed.
inline LmMainController* lmStartClassingBoard(LmE2EDialogs* dialogs, const QString& storage,
                                              const QSize& size = QSize(1280, 720))
{
    LmDialogHelper::setProvider(dialogs);
    if (!lmStartBoard({QStringLiteral("classing")}, storage))
        return nullptr;
    LmMainController* c = LmMainController::getInstance();
    if (!c->mainWidget() || !c->mainView())
        return nullptr;
    c->mainWidget()->resize(size);
    QCoreApplication::processEvents();
    return c;
}

// A pen stroke with the left button held, as a finger or mouse draws it.
inline void lmDrawStroke(QWidget* surface, const QPoint& from, const QPoint& to)
{
    auto send = [&](QEvent::Type t, const QPoint& p) {
        QMouseEvent e(t, p, surface->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    send(QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 16; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 16 + QPoint(0, (i % 4) * 5));
    send(QEvent::MouseButtonRelease, to);
}

// Pixels inside area whose colour differs clearly from background.
inline int lmPixelsUnlike(const QImage& image, const QRect& area, const QColor& background)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (qAbs(p.red() - background.red()) + qAbs(p.green() - background.green())
                    + qAbs(p.blue() - background.blue()) > 60)
                ++n;
        }
    return n;
}

// Saves a widget's picture under the build tree for a reviewer.
inline bool lmSaveRender(QWidget* widget, const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/renders");
    QDir().mkpath(dir);
    return widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

#endif // LMBOARDE2E_H
