// XML persistence of the rich-text item, with the older element form and
// broken input.
#include "LmTextTestSupport.h"

#include <LmMainController.h>
#include <LmQtConvert.h>

#include <QDomDocument>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTextList>


// Wall-clock bound that tells a hang from slow work on a loaded test machine
// (the sanitizers make Qt's layout and decoding several times slower).
#ifdef LM_SANITIZE
static const qint64 kNoHangMs = 60000;
#else
// A sixth of the sanitizer bound above; both are compared with QElapsedTimer::elapsed(), which
// counts milliseconds.
static const qint64 kNoHangMs = 10000;
#endif

// Qt Test runs the private slots as separate test functions, and a slot ending in _data fills the
// table for the slot of the same name. The items and documents are local to each function, but
// LmMainController is one shared instance, so functions that look at its last toast clear it
// first.
class TstTextItemXml : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void sizeFormat_data();
    void sizeFormat();
    void fixedBoxWrapsAtSavedWidth();
    void legacyElement();
    void legacyHAlignmentLast();
    void brokenInput();
    void throughPageFile();
    void hostileHtmlIsBounded_data();
    void hostileHtmlIsBounded();
    void tooLargeTextIsKeptAsItWas();
    void pastedHtmlIsBounded_data();
    void pastedHtmlIsBounded();
};

// Repeats the opening markup depth times, then one "x", then the closing markup as often:
// "<span>", "</span>" and 2 give "<span><span>x</span></span>". That single letter is why the rows
// built from this alone expect the text "x" or a length of 1.
static QByteArray nestedHtml(const char* open, const char* close, int depth)
{
    return QByteArray(open).repeated(depth) + "x" + QByteArray(close).repeated(depth);
}

// An item element holding html as a text item stores it.
static QDomElement storedItem(QDomDocument& doc, const QString& html)
{
    // The element becomes the root of doc, so doc must come in empty: an XML document has just one
    // root element.
    QDomElement e = doc.createElement(QStringLiteral("LmGraphicsTextItem"));
    doc.appendChild(e);
    LmQtConvert::insertDomString(&doc, &e, QStringLiteral("textItemHtml"), LmQtConvert::xmlStringEncode(html));
    return e;
}

// The returned element is a handle on the node inside doc, not a copy. Children that exportItemXml
// adds through it therefore show up in doc as well, although it was appended before the export. As
// in storedItem, doc must be empty.
static QDomElement exportOf(LmCommonGraphicsTextItem& item, QDomDocument& doc)
{
    QDomElement e = doc.createElement(item.exportName());
    doc.appendChild(e);
    item.exportItemXml(&doc, &e, QString());
    return e;
}

void TstTextItemXml::roundTrip()
{
    LmCommonGraphicsTextItem item;
    // The ampersand, angle brackets and quotes must survive both the HTML and the XML layer, and
    // the Chinese characters the encoding. The line break gives the list two paragraphs.
    item.setPlainText(QStringLiteral("Title & <tags> \"quoted\"\nsecond line 中文"));
    item.setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListUpperRoman"));
    item.setLmProperty(LmPropertyTypeFontHLayout, 3);
    item.setLmProperty(LmPropertyTypeFontVLayout, 2);
    // After this pair the item counts as a box of fixed size: the export writes isHandleSize as
    // true with the width 420, and the copy must wrap its text at the same 420.
    item.resize(420, 260);
    item.resizeFinished();
    QDomDocument doc;
    QDomElement e = exportOf(item, doc);
    // The lists are compared whole, so an extra, missing or moved child element fails as much as a
    // wrong name.
    const QStringList order{"textItemHtml", "HAlignment", "VAlignment", "isHandleSize", "itemWidth", "itemHeight"};
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    QCOMPARE(names, order);
    // HAlignment is written as 0 although the horizontal layout was set to 3. The copy still reads
    // 3 further down, so that value travels inside the html and not in this element.
    QCOMPARE(LmQtConvert::readDomString(e, "HAlignment"), QStringLiteral("0"));
    QCOMPARE(LmQtConvert::readDomString(e, "VAlignment"), QStringLiteral("2"));
    QCOMPARE(LmQtConvert::readDomString(e, "isHandleSize"), QStringLiteral("true"));
    QCOMPARE(LmQtConvert::readDomString(e, "itemWidth"), QStringLiteral("420"));

    // Through text and back, into a fresh item.
    QDomDocument reread;
    QVERIFY(reread.setContent(doc.toString()));
    QDomElement re = reread.documentElement();
    LmCommonGraphicsTextItem copy;
    copy.importItemXml(&reread, &re, QString());
    QCOMPARE(copy.toPlainText(), item.toPlainText());
    QCOMPARE(copy.getVLayoutIndex(), 2);
    QVERIFY(copy.isHandleItemSize());
    QCOMPARE(copy.size(), item.size());
    QCOMPARE(copy.document()->textWidth(), 420.0);
    QCOMPARE(copy.getLmProperty(LmPropertyTypeFontHLayout).toInt(), 3);
    QTextList* list = copy.document()->begin().textList();
    // QVERIFY leaves the function on failure, so the null pointer of a paragraph without a list is
    // not followed in the next line.
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), int(QTextListFormat::ListUpperRoman));
}

void TstTextItemXml::sizeFormat_data()
{
    // width is what the item is resized to, text is the exact string expected in the XML, and
    // readBack is the number that string stands for. Six significant digits are kept: 1234.5678
    // becomes "1234.57", so the loss is part of the expected result.
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("readBack");
    QTest::newRow("250.5") << 250.5 << "250.5" << 250.5;
    QTest::newRow("six digits") << 1234.5678 << "1234.57" << 1234.57;
    QTest::newRow("a million on: exponent") << 1234567.0 << "1.23457e+06" << 1234570.0;
}

void TstTextItemXml::sizeFormat()
{
    QFETCH(double, width);
    QFETCH(QString, text);
    QFETCH(double, readBack);
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("w"));
    item.resize(width, 90);
    QDomDocument doc;
    QDomElement e = exportOf(item, doc);
    QCOMPARE(LmQtConvert::readDomString(e, "itemWidth"), text);
    // Reading back: rounded as written (the import bounds sizes to a million).
    LmQtConvert::readDomString(e, "itemWidth");
    // Compares the two columns of the row with each other; the import itself is checked in the
    // block below.
    QCOMPARE(text.toDouble(), readBack);
    // The last row stops here, since its 1234570 is above the bound and would not come back as
    // written.
    if (readBack <= 1.0e6) {
        LmCommonGraphicsTextItem copy;
        copy.importItemXml(&doc, &e, QString());
        QCOMPARE(copy.size().width(), readBack);
    }
}

void TstTextItemXml::fixedBoxWrapsAtSavedWidth()
{
    // The element is put together by hand, so the width under test comes from the XML alone and
    // not from an earlier resize. The source item only supplies valid html.
    QDomDocument doc;
    QDomElement e = doc.createElement("LmCommonGraphicsTextItem");
    doc.appendChild(e);
    LmCommonGraphicsTextItem source;
    source.setPlainText(QStringLiteral("many small words which will wrap inside the box for sure"));
    LmQtConvert::insertDomString(&doc, &e, "textItemHtml", LmQtConvert::xmlStringEncode(source.toHtml()));
    LmQtConvert::insertDomString(&doc, &e, "HAlignment", "0");
    LmQtConvert::insertDomString(&doc, &e, "VAlignment", "1");
    LmQtConvert::insertDomString(&doc, &e, "isHandleSize", "true");
    LmQtConvert::insertDomString(&doc, &e, "itemWidth", "250.5");
    LmQtConvert::insertDomString(&doc, &e, "itemHeight", "100");
    LmCommonGraphicsTextItem item;
    item.importItemXml(&doc, &e, QString());
    QCOMPARE(item.document()->textWidth(), 250.5);
    // The text is a single paragraph, so the first block holds the whole of it, and more than one
    // line there means that it wrapped.
    QVERIFY(item.document()->begin().layout()->lineCount() > 1);
    // The saved height of 100 is no upper limit: if the wrapped text needs more, the box has to be
    // at least as tall as the text.
    QVERIFY(item.size().height() >= item.document()->size().height());
}

void TstTextItemXml::legacyElement()
{
    // In this form each format has an element of its own and there is no textItemHtml. The formats
    // therefore apply to whatever text the item already holds, which is why two lines are set
    // before the import.
    const QString xml = QStringLiteral(
        "<LmGraphicsTextItem><HAlignment>0</HAlignment><VAlignment>1</VAlignment>"
        "<isHandleSize>false</isHandleSize><itemWidth>300</itemWidth><itemHeight>80</itemHeight>"
        "<Font>DejaVu Serif</Font><FontPixelSize>42</FontPixelSize><Color>#0000ff</Color>"
        "<FontBold>true</FontBold><FontItalic>false</FontItalic><FontUnderLine>true</FontUnderLine>"
        "<FontDirection>2</FontDirection><FontListStyle>ListDecimal</FontListStyle>"
        "<FontLineHeight>1.5</FontLineHeight><FontAlpha>0.25</FontAlpha></LmGraphicsTextItem>");
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("kept text\nsecond"));
    item.importItemXml(&doc, &e, QString());
    QCOMPARE(item.toPlainText(), QStringLiteral("kept text\nsecond")); // the older form carries no text
    QCOMPARE(item.getLmProperty(LmPropertyTypeFont).toString(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontPixelSize).toInt(), 42);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontBold).toBool(), true);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontItalic).toBool(), false);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontUnderLine).toBool(), true);
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontListStyle).toString(), QStringLiteral("ListDecimal"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontLineHeight).toString(), QStringLiteral("1.5"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontAlpha).toDouble(), 0.25);
    // The colours are compared through rgb(), which ignores the alpha channel, so the FontAlpha of
    // 0.25 cannot disturb the comparison.
    const QColor c(item.getLmProperty(LmPropertyTypeColor).toString());
    QCOMPARE(c.rgb(), QColor(Qt::blue).rgb());
    // The import has to set the item's default font, size and colour too, not only the format of
    // the text present.
    QCOMPARE(item.getLmProperty(LmPropertyTypeDefaultFont).toString(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(item.getLmProperty(LmPropertyTypeDefaultFontPixelSize).toInt(), 42);
    QCOMPARE(item.getLmProperty(LmPropertyTypeDefaultColor).toString(), QStringLiteral("#0000ff"));
    // The stored direction 2 is expected back as 1, so this value does not pass through unchanged
    // like the others.
    QCOMPARE(item.getLmProperty(LmPropertyTypeFontDirection).toInt(), 1);
}

void TstTextItemXml::legacyHAlignmentLast()
{
    QDomDocument doc;
    // Two elements ask for a horizontal alignment and disagree, 3 against 2. Both paragraphs must
    // end up with the same one, aligned right.
    QVERIFY(doc.setContent(QStringLiteral("<e><HAlignment>3</HAlignment><FontHLayout>2</FontHLayout></e>")));
    QDomElement e = doc.documentElement();
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("one\ntwo"));
    item.importItemXml(&doc, &e, QString());
    // The mask drops the vertical alignment bits, which share the same flags value and would
    // otherwise spoil the equality.
    for (QTextBlock b = item.document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TstTextItemXml::brokenInput()
{
    // Missing children: nothing changes; garbage numbers read as 0 or bounded.
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("stays"));
    // Taken before the import so that the whole html, formats included, can be compared afterwards
    // and not just the plain text.
    const QString html = item.toHtml();
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<e/>")));
    QDomElement e = doc.documentElement();
    item.importItemXml(&doc, &e, QString());
    QCOMPARE(item.toHtml(), html);
    QCOMPARE(item.getVLayoutIndex(), 0);
    // Null pointers for the element or the document must be tolerated; getting past these two
    // calls is the check.
    item.importItemXml(&doc, nullptr, QString());
    item.exportItemXml(nullptr, &e, QString());

    QDomDocument bad;
    QVERIFY(bad.setContent(QStringLiteral(
        "<e><isHandleSize>true</isHandleSize><itemWidth>nan</itemWidth><itemHeight>1e300</itemHeight>"
        "<VAlignment>7</VAlignment><FontPixelSize>999999999</FontPixelSize><FontAlpha>-4</FontAlpha></e>")));
    QDomElement be = bad.documentElement();
    LmCommonGraphicsTextItem broken;
    broken.setPlainText(QStringLiteral("x"));
    broken.importItemXml(&bad, &be, QString());
    QCOMPARE(broken.getVLayoutIndex(), 7); // stored unchanged, moves nothing
    // This check is aimed at the width: "nan" can parse as a real NaN, which would spread through
    // later geometry. The height of 1e300 is finite and would pass here, so it needs the bound in
    // the next check.
    QVERIFY(qIsFinite(broken.size().width()) && qIsFinite(broken.size().height()));
    // The text height is added to the million because a box may grow to hold its text.
    QVERIFY(broken.size().height() <= 1.0e6 + broken.document()->size().height());
    // The size 999999999 has to come back as 2000 or less, and the alpha of -4 below as 0.
    QVERIFY(broken.getLmProperty(LmPropertyTypeFontPixelSize).toInt() <= 2000);
    QCOMPARE(broken.getLmProperty(LmPropertyTypeFontAlpha).toDouble(), 0.0);
}

void TstTextItemXml::throughPageFile()
{
    // Written to a real file, read from it: what a page file does.
    LmCommonGraphicsTextItem item;
    item.setPlainText(QStringLiteral("on disk"));
    item.setLmProperty(LmPropertyTypeFontBold, true);
    QDomDocument doc;
    // The returned element is not needed: the export has filled doc itself, which is written out
    // below.
    exportOf(item, doc);
    const QString path = LmTestPaths::testBuildDir() + QStringLiteral("/textitem_page.xml");
    {
        // The inner scope matters: the destructor of this QFile flushes and closes it, so the
        // second QFile reads a complete file. WriteOnly also truncates, so a file left by an
        // earlier run does no harm.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(doc.toByteArray());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QDomDocument read;
    QVERIFY(read.setContent(&f));
    QDomElement e = read.documentElement();
    LmCommonGraphicsTextItem copy;
    copy.importItemXml(&read, &e, QString());
    QCOMPARE(copy.toPlainText(), QStringLiteral("on disk"));
    QVERIFY(copy.getLmProperty(LmPropertyTypeFontBold).toBool());
}

void TstTextItemXml::hostileHtmlIsBounded_data()
{
    // An empty text column means that the text is not compared. flattened says whether the import
    // must report that it dropped the nesting.
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flattened");
    QTest::newRow("5,000 nested tables") << nestedHtml("<table><tr><td>", "</td></tr></table>", 5000) << "x" << true;
    QTest::newRow("20,000 nested lists") << nestedHtml("<ul><li>", "</li></ul>", 20000) << "x" << true;
    QTest::newRow("20,000 nested spans") << nestedHtml("<span>", "</span>", 20000) << "x" << true;
    QTest::newRow("nested tables within the bound") << nestedHtml("<table><tr><td>", "</td></tr></table>", 6) << QString() << false;
    // Few elements, but Qt lays each further level of tables out twice over.
    QTest::newRow("30 nested tables") << nestedHtml("<table><tr><td>", "</td></tr></table>", 30) << "x" << true;
    // Markup that closes its elements implicitly nests no deeper than it looks.
    QTest::newRow("list items never closed") << "<ul>" + QByteArray("<li>item").repeated(500) + "</ul>"
                                             << QString() << false;
    // 300 repeats of four unclosed tags make 1,200 opening tags. A bound that merely counted tags
    // without a closing partner would take this for deep nesting.
    QTest::newRow("cells and paragraphs never closed")
        << "<table>" + QByteArray("<tr><td>a<td>b<p>c<p>d").repeated(300) + "</table>" << QString() << false;
    // The 200 nested divs force the flattening, and the rest shows what it keeps: paragraph ends
    // and br become line breaks, &amp; and &#33; become "&" and "!", and the bold markup goes
    // while its word stays.
    QTest::newRow("flattened lines")
        << "<p>one &amp; <b>two</b></p><div>" + nestedHtml("<div>", "</div>", 200) + "</div><p>three<br>four&#33;</p>"
        << "one & two\nx\nthree\nfour!" << true;
}

void TstTextItemXml::hostileHtmlIsBounded()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QFETCH(bool, flattened);
    // The controller keeps its last toast across rows, so without this a row that expects none
    // could see the message of the row before.
    LmMainController::getInstance()->showLmToast(QString());
    QDomDocument doc;
    QDomElement e = storedItem(doc, QString::fromUtf8(html));
    LmCommonGraphicsTextItem item;
    QElapsedTimer timer;
    // Started only once the document and the item exist, so building the large input does not
    // count.
    timer.start();
    item.importItemXml(&doc, &e, QString());
    QVERIFY2(timer.elapsed() < kNoHangMs, qPrintable(QString::number(timer.elapsed())));
    if (!text.isEmpty())
        QCOMPARE(item.toPlainText(), text);
    // Works both ways: the message must appear when the row says flattened and must be absent when
    // it does not.
    QCOMPARE(LmMainController::getInstance()->lastToastText().startsWith(
                 QLatin1String("A text box nests its formatting too deeply")), flattened);
}

void TstTextItemXml::tooLargeTextIsKeptAsItWas()
{
    const QString html = QStringLiteral("<p>") + QString(3 * 1024 * 1024, QLatin1Char('y')) + QStringLiteral("</p>");
    LmMainController::getInstance()->showLmToast(QString());
    QDomDocument doc;
    QDomElement e = storedItem(doc, html);
    // Read before the import, as the reference for the export further down.
    const QString stored = LmQtConvert::readDomString(e, QStringLiteral("textItemHtml"));
    LmCommonGraphicsTextItem item;
    item.importItemXml(&doc, &e, QString());
    QVERIFY(item.toPlainText().startsWith(QLatin1String("This text is too large to show")));
    QVERIFY(LmMainController::getInstance()->lastToastText().startsWith(QLatin1String("A text box is too large to show")));
    // Written back as it was read while the note stands.
    QDomDocument out;
    QCOMPARE(LmQtConvert::readDomString(exportOf(item, out), QStringLiteral("textItemHtml")), stored);
    // Once the teacher writes over it, the item is what it shows.
    item.setPlainText(QStringLiteral("new"));
    // A second document, because out already has its root element.
    QDomDocument out2;
    const QString written = LmQtConvert::readDomString(exportOf(item, out2), QStringLiteral("textItemHtml"));
    // The original held over three million characters, so a size below 10000 shows that the stored
    // text was let go and not written along with the new one.
    QVERIFY(written.size() < 10000);
    QVERIFY(LmQtConvert::xmlStringDecode(written).contains(QLatin1String("new")));
}

void TstTextItemXml::pastedHtmlIsBounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("limit"); // the paste limit set; 0: the default
    QTest::addColumn<int>("length"); // of the plain text; -1: as Qt reads it
    QTest::addColumn<bool>("refused");
    // 3 * 1024 * 1024 is 3,145,728 characters of text. The p is left open, so the markup adds only
    // three more.
    const QString zs = QStringLiteral("<p>") + QString(3 * 1024 * 1024, QLatin1Char('z'));
    QTest::newRow("5,000 nested tables") << QString::fromLatin1(nestedHtml("<table><tr><td>", "</td></tr></table>", 5000))
                                         << 0 << 1 << false;
    // The board's one rule for pasted text, not a cap of its own.
    QTest::newRow("3 million characters") << zs << 0 << 0 << true;
    // 200,000 empty bold pairs of 7 characters are 1,400,000 characters of markup around 4 of
    // text. The row passes only if the limit is applied to the text and not to the html.
    QTest::newRow("markup above the limit, its text fits")
        << QStringLiteral("<b></b>").repeated(200000) + QStringLiteral("keep") << 0 << 4 << false;
    // The same input as above is accepted once the limit, 4,194,304, lies above its length.
    QTest::newRow("3 million characters, limit 4 million") << zs << 4 * 1024 * 1024 << 3 * 1024 * 1024 << false;
    QTest::newRow("ordinary") << QStringLiteral("<p>a <b>b</b></p>") << 0 << -1 << false;
}

void TstTextItemXml::pastedHtmlIsBounded()
{
    QFETCH(QString, html);
    QFETCH(int, limit);
    QFETCH(int, length);
    QFETCH(bool, refused);
    LmMainController* controller = LmMainController::getInstance();
    const QString group = QLatin1String(LmMainController::PasteGroup), key = QLatin1String(LmMainController::MaxPasteCharsKey);
    if (limit > 0)
        controller->setSettings(group, key, limit);
    // The guard also runs when a check below fails and returns early, so a raised limit cannot
    // leak into the next row. It captures by reference, which works because it is declared after
    // the three variables and so destroyed before them.
    const auto restore = qScopeGuard([&] { controller->removeSettings(group, key); });
    controller->showToast(QString());
    LmCommonGraphicsTextItem item;
    QElapsedTimer timer;
    timer.start();
    const QString plain = item.getPlantextFromHtml(html);
    QVERIFY2(timer.elapsed() < kNoHangMs, qPrintable(QString::number(timer.elapsed())));
    if (length < 0)
        QCOMPARE(plain, QStringLiteral("a b"));
    else
        QCOMPARE(plain.trimmed().size(), length);
    // The line above trims the text first, so line breaks that the table markup may leave around
    // the single "x" do not count.
    const QString toast = controller->lastToastText();
    // A refusal must name the limit in force, read here while the row's setting still applies; an
    // accepted text must leave no toast at all.
    QVERIFY2(refused ? toast.contains(QString::number(controller->pasteCharLimit())) : toast.isEmpty(), qPrintable(toast));
}

// Q_OBJECT in a .cpp file needs the generated moc code included after the class, which is why the
// file ends with it.
LM_TEXT_TEST_MAIN(TstTextItemXml)
#include "tst_textitem_xml.moc"
