// The Chinese subject plug-in in the board's windows: its panel and
// characters button in class and in preparation (added once), a character
// item in the middle of the page as one undo step, the panel's buttons
// (items or pictures posted for the page), pasted items, and the page
// section of an empty page.
#include "LmScreenPlace.h"
#include "LmChineseSubCore.h"
#include "LmChineseSubImpl.h"
#include "LmGraphicsHanziItem.h"
#include "LmGraphicsPinyinItem.h"
#include "LmGraphicsPinyinToneItem.h"
#include "LmGraphicsTextItem.h"
#include "LmKeyBoardWidget.h"
#include "LmPinyinKeyBoard.h"
#include "LmGraphicsSingleHanziItem.h"
#include "LmHandWritingItem.h"
#include "LmHanziDatabase.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"
#include "LmTonePlayer.h"

#include "LmBoardTool.h"
#include "LmDelegateButton.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmSubjectArea.h"
#include "LmToolAction.h"

#include <LmHandWritingInterface.h>

#include <QScreen>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {
const QString kAddImg = QStringLiteral("org/vantrel/view/addImg");

class QuietRecognizer : public LmHandWritingInterface
{
public:
    bool init() override { return true; }
    void setHandWritingPoints(std::vector<std::vector<QPoint>>*) override {}
    QStringList getHandWritingResults() override { return {}; }
    void clearHandWritingPoints() override {}
    void releaseRecognizer() override {}
};

QList<LmGraphicsHanziItem*> hanziItems(QGraphicsScene* page)
{
    QList<LmGraphicsHanziItem*> list;
    for (QGraphicsItem* item : page->items())
        if (auto* h = dynamic_cast<LmGraphicsHanziItem*>(item))
            list << h;
    return list;
}

QList<QToolButton*> panelButtons(QWidget* panel, const QString& prefix)
{
    QList<QToolButton*> list;
    for (QToolButton* b : panel->findChildren<QToolButton*>())
        if (b->objectName().startsWith(prefix))
            list << b;
    return list;
}
} // namespace

class TestChinesePlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
    LmMainController* c = nullptr;
    LmChineseSubImpl* m_impl = nullptr;

    void start(int scenario, bool windows = true)
    {
        delete LmMainController::getInstance();
        delete m_impl;
        c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        if (windows)
            c->initUI();
        m_impl = new LmChineseSubImpl(m_context);
        m_impl->installTranslator(QStringLiteral("CN"));
        if (windows)
            c->addCoreInterface(m_impl);
    }

    LmGraphicsScene* page() const { return c->mainView()->lmScene(); }

    int addImgCount() const
    {
        int n = 0;
        for (const ctkEvent& e : m_recorder.events(kAddImg))
            n += e.getProperty(QStringLiteral("title")).toString() != QLatin1String("flush");
        return n;
    }

    void flushEvents()
    {
        static int serial = 0;
        const QString mark = QString::number(++serial);
        lmPostEvent(m_context, kAddImg, QStringLiteral("flush"), mark, QStringLiteral("test"));
        auto arrived = [this, mark]() {
            for (const ctkEvent& e : m_recorder.events(kAddImg))
                if (e.getProperty(QStringLiteral("content")).toString() == mark)
                    return true;
            return false;
        };
        QTRY_VERIFY(arrived());
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::addLibraryPath(LmTestPaths::binDir());
        auto* db = new LmHanziDatabase(LmTestPaths::binDir("/data/hanzi/LmHanziDB.db"), this);
        QVERIFY(db->isOpen());
        LmHanziDatabase::replaceInstance(db);
        LmHandWritingItem::setRecognizerFactory([] { return new QuietRecognizer; });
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

    void cleanupTestCase() { ctkPluginFrameworkLauncher::stop(); }

    // In class: the "语文" panel with the character entry and 63 syllable
    // pictures, the characters button in the board's tools; a second call
    // adds nothing. The button makes a character item in write mode.
    void inClass()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmBaseSubLib* panel = m_impl->classPanel();
        QVERIFY(panel);
        QCOMPARE(panelButtons(panel, QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_chinese.svg")).size(), 1);
        QCOMPARE(panelButtons(panel, QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_")).size(), 64);
        for (QToolButton* b : panelButtons(panel, QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_")))
            QVERIFY2(!b->icon().pixmap(48, 48).isNull(), qPrintable(b->objectName()));
        LmToolAction* button = m_impl->charactersButton();
        QVERIFY(button);
        QCOMPARE(button->property("type").toInt(), 30);
        QCOMPARE(button->text(), QString::fromUtf8("汉字"));
        QWidget* parent = button->parentWidget();
        QVERIFY(parent);
        const int panels = c->mainWidget()->findChildren<LmChineseSubWidget*>().size();
        QVERIFY(m_impl->initInterface());
        QCOMPARE(c->mainWidget()->findChildren<LmChineseSubWidget*>().size(), panels);
        QCOMPARE(button->parentWidget(), parent);
        QVERIFY(m_impl->pinyinButton());
        QCOMPARE(m_impl->pinyinButton()->property("type").toInt(), 31);
        QCOMPARE(m_impl->pinyinButton()->parentWidget(), parent);

        QUndoStack* stack = c->mainView()->undoStack();
        const int steps = stack->count();
        const int logs = lmUsageLogCount(LmChineseSubImpl::kCharactersButtonLog);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(hanziItems(page()).size(), 1);
        LmGraphicsHanziItem* item = hanziItems(page()).first();
        QCOMPARE(item->pos(), QPointF(-113, -151));
        QVERIFY(item->isSelected());
        QCOMPARE(item->cells().size(), 1);
        QVERIFY(item->hanziDelegate()->isChecked());
        QVERIFY(item->cells().first()->handWritingArea());
        QVERIFY(item->candidateList());
        QCOMPARE(stack->count(), steps + 1);
        QCOMPARE(lmUsageLogCount(LmChineseSubImpl::kCharactersButtonLog), logs + 1);
        stack->undo();
        QVERIFY(hanziItems(page()).isEmpty());

        panel->resize(360, 620);
        panel->grab().save(LmTestPaths::testBuildDir("/chinese_panel_class.png"));
        start(LmScenarioTab);
        QVERIFY(!m_impl->initInterface());
    }

    // The board switched to English with cards on the page and back: the
    // cards' prompts, the tools' names and the panel's tab change at once;
    // the characters themselves stay as they are.
    void promptsFollowTheLanguage()
    {
        start(LmScenarioClassing);
        c->installOwnTranslators(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        QTest::mouseClick(m_impl->charactersButton(), Qt::LeftButton);
        QTRY_COMPARE(hanziItems(page()).size(), 1);
        LmGraphicsSingleHanziItem* cell = hanziItems(page()).first()->cells().first();
        QTest::mouseClick(m_impl->pinyinButton(), Qt::LeftButton);
        LmGraphicsPinyinItem* card = nullptr;
        auto findCard = [&] {
            for (QGraphicsItem* i : page()->items())
                if ((card = dynamic_cast<LmGraphicsPinyinItem*>(i)))
                    return true;
            return false;
        };
        QTRY_VERIFY(findCard());
        LmSubjectArea* area = c->mainWidget()->getBoardTool()->subjectArea();
        const int tab = area->indexOf(m_impl->classPanel());
        QVERIFY(tab >= 0);

        struct Texts
        {
            QString cell, card, tab, characters;
        };
        const auto shown = [&] {
            return Texts{cell->hintLabel()->text(), card->hint()->text(), area->tabText(tab),
                         m_impl->charactersButton()->text()};
        };
        const Texts chinese = shown();
        QCOMPARE(chinese.cell, QString::fromUtf8("请手写输入"));
        QCOMPARE(chinese.tab, QString::fromUtf8("语文"));
        QCOMPARE(chinese.characters, QString::fromUtf8("汉字"));

        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
        QTRY_COMPARE(area->tabText(tab), QStringLiteral("Chinese"));
        Texts english = shown();
        QCOMPARE(english.cell, QStringLiteral("Please write by hand"));
        QVERIFY2(english.card.startsWith(QStringLiteral("Double-click")), qPrintable(english.card));
        QCOMPARE(english.characters, QStringLiteral("Characters"));
        // The prompt stays centred in its cell.
        const QRectF hint = cell->hintLabel()->mapRectToParent(cell->hintLabel()->boundingRect());
        QVERIFY(qAbs(hint.center().x() - cell->boundingRect().center().x()) < 2);

        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
        QTRY_COMPARE(area->tabText(tab), chinese.tab);
        const Texts again = shown();
        QCOMPARE(again.cell, chinese.cell);
        QCOMPARE(again.card, chinese.card);
        QCOMPARE(again.characters, chinese.characters);
    }

    // A teacher in class: the pinyin button puts a card on the page; a double
    // click on it opens the on-screen keyboard above the toolbar; its keys
    // type "ma" into the card while the focus stays in the card's text line;
    // the tone button shows the four forms and the third puts "mǎ" on the
    // card (undone to "ma"); delete leaves "m"; the close button puts the
    // keyboard away and the line loses the focus.
    void pinyinInClass()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmMainWidget* window = c->mainWidget();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        LmGraphicsView* view = c->mainView();
        QUndoStack* stack = view->undoStack();
        const int steps = stack->count();

        QTest::mouseClick(m_impl->pinyinButton(), Qt::LeftButton);
        LmGraphicsPinyinItem* card = nullptr;
        auto findCard = [&] {
            for (QGraphicsItem* i : page()->items())
                if ((card = dynamic_cast<LmGraphicsPinyinItem*>(i)))
                    return true;
            return false;
        };
        QTRY_VERIFY(findCard());
        QCOMPARE(stack->count(), steps + 1);
        // Room on the page for the tone row to its right.
        card->setPos(view->mapToScene(QPoint(40, 200)));
        auto at = [&](QGraphicsItem* item, QPointF p) { return view->mapFromScene(item->mapToScene(p)); };

        // The offscreen platform makes every window it shows the active one,
        // which a window system does not do for a window that takes no
        // focus: the keyboard is shown once and the board made active again
        // before the teacher's route starts.
        QVERIFY(!LmPinyinKeyBoard::existingKeyBoard());
        LmPinyinKeyBoard::sharedKeyBoard()->show();
        QTest::qWait(20);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
        view->setFocus();

        // A double click ends with the button's release.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(card, QPointF(86, 100)));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(card, QPointF(86, 100)));
        LmKeyBoardWidget* keyboard = LmPinyinKeyBoard::existingKeyBoard();
        QVERIFY(keyboard);
        QVERIFY(keyboard->isVisible());
        QCOMPARE(keyboard->parentWidget(), static_cast<QWidget*>(window));
        QCOMPARE(keyboard->target(), static_cast<QObject*>(view));
        QCOMPARE(keyboard->textItem(), static_cast<QObject*>(card->textLine()));
        LmBoardTool* bar = c->getBoardTool();
        QVERIFY(bar);
        const QPoint corner = bar->mapToGlobal(QPoint(0, 0));
        // Above the toolbar, unless the keyboard would cover the card it types
        // into there: then next to the card. Whole on the screen either way.
        const QPoint preferred = lmKeepOnScreen(keyboard->screen(), QPoint(corner.x() + (bar->width() - 820) / 2, corner.y() - 360), keyboard->size());
        const QRect cardRect = LmKeyBoardWidget::globalRect(card, view);
        if (!QRect(preferred, keyboard->size()).intersects(cardRect))
            QCOMPARE(keyboard->pos(), preferred);
        // Clear of the card wherever the screen has room for it above or below.
        const QRect area = keyboard->screen()->availableGeometry();
        if (keyboard->width() <= area.width()
            && (cardRect.top() - area.top() >= keyboard->height() || area.bottom() - cardRect.bottom() >= keyboard->height()))
            QVERIFY(!keyboard->geometry().intersects(cardRect));
        QVERIFY(keyboard->width() > area.width() || area.contains(keyboard->geometry()));
        QVERIFY(card->textLine()->hasFocus());
        QVERIFY(!card->hint()->isVisible());

        QWidget* focused = QApplication::focusWidget();
        auto key = [&](const QString& text) -> QAbstractButton* {
            for (LmCommonToolBtn* k : keyboard->findChildren<LmCommonToolBtn*>())
                if (k->text() == text)
                    return k;
            return nullptr;
        };
        QTest::mouseClick(key("m"), Qt::LeftButton);
        QTest::mouseClick(key("a"), Qt::LeftButton);
        QTRY_COMPARE(card->textLine()->toPlainText(), QStringLiteral("ma"));
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(card->textLine()->hasFocus());
        QVERIFY(keyboard->isVisible());
        QCOMPARE(stack->count(), steps + 3);

        QVERIFY(card->toneButton()->isEnabled());
        QSignalSpy toneSpy(card->toneButton(), &LmDelegateButton::clicked);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          at(card->toneButton(), card->toneButton()->boundingRect().center()));
        QCOMPARE(toneSpy.size(), 1);
        QTRY_COMPARE(card->toneItems().size(), 4);
        LmDelegateButton* third = card->toneItems().at(2)->markButton();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(third, third->boundingRect().center()));
        QTRY_COMPARE(card->textLine()->toPlainText(), QString::fromUtf8("mǎ"));
        QTRY_VERIFY(card->toneItems().isEmpty());
        QCOMPARE(card->width(), card->baseWidth());
        QCOMPARE(stack->count(), steps + 4);
        window->grab().save(LmTestPaths::testBuildDir("/pinyin_class_card.png"));
        stack->undo();
        QCOMPARE(card->textLine()->toPlainText(), QStringLiteral("ma"));
        stack->redo();
        QCOMPARE(card->textLine()->toPlainText(), QString::fromUtf8("mǎ"));

        // The click on the tone row took the focus from the line and put the
        // keyboard away; a double click brings both back.
        QVERIFY(!card->textLine()->hasFocus());
        QVERIFY(!keyboard->isVisible());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(card, QPointF(86, 100)));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(card, QPointF(86, 100)));
        QVERIFY(keyboard->isVisible());
        QVERIFY(card->textLine()->hasFocus());
        QTest::mouseClick(keyboard->deleteButton(), Qt::LeftButton);
        QTRY_COMPARE(card->textLine()->toPlainText(), QStringLiteral("m"));
        QCOMPARE(card->committedText(), QStringLiteral("m"));

        QTest::mouseClick(keyboard->closeButton(), Qt::LeftButton);
        QVERIFY(!keyboard->isVisible());
        QVERIFY(!card->textLine()->hasFocus());
    }

    // In preparation: the panel and the button in the tools pop-up, once;
    // the item made there takes typing, not handwriting.
    void inPreparation()
    {
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->preparePanel());
        QWidget* tools = c->prepareMainWidget()->getToolsPopupWidget();
        QCOMPARE(m_impl->charactersButton()->parentWidget(), tools);
        const int inTools = tools->findChildren<LmToolAction*>().size();
        QVERIFY(m_impl->initInterface());
        QCOMPARE(tools->findChildren<LmToolAction*>().size(), inTools);
        m_impl->charactersButton()->click();
        QTRY_COMPARE(hanziItems(page()).size(), 1);
        LmGraphicsHanziItem* item = hanziItems(page()).first();
        QVERIFY(!item->cells().first()->handWritingArea());
        QVERIFY(item->cells().first()->textItem());
        QVERIFY(!item->candidateList());
    }

    // Character items and pinyin cards made again and again from the panel
    // stand each a step down and right of the one before, never on top of it.
    void insertsDoNotStack_data()
    {
        QTest::addColumn<bool>("pinyin");
        QTest::newRow("character items") << false;
        QTest::newRow("pinyin cards") << true;
    }
    void insertsDoNotStack()
    {
        QFETCH(bool, pinyin);
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        QList<QGraphicsItem*> made;
        for (int i = 0; i < 3; ++i) {
            QGraphicsItem* item = pinyin ? static_cast<QGraphicsItem*>(m_impl->createPinyinItem())
                                         : static_cast<QGraphicsItem*>(m_impl->createHanziItem());
            QVERIFY(item);
            made << item;
        }
        // 24 pixels on the screen.
        const qreal step = 24 / c->mainView()->transform().m11();
        for (int i = 1; i < made.size(); ++i)
            QCOMPARE(made.at(i)->pos(), made.first()->pos() + QPointF(step, step) * i);
        QVERIFY(made.last()->isSelected());
    }

    void noWindows()
    {
        start(LmScenarioClassing, false);
        QVERIFY(!m_impl->initInterface());
        QVERIFY(!m_impl->classPanel());
    }

    void dest_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("item");
        QTest::addColumn<bool>("picture");
        QTest::newRow("character entry") << "LmGraphicsHanziItem" << true << false;
        QTest::newRow("inside a word") << "x/LmGraphicsHanziItem.png" << true << false;
        QTest::newRow("picture") << ":/chinesesub/res/imgs/4k_img/4k_b.png" << false << true;
        QTest::newRow("named like an item") << ":/pics/lmgraphicshanziitem.png" << false << true;
        QTest::newRow("pinyin entry") << "LmGraphicsPinyinItem" << true << false;
    }

    // A panel button: a character item (logged 113003) or a picture posted
    // for the page with what the button carries.
    void dest()
    {
        QFETCH(QString, dest);
        QFETCH(bool, item);
        QFETCH(bool, picture);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        const int logs = lmUsageLogCount(LmChineseSubImpl::kCharacterEntryLog);
        const int steps = c->mainView()->undoStack()->count();
        emit m_impl->classPanel()->showSubjectPic(dest, 300, 280, 0x14A4, 7, 12);
        flushEvents();
        const bool pinyin = dest.contains(QStringLiteral("Pinyin"));
        QCOMPARE(hanziItems(page()).size(), item && !pinyin ? 1 : 0);
        int cards = 0;
        for (QGraphicsItem* i : page()->items())
            if (auto* card = dynamic_cast<LmGraphicsPinyinItem*>(i)) {
                ++cards;
                QCOMPARE(card->pos(), QPointF(-86, -86));
            }
        QCOMPARE(cards, item && pinyin ? 1 : 0);
        QCOMPARE(c->mainView()->undoStack()->count(), steps + (item ? 1 : 0));
        QCOMPARE(lmUsageLogCount(LmChineseSubImpl::kCharacterEntryLog), logs + (item && !pinyin ? 1 : 0));
        QCOMPARE(addImgCount(), picture ? 1 : 0);
        if (picture) {
            const ctkEvent e = m_recorder.events(kAddImg).first();
            QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("addImg"));
            QCOMPARE(e.getProperty(QStringLiteral("content")).toString(), dest);
            QCOMPARE(e.getProperty(QStringLiteral("imgWidth")).toInt(), 300);
            QCOMPARE(e.getProperty(QStringLiteral("imgHeight")).toInt(), 280);
            QCOMPARE(e.getProperty(QStringLiteral("flags")).toInt(), 0x14A4);
            QCOMPARE(e.getProperty(QStringLiteral("x")).toInt(), 7);
            QCOMPARE(e.getProperty(QStringLiteral("y")).toInt(), 12);
            QCOMPARE(e.getProperty(QStringLiteral("author")).toString(), QStringLiteral("LmChineseSub"));
        }
    }

    void paste_data()
    {
        QTest::addColumn<bool>("pinyin");   // the copied item is a pinyin card
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<int>("made");
        QTest::newRow("character item") << false << "65571" << 1;
        QTest::newRow("pinyin item") << true << "65603" << 1;
        QTest::newRow("one") << false << "1" << 0;
        QTest::newRow("text") << true << "abc" << 0;
    }

    // A pasted element goes through the page core to the plug-in, which
    // rebuilds a character item from it with a new identity.
    void paste()
    {
        QFETCH(bool, pinyin);
        QFETCH(QString, itemType);
        QFETCH(int, made);
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        LmGraphicsHanziItem* source = m_impl->createHanziItem();
        source->onSetItemFullText(QStringLiteral("你好"));
        LmGraphicsPinyinItem card;
        card.setPinyinFullText(QStringLiteral("lv"));
        LmItem* copied = pinyin ? static_cast<LmItem*>(&card) : static_cast<LmItem*>(source);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        copied->exportPasteItemXml(&doc, &root, c->getResourceDirPath());
        QDomElement element = root.firstChildElement();
        QDomElement type = element.firstChildElement(QStringLiteral("itemType"));
        QVERIFY(!type.isNull());
        type.firstChild().setNodeValue(itemType);
        QList<QGraphicsItem*> items;
        LmChineseSubCore* core = m_impl->core(page());
        QVERIFY(core);
        core->pasteItem(doc, element, items);
        QCOMPARE(items.size(), made);
        if (made && pinyin) {
            auto* copy = dynamic_cast<LmGraphicsPinyinItem*>(items.first());
            QVERIFY(copy);
            QCOMPARE(copy->currentText(), QString::fromUtf8("lü"));
            QCOMPARE(copy->toneForms().size(), 4);
            QVERIFY(copy->uuid() != card.uuid());
        } else if (made) {
            auto* copy = dynamic_cast<LmGraphicsHanziItem*>(items.first());
            QVERIFY(copy);
            QCOMPARE(copy->text(), QStringLiteral("你好"));
            QCOMPARE(copy->cells().size(), 2);
            QVERIFY(copy->uuid() != source->uuid());
        }
        qDeleteAll(items);
        QDomElement none;
        items.clear();
        core->pasteItem(doc, none, items);
        QVERIFY(items.isEmpty());
    }

    // An empty page writes an empty section and reads it back creating
    // nothing; a core never told its page reads nothing.
    void emptySection()
    {
        start(LmScenarioPrepare);
        LmChineseSubCore* core = m_impl->core(page());
        QVERIFY(core);
        QDomDocument doc;
        QDomElement section = doc.createElement(core->exportName());
        doc.appendChild(section);
        core->exportSceneXml(&doc, &section, QString());
        QVERIFY(section.firstChild().isNull());
        core->importSceneXml(&doc, &section, QString());
        QVERIFY(hanziItems(page()).isEmpty());

        section.appendChild(doc.createElement(QStringLiteral("LmGraphicsHanziItem")));
        LmChineseSubCore lonely;
        lonely.importSceneXml(&doc, &section, QString());
        QVERIFY(hanziItems(page()).isEmpty());
        core->importSceneXml(&doc, &section, QString());
        QCOMPARE(hanziItems(page()).size(), 1);
        QGraphicsRectItem other;
        QVERIFY(!core->getItemDelegate(&other));
        QVERIFY(core->getItemDelegate(hanziItems(page()).first()));
    }
};

QTEST_MAIN(TestChinesePlugin)
#include "tst_chineseplugin.moc"
