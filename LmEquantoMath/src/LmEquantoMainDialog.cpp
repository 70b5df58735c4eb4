/*
 * Builds the formula dialog: an editor on the left and, on the right, two modes of grouped symbol
 * buttons and ready-made formulas. Clicks travel upwards by signals, from a page of buttons
 * through the mode's widget to the dialog, which passes them to the editor: a button sends a node
 * id, a ready-made formula its whole MathML. Insert reads the editor, emits the MathML and closes;
 * Close drops the content. Pages size their scrolled contents by hand, and only while visible, so
 * showing, resizing and group changes each trigger the calculation.
 */
#include "LmEquantoMainDialog.h"

#include "EquantoEditWidget.h"
#include "EquantoGroupData.h"
#include "LmEquantoModel.h"
#include "LmFlowLayout.h"
#include "LmPluginKit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 40;
constexpr char kButtonStyle[] = "font-size:14px;";
} // namespace

// ---- LmEquantoButtonsLayout

LmEquantoButtonsLayout::LmEquantoButtonsLayout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmEquantoButtonsLayout"));
    resize(428, 467);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With resizing off, the scroll area leaves the contents' size alone; adjustButtonsHeight sets
    // it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("buttonContents"));
    m_contents->resize(428, 205);
    m_scroll->setWidget(m_contents);
    row->addWidget(m_scroll);
    column->addLayout(row);

    m_common = new QWidget(this);
    m_common->setObjectName(QStringLiteral("commonWidget"));
    auto* commonColumn = new QVBoxLayout(m_common);
    auto* labelRow = new QHBoxLayout;
    auto* label = new QLabel(tr("常用公式"), m_common);
    label->setObjectName(QStringLiteral("label"));
    label->setMaximumSize(48, 20);
    label->setStyleSheet(QStringLiteral("font-size:12px;"));
    labelRow->addWidget(label);
    labelRow->addStretch();
    commonColumn->addLayout(labelRow);
    m_list = new QListView(m_common);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    commonColumn->addWidget(m_list);
    column->addWidget(m_common);

    // The zeros leave no margin or gaps. adjustButtonsHeight counts rows from the button size
    // alone, so any spacing added here must enter that calculation too, or the last row is cut
    // off.
    m_flow = new LmFlowLayout(m_contents, 0, 0, 0);
    // Stays hidden until setCommonFormulas receives at least one formula, so groups without any
    // give the whole height to the buttons.
    m_common->hide();

    // A view takes ownership of neither its model nor its delegate, so both are children of this
    // widget.
    m_model = new LmEquantoFilterModel(this);
    m_list->setModel(m_model);
    auto* delegate = new LmEquantoItemDelegate(this);
    delegate->setHoverColor(QColor(QStringLiteral("#D6F3D6")));
    delegate->setItemSize(QSize(m_list->width(), kRowHeight));
    m_list->setItemDelegate(delegate);
    connect(delegate, &LmEquantoItemDelegate::insertMathMl, this, &LmEquantoButtonsLayout::insertCommonMl);
}

// Appends to the buttons already there; a second call does not replace the first set.
void LmEquantoButtonsLayout::setButtons(const QList<EquantoButtonData>& buttons)
{
    for (const EquantoButtonData& data : buttons) {
        auto* button = new QPushButton(m_contents);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setStyleSheet(QStringLiteral("QPushButton{image:url(%1);border:0px;}").arg(data.imagePath));
        // The id travels with the button as a property and is read back at the click, so the
        // handler needs no lookup table.
        button->setProperty("id", data.id);
        button->setToolTip(equantoButtonTitle(data.toolTip));
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit insertButton(button->property("id").toString()); });
        m_flow->addWidget(button);
    }
    // On a page not yet shown the sizing waits for showEvent, when the scroll area's width is
    // known.
    if (isVisible())
        adjustButtonsHeight();
}

void LmEquantoButtonsLayout::setCommonFormulas(const QList<EquantoCommonData>& formulas)
{
    // The fields go in by position: picture path, MathML, plain text, and a fourth that stays
    // empty here.
    for (const EquantoCommonData& f : formulas)
        m_model->listModel()->addRecord({f.svgPath, f.mathml, f.plainText, QString()});
    if (!formulas.isEmpty())
        m_common->show();
}

int LmEquantoButtonsLayout::buttonCount() const
{
    return m_flow->count();
}

void LmEquantoButtonsLayout::adjustButtonsHeight()
{
    // A hidden page may still have a width from before its layout, which would give a wrong row
    // count.
    if (!isVisible())
        return;
    const int n = m_flow->count();
    // A scroll area narrower than one button still shows one a row.
    const int perRow = qMax(1, m_scroll->width() / kButtonSize);
    // Division rounded up: with 4 buttons a row, 8 buttons give 2 + 0 = 2 rows and 10 give 2 + 1 =
    // 3. No buttons give 0 rows and a height of 0.
    const int rows = n / perRow + (n % perRow ? 1 : 0);
    m_contents->resize(m_scroll->width(), rows * kButtonSize);
}

void LmEquantoButtonsLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change how many buttons fit in a row, and with it the height needed.
    adjustButtonsHeight();
}

void LmEquantoButtonsLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it delivers this event, so the visibility test in
    // adjustButtonsHeight passes here.
    adjustButtonsHeight();
}

// ---- LmEquantoRightWidget

LmEquantoRightWidget::LmEquantoRightWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmEquantoRightWidget"));
    resize(440, 513);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("topWidget"));
    m_top->setFixedHeight(120);
    column->addWidget(m_top);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(bottom);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    // These two empty pages take stack indexes 0 and 1, so the first group's page gets index 2.
    // Code that maps a button to its page has to use the stored index, not the button's position.
    for (const char* name : {"page", "page_2"}) {
        auto* page = new QWidget(m_stack);
        page->setObjectName(QLatin1String(name));
        m_stack->addWidget(page);
    }
    bottomLayout->addWidget(m_stack);
    column->addWidget(bottom);

    m_flow = new LmFlowLayout(m_top, 5, 5, 5);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
}

void LmEquantoRightWidget::setGroups(const QList<EquantoGroupData>& groups)
{
    for (const EquantoGroupData& g : groups)
        addGroup(g);
    // Without groups, value(0) yields null, the block is skipped and the stack stays on its first
    // empty page.
    if (auto* first = qobject_cast<QPushButton*>(m_group->buttons().value(0))) {
        first->setChecked(true);
        // setChecked does not emit clicked, so showGroup does not run and the page has to be
        // selected here.
        m_stack->setCurrentIndex(first->property("index").toInt());
    }
}

void LmEquantoRightWidget::addGroup(const EquantoGroupData& group)
{
    auto* page = new LmEquantoButtonsLayout(m_stack);
    page->setButtons(group.buttons);
    page->setCommonFormulas(group.formulas);
    // The page must be in the stack before the button's index is taken from the count below.
    m_stack->addWidget(page);
    connect(page, &LmEquantoButtonsLayout::insertButton, this, &LmEquantoRightWidget::insertButton);
    connect(page, &LmEquantoButtonsLayout::insertCommonMl, this, &LmEquantoRightWidget::insertCommonMl);

    auto* button = new QPushButton(m_top);
    // In the board's language, also after a switch.
    lmOnLanguageChange(button, [button, name = group.name] { button->setText(equantoToolbarTitle(name)); });
    button->setCheckable(true);
    button->setFixedSize(70, 30);
    // The page just added is the last one: for the first group the count is 3 and the index 2.
    button->setProperty("index", m_stack->count() - 1);
    button->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border-radius:6px;font-size:16px;}"
                                         "QPushButton:hover,QPushButton:pressed{background:#D6F3D6;}"
                                         "QPushButton:checked{background:#B7E9B6;}"));
    // The group is exclusive, so checking one button unchecks the one before it.
    m_group->addButton(button);
    m_flow->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, button] { showGroup(button); });
}

void LmEquantoRightWidget::showGroup(QPushButton* button)
{
    // The page is switched first, because adjustButtonsHeight does nothing on a page that is still
    // hidden.
    m_stack->setCurrentIndex(button->property("index").toInt());
    // The cast gives null for the two plain placeholder pages, which have no buttons to arrange.
    if (auto* page = qobject_cast<LmEquantoButtonsLayout*>(m_stack->currentWidget()))
        page->adjustButtonsHeight();
}

QList<QPushButton*> LmEquantoRightWidget::groupButtons() const
{
    QList<QPushButton*> list;
    // The static cast relies on addGroup putting nothing but QPushButton objects into the group.
    for (QAbstractButton* b : m_group->buttons())
        list << static_cast<QPushButton*>(b);
    return list;
}

// ---- LmEquantoMainDialog

LmEquantoMainDialog::LmEquantoMainDialog(QWidget* parent) : LmDialog(parent)
{
    setObjectName(QStringLiteral("LmEquantoMainDialog"));
    setWindowTitle(tr("Dialog"));
    setFixedSize(840, 510);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_editor = new EquantoEditWidget(this);
    m_editor->setObjectName(QStringLiteral("equantoEditWidget"));
    // Stretch 5 here against 3 for the right column: of the fixed 840 pixels about 525 go to the
    // editor and 315 to the column, as far as their minimum sizes allow.
    row->addWidget(m_editor, 5);

    auto* column = new QVBoxLayout;
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(0);
    m_baseButton = new QRadioButton(tr("基础模式"), this);
    m_baseButton->setObjectName(QStringLiteral("baseButton"));
    m_baseButton->setChecked(true);
    m_adButton = new QRadioButton(tr("高级模式"), this);
    m_adButton->setObjectName(QStringLiteral("adButton"));
    m_close = new QPushButton(tr("关闭"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFixedSize(40, 30);
    auto* modes = new QButtonGroup(this);
    modes->setObjectName(QStringLiteral("buttonGroup"));
    modes->addButton(m_baseButton);
    modes->addButton(m_adButton);
    modeRow->addWidget(m_baseButton);
    modeRow->addWidget(m_adButton);
    modeRow->addWidget(m_close);
    column->addLayout(modeRow);

    m_modes = new QStackedWidget(this);
    m_modes->setObjectName(QStringLiteral("stackedWidget"));
    m_base = new LmEquantoRightWidget(m_modes);
    m_base->setObjectName(QStringLiteral("basePage"));
    m_advanced = new LmEquantoRightWidget(m_modes);
    m_advanced->setObjectName(QStringLiteral("adPage"));
    m_modes->addWidget(m_base);
    m_modes->addWidget(m_advanced);
    column->addWidget(m_modes);

    auto* insertRow = new QHBoxLayout;
    insertRow->addStretch();
    m_insert = new QPushButton(tr("插入公式"), this);
    m_insert->setObjectName(QStringLiteral("insertButton"));
    m_insert->setFixedSize(80, 24);
    insertRow->addWidget(m_insert);
    column->addLayout(insertRow);
    row->addLayout(column, 3);

    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_baseButton), static_cast<QAbstractButton*>(m_adButton),
                               static_cast<QAbstractButton*>(m_close), static_cast<QAbstractButton*>(m_insert)})
        b->setStyleSheet(QLatin1String(kButtonStyle));

    // Both mode slots call setChecked themselves; since that emits toggled and not clicked, they
    // do not trigger themselves again.
    connect(m_baseButton, &QRadioButton::clicked, this, &LmEquantoMainDialog::on_baseButton_clicked);
    connect(m_adButton, &QRadioButton::clicked, this, &LmEquantoMainDialog::on_adButton_clicked);
    connect(m_close, &QPushButton::clicked, this, &LmEquantoMainDialog::on_closeButton_clicked);
    connect(m_insert, &QPushButton::clicked, this, &LmEquantoMainDialog::on_insertButton_clicked);

    m_advanced->setGroups(equantoAdvanceGroupInfos());
    m_base->setGroups(equantoBaseGroupInfos());
    for (LmEquantoRightWidget* page : {m_base, m_advanced}) {
        // An id names a node for the editor to build, whereas a common formula arrives as finished
        // MathML and goes straight to insertMathMl.
        connect(page, &LmEquantoRightWidget::insertButton, this,
                [this](const QString& id) { m_editor->insertNewNode(id); });
        connect(page, &LmEquantoRightWidget::insertCommonMl, m_editor, &EquantoEditWidget::insertMathMl);
    }
    // Brings the radio button and the visible page into agreement before the first show.
    on_baseButton_clicked();
}

LmEquantoMainDialog::~LmEquantoMainDialog() = default;

void LmEquantoMainDialog::on_baseButton_clicked()
{
    m_baseButton->setChecked(true);
    m_modes->setCurrentWidget(m_base);
}

void LmEquantoMainDialog::on_adButton_clicked()
{
    m_adButton->setChecked(true);
    m_modes->setCurrentWidget(m_advanced);
}

// Emits no insertMathMl and leaves m_mathMl as it was, so mathMl() still returns the last text set
// or inserted.
void LmEquantoMainDialog::on_closeButton_clicked()
{
    m_editor->clear();
    reject();
}

void LmEquantoMainDialog::on_insertButton_clicked()
{
    // Read before the editor is cleared; the member keeps the text, so a caller can still ask
    // mathMl() after the dialog has closed.
    m_mathMl = m_editor->getMathMl();
    // Directly connected receivers run here, while the editor still holds the formula. The signal
    // carries no colour; a receiver that wants it calls color().
    emit insertMathMl(m_mathMl);
    m_editor->clear();
    accept();
}

void LmEquantoMainDialog::setMathMl(const QString& mathMl)
{
    // Kept beside the editor's own copy: until Insert is clicked, mathMl() returns this text and
    // not what the user has typed since.
    m_mathMl = mathMl;
    m_editor->setMathMl(mathMl);
}

void LmEquantoMainDialog::setColor(const QColor& color)
{
    // The editor is the only place the colour is stored, so color() also reflects a change made
    // there.
    m_editor->setFontColor(color);
}

QString LmEquantoMainDialog::mathMl() const
{
    return m_mathMl;
}

QColor LmEquantoMainDialog::color() const
{
    return m_editor->getFontColor();
}
