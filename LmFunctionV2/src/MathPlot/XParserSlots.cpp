// The invokable interface of the function set: functions added and changed
// by id. An id that is not in the set changes nothing.

#include "MathPlotLog.h"
#include "XParser.h"

#include <limits>

// Ids arrive unsigned but the registry uses int. An id above the int range is refused before the
// cast: -1, the failure result of addFunction, passed back as uint is 4294967295 and finds
// nothing.
Function* XParser::lookUp(uint id) const
{
    return id <= uint(std::numeric_limits<int>::max()) ? functionById(int(id)) : nullptr;
}

QStringList XParser::listFunctionNames() const
{
    return nameList();
}

// Changes the appearance in place and asks for a save only afterwards. An unknown id gives false
// and no signal; setColor and setLineWidth follow the same pattern.
bool XParser::setVisible(uint id, Function::PMode mode, bool visible)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    f->plotAppearance(mode).visible = visible;
    emit requestSaveCurrentState();
    return true;
}

bool XParser::setColor(uint id, Function::PMode mode, const QColor& color)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    f->plotAppearance(mode).color = color;
    emit requestSaveCurrentState();
    return true;
}

bool XParser::setLineWidth(uint id, Function::PMode mode, double linewidth)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    f->plotAppearance(mode).linewidth = linewidth;
    emit requestSaveCurrentState();
    return true;
}

// Expands to six members for one plot kind, a getter and a setter each for visibility, colour and
// line width. Name is pasted into the member names, so F1 gives functionF1Visible and
// setFunctionF1Visible, and these must match the declarations in the header. For an unknown id the
// getters return false, an invalid QColor or 0, so false alone does not tell a hidden plot from a
// missing function.
#define LM_APPEARANCE_SLOTS(Name, Mode)                                                                            \
    bool XParser::function##Name##Visible(uint id) const                                                            \
    {                                                                                                               \
        const Function* f = lookUp(id);                                                                             \
        return f && f->plotAppearance(Mode).visible;                                                                \
    }                                                                                                               \
    bool XParser::setFunction##Name##Visible(uint id, bool visible) { return setVisible(id, Mode, visible); }       \
    QColor XParser::function##Name##Color(uint id) const                                                            \
    {                                                                                                               \
        const Function* f = lookUp(id);                                                                             \
        return f ? f->plotAppearance(Mode).color : QColor();                                                        \
    }                                                                                                               \
    bool XParser::setFunction##Name##Color(uint id, const QColor& color) { return setColor(id, Mode, color); }      \
    double XParser::function##Name##LineWidth(uint id) const                                                        \
    {                                                                                                               \
        const Function* f = lookUp(id);                                                                             \
        return f ? f->plotAppearance(Mode).linewidth : 0;                                                           \
    }                                                                                                               \
    bool XParser::setFunction##Name##LineWidth(uint id, double linewidth)                                           \
    {                                                                                                               \
        return setLineWidth(id, Mode, linewidth);                                                                   \
    }

LM_APPEARANCE_SLOTS(F, Function::PlotF)
LM_APPEARANCE_SLOTS(F1, Function::PlotF1)
LM_APPEARANCE_SLOTS(F2, Function::PlotF2)
LM_APPEARANCE_SLOTS(Int, Function::PlotIntegral)

#undef LM_APPEARANCE_SLOTS

QString XParser::functionStr(uint id, uint eq) const
{
    const Function* f = lookUp(id);
    if (!f || eq >= uint(f->equations().size()))
        return QString();
    return f->equation(int(eq))->fstr();
}

// Lists the expressions, not their values, in the order of paramList. An unknown id gives an empty
// list, just as a function without parameters does.
QStringList XParser::functionParameterList(uint id) const
{
    QStringList texts;
    if (const Function* f = lookUp(id))
        for (const ExprValue& v : f->paramList)
            texts << v.expression();
    return texts;
}

bool XParser::functionAddParameter(uint id, const QString& new_parameter)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    // Duplicates are found by text, so two spellings of the same number can stand side by side.
    // qAsConst keeps the loop from detaching a shared container.
    for (const ExprValue& v : qAsConst(f->paramList))
        if (v.expression() == new_parameter)
            return false;
    // The new text is parsed in a local value first; if that fails, the list stays untouched and
    // nothing is signalled.
    ExprValue value(QStringLiteral("0"), 0, this);
    if (!value.updateExpression(new_parameter))
        return false;
    f->paramList << value;
    emit requestSaveCurrentState();
    return true;
}

bool XParser::functionRemoveParameter(uint id, const QString& remove_parameter)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    // Compares the expression text, not the value. The loop ends right after a removal, since the
    // indices behind it have shifted; one entry goes per call.
    for (int i = 0; i < f->paramList.size(); ++i) {
        if (f->paramList[i].expression() == remove_parameter) {
            f->paramList.removeAt(i);
            emit requestSaveCurrentState();
            return true;
        }
    }
    return false;
}

int XParser::addFunction(const QString& f_str0, const QString& f_str1)
{
    m_lastErrorMessage.clear();
    QString first = f_str0;
    QString second = f_str1;
    // The options after the semicolon must not reach the compiler: of f(x)=x^2;D[0,5] only
    // f(x)=x^2 is registered. f_str0 itself stays whole for applyExtension.
    const int semicolon = first.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        first = first.left(semicolon);
    // The id -1 excludes no function from the search, because the new one has no id yet.
    resolveNameClash(first, Equation::EqCartesian, -1);

    Function::Type type = Function::Cartesian;
    if (!second.isEmpty())
        resolveNameClash(second, Equation::EqCartesian, -1);
    // The cases are tried in order: a second text makes the pair parametric whatever the first
    // looks like, then two equals signs, as in f(x,y)=x^2+y^2=25, make it implicit, then a leading
    // r makes it polar. Everything else is Cartesian.
    if (!second.isEmpty())
        type = Function::Parametric;
    else if (f_str0.count(QLatin1Char('=')) >= 2)
        type = Function::Implicit;
    else if (first.startsWith(QLatin1Char('r')))
        type = Function::Polar;

    const int id = Parser::addFunction(first, second, type, false);
    if (id < 0) {
        m_lastErrorMessage = tr("The function could not be added.");
        return -1;
    }
    // Options can be applied only to a registered function, so when one is bad the function is
    // removed again. The message set by applyExtension stays for the caller, and no save is
    // requested here.
    if (semicolon >= 0 && !applyExtension(functionById(id), f_str0)) {
        removeFunction(id);
        return -1;
    }
    emit requestSaveCurrentState();
    return id;
}

// Adds a function with its full settings in one call. The type is read from the texts, the
// function is registered, and only then are looks, range, initial state, step and parameters
// written, because they live in the registered object. The save request below comes last, when all
// of them are in place.
bool XParser::addFunction(const QString& extstr0, const QString& extstr1, bool f_mode, bool f1_mode, bool f2_mode,
                          bool integral_mode, double linewidth, double f1linewidth, double f2linewidth,
                          double integrallinewidth, const QString& str_dmin, const QString& str_dmax,
                          const QString& str_startx, const QString& str_starty, double integral_precision,
                          const QColor& color, const QColor& f1_color, const QColor& f2_color,
                          const QColor& integral_color, const QStringList& str_parameter, int use_slider)
{
    QString texts[2] = {extstr0, extstr1};
    Function::Type type = Function::Cartesian;
    for (QString& text : texts) {
        if (text.isEmpty())
            continue;
        Equation::Type eqType = Equation::EqCartesian;
        // Set anew for each text, so the last one that is not empty decides: x(t)=cos(t) with
        // y(t)=sin(t) ends as Parametric, a lone r text as Polar.
        type = Function::Cartesian;
        if (text.startsWith(QLatin1Char('r'))) {
            eqType = Equation::EqPolar;
            type = Function::Polar;
        } else if (text.startsWith(QLatin1Char('x'))) {
            eqType = Equation::EqParametricX;
            type = Function::Parametric;
        } else if (text.startsWith(QLatin1Char('y'))) {
            eqType = Equation::EqParametricY;
            type = Function::Parametric;
        }
        resolveNameClash(text, eqType, -1);
    }

    const int id = Parser::addFunction(texts[0], texts[1], type, false);
    if (id < 0)
        return false;
    Function* f = functionById(id);

    const struct
    {
        Function::PMode mode;
        bool visible;
        QColor color;
        double linewidth;
    } looks[] = {{Function::PlotF, f_mode, color, linewidth},
                 {Function::PlotF1, f1_mode, f1_color, f1linewidth},
                 {Function::PlotF2, f2_mode, f2_color, f2linewidth},
                 {Function::PlotIntegral, integral_mode, integral_color, integrallinewidth}};
    // Each look starts from a default PlotAppearance, so whatever else that type holds goes back
    // to its default.
    for (const auto& look : looks) {
        PlotAppearance appearance;
        appearance.visible = look.visible;
        appearance.color = look.color;
        appearance.linewidth = look.linewidth;
        f->plotAppearance(look.mode) = appearance;
    }

    f->minValue.updateExpression(str_dmin);
    // Each flag tells whether a text was given for that side, so a range can be custom at one end
    // only.
    f->customMin = !str_dmin.isEmpty();
    f->maxValue.updateExpression(str_dmax);
    f->customMax = !str_dmax.isEmpty();

    Equation* eq = f->equation(0);
    // Start values are used only when the equation has an initial state; otherwise str_startx and
    // str_starty are ignored. Only the first state and its first y entry are set.
    if (eq->states().size() > 0) {
        DifferentialState& state = eq->states()[0];
        state.startX.updateExpression(str_startx);
        if (!state.startY.isEmpty())
            state.startY[0].updateExpression(str_starty);
    }
    eq->states().setStep(ExprValue(integral_precision, this));
    f->sliderNumber = use_slider;
    for (const QString& text : str_parameter) {
        ExprValue value(QStringLiteral("0"), 0, this);
        value.updateExpression(text);
        f->paramList << value;
    }
    emit requestSaveCurrentState();
    return true;
}

bool XParser::setFunctionExpression(uint id, uint eq, const QString& f_str)
{
    Function* f = lookUp(id);
    if (!f || eq >= uint(f->equations().size()))
        return false;
    Equation* equation = f->equation(int(eq));
    const QString old = equation->fstr();
    // The left side up to and including the first equals sign is kept, so f_str is the right side
    // alone: f(x)=x^2 with sin(x) becomes f(x)=sin(x). Without an equals sign the whole text is
    // replaced.
    const int equals = old.indexOf(QLatin1Char('='));
    return equation->setFstr((equals >= 0 ? old.left(equals + 1) : QString()) + f_str);
}

// Gives the bound as its expression, not as the evaluated number. An unknown id gives a null
// string.
QString XParser::functionMinValue(uint id) const
{
    const Function* f = lookUp(id);
    return f ? f->minValue.expression() : QString();
}

QString XParser::functionMaxValue(uint id) const
{
    const Function* f = lookUp(id);
    return f ? f->maxValue.expression() : QString();
}

bool XParser::setFunctionMinValue(uint id, const QString& min)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    f->minValue.updateExpression(min);
    emit requestSaveCurrentState();
    return true;
}

bool XParser::setFunctionMaxValue(uint id, const QString& max)
{
    Function* f = lookUp(id);
    if (!f)
        return false;
    f->maxValue.updateExpression(max);
    emit requestSaveCurrentState();
    return true;
}

// Reads the first state of the first equation. The size check must come before the index, as an
// equation can be without initial states.
QString XParser::functionStartXValue(uint id) const
{
    const Function* f = lookUp(id);
    if (!f || f->equation(0)->states().size() < 1)
        return QString();
    return f->equation(0)->states()[0].startX.expression();
}

QString XParser::functionStartYValue(uint id) const
{
    const Function* f = lookUp(id);
    if (!f || f->equation(0)->states().size() < 1 || f->equation(0)->states()[0].startY.isEmpty())
        return QString();
    return f->equation(0)->states()[0].startY[0].expression();
}

bool XParser::setFunctionStartValue(uint id, const QString& x, const QString& y)
{
    Function* f = lookUp(id);
    if (!f || f->equation(0)->states().size() < 1)
        return false;
    DifferentialState& state = f->equation(0)->states()[0];
    // Both values or neither: an update that fails is reported.
    ExprValue startX = state.startX;
    if (!startX.updateExpression(x))
        return false;
    // A state without y entries takes x alone, and y is not looked at. startX is stored last, once
    // every text in use has been parsed.
    if (!state.startY.isEmpty()) {
        ExprValue startY = state.startY[0];
        if (!startY.updateExpression(y))
            return false;
        state.startY[0] = startY;
    }
    state.startX = startX;
    emit requestSaveCurrentState();
    return true;
}
