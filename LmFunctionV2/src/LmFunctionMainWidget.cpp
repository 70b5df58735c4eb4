/*
 * Builds the dialog in which the user composes up to MaxRows functions, sees them plotted live and
 * sends them off as one graph. Preset buttons, the add button and setInitData() create edit rows;
 * a row's edit signal leads to editChanged(), which creates or changes the curve in the shared
 * PlotView and records whether the formula is valid. The list m_rows is the central state: a row's
 * index is its position there plus one, and its function id links it to its curve, with -1 meaning
 * no curve yet. insertFunctions() finally reads rows and plot range and emits sigInsertFunc.
 * initUi() has to run before the other methods that touch rows or plot.
 */
#include "LmFunctionMainWidget.h"

#include "LmFunctionItemKinds.h"
#include "LmFunctionPlotTools.h"
#include "LmFunctionRightEdit.h"
#include "LmMainController.h"
#include "LmMathMLParse.h"
#include "LmScenario.h"
#include "MathPlotLog.h"
#include "PlotView.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr char kImgs[] = ":/function/res/imgs/";

// The path carries no file extension; the style sheets add ".svg", which lets a caller append a
// suffix to the name first.
QString img(const char* name)
{
    return QLatin1String(kImgs) + QLatin1String(name);
}

QString labelStyle(const QString& colour)
{
    return QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:14px;color:%1}").arg(colour);
}

// Adds ".svg" itself, so the path must come without it: a path ending in "ID_Linear" loads
// "ID_Linear.svg".
QString iconLabelStyle(const QString& path)
{
    return QStringLiteral("QLabel{background:rgba(0,0,0,0);image:url(%1.svg)}").arg(path);
}

// One button of the left column. The text is the untranslated source string, which initLeftWgt()
// passes through tr(); the code is the number logged when the button is used.
struct Preset
{
    const char* text;
    const char* icon;
    const char* formula;
    int code;
};

// The order here is the order of the buttons from top to bottom and of presetFormulas().
// QT_TRANSLATE_NOOP only marks the names for translation, so the table holds plain source strings
// and does not depend on the language at start-up.
const Preset kPresets[] = {
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Linear"), "ID_Linear",
     "<math display = 'block'><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></math>", 115002},
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Quadratic"), "ID_Quadratic",
     "<math display = 'block'><mrow><msup><mi>x</mi><mn>2</mn></msup></mrow></math>", 115003},
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Power"), "ID_Power",
     "<math display = 'block'><mrow><msup><mi>x</mi><mrow><mo>&minus;</mo><mn>1</mn></mrow></msup></mrow></math>",
     115004},
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Index"), "ID_Index",
     "<math display = 'block'><mrow><msup><mn>2</mn><mi>x</mi></msup></mrow></math>", 115005},
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Logarithm"), "ID_Logarithm",
     "<math display = 'block'><mrow><msub><mi>log</mi><mn>2</mn></msub><mrow><mi>x</mi></mrow></mrow></math>", 115006},
    {QT_TRANSLATE_NOOP("LmFunctionMainWidget", "Triangle"), "ID_Triangle",
     "<math display = 'block'><mrow><mi>sin</mi><mo>(</mo><mi>x</mi><mo>)</mo></mrow></math>", 115007},
};

// Builds the text handed to the plotter: the parser turns the MathML into an equation text and
// "y=" goes in front. The same text is stored as the function's name in the inserted list, so
// setInitData() can plot it again without parsing.
QString functionName(const QString& mathMl)
{
    return QStringLiteral("y=%1").arg(LmMathMLParse::instance()->parseMathMLToEquanto(mathMl));
}
} // namespace

// ---- LmFunctionTitle

LmFunctionTitle::LmFunctionTitle(QWidget* parent) : QWidget(parent), m_window(parent) {}

LmFunctionTitle::~LmFunctionTitle() = default;

void LmFunctionTitle::initUi()
{
    auto* title = new QLabel(tr("Function"), this);
    title->setFixedHeight(24);
    title->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:none;font-size:17px;color:#333333;}"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeBtn"));
    m_close->setFixedSize(25, 25);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;padding:4px;border:none;image:url(%1.svg)}")
                               .arg(img("ID_Close")));
    // The title bar only reports the click; the dialog decides what closing involves.
    connect(m_close, &QPushButton::clicked, this, &LmFunctionTitle::sigCloseWgt);
    auto* divider = new QLabel(this);
    divider->setFixedHeight(2);
    divider->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border-bottom:1px solid #E4E4E4;}"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(18, 0, 17, 0);
    row->setSpacing(0);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 11, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addSpacing(7);
    layout->addWidget(divider);
    layout->addStretch();
}

void LmFunctionTitle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The press point is kept in the title bar's own coordinates, which is what the move
        // handler subtracts.
        m_pressPos = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmFunctionTitle::mouseMoveEvent(QMouseEvent* event)
{
    // The title bar travels with the window, so event->pos() is measured anew after each move and
    // the difference is just the step still missing. Pressed at (40, 10) and now at (45, 12), the
    // window shifts by (5, 2) and the grabbed point is under the cursor again.
    if (m_dragging && m_window)
        m_window->move(m_window->pos() + event->pos() - m_pressPos);
    QWidget::mouseMoveEvent(event);
}

void LmFunctionTitle::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

// ---- LmFunctionMainWidget

LmFunctionMainWidget::LmFunctionMainWidget(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LmFunctionMainWidget"));
    setWindowTitle(tr("Form"));
    // This calls the static function of this class, which hides QWidget::palette(), and stores the
    // list of row colours.
    m_palette = palette();
    // The window itself stays see-through, so that only the rounded panel and its shadow show.
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt::Dialog makes this a window of its own even with a parent, so its position is in screen
    // coordinates. Without a frame, dragging is left to LmFunctionTitle.
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // close() also destroys the dialog, so anything a receiver needs must be sent before it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The layout margins of 8 leave a panel of 894 by 651. The side columns take 109 and 257 of
    // the width, and title, gap and bottom bar take 50, 6 and 66 of the height, which leaves 528
    // by 529 for the plot frame.
    setFixedSize(910, 667);
}

LmFunctionMainWidget::~LmFunctionMainWidget()
{
    // The plot is a child widget and still exists here, since QWidget deletes children only after
    // this body. It is null if initUi() never ran.
    if (m_plot) {
        // The plotter's shared range settings go back to their defaults.
        m_plot->resetPlotRange();
    }
}

// Row colours in order of preference: a new row takes the entry at its own position unless another
// row already uses it, as getEditColor() works out.
QStringList LmFunctionMainWidget::palette()
{
    return {QStringLiteral("#333333"), QStringLiteral("#37CB65"), QStringLiteral("#9282E6"),
            QStringLiteral("#E39A48"), QStringLiteral("#4889E3"), QStringLiteral("#3EC8C8")};
}

QStringList LmFunctionMainWidget::presetFormulas()
{
    QStringList list;
    for (const Preset& p : kPresets)
        list << QLatin1String(p.formula);
    return list;
}

// Builds the parts from the outside in. The panel and the plot must exist before the init helpers
// run, because these use them as parents or work on them, and the layouts come last because they
// need all the columns.
void LmFunctionMainWidget::initUi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The ratio is cut to a whole number, so a screen at 1.5 gives 1. Without a primary screen the
    // value is 1 too.
    qApp->setProperty("screenDpi", screen ? int(screen->devicePixelRatio()) : 1);

    m_panel = new QWidget(this);
    // The selector in the panel's style sheet goes by this object name, which keeps the rounded
    // border off the child widgets.
    m_panel->setObjectName(QStringLiteral("LmFunctionMainWidget"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        QStringLiteral("QWidget#LmFunctionMainWidget{border:none;border-radius:8px;background:#FFFFFF;}"));
    // The layout margin of 8 around the panel is the room this shadow is drawn in.
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(16);
    m_panel->setGraphicsEffect(shadow);

    // The title bar remembers the parent given here as the window to drag. The panel's layout
    // later makes the panel its parent, but the dragged window stays this dialog.
    m_title = new LmFunctionTitle(this);
    m_title->initUi();
    m_title->setFixedHeight(50);
    // closeDialog() has to come first, because close() starts the deletion of the dialog.
    // insertFunctions() keeps the same order.
    connect(m_title, &LmFunctionTitle::sigCloseWgt, this, [this] {
        closeDialog();
        close();
    });

    m_plotFrame = new QWidget(m_panel);
    m_plotFrame->setObjectName(QStringLiteral("backPlot"));
    m_plotFrame->setAttribute(Qt::WA_StyledBackground);
    m_plotFrame->setStyleSheet(QStringLiteral("QWidget#backPlot{background:#FFFFFF;border: 1px solid #979797;}"));
    m_plotFrame->setFocusPolicy(Qt::ClickFocus);
    m_plot = new PlotView(m_plotFrame);
    m_plot->setObjectName(QStringLiteral("plotWidget"));
    // The range settings are shared between plots, so a new dialog starts from the defaults and
    // not from what another plot left behind.
    m_plot->resetPlotRange();
    m_plot->setCrosshairEnabled(false);
    auto* plotLayout = new QHBoxLayout(m_plotFrame);
    // One pixel on each side keeps the frame's border from being covered by the plot.
    plotLayout->setContentsMargins(1, 1, 1, 1);
    plotLayout->setSpacing(0);
    plotLayout->addWidget(m_plot);

    initLeftWgt();
    initRightWgt();
    initPlotTools();
    initBottomWgt();

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(m_leftColumn);
    middle->addWidget(m_plotFrame);
    middle->addWidget(m_rightColumn);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_title);
    panelLayout->addSpacing(6);
    panelLayout->addLayout(middle);
    panelLayout->addWidget(m_bottomBar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
}

// Makes one preset button with the icon above its text; the caller connects it and adds it to the
// column. The path comes without ".svg". m_leftColumn must exist, as it becomes the parent.
QPushButton* LmFunctionMainWidget::createPresetButton(const QString& icon, const QString& text)
{
    auto* button = new QPushButton(m_leftColumn);
    button->setFixedSize(84, 84);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setObjectName(QStringLiteral("toolBtn"));
    button->setStyleSheet(QStringLiteral("QPushButton#toolBtn{background:#FFFFFF;border:none;border-radius:3px;}"
                                         "QPushButton#toolBtn:pressed{background:#FFCFCF;}"
                                         "QPushButton#toolBtn:hover{background:#FFCFCF;}"));
    // Plain labels ignore mouse presses, so a click on the icon or the text still reaches the
    // button beneath.
    auto* iconLabel = new QLabel(button);
    iconLabel->setFixedSize(51, 49);
    iconLabel->setStyleSheet(iconLabelStyle(icon));
    auto* textLabel = new QLabel(text, button);
    textLabel->setFixedSize(84, 20);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:14px;color: #333333;}"));
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(iconLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(3);
    layout->addWidget(textLabel, 0, Qt::AlignHCenter);
    return button;
}

void LmFunctionMainWidget::initLeftWgt()
{
    m_leftColumn = new QWidget(m_panel);
    m_leftColumn->setObjectName(QStringLiteral("leftWgt"));
    m_leftColumn->setFixedWidth(109);
    auto* layout = new QVBoxLayout(m_leftColumn);
    layout->setContentsMargins(5, 0, 21, 0);
    layout->setSpacing(0);
    bool first = true;
    for (const Preset& p : kPresets) {
        // Stretch goes only between buttons, so the first sits at the top edge, the last at the
        // bottom, and the spare height is shared evenly by the gaps.
        if (!first)
            layout->addStretch();
        first = false;
        QPushButton* button = createPresetButton(img(p.icon), tr(p.text));
        m_presetButtons << button;
        layout->addWidget(button);
        // Formula and code are copied into the lambda, so each button keeps its own values after
        // the loop has moved on.
        const QString formula = QLatin1String(p.formula);
        const int code = p.code;
        connect(button, &QPushButton::clicked, this, [this, formula, code] {
            updateFunctionView(formula);
            LmMainController* c = LmMainController::getInstance();
            // Use of a preset is logged only in the prepare scenario; the plot is updated in
            // either case.
            if (c->getScenarioType() == LmScenarioPrepare)
                c->uploadNormalLog(code, QJsonObject());
        });
    }
}

// Builds the row list and the placeholder in the same place, with the add button below. One of the
// two is meant to show at a time, and updateEditListView() switches between them. The scroll area
// starts hidden, as there are no rows yet.
void LmFunctionMainWidget::initRightWgt()
{
    m_rightColumn = new QWidget(m_panel);
    m_rightColumn->setObjectName(QStringLiteral("rightWgt"));
    m_rightColumn->setAttribute(Qt::WA_StyledBackground);
    m_rightColumn->setFixedWidth(257);
    m_rightColumn->setStyleSheet(
        QStringLiteral("QWidget#rightWgt{background:#FFFFFF;border-bottom:1px solid #979797;}"));

    m_rowScroll = new QScrollArea(m_rightColumn);
    m_rowScroll->setObjectName(QStringLiteral("editList"));
    m_rowScroll->setFocusPolicy(Qt::ClickFocus);
    m_rowScroll->setStyleSheet(QStringLiteral("QScrollArea#editList{background:rgba(0,0,0,0);border:none;}"));
    m_rowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arguments go by number, not by position in the text: %1 is 4, the handle's radius, and
    // %2 is 10, the bar's width. With 2 pixels of padding the handle is 8 wide, so a radius of 4
    // rounds its ends fully.
    m_rowScroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:%2px;padding-right:2px;background:transparent;border:none;}"
                       "QScrollBar::handle:vertical{background:rgba(0,0,0,0.2);border-radius:%1px;}"
                       "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,0.3);}"
                       "QScrollBar::handle:vertical:pressed{background:rgba(0,0,0,0.4);}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
            .arg(4)
            .arg(10));
    m_rowScroll->hide();

    m_rowList = new QWidget;
    m_rowList->setObjectName(QStringLiteral("functionListWgt"));
    m_rowList->setStyleSheet(QStringLiteral("QWidget#functionListWgt{background:#FFFFFF;border:none;}"));
    m_rowList->setFixedWidth(m_rightColumn->width());
    // The scroll area does not resize its widget, so this height is kept by hand: it starts at 0
    // and must be set again whenever rows come, go or change height.
    m_rowList->setFixedHeight(0);
    m_rowScroll->setWidget(m_rowList);
    m_rowLayout = new QVBoxLayout(m_rowList);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // Rows gather at the top of the list and do not spread over its height.
    m_rowLayout->setAlignment(Qt::AlignTop);

    m_placeholder = new QWidget(m_rightColumn);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setFixedWidth(m_rightColumn->width());
    auto* noIcon = new QLabel(m_placeholder);
    noIcon->setFixedSize(48, 48);
    noIcon->setStyleSheet(iconLabelStyle(img("ID_No_FunctionList")));
    auto* noText = new QLabel(tr("left select or add"), m_placeholder);
    noText->setFixedHeight(20);
    noText->setAlignment(Qt::AlignCenter);
    noText->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 14px;color: #999999;}"));
    auto* placeholderLayout = new QVBoxLayout(m_placeholder);
    placeholderLayout->setContentsMargins(0, 0, 0, 0);
    placeholderLayout->setSpacing(0);
    placeholderLayout->addStretch();
    placeholderLayout->addWidget(noIcon, 0, Qt::AlignHCenter);
    placeholderLayout->addSpacing(15);
    placeholderLayout->addWidget(noText, 0, Qt::AlignHCenter);
    placeholderLayout->addStretch();

    // The add button has to be made before the layout below takes it in.
    initAddFuncBtn();

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_rowScroll);
    top->addWidget(m_placeholder);
    auto* layout = new QVBoxLayout(m_rightColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_addButton, 0, Qt::AlignHCenter);
    layout->addSpacing(7);
    setCount(0);
}

// The button's face consists of four labels, so that the count can have a colour of its own, as in
// "add function 2/6". The states are styled by enableAddFuncBtn() and disableAddFuncBtn().
void LmFunctionMainWidget::initAddFuncBtn()
{
    m_addButton = new QPushButton(m_rightColumn);
    m_addButton->setObjectName(QStringLiteral("addFuncBtn"));
    m_addButton->setFixedSize(160, 38);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addIcon = new QLabel(m_addButton);
    m_addIcon->setFixedSize(16, 16);
    m_addText = new QLabel(tr("add function"), m_addButton);
    m_addText->setFixedHeight(38);
    m_addCount = new QLabel(m_addButton);
    m_addCount->setFixedHeight(38);
    m_addMax = new QLabel(QStringLiteral("/6"), m_addButton);
    m_addMax->setFixedHeight(38);
    auto* layout = new QHBoxLayout(m_addButton);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_addIcon);
    layout->addSpacing(4);
    layout->addWidget(m_addText);
    layout->addWidget(m_addCount);
    layout->addWidget(m_addMax);
    layout->addStretch();
    connect(m_addButton, &QPushButton::clicked, this, &LmFunctionMainWidget::addFunction);
    // Comes last, because it styles and fills all the labels created above.
    enableAddFuncBtn();
}

// Shows the button as usable and takes the count from m_rows, so a caller that removes a row must
// take it out of the list first.
void LmFunctionMainWidget::enableAddFuncBtn()
{
    m_addButton->setEnabled(true);
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton#addFuncBtn{background:#FFFFFF;border: 1px solid #DE6F6F;border-radius: 5px;}"));
    m_addIcon->setStyleSheet(iconLabelStyle(img("ID_Function_Add")));
    m_addText->setStyleSheet(labelStyle(QStringLiteral("#333333")));
    m_addCount->setStyleSheet(labelStyle(QStringLiteral("#DE6F6F")));
    m_addCount->setText(QString::number(m_rows.size()));
    m_addMax->setStyleSheet(labelStyle(QStringLiteral("#333333")));
    // Remembers the intended state, which addFunction() reads when its short lock ends.
    m_addEnabled = true;
}

// The look of a full list: grey colours, the icon variant with "_D" before the extension, and a
// fixed count of 6. The button stays off until enableAddFuncBtn() runs, for example after a row
// was removed.
void LmFunctionMainWidget::disableAddFuncBtn()
{
    m_addButton->setEnabled(false);
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton#addFuncBtn{background:#FFFFFF;border: 1px solid #999999;border-radius: 5px;}"));
    m_addIcon->setStyleSheet(iconLabelStyle(img("ID_Function_Add") + QStringLiteral("_D")));
    m_addText->setStyleSheet(labelStyle(QStringLiteral("#999999")));
    m_addCount->setStyleSheet(labelStyle(QStringLiteral("#999999")));
    m_addCount->setText(QStringLiteral("6"));
    m_addMax->setStyleSheet(labelStyle(QStringLiteral("#999999")));
    m_addEnabled = false;
}

void LmFunctionMainWidget::setCount(int n)
{
    if (m_addCount)
        m_addCount->setText(QString::number(n));
}

void LmFunctionMainWidget::initBottomWgt()
{
    m_bottomBar = new QWidget(m_panel);
    m_bottomBar->setObjectName(QStringLiteral("bottomWgt"));
    m_bottomBar->setFixedHeight(66);
    m_insertButton = new QPushButton(tr("insert"), m_bottomBar);
    m_insertButton->setObjectName(QStringLiteral("insertFunc"));
    m_insertButton->setFocusPolicy(Qt::ClickFocus);
    m_insertButton->setCursor(Qt::PointingHandCursor);
    m_insertButton->setFixedSize(114, 38);
    m_insertButton->setStyleSheet(QStringLiteral(
        "QPushButton#insertFunc{background:#FFFFFF;color:#DE6F6F;font-size:16px;border:1px solid #DE6F6F;"
        "border-radius:5px;}"
        "QPushButton#insertFunc:hover,QPushButton#insertFunc:pressed{background:#DE6F6F;color:#FFFFFF;}"
        "QPushButton#insertFunc:disabled{background:#FFFFFF;color:#999999;border:1px solid #999999;}"));
    connect(m_insertButton, &QPushButton::clicked, this, &LmFunctionMainWidget::insertFunctions);
    m_errorLabel = new QLabel(tr("Function Error"), m_bottomBar);
    m_errorLabel->setFixedHeight(20);
    m_errorLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:14px;color:#DB4545;}"));
    // Hidden explicitly, because isErrorShown() asks for exactly this flag.
    m_errorLabel->hide();
    auto* layout = new QHBoxLayout(m_bottomBar);
    layout->setContentsMargins(0, 14, 29, 14);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_errorLabel);
    layout->addSpacing(25);
    layout->addWidget(m_insertButton);
}

void LmFunctionMainWidget::initPlotTools()
{
    // The tools get the address of m_gridOn, not a copy, so the flag must stay in place as long as
    // they use it.
    LmFunctionPlotTools::build(m_plot, &m_gridOn, nullptr);
}

void LmFunctionMainWidget::setPlotView(const QString& minX, const QString& minY, const QString& maxX,
                                       const QString& maxY)
{
    // A range the plotter refuses leads to the default range and not to a half-applied one. Before
    // initUi() there is no plot and the call does nothing.
    if (m_plot && !m_plot->setPlotRange(minX, minY, maxX, maxY))
        m_plot->resetPlotRange();
}

void LmFunctionMainWidget::showWidget()
{
    // Centred over the board, whichever caller opened it.
    if (QWidget* parent = parentWidget()) {
        // The dialog is a window of its own, so the parent's centre has to be turned into screen
        // coordinates. With that centre at (960, 540), the 910 by 667 dialog goes to (505, 207),
        // halves being rounded down.
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
    showDialog();
}

bool LmFunctionMainWidget::isErrorShown() const
{
    // Asks isHidden() and not isVisible(), since a label counts as invisible while the dialog
    // itself is not on screen.
    return m_errorLabel && !m_errorLabel->isHidden();
}

// Creates a row, appends it to m_rows and connects its signals. Colour, formula, function id and
// the place in the layout are left to the caller.
LmFunctionRightEdit* LmFunctionMainWidget::createEditWgt()
{
    auto* row = new LmFunctionRightEdit(m_rowList);
    row->initUi();
    if (!m_isNewFunction)
        row->setEditExistingMode();
    m_rows << row;
    // Set after the append, so indexes count from 1: the first row gets 1 and is found at
    // m_rows[0].
    row->setIndex(m_rows.size());
    connect(row, &LmFunctionRightEdit::sigClose, this, &LmFunctionMainWidget::removeRow);
    connect(row, &LmFunctionRightEdit::sigEditChanged, this, &LmFunctionMainWidget::editChanged);
    connect(row, &LmFunctionRightEdit::sigUpdateCheckErrorView, this, &LmFunctionMainWidget::updateErrorView);
    connect(row, &LmFunctionRightEdit::sigKeyBoardBtnClicked, this, &LmFunctionMainWidget::keyBoardClicked);
    connect(row, &LmFunctionRightEdit::sigEditHeightChanged, this, &LmFunctionMainWidget::updateEditListHeight);
    return row;
}

// Chooses a colour no other row has, if one is left. Say rows 1 to 3 have the first three colours
// and row 1 is removed: the next row asks for position 2, finds #9282E6 taken and gets #333333,
// the first free one. If all are taken, the colour of the position is used twice. A row without a
// colour, such as the one just created, does not count.
QString LmFunctionMainWidget::getEditColor(int index) const
{
    const QString candidate = index >= 0 && index < m_palette.size() ? m_palette.at(index) : QStringLiteral("#333333");
    QStringList used;
    for (LmFunctionRightEdit* row : m_rows) {
        if (!row->color().isEmpty())
            used << row->color();
    }
    if (!used.contains(candidate))
        return candidate;
    for (const QString& c : m_palette) {
        if (!used.contains(c))
            return c;
    }
    return candidate;
}

void LmFunctionMainWidget::addFunction()
{
    // Locked for 100 ms so that a fast double click adds one row, not two. The timer restores
    // m_addEnabled and not simply true, so a list that became full keeps its button off. With this
    // as context, the timer does nothing once the dialog is gone.
    m_addButton->setEnabled(false);
    QTimer::singleShot(100, this, [this] { m_addButton->setEnabled(m_addEnabled); });
    if (m_rows.size() < MaxRows) {
        // The other rows' keyboards are closed first, so that only the new row's is open.
        for (LmFunctionRightEdit* row : qAsConst(m_rows))
            row->showKeyBoard(false);
        // No curve is made here: it is created in editChanged() when the row reports an edit with
        // id -1.
        LmFunctionRightEdit* row = createEditWgt();
        // The new row is already in m_rows, so size minus one is its own position.
        row->setColor(getEditColor(m_rows.size() - 1));
        m_rowLayout->addWidget(row);
        updateEditListHeight();
        row->show();
        row->showKeyBoard(true);
    }
    if (m_rows.size() >= MaxRows)
        disableAddFuncBtn();
    setCount(m_rows.size());
    if (m_rows.size() >= MaxRows)
        m_addCount->setText(QStringLiteral("6"));
    updateEditListView();
}

// Brings a row's curve in line with its formula. The index counts from 1; one below that or past
// the end is ignored. Without a curve (id -1) one is created and its id stored in the row;
// otherwise the existing curve is changed under the same id.
void LmFunctionMainWidget::editChanged(int index, int funcId, const QString& mathMl)
{
    if (index < 1) {
        qCDebug(lcMathPlot) << "sigEditChanged index:" << index;
        return;
    }
    LmFunctionRightEdit* row = m_rows.value(index - 1);
    if (!row)
        return;
    const QString name = functionName(mathMl);
    if (funcId == -1) {
        qCDebug(lcMathPlot) << "iFuncId==-1,shoud create createFunction:" << name;
        const int id = m_plot->createFunction(QColor(row->color()), name, QString(), Function::Cartesian);
        qCDebug(lcMathPlot) << "create createFunction get funcId:" << id;
        if (id == -1) {
            // The row keeps its id of -1, so the next edit tries to create the curve again.
            row->setValid(false);
        } else {
            row->setValid(true);
            row->setFuncId(id);
        }
    } else {
        // A refused change leaves the id with the row, so a later correction changes the same
        // curve.
        const bool ok = m_plot->changeFunction(QColor(row->color()), funcId, name, Function::Cartesian);
        row->setValid(ok);
        qCDebug(lcMathPlot) << "changeFunction state = " << ok;
    }
    updateErrorView();
}

// One invalid row is enough to show the error and lock the insert button. With no rows at all
// nothing is invalid, and the button stays usable.
void LmFunctionMainWidget::updateErrorView()
{
    bool allValid = true;
    for (LmFunctionRightEdit* row : qAsConst(m_rows)) {
        if (!row->isValid())
            allValid = false;
    }
    m_errorLabel->setVisible(!allValid);
    m_insertButton->setEnabled(allValid);
}

// Takes a row out of list, layout and plot. The row leaves m_rows first, because the height, the
// numbering and the count on the add button are all worked out from what remains.
void LmFunctionMainWidget::removeRow(int index, int funcId)
{
    qCDebug(lcMathPlot) << "remove biao da shi index:" << index;
    if (index < 1 || index > m_rows.size())
        return;
    LmFunctionRightEdit* row = m_rows.takeAt(index - 1);
    m_rowLayout->removeWidget(row);
    row->hide();
    updateEditListHeight();
    if (funcId != -1) {
        qCDebug(lcMathPlot) << "removeFunctionPlot curFuncId:" << funcId;
        m_plot->removeFunctionPlot(funcId);
    }
    row->showKeyBoard(false);
    // This slot runs from the row's own close signal, so the row may only be deleted once control
    // is back in the event loop.
    row->deleteLater();
    // Closes the gap in the numbering: after row 2 of 3 is removed, the old row 3 becomes 2.
    // Signals carry these indexes, so stale ones would reach the wrong row.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setIndex(i + 1);
    enableAddFuncBtn();
    // Removing a row can end an error but not cause one, so the check is needed only while the
    // error shows.
    if (isErrorShown())
        updateErrorView();
    updateEditListView();
}

// Closes the keyboards of all other rows, then toggles that of the clicked one, so a second click
// on the same row closes it again.
void LmFunctionMainWidget::keyBoardClicked(int index)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i != index - 1)
            m_rows.at(i)->showKeyBoard(false);
    }
    if (LmFunctionRightEdit* row = m_rows.value(index - 1))
        row->switchKeyBoard();
}

// Sums the row heights. Rows also trigger this when their own height changes, as the scroll area
// would otherwise keep the old extent.
void LmFunctionMainWidget::updateEditListHeight()
{
    int h = 0;
    for (LmFunctionRightEdit* row : qAsConst(m_rows))
        h += row->height();
    m_rowList->setFixedHeight(h);
}

// Shows either the list or the placeholder. The conditions only avoid setting a state that already
// holds; they use isHidden(), which also works before the dialog is on screen.
void LmFunctionMainWidget::updateEditListView()
{
    const bool none = m_rows.isEmpty();
    if (m_rowScroll->isHidden() != none)
        m_rowScroll->setVisible(!none);
    if (m_placeholder->isHidden() == none)
        m_placeholder->setVisible(none);
}

void LmFunctionMainWidget::insertFunctions()
{
    closeDialog();
    QJsonArray list;
    // A single blank row counts as no function and gives an empty list, for which
    // LmFunctionImpl::insertFunction() places nothing.
    if (!(m_rows.size() == 1 && m_rows.first()->isEmpty())) {
        for (LmFunctionRightEdit* row : qAsConst(m_rows)) {
            const QString mathMl = row->getMathMl();
            QJsonObject entry;
            // Name and MathML are both stored: the name is plotted when the graph is edited again,
            // the MathML fills the edit row.
            entry.insert(QLatin1String(LmFunctionList::Name), functionName(mathMl));
            entry.insert(QLatin1String(LmFunctionList::MathMl), mathMl);
            entry.insert(QLatin1String(LmFunctionList::Color), row->color());
            list.append(entry);
        }
    }
    // The range is read at this moment, so panning and zooming done in the dialog carry over to
    // the graph.
    const QString minX = m_plot->minXText();
    const QString minY = m_plot->minYText();
    const QString maxX = m_plot->maxXText();
    const QString maxY = m_plot->maxYText();
    qCDebug(lcMathPlot) << "insert func List:" << list;
    qCDebug(lcMathPlot) << "insert sigInsertFunc item plot(minX,minY,maxX,maxY):" << minX << minY << maxX << maxY;
    // Sent before close(), and in the order minX, minY, maxX, maxY that the receiving slot
    // expects.
    emit sigInsertFunc(minX, minY, maxX, maxY, list);
    close();
}

// Fills the dialog from an existing function list, replacing the rows present. Entries past
// MaxRows are not read. The stored name goes to the plotter as it is, and the stored colour is
// kept without asking getEditColor().
void LmFunctionMainWidget::setInitData(const QJsonArray& functions)
{
    qCDebug(lcMathPlot) << "edit function plot by item:" << functions;
    for (LmFunctionRightEdit* row : qAsConst(m_rows)) {
        m_rowLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // Cleared before the new rows are created, since createEditWgt() derives their indexes from
    // the size of the list.
    m_rows.clear();
    updateEditListHeight();
    int h = 0;
    for (int i = 0; i < functions.size() && i < MaxRows; ++i) {
        const QJsonObject entry = functions.at(i).toObject();
        const QString colour = entry.value(QLatin1String(LmFunctionList::Color)).toString();
        LmFunctionRightEdit* row = createEditWgt();
        const int id = m_plot->createFunction(QColor(colour), entry.value(QLatin1String(LmFunctionList::Name)).toString(),
                                              QString(), Function::Cartesian);
        row->setColor(colour);
        row->insertMathMl(entry.value(QLatin1String(LmFunctionList::MathMl)).toString(), false);
        row->setFuncId(id);
        m_rowLayout->addWidget(row);
        h += row->height();
    }
    m_rowList->setFixedHeight(h);
    updateEditListView();
    setCount(m_rows.size());
    if (m_rows.size() < MaxRows)
        enableAddFuncBtn();
    else
        disableAddFuncBtn();
}

// Puts a preset formula into the first row that can take it: one without a curve, or one whose
// text is empty. If row 1 holds a formula and row 2 was just added, the preset goes to row 2. Only
// if no row fits is a new one made, and with the list full nothing is added.
void LmFunctionMainWidget::updateFunctionView(const QString& mathMl)
{
    const QString name = functionName(mathMl);
    qCDebug(lcMathPlot) << "MathML:" << mathMl << "after parse:" << name;
    // Starts as true only for a list beyond the limit, which skips both the search and the new
    // row.
    bool taken = m_rows.size() > MaxRows;
    for (int i = 0; !taken && i < m_rows.size(); ++i) {
        LmFunctionRightEdit* row = m_rows.at(i);
        if (row->funcId() == -1) {
            for (LmFunctionRightEdit* r : qAsConst(m_rows))
                r->showKeyBoard(false);
            const int id = m_plot->createFunction(QColor(row->color()), name, QString(), Function::Cartesian);
            row->insertMathMl(mathMl, true);
            row->setFuncId(id);
            taken = true;
        } else if (row->isEmpty()) {
            // The emptied row still owns a curve, so that curve is changed and its id and colour
            // stay.
            m_plot->changeFunction(QColor(row->color()), row->funcId(), name, Function::Cartesian);
            row->insertMathMl(mathMl, true);
            taken = true;
        } else {
            row->show();
        }
    }
    if (!taken && m_rows.size() < MaxRows) {
        for (LmFunctionRightEdit* r : qAsConst(m_rows))
            r->showKeyBoard(false);
        LmFunctionRightEdit* row = createEditWgt();
        // Asked before setColor(), so the new row has no colour yet that could count as taken.
        const QString colour = getEditColor(m_rows.size() - 1);
        const int id = m_plot->createFunction(QColor(colour), name, QString(), Function::Cartesian);
        row->setColor(colour);
        row->insertMathMl(mathMl, true);
        row->setFuncId(id);
        m_rowLayout->addWidget(row);
        updateEditListHeight();
        row->show();
    }
    setCount(m_rows.size());
    if (m_rows.size() >= MaxRows)
        disableAddFuncBtn();
    updateEditListView();
}

// Logs one of two codes, depending on the scenario. A code of 0 means nothing is logged there: (0,
// n) logs n outside the prepare scenario and nothing within it.
void LmFunctionMainWidget::slotBuriedPoint(int prepareId, int classId)
{
    LmMainController* c = LmMainController::getInstance();
    if (c->getScenarioType() == LmScenarioPrepare) {
        if (prepareId != 0)
            c->uploadNormalLog(prepareId, QJsonObject());
    } else if (classId != 0) {
        c->uploadNormalLog(classId, QJsonObject());
    }
}
