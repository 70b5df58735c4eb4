#ifndef CALCCATALOGUE_H
#define CALCCATALOGUE_H

// The built-in vocabulary of the calculation language: the signatures of the
// operations and functions (their alternatives in a fixed order, which is
// part of the compiled program), the presentation symbols, the predefined
// constants, the implicit conversions and the type of the placeholder "?".
// The engine context registers all of it once, when it is constructed.

#include "CalcDataTypes.h"
#include "CalcOperations.h"
#include "EquantoGlobal.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <cstdint>
#include <initializer_list>

class SymbolTable;

// A type in the short notation of the signature tables: the data-type number
// in bits 0-7, an element type in bits 8-15 (0: none) and value flags in
// bits 16-23.
namespace CalcTypeCode {
constexpr std::int32_t Member = 99; // stands for the member of a row's list
constexpr std::int32_t make(std::int32_t kind, std::int32_t element = 0, std::int32_t flags = 0)
{
    return kind | (element << 8) | (flags << 16);
}
constexpr std::int32_t kindOf(std::int32_t code)
{
    return code & 0xff;
}
constexpr std::int32_t elementOf(std::int32_t code)
{
    return (code >> 8) & 0xff;
}
constexpr std::int32_t flagsOf(std::int32_t code)
{
    return (code >> 16) & 0xff;
}
} // namespace CalcTypeCode

// The descriptor of a type code, made in the table (a fresh one per call; a
// vector without fixed dimensions).
EQUANTO_EXPORT CDsrDataType_Node *typeFromCode(TypeTable &types, std::int32_t code);
// The interned function type (parameters) -> result.
EQUANTO_EXPORT CDsrDataType_Function *functionType(TypeTable &types, std::initializer_list<CDsrDataType_Node *> params,
                                                   CDsrDataType_Node *result);
EQUANTO_EXPORT CDsrDataType_Function *functionType(TypeTable &types, const QVector<CDsrDataType_Node *> &params,
                                                   CDsrDataType_Node *result);

// The signature of an operation or function built from the tables: its one
// function type, or a composition of its alternatives in order; null for a
// number the tables do not list.
EQUANTO_EXPORT CDsrDataType_Node *buildSignature(TypeTable &types, std::int32_t op);

// The four groups of built-in symbols, registered in this order after the
// keywords.
EQUANTO_EXPORT void buildOperatorSignatures(SymbolTable &context);
EQUANTO_EXPORT void buildFunctionSignatures(SymbolTable &context);
EQUANTO_EXPORT void buildPresentationSymbols(SymbolTable &context);
EQUANTO_EXPORT void buildConstants(SymbolTable &context);

// The conversion operation (38-93) that turns a value of the source type into
// the target type; 0 when there is none.
EQUANTO_EXPORT std::int32_t conversionOperation(const CDsrDataType_Node *target, const CDsrDataType_Node *source);
// The same on bare data-type numbers; a polynomial (15) or rational-function
// (17) target takes the default coefficient type of the source.
EQUANTO_EXPORT std::int32_t basicConversionOperation(std::int32_t target, std::int32_t source);
// The data-type number of the placeholder "?" for the context's two
// default-number settings.
EQUANTO_EXPORT std::int32_t unknownVariableType(std::int32_t group, std::int32_t code);

// The keyword list of the calculation language, built once per process:
// "", "", "begin", "end", "if", "then", "else", "function", "group",
// "polynomial", "rational".
EQUANTO_EXPORT const QVector<QString> &calcLanguageKeywords();

#endif // CALCCATALOGUE_H
