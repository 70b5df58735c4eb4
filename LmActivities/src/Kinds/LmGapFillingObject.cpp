/*
 * Builds, saves and runs a gap-filling exercise: one text container with gaps, and a card for each
 * gap or distracter. Configuration entries become records and cards, the records fill the
 * container, and saved pages are read back through importItems(). During play each card reports
 * its moves to onEnterChanged(), which offers the judge button once the gaps are filled;
 * onShowAnswer() marks the cards and offers the retry button, and resetClassingActivity() deals
 * them anew. Material settings should be resolved before readConfig() applies them, as new cards
 * take their picture and text style from there.
 */
#include "LmGapFillingObject.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityMark.h"
#include "LmActivityRandom.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmDelegateButton.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QFileInfo>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>

namespace {

// Passes a null parent through as a null element, so lookups can be nested without a check at each
// level.
QDomElement child(const QDomElement& parent, const QString& name)
{
    return parent.isNull() ? QDomElement() : parent.firstChildElement(name);
}

QString childText(const QDomElement& parent, const QString& name)
{
    return child(parent, name).text();
}

// Only the exact text "true" counts; "True", "1" or a missing element gives false.
bool isTrue(const QDomElement& parent, const QString& name)
{
    return childText(parent, name) == QLatin1String("true");
}

// Item data the board core reads on the play buttons.
constexpr int kDataButtonRole = 5;

} // namespace

// The container exists from the start but is on no page yet; addActivity() puts it there.
LmGapFillingObject::LmGapFillingObject(QObject* parent) : LmActivitiesBaseObject(parent)
{
    m_container = new LmGapFillingContainerItem;
    m_container->setActivityObject(this);
}

LmGapFillingObject::~LmGapFillingObject()
{
    // The container is the page's once it is on it.
    if (m_container && !m_container->QGraphicsItem::scene())
        delete m_container.data();
}

QList<LmGapFillingRecord> LmGapFillingObject::records() const { return m_records; }
LmGapFillingContainerItem* LmGapFillingObject::container() const { return m_container.data(); }
QList<LmGapFillingMaterialItem*> LmGapFillingObject::cards() const { return m_cards; }
QList<QPointF> LmGapFillingObject::homePositions() const { return m_homes; }
LmDelegateButton* LmGapFillingObject::judgeButton() const { return m_judge.data(); }
LmDelegateButton* LmGapFillingObject::retryButton() const { return m_retry.data(); }
int LmGapFillingObject::activityType() const { return 1; }
QString LmGapFillingObject::activityTypeName() const { return QStringLiteral("GapFilling"); }

// The owner is set before the running state, so the item already knows its activity when
// setRunning() is called. Without a page the item is set up but not added.
void LmGapFillingObject::addToPage(LmActivitieBaseItem* item)
{
    item->setActivityObject(this);
    item->setRunning(isPlay());
    if (LmGraphicsScene* page = graphicsScene())
        page->addItem(item);
}

// Centres the container across the page and within its upper half, with the page's origin in the
// middle. On a page of 1920 by 1080, a container of 660 by 400 goes to -330, -470.
void LmGapFillingObject::placeContainer()
{
    if (!m_container)
        return;
    const QSizeF s = m_container->sizeF();
    m_container->setPos((m_pageWidth - s.width()) * 0.5 - m_pageWidth / 2,
                        (m_pageHeight / 2 - s.height()) * 0.5 - m_pageHeight / 2);
}

// Gives the cards one common size, taken from the first, and seats them row by row in shuffled
// order within the band. Without cards nothing is moved, not even the container.
void LmGapFillingObject::layoutItems()
{
    if (m_cards.isEmpty())
        return;
    placeContainer();
    const QSizeF base = m_cards.first()->baseSizeF();
    const double mw = base.width();
    const double mh = base.height();
    for (LmGapFillingMaterialItem* card : m_cards)
        card->resize(mw, mh);
    const QList<LmGapFillingMaterialItem*> order = LmActivityRandom::shuffledAway(m_cards);
    // Spreads what the cards leave of the band over the spaces between columns: a band of 1000
    // with 5 cards of 160 gives gaps of 50. This needs at least two columns.
    m_hGap = (m_bandWidth - m_columns * mw) / (m_columns - 1);
    const int count = order.size();
    // Rounds up: 7 cards in 5 columns take (7 + 4) / 5 = 2 rows, and the last row holds 7 - 5 = 2.
    const int rows = (count + m_columns - 1) / m_columns;
    const int last = count - m_columns * (rows - 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / m_columns;
        double start = m_bandLeft;
        if (row == rows - 1 && last < m_columns)
            start = m_bandLeft + (m_bandWidth - last * (mw + m_hGap) - m_hGap) * 0.5;
        order.at(i)->setPos(start + (i % m_columns) * (mw + m_hGap), m_bandTop + row * (mh + m_vGap));
    }
}

// Ends the learner's turn: the cards are fixed and the retry button, if play has made one, comes
// to the front.
void LmGapFillingObject::lockItems()
{
    if (m_retry) {
        m_retry->show();
        if (LmGraphicsScene* page = graphicsScene())
            page->changeZLevelTo(m_retry, 2, false);
    }
    for (LmGapFillingMaterialItem* card : m_cards)
        card->setFixedState();
}

// The container joins the page and gets its running state first, so the base class handles the xml
// with the container in place.
void LmGapFillingObject::addActivity(const QString& id, const QByteArray& xml)
{
    if (m_container) {
        if (LmGraphicsScene* page = graphicsScene())
            page->addItem(m_container);
        m_container->setRunning(isPlay());
    }
    LmActivitiesBaseObject::addActivity(id, xml);
}

// Writes the records in text order, distracters included, under the element names that
// readRecord() looks up; both sides must change together.
QByteArray LmGapFillingObject::configXml()
{
    QDomDocument doc;
    QDomElement config = startConfigXml(&doc);
    QDomElement list;
    LmQtConvert::createDomElement(&doc, &config, list, QStringLiteral("GapFillings"));
    for (const LmGapFillingRecord& r : qAsConst(m_records)) {
        QDomElement e;
        LmQtConvert::createDomElement(&doc, &list, e, QStringLiteral("GapFilling"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("Id"), r.Id);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("Name"), r.Name);
        LmQtConvert::insertDomVariant(&doc, &e, QStringLiteral("IsEnter"), r.IsEnter);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("ContainerId"), r.ContainerId);
        LmQtConvert::insertDomVariant(&doc, &e, QStringLiteral("IsContainer"), r.IsContainer);
        LmQtConvert::insertDomVariant(&doc, &e, QStringLiteral("IsDistracter"), r.IsDistracter);
    }
    return doc.toByteArray(1);
}

// Stores the material and container settings for later use. With keep they are also put on the
// cards and container that exist now; without it only cards made later see them.
void LmGapFillingObject::resolveActivitySettings(QDomElement* setting, bool keep)
{
    LmActivitiesBaseObject::resolveActivitySettings(setting, keep);
    const QDomElement all = child(setting ? *setting : QDomElement(), QStringLiteral("Resources"));
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString type = childText(e, QStringLiteral("Type"));
        if (type == QLatin1String("Material")) {
            // A deep copy in a document of our own, so the settings with their children can still
            // be read after the caller's document has gone.
            m_materialResource = m_resources.importNode(e, true).toElement();
            if (!keep)
                continue;
            const QString path = LmActivitiesHelper::instance()->findActivityFile(1, id(), childText(e, QStringLiteral("Path")));
            for (LmGapFillingMaterialItem* card : m_cards) {
                card->changeItemBackground(path, false);
                card->importTextXml(&e);
            }
        } else if (type == QLatin1String("Container")) {
            m_containerResource = m_resources.importNode(e, true).toElement();
            if (keep && m_container)
                m_container->importTextXml(&e);
        }
    }
}

// Reads the text again from scratch but reuses cards: m_cards is emptied while m_cardsById still
// holds them, and readRecord() takes them back by id. What is then missing from m_cards has left
// the text, and is removed when apply is set.
void LmGapFillingObject::readConfig(QDomElement* activityConfig, bool apply)
{
    LmActivitiesBaseObject::readConfig(activityConfig, apply);
    m_records.clear();
    const int before = m_cards.size();
    m_cards.clear();
    m_gapsRead = 0;
    m_distractersRead = 0;
    m_refused = 0;
    const QDomElement config = child(activityConfig ? *activityConfig : QDomElement(), QStringLiteral("Config"));
    const QDomElement list = child(config, QStringLiteral("GapFillings"));
    for (QDomElement e = list.firstChildElement(QStringLiteral("GapFilling")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("GapFilling")))
        readRecord(e, apply);
    if (m_refused)
        qCWarning(lmActivitiesLog) << "gap filling: refused" << m_refused << "text entries beyond the bounds";
    if (m_container)
        m_container->setRecords(m_records);
    if (apply) {
        // values() gives a copy, so entries can be taken out of the map during the loop.
        const QList<LmGapFillingMaterialItem*> all = m_cardsById.values();
        for (LmGapFillingMaterialItem* card : all) {
            if (m_cards.contains(card))
                continue;
            m_cardsById.remove(m_cardsById.key(card));
            // The last deal holds plain pointers, so a card about to be deleted must leave that
            // list too.
            m_dealt.removeAll(card);
            // The card leaves the page first and is deleted from the event loop, so an event still
            // being handled does not lose it.
            if (LmGraphicsScene* page = graphicsScene())
                page->removeItem(card, false);
            card->deleteLater();
        }
    }
    // Must follow setRecords(), as the fit is measured on the new text.
    fitContainer();
    // The cards are dealt again only when their number changed; an edit of the wording leaves them
    // where they are.
    if (m_cards.size() != before)
        layoutItems();
}

// Turns one configuration entry into a record and, for a gap or a distracter, a card. Text and
// breaks get no card. An entry past a limit is counted in m_refused and leaves no trace otherwise.
void LmGapFillingObject::readRecord(const QDomElement& element, bool apply)
{
    LmGapFillingRecord r;
    r.IsDistracter = isTrue(element, QStringLiteral("IsDistracter"));
    r.IsContainer = isTrue(element, QStringLiteral("IsContainer"));
    r.IsEnter = isTrue(element, QStringLiteral("IsEnter"));
    r.Name = childText(element, QStringLiteral("Name"));
    r.Id = childText(element, QStringLiteral("Id"));
    r.ContainerId = childText(element, QStringLiteral("ContainerId"));
    if (m_records.size() >= LmActivityLimits::GapRecords || (r.IsContainer && m_gapsRead >= LmActivityLimits::Gaps)
        || (r.IsDistracter && m_distractersRead >= LmActivityLimits::Distracters)) {
        ++m_refused;
        return;
    }
    m_gapsRead += r.IsContainer ? 1 : 0;
    m_distractersRead += r.IsDistracter ? 1 : 0;
    m_records << r;
    if (!r.IsDistracter && !r.IsContainer)
        return;
    // Cards are known by record id, so entries with the same id share one card, and the last one's
    // text stays on it.
    LmGapFillingMaterialItem* card = m_cardsById.value(r.Id);
    const bool made = !card;
    if (made) {
        card = new LmGapFillingMaterialItem;
        card->setAId(r.Id);
        card->setDistracter(r.IsDistracter);
        card->setContainerId(r.ContainerId);
        m_cardsById.insert(r.Id, card);
        addToPage(card);
        connect(card, &LmGapFillingMaterialItem::sigEnterChanged, this, &LmGapFillingObject::onEnterChanged);
    }
    if (!m_cards.contains(card))
        m_cards << card;
    // Read before setText() replaces it, because the check further down asks whether the card was
    // empty until now.
    const QString previous = card->text();
    card->setText(r.Name);
    if (!apply)
        return;
    if (made) {
        QString path = LmActivitiesHelper::instance()->findActivityFile(1, id(), childText(m_materialResource, QStringLiteral("Path")));
        // The picture named in the settings may have no file on this machine; the fallback then
        // keeps new cards in the look of the saved ones.
        if (path.isEmpty() || !QFileInfo::exists(path))
            path = materialPictureFallback();
        card->changeItemBackground(path, false);
        card->importTextXml(&m_materialResource);
    } else if (previous.isEmpty()) {
        // A card that had text already keeps its own text style; only one that was empty takes the
        // style of the settings.
        card->importTextXml(&m_materialResource);
    }
}

// Widens the container for a text higher than 400, keeping roughly the same area: 640 by 600
// becomes 640 * 600 / 400 + 40 = 1000 by 400. The width stops at 1600, so 1400 by 800 gives 1600
// and not 2840. A text of up to 400 keeps the current size.
QSizeF LmGapFillingObject::fittedContainerSize(const QSizeF& text, const QSizeF& current)
{
    if (text.height() <= 400)
        return current;
    return QSizeF(qMin(1600.0, text.width() * text.height() / 400 + 40), 400);
}

void LmGapFillingObject::fitContainer()
{
    if (!m_container)
        return;
    const QSizeF text = m_container->textRect().size();
    const QSizeF fitted = fittedContainerSize(text, m_container->sizeF());
    if (fitted != m_container->sizeF())
        m_container->resize(fitted.width(), fitted.height());
    // Done even when the size is unchanged, since the position is that of the top left corner and
    // depends on the size.
    placeContainer();
}

// Updates existing items in place, matched by tag and AId. Entries that match nothing are skipped;
// no item is made or removed here.
void LmGapFillingObject::refreshItems(QDomElement* activityItems)
{
    const QDomElement all = activityItems ? *activityItems : QDomElement();
    QDomDocument doc = all.ownerDocument();
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString aid = childText(e, QStringLiteral("AId"));
        LmActivitieBasePixmapItem* item = nullptr;
        if (e.tagName() == QLatin1String("LmGapFillingContainerItem") && m_container && m_container->aId() == aid)
            item = m_container;
        else if (e.tagName() == QLatin1String("LmGapFillingMaterialItem"))
            item = m_cardsById.value(aid);
        if (item)
            item->importItemXml(&doc, &e, QString());
    }
}

void LmGapFillingObject::changeItemsBackground(const QString& path)
{
    // There may be no main view; the pictures still change then, just not grouped in a macro. Both
    // checks use the same pointer, so begin and end stay paired.
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (view)
        view->beginMacro(QStringLiteral("activity"));
    for (LmGapFillingMaterialItem* card : m_cards) {
        if (card->isSelected())
            card->changeItemBackground(path, true);
    }
    if (view)
        view->endMacro();
}

bool LmGapFillingObject::ownsItemType(int type) const
{
    return type == LmGapFillingContainerItem::Type || type == LmGapFillingMaterialItem::Type;
}

// The container is written before the cards, and importItems() counts on that order when it links
// each card to its container. The tags come from exportName() and must match the literals compared
// there.
void LmGapFillingObject::exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder)
{
    LmActivitiesBaseObject::exportItems(doc, parent, resourceFolder);
    if (!doc || !parent)
        return;
    QDomElement items;
    LmQtConvert::createDomElement(doc, parent, items, QStringLiteral("ActivityItems"));
    if (m_container) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, m_container->exportName());
        m_container->exportItemXml(doc, &e, resourceFolder);
    }
    for (LmGapFillingMaterialItem* card : qAsConst(m_cards)) {
        QDomElement e;
        LmQtConvert::createDomElement(doc, &items, e, card->exportName());
        card->exportItemXml(doc, &e, resourceFolder);
    }
}

// Rebuilds the page's items from a save. For each accepted card m_cards and m_homes grow together,
// so that starting from empty lists the same index means a card and its home.
void LmGapFillingObject::importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder)
{
    LmActivitiesBaseObject::importItems(doc, element, resourceFolder);
    const QDomElement all = child(element ? *element : QDomElement(), QStringLiteral("ActivityItems"));
    m_records.clear();
    int count = 0;
    int refused = 0;
    int distracters = 0;
    for (QDomElement e = all.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("LmGapFillingContainerItem")) {
            // The saved container replaces the present one. An item on a page has to be taken off
            // through the page; one that never got there is simply deleted.
            if (m_container && m_container->QGraphicsItem::scene() && graphicsScene())
                graphicsScene()->removeItem(m_container, true);
            else
                delete m_container.data();
            auto* container = new LmGapFillingContainerItem;
            m_container = container;
            addToPage(container);
            container->importItemXml(doc, &e, resourceFolder);
            // The container's records hold no distracters, so those are added below from their
            // cards.
            m_records << container->records();
        } else if (e.tagName() == QLatin1String("LmGapFillingMaterialItem")) {
            if (count >= LmActivityLimits::SavedItems) {
                ++refused;
                continue;
            }
            ++count;
            auto* card = new LmGapFillingMaterialItem;
            addToPage(card);
            card->importItemXml(doc, &e, resourceFolder);
            // Whether a card is a distracter is known only after its import, so a surplus one is
            // already on the page and must be taken off again. The counter moves for distracters
            // only.
            if (card->isDistracter() && ++distracters > LmActivityLimits::Distracters) {
                graphicsScene() ? graphicsScene()->removeItem(card, true) : delete card;
                ++refused;
                continue;
            }
            connect(card, &LmGapFillingMaterialItem::sigEnterChanged, this, &LmGapFillingObject::onEnterChanged);
            m_cardsById.insert(card->aId(), card);
            m_cards << card;
            // The saved position becomes a home, one of the places that each reset deals out among
            // the cards.
            m_homes << card->pos();
            card->setZValue(card->zValue() + 10);
            card->setOriginPos(card->pos());
            card->setContainer(m_container);
            // Gives readRecord() a picture for cards made later whose own file cannot be found.
            setMaterialPictureFallback(card->backgroundPath());
            if (card->isDistracter()) {
                LmGapFillingRecord r;
                r.Id = card->aId();
                r.Name = card->text();
                r.ContainerId = card->containerId();
                r.IsDistracter = true;
                m_records << r;
            }
        }
    }
    if (refused)
        qCWarning(lmActivitiesLog) << "gap filling: refused" << refused << "saved cards beyond the bounds";
}

LmDelegateButton* LmGapFillingObject::makeButton(const QString& picture)
{
    auto* button = new LmDelegateButton(picture, nullptr, nullptr, int(Qt::TopLeftSection));
    // The size comes first, because the centring below reads the bounding rectangle.
    button->setButtonSize(260, 86);
    button->setData(kDataButtonRole, 6);
    if (LmGraphicsScene* page = graphicsScene())
        page->addItem(button);
    // Centred on the page's centre, whatever the button's own origin.
    button->setPos(-button->boundingRect().center());
    button->hide();
    return button;
}

// Makes the two buttons when play first starts and keeps them afterwards; m_judge shows that it is
// done. Both sit on the same spot, so showing one goes with hiding the other.
void LmGapFillingObject::setPlay(bool play)
{
    LmActivitiesBaseObject::setPlay(play);
    if (!play || m_judge)
        return;
    m_judge = makeButton(QStringLiteral(":/resources/imgs/btn_judge.svg"));
    m_judge->setObjectName(QStringLiteral("activityJudge"));
    connect(m_judge, &LmDelegateButton::clicked, this, &LmGapFillingObject::onShowAnswer);
    m_retry = makeButton(QStringLiteral(":/resources/imgs/btn_reset_gap.svg"));
    m_retry->setObjectName(QStringLiteral("activityRetry"));
    connect(m_retry, &LmDelegateButton::clicked, this, [this] { resetClassingActivity(); });
}

// Counts the placed cards anew on each signal instead of keeping a running total, so a repeated
// signal does no harm.
void LmGapFillingObject::onEnterChanged()
{
    int filled = 0;
    for (LmGapFillingMaterialItem* card : qAsConst(m_cards))
        filled += card->isPlaced() ? 1 : 0;
    if (m_retry)
        m_retry->hide();
    // A text without gaps has nothing to judge.
    const int gaps = m_container ? m_container->gapCount() : 0;
    // Only filled gaps matter, not leftover cards: with 3 gaps and 5 cards the button appears at
    // the third placed card, right or wrong.
    const bool full = gaps > 0 && filled == gaps;
    if (m_judge) {
        m_judge->setVisible(full);
        if (full && graphicsScene())
            graphicsScene()->changeZLevelTo(m_judge, 2, false);
    }
    // Once a card is taken out, marks from an earlier judging no longer fit, so they are hidden
    // while the placements stay.
    if (!full) {
        for (LmGapFillingMaterialItem* card : qAsConst(m_cards))
            card->resetResult(false);
    }
}

// Judges the placed cards in two passes: the right ones are counted first, because each card must
// know whether all or none are right before it shows its mark. With 2 of 3 right neither flag is
// set and the marks can pop in turn.
void LmGapFillingObject::onShowAnswer()
{
    resetTimes();
    QList<LmGapFillingMaterialItem*> placed;
    for (LmGapFillingMaterialItem* card : qAsConst(m_cards)) {
        if (card->isPlaced())
            placed << card;
    }
    // Puts the cards in the order of their gaps, so the marks run through the text from start to
    // end.
    std::stable_sort(placed.begin(), placed.end(),
                     [](LmGapFillingMaterialItem* a, LmGapFillingMaterialItem* b) { return a->gapIndex() < b->gapIndex(); });
    const int n = placed.size();
    int right = 0;
    for (LmGapFillingMaterialItem* card : qAsConst(placed))
        right += card->isCorrect() ? 1 : 0;
    QList<QPropertyAnimation*> pops;
    for (LmGapFillingMaterialItem* card : qAsConst(placed)) {
        card->setAllRight(right == n);
        card->setAllWrong(right == 0);
        // Null results are kept in the list, so its entries still line up with the placed cards.
        pops << card->showResult();
    }
    LmActivityMark::playJudging(m_sequence, this, pops, right, n, isAudioOn());
    if (m_judge)
        m_judge->hide();
    if (m_retry) {
        m_retry->show();
        if (graphicsScene())
            graphicsScene()->changeZLevelTo(m_retry, 2, false);
    }
}

// Starts the exercise over: placements and marks are cleared, the homes are dealt anew and the
// buttons brought back to their starting state.
void LmGapFillingObject::resetClassingActivity()
{
    // In play the cards may still be in the fixed state from lockItems(), and are switched out of
    // it before the base class resets.
    if (isPlay()) {
        for (LmGapFillingMaterialItem* card : qAsConst(m_cards))
            card->setEditState();
    }
    LmActivitiesBaseObject::resetClassingActivity();
    if (m_retry)
        m_retry->hide();
    for (LmGapFillingMaterialItem* card : qAsConst(m_cards)) {
        card->resetResult(true);
        card->setOpacity(1.0);
    }
    // The homes are dealt anew among the cards that have one (a card made
    // after the page was read keeps its place), never in the last deal's order.
    const QList<LmGapFillingMaterialItem*> dealt = m_cards.mid(0, m_homes.size());
    // On the first reset, or when the number of cards has changed, there is no deal to compare
    // with, so the cards' own order is the one to avoid.
    const QList<LmGapFillingMaterialItem*> previous = m_dealt.size() == dealt.size() ? m_dealt : dealt;
    const QList<LmGapFillingMaterialItem*> order = LmActivityRandom::shuffledAway(dealt, previous);
    m_dealt = order;
    for (int i = 0; i < order.size(); ++i) {
        order.at(i)->setPos(m_homes.at(i));
        // sendHome() goes to the origin, so it must move with the deal, or a displaced card would
        // return to a home that is now another card's.
        order.at(i)->setOriginPos(m_homes.at(i));
    }
    if (m_container)
        m_container->clearHighlights();
    // Clearing the cards sends no signal, so the count is refreshed by hand; with nothing placed
    // it hides the judge button.
    onEnterChanged();
}
