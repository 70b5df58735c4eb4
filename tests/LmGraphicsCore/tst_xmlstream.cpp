// The streaming XML writer and the bounded reader: the writer gives the DOM's
// text (attributes in name order), the reader gives the DOM's tree and text, and
// hostile structure (depth, entity expansion) is refused before it is built.

#include "LmXmlReader.h"
#include "LmXmlWriter.h"
#include "LmHostileInput.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <future>
#include <memory>

namespace {

// The DOM writes attributes in hash order; sorted, its text is what ours must be.
QByteArray sortedAttributes(const QByteArray& text)
{
    // Group 1 is the element name, group 2 the run of attributes, group 3 the end of the tag with
    // any space before it. Closing tags, comments and processing instructions don't match, because
    // a letter or underscore must follow the <. A quoted value may hold a > without ending the
    // match.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z_][^\\s/>]*)((?:\\s+[^\\s=]+=\"[^\"]*\")*)(\\s*/?>)"));
    static const QRegularExpression attribute(QStringLiteral("\\s+([^\\s=]+=\"[^\"]*\")"));
    const QString s = QString::fromUtf8(text);
    QString out;
    // End of the last match. The text between two matches is copied unchanged, so only start tags
    // are rewritten. A match without attributes comes out as it went in: the <b]]> inside the
    // CDATA row's a<b]]> is one.
    int last = 0;
    for (auto it = tag.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += s.midRef(last, m.capturedStart() - last);
        QStringList names;
        for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();)
            names << a.next().captured(1);
        // Whole name="value" strings are compared, not bare names. For the names used in these
        // tests (a0 to a5, single letters) that gives name order: b="2" a="1" becomes a="1" b="2".
        names.sort();
        out += QLatin1Char('<') + m.captured(1);
        for (const QString& n : qAsConst(names))
            out += QLatin1Char(' ') + n;
        out += m.captured(3);
        last = m.capturedEnd();
    }
    out += s.midRef(last);
    return out.toUtf8();
}

// Joins none to four parts, so the result may be empty. Single ] and > parts can fall together as
// ]]>, and the other parts cover markup characters, line ends and text outside ASCII.
QString randomText(QRandomGenerator& g)
{
    static const QStringList parts = {QStringLiteral("a"), QStringLiteral("]"), QStringLiteral(">"), QStringLiteral("<"),
                                      QStringLiteral("&"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("\n"),
                                      QStringLiteral("\r"), QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral("1.5"),
                                      QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xe6\xbc\xa2"),
                                      QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xc2\xa0"), QStringLiteral("-")};
    QString s;
    for (int i = g.bounded(5); i > 0; --i)
        s += parts.at(g.bounded(parts.size()));
    return s;
}

// A random tree of elements (with attributes), text, comments, CDATA and
// processing instructions.
void randomTree(QDomDocument& doc, QDomNode parent, QRandomGenerator& g, int depth)
{
    // Up to four children for depths 0 to 4, then at most one. Half of the children are elements
    // on average, so below that depth the recursion soon dies out.
    for (int i = g.bounded(depth > 4 ? 2 : 5); i > 0; --i) {
        // Of twelve values, six give an element, three a text and one each a comment, a CDATA
        // section and a processing instruction.
        const int kind = g.bounded(12);
        if (kind < 6) {
            QDomElement e = doc.createElement(QStringLiteral("e%1").arg(g.bounded(4)));
            // Up to three draws from six names, so a name can come twice; setAttribute() then
            // replaces the first value.
            for (int a = g.bounded(4); a > 0; --a)
                e.setAttribute(QStringLiteral("a%1").arg(g.bounded(6)), randomText(g));
            // QDomElement is a handle to a shared node, so the children that the recursion adds to
            // e after this call still land in the tree.
            parent.appendChild(e);
            randomTree(doc, e, g, depth + 1);
        } else if (kind < 9) {
            // The text may be empty, and two text nodes may stand side by side.
            parent.appendChild(doc.createTextNode(randomText(g)));
        } else if (kind < 10) {
            // A comment ending in a hyphen would run into its own closing mark, which XML forbids,
            // so both writers have to deal with that case alike.
            parent.appendChild(doc.createComment(g.bounded(2) ? QStringLiteral("c-") : QStringLiteral("c")));
        } else if (kind < 11) {
            parent.appendChild(doc.createCDATASection(QStringLiteral("cd")));
        } else {
            parent.appendChild(doc.createProcessingInstruction(QStringLiteral("pi"), QStringLiteral("data")));
        }
    }
}

QByteArray nested(int depth, const QByteArray& open = "<a>", const QByteArray& close = "</a>")
{
    return LmHostileInput::nested(open, close, depth);
}

// The references expand to valueSize times references characters: entityDocument(10, 11) stands
// for 110, though its own text holds the value just once.
QByteArray entityDocument(int valueSize, int references, const QByteArray& between = QByteArray())
{
    return LmHostileInput::entityDeclaration(valueSize, "r") + "<r>" + (QByteArray("&e;") + between).repeated(references)
        + "</r>";
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the test of the same name, which then runs once per row.
class TstXmlStream : public QObject
{
    Q_OBJECT
private slots:
    void writerWritesTheDomText_data();
    void writerIndentsDeepTreesBoundedly();
    void writerWritesTheDomText();
    void writerMatchesTheDomOnRandomTrees();
    void writerOrdersAndReplacesAttributes();
    void streamedElementsMatchDomBuiltOnes();
    void readerBuildsTheDomTree();
    void readerTextIsTheDomText_data();
    void readerTextIsTheDomText();
    void hostileStructureIsRefused_data();
    void hostileStructureIsRefused();
    void streamReaderStopsAtTheBounds();
    void parseDomKeepsWhatTheDomAccepts_data();
    void parseDomKeepsWhatTheDomAccepts();
    // The limits are static, so small ones set by one test would reach the readers of the next. Qt
    // Test calls cleanup() after a failed test too.
    void cleanup() { LmXmlReader::setLimits(LmXmlReader::Limits()); }
};

void TstXmlStream::writerWritesTheDomText_data()
{
    QTest::addColumn<QString>("xml");
    // 4 indents by four spaces a level, 0 breaks lines without indenting them, and -1 adds no
    // white space at all.
    QTest::addColumn<int>("indent");
    QTest::newRow("empty root") << "<root/>" << 4;
    QTest::newRow("text escapes") << "<r><t>a &lt; b &amp; c > d ]]&gt; e \" '</t></r>" << 4;
    // A raw carriage return would be read back as a line feed, so the character survives only when
    // written as a reference.
    QTest::newRow("carriage return in text") << "<r><t>a&#xd;b</t></r>" << 4;
    // Line feeds, carriage returns and tabs in an attribute value turn into spaces on reading
    // unless they are written as references.
    QTest::newRow("attribute escapes") << "<r a=\"&lt;&amp;&quot;'>&#xa;&#xd;&#x9;]]&gt;\"/>" << 4;
    // A line break added next to text would become part of that text, so the places where
    // indentation stops matter here.
    QTest::newRow("mixed content") << "<r>text<e/>more<f>x</f><g/></r>" << 4;
    QTest::newRow("comments") << "<r><!--one--><e/><!--two-->tail<!--three--></r>" << 4;
    QTest::newRow("cdata") << "<r><![CDATA[a<b]]><e/></r>" << 4;
    QTest::newRow("processing instruction") << "<r><e/><?pi data?><f/>x</r>" << 4;
    QTest::newRow("unicode") << QString::fromUtf8("<r a=\"\xe6\xbc\xa2\"><t>\xc3\xa9\xf0\x9f\x98\x80</t></r>") << 4;
    QTest::newRow("no indentation") << "<r><e><f/></e>x<!--c--></r>" << 0;
    QTest::newRow("no line breaks") << "<r><e><f/></e>x<!--c--><g/></r>" << -1;
}

void TstXmlStream::writerWritesTheDomText()
{
    QFETCH(QString, xml);
    QFETCH(int, indent);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    // Only the DOM's text is sorted. The writer's goes in as it is, so attributes out of name
    // order fail the comparison.
    QCOMPARE(LmXmlWriter::fromDom(doc, indent), sortedAttributes(doc.toByteArray(indent)));
}

void TstXmlStream::writerMatchesTheDomOnRandomTrees()
{
    // The fixed seed gives the same trees on every run, so the round number in a failure message
    // is enough to find the tree again.
    QRandomGenerator g(20240611);
    for (int round = 0; round < 3000; ++round) {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        randomTree(doc, root, g, 0);
        // Multiples of 7 are written without line breaks, other multiples of 5 with breaks only,
        // the rest indented by 4. Round 35 is a multiple of both and gets -1, as 7 is tested
        // first.
        const int indent = round % 7 == 0 ? -1 : (round % 5 == 0 ? 0 : 4);
        const QByteArray dom = sortedAttributes(doc.toByteArray(indent));
        const QByteArray ours = LmXmlWriter::fromDom(doc, indent);
        if (dom != ours)
            QFAIL(qPrintable(QStringLiteral("round %1 differs:\n%2\n%3").arg(round).arg(QString::fromUtf8(dom), QString::fromUtf8(ours))));
    }
}

void TstXmlStream::writerOrdersAndReplacesAttributes()
{
    // Attributes given after writeStartElement() belong to the open start tag until content
    // follows; only then is their order final.
    LmXmlWriter w;
    w.writeStartElement(QStringLiteral("root"));
    w.writeStartElement(QStringLiteral("item"));
    w.writeAttribute(QStringLiteral("z"), 3);
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("first"));
    // A repeated name replaces the value instead of adding a second attribute, which would not be
    // well-formed XML.
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("second"));
    w.writeTextElement(QStringLiteral("pos"), QStringLiteral("1,2"));
    w.writeAttribute(QStringLiteral("late"), QStringLiteral("ignored")); // the start tag is closed
    w.writeTextElement(QStringLiteral("empty"), QString());
    // Only root and item are still open, since writeTextElement() closes what it opens.
    QCOMPARE(w.depth(), 2);
    // No end call was made, yet the text has both end tags: data() closes the open elements, which
    // is why the depth is 0 afterwards.
    QCOMPARE(w.data(), QByteArray("<root>\n    <item id=\"second\" z=\"3\">\n        <pos>1,2</pos>\n        <empty/>\n"
                                  "    </item>\n</root>\n"));
    QCOMPARE(w.depth(), 0);
}

void TstXmlStream::writerIndentsDeepTreesBoundedly()
{
    // A chain of 600 elements (a mind map's topics 300 deep): its lines are
    // indented no further than the bound, so the text grows with the depth,
    // and it reads back as the same tree.
    QDomDocument doc;
    QDomElement at = doc.createElement(QStringLiteral("root"));
    doc.appendChild(at);
    for (int i = 0; i < 600; ++i) {
        QDomElement child = doc.createElement(QStringLiteral("n"));
        at.appendChild(child);
        // Moves the handle down one level, so the next element goes inside the one just added and
        // not beside it.
        at = child;
    }
    const QByteArray text = LmXmlWriter::fromDom(doc);
    // Assumes the default indent of four spaces a level. The next two checks want a line with
    // exactly this indent and none with one space more.
    const QByteArray widest(LmXmlWriter::MaxIndentLevels * 4, ' ');
    QVERIFY(text.contains("\n" + widest + "<n>"));
    QVERIFY(!text.contains("\n" + widest + ' '));
    // Counts an opening and a closing line for each of the 600 elements, with the widest indent
    // and 10 characters for tag and line end. Indented without a bound, those lines would hold
    // about 1.44 million spaces, 4 × (1 + … + 600) on the way down and nearly as many on the way
    // up.
    QVERIFY2(text.size() < 600 * (LmXmlWriter::MaxIndentLevels * 4 + 10) * 2, QByteArray::number(text.size()));
    QDomDocument back;
    QVERIFY(back.setContent(text));
    // The DOM drops text nodes of nothing but white space when it reads, so the indentation does
    // not come back as content and a second writing gives the same bytes.
    QCOMPARE(LmXmlWriter::fromDom(back), text);
}

void TstXmlStream::streamedElementsMatchDomBuiltOnes()
{
    // The same content written through the stream calls and through a DOM.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement item = doc.createElement(QStringLiteral("item"));
    root.appendChild(item);
    QDomElement pos = doc.createElement(QStringLiteral("pos"));
    pos.appendChild(doc.createTextNode(QStringLiteral("1,2")));
    item.appendChild(pos);
    // Here the attributes come after a child and in the order b, a. The stream below has to give
    // them before the first child, because its start tag closes there.
    item.setAttribute(QStringLiteral("b"), QStringLiteral("x\ny"));
    item.setAttribute(QStringLiteral("a"), 7);
    item.appendChild(doc.createElement(QStringLiteral("empty")));

    LmXmlWriter w;
    w.writeStartElement(QStringLiteral("root"));
    w.writeStartElement(QStringLiteral("item"));
    w.writeAttribute(QStringLiteral("a"), 7);
    w.writeAttribute(QStringLiteral("b"), QStringLiteral("x\ny"));
    w.writeTextElement(QStringLiteral("pos"), QStringLiteral("1,2"));
    // An empty text must give the short form <empty/>, as the DOM element without children does.
    w.writeTextElement(QStringLiteral("empty"), QString());
    QCOMPARE(w.data(), LmXmlWriter::fromDom(doc));

    // A DOM part inside a streamed text.
    LmXmlWriter mixed;
    mixed.writeStartElement(QStringLiteral("root"));
    // The item is written at depth 1 of the stream, so its lines must take their indent from the
    // stream's depth and not start again at 0.
    mixed.writeDomNode(item);
    QCOMPARE(mixed.data(), LmXmlWriter::fromDom(doc));
}

void TstXmlStream::readerBuildsTheDomTree()
{
    QRandomGenerator g(77);
    for (int round = 0; round < 2000; ++round) {
        QDomDocument source;
        QDomElement root = source.createElement(QStringLiteral("root"));
        source.appendChild(root);
        randomTree(source, root, g, 0);
        // Alternates indented text with text that has no added white space, so the reader meets
        // both layouts.
        const QByteArray text = source.toByteArray(round % 2 ? 4 : -1);
        QDomDocument dom;
        if (!dom.setContent(text))
            continue; // the DOM writes "]]>" unescaped inside CDATA; such text is no XML
        // From the text, and from its tokens recorded on another thread.
        const LmXmlTokens tokens =
            std::async(std::launch::async, [&text]() { return LmXmlTokens::record(text); }).get();
        // get() has waited for the recording to end, so the lambda's reference to text stayed
        // valid while the other thread used it.
        QVERIFY(!tokens.isNull());
        for (const bool recorded : {false, true}) {
            std::unique_ptr<LmXmlReader> reader(recorded ? new LmXmlReader(tokens) : new LmXmlReader(text));
            // Moves to the root's start tag. readDomElement() then reads the element the reader
            // stands on, so this call has to come first.
            QVERIFY(reader->readDocumentElement());
            QDomDocument ours;
            // The document passed in makes the nodes, but the element returned is not yet part of
            // its tree; the caller appends it.
            ours.appendChild(reader->readDomElement(ours));
            QVERIFY2(!reader->hasError(), qPrintable(reader->errorString()));
            QVERIFY(reader->readToEnd());
            // Both trees go through the same writer because its attribute order is fixed, while
            // toByteArray() could order equal attributes differently.
            QCOMPARE(LmXmlWriter::fromDom(ours), LmXmlWriter::fromDom(dom));
        }
    }
}

void TstXmlStream::readerTextIsTheDomText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("plain") << "<r>abc</r>";
    QTest::newRow("white space only") << "<r> \n\t </r>";
    QTest::newRow("white space from a reference") << "<r>&#32;</r>";
    // A no-break space is not white space to XML, though QChar::isSpace() says it is, so a text of
    // nothing else must be kept.
    QTest::newRow("no-break space only") << "<r>&#160;</r>";
    QTest::newRow("white space around an element") << "<r> <e>x</e> </r>";
    QTest::newRow("text around a comment") << "<r>a<!--c--> </r>";
    QTest::newRow("cdata of white space") << "<r><![CDATA[ ]]></r>";
    QTest::newRow("references") << "<r> a &amp; b &#x41; </r>";
    QTest::newRow("nested text") << "<r>1<a>2<b>3</b></a>4</r>";
    QTest::newRow("white space around cdata") << "<r> <![CDATA[x]]> </r>";
    QTest::newRow("text and white space around an element") << "<r>a <e/> b</r>";
    QTest::newRow("white space split by a reference") << "<r> &#32; </r>";
}

void TstXmlStream::readerTextIsTheDomText()
{
    QFETCH(QString, xml);
    QDomDocument dom;
    QVERIFY(dom.setContent(xml));
    const LmXmlTokens tokens = LmXmlTokens::record(xml.toUtf8());
    QVERIFY(!tokens.isNull());
    for (const bool recorded : {false, true}) {
        std::unique_ptr<LmXmlReader> reader(recorded ? new LmXmlReader(tokens) : new LmXmlReader(xml.toUtf8()));
        QVERIFY(reader->readDocumentElement());
        // The expected text comes from the DOM itself and not from the table. Text of inner
        // elements counts in document order: the nested row gives 1234.
        QCOMPARE(reader->readElementText(), dom.documentElement().text());
        QVERIFY(!reader->hasError());
        // Depth 0 shows that reading the text also took the root's end tag.
        QCOMPARE(reader->depth(), 0);
    }
}

void TstXmlStream::hostileStructureIsRefused_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Part of the error text that the refusal must contain, so that a row can't pass by failing
    // for another reason.
    QTest::addColumn<QString>("message");
    QTest::newRow("nested 25,000 deep") << nested(25000) << "nests deeper";
    QTest::newRow("17 MB of text") << "<r>" + QByteArray(17 * 1024 * 1024, 'x') + "</r>" << "too large";
    // The accepting test has a row nested exactly DefaultMaxDepth deep; together the two rows pin
    // the bound from both sides.
    QTest::newRow("nested one past the bound") << nested(LmXmlReader::DefaultMaxDepth + 1) << "nests deeper";
    // The > inside the quoted value does not end the tag, so a depth count that looked for the
    // next > would go wrong.
    QTest::newRow("nested with attributes holding >") << nested(LmXmlReader::DefaultMaxDepth + 50, "<a b='>'>")
                                                        << "nests deeper";
    // About 200 KB of text that would expand to 2.56 billion characters, 51,200 × 50,000.
    QTest::newRow("50 KB entity referenced 50,000 times") << entityDocument(50 * 1024, 50000) << "Entities expand";
    QTest::newRow("4,000 character entity referenced 500,000 times") << entityDocument(4000, 500000) << "Entities expand";
    // Expansion inside attribute values counts as well: 1000 elements with four references of
    // 4,000 characters make 16 million.
    QTest::newRow("entity in attributes") << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]><r>"
            + QByteArray("<a v=\"&e;&e;&e;&e;\"/>").repeated(1000) + "</r>" << "Entities expand";
    // Each entity wraps the one before it in another <a>, so the single reference to e399 stands
    // for 400 nested elements, although the body shows only <r>.
    QByteArray chain = "<!DOCTYPE r [<!ENTITY e0 \"<a/>\">";
    for (int i = 1; i < 400; ++i)
        chain += "<!ENTITY e" + QByteArray::number(i) + " \"<a>&e" + QByteArray::number(i - 1) + ";</a>\">";
    QTest::newRow("entities nesting elements") << chain + "]><r>&e399;</r>" << "";
    const QString bomb = QString::fromLatin1(entityDocument(50 * 1024, 50000));
    // The mark announces little-endian units, the order utf16() gives on a little-endian machine.
    // A search for the single bytes of <!ENTITY would find nothing in such a text.
    QTest::newRow("entities in a UTF-16 text") << QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char*>(bomb.utf16()), bomb.size() * 2) << "Entities";
    QByteArray deep16;
    for (const char c : nested(25000))
        deep16 += QByteArray(1, c) + QByteArray(1, '\0'); // UTF-16 without byte-order mark
    QTest::newRow("nested in a UTF-16 text") << deep16 << "nests deeper";
}

void TstXmlStream::hostileStructureIsRefused()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QElapsedTimer timer;
    timer.start();
    QString error;
    int line = 0;
    QDomDocument doc;
    QVERIFY(!LmXmlReader::parseDom(&doc, xml, &error, &line));
    // A refusal leaves no half-built tree behind.
    QVERIFY(doc.isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(line >= 1);
    // The time limit shows that the refusal comes before the expansion or the tree is built, not
    // after.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TstXmlStream::streamReaderStopsAtTheBounds()
{
    LmXmlReader::Limits small;
    small.maxDepth = 8;
    small.maxEntityExpansion = 100;
    LmXmlReader::setLimits(small);
    {
        // The root is only level 1, so opening the document works; the error comes when the ninth
        // level is met.
        LmXmlReader reader(nested(9));
        QVERIFY(reader.readDocumentElement());
        QDomDocument doc;
        reader.readDomElement(doc);
        QVERIFY(reader.hasError());
        QVERIFY(reader.errorString().contains(QLatin1String("8 levels")));
        // Nothing past the bounds is recorded for reading again either.
        QVERIFY(LmXmlTokens::record(nested(9)).isNull());
        QVERIFY(!LmXmlTokens::record(nested(8)).isNull());
    }
    {
        // Exactly at the bound, skipping has to pass all eight levels without an error.
        LmXmlReader reader(nested(8));
        QVERIFY(reader.readDocumentElement());
        reader.skipCurrentElement();
        QVERIFY(!reader.hasError());
    }
    {
        // The text below has 3 + 60 + 4 = 67 bytes, just over 64, and is refused before its root
        // is reached.
        small.maxDocumentBytes = 64;
        LmXmlReader::setLimits(small);
        LmXmlReader large("<r>" + QByteArray(60, 'x') + "</r>");
        QVERIFY(!large.readDocumentElement());
        QVERIFY(large.errorString().contains(QLatin1String("too large")));
        // Only the byte limit goes back to its default. The entity limit of 100 must stay for the
        // next block.
        small.maxDocumentBytes = LmXmlReader::Limits().maxDocumentBytes;
        LmXmlReader::setLimits(small);
    }
    {
        // 10 references of 10 characters fit, 11 do not.
        LmXmlReader fits(entityDocument(10, 10));
        QVERIFY(fits.readDocumentElement());
        // 10 × 10 = 100 characters is the bound itself and still allowed. Eleven references make
        // 110, refused already at the root and not at the last reference.
        QCOMPARE(fits.readElementText().size(), 100);
        LmXmlReader over(entityDocument(10, 11));
        QVERIFY(!over.readDocumentElement());
        QVERIFY(over.errorString().contains(QLatin1String("Entities expand")));
    }
}

void TstXmlStream::parseDomKeepsWhatTheDomAccepts_data()
{
    // Text that the board may have written and the DOM has always read.
    QTest::addColumn<QByteArray>("xml");
    // XML 1.0 forbids these characters, but the DOM's parser takes them, so the bounded parser
    // must as well.
    QTest::newRow("control characters") << QByteArray("<a>\x01<b c=\"\x0b\"/></a>");
    QTest::newRow("undeclared entity") << QByteArray("<a>&nbsp;</a>");
    QTest::newRow("declaration and comments") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--x--><a/><!--y-->");
    QTest::newRow("small entity") << QByteArray("<!DOCTYPE r [<!ENTITY e \"hello\">]><r>&e;&e;</r>");
    QTest::newRow("deep up to the bound") << nested(LmXmlReader::DefaultMaxDepth);
}

void TstXmlStream::parseDomKeepsWhatTheDomAccepts()
{
    QFETCH(QByteArray, xml);
    QDomDocument plain;
    // The plain DOM has to accept the row first; otherwise the comparison would say nothing.
    QVERIFY(plain.setContent(xml));
    QDomDocument bounded;
    QString error;
    QVERIFY2(LmXmlReader::parseDom(&bounded, xml, &error), qPrintable(error));
    // toByteArray() is good enough here because no element in the rows has more than one
    // attribute, so hash order can't make equal trees differ.
    QCOMPARE(bounded.toByteArray(), plain.toByteArray());
}

QTEST_MAIN(TstXmlStream)
#include "tst_xmlstream.moc"
