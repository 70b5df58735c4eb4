/*
 * Ties a tree of lines to the positions that point into it: caret, selection, drop position and
 * marks. Key and typing handlers call ensureCaret first, then hand those positions to the editing
 * and caret-moving helpers. storeDocument and storeSnapshot write two forms of the same state, and
 * loadDocument tells them apart, reads into a separate frame, checks it and then swaps the lines
 * in. Positions are plain node pointers, so code that replaces or deletes lines has to clear or
 * test them again.
 */
#include "CRootNode.h"

#include "CEqoDrawEngine.h"
#include "CPlaneText.h"
#include "EqCaretMoves.h"
#include "EqDeletion.h"
#include "EqHitTesting.h"
#include "EqPlainTyping.h"
#include "EqRangeTransfer.h"
#include "EqGlobals.h"
#include "EqStreamFields.h"
#include "EqTreeSnapshot.h"

#include <QDataStream>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The document stream's pinned version: undo snapshots and the private
// clipboard format read alike whatever the caller's stream was set to.
const int kStreamVersion = QDataStream::Qt_5_15;

// A line spacing a document may carry; anything else is damage.
bool isPlausibleSpacing(double factor)
{
    // For example 1.5 and 1000 pass, while 0, -1, 1000.5, infinity and NaN are refused.
    return std::isfinite(factor) && factor > 0 && factor <= 1000;
}

// Restores the caller's stream version when it goes out of scope, so the early returns of
// loadDocument need no code for it. The stream is held by reference and must outlive the scope.
class StreamVersionScope
{
public:
    explicit StreamVersionScope(QDataStream &stream)
        : m_stream(stream)
        , m_version(stream.version())
    {
        stream.setVersion(kStreamVersion);
    }
    ~StreamVersionScope() { m_stream.setVersion(m_version); }

private:
    QDataStream &m_stream;
    int m_version;
};

// The highest position in a node: positions are gaps, so a token with the text "abc" gives 3 and
// has places 0 to 3. Anything but a token is cast to a parent node, so the caller must have ruled
// out other leaves.
int placeCount(const CNode *node)
{
    if (node->nodeType == NODE_TOKEN)
        return static_cast<const CPlaneText *>(node)->text.size();
    return static_cast<const CParentNode *>(node)->childCount();
}

// A caret or mark place of the tree below top: a line or a token of a line,
// the position inside its bounds.
bool namesPlace(const CParentNode *top, const CNode *node, int position)
{
    // Containment is tested before the node's own fields are read. loadDocument depends on this
    // order when it tests a drop position whose line may already be deleted.
    if (!node || position < 0 || !top->containsNode(node))
        return false;
    // A token under any parent other than a line is no place, even with a fitting position.
    if (node->nodeType == NODE_TOKEN)
        return node->parent && node->parent->nodeType == NODE_LINE && position <= placeCount(node);
    return node->nodeType == NODE_LINE && position <= placeCount(node);
}

// Shows the wait cursor for its lifetime, and does nothing when the application has no GUI
// instance.
class OverrideCursorScope
{
public:
    OverrideCursorScope()
        : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~OverrideCursorScope()
    {
        // Qt stacks override cursors, so a restore without a matching set would take away a cursor
        // someone else put up. The flag keeps the two paired.
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set;
};

} // namespace

CLRBracketSelection::~CLRBracketSelection() = default;

// Leaves the marker list alone; treeReplaced and loadDocument clear it themselves next to this
// call.
void CLRBracketSelection::resetMarks()
{
    pendingMark.clear();
    markSide = SideNone;
    pendingSide = SideNone;
}

QEquantoBaseWidget::~QEquantoBaseWidget() = default;

CRootNode::CRootNode(QEquantoBaseWidget *ownerWidget)
    : owner(ownerWidget)
{
    markOwner = this;
    marginLeft = marginRight = marginTop = marginBottom = 0;
    caret.node = lineAt(0);
    caret.index = 0;
}

CRootNode::~CRootNode()
{
    // The markers and positions point into the tree that goes with the root.
    markers.clear();
    caret.clear();
    selection.clear();
    dropPosition.clear();
    pendingMark.clear();
}

bool CRootNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    CFrameNode::draw(engine, origin, clip);
    if (!engine || engine->plainOutput || !engine->showsEditMarks())
        return true;
    // The caret is looked at only while it lies in this tree.
    if (CLineNode *line = caret.node && containsNode(caret.node) ? lineOfPosition(caret) : nullptr) {
        {
            PenRecord pen;
            pen.color = QColor(96, 96, 96, 192);
            pen.style = 1;
            pen.width = 1.0;
            // Turns the line's absolute position into one relative to the root, then moves it to
            // the drawing origin: a line at (30, 50) in a root at (10, 10), drawn at (100, 100),
            // gets its box at (120, 140).
            const QPointF at = line->absolutePosition() - QPointF(x, y) + origin;
            engine->drawRect(QRectF(at, QSizeF(line->width, line->height)), pen);
        }
    }
    if (dropPosition.node) {
        BrushRecord brush;
        brush.color = QColor(0, 0, 0, 127);
        engine->fillRect(dropCaretRect, brush);
    }
    return true;
}

// The value is read back from the frame and not compared with the argument, so the tree is
// measured again only if the stored spacing really changed. loadDocument calls the frame's setter
// directly to avoid that measuring and keep the stored geometry.
void CRootNode::setLineSpacing(double factor)
{
    const double before = lineSpacing();
    CFrameNode::setLineSpacing(factor);
    if (lineSpacing() != before)
        recalcTree();
}

// Writes the bare tree in the stream's current version, without line spacing or mark side, and
// with the markers whatever the mark side is. loadTree is its counterpart; loadDocument expects a
// different layout.
void CRootNode::storeTree(QDataStream &out) const
{
    CNodeCaret claim;
    claim.node = caret.node;
    claim.position = caret.index;
    store(out, claim, markers);
}

bool CRootNode::loadTree(QDataStream &in)
{
    CNodeCaret readCaret;
    CNodeMarkerList readMarkers;
    if (!load(in, readCaret, readMarkers, 0))
        return false;
    markers = readMarkers;
    caret.node = readCaret.node;
    caret.index = readCaret.position;
    selection.clear();
    ensureCaret();
    return true;
}

void CRootNode::storeDocument(QDataStream &out) const
{
    StreamVersionScope version(out);
    // The order spacing, mark side, tree is the layout loadDocument reads when the stream is no
    // snapshot; a change here needs the same change there.
    out << lineSpacing() << markSide;
    CNodeCaret claim;
    claim.node = caret.node;
    claim.position = caret.index;
    // Marks count only with a closing or opening side. For any other side an empty list is stored,
    // so loadDocument has no marks to resolve.
    static const CNodeMarkerList noMarks;
    store(out, claim, markSide == SideClosing || markSide == SideOpening ? markers : noMarks);
}

void CRootNode::storeSnapshot(QDataStream &out) const
{
    StreamVersionScope version(out);
    CNodeCaret claim;
    claim.node = caret.node;
    claim.position = caret.index;
    static const CNodeMarkerList noMarks;
    EqTreeSnapshot::store(out, lineSpacing(), markSide, *this, claim,
                          markSide == SideClosing || markSide == SideOpening ? markers : noMarks);
}

bool CRootNode::loadDocument(QDataStream &in)
{
    OverrideCursorScope cursor;
    StreamVersionScope version(in);
    double spacing = 1.0;
    qint32 side = SideNone;
    // The tree is read aside and checked before it replaces the document's.
    CFrameNode incoming;
    CNodeCaret readCaret;
    CNodeMarkerList readMarkers;
    // Decided before anything is read here, because the two forms start differently: a snapshot
    // brings its spacing and side along with the tree, the plain form has them in front.
    const bool snapshot = EqTreeSnapshot::isSnapshot(in);
    if (snapshot) {
        if (!EqTreeSnapshot::load(in, spacing, side, incoming, readCaret, readMarkers))
            return false;
    } else {
        in >> spacing >> side;
        if (in.status() != QDataStream::Ok) {
            qWarning("Formula document: the stream is cut short before its tree");
            return false;
        }
    }
    // Checked ahead of the plain form's tree, so damaged leading values stop the load early. The
    // range test takes SideNone as the lowest side and SideOpening as the highest.
    if (!isPlausibleSpacing(spacing) || side < SideNone || side > SideOpening) {
        in.setStatus(QDataStream::ReadCorruptData);
        qWarning("Formula document: a line spacing or mark side no document has");
        return false;
    }
    if (!snapshot) {
        StreamTextSharing sharedTexts;
        if (!incoming.load(in, readCaret, readMarkers, 0) || in.status() != QDataStream::Ok)
            return false;
    }
    // A stream without a caret claim puts the caret at the start; a claim
    // that names no place is damage.
    if (incoming.childCount() == 0
        || (readCaret.node && !namesPlace(&incoming, readCaret.node, readCaret.position))) {
        in.setStatus(QDataStream::ReadCorruptData);
        qWarning("Formula document: the caret names no place of the tree read");
        return false;
    }
    // An entry without a node passes; one with a node must meet the same place test as the caret.
    for (const CNodeMarkerEntry &e : readMarkers.entries) {
        if (e.node && !namesPlace(&incoming, e.node, e.position)) {
            in.setStatus(QDataStream::ReadCorruptData);
            qWarning("Formula document: a mark names no place of the tree read");
            return false;
        }
    }
    // This is the last check. Up to here only the separate frame and the stream have changed, so a
    // refused stream leaves the document's tree, caret and marks as they were.
    for (const CNode *child : incoming.children()) {
        if (child->nodeType != NODE_LINE) {
            in.setStatus(QDataStream::ReadCorruptData);
            qWarning("Formula document: the document holds something that is not a line");
            return false;
        }
    }

    selection.clear();
    if (side == SideClosing || side == SideOpening) {
        markers.clear();
        resetMarks();
    }
    // The children move over, and the root takes the frame's own record
    // (flags, attributes, level, indents, geometry) as it was stored.
    QList<CNode *> lines;
    // The nodes themselves have to move: the caret and marks just read point at them, and copies
    // would leave those pointers aimed at nodes that stay with the local frame, which is destroyed
    // on return.
    incoming.copyChildren(lines, 0, -1, true);
    deleteAllChildren();
    insertChildren(lines, 0);
    takeFrameRecord(incoming);
    CFrameNode::setLineSpacing(spacing);
    caret.node = readCaret.node;
    caret.index = readCaret.position;
    ensureCaret();
    if (side == SideClosing || side == SideOpening) {
        markSide = side;
        markers = readMarkers;
    }
    // A drop position into the tree that was replaced points nowhere now.
    if (!isValidPosition(dropPosition))
        dropPosition.clear();
    // The nodes come with their stored geometry; only the frame's own box is
    // measured again around its lines.
    recalcSize(0);
    return true;
}

// Copies only the frame's own fields; lines and spacing are handled by loadDocument. A new frame
// field that should survive loading has to be added here too.
void CRootNode::takeFrameRecord(const CFrameNode &read)
{
    copyInfoFrom(read);
    displayName = read.displayName;
    x = read.x;
    y = read.y;
    width = read.width;
    height = read.height;
    level = read.level;
    ascent = read.ascent;
    marginLeft = read.marginLeft;
    marginRight = read.marginRight;
    marginTop = read.marginTop;
    marginBottom = read.marginBottom;
    rows = read.rows;
    columns = read.columns;
}

bool CRootNode::isValidPosition(const NodePosition &position) const
{
    return namesPlace(this, position.node, position.index);
}

// Meant to run once the new tree is in place. The old positions are dropped untested, and with the
// caret cleared, ensureCaret puts it at the start of the first line.
void CRootNode::treeReplaced()
{
    selection.clear();
    dropPosition.clear();
    markers.clear();
    resetMarks();
    caret.clear();
    ensureCaret();
}

// Afterwards the root has at least one child and the caret names a place in the tree. An index
// past the end is not clamped: position 5 in a line of 3 children goes to position 0 of the first
// line.
void CRootNode::ensureCaret()
{
    if (childCount() == 0)
        insertChild(-1, new CLineNode());
    if (!isValidPosition(caret)) {
        caret.node = lineAt(0);
        caret.index = 0;
    }
}

int CRootNode::selectAll()
{
    CLineNode *first = lineAt(0);
    CLineNode *last = lineAt(childCount() - 1);
    if (!first || !last) {
        selection.clear();
        return -1;
    }
    selection.start = NodePosition{first, 0};
    selection.end = NodePosition{last, last->childCount()};
    // A document of one childless line gives the same place, position 0, for both ends, so there
    // is nothing to select and the result is -1.
    if (selection.isEmpty()) {
        selection.clear();
        return -1;
    }
    caret = selection.end;
    return 0;
}

int CRootNode::clearAll()
{
    if (selectAll() != 0)
        return -1;
    std::unique_ptr<CFrameNode> taken(takeSelection(true));
    ensureCaret();
    return 0;
}

// Returns a new frame that the caller owns, or null when the selection is empty or the transfer
// fails. Callers that only want the content gone let a unique_ptr delete the frame at once.
CFrameNode *CRootNode::takeSelection(bool cut)
{
    if (selection.isEmpty())
        return nullptr;
    std::unique_ptr<CFrameNode> frame(new CFrameNode());
    int result = -1;
    if (cut) {
        result = cutRangeToFrame(frame.get(), caret, selection, dropPosition.node ? &dropPosition : nullptr);
    } else {
        result = copyRangeToFrame(frame.get(), selection);
    }
    if (result != 0)
        return nullptr;
    return frame.release();
}

int CRootNode::insertNodeAtCaret(CNode *node)
{
    if (!node)
        return -1;
    int result = -1;
    switch (node->nodeType) {
    case NODE_FRAME:
        // Only a frame goes to a pending drop position. The caret then follows it there and the
        // drop position is used up; lines, tokens and formulas go in at the caret.
        if (dropPosition.node) {
            result = insertFrameAt(static_cast<CFrameNode *>(node), dropPosition, 1, nullptr);
            caret = dropPosition;
            dropPosition.clear();
        } else {
            result = insertFrameAt(static_cast<CFrameNode *>(node), caret, 1, nullptr);
        }
        break;
    case NODE_LINE:
        result = insertLineContentAt(static_cast<CLineNode *>(node), caret, 1, nullptr);
        break;
    case NODE_TOKEN:
        result = insertNodeAt(node, caret, 1);
        break;
    case NODE_FORMULA:
        result = insertNodeAtPosition(node, caret, 1);
        break;
    default:
        break;
    }
    return result;
}

int CRootNode::moveCaretHorizontal(bool backward, bool extend, bool wholeStep)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    return stepCaretHorizontal(caret, selection, backward, extend, wholeStep, true);
}

int CRootNode::moveCaretToEdge(bool backward, bool extend, bool wholeStep)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    return stepCaretToEdge(this, caret, selection, backward, extend, wholeStep);
}

int CRootNode::backspaceKey(CUndoRedo *undo)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    // The operator tokens are harvested when content is first edited.
    if (!contentTables && caret.node && caret.node->enclosingContentFormula(true))
        rebuildContentTyping();
    // The tables may still be null here, when the caret has stood outside content formulas.
    return deleteBackward(caret, selection, undo, contentTables.get());
}

int CRootNode::deleteKey(CUndoRedo *undo)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    if (!contentTables && caret.node && caret.node->enclosingContentFormula(true))
        rebuildContentTyping();
    return deleteForward(caret, selection, undo, contentTables.get());
}

int CRootNode::newLine()
{
    editFlags &= ~EditTyping;
    ensureCaret();
    // With content input a line inside a content construct (an operand, an
    // argument) is not split: content MathML has no line of two lines there,
    // and what stood before the break would not be written back.
    if (globalsStorage().optionSet(OPT_CONTENT_INPUT) && caret.node
        && caret.node->enclosingContentFormula(true))
        return -1;
    // Comes after the content check, so a refused break leaves the selected content in place.
    if (!selection.isEmpty())
        std::unique_ptr<CFrameNode> removed(takeSelection(true));
    return splitLineAt(caret, 1, nullptr) ? 0 : -1;
}

int CRootNode::moveCaretVertical(const QRectF &view, const QPointF &caretPoint, const QSizeF &caretSize, bool up,
                                 bool extend)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    QPointF point = caretPoint;
    // Moving down starts from the caret's bottom row: a caret at y 100 with height 20 gives 119.
    if (!up)
        point.ry() += caretSize.height() - 1;
    return stepCaretVertical(view, point, caret, selection, up, extend);
}

int CRootNode::moveCaretByPage(QRectF &view, const QSizeF &pageSize, bool up, bool extend)
{
    editFlags &= ~EditTyping;
    ensureCaret();
    QPointF point;
    QSizeF size;
    // With a drop position pending, or no geometry for the caret, the move is reckoned from the
    // point (0, 0).
    if (dropPosition.node || !caretGeometry(caret, point, size))
        point = QPointF();
    double target = 0;
    if (up) {
        // One view height less the margin, held inside the frame. With a view of 500 and margins
        // of 10, y 700 goes up to 210 and y 300 stops at 10; going down in a frame 1000 high, y
        // 700 stops at 990. The caller's view rectangle is shifted by the page height as well.
        target = std::max(point.y() - (view.height() - marginTop), marginTop);
        view.translate(0, -pageSize.height());
    } else {
        target = std::min(point.y() + (view.height() - marginBottom), height - marginBottom);
        view.translate(0, pageSize.height());
    }
    return pointToCaret(extend, QPointF(point.x(), target), view, caret, selection, this);
}

int CRootNode::insertPlainText(const QString &text)
{
    ensureCaret();
    // The size comes from the level of the caret's line as it is before insertStyledText removes a
    // selection; without a line, level 0 is used.
    const CLineNode *line = lineOfPosition(caret);
    return insertStyledText(text, -1, levelPointSize(line ? line->level : 0));
}

int CRootNode::insertStyledText(const QString &text, int style, double size)
{
    ensureCaret();
    if (!selection.isEmpty())
        std::unique_ptr<CFrameNode> removed(takeSelection(true));
    CNode *last = insertTextAt(caret, text, style, size, nullptr);
    // Success means the insertion ended in a token; a null result or another kind of node gives
    // -1.
    return last && last->nodeType == NODE_TOKEN ? 0 : -1;
}
