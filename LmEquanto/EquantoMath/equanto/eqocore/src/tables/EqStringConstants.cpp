/*
 * Defines the MathML texts shared by the library, the table of text styles, and the two names
 * under which settings are stored. The texts are plain constants, and a table at the end gives
 * each one's name and address for checks. The application name is the only part with changing
 * state: it is asked of Qt until an application object exists and is then kept, under a lock.
 */
#include "EqStringConstants.h"

#include <QMutex>

#include <QCoreApplication>

// These are objects built while the library loads, and the order between source files is not
// fixed, so a static initialiser in another file must not read them.
const QString FONT_WEIGHT_NORMAL = QStringLiteral("normal");
const QString MML_APPLY = QStringLiteral("apply");
const QString MML_BOLD = QStringLiteral("bold");
const QString MML_BVAR = QStringLiteral("bvar");
const QString MML_CLOSE = QStringLiteral("close");
const QString MML_CN = QStringLiteral("cn");
const QString MML_EMPTY = QString();
const QString MML_EQ = QStringLiteral("eq");
// Texts of this form hold the entity reference as it is written in MathML, ampersand and semicolon
// included, not the character it denotes.
const QString MML_EXPONENTIAL_E = QStringLiteral("&ExponentialE;");
const QString MML_FENCE = QStringLiteral("fence");
const QString MML_IMAGINARY_I = QStringLiteral("&ImaginaryI;");
const QString MML_INTEGER = QStringLiteral("integer");
const QString MML_INVISIBLE_TIMES = QStringLiteral("&InvisibleTimes;");
const QString MML_LANGLE = QStringLiteral("&langle;");
const QString MML_LARGEOP = QStringLiteral("largeop");
const QString MML_LCEIL = QStringLiteral("&lceil;");
const QString MML_LFLOOR = QStringLiteral("&lfloor;");
const QString MML_LOG = QStringLiteral("log");
const QString MML_LOGBASE = QStringLiteral("logbase");
const QString MML_MACR = QStringLiteral("&macr;");
const QString MML_MATH = QStringLiteral("math");
const QString MML_MATHVARIANT = QStringLiteral("mathvariant");
const QString MML_MERROR = QStringLiteral("merror");
const QString MML_MFENCED = QStringLiteral("mfenced");
const QString MML_MFRAC = QStringLiteral("mfrac");
const QString MML_MI = QStringLiteral("mi");
// An entity reference followed by the digit 1, so it is not the same text as "-1".
const QString MML_MINUS_ONE = QStringLiteral("&minus;1");
const QString MML_MN = QStringLiteral("mn");
const QString MML_MO = QStringLiteral("mo");
const QString MML_MOVER = QStringLiteral("mover");
const QString MML_MROOT = QStringLiteral("mroot");
const QString MML_MROW = QStringLiteral("mrow");
const QString MML_MSPACE = QStringLiteral("mspace");
const QString MML_MSQRT = QStringLiteral("msqrt");
const QString MML_MSUB = QStringLiteral("msub");
const QString MML_MSUP = QStringLiteral("msup");
const QString MML_MTABLE = QStringLiteral("mtable");
const QString MML_MTD = QStringLiteral("mtd");
const QString MML_MTEXT = QStringLiteral("mtext");
const QString MML_MTR = QStringLiteral("mtr");
// Same text as FONT_WEIGHT_NORMAL but a separate object; changing one leaves the other as it is.
const QString MML_NORMAL = QStringLiteral("normal");
const QString MML_OPEN = QStringLiteral("open");
// The word, not the sign; the sign "+" is MML_PLUS_SIGN.
const QString MML_PLUS = QStringLiteral("plus");
const QString MML_PLUS_SIGN = QStringLiteral("+");
const QString MML_RANGLE = QStringLiteral("&rangle;");
const QString MML_RCEIL = QStringLiteral("&rceil;");
const QString MML_RFLOOR = QStringLiteral("&rfloor;");
const QString MML_SEPARATOR = QStringLiteral("separator");
const QString MML_SET = QStringLiteral("set");
const QString MML_SPACE_TEXT = QStringLiteral(" ");
const QString MML_T = QStringLiteral("T");
const QString MML_TEN = QStringLiteral("10");
const QString MML_TENDSTO = QStringLiteral("tendsto");
const QString MML_TRUE = QStringLiteral("true");
const QString MML_TYPE = QStringLiteral("type");
const QString MML_VERBAR = QStringLiteral("&verbar;");

// Paired by position with styleNameStyles, so both arrays must be reordered together: "Text" in
// row 1 goes with 9, "Greek" in row 5 with 0.
const QString styleNames[STYLE_NAME_COUNT] = {
    QStringLiteral("Auto Math"), QStringLiteral("Text"), QStringLiteral("Function"),
    QStringLiteral("Variable"), QStringLiteral("Number"), QStringLiteral("Greek"),
    QStringLiteral("Vector"), QStringLiteral("Fixed"), QStringLiteral("Operator"),
    QStringLiteral("Extra Math"), QStringLiteral("User 1"), QStringLiteral("User 2"),
    QStringLiteral("Other...")};

// A number left out at the end would still compile and read as 0, which is the style of "Greek".
const qint32 styleNameStyles[STYLE_NAME_COUNT] = {-1, 9, 7, 2, 4, 0, 3, 1, 8, 10, 11, 12, 13};

// Part of the place where settings are kept: after a change, settings saved earlier are no longer
// found.
const QString equantoOrganizationName = QStringLiteral("Tolvarine Laboratory");

QString equantoApplicationName()
{
    // Read once an application object exists: the name is set on it after
    // the library has been loaded.
    static QString name;
    static bool read = false;
    // name and read change after their own initialisation, which the language's guard for statics
    // does not cover, so each access to them takes this lock.
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (read)
        return name;
    const QString current = QCoreApplication::applicationName();
    // Without an application object read stays false and the next call asks again. Once the name
    // is kept, a later setApplicationName has no effect here.
    if (QCoreApplication::instance()) {
        name = current;
        read = true;
    }
    return current;
}

// Holds addresses, not copies, so an entry cannot differ from its constant. A new constant needs a
// row here and a higher STRING_CONSTANT_COUNT; if the count is raised without a row, the last
// entry holds null pointers.
const StringConstantEntry stringConstantTable[STRING_CONSTANT_COUNT] = {
    {"FONT_WEIGHT_NORMAL", &FONT_WEIGHT_NORMAL},
    {"MML_APPLY", &MML_APPLY},
    {"MML_BOLD", &MML_BOLD},
    {"MML_BVAR", &MML_BVAR},
    {"MML_CLOSE", &MML_CLOSE},
    {"MML_CN", &MML_CN},
    {"MML_EMPTY", &MML_EMPTY},
    {"MML_EQ", &MML_EQ},
    {"MML_EXPONENTIAL_E", &MML_EXPONENTIAL_E},
    {"MML_FENCE", &MML_FENCE},
    {"MML_IMAGINARY_I", &MML_IMAGINARY_I},
    {"MML_INTEGER", &MML_INTEGER},
    {"MML_INVISIBLE_TIMES", &MML_INVISIBLE_TIMES},
    {"MML_LANGLE", &MML_LANGLE},
    {"MML_LARGEOP", &MML_LARGEOP},
    {"MML_LCEIL", &MML_LCEIL},
    {"MML_LFLOOR", &MML_LFLOOR},
    {"MML_LOG", &MML_LOG},
    {"MML_LOGBASE", &MML_LOGBASE},
    {"MML_MACR", &MML_MACR},
    {"MML_MATH", &MML_MATH},
    {"MML_MATHVARIANT", &MML_MATHVARIANT},
    {"MML_MERROR", &MML_MERROR},
    {"MML_MFENCED", &MML_MFENCED},
    {"MML_MFRAC", &MML_MFRAC},
    {"MML_MI", &MML_MI},
    {"MML_MINUS_ONE", &MML_MINUS_ONE},
    {"MML_MN", &MML_MN},
    {"MML_MO", &MML_MO},
    {"MML_MOVER", &MML_MOVER},
    {"MML_MROOT", &MML_MROOT},
    {"MML_MROW", &MML_MROW},
    {"MML_MSPACE", &MML_MSPACE},
    {"MML_MSQRT", &MML_MSQRT},
    {"MML_MSUB", &MML_MSUB},
    {"MML_MSUP", &MML_MSUP},
    {"MML_MTABLE", &MML_MTABLE},
    {"MML_MTD", &MML_MTD},
    {"MML_MTEXT", &MML_MTEXT},
    {"MML_MTR", &MML_MTR},
    {"MML_NORMAL", &MML_NORMAL},
    {"MML_OPEN", &MML_OPEN},
    {"MML_PLUS", &MML_PLUS},
    {"MML_PLUS_SIGN", &MML_PLUS_SIGN},
    {"MML_RANGLE", &MML_RANGLE},
    {"MML_RCEIL", &MML_RCEIL},
    {"MML_RFLOOR", &MML_RFLOOR},
    {"MML_SEPARATOR", &MML_SEPARATOR},
    {"MML_SET", &MML_SET},
    {"MML_SPACE_TEXT", &MML_SPACE_TEXT},
    {"MML_T", &MML_T},
    {"MML_TEN", &MML_TEN},
    {"MML_TENDSTO", &MML_TENDSTO},
    {"MML_TRUE", &MML_TRUE},
    {"MML_TYPE", &MML_TYPE},
    {"MML_VERBAR", &MML_VERBAR},
};
