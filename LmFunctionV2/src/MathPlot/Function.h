#pragma once

#include "Equation.h"

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPointF>
#include <QVector>

class Parser;
class Plot;

// How one of the curves of a function is drawn.
struct PlotAppearance
{
    double linewidth = 0.3;
    QColor color = Qt::black;
    int styleCode = 2;           // 1: flat line ends
    QGradientStops gradient;     // colours of a parameter family
    bool gradientOn = false;
    bool extremaOn = false;
    bool tangentFieldOn = false;
    bool visible = false;
    bool nameLabelOn = false;

    bool operator!=(const PlotAppearance& other) const;
    bool operator==(const PlotAppearance& other) const { return !(*this != other); }
};

// One user function of the plotter: its kind, its one or two equations, the
// bounds of its variable and its parameter settings.
class Function
{
public:
    enum Type
    {
        Cartesian = 0,
        Parametric = 1,
        Polar = 2,
        Implicit = 3,
        Differential = 4,
    };

    // What is drawn of a function.
    enum PMode
    {
        PlotF = 0,
        PlotF1 = 1,
        PlotF2 = 2,
        PlotF3 = 3,
        PlotIntegral = 4,
    };

    // Flags of expandPlots.
    enum ExpandFlag
    {
        ExpandParameters = 1,
        ExpandDerivatives = 2,
        ExpandSignatures = 4,
        ExpandStates = 8,
        ExpandAll = 15,
    };

    Function(Parser* parser, Type type);
    ~Function();
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    Type type() const { return m_type; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    Parser* parser() const { return m_parser; }

    const QVector<Equation*>& equations() const { return m_equations; }
    Equation* equation(int i) const { return i >= 0 && i < m_equations.size() ? m_equations[i] : nullptr; }

    // The equations' texts, one line each.
    QString joinedText() const;

    // Functions whose names this function's equations call.
    const QList<int>& dependencies() const { return m_dependencies; }
    void clearDependencies() { m_dependencies.clear(); }
    void addDependency(const Function* other);
    // Whether this function calls other, directly or through others.
    bool dependsOn(const Function* other) const;

    PlotAppearance& plotAppearance(PMode mode);
    PlotAppearance plotAppearance(PMode mode) const;
    // None of the function, its first and second derivative and its
    // integral is visible.
    bool allHidden() const;
    // Copies what differs from other (same type); true when anything did.
    bool assignFrom(const Function& other);
    // The curves to draw, one per parameter value, derivative, initial
    // state and choice of signs, as the flags ask.
    QList<Plot> expandPlots(int flags = ExpandAll) const;

    int drawWidth = 3;            // pen width in pixels (5 while hovered)
    QVector<QPointF> lastPoints;  // the curve as last drawn, in pixels

    double k = 0;                 // current parameter value
    ExprValue minValue;           // bounds of the variable (x, t or theta)
    ExprValue maxValue;
    bool customMin = false;       // the bounds apply instead of the view's range
    bool customMax = false;
    bool paramAnimated = false;
    bool paramFromSlider = false;
    int sliderNumber = 0;
    bool paramFromList = false;
    QList<ExprValue> paramList;
    // For evaluating an implicit equation along one variable: 0 holds x at
    // heldX (a function of y), any other value holds y at heldY.
    int implicitHold = 2;
    double heldX = 0;
    double heldY = 0;

private:
    Type m_type;
    int m_id = 0;
    Parser* m_parser;
    QVector<Equation*> m_equations;
    QList<int> m_dependencies;
    PlotAppearance m_appearances[5];
};
