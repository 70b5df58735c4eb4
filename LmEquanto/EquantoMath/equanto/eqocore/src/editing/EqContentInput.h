#ifndef EQCONTENTINPUT_H
#define EQCONTENTINPUT_H

#include "EquantoGlobal.h"

class AST_TXML_Node;
class CRootNode;
class FXmlBtn;

// The questions a content button asks before its template goes in: the
// attributes of a declaration, the type of an identifier or number, the
// operator of a qualifier, or how many arguments, bound variables, elements
// or pieces the construct gets. The question is chosen by the button's id,
// shown through the root's owner (no owner: nothing can be asked, which
// counts as a cancel) and its answer completes the template tree math in
// place. button is the caller's own copy: the row and column counts it
// answers and the switch to the rational-number button land there, never in
// the shared toolbar set.
// 0 when the template may go in (also when nothing was asked or the template
// lacks the element to change), -1 when the question was cancelled.
EQUANTO_EXPORT int askContentInput(CRootNode *root, FXmlBtn &button, AST_TXML_Node *math);

#endif // EQCONTENTINPUT_H
