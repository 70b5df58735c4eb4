// The MathML text layer: the token-text automaton, element texts, escaping,
// content-element helpers, tree helpers, lengths and attribute values.
#include <QtTest>

#include "AST_TXML.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "LMMLChar.h"
#include "MathMLContentHelpers.h"
#include "MathMLLengths.h"
#include "MathMLText.h"
#include "NameIndexTable.h"
#include "TXML_Parser.h"

#include <memory>

namespace {

// Builds the unit sizes that the length parsers take: slot 0 is the em, slot 1 the ex at half of
// it. With units(18), "2ex" reads as 2 * 9 = 18.
LengthUnits units(double em)
{
    LengthUnits u;
    u[0] = em;
    u[1] = em / 2;
    return u;
}

// The document and its first item travel together because tag points into the tree that doc holds.
// Use tag only while this object lives; it stays null when parsing fails.
struct Parsed
{
    std::unique_ptr<AST_TXML_Compound> doc;
    AST_TXML_Tag *tag = nullptr;
};

// A zero result from parseXmlText means success. On any other result the returned object has both
// pointers null, so tests that feed it varied markup check tag before using it.
Parsed parse(const QString &xml)
{
    Parsed p;
    AST_TXML_Compound *doc = nullptr;
    DiagnosticList d;
    if (parseXmlText(QString(), xml, &doc, d, 0) == 0) {
        p.doc.reset(doc);
        // The cast is unchecked, so the XML passed in must begin with an element, with no text
        // before it.
        p.tag = static_cast<AST_TXML_Tag *>(doc->item(0));
    }
    return p;
}

// Cuts text into "element:escaped text" lexemes.
QStringList lexemes(const QString &text, bool greek, bool number, bool identifier, bool minimal)
{
    QStringList out;
    // All four switches are plain bools and are passed on in the order in which this helper takes
    // them. Swapping two would still compile and silently test another mode.
    LMMLChar automaton(greek, number, identifier, minimal);
    int at = 0;
    while (at < text.size()) {
        // One automaton serves the whole text, so it goes back to its start state before each
        // lexeme. Otherwise the type and text of the lexeme before would carry over.
        automaton.reset();
        automaton.run(text.midRef(at));
        // A run that takes no characters would leave the position where it is and loop forever.
        // Stopping here returns a short list, which then fails the comparison.
        if (automaton.consumed == 0)
            break;
        out << automaton.typeName() + QLatin1Char(':') + automaton.text();
        // Advance by the characters consumed, not by the length of the output, since escaping
        // makes the two differ. In "a<b" the sign consumes one character but yields the four of
        // "&lt;", and the next run must start at index 2.
        at += automaton.consumed;
    }
    return out;
}

} // namespace

// Qt Test calls each private slot as a test and pairs it by name with a slot ending in _data. The
// data slot fills a table, and the test then runs once per row, fetching columns by name and type,
// so both must match the addColumn calls. Slots without such a partner run once.
class TestEqMathMLText : public QObject
{
    Q_OBJECT

private slots:
    void tokenLexemes_data();
    void tokenLexemes();
    void escapeAmpersands_data();
    void escapeAmpersands();
    void escapeQuotes_data();
    void escapeQuotes();
    void elementTexts_data();
    void elementTexts();
    void predicates();
    void defaultItalicIdentifier();
    void operatorTables_data();
    void operatorTables();
    void needsParentheses_data();
    void needsParentheses();
    void operatorTokens();
    void cnBaseAndType_data();
    void cnBaseAndType();
    void treeHelpers();
    void normalizeTable();
    void mathMLLength_data();
    void mathMLLength();
    void namedSpaces();
    void formatNamedSpace_data();
    void formatNamedSpace();
    void paddedLength_data();
    void paddedLength();
    void lengthUnit_data();
    void lengthUnit();
    void attributeValueLists();
    void lineThickness_data();
    void lineThickness();
};

void TestEqMathMLText::tokenLexemes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("options"); // g greek, n number, i identifier, m minimal
    QTest::addColumn<QStringList>("lexemes");
    // In number mode the letters after the digits stay in the same mn, so a unit is not split off.
    QTest::newRow("number with a unit, as a number token") << "12.5cm" << "n" << QStringList{"mn:12.5cm"};
    QTest::newRow("letter then digit") << "x2" << "" << QStringList{"mi:x2"};
    // Each operator character makes an element of its own, and the ASCII hyphen comes out as the
    // same reference as the real minus sign further down.
    QTest::newRow("plus then minus") << "+-" << "" << QStringList{"mo:+", "mo:&minus;"};
    QTest::newRow("two blanks") << "  " << "" << QStringList{"mtext:  "};
    // Blanks are kept as they are while a tab becomes a reference, yet both stay in a single
    // mtext.
    QTest::newRow("blank and tab") << " \t" << "" << QStringList{"mtext: &Tab;"};
    QTest::newRow("less-than ends an identifier") << "a<b" << ""
                                                  << QStringList{"mi:a", "mo:&lt;", "mi:b"};
    QTest::newRow("slash, full table") << "/" << "" << QStringList{"mo:&sol;"};
    // The minimal table leaves the slash as a plain character where the full one names it. The
    // last row shows that an ampersand is escaped even then, since a bare one would break the XML.
    QTest::newRow("slash, minimal") << "/" << "m" << QStringList{"mo:/"};
    QTest::newRow("minus sign") << QString(QChar(0x2212)) << "" << QStringList{"mo:&minus;"};
    QTest::newRow("dollar") << "$" << "" << QStringList{"mtext:$"};
    // Once an identifier has begun, underscore, point, comma and blank continue it. A percent sign
    // does not: it continues a number but ends an identifier, as the next two rows show.
    QTest::newRow("identifier run") << "ab_c.d, e" << "" << QStringList{"mi:ab_c.d, e"};
    QTest::newRow("number run") << "3.5%_x" << "" << QStringList{"mn:3.5%_x"};
    QTest::newRow("percent after a letter") << "a%" << "" << QStringList{"mi:a", "mo:%"};
    QTest::newRow("other characters") << QString::fromUtf8("\xe2\x98\x83\xe2\x98\x83x") << ""
                                      << QStringList{QString::fromUtf8("mtext:\xe2\x98\x83\xe2\x98\x83"), "mi:x"};
    // Greek mode maps letters one by one to references. The digit has no Greek form here and stays
    // in the same mi.
    QTest::newRow("greek letters") << "ab1" << "g" << QStringList{"mi:&alpha;&beta;1"};
    // Identifier mode decides the element type even when the text starts with a digit, which would
    // otherwise open an mn.
    QTest::newRow("identifier token") << "12" << "i" << QStringList{"mi:12"};
    QTest::newRow("ampersand minimal") << "&" << "m" << QStringList{"mo:&amp;"};
}

void TestEqMathMLText::tokenLexemes()
{
    QFETCH(QString, text);
    QFETCH(QString, options);
    QFETCH(QStringList, lexemes);
    // The leading :: is needed because the fetched column lexemes hides the helper of the same
    // name. An empty option string turns all four switches off.
    QCOMPARE(::lexemes(text, options.contains(QLatin1Char('g')), options.contains(QLatin1Char('n')),
                       options.contains(QLatin1Char('i')), options.contains(QLatin1Char('m'))),
             lexemes);
}

// An ampersand is escaped only where it does not start a complete reference. Named, decimal and
// hexadecimal references pass through, so text that is already escaped does not change.
void TestEqMathMLText::escapeAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("lone") << "a & b" << "a &amp; b";
    QTest::newRow("amp kept") << "&amp;" << "&amp;";
    QTest::newRow("named kept") << "&minus;x" << "&minus;x";
    QTest::newRow("numeric kept") << "&#x41;&#65;" << "&#x41;&#65;";
    // Without the closing semicolon this is no reference, so its ampersand is treated as text.
    QTest::newRow("unfinished") << "&lt" << "&amp;lt";
    QTest::newRow("two") << "&&" << "&amp;&amp;";
    QTest::newRow("at the end") << "x&" << "x&amp;";
}

void TestEqMathMLText::escapeAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    ::escapeAmpersands(text);
    // The function changes its argument in place, so the fetched local copy is what gets compared.
    QCOMPARE(text, escaped);
}

void TestEqMathMLText::escapeQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("quotes") << "a\"b'c" << "a&quot;b&apos;c";
    // The greater-than sign stays as it is, since XML does not require it to be escaped inside an
    // attribute value.
    QTest::newRow("markup") << "<&>" << "&lt;&amp;>";
    QTest::newRow("backslash stays") << "\\" << "\\";
    QTest::newRow("plain") << "x" << "x";
    // Every ampersand is text: a reference name after it stays text.
    QTest::newRow("named reference") << "a&alpha;" << "a&amp;alpha;";
    // Unlike escapeAmpersands, this function is not repeatable: a second pass escapes the first
    // one's output again. Give it raw text, once.
    QTest::newRow("escaped ampersand") << "&amp;" << "&amp;amp;";
}

void TestEqMathMLText::escapeQuotes()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    // Inside the class the plain name would find the test method, so :: selects the function under
    // test. The other tests named after their function do the same.
    QCOMPARE(::escapeQuotes(text), escaped);
}

void TestEqMathMLText::elementTexts_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("expected");
    // One string serves all the makers. Each call replaces its content instead of appending, and
    // the row takes its copy before the next call, so every maker call must stay directly ahead of
    // its row.
    QString s;
    // A depth of 1 indents by two blanks. The indent is also written before the closing tag, so
    // content without a final newline is followed by it on the same line: "x" gives "x  </mi>".
    makeMathMLTag(s, "mi", "x", "", 1, false);
    QTest::newRow("tag") << s << "  <mi>\nx  </mi>\n";
    makeMathMLTag(s, "mi", "x", " a='1'", 0, false);
    QTest::newRow("attributes beginning with a blank") << s << "<mi a='1'>\nx</mi>\n";
    // Attributes may come with or without a leading blank; the maker adds one only when it is
    // absent, so this row and the one before expect the same text.
    makeMathMLTag(s, "mi", "x", "a='1'", 0, false);
    QTest::newRow("attributes get a blank") << s << "<mi a='1'>\nx</mi>\n";
    // With the last flag set the content comes back alone; tag, attributes and the depth of 2
    // leave no trace.
    makeMathMLTag(s, "mi", "x", "a", 2, true);
    QTest::newRow("content only") << s << "x";
    makeMathMLOpenTag(s, "mrow", "after", "", 1);
    QTest::newRow("open") << s << "  <mrow>\nafter";
    // The content goes ahead of the indent here, whereas the open tag writes its content after the
    // tag's newline. An open and a close text can therefore be joined around inner lines.
    makeMathMLCloseTag(s, "mrow", "before", 1);
    QTest::newRow("close") << s << "before  </mrow>\n";
    makeMathMLInlineTag(s, "mn", "2", "", 2);
    QTest::newRow("inline") << s << "    <mn>2</mn>\n";
    makeMathMLInlineOpenTag(s, "mo", "+", "form='infix'", 0);
    QTest::newRow("inline open") << s << "<mo form='infix'>+";
    makeMathMLInlineCloseTag(s, "mo", "+");
    QTest::newRow("inline close") << s << "+</mo>\n";
    // This form ends without a newline, while makeMathMLLine adds one. Callers that put elements
    // on separate lines depend on the difference.
    makeMathMLEmptyTag(s, "mspace", "width='1em'", 1);
    QTest::newRow("empty") << s << "  <mspace width='1em'/>";
    makeMathMLLine(s, "mspace", "", 0);
    QTest::newRow("line") << s << "<mspace/>\n";
    makeMathElement(s, "x\n", false, 0, false);
    QTest::newRow("math inline") << s
                                 << "<math display = 'inline' xmlns='http://www.w3.org/1998/Math/MathML'>\nx\n</math>\n";
    // The plain block form leaves out the namespace, unlike the inline form above and the variant
    // below.
    makeMathBlockElement(s, "x\n", 0, false);
    QTest::newRow("math block") << s << "<math display = 'block'>\nx\n</math>\n";
    makeMathBlockElementWithNamespace(s, "", 0, false);
    QTest::newRow("math block with namespace")
        << s << "<math display = 'block' xmlns='http://www.w3.org/1998/Math/MathML'>\n</math>\n";
    makeInlineMrowElement(s, "a", 0);
    QTest::newRow("inline mrow") << s << "<mrow>a</mrow>\n";
    makeMfencedElement(s, "", "(", "]", 0, false);
    QTest::newRow("mfenced") << s << "<mfenced open = '(' close = ']'>\n</mfenced>\n";
    makeMtdElement(s, "c", "columnalign='left'", 1, false);
    QTest::newRow("mtd") << s << "  <mtd columnalign='left'>\nc  </mtd>\n";
}

void TestEqMathMLText::elementTexts()
{
    // The makers have all run by now, while the table was being filled. This slot only compares
    // the stored texts.
    QFETCH(QString, made);
    QFETCH(QString, expected);
    QCOMPARE(made, expected);
}

void TestEqMathMLText::predicates()
{
    QVERIFY(isApplyTag("apply"));
    // Tag names are matched by case, as XML names are.
    QVERIFY(!isApplyTag("Apply"));
    QVERIFY(isContentTokenTag("csymbol"));
    QVERIFY(!isContentTokenTag("mi"));
    QVERIFY(isDecimalBase("10"));
    // The base is compared as text, not as a number, so a leading zero is enough to make it differ
    // from "10".
    QVERIFY(!isDecimalBase("010"));
    for (const char *t : {"mi", "mn", "mo", "ms", "mtext", "mspace"})
        QVERIFY(isPresentationTokenTag(QLatin1String(t)));
    QVERIFY(!isPresentationTokenTag("mrow"));
    for (const char *a : {"maxsize", "minsize", "lspace", "rspace", "width"})
        QVERIFY(isLengthAttribute(QLatin1String(a)));
    QVERIFY(!isLengthAttribute("height"));
    QVERIFY(isMunderoverTag("munderover") && !isMunderTag("munderover"));
}

void TestEqMathMLText::defaultItalicIdentifier()
{
    EQUANTO__GlobalsStorage &g = globalsStorage();
    OptionSet *options = g.currentOptions();
    // The option word is read through this pointer on the next line; a failed QVERIFY leaves the
    // method before that happens.
    QVERIFY(options);
    const quint32 saved = options->optionWord;
    // With the bit clear, length does not matter: "sin" counts as italic just like "x". A leading
    // digit or an element other than mi still rules it out.
    options->optionWord &= ~OPT_MULTICHAR_MI_UPRIGHT;
    QVERIFY(isDefaultItalicIdentifier("mi", "x"));
    QVERIFY(isDefaultItalicIdentifier("mi", "sin"));
    QVERIFY(!isDefaultItalicIdentifier("mi", "2x"));
    QVERIFY(!isDefaultItalicIdentifier("mn", "x"));
    // With the bit set, only the one-letter name of the two stays italic.
    options->optionWord |= OPT_MULTICHAR_MI_UPRIGHT;
    QVERIFY(isDefaultItalicIdentifier("mi", "x"));
    QVERIFY(!isDefaultItalicIdentifier("mi", "sin"));
    options->optionWord = saved;
}

// Associativity is -1 for left, 1 for right and 0 where grouping does not matter. A lower
// precedence class binds tighter: times has 5 and plus 6, so a sum inside a product needs
// parentheses.
void TestEqMathMLText::operatorTables_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("arity");
    QTest::addColumn<int>("associativity");
    QTest::addColumn<int>("precedence"); // with two operands
    QTest::newRow("plus") << "plus" << 2 << -1 << 0 << 6;
    // Minus shares class 6 with plus but groups to the left, because a - (b - c) differs from a -
    // b - c.
    QTest::newRow("minus") << "minus" << 2 << -1 << -1 << 6;
    QTest::newRow("times") << "times" << 2 << -1 << 0 << 5;
    QTest::newRow("divide") << "divide" << 3 << 2 << -1 << 1;
    // Power and divide share form, arity and class. Only the associativity tells them apart: power
    // groups to the right, divide to the left.
    QTest::newRow("power") << "power" << 3 << 2 << 1 << 1;
    QTest::newRow("sin") << "sin" << 1 << 1 << 0 << 1;
    QTest::newRow("arctanh") << "arctanh" << 1 << 1 << 0 << 1;
    QTest::newRow("factorial") << "factorial" << 2 << 1 << 0 << 4;
    QTest::newRow("implies: looser than relations and logic") << "implies" << 2 << 2 << 0 << 13;
    QTest::newRow("tendsto") << "tendsto" << 2 << 2 << 0 << 3;
    QTest::newRow("setdiff") << "setdiff" << 2 << 2 << -1 << 7;
    QTest::newRow("notin") << "notin" << 2 << 2 << 0 << 8;
    QTest::newRow("leq") << "leq" << 2 << -1 << 0 << 9;
    QTest::newRow("approx") << "approx" << 2 << -1 << 0 << 10;
    QTest::newRow("xor") << "xor" << 2 << -1 << 0 << 11;
    QTest::newRow("factorof") << "factorof" << 2 << 2 << 0 << 12;
    QTest::newRow("compose") << "compose" << 2 << -1 << 0 << 13;
    QTest::newRow("forall") << "forall" << 3 << -1 << 0 << 15;
    QTest::newRow("int") << "int" << 3 << -1 << 0 << 1;
    QTest::newRow("transpose") << "transpose" << 3 << 1 << 0 << 1;
    QTest::newRow("ci: no operator") << "ci" << 0 << -1 << 0 << 1;
    QTest::newRow("nop") << "nop" << 2 << -1 << 0 << 11;
}

void TestEqMathMLText::operatorTables()
{
    QFETCH(QString, element);
    QFETCH(int, form);
    QFETCH(int, arity);
    QFETCH(int, associativity);
    QFETCH(int, precedence);
    const int code = mmlElementCode(element);
    // A misspelt element name in the table should stop here. The lookups below also answer for a
    // code as high as 500, so a bad code could otherwise show up as a puzzling wrong value.
    QVERIFY(code < MML_ELEMENT_COUNT);
    QCOMPARE(contentOperatorForm(code), form);
    QCOMPARE(contentOperatorArity(code), arity);
    QCOMPARE(int(operatorAssociativity(code, QString())), associativity);
    QCOMPARE(operatorPrecedenceClass(code, 2, QString()), precedence);
    // With no operands the class is 0 for each element in the table, tighter than all of its
    // two-operand classes, so such an operator never needs parentheses for precedence.
    QCOMPARE(operatorPrecedenceClass(code, 0, QString()), 0);
}

// Position is -1 for the left operand, 0 for a middle one and 1 for the right. A looser inner
// class needs parentheses and a tighter one does not; only equal classes look at associativity and
// position.
void TestEqMathMLText::needsParentheses_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("associativity");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("needed");
    QTest::newRow("plus inside times") << 5 << 6 << 0 << 1 << true;
    QTest::newRow("times inside plus") << 6 << 5 << 0 << 1 << false;
    QTest::newRow("equal, associative") << 6 << 6 << 0 << 1 << false;
    // This is a - (b - c): both classes are 6, the outer groups left, and the inner stands on the
    // right, so dropping the parentheses would change the value.
    QTest::newRow("right of a left-associative") << 6 << 6 << -1 << 1 << true;
    QTest::newRow("left of a left-associative") << 6 << 6 << -1 << -1 << false;
    // This is the power case, (a^b)^c. Right grouping reverses the rule, so here the left operand
    // needs the parentheses.
    QTest::newRow("left of a right-associative") << 1 << 1 << 1 << -1 << true;
    QTest::newRow("right of a right-associative") << 1 << 1 << 1 << 1 << false;
    QTest::newRow("middle, left-associative") << 6 << 6 << -1 << 0 << true;
    // eq(implies(a, b), c) shows as (a => b) = c; implies(eq(a, b), c) as a = b => c.
    const int eq = operatorPrecedenceClass(MML_eq, 2, QString());
    const int implies = operatorPrecedenceClass(MML_implies, 2, QString());
    const int andClass = operatorPrecedenceClass(MML_and, 2, QString());
    // The classes come from the lookup itself, so these rows keep testing the relation between the
    // operators even if the class numbers are shifted.
    QTest::newRow("implies inside eq") << eq << implies << 0 << -1 << true;
    QTest::newRow("eq inside implies") << implies << eq << 0 << -1 << false;
    QTest::newRow("and inside implies") << implies << andClass << 0 << 1 << false;
}

void TestEqMathMLText::needsParentheses()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, associativity);
    QFETCH(int, position);
    QFETCH(bool, needed);
    QCOMPARE(::needsParentheses(outer, inner, associativity, position), needed);
}

void TestEqMathMLText::operatorTokens()
{
    // The type attribute selects the arrow: "above" gives &searr; and an element without it gives
    // &rarr;. This is why the token functions take the tag as well as the code.
    const Parsed above = parse(QStringLiteral("<tendsto type='above'/>"));
    const Parsed plain = parse(QStringLiteral("<tendsto/>"));
    QString kind, text;
    QVERIFY(contentOperatorToken(MML_tendsto, above.tag, kind, text));
    QCOMPARE(kind, QStringLiteral("mo"));
    QCOMPARE(text, QStringLiteral("&searr;"));
    QCOMPARE(contentOperatorText(MML_tendsto, plain.tag), QStringLiteral("&rarr;"));
    QCOMPARE(contentOperatorText(MML_plus, plain.tag), QStringLiteral("+"));
    QCOMPARE(contentOperatorTokenKind(MML_sin, plain.tag), QStringLiteral("mi"));
    // A null tag is accepted and gives an empty kind, even for an operator that has a text.
    QVERIFY(contentOperatorTokenKind(MML_plus, nullptr).isEmpty());
    QVERIFY(contentOperatorText(200, plain.tag).isEmpty());
    QVERIFY(!contentOperatorToken(MML_cn, plain.tag, kind, text));
    // Assignment signs
    QVERIFY(isAssignmentText(QString(QChar(0x2254))));
    QVERIFY(isAssignmentText(QStringLiteral("&Assign;")));
    QVERIFY(isAssignmentText(QStringLiteral(":=")));
    QVERIFY(!isAssignmentText(QStringLiteral("=")));
    // For csymbol the element code says too little, so the symbol's text decides. An assignment
    // sign groups to the right, so a := b := c reads as a := (b := c).
    QCOMPARE(int(operatorAssociativity(MML_csymbol, QStringLiteral(":="))), 1);
    QCOMPARE(int(operatorAssociativity(MML_csymbol, QString())), 0);
    // Class 14 makes assignment looser than implies at 13, so an implication on either side stays
    // bare. Any other text, such as "f", gets the tight class 1.
    QCOMPARE(operatorPrecedenceClass(MML_csymbol, 2, QStringLiteral(":=")), 14);
    QCOMPARE(operatorPrecedenceClass(MML_csymbol, 2, QStringLiteral("f")), 1);
    QCOMPARE(contentOperatorForm(500), 3);
    QCOMPARE(contentOperatorArity(500), -1);
}

void TestEqMathMLText::cnBaseAndType_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << "<cn>1</cn>" << "10" << 0;
    QTest::newRow("base 8") << "<cn base='8'>17</cn>" << "8" << 0;
    QTest::newRow("base 16 integer") << "<cn base='16' type='integer'>ff</cn>" << "16" << 1;
    // Bases 1 and 37 lie just outside the 2 to 36 that digits and letters can write. They fall
    // back to "10", as does a base that is not a number.
    QTest::newRow("base 1") << "<cn base='1'>0</cn>" << "10" << 0;
    QTest::newRow("base 37") << "<cn base='37'>0</cn>" << "10" << 0;
    QTest::newRow("base not a number") << "<cn base='x'>0</cn>" << "10" << 0;
    QTest::newRow("complex-polar") << "<cn type='complex-polar'>1<sep/>2</cn>" << "10" << 4;
    QTest::newRow("constant") << "<cn type='constant'>&pi;</cn>" << "10" << 5;
    // An unknown type gives the same code 0 as no type at all, so a caller cannot tell the two
    // apart.
    QTest::newRow("unknown type") << "<cn type='quaternion'>1</cn>" << "10" << 0;
}

void TestEqMathMLText::cnBaseAndType()
{
    QFETCH(QString, xml);
    QFETCH(QString, base);
    QFETCH(int, type);
    const Parsed p = parse(xml);
    QVERIFY(p.tag);
    QString b;
    // Starting from -1, which no row expects, proves that the call writes the default type 0
    // itself instead of leaving the variable alone.
    int t = -1;
    readCnBaseAndType(p.tag, b, t);
    QCOMPARE(b, base);
    QCOMPARE(t, type);
}

void TestEqMathMLText::treeHelpers()
{
    // The root has three children: msup at index 0, the text at 1 and mo at 2. Indexes count text
    // nodes too, so mo is not at 1.
    const Parsed p = parse(QStringLiteral("<mrow mathcolor='red' color='blue'><msup><mi>x</mi><mn>2</mn></msup>"
                                          "text<mo fontweight='bold' mathvariant='bold'>+</mo></mrow>"));
    QVERIFY(p.tag);
    AST_TXML_Tag *msup = elementChildAt(p.tag, 0);
    QVERIFY(msup);
    QCOMPARE(msup->localName, QStringLiteral("msup"));
    // A text child, an index past the end and a null parent all give null, so callers can test the
    // result alone.
    QVERIFY(!elementChildAt(p.tag, 1)); // the text child
    QVERIFY(!elementChildAt(p.tag, 9));
    QVERIFY(!elementChildAt(nullptr, 0));
    QCOMPARE(elementGrandchildAt(p.tag, 0, 1)->localName, QStringLiteral("mn"));
    QVERIFY(elementGrandchildChildren(p.tag, 0, 0));
    // The path breaks at its first step, since child 1 is text and has no children to look into.
    QVERIFY(!elementGrandchildAt(p.tag, 1, 0));
    QVERIFY(hasOnlyTextChildren(elementGrandchildAt(p.tag, 0, 0)));
    QVERIFY(!hasOnlyTextChildren(p.tag));
    QVERIFY(hasAliasAttribute(p.tag, "mathcolor"));
    QVERIFY(hasAliasAttribute(p.tag, "color"));
    QVERIFY(!hasAliasAttribute(p.tag, "mathsize"));
    QVERIFY(hasAliasAttribute(elementChildAt(p.tag, 2), "fontweight"));
    QVERIFY(!hasAliasAttribute(elementChildAt(p.tag, 2), "id"));
}

void TestEqMathMLText::normalizeTable()
{
    // Holds one case of each repair: a bare mi inside a row gets an mtd, a bare mi between rows
    // gets both mtr and mtd, and the labelled row is already in order.
    const Parsed p = parse(QStringLiteral("<mtable><mtr><mtd>a</mtd><mi>b</mi></mtr> <mi>c</mi>"
                                          "<mlabeledtr><mtd>l</mtd></mlabeledtr></mtable>"));
    QVERIFY(p.tag);
    QVector<int> counts;
    QVERIFY(normalizeMtable(p.tag, counts));
    // One count per row after the repair. The first row has its own cell plus the wrapped mi, and
    // the label cell of the third row counts as well.
    QCOMPARE(counts, (QVector<int>{2, 1, 1}));
    // All white space is stripped before comparing, so neither the blank between the rows nor the
    // writer's layout affects the result.
    QCOMPARE(p.doc->toXml(TXML_WRITE_COMPACT).remove(QRegularExpression(QStringLiteral("\\s"))),
             QStringLiteral("<mtable><mtr><mtd>a</mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mi>c</mi></mtd></mtr>"
                            "<mlabeledtr><mtd>l</mtd></mlabeledtr></mtable>"));
    // A list holding only the table.
    AST_TXML_Compound list;
    // The element is taken out of its document because the temporary that holds the document is
    // destroyed at the end of this statement. The list's sole element is then an r, not an mtable,
    // so the call below refuses it.
    list.addChild(parse(QStringLiteral("<r/>")).doc->takeChildAt(0));
    QVERIFY(!normalizeSoleMtable(&list, counts));
    QVERIFY(!normalizeMtable(nullptr, counts));
    const Parsed empty = parse(QStringLiteral("<mtable/>"));
    QVERIFY(!normalizeMtable(empty.tag, counts));
    const Parsed wrapped = parse(QStringLiteral("<math><mtable><mi>x</mi></mtable></math>"));
    // This variant takes a child list and works on the mtable found in it. The bare mi becomes a
    // row with one cell.
    QVERIFY(normalizeSoleMtable(wrapped.tag->children, counts));
    QCOMPARE(counts, QVector<int>{1});
}

void TestEqMathMLText::mathMLLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("rc");
    QTest::addColumn<double>("value"); // starting from 12
    QTest::newRow("percent") << "50%" << false << 0 << 6.0;
    // A bare number multiplies the current value, as a percentage does: 2 * 12 = 24 and 50% of 12
    // = 6. Units such as px and em ignore the 12 and set the value outright.
    QTest::newRow("bare number") << "2" << false << 0 << 24.0;
    QTest::newRow("px") << "3px" << false << 0 << 3.0;
    QTest::newRow("em") << " 1.5em " << false << 0 << 27.0;
    QTest::newRow("ex") << "2ex" << false << 0 << 18.0;
    QTest::newRow("negative") << "-1em" << false << 0 << -18.0;
    QTest::newRow("point first") << ".5em" << false << 0 << 9.0;
    QTest::newRow("in") << "1in" << false << 0 << 96.0;
    QTest::newRow("vertical pt") << "3pt" << true << 0 << 3 * 1.33333;
    // An unknown unit counts as success yet leaves the value alone, so a zero result does not
    // prove that anything was set. Malformed text returns -1 instead.
    QTest::newRow("unknown unit keeps the value") << "3furlong" << false << 0 << 12.0;
    QTest::newRow("blanks only") << "   " << false << -1 << 12.0;
    QTest::newRow("garbage after the unit") << "5px garbage" << false << -1 << 12.0;
    QTest::newRow("plus sign") << "+5px" << false << -1 << 12.0;
    QTest::newRow("no number") << "em" << false << -1 << 12.0;
    QTest::newRow("garbage after a number") << "5 ," << false << -1 << 12.0;
}

void TestEqMathMLText::mathMLLength()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(int, rc);
    QFETCH(double, value);
    // The variable is both input and output: it is the base for percentages and bare numbers, and
    // it keeps its 12 when parsing fails.
    double v = 12.0;
    QCOMPARE(parseMathMLLength(vertical, v, text, units(18)), rc);
    QCOMPARE(v, value);
}

void TestEqMathMLText::namedSpaces()
{
    double v = 0;
    QCOMPARE(parseNamedSpace(false, QStringLiteral("thinmathspace"), v, units(18)), 0);
    // The factor for this name is 0.166667, not exactly one sixth, so an 18 pixel em gives
    // 3.000006.
    QCOMPARE(v, 3.000006);
    QCOMPARE(parseNamedSpace(false, QStringLiteral("veryverythickmathspace"), v, units(18)), 0);
    QCOMPARE(v, 18 * 0.388889);
    // A value unlike the previous result shows that a failed lookup leaves it alone. Names match
    // by case, and the mixed-case one is no valid length either.
    v = 4;
    QCOMPARE(parseNamedSpace(false, QStringLiteral("ThinMathSpace"), v, units(18)), -1);
    QCOMPARE(v, 4.0);
    // Text that is not a space name is read as an ordinary length: 2 * 18 = 36.
    QCOMPARE(parseNamedSpace(false, QStringLiteral("2em"), v, units(18)), 0);
    QCOMPARE(v, 36.0);
}

void TestEqMathMLText::formatNamedSpace_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("em");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("text");
    QTest::newRow("medium") << 4.0 << 18.0 << 0 << "mediummathspace";
    // The match allows a small tolerance: the name stands for 3.000006 at this em, yet 3.0 still
    // finds it.
    QTest::newRow("thin") << 3.0 << 18.0 << 0 << "thinmathspace";
    // Here -1 is no failure. It tells the caller that no name fitted and that the text holds a
    // pixel length instead.
    QTest::newRow("twelve and a half") << 12.5 << 18.0 << -1 << "12.5px";
    QTest::newRow("whole") << 10.0 << 20.0 << -1 << "10px";
    QTest::newRow("large") << 123456.0 << 20.0 << -1 << "123456px";
    QTest::newRow("negative") << -2.25 << 20.0 << -1 << "-2.25px";
}

void TestEqMathMLText::formatNamedSpace()
{
    QFETCH(double, value);
    QFETCH(double, em);
    QFETCH(int, rc);
    QFETCH(QString, text);
    QString out;
    QCOMPARE(::formatNamedSpace(out, value, units(em)), rc);
    QCOMPARE(out, text);
    if (rc != 0) {
        // The pixel text reads back as the same value.
        double back = 0;
        QCOMPARE(parseMathMLLength(false, back, out, units(em)), 0);
        QCOMPARE(back, value);
    }
}

void TestEqMathMLText::paddedLength_data()
{
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rc");
    QTest::addColumn<double>("value"); // current values: width 10, lspace 4, height 8, depth 2
    // A signed number adds to the current value of the dimension, an unsigned one replaces it:
    // +2px gives 10 + 2 = 12, while 1cm gives 96 / 2.54 whatever the width was.
    QTest::newRow("plus 2px") << 0 << "+2px" << 0 << 12.0;
    QTest::newRow("minus 20px clamps at 0") << 0 << "-20px" << 0 << 0.0;
    QTest::newRow("50% width") << 0 << "50% width" << 0 << 5.0;
    QTest::newRow("1cm") << 0 << "1cm" << 0 << 37.795275590551185;
    QTest::newRow("vertical cm") << 2 << "1cm" << 0 << 37.795275590551185;
    // The word may name another dimension than the one being set. Here the depth becomes twice the
    // current height, 2 * 8 = 16.
    QTest::newRow("twice the height") << 3 << "2 height" << 0 << 16.0;
    QTest::newRow("named space") << 1 << "1 thinmathspace" << 0 << 3.000006;
    // The minus makes this a decrement, 4 - 18 = -14, and the result is held at 0.
    QTest::newRow("em") << 1 << "-1em" << 0 << 0.0;
    // Unlike parseMathMLLength, this parser demands a unit or a dimension word, so a bare number
    // or percentage is refused.
    QTest::newRow("bare number") << 0 << "5" << -1 << -1.0;
    QTest::newRow("bare percent") << 0 << "50%" << -1 << -1.0;
    QTest::newRow("garbage after") << 0 << "2px x" << -1 << -1.0;
    QTest::newRow("unknown word") << 0 << "2 furlong" << -1 << -1.0;
    QTest::newRow("empty") << 0 << "" << -1 << -1.0;
    QTest::newRow("letter first") << 0 << "px" << -1 << -1.0;
}

void TestEqMathMLText::paddedLength()
{
    QFETCH(int, dimension);
    QFETCH(QString, text);
    QFETCH(int, rc);
    QFETCH(double, value);
    const double current[4] = {10, 4, 8, 2};
    // The clamp keeps results from going negative, so -1 marks a slot that was not written. The
    // loop at the end checks that no other dimension was touched.
    double values[4] = {-1, -1, -1, -1};
    QCOMPARE(parsePaddedLength(dimension, text, values, current, units(18)), rc);
    QCOMPARE(values[dimension], value);
    for (int d = 0; d < 4; ++d) {
        if (d != dimension)
            QCOMPARE(values[d], -1.0);
    }
}

void TestEqMathMLText::lengthUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("absolute");
    // The factor is the size of one unit in pixels. The number in front must be there but does not
    // enter it: 0.3em still gives 18.
    QTest::newRow("em") << "0.3em" << false << 0 << "em" << 18.0 << 0;
    QTest::newRow("px") << "2 px" << false << 0 << "px" << 1.0 << 1;
    QTest::newRow("pt") << "3pt" << true << 0 << "pt" << 1.33333 << 1;
    // The last output is 0 for cm although its size does not depend on the font, so do not read
    // the flag as "fixed size".
    QTest::newRow("cm") << "1cm" << false << 0 << "cm" << 37.795275590551185 << 0;
    // On failure the outputs are still set, to px, 1 and 0, whereas parseMathMLLength leaves its
    // value alone when it fails.
    QTest::newRow("bare number") << "3" << false << -1 << "px" << 1.0 << 0;
    QTest::newRow("unknown unit") << "3ft" << false << -1 << "px" << 1.0 << 0;
    QTest::newRow("no number") << "em" << false << -1 << "px" << 1.0 << 0;
}

void TestEqMathMLText::lengthUnit()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(int, rc);
    QFETCH(QString, unit);
    QFETCH(double, factor);
    QFETCH(int, absolute);
    QString u = QStringLiteral("?");
    double f = -1;
    int a = -1;
    QCOMPARE(parseLengthUnit(u, f, a, text, vertical, units(18)), rc);
    QCOMPARE(u, unit);
    QCOMPARE(f, factor);
    QCOMPARE(a, absolute);
}

void TestEqMathMLText::attributeValueLists()
{
    const Parsed p = parse(QStringLiteral(
        "<mtable columnalign='left  center  middle' rowalign=' TOP baseline x' align='Right' valign='bottom'"
        " rowlines='solid dashed none' frame=3/>"));
    QVERIFY(p.tag);
    // The old entry must vanish: a list that is present replaces the vector's content.
    QVector<int> codes{99};
    parseColumnAlignList(p.tag, QStringLiteral("columnalign"), codes, 3);
    QCOMPARE(codes, (QVector<int>{1, 3, 3}));
    // Case and extra blanks do not matter. The unknown word "x" gets the fallback 12 passed in, so
    // the list keeps one entry per word and positions stay aligned with the rows.
    parseRowAlignList(p.tag, QStringLiteral("rowalign"), codes, 12);
    QCOMPARE(codes, (QVector<int>{4, 0, 12}));
    parseLineStyleList(p.tag, QStringLiteral("rowlines"), codes);
    QCOMPARE(codes, (QVector<int>{1, 2, -1}));
    codes = {7};
    parseLineStyleList(p.tag, QStringLiteral("columnlines"), codes); // absent: untouched
    QCOMPARE(codes, QVector<int>{7});
    int code = 0;
    parseHorizontalAlign(p.tag, QStringLiteral("align"), code);
    QCOMPARE(code, 2);
    parseVerticalAlign(p.tag, QStringLiteral("valign"), code);
    QCOMPARE(code, 8);
    code = 5;
    // The unquoted 3 is stored as a number, and the alignment parser accepts only text, so the
    // preset 5 survives.
    parseVerticalAlign(p.tag, QStringLiteral("frame"), code); // a number, not text
    QCOMPARE(code, 5);
    parseHorizontalAlign(p.tag, QStringLiteral("valign"), code); // not a horizontal word
    QCOMPARE(code, 5);
}

void TestEqMathMLText::lineThickness_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("thickness"); // from 1.5
    QTest::newRow("thin") << "thin" << 1.0;
    QTest::newRow("medium") << "MEDIUM" << 1.0;
    QTest::newRow("thick") << "thick" << 2.0;
    // A percentage scales the starting thickness, 200% of 1.5 = 3, while the words and pixel
    // lengths replace it. Unreadable text keeps the 1.5.
    QTest::newRow("200%") << "200%" << 3.0;
    QTest::newRow("px") << "4px" << 4.0;
    QTest::newRow("unreadable") << "heavy" << 1.5;
}

void TestEqMathMLText::lineThickness()
{
    QFETCH(QString, value);
    QFETCH(double, thickness);
    const Parsed p = parse(QStringLiteral("<mfrac linethickness='%1'/>").arg(value));
    double t = 1.5;
    parseLineThickness(p.tag, QStringLiteral("linethickness"), t);
    QCOMPARE(t, thickness);
}

// Supplies main() and runs the class above. The moc file is included after it because a Q_OBJECT
// class defined in a source file needs its generated code compiled in that same file.
QTEST_MAIN(TestEqMathMLText)
#include "tst_eqmathmltext.moc"
