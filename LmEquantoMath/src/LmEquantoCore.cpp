/*
 * Places, replaces and lists a page's formula items through the shared base class, and keeps each
 * item's formula type along the way. The type is set on the item right after insertion and looked
 * up again by uuid when the base asks for an edit, so the outgoing signal carries it too.
 */
#include "LmEquantoCore.h"

#include "LmEquantoItemKinds.h"
#include "LmHandleMathSvg.h"
#include "LmMathSvgItem.h"

LmEquantoCore::LmEquantoCore(QObject* parent) : LmMathCore(parent, equantoStyle())
{
    // Takes the base's three-argument signal; the four-argument one of the same name declared in
    // this class is what relayEdit emits.
    connect(this, qOverload<const QUuid&, const QString&, const QColor&>(&LmMathCore::editMathMl), this,
            &LmEquantoCore::relayEdit);
}

LmEquantoCore::~LmEquantoCore() = default;

LmMathCoreStyle LmEquantoCore::equantoStyle()
{
    LmMathCoreStyle style;
    style.section = QLatin1String(LmItemKind::EquantoSection);
    style.element = QLatin1String(LmItemKind::EquantoElement);
    style.makeItem = [] { return new LmMathSvgItem(nullptr, LmItemKind::MathFlags); };
    style.keepHistory = false;
    return style;
}

LmMathSvgItem* LmEquantoCore::insertMathSvg(const QString& mathMl, const QColor& color,
                                            const LmEquanto::LmEquantoType& type)
{
    // The downcast holds because makeItem in equantoStyle creates LmMathSvgItem objects; a null
    // result stays null.
    auto* item = static_cast<LmMathSvgItem*>(LmMathCore::insertMathSvg(mathMl, QString(), color));
    if (item)
        item->setFormulaType(type);
    return item;
}

int LmEquantoCore::replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QColor& color)
{
    return LmMathCore::replaceMathSvg(uuid, mathMl, QString(), color);
}

QList<LmMathSvgItem*> LmEquantoCore::svgItems() const
{
    QList<LmMathSvgItem*> list;
    for (LmMathItem* item : ownItems())
        list << static_cast<LmMathSvgItem*>(item);
    return list;
}

// Stops at the first item with this uuid; an unknown uuid emits nothing.
void LmEquantoCore::relayEdit(const QUuid& uuid, const QString& mathMl, const QColor& color)
{
    for (LmMathSvgItem* item : svgItems()) {
        if (item->uuid() == uuid) {
            emit editMathMl(uuid, mathMl, color, item->formulaType());
            return;
        }
    }
}
