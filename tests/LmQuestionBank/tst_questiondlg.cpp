// The question bank's confirmation box: which button ends it with which
// code, hidden buttons for empty texts, the close button only on request,
// one ending however often the texts are set.

#include "LmQuestionDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_QuestionDlg : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, so the provider set in codes(), which refers to that test's local
    // variables, is not called once they are gone.
    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    void codes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("ok") << "okBtn" << 0;
        QTest::newRow("cancel") << "cancelBtn" << 1;
        QTest::newRow("close") << "closeBtn" << 2;
    }

    // The modal run is answered by pressing the button in question.
    void codes()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        int finished = 0;
        // Stands in for the blocking run: it shows the box, presses one button and hands back the
        // result that exec() then returns.
        LmDialogHelper::setAnswerProvider([&](QDialog* dialog) {
            connect(dialog, &QDialog::finished, dialog, [&finished] { ++finished; });
            dialog->show();
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            return dialog->result();
        });
        LmQuestionDlg dlg(nullptr);
        // The close button starts hidden, and the "close" row has to click it.
        dlg.setCloseVisible(true);
        dlg.setDialogTexts(QStringLiteral("确定关闭资源库？"), QStringLiteral("cancel"), QStringLiteral("ok"));
        // Set twice on purpose: buttons connected anew with each call would end the box twice, and
        // finished would be 2.
        dlg.setDialogTexts(QStringLiteral("确定关闭资源库？"), QStringLiteral("cancel"), QStringLiteral("ok"));
        QCOMPARE(dlg.exec(), code);
        QCOMPARE(finished, 1);
        QCOMPARE(dlg.label()->text(), QStringLiteral("确定关闭资源库？"));
        // The second text belongs to okButton() and the third to cancelButton(), whatever the
        // words say.
        QCOMPARE(dlg.okButton()->text(), QStringLiteral("cancel"));
        QCOMPARE(dlg.cancelButton()->text(), QStringLiteral("ok"));
        QVERIFY(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dlg.windowModality(), Qt::ApplicationModal);
    }

    void emptyTextsHideButtons()
    {
        LmQuestionDlg dlg(nullptr);
        // The box is never shown here, so isVisible() would be false for every button; isHidden()
        // tells what was hidden explicitly.
        QVERIFY(dlg.closeButton()->isHidden());
        QCOMPARE(dlg.size(), QSize(380, 240));
        dlg.setCloseVisible(true);
        dlg.setDialogTexts(QStringLiteral("?"), QString(), QString());
        QVERIFY(dlg.okButton()->isHidden());
        QVERIFY(dlg.cancelButton()->isHidden());
        QVERIFY(!dlg.closeButton()->isHidden());
        dlg.setCloseVisible(false);
        QVERIFY(dlg.closeButton()->isHidden());
    }
};

QTEST_MAIN(tst_QuestionDlg)
#include "tst_questiondlg.moc"
