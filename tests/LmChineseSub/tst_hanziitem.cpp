// The character item on a board: its element through a saved and reopened
// lesson, typed characters in preparation with their undo steps, write
// mode in class with a fake recogniser, and pictures for a reviewer.
#include "LmCandidateItems.h"
#include "LmCheckDelegateButton.h"
#include "LmChineseKinds.h"
#include "LmChineseSubCore.h"
#include "LmDelegateButton.h"
#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmGraphicsHanziItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsSingleHanziItem.h"
#include "LmGraphicsView.h"
#include "LmHandWritingItem.h"
#include "LmHanziDatabase.h"
#include "LmImportImpl.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"
#include "LmScenario.h"
#include "LmTextKit.h"
#include "LmTonePlayer.h"

#include <LmHandWritingInterface.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDomDocument>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUndoStack>
#include <QUuid>
#include <QScopeGuard>

#include <QtTest>

namespace {
// Stands in for sound output: instead of playing, it records each request, so a test can compare
// how many were made and with which URLs.
class FakeBackend : public LmToneBackend
{
public:
    // The whole list goes in as one element of the outer list: a request for two readings adds one
    // entry that holds two URLs, in playing order.
    void playList(const QList<QUrl>& media) override { lists << media; }
    void playFile(const QUrl& media) override { files << media; }
    QList<QList<QUrl>> lists;
    QList<QUrl> files;
};

// Answers the candidates the test sets after every stroke.
QStringList g_candidates;
// The points of a stroke are ignored, so the shape that is drawn has no influence on the
// candidates. What counts is that g_candidates is set before stroke() is called. The list is a
// global because the factory creates the recogniser out of the test's reach.
class FakeRecognizer : public LmHandWritingInterface
{
public:
    bool init() override { return true; }
    void setHandWritingPoints(std::vector<std::vector<QPoint>>*) override {}
    // Reads the global at the moment of the call, so a recogniser that already exists also answers
    // with a list assigned later.
    QStringList getHandWritingResults() override { return g_candidates; }
    void clearHandWritingPoints() override {}
    void releaseRecognizer() override {}
};

// One page core of the Chinese subject per page.
class ChineseCores : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // Tests fetch this core again with page()->findChild<LmChineseSubCore*>(), which searches
    // QObject children, so the core has to stay in the object tree of the scene it is given here.
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* core = new LmChineseSubCore(scene);
        core->currentSceneChanged(scene);
    }
    bool initInterface() override { return true; }
};
} // namespace

// The test functions share one board, one controller, one tone player and one undo stack, set up
// in initTestCase(). cleanup() runs after every function and every data row and takes the page
// back to no character items, an empty undo stack and the preparation scenario. Anything else a
// test changes, such as kept page elements or installed translators, it has to put back itself.
class TestHanziItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void throughLesson_data();
    void throughLesson();
    void textShownInPartIsKept_data();
    void textShownInPartIsKept();
    void pageOfManyItemsIsBounded();
    void typedInput_data();
    void typedInput();
    void typedKeyByKey();
    void emptiedCells_data();
    void emptiedCells();
    void undoAfterLoading();
    void firstRedo();
    void writeMode();
    void exitClearsInk();
    void tonePlayButton();
    void animationButtonsBesideTexts_data();
    void animationButtonsBesideTexts();
    void pictures();

private:
    // The scene is asked from the view on every call and not stored, because throughLesson() makes
    // a new document halfway and then has to look at the scene the view holds at that point.
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmGraphicsHanziItem* newItem(int scenario);
    LmGraphicsHanziItem* importItem(const QString& extendInfo, int scenario);
    QList<LmGraphicsHanziItem*> pageItems() const;
    void type(LmGraphicsSingleHanziItem* cell, const QString& text);
    void removeTyped(LmGraphicsSingleHanziItem* cell);
    void stroke(LmGraphicsSingleHanziItem* cell);
    void choose(LmGraphicsHanziItem* item, int candidate);
    QDomElement exportElement(LmGraphicsHanziItem* item, QDomDocument& doc);
    QImage render(LmGraphicsHanziItem* item, const QRectF& area);

    // Holds the recordings and the saved lesson; QTemporaryDir removes the folder when the test
    // object is destroyed.
    QTemporaryDir m_tmp;
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    // Registered with the controller by address, so it has to outlive the board. As a member it
    // does: the board is torn down in cleanupTestCase(), while the test object still exists.
    ChineseCores m_cores;
    // Kept only to read back the recorded requests; the tone player is given the same object in
    // initTestCase().
    FakeBackend* m_backend = nullptr;
    // The factory that was set before the tests, put back in cleanupTestCase().
    LmHandWritingItem::RecognizerFactory m_oldFactory;
};

// The replacements (database, tone folder, tone player, recogniser factory) are in place before
// the board and the first page are made, and the core interface is registered before
// newDocument(), so the new page can get its Chinese core. A QVERIFY that fails here makes QtTest
// skip the test functions.
void TestHanziItem::initTestCase()
{
    // Qt searches the library paths for plugins, so the path is added before the database is
    // opened and needs its SQL driver.
    QCoreApplication::addLibraryPath(LmTestPaths::binDir());
    QResource::registerResource(LmTestPaths::binDir("/data/hanzi/chinesefont.rcc"));
    auto* db = new LmHanziDatabase(LmTestPaths::binDir("/data/hanzi/LmHanziDB.db"), this);
    QVERIFY(db->isOpen());
    LmHanziDatabase::replaceInstance(db);
    // Recordings of two readings, and one beside their folder.
    const QString data = m_tmp.filePath(QStringLiteral("data"));
    // Which readings have a recording is decided by this folder: nǐ and yín do, while readings
    // such as hào, yī or háng do not. The rows of throughLesson_data() depend on that. x.mp3 lies
    // one level higher, exactly where the reading "../x" would lead if it were simply joined to
    // the folder.
    LmTonePlayer::setToneFolder(data + QStringLiteral("/pinyintone"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/pinyintone")));
    for (const char* name : {"pinyintone/nǐ.mp3", "pinyintone/yín.mp3", "x.mp3"}) {
        QFile f(data + QLatin1Char('/') + QString::fromUtf8(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content does not matter, since the fake backend opens nothing; the files only have
        // to exist. Each is flushed and closed when f goes out of scope at the end of its round.
        f.write("ID3");
    }
    m_backend = new FakeBackend;
    LmTonePlayer::replaceInstance(new LmTonePlayer(this, m_backend));
    m_oldFactory = LmHandWritingItem::setRecognizerFactory([] { return new FakeRecognizer; });
    m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
    c = LmMainController::getInstance();
    c->addCoreInterface(&m_cores);
    LmDocFixture::newDocument(1);
    // The import and export calls of the tests are handed this folder, so it is created once, up
    // front.
    QDir().mkpath(c->getResourceDirPath());
}

void TestHanziItem::cleanupTestCase()
{
    LmDocFixture::tearDown();
    LmHandWritingItem::setRecognizerFactory(m_oldFactory);
}

// The undo stack is emptied first, because its commands were made for the items that are deleted
// next; an undo after that would reach a deleted item.
void TestHanziItem::cleanup()
{
    m_view->undoStack()->clear();
    for (LmGraphicsHanziItem* item : pageItems()) {
        // The qualified call runs QGraphicsScene's own removal, not one that LmGraphicsScene may
        // define. Removal hands ownership to the caller, hence the delete that follows.
        page()->QGraphicsScene::removeItem(item);
        delete item;
    }
    // Objects released with deleteLater() are destroyed only when this event is delivered. The
    // test function returns to no event loop of its own, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    c->setScenarioType(LmScenarioPrepare);
    g_candidates.clear();
}

QList<LmGraphicsHanziItem*> TestHanziItem::pageItems() const
{
    // Filled from the scene's list of items before anything is changed, so cleanup() can delete
    // items while it walks the result. The order follows the stacking of the items and not their
    // creation, which is why tests compare the size with 1 before they use first().
    QList<LmGraphicsHanziItem*> items;
    for (QGraphicsItem* i : page()->items())
        if (auto* h = dynamic_cast<LmGraphicsHanziItem*>(i))
            items << h;
    return items;
}

// Makes an item as a user would start one: a single empty cell from addFirstCell() and no import.
// The scenario is switched first, so that the item is built under it. addItem() gives the item to
// the scene, and cleanup() takes it back.
LmGraphicsHanziItem* TestHanziItem::newItem(int scenario)
{
    c->setScenarioType(scenario);
    auto* item = new LmGraphicsHanziItem(nullptr);
    item->addFirstCell();
    page()->addItem(item);
    return item;
}

// Wraps the given extendInfo in an item element and lets the item read it directly, without the
// page core. An empty string leaves the element without children, which is the "no extendInfo"
// case. The reading is done before the item joins the page, so the characters are there when the
// scene first sees it.
LmGraphicsHanziItem* TestHanziItem::importItem(const QString& extendInfo, int scenario)
{
    c->setScenarioType(scenario);
    QDomDocument doc;
    doc.setContent(QStringLiteral("<LmGraphicsHanziItem>%1</LmGraphicsHanziItem>").arg(extendInfo));
    QDomElement e = doc.documentElement();
    auto* item = new LmGraphicsHanziItem(nullptr);
    item->importItemXml(&doc, &e, c->getResourceDirPath());
    page()->addItem(item);
    return item;
}

// The document is passed in by the caller because the returned element is a handle into its tree:
// keep the document alive as long as the attributes are read.
QDomElement TestHanziItem::exportElement(LmGraphicsHanziItem* item, QDomDocument& doc)
{
    QDomElement e = doc.createElement(item->exportName());
    doc.appendChild(e);
    item->exportItemXml(&doc, &e, c->getResourceDirPath());
    return e.firstChildElement(QStringLiteral("extendInfo"));
}

// What an input method commits, as typing would deliver it to the cell.
void TestHanziItem::type(LmGraphicsSingleHanziItem* cell, const QString& text)
{
    LmHanziTextItem* t = cell->textItem();
    QVERIFY(t);
    cell->focusTextInput();
    // textCursor() returns a copy, so the moved cursor has to be set again. Without the move to
    // the end, the text would go in wherever the cursor was left.
    QTextCursor cursor = t->textCursor();
    cursor.movePosition(QTextCursor::End);
    t->setTextCursor(cursor);
    // First the composition, then the commit. The letters "ni" are preedit text and not part of
    // the document, so they must not show up as typed characters. The commit event carries no
    // preedit text, which ends the composition.
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    page()->sendEvent(t, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    page()->sendEvent(t, &commit);
}

// Select the cell's character and delete it with Backspace.
void TestHanziItem::removeTyped(LmGraphicsSingleHanziItem* cell)
{
    // The key goes straight to the text item through sendEvent(), so the test does not need an
    // active window, but it does need the cell to have prepared its text item for input first.
    cell->focusTextInput();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    page()->sendEvent(cell->textItem(), &press);
}

void TestHanziItem::stroke(LmGraphicsSingleHanziItem* cell)
{
    LmHandWritingItem* area = cell->handWritingArea();
    QVERIFY(area);
    // Six points in the coordinates of the writing area: index 0 is the press, 1 to 4 are moves,
    // and 5 is the release. The release repeats the position of the last move, as when a pen is
    // lifted where it stopped.
    const QList<QPointF> points = {{40, 90}, {60, 70}, {90, 100}, {120, 80}, {140, 92}, {140, 92}};
    for (int i = 0; i < points.size(); ++i) {
        const QEvent::Type type = i == 0 ? QEvent::GraphicsSceneMousePress
                                         : i + 1 == points.size() ? QEvent::GraphicsSceneMouseRelease
                                                                  : QEvent::GraphicsSceneMouseMove;
        QGraphicsSceneMouseEvent e(type);
        e.setButton(Qt::LeftButton);
        // button() names the button that caused the event, buttons() those still held, so at the
        // release the second is empty.
        e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        e.setPos(points.at(i));
        e.setScenePos(area->mapToScene(points.at(i)));
        page()->sendEvent(area, &e);
    }
}

// The index must name an entry that is listed: at() does not accept -1 (a character missing from
// g_candidates) or a position past the end. writeMode() shows six of its eight candidates, so 0 to
// 5 are valid there.
void TestHanziItem::choose(LmGraphicsHanziItem* item, int candidate)
{
    LmSingleTextItem* cell = item->candidateList()->cells().at(candidate);
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent e(type);
        e.setButton(Qt::LeftButton);
        e.setPos(QPointF(5, 5));
        page()->sendEvent(cell, &e);
    }
}

QImage TestHanziItem::render(LmGraphicsHanziItem* item, const QRectF& area)
{
    // One pixel per unit for an unscaled item: the image has the size of the area, and the target
    // rectangle has the same size. The whole scene is rendered and not just the item, so the
    // candidate list and other children are in the picture.
    QImage img(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    page()->render(&p, QRectF(QPointF(0, 0), area.size()), item->mapRectToScene(area));
    return img;
}

// An empty string in "loaded" or "readings" does not mean that the character has no reading: 好
// shows nothing above its grid and is still written as hǎo, since a character with a choice box
// keeps its reading there. "tones" therefore says more than "readings" about what was kept.
void TestHanziItem::throughLesson_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("extendInfo");
    QTest::addColumn<int>("choice");   // box entry chosen in cell 0, -1 for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QStringList>("loaded");     // shown above each grid once read
    QTest::addColumn<QStringList>("readings");   // shown after the lesson is reopened
    QTest::addColumn<QString>("tones");          // written back
    QTest::addColumn<bool>("toneEnabled");       // cell 0's speaker after a press

    QTest::newRow("no extendInfo") << int(LmScenarioPrepare) << "" << -1 << "" << 1 << QStringList{""} << QStringList{""}
                                   << "" << false;
    // The lesson names no readings, so nothing is shown at first; by the time it is written, both
    // characters have one. The speaker works because nǐ.mp3 exists in the test folder.
    QTest::newRow("empty tones") << int(LmScenarioPrepare) << "<extendInfo text=\"你好\" tones=\"\"/>" << -1
                                 << "你好" << 2 << QStringList{"", ""} << QStringList{"nǐ", ""} << "nǐ_hǎo" << true;
    // The file says hǎo, and entry 1 of the box changes it to hào. That change has to survive the
    // lesson. No recording of hào exists, so the speaker ends up disabled.
    QTest::newRow("changed reading") << int(LmScenarioPrepare) << "<extendInfo text=\"好\" tones=\"hǎo\"/>" << 1
                                     << "好" << 1 << QStringList{""} << QStringList{""} << "hào" << false;
    // Text and readings are cut alike: ten of each go in, seven of each come out, so no reading is
    // left without its character.
    QTest::newRow("ten characters") << int(LmScenarioPrepare)
                                    << "<extendInfo text=\"一二三四五六七八九十\" "
                                       "tones=\"yī_èr_sān_sì_wǔ_liù_qī_bā_jiǔ_shí\"/>"
                                    << -1 << "一二三四五六七" << 7 << QStringList{"", "èr", "sān", "sì", "wǔ", "", ""}
                                    << QStringList{"", "èr", "sān", "sì", "wǔ", "", ""}
                                    << "yī_èr_sān_sì_wǔ_liù_qī" << false;
    QTest::newRow("reading ../x") << int(LmScenarioPrepare) << "<extendInfo text=\"你\" tones=\"../x\"/>" << -1
                                  << "你" << 1 << QStringList{"../x"} << QStringList{"nǐ"} << "nǐ" << true;
    QTest::newRow("in class") << int(LmScenarioClassing) << "<extendInfo text=\"中国\" tones=\"zhòng_guó\"/>" << -1
                              << "中国" << 2 << QStringList{"", "guó"} << QStringList{"", "guó"} << "zhòng_guó" << false;
}

// An item read from a page element, saved in a lesson and read back.
void TestHanziItem::throughLesson()
{
    QFETCH(int, scenario);
    QFETCH(QString, extendInfo);
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(int, cells);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, readings);
    QFETCH(QString, tones);
    QFETCH(bool, toneEnabled);

    // The message has to match to the letter, and QtTest fails the row if it does not arrive, so
    // it is announced for this row alone and before the import that prints it.
    if (QTest::currentDataTag() == QByteArray("ten characters"))
        QTest::ignoreMessage(QtWarningMsg, "character item: text of 10 characters, the first 7 are shown");
    LmGraphicsHanziItem* item = importItem(extendInfo, scenario);
    item->setPos(-300, -100);
    QStringList first;
    for (LmGraphicsSingleHanziItem* cell : item->cells())
        first << cell->reading();
    QCOMPARE(first, loaded);
    // A reading of the file names a recording only when it is pinyin.
    if (QTest::currentDataTag() == QByteArray("reading ../x")) {
        // x.mp3 does exist where "../x" leads, so a disabled button here shows that the reading
        // was refused and not merely that no file was found.
        item->cells().at(0)->onSetAudioFile(true);
        QCOMPARE(item->cells().at(0)->currentReading(), QStringLiteral("../x"));
        QVERIFY(!item->cells().at(0)->toneButton()->isEnabled());
        // Shows that the refusal does not stick to the cell. It also changes what is saved, which
        // is why this row expects nǐ after reopening and not "../x".
        item->cells().at(0)->setTone(QStringLiteral("nǐ"));
        item->cells().at(0)->onSetAudioFile(true);
        QVERIFY(item->cells().at(0)->toneButton()->isEnabled());
    }
    if (choice >= 0)
        item->cells().at(0)->readingBox()->setCurrentIndex(choice);

    const QString lesson = m_tmp.filePath(QStringLiteral("lesson.lmba"));
    // Every row writes to the same path, so the file of the row before is removed; otherwise a
    // failed export could go unnoticed behind an old lesson.
    QFile::remove(lesson);
    LmExportLmba writer;
    QVERIFY(writer.exportFile(lesson));
    // The new document replaces the page that was saved, so the single item found after the import
    // must come from the file. The pointer item is not used from here on.
    LmDocFixture::newDocument(1);
    LmImportImpl reader(nullptr);
    QVERIFY(reader.importFile(lesson, QString(), false));
    const QList<LmGraphicsHanziItem*> back = pageItems();
    QCOMPARE(back.size(), 1);
    LmGraphicsHanziItem* again = back.first();
    QCOMPARE(again->pos(), QPointF(-300, -100));
    QCOMPARE(again->text(), text);
    QCOMPARE(again->committedText(), text);
    QCOMPARE(again->cells().size(), cells);
    // Every cell is 226 wide: two cells give 452, seven give 1582.
    QCOMPARE(again->width(), 226 * cells);
    QCOMPARE(again->boundingRect(), QRectF(0, 0, 226 * cells, 303));
    QStringList shown;
    for (LmGraphicsSingleHanziItem* cell : again->cells()) {
        shown << cell->reading();
        // The list already contains this cell's reading, so its size is the cell's index plus one:
        // for the second cell 226 * 2 - 226 = 226.
        QCOMPARE(cell->pos().x(), 226.0 * shown.size() - 226);
    }
    QCOMPARE(shown, readings);
    // mid(i, 1) takes one UTF-16 unit, which is a whole character for the texts of these rows.
    // With an empty text the loop does not run, and the single empty cell is covered by the size
    // check.
    for (int i = 0; i < text.size(); ++i)
        QCOMPARE(again->cells().at(i)->character(), text.mid(i, 1));
    // Write mode is not part of a lesson: an item reopened in class starts with the button
    // unchecked and with no writing area in its cells.
    if (scenario == LmScenarioClassing) {
        QVERIFY(!again->hanziDelegate()->isChecked());
        for (LmGraphicsSingleHanziItem* cell : again->cells())
            QVERIFY(!cell->handWritingArea());
    }
    QDomDocument doc;
    const QDomElement info = exportElement(again, doc);
    QCOMPARE(info.attribute(QStringLiteral("text")), text);
    QCOMPARE(info.attribute(QStringLiteral("tones")), tones);

    // The first cell's speaker, pressed: what its reading names.
    again->cells().at(0)->onSetAudioFile(true);
    QCOMPARE(again->cells().at(0)->toneButton()->isEnabled(), toneEnabled);
}

// A text longer than the seven cells, or of characters outside the basic
// plane: the cells show whole characters, and the page writes back every
// character the lesson held, moved or edited.
void TestHanziItem::textShownInPartIsKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit"); // the cells' new text, empty: only moved
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("written");
    QString hundred;
    for (int i = 0; i < 100; ++i)
        hundred += QChar(0x4E00 + i);
    QStringList firstSeven;
    for (int i = 0; i < 7; ++i)
        firstSeven << QString(QChar(0x4E00 + i));
    QString wide;
    QStringList wideShown;
    for (int i = 0; i < 10; ++i) {
        // These code points take two UTF-16 units each, so ten characters have a size() of 20.
        // Code that counts or cuts by size() would split a character or show too few.
        const QString c = QString::fromUcs4(std::u32string(1, char32_t(0x20000 + i)).c_str(), 1);
        wide += c;
        if (i < 7)
            wideShown << c;
    }
    const QString wideSeven = wideShown.join(QString());
    // The edited row replaces only what the cells showed: three new characters take the place of
    // the first seven, and the 93 that were not shown follow, 96 in all.
    QTest::newRow("100 characters, moved") << hundred << QString() << firstSeven << hundred;
    QTest::newRow("100 characters, cells edited")
        << hundred << QStringLiteral("天地人") << firstSeven << QStringLiteral("天地人") + hundred.mid(7);
    // Seven characters but 14 units: all of them fit, so no warning is expected and nothing is
    // left over.
    QTest::newRow("7 wide characters, moved") << wideSeven << QString() << wideShown << wideSeven;
    QTest::newRow("10 wide characters, moved") << wide << QString() << wideShown << wide;
}

void TestHanziItem::textShownInPartIsKept()
{
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(QStringList, shown);
    QFETCH(QString, written);
    c->setScenarioType(LmScenarioPrepare);
    // This test goes through the page core's section import and export, the path a page takes, and
    // not through the item alone as importItem() does.
    auto* core = page()->findChild<LmChineseSubCore*>();
    QVERIFY(core);
    QDomDocument doc;
    QDomElement section = doc.createElement(QStringLiteral("LmChineseSub"));
    doc.appendChild(section);
    QDomElement e = doc.createElement(QStringLiteral("LmGraphicsHanziItem"));
    section.appendChild(e);
    QDomElement info = doc.createElement(QStringLiteral("extendInfo"));
    info.setAttribute(QStringLiteral("text"), text);
    e.appendChild(info);
    // Announced only for texts of more characters than the cells show, counted as whole
    // characters; for the seven wide ones an announced message that never came would fail the row.
    // A pattern is used because the count in the message differs from row to row.
    if (shown.size() < lmCharacterCount(text))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("character item: text of .* are shown")));
    core->importSceneXml(&doc, &section, c->getResourceDirPath());
    QCOMPARE(pageItems().size(), 1);
    LmGraphicsHanziItem* item = pageItems().first();
    QStringList cells;
    for (LmGraphicsSingleHanziItem* cell : item->cells())
        cells << cell->character();
    QCOMPARE(cells, shown);
    // The remainder is empty exactly when the cells hold the whole text.
    QCOMPARE(item->notShown().isEmpty(), shown.join(QString()) == text);
    item->moveBy(30, 20);
    if (!edit.isEmpty())
        item->onSetItemFullText(edit);
    QDomDocument out;
    QDomElement outSection = out.createElement(QStringLiteral("LmChineseSub"));
    out.appendChild(outSection);
    core->exportSceneXml(&out, &outSection, c->getResourceDirPath());
    const QDomElement back = outSection.firstChildElement(QStringLiteral("LmGraphicsHanziItem"));
    // Even when the item was only moved, the written text must be the full one from the lesson and
    // not what the cells show; the position, in contrast, must be the new one.
    QCOMPARE(back.firstChildElement(QStringLiteral("extendInfo")).attribute(QStringLiteral("text")), written);
    QCOMPARE(LmQtConvert::readDomString(&back, QStringLiteral("pos")), LmQtConvert::pointFToString(item->pos()));
}

// 2,000 items of seven characters on one page: the page shows as many as
// its bound, keeps the others unread, and writes every one back.
void TestHanziItem::pageOfManyItemsIsBounded()
{
    // With seven characters in each element, showing them all would take 14,000 cells. The test
    // pins down the sum: shown items plus kept elements make 2,000, and the export writes shown
    // and kept ones together.
    c->setScenarioType(LmScenarioPrepare);
    auto* core = page()->findChild<LmChineseSubCore*>();
    QVERIFY(core);
    QDomDocument doc;
    QDomElement section = doc.createElement(QStringLiteral("LmChineseSub"));
    doc.appendChild(section);
    for (int i = 0; i < 2000; ++i) {
        QDomElement e = doc.createElement(QStringLiteral("LmGraphicsHanziItem"));
        // A different id for each element, so that the 2,000 cannot be taken for copies of one
        // item.
        e.setAttribute(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        QDomElement info = doc.createElement(QStringLiteral("extendInfo"));
        info.setAttribute(QStringLiteral("text"), QStringLiteral("一二三四五六七"));
        e.appendChild(info);
        section.appendChild(e);
    }
    core->importSceneXml(&doc, &section, c->getResourceDirPath());
    QCOMPARE(pageItems().size(), int(LmChineseKind::DefaultMaxHanzi));
    QCOMPARE(page()->keptElementCount(), 2000 - LmChineseKind::DefaultMaxHanzi);
    QDomDocument out;
    QDomElement outSection = out.createElement(QStringLiteral("LmChineseSub"));
    out.appendChild(outSection);
    core->exportSceneXml(&out, &outSection, c->getResourceDirPath());
    QCOMPARE(outSection.elementsByTagName(QStringLiteral("LmGraphicsHanziItem")).count(), 2000);
    // The kept elements belong to the page, and cleanup() removes only items. Left in place, they
    // would be written again by a later test that exports this page.
    page()->keepSectionElements(QStringLiteral("LmChineseSub"), {});
}

void TestHanziItem::typedInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cellText");   // what the first cell holds
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("eight ideographs") << "一二三四五六七八" << "一二三四五六七" << "一"
                                      << QStringList{"", "èr", "sān", "sì", "wǔ", "", ""};
    QTest::newRow("a word") << "银行" << "银行" << "银" << QStringList{"yín", ""};
    QTest::newRow("one") << "他" << "他" << "他" << QStringList{"tā"};
    // Nothing of this input is an ideograph, so the cell ends up empty and, as typedInput()
    // checks, no undo step is made.
    QTest::newRow("letter and digit") << "a1" << "" << "" << QStringList{""};
    // Letter, digit and the Chinese full stop are dropped, and the two characters around them move
    // together into neighbouring cells.
    QTest::newRow("mixed") << "a你1好。" << "你好" << "你" << QStringList{"nǐ", ""};
}

// Typing in the first cell of a new item: ideographs only, at most seven
// cells, the word's readings; one undo step.
void TestHanziItem::typedInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, cellText);
    QFETCH(QStringList, readings);
    LmGraphicsHanziItem* item = newItem(LmScenarioPrepare);
    type(item->cells().at(0), typed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(item->text(), text);
    // An item without text still has one cell, so that there is somewhere to type.
    QCOMPARE(item->cells().size(), qMax(1, text.size()));
    QCOMPARE(item->cells().at(0)->textItem()->toPlainText(), cellText);
    QStringList shown;
    for (LmGraphicsSingleHanziItem* cell : item->cells())
        shown << cell->reading();
    QCOMPARE(shown, readings);
    if (text == QStringLiteral("银行")) {
        // The word's reading chose "háng" for 行.
        QCOMPARE(item->cells().at(1)->currentReading(), QStringLiteral("háng"));
        QCOMPARE(item->cells().at(1)->readingBox()->currentText(), QStringLiteral("háng"));
    }
    // However many cells one commit creates, it counts as one step, so a single undo leads back to
    // the one empty cell and a single redo brings all of them back.
    QCOMPARE(m_view->undoStack()->count(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        m_view->undoStack()->undo();
        QCOMPARE(item->text(), QString());
        QCOMPARE(item->cells().size(), 1);
        m_view->undoStack()->redo();
        QCOMPARE(item->text(), text);
        QCOMPARE(item->cells().size(), text.size());
    }
}

// Characters typed one at a time (an input method commits each word or
// character as it is chosen): the cell keeps the typing, and every further
// character makes the next cell, up to seven; no caret is drawn in a cell.
void TestHanziItem::typedKeyByKey()
{
    LmGraphicsHanziItem* item = newItem(LmScenarioPrepare);
    type(item->cells().at(0), QStringLiteral("你"));
    // Seven further characters after 你 would make eight. The loop stops once the seventh cell
    // exists, which happens at 四, so 五 is never sent.
    const QString more = QStringLiteral("好们一二三四五");
    for (const QChar c : more) {
        // Asked again for each character, because the focus may have moved to the newly made cell.
        // Sending to whatever has the focus checks that typing can simply go on, without another
        // click.
        QGraphicsItem* focus = page()->focusItem();
        QVERIFY2(focus, qPrintable(QStringLiteral("no cell takes %1").arg(c)));
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        page()->sendEvent(focus, &commit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (item->cells().size() == 7)
            break;
    }
    QCOMPARE(item->text(), QStringLiteral("你好们一二三四"));
    QCOMPARE(item->cells().size(), 7);
    for (int i = 0; i < item->cells().size(); ++i) {
        LmHanziTextItem* t = item->cells().at(i)->textItem();
        QCOMPARE(t->toPlainText(), item->text().mid(i, 1));
        // The text layout reads the caret's width from this property, so 0 means that no caret is
        // drawn while the cell can still take input.
        QCOMPARE(t->document()->documentLayout()->property("cursorWidth").toInt(), 0);
    }
}

void TestHanziItem::emptiedCells_data()
{
    QTest::addColumn<int>("emptied");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focused");
    QTest::newRow("middle") << 1 << "一三" << 0;
    QTest::newRow("last") << 2 << "一二" << 1;
    QTest::newRow("first") << 0 << "二三" << 0;
}

// Deleting the character of one of three cells closes the gap, and the
// typing goes on in the cell before (the new first cell when it was the
// first).
void TestHanziItem::emptiedCells()
{
    QFETCH(int, emptied);
    QFETCH(QString, text);
    QFETCH(int, focused);
    LmGraphicsHanziItem* item = newItem(LmScenarioPrepare);
    // Typed in one commit, so this is the first undo step and the removal below is the second;
    // undoing once therefore gives back all three characters and not an empty item.
    type(item->cells().at(0), QStringLiteral("一二三"));
    QCOMPARE(item->cells().size(), 3);
    removeTyped(item->cells().at(emptied));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(item->text(), text);
    QCOMPARE(item->cells().size(), 2);
    QCOMPARE(item->width(), 452);
    // Whichever cell was emptied, the remaining two must stand at 0 and 226 with no gap between
    // them.
    QCOMPARE(item->cells().at(1)->pos(), QPointF(226, 0));
    // The page's window is not active here: the item keeps the focus it is given.
    for (int i = 0; i < item->cells().size(); ++i) {
        LmHanziTextItem* t = item->cells().at(i)->textItem();
        QCOMPARE(t->focusItem() == t, i == focused);
    }
    QCOMPARE(m_view->undoStack()->count(), 2);
    m_view->undoStack()->undo();
    QCOMPARE(item->text(), QStringLiteral("一二三"));
    QCOMPARE(item->cells().size(), 3);
}

// The first change after loading undoes to the loaded characters.
void TestHanziItem::undoAfterLoading()
{
    LmGraphicsHanziItem* item = importItem(QStringLiteral("<extendInfo text=\"你好\" tones=\"nǐ_hǎo\"/>"),
                                           LmScenarioPrepare);
    // Reading an element is not a change by the user and leaves the stack empty. The removal has
    // to remember the loaded text all the same, or its undo would lead to an empty item.
    QCOMPARE(m_view->undoStack()->count(), 0);
    removeTyped(item->cells().at(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(item->text(), QStringLiteral("你"));
    QCOMPARE(m_view->undoStack()->count(), 1);
    m_view->undoStack()->undo();
    QCOMPARE(item->text(), QStringLiteral("你好"));
    QCOMPARE(item->cells().size(), 2);
    QCOMPARE(item->cells().at(1)->character(), QStringLiteral("好"));
}

// A command is pushed once its change is on screen: its first redo leaves
// the item as it is; later redos apply the new text.
void TestHanziItem::firstRedo()
{
    LmGraphicsHanziItem* item = importItem(QStringLiteral("<extendInfo text=\"你\" tones=\"\"/>"),
                                           LmScenarioPrepare);
    // QUndoStack calls redo() as soon as a command is pushed. The command here claims a change to
    // 他们 that was never made on the item, so a first redo that applied its text would be seen at
    // once. The undo then sets the old text 你, and only the second redo makes the two cells.
    m_view->pushUndoCommand(new LmGraphicsHanziItemUndoCommand(item, QStringLiteral("你"),
                                                               QStringLiteral("他们")), true);
    QCOMPARE(item->text(), QStringLiteral("你"));
    QCOMPARE(item->cells().size(), 1);
    m_view->undoStack()->undo();
    QCOMPARE(item->text(), QStringLiteral("你"));
    m_view->undoStack()->redo();
    QCOMPARE(item->text(), QStringLiteral("他们"));
    QCOMPARE(item->cells().size(), 2);
}

// Three cells in class: each is written by hand and chosen from the
// candidates; the last choice ends write mode and unchecks the button.
void TestHanziItem::writeMode()
{
    // Write mode is entered through the button, as a teacher would, so the controls have to be
    // created before the button can be fetched.
    LmGraphicsHanziItem* item = importItem(QStringLiteral("<extendInfo text=\"一二三\" tones=\"\"/>"),
                                           LmScenarioClassing);
    item->setSelected(true);
    item->hanziDelegate()->createControls();
    LmCheckDelegateButton* write = item->hanziDelegate()->writeButton();
    QVERIFY(write);
    QVERIFY(!write->isChecked());
    // The write button switches write mode on.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    page()->sendEvent(write, &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    page()->sendEvent(write, &release);
    QVERIFY(write->isChecked());
    QVERIFY(item->hanziDelegate()->isChecked());
    // Every cell waits to be written at the start; pendingCells() lists them by index.
    QCOMPARE(item->pendingCells(), QVector<int>({0, 1, 2}));
    QVERIFY(item->candidateList());

    // Eight candidates are offered, and the list takes the first six. The characters chosen below
    // are at 2, 3 and 0, within those.
    g_candidates = QStringList{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};
    const QStringList chosen = {"丙", "丁", "甲"};
    // The cells are written out of order, so that a choice put into the next free cell, and not
    // into the one written in, would be found out: cell 2 gets 丙, cell 0 gets 丁 and cell 1 gets 甲,
    // which reads 丁甲丙.
    const QList<int> order = {2, 0, 1};
    for (int k = 0; k < order.size(); ++k) {
        const int cell = order.at(k);
        stroke(item->cells().at(cell));
        QCOMPARE(item->currentCell(), cell);
        LmTextListItem* list = item->candidateList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->cells().size(), 6);
        QCOMPARE(list->exitButton()->pos(), QPointF(16, 274));
        // The list stands 14 to the right of the cell being written in and moves with it: x is 240
        // for cell 0, 466 for cell 1 and 692 for cell 2.
        QCOMPARE(list->pos(), QPointF((cell + 1) * 226 + 14, 0));
        choose(item, g_candidates.indexOf(chosen.at(k)));
        QCOMPARE(item->cells().at(cell)->character(), chosen.at(k));
        QVERIFY(!list->isVisible());
        // Button and item have to agree after each choice: both stay checked while a cell is still
        // to be written, and both go off with the last one.
        const bool last = k + 1 == order.size();
        QCOMPARE(write->isChecked(), !last);
        QCOMPARE(item->hanziDelegate()->isChecked(), !last);
    }
    QCOMPARE(item->text(), QStringLiteral("丁甲丙"));
    // One step for each chosen character, so each choice can be undone by itself.
    QCOMPARE(m_view->undoStack()->count(), 3);
    for (LmGraphicsSingleHanziItem* cell : item->cells())
        QVERIFY(!cell->handWritingArea());
}

// The exit button under the candidates clears the ink of the cell written
// in and hides the list; the other cells keep theirs until written in.
void TestHanziItem::exitClearsInk()
{
    // Here write mode is switched on directly, without the button, since only the list and the ink
    // are of interest.
    LmGraphicsHanziItem* item = newItem(LmScenarioClassing);
    QCOMPARE(item->cells().size(), 1);
    item->setWriteMode(true);
    g_candidates = QStringList{"一", "二"};
    stroke(item->cells().at(0));
    // The six points of stroke() make up one stroke, from press to release.
    QCOMPARE(item->cells().at(0)->handWritingArea()->handWritingStrokes().size(), size_t(1));
    LmDelegateButton* exit = item->candidateList()->exitButton();
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent e(type);
        e.setButton(Qt::LeftButton);
        e.setPos(QPointF(8, 8));
        page()->sendEvent(exit, &e);
    }
    QVERIFY(!item->candidateList()->isVisible());
    QVERIFY(item->candidateList()->cells().isEmpty());
    QCOMPARE(item->cells().at(0)->handWritingArea()->handWritingStrokes().size(), size_t(0));
    // Leaving the list only discards this attempt: write mode stays on, so the cell can be written
    // in again.
    QVERIFY(item->hanziDelegate()->isChecked());
}

// The item's speaker shows left of a selected item of two or more cells
// and plays the readings in order.
void TestHanziItem::tonePlayButton()
{
    LmGraphicsHanziItem* one = importItem(QStringLiteral("<extendInfo text=\"你\" tones=\"\"/>"), LmScenarioPrepare);
    one->setSelected(true);
    // With a single cell the button may be missing altogether or just hidden; the test accepts
    // both.
    QVERIFY(!one->tonePlayButton() || !one->tonePlayButton()->isVisible());
    LmGraphicsHanziItem* two = importItem(QStringLiteral("<extendInfo text=\"银行\" tones=\"yín_háng\"/>"),
                                          LmScenarioPrepare);
    QVERIFY(!two->tonePlayButton()->isVisible());
    two->setSelected(true);
    QVERIFY(two->tonePlayButton()->isVisible());
    QCOMPARE(two->tonePlayButton()->pos(), QPointF(-44, 273));
    // The backend keeps its record through all tests, so the check is on the increase and not on a
    // fixed count.
    const int before = m_backend->lists.size();
    emit two->tonePlayButton()->tonePlayItemClicked();
    QCOMPARE(m_backend->lists.size(), before + 1);
    // No recording of háng exists in the test folder, but its URL is still expected: the request
    // names each reading's file, in the order of the cells.
    QCOMPARE(m_backend->lists.last(), (QList<QUrl>{QUrl::fromLocalFile(LmTonePlayer::toneFile("yín")),
                                                   QUrl::fromLocalFile(LmTonePlayer::toneFile("háng"))}));
    two->setSelected(false);
    QVERIFY(!two->tonePlayButton()->isVisible());
}

// The stroke animation buttons sit right of the stroke count and radical
// texts, inside the cell, in each language of the texts (the catalogue of
// the row installed; none: the source texts).
void TestHanziItem::animationButtonsBesideTexts_data()
{
    // The last three columns are the texts the translation has to yield; they are also what gets
    // measured, so every language is tested with its own widths.
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<QString>("none");
    QTest::newRow("prepare, source texts") << int(LmScenarioPrepare) << QString() << QStringLiteral("strokes:")
                                           << QStringLiteral("radical:") << QStringLiteral("null");
    QTest::newRow("prepare, Chinese texts") << int(LmScenarioPrepare) << QStringLiteral("CN")
                                            << QStringLiteral("笔画：") << QStringLiteral("部首：")
                                            << QStringLiteral("无");
    QTest::newRow("class, Chinese texts") << int(LmScenarioClassing) << QStringLiteral("CN")
                                          << QStringLiteral("笔画：") << QStringLiteral("部首：")
                                          << QStringLiteral("无");
    QTest::newRow("prepare, English texts") << int(LmScenarioPrepare) << QStringLiteral("EN")
                                            << QStringLiteral("Strokes:") << QStringLiteral("Radical:")
                                            << QStringLiteral("None");
    QTest::newRow("class, English texts") << int(LmScenarioClassing) << QStringLiteral("EN")
                                          << QStringLiteral("Strokes:") << QStringLiteral("Radical:")
                                          << QStringLiteral("None");
}

void TestHanziItem::animationButtonsBesideTexts()
{
    QFETCH(int, scenario);
    QFETCH(QString, language);
    QFETCH(QString, strokes);
    QFETCH(QString, radical);
    QFETCH(QString, none);
    LmMainController* c = LmMainController::getInstance();
    const QString catalogue = QStringLiteral(":/trans/LmChineseSub_");
    // Runs on every way out of the function, including the early return of a failed QVERIFY, so
    // that a catalogue of one row does not affect the rows and tests after it.
    const auto restore = qScopeGuard([c, catalogue] {
        c->updateTranslator(catalogue + QStringLiteral("CN"), QString());
        c->updateTranslator(catalogue + QStringLiteral("EN"), QString());
    });
    if (!language.isEmpty())
        QVERIFY(c->installTranslator(catalogue + language));
    // Makes sure that the language is really in use. If the catalogue were missing its entry,
    // translate() would return the source text, and the cell would be drawn with other widths than
    // those measured below.
    QCOMPARE(QCoreApplication::translate("LmGraphicsSingleHanziItem", "radical:"), radical);
    LmGraphicsHanziItem* item = newItem(scenario);
    LmGraphicsSingleHanziItem* cell = item->cells().at(0);
    // The texts as the cell draws them, with the longest stroke count.
    QFont small = QApplication::font();
    small.setPixelSize(14);
    const QFontMetricsF fm(small);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    // The 60 x 20 rectangles fix where the text starts and how it is aligned, not where it ends:
    // the box that comes back covers the real width, and it is this box the buttons must keep
    // clear of.
    const QRectF strokeText = fm.boundingRect(QRectF(24, 234, 60, 20), flags, strokes + QStringLiteral("36"));
    const QRectF radicalText = fm.boundingRect(QRectF(24, 258, 60, 20), flags, radical + none);
    const QRectF cellBox(0, 0, 226, 303);
    for (LmDelegateButton* button : {cell->continuationButton(), cell->stepButton()}) {
        QVERIFY(button);
        // Given in the coordinates of the button's parent, so that it can be compared with the
        // text boxes and the cell's own rectangle.
        const QRectF r = button->mapRectToParent(button->boundingRect());
        QVERIFY2(cellBox.contains(r), qPrintable(QStringLiteral("button outside the cell")));
        QVERIFY2(!r.intersects(strokeText), qPrintable(QStringLiteral("button over the stroke count")));
        QVERIFY2(!r.intersects(radicalText), qPrintable(QStringLiteral("button over the radical")));
    }
    const QRectF play = cell->continuationButton()->mapRectToParent(cell->continuationButton()->boundingRect());
    const QRectF step = cell->stepButton()->mapRectToParent(cell->stepButton()->boundingRect());
    // Being clear of the texts is not enough: the two buttons could still lie on top of each
    // other.
    QVERIFY(!play.intersects(step));
    QCOMPARE(play.size(), QSizeF(49, 24));
}

// For a reviewer: three typed cells with one choice box, and three cells in
// class with ink and the candidate list.
void TestHanziItem::pictures()
{
    LmGraphicsHanziItem* typed = newItem(LmScenarioPrepare);
    type(typed->cells().at(0), QStringLiteral("中国人"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(typed->cells().size(), 3);
    QVERIFY(typed->cells().at(0)->readingBoxProxy()->isVisible());
    // Three cells of 226 with a margin of 10 on every side: 698 x 323.
    QImage img = render(typed, QRectF(-10, -10, 3 * 226 + 20, 323));
    QVERIFY(img.save(LmTestPaths::testBuildDir("/hanziitem_prepare.png")));
    // The second item is placed at the same position, so the first has to go, or both would be in
    // the second picture.
    page()->QGraphicsScene::removeItem(typed);
    delete typed;

    LmGraphicsHanziItem* item = importItem(QStringLiteral("<extendInfo text=\"一二三\" tones=\"\"/>"),
                                           LmScenarioClassing);
    item->setWriteMode(true);
    g_candidates = QStringList{"十", "干", "土", "士", "王", "丰", "千"};
    // The middle cell is written in on purpose: its list starts at 466, which is inside the
    // picture, while the list of the last cell would start at 692, almost at its right edge.
    stroke(item->cells().at(1));
    img = render(item, QRectF(-10, -10, 3 * 226 + 20, 323));
    QVERIFY(img.save(LmTestPaths::testBuildDir("/hanziitem_class.png")));
    QVERIFY(item->candidateList()->isVisible());
}

// Creates a QApplication, which the reading boxes need as widgets, and runs the private slots. The
// moc file is included below because the classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(TestHanziItem)
#include "tst_hanziitem.moc"
