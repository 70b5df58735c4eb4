// The document plug-in's slide viewers on the teaching board, with the real
// browser and a fake cloud on loopback: a slide card opens its preview in a
// full-screen viewer; a card without a preview address waits for its check
// behind the loading panel and opens the address found, or says there is
// none; viewers fold into tags (three at most, a fourth is refused with a
// toast), come back from their tag or from their card, and a card leaving
// its page closes its folded viewer with the tag; a picture of two tags on
// the board. Needs the browser engine on a display.

#include "LmDocumentImpl.h"
#include "LmDocumentItem.h"
#include "LmDocumentWidget.h"
#include "LmLoading2.h"
#include "PPTTagCtrl.h"

#include "LmDialogHelper.h"
#include "LmDocFixture.h"
#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToast.h"
#include "LmBus.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

LmFakeHttpServer::Route json(int code, const QString& data)
{
    LmFakeHttpServer::Route r;
    r.body = QJsonDocument(QJsonObject{{"code", code}, {"data", data}}).toJson(QJsonDocument::Compact);
    r.contentType = "application/json";
    return r;
}

const char kSlides[] = R"PAGE(<!DOCTYPE html><html><head><meta charset="utf-8"></head>
<body style="margin:0;background:#1565c0"><script>
window.addEventListener('load', function () { lm.lmCounts('2', '1600', '900', '', '', '', '', '');
  lm.lmCounts('0', '5', '1', '', '', '', '', ''); });
function lmNextclick() {} function lmLastclick() {}
</script></body></html>)PAGE";

int overlays()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<LmLoading2*>(w) && w->isVisible();
    return n;
}

QList<LmDocumentWidget*> viewers()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return LmMainController::getInstance()->mainWidget()->findChildren<LmDocumentWidget*>(QString(),
                                                                                          Qt::FindDirectChildrenOnly);
}
} // namespace

class tst_SlidePlugin : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    QTemporaryDir m_dir;
    LmFakeHttpServer m_server;
    LmDocumentImpl* m_impl = nullptr;
    LmGraphicsView* m_view = nullptr;
    int m_cards = 0;

    // A slide card on the current page; url empty: no preview address yet.
    LmDocumentItem* slideCard(const QString& url, const QString& name = QString())
    {
        const QString fileName = name.isEmpty() ? QStringLiteral("课件%1.pptx").arg(++m_cards) : name;
        const QString path = m_dir.filePath(fileName);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(fileName.toUtf8());
        f.close();
        auto* card = new LmDocumentItem;
        card->setDocumentFile(path, false);
        card->setUrl(url);
        m_impl->connectItem(card);
        m_view->lmScene()->addItem(card);
        return card;
    }

    static QString uuidOf(LmDocumentItem* card) { return LmItem::uuidText(card->uuid()); }

    // The card as a double click opens it.
    static void open(LmDocumentItem* card)
    {
        emit card->showPPTRender(card->url(), card->name(), card->path(), uuidOf(card));
    }

    void closeAll()
    {
        for (LmDocumentWidget* v : viewers())
            v->on_closeBtn_clicked();
        QTRY_COMPARE(viewers().size(), 0);
        QCOMPARE(m_impl->tagBar()->tagIds(), QStringList());
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route page;
        page.body = kSlides;
        page.contentType = "text/html; charset=utf-8";
        m_server.setRoute("/preview/key-1", page);
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QString());
        qApp->setProperty(LmBus::AppProperty::Domain, m_server.urlText(QString()));
        m_view = LmDocFixture::board(nullptr, LmScenarioClassing);
        LmMainController* c = LmMainController::getInstance();
        c->mainWidget()->resize(1280, 800);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        m_impl = new LmDocumentImpl(nullptr);
        QVERIFY(m_impl->initInterface());
        m_impl->setCurrentScene(m_view->lmScene());
        QVERIFY(m_impl->tagBar());
    }

    void cleanupTestCase()
    {
        if (!m_impl)
            return;
        for (LmDocumentWidget* v : viewers())
            v->on_closeBtn_clicked();
        delete m_impl;
        LmDocFixture::tearDown();
    }

    // A card with its preview address: a full-screen viewer with the
    // minimise button, at the address with "&role=1".
    void cardOpensItsPreview()
    {
        LmDocumentItem* card = slideCard(m_server.urlText("/preview/key-1?doc=1"));
        open(card);
        QCOMPARE(viewers().size(), 1);
        LmDocumentWidget* viewer = m_impl->lastViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isFullScreenMode());
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->findChild<QPushButton*>(QStringLiteral("minBtn"))->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(viewer->browser()->url().toString(),
                                  m_server.urlText("/preview/key-1?doc=1") + QStringLiteral("&role=1"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(viewer->pageCount(), 5, 20000);
        closeAll();
    }

    // Without a preview address the check runs behind the loading panel;
    // the viewer opens at the address it finds (kept on the card), never at
    // "&role=1" alone; without one the teacher hears so.
    void cardWithoutPreview_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << true;
        QTest::newRow("refused") << false;
    }

    void cardWithoutPreview()
    {
        QFETCH(bool, found);
        m_server.setRoute("/oss/ossmd5check", found ? json(200, "key-1") : json(500, QString()));
        m_server.setRoute("/oss/lmoffice", json(200, m_server.urlText("/preview/key-1?doc=2")));
        LmDocumentItem* card = slideCard(QString());
        m_impl->toast()->hide();
        open(card);
        QCOMPARE(viewers().size(), 0);
        QCOMPARE(overlays(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(overlays(), 0, 20000);
        if (!found) {
            QCOMPARE(viewers().size(), 0);
            QVERIFY(card->url().isEmpty());
            QVERIFY(m_impl->toast()->isVisible());
            QVERIFY(!m_impl->toast()->text().isEmpty());
            return;
        }
        QCOMPARE(viewers().size(), 1);
        QCOMPARE(card->url(), m_server.urlText("/preview/key-1?doc=2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_impl->lastViewer()->browser()->url().toString(),
                                  m_server.urlText("/preview/key-1?doc=2") + QStringLiteral("&role=1"), 20000);
        closeAll();
    }

    // Minimising folds the viewer into a tag; the card or the tag bring it
    // back full screen; folding again only hides it; closing it takes the tag.
    void foldAndRestore()
    {
        LmDocumentItem* card = slideCard(m_server.urlText("/preview/key-1?doc=3"), QStringLiteral("认识图形.pptx"));
        open(card);
        LmDocumentWidget* viewer = m_impl->lastViewer();
        QPushButton* minimise = viewer->findChild<QPushButton*>(QStringLiteral("minBtn"));
        QCOMPARE(LmDialogHelper::activeMaskCount(), 1);
        QTest::mouseClick(minimise, Qt::LeftButton);
        QVERIFY(!viewer->isVisible());
        // The board is free again while the viewer is folded.
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
        QCOMPARE(m_impl->tagBar()->tagIds(), QStringList{uuidOf(card)});
        TagButton* tag = m_impl->tagBar()->tagButton(uuidOf(card));
        QCOMPARE(tag->text(), QStringLiteral("认识图形.pptx"));
        QCOMPARE(tag->parentWidget(), static_cast<QWidget*>(m_view));
        open(card);
        QCOMPARE(viewers().size(), 1);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(LmDialogHelper::activeMaskCount(), 1);
        QTest::mouseClick(minimise, Qt::LeftButton);
        QVERIFY(!viewer->isVisible());
        QCOMPARE(m_impl->tagBar()->tagIds().size(), 1);
        QTest::mouseClick(tag, Qt::LeftButton);
        QVERIFY(viewer->isVisible());
        viewer->on_closeBtn_clicked();
        QTRY_COMPARE(viewers().size(), 0);
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
        QCOMPARE(m_impl->tagBar()->tagIds(), QStringList());
    }

    // Three tags at most: a fourth minimise shows the toast and leaves its
    // viewer open; a picture of the board with its tags.
    void threeTagsAtMost()
    {
        QList<LmDocumentItem*> cards;
        for (int i = 0; i < 4; ++i) {
            cards << slideCard(m_server.urlText("/preview/key-1?doc=4"),
                               i == 1 ? QStringLiteral("三年级上册第二单元第四课时：两位数乘两位数的笔算乘法（进位）练习课.pptx")
                                      : QString());
            open(cards.last());
            emit m_impl->lastViewer()->clickedMin();
        }
        QCOMPARE(m_impl->tagBar()->tagIds().size(), 3);
        QCOMPARE(viewers().size(), 4);
        QVERIFY(m_impl->lastViewer()->isVisible());
        QVERIFY(m_impl->toast()->isVisible());
        QCOMPARE(m_impl->toast()->text(), QStringLiteral("最多可收起3个课件标签"));
        QCOMPARE(m_impl->toast()->y(), 100);
        m_impl->lastViewer()->on_closeBtn_clicked();
        // Two tags for the picture.
        emit cards.at(2)->removePPT(uuidOf(cards.at(2)));
        QTRY_COMPARE(viewers().size(), 2);
        QCOMPARE(m_impl->tagBar()->tagIds().size(), 2);
        QTest::qWait(100);
        QVERIFY(m_view->window()->grab().save(pngPath("document_tags_on_board.png")));
        closeAll();
    }

    // A card leaving its page (deleted, or its insertion undone) closes its
    // folded viewer with the tag; other tags stay.
    void cardLeavingClosesItsViewer()
    {
        LmDocumentItem* gone = slideCard(m_server.urlText("/preview/key-1?doc=5"));
        LmDocumentItem* kept = slideCard(m_server.urlText("/preview/key-1?doc=6"));
        open(gone);
        QPointer<LmDocumentWidget> goneViewer = m_impl->lastViewer();
        emit goneViewer->clickedMin();
        open(kept);
        emit m_impl->lastViewer()->clickedMin();
        QCOMPARE(m_impl->tagBar()->tagIds().size(), 2);
        m_view->lmScene()->removeItem(gone, true);
        QTRY_VERIFY(goneViewer.isNull());
        QCOMPARE(m_impl->tagBar()->tagIds(), QStringList{uuidOf(kept)});
        QCOMPARE(viewers().size(), 1);
        closeAll();
    }
};

QTEST_MAIN(tst_SlidePlugin)
#include "tst_slideplugin.moc"
