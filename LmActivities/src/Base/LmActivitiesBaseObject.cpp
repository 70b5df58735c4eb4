/*
 * Keeps what an activity page needs beyond its items: identity, settings, configuration,
 * background, sound and countdown. Activity XML comes in from an activity folder, a changed
 * configuration or a saved page; the settings and configuration sections are copied into m_store,
 * and the values in use are read from them. Writing goes the other way, merging current values
 * into copies of those sections, and saving an activity adds the pictures and a thumbnail to a
 * folder. The virtual methods let each kind handle its own items. The scene must be set before
 * playing starts, because the reset button is placed on it.
 */
#include "LmActivitiesBaseObject.h"

#include "LmActivitieBaseItem.h"
#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmLessonNames.h"
#include "LmActivityTimeWidget.h"
#include "LmActivityUndo.h"

#include "LmDelegateButton.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include "LmFileKit.h"
#include <QTimer>
#include <QUuid>

namespace {

// The section names are shared by reading and writing, so changing one changes the format of pages
// and activity files. startConfigXml spells "ActivityConfig" out and must stay equal to kConfig.
constexpr char kSetting[] = "ActivitySetting";
constexpr char kConfig[] = "ActivityConfig";
constexpr char kItems[] = "ActivityItems";

LmMainController* controller()
{
    return LmMainController::getInstance();
}

QDomElement child(const QDomElement& parent, const QString& name)
{
    // A null parent gives a null element, so lookups can be nested without a check at each level:
    // a missing section ends as an empty text.
    return parent.isNull() ? QDomElement() : parent.namedItem(name).toElement();
}

QString childText(const QDomElement& parent, const QString& name)
{
    return child(parent, name).text();
}

void removeChildren(QDomElement& parent, const QString& name)
{
    QDomElement e = parent.firstChildElement(name);
    while (!e.isNull()) {
        // The next element is fetched before the removal, since a removed node no longer has
        // siblings to follow.
        QDomElement next = e.nextSiblingElement(name);
        parent.removeChild(e);
        e = next;
    }
}

// The list is built in full first, so a caller may change the elements while looping. A
// QDomElement is a handle: edits through the copies in the list reach the document itself.
QList<QDomElement> resources(const QDomElement& setting)
{
    QList<QDomElement> list;
    const QDomElement all = child(setting, QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(QStringLiteral("Resource")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Resource")))
        list << e;
    return list;
}

} // namespace

LmActivitiesBaseObject::LmActivitiesBaseObject(QObject* parent) : QObject(parent)
{
}

LmActivitiesBaseObject::~LmActivitiesBaseObject()
{
    // The countdown widget is a child of the view, not of this object, so it has to be deleted
    // here. If the view was destroyed first the pointer is null, and deleting null does nothing.
    delete m_countdown.data();
}

void LmActivitiesBaseObject::layoutItems() {}
void LmActivitiesBaseObject::lockItems() {}

// Loads a whole activity: configuration, settings, then items. The configuration is read twice,
// because a kind may have to apply it to items that exist only after refreshItems. Without an
// items section the second reading is left out, but layoutItems still runs.
void LmActivitiesBaseObject::addActivity(const QString& id, const QByteArray& xml)
{
    qCDebug(lmActivitiesLog) << "addActivity" << id << xml.size() << "bytes";
    m_fileText = xml;
    // Must be set before resolveActivitySettings, which looks up the background file under m_id
    // and, with keep true, does not read an id itself.
    m_id = id;
    QDomDocument doc;
    doc.setContent(xml);
    const QDomElement root = doc.documentElement();
    QDomElement setting = child(root, QLatin1String(kSetting));
    QDomElement config = child(root, QLatin1String(kConfig));
    QDomElement items = child(root, QLatin1String(kItems));
    // importNode with true makes a deep copy owned by m_store, so the kept section does not depend
    // on the local document, which ends with this method.
    m_config = config.isNull() ? QDomElement() : m_store.importNode(config, true).toElement();
    readConfig(&config, false);
    resolveActivitySettings(&setting, true);
    refreshItems(&items);
    if (!items.isNull())
        readConfig(&config, true);
    layoutItems();
}

// Replaces the configuration alone: settings, background and the saved items section are not read
// from the new text. An empty id keeps the present one.
void LmActivitiesBaseObject::changeActivity(const QString& id, const QByteArray& xml, bool undo)
{
    if (undo) {
        qCDebug(lmActivitiesLog) << "add undo";
        // Pushed before m_fileText and m_id change, as the command takes both the old and the new
        // values.
        if (LmGraphicsView* view = controller()->mainView())
            view->pushUndoCommand(new LmActivityUndo(this, m_id, id, m_fileText, xml), true);
    }
    m_fileText = xml;
    if (!id.isEmpty())
        m_id = id;
    QDomDocument doc;
    doc.setContent(xml);
    QDomElement config = child(doc.documentElement(), QLatin1String(kConfig));
    m_config = config.isNull() ? QDomElement() : m_store.importNode(config, true).toElement();
    readConfig(&config, true);
}

void LmActivitiesBaseObject::setBackColor(const QColor& color)
{
    m_backColor = color;
    // Picture and colour exclude each other: setting one clears the other. An invalid colour
    // clears both here but leaves the page as it looks.
    m_backPicture.clear();
    if (color.isValid()) {
        if (LmGraphicsScene* page = graphicsScene()) {
            page->setBackPixPath(QString());
            page->setBackColor(color);
        }
    }
}

void LmActivitiesBaseObject::setBackPixmap(const QString& path)
{
    // The callback may run after this object is gone, so it holds a QPointer. The picture name,
    // the colour and the page change inside the callback, so backPicture() may still give the
    // former name right after this call.
    QPointer<LmActivitiesBaseObject> self(this);
    controller()->insertResource(path, [self](const QString& source, const QString& name) {
        Q_UNUSED(source)
        // Only a copy inside the document's resources is shown; a missing
        // file comes back under its own path and changes nothing.
        if (!self || !lmIsPlainName(name))
            return;
        self->m_backPicture = name;
        self->m_backColor = QColor();
        if (LmGraphicsScene* page = self->graphicsScene())
            page->setBackPixPath(controller()->getResourceDirPath() + QLatin1Char('/') + name);
    });
}

void LmActivitiesBaseObject::changeTheme(const QString& id, bool undo)
{
    if (undo) {
        qCDebug(lmActivitiesLog) << "add undo";
        if (LmGraphicsView* view = controller()->mainView())
            view->pushUndoCommand(new LmActivityUndo(this, m_id, id), true);
    }
    // Set before the settings are resolved, so that background files are searched in the new
    // theme's folder. Only the settings section of that theme is used; m_config and m_fileText
    // stay.
    m_id = id;
    QByteArray text;
    QFile file(QDir::fromNativeSeparators(LmActivitiesHelper::instance()->findActivityXml(activityType(), id)));
    // Without a file the text stays empty and the settings and name end up empty, while the
    // background is left alone because no resource is found.
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly))
        text = file.readAll();
    QDomDocument doc;
    doc.setContent(text);
    QDomElement setting = child(doc.documentElement(), QLatin1String(kSetting));
    resolveActivitySettings(&setting, true);
}

QByteArray LmActivitiesBaseObject::configXml()
{
    return QByteArray();
}

int LmActivitiesBaseObject::activityType() const { return 0; }
QString LmActivitiesBaseObject::activityTypeName() const { return QString(); }

// With keep true the section comes from an activity file: it is stored, and the caller has set
// m_id. With keep false it comes from a saved page: the caller has stored it, and the id is read
// from it, before the loop below needs it to find files.
void LmActivitiesBaseObject::resolveActivitySettings(QDomElement* setting, bool keep)
{
    const QDomElement s = setting ? *setting : QDomElement();
    if (keep)
        m_settings = s.isNull() ? QDomElement() : m_store.importNode(s, true).toElement();
    m_name = childText(s, QStringLiteral("Name"));
    if (!keep) {
        m_id = childText(s, QStringLiteral("Id"));
        qCDebug(lmActivitiesLog) << "resolveActivitySettings:" << m_id;
    }
    for (const QDomElement& resource : resources(s)) {
        if (childText(resource, QStringLiteral("Type")) != QLatin1String("Background"))
            continue;
        const QString path = childText(resource, QStringLiteral("Path"));
        // A path wins over a colour: the Color element counts only when Path is empty.
        if (!path.isEmpty()) {
            // A picture of the activity's own folder; a name that is not one
            // (refused by the store) falls back to the page's own picture.
            QString file = LmActivitiesHelper::instance()->findActivityFile(activityType(), m_id, path);
            if (file.isEmpty() && graphicsScene())
                file = graphicsScene()->getBackPixPath();
            if (!file.isEmpty())
                setBackPixmap(file);
        } else {
            setBackColor(LmQtConvert::stringToColor(childText(resource, QStringLiteral("Color"))));
        }
    }
}

// Reads the countdown and sound settings common to the kinds. The element names repeat at two
// levels: the Times element holds its own Times child with the index, and Audio holds an Audio
// child.
void LmActivitiesBaseObject::readConfig(QDomElement* activityConfig, bool apply)
{
    Q_UNUSED(apply)
    const QDomElement config = child(activityConfig ? *activityConfig : QDomElement(), QStringLiteral("Config"));
    const QDomElement times = child(config, QStringLiteral("Times"));
    m_countdownEnabled = LmQtConvert::stringToBool(childText(times, QStringLiteral("Checked")));
    // The picker offers 1 to 10 minutes: any other index is brought into range.
    m_countdownMinutes = qBound(0, childText(times, QStringLiteral("Times")).toInt(), 9) + 1;
    if (m_countdownEnabled && m_play) {
        ensureCountdown();
        // ensureCountdown makes no widget without a main view, so the pointer is checked again.
        if (m_countdown)
            m_countdown->setMinutes(m_countdownMinutes);
    }
    const QDomElement audio = child(config, QStringLiteral("Audio"));
    // A configuration without an Audio section has its sound on.
    m_audio = audio.isNull() ? true : LmQtConvert::stringToBool(childText(audio, QStringLiteral("Audio")));
}

void LmActivitiesBaseObject::refreshItems(QDomElement* activityItems) { Q_UNUSED(activityItems) }

void LmActivitiesBaseObject::changeBackColor(const QColor& color, bool undo)
{
    if (undo) {
        // The command records the present picture and colour, so it must be made before
        // setBackColor clears the picture name.
        if (LmGraphicsView* view = controller()->mainView())
            view->pushUndoCommand(new LmActivityUndo(this, m_backPicture, QString(), m_backColor, color), true);
    }
    setBackColor(color);
}

void LmActivitiesBaseObject::changeItemsBackground(const QString& path) { Q_UNUSED(path) }

void LmActivitiesBaseObject::changeBackPix(const QString& path, bool undo)
{
    if (undo) {
        // The invalid colour stands for the new state, in which a picture replaces any colour.
        if (LmGraphicsView* view = controller()->mainView())
            view->pushUndoCommand(new LmActivityUndo(this, m_backPicture, path, m_backColor, QColor()), true);
    }
    setBackPixmap(path);
}

void LmActivitiesBaseObject::showItemControls(QGraphicsItem* item)
{
    if (isPlay() || !item || !ownsItemType(item->type()))
        return;
    // The casts are unchecked. They hold only if ownsItemType answers true for nothing but types
    // derived from LmActivitieBasePixmapItem. The two steps are needed because QGraphicsItem is
    // one of several bases, so the pointer has to be adjusted.
    auto* activityItem = static_cast<LmActivitieBaseItem*>(static_cast<LmActivitieBasePixmapItem*>(item));
    if (LmGraphicsItemDelegate* d = activityItem->delegate()) {
        d->createControls();
        item->setVisible(true);
        d->showControls();
    }
}

bool LmActivitiesBaseObject::ownsItemType(int type) const
{
    Q_UNUSED(type)
    return false;
}
void LmActivitiesBaseObject::hideItemControls(QGraphicsItem* item) { Q_UNUSED(item) }

// Writes the current background into the Background resources already in the section; it does not
// add one. With neither a picture nor a valid colour they stay as they were.
void LmActivitiesBaseObject::updateBackgroundResource(QDomElement& setting) const
{
    for (QDomElement resource : resources(setting)) {
        if (childText(resource, QStringLiteral("Type")) != QLatin1String("Background"))
            continue;
        QDomDocument doc = resource.ownerDocument();
        if (!m_backPicture.isEmpty()) {
            // Color may remain beside the new Path, since reading prefers the path. In the colour
            // case below Path has to go, or the old picture would win again.
            removeChildren(resource, QStringLiteral("Path"));
            LmQtConvert::insertDomString(&doc, &resource, QStringLiteral("Path"), m_backPicture);
        } else if (m_backColor.isValid()) {
            removeChildren(resource, QStringLiteral("Path"));
            removeChildren(resource, QStringLiteral("Color"));
            // name() gives the form #rrggbb, so any transparency of the colour is not written.
            LmQtConvert::insertDomString(&doc, &resource, QStringLiteral("Color"), m_backColor.name());
        }
    }
}

// Writes the settings and configuration sections. The items section is not written here and is
// left to the kind's override.
void LmActivitiesBaseObject::exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder)
{
    Q_UNUSED(resourceFolder)
    if (!doc || !parent)
        return;
    // Copies: writing a page never changes what the activity keeps, so the
    // same page can be written any number of times.
    QDomElement setting = m_settings.isNull() ? doc->createElement(QLatin1String(kSetting))
                                              : doc->importNode(m_settings, true).toElement();
    QDomElement config = m_config.isNull() ? doc->createElement(QLatin1String(kConfig))
                                           : doc->importNode(m_config, true).toElement();
    parent->appendChild(setting);
    parent->appendChild(config);
    updateBackgroundResource(setting);
    QDomElement body = config.firstChildElement(QStringLiteral("Config"));
    if (body.isNull()) {
        body = doc->createElement(QStringLiteral("Config"));
        config.appendChild(body);
    }
    // The stored configuration may hold an older sound setting, because setAudioOn changes only
    // m_audio. The element is replaced so that the current value is written once.
    removeChildren(body, QStringLiteral("Audio"));
    QDomElement audio = doc->createElement(QStringLiteral("Audio"));
    body.appendChild(audio);
    LmQtConvert::insertDomVariant(doc, &audio, QStringLiteral("Audio"), m_audio);
}

void LmActivitiesBaseObject::importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder)
{
    Q_UNUSED(doc) Q_UNUSED(resourceFolder)
    if (LmGraphicsScene* page = graphicsScene()) {
        page->setSupportPropertyPageType(LmActivities::PropertyPage);
        page->setIsActivitie(true);
    }
    const QDomElement e = element ? *element : QDomElement();
    QDomElement setting = child(e, QLatin1String(kSetting));
    m_settings = setting.isNull() ? QDomElement() : m_store.importNode(setting, true).toElement();
    // keep is false because m_settings was filled just above, and the page's own Id element is to
    // become m_id.
    resolveActivitySettings(&m_settings, false);
    QDomElement config = child(e, QLatin1String(kConfig));
    m_config = config.isNull() ? QDomElement() : m_store.importNode(config, true).toElement();
    // The common part only: the kind makes its items from the saved items.
    LmActivitiesBaseObject::readConfig(&m_config, false);
    // The page's own activity text, so that undoing the first change of its
    // configuration has something to go back to.
    QDomDocument text;
    text.appendChild(text.createProcessingInstruction(QStringLiteral("xml"),
                                                      QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = text.createElement(QStringLiteral("root"));
    text.appendChild(root);
    if (!m_settings.isNull())
        root.appendChild(text.importNode(m_settings, true));
    if (!m_config.isNull())
        root.appendChild(text.importNode(m_config, true));
    // changeActivity hands this text to its undo command as the old state. It holds settings and
    // configuration but no items.
    m_fileText = text.toByteArray(1);
}

// Answers the activity's folder, or an empty string on failure. Kind name and id become parts of a
// path, so both must be plain names; the name is only written into the XML. For the id a1 the work
// is done in .a1.saving- plus 32 hex digits, then moved to a1.
QString LmActivitiesBaseObject::saveActivity(const QString& name, const QString& id)
{
    const QString kindName = activityTypeName();
    if (!lmIsPlainName(kindName) || !lmIsPlainName(id)) {
        qCWarning(lmActivitiesLog) << "saveActivity: refused kind or id" << kindName << id;
        return QString();
    }
    const QString kindFolder = LmActivitiesHelper::dataRoot() + QLatin1Char('/') + kindName;
    const QString folder = kindFolder + QLatin1Char('/') + id;
    // Everything is written into a fresh folder beside the activity's and
    // moved into place once whole: a failed save leaves the activity as it
    // was, and every file of a save replaces the one of the same name.
    const QString staging =
        kindFolder + QStringLiteral("/.") + id + QStringLiteral(".saving-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(staging) || !QFileInfo(staging).isDir()) {
        qCWarning(lmActivitiesLog) << "saveActivity: cannot make" << staging;
        return QString();
    }
    // The folder is replaced only if everything was written. When either step fails, the staging
    // folder is removed with whatever it holds.
    if (!writeActivity(staging, name, id) || !LmActivitiesHelper::replaceFolder(staging, folder)) {
        QDir(staging).removeRecursively();
        return QString();
    }
    return folder;
}

bool LmActivitiesBaseObject::writeActivity(const QString& folder, const QString& name, const QString& id)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // Virtual, so a kind adds its items here. What follows edits this exported document, and the
    // sections the activity keeps are not touched.
    exportItems(&doc, &root, controller()->getResourceDirPath());
    QDomElement setting = root.firstChildElement(QLatin1String(kSetting));
    if (setting.isNull()) {
        setting = doc.createElement(QLatin1String(kSetting));
        // Placed first in the root. With no child to stand before, insertBefore makes it the first
        // child.
        root.insertBefore(setting, root.firstChild());
    }
    // The exported copy still carries the former name and id, which are replaced below by those of
    // the activity being saved.
    removeChildren(setting, QStringLiteral("Name"));
    removeChildren(setting, QStringLiteral("Id"));
    QDomElement items = root.firstChildElement(QLatin1String(kItems));
    // Saved items lose their animations element. The loop ends at once when no items section was
    // exported, as a null element has no children.
    for (QDomElement item = items.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        removeChildren(item, QStringLiteral("animations"));
    LmQtConvert::insertDomString(&doc, &setting, QStringLiteral("Name"), name);
    LmQtConvert::insertDomString(&doc, &setting, QStringLiteral("Id"), id);
    updateBackgroundResource(setting);
    for (const QDomElement& resource : resources(setting)) {
        const QString type = childText(resource, QStringLiteral("Type"));
        if (type != QLatin1String("Material") && type != QLatin1String("Container"))
            continue;
        const QString path = childText(resource, QStringLiteral("Path"));
        if (path.isEmpty())
            continue;
        // Searched under m_id, the activity in use, which can differ from the id being saved. A
        // file that is not found is skipped, while one that cannot be copied ends the save.
        const QString source = LmActivitiesHelper::instance()->findActivityFile(activityType(), m_id, path);
        if (source.isEmpty())
            continue;
        const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        // The folder starts out empty, so a file already there was put in by this save, for
        // example a picture that two resources share. QFile::copy would fail on it.
        if (!QFileInfo::exists(target) && !QFile::copy(source, target)) {
            qCWarning(lmActivitiesLog) << "saveActivity: cannot copy" << source << target;
            return false;
        }
    }
    LmSaveFile out(folder + QLatin1Char('/') + id + QStringLiteral(".xml"));
    // The three steps are tried in order and the first failure stops the chain. write answers -1
    // on an error.
    if (!out.open(QIODevice::WriteOnly) || out.write(doc.toByteArray(1)) < 0 || !out.commit()) {
        qCWarning(lmActivitiesLog) << "saveActivity: cannot write" << out.fileName() << out.errorString();
        return false;
    }
    if (!copyResources(folder))
        return false;
    QSize thumbSize;
    if (LmGraphicsView* view = controller()->mainView())
        thumbSize = view->getDocumentSize();
    if (thumbSize.isEmpty() && graphicsScene())
        thumbSize = graphicsScene()->normalizedSceneRect().size().toSize();
    // The thumbnail is a third of the page: 1280 by 720 becomes 427 by 240. With no size known the
    // result is raised to 1 by 1 below, since a pixmap of no size can be neither painted nor
    // saved.
    thumbSize = QSize(qRound(thumbSize.width() / 3.0), qRound(thumbSize.height() / 3.0));
    QPixmap thumb(thumbSize.expandedTo(QSize(1, 1)));
    thumb.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is saved.
        QPainter painter(&thumb);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (LmGraphicsScene* page = graphicsScene())
            page->renderSceneThumb(&painter, QRectF(QPointF(0, 0), QSizeF(thumb.size())));
    }
    if (!thumb.save(folder + QStringLiteral("/tumb.png"), "PNG")) {
        qCWarning(lmActivitiesLog) << "saveActivity: cannot write the thumbnail in" << folder;
        return false;
    }
    return true;
}

// Copies the pictures of the page's items and the page background into the folder. A failure is
// logged and the loop goes on, so the log names each file that could not be copied, and the answer
// is then false.
bool LmActivitiesBaseObject::copyResources(const QString& folder)
{
    bool ok = true;
    if (LmCoreGraphicsScene* page = scene()) {
        for (QGraphicsItem* item : page->items()) {
            auto* picture = dynamic_cast<LmActivitieBasePixmapItem*>(item);
            // Items of other types and pictures without a plain resource name are passed over,
            // because the name becomes part of the target path.
            if (!picture || !lmIsPlainName(picture->resourceName()))
                continue;
            const QString target = folder + QLatin1Char('/') + picture->resourceName();
            // A picture shown on several cards is copied once; the later cards find it in place.
            if (!QFileInfo::exists(target) && !QFile::copy(picture->backgroundPath(), target)) {
                qCWarning(lmActivitiesLog) << "cannot copy" << picture->backgroundPath() << target;
                ok = false;
            }
        }
    }
    if (lmIsPlainName(m_backPicture)) {
        const QString target = folder + QLatin1Char('/') + m_backPicture;
        const QString source = controller()->getResourceDirPath() + QLatin1Char('/') + m_backPicture;
        if (!QFileInfo::exists(target) && !QFile::copy(source, target)) {
            qCWarning(lmActivitiesLog) << "cannot copy" << source << target;
            ok = false;
        }
    }
    return ok;
}

// The flag is set even without a page, but the reset button needs an LmGraphicsScene given through
// setScene beforehand. Each call with true adds a button.
void LmActivitiesBaseObject::setPlay(bool play)
{
    m_play = play;
    if (!play)
        return;
    LmGraphicsScene* page = graphicsScene();
    if (!page)
        return;
    auto* button = new LmDelegateButton(QStringLiteral(":/resources/imgs/btn_reset.svg"), nullptr, nullptr,
                                        int(Qt::TopLeftSection));
    button->setObjectName(QStringLiteral("activityReset"));
    button->setButtonSize(80, 80);
    button->setData(LmDataKind, LmKindDecorationButton);
    // From here on the scene owns the button. m_reset only refers to it.
    page->addItem(button);
    page->changeZLevelTo(button, 2, false);
    const QRectF r = button->boundingRect();
    // With a bounding rectangle of 80 by 80 the button goes to 765, -40, so its upper half lies
    // above the page's top edge.
    button->setPos(845 - r.width(), -0.5 * r.height());
    // The call is virtual, so a click runs the kind's own reset. With this as context, the
    // connection ends when the activity is destroyed.
    connect(button, &LmDelegateButton::clicked, this, [this] { resetClassingActivity(); });
    m_reset = button;
}

QString LmActivitiesBaseObject::id() const { return m_id; }
QString LmActivitiesBaseObject::name() const { return m_name; }
LmCoreGraphicsScene* LmActivitiesBaseObject::scene() const { return m_scene.data(); }
// Null when no scene is set, when it is gone, or when it is of another type; callers check the
// answer before using it.
LmGraphicsScene* LmActivitiesBaseObject::graphicsScene() const { return qobject_cast<LmGraphicsScene*>(m_scene.data()); }
void LmActivitiesBaseObject::setScene(LmCoreGraphicsScene* scene) { m_scene = scene; }
bool LmActivitiesBaseObject::isPlay() const { return m_play; }
bool LmActivitiesBaseObject::isAudioOn() const { return m_audio; }
void LmActivitiesBaseObject::setAudioOn(bool on) { m_audio = on; }
QColor LmActivitiesBaseObject::backColor() const { return m_backColor; }
QString LmActivitiesBaseObject::backPicture() const { return m_backPicture; }
QDomElement LmActivitiesBaseObject::settings() const { return m_settings; }
QDomElement LmActivitiesBaseObject::configuration() const { return m_config; }
QByteArray LmActivitiesBaseObject::fileText() const { return m_fileText; }
void LmActivitiesBaseObject::setFileText(const QByteArray& text) { m_fileText = text; }
bool LmActivitiesBaseObject::isCountdownEnabled() const { return m_countdownEnabled; }
int LmActivitiesBaseObject::countdownMinutes() const { return m_countdownMinutes; }
LmActivityTimeWidget* LmActivitiesBaseObject::countdownWidget() const { return m_countdown.data(); }
LmDelegateButton* LmActivitiesBaseObject::resetButton() const { return m_reset.data(); }
QString LmActivitiesBaseObject::containerPictureFallback() const { return m_containerFallback; }
void LmActivitiesBaseObject::setContainerPictureFallback(const QString& path) { m_containerFallback = path; }
QString LmActivitiesBaseObject::materialPictureFallback() const { return m_materialFallback; }
void LmActivitiesBaseObject::setMaterialPictureFallback(const QString& path) { m_materialFallback = path; }

void LmActivitiesBaseObject::writeTimesAndAudio(QDomDocument* doc, QDomElement* parent) const
{
    QDomElement times;
    if (!LmQtConvert::createDomElement(doc, parent, times, QStringLiteral("Times")))
        return;
    LmQtConvert::insertDomVariant(doc, &times, QStringLiteral("Checked"), m_countdownEnabled);
    // The reverse of readConfig: 5 minutes are written as 4 and read back as 5.
    LmQtConvert::insertDomVariant(doc, &times, QStringLiteral("Times"), m_countdownMinutes - 1);
    QDomElement audio;
    LmQtConvert::createDomElement(doc, parent, audio, QStringLiteral("Audio"));
    LmQtConvert::insertDomVariant(doc, &audio, QStringLiteral("Audio"), m_audio);
}

// Expects an empty document, since it adds the declaration and the root. The element returned is a
// handle into doc, so what a kind appends to it lands in the Config section that readConfig reads.
QDomElement LmActivitiesBaseObject::startConfigXml(QDomDocument* doc) const
{
    doc->appendChild(doc->createProcessingInstruction(QStringLiteral("xml"),
                                                      QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc->createElement(QStringLiteral("root"));
    doc->appendChild(root);
    QDomElement activityConfig;
    LmQtConvert::createDomElement(doc, &root, activityConfig, QStringLiteral("ActivityConfig"));
    QDomElement config;
    LmQtConvert::createDomElement(doc, &activityConfig, config, QStringLiteral("Config"));
    writeTimesAndAudio(doc, &config);
    return config;
}

void LmActivitiesBaseObject::ensureCountdown()
{
    LmGraphicsView* view = controller()->mainView();
    if (!view)
        return;
    // The widget belongs to the view, which can destroy it. The pointer is then null and the next
    // call makes a new one.
    if (!m_countdown) {
        m_countdown = new LmActivityTimeWidget(view);
        // lockItems is virtual, so when the time runs out the kind's own version locks its items.
        connect(m_countdown, &LmActivityTimeWidget::endTime, this, &LmActivitiesBaseObject::lockItems);
    }
    // Hidden whether new or not. updateCountdown shows it again when this activity's page is the
    // current one.
    m_countdown->hide();
}

void LmActivitiesBaseObject::updateCountdown(LmCoreGraphicsScene* current)
{
    if (!m_play || !m_countdownEnabled)
        return;
    ensureCountdown();
    if (!m_countdown)
        return;
    // The countdown runs only while its own page is shown. Another page, or none at all, stops and
    // hides it.
    if (current && current == m_scene) {
        m_countdown->setRunning(true);
        // It keeps itself centred over the page shown.
        m_countdown->show();
    } else {
        m_countdown->setRunning(false);
        m_countdown->hide();
    }
}

// Gives the countdown its full time again, then starts and enables it, which also undoes
// resetTimes. It does nothing outside play or when no countdown was made.
void LmActivitiesBaseObject::resetClassingActivity()
{
    if (m_play && m_countdown) {
        m_countdown->setMinutes(m_countdownMinutes);
        m_countdown->setRunning(true);
        m_countdown->setEnabled(true);
    }
}

// Stops and disables the countdown without changing its minutes or hiding it;
// resetClassingActivity turns it on again.
void LmActivitiesBaseObject::resetTimes()
{
    if (m_play && m_countdown) {
        m_countdown->setRunning(false);
        m_countdown->setEnabled(false);
    }
}
