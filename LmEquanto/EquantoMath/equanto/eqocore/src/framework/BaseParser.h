#ifndef EQUANTO_BASEPARSER_H
#define EQUANTO_BASEPARSER_H

#include "EquantoGlobal.h"
#include "Lex.h"
#include "Lexeme.h"
#include "MArray.h"

#include <QString>
#include <cstddef>
#include <vector>

// A loaded LR parse table. It owns only its row-pointer array; everything else
// points into the constant table image.
//
// Image layout (unsigned 16-bit numbers in machine byte order):
//   bytes 0-11  "QX Dombarel" and NUL
//   12 states, 14 rules, 16 terminals, 18 nonterminals, 20 checksum (sum of
//   all action cells mod 65536), then the left symbol of each rule, the length
//   of each rule, then one row of cells per state (one cell per symbol;
//   nonterminals first, then terminals, the last one being end of input).
// Cell: top two bits the action (0 accept, 1 error, 2 shift/goto, 3 reduce),
// low 14 bits the argument (new state or rule number).
struct EQUANTO_EXPORT ParseTable
{
    ParseTable() = default;
    ~ParseTable();
    ParseTable(const ParseTable &) = delete;
    ParseTable &operator=(const ParseTable &) = delete;

    const quint16 **rows = nullptr;
    const quint16 *ruleLeft = nullptr;
    const quint16 *ruleLength = nullptr;
    quint16 ruleCount = 0;
    quint16 rowCount = 0;
    quint16 columnCount = 0;
    quint16 terminalCount = 0;
    quint16 nonterminalCount = 0;
};

enum ParseAction {
    PARSE_ACCEPT = 0,
    PARSE_ERROR = 1,
    PARSE_SHIFT = 2,
    PARSE_REDUCE = 3
};

inline int parseCellAction(quint16 cell) { return cell >> 14; }
inline int parseCellArgument(quint16 cell) { return cell & 0x3FFF; }

// Loads a table image: null when the signature or the checksum is wrong.
EQUANTO_EXPORT ParseTable *loadParseTable(const unsigned char *image);
// The same for an image of known size: also null when the image is shorter
// than its counts announce, or its rule and cell numbers leave the table.
EQUANTO_EXPORT ParseTable *loadParseTable(const unsigned char *image, std::size_t size);

struct ParserMessage
{
    QString text;
    int line = 0;

    ParserMessage() = default;
    ParserMessage(const QString &t, int l) : text(t), line(l) {}
};

// Shift-reduce parser driven by a loaded LR table. A concrete parser derives
// from it, makes its lexer in attachSource() and builds its result in reduce().
class EQUANTO_EXPORT BaseParser
{
public:
    enum { ParseOk = 0, ParseFailed = 0xFFFF };
    enum { DefaultStackLimit = 65535 };

    // Takes ownership of table (which may be null: parse() then fails).
    BaseParser(const Source &source, ParseTable *table);
    virtual ~BaseParser();

    BaseParser(const BaseParser &) = delete;
    BaseParser &operator=(const BaseParser &) = delete;

    // 0 when the text was accepted without any message, 0xFFFF otherwise.
    int parse();

    // Message for a lexeme of kind 0. The base: "Unknown symbol".
    virtual const QString &unknownSymbolText();
    // Called at a syntax error and when the text is accepted with messages
    // present. The base sets failed.
    virtual void onFailure();
    // Makes the lexer over source. The base sets lexer to null.
    virtual void attachSource(const Source &source);
    virtual void onStart();
    virtual void onAccept();
    virtual void onAction(const quint16 *cell);
    // Semantic action of rule; the right side is the top ruleLength cells of
    // values (the first at valueCount - length).
    virtual void reduce(int rule);
    // 1: end the parse at the first syntax error. The base returns 1.
    virtual int stopOnError();

    // Most cells each stack may hold (at most 65535); a deeper parse fails
    // with "Nesting too deep". Lower it where deep input is not wanted.
    void setStackLimit(int limit);
    int stackLimit() const { return m_stackLimit; }

    // The value cell i (0 = bottom) of the stack, or null outside the used part.
    Lexeme *valueAt(int i);
    // The cell k places below the top of the value stack (0 = top), or null.
    Lexeme *valueFromTop(int k);

    bool failed;
    std::vector<ParserMessage> *notes;
    std::vector<ParserMessage> *errors;
    ParseTable *table;
    Lex *lexer;
    MArray<Lexeme> values;
    MArray<quint16> states;
    quint16 valueCount;
    quint16 stateCount;

private:
    int failParse(const QString &message);
    int m_stackLimit;
};

// The parse table images compiled into the library, generated from their
// grammars. See ParseTables.h.
#include "ParseTables.h"

#endif // EQUANTO_BASEPARSER_H
