// The memory board's board document, page pictures and PDF: what lands in
// the files, and that every failure reaches the caller.

#include "LmMemoryTestSupport.h"

#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSave/LmMExportLmba.h"

#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QTranslator>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

class tst_MemoryExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;

    static QStringList entries(const QString& archive)
    {
        const QByteArray list = lmRun(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        QStringList names = QString::fromUtf8(list).split('\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }

    static QDomDocument entryDom(const QString& archive, const QString& name)
    {
        QuaZip zip(archive);
        zip.setFileNameCodec("UTF-8");
        QDomDocument doc;
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
            return doc;
        QuaZipFile f(&zip);
        if (f.open(QIODevice::ReadOnly))
            doc.setContent(f.readAll());
        return doc;
    }

    static QString id(LmGraphicsScene* page) { return page->uuid().toString(QUuid::WithoutBraces); }

    static QStringList leftovers(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() { QVERIFY(m_out.isValid()); }

    void documentOfTwoPages()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        LmGraphicsScene* first = view->lmScene();
        lmAddStroke(first, QPointF(-100, 0), QPointF(100, 0));
        surface.addPage();
        LmGraphicsScene* second = view->lmScene();
        lmAddStroke(second, QPointF(0, -50), QPointF(0, 50), Qt::red);
        view->setActiveScene(first, true);
        LmGraphicsScene::SceneViewState state = second->viewState();
        state.setVerticalPostition(120);
        state.setHorizontalPosition(0);
        second->setViewState(state);

        const QString path = m_out.filePath("two pages.lmba");
        QVERIFY(surface.exporter()->compareFile(path));
        QStringList expected({"main.xml", "sliders/" + id(first) + ".xml", "sliders/" + id(second) + ".xml"});
        expected.sort();
        QCOMPARE(entries(path), expected);

        const QDomElement main = entryDom(path, "main.xml").documentElement();
        QCOMPARE(main.tagName(), QStringLiteral("root"));
        QCOMPARE(main.attribute("count"), QStringLiteral("2"));
        QCOMPARE(main.attribute("currentIndex"), QStringLiteral("0"));
        QCOMPARE(main.attribute("version"), QStringLiteral("1.0.0.0"));
        QStringList sliders;
        for (QDomElement s = main.firstChildElement("sliders").firstChildElement("slider"); !s.isNull();
             s = s.nextSiblingElement("slider"))
            sliders << s.text();
        QCOMPARE(sliders, QStringList({id(first), id(second)}));
        QCOMPARE(main.firstChildElement("back").firstChildElement("color").text(), QStringLiteral("#252525"));

        const QDomElement page = entryDom(path, "sliders/" + id(second) + ".xml").documentElement();
        QCOMPARE(page.attribute("id"), id(second));
        const QDomElement transform = page.firstChildElement("transform");
        QCOMPARE(transform.firstChildElement("v").text(), QStringLiteral("120"));
        QCOMPARE(transform.firstChildElement("h").text(), QStringLiteral("0"));
        int transforms = 0;
        for (QDomElement e = page.firstChildElement("transform"); !e.isNull(); e = e.nextSiblingElement("transform"))
            ++transforms;
        QCOMPARE(transforms, 1);
        QCOMPARE(page.elementsByTagName("LmStrokeItem").size(), 1);

        // The work folder of the write is gone again; the work root is private.
        QVERIFY(!surface.exporter()->workFolder().isEmpty());
        QVERIFY(!QFileInfo::exists(surface.exporter()->workFolder()));
        QCOMPARE(QFileInfo(LmMemoryWorkDir::root()).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(leftovers(m_out.path()), QStringList({"two pages.lmba"}));
    }

    // Two writes within one second: the second archive holds only the pages
    // the board has then.
    void secondWriteHoldsOnlyItsOwnPages()
    {
        LmMemoryBrushObject surface;
        surface.addPage();
        LmGraphicsView* view = surface.view();
        const QString keep = id(view->sceneAt(0));
        const QString path = m_out.filePath("again.lmba");
        QVERIFY(surface.exporter()->compareFile(path));
        QCOMPARE(entries(path).size(), 3);
        view->removeScene(1, true, false);
        QVERIFY(surface.exporter()->compareFile(path));
        QCOMPARE(entries(path), QStringList({"main.xml", "sliders/" + keep + ".xml"}));
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("parent is a file") << QStringLiteral("afile/board.lmba");
        QTest::newRow("missing folder") << QStringLiteral("missing/board.lmba");
        QTest::newRow("target is a folder") << QStringLiteral("afolder");
    }
    void failedWriteLeavesNothing()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QFile f(dir.filePath("afile"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir("afolder"));
        LmMemoryBrushObject surface;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Export failed.*"));
        QVERIFY(!surface.exporter()->compareFile(dir.filePath(target)));
        QCOMPARE(leftovers(dir.path()), QStringList({"afile"}));
        QVERIFY(QDir(dir.filePath("afolder")).isEmpty());
    }

    void existingTargetIsReplaced()
    {
        const QString path = m_out.filePath("replace.lmba");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not an archive");
        old.close();
        LmMemoryBrushObject surface;
        QVERIFY(surface.exporter()->compareFile(path));
        QCOMPARE(entries(path).size(), 2);
    }

    // The exported lesson has the mode of the file it replaces, else the
    // mode the user's new files get; never the temporary file's 0600.
    void exportedLessonMode_data()
    {
        QTest::addColumn<int>("replaced"); // -1: no file there before
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("new, umask 022") << -1 << 022 << 0644;
        QTest::newRow("new, umask 002") << -1 << 002 << 0664;
        QTest::newRow("new, umask 077") << -1 << 077 << 0600;
        QTest::newRow("replaces 0644, umask 077") << 0644 << 077 << 0644;
        QTest::newRow("replaces 0600, umask 022") << 0600 << 022 << 0600;
        QTest::newRow("replaces 0640, umask 022") << 0640 << 022 << 0640;
    }

    void exportedLessonMode()
    {
        QFETCH(int, replaced);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("lesson.lmba"));
        if (replaced >= 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(replaced)), 0);
        }
        const mode_t before = ::umask(mode_t(mask));
        const auto restore = qScopeGuard([before] { ::umask(before); });
        LmMemoryBrushObject surface;
        QVERIFY(surface.exporter()->compareFile(path));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(entries(path).size(), 2);
        QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("lesson.lmba")});
    }

    void zipRoutineReportsAClosedArchive()
    {
        QuaZip zip(m_out.filePath("never-opened.zip"));
        QuaZipFile entry(&zip);
        QTemporaryDir dir;
        QFile f(dir.filePath("a.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Compression of file.*outFile.open.*"));
        QVERIFY(!LmMFileSystemUtils::compressDirInZip(QDir(dir.path()), QString(), &entry));
    }

    void hasContent_data()
    {
        QTest::addColumn<int>("strokes");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty board") << 0 << false << false;
        QTest::newRow("hidden strokes only") << 2 << true << false;
        QTest::newRow("a visible stroke") << 1 << false << true;
    }
    void hasContent()
    {
        QFETCH(int, strokes);
        QFETCH(bool, hidden);
        QFETCH(bool, expected);
        LmMemoryBrushObject surface;
        surface.addPage();
        for (int i = 0; i < strokes; ++i)
            lmAddStroke(surface.view()->lmScene(), QPointF(0, i * 10), QPointF(50, i * 10))->setVisible(!hidden);
        QCOMPARE(surface.exporter()->hasContent(), expected);
    }

    void pictureNames_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page word") << false << "The" << 1 << "The1Page.png";
        QTest::newRow("three digits") << true << "" << 1 << "001.png";
        QTest::newRow("twelve") << true << "" << 12 << "012.png";
        QTest::newRow("999") << true << "" << 999 << "999.png";
        QTest::newRow("1000") << true << "" << 1000 << "1000.png";
        QTest::newRow("placeholder text stays") << true << "%1" << 2 << "%1002.png";
    }
    void pictureNames()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, prefix);
        QFETCH(int, number);
        QFETCH(QString, expected);
        const QString name = numbered ? LmMExportImage::numberedImageName("/f", prefix, number, "png")
                                      : LmMExportImage::pageImageName("/f", prefix, number, "png");
        QCOMPARE(name, "/f/" + expected);
    }

    void chinesePageNames()
    {
        QTranslator tr;
        QVERIFY(tr.load(QStringLiteral(":/trans/LmMemoryBoard_CN")));
        QCoreApplication::installTranslator(&tr);
        const QString prefix = QCoreApplication::translate("LmMemoryMainWidget", "The");
        const QString name = LmMExportImage::pageImageName("/f", prefix, 1, "png");
        QCoreApplication::removeTranslator(&tr);
        QCOMPARE(name, QStringLiteral("/f/第1页.png"));
    }

    void pagePictures()
    {
        LmMemoryBrushObject surface;
        lmAddStroke(surface.view()->lmScene(), QPointF(-300, -200), QPointF(300, 200), QColor("#FFD700"), 20);
        surface.addPage();
        const QString folder = m_out.filePath("pictures/deeper");
        QVERIFY(LmMExportImage::exportPageImages(surface.view(), folder, "The", "png"));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"The1Page.png", "The2Page.png"}));
        const QImage first(folder + "/The1Page.png");
        QCOMPARE(first.size(), surface.view()->sceneAt(0)->normalizedSceneRect().size().toSize());
        QCOMPARE(first.pixelColor(first.width() / 2, first.height() / 2), QColor("#FFD700"));
        QCOMPARE(first.pixelColor(10, 10), QColor("#252525"));
        QVERIFY(first.save(lmMemoryPngPath("memory_page_picture.png")));
    }

    void pictureFailures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("folder names a file") << "afile" << "png";
        QTest::newRow("picture cannot be saved") << "out" << "nosuchformat";
    }
    void pictureFailures()
    {
        QFETCH(QString, folder);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QFile f(dir.filePath("afile"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        LmMemoryBrushObject surface;
        if (suffix == "nosuchformat")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("picture not saved.*"));
        QVERIFY(!LmMExportImage::exportNumberedImages(surface.view(), dir.filePath(folder), "", suffix));
        QCOMPARE(QFileInfo(dir.filePath("afile")).size(), 0);
    }

    void pdfPagesAndSizes()
    {
        QDesktopWidget* desktop = QApplication::desktop();
        const int dpi = (desktop->physicalDpiX() + desktop->physicalDpiY()) / 2;
        LmMemoryBrushObject surface;
        lmAddStroke(surface.view()->lmScene(), QPointF(-100, 0), QPointF(100, 0));
        surface.addPage();
        // A page a point or two off A4 on this screen becomes A4.
        const QSize a4(qRound((595 + 1) * dpi / 72.0), qRound((842 - 1) * dpi / 72.0));
        surface.view()->lmScene()->setDocumentSize(a4);
        const QString path = m_out.filePath("board.pdf");
        QVERIFY(LmMExportImage::exportPdf(surface.view(), "Board", path));
        const QString info = QString::fromUtf8(lmRun("pdfinfo", {"-f", "1", "-l", "2", path}));
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page\\s+2 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
                 qPrintable(info));
        QVERIFY2(!info.contains(QRegularExpression("Page\\s+1 size:.*A4")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Creator:\\s+Vantrel PDF export")), qPrintable(info));
    }

    void pdfFailures()
    {
        LmMemoryBrushObject surface;
        QVERIFY(!LmMExportImage::exportPdf(surface.view(), "Board", m_out.filePath("no/such/folder/board.pdf")));
        QVERIFY(!LmMExportImage::exportPdf(surface.view(), "Board", m_out.path()));
    }
};

QTEST_MAIN(tst_MemoryExport)
#include "tst_memoryexport.moc"
