// Content MathML written back: a corpus of the special layouts (logarithms,
// roots, powers, quantifiers, big operators with their qualifiers,
// derivatives, vector calculus, semantics, set builders, numbers) read,
// written and written again, each drawn on a contact sheet; the writer's own
// forms; the content-only and web forms; the status-bar names; switching an
// application's operator.
#include <QtTest>

#include "AST_TXML.h"
#include "CEqoDrawEngine.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLContentReader.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace {

// The rows hold only what stands inside math; this adds the bare element, without attributes or
// namespace.
QString math(const QString &inner)
{
    return QStringLiteral("<math>") + inner + QStringLiteral("</math>");
}

// Blanks between tags and around texts removed, empty elements in one form.
QString normalised(const QString &text)
{
    QString s = text;
    // These patterns know nothing of tags and texts, so a blank at the edge of a token's text goes
    // too: "x </ci>" and "x</ci>" become equal. Both sides of a comparison have to pass through
    // here.
    s.replace(QRegularExpression(QStringLiteral("\\s*<")), QStringLiteral("<"));
    s.replace(QRegularExpression(QStringLiteral(">\\s*")), QStringLiteral(">"));
    s.replace(QRegularExpression(QStringLiteral("\\s+/>")), QStringLiteral("/>"));
    // Makes the writer's "display = 'block'" equal to "display='block'". An equals sign inside a
    // text loses its blanks in the same way.
    s.replace(QRegularExpression(QStringLiteral("\\s*=\\s*")), QStringLiteral("="));
    return s;
}

// The math element's inner text of a document written by the writer.
QString innerOfMath(const QString &text)
{
    // Searches for the > from the start of the math tag on, so attributes in that tag are skipped
    // and a prolog before it does no harm.
    const int open = text.indexOf(QLatin1Char('>'), text.indexOf(QStringLiteral("<math")));
    const int close = text.lastIndexOf(QStringLiteral("</math>"));
    if (open < 0 || close < open)
        return text;
    // For "<math>ab</math>" open is 5 and close is 8, which gives two characters from position 6,
    // "ab".
    return text.mid(open + 1, close - open - 1);
}

// Sets or clears option bits for the length of a scope. It needs current options to exist, which
// initTestCase checks before the other slots run.
class OptionGuard
{
public:
    // The initialiser saves the word before the body changes it; the order matters, since the
    // saved value is what the destructor puts back.
    OptionGuard(quint32 bits, bool on)
        : m_word(globalsStorage().currentOptions()->optionWord)
    {
        globalsStorage().currentOptions()->set(bits, on);
    }
    // Puts back the whole word and not just the guarded bits, so other option changes made in the
    // scope are undone as well. Nested guards unwind in reverse order and end at the first one's
    // value.
    ~OptionGuard() { globalsStorage().currentOptions()->optionWord = m_word; }

private:
    quint32 m_word;
};

// The root's first child is taken to be a line. A root without lines and an empty first line both
// give null.
CNode *firstNode(CRootNode &root)
{
    auto *line = static_cast<CLineNode *>(root.firstChild());
    return line ? line->firstChild() : nullptr;
}

CFormulaNode *firstFormula(CRootNode &root)
{
    CNode *n = firstNode(root);
    // The type is checked before the cast, so a line that begins with a text token gives null.
    return n && n->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(n) : nullptr;
}

// The formulas below node (node included) in tree order.
void collectFormulas(CNode *node, QVector<CFormulaNode *> &out)
{
    // Tokens end the recursion, as they have no children. Any other node is cast to CParentNode
    // below, so a new childless node type would have to be turned away here too.
    if (!node || node->nodeType == NODE_TOKEN)
        return;
    if (node->nodeType == NODE_FORMULA)
        out << static_cast<CFormulaNode *>(node);
    // The node was added before its children, which makes the list run from the outside in. Only
    // children() is followed, so a caller who wants companions has to look there itself.
    for (CNode *c : static_cast<CParentNode *>(node)->children())
        collectFormulas(c, out);
}

// Finds the first formula whose mathmlTemplate is the role and which has the flag; both must
// match, because a carrier and a reference can share a role such as "bvar1".
CFormulaNode *formulaWithRole(CRootNode &root, const QString &role, int flag)
{
    QVector<CFormulaNode *> all;
    collectFormulas(&root, all);
    for (CFormulaNode *f : all) {
        if (f->content.mathmlTemplate == role && f->hasFlag(flag))
            return f;
        // Markup kept out of the drawn tree can hang on a formula as a companion line, so that is
        // searched too, right after the formula itself and one level deep.
        if (f->companion && f->companion->nodeType == NODE_LINE) {
            QVector<CFormulaNode *> hidden;
            collectFormulas(f->companion, hidden);
            for (CFormulaNode *h : hidden) {
                if (h->content.mathmlTemplate == role && h->hasFlag(flag))
                    return h;
            }
        }
    }
    return nullptr;
}

// The contact sheet of the corpus: one row a fixture.
struct ContactSheet
{
    QVector<QImage> rows;
    void add(CRootNode &root)
    {
        // Changes the root's margins and layout, so the corpus draws a tree only after its written
        // text has been compared.
        root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 6;
        // The new margins have to be laid out before width and height are read for the size of the
        // image.
        root.recalcTree();
        const double scale = 2;
        // Rounded up and one pixel wider, so nothing at the right or lower edge is cut: a width of
        // 50.3 gives 100.6, then 101, then 102 pixels.
        QImage image(int(std::ceil(root.width * scale)) + 1, int(std::ceil(root.height * scale)) + 1,
                     QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before anything is drawn.
        image.fill(Qt::white);
        QPainter painter(&image);
        CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
        // Without an engine the row stays white but is still added.
        if (engine) {
            engine->plainOutput = 1;
            engine->scale(scale, scale);
            root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
            // The engine draws through the painter, so it is released before the painter ends.
            releaseDrawEngine(engine);
        }
        painter.end();
        rows << image;
    }
    bool save(const QString &name) const
    {
        int width = 0, height = 0;
        for (const QImage &i : rows) {
            width = std::max(width, i.width());
            // Adds a gap of 4 pixels below each row: rows of 40 and 60 make a sheet 108 high. The
            // drawing loop has to advance by the same amount.
            height += i.height() + 4;
        }
        // No rows, or only empty images, give no width and so no file.
        if (width == 0)
            return false;
        QImage sheet(width, height, QImage::Format_ARGB32);
        // The grey shows in the gaps and to the right of narrower rows, which makes the edge of
        // each white fixture visible.
        sheet.fill(QColor(220, 220, 220));
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage &i : rows) {
            painter.drawImage(0, y, i);
            y += i.height() + 4;
        }
        painter.end();
        const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
        // Creates missing parent folders and accepts a folder that is already there. The file
        // format follows from the .png suffix.
        QDir().mkpath(folder);
        return sheet.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The sheet has to outlive a single row, because the corpus slot runs anew for each one;
// cleanupTestCase saves what has gathered here.
ContactSheet &corpusSheet()
{
    static ContactSheet sheet;
    return sheet;
}

} // namespace

// Qt Test runs initTestCase before and cleanupTestCase after all the other slots, wherever they
// are declared, so the sheet is saved last.
class TestEqContentWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void corpus_data();
    void corpus();
    void cleanupTestCase();
    void layoutRoles();
    void writerForms_data();
    void writerForms();
    void tokenWithoutName();
    void setProperty_data();
    void setProperty();
    void contentOnly_data();
    void contentOnly();
    void contentOnlyReportsEmpty();
    void plainContentCheck_data();
    void plainContentCheck();
    void webForm();
    void describe_data();
    void describe();
    void describeText_data();
    void describeText();
    void switchOperator();
};

// Toolbar set and options are shared by the slots below. If a check fails here, Qt Test does not
// run them, which spares OptionGuard a null pointer.
void TestEqContentWriter::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    QVERIFY(globalsStorage().currentOptions());
}

// The markup is both the input and the expected output. setBits are switched on and clearBits off
// while the row runs; zero in a column changes nothing.
void TestEqContentWriter::corpus_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<quint32>("setBits");
    QTest::addColumn<quint32>("clearBits");
    const quint32 none = 0;
    // In the third argument this bit shows the hidden markup, in the fourth it hides it. Many
    // conditions have a row for one state or both, since the written text must not lose them
    // either way.
    const quint32 hidden = OPT_SHOW_HIDDEN_MARKUP;
    // The quint32 parameters matter, because a value streamed into a row must have exactly the
    // column's type. The markup has to use the writer's single quotes, as the comparison evens out
    // blanks and empty elements but not quotes.
    auto row = [&](const char *name, const char *markup, quint32 set, quint32 clear) {
        QTest::newRow(name) << QString::fromUtf8(markup) << set << clear;
    };
    // Special layouts.
    row("log", "<apply><log/><ci>x</ci></apply>", none, none);
    row("log with logbase", "<apply><log/><logbase><cn>2</cn></logbase><ci>x</ci></apply>", none, none);
    row("square root", "<apply><root/><ci>x</ci></apply>", none, none);
    row("root with a degree", "<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply>", none, none);
    row("power of a sum", "<apply><power/><apply><plus/><ci>a</ci><ci>b</ci></apply><cn>2</cn></apply>", none, none);
    row("mean", "<apply><mean/><ci>a</ci><ci>b</ci><ci>c</ci></apply>", OPT_COMMA_SEPARATOR, none);
    row("max", "<apply><max/><ci>a</ci><ci>b</ci></apply>", OPT_COMMA_SEPARATOR, none);
    row("abs", "<apply><abs/><ci>x</ci></apply>", none, none);
    row("divide", "<apply><divide/><ci>a</ci><ci>b</ci></apply>", none, none);
    row("transpose", "<apply><transpose/><ci>A</ci></apply>", none, none);
    row("selector", "<apply><selector/><ci>A</ci><ci>i</ci><ci>j</ci></apply>", OPT_COMMA_SEPARATOR, none);
    row("moment with a degree", "<apply><moment/><degree><cn>3</cn></degree><ci>X</ci></apply>", none, none);
    row("moment without a degree", "<apply><moment/><ci>X</ci></apply>", none, none);
    // The point kept beside the operator is written with it, before the degree.
    row("moment about, hidden",
        "<apply><moment/><momentabout><ci>p</ci></momentabout><degree><cn>3</cn></degree><ci>X</ci></apply>", none,
        hidden);
    // With the markup shown the point is written after the degree, so the two stand in the
    // opposite order to the hidden row above. Each row is compared with its own markup.
    row("moment about, shown",
        "<apply><moment/><degree><cn>3</cn></degree><momentabout><ci>p</ci></momentabout><ci>X</ci></apply>",
        hidden, none);
    row("moment about, no degree",
        "<apply><moment/><momentabout><ci>p</ci></momentabout><ci>X</ci></apply>", none, hidden);
    // Quantifiers.
    row("forall, condition hidden",
        "<apply><forall/><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition>"
        "<apply><geq/><ci>x</ci><cn>0</cn></apply></apply>",
        none, hidden);
    // The same markup as the row before: showing the condition changes the drawing but must leave
    // the written text alone.
    row("forall, condition shown",
        "<apply><forall/><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition>"
        "<apply><geq/><ci>x</ci><cn>0</cn></apply></apply>",
        hidden, none);
    row("exists without condition", "<apply><exists/><bvar><ci>y</ci></bvar><apply><eq/><ci>y</ci><cn>1</cn></apply></apply>",
        none, hidden);
    // Big operators.
    row("int with limits",
        "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit>"
        "<apply><power/><ci>x</ci><cn>2</cn></apply></apply>",
        none, none);
    row("indefinite int", "<apply><int/><bvar><ci>t</ci></bvar><ci>f</ci></apply>", none, none);
    row("sum with limits",
        "<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit>"
        "<ci>i</ci></apply>",
        none, none);
    row("product over a condition",
        "<apply><product/><bvar><ci>p</ci></bvar><condition><apply><in/><ci>p</ci><ci>P</ci></apply></condition>"
        "<ci>p</ci></apply>",
        none, hidden);
    row("limit with tendsto",
        "<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit>"
        "<apply><sin/><ci>x</ci></apply></apply>",
        none, none);
    // The interval has to come back as one interval element and not as a lowlimit and an uplimit,
    // although both describe a range.
    row("int over an interval",
        "<apply><int/><bvar><ci>x</ci></bvar><interval><cn>0</cn><cn>1</cn></interval><ci>f</ci></apply>", none,
        none);
    row("sum over an interval",
        "<apply><sum/><bvar><ci>k</ci></bvar><interval><cn>1</cn><ci>m</ci></interval><ci>k</ci></apply>", none,
        none);
    row("int over a condition",
        "<apply><int/><bvar><ci>x</ci></bvar><condition><apply><in/><ci>x</ci><ci>D</ci></apply></condition>"
        "<ci>f</ci></apply>",
        none, hidden);
    row("union with bvar and condition",
        "<apply><union/><bvar><ci>i</ci></bvar><condition><apply><in/><ci>i</ci><ci>I</ci></apply></condition>"
        "<ci>S</ci></apply>",
        none, hidden);
    // Derivatives.
    row("diff fraction", "<apply><diff/><bvar><ci>x</ci></bvar><ci>f</ci></apply>", none, OPT_PRIME_DERIVATIVES);
    // The prime option changes how a derivative is laid out. The markup equals that of the
    // fraction row, so both layouts must lead back to one text.
    row("diff prime option, no degree", "<apply><diff/><bvar><ci>x</ci></bvar><ci>f</ci></apply>",
        OPT_PRIME_DERIVATIVES, none);
    row("diff prime, degree 2",
        "<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><ci>f</ci></apply>",
        OPT_PRIME_DERIVATIVES, none);
    row("diff degree 3",
        "<apply><diff/><bvar><ci>x</ci><degree><cn>3</cn></degree></bvar><ci>f</ci></apply>",
        OPT_PRIME_DERIVATIVES, none);
    row("diff without bvar", "<apply><diff/><ci>f</ci></apply>", none, none);
    row("diff slot in the numerator", "<apply><diff/><bvar><ci>x</ci></bvar><ci>y</ci></apply>",
        OPT_DERIVATIVE_SLOT_IN_NUMERATOR, OPT_PRIME_DERIVATIVES);
    // The variables have degrees 2 and 1, yet the markup names no total. A total of 3 must not
    // turn up as a degree child in the written text.
    row("partialdiff total degree",
        "<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><bvar><ci>y</ci></bvar>"
        "<ci>f</ci></apply>",
        none, none);
    row("partialdiff symbolic degrees",
        "<apply><partialdiff/><bvar><ci>x</ci><degree><ci>k</ci></degree></bvar><bvar><ci>y</ci></bvar>"
        "<ci>f</ci></apply>",
        none, none);
    // Here the total degree is given and has to be written, in front of the bound variables.
    row("partialdiff with a degree child",
        "<apply><partialdiff/><degree><ci>n</ci></degree><bvar><ci>x</ci></bvar><bvar><ci>y</ci></bvar>"
        "<ci>f</ci></apply>",
        none, none);
    row("D notation with a list",
        "<apply><partialdiff/><list><cn>1</cn><cn>2</cn></list><ci>f</ci></apply>", none, none);
    row("D notation without list", "<apply><partialdiff/><ci>f</ci></apply>", none, none);
    // Vector calculus.
    row("grad of an identifier", "<apply><grad/><ci>f</ci></apply>", none, none);
    row("grad of a sum", "<apply><grad/><apply><plus/><ci>f</ci><ci>g</ci></apply></apply>", none, none);
    row("divergence", "<apply><divergence/><ci>F</ci></apply>", none, none);
    row("curl", "<apply><curl/><ci>F</ci></apply>", none, none);
    row("laplacian", "<apply><laplacian/><ci>u</ci></apply>", none, none);
    // Semantics and set builders.
    row("semantics with annotations",
        "<semantics><ci>x</ci><annotation-xml encoding='MathML-Content'><ci>y</ci></annotation-xml>"
        "<annotation encoding='text'>x</annotation></semantics>",
        none, hidden);
    // The loose comparison drops the line feed at the start of the annotation; the exact
    // comparison of the first and second writing is the one that sees it.
    row("annotation starting with a line feed",
        "<semantics><ci>x</ci><annotation encoding='text'>\nx+1</annotation></semantics>", none, hidden);
    row("set builder",
        "<set><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition><ci>x</ci></set>",
        none, hidden);
    row("set builder shown",
        "<set><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition><ci>x</ci></set>",
        hidden, none);
    // A builder with nothing after the condition: the writer must not add an element for the
    // absent member.
    row("set of bvar and condition", "<set><bvar><ci>x</ci></bvar><condition><ci>p</ci></condition></set>", none,
        none);
    // Constructors given by a rule: read and written back whole.
    row("matrix by a rule over a condition",
        "<matrix><bvar><ci>i</ci></bvar><bvar><ci>j</ci></bvar><condition><apply><and/><apply><in/><ci>i</ci>"
        "<ci>I</ci></apply><apply><in/><ci>j</ci><ci>J</ci></apply></apply></condition>"
        "<apply><ci>f</ci><ci>i</ci><ci>j</ci></apply></matrix>",
        none, hidden);
    row("matrix by a rule, bound variables shown",
        "<matrix><bvar><ci>i</ci></bvar><condition><apply><leq/><ci>i</ci><ci>n</ci></apply></condition>"
        "<apply><power/><ci>i</ci><cn>2</cn></apply></matrix>",
        hidden, none);
    row("matrix by a rule over a domain",
        "<matrix><bvar><ci>i</ci></bvar><domainofapplication><ci>D</ci></domainofapplication><ci>f</ci></matrix>",
        none, none);
    row("set over a domain",
        "<set><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication>"
        "<apply><ci>f</ci><ci>x</ci></apply></set>",
        none, none);
    row("list over a domain",
        "<list><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication>"
        "<apply><ci>f</ci><ci>x</ci></apply></list>",
        none, none);
    row("vector by a rule",
        "<vector><bvar><ci>i</ci></bvar><condition><apply><in/><ci>i</ci><ci>D</ci></apply></condition>"
        "<ci>f</ci></vector>",
        none, none);
    row("max over a domain", "<apply><max/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        OPT_COMMA_SEPARATOR, none);
    row("min with bvar over a condition",
        "<apply><min/><bvar><ci>x</ci></bvar><condition><apply><in/><ci>x</ci><ci>A</ci></apply></condition>"
        "<ci>f</ci></apply>",
        OPT_COMMA_SEPARATOR, hidden);
    row("union over a domain",
        "<apply><union/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>", none, none);
    // A bound variable without condition or domain, so the writer has to keep the bvar although
    // nothing restricts it.
    row("union over a bound variable alone", "<apply><union/><bvar><ci>i</ci></bvar><ci>S</ci></apply>", none,
        none);
    row("mean over a domain", "<apply><mean/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        OPT_COMMA_SEPARATOR, none);
    row("variance over a domain",
        "<apply><variance/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        OPT_COMMA_SEPARATOR, none);
    // Numbers of every type.
    row("cn", "<cn>12</cn>", none, none);
    row("cn integer", "<cn type='integer'>7</cn>", none, none);
    row("cn real", "<cn type='real'>2.5</cn>", none, none);
    // The entity has to come back by name, as a written character would differ from the markup.
    row("cn constant", "<cn type='constant'>&pi;</cn>", none, none);
    // The sep element separates the two parts of one number; it has to survive between them and
    // must not split the number in two.
    row("cn rational", "<cn type='rational'>1<sep/>2</cn>", none, none);
    row("cn complex-cartesian", "<cn type='complex-cartesian'>3<sep/>4</cn>", none, none);
    row("cn complex-polar", "<cn type='complex-polar'>2<sep/>3</cn>", none, none);
    // The base is an attribute in the text but is laid out as a slot of its own, from which the
    // writer restores it.
    row("cn base 16", "<cn base='16'>12</cn>", none, none);
}

// Reads the markup, writes it and compares loosely with the input, then reads the result and
// writes it again, which must agree to the last character.
void TestEqContentWriter::corpus()
{
    QFETCH(QString, markup);
    QFETCH(quint32, setBits);
    QFETCH(quint32, clearBits);
    // The second guard saves a word that already has setBits in it. As it is destroyed first, the
    // first guard restores the original options.
    OptionGuard on(setBits, true);
    OptionGuard off(clearBits, false);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    const QString written = root.getMathML();
    // The control character U+0001 must not be left in a finished text.
    QVERIFY(!written.contains(QChar(0x0001)));
    QCOMPARE(normalised(innerOfMath(written)), normalised(markup));
    CRootNode again;
    QVERIFY(readMathMLText(&again, written, QStringLiteral("test")));
    // Compared without normalising: after one round the text has the writer's own form, and a
    // further round may not change even a blank.
    QCOMPARE(again.getMathML(), written);
    // The document's content-only form, which hands back a text without
    // presentation elements as written, equals the full rewrite of that text.
    int count = 0;
    QCOMPARE(root.getMathMLPostprocessed(), contentOnlyMathML(written, 0, count));
    // Last, because drawing alters the margins. A row that failed above has already returned and
    // is absent from the sheet.
    corpusSheet().add(root);
}

void TestEqContentWriter::cleanupTestCase()
{
    // The sheet is empty when only other slots were chosen on the command line, and save would
    // then report false.
    if (!corpusSheet().rows.isEmpty())
        QVERIFY(corpusSheet().save(QStringLiteral("content_writer_corpus")));
}

// Looks at the tree behind the text: which formula carries a bound variable's role, which one
// refers to it, and with which flags.
void TestEqContentWriter::layoutRoles()
{
    OptionGuard off(OPT_SHOW_HIDDEN_MARKUP, false);
    {
        // sum: the bound variable copied under the operator carries its role.
        CRootNode root;
        QVERIFY(readMathMLText(&root, math(QStringLiteral(
                                        "<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit>"
                                        "<uplimit><ci>n</ci></uplimit><ci>i</ci></apply>")),
                               QStringLiteral("test")));
        CFormulaNode *carrier = formulaWithRole(root, QStringLiteral("bvar1"), CONTENT_ROLE_CARRIER);
        // Checked on its own, since the next line uses the pointer and a missing role gives null.
        QVERIFY(carrier);
        QVERIFY(carrier->hasFlag(CONTENT_AUXILIARY));
        // The carrier holds the variable's markup and the reference points to the same role, so
        // both must be found under the one name.
        QVERIFY(formulaWithRole(root, QStringLiteral("bvar1"), CONTENT_ROLE_REFERENCE));
        QCOMPARE(firstFormula(root)->content.contentKind, qint8(CONTENT_KIND_SPECIAL));
    }
    {
        // int: the differential after the integrand carries the role.
        CRootNode root;
        QVERIFY(readMathMLText(&root, math(QStringLiteral(
                                        "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit>"
                                        "<uplimit><cn>1</cn></uplimit><ci>f</ci></apply>")),
                               QStringLiteral("test")));
        CFormulaNode *carrier = formulaWithRole(root, QStringLiteral("bvar1"), CONTENT_ROLE_CARRIER);
        QVERIFY(carrier);
        // Unlike the copy under a sum, this carrier is the bvar element itself, which is why it
        // must not be marked auxiliary.
        QCOMPARE(carrier->content.elementName, QStringLiteral("bvar"));
        QVERIFY(!carrier->hasFlag(CONTENT_AUXILIARY));
        // The written text holds the bound variable once.
        QCOMPARE(root.getMathML().count(QStringLiteral("<bvar>")), 1);
    }
    {
        // diff with the prime option and degree 2: the differential is hidden.
        OptionGuard prime(OPT_PRIME_DERIVATIVES, true);
        CRootNode root;
        QVERIFY(readMathMLText(&root, math(QStringLiteral(
                                        "<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar>"
                                        "<ci>f</ci></apply>")),
                               QStringLiteral("test")));
        CFormulaNode *carrier = formulaWithRole(root, QStringLiteral("bvar1"), CONTENT_ROLE_CARRIER);
        QVERIFY(carrier);
        // Hidden on the drawn page but still present in the tree, so the degree below can be
        // written from it.
        QVERIFY(carrier->hasFlag(FBTN_HIDDEN));
        QVERIFY(root.getMathML().contains(QStringLiteral("<degree>")));
    }
}

// The expected texts are exact, with indents of two blanks a level and line feeds; the corpus
// comparison would not notice a change in either.
void TestEqContentWriter::writerForms_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ci token") << "<ci>x</ci>" << "  <ci>x</ci>\n";
    // The line feed follows the start tag, and the indent of the end tag comes straight after the
    // last digit, which looks odd but is the form to keep.
    QTest::newRow("sep before the line feed")
        << "<cn type='rational'>1<sep/>2</cn>" << "  <cn type='rational'>\n1<sep/>2  </cn>\n";
    // The written order is degree and then radicand, the reverse of the order of the slots in the
    // layout.
    QTest::newRow("root writes its slots in reverse")
        << "<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply>"
        << "  <apply>\n    <root/>\n    <degree>\n      <cn>3</cn>\n    </degree>\n    <ci>x</ci>\n  </apply>\n";
    // Three operands are drawn with a plus between each two, so two signs on the page become one
    // element in the text.
    QTest::newRow("infix operators once at the front")
        << "<apply><plus/><ci>a</ci><ci>b</ci><ci>c</ci></apply>"
        << "  <apply>\n    <plus/>\n    <ci>a</ci>\n    <ci>b</ci>\n    <ci>c</ci>\n  </apply>\n";
}

void TestEqContentWriter::writerForms()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    // Drops the line feed after the math start tag, so that the expected texts can begin with the
    // indent of their first element.
    QCOMPARE(innerOfMath(root.getMathML()).mid(1), expected);
}

void TestEqContentWriter::tokenWithoutName()
{
    // A content token whose element name is empty writes its bare text.
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<ci>x</ci>")), QStringLiteral("test")));
    CFormulaNode *token = firstFormula(root);
    QVERIFY(token);
    QCOMPARE(token->content.contentKind, qint8(CONTENT_KIND_TEXT_TOKEN));
    // Only the name is removed; the kind stays a text token, so the writer still takes the branch
    // for tokens.
    token->content.elementName.clear();
    QString text;
    int count = 0;
    token->writeMathML(text, 1, count);
    QCOMPARE(text, QStringLiteral("x"));
    // The count starts at 0 and is raised to 1 by writing this one token.
    QCOMPARE(count, 1);
}

// The stored column is the base attribute found on the number after writing. An empty string
// stands for nothing stored, as looking up a missing attribute gives an empty value.
void TestEqContentWriter::setProperty_data()
{
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("targetSlot");
    QTest::addColumn<QString>("stored");
    // The blanks around the number are dropped before it is stored.
    QTest::newRow("integer with blanks") << " 12 " << "integer" << "0" << "12";
    // Two numbers are not one integer, so nothing is stored, while the next row shows that another
    // type takes its text unchecked.
    QTest::newRow("two numbers") << "1 2" << "integer" << "0" << "";
    QTest::newRow("other type keeps the text") << "x1" << "text" << "0" << "x1";
    // The carrier's slots used here are 0 for the number and 1 for the subscript, so 2 addresses
    // nothing. The negative and the non-numeric target below must be ignored in the same way.
    QTest::newRow("slot number past the slots") << "12" << "integer" << "2" << "";
    QTest::newRow("negative slot number") << "12" << "integer" << "-1" << "";
    QTest::newRow("slot number not a number") << "12" << "integer" << "z" << "";
}

// Reads a number with a base, rewrites the instruction held in the carrier's element name and
// checks what writing then stores on the number.
void TestEqContentWriter::setProperty()
{
    QFETCH(QString, slotText);
    QFETCH(QString, type);
    QFETCH(QString, targetSlot);
    QFETCH(QString, stored);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<cn base='16'>12</cn>")), QStringLiteral("test")));
    CFormulaNode *carrier = firstFormula(root);
    QVERIFY(carrier);
    QCOMPARE(carrier->content.contentKind, qint8(CONTENT_KIND_BASE));
    // The instruction is text with quoted values, so the quotes are part of the search; this keeps
    // the replacement from touching the word elsewhere.
    carrier->content.elementName.replace(QStringLiteral("'integer'"), QLatin1Char('\'') + type + QLatin1Char('\''));
    carrier->content.elementName.replace(QStringLiteral("node='0'"), QStringLiteral("node='%1'").arg(targetSlot));
    // The subscript's token takes the text under test.
    CLineNode *subscript = carrier->lineInFrameAt(1, 0);
    QVERIFY(subscript && subscript->firstChild() && subscript->firstChild()->nodeType == NODE_TOKEN);
    auto *token = static_cast<CPlaneText *>(subscript->firstChild());
    token->text = slotText;
    // Slot 0 holds the number that receives the attribute, slot 1 the subscript that supplies its
    // text.
    CFormulaNode *number = carrier->formulaInFrameAt(0, 0);
    QVERIFY(number);
    // Reading has already set the base. It is removed so that a value found afterwards can only
    // come from the writing.
    number->attributes.removeOtherAttribute(QStringLiteral("base"));
    // Writing is what carries out the instruction, so this call has to come before the attribute
    // is looked at.
    const QString written = root.getMathML();
    QCOMPARE(number->attributes.otherAttributes.value(QStringLiteral("base")), stored);
    // Even when nothing could be stored, the number itself must still be written.
    QVERIFY(written.contains(QStringLiteral("<cn")));
}

void TestEqContentWriter::contentOnly_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("read from content")
        << "<apply><power/><apply><plus/><ci>a</ci><ci>b</ci></apply><cn>2</cn></apply>"
        << "<apply><power/><apply><plus/><ci>a</ci><ci>b</ci></apply><cn>2</cn></apply>";
    // The layout is taken away but not interpreted: a superscript does not become a power, only
    // its two content parts remain.
    QTest::newRow("msup around content keeps their order")
        << "<msup><ci>x</ci><cn>2</cn></msup>" << "<ci>x</ci><cn>2</cn>";
    QTest::newRow("nested presentation goes")
        << "<mrow><mfrac><mrow><ci>a</ci></mrow><ci>b</ci></mfrac></mrow>" << "<ci>a</ci><ci>b</ci>";
}

void TestEqContentWriter::contentOnly()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    const QString form = root.getMathMLPostprocessed();
    // These are prefixes without a closing >, so that tags with attributes are found too. Content
    // names such as min or moment begin the same way and would also match; rows added here have to
    // do without them.
    for (const char *name : {"<mrow", "<mfrac", "<msup", "<mi", "<mn", "<mo"})
        QVERIFY2(!form.contains(QLatin1String(name)), qPrintable(form));
    QCOMPARE(normalised(innerOfMath(form)), normalised(expected));
}

// The flag reports whether the rewrite left any content: a lone mi leaves none, while a ci inside
// an mrow does.
void TestEqContentWriter::contentOnlyReportsEmpty()
{
    int count = 0;
    bool empty = false;
    const QString letter = contentOnlyMathML(math(QStringLiteral("<mi>x</mi>")), 0, count, &empty);
    QVERIFY(empty);
    QCOMPARE(normalised(innerOfMath(letter)).trimmed(), QString());
    // empty is still true from the call before, so this also shows that the function sets the flag
    // back to false.
    contentOnlyMathML(math(QStringLiteral("<mrow><ci>x</ci></mrow>")), 0, count, &empty);
    QVERIFY(!empty);
    // A text that does not parse comes back unchanged.
    const QString broken = QStringLiteral("<math><mi>x</math");
    QCOMPARE(contentOnlyMathML(broken, 0, count, &empty), broken);
    // A text handed back unparsed is not reported as empty, so a caller can tell it from one that
    // held only presentation.
    QVERIFY(!empty);
}

void TestEqContentWriter::plainContentCheck_data()
{
    // A text the check keeps is handed out as the content-only form without
    // being parsed: every doubt has to answer false, so that the rewrite
    // strips what is to be stripped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    auto row = [](const char *name, const char *text, bool kept) {
        QTest::newRow(name) << QString::fromUtf8(text) << kept;
    };
    row("as the writer gives it", "<math display = 'block'>\n  <apply>\n    <plus/>\n    <ci>a</ci>\n"
                                  "    <cn type='integer'>2</cn>\n  </apply>\n</math>\n", true);
    // A namespace prefix is no reason for doubt as long as the name after it is a content element;
    // further down a prefixed mrow is still refused.
    row("prefixed names", "<m:math><m:apply><m:sin/><m:ci>x</m:ci></m:apply></m:math>", true);
    // A > inside quotes does not end the tag, so the check has to follow the quotes while it looks
    // for the end.
    row("quoted > and / in a value", "<math><ci type=\"a>b/c\">x</ci></math>", true);
    row("reference in a token", "<math><ci>&alpha;&lt;</ci></math>", true);
    // One presentation token among content is enough to refuse the whole text.
    row("presentation token inside", "<math><apply><plus/><mi>a</mi><ci>b</ci></apply></math>", false);
    row("empty presentation element", "<math><apply><plus/><ci>a</ci><mspace/></apply></math>", false);
    row("prefixed presentation element", "<m:math><m:mrow><m:ci>x</m:ci></m:mrow></m:math>", false);
    row("unknown element", "<math><ci>x</ci><foo/></math>", false);
    row("text directly in math", "<math>x<ci>y</ci></math>", false);
    // Blank space alone does not count as content, so a math element without any element in it is
    // left to the rewrite.
    row("no element in math", "<math>\n</math>\n", false);
    row("empty math", "<math/>", false);
    // Refused for the comment as such, whatever it contains; the CDATA section and the declaration
    // below are treated the same way.
    row("comment", "<math><!-- <mrow> --><ci>x</ci></math>", false);
    row("CDATA section", "<math><ci><![CDATA[<mi>x</mi>]]></ci></math>", false);
    row("declaration first", "<?xml version='1.0'?><math><ci>x</ci></math>", false);
    row("end tag of another element", "<math><ci>x</cn></math>", false);
    row("math left open", "<math><ci>x</ci>", false);
    row("text after math", "<math><ci>x</ci></math>y", false);
    row("element after math", "<math><ci>x</ci></math><mi>y</mi>", false);
    row("no math first", "<apply><sin/><ci>x</ci></apply>", false);
    row("unquoted value", "<math><ci type=a>x</ci></math>", false);
    // XML does not allow a bare < in an attribute value, nor a blank after the < of a tag, so both
    // texts are left to the real parser.
    row("< in a value", "<math><ci type='<mi>'>x</ci></math>", false);
    row("blank after <", "<math>< mi>x</mi><ci>y</ci></math>", false);
}

void TestEqContentWriter::plainContentCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    // The check works on the text alone, so no formula tree is built here.
    QCOMPARE(isPlainlyContentOnly(text), kept);
}

// The web form has to carry the namespace, and its characters must be escaped once and not twice.
void TestEqContentWriter::webForm()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<mi>&pi;</mi><mo>+</mo><mtext>a &amp; b</mtext>")),
                           QStringLiteral("test")));
    const QString web = root.writeWebMathML(0, false);
    QVERIFY2(web.startsWith(QStringLiteral("<math display = 'inline' xmlns='http://www.w3.org/1998/Math/MathML'>")),
             qPrintable(web));
    QVERIFY2(web.contains(QStringLiteral("&pi;")), qPrintable(web));
    QVERIFY2(web.contains(QStringLiteral("a &amp; b")), qPrintable(web));
    // "&amp;pi;" would show that the ampersand of a finished entity had been escaped again and a
    // browser would print the letters.
    QVERIFY2(!web.contains(QStringLiteral("&amp;pi;")), qPrintable(web));
    // The second argument chooses the display: false gives inline, as above, and true gives block.
    QVERIFY(root.writeWebMathML(0, true).startsWith(QStringLiteral("<math display = 'block'")));
}

// The quotation marks belong to the expected description. A content token has none, so its row
// expects an empty string.
void TestEqContentWriter::describe_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("description");
    QTest::newRow("application of plus") << "<apply><plus/><ci>a</ci><ci>b</ci></apply>" << "\"plus\"";
    QTest::newRow("sin in prefix form") << "<apply><sin/><ci>x</ci></apply>" << "\"sin\"";
    QTest::newRow("special layout") << "<apply><abs/><ci>x</ci></apply>" << "\"abs\"";
    QTest::newRow("root") << "<apply><root/><ci>x</ci></apply>" << "\"root\"";
    QTest::newRow("content token") << "<ci>x</ci>" << "";
}

void TestEqContentWriter::describe()
{
    QFETCH(QString, markup);
    QFETCH(QString, description);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    CFormulaNode *f = firstFormula(root);
    QVERIFY(f);
    QCOMPARE(f->describeMathML(), description);
}

// The names come without quotation marks here; typeDescription adds them and the words after them.
void TestEqContentWriter::describeText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("name");
    QTest::newRow("one number") << "<mn>12</mn>" << "mn";
    QTest::newRow("identifier") << "<mi>x</mi>" << "mi";
    QTest::newRow("content operator token") << "<apply><sin/><ci>x</ci></apply>" << "sin";
}

void TestEqContentWriter::describeText()
{
    QFETCH(QString, markup);
    QFETCH(QString, name);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    CNode *n = firstNode(root);
    // Goes down through the first line of the first slot until something other than a formula
    // turns up. For the application of sin that is the operator's own token, not its operand.
    while (n && n->nodeType == NODE_FORMULA) {
        CLineNode *line = static_cast<CFormulaNode *>(n)->lineInFrameAt(0, 0);
        n = line ? line->firstChild() : nullptr;
    }
    QVERIFY(n && n->nodeType == NODE_TOKEN);
    auto *token = static_cast<CPlaneText *>(n);
    QCOMPARE(token->describeMathML(), name);
    QCOMPARE(token->typeDescription(), QLatin1Char('"') + name + QStringLiteral("\" token element"));
    // A template text names no element.
    token->content.contentKind = 0;
    token->content.mathmlTemplate = QStringLiteral("<mi>///$$$</mi>");
    QCOMPARE(token->describeMathML(), QString());
    QCOMPARE(token->typeDescription(), QString());
}

// Replaces the operator of an application through its line and checks the result in the tree and
// in the written text.
void TestEqContentWriter::switchOperator()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<apply><nop/><ci>a</ci><ci>b</ci></apply>")),
                           QStringLiteral("test")));
    auto *line = static_cast<CLineNode *>(root.firstChild());
    CNode *node = line->firstChild();
    QVERIFY(node);
    // Code 54 stands for divide, as the written text below confirms. The call takes the pointer by
    // reference and sets it to null, so the caller cannot go on using the replaced node.
    CNode *made = line->switchContentOperator(node, 54, true);
    QVERIFY(made);
    QVERIFY(!node);
    // The new node takes the old one's place in the line, here the first.
    QCOMPARE(line->firstChild(), made);
    QVERIFY2(root.getMathML().contains(QStringLiteral("<divide/>")), qPrintable(root.getMathML()));
    // A code that names no operator and a node of another line give nothing.
    CNode *same = made;
    // A refused call returns null. It gets a copy of the pointer, since the function may write to
    // its argument.
    QVERIFY(!line->switchContentOperator(same, 12, true));
    CRootNode other;
    QVERIFY(readMathMLText(&other, math(QStringLiteral("<ci>x</ci>")), QStringLiteral("test")));
    CNode *foreign = firstNode(other);
    QVERIFY(!line->switchContentOperator(foreign, 54, true));
    // The refusal leaves the caller's pointer as it was, in contrast to the successful switch,
    // which cleared it.
    QVERIFY(foreign);
}

// Supplies main with an application object, which the painting of the contact sheet relies on. The
// moc file follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEqContentWriter)
#include "tst_eqcontentwriter.moc"
