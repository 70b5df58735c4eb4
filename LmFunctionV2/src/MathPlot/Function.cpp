/*
 * Builds a function's equations and settings, tracks which other functions it calls, and turns it
 * into the list of curves to draw. The constructor fixes the number of equations from the type,
 * and later loops rely on that list. Dependencies are kept as ids and resolved through the parser,
 * so dependsOn needs the functions concerned to be in the parser's set. expandPlots starts from
 * one template plot and multiplies the list stage by stage: parameter values, then derivatives,
 * initial states and signs.
 */
#include "Function.h"

#include "MathPlotLog.h"
#include "Parser.h"
#include "Plot.h"

#include <QSet>
#include <cmath>

// Decides in assignFrom whether an appearance is copied and reported as a change, so a new field
// of PlotAppearance must be compared here too or its edits go unnoticed.
bool PlotAppearance::operator!=(const PlotAppearance& other) const
{
    return linewidth != other.linewidth || color != other.color || gradientOn != other.gradientOn
           || gradient != other.gradient || visible != other.visible || styleCode != other.styleCode
           || extremaOn != other.extremaOn || tangentFieldOn != other.tangentFieldOn
           || nameLabelOn != other.nameLabelOn;
}

Function::Function(Parser* parser, Type type)
    : minValue(QString(), parser), m_type(type), m_parser(parser)
{
    // The upper bound reads 2π, or 360 when angles are in degrees.
    if (Parser::angleFactor() == 1.0)
        maxValue = ExprValue(QStringLiteral("2") + QChar(0x3C0), 2 * M_PI, parser);
    else
        maxValue = ExprValue(QStringLiteral("360"), 360, parser);

    // The other modes keep the default of hidden, so a new function draws just its own curve.
    m_appearances[PlotF].visible = true;
    switch (type) {
    case Cartesian:
        m_equations << new Equation(parser, Equation::EqCartesian, this);
        break;
    case Parametric:
        m_equations << new Equation(parser, Equation::EqParametricX, this)
                    << new Equation(parser, Equation::EqParametricY, this);
        // A parametric or polar variable is not the view's horizontal axis, so its range comes
        // from minValue and maxValue from the start.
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

// The function owns its equations; a pointer taken from equations() or equation() dangles after
// this.
Function::~Function()
{
    qDeleteAll(m_equations);
}

// An equation without text still gives an empty line, so line i belongs to equation i.
QString Function::joinedText() const
{
    QStringList texts;
    for (const Equation* eq : m_equations)
        texts << eq->fstr();
    return texts.join(QLatin1Char('\n'));
}

// Null and repeated functions are ignored. Storing the id instead of the pointer means a removed
// function is simply not found later, and no dangling pointer is followed.
void Function::addDependency(const Function* other)
{
    if (other && !m_dependencies.contains(other->id()))
        m_dependencies << other->id();
}

// A breadth-first walk over the ids. The function itself is not a starting point, so asking
// whether it depends on itself gives true only when a chain of calls leads back to it.
bool Function::dependsOn(const Function* other) const
{
    if (!other)
        return false;
    // Walked with a visited set: a chain of calls may loop back on itself
    // (two equations of one function calling each other), and the walk
    // must still end.
    QSet<int> visited;
    // A copy, because the walk consumes the list while m_dependencies must stay as it is.
    QList<int> pending = m_dependencies;
    while (!pending.isEmpty()) {
        const int id = pending.takeFirst();
        if (id == other->id())
            return true;
        if (visited.contains(id))
            continue;
        visited.insert(id);
        // An id that is no longer in the parser's set, or a function without a parser, ends this
        // branch of the walk.
        if (const Function* f = m_parser ? m_parser->functionById(id) : nullptr)
            pending << f->dependencies();
    }
    return false;
}

// The mode is the index into the five appearances, so a value outside 0 to 4 is logged and
// answered with the function's own curve instead of reading past the array.
PlotAppearance& Function::plotAppearance(PMode mode)
{
    if (mode < PlotF || mode > PlotIntegral) {
        qCCritical(lcMathPlot) << "Unknown plot " << int(mode);
        return m_appearances[PlotF];
    }
    return m_appearances[mode];
}

// Returns a copy, so changing the result does not touch the function. The cast only reuses the
// range check above, which modifies nothing.
PlotAppearance Function::plotAppearance(PMode mode) const
{
    return const_cast<Function*>(this)->plotAppearance(mode);
}

bool Function::allHidden() const
{
    return !m_appearances[PlotF].visible && !m_appearances[PlotF1].visible && !m_appearances[PlotF2].visible
           && !m_appearances[PlotIntegral].visible;
}

// Compares before copying, so the result tells a caller whether anything needs redrawing or
// saving. The id and the type are not copied; both functions must already be of the same type,
// since the equations are paired by index.
bool Function::assignFrom(const Function& other)
{
    bool changed = false;
    // Only Cartesian functions have derivative and integral curves, so for the other types the
    // remaining appearances are left alone.
    const QList<PMode> modes = m_type == Cartesian ? QList<PMode>{PlotF, PlotF1, PlotF2, PlotF3, PlotIntegral}
                                                   : QList<PMode>{PlotF};
    for (PMode mode : modes) {
        if (m_appearances[mode] != other.m_appearances[mode]) {
            m_appearances[mode] = other.m_appearances[mode];
            changed = true;
        }
    }
    // Bounds are compared by their text: 2 and 2.0 count as different although their values are
    // equal.
    if (minValue.expression() != other.minValue.expression()) {
        minValue = other.minValue;
        changed = true;
    }
    if (maxValue.expression() != other.maxValue.expression()) {
        maxValue = other.maxValue;
        changed = true;
    }
    if (customMin != other.customMin) {
        customMin = other.customMin;
        changed = true;
    }
    if (customMax != other.customMax) {
        customMax = other.customMax;
        changed = true;
    }
    if (paramFromSlider != other.paramFromSlider || sliderNumber != other.sliderNumber
        || paramFromList != other.paramFromList || paramList != other.paramList) {
        paramAnimated = other.paramAnimated;
        paramFromSlider = other.paramFromSlider;
        sliderNumber = other.sliderNumber;
        paramFromList = other.paramFromList;
        paramList = other.paramList;
        changed = true;
    }
    // The loop ends with the shorter list, so neither index can run out of range.
    for (int i = 0; i < m_equations.size() && i < other.m_equations.size(); ++i) {
        Equation* mine = m_equations[i];
        const Equation* theirs = other.m_equations[i];
        // sameStates compares the state lists alone, so the step text needs its own test. An
        // equation that matches in all three is skipped and not compiled again.
        if (mine->fstr() == theirs->fstr() && mine->states().sameStates(theirs->states())
            && mine->states().step().expression() == theirs->states().step().expression())
            continue;
        mine->setFstr(theirs->fstr());
        mine->states() = theirs->states();
        changed = true;
    }
    return changed;
}

QList<Plot> Function::expandPlots(int flags) const
{
    QList<Plot> plots;
    if (allHidden())
        return plots;

    Plot templ(m_parser);
    templ.setFunctionId(m_id);
    // The size of the whole parameter family: a slider and a list of three values give 4, a slider
    // alone gives 1.
    templ.plotCount = paramFromList ? paramList.size() + (paramFromSlider ? 1 : 0) : 1;

    // Parameter values.
    if (paramAnimated) {
        // Animation takes precedence: the slider, the list and the ExpandParameters flag are not
        // consulted, and one plot stands for the moving parameter.
        Plot p = templ;
        p.paramSource = Plot::ParamAnimated;
        plots << p;
    } else if ((!paramFromSlider && !paramFromList) || !(flags & ExpandParameters)
               || (paramFromList && !paramFromSlider && paramList.isEmpty())) {
        // Without parameters to expand, the template itself is kept, because the later stages
        // multiply this list and an empty one would draw nothing.
        plots << templ;
    } else {
        if (paramFromSlider) {
            Plot p = templ;
            p.paramSource = Plot::ParamSlider;
            p.sliderId = sliderNumber;
            p.plotNumber = 0;
            plots << p;
        }
        if (paramFromList) {
            for (int i = 0; i < paramList.size(); ++i) {
                Plot p = templ;
                p.paramSource = Plot::ParamList;
                p.listIndex = i;
                // The slider takes number 0 when present, so with a list of three values the list
                // plots get 1 to 3; without it they get 0 to 2.
                p.plotNumber = i + (paramFromSlider ? 1 : 0);
                plots << p;
            }
        }
    }

    // Derivatives and the integral, grouped by mode.
    if (m_type == Cartesian && (flags & ExpandDerivatives)) {
        QList<Plot> byMode;
        for (PMode mode : {PlotF, PlotF1, PlotF2, PlotF3, PlotIntegral}) {
            if (!m_appearances[mode].visible)
                continue;
            // The mode is the outer loop, so all parameter values of one curve stay together. Each
            // plot is copied, which leaves the source list intact for the next mode.
            for (Plot p : qAsConst(plots)) {
                p.mode = mode;
                byMode << p;
            }
        }
        plots = byMode;
    }

    // Initial states of a differential equation.
    if (m_type == Differential && (flags & ExpandStates)) {
        QList<Plot> byState;
        // An equation without initial states ends up with no plots, as there is no starting point
        // to draw from.
        for (int s = 0; s < m_equations[0]->states().size(); ++s) {
            for (Plot p : qAsConst(plots)) {
                p.stateNumber = s;
                byState << p;
            }
        }
        plots = byState;
    }

    // Every choice of signs for the plus-minus signs. The compiler takes
    // four signs an equation; a stored text with more has no code, and
    // its signs beyond eight are not expanded.
    if (flags & ExpandSignatures) {
        QVector<int> counts;
        int total = 0;
        for (const Equation* eq : m_equations) {
            counts << eq->plusMinusCount();
            total += counts.last();
        }
        // Limits the list to 256 sign choices for each plot made so far.
        total = qMin(total, 8);
        QList<Plot> bySigns;
        // Each bit of c is one sign, the first equation taking the lowest bits. With one sign in
        // the first equation and two in the second, c runs from 0 to 7, and c = 5 (binary 101)
        // gives {true} and {false, true}. Without signs the loop still runs once, so the plots
        // survive with empty choices.
        for (int c = 0; c < (1 << total); ++c) {
            QVector<QVector<bool>> choice;
            int bit = 0;
            for (int count : qAsConst(counts)) {
                QVector<bool> signs;
                for (int j = 0; j < count && bit < total; ++j, ++bit)
                    signs << bool(c & (1 << bit));
                choice << signs;
            }
            for (Plot p : qAsConst(plots)) {
                p.plusMinusChoice = choice;
                bySigns << p;
            }
        }
        plots = bySigns;
    }
    return plots;
}
