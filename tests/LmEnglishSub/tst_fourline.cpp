// The four-line writing card: its grid on rendered pixels, its size
// following the text, the input filter, its undo steps on the board (and
// none for loading, copying and pasting), the page section written and read,
// the press window that starts editing, and a picture of a two-line card.

#include "LmScreenPlace.h"
#include "LmEnglishKeyBoard.h"
#include "LmEnglishSubCore.h"
#include "LmEnglishSubImpl.h"
#include "LmGraphicsFourLineItem.h"
#include "LmGraphicsTextItem.h"
#include "LmKeyBoardWidget.h"

#include "LmBoardTool.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"

#include <QScreen>
#include <QClipboard>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

namespace {

QKeyEvent keyFor(QChar c)
{
    if (c == QLatin1Char('\n'))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    const int code = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    return QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
}

// Types text into the card's text as the board hands keys to it.
void type(LmGraphicsFourLineItem* card, const QString& text)
{
    LmGraphicsTextItem* t = card->textItem();
    t->setTextInteractionFlags(LmGraphicsTextItem::kEditing);
    for (QChar c : text) {
        QKeyEvent e = keyFor(c);
        QVERIFY(t->scene());
        t->scene()->sendEvent(t, &e);
    }
}

void keyRelease(LmGraphicsFourLineItem* card, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent e(QEvent::KeyRelease, key, modifiers);
    card->textItem()->scene()->sendEvent(card->textItem(), &e);
}

QImage render(LmGraphicsFourLineItem* card)
{
    QImage image(card->itemWidth(), card->itemHeight(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QStyleOptionGraphicsItem option;
    card->paint(&p, &option, nullptr);
    return image;
}

void scenePress(QGraphicsScene* scene, const QPointF& at)
{
    QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMousePress);
    e.setScenePos(at);
    e.setButton(Qt::LeftButton);
    e.setButtons(Qt::LeftButton);
    e.setButtonDownScenePos(Qt::LeftButton, at);
    QCoreApplication::sendEvent(scene, &e);
    QGraphicsSceneMouseEvent r(QEvent::GraphicsSceneMouseRelease);
    r.setScenePos(at);
    r.setButton(Qt::LeftButton);
    r.setButtonDownScenePos(Qt::LeftButton, at);
    QCoreApplication::sendEvent(scene, &r);
}

QString pngPath(const QString& name)
{
    QDir().mkpath(LmTestPaths::testBuildDir("/png"));
    return LmTestPaths::testBuildDir("/png/") + name;
}

} // namespace

class tst_FourLine : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;

    LmGraphicsScene* page() const { return c->mainView()->lmScene(); }
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    // A card on the board's page, put there as the plug-in does.
    LmGraphicsFourLineItem* boardCard()
    {
        auto* card = new LmGraphicsFourLineItem;
        page()->addItem(card);
        return card;
    }

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        QVERIFY(c->mainView());
        QVERIFY(!LmGraphicsTextItem::handwritingFamily().isEmpty());
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
    }

    // Each case starts from an empty page and an empty undo stack.
    void init()
    {
        stack()->clear();
        for (QGraphicsItem* item : page()->items())
            if (item->type() == LmGraphicsFourLineItem::Type && !item->parentItem())
                delete item;
    }

    // A new card: 172 × 172 with one row of lines at 39, 73, 105 (3 wide)
    // and 136 from x 20 to 152, on white inside a grey border.
    void grid()
    {
        LmGraphicsFourLineItem card;
        QCOMPARE(card.boundingRect(), QRectF(0, 0, 172, 172));
        QCOMPARE(card.type(), 65604);
        const QImage image = render(&card);
        const QColor guide(0, 178, 176);
        QList<int> guideRows;
        for (int y = 1; y < 171; ++y)
            if (image.pixelColor(86, y) == guide)
                guideRows << y;
        QCOMPARE(guideRows, (QList<int>{39, 73, 104, 105, 106, 136}));
        QCOMPARE(image.pixelColor(20, 73), guide);
        QCOMPARE(image.pixelColor(152, 73), guide);
        QCOMPARE(image.pixelColor(19, 73), QColor(Qt::white));
        QCOMPARE(image.pixelColor(153, 73), QColor(Qt::white));
        QCOMPARE(image.pixelColor(86, 50), QColor(Qt::white));
        QCOMPARE(image.pixelColor(0, 86), QColor(215, 215, 215));
        QCOMPARE(image.pixelColor(171, 86), QColor(215, 215, 215));
    }

    // The handwriting font is registered once a process, not once a card.
    void fontOnce()
    {
        const QString file = QStringLiteral(":/subject/res/vantrel_english.ttf");
        const int first = QFontDatabase::addApplicationFont(file);
        QVERIFY(first >= 0);
        {
            LmGraphicsFourLineItem a;
            LmGraphicsFourLineItem b;
            QCOMPARE(a.textItem()->font().family(), LmGraphicsTextItem::handwritingFamily());
            QCOMPARE(a.textItem()->font().pixelSize(), 80);
        }
        QCOMPARE(QFontDatabase::addApplicationFont(file), first + 1);
    }

    // One row per line of text, 134 pixels each.
    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("one line") << "word" << 1 << 172;
        QTest::newRow("two lines") << "ab\ncd" << 2 << 306;
        QTest::newRow("three lines") << "a\nb\nc" << 3 << 440;
    }

    void rows()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(int, height);
        LmGraphicsFourLineItem card;
        card.setLoadedText(text);
        QCOMPARE(card.rowCount(), rows);
        QCOMPARE(card.itemHeight(), height);
        QCOMPARE(card.boundingRect().height(), qreal(height));
        // Every row drawn: the thick line of the last row.
        const QImage image = render(&card);
        QCOMPARE(image.pixelColor(86, 105 + 134 * (rows - 1)), QColor(0, 178, 176));
    }

    // Three cards of 20,000 lines open in time that grows with the lines
    // (each line's format used to check the whole text again: minutes).
    void longCardsLoadInTime()
    {
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("line %1").arg(i % 10 == 0 ? QStringLiteral("ten") : QStringLiteral("one"));
        const QString text = lines.join(QLatin1Char('\n'));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 3; ++i) {
            LmGraphicsFourLineItem card;
            card.setLoadedText(text);
            QCOMPARE(card.rowCount(), 20000);
        }
        const qint64 ms = timer.elapsed();
        qInfo() << "three cards of 20,000 lines loaded in" << ms << "ms";
#ifdef LM_SANITIZE
        QVERIFY2(ms < 180000, qPrintable(QString::number(ms)));
#else
        QVERIFY2(ms < 30000, qPrintable(QString::number(ms)));
#endif
    }

    // A 300-wide line makes the card 374 wide with its text at x 37.
    void width()
    {
        LmGraphicsFourLineItem card;
        card.textItem()->setTextWidth(300);
        QCOMPARE(card.itemWidth(), 374);
        QCOMPARE(card.textItem()->x(), 37.0);
    }

    // Only letters and the fixed punctuation stay; the caret stands where
    // the first removed character was.
    void filter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("digit after a letter") << "a1" << "a" << 1;
        QTest::newRow("the next letter follows") << "a1b" << "ab" << 2;
        QTest::newRow("punctuation kept") << "Hi, it's 5%!" << "Hi, it's %!" << 11;
        QTest::newRow("accents and symbols") << "caf\u00e9#" << "caf" << 3;
    }

    void filter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QGraphicsScene scene;
        auto* card = new LmGraphicsFourLineItem;
        scene.addItem(card);
        type(card, typed);
        QCOMPARE(card->plainText(), text);
        QCOMPARE(card->textItem()->textCursor().position(), caret);
    }

    // Text that arrives with the caret at 0 (set as a whole, loaded) is
    // filtered too; characters outside the basic plane go as a whole.
    void filterAtCaretZero_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "a9b" << "ab";
        QTest::newRow("leading digit") << "7up" << "up";
        QTest::newRow("emoji") << QString::fromUtf8("a\xF0\x9F\x98\x80z") << "az";
    }

    void filterAtCaretZero()
    {
        QFETCH(QString, set);
        QFETCH(QString, text);
        LmGraphicsFourLineItem card;
        card.textItem()->document()->setPlainText(set);
        QCOMPARE(card.plainText(), text);
        LmGraphicsFourLineItem loaded;
        loaded.setLoadedText(set);
        QCOMPARE(loaded.plainText(), text);
    }

    // Pasting with Ctrl+V keeps the allowed characters, formats every
    // paragraph and leaves the caret at the end; a text above the board's
    // paste limit is refused with the board's toast, the card unchanged.
    void pasteText_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ordinary") << QStringLiteral("ab12 c\nd3e") << QStringLiteral("ab c\nde") << false;
        QTest::newRow("5 MB") << QString(5 * 1024 * 1024, QLatin1Char('a')) << QStringLiteral("x") << true;
        QTest::newRow("one above the limit") << QString(LmMainController::DefaultMaxPasteChars + 1, QLatin1Char('a'))
                                             << QStringLiteral("x") << true;
    }

    void pasteText()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QGraphicsScene scene;
        auto* card = new LmGraphicsFourLineItem;
        scene.addItem(card);
        if (refused)
            card->textItem()->document()->setPlainText(QStringLiteral("x"));
        QGuiApplication::clipboard()->setText(clipboard);
        LmMainController::getInstance()->showToast(QString());
        card->textItem()->setTextInteractionFlags(LmGraphicsTextItem::kEditing);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
        QElapsedTimer clock;
        clock.start();
        scene.sendEvent(card->textItem(), &paste);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(card->plainText(), text);
        const QString toast = LmMainController::getInstance()->lastToastText();
        QVERIFY2(refused ? toast.contains(QString::number(LmMainController::DefaultMaxPasteChars)) : toast.isEmpty(),
                 qPrintable(toast));
        QGuiApplication::clipboard()->clear();
        if (refused)
            return;
        QCOMPARE(card->rowCount(), 2);
        const QTextDocument* doc = card->textItem()->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            QCOMPARE(b.blockFormat().lineHeight(), 134.0);
            QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
            QVERIFY(b.blockFormat().alignment() & Qt::AlignHCenter);
        }
    }

    // Each accepted change is one board step; undo and redo record none.
    void undoSteps()
    {
        LmGraphicsFourLineItem* card = boardCard();
        const int before = stack()->count();
        type(card, QStringLiteral("ab"));
        QCOMPARE(stack()->count(), before + 2);
        keyRelease(card, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(card->plainText(), QStringLiteral("a"));
        QCOMPARE(stack()->count(), before + 2);
        keyRelease(card, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(card->plainText(), QStringLiteral("ab"));
        QCOMPARE(stack()->count(), before + 2);
        // A rejected key records nothing.
        type(card, QStringLiteral("5"));
        QCOMPARE(stack()->count(), before + 2);

        // After an undo the next step starts from the text undo put back:
        // undoing it returns to that text, not to the undone one.
        stack()->undo();
        QCOMPARE(card->plainText(), QStringLiteral("a"));
        type(card, QStringLiteral("c"));
        QCOMPARE(card->plainText(), QStringLiteral("ac"));
        stack()->undo();
        QCOMPARE(card->plainText(), QStringLiteral("a"));
        stack()->undo();
        QCOMPARE(card->plainText(), QString());
    }

    // Keys typed in the middle of a text of two lines: each accepted key is
    // a step, undo and redo put each text back, and every paragraph keeps
    // the card's line format and the card its rows.
    void undoInTheMiddle()
    {
        LmGraphicsFourLineItem* card = boardCard();
        type(card, QStringLiteral("ab\ncd"));
        QTextCursor cursor = card->textItem()->textCursor();
        cursor.setPosition(1);
        card->textItem()->setTextCursor(cursor);
        const int before = stack()->count();
        type(card, QStringLiteral("x7y"));
        QCOMPARE(card->plainText(), QStringLiteral("axyb\ncd"));
        QCOMPARE(stack()->count(), before + 2);
        const QStringList texts{QStringLiteral("axb\ncd"), QStringLiteral("ab\ncd"), QStringLiteral("axb\ncd"),
                                QStringLiteral("axyb\ncd")};
        for (int i = 0; i < texts.size(); ++i) {
            if (i < 2)
                stack()->undo();
            else
                stack()->redo();
            QCOMPARE(card->plainText(), texts.at(i));
            QCOMPARE(card->rowCount(), 2);
            const QTextDocument* doc = card->textItem()->document();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                QCOMPARE(b.blockFormat().lineHeight(), 134.0);
                QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
                QVERIFY(b.blockFormat().alignment() & Qt::AlignHCenter);
            }
        }
        QCOMPARE(stack()->count(), before + 2);
    }

    // Enter at the end of a card of two or more rows records no step; the
    // next letter records one that holds both.
    void enterOnManyRows()
    {
        LmGraphicsFourLineItem* card = boardCard();
        type(card, QStringLiteral("a\nb"));
        QCOMPARE(card->rowCount(), 2);
        const int before = stack()->count();
        type(card, QStringLiteral("\n"));
        QCOMPARE(stack()->count(), before);
        type(card, QStringLiteral("c"));
        QCOMPARE(stack()->count(), before + 1);
        QCOMPARE(card->plainText(), QStringLiteral("a\nb\nc"));
        stack()->undo();
        QCOMPARE(card->plainText(), QStringLiteral("a\nb"));
    }

    // A loaded, copied or pasted card records no step: Ctrl+Z never empties it.
    void loadedCardSurvivesUndo()
    {
        QDomDocument doc;
        QDomElement element = doc.createElement(QStringLiteral("LmGraphicsFourLineItem"));
        QDomElement info = doc.createElement(QStringLiteral("extendInfo"));
        info.setAttribute(QStringLiteral("text"), QStringLiteral("word"));
        element.appendChild(info);
        const int before = stack()->count();

        LmGraphicsFourLineItem* loaded = boardCard();
        loaded->importItemXml(&doc, &element, QString());
        QCOMPARE(loaded->plainText(), QStringLiteral("word"));
        QCOMPARE(stack()->count(), before);
        keyRelease(loaded, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(loaded->plainText(), QStringLiteral("word"));

        LmItem* copy = loaded->deepCopy();
        auto* copied = dynamic_cast<LmGraphicsFourLineItem*>(copy);
        QVERIFY(copied);
        page()->addItem(copied);
        QCOMPARE(copied->plainText(), QStringLiteral("word"));
        QCOMPARE(stack()->count(), before);
        // The copy is a card of its own.
        QVERIFY(copied->uuid() != loaded->uuid());

        LmGraphicsFourLineItem* pasted = boardCard();
        pasted->importPasteInfo(doc, element);
        QCOMPARE(stack()->count(), before);
        type(pasted, QStringLiteral("s"));
        QCOMPARE(stack()->count(), before + 1);
        stack()->undo();
        QCOMPARE(pasted->plainText(), QStringLiteral("word"));
        // Nothing left to undo for the loaded card.
        stack()->undo();
        QCOMPARE(loaded->plainText(), QStringLiteral("word"));
    }

    // Three cards written topmost first, other nodes skipped on reading.
    void section()
    {
        LmGraphicsScene* source = page();
        LmEnglishSubCore core(nullptr);
        core.currentSceneChanged(source);
        const QStringList texts{"bottom", "middle", "top"};
        for (int i = 0; i < 3; ++i) {
            LmGraphicsFourLineItem* card = boardCard();
            card->setLoadedText(texts.at(i));
            card->setZValue(i + 1);
            card->setPos(10 * i, 20 * i);
        }
        QDomDocument doc;
        QDomElement section = doc.createElement(core.exportName());
        doc.appendChild(section);
        core.exportSceneXml(&doc, &section, QString());
        QCOMPARE(core.exportName(), QStringLiteral("LmEnglishSub"));
        QStringList written;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("LmGraphicsFourLineItem"));
            written << e.firstChildElement(QStringLiteral("extendInfo")).attribute(QStringLiteral("text"));
        }
        QCOMPARE(written, (QStringList{"top", "middle", "bottom"}));

        section.insertBefore(doc.createComment(QStringLiteral("note")), section.firstChild());
        section.appendChild(doc.createElement(QStringLiteral("LmOtherItem")));
        LmGraphicsScene target;
        LmEnglishSubCore reader(nullptr);
        reader.currentSceneChanged(&target);
        reader.importSceneXml(&doc, &section, QString());
        QStringList read;
        QList<QPointF> places;
        for (QGraphicsItem* item : target.items(Qt::AscendingOrder)) {
            if (item->type() == LmGraphicsFourLineItem::Type) {
                read << static_cast<LmGraphicsFourLineItem*>(item)->plainText();
                places << item->pos();
            }
        }
        QCOMPARE(read.size(), 3);
        QVERIFY(read.contains(QStringLiteral("top")) && read.contains(QStringLiteral("bottom")));
        QVERIFY(places.contains(QPointF(20, 40)));
        reader.currentSceneChanged(nullptr);
        core.currentSceneChanged(nullptr);
    }

    // A pasted element of the card's type gives one new card with its own
    // uuid; other types and a null element give nothing.
    void paste()
    {
        LmEnglishSubImpl impl(nullptr);
        LmGraphicsScene scene;
        impl.addScene(&scene);
        LmEnglishSubCore* core = impl.core(&scene);
        QVERIFY(core);
        LmGraphicsFourLineItem original;
        original.setLoadedText(QStringLiteral("cat"));
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        original.exportPasteItemXml(&doc, &root, QString());
        QDomElement element = root.firstChildElement();
        QList<QGraphicsItem*> items;
        core->pasteItem(doc, element, items);
        QCOMPARE(items.size(), 1);
        auto* card = dynamic_cast<LmGraphicsFourLineItem*>(items.first());
        QVERIFY(card);
        QCOMPARE(card->plainText(), QStringLiteral("cat"));
        QVERIFY(card->uuid() != original.uuid());
        delete card;

        items.clear();
        QDomElement other = doc.createElement(QStringLiteral("pixItem"));
        QDomElement typeElement = doc.createElement(QStringLiteral("itemType"));
        typeElement.appendChild(doc.createTextNode(QStringLiteral("65538")));
        other.appendChild(typeElement);
        core->pasteItem(doc, other, items);
        QDomElement none;
        QSignalSpy spy(core, &LmEnglishSubCore::sigPasteItem);
        core->pasteItem(doc, none, items);
        QCOMPARE(spy.count(), 0);
        QVERIFY(items.isEmpty());
        impl.removeScene(&scene);
    }

    // A second press within the 300 ms window starts editing, in class with
    // the keyboard (always its English mode, with enter) above the toolbar;
    // a press after the window has run out starts a new window.
    void pressWindow()
    {
        LmGraphicsFourLineItem* card = boardCard();
        card->setLoadedText(QStringLiteral("go"));
        card->setPos(0, 0);
        const QPointF onText = card->textItem()->mapToScene(card->textItem()->boundingRect().center());
        LmGraphicsTextItem* text = card->textItem();

        // A focus change before any editing makes no keyboard.
        QFocusEvent out(QEvent::FocusOut);
        page()->sendEvent(text, &out);

        scenePress(page(), onText);
        QVERIFY(text->pressTimer());
        QVERIFY(text->pressTimer()->isActive());
        QVERIFY(text->textInteractionFlags() != LmGraphicsTextItem::kEditing);
        // The window runs out (its timeout, without waiting).
        QMetaObject::invokeMethod(text->pressTimer(), "timeout");
        QVERIFY(!text->pressTimer()->isActive());
        scenePress(page(), onText);
        QVERIFY(text->textInteractionFlags() != LmGraphicsTextItem::kEditing);
        QVERIFY(text->pressTimer()->isActive());

        scenePress(page(), onText);
        QCOMPARE(text->textInteractionFlags(), LmGraphicsTextItem::kEditing);
        QVERIFY(!text->pressTimer()->isActive());
        LmKeyBoardWidget* keyboard = LmEnglishKeyBoard::existingKeyBoard();
        QVERIFY(keyboard);
        QCOMPARE(keyboard->mode(), 1);
        QVERIFY(keyboard->enterButton());
        QVERIFY(keyboard->isVisible());
        QCOMPARE(keyboard->target(), c->mainView());
        QWidget* tool = c->mainWidget()->getBoardTool();
        const QPoint origin = tool->mapToGlobal(QPoint(0, 0));
        // Above the toolbar, unless the keyboard would cover the card it types
        // into there: then next to the card. Whole on the screen either way.
        const QPoint preferred = lmKeepOnScreen(keyboard->screen(), QPoint(origin.x() + (tool->width() - 820) / 2, origin.y() - 360), keyboard->size());
        const QRect cardRect = LmKeyBoardWidget::globalRect(text->topLevelItem(), c->mainView());
        if (!QRect(preferred, keyboard->size()).intersects(cardRect))
            QCOMPARE(keyboard->pos(), preferred);
        // Clear of the card wherever the screen has room for it above or below.
        const QRect area = keyboard->screen()->availableGeometry();
        if (keyboard->width() <= area.width()
            && (cardRect.top() - area.top() >= keyboard->height() || area.bottom() - cardRect.bottom() >= keyboard->height()))
            QVERIFY(!keyboard->geometry().intersects(cardRect));
        QVERIFY(keyboard->width() > area.width() || area.contains(keyboard->geometry()));

        // The keyboard's keys reach the card through the main view.
        QVERIFY(text->hasFocus() || page()->focusItem() == text);
        text->setFocus();
        keyboard->onKeyBoardClicked(QStringLiteral("s"));
        QCoreApplication::sendPostedEvents(c->mainView());
        QCoreApplication::processEvents();
        QCOMPARE(card->plainText(), QStringLiteral("gos"));

        // Leaving the text hides the keyboard and ends the editing.
        QFocusEvent leave(QEvent::FocusOut);
        page()->sendEvent(text, &leave);
        QVERIFY(!keyboard->isVisible());
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);
    }

    // What a reviewer looks at: a two-line card with its text.
    void picture()
    {
        QGraphicsScene scene;
        auto* card = new LmGraphicsFourLineItem;
        scene.addItem(card);
        card->setLoadedText(QStringLiteral("Good\nmorning"));
        QCOMPARE(card->itemHeight(), 306);
        QImage image(card->itemWidth(), card->itemHeight(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        scene.render(&p, QRectF(), card->sceneBoundingRect());
        p.end();
        QVERIFY(image.save(pngPath(QStringLiteral("fourline_two_lines.png"))));
    }
};

QTEST_MAIN(tst_FourLine)
#include "tst_fourline.moc"
