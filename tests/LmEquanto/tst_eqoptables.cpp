// Content operator tables and plain-text operator tables of the formula library.
#include <QtTest>

#include "EqContentOperatorTables.h"
#include "EqGlobals.h"
#include "EqPlainTextOperators.h"
#include "LAuto.h"
#include "NameIndexTable.h"

// Checks the fixed tables behind formula operators: the content tables, indexed by element code,
// and the plain-text tables, searched by typed symbol. A slot ending in _data supplies rows to the
// slot of the same name, which reads them with QFETCH. The content tests compare the raw arrays
// and then the functions that answer from a code, a type string and the multiplication sign. The
// plain-text tests go from a symbol to its button id and element code, with 179 as the answer when
// there is no code. The multiplication sign is state shared between tests, so cleanup() has to
// restore it.
class TestEqOpTables : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void contentRows_data();
    void contentRows();
    void contentEmptyCodes();
    void contentOwnNameCodes();
    void contentTableCounts();
    void contentOutOfRange_data();
    void contentOutOfRange();
    void contentWithoutRecord();
    void varianceHasNoForm();
    void tendstoType_data();
    void tendstoType();
    void multiplicationSign_data();
    void multiplicationSign();
    void onlyTimesFollowsSetting();
    void functionNameLookup_data();
    void functionNameLookup();
    void contentFunctionListShape();

    void plainTextSymbols_data();
    void plainTextSymbols();
    void plainTextFunctionRows();
    void plainTextAssignment_data();
    void plainTextAssignment();
    void plainTextMissing_data();
    void plainTextMissing();
    void firstRowWins_data();
    void firstRowWins();
    void presentationButtons_data();
    void presentationButtons();
    void typedOperatorText_data();
    void typedOperatorText();
    void mapCoversEveryRow();
};

// QtTest runs this after each data row as well as after each plain test, so a row that fails
// halfway still leaves the default sign behind. contentRows and onlyTimesFollowsSetting count on
// that: they expect "&times;" for code 61 without setting it first.
void TestEqOpTables::cleanup()
{
    setMultiplicationSign(0); // the setting is process-wide: leave "&times;"
}

// Codes whose entry is neither empty nor an "mi" holding the element's own name. Code 145 stands
// out with a text but no element. Entities are stored unexpanded, so "&lambda;" is compared as
// eight characters.
void TestEqOpTables::contentRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    const struct { int code; const char *elem; const char *text; } rows[] = {
        {40, "mi", "declare:"}, {41, "mo", "&lambda;"}, {42, "mo", "&compfn;"},
        {43, "mi", "id"}, {52, "mi", "&ExponentialE;"}, {53, "mo", "!"}, {54, "mi", "/"},
        {57, "mo", "&minus;"}, {58, "mo", "+"}, {59, "mi", "pow"}, {60, "mo", "mod"},
        {61, "mo", "&times;"}, {64, "mo", "&and;"}, {65, "mo", "&or;"}, {66, "mo", "xor"},
        {67, "mo", "&not;"}, {68, "mo", "&rArr;"}, {69, "mo", "&forall;"},
        {70, "mo", "&exist;"}, {74, "mi", "&real;"}, {75, "mi", "&image;"}, {79, "mo", "="},
        {80, "mo", "&ne;"}, {81, "mo", "&gt;"}, {82, "mo", "&lt;"}, {83, "mo", "&ge;"},
        {84, "mo", "&le;"}, {85, "mo", "&equiv;"}, {86, "mo", "&ap;"}, {87, "mo", "&verbar;"},
        {88, "mo", "&int;"}, {89, "mi", "d"}, {90, "mo", "&PartialD;"}, {96, "mi", "div"},
        {97, "mo", "&nabla;"}, {102, "mo", "&cup;"}, {103, "mo", "&cap;"},
        {104, "mo", "&isin;"}, {105, "mo", "&notin;"}, {106, "mo", "&subE;"},
        {107, "mo", "&sub;"}, {108, "mo", "&NotSubsetEqual;"}, {109, "mo", "&vnsub;"},
        {110, "mo", "\\"}, {112, "mo", "&times;"}, {113, "mo", "&sum;"},
        {114, "mo", "&prod;"}, {115, "mi", "lim"}, {116, "mo", "&rarr;"},
        {144, "mi", "&sigma;"}, {145, "", "variance"}, {148, "mi", "&mu;"},
        {153, "mi", "det"}, {156, "mo", "&times;"}, {157, "mo", "&sdot;"},
        {158, "mo", "&CircleTimes;"}, {162, "mi", "&integers;"}, {163, "mi", "&reals;"},
        {164, "mi", "&rationals;"}, {165, "mi", "&naturals;"}, {166, "mi", "&complexes;"},
        {167, "mi", "&primes;"}, {168, "mi", "&ExponentialE;"}, {169, "mi", "&ImaginaryI;"},
        {170, "mi", "NaN"}, {173, "mo", "&emptyv;"}, {174, "mi", "&pi;"},
        {175, "mi", "&gamma;"}, {176, "mi", "&infin;"}, {177, "mo", "&#x25AE;"}};
    // The loop below tests whatever the list holds, so a row lost while editing would go unnoticed
    // without this count. A new row also has to be reflected in contentTableCounts.
    QCOMPARE(int(sizeof rows / sizeof rows[0]), 70);
    for (const auto &r : rows)
        QTest::addRow("%d", r.code) << r.code << QString::fromLatin1(r.elem) << QString::fromLatin1(r.text);
}

void TestEqOpTables::contentRows()
{
    QFETCH(int, code);
    QFETCH(QString, element);
    QFETCH(QString, text);
    QCOMPARE(contentTokenElements[code], element);
    QCOMPARE(contentTokenTexts[code], text);
    QString elem, txt;
    // The form is 1 when both strings are filled and 0 otherwise: code 58 gives "mo", "+" and 1,
    // while code 145 gives an empty element, "variance" and 0. The null pointer means that no type
    // is passed.
    const int form = contentTokenFormOf(unsigned(code), true, nullptr, elem, txt);
    QCOMPARE(elem, element);
    QCOMPARE(txt, text);
    QCOMPARE(form, (!element.isEmpty() && !text.isEmpty()) ? 1 : 0);
}

// Codes with neither element nor text. The ranges hold 40, 4, 5, 3 and 4 codes, and five single
// ones bring the sum to 61. A code that gains an entry must leave this list and join
// ownNameCodes() or the rows of contentRows_data().
static QList<int> emptyCodes()
{
    QList<int> codes;
    for (int c = 0; c <= 39; ++c) codes << c;
    for (int c = 47; c <= 50; ++c) codes << c;
    for (int c = 91; c <= 95; ++c) codes << c;
    for (int c = 99; c <= 101; ++c) codes << c;
    for (int c = 149; c <= 152; ++c) codes << c;
    codes << 154 << 155 << 159 << 160 << 161;
    return codes;
}

// Codes shown as an "mi" with the element's own name as text: 18 single codes, the 24 functions
// from 119 to 142, and five more, 47 in sum. contentTableCounts also uses this list to tell them
// from the individually listed rows.
static QList<int> ownNameCodes()
{
    QList<int> codes{44, 45, 46, 51, 55, 56, 62, 63, 71, 72, 73, 76, 77, 78, 98, 111, 117, 118};
    for (int c = 119; c <= 142; ++c) codes << c;
    codes << 143 << 146 << 147 << 171 << 172;
    return codes;
}

void TestEqOpTables::contentEmptyCodes()
{
    const QList<int> codes = emptyCodes();
    QCOMPARE(codes.size(), 61);
    for (int code : codes) {
        // The code is printed on failure because a loop inside one test has no row tag that would
        // tell which entry was wrong.
        QVERIFY2(contentTokenElements[code].isEmpty(), qPrintable(QString::number(code)));
        QVERIFY2(contentTokenTexts[code].isEmpty(), qPrintable(QString::number(code)));
        QString e, t;
        QCOMPARE(contentTokenFormOf(unsigned(code), true, nullptr, e, t), 0);
    }
}

void TestEqOpTables::contentOwnNameCodes()
{
    const QList<int> codes = ownNameCodes();
    QCOMPARE(codes.size(), 47);
    for (int code : codes) {
        // The expected text comes from the element table and is not spelled out here, so a renamed
        // element must be renamed in contentTokenTexts too. The name is checked for being filled
        // first, as two empty strings would also compare equal.
        const QString name = mmlElementName(code);
        QVERIFY(!name.isEmpty());
        QCOMPARE(contentTokenElements[code], QStringLiteral("mi"));
        QCOMPARE(contentTokenTexts[code], name);
    }
}

void TestEqOpTables::contentTableCounts()
{
    // 61 empty + 47 own-name + 70 listed rows cover all 178 codes exactly once.
    int empty = 0, miOwn = 0, other = 0;
    const QList<int> own = ownNameCodes();
    for (int code = 0; code < CONTENT_TABLE_SIZE; ++code) {
        // Both strings must be empty for this group. Code 145 has an empty element but the text
        // "variance", so testing the element alone would count 62 here and 69 in the last group.
        if (contentTokenElements[code].isEmpty() && contentTokenTexts[code].isEmpty())
            ++empty;
        else if (own.contains(code))
            ++miOwn;
        else
            ++other;
    }
    QCOMPARE(empty, 61);
    QCOMPARE(miOwn, 47);
    QCOMPARE(other, 70);
}

// 178 is the first code past the end of the tables. The last row turns -1 into the largest
// unsigned value, which a bounds check made on a signed copy would let through as a negative
// index.
void TestEqOpTables::contentOutOfRange_data()
{
    QTest::addColumn<uint>("code");
    QTest::newRow("178") << 178u;
    QTest::newRow("179") << 179u;
    QTest::newRow("large") << 100000u;
    QTest::newRow("-1 as unsigned") << uint(-1);
}

void TestEqOpTables::contentOutOfRange()
{
    QFETCH(uint, code);
    // The strings start filled so that the test can tell a function that clears its outputs from
    // one that returns early and leaves them alone.
    QString e = QStringLiteral("x"), t = QStringLiteral("y");
    QCOMPARE(contentTokenFormOf(code, true, nullptr, e, t), 0);
    QVERIFY(e.isEmpty());
    QVERIFY(t.isEmpty());
    QVERIFY(contentTokenElementOf(code, true).isEmpty());
    QVERIFY(contentTokenTextOf(code, true).isEmpty());
}

// With false as second argument the tables are not consulted: codes such as 58, which have a form
// otherwise, give 0 and two empty strings as well.
void TestEqOpTables::contentWithoutRecord()
{
    for (unsigned code = 0; code < CONTENT_TABLE_SIZE; ++code) {
        QString e, t;
        QCOMPARE(contentTokenFormOf(code, false, nullptr, e, t), 0);
        QVERIFY(e.isEmpty() && t.isEmpty());
    }
    const QString above = QStringLiteral("above");
    // The type rule must not get round the missing record: with true, the same call would answer
    // "&searr;".
    QVERIFY(contentTokenTextOf(116, false, &above).isEmpty());
}

// The text is delivered although the form is 0, so a caller must look at the returned form and not
// conclude from a filled text that there is a token to write.
void TestEqOpTables::varianceHasNoForm()
{
    QString e, t;
    QCOMPARE(contentTokenFormOf(145, true, nullptr, e, t), 0);
    QCOMPARE(t, QStringLiteral("variance"));
    QVERIFY(e.isEmpty());
}

// Types are matched with their exact case: "above" and "below" choose the slanted arrows, while
// "Above", "BELOW" and other words fall back to "&rarr;", the text stored in the table.
void TestEqOpTables::tendstoType_data()
{
    QTest::addColumn<bool>("hasType");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("above") << true << "above" << "&searr;";
    QTest::newRow("below") << true << "below" << "&nearr;";
    QTest::newRow("Above") << true << "Above" << "&rarr;";
    QTest::newRow("BELOW") << true << "BELOW" << "&rarr;";
    QTest::newRow("two-sided") << true << "two-sided" << "&rarr;";
    QTest::newRow("no type") << false << "" << "&rarr;";
}

void TestEqOpTables::tendstoType()
{
    QFETCH(bool, hasType);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QString e, t;
    // The "no type" row passes a null pointer, not a pointer to an empty string, so the test
    // covers an absent type and not an empty one.
    QCOMPARE(contentTokenFormOf(116, true, hasType ? &type : nullptr, e, t), 1);
    QCOMPARE(e, QStringLiteral("mo"));
    QCOMPARE(t, text);
    // The type rule is for tendsto only.
    QCOMPARE(contentTokenTextOf(58, true, hasType ? &type : nullptr), QStringLiteral("+"));
}

// The query column is what multiplicationSignKind() must report afterwards. Kinds outside 0 to 2
// are not kept as given: 7 and -1 both read back as 0 and yield "&times;".
void TestEqOpTables::multiplicationSign_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("query");
    QTest::newRow("0") << 0 << "&times;" << 0;
    QTest::newRow("1") << 1 << "&sdot;" << 1;
    QTest::newRow("2") << 2 << "&InvisibleTimes;" << 2;
    QTest::newRow("7") << 7 << "&times;" << 0;
    QTest::newRow("-1") << -1 << "&times;" << 0;
}

void TestEqOpTables::multiplicationSign()
{
    QFETCH(int, kind);
    QFETCH(QString, sign);
    QFETCH(int, query);
    // Without this step the row for kind 0 would prove nothing, since 0 is already in force when
    // the test begins. It goes from 1 to 0, the other rows from 0 to their kind.
    setMultiplicationSign(kind == 0 ? 1 : 0); // start from another sign
    setMultiplicationSign(kind);
    QCOMPARE(contentTokenTextOf(61, true), sign);
    QString e, t;
    QCOMPARE(contentTokenFormOf(61, true, nullptr, e, t), 1);
    QCOMPARE(t, sign);
    QCOMPARE(multiplicationSignKind(), query);
    // The setting supplies no text when the record is missing; the rule of contentWithoutRecord
    // holds for code 61 too.
    QVERIFY(contentTokenTextOf(61, false).isEmpty());
}

// Codes 61, 112 and 156 share the text "&times;" under the default setting, so the difference
// shows only after a change: kind 1 turns 61 into "&sdot;" and leaves the other two as they are.
void TestEqOpTables::onlyTimesFollowsSetting()
{
    for (unsigned code : {61u, 112u, 156u})
        QCOMPARE(contentTokenTextOf(code, true), QStringLiteral("&times;"));
    setMultiplicationSign(1);
    QCOMPARE(contentTokenTextOf(61, true), QStringLiteral("&sdot;"));
    QCOMPARE(contentTokenTextOf(112, true), QStringLiteral("&times;"));
    QCOMPARE(contentTokenTextOf(156, true), QStringLiteral("&times;"));
    setMultiplicationSign(2);
    QCOMPARE(contentTokenTextOf(61, true), QStringLiteral("&InvisibleTimes;"));
    QCOMPARE(contentTokenTextOf(156, true), QStringLiteral("&times;"));
}

// Positions are indexes into contentFunctionNames, so inserting a name shifts the numbers after
// it. "minus" stands at 1 and at 49, and the lookup has to answer 49. Names are case-sensitive,
// and -1 means not found.
void TestEqOpTables::functionNameLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::newRow("factorial") << "factorial" << 0;
    QTest::newRow("laplacian") << "laplacian" << 45;
    QTest::newRow("card") << "card" << 46;
    QTest::newRow("quotient") << "quotient" << 47;
    QTest::newRow("minus") << "minus" << 49;
    QTest::newRow("outerproduct") << "outerproduct" << 58;
    QTest::newRow("plus") << "plus" << 59;
    QTest::newRow("cartesianproduct") << "cartesianproduct" << 75;
    QTest::newRow("int") << "int" << 76;
    QTest::newRow("exists") << "exists" << 82;
    QTest::newRow("nop") << "nop" << -1;
    QTest::newRow("Plus") << "Plus" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestEqOpTables::functionNameLookup()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QCOMPARE(contentFunctionIndex(name), position);
}

void TestEqOpTables::contentFunctionListShape()
{
    // The name is listed twice on purpose as far as the lookup is concerned: functionNameLookup
    // expects the second position, so removing either entry changes an answer or shifts the list.
    QCOMPARE(contentFunctionNames[1], QStringLiteral("minus"));
    QCOMPARE(contentFunctionNames[49], QStringLiteral("minus"));
    int minusCount = 0;
    for (int i = 0; i < CONTENT_FUNCTION_NAME_COUNT; ++i) {
        // every name is a content element of the element table
        const int code = mmlElementCode(contentFunctionNames[i]);
        // Both ends of the range are allowed. The name is printed on failure, as the index alone
        // would say little.
        QVERIFY2(code >= 30 && code <= 176, qPrintable(contentFunctionNames[i]));
        if (contentFunctionNames[i] == QLatin1String("minus"))
            ++minusCount;
    }
    QCOMPARE(minusCount, 2);
}

// A leading blank belongs to the symbol: " -" leads to "@cm_minus1" and 179, "-" to "@cm_minus2"
// and 57. In these rows 179 goes with a valid button, so it does not by itself mean that the
// symbol is unknown.
void TestEqOpTables::plainTextSymbols_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::newRow("^") << "^" << "@cm_power2" << 59;
    QTest::newRow("'") << "'" << "@cm_diff1_degree1" << 179;
    QTest::newRow("quote") << "\"" << "@cm_diff3_degree2" << 179;
    QTest::newRow("space minus") << " -" << "@cm_minus1" << 179;
    QTest::newRow("space plus") << " +" << "@cm_plus1" << 179;
    QTest::newRow("+-") << "+-" << "@cm_plus_minus2" << 179;
    QTest::newRow("space +-") << " +-" << "@cm_plus_minus1" << 179;
    QTest::newRow("/") << "/" << "@cm_divide2" << 54;
    QTest::newRow("-") << "-" << "@cm_minus2" << 57;
    QTest::newRow("+") << "+" << "@cm_plus2" << 58;
    QTest::newRow("*") << "*" << "@cm_times2" << 61;
    QTest::newRow("U+2217") << QString(QChar(0x2217)) << "@cm_times2" << 61;
    QTest::newRow("&") << "&" << "@and2" << 64;
    QTest::newRow("|") << "|" << "@or2" << 65;
    QTest::newRow("space !") << " !" << "@cm_factorial1" << 67;
    QTest::newRow("=") << "=" << "@cm_eq2" << 79;
    QTest::newRow("!=") << "!=" << "@cm_neq2" << 80;
    QTest::newRow(">") << ">" << "@cm_gt2" << 81;
    QTest::newRow("<") << "<" << "@cm_lt2" << 82;
    QTest::newRow(">=") << ">=" << "@cm_geq2" << 83;
    QTest::newRow("<=") << "<=" << "@cm_leq2" << 84;
    QTest::newRow("abs") << "abs" << "@cm_abs1" << 71;
    QTest::newRow("id") << "id" << "@ident" << 43;
    QTest::newRow("domain") << "domain" << "@domain_apply" << 44;
    QTest::newRow("codomain") << "codomain" << "@codomain_apply" << 45;
    QTest::newRow("image") << "image" << "@image" << 46;
    QTest::newRow("max") << "max" << "@cm_max2" << 55;
    QTest::newRow("min") << "min" << "@cm_min2" << 56;
    QTest::newRow("mod") << "mod" << "@cm_rem2" << 60;
    QTest::newRow("gcd") << "gcd" << "@cm_gcd2" << 63;
    QTest::newRow("arg") << "arg" << "@cm_arg1" << 73;
    QTest::newRow("lcm") << "lcm" << "@cm_lcm2" << 76;
    QTest::newRow("div") << "div" << "@cm_divergence1" << 54;
    QTest::newRow("curl") << "curl" << "@cm_curl1" << 98;
    QTest::newRow("lim") << "lim" << "@cm_limit1" << 115;
    QTest::newRow("median") << "median" << "@cm_median2" << 146;
    QTest::newRow("mode") << "mode" << "@cm_mode2" << 147;
    QTest::newRow("det") << "det" << "@determinant_apply" << 153;
    QTest::newRow("NaN") << "NaN" << "@notanumber_cm" << 170;
    QTest::newRow("true") << "true" << "@true" << 171;
    QTest::newRow("false") << "false" << "@false" << 172;
    QTest::newRow("grad") << "grad" << "@cm_grad1" << 97;
    QTest::newRow("mean") << "mean" << "@cm_mean2" << 143;
    QTest::newRow("exp") << "exp" << "@exp_apply" << 52;
    QTest::newRow("ln") << "ln" << "@ln_apply" << 117;
    QTest::newRow("log") << "log" << "@log_apply" << 118;
    QTest::newRow("U+25AE") << QString(QChar(0x25AE)) << "@cm_nop2" << 177;
    QTest::newRow("pi") << "pi" << "@pi_cm" << 174;
}

void TestEqOpTables::plainTextSymbols()
{
    QFETCH(QString, symbol);
    QFETCH(QString, button);
    QFETCH(int, code);
    QString out = QStringLiteral("junk");
    // The lookup returns the length of the id it found, so "^" gives 10 for "@cm_power2", and 0 is
    // left to mean not found.
    QCOMPARE(plainTextOperatorLookup(symbol, out), button.length());
    QCOMPARE(out, button);
    QString entity = QStringLiteral("junk");
    QCOMPARE(plainTextOperatorValue(symbol, entity), code);
    // Symbols with an ordinary code must clear the entity; it is filled for the assignment signs,
    // tested in plainTextAssignment.
    QVERIFY(entity.isEmpty());
}

// The 24 function names occupy rows 47 to 70 in the same order as element codes 119 to 142. For
// example "arcsin" is number 12 of the list, counted from 0, so it sits in row 59 with code 131. A
// row inserted before them breaks this pairing.
void TestEqOpTables::plainTextFunctionRows()
{
    const char *names[] = {"sin", "cos", "tan", "sec", "csc", "cot", "sinh", "cosh",
                           "tanh", "sech", "csch", "coth", "arcsin", "arccos", "arctan",
                           "arccosh", "arccot", "arccoth", "arccsc", "arccsch", "arcsec",
                           "arcsech", "arcsinh", "arctanh"};
    for (int i = 0; i < 24; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        QCOMPARE(plainTextOperatorSymbols[47 + i], name);
        QCOMPARE(plainTextOperatorButtonIds[47 + i], QStringLiteral("@%1_apply").arg(name));
        QCOMPARE(plainTextOperatorElementCodes[47 + i], 119 + i);
        QCOMPARE(mmlElementName(119 + i), name);
        QString button, entity;
        plainTextOperatorLookup(name, button);
        QCOMPARE(button, QStringLiteral("@%1_apply").arg(name));
        QCOMPARE(plainTextOperatorValue(name, entity), 119 + i);
    }
    QCOMPARE(plainTextOperatorButtonIds[47], QStringLiteral("@sin_apply"));
}

void TestEqOpTables::plainTextAssignment_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::newRow(":") << ":";
    QTest::newRow("U+2254") << QString(QChar(0x2254));
}

// Both spellings give code 32, whose content entry is empty, and the sign itself comes back
// through the entity. The expected 11 is the length of "@cm_assign2".
void TestEqOpTables::plainTextAssignment()
{
    QFETCH(QString, symbol);
    QString entity;
    QCOMPARE(plainTextOperatorValue(symbol, entity), 32);
    QCOMPARE(entity, QStringLiteral("&Assign;"));
    QString button;
    QCOMPARE(plainTextOperatorLookup(symbol, button), 11);
    QCOMPARE(button, QStringLiteral("@cm_assign2"));
}

// Symbols must match as a whole and with their exact case. ":" is known but ":=" is not, "sin" is
// known but not with a trailing blank, and "!" is known only with a blank before it.
void TestEqOpTables::plainTextMissing_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::newRow("=>") << "=>";
    QTest::newRow("Sin") << "Sin";
    QTest::newRow("sin space") << "sin ";
    QTest::newRow("empty") << "";
    QTest::newRow(":=") << ":=";
    QTest::newRow("!") << "!";
}

void TestEqOpTables::plainTextMissing()
{
    QFETCH(QString, symbol);
    QString button = QStringLiteral("junk");
    QCOMPARE(plainTextOperatorLookup(symbol, button), 0);
    QVERIFY(button.isEmpty());
    QString entity = QStringLiteral("junk");
    QCOMPARE(plainTextOperatorValue(symbol, entity), 179);
    QVERIFY(entity.isEmpty());
    QCOMPARE(typedOperatorElementCode(symbol), 179);
}

// "div" fills two rows of the table but must give one answer, 54. The " -" row shows that a known
// symbol without an element code gives the same 179 as an unknown one.
void TestEqOpTables::firstRowWins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("div") << "div" << 54;
    QTest::newRow("space minus (179 only)") << " -" << 179;
    QTest::newRow("+") << "+" << 58;
    QTest::newRow(":") << ":" << 32;
}

void TestEqOpTables::firstRowWins()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(typedOperatorElementCode(text), code);
}

// These ids go through a lookup of their own, separate from the typed symbols: "!" is found here
// with 67 but is missing from the plain-text table. Some ids carry an "@" and others do not, and
// the prefix is part of the key.
void TestEqOpTables::presentationButtons_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("code");
    const struct { const char *id; int code; } rows[] = {
        {"lambda", 41}, {"@exponentiale", 52}, {"@divide", 54}, {"@minus", 57},
        {"@plus", 58}, {"@times", 61}, {"&", 64}, {"|", 65}, {"!", 67}, {"@darrow_r", 68},
        {"@forall", 69}, {"@exist", 70}, {"real", 74}, {"imag", 75}, {"!=", 80}, {">=", 83},
        {"<=", 84}, {"@identical", 85}, {"@almost_equal", 86}, {"@gradient", 97},
        {"@smul", 103}, {"@in", 104}, {"@not_in", 105}, {"@set_in_eq", 106},
        {"@set_in", 107}, {"@set_not_in", 109}, {"@sum", 113}, {"@product", 114},
        {"@integers", 162}, {"@reals", 163}, {"@rationals", 164}, {"@naturals", 165},
        {"@complexes", 166}, {"@imaginaryi", 169}, {"@set_empty", 173}, {"pi", 174},
        {"gamma", 175}, {"@infinity", 176}, {"@assign", 32}};
    for (const auto &r : rows)
        QTest::newRow(r.id) << QString::fromLatin1(r.id) << r.code;
    QTest::newRow("unknown") << "@nothing" << 179;
    QTest::newRow("case") << "Lambda" << 179;
}

void TestEqOpTables::presentationButtons()
{
    QFETCH(QString, id);
    QFETCH(int, code);
    QCOMPARE(presentationButtonElementCode(id), code);
}

// Text is accepted as long as it can still grow into a symbol: "ar" begins "arg" and "arcsin".
// "sinx" goes past "sin" and begins no other symbol. The empty text is refused, although it would
// count as a beginning of any symbol.
void TestEqOpTables::typedOperatorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sin") << "sin" << true;
    QTest::newRow("prefix ar") << "ar" << true;
    QTest::newRow(">=") << ">=" << true;
    QTest::newRow("U+2254") << QString(QChar(0x2254)) << true;
    QTest::newRow("sinx") << "sinx" << false;
    QTest::newRow("xyz") << "xyz" << false;
    QTest::newRow("empty") << "" << false;
}

void TestEqOpTables::typedOperatorText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(isTypedOperatorText(text), accepted);
}

void TestEqOpTables::mapCoversEveryRow()
{
    const PlainTextOperatorMap &map = plainTextOperatorMap();
    // Two calls must return the same object, so callers may hold on to the reference instead of
    // copying the map.
    QVERIFY(&map == &plainTextOperatorMap());
    // 75 rows, "div" twice: 74 distinct symbols
    QCOMPARE(int(map.buttonBySymbol.size()), 74);
    QCOMPARE(int(map.elementBySymbol.size()), 74);
    for (int row = 0; row < PLAIN_TEXT_OPERATOR_COUNT; ++row) {
        // A map keeps one entry per symbol, so this passes for both "div" rows just when they
        // carry the same button id and code.
        QCOMPARE(map.buttonBySymbol.at(plainTextOperatorSymbols[row]), plainTextOperatorButtonIds[row]);
        QCOMPARE(map.elementBySymbol.at(plainTextOperatorSymbols[row]), plainTextOperatorElementCodes[row]);
    }
    QVERIFY(map.keywords);
    QVERIFY(map.keywords->keepWordLists == 1);
}

QTEST_APPLESS_MAIN(TestEqOpTables)
#include "tst_eqoptables.moc"
