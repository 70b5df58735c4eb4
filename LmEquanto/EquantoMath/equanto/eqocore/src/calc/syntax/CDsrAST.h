#ifndef CDSRAST_H
#define CDSRAST_H

// The syntax tree of the calculation language. The translator builds it, the
// analysis types it and resolves every operator, code generation turns it
// into instructions. It also keeps the tokens a textual program carries, so
// it can be written back through a token writer (walkTokens), and prints an
// indented debug dump. Every node owns its children; null children are
// skipped everywhere.

#include "CalcDataTypes.h"
#include "EquantoGlobal.h"
#include "MArray.h"

#include <QtCore/QString>

#include <cstdint>

class SymbolTable;
struct SymbolEntry;
class VM_Dsr;
class CDSR_VMEval;
struct VMInstruction;
typedef MArray<VMInstruction> VMCode;

enum CDsrNodeKind : std::int32_t {
    NK_None = 0,
    NK_StmtList = 1,
    NK_Compound = 2,
    NK_ArgList = 3,
    NK_NullStmt = 4,
    NK_If = 5,
    NK_ConstInt = 6,
    NK_ConstReal = 7,
    NK_ConstString = 8,
    NK_ConstStringList = 9,
    NK_Expr = 10,
    NK_Function = 11,
    NK_IdxListItem = 12,
    NK_CompoundID = 13,
    NK_PrimaryID = 14,
    NK_Special = 15,
    NK_TypeSpec = 16,
    NK_ObjDefAssign = 17,
    NK_ObjDefCompound = 18,
    NK_ObjHead = 19,
    NK_ObjArg = 20,
    NK_Keyword = 21,
    NK_Op = 22,
    NK_Separator = 23,
    NK_Remark = 24,
    NK_Blank = 25,
    NK_LineBreak = 26,
    NK_Unknown = 27
};

// The name of a node kind; "None" outside 1..27.
EQUANTO_EXPORT QString nodeKindName(std::int32_t kind);

class EQUANTO_EXPORT CDsrAST_Node
{
public:
    CDsrAST_Node(const CDsrAST_Node &) = delete;
    CDsrAST_Node &operator=(const CDsrAST_Node &) = delete;
    virtual ~CDsrAST_Node();

    virtual std::int32_t stackResidue() const { return m_stackResidue; }
    // Marks the node as an assignment target.
    virtual void markLValue(SymbolTable *table);
    // Stores the index in every operator node below.
    virtual void setOwnerFunction(std::int32_t index);
    virtual void setLevel(std::int32_t level);
    // Appends the node's instructions to code (the machine's main list or a
    // function's list).
    virtual void generateCode(CDSR_VMEval &machine, VMCode &code);
    // Writes the node's tokens in source order: prefix, own part, suffix.
    virtual void walkTokens(VM_Dsr &writer) const;
    virtual void walkPrefix(VM_Dsr &writer) const;
    virtual void walkSuffix(VM_Dsr &writer) const;
    // One line per node, children at indent + 1.
    virtual void dump(QString &out, const SymbolTable *table, int indent) const;
    // Inside a polynomial or rational-function definition: binds the plain
    // uses of its parameter to the built-in polynomial variable.
    virtual void bindPolynomialVariable(SymbolTable *table, int parameterCount);
    // Gives the node its type (the shared "error" descriptor on failure, each
    // problem reported once where it is found) and its stack residue.
    virtual void analyse(SymbolTable *table);

    // Analyses a child (nothing for null) within the nesting bound; a child
    // beyond the bound gets "error" and one message.
    static void analyseChild(CDsrAST_Node *child, SymbolTable *table);
    // Generates a child's code (nothing for null) within the nesting bound.
    static void generateChild(CDsrAST_Node *child, CDSR_VMEval &machine, VMCode &code);

    std::int32_t kind() const { return m_kind; }
    QString kindName() const { return nodeKindName(m_kind); }
    std::int32_t position() const { return m_position; }
    void setPosition(std::int32_t position) { m_position = position; }
    std::int32_t level() const { return m_level; }
    CDsrDataType_Node *type() const { return m_type; }
    void setType(CDsrDataType_Node *type) { m_type = type; }
    void setStackResidue(std::int32_t residue) { m_stackResidue = residue; }
    // True for a missing type or the "error" type.
    bool failed() const { return !m_type || m_type->dataType == DT_Error; }
    // Sets the type and the stack residue that follows from it.
    void setResult(CDsrDataType_Node *type);

    CDsrAST_Node *prefix = nullptr; // owned
    CDsrAST_Node *suffix = nullptr; // owned

protected:
    explicit CDsrAST_Node(std::int32_t kind);
    // The node's own tokens (between prefix and suffix).
    virtual void walkOwnTokens(VM_Dsr &writer) const;
    // The node's own line without the line break; children and leaf lines
    // are added by dumpChildren.
    virtual QString dumpLine() const;
    virtual void dumpChildren(QString &out, const SymbolTable *table, int indent) const;
    static void dumpChild(const CDsrAST_Node *child, QString &out, const SymbolTable *table, int indent);
    static void walkChild(const CDsrAST_Node *child, VM_Dsr &writer);
    static void assignLevel(CDsrAST_Node *child, std::int32_t level);

    std::int32_t m_kind;
    std::int32_t m_position = 0;
    std::int32_t m_level = 0;
    CDsrDataType_Node *m_type = nullptr; // not owned: the context's type table holds it
    std::int32_t m_stackResidue = 0;
};

// A token of a written program (a separator, bracket or keyword mark).
class EQUANTO_EXPORT CDsrAST_Token : public CDsrAST_Node
{
public:
    // A punctuation code of the token writer (40 "." ... 49 "}").
    explicit CDsrAST_Token(std::int32_t punctuation, std::int32_t kind = NK_Separator);
    std::int32_t punctuation;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
};

// A list of nodes; may hold nulls.
class EQUANTO_EXPORT CDsrAST_NodeList
{
public:
    explicit CDsrAST_NodeList(bool owning);
    ~CDsrAST_NodeList();
    int add(CDsrAST_Node *node) { return items.add(node); }
    int count() const { return items.count(); }
    CDsrAST_Node *item(int i) const { return items.item(i); }

    PtrArray<CDsrAST_Node> items; // its own owning flag is clear
    bool ownsItems;
};

class EQUANTO_EXPORT CDsrAST_StmtList : public CDsrAST_Node
{
public:
    CDsrAST_StmtList();
    ~CDsrAST_StmtList() override;
    int add(CDsrAST_Node *statement) { return list.add(statement); }
    int count() const { return list.count(); }
    CDsrAST_Node *item(int i) const { return list.item(i); }
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    // Analyses every statement; failed ones are deleted when dropFailed is
    // set, else they make the list fail. Returns 0, or -1 when the list's type
    // is "error".
    int analyseStatements(SymbolTable *table, bool dropFailed);

    CDsrAST_NodeList list;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_Compound : public CDsrAST_Node
{
public:
    CDsrAST_Compound(CDsrAST_StmtList *body, CDsrAST_Node *open = nullptr, CDsrAST_Node *close = nullptr);
    ~CDsrAST_Compound() override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;

    CDsrAST_StmtList *body;
    CDsrAST_Node *open;
    CDsrAST_Node *close;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ArgList : public CDsrAST_Node
{
public:
    explicit CDsrAST_ArgList(CDsrAST_Node *separator = nullptr);
    ~CDsrAST_ArgList() override;
    int add(CDsrAST_Node *node) { return list.add(node); }
    int count() const { return list.count(); }
    CDsrAST_Node *item(int i) const { return list.item(i); }
    void setItem(int i, CDsrAST_Node *node) { list.items[static_cast<std::size_t>(i)] = node; }
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;
    // Applies a conversion plan (one operation or 0 per argument).
    void applyConversions(const MArray<std::int32_t> &plan, SymbolTable *table);
    // Wraps argument i into an application of the conversion operation; true
    // when the list must be analysed again.
    bool insertConversion(SymbolTable *table, int i, std::int32_t conversion);
    // The list's type and residue from the types its items already have.
    void typeFromItems(SymbolTable *table);

    CDsrAST_NodeList list;
    CDsrAST_Node *separator;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_If : public CDsrAST_Node
{
public:
    CDsrAST_If(CDsrAST_Node *condition, CDsrAST_Node *thenBranch, CDsrAST_Node *elseBranch = nullptr,
               CDsrAST_Node *ifToken = nullptr, CDsrAST_Node *thenToken = nullptr, CDsrAST_Node *elseToken = nullptr);
    ~CDsrAST_If() override;
    // Deletes the previous else branch and keeps the new one.
    void setElseBranch(CDsrAST_Node *branch);
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;

    CDsrAST_Node *condition;
    CDsrAST_Node *thenBranch;
    CDsrAST_Node *elseBranch;
    CDsrAST_Node *ifToken;
    CDsrAST_Node *thenToken;
    CDsrAST_Node *elseToken;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ConstInt : public CDsrAST_Node
{
public:
    CDsrAST_ConstInt(std::int32_t value, const QString &text);
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;
    std::int32_t value;
    QString text;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ConstReal : public CDsrAST_Node
{
public:
    CDsrAST_ConstReal(double value, const QString &text);
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;
    double value;
    QString text;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

// A text constant (the method name of "lsolve", for example).
class EQUANTO_EXPORT CDsrAST_ConstString : public CDsrAST_Node
{
public:
    explicit CDsrAST_ConstString(const QString &text);
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;
    QString text;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class CDsrAST_PrimaryID;

class EQUANTO_EXPORT CDsrAST_Op : public CDsrAST_Node
{
public:
    explicit CDsrAST_Op(std::int32_t opId, std::int32_t position = 0);
    void setOwnerFunction(std::int32_t index) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;
    // The record of the operation's name; a name not yet indexed is entered
    // with index 0. Null for opId -1 or an index outside the records.
    SymbolEntry *lookupSymbol(SymbolTable *table) const;
    std::int32_t ownerFunction() const { return m_ownerFunction; }

    std::int32_t opId;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
    std::int32_t m_ownerFunction = -1;
};

class EQUANTO_EXPORT CDsrAST_Expr : public CDsrAST_Node
{
public:
    // left and right, when present, become the arguments in this order.
    CDsrAST_Expr(CDsrAST_Op *op, CDsrAST_Node *left = nullptr, CDsrAST_Node *right = nullptr);
    ~CDsrAST_Expr() override;
    void markLValue(SymbolTable *table) override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;
    // "=", "type specification" and relations with unknowns: declaration,
    // function result, independent variable or equation. 0, or -1 (type
    // "error"); previous receives the left operand's type on the function
    // result path.
    int analyseAssignment(SymbolTable *table, CDsrDataType_Node **previous);
    // The analysis after the operator and the arguments have their types.
    void analyseApplication(SymbolTable *table);
    void reportOperandTypes(SymbolTable *table);

    CDsrAST_Op *op;
    CDsrAST_ArgList *args;
    std::int32_t callId = 0;
    std::int32_t signatureIndex = 0;
    MArray<std::int32_t> independentVars;
    MArray<std::int32_t> dependentVars;
    std::int32_t cauchyForm = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    QString dumpLine() const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;

private:
    void checkEquationUnknowns(SymbolTable *table);
    void generateEquation(CDSR_VMEval &machine);
};

class EQUANTO_EXPORT CDsrAST_CompoundID : public CDsrAST_Node
{
public:
    explicit CDsrAST_CompoundID(CDsrAST_Node *separator = nullptr);
    // A one-item identifier.
    explicit CDsrAST_CompoundID(CDsrAST_PrimaryID *item);
    ~CDsrAST_CompoundID() override;
    int add(CDsrAST_PrimaryID *item);
    int count() const { return list.count(); }
    CDsrAST_PrimaryID *item(int i) const;
    CDsrAST_PrimaryID *lastItem() const;
    // The context (0 single, 1 type specification, 2 call) of every item.
    void setContext(std::int32_t context);
    // The last item's record.
    SymbolEntry *lookupSymbol(SymbolTable *table) const;
    void markLValue(SymbolTable *table) override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;

    CDsrAST_NodeList list;
    CDsrAST_Node *separator;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_PrimaryID : public CDsrAST_Node
{
public:
    CDsrAST_PrimaryID(std::int32_t symbolIndex, CDsrAST_Node *inner = nullptr);
    ~CDsrAST_PrimaryID() override;
    bool hasScope() const { return scope != nullptr; }
    // The record of the identifier (following inner while the index is -1):
    // in scope when set, else in the table; null outside the records.
    SymbolEntry *lookupSymbol(SymbolTable *table) const;
    void markLValue(SymbolTable *table) override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;

    SymbolTable *scope = nullptr; // not owned; null: the global table
    std::int32_t symbolIndex;
    CDsrAST_Node *inner;
    std::int32_t context = 0; // 0 single, 1 type specification, 2 function call
    std::int32_t isLValue = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_Function : public CDsrAST_Node
{
public:
    CDsrAST_Function(CDsrAST_CompoundID *name, CDsrAST_ArgList *args, CDsrAST_Node *open = nullptr,
                     CDsrAST_Node *close = nullptr);
    ~CDsrAST_Function() override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;
    void reportCallMismatch(SymbolTable *table, const SymbolEntry *record);

    CDsrAST_CompoundID *name;
    CDsrAST_Node *open;
    CDsrAST_Node *close;
    CDsrAST_ArgList *args;
    std::int32_t callId = 0;
    std::int32_t signatureIndex = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    QString dumpLine() const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;

private:
    void resolveCall(SymbolTable *table, CDsrDataType_Node *argTypes);
};

class EQUANTO_EXPORT CDsrAST_Special : public CDsrAST_Node
{
public:
    CDsrAST_Special(CDsrAST_Node *name, CDsrAST_ArgList *args = nullptr, CDsrAST_Node *open = nullptr,
                    CDsrAST_Node *close = nullptr);
    ~CDsrAST_Special() override;
    void markLValue(SymbolTable *table) override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void bindPolynomialVariable(SymbolTable *table, int parameterCount) override;
    void analyse(SymbolTable *table) override;
    void reportCallMismatch(SymbolTable *table, const SymbolEntry *record);

    CDsrAST_Node *name;
    CDsrAST_Node *open;
    CDsrAST_Node *close;
    CDsrAST_ArgList *args;
    std::int32_t specialId = 0;
    std::int32_t signatureIndex = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;

private:
    void resolveSpecial(SymbolTable *table, SymbolEntry *record, CDsrDataType_Node *argTypes);
    // The type of "@table"; null after a reported failure.
    CDsrDataType_Node *analyseTable(SymbolTable *table, const SymbolEntry *record);
    bool checkPrimeArgument(SymbolTable *table, const SymbolEntry *record);
};

class EQUANTO_EXPORT CDsrAST_Keyword : public CDsrAST_Node
{
public:
    CDsrAST_Keyword(std::int32_t keywordId, std::int32_t objectKind);
    std::int32_t keywordId;
    std::int32_t objectKind; // 15 polynomial, 16 function, 17 rational function

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ObjArg : public CDsrAST_Node
{
public:
    CDsrAST_ObjArg(CDsrAST_ArgList *params, CDsrAST_Node *resultSpec = nullptr, CDsrAST_Node *open = nullptr,
                   CDsrAST_Node *close = nullptr);
    ~CDsrAST_ObjArg() override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void analyse(SymbolTable *table) override;
    // Declares the parameters in their scope; false when they failed.
    bool defineParameters(SymbolTable *table, const CDsrDataType_Node *resultType);

    CDsrAST_Node *open;
    CDsrAST_Node *close;
    CDsrAST_ArgList *params;
    CDsrAST_Node *resultSpec;
    std::int32_t objectKind = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ObjHead : public CDsrAST_Node
{
public:
    CDsrAST_ObjHead(CDsrAST_Keyword *keyword, CDsrAST_PrimaryID *name, CDsrAST_ObjArg *arg);
    ~CDsrAST_ObjHead() override;
    // The record of the name; null without one.
    SymbolEntry *lookupSymbol(SymbolTable *table) const;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;

    CDsrAST_Keyword *keyword;
    CDsrAST_PrimaryID *name;
    CDsrAST_ObjArg *arg;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ObjDef_Assign : public CDsrAST_Node
{
public:
    CDsrAST_ObjDef_Assign(CDsrAST_ObjHead *head, CDsrAST_Op *assignOp, CDsrAST_Node *value,
                          CDsrAST_Node *terminator, SymbolTable *scopeContext);
    ~CDsrAST_ObjDef_Assign() override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;
    void reportDefinitionMismatch(SymbolTable *table, const SymbolEntry *record);

    CDsrAST_ObjHead *head;
    CDsrAST_Op *assignOp;
    CDsrAST_Node *value;
    CDsrAST_Node *terminator;
    SymbolTable *scopeContext; // not owned
    std::int32_t defOpId = 0;
    std::int32_t defSignatureIndex = 0;

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

class EQUANTO_EXPORT CDsrAST_ObjDef_Compound : public CDsrAST_Node
{
public:
    CDsrAST_ObjDef_Compound(CDsrAST_ObjHead *head, CDsrAST_Compound *body, SymbolTable *scopeContext);
    ~CDsrAST_ObjDef_Compound() override;
    void setOwnerFunction(std::int32_t index) override;
    void setLevel(std::int32_t level) override;
    void generateCode(CDSR_VMEval &machine, VMCode &code) override;
    void analyse(SymbolTable *table) override;

    CDsrAST_ObjHead *head;
    CDsrAST_Compound *body;
    SymbolTable *scopeContext; // not owned

protected:
    void walkOwnTokens(VM_Dsr &writer) const override;
    void dumpChildren(QString &out, const SymbolTable *table, int indent) const override;
};

#endif // CDSRAST_H
