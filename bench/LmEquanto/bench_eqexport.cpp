// A document of 200 formulas (fractions with scripts, square roots, powers
// with fractions and 2 x 2 matrices, one a line) exported as SVG and as PNG
// through the document's output, side by side in one run with a
// QTextDocument holding the same characters as rich text (sub- and
// superscripts, tables, one paragraph a formula) drawn into a QSvgGenerator
// and into a QImage of the same size, saved the same way.
// After a warm-up round of every side, prints the best and the median of the
// measured rounds and their ratios (goal: at most 2 for both).
#include "LmBenchHeadless.h"
#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "EqDocumentOutput.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtSvg/QSvgGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFormulas = 200;
constexpr int kRounds = 7;

// Formula k as MathML and its characters as rich text.
QString formula(int k, QString &html)
{
    const QString a = QString::number(k % 10), b = QString::number((k / 10) % 10);
    switch (k % 4) {
    case 0:
        html += QStringLiteral("<p>(%1+x<sup>%2</sup>)/%2</p>").arg(a, b);
        return QStringLiteral("<math><mfrac><mrow><mn>%1</mn><mo>+</mo><msup><mi>x</mi><mn>%2</mn></msup></mrow>"
                              "<mn>%2</mn></mfrac></math>")
            .arg(a, b);
    case 1:
        html += QStringLiteral("<p>\u221A(x<sub>%1</sub>+%2)</p>").arg(a, b);
        return QStringLiteral("<math><msqrt><msub><mi>x</mi><mn>%1</mn></msub><mo>+</mo><mn>%2</mn></msqrt></math>")
            .arg(a, b);
    case 2:
        html += QStringLiteral("<p>e<sup>%1/%2</sup></p>").arg(a, b);
        return QStringLiteral("<math><msup><mi>e</mi><mfrac><mn>%1</mn><mn>%2</mn></mfrac></msup></math>").arg(a, b);
    default:
        html += QStringLiteral("<table border=1><tr><td>%1</td><td>x<sup>2</sup></td></tr>"
                               "<tr><td>0</td><td>%2</td></tr></table>")
                    .arg(a, b);
        return QStringLiteral("<math><mrow><mo>(</mo><mtable><mtr><mtd><mn>%1</mn></mtd><mtd><msup><mi>x</mi>"
                              "<mn>2</mn></msup></mtd></mtr><mtr><mtd><mn>0</mn></mtd><mtd><mn>%2</mn></mtd></mtr>"
                              "</mtable><mo>)</mo></mrow></math>")
            .arg(a, b);
    }
}

double best(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Owner : QEquantoBaseWidget
{
    int execDialog(QDialog *) override { return 0; }
};

} // namespace

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    Owner owner;
    CEquantoDoc document(&owner);
    EqDocumentOutput output(&document);
    output.scale = 1.0;
    CRootNode *root = document.root();
    QString html;
    for (int k = 0; k < kFormulas; ++k) {
        if (k)
            root->newLine();
        if (!document.insertMathMLText(formula(k, html))) {
            std::fprintf(stderr, "formula %d did not read\n", k);
            return 1;
        }
    }
    root->recalcTree();
    const QSize size = output.size();
    QTextDocument text;
    text.setHtml(html);
    text.setTextWidth(size.width());

    const QString ourSvg = dir.filePath(QStringLiteral("formulas.svg"));
    const QString ourPng = dir.filePath(QStringLiteral("formulas.png"));
    const QString textSvg = dir.filePath(QStringLiteral("text.svg"));
    const QString textPng = dir.filePath(QStringLiteral("text.png"));
    std::vector<double> svgOurs, svgText, pngOurs, pngText;
    for (int r = -1; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        if (!output.exportSvg(ourSvg, QStringLiteral("formulas")))
            return 1;
        svgOurs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            QSvgGenerator generator;
            generator.setFileName(textSvg);
            generator.setSize(size);
            generator.setResolution(48);
            generator.setViewBox(QRect(QPoint(0, 0), size));
            QPainter painter(&generator);
            text.drawContents(&painter, QRectF(0, 0, size.width(), size.height()));
        }
        svgText.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        if (!output.exportImage(ourPng))
            return 1;
        pngOurs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                text.drawContents(&painter, QRectF(0, 0, size.width(), size.height()));
            }
            if (!image.save(textPng))
                return 1;
        }
        pngText.push_back(t.nsecsElapsed() / 1e6);
        if (r < 0) {
            // The warm-up round is not counted.
            svgOurs.clear();
            svgText.clear();
            pngOurs.clear();
            pngText.clear();
        }
    }
    const double so = median(svgOurs), st = median(svgText), po = median(pngOurs), pt = median(pngText);
    std::printf("document: %d formulas, %d x %d pixels; SVG %lld bytes (rich text %lld)\n", kFormulas,
                size.width(), size.height(), QFileInfo(ourSvg).size(), QFileInfo(textSvg).size());
    const double sob = best(svgOurs), stb = best(svgText), pob = best(pngOurs), ptb = best(pngText);
    std::printf("%d rounds after a warm-up, best / median\n", kRounds);
    std::printf("SVG export: formulas %.2f / %.2f ms, rich text %.2f / %.2f ms, ratio %.2f / %.2f (goal <= 2)\n",
                sob, so, stb, st, sob / stb, so / st);
    std::printf("PNG export: formulas %.2f / %.2f ms, rich text %.2f / %.2f ms, ratio %.2f / %.2f (goal <= 2)\n",
                pob, po, ptb, pt, pob / ptb, po / pt);
    return 0;
}
