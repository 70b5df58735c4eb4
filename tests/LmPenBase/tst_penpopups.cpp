// The pen and eraser pop-ups: what the user's clicks signal, what the setters
// do not signal, and hiding by a click elsewhere.

#include "LmErasePopup.h"
#include "LmPenPopup.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

// Creates the folder on each call, so a render can be saved whichever test runs first; mkpath()
// also succeeds when the folder is already there.
QString outDir()
{
    const QString dir = LmTestPaths::testBuildDir("/renders");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Each test builds its own pop-up, so no state passes from one to the next. The inner controls are
// reached by object name through findChild(), which makes names such as "widthSlider" or
// "color_ff0000" something the pop-ups must keep.
class tst_PenPopups : public QObject
{
    Q_OBJECT

private slots:
    void colourSwatchSignalsPenOrHighlighter()
    {
        LmPenPopup popup;
        // A QSignalSpy records only what is emitted after it is built, so both spies must exist
        // before the first click.
        QSignalSpy pen(&popup, &LmPenPopup::penColorChanged);
        QSignalSpy hight(&popup, &LmPenPopup::hightColorChanged);
        auto* red = popup.findChild<QPushButton*>(QStringLiteral("color_ff0000"));
        QVERIFY(red);
        red->click();
        QCOMPARE(pen.count(), 1);
        QCOMPARE(pen.first().first().value<QColor>().name(), QStringLiteral("#ff0000"));
        QCOMPARE(popup.penColor(), QColor(Qt::red));

        // From here the same row of swatches sets the highlighter's colour. The pen's count
        // staying at 1 and its colour staying red show that the two colours are kept apart.
        QSignalSpy hightClicked(&popup, &LmPenPopup::hightClicked);
        popup.findChild<QToolButton*>(QStringLiteral("hightKindButton"))->click();
        QCOMPARE(hightClicked.count(), 1);
        QCOMPARE(popup.currentPen(), int(LmPenPopup::Hight));
        popup.findChild<QPushButton*>(QStringLiteral("color_2196f3"))->click();
        QCOMPARE(hight.count(), 1);
        QCOMPARE(popup.hightColor(), QColor(0x21, 0x96, 0xf3));
        QCOMPARE(pen.count(), 1);
        QCOMPARE(popup.penColor(), QColor(Qt::red));
    }

    void widthFollowsTheKind_data()
    {
        QTest::addColumn<QString>("kindButton");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        // The kind is both the value currentPen() returns and the index into the arrays of the
        // test. A QSlider emits nothing when set to the value it already has, so a width here must
        // differ from the one the pop-up starts with for that kind.
        QTest::newRow("pen") << "penKindButton" << 0 << 7;
        QTest::newRow("highlighter") << "hightKindButton" << 1 << 20;
        QTest::newRow("stamp") << "stampKindButton" << 2 << 64;
        QTest::newRow("brush") << "brushKindButton" << 3 << 15;
    }

    void widthFollowsTheKind()
    {
        QFETCH(QString, kindButton);
        QFETCH(int, kind);
        QFETCH(int, width);
        LmPenPopup popup;
        popup.findChild<QToolButton*>(kindButton)->click();
        QCOMPARE(popup.currentPen(), kind);
        // Built after the click on the kind button, so whatever that switch emits is not counted.
        // The order must follow the kinds 0 to 3; for the "stamp" row, kind 2, the expected counts
        // are 0, 0, 1, 0.
        QSignalSpy spies[4] = {QSignalSpy(&popup, &LmPenPopup::penWidthChanged),
                               QSignalSpy(&popup, &LmPenPopup::hightWidthChanged),
                               QSignalSpy(&popup, &LmPenPopup::stampWidthChanged),
                               QSignalSpy(&popup, &LmPenPopup::brushWidthChanged)};
        popup.findChild<QSlider*>(QStringLiteral("widthSlider"))->setValue(width);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(spies[i].count(), i == kind ? 1 : 0);
        const int fields[4] = {popup.penWidth, popup.hightWidth, popup.stampWidth, popup.brushWidth};
        QCOMPARE(fields[kind], width);
    }

    // State set by code changes silently, while the same value moved on the control signals. The
    // eraser shows both sides: setEraseWidth(75) gives no signal, the slider moved to 120 gives
    // one.
    void settersDoNotSignal()
    {
        LmPenPopup popup;
        QSignalSpy w(&popup, &LmPenPopup::penWidthChanged);
        QSignalSpy c(&popup, &LmPenPopup::penColorChanged);
        popup.setPenWidth(9);
        popup.setPenColor(QColor(Qt::blue));
        QCOMPARE(popup.penWidth, 9);
        QCOMPARE(popup.penColor(), QColor(Qt::blue));
        // Counts cannot be negative, so a sum of 0 means that neither signal came.
        QCOMPARE(w.count() + c.count(), 0);
        LmErasePopup erase;
        QSignalSpy e(&erase, &LmErasePopup::eraseWidthChanged);
        erase.setEraseWidth(75);
        QCOMPARE(erase.eraseWidth(), 75);
        QCOMPARE(e.count(), 0);
        erase.findChild<QSlider*>(QStringLiteral("eraseWidthSlider"))->setValue(120);
        QCOMPARE(e.count(), 1);
        QCOMPARE(erase.eraseWidth(), 120);
        QSignalSpy clear(&erase, &LmErasePopup::clearScene);
        erase.findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QCOMPARE(clear.count(), 1);
    }

    void clickElsewhereHides()
    {
        QWidget window;
        window.resize(600, 400);
        auto* tool = new QToolButton(&window);
        tool->move(20, 340);
        auto* other = new QPushButton(QStringLiteral("other"), &window);
        other->move(300, 20);
        window.show();
        // The global positions and visibility checked below need a window that is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Declared after its parent window, so it is destroyed first and takes itself off the
        // window's list of children; the other order would delete it twice.
        LmPenPopup popup(&window);
        // Names the button that counts as the pop-up's own; a press on it must not hide the
        // pop-up.
        popup.setToolAction(tool);
        QSignalSpy elsewhere(&popup, &LmPenPopup::hideByClickedOtherArea);
        QSignalSpy hidden(&popup, &LmPenPopup::hidePopupWidget);
        popup.showPen(tool->mapToGlobal(QPoint(0, 0)));
        QVERIFY(popup.isVisible());
        // The pop-up opens above its button: its lower edge may touch the button's top but not
        // cover it.
        QVERIFY(popup.geometry().bottom() <= tool->mapToGlobal(QPoint(0, 0)).y());

        // Inside the pop-up and on its own button: it stays.
        QTest::mousePress(popup.findChild<QToolButton*>(QStringLiteral("stampKindButton")), Qt::LeftButton);
        QTest::mouseRelease(popup.findChild<QToolButton*>(QStringLiteral("stampKindButton")), Qt::LeftButton);
        QTest::mousePress(tool, Qt::LeftButton);
        QTest::mouseRelease(tool, Qt::LeftButton);
        QVERIFY(popup.isVisible());
        QCOMPARE(elsewhere.count(), 0);

        // Press and release both arrive, yet the two signals must come once each.
        QTest::mousePress(other, Qt::LeftButton);
        QTest::mouseRelease(other, Qt::LeftButton);
        QVERIFY(!popup.isVisible());
        QCOMPARE(elsewhere.count(), 1);
        QCOMPARE(hidden.count(), 1);
        // A hidden pop-up does not count further clicks.
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(elsewhere.count(), 1);
    }

    void renderPopups()
    {
        LmPenPopup pen;
        pen.setPenColor(QColor(Qt::red));
        // Gives the pop-up, which is never shown, the size its layout asks for before it is drawn.
        pen.adjustSize();
        QVERIFY(pen.grab().save(outDir() + QStringLiteral("/pen_popup.png")));
        pen.setCurrentPen(LmPenPopup::Stamp);
        QVERIFY(pen.grab().save(outDir() + QStringLiteral("/pen_popup_stamp.png")));
        LmErasePopup erase;
        erase.setEraseWidth(75);
        QVERIFY(erase.grab().save(outDir() + QStringLiteral("/erase_popup.png")));
    }
};

QTEST_MAIN(tst_PenPopups)
#include "tst_penpopups.moc"
