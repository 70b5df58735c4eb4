#ifndef LMITEM_H
#define LMITEM_H

#include "LmGraphicsCoreGlobal.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QObject>
#include <QScopedPointer>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class QDomDocument;
class QDomElement;
class QGraphicsItem;
class QMenu;
class LmCoreGraphicsScene;
class ItemEffectData;
class SceneEffectData;
class LmItemPrivate;
class LmItemXmlRecord;
class LmXmlWriter;

// Identity and persistence side of every board object (items and page scenes).
// Board items derive from a Qt item, LmItem and LmGraphicsItem. The order of the
// virtual operations is part of the board's binary contract: add new ones at the end.
class LMGRAPHICSCORE_EXPORT LmItem
{
public:
    LmItem();
    virtual ~LmItem();

    virtual QUuid uuid() const;
    // Stores the uuid; for a Qt item also item data LmDataUuid.
    virtual void setUuid(const QUuid& uuid);
    // A new item of the same kind without scene; the base answers null.
    virtual LmItem* deepCopy() const;
    // Copies what LmItem keeps (source address, colour, property page, menu type,
    // effect records) to target.
    virtual void copyItemParameters(LmItem* target) const;
    // List-based persistence: what exportItem wrote, importItem reads back.
    virtual bool importItem(const QVariantMap& data);
    virtual QVariantMap exportItem() const;
    // XML persistence into an element that the caller created. The base writes the
    // attribute "id" (when missing), source address, colour and effect records.
    virtual void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir);
    virtual void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir);
    // Element name of the item ("LmItem" for the base).
    virtual QString exportName() const;
    // The page scene of a Qt item, null when there is none.
    virtual LmCoreGraphicsScene* scene() const;
    virtual QString sourceUrl() const;
    virtual void setSourceUrl(const QString& url);
    virtual QColor color() const;
    virtual void setColor(const QColor& color);
    // Properties by numeric id; the base keeps a plain map.
    virtual QMap<int, QVariant> getLmPropertys() const;
    virtual QVariant getLmProperty(const int& id) const;
    virtual void setLmProperty(const int& id, const QVariant& value);
    // A menu of item-specific entries for the context menu; the base has none.
    virtual QMenu* getSpecailRightMenu();
    virtual bool supportItemAnimation() const;
    // Names of the resource files the item uses (inside the document's "res").
    virtual QStringList getResourceList() const;
    // Writes the copy form of the item as a new child element of parent
    // (element name exportName(), attributes "id" and "itemType").
    virtual void exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir);

    // LmItem's part of exportItemXml and importItemXml, streamed: the attributes
    // right after the item's start tag, the children where exportItemXml writes
    // them; reading applies a record of the element (LmItemXmlRecord).
    void writeItemXmlAttributes(LmXmlWriter& writer) const;
    void writeItemXmlChildren(LmXmlWriter& writer) const;
    void importItemBaseXml(const LmItemXmlRecord& record);

    // Fills a fresh item from a pasted element: importItemXml, then a new uuid.
    void importPasteInfo(QDomDocument& doc, QDomElement& element);

    void setSupportPropertyPageType(int pageType);
    int supportPropertyPageType() const;
    void setCommonRightMenuType(int type);
    int commonRightMenuType() const;
    // Process-wide creation number: later items have larger numbers.
    qint64 getCreateIndex() const;

    ItemEffectData* itemEffectData() const;
    SceneEffectData* sceneEffectData() const;

    // The Qt item of this board item, or null (scenes, plain objects).
    QGraphicsItem* toGraphicsItem() const;

    // The order in which the item last entered a page (0: never); the page
    // keeps it here rather than in Qt's process-wide item data.
    qint64 pageEntryOrder() const;
    void setPageEntryOrder(qint64 order);

    // Uuid text as written in files: 36 characters, no braces.
    static QString uuidText(const QUuid& uuid);
    // The uuid of a text as QUuid::fromString reads it (null when it is
    // none); the form uuidText writes is read without making a string.
    static QUuid uuidFromText(QStringView text);

    // An element the item shows only in part (a count above the item's
    // bound, a part it cannot show): the item keeps the element while it
    // reads it, with what is not shown. LmPageCoreXml writes the kept element
    // back unchanged as long as the item writes what it wrote right after
    // it was read (nothing of it was changed); a changed item (moved, or
    // edited in what it shows) is written as the kept element merged with
    // the changes: values and children the item did not change, or never
    // took, come from the kept element, the changed ones from the item.
    void keepElementRead(const QDomElement& element, const QString& notShown);
    // A text value the item shows cut to its first characters: shown is what
    // it writes, full what the element held. When the item writes another
    // text in its place, the rest of full follows it (the cut-off part is
    // kept behind whatever the teacher made of the shown part).
    void noteCutText(const QString& shown, const QString& full);
    // The first max characters of text (by characters, LmTextKit.h), noted
    // as a cut text when text is longer.
    QString cutCharacters(const QString& text, int max);
    QList<QPair<QString, QString>> cutTexts() const;
    // What is not shown, or empty for an item read in full.
    QString notShown() const;
    // Grows each time an item is kept read in part (keepElementRead with a
    // text of what is not shown), in the whole process: a reader that sees
    // it unchanged over a page read need not look for such items.
    static quint64 partlyShownCount();
    bool hasKeptElement() const;
    QDomElement keptElement() const;
    // The item's own text right after reading (LmPageCoreXml).
    void setKeptFingerprint(const QString& text);
    QString keptFingerprint() const;

private:
    Q_DISABLE_COPY(LmItem)
    QScopedPointer<LmItemPrivate> d_lmitem;
};

#define LmItem_iid "org.lm.board.LmItem"
Q_DECLARE_INTERFACE(LmItem, LmItem_iid)

#endif // LMITEM_H
