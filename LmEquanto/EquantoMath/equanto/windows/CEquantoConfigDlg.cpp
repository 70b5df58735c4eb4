/*
 * Shows the preferences as six pages in a stack, chosen from an icon list. Each page reads the
 * current values into its widgets when it is built, and the widgets then hold the pending choices.
 * Resets and presets change widgets only; accept makes every page store its values, and cancelling
 * leaves them unstored. Most choices are bits of the current option set in the global storage,
 * while margins and line spacing go to the settings. List rows, stack indexes and the page number
 * passed to the constructor must follow the same order.
 */
#include "CEquantoConfigDlg.h"

#include "EqGlobals.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMarginsF>
#include <QtCore/QSettings>
#include <QtGui/QColor>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
const QString &settingsGroup()
{
    static const QString group = QStringLiteral("Settings");
    return group;
}

// Without a current option set every bit reads as false. A page that shows a bit inverted then
// shows its box checked.
bool optionBit(quint32 bit)
{
    const OptionSet *options = globalsStorage().currentOptions();
    return options && options->test(bit);
}

// Does nothing when there is no current option set, so a page can store its widgets without
// checking for one.
void setOptionBit(quint32 bit, bool on)
{
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(bit, on);
}

// A description at most 520 px wide, high enough for its lines at that
// width (the page stack lays pages out by their size hints).
void fitDescription(QLabel *label)
{
    label->setMaximumWidth(520);
    label->setMinimumHeight(label->heightForWidth(520));
}

// The description under a control: a word-wrapped paragraph in the
// descriptions' weight and colour.
QLabel *description(const QString &text)
{
    // The text is inserted as rich text, so callers must write a literal tag as &lt;math&gt;. The
    // three-argument arg() replaces all the places in one pass, so a percent sign followed by a
    // digit in the text is not taken for a placeholder. The colour name comes out as #00003f.
    static const QString paragraph = QStringLiteral("<p style=\"font-weight:%1; color:%2\">%3</p>");
    auto *label = new QLabel(paragraph.arg(QStringLiteral("normal"), QColor(0, 0, 63).name(), text));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Comes after the word wrap is switched on, because the height is measured for the wrapped
    // lines.
    fitDescription(label);
    return label;
}

QCheckBox *addCheckBox(QVBoxLayout *layout, const QString &text, const QString &descriptionText = QString())
{
    auto *box = new QCheckBox(text);
    layout->addWidget(box);
    // With an empty description the check box stands alone, with no blank paragraph under it.
    if (!descriptionText.isEmpty())
        layout->addWidget(description(descriptionText));
    return box;
}

// One page: a group box with the page title, a stretch under it.
QVBoxLayout *pageGroup(QWidget *page, const QString &title, QVBoxLayout **outer = nullptr)
{
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(title);
    auto *inner = new QVBoxLayout(group);
    inner->setSpacing(8);
    pageLayout->addWidget(group);
    // A caller that asks for the outer layout wants to add more under the group. It gets no
    // stretch here and must add its own as the last item; otherwise the stretch would sit between
    // the group and what follows.
    if (outer)
        *outer = pageLayout;
    else
        pageLayout->addStretch(1);
    return inner;
}

// "&Reset only this page", centred in a row of its own after 8 px.
QPushButton *addResetRow(QVBoxLayout *layout)
{
    layout->addSpacing(8);
    auto *row = new QHBoxLayout;
    // A free function has no tr(), so the context is named explicitly. All pages thereby share one
    // translation of this button. The caller connects the button to its own page's defaults.
    auto *button = new QPushButton(QCoreApplication::translate("CEquantoConfigDlg", "&Reset only this page"));
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    return button;
}

// A group of radios stacked on the left with the description on the right.
QGroupBox *radioGroup(const QString &title, const QStringList &texts, QRadioButton **radios,
                      const QString &descriptionText)
{
    auto *group = new QGroupBox(title);
    auto *row = new QHBoxLayout(group);
    auto *column = new QVBoxLayout;
    for (int i = 0; i < texts.size(); ++i) {
        // The caller's array must have room for one pointer per text. The radios end up as
        // children of this group box, which makes them exclusive among themselves and independent
        // of the other groups on the page.
        radios[i] = new QRadioButton(texts.at(i));
        column->addWidget(radios[i]);
    }
    column->addStretch(1);
    row->addLayout(column);
    row->addWidget(description(descriptionText), 1);
    return group;
}

// The radio of a stored kind: 0, 1, anything else the third.
void checkKind(QRadioButton *const *radios, int kind)
{
    // Needs an array of three radios. A kind of 1 checks the second, while 2, 7 or -1 all check
    // the third, so one radio is checked whatever was stored.
    radios[kind == 0 ? 0 : kind == 1 ? 1 : 2]->setChecked(true);
}

// The first checked radio of three, or -1.
int checkedKind(QRadioButton *const *radios)
{
    for (int i = 0; i < 3; ++i)
        if (radios[i]->isChecked())
            return i;
    // Tells the caller to leave the stored value alone, as CTranslatePage::storeSettings does.
    return -1;
}

QString updateSiteAddress()
{
    // A missing key gives an empty string, and so does a value of blanks after trimming. The
    // caller then shows no address.
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Settings/update-site")).toString().trimmed();
}

} // namespace

// ---------------------------------------------------------------------------
// Typesetting

CTypesettingPage::CTypesettingPage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = pageGroup(this, tr("Typesetting Rules"));
    contentInput = addCheckBox(
        layout, tr("\"Content MathML\" Input Mode"),
        tr("Automatically detect Content MathML statements while a user inputs text (e.g., insert arithmetic "
           "operation if + is typed, or insert sin function form instead of sequential s, i, n characters)."));
    moveOut = addCheckBox(layout, tr("Move out of the current node on a lower precedence operator"),
                          tr("If a newly typed operator has lower precedence than the current operator under the "
                             "caret, then automatically move the caret to the right (i.e., out of the current "
                             "operator under the caret)."));
    derivativeSlot = addCheckBox(layout, tr("Put an input slot for a derivative at the numerator"),
                                 tr("If a user inserts a derivative in the form dx/dt, put an input slot at the "
                                    "numerator instead of the area after the fraction."));
    timesAndPower = addCheckBox(
        layout, tr(" Insert times and power operations when identifiers and numbers are typed"),
        tr("Identifiers are considered to be single-letter.<br/>When a user is sequentially typing one character, an "
           "exponentiation operator is inserted and power is automatically adjusted. When a user is sequentially "
           "typing characters and numbers, times operations are inserted between them automatically."));
    connect(addResetRow(layout), &QPushButton::clicked, this, &CTypesettingPage::defaultSettings);
    // Each box is paired with one option bit here and again in storeSettings, and both places must
    // name the same bit. A new option also needs a line in defaultSettings, and in the presets
    // that should switch it on.
    contentInput->setChecked(optionBit(OPT_CONTENT_INPUT));
    moveOut->setChecked(optionBit(OPT_MOVE_OUT_ON_LOWER_PRECEDENCE));
    derivativeSlot->setChecked(optionBit(OPT_DERIVATIVE_SLOT_IN_NUMERATOR));
    timesAndPower->setChecked(optionBit(OPT_INSERT_TIMES_AND_POWER));
}

// Clears only the widgets; the option bits keep their values until storeSettings runs.
void CTypesettingPage::defaultSettings()
{
    contentInput->setChecked(false);
    moveOut->setChecked(false);
    derivativeSlot->setChecked(false);
    timesAndPower->setChecked(false);
}

void CTypesettingPage::presetContentTyping()
{
    // Starts from the defaults so that boxes ticked earlier do not survive the preset. Afterwards
    // the content input box is the only one checked.
    defaultSettings();
    contentInput->setChecked(true);
}

// Sets all four boxes itself, so it needs no call to defaultSettings first. A box added to this
// page would have to be added here too.
void CTypesettingPage::presetAsciiTyping()
{
    contentInput->setChecked(true);
    moveOut->setChecked(true);
    derivativeSlot->setChecked(true);
    timesAndPower->setChecked(true);
}

void CTypesettingPage::storeSettings()
{
    setOptionBit(OPT_CONTENT_INPUT, contentInput->isChecked());
    setOptionBit(OPT_MOVE_OUT_ON_LOWER_PRECEDENCE, moveOut->isChecked());
    setOptionBit(OPT_DERIVATIVE_SLOT_IN_NUMERATOR, derivativeSlot->isChecked());
    setOptionBit(OPT_INSERT_TIMES_AND_POWER, timesAndPower->isChecked());
}

// ---------------------------------------------------------------------------
// Translate

CTranslatePage::CTranslatePage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = pageGroup(this, tr("Translate to MathML"));
    entityNames = addCheckBox(layout, tr("Use symbol names for Unicode characters"),
                              tr("Use Entity names instead of Unicode characters numeric codes while converting a "
                                 "formula to MathML."));
    // radioGroup fills an array, but this page keeps its two display radios as separate members,
    // so a local array receives them first. The pointers remain valid because the widgets belong
    // to the group box.
    QRadioButton *display[2] = {};
    layout->addWidget(radioGroup(tr("'Display' attribute"), {tr("block"), tr("inline")}, display,
                                 tr("Attribute 'display' of the root tag &lt;math&gt; value will have this value for "
                                    "usage in XHTML.")));
    displayBlock = display[0];
    displayInline = display[1];
    layout->addWidget(radioGroup(tr("Namespace"), {tr("no namespace"), tr("'m'"), tr("'xmlns'")}, namespaces,
                                 tr("How to use namespace when translating a document to MathML.")));
    // Doubled ampersands, so that the entity names take no mnemonic.
    layout->addWidget(radioGroup(tr("<times/>"),
                                 {QStringLiteral("&&times;"), QStringLiteral("&&sdot;"),
                                  QStringLiteral("&&InvisibleTimes;")},
                                 timesSigns, tr("How to render &lt;times/&gt; element in Content MathML.")));
    contentOnly = addCheckBox(layout, tr(" Export only Content MathML markup"),
                              tr("Do NOT keep Presentation MathML tags and attributes for color and font when "
                                 "exporting Content MathML."));
    connect(addResetRow(layout), &QPushButton::clicked, this, &CTranslatePage::defaultSettings);

    entityNames->setChecked(optionBit(OPT_ENTITY_NAMES));
    (optionBit(OPT_DISPLAY_BLOCK) ? displayBlock : displayInline)->setChecked(true);
    // The namespace is a number rather than a bit. Without an option set, 0 selects the first
    // radio, \"no namespace\".
    const OptionSet *options = globalsStorage().currentOptions();
    checkKind(namespaces, options ? options->namespaceMode : 0);
    // The sign kind is read from the global storage itself, not from the option set, so it is
    // available even when there is no current option set.
    checkKind(timesSigns, globalsStorage().multiplicationSignKind());
    contentOnly->setChecked(optionBit(OPT_EXPORT_CONTENT_ONLY));
}

// Checking one radio of a group unchecks the others, so only the wanted one is named: inline
// display, no namespace and the first multiplication sign.
void CTranslatePage::defaultSettings()
{
    entityNames->setChecked(true);
    displayInline->setChecked(true);
    namespaces[0]->setChecked(true);
    timesSigns[0]->setChecked(true);
    contentOnly->setChecked(false);
}

// The defaults plus the content-only export; the entity names, display, namespace and sign choices
// go back to their default values as well.
void CTranslatePage::presetContentExport()
{
    defaultSettings();
    contentOnly->setChecked(true);
}

void CTranslatePage::storeSettings()
{
    setOptionBit(OPT_ENTITY_NAMES, entityNames->isChecked());
    // One bit covers both display radios: set means block, clear means inline. The inline radio is
    // therefore not read.
    setOptionBit(OPT_DISPLAY_BLOCK, displayBlock->isChecked());
    const int namespaceKind = checkedKind(namespaces);
    // The radio index is the stored mode: the second radio, 'm', is stored as 1. With no radio
    // checked the old mode stays.
    if (namespaceKind >= 0)
        if (OptionSet *options = globalsStorage().currentOptions())
            options->namespaceMode = namespaceKind;
    const int timesKind = checkedKind(timesSigns);
    // Goes through the storage's own method instead of writing a field, matching the way the
    // constructor reads the kind.
    if (timesKind >= 0)
        globalsStorage().applyMultiplicationSign(timesKind);
    setOptionBit(OPT_EXPORT_CONTENT_ONLY, contentOnly->isChecked());
}

// ---------------------------------------------------------------------------
// Rendering

CRenderingPage::CRenderingPage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = pageGroup(this, tr("MathML Rendering"));
    multicharItalic = addCheckBox(layout, tr("Multiple characters <mi> are italic"),
                                  tr("Identifiers (content of &lt;mi&gt; tag) are rendered as italic even if they have "
                                     "more than one character length."));
    forceDefaults = addCheckBox(layout, tr("Force using default values of 'mathvariant' and 'mathcolor'"),
                                tr("Use default values of Presentation MathML token style attributes instead of "
                                   "current font and color settings of editor")
                                    + QChar(0x2019) + tr("s styles."));
    hiddenMarkup = addCheckBox(layout, tr("Show hidden markup"),
                               tr("Invisible Content MathML elements (e.g., declare) will be rendered and allow "
                                  "editing."));
    primes = addCheckBox(layout, tr("Use f' and f'' to render differentiation"),
                         tr("Use f&apos; and f&apos;&apos; to render the derivative of the first and the second degree "
                            "with respect to a bound variable."));
    arcInverse = addCheckBox(layout, tr("Render ARC function as an inverse functions (e.g., sin-1)"));
    justifyHeight = addCheckBox(layout, tr("Justify text height to the highest symbol"));
    auto *separators = new QGroupBox(tr("List items and function arguments separator"));
    auto *column = new QVBoxLayout(separators);
    commaSeparator = new QRadioButton(tr("Use coma symbol ") + QStringLiteral("\",\""));
    localeSeparator = new QRadioButton(tr("Use current locale"));
    column->addWidget(commaSeparator);
    column->addWidget(localeSeparator);
    layout->addWidget(separators);
    connect(addResetRow(layout), &QPushButton::clicked, this, &CRenderingPage::defaultSettings);

    // The box says italic while the bit says upright, so the value is inverted here and once more
    // in storeSettings. A checked box clears the bit, and a cleared bit shows as checked the next
    // time. Changing one of the two places alone would flip the option each time the dialog is
    // accepted.
    multicharItalic->setChecked(!optionBit(OPT_MULTICHAR_MI_UPRIGHT));
    forceDefaults->setChecked(optionBit(OPT_FORCE_DEFAULT_VARIANT_COLOR));
    hiddenMarkup->setChecked(optionBit(OPT_SHOW_HIDDEN_MARKUP));
    primes->setChecked(optionBit(OPT_PRIME_DERIVATIVES));
    arcInverse->setChecked(optionBit(OPT_ARC_AS_INVERSE));
    justifyHeight->setChecked(optionBit(OPT_JUSTIFY_TEXT_HEIGHT));
    (optionBit(OPT_COMMA_SEPARATOR) ? commaSeparator : localeSeparator)->setChecked(true);
}

// The italic box and the comma separator are the choices switched on by default. A checked italic
// box means that its option bit will be cleared when stored.
void CRenderingPage::defaultSettings()
{
    multicharItalic->setChecked(true);
    forceDefaults->setChecked(false);
    hiddenMarkup->setChecked(false);
    primes->setChecked(false);
    arcInverse->setChecked(false);
    justifyHeight->setChecked(false);
    commaSeparator->setChecked(true);
}

// Differs from the page defaults in one box, the forced default attributes. Three of the four
// dialog presets that leave the plain word processor behaviour use it.
void CRenderingPage::presetDefaultAttributes()
{
    defaultSettings();
    forceDefaults->setChecked(true);
}

void CRenderingPage::presetAsciiRendering()
{
    // Hidden markup and height justification are not named below, so this call is what turns them
    // off.
    defaultSettings();
    forceDefaults->setChecked(true);
    primes->setChecked(true);
    arcInverse->setChecked(true);
}

void CRenderingPage::storeSettings()
{
    setOptionBit(OPT_MULTICHAR_MI_UPRIGHT, !multicharItalic->isChecked());
    setOptionBit(OPT_FORCE_DEFAULT_VARIANT_COLOR, forceDefaults->isChecked());
    setOptionBit(OPT_SHOW_HIDDEN_MARKUP, hiddenMarkup->isChecked());
    setOptionBit(OPT_PRIME_DERIVATIVES, primes->isChecked());
    setOptionBit(OPT_ARC_AS_INVERSE, arcInverse->isChecked());
    setOptionBit(OPT_JUSTIFY_TEXT_HEIGHT, justifyHeight->isChecked());
    // A single bit stands for the pair of separator radios: set means comma, clear means the
    // current locale.
    setOptionBit(OPT_COMMA_SEPARATOR, commaSeparator->isChecked());
}

// ---------------------------------------------------------------------------
// Appearance

CAppearancePage::CAppearancePage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = pageGroup(this, tr("Document Appearance"));
    auto *margins = new QGroupBox(tr("On-Screen Margins:"));
    QGridLayout *grid = eqNewDialogGrid();
    margins->setLayout(grid);
    // Creates the four margin fields with one common range. The range is set before a value is
    // bound, since a QSpinBox accepts only 0 to 99 by default and would clip larger margins.
    const auto marginBox = [] {
        auto *box = new QSpinBox;
        box->setRange(0, 2000);
        return box;
    };
    top = marginBox();
    bottom = marginBox();
    left = marginBox();
    right = marginBox();
    // Places a label and its field in neighbouring columns. Called with columns 0 and 2, it gives
    // a grid four columns wide: the top margin takes 0 and 1, the bottom margin 2 and 3. The buddy
    // link lets the label's shortcut key move the focus to the field.
    const auto addPair = [grid](int row, int column, const QString &text, QSpinBox *box) {
        auto *label = new QLabel(text);
        label->setBuddy(box);
        grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(box, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    addPair(0, 0, tr("&Top (px):"), top);
    addPair(0, 2, tr("&Bottom (px):"), bottom);
    addPair(1, 0, tr("&Left (px):"), left);
    addPair(1, 2, tr("&Right (px):"), right);
    layout->addWidget(margins);
    layout->addSpacing(8);
    auto *spacingRow = new QHBoxLayout;
    auto *spacingLabel = new QLabel(tr("Line &Spacing (%):"));
    lineSpacing = new QSpinBox;
    // Must be set before the spacing is shown: with the default upper limit of 99, the normal 100
    // % would be cut to 99.
    lineSpacing->setRange(1, 1000);
    spacingLabel->setBuddy(lineSpacing);
    spacingRow->addWidget(spacingLabel);
    spacingRow->addWidget(lineSpacing);
    spacingRow->addStretch(1);
    layout->addLayout(spacingRow);
    connect(addResetRow(layout), &QPushButton::clicked, this, &CAppearancePage::defaultSettings);

    // Margins missing from the settings start at 0. The held numbers are read as doubles, while
    // the spin boxes can show whole pixels only.
    m_top.bind(top, readSettingDouble(settingsGroup(), QStringLiteral("indent-top"), 0));
    m_left.bind(left, readSettingDouble(settingsGroup(), QStringLiteral("indent-left"), 0));
    m_bottom.bind(bottom, readSettingDouble(settingsGroup(), QStringLiteral("indent-bottom"), 0));
    m_right.bind(right, readSettingDouble(settingsGroup(), QStringLiteral("indent-right"), 0));
    // The setting is a factor and the field shows a percentage, hence the scale of 100: the
    // fallback of 1.0 matches the 100 that a reset puts into the field.
    m_spacing.bind(lineSpacing, readSettingDouble(settingsGroup(), QStringLiteral("line-spacing-r"), 1.0), 100.0);
}

void CAppearancePage::defaultSettings()
{
    // A reset counts as an edit: the numbers shown are what is stored.
    for (EqHeldNumber *held : {&m_top, &m_left, &m_bottom, &m_right, &m_spacing}) {
        // The line spacing is the one field with a default other than zero.
        held->field()->setValue(held == &m_spacing ? 100 : 0);
        // Needed even when the field already shows the default, because setting a QSpinBox to its
        // present number signals no change.
        held->markEdited();
    }
}

void CAppearancePage::resetSettings()
{
    defaultSettings();
}

// Writes to the settings rather than to option bits, so it does not depend on a current option
// set. All five values are written each time, whether or not the user changed them.
void CAppearancePage::storeSettings()
{
    writeSettingDouble(settingsGroup(), QStringLiteral("line-spacing-r"), m_spacing.value());
    // QMarginsF takes left, top, right, bottom. This is not the order in which the fields are laid
    // out or bound, so the arguments must not be rearranged to match those.
    writeIndentSettings(QMarginsF(m_left.value(), m_top.value(), m_right.value(), m_bottom.value()));
}

// ---------------------------------------------------------------------------
// Warnings

CWarningsPage::CWarningsPage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = pageGroup(this, tr("Warnings and Information"));
    navigation = addCheckBox(layout, tr("Show MathML navigation info"),
                             tr("Display navigation information about the current and the parent MathML nodes in the "
                                "Status Bar."));
    pasteWarning = addCheckBox(layout, tr("Show warning when inserting plain text from Clipboard"),
                               tr("Show warning message if the clipboard text can't be converted into equations "
                                  "because of error(s)."));
    // The button is connected before the boxes are filled, which does no harm: setting a check box
    // does not click the button.
    connect(addResetRow(layout), &QPushButton::clicked, this, &CWarningsPage::defaultSettings);
    navigation->setChecked(optionBit(OPT_NAVIGATION_INFO));
    pasteWarning->setChecked(optionBit(OPT_WARN_PLAIN_TEXT_PASTE));
}

// Unlike presetShowAll, this leaves the navigation information off. The clipboard warning is on in
// both.
void CWarningsPage::defaultSettings()
{
    navigation->setChecked(false);
    pasteWarning->setChecked(true);
}

// Sets both boxes directly, so the earlier state of the page does not matter.
void CWarningsPage::presetShowAll()
{
    navigation->setChecked(true);
    pasteWarning->setChecked(true);
}

void CWarningsPage::storeSettings()
{
    setOptionBit(OPT_NAVIGATION_INFO, navigation->isChecked());
    setOptionBit(OPT_WARN_PLAIN_TEXT_PASTE, pasteWarning->isChecked());
}

// ---------------------------------------------------------------------------
// Performance

CPerfomancePage::CPerfomancePage(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *outer = nullptr;
    // Asks for the outer layout because a second group box follows under this one.
    QVBoxLayout *layout = pageGroup(this, tr("Perfomance (affects speed for big documents)"), &outer);
    copyImage = addCheckBox(layout, tr("Copy image of formula when copying formula to Clipboard"),
                            tr("In addition to text format and native Equanto format a raster image will be copied "
                               "to Clipboard also."));
    onTheFly = addCheckBox(layout, tr("Update MathML editor on-the-fly"));
    // This text has an image between two paragraphs, which description() cannot build, as it wraps
    // one text in one paragraph. The label is therefore put together here with the same weight and
    // colour, and needs the same format, wrap and size steps.
    static const QString paragraph = QStringLiteral("<p style=\"font-weight:%1; color:%2\">%3</p>");
    const QString weight = QStringLiteral("normal");
    const QString colour = QColor(0, 0, 63).name();
    auto *onTheFlyText = new QLabel(
        paragraph.arg(weight, colour,
                      tr("Refresh MathML Editor contents automatically each time when the current document is "
                         "changed or a user switches between documents, in order to reflect in text changes in "
                         "formula visual appearance. If you turn this option off, then a button "))
        + QStringLiteral("<p align=\"center\"><img src=\":/images/get.png\"/></p>")
        + paragraph.arg(weight, colour,
                        tr("should be clicked to update MathML editor contents according to formula visual "
                           "appearance.")));
    onTheFlyText->setTextFormat(Qt::RichText);
    onTheFlyText->setWordWrap(true);
    fitDescription(onTheFlyText);
    layout->addWidget(onTheFlyText);

    auto *updates = new QGroupBox(tr("Automatic Updates"));
    auto *updatesLayout = new QVBoxLayout(updates);
    updatesLayout->setSpacing(8);
    const QString site = updateSiteAddress();
    QString label = tr("Allow automatic update requests");
    // The configured address is appended in parentheses when there is one; otherwise the label
    // stays as it is.
    if (!site.isEmpty())
        label += QStringLiteral(" (%1)").arg(site);
    updateRequests = addCheckBox(updatesLayout, label,
                                 tr("Check periodically if a new version of the software is available."));
    outer->addWidget(updates);
    // The button goes into the outer layout, below both groups, because it resets the boxes of
    // both.
    connect(addResetRow(outer), &QPushButton::clicked, this, &CPerfomancePage::defaultSettings);
    // Comes last, so that spare height collects under the reset button instead of between the
    // groups.
    outer->addStretch(1);

    copyImage->setChecked(optionBit(OPT_COPY_IMAGE));
    onTheFly->setChecked(optionBit(OPT_MATHML_EDITOR_ON_THE_FLY));
    updateRequests->setChecked(optionBit(OPT_UPDATE_REQUESTS));
}

// All three boxes are on by default. The dialog's Default button gets here, but its presets do not
// touch this page.
void CPerfomancePage::defaultSettings()
{
    copyImage->setChecked(true);
    onTheFly->setChecked(true);
    updateRequests->setChecked(true);
}

void CPerfomancePage::storeSettings()
{
    setOptionBit(OPT_COPY_IMAGE, copyImage->isChecked());
    setOptionBit(OPT_MATHML_EDITOR_ON_THE_FLY, onTheFly->isChecked());
    setOptionBit(OPT_UPDATE_REQUESTS, updateRequests->isChecked());
}

// ---------------------------------------------------------------------------
// The dialog

CEquantoConfigDlg::CEquantoConfigDlg(int page, QWidget *parent) : QDialog(parent)
{
    // Clamps the requested page to the six that exist: -1 opens page 0 and 9 opens page 5.
    m_currentPage = qBound(0, page, 5);
    m_list = new QListWidget;
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(96, 96));
    m_list->setMovement(QListView::Static);
    m_list->setMaximumWidth(160);
    m_list->setSpacing(12);
    m_list->setWordWrap(true);
    m_stack = new QStackedWidget;
    m_typesetting = new CTypesettingPage;
    m_translate = new CTranslatePage;
    m_rendering = new CRenderingPage;
    m_appearance = new CAppearancePage;
    m_warnings = new CWarningsPage;
    m_perfomance = new CPerfomancePage;
    // The order in this list gives each page its stack index. It must match pageTexts and
    // pageIcons below, because changePage uses the list row directly as the index. The pages are
    // created without a parent, and addWidget makes the stack their owner.
    for (QWidget *w : std::initializer_list<QWidget *>{m_typesetting, m_translate, m_rendering, m_appearance,
                                                        m_warnings, m_perfomance})
        m_stack->addWidget(w);

    // One row of the preset menu: the slot to run, and texts that QT_TR_NOOP only marks for
    // translation. The lookup happens later, in tr(), when the action is created.
    struct PresetRow
    {
        void (CEquantoConfigDlg::*slot)();
        const char *text;
        const char *icon;
        const char *tip;
    };
    // The position in this table is the index that presetAction expects. The slots set
    // m_presetNumber to that index plus one: the word processor preset has index 0 and number 1.
    static const PresetRow presets[5] = {
        {&CEquantoConfigDlg::presetWord, QT_TR_NOOP("&Word Processor"), ":/images/preset-word.png",
         QT_TR_NOOP("A set of options similar to Word Processor behavior")},
        {&CEquantoConfigDlg::presetPmml, QT_TR_NOOP("&Presentation MathML Editor"), ":/images/preset-pmml.png",
         QT_TR_NOOP("A set of options for editing Presentation MathML")},
        {&CEquantoConfigDlg::presetCmml, QT_TR_NOOP("&Content MathML Editor"), ":/images/preset-cmml2.png",
         QT_TR_NOOP("A set of options for editing pure Content MathML")},
        {&CEquantoConfigDlg::presetCmmlPmml, QT_TR_NOOP("&Content MathML Editor with Presentation markup fragments"),
         ":/images/preset-cmml-p.png",
         QT_TR_NOOP("A set of options for mixing Content MathML Editor with Presentation markup")},
        {&CEquantoConfigDlg::presetCmmlA, QT_TR_NOOP("&Content MathML Editor with ASCII-like typing rules"),
         ":/images/preset-cmml-acsii.png",
         QT_TR_NOOP("A set of options for creating Content MathML with specific autodetecting rules")},
    };
    auto *presetMenu = new QMenu(this);
    for (int i = 0; i < 5; ++i) {
        m_presets[i] = new QAction(QIcon(QString::fromLatin1(presets[i].icon)), tr(presets[i].text), this);
        m_presets[i]->setStatusTip(tr(presets[i].tip));
        connect(m_presets[i], &QAction::triggered, this, presets[i].slot);
        presetMenu->addAction(m_presets[i]);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    // Buttons with the reset role make the button box emit neither accepted nor rejected, so using
    // Preset or Default leaves the dialog open. The choices still have to be confirmed with OK.
    auto *presetButton = buttons->addButton(tr("&Preset"), QDialogButtonBox::ResetRole);
    presetButton->setMenu(presetMenu);
    auto *defaultButton = buttons->addButton(tr("&Default"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEquantoConfigDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEquantoConfigDlg::reject);
    connect(defaultButton, &QPushButton::clicked, this, &CEquantoConfigDlg::factorySettings);

    auto *right = new QVBoxLayout;
    right->addWidget(m_stack);
    right->addSpacing(32);
    right->addWidget(buttons);
    right->addStretch(1);
    auto *main = new QHBoxLayout(this);
    main->addWidget(m_list);
    main->addLayout(right, 1);

    static const char *const pageTexts[6] = {QT_TR_NOOP("Typesetting Rules"), QT_TR_NOOP("Translate to MathML"),
                                             QT_TR_NOOP("MathML Rendering"),  QT_TR_NOOP("Page Setup"),
                                             QT_TR_NOOP("Warnings"),          QT_TR_NOOP("Environment")};
    static const char *const pageIcons[6] = {":/images/rules.png",    ":/images/translate.png",
                                             ":/images/mmlrendering.png", ":/images/document.png",
                                             ":/images/readme.png",   ":/images/tools.png"};
    for (int i = 0; i < 6; ++i) {
        // Passing the list as parent appends the item, so the loop index becomes the row. The
        // flags allow selecting but neither dragging nor editing, which keeps the rows in step
        // with the stack.
        auto *item = new QListWidgetItem(QIcon(QString::fromLatin1(pageIcons[i])), tr(pageTexts[i]), m_list);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    connect(m_list, &QListWidget::currentItemChanged, this, &CEquantoConfigDlg::changePage);
    // The signal is already connected, so selecting the row can run changePage. All the pages are
    // in the stack by now, so the index it passes on is valid.
    m_list->setCurrentRow(m_currentPage);
    // Sets the page directly too, so the stack is right even if selecting the row sent no signal.
    m_stack->setCurrentIndex(m_currentPage);
    setWindowTitle(tr("Preferences"));
}

CEquantoConfigDlg::~CEquantoConfigDlg() = default;

// The index runs from 0 to 4 in menu order; anything outside gives null, which callers must check.
QAction *CEquantoConfigDlg::presetAction(int index) const
{
    return index >= 0 && index < 5 ? m_presets[index] : nullptr;
}

void CEquantoConfigDlg::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The current item is null when the list loses its selection. The previous item then keeps its
    // page open, and with neither present nothing changes.
    QListWidgetItem *item = current ? current : previous;
    if (!item)
        return;
    m_currentPage = m_list->row(item);
    m_stack->setCurrentIndex(m_currentPage);
}

// Pages are stored before the base class closes the dialog and emits accepted, so code that reacts
// to that signal finds the new values in place. All six pages are stored, including those the user
// never opened.
void CEquantoConfigDlg::accept()
{
    m_typesetting->storeSettings();
    m_translate->storeSettings();
    m_rendering->storeSettings();
    m_appearance->storeSettings();
    m_warnings->storeSettings();
    m_perfomance->storeSettings();
    QDialog::accept();
}

// The full reset: unlike the presets it also covers the appearance and environment pages. It
// leaves the same preset number as presetWord, since the other four pages end up in the same
// state.
void CEquantoConfigDlg::factorySettings()
{
    m_typesetting->defaultSettings();
    m_translate->defaultSettings();
    m_rendering->defaultSettings();
    m_appearance->defaultSettings();
    m_warnings->defaultSettings();
    m_perfomance->defaultSettings();
    m_presetNumber = 1;
}

// Sets the four pages that describe editing behaviour and leaves margins, line spacing and the
// environment options as the user has them. The other presets keep to the same four pages.
void CEquantoConfigDlg::presetWord()
{
    m_typesetting->defaultSettings();
    m_translate->defaultSettings();
    m_rendering->defaultSettings();
    m_warnings->defaultSettings();
    m_presetNumber = 1;
}

// Typing and translation stay at their defaults; only the rendering of token attributes and the
// navigation information differ from the word processor preset.
void CEquantoConfigDlg::presetPmml()
{
    m_typesetting->defaultSettings();
    m_translate->defaultSettings();
    m_rendering->presetDefaultAttributes();
    m_warnings->presetShowAll();
    m_presetNumber = 2;
}

// Combines content typing with content-only export, so Presentation markup is left out when a
// formula is exported.
void CEquantoConfigDlg::presetCmml()
{
    m_typesetting->presetContentTyping();
    m_translate->presetContentExport();
    m_rendering->presetDefaultAttributes();
    m_warnings->presetShowAll();
    m_presetNumber = 3;
}

void CEquantoConfigDlg::presetCmmlPmml()
{
    m_typesetting->presetContentTyping();
    // The one page that differs from presetCmml: the defaults leave content-only export off, so
    // Presentation fragments are kept in the exported markup.
    m_translate->defaultSettings();
    m_rendering->presetDefaultAttributes();
    m_warnings->presetShowAll();
    m_presetNumber = 4;
}

// Keeps the content-only export of presetCmml but turns on all four typing rules, and adds prime
// derivatives and inverse-style arc functions to the rendering.
void CEquantoConfigDlg::presetCmmlA()
{
    m_typesetting->presetAsciiTyping();
    m_translate->presetContentExport();
    m_rendering->presetAsciiRendering();
    m_warnings->presetShowAll();
    m_presetNumber = 5;
}
