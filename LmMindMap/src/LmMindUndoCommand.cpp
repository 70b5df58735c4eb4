/*
 * Replays one structural change of a diagram backwards and forwards. The constructor chosen fills
 * one group of pointers, and redo and undo act on the groups whose pointers are all set, so a
 * group with a destroyed topic is passed over. Topics are shown, hidden and moved between lists of
 * children, then the parent is laid out again and the scene repainted.
 */
#include "LmMindUndoCommand.h"

#include "LmEdge.h"
#include "LmNode.h"

#include "LmCoreGraphicsScene.h"

namespace {

// A topic put back keeps the number it had; its siblings were renumbered
// without it, so the one now holding that number is the one that followed
// it: the topic goes just before that one.
constexpr double kBefore = 0.1;

// The line is a child item of the parent topic, not of its own topic, so hiding the topic alone
// would leave the line on the page.
void showWithEdge(LmNode* node, bool visible)
{
    node->setVisible(visible);
    if (LmEdge* e = node->edge())
        e->setVisible(visible);
}

} // namespace

LmMindUndoCommand::LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* added, LmNode* removed)
    : m_scene(scene), m_addedNode(added), m_removedNode(removed)
{
    setLmScene(scene);
    // The parent is read now and kept, so parentNode() must still be set when the step is built,
    // even if the topic has already left its parent's list.
    if (added)
        m_addedParent = added->parentNode();
    if (removed)
        m_removedParent = removed->parentNode();
}

LmMindUndoCommand::LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* oldParent, LmNode* movedChild,
                                     LmNode* newParent)
    : m_scene(scene), m_oldParent(oldParent), m_movedChild(movedChild), m_newParent(newParent)
{
    setLmScene(scene);
}

LmMindUndoCommand::LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* node, bool expanded, int side)
    : m_scene(scene), m_expandNode(node), m_expanded(expanded), m_side(side)
{
    setLmScene(scene);
}

LmMindUndoCommand::~LmMindUndoCommand() = default;

int LmMindUndoCommand::getType() const
{
    return StepType;
}

void LmMindUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (!m_scene)
        return;
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    if (m_oldParent && m_movedChild && m_newParent) {
        showWithEdge(m_newParent, true);
        m_newParent->setIndex(m_movedChild->index());
        // Passing false keeps insertParent from pushing another step while this one is being
        // replayed.
        m_oldParent->insertParent(m_movedChild, m_newParent, false);
    }
    if (m_addedNode && m_addedParent) {
        showWithEdge(m_addedNode, true);
        // A topic that held 2 returns with 1.9, ahead of the sibling now numbered 2.
        m_addedNode->setIndex(m_addedNode->index() - kBefore);
        m_addedParent->addChild(m_addedNode);
        m_addedParent->updateNodes();
    }
    if (m_removedNode && m_removedParent) {
        showWithEdge(m_removedNode, false);
        m_removedParent->removeChild(m_removedNode);
        m_removedParent->updateNodes();
    }
    if (m_expandNode)
        m_expandNode->setExpanded(m_expanded, m_side);
    repaint();
}

void LmMindUndoCommand::undo()
{
    if (!m_scene)
        return;
    if (m_oldParent && m_movedChild && m_newParent) {
        showWithEdge(m_newParent, false);
        m_newParent->removeChild(m_movedChild);
        m_oldParent->removeChild(m_newParent);
        LmNode::attachToParent(m_movedChild, m_oldParent);
        // The child takes over the place and the level of the topic that had been put above it,
        // undoing the extra level that insertParent gave it.
        m_movedChild->setIndex(m_newParent->index() - 0.1);
        m_movedChild->setHierarchy(m_newParent->hierarchy());
        if (LmEdge* e = m_movedChild->edge())
            e->setHierarchy(m_newParent->hierarchy());
        m_oldParent->addChild(m_movedChild);
        m_oldParent->updateNodes();
    }
    if (m_addedNode && m_addedParent) {
        showWithEdge(m_addedNode, false);
        m_addedParent->removeChild(m_addedNode);
        m_addedParent->updateNodes();
    }
    if (m_removedNode && m_removedParent) {
        showWithEdge(m_removedNode, true);
        m_removedNode->setIndex(m_removedNode->index() - kBefore);
        m_removedParent->addChild(m_removedNode);
        m_removedParent->updateNodes();
    }
    // m_expanded holds the state after the change, so undo applies its opposite.
    if (m_expandNode)
        m_expandNode->setExpanded(!m_expanded, m_side);
    repaint();
    LmUndoCommand::undo();
}

// Both callers return early when the scene is gone, so m_scene is used here without a test.
void LmMindUndoCommand::repaint()
{
    m_scene->update(m_scene->sceneRect());
    m_scene->updateSelectionFrame();
}
