/*
 * Builds small pages whose items, cores and plug-in calls can be observed from a test.
 * TstInterface gives each announced page a core for references and one for boxes; each core
 * creates, writes and reads items of its own type. The cores of one interface append to one shared
 * list, so the order of their exports and imports across pages can be compared. Items go onto the
 * page before their XML is read, because a reference item looks around its page while reading. The
 * boxes can travel through a DOM or a stream, and both routes carry the same label and fill.
 */
#ifndef TST_SUPPORT_H
#define TST_SUPPORT_H

// Small board items, page cores and a plug-in interface for the board core tests.

#include "LmCoreInterface.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmItemXmlRecord.h"
#include "LmObjectCore.h"
#include "LmQtConvert.h"
#include "LmResizableGraphicsItem.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"

#include <QBrush>
#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QStringList>

// A coloured box with a label: the simplest resizable board item.
class TstBoxItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem, public LmResizableGraphicsItem
{
public:
    // Lies above QGraphicsItem::UserType (65536), where Qt leaves numbers to the application. The
    // cores pick out their items by this value, so it must differ from that of any other item on
    // the page.
    enum { Type = 65600 };
    // Goes up in the constructor and down in the destructor, so a test can tell whether items were
    // freed or leaked.
    static int liveCount;

    TstBoxItem() : QGraphicsRectItem(0, 0, 100, 50)
    {
        ++liveCount;
        // Qt reports position and transform changes to itemChange only when
        // ItemSendsGeometryChanges is set.
        setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
        setDelegate(new LmGraphicsItemDelegate(this, nullptr, 0x10BC | LmGraphicsFlagRemove | LmGraphicsFlagDuplicate));
        // The rectangle already has this size from the base constructor; this call gives the
        // resizable base the same numbers.
        LmResizableGraphicsItem::resize(100, 50);
        // Keeps the uuid readable through a plain QGraphicsItem pointer as well.
        setData(LmDataUuid, uuid());
        setBrush(QColor(0x33, 0x66, 0xcc));
        setPen(Qt::NoPen);
    }
    ~TstBoxItem() override { --liveCount; }

    int type() const override { return Type; }
    // QGraphicsRectItem has a scene() of its own, so the name needs one answer here, with the
    // board's scene type. Code that wants Qt's version has to name the base class.
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("TstBox"); }

    // The size is held twice, in Qt's rectangle and in the resizable base. Both must change
    // together, so resize a box through this method and not through setRect.
    void resize(double w, double h) override
    {
        setRect(0, 0, w, h);
        LmResizableGraphicsItem::resize(w, h);
    }

    // The copy is a new item that the caller has to put on a page or delete.
    LmItem* deepCopy() const override
    {
        auto* copy = new TstBoxItem;
        copyItemParameters(copy);
        return copy;
    }

    void copyItemParameters(LmItem* target) const override
    {
        // A target of another type is left wholly untouched: the base copy at the end is skipped
        // as well.
        auto* box = dynamic_cast<TstBoxItem*>(target);
        if (!box)
            return;
        box->label = label;
        box->setBrush(brush());
        box->resize(rect().width(), rect().height());
        box->setPos(pos());
        box->setTransform(transform());
        box->setZValue(zValue());
        LmItem::copyItemParameters(target);
    }

    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        exportBaseXml(doc, element, resDir);
        LmQtConvert::insertDomString(doc, element, QStringLiteral("label"), label);
        LmQtConvert::insertDomString(doc, element, QStringLiteral("fill"), LmQtConvert::colorToString(brush().color()));
        LmItem::exportItemXml(doc, element, resDir);
    }

    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        importBaseXml(doc, element);
        label = LmQtConvert::readDomString(element, QStringLiteral("label"));
        const QColor fill = LmQtConvert::stringToColor(LmQtConvert::readDomString(element, QStringLiteral("fill")));
        // A fill that does not read as a colour leaves the current brush, the blue of the
        // constructor for a new box.
        if (fill.isValid())
            setBrush(fill);
        LmItem::importItemXml(doc, element, resDir);
    }

    // The same element streamed.
    void writeXml(LmXmlWriter& w) const
    {
        w.writeStartElement(exportName());
        // A stream cannot go back to an open tag, so the attributes of both bases have to be
        // written before the first child. The DOM version is free of this order and lets each base
        // write its part in one go.
        writeBaseXmlAttributes(w);
        writeItemXmlAttributes(w);
        writeBaseXmlChildren(w);
        w.writeTextElement(QStringLiteral("label"), label);
        w.writeTextElement(QStringLiteral("fill"), LmQtConvert::colorToString(brush().color()));
        writeItemXmlChildren(w);
        w.writeEndElement();
    }

    // Expects the reader on the start tag of the box and leaves it at the matching end tag. Values
    // are gathered first and applied after the loop, because children may come in any order.
    void readXml(LmXmlReader& r)
    {
        LmItemXmlRecord record;
        record.readAttributes(r);
        QString text[2];
        bool seen[2] = {false, false};
        while (r.readNextStartElement()) {
            // The record is offered each child first; true means that it has taken the element, so
            // nothing more may be read from it here.
            if (record.readChild(r))
                continue;
            const int i = r.name() == QLatin1String("label") ? 0 : r.name() == QLatin1String("fill") ? 1 : -1;
            // The first label and the first fill win, as with readDomString on the DOM route.
            // Repeats go to the branch below.
            if (i >= 0 && !seen[i]) {
                seen[i] = true;
                text[i] = r.readElementText();
            } else {
                // Unknown children must be skipped whole. Otherwise the loop would take their
                // inner elements for children of the box, and their end tag for its end.
                r.skipCurrentElement();
            }
        }
        importBaseXml(record);
        // A missing label clears the old one, which is also what the DOM route does.
        label = text[0];
        const QColor fill = LmQtConvert::stringToColor(text[1]);
        if (fill.isValid())
            setBrush(fill);
        importItemBaseXml(record);
    }

    QStringList getResourceList() const override { return resource.isEmpty() ? QStringList() : QStringList{resource}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        // The mask calls bracket all drawing, the delegate's included, so an early return between
        // them would leave the mask open.
        beginDrawMask(painter, option, widget);
        QGraphicsRectItem::paint(painter, option, widget);
        painter->setPen(Qt::white);
        painter->drawText(rect(), Qt::AlignCenter, label);
        if (delegate())
            delegate()->postpaint(painter, option, widget);
        endDrawMask(painter, option, widget);
    }

    QString label;
    QString resource;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        // The change passes through three hands: the board base is told, the delegate may replace
        // the value, and Qt gets the replaced one. The setFlags call in the constructor already
        // arrives here before setDelegate has run, hence the test for a delegate.
        LmGraphicsItem::itemChange(change, value);
        const QVariant v = delegate() ? delegate()->itemChange(change, value) : value;
        return QGraphicsRectItem::itemChange(change, v);
    }
};

// An item that names other items by uuid (it must be read after them).
class TstRefItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem
{
public:
    enum { Type = 65601 };
    static int liveCount;
    TstRefItem() : QGraphicsRectItem(0, 0, 10, 10) { ++liveCount; }
    ~TstRefItem() override { --liveCount; }
    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("TstRef"); }

    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        exportBaseXml(doc, element, resDir);
        for (const QString& id : qAsConst(refs))
            LmQtConvert::insertDomString(doc, element, QStringLiteral("ref"), id);
        LmItem::exportItemXml(doc, element, resDir);
    }
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        importBaseXml(doc, element);
        // Ids are appended in document order to those already held; the list is not cleared first.
        for (QDomElement e = element->firstChildElement(QStringLiteral("ref")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("ref")))
            refs << e.text();
        // Count the referenced items already on the page.
        found = 0;
        // Qt's own scene() is named because the class overrides it. Off a page there is nothing to
        // search and the count stays 0.
        if (QGraphicsScene* s = QGraphicsRectItem::scene()) {
            for (QGraphicsItem* item : s->items()) {
                auto* lm = dynamic_cast<LmItem*>(item);
                // The item itself does not count, even if its own uuid is listed. Each item on the
                // page adds one at most, also when its id is listed twice.
                if (lm && lm != this && refs.contains(LmItem::uuidText(lm->uuid())))
                    ++found;
            }
        }
        LmItem::importItemXml(doc, element, resDir);
    }

    QStringList refs;
    // Stays -1 until the item has been imported, so 0 means that it was read and found none of its
    // references.
    int found = -1;
};

// A page core that writes and reads the items of one type; it logs its calls.
class TstCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    // The log is a borrowed pointer that must outlive the core; null turns logging off.
    TstCore(const QString& name, int order, int itemType, QStringList* log, QObject* parent)
        : QObject(parent), m_name(name), m_itemType(itemType), m_log(log)
    {
        // The order travels as a dynamic property, not through a virtual method.
        setProperty("objectCoreOrder", order);
        setItemTypeList({itemType});
    }

    QString exportName() const override { return m_name; }

    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        if (m_log)
            *m_log << QStringLiteral("export:") + m_name;
        // Written from the bottom of the stack to the top, so that adding the items again in
        // document order restores the stacking of items with equal z values.
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
            auto* lm = dynamic_cast<LmItem*>(item);
            if (!lm || item->type() != m_itemType)
                continue;
            QDomElement element;
            LmQtConvert::createDomElement(doc, section, element, lm->exportName());
            lm->exportItemXml(doc, &element, resDir);
        }
    }

    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        if (m_log)
            *m_log << QStringLiteral("import:") + m_name;
        for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Each child element makes an item of this core's type, whatever its tag says. A core
            // of an unknown type gets null and reads nothing.
            LmItem* item = create();
            if (!item)
                continue;
            QGraphicsItem* g = item->toGraphicsItem();
            // Must come before importItemXml: TstRefItem counts the items around it, and off the
            // page it would find none. The scene also takes ownership here.
            scene()->addItem(g);
            item->importItemXml(doc, &e, resDir);
        }
    }

    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override
    {
        LmItem* item = create();
        if (!item)
            return;
        item->importPasteInfo(doc, element);
        // Unlike importSceneXml this leaves the item off the page; the caller receives it in the
        // list and decides where it goes.
        items << item->toGraphicsItem();
    }

    bool inputDevicePress(const QPointF& pos, const double& pressure) override
    {
        Q_UNUSED(pressure)
        presses << pos;
        // Returning true claims the event. The pressure is ignored and the position kept for the
        // test to compare.
        return true;
    }
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override
    {
        Q_UNUSED(pressure)
        moves << pos;
        return true;
    }
    bool inputDeviceRelease() override
    {
        ++releases;
        return true;
    }

    QList<QPointF> presses;
    QList<QPointF> moves;
    int releases = 0;
    QStringList* logOf() const { return m_log; }

private:
    // The new item belongs to the caller until a scene takes it over.
    LmItem* create() const
    {
        if (m_itemType == TstBoxItem::Type)
            return new TstBoxItem;
        if (m_itemType == TstRefItem::Type)
            return new TstRefItem;
        return nullptr;
    }
    QString m_name;
    int m_itemType;
    QStringList* m_log;
};

// The box core again, streaming its section.
class TstStreamCore : public TstCore
{
public:
    TstStreamCore(QStringList* log, QObject* parent) : TstCore(QStringLiteral("boxes"), 0, TstBoxItem::Type, log, parent) {}

    void writeSceneXml(LmXmlWriter& writer, const QString& resDir) override
    {
        // The log entry starts with "stream-", so a test can see which of the two routes was
        // taken.
        Q_UNUSED(resDir)
        if (logOf())
            *logOf() << QStringLiteral("stream-export:boxes");
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
            if (item->type() == TstBoxItem::Type)
                static_cast<TstBoxItem*>(item)->writeXml(writer);
        }
    }

    // Tells the caller to hand this core its section as a stream instead of a DOM element.
    bool readsSceneStream() const override { return true; }
    void readSceneXml(LmXmlReader& reader, const QString& resDir) override
    {
        Q_UNUSED(resDir)
        if (logOf())
            *logOf() << QStringLiteral("stream-import:boxes");
        // Relies on readXml stopping at the end tag of its box. If it stopped earlier, the
        // children left over would be read as further boxes.
        while (reader.readNextStartElement()) {
            auto* box = new TstBoxItem;
            scene()->addItem(box);
            box->readXml(reader);
        }
    }
};

// A plug-in interface that makes one box core and one reference core per page and
// logs the scene calls it receives as "add:<n>", "current:<n>", "remove:<n>", where
// n is the page's "tstName" property.
class TstInterface : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    bool initInterface() override { return true; }

    // A null scene is logged as "null"; a page without the property gives an empty name.
    static QString nameOf(LmCoreGraphicsScene* scene)
    {
        return scene ? scene->property("tstName").toString() : QStringLiteral("null");
    }

    void addScene(LmCoreGraphicsScene* scene) override
    {
        log << QStringLiteral("add:") + nameOf(scene);
        // Registered in the opposite of their reading order on purpose.
        auto* refs = new TstCore(QStringLiteral("refs"), 10, TstRefItem::Type, &coreLog, scene);
        refs->currentSceneChanged(scene);
        TstCore* boxes = streamBoxes ? new TstStreamCore(&coreLog, scene)
                                     : new TstCore(QStringLiteral("boxes"), 0, TstBoxItem::Type, &coreLog, scene);
        boxes->currentSceneChanged(scene);
        boxes->setSurportTypeList({LmStylusText});
        // Only the box core is remembered, for tests that need to reach it.
        cores.insert(scene, boxes);
    }
    void removeScene(LmCoreGraphicsScene* scene) override
    {
        // The page must still be whole when it is announced as going.
        const bool whole = cores.value(scene) && scene->objectCores().size() == 2;
        log << QStringLiteral("remove:") + nameOf(scene) + (whole ? QString() : QStringLiteral("(broken)"));
        cores.remove(scene);
    }
    void setCurrentScene(LmCoreGraphicsScene* scene) override
    {
        log << QStringLiteral("current:") + nameOf(scene);
    }

    QStringList log;
    QStringList coreLog;
    bool streamBoxes = false; // pages made from now on stream their boxes
    // Does not own the cores. An entry whose core died with its page reads as null and does not
    // dangle.
    QMap<LmCoreGraphicsScene*, QPointer<TstCore>> cores;
};

#endif // TST_SUPPORT_H
