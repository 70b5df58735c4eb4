// The document plug-in on a small preparation board with a fake cloud on
// loopback: documents show at once, slide files stay hidden until their own
// preview reports and the loading panel closes after the last; a refused
// check shows the card too; an empty list records an empty undo step; cards
// move by 15 across calls and pages; media lists of different length insert
// nothing; a web page becomes a snapshot card; the Insert menu entry.

#include "LmDocumentImpl.h"
#include "LmDocumentItem.h"
#include "LmLoading2.h"

#include "LmDocFixture.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmWebBus.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {
LmFakeHttpServer::Route json(int code, const QString& data)
{
    LmFakeHttpServer::Route r;
    r.body = QJsonDocument(QJsonObject{{"code", code}, {"data", data}}).toJson(QJsonDocument::Compact);
    r.contentType = "application/json";
    return r;
}

QList<LmDocumentItem*> cardsOf(QGraphicsScene* scene)
{
    QList<LmDocumentItem*> cards;
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
        if (item->type() == LmDocumentItem::Type)
            cards << static_cast<LmDocumentItem*>(item);
    std::sort(cards.begin(), cards.end(), [](LmDocumentItem* a, LmDocumentItem* b) {
        return a->getCreateIndex() < b->getCreateIndex();
    });
    return cards;
}

int overlays()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<LmLoading2*>(w))
            ++n;
    return n;
}
} // namespace

class tst_DocumentPlugin : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    LmFakeHttpServer m_server;
    LmDocumentImpl* m_impl = nullptr;
    LmGraphicsView* m_view = nullptr;

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    LmGraphicsScene* page(int i) const { return m_view->sceneList().value(i); }

    // A fresh document of two pages, the first one current.
    void freshPages()
    {
        LmDocFixture::newDocument(2);
        m_view->setActiveScene(0, false);
        m_impl->setCurrentScene(page(0));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.start());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        m_impl = new LmDocumentImpl(nullptr);
        LmMainController::getInstance()->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        freshPages();
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
        delete m_impl;
    }

    void init() { qApp->setProperty(LmBus::AppProperty::Domain, m_server.urlText(QString())); }

    // The preparation window's Insert menu holds the entry "WebPage".
    void insertMenuEntry()
    {
        QVERIFY(m_impl->menuAction());
        QCOMPARE(m_impl->menuAction()->text(), QStringLiteral("WebPage"));
        QVERIFY(!m_impl->toolButton());
    }

    // Only documents: every card shows at once and the panel is gone.
    void documentsShowAtOnce()
    {
        freshPages();
        const int steps = m_view->undoStack()->count();
        m_impl->addDocuments({file("a.pdf", "a"), file("b.docx", "b")});
        QCOMPARE(overlays(), 0);
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 2);
        for (LmDocumentItem* c : cards)
            QVERIFY(c->isVisible());
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(m_view->undoStack()->text(steps), QStringLiteral("DocumentAddDocuments"));
        m_view->undoStack()->undo();
        QCOMPARE(cardsOf(page(0)).size(), 0);
    }

    void emptyListRecordsAnEmptyStep()
    {
        freshPages();
        const int steps = m_view->undoStack()->count();
        m_impl->addDocuments({});
        QCOMPARE(overlays(), 0);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(m_view->undoStack()->text(steps), QStringLiteral("DocumentAddDocuments"));
        QCOMPARE(cardsOf(page(0)).size(), 0);
    }

    // Two slide files stay hidden until their own preview; the panel closes
    // after the second.
    void slidesWaitForTheirPreviews()
    {
        freshPages();
        m_server.setRoute("/oss/ossmd5check", json(200, "key-1"));
        m_server.setRoute("/oss/lmoffice", json(200, "https://cloud.example.org/preview/key-1"));
        m_server.clearRequests();
        m_impl->addDocuments({file("one.pptx", "1"), file("two.ppt", "2"), file("c.txt", "c")});
        QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 3);
        QVERIFY(!cards.at(0)->isVisible());
        QVERIFY(!cards.at(1)->isVisible());
        QVERIFY(cards.at(2)->isVisible());
        QCOMPARE(overlays(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(cards.at(0)->isVisible() && cards.at(1)->isVisible(), 10000);
        QCOMPARE(cards.at(0)->url(), QStringLiteral("https://cloud.example.org/preview/key-1"));
        QCOMPARE(cards.at(1)->url(), QStringLiteral("https://cloud.example.org/preview/key-1"));
        QCOMPARE(overlays(), 0);
        QCOMPARE(m_server.requestCount("/oss/ossmd5check"), 2);
        QCOMPARE(m_server.requestCount("/oss/lmoffice"), 2);
    }

    // A refused check (a refusal of the service, or no cloud address) shows
    // the card without a preview address and closes the panel.
    void refusedCheckShowsTheCard_data()
    {
        QTest::addColumn<bool>("domain");
        QTest::newRow("refused") << true;
        QTest::newRow("no cloud address") << false;
    }

    void refusedCheckShowsTheCard()
    {
        QFETCH(bool, domain);
        freshPages();
        if (!domain)
            qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        m_server.setRoute("/oss/ossmd5check", json(500, QString()));
        m_impl->addDocuments({file("r.pptx", "r")});
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(cards.first()->isVisible(), 10000);
        QVERIFY(cards.first()->url().isEmpty());
        QCOMPARE(overlays(), 0);
    }

    // Every card lands 15 further right and down than the one before, across
    // calls, kinds and pages.
    void insertOffsets()
    {
        freshPages();
        const QPointF start = m_impl->insertPosition();
        m_impl->addDocuments({file("o1.pdf", "o1")});
        m_impl->addWebMedias({"https://m.example.org/a.mp4"}, {"a.mp4"});
        m_view->setActiveScene(1, false);
        m_impl->setCurrentScene(page(1));
        m_impl->addDocuments({file("o2.xls", "o2"), file("o3.txt", "o3")});
        QCOMPARE(cardsOf(page(0)).size(), 2);
        QCOMPARE(cardsOf(page(1)).size(), 2);
        QList<QPointF> positions;
        for (int i = 0; i < 2; ++i)
            for (LmDocumentItem* c : cardsOf(page(i)))
                positions << c->pos();
        for (int i = 0; i < positions.size(); ++i)
            QCOMPARE(positions.at(i), start + QPointF(15, 15) * i);
        QCOMPARE(m_impl->insertPosition(), start + QPointF(60, 60));
    }

    void webMedias_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("icons");
        QTest::newRow("two") << QStringList{"https://m.example.org/s.mp3", "https://m.example.org/v.mp4"}
                             << QStringList{"s.mp3", "v.mp4"}
                             << QStringList{":/images/icon_audio.svg", ":/images/icon_video.svg"};
        QTest::newRow("different lengths") << QStringList{"https://m.example.org/s.mp3"} << QStringList{"a", "b"}
                                           << QStringList();
    }

    void webMedias()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, names);
        QFETCH(QStringList, icons);
        freshPages();
        const int steps = m_view->undoStack()->count();
        m_impl->addWebMedias(files, names);
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), icons.size());
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards.at(i)->url(), files.at(i));
            QCOMPARE(cards.at(i)->iconFile(), icons.at(i));
        }
        QCOMPARE(m_view->undoStack()->count(), steps + (icons.isEmpty() ? 0 : 1));
    }

    // The browser's insert: a snapshot card as one undo step.
    void webPage()
    {
        freshPages();
        QImage shot(1920, 1080, QImage::Format_RGB32);
        shot.fill(QColor("#9cc8ee"));
        const QString path = m_dir.filePath("snap.png");
        QVERIFY(shot.save(path));
        const int steps = m_view->undoStack()->count();
        m_impl->addWebPage(QStringLiteral("https://www.example.org/"), path);
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->kind(), int(LmDocumentItem::KindWebPage));
        QCOMPARE(cards.first()->url(), QStringLiteral("https://www.example.org/"));
        QCOMPARE(cards.first()->size(), QSizeF(680, 382));
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
    }
};

QTEST_MAIN(tst_DocumentPlugin)
#include "tst_documentplugin.moc"
