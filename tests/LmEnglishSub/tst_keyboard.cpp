// The English on-screen keyboard: which key events each key posts in each
// mode, shift, the rows of keys, the punctuation pad sliding out with the
// width animation, the close key with a text that is already gone, and a
// picture of both widths; its texts after a switch to English.

#include "LmEnglishKeyBoard.h"
#include "LmKeyBoardWidget.h"
#include "LmMainController.h"
#include "LmPanelFit.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QtTest>

namespace {

// Records the key presses and commits posted to it, as "key:text" and
// "commit:text".
class Recorder : public QObject
{
public:
    // In order of arrival. It only fills once posted events are delivered, and a case that reuses
    // a recorder clears it first.
    QStringList seen;
    // Key presses and input method events are consumed by returning true; the rest, key releases
    // included, go to QObject and leave no record.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The text is substituted last, so a percent sign in it is not taken for a place
            // marker.
            seen << QStringLiteral("%1:%2").arg(k->key()).arg(k->text());
            return true;
        }
        if (e->type() == QEvent::InputMethod) {
            seen << QStringLiteral("commit:") + static_cast<QInputMethodEvent*>(e)->commitString();
            return true;
        }
        return QObject::event(e);
    }
};

// After both inserts the Chinese marks are at index 0 and the ASCII marks at 1; sets that
// standardKeys already holds move behind them. The order of the two inserts matters.
LmKeyBoardLayout englishLayout()
{
    LmKeyBoardLayout layout = LmKeyBoardLayout::standardKeys(QStringLiteral(":/src/res/imgs/icon_img/"));
    layout.punctuation.insert(0, LmKeyBoardLayout::chinesePunctuation());
    layout.punctuation.insert(1, LmKeyBoardLayout::asciiPunctuation());
    return layout;
}

// Builds an expected entry in the form Recorder writes for a key press, so the two formats must
// change together.
QString key(int code, const QString& text)
{
    return QStringLiteral("%1:%2").arg(code).arg(text);
}

// Hands the labels straight to the keyboard's slot, without a mouse click, and returns what the
// target received for this call alone.
QStringList press(LmKeyBoardWidget& keyboard, Recorder& target, const QStringList& keys)
{
    target.seen.clear();
    for (const QString& k : keys)
        keyboard.onKeyBoardClicked(k);
    // The keyboard posts its events instead of sending them, so without this delivery the list
    // would still be empty. Events for one receiver and of equal priority arrive in the order they
    // were posted.
    QCoreApplication::sendPostedEvents(&target);
    return target.seen;
}

// Ignores case so that a key is found whether shift is on or off. Gives null for a label no letter
// key has, and the callers use the result unchecked, so they must ask for a letter.
QAbstractButton* letterKey(LmKeyBoardWidget& keyboard, const QString& label)
{
    for (LmCommonToolBtn* b : keyboard.letterButtons())
        if (b->text().compare(label, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

} // namespace

class tst_Keyboard : public QObject
{
    Q_OBJECT

private slots:
    // Each row feeds labels to a keyboard in the given mode and lists the whole expected record.
    // One label may give several entries or none, so the two lists need not be equally long.
    void keyEvents_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("posted");
        const QString dot = key(46, QStringLiteral("."));
        QTest::newRow("letter") << 1 << QStringList{"q"} << QStringList{key(Qt::Key_Q, "q")};
        QTest::newRow("capital") << 1 << QStringList{"Q"} << QStringList{key(Qt::Key_Q, "Q")};
        QTest::newRow("space") << 1 << QStringList{"space"} << QStringList{key(Qt::Key_Space, " ")};
        // The text is compared as well as the key code: enter must carry character 5 and delete
        // character 3, not a carriage return or a backspace.
        QTest::newRow("enter") << 1 << QStringList{"enter"} << QStringList{key(Qt::Key_Enter, QString(QChar(5)))};
        QTest::newRow("delete") << 1 << QStringList{"del"} << QStringList{key(Qt::Key_Backspace, QString(QChar(3)))};
        // In mode 1 the Chinese label still types the ASCII mark, code 46.
        QTest::newRow("full stop") << 1 << QStringList{"。"} << QStringList{dot};
        QTest::newRow("pause mark") << 1 << QStringList{"、"} << QStringList{key(96, "`")};
        QTest::newRow("ellipsis") << 1 << QStringList{"..."} << QStringList{dot, dot, dot};
        // A button label needs two ampersands to show one, so the doubled label must type a single
        // character.
        QTest::newRow("ampersand") << 1 << QStringList{"&&"} << QStringList{key(38, "&")};
        QTest::newRow("quotes typed") << 1 << QStringList{"'", "'", "\""}
                                      << QStringList{key(39, "'"), key(39, "'"), key(34, "\"")};
        // Two letters, a digit and an empty label all fall through without posting anything.
        QTest::newRow("unknown") << 1 << QStringList{"ab", "1", ""} << QStringList{};
        QTest::newRow("letter, mode 0") << 0 << QStringList{"m"} << QStringList{key(Qt::Key_M, "m")};
        // In mode 0 punctuation arrives as committed text from an input method event, not as a key
        // press; letters still arrive as key presses.
        QTest::newRow("comma committed") << 0 << QStringList{","} << QStringList{"commit:，"};
        QTest::newRow("stop committed") << 0 << QStringList{"。", "、", "&&", "..."}
                                        << QStringList{"commit:。", "commit:、", "commit:&", "commit:..."};
        // Single and double quotes keep separate turns: the third single quote opens again, and
        // the first double quote after it opens too.
        QTest::newRow("quotes alternate") << 0 << QStringList{"'", "'", "'", "\"", "\""}
                                          << QStringList{"commit:‘", "commit:’", "commit:‘", "commit:“", "commit:”"};
        // With mode 2 the comma is dropped and only the letter gets through, so the record has one
        // entry for two labels.
        QTest::newRow("other mode: no punctuation") << 2 << QStringList{",", "a"} << QStringList{key(Qt::Key_A, "a")};
    }

    void keyEvents()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, posted);
        // A new keyboard for each row makes the alternating quotes start with an opening one,
        // whatever ran before.
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, mode);
        Recorder target;
        keyboard.showFor(&target);
        QCOMPARE(press(keyboard, target, keys), posted);
    }

    // Shift turns the labels to capitals and the clicked keys type them.
    void shift()
    {
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, 1);
        Recorder target;
        keyboard.showFor(&target);
        QCOMPARE(keyboard.letterButtons().size(), 26);
        keyboard.shiftButton()->click();
        QAbstractButton* q = letterKey(keyboard, QStringLiteral("q"));
        QCOMPARE(q->text(), QStringLiteral("Q"));
        QCOMPARE(letterKey(keyboard, QStringLiteral("m"))->text(), QStringLiteral("M"));
        // The click below does not go through press(), so the record is cleared and the posted
        // events delivered by hand.
        target.seen.clear();
        // A real click covers the connection from the button to the typing slot, which press()
        // bypasses.
        QTest::mouseClick(q, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(&target);
        QCOMPARE(target.seen, QStringList{key(Qt::Key_Q, "Q")});
        keyboard.shiftButton()->click();
        QCOMPARE(q->text(), QStringLiteral("q"));
    }

    // Four rows: q to p; a to l and delete; shift, z to m and punctuation;
    // space (with enter in mode 1).
    void rows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("space");
        // The space key is 111 pixels narrower here than in mode 0 (733 - 622), because its row
        // also holds enter.
        QTest::newRow("English") << 1 << QSize(622, 67);
        QTest::newRow("Chinese punctuation") << 0 << QSize(733, 67);
    }

    void rows()
    {
        QFETCH(int, mode);
        QFETCH(QSize, space);
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, mode);
        keyboard.show();
        // Positions and sizes are read only once the window is shown and its layout has run.
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        QCOMPARE(keyboard.size(), QSize(819, 427));
        // Clicking a window that took the focus would take it away from the text being typed into.
        QVERIFY(keyboard.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(keyboard.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const auto y = [&](const QString& label) { return letterKey(keyboard, label)->y(); };
        QCOMPARE(y(QStringLiteral("p")), y(QStringLiteral("q")));
        QVERIFY(y(QStringLiteral("a")) > y(QStringLiteral("p")));
        QCOMPARE(keyboard.deleteButton()->y(), y(QStringLiteral("l")));
        QCOMPARE(keyboard.shiftButton()->y(), y(QStringLiteral("z")));
        QVERIFY(y(QStringLiteral("z")) > y(QStringLiteral("a")));
        QCOMPARE(keyboard.punctuationButton()->y(), y(QStringLiteral("m")));
        QVERIFY(keyboard.spaceButton()->y() > y(QStringLiteral("z")));
        QCOMPARE(keyboard.spaceButton()->size(), space);
        // The enter button is null outside mode 1, so its position may only be read under the
        // check below.
        QCOMPARE(keyboard.enterButton() != nullptr, mode == 1);
        if (mode == 1)
            QCOMPARE(keyboard.enterButton()->y(), keyboard.spaceButton()->y());
        // No key takes the focus from the board.
        for (QAbstractButton* b : keyboard.findChildren<QAbstractButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // The punctuation key widens the keyboard to 1064 over 300 ms; the pad
    // shows at x 810 when the animation ends and hides at its end the other
    // way. Driven by the animation's clock, not by waiting.
    void keyPadSlides()
    {
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, 1);
        Recorder target;
        keyboard.showFor(&target);
        QPropertyAnimation* animation = keyboard.widthAnimation();
        QCOMPARE(animation->duration(), 300);
        keyboard.punctuationButton()->click();
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        // isVisibleTo tells whether the pad itself is hidden, independently of the window's own
        // visibility.
        QVERIFY(!keyboard.keyPad()->isVisibleTo(&keyboard));
        // Setting the time updates the width at once. Halfway, only a width strictly between the
        // two ends is required, so the easing curve is free to change.
        animation->setCurrentTime(150);
        QVERIFY(keyboard.width() > 819 && keyboard.width() < 1064);
        QVERIFY(!keyboard.keyPad()->isVisibleTo(&keyboard));
        // Reaching the full duration finishes the animation, and what runs at its end has run when
        // this call returns.
        animation->setCurrentTime(300);
        QCOMPARE(keyboard.width(), 1064);
        QVERIFY(keyboard.keyPad()->isVisibleTo(&keyboard));
        QCOMPARE(keyboard.keyPad()->x(), 810);
        QVERIFY(keyboard.punctuationButton()->isOpen());

        // A pad key types like the keyboard's own keys.
        QCOMPARE(keyboard.keyPad()->keys().size(), 12);
        target.seen.clear();
        // Index 9 is tied to the order of the pad's keys. In mode 1 this label posts three full
        // stops, hence three entries.
        keyboard.keyPad()->keys().at(9)->click(); // "..."
        QCoreApplication::sendPostedEvents(&target);
        QCOMPARE(target.seen.size(), 3);

        QImage wide(keyboard.size(), QImage::Format_ARGB32);
        wide.fill(Qt::transparent);
        keyboard.render(&wide);
        QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/png")));
        QVERIFY(wide.save(LmTestPaths::testBuildDir("/png/keyboard_keypad.png")));

        keyboard.punctuationButton()->click();
        // Closing also ends at time 300 with the narrow width, so it must run forward from wide to
        // narrow; an opening run played backward would be at 1064 here.
        animation->setCurrentTime(300);
        QCOMPARE(keyboard.width(), 819);
        QVERIFY(!keyboard.keyPad()->isVisibleTo(&keyboard));
        QVERIFY(!keyboard.punctuationButton()->isOpen());

        QImage narrow(keyboard.size(), QImage::Format_ARGB32);
        narrow.fill(Qt::transparent);
        keyboard.render(&narrow);
        QVERIFY(narrow.save(LmTestPaths::testBuildDir("/png/keyboard.png")));
    }

    // The title, space and punctuation keys read Chinese, and English, each
    // whole, once the board switches (letters and the pad's marks are the
    // same in both).
    void textsFollowTheLanguage()
    {
        LmMainController* c = LmMainController::getInstance();
        // Installed before the keyboard is built, so that it starts with Chinese texts and the
        // switch below has something to change.
        QVERIFY(c->installTranslator(lmKeyBoardTranslations(QStringLiteral("CN"))));
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, 1);
        Recorder target;
        keyboard.showFor(&target);
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        QCOMPARE(keyboard.punctuationButton()->text(), QStringLiteral("标点"));
        QVERIFY(c->updateTranslator(lmKeyBoardTranslations(QStringLiteral("CN")), lmKeyBoardTranslations(QStringLiteral("EN"))));
        // Translators belong to the whole application. The guard takes the English one out again
        // even when a check fails and returns early, so later cases do not inherit it.
        auto back = qScopeGuard([c] { c->updateTranslator(lmKeyBoardTranslations(QStringLiteral("EN")), QString()); });
        // Gathers leftover Chinese texts and cut-off texts anew on each call, which lets the retry
        // below wait for the keyboard to settle.
        auto wrong = [&] { return LmPanelFit::chineseTexts(&keyboard) + LmPanelFit::textsCut(&keyboard); };
        QTRY_VERIFY2(wrong().isEmpty(), qPrintable(wrong().join('\n')));
        QCOMPARE(keyboard.punctuationButton()->text(), QStringLiteral("Symbols"));
    }

    // The close key hides the keyboard and takes the focus from the text;
    // a text or view that went meanwhile is left alone.
    void closeKey()
    {
        QGraphicsScene scene;
        auto* text = new QGraphicsTextItem(QStringLiteral("ab"));
        text->setTextInteractionFlags(Qt::TextEditorInteraction);
        scene.addItem(text);
        // An item gets the keyboard focus only in an active scene, and this one has no view to
        // activate it.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        text->setFocus();
        QVERIFY(text->hasFocus());
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, 1);
        auto* target = new Recorder;
        keyboard.showFor(target);
        keyboard.setTextItem(text);
        QVERIFY(keyboard.isVisible());
        keyboard.closeButton()->click();
        QVERIFY(!keyboard.isVisible());
        QVERIFY(!text->hasFocus());

        keyboard.showFor(target);
        // Both go while the keyboard is open for them. It must notice by itself, so its two
        // pointers read null afterwards.
        delete text;
        delete target;
        QCOMPARE(keyboard.textItem(), nullptr);
        QCOMPARE(keyboard.target(), nullptr);
        // With no target left, neither a letter nor a punctuation mark may post anything or crash,
        // and closing must still work without a text.
        keyboard.onKeyBoardClicked(QStringLiteral("a"));
        keyboard.onKeyBoardClicked(QStringLiteral(","));
        keyboard.closeButton()->click();
        QVERIFY(!keyboard.isVisible());
    }

    // Dragging the title bar moves the keyboard.
    void drag()
    {
        LmKeyBoardWidget keyboard(englishLayout(), nullptr, 1);
        keyboard.move(100, 100);
        keyboard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        const QPoint start = keyboard.pos();
        QTest::mousePress(&keyboard, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
        // Built by hand so that the left button counts as held during the move. The global
        // position is worked out before the window moves.
        QMouseEvent move(QEvent::MouseMove, QPoint(340, 50), keyboard.mapToGlobal(QPoint(340, 50)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&keyboard, &move);
        QTest::mouseRelease(&keyboard, Qt::LeftButton, Qt::NoModifier, QPoint(340, 50));
        // From (300, 20) to (340, 50) is 40 right and 30 down. The release must not shift the
        // window again.
        QCOMPARE(keyboard.pos(), start + QPoint(40, 30));
    }

    // One keyboard for the plug-in: later requests get it whatever they
    // ask for.
    void shared()
    {
        QWidget parent;
        // Must be the first request in this program, since it fixes the mode and parent. The other
        // cases build their own widgets and leave the shared one alone.
        LmKeyBoardWidget* first = LmEnglishKeyBoard::sharedKeyBoard(&parent, 1);
        QVERIFY(first);
        QCOMPARE(first->mode(), 1);
        // Asks for no parent and mode 0, yet gets the same keyboard, still in mode 1 and still a
        // child of the first parent.
        QCOMPARE(LmEnglishKeyBoard::sharedKeyBoard(nullptr, 0), first);
        QCOMPARE(first->parentWidget(), &parent);
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
