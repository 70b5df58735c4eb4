// A generated document of 1,000 formulas (fractions, roots, scripts and
// 3 x 3 tables, nested two deep) laid out with recalcTree and painted into an
// image, side by side in one run with a QTextDocument holding the same
// characters as rich text (sub- and superscripts, tables) laid out and
// painted into an image of the same size. Then one edit in the middle of each
// (a token gains a character; the tree lays out again and paints) against one
// character inserted into the text document. Prints the medians and the
// ratios (goal: at most 2 for both).

#include "../../tests/LmEquanto/eq_formula_builders.h"

#include "CEqoDrawEngine.h"
#include "EqGlobals.h"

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
constexpr int kRounds = 5;

// One formula of kind k with its inner formula nested one level down, and
// the same characters as rich text.
CNode *formula(int k, QString &html)
{
    const QString a = QString::number(k % 10), b = QString::number((k / 10) % 10);
    switch (k % 4) {
    case 0: {
        html += QStringLiteral("(%1+x<sup>%2</sup>)/(%2) ").arg(a, b);
        return make(fraction(), {{a.toUtf8().constData(), "+", make(script(true), {{"x"}, {b.toUtf8().constData()}})},
                                 {b.toUtf8().constData()}});
    }
    case 1: {
        html += QStringLiteral("\u221A(x<sub>%1</sub>+%2) ").arg(a, b);
        return make(radical(), {{make(script(false), {{"x"}, {a.toUtf8().constData()}}), "+",
                                 b.toUtf8().constData()}});
    }
    case 2: {
        html += QStringLiteral("e<sup>%1/%2</sup> ").arg(a, b);
        return make(script(true), {{"e"}, {make(fraction(), {{a.toUtf8().constData()}, {b.toUtf8().constData()}})}});
    }
    default: {
        html += QStringLiteral("<table border=1><tr><td>%1</td><td>x<sup>2</sup></td><td>0</td></tr>"
                               "<tr><td>0</td><td>%2</td><td>0</td></tr><tr><td>0</td><td>0</td><td>1</td></tr>"
                               "</table>")
                    .arg(a, b);
        CFormulaNode *t = createFormulaFromButton(table(3, 3));
        const char *cells[9] = {"0", nullptr, "0", "0", "0", "0", "0", "0", "1"};
        for (int i = 0; i < 9; ++i) {
            if (i == 1)
                fill(slotLine(t, i), {make(script(true), {{"x"}, {"2"}})});
            else
                fill(slotLine(t, i), {cells[i]});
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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    globalsStorage().currentStyle()->textStyles.recalcFonts();
    installButtons({radical(), brackets()});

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
    root.recalcTree();
    const QSize size(int(root.width) + 1, int(root.height) + 1);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);

    QTextDocument doc;
    doc.setTextWidth(size.width());

    std::vector<double> treeTimes, docTimes, treeEdit, docEdit;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        root.recalcTree();
        paintTree(root, image);
        treeTimes.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        doc.setHtml(html);
        doc.documentLayout()->documentSize();
        paintText(doc, image);
        docTimes.push_back(t.nsecsElapsed() / 1e6);

        // One edit in the middle: a token gains a character.
        CLineNode *line = root.lineAt(root.childCount() / 2);
        CFormulaNode *f = line->formulaChildAt(line->childCount() / 2);
        CNode *leaf = f->nodeInFrameAt(0, 0);
        t.restart();
        static_cast<CPlaneText *>(leaf)->appendChar(QLatin1Char('1'));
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
    std::printf("formulas %d, image %d x %d\n", kFormulas, size.width(), size.height());
    std::printf("layout and paint: tree %.2f ms, QTextDocument %.2f ms, ratio %.2f (goal <= 2) %s\n", tree, text,
                tree / text, tree / text <= 2 ? "met" : "missed");
    std::printf("one edit: tree %.2f ms, QTextDocument %.2f ms, ratio %.2f (goal <= 2) %s\n", edit, textEdit,
                edit / textEdit, edit / textEdit <= 2 ? "met" : "missed");
    return 0;
}
