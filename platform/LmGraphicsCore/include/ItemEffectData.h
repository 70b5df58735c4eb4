#ifndef ITEMEFFECTDATA_H
#define ITEMEFFECTDATA_H

#include "LmGraphicsCoreGlobal.h"

#include <QList>
#include <QScopedPointer>
#include <QStringList>
#include <QVariantHash>

class QDomDocument;
class QDomElement;
class QGraphicsItem;
class ItemEffectDataPrivate;
class LmXmlWriter;

// The three effect slots of every board item, in action order.
enum EffectAction { EA_In = 0, EA_Doing = 1, EA_Out = 2 };

// The effect records of one board item: one QVariantHash per action (0 entrance,
// 1 emphasis, 2 exit), each with an effect id of its own. A record whose "type"
// is missing or 0 is not in use. Kept and saved with the item (LmItem).
class LMGRAPHICSCORE_EXPORT ItemEffectData
{
public:
    enum { ActionCount = 3 };

    ItemEffectData();
    ~ItemEffectData();

    QVariantHash getEffectData(int action) const;
    void setEffectData(int action, const QVariantHash& record);
    // The record whose id is id; empty when none.
    QVariantHash getData(const QString& id) const;
    // The three records in action order.
    QList<QVariantHash> getAllData() const;
    QString getID(int action) const;
    // Ids of the records in use, in action order.
    QStringList getValidID() const;
    bool hasEffects() const;

    // Badge items of the animation plug-in (not owned).
    void setNumberItem(QGraphicsItem* item);
    QGraphicsItem* numberItem() const;
    void setNameItem(QGraphicsItem* item);
    QGraphicsItem* nameItem() const;

    void copyFrom(const ItemEffectData& other);
    // New effect ids (copies must not share ids with their source).
    void renewIds();
    void exportXml(QDomDocument* doc, QDomElement* parent) const;
    void importXml(const QDomElement& element);
    // exportXml streamed into the open element of writer.
    void writeXml(LmXmlWriter& writer) const;

private:
    Q_DISABLE_COPY(ItemEffectData)
    QScopedPointer<ItemEffectDataPrivate> d;
};

#endif // ITEMEFFECTDATA_H
