// Every kind of board item the tree has (strokes of each pen, stamps, text
// items, groups) is written to the same bytes by the streaming page writer and
// by the DOM page writer, and reads back through either reader to the same page.
// Built twice, with the text plug-in's classes (LM_KINDS_TEXT) and with the
// grouping plug-in's classes (LM_KINDS_GROUP): two plug-ins cannot share one
// program.

#include "ItemEffectData.h"
#include "LmCoreInterface.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"
#ifdef LM_KINDS_GROUP
#include "LmGroupCore.h"
#include "LmGroupItem.h"
#endif
#ifdef LM_KINDS_TEXT
#include "LmCommonGraphicsTextItem.h"
#include "LmTextItem.h"
#include "LmTextItemCore.h"
#endif
#include "LmXmlWriter.h"
#include "SceneEffectData.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Every page gets the pen core and the text or group core, as the plug-ins give them.
class AllCores : public QObject, public LmCoreInterface
{
public:
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* pen = new LmPenCore(scene);
        pen->currentSceneChanged(scene);
#ifdef LM_KINDS_TEXT
        auto* text = new LmTextItemCore(scene);
        text->currentSceneChanged(scene);
#endif
#ifdef LM_KINDS_GROUP
        auto* group = new LmGroupCore(scene, nullptr);
        group->currentSceneChanged(scene);
#endif
    }
    bool initInterface() override { return true; }
};

QByteArray domPage(LmGraphicsScene* page, const QString& resDir)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    page->exportXmlScene(&doc, &root, resDir);
    return LmXmlWriter::fromDom(doc);
}

LmStrokeItem* addStroke(LmGraphicsScene* page, LmStrokeItem::Kind kind, const QString& file = QString())
{
    auto* s = new LmStrokeItem(kind, QColor(QStringLiteral("#80ff2000")), 6.5);
    s->setFile(file);
    s->setPoints({QPointF(1.5, 2.25), QPointF(40, 12), QPointF(80.125, -3)});
    page->addItem(s);
    return s;
}

#ifdef LM_KINDS_TEXT
LmTextItem* addText(LmGraphicsScene* page, const QString& html)
{
    auto* t = new LmTextItem(nullptr);
    t->textItem()->setHtml(html);
    page->addItem(t);
    return t;
}
#endif

// The items of a row of the tables below on page.
void addKind(LmGraphicsScene* page, const QString& kind, const QString& resDir)
{
    const bool all = kind == QLatin1String("all");
    if (all || kind == QLatin1String("pen"))
        addStroke(page, LmStrokeItem::KindPen);
    if (all || kind == QLatin1String("marker"))
        addStroke(page, LmStrokeItem::KindMarker);
    if (all || kind == QLatin1String("brush"))
        addStroke(page, LmStrokeItem::KindBrush, QStringLiteral(":/penbase/brushes/chalk.svg"));
    if (all || kind == QLatin1String("stamp"))
        addStroke(page, LmStrokeItem::KindStamp, resDir + QStringLiteral("/stamp.png"));
    if (all || kind == QLatin1String("dressed stroke")) {
        LmStrokeItem* s = addStroke(page, LmStrokeItem::KindPen);
        s->setZValue(7);
        s->setTransform(QTransform().rotate(15));
        s->showMaskLayer(true, false, false);
        QPainterPath wiped;
        wiped.addEllipse(0, 0, 5, 5);
        s->addMaskPath(wiped, true);
        if (s->delegate())
            s->delegate()->setSuperLinkInfo({{QStringLiteral("page"), 3}}, false);
        s->itemEffectData()->setEffectData(2, {{QStringLiteral("type"), 4}});
        s->setSourceUrl(QStringLiteral("remote://a&b"));
    }
#ifdef LM_KINDS_TEXT
    if (all || kind == QLatin1String("text"))
        addText(page, QStringLiteral("<p><b>Bold</b> &amp; <i>italic</i> &lt;tag&gt;</p><ul><li>one</li><li>two</li></ul>"
                                     "<table><tr><td>a</td><td>b</td></tr></table>"));
    if (all || kind == QLatin1String("boxed text")) {
        LmTextItem* t = addText(page, QString::fromUtf8("<p align=\"center\">\xe4\xb8\xad\xe6\x96\x87 \"quoted\"</p>"));
        t->resize(300, 120);
        t->textItem()->setVLayoutIndex(2);
        t->setPos(50, -60);
    }
#endif
#ifdef LM_KINDS_GROUP
    if (all || kind == QLatin1String("group")) {
        LmStrokeItem* a = addStroke(page, LmStrokeItem::KindPen);
        LmStrokeItem* b = addStroke(page, LmStrokeItem::KindMarker);
        b->setPos(100, 100);
        auto* group = new LmGroupItem;
        page->addItem(group);
        group->addToGroup(a);
        group->addToGroup(b);
    }
#endif
}

} // namespace

class TstPageXmlKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qApp->setProperty("scenarioType", 0); // preparation: empty texts stay visible
    }

    void streamAndDomGiveTheSameBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pen stroke") << "pen";
        QTest::newRow("highlighter stroke") << "marker";
        QTest::newRow("brush stroke") << "brush";
        QTest::newRow("stamp") << "stamp";
        QTest::newRow("stroke with mask, link and effects") << "dressed stroke";
#ifdef LM_KINDS_TEXT
        QTest::newRow("text") << "text";
        QTest::newRow("text in a fixed box") << "boxed text";
#endif
#ifdef LM_KINDS_GROUP
        QTest::newRow("group of strokes") << "group";
#endif
        QTest::newRow("everything on one page") << "all";
    }

    void streamAndDomGiveTheSameBytes()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString resDir = dir.filePath(QStringLiteral("res"));
        QVERIFY(QDir().mkpath(resDir));
        QImage stamp(12, 12, QImage::Format_ARGB32);
        stamp.fill(Qt::magenta);
        QVERIFY(stamp.save(resDir + QStringLiteral("/stamp.png")));

        AllCores cores;
        QByteArray written;
        {
            LmGraphicsView view;
            view.addCoreInterface(&cores);
            LmGraphicsScene* page = view.createScene();
            view.addScene(page, -1, false);
            addKind(page, kind, resDir);
            page->setBackColor(QColor(QStringLiteral("#ff336699")));
            page->sceneEffectData()->setEffectData({{QStringLiteral("type"), 1}});

            written = page->exportPageXml(resDir);
            QCOMPARE(written, domPage(page, resDir));
        }
        QVERIFY(written.contains("<LmPen"));
        QFile out(LmTestPaths::testBuildDir("/kinds-%1.xml").arg(kind).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written);
        out.close();

        // Read by the stream and by the DOM: both readers give the same page.
        LmGraphicsView view;
        view.addCoreInterface(&cores);
        LmGraphicsScene* streamed = view.createScene();
        view.addScene(streamed, -1, false);
        QString error;
        QVERIFY2(streamed->importPageXml(written, resDir, &error), qPrintable(error));
        LmGraphicsScene* dom = view.createScene();
        view.addScene(dom, -1, false);
        QDomDocument doc;
        QVERIFY(doc.setContent(written));
        QDomElement root = doc.documentElement();
        QVERIFY(dom->importXmlScene(&doc, &root, resDir));
        QCOMPARE(streamed->boardItems().size(), dom->boardItems().size());
        QVERIFY(!streamed->boardItems().isEmpty());
        // (Reading is not the identity for every kind: the text item takes its
        // HTML in Qt's form, a group fits its members to its stored size.)
        const QByteArray again = dom->exportPageXml(resDir);
        QCOMPARE(streamed->exportPageXml(resDir), again);
        QCOMPARE(domPage(streamed, resDir), again);
    }

    // A page not shown that lets go of its items and is built again from what
    // it kept gives back the same page file and the same items; an undo step
    // of the page or a selection on it keeps it built.
    void pageLetGoIsReadBackTheSame_data()
    {
        streamAndDomGiveTheSameBytes_data();
        QTest::newRow("a section no loaded core reads") << "foreign";
    }

    void pageLetGoIsReadBackTheSame()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString resDir = dir.filePath(QStringLiteral("res"));
        QVERIFY(QDir().mkpath(resDir));
        QImage stamp(12, 12, QImage::Format_ARGB32);
        stamp.fill(Qt::magenta);
        QVERIFY(stamp.save(resDir + QStringLiteral("/stamp.png")));

        AllCores cores;
        LmGraphicsView view;
        view.addCoreInterface(&cores);
        LmGraphicsScene* shown = view.createScene();
        view.addScene(shown, -1, true);
        LmGraphicsScene* source = view.createScene();
        view.addScene(source, -1, false);
        LmGraphicsScene* page = view.createScene();
        view.addScene(page, -1, false);
        const bool foreign = kind == QLatin1String("foreign");
        addKind(source, foreign ? QStringLiteral("all") : kind, resDir);
        source->setBackColor(QColor(QStringLiteral("#ff336699")));
        QByteArray xml = source->exportPageXml(resDir);
        if (foreign)
            xml.replace("</root>", "<LmNoSuchTool objectCoreOrder=\"40\"><Gadget size=\"3\">kept &amp; unread</Gadget>"
                                   "</LmNoSuchTool></root>");
        // The page as a lesson's page is read.
        QString error;
        QVERIFY2(page->importPageXml(xml, resDir, &error), qPrintable(error));
        // The kinds of the board items and of the items they hold.
        auto kinds = [](LmGraphicsScene* scene) {
            QList<int> types;
            QList<QGraphicsItem*> todo = scene->boardItems(Qt::AscendingOrder);
            while (!todo.isEmpty()) {
                QGraphicsItem* item = todo.takeFirst();
                types << item->type();
                todo << item->childItems();
            }
            std::sort(types.begin(), types.end());
            return types;
        };
        QHash<LmGraphicsScene*, QByteArray> kept;
        int reads = 0;
        view.setSceneReleaser([&kept, &reads, resDir](LmGraphicsScene* s) -> LmGraphicsView::SceneBuilder {
            kept.insert(s, s->exportPageXml(resDir));
            return [&kept, &reads, resDir](LmGraphicsScene* again) {
                ++reads;
                again->importPageXml(kept.value(again), resDir);
            };
        });
        QVERIFY(!view.canReleaseScene(shown)); // the active page
        // A selection on the page, an undo step of it: the page stays.
        QGraphicsItem* first = page->boardItems().first();
        first->setFlag(QGraphicsItem::ItemIsSelectable);
        first->setSelected(true);
        QVERIFY(!view.canReleaseScene(page));
        page->clearSelection();
        auto* extra = new LmStrokeItem(LmStrokeItem::KindPen, Qt::blue, 3.0);
        extra->setPoints({QPointF(0, 0), QPointF(9, 9)});
        view.pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, QSet<QGraphicsItem*>(), {extra}));
        QVERIFY(!view.canReleaseScene(page));
        view.undo();
        QVERIFY(!view.canReleaseScene(page));
        view.undoStack()->clear();
        view.setActiveScene(shown);
        page->setModified(false);
        // The page as it is once shown and left.
        const QByteArray before = page->exportPageXml(resDir);
        const QList<int> items = kinds(page);
        QVERIFY(!page->boardItems().isEmpty());
        QCOMPARE(before.contains("LmNoSuchTool"), foreign);

        QVERIFY(view.canReleaseScene(page));
        QVERIFY(view.releaseScene(page));
        QVERIFY(!view.isSceneBuilt(page));
        QVERIFY(page->boardItems().isEmpty());
        QVERIFY(page->keptSectionElements(QStringLiteral("LmPen")).isEmpty());
        QVERIFY(!page->isModified());
        QCOMPARE(kept.value(page), before);
        QCOMPARE(reads, 0);

        QCOMPARE(view.sceneAt(2), page);
        QCOMPARE(reads, 1);
        QVERIFY(view.isSceneBuilt(page));
        // The page is what a save and a reopen give: a page reading the
        // same bytes (for all but a group, whose reading fits its members to
        // its stored size, the page as it was).
        LmGraphicsScene* reopened = view.createScene();
        view.addScene(reopened, -1, false);
        QVERIFY(reopened->importPageXml(before, resDir));
        const QByteArray readBack = page->exportPageXml(resDir);
        QCOMPARE(readBack, reopened->exportPageXml(resDir).replace(LmItem::uuidText(reopened->uuid()).toUtf8(),
                                                                   LmItem::uuidText(page->uuid()).toUtf8()));
        if (kind != QLatin1String("group") && kind != QLatin1String("all") && !foreign)
            QCOMPARE(readBack, before);
        QCOMPARE(kinds(page), items);
        QVERIFY(!page->isModified());
        // Let go and read back once more: the same again.
        QVERIFY(view.releaseScene(page));
        view.buildScene(page);
        QCOMPARE(reads, 2);
        QCOMPARE(kinds(page), items);
    }

#ifdef LM_KINDS_TEXT
    // Items of two kinds at one height reopen stacked as they were, whichever
    // kind's section the page writes first.
    void stackingSurvivesReopening_data()
    {
        QTest::addColumn<bool>("textFirst");
        QTest::newRow("stroke over text") << true;
        QTest::newRow("text over stroke") << false;
    }

    void stackingSurvivesReopening()
    {
        QFETCH(bool, textFirst);
        QTemporaryDir dir;
        AllCores cores;
        LmGraphicsView view;
        view.addCoreInterface(&cores);
        LmGraphicsScene* page = view.createScene();
        view.addScene(page, -1, false);
        if (textFirst) {
            addText(page, QStringLiteral("under"));
            addStroke(page, LmStrokeItem::KindPen);
        } else {
            addStroke(page, LmStrokeItem::KindPen);
            addText(page, QStringLiteral("over"));
        }
        auto kinds = [](LmGraphicsScene* scene) {
            QList<int> types;
            for (QGraphicsItem* item : scene->boardItems(Qt::AscendingOrder))
                types << item->type();
            return types;
        };
        const QList<int> before = kinds(page);
        QCOMPARE(before.size(), 2);
        const QByteArray written = page->exportPageXml(dir.path());
        QCOMPARE(kinds(page), before);

        LmGraphicsScene* back = view.createScene();
        view.addScene(back, -1, false);
        QString error;
        QVERIFY2(back->importPageXml(written, dir.path(), &error), qPrintable(error));
        QCOMPARE(kinds(back), before);
    }
#endif
};

QTEST_MAIN(TstPageXmlKinds)
#include "tst_pagexmlkinds.moc"
