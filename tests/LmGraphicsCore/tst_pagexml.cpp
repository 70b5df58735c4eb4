// Page XML: a two-page board written and read back through the page scenes.

#include "ItemEffectData.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"
#include "SceneEffectData.h"
#include "tst_support.h"

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <future>

// Each test builds a Board, fills pages with small test items and holds two ways through the page
// scenes against each other: the DOM pair exportXmlScene and importXmlScene, and the byte pair
// exportPageXml and importPageXml. The log kept by the test interface tells which core handled a
// section, in which order, and whether it streamed. The later tests feed in text that is too deep,
// too large, cut short or merely odd, and check what the page holds afterwards. Data slots ending
// in _data supply the rows for the test of the same name.
class TstPageXml : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTripTwoPages();
    void sectionsFollowCoreOrder();
    void unknownSectionIsKept();
    void backgroundPictureStaysInDocument();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void resourcesOfPage();
    void streamedPageIsTheDomPage();
    void streamedSectionsFollowCoreOrder_data();
    void streamedSectionsFollowCoreOrder();
    void refusedPageStaysAsItWas_data();
    void refusedPageStaysAsItWas();
    void refusedPageIsWrittenBackUnchanged();
    void textOnlyTheDomReadsStillOpens();
    void backgroundPictureIsBounded_data();
    void backgroundPictureIsBounded();

private:
    // Declaration order matters here: C++ destroys members in reverse, so view goes first and can
    // still report to iface. With the two swapped, the view would call an object that is already
    // gone.
    struct Board
    {
        TstInterface iface; // outlives the view, which tells it about every page it drops
        LmGraphicsView view;
    };
    // Makes the page through the view and adds it there, so the caller just borrows the pointer.
    // roundTripTwoPages counts on the view listing pages in the order they were made.
    static LmGraphicsScene* newPage(Board& b, const QString& name)
    {
        LmGraphicsScene* s = b.view.createScene();
        s->setProperty("tstName", name);
        b.view.addScene(s, -1, false);
        return s;
    }
    // The page takes the box over in addItem. The returned pointer is for setting up or comparing,
    // and holds as long as the page keeps the box.
    static TstBoxItem* addBox(LmGraphicsScene* s, const QString& label, const QPointF& pos)
    {
        auto* box = new TstBoxItem;
        box->label = label;
        box->setPos(pos);
        s->addItem(box);
        return box;
    }
    // An empty string means the export failed, and out is then left untouched. Otherwise out
    // shares the tree with the local document, since QDomDocument copies are shallow, so a test
    // can go on to edit that tree and read it back.
    static QString writePage(LmGraphicsScene* s, const QString& resDir, QDomDocument* out = nullptr)
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        if (!s->exportXmlScene(&doc, &root, resDir))
            return QString();
        if (out)
            *out = doc;
        return doc.toString(4);
    }
    // The tree goes through LmXmlWriter rather than toString, which gives bytes that can be
    // compared one for one with those of exportPageXml.
    static QByteArray domPage(LmGraphicsScene* s, const QString& resDir)
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        s->exportXmlScene(&doc, &root, resDir);
        return LmXmlWriter::fromDom(doc);
    }
    // False stands for two cases: text that is not well-formed XML, and a page that the scene
    // itself refuses.
    static bool readPage(LmGraphicsScene* s, const QString& text, const QString& resDir)
    {
        QDomDocument doc;
        if (!doc.setContent(text))
            return false;
        QDomElement root = doc.documentElement();
        return s->importXmlScene(&doc, &root, resDir);
    }
};

// Qt Test calls this before each test function and each data row. The boards are locals of the
// tests, so by now their items must be destroyed; a leaked item is therefore reported by the test
// that follows the one that made it.
void TstPageXml::init()
{
    QCOMPARE(TstBoxItem::liveCount, 0);
    QCOMPARE(TstRefItem::liveCount, 0);
}

void TstPageXml::roundTripTwoPages()
{
    QTemporaryDir dir;
    const QString resDir = dir.filePath(QStringLiteral("res"));
    QStringList pages;
    QList<QUuid> ids;
    QUuid boxId;
    {
        // The first board lives in its own block, so it is torn down before anything is read. What
        // the second board shows can then come from the written text alone.
        Board b;
        b.view.addCoreInterface(&b.iface);
        LmGraphicsScene* p1 = newPage(b, QStringLiteral("p1"));
        LmGraphicsScene* p2 = newPage(b, QStringLiteral("p2"));
        TstBoxItem* a = addBox(p1, QStringLiteral("A"), QPointF(-200, -100));
        TstBoxItem* c = addBox(p1, QStringLiteral("C"), QPointF(50, 60));
        c->setZValue(4);
        c->resize(160, 90);
        c->setTransform(QTransform().rotate(30));
        c->setBrush(QColor(Qt::red));
        auto* ref = new TstRefItem;
        // Holds the uuids of both boxes as text. They can be resolved on reading once the boxes
        // exist, which ties this item to the order in which the cores run.
        ref->refs << LmItem::uuidText(a->uuid()) << LmItem::uuidText(c->uuid());
        p1->addItem(ref);
        addBox(p2, QStringLiteral("Z"), QPointF(1, 2))->setVisible(false);
        p2->setBackColor(QColor(QStringLiteral("#ff204060")));
        LmGraphicsScene::SceneViewState vs;
        vs.setLastSceneCenter(QPointF(12.5, -7));
        vs.setZoomFactor(1.5);
        vs.setHorizontalPosition(3);
        vs.setVerticalPostition(4);
        vs.setViewSceneRect(QRectF(-10, -20, 300, 200));
        p2->setViewState(vs);
        boxId = c->uuid();
        // ids and pages grow together, so index i stands for the same page in both lists when they
        // are read back.
        for (LmGraphicsScene* s : b.view.sceneList()) {
            ids << s->uuid();
            pages << writePage(s, resDir);
            QVERIFY(!pages.last().isEmpty());
        }
        // The written pages, for a reviewer.
        for (int i = 0; i < pages.size(); ++i) {
            // Written to the test build folder and not to the temporary one, so page1.xml and
            // page2.xml are still there when the test has ended.
            QFile f(LmTestPaths::testBuildDir("/page%1.xml").arg(i + 1));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pages.at(i).toUtf8());
        }
    }
    // Zero here shows that dropping the view also destroyed its pages and their boxes.
    QCOMPARE(TstBoxItem::liveCount, 0);

    Board b;
    b.view.addCoreInterface(&b.iface);
    for (int i = 0; i < pages.size(); ++i) {
        LmGraphicsScene* s = b.view.addImportScene();
        s->setProperty("tstName", QStringLiteral("p%1").arg(i + 1));
        // The test hands the uuid over itself, before reading. The comparison after the loop then
        // shows that reading does not put another one in its place.
        s->setUuid(ids.at(i));
        QVERIFY(readPage(s, pages.at(i), resDir));
        // Filling a page from text must not count as a change by the user.
        QVERIFY(!s->isModified());
    }
    QCOMPARE(b.view.sceneCount(), 2);
    LmGraphicsScene* p1 = b.view.sceneAt(0);
    LmGraphicsScene* p2 = b.view.sceneAt(1);
    QCOMPARE(p1->uuid(), ids.at(0));
    QCOMPARE(p2->uuid(), ids.at(1));

    // QMap keeps its keys sorted, so the labels compare as A, C whatever order items() returns
    // them in.
    QMap<QString, TstBoxItem*> boxes;
    TstRefItem* ref = nullptr;
    for (QGraphicsItem* item : p1->items()) {
        if (auto* box = dynamic_cast<TstBoxItem*>(item))
            boxes.insert(box->label, box);
        if (auto* r = dynamic_cast<TstRefItem*>(item))
            ref = r;
    }
    QCOMPARE(boxes.keys(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    TstBoxItem* c = boxes.value(QStringLiteral("C"));
    QCOMPARE(c->uuid(), boxId);
    // The uuid is held twice, by the item's own accessor and in its item data, and both must agree
    // after reading.
    QCOMPARE(c->data(LmDataUuid).toUuid(), boxId);
    QCOMPARE(c->pos(), QPointF(50, 60));
    QCOMPARE(c->zValue(), 4.0);
    QCOMPARE(c->size(), QSizeF(160, 90));
    QCOMPARE(c->rect(), QRectF(0, 0, 160, 90));
    // For a turn by 30 degrees m12 is the sine, 0.5. The comparison is fuzzy because the matrix
    // has been through text and may differ in the last digits.
    QVERIFY(qFuzzyCompare(c->transform().m12(), QTransform().rotate(30).m12()));
    QCOMPARE(c->brush().color(), QColor(Qt::red));
    QCOMPARE(boxes.value(QStringLiteral("A"))->pos(), QPointF(-200, -100));
    QVERIFY(ref);
    QCOMPARE(ref->found, 2); // the reference core ran after the box core

    QCOMPARE(p2->getBackColor(), QColor(QStringLiteral("#ff204060")));
    QCOMPARE(p2->viewState().lastSceneCenter(), QPointF(12.5, -7));
    QCOMPARE(p2->viewState().zoomFactor(), 1.5);
    QCOMPARE(p2->viewState().horizontalPosition(), 3);
    QCOMPARE(p2->viewState().verticalPosition(), 4);
    QCOMPARE(p2->viewState().viewSceneRect(), QRectF(-10, -20, 300, 200));
    const QList<QGraphicsItem*> p2items = p2->boardItems();
    // QCOMPARE leaves the test when it fails, so first() on the next line is not reached with an
    // empty list.
    QCOMPARE(p2items.size(), 1);
    QVERIFY(!p2items.first()->isVisible());

    // Written again, the pages are the same text.
    QCOMPARE(writePage(p1, resDir), pages.at(0));
    // Comparing whole texts also catches values that the checks above do not look at one by one.
    QCOMPARE(writePage(p2, resDir), pages.at(1));
}

void TstPageXml::sectionsFollowCoreOrder()
{
    Board b;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    addBox(p, QStringLiteral("x"), QPointF());
    QDomDocument doc;
    // Making the page and its box may already have logged something; clearing here leaves the
    // entries of this one export.
    b.iface.coreLog.clear();
    writePage(p, QString(), &doc);
    QStringList tags;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    // The page's own three sections come first, then one for each core. The refs section is
    // written although the page holds no reference item.
    QCOMPARE(tags, QStringList({QStringLiteral("page"), QStringLiteral("transform"), QStringLiteral("back"),
                                QStringLiteral("boxes"), QStringLiteral("refs")}));
    QCOMPARE(doc.documentElement().firstChildElement(QStringLiteral("refs")).attribute(QStringLiteral("objectCoreOrder")),
             QStringLiteral("10"));
    QCOMPARE(b.iface.coreLog, QStringList({QStringLiteral("export:boxes"), QStringLiteral("export:refs")}));

    // Reading: sections are handed out by core order, not by document order.
    QDomElement root = doc.documentElement();
    // appendChild moves a node that is already in the tree, it does not copy it. The document
    // order becomes refs, boxes, while the order numbers stay as they were.
    root.appendChild(root.firstChildElement(QStringLiteral("boxes"))); // boxes now after refs
    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    b.iface.coreLog.clear();
    QVERIFY(q->importXmlScene(&doc, &root, QString()));
    QCOMPARE(b.iface.coreLog, QStringList({QStringLiteral("import:boxes"), QStringLiteral("import:refs")}));
}

void TstPageXml::unknownSectionIsKept()
{
    Board b;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    QDomDocument doc;
    writePage(p, QString(), &doc);
    QDomElement root = doc.documentElement();
    // An element no core of this board answers to. It has an attribute, a child and text, so
    // keeping just the empty tag would not pass.
    QDomElement alien = doc.createElement(QStringLiteral("LmAlienItems"));
    alien.setAttribute(QStringLiteral("objectCoreOrder"), 3);
    QDomElement child = doc.createElement(QStringLiteral("alien"));
    child.appendChild(doc.createTextNode(QStringLiteral("keep me")));
    alien.appendChild(child);
    root.appendChild(alien);

    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    QVERIFY(q->importXmlScene(&doc, &root, QString()));
    QDomDocument again;
    // Written into a fresh document, so the section can come from nowhere but the page q, which
    // must have carried it along from reading.
    writePage(q, QString(), &again);
    const QDomElement kept = again.documentElement().firstChildElement(QStringLiteral("LmAlienItems"));
    QVERIFY(!kept.isNull());
    QCOMPARE(LmQtConvert::readDomString(kept, QStringLiteral("alien")), QStringLiteral("keep me"));
}

void TstPageXml::backgroundPictureStaysInDocument()
{
    QTemporaryDir docDir;
    const QString resDir = docDir.filePath(QStringLiteral("res"));
    // The picture starts out in a folder unrelated to the document, so finding it under resDir
    // later proves that it was copied.
    QTemporaryDir elsewhere;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString source = elsewhere.filePath(QStringLiteral("back.png"));
    QVERIFY(picture.save(source));

    Board b;
    // No core interface is added in this test: the background belongs to the page itself and needs
    // no core to be written or read.
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    p->setBackPixPath(source);
    QDomDocument doc;
    // Passed with the platform's own separators, yet the path in the XML must use forward slashes.
    // The res folder does not exist yet, so the export has to create it.
    writePage(p, QDir::toNativeSeparators(resDir), &doc);
    // The picture was taken into the document's resource folder.
    const QDomElement back = doc.documentElement().firstChildElement(QStringLiteral("back"));
    // The stored path starts at the document folder, one level above resDir: the file back.png in
    // the folder res becomes /res/back.png. The document can then be moved without breaking the
    // link.
    QCOMPARE(LmQtConvert::readDomString(back, QStringLiteral("pix")), QStringLiteral("/res/back.png"));
    QVERIFY(QFile::exists(resDir + QStringLiteral("/back.png")));
    QCOMPARE(p->getSceneAllResources(), QStringList{QStringLiteral("back.png")});

    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    QDomElement root = doc.documentElement();
    QVERIFY(q->importXmlScene(&doc, &root, resDir));
    // Both sides are cleaned first, so a doubled separator or a dot segment does not count as a
    // difference.
    QCOMPARE(QDir::cleanPath(q->getBackPixPath()), QDir::cleanPath(resDir + QStringLiteral("/back.png")));

    // A name that leaves the document folder is not followed.
    QDomElement pix = back.firstChildElement(QStringLiteral("pix"));
    // back and pix are handles into the same tree as root, so this edit is what the next import
    // reads.
    pix.firstChild().setNodeValue(QStringLiteral("/../../etc/passwd"));
    LmGraphicsScene* r = newPage(b, QStringLiteral("r"));
    // The page itself is still accepted; just the picture path is dropped.
    QVERIFY(r->importXmlScene(&doc, &root, resDir));
    QVERIFY(r->getBackPixPath().isEmpty());
}

void TstPageXml::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("empty root") << QStringLiteral("<root/>");
    // Well-formed XML, so the parser lets it through and the values themselves are put to the
    // test: words for numbers, 1e999 beyond the range of a double, three numbers for a point, two
    // for a matrix and a negative size.
    QTest::newRow("garbage values") << QStringLiteral(
        "<root><transform><zoom>abc</zoom><centerX>1e999</centerX></transform><back><color>not a colour</color></back>"
        "<boxes><TstBox id=\"nonsense\" z=\"x\"><pos>1,2,3</pos><transform>1,2</transform><size>-5,zz</size></TstBox></boxes></root>");
    QTest::newRow("unknown items") << QStringLiteral("<root><refs><Whatever/></refs><boxes>text only</boxes></root>");
}

void TstPageXml::badInputChangesNothing()
{
    QFETCH(QString, xml);
    Board b;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    // Yellow is set so that a fallback to some default colour would be noticed as well as a wrong
    // one.
    p->setBackColor(Qt::yellow);
    const QUuid id = p->uuid();
    QVERIFY(readPage(p, xml, QString()));
    QCOMPARE(p->uuid(), id);
    QCOMPARE(p->getBackColor(), QColor(Qt::yellow));
    QVERIFY(p->viewState().zoomFactor() > 0);
    // The garbage row may or may not leave a box behind. Any box that is there must be usable: a
    // matrix without an inverse cannot map points back into the item, and a z value that is not a
    // number cannot be ordered against others.
    for (QGraphicsItem* item : p->boardItems()) {
        QVERIFY(item->transform().isInvertible());
        QVERIFY(qIsFinite(item->zValue()));
    }
    // Null arguments are refused.
    QVERIFY(!p->importXmlScene(nullptr, nullptr, QString()));
    QVERIFY(!p->exportXmlScene(nullptr, nullptr, QString()));
}

void TstPageXml::resourcesOfPage()
{
    Board b;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    // Boxes 1 and 3 name the same file, so three boxes must give two names. The list is sorted
    // below because the test asks nothing of its order.
    addBox(p, QStringLiteral("1"), QPointF())->resource = QStringLiteral("aa.png");
    addBox(p, QStringLiteral("2"), QPointF())->resource = QStringLiteral("bb.mp3");
    addBox(p, QStringLiteral("3"), QPointF())->resource = QStringLiteral("aa.png");
    QStringList names = p->getSceneAllResources();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("aa.png"), QStringLiteral("bb.mp3")}));
}

void TstPageXml::streamedPageIsTheDomPage()
{
    // One page with what the page and the item bases write: view state,
    // background, page and item effects, masks, links, hidden, transparent and
    // turned items, text that needs escapes, and a section no core reads.
    QTemporaryDir dir;
    const QString resDir = dir.filePath(QStringLiteral("res"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("back.png"))));
    QByteArray text;
    {
        Board a;
        a.view.addCoreInterface(&a.iface);
        LmGraphicsScene* p = newPage(a, QStringLiteral("p"));
        p->setBackColor(QColor(QStringLiteral("#80102030")));
        p->setBackPixPath(dir.filePath(QStringLiteral("back.png")));
        LmGraphicsScene::SceneViewState vs;
        vs.setLastSceneCenter(QPointF(1.25, -3));
        vs.setZoomFactor(2);
        vs.setViewSceneRect(QRectF(-5, -5, 100, 60));
        p->setViewState(vs);
        p->sceneEffectData()->setEffectData({{QStringLiteral("type"), 3}});
        p->sceneEffectData()->setItemEffectList({QStringLiteral("e1"), QStringLiteral("e2")});
        // The label gathers what XML cannot carry as it stands in every place: markup characters,
        // both kinds of quotes, a line break, a tab and the sequence that closes a CDATA section.
        TstBoxItem* plain = addBox(p, QStringLiteral("<plain & \"quoted\">\n'line'\t]]>"), QPointF(-10.5, 20));
        TstBoxItem* rich = addBox(p, QString::fromUtf8("\xe6\xbc\xa2\xf0\x9f\x98\x80"), QPointF(100, 200));
        rich->setVisible(false);
        rich->setOpacity(0.5);
        rich->setRotation(30);
        rich->setScale(1.5);
        rich->setTransformOriginPoint(10, 5);
        rich->setTransform(QTransform().shear(0.2, 0));
        rich->setSourceUrl(QStringLiteral("http://example.invalid/a?b=1&c=\"2\""));
        rich->setColor(QColor(Qt::cyan));
        rich->delegate()->setSuperLinkInfo({{QStringLiteral("url"), QStringLiteral("page://2")}}, false);
        rich->delegate()->setLocked(true);
        rich->showMaskLayer(true, false, false);
        QPainterPath wiped;
        wiped.addRect(0, 0, 10, 10);
        rich->addMaskPath(wiped, true);
        rich->itemEffectData()->setEffectData(0, {{QStringLiteral("type"), 2}, {QStringLiteral("speed"), 1.5}});
        rich->sceneEffectData()->setItemEffectList({QStringLiteral("x")});
        auto* ref = new TstRefItem;
        ref->refs << LmItem::uuidText(plain->uuid()) << LmItem::uuidText(rich->uuid());
        p->addItem(ref);

        const QByteArray dom = domPage(p, resDir);
        // The same page through both writers must give the same bytes, down to the indentation.
        QCOMPARE(p->exportPageXml(resDir), dom);
        // A section of a core this board does not have, kept by whoever reads it.
        text = dom;
        // The section is indented just as the writer would do it, since the text is compared byte
        // for byte after being read and written again. It stands last although its order 3 is
        // below the 10 of refs, so a kept section is expected back at that place.
        text.replace("</root>", "    <LmAlienItems objectCoreOrder=\"3\">\n        <alien a=\"1\">keep &amp; me</alien>\n"
                                "    </LmAlienItems>\n</root>");
    }
    QFile out(LmTestPaths::testBuildDir("/streamed-page.xml"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();

    // Read and written again: streamed by a streaming core, read by the DOM and
    // streamed, read and written by the DOM; every time the same bytes.
    Board b;
    // Switches the box core to reading from the stream. The reference core still gets a DOM, which
    // is why the log below shows two different kinds of import for one page.
    b.iface.streamBoxes = true;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    b.iface.coreLog.clear();
    QString error;
    QVERIFY2(q->importPageXml(text, resDir, &error), qPrintable(error));
    QCOMPARE(b.iface.coreLog, QStringList({QStringLiteral("stream-import:boxes"), QStringLiteral("import:refs")}));
    QVERIFY(!q->isModified());
    QCOMPARE(q->exportPageXml(resDir), text);
    // The second writer is checked on the page that was streamed in, so a value lost by either
    // reader or writer would show.
    QCOMPARE(domPage(q, resDir), text);
    QVERIFY(q->backPixError().isEmpty());

    LmGraphicsScene* r = newPage(b, QStringLiteral("r"));
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    QDomElement root = doc.documentElement();
    QVERIFY(r->importXmlScene(&doc, &root, resDir));
    QCOMPARE(r->exportPageXml(resDir), text);

    // Read ahead on another thread: a page whose cores build DOMs is read
    // from it, one with a streaming core from the text; the same bytes again.
    const LmGraphicsScene::PageAhead ahead =
        std::async(std::launch::async, [&text]() { return LmGraphicsScene::readPageAhead(text); }).get();
    // readPageAhead works from the bytes alone and touches no page, so it can run on another
    // thread. get() waits for it, which keeps the text captured by reference alive for the whole
    // run.
    QVERIFY(ahead.ok);
    // Half of the text leaves the root element open, and reading ahead must already report that.
    QVERIFY(!LmGraphicsScene::readPageAhead(text.left(text.size() / 2)).ok);
    // A page whose streaming core's section is named is read ahead as tokens,
    // read on the page's thread without parsing.
    b.iface.streamBoxes = true;
    // The reading ahead has no page to ask, so the names of the streamed sections are fetched from
    // a page first and passed along.
    const QStringList streamed = newPage(b, QStringLiteral("names"))->streamedSections();
    QCOMPARE(streamed, QStringList(QStringLiteral("boxes")));
    const LmGraphicsScene::PageAhead tokens =
        std::async(std::launch::async, [&]() { return LmGraphicsScene::readPageAhead(text, streamed); }).get();
    QVERIFY(tokens.ok);
    QVERIFY(!tokens.tokens.isNull());
    // The result carries one form or the other: here tokens and no DOM, further down a DOM and no
    // tokens.
    QVERIFY(tokens.doc.isNull());
    QVERIFY(!LmGraphicsScene::readPageAhead(text.left(text.size() / 2), streamed).ok);
    // Named sections the page does not have: a DOM as before.
    const LmGraphicsScene::PageAhead other = LmGraphicsScene::readPageAhead(text, {QStringLiteral("nothere")});
    QVERIFY(other.ok);
    QVERIFY(other.tokens.isNull());
    // Comparing two QDomDocument objects asks whether they share one tree, not whether their
    // contents match. Writing both out compares what they hold.
    QCOMPARE(LmXmlWriter::fromDom(other.doc), LmXmlWriter::fromDom(ahead.doc));
    // read points at one of the results above, which are locals of the test and outlive the loop.
    struct Case
    {
        bool streaming;
        const LmGraphicsScene::PageAhead* read;
    };
    // The middle case pairs a streaming core with a result that holds a DOM, so the core's section
    // has to come from the text. Tokens are tried with the streaming core alone, for whose section
    // they were read.
    for (const Case& c : {Case{false, &ahead}, Case{true, &ahead}, Case{true, &tokens}}) {
        const bool streaming = c.streaming;
        b.iface.streamBoxes = streaming;
        // The names come out as s00, s10 and s11: whether the core streams, then whether tokens
        // were used.
        LmGraphicsScene* s = newPage(b, QStringLiteral("s%1%2").arg(streaming).arg(c.read == &tokens));
        b.iface.coreLog.clear();
        QVERIFY2(s->importPageAhead(text, *c.read, resDir, &error), qPrintable(error));
        // value(0) gives an empty string for an empty log, so a core that was not called fails the
        // comparison instead of reading past the end.
        QCOMPARE(b.iface.coreLog.value(0),
                 streaming ? QStringLiteral("stream-import:boxes") : QStringLiteral("import:boxes"));
        QVERIFY(!s->isModified());
        // The reading state must be over once the import returns, or the page would go on behaving
        // as if half read.
        QVERIFY(!s->isReadingPage());
        QCOMPARE(s->exportPageXml(resDir), text);
    }
}

void TstPageXml::streamedSectionsFollowCoreOrder_data()
{
    QTest::addColumn<bool>("streaming");
    QTest::newRow("box core builds a DOM") << false;
    QTest::newRow("box core streams") << true;
}

void TstPageXml::streamedSectionsFollowCoreOrder()
{
    QFETCH(bool, streaming);
    Board b;
    b.iface.streamBoxes = streaming;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    TstBoxItem* one = addBox(p, QStringLiteral("1"), QPointF());
    TstBoxItem* two = addBox(p, QStringLiteral("2"), QPointF(5, 5));
    auto* ref = new TstRefItem;
    ref->refs << LmItem::uuidText(one->uuid()) << LmItem::uuidText(two->uuid());
    p->addItem(ref);
    QByteArray text = p->exportPageXml(QString());
    // The reference section first: it is still read after the boxes.
    const int boxes = text.indexOf("    <boxes");
    const int refs = text.indexOf("    <refs");
    // indexOf gives -1 for a missing section. Both checks must hold, or the length refs - boxes
    // would not describe the box section.
    QVERIFY(boxes > 0 && refs > boxes);
    // The slice begins at the indentation and ends where that of refs begins, so whole lines are
    // moved and the layout stays intact.
    const QByteArray boxSection = text.mid(boxes, refs - boxes);
    text.remove(boxes, boxSection.size());
    // The place of the end tag is looked up after the removal, because all offsets behind the cut
    // have shifted. The order is now refs, boxes.
    text.insert(text.indexOf("</root>"), boxSection);

    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    b.iface.coreLog.clear();
    QVERIFY(q->importPageXml(text, QString()));
    QCOMPARE(b.iface.coreLog.size(), 2);
    // The start of the entry depends on the data row, import or stream-import, so just the end is
    // compared.
    QVERIFY(b.iface.coreLog.at(0).endsWith(QLatin1String(":boxes")));
    QCOMPARE(b.iface.coreLog.at(1), QStringLiteral("import:refs"));
    TstRefItem* read = nullptr;
    for (QGraphicsItem* item : q->items()) {
        if (auto* r = dynamic_cast<TstRefItem*>(item))
            read = r;
    }
    QVERIFY(read);
    // Both references were resolved, so the boxes really were on the page when the reference core
    // ran, and not just logged first.
    QCOMPARE(read->found, 2);
}

void TstPageXml::refusedPageStaysAsItWas_data()
{
    QTest::addColumn<QByteArray>("inside");  // put into the box section after its first box
    QTest::addColumn<QByteArray>("before");  // put before the document element
    QTest::addColumn<QString>("message");
    // Every tag is closed again, so the text is well formed and the depth is the one thing left to
    // object to.
    QTest::newRow("nested 25,000 deep") << QByteArray("<x>").repeated(25000) + QByteArray("</x>").repeated(25000)
                                        << QByteArray() << "nests deeper";
    // 50,000 references to an entity of 50 x 1024 characters would expand to 2,560,000,000
    // characters, from an input of roughly 200 KB. It must be refused before the expansion
    // happens.
    QTest::newRow("entities expanding to 2.5 GB")
        << QByteArray("&e;").repeated(50000)
        << "<!DOCTYPE root [<!ENTITY e \"" + QByteArray(50 * 1024, 'x') + "\">]>" << "Entities";
    // The added box is left open, so the next end tag of an outer element does not match it.
    QTest::newRow("cut short") << QByteArray("<TstBox><pos>1,2</pos>") << QByteArray() << "";
    QTest::newRow("two roots") << QByteArray() << QByteArray("<other/>") << "";
}

void TstPageXml::refusedPageStaysAsItWas()
{
    QFETCH(QByteArray, inside);
    QFETCH(QByteArray, before);
    QFETCH(QString, message);
    Board b;
    b.iface.streamBoxes = true;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    addBox(p, QStringLiteral("a"), QPointF());
    addBox(p, QStringLiteral("b"), QPointF(1, 1));
    p->setBackColor(Qt::red);
    QByteArray text = p->exportPageXml(QString());
    // The end tag has 9 characters, so this is the position right behind the first box. A
    // streaming core has read one complete box by the time the trouble starts, and that box must
    // not stay on the page.
    const int firstBoxEnd = text.indexOf("</TstBox>") + 9;
    text.insert(firstBoxEnd, inside);
    // Done after the insert, since firstBoxEnd was counted in the text without this prefix.
    text.prepend(before);

    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    // The target page has a box and a colour of its own, so both a leftover from the refused text
    // and a loss of its own content would show.
    TstBoxItem* mine = addBox(q, QStringLiteral("mine"), QPointF());
    q->setBackColor(Qt::yellow);
    // Clears the mark that filling the page may have set, so the last check speaks about the
    // import alone.
    q->setModified(false);
    const QUuid id = q->uuid();
    QElapsedTimer timer;
    timer.start();
    QString error;
    QVERIFY(!q->importPageXml(text, QString(), &error));
    // A generous limit that tells an early refusal from a reader that works through the whole
    // nesting or expansion first.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(message), qPrintable(error));
    // Compares pointers: the very same box must be there, not one rebuilt to look like it.
    QCOMPARE(q->boardItems(), QList<QGraphicsItem*>({mine}));
    QCOMPARE(q->uuid(), id);
    QCOMPARE(q->getBackColor(), QColor(Qt::yellow));
    QVERIFY(!q->isModified());
}

void TstPageXml::refusedPageIsWrittenBackUnchanged()
{
    QTemporaryDir res;
    QFile picture(res.filePath(QStringLiteral("kept picture.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    picture.close();
    Board b;
    b.iface.streamBoxes = true;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    // The file name is used as the label, not as the box's resource, so it stands in the page text
    // as plain data.
    addBox(p, QStringLiteral("kept picture.png"), QPointF(3, 4));
    QByteArray text = p->exportPageXml(res.path());
    const int firstBoxEnd = text.indexOf("</TstBox>") + 9;
    // The depth is taken from the reader's own constant, so the text stays ten levels too deep if
    // that limit is changed.
    text.insert(firstBoxEnd, QByteArray("<x>").repeated(LmXmlReader::DefaultMaxDepth + 10)
                                 + QByteArray("</x>").repeated(LmXmlReader::DefaultMaxDepth + 10));

    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    QVERIFY(!q->importPageXml(text, res.path()));
    // The target was empty this time. It stays empty to look at, but holds on to the refused
    // bytes.
    QVERIFY(q->keepsRefusedPage());
    QVERIFY(q->boardItems().isEmpty());
    // Saved again as it came, with the picture it names.
    QCOMPARE(q->exportPageXml(res.path()), text);
    // The page has no items at this point, so the name must come from the kept text. If it were
    // missing, the picture could be taken for unused.
    QVERIFY(q->getSceneAllResources().contains(QStringLiteral("kept picture.png")));
    // Something put on the page: the page is written as it is shown.
    addBox(q, QStringLiteral("new"), QPointF());
    const QByteArray changed = q->exportPageXml(res.path());
    // From here the shown items count and the kept bytes are no longer what is written.
    QVERIFY(changed != text);
    QVERIFY(changed.contains("new"));
}

void TstPageXml::textOnlyTheDomReadsStillOpens()
{
    // The DOM has always read stray control characters and undeclared entities,
    // which the stream reader refuses: such a page is read through the DOM.
    Board b;
    b.iface.streamBoxes = true;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    addBox(p, QStringLiteral("a\x01b"), QPointF(3, 4));
    QByteArray text = p->exportPageXml(QString());
    // The writer puts the control character out as it is. Without this check the replacement below
    // might find nothing and the test would pass on ordinary text.
    QVERIFY(text.contains("a\x01b"));
    // XML predefines just five entities and nbsp is not among them, so without a declaration it is
    // unknown to a parser.
    text.replace("a\x01b", "a\x01b&nbsp;");
    LmGraphicsScene* q = newPage(b, QStringLiteral("q"));
    QString error;
    QVERIFY2(q->importPageXml(text, QString(), &error), qPrintable(error));
    const QList<QGraphicsItem*> items = q->boardItems();
    // One box and not two: what a first attempt by the stream reader may have built must not
    // remain beside the result of the DOM.
    QCOMPARE(items.size(), 1);
    // The label comes back without the undeclared entity, which drops out of the text, while the
    // control character survives.
    QCOMPARE(static_cast<TstBoxItem*>(items.first())->label, QStringLiteral("a\x01b"));
    QCOMPARE(items.first()->pos(), QPointF(3, 4));
}

void TstPageXml::backgroundPictureIsBounded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    QByteArray png;
    {
        // The block ends the buffer before png is used in a row, so the picture is written out
        // completely.
        QImage small(16, 9, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    QTest::newRow("small picture") << "ok.png" << png << true << "";
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"100\" height=\"100\"><defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    // Each group uses the one below it ten times: l1 draws 10 squares, l2 100, and l9 a thousand
    // million, from a file of a few kilobytes. A limit on file size alone would let it pass.
    for (int level = 1; level <= 9; ++level) {
        svg += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 10; ++i)
            svg += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        svg += "</g>";
    }
    svg += "</defs><use xlink:href=\"#l9\"/></svg>";
    QTest::newRow("nine levels of tenfold use") << "bomb.svg" << svg << false << "too complex";
}

void TstPageXml::backgroundPictureIsBounded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString resDir = dir.filePath(QStringLiteral("res"));
    QVERIFY(QDir().mkpath(resDir));
    QFile f(resDir + QLatin1Char('/') + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    Board b;
    b.view.addCoreInterface(&b.iface);
    LmGraphicsScene* p = newPage(b, QStringLiteral("p"));
    // Written by hand in the form the export uses, with the path starting at the document folder.
    // The opaque white background makes a missing picture easy to tell from the blue one.
    const QByteArray text = "<root><back><color>#ffffffff</color><pix>/res/" + name.toUtf8() + "</pix></back></root>";
    QElapsedTimer timer;
    timer.start();
    // The import succeeds for both rows: a picture that cannot be shown does not cost the user the
    // page.
    QVERIFY(p->importPageXml(text, resDir));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // The path is kept even when the picture is turned down, so the page still knows which file it
    // refers to.
    QCOMPARE(QDir::cleanPath(p->getBackPixPath()), QDir::cleanPath(resDir + QLatin1Char('/') + name));
    QCOMPARE(p->backPixError().isEmpty(), shown);
    QVERIFY2(p->backPixError().contains(message), qPrintable(p->backPixError()));
    const QImage thumb = p->renderThumbImage(QSize(64, 36));
    // 64 x 36 has the same proportions as the 16 x 9 picture, four times as large, so (32, 18)
    // lies in the middle of it. Blue must be there exactly when the row expects the picture to be
    // shown.
    QCOMPARE(thumb.pixelColor(32, 18) == QColor(Qt::blue), shown);
}

// Supplies main() with the application object that scenes and views need. The class is declared in
// a .cpp, so the code generated by moc has to be included after it.
QTEST_MAIN(TstPageXml)
#include "tst_pagexml.moc"
