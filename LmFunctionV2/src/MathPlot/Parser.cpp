/*
 * Manages the parser's set of functions, its free ids and names, and the evaluation of single
 * expressions. Both addFunction overloads lead to insertFunction, which compiles a function before
 * putting it into the set and announcing it. Removal works on the set as a whole, taking the
 * callers of a function along with it. The parser owns the functions in the set, and pointers to
 * them are valid only until removal.
 */
#include "Parser.h"

#include "Builtins.h"
#include "Constants.h"
#include "MathPlotLog.h"

#include <QRandomGenerator>

Q_LOGGING_CATEGORY(lcMathPlot, "lm.function")

Parser::Parser(QObject* parent)
    : QObject(parent), m_stack(new double[StackSize]()), m_constants(new Constants(this)), m_normaliser(this)
{
    // Evaluation starts at the bottom of the one stack that all evaluations of this parser share.
    m_stackPointer = m_stack.get();
    m_constants->setOwner(this);
}

// The functions are deleted without functionRemoved being emitted.
Parser::~Parser()
{
    qDeleteAll(m_functions);
    delete m_ownEquation;
}

// The factor for degrees is π/180. Radians must set exactly 1.0, because the constructor of
// Function compares the factor with that value to choose the default upper bound.
void Parser::setAngleMode(int mode)
{
    if (mode == 0)
        Builtins::setAngleFactor(1.0);
    else if (mode == 1)
        Builtins::setAngleFactor(0.017453292519943295);
}

double Parser::angleFactor()
{
    return Builtins::angleFactor();
}

QStringList Parser::builtinFunctionNames(bool includeAliases)
{
    QStringList names;
    const ScalarFunction* scalar = Builtins::scalarFunctions();
    for (int i = 0; i < Builtins::scalarCount(); ++i) {
        names << scalar[i].name;
        // An alias follows its main name directly; a function without one adds no empty entry.
        if (includeAliases && !scalar[i].alias.isEmpty())
            names << scalar[i].alias;
    }
    for (int i = 0; i < Builtins::vectorCount(); ++i)
        names << Builtins::vectorFunctions()[i].name;
    return names;
}

// --- function set ------------------------------------------------------------

int Parser::addFunction(const QString& str0, const QString& str1, Function::Type type, bool force)
{
    return insertFunction(str0, str1, type, force, nullptr);
}

int Parser::addFunction(const QColor& colour, const QString& str0, const QString& str1, Function::Type type,
                        bool force)
{
    return insertFunction(str0, str1, type, force, &colour);
}

QColor Parser::defaultFunctionColor(int) const
{
    return QColor();
}

// With force, a text that fails to compile or a name already in use does not stop the insertion.
// Without it, either one deletes the new function and returns -1, leaving the set unchanged and
// emitting nothing.
int Parser::insertFunction(const QString& str0, const QString& str1, Function::Type type, bool force,
                           const QColor* colour)
{
    auto* function = new Function(this, type);
    const int id = newFunctionId();
    // The function has its id while its texts are compiled, but functionById cannot find it until
    // it is inserted below.
    function->setId(id);

    const QString texts[2] = {str0, str1};
    for (int i = 0; i < 2; ++i) {
        Equation* eq = function->equation(i);
        // Skips an empty text, and the second text of a type with one equation. A function with
        // two empty texts is therefore still inserted.
        if (texts[i].isEmpty() || !eq)
            continue;
        int error = ParseSuccess;
        const bool ok = eq->setFstr(texts[i], &error, nullptr, force);
        if (!ok && !force) {
            qCDebug(lcMathPlot).noquote() << "could not set fstr to \"" + texts[i].left(200) + "\"!  error:"
                                          << errorMessage(Error(error));
            delete function;
            return -1;
        }
        // The new function is not in the set yet, so a match here is another function and never
        // the new one itself.
        if (!force && eq->isNamedFunction() && functionIdByName(eq->name(true)) != -1) {
            qCDebug(lcMathPlot) << "function name reused.";
            delete function;
            return -1;
        }
    }

    m_functions.insert(id, function);
    function->plotAppearance(Function::PlotF).color = colour ? *colour : defaultFunctionColor(id);
    // A random colour for the other curves; fromRgb ignores the alpha bits, so it is opaque.
    // PlotF3 is not in the list and keeps the default black.
    for (Function::PMode mode : {Function::PlotF1, Function::PlotF2, Function::PlotIntegral})
        function->plotAppearance(mode).color = QColor::fromRgb(QRandomGenerator::global()->generate());
    // Emitted last, so a directly connected slot finds the function in the set with its colours
    // chosen.
    emit functionAdded(id);
    return id;
}

bool Parser::removeFunction(int id)
{
    Function* function = m_functions.value(id);
    return function && removeFunction(function);
}

// The pointer must still be valid, since its id is read. A function that is not the one stored
// under that id is refused, which protects functions belonging to another parser.
bool Parser::removeFunction(Function* function)
{
    if (!function || m_functions.value(function->id()) != function)
        return false;

    // The function and, wave by wave, every function that calls one of the
    // removed ones: no code left behind calls a missing id.
    QList<Function*> removal{function};
    QList<Function*> frontier{function};
    while (!frontier.isEmpty()) {
        QList<Function*> next;
        for (Function* g : qAsConst(frontier)) {
            for (Function* h : qAsConst(m_functions)) {
                if (h != g && !removal.contains(h) && h->dependsOn(g)) {
                    removal << h;
                    next << h;
                }
            }
        }
        frontier = next;
    }

    // Deletion starts only after the search is complete, because dependsOn looks up intermediate
    // functions in the set and would lose the trail once one was erased.
    for (Function* f : qAsConst(removal)) {
        // Kept because the signal is sent after the function is deleted; receivers get an id that
        // no longer resolves.
        const int id = f->id();
        for (auto it = m_functions.begin(); it != m_functions.end();) {
            if (it.key() == id || it.value() == f)
                it = m_functions.erase(it);
            else
                ++it;
        }
        delete f;
        emit functionRemoved(id);
    }
    return true;
}

// Names are compared without primes, so a derivative is looked up by its base name. The map is
// ordered by id, so the lowest id wins if forced functions share a name.
int Parser::functionIdByName(const QString& name) const
{
    for (const Function* f : m_functions)
        for (const Equation* eq : f->equations())
            if (eq->isNamedFunction() && eq->name(true) == name)
                return f->id();
    return -1;
}

// Each call uses up an id, even if the caller then discards it. With m_nextId at 3 and ids 3 and 4
// taken, it returns 5 and continues from 6.
int Parser::newFunctionId()
{
    int id = m_nextId;
    while (m_functions.contains(id))
        ++id;
    m_nextId = id + 1;
    return id;
}

double Parser::evaluateExpression(const QString& text, Error* error, int* errorPosition)
{
    if (!m_ownEquation)
        m_ownEquation = new Equation(this, Equation::EqConstant, nullptr);
    m_ownEquation->setParser(this);

    // The text is compiled as the right side of a named equation. A free name keeps it apart from
    // the user's functions, which the text may call: when f is taken, 2+3 is compiled as g=2+3.
    const QString name = freeFunctionName(QStringLiteral("f"));
    int code = ParseSuccess;
    // Stays -1 if no position is reported. Otherwise it counts in the prefixed text: 5 in f=...
    // becomes 3 for the caller.
    int position = -1;
    const bool ok = m_ownEquation->setFstr(QStringLiteral("%1=%2").arg(name, text), &code, &position);
    if (error)
        *error = Error(code);
    // Positions count in the caller's text, without the name put in front.
    if (errorPosition)
        *errorPosition = position >= 0 ? position - (name.size() + 1) : position;
    // The code is run only after a successful compile. As 0 is also a valid result, callers must
    // look at error to tell the two apart.
    return ok ? fkt(m_ownEquation, Vector()) : 0;
}

// Writes the exponent as a product, so the text can be parsed as an expression again: 1e-20
// becomes 1*10^-20.
QString Parser::formatNumber(double value)
{
    return QString::number(value, 'g', 16).replace(QLatin1Char('e'), QLatin1String("*10^"));
}

// Equations without a name are left out. The sort puts capitals before small letters.
QStringList Parser::nameList() const
{
    QStringList names;
    for (const Function* f : m_functions) {
        for (const Equation* eq : f->equations()) {
            const QString n = eq->name(true);
            if (!n.isEmpty())
                names << n;
        }
    }
    names.sort(Qt::CaseSensitive);
    return names;
}

// The last letter of preferred is only a placeholder: ab is tried as af to aw, then as aff to afw.
// Each pattern is filled with the candidate, so a caller can rule out derived names as well.
QString Parser::freeFunctionName(const QString& preferred, int id, const QStringList& patterns) const
{
    QString name = preferred.isEmpty() ? QStringLiteral("f") : preferred;
    int last = name.size() - 1;
    forever {
        for (char c = 'f'; c <= 'w'; ++c) {
            name[last] = QLatin1Char(c);
            if (m_functions.isEmpty())
                return name;
            bool used = false;
            for (const Function* f : m_functions) {
                // The function being named does not block its own present name.
                if (f->id() == id)
                    continue;
                for (const Equation* eq : f->equations()) {
                    const QString n = eq->name(true);
                    for (const QString& pattern : patterns)
                        used = used || n == pattern.arg(name);
                }
            }
            if (!used)
                return name;
        }
        name[last] = QLatin1Char('f');
        name.append(QLatin1Char('f'));
        ++last;
    }
}
