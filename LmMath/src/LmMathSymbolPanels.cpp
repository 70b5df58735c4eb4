/*
 * Builds panels of symbol buttons from JSON button files and sends the MathML of a chosen button
 * or listed formula to the editor. LmMathPushBtnCtrWidget turns an index into a file path and puts
 * the panel for it into its stack; the panel then fills itself through lmLoadButtonFile. Both
 * kinds of panel end at insertIntoEditor, so neither keeps a pointer to the editor. Each
 * initWidget works once and ignores later calls. It has to run before the show methods, which
 * otherwise do nothing, and before addCommonFormulas, which needs the model made there.
 */
#include "LmMathSymbolPanels.h"

#include "EquantoBtn.h"
#include "FlowLayout.h"
#include "LmEquantoModel.h"
#include "LmMathLog.h"
#include "LmMathMLEditManager.h"

#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr char kButtonFolder[] = ":/math/res/imgs/buttonJson";
constexpr char kAdvanceFolder[] = ":/math/res/imgs/AdvancedMode/buttonsJson";
constexpr int kButtonSize = 49;
// The 409 pixel scroll area less the 10 pixel scroll bar, so the bar does not cover the last
// column.
constexpr int kContentWidth = 399;
// Gives the file names tab0 to tab35.
constexpr int kAdvanceCount = 36;
// This table and kBaseGroups share one index and need kBaseCount entries each: index 2 means
// UpDown.json here and the group "subscript" there. Entry 0 is a filler, as baseFile and
// baseGroupName treat index 0 apart.
const char* const kBaseFiles[] = {"", "Fraction", "UpDown", "Radical", "Triangle", "Brackets", "Exponential", "Other"};
const char* const kBaseGroups[] = {"", "fraction", "subscript", "Radical", "trigonometric", "brackets", "Exponential", "Other"};

const char kBackStyle[] = "QWidget#backWgt{background:#FFFFFF}";
const char kBarStyle[] = "QScrollBar:vertical{width:10px;background:transparent;border:none;}"
                         "QScrollBar::handle:vertical{background:rgba(0,0,0,0.2);border-radius:4px;min-height:20px;}"
                         "QScrollBar::add-line,QScrollBar::sub-line{height:0px;border:none;}"
                         "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}";

// Without an edit widget in the manager the click has no effect.
void insertIntoEditor(const QString& mathMl)
{
    LmMathMLEditManager* manager = LmMathMLEditManager::instance();
    if (manager->editWidget())
        manager->insertMathMl(mathMl);
}

// Adds the whole row to the layout but returns only the label, so a caller can hide the text by
// itself.
QWidget* headerRow(const QString& text, QWidget* parent, QVBoxLayout* into)
{
    auto* label = new QLabel(text, parent);
    label->setFixedHeight(20);
    label->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#333333;}"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(19, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label);
    row->addStretch();
    into->addLayout(row);
    return label;
}

// Gives the panel its layout, so it may run only once per panel: Qt refuses a second layout on the
// same widget. The guards in both initWidget methods see to that.
QWidget* backWidget(QWidget* panel)
{
    auto* back = new QWidget(panel);
    // Has to match the selector in kBackStyle, which keeps the white background rule from reaching
    // child widgets.
    back->setObjectName(QStringLiteral("backWgt"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QLatin1String(kBackStyle));
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(back);
    return back;
}
} // namespace

QList<EquantoBtn*> lmLoadButtonFile(const QString& filePath, QWidget* parent, FlowLayout* flow)
{
    QList<EquantoBtn*> buttons;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lmMathLog) << "button file not read:" << filePath;
        return buttons;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // Broken JSON ends here too, since fromJson then returns a null document. An empty array
    // passes and gives an empty list without a log line.
    if (!doc.isArray()) {
        qCWarning(lmMathLog) << "button file is not a list of buttons:" << filePath;
        return buttons;
    }
    const QJsonArray rows = doc.array();
    for (const QJsonValue& value : rows) {
        // An entry that is not an object becomes an empty one, and missing keys read as empty text
        // or 0, so each entry still yields a button.
        const QJsonObject row = value.toObject();
        EquantoBtnInfo info;
        info.image = row.value(QStringLiteral("image")).toString();
        info.mathml = row.value(QStringLiteral("mathml")).toString();
        info.name = row.value(QStringLiteral("name")).toString();
        info.key = row.value(QStringLiteral("key")).toInt();
        info.w = row.value(QStringLiteral("w")).toInt();
        info.h = row.value(QStringLiteral("h")).toInt();
        auto* button = new EquantoBtn(parent);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setBtnInfo(info);
        flow->addWidget(button);
        // With parent as the context object, the connection ends when the parent is destroyed,
        // although the receiver is a free function.
        QObject::connect(button, &EquantoBtn::insertMathMl, parent, &insertIntoEditor);
        buttons << button;
    }
    return buttons;
}

LmBaseSymbolWidget::LmBaseSymbolWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void LmBaseSymbolWidget::initWidget(const QString& filePath)
{
    // A second call is ignored even with another path; showing another file takes a new panel, as
    // in showAdvanceGroup.
    if (m_backWgt)
        return;
    m_filePath = filePath;
    m_backWgt = backWidget(this);
    m_scroll = new QScrollArea(m_backWgt);
    m_scroll->setStyleSheet(QStringLiteral("border:none;background:#FFFFFF"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setStyleSheet(QLatin1String(kBarStyle));
    m_scroll->setFixedWidth(409);
    m_content = new QWidget;
    m_content->setStyleSheet(QStringLiteral("background:#FFFFFF"));
    m_content->setFixedWidth(kContentWidth);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    m_header = headerRow(tr("ID_All_Symbol_Text"), m_content, content);
    // The advanced panels are told apart by their path alone: kAdvanceFolder contains this text,
    // so renaming that folder would bring the header back.
    m_header->setVisible(!filePath.contains(QLatin1String("AdvancedMode")));
    content->addSpacing(10);
    m_flow = new FlowLayout(2, 0, 0);
    content->addLayout(m_flow);
    m_buttons = lmLoadButtonFile(filePath, m_content, m_flow);
    // Has to follow the loading, because the flow can only measure buttons it already holds. The
    // 30 is the header's 20 plus the spacing of 10.
    m_content->setFixedHeight(m_flow->heightForWidth(kContentWidth) + 30);
    // The content was made without a parent; from here the scroll area owns it.
    m_scroll->setWidget(m_content);
    auto* back = new QVBoxLayout(m_backWgt);
    back->setContentsMargins(0, 0, 0, 0);
    back->setSpacing(0);
    back->addWidget(m_scroll);
}

LmFormulaCtrWidget::LmFormulaCtrWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
}

void LmFormulaCtrWidget::initWidget(const QString& filePath, const QString& groupName)
{
    if (m_backWgt)
        return;
    m_filePath = filePath;
    m_groupName = groupName;
    m_backWgt = backWidget(this);
    auto* box = new QVBoxLayout(m_backWgt);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    headerRow(tr("ID_Base_Symbol_Text"), m_backWgt, box);
    box->addSpacing(10);
    m_flow = new FlowLayout(2, 0, 0);
    box->addLayout(m_flow);
    m_buttons = lmLoadButtonFile(filePath, m_backWgt, m_flow);
    box->addSpacing(10);
    headerRow(tr("ID_Commonly_Text"), m_backWgt, box);
    box->addSpacing(10);
    m_list = new QListView(m_backWgt);
    m_list->setStyleSheet(QStringLiteral("border:none;"));
    m_list->verticalScrollBar()->setStyleSheet(QLatin1String(kBarStyle));
    m_model = new LmEquantoFilterModel(this);
    m_model->setSortByPath(false);
    m_list->setModel(m_model);
    auto* delegate = new LmEquantoItemDelegate(this);
    delegate->setItemSize(QSize(m_list->width(), 40));
    m_list->setItemDelegate(delegate);
    connect(delegate, &LmEquantoItemDelegate::insertMathMl, this, &insertIntoEditor);
    // The stretch of 1 gives the list the height left over by the rows above.
    box->addWidget(m_list, 1);
}

// Appends to the model without looking for duplicates, so a second call with the same groups lists
// each formula twice.
void LmFormulaCtrWidget::addCommonFormulas(const QList<EquantoGroupData>& groups)
{
    for (const EquantoGroupData& group : groups) {
        // The match is exact, including upper and lower case, so the names in kBaseGroups must be
        // spelled as in the group data.
        if (group.name != m_groupName)
            continue;
        for (const EquantoCommonData& formula : group.formulas)
            m_model->listModel()->addRecord({formula.svgPath, formula.mathml, formula.plainText, QString()});
    }
}

LmMathPushBtnCtrWidget::LmMathPushBtnCtrWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

// Index 3 gives ":/math/res/imgs/buttonJson/Radical.json"; an index outside 0 to 7 gives an empty
// path.
QString LmMathPushBtnCtrWidget::baseFile(int index)
{
    if (index == 0)
        return QStringLiteral("%1/BaseSymbol.json").arg(QLatin1String(kButtonFolder));
    if (index < 0 || index >= kBaseCount)
        return QString();
    return QStringLiteral("%1/%2.json").arg(QLatin1String(kButtonFolder), QLatin1String(kBaseFiles[index]));
}

QString LmMathPushBtnCtrWidget::baseGroupName(int index)
{
    return index > 0 && index < kBaseCount ? QLatin1String(kBaseGroups[index]) : QString();
}

// Does no range check; showAdvanceGroup tests its index against m_advanceFiles instead.
QString LmMathPushBtnCtrWidget::advanceFile(int index)
{
    return QStringLiteral("%1/%2.json").arg(QLatin1String(kAdvanceFolder), QStringLiteral("tab%1").arg(index));
}

void LmMathPushBtnCtrWidget::initWidget(bool baseMode)
{
    if (m_stack)
        return;
    // The mode is settled here for good. A base stack keeps m_advanceFiles empty, which makes
    // showAdvanceGroup return at once for any index.
    if (baseMode) {
        m_groups = equantoCommonList();
    } else {
        for (int i = 0; i < kAdvanceCount; ++i)
            m_advanceFiles << QStringLiteral("tab%1").arg(i);
    }
    m_stack = new QStackedWidget(this);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_stack);
}

void LmMathPushBtnCtrWidget::showBaseGroup(int index)
{
    if (!m_stack || index < 0 || index >= kBaseCount)
        return;
    // A category is read from its file on first display only; later calls just switch to the kept
    // page.
    if (!m_base[index]) {
        if (index == 0) {
            auto* panel = new LmBaseSymbolWidget(m_stack);
            panel->initWidget(baseFile(0));
            m_base[0] = panel;
        } else {
            auto* panel = new LmFormulaCtrWidget(m_stack);
            panel->initWidget(baseFile(index), baseGroupName(index));
            panel->addCommonFormulas(m_groups);
            m_base[index] = panel;
        }
        m_stack->addWidget(m_base[index]);
    }
    m_stack->setCurrentWidget(m_base[index]);
}

void LmMathPushBtnCtrWidget::showAdvanceGroup(int index)
{
    if (!m_stack || index < 0 || index >= m_advanceFiles.size())
        return;
    if (m_advance) {
        // removeWidget only takes the page out of the stack and does not delete it. deleteLater
        // then waits for the event loop, so a handler of the old panel that is still running can
        // finish.
        m_stack->removeWidget(m_advance);
        m_advance->deleteLater();
    }
    m_advance = new LmBaseSymbolWidget(m_stack);
    m_advance->initWidget(QStringLiteral("%1/%2.json").arg(QLatin1String(kAdvanceFolder), m_advanceFiles.at(index)));
    m_stack->addWidget(m_advance);
    m_stack->setCurrentWidget(m_advance);
}

QWidget* LmMathPushBtnCtrWidget::currentPanel() const
{
    // Also null while the stack has no page, that is, before the first show call.
    return m_stack ? m_stack->currentWidget() : nullptr;
}

QWidget* LmMathPushBtnCtrWidget::basePanel(int index) const
{
    // Null as well for a valid category that has not been displayed yet.
    return index >= 0 && index < kBaseCount ? m_base[index] : nullptr;
}
