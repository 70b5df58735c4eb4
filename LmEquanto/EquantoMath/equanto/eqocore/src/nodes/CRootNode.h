#ifndef CROOTNODE_H
#define CROOTNODE_H

#include "CParentNode.h"
#include "EqNodePosition.h"

#include <QRectF>

#include <memory>

class AST_TXML_Compound;
class CFormulaNode;
class CRootNode;
class ContentTypingTables;
class CUndoRedo;
class FXmlBtn;
class QDialog;
class QEquantoBaseWidget;

// The bracket marks of content typing: the marks left by "(" and ")", the
// pending mark and the side the marks stand for.
class EQUANTO_EXPORT CLRBracketSelection
{
public:
    virtual ~CLRBracketSelection();

    // -1 no marks, 0 the marks are closing brackets, 1 opening brackets.
    enum { SideNone = -1, SideClosing = 0, SideOpening = 1 };

    // Back to idle: no pending mark, no side.
    void resetMarks();
    // The newest mark when the marks stand for side; else the pending mark
    // when the pending side is side; else an empty position.
    NodePosition markForSide(int side) const;
    // Unmarks and removes the newest mark; an emptied list has no side.
    void popMark();
    // Removes every listed mark from its node (marks whose node left the
    // tree are skipped); the list itself stays.
    void unmarkAll();

    CRootNode *markOwner = nullptr;
    NodePosition pendingMark;
    qint32 markSide = SideNone;
    qint32 pendingSide = SideNone;
    // Oldest first; entries point into the tree without owning it.
    CNodeMarkerList markers;
};

// What the widget showing a document offers its root: whether questions may
// be asked, and a runner for modal dialogs.
class EQUANTO_EXPORT QEquantoBaseWidget
{
public:
    virtual ~QEquantoBaseWidget();
    // Runs dialog modally; the dialog's result code.
    virtual int execDialog(QDialog *dialog) = 0;

    bool showMessages = false;
};

// The document root: a frame of lines with the caret, the selection, the drop
// position and the bracket marks.
class EQUANTO_EXPORT CRootNode : public CFrameNode, public CLRBracketSelection
{
public:
    explicit CRootNode(QEquantoBaseWidget *owner = nullptr);
    ~CRootNode() override;

    // The typing flag of the edit flags.
    enum : quint16 { EditTyping = 0x1 };

    bool isRootFrame() const override { return true; }
    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    // A new factor lays the tree out again.
    void setLineSpacing(double factor) override;

    // The tree with the document's caret and markers (the node record of the
    // document stream); load replaces them only when the whole tree read.
    void storeTree(QDataStream &out) const;
    bool loadTree(QDataStream &in);

    // The document stream: line spacing, mark side, the node record. Written
    // and read in a pinned stream version. Loading trusts nothing: any record
    // that fails, or a caret or mark that names no place in the tree read,
    // leaves the document as it was and returns false.
    virtual void storeDocument(QDataStream &out) const;
    virtual bool loadDocument(QDataStream &in);
    // The same document in the compact undo snapshot form (EqTreeSnapshot.h),
    // for this process only; loadDocument reads both forms.
    void storeSnapshot(QDataStream &out) const;

    bool hasSelection() const { return !selection.isEmpty(); }
    // 0, or -1 on an empty document (selection cleared).
    int selectAll();
    // Removes the whole content; -1 when the document was already empty.
    int clearAll();
    // The selection moved (cut) or copied into a new frame owned by the
    // caller; null for an empty selection or a range that cannot be taken.
    CFrameNode *takeSelection(bool cut);
    // Inserts a frame, a line's content, a token or a formula at the caret
    // (a frame at the drop position when one is set); 0 or -1.
    int insertNodeAtCaret(CNode *node);
    // The caret on a valid place of this tree: the start of the first line
    // when it names no place.
    void ensureCaret();
    // After the whole tree was replaced: the caret at the start of the first
    // line, no selection, drop position or marks.
    void treeReplaced();
    // True when position names a place of this tree.
    bool isValidPosition(const NodePosition &position) const;

    // Keyboard entries: each clears the typing flag first. Caret moves give 0
    // when the caret moved (or a selection collapsed), -1 when nothing
    // changed; the deletion keys as deleteBackward and deleteForward (undo
    // may be null).
    int moveCaretHorizontal(bool backward, bool extend, bool wholeStep);
    int moveCaretToEdge(bool backward, bool extend, bool wholeStep);
    // Up or Down from the caret's point and size in the view rectangle.
    int moveCaretVertical(const QRectF &view, const QPointF &caretPoint, const QSizeF &caretSize, bool up,
                          bool extend);
    // Page Up or Down: the caret one view height (less the indent) away,
    // placed at that point in view moved by pageSize's height.
    int moveCaretByPage(QRectF &view, const QSizeF &pageSize, bool up, bool extend);
    // Text at the caret (a selection is replaced), cut into runs as typed
    // text is, lines broken at LF, CR LF and CR; style -1 lets each run's
    // kind choose its style. 0 when a token was inserted, -1 otherwise.
    int insertPlainText(const QString &text);
    int insertStyledText(const QString &text, int style, double size);
    int backspaceKey(CUndoRedo *undo);
    int deleteKey(CUndoRedo *undo);
    // Enter: a selection is removed, then the caret's line is split at the
    // caret; the caret starts the new line. 0, or -1 when the caret names no
    // line place or, with content input, stands inside a content construct
    // (nothing is changed then).
    int newLine();
    // One typed character; a selection is replaced. Sets the typing flag.
    // With the content input option the character may then become content
    // MathML: an operator, an identifier, a number, a product or power.
    int typeChar(QChar ch, CUndoRedo *undo);
    // The operator tokens of content typing, built afresh (first use, new
    // content); dropped with dropContentTyping.
    ContentTypingTables *rebuildContentTyping();
    void dropContentTyping();
    ContentTypingTables *contentTyping() const { return contentTables.get(); }
    // "(" and ")" in content input: a mark at the caret, or, against a mark
    // of the other side, the bracketed group. 0 when ch was a bracket key,
    // -1 for any other character.
    int handleBracketKey(QChar ch);
    // Escape: with the content input option every mark goes. Always 0.
    int cancelBracketMarks();

    // Size and style of the selection's tokens (see EqSelectionFormat.h);
    // 0, or -1 for an empty selection.
    int setSelectionSize(double points);
    int changeSelectionSize(double step);
    int setSelectionStyle(int style);
    // The point size typing at the caret would get.
    double sizeAtCaret() const;

    // MathML at the caret, read under the source name. Text that reads into
    // nothing changes nothing; text that does not parse may go in as plain
    // text when ask is set and the owner shows messages (it is asked). With
    // caretIntoSlot the caret goes into the first empty slot of what went in,
    // when there is one, as after a template button.
    int insertMathMLText(const QString &name, const QString &text, int ask, bool caretIntoSlot = false);
    // The same in place of the whole document.
    int replaceWithMathMLText(const QString &name, const QString &text, int ask);
    // Reads and inserts a parsed tree (taken over). For a button's contents
    // the template's empty slots take the selection or, with "eatleftop",
    // the neighbours of the caret; formula (may be null) receives the
    // template formula; lock marks it read-only.
    int insertMathMLTree(const QString &name, AST_TXML_Compound *tree, CFormulaNode **formula,
                         const FXmlBtn *button, int lock);
    // A toolbar button by its kind: text, MathML contents, or a formula (a
    // table asks its open sizes through the owner first). -1 for a button of
    // another kind or a refused question.
    int insertButton(const FXmlBtn *button, int lock);
    int insertButtonContents(const FXmlBtn *button, const QString &text, int lock);
    int insertButtonText(const FXmlBtn *button);
    int insertTableButton(const FXmlBtn *button, CFormulaNode **formula);
    // A prepared node (a picture) in place of the selection.
    int insertSingleNode(CNode *node);

    // Places for the widgets, in document coordinates within view.
    // 0 when point lies on the selection.
    int isPointInSelection(const QPointF &point, const QRectF &view);
    // 0 when the drop position lies inside the selection or on its edge.
    int isDropInsideSelection();
    // The drop position at point; -1 when it did not change.
    int updateDropPosition(const QPointF &point, const QRectF &view);
    // The caret's point and size; -1 while a drop position is set.
    int caretRectangle(QPointF &point, QSizeF &size) const;
    int placeCaretAtPoint(const QRectF &view, const QPointF &point, bool extend);
    int selectNodeAtCaret();
    int placeCaretAt(CNode *node, bool after);

    QEquantoBaseWidget *owner = nullptr;
    quint16 editFlags = EditTyping;
    NodePosition caret;
    NodeRange selection;
    NodePosition dropPosition;
    QRectF dropCaretRect;
    std::shared_ptr<ContentTypingTables> contentTables;

private:
    // The newest mark against the caret: the bracketed group between them.
    // 0, or -1 when the two places make no group (nothing changed).
    int buildBracketGroup(bool typedOpening);
    // The node record of the frame a load read (not its children).
    void takeFrameRecord(const CFrameNode &read);
    int plainTextFallback(const QString &text, int ask);
    // MathML text read into a new transfer frame; null when it did not parse
    // (result: the plain-text fallback's) or read into nothing (result -1).
    CFrameNode *readMathMLForInsertion(const QString &name, const QString &text, int ask, int &result);
    int insertReadFrame(CFrameNode *frame, const QString &name, CFormulaNode **formula, const FXmlBtn *button,
                        int lock);
};

// Parses MathML text under a source name (messages are dropped); the tree,
// the caller's, or null when the text does not parse.
EQUANTO_EXPORT AST_TXML_Compound *parseMathMLText(const QString &name, const QString &text);

// The version the document stream is written and read in.
enum : int { EQ_DOCUMENT_STREAM_VERSION = 17 };

#endif // CROOTNODE_H
