// The content document of the content-reading benchmark with big operators,
// derivatives and quantifiers added: read into the formula tree, written back
// as content MathML and turned into its content-only form (both forms from
// one write, as a caller that wants both asks for them), side by side in one
// run with QDomDocument::setContent and toString of the same text. Prints the
// medians of several rounds, each phase beside the DOM's, and the ratio
// (goal: at most 8 times the DOM round).

#include "eq_bench_ratio.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kTargetBytes = 2 * 1024 * 1024;

QString baseFormula(int i)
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

// Big operators with their qualifiers, derivatives and quantifiers.
QString addedFormula(int i)
{
    return QStringLiteral(
               "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>%1</cn></uplimit>"
               "<apply><power/><ci>x</ci><cn>2</cn></apply></apply>\n"
               "<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit>"
               "<apply><divide/><cn>1</cn><ci>i</ci></apply></apply>\n"
               "<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit>"
               "<apply><sin/><ci>x</ci></apply></apply>\n"
               "<apply><diff/><bvar><ci>x</ci><degree><cn>%2</cn></degree></bvar><ci>f</ci></apply>\n"
               "<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><bvar><ci>y</ci></bvar>"
               "<ci>g</ci></apply>\n"
               "<apply><forall/><bvar><ci>x</ci></bvar><condition><apply><gt/><ci>x</ci><cn>0</cn></apply>"
               "</condition><apply><geq/><apply><log/><logbase><cn>%2</cn></logbase><ci>x</ci></apply>"
               "<cn>0</cn></apply></apply>\n")
        .arg(i % 97 + 1)
        .arg(i % 3 + 2);
}

QString contentFormula(int i)
{
    return baseFormula(i) + addedFormula(i);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The process's page faults so far: a round that faults in memory it was
// given back by the system pays for it, whichever side it is.
long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double elapsed(QElapsedTimer &t)
{
    const double ms = t.nsecsElapsed() / 1e6;
    t.restart();
    return ms;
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
    QString content = QStringLiteral("<math>\n");
    for (int size = 0; size < kTargetBytes; ++count) {
        const QString f = contentFormula(count);
        size += f.size();
        content += f;
    }
    content += QStringLiteral("</math>\n");
    std::printf("content document: %d characters (%.1f MB), %d formula groups\n", content.size(),
                content.size() / 1048576.0, count);

    std::vector<double> reads, writes, totals, doms, domReads, domWrites;
    // Round 0 warms up (the node pool's first touch, the style tables) and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        const long faults = minorFaults();
        QElapsedTimer t;
        t.start();
        CRootNode root;
        if (!readMathMLText(&root, content, QStringLiteral("bench"))) {
            std::printf("the library refused the document\n");
            return 1;
        }
        const double read = elapsed(t);
        // The text and its content-only form from one write.
        QString written, postprocessed;
        int count = 0;
        writeMathMLForms(root, 0, written, postprocessed, count);
        const double write = elapsed(t);
        const long libraryFaults = minorFaults() - faults;
        if (written.size() < content.size() / 2 || postprocessed.size() < content.size() / 2) {
            std::printf("the written text is too short: %d, %d\n", written.size(), postprocessed.size());
            return 1;
        }
        QDomDocument doc;
        QString error;
        if (!doc.setContent(content, &error)) {
            std::printf("QDomDocument failed: %s\n", qPrintable(error));
            return 1;
        }
        const double domRead = elapsed(t);
        const QString domText = doc.toString(2);
        const double domWrite = elapsed(t);
        const long domFaults = minorFaults() - faults - libraryFaults;
        if (domText.isEmpty())
            return 1;
        std::printf("%s %d: read %.0f ms, write and content-only %.0f ms; DOM setContent %.0f ms, toString %.0f ms; "
                    "page faults %ld, %ld\n",
                    round ? "round" : "warm-up", round, read, write, domRead, domWrite, libraryFaults, domFaults);
        if (round == 0) {
            // Outside the timing: the forms are the ones the separate calls
            // give, the content-only one that of the full rewrite.
            int rewriteCount = 0;
            if (written != root.getMathML() || postprocessed != root.getMathMLPostprocessed()
                || postprocessed != contentOnlyMathML(written, 0, rewriteCount)) {
                std::printf("the forms of one write differ from those of separate writes\n");
                return 1;
            }
            continue;
        }
        reads.push_back(read);
        writes.push_back(write);
        totals.push_back(read + write);
        doms.push_back(domRead + domWrite);
        domReads.push_back(domRead);
        domWrites.push_back(domWrite);
    }
    const double total = median(totals), dom = median(doms);
    std::printf("median: read %.0f ms, write and content-only %.0f ms, together %.0f ms; DOM %.0f ms "
                "(setContent %.0f, toString %.0f)\n",
                median(reads), median(writes), total, dom, median(domReads), median(domWrites));
    std::printf("library / DOM: %.2fx (goal at most 8x: %s)\n", total / dom, total / dom <= 8.0 ? "met" : "missed");
    printPairedRatio("read, write, content-only vs DOM", totals, doms, 8.0);
    printPairedRatio("  reading vs setContent", reads, domReads, 8.0);
    printPairedRatio("  write and content-only vs toString", writes, domWrites, 8.0);
    return 0;
}
