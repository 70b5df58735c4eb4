// Undo steps of the rich-text item: one step per typed change, undo and redo
// through the board view, state snapshots, the "changed by command" flag,
// commands that outlive their item, paste and input method.
#include "LmTextTestSupport.h"

#include <LmGraphicsBaseItemUndoCommand.h>
#include <LmMainController.h>
#include <LmPropertyUndoCommand.h>

#include <QClipboard>
#include <QGraphicsSceneContextMenuEvent>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextList>

class TstTextItemUndo : public QObject
{
    Q_OBJECT
private slots:
    void oneStepPerTypedChange();
    void undoRedoTyping();
    void typingAfterEnterInListKeepsNumbering();
    void typingOverMixedSelectionAndProgrammaticEdits();
    void noStepsWithoutEditOrPage();
    void stateSnapshotRoundTrip();
    void formatOnlyUndoDoesNotSwallowNextStep();
    void ctrlZInItemUndoesBoardStep();
    void commandOutlivesItem();
    void snapshotCommandApi();
    void pastePlainTextOnly();
    void inputMethodPreeditDropped();
    void deepCopyAndContextMenu();
    void itemsNeverOnPageAreFreed_data();
    void itemsNeverOnPageAreFreed();
};

static LmCommonGraphicsTextItem* editableOnPage(LmBoardFixture& board)
{
    auto* item = new LmCommonGraphicsTextItem;
    board.page->addItem(item);
    item->setTextItemEdit(true);
    return item;
}

void TstTextItemUndo::oneStepPerTypedChange()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    QCOMPARE(board.stack()->count(), 0);
    lmType(item, QStringLiteral("ab"));
    QCOMPARE(board.stack()->count(), 2);
    lmSendKey(item, Qt::Key_Backspace);
    QCOMPARE(board.stack()->count(), 3);
    QCOMPARE(item->toPlainText(), QStringLiteral("a"));
    // Arrow keys and format changes are no typing steps.
    lmSendKey(item, Qt::Key_Left);
    item->setLmProperty(LmPropertyTypeFontBold, true);
    QCOMPARE(board.stack()->count(), 3);
    // The push's own redo did not change the text.
    QCOMPARE(item->toPlainText(), QStringLiteral("a"));
}

void TstTextItemUndo::undoRedoTyping()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    item->setPlainText(QStringLiteral("Start "));
    QTextCursor c(item->document());
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    c.mergeCharFormat(red);
    c.clearSelection();
    c.movePosition(QTextCursor::End);
    item->setTextCursor(c);
    const int base = board.stack()->count();
    lmType(item, QStringLiteral("xyz"));
    QCOMPARE(board.stack()->count(), base + 3);
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("Start xy"));
    QCOMPARE(item->textCursor().position(), item->document()->characterCount() - 1);
    board.stack()->undo();
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("Start "));
    QCOMPARE(board.stack()->count(), base + 3); // undo records nothing new
    QTextCursor probe(item->document());
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().foreground().color().rgb(), QColor(Qt::red).rgb());
    board.stack()->redo();
    board.stack()->redo();
    QCOMPARE(item->toPlainText(), QStringLiteral("Start xy"));
    board.stack()->redo();
    QCOMPARE(item->toPlainText(), QStringLiteral("Start xyz"));
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().foreground().color().rgb(), QColor(Qt::red).rgb());
    // Typing after an undo records again and drops the redo branch.
    board.stack()->undo();
    lmType(item, QStringLiteral("Q"));
    QCOMPARE(item->toPlainText(), QStringLiteral("Start xyQ"));
    QCOMPARE(board.stack()->index(), board.stack()->count());
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("Start xy"));
}

void TstTextItemUndo::typingAfterEnterInListKeepsNumbering()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("one"));
    item->setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    lmType(item, QStringLiteral("\ntwo\nthree"));
    QTextList* list = item->document()->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    // Undo to "one\ntw", then redo everything: still one list numbered 1..3.
    for (int i = 0; i < 7; ++i)
        board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("one\ntw"));
    for (int i = 0; i < 7; ++i)
        board.stack()->redo();
    QCOMPARE(item->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    list = item->document()->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(item->document()->lastBlock()), QStringLiteral("3."));
}

void TstTextItemUndo::typingOverMixedSelectionAndProgrammaticEdits()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("plain bold tail"));
    lmSelect(item, 6, 10);
    item->setLmProperty(LmPropertyTypeFontBold, true);
    const QString formatted = item->toHtml();
    // Typing over a selection that spans two formats: one step.
    lmSelect(item, 3, 8);
    const int steps = board.stack()->count();
    lmType(item, QStringLiteral("X"));
    QCOMPARE(item->toPlainText(), QStringLiteral("plaXld tail"));
    QCOMPARE(board.stack()->count(), steps + 1);
    // A change made without keys (a caller's own cursor edit) is a step too.
    QTextCursor c(item->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("!"));
    QCOMPARE(board.stack()->count(), steps + 2);
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("plaXld tail"));
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("plain bold tail"));
    QTextCursor probe(item->document());
    probe.setPosition(8);
    QVERIFY(probe.charFormat().fontWeight() > 57); // the bold run came back with its format
    probe.setPosition(3);
    QVERIFY(probe.charFormat().fontWeight() <= 57);
    board.stack()->redo();
    board.stack()->redo();
    QCOMPARE(item->toPlainText(), QStringLiteral("plaXld tail!"));
    Q_UNUSED(formatted)
}

void TstTextItemUndo::noStepsWithoutEditOrPage()
{
    LmBoardFixture board;
    auto* locked = new LmCommonGraphicsTextItem(nullptr, false);
    board.page->addItem(locked);
    locked->setTextInteractionFlags(Qt::TextEditorInteraction); // forced: editing still not allowed
    lmType(locked, QStringLiteral("abc"));
    QCOMPARE(locked->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(board.stack()->count(), 0);
    // A double click does not enter editing mode either.
    auto* other = new LmCommonGraphicsTextItem(nullptr, false);
    board.page->addItem(other);
    other->setTextItemEdit(true);
    QVERIFY(!other->isInEditMode());

    // A plain Qt scene has no board view: nothing is recorded, nothing breaks.
    QGraphicsScene plain;
    auto* loose = new LmCommonGraphicsTextItem;
    plain.addItem(loose);
    loose->setTextItemEdit(true);
    lmType(loose, QStringLiteral("zz"));
    QCOMPARE(loose->toPlainText(), QStringLiteral("zz"));
    QVERIFY(!loose->scene());
}

void TstTextItemUndo::stateSnapshotRoundTrip()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("snapshot"));
    item->resize(300, 200);
    item->resizeFinished();
    item->setLmProperty(LmPropertyTypeFontVLayout, 3);
    const QJsonObject state = item->getLmProperty(LmPropertyTypeTextState).toJsonObject();
    QCOMPARE(state.value("iVIndex").toInt(), 3);
    QCOMPARE(state.value("bHandleSize").toBool(), true);
    QVERIFY(state.value("html").toString().contains("snapshot"));
    const int steps = board.stack()->count();

    item->setVLayoutIndex(1);
    item->setHandleItemSize(false);
    item->setItemText(QStringLiteral("changed"));
    QCOMPARE(board.stack()->count(), steps + 1);
    item->setLmProperty(LmPropertyTypeRestoreTextState, state);
    QCOMPARE(item->toPlainText(), QStringLiteral("snapshot"));
    QCOMPARE(item->getVLayoutIndex(), 3);
    QVERIFY(item->isHandleItemSize());
    QCOMPARE(board.stack()->count(), steps + 1); // the restore is no step
    QVERIFY(!item->isContextChangByCommand());
    QCOMPARE(item->textCursor().position(), item->document()->characterCount() - 1);
    // A state object without members gives an empty document, mode 0, no box.
    item->setLmProperty(LmPropertyTypeRestoreTextState, QJsonObject());
    QVERIFY(item->document()->isEmpty());
    QCOMPARE(item->getVLayoutIndex(), 0);
    QVERIFY(!item->isHandleItemSize());
}

void TstTextItemUndo::formatOnlyUndoDoesNotSwallowNextStep()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("abc"));
    // The property panel's way: snapshots around a format change.
    const QJsonObject before = item->getLmProperty(LmPropertyTypeTextState).toJsonObject();
    lmSelect(item, 0, 3);
    item->setLmProperty(LmPropertyTypeFontBold, true);
    const QJsonObject after = item->getLmProperty(LmPropertyTypeTextState).toJsonObject();
    board.view.pushUndoCommand(new LmPropertyUndoCommand(item, LmPropertyTypeRestoreTextState, before, after, nullptr, true));
    const int steps = board.stack()->count();
    // Ctrl+Z inside the item undoes the format change (text unchanged).
    lmSendKey(item, Qt::Key_Z, QString(), Qt::ControlModifier);
    QTextCursor probe(item->document());
    probe.setPosition(2);
    QVERIFY(probe.charFormat().fontWeight() <= 57);
    QVERIFY(!item->isContextChangByCommand());
    // The next typed character is a step of its own.
    lmType(item, QStringLiteral("d"));
    QCOMPARE(item->toPlainText(), QStringLiteral("abcd"));
    QCOMPARE(board.stack()->count(), steps); // the redo branch went, one step came
    QCOMPARE(board.stack()->index(), steps);
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("abc"));
}

void TstTextItemUndo::ctrlZInItemUndoesBoardStep()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("ab"));
    QTextCursor c(item->document());
    c.setPosition(0);
    item->setTextCursor(c);
    lmSendKey(item, Qt::Key_Z, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("a"));
    QCOMPARE(item->textCursor().position(), 1);
    lmSendKey(item, Qt::Key_Y, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("ab"));
}

void TstTextItemUndo::commandOutlivesItem()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("gone"));
    QJsonObject step;
    step.insert("oldHtml", QString());
    step.insert("newHtml", item->toHtml());
    board.view.pushUndoCommand(new LmCommonGraphicsTextItemUndoCommand(item, step));
    delete item; // deleted meanwhile (no removal step kept it)
    board.stack()->undo();
    board.stack()->undo();
    board.stack()->redo();
    board.stack()->redo();
    QCOMPARE(board.stack()->index(), board.stack()->count());
}

void TstTextItemUndo::snapshotCommandApi()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    item->setPlainText(QStringLiteral("old"));
    const QString oldHtml = item->toHtml();
    item->setPlainText(QStringLiteral("new"));
    QJsonObject step;
    step.insert("oldHtml", oldHtml);
    step.insert("newHtml", item->toHtml());
    step.insert("oldIVLayout", 1);
    step.insert("newIVLayout", 2);
    step.insert("oldIsHandleSize", false);
    step.insert("newIsHandleSize", true);
    const int count = board.stack()->count();
    auto* cmd = new LmCommonGraphicsTextItemUndoCommand(item, step);
    board.view.pushUndoCommand(cmd);
    QCOMPARE(item->toPlainText(), QStringLiteral("new")); // first redo skipped
    QCOMPARE(cmd->item(), item);
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("old"));
    QCOMPARE(item->getVLayoutIndex(), 1);
    QVERIFY(!item->isHandleItemSize());
    board.stack()->redo();
    QCOMPARE(item->toPlainText(), QStringLiteral("new"));
    QCOMPARE(item->getVLayoutIndex(), 2);
    QVERIFY(item->isHandleItemSize());
    QCOMPARE(board.stack()->count(), count + 1);
}

void TstTextItemUndo::pastePlainTextOnly()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("AB"));
    lmSelect(item, 0, 1);
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b> words<ul><li>one</li><li>two</li></ul>"));
    QApplication::clipboard()->setMimeData(mime);
    const int steps = board.stack()->count();
    lmSendKey(item, Qt::Key_V, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("bold words\none\ntwoB"));
    QVERIFY(!item->document()->begin().textList());
    QTextCursor probe(item->document());
    probe.setPosition(2);
    QVERIFY(probe.charFormat().fontWeight() <= 57);
    QCOMPARE(board.stack()->count(), steps + 1);
    board.stack()->undo();
    QCOMPARE(item->toPlainText(), QStringLiteral("AB"));
    // An empty clipboard changes nothing.
    QApplication::clipboard()->clear();
    lmSendKey(item, Qt::Key_V, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("AB"));

    // The board's paste limit holds in an item being edited too: a text
    // too long is not pasted and the teacher is told why; rich text too
    // long whose plain text fits goes in as that plain text.
    LmMainController* c = LmMainController::getInstance();
    c->setSettings(QStringLiteral("paste"), QStringLiteral("maxTextChars"), 10);
    const auto restore = qScopeGuard([c] { c->removeSettings(QStringLiteral("paste"), QStringLiteral("maxTextChars")); });
    c->showToast(QString());
    lmSelect(item, 2, 2);
    QApplication::clipboard()->setText(QStringLiteral("eleven char"));
    lmSendKey(item, Qt::Key_V, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("AB"));
    QVERIFY2(c->lastToastText().contains(QStringLiteral("11")), qPrintable(c->lastToastText()));
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<p><b>far too long</b> for the limit</p>"));
    rich->setText(QStringLiteral("ten chars!"));
    QApplication::clipboard()->setMimeData(rich);
    lmSelect(item, 2, 2);
    lmSendKey(item, Qt::Key_V, QString(), Qt::ControlModifier);
    QCOMPARE(item->toPlainText(), QStringLiteral("ABten chars!"));
    QApplication::clipboard()->clear();
}

void TstTextItemUndo::inputMethodPreeditDropped()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    board.page->sendEvent(item, &preedit);
    QVERIFY(item->document()->isEmpty());
    QCOMPARE(board.stack()->count(), 0);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    board.page->sendEvent(item, &commit);
    QCOMPARE(item->toPlainText(), QStringLiteral("你"));
    QCOMPARE(board.stack()->count(), 1);
}

void TstTextItemUndo::deepCopyAndContextMenu()
{
    LmBoardFixture board;
    auto* item = editableOnPage(board);
    lmType(item, QStringLiteral("copy"));
    item->setUuid(QUuid::createUuid());
    LmItem* copy = item->deepCopy();
    auto* text = dynamic_cast<LmCommonGraphicsTextItem*>(copy);
    QVERIFY(text);
    QCOMPARE(copy->uuid(), item->uuid());
    QVERIFY(text->document()->isEmpty());
    QVERIFY(text->isAllowEdit());
    delete copy; // through the LmItem part

    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    board.page->sendEvent(item, &menu);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void TstTextItemUndo::itemsNeverOnPageAreFreed_data()
{
    // Words of a flow: add (an add step puts the item on the page), type
    // (three typing steps), remove (a removal step takes it off), undo (one
    // step back), undoAll (every step back), push (a new step, which drops the undone ones), clear (the
    // stack emptied), orphan (an add step made and dropped, never pushed).
    QTest::addColumn<QString>("flow");
    QTest::addColumn<bool>("alive"); // the item exists after the flow, before the board closes
    QTest::newRow("typed, add undone, dropped by a new step") << "add type undoAll push" << false;
    QTest::newRow("typed, add undone, stack cleared") << "add type undoAll clear" << false;
    QTest::newRow("typed and removed, stack cleared") << "add type remove clear" << false;
    QTest::newRow("add step never pushed") << "orphan" << false;
    QTest::newRow("typed, stack cleared: stays on the page") << "add type clear" << true;
    QTest::newRow("typed, removal undone: back on the page") << "add type remove undo clear" << true;
}

void TstTextItemUndo::itemsNeverOnPageAreFreed()
{
    // An item off the page belongs to the step that holds it there: when the
    // step goes, the item goes, together with the typing steps that point at it.
    QFETCH(QString, flow);
    QFETCH(bool, alive);
    QPointer<LmCommonGraphicsTextItem> watch;
    {
        LmBoardFixture board;
        auto* item = new LmCommonGraphicsTextItem;
        watch = item;
        for (const QString& word : flow.split(QLatin1Char(' '))) {
            if (word == QLatin1String("add")) {
                board.view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(board.page, nullptr, item), true);
                QCOMPARE(item->QGraphicsItem::scene(), board.page);
                item->setTextItemEdit(true);
            } else if (word == QLatin1String("type")) {
                lmType(item, QStringLiteral("abc"));
                QCOMPARE(item->toPlainText(), QStringLiteral("abc"));
            } else if (word == QLatin1String("remove")) {
                board.view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(board.page, item, nullptr), true);
                QVERIFY(!item->QGraphicsItem::scene());
            } else if (word == QLatin1String("undo")) {
                board.stack()->undo();
            } else if (word == QLatin1String("undoAll")) {
                board.stack()->setIndex(0);
            } else if (word == QLatin1String("push")) {
                board.view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(board.page, nullptr, nullptr), true);
            } else if (word == QLatin1String("clear")) {
                board.stack()->clear();
            } else if (word == QLatin1String("orphan")) {
                delete new LmGraphicsBaseItemUndoCommand(board.page, nullptr, item);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!watch.isNull(), alive);
        if (watch) {
            QCOMPARE(watch->QGraphicsItem::scene(), board.page);
            QCOMPARE(watch->toPlainText(), QStringLiteral("abc"));
        }
    }
    // Closing the board leaves no survivor either.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

LM_TEXT_TEST_MAIN(TstTextItemUndo)
#include "tst_textitem_undo.moc"
