#pragma once

#include "Parser.h"

#include <QColor>
#include <QStringList>

// The function set of one plot view: the parser's registry with default
// colours, renaming of clashing names, numeric derivatives, the solution of
// differential equations (which also gives integrals) and an invokable
// interface for adding and changing functions by id.
class XParser : public Parser
{
    Q_OBJECT
public:
    explicit XParser(QObject* parent = nullptr);
    // The registry's own adds, beside the slots below.
    using Parser::addFunction;

    QColor defaultFunctionColor(int id) const override;
    // Renames the text's function when another function (not id) has
    // that name: f(x)=... becomes g(x)=... and so on.
    void resolveNameClash(QString& text, Equation::Type type, int id) const;

    // The n-th derivative of e at x (n = -1: the integral), from the
    // initial state s when given, with step h.
    double derivative(int n, Equation* e, DifferentialState* s, double x, double h);
    // values[i] = derivative(n, e, s, x[i], h) for i < count, to the last
    // bit; blocks of points where no initial state is walked.
    void derivative(int n, Equation* e, DifferentialState* s, const double* x, double* values, int count, double h);
    double partialDerivative(int nx, int ny, Equation* e, DifferentialState* s, double x, double y, double hx,
                             double hy);
    // The solution of e from the state s at x, by fourth-order Runge-Kutta
    // with steps of at most h, going on from the state's cached point.
    double differential(Equation* e, DifferentialState* s, double x, double h);
    Vector rateVector(int order, Equation* e, double x, const Vector& y);
    // Applies the options after ";" of an added text: "N", "A1", "A2",
    // "D[min,max]" and "P[p1,p2,...]".
    bool applyExtension(Function* f, const QString& text);

    // Why the last addFunction gave no function, for the caller to show.
    QString lastErrorMessage() const { return m_lastErrorMessage; }

    bool integrationOk() const { return m_integrationOk; }
    double integrationX() const { return m_integrationX; }

    // Integration steps between two points, at most.
    static constexpr double MaxIntegrationSteps = 1e7;

public slots:
    QStringList listFunctionNames() const;

    bool functionFVisible(uint id) const;
    bool functionF1Visible(uint id) const;
    bool functionF2Visible(uint id) const;
    bool functionIntVisible(uint id) const;
    bool setFunctionFVisible(uint id, bool visible);
    bool setFunctionF1Visible(uint id, bool visible);
    bool setFunctionF2Visible(uint id, bool visible);
    bool setFunctionIntVisible(uint id, bool visible);

    QColor functionFColor(uint id) const;
    QColor functionF1Color(uint id) const;
    QColor functionF2Color(uint id) const;
    QColor functionIntColor(uint id) const;
    bool setFunctionFColor(uint id, const QColor& color);
    bool setFunctionF1Color(uint id, const QColor& color);
    bool setFunctionF2Color(uint id, const QColor& color);
    bool setFunctionIntColor(uint id, const QColor& color);

    double functionFLineWidth(uint id) const;
    double functionF1LineWidth(uint id) const;
    double functionF2LineWidth(uint id) const;
    double functionIntLineWidth(uint id) const;
    bool setFunctionFLineWidth(uint id, double linewidth);
    bool setFunctionF1LineWidth(uint id, double linewidth);
    bool setFunctionF2LineWidth(uint id, double linewidth);
    bool setFunctionIntLineWidth(uint id, double linewidth);

    QString functionStr(uint id, uint eq) const;
    QStringList functionParameterList(uint id) const;
    bool functionAddParameter(uint id, const QString& new_parameter);
    bool functionRemoveParameter(uint id, const QString& remove_parameter);

    int addFunction(const QString& f_str0, const QString& f_str1);
    bool addFunction(const QString& extstr0, const QString& extstr1, bool f_mode, bool f1_mode, bool f2_mode,
                     bool integral_mode, double linewidth, double f1linewidth, double f2linewidth,
                     double integrallinewidth, const QString& str_dmin, const QString& str_dmax,
                     const QString& str_startx, const QString& str_starty, double integral_precision,
                     const QColor& color, const QColor& f1_color, const QColor& f2_color,
                     const QColor& integral_color, const QStringList& str_parameter, int use_slider);
    bool setFunctionExpression(uint id, uint eq, const QString& f_str);

    QString functionMinValue(uint id) const;
    QString functionMaxValue(uint id) const;
    bool setFunctionMinValue(uint id, const QString& min);
    bool setFunctionMaxValue(uint id, const QString& max);
    QString functionStartXValue(uint id) const;
    QString functionStartYValue(uint id) const;
    bool setFunctionStartValue(uint id, const QString& x, const QString& y);

signals:
    void requestSaveCurrentState();

private:
    Function* lookUp(uint id) const;
    bool setVisible(uint id, Function::PMode mode, bool visible);
    bool setColor(uint id, Function::PMode mode, const QColor& color);
    bool setLineWidth(uint id, Function::PMode mode, double linewidth);
    void rateInto(Vector& rate, int order, Equation* e, double x, const Vector& y);

    bool m_integrationOk = true;
    double m_integrationX = 0;
    Vector m_k1, m_k2, m_k3, m_k4, m_trial, m_y, m_rate, m_args;
    QString m_lastErrorMessage;
};
