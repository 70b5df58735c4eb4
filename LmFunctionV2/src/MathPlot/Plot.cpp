/*
 * Turns the stored choices of one curve into what drawing it needs: the function, derivative
 * order, parameter value, colour and label. setFunctionId() looks the function up once and keeps
 * the pointer, so the parser has to be set before it, and the id set again when the function goes
 * away. applyToFunction() writes the signs and the parameter into the function itself, which plots
 * of the same function share, so it has to run before each plot's values are computed.
 */
#include "Plot.h"

#include "MathPlotLog.h"
#include "Parser.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

void Plot::setFunctionId(int id)
{
    m_functionId = id;
    m_function = m_parser ? m_parser->functionById(id) : nullptr;
}

// The integral counts as order -1, one below the function, which fits differentiate() turning it
// into PlotF.
int Plot::derivativeNumber() const
{
    switch (mode) {
    case Function::PlotF:
        return 0;
    case Function::PlotF1:
        return 1;
    case Function::PlotF2:
        return 2;
    case Function::PlotF3:
        return 3;
    case Function::PlotIntegral:
        return -1;
    }
    qCWarning(lcMathPlot) << "Unknown derivative number.";
    return 0;
}

void Plot::differentiate()
{
    switch (mode) {
    case Function::PlotF:
        mode = Function::PlotF1;
        break;
    case Function::PlotF1:
        mode = Function::PlotF2;
        break;
    case Function::PlotF2:
        mode = Function::PlotF3;
        break;
    case Function::PlotF3:
        qCWarning(lcMathPlot) << "Can't handle this yet!";
        break;
    case Function::PlotIntegral:
        mode = Function::PlotF;
        break;
    }
}

double Plot::parameterValue() const
{
    if (paramSource == ParamList && m_function && listIndex >= 0 && listIndex < m_function->paramList.size())
        return m_function->paramList[listIndex].value();
    if (paramSource == ParamAnimated)
        qCWarning(lcMathPlot) << "Shouldn't use this function for animated parameter!";
    return 0;
}

void Plot::applyToFunction() const
{
    if (!m_function)
        return;
    for (int i = 0; i < plusMinusChoice.size(); ++i)
        if (Equation* eq = m_function->equation(i))
            eq->setPlusMinusChoice(plusMinusChoice[i]);
    // An animated parameter is left as it stands in k; parameterValue() has no value for it and
    // would reset it to 0.
    if (paramSource != ParamAnimated)
        m_function->k = parameterValue();
}

DifferentialState* Plot::initialState() const
{
    if (!m_function || stateNumber < 0 || stateNumber >= m_function->equation(0)->states().size())
        return nullptr;
    return &m_function->equation(0)->states()[stateNumber];
}

QColor Plot::drawColor() const
{
    if (!m_function)
        return QColor();
    const PlotAppearance appearance = m_function->plotAppearance(mode);
    if (plotCount > 1 && appearance.gradientOn) {
        // The family's colours: the gradient drawn along a strip of one
        // pixel per plot.
        QLinearGradient gradient(0, 0, plotCount - 1, 0);
        // With 5 plots the strip is 5 pixels wide and the gradient runs from 0 to 4, so plot 0
        // gets the first colour and plot 4 the last. A single plot would give a gradient of no
        // length.
        gradient.setStops(appearance.gradient);
        QImage strip(plotCount, 1, QImage::Format_RGB32);
        strip.fill(Qt::white);
        QPainter painter(&strip);
        painter.setPen(QPen(QBrush(gradient), 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(0, 0, plotCount, 0);
        painter.end();
        return strip.pixelColor(qBound(0, plotNumber, plotCount - 1), 0);
    }
    return appearance.color;
}

QString Plot::displayName() const
{
    if (!m_function)
        return QString();
    QString name = m_function->joinedText();
    const Equation* eq = m_function->equation(0);
    if (eq->hasParameter())
        name += QStringLiteral("\n%1 = %2").arg(eq->parameterName(), Parser::formatNumber(parameterValue()));

    switch (mode) {
    case Function::PlotF1:
        return name.section(QLatin1Char('='), 0, 0).replace(QLatin1String("("), QLatin1String("'("));
    case Function::PlotF2:
        return name.section(QLatin1Char('='), 0, 0).replace(QLatin1String("("), QLatin1String("''("));
    case Function::PlotIntegral: {
        // For "f(x,k)=x+k" the head is "f(x,k)", the variable is cut down from "x,k)" to "x", and
        // the label reads "∫ f(x,k)dx".
        const QString head = name.section(QLatin1Char('='), 0, 0);
        QString variable = head.section(QLatin1Char('('), 1, 1);
        variable.remove(QLatin1Char(')'));
        variable = variable.section(QLatin1Char(','), 0, 0);
        return QString(QChar(0x222B)) + QLatin1Char(' ') + head + QLatin1Char('d') + variable;
    }
    default:
        return name;
    }
}

bool Plot::operator==(const Plot& other) const
{
    // The sign choice, plotNumber, plotCount and useFunctionWidth are not compared, so plots that
    // differ only in these are equal.
    return m_functionId == other.m_functionId && mode == other.mode && paramSource == other.paramSource
           && listIndex == other.listIndex && sliderId == other.sliderId && stateNumber == other.stateNumber;
}
