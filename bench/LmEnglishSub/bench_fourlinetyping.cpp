// Keystrokes typed into a four-line card on the teaching board, side by side
// with the same keys typed into a bare QGraphicsTextItem, in one run.
//
//   bench_fourlinetyping [keys] [runs]
//
// card : each key goes through the card's text, its input filter and its
//        undo step on the board's undo stack (a new card each run).
// bare : the same keys into a plain editable QGraphicsTextItem in a plain
//        scene (same font and size).
// Keys: lower-case words of five letters and a space, a new line every 40
// keys. Reported, best and median of the runs after a warm-up: milliseconds
// per run of each side and their ratio (goal: at most 2).

#include "LmBenchHeadless.h"
#include "LmGraphicsFourLineItem.h"
#include "LmGraphicsTextItem.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextStream>
#include <QUndoStack>

#include <algorithm>

namespace {

QString keys(int n)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        if (i % 40 == 39)
            s += QLatin1Char('\n');
        else if (i % 6 == 5)
            s += QLatin1Char(' ');
        else
            s += QChar('a' + (i * 7) % 26);
    }
    return s;
}

void typeInto(QGraphicsScene* scene, QGraphicsTextItem* item, const QString& text)
{
    for (QChar c : text) {
        const bool enter = c == QLatin1Char('\n');
        QKeyEvent e(QEvent::KeyPress, enter ? int(Qt::Key_Return) : int(c.toUpper().unicode()), Qt::NoModifier,
                    enter ? QStringLiteral("\r") : QString(c));
        scene->sendEvent(item, &e);
    }
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    LmMainController* c = LmMainController::getInstance();
    c->setScenarioType(LmScenarioClassing);
    c->initUI();
    LmGraphicsScene* page = c->mainView()->lmScene();
    const QString text = keys(n);

    QVector<double> card, bare;
    int steps = 0;
    for (int run = 0; run <= runs; ++run) {
        c->mainView()->undoStack()->clear();
        auto* four = new LmGraphicsFourLineItem;
        page->addItem(four);
        four->textItem()->setTextInteractionFlags(LmGraphicsTextItem::kEditing);
        QElapsedTimer t;
        t.start();
        typeInto(page, four->textItem(), text);
        const double cardMs = t.nsecsElapsed() / 1e6;
        steps = c->mainView()->undoStack()->count();
        delete four;

        QGraphicsScene plain;
        auto* item = new QGraphicsTextItem;
        item->setFont(QFont(LmGraphicsTextItem::handwritingFamily()));
        QFont f = item->font();
        f.setPixelSize(LmGraphicsTextItem::kPixelSize);
        item->setFont(f);
        item->setTextInteractionFlags(Qt::TextEditorInteraction);
        plain.addItem(item);
        t.restart();
        typeInto(&plain, item, text);
        const double bareMs = t.nsecsElapsed() / 1e6;
        if (run == 0)
            continue; // warm-up
        card << cardMs;
        bare << bareMs;
    }
    QTextStream out(stdout);
    const double cm = median(card), bm = median(bare);
    out << "keys " << n << ", runs " << runs << ", undo steps of the card " << steps << "\n";
    out << "card ms: best " << *std::min_element(card.begin(), card.end()) << " median " << cm << "\n";
    out << "bare ms: best " << *std::min_element(bare.begin(), bare.end()) << " median " << bm << "\n";
    out << "ratio (median): " << cm / bm << " (goal <= 2)\n";
    delete c;
    return 0;
}
