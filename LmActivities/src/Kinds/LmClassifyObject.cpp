/*
 * Runs an exercise in which materials are dragged onto class cards, and judges a drop by comparing
 * the card's id with the containerId of the material. Items come from a saved page through
 * importItems or from a configuration through readConfig; both fill the id maps and ordered lists
 * that layout, export and reset work on. During play a material looks for the card under it,
 * starts that card's animations and, after a wrong drop, waits for its sigErrorEnd before going
 * home. resetClassingActivity brings the materials back and deals the saved places anew.
 */
#include "LmClassifyObject.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityRandom.h"
#include "LmActivitySound.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QFileInfo>
#include <QFont>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <cmath>

namespace {

// Gives a null element for a null parent, so lookups can be chained without a test at each level;
// childText then ends in an empty string.
QDomElement child(const QDomElement& parent, const QString& name)
{
    return parent.isNull() ? QDomElement() : parent.firstChildElement(name);
}

QString childText(const QDomElement& parent, const QString& name)
{
    return child(parent, name).text();
}

// The item transform scaled by f about the centre of rect, then saved.
QTransform scaledAbout(const QRectF& rect, double f, const QTransform& saved)
{
    const QPointF c = rect.center();
    QTransform t;
    // QTransform applies the step added last first: a point is moved by -c, scaled and moved back.
    // For a 100 by 40 rect at the origin and f = 1.5, the centre (50, 20) stays put while (0, 0)
    // goes to (-25, -10).
    t.translate(c.x(), c.y());
    t.scale(f, f);
    t.translate(-c.x(), -c.y());
    return t * saved;
}

// Both rectangles must be in the same coordinates. (0, 0, 100, 50) and (80, 30, 100, 50) share 20
// by 20, which gives 400; rectangles that are apart give 0.
double overlapArea(const QRectF& a, const QRectF& b)
{
    const QRectF r = a.intersected(b);
    return r.isEmpty() ? 0.0 : r.width() * r.height();
}

} // namespace

// ---- LmClassifyContainerItem ---------------------------------------------------------

LmClassifyContainerItem::LmClassifyContainerItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent) {}

void LmClassifyContainerItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    // Each run counts its own right drops.
    resetItem();
    // The animations are built once, in the first run, and m_enter tells whether that has
    // happened. The transform saved with them is the base for all later scaling.
    if (!running || m_enter)
        return;
    m_saved = transform();
    m_enter = createFrameAnimation(this, 200);
    m_enter->setStartValue(1.0);
    m_enter->setEndValue(1.5);
    m_leave = createFrameAnimation(this, 200);
    m_leave->setStartValue(1.5);
    m_leave->setEndValue(1.0);
    // Starts at 1.5 because a card under a dragged material has grown to that scale; it dips to
    // 0.8 and settles at 1.0.
    m_right = createFrameAnimation(this, 200);
    m_right->setKeyValueAt(0, 1.5);
    m_right->setKeyValueAt(0.8, 0.8);
    m_right->setKeyValueAt(1, 1.0);
    // Three jumps of 100 ms, then the shrink back to 1.0. The end of the whole sequence is passed
    // on as sigErrorEnd, the cue for waiting materials to go home.
    m_wrong = new QSequentialAnimationGroup(this);
    m_jump = new QPropertyAnimation(this, "itemPos");
    m_jump->setDuration(100);
    m_jump->setLoopCount(3);
    m_wrong->addAnimation(m_jump);
    // The shrink of the sequence is its own animation: the leave animation
    // stays free for a drag that leaves the card.
    QPropertyAnimation* shrink = createFrameAnimation(this, 200);
    shrink->setStartValue(1.5);
    shrink->setEndValue(1.0);
    m_wrong->addAnimation(shrink);
    connect(m_wrong, &QAbstractAnimation::finished, this, &LmClassifyContainerItem::sigErrorEnd);
    setFixedState();
}

// The scale is applied to m_saved and not to the current transform, so successive frames do not
// multiply up.
void LmClassifyContainerItem::applyFrame(double value)
{
    setTransform(scaledAbout(boundingRect(), value, m_saved));
}

int LmClassifyContainerItem::type() const { return Type; }

LmItem* LmClassifyContainerItem::deepCopy() const
{
    auto* copy = new LmClassifyContainerItem;
    copyItemParameters(copy);
    return copy;
}

void LmClassifyContainerItem::copyItemParameters(LmItem* target) const
{
    auto* card = dynamic_cast<LmClassifyContainerItem*>(target);
    if (!card || card == this)
        return;
    // Through the card's own XML: picture, size, text and its style.
    QDomDocument doc;
    QDomElement e = doc.createElement(exportName());
    doc.appendChild(e);
    const_cast<LmClassifyContainerItem*>(this)->exportItemXml(&doc, &e, QString());
    card->setActivityObject(activityObject());
    card->importItemXml(&doc, &e, QString());
    // A picture path that did not come through the XML is handed over directly. Size, material ids
    // and position are then taken from this card's present values.
    if (!backgroundPath().isEmpty() && card->backgroundPath().isEmpty())
        card->changeItemBackground(backgroundPath(), false);
    card->resize(sizeF().width(), sizeF().height());
    card->m_materialIds = m_materialIds;
    card->setPos(pos());
}

// importItems and refreshItems recognise a card by this tag, spelled out there as a literal, so
// the strings must change together.
QString LmClassifyContainerItem::exportName() const { return QStringLiteral("LmClassifyContainerItem"); }
QString LmClassifyContainerItem::animationTypeName() const { return tr("Container"); }

// Enter and leave both drive the scale of the card, so each stops the other before it starts.
// Before the first run there are no animations and both do nothing.
void LmClassifyContainerItem::startEnterAnimation()
{
    if (!m_enter)
        return;
    if (m_leave->state() == QAbstractAnimation::Running)
        m_leave->stop();
    m_enter->start();
}

void LmClassifyContainerItem::startLeaveAnimation()
{
    if (!m_leave)
        return;
    if (m_enter->state() == QAbstractAnimation::Running)
        m_enter->stop();
    m_leave->start();
}

void LmClassifyContainerItem::startRightAnimation()
{
    if (m_right)
        m_right->start();
}

void LmClassifyContainerItem::startWrongAnimation()
{
    if (!m_wrong)
        return;
    if (m_wrong->state() == QAbstractAnimation::Running)
        return; // the materials already waiting return with this jump
    // The position is read while no jump is running; in the middle of one it would be a raised
    // point, and the card would settle there. A card at (280, -340) rises to (280, -400) and comes
    // back, three times.
    const QPointF p = pos();
    m_jump->setKeyValueAt(0, p);
    m_jump->setKeyValueAt(0.5, p - QPointF(0, 60));
    m_jump->setKeyValueAt(1, p);
    m_wrong->start();
}

void LmClassifyContainerItem::addMaterialId(const QString& id) { m_materialIds << id; }
void LmClassifyContainerItem::removeMaterialId(const QString& id) { m_materialIds.removeAll(id); }
QStringList LmClassifyContainerItem::materialIds() const { return m_materialIds; }
QSequentialAnimationGroup* LmClassifyContainerItem::wrongSequence() const { return m_wrong; }
int LmClassifyContainerItem::rightCount() const { return m_rightCount; }
QGraphicsItem* LmClassifyContainerItem::rightMark() const { return m_mark; }

// Counts a right drop and shows the number in a badge at the card's top right corner. The badge is
// made on first use as a child of the card, so it moves, scales and is deleted with it.
void LmClassifyContainerItem::markRight()
{
    ++m_rightCount;
    const QRectF card = boundingRect();
    // 22 percent of the card's height, kept within 28 to 56: a height of 100 gives 28, 200 gives
    // 44 and 300 gives 56.
    const qreal size = qBound<qreal>(28.0, card.height() * 0.22, 56.0);
    if (!m_mark) {
        m_mark = new QGraphicsEllipseItem(this);
        m_mark->setBrush(QColor(0x2E, 0xB8, 0x5C));
        m_mark->setPen(QPen(Qt::white, 2));
        m_mark->setZValue(1);
        m_markText = new QGraphicsSimpleTextItem(m_mark);
        m_markText->setBrush(Qt::white);
        QFont font = m_markText->font();
        font.setBold(true);
        font.setPixelSize(int(size * 0.45));
        m_markText->setFont(font);
    }
    m_mark->setRect(card.right() - size * 0.75, card.top() - size * 0.25, size, size);
    m_markText->setText(QStringLiteral("\u2713%1").arg(m_rightCount));
    const QRectF text = m_markText->boundingRect();
    m_markText->setPos(m_mark->rect().center() - text.center());
    m_mark->show();
}

void LmClassifyContainerItem::resetItem()
{
    // The badge is hidden, not deleted; the next markRight shows it again with a count of 1.
    m_rightCount = 0;
    if (m_mark)
        m_mark->hide();
}

// ---- LmClassifyMaterialItem ----------------------------------------------------------

LmClassifyMaterialItem::LmClassifyMaterialItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent) {}

QString LmClassifyMaterialItem::containerId() const { return m_containerId; }
void LmClassifyMaterialItem::setContainerId(const QString& id) { m_containerId = id; }
LmClassifyContainerItem* LmClassifyMaterialItem::hoveredContainer() const { return m_hovered.data(); }
QPropertyAnimation* LmClassifyMaterialItem::vanishAnimation() const { return m_vanish; }
QPropertyAnimation* LmClassifyMaterialItem::returnAnimation() const { return m_return; }

void LmClassifyMaterialItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    if (!running || m_vanish)
        return;
    // Built once, like the animations of the cards. The end points of the return are not known
    // yet; startErrorAnimation sets them for each wrong drop.
    m_saved = transform();
    m_vanish = createFrameAnimation(this, 200);
    m_vanish->setKeyValueAt(0, 1.0);
    m_vanish->setKeyValueAt(1, 0.0);
    connect(m_vanish, &QAbstractAnimation::finished, this, [this] { setVisible(false); });
    m_return = new QPropertyAnimation(this, "itemPos", this);
    m_return->setDuration(200);
    setDragState();
}

void LmClassifyMaterialItem::resetItem()
{
    // A vanish stopped midway emits no finished signal, so it cannot hide the material after the
    // reset has shown it. One that ran to its end has left the scale at 0, which the saved
    // transform undoes.
    if (m_vanish)
        m_vanish->stop();
    setVisible(true);
    setTransform(m_saved);
}

void LmClassifyMaterialItem::applyFrame(double value)
{
    setTransform(scaledAbout(boundingRect(), value, m_saved));
}

// Forgets the card of an earlier drag, so that the first move over a card counts as entering it.
void LmClassifyMaterialItem::itemPressed(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    m_hovering = false;
    m_hovered = nullptr;
}

void LmClassifyMaterialItem::itemMoved(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    LmClassifyContainerItem* found = nullptr;
    for (QGraphicsItem* item : collidingActivityItems(this)) {
        if (item->type() == LmClassifyContainerItem::Type)
            found = static_cast<LmClassifyContainerItem*>(item);
    }
    // m_hovering tells whether the last move was over a card, so the grow and shrink animations
    // start on a change between card and no card, not on each mouse move.
    if (m_hovering && !found) {
        m_hovering = false;
        if (m_hovered)
            m_hovered->startLeaveAnimation();
        m_hovered = nullptr;
    } else if (!m_hovering && found) {
        m_hovering = true;
        m_hovered = found;
        found->startEnterAnimation();
    } else if (m_hovering && found) {
        m_hovered = found;
    }
}

void LmClassifyMaterialItem::itemReleased(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    // A material over both classes is judged once, by the class it covers most.
    LmClassifyContainerItem* card = nullptr;
    double best = 0.0;
    const QRectF mine = sceneBoundingRect();
    for (QGraphicsItem* item : collidingActivityItems(this)) {
        if (item->type() != LmClassifyContainerItem::Type)
            continue;
        const double area = overlapArea(mine, item->sceneBoundingRect());
        // The first card found is taken even if its overlap comes out as 0; after that a larger
        // area wins. With 400 on the first and 900 on the second the second judges, and on a tie
        // the first stays.
        if (!card || area > best) {
            card = static_cast<LmClassifyContainerItem*>(item);
            best = area;
        }
    }
    if (!card)
        return;
    m_hovering = false;
    m_hovered = nullptr;
    const bool audio = activityObject() && activityObject()->isAudioOn();
    if (card->aId() == m_containerId) {
        card->startRightAnimation();
        card->markRight();
        if (m_vanish)
            m_vanish->start();
        if (audio)
            LmActivitySoundPlayer::current()->play(QLatin1String(LmActivitySound::Ok));
    } else {
        // The material stays on the card until the jump has ended. UniqueConnection keeps a second
        // drop during the same jump from starting the return twice.
        connect(card, &LmClassifyContainerItem::sigErrorEnd, this, &LmClassifyMaterialItem::startErrorAnimation,
                Qt::UniqueConnection);
        card->startWrongAnimation();
    }
}

void LmClassifyMaterialItem::startErrorAnimation()
{
    // Lets go of the card that signalled; otherwise a later wrong drop of another material on it
    // would send this one home as well.
    if (auto* card = qobject_cast<LmClassifyContainerItem*>(sender()))
        disconnect(card, &LmClassifyContainerItem::sigErrorEnd, this, &LmClassifyMaterialItem::startErrorAnimation);
    if (activityObject() && activityObject()->isAudioOn())
        LmActivitySoundPlayer::current()->play(QLatin1String(LmActivitySound::Error));
    if (m_return) {
        // An earlier return may still be on its way, so it is stopped before it gets new end
        // points.
        m_return->stop();
        m_return->setStartValue(pos());
        m_return->setEndValue(originPos());
        m_return->start();
    }
}

int LmClassifyMaterialItem::type() const { return Type; }

void LmClassifyMaterialItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmQtConvert::insertDomString(doc, element, QStringLiteral("containerId"), m_containerId);
    LmActivitieBasePixmapItem::exportItemXml(doc, element, resDir);
}

void LmClassifyMaterialItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::importItemXml(doc, element, resDir);
    m_containerId = LmQtConvert::readDomString(element, QStringLiteral("containerId"));
}

QString LmClassifyMaterialItem::exportName() const { return QStringLiteral("LmClassifyMaterialItem"); }
QString LmClassifyMaterialItem::animationTypeName() const { return tr("Material"); }

// ---- LmClassifyObject ----------------------------------------------------------------

LmClassifyObject::LmClassifyObject(QObject* parent) : LmActivitiesBaseObject(parent) {}

QList<LmClassifyContainerItem*> LmClassifyObject::containers() const { return m_containers; }
QList<LmClassifyMaterialItem*> LmClassifyObject::materials() const { return m_materials; }
QList<QPointF> LmClassifyObject::originPositions() const { return m_origins; }

// The running state is handed over here so that an item made during play gets its animations at
// once. Without a page the item is set up all the same, but shown nowhere.
void LmClassifyObject::addToPage(LmActivitieBaseItem* item)
{
    item->setActivityObject(this);
    item->setRunning(isPlay());
    if (LmGraphicsScene* page = graphicsScene())
        page->addItem(item);
}

void LmClassifyObject::layoutItems()
{
    // Each class has a column 960 wide, the first from -960 to 0 and the second from 0 to 960,
    // with the card centred in it. A card 400 wide gets x = -680 for index 0 and 280 for index 1.
    for (LmClassifyContainerItem* card : m_containersById) {
        const double w = card->sizeF().width();
        card->setPos(std::trunc(card->aIndex() * 960 + (960 - w) * 0.5 - 960), -340);
    }
    const int n = m_materials.size();
    if (n == 0)
        return;
    const int rowLimit = qMin(n, 10);
    // Classes are read one after the other, so without the shuffle the materials of one class
    // would lie side by side.
    const QList<LmClassifyMaterialItem*> order = LmActivityRandom::shuffledAway(m_materials);
    const LmClassifyMaterialItem* first = m_materialsById.first();
    const int w = int(first->sizeF().width());
    const int h = int(first->sizeF().height());
    for (LmClassifyMaterialItem* material : m_materials) {
        material->resize(w, h);
        // As after a resize by hand: the text takes its laid-out height.
        material->operatorItemFrameEnd(0);
    }
    // The band is 1500 wide, from -750 to 750, and takes at most ten in a row, at least 5 apart.
    // Ten materials 200 wide would need 10 * 205 - 5 = 2045, so perRow becomes 1500 / 205 = 7.
    int perRow = rowLimit;
    if (rowLimit * (w + 5) - 5 > 1500)
        perRow = 1500 / (w + 5);
    // A material wider than the band still gets a row of its own.
    perRow = qMax(1, perRow);
    const int rows = (n + perRow - 1) / perRow;
    // The width left over is shared between neighbours: seven materials 200 wide leave 100 for 6
    // gaps, so 16 each. A single column has no gaps, and the test avoids a division by zero.
    const int gap = perRow > 1 ? (1500 - w * perRow) / (perRow - 1) : 0;
    for (int k = 0; k < n; ++k) {
        const int row = k / perRow;
        const int column = k % perRow;
        double start = -750;
        const int remaining = n - perRow * (rows - 1);
        if (row == rows - 1 && remaining != perRow)
            start = (1500 - remaining * (w + gap) - gap) * 0.5 - 750;
        order.at(k)->setPos((w + gap) * column + start, (h + 20) * row + 100);
    }
}

void LmClassifyObject::lockItems()
{
    for (LmClassifyMaterialItem* material : m_materials)
        material->setFixedState();
}

// Writes the nesting that readConfig and readClass take apart again. A material goes under the
// card whose id equals its containerId; one that matches no card is not written.
QByteArray LmClassifyObject::configXml()
{
    QDomDocument doc;
    QDomElement config = startConfigXml(&doc);
    QDomElement classes;
    LmQtConvert::createDomElement(&doc, &config, classes, QStringLiteral("Classifies"));
    for (LmClassifyContainerItem* card : m_containers) {
        QDomElement c;
        LmQtConvert::createDomElement(&doc, &classes, c, QStringLiteral("Classify"));
        LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Id"), card->aId());
        LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Name"), card->text());
        QDomElement items;
        LmQtConvert::createDomElement(&doc, &c, items, QStringLiteral("Items"));
        for (LmClassifyMaterialItem* material : m_materials) {
            if (material->containerId() != card->aId())
                continue;
            QDomElement item;
            LmQtConvert::createDomElement(&doc, &items, item, QStringLiteral("Item"));
            LmQtConvert::insertDomString(&doc, &item, QStringLiteral("Id"), material->aId());
            LmQtConvert::insertDomString(&doc, &item, QStringLiteral("Name"), material->text());
        }
    }
    return doc.toByteArray(1);
}

QString LmClassifyObject::activityTypeName() const { return QStringLiteral("Classify"); }

void LmClassifyObject::resolveActivitySettings(QDomElement* setting, bool apply)
{
    LmActivitiesBaseObject::resolveActivitySettings(setting, apply);
    const QDomElement all = child(setting ? *setting : QDomElement(), QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString type = childText(e, QStringLiteral("Type"));
        if (type == QLatin1String("Material")) {
            // importNode makes a deep copy owned by m_resources, which outlasts the document
            // passed in. It is kept even when apply is false, because readClass dresses new
            // materials from it.
            m_materialResource = m_resources.importNode(e, true).toElement();
            if (!apply)
                continue;
            const QString path = LmActivitiesHelper::instance()->findActivityFile(
                activityType(), id(), childText(e, QStringLiteral("Path")));
            for (LmClassifyMaterialItem* material : m_materialsById) {
                material->changeItemBackground(path, false);
                material->importTextXml(&e);
            }
        } else if (type == QLatin1String("Container")) {
            m_containerResource = m_resources.importNode(e, true).toElement();
            if (apply)
                applyContainerResource(e);
        }
    }
}

void LmClassifyObject::applyContainerResource(const QDomElement& resource)
{
    QDomElement e = resource;
    const QString which = childText(e, QStringLiteral("Id"));
    const QString path = LmActivitiesHelper::instance()->findActivityFile(activityType(), id(),
                                                                          childText(e, QStringLiteral("Path")));
    QList<LmClassifyContainerItem*> cards;
    // "Container" dresses all the cards. "Container1" and "Container2" mean the first and the
    // second card, and count only while there are exactly two. In any other case the list stays
    // empty and nothing changes.
    if (which == QLatin1String("Container")) {
        cards = m_containersById.values();
    } else if (m_containers.size() == 2 && (which == QLatin1String("Container1") || which == QLatin1String("Container2"))) {
        cards << m_containers.at(which.endsWith(QLatin1Char('1')) ? 0 : 1);
    }
    for (LmClassifyContainerItem* card : cards) {
        card->importTextXml(&e);
        card->changeItemBackground(path, false);
    }
}

void LmClassifyObject::readConfig(QDomElement* activityConfig, bool apply)
{
    LmActivitiesBaseObject::readConfig(activityConfig, apply);
    const QDomElement config = child(activityConfig ? *activityConfig : QDomElement(), QStringLiteral("Config"));
    const QDomElement classes = child(config, QStringLiteral("Classifies"));
    int index = 0;
    int refused = 0;
    for (QDomElement e = classes.firstChildElement(QStringLiteral("Classify")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Classify"))) {
        // Surplus classes are skipped one by one instead of ending the loop, so the warning can
        // give their full number. index grows for accepted classes only.
        if (index >= LmActivityLimits::Classes) {
            ++refused;
            continue;
        }
        readClass(e, index++, apply);
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "classification: refused" << refused << "classes beyond"
                                   << LmActivityLimits::Classes;
}

void LmClassifyObject::readClass(const QDomElement& element, int index, bool apply)
{
    const QString classId = childText(element, QStringLiteral("Id"));
    // The id decides between update and creation: a known card or material is kept and gets the
    // new text, an unknown one is made and registered. Reading the same configuration again thus
    // makes no second items.
    LmClassifyContainerItem* card = m_containersById.value(classId);
    if (!card) {
        card = new LmClassifyContainerItem;
        card->setAId(classId);
        card->setAIndex(index);
        m_containersById.insert(classId, card);
        addToPage(card);
        m_containers << card;
    }
    card->setText(childText(element, QStringLiteral("Name")));
    const int before = m_materials.size();
    QList<LmClassifyMaterialItem*> seen;
    int k = 0;
    int refused = 0;
    const QDomElement items = child(element, QStringLiteral("Items"));
    for (QDomElement e = items.firstChildElement(QStringLiteral("Item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Item"))) {
        if (k >= LmActivityLimits::MaterialsPerClass) {
            ++refused;
            continue;
        }
        const QString materialId = childText(e, QStringLiteral("Id"));
        LmClassifyMaterialItem* material = m_materialsById.value(materialId);
        const bool made = !material;
        if (made) {
            material = new LmClassifyMaterialItem;
            material->setAId(materialId);
            m_materialsById.insert(materialId, material);
            m_materials << material;
            addToPage(material);
        }
        material->setAIndex(k++);
        material->setText(childText(e, QStringLiteral("Name")));
        material->setContainerId(classId);
        card->addMaterialId(materialId);
        seen << material;
        // Only a new material is dressed here; a known one keeps its picture. The style comes from
        // what resolveActivitySettings stored, so the settings must be resolved before the classes
        // are read.
        if (apply && made) {
            QString path = LmActivitiesHelper::instance()->findActivityFile(
                activityType(), id(), childText(m_materialResource, QStringLiteral("Path")));
            if (path.isEmpty() || !QFileInfo::exists(path))
                path = materialPictureFallback();
            material->changeItemBackground(path, false);
            material->importTextXml(&m_materialResource);
        }
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "classification: refused" << refused << "materials of class" << classId;
    // With apply set, materials of this class that the configuration no longer lists are removed.
    // The loop runs over a copy of the values because removeMaterial changes the map.
    if (apply) {
        const QList<LmClassifyMaterialItem*> all = m_materialsById.values();
        for (LmClassifyMaterialItem* material : all) {
            if (material->containerId() == classId && !seen.contains(material)) {
                card->removeMaterialId(material->aId());
                removeMaterial(material);
            }
        }
    }
    if (m_materials.size() != before)
        layoutItems();
}

void LmClassifyObject::removeMaterial(LmClassifyMaterialItem* material)
{
    // The map is keyed by the id, so the entry goes while the material can still be asked for it.
    // m_dealt gives it up too, since the next reset compares its deal with that list.
    m_materialsById.remove(material->aId());
    m_materials.removeAll(material);
    m_dealt.removeAll(material);
    if (LmGraphicsScene* page = graphicsScene())
        page->removeItem(material, false);
    // Nothing refers to it any more (no undo step holds items).
    material->deleteLater();
}

// Updates items already there, matched by tag and AId. Elements that match nothing are passed
// over, and no item is made or removed.
void LmClassifyObject::refreshItems(QDomElement* activityItems)
{
    const QDomElement all = activityItems ? *activityItems : QDomElement();
    QDomDocument doc = all.ownerDocument();
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString aid = childText(e, QStringLiteral("AId"));
        LmActivitieBasePixmapItem* item = nullptr;
        if (e.tagName() == QLatin1String("LmClassifyContainerItem"))
            item = m_containersById.value(aid);
        else if (e.tagName() == QLatin1String("LmClassifyMaterialItem"))
            item = m_materialsById.value(aid);
        if (item)
            item->importItemXml(&doc, &e, QString());
    }
}

void LmClassifyObject::changeItemsBackground(const QString& path)
{
    // The macro joins the changes of all selected cards and materials into one step to undo.
    // Without a view the pictures are changed all the same.
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (view)
        view->beginMacro(QStringLiteral("activity"));
    for (LmClassifyContainerItem* card : m_containers) {
        if (card->isSelected())
            card->changeItemBackground(path, true);
    }
    for (LmClassifyMaterialItem* material : m_materials) {
        if (material->isSelected())
            material->changeItemBackground(path, true);
    }
    if (view)
        view->endMacro();
}

bool LmClassifyObject::ownsItemType(int type) const
{
    return type == LmClassifyContainerItem::Type || type == LmClassifyMaterialItem::Type;
}

void LmClassifyObject::exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder)
{
    LmActivitiesBaseObject::exportItems(doc, parent, resourceFolder);
    if (!doc || !parent)
        return;
    QDomElement items;
    LmQtConvert::createDomElement(doc, parent, items, QStringLiteral("ActivityItems"));
    // Both lists are written in their own order, and importItems appends in document order, so
    // they come back the same.
    for (LmClassifyContainerItem* card : m_containers) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, card->exportName());
        card->exportItemXml(doc, &e, resourceFolder);
    }
    for (LmClassifyMaterialItem* material : m_materials) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, material->exportName());
        material->exportItemXml(doc, &e, resourceFolder);
    }
}

void LmClassifyObject::importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder)
{
    LmActivitiesBaseObject::importItems(doc, element, resourceFolder);
    const QDomElement all = child(element ? *element : QDomElement(), QStringLiteral("ActivityItems"));
    int count = 0;
    int refused = 0;
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const bool card = e.tagName() == QLatin1String("LmClassifyContainerItem");
        const bool material = e.tagName() == QLatin1String("LmClassifyMaterialItem");
        if (!card && !material)
            continue;
        // One bound holds for all saved items together, another for the cards alone. Elements with
        // other tags were passed over before and count towards neither.
        if (count >= LmActivityLimits::SavedItems || (card && m_containers.size() >= LmActivityLimits::Classes)) {
            ++refused;
            continue;
        }
        ++count;
        if (card) {
            auto* item = new LmClassifyContainerItem;
            addToPage(item);
            item->importItemXml(doc, &e, resourceFolder);
            // The id is known once importItemXml has filled the item, so the map entry has to wait
            // until after it.
            m_containersById.insert(item->aId(), item);
            m_containers << item;
        } else {
            auto* item = new LmClassifyMaterialItem;
            addToPage(item);
            item->importItemXml(doc, &e, resourceFolder);
            m_materialsById.insert(item->aId(), item);
            m_materials << item;
            item->setZValue(item->zValue() + 10);
            item->setOriginPos(item->pos());
            // Grows in step with m_materials here: entry k is the place of material k, which the
            // reset relies on.
            m_origins << item->pos();
            setMaterialPictureFallback(item->backgroundPath());
        }
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "classification: refused" << refused << "saved items beyond the bounds";
}

void LmClassifyObject::resetClassingActivity()
{
    if (isPlay()) {
        for (LmClassifyMaterialItem* material : m_materials)
            material->setEditState();
    }
    LmActivitiesBaseObject::resetClassingActivity();
    for (LmClassifyMaterialItem* material : qAsConst(m_materials))
        material->resetItem();
    for (LmClassifyContainerItem* container : qAsConst(m_containers))
        container->resetItem();
    // The places read from the page are dealt anew among the materials that
    // have one (a material made later stays where it is), never in the order
    // of the last deal.
    const QList<LmClassifyMaterialItem*> dealt = m_materials.mid(0, m_origins.size());
    // Before the first deal m_dealt is empty, so the list order itself is the one to avoid. With
    // A, B, C the first reset may give B, C, A, and the next then gives anything but B, C, A.
    const QList<LmClassifyMaterialItem*> previous = m_dealt.size() == dealt.size() ? m_dealt : dealt;
    const QList<LmClassifyMaterialItem*> order = LmActivityRandom::shuffledAway(dealt, previous);
    m_dealt = order;
    // dealt was cut to the length of m_origins, so at(k) stays in range. The origin is set along
    // with the place, so a wrong drop returns the material to where this deal put it.
    for (int k = 0; k < order.size(); ++k) {
        order.at(k)->setPos(m_origins.at(k));
        order.at(k)->setOriginPos(m_origins.at(k));
    }
}
