#ifndef LMMINDUNDOCOMMAND_H
#define LMMINDUNDOCOMMAND_H

#include "LmUndoCommand.h"

#include <QPointer>

class LmCoreGraphicsScene;
class LmNode;

// The one undo step of a diagram's structure: a topic added and/or removed,
// a superior inserted between a topic and its child, or one side expanded or
// collapsed. Pushed right after the change, so its first redo does nothing.
// Topics are never deleted here: a removed topic stays a hidden child of its
// parent. A step whose page is gone, or whose topics are gone, does nothing.
class LmMindUndoCommand : public LmUndoCommand
{
public:
    enum { StepType = 3 };

    // Added and/or removed topic.
    LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* added, LmNode* removed);
    // movedChild went from oldParent to under newParent.
    LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* oldParent, LmNode* movedChild, LmNode* newParent);
    // One side of node expanded (true) or collapsed.
    LmMindUndoCommand(LmCoreGraphicsScene* scene, LmNode* node, bool expanded, int side);
    ~LmMindUndoCommand() override;

    int getType() const override;
    void redo() override;
    void undo() override;

private:
    void repaint();

    QPointer<LmCoreGraphicsScene> m_scene;
    bool m_skipFirstRedo = true;
    QPointer<LmNode> m_addedNode;
    QPointer<LmNode> m_addedParent;
    QPointer<LmNode> m_removedNode;
    QPointer<LmNode> m_removedParent;
    QPointer<LmNode> m_oldParent;
    QPointer<LmNode> m_movedChild;
    QPointer<LmNode> m_newParent;
    QPointer<LmNode> m_expandNode;
    bool m_expanded = false;
    int m_side = 0;
};

#endif // LMMINDUNDOCOMMAND_H
