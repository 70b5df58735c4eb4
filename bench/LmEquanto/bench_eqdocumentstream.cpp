// A document of 2,000 formulas stored and loaded as an undo snapshot is
// (the document stream into a byte array and back into the root), side by
// side in one run with QDataStream writing and reading one plain record per
// node of the same tree holding the node's kind, flags, level, geometry,
// names and text. Both sides replace what they held: the load deletes the
// document's old tree, the records read replace the old records. After one
// warm-up round of both, prints the medians of several rounds and the ratio
// (goal: at most 2 times the plain records).

#include "eq_bench_ratio.h"
#include "CEquantoDoc.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kFormulas = 2000;

QString formula(int i)
{
    switch (i % 4) {
    case 0:
        return QStringLiteral("<mfrac><mrow><mi>a</mi><mo>+</mo><mn>%1</mn></mrow><msqrt><mi>x</mi></msqrt></mfrac>")
            .arg(i);
    case 1:
        return QStringLiteral("<msup><mi>y</mi><mn>%1</mn></msup><mo>=</mo><mi>z</mi>").arg(i % 9);
    case 2:
        return QStringLiteral("<mrow><mo>(</mo><mi>b</mi><mo>&minus;</mo><mn>%1</mn><mo>)</mo></mrow>").arg(i);
    default:
        return QStringLiteral("<msubsup><mo>&sum;</mo><mi>k</mi><mi>n</mi></msubsup><msub><mi>c</mi><mi>k</mi></msub>");
    }
}

struct PlainRecord
{
    qint32 kind = 0;
    qint32 flags = 0;
    qint32 level = 0;
    qint32 children = 0;
    double x = 0, y = 0, width = 0, height = 0, ascent = 0;
    double margins[4] = {0, 0, 0, 0};
    QString displayName, elementName, extraText, text;
};

void collect(const CNode *node, std::vector<PlainRecord> &out)
{
    PlainRecord r;
    r.kind = node->nodeType;
    r.flags = node->flagWord;
    r.level = node->level;
    r.x = node->x;
    r.y = node->y;
    r.width = node->width;
    r.height = node->height;
    r.ascent = node->ascent;
    r.margins[0] = node->marginLeft;
    r.margins[1] = node->marginRight;
    r.margins[2] = node->marginTop;
    r.margins[3] = node->marginBottom;
    r.displayName = node->displayName;
    r.elementName = node->content.elementName;
    r.extraText = node->content.extraText;
    if (node->nodeType == NODE_TOKEN) {
        r.text = static_cast<const CPlaneText *>(node)->text;
    } else {
        r.children = static_cast<const CParentNode *>(node)->childCount();
    }
    out.push_back(r);
    if (node->nodeType != NODE_TOKEN) {
        for (const CNode *c : static_cast<const CParentNode *>(node)->children())
            collect(c, out);
    }
}

QDataStream &operator<<(QDataStream &out, const PlainRecord &r)
{
    out << r.kind << r.flags << r.level << r.children << r.x << r.y << r.width << r.height << r.ascent;
    for (double m : r.margins)
        out << m;
    return out << r.displayName << r.elementName << r.extraText << r.text;
}

QDataStream &operator>>(QDataStream &in, PlainRecord &r)
{
    in >> r.kind >> r.flags >> r.level >> r.children >> r.x >> r.y >> r.width >> r.height >> r.ascent;
    for (double &m : r.margins)
        in >> m;
    return in >> r.displayName >> r.elementName >> r.extraText >> r.text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();

    QString text = QStringLiteral("<math><mtable>");
    for (int i = 0; i < kFormulas; ++i)
        text += QStringLiteral("<mtr><mtd>") + formula(i) + QStringLiteral("</mtd></mtr>");
    text += QStringLiteral("</mtable></math>");
    CEquantoDoc doc;
    if (!readMathMLText(doc.root(), text, QStringLiteral("bench"))) {
        std::printf("the library refused the document\n");
        return 1;
    }
    // Laid out, as the editor's documents are when it takes a snapshot: the
    // nodes' boxes, ascents and margins are numbers of their own.
    doc.root()->recalcTree();
    std::vector<PlainRecord> records;
    collect(doc.root(), records);
    std::printf("document: %d formulas, %d lines, %d nodes\n", kFormulas, doc.root()->childCount(),
                int(records.size()));

    std::vector<double> library, plain;
    std::vector<PlainRecord> back = records;
    for (int round = -1; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        QByteArray snapshot;
        {
            QDataStream out(&snapshot, QIODevice::WriteOnly);
            doc.storeSnapshot(out);
        }
        const double store = elapsed(t);
        {
            QDataStream in(snapshot);
            if (!doc.root()->loadDocument(in)) {
                std::printf("the snapshot did not load\n");
                return 1;
            }
        }
        const double load = elapsed(t);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << qint32(records.size());
            for (const PlainRecord &r : records)
                out << r;
        }
        {
            // The records read replace those of the round before, as the
            // loaded tree replaces the document's.
            QDataStream in(bytes);
            qint32 n = 0;
            in >> n;
            back.clear();
            back.resize(std::size_t(n));
            for (PlainRecord &r : back)
                in >> r;
        }
        const double records_ms = elapsed(t);
        if (back.size() != records.size())
            return 1;
        if (round < 0)
            continue; // the warm-up
        library.push_back(store + load);
        plain.push_back(records_ms);
        std::printf("round %d: store %.1f ms, load %.1f ms (%d bytes); plain records %.1f ms (%d bytes)\n",
                    round + 1, store, load, snapshot.size(), records_ms, bytes.size());
    }
    const double lib = median(library), base = median(plain);
    std::printf("median: snapshot and restore %.1f ms; plain records %.1f ms\n", lib, base);
    std::printf("library / plain records: %.2fx (goal at most 2x: %s)\n", lib / base, lib / base <= 2.0 ? "met" : "missed");
    printPairedRatio("snapshot store+load vs plain records", library, plain, 2.0);
    return 0;
}
