// The gap-filling text, its gaps and its answer cards.

#include "LmGapFillingObject.h"

#include "LmActivitiesGlobal.h"
#include "LmActivityMark.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmDelegateButton.h"
#include "LmQtConvert.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {
constexpr int kFontPixelSizeProperty = 17;
} // namespace

// ---- LmLineTextAtrr ------------------------------------------------------------------

LmLineTextAtrr::LmLineTextAtrr(QObject* parent) : QObject(parent) {}

// The text layout calls this for each gap character and reserves that much room in the line. One
// size serves all gaps, so a size set later shows only after the text is laid out again.
QSizeF LmLineTextAtrr::intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format)
{
    Q_UNUSED(doc) Q_UNUSED(position) Q_UNUSED(format)
    return m_size;
}

// Called by the text layout for each gap it paints; the key stored in the character's format tells
// which gap it is. A highlighted gap gets just the red frame. Any other gets the black base line,
// with the prompt above it when its hint is on.
void LmLineTextAtrr::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                                const QTextFormat& format)
{
    Q_UNUSED(doc) Q_UNUSED(position)
    const QString key = format.property(KeyProperty).toString();
    // The layout goes on painting the rest of the text with this painter, so pen, brush and font
    // must come back unchanged.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Four pixels are cut at each side so that neighbouring gaps do not touch: a 280 wide gap is
    // drawn 272 wide. gapRects() uses the same inset, and the two must change together.
    const QRectF inner(rect.x() + 4, rect.y(), rect.width() - 8, rect.height());
    if (m_highlighted.value(key)) {
        painter->setPen(QColor(QStringLiteral("#DE6F6F")));
        painter->setBrush(Qt::transparent);
        painter->drawRoundedRect(inner, 4, 4, Qt::AbsoluteSize);
    } else {
        if (m_hint.value(key)) {
            QFont font = painter->font();
            font.setPixelSize(30);
            painter->setFont(font);
            painter->setPen(QColor(QStringLiteral("#999999")));
            painter->drawText(QRectF(inner.x(), inner.y(), inner.width(), inner.height() - 4),
                              Qt::AlignHCenter | Qt::AlignBottom, tr("Drag your answer here"));
        }
        painter->setPen(Qt::black);
        painter->drawLine(inner.bottomLeft(), inner.bottomRight());
    }
    painter->restore();
    // Keeps where the gap was last painted, in the painter's coordinates. A gap not painted since
    // clear() has no entry, which is why hit testing goes through gapRects() instead.
    m_drawn.insert(key, inner);
}

// Adds one object replacement character whose format carries the object type and the key. The type
// makes the layout call this handler, and the key ties the character to its states and rectangle.
// m_keys grows in text order, which findGap() turns into the gap index.
void LmLineTextAtrr::insertGap(QTextCursor& cursor, const QString& key)
{
    m_keys << key;
    QTextCharFormat format;
    format.setObjectType(ObjectType);
    format.setProperty(KeyProperty, key);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// Forgets the gaps and their states but keeps the gap size, so a refilled text needs no new
// setGapSize().
void LmLineTextAtrr::clear()
{
    m_drawn.clear();
    m_keys.clear();
    m_highlighted.clear();
    m_hint.clear();
}

QStringList LmLineTextAtrr::gapKeys() const { return m_keys; }
QMap<QString, QRectF> LmLineTextAtrr::drawnRects() const { return m_drawn; }

// Finds the gaps by walking the blocks and fragments of the laid-out text, so it also works before
// anything was painted. The rectangles are in document coordinates, and a null document gives an
// empty map.
QMap<QString, QRectF> LmLineTextAtrr::gapRects(QTextDocument* doc) const
{
    QMap<QString, QRectF> rects;
    if (!doc)
        return rects;
    doc->documentLayout(); // lays the document out when it is not yet
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().objectType() != ObjectType)
                continue;
            const QString key = fragment.charFormat().property(KeyProperty).toString();
            // One fragment may hold several gaps in a row with equal formats.
            for (int i = 0; i < fragment.length(); ++i) {
                // Line positions count from the start of the block. In a block that begins at 10,
                // a fragment at 12 puts its first gap at 2.
                const int at = fragment.position() + i - block.position();
                const QTextLine line = layout->lineForTextPosition(at);
                if (!line.isValid())
                    continue;
                const qreal x = layout->position().x() + line.cursorToX(at);
                // A gap stands on the baseline, so its top is the baseline less its height: with
                // the line at 0, an ascent of 96 and a height of 96 it starts at 0.
                const qreal y = layout->position().y() + line.y() + line.ascent() - m_size.height();
                // The map holds one rectangle for each key, so gaps that share a key leave just
                // that of the last one.
                rects.insert(key, QRectF(x + 4, y, m_size.width() - 8, m_size.height()));
            }
        }
    }
    return rects;
}

// Switching a gap on switches the others off, so at most one is highlighted. Switching off touches
// this key alone, and a key not in m_keys is never added.
void LmLineTextAtrr::setHighlighted(const QString& key, bool on)
{
    for (const QString& k : qAsConst(m_keys)) {
        if (k == key)
            m_highlighted[k] = on;
        else if (on)
            m_highlighted[k] = false;
    }
}

// Follows the same rule as the highlight, but in its own map: a gap can be hinted and highlighted
// at once, and drawObject() then shows the highlight.
void LmLineTextAtrr::setHint(const QString& key, bool on)
{
    for (const QString& k : qAsConst(m_keys)) {
        if (k == key)
            m_hint[k] = on;
        else if (on)
            m_hint[k] = false;
    }
}

bool LmLineTextAtrr::isHighlighted(const QString& key) const { return m_highlighted.value(key, false); }
bool LmLineTextAtrr::isHinted(const QString& key) const { return m_hint.value(key, false); }

bool LmLineTextAtrr::hasHighlight() const
{
    for (bool on : m_highlighted) {
        if (on)
            return true;
    }
    return false;
}

// An empty string stands for no highlight, so a gap needs a non-empty key for callers to tell it
// apart.
QString LmLineTextAtrr::highlightedKey() const
{
    for (auto it = m_highlighted.cbegin(); it != m_highlighted.cend(); ++it) {
        if (it.value())
            return it.key();
    }
    return QString();
}

// Sets the flags to false in place; the gaps and their keys stay, unlike in clear().
void LmLineTextAtrr::clearStates()
{
    for (bool& on : m_highlighted)
        on = false;
    for (bool& on : m_hint)
        on = false;
}

void LmLineTextAtrr::setGapSize(const QSizeF& size) { m_size = size; }
QSizeF LmLineTextAtrr::gapSize() const { return m_size; }

// ---- LmGapFillingContainerItem -------------------------------------------------------

LmGapFillingContainerItem::LmGapFillingContainerItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent)
{
    setSupportPropertyPageType(LmActivities::PropertyPage);
    setBacked(false);
    m_gaps = new LmLineTextAtrr(this);
    m_gaps->setGapSize(QSizeF(280, 96));
    textItem()->setLmProperty(kFontPixelSizeProperty, 50);
    // The handler is registered with this very layout object. A document given another layout
    // would need it registered again, or the gaps would be neither measured nor painted.
    textItem()->document()->documentLayout()->registerHandler(LmLineTextAtrr::ObjectType, m_gaps);
    resize(660, 400);
}

// Rebuilds the whole text from the records, in their order. Old text, gaps and gap states go
// first, so rectangles and keys taken before this call no longer count.
void LmGapFillingContainerItem::setRecords(const QList<LmGapFillingRecord>& records)
{
    QTextDocument* doc = textItem()->document();
    doc->clear();
    m_gaps->clear();
    m_gapCount = 0;
    m_records.clear();
    for (int i = 0; i < records.size(); ++i) {
        const LmGapFillingRecord& r = records.at(i);
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        // A line break is not written at once but when the record after it adds text or a gap. A
        // break at the very end therefore leaves no empty paragraph, and two in a row give one new
        // paragraph.
        const bool afterBreak = i > 0 && records.at(i - 1).IsEnter && !records.at(i - 1).IsContainer;
        // Distracters belong to no gap, so they are neither shown in the text nor kept in
        // m_records; their cards alone carry them.
        if (r.IsDistracter)
            continue;
        if (r.IsContainer) {
            if (afterBreak)
                cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
            // The gap's key is the ContainerId, the same value a card's containerId() is compared
            // with on a drop.
            m_gaps->insertGap(cursor, r.ContainerId);
            ++m_gapCount;
        } else if (!r.IsEnter) {
            if (afterBreak)
                cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
            // This is the format of the character before the cursor, which may be a gap.
            QTextCharFormat format = cursor.charFormat();
            // Text after a gap must not take the gap's object format.
            format.setObjectType(QTextFormat::NoObject);
            // With the key left in, the words after a gap would still carry that gap's key.
            format.clearProperty(LmLineTextAtrr::KeyProperty);
            QFont font = format.font();
            font.setPixelSize(50);
            format.setFont(font);
            cursor.setCharFormat(format);
            cursor.insertText(r.Name, format);
        }
        // Breaks are kept here too, though they add no text of their own, so that an export can
        // write them back.
        m_records << r;
    }
    // The text keeps the container's size, however the text was read.
    layoutText();
    textItem()->resizeFinished();
    update();
}

QList<LmGapFillingRecord> LmGapFillingContainerItem::records() const { return m_records; }
int LmGapFillingContainerItem::gapCount() const { return m_gapCount; }
LmLineTextAtrr* LmGapFillingContainerItem::gapDrawer() const { return m_gaps; }

QMap<QString, QRectF> LmGapFillingContainerItem::gapSceneRects() const
{
    // Computed from the layout each time, so the rectangles follow the
    // container when it is moved or resized.
    QMap<QString, QRectF> rects = m_gaps->gapRects(textItem()->document());
    for (auto it = rects.begin(); it != rects.end(); ++it)
        it.value() = textItem()->mapRectToScene(it.value());
    return rects;
}

// Picks the gap a card is over and highlights it. On success it fills dropPoint, in scene
// coordinates, along with the key and the index. On a miss it leaves all three as they were and
// takes off a highlight left from before.
bool LmGapFillingContainerItem::findGap(const QRectF& cardSceneRect, QPointF& dropPoint, QString& gapKey, int& gapIndex)
{
    bool found = false;
    double best = 0;
    const QMap<QString, QRectF> rects = gapSceneRects();
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        const QRectF& r = it.value();
        if (!cardSceneRect.intersects(r))
            continue;
        const double height = cardSceneRect.intersected(r).height();
        // The gap covered over the greatest height wins: with 20 pixels on one line and 60 on the
        // next, the next is taken. On equal heights the later key in the map's order wins, since
        // only a smaller height is passed over.
        if (height < best)
            continue;
        found = true;
        // The index is the place in the text, not in this map, which is sorted by key.
        gapIndex = m_gaps->gapKeys().indexOf(it.key());
        dropPoint = seat(r, cardSceneRect.size());
        gapKey = it.key();
        const bool was = m_gaps->isHighlighted(it.key());
        // Each better match moves the highlight on, as setHighlighted() turns the previous one
        // off; when the loop ends it rests on the gap returned.
        m_gaps->setHighlighted(it.key(), true);
        if (!was)
            update();
        best = height;
    }
    if (!found && m_gaps->hasHighlight()) {
        m_gaps->clearStates();
        update();
    }
    return found;
}

// Gives the top left corner of a card dropped on a gap. A narrower card is centred: a gap 272 wide
// at x 100 puts a card of 200 at 136. A card as wide or wider starts at the gap's left edge.
// Either way its bottom rests on the gap's line.
QPointF LmGapFillingContainerItem::seat(const QRectF& gap, const QSizeF& card)
{
    const qreal x = card.width() < gap.width() ? gap.center().x() - card.width() / 2 : gap.left();
    return QPointF(x, gap.bottom() - card.height());
}

// Returns an empty rectangle when no gap is highlighted; itemMoved() tests for that before it
// looks for a card in the way.
QRectF LmGapFillingContainerItem::highlightedGapRect() const
{
    const QString key = m_gaps->highlightedKey();
    if (key.isEmpty())
        return QRectF();
    return gapSceneRects().value(key);
}

// Clears both states of one gap after a card has landed there, leaving the other gaps alone.
// clearHighlights() does so for all.
void LmGapFillingContainerItem::clearGapState(const QString& key)
{
    m_gaps->setHighlighted(key, false);
    m_gaps->setHint(key, false);
    update();
}

void LmGapFillingContainerItem::clearHighlights()
{
    m_gaps->clearStates();
    update();
}

QRectF LmGapFillingContainerItem::textRect() const { return textItem()->boundingRect(); }

// Limits the shape to the text's rectangle, in the container's own coordinates. Qt's hit testing
// and default collision tests use the shape, so the empty part of the container does not count.
QPainterPath LmGapFillingContainerItem::shape() const
{
    QPainterPath path;
    path.addRect(textItem()->mapRectToParent(textItem()->boundingRect()));
    return path;
}

int LmGapFillingContainerItem::type() const { return Type; }

// A running activity pins the text, so that learners move the cards and not the container.
void LmGapFillingContainerItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    if (running)
        setFixedState();
}

// Shows the prompt in the gap that was pressed, and setHint() takes it from any other. A press
// beside the gaps leaves the present prompt standing.
void LmGapFillingContainerItem::itemPressed(QGraphicsSceneMouseEvent* event)
{
    const QMap<QString, QRectF> rects = gapSceneRects();
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        if (it.value().contains(event->scenePos()))
            m_gaps->setHint(it.key(), true);
    }
    update();
}

// Writes the records next to what the base class saves, because the plain text could not tell gaps
// and breaks apart when read back.
void LmGapFillingContainerItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::exportItemXml(doc, element, resDir);
    QDomElement items;
    LmQtConvert::createDomElement(doc, element, items, QStringLiteral("Items"));
    for (const LmGapFillingRecord& r : qAsConst(m_records)) {
        QDomElement item;
        LmQtConvert::createDomElement(doc, &items, item, QStringLiteral("Item"));
        LmQtConvert::insertDomString(doc, &item, QStringLiteral("id"), r.Id);
        LmQtConvert::insertDomString(doc, &item, QStringLiteral("text"), r.Name);
        LmQtConvert::insertDomString(doc, &item, QStringLiteral("containerId"), r.ContainerId);
        LmQtConvert::insertDomVariant(doc, &item, QStringLiteral("isContainer"), r.IsContainer);
        LmQtConvert::insertDomVariant(doc, &item, QStringLiteral("isDistracter"), r.IsDistracter);
        // This tag starts with a capital, unlike its neighbours, and importItemXml() reads it in
        // the same spelling.
        LmQtConvert::insertDomVariant(doc, &item, QStringLiteral("IsEnter"), r.IsEnter);
    }
}

// Reads the base part, then rebuilds the text from the saved records. Entries past the limits are
// left out and counted, and a single warning reports them.
void LmGapFillingContainerItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::importItemXml(doc, element, resDir);
    const QDomElement items = LmQtConvert::getChildDomElement(element, QStringLiteral("Items"));
    QList<LmGapFillingRecord> records;
    int gaps = 0;
    int refused = 0;
    for (QDomElement e = items.firstChildElement(QStringLiteral("Item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Item"))) {
        LmGapFillingRecord r;
        r.Id = LmQtConvert::readDomString(e, QStringLiteral("id"));
        r.Name = LmQtConvert::readDomString(e, QStringLiteral("text"));
        r.ContainerId = LmQtConvert::readDomString(e, QStringLiteral("containerId"));
        r.IsContainer = LmQtConvert::stringToBool(LmQtConvert::readDomString(e, QStringLiteral("isContainer")));
        r.IsDistracter = LmQtConvert::stringToBool(LmQtConvert::readDomString(e, QStringLiteral("isDistracter")));
        r.IsEnter = LmQtConvert::stringToBool(LmQtConvert::readDomString(e, QStringLiteral("IsEnter")));
        // The gap limit turns away gaps only: once it is reached, later text and breaks are still
        // taken until the record limit.
        if (records.size() >= LmActivityLimits::GapRecords || (r.IsContainer && gaps >= LmActivityLimits::Gaps)) {
            ++refused;
            continue;
        }
        gaps += r.IsContainer ? 1 : 0;
        records << r;
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "gap filling: refused" << refused << "saved text entries beyond the bounds";
    // Without saved records, the text read by the base class is left as it is.
    if (!records.isEmpty())
        setRecords(records);
    // LmItem's part is read a second time because setRecords() has laid out the text since, and
    // the saved values are to have the last word.
    LmItem::importItemXml(doc, element, resDir);
}

QString LmGapFillingContainerItem::exportName() const { return QStringLiteral("LmGapFillingContainerItem"); }
QString LmGapFillingContainerItem::animationTypeName() const { return tr("Container"); }

// ---- LmGapFillingMaterialItem --------------------------------------------------------

LmGapFillingMaterialItem::LmGapFillingMaterialItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent) {}

QString LmGapFillingMaterialItem::containerId() const { return m_containerId; }
void LmGapFillingMaterialItem::setContainerId(const QString& id) { m_containerId = id; }
bool LmGapFillingMaterialItem::isDistracter() const { return m_distracter; }
void LmGapFillingMaterialItem::setDistracter(bool distracter) { m_distracter = distracter; }
void LmGapFillingMaterialItem::setContainer(LmGapFillingContainerItem* container) { m_container = container; }
LmGapFillingContainerItem* LmGapFillingMaterialItem::container() const { return m_container.data(); }
bool LmGapFillingMaterialItem::isPlaced() const { return m_placed; }
bool LmGapFillingMaterialItem::isCorrect() const { return m_correct; }
int LmGapFillingMaterialItem::gapIndex() const { return m_gapIndex; }
LmGapFillingMaterialItem* LmGapFillingMaterialItem::occupant() const { return m_occupant.data(); }
LmDelegateButton* LmGapFillingMaterialItem::resultIcon() const { return m_icon; }
QPropertyAnimation* LmGapFillingMaterialItem::resultAnimation() const { return m_result.data(); }
QPropertyAnimation* LmGapFillingMaterialItem::moveAnimation() const { return m_move; }
QPropertyAnimation* LmGapFillingMaterialItem::returnAnimation() const { return m_return; }

// Switching this on clears the opposite flag, so a card never holds both; switching it off leaves
// the other as it was. setAllWrong() mirrors it.
void LmGapFillingMaterialItem::setAllRight(bool on)
{
    m_allRight = on;
    if (on)
        m_allWrong = false;
}

void LmGapFillingMaterialItem::setAllWrong(bool on)
{
    m_allWrong = on;
    if (on)
        m_allRight = false;
}

// Shows the right or wrong mark of a placed card. The returned animation is null when the card is
// not placed, or when the mark appears at once, so callers must expect null entries.
QPropertyAnimation* LmGapFillingMaterialItem::showResult()
{
    if (!m_placed)
        return nullptr;
    m_icon = LmActivityMark::ensure(m_icon, this, m_correct);
    const QSizeF mark = m_icon->boundingRect().size() * m_icon->scale();
    // The mark is centred on the card's height and moved left of its right edge by half its own
    // scaled width, so it straddles that edge.
    m_icon->setPos(sizeF().width() - mark.width() * 0.5, (sizeF().height() - mark.height()) * 0.5);
    // Marks pop one by one only for a mixed result with the sound on; otherwise there is nothing
    // to play in turn.
    if (m_allRight || m_allWrong || !activityObject() || !activityObject()->isAudioOn()) {
        m_icon->show();
        return nullptr;
    }
    m_result = LmActivityMark::pop(m_icon, this, m_correct);
    return m_result.data();
}

// With clearState the card also forgets that it was placed; without it only the mark disappears
// and the placement still counts.
void LmGapFillingMaterialItem::resetResult(bool clearState)
{
    if (clearState) {
        m_placed = false;
        m_correct = false;
        m_occupant = nullptr;
    }
    if (m_icon)
        m_icon->hide();
}

// Sends a card that lost its gap back to its origin. The flags are cleared before the move starts,
// so a count made while it is still moving already leaves it out.
void LmGapFillingMaterialItem::sendHome()
{
    setOpacity(1.0);
    m_placed = false;
    m_correct = false;
    if (m_icon)
        m_icon->hide();
    // The animation exists only once the card has run; before that the card changes state but
    // stays where it is.
    if (m_return) {
        m_return->stop();
        m_return->setStartValue(pos());
        m_return->setEndValue(originPos());
        m_return->start();
    }
}

int LmGapFillingMaterialItem::type() const { return Type; }

// Makes the card draggable and builds its animations on the first run. m_move marks that this is
// done, so later calls make no second pair or connection.
void LmGapFillingMaterialItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    if (!running || m_move)
        return;
    setDragState();
    m_move = new QPropertyAnimation(this, "itemPos", this);
    m_move->setDuration(200);
    m_return = new QPropertyAnimation(this, "itemPos", this);
    m_return->setDuration(200);
    // A card sent home changes the number of filled gaps, so its arrival is reported. m_move needs
    // no such link, since itemReleased() reports a drop itself.
    connect(m_return, &QAbstractAnimation::finished, this, &LmGapFillingMaterialItem::sigEnterChanged);
}

void LmGapFillingMaterialItem::itemPressed(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    m_occupant = nullptr;
}

// Works in two passes: the first lets the container highlight the gap under the card, the second
// looks for a placed card on that gap. Such a card is dimmed to show that it would be replaced.
void LmGapFillingMaterialItem::itemMoved(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    bool hovering = false;
    const QList<QGraphicsItem*> colliding = collidingActivityItems(this);
    for (QGraphicsItem* item : colliding) {
        if (item->type() != LmGapFillingContainerItem::Type)
            continue;
        m_container = static_cast<LmGapFillingContainerItem*>(item);
        QPointF point;
        QString key;
        int index = -1;
        hovering = m_container->findGap(sceneBoundingRect(), point, key, index);
    }
    bool occupied = false;
    if (m_container) {
        const QRectF g = m_container->highlightedGapRect();
        for (QGraphicsItem* item : colliding) {
            if (item == this || item->type() != Type)
                continue;
            auto* other = static_cast<LmGapFillingMaterialItem*>(item);
            if (other->isPlaced() && !g.isEmpty() && other->sceneBoundingRect().intersects(g)) {
                // When the drag passes from one occupied gap to another, the card dimmed before
                // gets its full opacity back.
                if (m_occupant && m_occupant != other)
                    m_occupant->setOpacity(1.0);
                m_occupant = other;
                occupied = true;
            }
        }
    }
    if (occupied && hovering) {
        m_occupant->setOpacity(0.8);
    } else if (!occupied && m_occupant) {
        m_occupant->setOpacity(1.0);
        m_occupant = nullptr;
    }
}

// Settles the drop: finds the gap, seats the card there, sends home a card already in that seat
// and decides whether the answer is right. Nothing is shown of the verdict until showResult().
void LmGapFillingMaterialItem::itemReleased(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    int hits = 0;
    for (QGraphicsItem* item : collidingActivityItems(this)) {
        if (item->type() != LmGapFillingContainerItem::Type)
            continue;
        auto* container = static_cast<LmGapFillingContainerItem*>(item);
        QPointF point;
        QString key;
        m_correct = false;
        if (!container->findGap(sceneBoundingRect(), point, key, m_gapIndex))
            continue;
        ++hits;
        m_placed = true;
        // findGap() has just highlighted the gap again, so the highlight is taken off now that the
        // card sits there.
        container->clearGapState(key);
        if (m_move) {
            m_move->stop();
            m_move->setStartValue(pos());
            // The point is in scene coordinates but used as the card's position, which fits as
            // long as the card has no parent item.
            m_move->setEndValue(point);
            m_move->start();
        } else {
            setPos(point);
        }
        // Cards of equal size get the same seat in a gap, so equal positions mean that the other
        // card sits in this very gap.
        if (m_occupant && m_occupant != this && qFuzzyCompare(m_occupant->pos().x(), point.x())
            && qFuzzyCompare(m_occupant->pos().y(), point.y())) {
            m_occupant->sendHome();
            m_occupant = nullptr;
        }
        // Only the key decides. A distracter, too, is wrong simply because its containerId is not
        // the key of the gap.
        m_correct = key == m_containerId;
    }
    // A drop beside the gaps frees the gap the card may have held; the card stays where it was let
    // go.
    if (hits == 0) {
        m_placed = false;
        if (m_icon)
            m_icon->hide();
    }
    // Sent after a miss as well, since a card taken out of its gap also changes the count.
    emit sigEnterChanged();
}

void LmGapFillingMaterialItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::exportItemXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("containerId"), m_containerId);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isDistracter"), m_distracter);
}

void LmGapFillingMaterialItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::importItemXml(doc, element, resDir);
    m_containerId = LmQtConvert::readDomString(element, QStringLiteral("containerId"));
    m_distracter = LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isDistracter")));
}

QString LmGapFillingMaterialItem::exportName() const { return QStringLiteral("LmGapFillingMaterialItem"); }
QString LmGapFillingMaterialItem::animationTypeName() const { return tr("Material"); }
