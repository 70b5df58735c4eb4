// The pinyin cards' on-screen keyboard: the key presses each key posts to
// its target (punctuation as plain key presses), shift, the key layout, the
// punctuation pad sliding out and in, delete repeating while held, and a
// picture of the keyboard with its pad out.
#include "LmKeyBoardWidget.h"
#include "LmPinyinKeyBoard.h"
#include "LmScreenPlace.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QtTest>

namespace {
// The values are copied out of the key event because Qt deletes a posted event once it is
// delivered, while the tests look at the presses afterwards.
struct Press
{
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// Stands in for the board view: records the key presses posted to it.
class KeyTarget : public QObject
{
public:
    // Kept in the order of delivery and not emptied between clicks, so a test that types twice
    // counts both.
    QList<Press> presses;
    bool event(QEvent* e) override
    {
        // Presses alone are recorded and consumed; a key release goes on to QObject::event() and
        // does not add to the counts.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            presses << Press{k->key(), k->text(), k->modifiers()};
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

// Each test clicks real buttons with QTest and then reads what reached the target. The presses
// wait in the event queue, so a test has to deliver them with sendPostedEvents() before it counts
// them.
class TestPinyinKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyEvents_data();
    void keyEvents();
    void layout();
    void keyPadSlides();
    void deleteRepeats();
    void closing();
    void clearOfTheCard_data();
    void clearOfTheCard();
    void picture();

private:
    QAbstractButton* key(const QString& name) const;

    LmKeyBoardWidget* m_keyboard = nullptr;
    KeyTarget* m_target = nullptr;
};

// QtTest runs this before each test function and again before each data row, so shift is off and
// the pad is in at the start of every row.
void TestPinyinKeyboard::init()
{
    m_keyboard = new LmKeyBoardWidget(LmPinyinKeyBoard::layout(), nullptr, 0);
    m_target = new KeyTarget;
    m_keyboard->showFor(m_target);
}

void TestPinyinKeyboard::cleanup()
{
    // The keyboard goes first, while its target still exists. closing() leaves m_target null,
    // which delete accepts.
    delete m_keyboard;
    delete m_target;
}

// The keyboard goes to its place above the toolbar unless it would hide the
// card it types into; then it goes next to the card, whole on the screen.
void TestPinyinKeyboard::clearOfTheCard_data()
{
    QTest::addColumn<QPoint>("preferred");
    QTest::addColumn<QRect>("card");
    QTest::addColumn<bool>("keepsItsPlace");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With the low place, a card covering rows 10 to 49 of the area ends well above the keyboard
    // at row 150. With the high place, the keyboard would start at row 30 and cover part of a card
    // that spans rows 10 to 69.
    const QPoint low(area.left() + 10, area.top() + 150);
    const QPoint high(area.left() + 10, area.top() + 30);
    QTest::newRow("card above the keyboard") << low << QRect(area.topLeft() + QPoint(10, 10), QSize(100, 40)) << true;
    QTest::newRow("card under the keyboard's place")
        << high << QRect(area.topLeft() + QPoint(40, 10), QSize(200, 60)) << false;
    // A null rectangle intersects nothing, so without a card there is no reason to move.
    QTest::newRow("no card") << low << QRect() << true;
}

void TestPinyinKeyboard::clearOfTheCard()
{
    QFETCH(QPoint, preferred);
    QFETCH(QRect, card);
    QFETCH(bool, keepsItsPlace);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    m_keyboard->moveClearOf(preferred, card);
    const QRect placed(m_keyboard->pos(), m_keyboard->size());
    if (keepsItsPlace) {
        // The preferred point is compared after lmKeepOnScreen(), not raw, so the row also holds
        // on a screen where the keyboard does not fit at that point.
        QCOMPARE(m_keyboard->pos(), lmKeepOnScreen(screen, preferred, m_keyboard->size()));
        return;
    }
    // This checks the screen, not the keyboard. The card's bottom is at row 69, so with a keyboard
    // 427 high the available area must be at least 505 high for the next checks to mean anything.
    QVERIFY(area.bottom() - card.bottom() >= placed.height() + 8); // room below the card
    QVERIFY2(!placed.intersects(card), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    QVERIFY(placed.bottom() <= area.bottom());
}

// A key by its text, or "del", "shift", "space", "punctuation".
QAbstractButton* TestPinyinKeyboard::key(const QString& name) const
{
    if (name == QLatin1String("del"))
        return m_keyboard->deleteButton();
    if (name == QLatin1String("shift"))
        return m_keyboard->shiftButton();
    if (name == QLatin1String("space"))
        return m_keyboard->spaceButton();
    if (name == QLatin1String("punctuation"))
        return m_keyboard->punctuationButton();
    // The search includes nested children, so keys inside inner widgets are found too. It compares
    // the text shown at this moment: after shift the letter key answers to "Q", not "q". Null
    // means that no key has the text.
    for (LmCommonToolBtn* k : m_keyboard->findChildren<LmCommonToolBtn*>()) {
        if (k->text() == name)
            return k;
    }
    return nullptr;
}

void TestPinyinKeyboard::keyEvents_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("texts"); // one character per posted press
    QTest::newRow("q") << QStringList{"q"} << QList<int>{81} << "q";
    // The code stays 81 for both cases of the letter; only the text tells them apart.
    QTest::newRow("shift then q") << QStringList{"shift", "Q"} << QList<int>{81} << "Q";
    QTest::newRow("shift twice then q") << QStringList{"shift", "shift", "q"} << QList<int>{81} << "q";
    QTest::newRow("m a") << QStringList{"m", "a"} << QList<int>{77, 65} << "ma";
    QTest::newRow("full stop") << QStringList{"。"} << QList<int>{46} << ".";
    // One click on this key gives three separate presses, so codes and texts have three entries
    // for one name in keys.
    QTest::newRow("three dots") << QStringList{"..."} << QList<int>{46, 46, 46} << "...";
    QTest::newRow("enumeration comma") << QStringList{"、"} << QList<int>{96} << "`";
    // The name is the button's own text, where Qt needs a doubled ampersand to show one; a single
    // ampersand is posted.
    QTest::newRow("ampersand") << QStringList{"&&"} << QList<int>{38} << "&";
    QTest::newRow("double quote") << QStringList{"\""} << QList<int>{34} << "\"";
    QTest::newRow("percent") << QStringList{"%"} << QList<int>{37} << "%";
    QTest::newRow("space") << QStringList{"space"} << QList<int>{32} << " ";
    // Qt::Key_Backspace is 0x01000003 and a QChar holds 16 bits, so the expected text is the
    // single character U+0003.
    QTest::newRow("delete") << QStringList{"del"} << QList<int>{Qt::Key_Backspace}
                            << QString(QChar(int(Qt::Key_Backspace)));
}

void TestPinyinKeyboard::keyEvents()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, codes);
    QFETCH(QString, texts);
    for (const QString& name : keys) {
        // Looked up just before its click, because an earlier shift in the same row changes the
        // texts of the letters.
        QAbstractButton* k = key(name);
        QVERIFY2(k, qPrintable(name));
        QTest::mouseClick(k, Qt::LeftButton);
    }
    QVERIFY(m_target->presses.isEmpty()); // posted, not sent
    QCoreApplication::sendPostedEvents(m_target);
    // Checked before the loop so that at(i) stays in range. The shift rows click two or three keys
    // and expect one press, so shift itself must post nothing.
    QCOMPARE(m_target->presses.size(), codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(m_target->presses.at(i).key, codes.at(i));
        QCOMPARE(m_target->presses.at(i).text, QString(texts.at(i)));
        // Shift shows in the text alone; the posted press carries no modifier even for "Q".
        QCOMPARE(m_target->presses.at(i).modifiers, Qt::KeyboardModifiers(Qt::NoModifier));
    }
}

// Four rows fill the 819 x 375 key area; no key takes the focus.
void TestPinyinKeyboard::layout()
{
    QCOMPARE(m_keyboard->size(), QSize(819, 427));
    QCOMPARE(m_keyboard->letterButtons().size(), 26);
    QVERIFY(!m_keyboard->enterButton());
    // Keys are 65 wide with gaps of 9, a step of 74, and 74 high with gaps of 15, a step of 89.
    // Ten keys take 10 * 65 + 9 * 9 = 731, and QRect::right() is the last pixel inside, hence the
    // - 1 below.
    QCOMPARE(key("q")->geometry(), QRect(40, 12, 65, 74));
    QCOMPARE(key("p")->geometry().right(), 40 + 731 - 1);
    QCOMPARE(key("a")->pos(), QPoint(40, 12 + 74 + 15));
    // The tenth column, at x = 706, directly under "p".
    QCOMPARE(key("del")->pos(), QPoint(40 + 9 * 74, 12 + 74 + 15));
    QCOMPARE(key("shift")->pos(), QPoint(40, 12 + 2 * 89));
    QCOMPARE(key("punctuation")->geometry().right(), 40 + 731 - 1);
    QCOMPARE(key("space")->geometry(), QRect(40, 12 + 3 * 89, 733, 74));
    // A key that took the focus when clicked would take it away from the text being typed into.
    for (QAbstractButton* b : m_keyboard->findChildren<QAbstractButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QVERIFY(m_keyboard->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(m_keyboard->keyPad()->keys().size(), 12);
}

void TestPinyinKeyboard::keyPadSlides()
{
    auto* punctuation = qobject_cast<LmPunctuationToolBtn*>(key("punctuation"));
    QTest::mouseClick(punctuation, Qt::LeftButton);
    QVERIFY(punctuation->isOpen());
    QCOMPARE(m_keyboard->widthAnimation()->duration(), 300);
    QCOMPARE(m_keyboard->widthAnimation()->endValue().toInt(), 1064);
    // The button reports open at once, but the pad must stay hidden while the window is still
    // growing. The QTRY checks below run the event loop, which lets the animation advance.
    QVERIFY(!m_keyboard->keyPad()->isVisible());
    QTRY_COMPARE(m_keyboard->width(), 1064);
    QTRY_VERIFY(m_keyboard->keyPad()->isVisible());
    QCOMPARE(m_keyboard->keyPad()->pos(), QPoint(810, m_keyboard->keysWidget()->y()));
    // Four rows of three.
    const QList<LmCommonToolBtn*> pad = m_keyboard->keyPad()->keys();
    // Keys are numbered row by row, so index 11 is row 3, column 2. The x positions count from the
    // pad's own left edge, without the margin of 40 that the main keys have.
    QCOMPARE(pad.at(2)->pos(), QPoint(2 * 74, 12));
    QCOMPARE(pad.at(3)->pos(), QPoint(0, 12 + 89));
    QCOMPARE(pad.at(11)->pos(), QPoint(2 * 74, 12 + 3 * 89));

    // A pad key types like any other.
    QTest::mouseClick(m_keyboard->keyPad()->keys().at(3), Qt::LeftButton); // "!"
    QCoreApplication::sendPostedEvents(m_target);
    // One press in total, so the earlier click on the punctuation key typed nothing.
    QCOMPARE(m_target->presses.size(), 1);
    QCOMPARE(m_target->presses.at(0).key, 33);

    QTest::mouseClick(punctuation, Qt::LeftButton);
    QVERIFY(!punctuation->isOpen());
    QTRY_COMPARE(m_keyboard->width(), 819);
    QTRY_VERIFY(!m_keyboard->keyPad()->isVisible());
}

void TestPinyinKeyboard::deleteRepeats()
{
    QAbstractButton* del = key("del");
    QCOMPARE(del->autoRepeatDelay(), 300);
    QCOMPARE(del->autoRepeatInterval(), 60);
    QTest::mousePress(del, Qt::LeftButton);
    // Well under the delay of 300 ms, so the held button has not fired yet.
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(m_target);
    QCOMPARE(m_target->presses.size(), 0); // nothing before the delay
    // Presses are expected at about 300, 360 and 420 ms, so the timeout leaves ample slack. The
    // comma expression delivers the queue on each retry before counting, and the extra parentheses
    // keep it one macro argument.
    QTRY_VERIFY_WITH_TIMEOUT((QCoreApplication::sendPostedEvents(m_target), m_target->presses.size() >= 3), 3000);
    QTest::mouseRelease(del, Qt::LeftButton);
    for (const Press& p : qAsConst(m_target->presses))
        QCOMPARE(p.key, int(Qt::Key_Backspace));
}

// The close button hides the keyboard and drops the text line's focus; the
// next attach shows it again. A target that is gone receives nothing.
void TestPinyinKeyboard::closing()
{
    QGraphicsScene scene;
    auto* line = new QGraphicsTextItem;
    // The scene now owns the item and deletes it when the test returns, before cleanup() deletes
    // the keyboard.
    scene.addItem(line);
    line->setFlag(QGraphicsItem::ItemIsFocusable);
    // An item has focus only in an active scene. No view activates this one, so the event is sent
    // by hand; without it hasFocus() would stay false.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    scene.setFocusItem(line);
    QVERIFY(line->hasFocus());
    m_keyboard->setTextItem(line);
    QVERIFY(m_keyboard->isVisible());
    QTest::mouseClick(m_keyboard->closeButton(), Qt::LeftButton);
    QVERIFY(!m_keyboard->isVisible());
    QVERIFY(!line->hasFocus());
    m_keyboard->showFor(m_target);
    QVERIFY(m_keyboard->isVisible());
    m_keyboard->hideKeyBoard();
    QVERIFY(!m_keyboard->isVisible());

    delete m_target;
    // Cleared so that cleanup() does not delete the target a second time.
    m_target = nullptr;
    QTest::mouseClick(key("q"), Qt::LeftButton);
    // Delivers everything queued, as there is no receiver left to name.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!m_keyboard->target());
}

void TestPinyinKeyboard::picture()
{
    QTest::mouseClick(key("shift"), Qt::LeftButton);
    QTest::mouseClick(key("punctuation"), Qt::LeftButton);
    QTRY_VERIFY(m_keyboard->keyPad()->isVisible());
    const QImage img = m_keyboard->grab().toImage();
    // grab() returns device pixels, so this width holds at a pixel ratio of 1. It also shows that
    // the pad appears only once the window has its full width.
    QCOMPARE(img.width(), 1064);
    // QImage::save() does not create missing directories.
    QDir().mkpath(LmTestPaths::testBuildDir());
    QVERIFY(img.save(LmTestPaths::testBuildDir("/pinyin_keyboard.png")));
}

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestPinyinKeyboard)
#include "tst_pinyinkeyboard.moc"
