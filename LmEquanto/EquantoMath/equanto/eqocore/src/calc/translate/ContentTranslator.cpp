/*
 * Turns a content MathML tree into the calculation engine's syntax tree and has it analysed and
 * prepared for the virtual machine. translate walks the children of the root, and translateElement
 * sends each element to a handler that returns a new node, or null when there is no value.
 * Handlers refuse input by raising m_errorCount, which translate compares before and after each
 * child to drop half-built nodes. Symbols live in m_topScope, plus one child scope while a
 * function is being defined. The calls come in the order translate, run, execute, and translate
 * clears all earlier state.
 */
#include "ContentTranslator.h"

#include "AST_TXML.h"
#include "CDSR_VMEval.h"
#include "CDsrAST.h"
#include "CalcCatalogue.h"
#include "CalcError.h"
#include "CalcNumbers.h"
#include "CalcOperations.h"
#include "EqDiagnostics.h"
#include "NameIndexTable.h"
#include "SymbolTable.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtMath>
#include <QtCore/QVector>

namespace {

// The messages' English texts, translated where they are shown (context
// "EquantoCalc").
const char *const messages[28] = {
    "OK",
    QT_TRANSLATE_NOOP("EquantoCalc", "Abstract syntax tree is empty, there is no data to init Virtual Machine"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Virtual Machine is empty"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Operation '%1' is not supported in the current version"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Ignoring '%1' node (deprecated construction)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Ignoring '%1' node (construction is found outside of its proper container)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Unexpected apply operation '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Ignore excess args of '%1' node"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Unknown function name '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Wrong number of arguments in function '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Wrong number of arguments in '%1' element (%2 is expected)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Unknown symbol '%1' (function name or operation is expected)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Unknown symbol '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in the token element '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Unknown constant name in the token element '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in the token element '%1' (unknown type)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Token element '%1' is empty"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Constructor '%1' is empty"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Matrix constructor '%1' is empty"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in matrix constructor '%1'"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Internal error: Record for '%1' element is missing in the symbol table"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Function body is expected for '%1' element"),
    QT_TRANSLATE_NOOP("EquantoCalc", "The name declared by '%1' element already exists"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Error(s) while initializing the declared variable by the second child of '%1' element"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in the token element '%1' (unknown tag)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in the token element '%1' (each 'piece' element must contain exactly two children)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Syntax error in the token element '%1' (the second children of the 'piece' element should be 'apply' expression)"),
    QT_TRANSLATE_NOOP("EquantoCalc", "Semantic error(s)")};

// Characters after a number (the record's argument names them).
const char TrailingTextMessage[] =
    QT_TRANSLATE_NOOP("EquantoCalc", "'%1' after a number cannot be read (only a degree sign ° may follow a number)");

// Each value is an index into messages, so the enum and the array must change together, and
// translatorMessage's bound of 28 with them. run also returns some of these values as its result.
enum Code {
    MsgOk = 0,
    MsgTreeEmpty = 1,
    MsgNoMachine = 2,
    MsgNotSupported = 3,
    MsgDeprecated = 4,
    MsgOutsideContainer = 5,
    MsgUnexpectedApply = 6,
    MsgExcessArgs = 7,
    MsgUnknownFunction = 8,
    MsgWrongArgCount = 9,
    MsgWrongElementArgs = 10,
    MsgUnknownOperator = 11,
    MsgUnknownSymbol = 12,
    MsgTokenSyntax = 13,
    MsgUnknownConstant = 14,
    MsgUnknownType = 15,
    MsgTokenEmpty = 16,
    MsgConstructorEmpty = 17,
    MsgMatrixEmpty = 18,
    MsgMatrixSyntax = 19,
    MsgRecordMissing = 20,
    MsgBodyExpected = 21,
    MsgRedeclared = 22,
    MsgInitFailed = 23,
    MsgUnknownTag = 24,
    MsgPieceChildren = 25,
    MsgPieceCondition = 26,
    MsgSemantic = 27
};

// Deepest element nesting the translator descends into.
constexpr int MaxElementDepth = 400;

// Text children are left out, so position 0 in an apply is its operator and the operands start at
// 1, whatever blanks stand between the elements. A null element gives an empty list.
QVector<AST_TXML_Tag *> childTags(AST_TXML_Tag *element)
{
    QVector<AST_TXML_Tag *> out;
    if (element)
        element->getChildTags(out);
    return out;
}

QString tokenText(AST_TXML_Tag *element)
{
    return element ? element->getText().trimmed() : QString();
}

// The assignment sign may arrive as the character U+2254, as the undecoded reference text or as
// two ASCII characters; all three have to lead to the same operator.
bool isAssignSymbol(const QString &t)
{
    return t == QString(QChar(0x2254)) || t == QLatin1String("&Assign;") || t == QLatin1String(":=");
}

// Null passes through, so the call can wrap an expression that may have produced no node.
CDsrAST_Node *positioned(CDsrAST_Node *node, int line)
{
    if (node)
        node->setPosition(line);
    return node;
}

// The operator node and the expression both get the line, so a later message about either points
// to the same element. A null right operand makes the unary form.
CDsrAST_Expr *expr(std::int32_t op, CDsrAST_Node *left, CDsrAST_Node *right, int line)
{
    auto *o = new CDsrAST_Op(op, line);
    o->setPosition(line);
    auto *e = new CDsrAST_Expr(o, left, right);
    e->setPosition(line);
    return e;
}

// The n-ary form: one operand alone, more folded in from the left.
CDsrAST_Node *foldedLeft(std::int32_t op, const QVector<CDsrAST_Node *> &items, int line)
{
    if (items.isEmpty())
        return nullptr;
    // A single operand still gets its operator, as a unary expression, instead of being returned
    // bare.
    if (items.size() == 1)
        return expr(op, items.first(), nullptr, line);
    CDsrAST_Node *acc = items.first();
    // Three operands of plus, 1, 2 and 3, become (1 + 2) + 3: the accumulated node is always the
    // left side.
    for (int i = 1; i < items.size(); ++i)
        acc = expr(op, acc, items.at(i), line);
    return acc;
}

// A null scope stands for the top table, the convention lookupName follows too. Passing the child
// table matters for function parameters, whose index counts in that table and not in the top one.
CDsrAST_CompoundID *idNode(int index, SymbolTable *scope, int line)
{
    auto *p = new CDsrAST_PrimaryID(index);
    p->scope = scope;
    p->setPosition(line);
    auto *c = new CDsrAST_CompoundID(p);
    c->setPosition(line);
    return c;
}

} // namespace

ContentTranslator::ContentTranslator(DiagnosticList *diagnostics, std::int32_t diagnosticKind, const QString &sourceName)
    : m_sourceName(sourceName), m_diagnostics(diagnostics), m_diagnosticKind(diagnosticKind)
{
}

ContentTranslator::~ContentTranslator()
{
    clear();
}

// A code outside the table reads as "OK". The text comes back in English with its %1 still in
// place; report carries that argument apart, in secondText.
QString ContentTranslator::translatorMessage(int code)
{
    return QString::fromLatin1(messages[code >= 0 && code < 28 ? code : 0]);
}

// A name that is not listed counts as real (11). Several names share one code: vector and matrix
// are both 19, set and list both 23, and the complex spellings are all 12.
std::int32_t ContentTranslator::typeNameToDataType(const QString &name)
{
    static const QHash<QString, std::int32_t> types = {
        {QStringLiteral("integer"), 8},   {QStringLiteral("real"), 11},     {QStringLiteral("rational"), 10},
        {QStringLiteral("complex-cartesian"), 12}, {QStringLiteral("complex-polar"), 12},
        {QStringLiteral("complex"), 12},  {QStringLiteral("constant"), 11}, {QStringLiteral("function"), 16},
        {QStringLiteral("interval"), 20}, {QStringLiteral("list"), 23},     {QStringLiteral("matrix"), 19},
        {QStringLiteral("set"), 23},      {QStringLiteral("vector"), 19}};
    return types.value(name, 11);
}

// The code decides the route in application: up to 220 goes to operatorForm, above that to the
// switch there, which handles a few codes and refuses the rest. An unlisted name gives 0, which
// also goes to operatorForm and is reported as an unexpected operation.
std::int32_t ContentTranslator::applyOperatorTable(const QString &name)
{
    static const QHash<QString, std::int32_t> table = {
        {"plus", 14}, {"times", 16}, {"and", 24}, {"or", 25}, {"eq", 36}, {"equivalent", 36}, {"gt", 22},
        {"lt", 20}, {"geq", 23}, {"leq", 21}, {"union", 1}, {"intersect", 2}, {"selector", 11},
        {"divide", 17}, {"minus", 15}, {"power", 19}, {"rem", 18}, {"not", 26}, {"neq", 27}, {"in", 3},
        {"notin", 4}, {"subset", 7}, {"prsubset", 5}, {"notprsubset", 9},
        {"exp", 116}, {"root", 122}, {"gcd", 135}, {"abs", 94}, {"real", 130}, {"imaginary", 128}, {"lcm", 136},
        {"floor", 127}, {"ceiling", 126}, {"ln", 119}, {"log", 120}, {"sin", 111}, {"cos", 104}, {"tan", 114},
        {"sec", 109}, {"csc", 105}, {"cot", 107}, {"sinh", 112}, {"cosh", 103}, {"tanh", 115}, {"sech", 110},
        {"csch", 106}, {"coth", 108}, {"arcsin", 99}, {"arccos", 96}, {"arctan", 100}, {"arccosh", 95},
        {"arccsc", 97}, {"arcsec", 98}, {"arcsinh", 102}, {"arctanh", 101}, {"determinant", 145},
        {"transpose", 195}, {"integers", 208}, {"reals", 209}, {"rationals", 210}, {"naturalnumbers", 211},
        {"complexes", 212}, {"primes", 133}, {"exponentiale", 203}, {"imaginaryi", 205}, {"emptyset", 187},
        {"pi", 206}, {"eulergamma", 204}, {"true", 200}, {"false", 201},
        {"cn", 252}, {"ci", 253}, {"csymbol", 254}, {"apply", 255}, {"reln", 255}, {"fn", 255}, {"lambda", 256},
        {"inverse", 222}, {"implies", 223}, {"forall", 223}, {"exists", 223}, {"limit", 223}, {"mean", 224},
        {"sdev", 224}, {"variance", 224}, {"median", 224}, {"mode", 224}, {"moment", 224}, {"momentabout", 224},
        {"quotient", 225}, {"factorial", 226}, {"max", 227}, {"min", 228}, {"xor", 229}, {"notsubset", 230},
        {"setdiff", 231}, {"card", 232}, {"cartesianproduct", 233}, {"arccot", 234}, {"arccoth", 235},
        {"arcsech", 236}, {"arccsch", 237}, {"conjugate", 238}, {"arg", 239}, {"vectorproduct", 240},
        {"scalarproduct", 241}, {"outerproduct", 242}, {"sum", 243}, {"product", 244}, {"int", 245},
        {"diff", 246}, {"partialdiff", 247}, {"divergence", 248}, {"grad", 249}, {"curl", 250},
        {"laplacian", 251}, {"compose", 257}};
    return table.value(name, 0);
}

// The program goes before the symbol table because its nodes hold pointers to scopes. The child
// scope was made by the top table and is only forgotten here, not deleted.
void ContentTranslator::clear()
{
    delete m_program;
    m_program = nullptr;
    delete m_topScope;
    m_topScope = nullptr;
    m_childScope = nullptr;
    delete m_machine;
    m_machine = nullptr;
    m_resultNames.clear();
    m_unknownNames.clear();
    m_functions.clear();
    m_lastStatement = nullptr;
    m_errorCount = 0;
    m_lastFailed = false;
    m_lastResultName.clear();
}

// The type is looked up among the top table's types, so m_topScope must exist. The result is an
// untyped pointer that addSymbol casts back to CDsrDataType_Node.
void *ContentTranslator::variableType(std::int32_t dataType)
{
    // Vectors, matrices and sets hold the default number type (real).
    const std::int32_t element = dataType == DT_Vector || dataType == DT_Set ? DT_Real : 0;
    return typeFromCode(m_topScope->types, CalcTypeCode::make(dataType, element, VF_LValue));
}

SymbolTable *ContentTranslator::currentScope() const
{
    return m_childScope ? m_childScope : m_topScope;
}

// This also leaves the child scope, so it serves as the exit from a function definition as well as
// the set-up of the top table.
void ContentTranslator::ensureTopScope()
{
    if (!m_topScope)
        m_topScope = new SymbolTable(0);
    m_childScope = nullptr;
}

// Leaving any open child scope first keeps the nesting one level deep: the new scope hangs under
// the top table, never under another function's scope.
void ContentTranslator::enterChildScope()
{
    ensureTopScope();
    m_childScope = m_topScope->newScope();
}

// The child scope is searched first, so a parameter hides a top-level name. A null *scope means
// either the top table or no match; only a negative index tells that the name is missing.
int ContentTranslator::lookupName(const QString &name, SymbolTable **scope) const
{
    if (m_childScope) {
        const int i = m_childScope->indexOf(name);
        if (i >= 0) {
            if (scope)
                *scope = m_childScope;
            return i;
        }
    }
    if (scope)
        *scope = nullptr;
    return m_topScope ? m_topScope->indexOf(name) : -1;
}

// No check for an existing name is made here; callers that care look the name up first. The type
// must be null or a CDsrDataType_Node, because the cast is unchecked.
int ContentTranslator::addSymbol(SymbolTable *scope, const QString &name, std::int32_t kind, void *type)
{
    SymbolEntry e;
    e.name = name;
    e.kind = kind;
    e.type = static_cast<CDsrDataType_Node *>(type);
    return scope->registerSymbol(e);
}

void ContentTranslator::report(int code, const QString &argument, int line, int column)
{
    // The ignoring messages keep the element; every other one refuses it.
    if (code != MsgOk && code != MsgDeprecated && code != MsgOutsideContainer && code != MsgExcessArgs)
        ++m_errorCount;
    // The error has been counted by now, so translate still notices a refusal when no diagnostic
    // list was given.
    if (!m_diagnostics)
        return;
    DiagnosticRecord r;
    r.text = translatorMessage(code);
    // For this one message column carries the expected number of children, not a position. A
    // condition with two children is reported with column 1, and %2 becomes "1".
    if (code == MsgWrongElementArgs && column >= 0)
        r.text.replace(QLatin1String("%2"), QString::number(column));
    r.sourceName = m_sourceName;
    r.secondText = argument;
    r.line = line;
    r.position = column;
    r.kind = m_diagnosticKind;
    m_diagnostics->appendRecord(r);
}

// The result is -1 only for a null element. Refused children still give 0; they show in
// m_errorCount, and a refused last one in m_lastFailed, which makes run stop early.
int ContentTranslator::translate(AST_TXML_Tag *math)
{
    if (!math)
        return -1;
    clear();
    m_program = new CDsrAST_StmtList();
    ensureTopScope();
    AST_TXML_Compound *children = math->children;
    const int n = children ? children->count() : 0;
    // The last element is found beforehand because text nodes may follow it, and it is treated
    // differently: its failure is remembered and its value always gets a result name.
    int lastTag = -1;
    for (int i = 0; i < n; ++i) {
        const AST_TXML_Node *child = children->item(i);
        if (child && child->kind == AST_TXML_Node::KindTag)
            lastTag = i;
    }
    for (int i = 0; i < n; ++i) {
        AST_TXML_Node *child = children->item(i);
        if (!child || child->kind != AST_TXML_Node::KindTag)
            continue;
        auto *tag = static_cast<AST_TXML_Tag *>(child);
        m_depth = 0;
        // Comparing the count before and after ties a failure to this child alone, so an earlier
        // refused formula does not spoil the later ones.
        const int errorsBefore = m_errorCount;
        CDsrAST_Node *node = translateElement(tag);
        // A definition that returned early may have left its child scope open; the next element
        // must be resolved against the top table.
        ensureTopScope();
        const bool failed = m_errorCount != errorsBefore;
        if (i == lastTag)
            m_lastFailed = failed;
        // Definitions are kept even when a part was refused: their name is already entered in
        // m_functions, and later elements may refer to that record.
        if (failed && node && node->kind() != NK_ObjDefAssign && node->kind() != NK_ObjDefCompound) {
            // An element with a refused part has no value: a sum without
            // its refused operand would be a wrong one.
            delete node;
            node = nullptr;
        }
        if (!node)
            continue;
        if (node->kind() == NK_ObjDefAssign || node->kind() == NK_ObjDefCompound) {
            // A definition is a statement of its own and has no value.
            m_program->add(node);
            continue;
        }
        if (i != lastTag && node->kind() == NK_Expr && mentionsUnknown(tag)) {
            // A declaration of an unknown ("x := ?") and an equation in the
            // unknowns ("2x + y = 5") are statements of their own, which a
            // result name around them would hide.
            const CDsrAST_Op *op = static_cast<CDsrAST_Expr *>(node)->op;
            if (op && (op->opId == OP_Assign || op->opId == OP_Equal)) {
                m_program->add(node);
                continue;
            }
        }
        // The name uses the child's position among all nodes, text included. With blanks between
        // two formulas they may be "$1" and "$3", so callers should take the names from
        // m_resultNames instead of counting.
        const QString name = QStringLiteral("$%1").arg(i);
        const int index = addSymbol(currentScope(), name, SK_Variable, nullptr);
        // Wrapping the value as "$i := value" gives the result a variable that can be read after
        // the run. m_lastStatement keeps the node so that run can check it survived the analysis.
        m_lastStatement = expr(OP_Assign, idNode(index, nullptr, tag->line), node, tag->line);
        m_program->add(m_lastStatement);
        m_resultNames << name;
        if (i == lastTag)
            m_lastResultName = name;
    }
    return 0;
}

// Constants are looked up in the top table only, so a function parameter of the same name cannot
// replace them. The caller supplies the exact table name, which for most constants starts with
// "@".
CDsrAST_Node *ContentTranslator::namedConstant(const QString &name, int line)
{
    const int index = m_topScope ? m_topScope->indexOf(name) : -1;
    if (index < 0) {
        report(MsgUnknownConstant, name, line);
        return nullptr;
    }
    return idNode(index, nullptr, line);
}

// Null has two meanings: the element was refused and reported, or it has no value at all, as with
// a declaration without an initial value. Callers skip null nodes and leave it to the error count
// to tell the two apart.
CDsrAST_Node *ContentTranslator::translateElement(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    const QString name = element->localName;
    const int line = element->line;
    // The test comes before the increment and m_depth starts at 0, so 401 nested calls pass and
    // the next is refused. This bounds the recursion, which would otherwise follow the input as
    // deep as it goes and exhaust the stack.
    if (m_depth > MaxElementDepth) {
        report(MsgTokenSyntax, name, line);
        return nullptr;
    }
    ++m_depth;
    // The guard lowers the depth on every return below, so a new branch needs no clean-up of its
    // own.
    struct DepthGuard
    {
        int &d;
        ~DepthGuard() { --d; }
    } guard{m_depth};

    if (name == QLatin1String("cn"))
        return translateNumber(element);
    if (name == QLatin1String("ci") || name == QLatin1String("csymbol"))
        return identifier(element);
    if (name == QLatin1String("cs"))
        return positioned(new CDsrAST_ConstString(element->getText()), line);
    if (name == QLatin1String("apply") || name == QLatin1String("reln"))
        return application(element);
    if (name == QLatin1String("fn")) {
        report(MsgDeprecated, name, line);
        return nullptr;
    }
    if (name == QLatin1String("interval") || name == QLatin1String("ident") || name == QLatin1String("primes")
        || name == QLatin1String("notanumber") || name == QLatin1String("infinity")) {
        report(MsgNotSupported, name, line);
        return nullptr;
    }
    // A condition is only a wrapper: its single child is translated in its place, and the 1 in the
    // message is the number of children expected.
    if (name == QLatin1String("condition")) {
        const QVector<AST_TXML_Tag *> tags = childTags(element);
        if (tags.size() == 1)
            return translateElement(tags.first());
        report(MsgWrongElementArgs, name, line, 1);
        return nullptr;
    }
    if (name == QLatin1String("declare"))
        return declaration(element);
    if (name == QLatin1String("lambda"))
        return functionDefinition(element, QString(), name);
    if (name == QLatin1String("piecewise"))
        return piecewise(element);
    if (name == QLatin1String("set") || name == QLatin1String("list"))
        return setConstructor(element);
    if (name == QLatin1String("vector"))
        return table(element, false);
    if (name == QLatin1String("matrix"))
        return table(element, true);
    // No message is given, so the element counts as having no value, not as an error.
    if (name == QLatin1String("semantics"))
        return nullptr;
    static const QStringList constants = {"integers", "reals", "rationals", "naturalnumbers", "complexes",
                                          "exponentiale", "imaginaryi", "pi", "eulergamma"};
    if (constants.contains(name))
        return namedConstant(QLatin1Char('@') + name, line);
    if (name == QLatin1String("true") || name == QLatin1String("false"))
        return namedConstant(name, line);
    if (name == QLatin1String("emptyset"))
        return namedConstant(QStringLiteral("@set_empty"), line);
    // A content element met outside its container gets a message that does not count as an error;
    // other names refuse the formula. The split relies on "mmultiscripts" having the last code
    // before the content elements, so every code up to it, the presentation ones, is treated as
    // unknown.
    const int code = mmlElementCode(name);
    const int firstContent = mmlElementCode(QStringLiteral("mmultiscripts")) + 1;
    if (name == QLatin1String("rem") || name == QLatin1String("logbase") || name == QLatin1String("nop")
        || code >= MML_ELEMENT_COUNT || code < firstContent)
        report(MsgUnknownSymbol, name, line);
    else
        report(MsgOutsideContainer, name, line);
    return nullptr;
}

CDsrAST_Node *ContentTranslator::identifier(AST_TXML_Tag *element)
{
    const QString text = tokenText(element);
    const int line = element->line;
    if (text.isEmpty()) {
        report(MsgTokenEmpty, element->localName, line);
        return nullptr;
    }
    // The editor's template places are ci elements: a number typed into
    // one is that number (real, as a cn without a type, in degrees with a
    // degree sign after it), never a name.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // "45°" is stored as 45 * pi / 180 = 0.7854, while the node keeps the typed text "45°". The
    // pattern must match the whole text, so "2x" goes on to the name lookup.
    bool degrees = false;
    const QString numberText = cnNumberText(text, &degrees);
    if (number.match(numberText).hasMatch())
        return positioned(new CDsrAST_ConstReal(numberText.toDouble() * (degrees ? (M_PI / 180.0) : 1.0), text), line);
    SymbolTable *scope = nullptr;
    int index = lookupName(text, &scope);
    // Inside a polynomial built-in, an unbound name without a type attribute stands for the
    // polynomial variable. A name that already has a symbol never gets here, so it keeps its own
    // meaning.
    if (index < 0 && m_polynomialArguments > 0 && !element->getAttribute(QStringLiteral("type"))) {
        const int variable = m_topScope ? m_topScope->indexOf(operationName(OP_RealPolynomX)) : -1;
        if (variable >= 0)
            return idNode(variable, nullptr, line);
    }
    if (index < 0 && !m_bindingTarget) {
        // A name that was never given a value has none: it is not 0.
        report(MsgUnknownSymbol, text, line);
        return nullptr;
    }
    // Only the target of an assignment reaches this point, and it becomes a new variable in the
    // current scope. Its type comes from the type attribute, or is real without one.
    if (index < 0) {
        std::int32_t dataType = DT_Real;
        if (AST_TXML_Attribute *type = element->getAttribute(QStringLiteral("type")))
            dataType = typeNameToDataType(type->getStringValue());
        SymbolTable *target = currentScope();
        index = addSymbol(target, text, SK_Variable, variableType(dataType));
        scope = target == m_topScope ? nullptr : target;
    }
    return idNode(index, scope, line);
}

CDsrAST_ArgList *ContentTranslator::arguments(AST_TXML_Tag *element)
{
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    auto *args = new CDsrAST_ArgList();
    args->setPosition(element->line);
    // Position 0 is the operator. An operand without a value is left out, so the list can be
    // shorter than the element; if the operand was refused, the error count makes translate drop
    // the whole formula.
    for (int i = 1; i < tags.size(); ++i) {
        if (CDsrAST_Node *n = translateElement(tags.at(i)))
            args->add(n);
    }
    return args;
}

CDsrAST_Node *ContentTranslator::application(AST_TXML_Tag *element)
{
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    const int line = element->line;
    // This case comes before the argument check below, which would refuse an apply with a single
    // child. A function defined in the document under the same name takes precedence and is not
    // treated as the built-in.
    if (tags.size() == 1 && (tags.first()->localName == QLatin1String("csymbol")
                             || tags.first()->localName == QLatin1String("ci"))) {
        // A built-in without arguments ("random") is applied to nothing.
        const QString t = tokenText(tags.first());
        const int index = m_topScope ? m_topScope->indexOf(t) : -1;
        const SymbolEntry *entry = index >= 0 ? m_topScope->entry(index) : nullptr;
        if (entry && entry->kind == SK_Operation && entry->type && !m_functions.contains(t)
            && m_topScope->argumentCount(entry, 0) == 0 && dataTypeOf(entry->type) == DT_Function)
            return callByName(t, m_topScope, element, line);
    }
    if (tags.size() < 1 || (element->children ? element->children->count() : 0) < 2 || tags.isEmpty()) {
        report(MsgWrongArgCount, element->localName, line);
        return nullptr;
    }
    AST_TXML_Tag *head = tags.first();
    const QString headName = head->localName;
    const std::int32_t op = applyOperatorTable(headName);
    // 0 is included on purpose: operatorForm reports it as an unexpected operation.
    if (op <= 220)
        return operatorForm(op, headName, element, line);
    switch (op) {
    case 252:
    case 253:
        return callByName(tokenText(head), nullptr, element, line);
    // A csymbol is read by its text: "plus" behaves like the plus element. The 999 keeps a text
    // that is no element name away from operatorForm, so it is tried as an assignment sign and
    // then as a function name.
    case 254: {
        const QString t = tokenText(head);
        const int code = mmlElementCode(t);
        const std::int32_t named = code < MML_ELEMENT_COUNT ? applyOperatorTable(t) : 999;
        if (code < MML_ELEMENT_COUNT && named <= 220)
            return operatorForm(named, t, element, line);
        if (isAssignSymbol(t))
            return operatorForm(OP_Assign, t, element, line);
        return callByName(t, nullptr, element, line);
    }
    case 256: {
        CDsrAST_Node *definition = functionDefinition(head, QString(), headName);
        if (!definition) {
            report(MsgUnknownFunction, headName, line);
            return nullptr;
        }
        // An applied lambda becomes two parts: the definition as a statement placed ahead of the
        // formula, then a call by the random name just stored in m_lastDefinition. The definition
        // has to come first in the program for the call to follow it.
        m_program->add(definition);
        return callByName(m_lastDefinition, nullptr, element, line);
    }
    case 225:
    case 238:
    case 239:
        return composedForm(op, headName, element, line);
    default:
        report(MsgNotSupported, headName, line);
        return nullptr;
    }
}

// Recognises "x := ?", an assignment with exactly two ci operands of which the second is "?". A
// name that already exists keeps its type. The name is also noted in m_unknownNames, which
// mentionsUnknown searches for later equations.
void ContentTranslator::declareUnknownTarget(AST_TXML_Tag *assignment)
{
    const QVector<AST_TXML_Tag *> tags = childTags(assignment);
    if (tags.size() != 3 || tags.at(1)->localName != QLatin1String("ci")
        || tags.at(2)->localName != QLatin1String("ci") || tokenText(tags.at(2)) != QLatin1String("?"))
        return;
    const QString name = tokenText(tags.at(1));
    if (name.isEmpty() || lookupName(name, nullptr) >= 0)
        return;
    addSymbol(currentScope(), name, SK_Variable,
              typeFromCode(m_topScope->types, CalcTypeCode::make(DT_Unknown, 0, VF_LValue)));
    m_unknownNames << name;
}

// The search compares names by text throughout the element. With no unknown declared it ends at
// once, so ordinary documents do not pay for walking the tree.
bool ContentTranslator::mentionsUnknown(AST_TXML_Tag *element) const
{
    if (!element || m_unknownNames.isEmpty())
        return false;
    if (element->localName == QLatin1String("ci"))
        return m_unknownNames.contains(tokenText(element));
    for (AST_TXML_Tag *child : childTags(element)) {
        if (mentionsUnknown(child))
            return true;
    }
    return false;
}

CDsrAST_Node *ContentTranslator::operatorForm(std::int32_t op, const QString &name, AST_TXML_Tag *element, int line)
{
    if (op == OP_Assign) {
        // This must run before assignment, which would otherwise create the target as an ordinary
        // variable of the default type instead of an unknown.
        declareUnknownTarget(element);
        return assignment(element, line);
    }
    if (op == OP_Root || op == OP_Log)
        return qualifiedCall(op, element, line);
    switch (op) {
    case 0:
        report(MsgUnexpectedApply, name, line);
        return nullptr;
    case 1:
    case 2:
    case 11:
    case 14:
    case 16:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 36: {
        // These operators take any number of operands and are folded from the left. The nodes are
        // moved to items and the list emptied before it is deleted, so that they do not go with
        // it.
        CDsrAST_ArgList *args = arguments(element);
        QVector<CDsrAST_Node *> items;
        for (int i = 0; i < args->count(); ++i)
            items << args->item(i);
        args->list.items.clear();
        delete args;
        return foldedLeft(op, items, line);
    }
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
    case 15:
    case 17:
    case 18:
    case 19:
    case 26:
    case 27: {
        CDsrAST_ArgList *args = arguments(element);
        QVector<CDsrAST_Node *> items;
        for (int i = 0; i < args->count(); ++i)
            items << args->item(i);
        args->list.items.clear();
        delete args;
        // Operands after the second are dropped with a message that does not refuse the formula,
        // and they are deleted here since no other node owns them.
        if (items.size() > 2) {
            report(MsgExcessArgs, name, line);
            for (int i = 2; i < items.size(); ++i)
                delete items.at(i);
        }
        // value() gives null for a missing position, so minus with one operand becomes the unary
        // form.
        return expr(op, items.value(0), items.value(1), line);
    }
    // The truth values are constants, not operations, so they are refused as the head of an apply;
    // on their own they are handled in translateElement.
    case 200:
    case 201:
        report(MsgNotSupported, name, line);
        return nullptr;
    default:
        break;
    }
    // These codes are built-in functions, not operators. They are called by the engine's own name
    // and looked up in the top table directly, so a local parameter cannot take their place. Other
    // codes fall through to a call by the element's name.
    if ((op >= 94 && op <= 112) || (op >= 114 && op <= 116) || op == 119 || op == 120 || op == 122
        || (op >= 126 && op <= 128) || op == 130 || op == 133 || op == 135 || op == 136 || op == 145 || op == 187
        || op == 195 || (op >= 203 && op <= 206) || (op >= 208 && op <= 212))
        return callByName(operationName(op), m_topScope, element, line);
    return callByName(name, nullptr, element, line);
}

// Takes over the operands in every case: they end up in the new call or, when one is null or the
// function is missing, are all deleted. Callers can therefore pass the result of translateElement
// unchecked.
CDsrAST_Node *ContentTranslator::builtinCall(std::int32_t op, const QVector<CDsrAST_Node *> &operands, int line)
{
    const int index = m_topScope->indexOf(operationName(op));
    if (index < 0 || operands.contains(nullptr)) {
        qDeleteAll(operands);
        return nullptr;
    }
    auto *args = new CDsrAST_ArgList();
    args->setPosition(line);
    for (CDsrAST_Node *n : operands)
        args->add(n);
    return positioned(new CDsrAST_Function(idNode(index, nullptr, line), args), line);
}

CDsrAST_Node *ContentTranslator::composedForm(std::int32_t op, const QString &name, AST_TXML_Tag *element, int line)
{
    QVector<AST_TXML_Tag *> operands = childTags(element);
    // The first child is the operator; application makes sure there is one before it calls this.
    operands.removeFirst();
    const int expected = op == 225 ? 2 : 1;
    if (operands.size() != expected) {
        report(MsgWrongArgCount, name, line);
        return nullptr;
    }
    if (op == 225) {
        // quotient: the quotient cut toward zero, as rem leaves a remainder
        // with the dividend's sign.
        CDsrAST_Node *a = translateElement(operands.at(0));
        CDsrAST_Node *b = translateElement(operands.at(1));
        if (!a || !b) {
            delete a;
            delete b;
            return nullptr;
        }
        // With -7 and 2 the division gives -3.5 and the result is -3, while rounding down would
        // give -4.
        return builtinCall(OP_Int, {expr(OP_Divide, a, b, line)}, line);
    }
    // The operand is read twice: once for each part.
    CDsrAST_Node *re = builtinCall(OP_RealPart, {translateElement(operands.first())}, line);
    // A second translation builds a separate tree, because one node cannot be owned by two calls.
    CDsrAST_Node *im = builtinCall(OP_ImaginaryPart, {translateElement(operands.first())}, line);
    if (!re || !im) {
        delete re;
        delete im;
        return nullptr;
    }
    if (op == 239) // arg: the angle of the point (re, im)
        return builtinCall(OP_Atan2, {im, re}, line);
    // conjugate: re - i im
    CDsrAST_Node *unit = namedConstant(QStringLiteral("@imaginaryi"), line);
    if (!unit) {
        delete re;
        delete im;
        return nullptr;
    }
    // For the operand 3 + 4i this builds 3 - i * 4.
    return expr(OP_Minus, re, expr(OP_Times, unit, im, line), line);
}

CDsrAST_Node *ContentTranslator::assignment(AST_TXML_Tag *element, int line)
{
    QVector<AST_TXML_Tag *> operands = childTags(element);
    operands.removeFirst();
    // The value first, so that a name only this assignment binds has no
    // value inside it (x := x + 1 with x unbound is refused).
    // A refused value binds nothing.
    QVector<CDsrAST_Node *> items(operands.size(), nullptr);
    const int errorsBefore = m_errorCount;
    // The loop runs from the value back to the target at position 0, which is visited only if no
    // error was added on the way. So "x := y" with y unbound does not create x.
    for (int i = operands.size() - 1; i >= 0 && (i > 0 || m_errorCount == errorsBefore); --i) {
        // The flag is on only while the target itself is translated; identifier creates an unbound
        // name only then. It must be cleared straight after, or later names would be bound
        // silently.
        m_bindingTarget = i == 0;
        items[i] = translateElement(operands.at(i));
        m_bindingTarget = false;
    }
    items.removeAll(nullptr);
    return foldedLeft(OP_Assign, items, line);
}

// Handles root and log, whose degree or base may be a child element of its own at any position.
// The first such child is taken as the qualifier and the rest are the operands.
CDsrAST_Node *ContentTranslator::qualifiedCall(std::int32_t op, AST_TXML_Tag *element, int line)
{
    const QString qualifier = op == OP_Root ? QStringLiteral("degree") : QStringLiteral("logbase");
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    AST_TXML_Tag *q = nullptr;
    QVector<AST_TXML_Tag *> operands;
    for (int i = 1; i < tags.size(); ++i) {
        if (!q && tags.at(i)->localName == qualifier)
            q = tags.at(i);
        else
            operands << tags.at(i);
    }
    // The engine's own form root(x, n), log(x, b).
    if (!q && operands.size() != 1)
        return callByName(operationName(op), m_topScope, element, line);
    auto *args = new CDsrAST_ArgList();
    args->setPosition(line);
    for (AST_TXML_Tag *t : operands) {
        if (CDsrAST_Node *n = translateElement(t))
            args->add(n);
    }
    if (!q) {
        // No degree: the square root; no base: the common logarithm.
        return callByName(operationName(op == OP_Root ? OP_Sqrt : OP_Lg), m_topScope, element, line, args);
    }
    const QVector<AST_TXML_Tag *> inner = childTags(q);
    // args is not yet part of any node, so it has to be deleted on this early return.
    if (inner.size() != 1) {
        report(MsgWrongElementArgs, qualifier, q->line, 1);
        delete args;
        return nullptr;
    }
    // The degree or base goes last whatever its place in the element: the cube root of 8 becomes
    // root(8, 3).
    if (CDsrAST_Node *n = translateElement(inner.first()))
        args->add(n);
    return callByName(operationName(op), m_topScope, element, line, args);
}

// Packs the operands of gcd and lcm into a single vector argument: 12 and 18 become @table(2, 1,
// 12, 18), that is two rows, one column and the cells.
CDsrAST_ArgList *ContentTranslator::divisorArguments(AST_TXML_Tag *element, int line)
{
    QVector<AST_TXML_Tag *> operands = childTags(element);
    operands.removeFirst();
    const int tableIndex = m_topScope->indexOf(QStringLiteral("@table"));
    // A single set or list is opened and its members become the cells. A single cn makes a vector
    // of one cell, while another single operand is taken to be a vector already and passed on as
    // it is.
    if (operands.size() == 1) {
        const QString kind = operands.first()->localName;
        if (kind == QLatin1String("set") || kind == QLatin1String("list"))
            operands = childTags(operands.first());
        else if (kind != QLatin1String("cn"))
            return arguments(element); // a vector value
    }
    if (operands.isEmpty() || tableIndex < 0)
        return arguments(element);
    auto *values = new CDsrAST_ArgList();
    for (AST_TXML_Tag *t : operands) {
        if (CDsrAST_Node *n = translateElement(t))
            values->add(n);
    }
    auto *cells = new CDsrAST_ArgList();
    cells->setPosition(line);
    // The row count is taken from the values actually translated, not from the operands, so it
    // agrees with the number of cells that follow.
    const int n = values->count();
    cells->add(positioned(new CDsrAST_ConstInt(n, QString::number(n)), line));
    cells->add(positioned(new CDsrAST_ConstInt(1, QStringLiteral("1")), line));
    for (int i = 0; i < n; ++i)
        cells->add(values->item(i));
    // The values now belong to cells as well; emptying the list first keeps them when it is
    // deleted.
    values->list.items.clear();
    delete values;
    auto *p = new CDsrAST_PrimaryID(tableIndex);
    p->setPosition(line);
    auto *vector = new CDsrAST_Special(p, cells);
    vector->setPosition(line);
    auto *args = new CDsrAST_ArgList();
    args->setPosition(line);
    args->add(vector);
    return args;
}

// given holds arguments the caller has already translated; this method owns them from then on and
// deletes them when the call is refused. Without it the arguments are read from the element, in a
// form that depends on the function found.
CDsrAST_Node *ContentTranslator::callByName(const QString &name, SymbolTable *scope, AST_TXML_Tag *element, int line,
                                            CDsrAST_ArgList *given)
{
    SymbolTable *found = nullptr;
    int index = -1;
    // Functions defined in the document come first, even when the caller names a scope. Otherwise
    // that scope alone is searched or, without one, the child scope and then the top table.
    if (m_functions.contains(name)) {
        found = m_functions.value(name).first;
        index = m_functions.value(name).second;
    } else if (scope) {
        index = scope->indexOf(name);
    } else {
        index = lookupName(name, &found);
    }
    SymbolTable *table = found ? found : m_topScope;
    const SymbolEntry *entry = index >= 0 ? table->entry(index) : nullptr;
    if (!entry) {
        report(MsgUnknownOperator, name, line);
        delete given;
        return nullptr;
    }
    // The numeric built-ins on polynomials and rational functions.
    const bool polynomialBuiltin = table == m_topScope && entry->kind == SK_Operation && entry->code >= 137
                                   && entry->code <= 144 && entry->code != 142;
    // While the arguments are translated, identifier reads unbound names as the polynomial
    // variable. It is a counter and not a flag, so that the end of a nested polynomial call does
    // not switch this off for the outer one; there must be no return before it is lowered again.
    m_polynomialArguments += polynomialBuiltin ? 1 : 0;
    CDsrAST_ArgList *args = given;
    const QVector<AST_TXML_Tag *> argumentTags = childTags(element);
    const bool builtin = table == m_topScope && entry->kind == SK_Operation;
    if (args) {
        // translated by the caller
    } else if (builtin && (entry->code == OP_Gcd || entry->code == OP_Lcm)) {
        args = divisorArguments(element, line);
    } else if (table == m_topScope && entry->kind == SK_Operation && entry->code == 142 && argumentTags.size() == 4
        && argumentTags.at(3)->localName == QLatin1String("ci") && lookupName(tokenText(argumentTags.at(3)), nullptr) < 0) {
        // lsolve(A, b, Gauss): the method is named by a name of its own.
        args = new CDsrAST_ArgList();
        // Translating the third argument as an identifier would refuse it as an unknown name, so
        // its text is passed as a string constant. A name that has a symbol does not come here and
        // is translated normally.
        args->setPosition(line);
        for (int i = 1; i < 3; ++i) {
            if (CDsrAST_Node *n = translateElement(argumentTags.at(i)))
                args->add(n);
        }
        args->add(positioned(new CDsrAST_ConstString(tokenText(argumentTags.at(3))), argumentTags.at(3)->line));
    } else {
        args = arguments(element);
    }
    m_polynomialArguments -= polynomialBuiltin ? 1 : 0;
    CDsrAST_Node *node = nullptr;
    // Names with "@" are the engine's special operations and need their own node type; the rest
    // become ordinary function calls.
    if (name.startsWith(QLatin1Char('@'))) {
        auto *p = new CDsrAST_PrimaryID(index);
        p->setPosition(line);
        node = new CDsrAST_Special(p, args);
    } else {
        const std::int32_t dataType = dataTypeOf(entry->type);
        // Only operations can be called, except that a variable holding a polynomial or rational
        // function may be applied to an argument.
        if (entry->kind != SK_Operation && dataType != DT_Polynomial && dataType != DT_RationalFun) {
            report(MsgUnknownFunction, name, line);
            delete args;
            return nullptr;
        }
        node = new CDsrAST_Function(idNode(index, found, line), args);
    }
    node->setPosition(line);
    // The node is returned even when the count is wrong; the counted error makes translate drop
    // it. Functions defined in the document are registered without a type, so this test passes
    // over them.
    if (entry->kind == SK_Operation && entry->type && table->argumentCount(entry, 0) != args->count()
        && dataTypeOf(entry->type) == DT_Function)
        report(MsgWrongArgCount, name, line);
    return node;
}

CDsrAST_Node *ContentTranslator::declaration(AST_TXML_Tag *element)
{
    const int line = element->line;
    const QString dname = QStringLiteral("declare");
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    if (tags.isEmpty()) {
        report(MsgConstructorEmpty, dname, line);
        return nullptr;
    }
    const QString name = tokenText(tags.first());
    if (name.isEmpty()) {
        report(MsgTokenEmpty, dname, line);
        return nullptr;
    }
    // Only the current scope is checked, so inside a function a declaration may reuse a top-level
    // name.
    if (currentScope()->indexOf(name) >= 0) {
        report(MsgRedeclared, dname, line);
        return nullptr;
    }
    std::int32_t dataType = DT_Real;
    if (AST_TXML_Attribute *type = element->getAttribute(QStringLiteral("type")))
        dataType = typeNameToDataType(type->getStringValue());
    // A function without a body only registers its name and makes no statement. With a second
    // child, that child must be a lambda.
    if (dataType == DT_Function) {
        if (tags.size() < 2) {
            addSymbol(currentScope(), name, SK_Operation, nullptr);
            return nullptr;
        }
        if (tags.at(1)->localName == QLatin1String("lambda"))
            return functionDefinition(tags.at(1), name, dname);
        report(MsgInitFailed, dname, line);
        return nullptr;
    }
    SymbolTable *scope = currentScope();
    const int index = addSymbol(scope, name, SK_Variable, variableType(dataType));
    // Without an initial value the new symbol is the whole effect: null is returned without a
    // message, and translate adds no statement.
    if (tags.size() < 2)
        return nullptr;
    CDsrAST_Node *value = translateElement(tags.at(1));
    if (!value) {
        report(MsgInitFailed, dname, line);
        return nullptr;
    }
    return expr(OP_Assign, idNode(index, scope == m_topScope ? nullptr : scope, line), value, line);
}

// Builds the definition of a named function or, with an empty givenName, of a lambda that gets a
// random name. The leading bvar children become parameters, the remaining children the body. The
// name used is left in m_lastDefinition for the caller.
CDsrAST_Node *ContentTranslator::functionDefinition(AST_TXML_Tag *element, const QString &givenName,
                                                    const QString &messageName)
{
    if (!m_topScope || !element)
        return nullptr;
    const int line = element->line;
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    if (tags.isEmpty()) {
        report(MsgConstructorEmpty, messageName, line);
        return nullptr;
    }
    // The parameters go into a scope of their own. Each return from here on has to call
    // ensureTopScope, or the names that follow would be looked up among the parameters.
    enterChildScope();
    SymbolTable *scope = m_childScope;
    const QString name = givenName.isEmpty() ? QLatin1Char('$') + randomIdentifier(64) : givenName;
    auto *params = new CDsrAST_ArgList();
    params->setPosition(line);
    int i = 0;
    for (; i < tags.size() && tags.at(i)->localName == QLatin1String("bvar"); ++i) {
        // A parameter is the identifier of the bvar's ci, declared in the
        // definition's scope.
        const QVector<AST_TXML_Tag *> inner = childTags(tags.at(i));
        const QString pname = inner.isEmpty() ? QString() : tokenText(inner.first());
        if (pname.isEmpty()) {
            report(MsgTokenEmpty, QStringLiteral("bvar"), tags.at(i)->line);
            continue;
        }
        // A parameter name that occurs twice reuses its first symbol, so the scope holds one
        // record for it.
        int index = scope->indexOf(pname);
        if (index < 0)
            index = addSymbol(scope, pname, SK_Variable,
                              typeFromCode(m_topScope->types, CalcTypeCode::make(DT_Unknown, 0, VF_LValue)));
        params->add(idNode(index, scope, tags.at(i)->line));
    }
    const int keyword = m_topScope->indexOf(QStringLiteral("function"));
    if (keyword < 0) {
        report(MsgRecordMissing, QStringLiteral("function"), line);
        delete params;
        ensureTopScope();
        return nullptr;
    }
    // The function's record lives in the top context, so that later
    // elements and the function's own body reach it by name and its result
    // statements name the same record the definition owns.
    const int functionIndex = addSymbol(m_topScope, name, SK_Operation, nullptr);
    auto *primary = new CDsrAST_PrimaryID(functionIndex);
    primary->setPosition(line);
    auto *kw = new CDsrAST_Keyword(keyword, DT_Function);
    kw->setPosition(line);
    // Content MathML gives no result type: the engine's default number type
    // (real) is declared, so that the body may call the function itself.
    auto *resultSpec = new CDsrAST_ConstReal(0.0, QStringLiteral("0"));
    resultSpec->setPosition(line);
    auto *head = new CDsrAST_ObjHead(kw, primary, new CDsrAST_ObjArg(params, resultSpec));
    head->setPosition(line);
    // Entered before the body is translated, so that a call to the function inside its own body is
    // found. The null scope makes callByName look in the top table.
    m_functions.insert(name, qMakePair(static_cast<SymbolTable *>(nullptr), functionIndex));
    CDsrAST_Node *body = nullptr;
    if (tags.size() - i == 1 && tags.at(i)->localName == QLatin1String("piecewise")) {
        // Each piece returns its value: the body is the conditional as a
        // statement whose branches assign the function's result.
        m_returnTarget = functionIndex;
        CDsrAST_Node *conditional = translateElement(tags.at(i));
        m_returnTarget = -1;
        if (conditional) {
            auto *list = new CDsrAST_StmtList();
            list->add(conditional);
            body = new CDsrAST_Compound(list);
        }
    } else if (tags.size() - i == 1) {
        body = translateElement(tags.at(i));
    } else if (tags.size() - i > 1) {
        // Several children after the parameters become a list of statements, in document order.
        auto *list = new CDsrAST_StmtList();
        for (int k = i; k < tags.size(); ++k) {
            if (CDsrAST_Node *n = translateElement(tags.at(k)))
                list->add(n);
        }
        body = new CDsrAST_Compound(list);
    } else {
        report(MsgBodyExpected, messageName, line);
    }
    CDsrAST_Node *definition = nullptr;
    // The kind of body selects the kind of definition: a statement list gives the compound form, a
    // single expression the assigning form. Both receive the scope, in which the parameter indices
    // are valid.
    if (body && body->kind() == NK_Compound)
        definition = new CDsrAST_ObjDef_Compound(head, static_cast<CDsrAST_Compound *>(body), scope);
    else
        definition = new CDsrAST_ObjDef_Assign(head, new CDsrAST_Op(OP_Assign, line), body, nullptr, scope);
    definition->setPosition(line);
    // Stored only after the body, because a lambda inside the body stores its own name here too.
    m_lastDefinition = name;
    ensureTopScope();
    return definition;
}

// Builds a chain of conditionals: pieces (a, p) and (b, q) with an otherwise c become if p then a,
// else if q then b, else c.
CDsrAST_Node *ContentTranslator::piecewise(AST_TXML_Tag *element)
{
    const int line = element->line;
    const QString pname = QStringLiteral("piecewise");
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    if (tags.isEmpty()) {
        report(MsgConstructorEmpty, pname, line);
        return nullptr;
    }
    AST_TXML_Tag *otherwise = nullptr;
    // The otherwise child is found in advance, so it may stand anywhere among the pieces. The
    // first one counts and later ones are skipped in the loop below.
    for (AST_TXML_Tag *t : tags) {
        if (t->localName == QLatin1String("otherwise")) {
            otherwise = t;
            break;
        }
    }
    // Only the pieces of a function's own piecewise body return.
    const int returnTarget = m_returnTarget;
    // Cleared before any part is translated, so that a piecewise nested inside a value stays a
    // plain conditional and does not assign the function's result.
    m_returnTarget = -1;
    // Inside a function each value becomes an assignment to the function's own record; elsewhere
    // it is returned unchanged.
    auto returned = [&](CDsrAST_Node *value, int at) -> CDsrAST_Node * {
        if (returnTarget < 0 || !value)
            return value;
        return expr(OP_Assign, idNode(returnTarget, nullptr, at), value, at);
    };
    CDsrAST_Node *result = nullptr;
    CDsrAST_If *last = nullptr;
    for (AST_TXML_Tag *t : tags) {
        if (t == otherwise || t->localName == QLatin1String("otherwise"))
            continue;
        if (t->localName != QLatin1String("piece")) {
            report(MsgUnknownTag, pname, line);
            // The chain built so far is handed back for the caller to own. The counted error marks
            // the formula as refused.
            return result;
        }
        const QVector<AST_TXML_Tag *> parts = childTags(t);
        if (parts.size() != 2) {
            report(MsgPieceChildren, pname, line);
            return result;
        }
        CDsrAST_Node *value = translateElement(parts.at(0));
        CDsrAST_Node *condition = translateElement(parts.at(1));
        const std::int32_t k = condition ? condition->kind() : NK_None;
        if (!condition || (k != NK_Expr && k != NK_Function && k != NK_CompoundID && k != NK_PrimaryID && k != NK_Special)) {
            delete value;
            delete condition;
            report(MsgPieceCondition, pname, line);
            return result;
        }
        // A condition that is a bare name or call is turned into the comparison "condition =
        // true", so the conditional always receives an expression.
        if (k != NK_Expr) {
            CDsrAST_Node *truth = namedConstant(QStringLiteral("true"), line);
            condition = expr(OP_Equal, condition, truth, line);
        }
        auto *branch = new CDsrAST_If(condition, returned(value, t->line));
        branch->setPosition(t->line);
        // result keeps the head of the chain and last its end; each new piece hangs in the else
        // branch of the one before.
        if (!result)
            result = branch;
        else
            last->elseBranch = branch;
        last = branch;
    }
    if (otherwise && last) {
        const QVector<AST_TXML_Tag *> parts = childTags(otherwise);
        if (parts.size() == 1) {
            last->elseBranch = returned(translateElement(parts.first()), otherwise->line);
        } else if (parts.size() > 1) {
            auto *list = new CDsrAST_StmtList();
            for (AST_TXML_Tag *p : parts) {
                if (CDsrAST_Node *n = translateElement(p))
                    list->add(n);
            }
            last->elseBranch = new CDsrAST_Compound(list);
        }
    }
    return result;
}

CDsrAST_Node *ContentTranslator::setConstructor(AST_TXML_Tag *element)
{
    const int line = element->line;
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    // The expression for an empty set is the ready-made constant; a literal is built only when
    // there are members.
    if (tags.isEmpty())
        return namedConstant(QStringLiteral("@set_empty"), line);
    auto *args = new CDsrAST_ArgList();
    args->setPosition(line);
    for (AST_TXML_Tag *t : tags) {
        if (CDsrAST_Node *n = translateElement(t))
            args->add(n);
    }
    // The whole argument list is the left operand and the right one is empty: members are not
    // folded in pairs as the operands of plus are.
    return expr(OP_SetLiteral, args, nullptr, line);
}

// Vectors and matrices both become the special operation @table with the row count, the column
// count and then the cells row by row. A 2 by 2 matrix of 1, 2, 3, 4 gives the arguments 2, 2, 1,
// 2, 3, 4.
CDsrAST_Node *ContentTranslator::table(AST_TXML_Tag *element, bool matrix)
{
    const int line = element->line;
    const QString name = element->localName;
    const QVector<AST_TXML_Tag *> tags = childTags(element);
    if (tags.isEmpty()) {
        report(MsgConstructorEmpty, name, line);
        return nullptr;
    }
    const int tableIndex = m_topScope->indexOf(QStringLiteral("@table"));
    if (tableIndex < 0) {
        report(MsgRecordMissing, name, line);
        return nullptr;
    }
    QVector<AST_TXML_Tag *> cells;
    int rows = 0;
    int columns = 0;
    if (!matrix) {
        // A vector is a table of one column, with a row for each child.
        cells = tags;
        rows = tags.size();
        columns = 1;
    } else {
        for (AST_TXML_Tag *row : tags) {
            const QVector<AST_TXML_Tag *> rowCells = childTags(row);
            // The first row sets the column count and later rows must match it, as the cells go
            // into one flat list where a short row would shift all that follow.
            if (row->localName != QLatin1String("matrixrow") || rowCells.isEmpty()
                || (rows > 0 && rowCells.size() != columns)) {
                report(MsgMatrixSyntax, name, line);
                return nullptr;
            }
            columns = rowCells.size();
            cells += rowCells;
            ++rows;
        }
    }
    auto *args = new CDsrAST_ArgList();
    args->setPosition(line);
    args->add(positioned(new CDsrAST_ConstInt(rows, QString::number(rows)), line));
    args->add(positioned(new CDsrAST_ConstInt(columns, QString::number(columns)), line));
    for (AST_TXML_Tag *t : cells) {
        if (CDsrAST_Node *n = translateElement(t))
            args->add(n);
    }
    auto *p = new CDsrAST_PrimaryID(tableIndex);
    p->setPosition(line);
    auto *node = new CDsrAST_Special(p, args);
    node->setPosition(line);
    return node;
}

// Analyses the translated program and prepares the machine; the calculation itself starts in
// execute. The result is MsgOk or the code of the message that is also reported.
int ContentTranslator::run(std::int32_t numberGroup, std::int32_t numberCode)
{
    int result = MsgOk;
    if (!m_topScope || !m_program) {
        result = MsgTreeEmpty;
    } else if (m_lastFailed) {
        // The formula asked for was refused: nothing is run for it.
        result = MsgSemantic;
    } else {
        // The table carries the diagnostics target and the number settings, and slots are assigned
        // to its symbols; all of this precedes the machine, which is built on the table.
        m_topScope->diagnostics = m_diagnostics;
        m_topScope->diagnosticKind = m_diagnosticKind;
        m_topScope->sourceName = m_sourceName;
        m_topScope->numberGroup = numberGroup;
        m_topScope->numberCode = numberCode;
        m_topScope->assignSlots(OP_GlobalVariable);
        delete m_machine;
        m_machine = nullptr;
        // An exception from building the machine ends here and becomes a semantic error, so
        // callers see only result codes.
        try {
            m_machine = new CDSR_VMEval(&m_topScope, 2);
        } catch (const CalcError &) {
            m_machine = nullptr;
        }
        if (!m_machine) {
            result = MsgSemantic;
        } else {
            m_program->setOwnerFunction(-1);
            // After the analysis this pointer is only compared with the statements left in the
            // program, never followed, because the node may be gone.
            CDsrAST_Node *last = m_lastStatement;
            m_program->analyseStatements(m_topScope, true);
            // The formula asked for is the last statement: when its analysis
            // failed it was dropped, and its name would only show the
            // default value.
            bool lastKept = !last;
            for (int i = 0; last && i < m_program->count(); ++i)
                lastKept = lastKept || m_program->item(i) == last;
            // An empty program counts as typed: a document holding only declarations has nothing
            // to analyse and is still prepared.
            const bool typed = m_program->count() == 0
                               || (m_program->type() && m_program->type()->dataType != DT_Error);
            if (lastKept && typed) {
                m_program->setLevel(0);
                m_machine->prepare(m_program);
                result = m_machine->error ? MsgSemantic : MsgOk;
            } else {
                result = MsgSemantic;
            }
        }
    }
    // The outcome is reported in every case, so a successful run adds an "OK" record; that code
    // does not raise the error count.
    report(result, QString(), -1);
    return result;
}

int ContentTranslator::execute()
{
    // Needs a run that built the machine. The 2 returned here is the value of MsgNoMachine;
    // otherwise the machine's own result is passed on.
    if (!m_machine) {
        report(MsgNoMachine, QString(), -1);
        return 2;
    }
    return m_machine->run();
}

CDsrAST_Node *ContentTranslator::translateNumber(AST_TXML_Tag *cn)
{
    const QString cnName = QStringLiteral("cn");
    const int line = cn->line;
    const QString whole = cn->getText().trimmed();
    if (whole.isEmpty()) {
        report(MsgTokenEmpty, cnName, line);
        return nullptr;
    }
    const CnAttributes attributes = cnAttributes(cn);
    // A constant is looked up by its text as a name, so it must be handled before the parts are
    // read as digits.
    if (attributes.type == CnConstant) {
        SymbolTable *scope = nullptr;
        const int index = lookupName(whole, &scope);
        if (index < 0) {
            report(MsgUnknownConstant, cnName, line);
            return nullptr;
        }
        return idNode(index, scope, line);
    }
    // One part, or two parts around a sep element.
    QStringList parts;
    // "1<sep/>2" gives the parts "1" and "2". sepOpen is true between the sep and the text after
    // it; a second sep, another element, or further text without a sep is a syntax error.
    bool syntaxError = false;
    bool sepOpen = false;
    AST_TXML_Compound *children = cn->children;
    for (int i = 0; children && i < children->count(); ++i) {
        AST_TXML_Node *child = children->item(i);
        if (!child)
            continue;
        if (child->kind == AST_TXML_Node::KindValue) {
            if (parts.isEmpty() || (sepOpen && parts.size() == 1)) {
                parts << static_cast<AST_TXML_Value *>(child)->value.trimmed();
                sepOpen = false;
            } else {
                syntaxError = true;
            }
        } else if (child->kind == AST_TXML_Node::KindTag) {
            const auto *tag = static_cast<AST_TXML_Tag *>(child);
            if (tag->localName == QLatin1String("sep") && parts.size() == 1 && !sepOpen)
                sepOpen = true;
            else
                syntaxError = true;
        }
    }
    // sepOpen still being true means that nothing followed the sep, so the second part is missing.
    if (syntaxError || sepOpen) {
        report(MsgTokenSyntax, cnName, line);
        return nullptr;
    }
    // A degree sign after a real part means degrees; integers and
    // rationals take none.
    QVector<bool> degrees(parts.size(), false);
    for (int i = 0; i < parts.size(); ++i) {
        bool inDegrees = false;
        const QString number = cnNumberText(parts.at(i), &inDegrees);
        // For an integer or rational the part keeps its degree sign, so "45°" is later refused
        // with "°" named as trailing text.
        if (!inDegrees || attributes.type == CnReal || attributes.type == CnComplexCartesian
            || attributes.type == CnComplexPolar) {
            parts[i] = number;
            degrees[i] = inDegrees;
        }
    }
    const QString &base = attributes.base;
    bool outOfRange = false;
    QString trailing;
    // Remembers why a reading failed, so that one message can be chosen at the end. Of several
    // trailing texts the first is kept.
    const auto noted = [&](int r, const QString &text) {
        outOfRange = outOfRange || r == CnOutOfRange;
        if (r == CnTrailingText && trailing.isEmpty())
            trailing = cnTrailingText(text, base);
        return r == CnNumberOk;
    };
    // The factor is applied after the reading, so "180°" gives pi. On failure the value is left
    // alone and the caller builds no node.
    auto readReal = [&](int i, double *v) {
        if (!noted(cnToReal(parts.at(i), base, v), parts.at(i)))
            return false;
        if (degrees.at(i))
            *v *= (M_PI / 180.0);
        return true;
    };
    // Anything but CnNumberOk fails, including CnRealNumber: "2.5" declared as an integer is
    // refused although a truncated value was stored.
    auto readInteger = [&](int i, std::int32_t *v) {
        return noted(cnToInteger(parts.at(i), base, v), parts.at(i));
    };
    CDsrAST_Node *node = nullptr;
    switch (attributes.type) {
    case CnReal: {
        double v = 0.0;
        // The number of parts must fit the type: a real with a sep has two, builds no node and
        // ends as a syntax error below.
        if (parts.size() == 1 && readReal(0, &v))
            node = positioned(new CDsrAST_ConstReal(v, parts.first()), line);
        break;
    }
    case CnInteger: {
        std::int32_t v = 0;
        if (parts.size() == 1 && readInteger(0, &v))
            node = positioned(new CDsrAST_ConstInt(v, parts.first()), line);
        break;
    }
    case CnRational: {
        std::int32_t p = 0, q = 0;
        // A rational stays a division of two integer constants; no quotient is computed during
        // translation.
        if (parts.size() == 2 && readInteger(0, &p) && readInteger(1, &q))
            node = expr(OP_Divide, positioned(new CDsrAST_ConstInt(p, parts.at(0)), line),
                        positioned(new CDsrAST_ConstInt(q, parts.at(1)), line), line);
        break;
    }
    case CnComplexCartesian: {
        double re = 0.0, im = 0.0;
        const int i = m_topScope->indexOf(QStringLiteral("@imaginaryi"));
        if (parts.size() == 2 && readReal(0, &re) && readReal(1, &im) && i >= 0) {
            // The unit is read from its constant's slot, as the imaginaryi
            // element is; as a special operation it would compute nothing.
            CDsrAST_Node *unit = idNode(i, nullptr, line);
            node = expr(OP_Plus, positioned(new CDsrAST_ConstReal(re, parts.at(0)), line),
                        expr(OP_Times, positioned(new CDsrAST_ConstReal(im, parts.at(1)), line), unit, line), line);
        }
        break;
    }
    case CnComplexPolar: {
        double r = 0.0, angle = 0.0;
        const int polar = m_topScope->indexOf(QStringLiteral("polar"));
        if (parts.size() == 2 && readReal(0, &r) && readReal(1, &angle) && polar >= 0) {
            // The two parts go to the engine's "polar" function as modulus and angle, the angle
            // already in radians if it had a degree sign.
            auto *args = new CDsrAST_ArgList();
            args->setPosition(line);
            args->add(positioned(new CDsrAST_ConstReal(r, parts.at(0)), line));
            args->add(positioned(new CDsrAST_ConstReal(angle, parts.at(1)), line));
            node = positioned(new CDsrAST_Function(idNode(polar, nullptr, line), args), line);
        }
        break;
    }
    default:
        report(MsgUnknownType, cnName, line);
        return nullptr;
    }
    if (!node) {
        // Characters after the number, or digits past 32 bits: the formula
        // is refused, never read as the number before them or wrapped.
        const auto refuse = [this, line](const QString &text, const QString &argument) {
            // Does the work of report for texts that are not in the messages table, so it has to
            // raise the error count itself, with or without a diagnostic list.
            ++m_errorCount;
            DiagnosticRecord r;
            r.text = text;
            r.sourceName = m_sourceName;
            r.secondText = argument;
            r.line = line;
            r.kind = m_diagnosticKind;
            if (m_diagnostics)
                m_diagnostics->appendRecord(r);
        };
        // Trailing characters come first because they can be named exactly, then the range; what
        // remains, such as a wrong number of parts, is a general syntax error.
        if (!trailing.isEmpty())
            refuse(QString::fromUtf8(TrailingTextMessage), trailing);
        else if (outOfRange)
            refuse(QString::fromLatin1(CalcMessage::OutOfRange), cnName);
        else
            report(MsgTokenSyntax, cnName, line);
    }
    return node;
}
