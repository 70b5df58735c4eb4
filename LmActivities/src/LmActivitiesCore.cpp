/*
 * Keeps the single activity of a page and moves it to and from the page's XML. A process-wide
 * table maps kind numbers to factories; the holder looks a kind up there, makes the activity and
 * hands it the scene and play state stored so far, so both have to be set beforehand. The core
 * stands between the host and the holder: it forwards scene changes, XML sections and the
 * plug-in's requests, and change requests made while there is no activity are dropped.
 */
#include "LmActivitiesCore.h"

#include "LmActivitiesBaseObject.h"
#include "LmActivitiesGlobal.h"

#include "LmCoreGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmQtConvert.h"

#include <QDomElement>

namespace {
// Item types of the kinds' items, routed to this core by the page.
const QList<int> kItemTypes = {65627, 65626, 65629, 65628, 65632, 65631};
} // namespace

// ---- LmActivitiesObject --------------------------------------------------------------

QMap<int, LmActivitiesObject::Factory>& LmActivitiesObject::factories()
{
    // Built on the first call, so a kind can register at any time without depending on the order
    // in which static objects are set up. Every holder shares this one map.
    static QMap<int, Factory> map;
    return map;
}

void LmActivitiesObject::registerKind(int type, const Factory& factory)
{
    // A second registration for the same number replaces the first factory.
    factories().insert(type, factory);
}

bool LmActivitiesObject::hasKind(int type)
{
    return factories().contains(type);
}

void LmActivitiesObject::unregisterKind(int type)
{
    // Activities already made stay as they are; only later createActivity calls stop finding the
    // kind.
    factories().remove(type);
}

LmActivitiesObject::LmActivitiesObject(QObject* parent) : QObject(parent)
{
}

LmActivitiesObject::~LmActivitiesObject() = default;

void LmActivitiesObject::createActivity(int type)
{
    // An unregistered number yields an empty std::function, which the next test catches before it
    // could be called.
    const Factory factory = factories().value(type);
    // A kind needs both a factory and a name. Up to the deletion below nothing is changed, so a
    // refused kind or a factory that returns null leaves the earlier activity and its name in
    // place.
    if (!factory || LmActivityKind::name(type).isEmpty())
        return;
    LmActivitiesBaseObject* made = factory(this);
    if (!made)
        return;
    // The earlier activity goes only once its successor exists. On the first creation the pointer
    // is null and the delete does nothing.
    delete m_activity.data();
    m_activity = made;
    m_kindName = LmActivityKind::name(type);
    made->setScene(m_scene);
    made->setPlay(m_play);
}

LmActivitiesBaseObject* LmActivitiesObject::activity() const { return m_activity.data(); }
LmCoreGraphicsScene* LmActivitiesObject::scene() const { return m_scene.data(); }
// Only stored: the scene is passed on when createActivity runs, not to an activity that already
// exists. The same holds for setPlay.
void LmActivitiesObject::setScene(LmCoreGraphicsScene* scene) { m_scene = scene; }
QString LmActivitiesObject::kindName() const { return m_kindName; }
bool LmActivitiesObject::isPlay() const { return m_play; }
void LmActivitiesObject::setPlay(bool play) { m_play = play; }

void LmActivitiesObject::exportXml(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder)
{
    // A page without an activity writes no "ActivitiesItems" element, and importXml takes its
    // absence as nothing to read.
    if (!m_activity || !doc || !parent)
        return;
    QDomElement items;
    if (!LmQtConvert::createDomElement(doc, parent, items, QStringLiteral("ActivitiesItems")))
        return;
    // The number lets importXml choose the factory. The body element is named after the activity's
    // type name, so the reader can find it only after it has made the activity.
    LmQtConvert::insertDomVariant(doc, &items, QStringLiteral("type"), m_activity->activityType());
    QDomElement body;
    LmQtConvert::createDomElement(doc, &items, body, m_activity->activityTypeName());
    m_activity->exportItems(doc, &body, resourceFolder);
}

void LmActivitiesObject::importXml(QDomDocument* doc, QDomElement* element, const QString& resourceFolder)
{
    if (!element)
        return;
    const QDomElement items = element->firstChildElement(QStringLiteral("ActivitiesItems"));
    if (items.isNull())
        return;
    // A "type" that is not a number names no kind (it is not kind 0).
    bool number = false;
    int type = LmQtConvert::readDomString(items, QStringLiteral("type")).trimmed().toInt(&number);
    if (!number)
        type = -1;
    // Has to precede the body lookup, which asks the new activity for its element name. For -1, as
    // for any number without a factory, this call makes nothing.
    createActivity(type);
    if (!m_activity) {
        qCWarning(lmActivitiesLog) << "a page names an unknown activity kind" << type;
        return;
    }
    // If the child is missing, body is a null element, yet importItems still gets a valid pointer
    // to it.
    QDomElement body = items.firstChildElement(m_activity->activityTypeName());
    m_activity->importItems(doc, &body, resourceFolder);
    // What the kind makes of its configuration is the text an undo goes back to.
    const QByteArray config = m_activity->configXml();
    // An empty configuration leaves the activity's file text untouched.
    if (!config.isEmpty())
        m_activity->setFileText(config);
}

// ---- LmActivitiesCore ------------------------------------------------------------------

LmActivitiesCore::LmActivitiesCore(QObject* parent) : QObject(parent), m_holder(new LmActivitiesObject(this))
{
    setItemTypeList(kItemTypes);
}

// The holder is a Qt child of the core and goes with it, so there is nothing to delete by hand.
LmActivitiesCore::~LmActivitiesCore() = default;

void LmActivitiesCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    // The holder needs the scene before addActivity or importSceneXml runs, because createActivity
    // passes on whatever is stored then.
    m_holder->setScene(scene);
}

void LmActivitiesCore::remoteData(const QString& id, int type, const QJsonObject& data)
{
    Q_UNUSED(id) Q_UNUSED(type) Q_UNUSED(data)
}

void LmActivitiesCore::showFrame(QGraphicsItem* item)
{
    if (LmActivitiesBaseObject* a = activity())
        a->showItemControls(item);
}

// Hides the controls of the listed items, whereas showFrame shows those of a single item.
void LmActivitiesCore::showFrameItems(const QList<QGraphicsItem*>& items)
{
    if (LmActivitiesBaseObject* a = activity()) {
        for (QGraphicsItem* item : items)
            a->hideItemControls(item);
    }
}

bool LmActivitiesCore::isMainShowFrames() const { return false; }

LmGraphicsItemDelegate* LmActivitiesCore::getItemDelegate(QGraphicsItem* item)
{
    Q_UNUSED(item)
    return nullptr;
}

void LmActivitiesCore::setStylus(int stylus) { Q_UNUSED(stylus) }

QString LmActivitiesCore::exportName() const
{
    return QString::fromLatin1(LmItemKind::ActivitySection);
}

void LmActivitiesCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    m_holder->exportXml(doc, section, resDir);
}

void LmActivitiesCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    m_holder->importXml(doc, section, resDir);
}

// Neither form of pasteItem adds to items, so the caller's list comes back as it was.
void LmActivitiesCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    Q_UNUSED(doc) Q_UNUSED(element) Q_UNUSED(items)
}

void LmActivitiesCore::pasteItem(LmItem* source, QList<QGraphicsItem*>& items)
{
    Q_UNUSED(source) Q_UNUSED(items)
}

LmActivitiesObject* LmActivitiesCore::holder() const { return m_holder; }
LmActivitiesBaseObject* LmActivitiesCore::activity() const { return m_holder->activity(); }
bool LmActivitiesCore::isPlay() const { return m_play; }

// The flag is kept twice: here for isPlay, and in the holder, which gives it to the activities it
// makes.
void LmActivitiesCore::setPlay(bool play)
{
    m_play = play;
    m_holder->setPlay(play);
}

void LmActivitiesCore::addActivity(int type, const QString& id, const QByteArray& xml)
{
    m_holder->createActivity(type);
    // createActivity returns nothing and may have declined, so the holder is asked for the
    // activity afterwards.
    if (LmActivitiesBaseObject* a = activity())
        a->addActivity(id, xml);
}

void LmActivitiesCore::changeActivity(const QByteArray& xml)
{
    // The request carries no id, so an empty one goes along with the XML.
    if (LmActivitiesBaseObject* a = activity())
        a->changeActivity(QString(), xml, true);
}

void LmActivitiesCore::changeTheme(const QString& id)
{
    if (LmActivitiesBaseObject* a = activity())
        a->changeTheme(id, true);
}

void LmActivitiesCore::changeBackPix(const QString& path)
{
    if (LmActivitiesBaseObject* a = activity())
        a->changeBackPix(path, true);
}

void LmActivitiesCore::changeBackColor(const QColor& color)
{
    if (LmActivitiesBaseObject* a = activity())
        a->changeBackColor(color, true);
}

void LmActivitiesCore::changeItemsBackground(const QString& path)
{
    if (LmActivitiesBaseObject* a = activity())
        a->changeItemsBackground(path);
}

QByteArray LmActivitiesCore::configXml() const
{
    LmActivitiesBaseObject* a = activity();
    return a ? a->configXml() : QByteArray();
}

QString LmActivitiesCore::activityId() const
{
    LmActivitiesBaseObject* a = activity();
    return a ? a->id() : QString();
}

QString LmActivitiesCore::activityName() const
{
    LmActivitiesBaseObject* a = activity();
    return a ? a->name() : QString();
}

QString LmActivitiesCore::activityTypeName() const
{
    // Comes from the holder, not from the activity: empty until a kind has been made, and not
    // cleared if the activity is deleted elsewhere. Callers that need a live activity have to test
    // activity() as well.
    return m_holder->kindName();
}

bool LmActivitiesCore::isAudioOn() const
{
    LmActivitiesBaseObject* a = activity();
    return a && a->isAudioOn();
}

void LmActivitiesCore::setAudioOn(bool on)
{
    if (LmActivitiesBaseObject* a = activity())
        a->setAudioOn(on);
}

QString LmActivitiesCore::saveActivity(const QString& name, const QString& id)
{
    LmActivitiesBaseObject* a = activity();
    // An empty result also stands for "no activity"; showUpload treats it as a failed save.
    return a ? a->saveActivity(name, id) : QString();
}

// The page passed in is the one now current, which need not be this core's own page.
void LmActivitiesCore::updateCountdown(LmCoreGraphicsScene* current)
{
    if (LmActivitiesBaseObject* a = activity())
        a->updateCountdown(current);
}
