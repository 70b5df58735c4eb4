// Grouping on the teaching board as a teacher reaches it: two strokes drawn,
// the select tool, a rubber band around them, the selection frame's group
// button; the group's own frame offers ungroup; the undo button takes each
// step back. The animation plug-in, loaded with the others, answers the
// grouping at once.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmDelegateButton.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainWidget.h>
#include <LmSelectionFrame.h>
#include <LmToolAction.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

class tst_BoardGrouping : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }

    QList<QGraphicsItem*> groups() const
    {
        QList<QGraphicsItem*> result;
        for (QGraphicsItem* item : view()->lmScene()->items())
            if (item->type() == LmItemKind::Group)
                result << item;
        return result;
    }

    // The shown frame button of that name on the active page, or null.
    LmDelegateButton* shownButton(const QString& name) const
    {
        for (QGraphicsItem* item : view()->lmScene()->items()) {
            auto* b = item->type() == LmDelegateButton::Type ? static_cast<LmDelegateButton*>(item) : nullptr;
            if (b && b->objectName() == name && b->isVisible())
                return b;
        }
        return nullptr;
    }

    void clickOnBoard(QGraphicsItem* item)
    {
        const QPoint p = view()->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void groupAndUngroupFromTheFrames()
    {
        LmMainWidget* main = c->mainWidget();
        LmGraphicsScene* page = view()->lmScene();
        lmDrawStroke(view()->viewport(), QPoint(400, 250), QPoint(520, 330));
        lmDrawStroke(view()->viewport(), QPoint(620, 300), QPoint(760, 420));
        QCOMPARE(page->getFastAccessItems().size(), 2);

        // The select tool and a rubber band around both strokes.
        QTest::mouseClick(main->getBoardTool()->selectButton(), Qt::LeftButton);
        QCOMPARE(view()->getStylus(), int(LmStylusSelect));
        lmDrawStroke(view()->viewport(), QPoint(330, 180), QPoint(840, 500));
        QCOMPARE(page->selectedItems().size(), 2);
        QVERIFY(page->selectionFrame() && page->selectionFrame()->isVisible());
        LmDelegateButton* group = shownButton(QStringLiteral("group"));
        QVERIFY(group);
        QVERIFY(shownButton(QStringLiteral("remove")));
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_selection_frame")));

        // One press on the group button: the group is there at once.
        QElapsedTimer t;
        t.start();
        clickOnBoard(group);
        QTRY_COMPARE_WITH_TIMEOUT(groups().size(), 1, 5000);
        QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        QGraphicsItem* made = groups().first();
        QCOMPARE(made->childItems().size(), 2);
        QVERIFY(made->isSelected());
        QVERIFY(!view()->isInMacro());
        QVERIFY(!page->selectionFrame()->isVisible());
        QVERIFY(!shownButton(QStringLiteral("group")));
        LmDelegateButton* ungroup = shownButton(QStringLiteral("ungroup"));
        QVERIFY(ungroup);
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_group_frame")));

        clickOnBoard(ungroup);
        QTRY_VERIFY_WITH_TIMEOUT(groups().isEmpty(), 5000);
        for (QGraphicsItem* item : page->getFastAccessItems())
            QVERIFY(!item->parentItem());

        // The undo button takes back the ungrouping, then the grouping.
        LmToolAction* undo = main->getBoardTool()->undoButton();
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(groups().size(), 1);
        QCOMPARE(groups().first()->childItems().size(), 2);
        QTest::mouseClick(undo, Qt::LeftButton);
        QVERIFY(groups().isEmpty());
        QCOMPARE(page->getFastAccessItems().size(), 2);
    }

    // One stroke alone is no group: its frame offers no group button, and a
    // selection of one stroke shows no selection frame either.
    void aSingleItemOffersNoGroup()
    {
        LmGraphicsScene* page = view()->lmScene();
        page->clearSelection();
        const QList<QGraphicsItem*> items = page->getFastAccessItems();
        QVERIFY(!items.isEmpty());
        items.first()->setSelected(true);
        QCoreApplication::processEvents();
        QVERIFY(!shownButton(QStringLiteral("group")));
        QVERIFY(!shownButton(QStringLiteral("ungroup")));
    }
};

QTEST_MAIN(tst_BoardGrouping)
#include "tst_boardgrouping.moc"
