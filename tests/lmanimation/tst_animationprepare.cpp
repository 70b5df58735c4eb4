// The animation plug-in in the preparation window: the side panel's place
// and button, the panel built when a lesson opens (before it is first
// shown), "animation_load_done" without a table of controlled media.

#include "LmAnimationImpl.h"
#include "RightPanel.h"

#include "LmDocFixture.h"
#include "LmTestEventBus.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TstAnimationPrepare : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmMainController* c = nullptr;
    LmAnimationImpl* m_impl = nullptr;
    LmTestEventRecorder m_events;

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        LmDocFixture::board(nullptr, LmScenarioPrepare);
        c = LmMainController::getInstance();
        QVERIFY(c->prepareMainWidget());
        m_impl = new LmAnimationImpl(m_context);
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        m_events.listen(m_context, QStringLiteral("org/vantrel/animation_load_done"));
        c->prepareMainWidget()->resize(1400, 800);
        c->prepareMainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
    }
    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
        LmDocFixture::tearDown();
        delete m_impl;
    }

    // A lesson opened while preparing: the panel is built (not yet shown),
    // the media plug-in is told, and no table of controlled media is set.
    void openingBuildsThePanel()
    {
        PanelContainer* container = m_impl->panelContainer();
        QVERIFY(container);
        QVERIFY(!container->isVisible());
        QVERIFY(!m_impl->rightPanel());
        QHash<LmCoreGraphicsScene*, QStringList> before;
        before.insert(c->mainView()->lmScene(), QStringList{QStringLiteral("kept")});
        c->setAnimationCtrlItems(before);
        c->documentOpenFinished();
        QVERIFY(m_impl->rightPanel());
        QCOMPARE(m_impl->rightPanel()->parentWidget(), container);
        QTRY_COMPARE(m_events.count(), 1);
        QCOMPARE(c->animationCtrlItems(), before);
    }

    // The toolbar button shows and hides the area with the panel; the
    // panel is the one built before.
    void theButtonShowsThePanel()
    {
        LmPrepareMainUI* window = c->prepareMainWidget();
        auto* button = window->findChild<QPushButton*>(QStringLiteral("prepareAnimation"));
        QVERIFY(button);
        QVERIFY(window->toolbarButtons(true).contains(button));
        RightPanel* panel = m_impl->rightPanel();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(m_impl->rightPanel(), panel);
        QCOMPARE(panel->width(), 330);
        // Right of the board.
        QVERIFY(panel->mapTo(window, QPoint(0, 0)).x() > window->boardView()->mapTo(window, QPoint(0, 0)).x());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(TstAnimationPrepare)
#include "tst_animationprepare.moc"
