// The board speaks one language: started as the program starts it, its own
// windows (toolbar, menu, page bar, the preparation window's menu bar) show
// the Chinese texts, as the plug-ins' forms do; switched to another language,
// every catalogue of the old one goes and every one of the new one comes.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmPrepareMainUI.h>
#include <LmToolAction.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

class tst_BoardLanguage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    static QStringList texts(const QList<QAction*>& actions)
    {
        QStringList list;
        for (QAction* a : actions)
            if (!a->isSeparator())
                list << a->text();
        return list;
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void ownTranslationsAreLoaded()
    {
        const QStringList loaded = c->installedTranslators();
        for (const char* name : {":/trans/LmUIFrameWork_CN", ":/trans/LmController_CN", ":/trans/LmGraphicsCore_CN",
                                 ":/trans/LmPen_CN", ":/trans/LmPenBase_CN"})
            QVERIFY2(loaded.contains(QLatin1String(name)), name);
    }

    void teachingBoardShowsChinese()
    {
        LmMainWidget* main = c->mainWidget();
        LmBoardTool* tool = main->getBoardTool();
        QCOMPARE(main->windowTitle(), QStringLiteral("白板"));
        QCOMPARE(tool->selectButton()->text(), QStringLiteral("选择"));
        QCOMPARE(tool->undoButton()->text(), QStringLiteral("撤销"));
        QCOMPARE(tool->redoButton()->text(), QStringLiteral("重做"));
        QCOMPARE(tool->menuButton()->text(), QStringLiteral("菜单"));
        auto* pen = main->findChild<QAbstractButton*>(QStringLiteral("penButton"));
        QVERIFY(pen);
        QCOMPARE(pen->text(), QStringLiteral("笔"));
        QCOMPARE(main->getNavigator()->findChild<QWidget*>(QStringLiteral("navAdd"))->toolTip(),
                 QStringLiteral("新建页面"));
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_board_chinese")));

        // The main menu, opened with its button.
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
        QTRY_VERIFY(menu->isVisible());
        const QStringList entries = texts(menu->actions());
        for (const char* text : {"保存", "另存为", "退出"})
            QVERIFY2(entries.contains(QString::fromUtf8(text)), qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/renders")));
        QVERIFY(menu->grab().save(LmTestPaths::testBuildDir("/renders/classing_menu_chinese.png")));
        menu->hide();
    }

    // The preparation window built in this process after start-up uses the
    // same translations: its menu bar is Chinese.
    void preparationMenuBarShowsChinese()
    {
        LmPrepareMainUI window;
        window.resize(1600, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* bar = window.findChild<QMenuBar*>();
        QVERIFY(bar);
        const QStringList titles = texts(bar->actions());
        QVERIFY2(titles.contains(QStringLiteral("文件")), qPrintable(titles.join(QLatin1Char('|'))));
        for (const QString& title : titles) {
            QVERIFY2(!title.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(title));
        }
        // Chinese titles stand taller than Latin ones: each must still be on
        // the bar itself (not folded behind the extension button) and open
        // its menu when clicked.
        QCoreApplication::processEvents();
        QMenu* file = nullptr;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible())
                continue;
            const QRect r = bar->actionGeometry(a);
            QVERIFY2(r.isValid() && bar->rect().contains(r), qPrintable(a->text()));
            if (a->text() == QStringLiteral("文件"))
                file = a->menu();
        }
        if (QWidget* more = bar->findChild<QWidget*>("qt_menubar_ext_button"))
            QVERIFY(!more->isVisible());
        QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/renders")));
        QVERIFY(bar->grab().save(LmTestPaths::testBuildDir("/renders/prepare_menu_bar_chinese.png")));
        QVERIFY(file);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        file->close();
    }

    // Rows run in order: to English and back. A plug-in that keeps its old
    // catalogue shows the old language after the switch; one that never
    // asks for the new catalogue shows its identifiers.
    void switchingSwapsEveryCatalogue_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The main menu's Export menu and its entries, and the share entry,
        // which a plug-in added before the switch.
        QTest::addColumn<QStringList>("exportTexts");
        QTest::newRow("to English") << "CN" << "EN"
                                    << QStringList{"Export", "Lesson(no blackboard writing)", "Pictures", "PDF", "Share"};
        QTest::newRow("back to Chinese") << "EN" << "CN"
                                         << QStringList{"导出", "课件(无板书)", "图片", "PDF", "分享"};
    }
    void switchingSwapsEveryCatalogue()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, exportTexts);
        const QString oldSuffix = QLatin1Char('_') + from;
        const QString newSuffix = QLatin1Char('_') + to;
        QStringList prefixes;
        for (const QString& name : c->installedTranslators()) {
            if (name.startsWith(QLatin1String(":/trans/")) && name.endsWith(oldSuffix))
                prefixes << name.chopped(oldSuffix.size());
        }
        QVERIFY(!prefixes.isEmpty());
        c->switchLanguage(from, to);
        const QStringList loaded = c->installedTranslators();
        QStringList wrong;
        for (const QString& prefix : qAsConst(prefixes)) {
            if (loaded.contains(prefix + oldSuffix))
                wrong << prefix + oldSuffix + QStringLiteral(" is still installed");
            if (QFile::exists(prefix + newSuffix) && !loaded.contains(prefix + newSuffix))
                wrong << prefix + newSuffix + QStringLiteral(" is not installed");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QCOMPARE(c->getSettingsValue(QStringLiteral("system"), QStringLiteral("language"), QString()).toString(), to);

        LmMainWidget* main = c->mainWidget();
        auto* exportMenu = main->findChild<QMenu*>(QStringLiteral("exportMenu"));
        QVERIFY(exportMenu);
        QStringList shown{exportMenu->title()};
        QList<QAction*> entries = exportMenu->actions() + main->getBoardTool()->mainMenu()->actions();
        for (const char* name : {"exportCourse", "exportImages", "exportPdf", "shareAction"}) {
            QString text = QStringLiteral("<no %1>").arg(QLatin1String(name));
            for (QAction* a : qAsConst(entries))
                if (a->objectName() == QLatin1String(name))
                    text = a->text().trimmed();
            shown << text;
        }
        QCOMPARE(shown, exportTexts);
    }
};

QTEST_MAIN(tst_BoardLanguage)
#include "tst_boardlanguage.moc"
