// My activities against a fake gateway: the list (last record first, the
// empty and failed lists), thumbnails in the cache under hashed names,
// downloads unpacked by the zip service (a missing folder made, an escaping
// archive refused with nothing written, a failure leaving no folder), Apply
// only for a downloaded activity, delete confirmed and cancelled, edit mode,
// and the settings dialog's routing to and from the page.

#include "LmCloudTestKit.h"
#include "LmEditorsTestKit.h"

#include "LmActivityMainUi.h"
#include "LmActivityMyWidget.h"
#include "LmActivitySettingDialog.h"
#include "LmClassifySettingWidget.h"
#include "LmGapFillingSettingWidget.h"

#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

using namespace LmCloudTest;

namespace {
// Both paths come from the client's own functions, so the fake gateway answers and counts exactly
// the addresses the page asks for.
const QByteArray kList = LmActivityHttp::listPath().toUtf8();
const QByteArray kDelete = LmActivityHttp::deletePath().toUtf8();

// For "Classify" this gives dataRoot()/Classify; an activity's own folder lies one level below,
// named by its id, as in Classify/GOOD1.
QString kindFolder(const QString& kind)
{
    return LmActivitiesHelper::dataRoot() + '/' + kind;
}
} // namespace

// One fake gateway serves the whole run, and Qt Test calls the slots in the order they are
// declared. init() resets the messages, the request log and the two application properties, but
// not the routes or the folders on disk, so a test sets its own list first and the tests that need
// a local folder use ids of their own.
class tst_MyActivities : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests. It collects the messages shown to the user in questions, and answer is
    // the reply given to them: 1 confirms, 0 cancels.
    Cloud cloud;

    // A picture or file starting with '/' becomes an address on the fake gateway; anything else
    // goes in unchanged, which lets a row pass a file: address. The record id and the activity id
    // differ on purpose: for "DEL1" the service is asked to delete "rec-DEL1", while the local
    // folder is named DEL1.
    QVariantMap record(const QString& id, const QString& kind, const QString& name, const QString& pic,
                       const QString& file)
    {
        return {{"id", "rec-" + id},
                {"classRoomActiveId", id},
                {"activeType", kind},
                {"activityName", name},
                {"activePic", pic.startsWith('/') ? cloud.server->urlText(pic) : pic},
                {"fileUrl", file.startsWith('/') ? cloud.server->urlText(file) : file}};
    }

    // The code is a field of the JSON body, next to the records. The route stays set until the
    // next call replaces it, so a test can change the answer between two loads.
    void serveList(const QVariantList& records, int code = 200)
    {
        QJsonObject object{{"code", code}, {"data", QJsonArray::fromVariantList(records)}};
        cloud.server->setRoute(kList, json(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    }

    // Loads the page and waits for the list.
    bool load(LmActivityMyWidget& page)
    {
        // The page must show loadingPage before loadActivities() returns. Otherwise the wait below
        // would end at once on the page left from before and the test would check an old list.
        page.loadActivities();
        if (page.currentPageName() != QLatin1String("loadingPage"))
            return false;
        // Ends on the list page and on the no-content page alike, so the caller still has to check
        // which one came.
        return QTest::qWaitFor([&] { return page.currentPageName() != QLatin1String("loadingPage"); }, 10000);
    }

    // Both buttons are found by object name and used without a null check, so renaming them in the
    // form breaks every test that calls these.
    static QPushButton* ok(QWidget& page) { return page.findChild<QPushButton*>("okButton"); }
    static QPushButton* edit(QWidget& page) { return page.findChild<QPushButton*>("editButton"); }

private slots:
    void initTestCase()
    {
        // The server has to run before the files are set and before init() asks for its address.
        QVERIFY(cloud.start());
        LmMainController::getInstance()->installTranslator(QStringLiteral(":/trans/LmActivities_CN"));
        cloud.server->setFile("/pic/a.png", png(Qt::red));
        cloud.server->setFile("/pic/b.png", png(Qt::green));
        cloud.server->setFile("/pic/c.png", png(Qt::blue));
        // The entries lie at the top of the archive, so they land directly in the activity's
        // folder, as GOOD1/GOOD1.xml.
        cloud.server->setFile("/zip/good.zip", zipOf({{"GOOD1.xml", "<root/>"}, {"tumb.png", png(Qt::red)}}));
        // Unpacked into TextMatch/EVIL1, the second entry would climb two levels and land at
        // dataRoot()/escaped.txt. The harmless first entry shows that the whole archive is
        // refused, not just the one entry.
        cloud.server->setFile("/zip/evil.zip",
                              zipOf({{"EVIL1.xml", "<root/>"}, {"../../escaped.txt", "out of the folder"}}));
    }

    void cleanupTestCase() { cloud.stop(); }

    void init()
    {
        // Runs before each data row too, so messages and requests counted in one row do not reach
        // the next.
        cloud.questions.clear();
        cloud.answer = 1;
        cloud.server->clearRequests();
        // routing() overwrites both properties, so they are set again for each test.
        qApp->setProperty("apiBase", cloud.server->urlText());
        qApp->setProperty("token", QStringLiteral("tok"));
    }

    // The service's last record is shown first; thumbnails arrive into the
    // cache under names made from their addresses, never from the address.
    void list()
    {
        serveList({record("A1", "Classify", "甲", "/pic/a.png", "/zip/good.zip"),
                   record("B1", "TextMatch", "乙", "/pic/b.png", "/zip/good.zip"),
                   record("C1", "GapFilling", "丙", "/pic/c.png", "/zip/good.zip")});
        LmActivityMyWidget page;
        QVERIFY(load(page));
        QCOMPARE(page.currentPageName(), QStringLiteral("listPage"));
        QStringList ids;
        for (LmActivityMyButtonItem* e : page.entries())
            ids << e->buttonItem()->id();
        // Served as A1, B1, C1 and shown as C1, B1, A1.
        QCOMPARE(ids, QStringList({"C1", "B1", "A1"}));
        QVERIFY(edit(page)->isEnabled());
        for (LmActivityMyButtonItem* e : page.entries()) {
            // Only the caption is waited for. The path and the icon are checked right after it, so
            // they must be in place by the time the caption is set.
            QTRY_COMPARE_WITH_TIMEOUT(e->buttonItem()->caption().isEmpty(), false, 10000);
            QCOMPARE(QFileInfo(e->thumbnailPath()).absolutePath(), LmActivityMyButtonItem::cacheFolder());
            // The name is 64 lower-case hex digits and ".png"; nothing of the address, such as
            // "a.png", appears in it.
            QVERIFY(QFileInfo(e->thumbnailPath()).fileName().contains(QRegularExpression("^[0-9a-f]{64}\\.png$")));
            QVERIFY(!e->buttonItem()->button()->icon().isNull());
        }
        QCOMPARE(page.entries().first()->buttonItem()->caption(), QStringLiteral("丙"));
        // A second load finds the thumbnails in the cache.
        cloud.server->clearRequests();
        // The entries are built anew by each load, so pointers taken from the first list must not
        // be used after this.
        QVERIFY(load(page));
        QCOMPARE(page.entries().size(), 3);
        QCOMPARE(page.entries().last()->buttonItem()->caption(), QStringLiteral("甲"));
        // The request log was cleared after the first load, so one new fetch of the picture would
        // make this 1.
        QCOMPARE(cloud.server->requestCount("/pic/a.png"), 0);
        // Two results in a row: the later one replaces the list.
        QSignalSpy results(LmActivityHttp::getInstance(), &LmActivityHttp::sigActivityList);
        // The second request goes out while the first is still open. If the results were added up,
        // the page would hold 6 entries instead of 3.
        page.loadActivities();
        page.loadActivities();
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
        QCoreApplication::processEvents(); // the page hears them queued
        QCOMPARE(page.entries().size(), 3);
        // The button group is checked apart from the entries, because buttons of a replaced list
        // could stay behind in it.
        QCOMPARE(page.buttonGroup()->buttons().size(), 3);
    }

    // An empty list and a failed one show the no-content page; the failure
    // also says so.
    void emptyAndFailed_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("empty") << 200 << QStringList();
        QTest::newRow("failed") << 500 << QStringList{QStringLiteral("获取我的课堂活动失败")};
    }

    void emptyAndFailed()
    {
        QFETCH(int, code);
        QFETCH(QStringList, questions);
        serveList({}, code);
        LmActivityMyWidget page;
        // Checked beforehand, so that the later check proves the load itself unchecks the button.
        edit(page)->setChecked(true);
        QVERIFY(load(page));
        // Waits for the failure message; in the empty row the two empty lists are equal at once.
        QTRY_COMPARE(cloud.questions, questions);
        QCOMPARE(page.currentPageName(), QStringLiteral("noPage"));
        QVERIFY(!edit(page)->isEnabled());
        QVERIFY(!edit(page)->isChecked());
        QVERIFY(!ok(page)->isEnabled());
        QCOMPARE(page.findChild<QLabel*>("label_3")->text(), QStringLiteral("暂无内容"));
    }

    // Download into a kind folder that does not exist yet; Apply waits for
    // the download and then names the activity.
    void download()
    {
        // Also removes a GOOD1 left by an earlier run, which would make the entry count as
        // downloaded from the start.
        QDir(kindFolder("Classify")).removeRecursively();
        serveList({record("GOOD1", "Classify", "好", "/pic/a.png", "/zip/good.zip")});
        LmActivityMyWidget page;
        page.resize(882, 649);
        page.show();
        QVERIFY(load(page));
        LmActivityMyButtonItem* entry = page.entries().value(0);
        QVERIFY(entry && !entry->isDownloaded());
        QSignalSpy selected(&page, &LmActivityMyWidget::sigSelected);
        entry->buttonItem()->button()->click();
        QVERIFY(!ok(page)->isEnabled());
        // A disabled button ignores clicks, so the slot is called directly to show that it checks
        // the download itself and emits nothing.
        page.on_okButton_clicked();
        QCOMPARE(selected.size(), 0);

        // A plain QEvent, not a QHoverEvent: the entry may look at its type only, and code that
        // casts it to read a position would break here.
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(entry, &enter);
        // isHidden() reads the widget's own flag, so it also works in the tests that never show
        // the page.
        QVERIFY(!entry->overlay()->isHidden());
        QCOMPARE(entry->overlay()->currentWidget()->objectName(), QStringLiteral("downPage"));
        QTest::mouseClick(entry->findChild<QPushButton*>("downButton"), Qt::LeftButton);
        // The state has to change within the click, before the event loop delivers any reply.
        QVERIFY(entry->isDownloading());
        QCOMPARE(entry->overlay()->currentWidget()->objectName(), QStringLiteral("loadingPage"));
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(entry, &leave);
        QVERIFY(!entry->overlay()->isHidden()); // hovering changes nothing while it runs
        QTRY_VERIFY_WITH_TIMEOUT(entry->isDownloaded(), 10000);
        QVERIFY(!entry->isDownloading());
        QVERIFY(entry->overlay()->isHidden());
        QCOMPARE(entry->localFolder(), kindFolder("Classify") + "/GOOD1");
        QCOMPARE(readAll(entry->localFolder() + "/GOOD1.xml"), QByteArray("<root/>"));
        // The archive is only a step on the way and must be gone once it is unpacked.
        QVERIFY(!QFileInfo::exists(entry->archivePath()));
        QVERIFY(cloud.questions.isEmpty());

        // The entry is still selected from the click before the download, so finishing the
        // download must enable Apply without a second click.
        QVERIFY(ok(page)->isEnabled());
        QTest::mouseClick(ok(page), Qt::LeftButton);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("Classify"));
        // The activity id is passed on, not the record id "rec-GOOD1".
        QCOMPARE(selected.at(0).at(1).toString(), QStringLiteral("GOOD1"));

        // Downloaded: hovering shows no overlay.
        QApplication::sendEvent(entry, &enter);
        QVERIFY(entry->overlay()->isHidden());
    }

    // An archive with an entry that climbs out, or a download that fails,
    // leaves no folder, writes nothing outside and says "下载失败".
    void downloadRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        // The rows fail at different points: the first archive arrives but is refused, the second
        // path has no file on the server, and the third address is not http at all.
        QTest::newRow("escaping entry") << "EVIL1" << "/zip/evil.zip";
        QTest::newRow("404") << "GONE1" << "/zip/none.zip";
        QTest::newRow("not http") << "FILE1" << "file:///etc/hostname";
    }

    void downloadRefused()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        serveList({record(id, "TextMatch", "坏", "/pic/b.png", file)});
        LmActivityMyWidget page;
        QVERIFY(load(page));
        LmActivityMyButtonItem* entry = page.entries().value(0);
        QVERIFY(entry);
        entry->on_downButton_clicked();
        // The whole list is compared, so a second message for the same failure would fail the
        // test. The checks below do not wait, so the cleaning up must be done by the time the
        // message is recorded.
        QTRY_COMPARE_WITH_TIMEOUT(cloud.questions, QStringList{QStringLiteral("下载失败")}, 10000);
        QVERIFY(!entry->isDownloaded());
        QVERIFY(!entry->isDownloading());
        QVERIFY(!QFileInfo::exists(entry->localFolder()));
        QVERIFY(!QFileInfo::exists(entry->archivePath()));
        const QString root = LmActivitiesHelper::dataRoot();
        // From TextMatch/EVIL1 the entry leads to the data root. The other two places cover an
        // archive unpacked one level deeper, which would end in TextMatch, or one level higher,
        // which would end above the root.
        for (const QString& place : {root + "/TextMatch/escaped.txt", root + "/escaped.txt",
                                     QFileInfo(root).absolutePath() + "/escaped.txt"})
            QVERIFY2(!QFileInfo::exists(place), qPrintable(place));
        // Still downloadable.
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(entry, &enter);
        QCOMPARE(entry->overlay()->currentWidget()->objectName(), QStringLiteral("downPage"));
    }

    // A record whose kind or id cannot name a folder gets none: it cannot
    // be downloaded or applied.
    void unsafeRecord()
    {
        // One record has a known kind with an id that climbs out, the other a plain id with a kind
        // that is not accepted; either alone must leave the local folder empty.
        serveList({record("../../x", "Classify", "坏", "/pic/a.png", "/zip/good.zip"),
                   record("OK2", "Drawing", "坏", "/pic/a.png", "/zip/good.zip")});
        LmActivityMyWidget page;
        QVERIFY(load(page));
        for (LmActivityMyButtonItem* e : page.entries()) {
            QVERIFY(e->localFolder().isEmpty());
            // Called directly because the overlay never offers the button here; the slot has to
            // refuse on its own.
            e->on_downButton_clicked();
            QVERIFY(!e->isDownloading());
            QEvent enter(QEvent::HoverEnter);
            QApplication::sendEvent(e, &enter);
            QVERIFY(e->overlay()->isHidden());
        }
        QCOMPARE(cloud.server->requestCount("/zip/good.zip"), 0);
    }

    // Edit mode shows every delete button; the delete question cancelled
    // sends nothing; confirmed, the record goes from the service, the local
    // folder goes and the last entry leaves the no-content page.
    void editAndDelete()
    {
        // An empty folder is enough: the entry counts as downloaded because its folder exists,
        // whatever is in it.
        QDir().mkpath(kindFolder("GapFilling") + "/DEL1");
        serveList({record("DEL1", "GapFilling", "删我", "/pic/c.png", "/zip/good.zip")});
        cloud.server->setRoute(kDelete, json(R"({"code":200})"));
        LmActivityMyWidget page;
        QVERIFY(load(page));
        LmActivityMyButtonItem* entry = page.entries().value(0);
        QVERIFY(entry && entry->isDownloaded());
        QCOMPARE(edit(page)->text(), QStringLiteral("编辑"));
        QTest::mouseClick(edit(page), Qt::LeftButton);
        QCOMPARE(edit(page)->text(), QStringLiteral("取消编辑"));
        QVERIFY(entry->isEditMode() && !entry->deleteButton()->isHidden());
        QTest::mouseClick(edit(page), Qt::LeftButton);
        QCOMPARE(edit(page)->text(), QStringLiteral("编辑"));
        QVERIFY(entry->deleteButton()->isHidden());
        // Called once with the button unchecked and once checked. setChecked() does not emit
        // clicked(), so the slot must be called by hand to have edit mode on for the deletes
        // below.
        page.on_editButton_clicked();
        edit(page)->setChecked(true);
        page.on_editButton_clicked();

        cloud.answer = 0;
        QTest::mouseClick(entry->deleteButton(), Qt::LeftButton);
        QCOMPARE(cloud.questions, QStringList{QStringLiteral("确认删除\"删我\"吗?")});
        // Gives a request sent by mistake time to arrive; a count taken at once would be 0 either
        // way.
        QTest::qWait(100);
        QCOMPARE(cloud.server->requestCount(kDelete), 0);
        QCOMPARE(page.entries().size(), 1);

        cloud.answer = 1;
        QTest::mouseClick(entry->deleteButton(), Qt::LeftButton);
        // The entry goes only after the service has answered. The page has dropped it then, so the
        // entry pointer must not be used below.
        QTRY_COMPARE_WITH_TIMEOUT(page.entries().size(), 0, 10000);
        // The delete must also be the last request: a page that loaded the list again after it
        // would fail here.
        QCOMPARE(cloud.server->requests().last().path, kDelete + "?id=rec-DEL1");
        QVERIFY(!QFileInfo::exists(kindFolder("GapFilling") + "/DEL1"));
        QCOMPARE(page.currentPageName(), QStringLiteral("noPage"));
        QVERIFY(!edit(page)->isEnabled());
    }

    // A refused delete keeps the entry and the folder.
    void deleteFailed()
    {
        QDir().mkpath(kindFolder("GapFilling") + "/KEEP1");
        serveList({record("KEEP1", "GapFilling", "留", "/pic/c.png", "/zip/good.zip")});
        cloud.server->setRoute(kDelete, json(R"({"code":500,"errorMsg":"no"})"));
        LmActivityMyWidget page;
        QVERIFY(load(page));
        // Needs no edit mode, since the slot is called directly; init() has set the answer to
        // confirm.
        page.entries().value(0)->on_deleteButton_clicked();
        // The first message is the question, the second the failure.
        QTRY_COMPARE_WITH_TIMEOUT(cloud.questions.size(), 2, 10000);
        QCOMPARE(cloud.questions.last(), QStringLiteral("删除失败"));
        // Leaves time for a late removal, so that the entry and the folder are seen to stay.
        QTest::qWait(50);
        QCOMPARE(page.entries().size(), 1);
        QVERIFY(QFileInfo::exists(kindFolder("GapFilling") + "/KEEP1"));
    }

    // The dialog opens My activities by token, by the login service's check,
    // or not at all; without a service address it says so.
    void routing_data()
    {
        // "server" stands for the fake gateway's address and is replaced in routing(); other
        // values are used as they are. For loginAnswer, 0 means signed in and 2 not signed in.
        QTest::addColumn<QString>("apiBase");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("loginService");
        QTest::addColumn<int>("loginAnswer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("listRequests");
        // The login answer is "not signed in" here, yet the page opens: a token is enough by
        // itself.
        QTest::newRow("token") << "server" << "tok" << false << 2 << true << 1;
        QTest::newRow("login service signed in") << "server" << "" << true << 0 << true << 1;
        QTest::newRow("login service not signed in") << "server" << "" << true << 2 << false << 0;
        QTest::newRow("no login at all") << "server" << "" << false << 0 << false << 0;
        QTest::newRow("no service address") << "" << "tok" << false << 0 << false << 0;
        // Treated like a missing address: the same notice, and no list request.
        QTest::newRow("unsafe service address") << "http://gateway.example" << "tok" << false << 0 << false << 0;
    }

    void routing()
    {
        QFETCH(QString, apiBase);
        QFETCH(QString, token);
        QFETCH(bool, loginService);
        QFETCH(int, loginAnswer);
        QFETCH(bool, shown);
        QFETCH(int, listRequests);
        serveList({});
        qApp->setProperty("apiBase", apiBase == QLatin1String("server") ? cloud.server->urlText() : apiBase);
        qApp->setProperty("token", token);
        cloud.setLogin(loginService, loginAnswer);
        LmActivitySettingDialog dialog(cloud.context);
        QTest::mouseClick(dialog.library()->findChild<QToolButton*>("myButton"), Qt::LeftButton);
        // Waits for either outcome, the page or a notice; the next check decides whether it was
        // the right one.
        QTRY_VERIFY(dialog.pages()->currentWidget() == dialog.myActivities() || !dialog.notice().isEmpty());
        QCOMPARE(dialog.pages()->currentWidget() == dialog.myActivities(), shown);
        // The bar for going back and the title label take turns: exactly one of them is shown.
        QCOMPARE(dialog.findChild<QWidget*>("myWidget")->isHidden(), !shown);
        QCOMPARE(dialog.findChild<QLabel*>("label")->isHidden(), shown);
        // Waits for the request in the rows that expect one; where 0 is expected it passes at
        // once.
        QTRY_COMPARE(cloud.server->requestCount(kList), listRequests);
        if (apiBase != QLatin1String("server"))
            QCOMPARE(dialog.notice(), QStringLiteral("没有设置活动服务。"));
        else
            QCOMPARE(dialog.notice().isEmpty(), shown);
        // init() does not reset the login service, so it is switched off here for the tests that
        // follow.
        cloud.setLogin(false, 0);
    }

    // From My activities to the editor and back; back to the library; a
    // template of the same kind then returns to the library; closing on My
    // activities and opening from the toolbar shows the library's title.
    void returns()
    {
        LmEditorsTest::useRoot();
        LmEditorsTest::writeTemplate("Classify", "c1", LmKindsTest::classifyText(LmKindsTest::twoClasses(2, 2)));
        QDir().mkpath(kindFolder("Classify"));
        // Written straight to disk in place of a download, so the editor can open MINE1 without
        // the gateway.
        LmEditorsTest::writeTemplate("Classify", "MINE1", LmKindsTest::classifyText(LmKindsTest::twoClasses(1, 1)));
        serveList({});
        LmActivitySettingDialog dialog(cloud.context);
        QWidget* back = dialog.findChild<QWidget*>("myWidget");
        dialog.library()->sigShowMy();
        QTRY_COMPARE(dialog.pages()->currentWidget(), dialog.myActivities());
        emit dialog.myActivities()->sigSelected("Classify", "MINE1");
        // Compared without waiting: the editor must be open when the signal returns, unlike My
        // activities, which may come later.
        QCOMPARE(dialog.pages()->currentWidget(), dialog.classifyEditor());
        QVERIFY(back->isHidden());
        // The same signal leads to two places: back to My activities after MINE1, and to the
        // library after c1 below. The dialog has to remember where the editor was opened from and
        // renew that with each opening.
        emit dialog.classifyEditor()->sigReturnMain();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.myActivities());
        QVERIFY(!back->isHidden());
        // This slot of the dialog goes back to the library, while the library's own button of the
        // same name opens My activities.
        dialog.on_myButton_clicked();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        emit dialog.library()->sigSelected("Classify", "c1");
        emit dialog.classifyEditor()->sigReturnMain();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());

        dialog.library()->sigShowMy();
        QTRY_COMPARE(dialog.pages()->currentWidget(), dialog.myActivities());
        // Closing leaves My activities as the current page, so showLibrary() has to restore the
        // page, the bar and the title together.
        dialog.on_closeButton_clicked();
        dialog.showLibrary();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        QVERIFY(back->isHidden());
        QVERIFY(!dialog.findChild<QLabel*>("label")->isHidden());
    }

    // Pictures of the page with its list and of the empty page, for review.
    void picture()
    {
        serveList({record("A1", "Classify", "甲", "/pic/a.png", "/zip/good.zip"),
                   record("B1", "TextMatch", "乙", "/pic/b.png", "/zip/good.zip")});
        LmActivitySettingDialog dialog(cloud.context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.library()->sigShowMy();
        // The entries come first and their thumbnails later, so both are waited for; otherwise the
        // picture could show unfinished entries.
        QTRY_COMPARE(dialog.myActivities()->entries().size(), 2);
        for (LmActivityMyButtonItem* e : dialog.myActivities()->entries())
            QTRY_VERIFY_WITH_TIMEOUT(!e->buttonItem()->caption().isEmpty(), 10000);
        QVERIFY(LmEditorsTest::shot(&dialog, QStringLiteral("my-activities")));
        serveList({});
        // The same dialog loads again, so the second picture also shows that the two old entries
        // are gone.
        dialog.myActivities()->loadActivities();
        QTRY_COMPARE(dialog.myActivities()->currentPageName(), QStringLiteral("noPage"));
        QVERIFY(LmEditorsTest::shot(&dialog, QStringLiteral("my-activities-empty")));
    }
};

QTEST_MAIN(tst_MyActivities)
#include "tst_myactivities.moc"
