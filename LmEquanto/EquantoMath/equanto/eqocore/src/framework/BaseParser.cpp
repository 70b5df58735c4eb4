/*
 * Checks a parse table image, builds row pointers into it, and runs a shift-reduce parse over the
 * lexemes of an attached lexer. The parse loop keeps a state stack and a value stack in step, with
 * one more state than values. A reduction calls the virtual reduce(), pops the right side, and
 * feeds the left symbol back through the table before the saved lookahead is tried again. Problems
 * are collected in errors, and an accept counts as success only when that list is empty.
 */
#include "BaseParser.h"

#include <cstring>

namespace {

const char tableSignature[] = "QX Dombarel"; // 11 characters and NUL
// The 12 signature bytes plus five 16-bit counts: 12 + 5 * 2 = 22.
const int headerSize = 22;
// Bounds a parse that goes on after errors, which might otherwise keep adding messages without
// end.
const int maxMessagesPerParse = 1000;

inline quint16 readWord(const unsigned char *image, std::size_t offset)
{
    quint16 v;
    std::memcpy(&v, image + offset, sizeof v);
    return v;
}

// With sized false, size is ignored and the image must hold everything its counts announce, since
// the checksum loop reads all cells.
ParseTable *buildTable(const unsigned char *image, std::size_t size, bool sized)
{
    if (!image)
        return nullptr;
    if (sized && size < static_cast<std::size_t>(headerSize))
        return nullptr;
    // sizeof takes in the closing NUL, so all 12 bytes are compared.
    if (std::memcmp(image, tableSignature, sizeof tableSignature) != 0)
        return nullptr;
    // Cells are read in place as 16-bit words.
    if (reinterpret_cast<quintptr>(image) % alignof(quint16) != 0)
        return nullptr;

    const quint16 rowCount = readWord(image, 12);
    const quint16 ruleCount = readWord(image, 14);
    const quint16 terminals = readWord(image, 16);
    const quint16 nonterminals = readWord(image, 18);
    const quint16 checksum = readWord(image, 20);
    // Added as unsigned so that the sum of two 16-bit counts cannot wrap before the test against
    // 0xFFFF, the most columnCount can hold.
    const unsigned columns = unsigned(terminals) + unsigned(nonterminals);
    if (columns > 0xFFFF || rowCount == 0 || columns == 0)
        return nullptr;

    // A rule takes two words, left symbol and length. With 10 rules the cells start at byte 22 +
    // 40 = 62, which is word 31.
    const std::size_t cellsOffset = headerSize + 4u * ruleCount;
    const std::size_t cellCount = std::size_t(rowCount) * columns;
    if (sized && size < cellsOffset + 2u * cellCount)
        return nullptr;

    const quint16 *words = reinterpret_cast<const quint16 *>(image);
    const quint16 *cells = words + cellsOffset / 2;
    quint16 sum = 0;
    for (std::size_t i = 0; i < cellCount; ++i)
        sum = quint16(sum + cells[i]);
    if (sum != checksum)
        return nullptr;

    const quint16 *ruleLeft = words + headerSize / 2;
    const quint16 *ruleLength = ruleLeft + ruleCount;
    // Tables loaded without a size skip these checks; parse() tests states, symbols and rule
    // numbers again as it uses them.
    if (sized) {
        // An image of known size is also checked for numbers outside the table.
        for (unsigned r = 0; r < ruleCount; ++r) {
            if (ruleLeft[r] < 1 || ruleLeft[r] > nonterminals)
                return nullptr;
        }
        for (std::size_t i = 0; i < cellCount; ++i) {
            const int action = parseCellAction(cells[i]);
            const int arg = parseCellArgument(cells[i]);
            if (action == PARSE_SHIFT && (arg < 1 || arg > rowCount))
                return nullptr;
            if (action == PARSE_REDUCE && (arg < 1 || arg > ruleCount))
                return nullptr;
        }
    }

    // The table keeps pointers into the image, so the image must outlive it.
    ParseTable *table = new ParseTable;
    table->rows = new const quint16 *[rowCount];
    for (unsigned s = 0; s < rowCount; ++s)
        table->rows[s] = cells + std::size_t(s) * columns;
    table->ruleLeft = ruleLeft;
    table->ruleLength = ruleLength;
    table->ruleCount = ruleCount;
    table->rowCount = rowCount;
    table->columnCount = quint16(columns);
    table->terminalCount = terminals;
    table->nonterminalCount = nonterminals;
    return table;
}

} // namespace

ParseTable::~ParseTable()
{
    delete[] rows;
}

ParseTable *loadParseTable(const unsigned char *image)
{
    return buildTable(image, 0, false);
}

ParseTable *loadParseTable(const unsigned char *image, std::size_t size)
{
    return buildTable(image, size, true);
}

BaseParser::BaseParser(const Source &source, ParseTable *t)
    : failed(false),
      notes(new std::vector<ParserMessage>),
      errors(new std::vector<ParserMessage>),
      table(t),
      lexer(nullptr),
      values(16, 32),
      states(16, 32),
      valueCount(0),
      stateCount(0),
      m_stackLimit(DefaultStackLimit)
{
    // The base's attachSource (virtual calls from a constructor stay here);
    // a concrete parser calls its own attachSource from its constructor.
    BaseParser::attachSource(source);
}

// The parser owns its lexer, so attachSource() in a derived class must create it with new.
BaseParser::~BaseParser()
{
    delete lexer;
    delete table;
    delete notes;
    delete errors;
}

const QString &BaseParser::unknownSymbolText()
{
    static const QString text = QStringLiteral("Unknown symbol");
    return text;
}

void BaseParser::onFailure()
{
    failed = true;
}

void BaseParser::attachSource(const Source &)
{
    lexer = nullptr;
}

void BaseParser::onStart() {}
void BaseParser::onAccept() {}
void BaseParser::onAction(const quint16 *) {}
void BaseParser::reduce(int) {}

int BaseParser::stopOnError()
{
    return 1;
}

// Two cells are the least that work: the start state and one shifted symbol. The upper bound keeps
// the 16-bit stack counters from wrapping.
void BaseParser::setStackLimit(int limit)
{
    if (limit < 2)
        limit = 2;
    if (limit > DefaultStackLimit)
        limit = DefaultStackLimit;
    m_stackLimit = limit;
}

Lexeme *BaseParser::valueAt(int i)
{
    if (i < 0 || i >= valueCount)
        return nullptr;
    return values.item(i);
}

// With 5 values, k = 0 reads cell 4. A k below 0 or above 4 falls outside the used part and gives
// null through valueAt().
Lexeme *BaseParser::valueFromTop(int k)
{
    return valueAt(int(valueCount) - 1 - k);
}

int BaseParser::failParse(const QString &message)
{
    onFailure();
    errors->push_back(ParserMessage(message, lexer ? lexer->line : 0));
    return ParseFailed;
}

int BaseParser::parse()
{
    // Runs before the table and lexer checks, so it is called even for a parse that fails at once.
    onStart();
    if (!table || !table->rows)
        return failParse(QStringLiteral("Parse table not loaded"));
    if (!lexer)
        return failParse(QStringLiteral("No lexer attached"));

    values.clear();
    states.clear();
    valueCount = 0;
    stateCount = 0;
    // States are numbered from 1, and state 1 is the start. This bottom cell has no partner on the
    // value stack.
    states.at(stateCount++) = 1;
    int state = 1;

    // Read fetches a lexeme, Goto presents the symbol just reduced, and Lookahead presents again
    // the lexeme that caused the reduction. A run of reductions therefore consumes no input.
    enum Mode { Read, Lookahead, Goto } mode = Read;
    Lexeme current;
    Lexeme lookahead;
    Lexeme reduced;
    const std::size_t messagesAtStart = errors->size();

    for (;;) {
        if (errors->size() - messagesAtStart >= std::size_t(maxMessagesPerParse))
            return failParse(QStringLiteral("Too many errors"));

        switch (mode) {
        case Read: {
            Lexeme next = lexer->nextLexeme();
            // The unknown lexeme is dropped and reading goes on in the same state. onFailure() is
            // not called here; the message makes a later accept fail.
            if (next.kind == 0) {
                errors->push_back(ParserMessage(unknownSymbolText(), lexer->line));
                continue;
            }
            current = next;
            lookahead = next;
            break;
        }
        case Lookahead:
            current = lookahead;
            mode = Read;
            break;
        // The mode is moved on before the cell is looked up, so after the goto the saved lookahead
        // comes next.
        case Goto:
            current = reduced;
            mode = Lookahead;
            break;
        }

        if (state < 1 || state > table->rowCount)
            return failParse(QStringLiteral("Internal error"));
        if (current.kind < 1 || current.kind > table->columnCount) {
            // A kind the grammar does not know: a syntax error.
            onFailure();
            errors->push_back(ParserMessage(QStringLiteral("Syntax error"), lexer->line));
            if (stopOnError() == 1)
                return ParseFailed;
            continue;
        }

        // States and kinds count from 1, the arrays from 0: state 3 with kind 5 reads rows[2][4].
        const quint16 *cell = &table->rows[state - 1][current.kind - 1];
        onAction(cell);
        const int arg = parseCellArgument(*cell);

        switch (parseCellAction(*cell)) {
        // Also carries out gotos: a reduced symbol is pushed with its new state just like a lexeme
        // that was read.
        case PARSE_SHIFT: {
            if (arg < 1 || arg > table->rowCount)
                return failParse(QStringLiteral("Internal error"));
            // Tested before the push, so a limit of 2 lets one symbol in above the start state and
            // refuses the next.
            if (int(stateCount) >= m_stackLimit)
                return failParse(QStringLiteral("Nesting too deep"));
            state = arg;
            states.at(stateCount++) = quint16(arg);
            values.at(valueCount++) = current;
            break;
        }
        case PARSE_REDUCE: {
            if (arg < 1 || arg > table->ruleCount)
                return failParse(QStringLiteral("Internal error"));
            const int length = table->ruleLength[arg - 1];
            // The right side must be on the value stack, and at least one state must remain below
            // it to continue from.
            if (length > int(valueCount) || length >= int(stateCount))
                return failParse(QStringLiteral("Internal error"));
            // Called before the pop, while the right side is still on top of the value stack for
            // valueFromTop().
            reduce(arg);
            // reduce() must leave the stacks as they were; check anyway.
            if (length > int(valueCount) || length >= int(stateCount))
                return failParse(QStringLiteral("Internal error"));
            reduced = Lexeme();
            reduced.kind = table->ruleLeft[arg - 1];
            if (length > 0) {
                // The new symbol takes the position of its first part; an empty rule has none and
                // uses the lexer's current position.
                const Lexeme &first = values[std::size_t(valueCount - length)];
                reduced.line = first.line;
                reduced.column = first.column;
            } else {
                reduced.line = lexer->line;
                reduced.column = lexer->column;
            }
            // With 5 values, 6 states and a rule of length 3, 2 values and 3 states remain, and
            // parsing resumes from states[2].
            valueCount = quint16(valueCount - length);
            stateCount = quint16(stateCount - length);
            state = states[std::size_t(stateCount - 1)];
            mode = Goto;
            break;
        }
        case PARSE_ERROR:
            onFailure();
            errors->push_back(ParserMessage(QStringLiteral("Syntax error"), lexer->line));
            // If the parse goes on, the offending symbol is not pushed and the state stays, so the
            // next symbol is tried in its place.
            if (stopOnError() == 1)
                return ParseFailed;
            break;
        case PARSE_ACCEPT:
            // An unknown symbol or a syntax error passed over earlier still turns the accept into
            // a failure, and onAccept() is not called.
            if (errors->empty()) {
                onAccept();
                return ParseOk;
            }
            onFailure();
            return ParseFailed;
        }
    }
}
