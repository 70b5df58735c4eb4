// The stage curtain as a teacher meets it on the teaching board: tools
// panel, "幕布", the half-screen choice; the top edge pulled down; the lesson
// saved with the curtain, the curtain closed by its handle, and the lesson
// opened again with the curtain where it was.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmItemKinds.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QTemporaryDir>

namespace {

QGraphicsItem* curtainOn(QGraphicsScene* page)
{
    for (QGraphicsItem* item : page->items())
        if (item->type() == LmItemKind::StageCurtain && !item->parentItem())
            return item;
    return nullptr;
}

// The curtain's handles in the order they are made: left resize, left
// close, top resize, right resize, right close, bottom resize.
QGraphicsItem* handle(QGraphicsItem* curtain, int index)
{
    const QList<QGraphicsItem*> children = curtain->childItems();
    return index < children.size() ? children.at(index) : nullptr;
}

} // namespace

class tst_CurtainBoard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmMainWidget* main() const { return c->mainWidget(); }
    LmGraphicsView* view() const { return c->mainView(); }

    void send(QEvent::Type t, const QPoint& at)
    {
        QWidget* surface = view()->viewport();
        QMouseEvent e(t, at, surface->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    }

    // A drag on the board from a handle's middle by a distance in pixels.
    void dragHandle(QGraphicsItem* proxy, const QPoint& by)
    {
        const QPoint from = view()->mapFromScene(proxy->mapToScene(proxy->boundingRect().center()));
        send(QEvent::MouseButtonPress, from);
        for (int i = 1; i <= 10; ++i)
            send(QEvent::MouseMove, from + by * i / 10);
        send(QEvent::MouseButtonRelease, from + by);
    }

    void chooseFromMenu(const QString& entry)
    {
        LmBoardTool* tool = main()->getBoardTool();
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
        QTRY_VERIFY(menu->isVisible());
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == entry)
                action = a;
        QVERIFY2(action, qPrintable(entry));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    void saveAs(const QString& path)
    {
        m_dialogs.saveAnswer = path;
        chooseFromMenu(QStringLiteral("menuSaveAs"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 20000);
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(path).absoluteFilePath());
        QTRY_VERIFY(!c->isModified());
    }

    // Tools panel, then the curtain's button: the pop-up, or null.
    QWidget* clickCurtainButton()
    {
        LmBoardTool* tool = main()->getBoardTool();
        tool->showTool();
        QTest::mouseClick(tool->moreButton(), Qt::LeftButton);
        if (!tool->popupPanel()->isVisible())
            return nullptr;
        auto* button = tool->popupPanel()->findChild<LmToolAction*>(QStringLiteral("stageCurtainButton"));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("LmStageCurtainSelect") && w->isVisible())
                return w;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"), QSize(1280, 720));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void curtainFromTheToolsPanelSurvivesTheLesson()
    {
        LmGraphicsScene* page = view()->lmScene();
        QVERIFY(!curtainOn(page));
        QWidget* popup = clickCurtainButton();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QVERIFY(lmSaveRender(popup, QStringLiteral("curtain_popup_in_board")));
        QWidget* half = popup->findChild<QWidget*>(QStringLiteral("widgetHalfScreen"));
        QVERIFY(half);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, half->mapTo(popup, QPoint(54, 35)));
        QTRY_VERIFY(!popup->isVisible());
        QGraphicsItem* curtain = curtainOn(page);
        QVERIFY(curtain);
        const QRectF s = page->sceneRect();
        QCOMPARE(curtain->boundingRect(), QRectF(s.left(), s.center().y(), s.width(), s.height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(lmSaveRender(main(), QStringLiteral("curtain_half_in_board")));

        // The top edge pulled down by a drag on its handle.
        QGraphicsItem* top = handle(curtain, 2);
        QVERIFY(top);
        const qreal before = curtain->boundingRect().top();
        dragHandle(top, QPoint(0, 60));
        QVERIFY(curtain->boundingRect().top() > before + 30);
        QCOMPARE(curtain->pos(), QPointF(0, 0));
        const QRectF pulled = curtain->boundingRect();
        QVERIFY(lmSaveRender(main(), QStringLiteral("curtain_pulled_in_board")));

        // One curtain a page: the button opens nothing now.
        QVERIFY(!clickCurtainButton());

        // Saved with the curtain; then closed by its right close handle.
        const QString withCurtain = m_dir.filePath("with_curtain.lmba");
        saveAs(withCurtain);
        dragHandle(handle(curtain, 4), QPoint(-300, -200));
        QTRY_VERIFY(!curtainOn(page));
        saveAs(m_dir.filePath("without_curtain.lmba"));

        // Opened again: the curtain is back where it was, and closes.
        m_dialogs.openAnswer = withCurtain;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(withCurtain).absoluteFilePath());
        page = view()->lmScene();
        QGraphicsItem* read = curtainOn(page);
        QVERIFY(read);
        QCOMPARE(read->boundingRect(), pulled);
        QCOMPARE(read->pos(), QPointF(0, 0));
        QCoreApplication::processEvents();
        QVERIFY(lmSaveRender(main(), QStringLiteral("curtain_reopened_in_board")));
        QVERIFY(!clickCurtainButton());
        dragHandle(handle(read, 1), QPoint(0, 0));
        QTRY_VERIFY(!curtainOn(page));
        QVERIFY(c->isModified());
    }
};

QTEST_MAIN(tst_CurtainBoard)
#include "tst_curtainboard.moc"
