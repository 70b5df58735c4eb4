// The memory board's page navigator and its settings dialog.

#include "LmMemoryTestSupport.h"

#include "LmMemoryNavigatorWidget.h"
#include "LmMemorySetting/LmMemorySetting.h"

#include "LmColorPopup.h"
#include "LmMainController.h"
#include "LmToolAction.h"
#include "LmViewNavigator.h"

#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QtTest>

// The navigator and the dialog are tested without a board behind them: clicks go in and signals
// come out, and the navigator learns about pages only through addThumbnail, removeThumbnail and
// setCurrentPage. Tests that depend on stored settings begin with resetSettings, as the settings
// file outlives each of them.
class tst_MemoryNavigator : public QObject
{
    Q_OBJECT

    static void announce(LmMemoryNavigatorWidget& nav, int pages, int current)
    {
        // The thumbnails come first, so that the current page names a row that exists.
        for (int i = 0; i < pages; ++i)
            nav.addThumbnail();
        nav.setCurrentPage(current);
    }

    static QString settingsFile() { return LmMainController::settingsFilePath(); }

    // A file that cannot be opened reads as empty, so a comparison of contents is meaningful only
    // when the file is known to exist.
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void resetSettings()
    {
        // Removes a regular file only. A test that puts a folder in its place must take it away
        // itself, as unusableFileGivesDefaults does.
        QFile::remove(settingsFile());
        QDir(LmMainController::dataDir() + "/config").removeRecursively();
    }

private slots:
    void initTestCase()
    {
        // Sends the autostart entry to the build folder, so that a test run does not change what
        // starts with the user's own session. The folder is then emptied of what an earlier run
        // left.
        qputenv("XDG_CONFIG_HOME", LmTestPaths::testBuildDir("/xdg-config").toLocal8Bit());
        QDir(LmTestPaths::testBuildDir("/xdg-config")).removeRecursively();
    }

    void newPageLimit_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("emitted");
        // With 199 pages there is room for one more. At 200 the button is disabled, and click() on
        // a disabled button does nothing.
        QTest::newRow("199 pages") << 199 << true;
        QTest::newRow("200 pages") << 200 << false;
    }
    void newPageLimit()
    {
        QFETCH(int, pages);
        QFETCH(bool, emitted);
        LmMemoryNavigatorWidget nav;
        announce(nav, pages, 0);
        QSignalSpy add(&nav, &LmMemoryNavigatorWidget::addPage);
        nav.button("addButton")->click();
        QCOMPARE(add.size(), emitted ? 1 : 0);
        // Still enabled after the click at 199: the navigator just asks for a page, and its count
        // changes when a thumbnail is added.
        QCOMPARE(nav.button("addButton")->isEnabled(), emitted);
    }

    void previousAndNext_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("label");
        QTest::newRow("first of five") << 5 << 0 << false << true << "1/5";
        QTest::newRow("third of five") << 5 << 2 << true << true << "3/5";
        QTest::newRow("last of five") << 5 << 4 << true << false << "5/5";
        QTest::newRow("single page") << 1 << 0 << false << false << "1/1";
    }
    void previousAndNext()
    {
        QFETCH(int, pages);
        QFETCH(int, current);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(QString, label);
        LmMemoryNavigatorWidget nav;
        // Even without thumbnails the label counts one page.
        QCOMPARE(nav.pageNumberLabel()->text(), QStringLiteral("1/1"));
        QSignalSpy changed(&nav, &LmMemoryNavigatorWidget::checkChanged);
        announce(nav, pages, current);
        QCOMPARE(nav.pageNumberLabel()->text(), label);
        QCOMPARE(nav.button("leftButton")->isEnabled(), previous);
        QCOMPARE(nav.button("rightButton")->isEnabled(), next);
        // Announcing the pages may have emitted the signal already, so the spy is emptied first.
        changed.clear();
        // The slot is called directly, which a disabled button would not prevent, so at the last
        // page the slot itself must refuse.
        nav.on_rightButton_clicked();
        QCOMPARE(changed.size(), next ? 1 : 0);
        if (next)
            QCOMPARE(changed.first().first().toInt(), current + 1);
        changed.clear();
        nav.on_leftButton_clicked();
        nav.on_leftButton_clicked();
        // Each step back counts until the first page is reached. For the third of five the index
        // goes 2, 3, then back twice: two signals. For the first of five it goes 0, 1, 0, and the
        // second call is refused: one signal.
        QCOMPARE(changed.size(), qMin(2, current + (next ? 1 : 0)));
    }

    void restoreAndFullScreenTexts()
    {
        LmMemoryNavigatorWidget nav;
        QSignalSpy restore(&nav, &LmMemoryNavigatorWidget::signalRestore);
        QSignalSpy full(&nav, &LmMemoryNavigatorWidget::signalFullScreen);
        // The button's text names what the next click will do, so it changes with each click, and
        // the two signals take turns.
        nav.button("reduButton")->click();
        QCOMPARE(restore.size(), 1);
        QCOMPARE(nav.button("reduButton")->text(), QStringLiteral("FullScreen"));
        nav.button("reduButton")->click();
        QCOMPARE(full.size(), 1);
        QCOMPARE(nav.button("reduButton")->text(), QStringLiteral("Restore"));
    }

    // Following a removal that happened never asks for another one.
    void removedThumbnailAsksNothing()
    {
        LmMemoryNavigatorWidget nav;
        announce(nav, 3, 2);
        QSignalSpy remove(&nav, &LmMemoryNavigatorWidget::removeIndex);
        nav.removeThumbnail(1);
        QCOMPARE(nav.thumbnails()->count(), 2);
        QCOMPARE(remove.size(), 0);
        // Emitted by hand in place of a user's request in the list. This direction has to be
        // passed on as removeIndex, whereas removeThumbnail above is the answer to a removal and
        // must stay silent.
        emit nav.thumbnails()->removeRequested(0);
        QCOMPARE(remove.size(), 1);
    }

    // A thumbnail dropped on another place of the list asks for the move;
    // the list itself moves nothing, and other drops ask nothing.
    void droppedThumbnailAsksToMove()
    {
        struct Probe : LmViewNavigator
        {
            using LmViewNavigator::dropEvent;
        } list;
        for (int i = 0; i < 3; ++i)
            list.addIndex();
        // The rows need a laid out, visible list, since the drop position is taken from their
        // rectangles.
        list.resize(220, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy moves(&list, &LmViewNavigator::moveIndex);
        // Offscreen there is no drag under way to carry a drop: hand it over.
        auto dropOn = [&list](int row, const QMimeData* data) {
            QDropEvent drop(list.visualItemRect(list.item(row)).center(), Qt::MoveAction, data, Qt::LeftButton,
                            Qt::NoModifier);
            list.dropEvent(&drop);
        };
        QMimeData text;
        // Plain text that happens to look like a row number. It is not the list's own item format
        // and must be ignored.
        text.setText(QStringLiteral("2"));
        dropOn(2, &text);
        QCOMPARE(moves.count(), 0);
        // What a real drag of the first row would carry. The caller owns the object returned by
        // mimeData, hence the scoped pointer.
        QScopedPointer<QMimeData> dragged(list.model()->mimeData({list.model()->index(0, 0)}));
        // Dropped on its own row, the thumbnail has nowhere to move.
        dropOn(0, dragged.data());
        QCOMPARE(moves.count(), 0);
        dropOn(2, dragged.data());
        QCOMPARE(moves.count(), 1);
        // From row 0 to row 2. The list still shows its old order afterwards, as the move is left
        // to whoever receives the signal.
        QCOMPARE(moves.first(), QVariantList({0, 2}));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(0)->text(), QStringLiteral("1"));
    }

    void embeddedButtons()
    {
        LmMemoryNavigatorWidget nav;
        // isVisible() is false for every child of a hidden window, so the navigator is shown
        // before the buttons are checked.
        nav.show();
        nav.setEmbedded(false);
        QVERIFY(nav.button("moreButton")->isVisible());
        QVERIFY(nav.button("minButton")->isVisible());
        QVERIFY(!nav.button("reduButton")->isVisible());
        nav.setEmbedded(true);
        QVERIFY(!nav.button("moreButton")->isVisible());
        QVERIFY(nav.button("reduButton")->isVisible());
        QVERIFY(nav.button("packupButton")->isVisible());
        // Embedded, the page button opens the list as well: pages are
        // removed there.
        nav.pageButton()->setChecked(true);
        QVERIFY(nav.thumbnails()->isVisible());
        nav.pageButton()->setChecked(false);
        QVERIFY(!nav.thumbnails()->isVisible());
    }

    // ------------------------------------------------------------ settings

    void defaultsWithoutAFile()
    {
        resetSettings();
        LmMemorySettingBase base;
        QVERIFY(base.findChild<QRadioButton*>("manualRB")->isChecked());
        QVERIFY(base.findChild<QRadioButton*>("syncRB")->isChecked());
        QVERIFY(base.findChild<QRadioButton*>("singleScreenRB")->isChecked());
        // The dialog page is never shown here, so isVisible() would be false in every case.
        // isVisibleTo asks whether the row would appear along with the page.
        QVERIFY(!base.row("widget_2")->isVisibleTo(&base));
    }

    void valuesWrittenOnlyAfterLoading()
    {
        resetSettings();
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        {
            // The block matters: QSettings writes its changes to disk at the latest when it is
            // destroyed, and the bytes are read right after.
            QSettings s(settingsFile(), QSettings::IniFormat);
            s.setValue("MemoryBoard/splitscreen", true);
            s.setValue("Other/key", 7);
        }
        const QByteArray before = fileBytes(settingsFile());
        LmMemorySettingBase base;
        QVERIFY(base.findChild<QRadioButton*>("splitScreenRB")->isChecked());
        // Ticking the buttons to match the stored values must not count as a choice, or merely
        // opening the page would rewrite the file.
        QCOMPARE(fileBytes(settingsFile()), before);
        QSignalSpy display(&base, &LmMemorySettingBase::SigScreenDisplay);
        base.findChild<QRadioButton*>("singleScreenRB")->click();
        // One click changes two radio buttons, one off and one on, yet must report once.
        QCOMPARE(display.size(), 1);
        QCOMPARE(display.first().first().toBool(), false);
        QSettings s(settingsFile(), QSettings::IniFormat);
        QCOMPARE(s.value("MemoryBoard/splitscreen").toBool(), false);
        // Storing a choice must leave the keys of other parts in the file alone.
        QCOMPARE(s.value("Other/key").toInt(), 7);
        QVERIFY(!LmMemorySettingBase::readSplitScreen());
    }

    void unusableFileGivesDefaults()
    {
        resetSettings();
        // A folder where the file should be: neither readable nor writable as a file.
        QVERIFY(QDir().mkpath(settingsFile()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*memory board settings unusable.*"));
        LmMemorySettingBase base;
        QVERIFY(base.findChild<QRadioButton*>("manualRB")->isChecked());
        QVERIFY(base.findChild<QRadioButton*>("singleScreenRB")->isChecked());
        // Each expected message covers one warning, and readSplitScreen opens the file anew and
        // logs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*memory board settings unusable.*"));
        QVERIFY(!LmMemorySettingBase::readSplitScreen());
        // resetSettings could not remove this folder, and later tests need a file here.
        QDir(settingsFile()).removeRecursively();
    }

    void autostartEntryAppearsAndGoes()
    {
        resetSettings();
        const QString entry = LmMemorySettingBase::autostartFilePath();
        // Checked before the first click, so that nothing is written if the redirection of the
        // config folder did not work.
        QVERIFY(entry.startsWith(LmTestPaths::testBuildDir("/xdg-config/autostart/")));
        LmMemorySettingBase base;
        base.findChild<QRadioButton*>("autoRunRB")->click();
        QVERIFY(QFileInfo(entry).isFile());
        const QString text = QString::fromUtf8(fileBytes(entry));
        // The quotes keep a program path with spaces together as one argument.
        QVERIFY(text.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\""));
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("MemoryBoard/manual").toBool(), false);
        // A stored choice re-applies the entry when the tab opens.
        QFile::remove(entry);
        {
            // A second page is opened while the entry is missing. Loading the stored choice must
            // bring it back without a click.
            LmMemorySettingBase again;
            QVERIFY(again.findChild<QRadioButton*>("autoRunRB")->isChecked());
        }
        QVERIFY(QFileInfo(entry).isFile());
        base.findChild<QRadioButton*>("manualRB")->click();
        QVERIFY(!QFileInfo::exists(entry));
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("MemoryBoard/manual").toBool(), true);
    }

    void swatches_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<int>("swatch");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("name");
        // Swatches 1 and 3 exchange their colours between the embedded and the standalone board.
        // The name of swatch 1 stays "CurrentBackground" whatever its colour, while that of swatch
        // 3 follows the colour.
        QTest::newRow("embedded 1") << true << 1 << QColor("#0F0F0F") << "CurrentBackground";
        QTest::newRow("embedded 3") << true << 3 << QColor("#3F5F76") << "StandardBackground";
        QTest::newRow("standalone 1") << false << 1 << QColor("#3F5F76") << "CurrentBackground";
        QTest::newRow("standalone 3") << false << 3 << QColor("#0F0F0F") << "BlackBackground";
        QTest::newRow("eye care") << true << 5 << QColor("#B7B185") << "EyeshieldBackground";
    }
    void swatches()
    {
        QFETCH(bool, embedded);
        QFETCH(int, swatch);
        QFETCH(QColor, color);
        QFETCH(QString, name);
        LmMemorySetting dialog(nullptr, embedded);
        QSignalSpy chosen(&dialog, &LmMemorySetting::SigSetBackgroundColor);
        LmSettingBackground* tab = dialog.backgroundPage();
        // The tab is not shown, so it gets a fixed size. The clicks are aimed at positions within
        // it.
        tab->resize(490, 250);
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, tab->swatchRect(swatch).center());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(0).value<QColor>(), color);
        QCOMPARE(chosen.first().at(1).toString(), name);
        QCOMPARE(tab->selected(), swatch);
        // Between the swatches nothing is chosen.
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, QPoint(165, 40));
        QCOMPARE(chosen.size(), 1);
    }

    void customColour()
    {
        LmMemorySetting dialog(nullptr, true);
        dialog.show();
        QSignalSpy chosen(&dialog, &LmMemorySetting::SigSetBackgroundColor);
        LmSettingBackground* tab = dialog.backgroundPage();
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, tab->swatchRect(6).center());
        QVERIFY(dialog.customPopup()->isVisible());
        const QRect g = dialog.frameGeometry();
        // Ten pixels right of the dialog's frame, with its top 214 above the frame's lower edge. A
        // frame at (100, 50) of 500 x 300 puts it at (610, 136).
        QCOMPARE(dialog.customPopup()->pos(), QPoint(g.x() + g.width() + 10, g.y() + g.height() - 214));
        emit dialog.customPopup()->colorPopup()->colorChanged(QColor("#123456"));
        // One signal in total, so opening the popup chose no colour by itself. A custom colour
        // comes with an empty name.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(0).value<QColor>(), QColor("#123456"));
        QCOMPARE(chosen.first().at(1).toString(), QString());
        // A second click on the swatch closes the popup. It is opened once more below to show that
        // closing the dialog takes it along.
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, tab->swatchRect(6).center());
        QVERIFY(!dialog.customPopup()->isVisible());
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, tab->swatchRect(6).center());
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.customPopup()->isVisible());
    }

    void dialogTabs()
    {
        resetSettings();
        LmMemorySetting dialog(nullptr, true);
        // Called before the dialog is shown; showing it must not bring the two rows back.
        dialog.hideStartAndVersionRows();
        dialog.show();
        QVERIFY(!dialog.basePage()->row("widget")->isVisible());
        QVERIFY(!dialog.basePage()->row("widget_4")->isVisible());
        QVERIFY(dialog.basePage()->row("widget_3")->isVisible());
        QVERIFY(dialog.grab().save(lmMemoryPngPath("memory_settings_basic.png")));
        dialog.tabBackground()->click();
        QCOMPARE(dialog.stack()->currentIndex(), 1);
        // The tab of the visible page is marked through its style sheet.
        QVERIFY(dialog.tabBackground()->styleSheet().contains("#FFDE6F6F"));
        QVERIFY(dialog.grab().save(lmMemoryPngPath("memory_settings_background.png")));
        dialog.tabBase()->click();
        QCOMPARE(dialog.stack()->currentIndex(), 0);
    }
};

// Creates the QApplication without which no widget can be made, then runs the slots in their
// declared order.
QTEST_MAIN(tst_MemoryNavigator)
#include "tst_memorynavigator.moc"
