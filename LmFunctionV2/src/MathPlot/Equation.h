#pragma once

#include "ParserBlock.h"
#include "Vector.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class Parser;
class Function;

// A number typed as an expression: the text together with its value.
class ExprValue
{
public:
    // An empty text stands for "0" (value 0); any other text is evaluated
    // with the evaluator when there is one.
    explicit ExprValue(const QString& expression = QString(), Parser* evaluator = nullptr);
    // The number with its formatNumber() text.
    explicit ExprValue(double value, Parser* evaluator = nullptr);
    // A text whose value is known.
    ExprValue(const QString& expression, double value, Parser* evaluator)
        : m_expression(expression), m_value(value), m_evaluator(evaluator)
    {
    }

    // Evaluates the text; on an error returns false and changes nothing.
    bool updateExpression(const QString& expression);
    void setValue(double value);

    const QString& expression() const { return m_expression; }
    double value() const { return m_value; }
    Parser* evaluator() const { return m_evaluator; }
    void setEvaluator(Parser* evaluator) { m_evaluator = evaluator; }

    // Lists of values are compared by their texts.
    bool operator==(const ExprValue& other) const { return m_expression == other.m_expression; }
    bool operator!=(const ExprValue& other) const { return !(*this == other); }

private:
    QString m_expression;
    double m_value = 0;
    Parser* m_evaluator = nullptr;
};

// One initial state of a differential equation (or of an integral): where
// the solution starts and the point it has been integrated to so far.
class DifferentialState
{
public:
    explicit DifferentialState(Parser* evaluator = nullptr);

    void setOrder(int order);
    void restart();
    void setEvaluator(Parser* evaluator);

    bool operator==(const DifferentialState& other) const;
    bool operator!=(const DifferentialState& other) const { return !(*this == other); }

    ExprValue startX;            // start x
    QList<ExprValue> startY;     // start y, y', y'' ...
    double currentX = 0;         // x of the cached solution point
    Vector currentY;             // y, y', ... at currentX
    Parser* evaluator = nullptr;
};

class DifferentialStates
{
public:
    explicit DifferentialStates(Parser* evaluator = nullptr);

    // Adds a state (none when the list takes only one and has it) and
    // returns the last state of the list.
    DifferentialState* add();
    void setOrder(int order);
    void restartAll();
    bool setStep(const ExprValue& step);
    void setEvaluator(Parser* evaluator);

    int size() const { return m_states.size(); }
    int order() const { return m_order; }
    bool singleState() const { return m_singleState; }
    void setSingleState(bool single) { m_singleState = single; }
    const ExprValue& step() const { return m_step; }
    DifferentialState& operator[](int i) { return m_states[i]; }
    const DifferentialState& operator[](int i) const { return m_states[i]; }
    const QVector<DifferentialState>& states() const { return m_states; }

    // Same list (pairwise equal states) and the same step text.
    bool sameStates(const DifferentialStates& other) const { return m_states == other.m_states; }

private:
    QVector<DifferentialState> m_states;
    int m_order = 0;
    bool m_singleState = false;
    ExprValue m_step;
    Parser* m_evaluator = nullptr;
};

// One line of a function: its text, its variables and its compiled code.
class Equation
{
public:
    enum Type
    {
        EqConstant = 0,
        EqCartesian = 1,
        EqParametricX = 2,
        EqParametricY = 3,
        EqPolar = 4,
        EqImplicit = 5,
        EqDifferential = 6,
    };

    Equation(Parser* parser, Type type, Function* parent);

    Type type() const { return m_type; }
    Function* parent() const { return m_parent; }
    Parser* parser() const { return m_parser; }
    void setParser(Parser* parser);

    const QString& fstr() const { return m_fstr; }
    // Sets the text after checking and compiling it. A refused text leaves
    // the previous one in force unless force is set; force keeps the new
    // text with empty code. Returns false on every failure.
    bool setFstr(const QString& fstr, int* error = nullptr, int* errorPosition = nullptr, bool force = false);

    QString name(bool removePrimes = true) const;
    int order() const;
    bool isNamedFunction() const;
    void refreshVariables();
    const QStringList& variables() const { return m_variables; }
    bool hasParameter() const { return m_hasParameter; }
    // The name of the parameter variable, empty without one.
    QString parameterName() const;

    const QVector<bool>& plusMinusChoice() const { return m_plusMinusChoice; }
    void setPlusMinusChoice(const QVector<bool>& choice);
    // The number of plus-minus signs in the text.
    int plusMinusCount() const;

    DifferentialStates& states() { return m_states; }
    const DifferentialStates& states() const { return m_states; }

    const QByteArray& code() const { return m_code; }
    QByteArray& code() { return m_code; }
    // Evaluation stack slots the code needs, recorded by the compiler.
    int stackSlots() const { return m_stackSlots; }
    void setStackSlots(int count) { m_stackSlots = count; }
    // The code rewritten for the block evaluator, made from code() when the
    // evaluator first needs it (and again after code() changed).
    BlockCode& blockCode() { return m_blockCode; }

private:
    QByteArray m_code;
    BlockCode m_blockCode;
    int m_stackSlots = 0;
    DifferentialStates m_states;
    bool m_hasParameter = false;
    Type m_type;
    QString m_fstr;
    Function* m_parent;
    QVector<bool> m_plusMinusChoice;
    QStringList m_variables;
    Parser* m_parser;
};
