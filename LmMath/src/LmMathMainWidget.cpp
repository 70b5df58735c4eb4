/*
 * Builds the frameless formula dialog and runs it up to the insertion: an edit area on the left,
 * symbol buttons in a base and an advanced mode on the right, and a history popup beside the
 * window. The editor is looked up through LmMathMLEditManager, whose editChanged() drives the
 * insert button and the history search. The history database is opened in the constructor and
 * closed in closeEvent(). m_closing is set before the teardown starts, so that late edits and
 * timers do nothing and the editor is released once.
 */
#include "LmMathMainWidget.h"

#include "EquantoEditWidget.h"
#include "LmHistoryWidget.h"
#include "LmMainController.h"
#include "LmMathEditWidget.h"
#include "LmMathFileDataManager.h"
#include "LmMathMLEditManager.h"
#include "LmMathSymbolPanels.h"
#include "FlowLayout.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Wait before an edit creates and shows the popup for the first time; once the popup exists, edits
// update it directly.
constexpr int kHistoryDelayMs = 50;
constexpr int kUsageHistory = 114010;
// Code of the first category; chooseCategory() adds the index, so index 2 reports 114004 and the
// last one, 7, reports 114009, just below kUsageHistory.
constexpr int kUsageCategory = 114002;
// The advanced group that gets no button.
constexpr int kHiddenGroup = 29;

// The position is the index handed to showBaseGroup() and added to the usage code, so reordering
// the texts changes what a button opens and reports. buildBasePanel() reads exactly eight entries.
const char* const kCategoryTexts[] = {"ID_Base_Text",     "ID_Fraction_Text", "ID_UpDown_Text",   "ID_Radical_Text",
                                      "ID_Triangle_Text", "ID_Brackets_Text", "ID_Logarithm_Text", "ID_OtherSymbol_Text"};
// The macro just marks the texts for translation; buildAdvancePanel() looks them up with tr(), so
// the context has to stay this class's name. The position, counted from 0, is the group given to
// showAdvanceGroup(): index 29 is the text numbered 30.
const char* const kGroupTexts[] = {QT_TRANSLATE_NOOP("LmMathMainWidget", "1_Relational_and_logical_symbols"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "2_Spaces_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "3_Operator_symbols"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "4_Arrow_symbols"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "5_Set_theory_symbols"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "6_Special_constants"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "7_Miscellaneous_symbols"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "8_Greek_characters_(lowercase)"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "9_Greek_characters_(uppercase)"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "10_Differentiation"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "11_Brackets_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "12_Fraction_and_radical_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "13_Subscript_and_superscript_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "14_Summation_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "15_Integral_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "16_Underbar_and_overbar_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "17_Labelled_arrow_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "18_Products_and_set_theory_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "19_Table_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "20_Box_templates"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "21_Token_elements"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "22_Basic_content_elements"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "23_Piecewise_declaration"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "24_Arithmetic_operators"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "25_Algebra_operators"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "26_Logic_operators"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "27_Maximum_and_minimum"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "28_Relations"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "29_Calculus_and_vector_calculus"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "30_Theory_of_sets"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "31_Sequences_and_series"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "32_Common_trigonometric_functions"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "33_Common_hyperbolic_functions"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "34_Common_exponential_functions"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "35_Statistics"),
                                   QT_TRANSLATE_NOOP("LmMathMainWidget", "36_Linear_algebra")};

// Strips the literal entity from its own copy of the text: "a&nbsp;b" becomes "ab", and a formula
// of nothing but such entities becomes empty. Ordinary space characters stay.
QString withoutSpaces(QString text)
{
    return text.remove(QStringLiteral("&nbsp;"));
}

// The scenario is asked for at each call rather than stored. Category and history clicks are
// reported just when this is true.
bool isPrepare()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioPrepare;
}
} // namespace

LmMathMainWidget::LmMathMainWidget(QWidget* parent) : QWidget(parent)
{
    // The window itself is see-through, so the rounded corners and the shadow of the card inside
    // it show against whatever lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // close() also destroys the dialog, so it has to be created with new and must not be used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widths depend on each other: 971 less two margins of 10 gives a card of 951, and the
    // edit area's 541 leaves 410 for the right panel, which holds the 399 wide symbol area.
    setFixedSize(971, 586);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("LmMathMainWidget"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(
        QStringLiteral("QWidget#LmMathMainWidget{border:none;border-radius:10px;background:#FFFFFF;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_background);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(20);
    m_background->setGraphicsEffect(shadow);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(0);
    outer->addWidget(m_background);

    auto* cardBox = new QHBoxLayout(m_background);
    cardBox->setContentsMargins(0, 0, 0, 0);
    cardBox->setSpacing(0);
    m_editArea = new LmMathEditWidget(m_background);
    m_editArea->setFixedWidth(541);
    m_editArea->initWidget();
    connect(m_editArea, &LmMathEditWidget::sigRecordBtnClicked, this, &LmMathMainWidget::toggleHistory);
    cardBox->addWidget(m_editArea);

    m_rightPanel = new QWidget(m_background);
    cardBox->addWidget(m_rightPanel);
    auto* right = new QVBoxLayout(m_rightPanel);
    right->setContentsMargins(0, 15, 0, 16);
    right->setSpacing(0);
    // This call also creates m_closeBtn, so it has to come before the button is connected below.
    right->addWidget(buildTopRow());
    right->addSpacing(14);
    buildBasePanel();
    buildAdvancePanel();
    // Agrees with the base radio that buildTopRow() checks. A layout gives a hidden widget no
    // room, so the two panels can share one place in the column.
    m_advancePanel->hide();
    right->addWidget(m_basePanel);
    right->addWidget(m_advancePanel);

    auto* separator = new QLabel(m_rightPanel);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("QLabel{border:1px solid #EAEAEA;}"));
    auto* separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->addWidget(separator);
    right->addLayout(separatorRow);
    right->addSpacing(16);

    m_insertBtn = new QPushButton(tr("insert"), m_rightPanel);
    m_insertBtn->setObjectName(QStringLiteral("insertMath"));
    m_insertBtn->setFocusPolicy(Qt::NoFocus);
    m_insertBtn->setFixedSize(132, 44);
    // A new dialog starts without a formula; onEditChanged() enables the button once the editor's
    // text is more than spacing.
    m_insertBtn->setEnabled(false);
    m_insertBtn->setStyleSheet(QStringLiteral(
        "QPushButton#insertMath{background:#FFFFFF;font-size:16px;color:#DE6F6F;border:1px solid #DE6F6F;"
        "border-radius:5px;}"
        "QPushButton#insertMath:pressed{background:#DE6F6F;color:#FFFFFF;}"
        "QPushButton#insertMath:disabled{background:#FFFFFF;color:#999999;border:1px solid #999999;}"));
    auto* insertRow = new QHBoxLayout;
    insertRow->setContentsMargins(0, 0, 16, 0);
    insertRow->addStretch();
    insertRow->addWidget(m_insertBtn);
    right->addLayout(insertRow);

    // Connecting to the manager rather than to the editor keeps this valid when the editor is set
    // later or replaced. The connection ends with the dialog, though the manager lives on.
    connect(LmMathMLEditManager::instance(), &LmMathMLEditManager::editChanged, this,
            &LmMathMainWidget::onEditChanged);
    connect(m_insertBtn, &QPushButton::clicked, this, &LmMathMainWidget::insert);
    connect(m_closeBtn, &QPushButton::clicked, this, &LmMathMainWidget::closeWindow);

    // Needed before the first history search; closeEvent() is the counterpart.
    LmMathFileDataManager::instance()->openDatabase();
}

LmMathMainWidget::~LmMathMainWidget() = default;

LmHistoryWidget* LmMathMainWidget::historyPopup() const
{
    return m_history;
}

QWidget* LmMathMainWidget::buildTopRow()
{
    auto* row = new QWidget(m_rightPanel);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(19, 0, 23, 0);
    box->setSpacing(0);
    const QString radioStyle =
        QStringLiteral("QPushButton{background:#FFFFFF;border:none;image:url(%1.svg)}"
                       "QPushButton:checked{image:url(%2.svg)}")
            .arg(QStringLiteral(":/math/res/imgs/ID_Mode_NoSelect"), QStringLiteral(":/math/res/imgs/ID_Mode_Select"));
    // Makes one radio with its text. The label is taken by reference to the pointer, so the member
    // passed in is set here and eventFilter() can compare against it later.
    const auto radio = [&](QLabel*& label, const QString& text) {
        auto* button = new QPushButton(row);
        button->setFixedSize(16, 16);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(radioStyle);
        label = new QLabel(text, row);
        label->setFixedHeight(20);
        label->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#333333;}"));
        // A QLabel has no clicked signal, so its presses are caught in eventFilter() and switch
        // the mode as the radio does.
        label->installEventFilter(this);
        box->addWidget(button);
        box->addWidget(label);
        return button;
    };
    m_baseRadio = radio(m_baseLabel, tr("BaseMode"));
    box->addSpacing(14);
    m_advanceRadio = radio(m_advanceLabel, tr("AdvanceMode"));
    box->addStretch();
    m_closeBtn = new QPushButton(row);
    m_closeBtn->setFixedSize(16, 16);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    m_closeBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;image:url(:/math/res/imgs/ID_Close.svg)}"));
    box->addWidget(m_closeBtn);
    m_baseRadio->setChecked(true);
    // A checkable button flips its state before clicked is emitted, so a click on the radio
    // already chosen would leave both off; setBaseMode() sets both states again.
    connect(m_baseRadio, &QPushButton::clicked, this, [this] { setBaseMode(true); });
    connect(m_advanceRadio, &QPushButton::clicked, this, [this] { setBaseMode(false); });
    return row;
}

void LmMathMainWidget::buildBasePanel()
{
    m_basePanel = new QWidget(m_rightPanel);
    auto* box = new QVBoxLayout(m_basePanel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    const QString style = QStringLiteral(
        "QPushButton{background:#F0F0F0;border:none;border-radius:5px;font-size:14px;color:#666666;}"
        "QPushButton:pressed,QPushButton:checked{background:#F17F7F;color:#FFFFFF;}");
    for (int row = 0; row < 2; ++row) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(19, 0, 19, 0);
        line->setSpacing(14);
        // Row 0 takes the indexes 0 to 3 and row 1 takes 4 to 7. The click handler copies i, so
        // each button keeps its own index after the loop.
        for (int i = row * 4; i < row * 4 + 4; ++i) {
            auto* button = new QPushButton(tr(kCategoryTexts[i]), m_basePanel);
            button->setCheckable(true);
            button->setFixedSize(80, 34);
            button->setFocusPolicy(Qt::NoFocus);
            button->setStyleSheet(style);
            connect(button, &QPushButton::clicked, this, [this, i] { chooseCategory(i); });
            m_categoryBtns << button;
            line->addWidget(button);
        }
        box->addLayout(line);
        box->addSpacing(row == 0 ? 10 : 16);
    }
    m_baseStack = new LmMathPushBtnCtrWidget(m_basePanel);
    m_baseStack->setFixedHeight(340);
    m_baseStack->initWidget(true);
    auto* stackBox = new QHBoxLayout;
    stackBox->setContentsMargins(0, 0, 0, 0);
    stackBox->addWidget(m_baseStack);
    box->addLayout(stackBox);
    // The first category is selected directly and not through chooseCategory(), so opening the
    // dialog reports no usage.
    m_categoryBtns.first()->setChecked(true);
    m_baseStack->showBaseGroup(0);
}

void LmMathMainWidget::chooseCategory(int index)
{
    // The buttons are not exclusive by themselves. Clearing them all and then checking the chosen
    // one also restores a selected button that its own click has just switched off.
    for (QPushButton* b : qAsConst(m_categoryBtns))
        b->setChecked(false);
    m_categoryBtns.at(index)->setChecked(true);
    if (isPrepare())
        LmMainController::getInstance()->uploadNormalLog(kUsageCategory + index, QJsonObject());
    m_baseStack->showBaseGroup(index);
}

void LmMathMainWidget::buildAdvancePanel()
{
    m_advancePanel = new QWidget(m_rightPanel);
    auto* box = new QVBoxLayout(m_advancePanel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const char* text : kGroupTexts)
        m_groupNames << tr(text);
    auto* flowBox = new QHBoxLayout;
    flowBox->setContentsMargins(8, 0, 0, 0);
    auto* flow = new FlowLayout(0, 8, 6);
    flowBox->addLayout(flow);
    const QString style = QStringLiteral(
        "QPushButton{background:#F0F0F0;border:none;border-radius:4px;font-size:9px;color:#333333;padding:0 4px;}"
        "QPushButton:pressed,QPushButton:checked{background:#F17F7F;color:#FFFFFF;}");
    m_advanceStack = new LmMathPushBtnCtrWidget(m_advancePanel);
    for (int i = 0; i < m_groupNames.size(); ++i) {
        // Skipping leaves a gap between button position and group: the button for group 30 sits at
        // position 29 in m_groupBtns. The handler below therefore captures the group index and the
        // button itself instead of looking either up by position.
        if (i == kHiddenGroup)
            continue;
        auto* button = new QPushButton(m_groupNames.at(i), m_advancePanel);
        button->setCheckable(true);
        // As wide as its name (at least 42): the flow wraps the row.
        button->setMinimumWidth(42);
        button->setFixedHeight(28);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(style);
        connect(button, &QPushButton::clicked, this, [this, button, i] {
            for (QPushButton* b : qAsConst(m_groupBtns))
                b->setChecked(false);
            button->setChecked(true);
            m_advanceStack->showAdvanceGroup(i);
        });
        m_groupBtns << button;
        flow->addWidget(button);
    }
    box->addLayout(flowBox);
    box->addSpacing(8);
    auto* line = new QLabel(m_advancePanel);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(399, 1);
    line->setStyleSheet(QStringLiteral("QLabel#line{border:1px solid #EAEAEA;}"));
    box->addWidget(line);
    box->addSpacing(2);
    m_advanceStack->setFixedWidth(399);
    m_advanceStack->initWidget(false);
    box->addWidget(m_advanceStack);
    box->addStretch();
    m_groupBtns.first()->setChecked(true);
    m_advanceStack->showAdvanceGroup(0);
}

bool LmMathMainWidget::isBaseMode() const
{
    return m_baseRadio->isChecked();
}

// Sets radios and panels together, so that isBaseMode(), which reads the radio, agrees with the
// panel on show. setChecked() emits no clicked, so the radio handlers are not entered again.
void LmMathMainWidget::setBaseMode(bool base)
{
    m_baseRadio->setChecked(base);
    m_advanceRadio->setChecked(!base);
    m_basePanel->setVisible(base);
    m_advancePanel->setVisible(!base);
}

// Null when the manager holds no editor, after releaseEditor(), or when the widget is of another
// type; callers have to test the result.
EquantoEditWidget* LmMathMainWidget::editor() const
{
    return qobject_cast<EquantoEditWidget*>(LmMathMLEditManager::instance()->editWidget());
}

void LmMathMainWidget::setMathMl(const QString& mathMl)
{
    if (EquantoEditWidget* e = editor())
        e->setMathMl(mathMl);
}

// insert() consults both the editor's font colour and the edit area's chosen colour, so both are
// told.
void LmMathMainWidget::setMathColor(const QColor& color)
{
    if (EquantoEditWidget* e = editor())
        e->setFontColor(color);
    m_editArea->setCheckedColor(color);
}

// The showDialog() here is answered by closeDialog() on each way of closing: insert(),
// closeWindow() and closeEvent().
void LmMathMainWidget::showMathWidget()
{
    show();
    m_editArea->enableVerticalScrollBar();
    showDialog();
}

// Reports one of two usage codes, depending on the scenario; 0 means nothing to report. With
// (114010, 0) the preparation window sends 114010 and the board sends nothing.
void LmMathMainWidget::slotBuriedPoint(int prepareId, int classId)
{
    const int code = isPrepare() ? prepareId : classId;
    if (code != 0)
        LmMainController::getInstance()->uploadNormalLog(code, QJsonObject());
}

// Runs at each change of the formula. Text that is empty apart from spacing disables insertion and
// lists the whole history in a visible popup; other text enables it and searches the history.
// Matches bring the popup up, while an empty result just goes to a popup that already exists and
// never opens one.
void LmMathMainWidget::onEditChanged()
{
    EquantoEditWidget* e = editor();
    if (m_closing || !e)
        return;
    const QString plain = e->getPlanText();
    LmMathFileDataManager* data = LmMathFileDataManager::instance();
    // The entities are removed for this test alone; the search below gets the text as the editor
    // returned it.
    if (withoutSpaces(plain).isEmpty()) {
        m_insertBtn->setEnabled(false);
        if (m_history && m_history->isVisible())
            m_history->setAllRecords(data->getAllRecords());
        return;
    }
    m_insertBtn->setEnabled(true);
    const LmMathFileDataManager::Records found = data->findRecords(plain);
    if (found.isEmpty()) {
        if (m_history)
            m_history->setFoundRecords(found);
        return;
    }
    if (m_history) {
        placeHistory();
        m_history->show();
        m_history->setFoundRecords(found);
        return;
    }
    // The records are captured by value because the local list is gone when the timer fires. With
    // the dialog as context object, the timer's call is dropped if the dialog is destroyed first.
    QTimer::singleShot(kHistoryDelayMs, this, [this, found] {
        // The dialog can start closing within the delay, and a popup must not appear then.
        if (m_closing)
            return;
        LmHistoryWidget* popup = ensureHistory();
        placeHistory();
        popup->show();
        popup->setFoundRecords(found);
    });
}

// Creates the popup on first use and returns the same one afterwards, so several timers pending at
// once still share one popup. The dialog is its parent and deletes it.
LmHistoryWidget* LmMathMainWidget::ensureHistory()
{
    if (!m_history)
        m_history = new LmHistoryWidget(this);
    return m_history;
}

// Puts the popup's right edge at the card's left edge, in screen coordinates. With the card at
// (500, 300) and a popup 200 wide it moves to (300, 290); the 10 upwards equals the layout margin,
// so its top lines up with the window's.
void LmMathMainWidget::placeHistory()
{
    if (!m_history)
        return;
    const QPoint corner = m_background->mapToGlobal(QPoint(0, 0));
    m_history->move(corner - QPoint(m_history->width(), 10));
}

// Shows or hides the popup, then refills it in both cases: the whole history for an empty or
// absent editor, otherwise the matches for the current text. m_history is set by then, since it
// was either visible already or has just been created.
void LmMathMainWidget::toggleHistory()
{
    if (m_closing)
        return;
    if (m_history && m_history->isVisible()) {
        m_history->hide();
    } else {
        ensureHistory();
        placeHistory();
        m_history->show();
    }
    LmMathFileDataManager* data = LmMathFileDataManager::instance();
    EquantoEditWidget* e = editor();
    if (!e || e->isEmpty())
        m_history->setAllRecords(data->getAllRecords());
    else
        m_history->setFoundRecords(data->findRecords(e->getPlanText()));
    if (isPrepare())
        LmMainController::getInstance()->uploadNormalLog(kUsageHistory, QJsonObject());
}

// The clearing has to come first, because editor() returns null once the manager has let go.
// Callers set m_closing beforehand, so an editChanged() raised by the clearing is ignored in
// onEditChanged().
void LmMathMainWidget::releaseEditor()
{
    if (EquantoEditWidget* e = editor())
        e->clear();
    LmMathMLEditManager::instance()->releaseEditWidget();
}

void LmMathMainWidget::insert()
{
    if (m_closing)
        return;
    // Set before anything else, so a second click or an edit during the steps below returns early.
    m_closing = true;
    closeDialog();
    QString mathMl, plain;
    QColor color;
    // The values are copied out while the editor is still held. Without an editor the signal
    // carries empty strings and an invalid colour.
    if (EquantoEditWidget* e = editor()) {
        mathMl = e->getMathMl();
        plain = e->getPlanText();
        color = e->getFontColor();
    }
    // Without a colour picked the formula takes the page's ink (an invalid
    // colour says so).
    if (!m_editArea->chosenColor().isValid())
        color = QColor();
    emit sigInsertMathBtnClicked(mathMl, plain, color);
    releaseEditor();
    // closeEvent() runs within this call, finds m_closing set and goes straight to closing the
    // database.
    close();
}

// Closes without emitting the insert signal, so the formula is dropped; otherwise the steps match
// insert().
void LmMathMainWidget::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    closeDialog();
    releaseEditor();
    close();
}

// Switches the mode on a press of any mouse button on either label. The event is passed on rather
// than consumed.
bool LmMathMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_baseLabel)
            setBaseMode(true);
        else if (watched == m_advanceLabel)
            setBaseMode(false);
    }
    return QWidget::eventFilter(watched, event);
}

// The window has no title bar, so a left press that its child widgets leave unhandled starts a
// drag. The position kept is relative to the window.
void LmMathMainWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmMathMainWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // Keeps the grabbed point under the cursor: pressed at (30, 20) in the window with the
        // cursor now at (530, 320) on the screen, the window goes to (500, 300). A visible popup
        // has to follow, as its position is absolute.
        move(event->globalPos() - m_pressPos);
        if (m_history && m_history->isVisible())
            placeHistory();
    }
    QWidget::mouseMoveEvent(event);
}

void LmMathMainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button ends the drag, not just the left one.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void LmMathMainWidget::closeEvent(QCloseEvent* event)
{
    // A window closed from outside still gives its editor back and lifts
    // the dimming.
    if (!m_closing) {
        m_closing = true;
        closeDialog();
        releaseEditor();
    }
    // Reached on every way of closing, since insert() and closeWindow() leave this step to the
    // event.
    LmMathFileDataManager::instance()->closeDatabase();
    QWidget::closeEvent(event);
}
