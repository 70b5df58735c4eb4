// Reading a generated 2 MB content MathML document (applications nested three
// deep, sets, intervals, piecewise definitions, numbers of every type) into
// the formula tree, side by side in one run with QDomDocument::setContent
// over the same text, and with reading the same formulas written as
// presentation markup. Prints the medians of several rounds and the ratios
// (goal: at most 8 times the DOM build).

#include "eq_bench_ratio.h"
#include "AST_TXML.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "CNode.h"
#include "TXML_Parser.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kTargetBytes = 2 * 1024 * 1024;

QString contentFormula(int i)
{
    return QStringLiteral(
               "<apply><eq/><apply><plus/><apply><times/><apply><sin/><ci>x</ci></apply><cn>%1</cn></apply>"
               "<apply><minus/><ci>a</ci><apply><minus/><ci>b</ci><ci>c</ci></apply></apply></apply>"
               "<apply><ci>f</ci><cn type='rational'>1<sep/>%2</cn><cn base='16'>FF</cn></apply></apply>\n"
               "<set><bvar><ci>x</ci></bvar><condition><apply><in/><ci>x</ci><interval closure='open'>"
               "<cn>-1</cn><cn>%1</cn></interval></apply></condition><ci>x</ci></set>\n"
               "<piecewise><piece><cn type='complex-cartesian'>3<sep/>4</cn><apply><gt/><ci>x</ci><cn>0</cn>"
               "</apply></piece><otherwise><cn>%2</cn></otherwise></piecewise>\n")
        .arg(i % 97)
        .arg(i % 13 + 2);
}

// The same formulas as presentation markup.
QString presentationFormula(int i)
{
    return QStringLiteral(
               "<mrow><mi>sin</mi><mi>x</mi><mo>&#xD7;</mo><mn>%1</mn><mo>+</mo><mi>a</mi><mo>-</mo>"
               "<mfenced><mrow><mi>b</mi><mo>-</mo><mi>c</mi></mrow></mfenced><mo>=</mo><mi>f</mi>"
               "<mfenced><mfrac><mn>1</mn><mn>%2</mn></mfrac><msub><mn>FF</mn><mn>16</mn></msub></mfenced></mrow>\n"
               "<mrow><mo>{</mo><mi>x</mi><mo>|</mo><mi>x</mi><mo>&#x2208;</mo><mo>(</mo><mn>-1</mn><mo>,</mo>"
               "<mn>%1</mn><mo>)</mo><mo>}</mo></mrow>\n"
               "<mrow><mo>{</mo><mtable><mtr><mtd><mn>3</mn><mo>+</mo><mn>4</mn><mi>i</mi></mtd><mtd><mi>x</mi>"
               "<mo>&gt;</mo><mn>0</mn></mtd></mtr><mtr><mtd><mn>%2</mn></mtd><mtd><mtext>otherwise</mtext></mtd>"
               "</mtr></mtable></mrow>\n")
        .arg(i % 97)
        .arg(i % 13 + 2);
}

QString document(QString (*formula)(int), int count)
{
    QString text;
    text += QStringLiteral("<math>\n");
    for (int i = 0; i < count; ++i)
        text += formula(i);
    text += QStringLiteral("</math>\n");
    return text;
}

// The process's page faults so far: a round that faults in memory it was
// given back by the system pays for it, whichever side it is.
long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Parse and read into a root; -1 when the library refused the text.
double readTree(const QString &text)
{
    QElapsedTimer t;
    t.start();
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("bench"), text, &tree, messages, 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    AST_TXML_Tag *math = tree ? tree->findTag(QStringLiteral("math")) : nullptr;
    if (rc != 0 || !math)
        return -1;
    CRootNode root;
    {
        MathMLReadScope scope{QString()};
        root.deleteAllChildren();
        root.readMathML(math);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // The heap runs with the C library's own settings, as in the board and
    // the formula editor, which tune none: a process-wide threshold set here
    // alone would time a heap that no teacher's process has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();

    int count = 0;
    for (int size = 0; size < kTargetBytes; ++count)
        size += contentFormula(count).size();
    const QString content = document(contentFormula, count);
    const QString presentation = document(presentationFormula, count);
    std::printf("content document: %d characters (%.1f MB), %d formula groups; presentation: %.1f MB\n",
                content.size(), content.size() / 1048576.0, count, presentation.size() / 1048576.0);

    // "--profile N": N content reads alone, for a profiler.
    if (argc > 2 && qstrcmp(argv[1], "--profile") == 0) {
        for (int round = 0, n = QByteArray(argv[2]).toInt(); round < n; ++round)
            std::printf("content read %.0f ms\n", readTree(content));
        return 0;
    }
    std::vector<double> tree, dom, pres;
    // Round 0 warms up (the node pool's first touch, the style tables) and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        const long f0 = minorFaults();
        const double c = readTree(content);
        const long f1 = minorFaults();
        const double p = readTree(presentation);
        if (c < 0 || p < 0) {
            std::printf("the library refused a document\n");
            return 1;
        }
        const long f2 = minorFaults();
        QElapsedTimer t;
        t.start();
        QDomDocument doc;
        QString error;
        if (!doc.setContent(content, &error)) {
            std::printf("QDomDocument failed: %s\n", qPrintable(error));
            return 1;
        }
        const double d = t.nsecsElapsed() / 1e6;
        const long f3 = minorFaults();
        std::printf("%s %d: content %.0f ms, presentation %.0f ms, DOM %.0f ms; page faults %ld, %ld, %ld\n",
                    round ? "round" : "warm-up", round, c, p, d, f1 - f0, f2 - f1, f3 - f2);
        if (round == 0)
            continue;
        dom.push_back(d);
        tree.push_back(c);
        pres.push_back(p);
    }
    {
        // What each side builds: formula-tree nodes against XML elements.
        CRootNode root;
        readMathMLText(&root, content, QStringLiteral("bench"));
        long long nodes = 0;
        root.visitPostOrder([](CNode *, void *n) { ++*static_cast<long long *>(n); }, &nodes);
        const int elements = content.count(QLatin1Char('<')) - content.count(QLatin1String("</"));
        std::printf("formula-tree nodes built: %lld for %d XML elements (%.1f a element)\n", nodes, elements,
                    double(nodes) / elements);
        // The floor of any reader that builds this tree: the same nodes made
        // by copying the finished tree (no XML, no reading), each copy freed
        // before the next, as the rounds above free theirs.
        std::vector<double> copies;
        for (int round = 0; round <= kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<CFrameNode> copy(new CFrameNode(root));
            if (round > 0)
                copies.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("copying the tree read: median %.0f ms (%.2f of the DOM median)\n", median(copies),
                    median(copies) / median(dom));
    }
    const double c = median(tree), d = median(dom), p = median(pres);
    std::printf("median: content %.0f ms, DOM %.0f ms, presentation %.0f ms\n", c, d, p);
    std::printf("content / DOM: %.2fx (goal at most 8x: %s)\n", c / d, c / d <= 8.0 ? "met" : "missed");
    std::printf("content / presentation: %.2fx\n", c / p);
    printPairedRatio("content read vs DOM", tree, dom, 8.0);
    return 0;
}
