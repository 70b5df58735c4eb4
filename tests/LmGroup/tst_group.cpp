// Grouping on the board: the group and ungroup requests, the hand-shake with
// a stand-in animation plug-in, one undo step per request, the reply time-out,
// page XML of nested groups, hostile group XML and resizing.

#include "LmGroupImpl.h"
#include "LmGroupItem.h"
#include "LmGroupItemUndoCmd.h"
#include "LmTestEventBus.h"

#include "LmCoreInterface.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"
#include "LmUndoCommand.h"
#include "LmQtConvert.h"

#include "ctkEventAdmin.h"

#include <QDomDocument>
#include <QUndoStack>
#include <QtTest>
#include <cmath>

namespace {

constexpr int kAnimated = 77; // item data the stand-in animation plug-in clears

// Gives every page a pen core, so that pages hold stroke items.
class PenPages : public QObject, public LmCoreInterface
{
public:
    // The pointer is not kept: the page given to the constructor is the only link between the core
    // and this code.
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* core = new LmPenCore(scene);
        core->currentSceneChanged(scene);
    }
    bool initInterface() override { return true; }
};

// The animation plug-in's change of the items' effects, as one undo command.
class FakeEffectCommand : public LmUndoCommand
{
public:
    // Holds plain pointers and does not own the items, so they must live as long as the command is
    // on the undo stack.
    explicit FakeEffectCommand(const QList<QGraphicsItem*>& items) : m_items(items) {}
    void redo() override
    {
        LmUndoCommand::redo();
        for (QGraphicsItem* item : m_items)
            item->setData(kAnimated, false);
    }
    void undo() override
    {
        LmUndoCommand::undo();
        // Sets true without having stored the earlier value. That restores the state because
        // stroke() starts its items with true.
        for (QGraphicsItem* item : m_items)
            item->setData(kAnimated, true);
    }

private:
    QList<QGraphicsItem*> m_items;
};

LmStrokeItem* stroke(LmGraphicsScene* page, const QPointF& a, const QPointF& b)
{
    auto* s = new LmStrokeItem(LmStrokeItem::KindPen, Qt::white, 4);
    // The middle point lies 10 below the midpoint, so the stroke is not a straight line: (0,0) to
    // (100,50) passes through (50,35).
    s->setPoints({a, (a + b) / 2 + QPointF(0, 10), b});
    s->setData(kAnimated, true);
    page->addItem(s);
    return s;
}

// Looks at all nine elements, the projective ones included, because one NaN or infinity spreads to
// whatever is mapped through the matrix.
bool finite(const QTransform& t)
{
    for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

class tst_Group : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_animation;
    QList<ctkServiceRegistration> m_animationTopics;
    // Reply pushes the effect command and returns the same list, Silent does neither, and
    // WrongReply returns the list without its last item and pushes no command.
    enum Mode { Reply, Silent, WrongReply } m_mode = Reply;
    PenPages* m_pens = nullptr;
    LmPluginActivator<LmGroupImpl> m_activator;
    LmGroupImpl* m_impl = nullptr;
    LmMainController* c = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }
    // Looked up anew on each call, so it follows the view to whatever page it shows.
    LmGraphicsScene* page() const { return view()->lmScene(); }
    ctkEventAdmin* admin() const
    {
        return m_context->getService<ctkEventAdmin>(m_context->getServiceReference(QStringLiteral(ctkEventAdmin_iid)));
    }
    QList<LmGroupItem*> groups(LmGraphicsScene* scene) const
    {
        QList<LmGroupItem*> result;
        // QGraphicsScene::items() lists children as well, so nested groups are found along with
        // the outer ones.
        for (QGraphicsItem* item : scene->items())
            if (LmGroupItem* g = LmGroupItem::fromItem(item))
                result << g;
        return result;
    }
    // True says only that the request ended, by a reply or by the time-out. The wait of 5000 ms is
    // longer than the 3000 ms reply time-out from init(), so a lost reply still ends inside it.
    bool request(const QString& topic)
    {
        QSignalSpy done(m_impl, &LmGroupImpl::sigRequestFinished);
        admin()->postEvent(ctkEvent(topic));
        return done.wait(5000);
    }

    void listenAsAnimation()
    {
        m_animationTopics << m_animation.listen(m_context, QStringLiteral("org/vantrel/animation_item_group"))
                          << m_animation.listen(m_context, QStringLiteral("org/vantrel/animation_item_ungroup"));
    }

private slots:
    void initTestCase()
    {
        // Registered by name so that the list type can pass through queued connections.
        qRegisterMetaType<QList<QGraphicsItem*>>("QList<QGraphicsItem*>");
        m_context = lmStartEventBus(m_storage.path());
        // A failure in initTestCase() makes Qt Test skip the test functions, so they can rely on
        // the context.
        QVERIFY(m_context);
        // The stand-in animation plug-in: clears the animations inside the open
        // macro on the GUI thread and replies with the same list.
        m_animation.onEvent = [this](const ctkEvent& e) {
            const QList<QGraphicsItem*> items = e.getProperty(QStringLiteral("items")).value<QList<QGraphicsItem*>>();
            const bool isGroup = e.getTopic() == QLatin1String("org/vantrel/animation_item_group");
            // The list and the flag are captured by value, because the event is only a reference
            // and may be gone when the queued call runs.
            QMetaObject::invokeMethod(qApp, [this, items, isGroup] {
                if (m_mode == Silent)
                    return;
                QList<QGraphicsItem*> reply = items;
                if (m_mode == WrongReply)
                    reply.removeLast();
                else
                    view()->pushUndoCommand(new FakeEffectCommand(items), true);
                // Posted after the effect command was pushed: the reply lets the plug-in close the
                // macro, and a later command would be an undo step of its own.
                ctkDictionary props;
                props.insert(QStringLiteral("items"), QVariant::fromValue(reply));
                admin()->postEvent(ctkEvent(isGroup ? QStringLiteral("org/vantrel/animation_item_group_done")
                                                    : QStringLiteral("org/vantrel/animation_item_ungroup_done"),
                                            props));
            }, Qt::QueuedConnection);
        };
        listenAsAnimation();

        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        m_pens = new PenPages;
        // Started as the plug-in's activator starts it: the object hears its
        // topics only through that registration.
        m_activator.start(m_context);
        // Taken after start(), which sets the plug-in up; m_impl is a borrowed pointer and is not
        // deleted in this class.
        m_impl = m_activator.impl();
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_pens);
        c->addCoreInterface(m_impl);
        // Being added to the controller must already have given the plug-in the current page,
        // since no page change follows.
        QCOMPARE(m_impl->currentScene(), static_cast<LmCoreGraphicsScene*>(page()));
    }

    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
        delete LmMainController::getInstance();
        m_activator.stop(m_context);
        // Deleted after the controller that it was added to, so the controller never holds a
        // dangling pointer to it.
        delete m_pens;
    }

    // Runs before each test. Mode and time-out are reset because some tests change them, and an
    // empty page and undo stack let the tests count groups and steps from zero.
    void init()
    {
        m_mode = Reply;
        m_impl->setReplyTimeout(3000);
        page()->clearItems(false);
        view()->undoStack()->clear();
    }

    void groupAndUngroupAreOneUndoStepEach()
    {
        QList<LmStrokeItem*> items;
        // The strokes lie side by side with gaps of 40: x from -200 to -120, from -80 to 0 and
        // from 40 to 120.
        for (int i = 0; i < 3; ++i)
            items << stroke(page(), QPointF(-200 + i * 120, 0), QPointF(-120 + i * 120, 60));
        auto* fixed = stroke(page(), QPointF(0, 200), QPointF(50, 250));
        // Selected below with the others but marked as not groupable, so the group must leave it
        // out and get 3 members from 4 selected items.
        fixed->setData(LmDataGroupable, false);
        for (QGraphicsItem* item : page()->items())
            item->setSelected(true);
        // Kept in page coordinates. Grouping changes the stroke's parent and with it the meaning
        // of its own position, but the place on the page must not move.
        const QPointF scenePosBefore = items[1]->mapToScene(items[1]->points().first());

        QVERIFY(request(QStringLiteral("org/vantrel/lmgroup/group")));
        QVERIFY(!view()->isInMacro());
        QCOMPARE(groups(page()).size(), 1);
        LmGroupItem* group = groups(page()).first();
        QVERIFY(group->isSelected());
        QCOMPARE(group->members().size(), 3);
        QVERIFY(!group->members().contains(fixed));
        // The effect command and the grouping count as one step because both were pushed into the
        // same macro.
        QCOMPARE(view()->undoStack()->count(), 1);
        for (LmStrokeItem* s : items)
            QVERIFY(!s->data(kAnimated).toBool());
        QCOMPARE(items[1]->mapToScene(items[1]->points().first()), scenePosBefore);

        // Ungrouping gives the members the group's selection.
        QVERIFY(request(QStringLiteral("org/vantrel/lmgroup/ungroup")));
        QVERIFY(!view()->isInMacro());
        QCOMPARE(view()->undoStack()->count(), 2);
        QVERIFY(groups(page()).isEmpty());
        for (LmStrokeItem* s : items) {
            QVERIFY(!s->parentItem());
            QVERIFY(s->isSelected());
        }

        view()->undo(); // the same group item comes back with the same members
        // Compares pointers: the ungroup step must keep the group item alive while it is off the
        // page, not make a new one when undone.
        QCOMPARE(groups(page()), QList<LmGroupItem*>{group});
        QCOMPARE(group->members().size(), 3);
        view()->undo(); // grouping and the animation change go back together
        QVERIFY(groups(page()).isEmpty());
        for (LmStrokeItem* s : items) {
            QVERIFY(!s->parentItem());
            QVERIFY(s->data(kAnimated).toBool());
        }
        QCOMPARE(items[1]->mapToScene(items[1]->points().first()), scenePosBefore);
        // Redoes just the first of the two steps, so the strokes are grouped again and not yet
        // ungrouped.
        view()->redo();
        QCOMPARE(groups(page()).size(), 1);
        QCOMPARE(groups(page()).first()->members().size(), 3);
    }

    void withoutAnimationReplyTheMacroStillCloses()
    {
        m_mode = Silent;
        // Short enough for a quick test, yet long enough for QTRY_VERIFY to see the macro open
        // before the time-out closes it.
        m_impl->setReplyTimeout(300);
        stroke(page(), QPointF(0, 0), QPointF(40, 40))->setSelected(true);
        stroke(page(), QPointF(100, 0), QPointF(140, 40))->setSelected(true);
        QSignalSpy done(m_impl, &LmGroupImpl::sigRequestFinished);
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmgroup/group")));
        // The event is delivered later, so the macro can't be expected open right after the post;
        // the macro polls while the event loop runs.
        QTRY_VERIFY(view()->isInMacro());
        QVERIFY(m_impl->hasPendingRequest());
        QVERIFY(done.wait(3000));
        QCOMPARE(done.first().at(1).toBool(), true); // timed out
        QVERIFY(!view()->isInMacro());
        QVERIFY(!m_impl->hasPendingRequest());
        // The time-out ends the wait, not the request: the items are grouped anyway, and that is
        // one undo step as usual.
        QCOMPARE(groups(page()).size(), 1);
        QCOMPARE(view()->undoStack()->count(), 1);
        view()->undo();
        QVERIFY(groups(page()).isEmpty());
    }

    // Without an animation plug-in nobody answers: the request is done at
    // once, still as one undo step, and a catch-all listener changes nothing.
    void withoutAnimationPluginGroupingIsImmediate()
    {
        // With the registrations gone nobody listens to the two animation topics by name.
        for (ctkServiceRegistration& r : m_animationTopics)
            r.unregister();
        m_animationTopics.clear();
        LmTestEventRecorder everything;
        // The wildcard hears the animation topics too, but must not be taken for an animation
        // plug-in that will answer.
        ctkServiceRegistration all = everything.listen(m_context, QStringLiteral("org/vantrel/*"));
        auto* a = stroke(page(), QPointF(0, 0), QPointF(40, 40));
        auto* b = stroke(page(), QPointF(100, 0), QPointF(140, 40));
        a->setSelected(true);
        b->setSelected(true);
        QSignalSpy done(m_impl, &LmGroupImpl::sigRequestFinished);
        m_impl->group();
        // Checked with no event loop run in between, so the signal must have come inside group()
        // itself.
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).toBool(), false);
        QVERIFY(!m_impl->hasPendingRequest());
        QVERIFY(!view()->isInMacro());
        QCOMPARE(groups(page()).size(), 1);
        QCOMPARE(view()->undoStack()->count(), 1);
        // ungroup() below works on the selection, so the new group has to be selected for it to
        // find anything.
        QVERIFY(groups(page()).first()->isSelected());

        m_impl->ungroup();
        QCOMPARE(done.size(), 2);
        QVERIFY(groups(page()).isEmpty());
        QCOMPARE(view()->undoStack()->count(), 2);
        // Events arrive late. Without the wait the count of 0 would hold even if a topic had been
        // posted.
        QTest::qWait(50);
        QCOMPARE(everything.count(QStringLiteral("org/vantrel/animation_item_group")), 0);
        all.unregister();
        listenAsAnimation();
    }

    void repliesThatAnswerNoRequestAreIgnored()
    {
        auto* a = stroke(page(), QPointF(0, 0), QPointF(40, 40));
        auto* b = stroke(page(), QPointF(100, 0), QPointF(140, 40));
        // No request open: nothing happens.
        m_impl->animationGroupDone({a, b});
        // Called directly, as if a done topic had come in, while no request is waiting for it.
        m_impl->animationUngroupDone({a});
        QVERIFY(groups(page()).isEmpty());
        QCOMPARE(view()->undoStack()->count(), 0);

        // A reply with another list than asked for is ignored; the time-out ends
        // the request.
        m_mode = WrongReply;
        // No valid answer will come in this mode, so the time-out has to end the request before
        // the 3000 ms wait below does.
        m_impl->setReplyTimeout(400);
        a->setSelected(true);
        b->setSelected(true);
        QSignalSpy done(m_impl, &LmGroupImpl::sigRequestFinished);
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmgroup/group")));
        QVERIFY(done.wait(3000));
        // Two items were asked for and one came back. Had the short list counted as the answer,
        // this would be false.
        QCOMPARE(done.first().at(1).toBool(), true);
        QVERIFY(!view()->isInMacro());
        QCOMPARE(groups(page()).size(), 1);
        // A late reply after the time-out changes nothing.
        m_impl->animationGroupDone({a, b});
        // The request is over, so the right list, too, must not group the strokes a second time.
        QCOMPARE(groups(page()).size(), 1);
    }

    void emptySelectionOpensNoMacro()
    {
        // On the page but not selected, so the requests find nothing although there is something
        // to group.
        stroke(page(), QPointF(0, 0), QPointF(40, 40));
        m_impl->group();
        m_impl->ungroup();
        QVERIFY(!view()->isInMacro());
        QVERIFY(!m_impl->hasPendingRequest());
    }

    void nestedGroupsSurviveSaveAndReopen()
    {
        auto* s1 = stroke(page(), QPointF(-100, -100), QPointF(-50, -40));
        auto* s2 = stroke(page(), QPointF(-20, -100), QPointF(30, -40));
        auto* s3 = stroke(page(), QPointF(80, 50), QPointF(160, 120));
        auto* inner = new LmGroupItem;
        // Pushing the command runs its redo(), which does the grouping, so inner is on the page
        // when the next command uses it as a member.
        view()->pushUndoCommand(new LmGroupItemUndoCmd(page(), inner, {s1, s2}), true);
        auto* outer = new LmGroupItem;
        view()->pushUndoCommand(new LmGroupItemUndoCmd(page(), outer, {inner, s3}), true);
        // Moved after grouping so that the group has a place of its own to save; the strokes move
        // with it, and their places are noted only afterwards.
        outer->setPos(33, -12);
        QCOMPARE(inner->parentItem(), outer);
        // Keyed by uuid, since the reopened strokes are other objects and share only their ids
        // with these.
        QHash<QUuid, QPointF> places;
        for (LmStrokeItem* s : {s1, s2, s3})
            places.insert(s->uuid(), s->mapToScene(s->points().first()));

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        QVERIFY(page()->exportXmlScene(&doc, &root, QString()));
        const QDomElement section = root.firstChildElement(QStringLiteral("group"));
        QVERIFY(!section.isNull());
        // The inner group has to come first in the section: a reader going from top to bottom then
        // knows it when the outer group names it as a member.
        const QDomElement first = section.firstChildElement(QStringLiteral("GroupItem"));
        QCOMPARE(first.attribute(QStringLiteral("id")), inner->uuid().toString(QUuid::WithoutBraces));
        QCOMPARE(first.nextSiblingElement(QStringLiteral("GroupItem")).attribute(QStringLiteral("id")),
                 outer->uuid().toString(QUuid::WithoutBraces));

        // Reopen on a page the board core makes (every core is there).
        LmGraphicsScene* copy = view()->addImportScene();
        QDomDocument doc2;
        // Goes through text, so that only what the XML really holds reaches the new page.
        QVERIFY(doc2.setContent(doc.toString()));
        QDomElement root2 = doc2.documentElement();
        QVERIFY(copy->importXmlScene(&doc2, &root2, QString()));
        const QList<LmGroupItem*> read = groups(copy);
        QCOMPARE(read.size(), 2);
        LmGroupItem* outer2 = nullptr;
        // Of the two groups only the outer one has no parent, whatever order items() lists them
        // in.
        for (LmGroupItem* g : read)
            if (!g->parentItem())
                outer2 = g;
        QVERIFY(outer2);
        QCOMPARE(outer2->uuid(), outer->uuid());
        QCOMPARE(outer2->pos(), QPointF(33, -12));
        QCOMPARE(outer2->members().size(), 2);
        LmGroupItem* inner2 = nullptr;
        for (QGraphicsItem* m : outer2->members())
            if (LmGroupItem* g = LmGroupItem::fromItem(m))
                inner2 = g;
        QVERIFY(inner2);
        QCOMPARE(inner2->uuid(), inner->uuid());
        QCOMPARE(inner2->members().size(), 2);
        int strokes = 0;
        for (QGraphicsItem* item : copy->items()) {
            if (item->type() != LmStrokeItem::Type)
                continue;
            auto* s = static_cast<LmStrokeItem*>(item);
            ++strokes;
            QVERIFY(s->parentItem());
            // Pages store numbers as text, so places may differ a little. The check maps through
            // both groups and fails if either one's position is lost or applied twice.
            QVERIFY(QLineF(s->mapToScene(s->points().first()), places.value(s->uuid())).length() < 0.05);
        }
        // Guards the loop above, which would pass without checking anything if no stroke had been
        // read.
        QCOMPARE(strokes, 3);
        view()->removeScene(copy);
    }

    void hostileGroupXmlNeverNestsWrongly()
    {
        // The strokes must be on the page before the import, because the group XML names its
        // members by id alone.
        auto* s1 = stroke(page(), QPointF(0, 0), QPointF(10, 10));
        auto* s2 = stroke(page(), QPointF(20, 0), QPointF(30, 10));
        const QString id1 = s1->uuid().toString(QUuid::WithoutBraces);
        const QString id2 = s2->uuid().toString(QUuid::WithoutBraces);
        const QString g1 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString g2 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDomDocument doc;
        // g1 names itself and s1; g2 names s1 (already in g1), itself, g1 and s2;
        // a third element names g2 (its ancestor-to-be would be itself).
        QVERIFY(doc.setContent(QStringLiteral(
            "<group>"
            "<GroupItem id=\"%1\"><childs><id>%1</id><id>%3</id></childs></GroupItem>"
            "<GroupItem id=\"%2\"><childs><id>%3</id><id>%2</id><id>%1</id></childs><childs><id>%4</id></childs></GroupItem>"
            "<GroupItem id=\"%2\"><childs><id>%2</id></childs></GroupItem>"
            "<GroupItem><pos>nan,inf</pos><transform>0,0,0,0,0,0,0,0,0</transform></GroupItem>"
            "</group>").arg(g1, g2, id1, id2)));
        QDomElement section = doc.documentElement();
        auto* core = page()->objectCore(QStringLiteral("group"));
        QVERIFY(core);
        core->importSceneXml(&doc, &section, QString());
        const QList<LmGroupItem*> read = groups(page());
        // Each of the four elements gives a group, also the two that share an id and the one
        // without an id; wrong entries cost a membership, not the group.
        QCOMPARE(read.size(), 4);
        for (LmGroupItem* g : read) {
            QVERIFY(!g->members().contains(g));
            // Walks up to the top of the tree. If groups were parents of one another, the walk
            // would come back to g.
            for (QGraphicsItem* p = g->parentItem(); p; p = p->parentItem())
                QVERIFY(p != g);
            // Covers the element with the position nan,inf and the all-zero matrix: neither may
            // reach the item as read.
            QVERIFY(finite(g->sceneTransform()));
        }
        QVERIFY(s1->parentItem());
        // The first group to name a member keeps it. g2 names s1 as well, but s1 was already in
        // g1.
        QCOMPARE(LmGroupItem::fromItem(s1->parentItem())->uuid().toString(QUuid::WithoutBraces), g1);
        // The id of s2 stands in a second childs element, so reading only the first one would lose
        // it.
        QCOMPARE(LmGroupItem::fromItem(s2->parentItem())->uuid().toString(QUuid::WithoutBraces), g2);
    }

    void resizeScalesMembersAndNeverGoesNan()
    {
        auto* s = stroke(page(), QPointF(0, 0), QPointF(100, 50));
        auto* group = new LmGroupItem;
        view()->pushUndoCommand(new LmGroupItemUndoCmd(page(), group, {s}), true);
        const QSizeF before = group->size();
        const QPointF tl = group->mapToScene(group->boundingRect().topLeft());
        // Only the width doubles: the members are stretched sideways, the height stays, and the
        // top left corner must keep its place on the page.
        group->resize(before.width() * 2, before.height());
        QVERIFY(finite(s->sceneTransform()));
        QVERIFY(qAbs(group->size().width() - 2 * before.width()) < 0.5);
        QVERIFY(qAbs(group->size().height() - before.height()) < 0.5);
        QVERIFY(QLineF(group->mapToScene(group->boundingRect().topLeft()), tl).length() < 0.5);

        // Degenerate sizes: an empty group, a zero request, a NaN request.
        auto* empty = new LmGroupItem;
        page()->addItem(empty);
        // With a size of 0 by 0 there is no ratio to scale by; 100 / 0 would put infinity into the
        // matrix.
        QCOMPARE(empty->size(), QSizeF(0, 0));
        empty->resize(100, 100);
        QVERIFY(finite(empty->sceneTransform()));
        group->resize(0, 0);
        group->resize(qQNaN(), 10);
        // 1e308 * 10 is beyond the range of double and gives infinity.
        group->resize(1e308 * 10, 10);
        QVERIFY(finite(s->sceneTransform()));
        // The zero request must not flatten the members either. A matrix scaled to 0 can't be
        // inverted, and no later resize could bring the strokes back.
        QVERIFY(s->sceneTransform().isInvertible());
    }

    void copyXmlGivesMembersPagePlaces()
    {
        auto* a = stroke(page(), QPointF(0, 0), QPointF(40, 40));
        auto* b = stroke(page(), QPointF(100, 0), QPointF(140, 40));
        auto* group = new LmGroupItem;
        view()->pushUndoCommand(new LmGroupItemUndoCmd(page(), group, {a, b}), true);
        // Moved and turned, so that a member's own position differs from its place on the page;
        // exporting the wrong one would show.
        group->setPos(50, 20);
        group->setRotation(90);
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("copy"));
        doc.appendChild(parent);
        group->exportPasteItemXml(&doc, &parent, QString());
        QStringList tags;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        // Members come before their group, as in the page XML, so they exist when the group
        // element names them.
        QCOMPARE(tags, (QStringList{"LmStrokeItem", "LmStrokeItem", "GroupItem"}));
        for (LmStrokeItem* s : {a, b}) {
            QDomElement e = parent.firstChildElement(QStringLiteral("LmStrokeItem"));
            while (e.attribute(QStringLiteral("id")) != s->uuid().toString(QUuid::WithoutBraces))
                e = e.nextSiblingElement(QStringLiteral("LmStrokeItem"));
            // The copied position is where the stroke's origin lies on the page, so the stroke can
            // be pasted in place without its group.
            const QPointF p = LmQtConvert::stringToPointF(LmQtConvert::readDomString(e, QStringLiteral("pos")));
            QVERIFY(QLineF(p, s->mapToScene(QPointF(0, 0))).length() < 1e-6);
            // For a turn of 90 degrees QTransform holds m12 = sin 90 = 1 and m21 = -sin 90 = -1.
            const QTransform t = LmQtConvert::stringToTransform(LmQtConvert::readDomString(e, QStringLiteral("transform")));
            // The page rotation of the group, no translation.
            QVERIFY(qAbs(t.m12() - 1) < 1e-9 && qAbs(t.m21() + 1) < 1e-9);
            // The place is already in pos; a translation here would move a pasted stroke twice.
            QVERIFY(qAbs(t.dx()) < 1e-9 && qAbs(t.dy()) < 1e-9);
        }
    }

    void rotatedMemberChangesTheFlagWord()
    {
        auto* a = stroke(page(), QPointF(0, 0), QPointF(40, 40));
        auto* b = stroke(page(), QPointF(100, 0), QPointF(140, 40));
        // Neither word has the 0x400 bit, so where it turns up further down, it comes from the
        // rotation. The two words differ in 0x100.
        a->delegate()->setLmFlags(0x11FF & ~0x400);
        b->delegate()->setLmFlags(0x10FF & ~0x400);
        b->setZValue(-3);
        auto* plain = new LmGroupItem;
        LmGroupItemUndoCmd::addMembers(plain, {a, b});
        // A group can do only what all its members can, so the words are ANDed: 0x11FF and 0x10FF
        // give 0x10FF.
        QCOMPARE(plain->delegate()->lmflags(), 0xffff & a->delegate()->lmflags() & b->delegate()->lmflags());
        // The member at -3 does not pull the group below 0.
        QCOMPARE(plain->zValue(), 0.0);
        // Deleting a QGraphicsItem deletes its children, so the strokes are taken out first; they
        // are needed again below. childItems() returns a copy of the list, so removing inside the
        // loop is fine.
        for (QGraphicsItem* m : plain->childItems())
            plain->removeFromGroup(m);
        delete plain;

        b->setRotation(30);
        auto* rotated = new LmGroupItem;
        LmGroupItemUndoCmd::addMembers(rotated, {a, b});
        const int flags = rotated->delegate()->lmflags();
        // Both strokes have these two bits, so a plain AND would keep them. One rotated member is
        // enough to clear them for the group and to set 0x400, which neither stroke has.
        QCOMPARE(flags & (0x08 | 0x10), 0);
        QCOMPARE(flags & 0x400, 0x400);
        for (QGraphicsItem* m : rotated->childItems())
            rotated->removeFromGroup(m);
        delete rotated;
        // Joining groups that are on no page took the strokes off theirs:
        // nothing owns them now.
        QVERIFY(!a->scene() && !b->scene());
        delete a;
        delete b;
    }
};

QTEST_MAIN(tst_Group)
#include "tst_group.moc"
