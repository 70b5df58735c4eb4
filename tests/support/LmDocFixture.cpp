/*
 * Supplies a minimal board core whose rectangles travel to and from scene XML, and helpers that
 * build documents and read or write zip archives. The core interface keeps one LmTestCore per
 * scene in a hash, filled by addScene and emptied by removeScene. Rectangles can be read through
 * the DOM or as a stream, and both ways have to give the same items. The document helpers work on
 * the single LmMainController, which board() sets up on its first call.
 */
#include "LmDocFixture.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"

#include <QBrush>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// The attribute names and text formats here are what rectFromDom and readSceneXml parse, so a
// change has to be made in all three. Rectangles are written from bottom to top, so items with
// equal z keep their stacking when they are added again in file order.
void LmTestCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    Q_UNUSED(resDir)
    for (LmTestRectItem* item : rects()) {
        QDomElement e = doc->createElement(item->exportName());
        e.setAttribute(QStringLiteral("id"), LmItem::uuidText(item->uuid()));
        e.setAttribute(QStringLiteral("rect"), LmQtConvert::rectFToString(item->rect()));
        e.setAttribute(QStringLiteral("pos"), LmQtConvert::pointFToString(item->pos()));
        e.setAttribute(QStringLiteral("z"), item->zValue());
        e.setAttribute(QStringLiteral("color"), item->brush().color().name(QColor::HexArgb));
        // Left out when empty; both readers turn a missing attribute into an empty string.
        if (!item->resource.isEmpty())
            e.setAttribute(QStringLiteral("res"), item->resource);
        section->appendChild(e);
    }
}

namespace {

const QLatin1String kRectTag("TestRect");

// Builds a rectangle that belongs to no scene yet; the caller takes it over by adding it to one.
LmTestRectItem* rectFromDom(const QDomElement& e)
{
    auto* item = new LmTestRectItem;
    item->setUuid(QUuid::fromString(e.attribute(QStringLiteral("id"))));
    item->setRect(LmQtConvert::stringToRectF(e.attribute(QStringLiteral("rect"))));
    item->setPos(LmQtConvert::stringToPointF(e.attribute(QStringLiteral("pos"))));
    item->setZValue(e.attribute(QStringLiteral("z")).toDouble());
    item->setBrush(QColor(e.attribute(QStringLiteral("color"))));
    item->resource = e.attribute(QStringLiteral("res"));
    // A rectangle that says it shows only a part of itself.
    if (e.hasAttribute(QStringLiteral("notShown")))
        item->keepElementRead(e, e.attribute(QStringLiteral("notShown")));
    return item;
}

} // namespace

void LmTestCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    Q_UNUSED(doc)
    Q_UNUSED(resDir)
    for (QDomElement e = section->firstChildElement(kRectTag); !e.isNull(); e = e.nextSiblingElement(kRectTag))
        scene()->addItem(rectFromDom(e));
}

// Walks the child elements of the section the reader stands in. Each pass must leave the reader at
// the end of its child element, or the next readNextStartElement would look inside that child
// instead of at its sibling.
void LmTestCore::readSceneXml(LmXmlReader& reader, const QString& resDir)
{
    Q_UNUSED(resDir)
    while (reader.readNextStartElement()) {
        if (reader.name() != kRectTag) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        if (a.hasAttribute(QLatin1String("notShown"))) {
            // An item that keeps its element reads it whole.
            QDomDocument doc;
            // The element is consumed here, so this branch goes on without skipCurrentElement.
            scene()->addItem(rectFromDom(reader.readDomElement(doc)));
            continue;
        }
        // One pass over the attributes, as the item bases read theirs; a
        // missing one reads as empty, as in the DOM.
        QStringRef id, rect, pos, z, color, res;
        // The QStringRefs point into strings held by a, so the loop variable has to stay a
        // reference and a has to live until the values are converted below.
        for (const QXmlStreamAttribute& at : a) {
            const QStringRef name = at.qualifiedName();
            if (name == QLatin1String("id"))
                id = at.value();
            else if (name == QLatin1String("rect"))
                rect = at.value();
            else if (name == QLatin1String("pos"))
                pos = at.value();
            else if (name == QLatin1String("z"))
                z = at.value();
            else if (name == QLatin1String("color"))
                color = at.value();
            else if (name == QLatin1String("res"))
                res = at.value();
        }
        auto* item = new LmTestRectItem;
        item->setUuid(LmItem::uuidFromText(id));
        item->setRect(LmQtConvert::stringToRectF(rect));
        item->setPos(LmQtConvert::stringToPointF(pos));
        item->setZValue(z.toDouble());
        item->setBrush(QColor(color));
        item->resource = res.toString();
        // Moves to the end tag. Without it the next readNextStartElement would meet that end tag,
        // return false and end the loop after the first rectangle.
        reader.skipCurrentElement();
        scene()->addItem(item);
    }
}

QStringList LmTestCore::getResourcesList()
{
    QStringList names;
    for (LmTestRectItem* item : rects())
        names << item->getResourceList();
    return names;
}

// Picks the test rectangles out of everything in the scene, lowest in the stacking order first.
// The type check is what makes the static_cast valid. Without a scene the list is empty.
QList<LmTestRectItem*> LmTestCore::rects() const
{
    QList<LmTestRectItem*> list;
    if (!scene())
        return list;
    const QList<QGraphicsItem*> items = scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (item->type() == LmTestRectItem::Type)
            list << static_cast<LmTestRectItem*>(item);
    }
    return list;
}

// The core must know its scene before use, as rects() and the import methods go through scene().
// The interface is its QObject parent and deletes any core that removeScene has not.
void LmTestCoreInterface::addScene(LmCoreGraphicsScene* scene)
{
    auto* core = new LmTestCore(this);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
}

void LmTestCoreInterface::removeScene(LmCoreGraphicsScene* scene)
{
    // For a scene that is not in the hash take() gives null, and deleting null does nothing.
    delete m_cores.take(scene);
}

namespace LmDocFixture {

// The first call builds the window and registers the interface; later calls skip that and ignore
// scenario. The scenario type is therefore set before initUI, and a test that wants another one
// must ask for it before any helper, such as newDocument, calls board().
LmGraphicsView* board(LmTestCoreInterface** ifaceOut, int scenario)
{
    static LmTestCoreInterface* iface = nullptr;
    LmMainController* c = LmMainController::getInstance();
    if (!iface) {
        c->setVersionInfo(QStringLiteral("2.0.5"));
        c->setScenarioType(scenario);
        c->initUI();
        iface = new LmTestCoreInterface;
        c->addCoreInterface(iface);
        c->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), QString());
    }
    if (ifaceOut)
        *ifaceOut = iface;
    return c->mainView();
}

void tearDown()
{
    // The static pointer in board() stays set, so this belongs at the very end: a later board()
    // would skip the setup.
    delete LmMainController::getInstance();
}

void newDocument(int pages)
{
    LmGraphicsView* view = board();
    LmMainController* c = LmMainController::getInstance();
    c->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), QString());
    c->setLocalFilePath(QString());
    view->clearScenes(false, true);
    for (int i = 0; i < pages; ++i)
        view->insertNewScene(-1);
}

void addRects(LmGraphicsScene* scene, int count, const QString& resource, int seed)
{
    // The same seed repeats sizes, places and colours, while the ids are new on each call.
    QRandomGenerator rng(quint32(seed + 1));
    for (int i = 0; i < count; ++i) {
        auto* item = new LmTestRectItem;
        item->setUuid(QUuid::createUuid());
        item->setRect(QRectF(0, 0, 20 + rng.bounded(200), 20 + rng.bounded(200)));
        // x runs from -800 to 799 and y from -450 to 449, so the rectangles spread around the
        // scene's origin.
        item->setPos(rng.bounded(1600) - 800, rng.bounded(900) - 450);
        // fromRgb ignores the alpha bits of the random value, so each brush is opaque and
        // opaqueRect() gives the full rectangle.
        item->setBrush(QColor::fromRgb(rng.generate()));
        // Starts with the first item: 25 rectangles give the resource to items 0, 10 and 20.
        if (!resource.isEmpty() && i % 10 == 0)
            item->resource = resource;
        scene->addItem(item);
    }
}

// Writes to the first folder of the "lmResPath" search path, so a document must be open. A file of
// the same name is overwritten, and an empty string means that the file could not be opened.
QString addResource(const QString& name, qint64 bytes, int seed)
{
    const QString folder = QDir::searchPaths(QStringLiteral("lmResPath")).value(0);
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + name);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QRandomGenerator rng(quint32(seed + 7));
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    qint64 left = bytes;
    while (left > 0) {
        for (int i = 0; i < chunk.size(); i += 4) {
            const quint32 v = rng.generate();
            memcpy(chunk.data() + i, &v, 4);
        }
        // The last piece is cut to what is left: 100000 bytes are written as 65536 and then 34464.
        const qint64 n = qMin<qint64>(left, chunk.size());
        f.write(chunk.constData(), n);
        left -= n;
    }
    return name;
}

QStringList entryNames(const QString& archive)
{
    QuaZip zip(archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return QStringList();
    QStringList names = zip.getFileNameList();
    // Sorted so that a comparison does not depend on the order in which the entries were written.
    names.sort();
    return names;
}

// The name must match in case. An archive that cannot be opened, a missing entry and an entry
// without data all give the same empty result.
QByteArray entryData(const QString& archive, const QString& entry)
{
    QuaZip zip(archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(entry, QuaZip::csSensitive))
        return QByteArray();
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeZip(const QString& archive, const QList<QPair<QString, QByteArray>>& entries, bool stored)
{
    QuaZip zip(archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& e : entries) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first), nullptr, 0, stored ? 0 : Z_DEFLATED))
            return false;
        f.write(e.second);
        // A zip is written one entry at a time, so this entry is closed before the next one opens.
        f.close();
    }
    // Closing writes the archive's directory, so the error is read afterwards to include a failure
    // in that step.
    zip.close();
    return zip.getZipError() == 0;
}

} // namespace LmDocFixture
