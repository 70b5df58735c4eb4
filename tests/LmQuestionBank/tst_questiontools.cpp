// The question bank's tools per scenario: the teaching board builds them
// once its window exists (before that the plug-in answers false and builds
// nothing), the start window's scenario builds nothing. The texts of the
// plug-in's windows follow a switch to English.

#include "LmQuestionBankImpl.h"

#include "LmCloudWindowForm.h"
#include "LmMainController.h"
#include "LmPanelFit.h"
#include "LmQuestionDlg.h"
#include "LmResourceWidget.h"

#include <QLabel>
#include <QPushButton>

#include <QtTest>

class tst_QuestionTools : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { delete LmMainController::getInstance(); }

    // The title row of the question bank's and the resource library's
    // windows, the blank page and the confirmation box read Chinese, and
    // English, whole, after a live switch.
    void textsFollowTheLanguage()
    {
        LmQuestionBankImpl impl(nullptr);
        impl.installTranslator(QStringLiteral("CN"));
        QWidget bank;
        LmCloudWindowForm bankForm;
        bankForm.setup(&bank, "LmQuestionBankWidget", QT_TRANSLATE_NOOP("LmQuestionBankWidget", "Question bank"),
                       QT_TRANSLATE_NOOP("LmQuestionBankWidget", "Back"), 8, QMargins());
        QWidget library;
        LmCloudWindowForm libraryForm;
        libraryForm.setup(&library, "LmResourceWidget", QT_TRANSLATE_NOOP("LmResourceWidget", "Resource library"),
                          QT_TRANSLATE_NOOP("LmResourceWidget", "Download list"), 2, QMargins());
        LmBlankWidget blank;
        LmQuestionDlg dlg(nullptr);
        const QList<QWidget*> windows{&bank, &library, &blank, &dlg};
        for (QWidget* w : windows) {
            w->resize(600, 300);
            w->show();
        }
        QCOMPARE(bankForm.titleLabel->text(), QStringLiteral("题库"));
        QCOMPARE(libraryForm.goBackBtn->text(), QStringLiteral("下载列表"));
        for (QWidget* w : windows)
            QVERIFY(!LmPanelFit::chineseTexts(w).isEmpty());
        impl.updateTranslator(QStringLiteral("CN"), QStringLiteral("EN"));
        auto wrong = [&] {
            QStringList found;
            for (QWidget* w : windows)
                found << LmPanelFit::chineseTexts(w) << LmPanelFit::textsCut(w);
            return found;
        };
        QTRY_VERIFY2(wrong().isEmpty(), qPrintable(wrong().join('\n')));
        QCOMPARE(bankForm.titleLabel->text(), QStringLiteral("Question bank"));
        QCOMPARE(libraryForm.goBackBtn->text(), QStringLiteral("Download list"));
        impl.updateTranslator(QStringLiteral("EN"), QStringLiteral("CN"));
        QCOMPARE(bankForm.goBackBtn->text(), QStringLiteral("返回"));
    }

    void scenarios_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("classing") << int(LmScenarioClassing);
        QTest::newRow("tab") << int(LmScenarioTab);
    }

    void scenarios()
    {
        QFETCH(int, scenario);
        delete LmMainController::getInstance();
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        LmQuestionBankImpl impl(nullptr);
        QCOMPARE(impl.initInterface(), scenario == LmScenarioTab);
        QVERIFY(!impl.questionButton());
        c->initUI();
        QVERIFY(impl.initInterface());
        QCOMPARE(impl.questionButton() != nullptr, scenario == LmScenarioClassing);
        QCOMPARE(impl.resourceButton() != nullptr, scenario == LmScenarioClassing);
    }
};

QTEST_MAIN(tst_QuestionTools)
#include "tst_questiontools.moc"
