/*
 * Fills and serves the symbol table of one calculation context. A top-level table is loaded with
 * the keywords and then the built-in symbols during construction, while a nested one starts empty.
 * Symbols enter through registerSymbol, which appends a record and points its name at it.
 * assignSlots then numbers the variables, and storeConstantValues writes the predefined constants
 * into those slots, so it has to run after the numbering. Sets created for constants join the
 * object pool, which the destructor empties after the nested scopes.
 */
#include "SymbolTable.h"

#include "CalcCatalogue.h"
#include "EqDiagnostics.h"
#include "MMD_Collections.h"
#include "MMD_Polynomial.h"

namespace {

constexpr int EntryStep = 64;
constexpr int ListStep = 16;

// A predefined constant's value, or false for ids without one.
bool constantValue(SymbolTable &context, std::int32_t id, UniWord &value)
{
    switch (id) {
    case OP_SetEmpty:
    case OP_Integers:
    case OP_Reals:
    case OP_Rationals:
    case OP_NaturalNumbers:
    case OP_Complexes:
        value.setSet(context.adopt(new MMD_Set(&context)));
        return true;
    case OP_IntegerPolynomX:
        value.setPolynomial(MMD_Polynomial::makeVariable(&context, QStringLiteral("x"), DT_Integer));
        return true;
    case OP_RealPolynomX:
        value.setPolynomial(MMD_Polynomial::makeVariable(&context, QStringLiteral("x"), DT_Real));
        return true;
    case OP_ComplexPolynomX:
        value.setPolynomial(MMD_Polynomial::makeVariable(&context, QStringLiteral("x"), DT_Complex));
        return true;
    case OP_True:
    case OP_False:
        // The kind is set after the integer, so the value ends as a DT_Bool holding 1 or 0.
        value.setInteger(id == OP_True ? 1 : 0);
        value.setKind(DT_Bool);
        return true;
    case OP_T:
        value.setReal(0.0);
        return true;
    case OP_ExponentialE:
        value.setReal(2.718281828459045);
        return true;
    case OP_EulerGamma:
        value.setReal(0.5772156649015329);
        return true;
    case OP_ImaginaryI:
        value.setComplex(0.0, 1.0);
        return true;
    case OP_Pi:
        value.setReal(3.141592653589793);
        return true;
    default:
        return false;
    }
}

// The function type a record's counts are read from.
const CDsrDataType_Function *functionOf(const SymbolEntry *record, int alternative)
{
    if (!record || !record->type)
        return nullptr;
    // A plain function type has a single signature, so the alternative matters only for a
    // composition.
    if (record->type->dataType == DT_Function)
        return dynamic_cast<const CDsrDataType_Function *>(record->type);
    if (record->type->dataType == DT_Composition) {
        const auto *c = dynamic_cast<const CDsrDataType_Composition *>(record->type);
        const CDsrDataType_Node *member = c ? c->member(alternative) : nullptr;
        // A missing member, or one that is not itself a function, ends in null, which the count
        // methods turn into 0.
        if (member && member->dataType == DT_Function)
            return dynamic_cast<const CDsrDataType_Function *>(member);
    }
    return nullptr;
}

// A composition counts its components, any other type is one part and null is none: two composed
// reals give 2, a lone real gives 1.
int countOf(const CDsrDataType_Node *part)
{
    if (!part)
        return 0;
    return part->dataType == DT_Composition ? part->componentCount() : 1;
}

} // namespace

SymbolTable::SymbolTable(std::int32_t nested)
    : entries(EntryStep, EntryStep), isNested(nested), statementUnknowns(ListStep, ListStep),
      derivativeUnknowns(ListStep, ListStep), scopes(1), objects(1)
{
    const QVector<QString> &keywords = calcLanguageKeywords();
    if (isNested)
        return;
    // The first two keywords are empty strings, so registration starts at 2 and "begin" becomes
    // the first record.
    for (int i = 2; i < keywords.size(); ++i) {
        SymbolEntry e;
        e.name = keywords[i];
        e.kind = SK_Keyword;
        e.type = types.typeFor(DT_Keyword);
        registerSymbol(e);
    }
    buildOperatorSignatures(*this);
    buildFunctionSignatures(*this);
    buildPresentationSymbols(*this);
    buildConstants(*this);
}

SymbolTable::~SymbolTable()
{
    // Nested scopes first, then the objects; the rest goes with the members.
    scopes.clearItems();
    objects.clearItems();
}

SymbolTable *SymbolTable::newScope()
{
    // The argument 1 keeps the built-ins out of the new scope. The diagnostic list, source name
    // and number settings are not copied from this context, so the scope starts with the defaults.
    auto *scope = new SymbolTable(1);
    scopes.add(scope);
    return scope;
}

SymbolEntry *SymbolTable::entry(int index)
{
    return entries.item(index);
}

const SymbolEntry *SymbolTable::entry(int index) const
{
    return entries.item(index);
}

int SymbolTable::indexOf(const QString &name) const
{
    // Searches this table alone; a name missing from a nested scope is not looked up in the
    // enclosing one.
    const auto it = nameIndex.find(name);
    return it == nameIndex.end() ? -1 : it->second;
}

int SymbolTable::registerSymbol(const SymbolEntry &record)
{
    const int index = entries.add(record);
    nameIndex[record.name] = index;
    return index;
}

void SymbolTable::reportError(const QString &message, int line, const QString &argument, int column)
{
    // Without a list the message is dropped silently. Otherwise the record takes the source name
    // and kind set at the time of the call.
    if (!diagnostics)
        return;
    DiagnosticRecord r;
    r.text = message;
    r.sourceName = sourceName;
    r.secondText = argument;
    r.line = line;
    r.position = column;
    r.kind = diagnosticKind;
    diagnostics->appendRecord(r);
}

void SymbolTable::assignSlots(std::int32_t code)
{
    for (SymbolEntry &e : entries) {
        // Slot 0 means unnumbered, and the counter starts at 1, so a repeated call numbers only
        // later additions: two variables get 1 and 2, and one registered afterwards gets 3.
        if (e.kind == SK_Variable && e.slot == 0) {
            e.code = code;
            e.slot = nextGlobalSlot++;
        }
    }
    for (SymbolTable *scope : scopes)
        scope->assignSlots(OP_LocalVariable);
}

void SymbolTable::storeConstantValues(MArray<UniWord> &globals)
{
    for (const SymbolEntry &e : entries) {
        // Unnumbered variables are skipped. The slot is used directly as the index, so slot 1
        // fills element 1, and ids without a predefined value leave their element untouched.
        if (e.kind != SK_Variable || e.slot <= 0)
            continue;
        UniWord value;
        if (constantValue(*this, e.constantId, value))
            globals.checkedAt(e.slot) = value;
    }
}

CDsrDataType_Node *SymbolTable::ownType(const CDsrDataType_Node *type)
{
    if (!type)
        return nullptr;
    // Ids are positions within one table, so a descriptor from another context can share an id;
    // comparing the pointer as well proves that this table holds it.
    if (types.item(type->id) == type)
        return const_cast<CDsrDataType_Node *>(type);
    return types.clone(type);
}

MMD_Object *SymbolTable::adoptObject(MMD_Object *object)
{
    if (object)
        objects.add(object);
    return object;
}

int SymbolTable::argumentCount(const SymbolEntry *record, int alternative) const
{
    const CDsrDataType_Function *f = functionOf(record, alternative);
    return f ? countOf(f->argType) : 0;
}

int SymbolTable::resultCount(const SymbolEntry *record, int alternative) const
{
    const CDsrDataType_Function *f = functionOf(record, alternative);
    return f ? countOf(f->resultType) : 0;
}

QString SymbolTable::entryText(const SymbolEntry *record) const
{
    if (!record)
        return QString();
    // A variable with code 215 and slot 2 starts as "(215/2)"; the type and flags follow only when
    // the record has a type.
    QString out = QStringLiteral("(%1/%2)").arg(record->code).arg(record->slot);
    if (record->type) {
        out += QStringLiteral(", data_type = ") + record->type->text();
        const std::int32_t f = record->type->flags;
        if (f & VF_LValue)
            out += QStringLiteral(", l-value");
        if (f & VF_XValue)
            out += QStringLiteral(", x-value");
        if (f & VF_LocalValue)
            out += QStringLiteral(", local-value");
        if (f & VF_Returns)
            out += QStringLiteral(", returns");
        if (f & VF_Dynamic)
            out += QStringLiteral(", dynamic");
    }
    return out;
}
