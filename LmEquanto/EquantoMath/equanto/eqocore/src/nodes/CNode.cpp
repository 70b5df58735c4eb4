/*
 * Holds the shared behaviour of the formula tree's nodes: copying, streaming, searches up the
 * parent chain, level metrics and callbacks run on single nodes. A node owns its companion, so
 * copies clone it and the stream carries it nested inside the owner's block. Loading goes through
 * a temporary block that is applied only once it has been read in full. Metric helpers turn a
 * level into a size class and look it up in the current text styles. Button lookups and the
 * function-use setting can be cached per thread while a hold object is alive.
 */
#include "CNode.h"

#include "AST_TXML.h"
#include "CExtNode.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqStreamFields.h"
#include "EqTextStyles.h"
#include "FBtnStream.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QtDebug>

#include <algorithm>
#include <memory>

// ---------------------------------------------------------------------------
// Information part

CNodeInfo_Property::CNodeInfo_Property()
{
    // FBtnAttr starts with FBTN_MATHML_SUPPORT and a default record; the
    // defaults of an element without a name add the shared style map.
    attributes.setNamelessDefaults();
}

CNodeInfo_Property::~CNodeInfo_Property() = default;

CNodeInfo_MathMLFormat::CNodeInfo_MathMLFormat() = default;

CNodeInfo::CNodeInfo() = default;

CNodeInfo::CNodeInfo(const CNode &other)
{
    copyInfoFrom(other);
}

// Deep copy: the companion is cloned, so the two infos never share one and each destructor deletes
// its own.
CNodeInfo::CNodeInfo(const CNodeInfo &other, CopyOf)
    : CNodeInfo_MathMLFormat(other)
    , companion(other.companion ? CNode::cloneNode(*other.companion) : nullptr)
{
}

CNodeInfo::~CNodeInfo()
{
    delete companion;
}

bool CNodeInfo::isDefault() const
{
    return FBtnAttr::isDefault() && !companion;
}

// Replaces the information part only; level, position, size and margins stay as they were. The old
// companion is deleted, so pointers to it become invalid.
void CNodeInfo::copyInfoFrom(const CNodeInfo &other)
{
    // Without this check a self-copy would swap the companion for a clone of itself and delete the
    // one that others may point to.
    if (&other == this)
        return;
    content = other.content;
    verticalCenterKind = other.verticalCenterKind;
    verticalCenterValue = other.verticalCenterValue;
    flagWord = other.flagWord;
    attributes = other.attributes;
    setCompanion(other.companion ? CNode::cloneNode(*other.companion) : nullptr);
}

// Takes ownership of the node and deletes the previous companion. Null just removes the companion.
void CNodeInfo::setCompanion(CNode *node)
{
    // Setting the same pointer again must do nothing, as the delete below would leave the member
    // pointing to a freed node.
    if (node == companion)
        return;
    delete companion;
    companion = node;
}

// ---------------------------------------------------------------------------
// Construction

CNode::CNode(int type)
    : nodeType(type)
{
}

// Neither the parent nor the source's place in its tree is taken over; whoever inserts the copy
// has to link it. The companion is cloned by the base constructor.
CNode::CNode(const CNode &other)
    : CNodeInfo(other, CopyOf())
    , nodeType(other.nodeType)
    , level(other.level)
    , displayName(other.displayName)
    , ascent(other.ascent)
    , marginLeft(other.marginLeft)
    , marginRight(other.marginRight)
    , marginTop(other.marginTop)
    , marginBottom(other.marginBottom)
    , x(other.x)
    , y(other.y)
    , width(other.width)
    , height(other.height)
{
}

CNode::~CNode() = default;

// Picks the concrete class from nodeType and returns a new node that the caller owns, or null for
// another type. The static casts rely on nodeType agreeing with the object's real class.
CNode *CNode::cloneNode(const CNode &node)
{
    switch (node.nodeType) {
    case NODE_FRAME:
        return new CFrameNode(static_cast<const CFrameNode &>(node));
    case NODE_LINE:
        return new CLineNode(static_cast<const CLineNode &>(node));
    case NODE_TOKEN:
        // Extension nodes share NODE_TOKEN with plain tokens, so they must be tested first;
        // otherwise the copy would be a plain CPlaneText without the extension's part.
        if (const auto *extension = dynamic_cast<const CExtNode *>(&node))
            return new CExtNode(*extension);
        return new CPlaneText(static_cast<const CPlaneText &>(node));
    case NODE_FORMULA:
        return new CFormulaNode(static_cast<const CFormulaNode &>(node));
    default:
        return nullptr;
    }
}

// Makes an empty node for a type code, for instance one read from a stream. The extension argument
// matters only for tokens; an unknown type gives null, which callers have to check.
CNode *CNode::createNode(int type, bool extension)
{
    if (type == NODE_TOKEN && extension)
        return new CExtNode();
    switch (type) {
    case NODE_FRAME:
        return new CFrameNode();
    case NODE_LINE:
        return new CLineNode();
    case NODE_TOKEN:
        return new CPlaneText();
    case NODE_FORMULA:
        return new CFormulaNode();
    default:
        return nullptr;
    }
}

bool CNode::assignFrom(const CNode &other)
{
    copyInfoFrom(other);
    return true;
}

// ---------------------------------------------------------------------------
// Node block

void CNode::store(QDataStream &out, const CNodeCaret &, const CNodeMarkerList &) const
{
    storeNodeBlock(out);
}

// Reads in two steps so that a failed read leaves this node unchanged: the fields go into a local
// block, and only a complete block is applied.
bool CNode::load(QDataStream &in, CNodeCaret &, CNodeMarkerList &, int)
{
    NodeBlock block;
    if (!readNodeBlock(in, block))
        return false;
    applyNodeBlock(block);
    return true;
}

// The order of the writes is the stream format; readNodeBlock reads the same sequence, so a change
// here needs the matching change there.
void CNode::storeNodeBlock(QDataStream &out) const
{
    writeContentInfo(out, content);
    out << verticalCenterKind << verticalCenterValue;
    if (companion) {
        // Type and extension mark come before the companion's own data because the reader needs
        // both to create the right class before it can call load.
        out << qint32(companion->nodeType) << qint32(companion->hasFlag(FBTN_EXTENSION) ? 1 : 0);
        companion->store(out, CNodeCaret(), CNodeMarkerList());
    } else {
        // The same two values are written without a companion, so the reader can read the pair
        // unconditionally and skip the nested node on NODE_NONE.
        out << qint32(NODE_NONE) << qint32(0);
    }
    // The cast streams just the FBtnAttr part of the node; the remaining fields are written one by
    // one around it.
    out << static_cast<const FBtnAttr &>(*this);
    out << displayName;
    StreamFieldWriter fields(out);
    fields << x << y << width << height << level << ascent << marginLeft << marginRight << marginTop << marginBottom;
}

CNode::NodeBlock::NodeBlock() = default;
CNode::NodeBlock::~NodeBlock() = default;

// Reports a broken record and returns false, so callers can fail in one statement. A nested
// failure passes through here once per enclosing node and logs a warning each time.
bool failNodeStream(QDataStream &in, const char *what)
{
    // An error already set on the stream, such as reading past its end, is kept; only a stream
    // that still counts as good is marked corrupt, so later reads fail too.
    if (in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadCorruptData);
    qWarning("Formula tree: %s; the stream is not read", what);
    return false;
}

bool CNode::readNodeBlock(QDataStream &in, NodeBlock &b)
{
    if (!readContentInfo(in, b.content))
        return failNodeStream(in, "a node's content information is cut short");
    qint32 companionType = NODE_NONE, companionExtension = 0;
    in >> b.verticalCenterKind >> b.verticalCenterValue >> companionType >> companionExtension;
    // Checked before the type is used, since after a short read the companion values do not come
    // from the record.
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a node block is cut short");
    if (companionType != NODE_NONE) {
        b.companion.reset(createNode(companionType, companionExtension != 0));
        if (!b.companion)
            return failNodeStream(in, "a companion node of unknown kind");
        // A companion is loaded with its own empty caret and marker list, so nothing it reads
        // there reaches the caller's.
        CNodeCaret noCaret;
        CNodeMarkerList noMarkers;
        if (!b.companion->load(in, noCaret, noMarkers, 0))
            return failNodeStream(in, "a companion node cannot be read");
    }
    in >> b.attributes;
    readStreamText(in, b.displayName);
    StreamFieldReader fields(in, 9, 1, 0);
    fields >> b.x >> b.y >> b.width >> b.height >> b.level >> b.ascent >> b.marginLeft >> b.marginRight
        >> b.marginTop >> b.marginBottom;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a node block is cut short");
    return true;
}

// Moves a fully read block into the node. The companion's ownership passes to the node through
// release, which leaves the block without one, so a block can be applied only once.
void CNode::applyNodeBlock(NodeBlock &b)
{
    content = b.content;
    verticalCenterKind = b.verticalCenterKind;
    verticalCenterValue = b.verticalCenterValue;
    setCompanion(b.companion.release());
    static_cast<FBtnAttr &>(*this) = b.attributes;
    displayName = b.displayName;
    x = b.x;
    y = b.y;
    width = b.width;
    height = b.height;
    level = b.level;
    ascent = b.ascent;
    marginLeft = b.marginLeft;
    marginRight = b.marginRight;
    marginTop = b.marginTop;
    marginBottom = b.marginBottom;
}

// ---------------------------------------------------------------------------
// Base slots

void CNode::setLevel(int newLevel)
{
    level = newLevel;
}

QString CNode::plainText() const
{
    return QString();
}

bool CNode::layoutChildren()
{
    return false;
}

void CNode::beforeRead(AST_TXML_Compound *)
{
}

int CNode::readMathML(AST_TXML_Tag *)
{
    return 0;
}

void CNode::writeMathML(QString &out, int, int &written) const
{
    out.clear();
    written = 0;
}

// A single sign of content markup is enough: the content flag, the editable-slot flag or a nonzero
// content kind.
QString CNode::mathMLKind() const
{
    if (hasFlag(FBTN_CONTENT) || hasFlag(FBTN_EDITABLE_SLOT) || content.contentKind != 0)
        return QStringLiteral("content MathML");
    return QStringLiteral("presentation MathML");
}

QString CNode::typeDescription() const
{
    return QString();
}

void CNode::updateTree()
{
}

// A base node visits no children, so both visiting orders come down to one call for the node
// itself.
void CNode::visitPostOrder(CNodeVisitor callback, void *data)
{
    callback(this, data);
}

void CNode::visitPreOrder(CNodeVisitor callback, void *data)
{
    callback(this, data);
}

// ---------------------------------------------------------------------------
// Navigation

QPointF CNode::absolutePosition() const
{
    QPointF p(x, y);
    for (const CNode *n = parent; n; n = n->parent)
        p += QPointF(n->x, n->y);
    return p;
}

namespace {

// The first node from start upward that satisfies test; index receives the
// child index of the node passed on the way (-1 for start itself).
template <typename Test>
CNode *climb(CNode *start, int *index, Test test)
{
    // If start itself passes the test the index is -1. If nothing passes, the caller's index is
    // left untouched, so it must not be read after a null result.
    int childIndex = -1;
    for (CNode *n = start; n; n = n->parent) {
        if (test(n)) {
            if (index)
                *index = childIndex;
            return n;
        }
        // Only asked for: a search of a long line or frame at every step
        // would make reading a long document quadratic.
        if (index)
            childIndex = n->parent ? n->parent->indexOf(n) : -1;
    }
    return nullptr;
}

} // namespace

// The search begins at this node, so a node of the wanted type returns itself with index -1.
CNode *CNode::ancestorOfType(int type, int *index)
{
    return climb(this, index, [type](const CNode *n) { return n->nodeType == type; });
}

CNode *CNode::enclosingFormula(bool includeEditable, int *index)
{
    return climb(this, index, [includeEditable](const CNode *n) {
        return n->nodeType == NODE_FORMULA && (includeEditable || !n->hasFlag(FBTN_EDITABLE_SLOT));
    });
}

CNode *CNode::enclosingContentFormula(bool includeEditable, int *index)
{
    return climb(this, index, [includeEditable](const CNode *n) {
        return n->nodeType == NODE_FORMULA && n->isContentNode()
               && (includeEditable || !n->hasFlag(FBTN_EDITABLE_SLOT));
    });
}

// Unlike the searches above, this one starts at the parent, so a line never finds itself. The
// index is the position, in the found line, of the child that leads down to this node.
CParentNode *CNode::enclosingLine(bool includeReadOnly, int *index)
{
    if (!parent)
        return nullptr;
    int childIndex = index ? parent->indexOf(this) : -1;
    for (CParentNode *n = parent; n; n = n->parent) {
        if (n->nodeType == NODE_LINE && (includeReadOnly || !n->hasFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2))) {
            if (index)
                *index = childIndex;
            return n;
        }
        if (index)
            childIndex = n->parent ? n->parent->indexOf(n) : -1;
    }
    return nullptr;
}

// Null means the parent; with neither, nothing changes. Both read-only flags are set to the
// source's state, so an unset flag there also resets the one here.
void CNode::takeReadOnlyFrom(const CNode *node)
{
    if (!node)
        node = parent;
    if (!node)
        return;
    setFlag(FBTN_READ_ONLY, node->hasFlag(FBTN_READ_ONLY));
    setFlag(FBTN_READ_ONLY_2, node->hasFlag(FBTN_READ_ONLY_2));
}

void CNode::markParentContent()
{
    if (parent && parent->nodeType == NODE_LINE)
        if (CFormulaNode *owner = static_cast<CLineNode *>(parent)->tokenContentOwner())
            owner->setFlag(FBTN_CONTENT);
}

// ---------------------------------------------------------------------------
// Level metrics and geometry

int sizeClassIndex(int level)
{
    return std::max(0, std::min(level + 1, 3));
}

// Without text styles, or when their list is too short for the class, the size is zero rather than
// an error; callers then compute with a height of 0.
QSizeF levelXSize(int level)
{
    const FS_TextStyles *styles = currentTextStyles();
    const int i = sizeClassIndex(level);
    return styles && i < styles->xSizes.size() ? styles->xSizes.at(i) : QSizeF(0, 0);
}

double levelClassAscent(int level)
{
    const FS_TextStyles *styles = currentTextStyles();
    const int i = sizeClassIndex(level);
    return styles && i < styles->ascents.size() ? styles->ascents.at(i) : 0.0;
}

// The fallback table serves when the styles lack the class, so the result is usable before styles
// exist: level 0 maps to class 1 and gives 12.
double levelPointSize(int level)
{
    static const double fallback[] = {17.0, 12.0, 9.0, 6.0};
    const FS_TextStyles *styles = currentTextStyles();
    const int i = sizeClassIndex(level);
    return styles && i < styles->sizes.size() ? styles->sizes.at(i) : fallback[i];
}

namespace {
// -1 means no override, 0 forces the setting off and 1 forces it on.
int functionUseOverride = -1;
} // namespace

// The application property as read once in the held stretch (-1: not yet
// read), and how many holds are open on this thread.
static thread_local int heldFunctionUse = -1;
static thread_local int functionUseHolds = 0;

// Any negative mode removes the override and any other nonzero mode counts as 1. The earlier value
// is returned so that a caller can put it back later.
int setFunctionUseOverride(int mode)
{
    const int previous = functionUseOverride;
    functionUseOverride = mode < 0 ? -1 : (mode ? 1 : 0);
    // Drops the value held on this thread, so once the override is gone the next query reads the
    // application property afresh.
    heldFunctionUse = -1;
    return previous;
}

// The order decides: the override first, then the value held on this thread, then the application
// property. Without an application object the answer is false.
bool applicationFunctionUse()
{
    if (functionUseOverride >= 0)
        return functionUseOverride != 0;
    if (functionUseHolds > 0 && heldFunctionUse >= 0)
        return heldFunctionUse != 0;
    const QCoreApplication *app = QCoreApplication::instance();
    const bool use = app && app->property("isFunctionUse").toBool();
    // The value is kept only while a hold is open; otherwise every call reads the property and
    // sees a change at once.
    if (functionUseHolds > 0)
        heldFunctionUse = use ? 1 : 0;
    return use;
}

// Holds nest. Only the outermost one resets the held value, so inner holds go on using what was
// already read.
FunctionUseHold::FunctionUseHold()
{
    if (functionUseHolds++ == 0)
        heldFunctionUse = -1;
}

FunctionUseHold::~FunctionUseHold()
{
    if (--functionUseHolds == 0)
        heldFunctionUse = -1;
}

namespace {

// Button lookups remembered during a hold; they belong to one toolbar set and are cleared when
// another set becomes current.
struct HeldButtons
{
    FBtnToolbarSet *set = nullptr;
    QHash<QString, FXmlBtn *> byId;
};

thread_local int t_buttonLookupHolds = 0;
thread_local HeldButtons *t_heldButtons = nullptr;

} // namespace

// Looks up a button in the current toolbar set, through the thread's cache while a
// ButtonLookupHold is open. An id that was already looked up keeps its answer until the set
// changes or the last hold closes.
FXmlBtn *lookupButton(const QString &id)
{
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set)
        return nullptr;
    HeldButtons *held = t_heldButtons;
    // Without a hold, or for an empty id, the set is asked directly and nothing is remembered.
    if (!held || id.isEmpty())
        return set->buttonById(id);
    if (held->set != set) {
        held->byId.clear();
        held->set = set;
    }
    const auto it = held->byId.constFind(id);
    if (it != held->byId.constEnd())
        return it.value();
    FXmlBtn *button = set->buttonById(id);
    // A null result is stored as well, so repeated queries for an id without a button do not
    // search the set again.
    held->byId.insert(id, button);
    return button;
}

ButtonLookupHold::ButtonLookupHold()
{
    if (t_buttonLookupHolds++ == 0)
        t_heldButtons = new HeldButtons;
}

// The last hold to close frees the cache; setting the pointer to null makes later lookups go
// straight to the set.
ButtonLookupHold::~ButtonLookupHold()
{
    if (--t_buttonLookupHolds == 0) {
        delete t_heldButtons;
        t_heldButtons = nullptr;
    }
}

double CNode::levelMetricA()
{
    return levelAscent(level);
}

double CNode::levelMetricB()
{
    return levelDescent(level);
}

// Measures with a temporary token at the given level. CPlaneText must supply its own levelMetricA,
// because the base one calls back here and the two would never end.
double CNode::levelAscent(int lv)
{
    CPlaneText token;
    token.setLevel(lv);
    return token.levelMetricA();
}

double CNode::levelDescent(int lv)
{
    CPlaneText token;
    token.setLevel(lv);
    return token.levelMetricB();
}

// The part of the level's height that lies below the given ascent.
double CNode::levelSlotDepth(int lv, double asc)
{
    return levelXSize(lv).height() - asc;
}

// Height of a node less the level's depth, optionally without its margins. With height 20, margins
// of 2 and 2, a level height of 15 and an ascent of 11 this gives 20 - 4 - 4 = 12. A null node
// counts as height 0, so the result can be negative.
double CNode::levelSlotHeight(const CNode *node, bool withoutMargins, int lv, double asc)
{
    double h = 0;
    if (node) {
        h = node->height;
        if (withoutMargins)
            h -= node->marginTop + node->marginBottom;
    }
    return h - levelSlotDepth(lv, asc);
}

// Fills the fixed slots 0 to 10; their order is a contract with the code that reads them by index.
// A longer vector keeps its size and its other values.
void CNode::fillGeometryVariables(QVector<double> &v)
{
    if (v.size() < FrelCompileContext::PredefinedLocals)
        v.resize(FrelCompileContext::PredefinedLocals);
    v[0] = 0;
    v[1] = 0;
    v[2] = width;
    v[3] = height;
    v[4] = marginLeft;
    v[5] = marginTop;
    v[6] = marginRight;
    v[7] = marginBottom;
    v[8] = currentLengthUnits()[0];
    if (nodeType == NODE_TOKEN) {
        v[9] = levelMetricA();
        v[10] = levelMetricB();
    } else {
        // Nodes other than tokens get the metrics of a fresh token, whose level is not set from
        // this node.
        CPlaneText token;
        v[9] = token.levelMetricA();
        v[10] = token.levelMetricB();
    }
}

// Reads back slots 4 to 7 in the order used by fillGeometryVariables: left, top, right, bottom. A
// vector too short to hold them leaves the margins alone.
void CNode::takeMarginsFromVariables(const QVector<double> &v)
{
    if (v.size() < 8)
        return;
    marginLeft = v[4];
    marginTop = v[5];
    marginRight = v[6];
    marginBottom = v[7];
}

// The low two bits choose the horizontal place and the next two the vertical one. With alignment
// 15, a width of 20 between left 10 and right 50 gives x = (10 + 50 - 20) / 2 = 20.
void CNode::placeInRect(const QRectF &r, int alignment)
{
    switch (alignment & 3) {
    case 1:
        x = r.left();
        break;
    case 2:
        x = r.right() - width;
        break;
    case 3:
        x = (r.left() + r.right() - width) / 2;
        break;
    // No horizontal bits keep the current x, whereas the vertical default below moves the node to
    // the top.
    default:
        break;
    }
    switch (alignment & 12) {
    case 8:
        y = r.bottom() - height;
        break;
    case 12:
        y = (r.top() + r.bottom() - height) / 2;
        break;
    default:
        y = r.top();
        break;
    }
    // A node larger than its rectangle could end up at a negative position; it is moved back to 0
    // and then sticks out on the far side.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
}

// ---------------------------------------------------------------------------
// Tree-wide callbacks

void applyLineBreak(CNode *node, void *)
{
    if (!node || node->nodeType != NODE_TOKEN || node->content.mathmlTemplate.isEmpty()
        || node->verticalCenterKind != 6)
        return;
    QString value;
    if (node->attributes.findAttribute(QStringLiteral("linebreak"), value) != 0 || value.isEmpty())
        return;
    if (value != QLatin1String("newline") && value != QLatin1String("indentingnewline")
        && value != QLatin1String("goodbreak"))
        return;
    CParentNode *line = node->parent;
    if (!line || line->nodeType != NODE_LINE || !line->parent)
        return;
    // A break on the last child would only create an empty line, so it is ignored.
    const int at = line->indexOf(node);
    if (at < 0 || at == line->childCount() - 1)
        return;
    CParentNode *frame = line->parent;
    QList<CNode *> moved;
    line->copyChildren(moved, at + 1, -1, true);
    CLineNode *newLine = new CLineNode();
    // The new line gets its children before its level, so that setLevel is called on a filled
    // line.
    newLine->insertChildren(moved, -1);
    newLine->setLevel(line->level);
    frame->insertChild(frame->indexOf(line) + 1, newLine);
}

// Handles one node of a parsed template. Values have their numeric references replaced whether or
// not flags are enabled; tags give up their flag attribute only when enabled is true.
void takeTemplateFlags(AST_TXML_Node *node, bool enabled)
{
    if (!node)
        return;
    if (node->kind == AST_TXML_Node::KindValue) {
        auto *value = static_cast<AST_TXML_Value *>(node);
        QString replaced;
        replaceNumericReferences(replaced, value->value);
        value->value = replaced;
        return;
    }
    if (!enabled || node->kind != AST_TXML_Node::KindTag)
        return;
    auto *tag = static_cast<AST_TXML_Tag *>(node);
    if (!tag->attributes || tag->attributes->count() == 0)
        return;
    // Only the first attribute is looked at, so a __flag further back stays an ordinary attribute.
    AST_TXML_Node *first = tag->attributes->item(0);
    if (!first || first->kind != AST_TXML_Node::KindAttribute)
        return;
    auto *attribute = static_cast<AST_TXML_Attribute *>(first);
    if (attribute->name != QLatin1String("__flag"))
        return;
    bool ok = false;
    // The text is hexadecimal: "12" adds the bits 0x12, that is 18. It must be read before the
    // attribute is removed from the list.
    const quint32 bits = attribute->getStringValue().trimmed().toUInt(&ok, 16);
    tag->attributes->deleteChildAt(0);
    // Bits are added to the tag's existing flags. Text that does not parse adds none, though the
    // attribute has been removed all the same.
    if (ok)
        tag->flags |= bits;
}

// Visitor whose data must point to a std::set of QString. An id used by several marked nodes is
// therefore collected once, and marked nodes other than tokens and formulas are passed over.
void collectMissingButtonIds(CNode *node, void *data)
{
    auto *set = static_cast<std::set<QString> *>(data);
    if (!node || !set || !node->hasFlag(FBTN_UNKNOWN_BUTTON))
        return;
    if (node->nodeType == NODE_TOKEN)
        set->insert(static_cast<CPlaneText *>(node)->buttonId);
    else if (node->nodeType == NODE_FORMULA)
        set->insert(static_cast<CFormulaNode *>(node)->buttonId);
}
