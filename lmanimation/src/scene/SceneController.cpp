/*
 * Keeps the list of pages and the position in it, stores transition records on the pages and plays
 * them over the view. The user's edits arrive as records, become undo commands and reach the pages
 * through applySceneEffects, which also tells the panel. Navigation tries the items' steps first
 * and then runs playTransition, where one reused animation drives a temporary SceneBase that the
 * view paints. Stopping that animation runs its end handler at once, so the methods that navigate
 * stop it before they read m_current. While teaching is off, choosing a page just selects it and
 * announces its record.
 */
#include "SceneController.h"
#include "AnimationLog.h"
#include "ItemController.h"
#include "ItemController_p.h"
#include "SceneBase.h"

#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "SceneEffectData.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>

#include <functional>

// These three tables are filled by the constructor, so they are valid only after instance() has
// been called once.
QHash<int, QString> SceneController::sceneEffectTypeNames;
QHash<int, QString> SceneController::sceneEffectDirectionNames;
QList<int> SceneController::sceneEffectTypes;

namespace {

// Indexed by SceneEffectType: the constructor reads entries 0 to SET_UnCover, so text and enum
// order must agree.
const char* const typeTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "SET_None"),   QT_TRANSLATE_NOOP("QObject", "SET_Dan"),
    QT_TRANSLATE_NOOP("QObject", "SET_Push"),   QT_TRANSLATE_NOOP("QObject", "SET_Rotate"),
    QT_TRANSLATE_NOOP("QObject", "SET_Split"),  QT_TRANSLATE_NOOP("QObject", "SET_Swap"),
    QT_TRANSLATE_NOOP("QObject", "SET_Circle"), QT_TRANSLATE_NOOP("QObject", "SET_UnCover"),
};
const char* const directionTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "SED_ToLeft"),   QT_TRANSLATE_NOOP("QObject", "SED_ToRight"),
    QT_TRANSLATE_NOOP("QObject", "SED_ToTop"),    QT_TRANSLATE_NOOP("QObject", "SED_ToBottom"),
    QT_TRANSLATE_NOOP("QObject", "SED_ToIn"),     QT_TRANSLATE_NOOP("QObject", "SED_ToOut"),
};

// No page gives an empty record, the same answer as a page without a transition, so callers need
// no null check.
QVariantHash recordOf(LmGraphicsScene* page)
{
    return page ? page->sceneEffectData()->getEffectData() : QVariantHash();
}

// An empty record reads as type 0 and is not playable. The accepted range, 1 to 7, matches the
// cases of createScene, so a record that passes here gets a scene there.
bool playable(const QVariantHash& record)
{
    const int type = record.value(QStringLiteral("type")).toInt();
    return type >= SET_Dan && type <= SET_UnCover;
}

} // namespace

QPropertyAnimation* SceneManager::createAnimation() const
{
    auto* animation = new QPropertyAnimation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Must match the Q_PROPERTY name in SceneBase, since the animation finds the setter by it.
    // OutQuad starts fast and slows down: half way through a forward run the frame is already at
    // 0.75.
    animation->setPropertyName("frame");
    animation->setEasingCurve(QEasingCurve::OutQuad);
    return animation;
}

// Returns a scene without a parent that the caller must delete, and aims the animation at it. For
// a type that has no scene it returns null before changing the animation.
SceneBase* SceneManager::createScene(bool forward, const QVariantHash& record, QWidget* viewport,
                                     const QPixmap& earlier, const QPixmap& later,
                                     QPropertyAnimation* animation) const
{
    const int direction = record.value(QStringLiteral("direction")).toInt();
    SceneBase* scene = nullptr;
    switch (record.value(QStringLiteral("type")).toInt()) {
    case SET_Dan: scene = new SceneTransparent(viewport, earlier, later, nullptr); break;
    case SET_Push: scene = new ScenePush(direction, viewport, earlier, later, nullptr); break;
    case SET_Rotate: scene = new SceneRotate(viewport, earlier, later, nullptr); break;
    case SET_Split: scene = new SceneSplit(viewport, earlier, later, nullptr); break;
    case SET_Swap: scene = new SceneSwap(viewport, earlier, later, nullptr); break;
    case SET_Circle: scene = new SceneCircle(viewport, earlier, later, nullptr); break;
    case SET_UnCover: scene = new SceneUnCover(direction, viewport, earlier, later, nullptr); break;
    default: return nullptr;
    }
    const int duration = record.value(QStringLiteral("duration")).toInt();
    // A missing duration reads as 0, and a longer one than MaxDuration is cut to it. Backward
    // makes the same animation run the frame from 1 to 0.
    animation->setDuration(qBound(0, duration, SceneController::MaxDuration));
    animation->setDirection(forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    animation->setTargetObject(scene);
    return scene;
}

// The hashes hold plain page pointers, and a command may outlive a page's place in the list. That
// is why undo and redo go through applySceneEffects, which looks each key up in the list before
// using it.
SceneEffectChangeCmd::SceneEffectChangeCmd(const QHash<LmGraphicsScene*, QVariantHash>& oldEffects,
                                           const QHash<LmGraphicsScene*, QVariantHash>& newEffects)
    : m_oldEffects(oldEffects), m_newEffects(newEffects)
{
}

void SceneEffectChangeCmd::undo()
{
    SceneController::instance()->applySceneEffects(m_oldEffects);
    LmUndoCommand::undo();
}

void SceneEffectChangeCmd::redo()
{
    SceneController::instance()->applySceneEffects(m_newEffects);
    LmUndoCommand::redo();
}

SceneController* SceneController::instance()
{
    static SceneController* controller = new SceneController;
    return controller;
}

SceneController::SceneController() : m_manager(new SceneManager(this))
{
    m_animation = m_manager->createAnimation();
    // One animation serves all runs and lives as long as the controller; each run gives it a new
    // target, duration and direction.
    m_animation->setParent(this);
    for (int i = 0; i <= SET_UnCover; ++i) {
        sceneEffectTypeNames.insert(i, QCoreApplication::translate("QObject", typeTexts[i]));
        sceneEffectTypes << i;
    }
    for (int i = 0; i <= SED_ToOut; ++i)
        sceneEffectDirectionNames.insert(i, QCoreApplication::translate("QObject", directionTexts[i]));
}

// The early return keeps the same view from being connected twice, and a replaced view is
// disconnected so that its list changes no longer count. The page list itself is not loaded here.
void SceneController::setView(LmGraphicsView* view)
{
    if (m_view == view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    // Pages added, removed, moved or put back change the indexes the
    // navigator's keys count from: the list is followed as it changes.
    if (m_view)
        connect(m_view, &LmGraphicsView::sigSceneListChanged, this, &SceneController::followPageList);
}

void SceneController::followPageList()
{
    if (!m_view)
        return;
    // The old indexes are turned into page pointers while the old list is still in place. These
    // pointers are only compared with the new list and not followed, as a page may have been
    // removed.
    LmGraphicsScene* current = isPage(m_current) ? m_pages.at(m_current) : nullptr;
    LmGraphicsScene* previous = isPage(m_previous) ? m_pages.at(m_previous) : nullptr;
    // What the board shows is the current page; with none shown, the page
    // that was current keeps its place when it is still listed.
    if (LmGraphicsScene* shown = m_view->lmScene())
        current = shown;
    m_pages = m_view->sceneListAsListed();
    // With pages A, B, C and C current, removing A moves m_current from 2 to 1. If the current
    // page is gone, the old index is limited to the new list: 4 becomes 2 when three pages remain,
    // and 0 when none do.
    const int index = m_pages.indexOf(current);
    if (index >= 0)
        m_current = index;
    else
        m_current = qBound(0, m_current, qMax(0, m_pages.size() - 1));
    const int before = m_pages.indexOf(previous);
    // The page before must differ from the current one. Otherwise the neighbour in front is taken,
    // which is -1, "no page", for the first page.
    m_previous = before >= 0 && before != m_current ? before : m_current - 1;
    if (LmGraphicsScene* page = isPage(m_current) ? m_pages.at(m_current) : nullptr)
        updatePageButtons(page);
}

void SceneController::setSceneList(const QList<LmGraphicsScene*>& pages)
{
    m_pages = pages;
}

// Has the view build the page before handing it out, so code that needs a page's content should
// come through here instead of reading m_pages. An index outside the list gives null.
LmGraphicsScene* SceneController::pageAt(int index) const
{
    LmGraphicsScene* page = isPage(index) ? m_pages.at(index) : nullptr;
    if (page && m_view)
        m_view->buildScene(page);
    return page;
}

void SceneController::resetPages()
{
    m_previous = -1;
    m_current = 0;
}

void SceneController::setTeaching(bool on)
{
    m_teaching = on;
    if (!on)
        return;
    // Teaching opens with the current page's own transition, from no page at all (-1), which is
    // drawn as black. Turning teaching off only clears the flag.
    playTransition(-1, m_current, true, false);
    updatePageButtons(pageAt(m_current));
}

void SceneController::setCurrentPage(int index)
{
    if (!isPage(index))
        return;
    if (!m_teaching) {
        // Outside teaching the previous page is always the neighbour in front, not the one last
        // visited, so a preview shows the transition as it looks when paging forward. For page 0
        // that is -1.
        m_previous = index - 1;
        m_current = index;
        emit sgnlSwitchScenePage(recordOf(pageAt(index)));
        return;
    }
    if (index == m_current) {
        updatePageButtons(pageAt(index));
        return;
    }
    // The position is moved before the run starts, so playTransition is told not to change the
    // page again at its end.
    m_previous = m_current;
    m_current = index;
    updatePageButtons(pageAt(index));
    playTransition(m_previous, m_current, true, false);
}

bool SceneController::hasSceneEffect(LmGraphicsScene* page) const
{
    return !recordOf(page).isEmpty();
}

// Stopping comes first because the end of a running transition may itself move m_current: pressed
// during the turn from page 1 to 2, this finishes the turn and then acts on page 2. The page turns
// only when its items have no step left. The buttons are set for the target page right away,
// although m_current follows at the end of the run.
void SceneController::onNextPage()
{
    stopTransition();
    if (!isPage(m_current))
        return;
    ItemController* items = ItemController::instance();
    LmGraphicsScene* page = pageAt(m_current);
    if (items->hasNextStep(page)) {
        items->playNextStep();
    } else if (isPage(m_current + 1)) {
        items->stop();
        page = pageAt(m_current + 1);
        playTransition(m_current, m_current + 1, true, true);
    }
    updatePageButtons(page);
}

// The mirror of onNextPage. Going back plays the transition of the page being left, as that is the
// later one of the two.
void SceneController::onPreviousPage()
{
    stopTransition();
    if (!isPage(m_current))
        return;
    ItemController* items = ItemController::instance();
    LmGraphicsScene* page = pageAt(m_current);
    if (items->hasPreviousStep(page)) {
        items->playPreviousStep();
    } else if (isPage(m_current - 1)) {
        page = pageAt(m_current - 1);
        playTransition(m_current, m_current - 1, true, true);
    }
    updatePageButtons(page);
}

QPixmap SceneController::picture(int index, const QSize& size, int slot)
{
    // The run before has ended and let go of its pictures: their memory is
    // drawn over again instead of being handed back and asked for anew.
    QPixmap& picture = m_pictures[slot];
    // A pixmap still shared with another holder is not detached and gets replaced, so its holder
    // keeps its picture. Otherwise the memory is reused and must be cleared, or the last run would
    // show through transparent areas.
    if (picture.size() != size || !picture.isDetached())
        picture = QPixmap(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (LmGraphicsScene* page = pageAt(index))
        page->renderSceneThumb(&painter, QRectF(picture.rect()));
    else
        painter.fillRect(picture.rect(), Qt::black);
    // The returned copy shares its data with the slot, which is why the two ends of a transition
    // need different slots: 0 for the earlier page and 1 for the later.
    return picture;
}

// Plays the turn between two pages with the record of the one with the higher index, whichever way
// it goes. From 3 to 2 the record is page 3's, the earlier picture is page 2 and the frame runs
// from 1 to 0. With from = -1 the run is forward and the earlier picture is black. Without a
// playable record or a view, the target is announced at once.
void SceneController::playTransition(int from, int to, bool noticeItems, bool changePage)
{
    // The end handler of the run before executes inside stop(): it deletes that scene and releases
    // the pictures before they are drawn again below.
    if (m_animation->state() != QAbstractAnimation::Stopped)
        m_animation->stop();
    // Both ends must be pages of the list (from may be "no page").
    if (!isPage(to) || (from != -1 && !isPage(from)))
        return;
    const bool forward = to >= from;
    LmGraphicsScene* later = pageAt(qMax(from, to));
    const QVariantHash record = recordOf(later);
    if (!playable(record) || !m_view) {
        emit sgnlPageChanged(to);
        return;
    }
    // Both pictures take the size of the later page, so the two fill the same area when they are
    // drawn over each other.
    const QSize size = later->sceneRect().size().toSize();
    const QPixmap earlierPicture = picture(forward ? from : to, size, 0);
    const QPixmap laterPicture = picture(forward ? to : from, size, 1);

    m_animation->disconnect();
    m_animation->setProperty("from_page", from);
    m_animation->setProperty("to_page", to);
    SceneBase* scene = m_manager->createScene(forward, record, m_view->viewport(), earlierPicture, laterPicture,
                                              m_animation);
    // The pages themselves are kept: the list may change while the run is
    // drawn (a page removed or moved), and its end goes to the page it was
    // meant for wherever that page now is (nowhere when it was removed).
    const QPointer<LmGraphicsScene> fromPage = from >= 0 ? m_pages.at(from) : nullptr;
    const QPointer<LmGraphicsScene> toPage = m_pages.at(to);
    connect(m_animation, &QAbstractAnimation::stateChanged, this,
            [this, noticeItems, scene, changePage, fromPage, toPage](QAbstractAnimation::State state) {
                // Looked up again at each state change, so the indexes are right even if pages
                // moved during the run. A removed page gives -1, and the steps below then skip it.
                const int from = fromPage ? m_pages.indexOf(fromPage.data()) : -1;
                const int to = toPage ? m_pages.indexOf(toPage.data()) : -1;
                if (state == QAbstractAnimation::Running) {
                    // The view now paints through a plain pointer to the scene, so this function
                    // must not outlive it.
                    m_view->setEffectFunc(
                        std::bind(&SceneBase::paint, scene, std::placeholders::_1, std::placeholders::_2));
                    // The first page's items are told too.
                    if (noticeItems && from >= 0)
                        noticeItemsAnimationState(from, true, false);
                } else if (state == QAbstractAnimation::Stopped) {
                    // The order matters: the handler is detached and the animation and the view
                    // let go of the scene before it is deleted; otherwise a later tick or repaint
                    // would use freed memory. The handler works from its own captured copies, so
                    // it can go on after disconnecting itself.
                    m_animation->disconnect();
                    m_animation->setTargetObject(nullptr);
                    m_view->setEffectFunc({});
                    m_view->viewport()->update();
                    delete scene;
                    if (noticeItems)
                        noticeItemsAnimationState(to, false, false);
                    // The page moves only now, when the run has ended or was stopped early. The
                    // signal comes last, with the scene gone and the new position in place, so a
                    // listener may start another transition.
                    if (changePage && isPage(to)) {
                        m_previous = m_current;
                        m_current = to;
                        emit sgnlPageChanged(m_current);
                    }
                }
            });
    // The animation is a member used for the next run, so it must not delete itself when it stops.
    // The handler is connected before this call, or the change to Running would be missed.
    m_animation->start(QAbstractAnimation::KeepWhenStopped);
}

// Passes the two flags on to the page's top-level items. At the start of a run the page being left
// gets true and false, at its end the page arrived at gets false twice. Items for which
// hasInEffect is true are left out.
void SceneController::noticeItemsAnimationState(int page, bool first, bool second)
{
    qCDebug(lmAnimationLog) << "AA::" << "SceneController::noticeItemsAnimationState" << page << first << second;
    LmGraphicsScene* scene = pageAt(page);
    if (!scene)
        return;
    for (QGraphicsItem* top : topLevelItems(scene, Qt::DescendingOrder)) {
        auto* lm = dynamic_cast<LmItem*>(top);
        auto* board = dynamic_cast<LmGraphicsItem*>(top);
        if (lm && board && lm->supportItemAnimation() && !ItemController::instance()->hasInEffect(lm))
            board->animationStateChange(first, second);
    }
}

void SceneController::setCurrentSceneEffect(const QVariantHash& record)
{
    LmGraphicsScene* page = pageAt(m_current);
    if (!page)
        return;
    if (m_view) {
        // The old record is read here, before the new one is applied, because undo needs it.
        auto* command = new SceneEffectChangeCmd({{page, recordOf(page)}}, {{page, record}});
        command->setLmScene(page);
        m_view->pushUndoCommand(command, true);
    } else {
        applySceneEffects({{page, record}});
    }
    // Comes after the record was applied, since playTransition reads it from the page. As a
    // preview it neither notifies the items nor moves the current page.
    playTransition(m_previous, m_current, false, false);
}

// Each page gets its own command with its own old record, and the macro groups them, so one undo
// step covers all pages. No preview is played.
void SceneController::setAllSceneEffect(const QVariantHash& record)
{
    if (m_view)
        m_view->beginMacro(QStringLiteral("AllSceneEffect"));
    for (int i = 0; i < m_pages.size(); ++i) {
        LmGraphicsScene* page = pageAt(i);
        if (m_view) {
            auto* command = new SceneEffectChangeCmd({{page, recordOf(page)}}, {{page, record}});
            command->setLmScene(page);
            m_view->pushUndoCommand(command, false);
        } else {
            applySceneEffects({{page, record}});
        }
    }
    if (m_view)
        m_view->endMacro();
}

// The common way for undo, redo and viewless edits to write records. The list check comes before
// the pointer is used, as a command may name a page that was removed.
void SceneController::applySceneEffects(const QHash<LmGraphicsScene*, QVariantHash>& records)
{
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        // A page no longer listed is not touched.
        if (!m_pages.contains(it.key()))
            continue;
        it.key()->sceneEffectData()->setEffectData(it.value());
        // The panel shows the current page alone, so changes to other pages are stored silently.
        // The sync signal refreshes the panel without switching its tab.
        if (it.key() == pageAt(m_current))
            emit sgnlSyncScenePage(it.value());
    }
}

// Ends a running transition as if it were finished: its handler runs before stop() returns,
// including the page change it was started for.
void SceneController::stopTransition()
{
    if (m_animation->state() != QAbstractAnimation::Stopped)
        m_animation->stop();
}

void SceneController::refreshScenePage()
{
    emit sgnlSwitchScenePage(recordOf(pageAt(m_current)));
}

// A button is enabled while there is a step to play or a page to turn to. On the last of three
// pages, i = 2, "down" depends only on the items' remaining steps; on the first, i = 0, the same
// holds for "up".
void SceneController::updatePageButtons(LmGraphicsScene* page)
{
    const int i = m_pages.indexOf(page);
    ItemController* items = ItemController::instance();
    emit sgnlPageUpEnable(items->hasPreviousStep(page) || i != 0);
    emit sgnlPageDownEnable(items->hasNextStep(page) || i != m_pages.size() - 1);
}
