// The pieces of a character item: the candidate list with its cells, the
// tone play button, and one character cell over a small database of its
// own (stroke counts, readings, characters without strokes, the recording
// a reading may name, handwriting switched on).
#include "LmCandidateItems.h"
#include "LmDelegateButton.h"
#include "LmGraphicsHanziDrawItem.h"
#include "LmGraphicsSingleHanziItem.h"
#include "LmHandWritingItem.h"
#include "LmHanziDatabase.h"
#include "LmMainController.h"
#include "LmScenario.h"
#include "LmTestUsageLog.h"
#include "LmTonePlayer.h"

#include <LmHandWritingInterface.h>

#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QResource>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One stroke: a bar of 800 x 100 glyph units with its median.
const char kStroke[] = "[\"M 100 450 L 900 450 L 900 550 L 100 550 Z\"]";
// The nesting is strokes, then points, then x and y. One stroke of two points along y = 500, the
// middle of the bar above, so outlines and medians have the same count.
const char kMedian[] = "[[[100,500],[900,500]]]";

// Stands in for the sound output and only notes what it was asked to play, so a test can count
// requests without an audio device.
class FakeBackend : public LmToneBackend
{
public:
    void playList(const QList<QUrl>& media) override { lists << media; }
    void playFile(const QUrl& media) override { files << media; }
    QList<QList<QUrl>> lists;
    // Grows over the whole run and is never cleared, so a test takes the size beforehand and
    // compares the difference.
    QList<QUrl> files;
};

// Starts successfully and never recognises anything, which lets a cell open its writing area
// without a real recogniser.
class NoRecognizer : public LmHandWritingInterface
{
public:
    bool init() override { return true; }
    void setHandWritingPoints(std::vector<std::vector<QPoint>>*) override {}
    QStringList getHandWritingResults() override { return {}; }
    void clearHandWritingPoints() override {}
    void releaseRecognizer() override {}
};

// Hands the event straight to the item, without a view or a search for the item under the pointer.
// The point p is in the item's own coordinates; the scene position is derived from it.
void sendMouse(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type, QPointF p)
{
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    // On release the left button is the one that changed but is no longer held, so buttons() is
    // empty while button() still names it.
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setPos(p);
    e.setScenePos(item->mapToScene(p));
    scene->sendEvent(item, &e);
}

// Paints the area at scale 1, so pixel (x, y) shows the scene point area.topLeft() + (x, y). With
// an area starting at (-2, -2), pixel (3, 11) is scene point (1, 9).
QImage renderScene(QGraphicsScene* scene, const QRectF& area)
{
    QImage img(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. White also serves as the background that the colour
    // checks and darkPixels rely on.
    img.fill(Qt::white);
    QPainter p(&img);
    scene->render(&p, QRectF(QPointF(0, 0), area.size()), area);
    return img;
}

// Counts pixels with a grey value below 100. QRect's right() and bottom() are the last pixels
// inside it, hence <=: QRect(60, 80, 106, 106) covers x 60 to 165 and y 80 to 185. The rectangle
// must lie within the image.
int darkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 100;
    return n;
}
} // namespace

// The database, player and recogniser factory are replaced once for the whole run and put back at
// the end. The scene is new for each data row, while the main controller and the fake backend
// carry their state from one row to the next.
class TestHanziCells : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void candidateCells_data();
    void candidateCells();
    void thirdCandidate();
    void candidateHover();
    void tonePlayItem();
    void cellTable_data();
    void cellTable();
    void readingFile_data();
    void readingFile();
    void toneButton_data();
    void toneButton();
    void handWritingLog();

private:
    // Returns a cell that belongs to m_scene, so callers must not delete it.
    LmGraphicsSingleHanziItem* makeCell(int scenario);

    QTemporaryDir m_dir;
    FakeBackend* m_backend = nullptr;
    // What was installed before the run, kept so that cleanupTestCase can put it back; m_old and
    // m_oldFactory serve the same purpose.
    LmTonePlayer* m_oldPlayer = nullptr;
    LmHanziDatabase* m_db = nullptr;
    LmHanziDatabase* m_old = nullptr;
    LmHandWritingItem::RecognizerFactory m_oldFactory;
    QGraphicsScene* m_scene = nullptr;
};

void TestHanziCells::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Qt looks for plugins such as SQL drivers in its library paths, so the folder must be added
    // before addDatabase asks for the driver.
    QCoreApplication::addLibraryPath(LmTestPaths::binDir());
    const QString file = m_dir.filePath(QStringLiteral("cells.db"));
    {
        // The connection and its query live in a block of their own because removeDatabase below
        // needs every handle to the connection gone; otherwise Qt warns that it is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        db.setPassword(QStringLiteral("mxtq_yecdo"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE hanzi (text TEXT, strokes TEXT, medians TEXT, radical TEXT, "
                                      "pinyin TEXT, number INTEGER)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE wordgroup (text TEXT, pinyin_group TEXT)")));
        // Text, strokes, medians, radical, readings and stroke number, in column order. The rows
        // with an outline share the same single bar whatever their number, so cellTable can tell
        // that a count of 64 comes from the number and not from the outlines.
        const QList<QVariantList> rows = {
            {"一", kStroke, kMedian, "一", "yī", 1},
            {"大", kStroke, kMedian, "大", "dà", 501},
            {"丈", kStroke, kMedian, "一", "zhàng", 64},
            {"好", kStroke, kMedian, "女", "hǎo hào ", 6},
            {"你", kStroke, kMedian, "人", "nǐ", 7},
            {"口", "", "", "口", "kǒu", 3},
        };
        for (const QVariantList& row : rows) {
            q.prepare(QStringLiteral("INSERT INTO hanzi VALUES (?, ?, ?, ?, ?, ?)"));
            // Values are bound by position, so a row must hold exactly six of them in the order of
            // the table's columns.
            for (const QVariant& v : row)
                q.addBindValue(v);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    m_db = new LmHanziDatabase(file, this);
    // A failed QVERIFY leaves the function here, so a database that did not open is never
    // installed as the shared instance.
    QVERIFY(m_db->isOpen());
    m_old = LmHanziDatabase::replaceInstance(m_db);
    // Each call makes a new recogniser, so no two writing areas share one.
    m_oldFactory = LmHandWritingItem::setRecognizerFactory([] { return new NoRecognizer; });
    m_backend = new FakeBackend;
    m_oldPlayer = LmTonePlayer::replaceInstance(new LmTonePlayer(this, m_backend));
    // The folder of the usage log has to exist before handWritingLog can count entries in it.
    QVERIFY(QDir().mkpath(QFileInfo(LmMainController::usageLogPath()).absolutePath()));
    QResource::registerResource(LmTestPaths::binDir("/data/hanzi/chinesefont.rcc"));
    // The recordings a cell looks for beside the program: one of a reading
    // and one outside the recordings' folder.
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // The folder is one level below x.mp3, so "../x" joined to it would reach a file that really
    // exists. The toneButton test depends on this layout.
    LmTonePlayer::setToneFolder(data + QStringLiteral("/pinyintone"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/pinyintone")));
    for (const QString& name : {data + QStringLiteral("/pinyintone/nǐ.mp3"), data + QStringLiteral("/x.mp3")}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A few bytes are enough, as the fake backend never opens the file. The QFile is closed
        // when it goes out of scope at the end of each round.
        f.write("ID3");
    }
}

void TestHanziCells::cleanupTestCase()
{
    LmTonePlayer::setToneFolder(QString());
    LmHanziDatabase::replaceInstance(m_old);
    LmTonePlayer::replaceInstance(m_oldPlayer);
    LmHandWritingItem::setRecognizerFactory(m_oldFactory);
    // The controller goes last because cleanup() still uses it after every test.
    delete LmMainController::getInstance();
}

// Runs before each data row as well, so no item of an earlier row can show up in a rendered
// picture.
void TestHanziCells::init()
{
    m_scene = new QGraphicsScene;
}

void TestHanziCells::cleanup()
{
    // Deleting the scene deletes the items added to it, which is why the tests create lists and
    // cells without deleting them.
    delete m_scene;
    m_scene = nullptr;
    // The controller outlives the test, so a scenario set by makeCell would otherwise carry over
    // into the next one.
    LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);
}

LmGraphicsSingleHanziItem* TestHanziCells::makeCell(int scenario)
{
    // The scenario is set before the cell is built, because a new cell already depends on it:
    // under LmScenarioClassing it starts with a writing area, as handWritingLog checks.
    LmMainController::getInstance()->setScenarioType(scenario);
    auto* cell = new LmGraphicsSingleHanziItem(nullptr);
    m_scene->addItem(cell);
    return cell;
}

void TestHanziCells::candidateCells_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QStringList>("shown");
    // Two more than fit: the seventh and eighth candidates are dropped and the order of the first
    // six is kept.
    QTest::newRow("eight") << QStringList{"一", "二", "三", "四", "五", "六", "七", "八"}
                           << QStringList{"一", "二", "三", "四", "五", "六"};
    QTest::newRow("two") << QStringList{"人", "入"} << QStringList{"人", "入"};
    QTest::newRow("none") << QStringList() << QStringList();
}

// At most six cells, one under the other; the exit button stays at the
// bottom whatever the number.
void TestHanziCells::candidateCells()
{
    QFETCH(QStringList, candidates);
    QFETCH(QStringList, shown);
    auto* list = new LmTextListItem;
    m_scene->addItem(list);
    // A first filling that is cleared again. A cell left over from it would show as an extra text
    // or an extra child item in the checks below.
    list->setCandidateTexts({"旧"});
    list->buildCandidateCells();
    list->clearCandidates();
    QVERIFY(list->cells().isEmpty());
    list->setCandidateTexts(candidates);
    list->buildCandidateCells();
    QStringList texts;
    for (int i = 0; i < list->cells().size(); ++i) {
        texts << list->cells().at(i)->text();
        // Cells start at y = 8 and follow every 45 units, so the sixth is at 8 + 45 * 5 = 233,
        // above the exit button at 274.
        QCOMPARE(list->cells().at(i)->pos(), QPointF(14, 8 + 45 * i));
    }
    QCOMPARE(texts, shown);
    // The children are the visible cells plus the exit button. This also catches cells that left
    // the list but still hang on the item.
    QCOMPARE(list->childItems().size(), shown.size() + 1);
    QCOMPARE(list->exitButton()->pos(), QPointF(16, 274));
    QCOMPARE(list->exitButton()->buttonSize(), QSizeF(16, 16));
    QCOMPARE(list->boundingRect(), QRectF(-2, -2, 51, 307));
}

void TestHanziCells::thirdCandidate()
{
    auto* list = new LmTextListItem;
    m_scene->addItem(list);
    list->setCandidateTexts({"甲", "乙", "丙", "丁"});
    list->buildCandidateCells();
    LmSingleTextItem* third = list->cells().at(2);
    QSignalSpy fromCell(third, &LmSingleTextItem::singleTextItemClicked);
    QSignalSpy fromList(list, &LmTextListItem::singleTextItemClicked);
    sendMouse(m_scene, third, QEvent::GraphicsSceneMousePress, QPointF(5, 5));
    // Pressing alone must not choose a candidate; the signal belongs to the release.
    QCOMPARE(fromCell.count(), 0);
    sendMouse(m_scene, third, QEvent::GraphicsSceneMouseRelease, QPointF(5, 5));
    QCOMPARE(fromCell.count(), 1);
    QCOMPARE(fromCell.first().first().toString(), QStringLiteral("丙"));
    // The list passes the cell's signal on once, with the same text, so a user of the list need
    // not connect to single cells.
    QCOMPARE(fromList.count(), 1);
    QCOMPARE(fromList.first().first().toString(), QStringLiteral("丙"));

    QSignalSpy quit(list, &LmTextListItem::singleQuitButtonCLicked);
    // (8, 8) is the middle of the 16 x 16 exit button.
    sendMouse(m_scene, list->exitButton(), QEvent::GraphicsSceneMousePress, QPointF(8, 8));
    sendMouse(m_scene, list->exitButton(), QEvent::GraphicsSceneMouseRelease, QPointF(8, 8));
    QCOMPARE(quit.count(), 1);
}

// The candidate under the pointer is painted "#FFCECE"; leaving it takes
// the colour away.
void TestHanziCells::candidateHover()
{
    auto* list = new LmTextListItem;
    m_scene->addItem(list);
    list->setCandidateTexts({"甲", "乙"});
    list->buildCandidateCells();
    LmSingleTextItem* cell = list->cells().at(1);
    // The same rectangle as the list's bounding rectangle, so the offset between pixels and list
    // coordinates is 2 in both directions.
    const QRectF area(-2, -2, 51, 307);
    // A corner of the second cell, away from its character: (1, 54) of the list.
    const QPoint corner(3, 56);
    QCOMPARE(renderScene(m_scene, area).pixelColor(corner), QColor(Qt::white));

    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    // Sent directly to the cell, so the test depends neither on a view nor on the real pointer.
    m_scene->sendEvent(cell, &enter);
    QVERIFY(cell->isHovered());
    const QImage hovered = renderScene(m_scene, area);
    hovered.save(QDir(LmTestPaths::testBuildDir()).filePath(QStringLiteral("candidates_hover.png")));
    QCOMPARE(hovered.pixelColor(corner), QColor(QStringLiteral("#FFCECE")));
    // The matching corner of the first cell, (1, 9) of the list, stays white: only the cell under
    // the pointer changes colour.
    QCOMPARE(hovered.pixelColor(QPoint(3, 11)), QColor(Qt::white));

    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    m_scene->sendEvent(cell, &leave);
    QVERIFY(!cell->isHovered());
    QCOMPARE(renderScene(m_scene, area).pixelColor(corner), QColor(Qt::white));
}

void TestHanziCells::tonePlayItem()
{
    auto* item = new LmTonePlayItem;
    m_scene->addItem(item);
    LmDelegateButton* speaker = item->speakerButton();
    // The button is centred on x = 15 whatever its width; a width of 16 would put its left edge at
    // 15 - 8 = 7.
    QCOMPARE(speaker->pos(), QPointF(15 - speaker->boundingRect().width() / 2, 7));
    QSignalSpy clicked(item, &LmTonePlayItem::tonePlayItemClicked);
    // The click goes to the child button, and the item has to announce it once as its own signal.
    sendMouse(m_scene, speaker, QEvent::GraphicsSceneMousePress, QPointF(8, 8));
    sendMouse(m_scene, speaker, QEvent::GraphicsSceneMouseRelease, QPointF(8, 8));
    QCOMPARE(clicked.count(), 1);
}

void TestHanziCells::cellTable_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("strokes");
    // Filled only when there is exactly one reading. With several, this column is empty, "box"
    // lists them all and "current" is the first of them.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QStringList>("box");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<QString>("radical");
    QTest::newRow("one reading") << "一" << 1 << "yī" << QStringList() << "yī" << true << "一";
    // A row with more strokes than a character can have is no character.
    QTest::newRow("number 501") << "大" << 0 << "" << QStringList() << "" << false << "";
    // 64 is still accepted while 501 is refused, so the limit must lie somewhere from 64 to 500.
    QTest::newRow("number 64") << "丈" << 64 << "zhàng" << QStringList() << "zhàng" << true << "一";
    // The stored text "hǎo hào " ends in a blank, which must not turn into a third, empty entry.
    QTest::newRow("two readings") << "好" << 6 << "" << QStringList{"hǎo", "hào"} << "hǎo" << true << "女";
    // The row is found, so reading and radical are kept. Without outlines the stroke count is 0,
    // although the stored number is 3, and there is nothing to animate.
    QTest::newRow("no strokes") << "口" << 0 << "kǒu" << QStringList() << "kǒu" << false << "口";
    QTest::newRow("unknown") << "龘" << 0 << "" << QStringList() << "" << false << "";
}

void TestHanziCells::cellTable()
{
    QFETCH(QString, character);
    QFETCH(int, strokes);
    QFETCH(QString, reading);
    QFETCH(QStringList, box);
    QFETCH(QString, current);
    QFETCH(bool, animation);
    QFETCH(QString, radical);
    LmGraphicsSingleHanziItem* cell = makeCell(LmScenarioPrepare);
    QSignalSpy announced(cell, &LmGraphicsSingleHanziItem::itemChangedCurrentInput);
    // Showing an empty character is not announced and leaves the hint in place; the next call must
    // then be the first and only announcement.
    cell->onHanziDisplay(QString());
    QCOMPARE(announced.count(), 0);
    QVERIFY(cell->character().isEmpty());
    QVERIFY(cell->hintLabel()->isVisible());

    cell->onHanziDisplay(character);
    // Holds for characters that are unknown or refused too: they are announced once and the hint
    // goes away, even though nothing was found.
    QCOMPARE(announced.count(), 1);
    QVERIFY(!cell->hintLabel()->isVisible());
    QCOMPARE(cell->reading(), reading);
    QCOMPARE(cell->currentReading(), current);
    QCOMPARE(cell->radical(), radical);
    QStringList entries;
    // Where there is no box readingCount() has to be 0, since readingBox() is null and the body
    // would use it.
    for (int i = 0; i < cell->readingCount(); ++i)
        entries << cell->readingBox()->itemText(i);
    // A character of one reading has no box (no widget on the page).
    QCOMPARE(cell->readingBox() != nullptr, box.size() >= 2);
    QCOMPARE(entries, box);
    QCOMPARE(cell->continuationButton()->isEnabled(), animation);
    QCOMPARE(cell->stepButton()->isEnabled(), animation);
    QCOMPARE(cell->continuationButton()->fileName().endsWith(animation ? "/icon_continuation_new.svg"
                                                                       : "/icon_uncontinuation_new.svg"),
             true);

    // The area starts at (0, 0), so pixel and scene coordinates are the same in the checks below.
    const QImage img = renderScene(m_scene, QRectF(0, 0, 226, 303));
    img.save(QDir(LmTestPaths::testBuildDir())
                 .filePath(QStringLiteral("cell_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))));
    // Read after the painting, so the count must also hold once the cell has been drawn.
    QCOMPARE(cell->strokeCount(), strokes);
    // The proxy may be null for a character without a box, so it is tested before isVisible() is
    // called.
    QCOMPARE(cell->readingBoxProxy() && cell->readingBoxProxy()->isVisible(), box.size() >= 2);
    if (box.size() >= 2)
        QCOMPARE(cell->readingBoxProxy()->pos(), QPointF(58, 0.5));
    // Grid colour on the square's edge; the character drawn as text only
    // when there are no strokes (the drawing is empty then).
    QCOMPARE(img.pixelColor(23, 100), QColor(0, 178, 176));
    // Of the rows above only "no strokes" gets here: "number 501" and "unknown" have no radical,
    // and nothing is drawn for them to be measured.
    if (!animation && !character.isEmpty() && cell->drawing()->strokes().isEmpty() && !radical.isEmpty())
        QVERIFY(darkPixels(img, QRect(60, 80, 106, 106)) > 300);
}

void TestHanziCells::readingFile_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("pinyin");
    QTest::newRow("marked") << "hǎo" << true;
    QTest::newRow("umlaut") << "lǜ" << true;
    QTest::newRow("plain") << "ma" << true;
    // One digit may close a reading, but "ma33" and "3ma" below show that neither a second digit
    // nor a leading one is accepted.
    QTest::newRow("digit") << "ma3" << true;
    QTest::newRow("two digits") << "ma33" << false;
    QTest::newRow("digit first") << "3ma" << false;
    QTest::newRow("parent") << "../x" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // In a regular expression "$" also matches just before a final line break, so a pattern
    // anchored that way would let this row through.
    QTest::newRow("newline") << "ma\n" << false;
    QTest::newRow("blank") << "ma " << false;
    QTest::newRow("empty") << "" << false;
    // An ideograph counts as a letter in Unicode, so a general test for letters would not be
    // enough.
    QTest::newRow("ideograph") << "好" << false;
}

void TestHanziCells::readingFile()
{
    QFETCH(QString, reading);
    QFETCH(bool, pinyin);
    // The path is put together from the name alone: "hǎo" gets one although no such recording
    // exists in the folder. Whether the file is there matters only to the cell's button.
    QCOMPARE(LmTonePlayer::isPinyinReading(reading), pinyin);
    QCOMPARE(LmTonePlayer::readingFile(reading),
             pinyin ? m_dir.filePath(QStringLiteral("data/pinyintone/")) + reading + ".mp3" : QString());
}

void TestHanziCells::toneButton_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("recorded") << "nǐ" << true;
    QTest::newRow("not recorded") << "zzz" << false;
    QTest::newRow("outside the folder") << "../x" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
}

// A reading given to a cell (as a lesson file may) names a recording only
// when it is pinyin: "../x" stays disabled even where "data/x.mp3" exists.
void TestHanziCells::toneButton()
{
    QFETCH(QString, reading);
    QFETCH(bool, enabled);
    // Makes sure that the row "../x" is refused for its form; without the file the button would be
    // disabled just because nothing is there.
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("data/x.mp3"))));
    LmGraphicsSingleHanziItem* cell = makeCell(LmScenarioPrepare);
    cell->onHanziDisplay(QStringLiteral("一"));
    // The reading of this character, "yī", has no recording in the test folder, so the button
    // starts out disabled.
    QVERIFY(!cell->toneButton()->isEnabled());
    cell->setTone(reading);
    QCOMPARE(cell->reading(), reading);
    // The spy is attached after setTone, so the single change counted below comes from
    // onSetAudioFile.
    QSignalSpy changed(cell, &LmGraphicsSingleHanziItem::currentToneChanged);
    const int before = m_backend->files.size();
    cell->onSetAudioFile(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cell->currentReading(), reading);
    QCOMPARE(cell->toneButton()->isEnabled(), enabled);
    // No click is sent here: onSetAudioFile(true) itself plays an existing recording once and
    // plays nothing otherwise.
    QCOMPARE(m_backend->files.size(), before + (enabled ? 1 : 0));
    if (enabled)
        QCOMPARE(m_backend->files.last(), QUrl::fromLocalFile(LmTonePlayer::toneFile(reading)));
    QVERIFY(cell->toneButton()->fileName().endsWith(enabled ? "/icon_yinliang.svg" : "/icon_unyinliang.svg"));
}

// Every switch to handwriting is logged once; the character stays behind
// the writing area at a third of its strength.
void TestHanziCells::handWritingLog()
{
    LmGraphicsSingleHanziItem* cell = makeCell(LmScenarioClassing);
    // In this scenario an empty cell offers a writing area at once; showing a character removes it
    // until handwriting is switched on.
    QVERIFY(cell->handWritingArea());
    cell->onHanziDisplay(QStringLiteral("口"));
    QVERIFY(!cell->handWritingArea());
    // The log may already hold entries, so only the increase is compared.
    const int before = lmUsageLogCount(113058);
    cell->setHandWriting(true);
    QCOMPARE(lmUsageLogCount(113058), before + 1);
    QVERIFY(cell->handWritingArea());
    QVERIFY(cell->handWritingArea()->isVisible());
    QVERIFY(cell->drawing()->isFaded());
    const QImage faded = renderScene(m_scene, QRectF(0, 0, 226, 303));
    faded.save(QDir(LmTestPaths::testBuildDir()).filePath(QStringLiteral("cell_handwriting.png")));
    // Grey, not black: the text is drawn at opacity 0.3.
    const int fadedDark = darkPixels(faded, QRect(60, 80, 106, 106));
    // Switching on again while already on counts as another switch and is logged; switching off
    // below is not.
    cell->setHandWriting(true);
    QCOMPARE(lmUsageLogCount(113058), before + 2);
    cell->setHandWriting(false);
    QCOMPARE(lmUsageLogCount(113058), before + 2);
    QVERIFY(!cell->handWritingArea());
    QVERIFY(!cell->drawing()->isFaded());
    const int plainDark = darkPixels(renderScene(m_scene, QRectF(0, 0, 226, 303)), QRect(60, 80, 106, 106));
    // Black at opacity 0.3 on white gives a grey of about 178, well above darkPixels' limit of
    // 100, so hardly any faded pixel is counted. With 301 dark pixels in the plain drawing, at
    // most 30 are tolerated in the faded one.
    QVERIFY2(plainDark > 300 && fadedDark * 10 < plainDark, qPrintable(QStringLiteral("%1 %2").arg(fadedDark).arg(plainDark)));
}

// Creates a full QApplication, which the reading box needs because it is a widget embedded in the
// scene.
QTEST_MAIN(TestHanziCells)
#include "tst_hanzicells.moc"
