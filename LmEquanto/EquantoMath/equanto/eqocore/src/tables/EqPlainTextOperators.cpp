/*
 * Maps operators typed as plain text, and the buttons of presentation operators, to element codes.
 * Two groups of parallel arrays hold the data, paired by row. A shared PlainTextOperatorMap, built
 * from the first group on first use, serves the button and value lookups and the keyword
 * automaton, while the two element code functions scan the arrays directly. Typed signs such as a
 * multiplication sign are not in the arrays, so text has to pass through plainTextOperatorSpelling
 * before it is looked up.
 */
#include "EqPlainTextOperators.h"

#include "EqKeywordRun.h"
#include "LAuto.h"

namespace {
// Means "no element" as a result and is also stored in rows 1 to 6, which have a button but no
// element. A caller that gets it cannot tell such a row from an unknown text;
// plainTextOperatorLookup can.
const int kNoElement = 179;
const int kCsymbol = 32;
} // namespace

// Row n belongs with row n of the button and code arrays below, so the three have to be edited
// together. A leading space is part of the key: "-" (row 8) leads to "@cm_minus2", " -" (row 3) to
// "@cm_minus1". "div" stands on rows 32 and 41 with the same button and code, so it does not
// matter which of them a lookup takes.
const QString plainTextOperatorSymbols[PLAIN_TEXT_OPERATOR_COUNT] = {
    /*  0 */ QStringLiteral("^"),
    /*  1 */ QStringLiteral("'"),
    /*  2 */ QStringLiteral("\""),
    /*  3 */ QStringLiteral(" -"),
    /*  4 */ QStringLiteral(" +"),
    /*  5 */ QStringLiteral("+-"),
    /*  6 */ QStringLiteral(" +-"),
    /*  7 */ QStringLiteral("/"),
    /*  8 */ QStringLiteral("-"),
    /*  9 */ QStringLiteral("+"),
    /* 10 */ QStringLiteral("*"),
    /* 11 */ QStringLiteral("\u2217"),
    /* 12 */ QStringLiteral("&"),
    /* 13 */ QStringLiteral("|"),
    /* 14 */ QStringLiteral(" !"),
    /* 15 */ QStringLiteral("="),
    /* 16 */ QStringLiteral("!="),
    /* 17 */ QStringLiteral(">"),
    /* 18 */ QStringLiteral("<"),
    /* 19 */ QStringLiteral(">="),
    /* 20 */ QStringLiteral("<="),
    /* 21 */ QStringLiteral("abs"),
    /* 22 */ QStringLiteral("id"),
    /* 23 */ QStringLiteral("domain"),
    /* 24 */ QStringLiteral("codomain"),
    /* 25 */ QStringLiteral("image"),
    /* 26 */ QStringLiteral("max"),
    /* 27 */ QStringLiteral("min"),
    /* 28 */ QStringLiteral("mod"),
    /* 29 */ QStringLiteral("gcd"),
    /* 30 */ QStringLiteral("arg"),
    /* 31 */ QStringLiteral("lcm"),
    /* 32 */ QStringLiteral("div"),
    /* 33 */ QStringLiteral("curl"),
    /* 34 */ QStringLiteral("lim"),
    /* 35 */ QStringLiteral("median"),
    /* 36 */ QStringLiteral("mode"),
    /* 37 */ QStringLiteral("det"),
    /* 38 */ QStringLiteral("NaN"),
    /* 39 */ QStringLiteral("true"),
    /* 40 */ QStringLiteral("false"),
    /* 41 */ QStringLiteral("div"),
    /* 42 */ QStringLiteral("grad"),
    /* 43 */ QStringLiteral("mean"),
    /* 44 */ QStringLiteral("exp"),
    /* 45 */ QStringLiteral("ln"),
    /* 46 */ QStringLiteral("log"),
    /* 47 */ QStringLiteral("sin"),
    /* 48 */ QStringLiteral("cos"),
    /* 49 */ QStringLiteral("tan"),
    /* 50 */ QStringLiteral("sec"),
    /* 51 */ QStringLiteral("csc"),
    /* 52 */ QStringLiteral("cot"),
    /* 53 */ QStringLiteral("sinh"),
    /* 54 */ QStringLiteral("cosh"),
    /* 55 */ QStringLiteral("tanh"),
    /* 56 */ QStringLiteral("sech"),
    /* 57 */ QStringLiteral("csch"),
    /* 58 */ QStringLiteral("coth"),
    /* 59 */ QStringLiteral("arcsin"),
    /* 60 */ QStringLiteral("arccos"),
    /* 61 */ QStringLiteral("arctan"),
    /* 62 */ QStringLiteral("arccosh"),
    /* 63 */ QStringLiteral("arccot"),
    /* 64 */ QStringLiteral("arccoth"),
    /* 65 */ QStringLiteral("arccsc"),
    /* 66 */ QStringLiteral("arccsch"),
    /* 67 */ QStringLiteral("arcsec"),
    /* 68 */ QStringLiteral("arcsech"),
    /* 69 */ QStringLiteral("arcsinh"),
    /* 70 */ QStringLiteral("arctanh"),
    /* 71 */ QStringLiteral("\u25AE"),
    /* 72 */ QStringLiteral("\u2254"),
    /* 73 */ QStringLiteral(":"),
    /* 74 */ QStringLiteral("pi")};

// Several symbols may share a button: "*" and U+2217 both give "@cm_times2", so a button
// identifier does not lead back to one symbol. An empty identifier would keep its row out of both
// maps.
const QString plainTextOperatorButtonIds[PLAIN_TEXT_OPERATOR_COUNT] = {
    /*  0 */ QStringLiteral("@cm_power2"),
    /*  1 */ QStringLiteral("@cm_diff1_degree1"),
    /*  2 */ QStringLiteral("@cm_diff3_degree2"),
    /*  3 */ QStringLiteral("@cm_minus1"),
    /*  4 */ QStringLiteral("@cm_plus1"),
    /*  5 */ QStringLiteral("@cm_plus_minus2"),
    /*  6 */ QStringLiteral("@cm_plus_minus1"),
    /*  7 */ QStringLiteral("@cm_divide2"),
    /*  8 */ QStringLiteral("@cm_minus2"),
    /*  9 */ QStringLiteral("@cm_plus2"),
    /* 10 */ QStringLiteral("@cm_times2"),
    /* 11 */ QStringLiteral("@cm_times2"),
    /* 12 */ QStringLiteral("@and2"),
    /* 13 */ QStringLiteral("@or2"),
    /* 14 */ QStringLiteral("@cm_factorial1"),
    /* 15 */ QStringLiteral("@cm_eq2"),
    /* 16 */ QStringLiteral("@cm_neq2"),
    /* 17 */ QStringLiteral("@cm_gt2"),
    /* 18 */ QStringLiteral("@cm_lt2"),
    /* 19 */ QStringLiteral("@cm_geq2"),
    /* 20 */ QStringLiteral("@cm_leq2"),
    /* 21 */ QStringLiteral("@cm_abs1"),
    /* 22 */ QStringLiteral("@ident"),
    /* 23 */ QStringLiteral("@domain_apply"),
    /* 24 */ QStringLiteral("@codomain_apply"),
    /* 25 */ QStringLiteral("@image"),
    /* 26 */ QStringLiteral("@cm_max2"),
    /* 27 */ QStringLiteral("@cm_min2"),
    /* 28 */ QStringLiteral("@cm_rem2"),
    /* 29 */ QStringLiteral("@cm_gcd2"),
    /* 30 */ QStringLiteral("@cm_arg1"),
    /* 31 */ QStringLiteral("@cm_lcm2"),
    /* 32 */ QStringLiteral("@cm_divergence1"),
    /* 33 */ QStringLiteral("@cm_curl1"),
    /* 34 */ QStringLiteral("@cm_limit1"),
    /* 35 */ QStringLiteral("@cm_median2"),
    /* 36 */ QStringLiteral("@cm_mode2"),
    /* 37 */ QStringLiteral("@determinant_apply"),
    /* 38 */ QStringLiteral("@notanumber_cm"),
    /* 39 */ QStringLiteral("@true"),
    /* 40 */ QStringLiteral("@false"),
    /* 41 */ QStringLiteral("@cm_divergence1"),
    /* 42 */ QStringLiteral("@cm_grad1"),
    /* 43 */ QStringLiteral("@cm_mean2"),
    /* 44 */ QStringLiteral("@exp_apply"),
    /* 45 */ QStringLiteral("@ln_apply"),
    /* 46 */ QStringLiteral("@log_apply"),
    /* 47 */ QStringLiteral("@sin_apply"),
    /* 48 */ QStringLiteral("@cos_apply"),
    /* 49 */ QStringLiteral("@tan_apply"),
    /* 50 */ QStringLiteral("@sec_apply"),
    /* 51 */ QStringLiteral("@csc_apply"),
    /* 52 */ QStringLiteral("@cot_apply"),
    /* 53 */ QStringLiteral("@sinh_apply"),
    /* 54 */ QStringLiteral("@cosh_apply"),
    /* 55 */ QStringLiteral("@tanh_apply"),
    /* 56 */ QStringLiteral("@sech_apply"),
    /* 57 */ QStringLiteral("@csch_apply"),
    /* 58 */ QStringLiteral("@coth_apply"),
    /* 59 */ QStringLiteral("@arcsin_apply"),
    /* 60 */ QStringLiteral("@arccos_apply"),
    /* 61 */ QStringLiteral("@arctan_apply"),
    /* 62 */ QStringLiteral("@arccosh_apply"),
    /* 63 */ QStringLiteral("@arccot_apply"),
    /* 64 */ QStringLiteral("@arccoth_apply"),
    /* 65 */ QStringLiteral("@arccsc_apply"),
    /* 66 */ QStringLiteral("@arccsch_apply"),
    /* 67 */ QStringLiteral("@arcsec_apply"),
    /* 68 */ QStringLiteral("@arcsech_apply"),
    /* 69 */ QStringLiteral("@arcsinh_apply"),
    /* 70 */ QStringLiteral("@arctanh_apply"),
    /* 71 */ QStringLiteral("@cm_nop2"),
    /* 72 */ QStringLiteral("@cm_assign2"),
    /* 73 */ QStringLiteral("@cm_assign2"),
    /* 74 */ QStringLiteral("@pi_cm")};

// The comment in front of each line is the row of its first number: in the line marked 10, the
// fifth number, 67, belongs to row 14, " !".
const int plainTextOperatorElementCodes[PLAIN_TEXT_OPERATOR_COUNT] = {
    /*  0 */ 59, 179, 179, 179, 179, 179, 179, 54, 57, 58,
    /* 10 */ 61, 61, 64, 65, 67, 79, 80, 81, 82, 83,
    /* 20 */ 84, 71, 43, 44, 45, 46, 55, 56, 60, 63,
    /* 30 */ 73, 76, 54, 98, 115, 146, 147, 153, 170, 171,
    /* 40 */ 172, 54, 97, 143, 52, 117, 118, 119, 120, 121,
    /* 50 */ 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
    /* 60 */ 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,
    /* 70 */ 142, 177, 32, 32, 174};

// Keys are matched exactly, with or without "@" as written here. The factorial sign is "!" in this
// array but " !" among the typed symbols; both rows carry code 67.
const QString presentationButtonIds[PRESENTATION_BUTTON_COUNT] = {
    /*  0 */ QStringLiteral("lambda"),
    /*  1 */ QStringLiteral("@exponentiale"),
    /*  2 */ QStringLiteral("@divide"),
    /*  3 */ QStringLiteral("@minus"),
    /*  4 */ QStringLiteral("@plus"),
    /*  5 */ QStringLiteral("@times"),
    /*  6 */ QStringLiteral("&"),
    /*  7 */ QStringLiteral("|"),
    /*  8 */ QStringLiteral("!"),
    /*  9 */ QStringLiteral("@darrow_r"),
    /* 10 */ QStringLiteral("@forall"),
    /* 11 */ QStringLiteral("@exist"),
    /* 12 */ QStringLiteral("real"),
    /* 13 */ QStringLiteral("imag"),
    /* 14 */ QStringLiteral("!="),
    /* 15 */ QStringLiteral(">="),
    /* 16 */ QStringLiteral("<="),
    /* 17 */ QStringLiteral("@identical"),
    /* 18 */ QStringLiteral("@almost_equal"),
    /* 19 */ QStringLiteral("@gradient"),
    /* 20 */ QStringLiteral("@smul"),
    /* 21 */ QStringLiteral("@in"),
    /* 22 */ QStringLiteral("@not_in"),
    /* 23 */ QStringLiteral("@set_in_eq"),
    /* 24 */ QStringLiteral("@set_in"),
    /* 25 */ QStringLiteral("@set_not_in"),
    /* 26 */ QStringLiteral("@sum"),
    /* 27 */ QStringLiteral("@product"),
    /* 28 */ QStringLiteral("@integers"),
    /* 29 */ QStringLiteral("@reals"),
    /* 30 */ QStringLiteral("@rationals"),
    /* 31 */ QStringLiteral("@naturals"),
    /* 32 */ QStringLiteral("@complexes"),
    /* 33 */ QStringLiteral("@exponentiale"),
    /* 34 */ QStringLiteral("@imaginaryi"),
    /* 35 */ QStringLiteral("@set_empty"),
    /* 36 */ QStringLiteral("pi"),
    /* 37 */ QStringLiteral("gamma"),
    /* 38 */ QStringLiteral("@infinity"),
    /* 39 */ QStringLiteral("@assign")};

// Paired by row with presentationButtonIds and drawn from the same codes as the typed operators:
// "@plus" on row 4 has 58, as "+" has on row 9 of the typed table.
const int presentationButtonElementCodes[PRESENTATION_BUTTON_COUNT] = {
    /*  0 */ 41, 52, 54, 57, 58, 61, 64, 65, 67, 68,
    /* 10 */ 69, 70, 74, 75, 80, 83, 84, 85, 86, 97,
    /* 20 */ 103, 104, 105, 106, 107, 109, 113, 114, 162, 163,
    /* 30 */ 164, 165, 166, 168, 169, 173, 174, 175, 176, 32};

// The automaton takes in every symbol, but the loop enters only rows with a button into the maps.
// Assignment through the index lets a later row replace an earlier one with the same symbol, so
// rows 0 to 74 give 74 keys, "div" being there twice.
PlainTextOperatorMap::PlainTextOperatorMap()
    : keywords(new LKeyword(plainTextOperatorSymbols, PLAIN_TEXT_OPERATOR_COUNT, 1))
{
    for (int row = 0; row < PLAIN_TEXT_OPERATOR_COUNT; ++row) {
        if (plainTextOperatorButtonIds[row].isEmpty())
            continue;
        buttonBySymbol[plainTextOperatorSymbols[row]] = plainTextOperatorButtonIds[row];
        elementBySymbol[plainTextOperatorSymbols[row]] = plainTextOperatorElementCodes[row];
    }
}

// Defaulted here rather than in the class, at a point where LAuto.h has made LKeyword a complete
// type.
PlainTextOperatorMap::~PlainTextOperatorMap() = default;

const PlainTextOperatorMap &plainTextOperatorMap()
{
    // Built on first use (thread-safe) rather than at load, so that it never
    // depends on the order in which the library's tables are initialised.
    static const PlainTextOperatorMap map;
    return map;
}

// The returned length doubles as the found flag, since the map holds no empty identifier: "*"
// gives "@cm_times2" and 10. An unknown symbol gives 0 and empties button, so no earlier value
// survives.
int plainTextOperatorLookup(const QString &symbol, QString &button)
{
    const PlainTextOperatorMap &map = plainTextOperatorMap();
    const auto it = map.buttonBySymbol.find(symbol);
    button = it == map.buttonBySymbol.end() ? QString() : it->second;
    return button.length();
}

int plainTextOperatorValue(const QString &symbol, QString &entityText)
{
    // Cleared before the search, so symbol and entityText must not be the same string: the key
    // would be lost.
    entityText.clear();
    const PlainTextOperatorMap &map = plainTextOperatorMap();
    const auto it = map.elementBySymbol.find(symbol);
    if (it == map.elementBySymbol.end())
        return kNoElement;
    // Only U+2254 and ":" have this code in the typed table. They return 32 with the entity text,
    // while "+" returns 58 and leaves it empty.
    if (it->second == kCsymbol)
        entityText = QStringLiteral("&Assign;");
    return it->second;
}

bool isTypedOperatorText(const QString &text)
{
    // An empty text would count as fully consumed and leave the run in its start state, so it is
    // refused beforehand.
    if (text.isEmpty())
        return false;
    const LKeyword &automaton = *plainTextOperatorMap().keywords;
    int consumed = 0;
    int state = 0;
    runKeywordReadOnly(automaton, text, consumed, state);
    // Fewer characters consumed than given means that the run met one without a transition. State
    // 0 comes back only from an automaton that has no states.
    if (consumed != text.length() || state < 1)
        return false;
    // Consuming the whole text is not enough: "arcs" is the beginning of "arcsin" but no symbol
    // itself, so a word has to end in this state. States count from 1 and wordsAt from 0.
    return !automaton.wordsAt(state - 1).empty();
}

namespace {

// Signs typed for the operators of the table, and the table's spelling.
const struct
{
    // One UTF-16 code unit, so a sign that needs a surrogate pair cannot be listed here.
    char16_t sign;
    const char *spelling;
} kSignSpellings[] = {
    {0x00D7, "*"},  // multiplication sign
    {0x22C5, "*"},  // dot operator
    {0x00B7, "*"},  // middle dot
    {0x2219, "*"},  // bullet operator
    {0x00F7, "/"},  // division sign
    {0x2215, "/"},  // division slash
    {0x2212, "-"},  // minus sign
    {0x2264, "<="}, {0x2A7D, "<="}, {0x2265, ">="}, {0x2A7E, ">="},
    {0x2260, "!="}, {0x00B1, "+-"}, {0x2227, "&"},  {0x2228, "|"},
    // The full-width forms of a Chinese input method.
    {0xFF0B, "+"},  {0xFF0D, "-"},  {0xFF0A, "*"},  {0xFF0F, "/"},
    {0xFF1D, "="},  {0xFF1C, "<"},  {0xFF1E, ">"},  {0xFF3E, "^"},
};

} // namespace

// Rewrites sign by sign and keeps everything else, spaces included, so a space before U+2212
// becomes " -" and still finds row 3. The text may grow, as U+2264 turns into the two characters
// "<=". A second pass changes nothing, because no spelling contains a listed sign.
QString plainTextOperatorSpelling(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char *spelling = nullptr;
        for (const auto &row : kSignSpellings) {
            if (c.unicode() == row.sign) {
                spelling = row.spelling;
                break;
            }
        }
        if (spelling)
            out += QLatin1String(spelling);
        else
            out += c;
    }
    return out;
}

bool isPlainTextOperatorSign(QChar c)
{
    if (c.isLetterOrNumber() || c.isSpace())
        return false;
    const QString spelling = plainTextOperatorSpelling(QString(c));
    const PlainTextOperatorMap &map = plainTextOperatorMap();
    // The second test, with a space in front, finds signs that the table holds only in that form:
    // "!" is no key, but " !" is. U+2260 passes the first test as "!=".
    return map.buttonBySymbol.count(spelling) != 0 || map.buttonBySymbol.count(QLatin1Char(' ') + spelling) != 0;
}

// Expects the table's own spelling: U+00D7 gives kNoElement, but its spelling "*" gives 61.
// Skipping rows without an element lets a later row of the same text supply the code.
int typedOperatorElementCode(const QString &text)
{
    for (int row = 0; row < PLAIN_TEXT_OPERATOR_COUNT; ++row) {
        if (plainTextOperatorElementCodes[row] != kNoElement && plainTextOperatorSymbols[row] == text)
            return plainTextOperatorElementCodes[row];
    }
    return kNoElement;
}

// The first matching row counts, so the order of rows matters: "@exponentiale" stands on row 1
// with 52 and on row 33 with 168, and the result is 52.
int presentationButtonElementCode(const QString &buttonId)
{
    for (int row = 0; row < PRESENTATION_BUTTON_COUNT; ++row) {
        if (presentationButtonElementCodes[row] != kNoElement && presentationButtonIds[row] == buttonId)
            return presentationButtonElementCodes[row];
    }
    return kNoElement;
}
