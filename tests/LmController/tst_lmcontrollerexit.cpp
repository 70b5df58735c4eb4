// The controller lives as a child of the application object; destroying the
// application with the scenario's windows built must end cleanly.

#include <LmMainController.h>

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <memory>

class tst_LmControllerExit : public QObject
{
    Q_OBJECT
private slots:
    void applicationGoesWithWindowsBuilt_data();
    void applicationGoesWithWindowsBuilt();
};

void tst_LmControllerExit::applicationGoesWithWindowsBuilt_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("prepare") << 0;
    QTest::newRow("classing") << 1;
}

void tst_LmControllerExit::applicationGoesWithWindowsBuilt()
{
    QFETCH(int, scenario);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", QString::number(scenario)});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        auto app = std::make_unique<QApplication>(argc, argv);
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(QByteArray(argv[2]).toInt());
        c->initUI();
        c->showMain();
        app.reset(); // the controller and its windows go with it
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_LmControllerExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lmcontrollerexit.moc"
