// The camera box's address prompt and address dialog: the stored address,
// what the edit lets through, what save stores, the prompt closing before
// the dialog opens, and dragging these and the other small behaviour windows.

#include <LmBehaviorTipWgt.h>
#include <LmBoxAddress.h>
#include <LmCheckWorkNumWgt.h>
#include <LmSaveRecordWgt.h>
#include <LmMainController.h>

#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// The default tells a missing setting from a stored empty address, which save() expects after an
// empty text is saved.
QString storedAddress()
{
    return LmMainController::getInstance()->getSettingsValue("ai", "url", QString("<none>")).toString();
}

// The settings outlast a single test, so each test that depends on the address writes its own
// start value first.
void setStoredAddress(const QString& value)
{
    LmMainController::getInstance()->setSettings("ai", "url", value);
}

} // namespace

class TestBehaviorDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWithStoredAddress();
    void validator_data();
    void validator();
    void save_data();
    void save();
    void promptThenDialog();
    void dragging_data();
    void dragging();

private:
    QTranslator m_translator;
};

void TestBehaviorDialogs::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
}

void TestBehaviorDialogs::opensWithStoredAddress()
{
    // Must come before the dialog is made: the edit already holds the address before showWgt() is
    // called.
    setStoredAddress("192.168.1.20");
    auto* dialog = new LmSetIPWgt;
    // Watches the dialog, which deletes itself when closed, so the check after Cancel does not
    // touch a dead object.
    QPointer<LmSetIPWgt> alive(dialog);
    QCOMPARE(dialog->size(), QSize(487, 349));
    QCOMPARE(dialog->edit()->text(), QString("192.168.1.20"));
    QVERIFY(dialog->saveButton()->isEnabled());
    QCOMPARE(dialog->findChild<QLabel*>("lblCaption")->text(), QString("请输入智能行为分析盒IP:"));
    dialog->showWgt();
    QVERIFY(dialog->grab().save(LmTestPaths::testBuildDir("/behavior_address_dialog.png")));
    // Cancel closes without storing.
    dialog->edit()->setText("10.0.0.1");
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    // The close posts the deletion; this delivers it so that alive can be checked right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QCOMPARE(storedAddress(), QString("192.168.1.20"));
}

// Refused means that no further typing could make the text an address. "172.16." is incomplete but
// passes, while "256" fails because a group ends at 255.
void TestBehaviorDialogs::validator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("letters") << "19a2.168" << true;
    QTest::newRow("a fifth group") << "10.1.2.3.4" << true;
    QTest::newRow("256") << "256" << true;
    QTest::newRow("typed so far") << "172.16." << false;
    QTest::newRow("complete") << "172.16.0.255" << false;
    QTest::newRow("a port") << "10.0.0.1:80" << true;
}

void TestBehaviorDialogs::validator()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    // Leaves the edit empty, so the typed keys are the whole text and not added to a stored
    // address.
    setStoredAddress(QString());
    LmSetIPWgt dialog;
    // This dialog lives on the stack, so closing it must not delete it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    dialog.edit()->setFocus();
    QTest::keyClicks(dialog.edit(), typed);
    // What was typed stays in sight: a key the rule refuses is shown, with
    // the rule under the field, and never joined to the digits after it.
    QCOMPARE(dialog.edit()->text(), typed);
    QCOMPARE(dialog.ruleLabel()->isVisible(), refused);
    QCOMPARE(dialog.ruleLabel()->text(), QString("四个 0–255 的数，用点隔开，不带端口"));
    // Not refused does not mean complete, so the save button follows the stricter check of the
    // whole address and not the rule label.
    QCOMPARE(dialog.saveButton()->isEnabled(), lmIsBoxAddress(typed));
    // Taking the refused keys out again leaves the address typed before them.
    int back = 0;
    while (!lmCanBecomeBoxAddress(dialog.edit()->text()) && back++ < typed.size())
        QTest::keyClick(dialog.edit(), Qt::Key_Backspace);
    QCOMPARE(back > 0, refused);
    QVERIFY(!dialog.ruleLabel()->isVisible());
    QVERIFY(typed.startsWith(dialog.edit()->text()));
}

void TestBehaviorDialogs::save_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("stored"); // after a click on save
    QTest::newRow("complete address") << "192.168.3.4" << true << "192.168.3.4";
    QTest::newRow("empty clears") << "" << true << "";
    QTest::newRow("three groups") << "192.168.3" << false << "10.9.9.9";
    QTest::newRow("trailing dot") << "192.168.3." << false << "10.9.9.9";
}

void TestBehaviorDialogs::save()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, stored);
    setStoredAddress("10.9.9.9");
    auto* dialog = new LmSetIPWgt;
    QPointer<LmSetIPWgt> alive(dialog);
    dialog->showWgt();
    // insert() adds to what is there, so the stored address shown on opening has to go first.
    dialog->edit()->clear();
    dialog->edit()->insert(text);
    QCOMPARE(dialog->edit()->text(), text);
    QCOMPARE(dialog->saveButton()->isEnabled(), enabled);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(storedAddress(), stored);
    // Save closes the dialog when it stored; a disabled save leaves it open.
    QCOMPARE(alive.isNull(), enabled);
    // Frees the dialog in the rows where it stayed open; after a save the pointer is null and
    // delete does nothing.
    delete alive.data();
}

void TestBehaviorDialogs::promptThenDialog()
{
    setStoredAddress("10.1.1.1");
    auto* prompt = new LmBehaviorTipWgt;
    QPointer<LmBehaviorTipWgt> alive(prompt);
    QCOMPARE(prompt->size(), QSize(436, 296));
    prompt->setTipText(QStringLiteral("请输入智能行为分析盒的IP进行配置,\n配置完成后可使用行为分析功能"));
    prompt->showWgt();
    QCOMPARE(prompt->findChild<QPushButton*>("btnOk")->text(), QString("配置"));
    QCOMPARE(prompt->findChild<QPushButton*>("btnCancel")->text(), QString("取消"));
    QVERIFY(prompt->grab().save(LmTestPaths::testBuildDir("/behavior_address_prompt.png")));
    bool promptGoneFirst = false;
    LmSetIPWgt* dialog = nullptr;
    // The lambda runs inside the click below, so the locals it holds by reference are still alive.
    connect(prompt, &LmBehaviorTipWgt::sigSetting, this, [&] {
        // The order can be seen only while the signal is handled, since later the prompt is hidden
        // either way. The prompt object still exists here because its deletion is merely posted.
        promptGoneFirst = !prompt->isVisible() && !prompt->isDialogShown();
        dialog = new LmSetIPWgt;
        dialog->showWgt();
    });
    QTest::mouseClick(prompt->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    QVERIFY(promptGoneFirst);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->edit()->text(), QString("10.1.1.1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    // Nothing closed this dialog, so it has to be deleted by hand.
    delete dialog;

    // Cancel and the cross close the prompt without a signal.
    for (const char* name : {"btnCancel", "btnClose"}) {
        auto* other = new LmBehaviorTipWgt;
        QPointer<LmBehaviorTipWgt> otherAlive(other);
        // The spy keeps its own record of signals, so its count can still be read after the prompt
        // is destroyed.
        QSignalSpy setting(other, &LmBehaviorTipWgt::sigSetting);
        other->showWgt();
        QTest::mouseClick(other->findChild<QPushButton*>(name), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!otherAlive);
        QCOMPARE(setting.count(), 0);
    }
}

// Four windows with two buttons give eight rows. The button travels as an int and is cast back in
// the test.
void TestBehaviorDialogs::dragging_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    for (const char* window : {"prompt", "address dialog", "save prompt", "head count"}) {
        QTest::addRow("%s, left", window) << QString(window) << int(Qt::LeftButton) << true;
        QTest::addRow("%s, right", window) << QString(window) << int(Qt::RightButton) << false;
    }
}

void TestBehaviorDialogs::dragging()
{
    QFETCH(QString, window);
    QFETCH(int, button);
    QFETCH(bool, moves);
    std::unique_ptr<QWidget> made;
    if (window == "prompt")
        made.reset(new LmBehaviorTipWgt);
    else if (window == "address dialog")
        made.reset(new LmSetIPWgt);
    else if (window == "save prompt")
        made.reset(new LmSaveRecordWgt);
    else
        made.reset(new LmCheckWorkNumWgt);
    // The unique_ptr owns the window, so the window must not delete itself on close as well.
    made->setAttribute(Qt::WA_DeleteOnClose, false);
    made->move(100, 100);
    made->show();
    // Read back after showing, so the later checks compare with the place the window really got
    // and not with the one asked for.
    const QPoint start = made->pos();
    // A press on the panel (no child takes it), then a move with that button.
    QWidget* panel = made->findChild<QWidget*>("MainWidget");
    const QPoint at(20, 60);
    const Qt::MouseButton b = Qt::MouseButton(button);
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &press);
    // The target is fixed on the screen before the window moves: the pressed point plus (40, 30).
    const QPoint to = panel->mapToGlobal(at) + QPoint(40, 30);
    QMouseEvent move(QEvent::MouseMove, panel->mapFromGlobal(to), to, Qt::NoButton, b, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &move);
    // The left button carries the window along by the pointer's (40, 30); the right one leaves it
    // at start.
    QCOMPARE(made->pos(), moves ? start + QPoint(40, 30) : start);
    // The local point is worked out again because the window may have moved: after a left drag it
    // is (20, 60) as at the press, after a right one (60, 90).
    QMouseEvent release(QEvent::MouseButtonRelease, panel->mapFromGlobal(to), to, b, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &release);
    // After the release a move changes nothing.
    const QPoint later = made->pos();
    // No button is held and the pointer is 50 further both ways, so a drag that had not ended with
    // the release would show as a changed position.
    QMouseEvent after(QEvent::MouseMove, QPoint(5, 5), to + QPoint(50, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &after);
    QCOMPARE(made->pos(), later);
}

QTEST_MAIN(TestBehaviorDialogs)
#include "tst_behaviordialogs.moc"
