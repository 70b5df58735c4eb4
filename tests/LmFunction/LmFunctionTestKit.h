/*
 * Builds function lists as JSON for the tests and finds the graphs that are drawn from such lists.
 * math() wraps a formula in its outer markup, entry() joins it with a name and a colour under the
 * LmFunctionList keys, and threeFunctions() and lines() collect such entries into arrays.
 * graphsOn() works from the other end and picks the graph items out of a scene.
 */
#ifndef LMFUNCTIONTESTKIT_H
#define LMFUNCTIONTESTKIT_H

// Function lists and pages for the function tool's tests.

#include "LmFunctionItemKinds.h"
#include "LmGraphicsFuctionItem.h"

#include <QDir>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace LmFunctionTest {
inline QString math(const QString& inner)
{
    return QStringLiteral("<math display = 'block'><mrow>%1</mrow></math>").arg(inner);
}

inline QJsonObject entry(const QString& name, const QString& mathMl, const QString& colour)
{
    QJsonObject o;
    o.insert(QLatin1String(LmFunctionList::Name), name);
    o.insert(QLatin1String(LmFunctionList::MathMl), mathMl);
    o.insert(QLatin1String(LmFunctionList::Color), colour);
    return o;
}

// x+1 in black, x^2 in green, sin(x) in purple.
inline QJsonArray threeFunctions()
{
    return {entry(QStringLiteral("y=x+1"), math(QStringLiteral("<mi>x</mi><mo>+</mo><mn>1</mn>")),
                  QStringLiteral("#333333")),
            entry(QStringLiteral("y=x^2"), math(QStringLiteral("<msup><mi>x</mi><mn>2</mn></msup>")),
                  QStringLiteral("#37CB65")),
            entry(QStringLiteral("y=sin(x)"),
                  math(QStringLiteral("<mi>sin</mi><mo>(</mo><mi>x</mi><mo>)</mo>")), QStringLiteral("#9282E6"))};
}

// n lines x+1, x+2, ...
inline QJsonArray lines(int n)
{
    // lines(2) gives y=x+1 and y=x+2 in the same colour; an n below 1 gives an empty array.
    QJsonArray list;
    for (int i = 1; i <= n; ++i)
        list.append(entry(QStringLiteral("y=x+%1").arg(i),
                          math(QStringLiteral("<mi>x</mi><mo>+</mo><mn>%1</mn>").arg(i)), QStringLiteral("#4889E3")));
    return list;
}

// Returns the graphs from the bottom of the stacking order to the top and passes over other items.
// A null page gives an empty list, and the items still belong to their scene.
inline QList<LmGraphicsFuctionItem*> graphsOn(QGraphicsScene* page)
{
    QList<LmGraphicsFuctionItem*> list;
    if (!page)
        return list;
    for (QGraphicsItem* item : page->items(Qt::AscendingOrder)) {
        if (auto* graph = dynamic_cast<LmGraphicsFuctionItem*>(item))
            list << graph;
    }
    return list;
}

inline QString reviewDir()
{
    const QString dir = LmTestPaths::testBuildDir("/review");
    QDir().mkpath(dir);
    return dir;
}
} // namespace LmFunctionTest

#endif // LMFUNCTIONTESTKIT_H
