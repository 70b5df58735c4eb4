#ifndef CALCERROR_H
#define CALCERROR_H

#include "EquantoGlobal.h"

#include <QtCore/QString>

#include <stdexcept>

// Evaluation error of the calculation engine. Value routines, numeric methods
// and operation handlers throw it with one message text; the machine's step
// catches it (together with the standard range and length errors of the
// containers), records the text and ends the run. Nothing of it leaves the
// engine.
class EQUANTO_EXPORT CalcError : public std::runtime_error
{
public:
    explicit CalcError(const char *text);
    explicit CalcError(const QString &text);
    ~CalcError() override;

    QString message() const { return QString::fromUtf8(what()); }
};

// The fixed message texts of evaluation errors.
namespace CalcMessage {
constexpr const char DivisionByZero[] = "Division by zero";
constexpr const char OutOfRange[] = "Result of the operation is out of range";
constexpr const char VectorOutOfRange[] = "vector error: out of range";
constexpr const char NotSupported[] = "Function is not supported in the current version";
constexpr const char InternalError[] = "Internal error";
constexpr const char InvalidBitsetPosition[] = "invalid bitsetT<N> position";
constexpr const char InvalidSubscript[] = "invalid vector subscript";
constexpr const char VectorTooLong[] = "vector too long";
constexpr const char NestedTooDeeply[] = "The formula is nested too deeply to be calculated";
constexpr const char CallDepthExceeded[] = "Too many nested function calls: the calculation was stopped";
constexpr const char StepBudgetExceeded[] = "The calculation takes too many steps: it was stopped";
constexpr const char FunctionNotCompiled[] = "The called function could not be compiled";
constexpr const char WholeNumbersExpected[] = "The operation takes whole numbers only";
constexpr const char OutsideDomain[] = "The argument is outside the domain of the function";
} // namespace CalcMessage

// Throws CalcError with the text.
[[noreturn]] EQUANTO_EXPORT void calcRaise(const char *text);

#endif // CALCERROR_H
