// Science: the solar system (IAU planets and their mean radii), the phases of
// the moon, water's states and cycle, a simple circuit, a plant's and an
// insect's parts, light and shadow, and the earth's orbit.
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {


} // namespace

// Builds the pictures one block at a time: each block collects SVG markup in its own string b,
// then stores it under a name with a width and height. Later markup paints over earlier markup, so
// the order of the += lines decides what hides what. The size in push_back repeats the size the
// canvas was drawn with, so a change to one needs the same change to the other.
std::vector<Picture> science()
{
    std::vector<Picture> p;
    {   // The eight planets in their order from the sun, drawn to one scale
        // of their mean radii (km); the distances are not to scale.
        struct Planet { QString name; double radius; QString colour; };
        const QList<Planet> planets{{QStringLiteral("水星"), 2439.7, QStringLiteral("#9E9E9E")},
                                    {QStringLiteral("金星"), 6051.8, QStringLiteral("#E6C07B")},
                                    {QStringLiteral("地球"), 6371.0, QStringLiteral("#4A90D9")},
                                    {QStringLiteral("火星"), 3389.5, QStringLiteral("#C1440E")},
                                    {QStringLiteral("木星"), 69911, QStringLiteral("#C99B6D")},
                                    {QStringLiteral("土星"), 58232, QStringLiteral("#E3C88F")},
                                    {QStringLiteral("天王星"), 25362, QStringLiteral("#8FD3E0")},
                                    {QStringLiteral("海王星"), 24622, QStringLiteral("#3F63C8")}};
        // This block paints its own dark background and white title, where the other blocks start
        // from sheet(). The rectangle has to come first, or it would cover the planets.
        QString b = rect(0, 0, 980, 500, QStringLiteral("none"), 0, QStringLiteral("#0B1D3A"));
        b += text(490, 50, 34, QStringLiteral("太阳系八大行星"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true);
        // The centre lies 260 px left of the canvas, so only the part from x = 0 to -260 + 330 =
        // 70 shows. The 330 is chosen for the layout and does not come from the scale k below.
        b += circle(-260, 260, 330, QStringLiteral("none"), 0, QStringLiteral("#FFB300"));
        b += text(30, 270, 26, QStringLiteral("太阳"), QStringLiteral("start"), kInk, true);
        // Pixels per kilometre, set by the largest radius in the list. The earth comes out at 6371
        // * k, about 5.7 px, and Neptune at about 21.8 px.
        const double k = 62.0 / 69911; // Jupiter 62 px
        double x = 110;
        for (int i = 0; i < planets.size(); ++i) {
            const Planet& pl = planets.at(i);
            // The floor keeps a tiny planet visible. It acts on Mercury alone, whose 2439.7 km
            // would give 2.2 px; Mars, the next smallest, already comes to just over 3.
            const double r = std::max(3.0, pl.radius * k);
            // Between planets x is the left end of the free space, and here it moves on to the
            // next centre. Mercury lands at 110 + 3 + 14 = 127 and leaves x at 144, so Venus lands
            // at 144 + 5.4 + 14, about 163.
            x += r + 14;
            b += circle(x, 260, r, QStringLiteral("none"), 0, pl.colour);
            if (pl.name == QLatin1String("土星"))
                b += ellipse(x, 260, r * 1.9, r * 0.45, QStringLiteral("#E3C88F"), 4);
            // The four small planets sit less than 40 px apart, about the width of a two-character
            // name at size 20. Venus and Mars, at odd indexes, therefore drop 34 px to a second
            // row, while the big planets stay on the first.
            b += text(x, 380 + (pl.radius < 10000 && i % 2 ? 34 : 0), 20, pl.name, QStringLiteral("middle"), QStringLiteral("#FFFFFF"));
            x += r + (pl.name == QLatin1String("土星") ? 40 : 14);
        }
        b += text(490, 480, 16, QStringLiteral("行星大小按平均半径同比例绘制，距离未按比例"), QStringLiteral("middle"), QStringLiteral("#B0BEC5"));
        p.push_back({QStringLiteral("solarsystem"), 980, 500, b});
    }
    {   // The phases of the moon through one month, as seen from the northern hemisphere.
        QString b = sheet(980, 400, QStringLiteral("月相变化"));
        const QStringList names{QStringLiteral("新月"), QStringLiteral("蛾眉月"), QStringLiteral("上弦月"), QStringLiteral("盈凸月"),
                                QStringLiteral("满月"), QStringLiteral("亏凸月"), QStringLiteral("下弦月"), QStringLiteral("残月")};
        for (int i = 0; i < 8; ++i) {
            // A step of 120 px leaves 32 px between neighbouring discs of radius 44. The first
            // disc starts at x = 26 and the last ends at 954, so both margins are 26 px.
            const double cx = 70 + i * 120, cy = 200, r = 44;
            const double phase = i / 8.0;                       // 0 new, 0.5 full
            // The sign of c tells a crescent (positive) from a gibbous moon (negative), and its
            // size gives the bulge of the terminator. For i = 1 it is 0.707, a half width of about
            // 31 px, which leaves a crescent 13 px thick at its middle.
            const double c = std::cos(2 * kPi * phase);          // terminator as an ellipse of half width r*|c|
            // Selects the lit side: right up to and including the full moon, left after it. At
            // phase 0.5 both arcs are half circles of the full radius, so the whole disc is lit.
            const bool waxing = phase <= 0.5;
            b += circle(cx, cy, r, QStringLiteral("#90A4AE"), 1.5, QStringLiteral("#37474F"));
            // The new moon keeps only the dark disc. With c = 1 both arcs would run along the same
            // edge and enclose nothing.
            if (i != 0) {
                // lit part: the half on the sun's side plus or minus the terminator ellipse
                const QString side = waxing ? QStringLiteral("1") : QStringLiteral("0");
                // Sweep flag of the return arc, from the bottom point back to the top. For a
                // crescent it is the opposite of side, so the arc comes back through the lit half
                // and cuts it down. For a gibbous moon it equals side, so the arc goes round
                // through the dark half and adds to the lit area.
                const QString inner = c > 0 ? (waxing ? QStringLiteral("0") : QStringLiteral("1")) : side;
                // Two arcs joining the disc's top and bottom points: the outer edge with radius
                // %3, then the terminator with half width %6. Each arg() fills the lowest number
                // still left, in all its places, so the calls must stay in the order %1 to %7. The
                // 0.01 minimum keeps the ellipse from vanishing at the quarters, where c is almost
                // zero and the terminator is in effect a straight line.
                b += QStringLiteral("<path d=\"M%1 %2 A%3 %3 0 0 %4 %1 %5 A%6 %3 0 0 %7 %1 %2 Z\" fill=\"#FFF59D\"/>\n")
                         .arg(cx)
                         .arg(cy - r)
                         .arg(r)
                         .arg(side)
                         .arg(cy + r)
                         .arg(std::max(0.01, std::abs(c) * r))
                         .arg(inner);
            }
            b += text(cx, 290, 22, names.at(i));
            // Both this list and names are read by the same index, so each needs eight entries in
            // the same order.
            b += text(cx, 320, 16, QStringLiteral("农历%1").arg(QStringList{QStringLiteral("初一"), QStringLiteral("初三"), QStringLiteral("初七、八"), QStringLiteral("十一"), QStringLiteral("十五、十六"), QStringLiteral("十九"), QStringLiteral("廿二、廿三"), QStringLiteral("廿六")}.at(i)),
                      QStringLiteral("middle"), QStringLiteral("#616161"));
        }
        p.push_back({QStringLiteral("moonphases"), 980, 400, b});
    }
    {   // Water's three states and the changes between them.
        QString b = sheet(880, 588, QStringLiteral("水的三态变化"));
        // Box centres. The boxes and their captions follow these points, but the arrows below use
        // fixed coordinates, so moving a point means moving its arrows too.
        const QPointF solid(180, 470), liquid(700, 470), gas(440, 170);
        b += rect(solid.x() - 90, solid.y() - 45, 180, 90, QStringLiteral("#1565C0"), 3, QStringLiteral("#E3F2FD"), 14) + text(solid.x(), solid.y() + 10, 28, QStringLiteral("冰（固态）"));
        b += rect(liquid.x() - 90, liquid.y() - 45, 180, 90, QStringLiteral("#1565C0"), 3, QStringLiteral("#BBDEFB"), 14) + text(liquid.x(), liquid.y() + 10, 28, QStringLiteral("水（液态）"));
        b += rect(gas.x() - 110, gas.y() - 45, 220, 90, QStringLiteral("#1565C0"), 3, QStringLiteral("#FFFFFF"), 14) + text(gas.x(), gas.y() + 10, 28, QStringLiteral("水蒸气（气态）"));
        // Orange arrows stand for changes that take up heat and blue ones for changes that give it
        // off. The ice box ends at 180 + 90 = 270 and the water box starts at 700 - 90 = 610, so
        // the arrows from 275 to 605 stop 5 px short of both.
        b += arrow(275, 455, 605, 455, QStringLiteral("#E65100"), 3) + text(440, 445, 22, QStringLiteral("熔化（吸热）"));
        b += arrow(605, 495, 275, 495, QStringLiteral("#1565C0"), 3) + text(440, 525, 22, QStringLiteral("凝固（放热）"));
        // The slanted arrows run in parallel pairs 50 px apart. The caption of the outer arrow
        // stands outside the pair and that of the inner arrow inside it, and the start or end
        // anchor makes the text grow away from the arrow or stop before it.
        b += arrow(680, 420, 520, 220, QStringLiteral("#E65100"), 3) + text(640, 300, 22, QStringLiteral("汽化（吸热）"), QStringLiteral("start"));
        b += arrow(470, 220, 630, 420, QStringLiteral("#1565C0"), 3) + text(520, 360, 22, QStringLiteral("液化"), QStringLiteral("start"));
        b += arrow(200, 420, 360, 220, QStringLiteral("#E65100"), 3) + text(240, 300, 22, QStringLiteral("升华（吸热）"), QStringLiteral("end"));
        b += arrow(410, 220, 250, 420, QStringLiteral("#1565C0"), 3) + text(345, 360, 22, QStringLiteral("凝华"), QStringLiteral("end"));
        p.push_back({QStringLiteral("waterstates"), 880, 588, b});
    }
    {   // The water cycle.
        QString b = sheet(880, 588, QStringLiteral("水循环"));
        // The land spans the full width and the sea is painted over its lower left part, so the
        // land has to come first.
        b += path(QStringLiteral("M0 470 L280 470 L420 300 L520 380 L600 470 L880 470 L880 588 L0 588 Z"), QStringLiteral("none"), 0, QStringLiteral("#A5D6A7"));
        b += rect(0, 490, 300, 98, QStringLiteral("none"), 0, QStringLiteral("#64B5F6")) + text(150, 560, 24, QStringLiteral("海洋"));
        b += circle(90, 130, 44, QStringLiteral("#F57F17"), 2, QStringLiteral("#FFD54F"));
        b += ellipse(460, 140, 120, 44, QStringLiteral("#90A4AE"), 2, QStringLiteral("#ECEFF1"));
        // Evaporation starts 20 px above the sea's surface at y = 490 and ends at x = 330, just
        // short of the cloud, whose left tip is at 460 - 120 = 340.
        b += arrow(150, 470, 330, 180, QStringLiteral("#1565C0"), 4) + text(200, 300, 24, QStringLiteral("蒸发"), QStringLiteral("end"));
        b += text(460, 148, 24, QStringLiteral("凝结成云"));
        // Rain starts at y = 200, below the cloud's lower edge at 184, and each stroke leans 10 px
        // to the left as it falls.
        for (int i = 0; i < 6; ++i)
            b += line(430 + i * 24, 200, 420 + i * 24, 240, QStringLiteral("#1565C0"), 3);
        b += text(620, 240, 24, QStringLiteral("降水"), QStringLiteral("start"));
        // The runoff ends exactly at the sea's right edge, x = 300, and 20 px below its surface.
        b += arrow(600, 480, 300, 510, QStringLiteral("#1565C0"), 4) + text(480, 465, 24, QStringLiteral("径流"));
        p.push_back({QStringLiteral("watercycle"), 880, 588, b});
    }
    {   // A simple circuit.
        QString b = sheet(800, 600, QStringLiteral("简单电路"));
        // The group moves the circuit down by 60 px to leave room at the top, and the height
        // passed is reduced by the same amount: 60 + 540 = 600. Change the two together, or the
        // drawing no longer fits the sheet.
        b += QStringLiteral("<g transform=\"translate(0 60)\">\n") + simpleCircuit(800, 540) + QStringLiteral("</g>\n");
        p.push_back({QStringLiteral("circuit"), 800, 600, b});
    }
    {   // The parts of a flowering plant.
        QString b = sheet(800, 700, QStringLiteral("植物的六大器官"));
        b += rect(0, 520, 800, 180, QStringLiteral("none"), 0, QStringLiteral("#D7CCC8"));
        // The stem rises from the soil line at y = 520. Its upper end at 180 disappears under the
        // two lowest petals, which are drawn later.
        b += path(QStringLiteral("M400 520 L400 180"), kGreen, 10);
        b += path(QStringLiteral("M400 520 q-40 60 -90 100 M400 520 q10 80 -10 140 M400 520 q50 50 100 90 M350 580 q-30 20 -50 20"), QStringLiteral("#8D6E63"), 5);
        // The two curves have opposite offsets, (-170, -10) and (170, 10), so the outline returns
        // to the stem at (400, 400) by itself. The second leaf is built the same way from (400,
        // 330).
        b += path(QStringLiteral("M400 400 q-120 -60 -170 -10 q80 40 170 10 Z"), kGreen, 3, QStringLiteral("#81C784"));
        b += path(QStringLiteral("M400 330 q120 -60 170 -10 q-80 40 -170 10 Z"), kGreen, 3, QStringLiteral("#81C784"));
        for (int i = 0; i < 5; ++i) {
            // Sine for x and minus cosine for y put the first petal straight above the centre, at
            // (400, 116), and the others clockwise from it. Neighbouring centres are about 40 px
            // apart, less than two radii of 22, so the petals overlap without gaps.
            const double a = i * 72 * kPi / 180;
            b += ellipse(400 + 34 * std::sin(a), 150 - 34 * std::cos(a), 22, 22, QStringLiteral("#C2185B"), 2, QStringLiteral("#F8BBD0"));
        }
        // The petals reach in to 34 - 22 = 12 px from the centre, so a disc of radius 16 drawn
        // after them hides their inner edges.
        b += circle(400, 150, 16, QStringLiteral("#F9A825"), 2, QStringLiteral("#FFEB3B"));
        // The stalk ends at (470, 490), about 13 px from the fruit's centre, and the fruit painted
        // afterwards covers that end.
        b += path(QStringLiteral("M400 440 q60 10 70 50"), kGreen, 4) + circle(478, 500, 20, QStringLiteral("#C62828"), 2, QStringLiteral("#EF5350"));
        b += ellipse(478, 500, 5, 8, QStringLiteral("none"), 0, QStringLiteral("#5D4037"));
        b += label(430, 150, 620, 130, QStringLiteral("花"), 28);
        b += label(250, 395, 130, 360, QStringLiteral("叶"), 28);
        b += label(400, 470, 180, 470, QStringLiteral("茎"), 28);
        b += label(460, 600, 640, 640, QStringLiteral("根"), 28);
        // This label is anchored 19 px from the fruit's centre, just inside its rim of 20, while
        // the seed's label is anchored at the centre itself. That keeps the two apart although
        // both parts share one middle.
        b += label(496, 494, 660, 460, QStringLiteral("果实"), 28);
        b += label(478, 500, 660, 540, QStringLiteral("种子"), 28);
        p.push_back({QStringLiteral("plantparts"), 800, 700, b});
    }
    {   // An insect's body: head, thorax, abdomen; three pairs of legs on the thorax.
        QString b = sheet(800, 600, QStringLiteral("昆虫的身体"));
        const QString body = QStringLiteral("#6D4C41");
        for (int i = 0; i < 3; ++i) {
            // The legs start 50 px apart on the body's midline, within the thorax, which spans 298
            // to 442. The factors of i spread them out: the feet end at x = 270, 380 and 490. The
            // two paths mirror each other above and below the midline.
            const double x = 340 + i * 50;
            b += path(QStringLiteral("M%1 330 L%2 250 L%3 200").arg(x).arg(x - 40 + i * 30).arg(x - 70 + i * 60), body, 4);
            b += path(QStringLiteral("M%1 330 L%2 410 L%3 470").arg(x).arg(x - 40 + i * 30).arg(x - 70 + i * 60), body, 4);
        }
        b += path(QStringLiteral("M400 320 C380 200 300 160 250 190 C300 230 360 290 400 320 Z"), QStringLiteral("#90A4AE"), 2, QStringLiteral("#ECEFF1"));
        b += path(QStringLiteral("M420 320 C440 200 520 160 570 190 C520 230 460 290 420 320 Z"), QStringLiteral("#90A4AE"), 2, QStringLiteral("#ECEFF1"));
        // Head, thorax and abdomen come after the legs and wings so that they cover the places
        // where those join the body.
        b += circle(250, 330, 42, body, 3, QStringLiteral("#8D6E63"));
        b += ellipse(370, 330, 72, 46, body, 3, QStringLiteral("#A1887F"));
        b += ellipse(560, 330, 120, 56, body, 3, QStringLiteral("#BCAAA4"));
        // Drawn after the head, with both feelers starting inside its radius of 42, so no gap
        // shows at their base.
        b += path(QStringLiteral("M225 300 Q190 220 150 200 M240 295 Q220 210 200 180"), body, 3);
        b += text(250, 430, 26, QStringLiteral("头")) + text(370, 440, 26, QStringLiteral("胸")) + text(560, 425, 26, QStringLiteral("腹"));
        b += label(160, 205, 110, 160, QStringLiteral("触角"), 24);
        b += label(300, 195, 250, 120, QStringLiteral("翅"), 24);
        b += label(320, 450, 300, 540, QStringLiteral("三对足"), 24);
        p.push_back({QStringLiteral("insect"), 800, 600, b});
    }
    {   // Light travels in straight lines: a lamp, an object and its shadow.
        QString b = sheet(880, 500, QStringLiteral("光的直线传播与影子"));
        // The ray over the object's top edge meets the ground where the shadow ends.
        const QPointF lamp(120, 110), top(450, 230);
        const double ground = 350;
        // Similar triangles: the ray drops 120 px over 330 px to the corner, so a drop of 240 px
        // to the ground takes 660 px and end is 120 + 660 = 780. The lamp must stay higher than
        // the corner; at equal height this would divide by zero.
        const double end = lamp.x() + (top.x() - lamp.x()) * (ground - lamp.y()) / (top.y() - lamp.y());
        b += circle(lamp.x(), lamp.y(), 30, QStringLiteral("#F57F17"), 3, QStringLiteral("#FFEB3B")) + text(lamp.x(), lamp.y() + 62, 22, QStringLiteral("光源"));
        b += rect(400, top.y(), 50, ground - top.y(), kInk, 3, QStringLiteral("#90A4AE")) + text(425, 385, 22, QStringLiteral("物体"));
        b += line(lamp.x(), lamp.y(), end, ground, QStringLiteral("#F9A825"), 2, true);
        // The shadow is an 8 px strip resting on the ground, from the object's right side to end.
        // The ground line is drawn after it and runs on to 840, past the shadow.
        b += rect(450, ground - 8, end - 450, 8, QStringLiteral("none"), 0, QStringLiteral("#424242"));
        b += line(60, ground, 840, ground, kInk, 3) + text((450 + end) / 2, 385, 22, QStringLiteral("影子"));
        p.push_back({QStringLiteral("shadow"), 880, 500, b});
    }
    {   // The earth's orbit and the seasons.
        QString b = sheet(980, 560, QStringLiteral("地球绕太阳公转"));
        b += seasonsOrbit(980, 560);
        p.push_back({QStringLiteral("earthorbit"), 980, 560, b});
    }
    {   // The simple machines and where they are met.
        QString b = sheet(880, 588, QStringLiteral("简单机械"));
        // The widths add up to 780, which from x = 50 leaves the same 50 px on the right of the
        // 880 px sheet. Every row needs one cell for each width.
        b += table(50, 90, {150, 360, 270}, 72,
                   {{QStringLiteral("机械"), QStringLiteral("特点"), QStringLiteral("生活中的例子")},
                    {QStringLiteral("杠杆"), QStringLiteral("有支点、用力点和阻力点"), QStringLiteral("撬棍、跷跷板")},
                    {QStringLiteral("滑轮"), QStringLiteral("定滑轮改变用力方向"), QStringLiteral("旗杆顶的滑轮")},
                    {QStringLiteral("轮轴"), QStringLiteral("轮大轴小，用在轮上省力"), QStringLiteral("方向盘、水龙头")},
                    {QStringLiteral("斜面"), QStringLiteral("坡度越小越省力"), QStringLiteral("盘山公路、螺丝钉")}},
                   23, QStringLiteral("#E3F2FD"));
        p.push_back({QStringLiteral("simplemachines"), 880, 588, b});
    }
    {   // Sound: how it is made and how fast it travels.
        QString b = sheet(880, 588, QStringLiteral("声音的产生和传播"));
        b += text(440, 110, 26, QStringLiteral("声音是由物体的振动产生的，需要介质才能传播，真空不能传声"));
        // Two columns of 250 starting at x = 190 end at 690, which centres the narrower table on
        // the sheet. The closing sentence at y = 520 stays clear of its four rows.
        b += table(190, 150, {250, 250}, 66,
                   {{QStringLiteral("介质"), QStringLiteral("声速（约）")},
                    {QStringLiteral("空气（15 ℃）"), QStringLiteral("340 m/s")},
                    {QStringLiteral("水"), QStringLiteral("1500 m/s")},
                    {QStringLiteral("钢铁"), QStringLiteral("5200 m/s")}},
                   24, QStringLiteral("#E3F2FD"));
        b += text(440, 520, 24, QStringLiteral("一般情况下，声音在固体中传得最快，气体中最慢"));
        p.push_back({QStringLiteral("sound"), 880, 588, b});
    }
    {   // Common rocks and their kinds.
        QString b = sheet(880, 588, QStringLiteral("常见的岩石"));
        b += table(50, 84, {160, 170, 450}, 62,
                   {{QStringLiteral("岩石"), QStringLiteral("类别"), QStringLiteral("特征")},
                    {QStringLiteral("花岗岩"), QStringLiteral("岩浆岩"), QStringLiteral("有颗粒，坚硬，常见灰白带黑点")},
                    {QStringLiteral("玄武岩"), QStringLiteral("岩浆岩"), QStringLiteral("黑色，常有气孔")},
                    {QStringLiteral("砂岩"), QStringLiteral("沉积岩"), QStringLiteral("由砂粒胶结而成")},
                    {QStringLiteral("页岩"), QStringLiteral("沉积岩"), QStringLiteral("呈薄片状，可能有化石")},
                    {QStringLiteral("石灰岩"), QStringLiteral("沉积岩"), QStringLiteral("遇稀盐酸冒气泡")},
                    {QStringLiteral("大理岩"), QStringLiteral("变质岩"), QStringLiteral("由石灰岩变质而成，可磨光")}},
                   22, QStringLiteral("#EFEBE9"));
        p.push_back({QStringLiteral("rocks"), 880, 588, b});
    }
    {   // Magnets: two poles, like poles repel, unlike poles attract.
        QString b = sheet(880, 500, QStringLiteral("磁铁的性质"));
        const QString red = QStringLiteral("#E53935");
        const QString blue = QStringLiteral("#1E88E5");
        // Draws one bar of 200 by 60 px from two halves, with its top left corner at (x, y).
        // northFirst puts the red N half on the left; the colour follows the pole, so S is blue on
        // either side.
        auto magnet = [&](double x, double y, bool northFirst) {
            QString m = rect(x, y, 100, 60, kInk, 2, northFirst ? red : blue);
            m += rect(x + 100, y, 100, 60, kInk, 2, northFirst ? blue : red);
            m += text(x + 50, y + 42, 32, northFirst ? QStringLiteral("N") : QStringLiteral("S"), QStringLiteral("middle"),
                      QStringLiteral("#FFFFFF"), true);
            m += text(x + 150, y + 42, 32, northFirst ? QStringLiteral("S") : QStringLiteral("N"), QStringLiteral("middle"),
                      QStringLiteral("#FFFFFF"), true);
            return m;
        };
        // With N first on both bars, the left one turns its S end at x = 260 towards the N end of
        // the other at x = 420, and the arrows in the gap point at each other.
        b += magnet(60, 110, true) + magnet(420, 110, true);
        b += arrow(300, 140, 340, 140, kInk, 3, 10) + arrow(400, 140, 360, 140, kInk, 3, 10);
        b += text(740, 150, 26, QStringLiteral("异极相吸"), QStringLiteral("start"), kGreen, true);
        // Turning the second bar round brings S to face S, and the arrows now point away from each
        // other.
        b += magnet(60, 240, true) + magnet(420, 240, false);
        b += arrow(320, 270, 280, 270, kInk, 3, 10) + arrow(380, 270, 415, 270, kInk, 3, 10);
        b += text(740, 280, 26, QStringLiteral("同极相斥"), QStringLiteral("start"), red, true);
        b += text(440, 380, 24, QStringLiteral("磁铁能吸引铁一类的物质；每块磁铁都有 N、S 两极"));
        b += text(440, 430, 24, QStringLiteral("能自由转动的磁铁静止时，N 极指北，S 极指南"));
        p.push_back({QStringLiteral("magnets"), 880, 500, b});
    }
    {   // The nutrients in food.
        QString b = sheet(880, 588, QStringLiteral("食物中的营养"));
        b += table(50, 84, {170, 330, 280}, 62,
                   {{QStringLiteral("营养成分"), QStringLiteral("主要作用"), QStringLiteral("含量多的食物")},
                    {QStringLiteral("糖类"), QStringLiteral("提供能量"), QStringLiteral("米饭、面条、馒头")},
                    {QStringLiteral("蛋白质"), QStringLiteral("构成身体，促进生长"), QStringLiteral("鱼、肉、蛋、豆类")},
                    {QStringLiteral("脂肪"), QStringLiteral("储存能量"), QStringLiteral("油、肥肉、坚果")},
                    {QStringLiteral("维生素"), QStringLiteral("维持身体健康"), QStringLiteral("蔬菜、水果")},
                    {QStringLiteral("矿物质"), QStringLiteral("构成骨骼等"), QStringLiteral("奶、海带、动物肝脏")},
                    {QStringLiteral("水"), QStringLiteral("运输养分，调节体温"), QStringLiteral("饮水、汤、水果")}},
                   22, QStringLiteral("#FFF8E1"));
        p.push_back({QStringLiteral("nutrients"), 880, 588, b});
    }
    {   // The three ways heat travels.
        QString b = sheet(880, 440, QStringLiteral("热的传递"));
        b += table(50, 90, {150, 360, 270}, 76,
                   {{QStringLiteral("方式"), QStringLiteral("特点"), QStringLiteral("例子")},
                    {QStringLiteral("热传导"), QStringLiteral("沿着物体从热处传到冷处"), QStringLiteral("铁勺放入热水变烫")},
                    {QStringLiteral("热对流"), QStringLiteral("液体或气体流动传递热量"), QStringLiteral("烧水时水的翻滚")},
                    {QStringLiteral("热辐射"), QStringLiteral("不需要介质，直接向外发射"), QStringLiteral("晒太阳感到温暖")}},
                   23, QStringLiteral("#FFEBEE"));
        p.push_back({QStringLiteral("heat"), 880, 440, b});
    }
    return p;
}

} // namespace svgkit
