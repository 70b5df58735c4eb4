/*
 * Keeps a node's drawable primitives, the descriptions that place them and the group numbers that
 * choose between alternatives in three lists read by the same index. Placing first lets the node
 * run the button's program where one is needed, then sets the other boxes from the descriptions;
 * drawing picks the active group and draws only its run. The active group is chosen anew from the
 * node on these paths, so activeGroup is working state rather than a setting. Primitives are
 * owned, so copying clones them and loading fills a second object that is swapped in at the end.
 */
#include "info/CNodeExInfo.h"

#include "CNode.h"
#include "FBtnModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

#include <memory>

CNodeExInfo_GraphPrimitive::~CNodeExInfo_GraphPrimitive()
{
    deletePrimitives();
}

void CNodeExInfo_GraphPrimitive::deletePrimitives()
{
    // The list is emptied before the objects go, so primitives holds no dangling pointer while
    // their destructors run.
    const QVector<CGraphPrim *> old = primitives;
    primitives.clear();
    qDeleteAll(old);
}

CNodeExInfo::CNodeExInfo() = default;

CNodeExInfo::CNodeExInfo(const CNodeExInfo &other)
    : CNodeExInfo_Calc()
    , buttonId(other.buttonId)
    , linkIndexA(other.linkIndexA)
    , linkIndexB(other.linkIndexB)
{
    // assign carries neither the identifier nor the active group, so the copy stays at group 0
    // until a node selects another.
    refreshButton();
    assign(other);
}

CNodeExInfo::~CNodeExInfo() = default;

FXmlBtn *CNodeExInfo::refreshButton()
{
    button = lookupButton(buttonId);
    return button;
}

void CNodeExInfo::takeLinkFrom(const CNodeExInfo &other)
{
    linkIndexA = other.linkIndexA;
    linkIndexB = other.linkIndexB;
    // The identifier must be in place before refreshButton, which looks up whatever buttonId holds
    // at that moment.
    buttonId = other.buttonId;
    refreshButton();
    assign(other);
}

QVector<double> CNodeExInfo::programObjectValues(int leadingEntries) const
{
    const int n = primitives.size();
    // With leadingEntries 2 and three primitives this is 20 values, and primitive 1 starts at 4 *
    // 2 + 4 * 1 = 12. A null primitive leaves its four zeros, so those after it keep their
    // offsets.
    QVector<double> objects(4 * leadingEntries + 4 * n, 0.0);
    for (int i = 0; i < n; ++i) {
        if (const CGraphPrim *p = primitives.at(i)) {
            double *at = objects.data() + 4 * leadingEntries + 4 * i;
            at[0] = p->x1;
            at[1] = p->y1;
            at[2] = p->x2;
            at[3] = p->y2;
        }
    }
    return objects;
}

void CNodeExInfo::takeProgramCorners(const FXmlBtn &program, const QVector<double> &objects)
{
    // objects is indexed from primitive 0 here, without the leading block that programObjectValues
    // can put in front. A short vector ends the loop early: 10 values serve primitives 0 and 1,
    // since 4 * 2 + 3 = 11 is past the end.
    for (int i = 0; i < primitives.size() && i < program.graphics.size() && 4 * i + 3 < objects.size(); ++i) {
        CGraphPrim *p = primitives.at(i);
        if (p && program.graphics.at(i).positionScheme == 1) {
            p->x1 = objects.at(4 * i);
            p->y1 = objects.at(4 * i + 1);
            p->x2 = objects.at(4 * i + 2);
            p->y2 = objects.at(4 * i + 3);
        }
    }
}

void CNodeExInfo::assign(const CNodeExInfo &other)
{
    // Without this test deletePrimitives would destroy the very primitives that are about to be
    // cloned.
    if (&other == this)
        return;
    groups = other.groups;
    descriptions = other.descriptions;
    deletePrimitives();
    for (const CGraphPrim *p : other.primitives)
        if (CGraphPrim *copy = CGraphPrim::clone(p))
            primitives.append(copy);
}

bool CNodeExInfo::setPrimitivesFromDescriptions(const QVector<CGraphPrimFormula> &list)
{
    // Nothing is cleared first, so the new entries follow those already held.
    return appendPrimitives(list.constData(), list.size());
}

bool CNodeExInfo::appendPrimitives(const CGraphPrimFormula *array, int n)
{
    // groups is not extended here; until syncGroups runs, groups.value(i, 0) reads a missing entry
    // as group 0.
    for (int i = 0; i < n; ++i) {
        const CGraphPrimFormula &d = array[i];
        descriptions.append(d);
        if (CGraphPrim *p = CGraphPrim::create(d.kind)) {
            p->assign(d);
            p->setTextFrom();
            primitives.append(p);
        }
    }
    return true;
}

void CNodeExInfo::syncGroups()
{
    // Added entries are zero, which is group 0; surplus entries at the end are cut off.
    groups.resize(primitives.size());
}

void CNodeExInfo::bindChildren(QVector<qint32> &bindings) const
{
    for (int i = 0; i < primitives.size(); ++i) {
        const CGraphPrim *p = primitives.at(i);
        // bindTo counts children from 1, and 0 or less means unbound: primitive 5 with bindTo 3
        // sets bindings[2] to 5. If two primitives name the same child the later one wins, and
        // entries without a primitive keep the caller's value.
        if (p && p->bindTo > 0 && p->bindTo <= bindings.size())
            bindings[p->bindTo - 1] = i;
    }
}

void CNodeExInfo::selectActiveGroup(const CNode *node)
{
    // Group 0 is the fallback for a null node, for a node that is no formula and for a formula
    // none of whose primitives fits. Otherwise the first fitting primitive decides, so list order
    // is priority order.
    activeGroup = 0;
    if (!node || node->nodeType != NODE_FORMULA)
        return;
    for (int i = 0; i < primitives.size(); ++i) {
        CGraphPrim *p = primitives.at(i);
        if (p && p->fitsBoundFrame(node)) {
            activeGroup = groups.value(i, 0);
            return;
        }
    }
}

void CNodeExInfo::activeRun(int &first, int &end) const
{
    // Starting at the size makes first == end when no entry matches. Groups 0, 0, 1, 1, 0 give the
    // run 0 to 2 for group 0 and 2 to 4 for group 1; the last 0 lies outside the run, as only the
    // first unbroken stretch counts.
    first = primitives.size();
    for (int i = 0; i < primitives.size(); ++i) {
        if (groups.value(i, 0) == activeGroup) {
            first = i;
            break;
        }
    }
    end = first;
    while (end < primitives.size() && groups.value(end, 0) == activeGroup)
        ++end;
}

int CNodeExInfo::drawPrimitives(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node)
{
    selectActiveGroup(node);
    int first = 0, end = 0;
    activeRun(first, end);
    int drawn = 0;
    for (int i = first; i < end; ++i)
        if (CGraphPrim *p = primitives.at(i))
            drawn += p->draw(engine, origin, node);
    return drawn;
}

bool CNodeExInfo::needsProgramRun(const CNode *node)
{
    selectActiveGroup(node);
    // This flag alone asks for the program, whatever the primitives say; the active group has
    // already been updated by then.
    if (node && node->hasFlag(FBTN_PLACEHOLDER_SPACE))
        return true;
    int first = 0, end = 0;
    activeRun(first, end);
    for (int i = first; i < end; ++i) {
        const CGraphPrim *p = primitives.at(i);
        if (p && (p->positionScheme == 1 || p->enabled != 0))
            return true;
    }
    return false;
}

bool CNodeExInfo::placePrimitives(CNode *node, const FXmlBtn *btn)
{
    bool result = false;
    // needsProgramRun comes last because it changes activeGroup, which should happen only when
    // there is a program and a node to run it on.
    if (btn && !btn->graphicsProgram.isEmpty() && node && needsProgramRun(node))
        result = node->layoutChildren();
    for (int i = 0; i < primitives.size(); ++i) {
        CGraphPrim *p = primitives.at(i);
        if (!p || i >= descriptions.size())
            continue;
        // These corners belong to the program, see takeProgramCorners, and a box from the
        // description would overwrite them.
        if (btn && i < btn->graphics.size() && btn->graphics.at(i).positionScheme == 1)
            continue;
        p->setBox(descriptions[i].boxInNode(node));
    }
    return result;
}

bool CNodeExInfo::fitPrimitivesToChild(CNode *node, int childIndex)
{
    selectActiveGroup(node);
    bool changed = false;
    for (int i = 0; i < primitives.size(); ++i) {
        CGraphPrim *p = primitives.at(i);
        if (p && groups.value(i, 0) == activeGroup && p->bindTo == childIndex + 1)
            changed = p->calcSize(node) != 0 || changed;
    }
    return changed;
}

void CNodeExInfo::swapPrimitiveData(CNodeExInfo &other)
{
    // The identifier, link indices and button stay with their objects, which lets loadExInfo take
    // the lists without losing the node's link.
    primitives.swap(other.primitives);
    descriptions.swap(other.descriptions);
    groups.swap(other.groups);
    std::swap(activeGroup, other.activeGroup);
}

// ---------------------------------------------------------------------------
// Stream form

void CNodeExInfo::storeExInfo(QDataStream &out) const
{
    out << qint32(primitives.size());
    for (const CGraphPrim *p : primitives) {
        // A null entry cannot arise from a load or an edit; it is written as
        // a line so that the count stays true.
        const CGraphLine none;
        const CGraphPrim &written = p ? *p : static_cast<const CGraphPrim &>(none);
        out << qint32(written.kind);
        written.store(out);
    }
    out << qint32(descriptions.size());
    for (const CGraphPrimFormula &d : descriptions)
        d.store(out);
    out << qint32(groups.size());
    for (qint32 g : groups)
        out << g;
    out << activeGroup;
}

namespace {

bool failExInfo(QDataStream &in, const char *what)
{
    // An error already set, such as reading past the end, is kept because it says more than plain
    // corruption.
    if (in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadCorruptData);
    qWarning("Formula tree: %s; the stream is not read", what);
    return false;
}

// A count that the rest of the stream cannot hold at bytesEach is damage.
bool countFits(QDataStream &in, qint32 n, qint64 bytesEach)
{
    // Without a device nothing is left, so only a count of 0 passes. The product is formed in 64
    // bits: 100 entries at 8 bytes need 800, and a stream with 500 left is turned down before the
    // loop starts.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    return n >= 0 && qint64(n) * bytesEach <= left;
}

} // namespace

bool CNodeExInfo::loadExInfo(QDataStream &in)
{
    // Everything is read into this local object. On an early return its destructor deletes the
    // primitives read so far, and this part is unchanged.
    CNodeExInfo read;
    qint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok || !countFits(in, n, 8))
        return failExInfo(in, "a primitive count beyond the stream");
    for (qint32 i = 0; i < n; ++i) {
        qint32 kind = 0;
        in >> kind;
        // The pointer owns the primitive until the list takes it, so the failure returns below do
        // not leak it.
        std::unique_ptr<CGraphPrim> p(CGraphPrim::create(kind));
        if (in.status() != QDataStream::Ok)
            return failExInfo(in, "the primitives are cut short");
        if (!p)
            return failExInfo(in, "a primitive of unknown kind");
        if (!p->load(in))
            return failExInfo(in, "a primitive cannot be read");
        read.primitives.append(p.release());
    }
    in >> n;
    if (in.status() != QDataStream::Ok || !countFits(in, n, 8))
        return failExInfo(in, "a description count beyond the stream");
    for (qint32 i = 0; i < n; ++i) {
        CGraphPrimFormula d;
        if (!d.load(in))
            return failExInfo(in, "a description cannot be read");
        if (!CGraphPrim::isKnownDescriptionKind(d.kind))
            return failExInfo(in, "a description of unknown kind");
        read.descriptions.append(d);
    }
    in >> n;
    if (in.status() != QDataStream::Ok || !countFits(in, n, 4))
        return failExInfo(in, "a group count beyond the stream");
    read.groups.resize(n);
    for (qint32 &g : read.groups)
        in >> g;
    in >> read.activeGroup;
    if (in.status() != QDataStream::Ok)
        return failExInfo(in, "the primitives' groups are cut short");
    // After the swap the local object holds the old descriptions and groups, which go with it on
    // return.
    deletePrimitives();
    swapPrimitiveData(read);
    return true;
}

void CNodeExInfo::setPrimitiveColor(const QColor &colour)
{
    for (CGraphPrimFormula &d : descriptions)
        d.color = colour;
    for (CGraphPrim *p : primitives)
        if (p)
            p->color = colour;
}
