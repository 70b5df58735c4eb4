// The preparation window switched to another language while it is open: the
// window's own texts and every text its plug-ins gave it (the Teach button,
// the Export menu and its entries, the text tool's button, its property
// page's title and texts and the page's pop-ups, the share button, the
// property pages' titles, the Insert menu's entries) are in the new language
// at once, and back again.

#include "LmBoardE2E.h"
#include "LmBoardProcesses.h"

#include <LmGraphicsView.h>
#include <LmPropertyBase.h>
#include <LmPrepareMainUI.h>
#include <LmPrepareToolButton.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// Starts one preparation board, then runs a table of named texts against it, switching the live
// window from Chinese to English and back for each row. A row's first column is a key that
// textOf() turns into a widget lookup, so a new text needs a row and, unless an existing prefix
// covers it, a branch there. The board, its window and the language are shared by all rows:
// initTestCase() must have left a selected text box, and each row relies on the one before having
// completed its switch back to Chinese.
class tst_PrepareLanguage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Handed to LmDialogHelper by address, so cleanupTestCase() takes it back before this object
    // goes.
    LmE2EDialogs m_dialogs;
    std::unique_ptr<LmTabProcess> m_tab;
    // Not owned. It is null until initTestCase() has started the board, and textOf() uses it
    // unchecked; Qt Test runs no rows when initTestCase() fails.
    LmMainController* c = nullptr;

    // The text a row names, or a note that the widget is missing.
    QString textOf(const QString& what) const
    {
        LmPrepareMainUI* window = c->prepareMainWidget();
        // Equals no expected text, so an absent widget fails its row with the key in the message
        // instead of crashing on a null pointer.
        const QString missing = QStringLiteral("<no %1>").arg(what);
        // Both lookups go by object name through the whole child tree and give null when nothing
        // matches.
        auto button = [window](const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); };
        auto action = [window](const char* name) { return window->findChild<QAction*>(QLatin1String(name)); };
        // value(0) gives null for an empty menu list, where an index would assert.
        if (what == QLatin1String("File menu"))
            return window->menus().value(0) ? window->menus().value(0)->title() : missing;
        if (what == QLatin1String("Teach button"))
            return button("prepareTeach") ? button("prepareTeach")->text() : missing;
        if (what == QLatin1String("Teach tip"))
            return button("prepareTeach") ? button("prepareTeach")->toolTip() : missing;
        if (what == QLatin1String("Export menu")) {
            auto* menu = window->findChild<QMenu*>(QStringLiteral("exportMenu"));
            return menu ? menu->title() : missing;
        }
        // The key is itself the action's object name, such as "exportCourse". The match is
        // case-sensitive, so "Export menu" would not land here even if it were not handled above.
        if (what.startsWith(QLatin1String("export"))) {
            QAction* a = action(qPrintable(what));
            return a ? a->text() : missing;
        }
        if (what == QLatin1String("text tool")) {
            auto* b = window->findChild<LmPrepareToolButton*>(QStringLiteral("textToolButton"));
            // Two texts in one result: "Text|Text" is reached only when both the tool text and the
            // button's own text have changed.
            return b ? b->toolText() + QLatin1Char('|') + b->text() : missing;
        }
        if (what == QLatin1String("text page title")) {
            auto* title = window->findChild<QLabel*>(QStringLiteral("preparePropertyTitle"));
            // Compares the title on show with the one the window holds for page 4. The label
            // carries the text tool's title only while that page is current, which initTestCase()
            // arranges.
            return title ? title->text() + QLatin1Char('|') + window->propertyTitle(4) : missing;
        }
        if (what == QLatin1String("text page font")) {
            QWidget* page = c->mainView()->propertyWidget(4);
            auto* bold = page ? page->findChild<QPushButton*>(QStringLiteral("ID_Font_Blod")) : nullptr;
            // Labels are picked by their text in either language, so one left in the old language
            // still turns up and fails the comparison. Two matching labels would give "Font+Font",
            // so the row also proves there is just one.
            const QList<QLabel*> labels = page ? page->findChildren<QLabel*>() : QList<QLabel*>();
            QStringList titles;
            for (QLabel* l : labels)
                if (l->text() == QStringLiteral("字体") || l->text() == QLatin1String("Font"))
                    titles << l->text();
            return bold ? titles.join(QLatin1Char('+')) + QLatin1Char('|') + bold->toolTip() : missing;
        }
        if (what.startsWith(QLatin1String("page title "))) {
            // The title a plug-in gave its property page, by the page's id.
            const int id = what.mid(11).toInt();
            // The page itself is checked first, which tells a plug-in that gave no page from a
            // page with a wrong title.
            return c->mainView()->propertyWidget(id) ? c->mainView()->propertyWidgetTitle(id) : missing;
        }
        if (what == QLatin1String("table entry")) {
            for (QAction* a : window->insertMenu()->actions())
                if (a->objectName() == QLatin1String("tableInsertAction"))
                    return a->text();
            return missing;
        }
        if (what == QLatin1String("font pop-up") || what == QLatin1String("list pop-up")) {
            // The text page's pop-ups, opened as a tap on their arrow opens
            // them, found by class (their headers are the plug-in's own).
            QWidget* page = c->mainView()->propertyWidget(4);
            const bool fonts = what == QLatin1String("font pop-up");
            QWidget* box = nullptr;
            // Without a page the list is empty and the row reports the widget as missing. The
            // class name must match exactly, so a subclass would not be found, and the last match
            // wins.
            for (QWidget* w : page ? page->findChildren<QWidget*>() : QList<QWidget*>())
                if (QLatin1String(w->metaObject()->className()) == QLatin1String(fonts ? "LmFontFamilyComboBox" : "LmFontSymbolComboBox"))
                    box = w;
            // The slot is called by name, which needs no header; invokeMethod() returns false if
            // the class has no such slot. In the same thread the call is direct, so the slot has
            // run before the search for the pop-up below.
            if (!box || !QMetaObject::invokeMethod(box, "slotOpenMenu"))
                return missing;
            QWidget* menu = nullptr;
            for (QWidget* w : box->findChildren<QWidget*>())
                if (QLatin1String(w->metaObject()->className()) == QLatin1String(fonts ? "FontMenuWidget" : "FontSymbolMenuWidget"))
                    menu = w;
            if (!menu)
                return missing;
            QStringList texts;
            if (fonts) {
                // The order in which the labels are found is part of the expected text: recent
                // fonts first, then all fonts.
                for (QLabel* l : menu->findChildren<QLabel*>(QStringLiteral("titleLabel")))
                    texts << l->text();
            } else {
                // The box's own word for "no list", then the pop-up's button.
                for (QLabel* l : box->findChildren<QLabel*>())
                    if (!l->text().isEmpty() && !menu->isAncestorOf(l))
                        texts << l->text();
                // Buttons without the BtnID property give an empty string here and are passed
                // over.
                for (QPushButton* b : menu->findChildren<QPushButton*>())
                    if (b->property("BtnID").toString() == QLatin1String("ListStyleUndefined"))
                        texts << b->text();
            }
            // QTRY_COMPARE may call this function many times for one row, so each call closes the
            // pop-up it opened.
            menu->hide();
            return texts.join(QLatin1Char('|'));
        }
        if (what == QLatin1String("share tip"))
            return button("shareButton") ? button("shareButton")->toolTip() : missing;
        // A key that no branch knows also ends here, so a misspelt row fails rather than passes.
        return missing;
    }

private slots:
    void initTestCase()
    {
        // Set before the board starts, so that the provider is already in place during the start.
        LmDialogHelper::setProvider(&m_dialogs);
        // A preparation board runs beside the start window's process.
        m_tab = std::make_unique<LmTabProcess>();
        QVERIFY2(m_tab->waitShown(), qPrintable(m_tab->log));
        QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
        LmMainController::initApp(lmBoardProgram());
        // The second argument lies inside the temporary folder, which is removed together with
        // this object.
        QVERIFY(lmStartBoard({QStringLiteral("prepare")}, m_dir.filePath("ctk")));
        c = LmMainController::getInstance();
        QVERIFY(c->prepareMainWidget());
        c->prepareMainWidget()->resize(1600, 900);
        c->prepareMainWidget()->show();
        // The clicks below need a window that is really on screen, so wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
        // A text box made with the text tool: selected, it shows the tool's
        // property page, whose title the panel shows.
        auto* tool = c->prepareMainWidget()->findChild<LmPrepareToolButton*>(QStringLiteral("textToolButton"));
        QVERIFY(tool);
        tool->click();
        // A graphics view takes its mouse events through its viewport, so the press and release go
        // there and not to the view.
        QWidget* board = c->mainView()->viewport();
        QTest::mousePress(board, Qt::LeftButton, {}, board->rect().center());
        QTest::mouseRelease(board, Qt::LeftButton, {}, board->rect().center());
        // The page may appear only after further events, hence the retry. Rows that read page 4
        // depend on this state.
        QTRY_COMPARE(c->prepareMainWidget()->currentPropertyId(), 4);
    }

    // Qt Test calls this even when initTestCase() failed half-way; resetting an empty m_tab is
    // harmless.
    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        m_tab.reset();
    }

    // Each row: Chinese as started, English after a switch, Chinese after the
    // switch back.
    void switchRetranslatesBuiltTexts_data()
    {
        // The column names must equal the variable names in the QFETCH lines of the test function.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("the window's File menu") << "File menu" << "文件" << "File";
        QTest::newRow("Teach button") << "Teach button" << "授课" << "Teach";
        QTest::newRow("Teach button's tip") << "Teach tip" << "在授课白板上讲授此课件"
                                            << "Teach this lesson on the teaching board";
        QTest::newRow("Export menu") << "Export menu" << "导出" << "Export";
        QTest::newRow("Export: lesson") << "exportCourse" << "课件" << "Lesson";
        QTest::newRow("Export: pictures") << "exportImages" << "图片" << "Pictures";
        QTest::newRow("text tool's button") << "text tool" << "文本|文本" << "Text|Text";
        QTest::newRow("text tool's page title") << "text page title" << "文本|文本" << "Text|Text";
        QTest::newRow("text tool's page: font title, bold tip")
            << "text page font" << "字体|加粗" << "Font|Bold";
        QTest::newRow("share button's tip") << "share tip" << "分享" << "Share";
        // The number in these keys is the property page's id, which textOf() reads back out of the
        // key.
        QTest::newRow("picture page title") << "page title 8" << "图片" << "Picture";
        QTest::newRow("audio and video page title") << "page title 16" << "音视频" << "Audio and video";
        QTest::newRow("table page title") << "page title 1" << "表格" << "Table";
        QTest::newRow("activities page title") << "page title 32" << "课堂活动" << "Class Activities";
        QTest::newRow("Insert: table") << "table entry" << "表格" << "Table";
        QTest::newRow("text page: font pop-up's titles") << "font pop-up" << "最近使用字体|所有字体"
                                                         << "Recent fonts|All fonts";
        QTest::newRow("text page: list style \"none\"") << "list pop-up" << "无|无" << "None|None";
    }
    void switchRetranslatesBuiltTexts()
    {
        QFETCH(QString, what);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // No retry here: the window must already be in Chinese when the row begins.
        QCOMPARE(textOf(what), chinese);
        // The arguments are the language left and the language entered, in that order. The
        // comparisons after a switch retry, so texts that are updated through the event loop pass
        // as well.
        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
        QTRY_COMPARE(textOf(what), english);
        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
        QTRY_COMPARE(textOf(what), chinese);
    }
};

QTEST_MAIN(tst_PrepareLanguage)
#include "tst_preparelanguage.moc"
