// Picture, PDF and gzip export through the export service, the export
// dialogs answered headless, the save commands and the resource manager.

#include "LmDocFixture.h"
#include "LmExportDialogs.h"
#include "LmExportImpl.h"
#include "LmFileSystemUtils.h"
#include "LmResourcesManager.h"
#include "LmSourceAdaptorDialog.h"
#include "LmSourceAdaptorImpl.h"

#include "AskDlg.h"
#include "LmDialogHelper.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmThreadPool.h"

#include "ctkDictionary.h"
#include "ctkEvent.h"

#include <QCheckBox>
#include <QDesktopWidget>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

namespace {

// A file-dialog provider that answers every save dialog with one path.
class SaveAnswer : public LmDialogProvider
{
public:
    // An empty answer stands for a cancelled dialog, because an empty path is what a file dialog
    // returns when it is dismissed.
    QString answer;
    // Holds one entry per save dialog, so its size tells how often a path was asked for, and an
    // empty list proves that a save went ahead without asking.
    QStringList asked;
    QString getSaveFileName(QWidget*, const QString&, const QString& dir, const QString&) override
    {
        // The start path is recorded rather than the title or filter, since it carries the
        // proposed folder and file name that the tests compare.
        asked << dir;
        return answer;
    }
};

// Runs a tool to its end, for up to 60 seconds, and returns what it wrote to standard output;
// standard error is not part of the result. A process that crashed reports -1, so a crash cannot
// pass for exit code 0. Callers that only want the text leave exitCode null.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The folder is made on demand and nothing here empties it, so files of an earlier run can still
// be there. A test that checks for the presence of a file has to remove or overwrite the old one
// first, as pictures() does.
QString outDir()
{
    const QString dir = LmTestPaths::testBuildDir("/exports");
    QDir().mkpath(dir);
    return dir;
}

// Releases a semaphore that holds the task pool when the test ends, and
// waits for the pool, so a failure never leaves the pool blocked.
struct HoldRelease
{
    // Only a reference is held, so the semaphore has to be declared before this object; locals are
    // destroyed in reverse order and the semaphore then outlives it.
    QSemaphore& semaphore;
    ~HoldRelease()
    {
        // A test that ran to its end has released the semaphore already; the extra release then
        // only leaves one unused permit. The wait that follows matters because the pool's tasks
        // refer to locals of the test, which must not go away while a task still uses them.
        semaphore.release();
        rtc::LmThreadPool::getInstance().waitForDone();
    }
};

// Finds the button by object name at any depth below the dialog. QVERIFY2 returns from this helper
// only, so when the button is missing the test is marked as failed but the calling lambda goes on
// and returns its result.
void clickButton(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

} // namespace

// Checks the export service and its callers from end to end: files are written for real and read
// back with Qt or with external tools, while dialogs are answered by installed providers. One
// board view and one export service serve all tests, so each test builds its own document first.
// Qt Test runs the private slots in order of declaration and feeds those with a matching _data
// slot one row at a time. Providers usually refer to locals of the running test, which is why
// cleanup() takes them out after each run.
class tst_LmExport : public QObject
{
    Q_OBJECT

private:
    // Comes from the fixture and is not deleted here; LmDocFixture::tearDown() ends its use.
    LmGraphicsView* m_view = nullptr;
    // Owned by this class: made once in initTestCase() and deleted in cleanupTestCase(). Its
    // errorString() carries over between tests, so it means something only right after a failed
    // call.
    LmExportImpl* m_export = nullptr;

    // Two pages: a red-filled page and a page with a few rectangles.
    void twoPageBoard()
    {
        // Starts from a new document, so pages, names and marks set by an earlier test do not leak
        // into this one.
        LmDocFixture::newDocument(2);
        // A strong red that survives JPEG loss and scaling: the pixel checks ask for red above 150
        // and green below 90, which leaves a margin of 50 and 60 around the values 200 and 30.
        m_view->sceneList().at(0)->setBackColor(QColor(200, 30, 30));
        LmDocFixture::addRects(m_view->sceneList().at(1), 6, QString(), 3);
    }

private slots:
    // A failed check here makes Qt Test skip the test functions, so they can use both members
    // without testing for null. cleanupTestCase() still runs, and deleting a null m_export does
    // nothing.
    void initTestCase()
    {
        m_view = LmDocFixture::board();
        QVERIFY(m_view);
        m_export = new LmExportImpl(nullptr);
    }

    void cleanupTestCase()
    {
        // The service goes before the board is torn down, so that it never outlives the document
        // it exports.
        delete m_export;
        LmDialogHelper::setAnswerProvider({});
        LmDialogHelper::setProvider(nullptr);
        LmDocFixture::tearDown();
    }

    // Runs after each test function and each data row, also after a failed one. By then the
    // SaveAnswer objects and captured variables of the test are gone, so a provider left in place
    // would point to dead locals when the next dialog opens.
    void cleanup()
    {
        LmDialogHelper::setAnswerProvider({});
        LmDialogHelper::setProvider(nullptr);
    }

    void pdfOfTwoPages()
    {
        twoPageBoard();
        const QString pdf = outDir() + QStringLiteral("/board.pdf");
        // A longer old file is replaced as a whole.
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // 4 << 20 is 4194304 bytes, far more than two simple pages need. If the export wrote
            // over the start of the file without truncating it, the size would stay at that value
            // and the check below would fail. The block closes the file before the export opens
            // it.
            old.write(QByteArray(4 << 20, 'x'));
        }
        QSignalSpy progress(m_export, &LmExportImpl::progress);
        QVERIFY2(m_export->exportFile(pdf, QStringLiteral(".pdf")), qPrintable(m_export->errorString()));
        QVERIFY(QFileInfo(pdf).size() < (4 << 20));
        // Two pages give three signals, one more than the page count, and the last one carries 2,
        // the number of pages.
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.last().at(0).toInt(), 2);

        int code = 0;
        const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &code);
        QCOMPARE(code, 0);
        // The word boundary keeps a count such as 20 or 21 from matching as 2.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Vantrel PDF export")), qPrintable(info));
        // Page size: document size at the screen's physical resolution.
        const QSize doc = m_view->getDocumentSize();
        const QRegularExpression sizeRx(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
        const auto m = sizeRx.match(info);
        QVERIFY(m.hasMatch());
        // The two resolutions are averaged in whole numbers: 96 and 97 give 96.
        const int dpi = (qApp->desktop()->physicalDpiX() + qApp->desktop()->physicalDpiY()) / 2;
        // A point is 1/72 inch, so a document 1920 pixels wide at 96 dpi has to be 1920 * 72 / 96
        // = 1440 points wide. The tolerance of two points absorbs rounding in the page size and in
        // the printed text.
        QVERIFY(qAbs(m.captured(1).toDouble() - doc.width() * 72.0 / dpi) < 2.0);
        QVERIFY(qAbs(m.captured(2).toDouble() - doc.height() * 72.0 / dpi) < 2.0);

        // The first page renders red, as the board's first page is.
        const QString prefix = outDir() + QStringLiteral("/board-page");
        // Only page 1 is rendered, at 20 dpi: one pixel in the middle is all that is looked at, so
        // a small picture will do.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), pdf, prefix}, &code);
        QCOMPARE(code, 0);
        QDir out(outDir());
        // pdftoppm adds the page number to the prefix and pads it according to the size of the
        // document, so the file is found by pattern instead of by a fixed name.
        const QStringList pngs = out.entryList({QStringLiteral("board-page*.png")});
        QVERIFY(!pngs.isEmpty());
        const QImage page(out.filePath(pngs.first()));
        QVERIFY(!page.isNull());
        const QColor centre = page.pixelColor(page.width() / 2, page.height() / 2);
        QVERIFY2(centre.red() > 150 && centre.green() < 90, qPrintable(centre.name()));

        // A page list: only the listed pages, in that order.
        const QString two = outDir() + QStringLiteral("/second.pdf");
        // Page lists count from 0, so {1} is the second page of the board, and the new file has a
        // single page.
        QVERIFY(m_export->exportFile(QList<int>{1}, two));
        QVERIFY(run(QStringLiteral("pdfinfo"), {two}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
        // Index 0 exists but 7 does not on a board of two pages. One bad index fails the whole
        // export, and no file with just the good pages is left behind.
        QVERIFY(!m_export->exportFile(QList<int>{0, 7}, outDir() + QStringLiteral("/bad.pdf")));
        QVERIFY(!QFileInfo::exists(outDir() + QStringLiteral("/bad.pdf")));
    }

    // The suffix and the format name have separate columns because jpg and jpeg are two suffixes
    // of one format, which QImageReader reports as jpeg.
    void pictures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("readAs");
        QTest::newRow("png") << QStringLiteral("png") << QByteArray("png");
        QTest::newRow("jpeg") << QStringLiteral("jpeg") << QByteArray("jpeg");
        QTest::newRow("jpg") << QStringLiteral("jpg") << QByteArray("jpeg");
        QTest::newRow("svg") << QStringLiteral("svg") << QByteArray("svg");
    }

    void pictures()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, readAs);
        twoPageBoard();
        const QString folder = outDir() + QStringLiteral("/pictures-") + format;
        // Pictures of an earlier run would satisfy the checks below even if the export wrote
        // nothing.
        QDir(folder).removeRecursively();
        QSignalSpy progress(m_export, &LmExportImpl::progress);
        QVERIFY2(m_export->exportImages(folder, format), qPrintable(m_export->errorString()));
        QCOMPARE(progress.size(), 3);
        const QSize doc = m_view->getDocumentSize();
        // File names count from 1 while page indexes count from 0: page index 0 is written to
        // 1.png and page index 1 to 2.png.
        for (int i = 1; i <= 2; ++i) {
            const QString file = folder + QLatin1Char('/') + QString::number(i) + QLatin1Char('.') + format;
            QImageReader reader(file);
            QCOMPARE(reader.format(), readAs);
            if (format == QLatin1String("svg")) {
                QFile svg(file);
                QVERIFY(svg.open(QIODevice::ReadOnly));
                const QByteArray text = svg.readAll();
                // An SVG has no pixel size of its own, so the view box is compared instead; a
                // document of 1920 by 1080 has to give viewBox="0 0 1920 1080".
                QVERIFY(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(doc.width()).arg(doc.height()).toUtf8()));
            } else {
                // Pictures come out at exactly the document size in pixels, without scaling to the
                // screen or the view.
                QCOMPARE(reader.size(), doc);
            }
        }
        // The colour check needs pixels, so it is left out for SVG.
        if (format != QLatin1String("svg")) {
            const QImage first(folder + QStringLiteral("/1.") + format);
            const QColor c = first.pixelColor(doc.width() / 2, doc.height() / 2);
            QVERIFY2(c.red() > 150 && c.green() < 90, qPrintable(c.name()));
        }

        // Listed pages are numbered by their place in the list.
        const QString listed = folder + QStringLiteral("-listed");
        QDir(listed).removeRecursively();
        // With the list {1, 0} the second page becomes file 1 and the first page becomes file 2.
        // File 2 would also be missing if the pages were written over each other.
        QVERIFY(m_export->exportImages(QList<int>{1, 0}, listed, format));
        QVERIFY(QFileInfo(listed + QStringLiteral("/2.") + format).isFile());
        // One page into a new file.
        const QString single = folder + QStringLiteral("/single.") + format;
        // The format follows from the suffix of the path here. The folder is there already from
        // the first export; exportImage() does not make it, as the row with the missing folder in
        // failuresSayWhich() shows.
        QVERIFY(m_export->exportImage(1, single));
        QCOMPARE(QImageReader(single).format(), readAs);
    }

    // An empty expect column means that the fixed message for an unsupported format has to come
    // back word for word. Otherwise expect is a part of the path or format that the message has to
    // name.
    void failuresSayWhich_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expect");
        // kind 0: exportFile(file, ".pdf"); 1: exportImages(folder, "png");
        // 2: exportImage(0, file); 3: exportImages(folder, format) with a bad format
        QTest::newRow("pdf in a missing folder") << 0 << QStringLiteral("missing/dir/out.pdf") << QStringLiteral("out.pdf");
        // A path that leads through a regular file cannot be created whatever the rights of the
        // user, so the row fails reliably even when the tests run with full rights.
        QTest::newRow("pdf below a file") << 0 << QStringLiteral("plain.txt/out.pdf") << QStringLiteral("out.pdf");
        QTest::newRow("picture blocked by a folder") << 1 << QStringLiteral("blocked") << QStringLiteral("1.png");
        QTest::newRow("picture folder is a file") << 1 << QStringLiteral("plain.txt") << QStringLiteral("plain.txt");
        QTest::newRow("single picture in a missing folder") << 2 << QStringLiteral("nowhere/x.png") << QStringLiteral("x.png");
        // The suffix is compared with its case: OUT.PDF does not end in .pdf, so it is refused as
        // a format and not as a file that cannot be written.
        QTest::newRow("upper-case PDF") << 0 << QStringLiteral("OUT.PDF") << QString();
        // For kind 3 the target column holds the format and not a path; the folder is always pics.
        QTest::newRow("format PNG") << 3 << QStringLiteral("PNG") << QStringLiteral("PNG");
        QTest::newRow("format bmp") << 3 << QStringLiteral("bmp") << QStringLiteral("bmp");
    }

    void failuresSayWhich()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, expect);
        twoPageBoard();
        QTemporaryDir dir;
        {
            QFile plain(dir.filePath(QStringLiteral("plain.txt")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // The content is compared at the end, to show that a failed export into or below this
            // file leaves it untouched.
            plain.write("keep");
        }
        // A folder where the first picture should go: the picture cannot be written.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("blocked/1.png"))));
        const QString path = dir.filePath(target);
        // Starts as true so that a kind without a case of its own fails the check after the switch
        // instead of passing unnoticed.
        bool ok = true;
        switch (kind) {
        case 0: ok = m_export->exportFile(path, QStringLiteral(".pdf")); break;
        case 1: ok = m_export->exportImages(path, QStringLiteral("png")); break;
        case 2: ok = m_export->exportImage(0, path); break;
        case 3: ok = m_export->exportImages(dir.filePath(QStringLiteral("pics")), target); break;
        }
        QVERIFY(!ok);
        const QString error = m_export->errorString();
        QVERIFY(!error.isEmpty());
        if (!expect.isEmpty())
            QVERIFY2(error.contains(expect), qPrintable(error));
        else
            QCOMPARE(error, QStringLiteral("not surport file format"));
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::ReadOnly));
        QCOMPARE(plain.readAll(), QByteArray("keep"));
        // For the rows with a bad format this shows that the format is checked before the folder
        // is made, so a refused export leaves no empty folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pics"))));
    }

    // The export command's result page tells why the export failed.
    void exportResultSaysWhy()
    {
        twoPageBoard();
        QTemporaryDir dir;
        {
            QFile plain(dir.filePath(QStringLiteral("plain.txt")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        const QByteArray oldHome = qgetenv("HOME");
        // Folders derived from HOME, such as the desktop, now lie inside the temporary folder, so
        // the command cannot touch the real ones.
        qputenv("HOME", QFile::encodeName(dir.path()));
        SaveAnswer files;
        files.answer = dir.filePath(QStringLiteral("plain.txt/out.pdf"));
        LmDialogHelper::setProvider(&files);
        QString cause;
        bool failedPage = false;
        // The provider stands in for the user and its return value is the dialog's answer. Dialogs
        // other than the result page hand back d->result(), which keeps whatever they decided
        // themselves.
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            if (qobject_cast<LmExportResultDialog*>(d)) {
                auto* label = d->findChild<QLabel*>(QStringLiteral("causeLabel"));
                // isHidden() tells a label that was hidden itself from one that merely sits in a
                // dialog not yet on the screen; isVisible() would be false for both.
                cause = label && !label->isHidden() ? label->text() : QString();
                failedPage = d->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName()
                    == QLatin1String("failedPage");
                return 0;
            }
            return d->result();
        });
        LmSourceAdaptorImpl impl(nullptr);
        impl.setExportService(m_export);
        impl.exportPdf();
        // HOME is put back before the checks, because a failing QVERIFY returns from the test at
        // once and would leave the changed value to the tests that follow.
        qputenv("HOME", oldHome);
        QVERIFY(failedPage);
        QVERIFY(!cause.isEmpty());
        // The page has to show the service's own message and not a general text about a failed
        // export.
        QCOMPARE(cause, m_export->errorString());
    }

    // The title bar's close button counts as a refusal: it answers 0 just like the cancel button,
    // and only okButton gives 1. The last row hides both ways of refusing.
    void questionDialog_data()
    {
        QTest::addColumn<bool>("showCancel");
        QTest::addColumn<bool>("showClose");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << true << true << "okButton" << 1;
        QTest::newRow("no") << true << true << "cancelButton" << 0;
        QTest::newRow("close") << true << true << "closeBtn" << 0;
        QTest::newRow("yes only") << false << false << "okButton" << 1;
    }

    void questionDialog()
    {
        QFETCH(bool, showCancel);
        QFETCH(bool, showClose);
        QFETCH(QString, button);
        QFETCH(int, answer);
        QString title;
        QString text;
        bool cancelShown = false;
        bool closeShown = false;
        // question() creates the dialog itself, so the provider is the only place where the test
        // can reach it. Texts and button states are copied out here and compared after the call
        // has returned.
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            // The check by object name keeps unrelated dialogs out of the recorded values.
            if (d->objectName() != QLatin1String("LmSourceAdaptorDialog"))
                return d->result();
            title = d->findChild<QLabel*>(QStringLiteral("title"))->text();
            text = d->findChild<QLabel*>(QStringLiteral("label"))->text();
            cancelShown = !d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->isHidden();
            closeShown = !d->findChild<QPushButton*>(QStringLiteral("closeBtn"))->isHidden();
            d->show();
            d->grab().save(outDir() + QStringLiteral("/question-dialog.png"));
            // The click finishes the dialog and sets its result, so the result has to be read
            // after it. Reading it earlier would give the value from before the choice.
            d->findChild<QPushButton*>(button)->click();
            return d->result();
        });
        QCOMPARE(LmSourceAdaptorDialog::question(nullptr, QStringLiteral("Export the courseware"),
                                                 QStringLiteral("Overwrite?"), showCancel, showClose),
                 answer);
        QCOMPARE(title, QStringLiteral("Export the courseware"));
        QCOMPARE(text, QStringLiteral("Overwrite?"));
        QCOMPARE(cancelShown, showCancel);
        QCOMPARE(closeShown, showClose);
    }

    // The PDF command asks before it overwrites, with its title; "否" keeps the file.
    void pdfOverwriteIsAsked()
    {
        twoPageBoard();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("old.pdf"));
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(dir.path()));
        SaveAnswer files;
        files.answer = pdf;
        LmDialogHelper::setProvider(&files);
        QStringList asked;
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            // Each dialog is recorded, not just the question, so the exact comparison below also
            // proves that no progress or result dialog follows a refusal.
            asked << QString::fromLatin1(d->metaObject()->className());
            if (d->objectName() == QLatin1String("LmSourceAdaptorDialog")) {
                asked << d->findChild<QLabel*>(QStringLiteral("title"))->text();
                d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            }
            return d->result();
        });
        LmSourceAdaptorImpl impl(nullptr);
        impl.setExportService(m_export);
        impl.exportPdf();
        qputenv("HOME", oldHome);
        QCOMPARE(asked, QStringList({QStringLiteral("LmSourceAdaptorDialog"), QStringLiteral("Export the courseware")}));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The same bytes as before show that the file was not opened for writing ahead of the
        // answer; truncating it early would already have lost the content.
        QCOMPARE(f.readAll(), QByteArray("old"));
    }

    void serviceFacts()
    {
        // The order counts too: QCOMPARE on string lists compares position by position, so lmba
        // has to come before pdf.
        QCOMPARE(m_export->exportSuffixes(), QStringList({QStringLiteral("lmba"), QStringLiteral("pdf")}));
        QCOMPARE(m_export->saveFileFilter(), QStringLiteral("Vantrel Board File Format (*.lmba)"));
        QTemporaryDir dir;
        // The target is an existing folder, which cannot be written as a lesson file, so the call
        // has to report failure.
        QVERIFY(!m_export->exportFile(dir.path(), QStringLiteral(".lmba")));
        QVERIFY(!m_export->exportFolder(dir.filePath(QStringLiteral("x.zip")), dir.path(), QStringLiteral(".lmba")));
        QVERIFY(qobject_cast<LmExportService*>(m_export));
        // qobject_cast finds the interface by its type, qt_metacast by its name as text. Code that
        // looks up a service by name depends on the second way, so renaming an interface breaks it
        // without a compile error.
        QVERIFY(m_export->qt_metacast("org.lm.service.board.LmExportService"));
        QVERIFY(m_export->qt_metacast("LmProcessingProgressListener"));
    }

    void gzip_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("level");
        QByteArray big;
        for (int i = 0; i < 200000; ++i)
            big += char('a' + (i * 7919) % 26);
        QByteArray random(100000, 0);
        // The fixed seed gives the same bytes in each run, so a failure can be repeated. Random
        // bytes hardly compress, which tests output that is about as long as the input.
        QRandomGenerator rng(5);
        for (char& c : random)
            c = char(rng.bounded(256));
        QTest::newRow("text") << QByteArray("hello board") << 6;
        QTest::newRow("several chunks, level 12") << big << 12;
        QTest::newRow("random, level -5") << random << -5;
        QTest::newRow("stored, level 0") << big << 0;
    }

    void gzip()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, level);
        QByteArray packed;
        QVERIFY(m_export->gzipCompress(input, packed, level));
        // These two bytes open every gzip stream; a bare zlib stream starts differently and the
        // gzip tool would refuse it.
        QVERIFY(packed.startsWith("\x1f\x8b"));
        QByteArray back;
        QVERIFY(m_export->gzipUncompress(packed, back));
        QCOMPARE(back, input);
        // The gzip tool reads it too.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("data.gz")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(packed);
        // Closing flushes the buffered bytes, so the gzip process started next finds the complete
        // file.
        f.close();
        QProcess gz;
        gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), f.fileName()});
        QVERIFY(gz.waitForFinished(30000));
        QCOMPARE(gz.exitCode(), 0);
        QCOMPARE(gz.readAllStandardOutput(), input);
    }

    void gzipEdges()
    {
        // Old content shows whether the output is replaced: an empty input succeeds and gives an
        // empty output, without even a gzip header.
        QByteArray out("stale");
        QVERIFY(m_export->gzipCompress(QByteArray(), out, 6));
        QVERIFY(out.isEmpty());
        QVERIFY(!m_export->gzipUncompress(QByteArray("certainly not gzip data"), out));
        // Cut short: no stream end.
        QByteArray packed;
        QVERIFY(m_export->gzipCompress(QByteArray(5000, 'q'), packed, 9));
        // The first half still has a valid header and unpacks without complaint up to the cut.
        // Only the missing end of the stream shows that data was lost, and that has to count as
        // failure.
        QVERIFY(!m_export->gzipUncompress(packed.left(packed.size() / 2), out));
        // Level 12 is level 9, -5 the default level.
        QByteArray text;
        for (int i = 0; i < 50000; ++i)
            text += QByteArray::number(i % 977);
        QByteArray l9, l12, ld, l6;
        QVERIFY(m_export->gzipCompress(text, l9, 9));
        QVERIFY(m_export->gzipCompress(text, l12, 12));
        QVERIFY(m_export->gzipCompress(text, ld, -5));
        QVERIFY(m_export->gzipCompress(text, l6, 6));
        // Equal bytes, not just equal content after unpacking, show that the level was brought
        // into range: 12 becomes 9. A negative level falls back to zlib's default, which is 6, and
        // not to the lowest level.
        QCOMPARE(l12, l9);
        QCOMPARE(ld, l6);
    }

    void quitDialogChoices()
    {
        LmExportQuitDialog dialog;
        auto* local = dialog.findChild<QCheckBox*>(QStringLiteral("localeBox"));
        auto* cloud = dialog.findChild<QCheckBox*>(QStringLiteral("cloudBox"));
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("saveButton"));
        QVERIFY(local && cloud && save);
        // A new dialog proposes the local save and leaves the cloud save off.
        QVERIFY(dialog.isLocal());
        QVERIFY(!dialog.isCloud());
        local->setChecked(false);
        // With neither target ticked there is nothing to save to, so the save button is off until
        // one of the boxes is ticked again.
        QVERIFY(!save->isEnabled());
        cloud->setChecked(true);
        QVERIFY(save->isEnabled());
        dialog.setCloudEnabled(false);
        // Switching the cloud off also drops the tick that was set just before; otherwise the
        // dialog would still ask for an upload that is not available.
        QVERIFY(!dialog.isCloud());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            clickButton(d, "closeButton_2");
            return d->result();
        });
        // exec() gives 1 for closing without saving as well, so the result alone does not tell it
        // from a save. isCloseDirectly() makes the difference.
        QCOMPARE(dialog.exec(), 1);
        QVERIFY(dialog.isCloseDirectly());
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            clickButton(d, "closeButton");
            return d->result();
        });
        // The same dialog is run a second time on purpose: 0 has to come back although the run
        // before it ended with 1.
        QCOMPARE(dialog.exec(), 0);

        dialog.resize(dialog.size());
        dialog.grab().save(outDir() + QStringLiteral("/quit-dialog.png"));
    }

    void resultDialogPages()
    {
        LmExportResultDialog dialog;
        auto* stack = dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(stack);
        dialog.setExportResult(false, QStringLiteral("x"));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("failedPage"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("resultLabel"))->text(), QStringLiteral("Export failed"));
        auto* cause = dialog.findChild<QLabel*>(QStringLiteral("causeLabel"));
        // A failure without a known cause hides the label, so no empty line is shown.
        // setFailureCause() brings it back together with the text.
        QVERIFY(cause && cause->isHidden());
        dialog.setFailureCause(QStringLiteral("The disk is full."));
        QVERIFY(!cause->isHidden());
        QCOMPARE(cause->text(), QStringLiteral("The disk is full."));
        dialog.grab().save(outDir() + QStringLiteral("/result-dialog-cause.png"));
        // One dialog shows both kinds of result, so switching from the failed page to the quit
        // page has to replace what the first call set up. After this call the part for the local
        // save is shown and the part for the cloud is hidden.
        dialog.setSaveResult(true, false, true);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("quitPage"));
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("cloudWidget"))->isHidden());
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("localSaveWidget"))->isHidden());
        QSignalSpy retry(&dialog, &LmExportResultDialog::retry);
        dialog.findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        // The button only emits retry(); starting the export again is left to whoever is connected
        // to it.
        QCOMPARE(retry.size(), 1);
        dialog.grab().save(outDir() + QStringLiteral("/result-dialog.png"));
    }

    void processDialogRuns()
    {
        twoPageBoard();
        QTemporaryDir dir;
        // Answered headless: the export still runs and decides the result.
        LmDialogHelper::setAnswerProvider([](QDialog* d) { return d->result(); });
        LmExportProcessDialog good;
        good.setExport(m_export, dir.filePath(QStringLiteral("pics")));
        QCOMPARE(good.run(true, false), 1);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("pics/2.png"))).isFile());

        LmExportProcessDialog bad;
        bad.setExport(m_export, dir.filePath(QStringLiteral("nowhere/deeper/x.lmba")));
        // Once nowhere is a regular file, the folders below it cannot be made. It only has to be
        // there by the time run() exports, so creating it after setExport() is early enough.
        QFile blocker(dir.filePath(QStringLiteral("nowhere")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A failed save is not uploaded, and there is no upload service anyway.
        QCOMPARE(bad.run(false, true), 0);
        QVERIFY(!bad.exportSucceeded());
        QVERIFY(!bad.uploadSucceeded());

        // A cancel from inside the modal run.
        LmDialogHelper::setAnswerProvider({});
        LmExportProcessDialog cancelled;
        cancelled.setExport(m_export, dir.filePath(QStringLiteral("pics2")));
        QSignalSpy cancelSpy(&cancelled, &LmExportProcessDialog::cancelExport);
        // The dialog is given as the timer's context, so the call is dropped if the dialog is gone
        // before the ten milliseconds are over.
        QTimer::singleShot(10, &cancelled, [&cancelled]() { clickButton(&cancelled, "cancelButton"); });
        // A cancel has a result of its own, 2, so that callers can tell it from a failure (0) and
        // a success (1).
        QCOMPARE(cancelled.run(true, false), 2);
        QCOMPARE(cancelSpy.size(), 1);
    }

    void saveBeforeQuit()
    {
        twoPageBoard();
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("quit.lmba"));
        SaveAnswer files;
        // The teacher typed the name without its suffix.
        files.answer = dir.filePath(QStringLiteral("quit"));
        LmDialogHelper::setProvider(&files);
        LmMainController::getInstance()->setModified(true);

        // Close without saving: true, nothing written.
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            if (qobject_cast<LmExportQuitDialog*>(d))
                clickButton(d, "closeButton_2");
            return d->result();
        });
        QVERIFY(m_export->exportBeforeQuit());
        QVERIFY(!QFileInfo::exists(target));
        // Dismissed: the board stays open.
        LmDialogHelper::setAnswerProvider([](QDialog* d) { return qobject_cast<LmExportQuitDialog*>(d) ? 0 : d->result(); });
        QVERIFY(!m_export->exportBeforeQuit());

        // Save locally, then close.
        QStringList shown;
        LmDialogHelper::setAnswerProvider([&shown](QDialog* d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (qobject_cast<LmExportQuitDialog*>(d))
                clickButton(d, "saveButton");
            return d->result();
        });
        QVERIFY(m_export->exportBeforeQuit());
        // The provider answered with a path ending in quit, and the lesson lands in quit.lmba: the
        // suffix is added before writing. The next check makes sure that no second file with the
        // bare name appears.
        QVERIFY(QFileInfo(target).size() > 0);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("quit"))));
        QVERIFY(!LmMainController::getInstance()->isModified());
        // The exact list shows that a successful save goes from the question straight to the
        // progress dialog and on to closing, with no result page in between.
        QCOMPARE(shown, QStringList({QStringLiteral("LmExportQuitDialog"), QStringLiteral("LmExportProcessDialog")}));

        // A save that fails shows the failure and keeps the board open (a
        // lesson of no file of its own, so the teacher is asked where).
        LmMainController::getInstance()->setLocalFilePath(QString());
        LmMainController::getInstance()->setModified(true);
        // The target is a regular file since the save above, so nothing can be created below it
        // and the save has to fail.
        files.answer = target + QStringLiteral("/inside.lmba");
        shown.clear();
        QString cause;
        LmDialogHelper::setAnswerProvider([&shown, &cause](QDialog* d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (qobject_cast<LmExportQuitDialog*>(d))
                clickButton(d, "saveButton");
            // Only a dialog with a causeLabel sets the cause; for the others findChild() gives
            // null and the value stays as it is.
            if (auto* label = d->findChild<QLabel*>(QStringLiteral("causeLabel")))
                cause = label->isHidden() ? QString() : label->text();
            return d->result();
        });
        QVERIFY(!m_export->exportBeforeQuit());
        QVERIFY(shown.contains(QStringLiteral("LmExportResultDialog")));
        // The mark of unsaved changes may be cleared only after a successful write, otherwise a
        // later close would lose the work without asking.
        QVERIFY(LmMainController::getInstance()->isModified());
        // The result page says why.
        QVERIFY(!cause.isEmpty());
        QCOMPARE(cause, m_export->errorString());
    }

    // "Save then close" writes back to the lesson's own file without asking,
    // as 保存 does; a lesson of no file proposes its name in the folder last
    // used (never the desktop), and makes no folder before the teacher chose.
    void saveBeforeQuitProposesTheLesson_data()
    {
        QTest::addColumn<QString>("localFile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed"); // in the last folder; empty: written to the local file
        QTest::newRow("saved before") << "saved/lesson 7.lmba" << "lesson 7" << "";
        QTest::newRow("never saved") << "" << "Fractions" << "Fractions.lmba";
        // A slash in the name would be taken for a folder, so it is replaced: a/b is proposed as
        // a_b.lmba and not as b.lmba inside a folder a.
        QTest::newRow("name with a slash") << "" << "a/b" << "a_b.lmba";
    }

    void saveBeforeQuitProposesTheLesson()
    {
        QFETCH(QString, localFile);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Asked for only after HOME was changed, since the location is worked out from it. The
        // check that follows makes sure the test looks at the temporary desktop and not at the
        // user's own.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QVERIFY(desktop.startsWith(home.path()));
        const QString last = home.filePath(QStringLiteral("lessons"));
        QVERIFY(QDir().mkpath(last));
        LmMainController* controller = LmMainController::getInstance();
        LmDocFixture::newDocument(1);
        controller->setDocumentName(name);
        if (!localFile.isEmpty())
            QVERIFY(QDir().mkpath(QFileInfo(home.filePath(localFile)).absolutePath()));
        controller->setLocalFilePath(localFile.isEmpty() ? QString() : home.filePath(localFile));
        // This is the folder that the proposal has to start from when the lesson has no file of
        // its own.
        LmDialogHelper::rememberFolder(last);
        SaveAnswer files; // cancels: only the proposal is looked at
        LmDialogHelper::setProvider(&files);
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            if (qobject_cast<LmExportQuitDialog*>(d))
                clickButton(d, "saveButton");
            return d->result();
        });
        controller->setModified(true);
        // The result is kept and checked only after HOME has been put back, so a failed check on
        // it cannot leave the variable changed.
        const bool closed = m_export->exportBeforeQuit();
        qputenv("HOME", oldHome);
        // The temporary home started out empty, so a desktop folder can only exist if the save
        // made one.
        QVERIFY2(!QFileInfo::exists(desktop), "a folder was made on the desktop");
        if (proposed.isEmpty()) {
            QVERIFY(closed);
            QVERIFY(files.asked.isEmpty());
            QVERIFY(QFileInfo(home.filePath(localFile)).size() > 0);
            QVERIFY(!controller->isModified());
            return;
        }
        // The unset answer cancels the file dialog, and a cancelled save must not let the board
        // close.
        QVERIFY(!closed);
        QCOMPARE(files.asked.size(), 1);
        // The dialog may receive native separators, so they are turned into slashes first. For the
        // lesson named Fractions the whole path has to be the remembered folder followed by
        // /Fractions.lmba.
        QCOMPARE(QDir::fromNativeSeparators(files.asked.first()), last + QLatin1Char('/') + proposed);
        QVERIFY(controller->isModified());
    }

    void saveCommandOnControllerEvent()
    {
        twoPageBoard();
        LmMainController* controller = LmMainController::getInstance();
        controller->setDocumentName(QStringLiteral("lesson"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lesson.lmba"));
        controller->setLocalFilePath(path);
        controller->setIsCloudDocument(false);
        controller->setModified(true);
        SaveAnswer files;
        files.answer = path;
        LmDialogHelper::setProvider(&files);
        LmDialogHelper::setAnswerProvider([](QDialog* d) { return qobject_cast<AskDlg*>(d) ? 1 : d->result(); });

        LmSourceAdaptorImpl impl(nullptr);
        impl.setExportService(m_export);
        ctkDictionary props;
        // The title inside the event, not the topic, selects the command; all events in this test
        // go to the same topic.
        props.insert(QStringLiteral("title"), QStringLiteral("documentSave"));
        impl.handleEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"), props));
        // Scheduled, never run inside the delivery.
        QVERIFY(!QFileInfo::exists(path));
        // QTRY_VERIFY keeps processing events while it waits, and that is what lets the scheduled
        // save run.
        QTRY_VERIFY(QFileInfo(path).size() > 0);
        QTRY_VERIFY(!controller->isModified());
        // The lesson has its own file: written there, nothing asked.
        QCOMPARE(files.asked, QStringList());
        QCOMPARE(controller->lastToastText(), QStringLiteral("lmba save success"));
        QVERIFY(LmDocFixture::entryNames(path).contains(QStringLiteral("main.xml")));

        // Another title on the topic does nothing.
        props.insert(QStringLiteral("title"), QStringLiteral("pasteText"));
        controller->setModified(true);
        impl.handleEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"), props));
        // There is nothing to wait for when no save is expected, so the event loop simply gets 50
        // milliseconds in which a wrongly scheduled save would show up by clearing the mark.
        QTest::qWait(50);
        QVERIFY(controller->isModified());

        // A save that fails keeps the mark and says so (a lesson without its
        // own file, saved below a file).
        controller->setLocalFilePath(QString());
        // lesson.lmba is a file by now, so a path below it cannot be written.
        files.answer = dir.filePath(QStringLiteral("lesson.lmba/x.lmba"));
        // The lesson saved earlier is read back in full, to show later that the failed save did
        // not damage it.
        const QByteArray before = [&]() { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        props.insert(QStringLiteral("title"), QStringLiteral("localDocumentSave"));
        impl.handleEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"), props));
        // The toast says why.
        QTRY_VERIFY(controller->lastToastText().startsWith(QStringLiteral("lmba save failed: ")));
        QVERIFY(controller->lastToastText().endsWith(m_export->errorString()));
        // Every text ends with an empty string, so the check before it would prove nothing if the
        // error were empty.
        QVERIFY(!m_export->errorString().isEmpty());
        QVERIFY(controller->isModified());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        // Cancelled file dialog: nothing at all.
        files.answer.clear();
        props.insert(QStringLiteral("title"), QStringLiteral("documentSaveAs"));
        impl.handleEvent(ctkEvent(QStringLiteral("org/vantrel/lmmaincontroller"), props));
        QTest::qWait(50);
        QVERIFY(controller->isModified());
        // Two dialogs in all: one for the failed local save and one for the save under another
        // name. The first save had its own file and asked nothing.
        QCOMPARE(files.asked.size(), 2);
    }

    void teachingSaveLeavesNoFolder_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("saved") << true;
        QTest::newRow("failed") << false;
    }

    void teachingSaveLeavesNoFolder()
    {
        // The teaching board saves through a fresh folder of the cache: it
        // goes when the save ends, whatever came of it.
        QFETCH(bool, succeeds);
        twoPageBoard();
        LmMainController* controller = LmMainController::getInstance();
        // The controller is shared by all tests, so the scenario is remembered here and put back
        // right after the export, before any check can leave the test early.
        const int scenario = controller->getScenarioType();
        controller->setScenarioType(LmScenarioClassing);
        const QString cache = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmCachePath"));
        // Hidden entries are included so that a leftover folder with a leading dot is noticed too.
        // The listing is sorted by name, so the two lists can be compared directly.
        const QStringList before = QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QTemporaryDir dir;
        SaveAnswer files;
        // A folder that is a file cannot hold the lesson: the save fails.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        files.answer = dir.filePath(succeeds ? QStringLiteral("class.lmba") : QStringLiteral("blocker/class.lmba"));
        LmDialogHelper::setProvider(&files);
        LmSourceAdaptorImpl impl(nullptr);
        impl.setExportService(m_export);
        // Called directly and not through an event, so the save has finished on return and the
        // toast can be read without waiting.
        impl.exportLmba();
        controller->setScenarioType(scenario);
        const QString toast = controller->lastToastText();
        QVERIFY2(succeeds ? toast == QStringLiteral("lmba save success") : toast.startsWith(QStringLiteral("lmba save failed")),
                 qPrintable(toast));
        QCOMPARE(QFileInfo(files.answer).isFile(), succeeds);
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }

    void resourceCopies()
    {
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            // The file object is destroyed on return, which flushes and closes it, so the data is
            // on disk before the path is used. The parent folder has to exist already.
            return f.fileName();
        };
        QByteArray big(8 << 20, 0);
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 31);
        const QString a = write(QStringLiteral("a.png"), big);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
        // Same bytes under another name in another folder: the resource name comes from the
        // content, so a.png and other/b.png share one copy.
        const QString b = write(QStringLiteral("other/b.png"), big);
        const QString c = write(QStringLiteral("c.jpg"), big);
        const QString noSuffix = write(QStringLiteral("plain"), QByteArray("x"));
        // The expected name is worked out here independently of the manager: the MD5 of the
        // content in hex, followed by the suffix of the source file.
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex());

        LmResourcesManager manager;
        struct Answer { QString file, name; bool gui; };
        QList<Answer> answers;
        auto done = [&answers](const QString& file, const QString& name) {
            // The thread is noted inside the callback, since afterwards it could no longer be told
            // where the answer was delivered.
            answers << Answer{file, name, QThread::currentThread() == qApp->thread()};
        };
        // The pool is held until both requests are in: nothing is read on
        // the caller's thread. Both are hashed, then the copy is held until
        // both wait for it: one copy serves both.
        rtc::LmThreadPool& pool = rtc::LmThreadPool::getInstance();
        const int threads = pool.maxThreadCount();
        // With a single thread the pool runs its tasks one after another in the order they were
        // started, so a task waiting on a semaphore holds back everything queued behind it.
        pool.setMaxThreadCount(1);
        QSemaphore hold;
        QSemaphore holdCopy;
        // Released however the test ends, so a failure never blocks the pool.
        const HoldRelease releaseHold{hold};
        const HoldRelease releaseCopy{holdCopy};
        pool.start([&hold]() { hold.acquire(); });
        manager.insertResource(a, done);
        manager.insertResource(b, done);
        // Queued behind both hash tasks, this blocker starts after they are done and stands in
        // front of the copy, which is requested only once the hash is known.
        pool.start([&holdCopy]() { holdCopy.acquire(); });
        // Nothing has been hashed yet, so the name is unknown and no request can be waiting under
        // it.
        QCOMPARE(manager.pendingCount(md5 + QStringLiteral(".png")), 0);
        hold.release();
        QTRY_COMPARE(manager.pendingCount(md5 + QStringLiteral(".png")), 2);
        QVERIFY(answers.isEmpty());
        holdCopy.release();
        QTRY_COMPARE(answers.size(), 2);
        pool.waitForDone();
        // The pool is shared by the whole process, so its thread count is put back once it has run
        // empty.
        pool.setMaxThreadCount(threads);
        // The later request first; both on the GUI thread, one copy.
        QCOMPARE(answers.at(0).file, b);
        QCOMPARE(answers.at(1).file, a);
        for (const Answer& x : answers) {
            QCOMPARE(x.name, md5 + QStringLiteral(".png"));
            QVERIFY(x.gui);
        }
        const QString res = controller()->getResourceDirPath();
        QFile copied(res + QStringLiteral("/") + md5 + QStringLiteral(".png"));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), big);
        // A finished copy must not leave a partly written file under its temporary name.
        QCOMPARE(QDir(res).entryList(QDir::Files).filter(QStringLiteral(".part-")).size(), 0);

        // Already there: answered without a copy, but after hashing on the
        // pool, never inside the call.
        answers.clear();
        manager.insertResource(a, done);
        QVERIFY(answers.isEmpty());
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).name, md5 + QStringLiteral(".png"));
        QVERIFY(answers.at(0).gui);
        // Other suffix: another name; no suffix: a name ending in ".".
        answers.clear();
        manager.insertResource(c, done);
        QTRY_COMPARE(answers.size(), 1);
        // The content is the same as that of a.png, but the suffix is part of the name, so c.jpg
        // gets a file of its own.
        QCOMPARE(answers.at(0).name, md5 + QStringLiteral(".jpg"));
        answers.clear();
        manager.insertResource(noSuffix, done);
        QTRY_COMPARE(answers.size(), 1);
        QVERIFY(answers.at(0).name.endsWith(QLatin1Char('.')));
        // Missing file: its own path twice.
        answers.clear();
        manager.insertResource(dir.filePath(QStringLiteral("gone.png")), done);
        // Checked without waiting: a missing file is answered inside the call, unlike the requests
        // above, whose answers come later.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).name, dir.filePath(QStringLiteral("gone.png")));
        // A callback may insert the next resource.
        answers.clear();
        const QString d = write(QStringLiteral("d.png"), QByteArray("dddd"));
        // The manager is called again from inside its own callback, so its list of waiting
        // requests has to stay valid while the callbacks run. The outer callback records nothing;
        // the single answer counted below is the one for c.jpg.
        manager.insertResource(d, [&](const QString&, const QString&) { manager.insertResource(c, done); });
        QTRY_COMPARE(answers.size(), 1);
    }

    // A copy that fails answers every request that waited for it, with the
    // file's own path as name, and tells the teacher why.
    void failedCopyAnswersEveryRequest()
    {
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        QFile src(dir.filePath(QStringLiteral("e.png")));
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write(QByteArray(1000, 'e'));
        src.close();
        // A copy with the same bytes and suffix gives the same resource name, so both requests
        // wait for one and the same copy.
        QVERIFY(QFile::copy(src.fileName(), dir.filePath(QStringLiteral("f.png"))));
        const QString res = controller()->getResourceDirPath();
        LmResourcesManager manager;
        QList<QPair<QString, QString>> answers;
        auto done = [&answers](const QString& file, const QString& name) { answers << qMakePair(file, name); };

        // Hold the pool so the copy runs only after its folder was taken away.
        rtc::LmThreadPool& pool = rtc::LmThreadPool::getInstance();
        const int threads = pool.maxThreadCount();
        pool.setMaxThreadCount(1);
        QSemaphore hold;
        QSemaphore holdCopy;
        // Released however the test ends, so a failure never blocks the pool.
        const HoldRelease releaseHold{hold};
        const HoldRelease releaseCopy{holdCopy};
        pool.start([&hold]() { hold.acquire(); });
        manager.insertResource(src.fileName(), done);
        manager.insertResource(dir.filePath(QStringLiteral("f.png")), done);
        pool.start([&holdCopy]() { holdCopy.acquire(); });
        hold.release();
        // Works out the name on this thread, which is possible while the pool is blocked.
        const QString name = LmResourcesManager::contentName(src.fileName());
        QTRY_COMPARE(manager.pendingCount(name), 2);
        QVERIFY(QDir(res).removeRecursively());
        {
            // A regular file takes the place of the resource folder, so the copy can neither find
            // the folder nor make it again.
            QFile blocker(res);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        holdCopy.release();
        QTRY_COMPARE(answers.size(), 2);
        // The entry has to go after a failure too. If it stayed, the next request for this content
        // would join it and wait for a copy that no longer runs.
        QCOMPARE(manager.pendingCount(name), 0);
        for (const auto& answer : answers)
            QCOMPARE(answer.second, answer.first);
        // Compared as sets: the order of the answers does not matter here, only that each request
        // got exactly its own.
        QCOMPARE(QSet<QString>({answers.at(0).first, answers.at(1).first}),
                 QSet<QString>({src.fileName(), dir.filePath(QStringLiteral("f.png"))}));
        // The toast names the file and the cause the file system gave.
        const QString toast = controller()->lastToastText();
        // The cause stands in parentheses after the file, so the opening one has to be there and
        // an empty pair would mean that the cause was lost.
        QVERIFY2(toast.contains(QStringLiteral("e.png")) && toast.contains(QLatin1Char('(')), qPrintable(toast));
        QVERIFY2(!toast.endsWith(QStringLiteral("()")), qPrintable(toast));
        pool.waitForDone();
        pool.setMaxThreadCount(threads);

        // With the folder back, the next request copies again and is answered.
        answers.clear();
        // Only the blocking file is removed and the folder is not made here, so the retry also
        // shows that the copy creates the folder when it is missing.
        QVERIFY(QFile::remove(res));
        manager.insertResource(src.fileName(), done);
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).second, name);
        QVERIFY(QFileInfo(res + QLatin1Char('/') + name).isFile());
    }

    // A file that cannot be read is answered with failure, not left waiting.
    void unreadableResourceIsAnswered()
    {
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        // A folder exists but cannot be read as a file.
        const QString folder = dir.filePath(QStringLiteral("pic.png"));
        // The path exists, so it is not answered at once like a missing file; the failure appears
        // only when it is opened for reading.
        QVERIFY(QDir().mkpath(folder));
        LmResourcesManager manager;
        QStringList names;
        manager.insertResource(folder, [&names](const QString&, const QString& name) { names << name; });
        // The request's own path comes back as the name, which is how a failure is reported.
        // Comparing the whole list also makes sure that the callback ran only once.
        QTRY_COMPARE(names, QStringList(folder));
    }

private:
    // Some tests declare a local variable of the same name, which hides this function inside them.
    static LmMainController* controller() { return LmMainController::getInstance(); }
};

// Creates the application object, runs the slots of the class and returns the number of failures
// as exit code. The moc file is included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(tst_LmExport)
#include "tst_lmexport.moc"
