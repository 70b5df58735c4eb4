// Walks through content-MathML structures of a formula tree: climbing from a
// node to the application or bracket pair that owns it, descending into the
// innermost content slot, the boundary of a content island, and the
// three-node rotation the editing core uses to move an operand.
#include "CFormulaNode.h"

#include "CPlaneText.h"
#include "FBtnAttr.h"

namespace {

const QLatin1String kBracketPairId("()");
const QLatin1String kEmptyFrameId("@empty_frame");

bool elementIs(const CNode *node, const char *name)
{
    return node->content.elementName == QLatin1String(name);
}

bool isTokenContentElement(const CNode *node)
{
    return elementIs(node, "cn") || elementIs(node, "ci") || elementIs(node, "csymbol");
}

CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

// The formula enclosing a node's parent.
CFormulaNode *formulaAbove(CNode *node)
{
    return node && node->parent ? asFormula(node->parent->enclosingFormula(false)) : nullptr;
}

// The button identifier of a token or formula node; empty for the others.
QString buttonIdOf(const CNode *node)
{
    if (node->nodeType == NODE_FORMULA)
        return static_cast<const CFormulaNode *>(node)->buttonId;
    if (node->nodeType == NODE_TOKEN)
        return static_cast<const CPlaneText *>(node)->buttonId;
    return QString();
}

// The climb of outermostApply and outermostSoleContent.
CNode *climbContent(CNode *node, CNode *stop, bool soleOnly)
{
    CNode *result = node;
    for (CFormulaNode *f = formulaAbove(node); f && f->parent && f != stop; f = formulaAbove(f)) {
        if (isTokenContentElement(f))
            f->setFlag(FBTN_CONTENT);
        if (!f->hasFlag(FBTN_CONTENT))
            break;
        if (soleOnly && f->singleSlotFormula() != result)
            break;
        result = f;
    }
    return result;
}

// The first line of a formula's first child frame; null when there is none.
CParentNode *firstSlotLine(const CFormulaNode *f)
{
    const CNode *frame = f->firstChild();
    if (!frame || frame->nodeType != NODE_FRAME)
        return nullptr;
    CNode *line = static_cast<const CParentNode *>(frame)->firstChild();
    return line && line->nodeType == NODE_LINE ? static_cast<CParentNode *>(line) : nullptr;
}

} // namespace

CFormulaNode *CFormulaNode::contentChildOrSelf()
{
    if (hasFlag(FBTN_CONTENT))
        if (CFormulaNode *inner = singleSlotFormula())
            return inner;
    return this;
}

CFormulaNode *CFormulaNode::innermostSoleContent()
{
    CFormulaNode *node = this;
    for (CFormulaNode *inner = node->contentChildOrSelf(); inner != node; inner = node->contentChildOrSelf())
        node = inner;
    return node;
}

CNode *CFormulaNode::outermostApply(CNode *node, CNode *stop)
{
    return node ? climbContent(node, stop, false) : nullptr;
}

CNode *CFormulaNode::outermostSoleContent(CNode *node, CNode *stop)
{
    return node ? climbContent(node, stop, true) : nullptr;
}

CNode *CFormulaNode::bracketOwner(CNode *stop)
{
    if (!parent)
        return this;
    CNode *p = outermostSoleContent(this, stop);
    if (p->content.contentKind == 0)
        return p;
    CFormulaNode *q = formulaAbove(p);
    const bool contentAbove = q && q->parent && q != stop && q->content.contentKind != 0;
    if (buttonIdOf(p) == kBracketPairId) {
        // Brackets around an application's only operand pair with it.
        if (contentAbove && elementIs(q, "apply") && q->singleSlotFormula() == p)
            return outermostSoleContent(q, stop);
        return p;
    }
    // An application alone inside a bracket pair.
    if (!elementIs(p, "apply") || !contentAbove)
        return p;
    if (q->buttonId == kBracketPairId && q->singleSlotFormula() == p)
        return outermostSoleContent(q, stop);
    return p;
}

CNode *CFormulaNode::innermostContentSlot(CNode *node, bool last, const QString &stopId)
{
    CNode *current = node;
    while (CFormulaNode *f = asFormula(current)) {
        CNode *below = nullptr;
        const CParentNode *line = firstSlotLine(f);
        if (f->hasFlag(FBTN_CONTENT) && f->buttonId == kEmptyFrameId && line && line->childCount() == 1
            && static_cast<const CParentNode *>(f->firstChild())->childCount() == 1) {
            below = line->firstChild();
        } else if (f->content.contentKind != 0 && elementIs(f, "apply") && f->buttonId != stopId) {
            below = line ? (last ? line->lastChild() : line->firstChild()) : nullptr;
        } else {
            break;
        }
        const CFormulaNode *g = asFormula(below);
        if (!g || !(g->content.contentKind != 0 || g->hasFlag(FBTN_CONTENT)))
            break;
        current = below;
    }
    return current;
}

CNode *CNode::contentBoundary(CNode *node)
{
    for (CNode *n = node; n; n = n->parent) {
        if (n->nodeType != NODE_FORMULA || n->content.contentKind == 0)
            continue;
        if (elementIs(n, "semantics") || elementIs(n, "annotation") || isTokenContentElement(n))
            return n;
        if (elementIs(n, "annotation-xml")) {
            QString encoding;
            if (n->attributes.findAttribute(QStringLiteral("encoding"), encoding) != 0
                || encoding != QLatin1String("MathML-Content"))
                return n;
        }
    }
    return nullptr;
}

CNode *rotateThreeNodes(CNode *a, CNode *b, CNode *c, bool swapReadOnly)
{
    const auto lineOf = [](const CNode *n) {
        return n && n->parent && n->parent->nodeType == NODE_LINE ? static_cast<CLineNode *>(n->parent) : nullptr;
    };
    if (!lineOf(a) || !lineOf(b) || !lineOf(c) || a == b || b == c || a == c)
        return b;
    // a steps out for a stand-in, then each node takes the place freed
    // before it and c takes the stand-in's.
    CFormulaNode standIn;
    lineOf(a)->replaceChild(a, &standIn);
    lineOf(b)->replaceChild(b, a);
    lineOf(c)->replaceChild(c, b);
    lineOf(&standIn)->replaceChild(&standIn, c);
    if (swapReadOnly) {
        const auto marks = FBTN_READ_ONLY | FBTN_READ_ONLY_2;
        const auto fromB = b->flagWord & marks;
        const auto fromC = c->flagWord & marks;
        b->flagWord = (b->flagWord & ~marks) | fromC;
        c->flagWord = (c->flagWord & ~marks) | fromB;
    }
    return b;
}
