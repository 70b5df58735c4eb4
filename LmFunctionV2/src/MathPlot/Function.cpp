#include "Function.h"

#include "Parser.h"

#include <QSet>
#include <cmath>

Function::Function(Parser* parser, Type type)
    : minValue(QString(), parser), m_type(type), m_parser(parser)
{
    // The upper bound reads 2π, or 360 when angles are in degrees.
    if (Parser::angleFactor() == 1.0)
        maxValue = ExprValue(QStringLiteral("2") + QChar(0x3C0), 2 * M_PI, parser);
    else
        maxValue = ExprValue(QStringLiteral("360"), 360, parser);

    switch (type) {
    case Cartesian:
        m_equations << new Equation(parser, Equation::EqCartesian, this);
        break;
    case Parametric:
        m_equations << new Equation(parser, Equation::EqParametricX, this)
                    << new Equation(parser, Equation::EqParametricY, this);
        customMin = customMax = true;
        break;
    case Polar:
        m_equations << new Equation(parser, Equation::EqPolar, this);
        customMin = customMax = true;
        break;
    case Implicit:
        m_equations << new Equation(parser, Equation::EqImplicit, this);
        break;
    case Differential:
        m_equations << new Equation(parser, Equation::EqDifferential, this);
        break;
    }
}

Function::~Function()
{
    qDeleteAll(m_equations);
}

QString Function::joinedText() const
{
    QStringList texts;
    for (const Equation* eq : m_equations)
        texts << eq->fstr();
    return texts.join(QLatin1Char('\n'));
}

void Function::addDependency(const Function* other)
{
    if (other && !m_dependencies.contains(other->id()))
        m_dependencies << other->id();
}

bool Function::dependsOn(const Function* other) const
{
    if (!other)
        return false;
    // Walked with a visited set: a chain of calls may loop back on itself
    // (two equations of one function calling each other), and the walk
    // must still end.
    QSet<int> visited;
    QList<int> pending = m_dependencies;
    while (!pending.isEmpty()) {
        const int id = pending.takeFirst();
        if (id == other->id())
            return true;
        if (visited.contains(id))
            continue;
        visited.insert(id);
        if (const Function* f = m_parser ? m_parser->functionById(id) : nullptr)
            pending << f->dependencies();
    }
    return false;
}
