#ifndef LMPAGECOREXML_H
#define LMPAGECOREXML_H

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmItem.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <functional>

// The loop every page core runs over its section: write each item of its
// kind as one element, and read the elements back into new items.
class LMGRAPHICSCORE_EXPORT LmPageCoreXml
{
public:
    // Every item of the page (nested ones included) whose type() is type and
    // that is a board item, in the stacking order asked for.
    static QList<LmItem*> itemsOfType(const QGraphicsScene* page, int type,
                                      Qt::SortOrder order = Qt::DescendingOrder);

    // For each item, in list order: a child element of section named by the
    // item's exportName(), which the item's exportItemXml fills; an item
    // that keeps the element it showed only in part, and is unchanged since,
    // gives that element back unchanged.
    static void exportItems(QDomDocument* doc, QDomElement* section, const QString& resDir,
                            const QList<LmItem*>& items);
    // The same, then the elements page keeps of this section (past its bound).
    static void exportItems(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section,
                            const QString& resDir, const QList<LmItem*>& items);
    // The elements page keeps of this section (past its bound, or refused on
    // read), appended to it; a core that writes its items its own way calls
    // it after them.
    static void exportKept(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section);

    // The direct child elements of section named tag, in document order; at
    // most maxCount of them (negative: all), with a warning when the section
    // holds more.
    static QList<QDomElement> elements(const QDomElement* section, const QString& tag, int maxCount = -1);

    // Reads every element named tag with a new Item: importItemXml first,
    // then the item joins the page, unless keep refuses it (it is deleted).
    // Past maxCount items (negative: no bound) the page keeps the rest of
    // the elements unread, to be written back. Answers the items added.
    template <class Item>
    static QList<Item*> importItems(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section,
                                    const QString& resDir, const QString& tag, int maxCount = -1,
                                    const std::function<bool(Item*)>& keep = std::function<bool(Item*)>())
    {
        QList<Item*> added;
        if (!page)
            return added;
        QList<QDomElement> all = elements(section, tag);
        if (maxCount >= 0 && all.size() > maxCount) {
            page->keepSectionElements(section->tagName(), all.mid(maxCount));
            all = all.mid(0, maxCount);
        }
        for (QDomElement& element : all) {
            auto* item = new Item;
            item->importItemXml(doc, &element, resDir);
            if (keep && !keep(item)) {
                delete item;
                continue;
            }
            page->addItem(item);
            noteRead(item, resDir);
            added << item;
        }
        return added;
    }

    // After an item was read and placed: an item that keeps its element
    // remembers what it writes now, so that a save can tell whether it changed.
    static void noteRead(LmItem* item, const QString& resDir);
    // The element the item writes, as text.
    static QString writtenText(LmItem* item, const QString& resDir);
    // The element an item shown in part writes after it was changed: its
    // kept element merged with what it writes now (written), in doc; null
    // when the item keeps no element.
    static QDomElement mergedElement(QDomDocument* doc, const LmItem* item, const QString& written);
    // What a save of these pages would not keep: for each item shown in part
    // whose change cannot be merged with its kept element (a value the item
    // shows in part was edited), what the item does not show. A save asks
    // the teacher first.
    static QStringList droppedBySave(const QList<QGraphicsScene*>& pages, const QString& resDir);
};

#endif // LMPAGECOREXML_H
