// Box size, margins and vertical alignment: automatic and fixed boxes, the
// snap-back to the widest word, vertical alignment margins, text replacement.
#include "LmTextTestSupport.h"

#include <QFontMetrics>
#include <QTextFrame>

// A box is either automatic, with the size of its document, or fixed once resize() was called;
// isHandleItemSize() tells which. A fixed box takes its final size in resizeFinished().
class TstTextItemBox : public QObject
{
    Q_OBJECT
private slots:
    void automaticBoxGrowsWithoutWrapping();
    void verticalAlignmentMargins_data();
    void verticalAlignmentMargins();
    void centreOnAutomaticBoxKeepsTopMargin();
    void snapBackToWidestWord();
    void widerBoxShrinksHeight();
    void plainTextPasteWrapsAt800();
    void setItemTextKeepsAlignment();
    void marginsAndDirection();
};

// Vertical alignment has no setting of its own in the document: the item expresses it as the top
// margin of the root frame, read here.
static double rootTop(LmCommonGraphicsTextItem& item)
{
    return item.document()->rootFrame()->frameFormat().topMargin();
}

void TstTextItemBox::automaticBoxGrowsWithoutWrapping()
{
    LmBoardFixture board;
    auto* item = new LmCommonGraphicsTextItem;
    board.page->addItem(item);
    item->setTextItemEdit(true);
    // Measured with editing already on, so the growth checked below comes from the typing alone.
    const double w0 = item->size().width();
    lmType(item, QStringLiteral("a long line typed without any break at all"));
    QVERIFY(item->size().width() > w0 + 300);
    QCOMPARE(item->document()->blockCount(), 1);
    QCOMPARE(item->document()->begin().layout()->lineCount(), 1);
    QCOMPARE(item->size(), item->document()->size());
}

void TstTextItemBox::verticalAlignmentMargins_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("top");
    QTest::newRow("top") << 1 << 20.0;
    // The content is 40 high, so centred in 200 it starts at (200 - 40) / 2 = 80.
    QTest::newRow("centre: 20*0.5 + 100 - 30") << 2 << 80.0;
    // The content and the bottom margin take 40 + 20 = 60, which leaves 140 above them.
    QTest::newRow("bottom: 200 - 60") << 3 << 140.0;
}

// A fixed box 200 high whose document is 80 high (content 40, margins 20 + 20).
void TstTextItemBox::verticalAlignmentMargins()
{
    QFETCH(int, mode);
    QFETCH(double, top);
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("x"));
    QTextCursor c(item.document());
    c.select(QTextCursor::Document);
    QTextBlockFormat bf;
    // A fixed line height makes the document 20 + 40 + 20 = 80 high whatever font is in use, so
    // the rows can hold exact numbers.
    bf.setLineHeight(40, QTextBlockFormat::FixedHeight);
    c.mergeBlockFormat(bf);
    QCOMPARE(item.document()->size().height(), 80.0);
    item.resize(200, 200);
    item.resizeFinished();
    QCOMPARE(item.size().height(), 200.0);
    // Set once the box is fixed at 200, as the offset comes from the room left over in it.
    item.setLmProperty(LmPropertyTypeFontVLayout, mode);
    QCOMPARE(rootTop(item), top);
    QCOMPARE(item.getVLayoutIndex(), mode);
    // Only the top margin carries the alignment; the bottom one keeps its 20 in all three modes.
    QCOMPARE(item.document()->rootFrame()->frameFormat().bottomMargin(), 20.0);
    QCOMPARE(item.size().height(), 200.0);
}

void TstTextItemBox::centreOnAutomaticBoxKeepsTopMargin()
{
    LmCommonGraphicsTextItem item;
    item.setTextType(LmCommonGraphicsTextItem::NodeText); // no width fix: stays automatic
    item.setPlainText(QStringLiteral("auto"));
    // An automatic box is as high as its document and has no room to share out, so the top margin
    // stays 20. The chosen mode is still remembered and can be read back.
    item.setLmProperty(LmPropertyTypeFontVLayout, 2);
    QVERIFY(!item.isHandleItemSize());
    QCOMPARE(rootTop(item), 20.0);
    QCOMPARE(item.getVLayoutIndex(), 2);
}

void TstTextItemBox::snapBackToWidestWord()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("Supercalifragilistic"));
    // Taken while the box is automatic and nothing wraps, so it is the least width that holds the
    // word.
    const double wordBox = item.document()->size().width(); // word + margins 20 + 20
    QVERIFY(wordBox > 200);
    item.resize(100, 300);
    QVERIFY(item.isHandleItemSize());
    // During the resize any width is accepted, even one too small for the word; only
    // resizeFinished() widens the box again.
    QCOMPARE(item.size().width(), 100.0);
    item.resizeFinished();
    QCOMPARE(item.size().width(), wordBox);
    QCOMPARE(item.document()->textWidth(), wordBox);
    // Typing a longer word later widens the fixed box again.
    LmBoardFixture board;
    auto* typed = new LmCommonGraphicsTextItem;
    board.page->addItem(typed);
    // 120 is too narrow for the word typed below, which has no place to wrap, so the box has to
    // grow.
    typed->resize(120, 80);
    typed->resizeFinished();
    typed->setTextItemEdit(true);
    lmType(typed, QStringLiteral("Antidisestablishment"));
    QVERIFY(typed->size().width() > 200);
    QCOMPARE(typed->size().width(), typed->document()->size().width());
}

void TstTextItemBox::widerBoxShrinksHeight()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("several short words that wrap onto a number of lines in a narrow box"));
    item.resize(200, 100);
    item.resizeFinished();
    // Wrapped at 200 the text needs more than the 100 asked for, so the box has grown to fit it.
    const double tall = item.size().height();
    QVERIFY(tall > 150);
    // Asks for the old height on purpose: with fewer lines at 1200, resizeFinished() must bring
    // the height down to that of the document. The width stays as asked.
    item.resize(1200, tall);
    item.resizeFinished();
    QCOMPARE(item.size().height(), item.document()->size().height());
    QVERIFY(item.size().height() < tall);
    QCOMPARE(item.size().width(), 1200.0);
}

void TstTextItemBox::plainTextPasteWrapsAt800()
{
    LmCommonGraphicsTextItem item;
    QString line;
    // Forty words are far wider than 800, so the limit has to act.
    for (int i = 0; i < 40; ++i)
        line += QStringLiteral("word%1 ").arg(i);
    // Text over the limit turns the box into a fixed one, 800 wide. The short HTML below stays
    // under it and keeps the size of its document.
    item.setTextItemPlainText(line);
    QVERIFY(item.isHandleItemSize());
    QCOMPARE(item.document()->textWidth(), 800.0);
    QCOMPARE(item.size().width(), 800.0);
    QVERIFY(item.document()->begin().layout()->lineCount() > 1);

    LmCommonGraphicsTextItem small;
    small.setTextItemHtml(QStringLiteral("<b>short</b> html"));
    QCOMPARE(small.toPlainText(), QStringLiteral("short html"));
    QVERIFY(small.size().width() < 400);
    QCOMPARE(small.size(), small.document()->size());
}

void TstTextItemBox::setItemTextKeepsAlignment()
{
    LmCommonGraphicsTextItem item(nullptr, false);
    // With no margin, rootTop() shows the alignment offset and nothing else.
    item.setMargin(0);
    item.setPlainText(QStringLiteral("old"));
    item.resize(300, 100);
    item.setLmProperty(LmPropertyTypeFontHLayout, 3);
    item.setLmProperty(LmPropertyTypeFontVLayout, 3);
    // Makes sure that there is an offset to drop; otherwise the last check would pass without
    // testing anything.
    QVERIFY(rootTop(item) > 0);
    item.setItemText(QStringLiteral("new text"));
    QCOMPARE(item.toPlainText(), QStringLiteral("new text"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontHLayout).toInt(), 3);
    QCOMPARE(rootTop(item), 0.0); // the alignment offset is dropped
}

void TstTextItemBox::marginsAndDirection()
{
    LmCommonGraphicsTextItem item;
    item.setMargin(7);
    const QTextFrameFormat ff = item.document()->rootFrame()->frameFormat();
    QCOMPARE(ff.leftMargin(), 7.0);
    QCOMPARE(ff.topMargin(), 7.0);
    QCOMPARE(ff.rightMargin(), 7.0);
    QCOMPARE(ff.bottomMargin(), 7.0);
    item.setPlainText(QStringLiteral("dir"));
    const QString html = item.toHtml();
    // Asking for direction 2 changes nothing: the HTML stays the same and the property still reads
    // 1.
    item.setLmProperty(LmPropertyTypeFontDirection, 2);
    QCOMPARE(item.toHtml(), html);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontDirection).toInt(), 1);
}

LM_TEXT_TEST_MAIN(TstTextItemBox)
#include "tst_textitem_box.moc"
