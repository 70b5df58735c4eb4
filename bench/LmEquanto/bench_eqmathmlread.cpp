// Reading generated 5 MB presentation MathML documents (one of rows, tokens
// and character references; one of the schemata: fractions, roots, styles,
// enclosures, fences, scripts, multiscripts, arrows, accents, tables) into the
// formula tree, side by side in one run with
// QDomDocument::setContent building its tree from the same text and with
// QXmlStreamReader reading it token by token. Prints the medians of several
// rounds, the ratio to the DOM build (goal: at most 4), the ratio to the
// stream reader and the split between XML parsing and building the nodes.

#include "LmBenchHeadless.h"
#include "eq_bench_ratio.h"
#include "AST_TXML.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "TXML_Parser.h"
#include "eq_schemata_document.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kTargetBytes = 5 * 1024 * 1024;

// One line of a worksheet: a row of identifiers, operators, numbers, Greek
// letters and arrows by character reference, a root and a text.
QString line(int i)
{
    return QStringLiteral(
               "<mtr><mtd><mrow><mi>x</mi><mo>=</mo><mi>&#x3B1;</mi><mo>&#xB1;</mo><mn>%1</mn>"
               "<mo>&#x2192;</mo><msqrt><mi>b</mi><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi></msqrt>"
               "<mo>+</mo><mi>&#x3B2;</mi><mo>&#x22C5;</mo><mi>y</mi><mtext>step %2</mtext></mrow></mtd></mtr>\n")
        .arg(i % 97)
        .arg(i);
}

QString document()
{
    QString text;
    text.reserve(kTargetBytes + 4096);
    text += QStringLiteral("<math><mtable linebreak='true'>\n");
    for (int i = 0; text.size() < kTargetBytes; ++i)
        text += line(i);
    text += QStringLiteral("</mtable></math>\n");
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

bool measure(const char *label, const QString &text)
{
    std::printf("%s document: %d characters (%.1f MB)\n", label, text.size(), text.size() / 1048576.0);

    // The stream reader knows no named entities: it reads the arrow by its
    // character reference (two characters more over the whole document).
    const QString streamText = QString(text).replace(QLatin1String("&rarr;"), QLatin1String("&#x2192;"));
    std::vector<double> parse, build, total, dom, stream;
    int lines = 0;
    // Round 0 warms up (the node pool's first touch, the style tables) and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        AST_TXML_Compound *tree = nullptr;
        DiagnosticList messages;
        const int rc = parseXmlText(QStringLiteral("bench"), text, &tree, messages, 0);
        parse.push_back(t.nsecsElapsed() / 1e6);
        std::unique_ptr<AST_TXML_Compound> owner(tree);
        AST_TXML_Tag *math = tree ? tree->findTag(QStringLiteral("math")) : nullptr;
        if (rc != 0 || !math) {
            std::printf("the library refused the document\n");
            return false;
        }
        t.restart();
        CRootNode root;
        {
            MathMLReadScope scope{QString()};
            root.deleteAllChildren();
            root.readMathML(math);
        }
        build.push_back(t.nsecsElapsed() / 1e6);
        total.push_back(parse.back() + build.back());
        lines = root.childCount();

        t.restart();
        QDomDocument doc;
        QString error;
        if (!doc.setContent(text, &error)) {
            std::printf("QDomDocument failed: %s\n", qPrintable(error));
            return false;
        }
        dom.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        QXmlStreamReader reader(streamText);
        while (!reader.atEnd())
            reader.readNext();
        stream.push_back(t.nsecsElapsed() / 1e6);
        if (reader.hasError()) {
            std::printf("QXmlStreamReader failed: %s\n", qPrintable(reader.errorString()));
            return false;
        }
        std::printf("%s %d: formula tree %.0f ms (XML %.0f + nodes %.0f), DOM %.0f ms, stream %.0f ms\n",
                    round ? "round" : "warm-up", round, total.back(), parse.back(), build.back(), dom.back(),
                    stream.back());
        if (round == 0) {
            for (std::vector<double> *v : {&parse, &build, &total, &dom, &stream})
                v->pop_back();
        }
    }
    const double a = median(total), p = median(parse), b = median(build), d = median(dom), s = median(stream);
    std::printf("lines read: %d\n", lines);
    std::printf("median: formula tree %.0f ms = XML parsing %.0f ms (%.0f%%) + building nodes %.0f ms (%.0f%%)\n", a,
                p, 100 * p / a, b, 100 * b / a);
    std::printf("median: QDomDocument %.0f ms, QXmlStreamReader %.0f ms\n", d, s);
    std::printf("%s: ratio to the DOM build %.2f (goal <= 4.00: %s); ratio to the stream reader %.2f\n", label, a / d,
                a / d <= 4.0 ? "met" : "missed", a / s);
    printPairedRatio(label, total, dom, 4.0);
    return true;
}

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();
    if (!globalsStorage().toolbarSet()) {
        std::printf("the library's toolbar set is missing\n");
        return 1;
    }
    if (!measure("rows and tokens", document()) || !measure("schemata", schemataDocument(kTargetBytes)))
        return 1;
    return 0;
}
