#ifndef LMMATHMLVIEWWIDGET_H
#define LMMATHMLVIEWWIDGET_H

#include <QWidget>

class LmEquantoMainEdit;
class QLabel;

// One function of a graph: "y =" and the typeset formula, in the function's
// colour; sized to the formula.
class LmMathMLViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMathMLViewWidget(QWidget* parent = nullptr);
    ~LmMathMLViewWidget() override;

    void setFunction(const QString& mathMl, const QString& colour);

    QLabel* prefix() const { return m_prefix; }
    LmEquantoMainEdit* formula() const { return m_formula; }
    // The formula scale and prefix font size the label uses (by "screenDpi").
    static double formulaScale();
    static int prefixFontPx();

signals:
    void sigSizeChanged();

private:
    void initUi();
    void updateSize();
    QString prefixStyle(const QString& colour) const;

    QLabel* m_prefix = nullptr;
    LmEquantoMainEdit* m_formula = nullptr;
};

#endif // LMMATHMLVIEWWIDGET_H
