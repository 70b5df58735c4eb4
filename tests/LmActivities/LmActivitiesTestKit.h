/*
 * Gives the activity tests a minimal kind that saves and loads picture items, and helpers that
 * write the files such tests read. The kind keeps no list of its own: it finds its pictures by
 * looking through the scene, so export sees just what is on the page. Export and import both let
 * the base class work first and then handle the same "ActivityItems" element. A test has to call
 * registerTestKind() before it needs an activity of this kind by number.
 */
#ifndef LMACTIVITIESTESTKIT_H
#define LMACTIVITIESTESTKIT_H

// A small activity kind for the tests (it stands in for the kinds): kind 1,
// whose items are picture items written under "ActivityItems" and whose
// configuration is the base's "Times" and "Audio"; and files for fixtures.

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"
#include "LmActivitiesCore.h"

#include "LmGraphicsScene.h"
#include "LmQtConvert.h"

#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPointer>

class LmTestKind : public LmActivitiesBaseObject
{
public:
    using LmActivitiesBaseObject::LmActivitiesBaseObject;
    // registerTestKind() registers the factory under this number and activityType() reports it, so
    // the two cannot drift apart.
    static constexpr int Kind = 1;

    int activityType() const override { return Kind; }
    QString activityTypeName() const override { return QStringLiteral("GapFilling"); }

    void exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder) override
    {
        LmActivitiesBaseObject::exportItems(doc, parent, resourceFolder);
        QDomElement items;
        LmQtConvert::createDomElement(doc, parent, items, QStringLiteral("ActivityItems"));
        // An item picks its own element name, and importItems() reads the children whatever they
        // are called.
        for (LmActivitieBasePixmapItem* item : pictures()) {
            QDomElement e;
            LmQtConvert::createDomElement(doc, &items, e, item->exportName());
            item->exportItemXml(doc, &e, resourceFolder);
        }
    }

    void importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder) override
    {
        LmActivitiesBaseObject::importItems(doc, element, resourceFolder);
        // If the element is missing, this is a null element, the loop does not run and no pictures
        // are added.
        const QDomElement items = element->firstChildElement(QStringLiteral("ActivityItems"));
        for (QDomElement e = items.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            auto* item = new LmActivitieBasePixmapItem;
            // The item gets its activity and its place in the scene before it reads its XML, so
            // both are available during the import.
            item->setActivityObject(this);
            if (graphicsScene())
                graphicsScene()->addItem(item);
            item->importItemXml(doc, &e, resourceFolder);
        }
    }

    // Builds the same nesting of root, ActivityConfig and Config that templateText() writes, with
    // the settings of the base class in the innermost element.
    QByteArray configXml() override
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        QDomElement config = doc.createElement(QStringLiteral("ActivityConfig"));
        root.appendChild(config);
        QDomElement body = doc.createElement(QStringLiteral("Config"));
        config.appendChild(body);
        writeTimesAndAudio(&doc, &body);
        return doc.toByteArray(1);
    }

    // Only counts the calls, so a test can read from locks how often locking was asked for.
    void lockItems() override { ++locks; }

    QList<LmActivitieBasePixmapItem*> pictures() const
    {
        QList<LmActivitieBasePixmapItem*> list;
        if (LmCoreGraphicsScene* page = scene()) {
            // Ascending order runs from the bottom of the stack to the top, so the pictures are
            // exported in that order. Without a scene the list is empty.
            for (QGraphicsItem* item : page->items(Qt::AscendingOrder)) {
                // The type number is checked first because static_cast does no checking, and the
                // scene may hold other kinds of item.
                if (item->type() == LmActivitieBasePixmapItem::Type)
                    list << static_cast<LmActivitieBasePixmapItem*>(item);
            }
        }
        return list;
    }

    int locks = 0;
};

namespace LmActivitiesTest {

inline void registerTestKind()
{
    LmActivitiesObject::registerKind(LmTestKind::Kind, [](QObject* parent) { return new LmTestKind(parent); });
}

inline bool writePicture(const QString& path, const QSize& size, const QColor& colour = QColor(40, 120, 200))
{
    // Creates missing parent folders, since saving an image does not.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

inline bool writeSvg(const QString& path, int w, int h)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Each placeholder occurs twice and arg() replaces both, so the rectangle fills the whole
    // picture.
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                           "<rect width=\"%1\" height=\"%2\" fill=\"#3c8\"/></svg>")
                .arg(w)
                .arg(h)
                .toUtf8());
    return true;
}

inline bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure too, because the number of bytes written must equal the
    // length of the text.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A template text: name, id, a background colour (or picture), one material
// picture and the countdown setting.
inline QByteArray templateText(const QString& id, const QString& background = QString(), bool checked = true,
                               const QString& times = QStringLiteral("4"))
{
    // The default is a plain colour; a given background is taken as a picture path instead.
    const QString back = background.isEmpty()
        ? QStringLiteral("<Color>#336699</Color>")
        : QStringLiteral("<Path>%1</Path>").arg(background);
    // All four values go into a single arg() call, which replaces them in one pass, so a "%3"
    // inside an id or path stays as it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><ActivitySetting><Name>Fruit</Name>"
                          "<Id>%1</Id><Resources><Resource><Type>Background</Type>%2</Resource>"
                          "<Resource><Type>Material</Type><Path>card.png</Path></Resource></Resources>"
                          "</ActivitySetting><ActivityConfig><Config><Times><Checked>%3</Checked>"
                          "<Times>%4</Times></Times></Config></ActivityConfig></root>")
        .arg(id, back, checked ? QStringLiteral("true") : QStringLiteral("false"), times)
        .toUtf8();
}

// Follows a path such as "ActivityConfig/Config/Times" one child at a time. A missing step gives a
// null element, whose children are null as well, so the result is null and nothing fails on the
// way.
inline QDomElement child(const QDomElement& e, const QString& path)
{
    QDomElement at = e;
    for (const QString& part : path.split(QLatin1Char('/')))
        at = at.firstChildElement(part);
    return at;
}

} // namespace LmActivitiesTest

#endif // LMACTIVITIESTESTKIT_H
