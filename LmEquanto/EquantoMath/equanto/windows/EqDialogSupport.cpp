/*
 * Supplies the dialogs' common pieces as free functions and one small class: fonts and sample text
 * made from style records, a colour question, layout helpers and held number fields. Record
 * lookups use the current style and fall back to a built-in default table. The colour question and
 * the message box both run through LmDialogHelper::execDialog. Point sizes and the numbers
 * EqHeldNumber shows are both cut by eqCutToWhole, so they treat rounding noise alike.
 */
#include "EqDialogSupport.h"

#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "LmDialogHelper.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>

#include <climits>
#include <cmath>

EQUANTO__TheOneStyle *eqCurrentStyle()
{
    return globalsStorage().currentStyle();
}

const TextStyleRecord &eqStyleRecord(int index)
{
    if (const EQUANTO__TheOneStyle *style = eqCurrentStyle())
        return style->textStyles.style(index);
    // Static because a reference is returned: a plain local table would be gone before the caller
    // read the record.
    static const FS_TextStyles defaults;
    return defaults.style(index);
}

QFont eqFontOfRecord(const TextStyleRecord &record, double pointSize)
{
    QFont font(record.fontFamily);
    font.setPointSize(qMax(1, eqCutToWhole(pointSize)));
    font.setWeight(record.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(record.italic);
    font.setFixedPitch(record.fixedPitch);
    font.setStyleHint(QFont::StyleHint(record.styleHint), QFont::PreferDefault);
    return font;
}

QFont eqStyledFont(const QFont &font, const QString &style)
{
    QFontDatabase database;
    QFont styled;
    // An empty list means the database has no family of this name, so QFontInfo supplies the
    // family really used. Only its weight and slant are copied; family name and size stay those of
    // the given font.
    if (!database.styles(font.family()).isEmpty()) {
        styled = database.font(font.family(), style, font.pointSize());
    } else {
        const QFont look = database.font(QFontInfo(font).family(), style, font.pointSize());
        styled = font;
        styled.setWeight(look.weight());
        styled.setStyle(look.style());
    }
    styled.setStyleStrategy(font.styleStrategy());
    return styled;
}

QString eqStyleNameOf(const QFont &font)
{
    const QString matched = QFontInfo(font).styleName();
    return matched.isEmpty() ? QFontDatabase().styleString(font) : matched;
}

bool eqIsBoldWeight(int weight)
{
    // QFont::Medium is 57 and does not count as bold; QFont::DemiBold, 63, does.
    return weight > 57;
}

bool eqIsSlanted(const QFont &font)
{
    return font.style() != QFont::StyleNormal;
}

QString eqSampleHtml(const QColor &background, const QColor &color, const QFont &font, const QString &words)
{
    // One arg() call fills all six places in a single pass, so a "%1" inside a family name is not
    // replaced in turn.
    const QString style =
        QStringLiteral("background-color: %1; color: %2; font-size: %3pt; font-family: %4; font-weight: %5; "
                       "font-style: %6;")
            .arg(background.name(), color.name(), QString::number(font.pointSize()), font.family(),
                 eqIsBoldWeight(font.weight()) ? QStringLiteral("bold") : QStringLiteral("normal"),
                 eqIsSlanted(font) ? QStringLiteral("italic") : QStringLiteral("normal"));
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, words.toHtmlEscaped());
}

QColor eqAskColor(const QColor &initial, QWidget *parent)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(QString());
    dialog.setOptions(QColorDialog::ColorDialogOptions());
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return initial;
    const QColor chosen = dialog.currentColor();
    return chosen.isValid() ? chosen : initial;
}

QLabel *eqAddGridRow(QGridLayout *grid, int row, const QString &text, QWidget *input)
{
    auto *label = new QLabel(text);
    label->setBuddy(input);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(input, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QGridLayout *eqNewDialogGrid()
{
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(16);
    return grid;
}

void eqArrangeSmallDialog(QDialog *dialog, QLayout *inputs, QDialogButtonBox *buttons, QWidget *below)
{
    auto *left = new QVBoxLayout;
    left->addLayout(inputs);
    if (below)
        left->addWidget(below);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(buttons);
    right->addStretch();
    // Giving the dialog to this layout installs it; the widgets in the nested layouts become the
    // dialog's children when those are added.
    auto *row = new QHBoxLayout(dialog);
    row->addLayout(left);
    row->addLayout(right);
}

int eqCutToWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 1.15 * 100 is stored slightly below 115; adding 1e-9 before cutting gives 115, not 114. The
    // sign follows the value, so -2.7 still gives -2.
    const double cut = std::trunc(value + (value >= 0 ? 1e-9 : -1e-9));
    if (cut >= double(INT_MAX))
        return INT_MAX;
    if (cut <= double(INT_MIN))
        return INT_MIN;
    return int(cut);
}

void EqHeldNumber::bind(QSpinBox *field, double value, double scale)
{
    m_field = field;
    m_value = value;
    m_scale = scale;
    m_edited = false;
    field->setValue(eqCutToWhole(value * scale));
    // Connected after setValue, so showing the first number does not count as an edit. The lambda
    // keeps this object's address, so the object must stay in place while the field can still
    // signal.
    QObject::connect(field, qOverload<int>(&QSpinBox::valueChanged), field, [this] { m_edited = true; });
}

double EqHeldNumber::value() const
{
    if (!m_field)
        return m_value;
    // With value 1.155 and scale 100 the field shows 115: untouched it answers 1.155, edited to
    // 120 it answers 1.2.
    return m_edited ? m_field->value() / m_scale : m_value;
}

int eqMessageBox(QWidget *parent, int icon, const QString &title, const QString &text, int buttons,
                 int defaultButton)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::StandardButtons(buttons), parent);
    if (defaultButton)
        box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    return LmDialogHelper::execDialog(&box);
}
