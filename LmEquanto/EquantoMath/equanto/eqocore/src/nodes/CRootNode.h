#ifndef CROOTNODE_H
#define CROOTNODE_H

#include "CParentNode.h"

// The bracket selection of a document: its marker list and its caret.
class EQUANTO_EXPORT CLRBracketSelection
{
public:
    virtual ~CLRBracketSelection();

    CNodeMarkerList markers;
    CNodeCaret caret;
};

// The document root: a frame that holds the bracket selection.
class EQUANTO_EXPORT CRootNode : public CFrameNode, public CLRBracketSelection
{
public:
    CRootNode();
    ~CRootNode() override;

    bool isRootFrame() const override { return true; }
    // A new factor lays the tree out again.
    void setLineSpacing(double factor) override;

    // The tree with the document's caret and markers (the root's own stream
    // form); load replaces them only when the whole tree read.
    void storeTree(QDataStream &out) const;
    bool loadTree(QDataStream &in);
};

#endif // CROOTNODE_H
