/*
 * Shows a grid widget on a board page through a graphics proxy and keeps the two the same size:
 * after the grid has resized itself it emits SigUpdateItem, and slotUpdateItem passes the new size
 * on. Mouse presses and releases come here first, to select the table and count quiet clicks, and
 * then go on to the grid; losing the selection ends cell editing again. Copying and reading from a
 * page follow the same order, because later steps build on earlier ones: resize mode, createTable,
 * colours, cells and spans, item size, and only then the position.
 */
#include "LmTableItem.h"

#include "LmTableCells.h"
#include "LmTableGlobal.h"
#include "LmTableItemWidget.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmQtConvert.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

namespace {

constexpr int kDelegateFlags = 0x14A0;
// An element without this entry is read with its cell text taken as not escaped.
const QString kEscapedMarker = QStringLiteral("cellsEscaped");

int scenario()
{
    return LmMainController::getInstance()->getScenarioType();
}

// Text that is no whole number, an empty one included, counts as 0; importItemXml relies on this
// and lets createTable raise such a count to 1.
int readCount(const QDomElement* element, const QString& name)
{
    return LmQtConvert::readDomString(element, name).toInt();
}

} // namespace

LmTableItem::LmTableItem(QGraphicsItem* parent) : QGraphicsProxyWidget(parent)
{
    setAcceptHoverEvents(true);
    setDelegate(new LmGraphicsItemDelegate(this, nullptr, kDelegateFlags));
    // With this flag Qt also reports moves and transforms to itemChange, which hands them on to
    // the delegate.
    setFlag(ItemSendsGeometryChanges, true);
    for (int key : {LmDataMovable, LmDataHasFrame, LmDataResizable, LmDataCanCopy})
        setData(key, true);
    setFlag(ItemIsSelectable, true);
    setData(LmDataKind, LmKindBoardItem);
    setAcceptTouchEvents(true);
    LmTableItem::setUuid(QUuid::createUuid());
    m_grid = new LmTableItemWidget;
    // The proxy takes ownership of the grid here, so the destructor has nothing to delete.
    setWidget(m_grid);
    connect(m_grid, &LmTableItemWidget::SigUpdateItem, this, &LmTableItem::slotUpdateItem);
    setSupportPropertyPageType(LmTable::PropertyPageFlags);
}

LmTableItem::~LmTableItem() = default;

LmTableItemWidget* LmTableItem::grid() const
{
    return m_grid;
}

// The grid limits the counts and fixes its own size first; the proxy then takes over whatever size
// came out.
void LmTableItem::createTable(int rows, int cols)
{
    m_grid->createTable(rows, cols);
    resize(m_grid->size());
}

void LmTableItem::setCellsBackground(const QVariant& indexes, const QVariant& colour)
{
    m_grid->setCellsBackground(indexes, colour);
}

int LmTableItem::clickCount() const
{
    return m_clickCount;
}

// By the time the signal arrives the grid already has its new size, so size() can be read
// directly. The null rectangle asks for a repaint of the whole item.
void LmTableItem::slotUpdateItem()
{
    resize(m_grid->size());
    update(QRectF());
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->update();
}

// Shifted by half a pixel but not enlarged: a table of 200 x 100 covers -0.5 to 199.5 across and
// -0.5 to 99.5 down.
QRectF LmTableItem::boundingRect() const
{
    // The proxy's own size, which changes only through setGeometry (with
    // the scene told beforehand), not the grid's, which changes first:
    // the scene's index must never hold a stale rectangle.
    return QRectF(QPointF(-0.5, -0.5), size());
}

// The mask calls at both ends run even when nothing is drawn between them. While preparing, a
// shown mask hides the table; in class a masked table is still drawn if the painter has a clip; in
// other scenarios nothing is drawn.
void LmTableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    const bool masked = LmGraphicsItem::getItemData(this, LmDataMaskShown).toBool();
    bool draw = false;
    switch (scenario()) {
    case LmScenarioPrepare:
        draw = !masked;
        break;
    case LmScenarioClassing:
        draw = painter->hasClipping() || !masked;
        break;
    default:
        draw = false;
        break;
    }
    if (draw && m_grid->isVisible()) {
        // The page's picture shows the cells, not the frame of those being
        // edited.
        auto* page = qobject_cast<LmGraphicsScene*>(scene());
        // A scene of another type gives a null page and counts as ordinary drawing. Picture mode
        // has to be switched off again after the grid is painted, since that second call brings
        // the hidden add buttons back.
        const bool picture = page && page->isDrawingPicture();
        if (picture)
            m_grid->setPictureMode(true);
        QGraphicsProxyWidget::paint(painter, option, widget);
        if (picture)
            m_grid->setPictureMode(false);
        m_grid->paintOuterLines(painter);
    }
    endDrawMask(painter, option, widget);
}

int LmTableItem::type() const
{
    return Type;
}

// The id is held twice, in LmItem and as item data. Both are set here so that they cannot drift
// apart.
void LmTableItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, uuid);
}

// The copy has no parent and is in no scene yet; placing it is up to the caller.
LmItem* LmTableItem::deepCopy() const
{
    auto* copy = new LmTableItem;
    copyItemParameters(copy);
    return copy;
}

void LmTableItem::copyItemParameters(LmItem* target) const
{
    // For a target that is no table nothing is copied, not even the part LmItem handles.
    auto* other = dynamic_cast<LmTableItem*>(target);
    if (!other)
        return;
    LmTableItemWidget* g = other->grid();
    // The mode goes first because createTable reads it to choose how the column headers size
    // themselves.
    g->setResizeMode(m_grid->resizeMode());
    g->createTable(m_grid->rowCount(), m_grid->columnCount());
    g->setTableColor(m_grid->tableColor());
    g->showAddButtons(false);
    g->setLineColor(m_grid->lineColor());
    // Sizes, cells and spans as they are shown.
    g->restore(m_grid->snapshot());
    other->resize(g->size());
    other->setPos(pos());
    other->setTransform(transform());
    other->setZValue(zValue());
    // An empty link is not passed on, so the copy's delegate is left as it was built.
    const QVariantMap link = delegate() ? delegate()->getSuperLinkInfo() : QVariantMap();
    if (!link.isEmpty() && other->delegate())
        other->delegate()->setSuperLinkInfo(link, false);
    LmItem::copyItemParameters(target);
    copyMaskLayer(other);
}

QString LmTableItem::cellsToString() const
{
    return LmTableCells::toString(m_grid->model());
}

// An empty string leaves the cells as they are. In the mode that fits rows, the heights are
// computed from the text just read, because exportItemXml itself writes no row heights.
void LmTableItem::cellsFromString(const QString& text, bool escaped)
{
    if (text.isEmpty())
        return;
    LmTableCells::fromString(m_grid->model(), text, escaped);
    if (m_grid->resizeMode() == LmTable::ResizeRowsFit)
        m_grid->fitRowsToText();
}

// ---------------------------------------------------------------- page format

void LmTableItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    // Only counts, colours, mode, text and spans are written here, not section sizes, so the
    // reader has to rebuild those.
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("rowCount"), QString::number(m_grid->rowCount()));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("colCount"), QString::number(m_grid->columnCount()));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("tableColor"), QString::number(m_grid->tableColor()));
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("Pos"), pos());
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("lineColor"), m_grid->lineColor());
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("ResizeMode"), m_grid->resizeMode());
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("cells"), cellsToString());
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("spanInfo"), m_grid->getSpanInfo());
    // Tells this board's reader that free text in "cells" is escaped.
    LmQtConvert::insertDomString(doc, element, kEscapedMarker, QStringLiteral("1"));
    LmItem::exportItemXml(doc, element, resDir);
}

void LmTableItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    const int rows = readCount(element, QStringLiteral("rowCount"));
    const int cols = readCount(element, QStringLiteral("colCount"));
    const int scheme = readCount(element, QStringLiteral("tableColor"));
    const QPointF at = LmQtConvert::stringToPointF(LmQtConvert::readDomString(element, QStringLiteral("Pos")));
    const QColor line = LmQtConvert::stringToColor(LmQtConvert::readDomString(element, QStringLiteral("lineColor")));
    const int mode = readCount(element, QStringLiteral("ResizeMode"));
    // Must come before createTable, which sets up the headers by this mode.
    m_grid->setResizeMode(mode);
    // With a limit of 50 each way, a table of 60 x 10 is reported as showing its first 50 x 10.
    if (rows > LmTable::MaxRows || cols > LmTable::MaxCols) {
        // Shown cut; the lesson keeps the whole table while it is not changed.
        const QString notShown = tr("A table of %1 x %2 cells shows its first %3 x %4.")
                                     .arg(rows)
                                     .arg(cols)
                                     .arg(qMin(rows, LmTable::MaxRows))
                                     .arg(qMin(cols, LmTable::MaxCols));
        qCWarning(lmTableLog) << notShown;
        keepElementRead(*element, notShown);
    } else if (rows < 1 || cols < 1) {
        // Counts below 1 are only logged: 0 x 3 is read as 1 x 3, and the element is not kept for
        // it.
        qCWarning(lmTableLog) << "table of" << rows << "x" << cols << "cells read as" << qBound(1, rows, LmTable::MaxRows)
                              << "x" << qBound(1, cols, LmTable::MaxCols);
    }
    m_grid->createTable(rows, cols); // clamped to 1..50 before anything is made
    m_grid->setTableColor(scheme);
    m_grid->showAddButtons(false);
    m_grid->setLineColor(line);
    const bool escaped = LmQtConvert::readDomString(element, kEscapedMarker) == QLatin1String("1");
    cellsFromString(LmQtConvert::readDomString(element, QStringLiteral("cells")), escaped);
    m_grid->setSpanInfo(LmQtConvert::readDomString(element, QStringLiteral("spanInfo")));
    resize(m_grid->size());
    // Placed once the grid has its size: resizing the grid would round the
    // position to whole pixels.
    setPos(at);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmTableItem::exportName() const
{
    return QString::fromLatin1(LmTable::Element);
}

// The base class is named so that the call does not come back to this method. The result is null
// outside a scene and in a scene of another type.
LmCoreGraphicsScene* LmTableItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsProxyWidget::scene());
}

QMap<int, QVariant> LmTableItem::getLmPropertys() const
{
    return m_grid->getTablePropertys();
}

QVariant LmTableItem::getLmProperty(const int& id) const
{
    return m_grid->getTableProperty(id);
}

void LmTableItem::setLmProperty(const int& id, const QVariant& value)
{
    m_grid->setTableProperty(id, value);
}

QString LmTableItem::animationTypeName() const
{
    return tr("Table");
}

// ---------------------------------------------------------------- selection and editing

void LmTableItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Kept so that the release can tell a click from a drag.
    m_pressPos = event->pos();
    // The proxy hands presses to the grid and never selects: a table not
    // selected is selected here, as the board selects its other items, or it
    // could never be edited, moved or deleted again once left.
    if (event->button() == Qt::LeftButton && !isSelected() && (flags() & ItemIsSelectable)
        && data(LmDataSelectable).toBool()) {
        // Without Ctrl the other items lose their selection first; clearing after setSelected
        // would drop this table too.
        if (QGraphicsScene* page = QGraphicsProxyWidget::scene(); page && !(event->modifiers() & Qt::ControlModifier))
            page->clearSelection();
        setSelected(true);
    }
    QGraphicsProxyWidget::mousePressEvent(event);
}

void LmTableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Only a release at exactly the pressed point counts. On an unselected table the first press
    // selects and its release counts 1; the next quiet click makes 2 and opens the cells. A drag
    // in between neither counts nor resets.
    if (scenario() == LmScenarioPrepare && isSelected() && event->pos() == m_pressPos) {
        if (++m_clickCount >= 2) {
            m_grid->setCellEditable(true);
            setData(LmDataMovable, false);
            setData(LmDataSelectable, false);
            m_clickCount = 0;
        }
    }
    QGraphicsProxyWidget::mouseReleaseEvent(event);
}

// Takes back what the second quiet click switched on, and forgets a single click already counted,
// so that editing needs two new ones.
void LmTableItem::leaveEditing()
{
    m_clickCount = 0;
    m_grid->setCellEditable(false);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
}

// Qt calls this from the constructor too, when flags are set and m_grid is still null, so the grid
// is touched only on selection changes. Of the three handlers at the end, only the proxy's result
// is returned to Qt.
QVariant LmTableItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSelectedHasChanged) {
        const int s = scenario();
        if (s == LmScenarioClassing) {
            m_grid->showAddButtons(false);
            m_grid->setCellEditable(false);
        } else if (s == LmScenarioPrepare && isSelected()) {
            m_grid->showAddButtons(true);
        }
        // The board takes the selection away and gives it back while it
        // draws a page's picture; only a table still unselected once that
        // is over leaves editing.
        if (!isSelected()) {
            // Runs once control is back in the event loop and checks the selection again. With
            // this item as context, the call is dropped if the item is deleted first.
            QTimer::singleShot(0, this, [this] {
                if (isSelected())
                    return;
                if (scenario() == LmScenarioPrepare)
                    m_grid->showAddButtons(false);
                leaveEditing();
            });
        }
    }
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(change, value);
    LmGraphicsItem::itemChange(change, value);
    return QGraphicsProxyWidget::itemChange(change, value);
}
