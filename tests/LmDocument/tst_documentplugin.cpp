// The document plug-in on a small preparation board with a fake cloud on
// loopback: documents show at once, slide files stay hidden until their own
// preview reports and the loading panel closes after the last; a refused
// check shows the card too; an empty list records an empty undo step; cards
// move by 15 across calls and pages; media lists of different length insert
// nothing; a web page becomes a snapshot card; the Insert menu entry.
// Through the event bus: documents and web media handed over by other
// plug-ins; a slide file named on the command line opens when the window
// shows and its cloud sync is announced once; the snapshot save through the
// file-dialog service or the plain dialog, saying whether it worked.

#include "LmDocumentImpl.h"
#include "LmDocumentItem.h"
#include "LmLoading2.h"

#include "LmDocFixture.h"
#include "LmDialogHelper.h"
#include "LmFakeHttpServer.h"
#include "LmFileDialogService.h"
#include "LmPrepareMainUI.h"
#include "LmTestEventBus.h"
#include "LmToast.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmBus.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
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

// The save dialog: answers a fixed path and remembers what it was asked.
class AnswerDialogs : public LmDialogProvider
{
public:
    QString answer;
    QStringList asked;
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        asked = QStringList{caption, dir, filter};
        return answer;
    }
};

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

// The platform's file dialogs as a plug-in service.
class FakeFileDialogs : public QObject, public LmFileDialogService
{
    Q_OBJECT
    Q_INTERFACES(LmFileDialogService)
public:
    QString answer;
    QVariantList asked;
    QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter, int options) override
    {
        asked = QVariantList{caption, dir, filter, options};
        return answer;
    }
    QString getOpenFileName(const QString&, const QString&, const QString&, int) override { return QString(); }
    QStringList getOpenFileNames(const QString&, const QString&, const QString&, int) override { return {}; }
    QString getExistingDirectory(const QString&, const QString&, int) override { return QString(); }
};

class tst_DocumentPlugin : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QTemporaryDir m_storage;
    LmFakeHttpServer m_server;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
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
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        m_recorder.listen(m_context, QLatin1String(LmBus::Topic::DocumentPptSyncCloud));
        m_recorder.listen(m_context, QStringLiteral("org/vantrel/test/marker"));
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        m_impl = new LmDocumentImpl(m_context);
        lmRegisterEventHandler(m_context, m_impl, LmDocumentImpl::pluginEventTopics());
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

    // The plug-in's Chinese texts, the slide viewer's included.
    void translations_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("tool") << "QObject" << "WebPage" << QStringLiteral("网页");
        QTest::newRow("no network") << "QObject" << "The network is abnormal. Check the network connection"
                                    << QStringLiteral("网络异常，请检查网络连接");
        QTest::newRow("viewer pen") << "LmDocumentWidget" << "Pen" << QStringLiteral("画笔");
        QTest::newRow("viewer minimise") << "LmDocumentWidget" << "Minimise" << QStringLiteral("收起");
        QTest::newRow("no preview") << "LmDocumentImpl"
                                    << "The preview of this slide show is not available. Check the network and try "
                                       "again."
                                    << QStringLiteral("课件预览暂不可用，请检查网络后重试");
    }

    void translations()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, text);
        m_impl->installTranslator(QStringLiteral("CN"));
        QCOMPARE(QCoreApplication::translate(context.toLatin1(), source.toUtf8()), text);
    }

    // The preparation window's Insert menu holds the entry "WebPage".
    void insertMenuEntry()
    {
        QVERIFY(m_impl->menuAction());
        QCOMPARE(m_impl->menuAction()->text(), QStringLiteral("WebPage"));
        // Built before the translation was installed.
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
        m_impl->toast()->hide();
        if (!domain)
            qApp->setProperty(LmBus::AppProperty::Domain, QVariant());
        m_server.setRoute("/oss/ossmd5check", json(500, QString()));
        m_impl->addDocuments({file("r.pptx", "r")});
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(cards.first()->isVisible(), 10000);
        QVERIFY(cards.first()->url().isEmpty());
        QCOMPARE(overlays(), 0);
        // The teacher hears that the card has no preview.
        QVERIFY(m_impl->toast()->isVisible());
        // (In the board's language: the translations are installed above.)
        QCOMPARE(m_impl->toast()->text(),
                 QCoreApplication::translate("LmDocumentImpl", "The preview of this slide show is not available. "
                                                               "Check the network and try again."));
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

    // Documents and web media handed over on the bus land as cards; an
    // empty hand-over records an empty step; media lists of different
    // length insert nothing.
    void handedOver()
    {
        freshPages();
        const int steps = m_view->undoStack()->count();
        ctkDictionary nothing;
        QVERIFY(lmPostEvent(m_context, LmBus::Topic::DocumentAddDoc, nothing));
        QTRY_COMPARE_WITH_TIMEOUT(m_view->undoStack()->count(), steps + 1, 10000);
        QCOMPARE(m_view->undoStack()->text(steps), QStringLiteral("DocumentAddDocuments"));
        QCOMPARE(cardsOf(page(0)).size(), 0);

        ctkDictionary uneven;
        uneven.insert(QLatin1String(LmBus::Key::Files), QStringList{"https://m.example.org/a.mp3"});
        uneven.insert(QLatin1String(LmBus::Key::Names), QStringList{"a.mp3", "b.mp3"});
        QVERIFY(lmPostEvent(m_context, LmBus::Topic::DocumentAddWebMedia, uneven));
        ctkDictionary media;
        media.insert(QLatin1String(LmBus::Key::Files), QStringList{"https://m.example.org/v.mp4"});
        media.insert(QLatin1String(LmBus::Key::Names), QStringList{"v.mp4"});
        QVERIFY(lmPostEvent(m_context, LmBus::Topic::DocumentAddWebMedia, media));
        ctkDictionary docs;
        docs.insert(QLatin1String(LmBus::Key::Files), QStringList{file("h.pdf", "h")});
        QVERIFY(lmPostEvent(m_context, LmBus::Topic::DocumentAddDoc, docs));
        // The bus delivers in order: the last one there means all are.
        QTRY_COMPARE_WITH_TIMEOUT(cardsOf(page(0)).size(), 2, 10000);
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.at(0)->url(), QStringLiteral("https://m.example.org/v.mp4"));
        QCOMPARE(cards.at(1)->kind(), int(LmDocumentItem::KindPdf));
    }

    // Slide files of a plain insertion announce no cloud sync.
    void noSyncWithoutCommandLine()
    {
        freshPages();
        m_server.setRoute("/oss/ossmd5check", json(200, "key-2"));
        m_server.setRoute("/oss/lmoffice", json(200, "https://cloud.example.org/preview/key-2"));
        m_recorder.clear();
        m_impl->addDocuments({file("n.pptx", "n")});
        QTRY_VERIFY_WITH_TIMEOUT(cardsOf(page(0)).first()->isVisible(), 10000);
        QVERIFY(lmPostEvent(m_context, QStringLiteral("org/vantrel/test/marker"), ctkDictionary()));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.count(QStringLiteral("org/vantrel/test/marker")), 1, 10000);
        QCOMPARE(m_recorder.count(QLatin1String(LmBus::Topic::DocumentPptSyncCloud)), 0);
    }

    // "prepare lesson.pptx": once the window shows, the file becomes a card
    // with its preview and the sync is announced once; later slide files do
    // not announce it again. A refused check announces it too.
    void commandLineSlide_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("preview") << false;
        QTest::newRow("refused check") << true;
    }

    void commandLineSlide()
    {
        QFETCH(bool, refused);
        freshPages();
        m_server.setRoute("/oss/ossmd5check", refused ? json(500, QString()) : json(200, "key-3"));
        m_server.setRoute("/oss/lmoffice", json(200, "https://cloud.example.org/preview/key-3"));
        m_recorder.clear();
        const QString slides = file(QStringLiteral("课件.pptx"), "slides");
        LmDocumentImpl impl(m_context);
        impl.setCommandLine({QStringLiteral("LmBoardMain"), QStringLiteral("prepare"), slides});
        QVERIFY(impl.initInterface());
        impl.setCurrentScene(page(0));
        QWidget* window = LmMainController::getInstance()->prepareMainWidget();
        window->hide();
        window->show();
        QVERIFY(impl.commandLineSlidePending());
        QCOMPARE(page(0)->getLmProperty(0).toString(), QStringLiteral("#3C6B7F"));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.count(QLatin1String(LmBus::Topic::DocumentPptSyncCloud)), 1, 10000);
        QVERIFY(!impl.commandLineSlidePending());
        const QList<LmDocumentItem*> cards = cardsOf(page(0));
        QCOMPARE(cards.size(), 1);
        QVERIFY(cards.first()->isVisible());
        QCOMPARE(cards.first()->url().isEmpty(), refused);
        QCOMPARE(overlays(), 0);
        QCOMPARE(m_recorder.events(QLatin1String(LmBus::Topic::DocumentPptSyncCloud)).first().getPropertyNames(),
                 QStringList{QStringLiteral("event.topics")});

        // Showing again opens nothing more; another slide file announces nothing.
        window->hide();
        window->show();
        impl.addDocuments({file("later.pptx", "later")});
        QTRY_VERIFY_WITH_TIMEOUT(cardsOf(page(0)).size() == 2 && cardsOf(page(0)).at(1)->isVisible(), 10000);
        QVERIFY(lmPostEvent(m_context, QStringLiteral("org/vantrel/test/marker"), ctkDictionary()));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.count(QStringLiteral("org/vantrel/test/marker")), 1, 10000);
        QCOMPARE(m_recorder.count(QLatin1String(LmBus::Topic::DocumentPptSyncCloud)), 1);
        QCOMPARE(cardsOf(page(0)).size(), 2);
    }

    // Only ".ppt" and ".pptx" as written, and only as the third argument.
    void commandLineIgnored_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("upper-case suffix") << QStringList{"LmBoardMain", "prepare", "y.PPTX"};
        QTest::newRow("a lesson") << QStringList{"LmBoardMain", "prepare", "y.lmba"};
        QTest::newRow("four arguments") << QStringList{"LmBoardMain", "prepare", "y.pptx", "z"};
        QTest::newRow("two arguments") << QStringList{"LmBoardMain", "y.pptx"};
    }

    void commandLineIgnored()
    {
        QFETCH(QStringList, arguments);
        freshPages();
        LmDocumentImpl impl(m_context);
        impl.setCommandLine(arguments);
        QVERIFY(impl.initInterface());
        impl.setCurrentScene(page(0));
        QWidget* window = LmMainController::getInstance()->prepareMainWidget();
        window->hide();
        window->show();
        QCoreApplication::sendPostedEvents(&impl);
        QVERIFY(!impl.commandLineSlidePending());
        QCOMPARE(cardsOf(page(0)).size(), 0);
        QVERIFY(!page(0)->getLmProperty(0).isValid());
    }

    // The snapshot goes where the teacher says; the toast says whether it
    // was saved. Without the file-dialog service the plain dialog asks.
    void snapshotSave_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << "shot.jpg" << QStringLiteral("保存成功");
        QTest::newRow("png") << "shot.png" << QStringLiteral("保存成功");
        QTest::newRow("unwritable folder") << "/proc/no-such-folder/shot.jpg" << QStringLiteral("保存失败：shot.jpg");
        QTest::newRow("cancelled") << "" << QString();
    }

    void snapshotSave()
    {
        QFETCH(QString, answer);
        QFETCH(QString, toast);
        AnswerDialogs dialogs;
        dialogs.answer = answer.isEmpty() || answer.startsWith(QLatin1Char('/')) ? answer : m_dir.filePath(answer);
        QFile::remove(dialogs.answer);
        LmDialogHelper::setProvider(&dialogs);
        const QString last = m_dir.filePath(QStringLiteral("last"));
        QVERIFY(QDir().mkpath(last));
        LmDialogHelper::rememberFolder(last);
        m_impl->toast()->hide();
        QPixmap shot(320, 180);
        shot.fill(QColor("#2e7d32"));
        m_impl->savePixmap(shot);
        LmDialogHelper::setProvider(nullptr);
        QCOMPARE(dialogs.asked.value(0), QStringLiteral("保存图片"));
        QVERIFY(QRegularExpression(QStringLiteral("/截图\\d{14}\\.jpg$")).match(dialogs.asked.value(1)).hasMatch());
        // The name proposed, in the folder last used.
        QCOMPARE(QFileInfo(dialogs.asked.value(1)).path(), last);
        QCOMPARE(dialogs.asked.value(2), QStringLiteral("*.jpg"));
        QCOMPARE(m_impl->toast()->isVisible(), !toast.isEmpty());
        if (toast.isEmpty())
            return;
        QCOMPARE(m_impl->toast()->text(), toast);
        QCOMPARE(m_impl->toast()->y(), 100);
        QCOMPARE(!QImage(dialogs.answer).isNull(), toast == QStringLiteral("保存成功"));
    }

    // With the file-dialog service it asks the service, suffix added by it.
    void snapshotSaveThroughTheService()
    {
        FakeFileDialogs service;
        service.answer = m_dir.filePath("service.jpg");
        ctkServiceRegistration registration =
            m_context->registerService(QStringLiteral(LmFileDialogService_iid), &service, ctkDictionary());
        AnswerDialogs dialogs;
        LmDialogHelper::setProvider(&dialogs);
        QPixmap shot(64, 64);
        shot.fill(Qt::red);
        m_impl->savePixmap(shot);
        LmDialogHelper::setProvider(nullptr);
        registration.unregister();
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(service.asked.value(0).toString(), QStringLiteral("保存图片"));
        QCOMPARE(service.asked.value(2).toString(), QStringLiteral("*.jpg"));
        QCOMPARE(service.asked.value(3).toInt(), 1);
        QCOMPARE(QImage(service.answer).size(), QSize(64, 64));
        QCOMPARE(m_impl->toast()->text(), QStringLiteral("保存成功"));
    }
};

QTEST_MAIN(tst_DocumentPlugin)
#include "tst_documentplugin.moc"
