// Page XML of a board page: the page's own elements and one section per core,
// written and read either through a DOM (exportXmlScene, importXmlScene) or as
// a stream (exportPageXml, importPageXml). Both give the same text.
#include "LmGraphicsScene.h"
#include "LmGraphicsScene_p.h"

#include "LmObjectCore.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"
#include "SceneEffectData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QDebug>

#include <memory>

namespace {

// Tag and attribute names used by the DOM and the stream code alike. Renaming one changes the
// stored format for both, and pages written under the old name would no longer match.
const QString kRootTag = QStringLiteral("root");
const QString kPageTag = QStringLiteral("page");
const QString kTransformTag = QStringLiteral("transform");
const QString kBackTag = QStringLiteral("back");
const QString kEffectTag = QStringLiteral("effect");
const QString kOrderAttribute = QStringLiteral("objectCoreOrder");

// Names of files in folder that the text names: the text of an element or
// an attribute value, whole or split at ';' and ','; each looked up once.
QStringList resourceNamesIn(const QByteArray& xml, const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    // Takes 1 to 255 characters between a closing ">" or a quote and the next "<" or quote. Markup
    // is matched as plain text, so this also works on XML that no parser accepts.
    static const QRegularExpression value(QStringLiteral("[>\"']([^<>\"']{1,255})[<\"']"));
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QSet<QString> seen;
    const QDir dir(folder);
    auto consider = [&](const QString& candidate) {
        const QString name = candidate.trimmed();
        // A name with a path separator is passed over, so a lookup stays directly inside the
        // folder.
        if (name.isEmpty() || seen.contains(name) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            return;
        // Marked before the file test, so a name without a file is not looked up on disk a second
        // time.
        seen.insert(name);
        if (QFileInfo(dir.filePath(name)).isFile())
            names << name;
    };
    const QString text = QString::fromUtf8(xml);
    for (auto it = value.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured(1);
        consider(found);
        // The whole text was tried first because a file name may itself hold a comma.
        // "a.png;b.png" is looked up as it stands, then as "a.png" and as "b.png".
        if (found.contains(separators)) {
            for (const QString& part : found.split(separators))
                consider(part);
        }
    }
    return names;
}

// These names are reserved for the page's own elements. The writers refuse them as section names
// and the readers never offer them to a core; a core using one would lose its section to the
// frame.
bool isFrameTag(const QString& tag)
{
    return tag == kPageTag || tag == kTransformTag || tag == kBackTag || tag == kEffectTag;
}

// The section name of a core, or empty when it cannot name a section.
QString sectionName(const LmObjectCore* core)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    const QString name = core->exportName();
    // An empty result makes both writers skip the core, so its content is absent from the page
    // text and the warning is the only sign of it.
    if (!re.match(name).hasMatch() || isFrameTag(name)) {
        qWarning() << "LmGraphicsScene: a core with the section name" << name << "cannot be written";
        return QString();
    }
    return name;
}

// Compares cleaned absolute paths as text, without resolving links; isResourceFile adds that part.
bool isInside(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added slash makes the match end at a folder boundary: with the folder /doc/res,
    // /doc/res/a.png is inside, while /doc/res2/a.png and /doc/res itself are not.
    return p.startsWith(f + QLatin1Char('/'));
}

// A background picture is a file of the document's resource folder (or a name
// there that does not exist yet), never a link out of it.
bool isResourceFile(const QString& path, const QString& resourceFolder)
{
    if (!isInside(path, resourceFolder))
        return false;
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone, so isSymLink() is
    // needed to tell such a link from a name that is still free.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isFile())
        return false;
    // Canonical paths also resolve linked folders on the way to the file, which the text
    // comparison in isInside cannot see. The path is empty when the folder does not exist; without
    // the isEmpty() test the prefix would shrink to "/" and fit any absolute path on Unix.
    const QString canonicalFolder = QFileInfo(resourceFolder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && info.canonicalFilePath().startsWith(canonicalFolder + QLatin1Char('/'));
}

// One list feeds both writers, which keeps the names and the order of the "transform" children
// equal in the two outputs.
QList<QPair<QString, QString>> transformChildren(const LmPageFrame& f)
{
    return {{QStringLiteral("centerX"), f.centerX}, {QStringLiteral("centerY"), f.centerY},
            {QStringLiteral("zoom"), f.zoom},       {QStringLiteral("h"), f.h},
            {QStringLiteral("v"), f.v},             {QStringLiteral("viewSceneRect"), f.viewSceneRect}};
}

// "page" attributes read from a stream.
void readPageElement(LmXmlReader& reader, LmPageFrame& f)
{
    f.hasPage = true;
    f.id = reader.attribute(QLatin1String("id"));
    f.width = reader.attribute(QLatin1String("width"));
    f.height = reader.attribute(QLatin1String("height"));
    f.activitie = reader.attribute(QLatin1String("activitie"));
    // Presence is recorded apart from the value, so that applyFrame leaves the current type alone
    // when the attribute is missing instead of setting it to 0.
    f.hasPropertyPage = reader.hasAttribute(QLatin1String("propertyPage"));
    f.propertyPage = reader.attribute(QLatin1String("propertyPage"));
    // Moves past the end of the element, so the caller's loop goes on with the next sibling.
    reader.skipCurrentElement();
}

// Children with text read from a stream as LmQtConvert::readDomString reads them:
// the first child of each name counts.
void readTextChildren(LmXmlReader& reader, const QList<QPair<QString, QString*>>& wanted)
{
    QSet<QString> seen;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        QString* target = nullptr;
        for (const auto& w : wanted) {
            // A repeated name finds no target and is skipped: of two "h" elements holding 5 and 9,
            // the 5 stays. A name that does not occur leaves its string as the caller set it.
            if (name == w.first && !seen.contains(w.first)) {
                seen.insert(w.first);
                target = w.second;
                break;
            }
        }
        if (target)
            *target = reader.readElementText();
        else
            reader.skipCurrentElement();
    }
}

// What a failed read must give back: the page as it was.
struct PageSnapshot
{
    // Filled by importPageFrom before it reads anything. A field of the page that reading can
    // change needs a place here and a line in the restoring part, or a failed read leaves it
    // altered.
    QUuid id;
    LmGraphicsScene::SceneViewState viewState;
    QColor backColor;
    QString backPixPath;
    QPixmap backPixmap;
    QString backPixError;
    QSize docSize;
    bool activitie = false;
    int propertyPage = 0;
    QVariantHash effectRecord;
    QStringList effectOrder;
    // The kept sections are nodes made by this document, so the two are saved and put back
    // together.
    QDomDocument keptDoc;
    QList<QDomElement> keptSections;
    // Pointers used only to tell the items that were there from those added by the read; the
    // snapshot does not own them.
    QSet<QGraphicsItem*> items;
    bool modified = false;
};

} // namespace

namespace {
// Counts a page read in progress for as long as it lasts.
struct ImportScope
{
    // A counter and not a flag, because reads nest: importPageFrom may call importXmlScene, taking
    // it from 1 to 2 and back. The destructor lowers it on every early return too.
    explicit ImportScope(int& counter) : count(counter) { ++count; }
    ~ImportScope() { --count; }
    int& count;
};
} // namespace

// Gives every board item a height of its own while keeping the present order, so the order no
// longer rests on ties. This changes the scene itself, not just the written text.
void LmGraphicsScenePrivate::separateStackingHeights(LmGraphicsScene* q)
{
    const QList<QGraphicsItem*> order = q->boardItems(Qt::AscendingOrder);
    for (int i = 1; i < order.size(); ++i) {
        // Read afresh in each round, as the item below may just have been raised. Heights 0, 0,
        // 0.5 become 0, 1, 2: the second item is lifted to 1, and then 0.5 is no longer above it.
        const qreal below = order.at(i - 1)->zValue();
        if (order.at(i)->zValue() <= below)
            order.at(i)->setZValue(below + 1);
    }
}

// Turns the page's state into the strings that both writers put out. Although const, it can create
// the resource folder and copy the background picture into it.
LmPageFrame LmGraphicsScenePrivate::frameForExport(LmGraphicsScene* q, const QString& resourceFolder) const
{
    LmPageFrame f;
    f.hasPage = f.hasTransform = f.hasBack = true;
    f.id = LmItem::uuidText(q->uuid());
    f.width = QString::number(docSize.width());
    f.height = QString::number(docSize.height());
    // Left empty otherwise; the writers then omit the attribute, and applyFrame reads a missing
    // one as false.
    if (activitie)
        f.activitie = QStringLiteral("true");
    // Type 0 is expressed by leaving the attribute out.
    f.hasPropertyPage = q->supportPropertyPageType() != 0;
    f.propertyPage = QString::number(q->supportPropertyPageType());
    f.centerX = QString::number(viewState.lastSceneCenter().x(), 'g', 12);
    f.centerY = QString::number(viewState.lastSceneCenter().y(), 'g', 12);
    f.zoom = QString::number(viewState.zoomFactor(), 'g', 12);
    f.h = QString::number(viewState.horizontalPosition());
    f.v = QString::number(viewState.verticalPosition());
    f.viewSceneRect = LmQtConvert::rectFToString(viewState.viewSceneRect());
    // HexArgb keeps the transparency: opaque blue is written as "#ff0000ff". The QColor made from
    // the string in applyFrame understands this form.
    f.color = backColor.name(QColor::HexArgb);
    // If the picture's file is gone, pix stays empty and the page is written without a picture.
    if (!backPixPath.isEmpty() && QFileInfo::exists(backPixPath)) {
        // The picture is kept in the document's resource folder, named relative to
        // the document folder.
        const QString resDir = QDir::fromNativeSeparators(resourceFolder);
        QString inRes = backPixPath;
        if (!resDir.isEmpty() && !isInside(inRes, resDir)) {
            QDir().mkpath(resDir);
            const QString target = resDir + QLatin1Char('/') + QFileInfo(inRes).fileName();
            // On a later export the copy is already there and is used without copying again. If
            // copying fails, inRes still points outside the folder, the next test rejects it and
            // pix stays empty.
            if (QFileInfo::exists(target) || QFile::copy(inRes, target))
                inRes = target;
        }
        // With the resource folder /doc/res and the picture pic.png the result is "/res/pic.png".
        // applyFrame joins this to the parent of the resource folder, so a document can be moved
        // as a whole.
        if (!resDir.isEmpty() && isInside(inRes, resDir))
            f.pix = QStringLiteral("/") + QFileInfo(resDir).fileName() + QLatin1Char('/') + QFileInfo(inRes).fileName();
    }
    return f;
}

// Applies only the parts whose flag is set and leaves the others as they are. importXmlScene
// passes the whole frame in one call; readPageStream calls this after each frame element with at
// most one flag set.
void LmGraphicsScenePrivate::applyFrame(LmGraphicsScene* q, const LmPageFrame& f, const QString& resourceFolder)
{
    if (f.hasPage) {
        const QUuid id = QUuid::fromString(f.id);
        // A missing or malformed id parses to a null QUuid, and the scene then keeps the id it
        // has.
        if (!id.isNull())
            q->setUuid(id);
        // The stored size is taken over only while the scene has no view.
        if (!q->getView())
            q->setDocumentSize(QSize(f.width.toInt(), f.height.toInt()));
        activitie = f.activitie == QLatin1String("true");
        if (f.hasPropertyPage)
            q->setSupportPropertyPageType(f.propertyPage.toInt());
    }
    if (f.hasTransform) {
        LmGraphicsScene::SceneViewState vs = viewState;
        vs.setLastSceneCenter(QPointF(f.centerX.toDouble(), f.centerY.toDouble()));
        const double z = f.zoom.toDouble();
        // Text that is no number gives 0 and so falls back to 1.0, as do values outside the open
        // range 0.01 to 100: "2.5" is kept, "250" becomes 1.0.
        vs.setZoomFactor(z > 0.01 && z < 100.0 ? z : 1.0);
        vs.setHorizontalPosition(f.h.toInt());
        vs.setVerticalPostition(f.v.toInt());
        vs.setViewSceneRect(LmQtConvert::stringToRectF(f.viewSceneRect));
        viewState = vs;
    }
    if (f.hasBack) {
        const QColor color(f.color);
        // An unreadable or missing colour leaves the current one.
        if (color.isValid())
            q->setBackColor(color);
        if (!f.pix.isEmpty() && !resourceFolder.isEmpty()) {
            const QString resDir = QDir::cleanPath(QDir::fromNativeSeparators(resourceFolder));
            const QString docFolder = QFileInfo(resDir).absolutePath();
            // cleanPath resolves ".." before the check. With /doc/res, "/res/pic.png" becomes
            // /doc/res/pic.png and passes on to the file tests, while "/res/../x.png" becomes
            // /doc/x.png and is ignored with a warning.
            const QString path = QDir::cleanPath(docFolder + QLatin1Char('/') + f.pix);
            if (isResourceFile(path, resDir))
                q->setBackPixPath(QDir::toNativeSeparators(path));
            else
                qWarning() << "LmGraphicsScene: background picture outside the resources ignored:" << f.pix.left(200);
        }
    }
}

bool LmGraphicsScene::exportXmlScene(QDomDocument* doc, QDomElement* root, const QString& resourceFolder)
{
    if (!doc || !root || root->isNull())
        return false;
    // Has to come before the cores write their sections, since it may change the heights of their
    // items.
    LmGraphicsScenePrivate::separateStackingHeights(this);
    const LmPageFrame f = d_page->frameForExport(this, resourceFolder);
    QDomElement page;
    LmQtConvert::createDomElement(doc, root, page, kPageTag);
    page.setAttribute(QStringLiteral("id"), f.id);
    page.setAttribute(QStringLiteral("width"), f.width);
    page.setAttribute(QStringLiteral("height"), f.height);
    if (!f.activitie.isEmpty())
        page.setAttribute(QStringLiteral("activitie"), f.activitie);
    if (f.hasPropertyPage)
        page.setAttribute(QStringLiteral("propertyPage"), f.propertyPage);
    QDomElement transform;
    LmQtConvert::createDomElement(doc, root, transform, kTransformTag);
    for (const auto& c : transformChildren(f))
        LmQtConvert::insertDomString(doc, &transform, c.first, c.second);
    QDomElement back;
    LmQtConvert::createDomElement(doc, root, back, kBackTag);
    LmQtConvert::insertDomString(doc, &back, QStringLiteral("color"), f.color);
    LmQtConvert::insertDomString(doc, &back, QStringLiteral("pix"), f.pix);
    sceneEffectData()->exportXml(doc, root);

    // Sections are written in the order of objectCores(), after the page's own elements.
    for (LmObjectCore* core : objectCores()) {
        const QString name = sectionName(core);
        if (name.isEmpty())
            continue;
        QDomElement section;
        LmQtConvert::createDomElement(doc, root, section, name);
        // Written for the record of the order; the readers in this file match sections by name and
        // do not consult it.
        section.setAttribute(kOrderAttribute, core->objectCoreOrder());
        core->exportSceneXml(doc, &section, resourceFolder);
    }
    // Sections that no core claimed on import are written back, so loading and saving does not
    // drop them. importNode makes a deep copy owned by doc, and the kept original stays available
    // for the next export.
    for (const QDomElement& kept : qAsConst(d_page->keptSections))
        root->appendChild(doc->importNode(kept, true));
    return true;
}

// Uses the same test as exportPageXml: true exactly when that method would return the stored text
// instead of writing the scene.
bool LmGraphicsScene::keepsRefusedPage() const
{
    return d_page->refused && boardItems().isEmpty();
}

// Puts the page in the state that a failed importPageFrom leaves behind, but with no resource
// names. The next exportPageXml returns these bytes as long as the board has no items.
void LmGraphicsScene::keepUnreadPage(const QByteArray& bytes)
{
    d_page->refused = true;
    d_page->refusedXml = bytes;
    d_page->refusedResources.clear();
}

QByteArray LmGraphicsScene::exportPageXml(const QString& resourceFolder)
{
    // A refused page goes back as it came while nothing was put on it (its
    // view may have moved: that is no change of the lesson).
    if (d_page->refused) {
        // The refused state is not cleared by writing the page as shown. If the items are taken
        // off again, the next export returns the original text once more.
        if (boardItems().isEmpty())
            return d_page->refusedXml;
        qWarning() << "LmGraphicsScene: a page that could not be read was changed and is written as shown";
    }
    const LmPageFrame f = d_page->frameForExport(this, resourceFolder);
    LmXmlWriter w;
    w.writeStartElement(kRootTag);
    w.writeStartElement(kPageTag);
    w.writeAttribute(QStringLiteral("id"), f.id);
    w.writeAttribute(QStringLiteral("width"), f.width);
    w.writeAttribute(QStringLiteral("height"), f.height);
    if (!f.activitie.isEmpty())
        w.writeAttribute(QStringLiteral("activitie"), f.activitie);
    if (f.hasPropertyPage)
        w.writeAttribute(QStringLiteral("propertyPage"), f.propertyPage);
    w.writeEndElement();
    w.writeStartElement(kTransformTag);
    for (const auto& c : transformChildren(f))
        w.writeTextElement(c.first, c.second);
    w.writeEndElement();
    w.writeStartElement(kBackTag);
    w.writeTextElement(QStringLiteral("color"), f.color);
    w.writeTextElement(QStringLiteral("pix"), f.pix);
    w.writeEndElement();
    writePageSections(w, resourceFolder);
    return w.data();
}

// Stream counterpart of the second half of exportXmlScene: effects, core sections, then kept
// sections. It expects the writer to stand inside the open root element.
void LmGraphicsScene::writePageSections(LmXmlWriter& w, const QString& resourceFolder)
{
    LmGraphicsScenePrivate::separateStackingHeights(this);
    sceneEffectData()->writeXml(w);
    for (LmObjectCore* core : objectCores()) {
        const QString name = sectionName(core);
        if (name.isEmpty())
            continue;
        // The depth before the section opens is the level to return to, whatever the core does. At
        // level 1 a core should hand back depth 2; if it left two elements open the depth is 4,
        // and the loop closes all three to get back to 1.
        const int level = w.depth();
        w.writeStartElement(name);
        w.writeAttribute(kOrderAttribute, core->objectCoreOrder());
        core->writeSceneXml(w, resourceFolder);
        if (w.depth() != level + 1)
            qWarning() << "LmGraphicsScene: the core" << name << "did not close its section as it opened it";
        while (w.depth() > level)
            w.writeEndElement();
    }
    for (const QDomElement& kept : qAsConst(d_page->keptSections))
        w.writeDomNode(kept);
}

// Reads the page from a DOM and does not undo anything itself. Elements missing under root leave
// the matching state of the scene as it was, except that the list of kept sections is replaced.
bool LmGraphicsScene::importXmlScene(QDomDocument* doc, QDomElement* root, const QString& resourceFolder)
{
    if (!root || root->isNull())
        return false;
    const ImportScope reading(d_page->importing);
    // Stands in when the caller gives no document, so the cores always receive a valid pointer.
    QDomDocument localDoc;
    if (!doc)
        doc = &localDoc;

    LmPageFrame f;
    const QDomElement page = root->firstChildElement(kPageTag);
    if (!page.isNull()) {
        f.hasPage = true;
        f.id = page.attribute(QStringLiteral("id"));
        f.width = page.attribute(QStringLiteral("width"));
        f.height = page.attribute(QStringLiteral("height"));
        f.activitie = page.attribute(QStringLiteral("activitie"));
        f.hasPropertyPage = page.hasAttribute(QStringLiteral("propertyPage"));
        f.propertyPage = page.attribute(QStringLiteral("propertyPage"));
    }
    const QDomElement transform = root->firstChildElement(kTransformTag);
    if (!transform.isNull()) {
        f.hasTransform = true;
        f.centerX = LmQtConvert::readDomString(transform, QStringLiteral("centerX"));
        f.centerY = LmQtConvert::readDomString(transform, QStringLiteral("centerY"));
        f.zoom = LmQtConvert::readDomString(transform, QStringLiteral("zoom"));
        f.h = LmQtConvert::readDomString(transform, QStringLiteral("h"));
        f.v = LmQtConvert::readDomString(transform, QStringLiteral("v"));
        f.viewSceneRect = LmQtConvert::readDomString(transform, QStringLiteral("viewSceneRect"));
    }
    const QDomElement back = root->firstChildElement(kBackTag);
    if (!back.isNull()) {
        f.hasBack = true;
        f.color = LmQtConvert::readDomString(back, QStringLiteral("color"));
        f.pix = LmQtConvert::readDomString(back, QStringLiteral("pix"));
    }
    // The page's own values are set before any core reads its section.
    d_page->applyFrame(this, f, resourceFolder);
    sceneEffectData()->importXml(*root);

    // Sections, matched to cores by name; cores with a higher "objectCoreOrder" later.
    QList<QDomElement> sections;
    for (QDomElement e = root->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!isFrameTag(e.tagName()))
            sections << e;
    }
    // Each section goes to one core at most. Two cores with the same export name take the first
    // and the second section of that name, and the order of the sections in the text does not
    // matter.
    QVector<bool> used(sections.size(), false);
    for (LmObjectCore* core : objectCores()) {
        const QString name = core->exportName();
        for (int i = 0; i < sections.size(); ++i) {
            if (!used[i] && sections[i].tagName() == name) {
                used[i] = true;
                core->importSceneXml(doc, &sections[i], resourceFolder);
                break;
            }
        }
    }
    d_page->keptSections.clear();
    // A fresh document along with the empty list, so the nodes of earlier pages do not pile up in
    // it.
    d_page->keptDoc = QDomDocument();
    for (int i = 0; i < sections.size(); ++i) {
        // Copied deeply into keptDoc, since the source document belongs to the caller.
        if (!used[i])
            d_page->keptSections << d_page->keptDoc.importNode(sections[i], true).toElement();
    }
    clearSelection();
    // Comes last because setting values and adding items may have marked the scene as changed, and
    // loading is no edit.
    setModified(false);
    return true;
}

bool LmGraphicsScene::importPageXml(const QByteArray& xml, const QString& resourceFolder, QString* error)
{
    LmXmlReader reader(xml);
    return importPageFrom(reader, xml, resourceFolder, error);
}

// Tries the stream first. If that fails, the scene is put back and the same text is read through
// the DOM; if that fails as well, the page is refused. Both xml and reader must therefore stand
// for the same page.
bool LmGraphicsScene::importPageFrom(LmXmlReader& reader, const QByteArray& xml, const QString& resourceFolder,
                                     QString* error)
{
    const ImportScope reading(d_page->importing);
    PageSnapshot before;
    before.id = uuid();
    before.viewState = d_page->viewState;
    before.backColor = d_page->backColor;
    before.backPixPath = d_page->backPixPath;
    before.backPixmap = d_page->backPixmap;
    before.backPixError = d_page->backPixError;
    before.docSize = d_page->docSize;
    before.activitie = d_page->activitie;
    before.propertyPage = supportPropertyPageType();
    before.effectRecord = sceneEffectData()->getEffectData();
    before.effectOrder = sceneEffectData()->getItemEffectList();
    before.keptDoc = d_page->keptDoc;
    before.keptSections = d_page->keptSections;
    const QList<QGraphicsItem*> all = items();
    before.items = QSet<QGraphicsItem*>(all.begin(), all.end());
    before.modified = isModified();

    // An earlier refusal ends here, or exportPageXml could go on returning the old text after a
    // successful read.
    d_page->refused = false;
    d_page->refusedXml.clear();
    d_page->refusedResources.clear();
    if (readPageStream(reader, resourceFolder)) {
        clearSelection();
        setModified(false);
        return true;
    }
    const QString streamError = reader.errorString();
    const qint64 streamLine = reader.lineNumber();

    // Back to the page as it was: items the cores added go, the page's own values return.
    for (QGraphicsItem* item : items()) {
        // An older item may have been put under a new one during the read. Removing the new parent
        // would take the child along, so the child is detached first.
        if (before.items.contains(item) && item->parentItem() && !before.items.contains(item->parentItem()))
            item->setParentItem(nullptr);
    }
    for (QGraphicsItem* item : boardItems()) {
        if (!before.items.contains(item))
            removeItem(item, true);
    }
    setUuid(before.id);
    d_page->viewState = before.viewState;
    d_page->backColor = before.backColor;
    d_page->backPixPath = before.backPixPath;
    d_page->backPixmap = before.backPixmap;
    d_page->backPixError = before.backPixError;
    d_page->docSize = before.docSize;
    // docSize was put back directly, without its setter, so the scene rectangle is brought in line
    // here.
    setSceneRect(normalizedSceneRect());
    d_page->activitie = before.activitie;
    setSupportPropertyPageType(before.propertyPage);
    sceneEffectData()->setEffectData(before.effectRecord);
    sceneEffectData()->setItemEffectList(before.effectOrder);
    d_page->keptDoc = before.keptDoc;
    d_page->keptSections = before.keptSections;
    // Placed after the setters above, so whatever they did to the flag does not last.
    setModified(before.modified);
    update();

    // The stream reader is stricter than the DOM parser in a few things the board
    // has always accepted (stray control characters, undeclared entities); such a
    // page is read through the DOM, behind the same bounds.
    QDomDocument doc;
    QString why;
    int line = 0;
    if (!LmXmlReader::parseDom(&doc, xml, &why, &line)) {
        // The stream's error goes to the log only; the caller gets the message and line of the DOM
        // parser, which had the last word.
        qWarning() << "LmGraphicsScene: page refused:" << streamError << "line" << streamLine;
        if (error)
            *error = QCoreApplication::translate("LmGraphicsScene", "%1 (line %2)").arg(why).arg(line);
        // What cannot be shown is kept: the text of a page that held nothing
        // goes back unchanged with the next save, unless the teacher puts
        // something on the page.
        if (!boardItems().isEmpty())
            return false;
        d_page->refused = true;
        d_page->refusedXml = xml;
        // No core has read this text, so the files it uses can only be found by searching it for
        // names.
        d_page->refusedResources = resourceNamesIn(xml, resourceFolder);
        return false;
    }
    QDomElement root = doc.documentElement();
    // Runs on the restored scene, so nothing from the broken stream read is mixed in.
    return importXmlScene(&doc, &root, resourceFolder);
}

// Empties the board and the kept sections but does not touch the refused state: a refused page
// still exports its original text afterwards.
void LmGraphicsScene::releaseContent()
{
    const bool modified = isModified();
    {
        // Taken off as a page being read: no change, no picture drawn.
        const ImportScope reading(d_page->importing);
        clearSelection();
        // The selection frame lets go of its items before they are removed, so it is not left
        // pointing at them.
        if (d_page->selectionFrame)
            d_page->selectionFrame->setEnclosedItems(QList<QGraphicsItem*>());
        for (QGraphicsItem* item : boardItems())
            removeItem(item, true);
        forgetKeptElements();
        d_page->keptSections.clear();
        d_page->keptDoc = QDomDocument();
        // The curtain went with the items; reading the page records it again.
        d_page->curtain = nullptr;
        d_page->curtainObject = nullptr;
        d_page->curtainIsObject = false;
    }
    // Done after the scope has ended, with the value taken at the start, so emptying the board
    // does not count as a change in either direction.
    restoreModifiedState(modified);
}

bool LmGraphicsScene::isReadingPage() const
{
    return d_page->importing > 0;
}

// Prepares a page from its text alone, without touching a scene's items or state. The result holds
// tokens, or a DOM, or ok is false; in the last case importPageAhead reads the text again and
// reports the error there.
LmGraphicsScene::PageAhead LmGraphicsScene::readPageAhead(const QByteArray& xml, const QStringList& streamed)
{
    PageAhead ahead;
    std::unique_ptr<LmXmlReader> from;
    if (!streamed.isEmpty()) {
        // A page whose section is streamed is read from tokens; the others
        // from a DOM built from them.
        const LmXmlTokens tokens = LmXmlTokens::record(xml);
        if (tokens.isNull())
            return PageAhead();
        for (const QString& section : tokens.sections()) {
            if (streamed.contains(section)) {
                ahead.tokens = tokens;
                ahead.ok = true;
                return ahead;
            }
        }
        // The recorded tokens are reused, so the text is not scanned a second time.
        from.reset(new LmXmlReader(tokens));
    } else {
        from.reset(new LmXmlReader(xml));
    }
    LmXmlReader& reader = *from;
    if (!reader.readDocumentElement())
        return PageAhead();
    QDomElement root = ahead.doc.createElement(reader.name().toString());
    ahead.doc.appendChild(root);
    while (reader.readNextStartElement()) {
        const QDomElement e = reader.readDomElement(ahead.doc);
        if (reader.hasError())
            return PageAhead();
        root.appendChild(e);
    }
    // The loop ends both at the end of the root and on an error, so the error is asked for
    // separately. readToEnd then checks what follows the root element.
    if (reader.hasError() || !reader.readToEnd())
        return PageAhead();
    ahead.ok = true;
    return ahead;
}

// Gives the names that readPageAhead takes as its second argument to choose between tokens and a
// DOM.
QStringList LmGraphicsScene::streamedSections() const
{
    QStringList names;
    for (LmObjectCore* core : objectCores()) {
        if (core->readsSceneStream())
            names << core->exportName();
    }
    return names;
}

bool LmGraphicsScene::importPageAhead(const QByteArray& xml, const PageAhead& ahead, const QString& resourceFolder,
                                      QString* error)
{
    if (ahead.ok && !ahead.tokens.isNull()) {
        LmXmlReader reader(ahead.tokens);
        // The text goes along with the tokens because importPageFrom needs it for the DOM attempt
        // and for keeping a refused page.
        return importPageFrom(reader, xml, resourceFolder, error);
    }
    QDomDocument doc = ahead.doc;
    QDomElement root = doc.documentElement();
    bool streamed = !ahead.ok || root.isNull();
    for (LmObjectCore* core : objectCores()) {
        // A core that reads streams should not get its section as a DOM. This happens when the
        // names given to readPageAhead did not cover that core; the text is then read anew.
        if (!streamed && core->readsSceneStream())
            streamed = !root.firstChildElement(core->exportName()).isNull();
    }
    if (streamed)
        return importPageXml(xml, resourceFolder, error);
    // This path goes round importPageFrom, which otherwise ends an earlier refusal, so it is done
    // here as well.
    d_page->refused = false;
    d_page->refusedXml.clear();
    d_page->refusedResources.clear();
    return importXmlScene(&doc, &root, resourceFolder);
}

// Applies what it reads as it goes and returns false at the first error, leaving the scene half
// changed. It must be called through importPageFrom, which takes the snapshot and restores it.
bool LmGraphicsScene::readPageStream(LmXmlReader& reader, const QString& resourceFolder)
{
    if (!reader.readDocumentElement())
        return false;
    const QList<LmObjectCore*> cores = objectCores();
    const int n = cores.size();
    // A section is read as a stream when every core before its own has read
    // its section; one that comes earlier waits as a DOM element, so cores read
    // in their order whatever the order of the sections in the text.
    QVector<bool> assigned(n, false);
    QVector<bool> done(n, false);
    QVector<QDomElement> waiting(n);
    QDomDocument waitingDoc;
    QDomElement waitingRoot = waitingDoc.createElement(kRootTag);
    waitingDoc.appendChild(waitingRoot);
    QDomDocument keptDoc;
    QList<QDomElement> kept;
    int next = 0;
    auto advance = [&]() {
        // Stops at the first core whose section has not been seen, as it may still follow. For
        // cores A, B, C and the text order B, A, C: B waits, A is streamed, advance() then gives B
        // its element and moves to C, which is streamed.
        while (next < n && (done[next] || !waiting[next].isNull())) {
            if (!done[next]) {
                cores[next]->importSceneXml(&waitingDoc, &waiting[next], resourceFolder);
                done[next] = true;
            }
            ++next;
        }
    };
    // Only the first element of each of these names counts, as with firstChildElement in
    // importXmlScene; later ones are skipped.
    bool seenPage = false, seenTransform = false, seenBack = false, seenEffect = false;
    while (reader.readNextStartElement()) {
        const QString tag = reader.name().toString();
        if (isFrameTag(tag)) {
            LmPageFrame f;
            if (tag == kPageTag && !seenPage) {
                seenPage = true;
                readPageElement(reader, f);
            } else if (tag == kTransformTag && !seenTransform) {
                seenTransform = f.hasTransform = true;
                readTextChildren(reader, {{QStringLiteral("centerX"), &f.centerX},
                                          {QStringLiteral("centerY"), &f.centerY},
                                          {QStringLiteral("zoom"), &f.zoom},
                                          {QStringLiteral("h"), &f.h},
                                          {QStringLiteral("v"), &f.v},
                                          {QStringLiteral("viewSceneRect"), &f.viewSceneRect}});
            } else if (tag == kBackTag && !seenBack) {
                seenBack = f.hasBack = true;
                readTextChildren(reader, {{QStringLiteral("color"), &f.color}, {QStringLiteral("pix"), &f.pix}});
            } else if (tag == kEffectTag && !seenEffect) {
                seenEffect = true;
                sceneEffectData()->readXml(reader);
            } else {
                reader.skipCurrentElement();
            }
            // Checked before applyFrame, so values from a half-read element are not applied.
            if (reader.hasError())
                return false;
            d_page->applyFrame(this, f, resourceFolder);
            continue;
        }
        int c = -1;
        for (int i = 0; i < n && c < 0; ++i) {
            // Skipping assigned cores lets a second section of the same name reach the next core
            // of that name. A section left without a core is kept for the next export.
            if (!assigned[i] && cores[i]->exportName() == tag)
                c = i;
        }
        if (c < 0) {
            kept << reader.readDomElement(keptDoc);
        } else if (c == next) {
            assigned[c] = true;
            // The depth here includes the section itself, so a core that read to the closing tag
            // leaves it one lower: 2 before, 1 after. Any other depth would make the loop take
            // inner elements for sections, so it is turned into a read error.
            const int level = reader.depth();
            cores[c]->readSceneXml(reader, resourceFolder);
            if (!reader.hasError() && reader.depth() != level - 1)
                reader.raiseError(QCoreApplication::translate("LmGraphicsScene", "The section %1 was not read to its end.")
                                      .arg(tag));
            done[c] = true;
            advance();
        } else {
            assigned[c] = true;
            waiting[c] = reader.readDomElement(waitingDoc);
            waitingRoot.appendChild(waiting[c]);
        }
        if (reader.hasError())
            return false;
    }
    // Also catches an error that ended the loop above, since readNextStartElement returns false
    // for that too.
    if (!reader.readToEnd())
        return false;
    // Sections waiting for a core that had none.
    for (int i = next; i < n; ++i) {
        if (!done[i] && !waiting[i].isNull())
            cores[i]->importSceneXml(&waitingDoc, &waiting[i], resourceFolder);
    }
    // The scene's kept sections are replaced only once the whole text has been read.
    d_page->keptDoc = keptDoc;
    d_page->keptSections = kept;
    return true;
}
