// Content MathML read into formulas that keep their meaning: applications in
// function, prefix and infix form with their brackets, piecewise, semantics
// and annotations, fenced lists, content tokens and numbers. Each fixture is
// drawn into a PNG under the build tree; every prefix of a content corpus
// reads without a crash.
#include <QtTest>

#include "AST_TXML.h"
#include "CEqoDrawEngine.h"
#include "CFormulaNode.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "TXML_Parser.h"
#include "EqLibraryStart.h"
#include "MathMLContentReader.h"
#include "MathMLReader.h"
#include "eq_tree_dump.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// The tree with each content node's element name and content type:
// tokens as 'text'<name:type>, formulas as id{name:type}(frames).
QString contentDump(const CNode *n)
{
    if (!n)
        return QStringLiteral("null");
    auto info = [](const CNode *node) {
        QString s = node->content.elementName;
        if (node->content.contentKind)
            s += QLatin1Char(':') + QString::number(node->content.contentKind);
        return s;
    };
    switch (n->nodeType) {
    case NODE_FRAME: {
        QStringList lines;
        for (const CNode *c : static_cast<const CParentNode *>(n)->children())
            lines << contentDump(c);
        return QLatin1Char('[') + lines.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    case NODE_LINE: {
        QStringList items;
        for (const CNode *c : static_cast<const CParentNode *>(n)->children())
            items << contentDump(c);
        return items.isEmpty() ? QStringLiteral("_") : items.join(QLatin1Char(' '));
    }
    case NODE_TOKEN: {
        const auto *t = static_cast<const CPlaneText *>(n);
        QString s = QLatin1Char('\'') + t->text + QLatin1Char('\'');
        const QString i = info(n);
        if (!i.isEmpty())
            s += QLatin1Char('<') + i + QLatin1Char('>');
        return s;
    }
    case NODE_FORMULA: {
        const auto *f = static_cast<const CFormulaNode *>(n);
        QStringList frames;
        for (const CNode *c : f->children())
            frames << contentDump(c);
        return f->buttonId + QLatin1Char('{') + info(n) + QLatin1Char('}') + QLatin1Char('(')
               + frames.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    default:
        return QStringLiteral("?");
    }
}

QString math(const QString &inner)
{
    return QStringLiteral("<math>") + inner + QStringLiteral("</math>");
}

bool savePicture(CRootNode &root, const QString &name)
{
    root.marginLeft = root.marginRight = root.marginTop = root.marginBottom = 6;
    root.recalcTree();
    const double scale = 3;
    QImage image(int(std::ceil(root.width * scale)) + 1, int(std::ceil(root.height * scale)) + 1,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    if (!engine)
        return false;
    engine->plainOutput = 1;
    engine->scale(scale, scale);
    root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
    releaseDrawEngine(engine);
    painter.end();
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return image.save(folder + QStringLiteral("/content_") + file + QStringLiteral(".png"));
}

// Sets option bits for the time of a test.
class OptionGuard
{
public:
    OptionGuard(quint32 bits, bool on)
        : m_word(globalsStorage().currentOptions()->optionWord)
    {
        globalsStorage().currentOptions()->set(bits, on);
    }
    ~OptionGuard() { globalsStorage().currentOptions()->optionWord = m_word; }

private:
    quint32 m_word;
};

CNode *firstNode(CRootNode &root)
{
    auto *line = static_cast<CLineNode *>(root.firstChild());
    return line ? line->firstChild() : nullptr;
}

} // namespace

class TestEqContentReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixtures_data();
    void fixtures();
    void listSeparator_data();
    void listSeparator();
    void brackets_data();
    void brackets();
    void contentInformation();
    void semanticsKeepsAnnotations();
    void annotationText_data();
    void annotationText();
    void boundedBeforeBuilding_data();
    void boundedBeforeBuilding();
    void everyPrefixOfACorpus();
    void repeatedTokensReadAsTheFirst_data();
    void repeatedTokensReadAsTheFirst();
};

void TestEqContentReader::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    QVERIFY(globalsStorage().currentOptions());
}

void TestEqContentReader::fixtures_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<quint32>("setBits");
    QTest::addColumn<quint32>("clearBits");
    QTest::addColumn<QString>("tree");
    const quint32 none = 0;
    auto row = [&](const char *name, const char *markup, quint32 set, quint32 clear, const char *tree) {
        QTest::newRow(name) << QString::fromUtf8(markup) << set << clear << QString::fromUtf8(tree);
    };
    row("plus of three", "<apply><plus/><ci>a</ci><ci>b</ci><ci>c</ci></apply>", none, none,
        "[@empty_frame{apply:9}([@empty_frame{ci:1}(['a']) '+'<plus:10> @empty_frame{ci:1}(['b']) '+'<plus:6> @empty_frame{ci:1}(['c'])])]");
    row("minus of one", "<apply><minus/><ci>a</ci></apply>", none, none,
        "[@empty_frame{apply:9}(['\u2212'<minus:10> @empty_frame{ci:1}(['a'])])]");
    row("minus of two", "<apply><minus/><ci>a</ci><ci>b</ci></apply>", none, none,
        "[@empty_frame{apply:9}([@empty_frame{ci:1}(['a']) '\u2212'<minus:10> @empty_frame{ci:1}(['b'])])]");
    row("factorial of a quotient", "<apply><factorial/><apply><divide/><ci>a</ci><ci>b</ci></apply></apply>", none,
        none,
        "[@empty_frame{apply:9}([@empty_frame{mrow}([(){:2}([@fraction{apply:12}([@empty_frame{ci:1}(['a'])],[@empty_frame{ci:1}(['b'])])])]) '!'<factorial:10>])]");
    row("sin of a sum", "<apply><sin/><apply><plus/><ci>x</ci><ci>y</ci></apply></apply>", none, none,
        "[@empty_frame{apply:9}(['sin'<sin:6> '(' @empty_frame{apply:9}([@empty_frame{ci:1}(['x']) '+'<plus:10> @empty_frame{ci:1}(['y'])]) ')'])]");
    row("sin of x", "<apply><sin/><ci>x</ci></apply>", none, none,
        "[@empty_frame{apply:9}(['sin'<sin:6> @empty_frame{ci:1}(['x'])])]");
    row("rem of one", "<apply><rem/><ci>a</ci></apply>", none, none,
        "[@empty_frame{apply:9}([@empty_frame{ci:1}(['a']) 'mod'<rem:10> @empty_frame{:2}([_])])]");
    row("operator only", "<apply><plus/></apply>", none, none,
        "[@empty_frame{apply:2}(['+'<plus:6>])]");
    row("apply of declare", "<apply><declare/><ci>a</ci></apply>", none, none,
        "[_]");
    row("declare", "<declare><ci>a</ci><cn>1</cn></declare>", none, OPT_SHOW_HIDDEN_MARKUP,
        "[@empty_frame{declare:2}(['declare:' @empty_frame{ci:1}(['a']) '\u2190' @empty_frame{cn:1}(['1'])])]");
    row("piecewise otherwise first",
        "<piecewise><otherwise><cn>0</cn></otherwise><piece><cn>1</cn><apply><gt/><ci>x</ci><cn>0</cn></apply></piece>"
        "<piece><cn>2</cn><ci>y</ci></piece></piecewise>",
        none, none,
        "[{{piecewise:2}([@table ask x ask{:2}([@empty_frame{piece:21}(['\u205f' @empty_frame{cn:1}(['1'])])],[@empty_frame{piece:22}([@empty_frame{apply:9}([@empty_frame{ci:1}(['x']) '>'<gt:10> @empty_frame{cn:1}(['0'])])])],[@empty_frame{piece:21}(['\u205f' @empty_frame{cn:1}(['2'])])],[@empty_frame{piece:22}([@empty_frame{ci:1}(['y'])])],[@empty_frame{otherwise:21}(['\u205f' @empty_frame{cn:1}(['0'])])],[@empty_frame{otherwise:22}(['otherwise'])])])]");
    row("piecewise otherwise twice",
        "<piecewise><otherwise><cn>0</cn></otherwise><otherwise><cn>9</cn></otherwise></piecewise>", none, none,
        "[{{piecewise:2}([@table ask x ask{:2}([@empty_frame{otherwise:21}(['\u205f' @empty_frame{cn:1}(['9'])])],[@empty_frame{otherwise:22}(['otherwise'])])])]");
    row("log of x", "<apply><log/><ci>x</ci></apply>", none, none,
        "[@empty_frame{apply:12}([@sub{:2}(['log'],[@empty_frame{logbase:2}([@empty_frame{cn:1}(['10'])])]) @empty_frame{ci:1}(['x'])])]");
    row("log base 2", "<apply><log/><ci>x</ci><logbase><cn>2</cn></logbase></apply>", none, none,
        "[@empty_frame{apply:12}([@sub{:2}(['log'],[@empty_frame{logbase:2}([@empty_frame{cn:1}(['2'])])]) @empty_frame{ci:1}(['x'])])]");
    row("square root", "<apply><root/><ci>x</ci></apply>", none, none,
        "[@sqrt{apply:19}([@empty_frame{ci:1}(['x'])])]");
    row("cube root", "<apply><root/><ci>x</ci><degree><cn>3</cn></degree></apply>", none, none,
        "[@root{apply:19}([@empty_frame{ci:1}(['x'])],[@empty_frame{degree:2}([@empty_frame{cn:1}(['3'])])])]");
    row("power of a sum", "<apply><power/><apply><plus/><ci>a</ci><ci>b</ci></apply><cn>2</cn></apply>", none, none,
        "[@sup{apply:12}([@empty_frame{:2}(['(' @empty_frame{apply:9}([@empty_frame{ci:1}(['a']) '+'<plus:10> @empty_frame{ci:1}(['b'])]) ')'])],[@empty_frame{cn:1}(['2'])])]");
    row("power of a", "<apply><power/><ci>a</ci><cn>2</cn></apply>", none, none,
        "[@sup{apply:12}([@empty_frame{ci:1}(['a'])],[@empty_frame{cn:1}(['2'])])]");
    row("abs", "<apply><abs/><ci>x</ci></apply>", none, none,
        "[@abs{apply:12}([@empty_frame{ci:1}(['x'])])]");
    row("exp", "<apply><exp/><ci>x</ci></apply>", none, none,
        "[@sup{apply:12}(['\u2147'],[@empty_frame{ci:1}(['x'])])]");
    row("inverse of f", "<apply><apply><inverse/><ci>f</ci></apply><ci>x</ci></apply>", none, none,
        "[@empty_frame{apply:9}([@sup{apply:12}([@empty_frame{ci:1}(['f'])],['\u2212' '1']) @empty_frame{:2}(['(' @empty_frame{ci:1}(['x']) ')'])])]");
    row("divide", "<apply><divide/><apply><plus/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>", none, none,
        "[@fraction{apply:12}([@empty_frame{apply:9}([@empty_frame{ci:1}(['a']) '+'<plus:10> @empty_frame{ci:1}(['b'])])],[@empty_frame{ci:1}(['c'])])]");
    row("quotient", "<apply><quotient/><ci>a</ci><ci>b</ci></apply>", none, none,
        "[@floor{apply:12}([@fraction{:2}([@empty_frame{ci:1}(['a'])],[@empty_frame{ci:1}(['b'])])])]");
    row("mean of three", "<apply><mean/><ci>a</ci><ci>b</ci><ci>c</ci></apply>", OPT_COMMA_SEPARATOR, none,
        "[<>{apply:12}([@empty_frame{ci:1}(['a']) ',' @empty_frame{ci:1}(['b']) ',' @empty_frame{ci:1}(['c'])])]");
    row("max of a set", "<apply><max/><ci>a</ci><ci>b</ci></apply>", OPT_COMMA_SEPARATOR, none,
        "[@empty_frame{apply:2}(['max'<max:6> @empty_frame{:2}(['{' @empty_frame{ci:1}(['a']) ',' @empty_frame{ci:1}(['b']) '}'])])]");
    row("moment without a degree", "<apply><moment/><ci>X</ci></apply>", none, none,
        "[<>{apply:13}([@sup{:2}([@empty_frame{ci:1}(['X'])],[@empty_frame{degree:2}([_])])])]");
    row("moment about, kept beside the operator",
        "<apply><moment/><degree><cn>3</cn></degree><momentabout><ci>p</ci></momentabout><ci>X</ci></apply>", none,
        OPT_SHOW_HIDDEN_MARKUP,
        "[<>{apply:13}([@sup{:2}([@empty_frame{ci:1}(['X'])],[@empty_frame{degree:2}([@empty_frame{cn:1}(['3'])])])])]");
    row("moment about, shown before a bar",
        "<apply><moment/><degree><cn>3</cn></degree><momentabout><ci>p</ci></momentabout><ci>X</ci></apply>",
        OPT_SHOW_HIDDEN_MARKUP, none,
        "[<>{apply:13}([@sup{:2}([@empty_frame{momentabout:2}([@empty_frame{ci:1}(['p'])]) '|' @empty_frame{ci:1}(['X'])],[@empty_frame{degree:2}([@empty_frame{cn:1}(['3'])])])])]");
    row("moment about without an operand",
        "<apply><moment/><momentabout><ci>p</ci></momentabout></apply>", OPT_SHOW_HIDDEN_MARKUP, none,
        "[<>{apply:13}([@sup{:2}([@empty_frame{momentabout:2}([@empty_frame{ci:1}(['p'])]) '|'],[@empty_frame{degree:2}([_])])])]");
    row("inverse alone", "<inverse/>", none, none,
        "[_]");
    row("arcsin token", "<arcsin/>", none, OPT_ARC_AS_INVERSE,
        "['arcsin'<arcsin:6>]");
    row("arcsin power", "<arcsin/>", OPT_ARC_AS_INVERSE, none,
        "[@sup{arcsin:6}(['sin'],['\u2212' '1'])]");
    row("bvar of text", "<bvar>x</bvar>", none, none,
        "[_]");
    row("semantics hidden",
        "<semantics><ci>x</ci><annotation-xml encoding='MathML-Content'><ci>y</ci></annotation-xml>"
        "<annotation-xml encoding='MathML-Presentation'><mi>z</mi></annotation-xml></semantics>",
        none, OPT_SHOW_HIDDEN_MARKUP,
        "[@empty_frame{semantics:15}([@empty_frame{ci:1}(['x'])])]");
    row("semantics shown",
        "<semantics><ci>x</ci><annotation-xml encoding='MathML-Content'><ci>y</ci></annotation-xml>"
        "<annotation-xml encoding='MathML-Presentation'><mi>z</mi></annotation-xml></semantics>",
        OPT_SHOW_HIDDEN_MARKUP, none,
        "[@empty_frame{semantics:15}([@empty_frame{ci:1}(['x']) @sub{msub}([@empty_frame{mrow}(['|'])],[@empty_frame{mrow}(['P'])]) @empty_frame{annotation-xml:2}(['z']) @sub{msub}([@empty_frame{mrow}(['|'])],[@empty_frame{mrow}(['C'])]) @empty_frame{annotation-xml:2}([@empty_frame{ci:1}(['y'])])])]");
    row("interval open-closed", "<interval closure='open-closed'><ci>a</ci><ci>b</ci></interval>", none, none,
        "[@empty_frame{interval:2}(['(' @empty_frame{ci:1}(['a']) ',' @empty_frame{ci:1}(['b']) ']'])]");
    row("interval closed", "<interval closure='closed'><ci>a</ci><ci>b</ci></interval>", none, none,
        "[@empty_frame{interval:2}(['[' @empty_frame{ci:1}(['a']) ',' @empty_frame{ci:1}(['b']) ']'])]");
    row("interval of one", "<interval><ci>a</ci></interval>", none, none,
        "[@empty_frame{interval:2}(['[' @empty_frame{ci:1}(['a']) ',' @empty_frame{:2}([_]) ']'])]");
    row("interval of three", "<interval><ci>a</ci><ci>b</ci><ci>c</ci></interval>", none, none,
        "[@empty_frame{interval:2}(['[' @empty_frame{ci:1}(['a']) ',' @empty_frame{ci:1}(['b']) @empty_frame{ci:1}(['c']) ']'])]");
    row("set builder hidden",
        "<set><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition><ci>x</ci></set>",
        none, OPT_SHOW_HIDDEN_MARKUP,
        "[@empty_frame{set:8}(['{' @empty_frame{ci:1}(['x']) '|' @empty_frame{condition:2}([@empty_frame{apply:9}([@empty_frame{ci:1}(['x']) '>'<gt:10> @empty_frame{cn:1}(['0'])])]) '}'])]");
    row("set builder shown",
        "<set><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply></condition><ci>x</ci></set>",
        OPT_SHOW_HIDDEN_MARKUP, none,
        "[@empty_frame{set:8}(['{' @empty_frame{ci:1}(['x']) @sub{:2}([@empty_frame{mrow}(['|'])],[@empty_frame{mrow}([@empty_frame{bvar:2}([@empty_frame{ci:1}(['x'])])])]) @empty_frame{condition:2}([@empty_frame{apply:9}([@empty_frame{ci:1}(['x']) '>'<gt:10> @empty_frame{cn:1}(['0'])])]) '}'])]");
    row("set of bvar and condition", "<set><bvar><ci>x</ci></bvar><condition><ci>p</ci></condition></set>", none,
        none,
        "[@empty_frame{set:8}(['{' @empty_frame{bvar:2}([@empty_frame{ci:1}(['x'])]) '|' @empty_frame{condition:2}([@empty_frame{ci:1}(['p'])]) '}'])]");
    row("empty list", "<list/>", none, none,
        "[@empty_frame{list:2}(['[' ']'])]");
    row("lambda", "<lambda><bvar><ci>x</ci></bvar><domainofapplication><ci>D</ci></domainofapplication><ci>x</ci></lambda>",
        none, none,
        "[@empty_frame{lambda:2}(['\u03bb' '(' @empty_frame{bvar:2}([@empty_frame{ci:1}(['x'])]) ':' @empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['D'])]) ',' @empty_frame{ci:1}(['x']) ')'])]");
    row("lambda restriction", "<lambda><domainofapplication><ci>D</ci></domainofapplication><ci>f</ci></lambda>",
        none, none,
        "[@sub{lambda:18}([@empty_frame{mrow}([@empty_frame{ci:1}(['f']) '|'])],[@empty_frame{mrow}([@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['D'])])])])]");
    row("vector", "<vector><ci>a</ci><ci>b</ci></vector>", none, none,
        "[@empty_frame{vector:2}(['(' @table ask x ask{:2}([@empty_frame{ci:1}(['a'])],[@empty_frame{ci:1}(['b'])]) ')'])]");
    row("matrix", "<matrix><matrixrow><ci>a</ci><ci>b</ci></matrixrow><matrixrow><ci>c</ci><ci>d</ci></matrixrow></matrix>",
        none, none,
        "[@empty_frame{matrix:7}(['(' @table ask x ask{:2}([@empty_frame{ci:1}(['a'])],[@empty_frame{ci:1}(['b'])],[@empty_frame{ci:1}(['c'])],[@empty_frame{ci:1}(['d'])]) ')'])]");
    row("empty vector", "<vector/>", none, none,
        "[(){vector:2}([@empty_frame{:2}([_])])]");
    row("matrix by a rule hidden",
        "<matrix><bvar><ci>i</ci></bvar><condition><apply><leq/><ci>i</ci><ci>n</ci></apply></condition>"
        "<ci>f</ci></matrix>",
        none, OPT_SHOW_HIDDEN_MARKUP,
        "[@empty_frame{matrix:8}(['(' @empty_frame{ci:1}(['f']) '|' @empty_frame{condition:2}([@empty_frame{apply:9}([@empty_frame{ci:1}(['i']) '\u2264'<leq:10> @empty_frame{ci:1}(['n'])])]) ')'])]");
    row("matrix by a rule shown",
        "<matrix><bvar><ci>i</ci></bvar><condition><apply><leq/><ci>i</ci><ci>n</ci></apply></condition>"
        "<ci>f</ci></matrix>",
        OPT_SHOW_HIDDEN_MARKUP, none,
        "[@empty_frame{matrix:8}(['(' @empty_frame{ci:1}(['f']) @sub{:2}([@empty_frame{mrow}(['|'])],[@empty_frame{mrow}([@empty_frame{bvar:2}([@empty_frame{ci:1}(['i'])])])]) @empty_frame{condition:2}([@empty_frame{apply:9}([@empty_frame{ci:1}(['i']) '\u2264'<leq:10> @empty_frame{ci:1}(['n'])])]) ')'])]");
    row("matrix by a rule over a domain",
        "<matrix><bvar><ci>i</ci></bvar><domainofapplication><ci>D</ci></domainofapplication><ci>f</ci></matrix>",
        none, none,
        "[@empty_frame{matrix:8}(['(' @empty_frame{ci:1}(['f']) '|' @empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['D'])]) ')'])]");
    // Rules over a domain show the rule and its domain, not a list of the
    // children.
    row("set by a rule over a domain",
        "<set><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication>"
        "<apply><ci>f</ci><ci>x</ci></apply></set>",
        none, none, 
        "[@empty_frame{set:8}(['{' @empty_frame{apply:9}([@empty_frame{ci:1}(['f']) @empty_frame{:2}(['(' @empty_frame{ci:1}(['x']) ')'])]) '|' @empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])]) '}'])]");
    row("list by a rule over a domain",
        "<list><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication><ci>x</ci></list>",
        none, none, 
        "[@empty_frame{list:8}(['[' @empty_frame{ci:1}(['x']) '|' @empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])]) ']'])]");
    row("vector by a rule over a domain",
        "<vector><bvar><ci>i</ci></bvar><domainofapplication><ci>D</ci></domainofapplication><ci>f</ci></vector>",
        none, none, 
        "[@empty_frame{vector:8}(['(' @empty_frame{ci:1}(['f']) '|' @empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['D'])]) ')'])]");
    row("max over a domain", "<apply><max/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['max'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['f'])])]");
    row("min over a domain with a bound variable",
        "<apply><min/><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication><ci>x</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['min'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['x'])])]");
    row("union over a domain",
        "<apply><union/><domainofapplication><ci>I</ci></domainofapplication><ci>S</ci></apply>", none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['\u22C3'<mo>],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['I'])])]) @empty_frame{ci:1}(['S'])])]");
    row("mean over a domain", "<apply><mean/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['mean'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['f'])])]");
    row("mean over a domain with a bound variable",
        "<apply><mean/><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication><ci>x</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['mean'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['x'])])]");
    row("variance over a domain without a bound variable",
        "<apply><variance/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['variance'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['f'])])]");
    row("sdev over a domain",
        "<apply><sdev/><domainofapplication><ci>A</ci></domainofapplication><ci>f</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['sdev'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['f'])])]");
    row("variance over a domain",
        "<apply><variance/><bvar><ci>x</ci></bvar><domainofapplication><ci>A</ci></domainofapplication>"
        "<ci>x</ci></apply>",
        none, none, 
        "[@empty_frame{apply:12}([@under{:2}(['variance'],[@empty_frame{domainofapplication:2}([@empty_frame{ci:1}(['A'])])]) @empty_frame{ci:1}(['x'])])]");
    row("matrix without rows", "<matrix><ci>a</ci></matrix>", none, none,
        "[(){matrix:2}([@empty_frame{:2}([_])])]");
    row("ci", "<ci>x</ci>", none, none,
        "[@empty_frame{ci:1}(['x'])]");
    row("ci vector", "<ci type='vector'>v</ci>", none, none,
        "[@empty_frame{ci:1}(['v'])]");
    row("csymbol", "<csymbol>H</csymbol>", none, none,
        "[@empty_frame{csymbol:1}(['H'])]");
    row("cn minus five", "<cn>-5</cn>", none, none,
        "[@empty_frame{cn:1}(['\u2212' '5'])]");
    row("cn base 16", "<cn base='16'>12</cn>", none, none,
        "[@sub{<apply><set-property node='0' name='base' type='integer' value='1' /></apply>:3}([(){cn:1}([@empty_frame{mrow}(['12'])])],['16'])]");
    row("cn rational", "<cn type='rational'>1<sep/>2</cn>", none, none,
        "[@fraction{cn:2}([@empty_frame{:2}(['1'])],[@empty_frame{:2}(['2'])])]");
    row("cn rational no numerator", "<cn type='rational'><sep/>2</cn>", none, none,
        "[@fraction{cn:2}([@empty_frame{:2}([_])],[@empty_frame{:2}(['2'])])]");
    row("cn trailing sep", "<cn type='rational'>1<sep/></cn>", none, none,
        "[@empty_frame{cn:1}(['1'])]");
    row("cn complex-cartesian", "<cn type='complex-cartesian'>3<sep/>4</cn>", none, none,
        "[@empty_frame{cn:3}([@empty_frame{:3}(['3']) '+' '\u2148' '\u2062' @empty_frame{:3}(['4'])])]");
    row("cn complex-polar", "<cn type='complex-polar'>2<sep/>3</cn>", none, none,
        "[@empty_frame{cn:4}([@empty_frame{:4}(['2']) '\u2062' @sup{:2}(['\u2147'],[@empty_frame{:2}(['\u2148' '\u2062' @empty_frame{:4}(['3'])])])])]");
}

void TestEqContentReader::fixtures()
{
    QFETCH(QString, markup);
    QFETCH(quint32, setBits);
    QFETCH(quint32, clearBits);
    QFETCH(QString, tree);
    OptionGuard on(setBits, true);
    OptionGuard off(clearBits, false);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    QCOMPARE(contentDump(&root), tree);
    QVERIFY(savePicture(root, QString::fromLatin1(QTest::currentDataTag())));
}

void TestEqContentReader::listSeparator_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("tree");
    QTest::newRow("option set: a comma") << true
                                         << "[@empty_frame{apply:9}([@empty_frame{ci:1}(['f']) @empty_frame{:2}(['(' "
                                            "@empty_frame{ci:1}(['x']) ',' @empty_frame{ci:1}(['y']) ')'])])]";
    QTest::newRow("option clear: the locale's group separator")
        << false
        << "[@empty_frame{apply:9}([@empty_frame{ci:1}(['f']) @empty_frame{:2}(['(' @empty_frame{ci:1}(['x']) '.' "
           "@empty_frame{ci:1}(['y']) ')'])])]";
}

void TestEqContentReader::listSeparator()
{
    QFETCH(bool, comma);
    QFETCH(QString, tree);
    OptionSet *options = globalsStorage().currentOptions();
    const QLocale before = options->locale;
    options->locale = QLocale(QLocale::German, QLocale::Germany);
    OptionGuard guard(OPT_COMMA_SEPARATOR, comma);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(QStringLiteral("<apply><ci>f</ci><ci>x</ci><ci>y</ci></apply>")),
                           QStringLiteral("test")));
    options->locale = before;
    QCOMPARE(contentDump(&root), tree);
    QVERIFY(savePicture(root, QStringLiteral("separator_") + QString::number(comma)));
}

void TestEqContentReader::brackets_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("brackets");
    const QString a = QStringLiteral("<ci>a</ci>"), b = QStringLiteral("<ci>b</ci>"), c = QStringLiteral("<ci>c</ci>");
    auto apply = [](const char *op, const QString &x, const QString &y) {
        return QStringLiteral("<apply><%1/>%2%3</apply>").arg(QLatin1String(op), x, y);
    };
    QTest::newRow("a - (b - c)") << apply("minus", a, apply("minus", b, c)) << 1;
    QTest::newRow("(a - b) - c") << apply("minus", apply("minus", a, b), c) << 0;
    QTest::newRow("a + b c") << apply("plus", a, apply("times", b, c)) << 0;
    QTest::newRow("(a + b) c") << apply("times", apply("plus", a, b), c) << 1;
    QTest::newRow("(a => b) = c") << apply("eq", apply("implies", a, b), c) << 1;
    QTest::newRow("a = b => c") << apply("implies", apply("eq", a, b), c) << 0;
    QTest::newRow("(a and b) = c") << apply("eq", apply("and", a, b), c) << 1;
    QTest::newRow("operands of a fraction") << apply("divide", apply("plus", a, b), apply("minus", b, c)) << 0;
}

namespace {
int countBrackets(const CNode *node)
{
    int n = 0;
    if (node->nodeType == NODE_FORMULA && static_cast<const CFormulaNode *>(node)->buttonId == QLatin1String("()")
        && node->content.contentKind == CONTENT_KIND_PART)
        ++n;
    if (node->nodeType != NODE_TOKEN) {
        for (const CNode *c : static_cast<const CParentNode *>(node)->children())
            n += countBrackets(c);
    }
    return n;
}
} // namespace

void TestEqContentReader::brackets()
{
    QFETCH(QString, markup);
    QFETCH(int, brackets);
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test")));
    QCOMPARE(countBrackets(&root), brackets);
    QVERIFY(savePicture(root, QStringLiteral("brackets_") + QString::fromLatin1(QTest::currentDataTag())));

    // The bracket update takes a needless bracket away again and puts a
    // needed one back: strip the operand's bracket, then let it decide.
    if (brackets == 1) {
        auto *outer = static_cast<CFormulaNode *>(firstNode(root));
        outer->adjustFractionSlots();
        QCOMPARE(countBrackets(&root), 1);
    }
}

void TestEqContentReader::contentInformation()
{
    {
        CRootNode root;
        QVERIFY(readMathMLText(&root, math(QStringLiteral("<ci type='vector'>v</ci><ci type='Vector'>w</ci>")),
                               QStringLiteral("test")));
        auto *line = static_cast<CLineNode *>(root.firstChild());
        QCOMPARE(line->childCount(), 2);
        auto *bold = static_cast<CFormulaNode *>(line->childAt(0))->singleSlotText();
        auto *plain = static_cast<CFormulaNode *>(line->childAt(1))->singleSlotText();
        QVERIFY(bold && plain);
        QVERIFY(bold->textStyleRecord().bold);
        QVERIFY(!plain->textStyleRecord().bold);
        QCOMPARE(line->childAt(0)->content.elementName, QStringLiteral("ci"));
        QString type;
        QCOMPARE(line->childAt(0)->attributes.findOtherAttribute(QStringLiteral("type"), type), 0);
        QCOMPARE(type, QStringLiteral("vector"));
    }
    {
        OptionGuard hidden(OPT_SHOW_HIDDEN_MARKUP, false);
        CRootNode root;
        QVERIFY(readMathMLText(&root, math(QStringLiteral("<declare><ci>a</ci><cn>1</cn></declare>")),
                               QStringLiteral("test")));
        CNode *declare = firstNode(root);
        QVERIFY(declare->hasFlag(FBTN_HIDDEN));
        root.recalcTree();
        QCOMPARE(declare->width, 0.0);
    }
    {
        CRootNode root;
        QVERIFY(readMathMLText(&root,
                               math(QStringLiteral("<cn type='rational'>1<sep/>2</cn>"
                                                   "<cn type='complex-cartesian'><sep/>4</cn>"
                                                   "<cn base='16'>FF</cn>")),
                               QStringLiteral("test")));
        auto *line = static_cast<CLineNode *>(root.firstChild());
        QCOMPARE(line->childCount(), 3);
        auto *numerator = static_cast<CFormulaNode *>(line->childAt(0))->formulaInFrameAt(0, 0);
        QVERIFY(numerator);
        QCOMPARE(numerator->content.right, sepMarkText());
        CLineNode *imaginaryLine = firstInnerLine(line->childAt(1));
        QVERIFY(imaginaryLine);
        QCOMPARE(imaginaryLine->childCount(), 3);
        QCOMPARE(imaginaryLine->childAt(2)->content.left, sepMarkText());
        QVERIFY(!imaginaryLine->childAt(2)->hasFlag(FBTN_READ_ONLY_2));
        QVERIFY(imaginaryLine->childAt(0)->hasFlag(CONTENT_AUXILIARY));
        auto *base = static_cast<CFormulaNode *>(line->childAt(2));
        QCOMPARE(base->content.contentKind, qint8(CONTENT_KIND_BASE));
        QCOMPARE(base->content.extraText, QStringLiteral("msub"));
    }
}

void TestEqContentReader::semanticsKeepsAnnotations()
{
    OptionGuard shown(OPT_SHOW_HIDDEN_MARKUP, false);
    CRootNode root;
    QVERIFY(readMathMLText(&root,
                           math(QStringLiteral("<semantics><apply><plus/><ci>a</ci><ci>b</ci></apply>"
                                               "<annotation-xml encoding='MathML-Content'><ci>y</ci></annotation-xml>"
                                               "<annotation encoding='TeX'>\na+b</annotation></semantics>")),
                           QStringLiteral("test")));
    CNode *semantics = firstNode(root);
    QVERIFY(semantics);
    QCOMPARE(semantics->content.elementName, QStringLiteral("semantics"));
    QCOMPARE(semantics->content.contentKind, qint8(CONTENT_KIND_SEMANTICS));
    // The expression's precedence (plus) stays on the row; the annotations
    // wait in the hidden line.
    QCOMPARE(int(semantics->content.contentFlagA), 6);
    QVERIFY(semantics->companion && semantics->companion->nodeType == NODE_LINE);
    auto *hidden = static_cast<CParentNode *>(semantics->companion);
    QCOMPARE(hidden->childCount(), 2);
    // The content annotation kept as text in an annotation node.
    QCOMPARE(hidden->childAt(0)->content.elementName, QStringLiteral("annotation-xml"));
    QCOMPARE(hidden->childAt(0)->content.contentKind, qint8(CONTENT_KIND_ANNOTATION));
    QVERIFY(hidden->childAt(0)->content.mathmlTemplate.contains(QStringLiteral("<ci>")));
    QCOMPARE(hidden->childAt(1)->content.contentKind, qint8(CONTENT_KIND_ANNOTATION));
    QCOMPARE(hidden->childAt(1)->content.mathmlTemplate, QStringLiteral("a+b\n"));
    QCOMPARE(contentDump(semantics),
             QStringLiteral("@empty_frame{semantics:15}([@empty_frame{apply:9}([@empty_frame{ci:1}(['a']) "
                            "'+'<plus:10> @empty_frame{ci:1}(['b'])])])"));
}

void TestEqContentReader::annotationText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("role");
    QTest::newRow("text") << "<annotation>x+1</annotation>" << "x+1\n";
    QTest::newRow("ends with a line feed") << "<annotation>x+1\n</annotation>" << "x+1\n";
    QTest::newRow("starts with a line feed") << "<annotation>\nx+1</annotation>" << "\nx+1\n\u0001";
    QTest::newRow("empty") << "<annotation/>" << "";
}

void TestEqContentReader::annotationText()
{
    // The annotation element straight from the parser, as semantics hands it on.
    QFETCH(QString, markup);
    QFETCH(QString, role);
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    QCOMPARE(parseXmlText(QStringLiteral("test"), markup, &tree, messages, 0), 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *annotation = tree->findTag(QStringLiteral("annotation"));
    QVERIFY(annotation);
    CRootNode root;
    auto *line = static_cast<CLineNode *>(root.firstChild());
    CNode *node = line->readAnnotation(annotation);
    QVERIFY(node);
    QCOMPARE(node->content.contentKind, qint8(CONTENT_KIND_ANNOTATION));
    QCOMPARE(node->content.mathmlTemplate, role);
}

void TestEqContentReader::boundedBeforeBuilding_data()
{
    QTest::addColumn<QString>("markup");
    QString cells;
    for (int i = 0; i < 4; ++i)
        cells += QStringLiteral("<ci>a</ci>");
    QString matrix;
    for (int i = 0; i < 4; ++i)
        matrix += QStringLiteral("<matrixrow>") + cells + QStringLiteral("</matrixrow>");
    QString many;
    for (int i = 0; i < 11; ++i)
        many += QStringLiteral("<ci>a</ci>");
    // Four rows of four cells: each element stays within the bound, the table does not.
    QTest::newRow("matrix of 16 cells") << QStringLiteral("<matrix>") + matrix + QStringLiteral("</matrix>");
    QTest::newRow("vector of 11") << QStringLiteral("<vector>") + many + QStringLiteral("</vector>");
    QTest::newRow("set of 11") << QStringLiteral("<set>") + many + QStringLiteral("</set>");
    QTest::newRow("apply of 11") << QStringLiteral("<apply><plus/>") + many + QStringLiteral("</apply>");
}

void TestEqContentReader::boundedBeforeBuilding()
{
    QFETCH(QString, markup);
    MathMLReadLimits limits;
    limits.maxChildren = 10;
    CRootNode root;
    QVERIFY(readMathMLText(&root, math(markup), QStringLiteral("test"), QString(), limits));
    auto *line = static_cast<CLineNode *>(root.firstChild());
    QCOMPARE(line->childCount(), 1);
    QCOMPARE(line->firstChild()->content.elementName, QStringLiteral("merror"));
    // Within the bound the same element is read.
    limits.maxChildren = 50;
    CRootNode again;
    QVERIFY(readMathMLText(&again, math(markup), QStringLiteral("test"), QString(), limits));
    QVERIFY(firstNode(again)->content.elementName != QLatin1String("merror"));
}

void TestEqContentReader::everyPrefixOfACorpus()
{
    const QString corpus = math(QStringLiteral(
        "<apply><eq/><apply><plus/><apply><sin/><ci>x</ci></apply><cn type='rational'>1<sep/>2</cn></apply>"
        "<piecewise><piece><cn base='16'>FF</cn><apply><gt/><ci>x</ci><cn>0</cn></apply></piece>"
        "<otherwise><cn type='complex-polar'>1<sep/><pi/></cn></otherwise></piecewise></apply>"
        "<semantics><set><bvar><ci>x</ci></bvar><condition><apply><in/><ci>x</ci><reals/></apply></condition>"
        "<ci>x</ci></set><annotation-xml encoding='MathML-Content'><ci>y</ci></annotation-xml>"
        "<annotation>\nt</annotation></semantics>"
        "<lambda><bvar><ci>x</ci></bvar><interval closure='open'><cn>-1</cn><cn>1</cn></interval></lambda>"
        "<matrix><matrixrow><cn>1</cn><ci>b</ci></matrixrow></matrix><apply><inverse/><ci>f</ci></apply>"
        "<apply><rem/><ci>a</ci></apply><declare><ci>a</ci></declare><apply><factorial/><apply><divide/>"
        "<ci>a</ci><ci>b</ci></apply></apply>"));
    for (int n = 0; n <= corpus.size(); ++n) {
        CRootNode root;
        readMathMLText(&root, corpus.left(n), QStringLiteral("test"));
        root.recalcTree();
    }
    CRootNode whole;
    QVERIFY(readMathMLText(&whole, corpus, QStringLiteral("test")));
    QVERIFY(savePicture(whole, QStringLiteral("corpus")));
    // The presentation writer takes the formulas as they are.
    QVERIFY(whole.getMathML().contains(QStringLiteral("<math")));
    // A copy and the stream form keep the content information and the hidden lines.
    CFrameNode copy(whole);
    QCOMPARE(contentDump(&copy), contentDump(&whole).mid(0));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        whole.storeTree(out);
    }
    CRootNode loaded;
    QDataStream in(bytes);
    QVERIFY(loaded.loadTree(in));
    QCOMPARE(contentDump(&loaded), contentDump(&whole));
    auto *line = static_cast<CLineNode *>(loaded.firstChild());
    int hidden = 0;
    for (CNode *n : line->children())
        hidden += n->companion ? 1 : 0;
    QVERIFY(hidden >= 2);
}

void TestEqContentReader::repeatedTokensReadAsTheFirst_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("identifiers in a script")
        << QStringList{QStringLiteral("<ci>x</ci>"), QStringLiteral("<apply><power/><ci>y</ci><ci>x</ci></apply>")};
    QTest::newRow("numbers with a minus")
        << QStringList{QStringLiteral("<cn>-1</cn>"), QStringLiteral("<apply><power/><cn>2</cn><cn>-1</cn></apply>"),
                       QStringLiteral("<cn>2</cn>")};
    QTest::newRow("one text in three tokens")
        << QStringList{QStringLiteral("<cn>2</cn>"), QStringLiteral("<ci>2</ci>"), QStringLiteral("<csymbol>2</csymbol>")};
    QTest::newRow("function and argument")
        << QStringList{QStringLiteral("<apply><ci>f</ci><ci>x</ci></apply>"), QStringLiteral("<ci>f</ci>")};
    QTest::newRow("fraction slots")
        << QStringList{QStringLiteral("<apply><divide/><ci>a</ci><cn>3</cn></apply>"), QStringLiteral("<ci>a</ci>"),
                       QStringLiteral("<cn>3</cn>")};
    QTest::newRow("limits of a sum")
        << QStringList{QStringLiteral("<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit>"
                                      "<uplimit><ci>n</ci></uplimit><ci>k</ci></apply>"),
                       QStringLiteral("<ci>n</ci>"), QStringLiteral("<ci>i</ci>")};
    QTest::newRow("character reference")
        << QStringList{QStringLiteral("<ci>&#x3B1;</ci>"), QStringLiteral("<apply><power/><ci>b</ci><ci>&#x3B1;</ci></apply>")};
    QTest::newRow("operators at two levels")
        << QStringList{QStringLiteral("<apply><plus/><ci>a</ci><ci>b</ci></apply>"),
                       QStringLiteral("<apply><power/><ci>e</ci><apply><plus/><cn>1</cn><ci>a</ci></apply></apply>")};
    QTest::newRow("two operators")
        << QStringList{QStringLiteral("<apply><plus/><ci>a</ci><ci>b</ci></apply>"),
                       QStringLiteral("<apply><minus/><ci>a</ci><ci>b</ci></apply>")};
    QTest::newRow("function operators")
        << QStringList{QStringLiteral("<apply><sin/><ci>x</ci></apply>"),
                       QStringLiteral("<apply><times/><apply><sin/><ci>y</ci></apply><ci>x</ci></apply>")};
    QTest::newRow("an operator with attributes")
        << QStringList{QStringLiteral("<apply><tendsto type='above'/><ci>x</ci><cn>0</cn></apply>"),
                       QStringLiteral("<apply><tendsto/><ci>x</ci><cn>0</cn></apply>")};
    QTest::newRow("attributes beside plain tokens")
        << QStringList{QStringLiteral("<ci type='vector'>v</ci>"), QStringLiteral("<ci>v</ci>"),
                       QStringLiteral("<cn type='integer'>4</cn>"), QStringLiteral("<cn>4</cn>")};
}

// Tokens met again in one reading are read as when they are met first: the
// elements read twice over in one reading equal each element read on its own,
// put side by side (content names and types, style numbers and marks).
void TestEqContentReader::repeatedTokensReadAsTheFirst()
{
    QFETCH(QStringList, elements);
    CRootNode together;
    QVERIFY(readMathMLText(&together, math(elements.join(QString()) + elements.join(QString())), QStringLiteral("test")));
    CRootNode alone;
    QVERIFY(readMathMLText(&alone, math(QString()), QStringLiteral("test")));
    QCOMPARE(alone.childCount(), 1);
    for (int round = 0; round < 2; ++round) {
        for (const QString &element : elements) {
            CRootNode one;
            QVERIFY(readMathMLText(&one, math(element), QStringLiteral("test")));
            QCOMPARE(one.childCount(), 1);
            static_cast<CParentNode *>(alone.firstChild())->appendChildrenOf(static_cast<CParentNode *>(one.firstChild()));
        }
    }
    QCOMPARE(contentDump(&together), contentDump(&alone));
    QCOMPARE(EqDump::dump(&together), EqDump::dump(&alone));
}

QTEST_MAIN(TestEqContentReader)
#include "tst_eqcontentreader.moc"
