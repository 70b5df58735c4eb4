// The settings plug-in over the board's windows, with the test's own data
// folder: the dialog opened on the cloud plug-in's request and filled from
// the settings file, each change applied at once (auto-save stored and sent
// to the other board processes, text under the icons, large screen only in
// the file), the address and update buttons, the updater's start, and the
// cloud stand-in's "设置" entries, and the language switch.

#include "ComboBox.h"
#include "LmCloudImpl.h"
#include "LmSetIPWgt.h"
#include "LmPanelFit.h"
#include "LmSetting.h"
#include "LmSettingImpl.h"
#include "LmTestEventBus.h"

#include "LmBoardProcesses.h"
#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmQtROController.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

QSettings* settingsFile()
{
    static QSettings* s = nullptr;
    delete s;
    s = new QSettings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    return s;
}

QVariant fileValue(const QString& key)
{
    return settingsFile()->value(QStringLiteral("AppConfig/") + key);
}

ctkEvent settingsRequest(const QString& title = QStringLiteral("showSetting"))
{
    ctkDictionary props;
    props.insert(QStringLiteral("title"), title);
    return ctkEvent(QStringLiteral("org/vantrel/LmBoard/LmCloud"), props);
}

// Picks a language of the dialog's language list with the pointer.
void pickLanguage(LmSetting* dialog, const QString& name)
{
    ComboBox* box = dialog->languageBox();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->menu());
    for (QPushButton* item : box->menu()->items()) {
        if (item->text() == name) {
            QTest::mouseClick(item, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no language ") + name));
}

// Picks a choice of the dialog's drop-down with the pointer.
void pickMinutes(LmSetting* dialog, int minutes)
{
    ComboBox* box = dialog->autoSaveBox();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->menu());
    const int row = LmSetting::autoSaveChoices().indexOf(minutes);
    QTest::mouseClick(box->menu()->items().at(row), Qt::LeftButton);
}

} // namespace

class tst_SettingPlugin : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmSettingImpl* m_impl = nullptr;
    QTemporaryDir m_dir;

    // A fresh controller and windows of scenario, and the plug-in.
    void startScenario(int scenario)
    {
        delete LmMainController::getInstance();
        delete m_impl;
        m_impl = nullptr;
        QFile::remove(LmMainController::settingsFilePath());
        c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        c->initUI();
        if (QWidget* w = c->scenarioWindow()) {
            w->setGeometry(0, 0, 1280, 720);
            w->show();
        }
        m_impl = new LmSettingImpl(nullptr);
        QVERIFY(m_impl->initInterface());
    }

    // A new dialog on request (null when none came).
    LmSetting* open()
    {
        const QPointer<LmSetting> before = m_impl->dialog();
        m_impl->handleEvent(settingsRequest());
        for (int i = 0; i < 100 && (m_impl->dialog() == before || !m_impl->dialog()->isVisible()); ++i)
            QTest::qWait(20);
        return m_impl->dialog() != before ? m_impl->dialog() : nullptr;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<LmQtROController::MsgContext>();
        // The pictures' folder, whichever of the folder's tests runs first.
        QVERIFY(QDir().mkpath(LmTestPaths::testBuildDir("/png")));
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // A dialog a failed test left open goes.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<LmSetting*>(w))
                delete w;
    }

    void settingsFileOnlyUnderAnAbsoluteFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("relative") << "data/board" << "";
        QTest::newRow("absolute") << "/home/t/.local/share/b/" << "/home/t/.local/share/b/config/setting.ini";
    }

    void settingsFileOnlyUnderAnAbsoluteFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QCOMPARE(LmSettingImpl::settingsFileIn(folder), file);
    }

    void buildDateOfTheProgramFile()
    {
        QCOMPARE(LmSettingImpl::buildDate(m_dir.filePath("missing")), QString());
        QFile program(m_dir.filePath("board"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        const QDateTime when(QDate(2026, 3, 2), QTime(9, 5));
        QVERIFY(program.open(QIODevice::ReadWrite));
        QVERIFY(program.setFileTime(when, QFileDevice::FileModificationTime));
        program.close();
        QCOMPARE(LmSettingImpl::buildDate(program.fileName()), QStringLiteral("2026/03/02 09:05"));
    }

    // No file: 3 minutes, text on, large screen off; nothing written.
    void opensWithTheDefaults()
    {
        startScenario(LmScenarioClassing);
        c->setVersionInfo(QStringLiteral("2.0.5.0"));
        LmSetting* dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        QCOMPARE(dialog->geometry().center(), c->mainWidget()->geometry().center());
        QCOMPARE(dialog->autoSaveBox()->text(), QStringLiteral("3分钟"));
        QVERIFY(dialog->textSwitch()->isChecked());
        QVERIFY(!dialog->bigScreenSwitch()->isChecked());
        QCOMPARE(dialog->versionLabel()->text(), QStringLiteral("当前版本: 2.0.5"));
        QCOMPARE(dialog->dateLabel()->text(), LmSettingImpl::buildDate(QCoreApplication::applicationFilePath()));
        QVERIFY(!dialog->dateLabel()->text().isEmpty());
        QVERIFY(!QFile::exists(LmMainController::settingsFilePath()));
        QVERIFY(c->mainWidget()->grab().save(LmTestPaths::testBuildDir("/png/setting_in_board.png")));
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }

    void storedInterval_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 minutes") << 10 << "10分钟";
        QTest::newRow("7 is no choice") << 7 << "1分钟";
    }

    // A stored value shows; one that is no choice shows the first and stays
    // stored until the teacher picks one.
    void storedInterval()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        settingsFile()->setValue(QStringLiteral("AppConfig/autoSave"), stored);
        settingsFile()->sync();
        LmSetting* dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->autoSaveBox()->text(), shown);
        QCOMPARE(fileValue(QStringLiteral("autoSave")).toInt(), stored);
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }

    // "30分钟" is stored and sent to the other board processes; in class
    // beside a running start window the window's id goes first.
    void intervalStoredAndSent()
    {
        LmQtROController peer(LmQtROController::defaultChannelName());
        QVERIFY(peer.start());
        QVERIFY(c->messageChannel());
        QTRY_VERIFY(c->messageChannel()->isConnected() || c->messageChannel()->start());
        QSignalSpy received(&peer, &LmQtROController::sigRcvMsgContext);

        LmSetting* dialog = open();
        QVERIFY(dialog);
        pickMinutes(dialog, 30);
        QCOMPARE(fileValue(QStringLiteral("autoSave")).toInt(), 30);
        QTRY_COMPARE(received.count(), 1);
        auto message = received.at(0).at(0).value<LmQtROController::MsgContext>();
        QCOMPARE(message.receiver, -10);
        QCOMPARE(message.sender, -9);
        QCOMPARE(message.command, 24);
        QCOMPARE(message.data, (QJsonObject{{QStringLiteral("interval"), 30}}));

        LmMainController startWindow;
        QVERIFY(startWindow.claimScenario(LmScenarioTab));
        pickMinutes(dialog, 30);
        QTRY_COMPARE(received.count(), 2);
        message = received.at(1).at(0).value<LmQtROController::MsgContext>();
        QCOMPARE(message.receiver, int(c->mainWidget()->winId()));
        QCOMPARE(message.sender, -9);
        QCOMPARE(message.data.value(QStringLiteral("interval")).toInt(), 30);
        startWindow.releaseScenario();
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }

    // Text off in class: stored, and the toolbar and the navigator drop their
    // texts at once. Large screen: only the file.
    void switchesInClass()
    {
        LmSetting* dialog = open();
        QVERIFY(dialog);
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        QVERIFY(tool->isBoardShowText());
        QTest::mouseClick(dialog->textSwitch(), Qt::LeftButton);
        QCOMPARE(fileValue(QStringLiteral("showText")).toBool(), false);
        QVERIFY(!tool->isBoardShowText());
        QVERIFY(!c->mainWidget()->getNavigator()->isShowButtonText());

        QTest::mouseClick(dialog->bigScreenSwitch(), Qt::LeftButton);
        QCOMPARE(fileValue(QStringLiteral("bigScreen")).toBool(), true);
        QVERIFY(!tool->isBoardShowText());
        QVERIFY(c->mainWidget()->isVisible());
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());

        // Read back at the next opening.
        dialog = open();
        QVERIFY(dialog);
        QVERIFY(!dialog->textSwitch()->isChecked());
        QVERIFY(dialog->bigScreenSwitch()->isChecked());
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }

    // "设置" of the AI box row: the dialog hides at once, the address dialog
    // opens centred on the board, and the settings dialog goes.
    void addressButton()
    {
        QPointer<LmSetting> dialog = open();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->addressButton(), Qt::LeftButton);
        QVERIFY(dialog);
        QVERIFY(dialog->isHidden());
        QVERIFY(!m_impl->addressDialog());
        QTRY_VERIFY(m_impl->addressDialog());
        LmSetIPWgt* address = m_impl->addressDialog();
        QVERIFY(address->isVisible());
        QCOMPARE(address->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        QCOMPARE(address->geometry().center(), c->mainWidget()->geometry().center());
        QTRY_VERIFY(!dialog);
        QTest::mouseClick(address->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_impl->addressDialog());
    }

    // "更新": the dialog hides, the updater is asked for once, the dialog goes.
    void updateButton()
    {
        const QString folder = m_dir.filePath("program");
        QVERIFY(QDir().mkpath(folder));
        QFile updater(folder + "/update");
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\nexit 0\n");
        updater.close();
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LmMainController::initApp(folder + "/LmBoardMain");
        c->setSettings(QStringLiteral("update"), QStringLiteral("url"), QStringLiteral("https://updates.invalid/"));
        QStringList started;
        c->setProgramStarter([&started](const QString& program, const QStringList&) {
            started << program;
            return true;
        });
        QPointer<LmSetting> dialog = open();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        QCOMPARE(started.size(), 0);
        QTRY_VERIFY(!dialog);
        QCOMPARE(started, QStringList{QFileInfo(updater).absoluteFilePath()});
        c->setProgramStarter(nullptr);
    }

    void updaterStart_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("updaterThere");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no address") << "" << true << true << false << "未设置更新地址，无法检查更新";
        QTest::newRow("no updater") << "https://u.invalid/" << false << true << false << "未找到更新程序";
        QTest::newRow("start refused") << "https://u.invalid/" << true << false << false << "更新程序无法启动";
        QTest::newRow("started") << "https://u.invalid/" << true << true << true << "";
    }

    void updaterStart()
    {
        QFETCH(QString, address);
        QFETCH(bool, updaterThere);
        QFETCH(bool, startWorks);
        QFETCH(bool, started);
        QFETCH(QString, toast);
        QTemporaryDir folder;
        if (updaterThere) {
            QFile updater(folder.filePath("update"));
            QVERIFY(updater.open(QIODevice::WriteOnly));
            updater.close();
            updater.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        LmMainController::initApp(folder.filePath("LmBoardMain"));
        c->installOwnTranslators(QStringLiteral("CN"));
        c->setSettings(QStringLiteral("update"), QStringLiteral("url"), address);
        int calls = 0;
        QStringList arguments;
        c->setProgramStarter([&](const QString&, const QStringList& args) {
            ++calls;
            arguments = args;
            return startWorks;
        });
        c->showToast(QString());
        QCOMPARE(c->updateProgram(), started);
        QCOMPARE(calls, updaterThere && !address.isEmpty() ? 1 : 0);
        // The updater asks the server itself, for the version running here.
        if (calls)
            QCOMPARE(arguments, (QStringList{QStringLiteral("--check"), c->getVersionInfo()}));
        QCOMPARE(c->lastToastText(), toast);
        c->setProgramStarter(nullptr);
    }

    // Requests: only "showSetting" opens, each request a new dialog; in the
    // preparation window nothing opens.
    void requests()
    {
        m_impl->handleEvent(settingsRequest(QStringLiteral("somethingElse")));
        QTest::qWait(20);
        QVERIFY(!m_impl->dialog());
        m_impl->handleEvent(settingsRequest());
        m_impl->handleEvent(settingsRequest());
        QTRY_COMPARE(c->mainWidget()->findChildren<LmSetting*>().size(), 2);
        qDeleteAll(c->mainWidget()->findChildren<LmSetting*>());

        startScenario(LmScenarioPrepare);
        m_impl->slotShowSettingWidget();
        QVERIFY(!m_impl->dialog());
    }

    // In the start window the text switch only stores.
    void startWindow()
    {
        startScenario(LmScenarioTab);
        LmSetting* dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), c->tabMainWidget());
        QTest::mouseClick(dialog->textSwitch(), Qt::LeftButton);
        QCOMPARE(fileValue(QStringLiteral("showText")).toBool(), false);
        QVERIFY(!c->mainWidget());
        QVERIFY(c->tabMainWidget()->grab().save(LmTestPaths::testBuildDir("/png/setting_in_start_window.png")));
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }

    void cloudEntryOpensTheDialog_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("teaching board") << int(LmScenarioClassing);
        QTest::newRow("start window") << int(LmScenarioTab);
    }

    // The cloud stand-in's "设置" entry reaches the settings plug-in over
    // the event bus, and speaks the board's language.
    void cloudEntryOpensTheDialog()
    {
        QFETCH(int, scenario);
        ctkPluginContext* context = lmStartEventBus(m_dir.filePath("ctk"));
        QVERIFY(context);
        startScenario(scenario);
        const auto registrations = lmRegisterEventHandler(context, m_impl, LmSettingImpl::pluginEventTopics());
        QCOMPARE(registrations.size(), 1);
        LmCloudImpl cloud(context);
        QVERIFY(cloud.initInterface());
        QAction* entry = cloud.settingsAction();
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("设置"));
        if (scenario == LmScenarioClassing) {
            QVERIFY(c->mainWidget()->getBoardTool()->mainMenu()->actions().contains(entry));
        } else {
            QToolButton* button = cloud.startMenuButton();
            QVERIFY(button);
            QCOMPARE(button->parentWidget(), c->tabMainWidget());
            QVERIFY(button->menu()->actions().contains(entry));
        }
        entry->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_impl->dialog(), 3000);
        m_impl->dialog()->close();
        QTRY_VERIFY(!m_impl->dialog());
        // The entry follows the board's language at once, there and back.
        cloud.installTranslator(QStringLiteral("CN"));
        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
        QCOMPARE(entry->text(), QStringLiteral("Settings"));
        if (cloud.startMenuButton())
            QCOMPARE(cloud.startMenuButton()->toolTip(), QStringLiteral("Menu"));
        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
        QCOMPARE(entry->text(), QStringLiteral("设置"));
        if (cloud.startMenuButton())
            QCOMPARE(cloud.startMenuButton()->toolTip(), QStringLiteral("菜单"));
        for (ctkServiceRegistration r : registrations)
            r.unregister();
    }

    void languageSwitch_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("text"); // the board's title, the start window's first button
        QTest::addColumn<QString>("undo"); // the teaching board's undo button
        QTest::addColumn<QString>("caption"); // the dialog's first caption
        QTest::addColumn<QString>("minutes"); // its interval shown
        const int board = LmScenarioClassing;
        const int start = LmScenarioTab;
        QTest::newRow("board, Chinese to English")
            << board << "CN" << "English" << "EN" << "Whiteboard" << "Undo" << "Auto-save" << "3 minutes";
        QTest::newRow("board, English to Chinese")
            << board << "EN" << "中文" << "CN" << "白板" << "撤销" << "自动保存" << "3分钟";
        QTest::newRow("board, Chinese again") << board << "CN" << "中文" << "CN" << "白板" << "撤销" << "自动保存" << "3分钟";
        QTest::newRow("board, nothing stored, English")
            << board << "" << "English" << "EN" << "Whiteboard" << "Undo" << "Auto-save" << "3 minutes";
        QTest::newRow("start window, Chinese to English")
            << start << "CN" << "English" << "EN" << "New lesson" << "" << "Auto-save" << "3 minutes";
        QTest::newRow("start window, English to Chinese")
            << start << "EN" << "中文" << "CN" << "新建课件" << "" << "自动保存" << "3分钟";
    }

    // A language picked in the dialog: the windows already built speak it
    // at once, and it is kept for the next opening and start.
    void languageSwitch()
    {
        QFETCH(int, scenario);
        QFETCH(QString, stored);
        QFETCH(QString, picked);
        QFETCH(QString, kept);
        QFETCH(QString, text);
        QFETCH(QString, undo);
        QFETCH(QString, caption);
        QFETCH(QString, minutes);
        startScenario(scenario);
        if (!stored.isEmpty())
            c->setSettings(QStringLiteral("system"), QStringLiteral("language"), stored);
        // As the shell loads the plug-in: its catalogue, and handed over
        // except in the start window.
        const QString language = stored.isEmpty() ? QStringLiteral("CN") : stored;
        c->installOwnTranslators(language);
        m_impl->installTranslator(language);
        if (scenario != LmScenarioTab)
            c->addCoreInterface(m_impl);
        QCoreApplication::processEvents();
        LmSetting* dialog = open();
        QVERIFY(dialog);
        auto* firstCaption = dialog->findChild<QLabel*>(QStringLiteral("label_2"));
        QVERIFY(firstCaption);
        QCOMPARE(dialog->languageBox()->text(), stored == QLatin1String("EN") ? QStringLiteral("English")
                                                                                : QStringLiteral("中文"));
        pickLanguage(dialog, picked);
        QCOMPARE(LmBoardProcesses::language(), kept);
        // The dialog itself speaks it at once.
        QTRY_COMPARE(firstCaption->text(), caption);
        QCOMPARE(dialog->autoSaveBox()->text(), minutes);
        if (scenario == LmScenarioClassing) {
            QTRY_COMPARE(c->mainWidget()->windowTitle(), text);
            const auto buttons = c->mainWidget()->getBoardTool()->findChildren<QAbstractButton*>();
            QTRY_VERIFY(std::any_of(buttons.begin(), buttons.end(),
                                    [&undo](const QAbstractButton* b) { return b->text() == undo; }));
        } else {
            auto* newLesson = c->tabMainWidget()->findChild<QPushButton*>(QStringLiteral("tabNewLesson"));
            QVERIFY(newLesson);
            QTRY_COMPARE(newLesson->text(), text);
        }
        // Laid out again in the new language: every text whole, the close
        // control inside the window; Escape closes it (it is modal to the
        // board, which takes no input while it is open).
        QTRY_VERIFY2(LmPanelFit::textsCut(dialog).isEmpty(), qPrintable(LmPanelFit::textsCut(dialog).join('\n')));
        QVERIFY(dialog->rect().contains(QRect(dialog->closeButton()->mapTo(dialog, QPoint()),
                                              dialog->closeButton()->size())));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!m_impl->dialog());
        // The next opening shows the language kept.
        dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->languageBox()->text(), picked);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_2"))->text(), caption);
        dialog->close();
        QTRY_VERIFY(!m_impl->dialog());
    }
};

QTEST_MAIN(tst_SettingPlugin)
#include "tst_settingplugin.moc"
