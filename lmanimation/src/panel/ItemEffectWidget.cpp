/*
 * Shows the effects of the selected items in three sections, one per action, and applies what the
 * teacher changes there. Each section keeps its type, duration and direction beside its controls;
 * a click, a chosen direction or a finished duration edit updates that state, and applyEffect
 * sends it on as one record. syncEffectData runs the other way and fills state and controls from
 * the selection's records. m_remembered holds a direction per type across both paths, so a type
 * chosen again returns with the direction last used.
 */
#include "ItemEffectWidget.h"
#include "ItemController.h"
#include "ItemEffectTypes.h"
#include "PanelCalls.h"
#include "PanelControls.h"
#include "PanelStyle.h"

#include "LmMainController.h"

#include "LmPluginKit.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Usage-log code of a chosen effect type: this plus the type.
constexpr int kTypeLogBase = 121008;
// The time a section's new effect gets before any time was edited or shown.
constexpr int kStartDuration = 600;

QString key(const char* k)
{
    return QLatin1String(k);
}

// The in, doing and out variants of a family share one picture. An unknown type gives an empty
// name.
QString iconOf(int type)
{
    switch (type) {
    case ET_None: return QStringLiteral("item_none.svg");
    case ET_DanIn:
    case ET_DanOut: return QStringLiteral("item_dan.svg");
    case ET_ShuttersIn:
    case ET_ShuttersOut: return QStringLiteral("item_shutters.svg");
    case ET_EraseIn:
    case ET_EraseOut: return QStringLiteral("item_erase.svg");
    case ET_FloatIn:
    case ET_FloatOut: return QStringLiteral("item_float.svg");
    case ET_ScaleIn:
    case ET_ScaleOut: return QStringLiteral("item_scale.svg");
    case ET_RotateIn:
    case ET_RotateDoing:
    case ET_RotateOut: return QStringLiteral("item_rotate.svg");
    case ET_DropIn:
    case ET_BounceDoing:
    case ET_JumpOut: return QStringLiteral("item_jump.svg");
    case ET_FlashDoing: return QStringLiteral("item_flash.svg");
    case ET_ShakeDoing: return QStringLiteral("item_shake.svg");
    case ET_HeartbeatDoning: return QStringLiteral("item_heartbeat.svg");
    default: return QString();
    }
}

// ET_DropIn hides the duration row, yet its record still carries the section's duration.
bool showsDuration(int type)
{
    return type != ET_None && type != ET_DropIn;
}

// The types whose record carries a direction, per action.
bool hasDirection(int action, int type)
{
    if (action == EA_In)
        return type == ET_ShuttersIn || type == ET_EraseIn || type == ET_FloatIn;
    if (action == EA_Out)
        return type == ET_ShuttersOut || type == ET_EraseOut || type == ET_FloatOut || type == ET_JumpOut;
    return false;
}

// Indexed by action, so its order must match EA_In, EA_Doing, EA_Out. The suffix also ends the
// object names, and the on_cbDrct..._activated slots are found through "cbDrct" plus this suffix.
const char* const kSuffix[] = {"In", "Doing", "Out"};

QLabel* rowLabel(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(title, parent);
    label->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;"));
    return label;
}

} // namespace

// State and controls of one action. The structs belong to m_sections and are deleted in the
// destructor, while the widgets belong to their Qt parents.
struct ItemEffectWidget::Section
{
    int action = EA_In;
    int type = ET_None;
    // Milliseconds, while the slider and the spin box work in seconds.
    int duration = kStartDuration;
    int direction = 0;
    ButtonGroup* group = nullptr;
    QWidget* durationRow = nullptr;
    QWidget* directionRow = nullptr;
    Slider* slider = nullptr;
    QDoubleSpinBox* spin = nullptr;
    ComboBox* combo = nullptr;
};

ItemEffectWidget::ItemEffectWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemEffectWidget"));
    resize(535, 653);
    setAttribute(Qt::WA_TranslucentBackground);
    ItemController::instance(); // fills the name tables and type lists
    // Each directional type starts with a direction, so fillDirections has one to preselect before
    // the teacher has chosen any.
    m_remembered = {{ET_ShuttersIn, ED_Horizontal}, {ET_EraseIn, ED_L2R},  {ET_FloatIn, ED_L2R},
                    {ET_ShuttersOut, ED_Horizontal}, {ET_EraseOut, ED_L2R}, {ET_FloatOut, ED_L2R},
                    {ET_JumpOut, ED_L2R}};

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* contents = new QWidget(m_scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:transparent;}"));
    auto* layout = new QVBoxLayout(contents);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 15, 20, 15);
    // Sections are appended in action order, and m_sections.at(action) relies on that: the action
    // is the index.
    for (int action = EA_In; action <= EA_Out; ++action) {
        buildSection(action, layout);
        if (action != EA_Out) {
            auto* line = new QWidget(contents);
            line->setObjectName(action == EA_In ? QStringLiteral("wdL1") : QStringLiteral("wdL2"));
            line->setFixedHeight(2);
            line->setAttribute(Qt::WA_StyledBackground);
            line->setStyleSheet(QStringLiteral("background:#D7D7D7;"));
            layout->addWidget(line);
        }
    }
    layout->addStretch();
    m_scroll->setWidget(contents);
    grid->addWidget(m_scroll, 0, 0);

    // The area's own bar is replaced by a thin one over its right edge.
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("overlayScrollBar"));
    m_scrollBar->setStyleSheet(PanelStyle::overlayScrollBar());
    m_scrollBar->hide();
    grid->addWidget(m_scrollBar, 0, 0, Qt::AlignRight);
    QScrollBar* own = m_scroll->verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        m_scrollBar->setRange(minimum, maximum);
        m_scrollBar->setPageStep(m_scroll->verticalScrollBar()->pageStep());
        m_scrollBar->setVisible(maximum != 0);
    });
    // The two bars drive each other; the loop ends because setValue emits nothing when the value
    // is unchanged.
    connect(own, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);

    connect(m_sections.at(EA_In)->group, &ButtonGroup::idClicked, this, &ItemEffectWidget::onInClicked);
    connect(m_sections.at(EA_Doing)->group, &ButtonGroup::idClicked, this, &ItemEffectWidget::onDoClicked);
    connect(m_sections.at(EA_Out)->group, &ButtonGroup::idClicked, this, &ItemEffectWidget::onOutClicked);
    connect(m_sections.at(EA_In)->combo, &ComboBox::sync, this, &ItemEffectWidget::onSyncDrctUIIn);
    connect(m_sections.at(EA_Doing)->combo, &ComboBox::sync, this, &ItemEffectWidget::onSyncDrctUIDoing);
    connect(m_sections.at(EA_Out)->combo, &ComboBox::sync, this, &ItemEffectWidget::onSyncDrctUIOut);
    // Must follow the building of the sections: it links the slots named on_... to children that
    // already exist with the matching object name.
    QMetaObject::connectSlotsByName(this);
}

ItemEffectWidget::~ItemEffectWidget()
{
    // A spin box losing its focus while the panel goes commits nothing.
    for (Section* s : qAsConst(m_sections))
        disconnect(s->spin, nullptr, this, nullptr);
    qDeleteAll(m_sections);
}

void ItemEffectWidget::buildSection(int action, QVBoxLayout* layout)
{
    QWidget* contents = layout->parentWidget();
    auto* section = new Section;
    section->action = action;
    m_sections << section;
    const QString suffix = QLatin1String(kSuffix[action]);

    auto* header = new QLabel(ItemController::actionNames.value(action), contents);
    header->setObjectName(QStringLiteral("lb") + suffix);
    header->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;"));
    layout->addWidget(header);

    auto* host = new QWidget(contents);
    host->setObjectName(QStringLiteral("wd") + suffix);
    auto* grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(16);
    section->group = new ButtonGroup(this);
    const QList<int>& types = action == EA_In      ? ItemController::inTypes
                              : action == EA_Doing ? ItemController::doingTypes
                                                   : ItemController::outTypes;
    for (int i = 0; i < types.size(); ++i) {
        const int type = types.at(i);
        QPushButton* button = PanelStyle::typeButton(iconOf(type), ItemController::typeNames.value(type), host);
        button->setObjectName(QStringLiteral("pb%1Type%2").arg(suffix).arg(type));
        // Four buttons to a row: the sixth type, i = 5, goes to row 1, column 1.
        grid->addWidget(button, i / 4, i % 4, Qt::AlignLeft);
        // The type itself is the button's id, so idClicked hands typeClicked the type without a
        // lookup.
        section->group->addButton(button, type);
    }
    layout->addWidget(host);

    section->durationRow = new QWidget(contents);
    section->durationRow->setObjectName(QStringLiteral("wdDuration") + suffix);
    auto* durationLayout = new QHBoxLayout(section->durationRow);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    durationLayout->setSpacing(20);
    durationLayout->addWidget(lmTranslated(rowLabel(QString(), section->durationRow), "ItemEffectWidget", QT_TRANSLATE_NOOP("ItemEffectWidget", "时长")));
    durationLayout->addStretch();
    section->slider = new Slider(section->durationRow);
    section->slider->setObjectName(QStringLiteral("hs") + suffix);
    section->slider->setMinimumWidth(100);
    durationLayout->addWidget(section->slider, 1);
    section->spin = PanelStyle::durationSpinBox(section->durationRow);
    section->spin->setObjectName(QStringLiteral("sb") + suffix);
    durationLayout->addWidget(section->spin);
    layout->addWidget(section->durationRow);

    section->directionRow = new QWidget(contents);
    section->directionRow->setObjectName(QStringLiteral("wdDirect") + suffix);
    auto* directionLayout = new QHBoxLayout(section->directionRow);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    directionLayout->setSpacing(0);
    directionLayout->addWidget(lmTranslated(rowLabel(QString(), section->directionRow), "ItemEffectWidget", QT_TRANSLATE_NOOP("ItemEffectWidget", "方向")));
    directionLayout->addStretch();
    section->combo = new ComboBox(section->directionRow);
    section->combo->setObjectName(QStringLiteral("cbDrct") + suffix);
    section->combo->setFixedSize(180, 30);
    directionLayout->addWidget(section->combo);
    layout->addWidget(section->directionRow);

    // Start values are set before the connections below exist, so they reach neither the spin box
    // nor applyEffect.
    section->group->setCheckedId(ET_None);
    section->durationRow->hide();
    section->directionRow->hide();
    section->slider->setRange(0.1, 15.0);
    section->slider->setValue(0.5);

    // Slider and spin box follow each other on every change, but an effect is applied only when
    // the slider is released or the spin box edit ends, so a drag makes one record and not one per
    // step. editingFinished also comes when the box loses focus, even without a changed value.
    connect(section->slider, &Slider::valueChanged, section->spin, &QDoubleSpinBox::setValue);
    connect(section->spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), section->slider, &Slider::setValue);
    connect(section->slider, &Slider::sliderReleased, this,
            [this, section] { durationChanged(section->action, section->slider->value()); });
    connect(section->spin, &QDoubleSpinBox::editingFinished, this,
            [this, section] { durationChanged(section->action, section->spin->value()); });
}

// Pairs of the stored direction and its shown name. The way-out types store the same values as the
// way-in ones and differ only in the name: for ET_EraseOut, ED_L2R is listed with the name of
// ED_L2R_OUT. A type without directions gives an empty list.
QList<QPair<int, QString>> ItemEffectWidget::directionEntries(int type)
{
    ItemController::instance();
    auto name = [](int direction) { return ItemController::directionNames.value(direction); };
    switch (type) {
    case ET_ShuttersIn:
    case ET_ShuttersOut:
        return {{ED_Horizontal, name(ED_Horizontal)}, {ED_Verticality, name(ED_Verticality)}};
    case ET_EraseIn:
    case ET_FloatIn:
        return {{ED_L2R, name(ED_L2R)}, {ED_R2L, name(ED_R2L)}, {ED_T2B, name(ED_T2B)}, {ED_B2T, name(ED_B2T)}};
    case ET_EraseOut:
    case ET_FloatOut:
    case ET_JumpOut:
        return {{ED_L2R, name(ED_L2R_OUT)},
                {ED_R2L, name(ED_R2L_OUT)},
                {ED_T2B, name(ED_T2B_OUT)},
                {ED_B2T, name(ED_B2T_OUT)}};
    default:
        return {};
    }
}

// Depends on the numbering of the ED_ values: for the out action a value up to ED_B2T takes the
// name filed one number higher, all others their own. Renumbering the values can change the labels
// here, but not in directionEntries, which names each constant.
QString ItemEffectWidget::directionLabel(int action, int direction)
{
    ItemController::instance();
    if (action == EA_Out && direction <= ED_B2T)
        return ItemController::directionNames.value(direction + 1);
    return ItemController::directionNames.value(direction);
}

// The order counts. The type is stored first because fillDirections and effectRecord read it, and
// the directions are filled before applyEffect so the record has the direction that belongs to the
// new type. On a new widget, clicking ET_EraseIn shows both rows, preselects ED_L2R and applies
// 600 ms.
void ItemEffectWidget::typeClicked(int action, int id)
{
    Section* s = m_sections.at(action);
    s->type = id;
    s->durationRow->setVisible(showsDuration(id));
    s->directionRow->setVisible(hasDirection(action, id));
    if (hasDirection(action, id))
        fillDirections(action);
    applyEffect(action);
    // A type numbered 5, say, is logged as 121013; choosing none is not logged.
    if (id != ET_None)
        LmMainController::getInstance()->uploadNormalLog(kTypeLogBase + id, QJsonObject());
}

void ItemEffectWidget::onInClicked(int id)
{
    typeClicked(EA_In, id);
}

void ItemEffectWidget::onDoClicked(int id)
{
    typeClicked(EA_Doing, id);
}

void ItemEffectWidget::onOutClicked(int id)
{
    typeClicked(EA_Out, id);
}

// Rebuilds the list for the section's current type, with the remembered direction as the marked
// entry. It also runs on the box's sync signal, which matters after syncEffectData, as that sets
// the box's text alone and leaves its entries as they were.
void ItemEffectWidget::fillDirections(int action)
{
    Section* s = m_sections.at(action);
    if (!hasDirection(action, s->type))
        return;
    s->direction = rememberedDirection(s->type);
    s->combo->clear();
    for (const auto& entry : directionEntries(s->type))
        s->combo->addItem(entry.second, entry.first, entry.first == s->direction);
}

void ItemEffectWidget::onSyncDrctUIIn()
{
    fillDirections(EA_In);
}

void ItemEffectWidget::onSyncDrctUIDoing()
{
    // Emphasis effects have no direction.
}

void ItemEffectWidget::onSyncDrctUIOut()
{
    fillDirections(EA_Out);
}

// The choice is stored under the type as well, so going to another type and back finds it again.
void ItemEffectWidget::directionChosen(int action, int value)
{
    Section* s = m_sections.at(action);
    s->direction = value;
    m_remembered.insert(s->type, value);
    applyEffect(action);
}

void ItemEffectWidget::on_cbDrctIn_activated(int index)
{
    // The argument is used as the direction value itself, not as a row number, whatever its name
    // says.
    directionChosen(EA_In, index);
}

void ItemEffectWidget::on_cbDrctDoing_activated(int index)
{
    directionChosen(EA_Doing, index);
}

void ItemEffectWidget::on_cbDrctOut_activated(int index)
{
    directionChosen(EA_Out, index);
}

// Turns seconds into the record's milliseconds, 1.5 into 1500, and applies at once. The whole
// record is sent, not just the duration, so type and direction go with it.
void ItemEffectWidget::durationChanged(int action, double seconds)
{
    m_sections.at(action)->duration = int(seconds * 1000);
    applyEffect(action);
}

void ItemEffectWidget::onInDurationChanged(double value)
{
    durationChanged(EA_In, value);
}

void ItemEffectWidget::onDoingDurationChanged(double value)
{
    durationChanged(EA_Doing, value);
}

void ItemEffectWidget::onOutDurationChanged(double value)
{
    durationChanged(EA_Out, value);
}

// With ET_None the record holds the type and action only. Otherwise the direction key is always
// present, but with an invalid value for types without one, which syncEffectData reads as no
// direction row. Every such record has the page trigger and an empty source, since a section keeps
// no trigger of its own.
QVariantHash ItemEffectWidget::effectRecord(int action) const
{
    const Section* s = m_sections.at(action);
    if (s->type == ET_None)
        return {{key(EffectKey::Type), int(ET_None)}, {key(EffectKey::Action), action}};
    return {{key(EffectKey::Duration), s->duration},
            {key(EffectKey::Direction), hasDirection(action, s->type) ? QVariant(s->direction) : QVariant()},
            {key(EffectKey::Type), s->type},
            {key(EffectKey::Trigger), int(ETR_Page)},
            {key(EffectKey::TriggerSource), QString()},
            {key(EffectKey::Action), action}};
}

void ItemEffectWidget::applyEffect(int action)
{
    // Keeps an action out of range from reaching m_sections.at() in effectRecord, which requires a
    // valid index.
    if (action < EA_In || action > EA_Out)
        return;
    PanelCalls::current()->applyToSelection(effectRecord(action));
}

// lsData is indexed by action; with fewer than three records the remaining sections stay as they
// are. A missing value hides or unchecks its control but leaves the section's stored value
// untouched. The slider and spin box updates apply nothing, since applying hangs on sliderReleased
// and editingFinished and not on valueChanged.
void ItemEffectWidget::syncEffectData(const QList<QVariantHash>& lsData)
{
    for (int action = EA_In; action <= EA_Out && action < lsData.size(); ++action) {
        Section* s = m_sections.at(action);
        const QVariantHash& record = lsData.at(action);
        const QVariant type = record.value(key(EffectKey::Type));
        if (!type.isValid()) {
            s->group->clearChecked();
        } else {
            s->group->setCheckedId(type.toInt());
            s->type = type.toInt();
        }
        const QVariant duration = record.value(key(EffectKey::Duration));
        if (!duration.isValid()) {
            s->durationRow->hide();
        } else {
            s->duration = duration.toInt();
            s->durationRow->show();
            // A stored 600 is shown as 0.6.
            s->slider->setValue(s->duration / 1000.0);
            s->spin->setValue(s->duration / 1000.0);
        }
        const QVariant direction = record.value(key(EffectKey::Direction));
        if (!direction.isValid()) {
            s->directionRow->hide();
        } else {
            s->direction = direction.toInt();
            // The record's direction becomes the remembered one, so fillDirections does not put an
            // older choice back. Without a type in the record, s->type may belong to an earlier
            // selection, and nothing is stored under it.
            if (type.isValid())
                m_remembered.insert(s->type, s->direction);
            s->directionRow->show();
            s->combo->setText(directionLabel(action, s->direction));
        }
    }
}

// value() gives null for an action without a section, where at() would not allow it; the result is
// then -1.
int ItemEffectWidget::sectionType(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->type : -1;
}

int ItemEffectWidget::sectionDuration(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->duration : -1;
}

int ItemEffectWidget::sectionDirection(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->direction : -1;
}

ButtonGroup* ItemEffectWidget::typeGroup(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->group : nullptr;
}

ComboBox* ItemEffectWidget::directionBox(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->combo : nullptr;
}

Slider* ItemEffectWidget::durationSlider(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->slider : nullptr;
}

QDoubleSpinBox* ItemEffectWidget::durationSpinBox(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->spin : nullptr;
}

// The row is hidden, not deleted, when the type shows no duration, so the pointer stays usable
// across type changes.
QWidget* ItemEffectWidget::durationRow(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->durationRow : nullptr;
}

QWidget* ItemEffectWidget::directionRow(int action) const
{
    return m_sections.value(action) ? m_sections.at(action)->directionRow : nullptr;
}
