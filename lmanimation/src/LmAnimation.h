#ifndef LMANIMATION_H
#define LMANIMATION_H

// The animation plug-in's side of the board view (ILmAnimation): pointer
// gestures and selection changes on the current page become trigger clicks
// in class and effect selections while preparing; a press ends a running
// page transition; the view's request to drop items' effects becomes one
// undo step.

#include "ILmAnimation.h"

#include <functional>

class LmAnimationImpl;
class LmGraphicsScene;

class LmAnimation : public ILmAnimation
{
public:
    LmAnimation() = default;

    LmUndoCommand* clearItemsEffect(QList<LmItem*>& items) override;
    void mouseRelease(QPointF scenePos) override;
    void mouseMove(QPointF scenePos) override;
    void mousePress(QPointF scenePos) override;
    void selectionChanged(QList<QGraphicsItem*>& items) override;

    // The plug-in object that owns the side panel (not owned).
    void setImpl(LmAnimationImpl* impl) { m_impl = impl; }
    // What a release while preparing asks for first: the side panel built
    // (the plug-in hands its own request).
    void setPanelRequest(const std::function<void()>& request) { m_panelRequest = request; }
    void setTeaching(bool teaching) { m_teaching = teaching; }
    void setCurrentScene(LmGraphicsScene* page);

private:
    QGraphicsItem* topLevelItemAt(const QPointF& pos) const;

    LmGraphicsScene* m_scene = nullptr;
    QGraphicsItem* m_pressedItem = nullptr;
    bool m_teaching = false;
    bool m_moved = false;
    bool m_pressed = false;
    LmAnimationImpl* m_impl = nullptr;
    std::function<void()> m_panelRequest;
};

#endif // LMANIMATION_H
