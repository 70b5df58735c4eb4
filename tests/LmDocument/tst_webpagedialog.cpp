// The browser window that inserts web pages, with the real browser against
// pages of a fake server on loopback: the layout of each mode, the error
// page while offline and the reload when the network returns, a host that
// does not resolve, a pop-up loading in the same window and the snapshot an
// insert reports (the browser's own picture, never other windows over it),
// the maximise toggle, closing; pictures of the window in modes 0 and 2.
// Needs the browser engine on a display.

#include "WebviewWidget.h"
#include "LmDocumentImpl.h"
#include "LmDocumentItem.h"

#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"
#include "LmBus.h"
#include "QCefWidget.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

const char kPage[] = R"PAGE(<!DOCTYPE html><html><head><meta charset="utf-8"><title>lesson</title>
<style>body{margin:0;font-family:sans-serif;background:#2e7d32;color:#fff}
h1{margin:40px}</style></head><body><h1>认识图形</h1><p style="margin:40px">三角形、正方形和圆形。</p></body></html>)PAGE";

const char kOpener[] = R"PAGE(<!DOCTYPE html><html><head><meta charset="utf-8"></head>
<body style="background:#1565c0"><script>setTimeout(function(){ window.open('/popup.html?from=opener'); }, 50);</script>
</body></html>)PAGE";
} // namespace

class tst_WebPageDialog : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    LmFakeHttpServer m_server;
    LmDocumentImpl* m_impl = nullptr;

    template <class T>
    static T* part(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }

    // A dialog showing address with its page loaded.
    WebviewWidget* openLoaded(int mode, const QString& path)
    {
        auto* dialog = new WebviewWidget(mode, nullptr);
        QSignalSpy loaded(dialog->browser(), &QCefWidget::loadEnd);
        dialog->networkConnectionChanged(true);
        dialog->loadUrl(m_server.urlText(path));
        dialog->show();
        if (!loaded.wait(20000))
            qWarning("the page did not load");
        return dialog;
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route page;
        page.body = kPage;
        page.contentType = "text/html; charset=utf-8";
        m_server.setRoute("/lesson.html", page);
        m_server.setRoute("/popup.html", page);
        LmFakeHttpServer::Route opener = page;
        opener.body = kOpener;
        m_server.setRoute("/opener.html", opener);
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QString());
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // Where the bar is, its line, and which buttons each mode shows.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("barAtBottom");
        QTest::addColumn<bool>("bottomBar");
        QTest::addColumn<bool>("insertTop");
        QTest::addColumn<bool>("backForward");
        QTest::newRow("0 browsing, preparation") << 0 << false << true << false << true;
        QTest::newRow("1 web page, preparation") << 1 << false << false << false << true;
        QTest::newRow("2 browsing, classing") << 2 << true << false << true << true;
        QTest::newRow("3 web page, classing") << 3 << true << false << false << true;
        QTest::newRow("4 medium, preparation") << 4 << false << false << false << false;
        QTest::newRow("5 medium, classing") << 5 << true << false << false << false;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, barAtBottom);
        QFETCH(bool, bottomBar);
        QFETCH(bool, insertTop);
        QFETCH(bool, backForward);
        WebviewWidget dialog(mode, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.barAtBottom(), barAtBottom);
        QWidget* top = part<QWidget>(&dialog, "wdTop");
        QWidget* pages = part<QStackedWidget>(&dialog, "wdSW");
        QVERIFY(top && pages);
        QCOMPARE(top->y() > pages->y(), barAtBottom);
        QCOMPARE(top->height(), 57);
        QCOMPARE(top->styleSheet(), barAtBottom ? QStringLiteral("#wdTop{border-top:1px solid #E4E4E4;}")
                                                : QStringLiteral("#wdTop{border-bottom:1px solid #E4E4E4;}"));
        QCOMPARE(part<QWidget>(&dialog, "wdBottom")->isVisible(), bottomBar);
        QCOMPARE(part<QPushButton>(&dialog, "pbInsertTop")->isVisible(), insertTop);
        QCOMPARE(part<QPushButton>(&dialog, "pbBackward")->isVisible(), backForward);
        QCOMPARE(part<QPushButton>(&dialog, "pbForward")->isVisible(), backForward);
        QVERIFY(part<QPushButton>(&dialog, "pbMN")->isVisible());
        QVERIFY(part<QPushButton>(&dialog, "pbClose")->isVisible());
        QVERIFY(!dialog.showsErrorPage());
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dialog.size(), QSize(1300, 800));
        QVERIFY(dialog.framelessHelper()->widgetMovable());
        QVERIFY(dialog.framelessHelper()->widgetResizable());
    }

    // Opened offline: the error page and no insert; when the controller
    // reports the network back, the last address loads again.
    void offlineThenOnline()
    {
        auto* dialog = new WebviewWidget(WebviewWidget::BrowsePrepare, nullptr);
        QPointer<WebviewWidget> guard(dialog);
        connect(LmMainController::getInstance(), &LmMainController::sigNetworkStatusChanged, dialog,
                &WebviewWidget::networkConnectionChanged);
        m_server.clearRequests();
        dialog->networkConnectionChanged(false);
        dialog->loadUrl(m_server.urlText("/lesson.html"));
        dialog->show();
        QVERIFY(dialog->showsErrorPage());
        QVERIFY(!part<QPushButton>(dialog, "pbInsertBottom")->isEnabled());
        QVERIFY(!part<QPushButton>(dialog, "pbInsertTop")->isEnabled());
        QCOMPARE(part<QLabel>(dialog, "label")->text(), QStringLiteral("网络异常，请检查网络设置"));
        QTest::qWait(300);
        QVERIFY(dialog->grab().save(pngPath("webpage_dialog_offline.png")));
        // The address is asked for behind the error page as well; on a loaded
        // machine that request may arrive late, so wait for it before counting.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/lesson.html"), 1, 20000);
        const int before = m_server.requestCount("/lesson.html");
        emit LmMainController::getInstance()->sigNetworkStatusChanged(true);
        QVERIFY(!dialog->showsErrorPage());
        QVERIFY(part<QPushButton>(dialog, "pbInsertBottom")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/lesson.html"), before + 1, 20000);
        // Down again while the page shows: the error page returns.
        emit LmMainController::getInstance()->sigNetworkStatusChanged(false);
        QVERIFY(dialog->showsErrorPage());
        QVERIFY(!part<QPushButton>(dialog, "pbInsertBottom")->isEnabled());
        delete dialog;
    }

    // A host name that does not resolve: the error page, both inserts off.
    // Until its page has loaded the browser is covered by a white page that
    // says it is loading; then the page shows.
    void coverUntilThePageLoads()
    {
        WebviewWidget dialog(WebviewWidget::WebPageClassing, nullptr);
        dialog.networkConnectionChanged(true);
        QVERIFY(dialog.showsLoadingCover());
        QSignalSpy loaded(dialog.browser(), &QCefWidget::loadEnd);
        dialog.loadUrl(m_server.urlText(QStringLiteral("/lesson.html")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.showsLoadingCover());
        QVERIFY(part<QWidget>(&dialog, "wdLoading")->isVisible());
        QVERIFY(!part<QWidget>(&dialog, "wdCEF")->isVisible());
        QVERIFY(loaded.wait(20000));
        QVERIFY(!dialog.showsLoadingCover());
        QVERIFY(part<QWidget>(&dialog, "wdCEF")->isVisible());
        QVERIFY(!dialog.showsErrorPage());
    }

    void unresolvableHost()
    {
        WebviewWidget dialog(WebviewWidget::BrowseClassing, nullptr);
        dialog.networkConnectionChanged(true);
        QSignalSpy errors(dialog.browser(), &QCefWidget::loadError);
        dialog.loadUrl(QStringLiteral("http://no-such-host.invalid/page.html"));
        dialog.show();
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.first().at(1).toInt(), int(QCefWidget::kErrorNameNotResolved));
        QVERIFY(dialog.showsErrorPage());
        QVERIFY(!part<QPushButton>(&dialog, "pbInsertTop")->isEnabled());
        QVERIFY(!part<QPushButton>(&dialog, "pbInsertBottom")->isEnabled());
    }

    // A page that opens a new window: it loads in the same window, and an
    // insert reports that address with a picture of the browser as big as
    // the browser, taken from the browser itself even with another window
    // over it.
    void popupThenInsert()
    {
        m_server.clearRequests();
        QPointer<WebviewWidget> dialog = openLoaded(WebviewWidget::BrowsePrepare, "/opener.html");
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/popup.html?from=opener"), 1, 20000);
        const QString popup = m_server.urlText("/popup.html?from=opener");
        QTRY_COMPARE_WITH_TIMEOUT(dialog->currentUrl(), popup, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->browser()->url().toString(), popup, 20000);
        QVERIFY(QApplication::topLevelWidgets().count(dialog.data()) == 1);
        QTest::qWait(500); // the page paints

        // Another window over the browser's middle.
        QWidget cover;
        cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setStyleSheet(QStringLiteral("background:#ff00ff;"));
        cover.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(255, 0, 255));
        cover.setPalette(palette);
        QWidget* browser = dialog->browser();
        const QPoint middle = browser->mapToGlobal(browser->rect().center());
        cover.setGeometry(QRect(middle - QPoint(100, 100), QSize(200, 200)));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(200);

        QSignalSpy inserted(dialog.data(), &WebviewWidget::sgnlInsert);
        QTest::mouseClick(part<QPushButton>(dialog, "pbInsertBottom"), Qt::LeftButton);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(0).toString(), popup);
        const QString path = inserted.first().at(1).toString();
        QCOMPARE(QFileInfo(path).path(), LmMainController::getInstance()->getTempDirPath());
        QCOMPARE(QFileInfo(path).suffix(), QStringLiteral("png"));
        QImage shot(path, "PNG");
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), browser->size() * browser->devicePixelRatioF());
        const QColor atMiddle = shot.pixelColor(shot.rect().center());
        QVERIFY2(atMiddle != QColor(255, 0, 255), "the window over the browser is in the snapshot");
        // The page's own green.
        QVERIFY2(qAbs(atMiddle.red() - 0x2e) < 8 && qAbs(atMiddle.green() - 0x7d) < 8 && qAbs(atMiddle.blue() - 0x32) < 8,
                 qPrintable(atMiddle.name()));
        QVERIFY(shot.save(pngPath("webpage_insert_snapshot.png")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    // "pbMN": full screen in the classing layouts, maximised in the
    // preparation ones, and back to the framed normal window.
    void maximiseToggle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("preparation") << 0 << false;
        QTest::newRow("classing") << 2 << true;
        QTest::newRow("medium, classing") << 5 << true;
    }

    void maximiseToggle()
    {
        QFETCH(int, mode);
        QFETCH(bool, fullScreen);
        WebviewWidget dialog(mode, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* toggle = part<QPushButton>(&dialog, "pbMN");
        QWidget* effect = part<QWidget>(&dialog, "wdEffect");
        toggle->click();
        QCOMPARE(dialog.isFullScreen(), fullScreen);
        QCOMPARE(dialog.isMaximized(), !fullScreen);
        QVERIFY(!dialog.framelessHelper()->widgetMovable());
        QVERIFY(!dialog.framelessHelper()->widgetResizable());
        QCOMPARE(effect->styleSheet(), QStringLiteral("#wdEffect{background:#ffffff;border:none;}"));
        QVERIFY(toggle->styleSheet().contains(QStringLiteral("normal.svg")));
        toggle->click();
        QVERIFY(!dialog.isFullScreen());
        QVERIFY(!dialog.isMaximized());
        QVERIFY(dialog.framelessHelper()->widgetMovable());
        QVERIFY(dialog.framelessHelper()->widgetResizable());
        QCOMPARE(effect->styleSheet(), QStringLiteral("#wdEffect{background:#ffffff;border:1px solid #CCCCCC;}"));
        QVERIFY(toggle->styleSheet().contains(QStringLiteral("max.svg")));
    }

    void closeButton()
    {
        QPointer<WebviewWidget> dialog = new WebviewWidget(WebviewWidget::WebPagePrepare, nullptr);
        dialog->show();
        QSignalSpy inserted(dialog.data(), &WebviewWidget::sgnlInsert);
        QTest::mouseClick(part<QPushButton>(dialog, "pbClose"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QCOMPARE(inserted.count(), 0);
    }

    // The teacher's route on the teaching board: the tool "WebPage" opens
    // the browser at the start page in the classing layout, its insert puts
    // the page's snapshot on the page as one undo step, and the card's web
    // button opens the page again.
    void teacherInsertsAWebPage()
    {
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        c->setSettings(QStringLiteral("Document"), QStringLiteral("startPage"), m_server.urlText("/lesson.html"));
        m_impl = new LmDocumentImpl(nullptr);
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        m_impl->setCurrentScene(c->mainView()->lmScene());
        QVERIFY(m_impl->toolButton());
        QCOMPARE(m_impl->toolButton()->property("type").toInt(), 42);
        m_server.clearRequests();
        m_impl->toolButton()->click();
        QPointer<WebviewWidget> dialog = m_impl->lastBrowser();
        QVERIFY(dialog);
        QCOMPARE(dialog->mode(), int(WebviewWidget::BrowseClassing));
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/lesson.html"), 1, 20000);
        QTest::qWait(800); // the page paints
        if (!part<QPushButton>(dialog, "pbInsertTop")->isEnabled())
            dialog->networkConnectionChanged(true); // a test machine without a network interface
        const int steps = c->mainView()->undoStack()->count();
        QTest::mouseClick(part<QPushButton>(dialog, "pbInsertTop"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QCOMPARE(c->mainView()->undoStack()->count(), steps + 1);
        QList<LmDocumentItem*> cards;
        for (QGraphicsItem* i : c->mainView()->lmScene()->items())
            if (i->type() == LmDocumentItem::Type)
                cards << static_cast<LmDocumentItem*>(i);
        QCOMPARE(cards.size(), 1);
        LmDocumentItem* card = cards.first();
        QCOMPARE(card->kind(), int(LmDocumentItem::KindWebPage));
        QCOMPARE(card->url(), m_server.urlText("/lesson.html"));
        QTRY_VERIFY_WITH_TIMEOUT(!card->snapshot().isNull(), 10000);
        QCOMPARE(card->size().width(), 680.0);
        c->mainWidget()->resize(1280, 800);
        QVERIFY(c->mainWidget()->grab().save(pngPath("webpage_card_on_board.png")));

        // The web button opens the page in the classing layout without insert.
        emit card->webButton()->clicked();
        QPointer<WebviewWidget> again = m_impl->lastBrowser();
        QVERIFY(again);
        QCOMPARE(again->mode(), int(WebviewWidget::WebPageClassing));
        QCOMPARE(again->currentUrl(), m_server.urlText("/lesson.html"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/lesson.html"), 2, 20000);
        delete again;
    }

    void pictures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0") << 0;
        QTest::newRow("2") << 2;
    }

    void pictures()
    {
        QFETCH(int, mode);
        QPointer<WebviewWidget> dialog = openLoaded(mode, "/lesson.html");
        QTest::qWait(500);
        QVERIFY(dialog->grab().save(pngPath(QStringLiteral("webpage_dialog_mode%1.png").arg(mode))));
        delete dialog;
    }
};

QTEST_MAIN(tst_WebPageDialog)
#include "tst_webpagedialog.moc"
