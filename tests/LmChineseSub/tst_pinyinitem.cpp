// The pinyin card on a board: typed syllables and their tone forms, the
// tone row, undo steps (choosing a tone is one), its element through a
// saved page, the tone items, and a picture for a reviewer.
#include "LmChineseSubCore.h"
#include "LmDelegateButton.h"
#include "LmDocFixture.h"
#include "LmGraphicsPinyinItem.h"
#include "LmGraphicsPinyinToneItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsTextItem.h"
#include "LmGraphicsView.h"
#include "LmHanziDatabase.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTextCursor>
#include <QUndoStack>
#include <QtTest>

class TestPinyinItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void typing_data();
    void typing();
    void toneRowAndUndo();
    void toneRowStaysShown();
    void typedTextStaysShown();
    void undoThenRetype();
    void reload_data();
    void reload();
    void pageSection();
    void longText();
    void toneItemWidth_data();
    void toneItemWidth();
    void leavingEmpty();
    void writingGrid_data();
    void writingGrid();
    void letterStrokes_data();
    void letterStrokes();
    void letterRunEnds();
    void picture();

private:
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmGraphicsPinyinItem* newItem();
    void type(LmGraphicsPinyinItem* item, const QString& text);
    QImage render(LmGraphicsPinyinItem* item);

    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    QList<LmGraphicsPinyinItem*> m_items;
};

void TestPinyinItem::initTestCase()
{
    m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
    c = LmMainController::getInstance();
    LmDocFixture::newDocument(1);
    // Cards are kept in the part of the page shown: the board is on the screen.
    m_view->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
}

void TestPinyinItem::cleanupTestCase()
{
    LmDocFixture::tearDown();
}

void TestPinyinItem::cleanup()
{
    m_view->undoStack()->clear();
    for (LmGraphicsPinyinItem* item : qAsConst(m_items)) {
        page()->QGraphicsScene::removeItem(item);
        delete item;
    }
    m_items.clear();
}

LmGraphicsPinyinItem* TestPinyinItem::newItem()
{
    auto* item = new LmGraphicsPinyinItem(nullptr);
    page()->addItem(item);
    m_items << item;
    return item;
}

// Key presses as the keyboard delivers them to the focused text line.
void TestPinyinItem::type(LmGraphicsPinyinItem* item, const QString& text)
{
    LmGraphicsTextItem* line = item->textLine();
    line->setTextInteractionFlags(Qt::TextEditorInteraction);
    for (const QChar ch : text) {
        const int key = ch == QLatin1Char('\n') ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch == QLatin1Char('\n') ? QString() : QString(ch));
        page()->sendEvent(line, &press);
    }
}

QImage TestPinyinItem::render(LmGraphicsPinyinItem* item)
{
    const QRectF area = item->mapRectToScene(item->childrenBoundingRect() | item->boundingRect()).adjusted(-4, -4, 4, 4);
    QImage img(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    page()->render(&p, QRectF(QPointF(0, 0), area.size()), area);
    return img;
}

void TestPinyinItem::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");     // the text line
    QTest::addColumn<QString>("current");   // with "ü"
    QTest::addColumn<bool>("toneEnabled");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<int>("cursor");
    QTest::newRow("lv") << "lv" << "lv" << "lü" << true << QStringList{"lǖ", "lǘ", "lǚ", "lǜ"} << 2;
    QTest::newRow("digit after ma") << "ma1" << "ma" << "ma" << true << QStringList{"mā", "má", "mǎ", "mà"} << 2;
    QTest::newRow("digit inside") << "m2" << "m" << "m" << false << QStringList() << 1;
    QTest::newRow("two syllables") << "ma ba" << "ma ba" << "ma ba" << false << QStringList{"mā", "má", "mǎ", "mà"}
                                   << 5;
    QTest::newRow("capital") << "Ma" << "Ma" << "Ma" << false << QStringList() << 2;
    QTest::newRow("return stays one line") << "ei\n" << "ei" << "ei" << true << QStringList{"ēi", "éi", "ěi", "èi"}
                                           << 2;
    QTest::newRow("plain ü refused") << QString::fromUtf8("nü") << "n" << "n" << false << QStringList() << 1;
}

// Typed text: refused characters are dropped where they were typed, "v"
// stands for "ü", a known syllable lights the tone button; one undo step
// per accepted change.
void TestPinyinItem::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, current);
    QFETCH(bool, toneEnabled);
    QFETCH(QStringList, forms);
    QFETCH(int, cursor);
    LmGraphicsPinyinItem* item = newItem();
    type(item, typed);
    QCOMPARE(item->textLine()->toPlainText(), shown);
    QCOMPARE(item->currentText(), current);
    QCOMPARE(item->committedText(), current);
    QCOMPARE(item->toneButton()->isEnabled(), toneEnabled);
    QCOMPARE(item->toneForms(), forms);
    QCOMPARE(item->textLine()->textCursor().position(), cursor);
    QCOMPARE(m_view->undoStack()->count(), shown.size());
    QVERIFY(!item->hint()->isVisible());
    if (toneEnabled) {
        emit item->toneButton()->clicked(false);
        QCOMPARE(item->toneItems().size(), 4);
        QCOMPARE(item->toneItems().at(3)->form(), forms.at(3));
    }
}

// "ma": the row is five base widths; the third mark button puts "mǎ" on
// the card and the card returns to one base width. Undo goes "ma", "m", "";
// redo comes back to "mǎ".
void TestPinyinItem::toneRowAndUndo()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("ma"));
    const int base = item->baseWidth();
    QVERIFY(base >= 172);
    emit item->toneButton()->clicked(false);
    QVERIFY(item->tonesShown());
    QCOMPARE(item->toneItems().size(), 4);
    QCOMPARE(item->width(), 5 * base);
    QCOMPARE(item->toneItems().at(2)->form(), QString::fromUtf8("mǎ"));
    QCOMPARE(item->toneItems().at(3)->pos(), QPointF(base + 3 * base, 20));
    QPointer<LmGraphicsPinyinToneItem> third = item->toneItems().at(2);
    QSignalSpy spy(item->toneItems().at(2), &LmGraphicsPinyinToneItem::pinyinToneBtnClicked);
    emit item->toneItems().at(2)->markButton()->clicked(false);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), 2);
    QCOMPARE(item->textLine()->toPlainText(), QString::fromUtf8("mǎ"));
    QVERIFY(item->toneItems().isEmpty());
    QVERIFY(!third->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!third);
    QVERIFY(!item->tonesShown());
    QCOMPARE(item->width(), item->baseWidth());
    QVERIFY(item->toneButton()->isEnabled());
    QCOMPARE(item->toneForms(), (QStringList{"mā", "má", "mǎ", "mà"}));

    const QStringList undone{"ma", "m", ""};
    QUndoStack* stack = m_view->undoStack();
    QCOMPARE(stack->count(), 3);
    for (const QString& text : undone) {
        stack->undo();
        QCOMPARE(item->textLine()->toPlainText(), text);
        QCOMPARE(item->committedText(), text);
    }
    const QStringList redone{"m", "ma", "mǎ"};
    for (const QString& text : redone) {
        stack->redo();
        QCOMPARE(item->textLine()->toPlainText(), text);
        QCOMPARE(item->committedText(), text);
    }
    QCOMPARE(item->width(), item->baseWidth());
}

// After undoing to "m", typing "a" again is a new step that undoes to "m".
// A card near the right edge of the page shown: the tone row, growing to the
// right, would run past the screen's edge; the card moves in so that every
// tone shows, and keeps its height.
void TestPinyinItem::toneRowStaysShown()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("ma"));
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    const QRectF card = item->sceneBoundingRect();
    item->setPos(item->pos() + QPointF(shown.right() - 10 - card.right(), shown.center().y() - card.center().y()));
    const qreal y = item->pos().y();
    const QPointF stood = item->pos();
    emit item->toneButton()->clicked(false);
    QVERIFY(item->tonesShown());
    const QRectF withTones = item->sceneBoundingRect();
    if (withTones.width() <= shown.width())
        QVERIFY2(withTones.right() <= shown.right() + 0.5 && withTones.left() >= shown.left() - 0.5,
                 qPrintable(QStringLiteral("%1..%2 in %3..%4")
                                .arg(withTones.left()).arg(withTones.right()).arg(shown.left()).arg(shown.right())));
    else
        QCOMPARE(withTones.left(), shown.left());
    // Its height is kept, or changed only as far as the row needs to show:
    // the card then stands at the edge of the part shown.
    if (item->pos().y() != y)
        QVERIFY2(qAbs(withTones.top() - shown.top()) < 0.5 || qAbs(withTones.bottom() - shown.bottom()) < 0.5,
                 qPrintable(QStringLiteral("%1..%2 in %3..%4")
                                .arg(withTones.top()).arg(withTones.bottom()).arg(shown.top()).arg(shown.bottom())));
    for (LmGraphicsPinyinToneItem* tone : item->toneItems())
        QVERIFY(shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tone->sceneBoundingRect()) || withTones.width() > shown.width());
    // A tone picked, the row closes and the card goes back where it stood
    // (it does not jump left onto what stands beside it); so it does when
    // the row is closed with its button.
    QVERIFY(item->pos() != stood); // moved in for the row
    emit item->toneItems().at(2)->markButton()->clicked(false);
    QVERIFY(!item->tonesShown());
    QCOMPARE(item->pos(), stood);
    emit item->toneButton()->clicked(false);
    QVERIFY(item->tonesShown());
    emit item->toneButton()->clicked(false);
    QVERIFY(!item->tonesShown());
    QCOMPARE(item->pos(), stood);
}

// Typing widens the card to the right: near the screen's edge the card moves
// in so that the typed text shows.
void TestPinyinItem::typedTextStaysShown()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("ma"));
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    const QRectF card = item->sceneBoundingRect();
    item->setPos(item->pos() + QPointF(shown.right() - 10 - card.right(), 0));
    type(item, QStringLiteral(" zhong guo ren"));
    const QRectF typed = item->sceneBoundingRect();
    QVERIFY(typed.width() > card.width() + 50);
    if (typed.width() <= shown.width())
        QVERIFY2(typed.right() <= shown.right() + 0.5,
                 qPrintable(QStringLiteral("%1 past %2").arg(typed.right()).arg(shown.right())));
    else // wider than what is shown: its start shows
        QCOMPARE(typed.left(), shown.left());
}

void TestPinyinItem::undoThenRetype()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("ma"));
    QUndoStack* stack = m_view->undoStack();
    stack->undo();
    QCOMPARE(item->textLine()->toPlainText(), QStringLiteral("m"));
    type(item, QStringLiteral("a"));
    QCOMPARE(item->textLine()->toPlainText(), QStringLiteral("ma"));
    QCOMPARE(stack->count(), 2);
    stack->undo();
    QCOMPARE(item->textLine()->toPlainText(), QStringLiteral("m"));
    // Clearing the card is a step too.
    item->textLine()->setFocus();
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    page()->sendEvent(item->textLine(), &back);
    QCOMPARE(item->textLine()->toPlainText(), QString());
    QCOMPARE(item->committedText(), QString());
    stack->undo();
    QCOMPARE(item->textLine()->toPlainText(), QStringLiteral("m"));
}

void TestPinyinItem::reload_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tonelist");
    QTest::addColumn<int>("toneItems");
    QTest::addColumn<bool>("toneEnabled");
    QTest::addColumn<bool>("hint");
    QTest::newRow("toned form, row hidden") << "mǎ" << "false" << "mā_má_mǎ_mà" << 0 << true << false;
    QTest::newRow("syllable, row shown") << "lv" << "true" << "lǖ_lǘ_lǚ_lǜ" << 4 << true << false;
    QTest::newRow("status is case-sensitive") << "ma" << "TRUE" << "mā_má_mǎ_mà" << 0 << true << false;
    QTest::newRow("empty card") << "" << "false" << "" << 0 << false << true;
    QTest::newRow("two syllables") << "ni hao" << "false" << "" << 0 << false << false;
}

// A saved card reloads its text, row and button; loading is no undo step,
// and saving it again writes the same attributes.
void TestPinyinItem::reload()
{
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, tonelist);
    QFETCH(int, toneItems);
    QFETCH(bool, toneEnabled);
    QFETCH(bool, hint);
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("LmGraphicsPinyinItem"));
    QDomElement info = doc.createElement(QStringLiteral("extendInfo"));
    info.setAttribute(QStringLiteral("text"), text);
    info.setAttribute(QStringLiteral("status"), status);
    info.setAttribute(QStringLiteral("tonelist"), tonelist);
    e.appendChild(info);
    LmGraphicsPinyinItem* item = newItem();
    item->importItemXml(&doc, &e, c->getResourceDirPath());
    QCOMPARE(item->textLine()->toPlainText(), text);
    QCOMPARE(item->toneItems().size(), toneItems);
    QCOMPARE(item->toneButton()->isEnabled(), toneEnabled);
    QCOMPARE(item->hint()->isVisibleTo(item), hint);
    QCOMPARE(m_view->undoStack()->count(), 0);
    QCOMPARE(item->width(), item->baseWidth() * (1 + toneItems));

    QDomDocument out;
    QDomElement saved = out.createElement(item->exportName());
    out.appendChild(saved);
    item->exportItemXml(&out, &saved, c->getResourceDirPath());
    const QDomElement again = saved.firstChildElement(QStringLiteral("extendInfo"));
    QCOMPARE(again.attribute(QStringLiteral("text")), text);
    QCOMPARE(again.attribute(QStringLiteral("status")), toneItems ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(again.attribute(QStringLiteral("tonelist")), tonelist);
}

// The page core writes the page's pinyin cards into its section and reads
// them back onto a page; a core without a page imports nothing.
void TestPinyinItem::pageSection()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("lv"));
    item->setPos(40, -30);
    LmPinyinObject exporter;
    exporter.setScene(page());
    QDomDocument doc;
    QDomElement section = doc.createElement(QStringLiteral("LmChineseSub"));
    doc.appendChild(section);
    exporter.exportSceneItems(&doc, &section, c->getResourceDirPath());
    QCOMPARE(section.elementsByTagName(QStringLiteral("LmGraphicsPinyinItem")).size(), 1);

    LmPinyinObject orphan;
    orphan.importSceneItems(&doc, &section, c->getResourceDirPath());

    cleanup();
    exporter.importSceneItems(&doc, &section, c->getResourceDirPath());
    QList<LmGraphicsPinyinItem*> loaded;
    for (QGraphicsItem* i : page()->items())
        if (auto* p = dynamic_cast<LmGraphicsPinyinItem*>(i))
            loaded << p;
    QCOMPARE(loaded.size(), 1);
    m_items = loaded;
    QCOMPARE(loaded.first()->textLine()->toPlainText(), QStringLiteral("lv"));
    QCOMPARE(loaded.first()->pos(), QPointF(40, -30));
    QCOMPARE(loaded.first()->toneForms().size(), 4);
}

// A long text widens the card to the text width + 58; the buttons follow.
void TestPinyinItem::longText()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("zhuang zhuang"));
    const qreal textWidth = item->textLine()->boundingRect().width();
    QVERIFY(textWidth + 58 > 172);
    QCOMPARE(item->width(), int(textWidth + 58));
    QCOMPARE(item->toneButton()->pos().x(), item->width() / 2.0 - 39 / 2.0);
    QCOMPARE(item->textLine()->pos().x(), item->width() / 2.0 - textWidth / 2);
}

void TestPinyinItem::toneItemWidth_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("wide");
    QTest::newRow("short form") << "ā" << false;
    QTest::newRow("wide form") << "zhuāngzhuāng" << true;
}

// A form wider than 152 widens its tone item to text width + 20.
void TestPinyinItem::toneItemWidth()
{
    QFETCH(QString, form);
    QFETCH(bool, wide);
    LmGraphicsPinyinToneItem tone;
    tone.setToneData(QStringLiteral("a"), form, 1, 172);
    const qreal textWidth = tone.textItem()->boundingRect().width();
    QCOMPARE(textWidth > 152, wide);
    QCOMPARE(tone.width(), wide ? int(textWidth + 20) : 172);
    QCOMPARE(tone.index(), 1);
}

// Leaving an empty text line drops its focus and shows the hint once;
// leaving a typed one shows nothing.
void TestPinyinItem::leavingEmpty()
{
    LmGraphicsPinyinItem* item = newItem();
    QSignalSpy tip(item->textLine(), &LmGraphicsTextItem::showPinyinTip);
    QFocusEvent out(QEvent::FocusOut);
    page()->sendEvent(item->textLine(), &out);
    QCOMPARE(tip.size(), 1);
    type(item, QStringLiteral("a"));
    page()->sendEvent(item->textLine(), &out);
    QCOMPARE(tip.size(), 1);
}

void TestPinyinItem::writingGrid_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("faded");
    QTest::addColumn<QColor>("inside");
    QTest::newRow("not written") << 0 << false << QColor(Qt::white);
    QTest::newRow("written one after the other") << 1 << false << QColor(Qt::red);
    QTest::newRow("step") << 2 << false << QColor(Qt::red);
    QTest::newRow("stroke clicked") << 3 << false << QColor(Qt::darkBlue);
    QTest::newRow("faded is not faded") << 1 << true << QColor(Qt::red);
}

// The grid draws a stroke's outline in a thin black line without filling
// it; the ink of the stroke being written is red, dark blue for a clicked
// stroke, and never faded. Fixture: one rectangular stroke with a straight
// centre line.
void TestPinyinItem::writingGrid()
{
    QFETCH(int, mode);
    QFETCH(bool, faded);
    QFETCH(QColor, inside);
    QGraphicsScene scene;
    auto* grid = new LmGraphicsPinyinDrawItem(114, 80);
    scene.addItem(grid);
    grid->setStrokes(LmHanziDatabase::parseStrokeSet(
        QStringLiteral("[\"M 200 -100 L 900 -100 L 900 -500 L 200 -500 Z\"]"),
        QStringLiteral("[[[250, -300], [850, -300]]]")));
    grid->setFaded(faded);
    if (mode) {
        grid->setCurrentStroke(0);
        grid->playStrokes(mode);
        grid->stopAnimation(false);
        grid->setAnimationProcess(grid->strokes().first()->densePoints.size());
    }
    QImage img(114, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    scene.render(&p, QRectF(0, 0, 114, 80), QRectF(0, 0, 114, 80));
    p.end();
    // The rectangle spans about x 27..91, y 36..61 on the grid; its outline
    // is the base's thin pen of one glyph unit, a faint grey line.
    QCOMPARE(img.pixelColor(59, 48), inside);
    const QColor edge = img.pixelColor(59, 61);
    QVERIFY2(edge.red() < 255 && edge.red() == edge.blue(), qPrintable(edge.name()));
    QCOMPARE(img.pixelColor(59, 20), QColor(Qt::white));
}

void TestPinyinItem::letterStrokes_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("strokes");
    QTest::newRow("a") << "a" << 2;
    QTest::newRow("b") << "b" << 2;
    QTest::newRow("m") << "m" << 3;
    QTest::newRow("g") << "g" << 2;
}

// The card writes its letter stroke by stroke on its grid, over the letter
// its text line shows: the first stroke is red where the line draws it.
void TestPinyinItem::letterStrokes()
{
    QFETCH(QString, letter);
    QFETCH(int, strokes);
    LmGraphicsPinyinItem* item = newItem();
    type(item, letter);
    LmGraphicsPinyinDrawItem* grid = item->writingGrid();
    item->onDrawStrokes(true);
    QVERIFY(grid->isVisible());
    QCOMPARE(grid->strokes().size(), strokes);
    QCOMPARE(grid->mode(), 1);
    QTRY_COMPARE(grid->finishedStrokes(), QVector<int>{0});
    QTRY_VERIFY(grid->animationProcess() > grid->strokes().at(1)->densePoints.size() / 2);
    const QImage img = render(item);
    QVERIFY(img.save(LmTestPaths::testBuildDir("/pinyinitem_letter_%1.png").arg(letter)));
    const QRectF area = item->mapRectToScene(item->childrenBoundingRect() | item->boundingRect()).adjusted(-4, -4, 4, 4);
    const QList<QPoint> median = grid->strokes().at(0)->medians;
    const QPointF middle = grid->mapToScene(LmGraphicsHanziDrawItem::glyphTransform(114, 80).map(
        QPointF(median.at(median.size() / 2 - 1) + median.at(median.size() / 2)) / 2));
    QCOMPARE(img.pixelColor((middle - area.topLeft()).toPoint()), QColor(Qt::red));
}

// A run ends with the plain letter; writing it again writes the same
// strokes once. A double click on the grid puts it away and hands the
// click to the text line.
void TestPinyinItem::letterRunEnds()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("b"));
    LmGraphicsPinyinDrawItem* grid = item->writingGrid();
    item->onDrawStrokes(true);
    QTRY_VERIFY_WITH_TIMEOUT(!grid->animation(), 15000);
    QVERIFY(grid->finishedStrokes().isEmpty());
    QCOMPARE(grid->currentStroke(), 0);

    item->onDrawStrokes(true);
    QCOMPARE(grid->strokes().size(), 2);
    QSignalSpy press(grid, &LmGraphicsPinyinDrawItem::enableTextItem);
    QGraphicsSceneMouseEvent dbl(QEvent::GraphicsSceneMouseDoubleClick);
    dbl.setButton(Qt::LeftButton);
    dbl.setPos(QPointF(50, 40));
    page()->sendEvent(grid, &dbl);
    QCOMPARE(press.size(), 1);
    QVERIFY(!grid->isVisible());
}

void TestPinyinItem::picture()
{
    LmGraphicsPinyinItem* item = newItem();
    type(item, QStringLiteral("lv"));
    emit item->toneButton()->clicked(false);
    const QImage img = render(item);
    QVERIFY(img.save(LmTestPaths::testBuildDir("/pinyinitem_tones.png")));
    // The grid's thick lines are drawn in the card's colour.
    const QRectF area = item->mapRectToScene(item->childrenBoundingRect() | item->boundingRect()).adjusted(-4, -4, 4, 4);
    const QPoint line = (item->mapToScene(QPointF(60, 23)) - area.topLeft()).toPoint();
    QCOMPARE(img.pixelColor(line), QColor(0, 178, 176));
}

QTEST_MAIN(TestPinyinItem)
#include "tst_pinyinitem.moc"
