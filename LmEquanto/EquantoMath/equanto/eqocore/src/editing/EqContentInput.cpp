/*
 * Asks the user for the details of a content MathML element before it is inserted and edits the
 * element tree to match the answers. The button's id picks the dialog, and ids with no case of
 * their own go to the table of count questions or, failing that, to the table size dialog. Each
 * handler runs its dialog first and touches the tree only after it was accepted, returning -1 on a
 * cancel and 0 otherwise. Children are multiplied by cloning ones already in the tree, through
 * copyModel or directly. Some handlers also change the button, which the caller gets back by
 * reference.
 */
#include "EqContentInput.h"

#include "AST_TXML.h"
#include "CMmlDialogs.h"
#include "CNode.h"
#include "CRootNode.h"
#include "FBtnModel.h"

#include <QCoreApplication>
#include <QVector>

#include <memory>

namespace {

QString tr(const char *text)
{
    // The context has to be the one given to QT_TRANSLATE_NOOP below, or the marked captions would
    // not find their translations.
    return QCoreApplication::translate("CRootNode", text);
}

int runDialog(CRootNode *root, QDialog &dialog)
{
    // Without a root or an owner no dialog can be shown; this counts as a cancel, so the handlers
    // return -1.
    if (!root || !root->owner)
        return QDialog::Rejected;
    return root->owner->execDialog(&dialog);
}

bool hasNoAttributes(const AST_TXML_Tag *element)
{
    return !element->attributes || element->attributes->count() == 0;
}

// Creates the attribute list on first use. An attribute of the same name is not looked for, which
// is why askIdentifier and askNumber check hasNoAttributes beforehand.
void addAttribute(AST_TXML_Tag *element, const QString &name, const QString &value)
{
    if (!element->attributes)
        element->attributes = new AST_TXML_Compound();
    element->attributes->addChild(new AST_TXML_Attribute(name, value));
}

AST_TXML_Compound *childList(AST_TXML_Tag *element)
{
    if (!element->children)
        element->children = new AST_TXML_Compound();
    return element->children;
}

// Positions of the element children in the element's list (text between
// them, such as the layout of a description file, does not count).
QVector<int> elementChildren(const AST_TXML_Tag *element)
{
    // Holds positions in the full child list, not element numbers: with text, element, text,
    // element the result is 1 and 3. Any insertion before a position makes it stale, so callers
    // read the list again after changing it.
    QVector<int> out;
    if (!element->children)
        return out;
    for (int i = 0; i < element->children->count(); ++i) {
        const AST_TXML_Node *n = element->children->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            out.append(i);
    }
    return out;
}

AST_TXML_Tag *emptyElement(const QString &name)
{
    return new AST_TXML_Tag(name, nullptr, nullptr, 0);
}

// The element gets count copies of its element child at model (-1 or past
// the end: the last), each put before the element child at insertAt (-1 or
// past the end: appended).
void copyModel(AST_TXML_Tag *element, int model, int insertAt, int count)
{
    QVector<int> kids = elementChildren(element);
    // Nothing is ever removed: a zero or negative count, from an element that already has enough
    // children, leaves it as it is.
    if (kids.isEmpty() || count <= 0)
        return;
    if (model < 0 || model >= kids.size())
        model = kids.size() - 1;
    // Cloned once up front, because insertions may shift the model's position. This copy is only a
    // pattern, freed at the end, while the list receives further clones.
    const std::unique_ptr<AST_TXML_Node> original(element->children->item(kids.at(model))->clone());
    for (int i = 0; i < count; ++i) {
        // Read again on each pass since the previous insertion moved the positions. With children
        // op, x, c, model 1, insertAt 1 and count 2, the result is op, x, x, x, c.
        kids = elementChildren(element);
        if (insertAt < 0 || insertAt >= kids.size())
            element->children->addChild(original->clone());
        else
            element->children->insertChild(kids.at(insertAt), original->clone());
    }
}

int askDeclaration(CRootNode *root, AST_TXML_Node *math)
{
    CMmlDeclareDlg dialog;
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    // The dialog has been accepted by now; a tree without the element is left unchanged and still
    // reports 0.
    AST_TXML_Tag *declare = math->findTag(QStringLiteral("declare"));
    if (!declare)
        return 0;
    if (!dialog.typeText().isEmpty())
        addAttribute(declare, QStringLiteral("type"), dialog.typeText());
    // The nargs attribute is written only for one argument or more; zero leaves it out.
    if (dialog.arguments() >= 1)
        addAttribute(declare, QStringLiteral("nargs"), QString::number(dialog.arguments()));
    if (dialog.occurrenceText() != QLatin1String("<none>"))
        addAttribute(declare, QStringLiteral("occurrence"), dialog.occurrenceText());
    const QVector<int> kids = elementChildren(declare);
    // The additional slot is a clone of the last element child, so an element without element
    // children gets none.
    if (dialog.insertSlot() && !kids.isEmpty())
        declare->children->addChild(declare->children->item(kids.last())->clone());
    return 0;
}

int askIdentifier(CRootNode *root, AST_TXML_Node *math)
{
    CMmlCiDlg dialog;
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    AST_TXML_Tag *ci = math->findTag(QStringLiteral("ci"));
    // Attributes already present win: the chosen type is dropped if the element carries any.
    if (ci && hasNoAttributes(ci) && !dialog.typeText().isEmpty())
        addAttribute(ci, QStringLiteral("type"), dialog.typeText());
    return 0;
}

int askNumber(CRootNode *root, FXmlBtn &button, AST_TXML_Node *math)
{
    CMmlCnDlg dialog;
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    AST_TXML_Tag *cn = math->findTag(QStringLiteral("cn"));
    const QString type = dialog.typeText();
    const bool typed = !type.isEmpty() && type != QLatin1String("<none>");
    const int base = dialog.base();
    // Base 10 is the MathML default and is not written, so with no type either there is nothing to
    // change.
    if (!cn || !hasNoAttributes(cn) || (!typed && base == 10))
        return 0;
    bool childrenMade = false;
    if (typed) {
        addAttribute(cn, QStringLiteral("type"), type);
        if (type == QLatin1String("rational") || type == QLatin1String("complex-cartesian")
            || type == QLatin1String("complex-polar")) {
            // These types hold two numbers in one element, which MathML parts with an empty sep
            // element.
            childList(cn)->addChild(emptyElement(QStringLiteral("sep")));
            childrenMade = true;
        }
        if (type == QLatin1String("rational")) {
            // Replaces the whole button, id included, so the caller goes on with the rational one.
            // If the lookup finds nothing, the button stays as it was.
            if (const FXmlBtn *rational = lookupButton(QStringLiteral("@cn_rational")))
                button = *rational;
        }
    }
    if (base != 10)
        addAttribute(cn, QStringLiteral("base"), QString::number(base));
    if (childrenMade)
        cn->getText();
    return 0;
}

int askQualifier(CRootNode *root, const FXmlBtn &button, AST_TXML_Node *math, bool showCount)
{
    CMmlQualifierDlg dialog(button.name, showCount);
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    const QString op = dialog.operatorText();
    // Without the count field there is exactly one operand, which makes the number of copies below
    // zero.
    const int count = showCount ? dialog.count() : 1;
    AST_TXML_Tag *apply = math->findTag(QStringLiteral("apply"));
    if (op.isEmpty() || !apply || elementChildren(apply).isEmpty())
        return 0;
    // The copies come first, while the operand is still the first element child; after the
    // operator is inserted, index 0 would be the operator. A count of 3 turns x into x, x, x and
    // then op, x, x, x.
    copyModel(apply, 0, 0, count - 1);
    // The first position is looked up anew, and childList never has to create a list here since
    // the element is known to have children.
    childList(apply)->insertChild(elementChildren(apply).first(), emptyElement(op));
    return 0;
}

// One row of the count questions: the caption (with the operator's quoted
// name for %1), the smallest answer, the element that receives the copies,
// the children it has besides the counted ones, which child is copied and
// where the copies go.
struct CountQuestion
{
    // Matched against the button's id by countQuestionFor.
    const char *id;
    const char *caption;
    // Null for captions without a %1 place; askCount then shows the caption as it is.
    const char *name;
    int minimum;
    const char *element;
    // The total aimed at is the answer plus this number, so an "apply" whose operator is its first
    // child has 1 here.
    int fixed;
    // Counted among element children from 0; -1 takes the last one.
    int model;
    // Also counted among element children; -1 appends, except that askCount keeps a closing
    // "otherwise" last.
    int insertAt;
};

// QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged; the translation
// happens in askCount, when the caption is built.
const char *const argumentsOf = QT_TRANSLATE_NOOP("CRootNode", "Arguments of the %1 operator");
const char *const boundVariablesOf = QT_TRANSLATE_NOOP("CRootNode", "Number of bound variables in the %1 operator");
const char *const conditionsOf = QT_TRANSLATE_NOOP("CRootNode", "Conditions of the %1 operator");
const char *const elementsOfConstructor = QT_TRANSLATE_NOOP("CRootNode", "Number of elements in the %1 constructor");
const char *const boundVariablesOfConstructor =
    QT_TRANSLATE_NOOP("CRootNode", "Number of bound variables in the %1 constructor");
const char *const piecesOf = QT_TRANSLATE_NOOP("CRootNode", "Number of pieces in the 'piecewise' declaration");

// Rows with model 1 and insertAt 1 copy the second child in front of itself, which keeps the
// operator first and the trailing children last. Rows with model 0 and insertAt 1 put the copies
// right behind the first child. The fixed number has to agree with the children the element starts
// with, or the user gets a different count than the one entered.
const CountQuestion countQuestions[] = {
    {"@selector_apply_ask", QT_TRANSLATE_NOOP("CRootNode", "Indexing into vectors, matrices and lists"), nullptr, 1,
     "apply", 2, -1, -1},
    {"@apply_ask", QT_TRANSLATE_NOOP("CRootNode", "Arguments of a function or operator to be applied"), nullptr, 1,
     "apply", 1, -1, -1},
    {"@compose_ask", QT_TRANSLATE_NOOP("CRootNode", "Arguments of the function composition operator"), nullptr, 2,
     "apply", 1, -1, -1},
    {"@and_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'and'"), 2, "apply", 1, -1, -1},
    {"@or_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'or'"), 2, "apply", 1, -1, -1},
    {"@xor_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'exclusive or'"), 2, "apply", 1, -1, -1},
    {"@cm_plus_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'plus'"), 1, "apply", 1, -1, -1},
    {"@cm_eq_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'equals'"), 2, "apply", 1, -1, -1},
    {"@cm_equivalent_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'equivalence'"), 2, "apply", 1, -1, -1},
    {"@cm_gt_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'greater than'"), 2, "apply", 1, -1, -1},
    {"@cm_lt_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'less than'"), 2, "apply", 1, -1, -1},
    {"@cm_geq_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'greater than or equal'"), 2, "apply", 1, -1, -1},
    {"@cm_leq_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'less than or equal'"), 2, "apply", 1, -1, -1},
    {"@cm_times_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'times'"), 2, "apply", 1, -1, -1},
    {"@cm_gcd_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'greatest common divisor'"), 1, "apply", 1, -1, -1},
    {"@cm_lcm_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'lowest common multiple'"), 1, "apply", 1, -1, -1},
    {"@cm_max_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'maximum'"), 1, "apply", 1, -1, -1},
    {"@cm_min_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'minimum'"), 1, "apply", 1, -1, -1},
    {"@cm_max_bvar_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'maximum'"), 1, "apply", 3, 1, 1},
    {"@cm_min_bvar_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'minimum'"), 1, "apply", 3, 1, 1},
    {"@cm_forall_bvar_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'forall'"), 1, "apply", 2, 1, 1},
    {"@cm_exists_bvar_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'exists'"), 1, "apply", 2, 1, 1},
    {"@cm_forall_bvar_cond_ask", conditionsOf, QT_TRANSLATE_NOOP("CRootNode", "'forall'"), 1, "apply", 3, 1, 1},
    {"@cm_exists_bvar_cond_ask", conditionsOf, QT_TRANSLATE_NOOP("CRootNode", "'exists'"), 1, "apply", 3, 1, 1},
    {"@piecewise1_ask", piecesOf, nullptr, 1, "piecewise", 0, -1, -1},
    {"@piecewise1_ask_1", piecesOf, nullptr, 1, "piecewise", 1, 0, -1},
    {"@cm_partialdiff1_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'partialdiff'"), 1, "apply", 2, 1, 1},
    {"@cm_partialdiff2_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'partialdiff'"), 1, "apply", 2, 1, 1},
    {"@cm_partialdiff3_ask", boundVariablesOf, QT_TRANSLATE_NOOP("CRootNode", "'partialdiff'"), 1, "apply", 3, 1, 1},
    {"@cm_partialdiff4_list_ask", QT_TRANSLATE_NOOP("CRootNode", "Number of indices in the %1 operator"),
     QT_TRANSLATE_NOOP("CRootNode", "'partialdiff'"), 1, "list", 0, 0, -1},
    {"@cm_set_ask", elementsOfConstructor, QT_TRANSLATE_NOOP("CRootNode", "'set'"), 1, "set", 0, -1, -1},
    {"@cm_set_bvar_ask", boundVariablesOfConstructor, QT_TRANSLATE_NOOP("CRootNode", "'set'"), 1, "set", 2, 0, 1},
    {"@cm_list_ask", elementsOfConstructor, QT_TRANSLATE_NOOP("CRootNode", "'list'"), 1, "list", 0, -1, -1},
    {"@cm_list_bvar_ask", boundVariablesOfConstructor, QT_TRANSLATE_NOOP("CRootNode", "'list'"), 1, "list", 2, 0, 1},
    {"@cm_union_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'union'"), 2, "apply", 1, -1, -1},
    {"@cm_intersect_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'intersect'"), 2, "apply", 1, -1, -1},
    {"@cm_cartesianproduct_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'Cartesian product'"), 2, "apply", 1,
     -1, -1},
    {"@cm_mean_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'mean'"), 1, "apply", 1, -1, -1},
    {"@cm_sdev_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'sdev'"), 1, "apply", 1, -1, -1},
    {"@cm_variance_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'variance'"), 1, "apply", 1, -1, -1},
    {"@cm_median_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'median'"), 1, "apply", 1, -1, -1},
    {"@cm_mode_ask", argumentsOf, QT_TRANSLATE_NOOP("CRootNode", "'mode'"), 1, "apply", 1, -1, -1},
};

const CountQuestion *countQuestionFor(const QString &id)
{
    for (const CountQuestion &q : countQuestions) {
        if (id == QLatin1String(q.id))
            return &q;
    }
    return nullptr;
}

int askCount(CRootNode *root, FXmlBtn &button, AST_TXML_Node *math, const CountQuestion &q)
{
    QString caption = tr(q.caption);
    // The quoted name is translated on its own before it fills %1, so caption and operator name
    // are separate entries for translators.
    if (q.name)
        caption = caption.arg(tr(q.name));
    // The answer goes into the tree, not into the button, whose size is one by one whatever number
    // is entered.
    button.rows = 1;
    button.columns = 1;
    QMmlSelectorDlg dialog(caption, q.minimum);
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    const int n = dialog.arguments();
    AST_TXML_Tag *element = math->findTag(QLatin1String(q.element));
    if (!element)
        return 0;
    const QVector<int> kids = elementChildren(element);
    const int c = kids.size();
    // A local copy, because the closing element found below can override the table's value.
    int insertAt = q.insertAt;
    // New pieces go before a closing "otherwise", which a declaration
    // keeps last.
    if (insertAt < 0 && c > 0
        && static_cast<const AST_TXML_Tag *>(element->children->item(kids.last()))->localName
               == QLatin1String("otherwise"))
        insertAt = c - 1;
    // Only the missing children are added. For a "piecewise" holding a piece and an "otherwise",
    // with fixed 1 and an answer of 3, that is 3 + 1 - 2 = 2 copies, placed at index 1 before the
    // "otherwise".
    if (c > 0)
        copyModel(element, q.model, insertAt, n + q.fixed - c);
    return 0;
}

int askTableSize(CRootNode *root, FXmlBtn &button, AST_TXML_Node *math)
{
    const bool askRows = button.parameters.contains(QLatin1String("rows"));
    const bool askColumns = button.parameters.contains(QLatin1String("columns"));
    // A dimension named in the button's parameters is asked for and starts at 5; the other one
    // keeps the button's own value.
    CMmlTableDlg dialog(askRows, askRows ? 5 : button.rows, askColumns, askColumns ? 5 : button.columns);
    if (runDialog(root, dialog) != QDialog::Accepted)
        return -1;
    // The size is stored in the button before the tree is searched, so it holds even when there is
    // neither a vector nor a matrix.
    button.rows = dialog.rows();
    button.columns = dialog.columns();
    if (AST_TXML_Tag *vector = math->findTag(QStringLiteral("vector"))) {
        // A vector grows by rows alone, with its first element child as the pattern; the column
        // number plays no part.
        copyModel(vector, 0, -1, button.rows - elementChildren(vector).size());
        return 0;
    }
    AST_TXML_Tag *matrix = math->findTag(QStringLiteral("matrix"));
    // The first row found is the one filled up; without a matrix or a row the tree stays
    // unchanged.
    AST_TXML_Tag *row = matrix ? matrix->findTag(QStringLiteral("matrixrow")) : nullptr;
    if (!row)
        return 0;
    // Columns come before rows so that the row clones below already have full width. For 3 rows by
    // 2 columns from a single cell, the row gets one more cell and is then cloned twice.
    copyModel(row, 0, -1, button.columns - elementChildren(row).size());
    // The row just completed is the model of the others.
    const QVector<int> rows = elementChildren(matrix);
    // Clones are appended behind the existing rows, so the position of the first row stays valid
    // throughout the loop.
    const int have = rows.size();
    for (int i = have; i < button.rows && !rows.isEmpty(); ++i)
        matrix->children->addChild(matrix->children->item(rows.first())->clone());
    return 0;
}

bool isQualifierId(const QString &id, bool &withCount)
{
    static const QString ids[] = {QStringLiteral("@cm_qualifier_q1_ask"), QStringLiteral("@cm_qualifier_q2_ask"),
                                  QStringLiteral("@cm_qualifier_q3_ask"), QStringLiteral("@cm_qualifier_q4_ask")};
    for (int i = 0; i < 4; ++i) {
        if (id == ids[i]) {
            // The last two ids ask for a count as well. For an id that is not in the list
            // withCount is left untouched, so the caller must initialise it.
            withCount = i >= 2;
            return true;
        }
    }
    return false;
}

} // namespace

int askContentInput(CRootNode *root, FXmlBtn &button, AST_TXML_Node *math)
{
    // Without a tree there is nothing to fill in, so no dialog appears and the insertion is not
    // cancelled.
    if (!math)
        return 0;
    // A copy of the id, since a handler may overwrite the button.
    const QString id = button.id;
    bool withCount = false;
    if (id == QLatin1String("@declare_ask"))
        return askDeclaration(root, math);
    if (id == QLatin1String("@ci_input"))
        return askIdentifier(root, math);
    if (id == QLatin1String("@cn_input"))
        return askNumber(root, button, math);
    if (isQualifierId(id, withCount))
        return askQualifier(root, button, math, withCount);
    // The handlers above need no size parameters. From here on a button naming neither rows nor
    // columns passes without a question, even if its id is in the count table.
    if (!button.parameters.contains(QLatin1String("rows")) && !button.parameters.contains(QLatin1String("columns")))
        return 0;
    if (const CountQuestion *q = countQuestionFor(id))
        return askCount(root, button, math, *q);
    // Reached by buttons that name a dimension but have no row in the count table.
    return askTableSize(root, button, math);
}
