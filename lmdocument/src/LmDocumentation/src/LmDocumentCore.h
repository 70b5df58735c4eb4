#ifndef LMDOCUMENTCORE_H
#define LMDOCUMENTCORE_H

#include "LmObjectCore.h"

#include <QDomDocument>
#include <QDomElement>
#include <QObject>

class LmDocumentItem;

// What the document plug-in does for every card that joins a page: it
// connects the card's signals to its viewers.
class LmDocumentItemConnector
{
public:
    virtual ~LmDocumentItemConnector() = default;
    virtual void connectItem(LmDocumentItem* item) = 0;
};

// The document cards of one page: writes them into the section "document"
// topmost first, reads them back (and pasted ones) and hands every card it
// makes to the plug-in, so read cards open like new ones.
class LmDocumentCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmDocumentCore(QObject* parent = nullptr);
    ~LmDocumentCore() override;

    // The plug-in object (not owned); may stay null (cards are not connected).
    void setPlugin(LmDocumentItemConnector* plugin) { m_plugin = plugin; }
    LmDocumentItemConnector* plugin() const { return m_plugin; }

    void showFrame(QGraphicsItem* item) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& pasted) override;
    using LmObjectCore::pasteItem;

private:
    void connectCard(LmDocumentItem* item);

    LmDocumentItemConnector* m_plugin = nullptr;
};

#endif // LMDOCUMENTCORE_H
