#ifndef LMMINDTESTTREE_H
#define LMMINDTESTTREE_H

// Small helpers of the mind-map tests: a diagram's XML as text, and trees
// of topics built through the same calls the buttons make.

#include "LmMindNode.h"
#include "LmNodeItem.h"

#include <QDomDocument>

namespace LmMindTest {

// The "node" element of a topic and its subtree, as text.
inline QString xmlOf(LmNode* node)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("node"));
    doc.appendChild(element);
    node->exportItemXml(&doc, &element, QString());
    return doc.toString(1);
}

// A central topic with no text (its minimum box, 148 x 66).
inline LmMindNode* emptyRoot()
{
    auto* root = new LmMindNode(nullptr);
    root->setIsRoot(true);
    root->setText(QString());
    return root;
}

// Adds count children on side with empty texts (boxes of the default size).
inline QList<LmMindNode*> addEmpty(LmMindNode* parent, int side, int count)
{
    QList<LmMindNode*> added;
    for (int i = 0; i < count; ++i) {
        const int index = side == 0 ? parent->leftChildren().size() : parent->rightChildren().size();
        LmMindNode* child = parent->newChildNode(index, side, false);
        child->setText(QString());
        added << child;
    }
    return added;
}

} // namespace LmMindTest

#endif // LMMINDTESTTREE_H
