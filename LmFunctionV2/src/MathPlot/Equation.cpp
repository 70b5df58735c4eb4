/*
 * Keeps an equation's text together with what follows from it: name, order, variables, parameter
 * and the states of a differential equation. New text enters through setFstr, which stores it,
 * derives the variables, has the parser compile it and fits the states to the order, or reports
 * why that failed. Name and order are read from the text on each call, while the variable list is
 * cached and must be refreshed whenever the text changes. The evaluator pointer is handed down to
 * the states and their values.
 */
#include "Equation.h"

#include "MathPlotLog.h"
#include "Parser.h"

#include <QRegularExpression>

// --- Vector ----------------------------------------------------------------

Vector& Vector::operator=(const QList<ExprValue>& values)
{
    // The assignment sets the length; combine and addRK4 below work within the length they find.
    m_data.resize(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        m_data[size_t(i)] = values[i].value();
    return *this;
}

void Vector::combine(const Vector& y, double h, const Vector& k)
{
    // The length is this vector's own, so y and k must be at least as long. With y = 1, h = 0.5
    // and k = 2 an element becomes 2.
    const size_t n = m_data.size();
    for (size_t i = 0; i < n; ++i)
        m_data[i] = y.m_data[i] + h * k.m_data[i];
}

void Vector::addRK4(double h, const Vector& k1, const Vector& k2, const Vector& k3, const Vector& k4)
{
    const size_t n = m_data.size();
    // The weights 1, 2, 2, 1 add up to 6, so equal slopes advance the value by h times the slope:
    // h = 0.6 and slopes of 1 add 0.1 * 6 = 0.6.
    for (size_t i = 0; i < n; ++i)
        m_data[i] += h / 6 * (k1.m_data[i] + 2 * k2.m_data[i] + 2 * k3.m_data[i] + k4.m_data[i]);
}

// --- ExprValue -------------------------------------------------------------

ExprValue::ExprValue(const QString& expression, Parser* evaluator) : m_evaluator(evaluator)
{
    // An empty text stands for "0" and never reaches the evaluator.
    if (expression.isEmpty()) {
        m_expression = QStringLiteral("0");
        return;
    }
    m_expression = expression;
    // Without an evaluator the text is kept but not evaluated. Errors are not reported from here;
    // updateExpression does that.
    if (m_evaluator)
        m_value = m_evaluator->evaluateExpression(expression);
}

ExprValue::ExprValue(double value, Parser* evaluator)
    : m_expression(Parser::formatNumber(value)), m_value(value), m_evaluator(evaluator)
{
}

bool ExprValue::updateExpression(const QString& expression)
{
    if (!m_evaluator)
        return false;
    Parser::Error error = Parser::ParseSuccess;
    const double value = m_evaluator->evaluateExpression(expression, &error);
    if (error != Parser::ParseSuccess)
        return false;
    // Value and text change together and only after success, so a rejected text leaves the old
    // pair in place.
    m_value = value;
    m_expression = expression;
    return true;
}

void ExprValue::setValue(double value)
{
    m_value = value;
    m_expression = Parser::formatNumber(value);
}

// --- DifferentialState -----------------------------------------------------

DifferentialState::DifferentialState(Parser* evaluator) : startX(QString(), evaluator), evaluator(evaluator) {}

void DifferentialState::setOrder(int order)
{
    // Taken before the list is padded, because afterwards a fresh state could not be told from one
    // with start values.
    const bool wasEmpty = startY.isEmpty();
    currentY.resize(order);
    // Cutting and padding at the end preserves start values already set: going from order 2 to 3
    // keeps both and appends a "0".
    while (startY.size() > order)
        startY.removeLast();
    while (startY.size() < order)
        startY.append(ExprValue(QString(), evaluator));
    for (ExprValue& v : startY)
        v.setEvaluator(evaluator);
    // With all start values 0, an equation such as y' = y would stay at zero; a fresh state
    // therefore starts from 1.
    if (wasEmpty && order >= 1)
        startY[0] = ExprValue(1.0, evaluator);
    // currentY has only been resized so far; this fills it from startY.
    restart();
}

void DifferentialState::restart()
{
    currentX = startX.value();
    currentY = startY;
}

void DifferentialState::setEvaluator(Parser* e)
{
    evaluator = e;
    startX.setEvaluator(e);
    for (ExprValue& v : startY)
        v.setEvaluator(e);
}

bool DifferentialState::operator==(const DifferentialState& other) const
{
    // The evaluator is left out, so states that belong to different parsers can be equal.
    return startX == other.startX && currentX == other.currentX && startY == other.startY
           && currentY == other.currentY;
}

// --- DifferentialStates ----------------------------------------------------

DifferentialStates::DifferentialStates(Parser* evaluator) : m_step(0.05, evaluator), m_evaluator(evaluator) {}

DifferentialState* DifferentialStates::add()
{
    // In single-state mode a further call adds nothing and returns the existing state, so the
    // result is never null.
    if (m_singleState && !m_states.isEmpty()) {
        qCDebug(lcMathPlot) << "Unable to add another state!";
    } else {
        DifferentialState state(m_evaluator);
        state.setOrder(m_order);
        m_states.append(state);
    }
    return &m_states.last();
}

void DifferentialStates::setOrder(int order)
{
    m_order = order;
    for (DifferentialState& s : m_states)
        s.setOrder(order);
}

void DifferentialStates::restartAll()
{
    for (DifferentialState& s : m_states)
        s.restart();
}

bool DifferentialStates::setStep(const ExprValue& step)
{
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative steps.
    if (!(step.value() > 0))
        return false;
    m_step = step;
    return true;
}

void DifferentialStates::setEvaluator(Parser* evaluator)
{
    m_evaluator = evaluator;
    m_step.setEvaluator(evaluator);
    for (DifferentialState& s : m_states)
        s.setEvaluator(evaluator);
}

// --- Equation --------------------------------------------------------------

namespace {

// The name a text of this type has when it names no function of its own.
QString defaultName(Equation::Type type)
{
    switch (type) {
    case Equation::EqCartesian:
    case Equation::EqParametricY:
    case Equation::EqDifferential:
        return QStringLiteral("y");
    case Equation::EqParametricX:
        return QStringLiteral("x");
    case Equation::EqPolar:
        return QStringLiteral("r");
    default:
        return QString();
    }
}

QStringList defaultVariables(Equation::Type type)
{
    // k comes last, as the one name beyond those the type needs; refreshVariables recognises the
    // parameter by that surplus.
    const QString k = QStringLiteral("k");
    switch (type) {
    case Equation::EqCartesian:
    case Equation::EqDifferential:
        return {QStringLiteral("x"), k};
    case Equation::EqParametricX:
    case Equation::EqParametricY:
        return {QStringLiteral("t"), k};
    case Equation::EqPolar:
        return {QString(QChar(0x3B8)), k};
    case Equation::EqImplicit:
        return {QStringLiteral("x"), QStringLiteral("y"), k};
    default:
        return {};
    }
}

} // namespace

Equation::Equation(Parser* parser, Type type, Function* parent)
    : m_states(parser), m_type(type), m_parent(parent), m_parser(parser)
{
    m_states.setSingleState(type == EqCartesian);
    if (type == EqCartesian || type == EqDifferential) {
        // The order has to be set before add(), which gives it to the new state. setFstr sets it
        // again once a text has compiled.
        m_states.setOrder(order());
        m_states.add();
    }
}

void Equation::setParser(Parser* parser)
{
    m_parser = parser;
    m_states.setEvaluator(parser);
}

QString Equation::name(bool removePrimes) const
{
    if (m_fstr.isEmpty())
        return QString();
    const int p = m_fstr.indexOf(QLatin1Char('('));
    const int e = m_fstr.indexOf(QLatin1Char('='));
    if (p < 0 && e < 0)
        return QString();
    // The name ends at whichever comes first: "f(x)=2" is cut at the bracket, "y=(x+1)" at the
    // equals sign.
    const int end = (p >= 0 && (e < 0 || p < e)) ? p : e;
    QString n = m_fstr.left(end).trimmed();
    if (removePrimes)
        n.remove(QLatin1Char('\''));
    return n;
}

int Equation::order() const
{
    if (m_type == EqCartesian)
        return 1;
    // Counts the primes of the name, so "y''=-y" has order 2.
    return name(false).count(QLatin1Char('\''));
}

bool Equation::isNamedFunction() const
{
    const int p = m_fstr.indexOf(QLatin1Char('('));
    const int e = m_fstr.indexOf(QLatin1Char('='));
    // A bracket in the head is enough, even with the default name: for a Cartesian equation
    // "y(x)=x" is named, "y=x" is not, and "g=x" is because g differs from y.
    if (p >= 0 && (e < 0 || p < e))
        return true;
    if (m_type == EqConstant || m_type == EqImplicit)
        return false;
    return name(true) != defaultName(m_type);
}

void Equation::refreshVariables()
{
    if (m_type == EqConstant)
        return;
    m_variables.clear();

    const int p = m_fstr.indexOf(QLatin1Char('('));
    const int e = m_fstr.indexOf(QLatin1Char('='));
    const bool noBracketInHead = p < 0 || (e >= 0 && p > e);
    if (m_type == EqImplicit || (noBracketInHead && name(true) == defaultName(m_type))) {
        m_variables = defaultVariables(m_type);
    } else {
        const int close = m_fstr.indexOf(QLatin1Char(')'));
        if (p >= 0 && close >= 0) {
            // "f(x, k)=k*x" yields x and k; whitespace is stripped so that the names compare equal
            // however they were typed.
            const QStringList pieces = m_fstr.mid(p + 1, close - p - 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString piece : pieces) {
                piece.remove(QRegularExpression(QStringLiteral("\\s")));
                if (!piece.isEmpty())
                    m_variables << piece;
            }
        }
    }

    if (m_type == EqDifferential) {
        const QString n = name(true);
        if (!n.isEmpty()) {
            const int o = order();
            QString v = n;
            // The function and its derivatives below the order become variables: "y''=-y" appends
            // y and y' after x and k, but not y'', which the equation defines.
            for (int i = 0; i < o; ++i) {
                m_variables << v;
                v += QLatin1Char('\'');
            }
        }
    }

    int needed = 0;
    switch (m_type) {
    case EqCartesian:
    case EqParametricX:
    case EqParametricY:
    case EqPolar:
        needed = 1;
        break;
    case EqImplicit:
        needed = 2;
        break;
    case EqDifferential:
        needed = order() + 1;
        break;
    default:
        break;
    }
    // "y''=-y" has x, k, y and y' against 2 + 1 needed, so it has a parameter; "f''(x)=-f" has
    // just x, f and f', so it has none.
    m_hasParameter = m_variables.size() > needed;
}

QString Equation::parameterName() const
{
    if (!m_hasParameter)
        return QString();
    // The parameter follows the independent variables and precedes the names appended for a
    // differential equation, so index 1 holds there too.
    const int index = m_type == EqImplicit ? 2 : 1;
    return index < m_variables.size() ? m_variables[index] : QString();
}

int Equation::plusMinusCount() const
{
    return m_fstr.count(QChar(0xB1));
}

void Equation::setPlusMinusChoice(const QVector<bool>& choice)
{
    // Values integrated under the previous signs do not belong to the new choice, so the states
    // return to their start.
    m_states.restartAll();
    m_plusMinusChoice = choice;
}

bool Equation::setFstr(const QString& fstr, int* error, int* errorPosition, bool force)
{
    int localError = 0;
    int localPosition = -1;
    if (!error)
        error = &localError;
    if (!errorPosition)
        errorPosition = &localPosition;
    *error = Parser::ParseSuccess;
    *errorPosition = -1;

    const QString previous = m_fstr;
    // The text must be in place first, since refreshVariables and order() read m_fstr.
    m_fstr = fstr;
    refreshVariables();

    const int eq = fstr.indexOf(QLatin1Char('='));
    bool compiled = false;
    // These checks run before the parser and leave the position at -1. The limit on names grows
    // with the order: "y''=-y" has four, which is 2 + 2, and passes.
    if (eq < 0 || fstr.mid(eq + 1).simplified().isEmpty()) {
        *error = Parser::SyntaxError;
    } else if (m_type == EqDifferential && order() < 1) {
        *error = Parser::ZeroOrder;
    } else if (m_variables.size() > order() + (m_type == EqImplicit ? 3 : 2)) {
        *error = Parser::TooManyArguments;
    } else {
        Parser::Error e = Parser::ParseSuccess;
        m_parser->initEquation(this, &e, errorPosition);
        *error = e;
        compiled = true;
        if (e == Parser::ParseSuccess) {
            // Reached only on success, so a rejected text neither resizes nor restarts the states.
            m_states.setOrder(order());
            return true;
        }
    }

    if (force) {
        qCDebug(lcMathPlot).noquote() << "fstr " << fstr << " invalid, but forcing anyway: "
                                      << Parser::errorMessage(Parser::Error(*error)) << " at position "
                                      << *errorPosition;
        // The new text stays although it is invalid, so code left from the earlier text must not
        // remain beside it.
        m_code.clear();
        m_stackSlots = 0;
        return false;
    }

    m_fstr = previous;
    refreshVariables();
    // The failed attempt went through this equation, so the restored text is compiled again. No
    // error pointers are passed, which keeps the rejected text's error for the caller.
    if (compiled)
        m_parser->initEquation(this);
    return false;
}
