// Topic boxes: the size rule, the default texts, keys and the context menu
// with its paste check, and the in-place editor driven with keys, input
// method events, focus changes and touch taps.

#include "LmMindNode.h"
#include "LmNodeItem.h"
#include "LmNodeTextEdit.h"

#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmNodeDelegate.h"
#include "LmMainController.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTouchDevice>
#include <QtTest>

namespace {

// Exercises a topic box and its in-place editor by handing them events directly and checking the
// text, geometry and signals that result. The data slots fill tables whose columns the matching
// tests fetch by name and type, so a renamed column must change in both. Editor tests put the box
// in a scene, allow editing, switch it on, send keys or input method events, and end the edit with
// a focus-out event. The controller, the clipboard and the editor's keyboard program outlive a
// single test, so they have to be put back between rows.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList list;
    for (QAction* a : actions)
        list << a->text();
    return list;
}

// Delivery is synchronous and goes straight to the item, without a view or real focus, so events
// can live on the caller's stack. The item must already be in the scene.
void send(QGraphicsScene* scene, QGraphicsItem* item, QEvent* event)
{
    scene->sendEvent(item, event);
}

// Counts the node itself plus its descendants on both sides: a leaf gives 1, a root with one leaf
// on each side gives 3. The children must be LmMindNode objects, because the cast result is used
// unchecked.
int topics(const LmMindNode* node)
{
    int n = 1;
    for (LmNode* child : node->leftChildren() + node->rightChildren())
        n += topics(qobject_cast<LmMindNode*>(child));
    return n;
}

// Sends a press without a release. Typing a character needs text as well as the key code, since
// Qt's text editing inserts the event's text; shortcuts and Backspace leave it empty.
void key(QGraphicsScene* scene, QGraphicsItem* item, int k, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    send(scene, item, &press);
}

} // namespace

class tst_NodeBox : public QObject
{
    Q_OBJECT

private:
    // The controller singleton, kept here for the tests; it dangles once cleanupTestCase has
    // deleted the instance.
    LmMainController* c = nullptr;
    // Passed to the touch events that the tests build by hand.
    QTouchDevice* m_touch = nullptr;

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        m_touch = QTest::createTouchDevice();
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
    }

    // Runs after each data row, even a failed one. A failing check returns from the test early, so
    // a reset at the end of a test body could be skipped.
    void cleanup()
    {
        c->setScenarioType(LmScenarioPrepare);
        LmNodeTextEdit::setKeyboardProgram(QString());
    }

    void sizeRule_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QSizeF>("minimum");
        QTest::newRow("branch in class") << int(LmScenarioClassing) << false << QSizeF(117, 46);
        QTest::newRow("branch in preparation") << int(LmScenarioPrepare) << false << QSizeF(148, 55);
        QTest::newRow("root in class") << int(LmScenarioClassing) << true << QSizeF(148, 66);
        QTest::newRow("root in preparation") << int(LmScenarioPrepare) << true << QSizeF(148, 66);
    }

    void sizeRule()
    {
        QFETCH(int, scenario);
        QFETCH(bool, root);
        QFETCH(QSizeF, minimum);
        c->setScenarioType(scenario);
        LmNodeItem box;
        // Comes before the text is emptied: setIsRoot replaces an empty text with a default topic,
        // so the other order would measure that topic and not the minimum box.
        box.setIsRoot(root);

        // An empty text: the minimum box.
        box.setText(QString());
        QCOMPARE(box.size(), minimum);

        // A long text: its width plus 44, the text centred in the box.
        QSignalSpy grown(&box, &LmNodeItem::sizeChanged);
        box.setText(QStringLiteral("A topic long enough to pass any minimum width"));
        // At least one signal, not exactly one, so a text change may resize the box in several
        // steps.
        QVERIFY(grown.count() >= 1);
        const QRectF text = box.textEdit()->boundingRect();
        // Makes sure the text really passes the minimum; otherwise the width formula below would
        // not be what decides the size.
        QVERIFY(text.width() > minimum.width());
        // The sum is cut to a whole number: a text 500.6 wide gives 544.6, so the box is 544 and
        // the text starts at (544 - 500.6) / 2 = 21.7.
        QCOMPARE(box.size().width(), qreal(int(text.width() + 44)));
        // Height gets no padding. A text 30.4 high in a box with minimum 55 leaves the height at
        // 55 and puts the text at y = 12.3.
        QCOMPARE(box.size().height(), qMax(minimum.height(), qreal(int(text.height()))));
        QCOMPARE(box.textEdit()->pos().x(), (box.size().width() - text.width()) / 2);
        QCOMPARE(box.textEdit()->pos().y(), (box.size().height() - text.height()) / 2);
        QCOMPARE(box.boundingRect(), QRectF(QPointF(0, 0), box.size()));
    }

    // The rows show that a change of role swaps an empty text or the other role's default, while a
    // text the user wrote survives in both roles.
    void defaultTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty becomes central") << QString() << true << "Central Topic";
        QTest::newRow("empty becomes branch") << QString() << false << "Branch Topic";
        QTest::newRow("branch default to root") << "Branch Topic" << true << "Central Topic";
        QTest::newRow("central default to branch") << "Central Topic" << false << "Branch Topic";
        QTest::newRow("user text kept as root") << "Photosynthesis" << true << "Photosynthesis";
        QTest::newRow("user text kept as branch") << "Photosynthesis" << false << "Photosynthesis";
    }

    void defaultTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, root);
        QFETCH(QString, expected);
        LmNodeItem box;
        box.setText(text);
        // This call does the replacing, so it has to follow setText.
        box.setIsRoot(root);
        QCOMPARE(box.text(), expected);
        // The editor holds its own document, so it is checked apart from the box's text.
        QCOMPARE(box.textEdit()->toPlainText(), expected);
        // The central topic's text is larger.
        const QFont font = box.textEdit()->document()->defaultFont();
        QCOMPARE(font.pixelSize(), root ? 24 : 22);
    }

    void keysOnBox_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("mindOnClipboard");
        // Name of the one signal expected, or an empty string when the key must emit none of the
        // four. Cut is refused on a root, whereas delete is still signalled there.
        QTest::addColumn<QString>("emitted");
        QTest::newRow("copy on root") << true << int(Qt::Key_C) << int(Qt::ControlModifier) << false << "sigCopy";
        QTest::newRow("cut on root") << true << int(Qt::Key_X) << int(Qt::ControlModifier) << false << "";
        QTest::newRow("cut on branch") << false << int(Qt::Key_X) << int(Qt::ControlModifier) << false << "sigCut";
        QTest::newRow("delete on root") << true << int(Qt::Key_Delete) << 0 << false << "sigDelete";
        QTest::newRow("paste with a topic copied") << true << int(Qt::Key_V) << int(Qt::ControlModifier) << true
                                                   << "sigPaste";
        QTest::newRow("paste with nothing copied") << false << int(Qt::Key_V) << int(Qt::ControlModifier) << false
                                                   << "";
        QTest::newRow("other key") << false << int(Qt::Key_A) << 0 << false << "";
    }

    void keysOnBox()
    {
        QFETCH(bool, root);
        // This declares a local named key that hides the helper function, which is why the helper
        // is called as ::key below.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, mindOnClipboard);
        QFETCH(QString, emitted);
        // Allocated on the heap because the clipboard takes ownership. It is set even when it
        // holds no format, so that it replaces whatever was on the clipboard before.
        auto* mime = new QMimeData;
        if (mindOnClipboard)
            mime->setData(QStringLiteral("lm/mindNode"), "<node/>");
        QApplication::clipboard()->setMimeData(mime);

        LmGraphicsScene page;
        auto* node = new LmMindNode(nullptr);
        // The qualified name calls the base class's addItem directly, whatever LmGraphicsScene
        // declares under that name. The scene then owns the item and deletes it with itself.
        page.QGraphicsScene::addItem(node);
        node->setIsRoot(root);
        LmNodeItem* box = node->nodeItem();
        const QList<QByteArray> names = {"sigCopy", "sigCut", "sigPaste", "sigDelete"};
        // QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers.
        QList<QSharedPointer<QSignalSpy>> spies;
        for (const QByteArray& name : names) {
            // Builds the string that the SIGNAL macro would produce, for example "2sigCopy()", so
            // the signal can be picked from a list at run time. The name must match exactly,
            // because a spy that fails to connect stays at 0.
            const QByteArray signal = "2" + name + "()";
            spies << QSharedPointer<QSignalSpy>::create(box, signal.constData());
        }
        ::key(&page, box, key, Qt::KeyboardModifiers(modifiers));
        // Checks the other signals too, so a key that emits the right one plus a second one fails.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(spies.at(i)->count(), names.at(i) == emitted.toLatin1() ? 1 : 0);

        // While the topic is being edited, keys stay with the editor.
        box->textEdit()->setIsAllowEdit(true);
        box->textEdit()->setEditing(true, false);
        ::key(&page, box, key, Qt::KeyboardModifiers(modifiers));
        // The counts carry over from the first press, so a signal emitted then must not come again
        // and reach 2.
        for (const auto& spy : qAsConst(spies))
            QVERIFY(spy->count() <= 1);
        QApplication::clipboard()->clear();
    }

    void pasteCheck_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("allowed");
        // Template with two item types left open. Rows that use it copy it first, since
        // QByteArray::replace changes the array in place.
        const QByteArray items = "<root><items><a><itemType>%1</itemType></a><b><itemType>%2</itemType></b></items></root>";
        // One accepted type anywhere in the list is enough: 65622 passes beside 65572 but fails
        // beside 65700, and 65575 passes in first place. A value that is no number, such as x,
        // does not spoil an accepted neighbour.
        QTest::newRow("a diagram") << QByteArray("lm/PasteItems") << QByteArray(items).replace("%1", "65622").replace("%2", "65572") << true;
        QTest::newRow("a box") << QByteArray("lm/PasteItems") << QByteArray(items).replace("%1", "65575").replace("%2", "65622") << true;
        QTest::newRow("a topic") << QByteArray("lm/PasteItems") << QByteArray(items).replace("%1", "65573").replace("%2", "x") << true;
        QTest::newRow("other items only") << QByteArray("lm/PasteItems") << QByteArray(items).replace("%1", "65622").replace("%2", "65700") << false;
        QTest::newRow("wrong root") << QByteArray("lm/PasteItems") << QByteArray("<copy><items><a><itemType>65572</itemType></a></items></copy>") << false;
        QTest::newRow("not XML") << QByteArray("lm/PasteItems") << QByteArray("<root><items>") << false;
        QTest::newRow("other format") << QByteArray("text/plain") << QByteArray(items).replace("%1", "65572").replace("%2", "1") << false;
    }

    void pasteCheck()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, xml);
        QFETCH(bool, allowed);
        // Handed over directly and not through the clipboard, so it can stay on the stack.
        QMimeData mime;
        mime.setData(QString::fromLatin1(format), xml);
        QCOMPARE(LmNodeItem::pasteAllowed(&mime), allowed);
        // A null pointer must be refused, not dereferenced.
        QCOMPARE(LmNodeItem::pasteAllowed(nullptr), false);
    }

    void contextMenu_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("root");
        // An empty list means that no menu is returned at all, not a menu without entries.
        QTest::addColumn<QStringList>("entries");
        // An empty list here means that the second entry acts directly and has no submenu.
        QTest::addColumn<QStringList>("insertEntries");
        QTest::newRow("class") << int(LmScenarioClassing) << false << QStringList() << QStringList();
        QTest::newRow("root") << int(LmScenarioPrepare) << true << QStringList{"Paste", "Insert Subordinate", "Export"}
                              << QStringList();
        QTest::newRow("branch") << int(LmScenarioPrepare) << false << QStringList{"Paste", "Insert", "Export"}
                                << QStringList{"Sibling", "Superior", "Subordinate"};
    }

    void contextMenu()
    {
        QFETCH(int, scenario);
        QFETCH(bool, root);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, insertEntries);
        c->setScenarioType(scenario);
        LmNodeItem box;
        box.setIsRoot(root);
        // The caller owns the returned menu, so it is deleted here.
        QScopedPointer<QMenu> menu(box.getSpecailRightMenu());
        if (entries.isEmpty()) {
            QVERIFY(!menu);
            return;
        }
        QVERIFY(menu);
        QCOMPARE(texts(menu->actions()), entries);
        // Nothing of ours on the clipboard: paste is offered but not enabled.
        QApplication::clipboard()->clear();
        // Built anew after the clipboard was cleared, so that its paste entry reflects the empty
        // clipboard; the first menu was made before that.
        QScopedPointer<QMenu> again(box.getSpecailRightMenu());
        QVERIFY(!again->actions().first()->isEnabled());
        QSignalSpy subordinate(&box, &LmNodeItem::sigInsertSubordinate);
        QSignalSpy exported(&box, &LmNodeItem::sigExport);
        // The last entry is Export. Triggering an action works without the menu being on screen.
        menu->actions().last()->trigger();
        QCOMPARE(exported.count(), 1);
        // Both paths end at the subordinate request: a branch reaches it through the last entry of
        // its submenu, a root through the second entry itself. One count check then covers both.
        if (!insertEntries.isEmpty()) {
            QMenu* insert = menu->actions().at(1)->menu();
            QVERIFY(insert);
            QCOMPARE(texts(insert->actions()), insertEntries);
            insert->actions().last()->trigger();
        } else {
            menu->actions().at(1)->trigger();
        }
        QCOMPARE(subordinate.count(), 1);
    }

    // The "+" buttons of a selected box: centred on the frame's sides,
    // overlapping it by 3, following it when the box grows.
    void addButtonsOnFrame_data()
    {
        QTest::addColumn<int>("where"); // -1 root, 0 a left branch, 1 a right branch
        // The order matters: buttons are compared by index, and the first one is clicked at the
        // end to add a topic on its side.
        QTest::addColumn<QList<int>>("sections");
        QTest::newRow("root") << -1 << QList<int>{Qt::LeftSection, Qt::RightSection};
        QTest::newRow("right branch") << 1 << QList<int>{Qt::RightSection, Qt::TopSection, Qt::BottomSection};
        QTest::newRow("left branch") << 0 << QList<int>{Qt::LeftSection, Qt::TopSection, Qt::BottomSection};
    }

    void addButtonsOnFrame()
    {
        QFETCH(int, where);
        QFETCH(QList<int>, sections);
        LmGraphicsScene page;
        auto* root = new LmMindNode(nullptr);
        page.QGraphicsScene::addItem(root);
        root->setIsRoot(true);
        // The value of where also serves as the side argument for the new child; a negative value
        // tests the root itself.
        LmMindNode* target = where < 0 ? root : root->newChildNode(0, where, false);
        LmNodeItem* box = target->nodeItem();
        auto* dg = qobject_cast<LmNodeDelegate*>(box->delegate());
        QVERIFY(dg);
        box->setSelected(true);
        dg->showControls();
        QVERIFY(dg->frame());
        // Showing the controls again must raise the frame by a further 100 from where it was, not
        // set it to a fixed level.
        const qreal z = dg->frame()->zValue();
        dg->showControls();
        QCOMPARE(dg->frame()->zValue(), z + 100);

        // A failed check inside the lambda returns from the lambda only. The test is still marked
        // as failed, but the lines after the call go on running.
        auto check = [&] {
            // Frame and buttons are both mapped to the scene, so they can be compared whatever
            // their parents are.
            const QRectF f = dg->frame()->mapRectToScene(dg->frame()->rect());
            const QList<LmDelegateButton*> buttons = dg->nodeButtons();
            QCOMPARE(buttons.size(), sections.size());
            for (int i = 0; i < buttons.size(); ++i) {
                LmDelegateButton* b = buttons.at(i);
                QCOMPARE(int(b->section()), sections.at(i));
                QVERIFY(b->isVisible());
                const QRectF r = b->mapRectToScene(b->boundingRect());
                QCOMPARE(r.size(), QSizeF(16, 16));
                // With the frame's left edge at 100, the left button ends at 103 and so spans 87
                // to 103; with the right edge at 248, the right button spans 245 to 261.
                switch (b->section()) {
                case Qt::LeftSection: QCOMPARE(r.right(), f.left() + 3); QCOMPARE(r.center().y(), f.center().y()); break;
                case Qt::RightSection: QCOMPARE(r.left(), f.right() - 3); QCOMPARE(r.center().y(), f.center().y()); break;
                case Qt::TopSection: QCOMPARE(r.bottom(), f.top() + 3); QCOMPARE(r.center().x(), f.center().x()); break;
                case Qt::BottomSection: QCOMPARE(r.top(), f.bottom() - 3); QCOMPARE(r.center().x(), f.center().x()); break;
                default: QFAIL("unexpected section");
                }
            }
        };
        check();
        // showControls is not called again after this, so the frame and buttons have to follow the
        // new size by themselves.
        box->setText(QStringLiteral("A much longer topic than before, on two sides"));
        check();

        // The first button adds a topic on its side.
        const int before = topics(root);
        emit dg->nodeButtons().first()->clicked(false);
        QCOMPARE(topics(root), before + 1);
        // The new topic must hang under the box whose button was pressed, on the side of the first
        // section. That side was empty before, so exactly one child is expected.
        const LmMindNode* grown = where < 0 ? root : target;
        const QList<LmNode*> side = sections.first() == Qt::LeftSection ? grown->leftChildren() : grown->rightChildren();
        QCOMPARE(side.size(), 1);
        // Deleting an item takes it out of its scene, so the scene does not delete it a second
        // time.
        delete root;
    }

    // --- the editor

    void undoKeySwallowed()
    {
        LmGraphicsScene page;
        auto* box = new LmNodeItem(nullptr);
        page.QGraphicsScene::addItem(box);
        LmNodeTextEdit* edit = box->textEdit();
        edit->setIsAllowEdit(true);
        edit->setEditing(true, false);
        // Derives the key code from the letter: 'l' is 11 after 'a', which gives Qt::Key_L. This
        // holds for lowercase a to z only.
        for (const QChar ch : QStringLiteral("leaf"))
            ::key(&page, edit, Qt::Key_A + (ch.toLatin1() - 'a'), Qt::NoModifier, QString(ch));
        // Only the ending is checked next, which leaves room for text the new box already had.
        const QString typed = edit->toPlainText();
        QVERIFY(typed.endsWith(QLatin1String("leaf")));
        // The box follows the editor while typing, before the edit has ended.
        QCOMPARE(box->text(), typed);
        // Built here and not through the helper, because the test reads the event's accepted flag
        // afterwards.
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        send(&page, edit, &undo);
        QVERIFY(undo.isAccepted());
        QCOMPARE(edit->toPlainText(), typed);
    }

    void editSequences_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        // The report depends on the text at the end compared with the start, not on whether keys
        // were pressed: "Seedxy" less two characters is "Seed" again and goes unreported.
        QTest::addColumn<bool>("reported");
        QTest::newRow("unchanged") << QString() << 0 << false;
        QTest::newRow("changed and changed back") << "xy" << 2 << false;
        QTest::newRow("changed") << "xy" << 0 << true;
    }

    void editSequences()
    {
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(bool, reported);
        LmGraphicsScene page;
        auto* box = new LmNodeItem(nullptr);
        page.QGraphicsScene::addItem(box);
        box->setText(QStringLiteral("Seed"));
        LmNodeTextEdit* edit = box->textEdit();
        QSignalSpy edited(box, &LmNodeItem::editTextChanged);
        // Created before editing is switched on, so it counts both the start and the end of the
        // edit.
        QSignalSpy editing(edit, &LmNodeTextEdit::editedChanged);
        edit->setIsAllowEdit(true);
        edit->setEditing(true, false);
        for (const QChar ch : typed)
            ::key(&page, edit, Qt::Key_A + (ch.toLatin1() - 'a'), Qt::NoModifier, QString(ch));
        for (int i = 0; i < backspaces; ++i)
            ::key(&page, edit, Qt::Key_Backspace);
        QFocusEvent out(QEvent::FocusOut);
        send(&page, edit, &out);
        QVERIFY(!edit->isEditing());
        QCOMPARE(editing.count(), 2);
        QCOMPARE(edited.count(), reported ? 1 : 0);
        // The signal carries the old text first and then the new one, here "Seed" and "Seedxy".
        if (reported)
            QCOMPARE(edited.first(), QVariantList({"Seed", "Seed" + typed}));
    }

    void preeditNotShown()
    {
        LmGraphicsScene page;
        auto* box = new LmNodeItem(nullptr);
        page.QGraphicsScene::addItem(box);
        box->setText(QStringLiteral("Topic"));
        LmNodeTextEdit* edit = box->textEdit();
        edit->setIsAllowEdit(true);
        edit->setEditing(true, false);
        QInputMethodEvent composing(QStringLiteral("zhong"), {});
        send(&page, edit, &composing);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Topic"));
        // Qt keeps composing text in the block's layout, outside toPlainText, so the check above
        // would pass even if the text were on show.
        QVERIFY(edit->document()->firstBlock().layout()->preeditAreaText().isEmpty());
        // Only committed text reaches the topic, and it lands at the end of the existing text.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中"));
        send(&page, edit, &commit);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Topic中"));
        QCOMPARE(box->text(), QStringLiteral("Topic中"));
    }

    void selectionClearedAtFocusOut()
    {
        LmGraphicsScene page;
        auto* box = new LmNodeItem(nullptr);
        page.QGraphicsScene::addItem(box);
        box->setText(QStringLiteral("Selected words"));
        LmNodeTextEdit* edit = box->textEdit();
        edit->setIsAllowEdit(true);
        edit->setEditing(true, false);
        // textCursor returns a copy, so the selection takes effect only once it is set back on the
        // editor.
        QTextCursor all = edit->textCursor();
        all.select(QTextCursor::Document);
        edit->setTextCursor(all);
        // Without this the final check could pass simply because nothing had been selected.
        QVERIFY(edit->textCursor().hasSelection());
        QFocusEvent out(QEvent::FocusOut);
        send(&page, edit, &out);
        QVERIFY(!edit->textCursor().hasSelection());
        // Dropping the selection must leave the selected text in place.
        QCOMPARE(edit->toPlainText(), QStringLiteral("Selected words"));
    }

    // A touch double tap, then the double click: the keyboard starts, and the
    // end of the edit closes it. A mouse double click starts none.
    void keyboardOnTouch_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("touch") << true;
        QTest::newRow("mouse") << false;
    }

    void keyboardOnTouch()
    {
        QFETCH(bool, touch);
        // The sleep program plays the keyboard: it runs for 30 seconds, long enough that its end
        // within the test comes from being closed. The test fails where no such program is on the
        // path.
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        LmNodeTextEdit::setKeyboardProgram(sleep, {QStringLiteral("30")});
        LmGraphicsScene page;
        auto* box = new LmNodeItem(nullptr);
        page.QGraphicsScene::addItem(box);
        if (touch) {
            // Two touch begins at the same point, with no end event between them, are enough for
            // the box to register a double tap.
            for (int i = 0; i < 2; ++i) {
                QTouchEvent::TouchPoint point(0);
                point.setState(Qt::TouchPointPressed);
                point.setPos(QPointF(10, 10));
                QTouchEvent begin(QEvent::TouchBegin, m_touch, Qt::NoModifier, Qt::TouchPointPressed, {point});
                send(&page, box, &begin);
            }
            QVERIFY(box->doubleTap());
        }
        // Both rows send the same double click; the preceding taps alone decide whether a keyboard
        // starts.
        QGraphicsSceneMouseEvent dbl(QEvent::GraphicsSceneMouseDoubleClick);
        dbl.setButton(Qt::LeftButton);
        dbl.setButtons(Qt::LeftButton);
        send(&page, box, &dbl);
        // Waits with the event loop running, so editing may begin slightly after the double click.
        QTRY_VERIFY(box->textEdit()->isEditing());
        LmNodeTextEdit* edit = box->textEdit();
        if (!touch) {
            QVERIFY(!edit->keyboardProcess());
            return;
        }
        QVERIFY(edit->keyboardProcess());
        // A guarded pointer, because the process object may be deleted once the edit ends.
        QPointer<QProcess> process = edit->keyboardProcess();
        // Makes sure the process is really running, so that closing it is what gets tested.
        QVERIFY(process->waitForStarted(5000));
        QFocusEvent out(QEvent::FocusOut);
        send(&page, edit, &out);
        // The editor must let go of the process at once, while the process itself may take a
        // moment to stop; the next check therefore waits and accepts a deleted object as well.
        QVERIFY(!edit->keyboardProcess());
        QTRY_VERIFY(!process || process->state() == QProcess::NotRunning);
    }
};

// Creates the QApplication that the clipboard, menus and graphics items need. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_NodeBox)
#include "tst_nodebox.moc"
