// 2,000 keystrokes (letters, digits, operators, a new line every 40) typed
// into an EquantoEditWidget holding a 200-line formula document, each
// followed by its repaint, side by side in one run with the same keystrokes
// into a bare QTextEdit holding comparable text. After a warm-up round of
// both, prints the best and the median of the measured rounds and their
// ratios (goal: at most 2 times the text edit).

#include "LmBenchHeadless.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoEditWidget.h"
#include "FBtnModel.h"
#include "QEquantoEditWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5; // measured, after one warm-up round
constexpr int kLines = 200;
constexpr int kKeys = 2000;

double best(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// One line: identifiers, numbers, operators and a fraction.
QString mathLine(int i)
{
    return QStringLiteral("<mi>x</mi><mo>+</mo><mn>%1</mn><mi>y</mi><mo>=</mo>"
                          "<mfrac><mi>a</mi><mn>%2</mn></mfrac><mo>-</mo><mi>z</mi>")
        .arg(i)
        .arg(i % 7 + 2);
}

QString mathDocument()
{
    QString text = QStringLiteral("<math>");
    for (int i = 0; i < kLines; ++i) {
        if (i)
            text += QStringLiteral("<mspace linebreak='newline'/>");
        text += mathLine(i);
    }
    return text + QStringLiteral("</math>");
}

QString plainDocument()
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("x + %1y = a/%2 - z").arg(i).arg(i % 7 + 2);
    return lines.join(QLatin1Char('\n'));
}

// The keystrokes: a new line every 40, else letters, digits and operators.
std::vector<QKeyEvent *> keystrokes()
{
    static const QString keys = QStringLiteral("abxy0123456789+-=*");
    std::vector<QKeyEvent *> out;
    for (int i = 0; i < kKeys; ++i) {
        if (i % 40 == 39) {
            out.push_back(new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
            continue;
        }
        const QChar c = keys.at(i % keys.size());
        out.push_back(new QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c)));
    }
    return out;
}

double typeInto(QWidget *target, QWidget *painted, const std::vector<QKeyEvent *> &keys)
{
    QElapsedTimer t;
    t.start();
    for (QKeyEvent *key : keys) {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(target, &copy);
        painted->repaint();
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    initLibraryFromSettings();
    if (!globalsStorage().toolbarSet() || globalsStorage().toolbarSet()->count() == 0) {
        std::fprintf(stderr, "the library's buttons did not load\n");
        return 1;
    }
    const std::vector<QKeyEvent *> keys = keystrokes();
    const QString mathml = mathDocument();
    const QString plain = plainDocument();
    std::vector<double> formulaTimes, textTimes;
    int formulaLines = 0;
    for (int r = -1; r < kRounds; ++r) {
        {
            EquantoEditWidget widget;
            widget.resize(900, 600);
            widget.show();
            widget.setMathMl(mathml);
            QEquantoEditWidget *editor = widget.editor();
            editor->root()->moveCaretToEdge(false, false, true);
            editor->updateLayout();
            QApplication::processEvents();
            const double ms = typeInto(editor, editor, keys);
            if (r >= 0)
                formulaTimes.push_back(ms);
            formulaLines = editor->root()->childCount();
        }
        {
            QTextEdit edit;
            edit.resize(900, 600);
            edit.show();
            edit.setPlainText(plain);
            edit.moveCursor(QTextCursor::End);
            QApplication::processEvents();
            const double ms = typeInto(&edit, edit.viewport(), keys);
            if (r >= 0)
                textTimes.push_back(ms);
        }
    }
    for (QKeyEvent *k : keys)
        delete k;
    const double formula = median(formulaTimes), text = median(textTimes);
    const double formulaBest = best(formulaTimes), textBest = best(textTimes);
    std::printf("%d keystrokes into %d lines (%d lines afterwards), %d rounds after a warm-up\n", kKeys, kLines,
                formulaLines, kRounds);
    std::printf("typing and repaint, best / median: EquantoEditWidget %.1f / %.1f ms, QTextEdit %.1f / %.1f ms, "
                "ratio %.2f / %.2f (goal <= 2) %s\n",
                formulaBest, formula, textBest, text, formulaBest / textBest, formula / text,
                formula / text <= 2 ? "met" : "missed");
    return 0;
}
