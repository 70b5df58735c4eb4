// The library's lenient XML reader: trees, messages with their lines, limits
// and the read-write-read round trip.
#include <QtTest>
#include <QtXml/QDomDocument>

#include "AST_TXML.h"
#include "EqGlobals.h"
#include "TXML_DirectReader.h"
#include "TXML_Parser.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>

namespace {

// A compact description of a tree: element name#flags[attributes]{children},
// attribute name:kind=value, text 'text'.
QString dump(const AST_TXML_Node *n)
{
    // Only a null item of a compound or a null argument gets here, since the tag case below tests
    // its two lists before it recurses.
    if (!n)
        return QStringLiteral("null");
    // The kind field picks the static_cast, so kind and real type have to agree. A kind with no
    // case falls out of the switch and prints as "?".
    switch (n->kind) {
    case AST_TXML_Node::KindTag: {
        auto *t = static_cast<const AST_TXML_Tag *>(n);
        QString s = t->qualifiedName() + QLatin1Char('#') + QString::number(t->flags);
        // An absent list prints nothing, while an empty list would print as "[]" or "{}". An
        // expected "a#0" therefore also proves that the reader made no list at all.
        if (t->attributes)
            s += QLatin1Char('[') + dump(t->attributes) + QLatin1Char(']');
        if (t->children)
            s += QLatin1Char('{') + dump(t->children) + QLatin1Char('}');
        return s;
    }
    case AST_TXML_Node::KindAttribute: {
        auto *a = static_cast<const AST_TXML_Attribute *>(n);
        // Kind 1 is an integer, kind 2 a real, and the rest print their text. QString::number
        // writes a real in at most six significant digits, so 2.5 stays 2.5 and +1.5e2 becomes
        // 150.
        QString v = a->valueKind == 1 ? QString::number(a->intValue)
                  : a->valueKind == 2 ? QString::number(a->realValue)
                                      : a->textValue;
        return a->name + QLatin1Char(':') + QString::number(a->valueKind) + QLatin1Char('=') + v;
    }
    case AST_TXML_Node::KindValue:
        return QLatin1Char('\'') + static_cast<const AST_TXML_Value *>(n)->value + QLatin1Char('\'');
    // A compound adds no brackets of its own; the tag case puts them round it. A document holding
    // one root thus prints exactly as that root does, which is what trees() compares.
    case AST_TXML_Node::KindCompound: {
        auto *c = static_cast<const AST_TXML_Compound *>(n);
        QStringList parts;
        for (int i = 0; i < c->count(); ++i)
            parts << dump(c->item(i));
        return parts.join(QLatin1Char(','));
    }
    }
    return QStringLiteral("?");
}

// The tree with every field the reader sets: places, positions, names,
// texts and the shape of the lists.
QString fullDump(const AST_TXML_Node *n)
{
    // Failed reads leave a null tree, and directReading() compares those as well: two failures
    // agree because both print "null".
    if (!n)
        return QStringLiteral("null");
    // This head is written for each kind of node, compounds included, so the place and positions
    // of the lists themselves are compared too. The arguments are all numbers, so none can bring
    // in a stray %n marker.
    QString s = QStringLiteral("<%1 %2:%3 %4-%5 ").arg(n->kind).arg(n->line).arg(n->column).arg(n->startPosition).arg(n->endPosition);
    switch (n->kind) {
    case AST_TXML_Node::KindTag: {
        auto *t = static_cast<const AST_TXML_Tag *>(n);
        // Both lists go in without a null test, so a missing list prints as "null" and an empty
        // one as a bracketed head. Two readers that differ only in this give different dumps.
        s += t->prefix + QLatin1Char('|') + t->localName + QLatin1Char('#') + QString::number(t->flags) + QLatin1Char('\'')
             + t->tagText + QLatin1Char('\'') + QString::number(t->hasElementChildren) + fullDump(t->attributes)
             + fullDump(t->children);
        break;
    }
    case AST_TXML_Node::KindAttribute: {
        auto *a = static_cast<const AST_TXML_Attribute *>(n);
        // All three value fields are printed whatever the kind, so a field that one reader fills
        // and the other leaves alone shows up as a difference.
        s += a->name + QLatin1Char('=') + QString::number(a->valueKind) + QLatin1Char('\'') + a->textValue
             + QLatin1Char('\'') + QString::number(a->intValue) + QLatin1Char('/') + QString::number(a->realValue);
        break;
    }
    case AST_TXML_Node::KindValue:
        s += QLatin1Char('\'') + static_cast<const AST_TXML_Value *>(n)->value + QLatin1Char('\'');
        break;
    case AST_TXML_Node::KindCompound: {
        auto *c = static_cast<const AST_TXML_Compound *>(n);
        for (int i = 0; i < c->count(); ++i)
            s += fullDump(c->item(i));
        break;
    }
    }
    return s + QLatin1Char('>');
}

// Gives each record as "line:text", for example "3:Syntax error". Source name, position and kind
// are left out here; recordsCarrySourceAndKind() checks those.
QStringList messages(const DiagnosticList &d)
{
    QStringList out;
    for (const DiagnosticRecord &r : d.records())
        out << QString::number(r.line) + QLatin1Char(':') + r.text;
    return out;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot named like a test with
// _data at its end fills a table first, and the test then runs once for each row, taking the
// columns by name with QFETCH. The tests share no members; the settings file that
// defaultSizeLimitAndSetting() writes and removes is the one thing that reaches beyond a test's
// own variables.
class TestEqXmlReader : public QObject
{
    Q_OBJECT

private slots:
    void trees_data();
    void trees();
    void failures_data();
    void failures();
    void recordsCarrySourceAndKind();
    void positions();
    void depthLimit_data();
    void depthLimit();
    void veryDeepInputFailsCleanly();
    void sizeLimit();
    void defaultSizeLimitAndSetting();
    void largeInputsReadFast_data();
    void largeInputsReadFast();
    void roundTrip_data();
    void roundTrip();
    void builtTreeRoundTrip();
    void directReading_data();
    void directReading();
};

// Each row pairs a text with its expected dump(). The number after # holds the tag's flags: 4
// shows for a tag closed by "/>", 8 for an instruction, 0 for an element with a separate end tag.
void TestEqXmlReader::trees_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("tree");
    // Unquoted 1 and 2.5 become numbers, the bare word w becomes text, and the two strings
    // standing side by side join into one value, pq.
    QTest::newRow("attribute kinds") << "<a x=1 y=2.5 z=w t=\"p\" 'q'/>" << "a#0[x:1=1,y:2=2.5,z:3=w,t:3=pq]";
    QTest::newRow("empty element") << "<a/>" << "a#4";
    QTest::newRow("start and end") << "<a></a>" << "a#0";
    QTest::newRow("blanks only") << "<a>  \r\n </a>" << "a#0";
    // In element text the blanks at both ends stay and &amp; stays as written. In attribute values
    // such references are resolved, as the rows on strings below show.
    QTest::newRow("text kept") << "<a>  x &amp; y </a>" << "a#0{'  x &amp; y '}";
    QTest::newRow("blank around element") << "<a>  <b/>  </a>" << "a#0{b#4}";
    QTest::newRow("references in strings") << "<a title=\"&lt;&#x41;&#66;\"/>" << "a#0[title:3=<AB]";
    // In the same value &quot; is resolved to a quote mark, while &times; stays as its seven
    // characters.
    QTest::newRow("other references kept") << "<a t='&times;&quot;'/>" << "a#0[t:3=&times;\"]";
    QTest::newRow("prolog") << "<?xml version=\"1.0\"?><!-- c --><!DOCTYPE math PUBLIC \"x\" \"y\"><math/>"
                            << "math#4";
    QTest::newRow("internal subset") << "<!DOCTYPE math [ <!ENTITY nbsp \"&#160;\"> ]>\n<math>1</math>"
                                     << "math#0{'1'}";
    QTest::newRow("instruction before root") << "<?style a?>\n<r/>" << "r#4";
    // Instructions outside the root are read but leave no node, since trees() demands a document
    // of exactly one item.
    QTest::newRow("instruction after root") << "<r/><?pi?><?pj x=1 ?>" << "r#4";
    // The flags add up: q is an instruction (8) closed by "/>" (4), so it shows 12, while pi ends
    // in "?>" and shows 8. The bare word x becomes an attribute with an empty name and the value
    // x.
    QTest::newRow("instructions in content") << "<a><?pi x?><?q y='1'/><b/></a>"
                                             << "a#0{pi#8[:3=x],q#12[y:3=1],b#4}";
    QTest::newRow("nested") << "<math><mrow><mi>x</mi><mo>+</mo><mn>2</mn></mrow></math>"
                            << "math#0{mrow#0{mi#0{'x'},mo#0{'+'},mn#0{'2'}}}";
    QTest::newRow("mixed content") << "<p>x<b/>y</p>" << "p#0{'x',b#4,'y'}";
    // A comment leaves no node but does split the text round it, so two values come out instead of
    // one. Each keeps the blank that stood next to the comment.
    QTest::newRow("comment in text") << "<p>x <!-- c --> y</p>" << "p#0{'x ',' y'}";
    QTest::newRow("comments in markup") << "<!--a--><!--b-->\n<a><!-- c\r\n--></a>" << "a#0";
    QTest::newRow("prefixes") << "<m:math xmlns:m='u'><m:mi>x</m:mi></m:math>"
                              << "m:math#0[xmlns:m:3=u]{m:mi#0{'x'}}";
    QTest::newRow("no blank between attributes") << "<a x='1'y=\"2\"/>" << "a#0[x:3=1,y:3=2]";
    QTest::newRow("signed numbers") << "<a x=-3 y=+1.5e2 z=.5/>" << "a#0[x:1=-3,y:2=150,z:2=0.5]";
    // The NUL is appended as a QChar because a C string literal would end at it. One at the very
    // end of the text does not disturb the read.
    QTest::newRow("trailing NUL given") << QString("<a/>") + QChar(0) << "a#4";
    QTest::newRow("non-ascii") << "<\u00e9t\u00e9 n='\u03b1'>\u00d7</\u00e9t\u00e9>" << "\u00e9t\u00e9#0[n:3=\u03b1]{'\u00d7'}";
}

void TestEqXmlReader::trees()
{
    QFETCH(QString, xml);
    QFETCH(QString, tree);
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    // The result 0 means success, and the tree then belongs to the caller, which is why it goes
    // into a scoped pointer at once.
    QCOMPARE(parseXmlText(QStringLiteral("t.xml"), xml, &doc, d, 0), 0);
    QScopedPointer<AST_TXML_Compound> owner(doc);
    // A good read must leave the list empty as well; if it does not, the messages are shown in the
    // test's output.
    QVERIFY2(d.isEmpty(), qPrintable(messages(d).join(QLatin1Char('|'))));
    QVERIFY(doc);
    QCOMPARE(doc->count(), 1);
    QCOMPARE(dump(doc), tree);
}

// Each row gives the complete list of messages in order, as messages() writes them, so one message
// too many fails a row just as a missing one does.
void TestEqXmlReader::failures_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("mismatch") << "<a></b>" << QStringList{"1:mismatch of starting tag a and ending tag b"};
    QTest::newRow("mismatch later line") << "<r>\r\n\r\n  <a>\r\n<i>x</i></b></r>"
                                         << QStringList{"3:mismatch of starting tag a and ending tag b"};
    QTest::newRow("mismatch with attributes") << "<a k='v'>x</c>"
                                              << QStringList{"1:mismatch of starting tag a and ending tag c"};
    // The names xml and doctype are keywords in any mix of cases, so neither can name an element
    // or an attribute, even behind a prefix.
    QTest::newRow("element named xml") << "<xml/>" << QStringList{"1:Syntax error"};
    QTest::newRow("attribute named doctype") << "<a DocType=\"1\"/>" << QStringList{"1:Syntax error"};
    QTest::newRow("prefixed xml") << "<p:XmL/>" << QStringList{"1:Syntax error"};
    QTest::newRow("empty text") << "" << QStringList{"1:Syntax error"};
    QTest::newRow("blanks only") << "  \r\n " << QStringList{"2:Syntax error"};
    // Only CR LF ends a line.
    QTest::newRow("line feeds alone") << "<a>\n\n<b x></b></a>" << QStringList{"1:Syntax error"};
    QTest::newRow("text after root") << "<a/>x" << QStringList{"1:Syntax error"};
    QTest::newRow("second root") << "<a/>\r\n<b/>" << QStringList{"2:Syntax error"};
    QTest::newRow("text before root") << "x<a/>" << QStringList{"1:Syntax error"};
    QTest::newRow("unclosed element") << "<a>\r\n<b>x</b>\r\n" << QStringList{"3:Syntax error"};
    QTest::newRow("bare attribute") << "<a>\r\n<b x></b></a>" << QStringList{"2:Syntax error"};
    // The scanner reports the piece it cannot read, and the grammar then reports that the document
    // is incomplete, hence two messages.
    QTest::newRow("open comment") << "<a><!-- open" << QStringList{"1:Unknown symbol", "1:Syntax error"};
    // Here the stray character is the only fault: the reader passes over it and the rest parses,
    // so no syntax error follows. The read still has to return -1, as failures() checks for each
    // row.
    QTest::newRow("unknown character") << "<a # k=1/>" << QStringList{"1:Unknown symbol"};
    QTest::newRow("unknown characters on lines") << "<a\r\n# k=1\r\n @/>"
                                                 << QStringList{"2:Unknown symbol", "3:Unknown symbol"};
    QTest::newRow("unclosed string") << "<a x=\"abc/>" << QStringList{"1:Unknown symbol", "1:Syntax error"};
    QTest::newRow("bad number") << "<a x=-/>" << QStringList{"1:Unknown symbol", "1:Syntax error"};
    QTest::newRow("lone slash") << "<a / >" << QStringList{"1:Unknown symbol", "1:Syntax error"};
    QTest::newRow("cdata") << "<a><![CDATA[x]]></a>" << QStringList{"1:Syntax error"};
    QTest::newRow("end tag only") << "</a>" << QStringList{"1:Syntax error"};
    // The character is 0x1A. Unlike #, it gives no "Unknown symbol": the only message is the
    // syntax error for an element that was never closed.
    QTest::newRow("substitute char ends text") << QString("<a>") + QChar(0x1A) + "</a>"
                                               << QStringList{"1:Syntax error"};
}

void TestEqXmlReader::failures()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, expected);
    DiagnosticList d;
    AST_TXML_Compound *doc = reinterpret_cast<AST_TXML_Compound *>(quintptr(1)); // must be overwritten
    // A failed read returns -1 and sets the pointer to null, so a caller has nothing to delete and
    // must not count on its earlier value surviving.
    QCOMPARE(parseXmlText(QStringLiteral("t.xml"), xml, &doc, d, 0), -1);
    QVERIFY(doc == nullptr);
    QCOMPARE(messages(d), expected);
}

void TestEqXmlReader::recordsCarrySourceAndKind()
{
    DiagnosticList d;
    d.setSourceName(QStringLiteral("list's own"));
    // The list begins with a source name and a record of its own, to show that a read appends to
    // the list instead of clearing it, and that the name passed to the read wins over the list's.
    d.append(1, QStringLiteral("earlier"), 5, QString(), -1);
    AST_TXML_Compound *doc = nullptr;
    QCOMPARE(parseXmlText(QStringLiteral("buttons.xml"), QStringLiteral("<a>\n</b>"), &doc, d, 7), -1);
    QCOMPARE(d.count(), 2);
    const DiagnosticRecord &r = d.at(1);
    QCOMPARE(r.text, QStringLiteral("mismatch of starting tag a and ending tag b"));
    QCOMPARE(r.sourceName, QStringLiteral("buttons.xml"));
    QVERIFY(r.secondText.isEmpty());
    QCOMPARE(r.line, 1);
    QCOMPARE(r.position, -1);
    // The kind is the number given as the fifth argument of parseXmlText, passed through
    // unchanged. Callers can use it to tell their messages apart in a shared list.
    QCOMPARE(r.kind, 7);
    QCOMPARE(d.at(0).text, QStringLiteral("earlier")); // kept
}

void TestEqXmlReader::positions()
{
    const QString xml = QStringLiteral("<math>\r\n  <mi k=1>x</mi>\r\n<mo/></math>");
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    QCOMPARE(parseXmlText(QString(), xml, &doc, d, 0), 0);
    QScopedPointer<AST_TXML_Compound> owner(doc);
    auto *math = static_cast<AST_TXML_Tag *>(doc->item(0));
    QCOMPARE(math->line, 1);
    QCOMPARE(math->column, 2);
    QCOMPARE(math->startPosition, 1);
    // The end position is that of the name inside the end tag: here the m of </math>, position 33.
    QCOMPARE(math->endPosition, xml.lastIndexOf(QStringLiteral("math>")));
    auto *mi = math->findTag(QStringLiteral("mi"));
    QCOMPARE(mi->line, 2);
    QCOMPARE(mi->column, 4);
    QCOMPARE(mi->startPosition, xml.indexOf(QStringLiteral("mi")));
    // The search for "mi>" skips the start tag, where a blank follows the name, and finds the end
    // tag at position 21.
    QCOMPARE(mi->endPosition, xml.indexOf(QStringLiteral("mi>")));
    QCOMPARE(mi->getAttribute(QStringLiteral("k"))->line, 2);
    QCOMPARE(mi->getAttribute(QStringLiteral("k"))->column, 7);
    QCOMPARE(mi->children->item(0)->line, 2);
    auto *mo = math->findTag(QStringLiteral("mo"));
    QCOMPARE(mo->line, 3);
    // An element closed by "/>" has no end tag, and -1 says so.
    QCOMPARE(mo->endPosition, -1);
    QCOMPARE(mo->flags, quint32(4));
    // The text of mi belongs to mi alone; the parent's tagText stays empty although a descendant
    // holds text.
    QCOMPARE(math->tagText, QString());
    QCOMPARE(math->hasElementChildren, 1);
    QCOMPARE(mi->tagText, QStringLiteral("x"));
}

void TestEqXmlReader::depthLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("ok");
    QTest::newRow("3 within 3") << 3 << 3 << true;
    QTest::newRow("4 beyond 3") << 3 << 4 << false;
    QTest::newRow("512 within default") << 512 << 512 << true;
    QTest::newRow("513 beyond default") << 512 << 513 << false;
}

void TestEqXmlReader::depthLimit()
{
    QFETCH(int, limit);
    QFETCH(int, depth);
    QFETCH(bool, ok);
    QString xml;
    // Each start tag takes a line of its own, ended by CR LF, so the line in a message tells at
    // which level the reader stopped.
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<a k='%1'>\r\n").arg(i);
    xml += QStringLiteral("<b/>x");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</a>");
    // The empty element inside counts as one more level.
    TXML_Limits limits;
    limits.maxDepth = limit + 1;
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    const int rc = parseXmlText(QStringLiteral("deep"), xml, &doc, d, 0, limits);
    QScopedPointer<AST_TXML_Compound> owner(doc);
    if (ok) {
        // The search must find one tag per level, so the deepest element has to be in the tree,
        // not merely accepted by the reader.
        QCOMPARE(rc, 0);
        QVERIFY(d.isEmpty());
        QVector<AST_TXML_Tag *> all;
        doc->collectTags(QStringLiteral("a"), all, -1);
        QCOMPARE(all.size(), depth);
    } else {
        QCOMPARE(rc, -1);
        QVERIFY(!doc);
        QCOMPARE(messages(d), (QStringList{QStringLiteral("%1:Nesting too deep").arg(limit + 2),
                                           QStringLiteral("%1:Syntax error").arg(limit + 2)}));
    }
}

void TestEqXmlReader::veryDeepInputFailsCleanly()
{
    QString xml;
    xml.reserve(400000);
    // None of these tags is closed. The depth limit has to stop the read long before the end of
    // the input, so its message must come first, ahead of whatever the grammar adds.
    for (int i = 0; i < 100000; ++i)
        xml += QStringLiteral("<a>");
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    QCOMPARE(parseXmlText(QString(), xml, &doc, d, 0), -1);
    QVERIFY(!doc);
    QCOMPARE(d.at(0).text, QStringLiteral("Nesting too deep"));
}

void TestEqXmlReader::sizeLimit()
{
    TXML_Limits limits;
    limits.maxChars = 10;
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    // The text is 8 characters long, within the limit of 10.
    QCOMPARE(parseXmlText(QStringLiteral("big"), QStringLiteral("<a>1</a>"), &doc, d, 0, limits), 0);
    delete doc;
    doc = nullptr;
    // Nine characters of markup and two blanks make 11: the limit applies to the whole text,
    // trailing blanks included.
    QCOMPARE(parseXmlText(QStringLiteral("big"), QStringLiteral("<a>12</a>  "), &doc, d, 3, limits), -1);
    QVERIFY(!doc);
    // Size is judged before any parsing, so this is the only message. It belongs to no place in
    // the text, hence line -1 and an empty source name even though "big" was passed; the kind is
    // still the caller's.
    QCOMPARE(d.count(), 1);
    QCOMPARE(d.at(0).text,
             QStringLiteral("XML text too large: 11 characters, the limit is 10 (setting XmlReader/maxCharacters)"));
    QCOMPARE(d.at(0).line, -1);
    QVERIFY(d.at(0).sourceName.isEmpty());
    QCOMPARE(d.at(0).kind, 3);
}

void TestEqXmlReader::defaultSizeLimitAndSetting()
{
    // A 20 MB document passes the default limit.
    const QString open = QStringLiteral("<math><mtext>"), close = QStringLiteral("</mtext></math>");
    QString text = open + QString(20 * 1024 * 1024, QLatin1Char('x')) + close;
    DiagnosticList d;
    AST_TXML_Compound *doc = nullptr;
    QCOMPARE(parseXmlText(QStringLiteral("big"), text, &doc, d, 0), 0);
    QVERIFY(doc);
    delete doc;
    doc = nullptr;

    // Past the default limit the document is refused, saying why ...
    text = open + QString(TXML_Limits::DefaultMaxChars, QLatin1Char('x')) + close;
    // The two tags at each end add 28 characters to a text that already has the full default
    // length, so the limit is passed by 28.
    QCOMPARE(parseXmlText(QStringLiteral("big"), text, &doc, d, 0), -1);
    QVERIFY(!doc);
    QCOMPARE(d.count(), 1);
    QCOMPARE(d.at(0).text, QStringLiteral("XML text too large: %1 characters, the limit is %2 "
                                          "(setting XmlReader/maxCharacters)")
                               .arg(text.size())
                               .arg(int(TXML_Limits::DefaultMaxChars)));

    // ... unless the library's settings allow a larger text.
    {
        // The block matters: the destructor of QSettings writes the value to disk, and that has to
        // happen before the next read looks at the file.
        QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("XmlReader/maxCharacters"), 40 * 1024 * 1024);
    }
    // The refusal is still in the list, and reads only append, so without this the check for an
    // empty list below would fail.
    d.clear();
    QCOMPARE(parseXmlText(QStringLiteral("big"), text, &doc, d, 0), 0);
    QVERIFY(doc);
    // The long text must arrive as one value, not cut into pieces.
    QCOMPARE(static_cast<AST_TXML_Tag *>(doc->item(0))->children->count(), 1);
    delete doc;
    QVERIFY(d.isEmpty());
    // Without this, later reads that use the default limits would find the raised one.
    QFile::remove(equantoSettingsFilePath());
}

void TestEqXmlReader::largeInputsReadFast_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("attributes");
    QTest::newRow("a million siblings") << "<a/>" << 1000000 << false;
    // The number makes each attribute name different, and the blank in front separates it from the
    // one before.
    QTest::newRow("300,000 attributes") << " a%1=\"1\"" << 300000 << true;
}

void TestEqXmlReader::largeInputsReadFast()
{
    QFETCH(QString, element);
    QFETCH(int, count);
    QFETCH(bool, attributes);
    // Reads n elements and answers the milliseconds taken.
    const auto readTimed = [&](int n) -> qint64 {
        QString xml;
        // Seven more characters per element leave room for the digits that replace %1.
        xml.reserve(n * (element.size() + 7) + 16);
        xml += attributes ? QStringLiteral("<r") : QStringLiteral("<r>");
        for (int i = 0; i < n; ++i)
            xml += attributes ? element.arg(i) : element;
        xml += attributes ? QStringLiteral("/>") : QStringLiteral("</r>");

        // The clock starts once the text is built and stops before the nodes are counted, so only
        // the read itself is timed.
        QElapsedTimer timer;
        timer.start();
        DiagnosticList d;
        AST_TXML_Compound *doc = nullptr;
        if (parseXmlText(QString(), xml, &doc, d, 0) != 0)
            return -1;
        QScopedPointer<AST_TXML_Compound> owner(doc);
        const qint64 ms = timer.elapsed();
        auto *root = static_cast<AST_TXML_Tag *>(doc->item(0));
        // A wrong number of nodes gives -1, the same as a failed read, so a reader that is quick
        // because it drops nodes cannot pass.
        return (attributes ? root->attributes->count() : root->children->count()) == n ? ms : -1;
    };
    // The bound used below is 24 times the small read, between the 8 expected of linear growth and
    // the 64 of quadratic growth. A small read below 100 ms counts as 100, so that timer noise
    // cannot decide: 5 ms allows 2400 ms for the large one, 200 ms allows 4800.
    const qint64 small = readTimed(count / 8);
    const qint64 large = readTimed(count);
    QVERIFY(small >= 0);
    QVERIFY(large >= 0);
    // Eight times the input takes about eight times as long when the node
    // lists grow linearly, and about 64 times as long when they grow by a
    // fixed step. Comparing the two reads, rather than one read against the
    // clock, keeps the test true on a machine that is busy with other work.
    QVERIFY2(large < 24 * qMax<qint64>(small, 100),
             qPrintable(QStringLiteral("%1 ms for 1/8, %2 ms for all").arg(small).arg(large)));
}

void TestEqXmlReader::roundTrip_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("formula") << "<math xmlns='http://www.w3.org/1998/Math/MathML' display=\"block\">"
                                "<mrow><msup><mi>x</mi><mn>2</mn></msup><mo>&#x2212;</mo>"
                                "<mfrac><mn>1</mn><mi>y</mi></mfrac></mrow></math>";
    // An escaped ampersand before a name stands beside a real reference of that name. The writer
    // has to put out both so that the next read gives the same values.
    QTest::newRow("escaped attribute") << "<a t=\"&quot;q&quot; &lt;&amp;&gt; &amp;times; &#60;\" u='&times;'/>";
    QTest::newRow("escaped text") << "<mo>&lt;</mo>";
    QTest::newRow("text with references") << "<mtext>a &amp; b &lt; c &times; &#x41;</mtext>";
    QTest::newRow("mixed content") << "<p>x <b>bold</b> and <i/> y\r\n z</p>";
    QTest::newRow("long text") << "<mtext>" + QString(80, QLatin1Char('w')) + "</mtext>";
    QTest::newRow("long element") << "<mrow  averyverylongattributename='and a rather long value too'>"
                                     "<mi>a</mi><mi>b</mi></mrow>";
    QTest::newRow("instructions") << "<r><?pi a b=\"c\"?><?q/><s/></r>";
    QTest::newRow("numbers") << "<a i=-12 r=2.5 e=1e3 p=3.14159265358979 s=-2.25e-7 b=1.5e+30/>";
    // <a></a> and <b/> are both empty but differ in their flags, 0 and 4, which dump() shows, so
    // the writer has to keep the two forms apart.
    QTest::newRow("empty and open elements") << "<r><a></a><b/><c>\r\n</c></r>";
    // Character 26 is the 0x1A that ends the input when it stands there raw, so the written form
    // has to be one the reader gets through.
    QTest::newRow("nul reference in attribute") << "<a t='x&#0;y&#26;z'/>";
    QTest::newRow("escaped references") << "<a t='&amp;alpha; &#38;beta; &amp;amp; a &amp; b &amp;#38;' u='&alpha;'/>";
}

void TestEqXmlReader::roundTrip()
{
    QFETCH(QString, xml);
    // Each flags value is one way of writing, and both writes of a pass use the same one.
    for (int flags : {0, 1, 2}) {
        DiagnosticList d;
        AST_TXML_Compound *first = nullptr;
        QCOMPARE(parseXmlText(QString(), xml, &first, d, 0), 0);
        QScopedPointer<AST_TXML_Compound> t1(first);
        const QString w1 = t1->toXml(flags);

        AST_TXML_Compound *second = nullptr;
        QVERIFY2(parseXmlText(QString(), w1, &second, d, 0) == 0, qPrintable(w1));
        QScopedPointer<AST_TXML_Compound> t2(second);
        // dump() serves here, not fullDump(): the written text may be laid out differently from
        // the source, so lines and positions may change while names, flags and values may not.
        QCOMPARE(dump(t2.data()), dump(t1.data()));
        // Writing has to settle after one pass. The first output is compared with the second, not
        // with the source, whose quotes and blanks need not survive.
        QCOMPARE(t2->toXml(flags), w1);
        QVERIFY(d.isEmpty());
    }
}

void TestEqXmlReader::builtTreeRoundTrip()
{
    // A tree built by code with characters that need escaping.
    auto *attrs = new AST_TXML_Compound;
    // The value holds both quote marks, both angle brackets, a bare ampersand and something that
    // looks like a reference. An attribute value is plain text, so the last must come back as the
    // five characters &amp; and not as one ampersand.
    attrs->addChild(new AST_TXML_Attribute(QStringLiteral("title"), QStringLiteral("a\"b'c<d>&e &amp;")));
    QScopedPointer<AST_TXML_Compound> doc(new AST_TXML_Compound);
    // Text follows another rule than attributes: the writer escapes the bare < and &, but leaves
    // &gt; alone because it is already a reference.
    doc->addChild(AST_TXML_Tag::withChild(QStringLiteral("mtext"), attrs,
                                          new AST_TXML_Value(QStringLiteral("1 < 2 & 3 &gt; 0")), 0));
    const QString w1 = doc->toXml();
    DiagnosticList d;
    AST_TXML_Compound *back = nullptr;
    QCOMPARE(parseXmlText(QString(), w1, &back, d, 0), 0);
    QScopedPointer<AST_TXML_Compound> t(back);
    auto *tag = static_cast<AST_TXML_Tag *>(t->item(0));
    // Attribute values come back as they were.
    QCOMPARE(tag->getAttribute(QStringLiteral("title"))->textValue, QStringLiteral("a\"b'c<d>&e &amp;"));
    // Text keeps its references: the escaped forms stand in the text.
    QCOMPARE(tag->tagText, QStringLiteral("1 &lt; 2 &amp; 3 &gt; 0"));
    QCOMPARE(t->toXml(), w1);

    // The written text is well-formed XML for other readers too.
    QDomDocument dom;
    QVERIFY(dom.setContent(w1));
    QCOMPARE(dom.documentElement().attribute(QStringLiteral("title")), QStringLiteral("a\"b'c<d>&e &amp;"));
    // Another reader resolves the references, so the &gt; placed in the tree by hand means a plain
    // > to it.
    QCOMPARE(dom.documentElement().text(), QStringLiteral("1 < 2 & 3 > 0"));
}

void TestEqXmlReader::directReading_data()
{
    // A document, and whether the one-pass reader builds it (a document it
    // leaves to the grammar must come out the same all the same).
    QTest::addColumn<QString>("xml");
    // This column is the answer expected of readXmlDirect itself. False does not mean a bad
    // document: comments and unquoted numbers are valid input that it hands on to the grammar.
    QTest::addColumn<bool>("direct");
    const QString formula = QStringLiteral(
        "<mrow id=\"f1\">\n  <mi mathvariant=\"italic\">x</mi><mo>=</mo>\n  <mfrac>\n"
        "    <mrow><mo>&#x2212;</mo><mi>b</mi></mrow>\n    <mrow><mn>2</mn><mi>a</mi></mrow>\n  </mfrac>\n"
        "  <mtext>worked  example &amp; more </mtext>\n</mrow>\n");
    const QString math = QStringLiteral("<?xml version=\"1.0\"?>\n<math xmlns=\"http://www.w3.org/1998/Math/MathML\">\n")
                         + formula + formula + QStringLiteral("</math>\n");
    QTest::newRow("formulas, LF") << math << true;
    QTest::newRow("formulas, CR LF") << withCrLfLineEnds(math) << true;
    // The declaration may be in capitals and may end in "/>" without the row leaving the one-pass
    // path.
    QTest::newRow("declaration, single quotes, empty close") << "<?XML version='1.0' encoding='UTF-8'/>\r\n <a/>" << true;
    QTest::newRow("prefixed names") << "<m:math xmlns:m='x'><m:mi m:v='1'>a</m:mi></m:math>" << true;
    QTest::newRow("empty forms") << "<r><a></a><b/><c x='1'/><d>\r\n </d><e x=\"2\"></e></r>" << true;
    QTest::newRow("blanks in tags") << "<a  x = \"1\"y='2' ><b\t/></a >" << true;
    QTest::newRow("references") << "<a t=\"&lt;&#x41;&#66; &times; &amp;alpha;\" u='&#38;'>x &amp; y &lt; z&#33;</a>" << true;
    QTest::newRow("mixed content") << "<p>x <b>bold</b> and <i/> y\r\n z</p>" << true;
    QTest::newRow("names with digits, dots, dashes") << "<a-1 b.c_d='e'><_x/></a-1>" << true;
    QTest::newRow("text with markup characters") << "<a>x > y ]]> ' \"</a>" << true;
    QTest::newRow("comment") << "<a><!-- c --><b/></a>" << false;
    QTest::newRow("instruction") << "<r><?pi a b=\"c\"?><s/></r>" << false;
    QTest::newRow("document type") << "<!DOCTYPE math [ <!ENTITY nbsp \"&#160;\"> ]>\n<math>1</math>" << false;
    QTest::newRow("unquoted numbers") << "<a i=-12 r=2.5/>" << false;
    QTest::newRow("joined values") << "<a t=\"p\" 'q'/>" << false;
    // A lone CR is accepted between two characters of text. Directly before a tag, as in the next
    // two rows, the document goes to the grammar.
    QTest::newRow("lone CR inside text") << "<a>x\ry</a>" << true;
    QTest::newRow("lone CR before an element") << "<a>x\r<b/></a>" << false;
    QTest::newRow("CR CR LF") << "<a>\r\r\n<b/></a>" << false;
    // For faulty documents the one-pass reader only declines; the messages come from the grammar,
    // which reads the text again from the start.
    QTest::newRow("mismatched end") << "<a><b></a></b>" << false;
    QTest::newRow("text after the root") << "<a/>x" << false;
    QTest::newRow("a second root") << "<mi>x</mi><mo>+</mo>" << false;
    QTest::newRow("unclosed") << "<a><b/>" << false;
    QTest::newRow("keyword name") << "<xml/>" << false;
    QTest::newRow("blank after <") << "< a/>" << false;
    QTest::newRow("two colons") << "<a:b:c/>" << false;
    QTest::newRow("NUL in text") << QStringLiteral("<a>x") + QChar(0) + QStringLiteral("</a>") << false;
    QString deep;
    // The depth of 600 has to stay above the default maxDepth, which directReading() passes on, or
    // this row would expect the wrong answer.
    for (int i = 0; i < 600; ++i)
        deep += QStringLiteral("<e>");
    for (int i = 0; i < 600; ++i)
        deep += QStringLiteral("</e>");
    QTest::newRow("deeper than the limit") << deep << false;
    // The library's own button descriptions, as written and as the button
    // reader hands them over.
    const QDir buttons(LmTestPaths::sourceDir("/LmEquanto/EquantoMath/equanto/eqocore/xml-button"));
    const QStringList files = buttons.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // A wrong path would give an empty list and silently add no rows, so the number of files is
    // checked first.
    QVERIFY(files.size() > 10);
    for (const QString &name : files) {
        QFile f(buttons.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Among these files a comment is the only thing taken to rule out the one-pass reader. A
        // new button file with an instruction or an unquoted number would need another expectation
        // here.
        QTest::newRow(qPrintable(name)) << text << !text.contains(QStringLiteral("<!--"));
        QTest::newRow(qPrintable(name + QStringLiteral(", CR LF"))) << withCrLfLineEnds(text)
                                                                    << !text.contains(QStringLiteral("<!--"));
    }
}

void TestEqXmlReader::directReading()
{
    QFETCH(QString, xml);
    QFETCH(bool, direct);
    AST_TXML_Compound *directTree = nullptr;
    // The one-pass reader is called on its own first, to pin down which documents it takes.
    // Without this check it could decline everything and the comparisons below would still hold.
    QCOMPARE(readXmlDirect(xml, TXML_Limits().maxDepth, &directTree), direct);
    QScopedPointer<AST_TXML_Compound> directOwner(directTree);

    TXML_Limits grammarOnly;
    // This switch forces the grammar path, whose result is the reference for the read with default
    // limits.
    grammarOnly.direct = false;
    DiagnosticList grammarMessages, messagesEither;
    AST_TXML_Compound *grammarTree = nullptr, *eitherTree = nullptr;
    const int grammarRc = parseXmlText(QString(), xml, &grammarTree, grammarMessages, 0, grammarOnly);
    QScopedPointer<AST_TXML_Compound> grammarOwner(grammarTree);
    const int eitherRc = parseXmlText(QString(), xml, &eitherTree, messagesEither, 0, TXML_Limits());
    QScopedPointer<AST_TXML_Compound> eitherOwner(eitherTree);
    QCOMPARE(eitherRc, grammarRc);
    QCOMPARE(messages(messagesEither), messages(grammarMessages));
    // Both trees are null when the reads fail, and the dumps then agree as "null". On success each
    // place and position has to match, so a caller cannot tell which path built its tree.
    QCOMPARE(fullDump(eitherTree), fullDump(grammarTree));
    if (direct) {
        QCOMPARE(grammarRc, 0);
        QCOMPARE(fullDump(directTree), fullDump(grammarTree));
    }
}

// QTEST_MAIN supplies main() and runs the slots. The moc file is included after it because the
// class with Q_OBJECT is defined in a .cpp file, and the generated code needs that definition in
// view.
QTEST_MAIN(TestEqXmlReader)
#include "tst_eqxmlreader.moc"
