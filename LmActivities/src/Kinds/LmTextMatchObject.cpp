/*
 * Runs a matching exercise in which the learner drags materials into invisible slots beside
 * partner cards called containers. Materials and containers come from the configuration rows
 * (readConfig) or from a saved page (importItems), and only the saved page also produces slots and
 * signal connections. A drag goes through itemPressed, itemMoved and itemReleased, which record
 * the seat and the verdict and then signal onEnterChanged, where the judge button appears once as
 * many materials are seated as there are containers. Judging, showing the answer and resetting all
 * work on that same state, held in the materials, the containers and the slots' seat pointers. The
 * play buttons exist after the first setPlay(true), so the code that uses them checks for null.
 */
#include "LmTextMatchObject.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityMark.h"
#include "LmActivityRandom.h"

#include "LmDelegateButton.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QFileInfo>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QUuid>

#include <algorithm>

namespace {

QDomElement child(const QDomElement& parent, const QString& name)
{
    // A null parent gives a null element, so lookups can be chained through missing levels: the
    // text at the end is then empty and a loop over the children does not run.
    return parent.isNull() ? QDomElement() : parent.firstChildElement(name);
}

QString childText(const QDomElement& parent, const QString& name)
{
    return child(parent, name).text();
}

constexpr int kDataButtonRole = 5;

// The id of an entry; an entry without one gets a new id of its own rather
// than taking over another entry's item.
QString idOrFresh(const QDomElement& e)
{
    const QString id = childText(e, QStringLiteral("Id"));
    if (!id.isEmpty())
        return id;
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// ---- LmTextMatchContainerItem --------------------------------------------------------

LmTextMatchContainerItem::LmTextMatchContainerItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent) {}

QString LmTextMatchContainerItem::materialId() const { return m_materialId; }
void LmTextMatchContainerItem::setMaterialId(const QString& id) { m_materialId = id; }
int LmTextMatchContainerItem::itemOffsetX() const { return m_offsetX; }
int LmTextMatchContainerItem::itemOffsetY() const { return m_offsetY; }
// The verdict is kept on the container as well as on the material, because onCheckAnswer() counts
// right answers over the containers.
void LmTextMatchContainerItem::setCorrect(bool correct) { m_correct = correct; }
bool LmTextMatchContainerItem::isCorrect() const { return m_correct; }
void LmTextMatchContainerItem::setAllCorrect(bool on) { m_allCorrect = on; }
void LmTextMatchContainerItem::setNoneCorrect(bool on) { m_noneCorrect = on; }
LmDelegateButton* LmTextMatchContainerItem::resultMark() const { return m_mark; }
QPropertyAnimation* LmTextMatchContainerItem::markAnimation() const { return m_markAnimation.data(); }

// Works from the verdict and from the two flags set by setAllCorrect() and setNoneCorrect(), so
// those must be up to date before the call. A non-null result is the mark's animation, meant to be
// played in a sequence; null means that the mark is already on show.
QPropertyAnimation* LmTextMatchContainerItem::showResultMark()
{
    m_mark = LmActivityMark::ensure(m_mark, this, m_correct);
    // boundingRect() does not include the item's own scale, so the height is multiplied by it
    // before centring. For a container 100 high and a mark 60 high at scale 0.5, h is 30 and the
    // mark sits at y = 35, starting at the container's right edge.
    const double h = m_mark->boundingRect().height() * m_mark->scale();
    m_mark->setPos(sizeF().width(), (sizeF().height() - h) / 2);
    // A uniform result needs no mark-by-mark reveal, and neither does a run without sound or an
    // item without an activity. In these cases the mark is simply shown.
    if (m_allCorrect || m_noneCorrect || !activityObject() || !activityObject()->isAudioOn()) {
        m_mark->show();
        return nullptr;
    }
    m_markAnimation = LmActivityMark::pop(m_mark, this, m_correct);
    return m_markAnimation.data();
}

void LmTextMatchContainerItem::hideResultMark()
{
    if (m_mark)
        m_mark->hide();
}

// Partner cards are put in the fixed state for the run, while the materials get the drag state in
// their own setRunning(). Switching running off is left to the base class.
void LmTextMatchContainerItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    if (running)
        setFixedState();
}

// Reads the style resource, where the offsets are spelled with a capital (ItemOffsetX), unlike the
// itemOffsetX of a saved item. A null element leaves the current offsets alone, and text that is
// not a whole number becomes 0.
void LmTextMatchContainerItem::importTextXml(QDomElement* element)
{
    if (element) {
        m_offsetX = LmQtConvert::readDomString(element, QStringLiteral("ItemOffsetX")).toInt();
        m_offsetY = LmQtConvert::readDomString(element, QStringLiteral("ItemOffsetY")).toInt();
    }
    LmActivitieBasePixmapItem::importTextXml(element);
}

// The offsets and the material id have to be saved with the container, because the slots
// themselves are not: importItems() works out each slot's place and its expected material from
// these values.
void LmTextMatchContainerItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmQtConvert::insertDomString(doc, element, QStringLiteral("materialId"), m_materialId);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("itemOffsetX"), m_offsetX);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("itemOffsetY"), m_offsetY);
    LmActivitieBasePixmapItem::exportItemXml(doc, element, resDir);
}

void LmTextMatchContainerItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    m_materialId = LmQtConvert::readDomString(element, QStringLiteral("materialId"));
    m_offsetX = LmQtConvert::readDomString(element, QStringLiteral("itemOffsetX")).toInt();
    m_offsetY = LmQtConvert::readDomString(element, QStringLiteral("itemOffsetY")).toInt();
    LmActivitieBasePixmapItem::importItemXml(doc, element, resDir);
}

QString LmTextMatchContainerItem::exportName() const { return QStringLiteral("LmTextMatchContainerItem"); }
QString LmTextMatchContainerItem::animationTypeName() const { return tr("Container"); }
int LmTextMatchContainerItem::type() const { return Type; }

// ---- LmTextMatchMaterialItem ---------------------------------------------------------

LmTextMatchMaterialItem::LmTextMatchMaterialItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent) {}

QString LmTextMatchMaterialItem::containerId() const { return m_containerId; }
void LmTextMatchMaterialItem::setContainerId(const QString& id) { m_containerId = id; }
bool LmTextMatchMaterialItem::isDistracter() const { return m_distracter; }
void LmTextMatchMaterialItem::setDistracter(bool distracter) { m_distracter = distracter; }
bool LmTextMatchMaterialItem::isCorrect() const { return m_correct; }
bool LmTextMatchMaterialItem::isSeated() const { return m_seated; }
void LmTextMatchMaterialItem::setSeated(bool seated) { m_seated = seated; }
QPointF LmTextMatchMaterialItem::answerPos() const { return m_answerPos; }
void LmTextMatchMaterialItem::setAnswerPos(const QPointF& pos) { m_answerPos = pos; }
QPropertyAnimation* LmTextMatchMaterialItem::dropAnimation() const { return m_drop; }
QPropertyAnimation* LmTextMatchMaterialItem::returnAnimation() const { return m_return; }
LmTextMatchHoverItem* LmTextMatchMaterialItem::currentSlot() const { return m_currentSlot.data(); }

// Before the first run there is no animation yet, and the card jumps to its target. Otherwise the
// animation is stopped and started again from the card's present position, so a card caught
// halfway goes on from where it is instead of leaping back.
void LmTextMatchMaterialItem::animateTo(QPropertyAnimation* animation, const QPointF& to)
{
    if (!animation) {
        setPos(to);
        return;
    }
    animation->stop();
    animation->setStartValue(pos());
    animation->setEndValue(to);
    animation->start();
}

// The target for a distracter is its origin, since it belongs to no slot. Other materials head for
// m_answerPos, which importItems() copies from the slot that expects them. Distracters end
// unseated and the others seated, which keeps the count in onEnterChanged() meaningful after the
// answer is shown.
void LmTextMatchMaterialItem::moveToAnswer()
{
    m_seated = !m_distracter;
    if (m_correct)
        return;
    animateTo(m_return, m_distracter ? originPos() : m_answerPos);
}

// Both flags are cleared at once, before the card has arrived, so a count taken during the flight
// already leaves it out. The origin is the place given by the saved page or by the last reset.
void LmTextMatchMaterialItem::returnHome()
{
    m_correct = false;
    m_seated = false;
    animateTo(m_return, originPos());
}

// The two animations are made on the first run and belong to the item. A later call finds m_drop
// set and does no more than the base class, so they are not made twice. Both drive the same
// itemPos property for 200 ms.
void LmTextMatchMaterialItem::setRunning(bool running)
{
    LmActivitieBasePixmapItem::setRunning(running);
    if (!running || m_drop)
        return;
    setDragState();
    m_drop = new QPropertyAnimation(this, "itemPos", this);
    m_drop->setDuration(200);
    m_return = new QPropertyAnimation(this, "itemPos", this);
    m_return->setDuration(200);
}

// Collects the slots met directly and those whose partner card is met, without duplicates, and
// sorts them by overlap so that the first entry is the best target. itemMoved() and itemReleased()
// both use it, so the slot highlighted during the drag and the one taken on release are chosen by
// the same rule.
QList<LmTextMatchHoverItem*> LmTextMatchMaterialItem::slotsUnder() const
{
    // A slot counts when the material meets the slot itself or the partner
    // card beside it: learners drop the word squarely on its partner.
    QList<LmTextMatchHoverItem*> list;
    QList<QGraphicsItem*> partners;
    for (QGraphicsItem* item : collidingActivityItems(const_cast<LmTextMatchMaterialItem*>(this))) {
        if (item->type() == LmTextMatchHoverItem::Type)
            list << static_cast<LmTextMatchHoverItem*>(item);
        else if (item->type() == LmTextMatchContainerItem::Type)
            partners << item;
    }
    // A partner card has no link to its slot, so the slot is found by searching the activity's
    // list. With another kind of activity, or none, the cast gives null and just the slots met
    // directly count.
    auto* activity = qobject_cast<LmTextMatchObject*>(activityObject());
    if (activity && !partners.isEmpty()) {
        for (LmTextMatchHoverItem* slot : activity->hoverItems()) {
            if (slot && partners.contains(slot->container()) && !list.contains(slot))
                list << slot;
        }
    }
    const QRectF mine = sceneBoundingRect();
    // Compares heights and ignores widths, as layoutItems() stacks the partner cards in one
    // column. The larger of the slot's and the partner's overlap counts: with 20 on slot A, 30 on
    // its partner and 50 on slot B, A scores 30 and B scores 50, so B comes first.
    auto overlap = [&mine](LmTextMatchHoverItem* slot) {
        double h = mine.intersected(slot->sceneBoundingRect()).height();
        if (slot->container())
            h = qMax(h, mine.intersected(slot->container()->sceneBoundingRect()).height());
        return h;
    };
    // The sort is stable, so slots with equal overlap stay in the order in which they were found.
    std::stable_sort(list.begin(), list.end(),
                     [&overlap](LmTextMatchHoverItem* a, LmTextMatchHoverItem* b) { return overlap(a) > overlap(b); });
    return list;
}

// Forgets the slot and the displaced card of the previous drag. The signal lets the activity give
// the slots this card's picture, so the ghost shown during the drag looks like the card in hand.
void LmTextMatchMaterialItem::itemPressed(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    m_currentSlot = nullptr;
    m_displaced = nullptr;
    emit sigMousePress();
}

// Runs on each mouse move and works out the highlight afresh from the slots now under the card.
// Slots that are no longer the target must be restored here, or their ghosts and dimmed cards
// would stay behind.
void LmTextMatchMaterialItem::itemMoved(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    const QList<LmTextMatchHoverItem*> candidates = slotsUnder();
    // showGhost(true) comes first because it also blanks the other slots. If another card already
    // sits in the chosen slot, the ghost gives way again and that card is dimmed to show that it
    // would be replaced; m_displaced remembers it for the release.
    auto choose = [this](LmTextMatchHoverItem* slot) {
        m_currentSlot = slot;
        slot->showGhost(true);
        m_displaced = slot->seatedMaterial();
        if (m_displaced && m_displaced != this) {
            slot->showGhost(false);
            slot->dimSeated(true);
        }
    };
    // The card has left the slots. The last one loses its ghost, and either gives up this card's
    // claim to it or has the opacity of the card sitting there restored.
    if (candidates.isEmpty()) {
        if (m_currentSlot) {
            m_currentSlot->showGhost(false);
            if (m_currentSlot->seatedMaterial() == this)
                m_currentSlot->setSeatedMaterial(nullptr, true);
            else if (m_currentSlot->seatedMaterial())
                m_currentSlot->dimSeated(false);
        }
        m_currentSlot = nullptr;
        return;
    }
    // With a single candidate, the slot to clean up can be only the previous target, and only if
    // it is a different one. Its ghost disappears and its card becomes opaque again before the new
    // slot is chosen.
    if (candidates.size() == 1) {
        LmTextMatchHoverItem* slot = candidates.first();
        if (m_currentSlot && m_currentSlot != slot) {
            m_currentSlot->setOpacity(0);
            if (LmTextMatchMaterialItem* seated = m_currentSlot->seatedMaterial())
                seated->setOpacity(1);
        }
        choose(slot);
        return;
    }
    // The best candidate is highlighted and the runners-up are reset. A runner-up that still holds
    // this card gives it up, while one that holds another card gets that card back at full
    // opacity.
    choose(candidates.first());
    for (int i = 1; i < candidates.size(); ++i) {
        LmTextMatchHoverItem* other = candidates.at(i);
        other->setOpacity(0);
        if (other->seatedMaterial() == this)
            other->setSeatedMaterial(nullptr, true);
        else if (other->seatedMaterial())
            other->dimSeated(false);
    }
}

// Looks up the slots again for the final position. With none under it the card stays where it was
// let go and counts as unseated; otherwise it takes the best slot, is judged and slides into
// place.
void LmTextMatchMaterialItem::itemReleased(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event)
    const QList<LmTextMatchHoverItem*> candidates = slotsUnder();
    if (candidates.isEmpty()) {
        m_seated = false;
    } else {
        LmTextMatchHoverItem* slot = candidates.first();
        // An answer is right when the container id stored in the material equals that of the slot.
        // A material belonging to "c2" is right on the slot of "c2" and wrong on that of "c3", yet
        // it is seated in both cases, so a wrong answer also counts towards a full board.
        m_correct = m_containerId == slot->containerId();
        m_seated = true;
        if (slot->container())
            slot->container()->setCorrect(m_correct);
        // The exclusive form removes this card from the other slots' pointers, so that one card
        // does not hold two seats.
        slot->setSeatedMaterial(this, true);
        // Centres the card vertically on the slot: with the slot at y = 100 and 60 high, a card 80
        // high goes to y = 90. With equal heights the card ends exactly on the slot's position,
        // which is what seatedMaterial() tests for.
        animateTo(m_drop, QPointF(slot->x(), slot->y() - (sizeF().height() - slot->sizeF().height()) * 0.5));
        slot->setOpacity(0);
        // The replaced card is made opaque and sent home before the signal below. The listener
        // therefore counts one card in and one card out together, and the number of seated cards
        // does not rise for a moment.
        if (m_displaced && m_displaced != this) {
            m_displaced->setOpacity(1);
            m_displaced->returnHome();
            m_displaced = nullptr;
        }
    }
    // Sent for a drop outside the slots too, as taking a card out may mean that the board is no
    // longer full.
    emit sigEnterChanged();
}

void LmTextMatchMaterialItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::exportItemXml(doc, element, resDir);
    LmQtConvert::insertDomString(doc, element, QStringLiteral("containerId"), m_containerId);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isDistracter"), m_distracter);
}

void LmTextMatchMaterialItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    LmActivitieBasePixmapItem::importItemXml(doc, element, resDir);
    m_containerId = LmQtConvert::readDomString(element, QStringLiteral("containerId"));
    m_distracter = LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isDistracter")));
}

QString LmTextMatchMaterialItem::exportName() const { return QStringLiteral("LmTextMatchMaterialItem"); }
QString LmTextMatchMaterialItem::animationTypeName() const { return tr("Material"); }
int LmTextMatchMaterialItem::type() const { return Type; }

// ---- LmTextMatchHoverItem ------------------------------------------------------------

LmTextMatchHoverItem::LmTextMatchHoverItem(QGraphicsItem* parent) : LmActivitieBasePixmapItem(parent)
{
    // A slot starts out fixed and invisible. It is hidden through its opacity, which showGhost()
    // raises to 0.4 while a card hovers over it.
    setFixedState();
    setOpacity(0);
}

QString LmTextMatchHoverItem::materialId() const { return m_materialId; }
void LmTextMatchHoverItem::setMaterialId(const QString& id) { m_materialId = id; }
QString LmTextMatchHoverItem::containerId() const { return m_containerId; }
void LmTextMatchHoverItem::setContainerId(const QString& id) { m_containerId = id; }
LmTextMatchContainerItem* LmTextMatchHoverItem::container() const { return m_container.data(); }
void LmTextMatchHoverItem::setContainer(LmTextMatchContainerItem* container) { m_container = container; }
int LmTextMatchHoverItem::type() const { return Type; }

// Each slot receives the full list, itself included, which is why the loops over m_slots skip
// this.
void LmTextMatchHoverItem::setSlots(const QList<LmTextMatchHoverItem*>& slotList)
{
    m_slots.clear();
    for (LmTextMatchHoverItem* slot : slotList)
        m_slots << slot;
}

// The stored pointer is just a claim; the card counts as seated while its position matches the
// slot's. A card that has been dragged away or is still flying in therefore gives null, without
// anyone having to clear the pointer first.
LmTextMatchMaterialItem* LmTextMatchHoverItem::seatedMaterial() const
{
    if (m_seated && m_seated->pos() == pos())
        return m_seated.data();
    return nullptr;
}

// Passing null empties this slot alone, whatever the second argument. With a material and
// exclusive set, the other slots that hold the same one are emptied.
void LmTextMatchHoverItem::setSeatedMaterial(LmTextMatchMaterialItem* material, bool exclusive)
{
    m_seated = material;
    if (!exclusive || !material)
        return;
    // Compares the raw pointer and not seatedMaterial(), so claims from slots the card has already
    // left are cleared as well. The nested call passes null and returns early, so the recursion
    // goes one level deep.
    for (const QPointer<LmTextMatchHoverItem>& slot : qAsConst(m_slots)) {
        if (slot && slot != this && slot->m_seated == material)
            slot->setSeatedMaterial(nullptr, true);
    }
}

// The other slots are blanked whether the ghost is switched on or off, so at most one ghost is
// visible after a call.
void LmTextMatchHoverItem::showGhost(bool on)
{
    setOpacity(on ? 0.4 : 0);
    for (const QPointer<LmTextMatchHoverItem>& slot : qAsConst(m_slots)) {
        if (slot && slot != this)
            slot->setOpacity(0);
    }
}

// Switching on also restores the cards in the other slots, so the dimming moves along with the
// target. Switching off touches this slot's card alone.
void LmTextMatchHoverItem::dimSeated(bool on)
{
    LmTextMatchMaterialItem* seated = seatedMaterial();
    if (!on) {
        if (seated)
            seated->setOpacity(1);
        return;
    }
    if (seated)
        seated->setOpacity(0.6);
    for (const QPointer<LmTextMatchHoverItem>& slot : qAsConst(m_slots)) {
        if (slot && slot != this && slot->seatedMaterial())
            slot->seatedMaterial()->setOpacity(1);
    }
}

// ---- LmTextMatchObject ---------------------------------------------------------------

LmTextMatchObject::LmTextMatchObject(QObject* parent) : LmActivitiesBaseObject(parent) {}

QList<LmTextMatchMaterialItem*> LmTextMatchObject::materials() const { return m_materials; }
QList<LmTextMatchContainerItem*> LmTextMatchObject::containers() const { return m_containers; }
QList<LmTextMatchHoverItem*> LmTextMatchObject::hoverItems() const { return m_hoverItems; }
QList<QPointF> LmTextMatchObject::materialHomes() const { return m_homes; }
LmDelegateButton* LmTextMatchObject::judgeButton() const { return m_judge.data(); }
LmDelegateButton* LmTextMatchObject::answerButton() const { return m_answer.data(); }
LmDelegateButton* LmTextMatchObject::resetTextButton() const { return m_resetText.data(); }
int LmTextMatchObject::activityType() const { return 2; }
QString LmTextMatchObject::activityTypeName() const { return QStringLiteral("TextMatch"); }

// The activity and the run state are set before the item enters the scene, so a material added
// during play already has its drag state and animations. Without a scene the item is still
// prepared, and stays with the caller.
void LmTextMatchObject::addToPage(LmActivitieBaseItem* item)
{
    item->setActivityObject(this);
    item->setRunning(isPlay());
    if (LmGraphicsScene* page = graphicsScene())
        page->addItem(item);
}

// deleteLater() puts the deletion off until control is back in the event loop. The caller has to
// take the item out of the lists and maps itself, as readConfig() does, because those hold plain
// pointers.
void LmTextMatchObject::removeFromPage(LmActivitieBaseItem* item)
{
    if (LmGraphicsScene* page = graphicsScene())
        page->removeItem(item, false);
    item->deleteLater();
}

// Brings the items in line with the configuration rows. Known ids are updated in place and unknown
// ones get new items; with apply, items that no row mentioned are then removed. The copies taken
// before the loop serve to find those leftovers and to notice a change.
void LmTextMatchObject::readConfig(QDomElement* activityConfig, bool apply)
{
    LmActivitiesBaseObject::readConfig(activityConfig, apply);
    const QDomElement config = child(activityConfig ? *activityConfig : QDomElement(), QStringLiteral("Config"));
    const QDomElement list = child(config, QStringLiteral("TextMatchs"));
    const QList<LmTextMatchMaterialItem*> keptMaterials = m_materials;
    const QList<LmTextMatchContainerItem*> keptContainers = m_containers;
    m_seenMaterials.clear();
    m_seenContainers.clear();
    m_rowsRead = 0;
    int refused = 0;
    for (QDomElement e = list.firstChildElement(QStringLiteral("TextMatch")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("TextMatch"))) {
        // Rows past the limit are counted and not just dropped by leaving the loop, so the warning
        // can give their number: with a limit of 10, a list of 12 rows would report 2.
        if (m_rowsRead >= LmActivityLimits::MatchRows) {
            ++refused;
            continue;
        }
        ++m_rowsRead;
        readTextMatch(e, apply);
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "text matching: refused" << refused << "rows beyond" << LmActivityLimits::MatchRows;
    if (apply) {
        // Walks the copy because the loop body takes entries out of m_materials. The card must
        // also leave m_dealt, which the next reset reads, or a pointer to a deleted item would
        // remain there.
        for (LmTextMatchMaterialItem* material : keptMaterials) {
            if (m_seenMaterials.contains(material))
                continue;
            m_materials.removeAll(material);
            m_dealt.removeAll(material);
            m_materialsById.remove(material->aId());
            removeFromPage(material);
        }
        for (LmTextMatchContainerItem* container : keptContainers) {
            if (m_seenContainers.contains(container))
                continue;
            m_containers.removeAll(container);
            m_containersById.remove(container->aId());
            removeFromPage(container);
        }
    }
    // Compares the lists of pointers. New texts for the same materials leave the list equal, so an
    // edited wording does not shuffle the page.
    if (m_materials != keptMaterials)
        layoutItems();
}

// A row may hold a material, a container or both. Items already known get just their new text and,
// for a material, the distracter flag; the style is applied to items made in this call when apply
// is set, so the look of existing ones is kept.
void LmTextMatchObject::readTextMatch(const QDomElement& element, bool apply)
{
    const QDomElement m = child(element, QStringLiteral("Material"));
    const QDomElement c = child(element, QStringLiteral("Container"));
    LmTextMatchMaterialItem* material = nullptr;
    if (!m.isNull()) {
        const QString materialId = idOrFresh(m);
        material = m_materialsById.value(materialId);
        const bool made = !material;
        if (made) {
            material = new LmTextMatchMaterialItem;
            material->setAId(materialId);
            m_materialsById.insert(materialId, material);
            m_materials << material;
            addToPage(material);
        }
        material->setDistracter(LmQtConvert::stringToBool(childText(m, QStringLiteral("isDistracter"))));
        material->setText(childText(m, QStringLiteral("Name")));
        m_seenMaterials << material;
        if (apply && made) {
            // The picture named by the style is used if it is found on disk, otherwise the
            // fallback, which importItems() sets from the saved items.
            QString path = LmActivitiesHelper::instance()->findActivityFile(2, id(), childText(m_materialStyle, QStringLiteral("Path")));
            if (path.isEmpty() || !QFileInfo::exists(path))
                path = materialPictureFallback();
            material->changeItemBackground(path, false);
            material->importTextXml(&m_materialStyle);
            // A provisional place, with y from -400 to 399. The new material changes the list, so
            // readConfig() calls layoutItems() afterwards, and this position lasts only if there
            // is no container to lay out against.
            material->setPos(m_materialColumnX, LmActivityRandom::generator().bounded(-400, 400));
        }
    }
    if (c.isNull())
        return;
    const QString containerId = idOrFresh(c);
    LmTextMatchContainerItem* container = m_containersById.value(containerId);
    const bool made = !container;
    if (made) {
        container = new LmTextMatchContainerItem;
        container->setAId(containerId);
        m_containersById.insert(containerId, container);
        m_containers << container;
        addToPage(container);
    }
    container->setText(childText(c, QStringLiteral("Name")));
    m_seenContainers << container;
    if (apply && made) {
        QString path = LmActivitiesHelper::instance()->findActivityFile(2, id(), childText(m_containerStyle, QStringLiteral("Path")));
        if (path.isEmpty() || !QFileInfo::exists(path))
            path = containerPictureFallback();
        container->changeItemBackground(path, false);
        container->importTextXml(&m_containerStyle);
    }
    // The link is stored on both sides: itemReleased() judges by the material's container id,
    // while slots and configXml() go by the container's material id.
    if (material) {
        container->setMaterialId(material->aId());
        material->setContainerId(container->aId());
    }
}

// Puts materials in the left half of the page and containers in the right, with the scene origin
// in the middle. It does nothing while either list is empty, which also avoids dividing by zero.
// The first item of each list stands for the size of the others.
void LmTextMatchObject::layoutItems()
{
    if (m_containers.isEmpty() || m_materials.isEmpty())
        return;
    const QSizeF cs = m_containers.first()->sizeF();
    const QSizeF ms = m_materials.first()->sizeF();
    // Each column shares a height of 892 from y = -487 down. With 4 containers 123 high, a row is
    // 223 high and the first container stands at 50 - 487 = -437.
    const double rc = 892.0 / m_containers.size();
    const double rm = 892.0 / m_materials.size();
    // Each column is centred in a half 960 wide. For items 360 wide, the containers start at x =
    // 300 and the materials at -(960 - 300) = -660, so they span -660 to -300. The values are kept
    // as members because readTextMatch() places new materials by them.
    m_containerColumnX = (960 - cs.width()) * 0.5;
    m_materialColumnX = -(960 - (960 - ms.width()) * 0.5);
    for (int i = 0; i < m_containers.size(); ++i)
        m_containers.at(i)->setPos(m_containerColumnX, i * rc + (rc - cs.height()) * 0.5 - 487);
    // Only the positions are shuffled. m_materials keeps its own order, so configXml() still
    // writes the rows in that order.
    const QList<LmTextMatchMaterialItem*> order = LmActivityRandom::shuffledAway(m_materials);
    for (int i = 0; i < order.size(); ++i)
        order.at(i)->setPos(m_materialColumnX, i * rm + (rm - ms.height()) * 0.5 - 487);
}

// Stores a deep copy of the material and container styles in the activity's own document, where
// readTextMatch() finds them for later items. If a type occurs more than once, the last entry
// wins.
void LmTextMatchObject::resolveActivitySettings(QDomElement* setting, bool keep)
{
    LmActivitiesBaseObject::resolveActivitySettings(setting, keep);
    const QDomElement all = child(setting ? *setting : QDomElement(), QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString type = childText(e, QStringLiteral("Type"));
        const bool isMaterial = type == QLatin1String("Material");
        if (!isMaterial && type != QLatin1String("Container"))
            continue;
        (isMaterial ? m_materialStyle : m_containerStyle) = m_resources.importNode(e, true).toElement();
        // With keep, the items already on the page take the style at once; without it, the style
        // is just stored.
        if (!keep)
            continue;
        const QString path = LmActivitiesHelper::instance()->findActivityFile(2, id(), childText(e, QStringLiteral("Path")));
        if (isMaterial) {
            for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
                material->changeItemBackground(path, false);
                material->importTextXml(&e);
            }
        } else {
            for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
                container->changeItemBackground(path, false);
                container->importTextXml(&e);
            }
        }
    }
}

// Updates existing items in place, looked up by tag name and AId. Entries with an unknown tag or
// id are skipped, and no item is created here.
void LmTextMatchObject::refreshItems(QDomElement* activityItems)
{
    const QDomElement all = activityItems ? *activityItems : QDomElement();
    QDomDocument doc = all.ownerDocument();
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString aid = childText(e, QStringLiteral("AId"));
        LmActivitieBasePixmapItem* item = nullptr;
        if (e.tagName() == QLatin1String("LmTextMatchContainerItem"))
            item = m_containersById.value(aid);
        else if (e.tagName() == QLatin1String("LmTextMatchMaterialItem"))
            item = m_materialsById.value(aid);
        if (item)
            item->importItemXml(&doc, &e, QString());
    }
}

// Builds the playable page from its saved form. Items come first and slots second, because a slot
// takes its size and picture from a material that may stand later in the XML than its container.
void LmTextMatchObject::importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder)
{
    LmActivitiesBaseObject::importItems(doc, element, resourceFolder);
    const QDomElement all = child(element ? *element : QDomElement(), QStringLiteral("ActivityItems"));
    int count = 0;
    int refused = 0;
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const bool isContainer = e.tagName() == QLatin1String("LmTextMatchContainerItem");
        const bool isMaterial = e.tagName() == QLatin1String("LmTextMatchMaterialItem");
        if (!isContainer && !isMaterial)
            continue;
        // Containers have a tighter limit of their own on top of the one for saved items. Elements
        // with other tags were passed over above and do not use up the count.
        if (count >= LmActivityLimits::SavedItems
            || (isContainer && m_containers.size() >= LmActivityLimits::MatchRows)) {
            ++refused;
            continue;
        }
        ++count;
        if (isContainer) {
            auto* container = new LmTextMatchContainerItem;
            addToPage(container);
            container->importItemXml(doc, &e, resourceFolder);
            // Entered in the map after the import, so that the key is the id the container has
            // once its saved data is read.
            m_containersById.insert(container->aId(), container);
            m_containers << container;
            m_seenContainers << container;
            setContainerPictureFallback(container->backgroundPath());
        } else {
            auto* material = new LmTextMatchMaterialItem;
            addToPage(material);
            material->importItemXml(doc, &e, resourceFolder);
            connect(material, &LmTextMatchMaterialItem::sigEnterChanged, this, &LmTextMatchObject::onEnterChanged);
            // The lambda reads m_hoverItems at the moment of the press, so it reaches the slots
            // even though they are created further down.
            connect(material, &LmTextMatchMaterialItem::sigMousePress, this, [this, material] {
                for (LmTextMatchHoverItem* slot : qAsConst(m_hoverItems))
                    slot->changeItemBackground(material->backgroundPath(), false);
            });
            // The saved position becomes the place returnHome() goes back to. It is also added to
            // m_homes in step with m_materials, and these are the places the reset deals out.
            material->setOriginPos(material->pos());
            m_materialsById.insert(material->aId(), material);
            m_materials << material;
            m_seenMaterials << material;
            m_homes << material->pos();
            m_materialPicture = material->backgroundPath();
            m_materialSize = material->sizeF();
            setMaterialPictureFallback(material->backgroundPath());
        }
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "text matching: refused" << refused << "saved items beyond the bounds";
    for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
        auto* slot = new LmTextMatchHoverItem;
        slot->setContainerId(container->aId());
        slot->setMaterialId(container->materialId());
        slot->setActivityObject(this);
        slot->setRunning(isPlay());
        slot->setFixedState();
        slot->setContainer(container);
        if (LmTextMatchMaterialItem* material = m_materialsById.value(container->materialId())) {
            // Size and picture come from the expected material. This must precede setPos() below,
            // which uses the slot's width.
            slot->changeItemBackground(material->backgroundPath(), false);
            slot->resize(material->sizeF().width(), material->sizeF().height());
        }
        if (LmGraphicsScene* page = graphicsScene())
            page->addItem(slot);
        // The slot ends at the container's left edge, shifted by the offsets: for a container at x
        // = 300, a slot 200 wide and an offset of 10, x is 110.
        slot->setPos(container->x() - slot->sizeF().width() + container->itemOffsetX(),
                     container->y() + container->itemOffsetY());
        // One level below the container, so the partner card is drawn over the ghost where they
        // overlap.
        slot->setZValue(container->zValue() - 1);
        m_hoverItems << slot;
    }
    // Needs a second loop, since the list handed to each slot has to be complete.
    for (LmTextMatchHoverItem* slot : qAsConst(m_hoverItems))
        slot->setSlots(m_hoverItems);
    // Works out where moveToAnswer() will send each material. Distracters are passed over, as they
    // go back to their origin instead.
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        if (material->isDistracter())
            continue;
        for (LmTextMatchHoverItem* slot : qAsConst(m_hoverItems)) {
            if (slot->materialId() == material->aId())
                material->setAnswerPos(slot->pos());
        }
    }
}

// Slots are not written, because importItems() builds them again from the containers.
void LmTextMatchObject::exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder)
{
    LmActivitiesBaseObject::exportItems(doc, parent, resourceFolder);
    if (!doc || !parent)
        return;
    QDomElement items;
    LmQtConvert::createDomElement(doc, parent, items, QStringLiteral("ActivityItems"));
    for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, container->exportName());
        container->exportItemXml(doc, &e, resourceFolder);
    }
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, material->exportName());
        material->exportItemXml(doc, &e, resourceFolder);
    }
}

// Writes the structure that readConfig() reads: one row for each material, with the container
// linked to it. A material without a container, such as a distracter, gives a row with the
// Material element alone.
QByteArray LmTextMatchObject::configXml()
{
    QDomDocument doc;
    QDomElement config = startConfigXml(&doc);
    QDomElement list;
    LmQtConvert::createDomElement(&doc, &config, list, QStringLiteral("TextMatchs"));
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        QDomElement row;
        LmQtConvert::createDomElement(&doc, &list, row, QStringLiteral("TextMatch"));
        QDomElement m;
        LmQtConvert::createDomElement(&doc, &row, m, QStringLiteral("Material"));
        LmQtConvert::insertDomString(&doc, &m, QStringLiteral("Id"), material->aId());
        LmQtConvert::insertDomString(&doc, &m, QStringLiteral("Name"), material->text());
        LmQtConvert::insertDomVariant(&doc, &m, QStringLiteral("isDistracter"), material->isDistracter());
        for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
            if (container->materialId() != material->aId())
                continue;
            QDomElement c;
            LmQtConvert::createDomElement(&doc, &row, c, QStringLiteral("Container"));
            LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Id"), container->aId());
            LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Name"), container->text());
        }
    }
    return doc.toByteArray(1);
}

// The button is returned hidden and unconnected; the caller names it and connects its click. When
// centred, a button whose bounding rectangle is 260 by 86 from (0, 0) is put at (-130, -43), and
// the given point is ignored.
LmDelegateButton* LmTextMatchObject::makeButton(const QString& picture, const QPointF& at, bool centred)
{
    auto* button = new LmDelegateButton(picture, nullptr, nullptr, int(Qt::TopLeftSection));
    button->setButtonSize(260, 86);
    button->setData(kDataButtonRole, 6);
    if (LmGraphicsScene* page = graphicsScene())
        page->addItem(button);
    // The judge button is centred on the page's centre, whatever the
    // button's own origin.
    button->setPos(centred ? -button->boundingRect().center() : at);
    button->hide();
    return button;
}

void LmTextMatchObject::raise(LmDelegateButton* button)
{
    if (button && graphicsScene())
        graphicsScene()->changeZLevelTo(button, 2, false);
}

void LmTextMatchObject::setPlay(bool play)
{
    LmActivitiesBaseObject::setPlay(play);
    // m_judge also tells whether the three buttons exist, so switching play off and on again does
    // not create a second set.
    if (!play || m_judge)
        return;
    m_judge = makeButton(QStringLiteral(":/resources/imgs/btn_judge.svg"), QPointF(), true);
    m_judge->setObjectName(QStringLiteral("activityJudge"));
    connect(m_judge, &LmDelegateButton::clicked, this, &LmTextMatchObject::onCheckAnswer);
    m_answer = makeButton(QStringLiteral(":/resources/imgs/btn_text_ok.svg"), QPointF(-270, 334), false);
    m_answer->setObjectName(QStringLiteral("activityAnswer"));
    connect(m_answer, &LmDelegateButton::clicked, this, &LmTextMatchObject::onOk);
    m_resetText = makeButton(QStringLiteral(":/resources/imgs/btn_text_reset.svg"), QPointF(10, 334), false);
    m_resetText->setObjectName(QStringLiteral("activityResetText"));
    connect(m_resetText, &LmDelegateButton::clicked, this, [this] { resetClassingActivity(); });
}

// Compares the seated materials with the number of containers. With 4 containers, the fourth
// seated card brings up the judge button, and taking one out hides it again. Wrong cards and
// distracters in a slot count as seated too.
void LmTextMatchObject::onEnterChanged()
{
    const int n = m_containers.size();
    int s = 0;
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials))
        s += material->isSeated() ? 1 : 0;
    auto hideJudged = [this] {
        for (LmTextMatchContainerItem* container : qAsConst(m_containers))
            container->hideResultMark();
        if (m_answer)
            m_answer->hide();
        if (m_resetText)
            m_resetText->hide();
    };
    // An incomplete board after judging, or while the judge button was waiting, makes the earlier
    // marks and their buttons out of date.
    if (((m_judge && m_judge->isVisible()) || (m_answer && m_answer->isVisible())) && s != n)
        hideJudged();
    // The test for n > 0 keeps an activity without containers, where 0 equals 0, from offering to
    // judge.
    const bool full = n > 0 && s == n;
    if (m_judge) {
        m_judge->setVisible(full);
        // A full board after a change is open for judging again, so the marks of the last round go
        // as the button appears.
        if (full) {
            raise(m_judge);
            hideJudged();
        }
    }
}

// The right answers are counted in a loop of their own, because each container has to know the
// overall result before it can decide how to show its mark. With 3 of 4 right neither flag is set;
// with 4 of 4 or 0 of 4 the marks appear at once.
void LmTextMatchObject::onCheckAnswer()
{
    const int n = m_containers.size();
    int r = 0;
    for (LmTextMatchContainerItem* container : qAsConst(m_containers))
        r += container->isCorrect() ? 1 : 0;
    // Gets one entry for each container, null where the mark is already showing.
    QList<QPropertyAnimation*> pops;
    for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
        container->setAllCorrect(r == n);
        container->setNoneCorrect(r == 0);
        pops << container->showResultMark();
    }
    LmActivityMark::playJudging(m_markSequence, this, pops, r, n, isAudioOn());
    if (m_judge)
        m_judge->hide();
    for (LmDelegateButton* button : {m_answer.data(), m_resetText.data()}) {
        if (button) {
            button->show();
            raise(button);
        }
    }
}

// Shows the solution: the materials go to their places, the slots record them and the containers
// count as right.
void LmTextMatchObject::onOk()
{
    resetTimes();
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        material->moveToAnswer();
        for (LmTextMatchHoverItem* slot : qAsConst(m_hoverItems)) {
            // The seat is recorded while the card may still be flying, and seatedMaterial() starts
            // to report it on arrival.
            if (slot->materialId() == material->aId())
                slot->setSeatedMaterial(material, false);
        }
    }
    // The all-correct flag makes showResultMark() show the mark directly, so its null result can
    // be ignored here.
    for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
        container->setCorrect(true);
        container->setAllCorrect(true);
        container->showResultMark();
    }
}

// Returns to an unanswered page with the cards dealt to new homes. The seated flags are cleared
// before onEnterChanged() runs, so that its count is 0 and the judge button goes away.
void LmTextMatchObject::resetClassingActivity()
{
    if (isPlay()) {
        for (LmTextMatchMaterialItem* material : qAsConst(m_materials))
            material->setEditState();
    }
    LmActivitiesBaseObject::resetClassingActivity();
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        material->setSeated(false);
        material->setOpacity(1);
    }
    // The homes are dealt anew among the materials that have one (a material
    // made after the page was read has none and stays where it is), never
    // in the order of the last deal.
    const QList<LmTextMatchMaterialItem*> dealt = m_materials.mid(0, m_homes.size());
    // The last deal can serve for comparison only if it covers the same number of cards. On the
    // first reset, or after a material was removed, the sizes differ and the list's own order is
    // used.
    const QList<LmTextMatchMaterialItem*> previous = m_dealt.size() == dealt.size() ? m_dealt : dealt;
    const QList<LmTextMatchMaterialItem*> order = LmActivityRandom::shuffledAway(dealt, previous);
    m_dealt = order;
    for (int i = 0; i < order.size(); ++i) {
        order.at(i)->setPos(m_homes.at(i));
        // The origin moves with the card; otherwise returnHome() would send it to its place in the
        // previous deal.
        order.at(i)->setOriginPos(m_homes.at(i));
    }
    for (LmTextMatchHoverItem* slot : qAsConst(m_hoverItems)) {
        slot->setOpacity(0);
        slot->setSeatedMaterial(nullptr, false);
    }
    for (LmTextMatchContainerItem* container : qAsConst(m_containers))
        container->hideResultMark();
    onEnterChanged();
    if (m_answer)
        m_answer->hide();
    // Hidden here as well because lockItems() can show this button by itself. onEnterChanged()
    // clears it just when the judge or answer button is visible or the board is full.
    if (m_resetText)
        m_resetText->hide();
}

// Fixes the materials where they are and offers the reset button, which leads back to a fresh
// round.
void LmTextMatchObject::lockItems()
{
    if (m_resetText) {
        m_resetText->show();
        raise(m_resetText);
    }
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials))
        material->setFixedState();
}

// Changes the selected items inside one macro of the main view. Without a view the pictures are
// still changed, just not grouped.
void LmTextMatchObject::changeItemsBackground(const QString& path)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (view)
        view->beginMacro(QStringLiteral("activity"));
    for (LmTextMatchContainerItem* container : qAsConst(m_containers)) {
        if (container->isSelected())
            container->changeItemBackground(path, true);
    }
    for (LmTextMatchMaterialItem* material : qAsConst(m_materials)) {
        if (material->isSelected())
            material->changeItemBackground(path, true);
    }
    if (view)
        view->endMacro();
}

bool LmTextMatchObject::ownsItemType(int type) const
{
    // Slots are left out: they are helpers built from the containers and have no saved form of
    // their own.
    return type == LmTextMatchContainerItem::Type || type == LmTextMatchMaterialItem::Type;
}
