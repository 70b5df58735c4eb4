/*
 * Connects the board, the two effect controllers and the side panel, in a different way for
 * preparing and for class. initInterface wires the signals and hands the view its LmAnimation
 * object; setCurrentScene and removeScene then keep the controllers' page list in step with the
 * board. Opening a lesson runs onImportComplete over the pages built so far, and onPageBuilt adds
 * later ones singly. Requests to group or ungroup arrive in handleEvent, cross to the GUI thread
 * by a queued call and end in clearEffects, which posts the answer.
 */
#include "LmAnimationImpl.h"

#include "AnimationLog.h"
#include "ItemController.h"
#include "LmAnimation.h"
#include "RightPanel.h"
#include "SceneController.h"

#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMetaType>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kCatalogues[] = ":/trans/LmAnimation_";

LmGraphicsView* boardView()
{
    return LmMainController::getInstance()->mainView();
}

// The board's pages in order, read without building any: a lesson's pages
// are built when they are first asked for, and the order alone needs none.
// With builtOnly, only the pages built already.
QList<LmGraphicsScene*> listedPages(LmGraphicsView* view, bool builtOnly)
{
    // Pairs compare by index first, so the sort gives board order whatever order the children were
    // created in. A page the view no longer lists has a negative index and is dropped, though it
    // may still be a child of the view.
    QVector<QPair<int, LmGraphicsScene*>> found;
    for (LmGraphicsScene* page : view->findChildren<LmGraphicsScene*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int index = view->indexOfScene(page);
        if (index >= 0 && (!builtOnly || view->isSceneBuilt(page)))
            found.append(qMakePair(index, page));
    }
    std::sort(found.begin(), found.end());
    QList<LmGraphicsScene*> pages;
    pages.reserve(found.size());
    for (const auto& entry : qAsConst(found))
        pages << entry.second;
    return pages;
}

// The catalogue for a language ("CN", "EN"): the effect names in the sources
// are identifiers, so every language shows them through its catalogue.
QString catalogueFor(const QString& language)
{
    // For "CN" this gives ":/trans/LmAnimation_CN".
    return QLatin1String(kCatalogues) + language;
}

} // namespace

// ---------------------------------------------------------------- container

void PanelContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sgnlShow();
}

// -------------------------------------------------------------------- toast

ToastA::ToastA(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("ToastA"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks go through the message to the board beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("toastText"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(
        QStringLiteral("color:#ffffff;background:#575757;font-size:12px;border-radius:4px;"));
    auto* shadow = new QGraphicsDropShadowEffect(m_label);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setBlurRadius(10);
    m_label->setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    m_timer.setInterval(2000);
    // Closing only hides the widget, since it does not ask to be deleted on close; the same toast
    // serves the next message.
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
    hide();
}

void ToastA::showText(const QString& text)
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    // The text gets 40 px more at each side and 20 above and below: a 100 by 16 text makes a 180
    // by 56 widget. The layout's margins of 10 leave the label 160 by 36, with room around it for
    // the shadow.
    QRect r = QFontMetrics(font).boundingRect(text).adjusted(-40, -20, 40, 20);
    if (QWidget* host = parentWidget()) {
        // In the host's own coordinates, as the toast is its child; moving the top afterwards
        // overrides the vertical part of the centring.
        r.moveCenter(host->rect().center());
        r.moveTop(host->rect().top() + 4);
    }
    setGeometry(r);
    m_label->setText(text);
    show();
    raise();
    m_timer.start();
}

// ------------------------------------------------------------------ plug-in

LmAnimationImpl::LmAnimationImpl(ctkPluginContext* context) : m_context(context)
{
    // The queued calls in handleEvent store their argument by type name, which needs the list type
    // registered before the first event arrives.
    qRegisterMetaType<QGraphicsItem*>("QGraphicsItem*");
    qRegisterMetaType<QList<QGraphicsItem*>>("QList<QGraphicsItem*>");
}

LmAnimationImpl::~LmAnimationImpl()
{
    // The view may outlive the plug-in: it must not call a deleted object.
    // (At the process's end the controller may be gone: only the view
    // handed the object is asked.)
    if (m_view && m_view->iAnimation() == m_animation)
        m_view->setIAnimation(nullptr);
    delete m_animation;
}

QStringList LmAnimationImpl::pluginEventTopics()
{
    return {LmBus::Topic::AnimationItemGroup, LmBus::Topic::AnimationItemUngroup};
}

// May run more than once: the connections are unique, and the animation object and the container
// are made only when absent. The result is true on every path, also where a window or the
// navigator is missing and only a warning is logged.
bool LmAnimationImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    LmGraphicsView* view = c->mainView();
    SceneController* scenes = SceneController::instance();
    ItemController* items = ItemController::instance();
    scenes->setView(view);
    items->setView(view);
    if (view)
        connect(view, &LmGraphicsView::scaleChanged, items, &ItemController::onViewScaleChanged, Qt::UniqueConnection);
    connect(c, &LmMainController::sigOpenDocumentFinished, this, &LmAnimationImpl::onImportComplete,
            Qt::UniqueConnection);
    connect(items, &ItemController::sgnlToast, this, &LmAnimationImpl::showToast, Qt::UniqueConnection);

    if (!m_animation) {
        m_animation = new LmAnimation;
        m_animation->setImpl(this);
        // Each scenario but preparing counts as teaching here, while onImportComplete tests for
        // LmScenarioClassing.
        m_animation->setTeaching(scenario != LmScenarioPrepare);
        if (scenario == LmScenarioPrepare)
            m_animation->setPanelRequest([this] { createRightPanel(); });
    }
    if (view) {
        view->setIAnimation(m_animation);
        m_view = view;
    }

    if (scenario == LmScenarioPrepare) {
        if (!m_container) {
            m_container = new PanelContainer;
            m_container->setObjectName(QStringLiteral("PanelContainer"));
            // The panel is built on the first show only.
            connect(m_container, &PanelContainer::sgnlShow, this, [this] {
                // Does nothing if a release on the board or an opened lesson has built the panel
                // already.
                createRightPanel();
                disconnect(m_container, nullptr, this, nullptr);
            });
        }
        if (LmPrepareMainUI* window = c->prepareMainWidget())
            window->addAnimationWidget(m_container);
        else
            qCWarning(lmAnimationLog) << "no preparation window: the animation panel has no place";
        return true;
    }
    LmMainWidget* main = c->mainWidget();
    LmNavigatorWidget* navigator = main ? main->getNavigator() : nullptr;
    if (!navigator) {
        qCWarning(lmAnimationLog) << "no navigator: the page key plays no effects";
        return true;
    }
    // From here previous and next go to SceneController, which in turn tells the navigator which
    // buttons to enable and when the page changed.
    navigator->setIAnimationEnable(true);
    connect(navigator, &LmNavigatorWidget::sgnlPrevious, scenes, &SceneController::onPreviousPage,
            Qt::UniqueConnection);
    connect(navigator, &LmNavigatorWidget::sgnlNext, scenes, &SceneController::onNextPage, Qt::UniqueConnection);
    connect(scenes, &SceneController::sgnlPageUpEnable, navigator, &LmNavigatorWidget::setPreviousEnable,
            Qt::UniqueConnection);
    connect(scenes, &SceneController::sgnlPageDownEnable, navigator, &LmNavigatorWidget::setNextEnable,
            Qt::UniqueConnection);
    connect(scenes, &SceneController::sgnlPageChanged, navigator, &LmNavigatorWidget::checkChanged,
            Qt::UniqueConnection);
    return true;
}

void LmAnimationImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(catalogueFor(language));
}

void LmAnimationImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(catalogueFor(first), catalogueFor(second));
}

// Called from the container's first show, a release while preparing and the opening of a lesson;
// whichever comes first builds the panel. Outside preparing there is no container, so the call
// returns at once.
void LmAnimationImpl::createRightPanel()
{
    if (m_rightPanel || !m_container)
        return;
    m_rightPanel = new RightPanel(nullptr);
    auto* layout = new QHBoxLayout(m_container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rightPanel);
    // What the controllers told before the panel existed: the current page's
    // order and transition.
    ItemController* items = ItemController::instance();
    if (LmGraphicsScene* page = items->currentScene())
        items->updatePlaylist(page);
    SceneController::instance()->refreshScenePage();
}

void LmAnimationImpl::showToast(const QString& text)
{
    LmGraphicsView* view = boardView();
    if (!view)
        return;
    // The toast is the view's child and goes with it; the QPointer is then null and a new one is
    // made.
    if (!m_toast)
        m_toast = new ToastA(view);
    m_toast->showText(text);
}

// The item controller learns the page first, then the scene controller gets the whole list and the
// index within that same list, so the two agree. Unbuilt pages are included, or the index would
// not be the page's place on the board. Say the fourth of ten pages is shown and only the first
// and fourth are built: the index is 3, where built pages alone would give 1.
void LmAnimationImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    auto* page = dynamic_cast<LmGraphicsScene*>(scene);
    LmGraphicsView* view = boardView();
    if (!page || !view)
        return;
    ItemController::instance()->setCurrentScene(page);
    const QList<LmGraphicsScene*> pages = listedPages(view, false);
    SceneController* scenes = SceneController::instance();
    scenes->setSceneList(pages);
    scenes->setCurrentPage(pages.indexOf(page));
    if (m_animation)
        m_animation->setCurrentScene(page);
    // In class the navigator's buttons follow the page's steps also before a
    // lesson was opened (transitions off).
    if (!scenes->isTeaching() && LmMainController::getInstance()->getScenarioType() != LmScenarioPrepare)
        scenes->updatePageButtons(page);
}

void LmAnimationImpl::removeScene(LmCoreGraphicsScene* scene)
{
    auto* page = dynamic_cast<LmGraphicsScene*>(scene);
    LmGraphicsView* view = boardView();
    if (!page || !view)
        return;
    // The page is out of the view's list already; the controller finds the
    // page shown in what is left. Teaching goes on over a page removed in
    // class: only a board left without pages (a lesson closed or another one
    // being read) ends it, the next opening starts it again.
    SceneController* scenes = SceneController::instance();
    scenes->followPageList();
    // Unbuilt pages count as pages left, so teaching does not end merely because no other page was
    // built.
    if (listedPages(view, false).isEmpty()) {
        scenes->resetPages();
        scenes->setTeaching(false);
    }
}

void LmAnimationImpl::handleEvent(const ctkEvent& event)
{
    // The event admin's delivery thread: read the list, work on the GUI thread.
    const QString topic = event.getTopic();
    const bool isGroup = topic == QLatin1String(LmBus::Topic::AnimationItemGroup);
    if (!isGroup && topic != QLatin1String(LmBus::Topic::AnimationItemUngroup))
        return;
    const QVariant value = event.getProperty(QLatin1String(LmBus::Key::Items));
    // A value of neither kind leaves the list empty; the call is queued all the same, so the
    // sender still gets its answer.
    QList<QGraphicsItem*> items;
    if (value.userType() == qMetaTypeId<QList<QGraphicsItem*>>())
        items = value.value<QList<QGraphicsItem*>>();
    else if (value.canConvert<QList<QGraphicsItem*>>())
        items = value.value<QList<QGraphicsItem*>>();
    // Called by name, so group and ungroup must remain slots with exactly this parameter type.
    QMetaObject::invokeMethod(this, isGroup ? "group" : "ungroup", Qt::QueuedConnection,
                              Q_ARG(QList<QGraphicsItem*>, items));
}

void LmAnimationImpl::group(QList<QGraphicsItem*> items)
{
    clearEffects(items, LmBus::Topic::AnimationItemGroupDone);
}

void LmAnimationImpl::ungroup(QList<QGraphicsItem*> items)
{
    clearEffects(items, LmBus::Topic::AnimationItemUngroupDone);
}

void LmAnimationImpl::clearEffects(const QList<QGraphicsItem*>& items, const char* answer)
{
    // Only items still on a page are followed: one deleted since the request
    // is found on none (pointers are compared before any is used).
    QSet<QGraphicsItem*> onPages;
    if (LmGraphicsView* view = boardView()) {
        // A page not built yet holds none of them.
        for (LmGraphicsScene* page : listedPages(view, true)) {
            const QList<QGraphicsItem*> all = page->items();
            onPages.unite(QSet<QGraphicsItem*>(all.begin(), all.end()));
        }
    }
    QList<LmItem*> selected;
    for (QGraphicsItem* item : items) {
        if (!onPages.contains(item))
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            selected << lm;
    }
    if (!selected.isEmpty())
        ItemController::instance()->clearItemsEffects(selected);
    // The answer goes out even when nothing was cleared and carries the requested list as it came,
    // not the filtered one.
    ctkDictionary properties;
    properties.insert(QLatin1String(LmBus::Key::Items), QVariant::fromValue(items));
    if (ctkEventAdmin* admin = lmService<ctkEventAdmin>(m_context))
        admin->postEvent(ctkEvent(QLatin1String(answer), properties));
    else
        qCWarning(lmAnimationLog) << "no event admin: the grouping is not answered";
}

QStringList LmAnimationImpl::controlledMediaItems(LmGraphicsScene* page)
{
    if (!SceneController::instance()->hasSceneEffect(page))
        return ItemController::instance()->ctrlMediaItems(page);
    QStringList result;
    // items() also returns the children of groups, so several hits can lead to one top-level item;
    // seen lets each be examined once. Only the top-level item's own type counts, so a video
    // inside a group is not listed for itself.
    QSet<QGraphicsItem*> seen;
    for (QGraphicsItem* item : page->items(Qt::DescendingOrder)) {
        QGraphicsItem* top = item->topLevelItem();
        if (seen.contains(top))
            continue;
        seen.insert(top);
        auto* lm = dynamic_cast<LmItem*>(top);
        if (!lm || !dynamic_cast<LmGraphicsItem*>(top) || !lm->supportItemAnimation())
            continue;
        if (top->type() == MediaItemType::Video || top->type() == MediaItemType::Audio)
            result << lm->uuid().toString(QUuid::WithoutBraces);
    }
    return result;
}

// The order matters: the item controller takes the built pages first, then the media items are
// worked out from what the controllers know, and teaching is switched on after the media map is
// set. AnimationLoadDone comes last, when a receiver can already read that map.
void LmAnimationImpl::onImportComplete()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    const bool teaching = c->getScenarioType() == LmScenarioClassing;
    if (!teaching)
        createRightPanel();
    // The pages built so far; the others join when they are built.
    QList<LmGraphicsScene*> pages;
    if (view) {
        pages = listedPages(view, true);
        connect(view, &LmGraphicsView::sigSceneBuilt, this, &LmAnimationImpl::onPageBuilt, Qt::UniqueConnection);
        // A page that lets go of its items is forgotten until it is built again.
        connect(view, &LmGraphicsView::sigSceneReleased, ItemController::instance(), &ItemController::removeScene,
                Qt::UniqueConnection);
    }
    ItemController::instance()->onImportComplete(pages, teaching);
    if (teaching) {
        // A fresh map replaces the one set for an earlier lesson; pages built later are added by
        // onPageBuilt.
        QHash<LmCoreGraphicsScene*, QStringList> controlled;
        for (LmGraphicsScene* page : qAsConst(pages))
            controlled.insert(page, controlledMediaItems(page));
        c->setAnimationCtrlItems(controlled);
        SceneController::instance()->setTeaching(true);
    }
    lmPostEvent(m_context, LmBus::Topic::AnimationLoadDone, ctkDictionary());
}

// Adds one page to the media map and keeps the entries of the others; insert replaces the page's
// own entry if it was released and built again. addBuiltPage comes first, as controlledMediaItems
// may ask that controller about the page.
void LmAnimationImpl::onPageBuilt(LmGraphicsScene* page)
{
    ItemController* items = ItemController::instance();
    items->addBuiltPage(page);
    LmMainController* c = LmMainController::getInstance();
    if (items->isTeaching()) {
        QHash<LmCoreGraphicsScene*, QStringList> controlled = c->animationCtrlItems();
        controlled.insert(page, controlledMediaItems(page));
        c->setAnimationCtrlItems(controlled);
    }
}
