/*
 * Answers questions about a document root for the widgets: what the caret stands on, what the
 * exported page looks like, and which formula an action should take. The two text functions read
 * the library's option word. The formula functions climb parent links from the caret or from a
 * given node. Only prepareAssignEqEvaluation writes to the root, and it does so after all its
 * tests have passed. It relies on contentParentOf handing back the node itself when there is
 * nothing above to step to.
 */
#include "EqRootServices.h"

#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "CUndoRedo.h"
#include "MathMLText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqNodePosition.h"
#include "MathMLContentReader.h"

#include <QtCore/QStringList>

namespace {

QString xmlEscaped(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone, but the template quotes its attributes with it,
    // so one in a title or path would end the attribute early. It is replaced second, so that the
    // ampersand of its entity is not escaped again.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return out;
}

// The page's lines with their markers %1 .. %5, built once.
const QString &pageTemplate()
{
    // The fixed lines may hold no other percent sign followed by a digit from 1 to 5: webPageText
    // would take it for a marker.
    static const QString text = QStringList{
        QStringLiteral("<?xml version='1.0'?>"),
        QStringLiteral("<?xml-stylesheet type='text/xsl' href='%1'?>"),
        QStringLiteral("<html xmlns='http://www.w3.org/1999/xhtml'"),
        QStringLiteral("      xmlns:pref='http://www.w3.org/2002/Math/preference'"),
        QStringLiteral("      pref:renderer='tolvarine'>"),
        QStringLiteral("<head>"),
        QStringLiteral("  <meta http-equiv='Content-Type' content='text/html' />"),
        QStringLiteral("  <meta name='ProgId' content='Equanto.Document' />"),
        QStringLiteral("  <meta name='Generator' content='%2' />"),
        QStringLiteral("  <meta name='Originator' content='%3' />"),
        QStringLiteral("  <title>%4</title>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QStringLiteral("<p>"),
        QStringLiteral("%5</p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return text;
}

// Null counts as no line, so callers may pass a caret's node untested.
bool isLine(const CNode *node)
{
    return node && node->nodeType == NODE_LINE;
}

} // namespace

int navigationStatus(const CRootNode &root, QString &out)
{
    // Tested before the drop position, so with the option off the text is cleared even during a
    // drop.
    if (!globalsStorage().optionSet(OPT_NAVIGATION_INFO)) {
        out.clear();
        return 0;
    }
    if (root.dropPosition.node)
        return -1;
    out = QStringLiteral("Navigation: ");
    const NodePosition &caret = root.caret;
    // A caret in a token has that token as its current node. A caret in a line stands in a gap,
    // and the child with the same index is the one after it; at the end of the line (index equal
    // to the child count) there is none and only the line is described.
    const CNode *container = nullptr;
    const CNode *current = nullptr;
    if (caret.node && caret.node->nodeType == NODE_TOKEN) {
        container = caret.node->parent;
        current = caret.node;
    } else if (isLine(caret.node)) {
        container = caret.node;
        const auto *line = static_cast<const CParentNode *>(caret.node);
        if (caret.index >= 0 && caret.index < line->childCount())
            current = line->childAt(caret.index);
    }
    // A caret on any other kind of node leaves just the "Navigation: " prefix and still counts as
    // success.
    if (!container)
        return 0;
    out += container->typeDescription();
    if (current) {
        const QString description = current->typeDescription();
        if (!description.isEmpty())
            out += QStringLiteral("; current node - ") + description;
    }
    return 0;
}

QString webPageText(const CRootNode &root, const QString &stylesheetHref, const QString &generator,
                    const QString &title)
{
    const QString mathML = root.writeWebMathML(0, globalsStorage().optionSet(OPT_DISPLAY_BLOCK));
    // Position n - 1 holds the value of marker %n; the generator fills both %2 and %3. The MathML
    // is markup already and goes in unescaped.
    const QString values[5] = {xmlEscaped(stylesheetHref), xmlEscaped(generator), xmlEscaped(generator),
                               xmlEscaped(title), mathML};
    // One pass over the template: the filled values are never searched again.
    const QString &text = pageTemplate();
    QString page;
    page.reserve(text.size() + mathML.size() + 256);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A percent sign that ends the text or has no digit from 1 to 5 after it is copied as it
        // is. For "%4" the index is '4' - '1' = 3, the title, and the extra step of i skips the
        // digit.
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) >= QLatin1Char('1')
            && text.at(i + 1) <= QLatin1Char('5')) {
            page += values[text.at(i + 1).unicode() - '1'];
            ++i;
        } else {
            page += c;
        }
    }
    return page;
}

CNode *outermostFormulaAtCaret(const CRootNode &root)
{
    const NodePosition &caret = root.caret;
    if (!caret.node)
        return nullptr;
    // The line's own enclosing formula is preferred; the neighbours count only when the line lies
    // in no content formula. The node after the caret is then asked before the one in front of it.
    // At the end of a line of three nodes the index is 3, so only the node at index 2 is left to
    // ask.
    CNode *line = nullptr;
    CNode *fallback = nullptr;
    CNode *secondFallback = nullptr;
    if (caret.node->nodeType == NODE_TOKEN) {
        line = caret.node->parent;
        fallback = caret.node;
    } else if (isLine(caret.node)) {
        line = caret.node;
        auto *parent = static_cast<CParentNode *>(caret.node);
        if (caret.index >= 0 && caret.index < parent->childCount())
            fallback = parent->childAt(caret.index);
        if (caret.index > 0 && caret.index <= parent->childCount())
            secondFallback = parent->childAt(caret.index - 1);
    } else {
        line = caret.node;
    }
    if (!isLine(line))
        return nullptr;
    CNode *formula = line->enclosingContentFormula(true);
    if (!formula && fallback)
        formula = fallback->enclosingContentFormula(true);
    if (!formula && secondFallback)
        formula = secondFallback->enclosingContentFormula(true);
    if (!formula || !formula->parent)
        return nullptr;
    CNode *outermost = formula;
    // Each step starts at the parent of the last formula, so the walk moves strictly upwards. A
    // formula without a parent ends it and is not taken.
    for (CNode *up = formula->parent ? formula->parent->enclosingContentFormula(true) : nullptr; up;
         up = up->parent ? up->parent->enclosingFormula(false) : nullptr) {
        if (!up->parent)
            break;
        outermost = up;
    }
    return outermost;
}

CNode *layoutSchemaAround(CNode *formula)
{
    // A formula read or built as presentation MathML has no content format,
    // even where it took the content bit from what it holds; the parts a
    // content construct adds (fences, separators) are marked auxiliary.
    CNode *schema = nullptr;
    // Later matches overwrite earlier ones, which leaves the outermost. The given formula is
    // tested too; a node without a parent never is.
    for (CNode *up = formula; up && up->parent; up = up->parent) {
        if (up->nodeType == NODE_FORMULA && up->content.contentKind == 0 && !up->hasFlag(CONTENT_AUXILIARY))
            schema = up;
    }
    return schema;
}

CNode *contentParentOf(CNode *node)
{
    // The node comes back unchanged in every case without a step up, so a caller learns whether
    // there was one by comparing the result with what it passed.
    if (!node || !node->hasFlag(FBTN_CONTENT) || !node->parent)
        return node;
    CNode *above = node->parent->enclosingFormula(true);
    return above ? above : node;
}

bool prepareAssignEqEvaluation(CRootNode &root, CNode *&formula, CUndoRedo *undo)
{
    // The template is an apply formula with one frame whose content has exactly three children:
    // left side, sign, right side. Nothing is written until this shape is proved, which is what
    // keeps root and formula untouched on false.
    CNode *evaluated = formula;
    CNode *apply = contentParentOf(evaluated);
    if (!evaluated || !apply || apply == evaluated || apply->nodeType != NODE_FORMULA)
        return false;
    auto *application = static_cast<CFormulaNode *>(apply);
    if (application->content.contentKind == 0 || !isApplyTag(application->content.elementName)
        || application->childCount() != 1)
        return false;
    CLineNode *content = application->singleFrameContent();
    if (!content || content->childCount() != 3)
        return false;
    CNode *left = content->childAt(0);
    CNode *middle = content->childAt(1);
    CNode *right = content->childAt(2);
    // Comparing with the whole mask asks for all the bits of EQ_NODE_LOCKED, not just one of them.
    // The token test must come before the cast to CPlaneText.
    if (middle->nodeType != NODE_TOKEN || middle->content.contentKind == 0
        || (middle->flagWord & EQ_NODE_LOCKED) != EQ_NODE_LOCKED)
        return false;
    const auto *sign = static_cast<const CPlaneText *>(middle);
    const QString assign = QStringLiteral("@assign_eq");
    if (sign->text != assign && sign->buttonId != assign)
        return false;
    CNode *leftFormula = left->enclosingContentFormula(true);
    if (!leftFormula || leftFormula == evaluated)
        return false;
    if (right->nodeType == NODE_FORMULA)
        right = contentParentOf(right);
    // The position is worked out in a local first, so a failure here leaves the root's caret where
    // it was.
    NodePosition place;
    if (placeCaretBesideNode(right, true, place) != 1 || !isLine(place.node))
        return false;
    root.caret = place;
    root.selection.clear();
    auto *line = static_cast<CParentNode *>(place.node);
    // An old result of the evaluation stands beside the template: it goes.
    if (line->childCount() > 0 && line != content && !line->containsNode(leftFormula)
        && !line->containsNode(middle)) {
        // Taken before the deletion, or the old result could not be brought back.
        if (undo)
            undo->takeSnapshot(true);
        line->deleteAllChildren();
        // The old index counted children that are gone now.
        root.caret.node = line;
        root.caret.index = 0;
    }
    if (CNode *first = content->childAt(0)->enclosingContentFormula(true))
        formula = first;
    return true;
}
