/*
 * Turns pointer input into stroke items or eraser cuts on the current page and records them as
 * undo steps. Mouse calls, tablet and touch events all end in press, move and release of the
 * private class, which keeps one entry per pointer id; remote strokes have a hash of their own but
 * share finishStroke. An eraser gesture gathers the originals it removed and the pieces it made
 * until the last eraser is lifted, then hands both sets to one undo command. The remaining methods
 * save, load, paste and clear the strokes of the page.
 */
#include "LmPenCore.h"

#include "LmStrokeItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsView.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"

#include <QDomDocument>
#include <QGraphicsEllipseItem>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTabletEvent>
#include <QTouchEvent>
#include <cmath>

namespace {

// A press compares this with the number of board items of the page, readSceneXml with the stroke
// elements it has met.
constexpr int kMaxStrokesPerPage = 100000;
constexpr int kMaxRemoteStrokes = 64;

bool isPenStylus(int stylus)
{
    return stylus == LmStylusPen || stylus == LmStylusEraser || stylus == LmStylusHighlighter
           || stylus == LmStylusBrush || stylus == LmStylusStamp;
}

double sane(double width, double fallback)
{
    return std::isfinite(width) && width > 0 ? qBound(LmStrokeItem::MinWidth, width, LmStrokeItem::MaxWidth) : fallback;
}

} // namespace

class LmPenCorePrivate
{
public:
    // State of one pointer from press to release. The eraser flag is settled at the press, so move
    // and release never look at the stylus; last is where the next eraser segment starts.
    struct Pointer
    {
        LmStrokeItem* item = nullptr; // null while erasing
        bool eraser = false;
        QPointF last;
    };

    LmPenCore* q = nullptr;
    // Guarded pointers turn null when their widget is destroyed, so setView and the destructor can
    // test them before removing the event filter.
    QPointer<LmGraphicsView> view;
    QPointer<QWidget> viewport;
    bool canRemote = false;
    bool canRedo = true;
    QColor penColor = Qt::white;
    double penWidth = 3.0;
    QColor markerColor = QColor(0xF8, 0xE7, 0x1C);
    double markerWidth = 9.0;
    double eraserWidth = 30.0;
    QString brushFile;
    double brushWidth = 8.0;
    QString stampFile = QStringLiteral(":/penbase/stamps/star.svg");
    double stampWidth = 48.0;
    int stylus = LmStylusSelect;

    // Keyed by touch point id, or by MouseId and TabletId.
    QHash<int, Pointer> pointers;
    QHash<QString, LmStrokeItem*> remote;

    // The eraser gesture: originals taken off the page, pieces put on it.
    int erasers = 0;
    // Shared by all erasers that are down. The originals are off the page but alive, held by the
    // gesture until an undo command takes them or endErase deletes them; the pieces are already on
    // the page.
    QSet<QGraphicsItem*> erasedOriginals;
    QSet<QGraphicsItem*> erasePieces;
    // Union of the segments swept so far in the gesture; stays empty while the page has no second
    // core.
    QPainterPath eraseArea;
    QGraphicsEllipseItem* cursor = nullptr;

    LmCoreGraphicsScene* page() const { return q->scene(); }

    // The view given to setView wins over the page's own one. The result can be null, so callers
    // test it before pushing a command.
    LmGraphicsView* undoView() const
    {
        if (view)
            return view.data();
        return page() ? page()->getView() : nullptr;
    }

    // One above the first item in descending order: a top item at 7 gives 8, an empty page gives
    // 0. It needs a page, which press and remoteData check for beforehand.
    double topZ() const
    {
        double z = 0;
        const QList<QGraphicsItem*> items = page()->boardItems(Qt::DescendingOrder);
        if (!items.isEmpty())
            z = items.first()->zValue() + 1;
        return std::isfinite(z) ? z : 0;
    }

    // Colour, width and picture are copied into the item here, so later setter calls affect only
    // the strokes that follow. Brush and stamp take the pen's colour but have their own width and
    // file.
    LmStrokeItem* newStroke(int stylus) const
    {
        LmStrokeItem* item = nullptr;
        switch (stylus) {
        case LmStylusHighlighter:
            item = new LmStrokeItem(LmStrokeItem::KindMarker, markerColor, markerWidth);
            break;
        case LmStylusBrush:
            item = new LmStrokeItem(LmStrokeItem::KindBrush, penColor, brushWidth);
            item->setFile(brushFile);
            break;
        case LmStylusStamp:
            item = new LmStrokeItem(LmStrokeItem::KindStamp, penColor, stampWidth);
            item->setFile(stampFile);
            break;
        default:
            item = new LmStrokeItem(LmStrokeItem::KindPen, penColor, penWidth);
            break;
        }
        return item;
    }

    // Answers whether the press was taken. A refused press leaves no entry for the id, so the
    // moves and the release that follow are refused too.
    bool press(int id, const QPointF& pos, bool eraser)
    {
        LmCoreGraphicsScene* s = page();
        if (!s || !std::isfinite(pos.x()) || !std::isfinite(pos.y()))
            return false;
        // A second press without a release closes the first one properly. Overwriting the entry
        // would leave its stroke live, or the eraser count one too high.
        if (pointers.contains(id))
            release(id);
        Pointer p;
        p.last = pos;
        p.eraser = eraser || stylus == LmStylusEraser;
        if (p.eraser) {
            beginErase(pos);
            // A segment of no length, so that a mere tap already erases a disc around the point.
            eraseStep(pos, pos);
        } else {
            if (!isPenStylus(stylus))
                return false;
            if (s->boardItems().size() >= kMaxStrokesPerPage)
                return false;
            p.item = newStroke(stylus);
            p.item->setZValue(topZ());
            p.item->beginStroke(pos);
            s->addItem(p.item);
        }
        pointers.insert(id, p);
        return true;
    }

    // A point that is not finite is refused before it reaches last, so the next eraser segment
    // still starts from the last good position.
    bool move(int id, const QPointF& pos)
    {
        auto it = pointers.find(id);
        if (it == pointers.end() || !std::isfinite(pos.x()) || !std::isfinite(pos.y()))
            return false;
        if (it->eraser) {
            // Sweeping from the previous point leaves no gaps under a fast pointer: a jump from
            // (0,0) to (100,0) erases the whole band between, not just two discs.
            eraseStep(it->last, pos);
        } else if (it->item) {
            it->item->appendPoint(pos);
        }
        it->last = pos;
        return true;
    }

    bool release(int id)
    {
        auto it = pointers.find(id);
        if (it == pointers.end())
            return false;
        // Copied because erase invalidates the iterator. The entry is gone before any signal goes
        // out, so a connected slot finds the pointer already released.
        const Pointer p = *it;
        pointers.erase(it);
        if (p.eraser)
            endErase();
        else if (p.item)
            finishStroke(p.item);
        return true;
    }

    void finishStroke(LmStrokeItem* item)
    {
        item->endStroke();
        LmCoreGraphicsScene* s = page();
        LmGraphicsView* v = undoView();
        // LmStrokeItem's own scene() hides the one of QGraphicsItem, hence the qualified call; a
        // stroke no longer on this page gets no undo step. The command is pushed with false
        // because the stroke is already in place, whereas clearItems pushes with true.
        if (s && canRedo && v && item->QGraphicsItem::scene() == s)
            v->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(s, nullptr, item), false);
        emit q->sigStrokeFinished(item);
    }

    // ---- eraser
    void beginErase(const QPointF& pos)
    {
        // Erasers that are down together, such as two fingers, share one cursor and one undo step;
        // the count tells endErase which release is the last.
        ++erasers;
        LmCoreGraphicsScene* s = page();
        if (!cursor && s) {
            cursor = new QGraphicsEllipseItem;
            cursor->setData(LmDataHelperItem, true);
            cursor->setZValue(1e9);
            cursor->setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
            cursor->setBrush(QColor(255, 255, 255, 90));
            s->addItem(cursor);
        }
        placeCursor(pos);
    }

    // Centres the circle on the point: at (100,50) with a width of 30 the rectangle starts at
    // (85,35) and is 30 by 30.
    void placeCursor(const QPointF& pos)
    {
        if (!cursor)
            return;
        const double r = eraserWidth / 2.0;
        cursor->setRect(pos.x() - r, pos.y() - r, 2 * r, 2 * r);
    }

    void eraseStep(const QPointF& a, const QPointF& b)
    {
        LmCoreGraphicsScene* s = page();
        if (!s)
            return;
        placeCursor(b);
        const double r = eraserWidth / 2.0;
        // Box around the swept band: from (10,10) to (50,20) with a radius of 15 it reaches from
        // (-5,-5) to (65,35). normalized() covers moves to the left or upwards, and the margin
        // gives even a tap an area. The box only preselects; eraseSegment decides what is hit.
        const QRectF area = QRectF(a, b).normalized().adjusted(-r, -r, r, r);
        // The list is a snapshot, so replace can add and remove items during the loop, and new
        // pieces are not visited again in the same step.
        const QList<QGraphicsItem*> candidates = s->items(area, Qt::IntersectsItemBoundingRect);
        for (QGraphicsItem* g : candidates) {
            // Strokes inside a group have a parent and are passed over, as are hidden ones.
            if (g->type() != LmStrokeItem::Type || g->parentItem() || !g->isVisible())
                continue;
            auto* stroke = static_cast<LmStrokeItem*>(g);
            // A stroke that another pointer or a remote pen is still drawing must stay whole,
            // since its entry points to this very item.
            if (stroke->isLive())
                continue;
            bool changed = false;
            const QList<QVector<QPointF>> pieces = stroke->eraseSegment(a, b, r, &changed);
            if (changed)
                replace(stroke, pieces);
        }
        // Other cores of the page may erase their own content by area.
        const QList<LmObjectCore*> cores = s->objectCores();
        // Uniting paths gets costlier as the gesture grows, so it is done only when another core
        // can use the result.
        if (cores.size() > 1) {
            QPainterPath seg;
            seg.addEllipse(b, r, r);
            // A move adds the round-capped band from a to b to the disc; a tap has no line to
            // stroke, so the disc alone is enough.
            if (a != b) {
                QPainterPathStroker stroker;
                stroker.setWidth(2 * r);
                stroker.setCapStyle(Qt::RoundCap);
                QPainterPath line(a);
                line.lineTo(b);
                seg = seg.united(stroker.createStroke(line));
            }
            eraseArea = eraseArea.united(seg);
            // Each call passes the area of the whole gesture up to now, not just the latest
            // segment.
            for (LmObjectCore* core : cores) {
                if (core != q)
                    core->setEraseArea(eraseArea);
            }
        }
    }

    // Puts the pieces on the page in place of the stroke, with the same pen, picture and stacking
    // value. An empty list means that the stroke was erased completely, and nothing is added for
    // it.
    void replace(LmStrokeItem* stroke, const QList<QVector<QPointF>>& pieces)
    {
        LmCoreGraphicsScene* s = page();
        for (const QVector<QPointF>& piece : pieces) {
            auto* n = new LmStrokeItem(stroke->kind(), stroke->penColor(), stroke->penWidth());
            n->setFile(stroke->file());
            n->setPoints(piece);
            // The piece points are in the item coordinates of the old stroke, so its position and
            // transform have to come along or the ink would jump.
            n->setPos(stroke->pos());
            n->setTransform(stroke->transform());
            n->setZValue(stroke->zValue());
            s->addItem(n);
            erasePieces.insert(n);
        }
        stroke->setSelected(false);
        // A piece made earlier in this gesture is unknown to the undo history and is deleted; an
        // original is kept for undo. If A is cut into B and C, and B then into D, the sets end as
        // originals {A} and pieces {C, D}.
        if (erasePieces.remove(stroke)) {
            s->removeItem(stroke, true);
        } else {
            erasedOriginals.insert(stroke);
            s->removeItem(stroke, false);
        }
    }

    void endErase()
    {
        // Only the release of the last eraser gets past this line; until then the sets and the
        // cursor stay in use.
        if (--erasers > 0)
            return;
        erasers = 0;
        LmCoreGraphicsScene* s = page();
        if (cursor) {
            if (s)
                s->removeItem(cursor, true);
            else
                delete cursor;
            cursor = nullptr;
        }
        // Counted now, because the sets are emptied before the signal reports the numbers.
        const int removed = erasedOriginals.size();
        const int added = erasePieces.size();
        if (removed || added) {
            LmGraphicsView* v = undoView();
            // The command takes over the originals and can bring them back. Without a command
            // nothing else holds them, so they are deleted; the pieces stay on the page either
            // way.
            if (s && canRedo && v) {
                v->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(s, erasedOriginals, erasePieces), false);
            } else {
                qDeleteAll(erasedOriginals);
            }
        }
        erasedOriginals.clear();
        erasePieces.clear();
        // The closing call goes out only if an area was gathered, that is, if the other cores were
        // sent one during the gesture.
        if (s && !eraseArea.isEmpty()) {
            for (LmObjectCore* core : s->objectCores()) {
                if (core != q)
                    core->setEndErase();
            }
        }
        eraseArea = QPainterPath();
        emit q->sigEraseFinished(removed, added);
    }

    // Ends local pointers and remote strokes alike, with their undo steps. The ids are copied
    // first because release removes entries from the hash.
    void finishAll()
    {
        const QList<int> ids = pointers.keys();
        for (int id : ids)
            release(id);
        for (LmStrokeItem* item : qAsConst(remote))
            finishStroke(item);
        remote.clear();
    }

    // The filter stays on the viewport when the view changes to another scene, so each event must
    // check that the view still shows this core's page.
    bool acceptsDeviceInput() const
    {
        LmCoreGraphicsScene* s = page();
        return s && view && view->scene() == s;
    }
};

LmPenCore::LmPenCore(QObject* parent) : QObject(parent), d(new LmPenCorePrivate)
{
    d->q = this;
    setItemTypeList({LmStrokeItem::Type});
    setSurportTypeList({LmStylusPen, LmStylusEraser, LmStylusHighlighter, LmStylusBrush, LmStylusStamp});
}

LmPenCore::~LmPenCore()
{
    if (d->viewport)
        d->viewport->removeEventFilter(this);
    // Strokes being drawn belong to the page already; the eraser's originals
    // are only held by the gesture.
    qDeleteAll(d->erasedOriginals);
    delete d;
}

// Leaves the old viewport before entering the new one, so that events come from one viewport only;
// a null view just detaches.
void LmPenCore::setView(LmGraphicsView* view)
{
    if (d->viewport)
        d->viewport->removeEventFilter(this);
    d->view = view;
    d->viewport = view ? view->viewport() : nullptr;
    if (d->viewport) {
        // Qt delivers no touch events to a widget without this attribute.
        d->viewport->setAttribute(Qt::WA_AcceptTouchEvents, true);
        d->viewport->installEventFilter(this);
    }
}

LmGraphicsView* LmPenCore::view() const
{
    return d->view.data();
}

void LmPenCore::setIsCanRemote(bool on)
{
    d->canRemote = on;
}

bool LmPenCore::isCanRemote() const
{
    return d->canRemote;
}

void LmPenCore::setIsCanRedo(bool on)
{
    d->canRedo = on;
}

bool LmPenCore::isCanRedo() const
{
    return d->canRedo;
}

void LmPenCore::setPenWidth(double width)
{
    d->penWidth = sane(width, d->penWidth);
}

double LmPenCore::penWidth() const
{
    return d->penWidth;
}

void LmPenCore::setPenColor(const QColor& color)
{
    if (color.isValid())
        d->penColor = color;
}

QColor LmPenCore::penColor() const
{
    return d->penColor;
}

void LmPenCore::setMarkerWidth(double width)
{
    d->markerWidth = sane(width, d->markerWidth);
}

double LmPenCore::markerWidth() const
{
    return d->markerWidth;
}

void LmPenCore::setMarkerColor(const QColor& color)
{
    if (color.isValid())
        d->markerColor = color;
}

QColor LmPenCore::markerColor() const
{
    return d->markerColor;
}

// Read afresh at every eraser step, so a change in the middle of a gesture counts from the next
// move on.
void LmPenCore::setEraserWidth(double width)
{
    d->eraserWidth = sane(width, d->eraserWidth);
}

double LmPenCore::eraserWidth() const
{
    return d->eraserWidth;
}

void LmPenCore::setBrushWidth(double width)
{
    d->brushWidth = sane(width, d->brushWidth);
}

double LmPenCore::brushWidth() const
{
    return d->brushWidth;
}

void LmPenCore::setBrushFile(const QString& file)
{
    d->brushFile = file;
}

QString LmPenCore::brushFile() const
{
    return d->brushFile;
}

void LmPenCore::setStampWidth(double width)
{
    d->stampWidth = sane(width, d->stampWidth);
}

double LmPenCore::stampWidth() const
{
    return d->stampWidth;
}

void LmPenCore::setStampFile(const QString& file)
{
    d->stampFile = file;
}

QString LmPenCore::stampFile() const
{
    return d->stampFile;
}

QList<LmStrokeItem*> LmPenCore::strokes() const
{
    QList<LmStrokeItem*> result;
    if (!scene())
        return result;
    const QList<QGraphicsItem*> all = scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : all) {
        if (item->type() == LmStrokeItem::Type)
            result << static_cast<LmStrokeItem*>(item);
    }
    return result;
}

// Pointers that erase have no item and do not count: two fingers drawing, one erasing and one
// remote stroke make 3.
int LmPenCore::liveStrokeCount() const
{
    int n = d->remote.size();
    for (const auto& p : qAsConst(d->pointers))
        n += p.item ? 1 : 0;
    return n;
}

void LmPenCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    // Has to run before the base class changes the scene, since finishing works on the current
    // page and its undo view. Being given the same scene again does not interrupt a stroke.
    if (scene != this->scene())
        d->finishAll();
    LmObjectCore::currentSceneChanged(scene);
    if (scene)
        d->stylus = scene->stylus();
}

// Pressure has no effect; a stroke has the width of its tool.
bool LmPenCore::inputDevicePress(int id, const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    return d->press(id, pos, false);
}

bool LmPenCore::inputDevicePress(const QPointF& pos, const double& pressure)
{
    return inputDevicePress(MouseId, pos, pressure);
}

bool LmPenCore::inputDeviceMove(int id, const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    return d->move(id, pos);
}

bool LmPenCore::inputDeviceMove(const QPointF& pos, const double& pressure)
{
    return inputDeviceMove(MouseId, pos, pressure);
}

bool LmPenCore::inputDeviceRelease(int id)
{
    return d->release(id);
}

bool LmPenCore::inputDeviceRelease()
{
    return inputDeviceRelease(MouseId);
}

void LmPenCore::remoteData(const QString& id, int type, const QJsonObject& data)
{
    if (!d->canRemote || !scene() || id.isEmpty())
        return;
    // A missing or non-numeric coordinate becomes NaN through the default value and so fails the
    // check for validity.
    const QPointF pos(data.value(QStringLiteral("x")).toDouble(qQNaN()), data.value(QStringLiteral("y")).toDouble(qQNaN()));
    const bool valid = std::isfinite(pos.x()) && std::isfinite(pos.y());
    switch (type) {
    case 0: {
        if (!valid || d->remote.size() >= kMaxRemoteStrokes)
            return;
        // A new press under a known id finishes the earlier stroke, which would otherwise stay
        // live with no release to end it.
        if (LmStrokeItem* old = d->remote.take(id))
            d->finishStroke(old);
        QColor color(data.value(QStringLiteral("color")).toString());
        auto* item = new LmStrokeItem(LmStrokeItem::KindPen, color.isValid() ? color : d->penColor,
                                      sane(data.value(QStringLiteral("width")).toDouble(d->penWidth), d->penWidth));
        item->setZValue(d->topZ());
        item->beginStroke(pos);
        scene()->addItem(item);
        d->remote.insert(id, item);
        break;
    }
    case 1:
        if (LmStrokeItem* item = d->remote.value(id)) {
            if (valid)
                item->appendPoint(pos);
        }
        break;
    case 2:
        // The stroke is finished even if the release brings no usable point; a valid one is
        // appended first.
        if (LmStrokeItem* item = d->remote.take(id)) {
            if (valid)
                item->appendPoint(pos);
            d->finishStroke(item);
        }
        break;
    default:
        break;
    }
}

void LmPenCore::clearItems(bool undo)
{
    LmCoreGraphicsScene* s = scene();
    if (!s)
        return;
    // Open gestures end first, so strokes in progress are cleared too and no pointer or remote
    // entry is left holding a deleted item.
    d->finishAll();
    QSet<QGraphicsItem*> items;
    for (QGraphicsItem* item : s->boardItems()) {
        if (item->type() == LmStrokeItem::Type)
            items.insert(item);
    }
    if (items.isEmpty())
        return;
    LmGraphicsView* v = d->undoView();
    if (undo && v) {
        // Pushed with true, as the strokes are still on the page and the method returns without
        // removing them itself.
        v->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(s, items, QSet<QGraphicsItem*>()), true);
        return;
    }
    for (QGraphicsItem* item : qAsConst(items))
        s->removeItem(item, true);
}

LmGraphicsItemDelegate* LmPenCore::getItemDelegate(QGraphicsItem* item)
{
    if (item && item->type() == LmStrokeItem::Type)
        return static_cast<LmStrokeItem*>(item)->delegate();
    return nullptr;
}

// The running gestures are released while the old stylus is still set. Remote strokes carry on, as
// they do not depend on the local tool.
void LmPenCore::setStylus(int stylus)
{
    if (stylus != d->stylus) {
        // A tool change ends what the old tool was doing.
        const QList<int> ids = d->pointers.keys();
        for (int id : ids)
            d->release(id);
    }
    d->stylus = stylus;
}

QString LmPenCore::exportName() const
{
    return QLatin1String(LmItemKind::StrokeSection);
}

void LmPenCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // A stroke still being drawn is not written.
    QList<LmItem*> finished;
    for (LmStrokeItem* item : strokes()) {
        if (!item->isLive())
            finished << item;
    }
    LmPageCoreXml::exportItems(scene(), doc, section, resDir, finished);
}

void LmPenCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // Strokes without points are dropped.
    LmPageCoreXml::importItems<LmStrokeItem>(scene(), doc, section, resDir, QLatin1String(LmItemKind::StrokeElement),
                                             kMaxStrokesPerPage,
                                             [](LmStrokeItem* item) { return item->pointCount() > 0; });
}

void LmPenCore::writeSceneXml(LmXmlWriter& writer, const QString& resDir)
{
    for (LmStrokeItem* item : strokes()) {
        if (!item->isLive())
            item->writeXml(writer, resDir);
    }
    // Strokes past what a page shows go back as they came.
    if (LmCoreGraphicsScene* s = scene()) {
        // These are the elements that readSceneXml stored under the same section name; they follow
        // the strokes of the page.
        for (const QDomElement& kept : s->keptSectionElements(exportName()))
            writer.writeDomNode(kept);
    }
}

void LmPenCore::readSceneXml(LmXmlReader& reader, const QString& resDir)
{
    LmCoreGraphicsScene* s = scene();
    // Even without a page the section must be consumed, so that the caller finds the reader at its
    // end.
    if (!s) {
        reader.skipCurrentElement();
        return;
    }
    int count = 0;
    const QLatin1String tag("LmStrokeItem");
    QDomDocument keptDoc;
    QList<QDomElement> kept;
    // Every branch has to consume its child element whole, or the next call would step into that
    // child's contents.
    while (reader.readNextStartElement()) {
        if (reader.name() != tag) {
            reader.skipCurrentElement();
            continue;
        }
        // Counts each stroke element, also those dropped below for having no points: number 100000
        // is still read as an item, number 100001 is kept as DOM.
        if (++count > kMaxStrokesPerPage) {
            // Not shown; kept as they came and written back.
            if (kept.isEmpty())
                qWarning() << "LmPenCore: more strokes in the page than it shows, the rest is kept unread";
            kept << reader.readDomElement(keptDoc);
            continue;
        }
        auto* item = new LmStrokeItem;
        item->readXml(reader, resDir);
        // Checked before addItem, so a broken or empty stroke never reaches the page and can
        // simply be deleted.
        if (reader.hasError() || item->pointCount() == 0) {
            delete item;
            continue;
        }
        s->addItem(item);
    }
    if (!kept.isEmpty())
        s->keepSectionElements(exportName(), kept);
}

void LmPenCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    auto* item = new LmStrokeItem;
    item->importPasteInfo(doc, element);
    if (item->pointCount() == 0) {
        delete item;
        return;
    }
    items << item;
}

void LmPenCore::pasteItem(LmItem* source, QList<QGraphicsItem*>& items)
{
    LmObjectCore::pasteItem(source, items);
}

// Returning true ends the event here, returning false lets the viewport handle it as usual.
bool LmPenCore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->viewport || !d->acceptsDeviceInput())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: {
        auto* te = static_cast<QTabletEvent*>(event);
        const bool eraserEnd = te->pointerType() == QTabletEvent::Eraser;
        // The eraser end works whatever tool is chosen, the tip only with one of the pen's tools.
        if (!eraserEnd && !isPenStylus(d->stylus))
            return false;
        // From viewport pixels to page coordinates: at a zoom of 2 without scrolling, pixel
        // (200,100) is page point (100,50).
        const QPointF pos = d->view->viewportTransform().inverted().map(te->posF());
        if (event->type() == QEvent::TabletPress)
            d->press(TabletId, pos, eraserEnd);
        else if (event->type() == QEvent::TabletMove)
            d->move(TabletId, pos);
        else
            d->release(TabletId);
        // Qt turns tablet events that are not accepted into mouse events, so the same stroke could
        // arrive a second time through the mouse path.
        te->accept();
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        if (!isPenStylus(d->stylus))
            return false;
        auto* te = static_cast<QTouchEvent*>(event);
        for (const QTouchEvent::TouchPoint& tp : te->touchPoints()) {
            const QPointF pos = d->view->viewportTransform().inverted().map(tp.pos());
            const int id = tp.id();
            // A cancelled touch is treated like a release: the ink drawn so far stays as a
            // finished stroke.
            if (event->type() == QEvent::TouchCancel) {
                d->release(id);
                continue;
            }
            switch (tp.state()) {
            case Qt::TouchPointPressed:
                d->press(id, pos, false);
                break;
            case Qt::TouchPointMoved:
                d->move(id, pos);
                break;
            case Qt::TouchPointReleased:
                d->release(id);
                break;
            // An update also lists fingers that rest in place; they have no new point to add.
            default:
                break;
            }
        }
        te->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
