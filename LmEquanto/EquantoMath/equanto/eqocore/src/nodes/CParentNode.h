#ifndef CPARENTNODE_H
#define CPARENTNODE_H

#include "CNode.h"
#include "CNodeList.h"

#include <QList>

class CFormulaNode;
class CLineNode;

// The layer of nodes that own children: keeps the child vector and the
// sibling and parent links in step.
class EQUANTO_EXPORT CParentNode : public CNode
{
public:
    explicit CParentNode(int nodeType);
    CParentNode(const CParentNode &other);
    ~CParentNode() override;

    // Parent form: node block, rows, columns, the children by kind. load
    // replaces the children only when every child read; a child kind outside
    // 1-4 rejects the stream.
    void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const override;
    bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind) override;
    void recalcTree() override;
    void setLevel(int level) override;
    void updateTree() override;
    void visitPostOrder(CNodeVisitor callback, void *data) override;
    void visitPreOrder(CNodeVisitor callback, void *data) override;
    // The children meeting rect (with the node at origin); the first one's
    // index, -1 without children, 0 (none found) for the base.
    virtual int childrenInRect(const QRectF &rect, const QPointF &origin, CNode *&first, CNode *&last);
    virtual void recalcChildren();
    // Draws the children that childrenInRect finds for clip.
    void drawChildrenInRect(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip);
    // The document root answers true (its lone empty line draws no box).
    virtual bool isRootFrame() const { return false; }

    // MathML: the children written one after the other at depth; written is
    // the number of elements (-1 once any child's count is unknown).
    void writeMathML(QString &out, int depth, int &written) const override;
    void writeChildSequence(QString &out, int depth, int &written) const;
    // Depth first, the first formula node below this one that carries its
    // role (flag 0x80000) under the given name; a content formula whose
    // hidden line holds a role kept beside its operator is passed over with
    // its children. node stays untouched when there is none.
    virtual void findChild(const QString &name, CNode *&node) const;

    int childCount() const { return m_children.size(); }
    const CNodeList &children() const { return m_children; }
    CNode *childAt(int index) const;
    CNode *firstChild() const { return childAt(0); }
    CNode *lastChild() const { return childAt(m_children.size() - 1); }
    int indexOf(const CNode *node) const;
    bool containsNode(const CNode *node) const;
    CFormulaNode *firstFormulaChild() const;
    CFormulaNode *lastFormulaChild() const;
    CFormulaNode *lastEditableChild() const;
    CFormulaNode *editableFormulaAt(int index) const;

    // Slot contents of formula nodes; null on any mismatch of kinds.
    CLineNode *lineInFrameAt(int a, int b) const;
    CNode *nodeInFrameAt(int a, int b) const;
    CFormulaNode *formulaInFrameAt(int a, int b) const;
    CNode *singleNodeInFrameAt(int a) const;
    CFormulaNode *emptyFrameFormulaAt(int a) const;

    void inheritContentFlags();
    void takeContentFlagsFromChild();
    void markReadOnlyTree();
    bool markReadOnlyUpward();

    void insertChild(int index, CNode *node);
    // list: nodes chained among themselves; taken over, the list emptied.
    void insertChildren(QList<CNode *> &list, int index);
    bool replaceChildAt(int index, CNode *node, CNode **old);
    CNode *takeChildAt(int index);
    void deleteChildAt(int index);
    void deleteAllChildren();
    void copyChildren(QList<CNode *> &list, int from, int to, bool cut);
    void appendChildrenOf(CParentNode *other);
    void markChildrenEditable();

    qint32 rows = 1;
    qint32 columns = 1;

protected:
    // The parent form read aside; its children are deleted unless applied.
    struct ParentForm
    {
        ~ParentForm();
        NodeBlock block;
        qint32 rows = 1;
        qint32 columns = 1;
        CNodeList children;
    };
    // Puts the caret and the marker list back when a load fails, so that
    // neither points at a node that was read and deleted again.
    class LoadGuard
    {
    public:
        LoadGuard(CNodeCaret &caret, CNodeMarkerList &markers);
        ~LoadGuard();
        void done() { m_done = true; }

    private:
        CNodeCaret &m_caret;
        CNodeMarkerList &m_markers;
        const CNodeCaret m_caretBefore;
        const CNodeMarkerList m_markersBefore;
        bool m_done = false;
    };
    static bool readParentForm(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind,
                               ParentForm &form);
    void applyParentForm(ParentForm &form);
    void relink();

private:
    friend class EqTreeSnapshotCodec;
    CNodeList m_children;
};

// A vertical list of lines.
class EQUANTO_EXPORT CFrameNode : public CParentNode
{
public:
    // Holds one empty line.
    CFrameNode();
    // With withLine false, holds nothing: for a reader or a snapshot load
    // that fills it at once.
    explicit CFrameNode(bool withLine);
    CFrameNode(const CFrameNode &other);

    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    void recalcSize(int propagate) override;
    QString plainText() const override;
    int childrenInRect(const QRectF &rect, const QPointF &origin, CNode *&first, CNode *&last) override;

    // MathML reading: a slot frame reads an element into a new line (a table
    // with linebreak "true" and one cell per row into one line per row); the
    // root reads a "math" element.
    void beforeRead(AST_TXML_Compound *elements) override;
    int readMathML(AST_TXML_Tag *element) override;
    // A frame of two or more lines writes an mtable with a row per line; the
    // document frame writes the math element.
    void writeMathML(QString &out, int depth, int &written) const override;
    QString getMathML() const;
    // The content-only form (the text rewritten without presentation
    // elements) and the form of a web page (namespace, display, escaped
    // ampersands at level 0).
    virtual void writeMathMLPostprocessed(QString &out, int depth, int &written) const;
    virtual QString getMathMLPostprocessed() const;
    virtual QString writeWebMathML(int depth, bool displayBlock) const;

    // A factor <= 0 becomes 1; passed on to child frames. Lays nothing out.
    virtual void setLineSpacing(double factor);
    double lineSpacing() const { return m_lineSpacing; }
    CLineNode *lineAt(int index) const;

protected:
    void layoutFrame();

private:
    double m_lineSpacing = 1.0;
};

// A horizontal run of tokens and formula nodes.
class EQUANTO_EXPORT CLineNode : public CParentNode
{
public:
    CLineNode();
    CLineNode(const CLineNode &other);
    // Moves the children a..b-1 (b < 0: to the end) of source into the new line.
    CLineNode(CLineNode &source, int a, int b);

    // Line form: the parent form, the caret claim, the depth span, the markers.
    void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const override;
    bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind) override;
    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    void recalcSize(int propagate) override;
    QString plainText() const override;
    QString typeDescription() const override;
    int childrenInRect(const QRectF &rect, const QPointF &origin, CNode *&first, CNode *&last) override;

    void updateTree() override;
    // MathML reading: an element through readElement; a list of elements
    // (a lone mrow's children instead of it); one element by its name.
    int readMathML(AST_TXML_Tag *element) override;
    void insertRange(AST_TXML_Compound *list, int flag);
    CNode *readElement(AST_TXML_Tag *element);
    void writeMathML(QString &out, int depth, int &written) const override;

    CFormulaNode *formulaChildAt(int index) const;
    bool replaceChild(CNode *old, CNode *node);
    // With one child: the formula two levels up when it is a token-content
    // element ("cn", "ci", "csymbol") not yet marked as content.
    CFormulaNode *tokenContentOwner() const;
    int nearestChildGap(const QRectF &rect, double x);

    // Content MathML readers: each appends what it builds for one element to
    // this line and returns the node that carries the element's meaning, or
    // null (nothing appended).
    CNode *readApply(int code, AST_TXML_Tag *element);
    CFormulaNode *buildApplication(struct ApplyConversion &conversion);
    void appendOperand(int index, struct ApplyConversion &conversion);
    void appendElementOrToken(AST_TXML_Tag *element, const QString &text, bool locked, int form);
    CNode *readAsRow(int code, AST_TXML_Tag *element);
    CNode *readPiecewise(AST_TXML_Tag *element);
    CNode *readPiece(AST_TXML_Tag *element);
    CNode *readOperatorPlaceholder(AST_TXML_Tag *element);
    CNode *readOperatorToken(int code, AST_TXML_Tag *element, int textStyle);
    CNode *readFunctionPower(int code, AST_TXML_Tag *element);
    CNode *readSemantics(AST_TXML_Tag *element);
    CNode *readAnnotation(AST_TXML_Tag *element);
    CNode *readAnnotationXml(AST_TXML_Tag *element);
    CNode *convertInterval(int code, AST_TXML_Tag *element);
    CNode *convertDeclare(int code, AST_TXML_Tag *element);
    CNode *convertLambda(int code, AST_TXML_Tag *element);
    CNode *convertSetOrList(int code, AST_TXML_Tag *element);
    CNode *convertVectorOrMatrix(AST_TXML_Tag *element, const QString &rowName);
    CFormulaNode *buildFencedList(const struct FencedListRecord &record);
    CNode *buildRestrictionForm(int code, AST_TXML_Compound *children);
    CNode *convertFencedFallback(AST_TXML_Tag *element);
    CNode *convertIdentifier(AST_TXML_Tag *element);
    CNode *convertSymbol(AST_TXML_Tag *element);
    CNode *convertNumber(AST_TXML_Tag *element);
    CNode *convertPlainNumber(AST_TXML_Tag *element, const QString &base);
    CNode *convertRational(AST_TXML_Tag *element, const QString &base);
    // A complex number, type 3 (cartesian) or 4 (polar).
    CNode *convertComplexNumber(AST_TXML_Tag *element, const QString &base, int type);
    void setContentInfoWithType(CNode *node, AST_TXML_Tag *element, const QString &name, int type);
    // The layouts of operators with a notation of their own.
    CNode *buildSpecialOperator(struct ApplyConversion &conversion);
    // The operator of a content application child of this line exchanged:
    // code 54 "divide", 59 "power"; with toOperator a "nop" becomes that
    // operator, else that operator becomes "nop". The new formula (node
    // deleted and cleared), or null when nothing changed.
    CNode *switchContentOperator(CNode *&node, int code, bool toOperator);

    double depthSpan = 0;

protected:
    void layoutLine();
};

#endif // CPARENTNODE_H
