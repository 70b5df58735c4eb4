/*
 * Helpers shared by the diagram classes. They pick topic sizes from the running scenario, hand
 * undo steps to a view, keep one item selected, and measure and renumber topic trees. They hold no
 * state of their own: scenario and main view are asked from the main controller at each call.
 */
#include "LmMindMapGlobal.h"

#include "LmNode.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmUndoCommand.h"

#include <QDomElement>
#include <QGraphicsItem>
#include <QVector>
#include <algorithm>

Q_LOGGING_CATEGORY(lmMindMapLog, "lm.mindmap")

namespace LmMind {

bool inClassing()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioClassing;
}

qreal defaultNodeWidth()
{
    return inClassing() ? 117 : 148;
}

qreal defaultNodeHeight()
{
    return inClassing() ? 46 : 55;
}

QSizeF defaultNodeSize()
{
    return QSizeF(defaultNodeWidth(), defaultNodeHeight());
}

int branchFontSize()
{
    return inClassing() ? 16 : 22;
}

LmCoreGraphicsScene* pageOf(const QGraphicsItem* item)
{
    return item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
}

void pushStep(LmCoreGraphicsScene* page, LmUndoCommand* command)
{
    // The command belongs to this function from the call on, so each path that cannot push it has
    // to delete it.
    if (!page) {
        delete command;
        return;
    }
    LmGraphicsView* view = page->getView();
    if (!view)
        view = LmMainController::getInstance()->mainView();
    if (!view) {
        delete command;
        return;
    }
    view->pushUndoCommand(command, true);
}

void selectAlone(QGraphicsItem* item)
{
    LmCoreGraphicsScene* page = pageOf(item);
    if (!page)
        return;
    const QList<QGraphicsItem*> selected = page->selectedItems();
    for (QGraphicsItem* other : selected) {
        if (other != item)
            other->setSelected(false);
    }
    item->setSelected(true);
    page->updateSelectionFrame();
}

// A side element such as "left" adds no depth: node > left > node gives 2. The walk stops at the
// first element past limit.
int nodeNesting(const QDomElement& element, int limit)
{
    const QString node = QStringLiteral("node");
    // Depth-first walk with an explicit stack of (element, depth).
    QVector<QPair<QDomElement, int>> stack;
    stack.append({element, element.tagName() == node ? 1 : 0});
    int deepest = 0;
    while (!stack.isEmpty()) {
        const QPair<QDomElement, int> top = stack.takeLast();
        deepest = qMax(deepest, top.second);
        if (deepest > limit)
            return limit + 1;
        for (QDomElement c = top.first.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            stack.append({c, top.second + (c.tagName() == node ? 1 : 0)});
    }
    return deepest;
}

void sortByIndex(QList<LmNode*>& children)
{
    // Fractional numbers slot a topic between siblings: 0, 1, 0.9 sorts to 0, 0.9, 1 and becomes
    // 0, 1, 2.
    std::stable_sort(children.begin(), children.end(),
                     [](const LmNode* a, const LmNode* b) { return a->index() < b->index(); });
    for (int i = 0; i < children.size(); ++i)
        children.at(i)->setIndex(i);
}

void placeButton(QGraphicsItem* button, const QPointF& topLeft)
{
    // With a picture starting at (-2, -2) and scale 0.5, the position is topLeft + (1, 1).
    button->setPos(topLeft - button->boundingRect().topLeft() * button->scale());
}

} // namespace LmMind
