// The browser's script bridge and page signals against pages of a fake
// server on loopback: calls before and after the channel is up, calls from
// another origin and from frames, scripts run by the host, new windows,
// unresolvable hosts and unknown schemes.

#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "QCefSetting.h"
#include "QCefWidget.h"

#include <LmLazyLibrary.h>

#include <QApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QtTest>

class LmRecorder : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void netBoardInsert(const QString& id, const QString& title, const QString& permissions,
                                    const QString& url)
    {
        calls << QStringList{id, title, permissions, url};
    }
    Q_INVOKABLE void back(const QString& text) { calls << QStringList{text}; }
    QList<QStringList> calls;
};

class LmSchemeCatcher : public QObject
{
    Q_OBJECT
public:
    int opened = 0;
public slots:
    void open(const QUrl&) { ++opened; }
};

namespace {
QByteArray page(const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>" + body + "</body></html>";
}
void html(LmFakeHttpServer& server, const QByteArray& path, const QByteArray& body)
{
    LmFakeHttpServer::Route route;
    route.body = body;
    route.contentType = "text/html; charset=utf-8";
    server.setRoute(path, route);
}
} // namespace

class tst_CefBridge : public QObject
{
    Q_OBJECT
private:
    LmFakeHttpServer m_server;
    LmFakeHttpServer m_other;

    struct Browser
    {
        QScopedPointer<QCefWidget> widget;
        LmRecorder* recorder = nullptr;
        QScopedPointer<QSignalSpy> notes;
        QScopedPointer<QSignalSpy> refused;
    };

    void open(Browser& b, const QUrl& url, bool restrictOrigin = true)
    {
        b.widget.reset(new QCefWidget(QDir::tempPath() + QStringLiteral("/cef"), QString()));
        b.widget->resize(640, 480);
        b.recorder = new LmRecorder;
        QVERIFY(b.widget->addInvokeMethod(QStringLiteral("lmJxBridge"), b.recorder));
        if (restrictOrigin)
            b.widget->setAllowedOrigins({QCefWidget::originOf(m_server.url())});
        b.notes.reset(new QSignalSpy(b.widget.data(), &QCefWidget::invokeMethodNotify));
        b.refused.reset(new QSignalSpy(b.widget.data(), &QCefWidget::invokeRefused));
        b.widget->show();
        QSignalSpy loaded(b.widget.data(), &QCefWidget::loadEnd);
        b.widget->navigateToUrl(url.toString());
        QVERIFY(loaded.wait(20000));
    }

    static QStringList firstArguments(const QSignalSpy& notes)
    {
        QStringList out;
        for (const QList<QVariant>& n : notes) {
            const QVariantList args = n.at(3).toList();
            out << n.at(2).toString() + QLatin1Char(':') + (args.isEmpty() ? QString() : args.first().toString());
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        QVERIFY(m_other.start(QHostAddress(QStringLiteral("127.0.0.2"))));
        html(m_server, "/early.html",
                         page("<script>lmJxBridge.netBoardInsert('early','T','P','U');</script>"));
        // A frame of the same origin and one of another origin: neither has
        // the bridge; the frames say when their scripts ran.
        const QByteArray frameScript =
            "<script>var ok = typeof window.lmJxBridge;"
            "try { parent.lmJxBridge.netBoardInsert('from-parent','','',''); } catch (e) {}"
            "try { document.dispatchEvent(new CustomEvent('lmcefbridge', {detail: JSON.stringify({o:'lmJxBridge',"
            "m:'netBoardInsert',a:['forged','','','']})})); } catch (e) {}"
            "try { qt.webChannelTransport.send('{}'); } catch (e) {}"
            "new Image().src = '/frame-done?' + ok;</script>";
        html(m_other, "/frame.html", page(frameScript));
        html(m_server, "/frames.html", page("<iframe src='" + m_other.urlText("/frame.html").toUtf8() +
                                              "'></iframe><iframe src='/frame-same.html'></iframe>"));
        // Same-origin frame: parent.lmJxBridge is the main frame's own bridge,
        // so only its cross-origin sibling is of interest for "parent".
        html(m_server, "/frame-same.html",
                         page("<script>var ok = typeof window.lmJxBridge;"
                              "try { document.dispatchEvent(new CustomEvent('lmcefbridge', {detail: JSON.stringify("
                              "{o:'lmJxBridge',m:'netBoardInsert',a:['forged-same','','','']})})); } catch (e) {}"
                              "new Image().src = '/frame-done?' + ok;</script>"));
        html(m_other, "/foreign.html",
                        page("<script>lmJxBridge.netBoardInsert('foreign','','','');"
                             "new Image().src = '/foreign-done';</script>"));
        html(m_server, "/plain.html", page("plain"));
        html(m_server, "/opener.html", page("<script>window.open('/popup.html?x=1');</script>"));
        html(m_server, "/popup.html", page("popup"));
        html(m_server, "/unknown.html", page("<a id='a' href='lmboardtest://open/this'>x</a>"
                                               "<script>document.getElementById('a').click();"
                                               "new Image().src='/clicked';</script>"));
        html(m_server, "/frame-done", QByteArray());
        html(m_other, "/frame-done", QByteArray());
        html(m_other, "/foreign-done", QByteArray());
        html(m_server, "/clicked", QByteArray());
    }

    void remoteDebuggingIsOffByDefault()
    {
        QCOMPARE(QCefSetting::remoteDebuggingPort(), 0);
        QVERIFY(qEnvironmentVariableIsEmpty("QTWEBENGINE_REMOTE_DEBUGGING"));
    }

    // The web engine loads with the first browser, not with the widget's
    // library; so does the GL context it shares with the GUI, which the
    // application did not make at its start (as the board does not).
    void engineComesWithTheFirstBrowser()
    {
        QVERIFY(!LmLazyLibrary::isLoaded("libQt5WebEngineCore"));
        QVERIFY(!QOpenGLContext::globalShareContext());
        QCefWidget browser{QString(), QString()};
        QVERIFY(browser.isBrowserAlive());
        QVERIFY(LmLazyLibrary::isLoaded("libQt5WebEngineCore"));
        QVERIFY(QOpenGLContext::globalShareContext());
    }

    // One call made while the page is still parsing (the channel is not up
    // yet) and one made afterwards by the host's script: two notifications,
    // in order, with the page's arguments; the object's own method runs too.
    void callsBeforeAndAfterTheChannel()
    {
        Browser b;
        open(b, m_server.url(QStringLiteral("/early.html")));
        QTRY_COMPARE_WITH_TIMEOUT(b.notes->count(), 1, 20000);
        b.widget->executeJavascript(QStringLiteral("lmJxBridge.netBoardInsert('late','T2','P2','U2')"));
        QTRY_COMPARE_WITH_TIMEOUT(b.notes->count(), 2, 20000);
        QCOMPARE(firstArguments(*b.notes), (QStringList{"netBoardInsert:early", "netBoardInsert:late"}));
        const QList<QVariant> first = b.notes->at(0);
        QCOMPARE(first.at(0).toInt(), b.widget->browserId());
        QCOMPARE(first.at(1).toInt(), 0);
        QCOMPARE(first.at(3).toList(), (QVariantList{"early", "T", "P", "U"}));
        QCOMPARE(b.recorder->calls.size(), 2);
        QCOMPARE(b.recorder->calls.at(1), (QStringList{"late", "T2", "P2", "U2"}));
        QCOMPARE(b.refused->count(), 0);
    }

    // Frames get no bridge, cannot borrow their parent's across origins and
    // cannot forge a call: nothing arrives; a call of the main frame made
    // afterwards still does.
    void framesReachNothing()
    {
        Browser b;
        open(b, m_server.url(QStringLiteral("/frames.html")));
        QTRY_VERIFY_WITH_TIMEOUT(m_other.requestCount("/frame-done?undefined") == 1 &&
                                     m_server.requestCount("/frame-done?undefined") == 1,
                                 20000);
        b.widget->executeJavascript(QStringLiteral("lmJxBridge.back('main')"));
        QTRY_COMPARE_WITH_TIMEOUT(b.notes->count(), 1, 20000);
        QCOMPARE(firstArguments(*b.notes), QStringList{"back:main"});
        QCOMPARE(b.recorder->calls, (QList<QStringList>{{"main"}}));
    }

    // A page of another origin than the one allowed: its call is dropped and
    // said so.
    void anotherOriginIsDropped()
    {
        Browser b;
        open(b, m_other.url(QStringLiteral("/foreign.html")));
        QTRY_COMPARE_WITH_TIMEOUT(b.refused->count(), 1, 20000);
        QCOMPARE(b.refused->at(0).at(0).toString(), QStringLiteral("netBoardInsert"));
        QCOMPARE(b.notes->count(), 0);
        QVERIFY(b.recorder->calls.isEmpty());
        // Without a restriction the same page's call counts.
        Browser open2;
        open(open2, m_other.url(QStringLiteral("/foreign.html")), false);
        QTRY_COMPARE_WITH_TIMEOUT(open2.notes->count(), 1, 20000);
    }

    // A method the object does not have, called by forging the bridge's
    // event in the main frame, is dropped.
    void unknownMethodIsDropped()
    {
        Browser b;
        open(b, m_server.url(QStringLiteral("/plain.html")));
        b.widget->executeJavascript(QStringLiteral(
            "document.dispatchEvent(new CustomEvent('lmcefbridge', {detail: JSON.stringify("
            "{o:'lmJxBridge',m:'deleteLater',a:[]})}));"
            "document.dispatchEvent(new CustomEvent('lmcefbridge', {detail: JSON.stringify("
            "{o:'lmJxBridge',m:'noSuchMethod',a:[]})}));"
            "lmJxBridge.back('after')"));
        QTRY_COMPARE_WITH_TIMEOUT(b.notes->count(), 1, 20000);
        QCOMPARE(firstArguments(*b.notes), QStringList{"back:after"});
        QCOMPARE(b.refused->count(), 2);
    }

    void newWindowIsReportedNotOpened()
    {
        Browser b;
        open(b, m_server.url(QStringLiteral("/plain.html")));
        QSignalSpy spy(b.widget.data(), &QCefWidget::popupWindow);
        b.widget->navigateToUrl(m_server.urlText(QStringLiteral("/opener.html")));
        QVERIFY(spy.wait(20000));
        QCOMPARE(spy.at(0).at(0).toString(), m_server.urlText(QStringLiteral("/popup.html?x=1")));
        QCOMPARE(m_server.requestCount("/popup.html?x=1"), 0);
        QCOMPARE(b.widget->url(), m_server.url(QStringLiteral("/opener.html")));
    }

    void unresolvableHostReports105()
    {
        Browser b;
        b.widget.reset(new QCefWidget(QString(), QString()));
        b.widget->show();
        QSignalSpy errors(b.widget.data(), &QCefWidget::loadError);
        b.widget->navigateToUrl(QStringLiteral("http://no-such-host.invalid/list"));
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.at(0).at(0).toBool(), true);
        QCOMPARE(errors.at(0).at(1).toInt(), QCefWidget::kErrorNameNotResolved);
        QCOMPARE(errors.at(0).at(3).toString(), QStringLiteral("http://no-such-host.invalid/list"));
        // A host that resolves but does not answer is another failure.
        QSignalSpy errors2(b.widget.data(), &QCefWidget::loadError);
        b.widget->navigateToUrl(QStringLiteral("http://127.0.0.1:1/"));
        QVERIFY(errors2.wait(30000));
        QCOMPARE(errors2.at(0).at(1).toInt(), QCefWidget::kErrorFailed);
    }

    void unknownSchemeIsRefused()
    {
        LmSchemeCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("lmboardtest"), &catcher, "open");
        Browser b;
        open(b, m_server.url(QStringLiteral("/unknown.html")));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount("/clicked"), 1, 20000);
        b.widget->navigateToUrl(QStringLiteral("lmboardtest://direct"));
        QTest::qWait(200); // let a hand-over to the system, if any, arrive
        QDesktopServices::unsetUrlHandler(QStringLiteral("lmboardtest"));
        QCOMPARE(catcher.opened, 0);
        QCOMPARE(b.widget->url(), m_server.url(QStringLiteral("/unknown.html")));
    }

    // Closing the widget ends the browser when asked to.
    void closeEndsTheBrowser()
    {
        Browser b;
        open(b, m_server.url(QStringLiteral("/plain.html")));
        b.widget->setAutoDestoryCefWhenCloseEvent(true);
        b.widget->close();
        QVERIFY(!b.widget->isBrowserAlive());
        b.widget->executeJavascript(QStringLiteral("1")); // harmless on an ended browser
    }
};

QTEST_MAIN(tst_CefBridge)
#include "tst_cefbridge.moc"
