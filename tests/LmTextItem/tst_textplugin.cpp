// The text tool as the board loads it: installed and started by the plug-in
// framework, its translation installed, its entries built in the preparation
// window and the board view, and a text core on every page.

#include "LmTestEventBus.h"

#include "LmCoreInterface.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmObjectCore.h"
#include "LmPrepareMainUI.h"

#include "ctkPlugin.h"
#include "ctkServiceReference.h"

#include <QtTest>

class tst_TextPlugin : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_storage;

private slots:
    void installsStartsAndBuildsEntries()
    {
        ctkPluginContext* context = lmStartEventBus(m_storage.path());
        QVERIFY(context);
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        QVERIFY(c->prepareMainWidget());
        const int buttonsBefore = c->prepareMainWidget()->toolbarButtons(false).size();

        QSharedPointer<ctkPlugin> plugin =
            context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmTextItem.so")));
        QVERIFY(plugin);
        plugin->start();
        QCOMPARE(plugin->getSymbolicName(), QStringLiteral("LmTextItem.Vantrel"));

        const ctkServiceReference ref = context->getServiceReference(QStringLiteral(LmCoreInterface_iid));
        QVERIFY(ref);
        QObject* service = context->getService(ref);
        auto* iface = qobject_cast<LmCoreInterface*>(service);
        QVERIFY(iface);
        QVERIFY(service->qt_metacast("org.commontk.service.event.EventHandler"));

        iface->installTranslator(QStringLiteral("CN"));
        QVERIFY(c->installedTranslators().contains(QStringLiteral(":/trans/LmTextItem_CN")));
        QVERIFY(iface->initInterface());
        c->addCoreInterface(iface);

        QCOMPARE(c->prepareMainWidget()->toolbarButtons(false).size(), buttonsBefore + 1);
        QVERIFY(c->mainView()->propertyWidget(4));
        QCOMPARE(c->mainView()->propertyWidgetTitle(4), QString::fromUtf8("文本"));
        QVERIFY(c->mainView()->lmScene());
        QVERIFY(c->mainView()->lmScene()->objectCore(QStringLiteral("LmTextItem")));
        LmGraphicsScene* added = c->mainView()->insertNewScene();
        QVERIFY(added->objectCore(QStringLiteral("LmTextItem")));

        // Removing a page takes its core away with it.
        QVERIFY(c->mainView()->removeScene(added));

        QDir().mkpath(LmTestPaths::testBuildDir("/png"));
        c->prepareMainWidget()->resize(1280, 800);
        c->prepareMainWidget()->grab().save(LmTestPaths::testBuildDir("/png/textplugin_prepare_window.png"));

        // The pages go first (the plug-in's cores with them), then the plug-in.
        delete LmMainController::getInstance();
        ctkPluginFrameworkLauncher::stop();
    }
};

QTEST_MAIN(tst_TextPlugin)
#include "tst_textplugin.moc"
