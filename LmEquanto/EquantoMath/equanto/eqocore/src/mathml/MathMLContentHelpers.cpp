/*
 * Answers look-ups about content operators from one set of tables that is built on the first
 * request and only read after that. The form and arity functions reject codes outside the element
 * range, then test the sets one after another, so the first set holding a code decides. Binding
 * class and associativity are the two inputs with which needsParentheses settles whether an inner
 * operation gets brackets. Token kind and text come from the shared content tables, the text also
 * depending on the element's type attribute. Reading the base and type of a number stands apart
 * and uses none of these tables.
 */
#include "MathMLContentHelpers.h"

#include "AST_TXML.h"
#include "EqContentOperatorTables.h"
#include "NameIndexTable.h"

#include <QHash>
#include <QSet>

namespace {

// The token look-ups cast the code to unsigned, so a negative code has to be stopped here before
// it turns into a huge index.
bool inRange(int code)
{
    return code >= 0 && code < MML_ELEMENT_COUNT;
}

// The sets overlap on purpose: form and arity are separate questions. Factorial is both infix and
// unary, while plus is infix but in neither arity set, as it takes any number of operands.
struct OperatorClasses
{
    QSet<int> functionLike, infix, other, unary, binary;
    QHash<int, int> precedence;

    OperatorClasses()
    {
        // Relies on the codes from MML_sin to MML_arctanh being consecutive. A code placed between
        // them in the enumeration would become a unary, function-like operator too.
        for (int c = MML_sin; c <= MML_arctanh; ++c) {
            functionLike.insert(c);
            unary.insert(c);
        }
        functionLike += {MML_arg, MML_real, MML_imaginary, MML_ln, MML_determinant};
        infix = {MML_compose, MML_factorial, MML_minus, MML_plus, MML_rem, MML_times, MML_and, MML_or, MML_xor,
                 MML_not, MML_implies, MML_eq, MML_neq, MML_gt, MML_lt, MML_geq, MML_leq, MML_equivalent,
                 MML_approx, MML_factorof, MML_union, MML_intersect, MML_in, MML_notin, MML_subset,
                 MML_prsubset, MML_notsubset, MML_notprsubset, MML_setdiff, MML_cartesianproduct, MML_tendsto,
                 MML_vectorproduct, MML_scalarproduct, MML_outerproduct, MML_nop};
        other = {MML_inverse, MML_quotient, MML_exp, MML_divide, MML_max, MML_min, MML_power, MML_root,
                 MML_forall, MML_exists, MML_abs, MML_conjugate, MML_floor, MML_ceiling, MML_int, MML_diff,
                 MML_partialdiff, MML_divergence, MML_grad, MML_curl, MML_laplacian, MML_card, MML_sum,
                 MML_product, MML_limit, MML_log, MML_mean, MML_moment, MML_transpose, MML_selector};
        // Adds to the set, since a plain assignment would throw away the trigonometric codes the
        // loop has put in.
        unary += {MML_inverse, MML_image, MML_exp, MML_factorial, MML_not, MML_abs, MML_conjugate, MML_arg,
                  MML_real, MML_imaginary, MML_floor, MML_ceiling, MML_divergence, MML_grad, MML_curl,
                  MML_laplacian, MML_card, MML_ln, MML_determinant, MML_transpose};
        binary = {MML_quotient, MML_divide, MML_power, MML_rem, MML_root, MML_implies, MML_neq, MML_factorof,
                  MML_in, MML_notin, MML_subset, MML_prsubset, MML_notsubset, MML_notprsubset, MML_setdiff,
                  MML_tendsto, MML_log, MML_vectorproduct, MML_scalarproduct, MML_outerproduct};
        // A lower class binds more tightly. With times at 5 and plus at 6, a sum inside a product
        // is bracketed and a product inside a sum is not.
        classOf(3, {MML_tendsto});
        classOf(4, {MML_factorial, MML_not});
        classOf(5, {MML_rem, MML_times, MML_cartesianproduct, MML_vectorproduct, MML_scalarproduct,
                    MML_outerproduct});
        classOf(6, {MML_minus, MML_plus});
        classOf(7, {MML_union, MML_intersect, MML_setdiff});
        classOf(8, {MML_in, MML_notin, MML_subset, MML_prsubset, MML_notsubset, MML_notprsubset});
        classOf(9, {MML_gt, MML_lt, MML_geq, MML_leq});
        classOf(10, {MML_eq, MML_neq, MML_equivalent, MML_approx});
        classOf(11, {MML_and, MML_or, MML_xor, MML_nop});
        classOf(12, {MML_factorof});
        // An implication binds more loosely than the relations and logical
        // operators it usually joins: eq(implies(a, b), c) is (a => b) = c.
        classOf(13, {MML_compose, MML_implies});
        classOf(15, {MML_forall, MML_exists});
    }

    // A code listed under two classes keeps the later one, because insert replaces the value.
    void classOf(int cls, std::initializer_list<int> codes)
    {
        for (int code : codes)
            precedence.insert(code, cls);
    }
};

const OperatorClasses &operatorClasses()
{
    static const OperatorClasses classes;
    return classes;
}

// The returned pointer leads into holder and is good only while holder lives. Null means there is
// no type attribute, which differs from an empty one.
const QString *typeOf(const AST_TXML_Tag *element, QString &holder)
{
    AST_TXML_Attribute *type = element ? element->getAttribute(QStringLiteral("type")) : nullptr;
    if (!type)
        return nullptr;
    holder = type->getStringValue();
    return &holder;
}

} // namespace

// An operator can have an arity and still answer 0 here: image is listed among the unary operators
// but in none of the three form sets.
int contentOperatorForm(int code)
{
    if (!inRange(code))
        return 3;
    const OperatorClasses &c = operatorClasses();
    if (c.functionLike.contains(code))
        return 1;
    if (c.infix.contains(code))
        return 2;
    if (c.other.contains(code))
        return 3;
    return 0;
}

int contentOperatorArity(int code)
{
    if (!inRange(code))
        return -1;
    const OperatorClasses &c = operatorClasses();
    if (c.unary.contains(code))
        return 1;
    if (c.binary.contains(code))
        return 2;
    return -1;
}

qint16 operatorAssociativity(int code, const QString &text)
{
    switch (code) {
    case MML_divide:
    case MML_minus:
    case MML_not:
    case MML_setdiff:
    case MML_vectorproduct:
        return -1;
    case MML_power:
        return 1;
    case MML_csymbol:
        return isAssignmentText(text) ? 1 : 0;
    default:
        return 0;
    }
}

// There is no range check: a code without an entry, in range or not, falls back to class 1. Plus
// with two operands gives 6, and with none gives 0.
int operatorPrecedenceClass(int code, int operandCount, const QString &text)
{
    if (operandCount < 1)
        return 0;
    if (code == MML_csymbol)
        return !text.isEmpty() && isAssignmentText(text) ? 14 : 1;
    return operatorClasses().precedence.value(code, 1);
}

// Equal classes are decided by side. For minus (class 6, associativity -1), a - (b - c) has its
// inner part at position 1 and gets brackets, while (a - b) - c has it at -1 and gets none.
// Associativity 1 turns this round. The middle position is bracketed in both cases.
bool needsParentheses(int outerClass, int innerClass, int associativity, int position)
{
    if (outerClass < innerClass)
        return true;
    if (outerClass > innerClass)
        return false;
    if (associativity == 0)
        return false;
    return associativity > 0 ? position <= 0 : position >= 0;
}

bool isAssignmentText(const QString &text)
{
    return text == QString(QChar(0x2254)) || text == QLatin1String("&Assign;") || text == QLatin1String(":=");
}

// The element is tested for null but not read; the kind depends on the code alone.
QString contentOperatorTokenKind(int code, const AST_TXML_Tag *element)
{
    if (!element || !inRange(code))
        return QString();
    return contentTokenElementOf(unsigned(code), true);
}

QString contentOperatorText(int code, const AST_TXML_Tag *element)
{
    if (!element || !inRange(code))
        return QString();
    QString holder;
    return contentTokenTextOf(unsigned(code), true, typeOf(element, holder));
}

// Both outputs are written even when the result is false, so one of them may hold text then.
bool contentOperatorToken(int code, const AST_TXML_Tag *element, QString &kind, QString &text)
{
    kind = contentOperatorTokenKind(code, element);
    text = contentOperatorText(code, element);
    return !kind.isEmpty() && !text.isEmpty();
}

// The defaults are stored before the null check, so the caller gets usable values on each path.
void readCnBaseAndType(const AST_TXML_Tag *cn, QString &base, int &type)
{
    base = QStringLiteral("10");
    type = 0;
    if (!cn)
        return;
    if (AST_TXML_Attribute *b = cn->getAttribute(QStringLiteral("base"))) {
        // The base stays text without surrounding blanks: " 16 " gives "16", while "40" or "abc"
        // leaves "10".
        const QString text = b->getStringValue().trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value >= 2 && value <= 36)
            base = text;
    }
    if (AST_TXML_Attribute *t = cn->getAttribute(QStringLiteral("type"))) {
        // The order is the result: convertNumber switches on these positions, rational being 2 and
        // the complex forms 3 and 4. The comparison is exact, so "Rational" counts as unknown and
        // gives 0.
        static const char *const types[] = {"real", "integer", "rational", "complex-cartesian", "complex-polar",
                                            "constant"};
        const QString value = t->getStringValue();
        for (int i = 0; i < 6; ++i) {
            if (value == QLatin1String(types[i])) {
                type = i;
                break;
            }
        }
    }
}
