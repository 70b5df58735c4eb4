#ifndef EQENTITYQUERIES_H
#define EQENTITYQUERIES_H

#include "EquantoGlobal.h"

#include <QString>
#include <QVector>

// The symbol-font entities: the references whose glyphs the "Symbol" family
// (the greek text style) draws at a Latin code, and a few plain characters.
// Kind 0: text is the Symbol-encoding character; 1 and 2: a plain character.
enum { SYMBOL_FONT_ENTITY_COUNT = 87 };
struct SymbolFontEntity
{
    const char *name;
    ushort text;
    int kind;
};
extern EQUANTO_EXPORT const SymbolFontEntity symbolFontEntities[SYMBOL_FONT_ENTITY_COUNT];
// Row + 1 of a reference in the symbol-font table (a name on two rows: the
// later), 0 when absent.
EQUANTO_EXPORT int symbolFontEntityRow(const QString &reference);
// The Unicode text of a Symbol-encoded text: each character that a kind-0 row
// places stands for its entity's character; others stay.
EQUANTO_EXPORT QString symbolFontToUnicode(const QString &text);

// Queries over the entity tables.
enum EntityQueryMode {
    EntityQueryRuns = -2,    // split a token text into styled runs
    EntityQueryLoad = -1,    // only make sure the tables exist
    EntityQueryCode = -3,    // code of a character or of the first reference
    EntityQueryReplace = -4, // numeric references by name
    EntityQueryName = -5     // a numeric reference by name
};

// Run kinds besides the text style numbers 0..12.
enum { ENTITY_RUN_CHARACTER = -2, ENTITY_RUN_BUTTON = -3 };

// Mode -2 (and any mode not listed): pieces and kinds receive the runs of
// text and their kinds (a text style number, -2 one character from an entity,
// -3 the identifier of a text button that stands for the entity). Mode -3:
// code; mode -5: text rewritten; mode -4: text rewritten as
// replaceNumericReferences does.
EQUANTO_EXPORT void entityTableQuery(QVector<QString> &pieces, QVector<qint32> &kinds, QString &text,
                                     const QString &elementName, int mode, quint16 &code);
// 0 for an empty text; the code of a single character; the character of the
// reference at the start of text (0 for none or an unknown name).
EQUANTO_EXPORT quint16 entityCharCode(const QString &text);
// Every reference the entity tables know (named or numeric) replaced by its
// character; other text, unknown names included, stays as written.
EQUANTO_EXPORT QString entityReferencesDecoded(const QString &text);
// Numeric references become their entity names where there is one.
EQUANTO_EXPORT void replaceNumericReferences(QString &out, const QString &text);
// The entity name of a character code, empty when none.
EQUANTO_EXPORT QString entityNameForCode(quint16 code);
// Puts the shared reference automaton back to its start.
EQUANTO_EXPORT void resetEntityAutomaton();

// Content input.
// The content element of a run of a token's text (kind: its run kind): "cn"
// for a number, the element of a typed operator, "ci" for other text, the
// element of a text button's template; 0, or -1 when there is none. tokenText
// is emptied where the element says it all.
EQUANTO_EXPORT int contentElementForRun(QString &elementName, QString &tokenText, const QString &run, int kind);
// The name of an element code, empty outside the codes.
EQUANTO_EXPORT QString elementNameForCode(int code);
EQUANTO_EXPORT bool isSingleChar(const QString &text, QChar c);
// Base and superscript of the functions written as a power (laplacian,
// variance, the inverse functions): 0, or -1 for any other code.
EQUANTO_EXPORT int contentFunctionText(int code, QString &base, QString &superscript);
// Whether a slot of a template keeps the enclosing operator's priority.
EQUANTO_EXPORT bool slotInheritsPriority(const QString &templateName, int slotIndex);

#endif // EQENTITYQUERIES_H
