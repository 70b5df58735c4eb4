/*
 * Builds the transition page and keeps its type, duration and direction as the settings shown.
 * User actions change one of these and then send the whole record to SceneController, which stores
 * and previews it. Stored records come back through syncSceneEffect, which sets the members and
 * controls without committing anything. Durations are milliseconds in the members and in records
 * but seconds in the slider and spin box, so each crossing converts by 1000.
 */
#include "SceneEffectWidget.h"
#include "PanelControls.h"
#include "PanelStyle.h"
#include "SceneBase.h"
#include "SceneController.h"

#include "LmMainController.h"

#include "LmPluginKit.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Usage-log code of a chosen transition type: this plus the type.
constexpr int kTypeLogBase = 121001;
// In milliseconds. The 0.5 s set on the slider and the spin box and the initial m_duration of 500
// express the same start value and have to change with it.
constexpr int kStartDuration = 500;

// Indexed by transition type, so the order is that of SceneEffectType: type 2, push, takes
// page_push.svg. A new type needs an entry here, because the constructor reads the array without a
// bounds check.
const char* const kTypeIcons[] = {"page_none.svg",   "page_dan.svg",   "page_push.svg",   "page_rotate.svg",
                                  "page_split.svg",  "page_float.svg", "page_circle.svg", "page_rect.svg"};

bool hasDirection(int type)
{
    return type == SET_Push || type == SET_UnCover;
}

QLabel* rowLabel(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(title, parent);
    label->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;"));
    return label;
}

} // namespace

SceneEffectWidget::SceneEffectWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SceneEffectWidget"));
    resize(421, 414);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* title = lmTranslated(new QLabel(this), "SceneEffectWidget", QT_TRANSLATE_NOOP("SceneEffectWidget", "页面切换"));
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;"));
    layout->addWidget(title);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("wdPage"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    m_group = new ButtonGroup(this);
    // This call must come before the static lists are read; before the controller is built they
    // are empty and no button would be made.
    SceneController::instance(); // fills the name tables
    const QList<int> types = SceneController::sceneEffectTypes;
    for (int i = 0; i < types.size(); ++i) {
        const int type = types.at(i);
        QPushButton* button = PanelStyle::typeButton(QLatin1String(kTypeIcons[type]),
                                                     SceneController::sceneEffectTypeNames.value(type), page);
        button->setObjectName(QStringLiteral("pbType%1").arg(type));
        // Four buttons to a row: the sixth one, i = 5, lands in row 1, column 1. The transition
        // type serves as the button's id, so onTypeClicked receives the type itself.
        grid->addWidget(button, i / 4, i % 4, Qt::AlignLeft);
        m_group->addButton(button, type);
    }
    // The empty fifth column takes the spare width, which keeps the four button columns together
    // on the left.
    grid->setColumnStretch(4, 1);
    layout->addWidget(page);

    m_durationRow = new QWidget(this);
    m_durationRow->setObjectName(QStringLiteral("wdDuration"));
    auto* durationLayout = new QHBoxLayout(m_durationRow);
    durationLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    durationLayout->setSpacing(20);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* timeLabel = lmTranslated(rowLabel(QString(), m_durationRow), "SceneEffectWidget", QT_TRANSLATE_NOOP("SceneEffectWidget", "时间"));
    timeLabel->setObjectName(QStringLiteral("label_14"));
    durationLayout->addWidget(timeLabel);
    durationLayout->addStretch();
    m_slider = new Slider(m_durationRow);
    m_slider->setObjectName(QStringLiteral("hsDuration"));
    m_slider->setMinimumWidth(100);
    durationLayout->addWidget(m_slider, 1);
    m_spin = PanelStyle::durationSpinBox(m_durationRow);
    m_spin->setObjectName(QStringLiteral("sbDuration"));
    durationLayout->addWidget(m_spin);
    layout->addWidget(m_durationRow);

    m_directionRow = new QWidget(this);
    m_directionRow->setObjectName(QStringLiteral("wdDirection"));
    auto* directionLayout = new QHBoxLayout(m_directionRow);
    directionLayout->setObjectName(QStringLiteral("horizontalLayout"));
    directionLayout->setSpacing(0);
    directionLayout->setContentsMargins(0, 0, 0, 10);
    QLabel* directionLabel = lmTranslated(rowLabel(QString(), m_directionRow), "SceneEffectWidget", QT_TRANSLATE_NOOP("SceneEffectWidget", "方向"));
    directionLabel->setObjectName(QStringLiteral("label_13"));
    directionLayout->addWidget(directionLabel);
    directionLayout->addStretch();
    m_combo = new ComboBox(m_directionRow);
    m_combo->setObjectName(QStringLiteral("cbDrct"));
    m_combo->setFixedSize(180, 30);
    directionLayout->addWidget(m_combo);
    layout->addWidget(m_directionRow);

    auto* applyAll = lmTranslated(new QPushButton(this), "SceneEffectWidget", QT_TRANSLATE_NOOP("SceneEffectWidget", "应用到全部"));
    applyAll->setObjectName(QStringLiteral("pbApplyAll"));
    applyAll->setFixedHeight(32);
    applyAll->setStyleSheet(QStringLiteral("QPushButton{background:#E4E6EB;border:none;border-radius:3px;"
                                           "font-size:16px;color:#333333;}"
                                           "QPushButton:pressed{color:#D56A6A;}"));
    layout->addWidget(applyAll);
    layout->addStretch();

    // The start state is set before the connections below, so building the page reaches none of
    // the slots and commits nothing.
    m_group->setCheckedId(SET_None);
    m_durationRow->hide();
    m_directionRow->hide();
    m_slider->setRange(0.1, 15.0);
    m_slider->setValue(0.5);

    connect(m_group, &ButtonGroup::idClicked, this, &SceneEffectWidget::onTypeClicked);
    // The slider and the spin box mirror each other. The circle ends because a spin box emits
    // valueChanged only when its value really changes.
    connect(m_slider, &Slider::valueChanged, m_spin, &QDoubleSpinBox::setValue);
    connect(m_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_slider, &Slider::setValue);
    // Moving the slider just updates the spin box; the commit waits for the release, so a drag
    // does not fill the undo history with its intermediate values. The spin box likewise commits
    // on Enter or on losing the focus, not at each step.
    connect(m_slider, &Slider::sliderReleased, this, [this] { onDurationChanged(m_slider->value()); });
    connect(m_spin, &QDoubleSpinBox::editingFinished, this, [this] { onDurationChanged(m_spin->value()); });
    connect(m_combo, &ComboBox::sync, this, &SceneEffectWidget::onSyncDrctUI);
    // Finds cbDrct and pbApplyAll by object name and connects their on_... slots, so it must run
    // after both are created and named.
    QMetaObject::connectSlotsByName(this);
}

// The child widgets are destroyed by the QWidget base, after this body has run. A signal from the
// spin box at that point would call a lambda working on an object already partly gone.
SceneEffectWidget::~SceneEffectWidget()
{
    // The spin box losing its focus while the panel goes commits nothing.
    disconnect(m_spin, nullptr, this, nullptr);
}

void SceneEffectWidget::showRows(int type)
{
    m_durationRow->setVisible(type != SET_None);
    m_directionRow->setVisible(hasDirection(type));
}

// m_type is set first because both the direction list and the record read it. Duration and
// direction carry over from the type before: changing from push at 1200 ms to split commits split
// at 1200 ms. Choosing push logs 121001 + 2 = 121003; choosing "none" is committed but not logged.
void SceneEffectWidget::onTypeClicked(int id)
{
    m_type = id;
    showRows(id);
    if (hasDirection(id))
        onSyncDrctUI();
    commitEffect();
    if (id != SET_None)
        LmMainController::getInstance()->uploadNormalLog(kTypeLogBase + id, QJsonObject());
}

// Rebuilds the list from m_direction, so the entry flagged as current follows the record. It
// offers the four sides, 0 to 3; a stored direction of 4 or 5 flags no entry.
void SceneEffectWidget::onSyncDrctUI()
{
    if (!hasDirection(m_type))
        return;
    m_combo->clear();
    for (int i = SED_ToLeft; i <= SED_ToBottom; ++i)
        m_combo->addItem(SceneController::sceneEffectDirectionNames.value(i), i, m_direction == i);
}

// The list index can be stored as the direction because onSyncDrctUI adds the entries in enum
// order from 0: entry 2 is SED_ToTop. Sorting or filtering the list would break this.
void SceneEffectWidget::on_cbDrct_activated(int index)
{
    m_direction = index;
    commitEffect();
}

// Takes seconds from either control and stores milliseconds: 1.5 becomes 1500.
void SceneEffectWidget::onDurationChanged(double value)
{
    m_duration = int(value * 1000);
    commitEffect();
}

void SceneEffectWidget::on_pbApplyAll_clicked()
{
    SceneController::instance()->setAllSceneEffect(record());
}

// The keys are the ones SceneController reads when it plays a transition and syncSceneEffect reads
// back. All three are sent for each type, also where the direction has no effect.
QVariantHash SceneEffectWidget::record() const
{
    return {{QStringLiteral("type"), m_type},
            {QStringLiteral("duration"), m_duration},
            {QStringLiteral("direction"), m_direction}};
}

// When the controller applies the record, it signals it back through RightPanel to
// syncSceneEffect; that round trip ends there, as setting the controls does not call this method.
void SceneEffectWidget::commitEffect()
{
    SceneController::instance()->setCurrentSceneEffect(record());
}

void SceneEffectWidget::syncSceneEffect(const QVariantHash& record)
{
    if (record.isEmpty()) {
        // The start values, so that "apply to all" sends nothing stale.
        m_type = SET_None;
        m_duration = kStartDuration;
        m_direction = SED_ToLeft;
        m_group->setCheckedId(SET_None);
        m_slider->setValue(kStartDuration / 1000.0);
        m_spin->setValue(kStartDuration / 1000.0);
        showRows(SET_None);
        return;
    }
    const int type = record.value(QStringLiteral("type")).toInt();
    // Checked before any member is written, so a refused record leaves type, duration and
    // direction as they were together. A record without a "type" reads as 0, which is SET_None.
    if (!m_group->button(type))
        return; // an unknown type checks nothing and keeps the rows
    m_type = type;
    m_duration = record.value(QStringLiteral("duration")).toInt();
    m_direction = record.value(QStringLiteral("direction")).toInt();
    m_group->setCheckedId(type);
    // Changes the display only: m_duration keeps the record's own number even where the spin box
    // has to clamp it. A stored 20000 ms shows as 15.0 and is still 20000 in record().
    m_slider->setValue(m_duration / 1000.0);
    m_spin->setValue(m_duration / 1000.0);
    showRows(type);
    // Comes last, as it needs the new m_type and m_direction. For a type without a direction it
    // returns at once and leaves the hidden list alone.
    onSyncDrctUI();
}
