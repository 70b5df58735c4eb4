#ifndef LMEQUANTOTESTKIT_H
#define LMEQUANTOTESTKIT_H

// Formulas for the formula and chemistry plug-in's tests, and the usage log.

#include "LmTestUsageLog.h"

#include <QString>

namespace LmEquantoTest {
// Water from hydrogen, as the chemistry editor writes it.
inline QString water()
{
    return QStringLiteral("<math display = 'block'><mn>2</mn><msub><mrow><mi>H</mi></mrow><mrow><mn>2</mn></mrow>"
                          "</msub><mo>+</mo><msub><mrow><mi>O</mi></mrow><mrow><mn>2</mn></mrow></msub><mo>=</mo>"
                          "<mn>2</mn><msub><mrow><mi>H</mi></mrow><mrow><mn>2</mn></mrow></msub><mi>O</mi></math>");
}

inline QString fraction()
{
    return QStringLiteral("<math display = 'block'><mfrac><mi>a</mi><mi>b</mi></mfrac></math>");
}
} // namespace LmEquantoTest

#endif // LMEQUANTOTESTKIT_H
