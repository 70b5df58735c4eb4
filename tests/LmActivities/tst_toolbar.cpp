// The Activities button of the preparation toolbar: it is on the real
// preparation window and a click opens the settings dialog on the library;
// the teaching board gets no button.

#include "LmActivitiesHelper.h"
#include "LmActivitiesImpl.h"
#include "LmActivityMainUi.h"
#include "LmActivitySettingDialog.h"

#include "LmDialogHelper.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmScenario.h"

#include <QStackedWidget>
#include <QtTest>

class tst_Toolbar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    // The real preparation window carries the button; a click opens the
    // settings dialog on the library.
    void preparation()
    {
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        QVERIFY(c->prepareMainWidget());
        LmActivitiesImpl impl(nullptr);
        impl.installTranslator(QStringLiteral("CN"));
        QVERIFY(impl.initInterface());
        LmActivitiesHelper::instance()->waitDefaultCopy();
        LmPrepareToolButton* button = impl.toolButton();
        QVERIFY(button);
        QVERIFY(c->prepareMainWidget()->toolbarButtons(false).contains(button));
        QCOMPARE(button->toolText(), QStringLiteral("课堂活动"));
        QString page;
        LmDialogHelper::setAnswerProvider([&page](QDialog* d) {
            if (auto* dialog = qobject_cast<LmActivitySettingDialog*>(d))
                page = dialog->pages()->currentWidget()->objectName();
            return 0;
        });
        c->prepareMainWidget()->show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(page, QStringLiteral("LmActivityMainUi"));
        QVERIFY(impl.settingDialog(false));
    }

    // The teaching board has no Activities button.
    void teaching()
    {
        LmMainController::getInstance()->setScenarioType(LmScenarioClassing);
        LmActivitiesImpl impl(nullptr);
        QVERIFY(impl.initInterface());
        QVERIFY(!impl.toolButton());
    }
};

QTEST_MAIN(tst_Toolbar)
#include "tst_toolbar.moc"
