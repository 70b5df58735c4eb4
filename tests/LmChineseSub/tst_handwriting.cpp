// The handwriting area with a recording fake recogniser, and the failure
// pop-up it shows when there is no recogniser.
#include "LmFailurePopup.h"
#include "LmHandWritingItem.h"

#include <LmHandWritingInterface.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Records what it is fed; answers one candidate per stroke count.
class FakeRecognizer : public LmHandWritingInterface
{
public:
    // The counts live outside the recogniser because the test still reads them after the item, and
    // with it the recogniser, is gone.
    struct Log
    {
        // One entry per feed, holding the number of strokes handed over. Two strokes give {1, 2},
        // since the second feed carries the first stroke again.
        std::vector<size_t> fedSizes;
        std::vector<size_t> lastStrokeSizes;
        int clears = 0;
        int inits = 0;
    };
    FakeRecognizer(Log* log, bool ok) : m_log(log), m_ok(ok) {}
    // A false answer plays a machine that has no working recogniser.
    bool init() override
    {
        ++m_log->inits;
        return m_ok;
    }
    // back() needs at least one stroke, so the area must never feed an empty list.
    void setHandWritingPoints(std::vector<std::vector<QPoint>>* strokes) override
    {
        m_log->fedSizes.push_back(strokes->size());
        m_log->lastStrokeSizes.push_back(strokes->back().size());
    }
    // The answer depends on the number of feeds logged, not on the strokes of this feed; clearing
    // does not reset it, only a new Log does.
    QStringList getHandWritingResults() override
    {
        return {m_log->fedSizes.size() == 1 ? QStringLiteral("一") : QStringLiteral("二")};
    }
    void clearHandWritingPoints() override { ++m_log->clears; }
    void releaseRecognizer() override {}

private:
    Log* m_log;
    bool m_ok;
};

// Each test gets a new scene, an empty log and the fake factory from init(), then builds its item
// with makeItem(). The factory has to be in place before that, because the item asks for its
// recogniser while it is constructed.
class TestHandWriting : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pressOutside();
    void tapIsADot();
    void excursion();
    void twoStrokes();
    void clearing();
    void noRecognizer();
    void popupTimes();
    void withZinnia();

private:
    void useFake(bool ok);
    LmHandWritingItem* makeItem();
    void press(QPointF p) { send(QEvent::GraphicsSceneMousePress, p); }
    void move(QPointF p) { send(QEvent::GraphicsSceneMouseMove, p); }
    void release(QPointF p) { send(QEvent::GraphicsSceneMouseRelease, p); }
    void send(QEvent::Type type, QPointF p);
    QImage render() const;

    FakeRecognizer::Log m_log;
    // The factory found before the first fake was installed. It is put back after each test and
    // used by the test of the real recogniser.
    LmHandWritingItem::RecognizerFactory m_old;
    QGraphicsScene* m_scene = nullptr;
    LmHandWritingItem* m_item = nullptr;
};

void TestHandWriting::init()
{
    m_log = FakeRecognizer::Log();
    m_scene = new QGraphicsScene;
    useFake(true);
}

void TestHandWriting::cleanup()
{
    // The scene deletes the item it holds, so m_item is only reset here.
    delete m_scene;
    m_scene = nullptr;
    m_item = nullptr;
    LmHandWritingItem::setRecognizerFactory(m_old);
    // The pop-up is shared by all tests and would otherwise stay visible into the next one.
    LmFailurePopup::getInstance()->hide();
}

void TestHandWriting::useFake(bool ok)
{
    FakeRecognizer::Log* log = &m_log;
    auto old = LmHandWritingItem::setRecognizerFactory([log, ok] { return new FakeRecognizer(log, ok); });
    // Only the first replaced factory is kept: a second call within one test gets the fake back as
    // the old one.
    if (!m_old)
        m_old = old;
}

// The position away from the origin makes item and scene coordinates differ, so mixing them up
// would show.
LmHandWritingItem* TestHandWriting::makeItem()
{
    m_item = new LmHandWritingItem;
    m_scene->addItem(m_item);
    m_item->setPos(23, 44);
    m_item->setPenWidth(3);
    return m_item;
}

// The event goes straight to the item, without hit testing by a view, so points outside its area
// reach it too. Delivery is synchronous and the checks can follow at once.
void TestHandWriting::send(QEvent::Type type, QPointF p)
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(p);
    e.setScenePos(m_item->mapToScene(p));
    m_scene->sendEvent(m_item, &e);
}

// Paints the item alone on white with a 2 pixel margin: item point (90, 91) lands on pixel (92,
// 93). inked() adds the same shift, so both must change together.
QImage TestHandWriting::render() const
{
    QImage img(184, 184, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(2, 2);
    m_item->paint(&p, nullptr, nullptr);
    return img;
}

static bool inked(const QImage& img, QPoint itemPoint)
{
    return qGray(img.pixel(itemPoint + QPoint(2, 2))) < 128;
}

// The edge is outside: no "pressed inside", but the stroke is kept and the
// release is announced.
void TestHandWriting::pressOutside()
{
    makeItem();
    QSignalSpy pressed(m_item, &LmHandWritingItem::mousePressSignal);
    press({0, 50});
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(m_item->handWritingStrokes().size(), size_t(1));
    release({0, 50});
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).toBool(), true);

    // One pixel further in counts as inside, so the press itself is announced, with false; a
    // release carries true.
    press({1, 50});
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(1).at(0).toBool(), false);
}

void TestHandWriting::tapIsADot()
{
    makeItem();
    QSignalSpy results(m_item, &LmHandWritingItem::setRecognizerResultDataSignal);
    press({90.4, 90.6});
    release({90, 90});
    // The press is rounded to whole pixels, 90.4 to 90 and 90.6 to 91, and the release at another
    // place adds no point.
    QCOMPARE(m_item->handWritingStrokes().at(0), std::vector<QPoint>{QPoint(90, 91)});
    QCOMPARE(m_log.fedSizes, std::vector<size_t>{1});
    QCOMPARE(results.count(), 1);
    const QImage img = render();
    QVERIFY(inked(img, {90, 91}));
    QVERIFY(!inked(img, {95, 91}));
}

// Out of the square and back: one line from the last point inside to the
// first point inside again.
void TestHandWriting::excursion()
{
    makeItem();
    press({20, 100});
    move({60, 100});
    move({60, 200});
    move({120, 200});
    move({120, 100});
    move({160, 100});
    release({160, 100});
    // The press and five moves make six points: those outside stay in the stroke, and the release
    // adds none.
    QCOMPARE(m_log.lastStrokeSizes, std::vector<size_t>{6});
    const QImage img = render();
    img.save(LmTestPaths::testBuildDir("/handwriting_excursion.png"));
    QVERIFY(inked(img, {40, 100}));
    QVERIFY(inked(img, {90, 100})); // the jump across the excursion
    QVERIFY(inked(img, {140, 100}));
    // Halfway between (60, 100) and (60, 200): the way out of the square is not drawn.
    QVERIFY(!inked(img, {60, 150}));
}

void TestHandWriting::twoStrokes()
{
    makeItem();
    QSignalSpy results(m_item, &LmHandWritingItem::setRecognizerResultDataSignal);
    press({40, 60});
    move({140, 60});
    release({140, 60});
    press({20, 120});
    move({100, 120});
    move({160, 120});
    release({160, 120});
    QCOMPARE(m_log.fedSizes, (std::vector<size_t>{1, 2}));
    QCOMPARE(m_log.lastStrokeSizes, (std::vector<size_t>{2, 3}));
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.at(0).at(0).toStringList(), QStringList{QStringLiteral("一")});
    QCOMPARE(results.at(1).at(0).toStringList(), QStringList{QStringLiteral("二")});
    render().save(LmTestPaths::testBuildDir("/handwriting_two.png"));
}

void TestHandWriting::clearing()
{
    makeItem();
    press({40, 60});
    move({140, 60});
    release({140, 60});
    // Clearing empties both the strokes and the recogniser, so the next character does not start
    // with old ones.
    m_item->clearHandWriting();
    QCOMPARE(m_log.clears, 1);
    QVERIFY(m_item->handWritingStrokes().empty());
    const QImage img = render();
    QVERIFY(!inked(img, {90, 60}));
    // A move without a press afterwards adds nothing.
    move({50, 50});
    QVERIFY(m_item->handWritingStrokes().empty());
    // Destroying the item clears the recogniser once more, which brings the count to 2.
    delete m_item;
    m_item = nullptr;
    QCOMPARE(m_log.clears, 2);
}

void TestHandWriting::noRecognizer()
{
    // Replaces the working fake from init() before the item is made.
    useFake(false);
    LmFailurePopup* popup = LmFailurePopup::getInstance();
    popup->hide();
    QSignalSpy popups(popup, &LmFailurePopup::signalPopupMessage);
    makeItem();
    QVERIFY(!m_item->isRecognizerReady());
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("Software is not installed"));
    popup->hide();

    QSignalSpy pressed(m_item, &LmHandWritingItem::mousePressSignal);
    QSignalSpy results(m_item, &LmHandWritingItem::setRecognizerResultDataSignal);
    for (int i = 0; i < 2; ++i) {
        press({40, 60});
        move({100, 60});
        move({140, 60});
        release({140, 60});
    }
    // Two strokes, each announced at press and release, give four signals even though nothing is
    // recognised.
    QCOMPARE(pressed.count(), 4);
    QCOMPARE(results.count(), 0);
    QVERIFY(m_log.fedSizes.empty());
    QVERIFY(!popup->isVisible()); // once, at construction
    QCOMPARE(m_item->handWritingStrokes().size(), size_t(2));
    QVERIFY(inked(render(), {90, 60}));
    QCOMPARE(popups.count(), 0);
}

void TestHandWriting::popupTimes()
{
    LmFailurePopup popup;
    QTimer* timer = popup.findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(popup.size(), QSize(200, 40));
    popup.showMessage(QStringLiteral("first"));
    QVERIFY(popup.isVisible());
    QCOMPARE(timer->interval(), 2000);
    emit popup.signalPopupMessage(QStringLiteral("second"));
    QCOMPARE(popup.text(), QStringLiteral("second"));
    QVERIFY(timer->isActive());
    // Fires the timeout without waiting two seconds. This does not stop a running timer by itself,
    // so the inactive timer below shows that the pop-up stops it.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QVERIFY(!popup.isVisible());
    QVERIFY(!timer->isActive());
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("labPopupText"))->size(), QSize(180, 30));
}

// The library's own recogniser behind the area: 十 written with the mouse.
void TestHandWriting::withZinnia()
{
    // init() has installed the fake, so the earlier factory must return before the item is made.
    LmHandWritingItem::setRecognizerFactory(m_old);
    makeItem();
    QVERIFY(m_item->isRecognizerReady());
    QSignalSpy results(m_item, &LmHandWritingItem::setRecognizerResultDataSignal);
    press({20, 80});
    for (int x = 30; x <= 160; x += 10)
        move({qreal(x), 80});
    release({160, 80});
    press({90, 20});
    for (int y = 30; y <= 160; y += 10)
        move({90, qreal(y)});
    release({90, 160});
    QCOMPARE(results.count(), 2);
    const QStringList last = results.at(1).at(0).toStringList();
    // Among the first three is enough, as the exact ranking belongs to the recogniser.
    QVERIFY2(last.mid(0, 3).contains(QStringLiteral("十")), qPrintable(last.join(QLatin1Char(' '))));
    QVERIFY(last.size() <= 10);
}

QTEST_MAIN(TestHandWriting)
#include "tst_handwriting.moc"
