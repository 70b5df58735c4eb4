#ifndef EQROOTSERVICES_H
#define EQROOTSERVICES_H

#include "EquantoGlobal.h"

#include <QtCore/QString>

class CNode;
class CRootNode;

// Small services of a document root that the widgets call.

// The status-bar text of the caret in MathML terms: "Navigation: " with the
// description of the caret's line and, when the caret stands before a node
// that has one, "; current node - " and that node's description. Empty
// without the navigation option. 0, or -1 while a drop position is set (out
// unchanged).
EQUANTO_EXPORT int navigationStatus(const CRootNode &root, QString &out);

// The XHTML page of the web export around the root's MathML. The stylesheet
// reference, the generator and the title are escaped for XML and filled in
// one pass: a marker inside a title stays text.
EQUANTO_EXPORT QString webPageText(const CRootNode &root, const QString &stylesheetHref, const QString &generator,
                                   const QString &title);

// The content formula the evaluate action works on at the caret: the
// outermost enclosing formula that still has a parent; null when there is
// none.
EQUANTO_EXPORT CNode *outermostFormulaAtCaret(const CRootNode &root);

// The outermost layout schema (a formula of presentation MathML, such as
// msqrt or mfrac) that holds formula inside its line; null when every
// formula around it is content. The engine cannot calculate such a schema,
// and the content-only form drops it.
EQUANTO_EXPORT CNode *layoutSchemaAround(CNode *formula);

// The enclosing formula of a node with the content bit, else the node.
EQUANTO_EXPORT CNode *contentParentOf(CNode *node);

// Before a formula in an assignment template ("left = right") is evaluated:
// the caret goes after the right side, an old result beside it is cleared,
// and formula becomes the left side, which is what gets evaluated. False,
// with nothing changed, when the formula is in no assignment template or is
// already its left side. undo (may be null) records the state before a
// result is cleared.
EQUANTO_EXPORT bool prepareAssignEqEvaluation(CRootNode &root, CNode *&formula, class CUndoRedo *undo);

#endif // EQROOTSERVICES_H
