/*
 * Draws and stores one card on the page: a file with icon and name, a web media link, or a web
 * page shown as a snapshot with a button. The kind steers everything else, so it has to be set
 * before the resource path: setResourcePath builds snapshot and button for web pages alone. Files
 * of new cards are first copied into the resource folder by an asynchronous call, while imported
 * cards point at a file already there. Double clicks and the button emit signals that the plug-in
 * turns into windows; plain documents are handed to the system.
 */
#include "LmDocumentItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmDialogHelper.h"
#include "LmDocumentLog.h"
#include "LmDocumentResources.h"
#include "LmGraphicsItemDelegate.h"
#include "LmInkColor.h"
#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QUrl>

namespace {
// Used both to measure the name in layoutCard and to draw it in paint; if the two differed, the
// text would not fit its rectangle. Wrapping anywhere lets a long name without spaces break too.
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere;
constexpr qreal kButtonSize = 40;
constexpr qreal kButtonInset = 10;
} // namespace

// ---- web button

WebGraphicsObject::WebGraphicsObject(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    lmDocumentInitResources();
    m_renderer = new QSvgRenderer(QStringLiteral(":/images/web_button.svg"), this);
}

QRectF WebGraphicsObject::boundingRect() const
{
    return QRectF(0, 0, kButtonSize, kButtonSize);
}

void WebGraphicsObject::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Qt sets exposedRect to the whole bounding rectangle unless ItemUsesExtendedStyleOption is
    // set, which it is not here. With that flag the picture would be squeezed into the part being
    // repainted.
    m_renderer->render(painter, option->exposedRect);
}

void WebGraphicsObject::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press starts a new gesture; the release looks at this flag to tell a click from a drag.
    m_moved = false;
    update();
    QGraphicsObject::mousePressEvent(event);
    qCDebug(lmDocumentLog) << "web button pressed, accepted:" << event->isAccepted();
}

void WebGraphicsObject::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // There is no distance threshold: a single move event between press and release already
    // cancels the click.
    m_moved = true;
    QGraphicsObject::mouseMoveEvent(event);
}

void WebGraphicsObject::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsObject::mouseReleaseEvent(event);
    qCDebug(lmDocumentLog) << "web button released, moved:" << m_moved;
    // Emitted last, after Qt's own release handling, because the receiver may open a window.
    if (!m_moved)
        emit clicked();
}

// ---- card

LmDocumentItem::LmDocumentItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // The icons live in the plug-in's resources, which have to be registered before the first one
    // is loaded.
    lmDocumentInitResources();
    auto* delegate = new LmGraphicsItemDelegate(this, nullptr, kDocumentFlags);
    setDelegate(delegate);
    // The delegate's lower size limit is the size of the icon.
    delegate->setMinSize(kIconWidth, kIconHeight);
    setData(LmDataKind, int(LmKindBoardItem));
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setData(LmDataMovable, true);
    // deepCopy reads this value: while it is false the card gives no copy.
    setData(LmDataCanDelete, false);
    setData(LmDataCanAnimate, false);
    setData(LmDataCanLock, false);
    setFlag(ItemIsSelectable, true);
    // Without this flag Qt does not report position and transform changes to itemChange, and the
    // delegate would not see them.
    setFlag(ItemSendsGeometryChanges, true);
    // The uuid is kept in the item and in its data, so both have to be set together. The plug-in
    // finds a folded slide viewer by its text form.
    setUuid(QUuid::createUuid());
    setData(LmDataUuid, uuid());
}

LmDocumentItem::~LmDocumentItem() = default;

// Expects the suffix without its dot and compares case-sensitively: "pptx" gives KindSlides,
// "PPTX" gives KindUnknown. The list is built once, on the first call.
int LmDocumentItem::kindOfSuffix(const QString& suffix)
{
    static const QList<QPair<QStringList, int>> kinds = {
        {{QStringLiteral("ppt"), QStringLiteral("pptx")}, KindSlides},
        {{QStringLiteral("pdf")}, KindPdf},
        {{QStringLiteral("doc"), QStringLiteral("docx")}, KindWord},
        {{QStringLiteral("xlsx"), QStringLiteral("xls")}, KindSheet},
        {{QStringLiteral("txt")}, KindText},
    };
    for (const auto& entry : kinds) {
        if (entry.first.contains(suffix, Qt::CaseSensitive))
            return entry.second;
    }
    return KindUnknown;
}

QString LmDocumentItem::iconOf(int kind, const QString& name)
{
    switch (kind) {
    case KindSlides:
        return QStringLiteral(":/images/icon_ppt.svg");
    case KindPdf:
        return QStringLiteral(":/images/icon_pdf.svg");
    case KindWord:
        return QStringLiteral(":/images/icon_word.svg");
    case KindSheet:
        return QStringLiteral(":/images/icon_excel.svg");
    case KindText:
        return QStringLiteral(":/images/icon_txt.svg");
    // The name matters for this kind alone: "song.mp3" gets the audio icon, any other name the
    // video icon.
    case KindWebMedia:
        return name.endsWith(QLatin1String(".mp3"), Qt::CaseSensitive) ? QStringLiteral(":/images/icon_audio.svg")
                                                                         : QStringLiteral(":/images/icon_video.svg");
    // A web page card is painted from its snapshot and has no icon.
    case KindWebPage:
        return QString();
    default:
        return QStringLiteral(":/images/icon_unknow.svg");
    }
}

// Replaces the renderer as a whole. If the file cannot be read the renderer stays without a
// picture, and paint still writes the name below the empty place.
void LmDocumentItem::loadIcon(const QString& file)
{
    delete m_renderer;
    m_renderer = new QSvgRenderer(this);
    m_iconFile = file;
    if (!m_renderer->load(file))
        qCWarning(lmDocumentLog) << "LmDocumentItem: icon not readable" << file;
}

void LmDocumentItem::setDocumentFile(const QString& path, bool fromImport)
{
    m_name = QFileInfo(path).fileName();
    m_kind = kindOfSuffix(QFileInfo(path).suffix());
    loadIcon(iconOf(m_kind));
    // Qt needs this call before the bounding rectangle changes; otherwise the scene's index and
    // the area to repaint keep the old one.
    prepareGeometryChange();
    layoutCard();
    // An imported file already lies in the resource folder and is merely pointed at; a new one is
    // copied there first.
    if (fromImport)
        setResourcePath(path);
    else
        copyIntoResources(path);
}

void LmDocumentItem::setWebPage(const QString& url, const QString& path, bool fromImport)
{
    if (LmGraphicsItemDelegate* d = delegate())
        d->setLmFlags(kWebPageFlags);
    setData(LmDataGroupable, true);
    m_url = url;
    // Set before the path is handed on, since setResourcePath makes snapshot and button for this
    // kind only.
    m_kind = KindWebPage;
    if (fromImport)
        setResourcePath(path);
    else
        copyIntoResources(path);
}

// Web media is kept as an address; no file is copied into the resources.
void LmDocumentItem::setWebMedia(const QString& url, const QString& name)
{
    m_url = url;
    m_name = name;
    m_kind = KindWebMedia;
    loadIcon(iconOf(m_kind, name));
    prepareGeometryChange();
    layoutCard();
    update();
}

void LmDocumentItem::copyIntoResources(const QString& path)
{
    // The callback may run after the card has been deleted. Until it runs, the card's path is
    // unchanged, which for a new card means empty.
    QPointer<LmDocumentItem> self(this);
    LmMainController::getInstance()->insertResource(path, [self](const QString&, const QString& resourceName) {
        if (!self)
            return;
        const QString dir = LmMainController::getInstance()->getResourceDirPath();
        // The path is built from the name the resource store hands back, not from the original
        // file's name.
        self->setResourcePath(dir + QLatin1Char('/') + resourceName);
    });
}

void LmDocumentItem::setResourcePath(const QString& path)
{
    m_resourceName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    m_path = path;
    if (m_kind == KindWebPage) {
        prepareGeometryChange();
        // Read no larger than the card shows it (twice over, for sharp screens).
        QString why;
        m_snapshot = path.isEmpty() ? QPixmap()
                                    : QPixmap::fromImage(LmPictureReader::read(
                                          path, &why, QSize(kSnapshotMaxWidth, kSnapshotMaxHeight) * 2));
        if (m_snapshot.isNull() && !path.isEmpty())
            qCWarning(lmDocumentLog) << "LmDocumentItem: snapshot not shown" << path << why;
        // Scaling keeps the proportions inside the maximum size. A null pixmap has size 0 by 0,
        // for which Qt returns the target size itself, so a card without a snapshot is an empty
        // frame of the maximum size.
        const QSize size = m_snapshot.size().scaled(kSnapshotMaxWidth, kSnapshotMaxHeight, Qt::KeepAspectRatio);
        // Centred on the item's origin: 200 by 100 gives a rectangle from (-100, -50).
        m_cardRect = QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), QSizeF(size));
        // Made once and reused when the path changes again. The handler reads m_url at click time,
        // so an address set later is the one opened.
        if (!m_webButton) {
            m_webButton = new WebGraphicsObject(this);
            // Qt's default press handler ignores a left press on an item that is neither
            // selectable nor movable, and the button would then receive no release and never
            // report a click.
            m_webButton->setFlag(ItemIsSelectable, true);
            m_webButton->setCacheMode(DeviceCoordinateCache);
            connect(m_webButton, &WebGraphicsObject::clicked, this, [this] { emit showWebPage(m_url); });
        }
        m_webButton->show();
        placeWebButton();
    }
    update();
}

void LmDocumentItem::layoutCard()
{
    const QFontMetrics metrics(QApplication::font());
    // The height of 10000 leaves the wrapped text free to grow, so the card's width alone decides
    // the line breaks.
    const QRect name = metrics.boundingRect(QRect(0, 0, int(kCardWidth), 10000), kTextFlags, m_name);
    m_nameRect = QRectF(name);
    // The card grows with its name: a name 30 high gives 30 plus the icon height, with the icon
    // flush to the top and the name flush to the bottom.
    m_cardRect = QRectF(0, 0, kCardWidth, name.height() + kIconHeight);
    m_iconRect = QRectF(0, 0, kIconWidth, kIconHeight);
    // The card is centred on the origin first, because the name and icon rectangles are aligned to
    // it afterwards.
    m_cardRect.moveCenter(QPointF(0, 0));
    m_nameRect.moveCenter(m_cardRect.center());
    m_nameRect.moveBottom(m_cardRect.bottom());
    m_iconRect.moveCenter(m_cardRect.center());
    m_iconRect.moveTop(m_cardRect.top());
}

void LmDocumentItem::placeWebButton()
{
    if (!m_webButton)
        return;
    // The button's position is its top left corner, so its size is subtracted along with the
    // margin: a card ending at (150, 100) puts it at (100, 50), leaving 10 free to the right and
    // below.
    m_webButton->setPos(m_cardRect.bottomRight() - QPointF(kButtonInset + kButtonSize, kButtonInset + kButtonSize));
}

QString LmDocumentItem::uuidText() const
{
    return LmItem::uuidText(uuid());
}

// Gives the file to hand to the system, or an empty text if there is none. Kinds outside the four
// document kinds, names that are not plain and files that do not exist all give the empty text.
QString LmDocumentItem::systemOpenFile() const
{
    if (m_kind != KindPdf && m_kind != KindWord && m_kind != KindSheet && m_kind != KindText)
        return QString();
    // Only the name is taken from the stored path; the folder is the resource folder in use now.
    const QString name = QFileInfo(m_path).fileName();
    if (!lmIsPlainName(name))
        return QString();
    const QString resDir = LmMainController::getInstance()->getResourceDirPath();
    const QString folder = QFileInfo(resDir).canonicalFilePath();
    // The canonical path resolves links and dot segments, and is empty if the file does not exist.
    const QString file = QFileInfo(QDir(resDir).filePath(name)).canonicalFilePath();
    // The slash after the folder matters: without it "/res2/a.pdf" would count as lying in "/res".
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(folder + QLatin1Char('/')) || !QFileInfo(file).isFile())
        return QString();
    return file;
}

QRectF LmDocumentItem::boundingRect() const
{
    return m_cardRect;
}

void LmDocumentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_kind == KindWebPage) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (!m_snapshot.isNull())
            painter->drawPixmap(m_cardRect.toRect(), m_snapshot);
        // The grey frame is drawn with or without a snapshot, so a card whose picture is missing
        // can still be seen.
        painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_cardRect);
        return;
    }
    // A card that has not been given an icon yet draws nothing.
    if (!m_renderer)
        return;
    m_renderer->render(painter, m_iconRect);
    // The file name in the page's ink: it shows on a dark page as on a
    // light one, and follows the page's colour.
    painter->setPen(lmInkColor(QGraphicsItem::scene()));
    painter->drawText(m_nameRect, kTextFlags, m_name);
}

int LmDocumentItem::type() const
{
    return Type;
}

void LmDocumentItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    switch (m_kind) {
    case KindSlides:
        // The path goes along with the address because a card without a preview address needs its
        // file for the check.
        emit showPPTRender(m_url, m_name, m_path, uuidText());
        break;
    // A web page opens through its button; a double click on the snapshot does nothing here.
    case KindWebPage:
        break;
    case KindWebMedia:
        emit showWebMedia(m_url);
        break;
    default: {
        const QString file = systemOpenFile();
        if (!file.isEmpty())
            LmDialogHelper::openUrl(QUrl::fromLocalFile(file));
        else
            qCDebug(lmDocumentLog) << "LmDocumentItem: nothing to open for" << m_kind << m_path;
        break;
    }
    }
    QGraphicsItem::mouseDoubleClickEvent(event);
}

QVariant LmDocumentItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt passes the new scene as the value, and null means the card has left its page. Undoing the
    // insertion counts as leaving too.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene*>() && m_kind == KindSlides)
        emit removePPT(uuidText());
    QVariant v = value;
    // The delegate may alter the value, and both base classes get the altered one, so its answer
    // is what Qt applies.
    if (delegate())
        v = delegate()->itemChange(change, value);
    LmGraphicsItem::itemChange(change, v);
    return QGraphicsItem::itemChange(change, v);
}

// Resizes around the card's centre. Only web pages keep the given size; other cards are laid out
// again from their name and fixed width.
void LmDocumentItem::resize(double width, double height)
{
    prepareGeometryChange();
    const QPointF center = m_cardRect.center();
    m_cardRect.setSize(QSizeF(width, height));
    m_cardRect.moveCenter(center);
    if (m_kind != KindWebPage)
        layoutCard();
    update();
    // Follows the final rectangle, so the button stays in the bottom right corner.
    placeWebButton();
    LmResizableGraphicsItem::resize(width, height);
}

QSizeF LmDocumentItem::size() const
{
    return m_cardRect.size();
}

// Gives null while LmDataCanDelete is false, which is how the constructor leaves it, so callers
// must expect null. A copy belongs to the caller and is in no scene yet.
LmItem* LmDocumentItem::deepCopy() const
{
    if (!data(LmDataCanDelete).toBool())
        return nullptr;
    auto* copy = new LmDocumentItem(nullptr);
    copyItemParameters(copy);
    return copy;
}

void LmDocumentItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmDocumentItem*>(target);
    if (!other)
        return;
    // The kind goes first: setResourcePath below depends on it to build the copy's own snapshot
    // and button.
    other->m_kind = m_kind;
    other->m_name = m_name;
    other->m_path = m_path;
    other->m_url = m_url;
    other->m_snapshot = m_snapshot;
    other->setResourcePath(m_path);
    other->setPos(pos());
    other->setZValue(zValue());
    other->setTransform(transform());
    if (delegate() && other->delegate()) {
        // Web page cards carry other flags than the constructor's, so the copy takes them over
        // from the source.
        other->delegate()->setLmFlags(delegate()->lmflags());
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            other->delegate()->setSuperLinkInfo(link, false);
    }
    LmItem::copyItemParameters(target);
}

void LmDocumentItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    // Six significant digits are kept: a width of 123.4567 is written as 123.457.
    LmQtConvert::insertDomString(doc, element, QStringLiteral("width"), QString::number(m_cardRect.width(), 'g', 6));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("height"),
                                 QString::number(m_cardRect.height(), 'g', 6));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("center"),
                                 LmQtConvert::pointFToString(m_cardRect.center()));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("name"), m_name);
    // The kind is stored as its number, so renumbering the kinds would change the meaning of saved
    // pages.
    LmQtConvert::insertDomString(doc, element, QStringLiteral("type"), QString::number(m_kind));
    // Only the file name is stored; importItemXml puts the folder in front, so a page can be read
    // from another place.
    LmQtConvert::insertDomString(doc, element, QStringLiteral("path"),
                                 m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName());
    LmQtConvert::insertDomString(doc, element, QStringLiteral("url"), m_url);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmDocumentItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    // A missing or unreadable number gives 0.
    m_kind = LmQtConvert::readDomString(element, QStringLiteral("type")).toInt();
    const QString fileName = LmQtConvert::readDomString(element, QStringLiteral("path"));
    // Without a folder from the caller the file is looked for in the running program's resource
    // folder.
    const QString folder = resDir.isEmpty() ? LmMainController::getInstance()->getResourceDirPath() : resDir;
    QString path;
    // A name that carries more than a plain file name is refused and the card is read without a
    // file, so a stored page cannot point outside the folder.
    if (lmIsPlainName(fileName))
        path = QDir::toNativeSeparators(folder + QLatin1Char('/') + fileName);
    else if (!fileName.isEmpty())
        qCWarning(lmDocumentLog) << "LmDocumentItem: a card's file is no plain name, the card has none:" << fileName;
    m_url = LmQtConvert::readDomString(element, QStringLiteral("url"));
    if (m_kind == KindWebPage) {
        if (LmGraphicsItemDelegate* d = delegate())
            d->setLmFlags(kWebPageFlags);
        setData(LmDataGroupable, true);
        // Comes before the stored size is applied, because it sets the rectangle from the
        // snapshot; in the other order the size saved with the page would be lost.
        setResourcePath(path);
        const qreal width = LmPictureReader::storedLength(
            LmQtConvert::readDomString(element, QStringLiteral("width")).toDouble());
        const qreal height = LmPictureReader::storedLength(
            LmQtConvert::readDomString(element, QStringLiteral("height")).toDouble());
        const QPointF center = LmQtConvert::stringToPointF(LmQtConvert::readDomString(element, QStringLiteral("center")));
        prepareGeometryChange();
        m_cardRect = QRectF(0, 0, width, height);
        m_cardRect.moveCenter(center);
        // The button was placed for the snapshot's default size and has to move to the restored
        // corner.
        placeWebButton();
    } else if (m_kind == KindWebMedia) {
        m_name = LmQtConvert::readDomString(element, QStringLiteral("name"));
        loadIcon(iconOf(m_kind, m_name));
        prepareGeometryChange();
        layoutCard();
        update();
    } else {
        // Derives the kind again from the file's suffix, which replaces the stored number, and
        // sets the name to the resource file's name. The stored name is therefore read afterwards.
        setDocumentFile(path, true);
        m_name = LmQtConvert::readDomString(element, QStringLiteral("name"));
    }
    // The name has changed since the last layout, and its height decides the card's height.
    if (m_kind != KindWebPage) {
        prepareGeometryChange();
        layoutCard();
    }
    importBaseXml(doc, element);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmDocumentItem::exportName() const
{
    return QLatin1String(LmItemKind::DocumentElement);
}

// Hides QGraphicsItem::scene() with a typed version; it gives null if the card is in no scene or
// in one of another class.
LmCoreGraphicsScene* LmDocumentItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene());
}

QStringList LmDocumentItem::getResourceList() const
{
    // A card without a file gives an empty list, not a list holding an empty name.
    return m_resourceName.isEmpty() ? QStringList() : QStringList(m_resourceName);
}

QString LmDocumentItem::animationTypeName() const
{
    return QObject::tr("Document");
}
