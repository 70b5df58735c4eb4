// Function graphs on a board: inserting through the plug-in, the element
// "functionItem" in saved and reopened lessons, and every change of a graph
// as one undo step.

#include "LmFunctionTestKit.h"

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include "LmFunctionCore.h"
#include "LmFunctionItemKinds.h"
#include "LmFunctionImpl.h"
#include "LmFunctionMainWidget.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMathMLViewWidget.h"
#include "LmQtConvert.h"
#include "LmTestUsageLog.h"
#include "PlotView.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUndoStack>
#include <QtTest>

// Runs one plug-in object and one shared view through all the tests. initTestCase() registers the
// plug-in with the main controller once, and init() gives every test a new one-page document. A
// test then places a graph, either with insert() or by handing XML to the page's core, and reads
// the outcome from the page, the graph's widget, the undo stack or the written XML. The helpers
// look up the page and its core on each call, because tests also change documents midway. An item
// pointer must not be used after newDocument(), so values needed later are copied first.
class tst_FunctionGraph : public QObject
{
    Q_OBJECT

private:
    // The main controller is given the address of this object, so it has to live through the whole
    // run. As a member it is still there when cleanupTestCase() tears the fixture down.
    LmFunctionImpl m_impl;
    // Holds the lessons written by the tests and is deleted with its contents at the end. Files
    // meant to be looked at afterwards go to reviewDir() instead.
    QTemporaryDir m_out;
    // Null until initTestCase() has run; the helpers below use it without a check.
    LmGraphicsView* m_view = nullptr;

    LmGraphicsScene* page() const { return m_view->lmScene(); }
    // Null when the plug-in has no entry for the page. init() relies on that to prove the page was
    // announced, pageAnnouncedTwice() to prove it was removed.
    LmFunctionCore* core() const { return m_impl.core(page()); }
    QList<LmGraphicsFuctionItem*> graphs() const { return LmFunctionTest::graphsOn(page()); }
    QUndoStack* undo() const { return m_view->undoStack(); }

    // One pair of bounds serves both axes, so "-4" and "6" give -4 to 6 in x and in y. Bounds
    // travel as text, which lets tests compare them exactly. The result is null for an empty list
    // or when there is no current page.
    LmGraphicsFuctionItem* insert(const QJsonArray& list, const QString& min = QStringLiteral("-15.8"),
                                  const QString& max = QStringLiteral("15.8"))
    {
        return m_impl.insertFunction(min, min, max, max, list);
    }

    // A plain left-button mouse event on the view at a point of the page.
    void mouse(QEvent::Type type, const QPointF& scenePos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // mapFromScene() gives whole viewport pixels, so a page point is rounded before the event
        // is sent.
        const QPoint at = m_view->mapFromScene(scenePos);
        // In Qt a move event carries no button of its own, only the buttons held during it. Press
        // and release name the button that changed, and the held buttons come from the caller.
        QMouseEvent e(type, at, m_view->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent() returns after the event has been handled, so a test can check the position
        // right after drag().
        QApplication::sendEvent(m_view->viewport(), &e);
    }

    // A drag from a point of the item, by a distance on the page.
    void drag(LmGraphicsFuctionItem* item, const QPointF& from, const QPointF& by)
    {
        // Mapped once, before the press. The item moves during the drag, so mapping again would
        // add its own movement to the distance.
        const QPointF start = item->mapToScene(from);
        mouse(QEvent::MouseButtonPress, start);
        // Half way first, then the full distance, both counted from the press. For (60, 30) the
        // moves reach (30, 15) and (60, 30), and a handler that added them up would land at (90,
        // 45).
        mouse(QEvent::MouseMove, start + by / 2);
        mouse(QEvent::MouseMove, start + by);
        // The release repeats the last point and so adds no distance. NoButton is passed because
        // the left button is no longer held at that moment.
        mouse(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
    }

    // Half way across the label column and 20 pixels below its top, in coordinates of the item's
    // widget. drag() takes these as item coordinates, so the point stays right wherever the column
    // sits inside the widget.
    static QPointF columnPoint(LmGraphicsFuctionItem* item)
    {
        QWidget* column = item->itemWidget()->functionColumn();
        return column->mapTo(item->itemWidget(), QPoint(column->width() / 2, 20));
    }

    // A point well inside the plot, 150 pixels from its left and top edges, mapped the same way as
    // columnPoint().
    static QPointF plotPoint(LmGraphicsFuctionItem* item)
    {
        PlotView* plot = item->itemWidget()->plot();
        return plot->mapTo(item->itemWidget(), QPoint(150, 150));
    }

    // Builds a graph element as a lesson would hold it, including incomplete ones: a null string
    // leaves its child element out. The element is created by the document but not placed in it;
    // the caller appends it to a section.
    QDomElement graphElement(QDomDocument& doc, const QString& data, const QStringList& bounds)
    {
        QDomElement e = doc.createElement(QStringLiteral("functionItem"));
        // This order fixes how the bounds lists are read: {"-2", "-3", "4", "5"} means x from -2
        // to 4 and y from -3 to 5.
        const char* const names[] = {"plotViewMinX", "plotViewMinY", "plotViewMaxX", "plotViewMaxY"};
        for (int i = 0; i < 4; ++i) {
            // value(i) past the end of the list gives a null string, so an empty list writes no
            // bounds at all instead of failing on the index.
            if (!bounds.value(i).isNull())
                LmQtConvert::insertDomString(&doc, &e, QLatin1String(names[i]), bounds.value(i));
        }
        // Tests for null and not for empty, so "no functionData" and a text that is not JSON stay
        // two different cases.
        if (!data.isNull())
            LmQtConvert::insertDomString(&doc, &e, QStringLiteral("functionData"), data);
        return e;
    }

    // Wraps a list in the JSON object that "functionData" holds. The tests unpack the written text
    // through the same key, "functionArray".
    static QString dataOf(const QJsonArray& list)
    {
        QJsonObject o;
        o.insert(QStringLiteral("functionArray"), list);
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }

private slots:
    // The plug-in is registered before init() first runs, because init() expects the page of a new
    // document to have a core without any addScene() call here.
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        LmMainController::getInstance()->addCoreInterface(&m_impl);
    }

    // Runs before every test and every data row, so graphs and undo steps of one do not reach the
    // next. If a check fails here, Qt Test does not run the test itself.
    void init()
    {
        LmDocFixture::newDocument(1);
        QVERIFY(core());
        // insert() places on the plug-in's current page while graphs() reads the view's page. They
        // must be the same one, or tests would look for their graph in the wrong place. The cast
        // gives both sides one type, as QCOMPARE needs.
        QCOMPARE(m_impl.currentScene(), static_cast<LmCoreGraphicsScene*>(page()));
    }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // Insert: centred on the origin, selected, one undo step; an empty list
    // places nothing.
    void insertCentredSelectedOneStep()
    {
        // Steps are counted from here on, so the test does not depend on what a new document
        // leaves on the stack.
        const int steps = undo()->count();
        // The empty list is tried first, while the page still has no graph, so an item placed by
        // mistake would be noticed.
        QVERIFY(!insert(QJsonArray()));
        QCOMPARE(undo()->count(), steps);
        QVERIFY(graphs().isEmpty());

        LmGraphicsFuctionItem* item = insert(LmFunctionTest::threeFunctions());
        QVERIFY(item);
        QCOMPARE(graphs(), QList<LmGraphicsFuctionItem*>{item});
        QCOMPARE(undo()->count(), steps + 1);
        QVERIFY(item->isSelected());
        // The middle of the item is mapped to the page, not its position, which is its top left
        // origin. Half a unit is allowed on each axis, as an odd width or height puts the centre
        // between whole units.
        const QPointF centre = item->mapToScene(item->boundingRect().center());
        QVERIFY2(qAbs(centre.x()) < 0.5 && qAbs(centre.y()) < 0.5, qPrintable(QStringLiteral("%1 %2")
                                                                                  .arg(centre.x())
                                                                                  .arg(centre.y())));
        QCOMPARE(item->itemWidget()->functionIds().size(), 3);
        QVERIFY(!item->itemWidget()->functionIds().contains(-1));
        // This undo has to take away the inserted item, so the step counted above is the insertion
        // itself.
        undo()->undo();
        QVERIFY(graphs().isEmpty());
        undo()->redo();
        QCOMPARE(graphs().size(), 1);

        // The graph on its page, for a reviewer.
        QImage image(900, 620, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill, areas the page does not paint would
        // show garbage.
        image.fill(Qt::white);
        QPainter painter(&image);
        // The empty target rectangle means the whole image. The source is the graph with a margin
        // of 20 on the left, top and right and 60 below.
        page()->render(&painter, QRectF(), item->sceneBoundingRect().adjusted(-20, -20, 20, 60));
        painter.end();
        QVERIFY(image.save(LmFunctionTest::reviewDir() + QStringLiteral("/LmFunction_item.png")));
    }

    // Two pages added one after the other: the graph goes to the second; a
    // removed current page takes nothing.
    void currentPage()
    {
        // Replaces the one-page document that init() made. The page announced last becomes the
        // current one.
        LmDocFixture::newDocument(2);
        LmCoreGraphicsScene* last = m_impl.currentScene();
        QVERIFY(last);
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::lines(1));
        QVERIFY(item);
        // Asks Qt's own scene() of the item, so the check shows where the graph really lies.
        QCOMPARE(item->QGraphicsProxyWidget::scene(), static_cast<QGraphicsScene*>(last));
        m_impl.removeScene(last);
        QVERIFY(!m_impl.core(last));
        // The plug-in does not fall back to the first page: with no current page, the next
        // insert() gives null.
        QVERIFY(!m_impl.currentScene());
        QVERIFY(!insert(LmFunctionTest::lines(1)));
    }

    // A page announced twice keeps one core, so its graphs are written once;
    // after removeScene the page has no entry.
    void pageAnnouncedTwice()
    {
        LmFunctionCore* first = core();
        // init() has already checked that the page has a core, so this is the second announcement.
        m_impl.addScene(page());
        QCOMPARE(core(), first);
        QVERIFY(insert(LmFunctionTest::lines(1)));
        const QString lesson = m_out.filePath(QStringLiteral("twice.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        // Had two cores written the page, the lesson would hold the graph twice and two would be
        // found here.
        QCOMPARE(graphs().size(), 1);
        m_impl.addScene(page());
        // Announcements are not counted: one removal is enough even though the page was announced
        // twice.
        m_impl.removeScene(page());
        QVERIFY(!core());
    }

    // A lesson with a zoomed graph, saved as ".lmba" and opened again.
    void lessonRoundTrip()
    {
        const QJsonArray list = LmFunctionTest::threeFunctions();
        LmGraphicsFuctionItem* item = insert(list, QStringLiteral("-4"), QStringLiteral("6"));
        QVERIFY(item);
        // Changes the range after inserting, so the lesson has to store what the plot shows now
        // and not the bounds first given.
        item->itemWidget()->plot()->zoomInStep();
        const QStringList range = {item->itemWidget()->plotViewMinX(), item->itemWidget()->plotViewMinY(),
                                   item->itemWidget()->plotViewMaxX(), item->itemWidget()->plotViewMaxY()};
        // Makes sure the zoom took effect; otherwise the comparison after reopening would only
        // prove that the inserted range was kept.
        QVERIFY(range.first() != QLatin1String("-4"));
        // Away from the place insertion chose, so that a position missing from the lesson is
        // noticed.
        item->setPos(-100, 40);
        // Copied as a value, like the range above, because the item belongs to the document that
        // is replaced below.
        const QUuid uuid = item->uuid();
        const QString lesson = m_out.filePath(QStringLiteral("graphs.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        const QString review = LmFunctionTest::reviewDir() + QStringLiteral("/LmFunction_graphs.lmba");
        // QFile::copy() does not overwrite, so a copy from an earlier run has to go first. The
        // result is ignored because there may be none.
        QFile::remove(review);
        QVERIFY(QFile::copy(lesson, review));
        LmDocFixture::newDocument(1);
        // The page has to be empty before the import, so the graph found later can only come from
        // the file.
        QVERIFY(graphs().isEmpty());

        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(graphs().size(), 1);
        LmGraphicsFuctionItem* back = graphs().first();
        QCOMPARE(back->functions(), list);
        // The item and its widget each report a list; both are compared, so what is stored and
        // what is shown agree.
        QCOMPARE(back->itemWidget()->functionList(), list);
        QCOMPARE(back->itemWidget()->functionIds().size(), 3);
        const QStringList backRange = {back->itemWidget()->plotViewMinX(), back->itemWidget()->plotViewMinY(),
                                       back->itemWidget()->plotViewMaxX(), back->itemWidget()->plotViewMaxY()};
        QCOMPARE(backRange, range);
        QCOMPARE(back->pos(), QPointF(-100, 40));
        QCOMPARE(back->uuid(), uuid);
        // isHidden() tells whether the label itself was hidden, whether or not the widgets around
        // it are on screen. Three functions use labels 0 to 2, and the unused label 3 has to be
        // hidden.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!back->itemWidget()->labels().at(i)->isHidden());
        QVERIFY(back->itemWidget()->labels().at(3)->isHidden());
    }

    // A graph inserted later lies on top, also after the lesson is saved and
    // opened again.
    void stackingKept()
    {
        // The two graphs differ in their number of functions, which tells them apart after
        // reopening, when these pointers are no longer of use.
        LmGraphicsFuctionItem* lower = insert(LmFunctionTest::lines(1));
        LmGraphicsFuctionItem* upper = insert(LmFunctionTest::lines(2));
        QVERIFY(lower && upper);
        QVERIFY(upper->zValue() > lower->zValue());
        const QString lesson = m_out.filePath(QStringLiteral("stacking.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(graphs().size(), 2);
        // Both graphs are centred on the origin, so this point lies in both. Descending order puts
        // the topmost item first.
        const QList<QGraphicsItem*> top = page()->items(QPointF(0, 0), Qt::IntersectsItemShape, Qt::DescendingOrder);
        LmGraphicsFuctionItem* first = nullptr;
        for (QGraphicsItem* i : top) {
            // The hit may be a child of a graph, so its top-level item is tested. If nothing
            // matches, the last cast leaves null and the check below fails.
            if ((first = dynamic_cast<LmGraphicsFuctionItem*>(i->topLevelItem())))
                break;
        }
        QVERIFY(first);
        // Two functions mean that the graph inserted second is the one on top.
        QCOMPARE(first->functions().size(), 2);
    }

    // Elements as other files may hold them: the list is shown cut to six
    // (and written back whole while the graph is not changed), and bounds
    // that give no range give the default one.
    void elementsFromFiles_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("bounds");
        // The number of functions shown, which for long lists is less than the number in the file.
        QTest::addColumn<int>("functions");
        QTest::addColumn<QStringList>("range");
        const QStringList def = {QStringLiteral("-15.8"), QStringLiteral("-15.8"), QStringLiteral("15.8"),
                                 QStringLiteral("15.8")};
        // Four different values, so bounds read in the wrong order would not compare equal.
        const QStringList zoomed = {QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("4"),
                                    QStringLiteral("5")};
        QTest::newRow("three") << dataOf(LmFunctionTest::lines(3)) << zoomed << 3 << zoomed;
        // One more than fits: the smallest list that is cut.
        QTest::newRow("seven show six") << dataOf(LmFunctionTest::lines(7)) << zoomed << 6 << zoomed;
        QTest::newRow("eight show six") << dataOf(LmFunctionTest::lines(8)) << zoomed << 6 << zoomed;
        QTest::newRow("no functionData") << QString() << def << 0 << def;
        QTest::newRow("not JSON") << QStringLiteral("{oops") << def << 0 << def;
        QTest::newRow("empty array") << dataOf(QJsonArray()) << def << 0 << def;
        QTest::newRow("no bounds") << dataOf(LmFunctionTest::lines(1)) << QStringList() << 1 << def;
        // One bad bound discards all four: -2, 4 and 5 are usable, yet the default range is
        // expected on both axes.
        QTest::newRow("bound not a number")
            << dataOf(LmFunctionTest::lines(1))
            << QStringList{QStringLiteral("-2"), QStringLiteral("abc"), QStringLiteral("4"), QStringLiteral("5")} << 1
            << def;
        // Equal bounds count as no range: x from 4 to 4 is empty, and the valid y range of -3 to 5
        // is dropped with it.
        QTest::newRow("minimum not below maximum")
            << dataOf(LmFunctionTest::lines(1))
            << QStringList{QStringLiteral("4"), QStringLiteral("-3"), QStringLiteral("4"), QStringLiteral("5")} << 1
            << def;
    }

    // Imports one element straight through the core, without a lesson file, checks what is shown
    // and then exports the page again to see what is written.
    void elementsFromFiles()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, bounds);
        QFETCH(int, functions);
        QFETCH(QStringList, range);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmFunction"));
        section.appendChild(graphElement(doc, data, bounds));
        // An unknown element beside the graph has to be skipped; the count below stays at one.
        section.appendChild(doc.createElement(QStringLiteral("somethingElse")));
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(graphs().size(), 1);
        LmGraphicsFuctionItem* item = graphs().first();
        QCOMPARE(item->functions().size(), functions);
        QCOMPARE(item->itemWidget()->functionIds().size(), functions);
        const QStringList got = {item->itemWidget()->plotViewMinX(), item->itemWidget()->plotViewMinY(),
                                 item->itemWidget()->plotViewMaxX(), item->itemWidget()->plotViewMaxY()};
        QCOMPARE(got, range);
        if (functions == 0) {
            // A graph without functions still has a definite size and does not shrink to nothing,
            // though all its labels are hidden.
            QCOMPARE(item->size().toSize(), QSize(710, 516));
            for (LmMathMLViewWidget* label : item->itemWidget()->labels())
                QVERIFY(label->isHidden());
        }
        // Written back: what the file held.
        QDomDocument out;
        QDomElement outSection = out.createElement(QStringLiteral("LmFunction"));
        core()->exportSceneXml(&out, &outSection, QString());
        const QDomElement written = outSection.firstChildElement(QStringLiteral("functionItem"));
        QVERIFY(!written.isNull());
        const QJsonObject json =
            QJsonDocument::fromJson(LmQtConvert::readDomString(&written, QStringLiteral("functionData")).toUtf8())
                .object();
        // Missing or broken JSON parses to an empty document, whose array has size 0, so those
        // rows need no case of their own. For seven functions this is 7 while 6 are shown.
        const int inFile = QJsonDocument::fromJson(data.toUtf8()).object().value(QStringLiteral("functionArray")).toArray().size();
        QCOMPARE(json.value(QStringLiteral("functionArray")).toArray().size(), inFile);
        // The range is written as shown, not as read: where a bound was not a number, the file had
        // "5" here and "15.8" is written.
        QCOMPARE(LmQtConvert::readDomString(&written, QStringLiteral("plotViewMaxY")), range.at(3));
        // Something is held back exactly when the file has more than is shown: 7 against 6 leaves
        // a rest, 3 against 3 and 0 against 0 do not.
        QCOMPARE(item->notShown().isEmpty(), inFile <= functions);
    }

    // A graph shown in part keeps the functions it does not show behind the
    // shown ones: moved, or with its shown functions edited.
    void graphShownInPartKeepsTheRest_data()
    {
        QTest::addColumn<bool>("edit");
        // Moved, the graph writes six shown and two held back, 8 in all. Edited, three new
        // functions replace the six shown and the two stay behind them, which gives 5.
        QTest::addColumn<int>("written");
        QTest::newRow("moved") << false << 8;
        QTest::newRow("shown functions edited") << true << 5;
    }

    // Starts from eight functions, so that two are held back, then changes the graph in one of two
    // ways before exporting the page.
    void graphShownInPartKeepsTheRest()
    {
        QFETCH(bool, edit);
        QFETCH(int, written);
        const QJsonArray eight = LmFunctionTest::lines(8);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmFunction"));
        section.appendChild(graphElement(doc, dataOf(eight), QStringList()));
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(graphs().size(), 1);
        LmGraphicsFuctionItem* item = graphs().first();
        // The move happens in both rows, so the second also shows that moving and editing together
        // lose nothing.
        item->moveBy(40, 0);
        if (edit)
            item->setFunctionData(QStringLiteral("-5"), QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("5"),
                                  LmFunctionTest::lines(3));
        QDomDocument out;
        QDomElement outSection = out.createElement(QStringLiteral("LmFunction"));
        core()->exportSceneXml(&out, &outSection, QString());
        const QDomElement element = outSection.firstChildElement(QStringLiteral("functionItem"));
        // Unpacks the list from the written element, so the check is on what a lesson would hold
        // and not on what the item reports.
        const QJsonArray list =
            QJsonDocument::fromJson(LmQtConvert::readDomString(&element, QStringLiteral("functionData")).toUtf8())
                .object()
                .value(QStringLiteral("functionArray"))
                .toArray();
        QCOMPARE(list.size(), written);
        // The last two are the lesson's seventh and eighth, whatever came before.
        QCOMPARE(list.at(written - 2), eight.at(6));
        QCOMPARE(list.at(written - 1), eight.at(7));
    }

    // Formula text a lesson keeps that the formula library cannot take as it
    // stands (a token element holding elements): the lesson opens, the graph
    // shows what it can, and the text is written back as it was.
    void tokenHoldingElements_data()
    {
        // The first three texts use content markup, the fourth presentation markup, and the last
        // puts a content application inside a presentation operator.
        QTest::addColumn<QString>("mathMl");
        QTest::newRow("identifier holding an operator")
            << QStringLiteral("<math><apply><ci><divide/></ci><cn>1</cn><cn>2</cn></apply></math>");
        QTest::newRow("number holding an application")
            << QStringLiteral("<math><apply><plus/><cn><apply><divide/><ci>a</ci></apply></cn><ci>x</ci></apply></math>");
        QTest::newRow("symbol holding a relation")
            << QStringLiteral("<math><apply><csymbol><eq/></csymbol><ci>y</ci><ci>x</ci></apply></math>");
        QTest::newRow("presentation identifier holding a fraction")
            << QStringLiteral("<math><mi>y</mi><mo>=</mo><mi><mfrac><mi>x</mi><mn>2</mn></mfrac></mi></math>");
        QTest::newRow("operator holding an application")
            << QStringLiteral("<math><mi>y</mi><mo><apply><divide/><ci>x</ci></apply></mo><mn>2</mn></math>");
    }

    // Passes one such formula through import, display and export. Reaching the end also shows that
    // the formula did not stop the import.
    void tokenHoldingElements()
    {
        QFETCH(QString, mathMl);
        QJsonArray list;
        list.append(LmFunctionTest::entry(QStringLiteral("f"), mathMl, QStringLiteral("#ff0000")));
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmFunction"));
        section.appendChild(graphElement(doc, dataOf(list), QStringList()));
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(graphs().size(), 1);
        LmGraphicsFuctionItem* item = graphs().first();
        QCOMPARE(item->functions().size(), 1);
        // The label stays in use even for a formula that cannot be taken as it stands.
        QVERIFY(!item->itemWidget()->labels().first()->isHidden());
        QDomDocument out;
        QDomElement outSection = out.createElement(QStringLiteral("LmFunction"));
        core()->exportSceneXml(&out, &outSection, QString());
        const QDomElement written = outSection.firstChildElement(QStringLiteral("functionItem"));
        const QJsonObject json =
            QJsonDocument::fromJson(LmQtConvert::readDomString(&written, QStringLiteral("functionData")).toUtf8())
                .object();
        // Whole lists are compared, so name, colour and formula text must all come back exactly,
        // with nothing tidied up in the formula.
        QCOMPARE(json.value(QStringLiteral("functionArray")).toArray(), list);
    }

    // A page without graphs writes none; several are written topmost first.
    void sectionOrder()
    {
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmFunction"));
        // This first export adds nothing, which is why the same section can be used again for the
        // second one.
        core()->exportSceneXml(&doc, &section, QString());
        QVERIFY(section.firstChildElement().isNull());
        LmGraphicsFuctionItem* a = insert(LmFunctionTest::lines(1));
        LmGraphicsFuctionItem* b = insert(LmFunctionTest::lines(2));
        QVERIFY(a && b);
        // Turns the stacking against the order of insertion: the first graph is raised to 5 and
        // the second set to 1. The first element must then hold one function, so the order follows
        // the z value.
        a->setZValue(5);
        b->setZValue(1);
        core()->exportSceneXml(&doc, &section, QString());
        QDomElement first = section.firstChildElement(QStringLiteral("functionItem"));
        const QJsonObject firstJson =
            QJsonDocument::fromJson(LmQtConvert::readDomString(&first, QStringLiteral("functionData")).toUtf8())
                .object();
        QCOMPARE(firstJson.value(QStringLiteral("functionArray")).toArray().size(), 1);
        QCOMPARE(section.elementsByTagName(QStringLiteral("functionItem")).size(), 2);
    }

    // A duplicate shows the same functions, colours and range at the same
    // place, with a new uuid.
    void duplicate()
    {
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::threeFunctions(), QStringLiteral("-3"), QStringLiteral("7"));
        QVERIFY(item);
        item->setPos(33, -12);
        item->setZValue(4);
        // The copy is not placed on a page here, so the test owns it and the pointer deletes it at
        // the end.
        std::unique_ptr<LmItem> copyItem(item->deepCopy());
        auto* copy = dynamic_cast<LmGraphicsFuctionItem*>(copyItem.get());
        QVERIFY(copy);
        QVERIFY(copy->uuid() != item->uuid());
        // The uuid is kept both in the item and in its data under LmDataUuid. A copy that renewed
        // only one of them would fail here.
        QCOMPARE(copy->data(LmDataUuid).toUuid(), copy->uuid());
        QCOMPARE(copy->functions(), item->functions());
        QCOMPARE(copy->itemWidget()->functionIds().size(), 3);
        QCOMPARE(copy->itemWidget()->plotViewMinX(), QStringLiteral("-3"));
        QCOMPARE(copy->itemWidget()->plotViewMaxY(), QStringLiteral("7"));
        // The place and the z value are already set on the copy, before it belongs to any page.
        QCOMPARE(copy->pos(), QPointF(33, -12));
        QCOMPARE(copy->zValue(), 4.0);
    }

    // Dragging by the label column moves the graph as one undo step; a drag
    // on the plot pans the plot and leaves the graph in place; a drag that
    // ends where it began adds no step.
    void moveByDrag()
    {
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::threeFunctions());
        QVERIFY(item);
        // Delivers pending layout events first, because columnPoint() and plotPoint() read the
        // geometry of widgets.
        QApplication::processEvents();
        const QPointF start = item->pos();
        const int steps = undo()->count();

        const QString plotRange = item->itemWidget()->plotViewMinX();
        drag(item, plotPoint(item), QPointF(60, 30));
        QCOMPARE(item->pos(), start);
        QCOMPARE(undo()->count(), steps);
        // Without this check the two above would also pass if the mouse events had reached nothing
        // at all.
        QVERIFY2(item->itemWidget()->plotViewMinX() != plotRange, "the plot did not pan");

        drag(item, columnPoint(item), QPointF(60, 30));
        QCOMPARE(item->pos(), start + QPointF(60, 30));
        QCOMPARE(undo()->count(), steps + 1);
        undo()->undo();
        QCOMPARE(item->pos(), start);
        undo()->redo();
        QCOMPARE(item->pos(), start + QPointF(60, 30));

        // Press, two moves and release at one point: a gesture without distance must leave the
        // undo stack alone.
        drag(item, columnPoint(item), QPointF(0, 0));
        QCOMPARE(undo()->count(), steps + 1);

        // A graph that keeps no handles does not move.
        item->setData(LmDataNoHandles, true);
        drag(item, columnPoint(item), QPointF(25, 25));
        // Still the place reached by the redo above; the 25 by 25 drag has added nothing to it.
        QCOMPARE(item->pos(), start + QPointF(60, 30));
        QCOMPARE(undo()->count(), steps + 1);
    }

    // A transform gesture of the frame is one step, also when nothing
    // changed; undo restores the matrix exactly.
    void resizeStep()
    {
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::lines(2));
        QVERIFY(item);
        auto* dg = static_cast<LmGraphicsFunctionItemDelegate*>(item->delegate());
        const QTransform before = item->transform();
        const int steps = undo()->count();
        dg->beginGesture();
        // The change is made between beginGesture() and endGesture(), which together turn it into
        // one step. The two scales differ, so mixed-up axes would be noticed.
        item->setTransform(QTransform::fromScale(1.5, 1.25));
        dg->endGesture();
        QCOMPARE(undo()->count(), steps + 1);
        undo()->undo();
        QCOMPARE(item->transform(), before);
        undo()->redo();
        QCOMPARE(item->transform(), QTransform::fromScale(1.5, 1.25));
        dg->beginGesture();
        dg->endGesture();
        // One step from the scaling and one from the empty gesture. This differs from a move,
        // where a drag without distance adds none.
        QCOMPARE(undo()->count(), steps + 2);
    }

    // Removing through the frame is one step; undo puts the graph back where
    // it was.
    void removeStep()
    {
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::lines(2));
        QVERIFY(item);
        // Set directly and not through the undo stack, so undoing the removal has to bring back
        // this very place.
        item->setPos(-70, 25);
        const int steps = undo()->count();
        item->delegate()->remove(true, false);
        QCOMPARE(undo()->count(), steps + 1);
        QVERIFY(graphs().isEmpty());
        undo()->undo();
        // The same object returns, not a rebuilt one. The undo step must therefore keep the item
        // alive while it is off the page.
        QCOMPARE(graphs(), QList<LmGraphicsFuctionItem*>{item});
        QCOMPARE(item->pos(), QPointF(-70, 25));
        undo()->redo();
        QVERIFY(graphs().isEmpty());
    }

    // Editing in the dialog is one step holding the old and the new list and
    // range; closing without insert changes nothing.
    void editStep()
    {
        const QJsonArray old = LmFunctionTest::lines(2);
        LmGraphicsFuctionItem* item = insert(old, QStringLiteral("-5"), QStringLiteral("5"));
        QVERIFY(item);
        const int steps = undo()->count();
        // Created before the dialog is asked for, since the signal's argument is how the test gets
        // hold of the dialog.
        QSignalSpy opened(item, &LmGraphicsFuctionItem::sigEditDialogOpened);

        // Sends the signal of the edit button itself, so the button need not be visible or under
        // the mouse.
        emit static_cast<LmGraphicsFunctionItemDelegate*>(item->delegate())->sigItemEditBtnClicked();
        QCOMPARE(opened.size(), 1);
        // The dialog deletes itself after closing. QPointer becomes null then, where a plain
        // pointer would dangle.
        QPointer<LmFunctionMainWidget> dialog = qobject_cast<LmFunctionMainWidget*>(opened.last().at(0).value<QWidget*>());
        QVERIFY(dialog);
        QCOMPARE(dialog->rows().size(), 2);
        QCOMPARE(dialog->plot()->minXText(), QStringLiteral("-5"));
        dialog->titleBar()->closeButton()->click();
        // Deletion needs the event loop, so this waits with events running instead of checking
        // once.
        QTRY_VERIFY(!dialog);
        QCOMPARE(undo()->count(), steps);
        QCOMPARE(item->functions(), old);

        emit static_cast<LmGraphicsFunctionItemDelegate*>(item->delegate())->sigItemEditBtnClicked();
        // The spy now holds two entries; the last one is the dialog just opened.
        dialog = qobject_cast<LmFunctionMainWidget*>(opened.last().at(0).value<QWidget*>());
        QVERIFY(dialog);
        dialog->updateFunctionView(LmFunctionMainWidget::presetFormulas().at(1));
        QCOMPARE(dialog->rows().size(), 3);
        // Changes the range as well as the list, so that the single step below has to carry both.
        dialog->plot()->zoomOutStep();
        // Read before the insert button is pressed, because the dialog is gone afterwards.
        const QString newMinX = dialog->plot()->minXText();
        dialog->insertButton()->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(undo()->count(), steps + 1);
        QCOMPARE(item->functions().size(), 3);
        QCOMPARE(item->functions().at(2).toObject().value(QStringLiteral("functionName")).toString(),
                 QStringLiteral("y=x^2"));
        QCOMPARE(item->itemWidget()->plotViewMinX(), newMinX);
        undo()->undo();
        QCOMPARE(item->functions(), old);
        // Undo has to bring back the range together with the list, as the same step changed both.
        QCOMPARE(item->itemWidget()->plotViewMinX(), QStringLiteral("-5"));
        undo()->redo();
        QCOMPARE(item->functions().size(), 3);
    }

    // The edit button: among the frame's buttons on the teaching board,
    // below the frame's lower right corner elsewhere.
    void editButtonPlace()
    {
        LmGraphicsFuctionItem* item = insert(LmFunctionTest::lines(1));
        QVERIFY(item);
        core()->showFrame(item);
        auto* dg = static_cast<LmGraphicsFunctionItemDelegate*>(item->delegate());
        QVERIFY(dg->editButton());
        // The board was made with LmScenarioPrepare, so this is the case where the edit button
        // stands apart from the frame's own buttons.
        QVERIFY(!dg->buttons().contains(dg->editButton()));
        // Shown again (as every change of the graph does): the frame keeps
        // one set of buttons.
        const int buttons = dg->buttons().size();
        core()->showFrame(item);
        page()->updateSelectionFrame();
        item->setFunctionData(QStringLiteral("-3"), QStringLiteral("-3"), QStringLiteral("3"), QStringLiteral("3"),
                              LmFunctionTest::lines(2));
        core()->showFrame(item);
        // Compared with the count after the first showing: two more showings and one change must
        // not pile up further buttons.
        QCOMPARE(dg->buttons().size(), buttons);
        // Places the handles for the frame's present size before the button's position is compared
        // with it.
        dg->positionHandles();
        const QRectF r = dg->frame()->boundingRect();
        // The button starts 4 units below the frame's bottom edge.
        QCOMPARE(dg->editButton()->pos().y(), r.bottom() + 4);
    }

    // The open event: from a worker thread it opens a dialog on the GUI
    // thread and logs 115001 once; another title does nothing.
    void openEvent_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("openFunctionDialog") << QStringLiteral("openFunctionDialog") << 1;
        QTest::newRow("openMathDialog") << QStringLiteral("openMathDialog") << 0;
    }

    void openEvent()
    {
        QFETCH(QString, title);
        QFETCH(int, dialogs);
        QSignalSpy opened(&m_impl, &LmFunctionImpl::sigDialogOpened);
        // The log carries on from row to row and from test to test, so only the increase is
        // checked.
        const int logged = lmUsageLogCount(LmFunctionImpl::kUsageOpen);
        ctkDictionary props;
        props.insert(QStringLiteral("title"), title);
        const ctkEvent event(QStringLiteral("org/vantrel/LmBoard/Function"), props);
        // The lambda holds its own copy of the event, so the worker thread does not depend on the
        // test's local variable.
        QThread* worker = QThread::create([this, event] { m_impl.handleEvent(event); });
        worker->start();
        // The GUI thread stands still in this wait. handleEvent() must therefore return without
        // waiting for the dialog to open, or the wait would run out.
        QVERIFY(worker->wait(20000));
        // QThread::create() leaves the thread object to its caller, and it may only be deleted
        // after the thread has finished.
        delete worker;
        if (dialogs) {
            // The dialog opens once the GUI thread handles events again, which this waiting check
            // lets it do.
            QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 20000);
        } else {
            // Gives a call queued by mistake the time to arrive; checking at once would prove
            // nothing.
            QTest::qWait(50);
            QCOMPARE(opened.size(), 0);
        }
        QCOMPARE(lmUsageLogCount(LmFunctionImpl::kUsageOpen), logged + dialogs);
        if (dialogs) {
            QPointer<LmFunctionMainWidget> dialog = m_impl.dialog();
            QVERIFY(dialog);
            // Widgets have to live in the GUI thread, although the event came from another one.
            QCOMPARE(dialog->thread(), QCoreApplication::instance()->thread());
            dialog->close();
            // Waits until the dialog is really gone, so that the next test starts without one.
            QTRY_VERIFY(!dialog);
        }
    }

    // Every press of the tool button makes a fresh dialog and logs once.
    void toolButton()
    {
        // initInterface() is only called when there is no button yet, so the test works whether or
        // not the interface was set up before.
        QVERIFY(m_impl.toolButton() || m_impl.initInterface());
        QVERIFY(m_impl.toolButton());
        QCOMPARE(m_impl.toolButton()->property("type").toInt(), 27);
        const int logged = lmUsageLogCount(LmFunctionImpl::kUsageOpen);
        m_impl.toolButton()->click();
        QPointer<LmFunctionMainWidget> first = m_impl.dialog();
        QVERIFY(first);
        first->close();
        // The first dialog must be gone before the second press, so that dialog() below can only
        // mean a new one.
        QTRY_VERIFY(!first);
        m_impl.toolButton()->click();
        QVERIFY(m_impl.dialog());
        QCOMPARE(lmUsageLogCount(LmFunctionImpl::kUsageOpen), logged + 2);
        // Insert from the dialog places the graph.
        m_impl.dialog()->updateFunctionView(LmFunctionMainWidget::presetFormulas().at(0));
        // Uses the dialog from the second press, which is still open.
        m_impl.dialog()->insertButton()->click();
        QCOMPARE(graphs().size(), 1);
        QCOMPARE(graphs().first()->functions().first().toObject().value(QStringLiteral("functionName")).toString(),
                 QStringLiteral("y=x+1"));
    }
};

// Creates the application object that widgets need and runs the private slots in the order they
// are declared. The moc file follows because the class is declared in this source file and not in
// a header.
QTEST_MAIN(tst_FunctionGraph)
#include "tst_functiongraph.moc"
