// Syntax tree nodes: construction, ownership, l-value marking, owner
// functions, nesting levels and symbol lookups.

#include "CDsrAST.h"

#include "CalcOperations.h"
#include "SymbolTable.h"

#include <initializer_list>

namespace {

constexpr int ListStep = 8;
constexpr int VarListStep = 16;

// Indexed directly by CDsrNodeKind, so the order must follow the enum: entry 10 is "Expr" for
// NK_Expr. A new kind needs its name at the matching place.
const char *const kindNames[] = {"None",         "StmtList",       "Compound",        "ArgList", "NullStmt",
                                 "If",           "ConstInt",       "ConstReal",       "ConstString",
                                 "ConstStringList", "Expr",        "Function",        "IdxListItem",
                                 "CompoundID",   "PrimaryID",      "Special",         "TypeSpec",
                                 "ObjDef_Assign", "ObjDef_Compound", "ObjHead",       "ObjArg",  "Keyword",
                                 "Op",           "Separator",      "Remark",          "Blank",   "0d0a",
                                 "unknown"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof kindNames / sizeof kindNames[0] == 28, "one name per node kind");

void setOwner(CDsrAST_Node *node, std::int32_t index)
{
    if (node)
        node->setOwnerFunction(index);
}

void ownerOfItems(const CDsrAST_NodeList &list, std::int32_t index)
{
    for (int i = 0; i < list.count(); ++i)
        setOwner(list.item(i), index);
}

// Calls the virtual setLevel, so each item passes the level on to its own children. assignLevel,
// in contrast, stores the number in a single node.
void levelOfItems(const CDsrAST_NodeList &list, std::int32_t level)
{
    for (int i = 0; i < list.count(); ++i) {
        if (CDsrAST_Node *n = list.item(i))
            n->setLevel(level);
    }
}

} // namespace

QString nodeKindName(std::int32_t kind)
{
    // Kind 0, negative kinds and kinds above NK_Unknown share entry 0, so the array is never read
    // outside its bounds.
    return QString::fromLatin1(kind >= 1 && kind <= NK_Unknown ? kindNames[kind] : kindNames[0]);
}

// ---- base ----

CDsrAST_Node::CDsrAST_Node(std::int32_t kind)
    : m_kind(kind)
{
}

// Runs after the derived destructor has deleted the node's other children. The type is left alone
// because the context's type table holds it.
CDsrAST_Node::~CDsrAST_Node()
{
    delete prefix;
    delete suffix;
}

// By default a node ignores the request silently. Index expressions, index specials and
// identifiers override it.
void CDsrAST_Node::markLValue(SymbolTable *)
{
}

// Ends the descent for node kinds that neither hold an operator nor lead to one.
void CDsrAST_Node::setOwnerFunction(std::int32_t)
{
}

void CDsrAST_Node::setLevel(std::int32_t level)
{
    m_level = level;
}

// Stores the level in the child alone and does not call its setLevel, so nodes below the child
// keep the level they had.
void CDsrAST_Node::assignLevel(CDsrAST_Node *child, std::int32_t level)
{
    if (child)
        child->m_level = level;
}

CDsrAST_Token::CDsrAST_Token(std::int32_t mark, std::int32_t kind)
    : CDsrAST_Node(kind), punctuation(mark)
{
}

CDsrAST_NodeList::CDsrAST_NodeList(bool owning)
    : items(0, ListStep), ownsItems(owning)
{
}

// A list that does not own its nodes leaves them untouched. An owning list must hold a node only
// once and be its only owner, or the node would be deleted twice.
CDsrAST_NodeList::~CDsrAST_NodeList()
{
    if (!ownsItems)
        return;
    // Iterates by reference so that each slot can be cleared after its node is gone, leaving no
    // dangling pointers in items.
    for (CDsrAST_Node *&n : items) {
        delete n;
        n = nullptr;
    }
}

// ---- statement lists and blocks ----

CDsrAST_StmtList::CDsrAST_StmtList()
    : CDsrAST_Node(NK_StmtList), list(true)
{
}

CDsrAST_StmtList::~CDsrAST_StmtList() = default;

void CDsrAST_StmtList::setOwnerFunction(std::int32_t index)
{
    ownerOfItems(list, index);
}

// The statements stay on the list's own level. The step inwards is made by the enclosing compound.
void CDsrAST_StmtList::setLevel(std::int32_t level)
{
    m_level = level;
    levelOfItems(list, level);
}

CDsrAST_Compound::CDsrAST_Compound(CDsrAST_StmtList *b, CDsrAST_Node *o, CDsrAST_Node *c)
    : CDsrAST_Node(NK_Compound), body(b), open(o), close(c)
{
}

// As in the other node destructors, each child must belong to this parent alone. Deleting null is
// harmless, so absent brackets need no test.
CDsrAST_Compound::~CDsrAST_Compound()
{
    delete body;
    delete open;
    delete close;
}

void CDsrAST_Compound::setOwnerFunction(std::int32_t index)
{
    setOwner(body, index);
}

// A compound at level 2 puts its brackets at 2 and its body at 3. Only the body node receives the
// number, and its statements are not visited from here.
void CDsrAST_Compound::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(open, level);
    assignLevel(close, level);
    assignLevel(body, level + 1);
}

CDsrAST_ArgList::CDsrAST_ArgList(CDsrAST_Node *sep)
    : CDsrAST_Node(NK_ArgList), list(true), separator(sep)
{
}

CDsrAST_ArgList::~CDsrAST_ArgList()
{
    delete separator;
}

void CDsrAST_ArgList::setOwnerFunction(std::int32_t index)
{
    ownerOfItems(list, index);
}

// The separator just takes the number, while the arguments are visited through their own setLevel.
void CDsrAST_ArgList::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(separator, level);
    levelOfItems(list, level);
}

CDsrAST_If::CDsrAST_If(CDsrAST_Node *c, CDsrAST_Node *t, CDsrAST_Node *e, CDsrAST_Node *it, CDsrAST_Node *tt,
                       CDsrAST_Node *et)
    : CDsrAST_Node(NK_If), condition(c), thenBranch(t), elseBranch(e), ifToken(it), thenToken(tt), elseToken(et)
{
}

CDsrAST_If::~CDsrAST_If()
{
    delete condition;
    delete thenBranch;
    delete elseBranch;
    delete ifToken;
    delete thenToken;
    delete elseToken;
}

// Passing the current branch again must do nothing, since the delete below would otherwise destroy
// the node that is about to be kept. Passing null removes the branch.
void CDsrAST_If::setElseBranch(CDsrAST_Node *branch)
{
    if (branch == elseBranch)
        return;
    delete elseBranch;
    elseBranch = branch;
}

// The three keyword tokens are left out and only the parts that can contain operators are visited.
void CDsrAST_If::setOwnerFunction(std::int32_t index)
{
    setOwner(condition, index);
    setOwner(thenBranch, index);
    setOwner(elseBranch, index);
}

void CDsrAST_If::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{condition, thenBranch, elseBranch, ifToken, thenToken, elseToken})
        assignLevel(n, level);
}

// ---- literals and operators ----

CDsrAST_ConstInt::CDsrAST_ConstInt(std::int32_t v, const QString &t)
    : CDsrAST_Node(NK_ConstInt), value(v), text(t)
{
}

CDsrAST_ConstReal::CDsrAST_ConstReal(double v, const QString &t)
    : CDsrAST_Node(NK_ConstReal), value(v), text(t)
{
}

CDsrAST_Op::CDsrAST_Op(std::int32_t id, std::int32_t pos)
    : CDsrAST_Node(NK_Op), opId(id)
{
    // Set in the body because a base class member cannot appear in this initializer list.
    m_position = pos;
}

// The descent ends here: the other overrides only pass an index on, and the operator stores it.
// Until then the owner is -1.
void CDsrAST_Op::setOwnerFunction(std::int32_t index)
{
    m_ownerFunction = index;
}

// Although const, this can change the table, because looking up an unknown operation name adds it
// to nameIndex.
SymbolEntry *CDsrAST_Op::lookupSymbol(SymbolTable *table) const
{
    if (!table || opId == -1)
        return nullptr;
    const QString name = operationName(opId);
    // A name not yet indexed is entered with index 0.
    const auto inserted = table->nameIndex.emplace(name, 0);
    // emplace leaves an existing entry alone, so this reads either the recorded index or the 0
    // just entered.
    return table->entry(inserted.first->second);
}

// The argument list is created even without operands, and it is filled only with operands that are
// present. A unary expression therefore has one argument, and a right operand given alone becomes
// argument 0.
CDsrAST_Expr::CDsrAST_Expr(CDsrAST_Op *o, CDsrAST_Node *left, CDsrAST_Node *right)
    : CDsrAST_Node(NK_Expr), op(o), args(new CDsrAST_ArgList()), independentVars(VarListStep, VarListStep),
      dependentVars(VarListStep, VarListStep)
{
    if (left)
        args->add(left);
    if (right)
        args->add(right);
}

CDsrAST_Expr::~CDsrAST_Expr()
{
    delete op;
    delete args;
}

// Tests callId and not the operator node, so it has to run after the operation has been resolved.
// Marking continues into the first argument, the indexed object: for a[i][j] the outer index
// changes first, then the one of a[i], then a itself is marked. A second call returns at once, as
// callId is no longer OP_Index.
void CDsrAST_Expr::markLValue(SymbolTable *table)
{
    if (callId != OP_Index)
        return;
    callId = OP_LValueIndex;
    if (CDsrAST_Node *first = args ? args->item(0) : nullptr)
        first->markLValue(table);
}

void CDsrAST_Expr::setOwnerFunction(std::int32_t index)
{
    setOwner(op, index);
    setOwner(args, index);
}

void CDsrAST_Expr::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(op, level);
    assignLevel(args, level);
}

// ---- identifiers ----

CDsrAST_CompoundID::CDsrAST_CompoundID(CDsrAST_Node *sep)
    : CDsrAST_Node(NK_CompoundID), list(true), separator(sep)
{
}

// The cast selects the separator constructor. A bare nullptr would fit both one-argument
// constructors and be ambiguous.
CDsrAST_CompoundID::CDsrAST_CompoundID(CDsrAST_PrimaryID *first)
    : CDsrAST_CompoundID(static_cast<CDsrAST_Node *>(nullptr))
{
    add(first);
}

CDsrAST_CompoundID::~CDsrAST_CompoundID()
{
    delete separator;
}

int CDsrAST_CompoundID::add(CDsrAST_PrimaryID *item)
{
    return list.add(item);
}

// The downcast holds because add accepts identifiers only. Whoever writes to the public list
// directly has to keep to that.
CDsrAST_PrimaryID *CDsrAST_CompoundID::item(int i) const
{
    return static_cast<CDsrAST_PrimaryID *>(list.item(i));
}

CDsrAST_PrimaryID *CDsrAST_CompoundID::lastItem() const
{
    return item(count() - 1);
}

void CDsrAST_CompoundID::setContext(std::int32_t c)
{
    for (int i = 0; i < count(); ++i) {
        if (CDsrAST_PrimaryID *p = item(i))
            p->context = c;
    }
}

// The last part names the symbol: for a.b it is the record of b.
SymbolEntry *CDsrAST_CompoundID::lookupSymbol(SymbolTable *table) const
{
    const CDsrAST_PrimaryID *last = lastItem();
    return last ? last->lookupSymbol(table) : nullptr;
}

// Only the last part is the target. The parts before it stay unmarked.
void CDsrAST_CompoundID::markLValue(SymbolTable *table)
{
    if (CDsrAST_PrimaryID *last = lastItem())
        last->markLValue(table);
}

void CDsrAST_CompoundID::setOwnerFunction(std::int32_t index)
{
    ownerOfItems(list, index);
}

void CDsrAST_CompoundID::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(separator, level);
    levelOfItems(list, level);
}

CDsrAST_PrimaryID::CDsrAST_PrimaryID(std::int32_t index, CDsrAST_Node *innerNode)
    : CDsrAST_Node(NK_PrimaryID), symbolIndex(index), inner(innerNode)
{
}

CDsrAST_PrimaryID::~CDsrAST_PrimaryID()
{
    delete inner;
}

// Index -1 means that this node only wraps another, so the loop goes inwards until it finds a real
// index. With -1 outside and an inner special whose name is a compound identifier, it continues at
// the first item of that name, whereas CDsrAST_CompoundID::lookupSymbol takes the last.
SymbolEntry *CDsrAST_PrimaryID::lookupSymbol(SymbolTable *table) const
{
    const CDsrAST_PrimaryID *id = this;
    while (id && id->symbolIndex == -1) {
        // The identifier that is the first child of inner.
        const CDsrAST_Node *in = id->inner;
        const CDsrAST_PrimaryID *next = nullptr;
        // A derivative written as a special operation: its name.
        if (in && in->kind() == NK_Special)
            in = static_cast<const CDsrAST_Special *>(in)->name;
        if (in && in->kind() == NK_PrimaryID)
            next = static_cast<const CDsrAST_PrimaryID *>(in);
        else if (in && in->kind() == NK_CompoundID)
            next = static_cast<const CDsrAST_CompoundID *>(in)->item(0);
        // An inner node of any other kind leaves next null, which ends the loop, and the lookup
        // gives null.
        id = next;
    }
    if (!id)
        return nullptr;
    // The scope comes from the identifier where the search ended, not from the one where it began.
    SymbolTable *owner = id->scope ? id->scope : table;
    return owner ? owner->entry(id->symbolIndex) : nullptr;
}

// The lookup already follows inner, so a wrapper that leads to a variable sets its own flag and
// the nested identifier stays unmarked. Only when no variable is found is the request passed to
// inner.
void CDsrAST_PrimaryID::markLValue(SymbolTable *table)
{
    const SymbolEntry *record = lookupSymbol(table);
    if (record && record->kind == SK_Variable)
        isLValue = 1;
    else if (inner)
        inner->markLValue(table);
}

void CDsrAST_PrimaryID::setOwnerFunction(std::int32_t index)
{
    setOwner(inner, index);
}

void CDsrAST_PrimaryID::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(inner, level);
}

// ---- calls ----

CDsrAST_Function::CDsrAST_Function(CDsrAST_CompoundID *n, CDsrAST_ArgList *a, CDsrAST_Node *o, CDsrAST_Node *c)
    : CDsrAST_Node(NK_Function), name(n), open(o), close(c), args(a)
{
}

CDsrAST_Function::~CDsrAST_Function()
{
    delete name;
    delete open;
    delete close;
    delete args;
}

// Brackets are skipped, and operators inside the arguments receive the index through the argument
// list.
void CDsrAST_Function::setOwnerFunction(std::int32_t index)
{
    setOwner(name, index);
    setOwner(args, index);
}

void CDsrAST_Function::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{static_cast<CDsrAST_Node *>(name), open, close, static_cast<CDsrAST_Node *>(args)})
        assignLevel(n, level);
}

CDsrAST_Special::CDsrAST_Special(CDsrAST_Node *n, CDsrAST_ArgList *a, CDsrAST_Node *o, CDsrAST_Node *c)
    : CDsrAST_Node(NK_Special), name(n), open(o), close(c), args(a)
{
}

CDsrAST_Special::~CDsrAST_Special()
{
    delete name;
    delete open;
    delete close;
    delete args;
}

// Works like the version in CDsrAST_Expr, but on specialId: the index operation is switched to its
// assignment form and the indexed object, argument 0, is marked in turn.
void CDsrAST_Special::markLValue(SymbolTable *table)
{
    if (specialId != OP_Index)
        return;
    specialId = OP_LValueIndex;
    if (CDsrAST_Node *first = args ? args->item(0) : nullptr)
        first->markLValue(table);
}

void CDsrAST_Special::setOwnerFunction(std::int32_t index)
{
    setOwner(name, index);
    setOwner(args, index);
}

void CDsrAST_Special::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{open, close, static_cast<CDsrAST_Node *>(args)})
        assignLevel(n, level);
}

// ---- definitions ----

CDsrAST_Keyword::CDsrAST_Keyword(std::int32_t id, std::int32_t kindOfObject)
    : CDsrAST_Node(NK_Keyword), keywordId(id), objectKind(kindOfObject)
{
}

CDsrAST_ObjArg::CDsrAST_ObjArg(CDsrAST_ArgList *p, CDsrAST_Node *r, CDsrAST_Node *o, CDsrAST_Node *c)
    : CDsrAST_Node(NK_ObjArg), open(o), close(c), params(p), resultSpec(r)
{
}

CDsrAST_ObjArg::~CDsrAST_ObjArg()
{
    delete open;
    delete close;
    delete params;
    delete resultSpec;
}

// Parameters and result specification can both contain operator nodes, so both are visited.
void CDsrAST_ObjArg::setOwnerFunction(std::int32_t index)
{
    setOwner(params, index);
    setOwner(resultSpec, index);
}

void CDsrAST_ObjArg::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{open, close, static_cast<CDsrAST_Node *>(params), resultSpec})
        assignLevel(n, level);
}

CDsrAST_ObjHead::CDsrAST_ObjHead(CDsrAST_Keyword *k, CDsrAST_PrimaryID *n, CDsrAST_ObjArg *a)
    : CDsrAST_Node(NK_ObjHead), keyword(k), name(n), arg(a)
{
}

CDsrAST_ObjHead::~CDsrAST_ObjHead()
{
    delete keyword;
    delete name;
    delete arg;
}

SymbolEntry *CDsrAST_ObjHead::lookupSymbol(SymbolTable *table) const
{
    return name ? name->lookupSymbol(table) : nullptr;
}

void CDsrAST_ObjHead::setOwnerFunction(std::int32_t index)
{
    setOwner(name, index);
    setOwner(arg, index);
}

void CDsrAST_ObjHead::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{static_cast<CDsrAST_Node *>(keyword), static_cast<CDsrAST_Node *>(name),
                            static_cast<CDsrAST_Node *>(arg)})
        assignLevel(n, level);
}

CDsrAST_ObjDef_Assign::CDsrAST_ObjDef_Assign(CDsrAST_ObjHead *h, CDsrAST_Op *a, CDsrAST_Node *v, CDsrAST_Node *t,
                                             SymbolTable *scope)
    : CDsrAST_Node(NK_ObjDefAssign), head(h), assignOp(a), value(v), terminator(t), scopeContext(scope)
{
}

// scopeContext stays alive, since the node merely refers to it.
CDsrAST_ObjDef_Assign::~CDsrAST_ObjDef_Assign()
{
    delete head;
    delete assignOp;
    delete value;
    delete terminator;
}

// Ignores the index passed in. Operators in the value belong to the object being defined, so its
// own symbol index goes down instead, and an enclosing definition cannot override it. Without a
// name the value keeps the owners it had.
void CDsrAST_ObjDef_Assign::setOwnerFunction(std::int32_t)
{
    if (head && head->name)
        setOwner(value, head->name->symbolIndex);
}

void CDsrAST_ObjDef_Assign::setLevel(std::int32_t level)
{
    m_level = level;
    for (CDsrAST_Node *n : std::initializer_list<CDsrAST_Node *>{static_cast<CDsrAST_Node *>(head), static_cast<CDsrAST_Node *>(assignOp), value,
                            terminator})
        assignLevel(n, level);
}

CDsrAST_ObjDef_Compound::CDsrAST_ObjDef_Compound(CDsrAST_ObjHead *h, CDsrAST_Compound *b, SymbolTable *scope)
    : CDsrAST_Node(NK_ObjDefCompound), head(h), body(b), scopeContext(scope)
{
}

CDsrAST_ObjDef_Compound::~CDsrAST_ObjDef_Compound()
{
    delete head;
    delete body;
}

// As for the assignment form, the defined object's symbol index replaces the caller's. It travels
// through the compound and its statement list down to the operators.
void CDsrAST_ObjDef_Compound::setOwnerFunction(std::int32_t)
{
    if (head && head->name)
        setOwner(body, head->name->symbolIndex);
}

// Head and body share the definition's level. Since assignLevel does not run the compound's own
// setLevel, its brackets and statement list are not changed by this call.
void CDsrAST_ObjDef_Compound::setLevel(std::int32_t level)
{
    m_level = level;
    assignLevel(head, level);
    assignLevel(body, level);
}
