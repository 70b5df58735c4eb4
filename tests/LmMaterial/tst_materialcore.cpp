// The material core of a page: pictures through a saved and reopened lesson,
// the order of the section "material", pasting by item type and scenario,
// frames, delegates and pen input.

#include "LmGraphicsImageItem.h"
#include "LmMaterialTestKit.h"

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDir>
#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Drives the material core of a real page through its public calls and compares what lands on the
// page or in the XML. The fixture's board is made once. Before each data row init() returns to the
// prepare scenario and opens a new one-page document, so a row may change scenario or leave items
// behind. The helpers look up the current page and its core on each call, which lets a test
// replace the document halfway and go on using them. Expected values sit in the _data tables, and
// property numbers are passed to getLmProperty() and setLmProperty() as they are.
class tst_MaterialCore : public QObject
{
    Q_OBJECT

private:
    // Registered with the controller by address in initTestCase(), so it has to live as long as
    // the board; coreOf() finds the core that belongs to a page.
    LmMaterialPages m_pages;
    // Shared by all tests and removed with the test object. Source pictures and saved lessons go
    // here, apart from the lesson's own resource directory.
    QTemporaryDir m_out;
    // Null until initTestCase() has run; page(), and with it core() and pictures(), uses it
    // unchecked.
    LmGraphicsView* m_view = nullptr;

    LmMainController* controller() const { return LmMainController::getInstance(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    // Looked up again on each call, because newDocument() changes the page shown and a pointer
    // kept from before would belong to the old one.
    LmMaterialCore* core() const { return m_pages.coreOf(page()); }

    // The page's pictures from the lowest to the topmost, so first() is the bottom one. This is
    // the reverse of the order in which the section is written.
    QList<LmGraphicsImageItem*> pictures() const
    {
        QList<LmGraphicsImageItem*> list;
        for (QGraphicsItem* item : page()->items(Qt::AscendingOrder)) {
            // The type number is compared first because static_cast does not check anything
            // itself.
            if (item->type() == LmGraphicsImageItem::Type)
                list << static_cast<LmGraphicsImageItem*>(item);
        }
        return list;
    }

    // Tags of the section's child elements, in order.
    static QStringList tags(const QDomElement& section)
    {
        QStringList list;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            list << e.tagName();
        return list;
    }

    // Builds a detached element with pix, width and height as child elements; the caller appends
    // it. The size is fixed at 40 by 20, which matches the files the tests write for it.
    QDomElement pixElement(QDomDocument& doc, const QString& tag, const QString& pix)
    {
        QDomElement e = doc.createElement(tag);
        for (const auto& c : {qMakePair(QStringLiteral("pix"), pix), qMakePair(QStringLiteral("width"), QStringLiteral("40")),
                              qMakePair(QStringLiteral("height"), QStringLiteral("20"))})
            LmQtConvert::insertDomString(&doc, &e, c.first, c.second);
        return e;
    }

    void setScenario(int scenario) { controller()->setScenarioType(scenario); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        // Has to come before the first newDocument(): init() expects the page made there to have a
        // core already.
        controller()->addCoreInterface(&m_pages);
    }

    // Qt Test runs this before every data row, not just once per test function.
    void init()
    {
        // The paste tests end in the class scenario, where nothing can be pasted; without this
        // line the next test would start there.
        setScenario(LmScenarioPrepare);
        LmDocFixture::newDocument(1);
        QVERIFY(core());
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    // A picture written into a lesson and read back.
    void lessonRoundTrip_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::addColumn<int>("border");
        QTest::addColumn<double>("transparency"); // negative: the element has none
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<double>("opacity");
        QTest::newRow("raster") << false << 3 << 0.0 << false << 1.0;
        QTest::newRow("SVG") << true << 3 << 0.0 << false << 1.0;
        QTest::newRow("thin frame") << false << 0 << 0.0 << false << 1.0;
        QTest::newRow("picture frame") << false << 1 << 0.0 << false << 1.0;
        QTest::newRow("ellipse") << true << 2 << 0.0 << false << 1.0;
        QTest::newRow("no border") << false << 3 << 0.0 << false << 1.0;
        // Opacity is 1 minus transparency but not below 0.01: 0.995 would give 0.005 and 1 would
        // give 0, and both rows expect 0.01, while 0.3 gives 0.7.
        QTest::newRow("transparency 0.995") << false << 0 << 0.995 << false << 0.01;
        QTest::newRow("transparency 1") << false << 0 << 1.0 << false << 0.01;
        QTest::newRow("mirror") << false << 1 << 0.3 << true << 0.7;
        QTest::newRow("missing Transparency") << false << 3 << -1.0 << false << 1.0;
    }

    // Inserts a picture, sets its properties, saves the lesson, opens an empty document and
    // imports the file, then compares the picture read back with the values noted before saving.
    void lessonRoundTrip()
    {
        QFETCH(bool, svg);
        QFETCH(int, border);
        QFETCH(double, transparency);
        QFETCH(bool, mirror);
        QFETCH(double, opacity);
        const QString file = m_out.filePath(svg ? QStringLiteral("p.svg") : QStringLiteral("p.jpg"));
        QVERIFY(svg ? LmMaterialFiles::writeSvg(file, 300, 200) : LmMaterialFiles::writePicture(file, QSize(1200, 800)));
        QCOMPARE(core()->insertPictures({file}, QPointF(-40, 30)).size(), 1);
        LmGraphicsImageItem* item = pictures().value(0);
        item->setLmProperty(20000, border);
        // A row without the element starts at 0.5, so that the opacity of 1.0 expected later can
        // only come from the default and not from a value that survived.
        item->setLmProperty(20005, transparency < 0 ? 0.5 : transparency);
        item->setMirror(mirror);
        // Noted by value now, since the item does not outlast the steps below: it is removed from
        // the page or goes with the old document.
        const QString pix = item->pix();
        const QSizeF size = item->size();
        // The SVG keeps its own size. The raster picture is brought to a width of 512 with its
        // shape kept: 512 * 800 / 1200 is about 341.333.
        QCOMPARE(size, svg ? QSizeF(300, 200) : QSizeF(512, 512 * 800 / 1200.0));
        if (transparency < 0) {
            // The same picture as a lesson without the element wrote it.
            QDomDocument doc;
            QDomElement section = doc.createElement(QStringLiteral("material"));
            core()->exportSceneXml(&doc, &section, QString());
            QDomElement e = section.firstChildElement();
            e.removeChild(e.firstChildElement(QStringLiteral("Transparency")));
            // The original has to go before the import, or the page would hold two pictures and
            // first() could be the wrong one.
            page()->removeItem(item, true);
            core()->importSceneXml(&doc, &section, QString());
            QCOMPARE(pictures().size(), 1);
            QCOMPARE(pictures().first()->opacity(), 1.0);
        }
        // Named after the data row, so no row can read the lesson another one wrote.
        const QString lesson = m_out.filePath(QStringLiteral("%1.lmba").arg(QTest::currentDataTag()));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        // Empties the page, so whatever is found after the import came out of the file.
        LmDocFixture::newDocument(1);
        QVERIFY(pictures().isEmpty());

        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(pictures().size(), 1);
        LmGraphicsImageItem* back = pictures().first();
        QCOMPARE(back->pix(), pix);
        // The picture stores only a file name; the import must also have put that file into the
        // resource directory of the lesson now open.
        QVERIFY(QFileInfo(controller()->getResourceDirPath() + QLatin1Char('/') + pix).isFile());
        QCOMPARE(back->isSvg(), svg);
        // Sizes are written with six significant digits.
        QVERIFY(qAbs(back->size().width() - size.width()) < 1e-3 && qAbs(back->size().height() - size.height()) < 1e-3);
        QCOMPARE(back->pos(), QPointF(-40, 30));
        QCOMPARE(back->getLmProperty(20000).toInt(), border);
        // Indexed by the border value: 1 and 2 give a width of 9, 0 and 3 a width of 1.
        const int widths[] = {1, 9, 9, 1};
        QCOMPARE(back->getLmProperty(20004).toInt(), widths[border]);
        QCOMPARE(back->getLmProperty(20002).toInt(), border == 3 ? 0 : 1);
        QCOMPARE(back->getLmProperty(20003).value<QColor>(), QColor(Qt::white));
        // A missing element, marked by -1 in the table, reads back as transparency 0.
        QCOMPARE(back->transparency(), qMax(transparency, 0.0));
        QCOMPARE(back->opacity(), opacity);
        QCOMPARE(back->mirror(), mirror);
        const QImage canvas = back->canvas().toImage();
        QVERIFY(!canvas.isNull());
        // Holds for the rows with opacity 0.01 too: transparency acts on the item, while the
        // canvas keeps opaque pixels.
        QCOMPARE(canvas.pixelColor(canvas.width() / 4, canvas.height() / 2).alpha(), 255);
    }

    // "svgItem" is read as a picture; other tags leave no trace.
    void sectionReadInOrder()
    {
        QVERIFY(LmMaterialFiles::writePicture(controller()->getResourceDirPath() + "/a.png", QSize(40, 20)));
        QVERIFY(LmMaterialFiles::writeSvg(controller()->getResourceDirPath() + "/b.svg", 40, 20));
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("material"));
        doc.appendChild(section);
        section.appendChild(pixElement(doc, QStringLiteral("pixItem"), QStringLiteral("a.png")));
        section.appendChild(pixElement(doc, QStringLiteral("LmStrokeItem"), QStringLiteral("c.png")));
        section.appendChild(pixElement(doc, QStringLiteral("svgItem"), QStringLiteral("b.svg")));
        core()->importSceneXml(&doc, &section, QString());
        // Counts board items of every type, so something made from the "LmStrokeItem" element
        // would show here although pictures() would pass over it.
        QCOMPARE(page()->boardItems().size(), 2);
        const QList<LmGraphicsImageItem*> list = pictures();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0)->pix(), QStringLiteral("a.png"));
        QCOMPARE(list.at(1)->pix(), QStringLiteral("b.svg"));
        QVERIFY(list.at(1)->isSvg());
        // Written back, the SVG picture is a "pixItem" too, topmost first.
        QDomElement out = doc.createElement(QStringLiteral("material"));
        // The element read first lies lowest, so writing the page again begins with b.svg.
        core()->exportSceneXml(&doc, &out, QString());
        QCOMPARE(tags(out), QStringList({"pixItem", "pixItem"}));
        QCOMPARE(LmQtConvert::readDomString(out.firstChildElement(), QStringLiteral("pix")), QStringLiteral("b.svg"));
    }

    // The section lists the material items topmost first.
    void sectionWrittenTopmostFirst_data()
    {
        QTest::addColumn<qreal>("mediaZ");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("media above the picture") << 1.0 << QStringList({"videoItem", "pixItem"});
        QTest::newRow("media below the picture") << -1.0 << QStringList({"pixItem", "videoItem"});
    }

    void sectionWrittenTopmostFirst()
    {
        QFETCH(qreal, mediaZ);
        QFETCH(QStringList, tags);
        auto* picture = new LmGraphicsImageItem;
        auto* media = new LmTestMediaItem;
        // The media item is added second in both rows; the row with -1 therefore passes only if
        // the stacking order decides, not the order of adding.
        media->setZValue(mediaZ);
        page()->addItem(picture);
        page()->addItem(media);
        page()->addItem(new QGraphicsRectItem(0, 0, 10, 10)); // not the core's
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("material"));
        core()->exportSceneXml(&doc, &section, QString());
        // The fetched column hides the helper of the same name, hence this->.
        QCOMPARE(this->tags(section), tags);
    }

    // Pasting: pictures, audio and video, in the prepare scenario only.
    void paste_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("form"); // where the item type is given
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pasted");
        QTest::newRow("picture") << int(LmScenarioPrepare) << "attribute" << 65538 << 1;
        QTest::newRow("picture, type as a child") << int(LmScenarioPrepare) << "child" << 65538 << 1;
        QTest::newRow("in class") << int(LmScenarioClassing) << "attribute" << 65538 << 0;
        QTest::newRow("type 65570") << int(LmScenarioPrepare) << "attribute" << 65570 << 0;
        QTest::newRow("no item type") << int(LmScenarioPrepare) << "none" << 0 << 0;
        QTest::newRow("audio") << int(LmScenarioPrepare) << "child" << 65543 << 1;
        QTest::newRow("video") << int(LmScenarioPrepare) << "child" << 65542 << 1;
        QTest::newRow("video in class") << int(LmScenarioClassing) << "child" << 65542 << 0;
    }

    // The element is a "pixItem" in every row, also for audio and video, so the item type alone
    // decides what is made. It may be given as an attribute or as a child element.
    void paste()
    {
        QFETCH(int, scenario);
        QFETCH(QString, form);
        QFETCH(int, type);
        QFETCH(int, pasted);
        QVERIFY(LmMaterialFiles::writePicture(controller()->getResourceDirPath() + "/a.png", QSize(40, 20)));
        QDomDocument doc;
        QDomElement e = pixElement(doc, QStringLiteral("pixItem"), QStringLiteral("a.png"));
        doc.appendChild(e);
        if (form == QLatin1String("attribute"))
            e.setAttribute(QStringLiteral("itemType"), type);
        else if (form == QLatin1String("child"))
            LmQtConvert::insertDomString(&doc, &e, QStringLiteral("itemType"), QString::number(type));
        setScenario(scenario);
        QList<QGraphicsItem*> items;
        core()->pasteItem(doc, e, items);
        QCOMPARE(items.size(), pasted);
        for (QGraphicsItem* item : items) {
            QCOMPARE(item->type(), type);
            if (auto* picture = dynamic_cast<LmGraphicsImageItem*>(item))
                QCOMPARE(picture->pix(), QStringLiteral("a.png"));
            QVERIFY(!item->scene()); // adding it is the page's
            // The items belong to no scene, so nothing else would delete them.
            delete item;
        }
    }

    // Copy and paste on the page: the copy names the same file, as one step.
    void copyAndPasteOnThePage()
    {
        const QString file = m_out.filePath(QStringLiteral("c.png"));
        QVERIFY(LmMaterialFiles::writePicture(file, QSize(100, 50)));
        LmGraphicsImageItem* item = core()->insertPictures({file}, QPointF(0, 0)).value(0);
        QVERIFY(item);
        item->setLmProperty(20000, 1);
        const QString xml = page()->copyItemsXml({item});
        // Counted after the insertion and the copying, so the difference below is due to the paste
        // alone.
        const int steps = m_view->undoStack()->count();
        const QList<QGraphicsItem*> pasted = page()->pasteItemsXml(xml, QPointF(20, 20), true);
        QCOMPARE(pasted.size(), 1);
        auto* copy = dynamic_cast<LmGraphicsImageItem*>(pasted.first());
        QVERIFY(copy);
        QCOMPARE(copy->pix(), item->pix());
        QCOMPARE(copy->size(), item->size());
        // Border 1 was set on the original and brings a width of 9, which shows that the frame
        // travels with the copy.
        QCOMPARE(copy->getLmProperty(20004).toInt(), 9);
        QVERIFY(copy->uuid() != item->uuid());
        QCOMPARE(m_view->undoStack()->count(), steps + 1);

        setScenario(LmScenarioClassing);
        // The same XML that was pasted a moment ago gives nothing in class, so the scenario is
        // what refuses it.
        QVERIFY(page()->pasteItemsXml(xml, QPointF(20, 20), true).isEmpty());
    }

    // The core answers for material items only: a foreign item or null gets a null delegate.
    void framesAndDelegates()
    {
        auto* picture = new LmGraphicsImageItem;
        auto* media = new LmTestMediaItem;
        auto* other = new QGraphicsRectItem(0, 0, 10, 10);
        page()->addItem(picture);
        page()->addItem(media);
        page()->addItem(other);
        QCOMPARE(core()->getItemDelegate(picture), picture->delegate());
        QCOMPARE(core()->getItemDelegate(media), media->delegate());
        QVERIFY(!core()->getItemDelegate(other));
        QVERIFY(!core()->getItemDelegate(nullptr));
        // Hidden first, to show that showFrame() makes the item visible as well as showing its
        // controls.
        picture->setVisible(false);
        core()->showFrame(picture);
        QVERIFY(picture->isVisible());
        QVERIFY(picture->delegate()->controlsVisible());
        // Nothing to compare here: a foreign item and null must simply be put up with.
        core()->showFrame(other);
        core()->showFrame(nullptr);
        QCOMPARE(core()->exportName(), QStringLiteral("material"));
        // The comparison includes the order. 65570 is in the list although pasteItem() makes
        // nothing of it, as the row "type 65570" in paste_data() shows.
        QCOMPARE(core()->itemTypeList(), QList<int>({65538, 65570, 65542, 65543}));
    }

    // Every pen hook answers true, also far from any material item.
    void penInputIsTaken()
    {
        // The page is new and empty as well, so no hook can owe its answer to an item under the
        // pen.
        const QPointF far(1e6, -1e6);
        QVERIFY(core()->inputDevicePress(far, 1.0));
        QVERIFY(core()->inputDevicePress(3, far, 1.0));
        QVERIFY(core()->inputDeviceMove(far, 1.0));
        QVERIFY(core()->inputDeviceMove(3, far, 1.0));
        QVERIFY(core()->inputDeviceRelease());
        QVERIFY(core()->inputDeviceRelease(3));
    }
};

QTEST_MAIN(tst_MaterialCore)
#include "tst_materialcore.moc"
