// The settings as a teacher reaches them on the teaching board started by
// the shell: main menu, "设置", the dialog; "30分钟" stored, text under the
// icons switched off at once. Switched to English there, the dialog, the
// tools panel and the windows it opens show every text in English, whole.

#include "LmBoardE2E.h"
#include "LmPanelFit.h"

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

    // The board's windows shown now, but the board's own.
    QList<QWidget*> shownWindows() const
    {
        QList<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != c->mainWidget() && !qobject_cast<QMenu*>(w))
                shown << w;
        return shown;
    }

    // What window shows that is Chinese or cut; the language's own name in
    // the settings ("语言 / Language", "中文") is meant to be read in both.
    static QStringList notEnglishOrCut(QWidget* window)
    {
        QStringList wrong = LmPanelFit::textsCut(window);
        for (const QString& text : LmPanelFit::chineseTexts(window))
            if (!text.endsWith(QStringLiteral("语言 / Language")) && !text.endsWith(QStringLiteral("中文")))
                wrong << text;
        return wrong;
    }

    // Opens what the tools panel's button of that name opens and checks it.
    void checkWindowFromTools(const QString& name, const QString& render)
    {
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        tool->showTool();
        auto* panel = tool->findChild<QWidget*>(QStringLiteral("LmBoardToolPopup"));
        QVERIFY(panel);
        if (!panel->isVisible())
            QTest::mouseClick(tool->moreButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->isVisible());
        auto* button = panel->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        const QList<QWidget*> before = shownWindows();
        button->click();
        QWidget* window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     for (QWidget* w : shownWindows())
                                         if (!before.contains(w) && w != panel)
                                             window = w;
                                     return window != nullptr;
                                 }()),
                                 5000);
        QCoreApplication::processEvents();
        QVERIFY(lmSaveRender(window, render));
        QVERIFY2(notEnglishOrCut(window).isEmpty(),
                 qPrintable(name + QStringLiteral(":\n") + notEnglishOrCut(window).join('\n')));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }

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

    // In English, what a teacher opens reads English, each text whole: the
    // settings dialog switched live, the tools panel, the formula and
    // function dialogs.
    void englishWindowsReadWhole()
    {
        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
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
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        QTRY_VERIFY_WITH_TIMEOUT(settingsDialog(), 3000);
        QWidget* dialog = settingsDialog();
        QTRY_VERIFY2(notEnglishOrCut(dialog).isEmpty(), qPrintable(notEnglishOrCut(dialog).join('\n')));
        QVERIFY(lmSaveRender(dialog, QStringLiteral("setting_english")));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!settingsDialog());

        tool->showTool();
        QTest::mouseClick(tool->moreButton(), Qt::LeftButton);
        auto* panel = tool->findChild<QWidget*>(QStringLiteral("LmBoardToolPopup"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(lmSaveRender(panel, QStringLiteral("tools_panel_english")));
        QVERIFY2(notEnglishOrCut(panel).isEmpty(), qPrintable(notEnglishOrCut(panel).join('\n')));

        checkWindowFromTools(QStringLiteral("mathFormulaButton"), QStringLiteral("formula_dialog_english"));
        checkWindowFromTools(QStringLiteral("functionButton"), QStringLiteral("function_dialog_english"));
        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
    }
};

QTEST_MAIN(tst_SettingBoard)
#include "tst_settingboard.moc"
