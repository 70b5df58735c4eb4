// A generated document of 1,000 formulas made from the library's own buttons
// (fractions, square roots, super- and subscripts and 3 x 3 tables, each with
// a second construct nested inside) laid out with recalcTree and painted
// into an image, side by side in one run with a QTextDocument holding the
// same characters as rich text (sub- and superscripts, tables) laid out and
// painted into an image of the same size. Then one edit in the middle of
// each (a token gains a character, its line lays out again and the picture
// is painted) against one character inserted into the text document.
// Prints the medians and the ratios (goal: at most 2 for both).

#include "LmBenchHeadless.h"
#include "eq_bench_ratio.h"
#include "../../tests/LmEquanto/eq_formula_builders.h"

#include "CEqoDrawEngine.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace EqBuild;

namespace {

constexpr int kFormulas = 1000;
constexpr int kPerLine = 10;
constexpr int kRounds = 7;

const FXmlBtn &button(const char *id)
{
    const FBtnToolbarSet &set = *globalsStorage().toolbarSet();
    int t = -1, i = -1;
    if (set.findButton(QLatin1String(id), t, i) != 0) {
        std::fprintf(stderr, "no button %s\n", id);
        std::exit(1);
    }
    return set.at(t).at(i);
}

// Formula k (four kinds by turns), two constructs deep, and its characters
// as rich text.
CNode *formula(int k, QString &html)
{
    const QString a = QString::number(k % 10), b = QString::number((k / 10) % 10);
    switch (k % 4) {
    case 0:
        html += QStringLiteral("%1+x<sup>%2</sup>/%2 ").arg(a, b);
        return make(button("@fraction"), {{token(a), "+", make(button("@sup"), {{"x"}, {token(b)}})}, {token(b)}});
    case 1:
        html += QStringLiteral("\u221Ax<sub>%1</sub>+%2 ").arg(a, b);
        return make(button("@sqrt"), {{make(button("@sub"), {{"x"}, {token(a)}}), "+", token(b)}});
    case 2:
        html += QStringLiteral("e<sup>%1/%2</sup> ").arg(a, b);
        return make(button("@sup"), {{"e"}, {make(button("@fraction"), {{token(a)}, {token(b)}})}});
    default: {
        html += QStringLiteral("<table border=1><tr><td>%1</td><td>x<sup>2</sup></td><td>0</td></tr>"
                               "<tr><td>0</td><td>%2</td><td>0</td></tr><tr><td>0</td><td>0</td><td>1</td></tr>"
                               "</table>")
                    .arg(a, b);
        CFormulaNode *t = createFormulaFromButton(button("@table 3x3"));
        const QString cells[9] = {a, QString(), QStringLiteral("0"), QStringLiteral("0"), b,
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
        for (int i = 0; i < 9; ++i) {
            if (i == 1)
                fill(slotLine(t, i), {make(button("@sup"), {{"x"}, {"2"}})});
            else
                fill(slotLine(t, i), {token(cells[i])});
        }
        return t;
    }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void paintTree(CRootNode &root, QImage &image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    engine->plainOutput = 1;
    root.draw(engine, QPointF(0, 0), QRectF(0, 0, image.width(), image.height()));
    releaseDrawEngine(engine);
}

void paintText(QTextDocument &doc, QImage &image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter, QRectF(0, 0, image.width(), image.height()));
}

// The first token below a node, depth first.
CPlaneText *firstToken(CNode *node)
{
    if (node->nodeType == NODE_TOKEN)
        return static_cast<CPlaneText *>(node);
    for (CNode *child : static_cast<CParentNode *>(node)->children())
        if (CPlaneText *t = firstToken(child))
            return t;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();
    if (!globalsStorage().toolbarSet() || globalsStorage().toolbarSet()->count() == 0) {
        std::fprintf(stderr, "the library's buttons did not load\n");
        return 1;
    }

    CRootNode root;
    root.deleteAllChildren();
    QString html;
    for (int i = 0; i < kFormulas; ++i) {
        if (i % kPerLine == 0) {
            root.insertChild(-1, new CLineNode());
            if (i)
                html += QStringLiteral("<br>");
        }
        static_cast<CLineNode *>(root.lastChild())->insertChild(-1, formula(i, html));
    }
    // The first round of each, cold: the library's text measurements are
    // kept from one engine to the next, so only a new process shows them
    // unmeasured; the document is laid out for the first time.
    QElapsedTimer cold;
    cold.start();
    root.recalcTree();
    const QSize size(int(root.width) + 1, int(root.height) + 1);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    paintTree(root, image);
    const double coldTree = cold.nsecsElapsed() / 1e6;

    cold.restart();
    QTextDocument doc;
    doc.setHtml(html);
    doc.setTextWidth(size.width());
    doc.documentLayout()->documentSize();
    paintText(doc, image);
    const double coldText = cold.nsecsElapsed() / 1e6;

    std::vector<double> treeTimes, docTimes, treeEdit, docEdit;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        root.recalcTree();
        paintTree(root, image);
        treeTimes.push_back(t.nsecsElapsed() / 1e6);

        // The whole document laid out again from its content, then painted.
        t.restart();
        doc.markContentsDirty(0, doc.characterCount());
        doc.documentLayout()->documentSize();
        paintText(doc, image);
        docTimes.push_back(t.nsecsElapsed() / 1e6);

        // One edit in the middle: a token gains a character and the change
        // travels up to the root.
        CLineNode *line = root.lineAt(root.childCount() / 2);
        CPlaneText *leaf = firstToken(line->childAt(line->childCount() / 2));
        t.restart();
        leaf->appendChar(QLatin1Char('1'));
        leaf->recalcSize(1);
        paintTree(root, image);
        treeEdit.push_back(t.nsecsElapsed() / 1e6);

        QTextCursor cursor(&doc);
        cursor.setPosition(doc.characterCount() / 2);
        t.restart();
        cursor.insertText(QStringLiteral("1"));
        doc.documentLayout()->documentSize();
        paintText(doc, image);
        docEdit.push_back(t.nsecsElapsed() / 1e6);
    }
    const double tree = median(treeTimes), text = median(docTimes);
    const double edit = median(treeEdit), textEdit = median(docEdit);
    std::printf("formulas %d in %d lines, image %d x %d, %d rounds (medians)\n", kFormulas, root.childCount(),
                size.width(), size.height(), kRounds);
    std::printf("layout and paint: tree %.2f ms, QTextDocument %.2f ms, ratio %.2f (goal <= 2) %s\n", tree, text,
                tree / text, tree / text <= 2 ? "met" : "missed");
    std::printf("one edit: tree %.2f ms, QTextDocument %.2f ms, ratio %.2f (goal <= 2) %s\n", edit, textEdit,
                edit / textEdit, edit / textEdit <= 2 ? "met" : "missed");
    std::printf("first round, cold (one new process, text measured for the first time): tree %.2f ms, "
                "QTextDocument %.2f ms, ratio %.2f\n",
                coldTree, coldText, coldTree / coldText);
    printPairedRatio("layout and paint, warm rounds", treeTimes, docTimes, 2.0);
    return 0;
}
