// Reading a 20 MB MathML document into the formula library's XML tree, side by
// side with QXmlStreamReader reading every token of the same text, in one run.
// Both sides start from the document's bytes in UTF-8, as a file holds them,
// and each decodes them once: the library through QString::fromUtf8, the
// stream reader itself. (Given a QString, QXmlStreamReader first encodes all
// of it to UTF-8 and decodes it again, work the library's side never does.)
// Prints the median of several rounds of each and their ratio (goal: at most 2).

#include "eq_bench_ratio.h"
#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "TXML_Parser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kTargetBytes = 20 * 1024 * 1024;

// One formula of a school worksheet, a few hundred bytes of MathML.
QString formula(int i)
{
    return QStringLiteral(
               "<mrow id=\"f%1\">\n"
               "  <mi mathvariant=\"italic\">x</mi><mo>=</mo>\n"
               "  <mfrac>\n"
               "    <mrow><mo>&#x2212;</mo><mi>b</mi><mo>&#xB1;</mo>\n"
               "      <msqrt><msup><mi>b</mi><mn>2</mn></msup><mo>&#x2212;</mo>"
               "<mn>%2</mn><mi>a</mi><mi>c</mi></msqrt></mrow>\n"
               "    <mrow><mn>2</mn><mi>a</mi></mrow>\n"
               "  </mfrac>\n"
               "  <mtext>worked example %1</mtext>\n"
               "</mrow>\n")
        .arg(i)
        .arg(4 + i % 7);
}

QString document()
{
    QString text;
    text.reserve(kTargetBytes + 4096);
    text += QStringLiteral("<?xml version=\"1.0\"?>\n<math xmlns=\"http://www.w3.org/1998/Math/MathML\">\n");
    for (int i = 0; text.size() < kTargetBytes; ++i)
        text += formula(i);
    text += QStringLiteral("</math>\n");
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray bytes = document().toUtf8();
    std::printf("document: %d bytes (%.1f MB)\n", bytes.size(), bytes.size() / 1048576.0);

    std::vector<double> ours, reference;
    long long elements = 0, tokens = 0;
    // Round 0 warms up and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        AST_TXML_Compound *tree = nullptr;
        DiagnosticList messages;
        const int rc = parseXmlText(QStringLiteral("bench"), QString::fromUtf8(bytes), &tree, messages, 0);
        ours.push_back(t.nsecsElapsed() / 1e6);
        if (rc != 0 || !tree) {
            std::printf("the library refused the document:\n");
            for (const DiagnosticRecord &r : messages.records())
                std::printf("  %s\n", qPrintable(r.text));
            return 1;
        }
        QVector<AST_TXML_Tag *> all;
        tree->collectTags(QStringLiteral("mrow"), all, -1);
        elements = all.size();
        QElapsedTimer d;
        d.start();
        delete tree;
        std::printf("%s %d: tree %.0f ms (deleting it %.0f ms)", round ? "round" : "warm-up", round, ours.back(),
                    d.nsecsElapsed() / 1e6);

        t.restart();
        QXmlStreamReader reader(bytes);
        long long n = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++n;
        }
        reference.push_back(t.nsecsElapsed() / 1e6);
        if (reader.hasError()) {
            std::printf("\nQXmlStreamReader failed: %s\n", qPrintable(reader.errorString()));
            return 1;
        }
        tokens = n;
        std::printf(", QXmlStreamReader %.0f ms\n", reference.back());
        if (round == 0) {
            ours.pop_back();
            reference.pop_back();
        }
    }
    {
        // Once more through the grammar alone, the reading every document
        // took before plain ones were read in one pass.
        TXML_Limits grammarOnly;
        grammarOnly.direct = false;
        QElapsedTimer t;
        t.start();
        AST_TXML_Compound *tree = nullptr;
        DiagnosticList messages;
        parseXmlText(QStringLiteral("bench"), QString::fromUtf8(bytes), &tree, messages, 0, grammarOnly);
        const double grammar = t.nsecsElapsed() / 1e6;
        delete tree;
        t.restart();
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        const double stream = t.nsecsElapsed() / 1e6;
        std::printf("through the grammar alone: %.0f ms, QXmlStreamReader %.0f ms, ratio %.2f\n", grammar, stream,
                    grammar / stream);
    }
    const double a = median(ours), b = median(reference);
    std::printf("mrow elements in the tree: %lld; stream tokens: %lld\n", elements, tokens);
    std::printf("median: library tree %.0f ms, QXmlStreamReader %.0f ms, ratio %.2f (goal <= 2.00: %s)\n", a, b,
                a / b, a / b <= 2.0 ? "met" : "missed");
    printPairedRatio("library tree vs QXmlStreamReader", ours, reference, 2.0);
    return 0;
}
