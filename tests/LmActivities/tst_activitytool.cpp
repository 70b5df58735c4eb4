// The activities tool of the preparation board: the property page of
// activity pages (its requests, their undo steps and usage codes, the
// preview, the theme list, the sound switch whose undo keeps its activity),
// the upload to My activities end to end against a fake gateway with the
// real zip service (and everything that stops it before a post), and the
// scenarios that build no tool.

#include "LmCloudTestKit.h"
#include "LmEditorsTestKit.h"

#include "LmActivitiesBaseObject.h"
#include "LmActivityPropertyWidget.h"
#include "LmActivitySettingDialog.h"
#include "LmActivityUploadDialog.h"
#include "LmClassifySettingWidget.h"
#include "LmFlowListWidget.h"
#include "LmPanelFit.h"
#include "LmPrepareMainUI.h"
#include "LmSubjectArea.h"

#include "LmColorTipButton.h"
#include "LmPrepareMainUI.h"
#include "LmSetColorWgt.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUndoStack>

using namespace LmCloudTest;
using namespace LmKindsTest;

namespace {

const QByteArray kUpload = LmActivityHttp::uploadPath().toUtf8();
const QByteArray kRegister = LmActivityHttp::registerPath().toUtf8();

// Answers the open-file dialog with a chosen path.
class FileAnswer : public LmDialogProvider
{
public:
    QString path;
    int asked = 0;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return path;
    }
};

QJsonObject lastUse(int code, int* count = nullptr)
{
    QFile f(LmMainController::usageLogPath());
    QJsonObject found;
    int n = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QStringLiteral("code")).toInt() == code) {
                found = o.value(QStringLiteral("data")).toObject();
                ++n;
            }
        }
    }
    if (count)
        *count = n;
    return found;
}

QStringList activityFolders(const QString& kind)
{
    return QDir(LmActivitiesHelper::dataRoot() + '/' + kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QStringList zips(const QString& kind)
{
    return QDir(LmActivitiesHelper::dataRoot() + '/' + kind).entryList({"*.zip"}, QDir::Files);
}

} // namespace

class tst_ActivityTool : public QObject
{
    Q_OBJECT

private:
    Cloud cloud;
    LmGraphicsView* view = nullptr;
    LmActivitiesImpl* impl = nullptr;
    FileAnswer files;
    LmActivityPropertyWidget* panel() const { return impl->propertyWidget(); }
    LmActivitiesCore* core(int page) const { return impl->core(view->sceneAt(page)); }

    // A fresh lesson: classification activities on pages 0 and 1, page 0 current.
    void lesson()
    {
        LmDocFixture::newDocument(2);
        QDir().mkpath(LmMainController::getInstance()->getResourceDirPath());
        core(0)->addActivity(LmActivityKind::Classify, "c1", classifyText(twoClasses(2, 2)));
        core(1)->addActivity(LmActivityKind::Classify, "c1", classifyText(twoClasses(1, 1)));
        view->setActiveScene(view->sceneAt(1), true);
        view->setActiveScene(view->sceneAt(0), true);
        view->undoStack()->clear();
    }

    // Answers the upload dialog with a name (or cancels it when empty).
    void answerUpload(const QString& name, int* shown = nullptr)
    {
        LmDialogHelper::setAnswerProvider([this, name, shown](QDialog* d) {
            if (auto* ask = qobject_cast<AskDlg*>(d)) {
                cloud.questions << ask->text();
                return 0;
            }
            auto* dialog = qobject_cast<LmActivityUploadDialog*>(d);
            if (!dialog)
                return 0;
            if (shown)
                ++*shown;
            if (name.isEmpty())
                return int(QDialog::Rejected);
            dialog->setName(name);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(cloud.start());
        writePictures();
        LmEditorsTest::writeTemplate("Classify", "c2", classifyText(twoClasses(2, 1)));
        LmActivitiesHelper::instance()->setRootFolders({programRoot(), LmActivitiesHelper::dataRoot()});
        view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        impl = new LmActivitiesImpl(cloud.context);
        impl->installTranslator(QStringLiteral("CN"));
        LmMainController::getInstance()->addCoreInterface(impl);
        // The theme list reads the user's template list.
        QVERIFY(LmActivitiesTest::writeText(LmActivitiesHelper::dataRoot() + "/infos.xml",
                                            "<Items><Item><Type>Classify</Type><Thumbs>"
                                            "<Thumb><Id>old</Id><Thumbnail>x.png</Thumbnail></Thumb></Thumbs></Item>"
                                            "<Item><Type>Classify</Type><Thumbs>"
                                            "<Thumb><Id>c1</Id><Thumbnail>material.png</Thumbnail></Thumb>"
                                            "<Thumb><Id>c2</Id><Thumbnail>none.png</Thumbnail></Thumb>"
                                            "</Thumbs></Item></Items>"));
        QVERIFY(impl->initInterface());
        LmActivitiesHelper::instance()->waitDefaultCopy();
        QVERIFY(panel());
        QCOMPARE(view->propertyWidget(32), panel());
        QCOMPARE(view->propertyWidgetTitle(32), QStringLiteral("课堂活动"));
        LmDialogHelper::setProvider(&files);
    }

    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        cloud.stop();
        LmDocFixture::tearDown();
        delete impl;
    }

    void init()
    {
        lesson();
        cloud.questions.clear();
        cloud.server->clearRequests();
        qApp->setProperty("apiBase", cloud.server->urlText());
        qApp->setProperty("token", QStringLiteral("tok"));
    }

    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    // Each request of the page changes the current activity (an undo step
    // where the table says so) and writes its usage code after the change.
    void requests_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("steps");
        QTest::newRow("theme") << "theme" << 120022 << "ChangeTheme" << 1;
        QTest::newRow("back picture") << "back" << 120023 << "ChangeBackPix" << 1;
        QTest::newRow("back colour") << "color" << 120024 << "ChangeBackColor" << 1;
        QTest::newRow("item picture") << "items" << 120025 << "ChangeItemPix" << 1;
        QTest::newRow("sound") << "audio" << 0 << "" << 0;
    }

    void requests()
    {
        QFETCH(QString, signal);
        QFETCH(int, code);
        QFETCH(QString, tags);
        QFETCH(int, steps);
        const QString picture = programRoot() + "/Classify/c1/basket.png";
        int before = 0;
        lastUse(code, &before);
        LmActivitiesBaseObject* activity = core(0)->activity();
        if (signal == "theme")
            emit panel()->sigChangeTheme("c2");
        else if (signal == "back")
            emit panel()->sigChangeBack(picture);
        else if (signal == "color")
            emit panel()->sigChangeBackColor(QColor(0xAB, 0x12, 0xEF));
        else if (signal == "items")
            emit panel()->sigChangeItemsBack(picture);
        else
            emit panel()->sigAudioCheckedChanged(false);
        QCOMPARE(view->undoStack()->count(), steps);
        if (signal == "theme")
            QCOMPARE(activity->id(), QStringLiteral("c2"));
        if (signal == "back")
            QVERIFY(!view->getBackPixPath().isEmpty());
        if (signal == "audio") {
            QVERIFY(!activity->isAudioOn());
            QVERIFY(core(1)->activity()->isAudioOn());
            return;
        }
        int after = 0;
        const QJsonObject use = lastUse(code, &after);
        QCOMPARE(after, before + 1);
        QCOMPARE(use.value("tags").toString(), tags);
        QCOMPARE(use.value("type").toString(), QStringLiteral("Classify"));
        QCOMPARE(use.value("id").toString(), activity->id());
        if (signal == "color")
            QCOMPARE(use.value("color").toString(), QStringLiteral("#ab12ef"));
    }

    // Edit opens the kind's editor on the current activity (code 120021);
    // its confirmation changes that activity as one undo step.
    void edit()
    {
        QString page;
        LmDialogHelper::setAnswerProvider([&page](QDialog* d) {
            auto* dialog = qobject_cast<LmActivitySettingDialog*>(d);
            if (!dialog)
                return 0;
            page = dialog->pages()->currentWidget()->objectName();
            QTest::mouseClick(dialog->classifyEditor()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            return 1;
        });
        int before = 0;
        lastUse(120021, &before);
        QTest::mouseClick(panel()->findChild<QPushButton*>("editButton"), Qt::LeftButton);
        QCOMPARE(page, impl->settingDialog(false)->classifyEditor()->objectName());
        int after = 0;
        QCOMPARE(lastUse(120021, &after).value("tags").toString(), QStringLiteral("ChangeActivity"));
        QCOMPARE(after, before + 1);
        QTRY_COMPARE(view->undoStack()->count(), 1);
    }

    // The page's own controls: a chosen picture goes to the page with
    // nothing selected, to the items otherwise; a cancelled choice sends
    // nothing; the colour pop-up reports "#rrggbb".
    void controls()
    {
        QSignalSpy back(panel(), &LmActivityPropertyWidget::sigChangeBack);
        QSignalSpy items(panel(), &LmActivityPropertyWidget::sigChangeItemsBack);
        QSignalSpy colour(panel(), &LmActivityPropertyWidget::sigChangeBackColor);
        QSignalSpy upload(panel(), &LmActivityPropertyWidget::sigUpload);
        auto* local = panel()->findChild<QPushButton*>("localeBackButton");
        files.path.clear();
        QTest::mouseClick(local, Qt::LeftButton);
        QCOMPARE(back.size() + items.size(), 0);
        files.path = programRoot() + "/Classify/c1/basket.png";
        panel()->setSelectedItems({});
        QTest::mouseClick(local, Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QCOMPARE(panel()->previewPath(), files.path);
        QGraphicsItem* item = nullptr;
        for (QGraphicsItem* i : view->sceneAt(0)->items())
            if (dynamic_cast<LmActivitieBasePixmapItem*>(i) && !i->parentItem())
                item = i;
        QVERIFY(item);
        panel()->setSelectedItems({item});
        QTest::mouseClick(local, Qt::LeftButton);
        QCOMPARE(items.size(), 1);

        panel()->setSelectedItems({});
        QVERIFY(panel()->colorButton()->isEnabled());
        QTest::mouseClick(panel()->colorButton(), Qt::LeftButton);
        QVERIFY(panel()->colorButton()->isColorPopupVisible());
        LmSetColorWgt* popup = panel()->colorPopup();
        QVERIFY(popup);
        emit popup->sigFontColorChanged("#12AB34");
        QCOMPARE(colour.size(), 1);
        QCOMPARE(colour.at(0).at(0).value<QColor>().name(), QStringLiteral("#12ab34"));
        QCOMPARE(panel()->colorButton()->color(), QColor("#12ab34"));
        QCOMPARE(panel()->previewColor(), QColor("#12ab34"));
        QTRY_VERIFY(!panel()->colorPopup());
        QVERIFY(!panel()->colorButton()->isColorPopupVisible());

        answerUpload(QString()); // the name dialog is cancelled
        QTest::mouseClick(panel()->findChild<QPushButton*>("uploadButton"), Qt::LeftButton);
        QCOMPARE(upload.size(), 1);
    }

    // The page shows on activity pages only: going to a page without an
    // activity closes it, coming back opens it again.
    void panelFollowsThePage_data()
    {
        QTest::addColumn<bool>("emptyPageAfter");
        QTest::newRow("new empty page") << true;
        QTest::newRow("empty page gone to") << false;
    }

    void panelFollowsThePage()
    {
        QFETCH(bool, emptyPageAfter);
        LmPrepareMainUI* main = LmMainController::getInstance()->prepareMainWidget();
        QVERIFY(main);
        const int activityPage = LmActivities::PropertyPage;
        // As a page made from the library is marked.
        for (int i : {0, 1})
            view->sceneAt(i)->setSupportPropertyPageType(activityPage);
        view->setActiveScene(view->sceneAt(1), true);
        QCOMPARE(main->currentPropertyId(), activityPage);
        if (emptyPageAfter) {
            view->insertNewScene(view->currentSceneIndex() + 1);
            QCOMPARE(view->currentSceneIndex(), 2);
        } else {
            view->insertNewScene(0);
            view->setActiveScene(view->sceneAt(2), true);
            QCOMPARE(main->currentPropertyId(), activityPage);
            view->setActiveScene(view->sceneAt(0), true);
        }
        QCOMPARE(main->currentPropertyId(), -1);
        view->setActiveScene(view->sceneAt(emptyPageAfter ? 0 : 1), true);
        QCOMPARE(main->currentPropertyId(), activityPage);
    }

    // The preview and the enabled buttons follow the selection: an item
    // without a picture disables both buttons and shows the page; a path
    // with backslashes is shown with forward slashes.
    void preview()
    {
        auto* backWidget = panel()->findChild<QWidget*>("backWidget");
        LmActivitieBasePixmapItem bare;
        bare.setBacked(false);
        panel()->setSelectedItems({&bare});
        QVERIFY(!backWidget->isEnabled());
        QVERIFY(!panel()->colorButton()->isEnabled());
        QCOMPARE(panel()->previewColor(), view->getBackColor());
        QGraphicsRectItem other;
        panel()->setSelectedItems({&other});
        QVERIFY(backWidget->isEnabled());
        QVERIFY(!panel()->colorButton()->isEnabled());
        panel()->setSelectedItems({});
        QVERIFY(backWidget->isEnabled() && panel()->colorButton()->isEnabled());
        files.path = QStringLiteral("C:\\pictures\\back.png");
        panel()->on_localeBackButton_clicked();
        QCOMPARE(panel()->previewPath(), QStringLiteral("C:/pictures/back.png"));
        // The preview is a picture of its own, not style-sheet text.
        QVERIFY(!panel()->findChild<QLabel*>("backLabel")->styleSheet().contains("url("));
    }

    // The theme list offers the later group of a kind; the toggle shows one
    // row or all of them.
    void themes()
    {
        panel()->setType("Classify");
        QStringList ids;
        for (QAbstractButton* b : panel()->themeList()->buttons())
            ids << b->property("id").toString();
        ids.sort();
        QCOMPARE(ids, QStringList({"c1", "c2"}));
        for (QAbstractButton* b : panel()->themeList()->buttons())
            QVERIFY(!b->isChecked() && b->styleSheet().indexOf("url(") < 0);
        auto* toggle = panel()->findChild<QPushButton*>("showStyleButton");
        toggle->setChecked(false);
        panel()->on_showStyleButton_clicked();
        QCOMPARE(panel()->themeList()->height(), 66);
        toggle->setChecked(true);
        panel()->on_showStyleButton_clicked();
        QCOMPARE(panel()->themeList()->height(), panel()->themeList()->contentHeight() + 10);
        panel()->setType("TextMatch");
        QVERIFY(panel()->themeList()->buttons().isEmpty());
        panel()->setType("Classify");
        QSignalSpy theme(panel(), &LmActivityPropertyWidget::sigChangeTheme);
        panel()->themeList()->buttons().first()->click();
        QCOMPARE(theme.size(), 1);
    }

    // The sound switch: a click is one undo step; undone on another page it
    // switches the activity it was made for, and leaves the page shown alone.
    void sound()
    {
        auto* box = panel()->findChild<QCheckBox*>("audioBox");
        LmActivitiesBaseObject* first = core(0)->activity();
        LmActivitiesBaseObject* second = core(1)->activity();
        QCOMPARE(panel()->activity(), first);
        QVERIFY(box->isChecked());
        QSignalSpy changed(panel(), &LmActivityPropertyWidget::sigAudioCheckedChanged);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!first->isAudioOn());
        QCOMPARE(view->undoStack()->count(), 1);
        view->undoStack()->undo();
        QVERIFY(first->isAudioOn() && box->isChecked());
        QCOMPARE(changed.last().at(0).toBool(), true);
        view->undoStack()->redo();
        QVERIFY(!first->isAudioOn() && !box->isChecked());

        view->setActiveScene(view->sceneAt(1), true);
        QCOMPARE(panel()->activity(), second);
        QVERIFY(box->isChecked());
        view->undoStack()->undo();
        QVERIFY(first->isAudioOn());
        QVERIFY(second->isAudioOn());
        QVERIFY(box->isChecked());
        second->setAudioOn(false);
        panel()->setAudioChecked(false);
        view->undoStack()->redo();
        QVERIFY(!first->isAudioOn());
        QVERIFY(!second->isAudioOn());
        QVERIFY(!box->isChecked());
    }

    // Upload end to end: the activity is saved under 32 upper-case hex
    // digits with the edited name and its thumbnail, zipped, posted and
    // registered; the zip goes; the teacher is told.
    void upload_data()
    {
        QTest::addColumn<int>("registerCode");
        QTest::addColumn<QString>("toast");
        QTest::newRow("accepted") << 200 << "上传成功";
        QTest::newRow("refused") << 500 << "同步课堂活动失败";
    }

    void upload()
    {
        QFETCH(int, registerCode);
        QFETCH(QString, toast);
        cloud.server->setRoute(kUpload, json("{\"code\":200,\"data\":[{\"fileName\":\"tumb.png\",\"accessUrl\":\"https://cdn.test/p\"},"
                                             "{\"fileName\":\"X.zip\",\"accessUrl\":\"https://cdn.test/z\"}]}"));
        cloud.server->setRoute(kRegister, json(QByteArray("{\"code\":") + QByteArray::number(registerCode) + "}"));
        const QStringList before = activityFolders("Classify");
        answerUpload(QStringLiteral("新名字"));
        LmMainController::getInstance()->showLmToast(QString());
        QTest::mouseClick(panel()->findChild<QPushButton*>("uploadButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(LmMainController::getInstance()->lastToastText(), toast, 15000);

        QStringList added = activityFolders("Classify");
        for (const QString& f : before)
            added.removeAll(f);
        QCOMPARE(added.size(), 1);
        const QString id = added.first();
        QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(id).hasMatch());
        const QString folder = LmActivitiesHelper::dataRoot() + "/Classify/" + id;
        QDomDocument doc;
        QVERIFY(doc.setContent(readAll(folder + '/' + id + ".xml")));
        QCOMPARE(LmActivitiesTest::child(doc.documentElement(), "ActivitySetting/Name").text(), QStringLiteral("新名字"));
        QVERIFY(QImage(folder + "/tumb.png").width() > 0);
        QVERIFY(zips("Classify").isEmpty());

        QCOMPARE(cloud.server->requestCount(kUpload), 1);
        const QByteArray body = cloud.server->requests().value(0).body;
        QVERIFY(body.contains("filename=\"" + id.toUtf8() + ".zip\""));
        QVERIFY(body.contains("filename=\"tumb.png\""));
        const QJsonObject reg = QJsonDocument::fromJson(cloud.server->requests().value(1).body).object();
        QCOMPARE(reg.value("classRoomActiveId").toString(), id);
        QCOMPARE(reg.value("activityName").toString(), QStringLiteral("新名字"));
        QCOMPARE(reg.value("activeType").toString(), QStringLiteral("Classify"));
        QCOMPARE(reg.value("fileUrl").toString(), QStringLiteral("https://cdn.test/z"));
        QCOMPARE(reg.value("activePic").toString(), QStringLiteral("https://cdn.test/p"));
    }

    // What stops an upload before anything is posted, and what the teacher
    // is told: no service, no sign-in, a cancelled name, no zip service.
    void uploadStopped_data()
    {
        QTest::addColumn<QString>("apiBase");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("login");     // -1: no login service
        QTest::addColumn<bool>("zipService");
        QTest::addColumn<QString>("name");  // empty: the dialog is cancelled
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no service") << "" << "tok" << -1 << true << "名" << 0 << 0 << "没有设置活动服务。";
        QTest::newRow("not signed in") << "server" << "" << -1 << true << "名" << 0 << 0
                                       << "请先登录，再同步至我的活动。";
        QTest::newRow("login service says no") << "server" << "" << 2 << true << "名" << 0 << 0
                                               << "请先登录，再同步至我的活动。";
        QTest::newRow("cancelled") << "server" << "tok" << -1 << true << "" << 1 << 0 << "";
        QTest::newRow("no zip service") << "server" << "tok" << -1 << false << "名" << 1 << 1 << "同步课堂活动失败";
    }

    void uploadStopped()
    {
        QFETCH(QString, apiBase);
        QFETCH(QString, token);
        QFETCH(int, login);
        QFETCH(bool, zipService);
        QFETCH(QString, name);
        QFETCH(int, dialogs);
        QFETCH(int, saved);
        QFETCH(QString, toast);
        qApp->setProperty("apiBase", apiBase == QLatin1String("server") ? cloud.server->urlText() : apiBase);
        qApp->setProperty("token", token);
        cloud.setLogin(login >= 0, login);
        if (!zipService)
            cloud.zipRegistration.unregister(); // the zip service goes for this row
        const int before = activityFolders("Classify").size();
        int shown = 0;
        answerUpload(name, &shown);
        LmMainController::getInstance()->showLmToast(QString());
        impl->requestUpload();
        QCOMPARE(shown, dialogs);
        QCOMPARE(LmMainController::getInstance()->lastToastText(), toast);
        QCOMPARE(activityFolders("Classify").size(), before + saved);
        QVERIFY(zips("Classify").isEmpty());
        QTest::qWait(50);
        QCOMPARE(cloud.server->requests().size(), 0);
        cloud.setLogin(false, 0);
        if (!zipService)
            cloud.zipRegistration = cloud.context->registerService<LmQZipService>(&cloud.zip);
    }

    // A signed-in login service lets the upload go on without a token.
    void uploadByLoginService()
    {
        qApp->setProperty("token", QString());
        cloud.setLogin(true, 0);
        int shown = 0;
        answerUpload(QString(), &shown);
        impl->requestUpload();
        QCOMPARE(shown, 1);
        QVERIFY(cloud.login.asked > 0);
        cloud.setLogin(false, 0);
    }

    // The upload dialog: at most 11 characters, OK only with a name, close
    // and cancel reject.
    void uploadDialog()
    {
        LmActivityUploadDialog dialog;
        auto* edit = dialog.findChild<QLineEdit*>("lineEdit");
        auto* ok = dialog.findChild<QPushButton*>("okButton");
        QVERIFY(ok->isEnabled()); // an empty preset and no edit
        dialog.setName(QStringLiteral("一二三四五六七八九十"));
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QCOMPARE(dialog.name().size(), 11);
        QTest::mouseClick(dialog.findChild<QPushButton*>("clearButton"), Qt::LeftButton);
        QVERIFY(dialog.name().isEmpty());
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("x"));
        QVERIFY(ok->isEnabled());
        for (const char* button : {"closeButton", "cancelButton"}) {
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        dialog.show();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The teaching board and the tab board build no tool.
    void otherScenarios_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("classing") << int(LmScenarioClassing);
        QTest::newRow("tab") << int(LmScenarioTab);
    }

    void otherScenarios()
    {
        QFETCH(int, scenario);
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        LmActivitiesImpl other(nullptr);
        QVERIFY(other.initInterface());
        c->setScenarioType(LmScenarioPrepare);
        LmActivitiesHelper::instance()->setContext(cloud.context);
        QVERIFY(!other.toolButton());
        QVERIFY(!other.propertyWidget());
        QCOMPARE(view->propertyWidget(32), panel());
    }

    // In the preparation window's property panel, beside the subject area,
    // the page shows its colour and picture buttons and the two wide buttons
    // whole, at their own sizes.
    void pageFitsThePreparationWindow()
    {
        LmPrepareMainUI window;
        window.resize(1280, 800);
        window.addSubjectWidget(0, QStringLiteral("语文"), new QWidget);
        auto* page = new LmActivityPropertyWidget(nullptr);
        window.addPropertyWidget(QStringLiteral("课堂活动"), 32, page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showPropertyWidget(32);
        auto* host = window.findChild<QWidget*>(QStringLiteral("preparePropertyPanel"));
        QVERIFY(host);
        QTRY_VERIFY(host->isVisible() && page->isVisible());
        // The form is built on the page's first show; its buttons show after.
        for (const char* name : {"localeBackButton", "colorStyleButton", "uploadButton", "editButton"})
            QTRY_VERIFY2(page->findChild<QWidget*>(name)->isVisible(), name);
        QTRY_COMPARE(LmPanelFit::buttonsOutside(host, page), QStringList());
        QCOMPARE(page->findChild<QPushButton*>("localeBackButton")->size(), QSize(114, 32));
        QCOMPARE(page->findChild<QPushButton*>("uploadButton")->size(), QSize(312, 32));
        QVERIFY(window.subjectArea()->isVisible());
        QVERIFY(window.boardView() == nullptr || window.boardView()->width() >= 360);
    }

    // A new activity page shows in the middle of the part of the page left
    // beside the property panel, even when the board was scrolled away.
    void newActivityInTheMiddleOfThePageShown()
    {
        view->centerOn(QPointF(5000, 5000));
        QMetaObject::invokeMethod(impl, "addActivities", Qt::QueuedConnection, Q_ARG(int, LmActivityKind::Classify),
                                  Q_ARG(QString, QStringLiteral("c1")),
                                  Q_ARG(QByteArray, classifyText(twoClasses(2, 2))));
        QTRY_VERIFY(view->lmScene()->isActivitie() && impl->core(view->lmScene())->activity());
        const auto middleShown = [this] {
            QRectF items;
            for (QGraphicsItem* item : view->lmScene()->boardItems())
                items |= item->sceneBoundingRect();
            const QPointF shownMiddle = view->mapToScene(view->viewport()->rect().center());
            return items.isValid() && QLineF(items.center(), shownMiddle).length() < 2;
        };
        QTRY_VERIFY(middleShown());
    }

    // Pictures of the property page and the upload dialog, for review.
    void pictures()
    {
        panel()->setType("Classify");
        panel()->setSelectedItems({});
        panel()->resize(353, 487);
        panel()->show();
        QVERIFY(LmEditorsTest::shot(panel(), QStringLiteral("activity-property")));
        LmActivityUploadDialog dialog;
        dialog.setName(QStringLiteral("我的分类"));
        dialog.show();
        QVERIFY(LmEditorsTest::shot(&dialog, QStringLiteral("activity-upload")));
    }
};

QTEST_MAIN(tst_ActivityTool)
#include "tst_activitytool.moc"
