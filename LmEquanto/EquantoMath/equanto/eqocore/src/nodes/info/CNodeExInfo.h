#ifndef CNODEEXINFO_H
#define CNODEEXINFO_H

#include "EquantoGlobal.h"
#include "CGraphPrim.h"

#include <QPointF>
#include <QString>
#include <QVector>

class CEqoDrawEngine;
class CNode;
class FXmlBtn;
class QDataStream;

// The base of the part: the primitive list, whose primitives it owns.
class EQUANTO_EXPORT CNodeExInfo_GraphPrimitive
{
public:
    CNodeExInfo_GraphPrimitive() = default;
    CNodeExInfo_GraphPrimitive(const CNodeExInfo_GraphPrimitive &) = delete;
    CNodeExInfo_GraphPrimitive &operator=(const CNodeExInfo_GraphPrimitive &) = delete;
    virtual ~CNodeExInfo_GraphPrimitive();

    void deletePrimitives();

    QVector<CGraphPrim *> primitives;
};

class EQUANTO_EXPORT CNodeExInfo_Calc : public CNodeExInfo_GraphPrimitive
{
};

// What token and formula nodes carry beside the node model: the button they
// were made from and their graphic primitives with the descriptions that
// place them and the alternative groups they belong to.
class EQUANTO_EXPORT CNodeExInfo : public CNodeExInfo_Calc
{
public:
    CNodeExInfo();
    // Identifier and link indices copied, the button looked up again, the
    // primitives deep-copied.
    CNodeExInfo(const CNodeExInfo &other);
    CNodeExInfo &operator=(const CNodeExInfo &) = delete;
    ~CNodeExInfo() override;

    // Groups, descriptions and deep copies of the primitives (null entries
    // and unknown kinds skipped); the active group and the identifier stay.
    void assign(const CNodeExInfo &other);
    bool setPrimitivesFromDescriptions(const QVector<CGraphPrimFormula> &list);
    bool appendPrimitives(const CGraphPrimFormula *array, int n);
    void syncGroups();
    // One colour on every primitive and every description.
    void setPrimitiveColor(const QColor &colour);
    void bindChildren(QVector<qint32> &bindings) const;
    void selectActiveGroup(const CNode *node);
    // The first and one-past-last index of the active group's run; first == end
    // when the group has no primitive.
    void activeRun(int &first, int &end) const;

    virtual int drawPrimitives(CEqoDrawEngine *engine, const QPointF &origin, const CNode *node);
    virtual bool placePrimitives(CNode *node, const FXmlBtn *button);
    bool needsProgramRun(const CNode *node);
    bool fitPrimitivesToChild(CNode *node, int childIndex);
    // The identifier's button in the current toolbar set, cached.
    FXmlBtn *refreshButton();
    // Link indices, identifier (its button looked up again) and primitives of
    // another node's part.
    void takeLinkFrom(const CNodeExInfo &other);
    // A button program's object values: 4 values per entry of the leading
    // block (zeros), then the four corners of every primitive.
    QVector<double> programObjectValues(int leadingEntries) const;
    // Primitives the button places by its program take their corners from
    // the program's object values.
    void takeProgramCorners(const FXmlBtn &program, const QVector<double> &objects);

    // Stream form of the part (without the identifier). load changes this
    // part only when the whole block reads; an unknown primitive or
    // description kind fails it.
    void storeExInfo(QDataStream &out) const;
    bool loadExInfo(QDataStream &in);
    // Exchanges primitives, descriptions, groups and the active group.
    void swapPrimitiveData(CNodeExInfo &other);

    QVector<CGraphPrimFormula> descriptions;
    QVector<qint32> groups;
    qint32 activeGroup = 0;
    QString buttonId;
    qint32 linkIndexA = -1;
    qint32 linkIndexB = -1;
    FXmlBtn *button = nullptr;
};

#endif // CNODEEXINFO_H
