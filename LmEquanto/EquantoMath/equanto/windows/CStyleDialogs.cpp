/*
 * Lets the user edit text styles by family, style name and colour beside a live sample, for a list
 * of entries or for one free style. Both dialogs work on copies, which the font box, style box and
 * colour button change before the sample is redrawn. A new family first refills the style box
 * through findStyles, then reaches updateFont, which applies the style name settled by then.
 * CDefineStyleDialog writes its copies into the current style's table in accept();
 * COtherStyleDialog leaves its choice to be read through getters.
 */
#include "CStyleDialogs.h"

#include "EqDialogSupport.h"
#include "EqStringConstants.h"
#include "EqTextStyles.h"
#include "QEquantoEditWindow.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The point size of style fonts: the style object's base size, cut.
double stylePointSize()
{
    // Without a current style object the fonts get 12 points.
    const EQUANTO__TheOneStyle *style = eqCurrentStyle();
    return style ? style->baseSize : 12.0;
}

// The sample text is HTML from eqSampleHtml, so the format is fixed to rich text instead of being
// left to automatic detection. The palette's Light colour fills the label only because
// autoFillBackground is on.
QLabel *newSampleLabel()
{
    auto *sample = new QLabel;
    sample->setFrameShape(QFrame::Box);
    sample->setTextFormat(Qt::RichText);
    sample->setAutoFillBackground(true);
    sample->setBackgroundRole(QPalette::Light);
    return sample;
}

QPushButton *newColorButton()
{
    return new QPushButton(QIcon(QStringLiteral(":/images/setcolor.png")), QString());
}

// Refills a style box with the styles of a family and selects the remembered
// name (case-sensitively), else the first.
void refillStyles(QComboBox *box, const QFont &font, const QString &storedName)
{
    // Copied before the box is cleared, because the signals sent while it is refilled can
    // overwrite the stored name that storedName refers to.
    QString remembered = box->currentText();
    if (remembered.isEmpty())
        remembered = storedName;
    // On a connected box the refill sends several texts. With "Bold" chosen and a family listing
    // "Normal" and "Bold", clear() sends an empty text, the first added item sends "Normal", and
    // the final selection sends "Bold". The update slots skip the empty one and follow the others,
    // ending at the right style.
    box->clear();
    for (const QString &style : QFontDatabase().styles(font.family()))
        box->addItem(QIcon(), style);
    const int index = box->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// --- named styles -------------------------------------------------------------------

struct CDefineStyleDialog::Private
{
    QColor background;
    // Includes entry 0, which has no row: a count of 5 gives four rows.
    int count = 0;
    // Names and indices remain the caller's arrays and are not copied. The indices are read again
    // by factorySettings() and accept(), so that array must live as long as the dialog.
    const QString *names = nullptr;
    const int *indices = nullptr;
    // The style names in the interface's language, for the dialog made
    // without a list of its own.
    QVector<QString> shownNames;
    // From here on the lists run in parallel, position i belonging to entry i in each. Fonts,
    // style names and colours are the working copies; the widget lists hold null at position 0.
    QVector<QFont> fonts;
    QVector<QString> styleNames;
    QVector<QColor> colors;
    QVector<QLabel *> labels;
    QVector<QFontComboBox *> fontBoxes;
    QVector<QComboBox *> styleBoxes;
    QVector<QPushButton *> colorButtons;
    QVector<QLabel *> samples;

    // True for entries that have widgets. Entry 0 is left out because its widget pointers are
    // null.
    bool valid(int i) const { return i >= 1 && i < count; }
};

CDefineStyleDialog::CDefineStyleDialog(const QColor &background, int count, const QString *names,
                                       const int *styleIndices, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    build(background, count, names, styleIndices);
}

CDefineStyleDialog::CDefineStyleDialog(const QColor &background, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    // Every name but the last, "Other...".
    d->shownNames = QEquantoEditWindow::styleListNames().toVector();
    // Sets the length before constData() is taken, since a resize could move the strings. A
    // shorter list is padded with empty names, so build() can read each index it needs.
    d->shownNames.resize(STYLE_NAME_COUNT);
    build(background, STYLE_NAME_COUNT - 1, d->shownNames.constData(), styleNameStyles);
}

CDefineStyleDialog::~CDefineStyleDialog() = default;

void CDefineStyleDialog::build(const QColor &background, int count, const QString *names,
                               const int *styleIndices)
{
    d->background = background;
    // A missing array or a negative count leaves no entries: the dialog then shows just its
    // buttons, and OK writes nothing.
    d->count = (names && styleIndices) ? qMax(0, count) : 0;
    d->names = names;
    d->indices = styleIndices;

    QFontDatabase database;
    const double pointSize = stylePointSize();
    QGridLayout *grid = eqNewDialogGrid();
    for (int i = 0; i < d->count; ++i) {
        const TextStyleRecord &record = eqStyleRecord(d->indices[i]);
        const QFont font = eqFontOfRecord(record, pointSize);
        d->fonts << font;
        d->styleNames << eqStyleNameOf(font);
        d->colors << record.color;
        if (i == 0) {
            // The automatic entry: a slot in every list, no row.
            d->labels << nullptr;
            d->fontBoxes << nullptr;
            d->styleBoxes << nullptr;
            d->colorButtons << nullptr;
            d->samples << nullptr;
            continue;
        }
        auto *fontBox = new QFontComboBox;
        fontBox->setCurrentFont(font);
        auto *label = new QLabel(tr("%1:").arg(d->names[i]));
        label->setBuddy(fontBox);
        auto *styleBox = new QComboBox;
        QPushButton *colorButton = newColorButton();
        colorButton->setText(tr("&Set Color"));
        QLabel *sample = newSampleLabel();
        d->labels << label;
        d->fontBoxes << fontBox;
        d->styleBoxes << styleBox;
        d->colorButtons << colorButton;
        d->samples << sample;

        // Entry 0 has no row, so entry 1 goes to grid row 0.
        grid->addWidget(label, i - 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(fontBox, i - 1, 1);
        grid->addWidget(styleBox, i - 1, 2);
        grid->addWidget(colorButton, i - 1, 3);
        grid->addWidget(sample, i - 1, 4, Qt::AlignLeft | Qt::AlignVCenter);
        // Both calls look the widgets up by i, so these must already be in the lists. The signals
        // are connected only afterwards; filling the style box here therefore cannot replace the
        // stored style name with the first one of the family.
        findStyles(fontBox->currentFont(), i);
        updateSampleText(i);

        // Qt calls slots in the order of connection. findStyles runs first and settles a style
        // name that the new family offers, which updateFont then applies to the new font.
        connect(fontBox, &QFontComboBox::currentFontChanged, this,
                qOverload<const QFont &>(&CDefineStyleDialog::findStyles));
        connect(fontBox, &QFontComboBox::currentFontChanged, this, &CDefineStyleDialog::updateFont);
        connect(styleBox, &QComboBox::currentTextChanged, this,
                qOverload<const QString &>(&CDefineStyleDialog::updateStyle));
        connect(colorButton, &QPushButton::clicked, this, &CDefineStyleDialog::updateColor);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    // A button with the reset role triggers neither accepted nor rejected, so the dialog stays
    // open.
    QPushButton *reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDefineStyleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &CDefineStyleDialog::factorySettings);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setWindowTitle(tr("Define Style"));
}

int CDefineStyleDialog::entryCount() const
{
    return d->count;
}

// Entry 0 is allowed here, unlike in the widget getters; an index out of range gives a default
// font.
QFont CDefineStyleDialog::entryFont(int i) const
{
    return i >= 0 && i < d->count ? d->fonts.at(i) : QFont();
}

QString CDefineStyleDialog::entryStyleName(int i) const
{
    return i >= 0 && i < d->count ? d->styleNames.at(i) : QString();
}

QColor CDefineStyleDialog::entryColor(int i) const
{
    return i >= 0 && i < d->count ? d->colors.at(i) : QColor();
}

// Null for entry 0 as well as for an index out of range.
QLabel *CDefineStyleDialog::label(int i) const
{
    return d->valid(i) ? d->labels.at(i) : nullptr;
}

QFontComboBox *CDefineStyleDialog::fontBox(int i) const
{
    return d->valid(i) ? d->fontBoxes.at(i) : nullptr;
}

QComboBox *CDefineStyleDialog::styleBox(int i) const
{
    return d->valid(i) ? d->styleBoxes.at(i) : nullptr;
}

QPushButton *CDefineStyleDialog::colorButton(int i) const
{
    return d->valid(i) ? d->colorButtons.at(i) : nullptr;
}

QLabel *CDefineStyleDialog::sample(int i) const
{
    return d->valid(i) ? d->samples.at(i) : nullptr;
}

// Finds the entry whose font box, style box or colour button sent the current signal, so that one
// slot can serve all rows. It gives -1 when there is no sender or the sender belongs to no row;
// the slots relying on it then do nothing, as when they are called directly.
int CDefineStyleDialog::senderEntry() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    for (int i = 1; i < d->count; ++i) {
        if (from == d->fontBoxes.at(i) || from == d->styleBoxes.at(i) || from == d->colorButtons.at(i))
            return i;
    }
    return -1;
}

// Puts the values of a freshly constructed FS_TextStyles into the working copies and the widgets.
// The current style's table stays untouched until accept(), so Cancel still drops a reset.
void CDefineStyleDialog::factorySettings()
{
    const FS_TextStyles defaults;
    QFontDatabase database;
    const double pointSize = stylePointSize();
    for (int i = 1; i < d->count; ++i) {
        const TextStyleRecord &record = defaults.style(d->indices[i]);
        const QFont font = eqFontOfRecord(record, pointSize);
        d->fonts[i] = font;
        d->styleNames[i] = eqStyleNameOf(font);
        d->colors[i] = record.color;

        QFontComboBox *fontBox = d->fontBoxes.at(i);
        // The default font is already stored. Without the block, updateFont would replace it with
        // the font that the box sends.
        fontBox->blockSignals(true);
        fontBox->setCurrentFont(font);
        fontBox->blockSignals(false);
        QComboBox *styleBox = d->styleBoxes.at(i);
        const int index = styleBox->findText(d->styleNames.at(i), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            styleBox->blockSignals(true);
            styleBox->setCurrentIndex(index);
            styleBox->blockSignals(false);
        }
        updateSampleText(i);
    }
}

// Writes the working copies to the current style's table and closes the dialog. Without a current
// style nothing is written, but the dialog is still accepted.
void CDefineStyleDialog::accept()
{
    if (EQUANTO__TheOneStyle *style = eqCurrentStyle()) {
        FS_TextStyles &table = style->textStyles;
        for (int i = 1; i < d->count; ++i) {
            int index = d->indices[i];
            // An index the table does not know is redirected to EQ_STYLE_NUMBER, and the size
            // check below skips the entry if even that record is absent. Entries that end at the
            // same index write the same record, the later row winning.
            if (index < 0 || index >= table.styleCount())
                index = EQ_STYLE_NUMBER;
            if (index >= table.records.size())
                continue;
            TextStyleRecord &record = table.records[index];
            const QFont &font = d->fonts.at(i);
            // Neither the style name nor the point size is stored. A style survives only as the
            // bold and italic flags derived from the font.
            record.fontFamily = font.family();
            record.bold = eqIsBoldWeight(font.weight());
            record.italic = eqIsSlanted(font);
            record.color = d->colors.at(i);
            record.fixedPitch = font.fixedPitch();
        }
    }
    QDialog::accept();
}

// The font from the box replaces the whole working font, so the remembered style has to be applied
// again; that call also redraws the sample.
void CDefineStyleDialog::updateFont(const QFont &font)
{
    const int i = senderEntry();
    if (i < 0)
        return;
    d->fonts[i] = font;
    updateStyle(d->styleNames.at(i), i);
}

void CDefineStyleDialog::updateStyle(const QString &fontStyle)
{
    const int i = senderEntry();
    if (i >= 0)
        updateStyle(fontStyle, i);
}

void CDefineStyleDialog::updateColor()
{
    const int i = senderEntry();
    if (i < 0)
        return;
    // The result of eqAskColor is stored as it comes, with the present colour passed in as the
    // start.
    d->colors[i] = eqAskColor(d->colors.at(i), this);
    updateSampleText(i);
}

// The slot only works out the row from the sender; the overload with an index does the work and
// also serves build(), where no signal is involved.
void CDefineStyleDialog::findStyles(const QFont &font)
{
    const int i = senderEntry();
    if (i >= 0)
        findStyles(font, i);
}

void CDefineStyleDialog::findStyles(const QFont &font, int i)
{
    if (!d->valid(i))
        return;
    refillStyles(d->styleBoxes.at(i), font, d->styleNames.at(i));
}

void CDefineStyleDialog::updateStyle(const QString &fontStyle, int i)
{
    // An empty text comes from a style box being refilled.
    if (!d->valid(i) || fontStyle.isEmpty())
        return;
    // Name and font are stored before the sample is drawn, because updateSampleText() reads the
    // stored font and not the argument.
    d->styleNames[i] = fontStyle;
    d->fonts[i] = eqStyledFont(d->fonts.at(i), fontStyle);
    updateSampleText(i);
}

void CDefineStyleDialog::updateSampleText(int i)
{
    if (!d->valid(i))
        return;
    d->samples.at(i)->setText(
        eqSampleHtml(d->background, d->colors.at(i), d->fonts.at(i), tr("Sample Text")));
}

void CDefineStyleDialog::alignSampleText() {}

// --- one free style -------------------------------------------------------------

struct COtherStyleDialog::Private
{
    // Points to the record the dialog starts from; it is read in the constructor and never written
    // through.
    const TextStyleRecord *base = nullptr;
    QString styleName;
    QColor background;
    QColor color;
    QFont font;
    QFontComboBox *fontBox = nullptr;
    QComboBox *styleBox = nullptr;
    QLabel *sample = nullptr;
    QPushButton *colorButton = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

COtherStyleDialog::COtherStyleDialog(const QColor &background, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    const EQUANTO__TheOneStyle *style = eqCurrentStyle();
    // The free style chosen last gives the starting values. Without a current style object the
    // index passed is -1.
    d->base = &eqStyleRecord(style ? style->lastOtherStyle : -1);
    d->font = eqFontOfRecord(*d->base, stylePointSize());
    d->color = d->base->color;
    d->styleName = eqStyleNameOf(d->font);
    d->background = background;

    d->fontBox = new QFontComboBox;
    d->fontBox->setCurrentFont(d->font);
    d->styleBox = new QComboBox;
    // Needs styleName, set above, to select the right entry. As the signals are not yet connected,
    // a name missing from the family leaves styleName unchanged although the box shows its first
    // item.
    findStyles(d->fontBox->currentFont());
    d->colorButton = newColorButton();
    d->colorButton->setText(tr("&Set Color"));
    d->sample = newSampleLabel();
    updateSampleText();
    d->ok = new QPushButton(tr("O&k"));
    // Makes Enter press this button unless another button has the focus.
    d->ok->setDefault(true);
    d->cancel = new QPushButton(tr("&Cancel"));

    // The same order as in the list dialog: the style box is refilled before updateFont applies
    // the remembered style to the new family.
    connect(d->fontBox, &QFontComboBox::currentFontChanged, this, &COtherStyleDialog::findStyles);
    connect(d->fontBox, &QFontComboBox::currentFontChanged, this, &COtherStyleDialog::updateFont);
    connect(d->styleBox, &QComboBox::currentTextChanged, this, &COtherStyleDialog::updateStyle);
    connect(d->colorButton, &QPushButton::clicked, this, &COtherStyleDialog::updateColor);
    // OK only closes the dialog with result 1. No style table is written here; the font, colour
    // and style name stay in the dialog for its getters.
    connect(d->ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fontRow = new QHBoxLayout;
    auto *fontLabel = new QLabel(tr("Font:"));
    fontLabel->setBuddy(d->fontBox);
    auto *styleLabel = new QLabel(tr("Style:"));
    styleLabel->setBuddy(d->styleBox);
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(d->fontBox, 1);
    fontRow->addWidget(styleLabel);
    fontRow->addWidget(d->styleBox, 1);
    fontRow->addWidget(d->colorButton);
    fontRow->addStretch();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(d->ok);
    buttonRow->addWidget(d->cancel);
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fontRow);
    layout->addSpacing(8);
    layout->addWidget(d->sample);
    layout->addSpacing(16);
    layout->addLayout(buttonRow);
    layout->addStretch();
    setWindowTitle(tr("Select Other Style"));
}

COtherStyleDialog::~COtherStyleDialog() = default;

QFont COtherStyleDialog::chosenFont() const
{
    return d->font;
}

QColor COtherStyleDialog::chosenColor() const
{
    return d->color;
}

QString COtherStyleDialog::styleName() const
{
    return d->styleName;
}

QFontComboBox *COtherStyleDialog::fontBox() const
{
    return d->fontBox;
}

QComboBox *COtherStyleDialog::styleBox() const
{
    return d->styleBox;
}

QLabel *COtherStyleDialog::sample() const
{
    return d->sample;
}

QPushButton *COtherStyleDialog::colorButton() const
{
    return d->colorButton;
}

QPushButton *COtherStyleDialog::okButton() const
{
    return d->ok;
}

QPushButton *COtherStyleDialog::cancelButton() const
{
    return d->cancel;
}

void COtherStyleDialog::apply() {}

// Also called directly by the constructor. Once the style box is connected, the refill reaches
// updateStyle and may change styleName to the first style of the new family.
void COtherStyleDialog::findStyles(const QFont &font)
{
    refillStyles(d->styleBox, font, d->styleName);
}

void COtherStyleDialog::updateFont(const QFont &font)
{
    d->font = font;
    // The font taken from the box does not carry the chosen style, so the remembered name is
    // applied on top of it.
    d->font = eqStyledFont(d->font, d->styleName);
    updateSampleText();
}

void COtherStyleDialog::updateStyle(const QString &fontStyle)
{
    // An empty text comes from the style box being refilled.
    if (fontStyle.isEmpty())
        return;
    d->styleName = fontStyle;
    // Builds on the present font, so the family chosen earlier is the one that gets the new style.
    d->font = eqStyledFont(d->font, fontStyle);
    updateSampleText();
}

void COtherStyleDialog::updateColor()
{
    d->color = eqAskColor(d->color, this);
    updateSampleText();
}

void COtherStyleDialog::updateSampleText()
{
    // Draws from the stored font and colour, so each slot has to update these before calling it.
    d->sample->setText(eqSampleHtml(d->background, d->color, d->font, tr("Sample Text: 2 + 2")));
}
