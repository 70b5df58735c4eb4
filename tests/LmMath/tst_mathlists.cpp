// The formula lists (model, sorting proxy, row delegate) and the history
// panel: picture fitting, the delete area, clicks into the editor, newest
// first, and history pictures drawn again inside the plug-in's folder.

#include "LmMathTestKit.h"

#include "EquantoRenderer.h"
#include "LmEquantoModel.h"
#include "LmHistoryWidget.h"
#include "LmMainController.h"
#include "LmMathFileDataManager.h"
#include "LmMathMLEditManager.h"

#include <QFile>
#include <QListView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QPointer>
#include <QTranslator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Stands for the formula dialog's editor.
class LmFakeFormulaEditor : public QWidget
{
    Q_OBJECT
public:
    // Both slots append to one list, so a single comparison checks which calls came and in what
    // order.
    QStringList calls;
    // Q_INVOKABLE lets this be called by name through the meta-object system on a plain QWidget
    // pointer, so its name and parameter type have to stay as they are.
    Q_INVOKABLE void insertMathMl(const QString& mathMl) { calls << QStringLiteral("insert:") + mathMl; }
    Q_INVOKABLE void clear() { calls << QStringLiteral("clear"); }
signals:
    void editChanged();
};

// The tests share the history database and the edit manager, both singletons. There is no per-test
// reset here, so rows added to the database by one test are still there for the next.
class tst_MathLists : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    // Gives the picture's path, or an empty string when the MathML does not load or the SVG cannot
    // be written.
    QString writeFormula(const QString& name, const QString& mathMl = LmMathTest::fraction())
    {
        EquantoRenderer renderer(nullptr);
        const QString path = m_files.filePath(name);
        return renderer.load(mathMl.toUtf8()) && renderer.exportSvg(path) ? path : QString();
    }

    static QJsonObject record(const QString& svg, const QString& mathMl, const QString& text)
    {
        // The keys are those of the database's own rows, so a hand-made record can stand in for
        // one that was read.
        return {{"svg", svg}, {"mathml", mathMl}, {"plantext", text}};
    }

    // Reads the rows in the order the given model shows them; passing the proxy instead of its
    // source model therefore checks sorting and filtering too.
    static QStringList column(const QAbstractItemModel* model, int role)
    {
        QStringList list;
        for (int i = 0; i < model->rowCount(); ++i)
            list << model->index(i, 0).data(role).toString();
        return list;
    }

private slots:
    // A failure here makes Qt Test skip every test function of the class.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(LmMathFileDataManager::instance()->openDatabase());
    }

    void cleanupTestCase()
    {
        // The manager outlives the tests, so it must not keep a pointer to an editor if
        // historyClicks stops early.
        LmMathMLEditManager::instance()->setEditWidget(nullptr);
        LmMathFileDataManager::instance()->closeDatabase();
    }

    // Rows are unique by plain text; the common lists sort by picture path.
    void modelRows()
    {
        LmEquantoFilterModel proxy;
        LmEquantoModel* model = proxy.listModel();
        model->addRecord({"/b.svg", "<b/>", "b", QString()});
        model->addRecord({"/a.svg", "<a/>", "a", QString()});
        // This repeats the plain text "b". The row added first wins and /c.svg never shows, unlike
        // the database, where the later addition replaces the earlier one.
        model->addRecord({"/c.svg", "<c/>", "b", QString()});
        QCOMPARE(column(&proxy, Qt::DisplayRole), QStringList({"/a.svg", "/b.svg"}));
        QCOMPARE(column(&proxy, Qt::DecorationRole), QStringList({"<a/>", "<b/>"}));
        QCOMPARE(column(&proxy, Qt::EditRole), QStringList({"a", "b"}));
        QVERIFY(!model->index(0, 0).data(Qt::ToolTipRole).isValid());
        // Without path sorting the rows come in the order they were added: b, then a.
        proxy.setSortByPath(false);
        QCOMPARE(column(&proxy, Qt::DisplayRole), QStringList({"/b.svg", "/a.svg"}));
        // The filter ignores letter case, while the database search in findRecords tells "sin"
        // from "Sin".
        proxy.setFilterText(QStringLiteral("A"));
        QCOMPARE(column(&proxy, Qt::EditRole), QStringList({"a"}));
        // The filter is lifted before the removal; otherwise "b" would be hidden anyway and a
        // failed removal would go unnoticed.
        proxy.setFilterText(QString());
        // Removal goes by plain text alone, so the other fields may be empty. The unknown text
        // "zz" changes nothing.
        model->removeRecord({QString(), QString(), "b", QString()});
        model->removeRecord({QString(), QString(), "zz", QString()});
        QCOMPARE(column(&proxy, Qt::EditRole), QStringList({"a"}));
        model->clear();
        QCOMPARE(proxy.rowCount(), 0);
    }

    // The picture keeps its shape inside the row less 2 pixels each side.
    void pictureFit_data()
    {
        QTest::addColumn<QRect>("row");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("box");
        // The space is 196 x 36, so the height decides: 36 / 20 = 1.8 makes the picture 18 x 36,
        // centred across with its left side at 101.
        QTest::newRow("tall picture in a wide row") << QRect(10, 20, 200, 40) << QSizeF(10, 20)
                                                    << QRectF(10 + 2 + (196 - 18) / 2.0, 22, 18, 36);
        // Here the width decides: 36 / 90 = 0.4 gives 36 x 12, centred down the row with its top
        // at 94.
        QTest::newRow("wide picture in a tall row") << QRect(0, 0, 40, 200) << QSizeF(90, 30)
                                                    << QRectF(2, 2 + (196 - 12) / 2.0, 36, 12);
        QTest::newRow("same shape") << QRect(0, 0, 104, 54) << QSizeF(200, 100) << QRectF(2, 2, 100, 50);
        // A picture without a size gives an empty box, so the scale is never taken from a zero
        // width or height.
        QTest::newRow("no picture") << QRect(0, 0, 100, 40) << QSizeF(0, 0) << QRectF();
    }

    void pictureFit()
    {
        QFETCH(QRect, row);
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, box);
        QCOMPARE(LmEquantoItemDelegate::fitRect(row, picture), box);
    }

    // A formula written in a colour that does not stand out from the row
    // (white for the dark board, yellow, light green) is drawn in the
    // list's ink; other colours keep their own; the row's background stays.
    void readableRows_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("inked");
        QTest::newRow("white") << "#ffffff" << false << true;
        QTest::newRow("white, hovered") << "#ffffff" << true << true;
        QTest::newRow("yellow") << "#ffff00" << false << true;
        QTest::newRow("light green") << "#00ff00" << false << true;
        QTest::newRow("red") << "#ff0000" << false << false;
        QTest::newRow("blue, hovered") << "#0000ff" << true << false;
        QTest::newRow("black") << "#000000" << false << false;
    }

    void readableRows()
    {
        QFETCH(QString, fill);
        QFETCH(bool, hovered);
        QFETCH(bool, inked);
        const QString path = m_files.filePath(QStringLiteral("block.svg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One rectangle covers the whole picture, so its centre pixel is the plain fill colour
        // without smoothed edges.
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                  "<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"%1\"/></svg>")
                       .arg(fill)
                       .toUtf8());
        // Closing writes the buffered data out before the delegate opens the file by its path.
        file.close();
        LmEquantoFilterModel proxy;
        proxy.listModel()->addRecord({path, "<a/>", "a", QString()});
        LmEquantoItemDelegate delegate;
        delegate.setItemSize(QSize(200, 40));
        QImage image(200, 40, QImage::Format_ARGB32);
        // Grey is neither of the expected row colours, so a background that was not painted would
        // show up.
        image.fill(Qt::darkGray);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 40);
        // No view is involved, so the hover state a view would pass is set by hand.
        option.state = hovered ? QStyle::State_MouseOver : QStyle::State_None;
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&image);
            delegate.paint(&painter, option, proxy.index(0, 0));
        }
        const QColor background(hovered ? "#FFE3E3" : "#FFFFFF");
        // The picture fills the middle 72 x 36 of the row; its centre and the
        // row's edge.
        const QColor centre = image.pixelColor(100, 20);
        // The picture spans x from 64 to 136, so x = 10 shows the row's background alone.
        QCOMPARE(image.pixelColor(10, 20), background);
        // Unchanged, white, yellow and light green have qGray values of 255, 215 and 127, so all
        // of them would fail the limit of 80.
        if (inked) {
            // Dark ink on the light row.
            QVERIFY2(qGray(centre.rgb()) < 80, qPrintable(centre.name()));
        } else {
            QCOMPARE(centre, QColor(fill));
        }
    }

    // Press and release inside the 10 x 10 delete area delete; anywhere
    // else, or in a list without delete buttons, the formula is inserted.
    void clicks_data()
    {
        QTest::addColumn<bool>("deleteVisible");
        QTest::addColumn<QPoint>("offset"); // from the row's bottom-right corner
        QTest::addColumn<bool>("deleted");
        QTest::newRow("delete area") << true << QPoint(-20, -17) << true;
        // The area reaches from this corner about 10 pixels right and down; the first row's point
        // is its middle.
        QTest::newRow("delete area's corner") << true << QPoint(-25, -22) << true;
        // This lies 13 pixels right of that corner and 3 above it, so it misses the area both
        // ways.
        QTest::newRow("button outside the area") << true << QPoint(-12, -25) << false;
        QTest::newRow("row") << true << QPoint(-150, -20) << false;
        // The same point as in the first row: with the button hidden it counts as part of the
        // formula's row.
        QTest::newRow("no delete button") << false << QPoint(-20, -17) << false;
    }

    void clicks()
    {
        QFETCH(bool, deleteVisible);
        QFETCH(QPoint, offset);
        QFETCH(bool, deleted);
        LmEquantoFilterModel proxy;
        proxy.listModel()->addRecord({writeFormula("a.svg"), "<a/>", "a", QString()});
        QListView view;
        view.resize(235, 200);
        view.setModel(&proxy);
        // A view does not take ownership of its delegate, so the view is made its parent to have
        // it deleted.
        auto* delegate = new LmEquantoItemDelegate(&view);
        delegate->setItemSize(QSize(200, 40));
        delegate->setDeleteVisible(deleteVisible);
        view.setItemDelegate(delegate);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy inserted(delegate, &LmEquantoItemDelegate::insertMathMl);
        QSignalSpy removed(delegate, &LmEquantoItemDelegate::sigDeleteItemBtnClicked);
        // visualRect is in viewport coordinates, which is why the mouse events go to the viewport
        // and not to the view.
        const QRect r = view.visualRect(proxy.index(0, 0));
        const QPoint at = r.bottomRight() + offset;
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(removed.size(), deleted ? 1 : 0);
        QCOMPARE(inserted.size(), deleted ? 0 : 1);
        // The delete signal carries the MathML and the plain text, the latter being the key for
        // removing the record.
        if (deleted)
            QCOMPARE(removed.first(), QVariantList({"<a/>", "a"}));
        else
            QCOMPARE(inserted.first().first().toString(), QStringLiteral("<a/>"));
        // A release without a press in this list does nothing.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
        // The total stays at 1 because the first release used up the press.
        QCOMPARE(removed.size() + inserted.size(), 1);
    }

    // Newest first; a picture that went missing is drawn again in the
    // plug-in's folder, never at the path the row names; an empty history
    // shows the hints.
    void historyPanel()
    {
        // The panel's texts are identifiers; the plug-in's translation
        // shows them.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/trans/LmMath_CN")));
        QCOMPARE(translator.translate("LmHistoryWidget", "ID_History"), QStringLiteral("\u5386\u53f2\u8bb0\u5f55"));
        LmHistoryWidget panel;
        panel.setAllRecords({});
        // isHidden is asked because the panel is never shown here; isVisible would be false for
        // every page.
        QVERIFY(!panel.emptyPage()->isHidden());
        QVERIFY(panel.historyPage()->isHidden());

        const QString kept = writeFormula("z-old.svg");
        // This path leads out of the temporary folder and nothing is ever written there, so the
        // row's picture counts as missing.
        const QString lost = m_files.filePath(QStringLiteral("../lost/a-new.svg"));
        LmMathFileDataManager::Records records;
        // The map's keys order the records: 2000 is later than 1000, so "new" is expected on top.
        records.insert(1000, record(kept, LmMathTest::fraction(), "old"));
        records.insert(2000, record(lost, LmMathTest::awkward(), "new"));
        panel.setAllRecords(records);
        QVERIFY(panel.emptyPage()->isHidden());
        QVERIFY(!panel.historyPage()->isHidden());
        const QAbstractItemModel* model = panel.historyModel();
        QCOMPARE(column(model, Qt::EditRole), QStringList({"new", "old"}));
        const QString redrawn = column(model, Qt::DisplayRole).first();
        QCOMPARE(QFileInfo(redrawn).absolutePath(), QFileInfo(LmHistoryWidget::pictureFolder()).absoluteFilePath());
        // The file name is the MD5 of the plain text "new"; the name a-new.svg from the row plays
        // no part.
        QCOMPARE(QFileInfo(redrawn).fileName(),
                 QString::fromLatin1(QCryptographicHash::hash("new", QCryptographicHash::Md5).toHex()) + ".svg");
        QVERIFY(QFileInfo(redrawn).isFile());
        QVERIFY(!QFileInfo::exists(lost));
        QCOMPARE(column(model, Qt::DisplayRole).last(), kept);

        // A search without matches shows its own empty page, not the hints an empty history
        // brings.
        panel.setFoundRecords({});
        QVERIFY(!panel.matchesPage()->isHidden());
        QVERIFY(panel.historyPage()->isHidden());
        QCOMPARE(panel.matchesModel()->rowCount(), 0);
    }

    // A history row: a click puts the formula into the open editor (the
    // matches replace what was typed), the delete button takes it out of
    // the list and the database.
    void historyClicks()
    {
        // Made on the heap because releaseEditWidget later has the editor deleted; a local object
        // would be destroyed twice.
        LmFakeFormulaEditor* editor = new LmFakeFormulaEditor;
        LmMathMLEditManager::instance()->setEditWidget(editor);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/trans/LmMath_CN")));
        QCoreApplication::installTranslator(&translator);
        LmMathFileDataManager* history = LmMathFileDataManager::instance();
        // The two formulas differ in MathML, so the recorded call tells which row was clicked.
        history->addRecord(writeFormula("h1.svg"), LmMathTest::fraction(), "h1");
        history->addRecord(writeFormula("h2.svg", LmMathTest::awkward()), LmMathTest::awkward(), "h2");
        LmHistoryWidget panel;
        panel.setAllRecords(history->getAllRecords());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QListView* view = panel.historyView();
        // The rows get their places only once the view is laid out, so this runs the event loop
        // until the second row has one.
        QTRY_VERIFY(view->visualRect(panel.historyModel()->index(1, 0)).isValid());
        const QRect first = view->visualRect(panel.historyModel()->index(0, 0));
        QCOMPARE(first.height(), 40);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
        // The click went to h2, the newest row. The history list inserts without a "clear" before
        // it.
        QCOMPARE(editor->calls, QStringList{"insert:" + LmMathTest::awkward()});

        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.bottomRight() + QPoint(-20, -17));
        QCOMPARE(panel.historyModel()->rowCount(), 1);
        QCOMPARE(column(panel.historyModel(), Qt::EditRole), QStringList{"h1"});
        // Both h1 and h2 contain "h", so one match shows that the database row went too.
        QCOMPARE(history->findRecords(QStringLiteral("h")).size(), 1);

        panel.setFoundRecords(history->findRecords(QStringLiteral("h")));
        // The earlier insert is dropped so that the next comparison sees only the calls of the
        // click on the match.
        editor->calls.clear();
        QListView* matches = panel.matchesView();
        QTRY_VERIFY(matches->visualRect(panel.matchesModel()->index(0, 0)).isValid());
        QTest::mouseClick(matches->viewport(), Qt::LeftButton, {},
                          matches->visualRect(panel.matchesModel()->index(0, 0)).center());
        QCOMPARE(editor->calls, QStringList({"clear", "insert:" + LmMathTest::fraction()}));

        // The picture of the panel, for a reviewer.
        const QString dir = LmTestPaths::testBuildDir("/review");
        QDir().mkpath(dir);
        QVERIFY(panel.grab().save(dir + QStringLiteral("/LmMath_history.png")));
        // The QPointer turns null when the editor is destroyed. The manager has to forget it at
        // once, while the deletion itself may wait for the event loop.
        QPointer<LmFakeFormulaEditor> released(editor);
        LmMathMLEditManager::instance()->releaseEditWidget();
        QVERIFY(!LmMathMLEditManager::instance()->editWidget());
        QTRY_VERIFY(!released);
        // Nothing held: nothing happens, and clicks reach no editor.
        LmMathMLEditManager::instance()->releaseEditWidget();
        QVERIFY(!LmMathMLEditManager::instance()->insertMathMl(LmMathTest::fraction()));
        // The translator is a local object, so it is taken out of the application before it goes
        // out of scope.
        QCoreApplication::removeTranslator(&translator);
    }
};

// Widgets need a full QApplication, unlike the database test, which runs without a GUI.
QTEST_MAIN(tst_MathLists)
#include "tst_mathlists.moc"
