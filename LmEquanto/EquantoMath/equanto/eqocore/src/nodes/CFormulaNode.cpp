#include "CFormulaNode.h"

#include "CEqoDrawEngine.h"

#include <QDataStream>
#include <QIODevice>

CFormulaNode::CFormulaNode()
    : CParentNode(NODE_FORMULA)
{
}

CFormulaNode::CFormulaNode(const CFormulaNode &other)
    : CParentNode(other)
    , CNodeExInfo(other)
    , CFormulaExCalc(other)
    , slotPrimitive(other.slotPrimitive)
{
}

CFormulaNode::~CFormulaNode() = default;

bool CFormulaNode::assignFrom(const CNode &other)
{
    copyInfoFrom(other);
    if (other.nodeType == NODE_FORMULA) {
        const auto &formula = static_cast<const CFormulaNode &>(other);
        linkIndexA = formula.linkIndexA;
        linkIndexB = formula.linkIndexB;
        buttonId = formula.buttonId;
        refreshButton();
        assign(formula);
        slotPrimitive = formula.slotPrimitive;
    }
    return true;
}

void CFormulaNode::setLevel(int newLevel)
{
    level = newLevel;
    const int n = qMin(childCount(), slotList.size());
    for (int i = 0; i < childCount(); ++i)
        childAt(i)->setLevel(i < n ? newLevel + slotList.at(i).level : newLevel);
    for (CGraphPrim *p : primitives)
        if (p)
            p->level = newLevel;
}

bool CFormulaNode::setPrimitivesFrom(const QVector<CGraphPrimFormula> &list)
{
    setPrimitivesFromDescriptions(list);
    slotPrimitive = QVector<qint32>(childCount(), -1);
    bindChildren(slotPrimitive);
    return true;
}

double CFormulaNode::verticalCenter(const QSizeF &size) const
{
    const CNode *child = childAt(verticalCenterValue - 1);
    switch (verticalCenterKind) {
    case 8:
        return child ? child->y + child->height / 2 : size.height() / 2;
    case 9:
        return child ? child->y : 0;
    case 10:
        return child ? child->y + child->height : size.height();
    default:
        return size.height() - levelDescent(level);
    }
}

double CFormulaNode::ascentFor(const QSizeF &size) const
{
    const double half = size.height() / 2;
    const int n = verticalCenterValue;
    switch (verticalCenterKind) {
    case 1:
        if (n >= 1 && n <= primitives.size() && primitives.at(n - 1)) {
            const QRectF r = primitives.at(n - 1)->box();
            return (r.top() + r.bottom()) / 2;
        }
        return half;
    case 2:
        if (n >= 1 && n <= primitives.size()) {
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                if (const CGraphPrim *p = primitives.at(i)) {
                    const QRectF r = p->box();
                    sum += r.top() + r.bottom();
                }
            }
            return sum / (2.0 * n);
        }
        return half;
    case 3:
    case 6:
        if (const CNode *child = childAt(n - 1))
            return child->y + child->ascent;
        return half;
    case 4:
        if (firstChild() && lastChild())
            return (firstChild()->y + firstChild()->height + lastChild()->y) / 2;
        return half;
    case 7:
        if (const CNode *child = childAt(n - 1))
            return child->y + child->height / 2;
        return half;
    case 8:
    case 9:
    case 10: {
        const double a = levelClassAscent(level);
        const double xh = levelXSize(level).height();
        return verticalCenter(size) - a + xh - a / 2;
    }
    default:
        return half;
    }
}

void CFormulaNode::recalcSize(int propagate)
{
    QSizeF size = calcSize(this);
    refreshButton();
    if (placePrimitives(this, button)) {
        size = calcSize(this);
        placePrimitives(this, button);
    }
    if (hasFlag(FBTN_HIDDEN) && hasFlag(FBTN_HIDDEN_TEMPLATE)) {
        size.setWidth(0);
        size.setHeight(parent && parent->height > 0 ? parent->height : minimalSize().height());
    }
    ascent = ascentFor(size);
    width = size.width();
    height = size.height();
    if (propagate && parent)
        parent->recalcSize(propagate);
}

bool CFormulaNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (!engine || hasFlag(FBTN_HIDDEN))
        return false;
    if (!hasFlag(FBTN_NO_SLOT_FRAMES)) {
        for (CNode *child : children()) {
            const QRectF box(origin + QPointF(child->x, child->y), QSizeF(child->width, child->height));
            const bool meets = box.left() <= clip.right() && box.right() >= clip.left() && box.top() <= clip.bottom()
                               && box.bottom() >= clip.top();
            if (meets)
                child->draw(engine, box.topLeft(), clip);
        }
    }
    drawPrimitives(engine, origin, this);
    return true;
}

void CFormulaNode::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    CParentNode::store(out, caret, markers);
    out << linkIndexA << linkIndexB << buttonId;
    storeExInfo(out);
    CFormulaExCalc::store(out);
    out << qint32(slotPrimitive.size());
    for (qint32 v : slotPrimitive)
        out << v;
}

bool CFormulaNode::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    LoadGuard guard(caret, markers);
    ParentForm form;
    if (!readParentForm(in, caret, markers, markerKind, form))
        return false;
    qint32 a = -1, b = -1, n = 0;
    QString id;
    in >> a >> b >> id;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a formula node is cut short");
    CNodeExInfo exInfo;
    if (!exInfo.loadExInfo(in))
        return false;
    CFormulaExCalc calc;
    if (!calc.load(in))
        return failNodeStream(in, "a formula node's slot records cannot be read");
    in >> n;
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    if (in.status() != QDataStream::Ok || n < 0 || qint64(n) * 4 > left)
        return failNodeStream(in, "a formula node's slot bindings cannot be read");
    QVector<qint32> bindings(n);
    for (qint32 &v : bindings)
        in >> v;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a formula node is cut short");

    applyParentForm(form);
    linkIndexA = a;
    linkIndexB = b;
    buttonId = id;
    refreshButton();
    swapPrimitiveData(exInfo);
    static_cast<CFormulaExCalc &>(*this) = calc;
    slotPrimitive = bindings;
    guard.done();
    return true;
}
