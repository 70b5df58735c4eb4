// The stage-curtain plug-in in both board windows: its button (the
// preparation window's tools pop-up, group 1 and order 10; the teaching
// board's tools panel), the choice pop-up (a pick is a press and a release
// without a drag), the curtain a pick puts on the page shown as one undo
// step, one curtain a page, the page written and read again, and pictures
// of both curtains and the pop-up.

#include "LmCurtainTestSupport.h"
#include "LmStageCurtainImpl.h"
#include "LmStageCurtainItem.h"
#include "LmStageCurtainSelect.h"
#include "LmStageCurtaintCore.h"

#include "LmBoardTool.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmToolAction.h"

#include <QDomDocument>
#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUndoStack>
#include <QtTest>

namespace {

QList<LmStageCurtainItem*> curtainsOn(QGraphicsScene* page)
{
    QList<LmStageCurtainItem*> list;
    for (QGraphicsItem* item : page->items())
        if (item->type() == LmStageCurtainItem::Type && !item->parentItem())
            list << static_cast<LmStageCurtainItem*>(item);
    return list;
}

QPoint centreIn(const QWidget* top, const QWidget* child)
{
    return child->mapTo(top, QPoint(child->width() / 2, child->height() / 2));
}

void mouse(QWidget* w, QEvent::Type t, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent e(t, at, w->mapToGlobal(at), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_CurtainPlugin : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmStageCurtainImpl* m_impl = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }

    // A fresh controller with the windows of scenario and the plug-in in it.
    void startScenario(int scenario)
    {
        // The windows first: the board view tells the plug-in its pages go.
        delete LmMainController::getInstance();
        delete m_impl;
        m_impl = nullptr;
        c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        c->initUI();
        m_impl = new LmStageCurtainImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->toolButton());
    }

    // Clicks the button; the pop-up that opens.
    LmStageCurtainSelect* openPopup()
    {
        m_impl->toolButton()->click();
        return m_impl->popup();
    }

    void pick(LmStageCurtainSelect* popup, const QWidget* choice)
    {
        const QPoint at = centreIn(popup, choice);
        mouse(popup, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(popup, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

private slots:
    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        delete m_impl;
    }

    // In the preparation window the button joins the tools pop-up as group
    // 1, order 10: after group 0, between lower and higher orders of its
    // group, in the row group 0 left (the pop-up has no holes).
    void preparationToolsPopup()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        LmPrepareMainUI* prepare = c->prepareMainWidget();
        QVERIFY(prepare);
        auto* first = new QPushButton(QStringLiteral("group 0"));
        auto* later = new QPushButton(QStringLiteral("group 1, order 20"));
        auto* earlier = new QPushButton(QStringLiteral("group 1, order 3"));
        prepare->addToolsPopupButton(1, 20, later);
        prepare->addToolsPopupButton(0, 50, first);
        prepare->addToolsPopupButton(1, 3, earlier);
        // A tool the window does not offer takes no place.
        auto* withdrawn = new QPushButton(QStringLiteral("group 0, hidden"));
        prepare->addToolsPopupButton(0, 60, withdrawn);
        withdrawn->hide();
        m_impl = new LmStageCurtainImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        c->addCoreInterface(m_impl);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->initInterface());
        LmToolAction* button = m_impl->toolButton();
        QVERIFY(button);
        QCOMPARE(button->property("type").toInt(), 21);
        QCOMPARE(button->text(), QStringLiteral("幕布"));
        QWidget* popup = prepare->getToolsPopupWidget();
        QCOMPARE(button->parentWidget(), popup);
        QCOMPARE(popup->findChildren<LmToolAction*>().size(), 1);
        auto* grid = qobject_cast<QGridLayout*>(popup->layout());
        QVERIFY(grid);
        const auto cell = [grid](QWidget* w) {
            int row = -1, column = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rs, &cs);
            return QPoint(column, row);
        };
        QCOMPARE(cell(first), QPoint(0, 0));
        QCOMPARE(cell(earlier), QPoint(1, 0));
        QCOMPARE(cell(button), QPoint(2, 0));
        QCOMPARE(cell(later), QPoint(3, 0));
        QCOMPARE(grid->indexOf(withdrawn), -1);

        // A pick there covers the preparation page; the pop-up belongs to
        // the preparation window and sits in the middle of the screen.
        LmStageCurtainSelect* select = openPopup();
        QVERIFY(select);
        QCOMPARE(select->parentWidget(), static_cast<QWidget*>(prepare));
        QVERIFY(select->windowFlags() & Qt::Popup);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(select->pos(), QPoint(screen.width() / 2 - 294 / 2, screen.height() / 2 - 214 / 2));
        QCOMPARE(select->size(), QSize(294, 214));
        pick(select, select->fullScreenChoice());
        QTRY_VERIFY(!m_impl->popup());
        QCOMPARE(curtainsOn(page()).size(), 1);
        QCOMPARE(curtainsOn(page()).first()->curtainRect(), page()->sceneRect());
    }

    // On the teaching board the button is one of the tools panel's.
    void teachingToolsPanel()
    {
        startScenario(LmScenarioClassing);
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        QVERIFY(tool->popupWidgets().contains(m_impl->toolButton()));
        QVERIFY(m_impl->initInterface());
        QCOMPARE(tool->popupWidgets().count(m_impl->toolButton()), 1);
        QCOMPARE(m_impl->toolButton()->property("type").toInt(), 21);
        QVERIFY(m_impl->core(page()));
        QVERIFY(page()->objectCore(QStringLiteral("LmStageCurtaint")));
    }

    void popupPick_data()
    {
        QTest::addColumn<QString>("press");     // "full", "half" or "title"
        QTest::addColumn<QPoint>("moveBy");     // a move between press and release
        QTest::addColumn<QString>("picked");    // the signal that came, or ""
        QTest::addColumn<bool>("moved");        // the pop-up went with the pointer
        QTest::newRow("full screen") << "full" << QPoint() << "full" << false;
        QTest::newRow("half screen") << "half" << QPoint() << "half" << false;
        QTest::newRow("a wobble on the picture still picks") << "half" << QPoint(6, 4) << "half" << false;
        QTest::newRow("dragged off the choice: no pick") << "full" << QPoint(0, -70) << "" << true;
        QTest::newRow("dragged by the title") << "title" << QPoint(40, 30) << "" << true;
    }

    // A pick is a press and a release on a choice with no drag between;
    // a drag moves the pop-up and picks nothing.
    void popupPick()
    {
        QFETCH(QString, press);
        QFETCH(QPoint, moveBy);
        QFETCH(QString, picked);
        QFETCH(bool, moved);
        LmStageCurtainSelect select;
        select.setWindowFlags(select.windowFlags() | Qt::Popup);
        select.move(200, 150);
        select.show();
        QVERIFY(QTest::qWaitForWindowExposed(&select));
        QSignalSpy full(&select, &LmStageCurtainSelect::signalFullScreen);
        QSignalSpy half(&select, &LmStageCurtainSelect::signalHalfScreen);
        QSignalSpy closed(&select, &LmStageCurtainSelect::signalClose);
        QPoint at = press == "full" ? centreIn(&select, select.fullScreenChoice())
                    : press == "half" ? centreIn(&select, select.halfScreenChoice())
                                      : centreIn(&select, select.titleLabel());
        at.ry() -= press == "title" ? 0 : 20; // on the picture
        const QPoint start = select.pos();
        mouse(&select, QEvent::MouseButtonPress, at, Qt::LeftButton);
        if (!moveBy.isNull())
            mouse(&select, QEvent::MouseMove, at + moveBy, Qt::LeftButton);
        const QPoint releaseAt = moved ? at : at + moveBy; // the pop-up followed the pointer
        mouse(&select, QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
        QCOMPARE(full.count(), picked == "full" ? 1 : 0);
        QCOMPARE(half.count(), picked == "half" ? 1 : 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(select.isVisible(), picked.isEmpty());
        QCOMPARE(select.pos(), moved ? start + moveBy : start);
    }

    // A half-screen pick covers the lower half of the page shown as one
    // undo step: undo takes it away and clears the record, redo brings both.
    void halfScreenOnThePage()
    {
        QVERIFY(curtainsOn(page()).isEmpty());
        view()->undoStack()->clear();
        LmStageCurtainSelect* select = openPopup();
        QVERIFY(select);
        QCOMPARE(select->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        QVERIFY(QTest::qWaitForWindowExposed(select));
        QVERIFY(select->grab().save(lmCurtainPngPath("curtain_popup.png")));
        pick(select, select->halfScreenChoice());
        QTRY_VERIFY(!m_impl->popup());
        const QRectF s = page()->sceneRect();
        QList<LmStageCurtainItem*> list = curtainsOn(page());
        QCOMPARE(list.size(), 1);
        LmStageCurtainItem* curtain = list.first();
        QCOMPARE(curtain->curtainRect(), QRectF(s.left(), s.center().y(), s.width(), s.height() / 2));
        QVERIFY(page()->hasStageCurtainItem());
        QCOMPARE(view()->undoStack()->count(), 1);

        view()->undoStack()->undo();
        QVERIFY(curtainsOn(page()).isEmpty());
        QVERIFY(!page()->hasStageCurtainItem());
        view()->undoStack()->redo();
        QCOMPARE(curtainsOn(page()), list);
        QVERIFY(page()->hasStageCurtainItem());

        // One curtain a page: a second click opens nothing.
        QVERIFY(!openPopup());
        QCOMPARE(curtainsOn(page()).size(), 1);
    }

    // The page written and read again (as a lesson is saved and opened)
    // shows the same curtain, and its close handles work.
    void pageRoundTrip()
    {
        LmStageCurtainItem* curtain = curtainsOn(page()).value(0);
        QVERIFY(curtain);
        curtain->setPos(15, -25);
        const QRectF rect = curtain->curtainRect();
        const QByteArray xml = page()->exportPageXml(QString());
        QVERIFY(xml.contains("<LmStageCurtaint"));
        QVERIFY(xml.contains("<LmStageCurtainItem>"));

        LmGraphicsScene* reopened = view()->insertNewScene(-1);
        QCOMPARE(page(), reopened);
        QVERIFY(!reopened->hasStageCurtainItem());
        QString error;
        QVERIFY2(reopened->importPageXml(xml, QString(), &error), qPrintable(error));
        const QList<LmStageCurtainItem*> list = curtainsOn(reopened);
        QCOMPARE(list.size(), 1);
        LmStageCurtainItem* read = list.first();
        QCOMPARE(read->curtainRect(), rect);
        QCOMPARE(read->pos(), QPointF(15, -25));
        QVERIFY(reopened->hasStageCurtainItem());
        QCOMPARE(reopened->stageCurtainItem(), static_cast<QGraphicsItem*>(read));
        QVERIFY(!openPopup());

        // Pictures of both curtains, as the page shows them.
        QImage half(960, 540, QImage::Format_ARGB32);
        half.fill(Qt::white);
        {
            QPainter p(&half);
            reopened->renderSceneThumb(&p, QRectF(half.rect()));
        }
        QVERIFY(half.save(lmCurtainPngPath("curtain_half.png")));

        // Its close handle takes it away as one undo step.
        view()->undoStack()->clear();
        const QPointF close = read->mapToScene(
            read->handleProxy(LmStageCurtainItem::RightClose)->mapRectToParent(
                read->handleProxy(LmStageCurtainItem::RightClose)->boundingRect()).center());
        lmScenePress(reopened, close);
        lmSceneRelease(reopened, close + QPointF(-400, -300));
        QVERIFY(curtainsOn(reopened).isEmpty());
        QVERIFY(!reopened->hasStageCurtainItem());
        view()->undoStack()->undo();
        QCOMPARE(curtainsOn(reopened).size(), 1);
        QVERIFY(reopened->hasStageCurtainItem());
    }

    // A page section without curtains makes none; other elements are skipped.
    void sectionWithoutCurtains()
    {
        LmGraphicsScene* fresh = view()->insertNewScene(-1);
        LmStageCurtaintCore* core = m_impl->core(fresh);
        QVERIFY(core);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmStageCurtaint"));
        section.appendChild(doc.createElement(QStringLiteral("somethingElse")));
        doc.appendChild(section);
        core->importSceneXml(&doc, &section, QString());
        QVERIFY(curtainsOn(fresh).isEmpty());
        QVERIFY(!fresh->hasStageCurtainItem());
    }

    // A full-screen curtain, and the pop-up's close button: it clears the
    // page's record and leaves the page's items alone.
    void fullScreenAndCloseButton()
    {
        LmGraphicsScene* fresh = view()->insertNewScene(-1);
        LmStageCurtainSelect* select = openPopup();
        QVERIFY(select);
        QSignalSpy closed(select, &LmStageCurtainSelect::signalClose);
        QTest::mouseClick(select->closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!m_impl->popup());
        QVERIFY(curtainsOn(fresh).isEmpty());

        select = openPopup();
        QVERIFY(select);
        pick(select, select->fullScreenChoice());
        QCOMPARE(curtainsOn(fresh).size(), 1);
        QCOMPARE(curtainsOn(fresh).first()->curtainRect(), fresh->sceneRect());
        QImage whole(960, 540, QImage::Format_ARGB32);
        whole.fill(Qt::white);
        {
            QPainter p(&whole);
            fresh->renderSceneThumb(&p, QRectF(whole.rect()));
        }
        QVERIFY(whole.save(lmCurtainPngPath("curtain_full.png")));
        // As the teaching board shows it, with its handles.
        c->mainWidget()->resize(1280, 720);
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        QVERIFY(c->mainWidget()->grab().save(lmCurtainPngPath("curtain_full_in_board.png")));
    }
};

QTEST_MAIN(tst_CurtainPlugin)
#include "tst_curtainplugin.moc"
