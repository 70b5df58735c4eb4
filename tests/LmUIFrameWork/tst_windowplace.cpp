// Where tool windows and prompts open: next to the control that opened them
// or centred on the board, whole on the screen, in front of the board window.
#include "LmScreenPlace.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void nextTo_data()
    {
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QSize box(300, 200);
        // The area is (0, 0) 1920 × 1040; the gap is 8 pixels.
        QTest::newRow("below") << QRect(100, 100, 60, 40) << box << QPoint(100, 148);
        QTest::newRow("above, no room below") << QRect(100, 960, 60, 60) << box << QPoint(100, 752);
        QTest::newRow("kept whole at the right edge") << QRect(1880, 100, 40, 40) << box << QPoint(1620, 148);
        QTest::newRow("beside, no room above or below") << QRect(100, 100, 60, 900) << box << QPoint(168, 449);
        QTest::newRow("beside on the left near the right edge")
            << QRect(1800, 100, 60, 900) << box << QPoint(1492, 449);
        QTest::newRow("larger than the area: top-left kept in") << QRect(500, 500, 10, 10) << QSize(2500, 1200)
                                                                << QPoint(0, 0);
    }
    void nextTo()
    {
        QFETCH(QRect, opener);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(lmPlaceNextTo(opener, size, QRect(0, 0, 1920, 1040)), expected);
    }

    void centred_data()
    {
        QTest::addColumn<QRect>("on");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the board") << QRect(0, 0, 1920, 1080) << QPoint(810, 440);
        QTest::newRow("on a window near the bottom edge") << QRect(0, 900, 400, 400) << QPoint(50, 840);
    }
    void centred()
    {
        QFETCH(QRect, on);
        QFETCH(QPoint, expected);
        QCOMPARE(lmPlaceCentred(on, QSize(300, 200), QRect(0, 0, 1920, 1040)), expected);
    }

    // Windows shown by the board: a parentless tool window or prompt goes in
    // front of the board window, next to the control pressed just before, or
    // centred on the board; a window its owner placed keeps its place; pop-up
    // menus are left alone.
    void shownWindows_data()
    {
        QTest::addColumn<int>("flags");
        // What the teacher pressed before: "button", "menu bar", "menu" (an
        // entry of a pop-up menu, after the button) or nothing.
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("ownerMoves");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("modal");
        QTest::newRow("tool window after a press") << int(Qt::Tool | Qt::FramelessWindowHint) << "button" << false
                                                   << "next" << false;
        QTest::newRow("prompt without a press") << int(Qt::Dialog | Qt::FramelessWindowHint) << "" << false
                                                << "centred" << false;
        QTest::newRow("plain window after a press") << int(Qt::Window) << "button" << false << "next" << false;
        QTest::newRow("placed by its owner") << int(Qt::Tool) << "button" << true << "owner" << false;
        QTest::newRow("pop-up") << int(Qt::Popup) << "button" << true << "popup" << false;
        // A window opened by a menu's entry has no control of its own beside
        // which it could open (the menu bar spans the window, the menu is
        // gone): it opens centred on the board.
        QTest::newRow("dialog from a menu bar") << int(Qt::Dialog) << "menu bar" << false << "centred" << false;
        QTest::newRow("dialog from a pop-up menu") << int(Qt::Dialog) << "menu" << false << "centred" << false;
        // A modal prompt holds the whole board (the quit dialog after the
        // page bar's exit button): centred on it, not beside the control.
        QTest::newRow("modal prompt after a press") << int(Qt::Dialog | Qt::FramelessWindowHint) << "button" << false
                                                    << "centred" << true;
    }
    void shownWindows()
    {
        QFETCH(int, flags);
        QFETCH(QString, press);
        QFETCH(bool, ownerMoves);
        QFETCH(QString, expected);
        QFETCH(bool, modal);
        QWidget board;
        board.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        auto* button = new QPushButton(QStringLiteral("open"), &board);
        button->setGeometry(200, 300, 80, 40);
        auto* menuBar = new QMenuBar(&board);
        menuBar->setGeometry(0, 0, board.width(), 30);
        QMenu* insert = menuBar->addMenu(QStringLiteral("Insert"));
        QAction* entry = insert->addAction(QStringLiteral("Picture"));
        lmPlaceWindowsInFront([&board] { return &board; });
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));

        if (press == QLatin1String("button") || press == QLatin1String("menu"))
            QTest::mouseClick(button, Qt::LeftButton);
        if (press == QLatin1String("menu bar"))
            QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, QPoint(menuBar->width() / 2, 10));
        if (press == QLatin1String("menu")) {
            QMenu menu;
            menu.addAction(entry);
            menu.popup(button->mapToGlobal(QPoint(0, button->height())));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(entry).center());
        }
        QWidget window(nullptr, Qt::WindowFlags(flags));
        window.resize(300, 200);
        if (modal)
            window.setWindowModality(Qt::ApplicationModal);
        const QPoint ownPlace(40, 50);
        if (ownerMoves)
            window.move(ownPlace);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect opener(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (expected == QLatin1String("popup")) {
            QVERIFY(!window.windowHandle()->transientParent());
        } else {
            QCOMPARE(window.windowHandle()->transientParent(), board.windowHandle());
            if (expected == QLatin1String("next"))
                QCOMPARE(window.pos(), lmPlaceNextTo(opener, window.size(), area));
            else if (expected == QLatin1String("centred"))
                QCOMPARE(window.pos(), lmPlaceCentred(board.frameGeometry(), window.size(), area));
            else
                QCOMPARE(window.pos(), ownPlace);
        }
        lmPlaceWindowsInFront({});
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
