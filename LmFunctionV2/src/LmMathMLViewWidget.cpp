/*
 * Shows one formula as a read-only label: a "y =" prefix beside a disabled LmEquantoMainEdit that
 * does the typesetting. setFunction hands over the MathML and the colour, and the size follows on
 * its own, because the editor's editChanged runs updateSize, which fits the editor and this widget
 * to the formula and then emits sigSizeChanged. Both scale helpers read the application property
 * "screenDpi".
 */
#include "LmMathMLViewWidget.h"

#include "LmEquantoMainEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

LmMathMLViewWidget::LmMathMLViewWidget(QWidget* parent) : QWidget(parent)
{
    // Stays one pixel in size until the first editChanged brings a real formula size.
    setFixedSize(1, 1);
    initUi();
}

LmMathMLViewWidget::~LmMathMLViewWidget() = default;

double LmMathMLViewWidget::formulaScale()
{
    // An unset property converts to 0 and so takes the smaller scale.
    return qApp->property("screenDpi").toInt() >= 2 ? 1.8 : 1.5;
}

int LmMathMLViewWidget::prefixFontPx()
{
    return qApp->property("screenDpi").toInt() >= 2 ? 26 : 24;
}

QString LmMathMLViewWidget::prefixStyle(const QString& colour) const
{
    return QStringLiteral("QLabel{background:rgba(0,0,0,0);font: italic %1px Times New Roman;font-weight:500;color:%2}")
        .arg(prefixFontPx())
        .arg(colour);
}

void LmMathMLViewWidget::initUi()
{
    m_prefix = new QLabel(this);
    m_prefix->setFixedSize(40, 39);
    m_prefix->setText(QStringLiteral(" y ="));
    m_prefix->setStyleSheet(prefixStyle(QStringLiteral("#333333")));

    m_formula = new LmEquantoMainEdit(this);
    m_formula->initWidget();
    m_formula->setBackColor(Qt::transparent);
    m_formula->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_formula->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_formula->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_formula->setEnabled(false);
    m_formula->setViewScale(formulaScale());
    m_formula->setLineEditEnable(false);
    m_formula->setStyleSheet(QStringLiteral("QScrollArea{border:none;background:#FFFFFF}"));
    m_formula->setFrameShape(QFrame::NoFrame);
    connect(m_formula, &LmEquantoMainEdit::editChanged, this, &LmMathMLViewWidget::updateSize);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(17, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_prefix);
    layout->addWidget(m_formula);
    layout->addSpacing(2);
}

void LmMathMLViewWidget::updateSize()
{
    const QSizeF size = m_formula->getLineEditSize();
    // At least 1 pixel each way, so an empty formula still leaves the editor a valid size.
    m_formula->setFixedSize(qMax(1, int(size.width())), qMax(1, int(size.height())));
    // Prefix 40, gap 2, formula and 34 for the sides: a formula 100 wide gives 176. The layout's
    // left margin takes 17 of the 34, which leaves 17 on the right.
    setFixedSize(int(m_prefix->width() + 2 + size.width() + 34), int(size.height()));
    // Emitted after both sizes are set, so a directly connected slot reads the new ones.
    emit sigSizeChanged();
}

void LmMathMLViewWidget::setFunction(const QString& mathMl, const QString& colour)
{
    m_formula->clear();
    m_formula->setUserFontColor(QColor(colour));
    m_formula->setFontColor(QColor(colour));
    m_formula->setMathMl(mathMl);
    // A label shows the formula only: no caret, no box of the caret's row.
    m_formula->setInitLineEditCurosView(false);
    m_prefix->setStyleSheet(prefixStyle(colour));
}
