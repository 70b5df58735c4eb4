/*
 * Gives activity items their press, drag and release handling, and adds a picture with a word over
 * it for the kinds that show one. While an item runs, a press raises it and notes the pointer,
 * moves shift it in steps and restart a rest timer, and virtual hooks let a kind react at each
 * stage. The size lives in m_size alone, and the text is laid out from it after each resize. A
 * background is shown from the given path first, and the path is switched to the copy in the
 * document's resources once that copy is reported.
 */
#include "LmActivitieBaseItem.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmLessonNames.h"
#include "LmActivitiesBaseObject.h"
#include "LmActivityUndo.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"

#include <QApplication>
#include <QCursor>
#include <QDomElement>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTimer>
#include <QUuid>

namespace {
// Item data the board core reads that has no name of its own.
constexpr int kDataResizeLocked = 27;
} // namespace

// ---- LmActivitieBaseItem ---------------------------------------------------------

LmActivitieBaseItem::LmActivitieBaseItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setData(LmDataKind, LmKindBoardItem);
    setData(LmDataHasFrame, true);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
    setData(LmDataCanCopy, false);
    setData(kDataResizeLocked, false);
    setData(LmDataCanDelete, false);
    setData(LmDataExportable, false);
    // Without this flag Qt does not report position changes to itemChange, and the delegate would
    // miss moves made through setPos. Setting flags already calls itemChange, before a delegate
    // exists.
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemIsSelectable, true);
    setCursor(Qt::SizeAllCursor);
    setCommonRightMenuType(0);
    setSupportPropertyPageType(LmActivities::PropertyPage);
    LmActivitieBaseItem::setUuid(QUuid::createUuid());
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, 0));
    // A child of the item, so it is destroyed with it. Being single-shot and restarted by each
    // accepted move, it fires once, after the last one.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
    // The lambda calls the virtual hook when the timer fires, so a kind's own dragSettled runs
    // although the connection is made in the base constructor.
    connect(m_settle, &QTimer::timeout, this, [this] { dragSettled(); });
}

LmActivitieBaseItem::~LmActivitieBaseItem() = default;

QSizeF LmActivitieBaseItem::sizeF() const { return m_size; }

void LmActivitieBaseItem::setSizeF(const QSizeF& size)
{
    if (qFuzzyCompare(size.width(), m_size.width()) && qFuzzyCompare(size.height(), m_size.height()))
        return;
    // Must come before m_size changes: boundingRect reads m_size, and the scene has to see the old
    // rectangle to clear and reindex it.
    prepareGeometryChange();
    m_size = size;
    emit sizeFChanged();
}

QString LmActivitieBaseItem::basePath() const { return m_basePath; }

void LmActivitieBaseItem::setBasePath(const QString& path)
{
    if (path == m_basePath)
        return;
    m_basePath = path;
    emit basePathChanged();
}

double LmActivitieBaseItem::frame() const { return m_frame; }

// Animations made by createFrameAnimation arrive here through the "frame" property. An equal value
// is dropped before applyFrame, so setting 0.0 on a new item, whose frame is already 0.0, does not
// reach the hook.
void LmActivitieBaseItem::setFrame(double value)
{
    if (qFuzzyCompare(value, m_frame))
        return;
    m_frame = value;
    emit frameChanged();
    applyFrame(value);
}

QPointF LmActivitieBaseItem::itemPos() const { return pos(); }

// The signal is sent even when the position is the same. A drag moves the item through setPos and
// does not send it.
void LmActivitieBaseItem::setItemPos(const QPointF& p)
{
    setPos(p);
    emit itemPosChanged();
}

QString LmActivitieBaseItem::aId() const { return m_aId; }
void LmActivitieBaseItem::setAId(const QString& id) { m_aId = id; }
int LmActivitieBaseItem::aIndex() const { return m_aIndex; }
void LmActivitieBaseItem::setAIndex(int index) { m_aIndex = index; }
LmActivitiesBaseObject* LmActivitieBaseItem::activityObject() const { return m_activity.data(); }
// Held through a QPointer: the item does not own the activity, and activityObject() answers null
// once that object is destroyed.
void LmActivitieBaseItem::setActivityObject(LmActivitiesBaseObject* object) { m_activity = object; }
QPointF LmActivitieBaseItem::originPos() const { return m_originPos; }
bool LmActivitieBaseItem::isRunning() const { return m_running; }
bool LmActivitieBaseItem::isDraggable() const { return m_draggable; }
bool LmActivitieBaseItem::isPressed() const { return m_pressed; }
QTimer* LmActivitieBaseItem::settleTimer() const { return m_settle; }

// Turns off both the item's own dragging and Qt's selection. With neither flag set, Qt ignores the
// press after itemPressed has run, so the item does not keep the mouse for a drag.
void LmActivitieBaseItem::setFixedState()
{
    if (delegate())
        delegate()->setLmFlags(0);
    setFlag(ItemIsMovable, false);
    m_draggable = false;
    setFlag(ItemIsSelectable, false);
    setData(LmDataResizable, false);
    setData(LmDataNoHandles, true);
    setData(LmDataMovable, false);
    setData(LmDataSelectable, false);
}

void LmActivitieBaseItem::setDragState()
{
    if (delegate())
        delegate()->setLmFlags(0);
    // The item is moved by mouseMoveEvent here, under m_draggable. Qt's own moving stays off in
    // all three states.
    setFlag(ItemIsMovable, false);
    // Selectable stays on: Qt's press handling only grabs the mouse for a
    // movable or selectable item, and the drag needs the grab.
    m_draggable = true;
    setData(LmDataResizable, true);
    setData(LmDataNoHandles, true);
    setData(LmDataMovable, false);
    setData(LmDataSelectable, false);
}

// Differs from the drag state in that Qt's selectable flag is switched on again, as needed after
// setFixedState, and the board's movable and selectable data are true. The board reads the data,
// the mouse handlers read m_draggable.
void LmActivitieBaseItem::setEditState()
{
    if (delegate())
        delegate()->setLmFlags(0);
    setFlag(ItemIsMovable, false);
    m_draggable = true;
    setFlag(ItemIsSelectable, true);
    setData(LmDataResizable, true);
    setData(LmDataNoHandles, true);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
}

// Without a page of type LmGraphicsScene, or with a null probe, the list is empty. An item
// collides with itself in Qt, so a probe that is an activity item in the page's list is part of
// the answer and the caller must leave it out.
QList<QGraphicsItem*> LmActivitieBaseItem::collidingActivityItems(QGraphicsItem* probe) const
{
    QList<QGraphicsItem*> list;
    auto* page = qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene());
    if (!page || !probe)
        return list;
    for (QGraphicsItem* item : page->getFastAccessItems()) {
        if (dynamic_cast<LmActivitieBaseItem*>(item) && probe->collidesWithItem(item, Qt::IntersectsItemBoundingRect))
            list << item;
    }
    return list;
}

void LmActivitieBaseItem::setRunning(bool running) { m_running = running; }
// This and the empty hooks below let a kind override just the stages it needs. The mouse handlers
// call them without checks, and an override need not call these versions.
void LmActivitieBaseItem::resetItem() {}
void LmActivitieBaseItem::applyFrame(double value) { Q_UNUSED(value) }
void LmActivitieBaseItem::itemPressed(QGraphicsSceneMouseEvent* event) { Q_UNUSED(event) }
void LmActivitieBaseItem::itemMoved(QGraphicsSceneMouseEvent* event) { Q_UNUSED(event) }
void LmActivitieBaseItem::itemReleased(QGraphicsSceneMouseEvent* event) { Q_UNUSED(event) }
void LmActivitieBaseItem::setOriginPos(const QPointF& pos) { m_originPos = pos; }
void LmActivitieBaseItem::dragSettled() {}

// The item's origin is its top left corner, so pos() is that corner in the parent's coordinates
// and resizing grows the item to the right and down.
QRectF LmActivitieBaseItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void LmActivitieBaseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(painter) Q_UNUSED(option) Q_UNUSED(widget)
}

int LmActivitieBaseItem::type() const { return Type; }

LmItem* LmActivitieBaseItem::deepCopy() const
{
    return nullptr;
}

void LmActivitieBaseItem::copyItemParameters(LmItem* target) const { Q_UNUSED(target) }

void LmActivitieBaseItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("AId"), m_aId);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("AIndex"), QString::number(m_aIndex));
}

// Reads back the two identifiers that exportItemXml writes, under the same element names. An
// AIndex that is not a number becomes 0, the result of toInt.
void LmActivitieBaseItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    importBaseXml(doc, element);
    m_aId = LmQtConvert::readDomString(element, QStringLiteral("AId"));
    m_aIndex = LmQtConvert::readDomString(element, QStringLiteral("AIndex")).toInt();
}

LmCoreGraphicsScene* LmActivitieBaseItem::scene() const
{
    // The qualified call is needed: plain scene() would call this override again without end. The
    // answer is null for an item on no scene or on a scene of another type.
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene());
}

bool LmActivitieBaseItem::supportItemAnimation() const { return true; }

// A press is handled here just for the left button on a running item, but it is passed on to Qt in
// every case, since Qt decides there whether the item keeps the mouse.
void LmActivitieBaseItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_running) {
        if (m_draggable) {
            if (auto* page = qobject_cast<LmGraphicsScene*>(QGraphicsItem::scene())) {
                // Finds a level above the items of the same type. With this item at 3 and others
                // at 5 and 2, z becomes 6. The item itself is in the list, so alone at 3 it goes
                // to 4.
                qreal z = zValue();
                for (QGraphicsItem* item : page->items(Qt::DescendingOrder)) {
                    if (item->type() == type() && item->zValue() >= z)
                        z = item->zValue() + 1;
                }
                if (!qFuzzyCompare(z, zValue()))
                    LmGraphicsItem::assignZValue(this, z);
            }
        }
        m_lastScenePos = event->scenePos();
        // Set before the hook, so isPressed() is already true inside itemPressed.
        m_pressed = true;
        itemPressed(event);
    }
    QGraphicsItem::mousePressEvent(event);
}

// The drag distance applies to every step, not just the first. With a distance of 10, a pointer
// 4,3 from the last point (length 7) is ignored and the point kept; at 8,6 (length 14) the item
// moves by the whole 8,6, so no travel is lost.
void LmActivitieBaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed || !m_running)
        return;
    const QPointF p = event->scenePos();
    const QPointF step = p - m_lastScenePos;
    if (step.manhattanLength() <= QApplication::startDragDistance())
        return;
    const QPointF to = pos() + step;
    m_lastScenePos = p;
    // An item that is not draggable stays where it is, yet the delegate, the rest timer and
    // itemMoved below still follow the pointer.
    if (m_draggable)
        setPos(to);
    if (delegate())
        delegate()->itemChange(ItemPositionHasChanged, QVariant());
    // Starting a running timer begins its time again. With accepted steps at 0 and 150 ms,
    // dragSettled comes at 350 ms. The release does not stop the timer, so dragSettled can come
    // after itemReleased.
    m_settle->start();
    itemMoved(event);
}

void LmActivitieBaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The hook runs while isPressed() is still true. The flag is cleared below even if the
    // activity stopped running during the press.
    if (m_pressed && m_running)
        itemReleased(event);
    m_pressed = false;
    QGraphicsItem::mouseReleaseEvent(event);
}

// The value passes through LmGraphicsItem, then the delegate, then Qt, and each may change what
// the next one sees. The delegate is checked because the constructor's setFlag calls arrive before
// setDelegate.
QVariant LmActivitieBaseItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = LmGraphicsItem::itemChange(change, value);
    if (delegate())
        v = delegate()->itemChange(change, v);
    return QGraphicsItem::itemChange(change, v);
}

QPropertyAnimation* createFrameAnimation(QObject* target, int durationMs)
{
    // The name must match the "frame" property, which the animation writes by that string. The
    // caller still has to set start and end values and start it.
    auto* animation = new QPropertyAnimation(target, "frame", target);
    animation->setDuration(durationMs);
    return animation;
}

// ---- LmActivitieBasePixmapItem ---------------------------------------------------

LmActivitieBasePixmapItem::LmActivitieBasePixmapItem(QGraphicsItem* parent) : LmActivitieBaseItem(parent)
{
    setSupportPropertyPageType(LmActivities::PicturePropertyPage);
    if (delegate()) {
        delegate()->setOperationMode(LmGraphicsItemDelegate::OperationNormal);
        delegate()->setLmFlags(delegate()->lmflags() | LmGraphicsFlagResizeH | LmGraphicsFlagResizeV);
    }
    // A graphics child of the item, so it moves with it and is destroyed with it. The methods
    // below use it without a check and rely on it being made here.
    m_textItem = new LmCommonGraphicsTextItem(this, false);
    m_textItem->setFlag(ItemIsSelectable, false);
    m_textItem->setTextItemEdit(false);
    m_textItem->setMargin(0.0);
    m_textItem->setPos(0, 0);
}

LmActivitieBasePixmapItem::~LmActivitieBasePixmapItem() = default;

QString LmActivitieBasePixmapItem::text() const { return m_textItem->toPlainText(); }

// Compares with m_text, the last text set here or loaded by importItemXml, while text() reads the
// text item itself.
void LmActivitieBasePixmapItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_textItem->setItemText(text);
    emit textChanged();
}

LmCommonGraphicsTextItem* LmActivitieBasePixmapItem::textItem() const { return m_textItem; }
QString LmActivitieBasePixmapItem::backgroundPath() const { return m_backgroundPath; }
QString LmActivitieBasePixmapItem::resourceName() const { return m_resourceName; }
QSizeF LmActivitieBasePixmapItem::baseSizeF() const { return m_baseSize; }
void LmActivitieBasePixmapItem::setBaseSizeF(const QSizeF& size) { m_baseSize = size; }
int LmActivitieBasePixmapItem::offsetY() const { return m_offsetY; }
void LmActivitieBasePixmapItem::setOffsetY(int offset) { m_offsetY = offset; }
bool LmActivitieBasePixmapItem::isBacked() const { return m_backed; }
void LmActivitieBasePixmapItem::setBacked(bool backed) { m_backed = backed; }
bool LmActivitieBasePixmapItem::hasSvgRenderer() const { return m_svg != nullptr; }
const QPixmap& LmActivitieBasePixmapItem::picture() const { return m_picture; }

bool LmActivitieBasePixmapItem::isSvgPath(const QString& path)
{
    // Decides by the ending alone, in either case: "card.SVG" is drawn by the SVG renderer, and
    // the file's content is not looked at.
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

void LmActivitieBasePixmapItem::exportTextXml(QDomDocument* doc, QDomElement* element)
{
    QDomElement child;
    if (!LmQtConvert::createDomElement(doc, element, child, m_textItem->exportName()))
        return;
    m_textItem->exportItemXml(doc, &child, QString());
}

void LmActivitieBasePixmapItem::importTextXml(QDomElement* element)
{
    if (!element)
        return;
    // XML names are case-sensitive: this OffsetY is another element than the offsetY of
    // importItemXml. It must be read before layoutText, which uses it.
    m_offsetY = LmQtConvert::readDomString(element, QStringLiteral("OffsetY")).toInt();
    QDomElement child = element->firstChildElement(m_textItem->exportName());
    if (!child.isNull())
        m_textItem->importItemXml(nullptr, &child, QString());
    layoutText();
    m_textItem->resizeFinished();
}

void LmActivitieBasePixmapItem::changeItemBackground(const QString& path, bool addUndo)
{
    // Taken before the path is overwritten. Just the first picture gives the item its size; later
    // ones are stretched into the size it has. importItemXml sets the path beforehand, so a loaded
    // item keeps its stored size.
    const bool first = m_backgroundPath.isEmpty();
    if (addUndo) {
        qCDebug(lmActivitiesLog) << "add undo";
        // The command needs the former path, so it is made before m_backgroundPath changes.
        if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
            view->pushUndoCommand(new LmActivityUndo(this, m_backgroundPath, path), true);
    }
    m_backgroundPath = path;
    // Read within the bounds every lesson picture keeps; a picture that is
    // refused leaves an empty background and its name in the lesson.
    QString why;
    if (isSvgPath(path)) {
        if (!m_svg)
            m_svg = new QSvgRenderer(this);
        m_svg->load(LmPictureReader::svgData(path, &why));
        if (first) {
            m_baseSize = LmPictureReader::storedSize(m_svg->defaultSize());
            resize(m_baseSize.width(), m_baseSize.height());
        }
        m_picture = QPixmap();
    } else {
        m_picture = QPixmap::fromImage(LmPictureReader::read(path, &why));
        if (first) {
            // A raster picture is shown at half its pixel size: 400 by 300 pixels give an item of
            // 200 by 150. An SVG uses its default size instead.
            m_baseSize = QSizeF(m_picture.width() * 0.5, m_picture.height() * 0.5);
            resize(m_baseSize.width(), m_baseSize.height());
        }
        if (m_svg) {
            // Deleted from the event loop, but the pointer is cleared at once, so paint and
            // hasSvgRenderer stop using the renderer immediately.
            m_svg->deleteLater();
            m_svg = nullptr;
        }
    }
    if (!why.isEmpty())
        qCWarning(lmActivitiesLog) << "activity background not shown:" << path << why;
    update();
    m_textItem->resizeFinished();
    // The copy may finish after the item is gone (its page closed, an undo
    // step dropped): the answer is then ignored.
    QPointer<LmActivitieBasePixmapItem> self(this);
    // Until the answer comes, m_backgroundPath is the path given and m_resourceName the former
    // name, which is what exportItemXml would write.
    LmMainController::getInstance()->insertResource(path, [self](const QString& source, const QString& name) {
        Q_UNUSED(source)
        if (!self)
            return;
        if (!lmIsPlainName(name))
            return; // no copy was made (the file is missing)
        self->m_resourceName = name;
        self->m_backgroundPath = LmMainController::getInstance()->getResourceDirPath() + QLatin1Char('/') + name;
    });
}

void LmActivitieBasePixmapItem::layoutText()
{
    // The offset is scaled with the item: 30 against a natural height of 150 becomes 60 when the
    // item is 300 high. With no natural size yet it is used as it is, which also avoids dividing
    // by zero.
    double top = m_offsetY;
    if (!m_baseSize.isEmpty())
        top = m_offsetY * (sizeF().height() / m_baseSize.height());
    m_textItem->setTopMargin(top);
    m_textItem->resize(sizeF().width(), sizeF().height());
    // A word set to the middle or the bottom of its card is placed against
    // the new height; the top margin alone would leave it at the top.
    const int vertical = m_textItem->getLmProperty(LmPropertyTypeFontVLayout).toInt();
    if (vertical == 2 || vertical == 3)
        m_textItem->resizeFinished();
}

void LmActivitieBasePixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option) Q_UNUSED(widget)
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Only the picture is drawn here, since the text is a child that paints itself. Turning
    // m_backed off hides the picture without dropping it.
    if (m_backed) {
        if (isSvgPath(m_backgroundPath) && m_svg)
            m_svg->render(painter, boundingRect());
        else if (!m_picture.isNull())
            painter->drawPixmap(boundingRect().toRect(), m_picture);
    }
    painter->restore();
}

int LmActivitieBasePixmapItem::type() const { return Type; }

void LmActivitieBasePixmapItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBaseItem::exportItemXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("sizeF"), LmQtConvert::sizeFToString(size()));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("baseSizeF"), LmQtConvert::sizeFToString(m_baseSize));
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isBacked"), m_backed);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("path"), m_resourceName);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("offsetY"), QString::number(m_offsetY));
    QDomElement child;
    if (LmQtConvert::createDomElement(doc, element, child, m_textItem->exportName()))
        m_textItem->exportItemXml(doc, &child, resDir);
}

// The order matters: offset, natural size and path are restored before resize, because resize lays
// out the text from the first two, and a path already set keeps changeItemBackground from taking
// the picture's own size.
void LmActivitieBasePixmapItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBaseItem::importItemXml(doc, element, resDir);
    const QSizeF readSize = LmPictureReader::storedSize(
        LmQtConvert::stringToSizeF(LmQtConvert::readDomString(element, QStringLiteral("sizeF"))));
    m_offsetY = LmQtConvert::readDomString(element, QStringLiteral("offsetY")).toInt();
    QDomElement child = LmQtConvert::getChildDomElement(element, m_textItem->exportName());
    if (!child.isNull())
        m_textItem->importItemXml(doc, &child, resDir);
    m_backed = LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isBacked")));
    // A page names its picture by a bare name inside the document's resources;
    // anything else would carry a file from elsewhere into the lesson.
    const QString name = LmQtConvert::readDomString(element, QStringLiteral("path"));
    if (lmIsPlainName(name)) {
        m_resourceName = name;
        m_backgroundPath = LmMainController::getInstance()->getResourceDirPath() + QLatin1Char('/') + name;
    } else {
        if (!name.isEmpty())
            qCWarning(lmActivitiesLog) << "refused picture name of a page" << name;
        m_resourceName.clear();
        m_backgroundPath.clear();
    }
    // "-1,-1" (no picture's own size yet) stays that; a size is bounded.
    const QSizeF base = LmQtConvert::stringToSizeF(LmQtConvert::readDomString(element, QStringLiteral("baseSizeF")));
    m_baseSize = base.isValid() ? LmPictureReader::storedSize(base) : QSizeF();
    resize(readSize.width(), readSize.height());
    if (m_backed && !m_backgroundPath.isEmpty())
        changeItemBackground(m_backgroundPath, false);
    else
        update();
    layoutText();
    m_textItem->resizeFinished();
    LmItem::importItemXml(doc, element, resDir);
    // Brings m_text in line with the loaded text without sending textChanged.
    m_text = m_textItem->toPlainText();
}

QString LmActivitieBasePixmapItem::exportName() const
{
    return QString::fromLatin1(LmItemKind::ActivityPictureElement);
}

QMap<int, QVariant> LmActivitieBasePixmapItem::getLmPropertys() const { return m_textItem->getLmPropertys(); }
QVariant LmActivitieBasePixmapItem::getLmProperty(const int& id) const { return m_textItem->getLmProperty(id); }
void LmActivitieBasePixmapItem::setLmProperty(const int& id, const QVariant& value) { m_textItem->setLmProperty(id, value); }

QStringList LmActivitieBasePixmapItem::getResourceList() const
{
    // Stays empty until insertResource has reported a copy or a page has supplied a plain name.
    return m_resourceName.isEmpty() ? QStringList() : QStringList(m_resourceName);
}

void LmActivitieBasePixmapItem::operatorItemFrameEnd(const int& n)
{
    Q_UNUSED(n)
    m_textItem->resizeFinished();
}

// The size is stored first because layoutText reads it back. An unchanged size stops setSizeF
// early, but the text is still laid out again, which importItemXml relies on when only the offset
// differs.
void LmActivitieBasePixmapItem::resize(double width, double height)
{
    prepareGeometryChange();
    setSizeF(QSizeF(width, height));
    LmResizableGraphicsItem::resize(width, height);
    update();
    layoutText();
}

QSizeF LmActivitieBasePixmapItem::size() const
{
    return sizeF();
}
