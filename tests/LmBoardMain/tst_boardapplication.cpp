/*
 * Runs LmBoardApplication inside one process, checking the key signal it emits and the
 * single-instance identity that LmBoardShell gives it. Key events are sent straight to a plain
 * widget and counted with a signal spy; identities are set by scenario number and then probed for
 * another holder. The slots share the one application object built in main, so an identity set in
 * one slot is still in place when the next one starts.
 */
#include "LmBoardApplication.h"
#include "LmBoardShell.h"

#include <LmMainController.h>
#include <qtlocalpeer.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

class tst_BoardApplication : public QObject
{
    Q_OBJECT
private slots:
    void spaceKey_data();
    void spaceKey();
    void identityFollowsLastScenario();
    void anotherInstanceIsSeen();
    void activateWithoutWindowChangesNothing();
};

void tst_BoardApplication::spaceKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("presses");
    QTest::newRow("space") << int(Qt::Key_Space) << false << 1;
    QTest::newRow("space held down") << int(Qt::Key_Space) << true << 3;
    QTest::newRow("other key") << int(Qt::Key_A) << false << 0;
}

void tst_BoardApplication::spaceKey()
{
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(int, presses);
    auto* app = qobject_cast<LmBoardApplication*>(qApp);
    QVERIFY(app);
    // The widget is never shown: sendEvent delivers synchronously through the application object,
    // so the spy is complete without running an event loop.
    QWidget target;
    QSignalSpy spy(app, &LmBoardApplication::keyPressed);
    const int sent = autoRepeat ? 3 : 1;
    for (int i = 0; i < sent; ++i) {
        // Only events after the first carry the repeat flag, as with a held key: the "held down"
        // row sends false, true, true and expects all three reported.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat && i > 0);
        QCoreApplication::sendEvent(&target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);

    int down = 0;
    int up = 0;
    for (const QList<QVariant>& args : spy)
        args.at(0).toBool() ? ++down : ++up;
    QCOMPARE(down, presses);
    // A held key still ends in one release; a key that reports no press must report no release
    // either.
    QCOMPARE(up, presses > 0 ? 1 : 0);
}

void tst_BoardApplication::identityFollowsLastScenario()
{
    auto* app = qobject_cast<LmBoardApplication*>(qApp);
    LmBoardShell::setWhiteBoardAppId(1);
    LmBoardShell::setWhiteBoardAppId(0);
    const QString expected = LmMainController::scenarioAppId(0);
    QCOMPARE(app->property("RuVorurEvizuAppId").toString(), expected);
    QCOMPARE(app->id(), expected);
    // A fresh identity claims nothing until it is probed; then it is ours.
    QVERIFY(!LmBoardShell::isAnotherInstanceRunning());
    QVERIFY(!app->isRunning());
}

void tst_BoardApplication::anotherInstanceIsSeen()
{
    const QString tabId = LmMainController::scenarioAppId(2);
    QtLocalPeer other(nullptr, tabId);
    QVERIFY(!other.isClient()); // "other" now holds the tab identity

    LmBoardShell::setWhiteBoardAppId(2);
    // Must be registered before the probe that logs it; the test also fails if this message never
    // comes.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("******** \"%1\"").arg(tabId)));
    QVERIFY(LmBoardShell::isAnotherInstanceRunning());
    // The holder lets go: the next probe of the same identity claims it.
    other.release();
    LmBoardShell::setWhiteBoardAppId(2);
    QVERIFY(!LmBoardShell::isAnotherInstanceRunning());
}

void tst_BoardApplication::activateWithoutWindowChangesNothing()
{
    auto* app = qobject_cast<LmBoardApplication*>(qApp);
    QVERIFY(!app->activationWindow());
    app->activateWindow(); // nothing to raise, nothing happens
    QVERIFY(!app->activationWindow());
}

int main(int argc, char** argv)
{
    // The slots cast qApp to this class, so a plain QApplication would make those casts null.
    LmBoardApplication app(argc, argv);
    tst_BoardApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardapplication.moc"
