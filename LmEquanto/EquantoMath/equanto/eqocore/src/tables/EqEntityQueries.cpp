// Entity queries over the entity name table, the symbol-font entities, and
// the small name tables of content input.
#include "EqEntityQueries.h"

#include "EqEntityTable.h"
#include "EqGlobals.h"
#include "EqPlainTextOperators.h"
#include "EqResourceTables.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"
#include "LDigit.h"
#include "LEntity.h"
#include "NameIndexTable.h"

#include <QHash>

#include <utility>

// In table order; the row number is data (lookups give a name's later row).
const SymbolFontEntity symbolFontEntities[SYMBOL_FONT_ENTITY_COUNT] = {
    {"&Agr;", 0x0041, 0},
    {"&Bgr;", 0x0042, 0},
    {"&KHgr;", 0x0043, 0},
    {"&Delta;", 0x0044, 0},
    {"&Egr;", 0x0045, 0},
    {"&Phi;", 0x0046, 0},
    {"&Gamma;", 0x0047, 0},
    {"&EEgr;", 0x0048, 0},
    {"&Igr;", 0x0049, 0},
    {"&thetav;", 0x004A, 0},
    {"&Kgr;", 0x004B, 0},
    {"&Lambda;", 0x004C, 0},
    {"&Mgr;", 0x004D, 0},
    {"&Ngr;", 0x004E, 0},
    {"&Ogr;", 0x004F, 0},
    {"&Pi;", 0x0050, 0},
    {"&Theta;", 0x0051, 0},
    {"&Rgr;", 0x0052, 0},
    {"&Sigma;", 0x0053, 0},
    {"&Tgr;", 0x0054, 0},
    {"&Upsi;", 0x0055, 0},
    {"&sigmav;", 0x0056, 0},
    {"&Omega;", 0x0057, 0},
    {"&Xi;", 0x0058, 0},
    {"&Psi;", 0x0059, 0},
    {"&Zgr;", 0x005A, 0},
    {"&alpha;", 0x0061, 0},
    {"&beta;", 0x0062, 0},
    {"&chi;", 0x0063, 0},
    {"&delta;", 0x0064, 0},
    {"&epsiv;", 0x0065, 0},
    {"&phi;", 0x0066, 0},
    {"&gamma;", 0x0067, 0},
    {"&eta;", 0x0068, 0},
    {"&iota;", 0x0069, 0},
    {"&phiv;", 0x006A, 0},
    {"&kappa;", 0x006B, 0},
    {"&lambda;", 0x006C, 0},
    {"&mu;", 0x006D, 0},
    {"&nu;", 0x006E, 0},
    {"&ogr;", 0x006F, 0},
    {"&pi;", 0x0070, 0},
    {"&theta;", 0x0071, 0},
    {"&rho;", 0x0072, 0},
    {"&sigma;", 0x0073, 0},
    {"&tau;", 0x0074, 0},
    {"&upsilon;", 0x0075, 0},
    {"&piv;", 0x0076, 0},
    {"&omega;", 0x0077, 0},
    {"&xi;", 0x0078, 0},
    {"&psi;", 0x0079, 0},
    {"&zeta;", 0x007A, 0},
    {"&lt;", 0x003C, 1},
    {"&gt;", 0x003E, 1},
    {"&sol;", 0x002F, 1},
    {"&quot;", 0x0022, 1},
    {"&lcub;", 0x007B, 1},
    {"&rcub;", 0x007D, 1},
    {"&grave;", 0x0060, 1},
    {"&commat;", 0x0040, 1},
    {"&num;", 0x0023, 1},
    {"&circ;", 0x005E, 1},
    {"&amp;", 0x0026, 1},
    {"&lowbar;", 0x005F, 1},
    {"&minus;", 0x002D, 1},
    {"&verbar;", 0x007C, 1},
    {"&bsol;", 0x005C, 1},
    {"&Tab;", 0x0009, 2},
    {"&nbsp;", 0x0020, 2},
    {"&times;", 0x00B4, 0},
    {"&minus;", 0x002D, 0},
    {"&le;", 0x00A3, 0},
    {"&ge;", 0x00B3, 0},
    {"&ne;", 0x00B9, 0},
    {"&not;", 0x00D8, 0},
    {"&and;", 0x00D9, 0},
    {"&or;", 0x00DA, 0},
    {"&isinv;", 0x00CE, 0},
    {"&notin;", 0x00CF, 0},
    {"&cup;", 0x00C8, 0},
    {"&cap;", 0x00C7, 0},
    {"&sub;", 0x00CC, 0},
    {"&sup;", 0x00C9, 0},
    {"&subE;", 0x00CD, 0},
    {"&supE;", 0x00CA, 0},
    {"&vnsub;", 0x00CB, 0},
    {"&emptyv;", 0x00C6, 0},
};

namespace {

// Greek capitals (and omicron) that the symbol-font table names by their ISO
// 8879 Greek entity names, which the HTML/MathML entity list does not carry:
// their characters as that entity set gives them.
const std::pair<const char *, ushort> isoGreekLetters[] = {
    {"&Agr;", 0x0391}, {"&Bgr;", 0x0392}, {"&Egr;", 0x0395}, {"&Zgr;", 0x0396}, {"&EEgr;", 0x0397},
    {"&Igr;", 0x0399}, {"&Kgr;", 0x039A}, {"&Mgr;", 0x039C}, {"&Ngr;", 0x039D}, {"&Ogr;", 0x039F},
    {"&Rgr;", 0x03A1}, {"&Tgr;", 0x03A4}, {"&KHgr;", 0x03A7}, {"&ogr;", 0x03BF}};

// The character of a reference: the entity table's, else the ISO Greek one.
QString referenceCharacter(const QString &name)
{
    const QString fromTable = entityNameText(name);
    if (!fromTable.isEmpty())
        return fromTable;
    for (const auto &g : isoGreekLetters) {
        if (name == QLatin1String(g.first))
            return QString(QChar(g.second));
    }
    return QString();
}

struct SymbolFontMaps
{
    QHash<ushort, QString> unicodeOf; // Symbol-encoded character -> its entity's character
    SymbolFontMaps()
    {
        for (int i = 0; i < SYMBOL_FONT_ENTITY_COUNT; ++i) {
            const SymbolFontEntity &e = symbolFontEntities[i];
            const QString name = QString::fromLatin1(e.name);
            if (e.kind == 0) {
                const QString character = referenceCharacter(name);
                if (!character.isEmpty())
                    unicodeOf.insert(e.text, character);
            }
        }
    }
};

const SymbolFontMaps &symbolFontMaps()
{
    static const SymbolFontMaps maps;
    return maps;
}

LCEntity &entityAutomaton()
{
    static LCEntity automaton;
    return automaton;
}

// One run of the reference automaton over text from position at: its result
// (0 none, 1 a name, 2 a numeric reference), the characters it took and, for
// a numeric reference, the code.
struct EntityRun
{
    int result = 0;
    int length = 0;
    quint16 code = 0;
};

EntityRun runEntity(const QString &text, int at)
{
    LCEntity &automaton = entityAutomaton();
    resetEntityAutomaton();
    EntityRun r;
    r.result = automaton.run(text.midRef(at));
    r.length = automaton.consumed;
    r.code = automaton.code;
    resetEntityAutomaton();
    if (r.result == 0)
        r.length = 0;
    return r;
}

// The identifier of a text button whose value is name, or empty.
QString textButtonFor(const QString &name)
{
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int toolbar = -1, button = -1;
    if (!set || set->findButtonByValue(name, toolbar, button) != 0)
        return QString();
    const FXmlBtn &b = set->at(toolbar).at(button);
    return b.kind == FBtn::KindText ? b.id : QString();
}

// Row + 1 of a reference among all entity names, 0 when absent.
int entityRow(const QString &reference)
{
    const int number = entityKeywordTable().lookup(reference);
    return number >= 1 && number <= ENTITY_TABLE_SIZE ? number : 0;
}

enum { KindUnset = -1000 };

void splitIntoRuns(QVector<QString> &pieces, QVector<qint32> &kinds, const QString &text, const QString &element)
{
    pieces.clear();
    kinds.clear();
    if (text.isEmpty()) {
        pieces << text;
        kinds << tokenTagKind(text, element);
        return;
    }
    QString run;
    int kind = KindUnset;
    auto endRun = [&]() {
        if (run.isEmpty() && kind == KindUnset)
            return;
        if (kind == KindUnset)
            kind = tokenTagKind(run, element);
        if (!kinds.isEmpty() && kinds.last() == kind && kind != ENTITY_RUN_CHARACTER && kind != ENTITY_RUN_BUTTON)
            pieces.last() += run;
        else {
            pieces << run;
            kinds << kind;
        }
        run.clear();
        kind = KindUnset;
    };
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run += QLatin1Char(' ');
            while (i < n && text.at(i).isSpace())
                ++i;
            continue;
        }
        if (c != QLatin1Char('&')) {
            run += c;
            ++i;
            continue;
        }
        if (!run.isEmpty()) {
            endRun();
            continue; // the "&" starts the next run
        }
        const EntityRun e = runEntity(text, i);
        if (e.result == 2) {
            const QString id = textButtonFor(entityNameForCode(e.code));
            if (!id.isEmpty()) {
                run = id;
                kind = ENTITY_RUN_BUTTON;
            } else {
                run = QChar(e.code);
                kind = ENTITY_RUN_CHARACTER;
            }
            i += e.length;
            endRun();
            continue;
        }
        if (e.result == 1) {
            const QString name = text.mid(i, e.length);
            const int row = entityRow(name);
            const bool known = row > 0 && !entityNames[row - 1].isEmpty();
            const QString id = known ? textButtonFor(name) : QString();
            const int symbolRow = symbolFontEntityRow(name);
            if (!id.isEmpty()) {
                run = id;
                kind = ENTITY_RUN_BUTTON;
            } else if (symbolRow > 0) {
                const SymbolFontEntity &s = symbolFontEntities[symbolRow - 1];
                run = QChar(s.text);
                if (s.kind == 0) {
                    kind = 0;
                } else if (s.kind == 1) {
                    kind = tokenTagKind(run, element);
                    if (kind == 4)
                        kind = 8;
                } else {
                    kind = 9;
                }
            } else if (known) {
                run = QChar(entityCodes[row - 1]);
                kind = ENTITY_RUN_CHARACTER;
            } else {
                run += QLatin1Char('&');
                ++i;
                continue;
            }
            i += e.length;
            endRun();
            continue;
        }
        // An "&" that starts no reference is a plain character.
        run += c;
        ++i;
    }
    endRun();
}

} // namespace

int symbolFontEntityRow(const QString &reference)
{
    const int number = symbolFontKeywordTable().lookup(reference);
    return number >= 1 && number <= SYMBOL_FONT_ENTITY_COUNT ? number : 0;
}

QString symbolFontToUnicode(const QString &text)
{
    const auto &map = symbolFontMaps().unicodeOf;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto it = map.constFind(c.unicode());
        out += it == map.constEnd() ? QString(c) : it.value();
    }
    return out;
}

void resetEntityAutomaton()
{
    LCEntity &automaton = entityAutomaton();
    automaton.restart();
    automaton.text.clear();
}

QString entityNameForCode(quint16 code)
{
    return entityCodeNameMap().value(code);
}


quint16 entityCharCode(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() == 1)
        return text.at(0).unicode();
    const EntityRun e = runEntity(text, 0);
    if (e.result == 2)
        return e.code;
    if (e.result == 1) {
        const int row = entityRow(text.left(e.length));
        return row > 0 ? entityCodes[row - 1] : 0;
    }
    return 0;
}

QString entityReferencesDecoded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n;) {
        if (text.at(i) == QLatin1Char('&')) {
            const EntityRun e = runEntity(text, i);
            quint16 code = 0;
            if (e.result == 2) {
                code = e.code;
            } else if (e.result == 1) {
                const int row = entityRow(text.mid(i, e.length));
                code = row > 0 ? entityCodes[row - 1] : 0;
            }
            if (code != 0 && e.length > 0) {
                out += QChar(code);
                i += e.length;
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

void replaceNumericReferences(QString &out, const QString &text)
{
    out.clear();
    const int n = text.size();
    for (int i = 0; i < n;) {
        if (text.at(i) == QLatin1Char('&')) {
            const EntityRun e = runEntity(text, i);
            if (e.result == 2) {
                const QString name = entityNameForCode(e.code);
                out += name.isEmpty() ? text.mid(i, e.length) : name;
                i += e.length;
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
}

void entityTableQuery(QVector<QString> &pieces, QVector<qint32> &kinds, QString &text, const QString &elementName,
                      int mode, quint16 &code)
{
    switch (mode) {
    case EntityQueryLoad:
        symbolFontMaps();
        return;
    case EntityQueryCode:
        code = entityCharCode(text);
        return;
    case EntityQueryReplace: {
        QString out;
        replaceNumericReferences(out, text);
        text = out;
        return;
    }
    case EntityQueryName: {
        const EntityRun e = runEntity(text, 0);
        if (e.result == 2) {
            const QString name = entityNameForCode(e.code);
            if (!name.isEmpty())
                text = name;
        }
        return;
    }
    default:
        splitIntoRuns(pieces, kinds, text, elementName);
        return;
    }
}

// --- content input --------------------------------------------------------------

QString elementNameForCode(int code)
{
    return mmlElementName(code);
}

bool isSingleChar(const QString &text, QChar c)
{
    return text.size() == 1 && text.at(0) == c;
}

int contentElementForRun(QString &elementName, QString &tokenText, const QString &run, int kind)
{
    enum { NoElement = 179, AssignCode = 32 };
    if (tokenText.isEmpty())
        return -1;
    LSDigit number;
    number.restart();
    if (number.run(tokenText) > 0) {
        elementName = QStringLiteral("cn");
        return 0;
    }
    if (kind == 1 || (kind >= 3 && kind <= 12)) {
        for (int i = 0; i < PLAIN_TEXT_OPERATOR_COUNT; ++i) {
            const int code = plainTextOperatorElementCodes[i];
            if (code == NoElement || plainTextOperatorSymbols[i] != run)
                continue;
            elementName = elementNameForCode(code);
            const bool keepText =
                code == AssignCode && (isSingleChar(run, QChar(0x2254)) || isSingleChar(run, QLatin1Char(':')));
            if (!keepText)
                tokenText.clear();
            return 0;
        }
        for (const QChar c : run) {
            if (!c.isSpace()) {
                elementName = QStringLiteral("ci");
                return 0;
            }
        }
        return -1;
    }
    if (kind == ENTITY_RUN_BUTTON) {
        FBtnToolbarSet *set = globalsStorage().toolbarSet();
        const FXmlBtn *button = set ? set->buttonById(run) : nullptr;
        if (!button)
            return -1;
        for (int i = 0; i < PRESENTATION_BUTTON_COUNT; ++i) {
            const int code = presentationButtonElementCodes[i];
            if (code == NoElement || presentationButtonIds[i] != button->id)
                continue;
            elementName = elementNameForCode(code);
            if (!(code == AssignCode && button->id == QLatin1String("@assign")))
                tokenText.clear();
            return 0;
        }
        return -1;
    }
    return -1;
}

int contentFunctionText(int code, QString &base, QString &superscript)
{
    struct Row
    {
        int code;
        const char *base;
        const char *superscript;
    };
    static const Row rows[] = {{99, "&nabla;", "2"},      {145, "&sigma;", "2"},      {131, "sin", "&minus;1"},
                               {132, "cos", "&minus;1"},  {133, "tan", "&minus;1"},   {134, "cosh", "&minus;1"},
                               {135, "cot", "&minus;1"},  {136, "coth", "&minus;1"},  {137, "csc", "&minus;1"},
                               {138, "csch", "&minus;1"}, {139, "sec", "&minus;1"},   {140, "sech", "&minus;1"},
                               {141, "sinh", "&minus;1"}, {142, "tanh", "&minus;1"}};
    for (const Row &r : rows) {
        if (r.code == code) {
            base = QString::fromLatin1(r.base);
            superscript = QString::fromLatin1(r.superscript);
            return 0;
        }
    }
    return -1;
}

bool slotInheritsPriority(const QString &templateName, int slotIndex)
{
    static const char *const never[] = {"@fraction", "@sqrt", "@floor", "@ceil", "@abs", "@norm", "<>"};
    for (const char *name : never) {
        if (templateName == QLatin1String(name))
            return false;
    }
    if (templateName == QLatin1String("@sup") || templateName == QLatin1String("@sub"))
        return slotIndex >= 0 && slotIndex != 1;
    return true;
}
