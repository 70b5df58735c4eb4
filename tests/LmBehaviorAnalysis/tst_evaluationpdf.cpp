// The class evaluation's PDF report: pages, file names, the names printed,
// the first page's rows and a place that cannot be written.

#include "LmEvaluationFixture.h"
#include "LmFileSizeLimit.h"

class TestEvaluationPdf : public EvaluationFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { fixtureInitTestCase(); }
    void init() { fixtureInit(); }
    void cleanup() { fixtureCleanup(); }
    void pdfPages_data();
    void pdfPages();
    void pdfSuffix_data();
    void pdfSuffix();
    void pdfNames();
    void pdfFirstPageFitsSevenRows();
    void pdfUnwritable();
};

void TestEvaluationPdf::pdfPages_data()
{
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("comeOn");
    QTest::addColumn<int>("pages");
    QTest::newRow("8 and 3") << 8 << 3 << 2;
    QTest::newRow("7") << 7 << 0 << 1;
    QTest::newRow("none") << 0 << 0 << 1;
}

void TestEvaluationPdf::pdfPages()
{
    QFETCH(int, good);
    QFETCH(int, comeOn);
    mark(students("g", good), true, m_base);
    mark(students("c", comeOn), false, m_base + 500);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("pages_%1_%2.pdf").arg(good).arg(comeOn));
    QVERIFY(panel->exportPdf(path));
    QVERIFY(panel->isSaved());
    QFETCH(int, pages);
    QCOMPARE(pageCount(path), pages);
    QVERIFY(panel->toast()->isVisible());
    QCOMPARE(panel->toast()->text(), QStringLiteral("保存成功"));
}

void TestEvaluationPdf::pdfSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "report" << "report.pdf";
    QTest::newRow("pdf") << "report.pdf" << "report.pdf";
    QTest::newRow("other suffix kept") << "report.txt" << "report.txt";
}

void TestEvaluationPdf::pdfSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    m_save.answer = dir.filePath(chosen);
    // The teacher presses save in the title bar.
    QTest::mouseClick(titleButton(*panel, "btnSave"), Qt::LeftButton);
    QCOMPARE(m_save.asked, 1);
    QVERIFY(QFileInfo::exists(dir.filePath(written)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QCOMPARE(pageCount(dir.filePath(written)), 1);
}

void TestEvaluationPdf::pdfNames()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    store->setUserName("five", "abcde");
    store->setUserName("four", "wxyz");
    store->setUserName("han", "Zhang");
    mark({{"five", 3}, {"four", 2}}, true, m_base);
    mark({{"han", 1}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("names.pdf"));
    QVERIFY(panel->exportPdf(path));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("abcd...")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("abcde")));
    QVERIFY(text.contains(QStringLiteral("wxyz")));
    QVERIFY(text.contains(QStringLiteral("Zhan...")));
    QVERIFY(!text.contains(QStringLiteral("Zhang")));
}

void TestEvaluationPdf::pdfFirstPageFitsSevenRows()
{
    // Seven students whose pictures fill their frames exactly, in a colour
    // nothing else of the report uses.
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    for (int i = 0; i < 9; ++i) {
        QImage red(330, 440, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        store->addGoodImage(m_base + i, AiImageInfo{red, "snap", QStringLiteral("r%1").arg(i), QString()});
    }
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("rows.pdf"));
    QVERIFY(panel->exportPdf(path));
    QCOMPARE(pageCount(path), 2);
    const QString prefix = LmTestPaths::testBuildDir("/evaluation_report");
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "60", "-png", path, prefix});
    for (int page : {1, 2}) {
        const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
        QVERIFY2(!image.isNull(), "pdftoppm wrote no picture");
        // Down the middle of the good pictures (30 pt margin, then x 10 + 160 +
        // 165 at 300 dpi), count the red pixels: at 60 dpi a whole picture is
        // 88 high, so a picture cut off at the page's end shows as missing red.
        const int x = (125 + 335) * 60 / 300;
        int red = 0;
        int lastRed = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) {
                ++red;
                lastRed = y;
            }
        }
        const int rows = page == 1 ? 7 : 2;
        QVERIFY2(red >= rows * 88 - 4, qPrintable(QStringLiteral("page %1: %2 red").arg(page).arg(red)));
        // The last picture ends inside the printable area: A4 is 3508 device
        // pixels high, less the bottom margin of 125.
        QVERIFY2(lastRed * 300 / 60 <= 3508 - 125 + 5, qPrintable(QStringLiteral("page %1: last red row %2").arg(page).arg(lastRed)));
    }
}

void TestEvaluationPdf::pdfUnwritable()
{
    mark({{"s", 1}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    const QString path = m_files.filePath(QStringLiteral("missing-folder/report.pdf"));
    QVERIFY(!panel->exportPdf(path));
    QVERIFY(!panel->isSaved());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(panel->toast()->isVisible());
    QCOMPARE(panel->toast()->text(), QStringLiteral("保存失败，请换一个位置"));
    // An existing report of that name is not spoilt by a failed export.
    QFile keep(m_files.filePath(QStringLiteral("keep.pdf")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("earlier report");
    keep.close();
    // The disk fills while the report is written: a file-size limit fails
    // the writes for every user, root included.
    bool written = true;
    {
        LmFileSizeLimit full(256);
        QVERIFY(full.isSet());
        written = panel->exportPdf(keep.fileName());
    }
    QVERIFY(!written);
    QVERIFY(panel->toast()->isVisible());
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("earlier report"));
}

QTEST_MAIN(TestEvaluationPdf)
#include "tst_evaluationpdf.moc"
