/*
 * Turns a group or ungroup request into one undo macro that stays open while another plug-in
 * answers an event. request() filters the selection, opens the macro, stores the request in
 * m_pending and posts the event. finish() is the common exit, reached by a matching reply, by the
 * timer, or straight from request() when nobody listens. m_pending holds one request at a time, so
 * a second one is refused until finish() has cleared it. Incoming events go through
 * lmRunOnGuiThread() before they touch this state.
 */
#include "LmGroupImpl.h"

#include "LmGroupCore.h"
#include "LmGroupItem.h"
#include "LmGroupItemUndoCmd.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QSet>

LmGroupImpl::LmGroupImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
    // Registers the list under the spelling used in the invokable signatures, so that queued or
    // by-name calls can carry it as an argument.
    qRegisterMetaType<QList<QGraphicsItem*>>("QList<QGraphicsItem*>");
    // One request needs one expiry; request() starts the timer afresh for the next.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(3000);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(true); });
}

QStringList LmGroupImpl::pluginEventTopics()
{
    return {LmBus::Topic::Group, LmBus::Topic::Ungroup, LmBus::Topic::AnimationItemGroupDone,
            LmBus::Topic::AnimationItemUngroupDone};
}

LmGroupImpl::~LmGroupImpl()
{
    // An open request still holds the undo macro of the view.
    if (m_pending.active && m_pending.view && m_pending.view->isInMacro())
        m_pending.view->endMacro();
}

void LmGroupImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmGroupCore(scene, this);
    core->currentSceneChanged(scene);
    // The added page becomes the current one at once, without waiting for setCurrentScene().
    m_currentScene = scene;
}

void LmGroupImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

bool LmGroupImpl::initInterface()
{
    return true;
}

void LmGroupImpl::handleEvent(const ctkEvent& event)
{
    const QString topic = event.getTopic();
    if (topic == QLatin1String(LmBus::Topic::Group)) {
        lmRunOnGuiThread(this, [this] { group(); });
    } else if (topic == QLatin1String(LmBus::Topic::Ungroup)) {
        lmRunOnGuiThread(this, [this] { ungroup(); });
    } else if (topic == QLatin1String(LmBus::Topic::AnimationItemGroupDone)) {
        // The list is copied out of the event and captured by value, so the lambda does not depend
        // on the event still existing when it runs.
        const QList<QGraphicsItem*> list = event.getProperty(LmBus::Key::Items).value<QList<QGraphicsItem*>>();
        lmRunOnGuiThread(this, [this, list] { animationGroupDone(list); });
    } else if (topic == QLatin1String(LmBus::Topic::AnimationItemUngroupDone)) {
        const QList<QGraphicsItem*> list = event.getProperty(LmBus::Key::Items).value<QList<QGraphicsItem*>>();
        lmRunOnGuiThread(this, [this, list] { animationUngroupDone(list); });
    }
}

LmCoreGraphicsScene* LmGroupImpl::currentScene() const
{
    return m_currentScene.data();
}

void LmGroupImpl::setReplyTimeout(int msec)
{
    // Negative values become 0, which lets the timer fire as soon as the event loop gets to it. A
    // timer that is already running starts its wait again with the new interval.
    m_timeout.setInterval(qMax(0, msec));
}

int LmGroupImpl::replyTimeout() const
{
    return m_timeout.interval();
}

bool LmGroupImpl::hasPendingRequest() const
{
    return m_pending.active;
}

void LmGroupImpl::group()
{
    request(true);
}

void LmGroupImpl::ungroup()
{
    request(false);
}

void LmGroupImpl::request(bool isGroup)
{
    LmCoreGraphicsScene* scene = m_currentScene.data();
    if (!scene)
        return;
    if (m_pending.active) {
        qWarning() << "LmGroupImpl: a grouping request is still waiting for its reply; request ignored";
        return;
    }
    QList<QGraphicsItem*> items;
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    for (QGraphicsItem* item : selected) {
        if (!dynamic_cast<LmItem*>(item))
            continue;
        // Grouping takes items whose data allow it. LmGroupItem sets that flag on itself, so
        // groups can nest. Ungrouping takes groups only. One suitable item is enough in both
        // cases.
        if (isGroup ? item->data(LmDataGroupable).toBool() : item->type() == LmGroupItem::Type)
            items << item;
    }
    // Nothing to group would leave an empty, invisible group on the page.
    if (items.isEmpty())
        return;
    // Without the event admin the hand-shake cannot start: nothing is done.
    if (!lmService<ctkEventAdmin>(m_context))
        return;
    // The undo macro lives in a view: the main view if there is one, else the page's own.
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        view = scene->getView();
    if (!view)
        return;
    // Opened only after the last early return, because from here on finish() or the destructor has
    // to close the macro.
    view->beginMacro(isGroup ? QStringLiteral("typeGroup") : QStringLiteral("typeUngroup"));
    // The request is recorded before the event goes out: a reply is compared with m_pending and
    // would be ignored if it came first.
    m_pending.active = true;
    m_pending.isGroup = isGroup;
    m_pending.items = items;
    m_pending.scene = scene;
    m_pending.view = view;
    const char* topic = isGroup ? LmBus::Topic::AnimationItemGroup : LmBus::Topic::AnimationItemUngroup;
    // No animation plug-in listens: there are no animations to clear and no
    // reply will come, so the grouping is done now.
    if (!hasHandlerFor(topic)) {
        finish(false);
        return;
    }
    m_timeout.start();
    ctkDictionary props;
    props.insert(LmBus::Key::Items, QVariant::fromValue(items));
    lmPostEvent(m_context, isGroup ? LmBus::Topic::AnimationItemGroup : LmBus::Topic::AnimationItemUngroup, props);
}

bool LmGroupImpl::hasHandlerFor(const char* topic) const
{
    // A handler registered for this very topic (a catch-all handler such as a
    // logger answers nothing).
    const QString filter = QStringLiteral("(%1=%2)").arg(ctkEventConstants::EVENT_TOPIC, QLatin1String(topic));
    return m_context && !m_context->getServiceReferences<ctkEventHandler>(filter).isEmpty();
}

void LmGroupImpl::animationGroupDone(QList<QGraphicsItem*> lsToGroup)
{
    // Direction and list must both match, and list equality includes the order: for a request of
    // [a, b] a reply of [b, a] is ignored, and the request stays open until the timer ends it.
    if (!m_pending.active || !m_pending.isGroup || lsToGroup != m_pending.items) {
        qWarning() << "LmGroupImpl: a grouping reply that answers no request is ignored";
        return;
    }
    finish(false);
}

void LmGroupImpl::animationUngroupDone(QList<QGraphicsItem*> lsToUnGroup)
{
    if (!m_pending.active || m_pending.isGroup || lsToUnGroup != m_pending.items) {
        qWarning() << "LmGroupImpl: an ungrouping reply that answers no request is ignored";
        return;
    }
    finish(false);
}

QList<QGraphicsItem*> LmGroupImpl::liveItems() const
{
    // The request's items that are still on its page (pointers are compared
    // only, never followed, until they are found there).
    QList<QGraphicsItem*> result;
    LmCoreGraphicsScene* scene = m_pending.scene.data();
    if (!scene)
        return result;
    const QList<QGraphicsItem*> all = scene->items();
    const QSet<QGraphicsItem*> onPage(all.begin(), all.end());
    for (QGraphicsItem* item : m_pending.items) {
        // Only top-level items pass; one that has a parent by now, such as a member of another
        // group, is left where it is.
        if (onPage.contains(item) && !item->parentItem())
            result << item;
    }
    return result;
}

void LmGroupImpl::finish(bool timedOut)
{
    // Stopping an idle timer does nothing, so the direct path from request() can come through here
    // too.
    m_timeout.stop();
    if (!m_pending.active)
        return;
    const bool isGroup = m_pending.isGroup;
    LmCoreGraphicsScene* scene = m_pending.scene.data();
    LmGraphicsView* view = m_pending.view.data();
    // liveItems() reads m_pending, so it runs before the reset. The reset in turn precedes the
    // commands and the signal, so a slot of sigRequestFinished sees no pending request and can
    // start the next one.
    const QList<QGraphicsItem*> items = liveItems();
    m_pending = Pending();
    if (timedOut)
        qWarning() << "LmGroupImpl: no reply of the animation plug-in; grouping without clearing animations";

    // If the page, the view or all the items are gone, no command is pushed, but the signal is
    // still sent and a view that still exists gets its macro closed.
    if (scene && view && !items.isEmpty()) {
        if (isGroup) {
            auto* group = new LmGroupItem;
            view->pushUndoCommand(new LmGroupItemUndoCmd(scene, group, items), true);
            for (QGraphicsItem* item : items) {
                auto* g = dynamic_cast<LmGraphicsItem*>(item);
                // The last argument limits the call to the item itself: for a member that is a
                // group, the layers of its own members stay as they are.
                if (g && item->data(LmDataMaskShown).toBool())
                    g->showMaskLayer(false, false, true);
            }
            // The command's redo() deselects each member as it joins, so the selection is handed
            // to the group here.
            group->setSelected(true);
            scene->updateSelectionFrame();
        } else {
            QSet<QGraphicsItem*> groups;
            for (QGraphicsItem* item : items) {
                if (!dynamic_cast<QGraphicsItemGroup*>(item))
                    continue;
                groups.insert(item);
                if (auto* g = dynamic_cast<LmGraphicsItem*>(item)) {
                    if (item->data(LmDataMaskShown).toBool())
                        g->showMaskLayer(false, false, true);
                    if (g->delegate() && !g->delegate()->getSuperLinkInfo().isEmpty())
                        g->delegate()->setSuperLinkInfo(QVariantMap(), true);
                }
            }
            if (!groups.isEmpty())
                view->pushUndoCommand(new LmGroupItemUndoCmd(scene, groups), true);
        }
    }
    if (view && view->isInMacro())
        view->endMacro();
    emit sigRequestFinished(isGroup, timedOut);
}
