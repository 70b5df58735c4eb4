/*
 * Models the data types of a calculation language as trees of descriptors: a node holds a type
 * number, and structured nodes point to element, argument, result or member descriptors.
 * Comparison starts at sameType or isEqual, which settles the type number and then hands
 * structured types to the virtual isEqualParts or isEqualShape, and these recurse into the parts
 * through sameType. Descriptors do not own their parts. TypeTable registers descriptors, gives
 * them their ids and copies whole trees, and its cache maps a type number to the index of a shared
 * descriptor.
 */
#include "CalcDataTypes.h"

namespace {

// The type number is the index here, so the order has to follow CalcDataType; the assertion below
// checks only the length. Numbers 0 and 6 both read "internal", so a name cannot be turned back
// into a number.
const char *const typeNames[] = {
    "internal",        "error",          "keyword",           "unknown",       "none",
    "ignore",          "internal",       "natural number",    "integer number", "bit QString",
    "rational number", "real number",    "complex number",    "bool",          "QString",
    "polynomial",      "function",       "rational function", "composition",   "vector",
    "range",           "group QString",  "abstract group",    "abstract set"};
static_assert(sizeof typeNames / sizeof typeNames[0] == DT_Count, "one name per data type");

bool validNumber(std::int32_t type)
{
    return type >= 0 && type < DT_Count;
}

// Reduces a number to one a plain descriptor may carry. Vector (19), for instance, becomes error
// (1), because a plain node has no element or dimensions. Polynomial (15) and rational function
// (17) pass unchanged; such a plain node reports a null elementType().
std::int32_t plainNumber(std::int32_t type)
{
    if (!validNumber(type))
        return DT_Error;
    switch (type) {
    case DT_Function:
    case DT_Composition:
    case DT_Vector:
    case DT_Set:
        return DT_Error;
    default:
        return type;
    }
}

} // namespace

QString dataTypeName(std::int32_t dataType)
{
    return validNumber(dataType) ? QString::fromLatin1(typeNames[dataType]) : QString();
}

bool sameType(const CDsrDataType_Node *a, const CDsrDataType_Node *b)
{
    if (!a || !b)
        return !a && !b;
    return a->isEqual(b);
}

// ---- CDsrDataType_Node ----

CDsrDataType_Node::CDsrDataType_Node(std::int32_t type)
    : dataType(plainNumber(type))
{
}

// For the structured subclasses: the number is stored as given, without the plainNumber filter
// that would turn composition, function, vector and set into error.
CDsrDataType_Node::CDsrDataType_Node(std::int32_t type, StructuredTag)
    : dataType(type), isStructured(1)
{
}

CDsrDataType_Node::~CDsrDataType_Node() = default;

QString CDsrDataType_Node::text() const
{
    return dataTypeName(dataType);
}

// This is not an identity test: an error, unknown or none descriptor is not even equal to itself,
// so callers that mean "same object" have to compare pointers.
bool CDsrDataType_Node::isEqual(const CDsrDataType_Node *other) const
{
    if (!other)
        return false;
    // Has to come before the number comparison, since ignore matches a descriptor of any other
    // number, including error and unknown.
    if (dataType == DT_Ignore || other->dataType == DT_Ignore)
        return true;
    if (dataType != other->dataType)
        return false;
    switch (dataType) {
    case DT_Error:
    case DT_Unknown:
    case DT_None:
        return false;
    // The virtual call picks the comparison of the actual class. Polynomials and rational
    // functions use the base version and compare element types; two missing elements count as
    // equal.
    case DT_Polynomial:
    case DT_Function:
    case DT_RationalFun:
    case DT_Composition:
        return isEqualParts(other);
    case DT_Vector:
    case DT_Set:
        return isEqualShape(other);
    default:
        return true;
    }
}

CDsrDataType_Node *CDsrDataType_Node::elementType() const
{
    return nullptr;
}

// Does nothing for types without an element, so the call is allowed on any descriptor, but
// elementType() stays null afterwards.
void CDsrDataType_Node::setElementType(CDsrDataType_Node *)
{
}

std::int32_t CDsrDataType_Node::componentCount() const
{
    return 0;
}

bool CDsrDataType_Node::isEqualParts(const CDsrDataType_Node *other) const
{
    return sameType(elementType(), other->elementType());
}

bool CDsrDataType_Node::isEqualShape(const CDsrDataType_Node *other) const
{
    return isEqualParts(other);
}

// ---- composition ----

CDsrDataType_Composition::CDsrDataType_Composition()
    : CDsrDataType_Node(DT_Composition, StructuredTag()), members(0, 8)
{
}

// Lists the members in order, for example "(integer number, real number)"; an empty composition
// gives just its type name.
QString CDsrDataType_Composition::text() const
{
    if (members.count() == 0)
        return dataTypeName(dataType);
    QString out = QStringLiteral("(");
    for (int i = 0; i < members.count(); ++i) {
        const CDsrDataType_Node *m = members.item(i);
        if (!m)
            continue;
        if (i > 0)
            out += QStringLiteral(", ");
        out += m->text();
    }
    out += QLatin1Char(')');
    return out;
}

std::int32_t CDsrDataType_Composition::componentCount() const
{
    return members.count();
}

bool CDsrDataType_Composition::isEqualParts(const CDsrDataType_Node *other) const
{
    const auto *o = dynamic_cast<const CDsrDataType_Composition *>(other);
    if (!o)
        return false;
    // A composition whose only member is ignore stands for any member list: (ignore) equals
    // (integer, real, bool). With two members the wildcard covers just its own position, so
    // (ignore, real) still needs a partner of length two. The count is tested first, so item(0) is
    // not read from an empty list.
    auto singleIgnore = [](const CDsrDataType_Composition *c) {
        return c->members.count() == 1 && c->members.item(0) && c->members.item(0)->dataType == DT_Ignore;
    };
    if (singleIgnore(this) || singleIgnore(o))
        return true;
    if (members.count() != o->members.count())
        return false;
    // Members are compared by position, and a null member matches only another null or fails the
    // whole comparison.
    for (int i = 0; i < members.count(); ++i) {
        if (!sameType(members.item(i), o->members.item(i)))
            return false;
    }
    return true;
}

// ---- function ----

CDsrDataType_Function::CDsrDataType_Function(CDsrDataType_Node *arguments, CDsrDataType_Node *result)
    : CDsrDataType_Node(DT_Function, StructuredTag()), argType(arguments), resultType(result)
{
}

QString CDsrDataType_Function::text() const
{
    if (!argType || !resultType)
        return dataTypeName(dataType);
    return dataTypeName(dataType) + QStringLiteral(" : ") + argType->text() + QStringLiteral(" -> ")
           + resultType->text();
}

std::int32_t CDsrDataType_Function::componentCount() const
{
    return 1;
}

// Argument and result types must both match. Two functions that both lack a part agree on that
// part, while a missing part against a present one makes them differ.
bool CDsrDataType_Function::isEqualParts(const CDsrDataType_Node *other) const
{
    const auto *o = dynamic_cast<const CDsrDataType_Function *>(other);
    if (!o)
        return false;
    return sameType(argType, o->argType) && sameType(resultType, o->resultType);
}

// ---- compound classes ----

CDsrDataType_Compound::CDsrDataType_Compound(std::int32_t type, CDsrDataType_Node *element)
    : CDsrDataType_Node(type, StructuredTag()), m_elementType(element)
{
}

QString CDsrDataType_Compound::text() const
{
    if (!m_elementType)
        return dataTypeName(dataType);
    return dataTypeName(dataType) + QLatin1Char('(') + m_elementType->text() + QLatin1Char(')');
}

CDsrDataType_Vector::CDsrDataType_Vector(CDsrDataType_Node *element, std::int32_t rows, std::int32_t columns)
    : CDsrDataType_Compound(DT_Vector, element), dims(4)
{
    if (rows != -1)
        dims.add(rows);
    if (columns != -1)
        dims.add(columns);
}

// Appends the dimensions to the compound text: a 2 by 3 vector of reals reads "vector(real
// number)[ 2 ][ 3 ]". Fewer than two dimensions, or a 0 in either of the first two, counts as
// unknown.
QString CDsrDataType_Vector::text() const
{
    if (!m_elementType)
        return dataTypeName(dataType);
    QString out = CDsrDataType_Compound::text();
    if (dims.count() >= 2 && dims[0] != 0 && dims[1] != 0)
        out += QStringLiteral("[ %1 ][ %2 ]").arg(dims[0]).arg(dims[1]);
    else
        out += QStringLiteral("[ unknown dimensions ]");
    return out;
}

bool CDsrDataType_Vector::isEqualShape(const CDsrDataType_Node *other) const
{
    const auto *o = dynamic_cast<const CDsrDataType_Vector *>(other);
    if (!o)
        return false;
    if (!sameType(m_elementType, o->m_elementType))
        return false;
    // A vector without recorded dimensions fits any size, provided the element types agreed above.
    if (dims.count() == 0 || o->dims.count() == 0)
        return true;
    if (dims.count() != o->dims.count())
        return false;
    for (int i = 0; i < dims.count(); ++i) {
        if (dims[static_cast<std::size_t>(i)] != o->dims[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

std::int32_t CDsrDataType_Vector::rows() const
{
    return dims.count() > 0 ? dims[0] : 0;
}

std::int32_t CDsrDataType_Vector::columns() const
{
    return dims.count() > 1 ? dims[1] : 0;
}

void CDsrDataType_Vector::setRows(std::int32_t n)
{
    dims.at(0) = n;
}

void CDsrDataType_Vector::setColumns(std::int32_t n)
{
    dims.at(1) = n;
}

CDsrDataType_Set::CDsrDataType_Set(CDsrDataType_Node *element)
    : CDsrDataType_Compound(DT_Set, element)
{
}

// Two sets are equal whatever their elements are; the element type shows only in the text.
bool CDsrDataType_Set::isEqualShape(const CDsrDataType_Node *) const
{
    return true;
}

CDsrDataType_Polynomial::CDsrDataType_Polynomial(CDsrDataType_Node *element)
    : CDsrDataType_Compound(DT_Polynomial, element)
{
}

CDsrDataType_RationalFun::CDsrDataType_RationalFun(CDsrDataType_Node *element)
    : CDsrDataType_Compound(DT_RationalFun, element)
{
}

// ---- type table ----

namespace {
constexpr int TypeTableRoom = 81920;
}

// The cache is a plain array without an initializer, so it is cleared before anything reads it. A
// 0 in it means that no shared descriptor exists for the number.
TypeTable::TypeTable()
    : items(1, TypeTableRoom, TypeTableRoom)
{
    for (std::int32_t &c : cache)
        c = 0;
    // Takes up index 0 so that no real descriptor gets it. The error descriptor then lands at
    // index 1, which the cache entry below relies on.
    items.add(nullptr);
    add(new CDsrDataType_Node(DT_Error));
    cache[DT_Error] = 1;
}

TypeTable::~TypeTable() = default;

CDsrDataType_Node *TypeTable::add(CDsrDataType_Node *type)
{
    type->id = items.add(type);
    return type;
}

// Except for a cached number, each call adds another descriptor to the table, so two calls for
// DT_Real return different objects that are equal by isEqual.
CDsrDataType_Node *TypeTable::typeFor(std::int32_t dataType)
{
    if (!validNumber(dataType))
        return errorType();
    if (cache[dataType])
        return items.item(cache[dataType]);
    // Structured numbers need their own class: the plain constructor would turn four of them into
    // error, and a plain polynomial or rational function could not hold an element type.
    switch (dataType) {
    case DT_Composition:
        return add(new CDsrDataType_Composition());
    case DT_Function:
        return add(new CDsrDataType_Function());
    case DT_Vector:
        return add(new CDsrDataType_Vector());
    case DT_Set:
        return add(new CDsrDataType_Set());
    case DT_Polynomial:
        return add(new CDsrDataType_Polynomial());
    case DT_RationalFun:
        return add(new CDsrDataType_RationalFun());
    default:
        return add(new CDsrDataType_Node(dataType));
    }
}

// The argument must not be in the table yet unless it is the shared descriptor itself, and callers
// must go on with the returned pointer. For example, a new plain node built with 19 carries number
// 1, so it is deleted and the descriptor at index 1 comes back.
CDsrDataType_Node *TypeTable::intern(CDsrDataType_Node *type)
{
    if (!type)
        return nullptr;
    // The public dataType field can hold any value, so it is range-checked before it indexes the
    // cache.
    if (validNumber(type->dataType) && cache[type->dataType]) {
        CDsrDataType_Node *shared = items.item(cache[type->dataType]);
        if (shared != type)
            delete type;
        return shared;
    }
    return add(type);
}

// Bypasses the cache, so even an error descriptor gets a new copy. A part referenced from two
// places is copied twice, and a descriptor that contained itself would recurse without end.
CDsrDataType_Node *TypeTable::clone(const CDsrDataType_Node *type)
{
    if (!type)
        return nullptr;
    CDsrDataType_Node *copy = nullptr;
    if (const auto *f = dynamic_cast<const CDsrDataType_Function *>(type)) {
        auto *c = new CDsrDataType_Function();
        // Added before its parts are cloned, which gives the parent a lower id than its parts.
        add(c);
        c->argType = clone(f->argType);
        c->resultType = clone(f->resultType);
        copy = c;
    } else if (const auto *m = dynamic_cast<const CDsrDataType_Composition *>(type)) {
        auto *c = new CDsrDataType_Composition();
        add(c);
        // Null members are cloned as nulls, which keeps the remaining members at their positions.
        for (int i = 0; i < m->members.count(); ++i)
            c->members.add(clone(m->members.item(i)));
        // The vector test has to precede the general compound test: a vector is also a compound
        // and would otherwise be copied as a rational function.
        copy = c;
    } else if (const auto *v = dynamic_cast<const CDsrDataType_Vector *>(type)) {
        auto *c = new CDsrDataType_Vector();
        add(c);
        c->setElementType(clone(v->elementType()));
        // Assigns through the std::vector base, so only the stored dimensions are copied and any
        // other state of the array stays as constructed.
        static_cast<std::vector<std::int32_t> &>(c->dims) = v->dims;
        copy = c;
    } else if (dynamic_cast<const CDsrDataType_Compound *>(type)) {
        CDsrDataType_Node *c = nullptr;
        if (type->dataType == DT_Set)
            c = new CDsrDataType_Set();
        else if (type->dataType == DT_Polynomial)
            c = new CDsrDataType_Polynomial();
        else
            c = new CDsrDataType_RationalFun();
        add(c);
        c->setElementType(clone(type->elementType()));
        copy = c;
    } else {
        copy = add(new CDsrDataType_Node(type->dataType));
    }
    // Recursive calls pass here too, so each copied part takes the flags of its own source. The id
    // is not copied; add has already set it.
    copy->flags = type->flags;
    return copy;
}
