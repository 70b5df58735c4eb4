// Behaviour recognition: the floating window's batches, looks and fold,
// and its PDF report (pages, headings, file names, whole cells, and what a
// failed or cancelled save keeps).

#include <LmBehaviorDataManager.h>
#include <LmDialogHelper.h>
#include <LmSaveRecordWgt.h>
#include <LmStandardClassWgt.h>
#include <Toast.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kPatience = 60000;

class SaveAnswer : public LmDialogProvider
{
public:
    QString answer;
    int asked = 0;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

// A square picture of one colour per record, so a cell is filled whole.
QImage picture(int seed)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 255, 200));
    return image;
}

AiImageInfo info(const QString& type, int seed, const QString& id = QStringLiteral("p"))
{
    return AiImageInfo{picture(seed), type, id + QString::number(seed), QString()};
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kPatience))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page; the font may map an ideograph to its radical's
// compatibility character, which the compatibility form folds back.
QString pageText(const QString& pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {"-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"}).normalized(QString::NormalizationForm_KC);
}

QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestStandardClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void batches_data();
    void batches();
    void looksAndFold();
    void pdfPages_data();
    void pdfPages();
    void pdfSuffix_data();
    void pdfSuffix();
    void pdfCellsWhole();
    void closeFlow_data();
    void closeFlow();
    void saveButton();

private:
    // Fills the store's three behaviour sections with n, m and k records.
    void fill(int headEar, int standUp, int bandDown);

    QTranslator m_translator;
    SaveAnswer m_save;
    QTemporaryDir m_files;
};

void TestStandardClass::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
    LmDialogHelper::setProvider(&m_save);
    QVERIFY(m_files.isValid());
}

void TestStandardClass::init()
{
    LmBehaviorDataManager::instance()->clearBehaviorImages();
    m_save.answer.clear();
    m_save.asked = 0;
}

void TestStandardClass::fill(int headEar, int standUp, int bandDown)
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    qint64 key = 100;
    const QList<QPair<QString, int>> sections{{"headEar", headEar}, {"standup", standUp}, {"banddown", bandDown}};
    for (const auto& s : sections)
        for (int i = 0; i < s.second; ++i, ++key)
            store->addBehaviorImage(key, info(s.first, int(key)));
}

void TestStandardClass::batches_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("notified"); // caption of the notification tile, empty: none
    QTest::newRow("only raisehand") << true << QStringList{"raisehand", "raisehand"} << 0 << "";
    QTest::newRow("collapsed: first record notified") << true << QStringList{"raisehand", "standup", "headEar"} << 2 << "起立";
    QTest::newRow("collapsed: lying on the desk") << true << QStringList{"banddown"} << 1 << "趴桌";
    QTest::newRow("expanded: no notification") << false << QStringList{"headEar", "standup", "banddown"} << 3 << "";
}

void TestStandardClass::batches()
{
    QFETCH(bool, collapsed);
    QFETCH(QStringList, types);
    QFETCH(int, tiles);
    QFETCH(QString, notified);
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showStandardClass();
    if (collapsed)
        QTest::mouseClick(button(&window, "btnMin"), Qt::LeftButton);
    QCOMPARE(window.look(), collapsed ? LmStandardClassWgt::Collapsed : LmStandardClassWgt::Full);
    QMap<qint64, AiImageInfo> batch;
    for (int i = 0; i < types.size(); ++i)
        batch.insert(10 + i, info(types.at(i), i));
    window.recvAiData(batch);
    QCOMPARE(window.tiles().size(), tiles);
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    QCOMPARE(store->headEarImages().size() + store->standUpImages().size() + store->bandDownImages().size(), tiles);
    if (notified.isEmpty()) {
        QCOMPARE(window.look(), collapsed ? LmStandardClassWgt::Collapsed : LmStandardClassWgt::Full);
        QVERIFY(!window.collapseTimer()->isActive());
    } else {
        QCOMPARE(window.look(), LmStandardClassWgt::Notification);
        QCOMPARE(window.notificationTile()->caption(), notified);
        QVERIFY(window.collapseTimer()->isActive());
        QCOMPARE(window.collapseTimer()->interval(), 2000);
    }
    // Each record a tile, in arrival order, with its caption.
    for (int i = 0, t = 0; i < types.size(); ++i) {
        if (types.at(i) == QLatin1String("raisehand"))
            continue;
        QCOMPARE(window.tiles().at(t)->image().pixelColor(0, 0), picture(i).pixelColor(0, 0));
        QCOMPARE(window.tiles().at(t)->isVisible(), !collapsed);
        ++t;
    }
}

void TestStandardClass::looksAndFold()
{
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showStandardClass();
    QMap<qint64, AiImageInfo> batch;
    for (int i = 0; i < 5; ++i)
        batch.insert(20 + i, info(i % 2 ? "standup" : "headEar", i));
    window.recvAiData(batch);
    QCOMPARE(window.size(), QSize(314, 402));
    QVERIFY(window.isExpanded());
    QVERIFY(window.grab().save(LmTestPaths::testBuildDir("/standardclass_full.png")));

    QTest::mouseClick(button(&window, "btnMin"), Qt::LeftButton);
    QCOMPARE(window.size(), QSize(178, 65));
    QVERIFY(!window.isExpanded());
    QVERIFY(!button(&window, "btnMin")->isVisible());
    QVERIFY(button(&window, "btnNormal")->isVisible());
    QVERIFY(window.grab().save(LmTestPaths::testBuildDir("/standardclass_collapsed.png")));

    // A new record while folded: notified, then folded again when the
    // (shortened) time is up.
    window.collapseTimer()->setInterval(20);
    window.recvAiData({{30, info("banddown", 7)}});
    QCOMPARE(window.size(), QSize(178, 244));
    QVERIFY(window.grab().save(LmTestPaths::testBuildDir("/standardclass_notification.png")));
    QTRY_COMPARE_WITH_TIMEOUT(window.look(), LmStandardClassWgt::Collapsed, kPatience);
    QCOMPARE(window.size(), QSize(178, 65));
    QVERIFY(!window.collapseTimer()->isActive());
    QVERIFY(!window.isExpanded());
    QCOMPARE(window.tiles().size(), 6);

    // Restore brings the full look back and stops the timer.
    window.recvAiData({{31, info("banddown", 8)}});
    QVERIFY(window.collapseTimer()->isActive());
    QTest::mouseClick(button(&window, "btnNormal"), Qt::LeftButton);
    QVERIFY(!window.collapseTimer()->isActive());
    QCOMPARE(window.look(), LmStandardClassWgt::Full);
    QCOMPARE(window.size(), QSize(314, 402));
}

void TestStandardClass::pdfPages_data()
{
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("standUpHeadingPage"); // 0: none
    QTest::newRow("none") << QList<int>{0, 0, 0} << 1 << 0;
    QTest::newRow("6 records") << QList<int>{2, 2, 2} << 1 << 1;
    // 7 records in rows of four: 1 + 1 + 1 rows.
    QTest::newRow("7 records") << QList<int>{5, 1, 1} << 1 << 1;
    // 25 records: 5 + 3 + 1 = 9 rows; "standing up" starts on row 6.
    QTest::newRow("25 records") << QList<int>{17, 4, 4} << 2 << 1;
    // 21 + 3 + 1: rows 1 to 6 are whispering, "standing up" begins page 2.
    QTest::newRow("heading on a later page") << QList<int>{21, 3, 1} << 2 << 2;
}

void TestStandardClass::pdfPages()
{
    QFETCH(QList<int>, sections);
    QFETCH(int, pages);
    QFETCH(int, standUpHeadingPage);
    fill(sections.at(0), sections.at(1), sections.at(2));
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString path = m_files.filePath(QString("pages-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(window.savePdfFile(path));
    QCOMPARE(pageCount(path), pages);
    QVERIFY2(pageText(path, 1).contains("行为识别统计"), qPrintable(pageText(path, 1)));
    for (int p = 1; p <= pages; ++p)
        QCOMPARE(pageText(path, p).contains("起立"), p == standUpHeadingPage);
    QCOMPARE(window.toast()->text(), QString("保存成功"));
    QVERIFY(window.isSaved());
}

void TestStandardClass::pdfSuffix_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "report" << "report.pdf";
    QTest::newRow("pdf") << "report2.pdf" << "report2.pdf";
    QTest::newRow("other suffix") << "report3.txt" << "report3.txt";
}

void TestStandardClass::pdfSuffix()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.savePdfFile(m_files.filePath(given)));
    QCOMPARE(pageCount(m_files.filePath(written)), 1);
}

void TestStandardClass::pdfCellsWhole()
{
    // Six full rows of four on the first page.
    fill(24, 0, 0);
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString pdf = m_files.filePath("cells.pdf");
    QVERIFY(window.savePdfFile(pdf));
    QCOMPARE(pageCount(pdf), 1);
    const QString prefix = LmTestPaths::testBuildDir("/standardclass_report");
    run(QStringLiteral("pdftoppm"), {"-png", "-r", "100", "-singlefile", pdf, prefix});
    const QImage page(prefix + ".png");
    QVERIFY(!page.isNull());
    // Each cell is one colour: its extent on the page is the whole cell,
    // 440 device pixels at 300 dpi, about 146 at 100 dpi, and it lies inside
    // the printable area, within the margins of 30 points.
    const int whole = 440 * 100 / 300;
    const int margin = 30 * 100 / 72;
    QCOMPARE(page.width(), 827); // A4 at 100 dpi
    for (int i : {0, 3, 20, 23}) {
        const QColor colour = picture(100 + i).pixelColor(0, 0);
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = 0; y < page.height(); y += 1)
            for (int x = 0; x < page.width(); x += 1) {
                const QColor c = page.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 12) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        QVERIFY2(right - left + 1 >= whole - 1, qPrintable(QString("cell %1 width %2").arg(i).arg(right - left + 1)));
        QVERIFY2(bottom - top + 1 >= whole - 1, qPrintable(QString("cell %1 height %2").arg(i).arg(bottom - top + 1)));
        QVERIFY2(left >= margin && top >= margin, qPrintable(QString("cell %1 at %2, %3").arg(i).arg(left).arg(top)));
        QVERIFY2(right < page.width() - margin && bottom < page.height() - margin,
                 qPrintable(QString("cell %1 ends at %2, %3").arg(i).arg(right).arg(bottom)));
    }
}

void TestStandardClass::closeFlow_data()
{
    QTest::addColumn<QString>("answer");  // button of the question
    QTest::addColumn<QString>("fileName"); // from the file dialog; "" cancelled, "-" unwritable
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("storesEmptied");
    QTest::newRow("not saving") << "btnCancel" << "" << true << true;
    QTest::newRow("saved") << "btnSave" << "closing.pdf" << true << true;
    QTest::newRow("save, dialog cancelled") << "btnSave" << "" << false << false;
    QTest::newRow("save, unwritable") << "btnSave" << "-" << false << false;
    QTest::newRow("cross") << "btnClose" << "" << false << false;
}

void TestStandardClass::closeFlow()
{
    QFETCH(QString, answer);
    QFETCH(QString, fileName);
    QFETCH(bool, closes);
    QFETCH(bool, storesEmptied);
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showStandardClass();
    window.recvAiData({{40, info("headEar", 1)}, {41, info("standup", 2)}});
    QSignalSpy closing(&window, &LmStandardClassWgt::sigClose);
    QTest::mouseClick(button(&window, "btnClose"), Qt::LeftButton);
    auto* prompt = window.findChild<LmSaveRecordWgt*>();
    QVERIFY(prompt && prompt->isVisible());
    if (fileName == QLatin1String("-"))
        m_save.answer = m_files.filePath("no-such-folder/x.pdf");
    else if (!fileName.isEmpty())
        m_save.answer = m_files.filePath(fileName);
    QTest::mouseClick(button(prompt, answer.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    QCOMPARE(store->headEarImages().isEmpty() && store->standUpImages().isEmpty(), storesEmptied);
    if (fileName == QLatin1String("closing.pdf"))
        QCOMPARE(pageCount(m_save.answer), 1);
    if (fileName == QLatin1String("-")) {
        QVERIFY(!window.isSaved());
        QCOMPARE(window.toast()->text(), QString("保存失败，请换一个位置"));
        QVERIFY(!QFileInfo::exists(m_save.answer));
    }
}

void TestStandardClass::saveButton()
{
    LmStandardClassWgt window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showStandardClass();
    window.recvAiData({{50, info("headEar", 1)}});
    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(button(&window, "btnSave"), Qt::LeftButton);
    QCOMPARE(m_save.asked, 1);
    QVERIFY(!window.isSaved());
    QVERIFY(window.toast()->text() != QString("保存成功"));
    m_save.answer = m_files.filePath("button");
    QTest::mouseClick(button(&window, "btnSave"), Qt::LeftButton);
    QVERIFY(window.isSaved());
    QCOMPARE(pageCount(m_files.filePath("button.pdf")), 1);
    // Saved: closing asks nothing and keeps the records for the next report.
    QSignalSpy closing(&window, &LmStandardClassWgt::sigClose);
    QTest::mouseClick(button(&window, "btnClose"), Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    QVERIFY(!window.findChild<LmSaveRecordWgt*>());
    QCOMPARE(LmBehaviorDataManager::instance()->headEarImages().size(), 1);
    // A new record needs saving again.
    window.recvAiData({{51, info("standup", 2)}});
    QVERIFY(!window.isSaved());
}

QTEST_MAIN(TestStandardClass)
#include "tst_standardclass.moc"
