// The document root's entries for typed characters, inserted text, buttons and
// MathML, selection formatting, and the places the widgets ask for.
#include "CRootNode.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CMmlDialogs.h"
#include "CPlaneText.h"
#include "EqCaretMoves.h"
#include "EqContentInput.h"
#include "EqContentTyping.h"
#include "EqGlobals.h"
#include "EqHitTesting.h"
#include "EqPlainTyping.h"
#include "EqRangeTransfer.h"
#include "EqSelectionFormat.h"
#include "EqSelectionGeometry.h"
#include "FBtnModel.h"
#include "MathMLContentReader.h"
#include "MathMLReaderInternal.h"
#include "MathMLText.h"
#include "TXML_Parser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMessageBox>

#include <memory>

namespace {

// Puts typed characters, parsed MathML and toolbar buttons into the formula tree at the shared
// caret and selection, and answers the widgets' questions about places. MathML text is parsed into
// a tree, the tree is read into a loose CFrameNode, and insertReadFrame moves that frame into the
// document, fitting neighbouring nodes or the cut selection into a button's template. Typing with
// content input can end on the same path, because a template name found by contentTyping is looked
// up as a button. The EditTyping bit in editFlags links these entries: inserting sets it, and the
// point and drop queries clear it.
const QString &buttonContentsName()
{
    static const QString name = QStringLiteral("Tolvarine Toolbar MathML Button Contents");
    return name;
}

// The cut nodes land in a local frame and are destroyed with it, so they cannot be put back.
// insertReadFrame, which may have to restore them, cuts into a frame that it keeps until the
// insertion has succeeded.
void discardSelection(NodePosition &caret, NodeRange &selection)
{
    if (selection.isEmpty())
        return;
    CFrameNode removed;
    cutRangeToFrame(&removed, caret, selection, nullptr);
    selection.clear();
}

double levelSizeAt(const NodePosition &position)
{
    // A position that belongs to no line gets the size of level 0, the outermost level.
    const CLineNode *line = lineOfPosition(position);
    return levelPointSize(line ? line->level : 0);
}

// The "math" element among the top-level nodes of a parsed text.
AST_TXML_Tag *topMathElement(AST_TXML_Compound *tree)
{
    for (int i = 0; i < tree->count(); ++i) {
        AST_TXML_Node *n = tree->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag && isMathTag(static_cast<AST_TXML_Tag *>(n)->localName))
            return static_cast<AST_TXML_Tag *>(n);
    }
    return nullptr;
}

// A parsed MathML tree read into a new transfer frame (steps that change no
// document); null when it reads into nothing. Takes the tree over.
CFrameNode *readTreeIntoFrame(const QString &name, AST_TXML_Compound *tree)
{
    // Ownership is taken before the first return, so the tree is freed on each way out and callers
    // must not touch it after the call.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    if (!tree)
        return nullptr;
    // The comparison is exact: the same name with "=" appended, as insertButtonContents passes for
    // filled-in code, does not count as button contents.
    const bool buttonContents = name == buttonContentsName();
    AST_TXML_Tag *math = topMathElement(tree);
    // Text without a "math" element reads as if it were wrapped in one.
    std::unique_ptr<AST_TXML_Tag> wrapper;
    if (!math) {
        wrapper.reset(new AST_TXML_Tag(QStringLiteral("math"), nullptr, tree, 0));
        math = wrapper.get();
    }
    // The wrapper only borrows the tree as its children. Locals are destroyed in reverse order, so
    // detach runs first and empties the wrapper before the wrapper and then the owner go; without
    // it the tree would have two owners. With a real "math" element the tag is null and nothing
    // happens.
    struct Detach
    {
        AST_TXML_Tag *tag;
        ~Detach()
        {
            if (tag)
                tag->children = nullptr;
        }
    } detach{wrapper.get()};
    // Flag words written into MathML are honoured only in button contents.
    AST_TXML_Node::ApplyFn prepare = [](AST_TXML_Node *n, void *) { takeTemplateFlags(n, false); };
    if (buttonContents)
        prepare = [](AST_TXML_Node *n, void *) { takeTemplateFlags(n, true); };
    math->apply(nullptr, prepare, 0);
    // A button whose whole content is one mrow gets that row flagged to be kept. The flag must be
    // set before readMathML runs, since the reader works from the tags.
    if (buttonContents && math->children && math->children->count() == 1) {
        AST_TXML_Node *only = math->children->item(0);
        if (only && only->kind == AST_TXML_Node::KindTag
            && static_cast<AST_TXML_Tag *>(only)->localName == QLatin1String("mrow"))
            static_cast<AST_TXML_Tag *>(only)->flags |= MathMLReading::TAG_KEEP_AS_ROW;
    }
    std::unique_ptr<CFrameNode> frame(new CFrameNode());
    // The frame is emptied before the read, so that a child count of zero afterwards reliably
    // means that the MathML gave nothing.
    frame->deleteAllChildren();
    if (math->children) {
        MathMLReadScope scope(currentReadDocumentFolder());
        frame->readMathML(math);
    }
    frame->visitPostOrder(applyLineBreak, nullptr);
    if (frame->childCount() == 0)
        return nullptr;
    return frame.release();
}

// A token slot of a content template (ci, cn, csymbol) that an operand
// filled with a formula is no token any more: it becomes a plain content
// wrapper, so that it writes its operand and not a token around it.
void openFilledTokenSlots(CFormulaNode *templateNode)
{
    // Goes down exactly one template: its frames, their lines, and the slots standing in those
    // lines. Token formulas deeper inside an operand are not visited.
    for (CNode *frame : templateNode->children()) {
        for (CNode *line : static_cast<CParentNode *>(frame)->children()) {
            for (CNode *slot : static_cast<CParentNode *>(line)->children()) {
                if (slot->nodeType != NODE_FORMULA || slot->hasFlag(FBTN_CONTENT)
                    || !isContentTokenTag(slot->content.elementName))
                    continue;
                // Only the line in the slot's first cell is examined. A slot without such a line
                // counts as holding no formula and goes to the text match below.
                CLineNode *inner = static_cast<CFormulaNode *>(slot)->lineInFrameAt(0, 0);
                bool holdsFormula = false;
                for (int i = 0; inner && i < inner->childCount(); ++i)
                    holdsFormula = holdsFormula || inner->childAt(i)->nodeType == NODE_FORMULA;
                // For example, a ci slot that received a root gets FBTN_CONTENT and loses its
                // element name, while a ci slot that received only characters stays a token and is
                // matched to its text.
                if (holdsFormula) {
                    slot->setFlag(FBTN_CONTENT);
                    slot->content.elementName.clear();
                } else {
                    matchTokenSlotToText(static_cast<CFormulaNode *>(slot));
                }
            }
        }
    }
}

// With content input, a layout schema that has a content template of the
// same meaning goes in as that template: what it holds can then be
// calculated, and the content-only form keeps it (the schema itself would be
// stripped from that form). The toolbar set gives both buttons.
const FXmlBtn *contentCounterpart(const FXmlBtn *button)
{
    // Pairs of button ids, schema first. With OPT_CONTENT_INPUT set, "@sqrt" becomes "@cm_root1";
    // an id without a pair, such as "@cm_root1" itself, passes through unchanged.
    static const struct
    {
        const char *schema;
        const char *content;
    } counterparts[] = {{"@fraction", "@cm_divide2"},
                        {"@sqrt", "@cm_root1"},
                        {"@root", "@cm_root_degree"},
                        {"@sup", "@cm_power2"}};
    if (!button || !globalsStorage().optionSet(OPT_CONTENT_INPUT))
        return button;
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    for (const auto &c : counterparts) {
        if (button->id != QLatin1String(c.schema))
            continue;
        int toolbar = -1, index = -1;
        // findButton reports success with 0. A toolbar set without the content button falls back
        // to the schema, so the user's click still inserts something.
        if (!set || set->findButton(QLatin1String(c.content), toolbar, index) != 0)
            return button;
        const FBtnToolbar *bar = set->toolbarAt(toolbar);
        const FXmlBtn *content = bar ? bar->buttonAt(index) : nullptr;
        return content ? content : button;
    }
    return button;
}

} // namespace

// The caller owns the returned tree. On a parse error a partly built tree is deleted and null
// comes back; the diagnostics are dropped here, so callers learn only that parsing failed.
AST_TXML_Compound *parseMathMLText(const QString &name, const QString &text)
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    if (parseXmlText(name, text, &tree, messages, 0) != 0) {
        delete tree;
        return nullptr;
    }
    return tree;
}

// ---------------------------------------------------------------------------
// Typing

int CRootNode::typeChar(QChar ch, CUndoRedo *undo)
{
    ensureCaret();
    // The operator tokens are harvested when content is first typed.
    const bool contentInput = globalsStorage().optionSet(OPT_CONTENT_INPUT);
    // A bracket key leaves a mark (or closes a group) and types nothing.
    if (contentInput && handleBracketKey(ch) == 0)
        return 0;
    // The tables are missing before the first content character and again after dropContentTyping,
    // so they are fetched here on demand.
    if (contentInput && !contentTables)
        rebuildContentTyping();
    // The character goes in as plain text first. With content input on, contentTyping then works
    // from the updated caret, and its result replaces this one.
    int result = typePlainChar(ch, caret, selection);
    // At a token's end the caret stands in the line, so that the next step
    // leaves the token.
    normalizePosition(caret);
    if (contentInput && contentTables) {
        QString templateName, code;
        // EditTyping is read here before this call sets it, so it tells whether the preceding step
        // was typing. That is why the flag is set only at the end of the function, or just before
        // the early failure return.
        result = ::contentTyping(ch, caret, selection, templateName, code, contentTables.get(),
                                 (editFlags & EditTyping) != 0, markForSide(SideOpening), undo);
        if (result != ContentNothing && !templateName.isEmpty()) {
            const FXmlBtn *button = lookupButton(templateName);
            if (!button) {
                editFlags |= EditTyping;
                return -1;
            }
            // Code supplied by contentTyping replaces the template's own text, which only a
            // template button can use; other buttons are inserted as they are.
            if (button->kind == FBtn::KindTemplate && !code.isEmpty())
                result = insertButtonContents(button, code, 1);
            else
                result = insertButton(button, 1);
            // Runs only after a successful insertion, when the caret stands where insertButton or
            // insertButtonContents left it.
            if (result == 0)
                bracketTypedOperand(caret);
        }
        // A number typed into an identifier's slot is a number.
        CNode *holder = caret.node ? caret.node->enclosingContentFormula(false) : nullptr;
        // Done after a possible template insertion, so the caret is looked up again and the slot
        // it now stands in is the one matched.
        if (holder && holder->nodeType == NODE_FORMULA)
            matchTokenSlotToText(static_cast<CFormulaNode *>(holder));
    }
    editFlags |= EditTyping;
    return result;
}

ContentTypingTables *CRootNode::rebuildContentTyping()
{
    // Takes the shared tables instead of building a set for this document. The returned pointer is
    // borrowed from contentTables and must not be deleted.
    contentTables = ContentTypingTables::shared();
    return contentTables.get();
}

void CRootNode::dropContentTyping()
{
    // Only this document's hold is released; the next character typed with content input fetches
    // the tables again.
    contentTables.reset();
}

int CRootNode::setSelectionSize(double points)
{
    return formatSelectionSize(points, caret, selection);
}

int CRootNode::changeSelectionSize(double step)
{
    return formatSelectionSizeStep(step, caret, selection);
}

int CRootNode::setSelectionStyle(int style)
{
    return formatSelectionStyle(style, caret, selection);
}

double CRootNode::sizeAtCaret() const
{
    return pointSizeAtPosition(caret);
}

// ---------------------------------------------------------------------------
// MathML

int CRootNode::plainTextFallback(const QString &text, int ask)
{
    // Without permission to ask, an owner, or an owner that shows messages, the text is refused
    // silently with -1.
    if (!ask || !owner || !owner->showMessages)
        return -1;
    const bool waiting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // Override cursors form a stack in Qt. The arrow is pushed only over a wait cursor, and the
    // restore below must run under the same condition, or it would pop a cursor set by someone
    // else.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Equanto"),
                    QCoreApplication::translate("CRootNode",
                                                "Current MathML text cannot be converted into expression because "
                                                "of error(s). Do you wish to insert this MathML text as a plain text?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::NoButton);
    const int answer = owner->execDialog(&box);
    if (waiting)
        QApplication::restoreOverrideCursor();
    if (answer != QMessageBox::Yes)
        return -1;
    // The selection is deleted only after a Yes, so any other answer leaves the document as it
    // was.
    if (hasSelection())
        deleteKey(nullptr);
    return insertPlainText(text);
}

// A null return means there is no frame to insert, not necessarily a failure: after a parse error,
// result holds what plainTextFallback returned, which may be a successful plain text insertion. A
// text that parses but reads into nothing gives null with -1. The caller owns a returned frame.
CFrameNode *CRootNode::readMathMLForInsertion(const QString &name, const QString &text, int ask, int &result)
{
    ensureCaret();
    result = -1;
    AST_TXML_Compound *tree = parseMathMLText(name, text);
    if (!tree) {
        result = plainTextFallback(text, ask);
        return nullptr;
    }
    editFlags |= EditTyping;
    return readTreeIntoFrame(name, tree);
}

int CRootNode::insertMathMLText(const QString &name, const QString &text, int ask, bool caretIntoSlot)
{
    int result = -1;
    // Read first: a text that reads into nothing leaves the selection alone.
    std::unique_ptr<CFrameNode> frame(readMathMLForInsertion(name, text, ask, result));
    if (!frame)
        return result;
    if (hasSelection())
        deleteKey(nullptr);
    // The first empty slot inside an inserted formula moves into the document
    // with its formula; the frame's own lines are merged away.
    NodePosition slot;
    if (caretIntoSlot) {
        // Each round asks for the next empty slot. If the first hit is one of the frame's own
        // lines, it is cleared and skip 1 is tried; the first slot lying deeper ends the loop.
        // Clearing keeps a rejected line from being taken as the caret place below.
        for (int skip = 0; findEmptySlot(frame.get(), slot, skip) == 0; ++skip) {
            if (slot.node->parentNode() != frame.get())
                break;
            slot.clear();
        }
    }
    result = insertReadFrame(frame.get(), name, nullptr, nullptr, 1);
    // The slot was found before the nodes moved, so it is checked against the document before the
    // caret is set to it. Otherwise the caret stays where the insertion left it.
    if (result == 0 && !slot.isNull() && isValidPosition(slot)) {
        selection.clear();
        caret = slot;
    }
    return result;
}

// The new text is read before clearAll, so a text that cannot be read does not cost the user the
// existing document. The caret is ensured again because clearing removes the nodes it may have
// stood in.
int CRootNode::replaceWithMathMLText(const QString &name, const QString &text, int ask)
{
    int result = -1;
    std::unique_ptr<CFrameNode> frame(readMathMLForInsertion(name, text, ask, result));
    if (!frame)
        return result;
    clearAll();
    ensureCaret();
    insertReadFrame(frame.get(), name, nullptr, nullptr, 1);
    return 0;
}

// Takes the tree over on each path: a refused question deletes it here, and otherwise
// readTreeIntoFrame owns it. When given, formula receives the inserted template only for button
// contents.
int CRootNode::insertMathMLTree(const QString &name, AST_TXML_Compound *tree, CFormulaNode **formula,
                                const FXmlBtn *button, int lock)
{
    if (!tree)
        return -1;
    ensureCaret();
    editFlags |= EditTyping;
    // The questions complete the template and answer into a copy of the
    // button: the shared toolbar set keeps asking with its own record.
    std::unique_ptr<FXmlBtn> asked;
    if (button) {
        asked.reset(new FXmlBtn(*button));
        if (askContentInput(this, *asked, tree) != 0) {
            delete tree;
            return -1;
        }
    }
    // The questions come before this read because askContentInput works on the tree; once the
    // frame exists, the tree is gone.
    std::unique_ptr<CFrameNode> frame(readTreeIntoFrame(name, tree));
    if (!frame)
        return -1;
    return insertReadFrame(frame.get(), name, formula, asked.get(), lock);
}

// Works in a fixed order: find the template, take out the operands, insert the frame, then fill
// the template's slots. The frame object stays the caller's, while its contents move into the
// document on success.
int CRootNode::insertReadFrame(CFrameNode *frame, const QString &name, CFormulaNode **formula, const FXmlBtn *button,
                               int lock)
{
    const bool buttonContents = name == buttonContentsName();
    // A button's template: the formula its contents begin with.
    CFormulaNode *templateNode = nullptr;
    // Only a formula standing first in the first line counts as the template. Contents that begin
    // with a token leave templateNode null, and all the slot filling below is skipped.
    if (CLineNode *first = buttonContents ? frame->lineAt(0) : nullptr) {
        CNode *head = first->childAt(0);
        if (head && head->nodeType == NODE_FORMULA)
            templateNode = static_cast<CFormulaNode *>(head);
    }
    std::unique_ptr<CFrameNode> before, after, cut;
    if (button && button->attributes.hasFlag(FBTN_EAT_LEFT_OPERATOR) && selection.isEmpty()) {
        // The neighbours become operands only when a template takes them.
        if (templateNode) {
            CFrameNode *b = nullptr, *a = nullptr;
            NodeRange scratch;
            takeNeighbourNodes(caret, scratch, &b, &a);
            before.reset(b);
            after.reset(a);
        }
    } else if (selection.isEmpty()) {
        // With nothing selected and no operands to take, the caret may stand in an unlocked token
        // slot such as ci. A formula going in there makes it a content wrapper, so FBTN_CONTENT is
        // set before the insertion.
        int index = -1;
        CNode *enclosing = caret.node ? caret.node->enclosingFormula(false, &index) : nullptr;
        if (enclosing && enclosing->nodeType == NODE_FORMULA && !enclosing->hasFlag(EQ_NODE_LOCKED)
            && isContentTokenTag(enclosing->content.elementName) && !enclosing->hasFlag(FBTN_CONTENT))
            enclosing->setFlag(FBTN_CONTENT);
    } else {
        cut.reset(new CFrameNode());
        // If the cut fails, the insertion goes on without an operand. The selection is cleared
        // either way, since its end positions may no longer be valid.
        if (cutRangeToFrame(cut.get(), caret, selection, nullptr) != 0)
            cut.reset();
        selection.clear();
    }
    frame->recalcTree();
    // Foreign MathML keeps its read-only marks, carried upward through the frame. The frame's own
    // lines are then unlocked, because their contents are merged into a document line that must
    // stay editable.
    if (!buttonContents) {
        frame->markReadOnlyUpward();
        for (CNode *line : frame->children())
            line->clearFlag(EQ_NODE_LOCKED);
    }
    if (formula)
        *formula = templateNode;
    const int result = insertFrameAt(frame, caret, 1, nullptr);
    // The selection cut and the two neighbours come from different branches, so at most one of the
    // two sets exists here.
    if (result != 0) {
        // Nothing went in: what was taken out for it goes back.
        for (CFrameNode *taken : {cut.get(), before.get(), after.get()})
            if (taken)
                insertFrameAt(taken, caret, 1, nullptr);
        if (formula)
            *formula = nullptr;
        return result;
    }
    if (templateNode) {
        // The lock is applied before the slots are filled, so operands moved in afterwards are not
        // made read-only by it.
        if (lock)
            templateNode->markReadOnlyTree();
        // A left neighbour or the cut selection serves as the first operand. Only one of them can
        // exist, and both may be missing, in which case the slots stay open for typing.
        CFrameNode *first = before ? before.get() : cut.get();
        adjustFractionSlots(templateNode, first, after.get());
        fillTemplateSlots(caret, &selection, first, after.get(), templateNode);
        // Without operands no slot was filled here, so its token slots keep their element names.
        if (first || after)
            openFilledTokenSlots(templateNode);
        if (isContentTokenTag(templateNode->content.elementName))
            templateNode->markParentContent();
    }
    return result;
}

// ---------------------------------------------------------------------------
// Buttons

int CRootNode::insertButton(const FXmlBtn *button, int lock)
{
    // The swap comes before the switch, so a schema button may change kind here and then takes the
    // template branch. A null button passes through and is refused below.
    button = contentCounterpart(button);
    if (!button)
        return -1;
    ensureCaret();
    editFlags |= EditTyping;
    switch (button->kind) {
    case FBtn::KindText:
        // Any result other than -1 is reported as 0, so callers need to test only for success or
        // failure.
        return insertButtonText(button) == -1 ? -1 : 0;
    case FBtn::KindTemplate:
        return insertButtonContents(button, QString(), lock) == -1 ? -1 : 0;
    case FBtn::KindFormula:
        break;
    default:
        return -1;
    }
    const bool askRows = button->parameters.contains(QLatin1String("rows"));
    const bool askColumns = button->parameters.contains(QLatin1String("columns"));
    if (!askRows && !askColumns)
        return insertTableButton(button, nullptr) == -1 ? -1 : 0;
    if (!owner)
        return -1;
    // A dimension that is asked for starts at 5, and the other keeps the button's own value. A
    // button that lists only "rows" and has 2 columns opens the dialog with 5 rows and 2 columns.
    CMmlTableDlg dialog(askRows, askRows ? 5 : button->rows, askColumns, askColumns ? 5 : button->columns, nullptr);
    if (owner->execDialog(&dialog) != QDialog::Accepted)
        return -1;
    // The answer shapes this insertion only: the toolbar's button keeps asking.
    FXmlBtn sized(*button);
    sized.rows = dialog.rows();
    sized.columns = dialog.columns();
    return insertTableButton(&sized, nullptr) == -1 ? -1 : 0;
}

int CRootNode::insertButtonContents(const FXmlBtn *button, const QString &text, int lock)
{
    if (!button)
        return -1;
    ensureCaret();
    CFormulaNode *formula = nullptr;
    int result = -1;
    if (text.isEmpty()) {
        if (button->templateText.isEmpty())
            return -1;
        AST_TXML_Compound *tree = parseMathMLText(buttonContentsName(), button->templateText);
        if (!tree)
            return -1;
        result = insertMathMLTree(buttonContentsName(), tree, &formula, button, lock);
    } else {
        // The appended "=" makes the name differ from buttonContentsName(), so flag words in the
        // code are not honoured and insertReadFrame looks for no template. The formula pointer
        // therefore stays null on this path and the attribute step below is skipped.
        const QString name = buttonContentsName() + QLatin1Char('=');
        AST_TXML_Compound *tree = parseMathMLText(name, text);
        if (!tree)
            return -1;
        result = insertMathMLTree(name, tree, &formula, button, 1);
    }
    // The attributes can change the formula's size, so the formula is measured again first and the
    // line around it after that.
    if (formula && formula->parent) {
        formula->applyButtonAttributes(*button);
        formula->recalcSize(0);
        if (CParentNode *line = formula->enclosingLine(true))
            line->recalcSize(1);
    }
    return result;
}

int CRootNode::insertButtonText(const FXmlBtn *button)
{
    if (!button || button->kind != FBtn::KindText)
        return -1;
    ensureCaret();
    discardSelection(caret, selection);
    QString text;
    int style = -1;
    CNodeInfo info;
    CNodeExInfo exInfo;
    if (CPlaneText::setFromButton(*button, text, style, info, exInfo) < 0)
        return -1;
    CPlaneText *token = insertTokenText(caret, text, style, levelSizeAt(caret), &info, &exInfo, 1);
    return token ? 0 : -1;
}

int CRootNode::insertTableButton(const FXmlBtn *button, CFormulaNode **formula)
{
    if (formula)
        *formula = nullptr;
    if (!button)
        return -1;
    ensureCaret();
    // The table is built before the selection is touched, so a button that yields no formula
    // leaves the document unchanged.
    std::unique_ptr<CFormulaNode> table(createFormulaFromButton(*button));
    if (!table)
        return -1;
    const CLineNode *line = lineOfPosition(caret);
    // The level comes from the line at the caret and must be set before the layout is calculated,
    // so that a table put into a nested line is laid out for that line.
    table->setLevel(line ? line->level : 0);
    table->recalcTree();
    std::unique_ptr<CFrameNode> cut;
    if (!selection.isEmpty()) {
        cut.reset(new CFrameNode());
        if (cutRangeToFrame(cut.get(), caret, selection, nullptr) != 0)
            cut.reset();
        selection.clear();
    }
    CFormulaNode *node = table.get();
    const int result = insertNodeAtPosition(node, caret, 1);
    if (result != 0)
        return -1;
    // From here on the document's line owns the node. Releasing only after success lets the smart
    // pointer free a table that did not go in.
    table.release();
    const bool noSlotFrames = button->attributes.hasFlag(FBTN_NO_SLOT_FRAMES);
    // findEmptySlot stands first because it also moves the caret into the slot, which is wanted
    // even when nothing was cut. With a selection and two empty slots, the selection fills the
    // first and the second call moves the caret to the other.
    if (findEmptySlot(node, caret, 0) == 0 && !noSlotFrames && cut) {
        insertFrameAt(cut.get(), caret, 1, nullptr);
        findEmptySlot(node, caret, 0);
    }
    // Buttons without slot frames may have a companion text button named "disabled " plus their
    // id. Its text goes in right after the formula, and the caret is then set back between the
    // two.
    if (noSlotFrames && node->parent && node->parent->nodeType == NODE_LINE) {
        const FXmlBtn *label = lookupButton(QStringLiteral("disabled ") + node->buttonId);
        if (label && label->kind == FBtn::KindText) {
            placeCaretBesideNode(node, true, caret);
            insertButtonText(label);
            placeCaretBesideNode(node, true, caret);
        }
        node->recalcTree();
    }
    if (node->parent)
        node->parent->recalcSize(1);
    if (formula)
        *formula = node;
    return result;
}

int CRootNode::insertSingleNode(CNode *node)
{
    if (!node)
        return -1;
    ensureCaret();
    editFlags |= EditTyping;
    // The selection goes first so that the node lands at the caret the cut leaves behind.
    discardSelection(caret, selection);
    return insertSingleNodeAt(caret, node) ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Places for the widgets

int CRootNode::isPointInSelection(const QPointF &point, const QRectF &view)
{
    // Clearing EditTyping means that the next typed character is not taken as a continuation of
    // earlier typing. The result is 0 for inside and -1 for outside, so it must not be tested as a
    // boolean.
    editFlags &= ~EditTyping;
    return pointInRange(point, view, selection) ? 0 : -1;
}

int CRootNode::isDropInsideSelection()
{
    editFlags &= ~EditTyping;
    return dropPosition.node && positionInRange(dropPosition, selection) ? 0 : -1;
}

int CRootNode::updateDropPosition(const QPointF &point, const QRectF &view)
{
    ensureCaret();
    // The search starts from the last drop place, or from the caret when a drag has just begun. It
    // returns 0 only when the place changed, which tells the caller that there is something to
    // redraw.
    NodePosition place = dropPosition.node ? dropPosition : caret;
    placePositionAtPoint(point, view, place, this);
    if (!place.node || place == dropPosition)
        return -1;
    dropPosition = place;
    QPointF at;
    QSizeF size;
    if (caretGeometry(dropPosition, at, size))
        dropCaretRect = QRectF(at, size);
    return 0;
}

int CRootNode::caretRectangle(QPointF &point, QSizeF &size) const
{
    // While a drop place is set, the ordinary caret reports no rectangle; dropCaretRect holds the
    // one for the drop.
    if (dropPosition.node)
        return -1;
    if (!caretGeometry(caret, point, size))
        return -1;
    return 0;
}

int CRootNode::placeCaretAtPoint(const QRectF &view, const QPointF &point, bool extend)
{
    ensureCaret();
    return pointToCaret(extend, point, view, caret, selection, this);
}

int CRootNode::selectNodeAtCaret()
{
    ensureCaret();
    return selectCurrentNode(caret, selection);
}

int CRootNode::placeCaretAt(CNode *node, bool after)
{
    // The helper reports success with 1, which is turned into the 0 and -1 used by the other
    // entries here.
    return placeCaretBesideNode(node, after, caret) == 1 ? 0 : -1;
}
