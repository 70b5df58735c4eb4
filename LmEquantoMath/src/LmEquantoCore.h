#ifndef LMEQUANTOCORE_H
#define LMEQUANTOCORE_H

#include "LmEquantoTypes.h"
#include "LmMathCore.h"

class LmMathSvgItem;

// The formulas and chemical equations of one page: the formula tool's core
// with this plug-in's style: section "equanto", element "math", items of
// LmMathSvgItem, no formula history. An item's edit request comes with its
// kind.
class LmEquantoCore : public LmMathCore
{
    Q_OBJECT
public:
    explicit LmEquantoCore(QObject* parent = nullptr);
    ~LmEquantoCore() override;

    static LmMathCoreStyle equantoStyle();

    // The new item, or null when nothing was placed.
    LmMathSvgItem* insertMathSvg(const QString& mathMl, const QColor& color, const LmEquanto::LmEquantoType& type);
    // The number of items given the new formula; their kind stays.
    int replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QColor& color);
    QList<LmMathSvgItem*> svgItems() const;

signals:
    void editMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor,
                    LmEquanto::LmEquantoType equantotype);

private:
    void relayEdit(const QUuid& uuid, const QString& mathMl, const QColor& color);
};

#endif // LMEQUANTOCORE_H
