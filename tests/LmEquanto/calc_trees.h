#ifndef CALC_TREES_H
#define CALC_TREES_H

// Builders of small syntax trees of the calculation language for the engine
// tests, and a context that collects its diagnostics.

#include "CDsrAST.h"
#include "CalcOperations.h"
#include "EqDiagnostics.h"
#include "SymbolTable.h"

#include <QtCore/QStringList>

#include <memory>

namespace CalcTrees {

inline CDsrAST_ConstInt *num(int v)
{
    return new CDsrAST_ConstInt(v, QString::number(v));
}

inline CDsrAST_ConstReal *real(double v)
{
    return new CDsrAST_ConstReal(v, QString::number(v));
}

// An identifier of a record (of scope when given).
inline CDsrAST_CompoundID *id(int index, SymbolTable *scope = nullptr)
{
    auto *p = new CDsrAST_PrimaryID(index);
    p->scope = scope;
    return new CDsrAST_CompoundID(p);
}

inline CDsrAST_Expr *apply(std::int32_t op, CDsrAST_Node *left, CDsrAST_Node *right = nullptr)
{
    return new CDsrAST_Expr(new CDsrAST_Op(op), left, right);
}

inline CDsrAST_ArgList *list(std::initializer_list<CDsrAST_Node *> items)
{
    auto *l = new CDsrAST_ArgList();
    for (CDsrAST_Node *n : items)
        l->add(n);
    return l;
}

inline CDsrAST_StmtList *statements(std::initializer_list<CDsrAST_Node *> items)
{
    auto *l = new CDsrAST_StmtList();
    for (CDsrAST_Node *n : items)
        l->add(n);
    return l;
}

// A call written with a name, or a special operation named by a record.
inline CDsrAST_Function *call(int index, CDsrAST_ArgList *args, SymbolTable *scope = nullptr)
{
    return new CDsrAST_Function(id(index, scope), args);
}

inline CDsrAST_Special *special(int index, CDsrAST_ArgList *args)
{
    return new CDsrAST_Special(new CDsrAST_PrimaryID(index), args);
}

// A top-level context whose diagnostics are collected.
struct Context
{
    Context()
    {
        table->diagnostics = &diagnostics;
    }

    // A variable record of the context (or a scope), without a type unless
    // one is given.
    int variable(const QString &name, CDsrDataType_Node *type = nullptr, SymbolTable *scope = nullptr)
    {
        SymbolEntry e;
        e.name = name;
        e.kind = SK_Variable;
        e.type = type;
        return (scope ? scope : table.get())->registerSymbol(e);
    }
    // A real vector variable of fixed dimensions, assignable.
    int vector(const QString &name, int rows, int columns)
    {
        auto *v = new CDsrDataType_Vector(table->types.typeFor(DT_Real), rows, columns);
        table->types.add(v);
        v->flags = VF_LValue;
        return variable(name, v);
    }
    int index(const QString &name) const { return table->indexOf(name); }
    SymbolEntry *record(const QString &name) { return table->entry(index(name)); }

    // Every message with its argument filled in.
    QStringList messages() const
    {
        QStringList out;
        for (const DiagnosticRecord &r : diagnostics.records())
            out << (r.secondText.isEmpty() ? r.text : QString(r.text).replace(QLatin1String("%1"), r.secondText));
        return out;
    }

    DiagnosticList diagnostics;
    std::unique_ptr<SymbolTable> table = std::make_unique<SymbolTable>(0);
};

// The type text of a node, "(none)" without a type.
inline QString typeText(const CDsrAST_Node *node)
{
    return node && node->type() ? node->type()->text() : QStringLiteral("(none)");
}

} // namespace CalcTrees

#endif // CALC_TREES_H
