// The question bank's window with the real browser against a fixture page
// on loopback: the spinner until the page has loaded, a question inserted
// from the page (three pictures), six pictures inserting nothing, pages of
// another origin not reaching the bridge, an address opened in the window
// and back, the system's browser through the dialog point, closing from the
// page. Needs the browser engine on a display.

#include "LmQuestionBankWidget.h"

#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "LmBus.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QHostAddress>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
QByteArray pictureData(int height)
{
    QImage picture(1024, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64();
}

class Opened : public LmDialogProvider
{
public:
    QList<QUrl> urls;
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
};
} // namespace

class tst_QuestionDialog : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    LmFakeHttpServer m_server;
    LmFakeHttpServer m_other;

    LmQuestionBankWidget* open()
    {
        auto* w = new LmQuestionBankWidget(nullptr);
        w->show();
        if (!QTest::qWaitFor([w] { return w->showsBrowser(); }, 20000))
            qWarning("the page did not load");
        return w;
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        QVERIFY(m_other.start(QHostAddress(QStringLiteral("127.0.0.2"))));
        const QByteArray one = "{\"a\":\"" + pictureData(300) + "\",\"b\":\"" + pictureData(200) + "\",\"c\":\"" +
                               pictureData(100) + "\"}";
        const QByteArray script = "<script>window.question = '[" + one + "]'; window.two = '[" + one + "," + one +
                                  "]';</script>";
        LmFakeHttpServer::Route page;
        page.contentType = "text/html; charset=utf-8";
        page.body = "<!DOCTYPE html><html><body style='background:#fff'>" + script + "</body></html>";
        m_server.setRoute("/whiteboard/", page);
        m_server.setRoute("/other.html", page);
        m_other.setRoute("/foreign.html", page);
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QString());
        qApp->setProperty(LmBus::AppProperty::Domain, m_server.urlText(QString()));
        qApp->setProperty(LmBus::AppProperty::UserId, QStringLiteral("u1"));
    }

    void startAndSpinner()
    {
        auto* w = new LmQuestionBankWidget(nullptr);
        QVERIFY(!w->showsBrowser());
        w->show();
        QCOMPARE(w->size(), QSize(1040, 760));
        QTRY_VERIFY_WITH_TIMEOUT(w->showsBrowser(), 20000);
        QCOMPARE(w->browser()->url().toString(), m_server.urlText("/whiteboard/#/quesinsert/list/u1"));
        w->close();
    }

    // The page's insert: three pictures become a question; six do not.
    void insert()
    {
        QPointer<LmQuestionBankWidget> w = open();
        QSignalSpy created(w.data(), &LmQuestionBankWidget::sigCreateQuestion);
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.batchInsertQues(window.two)"));
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.batchInsertQues(window.question)"));
        QTRY_COMPARE_WITH_TIMEOUT(created.count(), 1, 20000);
        const QVector<QImage> pictures = created.first().first().value<QVector<QImage>>();
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures.at(2).height(), 100);
        // The page closes the window.
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.closeWebview()"));
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 20000);
    }

    // A page of another origin does not reach the bridge.
    void otherOrigin()
    {
        QScopedPointer<LmQuestionBankWidget> w(open());
        QSignalSpy refused(w->browser(), &QCefWidget::invokeRefused);
        QSignalSpy created(w.data(), &LmQuestionBankWidget::sigCreateQuestion);
        QSignalSpy loaded(w->browser(), &QCefWidget::loadEnd);
        w->browser()->navigateToUrl(m_other.urlText("/foreign.html"));
        QVERIFY(loaded.wait(20000));
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.batchInsertQues(window.question)"));
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, 20000);
        QCOMPARE(created.count(), 0);
    }

    // Addresses in the window (with the way back) and in the system's browser.
    void addresses()
    {
        QScopedPointer<LmQuestionBankWidget> w(open());
        Opened opened;
        LmDialogHelper::setProvider(&opened);
        QSignalSpy loaded(w->browser(), &QCefWidget::loadEnd);
        w->browser()->executeJavascript(
            QStringLiteral("lmJxBridge.openInWebview('%1')").arg(m_server.urlText("/other.html")));
        QVERIFY(loaded.wait(20000));
        QVERIFY(w->findChild<QPushButton*>("goBackBtn")->isVisible());
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.openInBrower('https://www.example.org/x')"));
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.openInBrower('file:///etc/passwd')"));
        w->browser()->executeJavascript(QStringLiteral("lmJxBridge.openInBrower('https://www.example.org/y')"));
        QTRY_COMPARE_WITH_TIMEOUT(opened.urls.size(), 2, 20000);
        LmDialogHelper::setProvider(nullptr);
        QCOMPARE(opened.urls.first(), QUrl("https://www.example.org/x"));
        QTest::mouseClick(w->findChild<QPushButton*>("goBackBtn"), Qt::LeftButton);
        QVERIFY(!w->findChild<QPushButton*>("goBackBtn")->isVisible());
    }
};

QTEST_MAIN(tst_QuestionDialog)
#include "tst_questiondialog.moc"
