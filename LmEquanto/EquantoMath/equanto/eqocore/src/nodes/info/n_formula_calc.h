#ifndef N_FORMULA_CALC_H
#define N_FORMULA_CALC_H

#include "EquantoGlobal.h"
#include "FBtnModel.h"

#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <map>
#include <memory>

class CFormulaNode;
class QDataStream;

// Size calculation by percents: a formula's slots lie at rectangles given in
// percent of its box; the children say how big they need to be. Every percent
// interval between two neighbouring slot edges is stretched by the largest
// scale (logical units per percent) of the rectangles that cover it, so that
// every child gets at least its own size.
class EQUANTO_EXPORT CFormulaExCalc
{
public:
    CFormulaExCalc();
    CFormulaExCalc(const CFormulaExCalc &other);
    CFormulaExCalc &operator=(const CFormulaExCalc &other);
    virtual ~CFormulaExCalc();

    // Stream form: int32 count, then per slot its rectangle (four float64),
    // alignment and level (int32). load empties the list and reads it anew;
    // a damaged or short stream leaves the list empty and gives false.
    virtual void store(QDataStream &out) const;
    virtual bool load(QDataStream &in);
    // The formula's size; places every child in its slot rectangle. Table
    // cells with baseline alignment are aligned row by row first.
    virtual QSizeF calcSize(CFormulaNode *formula);
    // The size with every slot holding an empty line, of the last calculation.
    virtual QSizeF minimalSize() const;
    // A percent rectangle in logical units, through the last calculation's maps.
    virtual QRectF mapRect(const QRectF &rect);

    // The size that gives every rectangle (percent) at least its size
    // (logical units); rebuilds the two maps. Vectors of different lengths:
    // a warning, (0, 0), the maps left as they were. A rectangle marked in
    // anchoredAtTop (a superscript) that needs more height than its place
    // beside the others grows above them instead of stretching them.
    QSizeF CalculateSizeByPercents(const QVector<QRectF> &rects, const QVector<QSizeF> &sizes,
                                   const QVector<bool> &anchoredAtTop = QVector<bool>());
    // The logical coordinate of percent coordinate x, interpolated (and kept)
    // between the map's keys; outside them a warning and 0.
    static double GetMapValue(double x, std::map<double, double> &map);
    // Every slot that has a child at the size of an empty slot of its class.
    QSizeF calcMinimalSize(const CFormulaNode *formula);
    // The whole box at least minimal, every slot that has a child at the
    // child's size.
    QSizeF calcSizeWithMinimum(const QSizeF &minimalSize, const CFormulaNode *formula);
    // Aligns the baselines of table cells row by row; true when a cell moved.
    bool alignTableBaselines(CFormulaNode *formula);

    // The maps of the last calculation (percent coordinate to logical
    // coordinate), horizontal and vertical; empty before one.
    const std::map<double, double> &xMap() const;
    const std::map<double, double> &yMap() const;
    // Drops the maps: they serve only from a calculation to the placing that
    // follows it, and a laid-out tree need not carry them.
    void releaseMaps() { m_maps.reset(); }

    QVector<SlotRecord> slotList; // the formula's child frames, in child order
    QSizeF minimal;               // set by the formula's size calculation

private:
    struct PercentMaps
    {
        std::map<double, double> x;
        std::map<double, double> y;
    };
    // Made by the first calculation or mapping; null while there is none.
    PercentMaps &maps();
    std::unique_ptr<PercentMaps> m_maps;
};

#endif // N_FORMULA_CALC_H
