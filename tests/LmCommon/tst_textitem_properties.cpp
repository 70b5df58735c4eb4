// Construction defaults, property ids to character and block formats (in and
// out of edit mode), transparency, line height, clearing and the format brush.
#include "LmTextTestSupport.h"

#include <LmCommon.h>

#include <type_traits>

#include <QGraphicsSceneMouseEvent>
#include <QJsonObject>
#include <QLibrary>
#include <QTextList>

// Writes properties to a text item through setLmProperty and checks the result from two sides:
// getLmProperty, which the tests read after placing the item's text cursor, and a separate
// QTextCursor that shows what the document itself carries. Qt Test pairs a slot ending in _data
// with the slot of the same name and runs the latter once per row. Each test builds its own items,
// so no state passes from one to the next. Tests that type text or send mouse events put their
// items on the page of an LmBoardFixture; the others use a free-standing item without a scene.
class TstTextItemProperties : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void propertyWritesFormats_data();
    void propertyWritesFormats();
    void boldOutsideEditKeepsCursor();
    void boldInEditAppliesToNextTyped();
    void colourKeepsAlpha();
    void transparencyOnSelectionKeepsColours();
    void pixelSizeOnEmptyItem();
    void lineHeight_data();
    void lineHeight();
    void horizontalAlignment();
    void widthFixForAlignment();
    void nodeTextAlignsWithoutBox();
    void clearFormats();
    void formatBrushAcrossItems();
    void unknownIdsAndReadOnly();
    void mapForPanel();
    void libraryMarkerClass();
};

void TstTextItemProperties::defaults()
{
    LmCommonGraphicsTextItem item;
    QVERIFY(item.isAllowEdit());
    QVERIFY(!item.parentItem());
    QCOMPARE(item.document()->defaultFont().family(), QStringLiteral("Microsoft YaHei UI"));
    QCOMPARE(item.document()->defaultFont().pixelSize(), 30);
    QCOMPARE(item.defaultTextColor(), QColor("#000000"));
    // The margins belong to the root frame, so the text starts 20 pixels in from the left and top.
    // The mouse positions used in formatBrushAcrossItems rely on this.
    const QTextFrameFormat ff = item.document()->rootFrame()->frameFormat();
    QCOMPARE(ff.leftMargin(), 20.0);
    QCOMPARE(ff.topMargin(), 20.0);
    QCOMPARE(item.getVLayoutIndex(), 1);
    QVERIFY(!item.isHandleItemSize());
    // While isHandleItemSize() is false no box has been set by hand, and the item's size is the
    // document's size.
    QCOMPARE(item.size(), item.document()->size());
    // 8 is the value of QGraphicsTextItem::Type. Code that uses qgraphicsitem_cast to that class
    // depends on the item keeping it.
    QCOMPARE(item.type(), 8);
    QCOMPARE(item.exportName(), QStringLiteral("LmCommonGraphicsTextItem"));
    // qt_metacast returns null for a name the class does not claim, so these two lines prove that
    // the item can be reached by either name as a string.
    QVERIFY(item.qt_metacast("LmItem"));
    QVERIFY(item.qt_metacast("LmCommonGraphicsTextItem"));
    QVERIFY(!item.scene());
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontDirection).toInt(), 1);
}

// id, value written, id read back, expected value; in and out of edit mode.
void TstTextItemProperties::propertyWritesFormats_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // Each of the 13 properties gets one row per mode, 26 in all. The mode is part of the row name
    // so that a failure tells which path broke.
    for (bool edit : {false, true}) {
        const char* m = edit ? "edit" : "display";
        QTest::addRow("%s family", m) << edit << 0 << QVariant("DejaVu Serif") << QVariant("DejaVu Serif");
        // The colour goes in as #rrggbb and comes back as #aarrggbb, with ff for a fully opaque
        // text.
        QTest::addRow("%s colour", m) << edit << 1 << QVariant("#ff0000") << QVariant("#ffff0000");
        QTest::addRow("%s bold", m) << edit << 3 << QVariant(true) << QVariant(true);
        QTest::addRow("%s italic", m) << edit << 4 << QVariant(true) << QVariant(true);
        QTest::addRow("%s underline", m) << edit << 5 << QVariant(true) << QVariant(true);
        QTest::addRow("%s superscript", m) << edit << 8 << QVariant(true) << QVariant(true);
        QTest::addRow("%s subscript", m) << edit << 9 << QVariant(true) << QVariant(true);
        QTest::addRow("%s centre", m) << edit << 10 << QVariant(2) << QVariant(2);
        QTest::addRow("%s right", m) << edit << 10 << QVariant(3) << QVariant(3);
        QTest::addRow("%s list", m) << edit << 14 << QVariant("ListUpperRoman") << QVariant("ListUpperRoman");
        QTest::addRow("%s line height", m) << edit << 15 << QVariant(2.0) << QVariant("2.0");
        // 0.5 reads the same as opacity and as transparency. The direction is settled in
        // transparencyOnSelectionKeepsColours, where 0.3 leaves an alpha of 0.7.
        QTest::addRow("%s alpha", m) << edit << 16 << QVariant(0.5) << QVariant(0.5);
        QTest::addRow("%s pixel size", m) << edit << 17 << QVariant(48) << QVariant(48);
    }
}

void TstTextItemProperties::propertyWritesFormats()
{
    QFETCH(bool, edit);
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("alpha beta"));
    if (edit) {
        item.setTextItemEdit(true);
        QVERIFY(item.isInEditMode());
        lmSelect(&item, 0, 10); // whole text selected
    }
    // Outside edit mode there is no selection, yet the write must cover the whole text; in edit
    // mode it works on the selection made above. Both paths therefore have to end in the same
    // formats.
    item.setLmProperty(id, value);
    QTextCursor at(item.document());
    // A cursor without a selection reports the format of the character before it, so position 3
    // reads the third character, the p of "alpha".
    at.setPosition(3);
    item.setTextCursor(at);
    const QVariant got = item.getLmProperty(id);
    // Doubles are compared as numbers. The other rows are compared as strings, where true becomes
    // "true" and 48 becomes "48", so the type of the returned variant does not matter.
    if (expected.type() == QVariant::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(got.toString(), expected.toString());
    // The format really sits on the text, also at its last character.
    QTextCursor endCur(item.document());
    endCur.setPosition(10);
    item.setTextCursor(endCur);
    // Alignment (10), list style (14) and line height (15) belong to the paragraph, not to
    // characters. The text has a single paragraph, so a second reading at its end would add
    // nothing.
    if (id != 10 && id != 14 && id != 15)
        QCOMPARE(item.getLmProperty(id).toString(), got.toString());
}

void TstTextItemProperties::boldOutsideEditKeepsCursor()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("hello world"));
    // The item is not in edit mode here, so this selection must neither limit the write nor be
    // lost by it.
    lmSelect(&item, 2, 5);
    item.setLmProperty(LmPropertyTypeFontBold, true);
    QCOMPARE(item.textCursor().selectionStart(), 2);
    QCOMPARE(item.textCursor().selectionEnd(), 5);
    // These positions read characters 0, 5 and 10. All three lie outside the selected range 2 to
    // 5, so they are bold only if the whole text was formatted.
    for (int pos : {1, 6, 11}) {
        QTextCursor c(item.document());
        c.setPosition(pos);
        // On Qt's 0 to 99 weight scale Normal is 50 and Bold is 75, so a limit of 57 separates the
        // two.
        QVERIFY2(c.charFormat().fontWeight() > 57, qPrintable(QString::number(pos)));
    }
}

void TstTextItemProperties::boldInEditAppliesToNextTyped()
{
    LmBoardFixture board;
    auto* item = new LmCommonGraphicsTextItem;
    board.page->addItem(item);
    item->setPlainText(QStringLiteral("abc"));
    item->setTextItemEdit(true);
    QTextCursor c(item->document());
    c.movePosition(QTextCursor::End);
    item->setTextCursor(c);
    // With no selection in edit mode there is no text to change. The write may only set the format
    // that the next typed character takes, which the probe at b confirms before typing.
    item->setLmProperty(LmPropertyTypeFontBold, true);
    QTextCursor probe(item->document());
    probe.setPosition(2);
    QVERIFY(probe.charFormat().fontWeight() <= 57);
    lmType(item, QStringLiteral("d"));
    QCOMPARE(item->toPlainText(), QStringLiteral("abcd"));
    // Position 4 reads the typed d. Position 3 reads c, the character right before the cursor when
    // bold was set, and it must have stayed normal.
    probe.setPosition(4);
    QVERIFY(probe.charFormat().fontWeight() > 57);
    probe.setPosition(3);
    QVERIFY(probe.charFormat().fontWeight() <= 57);
}

void TstTextItemProperties::colourKeepsAlpha()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("text"));
    item.setLmProperty(LmPropertyTypeFontAlpha, 0.5);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontAlpha).toDouble(), 0.5);
    item.setLmProperty(LmPropertyTypeColor, QStringLiteral("#ffff0000")); // alpha in the given colour is ignored
    const QColor c(item.getLmProperty(LmPropertyTypeColor).toString());
    QCOMPARE(c.red(), 255);
    QCOMPARE(c.green(), 0);
    // An alpha of 0.5 is 127.5 in eight bits, so it is stored as 127 or 128, that is 0.498 or
    // 0.502. Hence the tolerance here and the two accepted prefixes, 7f and 80, below.
    QVERIFY(qAbs(c.alphaF() - 0.5) < 0.01);
    QVERIFY(item.getLmProperty(LmPropertyTypeColor).toString().startsWith(QStringLiteral("#7f"))
            || item.getLmProperty(LmPropertyTypeColor).toString().startsWith(QStringLiteral("#80")));
}

void TstTextItemProperties::transparencyOnSelectionKeepsColours()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("redblue"));
    // The colours are merged straight into the document, characters 0 to 2 red and 3 to 6 blue, so
    // the selection later spans two different formats.
    QTextCursor c(item.document());
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    c.mergeCharFormat(red);
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat blue;
    blue.setForeground(QColor(Qt::blue));
    c.mergeCharFormat(blue);
    item.setTextItemEdit(true);
    // Backward selection: the cursor position stays at the start afterwards.
    QTextCursor sel(item.document());
    sel.setPosition(7);
    sel.setPosition(0, QTextCursor::KeepAnchor);
    item.setTextCursor(sel);
    item.setLmProperty(LmPropertyTypeFontAlpha, 0.3);
    // Position 0 with anchor 7 means the selection still runs backwards. Restoring it as start and
    // end in ascending order would swap the two and fail here.
    QCOMPARE(item.textCursor().position(), 0);
    QCOMPARE(item.textCursor().anchor(), 7);
    QTextCursor probe(item.document());
    probe.setPosition(2);
    // QColor::rgb() leaves the alpha out and reports it as opaque, so this compares the hue alone.
    // The alpha is checked separately: 1 - 0.3 = 0.7.
    QCOMPARE(probe.charFormat().foreground().color().rgb(), QColor(Qt::red).rgb());
    QVERIFY(qAbs(probe.charFormat().foreground().color().alphaF() - 0.7) < 0.01);
    probe.setPosition(6);
    QCOMPARE(probe.charFormat().foreground().color().rgb(), QColor(Qt::blue).rgb());
    QVERIFY(qAbs(probe.charFormat().foreground().color().alphaF() - 0.7) < 0.01);
}

void TstTextItemProperties::pixelSizeOnEmptyItem()
{
    LmBoardFixture board;
    auto* item = new LmCommonGraphicsTextItem;
    board.page->addItem(item);
    // An empty document has no character to carry the size, so the write has to reach the default
    // font, from which the first typed character gets it.
    item->setLmProperty(LmPropertyTypeFontPixelSize, 64);
    QCOMPARE(item->document()->defaultFont().pixelSize(), 64);
    item->setTextItemEdit(true);
    lmType(item, QStringLiteral("X"));
    QTextCursor c(item->document());
    c.setPosition(1);
    // The character's own format may leave the size unset. resolve() fills unset attributes from
    // the default font, so the check holds wherever the 64 is stored.
    QCOMPARE(c.charFormat().font().resolve(item->document()->defaultFont()).pixelSize(), 64);
}

void TstTextItemProperties::lineHeight_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<QString>("name");
    // The expected pixels follow (factor - 1) * 20: 1.5 gives 10, 2.5 gives 30 and 4.0 gives 60.
    QTest::newRow("1.0") << 1.0 << 0.0 << "1.0";
    QTest::newRow("1.5") << 1.5 << 10.0 << "1.5";
    QTest::newRow("2.5") << 2.5 << 30.0 << "2.5";
    QTest::newRow("4.0") << 4.0 << 60.0 << "4.0";
    // The factor 6 is still written as (6 - 1) * 20 = 100 pixels; only the name read back falls to
    // "1.0".
    QTest::newRow("6 reads as 1.0") << 6.0 << 100.0 << "1.0";
}

void TstTextItemProperties::lineHeight()
{
    QFETCH(double, factor);
    QFETCH(double, pixels);
    QFETCH(QString, name);
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("one\ntwo"));
    item.setLmProperty(LmPropertyTypeFontLineHeight, factor);
    // The newline makes two paragraphs. Outside edit mode both must get the line height, so the
    // loop visits every block.
    for (QTextBlock b = item.document()->begin(); b.isValid(); b = b.next()) {
        QCOMPARE(b.blockFormat().lineHeight(), pixels);
        QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    }
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontLineHeight).toString(), name);
}

void TstTextItemProperties::horizontalAlignment()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("one\ntwo"));
    // 3 is right and 2 is centre, as the flags at the end of this test show. This write happens
    // outside edit mode and so aligns both paragraphs.
    item.setLmProperty(LmPropertyTypeFontHLayout, 3);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontHLayout).toInt(), 3);
    const QString before = item.toHtml();
    item.setLmProperty(LmPropertyTypeFontHLayout, 4); // no such mode: nothing changes
    QCOMPARE(item.toHtml(), before);
    // In edit mode only the cursor's paragraph moves.
    item.setTextItemEdit(true);
    QTextCursor c(item.document());
    c.setPosition(0);
    item.setTextCursor(c);
    item.setLmProperty(LmPropertyTypeFontHLayout, 2);
    // The mask drops vertical flags, which a block alignment can hold too. The last paragraph must
    // still have the right alignment from the first write.
    QCOMPARE(item.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(item.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TstTextItemProperties::widthFixForAlignment()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("a fairly long line\nshort"));
    // The natural width is taken before aligning. Text without a fixed width has no box to be
    // centred in, so the alignment write is expected to fix the width at just this value and leave
    // the layout as wide as it was.
    const double w = item.document()->size().width();
    QVERIFY(!item.isHandleItemSize());
    item.setLmProperty(LmPropertyTypeFontHLayout, 2);
    QVERIFY(item.isHandleItemSize());
    QCOMPARE(item.document()->textWidth(), w);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontHLayout).toInt(), 2);
    // The short line is drawn in the middle of the box.
    const QTextBlock last = item.document()->lastBlock();
    const QRectF line = last.layout()->lineAt(0).naturalTextRect();
    // The first line sets the width of the box, so the short one has room to spare on both sides
    // and must start well in from the left edge.
    QVERIFY(line.left() > 20);
}

void TstTextItemProperties::nodeTextAlignsWithoutBox()
{
    LmCommonGraphicsTextItem item;
    // The type has to be set before the alignment is written: on an item of the default type the
    // same write fixes the width, as widthFixForAlignment shows.
    item.setTextType(LmCommonGraphicsTextItem::NodeText);
    item.setPlainText(QStringLiteral("node"));
    item.setLmProperty(LmPropertyTypeFontHLayout, 2);
    item.setLmProperty(LmPropertyTypeFontVLayout, 2);
    QVERIFY(!item.isHandleItemSize());
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontHLayout).toInt(), 2);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontVLayout).toInt(), 2);
}

void TstTextItemProperties::clearFormats()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("format me"));
    item.setLmProperty(LmPropertyTypeFont, QStringLiteral("DejaVu Serif"));
    item.setLmProperty(LmPropertyTypeFontPixelSize, 50);
    item.setLmProperty(LmPropertyTypeColor, QStringLiteral("#00ff00"));
    item.setLmProperty(LmPropertyTypeFontAlpha, 0.4);
    item.setLmProperty(LmPropertyTypeFontBold, true);
    item.setLmProperty(LmPropertyTypeFontItalic, true);
    item.setLmProperty(LmPropertyTypeFontUnderLine, true);
    item.setLmProperty(LmPropertyTypeFontUp, true);
    // The id itself is the command, and the empty variant carries no value. Family, size and
    // colour must return to what defaults() expects, while the transparency of 0.4 must survive.
    item.setLmProperty(LmPropertyTypeFontClearBrush, QVariant());
    QCOMPARE(item.getLmProperty(LmPropertyTypeFont).toString(), QStringLiteral("Microsoft YaHei UI"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontPixelSize).toInt(), 30);
    const QColor c(item.getLmProperty(LmPropertyTypeColor).toString());
    QCOMPARE(c.rgb(), QColor(Qt::black).rgb());
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontAlpha).toDouble(), 0.4);
    // These are bold, italic, underline, superscript and subscript. Subscript was not set above,
    // so for it the check is that clearing does not switch it on.
    for (int id : {3, 4, 5, 8, 9})
        QCOMPARE(item.getLmProperty(id).toBool(), false);
}

// Builds a left-button scene event by hand and delivers it through the scene. Any type other than
// press or move is sent as a release. pos is in item coordinates, and the scene position is
// derived from it.
static void mouse(LmCommonGraphicsTextItem* item, QEvent::Type type, const QPointF& pos)
{
    QGraphicsSceneMouseEvent ev(type == QEvent::MouseButtonPress ? QEvent::GraphicsSceneMousePress
                                : type == QEvent::MouseMove      ? QEvent::GraphicsSceneMouseMove
                                                                 : QEvent::GraphicsSceneMouseRelease);
    // This follows Qt's convention: a move names no causing button but has the left one held, and
    // a release names the left button while none is held any more.
    ev.setButton(type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton);
    ev.setButtons(type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
    ev.setPos(pos);
    ev.setScenePos(item->mapToScene(pos));
    // The press point is fixed at (22, 30), so callers must press there for the drag distance to
    // be right. It lies just inside the text's 20 pixel margins.
    ev.setButtonDownPos(Qt::LeftButton, QPointF(22, 30));
    ev.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(QPointF(22, 30)));
    // The qualified call picks QGraphicsItem's scene(), whatever scene() the item's own class
    // offers.
    item->QGraphicsItem::scene()->sendEvent(item, &ev);
}

void TstTextItemProperties::formatBrushAcrossItems()
{
    LmBoardFixture board;
    auto* source = new LmCommonGraphicsTextItem;
    auto* target = new LmCommonGraphicsTextItem;
    board.page->addItem(source);
    board.page->addItem(target);
    target->setPos(0, 300);
    source->setPlainText(QStringLiteral("SOURCE"));
    target->setPlainText(QStringLiteral("target text here"));
    // The source is bold, 44 pixels, red, underlined.
    source->setLmProperty(LmPropertyTypeFontBold, true);
    source->setLmProperty(LmPropertyTypeFontPixelSize, 44);
    source->setLmProperty(LmPropertyTypeColor, QStringLiteral("#ff0000"));
    source->setLmProperty(LmPropertyTypeFontUnderLine, true);
    target->setLmProperty(LmPropertyTypeFontAlpha, 0.5);
    source->setTextItemEdit(true);
    lmSelect(source, 0, 3);
    // Writing true captures the format of the selected source text and arms the brush, so the
    // selection has to exist before this line.
    source->setLmProperty(LmPropertyTypeFontBrush, true);

    target->setTextItemEdit(true);
    // The count is taken after all the setup, so that only steps caused by the mouse are measured.
    const int before = board.stack()->count();
    // A click without a move applies nothing.
    mouse(target, QEvent::MouseButtonPress, QPointF(22, 30));
    mouse(target, QEvent::MouseButtonRelease, QPointF(22, 30));
    // The click must also leave the brush armed, because the drag below still has to apply it.
    QCOMPARE(board.stack()->count(), before);
    // A drag applies the captured format to the selection, once.
    mouse(target, QEvent::MouseButtonPress, QPointF(22, 30));
    mouse(target, QEvent::MouseMove, QPointF(200, 30));
    // The range is set by hand between move and release, since the characters a real drag covers
    // depend on font metrics. The release then works on exactly "target".
    lmSelect(target, 0, 6);
    mouse(target, QEvent::MouseButtonRelease, QPointF(200, 30));
    // Bold, size, colour and underline arrive together and must make one undo step, not four.
    QCOMPARE(board.stack()->count(), before + 1);
    QTextCursor probe(target->document());
    probe.setPosition(3);
    const QTextCharFormat f = probe.charFormat();
    QVERIFY(f.fontWeight() > 57);
    QVERIFY(f.fontUnderline());
    QCOMPARE(f.property(QTextFormat::FontPixelSize).toInt(), 44);
    QCOMPARE(f.foreground().color().rgb(), QColor(Qt::red).rgb());
    QVERIFY(qAbs(f.foreground().color().alphaF() - 0.5) < 0.01); // the target's alpha stays
    // Disarmed: the next drag changes nothing.
    const QString html = target->toHtml();
    mouse(target, QEvent::MouseButtonPress, QPointF(22, 30));
    mouse(target, QEvent::MouseMove, QPointF(200, 30));
    // Characters 7 to 12 have not been touched by the brush, so a second application would show up
    // in the HTML.
    lmSelect(target, 7, 12);
    mouse(target, QEvent::MouseButtonRelease, QPointF(200, 30));
    QCOMPARE(target->toHtml(), html);
}

void TstTextItemProperties::unknownIdsAndReadOnly()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("abc"));
    const QString html = item.toHtml();
    // The setter has to ignore ids the item does not know, such as -1 and 99, and also ids that
    // can be read but not written here: 2, 13, 18, 19 and 20 are all keys in mapForPanel.
    for (int id : {2, 13, 18, 19, 20, 21, 23, 24, -1, 99})
        item.setLmProperty(id, QVariant(5));
    QCOMPARE(item.toHtml(), html);
    // An invalid variant is the answer for an id without a value. None of these ids appears among
    // the keys in mapForPanel.
    for (int id : {6, 7, 12, 22, 23, 24, -1})
        QVERIFY2(!item.getLmProperty(id).isValid(), qPrintable(QString::number(id)));
    // The point size is read only (the 5 above was not taken): it reads the
    // text's size in points, -1 while the size is in pixels as a new item has
    // it, and a point size the text itself carries.
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontSize).toInt(), -1);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontPixelSize).toInt(),
             item.getLmProperty(LmPropertyTypeDefaultFontPixelSize).toInt());
    QTextCursor all(item.document());
    all.select(QTextCursor::Document);
    QTextCharFormat points = all.charFormat();
    // A format holds pixel size and point size as separate properties. The pixel size must be
    // removed and the format set as a whole, because a merge cannot take a property away.
    points.clearProperty(QTextFormat::FontPixelSize);
    points.setFontPointSize(14);
    all.setCharFormat(points);
    item.setTextCursor(all);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontSize).toInt(), 14);
    // The two sizes exclude each other: with the text sized in points, the pixel size reads -1.
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontPixelSize).toInt(), -1);
    item.setLmProperty(LmPropertyTypeFontSize, QVariant(30));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontSize).toInt(), 14);
}

void TstTextItemProperties::mapForPanel()
{
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("abc"));
    item.setInitDefaultFontColor(QStringLiteral("#123456"));
    const QMap<int, QVariant> map = item.getLmPropertys();
    // QMap returns its keys in ascending order, so the comparison fixes the exact set. An id added
    // to or dropped from the map has to be changed here as well.
    QCOMPARE(map.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
    // The map gives the initial colour with its alpha, as #aarrggbb, while the single getter
    // returns the string as it was set.
    QCOMPARE(map.value(20).toString(), QStringLiteral("#ff123456"));
    QCOMPARE(item.getLmProperty(20).toString(), QStringLiteral("#123456"));
    // Text that is in no list still has an entry for the list style, with this name as its value.
    QCOMPARE(map.value(14).toString(), QStringLiteral("ListStyleUndefined"));
}

void TstTextItemProperties::libraryMarkerClass()
{
    // The marker is a plain value, and the shared library exports it: another
    // module (a plug-in loaded at run time) finds its constructor by name.
    static_assert(std::is_default_constructible<LmCommon>::value, "marker is made freely");
    static_assert(std::is_trivially_copyable<LmCommon>::value, "marker is a plain value");
    QLibrary library(LmTestPaths::binDir("/libLmCommon.so"));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    using Construct = void (*)(LmCommon*);
    // The lookup uses the mangled name, so it depends on the compiler's naming scheme. Renaming
    // the class or giving the constructor a parameter changes that name, and resolve() then
    // returns null.
    const auto construct = reinterpret_cast<Construct>(library.resolve("_ZN8LmCommonC1Ev"));
    QVERIFY2(construct, qPrintable(library.errorString()));
    // The constructor is called through a plain pointer with the object's address as its argument,
    // so it needs raw storage of the right size and alignment. No destructor call has to follow,
    // since a trivially copyable type has a trivial one.
    alignas(LmCommon) unsigned char marker[sizeof(LmCommon)];
    construct(reinterpret_cast<LmCommon*>(marker));
}


LM_TEXT_TEST_MAIN(TstTextItemProperties)
#include "tst_textitem_properties.moc"
