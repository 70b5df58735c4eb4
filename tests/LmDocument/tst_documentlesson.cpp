// Document cards saved with the lesson: a page with a card of each kind is
// written as a lesson file by the document plug-in's writer and opened
// again by its reader; the cards come back with their files in the new
// document's resource folder, their sizes, addresses and identities, and
// connected to the plug-in.

#include "LmDocumentCore.h"
#include "LmDocumentItem.h"

#include "LmCoreInterface.h"
#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmImportImpl.h"
#include "LmMainController.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// What the document plug-in does for pages: one card core per page.
class CardCores : public QObject, public LmCoreInterface, public LmDocumentItemConnector
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // Plain pointers in order of arrival, not owned here; the test empties the list before the
    // import so that only cards of the reopened page are counted.
    QList<LmDocumentItem*> connected;
    void addScene(LmCoreGraphicsScene* scene) override
    {
        // The connector is set before the core is told of its page, so it is already in place if
        // the core finds cards there.
        auto* core = new LmDocumentCore(scene);
        core->setPlugin(this);
        core->currentSceneChanged(scene);
    }
    void removeScene(LmCoreGraphicsScene*) override {}
    bool initInterface() override { return true; }
    void connectItem(LmDocumentItem* item) override { connected << item; }
};

QList<LmDocumentItem*> cardsOf(QGraphicsScene* scene)
{
    QList<LmDocumentItem*> cards;
    // The type is checked before the cast because the page may hold items of other classes. The
    // order is topmost first, but the caller matches cards by uuid and doesn't rely on it.
    for (QGraphicsItem* item : scene->items(Qt::DescendingOrder))
        if (item->type() == LmDocumentItem::Type)
            cards << static_cast<LmDocumentItem*>(item);
    return cards;
}
} // namespace

class tst_DocumentLesson : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Registered with the controller by address, so it has to live as long as the test object.
    CardCores m_cores;
    LmGraphicsView* m_view = nullptr;

    // The QFile closes when the function returns, so the bytes are on disk before the caller uses
    // the path.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_view = LmDocFixture::board();
        // Registered before the document is made, so that the cores are already known when its
        // page appears.
        LmMainController::getInstance()->addCoreInterface(&m_cores);
        LmDocFixture::newDocument(1);
    }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    void savedAndOpened()
    {
        LmGraphicsScene* page = m_view->sceneList().value(0);
        QVERIFY(page);
        auto* pdf = new LmDocumentItem;
        pdf->setDocumentFile(file(QStringLiteral("教案 1.pdf"), "pdf bytes"), false);
        pdf->setPos(-300, -100);
        auto* slides = new LmDocumentItem;
        slides->setDocumentFile(file(QStringLiteral("report.pptx"), "slide bytes"), false);
        // The address holds &, < and >, which markup would have to escape; comparing it after the
        // import shows that it survives the round trip unchanged.
        slides->setUrl(QStringLiteral("https://cloud.example.org/preview?id=7&role=<x>"));
        slides->setPos(-150, -100);
        QImage shot(1280, 720, QImage::Format_RGB32);
        shot.fill(QColor("#9cc8ee"));
        QVERIFY(shot.save(m_dir.filePath(QStringLiteral("shot.png"))));
        auto* web = new LmDocumentItem;
        web->setWebPage(QStringLiteral("https://www.example.org/a?b=1&c=2"), m_dir.filePath(QStringLiteral("shot.png")),
                        false);
        // A quarter of the 1280 by 720 picture, so 16:9 is kept; the size has to come back through
        // boundingRect().
        web->resize(320, 180);
        web->setPos(200, 50);
        auto* media = new LmDocumentItem;
        media->setWebMedia(QStringLiteral("https://media.example.org/s.mp3"), QStringLiteral("春天.mp3"));
        media->setPos(0, 200);
        const QList<LmDocumentItem*> before{pdf, slides, web, media};
        for (LmDocumentItem* card : before)
            page->addItem(card);
        // Three names for four cards: the media card is given an address and a name but no file.
        // The list is sorted because it is later compared as a whole with one in another order.
        QStringList resources{pdf->resourceName(), slides->resourceName(), web->resourceName()};
        resources.sort();

        LmExportLmba writer;
        const QString lesson = m_dir.filePath(QStringLiteral("cards.lmba"));
        QVERIFY(writer.exportFile(lesson));
        const QStringList entries = LmDocFixture::entryNames(lesson);
        for (const QString& name : resources)
            QVERIFY2(entries.contains(QStringLiteral("res/") + name), qPrintable(name));

        // Values are copied out because the import replaces the open document; the old card
        // pointers must not be read after it.
        struct Expect
        {
            int kind;
            QString name, url, resource;
            QPointF pos;
            QRectF rect;
            QUuid uuid;
        };
        QList<Expect> expected;
        for (LmDocumentItem* c : before)
            expected << Expect{c->kind(), c->name(), c->url(), c->resourceName(), c->pos(), c->boundingRect(), c->uuid()};

        m_cores.connected.clear();
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        // The page is fetched afresh, since the earlier pointer belongs to the document that was
        // replaced.
        LmGraphicsScene* reopened = m_view->sceneList().value(0);
        QVERIFY(reopened);
        const QList<LmDocumentItem*> after = cardsOf(reopened);
        QCOMPARE(after.size(), 4);
        QCOMPARE(m_cores.connected.size(), 4);
        const QString resDir = LmMainController::getInstance()->getResourceDirPath();
        for (const Expect& e : expected) {
            LmDocumentItem* card = nullptr;
            for (LmDocumentItem* c : after)
                if (c->uuid() == e.uuid)
                    card = c;
            // Ends the test when no card has the saved uuid, before the null pointer would be
            // used.
            QVERIFY(card);
            QCOMPARE(card->kind(), e.kind);
            QCOMPARE(card->name(), e.name);
            QCOMPARE(card->url(), e.url);
            QCOMPARE(card->resourceName(), e.resource);
            QCOMPARE(card->pos(), e.pos);
            QCOMPARE(card->boundingRect(), e.rect);
            if (!e.resource.isEmpty()) {
                // QFileInfo::path() is the folder without the file name, so this shows that the
                // card uses the new document's copy and not the source file in m_dir.
                QCOMPARE(QFileInfo(card->path()).path(), resDir);
                QVERIFY(QFileInfo::exists(card->path()));
            }
        }
        QStringList reread = reopened->getSceneAllResources();
        reread.sort();
        // Whole lists are compared, so a missing, extra or doubled resource fails.
        QCOMPARE(reread, resources);
    }
};

QTEST_MAIN(tst_DocumentLesson)
#include "tst_documentlesson.moc"
