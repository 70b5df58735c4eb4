// The compiler: expression text to byte code, by recursive descent over the
// normalised text. There is no tokenizer; a token is recognised when the
// unread rest of the text starts with it.

#include "Builtins.h"
#include "Constants.h"
#include "MathPlotLog.h"
#include "Parser.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QChar RootSign(0x221A);
const QChar PlusMinusSign(0xB1);
const QChar LessEqualSign(0x2264);
const QChar GreaterEqualSign(0x2265);
const QChar PiSign(0x3C0);
const QChar InfinitySign(0x221E);

} // namespace

// Compiles eq->fstr() into eq->code(). Whatever goes wrong, the code ends in Return, with Fail
// before it after an error, so run() has something to execute. One parser serves many equations,
// so the compile state is reset here. The parse methods write through m_error, which is set only
// until the last line.
void Parser::initEquation(Equation* eq, Error* error, int* errorPosition)
{
    Error localError = ParseSuccess;
    int localPosition = -1;
    if (!error)
        error = &localError;
    if (!errorPosition)
        errorPosition = &localPosition;

    if (Function* f = eq->parent())
        f->clearDependencies();
    *error = ParseSuccess;
    *errorPosition = -1;
    m_error = error;
    m_currentEquation = eq;
    eq->setParser(this);
    eq->code().clear();
    m_plusMinusCount = 0;
    m_depth = 0;
    // One slot at least: run() writes the top of the stack to the first slot for a call with a
    // single argument, even when nothing was pushed.
    m_maxSlots = 1;
    m_nesting = 0;

    // Variables are tried longest first.
    m_variablesByLength = eq->variables();
    // With "x" and "x1" both declared, trying "x" first would match the start of "x1" and leave
    // the "1" unread.
    std::stable_sort(m_variablesByLength.begin(), m_variablesByLength.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    bool mapPosition = true;
    if (eq->fstr().size() > MaxTextLength) {
        m_text.clear();
        m_position = 0;
        setError(StackOverflow);
        *errorPosition = MaxTextLength;
        // This text was not normalised, so the position map does not belong to it and must not
        // replace the position set here.
        mapPosition = false;
    } else {
        m_text = eq->fstr();
        m_normaliser.normalise(&m_text);
        // Without "=" indexOf() gives -1 and reading starts at 0; "f(x)=x^2" starts at 5, just
        // after the sign.
        m_position = m_text.indexOf(QLatin1Char('=')) + 1;
        // Nothing after "=" compiles to a bare Return (the value 0).
        if (!atEnd()) {
            parseComparison();
            if (!atEnd() && !failed())
                setError(SyntaxError);
        }
    }

    if (failed()) {
        const QVector<int>& map = m_normaliser.positionMap();
        if (mapPosition)
            *errorPosition = (!map.isEmpty() && m_position >= 0 && m_position < map.size()) ? map[m_position] : -1;
        qCDebug(lcMathPlot).noquote() << "add an error token for " << eq->fstr().left(200);
        // The operations emitted before the error stay and run first; Fail then ends the run, so
        // the Return below is not reached.
        emitOp(Fail);
    }
    emitOp(Return);
    eq->setStackSlots(m_maxSlots);
    m_error = nullptr;
}

QString Parser::errorMessage(Error error)
{
    switch (error) {
    case SyntaxError:
        return tr("Syntax error");
    case MissingBracket:
        return tr("Missing parenthesis");
    case StackOverflow:
        return tr("Stack overflow");
    case FunctionNameReused:
        return tr("Name of function is not free");
    case RecursiveFunctionCall:
        return tr("recursive function not allowed");
    case EmptyFunction:
        return tr("Empty function");
    case NoSuchFunction:
        return tr("Function could not be found");
    case ZeroOrder:
        return tr("The differential equation must be at least first-order");
    case TooManyPM:
        return tr("Too many plus-minus symbols");
    case InvalidPM:
        return tr("Invalid plus-minus symbol (expression must be constant)");
    case TooManyArguments:
        return tr("The function has too many arguments");
    case IncorrectArgumentCount:
        return tr("The function does not have the correct number of arguments");
    default:
        return QString();
    }
}

// --- matching and emitting -------------------------------------------------

bool Parser::match(const QString& token)
{
    // An empty token is refused, since it would match everywhere without moving on: an empty name
    // or alias must not count as found.
    if (token.isEmpty() || m_text.midRef(m_position, token.size()) != token)
        return false;
    m_position += token.size();
    return true;
}

bool Parser::match(QChar c)
{
    if (atEnd() || m_text.at(m_position) != c)
        return false;
    ++m_position;
    return true;
}

void Parser::setError(Error error)
{
    if (*m_error == ParseSuccess)
        *m_error = error;
}

// Bounds the C++ recursion on input such as a long row of brackets or signs. A successful call
// must be paired with leaveNesting(); a refused one has counted nothing, so the caller returns
// without leaving.
bool Parser::enterNesting()
{
    if (m_nesting >= MaxNesting) {
        setError(StackOverflow);
        return false;
    }
    ++m_nesting;
    return true;
}

void Parser::emitOp(Opcode op)
{
    m_currentEquation->code().append(char(op));
}

// Operands follow their opcode unaligned, hence memcpy here and in read(). Their order and types
// must match what run() reads for that opcode, or it would take operand bytes for opcodes.
void Parser::emitDouble(double value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    m_currentEquation->code().append(bytes, int(sizeof value));
}

void Parser::emitInt(int value)
{
    const qint32 v = value;
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    m_currentEquation->code().append(bytes, int(sizeof v));
}

void Parser::emitPointer(const void* pointer)
{
    char bytes[sizeof pointer];
    std::memcpy(bytes, &pointer, sizeof pointer);
    m_currentEquation->code().append(bytes, int(sizeof pointer));
}

void Parser::needSlots(int count)
{
    if (count > m_maxSlots)
        m_maxSlots = count;
    if (count > StackSize)
        setError(StackOverflow);
}

// Spills the top of the stack so that the next operand can be loaded. m_depth counts the spilled
// values, and one more slot is reserved for the top, which calls write out as well. "1+2*3" pushes
// 1 and 2 before loading 3, so it needs 3 slots.
void Parser::push()
{
    emitOp(PushSlot);
    ++m_depth;
    needSlots(m_depth + 1);
}

void Parser::pop(int count)
{
    m_depth -= count;
}

// --- grammar -----------------------------------------------------------------

void Parser::parseComparison()
{
    if (!enterNesting())
        return;
    parseSum();
    while (!failed() && !atEnd()) {
        Opcode op;
        if (match(QLatin1Char('>')))
            op = Greater;
        else if (match(QLatin1Char('<')))
            op = Less;
        else if (match(LessEqualSign))
            op = LessEqual;
        else if (match(GreaterEqualSign))
            op = GreaterEqual;
        else
            break;
        push();
        parseSum();
        if (failed())
            break;
        emitOp(op);
        pop(1);
    }
    leaveNesting();
}

void Parser::parseSum()
{
    // A leading plus-minus sign stands before a zero: "±x" is 0 ± x.
    if (!atEnd() && m_text.at(m_position) == PlusMinusSign) {
        // The sign stays unread, so the loop below checks, numbers and emits it like one between
        // two operands.
        emitOp(LoadConstant);
        emitDouble(0);
    } else {
        parseRoot();
    }
    while (!failed() && !atEnd()) {
        Opcode op;
        int sign = -1;
        if (match(QLatin1Char('+'))) {
            op = Add;
        } else if (match(QLatin1Char('-'))) {
            op = Subtract;
        } else if (m_text.at(m_position) == PlusMinusSign) {
            // The sign is only looked at until both checks pass, so the error position still
            // points at it.
            if (m_plusMinusCount >= MaxPlusMinus) {
                setError(TooManyPM);
                break;
            }
            if (m_currentEquation == m_ownEquation) {
                setError(InvalidPM);
                break;
            }
            ++m_position;
            op = PlusMinus;
            // Signs are numbered in the order they stand in the text.
            sign = m_plusMinusCount++;
        } else {
            break;
        }
        push();
        parseRoot();
        if (failed())
            break;
        emitOp(op);
        if (op == PlusMinus)
            emitInt(sign);
        pop(1);
    }
}

// The root takes in the whole product after it: "√2*8" is the root of 16, while "√9+1" is 3+1.
void Parser::parseRoot()
{
    if (!match(RootSign)) {
        parseProduct();
        return;
    }
    if (!enterNesting())
        return;
    parseRoot();
    leaveNesting();
    if (!failed())
        emitOp(SquareRoot);
}

void Parser::parseProduct()
{
    parseSign();
    while (!failed() && !atEnd()) {
        Opcode op;
        if (match(QLatin1Char('*')))
            op = Multiply;
        else if (match(QLatin1Char('/')))
            op = Divide;
        else
            break;
        push();
        parseSign();
        if (failed())
            break;
        emitOp(op);
        pop(1);
    }
}

// Signs bind weaker than powers: "-2^2" is -(2^2) = -4. Each further sign is another recursion,
// hence the nesting check.
void Parser::parseSign()
{
    const bool minus = match(QLatin1Char('-'));
    if (!minus && !match(QLatin1Char('+'))) {
        parsePower();
        return;
    }
    if (!enterNesting())
        return;
    parseSign();
    leaveNesting();
    if (minus && !failed())
        emitOp(Negate);
}

// The exponent is read by parseSign(), which comes back here, so "2^-1" works and powers group to
// the right: "2^3^2" is 2^9 = 512. The loop lets a factorial be raised in turn: "3!^2" is 6^2 =
// 36.
void Parser::parsePower()
{
    parsePrimary();
    while (!failed() && !atEnd()) {
        if (match(QLatin1Char('^'))) {
            push();
            if (!enterNesting())
                return;
            parseSign();
            leaveNesting();
            if (failed())
                return;
            emitOp(Power);
            pop(1);
        } else if (match(QLatin1Char('!'))) {
            emitOp(Factorial);
        } else {
            break;
        }
    }
}

// The order decides what a name means: a variable called e is found before the constant e. An
// alternative returns false only with m_position unmoved, and true once it has recognised its
// token, even if it failed after that, so no other one is tried from the middle of an operand.
void Parser::parsePrimary()
{
    if (parseBracket() || parseBuiltin() || parseVariable() || parseConstant() || parseUserFunction()
        || parseNumber())
        return;
    // Nothing stands where an operand must (as in "x+" or "2*").
    setError(SyntaxError);
}

// A comma both closes one argument and opens the next. In "g(1,2)" the first call reads "(1,";
// parseArgumentList() steps back one character and the second call reads ",2)".
bool Parser::parseBracket()
{
    if (!match(QLatin1Char('(')) && !match(QLatin1Char(',')))
        return false;
    parseComparison();
    const bool closes = !atEnd() && (m_text.at(m_position) == QLatin1Char(')') || m_text.at(m_position) == QLatin1Char(','));
    if (failed()) {
        // An unclosed bracket reports itself, over whatever went wrong
        // inside, but a refused depth stays refused.
        if (!closes && *m_error != StackOverflow)
            *m_error = MissingBracket;
        return true;
    }
    if (closes)
        ++m_position;
    else
        *m_error = MissingBracket;
    return true;
}

bool Parser::parseBuiltin()
{
    const ScalarFunction* scalar = Builtins::scalarFunctions();
    for (int i = 0; i < Builtins::scalarCount(); ++i) {
        // Matching is by prefix and the first hit wins, so where one name begins with another, the
        // longer one has to stand earlier in the table.
        if (!match(scalar[i].name) && !match(scalar[i].alias))
            continue;
        if (!enterNesting())
            return true;
        // The argument is a single primary, so for a scalar function h, "h(x)^2" is the square of
        // h(x): the power is applied after the call.
        parsePrimary();
        leaveNesting();
        if (!failed()) {
            emitOp(CallScalar);
            emitPointer(reinterpret_cast<const void*>(scalar[i].fn));
        }
        return true;
    }
    const VectorFunction* vector = Builtins::vectorFunctions();
    for (int i = 0; i < Builtins::vectorCount(); ++i) {
        if (!match(vector[i].name))
            continue;
        const int count = parseArgumentList();
        if (!failed()) {
            emitOp(CallVector);
            emitInt(count);
            emitPointer(reinterpret_cast<const void*>(vector[i].fn));
            // The call turns count values into one. For a name without brackets count is 0;
            // nothing was pushed then, and pop(-1) would raise the depth.
            if (count > 0)
                pop(count - 1);
        }
        return true;
    }
    return false;
}

bool Parser::parseVariable()
{
    for (const QString& name : qAsConst(m_variablesByLength)) {
        if (match(name)) {
            emitOp(LoadVariable);
            // The index is the place in the equation's own list, the order in which run() gets its
            // args, not the place in the sorted copy.
            emitInt(m_currentEquation->variables().indexOf(name));
            return true;
        }
    }
    return false;
}

bool Parser::parseConstant()
{
    const QMap<QString, UserConstant> user = m_constants->list(3);
    QStringList names = user.keys();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : qAsConst(names)) {
        if (match(name)) {
            emitOp(LoadConstant);
            // The value itself goes into the code, so a constant changed later takes effect only
            // when the equation is compiled again.
            emitDouble(user.value(name).value());
            return true;
        }
    }
    double value;
    if (match(QStringLiteral("pi")) || match(PiSign))
        value = M_PI;
    else if (match(QLatin1Char('e')))
        value = M_E;
    else if (match(InfinitySign))
        value = qInf();
    else
        return false;
    emitOp(LoadConstant);
    emitDouble(value);
    return true;
}

bool Parser::parseUserFunction()
{
    for (Function* f : qAsConst(m_functions)) {
        const QVector<Equation*>& equations = f->equations();
        for (int index = 0; index < equations.size(); ++index) {
            Equation* callee = equations[index];
            const QString name = callee->name(true);
            if (name.isEmpty() || !match(name))
                continue;
            Function* caller = m_currentEquation->parent();
            // Refuses a direct call to itself and a cycle through other functions, which run()
            // would follow until the stack was used up.
            if (callee == m_currentEquation || (caller && f->dependsOn(caller))) {
                setError(RecursiveFunctionCall);
                return true;
            }
            const int count = parseArgumentList();
            if (failed())
                return true;
            if (count != callee->variables().size()) {
                setError(IncorrectArgumentCount);
                return true;
            }
            emitOp(CallFunction);
            // The callee is stored by id and index, not by address: if the id is no longer found,
            // run() yields NaN for the call.
            emitInt(f->id());
            emitInt(index);
            emitInt(count);
            // The callee runs on the slots above the arguments.
            needSlots(m_depth + 1 + qMax(callee->stackSlots(), 1));
            if (count > 0)
                pop(count - 1);
            if (caller)
                caller->addDependency(f);
            return true;
        }
    }
    return false;
}

bool Parser::parseNumber()
{
    // Digits with at most one decimal point, read in the C locale.
    int end = m_position;
    // A second point ends the number: "1.2.3" gives 1.2 and leaves ".3", which initEquation()
    // reports as a syntax error.
    bool point = false;
    bool digits = false;
    while (end < m_text.size()) {
        const QChar c = m_text.at(end);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    if (!digits)
        return false;
    bool ok = false;
    const double value = QLocale::c().toDouble(m_text.midRef(m_position, end - m_position), &ok);
    if (!ok)
        return false;
    m_position = end;
    emitOp(LoadConstant);
    emitDouble(value);
    return true;
}

// Compiles the arguments and returns their number, or 0 with nothing read if no bracket follows.
// All but the last are spilled and the last stays in the top; run() writes it behind the others,
// so the callee finds them in a row.
int Parser::parseArgumentList()
{
    if (atEnd() || m_text.at(m_position) != QLatin1Char('('))
        return 0;
    int count = 0;
    bool comma = false;
    do {
        ++count;
        parsePrimary();
        if (failed())
            break;
        comma = m_text.at(m_position - 1) == QLatin1Char(',');
        if (comma) {
            push();
            --m_position;
        }
    } while (!failed() && comma && !atEnd());
    return count;
}
