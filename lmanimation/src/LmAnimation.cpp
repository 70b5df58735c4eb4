/*
 * Turns pointer gestures and selection changes on the current page into calls on ItemController
 * and SceneController, which do the actual work. A press records the top-level item under the
 * pointer, a move spoils the click, and the release reads both: in class it may trigger an effect,
 * while preparing it selects one. setCurrentScene drops a pending press, so a click begun on one
 * page is not finished on another.
 */
#include "LmAnimation.h"
#include "ItemController.h"
#include "SceneController.h"

#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"

#include <QTransform>

namespace {

// Null unless the item is an LmItem and an LmGraphicsItem and supports animation, so callers test
// a single pointer.
LmItem* animatable(QGraphicsItem* item)
{
    auto* lm = dynamic_cast<LmItem*>(item);
    return lm && dynamic_cast<LmGraphicsItem*>(item) && lm->supportItemAnimation() ? lm : nullptr;
}

} // namespace

void LmAnimation::setCurrentScene(LmGraphicsScene* page)
{
    m_scene = page;
    m_pressed = false;
    m_pressedItem = nullptr;
}

QGraphicsItem* LmAnimation::topLevelItemAt(const QPointF& pos) const
{
    if (!m_scene)
        return nullptr;
    // The board's frames and buttons over an item (a frame may appear between
    // press and release) are not what the teacher clicked.
    for (QGraphicsItem* item : m_scene->items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        QGraphicsItem* top = item->topLevelItem();
        if (!LmCoreGraphicsScene::isHelperItem(item) && !LmCoreGraphicsScene::isHelperItem(top))
            return top;
    }
    return nullptr;
}

void LmAnimation::mousePress(QPointF scenePos)
{
    m_moved = false;
    m_pressed = true;
    m_pressedItem = topLevelItemAt(scenePos);
    SceneController::instance()->stopTransition();
}

void LmAnimation::mouseMove(QPointF)
{
    m_moved = true;
}

void LmAnimation::mouseRelease(QPointF scenePos)
{
    ItemController* items = ItemController::instance();
    if (m_teaching) {
        if (!m_moved && m_pressed) {
            QGraphicsItem* item = topLevelItemAt(scenePos);
            // The stored pointer is only compared, never dereferenced, so the pressed item may
            // have been deleted before the release.
            if (item && item == m_pressedItem) {
                if (LmItem* lm = animatable(item))
                    items->triggerClicked(LmItem::uuidText(lm->uuid()));
            }
            m_pressedItem = nullptr;
        }
        m_pressed = false;
        return;
    }
    if (m_panelRequest)
        m_panelRequest();
    if (m_scene) {
        for (QGraphicsItem* item : m_scene->selectedItems()) {
            auto* lm = dynamic_cast<LmItem*>(item->topLevelItem());
            if (lm && lm->supportItemAnimation()) {
                m_pressed = false;
                return; // the selection drives the panel
            }
        }
        QString id;
        // Without an animatable selection the click is matched against the effect markers. A miss
        // leaves id empty; it goes to selectEffect all the same and is followed by
        // refreshScenePage.
        const QHash<QString, QRectF> rects = items->markerRects();
        for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
            if (it.value().contains(scenePos)) {
                id = it.key();
                break;
            }
        }
        items->selectEffect(id);
        if (id.isEmpty())
            SceneController::instance()->refreshScenePage();
    }
    m_pressed = false;
}

void LmAnimation::selectionChanged(QList<QGraphicsItem*>& items)
{
    if (m_teaching)
        return;
    QList<LmItem*> selected;
    // Children of one group share a top-level item, so it is taken once however many of them are
    // selected.
    for (QGraphicsItem* item : items) {
        auto* lm = item ? dynamic_cast<LmItem*>(item->topLevelItem()) : nullptr;
        if (lm && lm->supportItemAnimation() && !selected.contains(lm))
            selected << lm;
    }
    ItemController::instance()->selectItems(selected);
}

LmUndoCommand* LmAnimation::clearItemsEffect(QList<LmItem*>& items)
{
    LmUndoCommand* command = ItemController::instance()->clearItemsEffects(items);
    SceneController::instance()->refreshScenePage();
    return command;
}
