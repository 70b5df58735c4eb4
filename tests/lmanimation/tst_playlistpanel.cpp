// The playlist page of the side panel fed with playlists as the controller
// sends them: group headers, row numbers, trigger pictures, effect names and
// separators; which top-bar buttons are enabled; and the calls its buttons
// and menus make, recorded instead of changing items.

#include "ItemController.h"
#include "ItemPlaylistWidget.h"
#include "PanelCalls.h"
#include "PanelControls.h"
#include "SceneController.h"

#include <QDir>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the calls the panel makes to the outside. Each command is written down as one text
// with its arguments, and flags print as 0 or 1, so a test can compare a whole sequence at once.
// Nothing is carried out, so the playlist shown stays as it was fed.
class Recorder : public PanelCalls
{
public:
    // Recorded without its arguments, so a test could see that it was called but not with what.
    void applyToSelection(const QVariantHash&) override { calls << "applyToSelection"; }
    void selectEffect(const QString& id) override { calls << QStringLiteral("select(%1)").arg(id); }
    void previewEffects(const QStringList& ids, bool follow) override
    {
        calls << QStringLiteral("preview(%1,%2)").arg(ids.join(' ')).arg(follow);
    }
    void removeEffect(const QString& id) override { calls << QStringLiteral("remove(%1)").arg(id); }
    void setEffectTrigger(const QString& id, int trigger) override
    {
        calls << QStringLiteral("trigger(%1,%2)").arg(id).arg(trigger);
    }
    void setEffectTriggerSource(const QString& id, const QString& source) override
    {
        calls << QStringLiteral("source(%1,%2)").arg(id, source);
    }
    void highlightItem(const QString& uuid) override { calls << QStringLiteral("highlight(%1)").arg(uuid); }
    // The only call that returns data, and it is not recorded. The two pairs of id and name become
    // the entries of the trigger-source menu.
    QList<QPair<QString, QString>> triggerSources() override
    {
        return {{"U1", "图片1"}, {"U2", "图片2"}};
    }
    void setEffectType(const QString& id, int type) override
    {
        calls << QStringLiteral("type(%1,%2)").arg(id).arg(type);
    }
    void moveEffect(const QString& id, const QStringList& shown, bool down) override
    {
        calls << QStringLiteral("move(%1,%2,%3)").arg(id, shown.join(' ')).arg(down);
    }
    // Calls in the order they came. Tests clear the list between parts, so each comparison covers
    // one part only.
    QStringList calls;
};

// Builds one playlist entry with the keys the panel reads. The number is -1 in a click group, the
// step's number in the page key's group, and an invalid QVariant for a row that shows none.
// Trigger 0 starts a step, 1 runs with the previous effect, 2 after it. The item's name comes from
// the index, so rows with the same index belong to the same item.
QVariantHash row(const QString& id, int action, int type, const QVariant& number, qint64 index, int trigger,
                 const QString& source = QString())
{
    return {{"id", id},
            {"action", action},
            {"type", type},
            {"number", number},
            {"item_name", QStringLiteral("图片%1").arg(index)},
            {"item_index", index},
            {"trigger", trigger},
            {"triggersource", source}};
}

QString pageKey()
{
    // The page key's group is known by its translated name, so this must be called with the
    // translator installed. QtTest runs initTestCase before the data functions, so they can use it
    // too.
    return QCoreApplication::translate("QObject", "SOURCE_NAME_PAGE");
}

// Item 2 starts a and b by a click; the page key plays c, d with it, e
// after it, then f.
Playlist lesson()
{
    // The page key's steps are numbered 1, 2, 3 on rows c, e and f: e follows d without a click
    // but still has its own number, while d runs with c and has none.
    return {{"图片1", {row("a", 0, 1, -1, 2, 0, "U1"), row("b", 1, 8, -1, 2, 1, "U1")}},
            {pageKey(),
             {row("c", 0, 2, 1, 1, 0), row("d", 2, 14, QVariant(), 3, 1), row("e", 2, 18, 2, 3, 2),
              row("f", 1, 11, 3, 3, 0)}}};
}

// Every effect has a trigger source: the page key's group is empty.
Playlist allTriggered()
{
    return {{"图片1", {row("a", 0, 1, -1, 2, 0, "U1"), row("b", 1, 8, -1, 2, 1, "U1")}}, {pageKey(), {}}};
}

QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    // Saving a picture does not create directories. mkpath also succeeds when the directory is
    // already there.
    QDir().mkpath(dir);
    return dir + '/' + name;
}

} // namespace

// Each test feeds a new panel through onPlaylistChanged, often selects with onEffectSelected, and
// then reads the widgets or the calls in m_recorder. Selection goes both ways: a click in the
// panel only asks for it, and the panel shows it when it is told.
class TstPlaylistPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        // The translator has to be in place before the first call of instance(). The name tables
        // are filled there, and without it they would hold texts that differ from the Chinese
        // names compared below.
        QCoreApplication::installTranslator(&m_translator);
        ItemController::instance(); // the name tables, translated
    }
    void init()
    {
        // The recorder is made current before the panel exists, so nothing the panel does, even
        // while it is built, can reach another receiver.
        PanelCalls::setCurrent(&m_recorder);
        m_recorder.calls.clear();
        m_panel.reset(new ItemPlaylistWidget);
        m_panel->resize(330, 560);
        // Layouts and synthetic mouse clicks need a shown window with a real size.
        m_panel->show();
    }
    void cleanup()
    {
        // The panel goes first, so it is never alive without a receiver for its calls.
        m_panel.reset();
        PanelCalls::setCurrent(nullptr);
    }

    void emptyPage()
    {
        // A new panel starts on the tip page with all four buttons off, before any playlist has
        // come. An empty playlist later leads back to the same state.
        QCOMPARE(m_panel->stack()->currentWidget(), m_panel->tipPage());
        QCOMPARE(m_panel->tipPage()->findChild<QLabel*>("lbTip")->text(), QStringLiteral("无动画效果"));
        for (QPushButton* b : {m_panel->upButton(), m_panel->downButton(), m_panel->changeButton(),
                               m_panel->previewButton()})
            QVERIFY(!b->isEnabled());
        m_panel->onPlaylistChanged(lesson());
        QCOMPARE(m_panel->stack()->currentWidget(), m_panel->listPage());
        m_panel->onPlaylistChanged(Playlist());
        QCOMPARE(m_panel->stack()->currentWidget(), m_panel->tipPage());
        QVERIFY(!m_panel->previewButton()->isEnabled());
    }

    void rows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("triggerPicture");
        QTest::addColumn<QString>("effectName");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("syncEnable");
        QTest::addColumn<bool>("afterEnable");
        // A number of -1 gives the trigger picture and no text. The last two columns follow from
        // the row above in the same group: "after" needs such a row, "sync" needs one that belongs
        // to another item. Row a has no row above it, so both are off; d (item 3) stands under c
        // (item 1), so both are on; b, e and f stand under a row of their own item, so only
        // "after" is on.
        QTest::newRow("a: first of a click group") << "a" << "" << true << "淡入" << false << false << false;
        QTest::newRow("b: with a, same item") << "b" << "" << true << "闪烁" << false << false << true;
        QTest::newRow("c: first page-key row") << "c" << "1" << false << "百叶窗（入）" << false << false << false;
        QTest::newRow("d: with c, another item") << "d" << "" << false << "百叶窗（出）" << false << true << true;
        QTest::newRow("e: after d, same item") << "e" << "2" << false << "旋转（出）" << false << false << true;
        // The separator marks a new step under an earlier one. Rows a and c start a step too but
        // are first in their group, so they have none.
        QTest::newRow("f: own step") << "f" << "3" << false << "旋转" << true << false << true;
    }
    void rows()
    {
        QFETCH(QString, id);
        QFETCH(QString, number);
        QFETCH(bool, triggerPicture);
        QFETCH(QString, effectName);
        QFETCH(bool, separator);
        QFETCH(bool, syncEnable);
        QFETCH(bool, afterEnable);
        m_panel->onPlaylistChanged(lesson());
        // The ids run through all groups from top to bottom, in the order of the playlist.
        QCOMPARE(m_panel->displayedIds(), QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(m_panel->groups().size(), 2);
        QCOMPARE(m_panel->groups().at(0)->nameLabel()->text(), QStringLiteral("图片1"));
        QCOMPARE(m_panel->groups().at(1)->nameLabel()->text(), QStringLiteral("翻页键"));
        PlayItemWidget* r = m_panel->row(id);
        QVERIFY(r);
        QCOMPARE(r->numberLabel()->text(), number);
        // The trigger picture is set through the number label's style sheet, so the file name in
        // it is what can be checked.
        QCOMPARE(r->numberLabel()->styleSheet().contains("chufayuan_icon.svg"), triggerPicture);
        QCOMPARE(r->effectNameLabel()->text(), effectName);
        // isHidden() tells the separator's own state, while isVisible() would also depend on its
        // parents being shown.
        QCOMPARE(!r->separator()->isHidden(), separator);
        // sync_enable and after_enable are not in the fed row; the panel adds them to the row's
        // data, and the row's menu is checked for them in rowCalls.
        QCOMPARE(r->effectData().value("sync_enable").toBool(), syncEnable);
        QCOMPARE(r->effectData().value("after_enable").toBool(), afterEnable);
        QCOMPARE(r->itemNameLabel()->text(), r->effectData().value("item_name").toString());
    }

    // A group is as tall as its header and rows: the room left under the
    // last group stays below it, not around the headers.
    void groupsKeepTheirHeight_data()
    {
        QTest::addColumn<Playlist>("playlist");
        QTest::newRow("page key only, two rows")
            << Playlist{{pageKey(), {row("c", 0, 2, 1, 1, 0), row("d", 2, 14, QVariant(), 3, 1)}}};
        QTest::newRow("two groups") << lesson();
        QTest::newRow("a group and an empty page-key group") << allTriggered();
    }
    void groupsKeepTheirHeight()
    {
        QFETCH(Playlist, playlist);
        m_panel->onPlaylistChanged(playlist);
        // Layout requests are posted events, so the heights are not final until the event loop has
        // run.
        QCoreApplication::processEvents();
        int bottom = 0;
        for (SubPlaylistWidget* group : m_panel->groups()) {
            if (group->isHidden())
                continue;
            // QTRY_COMPARE keeps processing events until the height fits, as nested layouts may
            // need more than one pass.
            QTRY_COMPARE(group->height(), group->sizeHint().height());
            // The header labels keep the header's top margin.
            QCOMPARE(group->nameLabel()->geometry().top(), 20);
            // Each shown group must start where the one above ends, with no gap shared out between
            // them.
            QCOMPARE(group->y(), bottom);
            // QRect::bottom() is top + height - 1, the last row inside, so 1 is added to get the
            // next free y: a group at 0 with height 100 has its bottom at 99 and the next one
            // starts at 100.
            bottom = group->geometry().bottom() + 1;
        }
    }

    // Groups and rows are reused; a shorter list hides the rest.
    void shorterListHidesRows()
    {
        m_panel->onPlaylistChanged(lesson());
        m_panel->onPlaylistChanged({{pageKey(), {row("x", 0, 3, 1, 5, 0)}}});
        // groups() keeps counting the hidden second group, while the panel's rows() below counts
        // shown rows only. Code that walks over the groups therefore has to skip hidden ones.
        QCOMPARE(m_panel->groups().size(), 2);
        QVERIFY(!m_panel->groups().at(0)->isHidden());
        QVERIFY(m_panel->groups().at(1)->isHidden());
        // The first group showed an item's name before, so a reused group must take over the new
        // name as well.
        QCOMPARE(m_panel->groups().at(0)->nameLabel()->text(), QStringLiteral("翻页键"));
        QCOMPARE(m_panel->rows().size(), 1);
        // The list had two rows in this group before; the second widget is still there, only
        // hidden.
        QVERIFY(m_panel->groups().at(0)->rows().at(1)->isHidden());
        QCOMPARE(m_panel->displayedIds(), QStringList{"x"});
    }

    void buttons_data()
    {
        QTest::addColumn<Playlist>("playlist");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("preview");
        // Preview depends on the page key's group having rows and not on the selection: it is on
        // here with nothing selected.
        QTest::newRow("nothing selected") << lesson() << QStringList() << false << false << false << true;
        QTest::newRow("first row") << lesson() << QStringList{"a"} << false << true << true << true;
        QTest::newRow("middle row") << lesson() << QStringList{"c"} << true << true << true << true;
        QTest::newRow("last page-key row") << lesson() << QStringList{"f"} << true << false << true << true;
        // Moving and changing work on one effect, so two selected ids turn off all three buttons,
        // while preview stays on.
        QTest::newRow("two effects") << lesson() << QStringList{"c", "d"} << false << false << false << true;
        // An id that is not shown is neither the first nor the last row, so no button is turned
        // off for it.
        QTest::newRow("unknown id") << lesson() << QStringList{"zz"} << true << true << true << true;
        QTest::newRow("empty page-key group, last row")
            << allTriggered() << QStringList{"b"} << true << true << true << false;
        // Without rows there is nothing to move or preview, but the change button follows the
        // selection alone and stays on.
        QTest::newRow("no effects") << Playlist() << QStringList{"a"} << false << false << true << false;
    }
    void buttons()
    {
        QFETCH(Playlist, playlist);
        QFETCH(QStringList, selected);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(bool, change);
        QFETCH(bool, preview);
        m_panel->onPlaylistChanged(playlist);
        m_panel->onEffectSelected(selected);
        QCOMPARE(m_panel->upButton()->isEnabled(), up);
        QCOMPARE(m_panel->downButton()->isEnabled(), down);
        QCOMPARE(m_panel->changeButton()->isEnabled(), change);
        QCOMPARE(m_panel->previewButton()->isEnabled(), preview);
        // Selected rows show their controls and keep them on a new list.
        for (const QString& id : selected) {
            // row() gives null for an id that is not shown, as for "zz" or for "a" with the empty
            // playlist.
            if (PlayItemWidget* r = m_panel->row(id)) {
                QVERIFY(r->isSelected());
                QVERIFY(!r->controls()->isHidden());
            }
        }
        // The same list once more: rows are refilled in place, and the selection has to survive
        // that.
        m_panel->onPlaylistChanged(playlist);
        for (const QString& id : selected) {
            if (PlayItemWidget* r = m_panel->row(id))
                QVERIFY(r->isSelected());
        }
        if (playlist == allTriggered()) {
            // The empty page-key group still has its header.
            QVERIFY(!m_panel->groups().at(1)->isHidden());
            QCOMPARE(m_panel->groups().at(1)->nameLabel()->text(), QStringLiteral("翻页键"));
            QCOMPARE(m_panel->groups().at(1)->findChild<QLabel*>("lbTL")->text(), QStringLiteral("点击"));
            QCOMPARE(m_panel->groups().at(1)->findChild<QLabel*>("lbTR")->text(), QStringLiteral("触发"));
        }
    }

    void topBarCalls()
    {
        // The recorder moves nothing, so c is still selected in its old place for the second
        // click, and both calls carry the same list of shown ids. The last argument is 0 for up
        // and 1 for down. Preview passes the page key's four rows and leaves out a and b, which
        // start by a click on an item.
        m_panel->onPlaylistChanged(lesson());
        m_panel->onEffectSelected({"c"});
        QTest::mouseClick(m_panel->upButton(), Qt::LeftButton);
        QTest::mouseClick(m_panel->downButton(), Qt::LeftButton);
        m_panel->previewButton()->click();
        QCOMPARE(m_recorder.calls, QStringList({"move(c,a b c d e f,0)", "move(c,a b c d e f,1)",
                                                "preview(c d e f,1)"}));
        m_recorder.calls.clear();

        // The change menu lists the action's types, the current one checked.
        QTest::mouseClick(m_panel->changeButton(), Qt::LeftButton);
        // The menu is asked for anew after each click on the button, since a choice closes the old
        // one and it is then deleted.
        Menu* menu = m_panel->openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->width(), m_panel->changeButton()->width() + 20);
        QStringList texts;
        for (QPushButton* entry : menu->entries()) {
            texts << entry->text();
            // The menu names a type without the suffix for in or out that the row of c shows.
            QCOMPARE(entry->isChecked(), entry->text() == QStringLiteral("百叶窗"));
        }
        QCOMPARE(texts, QStringList({"淡入", "百叶窗", "擦入", "浮入", "放大", "旋转", "掉落"}));
        // The entry at position 3 reports type 4: entries carry the type's number, not their place
        // in the menu.
        menu->entries().at(3)->click();
        QCOMPARE(m_recorder.calls, QStringList{"type(c,4)"});

        // An emphasis effect is offered the emphasis types only.
        m_panel->onEffectSelected({"f"});
        QTest::mouseClick(m_panel->changeButton(), Qt::LeftButton);
        texts.clear();
        for (QPushButton* entry : m_panel->openMenu()->entries())
            texts << entry->text();
        QCOMPARE(texts, QStringList({"闪烁", "抖动", "心跳", "旋转", "翻转"}));
        // Closed before the picture is taken, so the panel is drawn without an open menu.
        m_panel->openMenu()->close();
        QApplication::processEvents(); // pending layouts, as the event loop would
        // Only the saving is checked; the picture itself is there to be looked at.
        QVERIFY(m_panel->grab().save(pngPath("playlist_panel.png")));
    }

    void rowCalls()
    {
        m_panel->onPlaylistChanged(lesson());
        // The click only reports select(d). The recorder sends no answer, so the next line selects
        // the row by hand to bring up its controls.
        QTest::mouseClick(m_panel->row("d")->itemButton(), Qt::LeftButton);
        m_panel->row("d")->setSelected(true);
        m_panel->row("d")->previewButton()->click();
        // A row's own preview plays that one effect, with the follow flag 0, unlike the top bar's
        // 1.
        QCOMPARE(m_recorder.calls, QStringList({"select(d)", "preview(d,0)"}));
        m_recorder.calls.clear();

        // "更多" of an effect that runs with the previous one.
        PlayItemWidget* d = m_panel->row("d");
        d->moreButton()->click();
        Menu* menu = d->openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("更多"));
        QStringList texts;
        QList<bool> checked, enabled;
        for (QPushButton* entry : menu->entries()) {
            texts << entry->text();
            checked << entry->isChecked();
            enabled << entry->isEnabled();
        }
        QCOMPARE(texts, QStringList({"点击下一页触发", "与上一个动画同时", "上一个动画之后", "删除"}));
        // Row d has trigger 1, so the entry at position 1 is checked. The first three entries
        // stand in the order of the trigger values, and choosing position 2 reports trigger 2.
        QCOMPARE(checked, QList<bool>({false, true, false, false}));
        QCOMPARE(enabled, QList<bool>({true, true, true, true}));
        menu->entries().at(2)->click();
        // The choice closed the menu, so it is opened again before the entry for removing can be
        // clicked.
        d->moreButton()->click();
        d->openMenu()->entries().at(3)->click();
        QCOMPARE(m_recorder.calls, QStringList({"trigger(d,2)", "remove(d)"}));
        m_recorder.calls.clear();

        // A click group's row: its source entry, sync and after not offered.
        PlayItemWidget* a = m_panel->row("a");
        a->moreButton()->click();
        menu = a->openMenu();
        // In a click group the first entry names the source item instead of the next page.
        QCOMPARE(menu->entries().at(0)->text(), QStringLiteral("点击图片1触发"));
        QVERIFY(menu->entries().at(0)->isChecked());
        QVERIFY(!menu->entries().at(1)->isEnabled());
        QVERIFY(!menu->entries().at(2)->isEnabled());
        menu->entries().at(0)->click();
        QCOMPARE(m_recorder.calls, QStringList()); // the source entry does nothing

        // The trigger-source menu: hovering frames the item, closing removes
        // the frame, a choice sets the source ("翻页键": none).
        PlayItemWidget* c = m_panel->row("c");
        c->triggerSourceButton()->click();
        menu = c->openMenu();
        QCOMPARE(menu->title(), QStringLiteral("选择触发源"));
        texts.clear();
        checked.clear();
        for (QPushButton* entry : menu->entries()) {
            texts << entry->text();
            checked << entry->isChecked();
        }
        // The page key is put in front of the two sources the recorder returns. Row c has no
        // source, so that entry is checked.
        QCOMPARE(texts, QStringList({"翻页键", "图片1", "图片2"}));
        QCOMPARE(checked, QList<bool>({true, false, false}));
        // The hover is made by hand and sent straight to the entry, so the test does not depend on
        // where the real pointer is.
        QHoverEvent hover(QEvent::HoverEnter, QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(menu->entries().at(1), &hover);
        menu->entries().at(2)->click();
        // The order matters: the choice is reported first, then closing the menu takes the frame
        // away with an empty id.
        QCOMPARE(m_recorder.calls, QStringList({"highlight(U1)", "source(c,U2)", "highlight()"}));
        m_recorder.calls.clear();
        a->triggerSourceButton()->click();
        QVERIFY(a->openMenu()->entries().at(1)->isChecked()); // its own source
        a->openMenu()->entries().at(0)->click();
        // Choosing the page key sets an empty source, which takes the effect out of its click
        // group.
        QCOMPARE(m_recorder.calls, QStringList({"source(a,)", "highlight()"}));
    }

    // A press beside the rows selects nothing and shows the page's transition.
    void pressBesideTheRows()
    {
        m_panel->onPlaylistChanged(lesson());
        QSignalSpy switched(SceneController::instance(), &SceneController::sgnlSwitchScenePage);
        // (5, 5) is in the panel's top left corner, away from any row, so the press falls to the
        // panel itself.
        QTest::mouseClick(m_panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(m_recorder.calls, QStringList{"select()"});
        QCOMPARE(switched.count(), 1);
    }

private:
    // installTranslator does not take ownership, so the translator is a member and lives as long
    // as the tests run.
    QTranslator m_translator;
    // PanelCalls holds only a pointer to it between init and cleanup, so it must outlive every
    // panel.
    Recorder m_recorder;
    // Replaced for each test and each data row, so no selection or reused row carries over.
    std::unique_ptr<ItemPlaylistWidget> m_panel;
};

QTEST_MAIN(TstPlaylistPanel)
#include "tst_playlistpanel.moc"
