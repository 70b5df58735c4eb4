#ifndef FRELLANGUAGE_H
#define FRELLANGUAGE_H

#include "EquantoGlobal.h"
#include "BaseParser.h"
#include "LAuto.h"
#include "LDigit.h"
#include "Lex.h"
#include "ParseTables.h"

#include <QString>
#include <vector>

class DiagnosticList;
class FrelCompileContext;

// Syntax tree of a frame-geometry program. Every node owns its children.
class EQUANTO_EXPORT FBAST_Node
{
public:
    enum Kind { KindExpr = 1, KindAssign = 2, KindValue = 3, KindVariable = 4, KindFunction = 5, KindCompound = 6 };

    explicit FBAST_Node(int kind = 0) : kind(kind), line(-1) {}
    FBAST_Node(const FBAST_Node &) = delete;
    FBAST_Node &operator=(const FBAST_Node &) = delete;
    virtual ~FBAST_Node();
    // Appends the node's instructions to the context's program.
    virtual void compile(FrelCompileContext &context) const;
    // A size estimate of what compile emits.
    virtual int instructionCount() const;

    qint32 kind;
    qint32 line;
};

// Negation (right null) and the four arithmetic operations.
class EQUANTO_EXPORT FBAST_Expr : public FBAST_Node
{
public:
    FBAST_Expr(qint32 operation, FBAST_Node *left, FBAST_Node *right);
    ~FBAST_Expr() override;
    void compile(FrelCompileContext &context) const override;
    int instructionCount() const override;

    qint32 operation; // 5 negate, 6 add, 7 subtract, 8 multiply, 9 divide
    FBAST_Node *left;
    FBAST_Node *right;
};

class FBAST_Variable;

class EQUANTO_EXPORT FBAST_Assign : public FBAST_Node
{
public:
    FBAST_Assign(FBAST_Variable *target, FBAST_Node *expression);
    ~FBAST_Assign() override;
    void compile(FrelCompileContext &context) const override;
    int instructionCount() const override;

    FBAST_Variable *target;
    FBAST_Node *expression;
};

class EQUANTO_EXPORT FBAST_Value : public FBAST_Node
{
public:
    explicit FBAST_Value(double number);
    void compile(FrelCompileContext &context) const override;

    double number;
};

class EQUANTO_EXPORT FBAST_Variable : public FBAST_Node
{
public:
    FBAST_Variable(const QString &name, const QString &object);
    void compile(FrelCompileContext &context) const override;

    QString name;
    QString object; // empty for a plain variable
};

class EQUANTO_EXPORT FBAST_Function : public FBAST_Node
{
public:
    FBAST_Function(qint32 function, FBAST_Node *first, FBAST_Node *second);
    ~FBAST_Function() override;
    void compile(FrelCompileContext &context) const override;
    int instructionCount() const override;

    qint32 function; // 10 abs, 11 average, 12 min, 13 max
    FBAST_Node *first;
    FBAST_Node *second; // null for abs
};

class EQUANTO_EXPORT FBAST_Compound : public FBAST_Node
{
public:
    FBAST_Compound();
    ~FBAST_Compound() override;
    void compile(FrelCompileContext &context) const override;
    int instructionCount() const override;

    void append(FBAST_Node *statement) { statements.push_back(statement); }

    std::vector<FBAST_Node *> statements;
};

// Identifiers of the frame-geometry language: a letter or "_", then letters,
// digits and "_".
class EQUANTO_EXPORT LIden : public LCVar
{
public:
    int charClass(QChar c) override;
};

// The lexer of the frame-geometry language: the terminals of FrelToken.
class EQUANTO_EXPORT FrelLex : public Lex
{
public:
    enum { ErrorUnknownSymbol = 1, ErrorUnterminatedComment = 2, ErrorBadNumber = 3 };

    explicit FrelLex(const Source &source);

    Lexeme nextLexeme() override;
    // "/*" ... "*/" and "//" to the end of the line (LF, CR LF or a lone CR).
    int skipComment(Lexeme &lexeme) override;

    // The identifier text and the number a lexeme carries (value = index).
    const QString &textAt(qintptr index) const;
    double numberAt(qintptr index) const;

private:
    Lexeme unknown(Lexeme lx, int skip, int error);

    LDigit m_number;
    LIden m_name;
    std::vector<QString> m_texts;
    std::vector<double> m_numbers;
};

// The parser of the frame-geometry language; its reductions build the tree.
class EQUANTO_EXPORT FrelParser : public BaseParser
{
public:
    FrelParser(const Source &source, ParseTable *table, FBAST_Compound **result);
    ~FrelParser() override;

    const QString &unknownSymbolText() override;
    void onFailure() override;
    void attachSource(const Source &source) override;
    void onStart() override;
    void reduce(int rule) override;

private:
    FrelLex *frelLexer() const { return static_cast<FrelLex *>(lexer); }
    const Lexeme &cell(int rule, int k);
    void push(FBAST_Node *node);
    FBAST_Node *pop();
    void dropNodes();
    bool internalError();

    std::vector<FBAST_Node *> m_nodes;
    FBAST_Compound **m_result;
    bool m_stopped;
};

// Parses a program into a syntax tree: 0 with *result the statement list (the
// caller's), -1 with *result null. Every parser message goes to diagnostics
// (with a line: the list's source name; without one: none) with messageKind.
// LF, CR LF and a lone CR end lines alike.
EQUANTO_EXPORT int compileFrameProgram(const QString &text, FBAST_Compound **result, DiagnosticList &diagnostics,
                                       int messageKind);

#endif // FRELLANGUAGE_H
