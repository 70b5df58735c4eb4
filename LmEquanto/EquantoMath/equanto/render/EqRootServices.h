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

#endif // EQROOTSERVICES_H
