/*
 * Changes the size or style of the tokens in a selection and reads the size that applies at a
 * caret. The format functions lead to applyToSelection, which splits tokens at the selection's
 * edges so that only whole tokens remain to be changed, then lets applyToChildren descend through
 * nested nodes. Automatic styling can cut tokens further, and each line's tokens are merged again
 * afterwards. The selection's edges are handed through these splits and merges, so the caret can
 * be set from them at the end.
 */
#include "EqSelectionFormat.h"

#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

namespace {

CPlaneText *tokenOf(CNode *node)
{
    // Extension tokens count as no token here, so formatting passes over them and the size lookup
    // falls back to a level's size.
    return node && node->nodeType == NODE_TOKEN && !node->isExtension() ? static_cast<CPlaneText *>(node)
                                                                         : nullptr;
}

// Cuts token into runs of one automatic style; each run takes its style.
// after (may be null), a line position behind the token, follows the cuts.
void setAutomaticStyle(CPlaneText *token, NodePosition *after)
{
    CParentNode *line = token->parent;
    if (token->hasFlag(0x1)) {
        token->setStyleNo(EQ_STYLE_MATHEXTRA, styleRecordFor(EQ_STYLE_MATHEXTRA));
        token->recalcSize(0);
        return;
    }
    // Cutting needs a line to hold the pieces, so elsewhere the first character decides for the
    // whole text. An empty token is only measured.
    if (!line || line->nodeType != NODE_LINE || token->text.isEmpty()) {
        if (!token->text.isEmpty()) {
            const int style = plainTextStyleForChar(token->text.at(0));
            token->setStyleNo(style, styleRecordFor(style));
        }
        token->recalcSize(0);
        return;
    }
    CPlaneText *piece = token;
    int style = plainTextStyleForChar(piece->text.at(0));
    piece->setStyleNo(style, styleRecordFor(style));
    int i = 1;
    while (i < piece->text.size()) {
        const int next = plainTextStyleForChar(piece->text.at(i));
        if (next == style) {
            ++i;
            continue;
        }
        // Where letters and digits differ in style, "ab12" is cut at 2: "ab" is finished, and "12"
        // becomes the piece with its own style. The scan restarts at 1 because character 0 has
        // already decided that style.
        NodePosition cut{piece, i};
        splitTokenAt(cut, 0, after);
        piece->recalcSize(0);
        piece = tokenOf(line->childAt(cut.index));
        if (!piece)
            return;
        style = next;
        piece->setStyleNo(style, styleRecordFor(style));
        i = 1;
    }
    piece->recalcSize(0);
}

void applyToToken(EqTokenOperation operation, double value, CPlaneText *token, NodePosition *after)
{
    switch (operation) {
    case EqSetTokenSize:
        token->setFontSize(value);
        break;
    case EqStepTokenSize:
        token->setFontSize(token->fontSize() + value);
        break;
    case EqSetTokenStyle:
        // A negative value asks for the automatic style. That path measures each piece itself,
        // hence the return past the final recalcSize.
        if (value < 0) {
            setAutomaticStyle(token, after);
            return;
        }
        token->setStyleNo(int(value), styleRecordFor(int(value)));
        break;
    }
    token->recalcSize(0);
}

} // namespace

const TextStyleRecord &styleRecordFor(int style)
{
    static const FS_TextStyles fallback;
    const FS_TextStyles *styles = currentTextStyles();
    return (styles ? *styles : fallback).style(style);
}

void applyToChildren(EqTokenOperation operation, double value, CParentNode *node, int from, int to,
                     NodeRange *selection)
{
    if (!node || node->childCount() == 0)
        return;
    // to is exclusive, and a negative value means through the last child. With to 0 the first
    // child is the stop, so a selection ending at the start of a line changes nothing in that
    // line.
    if (to < 0 || to > node->childCount())
        to = node->childCount();
    // The automatic style may cut a token into several: walk by node, not by
    // index.
    CNode *stop = to < node->childCount() ? node->childAt(to) : nullptr;
    CNode *child = node->childAt(std::max(0, from));
    while (child && child != stop) {
        CNode *following = child->next;
        if (CPlaneText *token = tokenOf(child)) {
            // Pieces cut off a token lie between it and its old successor.
            applyToToken(operation, value, token, selection ? &selection->end : nullptr);
        } else if (child->nodeType != NODE_TOKEN) {
            applyToChildren(operation, value, static_cast<CParentNode *>(child), 0, -1, selection);
        }
        child = following;
    }
    // Merging waits until the walk is over, since it can remove nodes that the walk would still
    // step through.
    if (node->nodeType == NODE_LINE)
        mergeTokensInLine(node, selection);
    node->recalcSize(0);
}

int applyToSelection(EqTokenOperation operation, double value, NodePosition &caret, NodeRange &selection)
{
    if (selection.isEmpty())
        return -1;
    const bool caretOnStart = caret == selection.start;
    // Each split is given the other edge to keep valid, because both may lie in the same token and
    // the cut can move one of them into the other half.
    if (selection.start.node->nodeType == NODE_TOKEN && !splitTokenAt(selection.start, 0, &selection.end))
        return -1;
    if (selection.end.node->nodeType == NODE_TOKEN && !splitTokenAt(selection.end, 0, &selection.start))
        return -1;
    auto *startLine = static_cast<CParentNode *>(selection.start.node);
    auto *endLine = static_cast<CParentNode *>(selection.end.node);
    CParentNode *frame = startLine->parent;
    if (startLine->nodeType != NODE_LINE || endLine->nodeType != NODE_LINE)
        return -1;
    // start must precede end in the document: nothing here swaps them, and the walk over the lines
    // only goes forward.
    const int startIndex = selection.start.index;
    const int endIndex = selection.end.index;
    if (startLine == endLine) {
        applyToChildren(operation, value, startLine, startIndex, endIndex, &selection);
    } else {
        if (!frame || endLine->parent != frame)
            return -1;
        applyToChildren(operation, value, startLine, startIndex, -1, &selection);
        for (CNode *line = startLine->next; line && line != endLine; line = line->next)
            applyToChildren(operation, value, static_cast<CParentNode *>(line), 0, -1, nullptr);
        applyToChildren(operation, value, endLine, 0, endIndex, &selection);
    }
    caret = caretOnStart ? selection.start : selection.end;
    if (frame)
        frame->recalcSize(1);
    return 0;
}

int formatSelectionSize(double size, NodePosition &caret, NodeRange &selection)
{
    return applyToSelection(EqSetTokenSize, size, caret, selection);
}

int formatSelectionSizeStep(double step, NodePosition &caret, NodeRange &selection)
{
    return applyToSelection(EqStepTokenSize, step, caret, selection);
}

int formatSelectionStyle(int style, NodePosition &caret, NodeRange &selection)
{
    return applyToSelection(EqSetTokenStyle, style, caret, selection);
}

double pointSizeAtPosition(const NodePosition &position)
{
    CNode *node = position.node;
    if (!node)
        return levelPointSize(0);
    if (CPlaneText *token = tokenOf(node))
        return token->fontSize();
    if (node->nodeType == NODE_LINE) {
        auto *line = static_cast<CParentNode *>(node);
        CNode *before = position.index > 0 ? line->childAt(position.index - 1) : nullptr;
        if (CPlaneText *token = tokenOf(before))
            return token->fontSize();
        // Behind a child that is not a plain token, that child's level decides; at index 0 the
        // line's own level does.
        if (before)
            return levelPointSize(before->level);
        return levelPointSize(line->level);
    }
    return levelPointSize(0);
}
