#pragma once

#include "Function.h"

#include <QColor>
#include <QVector>

class Parser;

// One curve the plot view draws: a function, what is drawn of it, where
// its parameter comes from, its initial state and its choice of signs.
class Plot
{
public:
    enum ParamSource
    {
        ParamNone = 0,
        ParamAnimated = 1,
        ParamSlider = 2,
        ParamList = 3,
    };

    Plot() = default;
    explicit Plot(Parser* parser) : m_parser(parser) {}

    Parser* parser() const { return m_parser; }
    void setParser(Parser* parser) { m_parser = parser; }
    int functionId() const { return m_functionId; }
    // Stores the id and looks the function up (none when absent).
    void setFunctionId(int id);
    Function* function() const { return m_function; }

    int derivativeNumber() const;
    // One derivative further (the integral becomes the function).
    void differentiate();
    double parameterValue() const;
    // Writes the sign choice and the parameter value into the function.
    void applyToFunction() const;
    DifferentialState* initialState() const;
    QColor drawColor() const;
    QString displayName() const;

    bool operator==(const Plot& other) const;
    bool operator!=(const Plot& other) const { return !(*this == other); }

    int paramSource = ParamNone;
    int sliderId = -1;
    int listIndex = -1;
    Function::PMode mode = Function::PlotF;
    int plotNumber = 0;
    int plotCount = 1;
    int stateNumber = -1;
    QVector<QVector<bool>> plusMinusChoice; // one per equation
    bool useFunctionWidth = true;

private:
    int m_functionId = -1;
    Function* m_function = nullptr;
    Parser* m_parser = nullptr;
};
