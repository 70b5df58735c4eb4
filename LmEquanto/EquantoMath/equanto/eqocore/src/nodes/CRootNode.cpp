#include "CRootNode.h"

#include <QDataStream>

CLRBracketSelection::~CLRBracketSelection() = default;

CRootNode::CRootNode() = default;

CRootNode::~CRootNode()
{
    // The markers point into the tree that goes with the root.
    markers.clear();
    caret = CNodeCaret();
}

void CRootNode::setLineSpacing(double factor)
{
    const double before = lineSpacing();
    CFrameNode::setLineSpacing(factor);
    if (lineSpacing() != before)
        recalcTree();
}

void CRootNode::storeTree(QDataStream &out) const
{
    store(out, caret, markers);
}

bool CRootNode::loadTree(QDataStream &in)
{
    CNodeCaret readCaret;
    CNodeMarkerList readMarkers;
    if (!load(in, readCaret, readMarkers, 0))
        return false;
    markers = readMarkers;
    caret = readCaret;
    return true;
}
