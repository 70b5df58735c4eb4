#ifndef LMEQUANTOTESTKIT_H
#define LMEQUANTOTESTKIT_H

// Usage-log lines and formulas for the formula and chemistry plug-in's tests.

#include "LmMainController.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace LmEquantoTest {
// The data of the last usage-log line of the code, and how many there are.
inline QJsonObject lastUse(int code, int* count = nullptr)
{
    QFile f(LmMainController::usageLogPath());
    QJsonObject found;
    int n = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QStringLiteral("code")).toInt() == code) {
                found = o.value(QStringLiteral("data")).toObject();
                ++n;
            }
        }
    }
    if (count)
        *count = n;
    return found;
}

inline int uses(int code)
{
    int n = 0;
    lastUse(code, &n);
    return n;
}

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
