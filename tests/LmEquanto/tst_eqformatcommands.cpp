// The format commands of a document view: the point-size range and steps,
// the current size for new typing, a style chosen twice added once, the size
// question, the sample picture of a style, the display options and styled
// character insertion.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "EqDocumentOutput.h"
#include "EqFormatCommands.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTextStyles.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QInputDialog>
#include <QtCore/QTemporaryDir>
#include "LmDialogHelper.h"

#include <functional>

namespace {

// Runs EqFormatCommands on a real document and the library's current style, with dialogs answered
// by a function and the selection replaced by a recorder. A command takes its value, passes it to
// the recorder if it is acceptable, and updates the current style; the recorder's result decides
// whether documentChanged is called, which the fixture counts. The current style and options live
// in globalsStorage and outlast each test. Tests that check a size therefore set it first, and the
// library has to be loaded by initTestCase before anything else runs.
struct TestOwner : QEquantoBaseWidget
{
    // With no answer set the result is 0, the value of QDialog::Rejected, so a dialog that a test
    // did not expect counts as cancelled.
    int execDialog(QDialog *dialog) override { return answer ? answer(dialog) : 0; }
    std::function<int(QDialog *)> answer;
};

// Records the calls of the commands and answers as told.
struct FakeFormatting : EqSelectionFormatting
{
    int setSelectionSize(double pointSize) override
    {
        sizes << pointSize;
        return result;
    }
    int changeSelectionSize(double step) override
    {
        steps << step;
        return result;
    }
    int setSelectionStyle(int styleNumber) override
    {
        styles << styleNumber;
        return result;
    }
    QVector<double> sizes, steps;
    QVector<int> styles;
    // 0 makes the commands report a document change; the test without a selection sets -1, and
    // then no change is reported.
    int result = 0;
};

struct Fixture
{
    // Members are built in the order of their declaration: the document takes the owner, the
    // output takes the document, the commands take the output and the recorder. Moving a
    // declaration would hand over an object that does not exist yet.
    Fixture()
        : doc(&owner)
        , output(&doc)
        , commands(output, &formatting)
    {
        // The lambda holds this, so a Fixture must stay where it was built and not be copied.
        output.documentChanged = [this] { ++changes; };
    }
    TestOwner owner;
    CEquantoDoc doc;
    EqDocumentOutput output;
    FakeFormatting formatting;
    EqFormatCommands commands;
    int changes = 0;
};

void setCurrentSize(double size)
{
    // Goes straight to the style and past the commands, so neither the recorder nor the change
    // counter sees it. The style must exist; initTestCase checks that.
    globalsStorage().currentStyle()->setBaseSize(size);
}

} // namespace

class TestEqFormatCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedSizes_data();
    void fixedSizes();
    void sizeSteps_data();
    void sizeSteps();
    void sizeWithoutSelection();
    void otherSize_data();
    void otherSize();
    void otherStyleTwiceAddsOne();
    void styledCharacter();
    void insertImage();
    void styleDefinitions_data();
    void styleDefinitions();
    void displayOptions();
    void samplePicture_data();
    void samplePicture();
};

void TestEqFormatCommands::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().currentStyle());
}

void TestEqFormatCommands::fixedSizes_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("applies");
    QTest::newRow("4") << 4.0 << false;
    // The limits are inclusive, 5 to 127. This row shows that 4.9 is refused and not rounded up to
    // 5.
    QTest::newRow("4.9") << 4.9 << false;
    QTest::newRow("5") << 5.0 << true;
    QTest::newRow("12") << 12.0 << true;
    QTest::newRow("127") << 127.0 << true;
    QTest::newRow("128") << 128.0 << false;
}

void TestEqFormatCommands::fixedSizes()
{
    QFETCH(double, size);
    QFETCH(bool, applies);
    Fixture f;
    // 20 is none of the sizes in the rows, so a refused size can be told from an applied one.
    setCurrentSize(20);
    QCOMPARE(f.commands.setSelectionSize(size), applies);
    // A refused size must not reach the selection at all.
    QCOMPARE(f.formatting.sizes, applies ? QVector<double>{size} : QVector<double>());
    QCOMPARE(f.changes, applies ? 1 : 0);
    QCOMPARE(EqFormatCommands::currentPointSize(), applies ? size : 20.0);
    // The size class follows the size.
    double difference = 0;
    const int cls = globalsStorage().currentStyle()->textStyles.nearestSizeClass(
        EqFormatCommands::currentPointSize(), &difference);
    QCOMPARE(globalsStorage().currentStyle()->baseSizeClass, cls);
}

void TestEqFormatCommands::sizeSteps_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("after");
    QTest::newRow("+1 at 127") << 127.0 << 1.0 << 127.0;
    QTest::newRow("+1 at 12") << 12.0 << 1.0 << 13.0;
    QTest::newRow("-1 at 5") << 5.0 << -1.0 << 5.0;
    QTest::newRow("-1 at 6") << 6.0 << -1.0 << 5.0;
    // 126 + 2 would be 128. The step is refused as a whole and not shortened to 127.
    QTest::newRow("+2 at 126") << 126.0 << 2.0 << 126.0;
}

void TestEqFormatCommands::sizeSteps()
{
    QFETCH(double, current);
    QFETCH(double, step);
    QFETCH(double, after);
    Fixture f;
    setCurrentSize(current);
    const bool applies = after != current;
    QCOMPARE(f.commands.changeSelectionSize(step), applies);
    // The selection receives the step, not the new size, so tokens of different sizes can each
    // move by the same amount.
    QCOMPARE(f.formatting.steps, applies ? QVector<double>{step} : QVector<double>());
    QCOMPARE(EqFormatCommands::currentPointSize(), after);
}

void TestEqFormatCommands::sizeWithoutSelection()
{
    Fixture f;
    f.formatting.result = -1; // nothing selected: the tokens do not change
    setCurrentSize(12);
    // The command succeeds though nothing is selected: the new size goes to the current style for
    // later typing, and the document counts as unchanged.
    QVERIFY(f.commands.setSelectionSize(30));
    QCOMPARE(f.changes, 0);
    QCOMPARE(EqFormatCommands::currentPointSize(), 30.0);
    // Without an editing core the library's size still changes.
    EqFormatCommands bare(f.output, nullptr);
    QVERIFY(bare.setSelectionSize(40));
    QCOMPARE(EqFormatCommands::currentPointSize(), 40.0);
}

void TestEqFormatCommands::otherSize_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("after");
    QTest::newRow("20") << 20 << true << 20.0;
    // The dialog's own maximum turns the entered 500 into 127 before the command reads it.
    QTest::newRow("above the range") << 500 << true << 127.0;
    QTest::newRow("cancelled") << 20 << false << 12.0;
}

void TestEqFormatCommands::otherSize()
{
    QFETCH(int, entered);
    QFETCH(bool, accept);
    QFETCH(double, after);
    Fixture f;
    setCurrentSize(12);
    int shownValue = -1, shownMax = -1;
    f.owner.answer = [&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        if (!input)
            return 0;
        // Read before setIntValue, which would replace the offered 12. The values start at -1, so
        // a dialog of another type, or none, makes the checks below fail.
        shownValue = input->intValue();
        shownMax = input->intMaximum();
        input->setIntValue(entered);
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    QCOMPARE(f.commands.setSizeOther(), accept);
    QCOMPARE(shownValue, 12);
    QCOMPARE(shownMax, 127);
    QCOMPARE(EqFormatCommands::currentPointSize(), after);
}

void TestEqFormatCommands::otherStyleTwiceAddsOne()
{
    Fixture f;
    f.owner.answer = [](QDialog *) { return int(QDialog::Accepted); };
    const int before = globalsStorage().currentStyle()->textStyles.styleCount();
    QVERIFY(f.commands.setStyleOther());
    const int once = globalsStorage().currentStyle()->textStyles.styleCount();
    // Not an equality, because the style accepted in the dialog may already be in the table and
    // then none is added.
    QVERIFY(once <= before + 1);
    QVERIFY(f.commands.setStyleOther());
    QCOMPARE(globalsStorage().currentStyle()->textStyles.styleCount(), once);
    QCOMPARE(f.formatting.styles.size(), 2);
    QCOMPARE(f.formatting.styles[0], f.formatting.styles[1]);
    QCOMPARE(globalsStorage().currentStyle()->typingStyle, f.formatting.styles[0]);
    // A cancelled question changes nothing.
    f.owner.answer = [](QDialog *) { return int(QDialog::Rejected); };
    QVERIFY(!f.commands.setStyleOther());
    QCOMPARE(f.formatting.styles.size(), 2);
    // A new font and colour add one style; the same again finds it.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    const int n = EqFormatCommands::styleForFont(font, QColor(1, 2, 3));
    // Numbers count from 0, so a style appended to a table of, say, 12 gets the number 12, which
    // is the count before it was added.
    QCOMPARE(n, once);
    QCOMPARE(EqFormatCommands::styleForFont(font, QColor(1, 2, 3)), n);
    QVERIFY(globalsStorage().currentStyle()->textStyles.style(n).bold);
}

void TestEqFormatCommands::styledCharacter()
{
    Fixture f;
    QFont font(QStringLiteral("DejaVu Sans"), 18);
    QVERIFY(f.commands.insertStyledCharacter(QStringLiteral("\u03A9"), font, QColor(200, 0, 0)));
    QCOMPARE(f.changes, 1);
    // Set before getMathML so that the text read below is written from the document with the new
    // character in it.
    f.doc.mathMLStale = true;
    // Three spellings of U+03A9 are accepted: the character itself, its entity name and a
    // hexadecimal reference in either case.
    QVERIFY(f.doc.getMathML().contains(QStringLiteral("\u03A9")) || f.doc.getMathML().contains(QStringLiteral("Omega"))
            || f.doc.getMathML().contains(QStringLiteral("x3A9"), Qt::CaseInsensitive));
    // An empty string inserts nothing, returns false and leaves the change count at 1.
    QVERIFY(!f.commands.insertStyledCharacter(QString(), font, QColor(200, 0, 0)));
    QCOMPARE(f.changes, 1);
}

namespace {

// Answers the image dialog with a fixed path.
class PickingProvider : public LmDialogProvider
{
public:
    // Takes the place of the file dialog. An empty answer means that the user cancelled.
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString answer;
};

} // namespace

void TestEqFormatCommands::insertImage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("pic.png"));
    QVERIFY(picture.save(path));
    Fixture f;
    // The document lies in the folder of the picture, though no such file is written. That gives
    // the base for the relative path "pic.png" expected at the end.
    f.doc.fileName = dir.filePath(QStringLiteral("doc.mml"));
    PickingProvider provider;
    LmDialogHelper::setProvider(&provider);
    provider.answer = QString(); // cancelled
    QVERIFY(!f.commands.insertImage());
    QCOMPARE(f.changes, 0);
    provider.answer = path;
    QVERIFY(f.commands.insertImage());
    QCOMPARE(f.changes, 1);
    // The helper was given the address of a local object, so it is set back once the last dialog
    // has been answered.
    LmDialogHelper::setProvider(nullptr);
    f.doc.mathMLStale = true;
    QVERIFY2(f.doc.getMathML().contains(QStringLiteral("image-path='pic.png'")), qPrintable(f.doc.getMathML()));
}

void TestEqFormatCommands::styleDefinitions_data()
{
    QTest::addColumn<bool>("sizes");
    QTest::addColumn<bool>("accept");
    QTest::newRow("sizes accepted") << true << true;
    QTest::newRow("sizes cancelled") << true << false;
    QTest::newRow("styles accepted") << false << true;
    QTest::newRow("styles cancelled") << false << false;
}

void TestEqFormatCommands::styleDefinitions()
{
    QFETCH(bool, sizes);
    QFETCH(bool, accept);
    Fixture f;
    QString asked;
    f.owner.answer = [&](QDialog *dialog) {
        // The class name from the meta object tells which of the two dialogs the command opened.
        asked = QString::fromLatin1(dialog->metaObject()->className());
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    const QString styleFile = EQUANTO__GlobalsStorage::styleFilePath();
    // Removed first, or a file saved by an earlier row would make the check at the end meaningless
    // for a cancelled dialog.
    QFile::remove(styleFile);
    QCOMPARE(sizes ? f.commands.formatDefineSize() : f.commands.formatDefineStyle(), accept);
    QCOMPARE(asked, sizes ? QStringLiteral("CDefineSizeDialog") : QStringLiteral("CDefineStyleDialog"));
    QCOMPARE(f.changes, accept ? 1 : 0);
    // An accepted definition is saved for the next start.
    QCOMPARE(QFileInfo::exists(styleFile), accept);
}

void TestEqFormatCommands::displayOptions()
{
    Fixture f;
    OptionSet *options = globalsStorage().currentOptions();
    // The options are shared by the whole program, so the word is kept here and put back at the
    // end.
    const quint32 word = options->optionWord;
    f.commands.showNesting(true);
    QVERIFY(options->test(OPT_SHOW_NESTING));
    f.commands.showNesting(false);
    QVERIFY(!options->test(OPT_SHOW_NESTING));
    f.commands.showReadonly(true);
    QVERIFY(options->test(OPT_SHOW_READONLY));
    f.commands.showReadonly(false);
    QVERIFY(!options->test(OPT_SHOW_READONLY));
    // Each of the four calls reports a change, switching off as well as on.
    QCOMPARE(f.changes, 4);
    options->optionWord = word;
}

void TestEqFormatCommands::samplePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("given") << QSize(120, 40);
    // A default QSize is -1 by -1. It and a size with one side 0 both make the function measure
    // the text instead.
    QTest::newRow("empty") << QSize();
    QTest::newRow("no height") << QSize(50, 0);
}

void TestEqFormatCommands::samplePicture()
{
    QFETCH(QSize, size);
    const QString text = QStringLiteral("Sample");
    const QPixmap pixmap = EqFormatCommands::styleSamplePixmap(4, 14, text, size);
    if (size.width() > 0 && size.height() > 0) {
        QCOMPARE(pixmap.size(), size);
    } else {
        const TextStyleRecord &record = globalsStorage().currentStyle()->textStyles.style(4);
        // Builds the font the way the sample is expected to, to compute its size independently. On
        // the Qt 5 weight scale 50 is normal and 75 is bold.
        QFont font(record.fontFamily, 14, record.bold ? 75 : 50, record.italic);
        font.setFixedPitch(record.fixedPitch);
        font.setStyleHint(QFont::StyleHint(record.styleHint));
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(), Qt::TextSingleLine | Qt::TextDontClip, text);
        // Six pixels are added in each direction: text of 40 by 15 gives a picture of 46 by 21.
        QCOMPARE(pixmap.size(), bounds.size() + QSize(6, 6));
    }
    const QImage image = pixmap.toImage();
    // White outside the frame, the frame one pixel in.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // Checks that something is drawn there without fixing the frame's colour.
    QVERIFY(image.pixelColor(1, 1) != QColor(Qt::white));
}

QTEST_MAIN(TestEqFormatCommands)
#include "tst_eqformatcommands.moc"
