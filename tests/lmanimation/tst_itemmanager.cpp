// The item manager: which renderer and which "frame" animation each stored
// record gets, the animation's dynamic properties, records from a hostile
// lesson, and who owns an effect object.

#include "ItemController.h"
#include "ItemEffects.h"
#include "ItemEffectTypes.h"
#include "ItemManager.h"
#include "tst_animsupport.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QPropertyAnimation>
#include <QtTest>

#include <memory>

namespace {

// The page rectangle passed to each effect. The fly-out renderer is checked to have kept exactly
// this one.
const QRectF Page(0, 0, 1920, 1080);

// The class name of the renderer of a record, "" for none.
struct Made
{
    QString renderer;
    QVariant start;
    QVariant end;
    // The -1 stands for no animation made, so it cannot be mistaken for an animation whose
    // duration is 0.
    int duration = -1;
    // The animation comes without a parent, so the caller has to delete it. Holding it here also
    // keeps a renderer alive that was not handed to an item.
    std::unique_ptr<QPropertyAnimation> animation;
    // A guarded pointer, as the renderer is owned elsewhere. It turns null when its owner deletes
    // it.
    QPointer<QObject> effect;
};

} // namespace

class TstItemManager : public QObject
{
    Q_OBJECT

private slots:
    // The tests use the manager without checking it. If this check fails, QtTest runs none of
    // them.
    void initTestCase() { QVERIFY(ItemController::instance()->itemManager()); }

    // Each type is tested forward and backward. The two differ only in duration, 800 against 1:
    // the start and end values are the same, so playing backward is not expressed by swapping
    // them.
    void types_data()
    {
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<int>("duration");
        struct Row
        {
            int type;
            const char* renderer;
            int action;
            bool counting;
        };
        const Row rows[] = {
            {1, "ItemTransparent", 0, false}, {2, "ItemShutters", 0, false}, {3, "ItemErase", 0, false},
            {4, "ItemFloat", 0, false},       {5, "ItemScale", 0, false},    {6, "ItemRotate", 0, false},
            {7, "ItemDrop", 0, false},        {8, "ItemFlashing", 1, true},  {9, "ItemShaking", 1, true},
            {10, "ItemHeartbeating", 1, true}, {11, "ItemRotate", 1, true},  {12, "ItemFlip", 1, true},
            {13, "ItemTransparent", 2, false}, {14, "ItemShutters", 2, false}, {15, "ItemErase", 2, false},
            {16, "ItemFloat", 2, false},      {17, "ItemScale", 2, false},   {18, "ItemRotate", 2, false},
            {19, "ItemTranslate", 2, false},
        };
        for (const Row& r : rows) {
            const QVariantHash record{{"action", r.action}, {"type", r.type}, {"direction", 2}, {"duration", 800}};
            // A counting effect runs its frame in milliseconds and the others run it from 0 to 1,
            // with start and end exchanged for an exit. Type 8 thus goes from 0 to 800, type 1
            // from 0 to 1, and type 13 from 1 to 0.
            const qreal end = r.counting ? 800 : 1;
            const bool exit = r.action == 2;
            QTest::addRow("type %d", r.type) << record << false << r.renderer << (exit ? end : 0) << (exit ? 0 : end)
                                             << 800;
            QTest::addRow("type %d backward", r.type)
                << record << true << r.renderer << (exit ? end : 0) << (exit ? 0 : end) << 1;
        }
        // Type 0 has no renderer but still gets an animation, from 0 to 1 with no duration.
        QTest::newRow("no effect") << QVariantHash{{"action", 0}, {"type", 0}} << false << "" << 0.0 << 1.0 << 0;
        // A counting effect takes its end value from the duration, so without one it both starts
        // and ends at 0.
        QTest::newRow("no duration") << QVariantHash{{"action", 1}, {"type", 10}} << false << "ItemHeartbeating" << 0.0
                                     << 0.0 << 0;
        QTest::newRow("heartbeat of 2000 ms") << QVariantHash{{"action", 1}, {"type", 10}, {"duration", 2000}} << false
                                              << "ItemHeartbeating" << 0.0 << 2000.0 << 2000;
        // Numbers read from a lesson's JSON are reals.
        QTest::newRow("JSON numbers") << QVariantHash{{"action", 2.0}, {"type", 19.0}, {"duration", 800.0}} << false
                                      << "ItemTranslate" << 1.0 << 0.0 << 800;
    }
    void types()
    {
        QFETCH(QVariantHash, record);
        QFETCH(bool, backward);
        QFETCH(QString, renderer);
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(int, duration);
        const Made made = make(record, backward);
        QCOMPARE(made.renderer, renderer);
        QCOMPARE(made.start.toReal(), start);
        QCOMPARE(made.end.toReal(), end);
        QCOMPARE(made.duration, duration);
        QCOMPARE(made.animation->propertyName(), QByteArray("frame"));
        // The animation drives the renderer itself. For a record without one, both sides of this
        // comparison are null.
        QCOMPARE(made.animation->targetObject(), made.effect.data());
        QVERIFY(!made.animation->parent());
    }

    void properties()
    {
        TwoColourItem item;
        // The record has action 2 and is kept in slot 2, the same numbering of entrance, emphasis
        // and exit.
        const QString id = item.giveEffect({{"action", 2}, {"type", 19}, {"direction", 6}, {"duration", 800}}, 2);
        QObject* effect = nullptr;
        QPropertyAnimation* raw = nullptr;
        ItemController::instance()->itemManager()->createEffectAnimation(Page, id, &item, true, effect, raw);
        // The animation is put under ownership before the first check, because a failing QVERIFY
        // returns from the function at once.
        const std::unique_ptr<QPropertyAnimation> animation(raw);
        QVERIFY(animation && effect);
        QCOMPARE(animation->property(EffectProperty::ItemId).toString(), LmItem::uuidText(item.uuid()));
        // Uuids are compared as plain text elsewhere, so the braces that QUuid::toString() adds by
        // default must not be in it.
        QVERIFY(!animation->property(EffectProperty::ItemId).toString().startsWith('{'));
        QCOMPARE(animation->property(EffectProperty::Backward).toBool(), true);
        QCOMPARE(animation->property(EffectProperty::EffectId).toString(), id);
        // This property holds the record's action, 2, and not its effect type, 19.
        QCOMPARE(animation->property(EffectProperty::Type).toInt(), 2);
        // A variant gives a pointer back only under the type it was stored with, so the item has
        // to be stored as a QGraphicsItem pointer and not as its derived class.
        QCOMPARE(animation->property(EffectProperty::Item).value<QGraphicsItem*>(), static_cast<QGraphicsItem*>(&item));
        QCOMPARE(animation->property(EffectProperty::Effect).value<ItemBase*>(), qobject_cast<ItemBase*>(effect));
        // Looking the type up by its text name works only after it has been registered, which
        // creating the effect must have made sure of.
        QCOMPARE(QMetaType::type("ItemBase*"), qMetaTypeId<ItemBase*>());
        auto* flyOut = qobject_cast<ItemTranslate*>(effect);
        QVERIFY(flyOut);
        QCOMPARE(flyOut->pageRect(), Page);
        QCOMPARE(flyOut->item(), static_cast<QGraphicsItem*>(&item));
    }

    // Records read from a lesson are untrusted: each bad value gives no
    // renderer or a bounded one and one log line; the record stays as read.
    void hostileRecords_data()
    {
        // The slot column is the action slot in which the item keeps the record, which need not
        // agree with the action the record names. The logged column marks the rows that must give
        // a warning.
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<int>("duration");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("logged");
        // An unusable type costs only the renderer. The animation is still made and keeps the 500
        // ms and the end value 1, so a run containing it keeps its timing.
        QTest::newRow("type 20") << QVariantHash{{"action", 0}, {"type", 20}, {"duration", 500}} << "" << 500 << 1.0
                                 << 0 << true;
        QTest::newRow("type -1") << QVariantHash{{"action", 0}, {"type", -1}, {"duration", 500}} << "" << 500 << 1.0
                                 << 0 << true;
        QTest::newRow("type 1.5") << QVariantHash{{"action", 0}, {"type", 1.5}, {"duration", 500}} << "" << 500
                                  << 1.0 << 0 << true;
        QTest::newRow("type text") << QVariantHash{{"action", 0}, {"type", "fade"}, {"duration", 500}} << "" << 500
                                   << 1.0 << 0 << true;
        QTest::newRow("type list") << QVariantHash{{"action", 0}, {"type", QVariantList{1}}, {"duration", 500}} << ""
                                   << 500 << 1.0 << 0 << true;
        QTest::newRow("type huge") << QVariantHash{{"action", 0}, {"type", 1e300}, {"duration", 500}} << "" << 500
                                   << 1.0 << 0 << true;
        // A negative duration becomes 0, and since this effect counts milliseconds, its end value
        // drops to 0 with it.
        QTest::newRow("duration negative") << QVariantHash{{"action", 1}, {"type", 8}, {"duration", -300}}
                                           << "ItemFlashing" << 0 << 0.0 << 1 << true;
        QTest::newRow("duration text") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", "slow"}}
                                       << "ItemTransparent" << 0 << 1.0 << 0 << true;
        QTest::newRow("duration map") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", QVariantMap{{"a", 1}}}}
                                      << "ItemTransparent" << 0 << 1.0 << 0 << true;
        QTest::newRow("duration bool") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", true}}
                                       << "ItemTransparent" << 0 << 1.0 << 0 << true;
        // The end value follows the bounded duration: 600000 becomes 15000 in both, so the frame
        // does not run past the time the animation has.
        QTest::newRow("duration above 15 s") << QVariantHash{{"action", 1}, {"type", 10}, {"duration", 600000}}
                                             << "ItemHeartbeating" << 15000 << 15000.0 << 1 << true;
        // This value does not fit an int, so it has to be limited while it is still a real number.
        // The result is the upper bound of 15000.
        QTest::newRow("duration huge") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", 1e300}}
                                       << "ItemTransparent" << 15000 << 1.0 << 0 << true;
        // Text that reads as a number is accepted and is not a case for the log, unlike "slow"
        // above.
        QTest::newRow("duration as text number") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", "700"}}
                                                 << "ItemTransparent" << 700 << 1.0 << 0 << false;
        // The fraction is cut off and not rounded: 700.9 gives 700.
        QTest::newRow("duration fraction") << QVariantHash{{"action", 0}, {"type", 1}, {"duration", 700.9}}
                                           << "ItemTransparent" << 700 << 1.0 << 0 << false;
        // A bad direction does not cost the renderer. The effect is still made and keeps its
        // duration.
        QTest::newRow("direction unknown") << QVariantHash{{"action", 0}, {"type", 3}, {"direction", 42}, {"duration", 500}}
                                           << "ItemErase" << 500 << 1.0 << 0 << true;
        QTest::newRow("direction text") << QVariantHash{{"action", 0}, {"type", 4}, {"direction", "left"}, {"duration", 500}}
                                        << "ItemFloat" << 500 << 1.0 << 0 << true;
        // A null direction is treated as one that was left out, so it is not marked as logged.
        QTest::newRow("direction null") << QVariantHash{{"action", 0}, {"type", 4}, {"direction", QVariant()}, {"duration", 500}}
                                        << "ItemFloat" << 500 << 1.0 << 0 << false;
        // An action the record cannot name is the slot the record is kept in.
        QTest::newRow("action 7 in the exit slot") << QVariantHash{{"action", 7}, {"type", 13}, {"duration", 500}}
                                                   << "ItemTransparent" << 500 << 0.0 << 2 << true;
        // A missing action differs from the unknown one above: the end value is 1, as for an
        // entrance, although the record is kept in the exit slot.
        QTest::newRow("action missing in the exit slot") << QVariantHash{{"type", 13}, {"duration", 500}}
                                                         << "ItemTransparent" << 500 << 1.0 << 2 << false;
        QTest::newRow("empty record") << QVariantHash{} << "" << 0 << 1.0 << 0 << false;
    }
    void hostileRecords()
    {
        QFETCH(QVariantHash, record);
        QFETCH(QString, renderer);
        QFETCH(int, duration);
        QFETCH(qreal, end);
        QFETCH(int, slot);
        QFETCH(bool, logged);
        TwoColourItem item;
        const QString id = item.giveEffect(record, slot);
        // The expected message has to be announced before the call that logs it. QtTest fails the
        // row if the warning does not come.
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^effect record .* read with bounded values: .+"));
        QObject* effect = nullptr;
        QPropertyAnimation* raw = nullptr;
        ItemController::instance()->itemManager()->createEffectAnimation(Page, id, &item, false, effect, raw);
        const std::unique_ptr<QPropertyAnimation> animation(raw);
        QVERIFY(animation);
        QCOMPARE(effect ? QString::fromLatin1(effect->metaObject()->className()) : QString(), renderer);
        QCOMPARE(animation->duration(), duration);
        QCOMPARE(animation->endValue().toReal(), end);
        // With a renderer, the animation runs to its end.
        if (effect) {
            // Jumping to the end must bring the renderer to the bounded end value, for example
            // frame 15000 for the record that asked for 600000 ms.
            animation->start();
            animation->setCurrentTime(animation->duration());
            QCOMPARE(qobject_cast<ItemBase*>(effect)->frame(), end);
        }
        // The stored record stays as read.
        QCOMPARE(item.itemEffectData()->getData(id), record);
    }

    // The frame animation on its own, from any record.
    void frameAnimation_data()
    {
        // These rows call the builder directly, which allows pairs that the effect types do not
        // produce, such as a counting exit.
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<int>("duration");
        QTest::newRow("entrance") << QVariantHash{{"action", 0}, {"duration", 500}} << false << 0.0 << 1.0 << 500;
        QTest::newRow("exit") << QVariantHash{{"action", 2}, {"duration", 800}} << false << 1.0 << 0.0 << 800;
        QTest::newRow("emphasis counting") << QVariantHash{{"action", 1}, {"duration", 2000}} << true << 0.0 << 2000.0
                                           << 2000;
        // Counting and exit combine: the frame runs down from the full duration, 300, to 0.
        QTest::newRow("exit counting") << QVariantHash{{"action", 2}, {"duration", 300}} << true << 300.0 << 0.0 << 300;
        QTest::newRow("no duration") << QVariantHash{{"action", 0}} << false << 0.0 << 1.0 << 0;
    }
    void frameAnimation()
    {
        QFETCH(QVariantHash, record);
        QFETCH(bool, counting);
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(int, duration);
        const std::unique_ptr<QPropertyAnimation> animation(
            ItemController::instance()->itemManager()->createFrameAnimation(record, counting));
        QCOMPARE(animation->startValue().toReal(), start);
        QCOMPARE(animation->endValue().toReal(), end);
        QCOMPARE(animation->duration(), duration);
        QCOMPARE(animation->propertyName(), QByteArray("frame"));
        // The animation already names the "frame" property but has no target yet. In
        // createEffectAnimation() the renderer becomes the target.
        QVERIFY(!animation->targetObject());
    }

    // An effect object belongs to its animation until its item takes it.
    void ownership()
    {
        QGraphicsScene scene(Page);
        // The scene owns the item once it has been added and deletes it at the end of the test, so
        // the item is created with new and not deleted here.
        auto* item = new TwoColourItem;
        scene.addItem(item);
        const QString id = item->giveEffect({{"action", 0}, {"type", 1}, {"duration", 50}}, 0);
        ItemManager* manager = ItemController::instance()->itemManager();

        // Never run: the object goes with its animation.
        QObject* effect = nullptr;
        QPropertyAnimation* animation = nullptr;
        manager->createEffectAnimation(Page, id, item, false, effect, animation);
        QPointer<QObject> unused(effect);
        delete animation;
        QVERIFY(unused.isNull());

        // Handed to the item: the item keeps it when the animation goes, and
        // deletes it when the effect is removed.
        effect = nullptr;
        // The same record gives a new renderer on each call, so the object deleted above has no
        // effect on this one.
        manager->createEffectAnimation(Page, id, item, false, effect, animation);
        QPointer<QObject> handed(effect);
        // From here on the item owns the renderer, and the animation may only drive it.
        qobject_cast<ItemBase*>(effect)->handToItem();
        QCOMPARE(item->graphicsEffect(), qobject_cast<QGraphicsEffect*>(effect));
        animation->start();
        // At 25 of 50 ms the entrance from 0 to 1 stands at 0.5, so the animation still reaches
        // the renderer after the handover.
        animation->setCurrentTime(25);
        QCOMPARE(qobject_cast<ItemBase*>(effect)->frame(), 0.5);
        delete animation;
        QVERIFY(!handed.isNull());
        // Qt deletes an item's old graphics effect when another one or null is set, and the
        // guarded pointer shows that this happened.
        item->setGraphicsEffect(nullptr);
        QVERIFY(handed.isNull());

        // Without an item nothing is made.
        effect = nullptr;
        animation = nullptr;
        // Both output pointers are null before the call and must still be null after it, so a
        // caller can test them to see that nothing was made.
        manager->createEffectAnimation(Page, id, nullptr, false, effect, animation);
        QVERIFY(!effect && !animation);
    }

private:
    // Builds the effect for a record and returns what the tests compare. The record is stored in
    // the slot of its own action, and a missing action reads as 0.
    static Made make(const QVariantHash& record, bool backward)
    {
        // The item is destroyed when this function returns, so callers may look at the animation
        // but must not run it or follow its pointer to the item.
        TwoColourItem item;
        const QString id = item.giveEffect(record, record.value("action").toInt());
        Made made;
        QObject* effect = nullptr;
        QPropertyAnimation* animation = nullptr;
        ItemController::instance()->itemManager()->createEffectAnimation(Page, id, &item, backward, effect, animation);
        made.animation.reset(animation);
        // The renderer has not been handed to the item, so it belongs to the animation and lives
        // on in the returned value.
        made.effect = effect;
        made.renderer = effect ? QString::fromLatin1(effect->metaObject()->className()) : QString();
        // The start, end and duration are copied only if there is an animation. Otherwise they
        // keep their empty values and the -1.
        if (animation) {
            made.start = animation->startValue();
            made.end = animation->endValue();
            made.duration = animation->duration();
        }
        return made;
    }
};

QTEST_MAIN(TstItemManager)
#include "tst_itemmanager.moc"
