#ifndef LMMINDMAPGLOBAL_H
#define LMMINDMAPGLOBAL_H

#include <QLoggingCategory>
#include <QSizeF>

class QDomElement;
class QGraphicsItem;
class LmNode;
class LmCoreGraphicsScene;
class LmUndoCommand;

Q_DECLARE_LOGGING_CATEGORY(lmMindMapLog)

namespace LmMind {

// Kinds of diagram.
enum Kind { KindMindMap = 0, KindOrganization = 1, KindFishbone = 2 };
// Side of its parent on which a topic hangs.
enum Direction { DirLeft = 0, DirRight = 1, DirTop = 2, DirBottom = 3 };

// Pictures of the collapse and add buttons.
constexpr char AddPicture[] = ":/images/icon_add.svg";
constexpr char DelPicture[] = ":/images/icon_del.svg";

// Deepest nesting of topics read from a page or a paste.
constexpr int MaxNesting = 256;

// Sizes of a new topic in the running scenario: 117 x 46 and 16 px text in
// class, 148 x 55 and 22 px elsewhere.
qreal defaultNodeWidth();
qreal defaultNodeHeight();
QSizeF defaultNodeSize();
int branchFontSize();
bool inClassing();

// The board page an item lies on, or null.
LmCoreGraphicsScene* pageOf(const QGraphicsItem* item);
// Pushes a step that is already in effect on the page's view (the main view
// when the page has none). Off any page, or without a view, the step is dropped.
void pushStep(LmCoreGraphicsScene* page, LmUndoCommand* command);
// Selects item alone on its page and refreshes the page's selection frame.
void selectAlone(QGraphicsItem* item);

// How deep the "node" elements nest under element (element itself counts
// when it is a "node"), counted without recursion and given up beyond limit
// (the answer is then limit + 1).
int nodeNesting(const QDomElement& element, int limit);

// Orders siblings by their numbers (equal numbers keep their order, however
// many siblings there are) and renumbers them 0, 1, 2, ...
void sortByIndex(QList<LmNode*>& children);
// Places a button so that its picture's top-left corner lies at topLeft.
void placeButton(QGraphicsItem* button, const QPointF& topLeft);

} // namespace LmMind

#endif // LMMINDMAPGLOBAL_H
