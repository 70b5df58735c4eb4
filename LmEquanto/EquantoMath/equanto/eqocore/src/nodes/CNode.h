#ifndef CNODE_H
#define CNODE_H

#include "EquantoGlobal.h"
#include "CNodeMarkers.h"
#include "EqNodePool.h"
#include "FBtnAttr.h"
#include "FBtnModel.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <set>

class AST_TXML_Compound;
class AST_TXML_Node;
class AST_TXML_Tag;
class CEqoDrawEngine;
class CNode;
class CParentNode;
class QDataStream;

// Node kinds.
enum CNodeType : int { NODE_FRAME = 1, NODE_LINE = 2, NODE_TOKEN = 3, NODE_FORMULA = 4 };

// The pair a stream writes in place of a node that is not there.
enum { NODE_NONE = 5 };

typedef void (*CNodeVisitor)(CNode *node, void *data);

// The information part of a node: what buttons also carry (flag word and
// attribute record), the default test.
class EQUANTO_EXPORT CNodeInfo_Property : public FBtnAttr
{
public:
    CNodeInfo_Property();
    ~CNodeInfo_Property() override;
    CNodeInfo_Property(const CNodeInfo_Property &) = default;
    CNodeInfo_Property &operator=(const CNodeInfo_Property &) = default;
};

// Where a formula node puts its baseline.
class EQUANTO_EXPORT CNodeInfo_Alignment : public CNodeInfo_Property
{
public:
    qint32 verticalCenterKind = 0;
    qint32 verticalCenterValue = 0;
};

// The MathML element the node stands for.
class EQUANTO_EXPORT CNodeInfo_MathMLFormat : public CNodeInfo_Alignment
{
public:
    CNodeInfo_MathMLFormat();
    ContentInfo content;
};

class EQUANTO_EXPORT CNodeInfo : public CNodeInfo_MathMLFormat
{
public:
    CNodeInfo();
    // A free-standing copy of another node's information part.
    explicit CNodeInfo(const CNode &other);
    CNodeInfo(const CNodeInfo &) = delete;
    CNodeInfo &operator=(const CNodeInfo &) = delete;
    ~CNodeInfo() override;

    // No flag but FBTN_MATHML_SUPPORT, a default record and no companion.
    bool isDefault() const override;
    // Content, vertical centre, flag word, attribute record and a clone of
    // the companion.
    virtual void copyInfoFrom(const CNodeInfo &other);

    // Replaces the companion (the old one is deleted); takes node over.
    void setCompanion(CNode *node);
    CNode *companion = nullptr;

protected:
    // What copyInfoFrom takes, copied in place (a node's copy): no default
    // record is made only to be replaced.
    struct CopyOf
    {
    };
    CNodeInfo(const CNodeInfo &other, CopyOf);
};

// The common base of every formula-tree node.
class EQUANTO_EXPORT CNode : public CNodeInfo
{
public:
    // Nodes take their memory from the node pool (EqNodePool.h); they are
    // made with new and deleted with delete as any other object.
    EQ_POOLED_NODE_STORAGE

    explicit CNode(int nodeType);
    CNode(const CNode &other);
    CNode &operator=(const CNode &) = delete;
    ~CNode() override;

    // A deep copy of node by its kind (an extension token by its flag).
    static CNode *cloneNode(const CNode &node);
    // A new default node of a kind read from a stream; null for another kind.
    static CNode *createNode(int nodeType, bool extension);

    // Stream form. store writes the node block; load reads it and changes the
    // node only when the whole block read (false otherwise, the stream's
    // status set).
    virtual void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const;
    virtual bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind);
    virtual bool assignFrom(const CNode &other);

    virtual bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) = 0;
    virtual void recalcSize(int propagate) = 0;
    virtual void recalcTree() = 0;
    virtual double levelMetricA();
    virtual double levelMetricB();
    virtual void setLevel(int level);
    virtual QString plainText() const;
    virtual bool layoutChildren();
    // MathML reading and writing.
    // Frames: a new line reading the element list.
    virtual void beforeRead(AST_TXML_Compound *elements);
    virtual int readMathML(AST_TXML_Tag *element);
    virtual void writeMathML(QString &out, int depth, int &written) const;
    QString mathMLKind() const;
    virtual QString typeDescription() const;
    virtual void updateTree();
    virtual void visitPostOrder(CNodeVisitor callback, void *data);
    virtual void visitPreOrder(CNodeVisitor callback, void *data);

    bool isType(int type) const { return nodeType == type; }
    bool isExtension() const { return nodeType == NODE_TOKEN && hasFlag(FBTN_EXTENSION); }
    CParentNode *parentNode() const { return parent; }
    QRectF rect() const { return QRectF(x, y, width, height); }

    // Bracket markers: per position of the node (a line's child gap or a
    // token's character gap) the kind in the top bit and the count below it.
    // Hardly any node holds one, so the map is made with the first marker.
    typedef std::map<qint32, quint8> MarkerCounts;
    const MarkerCounts &markerCounts() const;
    int findKeyFlag(int position, int kind) const;
    void setKeyFlag(int position, int kind);
    void removeKey(int position);
    void storeMarkers(QDataStream &out, const CNodeMarkerList &markers) const;
    bool loadMarkers(QDataStream &in, CNodeMarkerList &markers, int kind);
    void drawMarkers(CEqoDrawEngine *engine);

    // Navigation: null when nothing matches; index (may be null) receives the
    // child index, in the result, of the node passed on the way.
    QPointF absolutePosition() const;
    CNode *ancestorOfType(int type, int *index = nullptr);
    CNode *enclosingFormula(bool includeEditable, int *index = nullptr);
    CNode *enclosingContentFormula(bool includeEditable, int *index = nullptr);
    CParentNode *enclosingLine(bool includeReadOnly, int *index = nullptr);
    bool isContentNode() const { return hasFlag(FBTN_CONTENT) || content.contentKind != 0; }
    // From node upward: the first content formula that bounds content MathML
    // (semantics, annotations, token-content elements); null when none.
    static CNode *contentBoundary(CNode *node);

    // The read-only pair of node (the parent when null).
    void takeReadOnlyFrom(const CNode *node = nullptr);
    // Marks the token-content owner of the enclosing line as content.
    void markParentContent();
    // The button's attributes for a node built from its template.
    void applyButtonAttributes(const FXmlBtn &button);

    // Level metrics (a default token of the level measures them).
    static double levelAscent(int level);
    static double levelDescent(int level);
    static double levelSlotDepth(int level, double ascent);
    static double levelSlotHeight(const CNode *node, bool withoutMargins, int level, double ascent);

    // The variables of a frame-geometry program (0 left ... 10 descent).
    void fillGeometryVariables(QVector<double> &variables);
    void takeMarginsFromVariables(const QVector<double> &variables);
    void placeInRect(const QRectF &rect, int alignment);

    const int nodeType;
    qint32 level = 0;
    QString displayName;
    double ascent = 0;
    double marginLeft = 0;
    double marginRight = 0;
    double marginTop = 0;
    double marginBottom = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    CNode *next = nullptr;
    CNode *previous = nullptr;
    CParentNode *parent = nullptr;

    // The node block read aside, so that a node changes only when all of its
    // stream form has read.
    struct NodeBlock
    {
        NodeBlock();
        ~NodeBlock();
        ContentInfo content;
        qint32 verticalCenterKind = 0;
        qint32 verticalCenterValue = 0;
        std::unique_ptr<CNode> companion;
        FBtnAttr attributes;
        QString displayName;
        double x = 0, y = 0, width = 0, height = 0;
        qint32 level = 0;
        double ascent = 0;
        double marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    };

protected:
    // The node block alone, for the classes that write more after it.
    void storeNodeBlock(QDataStream &out) const;
    static bool readNodeBlock(QDataStream &in, NodeBlock &block);
    void applyNodeBlock(NodeBlock &block);

private:
    // Null while the node holds no marker; a copy starts without markers.
    std::unique_ptr<MarkerCounts> m_markerCounts;
};

// Marks the stream damaged (when it is not already) and logs why; false.
EQUANTO_EXPORT bool failNodeStream(QDataStream &in, const char *what);

// Tree-wide callbacks.
// Post-order: breaks a line after an mspace token whose "linebreak" asks for it.
EQUANTO_EXPORT void applyLineBreak(CNode *node, void *data = nullptr);
// Every XML node of a button's template: numeric references become entity
// names; with enabled, a leading "__flag" attribute goes into the flag word.
EQUANTO_EXPORT void takeTemplateFlags(AST_TXML_Node *node, bool enabled);
// Post-order: the button identifiers that name no button (data: a std::set<QString>).
EQUANTO_EXPORT void collectMissingButtonIds(CNode *node, void *set);

// The size class table index of a level: min(level + 1, 3), at least 0.
EQUANTO_EXPORT int sizeClassIndex(int level);
// The current style's "x" size and ascent of a level's size class.
EQUANTO_EXPORT QSizeF levelXSize(int level);
EQUANTO_EXPORT double levelClassAscent(int level);
// The point size of a level's size class.
EQUANTO_EXPORT double levelPointSize(int level);
// Whether the application runs the formula library for the function plotter:
// the mode a widget set for the time of its work (setFunctionUseOverride),
// else the application's "isFunctionUse" property.
EQUANTO_EXPORT bool applicationFunctionUse();
// -1 lets the application property decide again; the previous value back.
EQUANTO_EXPORT int setFunctionUseOverride(int mode);
// While one is alive, applicationFunctionUse reads the application property
// once and answers from that reading (a reading of MathML asks it for every
// element); a new override is honoured at once.
class EQUANTO_EXPORT FunctionUseHold
{
public:
    FunctionUseHold();
    ~FunctionUseHold();
    FunctionUseHold(const FunctionUseHold &) = delete;
    FunctionUseHold &operator=(const FunctionUseHold &) = delete;
};
// The button of an identifier in the current toolbar set; null when none.
EQUANTO_EXPORT FXmlBtn *lookupButton(const QString &id);
// While one is alive on a thread, lookupButton there remembers its answers
// (a reading copies many nodes of a few buttons; the toolbar set must stay as
// it is for the hold's time).
class EQUANTO_EXPORT ButtonLookupHold
{
public:
    ButtonLookupHold();
    ~ButtonLookupHold();
    ButtonLookupHold(const ButtonLookupHold &) = delete;
    ButtonLookupHold &operator=(const ButtonLookupHold &) = delete;
};

#endif // CNODE_H
