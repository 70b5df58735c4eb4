#ifndef LMMATHSVGITEM_H
#define LMMATHSVGITEM_H

#include "LmEquantoItemKinds.h"
#include "LmEquantoTypes.h"
#include "LmMathItem.h"

// A formula or a chemical equation of the formula and chemistry plug-in: the
// formula tool's item with this plug-in's style (element "math", its own
// edit icons) and a kind, which decides the dialog that edits it. Element
// "math": "mathMl", "svg", "type" (the kind, 0 when missing or not a
// number), "color" and the common children.
class LmMathSvgItem : public LmMathItem
{
    Q_OBJECT
public:
    explicit LmMathSvgItem(QGraphicsItem* parent = nullptr, int flags = LmItemKind::MathFlags);
    ~LmMathSvgItem() override;

    static LmMathItemStyle equantoStyle();

    LmEquanto::LmEquantoType formulaType() const { return m_type; }
    void setFormulaType(const LmEquanto::LmEquantoType& type) { m_type = type; }

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    QString animationTypeName() const override;

signals:
    // The edit request with the item's kind.
    void editMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor,
                    LmEquanto::LmEquantoType equantotype);

protected:
    void exportKindXml(QDomDocument* doc, QDomElement* element) override;
    void importKindXml(QDomElement* element) override;
    void requestEdit() override;

private:
    LmEquanto::LmEquantoType m_type = LmEquanto::Formula;
};

#endif // LMMATHSVGITEM_H
