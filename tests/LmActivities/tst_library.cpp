// The activity library and the settings dialog: groups of "infos.xml", one
// checked template on the page, the way from a template to its editor and
// back, the dialog closing before a new activity arrives, and a template
// taken from the library becoming a new page after the current one.

#include "LmEditorsTestKit.h"

#include "LmActivityMainUi.h"
#include "LmActivitySettingDialog.h"
#include "LmClassifySettingWidget.h"
#include "LmGapFillingSettingWidget.h"
#include "LmTextMatchSettingWidget.h"

#include "LmActivityPropertyWidget.h"
#include "LmActivityUploadDialog.h"
#include "LmDialogHelper.h"
#include "LmPanelFit.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace LmKindsTest;

namespace {

void writeInfos(const QByteArray& text)
{
    QFile file(LmEditorsTest::root() + QStringLiteral("/infos.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray infos()
{
    return "<Items>"
           "<Item><Type>GapFilling</Type><Name>选词填空</Name><Thumbs>"
           "<Thumb><Thumbnail>tumb.png</Thumbnail><Name>一</Name><Id>g1</Id></Thumb>"
           "<Thumb><Thumbnail>none.png</Thumbnail><Name>二</Name><Id>g2</Id></Thumb>"
           "</Thumbs></Item>"
           "<Item><Type>GapFilling</Type><Name>再来</Name><Thumbs>"
           "<Thumb><Thumbnail>tumb.png</Thumbnail><Name>三</Name><Id>g1</Id></Thumb></Thumbs></Item>"
           "<Item><Type>Drawing</Type><Name>未知</Name><Thumbs>"
           "<Thumb><Name>四</Name><Id>x1</Id></Thumb></Thumbs></Item>"
           "<Item><Type>TextMatch</Type><Name>空</Name></Item>"
           "<Other><Item><Type>Classify</Type><Name>深处</Name></Item></Other>"
           "</Items>";
}

QList<QPushButton*> templateButtons(LmActivityMainUi& page)
{
    QList<QPushButton*> list;
    for (QAbstractButton* b : page.buttonGroup()->buttons())
        list << static_cast<QPushButton*>(b);
    return list;
}

} // namespace

class tst_Library : public QObject
{
    Q_OBJECT

private:
    Board b;

private slots:
    void initTestCase()
    {
        b.start();
        LmEditorsTest::useRoot();
        LmEditorsTest::writeTemplate("GapFilling", "g1", gapText());
        LmEditorsTest::writeTemplate("TextMatch", "t1", matchText());
        LmActivitiesTest::writePicture(LmEditorsTest::root() + "/GapFilling/g1/tumb.png", QSize(64, 36), QColor(200, 120, 90));
        writeInfos(infos());
    }

    void cleanupTestCase()
    {
        LmDialogHelper::setAnswerProvider({});
        b.stop();
    }

    // Groups in file order (same kind twice gives two groups; nested items
    // are not read); one checked template on the whole page; Apply only
    // with a template checked.
    void library()
    {
        LmActivityMainUi page;
        QSignalSpy selected(&page, &LmActivityMainUi::sigSelected);
        QStringList titles;
        for (LmActivityGroupItem* g : page.groups())
            titles << g->title() + QString::number(g->itemCount());
        QCOMPARE(titles, QStringList({"选词填空2", "再来1", "未知1", "空0"}));
        auto* ok = page.findChild<QPushButton*>("okButton");
        QVERIFY(!ok->isEnabled());
        page.on_okButton_clicked();
        QCOMPARE(selected.size(), 0);

        const QList<QPushButton*> buttons = templateButtons(page);
        QCOMPARE(buttons.size(), 4);
        QVERIFY(!buttons.at(0)->icon().isNull());
        QVERIFY(buttons.at(1)->icon().isNull());
        buttons.at(0)->click();
        buttons.at(2)->click();
        QVERIFY(!buttons.at(0)->isChecked());
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("GapFilling"));
        QCOMPARE(selected.last().at(1).toString(), QStringLiteral("g1"));
        buttons.at(3)->click();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("Drawing"));
    }

    // Library → editor of the kind → back to the library; editing opens the
    // kind's editor in change mode; unknown kinds change nothing.
    void routing()
    {
        LmActivitySettingDialog dialog(nullptr);
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        emit dialog.library()->sigSelected(QStringLiteral("GapFilling"), QStringLiteral("g1"));
        QCOMPARE(dialog.pages()->currentWidget(), dialog.gapFillingEditor());
        QVERIFY(!dialog.gapFillingEditor()->isChangeMode());
        emit dialog.gapFillingEditor()->sigReturnMain();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        emit dialog.library()->sigSelected(QStringLiteral("Drawing"), QStringLiteral("x1"));
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        dialog.editActivity(QStringLiteral("TextMatch"), matchText());
        QCOMPARE(dialog.pages()->currentWidget(), dialog.textMatchEditor());
        QVERIFY(dialog.textMatchEditor()->isEditMode());
        dialog.editActivity(QStringLiteral("Drawing"), matchText());
        QCOMPARE(dialog.pages()->currentWidget(), dialog.textMatchEditor());
        dialog.showLibrary();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        QVERIFY(dialog.findChild<QWidget*>("myWidget")->isHidden());
    }

    // Switched live to English, the settings dialog, the upload dialog and
    // the property page read English, each text whole (the library's group
    // titles come from the templates' file and stay as written).
    void englishAfterASwitch()
    {
        LmActivitySettingDialog dialog(nullptr);
        LmActivityUploadDialog upload(nullptr);
        LmActivityPropertyWidget property;
        QList<QWidget*> windows{&dialog, &upload, &property};
        for (QWidget* w : windows) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QVERIFY(!LmPanelFit::chineseTexts(&upload).isEmpty());
        b.impl->updateTranslator(QStringLiteral("CN"), QStringLiteral("EN"));
        auto back = qScopeGuard([this] { b.impl->updateTranslator(QStringLiteral("EN"), QStringLiteral("CN")); });
        QStringList groups;
        for (LmActivityGroupItem* g : dialog.library()->groups())
            groups << g->title();
        const QRegularExpression name(QStringLiteral("<Name>([^<]+)</Name>"));
        for (auto m = name.globalMatch(QString::fromUtf8(infos())); m.hasNext();)
            groups << m.next().captured(1);
        auto wrong = [&] {
            QStringList found;
            for (QWidget* w : windows) {
                for (const QString& text : LmPanelFit::chineseTexts(w) + LmPanelFit::textsCut(w)) {
                    const QString shown = text.section(QStringLiteral(": "), 1);
                    if (std::none_of(groups.cbegin(), groups.cend(), [&](const QString& g) { return shown.startsWith(g); }))
                        found << text;
                }
            }
            return found;
        };
        QTRY_VERIFY2(wrong().isEmpty(), qPrintable(wrong().join('\n')));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Class activities"));
    }

    // Without an activity service the My activities button says so and
    // stays on the library.
    void noService()
    {
        LmActivitySettingDialog dialog(nullptr);
        QTest::mouseClick(dialog.library()->findChild<QToolButton*>("myButton"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.pages()->currentWidget(), dialog.library());
        QCOMPARE(dialog.notice(), QStringLiteral("没有设置活动服务。"));
    }

    // A new activity arrives after the dialog has closed; a change is sent
    // while it is still open.
    void closing()
    {
        LmActivitySettingDialog dialog(nullptr);
        dialog.show();
        bool openAtAdd = true;
        bool openAtChange = false;
        connect(&dialog, &LmActivitySettingDialog::sigAddActivity, this, [&] { openAtAdd = dialog.isVisible(); });
        connect(&dialog, &LmActivitySettingDialog::sigChangeActivity, this, [&] { openAtChange = dialog.isVisible(); });
        QSignalSpy added(&dialog, &LmActivitySettingDialog::sigAddActivity);
        emit dialog.library()->sigSelected(QStringLiteral("GapFilling"), QStringLiteral("g1"));
        QTest::mouseClick(dialog.gapFillingEditor()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(added.wait(1000));
        QVERIFY(!openAtAdd);
        QCOMPARE(added.last().at(0).toInt(), 1);

        dialog.show();
        dialog.editActivity(QStringLiteral("TextMatch"), matchText());
        QTest::mouseClick(dialog.textMatchEditor()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QVERIFY(openAtChange);
        QVERIFY(!dialog.isVisible());
    }

    // The toolbar's way: the library opens, a template is applied and
    // confirmed in its editor, and the activity becomes the page after the
    // current one.
    void fromToolbar()
    {
        LmDocFixture::newDocument(2);
        QDir().mkpath(LmMainController::getInstance()->getResourceDirPath());
        b.view->setActiveScene(b.page(0), true);
        QString shown;
        LmDialogHelper::setAnswerProvider([&shown](QDialog* d) {
            auto* dialog = qobject_cast<LmActivitySettingDialog*>(d);
            if (!dialog)
                return 0;
            dialog->show();
            shown = dialog->pages()->currentWidget()->objectName();
            QPushButton* first = templateButtons(*dialog->library()).first();
            first->click();
            QTest::mouseClick(dialog->library()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            QTest::mouseClick(dialog->gapFillingEditor()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            return 1;
        });
        b.impl->openLibrary();
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(shown, QStringLiteral("LmActivityMainUi"));
        QTRY_COMPARE(b.view->sceneCount(), 3);
        QCOMPARE(b.view->currentSceneIndex(), 1);
        LmActivitiesCore* core = b.core(1);
        QVERIFY(core && core->activity());
        QCOMPARE(core->activity()->activityType(), 1);
        QCOMPARE(core->activity()->id(), QStringLiteral("g1"));
    }

    // A picture of the library with one group, for review.
    void picture()
    {
        writeInfos("<Items><Item><Type>GapFilling</Type><Name>选词填空</Name><Thumbs>"
                   "<Thumb><Thumbnail>tumb.png</Thumbnail><Name>一</Name><Id>g1</Id></Thumb>"
                   "<Thumb><Thumbnail>none.png</Thumbnail><Name>二</Name><Id>g2</Id></Thumb>"
                   "</Thumbs></Item></Items>");
        LmActivitySettingDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(LmEditorsTest::shot(&dialog, QStringLiteral("library")));
    }
};

QTEST_MAIN(tst_Library)
#include "tst_library.moc"
