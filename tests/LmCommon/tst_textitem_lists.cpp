// Lists, bullets and indentation: numbering, splitting and re-joining, level
// limits, the fixed box refusing an indent, and the left margin from the
// widest marker.
#include "LmTextTestSupport.h"

#include <QFontMetrics>
#include <QTextList>

// The tests steer the item through setLmProperty() and read the result from the QTextDocument. For
// the indent property 2 means one level deeper and 1 one level back. A list keeps its level in the
// list format, a plain paragraph in its block format.
class TstTextItemLists : public QObject
{
    Q_OBJECT
private slots:
    void styleNames_data();
    void styleNames();
    void numberingOverSelection();
    void indentSplitsAndRejoins();
    void leftIndentLimitsAllOrNone();
    void levelLimits();
    void plainIndentToList();
    void removeListKeepsLevel();
    void selectionAcrossParagraphBoundary();
    void fixedBoxRefusesIndent();
    void leftMarginFromWidestMarker();
    void noneListBlockNumbers();
};

// Paragraphs count from 0. A number past the end gives an invalid block, not a failure.
static QTextBlock blockAt(LmCommonGraphicsTextItem& item, int n)
{
    return item.document()->findBlockByNumber(n);
}

// Gives -1 for a paragraph without a list, so it cannot be mistaken for a level.
static int listLevel(const QTextBlock& b)
{
    return b.textList() ? b.textList()->format().indent() : -1;
}

// Puts a cursor without a selection at the start of the paragraph, so the next property change
// concerns that paragraph only.
static void cursorToBlock(LmCommonGraphicsTextItem& item, int n)
{
    QTextCursor c(blockAt(item, n));
    item.setTextCursor(c);
}

void TstTextItemLists::styleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    // The property takes the names of Qt's own list styles as text, and each must arrive as the
    // matching enum value.
    QTest::newRow("disc") << "ListDisc" << int(QTextListFormat::ListDisc);
    QTest::newRow("square") << "ListSquare" << int(QTextListFormat::ListSquare);
    QTest::newRow("circle") << "ListCircle" << int(QTextListFormat::ListCircle);
    QTest::newRow("lower alpha") << "ListLowerAlpha" << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("upper alpha") << "ListUpperAlpha" << int(QTextListFormat::ListUpperAlpha);
    QTest::newRow("decimal") << "ListDecimal" << int(QTextListFormat::ListDecimal);
    QTest::newRow("upper roman") << "ListUpperRoman" << int(QTextListFormat::ListUpperRoman);
    QTest::newRow("lower roman") << "ListLowerRoman" << int(QTextListFormat::ListLowerRoman);
}

void TstTextItemLists::styleNames()
{
    QFETCH(QString, name);
    QFETCH(int, style);
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("a\nb"));
    // Editing is off and nothing is selected, so the style goes to the whole text: both paragraphs
    // end up in one list at level 1.
    item.setLmProperty(LmPropertyTypeFontListStyle, name);
    QTextList* list = blockAt(item, 0).textList();
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), style);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->format().indent(), 1);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontListStyle).toString(), name);
    // An unknown name removes the list like "ListStyleUndefined".
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("NoSuchStyle"));
    QVERIFY(!blockAt(item, 0).textList());
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontListStyle).toString(), QStringLiteral("ListStyleUndefined"));
}

void TstTextItemLists::numberingOverSelection()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("first\nsecond\nthird\nplain"));
    item.setTextItemEdit(true);
    // The third paragraph starts at 6 + 7 = 13, so the selection ends at 15, in the middle of a
    // word. A paragraph touched by the selection is taken as a whole.
    lmSelect(&item, 0, blockAt(item, 2).position() + 2);
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    QTextList* list = blockAt(item, 0).textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(blockAt(item, 0)), QStringLiteral("1."));
    QCOMPARE(list->itemText(blockAt(item, 1)), QStringLiteral("2."));
    QCOMPARE(list->itemText(blockAt(item, 2)), QStringLiteral("3."));
    QVERIFY(!blockAt(item, 3).textList());
}

void TstTextItemLists::indentSplitsAndRejoins()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("one\ntwo\nthree"));
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    item.setTextItemEdit(true);
    cursorToBlock(item, 1);
    // The middle item leaves the list for a new one at level 2 and starts again at 1. The outer
    // list keeps the other two, so the third item moves up from 3. to 2.
    item.setLmProperty(LmPropertyTypeFontIndent, 2); // deeper
    QTextList* outer = blockAt(item, 0).textList();
    QTextList* inner = blockAt(item, 1).textList();
    QVERIFY(outer && inner && outer != inner);
    QCOMPARE(inner->format().indent(), 2);
    QCOMPARE(inner->itemText(blockAt(item, 1)), QStringLiteral("1."));
    // The same list object, not just the same look: a new list would number this paragraph 1.
    // again.
    QCOMPARE(blockAt(item, 2).textList(), outer);
    QCOMPARE(outer->itemText(blockAt(item, 2)), QStringLiteral("2."));
    // Back up one level: the three items are one list again.
    cursorToBlock(item, 1);
    item.setLmProperty(LmPropertyTypeFontIndent, 1);
    // Read again, because Qt deletes a list when its last paragraph leaves it; inner must not be
    // used after this step.
    QTextList* list = blockAt(item, 0).textList();
    QCOMPARE(blockAt(item, 1).textList(), list);
    QCOMPARE(blockAt(item, 2).textList(), list);
    QCOMPARE(list->itemText(blockAt(item, 2)), QStringLiteral("3."));
}

void TstTextItemLists::leftIndentLimitsAllOrNone()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("one\ntwo\nplain"));
    item.setTextItemEdit(true);
    // The second paragraph starts at 4, so 5 lies inside it: the first two become list items and
    // the third stays plain.
    lmSelect(&item, 0, 5);
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDisc"));
    cursorToBlock(item, 1);
    item.setLmProperty(LmPropertyTypeFontIndent, 2);
    QCOMPARE(listLevel(blockAt(item, 1)), 2);
    // Level-1 item and plain paragraph at indent 0: decreasing does nothing.
    cursorToBlock(item, 0);
    // Level 1 is the lowest a list item can have. Going back from there must neither remove the
    // list nor change the level.
    item.setLmProperty(LmPropertyTypeFontIndent, 1);
    QCOMPARE(listLevel(blockAt(item, 0)), 1);
    cursorToBlock(item, 2);
    item.setLmProperty(LmPropertyTypeFontIndent, 1);
    QCOMPARE(blockAt(item, 2).blockFormat().indent(), 0);
    // A selection holding the level-2 item and the level-1 item: none moves.
    lmSelect(&item, 0, blockAt(item, 1).position() + 1);
    // The second item could go from 2 to 1, but the first is already at the lowest level, so the
    // whole step is dropped. Moving only one would change how the two stand to each other.
    item.setLmProperty(LmPropertyTypeFontIndent, 1);
    QCOMPARE(listLevel(blockAt(item, 0)), 1);
    QCOMPARE(listLevel(blockAt(item, 1)), 2);
}

void TstTextItemLists::levelLimits()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("styled\nnone\nplain"));
    item.setTextItemEdit(true);
    cursorToBlock(item, 0);
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    // Twelve steps from level 1 would reach 13, so the limit of 9 is passed over several times and
    // must hold each time.
    for (int i = 0; i < 12; ++i) {
        cursorToBlock(item, 0);
        item.setLmProperty(LmPropertyTypeFontIndent, 2);
    }
    QCOMPARE(listLevel(blockAt(item, 0)), 9);
    for (int i = 0; i < 12; ++i) {
        cursorToBlock(item, 2);
        item.setLmProperty(LmPropertyTypeFontIndent, 2);
    }
    // A plain paragraph starts at 0 and stops at 8, one below an item with a marker.
    QCOMPARE(blockAt(item, 2).blockFormat().indent(), 8);
    // A list without markers stops at 8.
    cursorToBlock(item, 1);
    {
        // Made with a cursor of its own, as setting the property to ListStyleUndefined removes a
        // list instead of creating one.
        QTextCursor c(blockAt(item, 1));
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListStyleUndefined);
        lf.setIndent(1);
        c.createList(lf);
    }
    for (int i = 0; i < 12; ++i) {
        cursorToBlock(item, 1);
        item.setLmProperty(LmPropertyTypeFontIndent, 2);
    }
    QCOMPARE(listLevel(blockAt(item, 1)), 8);
    // The style alone does not tell this from a plain paragraph: the block is in a list, yet the
    // property reads as if there were none.
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontListStyle).toString(), QStringLiteral("ListStyleUndefined"));
}

void TstTextItemLists::plainIndentToList()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("deep"));
    QTextCursor c(blockAt(item, 0));
    QTextBlockFormat bf;
    // The indent becomes the level of the new list, 8 for 8, and the block's own indent goes back
    // to 0; left in place, it would be added to that of the list. An indent of 0 gives level 1, as
    // styleNames() shows.
    bf.setIndent(8);
    c.setBlockFormat(bf);
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListCircle"));
    QCOMPARE(listLevel(blockAt(item, 0)), 8);
    QCOMPARE(blockAt(item, 0).blockFormat().indent(), 0);
}

void TstTextItemLists::removeListKeepsLevel()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("item"));
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListSquare"));
    // Works without editing as well: two steps take the item from level 1 to 3.
    item.setLmProperty(LmPropertyTypeFontIndent, 2);
    item.setLmProperty(LmPropertyTypeFontIndent, 2);
    QCOMPARE(listLevel(blockAt(item, 0)), 3);
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListStyleUndefined"));
    QVERIFY(!blockAt(item, 0).textList());
    // Level 3 becomes indent 2, one less, because a list at level 1 already stands one step in.
    QCOMPARE(blockAt(item, 0).blockFormat().indent(), 2);
}

void TstTextItemLists::selectionAcrossParagraphBoundary()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("aaa\nbbb\nccc"));
    item.setTextItemEdit(true);
    lmSelect(&item, 2, 4); // last character of the first paragraph to the first of the second
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListLowerAlpha"));
    // Position 4 is the very start of the second paragraph. Touching it there is enough to take it
    // in, while the third one, out of reach, stays plain.
    QVERIFY(blockAt(item, 0).textList());
    QCOMPARE(blockAt(item, 1).textList(), blockAt(item, 0).textList());
    QVERIFY(!blockAt(item, 2).textList());
    QCOMPARE(blockAt(item, 0).textList()->itemText(blockAt(item, 1)), QStringLiteral("b."));
}

void TstTextItemLists::fixedBoxRefusesIndent()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("Unbreakable"));
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    // Measured after the list is set, so the indent and the marker are already part of the width.
    const double contentWidth = item.document()->size().width();
    item.resize(contentWidth + 10, 100); // fits now, one level more does not
    item.resizeFinished();
    const QString html = item.toHtml();
    item.setLmProperty(LmPropertyTypeFontIndent, 2);
    // The step is refused, not carried out with a wider box: the level stays 1.
    QCOMPARE(listLevel(blockAt(item, 0)), 1);
    // The document must not stick out of the fixed width; 0.01 allows for rounding.
    QVERIFY(item.document()->size().width() <= item.document()->textWidth() + 0.01);
    Q_UNUSED(html)
    // In an automatic box the same step always fits.
    LmCommonGraphicsTextItem free;
    free.setPlainText(QStringLiteral("Unbreakable"));
    free.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    // Nothing limits the width here, so the step that was refused above goes through.
    free.setLmProperty(LmPropertyTypeFontIndent, 2);
    QCOMPARE(listLevel(free.document()->begin()), 2);
}

void TstTextItemLists::leftMarginFromWidestMarker()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("x"));
    QCOMPARE(item.document()->rootFrame()->frameFormat().leftMargin(), 20.0);

    // Bullets: space + line spacing / 3 (integer division), at least 20.
    item.setLmProperty(LmPropertyTypeFontPixelSize, 60);
    // At 60 px the bullet formula gives more than the minimum of 20; the check on bullet below
    // confirms it. With a small font the minimum would win and the formula would go untested.
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDisc"));
    QTextCursor c(item.document()->begin());
    // A character format holds only what was set on it, here the size, so the rest of the font has
    // to come from the document's default.
    const QFontMetrics fm(c.charFormat().font().resolve(item.document()->defaultFont()));
    const int bullet = fm.horizontalAdvance(QLatin1Char(' ')) + fm.lineSpacing() / 3;
    QCOMPARE(item.document()->rootFrame()->frameFormat().leftMargin(), double(qMax(bullet, 20)));
    QVERIFY(bullet > 20);

    // Numbers: the widest "n." + a space, over all items.
    QString text;
    // Twelve items bring in two-digit numbers, so a margin taken from the first item alone would
    // come out too small.
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("line\n");
    // Drops the last newline, which would otherwise make an empty thirteenth paragraph, numbered
    // as well.
    text.chop(1);
    LmCommonGraphicsTextItem num;
    num.setPlainText(text);
    num.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    QTextCursor nc(num.document()->begin());
    const QFontMetrics nfm(nc.charFormat().font().resolve(num.document()->defaultFont()));
    const int widest = nfm.horizontalAdvance(QStringLiteral("12.")) + nfm.horizontalAdvance(QLatin1Char(' '));
    QCOMPARE(num.document()->rootFrame()->frameFormat().leftMargin(), double(qMax(widest, 20)));

    // Removing the lists gives the plain 20 back.
    num.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListStyleUndefined"));
    // The margin must be worked out again when a list goes, not only when one is set.
    QCOMPARE(num.document()->rootFrame()->frameFormat().leftMargin(), 20.0);
}

void TstTextItemLists::noneListBlockNumbers()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n7"));
    // Without any such list the result is empty.
    QCOMPARE(item.getExportOrCopyNoneListStyleBlockNumber(), QString());
    // Each pass makes a list of its own with one paragraph and no marker. The text then names
    // their paragraph numbers, counted from 0, in rising order with underscores between them.
    for (int n : {2, 5, 7}) {
        QTextCursor c(blockAt(item, n));
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListStyleUndefined);
        lf.setIndent(1);
        c.createList(lf);
    }
    QCOMPARE(item.getExportOrCopyNoneListStyleBlockNumber(), QStringLiteral("2_5_7"));

    // Marked list items named in the list become indented plain paragraphs.
    LmCommonGraphicsTextItem other;
    other.setPlainText(QStringLiteral("a\nb\nc"));
    other.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    // The way back: 1 names the second paragraph, which leaves its numbered list while the first
    // stays in it.
    other.handleImportOrCopyNoneListStyleBlockNumber({QStringLiteral("1")});
    QVERIFY(blockAt(other, 0).textList());
    QVERIFY(!blockAt(other, 1).textList());
    // The paragraph keeps an indent of 1, so it still stands one step in, like the item it was.
    QCOMPARE(blockAt(other, 1).blockFormat().indent(), 1);
}

LM_TEXT_TEST_MAIN(TstTextItemLists)
#include "tst_textitem_lists.moc"
