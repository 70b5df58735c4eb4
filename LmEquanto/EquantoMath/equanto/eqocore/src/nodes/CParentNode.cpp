/*
 * Keeps a tree node's ordered child vector in step with the parent, previous and next links that
 * the rest of the tree walks by. The vector is the authority: some changes edit it and let relink
 * rebuild the links, others patch just the neighbours. The node owns what it lists; taking,
 * replacing and cutting hand nodes to the caller. Loading reads a whole subtree aside into a
 * ParentForm, recursing through each child's load, and swaps it in once nothing can fail, while a
 * LoadGuard stands ready to put the caret and markers back.
 */
#include "CParentNode.h"

#include "CFormulaNode.h"

#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

#include <memory>

CParentNode::CParentNode(int type)
    : CNode(type)
{
}

CParentNode::CParentNode(const CParentNode &other)
    : CNode(other)
    , rows(other.rows)
    , columns(other.columns)
{
    // Each copy keeps its own level: a formula's slots stand at levels of
    // their own (a script one step smaller), which the formula's level alone
    // would lose.
    m_children.reserve(other.m_children.size());
    // A child that cloneNode returns null for is left out, so the copy can hold fewer children
    // than the original.
    for (const CNode *child : other.m_children) {
        if (CNode *copy = cloneNode(*child))
            m_children.append(copy);
    }
    relink();
}

CParentNode::~CParentNode()
{
    deleteAllChildren();
}

// Each child's next is cleared first and then filled in by its successor, so the last child ends
// with null.
void CParentNode::relink()
{
    CNode *previousChild = nullptr;
    for (CNode *child : m_children) {
        child->parent = this;
        child->previous = previousChild;
        child->next = nullptr;
        if (previousChild)
            previousChild->next = child;
        previousChild = child;
    }
}

// An index out of range gives null, which firstChild and lastChild rely on: an empty node's last
// index is -1.
CNode *CParentNode::childAt(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

int CParentNode::indexOf(const CNode *node) const
{
    return m_children.indexOf(node);
}

// Searches the whole subtree below this node, not the node itself. The cast holds because whatever
// is not a token is a CParentNode.
bool CParentNode::containsNode(const CNode *node) const
{
    for (const CNode *child : m_children) {
        if (child == node)
            return true;
        if (child->nodeType != NODE_TOKEN && static_cast<const CParentNode *>(child)->containsNode(node))
            return true;
    }
    return false;
}

// Takes ownership of node, which must not be listed in another parent: its old links are
// overwritten, not undone. An index outside the vector appends.
void CParentNode::insertChild(int index, CNode *node)
{
    if (!node)
        return;
    node->parent = this;
    node->setLevel(level);
    if (index >= 0 && index < m_children.size()) {
        CNode *after = m_children.at(index);
        node->previous = after->previous;
        node->next = after;
        if (after->previous)
            after->previous->next = node;
        after->previous = node;
        m_children.insert(index, node);
    } else {
        CNode *last = m_children.isEmpty() ? nullptr : m_children.last();
        node->previous = last;
        node->next = nullptr;
        if (last)
            last->next = node;
        m_children.append(node);
    }
}

// The nodes go in as a block in list order: x, y put at index 1 into a, b gives a, x, y, b. A
// negative or too large index appends.
void CParentNode::insertChildren(QList<CNode *> &list, int index)
{
    if (list.isEmpty())
        return;
    if (index < 0 || index > m_children.size())
        index = m_children.size();
    for (int i = 0; i < list.size(); ++i) {
        CNode *node = list.at(i);
        node->parent = this;
        node->setLevel(level);
        m_children.insert(index + i, node);
    }
    relink();
    list.clear();
}

bool CParentNode::replaceChildAt(int index, CNode *node, CNode **old)
{
    if (old)
        *old = nullptr;
    if (!node || index < 0 || index >= m_children.size())
        return false;
    CNode *was = m_children.at(index);
    node->parent = this;
    // The level comes from the node replaced, not from this parent, because a formula's slots can
    // stand at levels of their own.
    node->setLevel(was->level);
    node->previous = was->previous;
    node->next = was->next;
    if (node->previous)
        node->previous->next = node;
    if (node->next)
        node->next->previous = node;
    m_children[index] = node;
    // The replaced node is detached, not deleted; it belongs to the caller from here on.
    was->parent = nullptr;
    was->previous = nullptr;
    was->next = nullptr;
    if (old)
        *old = was;
    return true;
}

CNode *CParentNode::takeChildAt(int index)
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    CNode *node = m_children.takeAt(index);
    // The neighbours are joined before the node's own links are cleared, since they are reached
    // through those links.
    if (node->previous)
        node->previous->next = node->next;
    if (node->next)
        node->next->previous = node->previous;
    node->parent = nullptr;
    node->previous = nullptr;
    node->next = nullptr;
    return node;
}

void CParentNode::deleteChildAt(int index)
{
    // A bad index comes back as null, and deleting null does nothing.
    delete takeChildAt(index);
}

void CParentNode::deleteAllChildren()
{
    // Taken out first: a child's destructor must not see itself listed.
    CNodeList children;
    children.swap(m_children);
    qDeleteAll(children);
}

// Covers the children from up to but not including to; a negative or too large to means the end.
// Without cut the list receives clones and this node stays as it is. With cut the nodes themselves
// move: cutting 1 to 3 from a, b, c, d leaves a linked to d, and the list holds b and c, still
// chained to each other. Either way the caller owns what is in the list.
void CParentNode::copyChildren(QList<CNode *> &list, int from, int to, bool cut)
{
    list.clear();
    if (to < 0 || to > m_children.size())
        to = m_children.size();
    if (from < 0)
        from = 0;
    if (from >= to)
        return;
    if (!cut) {
        for (int i = from; i < to; ++i) {
            CNode *copy = cloneNode(*m_children.at(i));
            if (copy)
                list.append(copy);
        }
        return;
    }
    for (int i = from; i < to; ++i) {
        CNode *node = m_children.at(i);
        node->parent = nullptr;
        list.append(node);
    }
    m_children.remove(from, to - from);
    // Read after the removal, so the index from now names the first child behind the gap.
    CNode *before = from > 0 ? m_children.at(from - 1) : nullptr;
    CNode *after = from < m_children.size() ? m_children.at(from) : nullptr;
    if (before)
        before->next = after;
    if (after)
        after->previous = before;
    list.first()->previous = nullptr;
    list.last()->next = nullptr;
}

void CParentNode::appendChildrenOf(CParentNode *other)
{
    if (!other || other == this)
        return;
    QList<CNode *> moved;
    other->copyChildren(moved, 0, -1, true);
    insertChildren(moved, -1);
}

void CParentNode::markChildrenEditable()
{
    for (CNode *child = firstChild(); child; child = child->next)
        child->setFlag(FBTN_EDITABLE_SLOT);
}

// ---------------------------------------------------------------------------
// Slots

void CParentNode::recalcTree()
{
    // Children come first, so that this node is measured when their sizes are up to date. The
    // argument 0 keeps a child from laying out its parent again.
    for (CNode *child : m_children)
        child->recalcTree();
    recalcSize(0);
}

void CParentNode::recalcChildren()
{
    for (CNode *child : m_children)
        child->recalcSize(0);
}

void CParentNode::setLevel(int newLevel)
{
    level = newLevel;
    for (CNode *child : m_children)
        child->setLevel(newLevel);
}

void CParentNode::updateTree()
{
    for (int i = 0; i < m_children.size(); ++i)
        m_children.at(i)->updateTree();
}

void CParentNode::visitPostOrder(CNodeVisitor callback, void *data)
{
    // By index: a callback may move later children elsewhere.
    for (int i = 0; i < m_children.size(); ++i)
        m_children.at(i)->visitPostOrder(callback, data);
    callback(this, data);
}

void CParentNode::visitPreOrder(CNodeVisitor callback, void *data)
{
    // The callback runs before the child count is read, so children it adds or removes here are
    // taken into account.
    callback(this, data);
    for (int i = 0; i < m_children.size(); ++i)
        m_children.at(i)->visitPreOrder(callback, data);
}

void CParentNode::drawChildrenInRect(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    CNode *first = nullptr, *last = nullptr;
    // Both answers are tested: -1 for a node without children, and a null first for none in the
    // clip, which is what the base version gives.
    if (childrenInRect(clip, origin, first, last) < 0 || !first)
        return;
    for (CNode *child = first; child; child = child->next) {
        child->draw(engine, origin + QPointF(child->x, child->y), clip);
        if (child == last)
            break;
    }
}

int CParentNode::childrenInRect(const QRectF &, const QPointF &, CNode *&first, CNode *&last)
{
    first = nullptr;
    last = nullptr;
    return 0;
}

// ---------------------------------------------------------------------------
// Stream form

void CParentNode::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    storeNodeBlock(out);
    out << rows << columns << qint32(m_children.size());
    for (const CNode *child : m_children) {
        // Kind and extension mark stand ahead of the child's record, since the reader has to
        // create the right object before it can call load on it.
        out << qint32(child->nodeType) << qint32(child->hasFlag(FBTN_EXTENSION) ? 1 : 0);
        child->store(out, caret, markers);
    }
}

namespace {

// Parent records nest no deeper than this in a stream: the MathML reader's
// element depth leaves trees far shallower, and a deeper stream is damage
// that would otherwise run the reading recursion off the stack.
const int kMaxStreamNesting = 1024;
// Counted per thread, so loads running side by side do not add to each other's depth.
thread_local int t_streamNesting = 0;

// Counts one level for as long as it lives, so the counter comes down again on an early return
// too.
struct NestingScope
{
    NestingScope() { ++t_streamNesting; }
    ~NestingScope() { --t_streamNesting; }
};

} // namespace

// Reads in the order that store writes. On failure the form keeps the children read so far and its
// destructor deletes them; the node being loaded is not touched.
bool CParentNode::readParentForm(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind,
                                 ParentForm &form)
{
    NestingScope nesting;
    // The scope has already counted this record, so 1024 nested records pass and the next one
    // fails.
    if (t_streamNesting > kMaxStreamNesting)
        return failNodeStream(in, "nodes nested beyond the tree's depth");
    if (!readNodeBlock(in, form.block))
        return false;
    qint32 n = 0;
    in >> form.rows >> form.columns >> n;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a parent node is cut short");
    // Every child takes more than eight bytes: a count the stream cannot hold
    // is damage.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // With 20 bytes left, a count of 3 needs 24 and is refused. The product is taken in 64 bits,
    // so a huge count cannot overflow and slip past the test.
    if (n < 0 || qint64(n) * 8 > left)
        return failNodeStream(in, "a child count beyond the stream");
    for (qint32 i = 0; i < n; ++i) {
        qint32 type = 0, extension = 0;
        in >> type >> extension;
        if (in.status() != QDataStream::Ok)
            return failNodeStream(in, "a parent node is cut short");
        // Held by a smart pointer until its load succeeds, so a failure in between frees it.
        std::unique_ptr<CNode> child(createNode(type, extension != 0));
        if (!child)
            return failNodeStream(in, "a child node of unknown kind");
        if (!child->load(in, caret, markers, markerKind))
            return false;
        form.children.append(child.release());
    }
    return true;
}

void CParentNode::applyParentForm(ParentForm &form)
{
    applyNodeBlock(form.block);
    rows = form.rows;
    columns = form.columns;
    // Deleting leaves the vector empty, so the swap hands the form an empty list and its
    // destructor has nothing to delete.
    deleteAllChildren();
    m_children.swap(form.children);
    relink();
}

CParentNode::ParentForm::~ParentForm()
{
    qDeleteAll(children);
}

// Saves both by value. Nested loads have a guard each, and an outer one goes back to an earlier
// state than an inner one.
CParentNode::LoadGuard::LoadGuard(CNodeCaret &caret, CNodeMarkerList &markers)
    : m_caret(caret)
    , m_markers(markers)
    , m_caretBefore(caret)
    , m_markersBefore(markers)
{
}

CParentNode::LoadGuard::~LoadGuard()
{
    if (m_done)
        return;
    // Nodes read so far are deleted: nothing may point at them.
    m_caret = m_caretBefore;
    m_markers = m_markersBefore;
}

bool CParentNode::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    // Set up before anything is read, since reading a child can already move the caret or add
    // markers.
    LoadGuard guard(caret, markers);
    ParentForm form;
    if (!readParentForm(in, caret, markers, markerKind, form))
        return false;
    applyParentForm(form);
    guard.done();
    return true;
}

// ---------------------------------------------------------------------------
// Queries

namespace {

// Null passes through, so lookups can be chained without a test between them.
CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

bool isEditableFormula(const CNode *node)
{
    return node && node->nodeType == NODE_FORMULA
           && (node->content.contentKind != 0 || node->hasFlag(FBTN_EDITABLE_SLOT));
}

bool isTokenContentElement(const QString &name)
{
    return name == QLatin1String("cn") || name == QLatin1String("ci") || name == QLatin1String("csymbol");
}

} // namespace

CFormulaNode *CParentNode::firstFormulaChild() const
{
    return asFormula(firstChild());
}

CFormulaNode *CParentNode::lastFormulaChild() const
{
    return asFormula(lastChild());
}

CFormulaNode *CParentNode::lastEditableChild() const
{
    return editableFormulaAt(m_children.size() - 1);
}

CFormulaNode *CParentNode::editableFormulaAt(int index) const
{
    CNode *child = childAt(index);
    return isEditableFormula(child) ? static_cast<CFormulaNode *>(child) : nullptr;
}

CLineNode *CParentNode::lineInFrameAt(int a, int b) const
{
    const CNode *frame = childAt(a);
    if (!frame || frame->nodeType != NODE_FRAME)
        return nullptr;
    CNode *line = static_cast<const CParentNode *>(frame)->childAt(b);
    return line && line->nodeType == NODE_LINE ? static_cast<CLineNode *>(line) : nullptr;
}

// Looks into the frame's first line only. For b, -1 means the last node; another negative value
// gives null.
CNode *CParentNode::nodeInFrameAt(int a, int b) const
{
    const CParentNode *line = lineInFrameAt(a, 0);
    if (!line)
        return nullptr;
    return b == -1 ? line->lastChild() : line->childAt(b);
}

CFormulaNode *CParentNode::formulaInFrameAt(int a, int b) const
{
    return asFormula(nodeInFrameAt(a, b));
}

CNode *CParentNode::singleNodeInFrameAt(int a) const
{
    const CNode *frame = childAt(a);
    if (!frame || frame->nodeType != NODE_FRAME || static_cast<const CParentNode *>(frame)->childCount() != 1)
        return nullptr;
    const CParentNode *line = lineInFrameAt(a, 0);
    return line && line->childCount() == 1 ? line->childAt(0) : nullptr;
}

CFormulaNode *CParentNode::emptyFrameFormulaAt(int a) const
{
    CFormulaNode *f = asFormula(singleNodeInFrameAt(a));
    if (f && (f->content.contentKind != 0 || f->hasFlag(FBTN_CONTENT)) && f->buttonId == QLatin1String("@empty_frame"))
        return f;
    return nullptr;
}

// Fills in the pair only while contentFlagA is 0, and then overwrites contentFlagB as well, so
// that both come from the same node.
void CParentNode::inheritContentFlags()
{
    const CNode *first = firstChild();
    if (content.contentFlagA == 0 && first) {
        content.contentFlagA = first->content.contentFlagA;
        content.contentFlagB = first->content.contentFlagB;
    }
}

// Replaces what was set, unlike inheritContentFlags: a single child passes its pair on, none or
// several reset it to 0.
void CParentNode::takeContentFlagsFromChild()
{
    if (m_children.size() == 1 && m_children.first()) {
        content.contentFlagA = m_children.first()->content.contentFlagA;
        content.contentFlagB = m_children.first()->content.contentFlagB;
    } else {
        content.contentFlagA = 0;
        content.contentFlagB = 0;
    }
}

// Marks what lies below this node, not the node itself. A parent without children is passed over,
// so an empty line does not get the flags here.
void CParentNode::markReadOnlyTree()
{
    const int readOnly = FBTN_READ_ONLY | FBTN_READ_ONLY_2;
    for (CNode *child : m_children) {
        if (child->nodeType == NODE_TOKEN) {
            child->setFlag(readOnly);
        } else if (static_cast<CParentNode *>(child)->childCount() > 0) {
            child->setFlag(readOnly);
            static_cast<CParentNode *>(child)->markReadOnlyTree();
        }
    }
}

// Works from the leaves up: a child with children of its own is settled first, and its result
// decides whether a line takes the flags. An unmarked token or a parent without children makes the
// result false; a node with no children at all answers true.
bool CParentNode::markReadOnlyUpward()
{
    const int readOnly = FBTN_READ_ONLY | FBTN_READ_ONLY_2;
    bool all = true;
    for (CNode *child : m_children) {
        if (child->nodeType == NODE_TOKEN) {
            if (child->hasFlag(readOnly))
                child->setFlag(readOnly);
            else
                all = false;
            continue;
        }
        auto *p = static_cast<CParentNode *>(child);
        if (p->childCount() == 0) {
            all = false;
            continue;
        }
        const bool sub = p->markReadOnlyUpward();
        switch (child->nodeType) {
        case NODE_FRAME:
            child->setFlag(readOnly);
            break;
        case NODE_LINE:
            if (sub)
                child->setFlag(readOnly);
            break;
        default:
            if (child->hasFlag(readOnly))
                break;
            if (isTokenContentElement(child->content.elementName)) {
                if (sub && child->parent && child->parent->enclosingContentFormula(true))
                    child->setFlag(readOnly);
            } else {
                all = false;
            }
            break;
        }
    }
    return all;
}
