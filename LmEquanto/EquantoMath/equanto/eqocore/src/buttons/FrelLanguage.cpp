/*
 * Turns the text of a frame-geometry program into a syntax tree, which can then write itself out
 * as stack-style instructions. compileFrameProgram normalises the text and runs a table-driven
 * parser over it. The lexer keeps names and numbers in side tables and hands out indexes into
 * them, which the parser's reductions read back. Each reduction pops finished subtrees from a node
 * stack and pushes the combined one, until the first rule passes the statement list to the
 * caller's pointer. Compiling the tree is a separate later step in which operands go out before
 * the operation that uses them.
 */
#include "FrelLanguage.h"

#include "EqDiagnostics.h"
#include "FrelProgram.h"

// --- syntax tree ---------------------------------------------------------------

FBAST_Node::~FBAST_Node() = default;

void FBAST_Node::compile(FrelCompileContext &) const {}

// Fits the leaves that inherit it, values and variables, since each of them appends one
// instruction.
int FBAST_Node::instructionCount() const
{
    return 1;
}

FBAST_Expr::FBAST_Expr(qint32 op, FBAST_Node *l, FBAST_Node *r)
    : FBAST_Node(KindExpr), operation(op), left(l), right(r)
{
}

FBAST_Expr::~FBAST_Expr()
{
    delete left;
    delete right;
}

// Emits postfix order: for a - b the instructions are a, b, then 7. Swapping the two operand calls
// would change the meaning of subtraction and division. Negation has no right operand, so it gives
// its operand followed by 5.
void FBAST_Expr::compile(FrelCompileContext &context) const
{
    if (left)
        left->compile(context);
    if (right)
        right->compile(context);
    // A node without operands still appends a None instruction, which matches the 1 that
    // instructionCount reports for it.
    context.appendInstruction(line, left || right ? operation : qint32(GraphicsInstruction::None));
}

int FBAST_Expr::instructionCount() const
{
    // For a + 2 this gives 1 + 1 + 1 = 3.
    return (left ? left->instructionCount() : 0) + (right ? right->instructionCount() : 0) + 1;
}

FBAST_Assign::FBAST_Assign(FBAST_Variable *t, FBAST_Node *e)
    : FBAST_Node(KindAssign), target(t), expression(e)
{
}

FBAST_Assign::~FBAST_Assign()
{
    delete target;
    delete expression;
}

// The target is not compiled as a node, because that would emit a Load of its value. Its names go
// to compileStore after the expression, so the value is computed before it is stored. An
// incomplete assignment emits nothing and counts as 0 below.
void FBAST_Assign::compile(FrelCompileContext &context) const
{
    if (!target || !expression)
        return;
    expression->compile(context);
    context.compileStore(target->object, target->name, line);
}

int FBAST_Assign::instructionCount() const
{
    return target && expression ? expression->instructionCount() + 1 : 0;
}

FBAST_Value::FBAST_Value(double n)
    : FBAST_Node(KindValue), number(n)
{
}

void FBAST_Value::compile(FrelCompileContext &context) const
{
    context.appendInstruction(line, GraphicsInstruction::Push, 0, 0, number);
}

FBAST_Variable::FBAST_Variable(const QString &n, const QString &o)
    : FBAST_Node(KindVariable), name(n), object(o)
{
}

// Appends one instruction whether or not the name resolves. A name that fails pushes 0.0 in place
// of the Load, so the surrounding expression still gets its operand.
void FBAST_Variable::compile(FrelCompileContext &context) const
{
    qint32 a = 0, b = 0;
    if (context.resolve(object, name, line, a, b))
        context.appendInstruction(line, GraphicsInstruction::Load, a, b);
    else
        context.appendInstruction(line, GraphicsInstruction::Push, 0, 0, 0.0);
}

FBAST_Function::FBAST_Function(qint32 f, FBAST_Node *a, FBAST_Node *b)
    : FBAST_Node(KindFunction), function(f), first(a), second(b)
{
}

FBAST_Function::~FBAST_Function()
{
    delete first;
    delete second;
}

void FBAST_Function::compile(FrelCompileContext &context) const
{
    if (first)
        first->compile(context);
    if (second)
        second->compile(context);
    context.appendInstruction(line, function, -1, -1);
}

int FBAST_Function::instructionCount() const
{
    const int a = first ? first->instructionCount() : 1;
    return second ? a + second->instructionCount() + 1 : a + 2;
}

FBAST_Compound::FBAST_Compound()
    : FBAST_Node(KindCompound)
{
    // This is only initial capacity; longer programs make the vector grow.
    statements.reserve(8);
}

FBAST_Compound::~FBAST_Compound()
{
    for (FBAST_Node *n : statements)
        delete n;
}

void FBAST_Compound::compile(FrelCompileContext &context) const
{
    for (FBAST_Node *n : statements) {
        // A null entry still takes up one None instruction, and instructionCount counts it as 1
        // too.
        if (n)
            n->compile(context);
        else
            context.appendInstruction(line, GraphicsInstruction::None);
    }
}

int FBAST_Compound::instructionCount() const
{
    int n = 0;
    for (FBAST_Node *s : statements)
        n += s ? s->instructionCount() : 1;
    return n;
}

// --- lexer ---------------------------------------------------------------------

int LIden::charClass(QChar c)
{
    return LCVar::charClass(c);
}

FrelLex::FrelLex(const Source &source)
    : Lex(source)
{
}

// An index outside the table yields a shared empty string, so the reference can be used either
// way. A reference into the table holds only until the next name is pushed, as the vector may
// reallocate; callers that keep the text must copy it.
const QString &FrelLex::textAt(qintptr index) const
{
    static const QString none;
    return index >= 0 && std::size_t(index) < m_texts.size() ? m_texts[std::size_t(index)] : none;
}

double FrelLex::numberAt(qintptr index) const
{
    return index >= 0 && std::size_t(index) < m_numbers.size() ? m_numbers[std::size_t(index)] : 0.0;
}

// Skips any run of comments and the white space after each. Returns 0 when the next character
// starts no comment, and -1 when a comment reached the end of the text. In the second case
// lexeme.kind tells which sort: 0xFFFF for a line comment, which is legal there, and 0 with
// lexError set for an open block comment.
int FrelLex::skipComment(Lexeme &lexeme)
{
    for (;;) {
        if (peekChar() != QLatin1Char('/'))
            return 0;
        // Looks ahead without consuming, so a lone "/" stays unread and nextLexeme can return it
        // as division.
        const QChar second = position + 1 < text.size() ? text.at(position + 1) : QChar(0);
        if (second == QLatin1Char('/')) {
            getChar();
            getChar();
            // To the end of the line: LF, CR LF or a lone CR.
            for (;;) {
                const QChar c = peekChar();
                if (c.unicode() == 0 || c.unicode() == 0x1A) {
                    lexeme.kind = 0xFFFF;
                    return -1;
                }
                // The line end itself is left unread for the skipWhite loop at the bottom.
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    break;
                getChar();
            }
        } else if (second == QLatin1Char('*')) {
            getChar();
            getChar();
            for (;;) {
                const QChar c = peekChar();
                if (c.unicode() == 0 || c.unicode() == 0x1A) {
                    lexError = ErrorUnterminatedComment;
                    lexeme.kind = 0;
                    return -1;
                }
                if (c == QLatin1Char('*') && position + 1 < text.size() && text.at(position + 1) == QLatin1Char('/')) {
                    getChar();
                    getChar();
                    break;
                }
                getChar();
            }
        } else {
            return 0;
        }
        while (skipWhite()) {
        }
    }
}

// Builds an error lexeme of kind 0, keeping the position already stamped on lx. It consumes up to
// skip characters but stops at the end of the text, and leaves the reason in lexError for
// unknownSymbolText.
Lexeme FrelLex::unknown(Lexeme lx, int skip, int error)
{
    for (int i = 0; i < skip && !(peekChar().unicode() == 0 || peekChar().unicode() == 0x1A); ++i)
        getChar();
    lexError = error;
    lx.kind = 0;
    return lx;
}

Lexeme FrelLex::nextLexeme()
{
    Lexeme lx;
    while (skipWhite()) {
    }
    const int comment = skipComment(lx);
    // Stamped after white space and comments are skipped, so the lexeme carries the position of
    // its own first character.
    stampLexeme(lx);
    if (comment < 0) {
        // A line comment that reaches the end ends the text.
        if (lx.kind == 0xFFFF)
            lx.kind = FREL_END;
        return lx;
    }
    const QChar c = peekChar();
    const ushort u = c.unicode();
    // The end mark is not consumed, so another call returns FREL_END again.
    if (u == 0 || u == 0x1A) {
        lx.kind = FREL_END;
        return lx;
    }
    // A number has to start with a digit: ".5" comes out as FREL_DOT followed by a number.
    if (c.isDigit()) {
        m_number.restart();
        const int accepted = m_number.run(text.midRef(position));
        const int consumed = m_number.consumed;
        // At least one character is skipped even if the matcher consumed none, so the lexer moves
        // forward after a bad number.
        if (accepted == 0)
            return unknown(lx, qMax(consumed, 1), ErrorBadNumber);
        // The matcher ran on a slice of the text, so the lexer's own position has to be advanced
        // by the same count.
        for (int i = 0; i < consumed; ++i)
            getChar();
        m_numbers.push_back(m_number.value(accepted));
        lx.value = qintptr(m_numbers.size() - 1);
        lx.kind = FREL_NUMBER;
        return lx;
    }
    if (c.isLetter() || u == '_') {
        m_name.restart();
        m_name.run(text.midRef(position));
        const int consumed = m_name.consumed;
        for (int i = 0; i < consumed; ++i)
            getChar();
        const QString &name = m_name.text;
        // The comparison is case-sensitive: "abs" is the function word, while "Abs" is an ordinary
        // name.
        if (name == QLatin1String("abs"))
            lx.kind = FREL_ABS;
        else if (name == QLatin1String("average"))
            lx.kind = FREL_AVERAGE;
        else if (name == QLatin1String("min"))
            lx.kind = FREL_MIN;
        else if (name == QLatin1String("max"))
            lx.kind = FREL_MAX;
        else
            lx.kind = FREL_NAME;
        m_texts.push_back(name);
        lx.value = qintptr(m_texts.size() - 1);
        return lx;
    }
    // "+" and "-" share one kind, as do "*" and "/", so the grammar needs one rule per precedence
    // level. The character goes into value, where reduce reads it to choose the operation.
    quint16 kind = 0;
    switch (u) {
    case '=': kind = FREL_ASSIGN; break;
    case '+': case '-': kind = FREL_ADD; break;
    case '*': case '/': kind = FREL_MUL; break;
    case ',': kind = FREL_COMMA; break;
    case '.': kind = FREL_DOT; break;
    case '(': kind = FREL_LPAREN; break;
    case ')': kind = FREL_RPAREN; break;
    case ';': kind = FREL_SEMICOLON; break;
    default:
        return unknown(lx, 1, ErrorUnknownSymbol);
    }
    getChar();
    lx.kind = kind;
    lx.value = u;
    return lx;
}

// --- parser --------------------------------------------------------------------

FrelParser::FrelParser(const Source &source, ParseTable *t, FBAST_Compound **result)
    : BaseParser(source, t), m_result(result), m_stopped(false)
{
    // Installs a FrelLex as the lexer; frelLexer() casts without checking and relies on this.
    FrelParser::attachSource(source);
}

FrelParser::~FrelParser()
{
    // Frees subtrees that were never handed over, such as those left by a parse that stopped
    // halfway.
    dropNodes();
}

const QString &FrelParser::unknownSymbolText()
{
    // The order must follow the error enum in FrelLex: 1 unknown symbol, 2 unterminated comment, 3
    // bad number. Other values fall back to entry 0.
    static const QString texts[4] = {QStringLiteral("Unknown error"), QStringLiteral("Unknown symbol"),
                                     QStringLiteral("Unterminated comment"), QStringLiteral("Bad numeric format")};
    const int error = lexer ? lexer->lexError : 0;
    return texts[error >= 0 && error <= 3 ? error : 0];
}

void FrelParser::dropNodes()
{
    for (FBAST_Node *n : m_nodes)
        delete n;
    m_nodes.clear();
}

// Once m_stopped is set, later calls to reduce do nothing, so no rule works on the emptied node
// stack.
void FrelParser::onFailure()
{
    BaseParser::onFailure();
    dropNodes();
    m_stopped = true;
}

void FrelParser::attachSource(const Source &source)
{
    // The side tables go with the old lexer, so indexes from its lexemes mean nothing to the new
    // one.
    delete lexer;
    lexer = new FrelLex(source);
}

void FrelParser::onStart()
{
    dropNodes();
    m_stopped = false;
    failed = false;
}

// Gives the k-th symbol, counted from 1, on the right side of the rule being reduced. The rule's
// values must still be on top of the value stack. With 7 values and a rule of length 3, k = 2
// reads index 7 - 3 + 2 - 1 = 5. The rule number must be in range, which reduce checks first.
const Lexeme &FrelParser::cell(int rule, int k)
{
    static const Lexeme none;
    const int length = table->ruleLength[rule - 1];
    const Lexeme *lx = valueAt(int(valueCount) - length + k - 1);
    return lx ? *lx : none;
}

void FrelParser::push(FBAST_Node *node)
{
    m_nodes.push_back(node);
}

// Ownership passes to the caller, who must push the node again, attach it to a parent or delete
// it. An empty stack gives null.
FBAST_Node *FrelParser::pop()
{
    if (m_nodes.empty())
        return nullptr;
    FBAST_Node *n = m_nodes.back();
    m_nodes.pop_back();
    return n;
}

// Nodes already popped are out of reach of dropNodes, so callers delete those themselves before
// calling this. The recorded message alone is enough to make compileFrameProgram return -1.
bool FrelParser::internalError()
{
    errors->push_back(ParserMessage(QStringLiteral("Internal error"), lexer ? lexer->line : 0));
    dropNodes();
    m_stopped = true;
    return false;
}

// Rule numbers must match the parse table. Tokens are read through cell, while subtrees come from
// m_nodes, which holds nodes only and no punctuation.
void FrelParser::reduce(int rule)
{
    if (m_stopped || !table || rule < 1 || rule > table->ruleCount)
        return;
    switch (rule) {
    case 1: { // start: program
        FBAST_Node *list = pop();
        if (!list || list->kind != FBAST_Node::KindCompound) {
            delete list;
            internalError();
            break;
        }
        if (m_result) {
            // Deletes an earlier tree first, so the caller's pointer must start out null or own a
            // tree.
            delete *m_result;
            *m_result = static_cast<FBAST_Compound *>(list);
        } else {
            delete list;
        }
        break;
    }
    case 2: { // program: program statement
        FBAST_Node *statement = pop();
        // The list is only looked at, not popped; the statement is appended to it in place.
        FBAST_Node *list = m_nodes.empty() ? nullptr : m_nodes.back();
        if (!statement || !list || list->kind != FBAST_Node::KindCompound) {
            delete statement;
            internalError();
            break;
        }
        static_cast<FBAST_Compound *>(list)->append(statement);
        break;
    }
    case 3: { // program: statement
        FBAST_Node *statement = pop();
        if (!statement) {
            internalError();
            break;
        }
        auto *list = new FBAST_Compound;
        list->line = statement->line;
        list->append(statement);
        push(list);
        break;
    }
    case 4:   // statement: NAME "." NAME "=" expression ";"
    case 5: { // statement: NAME "=" expression ";"
        FBAST_Node *expression = pop();
        if (!expression) {
            internalError();
            break;
        }
        // In "box.width = 2;" cell 1 is the object "box" and cell 3 the name "width". Without an
        // object the name is cell 1 and the object stays empty.
        const Lexeme &nameCell = cell(rule, rule == 4 ? 3 : 1);
        const QString object = rule == 4 ? frelLexer()->textAt(cell(rule, 1).value) : QString();
        auto *target = new FBAST_Variable(frelLexer()->textAt(nameCell.value), object);
        target->line = nameCell.line;
        auto *assign = new FBAST_Assign(target, expression);
        assign->line = nameCell.line;
        push(assign);
        break;
    }
    case 7:   // expression: expression ADD term
    case 9: { // term: term MUL factor
        // The right operand was pushed last, so it comes off first.
        FBAST_Node *right = pop();
        FBAST_Node *left = pop();
        if (!left || !right) {
            delete left;
            delete right;
            internalError();
            break;
        }
        const qintptr sign = cell(rule, 2).value;
        const qint32 op = rule == 7 ? (sign == '-' ? 7 : 6) : (sign == '/' ? 9 : 8);
        auto *e = new FBAST_Expr(op, left, right);
        // An expression spread over several lines takes the line where it begins.
        e->line = left->line;
        push(e);
        break;
    }
    case 10: { // term: ADD term
        if (cell(rule, 1).value != '-')
            break; // "+" changes nothing
        FBAST_Node *term = pop();
        if (!term) {
            internalError();
            break;
        }
        // The null right operand is what makes this a negation of one operand.
        auto *e = new FBAST_Expr(5, term, nullptr);
        e->line = cell(rule, 1).line;
        push(e);
        break;
    }
    case 12: { // primary: NUMBER
        const Lexeme &n = cell(rule, 1);
        auto *v = new FBAST_Value(frelLexer()->numberAt(n.value));
        v->line = n.line;
        push(v);
        break;
    }
    case 13:   // primary: NAME
    case 14: { // primary: NAME "." NAME
        const Lexeme &first = cell(rule, 1);
        auto *v = rule == 13 ? new FBAST_Variable(frelLexer()->textAt(first.value), QString())
                             : new FBAST_Variable(frelLexer()->textAt(cell(rule, 3).value),
                                                  frelLexer()->textAt(first.value));
        v->line = first.line;
        push(v);
        break;
    }
    case 15: { // "abs" "(" expression ")"
        FBAST_Node *a = pop();
        if (!a) {
            internalError();
            break;
        }
        auto *f = new FBAST_Function(10, a, nullptr);
        f->line = cell(rule, 1).line;
        push(f);
        break;
    }
    case 16:
    case 17:
    case 18: { // average, min, max "(" expression "," expression ")"
        FBAST_Node *b = pop();
        FBAST_Node *a = pop();
        if (!a || !b) {
            delete a;
            delete b;
            internalError();
            break;
        }
        // Maps rules 16, 17 and 18 to functions 11 average, 12 min and 13 max, so these rules must
        // stay consecutive and in this order.
        auto *f = new FBAST_Function(rule - 5, a, b);
        f->line = cell(rule, 1).line;
        push(f);
        break;
    }
    default: // 6, 8, 11, 19: the value passes through
        break;
    }
}

// --- driver --------------------------------------------------------------------

int compileFrameProgram(const QString &text, FBAST_Compound **result, DiagnosticList &diagnostics,
                        int messageKind)
{
    if (result)
        *result = nullptr;
    // Lines end in LF, CR LF or a lone CR alike: the reader counts CR LF.
    QString prepared = withCrLfLineEnds(text);
    // The lexer takes a 0 character as the end of the text, so one is added unless it is already
    // there. Empty text is left empty.
    if (!prepared.isEmpty() && prepared.at(prepared.size() - 1).unicode() != 0)
        prepared.append(QChar(0));

    // Must start null, because the first rule deletes whatever this pointer holds.
    FBAST_Compound *tree = nullptr;
    std::vector<ParserMessage> messages;
    int rc = BaseParser::ParseFailed;
    {
        const Source source(prepared);
        FrelParser parser(source, loadParseTable(frelParseTableImage, frelParseTableImageSize), &tree);
        rc = parser.parse();
        // Copied out because the parser and its lists are gone after this block. The tree outlives
        // them, since the reduction gave up ownership of it.
        messages = *parser.errors;
        messages.insert(messages.end(), parser.notes->begin(), parser.notes->end());
    }
    for (const ParserMessage &m : messages) {
        // Messages with no positive line, such as an internal error raised without a lexer, are
        // recorded without a position.
        if (m.line > 0) {
            diagnostics.append(messageKind, m.text, m.line, QString(), -1);
        } else {
            DiagnosticRecord r;
            r.kind = messageKind;
            r.text = m.text;
            diagnostics.appendRecord(r);
        }
    }
    // Any message, even a note, discards the tree, including when the parse itself succeeded.
    if (rc != BaseParser::ParseOk || !messages.empty() || !tree) {
        delete tree;
        return -1;
    }
    // With a null result the call works as a syntax check: diagnostics and return code are the
    // same, and the tree is freed.
    if (result)
        *result = tree;
    else
        delete tree;
    return 0;
}
