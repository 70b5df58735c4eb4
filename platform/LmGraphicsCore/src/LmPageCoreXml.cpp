#include "LmPageCoreXml.h"

#include "LmQtConvert.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>

QList<LmItem*> LmPageCoreXml::itemsOfType(const QGraphicsScene* page, int type, Qt::SortOrder order)
{
    QList<LmItem*> result;
    if (!page)
        return result;
    const QList<QGraphicsItem*> all = page->items(order);
    for (QGraphicsItem* item : all) {
        if (item->type() != type)
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            result << lm;
    }
    return result;
}

void LmPageCoreXml::exportItems(QDomDocument* doc, QDomElement* section, const QString& resDir,
                                const QList<LmItem*>& items)
{
    if (!doc || !section || section->isNull())
        return;
    for (LmItem* item : items) {
        if (item && item->hasKeptElement()) {
            if (writtenText(item, resDir) == item->keptFingerprint()) {
                section->appendChild(doc->importNode(item->keptElement(), true));
                continue;
            }
            qWarning() << "LmPageCoreXml: an item shown in part was changed and is written as shown:"
                       << item->notShown();
        }
        QDomElement element;
        if (item && LmQtConvert::createDomElement(doc, section, element, item->exportName()))
            item->exportItemXml(doc, &element, resDir);
    }
}

void LmPageCoreXml::exportItems(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section,
                                const QString& resDir, const QList<LmItem*>& items)
{
    exportItems(doc, section, resDir, items);
    if (!page || !doc || !section || section->isNull())
        return;
    for (const QDomElement& kept : page->keptSectionElements(section->tagName()))
        section->appendChild(doc->importNode(kept, true));
}

QString LmPageCoreXml::writtenText(LmItem* item, const QString& resDir)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(item->exportName());
    doc.appendChild(element);
    item->exportItemXml(&doc, &element, resDir);
    return doc.toString(-1);
}

void LmPageCoreXml::noteRead(LmItem* item, const QString& resDir)
{
    if (item && item->hasKeptElement())
        item->setKeptFingerprint(writtenText(item, resDir));
}

QList<QDomElement> LmPageCoreXml::elements(const QDomElement* section, const QString& tag, int maxCount)
{
    QList<QDomElement> result;
    if (!section || section->isNull())
        return result;
    for (QDomElement e = section->firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        if (maxCount >= 0 && result.size() >= maxCount) {
            qWarning() << "LmPageCoreXml: more than" << maxCount << tag << "in the section" << section->tagName()
                       << "- the rest is skipped";
            break;
        }
        result << e;
    }
    return result;
}
