// The text tool on a preparation board: creating a text box with the tool and
// typing into it, formatting from the property panel with undo, the slider's
// per-item undo, pasting through the controller's event, the page XML, and
// review pictures of the panel and a page with text.

#include "LmTestEventBus.h"

#include "LmElementComboBox.h"
#include "LmFontFamilyComboBox.h"
#include "LmFontPropertyUndoCommand.h"
#include "LmFontSymbolComboBox.h"
#include "LmTextItem.h"
#include "LmTextItemCore.h"
#include "LmTextItemFontSetWgt.h"
#include "LmTextItemImpl.h"

#include "LmCommonGlobal.h"
#include "LmCommonGraphicsTextItem.h"
#include "LmGraphicsScene.h"
#include "LmElementSlider.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmSetColorWgt.h"

#include "ctkEventAdmin.h"

#include <QDomDocument>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QValidator>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <QSvgRenderer>
#include <QPainter>
#include <QtTest>

namespace {
// Kept at file scope because a Qt message handler is a plain function pointer and can't carry the
// test object with it. The paste test empties the list before it installs the handler.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;
// Stores the message, then passes it to the handler that was in place before, so normal test
// output goes on. The null check covers a message that arrives after the handler is installed but
// before the assignment to g_previous has happened.
void recordMessage(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    g_messages << msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}
} // namespace

// All tests share one controller, one window, one undo stack and one started tool, set up once in
// initTestCase(). init() empties the page, the stack and the panel's item list before each test,
// which is why tests can compare absolute counts such as one box or one undo command. What init()
// doesn't reset, such as the page colour, a test has to put back itself.
class tst_TextTool : public QObject
{
    Q_OBJECT
private:
    // Serves both as storage for the event bus and as the folder for the page XML. The directory
    // is removed when the test object is destroyed, after cleanupTestCase() has stopped the
    // framework.
    QTemporaryDir m_storage;
    // Set in initTestCase() and needed until the activator has been stopped, so the framework
    // behind it is shut down last.
    ctkPluginContext* m_context = nullptr;
    LmMainController* c = nullptr;
    // The activator is held by value and m_impl is taken from it after start(). The pointer is
    // used by the tests only between start() and stop().
    LmPluginActivator<LmTextItemImpl> m_activator;
    LmTextItemImpl* m_impl = nullptr;

    // The view, page and stack are looked up on each call and not cached, so the helpers follow
    // the view if its current page changes.
    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    QUndoStack* stack() const { return view()->undoStack(); }
    // Gives null when slot 4 holds no widget or one of another class. initTestCase() checks this
    // once, and the tests then use the result without a check.
    LmTextItemFontSetWgt* panel() const { return qobject_cast<LmTextItemFontSetWgt*>(view()->propertyWidget(4)); }
    // The cast is valid only because type() has been compared first. QGraphicsScene::items() lists
    // the topmost item first, not the order of creation, so callers use first() only when they
    // have checked that the page holds a single box.
    QList<LmTextItem*> textItems(QGraphicsScene* s) const
    {
        QList<LmTextItem*> r;
        for (QGraphicsItem* g : s->items())
            if (g->type() == LmTextItem::Type)
                r << static_cast<LmTextItem*>(g);
        return r;
    }
    // Puts the box straight on the scene, without the tool and without an undo command. Tests that
    // build their boxes this way therefore start with an empty stack. The scene owns the item from
    // addItem() on.
    LmTextItem* addText(const QString& text, const QPointF& at)
    {
        auto* item = new LmTextItem;
        item->setTextPlainText(text);
        item->setPos(at);
        page()->addItem(item);
        return item;
    }
    // The item's property as read at the end of its text (where the caret
    // stands after a restore).
    static QVariant prop(LmTextItem* item, int id)
    {
        // textCursor() returns a copy, so moving it has no effect on the item until it is set
        // back. As a side effect the item loses any selection and its caret stays at the end,
        // which a later read by the panel then sees.
        QTextCursor cur = item->textItem()->textCursor();
        cur.movePosition(QTextCursor::End);
        item->textItem()->setTextCursor(cur);
        return item->getLmProperty(id);
    }
    // The page written to its XML and read into a new page, as saving and
    // reopening a lesson does; the copy of `item` there (or null).
    LmTextItem* reloaded(LmTextItem* item, LmGraphicsScene** pageOut = nullptr, QDomElement* sectionOut = nullptr)
    {
        // Every step that can fail returns null, so a caller needs only one check on the result
        // before it compares values.
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("page"));
        doc.appendChild(root);
        if (!page()->exportXmlScene(&doc, &root, m_storage.path()))
            return nullptr;
        // QDom nodes are reference counted, so the section handed out can still be read after the
        // local document has gone.
        if (sectionOut)
            *sectionOut = root.firstChildElement(QStringLiteral("LmTextItem"));
        // The new page is handed to the caller before the steps that can fail. The callers remove
        // it with removeScene() when they have finished, so that imported pages don't pile up in
        // the view.
        LmGraphicsScene* other = view()->addImportScene();
        if (pageOut)
            *pageOut = other;
        // The document is turned into text and parsed again, not passed on as a tree. Only what
        // survives as XML text can reach the new page.
        QDomDocument reread;
        if (!other->objectCore(QStringLiteral("LmTextItem")) || !reread.setContent(doc.toString()))
            return nullptr;
        QDomElement rereadRoot = reread.documentElement();
        if (!other->importXmlScene(&reread, &rereadRoot, m_storage.path()))
            return nullptr;
        // Boxes are matched by uuid because the order of items on a page follows stacking and says
        // nothing about which is which. The id is written to the XML, so the copy carries the same
        // one as the original.
        for (LmTextItem* t : textItems(other))
            if (t->uuid() == item->uuid())
                return t;
        return nullptr;
    }
    // Looks the service up in the context that the activator was started with, so an event posted
    // here reaches the tool through its topic and not through a direct call.
    ctkEventAdmin* admin() const
    {
        return m_context->getService<ctkEventAdmin>(m_context->getServiceReference(QStringLiteral(ctkEventAdmin_iid)));
    }

private slots:
    // The order matters: the event bus supplies the context, the scenario type and context are set
    // before initUI() builds the window, and the tool is started only when there is a window to
    // add its button and property page to.
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->setContext(m_context);
        c->initUI();
        // Started as the plug-in's activator starts it, topics and all.
        m_activator.start(m_context);
        // From here on the steps follow those of a loaded plug-in: translation first, then the
        // interface, then registration with the controller. The two checks after it guard the
        // pointers that the helpers use unchecked.
        m_impl = m_activator.impl();
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->currentCore());
        QVERIFY(panel());
        // The window has to be really shown, because later tests send mouse events to its viewport
        // and wait for widgets in it to become visible.
        c->prepareMainWidget()->resize(1280, 800);
        c->prepareMainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
        QDir().mkpath(LmTestPaths::testBuildDir("/png"));
    }

    // Deleting the controller first takes the pages down while the tool that supplied their cores
    // is still running. The activator needs the context to stop, so the framework comes last.
    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        m_activator.stop(m_context);
        ctkPluginFrameworkLauncher::stop();
    }

    // Qt Test calls this before each test function and also before each data row. The empty list
    // detaches the panel from the previous test's boxes, so that a panel change can't be applied
    // to items which have left the page.
    void init()
    {
        page()->clearItems(false);
        stack()->clear();
        panel()->setPropertyItems({});
    }

    // Follows the undo stack through a whole use of the tool. Creating the box brings the count to
    // 1 and typing one letter brings it to 2. The first undo then empties the text but keeps the
    // box, the second takes the box away, and a redo brings the box back.
    void toolPressCreatesBoxTypingAndItemUndoSeparately()
    {
        // The toolbar button arms the tool and sets the text stylus.
        QList<QWidget*> buttons = c->prepareMainWidget()->toolbarButtons(false);
        QPushButton* tool = nullptr;
        for (QWidget* w : buttons)
            if (w->objectName() == QLatin1String("textToolButton"))
                tool = qobject_cast<QPushButton*>(w);
        QVERIFY(tool);
        tool->click();
        QCOMPARE(view()->getStylus(), 16);
        QVERIFY(m_impl->currentCore()->isArmed());

        const QPoint at = view()->viewport()->rect().center();
        const QPointF scenePoint = view()->mapToScene(at);
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        // The box has to exist after the press alone; the release is sent only further down.
        QCOMPARE(textItems(page()).size(), 1);
        LmTextItem* item = textItems(page()).first();
        // The new empty box is centred on the press.
        QVERIFY(qAbs(item->sceneBoundingRect().center().x() - scenePoint.x()) < 1.0);
        QVERIFY(qAbs(item->sceneBoundingRect().center().y() - scenePoint.y()) < 1.0);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!m_impl->currentCore()->isArmed());
        QCOMPARE(stack()->count(), 1);
        QVERIFY(item->isSelected());
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::ArrowCursor);
        // Editing starts with a delay after the click, so the check has to run the event loop
        // until it is true. The key events below need a box that is already being edited.
        QTRY_VERIFY(item->isEditing());


        // The keys go to the inner text item through the scene, so the result doesn't depend on
        // which window has the keyboard focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        page()->sendEvent(item->textItem(), &press);
        page()->sendEvent(item->textItem(), &release);
        QCOMPARE(item->textItem()->toPlainText(), QStringLiteral("a"));
        QCOMPARE(stack()->count(), 2);

        view()->undo();
        QCOMPARE(item->textItem()->toPlainText(), QString());
        QCOMPARE(textItems(page()).size(), 1);
        view()->undo();
        QCOMPARE(textItems(page()).size(), 0);
        view()->redo();
        QCOMPARE(textItems(page()).size(), 1);

        // A second press without arming again makes no second box.
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at + QPoint(100, 100));
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at + QPoint(100, 100));
        QCOMPARE(textItems(page()).size(), 1);
    }

    // New text takes the page's ink: black on a light page, white on a dark
    // one, where black text would be lost to the class. The colour is the
    // text's own, so it is saved and read back, and the new box is still one
    // undo step.
    void newTextTakesThePageInk_data()
    {
        // Qt Test compares the type of each value with its column, hence the explicit QColor
        // around the Qt::white and Qt::black constants.
        QTest::addColumn<QColor>("page");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("light page") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark page") << QColor(0x21, 0x21, 0x21) << QColor(Qt::white);
    }
    void newTextTakesThePageInk()
    {
        // The fetched variable hides the page() helper for the rest of the function, which is why
        // the helper is written this->page() here.
        QFETCH(QColor, page);
        QFETCH(QColor, ink);
        // init() doesn't touch the background colour, so the old one is remembered here and set
        // again at the end. Otherwise the tests that follow would run on a dark page.
        const QColor kept = this->page()->getBackColor();
        // The colour has to be set before the box is made, since the new text takes its ink from
        // the page.
        this->page()->setBackColor(page);
        for (QWidget* w : c->prepareMainWidget()->toolbarButtons(false))
            if (w->objectName() == QLatin1String("textToolButton"))
                qobject_cast<QPushButton*>(w)->click();
        QVERIFY(m_impl->currentCore()->isArmed());
        const QPoint at = view()->viewport()->rect().center();
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(textItems(this->page()).size(), 1);
        LmTextItem* item = textItems(this->page()).first();
        QCOMPARE(stack()->count(), 1);
        QTRY_VERIFY(item->isEditing());
        for (const QChar ch : QStringLiteral("ab")) {
            // Both letters are sent with the key code of A. The text edit inserts the event's text
            // and not its key code, so the second round still types a "b".
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(ch));
            this->page()->sendEvent(item->textItem(), &press);
            this->page()->sendEvent(item->textItem(), &release);
        }
        QCOMPARE(item->textItem()->toPlainText(), QStringLiteral("ab"));
        // Uses a cursor of its own on the document, so unlike prop() it leaves the item's caret
        // alone. At the end of the text charFormat() describes the last character. If that has no
        // foreground set, foreground() would give a default black brush, so the item's default
        // colour is read instead; without this, white default text would be reported as black.
        const auto inkOfLast = [](LmTextItem* t) {
            QTextCursor cursor(t->textItem()->document());
            cursor.movePosition(QTextCursor::End);
            const QTextCharFormat f = cursor.charFormat();
            return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : t->textItem()->defaultTextColor();
        };
        QCOMPARE(inkOfLast(item), ink);
        LmGraphicsScene* other = nullptr;
        // Reading the ink again from the copy shows that the colour is stored with the text and
        // isn't just worked out while the box is being created.
        LmTextItem* back = reloaded(item, &other, nullptr);
        QVERIFY(back);
        QCOMPARE(back->textItem()->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(inkOfLast(back), ink);
        QVERIFY(view()->removeScene(other));
        this->page()->setBackColor(kept);
    }

    // Covers the time between the click that makes a box and the delayed start of editing. Undo
    // takes the box off the page, and clearing the stack then drops the command that still held
    // it.
    void delayedEditStartSurvivesUndo()
    {
        // The box is undone (and so deleted with the cleared stack) before its
        // delayed edit start fires.
        m_impl->activateTool();
        const QPoint at = view()->viewport()->rect().center();
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(textItems(page()).size(), 1);
        view()->undo();
        stack()->clear();
        // Runs the event loop long enough for the pending start to fire with its box gone.
        // newItem() must be null by then, since a pointer to the deleted box would be used by the
        // next step that asks for it.
        QTest::qWait(120);
        QVERIFY(!m_impl->currentCore()->newItem());
        QCOMPARE(textItems(page()).size(), 0);
    }

    void panelChangesReachItemAndUndoAsOneStep_data()
    {
        // The expected values are wrapped in QVariant so that one test body can compare a name, a
        // number and a flag. The ids are cast to int because the column's type must match exactly.
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("family") << int(LmPropertyTypeFont) << QVariant(QStringLiteral("DejaVu Serif"));
        QTest::newRow("size") << int(LmPropertyTypeFontPixelSize) << QVariant(48);
        QTest::newRow("bold") << int(LmPropertyTypeFontBold) << QVariant(true);
        QTest::newRow("colour") << int(LmPropertyTypeColor) << QVariant(QStringLiteral("#ff0000"));
        QTest::newRow("list") << int(LmPropertyTypeFontListStyle) << QVariant(QStringLiteral("ListDecimal"));
    }

    // Two boxes are changed by one action in the panel, and the stack must show one command for
    // both. A single undo therefore has to bring back both boxes, and a single redo has to change
    // both again.
    void panelChangesReachItemAndUndoAsOneStep()
    {
        QFETCH(int, id);
        QFETCH(QVariant, expected);
        // prop() looks only at the end of the text, here the second line. The HTML taken below
        // covers the whole text and so also shows a change elsewhere in it.
        LmTextItem* a = addText(QStringLiteral("first line\nsecond"), QPointF(-200, -100));
        LmTextItem* b = addText(QStringLiteral("other box"), QPointF(100, 100));
        const QString htmlA = a->textItem()->toHtml();
        const QString htmlB = b->textItem()->toHtml();
        LmTextItemFontSetWgt* p = panel();
        p->setPropertyItems({a, b});
        // Both boxes are fresh and have the same defaults, so this one value read from the first
        // box also serves to check the second after the undo.
        const QVariant before = prop(a, id);

        // Each case enters the panel at the point where the user's choice arrives: the slot of a
        // box's menu, a button click, or the slot that takes the palette's colour. No menu or
        // palette has to be opened for it.
        switch (id) {
        case LmPropertyTypeFont: {
            // Pick in the family box as the user does.
            p->familyBox()->slotMenuItemClicked(expected.toString());
            break;
        }
        case LmPropertyTypeFontPixelSize:
            p->sizeBox()->slotMenuItemClicked(QStringLiteral("48"));
            break;
        case LmPropertyTypeFontBold:
            p->button(QStringLiteral("ID_Font_Blod"))->click();
            break;
        case LmPropertyTypeColor:
            p->onColourChosen(expected.toString());
            break;
        case LmPropertyTypeFontListStyle:
            p->symbolBox()->slotMenuItemClicked(expected.toString());
            break;
        }
        for (LmTextItem* item : {a, b}) {
            // QColor::name() gives lower-case #rrggbb whatever form was stored, so "#FF0000" and
            // "#ff0000" count as the same colour here.
            if (id == LmPropertyTypeColor)
                QCOMPARE(QColor(prop(item, id).toString()).name(), expected.toString());
            else
                QCOMPARE(prop(item, id), expected);
        }
        QCOMPARE(stack()->count(), 1);
        QVERIFY(a->textItem()->toHtml() != htmlA);

        view()->undo();
        QCOMPARE(a->textItem()->toPlainText(), QStringLiteral("first line\nsecond"));
        QCOMPARE(prop(a, id), before);
        QCOMPARE(prop(b, id), before);
        view()->redo();
        // A colour may read back in another spelling than the one chosen, so that row relies on
        // the HTML comparison after it.
        if (id != LmPropertyTypeColor)
            QCOMPARE(prop(b, id), expected);
        QVERIFY(a->textItem()->toHtml() != htmlA);
    }

    // init() has left the panel without items, so the first call has nothing to apply to and must
    // leave the stack empty. The brush button then opens and closes a macro with nothing in it,
    // which QUndoStack still counts as one command.
    void brushPushesNoUndoAndEmptyListAppliesNothing()
    {
        LmTextItemFontSetWgt* p = panel();
        p->applyProperty(LmPropertyTypeFontBold, true, QStringLiteral("LmPropertyTypeFontBold"));
        QCOMPARE(stack()->count(), 0);
        LmTextItem* a = addText(QStringLiteral("brush"), QPointF(0, 0));
        p->setPropertyItems({a});
        p->button(QStringLiteral("ID_Font_Brush"))->click();
        QCOMPARE(stack()->count(), 1); // the macro alone, no command inside
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    // A drag is applied live but recorded only on release. Two boxes start at 0.2 and 0.6 and are
    // both dragged to 0.7, so a shared old value would give at least one of them the wrong
    // transparency on undo.
    void sliderUndoRestoresEachItemsOwnState()
    {
        LmTextItem* a = addText(QStringLiteral("alpha one"), QPointF(-200, 0));
        LmTextItem* b = addText(QStringLiteral("alpha two"), QPointF(200, 0));
        a->setLmProperty(LmPropertyTypeFontAlpha, 0.2);
        b->setLmProperty(LmPropertyTypeFontAlpha, 0.6);
        const QString htmlA = a->textItem()->toHtml();
        const QString htmlB = b->textItem()->toHtml();
        LmTextItemFontSetWgt* p = panel();
        p->setPropertyItems({a, b});

        // Has to come before the first applyTransparency(), as the start of the drag is the last
        // moment when the boxes still have their old values. With true as second argument the
        // change is only shown and the count stays 0; with false it is recorded, one command for
        // each of the two boxes.
        p->beginTransparencyDrag();
        p->applyTransparency(50, true);
        QCOMPARE(stack()->count(), 0);
        p->applyTransparency(70, false);
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(p->sliderLabel()->text(), QStringLiteral("70%"));
        QCOMPARE(a->textItem()->toHtml() == htmlA, false);

        // The slider works in percent and the property in fractions, so 70 is read back as 0.7.
        // QCOMPARE compares doubles with a small tolerance, which absorbs rounding in the
        // division.
        QCOMPARE(prop(a, LmPropertyTypeFontAlpha).toDouble(), 0.7);
        // Two calls are needed because the release pushed one command per box, unlike the other
        // panel changes, which undo both boxes in one step.
        view()->undo();
        view()->undo();
        // Each item gets back its own transparency, not the other's.
        QCOMPARE(prop(a, LmPropertyTypeFontAlpha).toDouble(), 0.2);
        QCOMPARE(prop(b, LmPropertyTypeFontAlpha).toDouble(), 0.6);
        Q_UNUSED(htmlA) Q_UNUSED(htmlB)

        // Press and release at the item's own value pushes nothing.
        p->setPropertyItems({b});
        stack()->clear();
        p->beginTransparencyDrag();
        // The second box is back at 0.6, so the slider is released at 60, where it was pressed. A
        // drag without a change must not leave an undo step that does nothing.
        p->applyTransparency(int(b->getLmProperty(LmPropertyTypeFontAlpha).toDouble() * 100), false);
        QCOMPARE(stack()->count(), 0);
    }

    // Follows three pastes made with the cursor in one place. If the cursor is at p, the boxes are
    // pasted at p, then p + 30 and then p + 60 in both directions. The test counts on the cursor
    // staying where it is while it runs.
    void pasteEventsCreateBoxesWithoutLoggingTheText()
    {
        const QString secret = QStringLiteral("pupil marks: 17 of 20");
        g_messages.clear();
        // The recorder is in place before the event is posted and is taken out once the box has
        // appeared, so it sees the messages written while the paste is handled.
        g_previous = qInstallMessageHandler(recordMessage);
        QVERIFY(c->postControllerEvent(QStringLiteral("pasteText"), secret));
        // The event is handled later from the event loop and not inside the call that posts it,
        // hence a check that waits.
        QTRY_COMPARE(textItems(page()).size(), 1);
        qInstallMessageHandler(g_previous);
        QCOMPARE(m_impl->lastPastePoint(), QCursor::pos());
        LmTextItem* first = textItems(page()).first();
        QCOMPARE(first->textItem()->toPlainText(), secret);
        QVERIFY(stack()->count() >= 1);
        for (const QString& m : qAsConst(g_messages))
            QVERIFY2(!m.contains(secret), qPrintable(m));
        // The log file need not exist; if it does, the pasted text is looked for in its UTF-8
        // form, byte by byte.
        QFile log(LmMainController::usageLogPath());
        if (log.open(QIODevice::ReadOnly))
            QVERIFY(!log.readAll().contains(secret.toUtf8()));

        // The next paste with the cursor in the same place cascades by 30 px.
        ctkDictionary props;
        props.insert(QStringLiteral("title"), QStringLiteral("pasteHtml"));
        props.insert(QStringLiteral("html"), QStringLiteral("<b>bold</b> words"));
        // Both forms are supplied on purpose. The box must show "bold words" from the HTML, and
        // this plain text must be passed over.
        props.insert(QStringLiteral("text"), QStringLiteral("not this"));
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"), props));
        QTRY_COMPARE(textItems(page()).size(), 2);
        LmTextItem* second = nullptr;
        // The new box is found by ruling out the first one, because its place in the item list
        // depends on stacking.
        for (LmTextItem* t : textItems(page()))
            if (t != first)
                second = t;
        QCOMPARE(second->textItem()->toPlainText(), QStringLiteral("bold words"));
        QCOMPARE(m_impl->lastPastePoint(), QCursor::pos() + QPoint(30, 30));
        QVERIFY(c->postControllerEvent(QStringLiteral("pasteText"), QStringLiteral("third")));
        QTRY_COMPARE(textItems(page()).size(), 3);
        QCOMPARE(m_impl->lastPastePoint(), QCursor::pos() + QPoint(60, 60));

        // Other titles of the topic are ignored.
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"),
                                    ctkDictionary{{QStringLiteral("title"), QStringLiteral("documentSave")}}));
        // An event that has no effect gives nothing to wait for, so the loop is run for a fixed
        // time before the count is compared.
        QTest::qWait(100);
        QCOMPARE(textItems(page()).size(), 3);
    }

    // Saves two boxes and reads them into a new page. The XML section must hold one element for
    // each box, and the new page must end up with exactly those two.
    void pageXmlRoundTrip()
    {
        LmTextItem* a = addText(QStringLiteral("saved text"), QPointF(-150, 40));
        a->setLmProperty(LmPropertyTypeFontBold, true);
        addText(QStringLiteral("second box"), QPointF(120, -60));
        const QString htmlA = a->textItem()->toHtml();

        LmGraphicsScene* other = nullptr;
        QDomElement section;
        LmTextItem* back = reloaded(a, &other, &section);
        QVERIFY(!section.isNull());
        QCOMPARE(section.elementsByTagName(QStringLiteral("LmGraphicsTextItem")).size(), 2);
        QVERIFY(other);
        QCOMPARE(textItems(other).size(), 2);
        QVERIFY(back);
        QCOMPARE(back->pos(), a->pos());
        QCOMPARE(back->textItem()->toPlainText(), QStringLiteral("saved text"));
        QCOMPARE(back->getLmProperty(LmPropertyTypeFontBold).toBool(), true);
        // The id is kept in two places, as uuid() and as item data. reloaded() has matched on the
        // first, so this checks that loading also filled in the second.
        QCOMPARE(back->data(LmDataUuid).toUuid(), a->uuid());
        Q_UNUSED(htmlA)
        QVERIFY(view()->removeScene(other));
    }

    void deepCopyKeepsTextAndGeometry()
    {
        LmTextItem* a = addText(QStringLiteral("copy me"), QPointF(10, 20));
        a->setZValue(7);
        // The copy is never put on a page, so no scene owns it and the scoped pointer has to
        // delete it.
        QScopedPointer<LmItem> copy(a->deepCopy());
        auto* t = dynamic_cast<LmTextItem*>(copy.data());
        QVERIFY(t);
        // A copy is a box in its own right: text, position and stacking are taken over, but the id
        // must be new, and the item data must hold the new id and not the one it was copied from.
        QVERIFY(t->uuid() != a->uuid());
        QCOMPARE(t->data(LmDataUuid).toUuid(), t->uuid());
        QCOMPARE(t->pos(), a->pos());
        QCOMPARE(t->zValue(), 7.0);
        QCOMPARE(t->textItem()->toPlainText(), QStringLiteral("copy me"));
    }

    void panelRefreshShowsValuesAndDisablesParagraphControls()
    {
        LmTextItemFontSetWgt* p = panel();
        // 0.29 * 100 is slightly less than 29 in floating point. Cut to a whole number it gives
        // 28, which is what the slider shows, while the label gives the rounded 29%. The two are
        // expected to differ here.
        p->setLmProperty(LmPropertyTypeFontAlpha, 0.29);
        QCOMPARE(p->slider()->value(), 28);
        QCOMPARE(p->sliderLabel()->text(), QStringLiteral("29%"));
        QMap<int, QVariant> map;
        map.insert(LmPropertyTypeFontBold, true);
        // The key's presence with an empty value is enough to switch the paragraph buttons and the
        // slider off, while character buttons such as bold stay usable. Setting a single property
        // afterwards enables the paragraph buttons again.
        map.insert(LmPropertyTypeParagraphEnabled, QVariant());
        p->setLmProperty(map);
        QVERIFY(p->button(QStringLiteral("ID_Font_Blod"))->isChecked());
        QVERIFY(p->button(QStringLiteral("ID_Font_Blod"))->isEnabled());
        QVERIFY(!p->button(QStringLiteral("ID_H_Left"))->isEnabled());
        QVERIFY(!p->slider()->isEnabled());
        p->setLmProperty(LmPropertyTypeFontBold, false);
        QVERIFY(p->button(QStringLiteral("ID_H_Left"))->isEnabled());

        // Superscript switches subscript off in the panel.
        p->button(QStringLiteral("ID_Font_Down"))->setChecked(true);
        // The button before it was set with setChecked(), which doesn't emit clicked(). Only this
        // click runs the panel's click handling, and it has to release the other button.
        p->button(QStringLiteral("ID_Font_Up"))->click();
        QVERIFY(!p->button(QStringLiteral("ID_Font_Down"))->isChecked());
    }

    // The first family given to initData() is the current one, so picking it again reports
    // nothing. After B, C, D, E, F and A have been picked, the list holds A, F, E, D, C, as the
    // sixth name pushes B out. Picking D then moves it to the front without a second entry and
    // without losing another name.
    void familyBoxKeepsFiveRecentFamilies()
    {
        LmFontFamilyComboBox box;
        const QStringList fonts = {"A", "B", "C", "D", "E", "F", "G"};
        box.initData(fonts, 166, 27);
        QSignalSpy picked(&box, &LmFontFamilyComboBox::sigMenuItemClicked);
        box.slotMenuItemClicked(QStringLiteral("A"));
        QCOMPARE(picked.count(), 0); // the current family
        for (const char* f : {"B", "C", "D", "E", "F", "A"})
            box.slotMenuItemClicked(QString::fromLatin1(f));
        QCOMPARE(box.recentFonts(), QStringList({"A", "F", "E", "D", "C"}));
        box.slotMenuItemClicked(QStringLiteral("D"));
        QCOMPARE(box.recentFonts(), QStringList({"D", "A", "F", "E", "C"}));
        QCOMPARE(box.currentFont(), QStringLiteral("D"));
        // A family not offered here is still named; nothing else changes.
        QSignalSpy shown(&box, &LmFontFamilyComboBox::sigMenuItemClicked);
        // setCurrentFont() only changes what is shown. It emits no signal and leaves the recent
        // list alone, so that showing a text's family can't be taken for a choice by the user. An
        // empty name is ignored.
        box.setCurrentFont(QStringLiteral("unknown"));
        QCOMPARE(box.currentFont(), QStringLiteral("unknown"));
        box.setCurrentFont(QString());
        QCOMPARE(box.currentFont(), QStringLiteral("unknown"));
        QCOMPARE(box.recentFonts(), QStringList({"D", "A", "F", "E", "C"}));
        QCOMPARE(shown.count(), 0);
    }

    // The colour button opens the palette as a window of its own, just below
    // the button; a swatch colours the text, one undo step, and the colour
    // stays through saving and reopening.
    void colourButtonOpensThePaletteAndColoursTheText()
    {
        LmTextItem* a = addText(QStringLiteral("coloured"), QPointF(-100, 0));
        LmTextItemFontSetWgt* p = panel();
        p->setPropertyItems({a});
        QPushButton* button = p->colourButton();
        button->click();
        // The palette is a child of the panel in the object tree although it is a window on
        // screen, so it can be found through the panel.
        auto* palette = p->findChild<LmSetColorWgt*>();
        QVERIFY(palette);
        QTRY_VERIFY(palette->isVisible());
        QVERIFY(palette->isWindow());
        QVERIFY(!palette->visibleRegion().isEmpty());
        // The top right pixel of the button in screen coordinates. With a button at (1000, 100)
        // that is 30 wide and 27 high, and a palette 300 wide, the corner is (1029, 100) and the
        // palette must be at 1029 - 300 + 8 = 737 and 100 + 27 + 2 = 129.
        const QPoint corner = button->mapToGlobal(QPoint(button->width() - 1, 0));
        QCOMPARE(palette->pos(), QPoint(corner.x() - palette->width() + 8, corner.y() + button->height() + 2));
        QVERIFY(palette->width() < 400);

        // Swatches are named after their colour, so the name already tells which value the text
        // must have after the click.
        auto* swatch = palette->findChild<QPushButton*>(QStringLiteral("color_e53935"));
        QVERIFY(swatch);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QTRY_VERIFY(!palette->isVisible());
        QCOMPARE(QColor(prop(a, LmPropertyTypeColor).toString()).name(), QStringLiteral("#e53935"));
        QCOMPARE(stack()->count(), 1);

        // A second click opens it again.
        button->click();
        QTRY_VERIFY(palette->isVisible());
        palette->hide();

        LmGraphicsScene* other = nullptr;
        LmTextItem* back = reloaded(a, &other);
        QVERIFY(back);
        QCOMPARE(QColor(prop(back, LmPropertyTypeColor).toString()).name(), QStringLiteral("#e53935"));
        QVERIFY(view()->removeScene(other));
    }

    // The family box names the family the text holds, also one missing on
    // this computer; the text keeps that family, and any listed family can
    // then be picked.
    void familyBoxNamesTheTextsFamily_data()
    {
        // None of these names may be the first entry of fontFamilyList(), because the test starts
        // with the box showing that one and couldn't notice a missing update.
        QTest::addColumn<QString>("family");
        QTest::newRow("installed") << "DejaVu Serif";
        QTest::newRow("default, not installed") << "Microsoft YaHei UI";
        QTest::newRow("from another computer") << "Lesson Font That Is Nowhere";
    }

    void familyBoxNamesTheTextsFamily()
    {
        QFETCH(QString, family);
        LmTextItem* a = addText(QStringLiteral("family"), QPointF(0, 0));
        a->setLmProperty(LmPropertyTypeFont, family);
        const QString listed = LmTextItemFontSetWgt::fontFamilyList().first();
        QVERIFY(listed != family);
        LmTextItemFontSetWgt* p = panel();
        // The box showed a listed family before; the panel reads the text
        // where the caret stands (its end).
        p->familyBox()->setCurrentFont(listed);
        // Besides comparing, this call moves the caret to the end of the text. It has to come
        // before the panel is given the item, since the panel reads the family at the caret.
        QCOMPARE(prop(a, LmPropertyTypeFont).toString(), family);
        p->setPropertyItems({a});
        QCOMPARE(p->familyBox()->currentFont(), family);
        LmGraphicsScene* other = nullptr;
        LmTextItem* back = reloaded(a, &other);
        QVERIFY(back);
        QCOMPARE(prop(back, LmPropertyTypeFont).toString(), family);
        QVERIFY(view()->removeScene(other));

        p->familyBox()->slotMenuItemClicked(listed);
        QCOMPARE(prop(a, LmPropertyTypeFont).toString(), listed);
        QCOMPARE(p->familyBox()->currentFont(), listed);
    }

    // In the room the preparation window's property panel leaves the page,
    // the family box gives way to the size box and the colour button instead
    // of lying under them, and names a long family shortened.
    void familyBoxFitsANarrowPanel()
    {
        // As the window hosts property pages: a stack in a panel 280 wide
        // with margins of 12.
        QStackedWidget host;
        // The 280 of the panel less a margin of 12 on both sides leaves 256.
        host.setFixedSize(256, 600);
        auto* pagePtr = new LmTextItemFontSetWgt;
        LmTextItemFontSetWgt& page = *pagePtr;
        // The stack takes ownership of the page, which is why the page is created with new and
        // never deleted here.
        host.addWidget(pagePtr);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        LmFontFamilyComboBox* family = page.familyBox();
        QWidget* size = page.sizeBox();
        // Geometries are relative to the parent widget, so the comparisons of left and right edges
        // below mean something only if the boxes share one parent.
        QCOMPARE(family->parentWidget(), size->parentWidget());
        QTRY_VERIFY(family->geometry().right() < size->geometry().left());
        QVERIFY(size->geometry().right() < page.colourButton()->geometry().left());
        QVERIFY(page.colourButton()->geometry().right() < page.width());
        QCOMPARE(family->arrowsWidget()->width(), family->width());
        family->setCurrentFont(QStringLiteral("Microsoft YaHei UI"));
        // currentFont() keeps the full name while the label shows it cut off with an ellipsis.
        // Code that needs the family must not take it from the label.
        QCOMPARE(family->currentFont(), QStringLiteral("Microsoft YaHei UI"));
        QVERIFY(family->textLabel()->geometry().right() < family->arrowsWidget()->width());
        QVERIFY(family->textLabel()->text().endsWith(QChar(0x2026)));

        // With room enough it keeps its full width and the whole name.
        host.setFixedSize(400, 600);
        QTRY_COMPARE(family->width(), 166);
        QCOMPARE(family->textLabel()->text(), QStringLiteral("Microsoft YaHei UI"));
    }

    // Shown for a selected text in the preparation window, the page keeps to
    // the room the property panel gives it: every button of it (the
    // character row's seven, the colour button, the boxes' own) lies within
    // the page, inside the panel, no further right than the separator lines
    // reach, and no two of them overlap.
    void panelButtonsLieInsideThePropertyPanel()
    {
        LmTextItem* a = addText(QStringLiteral("inside"), QPointF(0, 0));
        a->setSelected(true);
        LmTextItemFontSetWgt* p = panel();
        // The property page appears as a result of the selection, some time after it, so the test
        // waits for it before it measures anything.
        QTRY_VERIFY(p->isVisible());
        auto* frame = c->prepareMainWidget()->findChild<QFrame*>(QStringLiteral("preparePropertyPanel"));
        QVERIFY(frame);
        QTRY_VERIFY(frame->isVisible());
        QCOMPARE(frame->width(), 280);
        QVERIFY(p->isAncestorOf(p->colourButton()) && frame->isAncestorOf(p));
        // Lets pending layout work finish, so that the positions read below are the final ones.
        QCoreApplication::processEvents();
        // The page itself stays within the panel's margins.
        const QRect pageInPanel(p->mapTo(frame, QPoint(0, 0)), p->size());
        QVERIFY2(frame->contentsRect().contains(pageInPanel),
                 qPrintable(QStringLiteral("page %1 wide at %2").arg(p->width()).arg(pageInPanel.x())));
        // Finds the rightmost pixel of the separator lines, which are recognised as visible labels
        // one pixel high. The value stays at -1 if there are none, and the check after the loop
        // then fails.
        int rightEdge = -1;
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->height() == 1 && l->isVisibleTo(p))
                rightEdge = qMax(rightEdge, l->mapTo(p, QPoint(l->width() - 1, 0)).x());
        QVERIFY(rightEdge > 0 && rightEdge < p->width());
        QList<QPair<QString, QRect>> placed;
        for (QPushButton* b : p->findChildren<QPushButton*>()) {
            // Leaves out buttons that belong to another window, such as the palette's, and hidden
            // ones. Their positions say nothing about the room in this panel.
            if (b->window() != frame->window() || !b->isVisibleTo(frame))
                continue;
            const QRect r(b->mapTo(p, QPoint(0, 0)), b->size());
            const QString name = b == p->colourButton() ? QStringLiteral("colour") : b->objectName();
            QVERIFY2(p->rect().contains(r) && r.right() <= rightEdge,
                     qPrintable(QStringLiteral("%1 at %2..%3 leaves the page of %4")
                                                           .arg(name)
                                                           .arg(r.left())
                                                           .arg(r.right())
                                                           .arg(p->width())));
            // Each button is compared with those placed before it and only then added, so every
            // pair is checked once and no button is compared with itself.
            for (const auto& other : placed)
                QVERIFY2(!other.second.intersects(r), qPrintable(name + QStringLiteral(" overlaps ") + other.first));
            placed.append({name, r});
        }
        // The seven character buttons, six paragraph ones and the colour
        // button at least.
        QVERIFY(placed.size() >= 14);
        a->setSelected(false);
    }

    // The character and paragraph buttons show their pictures at the
    // pictures' own size, not shrunk to a few pixels by their paddings.
    void panelButtonsShowWholePictures_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"ID_Font_Blod", "ID_Font_Italic", "ID_Font_ULine", "ID_Font_Brush", "ID_H_Middle",
                              "ID_Indent_Left", "ID_VLayout"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void panelButtonsShowWholePictures()
    {
        // The same name leads to both sides of the comparison: it is the SVG's file name in the
        // resources and the object name of the button.
        QFETCH(QString, name);
        // The height of what a picture draws, in rows of image.
        auto inkHeight = [](const QImage& image, const std::function<bool(QRgb)>& ink) {
            // The start values make an image without ink give 0, as bottom stays below top.
            // Otherwise the first and last inked rows both count: ink in rows 5 to 16 gives 12,
            // blank rows in between included.
            int top = image.height(), bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (ink(image.pixel(x, y))) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
            return bottom < top ? 0 : bottom - top + 1;
        };
        QSvgRenderer svg(QStringLiteral(":/textItem/res/imgs/FontPropertyImg/") + name + QStringLiteral(".svg"));
        QVERIFY(svg.isValid());
        QImage own(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it has to be cleared before the alpha values can
        // show what was drawn.
        own.fill(Qt::transparent);
        QPainter painter(&own);
        svg.render(&painter);
        painter.end();
        // Counts only pixels that are more than half opaque, so faint smoothed edges don't make
        // the picture seem taller.
        const int expected = inkHeight(own, [](QRgb p) { return qAlpha(p) > 128; });
        // With an almost empty picture the comparison at the end would pass for nearly any button.
        QVERIFY(expected > 4);

        auto* button = panel()->findChild<QPushButton*>(name);
        QVERIFY(button);
        QVERIFY(!button->isChecked());
        const QImage shown = button->grab().toImage();
        // Takes the background from the middle of the second row, where the picture isn't expected
        // to reach. Ink is then measured against this colour and not against a fixed one.
        const QRgb back = shown.pixel(shown.width() / 2, 1);
        const int drawn = inkHeight(shown, [back](QRgb p) {
            // The differences of the three channels are added up. A pixel 30 darker in each gives
            // 90 and still counts as background, while one 50 darker gives 150 and counts as ink.
            return qAbs(qRed(p) - qRed(back)) + qAbs(qGreen(p) - qGreen(back)) + qAbs(qBlue(p) - qBlue(back)) > 120;
        });
        // One row less is accepted, as smoothing can leave an edge row too faint to pass the
        // threshold.
        QVERIFY2(drawn >= expected - 1, qPrintable(QStringLiteral("%1 rows of %2").arg(drawn).arg(expected)));
    }

    // The colour button gets a frame for white and for the panel's
    // background, whatever the case or form of the colour's name; other
    // colours have none. Chosen from the palette and shown for a text alike.
    void colourButtonFramesPaleColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("framed");
        QTest::newRow("white, palette's name") << "#ffffff" << true;
        QTest::newRow("white, upper case") << "#FFFFFF" << true;
        QTest::newRow("white by name") << "white" << true;
        QTest::newRow("panel background") << "#f7f8fa" << true;
        QTest::newRow("panel background, upper case") << "#F7F8FA" << true;
        QTest::newRow("black") << "#000000" << false;
        QTest::newRow("red") << "#e53935" << false;
        QTest::newRow("near white") << "#fefefe" << false;
    }

    // Sends the colour through both ways into the panel: chosen by the user with onColourChosen(),
    // and shown for a text with setLmProperty(). The frame is recognised by its text in the
    // button's style sheet, so a change to that style has to be made here too.
    void colourButtonFramesPaleColours()
    {
        QFETCH(QString, colour);
        QFETCH(bool, framed);
        const QString frame = QStringLiteral("border: 1px solid #CCCCCC");
        LmTextItem* a = addText(QStringLiteral("pale"), QPointF(0, 0));
        LmTextItemFontSetWgt* p = panel();
        p->setPropertyItems({a});
        p->onColourChosen(colour);
        QCOMPARE(p->colourButton()->styleSheet().contains(frame), framed);
        // An unframed colour in between removes the frame left by the first way, so the last check
        // can't pass on a leftover.
        p->setLmProperty(LmPropertyTypeColor, QStringLiteral("#123456"));
        QVERIFY(!p->colourButton()->styleSheet().contains(frame));
        p->setLmProperty(LmPropertyTypeColor, colour);
        QCOMPARE(p->colourButton()->styleSheet().contains(frame), framed);
    }

    // The palette's white swatch, clicked as the teacher does.
    void whiteSwatchFramesTheColourButton()
    {
        LmTextItem* a = addText(QStringLiteral("white"), QPointF(0, 0));
        LmTextItemFontSetWgt* p = panel();
        p->setPropertyItems({a});
        p->colourButton()->click();
        auto* palette = p->findChild<LmSetColorWgt*>();
        QVERIFY(palette);
        QTRY_VERIFY(palette->isVisible());
        auto* swatch = palette->findChild<QPushButton*>(QStringLiteral("color_ffffff"));
        QVERIFY(swatch);
        // Clicks the real swatch, so the colour takes the whole path from palette to text and
        // button, which the data rows above enter only at the panel's slot.
        QTest::mouseClick(swatch, Qt::LeftButton);
        QTRY_VERIFY(!palette->isVisible());
        QCOMPARE(QColor(prop(a, LmPropertyTypeColor).toString()), QColor(Qt::white));
        QVERIFY(p->colourButton()->styleSheet().contains(QStringLiteral("border: 1px solid #CCCCCC")));
    }

    void sizeBoxAcceptsOnlyOneTo500()
    {
        LmElementComboBox box;
        box.initData(LmTextItemFontSetWgt::fontSizeList(), true, 58, 27);
        // validate() takes the text and the position by reference, so both need to be variables.
        int pos = 0;
        for (const char* bad : {"501", "0", "07"}) {
            QString t = QString::fromLatin1(bad);
            // Any answer other than Acceptable will do, because a validator may also call such
            // text unfinished. The leading zero in "07" is refused even though 7 itself is in
            // range.
            QVERIFY(box.lineEdit()->validator()->validate(t, pos) != QValidator::Acceptable);
        }
        for (const char* good : {"500", "7"}) {
            QString t = QString::fromLatin1(good);
            QCOMPARE(box.lineEdit()->validator()->validate(t, pos), QValidator::Acceptable);
        }
        QSignalSpy picked(&box, &LmElementComboBox::sigMenuItemClicked);
        // The box starts on 128, so picking it is no change and sends no signal. 48 is a change
        // and sends one.
        box.slotMenuItemClicked(QStringLiteral("128"));
        QCOMPARE(picked.count(), 0);
        box.slotMenuItemClicked(QStringLiteral("48"));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(box.currentText(), QStringLiteral("48"));
    }

    // Only checks that the pictures can be written; how they look is left to a person.
    void renderPanelAndPage()
    {
        LmTextItem* a = addText(QStringLiteral("Text on the board"), QPointF(-300, -150));
        a->setLmProperty(LmPropertyTypeFontBold, true);
        LmTextItem* b = addText(QStringLiteral("Second box\nwith two lines"), QPointF(0, 50));
        b->setLmProperty(LmPropertyTypeColor, QStringLiteral("#DE6F6F"));
        panel()->setPropertyItems({a});
        // Uses the size the panel asks for, but at least 300 by 560, whatever size it had from
        // earlier tests.
        panel()->resize(panel()->sizeHint().expandedTo(QSize(300, 560)));
        QVERIFY(panel()->grab().save(LmTestPaths::testBuildDir("/png/text_panel.png")));
        QImage img(1024, 640, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        // An empty target rectangle stands for the whole image, so the page's scene rectangle is
        // scaled to fit the 1024 by 640 pixels with its proportions kept.
        page()->render(&painter, QRectF(), page()->normalizedSceneRect());
        // The painter has to be finished before the image it draws on is saved.
        painter.end();
        QVERIFY(img.save(LmTestPaths::testBuildDir("/png/text_page.png")));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for it has to be
// included after the class, as is done below.
QTEST_MAIN(tst_TextTool)
#include "tst_texttool.moc"
