/*
 * Builds evaluation errors from plain or Qt text and raises them through one shared function.
 */
#include "CalcError.h"

CalcError::CalcError(const char *text)
    : std::runtime_error(text)
{
}

CalcError::CalcError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

CalcError::~CalcError() = default;

void calcRaise(const char *text)
{
    throw CalcError(text);
}
