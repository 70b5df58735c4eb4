// The board view's page list as the plug-ins see it, thumbnails and input routing.

#include "ILmAnimation.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPropertyBase.h"
#include "LmSelectionFrame.h"
#include "LmUndoCommand.h"
#include "tst_support.h"

#include <QContextMenuEvent>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace {

class TstAnimation : public ILmAnimation
{
public:
    LmUndoCommand* clearItemsEffect(QList<LmItem*>& items) override
    {
        cleared += items.size();
        return nullptr;
    }
    void mouseRelease(QPointF p) override { log << QStringLiteral("release") ; last = p; }
    void mouseMove(QPointF p) override { Q_UNUSED(p) moves++; }
    void mousePress(QPointF p) override { log << QStringLiteral("press"); last = p; }
    void selectionChanged(QList<QGraphicsItem*>& items) override { selections << items.size(); }
    QStringList log;
    QPointF last;
    int moves = 0;
    int cleared = 0;
    QList<int> selections;
};

// A box with one entry of its own in the right-click menu.
class TstMenuBox : public TstBoxItem
{
public:
    QMenu* getSpecailRightMenu() override
    {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("Own entry"));
        return menu;
    }
};

class TstPanel : public LmPropertyBase
{
public:
    void setPropertyItems(QList<QGraphicsItem*> items) override
    {
        LmPropertyBase::setPropertyItems(items);
        ++handed;
    }
    int handed = 0;
};

} // namespace

class TstView : public QObject
{
    Q_OBJECT
private slots:
    void interfacesFollowPages();
    void clearingAndReadingPages();
    void pageListSignals();
    void thumbnailRendersPage();
    void thumbnailLeavesTextMarksOut();
    void stylusRoutesInputToCore();
    void tapAwayEndsSelection_data();
    void tapAwayEndsSelection();
    void animationAndPanelsSeeSelection();
    void panelsFollowThePageShown();
    void documentSize();
    void handlesAreDrawn();
    void rightClickOpensItemEntries_data();
    void rightClickOpensItemEntries();
    void pageKeepsItsPlaceOnResize_data();
    void pageKeepsItsPlaceOnResize();
    void crowdedPageDrawnAndFoundEverywhere();
};

static LmGraphicsScene* named(LmGraphicsScene* s, const QString& name)
{
    s->setProperty("tstName", name);
    return s;
}

void TstView::interfacesFollowPages()
{
    TstInterface iface;
    LmGraphicsView view;
    // A page made before the hand-over.
    LmGraphicsScene* p1 = named(view.createScene(), QStringLiteral("p1"));
    view.addScene(p1);
    QCOMPARE(view.lmScene(), p1);
    view.addCoreInterface(&iface);
    view.addCoreInterface(&iface); // twice changes nothing
    QCOMPARE(iface.log, QStringList({QStringLiteral("add:p1"), QStringLiteral("current:p1")}));
    QCOMPARE(p1->objectCores().size(), 2);
    iface.log.clear();

    LmGraphicsScene* p2 = named(view.createScene(), QStringLiteral("p2"));
    view.addScene(p2, -1, true);
    LmGraphicsScene* p0 = named(view.createScene(), QStringLiteral("p0"));
    view.addScene(p0, 0, false);
    QCOMPARE(view.sceneList(), QList<LmGraphicsScene*>({p0, p1, p2}));
    view.setActiveScene(p1, true);
    view.setActiveScene(p1, true); // already active: no call
    QCOMPARE(iface.log, QStringList({QStringLiteral("add:p2"), QStringLiteral("current:p2"), QStringLiteral("add:p0"),
                                     QStringLiteral("current:p1")}));
    iface.log.clear();

    // Removing the active page: the neighbour becomes active first, then the page goes.
    QPointer<LmGraphicsScene> gone(p1);
    QPointer<TstCore> goneCore(iface.cores.value(p1));
    QVERIFY(view.removeScene(1, true, false));
    QCOMPARE(iface.log, QStringList({QStringLiteral("current:p2"), QStringLiteral("remove:p1")}));
    QCOMPARE(view.lmScene(), p2);
    QCOMPARE(view.currentSceneIndex(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
    QVERIFY(goneCore.isNull()); // the core died with its page
    iface.log.clear();

    QVERIFY(!view.removeScene(7, true, false));
    QVERIFY(!view.setActiveScene(p1, true)); // not listed (any more)
    QVERIFY(!view.addScene(p2));              // already listed
    QVERIFY(iface.log.isEmpty());
}

void TstView::clearingAndReadingPages()
{
    TstInterface iface;
    LmGraphicsView view;
    view.addCoreInterface(&iface);
    named(view.insertNewScene(), QStringLiteral("a"));
    named(view.insertNewScene(), QStringLiteral("b"));
    iface.log.clear();
    view.clearScenes(false, true);
    QCOMPARE(iface.log, QStringList({QStringLiteral("remove:a"), QStringLiteral("remove:b")}));
    QCOMPARE(view.sceneCount(), 0);
    QCOMPARE(view.lmScene(), nullptr);
    iface.log.clear();

    // Reading a document: pages come in inactive, then one is chosen.
    LmGraphicsScene* r1 = view.addImportScene();
    QVERIFY(iface.log.size() == 1 && iface.log.first().startsWith(QStringLiteral("add:")));
    QCOMPARE(r1->objectCores().size(), 2); // every core of the page exists
    LmGraphicsScene* r2 = view.addImportScene();
    QCOMPARE(view.lmScene(), nullptr);
    named(r2, QStringLiteral("r2"));
    view.setActiveScene(r2, false);
    QCOMPARE(iface.log.last(), QStringLiteral("current:r2"));

    iface.log.clear();
    view.clearScenes(true, false);
    QCOMPARE(view.sceneCount(), 1);
    QCOMPARE(iface.log.size(), 4); // two removed, one added and made current
    QVERIFY(iface.log.at(2).startsWith(QStringLiteral("add:")));
    QVERIFY(iface.log.at(3).startsWith(QStringLiteral("current:")));
    view.removeCoreInterface(&iface);
}

void TstView::pageListSignals()
{
    LmGraphicsView view;
    QSignalSpy list(&view, &LmGraphicsView::sigSceneListChanged);
    QSignalSpy active(&view, &LmGraphicsView::sigActiveSceneChanged);
    LmGraphicsScene* a = view.insertNewScene();
    LmGraphicsScene* b = view.insertNewScene();
    QCOMPARE(list.count(), 2);
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.last().first().value<LmGraphicsScene*>(), b);
    QVERIFY(view.moveScene(1, 0));
    QCOMPARE(view.sceneList(), QList<LmGraphicsScene*>({b, a}));
    QCOMPARE(list.count(), 3);
    view.setActiveScene(a);
    QCOMPARE(active.last().first().value<LmGraphicsScene*>(), a);
    QVERIFY(view.isModified());
    view.setModified(false);
    QVERIFY(!view.isModified());
}

void TstView::thumbnailRendersPage()
{
    TstInterface iface;
    LmGraphicsView view;
    view.addCoreInterface(&iface);
    view.setDocumentSize(QSize(1200, 900), true, true);
    LmGraphicsScene* page = view.insertNewScene();
    page->setBackColor(QColor(QStringLiteral("#fff8e0")));
    const QList<QPair<QPointF, QColor>> boxes = {
        {QPointF(-500, -350), QColor(Qt::red)}, {QPointF(-100, -50), QColor(Qt::darkGreen)}, {QPointF(300, 250), QColor(Qt::blue)}};
    for (const auto& b : boxes) {
        auto* box = new TstBoxItem;
        box->resize(200, 100);
        box->setPos(b.first);
        box->setBrush(b.second);
        box->label = b.second.name();
        page->addItem(box);
    }
    page->boardItems().first()->setSelected(true); // handles must not show in the picture

    const QPixmap thumb = view.getThumbPixmap(0);
    QCOMPARE(thumb.size(), QSize(400, 300)); // document size / 3
    const QImage big = page->renderThumbImage(QSize(1200, 900));
    QVERIFY(big.save(LmTestPaths::testBuildDir("/page_render.png")));
    QVERIFY(thumb.save(LmTestPaths::testBuildDir("/page_thumb.png")));
    // Scene (x, y) is at picture (x + 600, y + 450).
    QCOMPARE(big.pixelColor(10, 10), QColor(QStringLiteral("#fff8e0")));
    QCOMPARE(big.pixelColor(-500 + 600 + 5, -350 + 450 + 5), QColor(Qt::red));
    QCOMPARE(big.pixelColor(-100 + 600 + 5, -50 + 450 + 95), QColor(Qt::darkGreen));
    QCOMPARE(big.pixelColor(300 + 600 + 195, 250 + 450 + 5), QColor(Qt::blue));
    QCOMPARE(thumb.toImage().pixelColor(2, 2), QColor(QStringLiteral("#fff8e0")));
    QVERIFY(view.getThumbPixmap(5).isNull());
    // Rendering gave the selection back.
    QVERIFY(page->boardItems().first()->isSelected());
}

namespace {

// Text on a box, drawn as the board's text items draw: without Qt's frame
// around the focused item.
class TstTextItem : public QGraphicsTextItem
{
public:
    TstTextItem(const QString& text, QGraphicsItem* parent) : QGraphicsTextItem(text, parent) {}
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        QStyleOptionGraphicsItem plain(*option);
        plain.state = QStyle::State_None;
        QGraphicsTextItem::paint(painter, &plain, widget);
    }
};

} // namespace

// Text marked for editing is drawn marked on the board but not on the
// page's picture; the marking is still there afterwards.
void TstView::thumbnailLeavesTextMarksOut()
{
    LmGraphicsView view;
    view.setDocumentSize(QSize(1200, 900), true, true);
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->resize(600, 200);
    box->setBrush(Qt::white);
    page->addItem(box);
    auto* text = new TstTextItem(QStringLiteral("Hello class"), box);
    QFont font = text->font();
    font.setPixelSize(60);
    text->setFont(font);
    text->setTextInteractionFlags(Qt::TextEditorInteraction);
    const QImage plain = page->renderThumbImage(QSize(600, 450));
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    text->setTextCursor(all);
    QVERIFY(text->textCursor().hasSelection());
    const QImage marked = page->renderThumbImage(QSize(600, 450));
    QVERIFY(marked == plain);
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Hello class"));

    // The caret of the text being edited (steady, not blinking) is left out too.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    text->setTextCursor(QTextCursor(text->document()));
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    const QImage editing = page->renderThumbImage(QSize(600, 450));
    QApplication::setCursorFlashTime(flash);
    QVERIFY(editing == plain);
    QCOMPARE(text->document()->documentLayout()->property("cursorWidth").toInt(), 1);
}

void TstView::stylusRoutesInputToCore()
{
    TstInterface iface;
    LmGraphicsView view;
    view.resize(600, 400);
    view.addCoreInterface(&iface);
    LmGraphicsScene* page = view.insertNewScene();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TstCore* core = iface.cores.value(page);
    QVERIFY(core);
    const QPoint at = view.mapFromScene(QPointF(10, 20));

    view.setStylus(LmStylusSelect);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(core->presses.isEmpty());

    view.setStylus(LmStylusText);
    QCOMPARE(page->stylus(), int(LmStylusText));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(5, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(5, 0));
    QCOMPARE(core->presses.size(), 1);
    QVERIFY(QLineF(core->presses.first(), QPointF(10, 20)).length() < 1.5);
    QCOMPARE(core->moves.size(), 1);
    QCOMPARE(core->releases, 1);
}

// A tap away from the selected item ends its selection, also when a core
// takes the press (a line drawn along an instrument, then a tap on the page
// with the instrument's stylus); a tap on the item, or with Ctrl, keeps it.
void TstView::tapAwayEndsSelection_data()
{
    QTest::addColumn<int>("stylus");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("stillSelected");
    const QPointF away(200, 150);
    const QPointF onItem(30, 20);
    QTest::newRow("select stylus, away") << int(LmStylusSelect) << away << int(Qt::NoModifier) << false;
    QTest::newRow("core takes the press, away") << int(LmStylusText) << away << int(Qt::NoModifier) << false;
    QTest::newRow("core takes the press, on the item") << int(LmStylusText) << onItem << int(Qt::NoModifier) << true;
    QTest::newRow("core takes the press, away with Ctrl") << int(LmStylusText) << away << int(Qt::ControlModifier)
                                                          << true;
}

void TstView::tapAwayEndsSelection()
{
    QFETCH(int, stylus);
    QFETCH(QPointF, at);
    QFETCH(int, modifiers);
    QFETCH(bool, stillSelected);
    TstInterface iface;
    LmGraphicsView view;
    view.resize(600, 400);
    view.addCoreInterface(&iface);
    LmGraphicsScene* page = view.insertNewScene();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* box = new TstBoxItem;
    page->addItem(box);
    box->setSelected(true);
    view.setStylus(stylus);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), view.mapFromScene(at));
    QCOMPARE(box->isSelected(), stillSelected);
    if (stylus != LmStylusSelect)
        QCOMPARE(iface.cores.value(page)->presses.size(), 1);
}

void TstView::animationAndPanelsSeeSelection()
{
    TstAnimation animation;
    LmGraphicsView view;
    view.resize(600, 400);
    view.setIAnimation(&animation);
    QCOMPARE(view.iAnimation(), &animation);
    auto* panel = new TstPanel;
    view.addPreparePropertyWidget(QStringLiteral("Boxes"), 4, panel);
    QCOMPARE(view.propertyWidget(4), panel);
    QCOMPARE(view.propertyWidgetTitle(4), QStringLiteral("Boxes"));
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->setSupportPropertyPageType(0x8004);
    page->addItem(box);
    auto* other = new TstBoxItem;
    other->setPos(400, 0);
    page->addItem(other);
    QSignalSpy pageSpy(&view, &LmGraphicsView::sigPropertyPageChanged);
    box->setSelected(true);
    QCOMPARE(panel->propertyItems(), QList<QGraphicsItem*>{box});
    QCOMPARE(pageSpy.last().first().toInt(), 4);
    QCOMPARE(animation.selections.last(), 1);
    QCOMPARE(view.getSelectedSceneLmItems().size(), 1);
    other->setSelected(true);
    QCOMPARE(animation.selections.last(), 2);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(-200, -100)));
    QCOMPARE(animation.log, QStringList({QStringLiteral("press"), QStringLiteral("release")}));
    QVERIFY(QLineF(animation.last, QPointF(-200, -100)).length() < 1.5);

    QList<LmItem*> items{box};
    QCOMPARE(view.clearItemsEffect(items), nullptr);
    QCOMPARE(animation.cleared, 1);

    // A transition's paint step is called for the view's repaints.
    int painted = 0;
    view.setEffectFunc([&painted](QPainter* p, const QRect& r) {
        p->fillRect(r, Qt::black);
        ++painted;
    });
    QVERIFY(view.hasEffectFunc());
    view.viewport()->repaint();
    QVERIFY(painted > 0);
    view.setEffectFunc(nullptr);
    QVERIFY(!view.hasEffectFunc());
}

// Going to another page shows the panel of that page's selection, or none.
void TstView::panelsFollowThePageShown()
{
    LmGraphicsView view;
    auto* panel = new TstPanel;
    view.addPreparePropertyWidget(QStringLiteral("Boxes"), 4, panel);
    LmGraphicsScene* first = view.insertNewScene();
    LmGraphicsScene* second = view.insertNewScene();
    QVERIFY(view.setActiveScene(first));
    auto* box = new TstBoxItem;
    box->setSupportPropertyPageType(0x8004);
    first->addItem(box);
    box->setSelected(true);
    auto* plain = new TstBoxItem;
    second->addItem(plain);
    QSignalSpy pageSpy(&view, &LmGraphicsView::sigPropertyPageChanged);
    QVERIFY(view.setActiveScene(second));
    QCOMPARE(pageSpy.count(), 1);
    QCOMPARE(pageSpy.last().first().toInt(), -1);
    QVERIFY(panel->propertyItems().isEmpty());
    QVERIFY(view.setActiveScene(first));
    QCOMPARE(pageSpy.last().first().toInt(), 4);
    QCOMPARE(panel->propertyItems(), QList<QGraphicsItem*>{box});
}

void TstView::documentSize()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    view.setDocumentSize(QSize(1000, 500), true, false);
    QCOMPARE(view.getDocumentSize(), QSize(1000, 500));
    QCOMPARE(page->normalizedSceneRect(), QRectF(-500, -250, 1000, 500));
    view.setDocumentSize(QSize(-1, 5), true, false); // refused
    QCOMPARE(view.getDocumentSize(), QSize(1000, 500));
}

void TstView::handlesAreDrawn()
{
    LmGraphicsView view;
    view.resize(640, 420);
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->resize(220, 120);
    box->setPos(-110, -60);
    box->label = QStringLiteral("selected");
    box->delegate()->setLmFlags(box->delegate()->lmflags() | LmGraphicsFlagRotate | LmGraphicsFlagLockButton);
    page->addItem(box);
    auto* a = new TstBoxItem;
    a->setPos(-300, 120);
    auto* b = new TstBoxItem;
    b->setPos(180, 120);
    page->addItem(a);
    page->addItem(b);
    box->setSelected(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.centerOn(0, 0);
    QImage shot = view.grab().toImage();
    QVERIFY(shot.save(LmTestPaths::testBuildDir("/view_handles.png")));
    // The frame's outline runs along the item's top edge (away from the handles);
    // the unselected boxes get none.
    auto outlineNear = [&shot](const QPoint& at) {
        for (int dy = -3; dy <= 0; ++dy) {
            const QColor c = shot.pixelColor(at + QPoint(0, dy));
            if (c.blue() > 200 && c.red() < 90 && c.green() > 110 && c.green() < 180)
                return true;
        }
        return false;
    };
    QVERIFY(outlineNear(view.mapFromScene(QPointF(-60, -60))));
    QVERIFY(!outlineNear(view.mapFromScene(QPointF(-250, 120))));
    QCOMPARE(box->delegate()->buttons().size(), 3); // remove, duplicate, lock

    // Several selected items share one frame.
    a->setSelected(true);
    b->setSelected(true);
    QCoreApplication::processEvents();
    QVERIFY(view.grab().save(LmTestPaths::testBuildDir("/view_selection.png")));
    QVERIFY(page->selectionFrame()->isVisible());
}

void TstView::pageKeepsItsPlaceOnResize_data()
{
    // zoom 0: the page fits the view's width exactly, as when fitted; -1:
    // its height.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QString>("styleSheet");
    // A side panel opening beside the view narrows it; closing widens it.
    QTest::newRow("narrower") << 1.0 << QSize(1000, 700) << QSize(680, 700) << QString();
    QTest::newRow("wider") << 1.0 << QSize(680, 700) << QSize(1000, 700) << QString();
    QTest::newRow("shorter") << 1.0 << QSize(1000, 700) << QSize(1000, 520) << QString();
    QTest::newRow("filled page, narrower") << 0.0 << QSize(1000, 700) << QSize(680, 700) << QString();
    // A page that fits the other way with room to spare is centred that
    // way: it stays on the same line when the bar across it comes, with the
    // style's bars and with thin ones of a style sheet (as the board's).
    const QString thinBars = QStringLiteral("QScrollBar:horizontal { border: none; height: 8px; }"
                                            "QScrollBar:vertical { border: none; width: 8px; }");
    for (const QString& sheet : {QString(), thinBars}) {
        const char* how = sheet.isEmpty() ? "" : ", thin bars";
        QTest::addRow("filled page with room below, narrower%s", how)
            << 0.0 << QSize(1068, 712) << QSize(788, 712) << sheet;
        QTest::addRow("filled page with room below, much narrower%s", how)
            << 0.0 << QSize(1068, 712) << QSize(500, 712) << sheet;
        QTest::addRow("filled page with room aside, lower%s", how)
            << -1.0 << QSize(1100, 600) << QSize(1100, 450) << sheet;
    }
}

void TstView::pageKeepsItsPlaceOnResize()
{
    QFETCH(double, zoom);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QString, styleSheet);
    qApp->setStyleSheet(styleSheet);
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    LmGraphicsView view;
    view.setFrameShape(QFrame::NoFrame);
    view.resize(from);
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->setPos(120, 80);
    page->addItem(box);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QSizeF pageSize = page->sceneRect().size();
    view.setViewScaleFactor(zoom > 0    ? zoom
                            : zoom == 0 ? view.viewport()->width() / pageSize.width()
                                        : view.viewport()->height() / pageSize.height());
    if (zoom > 0) {
        // Somewhere off the centre, as after the teacher scrolled.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() - 37);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 23);
    }
    const QPoint before = view.mapFromScene(box->scenePos());

    view.resize(to);
    QTRY_COMPARE(view.size(), to);
    QCoreApplication::processEvents();
    const QPoint after = view.mapFromScene(box->scenePos());
    // A scroll bar coming with the narrower view lies over the page's edge:
    // the page does not move, not even where it fits and is centred.
    QVERIFY2(qAbs(after.x() - before.x()) <= 1 && qAbs(after.y() - before.y()) <= 1,
             qPrintable(QStringLiteral("moved from (%1, %2) to (%3, %4)")
                            .arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
}

// A page of many items, as a lesson's page of 10,000: items outside the
// part first shown are drawn once scrolled to, items are found where they
// are, also after one moved or was removed.
void TstView::crowdedPageDrawnAndFoundEverywhere()
{
    LmGraphicsView view;
    view.setFrameShape(QFrame::NoFrame);
    view.resize(640, 420);
    LmGraphicsScene* page = view.insertNewScene();
    const QRectF area = page->sceneRect();
    // 48 x 27 cells of 40 x 40 over the page, each with a box of 30 x 30 in
    // a colour of its own.
    QHash<int, QGraphicsRectItem*> boxes; // by x * 100 + y
    auto boxAt = [&boxes](const QPoint& cell) { return boxes.value(cell.x() * 100 + cell.y()); };
    auto colourOf = [](int x, int y) { return QColor(40 + x * 4, 40 + y * 7, 200); };
    for (int y = 0; y < 27; ++y) {
        for (int x = 0; x < 48; ++x) {
            auto* box = new QGraphicsRectItem(0, 0, 30, 30);
            box->setPos(area.left() + x * 40 + 5, area.top() + y * 40 + 5);
            box->setBrush(colourOf(x, y));
            box->setPen(Qt::NoPen);
            page->addItem(box);
            boxes.insert(x * 100 + y, box);
        }
    }
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setViewScaleFactor(1.0);
    auto centreOf = [](QGraphicsItem* item) { return item->sceneBoundingRect().center(); };
    auto shownColour = [&view](const QPointF& at) {
        QCoreApplication::processEvents();
        const QImage shot = view.viewport()->grab().toImage();
        return shot.pixelColor(view.mapFromScene(at));
    };
    // The corners of the page, one after the other in the view; the first
    // paint showed none of them.
    view.centerOn(area.center());
    QCoreApplication::processEvents();
    for (const QPoint& cell : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 26), QPoint(47, 26), QPoint(24, 13)}) {
        QGraphicsRectItem* box = boxAt(cell);
        view.centerOn(box);
        QCOMPARE(shownColour(centreOf(box)), colourOf(cell.x(), cell.y()));
        QCOMPARE(page->items(centreOf(box)), QList<QGraphicsItem*>{box});
    }
    // Moved to another corner, found and drawn there, gone from where it was.
    QGraphicsRectItem* moved = boxAt(QPoint(0, 0));
    const QPointF from = centreOf(moved);
    moved->setPos(boxAt(QPoint(47, 26))->pos() + QPointF(0, -20));
    moved->setZValue(1);
    view.centerOn(moved);
    QVERIFY(page->items(centreOf(moved)).contains(moved));
    QCOMPARE(shownColour(centreOf(moved)), colourOf(0, 0));
    QVERIFY(page->items(from).isEmpty());
    view.centerOn(from);
    QCOMPARE(shownColour(from), page->getBackColor());
    // Removed: neither found nor drawn.
    QGraphicsRectItem* removed = boxAt(QPoint(24, 13));
    const QPointF at = centreOf(removed);
    page->removeItem(removed, true);
    view.centerOn(at);
    QVERIFY(page->items(at).isEmpty());
    QCOMPARE(shownColour(at), page->getBackColor());
}

QTEST_MAIN(TstView)
#include "tst_view.moc"

void TstView::rightClickOpensItemEntries_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("the item") << QPointF(-80, -40) << QStringList{QStringLiteral("Own entry")};
    QTest::newRow("a part of the item") << QPointF(0, 0) << QStringList{QStringLiteral("Own entry")};
    QTest::newRow("an item without entries") << QPointF(250, 25) << QStringList();
    QTest::newRow("the empty page") << QPointF(-300, 200) << QStringList();
}

void TstView::rightClickOpensItemEntries()
{
    QFETCH(QPointF, at);
    QFETCH(QStringList, entries);
    LmGraphicsView view;
    view.resize(640, 420);
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstMenuBox;
    box->resize(200, 100);
    box->setPos(-100, -50);
    page->addItem(box);
    // A part drawn over the middle of the box, no board item itself.
    auto* part = new QGraphicsRectItem(90, 40, 20, 20, box);
    part->setBrush(Qt::red);
    auto* plain = new TstBoxItem;
    plain->setPos(200, 0);
    page->addItem(plain);

    QStringList seen;
    bool popped = false;
    QTimer::singleShot(0, &view, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            popped = true;
            for (QAction* action : menu->actions())
                seen << action->text();
            menu->close();
        }
    });
    const QPoint pos = view.mapFromScene(at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
    QCoreApplication::processEvents();
    QCOMPARE(popped, !entries.isEmpty());
    QCOMPARE(seen, entries);
}
