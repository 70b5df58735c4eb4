// The sketchpad list dialog with the real browser against a fixture list
// page of a fake cloud on loopback: the page protocol (each method, too few
// arguments, an unknown one), the user's name read back by the page, the
// teacher's route from the tool button to a card on the page, and a picture
// of the dialog. Needs the browser engine on a display.

#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsWebSketchpadItem.h"
#include "LmMainWidget.h"
#include "LmWebSketchpad.h"
#include "LmWebSketchpadImpl.h"
#include "LmNetworkCheck.h"

#include "LmBus.h"
#include "LmDialogHelper.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmToolAction.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

namespace {
// Creates the folder on each call, because QPixmap::save() makes no folders: with the folder
// missing it returns false and the QVERIFY around the save fails.
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Stands in for the system browser: it keeps each address in order and reports success, so
// protocol() can check what would have been opened while nothing is launched.
class UrlCatcher : public LmDialogProvider
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

// While loading, the page asks for the user. The answer comes to pcCallJs() as JSON text, and the
// parsed name goes back as a request for /got?name, so the server's request log shows what the
// page really received. The image object serves only to send that request. Each insert button
// passes four arguments: id, title, mode and picture address.
const char kListPage[] = R"PAGE(<!DOCTYPE html><html><head><meta charset="utf-8"><title>sketchpads</title>
<style>body{font-family:sans-serif;margin:24px;background:#fafafa}
.card{display:inline-block;width:200px;margin:12px;padding:12px;background:#fff;border:1px solid #ddd;border-radius:6px}
.pic{height:110px;background:linear-gradient(135deg,#9cc8ee,#3a7bd5);border-radius:4px}
button{margin-top:8px;background:#DE6F6F;color:#fff;border:none;border-radius:4px;padding:6px 14px}</style>
<script>
function pcCallJs(name, text) {
  var user = JSON.parse(text);
  document.getElementById('who').textContent = user.username;
  new Image().src = '/got?' + encodeURIComponent(user.username);
}
lmJxBridge.getUserInfo();
</script></head><body>
<h3>我的画板 <span id="who"></span></h3>
<div class="card"><div class="pic"></div><div>三角形的内角和</div>
<button id="insert-1" onclick="lmJxBridge.netBoardInsert('pad-1','三角形的内角和','edit',location.origin + '/pad.png')">插入</button></div>
<div class="card"><div class="pic"></div><div>函数图像</div>
<button id="insert-2" onclick="lmJxBridge.netBoardInsert('pad-2','函数图像','view',location.origin + '/pad.png')">插入</button></div>
</body></html>)PAGE";
} // namespace

// The tests share one server and its request log, so a test clears the log before it looks for its
// own requests there. Qt Test runs the slots in the order they are declared.
class tst_SketchpadDialog : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application object, and the attribute has to be
    // set by then to have an effect.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    LmFakeHttpServer m_server;
    UrlCatcher m_urls;
    // Stays null until teacherInsertsASketchpad() creates it. cleanupTestCase() may delete it
    // either way.
    LmWebSketchpadImpl* m_impl = nullptr;

    // A browser does not send the part from # on, so the server sees only /whiteboard/, the path
    // that initTestCase() gives a route.
    QString listAddress() const { return m_server.urlText(QStringLiteral("/whiteboard/#/netboard/list")); }

    // The caller owns the returned dialog. The spy is connected before the address is set, so that
    // a quick load cannot finish unnoticed.
    LmWebSketchpad* openDialog()
    {
        auto* dialog = new LmWebSketchpad(nullptr);
        QSignalSpy loaded(dialog->browser(), &QCefWidget::loadEnd);
        dialog->setUrl(listAddress());
        dialog->show();
        // Only a warning, since QVERIFY returns without a value and cannot be used in a function
        // that returns a pointer. The caller's own wait then fails the test.
        if (!loaded.wait(20000))
            qWarning("the list page did not load");
        return dialog;
    }

    // The latest report wins, and the result is empty while the page has sent none. The five
    // characters of "/got?" are cut off before decoding: "/got?%E7%8E%8B" gives 王.
    QString lastUserName() const
    {
        QString name;
        for (const LmFakeHttpServer::Request& r : m_server.requests()) {
            if (r.path.startsWith("/got?"))
                name = QUrl::fromPercentEncoding(r.path.mid(5));
        }
        return name;
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route page;
        page.body = kListPage;
        page.contentType = "text/html; charset=utf-8";
        m_server.setRoute("/whiteboard/", page);
        // The copy keeps the content type and changes only the body.
        LmFakeHttpServer::Route other = page;
        other.body = "<html><body>page two</body></html>";
        // The route is keyed by the encoded path, so the row with brackets in protocol_data()
        // passes only if they arrive as %28 and %29.
        m_server.setRoute("/whiteboard/p%281%29.html", other);
        m_server.setFile("/pad.png", QByteArray());
        LmDialogHelper::setProvider(&m_urls);
        qApp->setProperty(LmBus::AppProperty::Domain, m_server.urlText(QString()));
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QDir::tempPath() + QStringLiteral("/cef"));
    }

    void cleanupTestCase()
    {
        // The provider points at a member of this object, so it is taken out before the object
        // goes.
        LmDialogHelper::setProvider(nullptr);
        lmSetNetworkCheck({});
        // The controller was handed m_impl through addCoreInterface(), so it goes first and is not
        // left with a pointer to a deleted interface.
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // The page asks for the user and reads the name back unchanged.
    void userNameReachesThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("王老师");
        // Characters that would end or alter a script string if the name were pasted in unescaped.
        // The backslash followed by n must come back as two characters, distinct from the real
        // newline after it.
        QTest::newRow("quote, backslash, newline, U+2028") << QStringLiteral("O'B\"r\\n\nx\u2028y");
    }

    void userNameReachesThePage()
    {
        QFETCH(QString, name);
        // Set before the dialog opens, because the page asks for the name while it loads.
        qApp->setProperty(LmBus::AppProperty::UserName, name);
        m_server.clearRequests();
        QPointer<LmWebSketchpad> dialog = openDialog();
        QTRY_COMPARE_WITH_TIMEOUT(lastUserName(), name, 20000);
        // The QByteArray makes this compare the text of the tag and not two pointers.
        if (QTest::currentDataTag() == QByteArray("plain")) {
            QTest::qWait(300); // the page paints its cards
            QVERIFY(dialog->grab().save(pngPath("sketchpad_list_dialog.png")));
        }
        delete dialog;
    }

    // Each page call through the real dialog.
    void protocol_data()
    {
        // An empty systemUrl means that nothing may reach UrlCatcher; an empty loadsPath means
        // that no page load is waited for.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<QString>("systemUrl");
        QTest::addColumn<QByteArray>("loadsPath");
        const QVariantList four = {"pad-1", "T", "edit", "http://x/p.png"};
        QTest::newRow("insert") << "netBoardInsert" << four << true << 1 << "" << QByteArray();
        // One argument short of the four: no signal may be sent and the dialog stays open.
        QTest::newRow("insert, too few") << "netBoardInsert" << QVariantList{"pad-1", "T", "edit"} << false << 0 << ""
                                         << QByteArray();
        QTest::newRow("system browser") << "openInBrower" << QVariantList{"https://www.example.org/a"} << false << 0
                                        << "https://www.example.org/a" << QByteArray();
        // A script address must not be passed on to the system browser.
        QTest::newRow("system browser, script") << "openInBrower" << QVariantList{"javascript:alert(1)"} << false << 0
                                                << "" << QByteArray();
        QTest::newRow("system browser, no address") << "openInBrower" << QVariantList{} << false << 0 << ""
                                                    << QByteArray();
        // protocol() replaces the leading @ with the fake server's address.
        QTest::newRow("webview, brackets") << "openInWebview" << QVariantList{"@/whiteboard/p(1).html", "x"} << false
                                           << 0 << "" << QByteArray("/whiteboard/p%281%29.html");
        QTest::newRow("webview, file") << "openInWebview" << QVariantList{"file:///etc/passwd"} << false << 0 << ""
                                       << QByteArray();
        QTest::newRow("toast and close") << "taostAndClose" << QVariantList{"已插入"} << true << 0 << ""
                                         << QByteArray();
        QTest::newRow("toast, no message") << "taostAndClose" << QVariantList{} << false << 0 << "" << QByteArray();
        QTest::newRow("unknown") << "closeAll" << QVariantList{"x"} << false << 0 << "" << QByteArray();
    }

    void protocol()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, closes);
        QFETCH(int, inserted);
        QFETCH(QString, systemUrl);
        QFETCH(QByteArray, loadsPath);
        // Taken by reference, so the list itself changes before it is passed to the dialog.
        for (QVariant& a : arguments) {
            if (a.toString().startsWith('@'))
                a = m_server.urlText(a.toString().mid(1));
        }
        m_urls.opened.clear();
        // As the dialog's parent it also deletes the dialog when a failed check leaves the test
        // early. Its known width serves the check of the tip's place.
        QWidget parent;
        parent.resize(1200, 900);
        parent.show();
        QPointer<LmWebSketchpad> dialog = new LmWebSketchpad(&parent);
        QSignalSpy loaded(dialog->browser(), &QCefWidget::loadEnd);
        dialog->setUrl(listAddress());
        dialog->show();
        QVERIFY(loaded.wait(20000));
        QSignalSpy inserts(dialog.data(), &LmWebSketchpad::SigInsertSketchpad);
        // Cleared after the list page has loaded, so that only requests caused by the call below
        // are counted.
        m_server.clearRequests();
        // Calls the slot directly with the dialog's own browser id, so rows can pass argument
        // lists that the fixture page's buttons never send.
        dialog->slotInvokeMethodNotify(dialog->browser()->browserId(), 0, method, arguments);
        if (!loadsPath.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount(loadsPath), 1, 20000);
        // A deferred deletion otherwise waits for the event loop. Running it here lets the
        // QPointer tell at once whether the dialog closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(dialog.isNull(), closes);
        QCOMPARE(inserts.count(), inserted);
        // The signal carries the whole argument list as its first parameter.
        if (inserted)
            QCOMPARE(inserts.at(0).at(0).toList(), arguments);
        QCOMPARE(m_urls.opened.size(), systemUrl.isEmpty() ? 0 : 1);
        if (!systemUrl.isEmpty())
            QCOMPARE(m_urls.opened.first(), QUrl(systemUrl));
        if (method == QLatin1String("taostAndClose") && closes) {
            // The tip is a window of its own and outlives the dialog, so it is looked for among
            // the top-level widgets.
            LmFloatTip* tip = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<LmFloatTip*>(w))
                    tip = t;
            QVERIFY(tip);
            QCOMPARE(tip->label()->text(), arguments.first().toString());
            QCOMPARE(tip->y(), 100);
            // Centred on the parent: a tip 200 wide over the 1200 wide parent starts (1200 - 200)
            // / 2 = 500 pixels from the parent's left edge.
            QCOMPARE(tip->x(), parent.mapToGlobal(QPoint(0, 0)).x() + (parent.width() - tip->width()) / 2);
            // Removed so that a later search cannot find this tip.
            delete tip;
        }
        // The QPointer is null in the rows where the dialog closed itself, and deleting null does
        // nothing.
        delete dialog;
    }

    // The teacher's route on the teaching board: the tool button opens the
    // list, a press on a sketchpad's insert button puts its card on the
    // page as one undo step, and the list closes.
    void teacherInsertsASketchpad()
    {
        LmMainController* c = LmMainController::getInstance();
        // A fixed answer keeps the result independent of the machine's real network.
        lmSetNetworkCheck([] { return true; });
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        m_impl = new LmWebSketchpadImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        qApp->setProperty(LmBus::AppProperty::Token, QStringLiteral("t-1"));
        // A name of this test's own: a late request of an earlier test's page
        // cannot pass for this page being ready.
        qApp->setProperty(LmBus::AppProperty::UserName, QStringLiteral("teacher-insert"));
        m_server.clearRequests();
        m_impl->toolButton()->click();
        QPointer<LmWebSketchpad> dialog = m_impl->lastDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        // Counted before the insertion, so that steps + 1 proves the card came as a single undo
        // step.
        const int steps = c->mainView()->undoStack()->count();
        // The page's own button, pressed in the page once it is there.
        QTRY_COMPARE_WITH_TIMEOUT(lastUserName(), QStringLiteral("teacher-insert"), 20000);
        // Unlike protocol(), this goes through the page's onclick and lmJxBridge, so it covers the
        // way from the page to the dialog as well.
        dialog->browser()->executeJavascript(QStringLiteral("document.getElementById('insert-2').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 20000);
        QCOMPARE(c->mainView()->undoStack()->count(), steps + 1);
        QList<LmGraphicsWebSketchpadItem*> items;
        // Graphics items are not QObjects as such, so the type number is compared before the
        // static_cast.
        for (QGraphicsItem* i : c->mainView()->lmScene()->items())
            if (i->type() == LmGraphicsWebSketchpadItem::Type)
                items << static_cast<LmGraphicsWebSketchpadItem*>(i);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->sketchpadId(), QStringLiteral("pad-2"));
        QCOMPARE(items.first()->title(), QStringLiteral("函数图像"));
        QVERIFY(items.first()->isSelected());
        QVERIFY(c->mainWidget()->grab().save(pngPath("sketchpad_on_board.png")));
    }
};

QTEST_MAIN(tst_SketchpadDialog)
#include "tst_sketchpaddialog.moc"
