// Entity name table (generated), symbol entities and character escapes.
#include <QtTest>

#include "EqCharEscapeTables.h"
#include "EqEntityTable.h"

#include <QRegularExpression>
#include <QSet>

// The fixed figures here (row counts, row numbers, code values) pin the tables, so a changed table
// can affect several tests at once. The lookups by name return a row counted from 1, with 0 for
// not found, while the arrays are indexed from 0; mixing the two shifts a check by one row.
class TestEqEntities : public QObject
{
    Q_OBJECT

private slots:
    void tableShape();
    void namesAreWellFormed();
    void orderRule();
    void verticalBarStretch();
    void excludedNames_data();
    void excludedNames();
    void aboveBmpLeftOut();
    void codeCounts();
    void noPrivateUseCharacters();
    void nameToText_data();
    void nameToText();
    void codeToName_data();
    void codeToName();
    void lookupsNeedWholeReference();

    void escapes_data();
    void escapes();
    void greekConversion();
    void tokenElements_data();
    void tokenElements();
    void symbolEntityRows();
    void symbolEntityLookup_data();
    void symbolEntityLookup();
    void symbolCharsMatchEntityTable();
};

// 1942 names fill the indexes 0 to 1941; index 1942 holds a closing row with a null name and code
// 0. Loops over names therefore stop at 1942, while loops up to ENTITY_TABLE_SIZE take in the
// closing row.
void TestEqEntities::tableShape()
{
    QCOMPARE(int(ENTITY_TABLE_SIZE), 1943);
    QCOMPARE(entityNames[0], QStringLiteral("&aacute;"));
    QCOMPARE(entityNames[1], QStringLiteral("&Aacute;"));
    QCOMPARE(entityNames[1941], QStringLiteral("&Zopf;"));
    QVERIFY(entityNames[1942].isNull());
    QCOMPARE(int(entityCodes[1942]), 0);
    QCOMPARE(int(entityCodes[0]), 0x00E1);
}

void TestEqEntities::namesAreWellFormed()
{
    // The table keeps whole references, with ampersand and semicolon. Between them the pattern
    // admits ASCII letters and digits alone, which entityLess() relies on: lower-casing such a
    // name keeps its length and the position of its letters.
    const QRegularExpression shape(QStringLiteral("^&[A-Za-z0-9]+;$"));
    QSet<QString> seen;
    for (int row = 0; row < 1942; ++row) {
        QVERIFY2(shape.match(entityNames[row]).hasMatch(), qPrintable(entityNames[row]));
        // The set is case-sensitive, so "&aacute;" and "&Aacute;" count as two names. A name that
        // occurred twice would make the lookup by name ambiguous.
        QVERIFY2(!seen.contains(entityNames[row]), qPrintable(entityNames[row]));
        seen.insert(entityNames[row]);
        QVERIFY2(entityCodes[row] != 0, qPrintable(entityNames[row]));
    }
    QCOMPARE(seen.size(), 1942);
}

// Case-insensitive code-unit order; names equal but for case put the
// lower-case letter first at the first position where they differ.
static bool entityLess(const QString &a, const QString &b)
{
    // The first comparison ignores case. The loop below is reached by names that are equal but for
    // case; they have the same length, so b.at(i) stays in range.
    const QString la = a.toLower(), lb = b.toLower();
    if (la != lb)
        return la < lb;
    for (int i = 0; i < a.size(); ++i) {
        // "larr" and "lArr" first differ at index 1, where 'a' is lower case, so "larr" comes
        // first. "lArr" and "Larr" differ at index 0, so "lArr" comes first.
        if (a.at(i) != b.at(i))
            return a.at(i).isLower();
    }
    // Equal names are not less than each other, so a repeated neighbour would count as a departure
    // in orderRule().
    return false;
}

// Drops the first and last character: "&larr;" has size 6 and gives the 4 characters "larr". The
// order is that of the bare names; with the semicolon, which sorts after the digits, "sup1" would
// come before "sup".
static QString bare(const QString &reference)
{
    return reference.mid(1, reference.size() - 2);
}

void TestEqEntities::orderRule()
{
    int departures = 0;
    for (int row = 0; row + 1 < 1942; ++row) {
        const QString a = bare(entityNames[row]), b = bare(entityNames[row + 1]);
        if (!entityLess(a, b)) {
            ++departures;
            // Pairs starting at 1859 to 1864 lie inside the seven rows fixed by
            // verticalBarStretch(); the pairs that join the stretch to its neighbours must still
            // keep the order. Inside it, "VerticalLine" before "Vert" and "VerticalBar" before
            // "vert" break the rule, so two departures are counted.
            QVERIFY2(row >= 1859 && row < 1865, qPrintable(a + QLatin1Char(' ') + b));
        }
    }
    QVERIFY(departures > 0); // the stretch does depart from the rule
    QVERIFY(entityLess(QStringLiteral("larr"), QStringLiteral("lArr")));
    QVERIFY(entityLess(QStringLiteral("lArr"), QStringLiteral("Larr")));
    // Minus 1 turns the row, counted from 1, into an array index.
    const int larr = entityNameRow(QStringLiteral("&larr;")) - 1;
    QCOMPARE(entityNames[larr + 1], QStringLiteral("&lArr;"));
    QCOMPARE(entityNames[larr + 2], QStringLiteral("&Larr;"));
    // The earlier differing letter decides, so both names with a small d come before both with a
    // capital D.
    const int boxdl = entityNameRow(QStringLiteral("&boxdl;")) - 1;
    QCOMPARE(entityNames[boxdl + 1], QStringLiteral("&boxdL;"));
    QCOMPARE(entityNames[boxdl + 2], QStringLiteral("&boxDl;"));
    QCOMPARE(entityNames[boxdl + 3], QStringLiteral("&boxDL;"));
}

void TestEqEntities::verticalBarStretch()
{
    // These rows, 1859 to 1865, are the ones orderRule() excuses, so a row added or removed before
    // them shifts the numbers in both tests.
    const char *stretch[] = {"verbar", "Verbar", "VerticalLine", "Vert", "VerticalBar",
                             "vert", "VerticalSeparator"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(entityNames[1859 + i], QStringLiteral("&%1;").arg(QLatin1String(stretch[i])));
}

void TestEqEntities::excludedNames_data()
{
    QTest::addColumn<QString>("name");
    // Written bare here and wrapped as references below. Case counts: "&Alpha;" is left out while
    // "&alpha;" has a row.
    const char *names[] = {"alefsym", "Alpha", "AMP", "asympeq", "bbrktbrk", "bdquo", "Beta",
                           "Chi", "COPY", "crarr", "elinters", "epsilon", "Epsilon", "Eta",
                           "euro", "fjlig", "fltns", "frasl", "GT", "hearts", "imped",
                           "infintie", "Iota", "Kappa", "lrm", "lsaquo", "LT", "Mu", "notinE",
                           "Nu", "oline", "omicron", "Omicron", "QUOT", "REG", "Rho", "rlm",
                           "rsaquo", "sbquo", "sfrown", "sigmaf", "ssmile", "strns", "Tau",
                           "thetasym", "TRADE", "trpezium", "upsih", "Zeta", "zwj", "zwnj",
                           // above U+FFFF
                           "Afr", "zfr", "Aopf", "bopf", "Ascr", "zscr"};
    for (const char *n : names)
        QTest::newRow(n) << QStringLiteral("&%1;").arg(QLatin1String(n));
}

void TestEqEntities::excludedNames()
{
    QFETCH(QString, name);
    QCOMPARE(entityNameRow(name), 0);
    QCOMPARE(int(entityNameCode(name)), 0);
}

void TestEqEntities::aboveBmpLeftOut()
{
    // Letters outside the Basic Multilingual Plane have no row (lscr excepted);
    // their Basic Multilingual Plane siblings stay.
    int fr = 0, opf = 0, scr = 0;
    for (int row = 0; row < 1942; ++row) {
        const QString n = bare(entityNames[row]);
        // The length test limits the count to one letter followed by the suffix, such as "Cfr" or
        // "Copf"; longer names that end alike are not counted.
        if (n.size() == 3 && n.endsWith(QLatin1String("fr"))) ++fr;
        if (n.size() == 4 && n.endsWith(QLatin1String("opf"))) ++opf;
        if (n.size() == 4 && n.endsWith(QLatin1String("scr"))) ++scr;
    }
    QCOMPARE(fr, 5);  // Cfr Hfr Ifr Rfr Zfr, in the Letterlike Symbols block
    QCOMPARE(opf, 7); // Copf Hopf Nopf Popf Qopf Ropf Zopf
    QVERIFY(entityNameRow(QStringLiteral("&lscr;")) > 0);
    QCOMPARE(int(entityNameCode(QStringLiteral("&lscr;"))), 0x2113);
    // The twelve include "lscr", which the two checks above also pin on its own.
    QCOMPARE(scr, 12);
}

void TestEqEntities::codeCounts()
{
    // Characters as the entity list gives them: 1348 distinct texts (the
    // closing row's NUL included), 421 of them shared by several names; 91
    // rows hold a base character and a combining mark or variation selector.
    QHash<QString, int> uses;
    int twoUnits = 0;
    for (int row = 0; row < ENTITY_TABLE_SIZE; ++row) {
        // Keyed by the whole text, base character and second code together, so "<" and "<" with an
        // overlay are two entries.
        ++uses[entityRowText(row)];
        twoUnits += entitySecondCodes[row] ? 1 : 0;
    }
    int shared = 0;
    // Counts texts, not names: U+2113 has the names "ell" and "lscr", and adds one to uses.size()
    // and one to shared.
    for (int n : qAsConst(uses))
        shared += n > 1 ? 1 : 0;
    QCOMPARE(uses.size(), 1348);
    QCOMPARE(shared, 421);
    QCOMPARE(twoUnits, 91);
}

void TestEqEntities::noPrivateUseCharacters()
{
    for (int row = 0; row < ENTITY_TABLE_SIZE; ++row) {
        // The second code is 0 in a row with a single character, and 0 passes both checks. A
        // surrogate would be half of a character above U+FFFF, which one 16-bit code cannot hold.
        for (quint16 code : {entityCodes[row], entitySecondCodes[row]}) {
            QVERIFY2(code < 0xE000 || code > 0xF8FF, qPrintable(entityNames[row]));
            QVERIFY2(!QChar::isSurrogate(code), qPrintable(entityNames[row]));
        }
    }
}

void TestEqEntities::nameToText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    auto u = [](std::initializer_list<ushort> codes) {
        QString t;
        for (ushort c : codes)
            t.append(QChar(c));
        return t;
    };
    // The rows cover names that differ by case and mean different characters, as "vert" and
    // "Vert", and names that share one character, as "longleftarrow" and "xlarr".
    QTest::newRow("vert") << "&vert;" << u({0x007C});
    QTest::newRow("Vert") << "&Vert;" << u({0x2016});
    QTest::newRow("lscr") << "&lscr;" << u({0x2113});
    QTest::newRow("ell") << "&ell;" << u({0x2113});
    QTest::newRow("longleftarrow") << "&longleftarrow;" << u({0x27F5});
    QTest::newRow("xlarr") << "&xlarr;" << u({0x27F5});
    QTest::newRow("Longleftarrow") << "&Longleftarrow;" << u({0x27F8});
    QTest::newRow("longmapsto") << "&longmapsto;" << u({0x27FC});
    QTest::newRow("dzigrarr") << "&dzigrarr;" << u({0x27FF});
    QTest::newRow("loang") << "&loang;" << u({0x27EC});
    QTest::newRow("FilledVerySmallSquare") << "&FilledVerySmallSquare;" << u({0x25AA});
    QTest::newRow("EmptyVerySmallSquare") << "&EmptyVerySmallSquare;" << u({0x25AB});
    QTest::newRow("lang") << "&lang;" << u({0x27E8});
    QTest::newRow("ic") << "&ic;" << u({0x2063});
    QTest::newRow("circ") << "&circ;" << u({0x02C6});
    QTest::newRow("Hat") << "&Hat;" << u({0x005E});
    QTest::newRow("jmath") << "&jmath;" << u({0x0237});
    QTest::newRow("Upsilon") << "&Upsilon;" << u({0x03A5});
    QTest::newRow("bsolhsub") << "&bsolhsub;" << u({0x27C8});
    QTest::newRow("ac") << "&ac;" << u({0x223E});
    QTest::newRow("alpha") << "&alpha;" << u({0x03B1});
    QTest::newRow("Tab") << "&Tab;" << u({0x0009});
    QTest::newRow("nbsp") << "&nbsp;" << u({0x00A0});
    QTest::newRow("subE") << "&subE;" << u({0x2AC5});
    QTest::newRow("ThickSpace") << "&ThickSpace;" << u({0x205F, 0x200A});
    QTest::newRow("NotNestedLessLess") << "&NotNestedLessLess;" << u({0x2AA1, 0x0338});
    QTest::newRow("NotNestedGreaterGreater") << "&NotNestedGreaterGreater;" << u({0x2AA2, 0x0338});
    QTest::newRow("nvlt") << "&nvlt;" << u({0x003C, 0x20D2});
    QTest::newRow("bne") << "&bne;" << u({0x003D, 0x20E5});
    QTest::newRow("vsubnE") << "&vsubnE;" << u({0x2ACB, 0xFE00});
    QTest::newRow("epsilon") << "&epsilon;" << QString();
    QTest::newRow("euro") << "&euro;" << QString();
    QTest::newRow("Afr") << "&Afr;" << QString();
    QTest::newRow("AMP") << "&AMP;" << QString();
    // An empty name matches the null name of the closing row, so a row is found, yet the text
    // stays empty.
    QTest::newRow("empty finds the closing row, no character") << "" << QString();
}

void TestEqEntities::nameToText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(entityNameText(name), text);
    // The code lookup returns the first unit alone: "&ThickSpace;" gives 0x205F without the
    // 0x200A. The text lookup is the one that returns both.
    QCOMPARE(int(entityNameCode(name)), text.isEmpty() ? 0 : int(text.at(0).unicode()));
}

void TestEqEntities::codeToName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // Several names can share a character, but the reverse lookup gives one: U+2113 gives "&lscr;"
    // although "&ell;" means the same, and U+27F5 gives "&xlarr;" rather than "&longleftarrow;".
    // The rows fix that choice.
    QTest::newRow("7C") << QString(QChar(0x007C)) << "&vert;";
    QTest::newRow("2016") << QString(QChar(0x2016)) << "&Vert;";
    QTest::newRow("A0") << QString(QChar(0x00A0)) << "&NonBreakingSpace;";
    QTest::newRow("2061") << QString(QChar(0x2061)) << "&ApplyFunction;";
    QTest::newRow("2062") << QString(QChar(0x2062)) << "&it;";
    QTest::newRow("2063") << QString(QChar(0x2063)) << "&InvisibleComma;";
    QTest::newRow("200B") << QString(QChar(0x200B)) << "&ZeroWidthSpace;";
    QTest::newRow("2113") << QString(QChar(0x2113)) << "&lscr;";
    QTest::newRow("2192") << QString(QChar(0x2192)) << "&srarr;";
    QTest::newRow("21D2") << QString(QChar(0x21D2)) << "&Rightarrow;";
    QTest::newRow("2202") << QString(QChar(0x2202)) << "&PartialD;";
    QTest::newRow("2208") << QString(QChar(0x2208)) << "&isinv;";
    QTest::newRow("2211") << QString(QChar(0x2211)) << "&Sum;";
    QTest::newRow("222B") << QString(QChar(0x222B)) << "&Integral;";
    QTest::newRow("2260") << QString(QChar(0x2260)) << "&NotEqual;";
    QTest::newRow("2264") << QString(QChar(0x2264)) << "&leq;";
    QTest::newRow("27E8") << QString(QChar(0x27E8)) << "&LeftAngleBracket;";
    QTest::newRow("27F5") << QString(QChar(0x27F5)) << "&xlarr;";
    QTest::newRow("02C6") << QString(QChar(0x02C6)) << "&circ;";
    // A base character alone must not find a row that has a second code, and the pair must find
    // that row and not the plain one.
    QTest::newRow("less-than is not nvlt") << QString(QChar('<')) << "&lt;";
    QTest::newRow("2AA1 is not NotNestedLessLess") << QString(QChar(0x2AA1)) << "&LessLess;";
    QTest::newRow("less-than with overlay") << QStringLiteral("<\u20D2") << "&nvlt;";
    QTest::newRow("2AA1 with slash") << QStringLiteral("\u2AA1\u0338") << "&NotNestedLessLess;";
    QTest::newRow("private use has none") << QString(QChar(0xF576)) << "";
    QTest::newRow("tab") << QString(QChar(0x0009)) << "&Tab;";
    QTest::newRow("line feed") << QString(QChar(0x000A)) << "&NewLine;";
    QTest::newRow("space has none") << QString(QChar(0x0020)) << "";
    QTest::newRow("A has none") << QString(QChar(0x0041)) << "";
}

void TestEqEntities::codeToName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(entityTextName(text), name);
    // entityCodeName() takes one code unit, so it can be compared for one-unit texts only; there
    // both lookups must agree.
    if (text.size() == 1)
        QCOMPARE(entityCodeName(text.at(0).unicode()), name);
}

void TestEqEntities::lookupsNeedWholeReference()
{
    QCOMPARE(entityNameRow(QStringLiteral("alpha")), 0);
    QCOMPARE(entityNameRow(QStringLiteral("&alpha")), 0);
    QCOMPARE(entityNameRow(QStringLiteral("&Alpha;")), 0); // excluded, and case matters
    QCOMPARE(entityNameRow(QStringLiteral("&ALPHA;")), 0);
    QCOMPARE(entityNameRow(QStringLiteral("&aacute;")), 1);
    QCOMPARE(entityNameRow(QStringLiteral("&Aacute;")), 2);
    // The closing row counts as found, so a nonzero row alone does not mean that there is a
    // character.
    QCOMPARE(entityNameRow(QString()), 1943);
    QVERIFY(entityCodeName(0).isEmpty());
}

void TestEqEntities::escapes_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QString>("minimal");
    QTest::addColumn<QString>("full");
    // Of the characters listed, <, >, & and the tab become entities in the minimal form as well;
    // the full form also names other punctuation.
    QTest::newRow("<") << QChar('<') << "&lt;" << "&lt;";
    QTest::newRow(">") << QChar('>') << "&gt;" << "&gt;";
    QTest::newRow("/") << QChar('/') << "/" << "&sol;";
    QTest::newRow("quote") << QChar('"') << "\"" << "&quot;";
    QTest::newRow("{") << QChar('{') << "{" << "&lcub;";
    QTest::newRow("}") << QChar('}') << "}" << "&rcub;";
    // In the full form different characters can end as one entity: ~ and U+223C both give "&sim;",
    // and * and U+2217 or - and U+2212 pair up the same way. The entity does not tell which one
    // was there before.
    QTest::newRow("~") << QChar('~') << "~" << "&sim;";
    QTest::newRow("U+223C") << QChar(0x223C) << QString(QChar(0x223C)) << "&sim;";
    QTest::newRow("`") << QChar('`') << "`" << "&grave;";
    QTest::newRow("@") << QChar('@') << "@" << "&commat;";
    QTest::newRow("#") << QChar('#') << "#" << "&num;";
    QTest::newRow("^") << QChar('^') << "^" << "&circ;";
    QTest::newRow("&") << QChar('&') << "&amp;" << "&amp;";
    QTest::newRow("*") << QChar('*') << "*" << "&lowast;";
    QTest::newRow("U+2217") << QChar(0x2217) << QString(QChar(0x2217)) << "&lowast;";
    QTest::newRow("-") << QChar('-') << "-" << "&minus;";
    QTest::newRow("U+2212") << QChar(0x2212) << QString(QChar(0x2212)) << "&minus;";
    QTest::newRow("|") << QChar('|') << "|" << "|";
    QTest::newRow("backslash") << QChar('\\') << "\\" << "&bsol;";
    QTest::newRow("tab") << QChar('\t') << "&Tab;" << "&Tab;";
    QTest::newRow("space") << QChar(' ') << " " << " ";
    QTest::newRow("?") << QChar('?') << "?" << "?";
    QTest::newRow("(") << QChar('(') << "(" << "(";
    QTest::newRow("x") << QChar('x') << "x" << "x";
    QTest::newRow("7") << QChar('7') << "7" << "7";
    QTest::newRow("U+00E9") << QChar(0x00E9) << QString(QChar(0x00E9)) << QString(QChar(0x00E9));
    QTest::newRow("NUL adds nothing") << QChar(0) << "" << "";
}

void TestEqEntities::escapes()
{
    QFETCH(QChar, c);
    QFETCH(QString, minimal);
    QFETCH(QString, full);
    QCOMPARE(mmlEscapeChar(c, true, false), minimal);
    QCOMPARE(mmlEscapeChar(c, false, false), full);
}

void TestEqEntities::greekConversion()
{
    QString out;
    // The conversion does not follow alphabetical order: c becomes chi, not gamma.
    for (QChar c : QStringLiteral("abc"))
        out += mmlEscapeChar(c, false, true);
    QCOMPARE(out, QStringLiteral("&alpha;&beta;&chi;"));
    QCOMPARE(mmlEscapeChar(QChar('J'), false, true), QStringLiteral("&thetav;"));
    // Letters are converted in the minimal form too; the digit and the question mark below pass
    // through unchanged.
    QCOMPARE(mmlEscapeChar(QChar('V'), true, true), QStringLiteral("&sigmav;"));
    QCOMPARE(mmlEscapeChar(QChar('z'), true, true), QStringLiteral("&zeta;"));
    QCOMPARE(mmlEscapeChar(QChar('5'), false, true), QStringLiteral("5"));
    QCOMPARE(mmlEscapeChar(QChar('?'), false, true), QStringLiteral("?"));
    // escapes come before the Greek conversion
    QCOMPARE(mmlEscapeChar(QChar('<'), false, true), QStringLiteral("&lt;"));
    QCOMPARE(greekEntityFor(QChar(0x00E9)), QString(QChar(0x00E9)));
}

void TestEqEntities::tokenElements_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QString>("element");
    QTest::newRow("letter") << QChar('x') << "mi";
    QTest::newRow("greek letter") << QChar(0x03B1) << "mi";
    QTest::newRow("digit") << QChar('3') << "mn";
    QTest::newRow("$") << QChar('$') << "mtext";
    QTest::newRow("(") << QChar('(') << "mo";
    QTest::newRow("tab") << QChar('\t') << "mtext";
    QTest::newRow("space") << QChar(' ') << "mtext";
    QTest::newRow("other") << QChar(0x2603) << "mtext";
    QTest::newRow("+") << QChar('+') << "mo";
}

void TestEqEntities::tokenElements()
{
    QFETCH(QChar, c);
    QFETCH(QString, element);
    QCOMPARE(mmlTokenElementFor(c), element);
    // The element found through the character class must be the one the function gives, so the
    // class numbers and the order of mmlCharTokenElements have to change together.
    QCOMPARE(mmlCharTokenElements[mmlCharClass(c)], element);
}

void TestEqEntities::symbolEntityRows()
{
    // Rows 0 to 25 hold A to Z, 26 to 51 a to z, 52 to 66 characters such as < and the backslash
    // in group 1, 67 and 68 the tab and the no-break space in group 2, and 69 to 86 the operators,
    // in group 0 like the letters: 26 + 26 + 15 + 2 + 18 = 87.
    QCOMPARE(int(SYMBOL_ENTITY_COUNT), 87);
    QCOMPARE(symbolEntityNames[2], QStringLiteral("&KHgr;"));
    QCOMPARE(symbolEntityChars[2], QStringLiteral("C"));
    QCOMPARE(symbolEntityNames[25], QStringLiteral("&Zgr;"));
    QCOMPARE(symbolEntityNames[26], QStringLiteral("&alpha;"));
    QCOMPARE(symbolEntityChars[26], QStringLiteral("a"));
    QCOMPARE(symbolEntityNames[51], QStringLiteral("&zeta;"));
    QCOMPARE(symbolEntityNames[52], QStringLiteral("&lt;"));
    QCOMPARE(symbolEntityChars[52], QStringLiteral("<"));
    QCOMPARE(symbolEntityNames[66], QStringLiteral("&bsol;"));
    QCOMPARE(symbolEntityChars[66], QStringLiteral("\\"));
    QCOMPARE(symbolEntityChars[67], QStringLiteral("\t"));
    QCOMPARE(symbolEntityNames[68], QStringLiteral("&nbsp;"));
    QCOMPARE(symbolEntityChars[68], QString(QChar(0x00A0)));
    QCOMPARE(symbolEntityNames[69], QStringLiteral("&times;"));
    QCOMPARE(symbolEntityNames[86], QStringLiteral("&emptyv;"));
    for (int row = 0; row < 52; ++row) {
        QCOMPARE(symbolEntityGroups[row], 0);
        // The letter follows from the row: row 2 gives 'C', and row 27 gives 'a' + 1, which is
        // 'b'.
        QCOMPARE(symbolEntityChars[row],
                 QString(QChar(row < 26 ? 'A' + row : 'a' + row - 26)));
    }
    for (int row = 52; row <= 66; ++row)
        QCOMPARE(symbolEntityGroups[row], 1);
    QCOMPARE(symbolEntityGroups[67], 2);
    QCOMPARE(symbolEntityGroups[68], 2);
    for (int row = 69; row <= 86; ++row)
        QCOMPARE(symbolEntityGroups[row], 0);
}

void TestEqEntities::symbolEntityLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    // Results are the array index plus one: "&alpha;" at index 26 gives 27. The 71 for "&minus;"
    // is index 70, among the operators in rows 69 to 86.
    QTest::newRow("minus: the later row") << "&minus;" << 71;
    QTest::newRow("Agr") << "&Agr;" << 1;
    QTest::newRow("alpha") << "&alpha;" << 27;
    QTest::newRow("lt") << "&lt;" << 53;
    QTest::newRow("nbsp") << "&nbsp;" << 69;
    QTest::newRow("emptyv") << "&emptyv;" << 87;
    QTest::newRow("not in table") << "&euro;" << 0;
    QTest::newRow("case") << "&ALPHA;" << 0;
    QTest::newRow("bare name") << "alpha" << 0;
    // Unlike entityNameRow(), this lookup does not find a row for an empty name.
    QTest::newRow("empty") << "" << 0;
}

void TestEqEntities::symbolEntityLookup()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    // The :: is needed: inside the class the plain name finds the test slot of the same name,
    // which takes no arguments.
    QCOMPARE(::symbolEntityLookup(name), result);
}

void TestEqEntities::symbolCharsMatchEntityTable()
{
    // The no-break space and the operator rows read back as the character the
    // entity table gives.
    for (int row = 68; row <= 86; ++row) {
        const QString text = entityNameText(symbolEntityNames[row]);
        // A name unknown to the entity table gives an empty text; checking that first makes the
        // failure show the name.
        QVERIFY2(!text.isEmpty(), qPrintable(symbolEntityNames[row]));
        QCOMPARE(symbolEntityChars[row], text);
    }
}

// The tests handle strings and tables alone, so they run without an application object.
QTEST_APPLESS_MAIN(TestEqEntities)
#include "tst_eqentities.moc"
