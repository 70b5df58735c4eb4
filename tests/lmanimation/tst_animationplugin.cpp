// The animation plug-in on the teaching board with the real event bus: the
// grouping hand-shake with the real grouping plug-in (one undo step, an
// answer at once, items gone before the answer), the media that effects
// control after a lesson opens (with the real media plug-in), the page
// buttons and keys after the page list changes in class, the short
// messages and the catalogue of the language asked.

#include "ItemController.h"
#include "LmAnimationImpl.h"
#include "SceneController.h"
#include "tst_animsupport.h"

#include "LmGroupImpl.h"
#include "LmGroupItem.h"
#include "LmMaterialImpl.h"
#include "LmMaterialTestKit.h"

#include "LmDocFixture.h"
#include "LmTestEventBus.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "SceneEffectData.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QMutex>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString kChinese = QStringLiteral(":/trans/LmAnimation_CN");
const QString kEnglish = QStringLiteral(":/trans/LmAnimation_EN");

// An effect record of the page key.
QVariantHash record(int action, int type)
{
    return {{"action", action}, {"type", type}, {"direction", 0}, {"duration", 10}, {"trigger", 0},
            {"triggersource", QString()}};
}

QString uuidOf(LmItem* item)
{
    return item->uuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TstAnimationPlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmMainController* c = nullptr;
    LmAnimationImpl* m_impl = nullptr;
    QList<ctkServiceRegistration> m_handlers;
    LmPluginActivator<LmGroupImpl> m_group;
    LmMaterialImpl* m_material = nullptr;
    LmTestEventRecorder m_replies;
    QMutex m_seenMutex;
    QHash<LmCoreGraphicsScene*, QStringList> m_tableAtLoadDone;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page(int i = 0) const { return view()->sceneAt(i); }
    QUndoStack* stack() const { return view()->undoStack(); }
    ctkEventAdmin* admin() const { return lmService<ctkEventAdmin>(m_context); }

    EffectItem* effectItem(LmGraphicsScene* on, EffectItem::Kind kind = EffectItem::Picture, qreal z = 0)
    {
        auto* item = new EffectItem(kind);
        item->setUuid(QUuid::createUuid());
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setData(LmDataGroupable, true);
        item->setZValue(z);
        on->addItem(item);
        return item;
    }
    // Gives the item an effect of action type on its page's page key.
    static void giveEffect(LmGraphicsScene* on, LmItem* item, int action, int type)
    {
        item->itemEffectData()->setEffectData(action, record(action, type));
        QStringList order = on->sceneEffectData()->getItemEffectList();
        order << item->itemEffectData()->getID(action);
        on->sceneEffectData()->setItemEffectList(order);
    }
    static int effectType(LmItem* item, int action)
    {
        return item->itemEffectData()->getEffectData(action).value("type").toInt();
    }

    // Posts the grouping plug-in's question straight to the plug-in.
    void ask(const QString& topic, const QList<QGraphicsItem*>& items)
    {
        ctkDictionary props;
        props.insert(QStringLiteral("items"), QVariant::fromValue(items));
        admin()->postEvent(ctkEvent(topic, props));
    }
    QList<QGraphicsItem*> replyItems(const QString& topic) const
    {
        const QList<ctkEvent> events = m_replies.events(topic);
        return events.isEmpty() ? QList<QGraphicsItem*>()
                                : events.last().getProperty("items").value<QList<QGraphicsItem*>>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_storage.isValid());
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        LmDocFixture::board(nullptr, LmScenarioClassing);
        c = LmMainController::getInstance();
        c->mainWidget()->resize(1280, 720);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));

        m_impl = new LmAnimationImpl(m_context);
        m_handlers = lmRegisterEventHandler(m_context, m_impl, LmAnimationImpl::pluginEventTopics());
        QCOMPARE(m_handlers.size(), 2);
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        // The grouping plug-in as its activator starts it.
        m_group.start(m_context);
        QVERIFY(m_group.impl()->initInterface());
        c->addCoreInterface(m_group.impl());
        // The media plug-in hears "animation_load_done" (it comes after this
        // plug-in, as the shell loads them).
        m_material = new LmMaterialImpl(m_context);
        lmRegisterEventHandler(m_context, m_material, LmMaterialImpl::pluginEventTopics());
        QVERIFY(m_material->initInterface());
        c->addCoreInterface(m_material);

        m_replies.onEvent = [this](const ctkEvent& e) {
            if (e.getTopic() != QLatin1String("org/vantrel/animation_load_done"))
                return;
            QMutexLocker lock(&m_seenMutex);
            m_tableAtLoadDone = c->animationCtrlItems();
        };
        for (const char* topic : {"org/vantrel/animation_item_group_done", "org/vantrel/animation_item_ungroup_done",
                                  "org/vantrel/animation_load_done"})
            m_replies.listen(m_context, QLatin1String(topic));
    }

    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
        LmDocFixture::tearDown();
        m_group.stop(m_context);
        delete m_material;
        delete m_impl;
    }

    void init()
    {
        LmDocFixture::newDocument(2);
        view()->setActiveScene(0);
        stack()->clear();
        m_replies.clear();
        c->setAnimationCtrlItems({});
    }

    // The navigator's previous and next go to the animations.
    void navigatorTakenOver()
    {
        LmNavigatorWidget* nav = c->mainWidget()->getNavigator();
        QVERIFY(nav->isIAnimationEnable());
        QSignalSpy next(nav, &LmNavigatorWidget::sgnlNext);
        QSignalSpy oldNext(nav, &LmNavigatorWidget::sigNextPage);
        nav->pressNext();
        QCOMPARE(next.count(), 1);
        QCOMPARE(oldNext.count(), 0);
        // Without a transition the page changes at once.
        QCOMPARE(view()->currentSceneIndex(), 1);
    }

    // After any change to the page list in class (a page deleted, put back,
    // added, moved, let go and read back) the navigator's buttons and the
    // page keys go on from the page shown, and the lesson stays in teaching.
    void pageListChangeKeepsNavigation_data()
    {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("shownAfter");
        QTest::addColumn<int>("count");
        QTest::newRow("delete first") << 2 << "delete" << 0 << 0 << 1 << 4;
        QTest::newRow("delete middle before the shown") << 3 << "delete" << 1 << 0 << 2 << 4;
        QTest::newRow("delete last") << 0 << "delete" << 4 << 0 << 0 << 4;
        QTest::newRow("delete the shown") << 2 << "delete" << 2 << 0 << 2 << 4;
        QTest::newRow("delete the shown last") << 4 << "delete" << 4 << 0 << 3 << 4;
        QTest::newRow("delete for good") << 3 << "remove" << 1 << 0 << 2 << 4;
        QTest::newRow("delete the shown for good") << 1 << "remove" << 1 << 0 << 1 << 4;
        QTest::newRow("delete undone") << 3 << "delete undone" << 1 << 0 << 1 << 5;
        QTest::newRow("insert before the shown") << 2 << "insert" << 0 << 0 << 3 << 6;
        QTest::newRow("insert shown") << 1 << "insert shown" << 2 << 0 << 2 << 6;
        QTest::newRow("move the shown on") << 1 << "move" << 1 << 3 << 3 << 5;
        QTest::newRow("move another across the shown") << 2 << "move" << 0 << 4 << 1 << 5;
        QTest::newRow("let go and read back") << 2 << "release" << 1 << 0 << 2 << 5;
    }
    void pageListChangeKeepsNavigation()
    {
        QFETCH(int, shownBefore);
        QFETCH(QString, change);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, shownAfter);
        QFETCH(int, count);
        LmDocFixture::newDocument(5);
        stack()->clear();
        c->documentOpenFinished();
        QTRY_COMPARE(m_replies.count("org/vantrel/animation_load_done"), 1);
        SceneController* scenes = SceneController::instance();
        QVERIFY(scenes->isTeaching());
        view()->setActiveScene(shownBefore);
        LmGraphicsScene* released = nullptr;
        if (change == QLatin1String("delete") || change == QLatin1String("delete undone")) {
            QVERIFY(view()->removeSceneUndoable(a));
            if (change == QLatin1String("delete undone"))
                stack()->undo();
        } else if (change == QLatin1String("remove")) {
            // The step leaves the stack: the page goes for good.
            QVERIFY(view()->removeSceneUndoable(a));
            stack()->clear();
        } else if (change == QLatin1String("insert")) {
            QVERIFY(view()->addScene(view()->createScene(), a, false));
        } else if (change == QLatin1String("insert shown")) {
            view()->insertNewScene(a);
        } else if (change == QLatin1String("move")) {
            QVERIFY(view()->moveScene(a, b, true));
        } else if (change == QLatin1String("release")) {
            released = view()->sceneAt(a);
            view()->setSceneReleaser([](LmGraphicsScene*) { return LmGraphicsView::SceneBuilder([](LmGraphicsScene*) {}); });
            QVERIFY(view()->releaseScene(released));
            QVERIFY(!view()->isSceneBuilt(released));
        }
        QCOMPARE(view()->sceneCount(), count);
        QCOMPARE(view()->currentSceneIndex(), shownAfter);
        QCOMPARE(scenes->currentPage(), shownAfter);
        QVERIFY(scenes->isTeaching());

        LmMainWidget* main = c->mainWidget();
        LmNavigatorWidget* nav = main->getNavigator();
        auto* previous = nav->findChild<QAbstractButton*>(QStringLiteral("navPrev"));
        auto* next = nav->findChild<QAbstractButton*>(QStringLiteral("navNext"));
        QVERIFY(previous && next);
        QCOMPARE(previous->isEnabled(), shownAfter > 0);
        QCOMPARE(next->isEnabled(), shownAfter < count - 1);
        // Back and forth with the buttons, then with the page keys.
        const int back = qMax(0, shownAfter - 1);
        nav->pressPrevious();
        QCOMPARE(view()->currentSceneIndex(), back);
        nav->pressNext();
        QCOMPARE(view()->currentSceneIndex(), qMin(back + 1, count - 1));
        view()->setActiveScene(shownAfter);
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        const int on = qMin(shownAfter + 1, count - 1);
        QTest::keyClick(main, Qt::Key_PageDown);
        QCOMPARE(view()->currentSceneIndex(), on);
        QCOMPARE(scenes->currentPage(), on);
        QTest::keyClick(main, Qt::Key_PageUp);
        QCOMPARE(view()->currentSceneIndex(), qMax(0, on - 1));
        QCOMPARE(nav->pageText(), QStringLiteral("%1/%2").arg(view()->currentSceneIndex() + 1).arg(count));
        if (released) {
            // Paged through, the page let go was read back.
            view()->setActiveScene(a);
            QVERIFY(view()->isSceneBuilt(released));
            QCOMPARE(scenes->currentPage(), a);
            view()->setSceneReleaser({});
        }
    }

    // A page deleted while a transition to the page before is drawn: the
    // run ends on the page it was going to, wherever that page now is, and
    // on the page shown when that page itself was deleted.
    void pageDeletedDuringTransition_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("reachesTarget");
        QTest::newRow("a page before") << 0 << true;
        QTest::newRow("the page gone to") << 2 << false;
    }
    void pageDeletedDuringTransition()
    {
        QFETCH(int, deleted);
        QFETCH(bool, reachesTarget);
        LmDocFixture::newDocument(5);
        stack()->clear();
        c->documentOpenFinished();
        QTRY_COMPARE(m_replies.count("org/vantrel/animation_load_done"), 1);
        SceneController* scenes = SceneController::instance();
        page(3)->sceneEffectData()->setEffectData({{"type", 1}, {"direction", 0}, {"duration", 5000}});
        view()->setActiveScene(3);
        scenes->stopTransition();
        LmGraphicsScene* shown = view()->lmScene();
        LmGraphicsScene* target = page(2);
        c->mainWidget()->getNavigator()->pressPrevious();
        QCOMPARE(scenes->animation()->state(), QAbstractAnimation::Running);
        QVERIFY(view()->removeSceneUndoable(deleted));
        scenes->stopTransition();
        QCOMPARE(view()->lmScene(), reachesTarget ? target : shown);
        QCOMPARE(scenes->currentPage(), view()->currentSceneIndex());
        QVERIFY(scenes->isTeaching());
    }

    // Grouping with the real grouping plug-in: the effects are cleared inside
    // the grouping's undo step, which the answer closes at once.
    void groupingIsOneUndoStep()
    {
        QList<EffectItem*> items;
        for (int i = 0; i < 3; ++i) {
            items << effectItem(page(), EffectItem::Picture, i);
            items.last()->setPos(i * 150, 0);
            giveEffect(page(), items.last(), i % 2 ? 1 : 0, i % 2 ? 8 : 1);
            items.last()->setSelected(true);
        }
        QSignalSpy finished(m_group.impl(), &LmGroupImpl::sigRequestFinished);
        QElapsedTimer clock;
        clock.start();
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmgroup/group")));
        QVERIFY(finished.wait(5000));
        QVERIFY2(clock.elapsed() < 2500, "the grouping waited for its time-out");
        QCOMPARE(finished.first().at(1).toBool(), false); // not timed out
        QCOMPARE(stack()->count(), 1);
        LmGroupItem* group = nullptr;
        for (QGraphicsItem* item : page()->items())
            if (LmGroupItem* g = LmGroupItem::fromItem(item))
                group = g;
        QVERIFY(group);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(effectType(items[i], i % 2 ? 1 : 0), 0);

        stack()->undo();
        for (QGraphicsItem* item : page()->items())
            QVERIFY(!LmGroupItem::fromItem(item));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(effectType(items[i], i % 2 ? 1 : 0), i % 2 ? 8 : 1);
        stack()->redo();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(effectType(items[i], i % 2 ? 1 : 0), 0);
    }

    // The question straight from the bus: items that are no board items are
    // skipped, items gone from every page are never touched; the answer
    // carries the list as it came.
    void answersWithTheListAsReceived_data()
    {
        QTest::addColumn<bool>("ungroup");
        QTest::addColumn<bool>("deleteOne");
        QTest::newRow("group, one no board item") << false << false;
        QTest::newRow("ungroup, one no board item") << true << false;
        QTest::newRow("group, one item deleted before the answer") << false << true;
    }
    void answersWithTheListAsReceived()
    {
        QFETCH(bool, ungroup);
        QFETCH(bool, deleteOne);
        EffectItem* a = effectItem(page());
        EffectItem* b = effectItem(page());
        giveEffect(page(), a, 0, 1);
        giveEffect(page(), b, 2, 13);
        auto* plain = new QGraphicsRectItem(0, 0, 10, 10);
        page()->addItem(plain);
        const QList<QGraphicsItem*> sent{a, plain, b};
        const QString done = ungroup ? QStringLiteral("org/vantrel/animation_item_ungroup_done")
                                     : QStringLiteral("org/vantrel/animation_item_group_done");
        ask(ungroup ? QStringLiteral("org/vantrel/animation_item_ungroup")
                    : QStringLiteral("org/vantrel/animation_item_group"),
            sent);
        if (deleteOne)
            delete b; // before the queued work runs on this thread
        QTRY_COMPARE(m_replies.count(done), 1);
        QCOMPARE(replyItems(done), sent);
        QCOMPARE(effectType(a, 0), 0);
        QCOMPARE(stack()->count(), 1);
        if (!deleteOne) {
            QCOMPARE(effectType(b, 2), 0);
            stack()->undo();
            QCOMPARE(effectType(a, 0), 1);
            QCOMPARE(effectType(b, 2), 13);
        }
    }

    // Without this plug-in listening the grouping does not wait.
    void groupingWithoutThePlugin()
    {
        for (ctkServiceRegistration& r : m_handlers)
            r.unregister();
        m_handlers.clear();
        for (int i = 0; i < 2; ++i)
            effectItem(page())->setSelected(true);
        QSignalSpy finished(m_group.impl(), &LmGroupImpl::sigRequestFinished);
        QElapsedTimer clock;
        clock.start();
        admin()->postEvent(ctkEvent(QStringLiteral("org/vantrel/lmgroup/group")));
        QVERIFY(finished.wait(5000));
        QVERIFY(clock.elapsed() < 2500);
        QCOMPARE(finished.first().at(1).toBool(), false);
        QCOMPARE(stack()->count(), 1);
        m_handlers = lmRegisterEventHandler(m_context, m_impl, LmAnimationImpl::pluginEventTopics());
    }

    // After a lesson opens in class: page 1 (no transition) lists the media
    // entering by an effect, page 2 (with a transition) every top-level
    // media item; the table is there before "animation_load_done".
    void controlledMediaAfterOpening()
    {
        EffectItem* entering = effectItem(page(0), EffectItem::Video, 3);
        giveEffect(page(0), entering, 0, 1);
        EffectItem* emphasised = effectItem(page(0), EffectItem::Audio, 2);
        giveEffect(page(0), emphasised, 1, 8);
        effectItem(page(0), EffectItem::Video, 1); // no effect
        EffectItem* pictureIn = effectItem(page(0), EffectItem::Picture, 0);
        giveEffect(page(0), pictureIn, 0, 1);

        page(1)->sceneEffectData()->setEffectData({{"type", 1}, {"direction", 0}, {"duration", 300}});
        EffectItem* video = effectItem(page(1), EffectItem::Video, 3);
        EffectItem* audio = effectItem(page(1), EffectItem::Audio, 2);
        effectItem(page(1), EffectItem::Picture, 1);
        auto* holder = new QGraphicsRectItem(0, 0, 50, 50);
        page(1)->addItem(holder);
        auto* nested = new EffectItem(EffectItem::Video);
        nested->setParentItem(holder); // not a top-level item: its holder counts

        c->documentOpenFinished();
        QTRY_COMPARE(m_replies.count("org/vantrel/animation_load_done"), 1);
        const QHash<LmCoreGraphicsScene*, QStringList> expected{
            {page(0), {uuidOf(entering)}}, {page(1), {uuidOf(video), uuidOf(audio)}}};
        QCOMPARE(c->animationCtrlItems(), expected);
        QMutexLocker lock(&m_seenMutex);
        QCOMPARE(m_tableAtLoadDone, expected);
        // In class the entering items wait hidden.
        QVERIFY(!entering->isVisible());
        QVERIFY(emphasised->isVisible());
    }

    // A lesson's page whose content comes after the opening (a large
    // lesson reads its pages on demand) is not read by the opening; once it
    // is built, its effects and media join those of the other pages.
    void pageBuiltAfterOpeningJoins()
    {
        EffectItem* first = effectItem(page(0), EffectItem::Picture, 0);
        giveEffect(page(0), first, 0, 1);
        LmGraphicsScene* later = view()->addImportScene();
        EffectItem* entering = nullptr;
        view()->setSceneBuilder(later, [this, &entering](LmGraphicsScene* s) {
            entering = effectItem(s, EffectItem::Video, 3);
            giveEffect(s, entering, 0, 1);
        });

        c->documentOpenFinished();
        QVERIFY(!entering);
        QVERIFY(!view()->isSceneBuilt(later));
        QTRY_COMPARE(m_replies.count("org/vantrel/animation_load_done"), 1);

        view()->buildScene(later);
        QVERIFY(entering);
        QVERIFY(!entering->isVisible());
        QVERIFY(!first->isVisible());
        QCOMPARE(c->animationCtrlItems().value(later), QStringList{uuidOf(entering)});
        QVERIFY(ItemController::instance()->effectItems().values().contains(entering));
    }

    // The media plug-in starts the topmost auto-playing item of the page
    // unless an entrance effect controls it.
    void autoplayWaitsForItsEntrance()
    {
        auto* controlled = new LmTestMediaItem;
        auto* free = new LmTestMediaItem;
        for (LmTestMediaItem* item : {controlled, free}) {
            item->setUuid(QUuid::createUuid());
            item->setLmProperty(30002, true);
            page(0)->addItem(item);
        }
        controlled->setZValue(2);
        free->setZValue(1);
        giveEffect(page(0), controlled, 0, 1);
        c->documentOpenFinished();
        QTRY_COMPARE(m_replies.count("org/vantrel/animation_load_done"), 1);
        QTRY_VERIFY(free->playing);
        QVERIFY(!controlled->playing);
    }

    // Two messages within the 2 s: one toast at the top of the board, with
    // the second text, its 2 s started again.
    void oneToastForTwoMessages()
    {
        emit ItemController::instance()->sgnlToast(QStringLiteral("first"));
        ToastA* toast = m_impl->toast();
        QVERIFY(toast);
        toast->timer()->stop();
        emit ItemController::instance()->sgnlToast(QStringLiteral("second message"));
        QCOMPARE(view()->findChildren<ToastA*>().size(), 1);
        QCOMPARE(toast->text(), QStringLiteral("second message"));
        QVERIFY(toast->isVisible());
        QVERIFY(toast->timer()->isActive());
        QCOMPARE(toast->timer()->interval(), 2000);
        QCOMPARE(toast->geometry().top(), 4);
        QCOMPARE(toast->geometry().center().x(), view()->rect().center().x());
        QVERIFY(toast->grab().save(LmTestPaths::testBuildDir("/animation_toast.png")));
        QVERIFY(QMetaObject::invokeMethod(toast->timer(), "timeout"));
        QVERIFY(!toast->isVisible());
    }

    // The catalogue of the language asked, and only that one: the effect
    // names are identifiers that no language shows as they are.
    void catalogueOfTheLanguage_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("CN") << "install CN" << QStringList{kChinese};
        QTest::newRow("EN") << "install EN" << QStringList{kEnglish};
        QTest::newRow("CN to EN") << "install CN,update CN EN" << QStringList{kEnglish};
        QTest::newRow("EN to CN") << "install EN,update EN CN" << QStringList{kChinese};
        QTest::newRow("CN to CN") << "install CN,update CN CN" << QStringList{kChinese};
    }
    void catalogueOfTheLanguage()
    {
        QFETCH(QString, calls);
        QFETCH(QStringList, installed);
        c->updateTranslator(kChinese, QString()); // none to start with
        c->updateTranslator(kEnglish, QString());
        for (const QString& call : calls.split(',')) {
            const QStringList w = call.split(' ');
            if (w.at(0) == QLatin1String("install"))
                m_impl->installTranslator(w.at(1));
            else
                m_impl->updateTranslator(w.at(1), w.at(2));
        }
        QStringList found;
        for (const QString& path : c->installedTranslators()) {
            if (path.startsWith(QLatin1String(":/trans/LmAnimation_")))
                found << path;
        }
        QCOMPARE(found, installed);
        // The English catalogue names the effects in English.
        if (installed == QStringList{kEnglish})
            QCOMPARE(QCoreApplication::translate("QObject", "ET_DanIn"), QStringLiteral("Fade in"));
        c->updateTranslator(kEnglish, QString());
        m_impl->installTranslator(QStringLiteral("CN"));
    }
};

QTEST_MAIN(TstAnimationPlugin)
#include "tst_animationplugin.moc"
