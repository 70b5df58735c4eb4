// The settings as a teacher reaches them on the teaching board started by
// the shell: main menu, "设置", the dialog; "30分钟" stored, text under the
// icons switched off at once.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>

#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

class tst_SettingBoard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    QWidget* settingsDialog() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("LmSetting") && w->isVisible())
                return w;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void settingsFromTheMainMenu()
    {
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        tool->showTool();
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
        QTRY_VERIFY(menu->isVisible());
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("menuSetting"))
                entry = a;
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("设置"));
        QVERIFY(!entry->icon().pixmap(22, 22).isNull());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        QTRY_VERIFY_WITH_TIMEOUT(settingsDialog(), 3000);
        QWidget* dialog = settingsDialog();
        QVERIFY(lmSaveRender(c->mainWidget(), QStringLiteral("setting_from_the_menu")));

        // 30 minutes, through the drop-down's list.
        auto* box = dialog->findChild<QPushButton*>(QStringLiteral("pbComboBox"));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QPushButton* thirty = nullptr;
        QTRY_VERIFY(box->isChecked());
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("30分钟"))
                thirty = b;
        QVERIFY2(thirty, qPrintable(QString::number(box->findChildren<QPushButton*>().size())));
        QTest::mouseClick(thirty, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("30分钟"));
        QSettings file(LmMainController::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("AppConfig/autoSave")).toInt(), 30);

        // Text under the icons off: the toolbar shows icons only at once.
        QVERIFY(tool->isBoardShowText());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pbSwitch")), Qt::LeftButton);
        QVERIFY(!tool->isBoardShowText());
        file.sync();
        QCOMPARE(file.value(QStringLiteral("AppConfig/showText")).toBool(), false);
        QVERIFY(lmSaveRender(c->mainWidget(), QStringLiteral("setting_text_off")));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pbClose")), Qt::LeftButton);
        QTRY_VERIFY(!settingsDialog());
    }
};

QTEST_MAIN(tst_SettingBoard)
#include "tst_settingboard.moc"
