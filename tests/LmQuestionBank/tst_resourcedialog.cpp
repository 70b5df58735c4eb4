// The resource library's window with the real browser against a fixture
// page and file server on loopback: picks from the page (ten at most, one
// per name, "MP4" by its file address, folder parts dropped), the count
// text, the list and the blank page, the insert button once every file is
// there, closing with picks asking first (each answer of the confirmation
// box) and without picks at once. Needs the browser engine on a display.

#include "LmQuestionBankImpl.h"
#include "LmResourceListWidget.h"
#include "LmResourceWidget.h"

#include "LmBrowserTest.h"
#include "LmDialogHelper.h"
#include "LmFakeHttpServer.h"
#include "LmMainController.h"
#include "LmBus.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// Drives the resource window from outside: script run in the loaded page stands in for a user's
// picks, and mouse clicks press the real buttons. The set-up puts the server's address and a token
// into the application's properties, so it must run before a window is opened. Each test then
// opens its own window and, where it needs picks, adds them one at a time, waiting for the count,
// because script and downloads run asynchronously.
class tst_ResourceDialog : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the application; Qt needs this attribute set
    // by then for OpenGL contexts to be shared.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    LmFakeHttpServer m_server;
    LmQuestionBankImpl* m_impl = nullptr;

    // The window has no parent, so the caller owns it. After 20 seconds without the browser page
    // it only warns and still returns the window, leaving the caller's own checks to fail.
    LmResourceWidget* open()
    {
        auto* w = new LmResourceWidget(nullptr);
        w->show();
        if (!QTest::qWaitFor([w] { return w->currentPage() == w->browser(); }, 20000))
            qWarning("the page did not load");
        return w;
    }

    // expectedCount is the total after this pick, not the increase. The name goes unescaped into a
    // single-quoted script string, so it must hold no quote or backslash.
    void pick(LmResourceWidget* w, const QString& name, const QString& type, int expectedCount)
    {
        const QString script =
            QStringLiteral("lm.lmResource(JSON.stringify({newName:'%1',newType:'%2',fileAllpath:'%3',"
                           "fileAccpath:'%4'}))")
                .arg(name, type, m_server.urlText("/files/all"), m_server.urlText("/files/acc"));
        w->browser()->executeJavascript(script);
        QTRY_COMPARE_WITH_TIMEOUT(w->selectedCount(), expectedCount, 20000);
    }

    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route page;
        page.contentType = "text/html; charset=utf-8";
        // The page only reports that it has loaded, the moment open() waits for; the picks come
        // from injected script.
        page.body = "<!DOCTYPE html><html><body><script>window.addEventListener('load', function(){"
                    "lm.lmLoadFinished(); });</script></body></html>";
        // The route has no "#/lm_mfzy?key=T1" part because a browser never sends the fragment to
        // the server.
        m_server.setRoute("/lessonhub/", page);
        m_server.setFile("/files/all", "file bytes");
        m_server.setFile("/files/acc", "media bytes");
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QString());
        qApp->setProperty(LmBus::AppProperty::Domain, m_server.urlText(QString()));
        qApp->setProperty(LmBus::AppProperty::Token, QStringLiteral("T1"));
        m_impl = new LmQuestionBankImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
    }

    void cleanupTestCase()
    {
        // Still null if the set-up stopped early; deleting null does nothing.
        delete m_impl;
        delete LmMainController::getInstance();
    }

    void picks()
    {
        QScopedPointer<LmResourceWidget> w(open());
        QCOMPARE(w->browser()->url().toString(), m_server.urlText("/lessonhub/#/lm_mfzy?key=T1"));
        QVERIFY(!button(w.data(), "insertButton")->isEnabled());
        pick(w.data(), "a.pdf", "pdf", 1);
        pick(w.data(), "v.mp4", "mp4", 2);
        pick(w.data(), "V.MP4", "MP4", 3);
        QCOMPARE(button(w.data(), "checkedButton")->text(), QStringLiteral("下载列表 (3)"));
        LmSelectedListModel* model = w->list()->model();
        // New rows go on top: after a.pdf, v.mp4 and V.MP4, row 0 is V.MP4 with the file address
        // and row 1 is v.mp4 with the access address. Names differing only in case count as two.
        QCOMPARE(model->record(0).path, m_server.urlText("/files/all"));
        QCOMPARE(model->record(1).path, m_server.urlText("/files/acc"));
        // The same name again: a toast, no row.
        w->browser()->executeJavascript(QStringLiteral(
            "lm.lmResource(JSON.stringify({newName:'a.pdf',newType:'pdf',fileAllpath:'x',fileAccpath:'y'}))"));
        // The toast shows that the pick has been handled; only then does an unchanged count prove
        // anything.
        QTRY_VERIFY_WITH_TIMEOUT(w->toast()->isVisible(), 20000);
        QCOMPARE(w->toast()->text(), QStringLiteral("文件已添加"));
        QCOMPARE(w->selectedCount(), 3);
        // Folder parts are dropped from the name.
        pick(w.data(), "../../x.png", "png", 4);
        QCOMPARE(model->record(0).name, QStringLiteral("x.png"));
        // i is both the name's number and the expected total: f5.doc makes five, f10.doc makes
        // ten.
        for (int i = 5; i <= 10; ++i)
            pick(w.data(), QStringLiteral("f%1.doc").arg(i), "doc", i);
        // Hidden first, or the wait below would succeed at once on the earlier toast.
        w->toast()->hide();
        w->browser()->executeJavascript(QStringLiteral(
            "lm.lmResource(JSON.stringify({newName:'eleven.doc',newType:'doc',fileAllpath:'x',fileAccpath:'y'}))"));
        QTRY_VERIFY_WITH_TIMEOUT(w->toast()->isVisible(), 20000);
        QCOMPARE(w->toast()->text(), QStringLiteral("一次可添加10个文件"));
        QCOMPARE(model->rowCount(), 10);
        QTRY_VERIFY_WITH_TIMEOUT(button(w.data(), "insertButton")->isEnabled(), 20000);

        // The list, a deletion, one more pick.
        QTest::mouseClick(button(w.data(), "checkedButton"), Qt::LeftButton);
        QCOMPARE(w->currentPage(), static_cast<QWidget*>(w->list()));
        w->list()->deleteItemByIndex(0, model->data(model->index(0)).toJsonObject());
        QCOMPARE(w->selectedCount(), 9);
        QTest::mouseClick(button(w.data(), "goBack"), Qt::LeftButton);
        QCOMPARE(w->currentPage(), static_cast<QWidget*>(w->browser()));
        // The deletion left nine, so a pick is accepted again and the total returns to ten.
        pick(w.data(), "again.doc", "doc", 10);
    }

    void lastDeletionShowsTheBlankPage()
    {
        QScopedPointer<LmResourceWidget> w(open());
        pick(w.data(), "only.pdf", "pdf", 1);
        LmSelectedListModel* model = w->list()->model();
        w->list()->deleteItemByIndex(0, model->data(model->index(0)).toJsonObject());
        QCOMPARE(w->selectedCount(), 0);
        QCOMPARE(w->currentPage(), static_cast<QWidget*>(w->blankPage()));
        // With nothing picked, the list button leads to the blank page too, not to an empty list.
        QTest::mouseClick(button(w.data(), "checkedButton"), Qt::LeftButton);
        QCOMPARE(w->currentPage(), static_cast<QWidget*>(w->blankPage()));
    }

    // Closing with picks asks; only the button that says "ok" (code 1)
    // closes. Without picks it closes at once.
    void closing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << 0 << false;
        QTest::newRow("ok") << 1 << true;
        QTest::newRow("close button") << 2 << false;
    }

    void closing()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // The window may delete itself, and QPointer then turns null, which is how the test sees
        // that it closed.
        QPointer<LmResourceWidget> w = open();
        pick(w.data(), "keep.pdf", "pdf", 1);
        int asked = 0;
        LmDialogHelper::setAnswerProvider([&](QDialog*) {
            ++asked;
            return answer;
        });
        QTest::mouseClick(button(w.data(), "closeBtn"), Qt::LeftButton);
        // The provider holds references to this function's locals, so it is removed before they go
        // out of scope.
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(asked, 1);
        // Carries out any pending deleteLater now, so a window that stays can be told from one
        // merely waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.isNull(), closes);
        if (w)
            delete w.data();
    }

    void closingWithoutPicks()
    {
        QPointer<LmResourceWidget> w = open();
        int asked = 0;
        LmDialogHelper::setAnswerProvider([&](QDialog*) {
            ++asked;
            // This answer would also let the window close, so only the zero count below shows that
            // nothing was asked.
            return 1;
        });
        QTest::mouseClick(button(w.data(), "quitButton"), Qt::LeftButton);
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(asked, 0);
        QTRY_VERIFY(w.isNull());
    }
};

QTEST_MAIN(tst_ResourceDialog)
#include "tst_resourcedialog.moc"
