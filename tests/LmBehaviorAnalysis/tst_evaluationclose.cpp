// Closing the class evaluation: the save question and its answers.

#include "LmEvaluationFixture.h"

class TestEvaluationClose : public EvaluationFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { fixtureInitTestCase(); }
    void init() { fixtureInit(); }
    void cleanup() { fixtureCleanup(); }
    void closeFlow_data();
    void closeFlow();
};

void TestEvaluationClose::closeFlow_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QString>("answer");  // button of the question, empty: no question expected
    QTest::addColumn<QString>("fileName"); // from the file dialog; "-" unwritable
    QTest::addColumn<bool>("closes");
    QTest::newRow("saved closes at once") << true << "" << "" << true;
    QTest::newRow("close without saving") << false << "btnCancel" << "" << true;
    QTest::newRow("save, then closes") << false << "btnSave" << "ok.pdf" << true;
    QTest::newRow("save, dialog cancelled, stays") << false << "btnSave" << "" << false;
    QTest::newRow("save fails, stays") << false << "btnSave" << "-" << false;
    QTest::newRow("cross, stays") << false << "btnClose" << "" << false;
}

void TestEvaluationClose::closeFlow()
{
    QFETCH(bool, savedBefore);
    QFETCH(QString, answer);
    QFETCH(QString, fileName);
    mark({{"s", 2}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    if (savedBefore)
        QVERIFY(panel->exportPdf(m_files.filePath(QStringLiteral("before.pdf"))));
    QSignalSpy closing(panel.get(), &LmEvaluationWgt::sigClose);
    QTest::mouseClick(titleButton(*panel, "btnClose"), Qt::LeftButton);
    auto* prompt = panel->findChild<LmSaveRecordWgt*>();
    QCOMPARE(prompt != nullptr, !answer.isEmpty());
    if (prompt) {
        QVERIFY(prompt->isVisible());
        if (fileName == QLatin1String("-"))
            m_save.answer = m_files.filePath(QStringLiteral("no-such-folder/x.pdf"));
        else if (!fileName.isEmpty())
            m_save.answer = m_files.filePath(fileName);
        QTest::mouseClick(prompt->findChild<QPushButton*>(answer), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel->findChild<LmSaveRecordWgt*>());
    }
    QFETCH(bool, closes);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    if (fileName == QLatin1String("ok.pdf")) {
        QVERIFY(panel->isSaved());
        QCOMPARE(pageCount(m_save.answer), 1);
    }
    if (fileName == QLatin1String("-")) {
        QVERIFY(!panel->isSaved());
        QCOMPARE(panel->toast()->text(), QStringLiteral("保存失败，请换一个位置"));
    }
}

QTEST_MAIN(TestEvaluationClose)
#include "tst_evaluationclose.moc"
