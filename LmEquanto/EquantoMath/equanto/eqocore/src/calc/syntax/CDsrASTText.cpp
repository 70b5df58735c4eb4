// Syntax tree nodes as program text (the token walk) and as a debug dump.

#include "CDsrAST.h"

#include "CalcOperations.h"
#include "SymbolTable.h"
#include "VM_Dsr.h"

#include <initializer_list>

namespace {

// A count of zero or less gives an empty string, so the dump methods can pass their indent on
// without checking its sign.
QString spaces(int n)
{
    return QString(n > 0 ? n : 0, QLatin1Char(' '));
}

// "a, b, c": the separator after every item but the last, also after a
// null item.
void walkList(const CDsrAST_NodeList &list, const CDsrAST_Node *separator, VM_Dsr &writer)
{
    // The one separator node is walked between items, count minus one times: three items give
    // item, separator, item, separator, item. An empty or one-item list writes no separator.
    for (int i = 0; i < list.count(); ++i) {
        if (const CDsrAST_Node *n = list.item(i))
            n->walkTokens(writer);
        if (i + 1 < list.count() && separator)
            separator->walkTokens(writer);
    }
}

} // namespace

// ---- token walk ----

void CDsrAST_Node::walkTokens(VM_Dsr &writer) const
{
    // The order is that of the text: what stands before the node, the node itself, then what
    // stands after it. Derived nodes override just the middle step, so a child reached through
    // walkChild brings its own prefix and suffix along.
    walkPrefix(writer);
    walkOwnTokens(writer);
    walkSuffix(writer);
}

void CDsrAST_Node::walkPrefix(VM_Dsr &writer) const
{
    // A prefix is a full node and is walked with walkTokens, so it can carry a prefix and suffix
    // of its own.
    if (prefix)
        prefix->walkTokens(writer);
}

void CDsrAST_Node::walkSuffix(VM_Dsr &writer) const
{
    if (suffix)
        suffix->walkTokens(writer);
}

// The default writes nothing. A node type that doesn't override this still gets its prefix and
// suffix written by walkTokens.
void CDsrAST_Node::walkOwnTokens(VM_Dsr &) const
{
}

// Null children are skipped here, which lets the overrides below hand over optional parts, such as
// a missing else branch, without testing them first.
void CDsrAST_Node::walkChild(const CDsrAST_Node *child, VM_Dsr &writer)
{
    if (child)
        child->walkTokens(writer);
}

void CDsrAST_Token::walkOwnTokens(VM_Dsr &writer) const
{
    writer.writePunctuation(punctuation, m_position, m_level);
}

void CDsrAST_StmtList::walkOwnTokens(VM_Dsr &writer) const
{
    for (int i = 0; i < count(); ++i)
        walkChild(item(i), writer);
}

void CDsrAST_Compound::walkOwnTokens(VM_Dsr &writer) const
{
    // The brackets are nodes of their own, walked around the body to keep the order of the text.
    walkChild(open, writer);
    walkChild(body, writer);
    walkChild(close, writer);
}

void CDsrAST_ArgList::walkOwnTokens(VM_Dsr &writer) const
{
    walkList(list, separator, writer);
}

void CDsrAST_CompoundID::walkOwnTokens(VM_Dsr &writer) const
{
    walkList(list, separator, writer);
}

void CDsrAST_If::walkOwnTokens(VM_Dsr &writer) const
{
    // The array lists the parts in written order. Without an else part the last two entries are
    // null and walkChild drops them, so changing the order here changes the text produced.
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{ifToken, condition, thenToken, thenBranch, elseToken, elseBranch})
        walkChild(n, writer);
}

void CDsrAST_ConstInt::walkOwnTokens(VM_Dsr &writer) const
{
    // The number is written from its value, while the dump below shows the stored text.
    writer.writeInteger(value, m_position, m_level);
}

void CDsrAST_ConstReal::walkOwnTokens(VM_Dsr &writer) const
{
    // Value and text are both handed over, so the writer has the stored spelling at hand as well
    // as the number.
    writer.writeReal(value, text, m_position, m_level);
}

// The operation decides where the operator goes: not written, between two arguments, or before
// one. An expression with no operator node or no argument list writes nothing.
void CDsrAST_Expr::walkOwnTokens(VM_Dsr &writer) const
{
    // -1 stands for a missing operator node and matches none of the operations tested below.
    const std::int32_t id = op ? op->opId : -1;
    const CDsrAST_Node *first = args ? args->item(0) : nullptr;
    const CDsrAST_Node *second = args ? args->item(1) : nullptr;
    // For these operations the argument list is walked as a whole, with its separators, and the
    // operator node is left out.
    if (id == OP_Parentheses || id == OP_SetLiteral || id == OP_TypeSpecification) {
        walkChild(args, writer);
    } else if (id == OP_Index) {
        // The indexed operand is followed directly by the index argument, with no operator token
        // between them. If either is missing, nothing is written.
        if (first && second && op) {
            walkChild(first, writer);
            walkChild(second, writer);
        }
    } else if (args && args->count() == 2 && op) {
        // Infix form: for a and b under plus this writes a, the operator, b. The arguments are
        // walked one at a time because walking the list would put its separator between them
        // instead of the operator.
        walkChild(first, writer);
        walkChild(op, writer);
        walkChild(second, writer);
    } else if (first && op) {
        // Prefix form for a single argument, such as a leading minus: operator first, then the
        // operand.
        walkChild(op, writer);
        walkChild(first, writer);
    }
}

void CDsrAST_Function::walkOwnTokens(VM_Dsr &writer) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{static_cast<const CDsrAST_Node *>(name), open,
                                  static_cast<const CDsrAST_Node *>(args), close})
        walkChild(n, writer);
}

void CDsrAST_Special::walkOwnTokens(VM_Dsr &writer) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{name, open, static_cast<const CDsrAST_Node *>(args), close})
        walkChild(n, writer);
}

// Writes one of three forms. With symbolIndex -1 the inner node supplies the text; otherwise the
// symbol does, and inner isn't walked. A node with a scope passes the entry found in that scope,
// since its index counts within that table; without one the bare index goes to the writer.
void CDsrAST_PrimaryID::walkOwnTokens(VM_Dsr &writer) const
{
    if (symbolIndex == -1)
        walkChild(inner, writer);
    else if (scope)
        writer.writeSymbol(scope->entry(symbolIndex), m_position, m_level);
    else
        writer.writeSymbolIndex(symbolIndex, m_position, m_level);
}

void CDsrAST_ObjDef_Assign::walkOwnTokens(VM_Dsr &writer) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{static_cast<const CDsrAST_Node *>(head),
                                  static_cast<const CDsrAST_Node *>(assignOp), value, terminator})
        walkChild(n, writer);
}

void CDsrAST_ObjDef_Compound::walkOwnTokens(VM_Dsr &writer) const
{
    walkChild(head, writer);
    walkChild(body, writer);
}

void CDsrAST_ObjHead::walkOwnTokens(VM_Dsr &writer) const
{
    walkChild(keyword, writer);
    walkChild(name, writer);
    walkChild(arg, writer);
}

void CDsrAST_ObjArg::walkOwnTokens(VM_Dsr &writer) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{open, static_cast<const CDsrAST_Node *>(params), close, resultSpec})
        walkChild(n, writer);
}

void CDsrAST_Keyword::walkOwnTokens(VM_Dsr &writer) const
{
    // -1 marks a keyword without an id, which produces no token.
    if (keywordId != -1)
        writer.writeSymbolIndex(keywordId, m_position, m_level);
}

void CDsrAST_Op::walkOwnTokens(VM_Dsr &writer) const
{
    if (opId != -1)
        writer.writeOperator(opId, m_position, m_level);
}

// ---- dump ----

void CDsrAST_Node::dump(QString &out, const SymbolTable *table, int indent) const
{
    // Each node gives one line from dumpLine, then its children one column deeper. Both steps can
    // be overridden separately, so a node type may change its line and keep the layout of its
    // children.
    out += spaces(indent) + dumpLine() + QStringLiteral(" \n");
    dumpChildren(out, table, indent + 1);
}

QString CDsrAST_Node::dumpLine() const
{
    // A node that has no type yet can still be dumped; the placeholder keeps the line in the same
    // shape.
    const QString typeName = m_type ? dataTypeName(m_type->dataType) : QStringLiteral("reserved-none");
    return kindName() + QStringLiteral(" -> (") + typeName + QLatin1Char(')');
}

void CDsrAST_Node::dumpChildren(QString &, const SymbolTable *, int) const
{
}

void CDsrAST_Node::dumpChild(const CDsrAST_Node *child, QString &out, const SymbolTable *table, int indent)
{
    // Absent children leave no trace in the dump, not even an empty line.
    if (child)
        child->dump(out, table, indent);
}

void CDsrAST_StmtList::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (int i = 0; i < count(); ++i)
        dumpChild(item(i), out, table, indent);
}

void CDsrAST_Compound::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    dumpChild(open, out, table, indent);
    dumpChild(body, out, table, indent);
    dumpChild(close, out, table, indent);
}

void CDsrAST_ArgList::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (int i = 0; i < count(); ++i)
        dumpChild(item(i), out, table, indent);
    // The separator is dumped once, after the items, although the token walk repeats it between
    // them.
    dumpChild(separator, out, table, indent);
}

void CDsrAST_CompoundID::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (int i = 0; i < count(); ++i)
        dumpChild(list.item(i), out, table, indent);
    dumpChild(separator, out, table, indent);
}

void CDsrAST_If::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{ifToken, condition, thenToken, thenBranch, elseToken, elseBranch})
        dumpChild(n, out, table, indent);
}

void CDsrAST_ConstInt::dumpChildren(QString &out, const SymbolTable *, int indent) const
{
    out += spaces(indent) + text + QStringLiteral(" \n");
}

void CDsrAST_ConstReal::dumpChildren(QString &out, const SymbolTable *, int indent) const
{
    out += spaces(indent) + text + QStringLiteral(" \n");
}

// Unlike the base line, this one lists the value flags and the chosen operation. An expression
// without a type gives its kind name alone, because everything after that is read only once a type
// is set.
QString CDsrAST_Expr::dumpLine() const
{
    QString line = kindName();
    if (!m_type)
        return line;
    line += QStringLiteral(", data_type = ") + m_type->text();
    // The flags are independent bits, so a line may show several of them, in this fixed order.
    if (m_type->flags & VF_XValue)
        line += QStringLiteral(", x-value");
    if (m_type->flags & VF_Returns)
        line += QStringLiteral(", returns");
    if (m_type->flags & VF_Dynamic)
        line += QStringLiteral(", dynamic");
    return line + QStringLiteral(", call_id = '") + operationName(callId) + QLatin1Char('\'');
}

void CDsrAST_Expr::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    dumpChild(op, out, table, indent);
    dumpChild(args, out, table, indent);
}

// The number in parentheses is signatureIndex, counted from zero: "(2)" means the third
// alternative of the signature was chosen.
QString CDsrAST_Function::dumpLine() const
{
    const QString typeText = m_type ? m_type->text() : QStringLiteral("reserved-none");
    // The arg call binds to the "(%1)" literal alone. Applied to the joined string, it could also
    // replace a percent marker inside the type text.
    return kindName() + QStringLiteral(" -> (") + typeText + QStringLiteral(") -> ") + operationName(callId)
           + QStringLiteral("(%1)").arg(signatureIndex);
}

void CDsrAST_Function::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{static_cast<const CDsrAST_Node *>(name), open,
                                  static_cast<const CDsrAST_Node *>(args), close})
        dumpChild(n, out, table, indent);
}

void CDsrAST_Special::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{name, open, static_cast<const CDsrAST_Node *>(args), close})
        dumpChild(n, out, table, indent);
}

void CDsrAST_ObjDef_Assign::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{static_cast<const CDsrAST_Node *>(head),
                                  static_cast<const CDsrAST_Node *>(assignOp), value, terminator})
        dumpChild(n, out, table, indent);
}

void CDsrAST_ObjDef_Compound::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    dumpChild(head, out, table, indent);
    dumpChild(body, out, table, indent);
}

void CDsrAST_ObjHead::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    dumpChild(keyword, out, table, indent);
    dumpChild(name, out, table, indent);
    dumpChild(arg, out, table, indent);
}

void CDsrAST_ObjArg::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    for (const CDsrAST_Node *n : std::initializer_list<const CDsrAST_Node *>{open, static_cast<const CDsrAST_Node *>(params), close, resultSpec})
        dumpChild(n, out, table, indent);
}

void CDsrAST_Op::dumpChildren(QString &out, const SymbolTable *, int indent) const
{
    out += spaces(indent) + QStringLiteral("id='") + operationName(opId) + QStringLiteral("'\n");
}

void CDsrAST_Keyword::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    // With no table, or no entry for the id, the dump falls back to the raw number, as in "id=12".
    const SymbolEntry *record = table ? table->entry(keywordId) : nullptr;
    out += spaces(indent) + (record ? table->entryText(record) : QStringLiteral("id=%1").arg(keywordId))
           + QLatin1Char('\n');
}

void CDsrAST_PrimaryID::dumpChildren(QString &out, const SymbolTable *table, int indent) const
{
    // The inner node is dumped even when a symbol is set, so the dump can show both where the
    // token walk writes just one.
    dumpChild(inner, out, table, indent);
    if (symbolIndex == -1)
        return;
    // The lookup may follow a scope; it changes nothing in the table.
    const SymbolEntry *record = table ? lookupSymbol(const_cast<SymbolTable *>(table)) : nullptr;
    QString line;
    // The names are indexed by context: 0, 1 and 2 select single, typespec and function call. The
    // range test below keeps other values from reading outside the array; they add no suffix.
    if (record) {
        static const char *const contexts[] = {", context = single", ", context = typespec",
                                               ", context = function call"};
        // The text comes from the node's scope when it has one, because the record may belong to
        // that table and not to the one passed in.
        line = (scope ? scope->entryText(record) : table->entryText(record))
               + (context >= 0 && context <= 2 ? QString::fromLatin1(contexts[context]) : QString());
    } else {
        line = QStringLiteral("id=%1").arg(symbolIndex);
    }
    out += spaces(indent) + line + QLatin1Char('\n');
}
