// The off-screen renderer and the document's outputs: validity and the
// repaint signal, margins, sizes at the zoom, the zoom setting left alone,
// pictures, SVG, PDF and web-page files checked for their structure, MathML
// files read and written (a failed read keeps the document), the print loop
// on a PDF printer, and the navigation text of the status bar.
#include <QtTest>

#include "CEquantoDoc.h"
#include "eq_formula_builders.h"
#include "CPageSetupDialog.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqDocumentOutput.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqRootServices.h"
#include "EquantoRenderer.h"
#include "QEquantoRenderer.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// The fixture formulas: a fraction, a root, a matrix and scripts.
const char kFraction[] = "<math><mfrac><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mn>2</mn></mfrac></math>";
const char kRoot[] = "<math><msqrt><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>1</mn></msqrt></math>";
const char kMatrix[] = "<math><mrow><mo>(</mo><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>0</mn></mtd></mtr>"
                       "<mtr><mtd><mn>0</mn></mtd><mtd><mn>1</mn></mtd></mtr></mtable><mo>)</mo></mrow></math>";
const char kScripts[] = "<math><msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup><mo>+</mo>"
                        "<msub><mi>y</mi><mi>j</mi></msub></math>";

// The owner of a test document: answers dialogs as told.
struct TestOwner : QEquantoBaseWidget
{
    // A callback in answerWith takes precedence. Without one the fixed answer is returned, and its
    // default of 0 is the value of QDialog::Rejected, so a test that sets nothing declines each
    // dialog. The dialog itself is not run here, which keeps the tests from waiting for a user.
    int execDialog(QDialog *dialog) override { return answerWith ? answerWith(dialog) : answer; }
    int answer = 0;
    std::function<int(QDialog *)> answerWith;
};

struct TestDocument
{
    TestDocument()
        : doc(&owner)
        , output(&doc)
    {
        output.scale = 2.0;
    }
    // The result reports only whether the text was inserted. The layout is recalculated and the
    // text marked stale in both cases, so the tests can read sizes straight afterwards.
    bool setMathML(const char *text)
    {
        const bool ok = doc.insertMathMLText(QString::fromUtf8(text));
        doc.root()->recalcTree();
        doc.mathMLStale = true;
        return ok;
    }
    // The order of these three members matters: doc is constructed with the address of owner and
    // output with the address of doc. Members are built in declaration order and destroyed in
    // reverse, so each one outlives the one that points to it.
    TestOwner owner;
    CEquantoDoc doc;
    EqDocumentOutput output;
};

// A file that cannot be opened gives the same empty array as an empty file. Callers notice it
// through their next check, such as the "%PDF-" prefix or wellFormed().
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads every token, since an error may come as late as the last closing tag. The reader also
// counts as at its end after an error, so the loop stops on broken input. Empty input ends in a
// premature-end error and is therefore not well formed.
bool wellFormed(const QByteArray &xml, QString *error = nullptr)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() && error)
        *error = reader.errorString();
    return !reader.hasError();
}

// The width and height attributes of an SVG file's root element, in pixels.
QSizeF svgSize(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("svg")) {
            // Takes the unit off and returns the bare number in whatever unit the file uses:
            // "50.8mm" gives 50.8. The caller below compares these numbers as millimetres. The
            // parameter is a copy, so remove() may change it.
            auto number = [](QString v) { return v.remove(QStringLiteral("mm")).remove(QStringLiteral("px")).toDouble(); };
            return QSizeF(number(reader.attributes().value(QStringLiteral("width")).toString()),
                          number(reader.attributes().value(QStringLiteral("height")).toString()));
        }
    }
    // Without an svg element the result is an invalid size of -1 by -1, which no comparison with a
    // real picture size accepts.
    return QSizeF();
}

// Returns the attribute as written, "0 0 width height", so that tests can compare it as text. It
// is empty if the root element is not svg or has no viewBox.
QString viewBox(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    while (reader.readNextStartElement())
        if (reader.name() == QLatin1String("svg"))
            return reader.attributes().value(QStringLiteral("viewBox")).toString();
    return QString();
}

// Counts pages with the external pdfinfo program, which must be on the search path. A program that
// does not start, takes over a minute, fails or prints no page count gives -1, a value no test
// expects.
int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    // The label "Pages:" is six characters long, so for "Pages:   3" the rest is "   3", which
    // trims to "3".
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Ink here means a pixel darker than middle grey. Alpha is not looked at, so a fully transparent
// pixel with colour value 0 reads as black; the answer means something only for pictures on an
// opaque, light ground.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// The folder lies in the build directory and not in the temporary one, so the pictures stay there
// after the run. mkpath() also succeeds if the folder exists, so this can be called for each row.
QString pngFolder()
{
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// Qt Test calls the private slots: a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row. initTestCase() runs once at the start and cleanup() after
// each row, so rows must not rely on objects left by others.
class TestEqRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void validity_data();
    void validity();
    void loadFromFile();
    void marginsAsGiven_data();
    void marginsAsGiven();
    void trimsKeepInk_data();
    void trimsKeepInk();
    void svgSizeIsDocumentTimesScale_data();
    void svgSizeIsDocumentTimesScale();
    void emptyDocumentSvg();
    void unwritableTargets_data();
    void unwritableTargets();
    void zoomSettingReadClampedNeverWritten_data();
    void zoomSettingReadClampedNeverWritten();
    void renderIntoPainter();
    void fixturePictures_data();
    void fixturePictures();

    void pixmapWithoutMargins();
    void selectionPixmap();
    void svgHasNoBackground();
    void pdfExport();
    void failureMessages_data();
    void failureMessages();
    void webPage();
    void webPageOfEmptyDocument();
    void failedLoadKeepsDocumentAndName_data();
    void failedLoadKeepsDocumentAndName();
    void plainTextFileAccepted();
    void saveAndLoadRoundTrip();
    void printCopies_data();
    void printCopies();
    void printRange_data();
    void printRange();

    void printDialog_data();
    void printDialog();
    void printPreview();
    void pageSetup_data();
    void pageSetup();
    void navigationAtLineEnd();
    void formulaAtCaret();
    void assignmentPreparation_data();
    void assignmentPreparation();

private:
    // Shared by all tests and removed with its contents when the test object goes. File names are
    // fixed, so rows of one test write over each other's files; a test that needs a file to be
    // absent has to remove it first.
    QTemporaryDir m_dir;
};

// A failed check here makes Qt Test skip all the other tests. That is wanted for the options:
// navigationAtLineEnd() uses the pointer from currentOptions() without testing it.
void TestEqRenderer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    initLibraryFromSettings();
    QVERIFY(globalsStorage().currentOptions());
}

void TestEqRenderer::cleanup()
{
    // Runs after failed tests as well. An override cursor still set at this point means that some
    // output left without restoring it, whichever way it returned.
    QCOMPARE(QGuiApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

void TestEqRenderer::validity_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("valid");
    QTest::newRow("fraction") << QByteArray(kFraction) << true;
    QTest::newRow("matrix") << QByteArray(kMatrix) << true;
    QTest::newRow("not xml") << QByteArray("x + <") << false;
    QTest::newRow("no math element") << QByteArray("<html><p>x</p></html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestEqRenderer::validity()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, valid);
    EquantoRenderer renderer;
    // A renderer that has loaded nothing is not valid, so the state after load() below comes from
    // the load and not from the start value.
    QVERIFY(!renderer.isValid());
    QSignalSpy repaint(&renderer, &EquantoRenderer::repaintNeeded);
    QCOMPARE(renderer.load(contents), valid);
    QCOMPARE(renderer.isValid(), valid);
    // Only a successful load asks for a repaint; a refused one stays silent.
    QCOMPARE(repaint.count(), valid ? 1 : 0);
    if (valid)
        QVERIFY(renderer.text().contains(QStringLiteral("<math")));
    // A good load after a bad one, and the other way round.
    QVERIFY(renderer.load(QByteArray(kRoot)));
    QVERIFY(renderer.isValid());
    // The spy counts over the whole test. A valid row has one signal from its own contents and one
    // from this load, 2 in all; an invalid row has only this one.
    QCOMPARE(repaint.count(), valid ? 2 : 1);
    // The failed load takes the validity away again but sends no signal, so the count checked
    // below stays as it was.
    QVERIFY(!renderer.load(QByteArray("<mrow")));
    QVERIFY(!renderer.isValid());
    QCOMPARE(repaint.count(), valid ? 2 : 1);
}

void TestEqRenderer::loadFromFile()
{
    const QString good = m_dir.filePath(QStringLiteral("good.mml"));
    {
        // The inner block closes the file and so flushes it before the renderer opens the same
        // path.
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kScripts);
    }
    EquantoRenderer fromFile(good, nullptr);
    QVERIFY(fromFile.isValid());
    QVERIFY(fromFile.text().contains(QStringLiteral("msubsup")));
    EquantoRenderer missing(m_dir.filePath(QStringLiteral("missing.mml")), nullptr);
    QVERIFY(!missing.isValid());
    EquantoRenderer fromBytes(QByteArray(kFraction), nullptr);
    QVERIFY(fromBytes.isValid());
    // The spy is attached after the constructor has loaded the bytes, so it counts the signal of
    // reload() alone. There is no file behind this renderer; reload() has to work from the bytes
    // it was given.
    QSignalSpy repaint(&fromBytes, &EquantoRenderer::repaintNeeded);
    QVERIFY(fromBytes.reload());
    QCOMPARE(repaint.count(), 1);
    QVERIFY(fromBytes.text().contains(QStringLiteral("mfrac")));
}

void TestEqRenderer::marginsAsGiven_data()
{
    // The four numbers are left, top, right and bottom, in the order setMargins() takes them. The
    // negative pair is the one the picture lists use, see trimsKeepInk().
    QTest::addColumn<QVector<double>>("given");
    QTest::newRow("zero") << QVector<double>{0, 0, 0, 0};
    QTest::newRow("distinct") << QVector<double>{1.5, 2.25, 3, 4};
    QTest::newRow("previews") << QVector<double>{0, 0, -2, -2};
}

void TestEqRenderer::marginsAsGiven()
{
    QFETCH(QVector<double>, given);
    EquantoRenderer renderer;
    QVERIFY(renderer.load(QByteArray(kFraction)));
    const QSize before = renderer.defaultSize();
    renderer.setMargins(given[0], given[1], given[2], given[3]);
    // None of the rows contains -1, so a value that margins() failed to fill in would show in the
    // comparison.
    double l = -1, t = -1, r = -1, b = -1;
    renderer.margins(l, t, r, b);
    QCOMPARE((QVector<double>{l, t, r, b}), given);
    // The size follows the margins at the zoom; a negative margin trims at
    // most what it asks (only blank room, see trimsKeepInk).
    const double s = renderer.scale();
    const QSize after = renderer.defaultSize();
    // At a zoom of 2 the left and right margins 1.5 and 3 add (1.5 + 3) * 2 = 9 pixels. For a
    // negative margin only bounds are checked: the width may not grow by more than a pixel, nor
    // shrink by more than the trim asks plus a pixel.
    if (given[2] >= 0)
        QCOMPARE(after.width(), int((before.width() / s + given[0] + given[2]) * s + 0.5));
    else
        QVERIFY(after.width() <= before.width() + 1 && after.width() >= (before.width() / s + given[2]) * s - 1);
    // The height gets a pixel of tolerance because the size before is already rounded and the sum
    // may fall between pixels: 2.25 and 4 at a zoom of 2 add 12.5.
    if (given[3] >= 0)
        QVERIFY(qAbs(after.height() - (before.height() / s + given[1] + given[3]) * s) <= 1.0);
    else
        QVERIFY(after.height() <= before.height() + 1 && after.height() >= (before.height() / s + given[3]) * s - 1);
}

namespace {

// The last column and row holding ink, -1 for none.
QPoint lastInk(const QImage &image)
{
    // Column and row are followed separately, so the result is the far corner of the ink's
    // bounding box and may itself be blank: ink at (5, 0) and at (0, 7) gives (5, 7).
    QPoint last(-1, -1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Unlike hasInk() this goes by opacity, so the picture must be filled with
            // transparency before the formula is drawn; any other ground would count as ink
            // everywhere.
            if (qAlpha(image.pixel(x, y)) > 0) {
                last.setX(qMax(last.x(), x));
                last.setY(qMax(last.y(), y));
            }
        }
    }
    return last;
}

} // namespace

void TestEqRenderer::trimsKeepInk_data()
{
    QTest::addColumn<QByteArray>("contents");
    // Marks the rows where the trim must make the picture narrower. The others only have to keep
    // their ink, as there may be nothing blank to take off at their right end.
    QTest::addColumn<bool>("blankAtRight");
    QTest::newRow("ends in a subscript") << QByteArray("<math><mi>C</mi><mo>+</mo><msub><mi>O</mi><mn>2</mn></msub></math>")
                                         << false;
    QTest::newRow("ends in a closing bracket")
        << QByteArray("<math><mn>2</mn><mi>Al</mi><msub><mrow><mo>(</mo><mi>OH</mi><mo>)</mo></mrow><mn>3</mn></msub>"
                      "<mi>Fe</mi><mo>(</mo><mi>OH</mi><mo>)</mo></math>")
        << false;
    QTest::newRow("ends in a letter") << QByteArray("<math><mi>Fe</mi><mo>+</mo><mi>S</mi></math>") << false;
    QTest::newRow("ends in a fraction") << QByteArray(kFraction) << false;
    QTest::newRow("ends in a gas arrow")
        << QByteArray("<math><msub><mi>H</mi><mn>2</mn></msub><mo>&uarr;</mo></math>") << true;
}

void TestEqRenderer::trimsKeepInk()
{
    // The lists of common equations draw their pictures with the margins
    // (0, 0, -2, -2): the trims take blank room off, never a piece of the
    // last script, bracket or letter.
    QFETCH(QByteArray, contents);
    QFETCH(bool, blankAtRight);
    EquantoRenderer renderer;
    QVERIFY(renderer.load(contents));
    // Measured before the margins are set, as the reference for how much the trims take off.
    const QSize untrimmed = renderer.defaultSize();
    renderer.setMargins(0, 0, -2, -2);
    const QSize size = renderer.defaultSize();
    // At most the ink that reaches past the formula's box (a rule's square
    // end) makes it a pixel larger than untrimmed.
    QVERIFY(size.width() <= untrimmed.width() + 1 && size.height() <= untrimmed.height() + 1);
    if (blankAtRight)
        QVERIFY2(size.width() < untrimmed.width(), "blank room at the right is still trimmed");

    // Drawn into a picture larger than the formula: no ink beyond its size.
    QImage image(size + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The rectangle spans the enlarged picture and not just the formula's size, so that ink
        // reaching past the size is drawn where lastInk() can find it.
        renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
    }
    const QPoint last = lastInk(image);
    // Without ink the last column would be -1 and the check below would pass for an empty picture.
    QVERIFY(last.x() >= 0);
    // Columns and rows count from 0, so in a picture 30 pixels wide the last ink may be in column
    // 29 at most.
    QVERIFY2(last.x() < size.width() && last.y() < size.height(),
             qPrintable(QStringLiteral("ink to (%1, %2), picture %3 x %4")
                            .arg(last.x())
                            .arg(last.y())
                            .arg(size.width())
                            .arg(size.height())));
}

void TestEqRenderer::svgSizeIsDocumentTimesScale_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<double>("scale");
    QTest::newRow("fraction at 2") << QByteArray(kFraction) << 2.0;
    QTest::newRow("matrix at 1") << QByteArray(kMatrix) << 1.0;
    QTest::newRow("scripts at 3.5") << QByteArray(kScripts) << 3.5;
}

void TestEqRenderer::svgSizeIsDocumentTimesScale()
{
    QFETCH(QByteArray, contents);
    QFETCH(double, scale);
    QEquantoRenderer renderer;
    renderer.setScale(scale);
    QVERIFY(renderer.load(contents));
    const CRootNode *root = renderer.document().root();
    QVERIFY(root->width > 0 && root->height > 0);
    // Sizes are rounded to the nearest pixel and only the width has a floor of 20 pixels. At a
    // scale of 2, a width of 7.3 gives int(15.1) = 15 and is raised to 20, while a width of 33.2
    // gives int(66.9) = 66.
    const QSize expected(std::max(20, int(root->width * scale + 0.5)), int(root->height * scale + 0.5));
    QCOMPARE(renderer.defaultSize(), expected);
    const QString path = m_dir.filePath(QStringLiteral("size.svg"));
    QVERIFY(renderer.exportSvg(path));
    const QByteArray svg = readAll(path);
    QVERIFY(wellFormed(svg));
    QCOMPARE(viewBox(svg), QStringLiteral("0 0 %1 %2").arg(expected.width()).arg(expected.height()));
    // 48 dots an inch: the physical size is the pixel size at that resolution.
    const QSizeF mm = svgSize(svg);
    // A picture 96 pixels wide has to report 96 * 25.4 / 48 = 50.8 mm. Half a millimetre of
    // tolerance leaves room for rounding in the written attribute.
    QVERIFY(qAbs(mm.width() - expected.width() * 25.4 / 48) < 0.5);
    QVERIFY(qAbs(mm.height() - expected.height() * 25.4 / 48) < 0.5);
}

// Nothing is loaded here. The export must still succeed with a well-formed file, and the minimal
// width of 20 pixels keeps the picture from having no width.
void TestEqRenderer::emptyDocumentSvg()
{
    EquantoRenderer renderer;
    const QString path = m_dir.filePath(QStringLiteral("empty.svg"));
    QVERIFY(renderer.exportSvg(path));
    const QByteArray svg = readAll(path);
    QVERIFY(wellFormed(svg));
    QVERIFY(renderer.defaultSize().width() >= 20);
    // The space after the width belongs to the check: without it an expected width of 20 would
    // also accept 200.
    QVERIFY(viewBox(svg).startsWith(QStringLiteral("0 0 %1 ").arg(renderer.defaultSize().width())));
}

void TestEqRenderer::unwritableTargets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("missing folder") << QStringLiteral("/nonexistent-folder/out") << QStringLiteral(".x");
    QTest::newRow("a folder") << QString() << QString();
}

void TestEqRenderer::unwritableTargets()
{
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    // An empty path stands for the temporary folder itself. With the empty suffix the target is
    // then an existing directory, which cannot be opened as a file.
    if (path.isEmpty())
        path = m_dir.path();
    EquantoRenderer renderer(QByteArray(kFraction), nullptr);
    // replace() changes suffix in place, so the order of these two lines counts: ".x" becomes
    // ".svg" here, and the next line turns that ".svg" into ".png". An empty suffix stays empty
    // through both.
    QVERIFY(!renderer.exportSvg(path + suffix.replace(QStringLiteral(".x"), QStringLiteral(".svg"))));
    QVERIFY(!renderer.exportImage(path + suffix.replace(QStringLiteral(".svg"), QStringLiteral(".png"))));
    QCOMPARE(QGuiApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

void TestEqRenderer::zoomSettingReadClampedNeverWritten_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("expected");
    QTest::newRow("three") << 3.0 << 3.0;
    QTest::newRow("too large") << 1000.0 << QEquantoRenderer::MaximumScale;
    QTest::newRow("zero") << 0.0 << QEquantoRenderer::MinimumScale;
    QTest::newRow("negative") << -4.0 << QEquantoRenderer::MinimumScale;
}

void TestEqRenderer::zoomSettingReadClampedNeverWritten()
{
    QFETCH(double, stored);
    QFETCH(double, expected);
    // The setting must be stored before the renderers are made, because a new renderer takes its
    // scale from it.
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), stored);
    {
        // Both renderers are gone at the end of this block, so the setting read back afterwards
        // would also show a write made by a destructor.
        EquantoRenderer first;
        QCOMPARE(first.scale(), expected);
        EquantoRenderer second;
        second.setScale(7.0);
        QCOMPARE(second.scale(), 7.0);
        second.setScale(1e9);
        QCOMPARE(second.scale(), QEquantoRenderer::MaximumScale);
        first.setScale(0.0);
        QCOMPARE(first.scale(), QEquantoRenderer::MinimumScale);
    }
    // The fallback of -1 is not among the stored values, so a setting that had been removed would
    // fail here too.
    QCOMPARE(readSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), -1), stored);
    // Later tests construct renderers that read this setting. Without the reset they would start
    // from the last row's value of -4, and so at the minimal scale.
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), 2.0);
}

void TestEqRenderer::renderIntoPainter()
{
    EquantoRenderer renderer(QByteArray(kFraction), nullptr);
    const QSize size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QVERIFY(hasInk(image));
    // A clip of nothing draws nothing visible of the formula's inside.
    QImage clipped(size, QImage::Format_ARGB32);
    clipped.fill(Qt::white);
    {
        QPainter painter(&clipped);
        renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    // A rectangle that covers the whole picture has to give the same result, pixel for pixel, as
    // the call without a rectangle.
    QCOMPARE(clipped, image);
    // An inactive painter is refused without harm.
    QPainter idle;
    // This painter has no device and was never begun. There is nothing to compare afterwards; the
    // test passes if the call returns.
    renderer.render(&idle);
}

void TestEqRenderer::fixturePictures_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tallerThanWide");
    QTest::newRow("fraction") << QByteArray(kFraction) << QStringLiteral("fraction") << false;
    QTest::newRow("root") << QByteArray(kRoot) << QStringLiteral("root") << false;
    QTest::newRow("matrix") << QByteArray(kMatrix) << QStringLiteral("matrix") << false;
    QTest::newRow("scripts") << QByteArray(kScripts) << QStringLiteral("scripts") << false;
}

void TestEqRenderer::fixturePictures()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, name);
    EquantoRenderer renderer(contents, nullptr);
    QVERIFY(renderer.isValid());
    const QString path = pngFolder() + QLatin1Char('/') + QStringLiteral("renderer-") + name + QStringLiteral(".png");
    // The folder outlives the run, so a picture from an earlier run is removed first; otherwise it
    // could stand in for one that was not written.
    QFile::remove(path);
    QVERIFY(renderer.exportImage(path));
    const QImage image(path);
    QCOMPARE(image.size(), renderer.defaultSize());
    QVERIFY(hasInk(image));
    // The background colour fills the picture: the corner is that colour.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // The new colour applies to the next export without loading the formula again. The green copy
    // serves only this check and is deleted, while the white one stays in the folder.
    renderer.setBackColor(QColor(10, 200, 30));
    QVERIFY(renderer.exportImage(path + QStringLiteral(".green.png")));
    QCOMPARE(QImage(path + QStringLiteral(".green.png")).pixelColor(0, 0), QColor(10, 200, 30));
    QFile::remove(path + QStringLiteral(".green.png"));
}

void TestEqRenderer::pixmapWithoutMargins()
{
    TestDocument plain;
    QVERIFY(plain.setMathML(kFraction));
    TestDocument framed;
    QVERIFY(framed.setMathML(kFraction));
    CRootNode *root = framed.doc.root();
    // The framed document differs from the plain one only in its margins of 10 on all sides. If
    // the pixmap leaves margins out, both documents must give equal pictures.
    root->marginLeft = root->marginTop = root->marginRight = root->marginBottom = 10;
    root->recalcTree();
    const QSize framedSize = framed.output.size();
    const QPixmap a = plain.output.renderPixmap(false);
    const QPixmap b = framed.output.renderPixmap(false);
    QVERIFY(!a.isNull());
    QCOMPARE(b.size(), a.size());
    QCOMPARE(b.toImage(), a.toImage());
    // The margins are back afterwards.
    QCOMPARE(root->marginLeft, 10.0);
    QCOMPARE(root->marginBottom, 10.0);
    // An equal size shows that the layout was taken again with the restored margins; the margin
    // fields alone could be right while the tree still had the size without them.
    QCOMPARE(framed.output.size(), framedSize);
}

void TestEqRenderer::selectionPixmap()
{
    TestDocument document;
    QVERIFY(document.setMathML(kScripts));
    // With the argument true only the selection is drawn, so a document without one gives a null
    // picture and not an empty one.
    QVERIFY(document.output.renderPixmap(true).isNull());
    QVERIFY(document.output.renderSelectionImage(true).isNull());
    // selectAll() reports success as 0.
    QCOMPARE(document.doc.root()->selectAll(), 0);
    const QPixmap selected = document.output.renderPixmap(true);
    QVERIFY(!selected.isNull());
    // With everything selected, the selection's picture is as large as that of the whole document.
    QCOMPARE(selected.size(), document.output.renderPixmap(false).size());
    QVERIFY(hasInk(selected.toImage()));
}

void TestEqRenderer::svgHasNoBackground()
{
    TestDocument document;
    QVERIFY(document.setMathML(kRoot));
    // An unusual colour, so that finding its hexadecimal form anywhere in the SVG text can only
    // mean that the background was written.
    document.output.backgroundColor = QColor(0x12, 0x34, 0x56);
    const QString path = m_dir.filePath(QStringLiteral("nobackground.svg"));
    QVERIFY(document.output.exportSvg(path, QStringLiteral("A & B")));
    const QByteArray svg = readAll(path);
    QString error;
    QVERIFY2(wellFormed(svg, &error), qPrintable(error));
    QVERIFY(!svg.contains("#123456"));
    QVERIFY(svg.contains("<title>A &amp; B</title>"));
    // The formula is there: drawn paths or text.
    QVERIFY(svg.contains("<path") || svg.contains("<text"));
    // The picture export of the same document is filled with that colour.
    const QString png = m_dir.filePath(QStringLiteral("background.png"));
    QVERIFY(document.output.exportImage(png));
    QCOMPARE(QImage(png).pixelColor(0, 0), QColor(0x12, 0x34, 0x56));
}

void TestEqRenderer::pdfExport()
{
    TestDocument document;
    QVERIFY(document.setMathML(kMatrix));
    const QString path = m_dir.filePath(QStringLiteral("matrix.pdf"));
    QVERIFY(document.output.exportPdf(path));
    QVERIFY(readAll(path).startsWith("%PDF-"));
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(!document.output.exportPdf(QStringLiteral("/nonexistent-folder/x.pdf")));
}

void TestEqRenderer::failureMessages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("messages");
    // Four kinds of output, each with messages on and off, make eight rows.
    for (const char *kind : {"svg", "png", "pdf", "xhtml"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, messages on").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, messages off").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << false;
    }
}

void TestEqRenderer::failureMessages()
{
    QFETCH(QString, kind);
    QFETCH(bool, messages);
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    document.owner.showMessages = messages;
    QStringList shown;
    bool cursorWhileShown = false;
    document.owner.answerWith = [&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            shown << box->windowTitle() + QLatin1Char('|') + box->text();
            // Remembers whether an override cursor was active while any of the message boxes was
            // up. The output must take its wait cursor away before it asks for an answer, not only
            // when it returns.
            cursorWhileShown = cursorWhileShown || QGuiApplication::overrideCursor() != nullptr;
        }
        return int(QMessageBox::Ok);
    };
    const QString path = QStringLiteral("/nonexistent-folder/out.") + kind;
    // Starts as true, so the check below can pass only if the chosen export really returned false.
    bool result = true;
    if (kind == QLatin1String("svg"))
        result = document.output.exportSvg(path, QString());
    else if (kind == QLatin1String("png"))
        result = document.output.exportImage(path);
    else if (kind == QLatin1String("pdf"))
        result = document.output.exportPdf(path);
    else
        result = document.output.exportWeb(path, QString());
    QVERIFY(!result);
    // Compares the whole list, so a second message for the same failure would fail as well as a
    // missing one. With messages off the export still returns false but shows nothing.
    QCOMPARE(shown, messages ? QStringList{QStringLiteral("Equanto|Failed to open file ") + path} : QStringList());
    QVERIFY(!cursorWhileShown);
}

void TestEqRenderer::webPage()
{
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    const QString sub = m_dir.filePath(QStringLiteral("web"));
    QVERIFY(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/page.xhtml");
    // Besides characters that XML must escape, the title holds %5 and %2, which QString::arg()
    // would take for place markers. They have to reach the page as plain text, so the page cannot
    // be filled in by a later arg() after the title has gone in.
    const QString title = QStringLiteral("Rules <1> & %5 'quoted' %2");
    QVERIFY(document.output.exportWeb(path, title));
    const QByteArray page = readAll(path);
    QString error;
    QVERIFY2(wellFormed(page, &error), qPrintable(error));
    // The page's 18 lines, the MathML (lines of its own) standing in line 16.
    const QList<QByteArray> lines = page.split('\n');
    QVERIFY(page.endsWith("</p>\n</body>\n</html>\n"));
    QCOMPARE(lines.at(14), QByteArray("<p>"));
    QVERIFY(lines.at(15).startsWith("<math"));
    QCOMPARE(lines.at(1), QByteArray("<?xml-stylesheet type='text/xsl' href='pmathml.xsl'?>"));
    QCOMPARE(lines.at(10), QByteArray("  <title>Rules &lt;1&gt; &amp; %5 &apos;quoted&apos; %2</title>"));
    QVERIFY(lines.at(8).contains("content='Equanto (Tolvarine Laboratory, "));
    QCOMPARE(lines.at(9).mid(lines.at(9).indexOf("content=")), lines.at(8).mid(lines.at(8).indexOf("content=")));
    QVERIFY(page.contains("<mfrac"));
    // The title as read back by an XML reader is the title given.
    QXmlStreamReader reader(page);
    QString readTitle;
    // readNextStartElement() also returns false at an end tag, long before the document ends,
    // hence the second condition and the readNext() that moves on. readElementText() resolves the
    // entities, so the result can be compared with the unescaped title.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("title")) {
            readTitle = reader.readElementText();
            break;
        }
        if (reader.atEnd())
            break;
        reader.readNext();
    }
    QCOMPARE(readTitle, title);
    // The stylesheet it names is beside it and is a stylesheet.
    const QByteArray xsl = readAll(sub + QStringLiteral("/pmathml.xsl"));
    QVERIFY(wellFormed(xsl));
    QVERIFY(xsl.contains("xsl:stylesheet"));
    // A page where there is no folder is refused.
    QVERIFY(!document.output.exportWeb(QStringLiteral("/nonexistent-folder/p.xhtml"), title));
}

void TestEqRenderer::webPageOfEmptyDocument()
{
    CRootNode root;
    const QString page = webPageText(root, QStringLiteral("s.xsl"), QStringLiteral("G & g"), QString());
    const QStringList lines = page.split(QLatin1Char('\n'));
    // The page's frame has 18 lines, and each line break inside the MathML adds one. The page ends
    // with a line break, so split() gives one more, empty entry: with one break in the MathML that
    // is 18 + 1 + 1 = 20 entries, and the closing html tag is entry 18.
    const int mathLines = root.writeWebMathML(0, false).count(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 18 + mathLines + 1);
    QCOMPARE(lines.at(0), QStringLiteral("<?xml version='1.0'?>"));
    QCOMPARE(lines.at(17 + mathLines), QStringLiteral("</html>"));
    QCOMPARE(lines.at(8), QStringLiteral("  <meta name='Generator' content='G &amp; g' />"));
    QCOMPARE(lines.at(9), QStringLiteral("  <meta name='Originator' content='G &amp; g' />"));
    QCOMPARE(lines.at(10), QStringLiteral("  <title></title>"));
    QCOMPARE(lines.at(12), QString());
    QVERIFY(lines.at(15).contains(QStringLiteral("math")));
    QVERIFY(wellFormed(page.toUtf8()));
}

void TestEqRenderer::failedLoadKeepsDocumentAndName_data()
{
    QTest::addColumn<QByteArray>("badContents");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("not mathml") << QByteArray("just some words") << true;
    QTest::newRow("broken xml") << QByteArray("<math><mi>x</math") << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestEqRenderer::failedLoadKeepsDocumentAndName()
{
    QFETCH(QByteArray, badContents);
    QFETCH(bool, createFile);
    const QString good = m_dir.filePath(QStringLiteral("keep-good.mml"));
    const QString bad = m_dir.filePath(QStringLiteral("keep-bad.mml"));
    // The rows before have written this file, and the last row needs it to be missing.
    QFile::remove(bad);
    {
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kMatrix);
    }
    if (createFile) {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(badContents);
    }
    TestDocument document;
    // Messages are allowed so that the question about plain text can come up at all; the answer No
    // then has to count as a failed load.
    document.owner.showMessages = true;
    document.owner.answer = QMessageBox::No; // the plain-text question is declined
    QVERIFY(document.output.loadFile(good, true));
    QCOMPARE(document.doc.fileName, good);
    QVERIFY(!document.doc.isModified);
    const QString before = document.doc.getMathML();
    QVERIFY(before.contains(QStringLiteral("mtable")));
    // The bad file is tried with the question allowed, without it, and through reloadFile(). None
    // of the three may touch the file name or the formula loaded before.
    QVERIFY(!document.output.loadFile(bad, true));
    QVERIFY(!document.output.loadFile(bad, false));
    QVERIFY(!document.output.reloadFile(bad));
    QCOMPARE(document.doc.fileName, good);
    document.doc.mathMLStale = true;
    QCOMPARE(document.doc.getMathML(), before);
}

void TestEqRenderer::plainTextFileAccepted()
{
    const QString path = m_dir.filePath(QStringLiteral("words.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("abc");
    }
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    document.owner.showMessages = true;
    QString question;
    document.owner.answerWith = [&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            question = box->text();
        return int(QMessageBox::Yes);
    };
    // Without the question allowed the file is refused.
    QVERIFY(!document.output.loadFile(path, false));
    // An empty text shows that the refusal came without any message box being asked.
    QVERIFY(question.isEmpty());
    QVERIFY(document.output.loadFile(path, true));
    QVERIFY(!question.isEmpty());
    QCOMPARE(document.doc.fileName, path);
    // The accepted text replaces the old formula and is not added to it, so the fraction must be
    // gone.
    QVERIFY(!document.doc.getMathML().contains(QStringLiteral("mfrac")));
    QVERIFY(document.doc.getMathML().contains(QStringLiteral("abc")));
}

void TestEqRenderer::saveAndLoadRoundTrip()
{
    TestDocument source;
    QVERIFY(source.setMathML(kScripts));
    const QString path = m_dir.filePath(QStringLiteral("round.mml"));
    // Set by hand, so that the check after saving shows the flag being cleared and not merely
    // never set.
    source.doc.isModified = true;
    QVERIFY(source.output.writeTextFile(path));
    QCOMPARE(source.doc.fileName, path);
    QVERIFY(!source.doc.isModified);
    // A write that fails must leave the document under the name of its last good file.
    QVERIFY(!source.output.writeTextFile(QStringLiteral("/nonexistent-folder/x.mml")));
    QCOMPARE(source.doc.fileName, path);

    TestDocument target;
    QVERIFY(target.output.loadFile(path, false));
    QCOMPARE(target.doc.getMathML(), source.doc.getMathML());
    // Only the tie to the file is given up; the formula stays, as the check on msubsup shows.
    QVERIFY(target.output.forgetFileName());
    QVERIFY(target.doc.fileName.isEmpty());
    QVERIFY(target.doc.getMathML().contains(QStringLiteral("msubsup")));
    // Re-reading its own MathML gives the same document.
    const QString before = target.doc.getMathML();
    QVERIFY(target.output.refreshViaMathML());
    QCOMPARE(target.doc.getMathML(), before);
}

void TestEqRenderer::printCopies_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three collated") << 3 << true;
    QTest::newRow("two uncollated") << 2 << false;
}

void TestEqRenderer::printCopies()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    const QString path = m_dir.filePath(QStringLiteral("copies.pdf"));
    // Printing to a PDF file needs no real printer, and the pages can be counted afterwards.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QCOMPARE(document.output.print(&printer, false), 1);
    // The document fits on one page, so the file has as many pages as copies. Collating cannot
    // change that number, as there is only one page to order.
    QCOMPARE(pdfPages(path), copies);
}

void TestEqRenderer::printRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    // The document is three pages tall.
    QTest::newRow("all") << 0 << 0 << 3;
    QTest::newRow("2 to 3") << 2 << 3 << 2;
    QTest::newRow("2 to 9, cut to the last") << 2 << 9 << 2;
    // From after the last page: from 5 and to 3 once cut, the whole range.
    QTest::newRow("5 to 9: all") << 5 << 9 << 3;
    QTest::newRow("4 to 4: all") << 4 << 4 << 3;
    // The printer itself refuses from 3 to 2 and keeps 2 to 2.
    QTest::newRow("3 to 2, kept by the printer as 2 to 2") << 3 << 2 << 1;
}

void TestEqRenderer::printRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    document.output.scale = 1.0;
    const QString path = m_dir.filePath(QStringLiteral("range.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The height of the printable area in the printer's own pixels, taken from its page layout, so
    // the test holds for whatever paper size is the default.
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    CRootNode *root = document.doc.root();
    // The margin of 2.5 page heights plus the formula itself makes the document more than two and
    // less than three pages tall, thus three pages. The check below guards this, because the
    // expected page counts rest on it.
    root->marginBottom = 2.5 * pageHeight;
    root->recalcTree();
    QVERIFY(root->height > 2 * pageHeight && root->height < 3 * pageHeight);
    // Rows with 0 leave the printer without a range, which means all pages.
    if (from > 0)
        printer.setFromTo(from, to);
    QCOMPARE(document.output.print(&printer, false), 1);
    QCOMPARE(pdfPages(path), pages);
}

void TestEqRenderer::printDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("accepted") << true << false;
    QTest::newRow("accepted with a selection") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void TestEqRenderer::printDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, withSelection);
    TestDocument document;
    QVERIFY(document.setMathML(kRoot));
    if (withSelection)
        QCOMPARE(document.doc.root()->selectAll(), 0);
    const QString path = m_dir.filePath(QStringLiteral("dialog.pdf"));
    QFile::remove(path);
    QString title;
    // Both flags start as the opposite of what is expected, so the checks fail if the print dialog
    // never came up.
    bool selectionOffered = !withSelection;
    bool rangeOffered = true;
    document.owner.showMessages = true;
    // The dialog is answered by pointing its printer at a PDF file.
    document.owner.answerWith = [&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        // Any other dialog, such as a message box, is answered with 0 and does not count as the
        // print dialog.
        if (!print)
            return 0;
        title = print->windowTitle();
        selectionOffered = print->testOption(QAbstractPrintDialog::PrintSelection);
        rangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    QCOMPARE(document.output.printWithDialog(), accept);
    QCOMPARE(title, QStringLiteral("Print Document"));
    QCOMPARE(selectionOffered, withSelection);
    QVERIFY(!rangeOffered);
    // A cancelled dialog must not write anything. This is why the file of the rows before is
    // removed at the start.
    QCOMPARE(QFileInfo::exists(path), accept);
    if (accept)
        QCOMPARE(pdfPages(path), 1);
}

void TestEqRenderer::printPreview()
{
    TestDocument document;
    QVERIFY(document.setMathML(kScripts));
    const QString path = m_dir.filePath(QStringLiteral("preview.pdf"));
    bool ran = false;
    // The preview asks the page loop for its pages; here on a PDF printer.
    document.owner.answerWith = [&](QDialog *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        if (!preview)
            return 0;
        ran = true;
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The real preview would send this signal when it lays out its pages. Sending it by hand
        // runs the connected page loop on a printer whose output can be counted, without opening a
        // window.
        emit preview->paintRequested(&printer);
        return int(QDialog::Rejected);
    };
    document.output.printPreview();
    QVERIFY(ran);
    QCOMPARE(pdfPages(path), 1);
}

void TestEqRenderer::pageSetup_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("left");
    // Line spacing is entered in percent: 100 is single spacing and 150 becomes a factor of 1.5.
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("changes");
    QTest::newRow("margin changed") << true << 12 << 100 << 1;
    QTest::newRow("spacing changed") << true << 0 << 150 << 1;
    QTest::newRow("nothing changed") << true << 0 << 100 << 0;
    QTest::newRow("cancelled") << false << 12 << 150 << 0;
}

void TestEqRenderer::pageSetup()
{
    QFETCH(bool, accept);
    QFETCH(int, left);
    QFETCH(int, spacing);
    QFETCH(int, changes);
    TestDocument document;
    QVERIFY(document.setMathML(kFraction));
    int changed = 0;
    document.output.documentChanged = [&] { ++changed; };
    document.owner.answerWith = [&](QDialog *dialog) {
        auto *setup = qobject_cast<CPageSetupDialog *>(dialog);
        if (!setup)
            return 0;
        // The values are entered in the cancelled row as well, so that it shows them being
        // dropped.
        setup->leftBox()->setValue(left);
        setup->spacingBox()->setValue(spacing);
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    const double width = document.doc.root()->width;
    QCOMPARE(document.output.pageSetup(), accept);
    // The change is reported once for an accepted dialog with a new value. It is not reported if
    // the values are the ones already set, although pageSetup() still returns true then.
    QCOMPARE(changed, changes);
    const CRootNode *root = document.doc.root();
    QCOMPARE(root->marginLeft, accept ? double(left) : 0.0);
    QCOMPARE(root->lineSpacing(), accept ? spacing / 100.0 : 1.0);
    // The left margin is part of the root's width: with 12 entered the document is exactly 12
    // units wider, which shows that the layout was recalculated.
    QCOMPARE(root->width, accept ? width + left : width);
}

void TestEqRenderer::navigationAtLineEnd()
{
    TestDocument document;
    QVERIFY(document.setMathML(kScripts));
    CRootNode *root = document.doc.root();
    CLineNode *line = root->lineAt(0);
    QVERIFY(line && line->childCount() > 0);
    // The options are shared by the whole program, so the word is saved here and put back at the
    // end; otherwise later tests would run with a changed setting.
    const quint32 word = globalsStorage().currentOptions()->optionWord;
    globalsStorage().currentOptions()->set(OPT_NAVIGATION_INFO, true);
    root->caret.node = line;
    // The index counts gaps between nodes. childCount() is the gap after the last one, where no
    // node follows, so the text names only the line.
    root->caret.index = line->childCount();
    QString text = QStringLiteral("old");
    QCOMPARE(navigationStatus(*root, text), 0);
    QCOMPARE(text, QStringLiteral("Navigation: ") + line->typeDescription());
    // Before a node, that node's description follows.
    root->caret.index = 0;
    QCOMPARE(navigationStatus(*root, text), 0);
    QVERIFY(text.startsWith(QStringLiteral("Navigation: ") + line->typeDescription()));
    const QString first = line->childAt(0)->typeDescription();
    if (!first.isEmpty())
        QCOMPARE(text, QStringLiteral("Navigation: ") + line->typeDescription() + QStringLiteral("; current node - ")
                           + first);
    // While a drop position is set the text stays as it was.
    root->dropPosition = root->caret;
    QString kept = QStringLiteral("kept");
    // The result -1 tells the caller that the text was left alone, as opposed to 0, which means
    // that it was set, possibly to an empty string.
    QCOMPARE(navigationStatus(*root, kept), -1);
    QCOMPARE(kept, QStringLiteral("kept"));
    root->dropPosition.clear();
    // Without the option the text is empty.
    globalsStorage().currentOptions()->set(OPT_NAVIGATION_INFO, false);
    QCOMPARE(navigationStatus(*root, kept), 0);
    QVERIFY(kept.isEmpty());
    globalsStorage().currentOptions()->optionWord = word;
}

namespace {

// Searches depth first in child order and returns the first token whose whole text matches, or
// null. Any node that is not a token is cast to CParentNode unchecked, so the tree must hold
// nothing else.
CNode *findToken(CNode *node, const QString &text)
{
    if (node->nodeType == NODE_TOKEN)
        return static_cast<CPlaneText *>(node)->text == text ? node : nullptr;
    for (CNode *child : static_cast<CParentNode *>(node)->children())
        if (CNode *found = findToken(child, text))
            return found;
    return nullptr;
}

// Walks up the parent links. A node counts as its own ancestor, so the check also holds if both
// are the same.
bool isAncestor(const CNode *ancestor, const CNode *node)
{
    for (const CNode *n = node; n; n = n->parent)
        if (n == ancestor)
            return true;
    return false;
}

} // namespace

void TestEqRenderer::formulaAtCaret()
{
    TestDocument document;
    QVERIFY(document.setMathML("<math><apply><plus/><apply><times/><cn>2</cn><ci>x</ci></apply><cn>1</cn></apply>"
                               "</math>"));
    CRootNode *root = document.doc.root();
    CNode *x = findToken(root, QStringLiteral("x"));
    QVERIFY(x);
    // The x lies inside the product, which lies inside the sum. This makes sure that the tree
    // really holds content formulas before the outermost one is asked for.
    QVERIFY(x->enclosingContentFormula(true));
    root->caret.node = x;
    root->caret.index = 0;
    CNode *outer = outermostFormulaAtCaret(*root);
    QVERIFY(outer);
    // A parent that is the document line shows that the search did not stop at the inner product.
    QCOMPARE(outer->parent, static_cast<CParentNode *>(root->lineAt(0)));
    QVERIFY(isAncestor(outer, x));
    // At the start of the document line the formula after the caret is taken.
    root->caret.node = root->lineAt(0);
    root->caret.index = 0;
    QCOMPARE(outermostFormulaAtCaret(*root), outer);
    // A presentation formula is no content formula: nothing to evaluate.
    TestDocument plain;
    QVERIFY(plain.setMathML(kFraction));
    CNode *a = findToken(plain.doc.root(), QStringLiteral("a"));
    QVERIFY(a);
    plain.doc.root()->caret.node = a;
    plain.doc.root()->caret.index = 0;
    QCOMPARE(outermostFormulaAtCaret(*plain.doc.root()), static_cast<CNode *>(nullptr));
    // A cleared caret has no node to start from and must give null as well.
    plain.doc.root()->caret.clear();
    QCOMPARE(outermostFormulaAtCaret(*plain.doc.root()), static_cast<CNode *>(nullptr));
}

namespace {

using EqBuild::contentFormula;

// "x = 2 + 3" as an assignment template: the application holds the left
// side, the locked assignment sign and the right side.
struct Assignment
{
    // The parts go into the application in reading order. The caret is put before the template, at
    // index 0, so that a move to index 1 can be seen after a successful preparation.
    Assignment()
    {
        left = contentFormula(QStringLiteral("ci"), {"x"});
        right = contentFormula(QStringLiteral("apply"), {"2", "+", "3"});
        sign = EqBuild::token(QStringLiteral("@assign_eq"));
        sign->content.contentKind = 1;
        sign->setFlag(EQ_NODE_LOCKED);
        apply = contentFormula(QStringLiteral("apply"), {left, sign, right});
        CLineNode *line = root.lineAt(0);
        line->insertChild(-1, apply);
        root.recalcTree();
        root.caret.node = line;
        root.caret.index = 0;
    }
    // The tree hangs in this root, and the pointers below only refer to nodes inside it. They let
    // a test pick or change a part without searching for it.
    CRootNode root;
    CFormulaNode *left, *right, *apply;
    CPlaneText *sign;
};

} // namespace

void TestEqRenderer::assignmentPreparation_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("prepared");
    QTest::newRow("right side") << QStringLiteral("right") << true;
    QTest::newRow("already on the left") << QStringLiteral("left") << false;
    QTest::newRow("the application itself") << QStringLiteral("apply") << false;
    QTest::newRow("sign not locked") << QStringLiteral("unlocked") << false;
    QTest::newRow("another operator") << QStringLiteral("plus") << false;
}

void TestEqRenderer::assignmentPreparation()
{
    QFETCH(QString, which);
    QFETCH(bool, prepared);
    Assignment a;
    // Only "left" and "apply" choose another node. The rows "unlocked" and "plus" also pass the
    // right side, so the altered sign is all that sets them apart from the row that succeeds.
    CNode *formula = which == QLatin1String("left") ? static_cast<CNode *>(a.left)
                     : which == QLatin1String("apply") ? static_cast<CNode *>(a.apply)
                                                       : static_cast<CNode *>(a.right);
    // Clearing these bits is enough for the sign no longer to count as locked; its text stays the
    // assignment sign.
    if (which == QLatin1String("unlocked"))
        a.sign->flagWord &= ~quint32(EQ_NODE_READ_ONLY);
    if (which == QLatin1String("plus"))
        a.sign->text = QStringLiteral("+");
    const NodePosition caretBefore = a.root.caret;
    CNode *const given = formula;
    // The formula pointer is handed over as a variable that the call may replace: on success it
    // points to the left side, on refusal it keeps the node it came with.
    QCOMPARE(prepareAssignEqEvaluation(a.root, formula, nullptr), prepared);
    // In every row the tree keeps its shape, one template in the line with three parts in it. The
    // preparation moves only the caret and the choice of formula.
    QCOMPARE(a.root.lineAt(0)->childCount(), 1);
    QCOMPARE(a.apply->singleFrameContent()->childCount(), 3);
    if (prepared) {
        // The left side is evaluated; the caret stands after the template.
        QCOMPARE(formula, static_cast<CNode *>(a.left));
        QCOMPARE(a.root.caret.node, static_cast<CNode *>(a.root.lineAt(0)));
        QCOMPARE(a.root.caret.index, 1);
    } else {
        QCOMPARE(formula, given);
        QCOMPARE(a.root.caret, caretBefore);
    }
}

QTEST_MAIN(TestEqRenderer)
#include "tst_eqrenderer.moc"
