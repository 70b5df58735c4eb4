// The settings dialog's own controls: the drop-down (the current choice
// shown and marked, a pick of the current choice emits again, a click
// elsewhere closes the list), the version line, and the AI box's address
// dialog typed with the keyboard (only what can become an address; "确定"
// with an incomplete address keeps the dialog and stores nothing).

#include "ComboBox.h"
#include "LmSetIPWgt.h"
#include "LmSetting.h"

#include "LmMainController.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

QString storedAddress()
{
    return LmMainController::getInstance()->getSettingsValue(QStringLiteral("ai"), QStringLiteral("url")).toString();
}

} // namespace

class tst_SettingDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { delete LmMainController::getInstance(); }

    void dropDownShowsAndMarks_data()
    {
        QTest::addColumn<int>("selected");   // -1: none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("marked");     // index of the marked row
        QTest::newRow("3 selected") << 3 << "three" << 1;
        QTest::newRow("none selected") << -1 << "one" << 0;
    }

    // Choices 1, 3, 5: the button shows the current one (or the first), and
    // the opened list marks it; closing without a pick emits nothing.
    void dropDownShowsAndMarks()
    {
        QFETCH(int, selected);
        QFETCH(QString, shown);
        QFETCH(int, marked);
        ComboBox box;
        box.resize(125, 28);
        box.addItem(QStringLiteral("one"), 1, selected == 1);
        box.addItem(QStringLiteral("three"), 3, selected == 3);
        box.addItem(QStringLiteral("five"), 5, selected == 5);
        QCOMPARE(box.text(), shown);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy activated(&box, &ComboBox::activated);
        QTest::mouseClick(&box, Qt::LeftButton);
        Menu* menu = box.menu();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QVERIFY(box.isChecked());
        QVERIFY(box.arrow()->property("arrowUp").toBool());
        QCOMPARE(menu->width(), box.width() + 20);
        const QList<QPushButton*> rows = menu->items();
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->isChecked(), i == marked);
        QCOMPARE(box.currentIdentifier(), selected == -1 ? 1 : selected);
        menu->close();
        QTRY_VERIFY(!box.menu());
        QVERIFY(!box.isChecked());
        QCOMPARE(activated.count(), 0);
    }

    // A pick shows the choice and emits; picking the current one again
    // emits again.
    void pickingEmitsEvenTheCurrentChoice()
    {
        ComboBox box;
        box.resize(125, 28);
        for (int m : {1, 3, 5})
            box.addItem(QStringLiteral("%1分钟").arg(m), m, m == 3);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy activated(&box, &ComboBox::activated);
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(&box, Qt::LeftButton);
            QVERIFY(box.menu());
            if (round == 0)
                QVERIFY(box.menu()->grab().save(pngPath("setting_dropdown_list.png")));
            QTest::mouseClick(box.menu()->items().at(2), Qt::LeftButton);
            QTRY_VERIFY(!box.menu());
            QCOMPARE(box.text(), QStringLiteral("5分钟"));
            QCOMPARE(box.currentIdentifier(), 5);
            QVERIFY(!box.isChecked());
            QVERIFY(!box.arrow()->property("arrowUp").toBool());
        }
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.at(1).at(0).toInt(), 5);

        // Emptied, the button keeps its text until choices come again.
        box.removeItems();
        QCOMPARE(box.currentIdentifier(), -1);
        QCOMPARE(box.text(), QStringLiteral("5分钟"));
    }

    // The list closes when the teacher clicks anywhere else.
    void deactivationClosesTheList()
    {
        ComboBox box;
        box.addItem(QStringLiteral("a"), 1, true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy activated(&box, &ComboBox::activated);
        QTest::mouseClick(&box, Qt::LeftButton);
        QPointer<Menu> menu = box.menu();
        QVERIFY(menu);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(menu, &deactivate);
        QTRY_VERIFY(!menu);
        QVERIFY(!box.isChecked());
        QVERIFY(!box.arrow()->property("arrowUp").toBool());
        QCOMPARE(activated.count(), 0);
    }

    void versionLine_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("four parts") << "2.0.5.0" << "当前版本: 2.0.5";
        QTest::newRow("two parts") << "1.2" << "当前版本: 1.2";
        QTest::newRow("five parts") << "1.2.3.4.5" << "当前版本: 1.2.3";
        QTest::newRow("empty") << "" << "当前版本: ";
    }

    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, line);
        LmSetting dialog;
        dialog.setVersionText(version, QStringLiteral("2026/12/16 21:55"));
        QCOMPARE(dialog.versionLabel()->text(), line);
        QCOMPARE(dialog.dateLabel()->text(), QStringLiteral("2026/12/16 21:55"));
    }

    // The dialog as it opens: seven choices, the stored one shown.
    void dialogPicture()
    {
        LmSetting dialog;
        dialog.setAutoSaveInterval(10);
        dialog.setShowText(true);
        dialog.setBigScreen(false);
        dialog.setVersionText(QStringLiteral("2.0.5.0"), QStringLiteral("2026/12/16 21:55"));
        QCOMPARE(dialog.autoSaveBox()->text(), QStringLiteral("10分钟"));
        QCOMPARE(dialog.autoSaveBox()->currentIdentifier(), 10);
        QVERIFY(dialog.textSwitch()->isChecked());
        QVERIFY(!dialog.bigScreenSwitch()->isChecked());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(pngPath("setting_dialog.png")));
    }

    void addressTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an address") << "192.168.1.10" << false;
        QTest::newRow("typed so far") << "192.168." << false;
        QTest::newRow("letters") << "1a0b.c0" << true;
        QTest::newRow("a space") << "10 .1" << true;
        QTest::newRow("a port") << "127.0.0.1:8080" << true;
        QTest::newRow("a fourth dot") << "1.2.3.4.5" << true;
        QTest::newRow("above 255") << "256" << true;
        QTest::newRow("a leading zero") << "01.2" << true;
    }

    // The field keeps what was typed: a key the rule refuses stays in sight,
    // framed and with the rule shown, and the digits after it are never
    // joined to the address before it ("127.0.0.1:8080" is not "127.0.0.180").
    void addressTyping()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("url"), QString());
        QPointer<LmSetIPWgt> dialog = new LmSetIPWgt;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QLineEdit* edit = dialog->addressEdit();
        edit->setFocus();
        LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("url"),
                                                     QStringLiteral("10.0.0.1"));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(dialog->ruleLabel()->isVisible(), refused);
        QVERIFY(!dialog->ruleLabel()->text().isEmpty());
        if (refused) {
            QVERIFY(dialog->ruleLabel()->geometry().right() < dialog->ruleLabel()->parentWidget()->width());
            QVERIFY(dialog->grab().save(pngPath("setting_address_refused.png")));
        }
        // Only a whole address is stored; what the rule refuses never is.
        const bool whole = !refused && !typed.endsWith('.');
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QCOMPARE(storedAddress(), whole ? typed : QStringLiteral("10.0.0.1"));
        if (whole)
            QTRY_VERIFY(!dialog);
        else
            QVERIFY(dialog && dialog->isVisible());
        delete dialog.data();
    }

    void addressOk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");   // "ok", "cancel" or "close"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("a whole address") << "192.168.1.10" << "ok" << "192.168.1.10" << false;
        QTest::newRow("three numbers") << "192.168.1" << "ok" << "10.0.0.1" << true;
        QTest::newRow("empty clears") << "" << "ok" << "" << false;
        QTest::newRow("cancel stores nothing") << "192.168.1.10" << "cancel" << "10.0.0.1" << false;
        QTest::newRow("close stores nothing") << "192.168.1.10" << "close" << "10.0.0.1" << false;
    }

    // "确定" stores a whole address or clears it; an incomplete one keeps
    // the dialog open and the old value; cancel and close store nothing.
    void addressOk()
    {
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        QFETCH(bool, staysOpen);
        LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("url"),
                                                     QStringLiteral("10.0.0.1"));
        QPointer<LmSetIPWgt> dialog = new LmSetIPWgt;
        QCOMPARE(dialog->addressEdit()->text(), QStringLiteral("10.0.0.1"));
        QVERIFY(dialog->windowModality() == Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->addressEdit()->selectAll();
        dialog->addressEdit()->setFocus();
        QTest::keyClick(dialog->addressEdit(), Qt::Key_Backspace);
        QTest::keyClicks(dialog->addressEdit(), text);
        QCOMPARE(dialog->addressEdit()->text(), text);
        QPushButton* b = button == "ok" ? dialog->okButton()
                       : button == "cancel" ? dialog->cancelButton() : dialog->closeButton();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(storedAddress(), stored);
        if (staysOpen) {
            QTest::qWait(20);
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->grab().save(pngPath("setting_address_incomplete.png")));
            delete dialog.data();
        } else {
            QTRY_VERIFY(!dialog);
        }
    }

    // Dragged by its panel the dialog follows the pointer.
    void addressDialogMoves()
    {
        LmSetIPWgt dialog;
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(pngPath("setting_address.png")));
        const QPoint at(40, 60);
        QMouseEvent press(QEvent::MouseButtonPress, at, dialog.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        const QPoint to = at + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, dialog.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&dialog, &release);
        QCOMPARE(dialog.pos(), QPoint(130, 120));
    }
};

QTEST_MAIN(tst_SettingDialog)
#include "tst_settingdialog.moc"
