// Page transitions drawn from two solid pictures (red: the earlier page,
// blue: the later page) onto a white image at several points of their run,
// and a strip of each for a reviewer.

#include "SceneBase.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

// The middle is (100, 50). The points in the tables below are pixels of this area, so changing its
// size means working them out again.
const QRect Area(0, 0, 200, 100);

// A pixmap needs a running application object, so the pictures are made on demand and not as
// constants of the file.
QPixmap solid(const QColor& colour)
{
    QPixmap picture(400, 200); // scaled into the area
    picture.fill(colour);
    return picture;
}

// Maps a row's name to its transition class. The direction counts only for push and uncover, and a
// name not listed falls through to uncover, so a misspelt row would test that class.
std::unique_ptr<SceneBase> make(const QString& name, int direction)
{
    const QPixmap earlier = solid(Qt::red), later = solid(Qt::blue);
    if (name == "fade")
        return std::make_unique<SceneTransparent>(nullptr, earlier, later, nullptr);
    if (name == "push")
        return std::make_unique<ScenePush>(direction, nullptr, earlier, later, nullptr);
    if (name == "rotate")
        return std::make_unique<SceneRotate>(nullptr, earlier, later, nullptr);
    if (name == "split")
        return std::make_unique<SceneSplit>(nullptr, earlier, later, nullptr);
    if (name == "swap")
        return std::make_unique<SceneSwap>(nullptr, earlier, later, nullptr);
    if (name == "circle")
        return std::make_unique<SceneCircle>(nullptr, earlier, later, nullptr);
    return std::make_unique<SceneUnCover>(direction, nullptr, earlier, later, nullptr);
}

// R red, B blue, W white, M a mix of the pictures and the white.
QChar colourOf(QRgb c)
{
    // The match is exact, so a pixel that is blended even slightly counts as M. Red at half
    // opacity over white, about (255, 127, 127), is one. Points in the tables therefore keep a few
    // pixels away from moving edges.
    if (c == qRgb(255, 0, 0))
        return 'R';
    if (c == qRgb(0, 0, 255))
        return 'B';
    if (c == qRgb(255, 255, 255))
        return 'W';
    return 'M';
}

// Starts from a new white image each time, so W means that nothing visible was drawn there. The
// progress is set first because paint() takes only the painter and the area.
QImage paintAt(SceneBase* scene, double p)
{
    QImage image(Area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->setFrame(p);
    scene->paint(&painter, Area);
    return image;
}

} // namespace

// Draws the transitions straight into images at chosen progress values, with no animation, view or
// event loop, so a result depends only on the class, the direction and the progress.
class TstTransitions : public QObject
{
    Q_OBJECT

private slots:
    // Directions 4 and 5 are left out because they don't keep the rule checked here: push 4
    // already shows the later page at 0, and uncover 5 draws nothing even at 1. They have rows in
    // middle_data().
    void ends_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("direction");
        for (const char* name : {"fade", "rotate", "split", "swap", "circle"})
            QTest::addRow("%s", name) << QString(name) << 0;
        for (int direction = 0; direction < 4; ++direction)
            QTest::addRow("push %d", direction) << "push" << direction;
        for (int direction = 0; direction < 4; ++direction)
            QTest::addRow("uncover %d", direction) << "uncover" << direction;
    }
    void ends()
    {
        // Only the earlier page at 0, only the later page at 1.
        QFETCH(QString, name);
        QFETCH(int, direction);
        auto scene = make(name, direction);
        // One object draws both ends in turn, so nothing kept from the drawing at 0 may show at 1.
        for (double p : {0.0, 1.0}) {
            const QImage image = paintAt(scene.get(), p);
            const QChar expected = p == 0 ? 'R' : 'B';
            // The corners too: no line of the other page at either end.
            for (const QPoint& at : {QPoint(0, 0), QPoint(199, 99), QPoint(199, 0), QPoint(0, 99), QPoint(100, 50),
                                     QPoint(20, 80), QPoint(180, 10)})
                QCOMPARE(colourOf(image.pixel(at)), expected);
        }
    }

    void middle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("p");
        // Points "x,y" and the colour expected there.
        QTest::addColumn<QString>("expected");
        QTest::newRow("fade") << "fade" << 0 << 0.5 << "100,50=M 5,5=M";
        // Half the diagonal is about 111.8, so the radius at 0.5 is about 55.9 and the circle
        // covers x from 44.1 to 155.9 at mid height. Hence 152 and 46 are blue, 158 and 40 red.
        // The point (99, 2) lies 48 above the middle and is still inside.
        QTest::newRow("circle: radius half the diagonal's half")
            << "circle" << 0 << 0.5 << "99,49=B 152,49=B 158,49=R 46,49=B 40,49=R 99,2=B";
        // At 0.5 the band is half the width, from x = 50 to 150, and each point lies two or three
        // pixels to one side of an edge.
        QTest::newRow("split: the middle band") << "split" << 0 << 0.5 << "52,50=B 147,50=B 47,50=R 152,50=R";
        QTest::newRow("swap before the switch") << "swap" << 0 << 0.25 << "100,50=M";
        // At the switch neither picture is visible, so the white background shows; a quarter of
        // the run before and after, a picture is mixed with it.
        QTest::newRow("swap switches at 0.5") << "swap" << 0 << 0.5 << "100,50=W 2,2=W";
        QTest::newRow("swap after the switch") << "swap" << 0 << 0.75 << "100,50=M";
        // At half size the later page covers about x 50 to 150 and y 25 to 75, so (60, 30) is
        // inside it. Outside, the earlier page is partly transparent over white, which gives M.
        QTest::newRow("rotate: half size over half the old")
            << "rotate" << 0 << 0.5 << "100,50=B 60,30=B 20,10=M 180,90=M";
        QTest::newRow("push to left") << "push" << 0 << 0.5 << "50,50=R 150,50=B";
        QTest::newRow("push to right") << "push" << 1 << 0.5 << "50,50=B 150,50=R";
        QTest::newRow("push to top") << "push" << 2 << 0.5 << "100,25=R 100,75=B";
        QTest::newRow("push to bottom") << "push" << 3 << 0.5 << "100,25=B 100,75=R";
        // In and out draw both into the whole area: the later page at once.
        QTest::newRow("push in") << "push" << 4 << 0.0 << "50,50=B 150,50=B";
        QTest::newRow("push out") << "push" << 5 << 0.5 << "50,50=B";
        // These rows expect the same colours as push in the same direction, because plain pictures
        // can't show whether the later page moves in or lies still beneath.
        QTest::newRow("uncover to left") << "uncover" << 0 << 0.5 << "50,50=R 150,50=B";
        QTest::newRow("uncover to right") << "uncover" << 1 << 0.5 << "50,50=B 150,50=R";
        QTest::newRow("uncover to top") << "uncover" << 2 << 0.5 << "100,25=R 100,75=B";
        QTest::newRow("uncover to bottom") << "uncover" << 3 << 0.5 << "100,25=B 100,75=R";
        QTest::newRow("uncover in draws nothing") << "uncover" << 4 << 0.5 << "50,50=W 150,50=W";
        QTest::newRow("uncover out draws nothing") << "uncover" << 5 << 1.0 << "100,50=W";
    }
    void middle()
    {
        QFETCH(QString, name);
        QFETCH(int, direction);
        QFETCH(double, p);
        QFETCH(QString, expected);
        auto scene = make(name, direction);
        const QImage image = paintAt(scene.get(), p);
        // Each check has the form "x,y=C": "99,49=B" splits into the point (99, 49) and the letter
        // B. The text is also the failure message, so a failing row names its point.
        for (const QString& check : expected.split(' ')) {
            const QStringList parts = check.split('=');
            const QStringList xy = parts.at(0).split(',');
            const QPoint at(xy.at(0).toInt(), xy.at(1).toInt());
            QVERIFY2(colourOf(image.pixel(at)) == parts.at(1).at(0), qPrintable(check));
        }
    }

    void painterRestored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("direction");
        for (const char* name : {"fade", "push", "rotate", "split", "swap", "circle", "uncover"})
            QTest::addRow("%s", name) << QString(name) << 0;
        QTest::newRow("uncover, nothing drawn") << "uncover" << 4;
    }
    void painterRestored()
    {
        QFETCH(QString, name);
        QFETCH(int, direction);
        auto scene = make(name, direction);
        // A progress inside the run, where opacity, clipping or a transform may be in use, tests
        // the restoring better than either end would.
        scene->setFrame(0.4);
        QImage image(Area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        // The pen, brush, opacity and offset all differ from a new painter's defaults, so a
        // transition that resets them instead of restoring them fails. The uncover 4 row checks
        // the same when nothing is drawn.
        const QPen pen(Qt::green, 3);
        painter.setPen(pen);
        painter.setBrush(Qt::yellow);
        painter.setOpacity(0.7);
        painter.translate(3, 4);
        scene->paint(&painter, Area);
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.brush(), QBrush(Qt::yellow));
        QCOMPARE(painter.opacity(), 0.7);
        QCOMPARE(painter.transform(), QTransform::fromTranslate(3, 4));
        QVERIFY(!painter.hasClipping());
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    }

    void frameRepaintsItsWidget()
    {
        auto scene = make("fade", 0);
        QCOMPARE(scene->frame(), 0.0);
        // setProperty() returns true only for a declared property, so this proves that a property
        // animation can drive "frame" by name.
        QVERIFY(scene->setProperty("frame", 0.3));
        QCOMPARE(scene->frame(), 0.3);
        // The class name comes from the meta-object, so a subclass without its own Q_OBJECT would
        // report its base class here.
        QCOMPARE(QString(make("push", 0)->metaObject()->className()), QStringLiteral("ScenePush"));
    }

    // Only the saving is checked; the picture is for viewing. One painter draws the whole sheet,
    // so a setting left behind by one transition would show in the cells after it.
    void strips()
    {
        const QList<QPair<QString, int>> rows{{"fade", 0},   {"push", 0},    {"push", 3},    {"rotate", 0},
                                              {"split", 0},  {"swap", 0},    {"circle", 0},  {"uncover", 1},
                                              {"uncover", 2}};
        const QList<double> points{0, 0.25, 0.5, 0.75, 1};
        const int w = Area.width() / 2, h = Area.height() / 2;
        // Each cell is 100 by 50 with 6 pixels added each way, so five points and nine rows make a
        // sheet of 530 by 504.
        QImage sheet((w + 6) * points.size(), (h + 6) * rows.size(), QImage::Format_RGB32);
        sheet.fill(Qt::lightGray);
        QPainter painter(&sheet);
        for (int r = 0; r < rows.size(); ++r) {
            auto scene = make(rows.at(r).first, rows.at(r).second);
            for (int c = 0; c < points.size(); ++c) {
                // The 3 pixels centre the cell in its slot: column 1 of row 2 starts at (109,
                // 115). Drawing away from the origin also shows whether a transition respects the
                // position of its area.
                const QRect cell(c * (w + 6) + 3, r * (h + 6) + 3, w, h);
                painter.fillRect(cell, Qt::white);
                scene->setFrame(points.at(c));
                scene->paint(&painter, cell);
            }
        }
        // Ends the drawing before the image is written to disk.
        painter.end();
        QVERIFY(sheet.save(LmTestPaths::testBuildDir("/page_transitions.png")));
    }
};

QTEST_MAIN(TstTransitions)
#include "tst_transitions.moc"
