#include "MMD_Collections.h"

#include "CalcError.h"
#include "CalcLimits.h"
#include "SymbolTable.h"

#include <stdexcept>

namespace {

constexpr int CellStep = 32;

int memberCount(const MMD_Set *s)
{
    return s ? s->count() : 0;
}

// Every member of a is in b.
bool allMembersIn(const MMD_Set *a, const MMD_Set *b)
{
    for (int i = 0; i < memberCount(a); ++i) {
        if (!setContains(a->cells[static_cast<std::size_t>(i)], b))
            return false;
    }
    return true;
}

QString joinCells(const MArray<UniWord> &cells, int from, int to, const SymbolTable *context, bool language)
{
    QString out;
    for (int i = from; i < to; ++i) {
        if (i > from)
            out += QStringLiteral(", ");
        const UniWord &v = cells[static_cast<std::size_t>(i)];
        out += language ? v.toLanguageText(context) : v.toText(context);
    }
    return out;
}

QString contentCells(const MArray<UniWord> &cells, int from, int to, const SymbolTable *context)
{
    QString out;
    for (int i = from; i < to; ++i)
        out += cells[static_cast<std::size_t>(i)].toContentMathML(context) + QLatin1Char('\n');
    return out;
}

QString openTag(const char *name)
{
    return QStringLiteral("<%1>\n").arg(QLatin1String(name));
}

QString closeTag(const char *name)
{
    return QStringLiteral("</%1>\n").arg(QLatin1String(name));
}

CDsrDataType_Node *vectorType(SymbolTable *context, std::int32_t elementKind)
{
    if (!context)
        return nullptr;
    return context->types.intern(new CDsrDataType_Vector(context->types.typeFor(elementKind)));
}

} // namespace

// ---- strings ----

MMD_String::MMD_String(SymbolTable *context, const QString &value)
    : MMD_Object(context, DT_String), text(value)
{
}

MMD_String::MMD_String(const MMD_String &other) = default;

QString MMD_String::toText() const
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString MMD_String::toLanguageText() const
{
    return toText();
}

QString MMD_String::toContentMathML() const
{
    return QStringLiteral("<cstring>%1</cstring>").arg(text.toHtmlEscaped());
}

void MMD_String::assign(const MMD_Object &other)
{
    copyBase(other);
    if (const auto *s = dynamic_cast<const MMD_String *>(&other))
        text = s->text;
}

UniWord &stringConcat(UniWord &r, const MMD_String *a, const MMD_String *b)
{
    SymbolTable *context = a ? a->context() : b ? b->context() : nullptr;
    if (!context)
        calcRaise(CalcMessage::InternalError);
    const QString text = (a ? a->text : QString()) + (b ? b->text : QString());
    r.setString(context->adopt(new MMD_String(context, text)));
    return r;
}

UniWord &stringEquals(UniWord &r, const MMD_String *a, const MMD_String *b)
{
    r.setInteger((a ? a->text : QString()) == (b ? b->text : QString()) ? 1 : 0);
    return r;
}

UniWord &stringNotEquals(UniWord &r, const MMD_String *a, const MMD_String *b)
{
    stringEquals(r, a, b);
    r.setInteger(r.word(0) ? 0 : 1);
    return r;
}

// ---- lists ----

MMD_ObjectVec::MMD_ObjectVec(SymbolTable *context, std::int32_t dataType)
    : MMD_Object(context, dataType), cells(CellStep, CellStep)
{
}

MMD_ObjectVec::MMD_ObjectVec(SymbolTable *context, const CDsrDataType_Node *type)
    : MMD_Object(context, type), cells(CellStep, CellStep)
{
}

MMD_ObjectVec::MMD_ObjectVec(const MMD_ObjectVec &other) = default;

UniWord &MMD_ObjectVec::at(long long i)
{
    if (i < 0 || i >= CalcLimits::MaxVectorCells)
        throw std::out_of_range(CalcMessage::InvalidSubscript);
    return cells.checkedAt(static_cast<int>(i));
}

void MMD_ObjectVec::append(const UniWord &value)
{
    if (cells.count() >= CalcLimits::MaxVectorCells)
        calcRaise(CalcMessage::OutOfRange);
    cells.add(value);
}

void MMD_ObjectVec::assign(const MMD_Object &other)
{
    copyBase(other);
    if (const auto *v = dynamic_cast<const MMD_ObjectVec *>(&other))
        cells = v->cells;
}

// ---- sets ----

MMD_Set::MMD_Set(SymbolTable *context)
    : MMD_ObjectVec(context, DT_Set)
{
}

MMD_Set::MMD_Set(const MMD_Set &other) = default;

QString MMD_Set::toText() const
{
    return QLatin1Char('{') + joinCells(cells, 0, count(), context(), false) + QLatin1Char('}');
}

QString MMD_Set::toLanguageText() const
{
    return QLatin1Char('{') + joinCells(cells, 0, count(), context(), true) + QLatin1Char('}');
}

QString MMD_Set::toContentMathML() const
{
    if (count() == 0)
        return QStringLiteral("<%1></%2>").arg(QStringLiteral("set"), QStringLiteral("set"));
    return openTag("set") + contentCells(cells, 0, count(), context()) + closeTag("set");
}

void MMD_Set::assignAll(const MMD_Object &other)
{
    assign(other);
}

int MMD_Set::contains(const UniWord &value) const
{
    for (const UniWord &m : cells) {
        if (m.equals(value))
            return 1;
    }
    return 0;
}

int setContains(const UniWord &x, const MMD_Set *s)
{
    return s ? s->contains(x) : 0;
}

int setNotContains(const UniWord &x, const MMD_Set *s)
{
    return setContains(x, s) ? 0 : 1;
}

int setIsProperSubset(const MMD_Set *a, const MMD_Set *b)
{
    return memberCount(a) < memberCount(b) && allMembersIn(a, b);
}

int setIsSubset(const MMD_Set *a, const MMD_Set *b)
{
    return memberCount(a) <= memberCount(b) && allMembersIn(a, b);
}

int setIsProperSuperset(const MMD_Set *a, const MMD_Set *b)
{
    return setIsProperSubset(b, a);
}

int setIsSuperset(const MMD_Set *a, const MMD_Set *b)
{
    return setIsSubset(b, a);
}

int setIsNotProperSubset(const MMD_Set *a, const MMD_Set *b)
{
    return setIsProperSubset(a, b) ? 0 : 1;
}

int setEquals(const MMD_Set *a, const MMD_Set *b)
{
    return allMembersIn(a, b) && allMembersIn(b, a);
}

int setNotEquals(const MMD_Set *a, const MMD_Set *b)
{
    return setEquals(a, b) ? 0 : 1;
}

MMD_Set *setConcat(SymbolTable *context, const MMD_Set *a, const MMD_Set *b)
{
    // The members of A, then those of B that are not in it yet: a set holds
    // each member once.
    auto *r = context->adopt(new MMD_Set(context));
    for (const MMD_Set *s : {a, b}) {
        for (int i = 0; i < memberCount(s); ++i) {
            const UniWord &m = s->cells[static_cast<std::size_t>(i)];
            if (!setContains(m, r))
                r->append(m);
        }
    }
    return r;
}

MMD_Set *setIntersection(SymbolTable *context, const MMD_Set *a, const MMD_Set *b)
{
    // The members of the smaller set that are in the other, in the smaller
    // set's order; for sets of one size those of b.
    const MMD_Set *walk = memberCount(a) < memberCount(b) ? a : b;
    const MMD_Set *other = walk == a ? b : a;
    auto *r = context->adopt(new MMD_Set(context));
    for (int i = 0; i < memberCount(walk); ++i) {
        const UniWord &m = walk->cells[static_cast<std::size_t>(i)];
        if (setContains(m, other))
            r->append(m);
    }
    return r;
}

MMD_Set *setDifference(SymbolTable *context, const MMD_Set *a, const MMD_Set *b)
{
    auto *r = context->adopt(new MMD_Set(context));
    for (int i = 0; i < memberCount(a); ++i) {
        const UniWord &m = a->cells[static_cast<std::size_t>(i)];
        if (!setContains(m, b))
            r->append(m);
    }
    return r;
}

MMD_Set *setProduct(SymbolTable *context, const MMD_Set *a, const MMD_Set *b)
{
    auto *r = context->adopt(new MMD_Set(context));
    for (int i = 0; i < memberCount(a); ++i) {
        for (int j = 0; j < memberCount(b); ++j) {
            auto *pair = context->adopt(new MMD_Set(context));
            pair->append(a->cells[static_cast<std::size_t>(i)]);
            pair->append(b->cells[static_cast<std::size_t>(j)]);
            UniWord v;
            v.setSet(pair);
            r->append(v);
        }
    }
    return r;
}

// ---- vectors and matrices ----

MMD_Vector::MMD_Vector(SymbolTable *context, std::int32_t elementKind, std::int32_t rowCount, std::int32_t colCount)
    : MMD_ObjectVec(context, vectorType(context, elementKind)), rows(rowCount), cols(colCount)
{
    const long long n = static_cast<long long>(rowCount) * colCount;
    if (rowCount < 0 || colCount < 0 || n > CalcLimits::MaxVectorCells)
        calcRaise(CalcMessage::OutOfRange);
    cells.resize(static_cast<std::size_t>(n));
}

MMD_Vector::MMD_Vector(const MMD_Vector &other) = default;

std::int32_t MMD_Vector::elementCount() const
{
    return isVector() ? count() : rows;
}

UniWord &MMD_Vector::cellAt(std::int32_t row, std::int32_t column)
{
    return at(static_cast<long long>(column) + (static_cast<long long>(row) - 1) * cols - 1);
}

UniWord MMD_Vector::element(std::int32_t k)
{
    if (isVector())
        return at(static_cast<long long>(k) - 1);
    const std::int32_t kind = typeKind() == DT_None ? DT_Error : typeKind();
    auto *row = context()->adopt(new MMD_Vector(context(), kind, 1, cols));
    for (std::int32_t j = 1; j <= cols; ++j)
        row->cells[static_cast<std::size_t>(j - 1)] = cellAt(k, j);
    UniWord v;
    v.setVector(row);
    return v;
}

void MMD_Vector::setElement(std::int32_t k, const UniWord &v)
{
    if (isVector()) {
        at(static_cast<long long>(k) - 1) = v;
        return;
    }
    const MMD_Vector *source = v.asVector();
    if (!source || cols < 2)
        return;
    const std::int32_t n = source->isVector() ? source->count() : source->rows;
    if (n < cols || source->count() < cols)
        return;
    for (std::int32_t j = 1; j <= cols; ++j)
        cellAt(k, j) = source->cells[static_cast<std::size_t>(j - 1)];
}

MMD_Vector *MMD_Vector::duplicate() const
{
    return context()->adopt(new MMD_Vector(*this));
}

void MMD_Vector::assignShape(const MMD_Object &other)
{
    assign(other);
    if (const auto *v = dynamic_cast<const MMD_Vector *>(&other)) {
        rows = v->rows;
        cols = v->cols;
    }
}

QString MMD_Vector::rowText(std::int32_t row) const
{
    if (cols == 0)
        return QStringLiteral("()");
    const int from = (row - 1) * cols;
    return QLatin1Char('(') + joinCells(cells, from, qMin(from + cols, count()), context(), false) + QLatin1Char(')');
}

QString MMD_Vector::toText() const
{
    if (rows == 0)
        return QStringLiteral("()");
    if (rows == 1)
        return rowText(1);
    QString out = QStringLiteral("(");
    for (std::int32_t i = 1; i <= rows; ++i) {
        if (i > 1)
            out += QStringLiteral(", ");
        out += rowText(i);
    }
    return out + QLatin1Char(')');
}

QString MMD_Vector::toLanguageText() const
{
    if (rows == 0 || cols == 0)
        return QString();
    return QStringLiteral("@table( %1, %2, ").arg(rows).arg(cols) + joinCells(cells, 0, count(), context(), true)
           + QStringLiteral(" )");
}

QString MMD_Vector::toContentMathML() const
{
    // An empty vector (no primes in a range, no roots) is still a value.
    if (rows == 0 || cols == 0)
        return openTag("vector") + closeTag("vector");
    if (cols == 1)
        return openTag("vector") + contentCells(cells, 0, count(), context()) + closeTag("vector");
    QString out = openTag("matrix");
    for (std::int32_t i = 0; i < rows; ++i) {
        const int from = i * cols;
        out += openTag("matrixrow") + contentCells(cells, from, qMin(from + cols, count()), context())
               + closeTag("matrixrow");
    }
    return out + closeTag("matrix");
}

int vectorValueEquals(const MMD_Vector *a, const MMD_Vector *b)
{
    if (!a || !b)
        return 0;
    if (a->typeKind() != b->typeKind())
        return 0;
    if (a->rows != b->rows || a->cols != b->cols || a->count() == 0 || a->count() != b->count())
        return 0;
    for (int i = 0; i < a->count(); ++i) {
        UniWord x = a->cells[static_cast<std::size_t>(i)];
        UniWord y = b->cells[static_cast<std::size_t>(i)];
        // Natural and boolean cells compare like integers.
        if (x.kind() == DT_Natural || x.kind() == DT_Bool)
            x.setKind(DT_Integer);
        if (y.kind() == DT_Natural || y.kind() == DT_Bool)
            y.setKind(DT_Integer);
        if (!x.equals(y))
            return 0;
    }
    return 1;
}
