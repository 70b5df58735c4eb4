/*
 * Lays out the tab row and the three stacked pages, and moves between them on clicks and on
 * signals from the two controllers. Button ids, stack indexes and Page values are the same
 * numbers, so a click's id goes straight to the stack. A "switch" signal brings the matching left
 * tab forward and then fills its page, while a "sync" signal just refills the page. Clicks,
 * showing and hiding also tell PanelCalls which item badges to display, and each resize publishes
 * the panel's screen rectangle as an application property.
 */
#include "RightPanel.h"

#include "ItemController.h"
#include "ItemEffectWidget.h"
#include "ItemPlaylistWidget.h"
#include "PanelCalls.h"
#include "SceneController.h"
#include "SceneEffectWidget.h"

#include "LmBus.h"
#include "LmPluginKit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The name becomes the object name, which the on_<name>_clicked slots are matched by, so renaming
// a tab here without its slot cuts the connection. NoFocus keeps a click on a tab from taking the
// keyboard focus from the control being edited.
QPushButton* makeTab(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    lmTranslateText(button, "RightPanel", text);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(36);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{font-size:16px;color:#333333;background:transparent;border:none;"
        "border-bottom:1px solid #E6E6E6;padding-bottom:8px;}"
        "QPushButton:checked{color:#DE6F6F;border-bottom:2px solid #DE6F6F;}"));
    return button;
}

} // namespace

RightPanel::RightPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RightPanel"));
    resize(503, 662);
    // A QWidget subclass paints a style sheet background only with this attribute. The #RightPanel
    // selector needs the object name set above and keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#RightPanel{background:#F7F8FA;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 20, 0, 10);
    rowLayout->setSpacing(0);
    m_pbPageEffect = makeTab("pbPageEffect", QT_TRANSLATE_NOOP("RightPanel", "页面"), row);
    m_pbItemEffect = makeTab("pbItemEffect", QT_TRANSLATE_NOOP("RightPanel", "元素"), row);
    m_pbItemList = makeTab("pbItemList", QT_TRANSLATE_NOOP("RightPanel", "顺序"), row);
    m_pair = new QStackedLayout;
    // StackAll puts both left tabs in the same place without hiding either by itself; which one is
    // seen is decided by show() and hide() in showLeftTab.
    m_pair->setStackingMode(QStackedLayout::StackAll);
    m_pair->setContentsMargins(0, 0, 0, 0);
    m_pair->addWidget(m_pbPageEffect);
    m_pair->addWidget(m_pbItemEffect);
    rowLayout->addLayout(m_pair, 1);
    rowLayout->addWidget(m_pbItemList, 1);
    layout->addWidget(row);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    // The three pages start without a parent; addWidget below hands them to the stack, which then
    // owns them.
    m_sceneEffect = new SceneEffectWidget(nullptr);
    m_sceneEffect->setObjectName(QStringLiteral("wdPageEffect"));
    m_itemEffect = new ItemEffectWidget(nullptr);
    m_itemEffect->setObjectName(QStringLiteral("wdItemEffect"));
    m_playlist = new ItemPlaylistWidget(nullptr);
    m_playlist->setObjectName(QStringLiteral("wdItemPlaylist"));
    // The order of these calls must follow the Page enum: index 0 is the transition page, 1 the
    // element page and 2 the order page.
    m_stack->addWidget(m_sceneEffect);
    m_stack->addWidget(m_itemEffect);
    m_stack->addWidget(m_playlist);
    m_stack->setCurrentIndex(PageEffect);
    layout->addWidget(m_stack, 1);
    setFixedWidth(330);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_pbPageEffect, PageEffect);
    m_group->addButton(m_pbItemEffect, ItemEffect);
    m_group->addButton(m_pbItemList, ItemList);
    // idClicked comes from a user's click and not from setChecked, so code that checks a tab
    // itself must also set the stack's index, as showLeftTab does.
    connect(m_group, &QButtonGroup::idClicked, m_stack, &QStackedWidget::setCurrentIndex);

    m_pbPageEffect->setChecked(true);
    m_pbPageEffect->show();
    m_pbItemEffect->hide();

    ItemController* items = ItemController::instance();
    connect(items, &ItemController::sgnlSwitchItemPage, this, &RightPanel::onSwitchItemPage);
    connect(items, &ItemController::sgnlSyncItemPage, this, &RightPanel::onSyncItemPage);
    SceneController* scenes = SceneController::instance();
    connect(scenes, &SceneController::sgnlSwitchScenePage, this, &RightPanel::onSwitchScenePage);
    connect(scenes, &SceneController::sgnlSyncScenePage, this, &RightPanel::onSyncScenePage);
    // Connects the three on_pb..._clicked slots by object name. It has to come after the tabs
    // exist and are named, since it looks through the children present at this moment.
    QMetaObject::connectSlotsByName(this);
}

RightPanel::~RightPanel() = default;

int RightPanel::currentPage() const
{
    return m_stack->currentIndex();
}

QPushButton* RightPanel::tabButton(Page page) const
{
    switch (page) {
    case PageEffect: return m_pbPageEffect;
    case ItemEffect: return m_pbItemEffect;
    case ItemList: return m_pbItemList;
    }
    return nullptr;
}

// Swaps the two left tabs; the pointer must be one of the pair, as anything but m_pbPageEffect is
// treated as the element tab. With the order page in front, the newly shown left tab stays
// unchecked, and a click on it then opens its page.
void RightPanel::showLeftTab(QPushButton* button)
{
    QPushButton* other = button == m_pbPageEffect ? m_pbItemEffect : m_pbPageEffect;
    button->show();
    other->hide();
    // The order page stays in front once chosen; only the left tab changes.
    if (m_stack->currentIndex() == ItemList)
        return;
    m_stack->setCurrentIndex(button == m_pbPageEffect ? PageEffect : ItemEffect);
    // The group is exclusive, so this also unchecks the other left tab, although that one is
    // hidden by now.
    button->setChecked(true);
}

// The page is filled even when the order page stays in front, so it is up to date when the user
// goes back to it.
void RightPanel::onSwitchScenePage(const QVariantHash& data)
{
    showLeftTab(m_pbPageEffect);
    m_sceneEffect->syncSceneEffect(data);
}

void RightPanel::onSwitchItemPage(const QList<QVariantHash>& lsData)
{
    showLeftTab(m_pbItemEffect);
    onSyncItemPage(lsData);
}

// Refills the page without touching the tabs, so an undo or a changed record does not pull the
// user away from the page in front.
void RightPanel::onSyncScenePage(const QVariantHash& data)
{
    m_sceneEffect->syncSceneEffect(data);
}

void RightPanel::onSyncItemPage(const QList<QVariantHash>& lsData)
{
    m_itemEffect->syncEffectData(lsData);
}

// Only the badges and the checked state are handled here; the page itself is turned by the group's
// idClicked connection. A click on the order tab turns the name badges on, a click on either left
// tab turns them off.
void RightPanel::tabClicked(QPushButton* button, bool namesVisible)
{
    if (!button->isChecked())
        button->setChecked(true);
    PanelCalls::current()->setNamesVisible(namesVisible);
}

void RightPanel::on_pbPageEffect_clicked(bool)
{
    tabClicked(m_pbPageEffect, false);
}

void RightPanel::on_pbItemEffect_clicked(bool)
{
    tabClicked(m_pbItemEffect, false);
}

void RightPanel::on_pbItemList_clicked(bool)
{
    tabClicked(m_pbItemList, true);
}

void RightPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PanelCalls::current()->setNumbersVisible(true);
    PanelCalls::current()->setNamesVisible(true);
}

void RightPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    PanelCalls::current()->setNumbersVisible(false);
    PanelCalls::current()->setNamesVisible(false);
}

void RightPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    publishMenuRect();
}

// Takes both corners to screen coordinates. QRect counts its bottom right pixel as inside, so a
// 330 pixel wide panel, with local x from 0 to 329, keeps its width of 330.
void RightPanel::publishMenuRect()
{
    const QRect valid(mapToGlobal(rect().topLeft()), mapToGlobal(rect().bottomRight()));
    qApp->setProperty(LmBus::AppProperty::MenuValidRect, valid);
}
