// The English subject as a teacher meets it on the teaching board started by
// the shell from the real plug-in folder: "四线三格" puts a card on the page,
// a double click starts writing with the on-screen keyboard, the toolbar's
// undo takes the last letter back, the lesson is saved and opened again with
// the card's text, and the panel puts a phonetic-symbol card and a letter
// card on the page.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmItemKinds.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>

#include <QDomDocument>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

constexpr int kCardType = 65604; // the four-line card

QList<QGraphicsItem*> itemsOfType(QGraphicsScene* page, int type)
{
    QList<QGraphicsItem*> found;
    for (QGraphicsItem* item : page->items())
        if (item->type() == type && !item->parentItem())
            found << item;
    return found;
}

// The card's text (its text child).
QString cardText(QGraphicsItem* card)
{
    for (QGraphicsItem* child : card->childItems())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(child))
            return text->toPlainText();
    return QStringLiteral("<no text>");
}

QWidget* keyboardWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LmKeyBoardWidget"))
            return w;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("LmKeyBoardWidget"))
            return w;
    return nullptr;
}

QAbstractButton* keyLabelled(QWidget* keyboard, const QString& label)
{
    for (QAbstractButton* b : keyboard->findChildren<QAbstractButton*>())
        if (b->text() == label)
            return b;
    return nullptr;
}

} // namespace

class tst_EnglishBoard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmMainWidget* main() const { return c->mainWidget(); }
    LmGraphicsView* view() const { return c->mainView(); }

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

    void typeOnKeyboard(QWidget* keyboard, const QString& letters)
    {
        for (QChar c : letters) {
            QAbstractButton* key = keyLabelled(keyboard, QString(c));
            QVERIFY2(key, qPrintable(QString(c)));
            key->click(); // a tap: offscreen windows take no activation from it
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"), QSize(1280, 800));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void cardWrittenWithTheKeyboardSurvivesTheLesson()
    {
        LmBoardTool* tool = main()->getBoardTool();
        tool->showTool();
        auto* button = tool->findChild<LmToolAction*>(QStringLiteral("fourLineButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("四线三格"));
        QTest::mouseClick(button, Qt::LeftButton);
        LmGraphicsScene* page = view()->lmScene();
        QList<QGraphicsItem*> cards = itemsOfType(page, kCardType);
        QCOMPARE(cards.size(), 1);
        QGraphicsItem* card = cards.first();
        QCOMPARE(card->pos(), QPointF(-86, -86));

        // A double click on the card starts writing; the keyboard shows
        // above the toolbar and types into the card through the board.
        const QPoint onCard = view()->mapFromScene(card->sceneBoundingRect().center());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, onCard);
        QWidget* keyboard = keyboardWindow();
        QVERIFY(keyboard);
        QTRY_VERIFY(keyboard->isVisible());
        typeOnKeyboard(keyboard, QStringLiteral("cat"));
        QTRY_COMPARE(cardText(card), QStringLiteral("cat"));
        QVERIFY(lmSaveRender(main(), QStringLiteral("english_card_with_keyboard")));
        QVERIFY(lmSaveRender(keyboard, QStringLiteral("english_keyboard_in_board")));

        // The toolbar's undo takes the last letter back.
        QTest::mouseClick(tool->undoButton(), Qt::LeftButton);
        QTRY_COMPARE(cardText(card), QStringLiteral("ca"));

        // Saved, the card changed, and the lesson opened again.
        const QString lesson = m_dir.filePath("english.lmba");
        m_dialogs.saveAnswer = lesson;
        chooseFromMenu(QStringLiteral("menuSaveAs"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(lesson).size() > 0, 20000);
        QTRY_VERIFY(!c->isModified());
        QTest::mouseClick(tool->redoButton(), Qt::LeftButton);
        QTRY_COMPARE(cardText(card), QStringLiteral("cat"));
        m_dialogs.openAnswer = lesson;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(lesson).absoluteFilePath());
        page = view()->lmScene();
        QTRY_COMPARE(itemsOfType(page, kCardType).size(), 1);
        QGraphicsItem* read = itemsOfType(page, kCardType).first();
        QCOMPARE(cardText(read), QStringLiteral("ca"));
        QCOMPARE(read->pos(), QPointF(-86, -86));
        // Undo right after opening leaves the read card's text alone.
        QTest::mouseClick(tool->undoButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!itemsOfType(page, kCardType).isEmpty())
            QCOMPARE(cardText(itemsOfType(page, kCardType).first()), QStringLiteral("ca"));

        // The panel: a phonetic-symbol card and a letter card as pictures.
        const int pictures = itemsOfType(page, LmItemKind::Picture).size();
        QWidget* panel = nullptr;
        for (QWidget* w : tool->findChildren<QWidget*>())
            if (QLatin1String(w->metaObject()->className()) == QLatin1String("LmEnglishSubWidget"))
                panel = w;
        QVERIFY(panel);
        for (const QString& icon : {QStringLiteral(":/subject/res/imgs/icon_symbol/icon_long1.png"),
                                    QStringLiteral(":/subject/res/imgs/icon_letter/icon_b.png")}) {
            QToolButton* b = panel->findChild<QToolButton*>(icon);
            QVERIFY2(b, qPrintable(icon));
            b->click();
        }
        QTRY_COMPARE(itemsOfType(page, LmItemKind::Picture).size(), pictures + 2);
        QVERIFY(lmSaveRender(main(), QStringLiteral("english_pictures_in_board")));
    }
};

QTEST_MAIN(tst_EnglishBoard)
#include "tst_englishboard.moc"
