// The English subject in the board's windows: its tool button and panel in
// both scenarios, cards made by the button and by the panel as undo steps
// with their usage logs, pictures sent to the material plug-in, and no card
// on a page without a view.

#include "LmEnglishSubCore.h"
#include "LmEnglishSubImpl.h"
#include "LmGraphicsFourLineItem.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmToolAction.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString kAddImg = QStringLiteral("org/vantrel/view/addImg");

QList<LmGraphicsFourLineItem*> cardsOn(QGraphicsScene* page)
{
    QList<LmGraphicsFourLineItem*> cards;
    for (QGraphicsItem* item : page->items())
        if (item->type() == LmGraphicsFourLineItem::Type)
            cards << static_cast<LmGraphicsFourLineItem*>(item);
    return cards;
}

QToolButton* panelButton(QWidget* panel, const QString& icon)
{
    for (QToolButton* b : panel->findChildren<QToolButton*>())
        if (b->objectName() == icon)
            return b;
    return nullptr;
}

} // namespace

class tst_EnglishPlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
    LmMainController* c = nullptr;
    LmEnglishSubImpl* m_impl = nullptr;

    void start(int scenario, bool windows = true)
    {
        delete LmMainController::getInstance();
        delete m_impl;
        c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        if (windows)
            c->initUI();
        m_impl = new LmEnglishSubImpl(m_context);
        m_impl->installTranslator(QStringLiteral("CN"));
        if (windows)
            c->addCoreInterface(m_impl);
    }

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        m_recorder.listen(m_context, kAddImg);
    }

    void cleanup()
    {
        delete LmMainController::getInstance();
        delete m_impl;
        m_impl = nullptr;
        m_recorder.clear();
    }

    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
    }

    // The teaching board: the panel in subject slot 2 titled "英语", the
    // button on the toolbar; a second call adds nothing; the tab scenario
    // takes nothing.
    void classroom()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmToolAction* button = m_impl->toolButton();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("四线三格"));
        QCOMPARE(button->property("type").toInt(), 32);
        QVERIFY(m_impl->classroomPanel());
        QVERIFY(!button->icon().isNull());
        const int buttons = c->mainWidget()->findChildren<LmToolAction*>().size();
        QVERIFY(m_impl->initInterface());
        QCOMPARE(c->mainWidget()->findChildren<LmToolAction*>().size(), buttons);
        // 1 card button, 49 symbol buttons, 27 letter buttons.
        QWidget* panel = m_impl->classroomPanel();
        QVERIFY(panelButton(panel, QStringLiteral(":/subject/res/imgs/icon_letter/icon_fourline.svg")));
        QVERIFY(panelButton(panel, QStringLiteral(":/subject/res/imgs/icon_symbol/icon_voiced_17.png")));
        QVERIFY(panelButton(panel, QStringLiteral(":/subject/res/imgs/icon_letter/icon_z.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/subject/res/imgs/4k_symbol/voicedconsonant_17.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/subject/res/imgs/4k_letter/letter_table.png")));

        start(LmScenarioTab);
        QVERIFY(!m_impl->initInterface());
    }

    void preparation()
    {
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->preparePanel());
        QVERIFY(m_impl->toolButton());
        QCOMPARE(m_impl->toolButton()->parentWidget(), c->prepareMainWidget()->getToolsPopupWidget());
    }

    // Two clicks: the first card at (-86, -86), the second clear of it 24
    // down and right, two undo steps, two logs; the newest is the selection.
    void toolButtonTwice()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmGraphicsScene* page = c->mainView()->lmScene();
        QUndoStack* stack = c->mainView()->undoStack();
        const int steps = stack->count();
        const int logs = lmUsageLogCount(113037);
        m_impl->toolButton()->click();
        m_impl->toolButton()->click();
        const QList<LmGraphicsFourLineItem*> cards = cardsOn(page);
        QCOMPARE(cards.size(), 2);
        // Topmost first: the second card, then the first.
        LmGraphicsFourLineItem* second = cards.first();
        LmGraphicsFourLineItem* first = cards.last();
        QCOMPARE(first->pos(), QPointF(-86, -86));
        QCOMPARE(second->pos(), QPointF(-62, -62));
        QVERIFY(second->isSelected());
        QVERIFY(!first->isSelected());
        QCOMPARE(stack->count(), steps + 2);
        QCOMPARE(lmUsageLogCount(113037), logs + 2);
        stack->undo();
        QCOMPARE(cardsOn(page).size(), 1);
    }

    // The panel's card button makes a card and writes 113020; a picture
    // button posts "addImg" with the size the panel reports and no log.
    void panelButtons_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QSize>("size");
        QTest::newRow("symbol table") << ":/subject/res/imgs/icon_symbol/icon_symbol_table.png"
                                      << ":/subject/res/imgs/4k_symbol/symbol_table.png" << QSize(880, 588);
        QTest::newRow("long vowel") << ":/subject/res/imgs/icon_symbol/icon_long1.png"
                                    << ":/subject/res/imgs/4k_symbol/longvowel_1.png" << QSize(300, 300);
        QTest::newRow("letter table") << ":/subject/res/imgs/icon_letter/icon_table.png"
                                      << ":/subject/res/imgs/4k_letter/letter_table.png" << QSize(880, 588);
        QTest::newRow("letter") << ":/subject/res/imgs/icon_letter/icon_q.png"
                                << ":/subject/res/imgs/4k_letter/q.png" << QSize(300, 300);
    }

    void panelButtons()
    {
        QFETCH(QString, icon);
        QFETCH(QString, dest);
        QFETCH(QSize, size);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QWidget* panel = m_impl->classroomPanel();
        const int cardLogs = lmUsageLogCount(113020);
        panelButton(panel, QStringLiteral(":/subject/res/imgs/icon_letter/icon_fourline.svg"))->click();
        QCOMPARE(cardsOn(c->mainView()->lmScene()).size(), 1);
        QCOMPARE(lmUsageLogCount(113020), cardLogs + 1);

        QToolButton* button = panelButton(panel, icon);
        QVERIFY(button);
        button->click();
        QTRY_COMPARE(m_recorder.count(kAddImg), 1);
        const ctkEvent e = m_recorder.events(kAddImg).first();
        QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("addImg"));
        QCOMPARE(e.getProperty(QStringLiteral("content")).toString(), dest);
        QCOMPARE(e.getProperty(QStringLiteral("imgWidth")).toInt(), size.width());
        QCOMPARE(e.getProperty(QStringLiteral("imgHeight")).toInt(), size.height());
        QVERIFY(QFile::exists(dest));
        QCOMPARE(lmUsageLogCount(113020), cardLogs + 1);
    }

    // Without a view on the active page no card is made.
    void noView()
    {
        start(LmScenarioClassing, false);
        QCOMPARE(m_impl->onCreateFourLineItem(), nullptr);
    }

    // Pages reported by the board get a core each, dropped again on removal.
    void pages()
    {
        start(LmScenarioClassing);
        LmGraphicsScene* page = c->mainView()->lmScene();
        LmEnglishSubCore* core = m_impl->core(page);
        QVERIFY(core);
        QCOMPARE(core->parent(), page);
        QCOMPARE(core->objects().size(), 1);
        QCOMPARE(core->objects().first()->scene(), page);
        QCOMPARE(core->itemTypeList(), QList<int>{65604});
        m_impl->removeScene(page);
        QCOMPARE(m_impl->core(page), nullptr);
    }
};

QTEST_MAIN(tst_EnglishPlugin)
#include "tst_englishplugin.moc"
