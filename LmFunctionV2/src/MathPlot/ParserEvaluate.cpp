// The evaluator: runs an equation's byte code on the parser's stack.

#include "MathPlotLog.h"
#include "Parser.h"

#include <cmath>
#include <cstring>

namespace {

template <typename T>
inline T read(const char*& ip)
{
    T value;
    std::memcpy(&value, ip, sizeof value);
    ip += sizeof value;
    return value;
}

} // namespace

double Parser::fkt(Equation* eq, const Vector& args)
{
    return run(eq, args.data(), args.size(), m_stackPointer);
}

double Parser::fkt(Equation* eq, double x)
{
    const Function* f = eq->parent();
    if (!f) {
        const double args[1] = {x};
        return run(eq, args, 1, m_stackPointer);
    }
    switch (f->type()) {
    case Function::Cartesian:
    case Function::Parametric:
    case Function::Polar: {
        const double args[2] = {x, f->k};
        return run(eq, args, 2, m_stackPointer);
    }
    case Function::Implicit: {
        const double held[3] = {f->heldX, x, f->k};
        const double free[3] = {x, f->heldY, f->k};
        return run(eq, f->implicitHold == 0 ? held : free, 3, m_stackPointer);
    }
    case Function::Differential:
        return 0;
    }
    qCWarning(lcMathPlot) << "Unknown function type!";
    return 0;
}

// The top of the stack is kept in a local; PushSlot spills it to the slot
// above the last one. The slots from entry upwards belong to this run.
double Parser::run(Equation* eq, const double* args, int count, double* entry)
{
    const QByteArray& code = static_cast<const Equation*>(eq)->code();
    if (code.isEmpty())
        return 0;
    // An equation (or a callee that grew since its caller was compiled)
    // that does not fit on the rest of the stack gives no value.
    if (entry + eq->stackSlots() > m_stack.get() + StackSize)
        return qQNaN();

    const char* ip = code.constData();
    double* sp = entry; // next free slot
    double top = 0;
    forever {
        switch (*ip++) {
        case LoadConstant:
            top = read<double>(ip);
            break;
        case LoadVariable: {
            const int i = read<qint32>(ip);
            top = (i >= 0 && i < count) ? args[i] : 0.0;
            break;
        }
        case PushSlot:
            *sp++ = top;
            break;
        case Add:
            top = *--sp + top;
            break;
        case Subtract:
            top = *--sp - top;
            break;
        case PlusMinus: {
            const int i = read<qint32>(ip);
            const QVector<bool>& choice = eq->plusMinusChoice();
            // A sign without a choice counts as "+".
            if (i < 0 || i >= choice.size() || choice[i])
                top = *--sp + top;
            else
                top = *--sp - top;
            break;
        }
        case Multiply:
            top = *--sp * top;
            break;
        case Divide:
            top = *--sp / top;
            break;
        case Power: {
            const double base = *--sp;
            top = ParserArithmetic::power(base, top);
            break;
        }
        case Negate:
            top = -top;
            break;
        case CallScalar: {
            const auto fn = reinterpret_cast<double (*)(double)>(read<const void*>(ip));
            top = fn(top);
            break;
        }
        case CallVector: {
            const int n = read<qint32>(ip);
            const auto fn = reinterpret_cast<double (*)(const double*, int)>(read<const void*>(ip));
            // The arguments: the spilled ones and the top, in order.
            double* first = sp;
            if (n > 0) {
                *sp = top;
                first = sp - (n - 1);
            }
            top = fn(first, n);
            sp = first;
            break;
        }
        case CallFunction: {
            const int id = read<qint32>(ip);
            const int index = read<qint32>(ip);
            const int n = read<qint32>(ip);
            double* first = sp;
            if (n > 0) {
                *sp = top;
                first = sp - (n - 1);
            }
            const Function* f = m_functions.value(id);
            Equation* callee = f ? f->equation(index) : nullptr;
            // The callee runs above the arguments, which it reads in place.
            top = callee ? run(callee, first, n, sp + 1) : qQNaN();
            sp = first;
            break;
        }
        case SquareRoot:
            top = std::sqrt(top);
            break;
        case Factorial:
            top = ParserArithmetic::factorial(top);
            break;
        case Greater:
            top = ParserArithmetic::greater(*--sp, top);
            break;
        case GreaterEqual:
            top = ParserArithmetic::greaterEqual(*--sp, top);
            break;
        case Less:
            top = ParserArithmetic::less(*--sp, top);
            break;
        case LessEqual:
            top = ParserArithmetic::lessEqual(*--sp, top);
            break;
        case Return:
            return top;
        case Fail:
            qCDebug(lcMathPlot).noquote() << "Error in equation " << eq->fstr().left(200);
            // The value in the entry slot: 0, unless the code wrote there.
            return sp == entry ? top : *entry;
        default:
            break;
        }
    }
}
