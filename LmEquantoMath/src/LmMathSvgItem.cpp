/*
 * Adds a formula kind to the shared math item and carries it through copying, XML and the edit
 * request. Export writes the kind as a number, import reads it back, and requestEdit sends it
 * along with the formula so that the receiver can pick the matching dialog.
 */
#include "LmMathSvgItem.h"

#include "LmQtConvert.h"

#include <QCursor>
#include <QDomElement>

namespace {
constexpr char kTypeTag[] = "type";
} // namespace

LmMathSvgItem::LmMathSvgItem(QGraphicsItem* parent, int flags) : LmMathItem(parent, flags, equantoStyle())
{
    setCursor(Qt::SizeAllCursor);
}

LmMathSvgItem::~LmMathSvgItem() = default;

LmMathItemStyle LmMathSvgItem::equantoStyle()
{
    LmMathItemStyle style;
    style.element = QLatin1String(LmItemKind::EquantoElement);
    style.editIcon = QStringLiteral(":/images/ID_Edit.svg");
    style.classingEditIcon = QStringLiteral(":/images/btn_edit.svg");
    style.markData26 = false;
    return style;
}

LmItem* LmMathSvgItem::deepCopy() const
{
    auto* copy = new LmMathSvgItem(nullptr, LmItemKind::MathFlags);
    copyItemParameters(copy);
    // Emitted after the parameters are copied, so that listeners get the filled item.
    emit sigCopy(copy);
    return copy;
}

void LmMathSvgItem::copyItemParameters(LmItem* target) const
{
    // The cast comes first, so a target of another class is left wholly untouched, base parameters
    // included.
    auto* other = dynamic_cast<LmMathSvgItem*>(target);
    if (!other)
        return;
    LmMathItem::copyItemParameters(target);
    // A source that cannot be moved yields a copy that cannot be moved either.
    other->setFlag(ItemIsMovable, flags() & ItemIsMovable);
    other->setFormulaType(m_type);
}

QString LmMathSvgItem::animationTypeName() const
{
    return tr("Chemica");
}

void LmMathSvgItem::exportKindXml(QDomDocument* doc, QDomElement* element)
{
    LmQtConvert::insertDomVariant(doc, element, QLatin1String(kTypeTag), int(m_type));
}

void LmMathSvgItem::importKindXml(QDomElement* element)
{
    bool ok = false;
    const int type = LmQtConvert::readDomString(element, QLatin1String(kTypeTag)).toInt(&ok, 10);
    // Only 1 gives Chemical; a missing value, text or another number such as 7 gives Formula, so a
    // file cannot bring in a value outside the enum.
    m_type = ok && type == LmEquanto::Chemical ? LmEquanto::Chemical : LmEquanto::Formula;
}

void LmMathSvgItem::requestEdit()
{
    LmMathItem::requestEdit();
    emit editMathMl(uuid(), mathMl(), mathColor(), m_type);
}
