// Types 2,000 characters (letters, spaces, a new paragraph every 80) into the
// middle of 20 pages of formatted text: once into a rich-text board item on a
// board page (every character an undo step), once into a bare
// QGraphicsTextItem with the same keystrokes. Prints both times and the ratio.
//
//   bench_textitem_typing [characters=2000] [pages=20] [rounds=3]
#include "LmBenchHeadless.h"
#include <LmCommonGraphicsTextItem.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <cstdio>

namespace {

// 20 pages: 40 paragraphs a page, mixed weights, colours, sizes and italics.
void fill(QTextDocument* doc, int pages)
{
    // One edit block holds back layout updates until the end, instead of one for every insertion.
    // The last insertBlock leaves an empty paragraph, so 20 pages give 20 * 40 + 1 = 801 blocks.
    QTextCursor c(doc);
    c.beginEditBlock();
    for (int p = 0; p < pages; ++p) {
        for (int l = 0; l < 40; ++l) {
            // The remainders vary the format from line to line. Page index 2, line index 7 gives
            // weight 50, colour (59, 22, 90), size 24 and italics.
            QTextCharFormat f;
            f.setFontWeight(l % 3 ? 50 : 75);
            f.setForeground(QColor((l * 37) % 200, (p * 11) % 150, 90));
            f.setProperty(QTextFormat::FontPixelSize, 20 + l % 5 * 2);
            f.setFontItalic(l % 7 == 0);
            c.insertText(QStringLiteral("Page %1 line %2: formatted lesson text with several words ").arg(p + 1).arg(l + 1), f);
            // The tail has the default format, so every filled paragraph contains at least one
            // change of format.
            c.insertText(QStringLiteral("and a plain tail."), QTextCharFormat());
            c.insertBlock();
        }
    }
    c.endEditBlock();
}

void typeInto(QGraphicsScene* scene, QGraphicsItem* item, int count)
{
    for (int i = 0; i < count; ++i) {
        // The paragraph test wins where both match: i = 239 leaves 79 modulo 80 and 5 modulo 6,
        // and sends Return. A run of 2000 keys therefore has 25 paragraph breaks.
        const bool para = i % 80 == 79;
        const bool space = i % 6 == 5;
        const QString text = para ? QStringLiteral("\r") : space ? QStringLiteral(" ") : QString(QChar('a' + i % 26));
        // Key code and text have to agree, since editing may look at either: i = 27 sends Key_B
        // with "b".
        const int key = para ? Qt::Key_Return : space ? Qt::Key_Space : Qt::Key_A + i % 26;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        // sendEvent delivers straight to the item and returns when it is handled, so no focus or
        // shown window is needed and the events can live on the stack.
        scene->sendEvent(item, &press);
        scene->sendEvent(item, &release);
    }
}

void toMiddle(QGraphicsTextItem* item)
{
    QTextCursor c(item->document());
    // With 801 blocks this is block 400, the first line of page 11, and the cursor lands after
    // "Page 11 li", inside formatted text. The block needs at least 10 characters.
    c.setPosition(item->document()->findBlockByNumber(item->document()->blockCount() / 2).position() + 10);
    // c is a separate cursor on the document; the item types at its own one, so the position has
    // to be handed over.
    item->setTextCursor(c);
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int chars = argc > 1 ? atoi(argv[1]) : 2000;
    const int pages = argc > 2 ? atoi(argv[2]) : 20;
    const int rounds = argc > 3 ? atoi(argv[3]) : 3;

    // Times are in milliseconds; the huge start value lets the first round always win.
    double bestBoard = 1e18, bestBare = 1e18, bestBareNoUndo = 1e18, bestUndo = 1e18;
    int steps = 0;
    for (int r = 0; r < rounds; ++r) {
        {
            QGraphicsScene scene;
            auto* bare = new QGraphicsTextItem;
            scene.addItem(bare);
            fill(bare->document(), pages);
            // A text item ignores typing by default, so without these flags the keys would change
            // nothing.
            bare->setTextInteractionFlags(Qt::TextEditorInteraction);
            // This has to follow fill, because the middle is computed from the block count.
            toMiddle(bare);
            QElapsedTimer t;
            t.start();
            typeInto(&scene, bare, chars);
            bestBare = qMin(bestBare, t.nsecsElapsed() / 1e6);
        }
        {
            QGraphicsScene scene;
            auto* bare = new QGraphicsTextItem;
            scene.addItem(bare);
            fill(bare->document(), pages);
            // Same run with the document's own undo history off, which shows how much of the bare
            // time goes into recording it.
            bare->document()->setUndoRedoEnabled(false);
            bare->setTextInteractionFlags(Qt::TextEditorInteraction);
            toMiddle(bare);
            QElapsedTimer t;
            t.start();
            typeInto(&scene, bare, chars);
            bestBareNoUndo = qMin(bestBareNoUndo, t.nsecsElapsed() / 1e6);
        }
        {
            LmGraphicsView view;
            LmGraphicsScene* page = view.insertNewScene(-1);
            auto* item = new LmCommonGraphicsTextItem;
            page->addItem(item);
            fill(item->document(), pages);
            item->setTextItemEdit(true);
            toMiddle(item);
            // Steps are counted from here, so any pushed while the item was added and filled are
            // left out.
            const int before = view.undoStack()->count();
            QElapsedTimer t;
            t.start();
            typeInto(page, item, chars);
            bestBoard = qMin(bestBoard, t.nsecsElapsed() / 1e6);
            steps = view.undoStack()->count() - before;
            // One board undo of a typing step rebuilds the text of its run.
            t.restart();
            // Ten undos are averaged, as a single one is a short sample.
            for (int i = 0; i < 10; ++i)
                view.undoStack()->undo();
            bestUndo = qMin(bestUndo, t.nsecsElapsed() / 1e6 / 10);
        }
    }
    std::printf("characters %d, pages %d, best of %d rounds\n", chars, pages, rounds);
    // Milliseconds times 1000 over the key count gives microseconds per key: 50 ms for 2000 keys
    // is 25 us.
    std::printf("bare QGraphicsTextItem      %9.1f ms  (%6.1f us/key)\n", bestBare, bestBare * 1000 / chars);
    std::printf("bare, document undo off     %9.1f ms  (%6.1f us/key)\n", bestBareNoUndo, bestBareNoUndo * 1000 / chars);
    std::printf("LmCommonGraphicsTextItem    %9.1f ms  (%6.1f us/key), %d undo steps\n", bestBoard, bestBoard * 1000 / chars, steps);
    std::printf("ratio                       %9.2f x  (goal <= 1.50; %.2f x against the bare item without document undo)\n",
                bestBoard / bestBare, bestBoard / bestBareNoUndo);
    std::printf("one board undo of a step    %9.1f ms\n", bestUndo);
    // Success means that the last round pushed exactly one undo step per key; the time ratio does
    // not affect the exit code.
    return steps == chars ? 0 : 1;
}
