// Physics: formula cards and the apparatus of school experiments: the circuit
// symbols of GB/T 4728 (IEC 60617) and simple, labelled line drawings.
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {

// Used for the frame and formula of the cards, for glass outlines, field lines and the south poles
// of the magnets.
const QString kBlue = QStringLiteral("#2F6FDE");

// A formula card of 880 x 588: the law's name, the formula and what each
// letter stands for, with its SI unit.
Picture formula(const QString& stem, const QString& name, const QString& formula, const QStringList& letters)
{
    // The frame is inset by 4 because its stroke straddles the edge; drawn from 0, half of its
    // width would fall outside the 880 x 588 picture.
    QString b = rect(4, 4, 872, 580, kBlue, 4, QStringLiteral("#FFFFFF"), 16);
    b += text(440, 90, 44, name, QStringLiteral("middle"), kInk, true);
    b += text(440, 230, 96, formula, QStringLiteral("middle"), kBlue);
    // Each letter takes one line, 58 apart, so the three entries of the cards below stand at 330,
    // 388 and 446. A fifth would stand at 562, just above the frame, and a sixth at 620, outside
    // the picture. Nothing here checks the length of the list.
    double y = 330;
    for (const QString& l : letters) {
        b += text(120, y, 34, l, QStringLiteral("start"));
        y += 58;
    }
    return {stem, 880, 588, b};
}

// An apparatus picture of 400 x 400, its name underneath.
Picture apparatus(const QString& stem, const QString& name, const QString& body)
{
    // Later elements cover earlier ones, so the white ground comes first, then the body, then the
    // name. The name's baseline is at 375 with size 32, so a body that reaches below about 345
    // runs into it.
    return {stem, 400, 400,
            rect(0, 0, 400, 400, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF")) + body + text(200, 375, 32, name)};
}

// A circuit symbol on a wire from x 60 to 340 at y 180; the symbol's body
// stands between left and right.
QString wire(double left, double right)
{
    // The two pieces stop at left and right and leave the gap empty, so the body needs no fill to
    // hide a wire. The values must match the outline of the body: wire(140, 260) fits a circle of
    // radius 60 about x 200. The callers keep the gap symmetrical about x 200.
    return line(60, 180, left, 180, kInk, 5) + line(right, 180, 340, 180, kInk, 5);
}

// The shared form of the round instruments, which differ only in their letter. The circle touches
// the ends of the wire at 140 and 260, and the baseline lies 20 below the centre to set the letter
// in the middle.
QString meter(const QString& letter)
{
    return wire(140, 260) + circle(200, 180, 60, kInk, 5, QStringLiteral("#FFFFFF"))
        + text(200, 200, 56, letter, QStringLiteral("middle"), kInk, true);
}

} // namespace

// It stands outside the unnamed namespace and can therefore be linked from other files. The loop
// scales with width and height, but the lamp, the cell plates and the lever have fixed pixel
// sizes. The loop is half the height tall, so the height must exceed 160 for the lamp of radius 40
// to fit between the upper and the lower wire.
QString simpleCircuit(int width, int height)
{
    // Cell at the left, switch on top, lamp at the right; one loop of wire.
    const double l = width * 0.28, r = width * 0.72, t = height * 0.22, btm = height * 0.72;
    // Cell and lamp share this middle height. For 400 x 340 the loop runs from x 112 to 288 and
    // from y 74.8 to 244.8, with cy at 159.8.
    const double cy = (t + btm) / 2;
    QString b;
    // The upper wire is left open between 42% and 58% of the width, which is 168 to 232 at a width
    // of 400. The contacts are drawn afterwards, so that their white discs cover the wire ends.
    b += line(l, t, width * 0.42, t, kInk, 5) + line(width * 0.58, t, r, t, kInk, 5);
    // switch: a lever from the left contact, open
    b += circle(width * 0.42, t, 6, kInk, 3, QStringLiteral("#FFFFFF")) + circle(width * 0.58, t, 6, kInk, 3, QStringLiteral("#FFFFFF"));
    // The lever ends 40 above the wire and short of the right contact, so the circuit is shown
    // open.
    b += line(width * 0.42, t, width * 0.56, t - 40, kInk, 5);
    // The wire on the right stops 40 above and below the middle, at the rim of the lamp.
    b += line(r, t, r, cy - 40, kInk, 5) + line(r, cy + 40, r, btm, kInk, 5);
    b += circle(r, cy, 40, kInk, 5, QStringLiteral("#FFFFFF"));
    // 28 is about 40 / √2, so the arms of the cross end on the circle. A new lamp radius needs a
    // new value here, and in the gap of the wire as well.
    b += line(r - 28, cy - 28, r + 28, cy + 28, kInk, 5) + line(r - 28, cy + 28, r + 28, cy - 28, kInk, 5);
    b += line(l, btm, r, btm, kInk, 5);
    // The wire on the left stops at the two plates, 14 above and below the middle, and leaves the
    // space between them empty.
    b += line(l, t, l, cy - 14, kInk, 5) + line(l, cy + 14, l, btm, kInk, 5);
    // The long thin plate is the positive pole by convention, the short thick one the negative.
    // Swapping their lengths would turn the cell round.
    b += line(l - 40, cy - 14, l + 40, cy - 14, kInk, 4) + line(l - 20, cy + 14, l + 20, cy + 14, kInk, 10);
    // The label of the cell ends at its x and that of the lamp starts there, so longer words grow
    // away from the drawing.
    b += text(l - 48, cy + 10, 24, QStringLiteral("电源"), QStringLiteral("end"));
    b += text(width * 0.5, t - 56, 28, QStringLiteral("开关"));
    b += text(r + 48, cy + 10, 24, QStringLiteral("灯泡"), QStringLiteral("start"));
    return b;
}

std::vector<Picture> physics()
{
    // The stems are grouped by prefix: f_ for formula cards, s_ for circuit symbols and a_ for
    // apparatus. They differ from one another, and a new one should keep to that. The pictures
    // come out in the order in which they are appended, with the tab arrows last.
    std::vector<Picture> p;
    p.push_back(formula(QStringLiteral("f_speed"), QStringLiteral("速度"), QStringLiteral("v = s / t"),
                        {QStringLiteral("v 速度，单位 m/s"), QStringLiteral("s 路程，单位 m"), QStringLiteral("t 时间，单位 s")}));
    p.push_back(formula(QStringLiteral("f_density"), QStringLiteral("密度"), QStringLiteral("ρ = m / V"),
                        {QStringLiteral("ρ 密度，单位 kg/m³"), QStringLiteral("m 质量，单位 kg"),
                         QStringLiteral("V 体积，单位 m³")}));
    p.push_back(formula(QStringLiteral("f_gravity"), QStringLiteral("重力"), QStringLiteral("G = mg"),
                        {QStringLiteral("G 重力，单位 N"), QStringLiteral("m 质量，单位 kg"),
                         QStringLiteral("g ≈ 9.8 N/kg")}));
    // Case matters in these cards: the small p here is pressure, while the capital P further down
    // is power. In the same way v is speed and V volume.
    p.push_back(formula(QStringLiteral("f_pressure"), QStringLiteral("压强"), QStringLiteral("p = F / S"),
                        {QStringLiteral("p 压强，单位 Pa"), QStringLiteral("F 压力，单位 N"), QStringLiteral("S 受力面积，单位 m²")}));
    p.push_back(formula(QStringLiteral("f_ohm"), QStringLiteral("欧姆定律"), QStringLiteral("I = U / R"),
                        {QStringLiteral("I 电流，单位 A"), QStringLiteral("U 电压，单位 V"), QStringLiteral("R 电阻，单位 Ω")}));
    p.push_back(formula(QStringLiteral("f_power"), QStringLiteral("电功率"), QStringLiteral("P = UI"),
                        {QStringLiteral("P 电功率，单位 W"), QStringLiteral("U 电压，单位 V"), QStringLiteral("I 电流，单位 A")}));

    // Circuit symbols.
    p.push_back(apparatus(QStringLiteral("s_cell"), QStringLiteral("电池"),
                          wire(185, 215) + line(185, 110, 185, 250, kInk, 5) + line(215, 145, 215, 215, kInk, 12)));
    // Two cells in series: in both pairs the long thin plate is on the left, so the poles point
    // the same way. The line from 170 to 230 bridges the space between the pairs, and the outer
    // plates stand at the wire ends, 140 and 260.
    p.push_back(apparatus(QStringLiteral("s_battery"), QStringLiteral("电池组"),
                          wire(140, 260) + line(140, 110, 140, 250, kInk, 5) + line(170, 145, 170, 215, kInk, 12)
                              + line(170, 180, 230, 180, kInk, 3, true) + line(230, 110, 230, 250, kInk, 5)
                              + line(260, 145, 260, 215, kInk, 12)));
    // The lever starts at the left contact and ends at (250, 120), 60 above the wire, so the
    // switch is open.
    p.push_back(apparatus(QStringLiteral("s_switch"), QStringLiteral("开关"),
                          wire(140, 260) + circle(140, 180, 7, kInk, 4, QStringLiteral("#FFFFFF"))
                              + circle(260, 180, 7, kInk, 4, QStringLiteral("#FFFFFF")) + line(140, 180, 250, 120, kInk, 5)));
    // The cross reaches 42 from the centre in both directions, about 60 / √2, so its arms end on
    // the circle.
    p.push_back(apparatus(QStringLiteral("s_lamp"), QStringLiteral("灯泡"),
                          wire(140, 260) + circle(200, 180, 60, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(158, 138, 242, 222, kInk, 5) + line(158, 222, 242, 138, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_resistor"), QStringLiteral("电阻"),
                          wire(125, 275) + rect(125, 155, 150, 50, kInk, 5, QStringLiteral("#FFFFFF"))));
    // The tip of the arrow touches the upper edge of the resistor at y 155. From the top of the
    // slider the line goes right to x 300 and down to the wire at y 180, which ties the slider to
    // the right-hand terminal.
    p.push_back(apparatus(QStringLiteral("s_rheostat"), QStringLiteral("滑动变阻器"),
                          wire(125, 275) + rect(125, 155, 150, 50, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(200, 90, 200, 135, kInk, 5)
                              + polygon({QPointF(200, 155), QPointF(188, 132), QPointF(212, 132)}, kInk, 1, kInk)
                              + line(200, 90, 300, 90, kInk, 5) + line(300, 90, 300, 180, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_ammeter"), QStringLiteral("电流表"), meter(QStringLiteral("A"))));
    p.push_back(apparatus(QStringLiteral("s_voltmeter"), QStringLiteral("电压表"), meter(QStringLiteral("V"))));
    p.push_back(apparatus(QStringLiteral("s_galvanometer"), QStringLiteral("灵敏电流计"), meter(QStringLiteral("G"))));
    p.push_back(apparatus(QStringLiteral("s_motor"), QStringLiteral("电动机"), meter(QStringLiteral("M"))));
    // The line through the fuse must follow the rectangle, whose white fill would hide it. That
    // continuous line is what sets the symbol apart from the resistor.
    p.push_back(apparatus(QStringLiteral("s_fuse"), QStringLiteral("保险丝"),
                          wire(135, 265) + rect(135, 160, 130, 40, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(135, 180, 265, 180, kInk, 3)));
    // Two equal plates, 24 apart, with the wires ending on them. Plates of unequal length would
    // read as a cell.
    p.push_back(apparatus(QStringLiteral("s_capacitor"), QStringLiteral("电容器"),
                          wire(188, 212) + line(188, 120, 188, 240, kInk, 6) + line(212, 120, 212, 240, kInk, 6)));
    // The triangle points along the direction of conduction, here from left to right, at the bar
    // by x 240. Mirroring only one of the two would change the meaning of the symbol.
    p.push_back(apparatus(QStringLiteral("s_diode"), QStringLiteral("二极管"),
                          wire(160, 240) + polygon({QPointF(160, 135), QPointF(160, 225), QPointF(235, 180)}, kInk, 5,
                                                   QStringLiteral("#FFFFFF"))
                              + line(240, 135, 240, 225, kInk, 6)));
    // The diode again, with two parallel arrows that both run 35 to the right and 40 up. Pointing
    // away from the symbol they mean emitted light; turned inwards they would mean a photodiode.
    p.push_back(apparatus(QStringLiteral("s_led"), QStringLiteral("发光二极管"),
                          wire(160, 240) + polygon({QPointF(160, 135), QPointF(160, 225), QPointF(235, 180)}, kInk, 5,
                                                   QStringLiteral("#FFFFFF"))
                              + line(240, 135, 240, 225, kInk, 6) + arrow(215, 125, 250, 85, kInk, 4, 16)
                              + arrow(240, 140, 275, 100, kInk, 4, 16)));
    // The dot is what says that the wires are joined. The counterpart s_crossing has no dot and
    // carries one wire over the other in an arc.
    p.push_back(apparatus(QStringLiteral("s_junction"), QStringLiteral("导线连接"),
                          line(60, 180, 340, 180, kInk, 5) + line(200, 60, 200, 300, kInk, 5)
                              + circle(200, 180, 11, kInk, 0, kInk)));
    // The height passed is 340, not 400, which keeps the loop clear of the name: its lower wire
    // lies at 0.72 * 340 = 244.8.
    p.push_back(apparatus(QStringLiteral("s_circuit"), QStringLiteral("简单电路"), simpleCircuit(400, 340)));

    // Optics.
    p.push_back(apparatus(QStringLiteral("a_convex"), QStringLiteral("凸透镜"),
                          path(QStringLiteral("M200 40 Q260 180 200 320 Q140 180 200 40 Z"), kBlue, 5, QStringLiteral("#EAF3FB"))
                              + line(40, 180, 360, 180, QStringLiteral("#888888"), 2, true)
                              + circle(110, 180, 5, kInk, 0, kInk) + circle(290, 180, 5, kInk, 0, kInk)
                              + text(110, 215, 24, QStringLiteral("F")) + text(290, 215, 24, QStringLiteral("F"))));
    // The control points at x 200 pull both faces inwards. A quadratic curve goes only half of the
    // way to its control point, so the glass is 80 wide at the rims and 40 in the middle, from 180
    // to 220.
    p.push_back(apparatus(QStringLiteral("a_concave"), QStringLiteral("凹透镜"),
                          path(QStringLiteral("M160 40 L240 40 Q200 180 240 320 L160 320 Q200 180 160 40 Z"), kBlue, 5,
                               QStringLiteral("#EAF3FB"))
                              + line(40, 180, 360, 180, QStringLiteral("#888888"), 2, true)));
    {
        QString hatch;
        // Eleven short strokes on the right mark the back of the mirror, so the rays have to stay
        // on its left. Both rays cover 136 across and 90 down, which makes the angles to the
        // normal at y 180 equal. The incoming one stops at 196, so its head doesn't run into the
        // mirror line.
        for (int y = 60; y <= 300; y += 24)
            hatch += line(200, y, 222, y - 18, kInk, 3);
        p.push_back(apparatus(QStringLiteral("a_mirror"), QStringLiteral("平面镜"),
                              line(200, 50, 200, 310, kInk, 6) + hatch + arrow(60, 90, 196, 180, QStringLiteral("#D0342C"), 4)
                                  + arrow(200, 180, 64, 270, QStringLiteral("#D0342C"), 4)
                                  + line(80, 180, 200, 180, QStringLiteral("#888888"), 2, true)));
    }
    p.push_back(apparatus(QStringLiteral("a_prism"), QStringLiteral("三棱镜"),
                          polygon({QPointF(200, 50), QPointF(330, 300), QPointF(70, 300)}, kBlue, 5, QStringLiteral("#EAF3FB"))));
    // Magnets.
    p.push_back(apparatus(QStringLiteral("a_barmagnet"), QStringLiteral("条形磁铁"),
                          rect(60, 140, 140, 80, kInk, 4, QStringLiteral("#D0342C")) + rect(200, 140, 140, 80, kInk, 4, kBlue)
                              + text(130, 196, 48, QStringLiteral("N"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)
                              + text(270, 196, 48, QStringLiteral("S"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)));
    // The outer arc has radius 90 and sweep 1, the inner one radius 30 and sweep 0, because the
    // outline comes back from right to left; both pass over the top about (200, 170). The legs are
    // therefore 60 wide, and the coloured rectangles cover exactly their ends.
    p.push_back(apparatus(QStringLiteral("a_umagnet"), QStringLiteral("蹄形磁铁"),
                          path(QStringLiteral("M110 300 L110 170 A90 90 0 0 1 290 170 L290 300 L230 300 L230 170 A30 30 0 0 0 170 170 "
                                              "L170 300 Z"),
                               kInk, 4, QStringLiteral("#9E9E9E"))
                              + rect(110, 240, 60, 60, kInk, 4, QStringLiteral("#D0342C"))
                              + rect(230, 240, 60, 60, kInk, 4, kBlue)
                              + text(140, 284, 36, QStringLiteral("N"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)
                              + text(260, 284, 36, QStringLiteral("S"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)));
    // The two halves share the base from 178 to 222 at y 180 and are both 110 long, within a ring
    // of radius 120. The pivot is drawn after them to cover the joint. The letter N stands outside
    // the ring.
    p.push_back(apparatus(QStringLiteral("a_needle"), QStringLiteral("小磁针"),
                          circle(200, 180, 120, kInk, 4, QStringLiteral("#FFFFFF"))
                              + polygon({QPointF(200, 70), QPointF(222, 180), QPointF(178, 180)}, kInk, 2, QStringLiteral("#D0342C"))
                              + polygon({QPointF(200, 290), QPointF(222, 180), QPointF(178, 180)}, kInk, 2, kBlue)
                              + circle(200, 180, 8, kInk, 0, kInk) + text(200, 52, 30, QStringLiteral("N"))));
    // Mechanics.
    p.push_back(apparatus(QStringLiteral("a_fixedpulley"), QStringLiteral("定滑轮"),
                          line(120, 40, 280, 40, kInk, 6) + line(200, 40, 200, 120, kInk, 5)
                              + circle(200, 130, 50, kInk, 5, QStringLiteral("#EAF3FB")) + circle(200, 130, 6, kInk, 0, kInk)
                              + line(150, 130, 150, 300, kInk, 3) + line(250, 130, 250, 250, kInk, 3)
                              + rect(120, 300, 60, 40, kInk, 4, QStringLiteral("#BDBDBD")) + arrow(250, 250, 250, 320, QStringLiteral("#D0342C"), 4)
                              + text(275, 300, 28, QStringLiteral("F"), QStringLiteral("start"))));
    // The rope runs down at x 140 and up at x 240, the left and right edges of a wheel of radius
    // 50 about x 190. The left part is tied to the beam and the right part is pulled upwards. The
    // load hangs from the axle, so it moves with the wheel and both parts of the rope carry it.
    p.push_back(apparatus(QStringLiteral("a_movablepulley"), QStringLiteral("动滑轮"),
                          line(100, 40, 200, 40, kInk, 6) + line(140, 40, 140, 200, kInk, 3)
                              + circle(190, 200, 50, kInk, 5, QStringLiteral("#EAF3FB")) + circle(190, 200, 6, kInk, 0, kInk)
                              + line(240, 200, 240, 80, kInk, 3) + arrow(240, 120, 240, 60, QStringLiteral("#D0342C"), 4)
                              + line(190, 200, 190, 280, kInk, 4) + rect(160, 280, 60, 45, kInk, 4, QStringLiteral("#BDBDBD"))
                              + text(262, 100, 28, QStringLiteral("F"), QStringLiteral("start"))));
    // The pivot is at x 160, so the arms are 100 for F₁ and 170 for F₂. At balance F₁ * 100 = F₂ *
    // 170, which makes F₁ the larger force. The arrows end at 195, just above the beam, which is 8
    // thick about y 200.
    p.push_back(apparatus(QStringLiteral("a_lever"), QStringLiteral("杠杆"),
                          line(40, 200, 360, 200, kInk, 8)
                              + polygon({QPointF(160, 206), QPointF(130, 270), QPointF(190, 270)}, kInk, 4, QStringLiteral("#BDBDBD"))
                              + text(160, 300, 24, QStringLiteral("支点 O")) + arrow(60, 120, 60, 195, QStringLiteral("#D0342C"), 4)
                              + arrow(330, 120, 330, 195, QStringLiteral("#D0342C"), 4) + text(60, 110, 26, QStringLiteral("F₁"))
                              + text(330, 110, 26, QStringLiteral("F₂"))));
    // The slope rises 200 over 300, and atan(200 / 300) is about 33.7°. The block is written as
    // raw SVG to carry that rotation, taken about its own centre, (190 + 30, 150 + 22). If a
    // corner of the wedge moves, the angle and the position of the block have to be worked out
    // again.
    p.push_back(apparatus(QStringLiteral("a_incline"), QStringLiteral("斜面"),
                          polygon({QPointF(50, 310), QPointF(350, 310), QPointF(350, 110)}, kInk, 4, QStringLiteral("#EAF3FB"))
                              + QStringLiteral("<rect x=\"190\" y=\"150\" width=\"60\" height=\"44\" fill=\"#BDBDBD\" stroke=\"#222222\" "
                                               "stroke-width=\"4\" transform=\"rotate(-33.7 220 172)\"/>\n")
                              + text(120, 300, 24, QStringLiteral("θ"))));
    {
        QString scale;
        // One newton takes 36 pixels, from 0 at y 100 to 5 at y 280. The red pointer of the
        // picture is at y 180, a reading of (180 - 100) / 36, about 2.2 N.
        for (int i = 0; i <= 5; ++i)
            scale += line(175, 100 + i * 36, 190, 100 + i * 36, kInk, 2) + text(165, 108 + i * 36, 18, QString::number(i), QStringLiteral("end"));
        p.push_back(apparatus(QStringLiteral("a_springscale"), QStringLiteral("弹簧测力计"),
                              circle(200, 40, 14, kInk, 4) + rect(155, 60, 90, 230, kInk, 4, QStringLiteral("#FFF8E1"), 10) + scale
                                  + path(QStringLiteral("M210 80 l15 8 l-30 8 l30 8 l-30 8 l30 8 l-30 8 l15 8"), kInk, 3)
                                  + line(210, 144, 210, 180, kInk, 3) + line(195, 180, 225, 180, QStringLiteral("#D0342C"), 4)
                                  + line(210, 290, 210, 320, kInk, 3) + path(QStringLiteral("M210 320 q0 18 -14 18"), kInk, 3)
                                  + text(225, 282, 18, QStringLiteral("N"))));
    }
    // The pans hang at the same height, 100 to either side of the post, and the red pointer stands
    // upright, so the balance is shown at rest.
    p.push_back(apparatus(QStringLiteral("a_balance"), QStringLiteral("托盘天平"),
                          rect(60, 290, 280, 24, kInk, 4, QStringLiteral("#BDBDBD")) + line(200, 290, 200, 150, kInk, 6)
                              + line(80, 150, 320, 150, kInk, 6) + polygon({QPointF(200, 132), QPointF(192, 150), QPointF(208, 150)}, kInk, 2, kInk)
                              + line(100, 150, 100, 210, kInk, 4) + line(300, 150, 300, 210, kInk, 4)
                              + ellipse(100, 214, 62, 12, kInk, 4, QStringLiteral("#EAF3FB"))
                              + ellipse(300, 214, 62, 12, kInk, 4, QStringLiteral("#EAF3FB"))
                              + line(200, 150, 200, 118, QStringLiteral("#D0342C"), 3)));
    {
        QString ticks;
        // The marks are 32 apart, from x 40 to 360. Those at 0, 5 and 10 are longer and carry a
        // number. The QString() in the other branch gives both sides of the conditional the same
        // type.
        for (int i = 0; i <= 10; ++i)
            ticks += line(40 + i * 32, 160, 40 + i * 32, i % 5 == 0 ? 200 : 185, kInk, 2)
                + (i % 5 == 0 ? text(40 + i * 32, 225, 20, QString::number(i)) : QString());
        p.push_back(apparatus(QStringLiteral("a_ruler"), QStringLiteral("刻度尺"),
                              rect(20, 160, 370, 80, kInk, 4, QStringLiteral("#FFF8E1")) + ticks + text(385, 195, 16, QStringLiteral("cm"), QStringLiteral("end"))));
    }
    {
        QString ticks;
        // Two pixels stand for one degree: -20 is at y 280, 0 at 240 and 100 at 40. The numbers
        // are set 6 lower than their marks, so that they look centred on them.
        for (int t = -20; t <= 100; t += 10)
            ticks += line(215, 280 - (t + 20) * 2, 235, 280 - (t + 20) * 2, kInk, 2)
                + text(245, 286 - (t + 20) * 2, 18, QString::number(t), QStringLiteral("start"));
        // The red column starts at y 180, which on this scale is (280 - 180) / 2 - 20 = 30 °C. It
        // reaches down to 320, the centre of the bulb, and is drawn after tube and bulb so that it
        // covers the outline between them.
        p.push_back(apparatus(QStringLiteral("a_thermometer"), QStringLiteral("温度计"),
                              rect(185, 20, 30, 290, kInk, 4, QStringLiteral("#FFFFFF"), 15) + circle(200, 320, 26, kInk, 4, QStringLiteral("#D0342C"))
                                  + rect(194, 180, 12, 140, QStringLiteral("none"), 0, QStringLiteral("#D0342C")) + ticks
                                  + text(160, 60, 22, QStringLiteral("°C"), QStringLiteral("end"))));
    }
    p.push_back(apparatus(QStringLiteral("a_tuningfork"), QStringLiteral("音叉"),
                          path(QStringLiteral("M160 50 L160 200 Q160 250 200 250 Q240 250 240 200 L240 50"), kInk, 14)
                              + line(200, 250, 200, 330, kInk, 14)
                              + path(QStringLiteral("M120 90 q-15 25 0 50 M100 80 q-22 35 0 70 M280 90 q15 25 0 50 M300 80 q22 35 0 70"),
                                     kBlue, 3)));
    // The dial is built by a lambda called on the spot, which lets a loop stand inside the
    // expression. The hand and its hub follow the marks and lie on top of them.
    p.push_back(apparatus(QStringLiteral("a_stopwatch"), QStringLiteral("秒表"),
                          rect(185, 30, 30, 24, kInk, 4, QStringLiteral("#BDBDBD")) + circle(200, 190, 130, kInk, 6, QStringLiteral("#FFFFFF"))
                              + [] {
                                    QString t;
                                    for (int i = 0; i < 60; ++i) {
                                        // One mark per second, 6° apart and clockwise from the
                                        // top. They all end at radius 124, inside the ring; every
                                        // fifth begins at 105 instead of 116 and is thicker. For i
                                        // = 15 the line runs from (305, 190) to (324, 190).
                                        const double a = i * 6 * kPi / 180;
                                        const double r0 = i % 5 == 0 ? 105 : 116;
                                        t += line(200 + r0 * std::sin(a), 190 - r0 * std::cos(a), 200 + 124 * std::sin(a),
                                                  190 - 124 * std::cos(a), kInk, i % 5 == 0 ? 3 : 1.5);
                                    }
                                    return t;
                                }()
                              + line(200, 190, 200, 90, QStringLiteral("#D0342C"), 4) + circle(200, 190, 8, kInk, 0, kInk)));
    // More circuit symbols.
    p.push_back(apparatus(QStringLiteral("s_bell"), QStringLiteral("电铃"),
                          wire(140, 260) + path(QStringLiteral("M140 180 A60 60 0 0 1 260 180 Z"), kInk, 5, QStringLiteral("#FFFFFF"))));
    // The t commands mirror the control point of the piece before, so the humps alternate up and
    // down. Four pieces of 20 make two full periods, from x 160 to 240, centred in the circle.
    p.push_back(apparatus(QStringLiteral("s_ac"), QStringLiteral("交流电源"),
                          wire(140, 260) + circle(200, 180, 60, kInk, 5, QStringLiteral("#FFFFFF"))
                              + path(QStringLiteral("M160 180 q10 -34 20 0 t20 0 t20 0 t20 0"), kInk, 4)));
    // The horizontal wire passes over the other in a half circle of radius 18, from x 182 to 218.
    // There is no dot, since a dot would mean a connection.
    p.push_back(apparatus(QStringLiteral("s_crossing"), QStringLiteral("导线交叉不相连"),
                          path(QStringLiteral("M60 180 L182 180 A18 18 0 0 1 218 180 L340 180"), kInk, 5)
                              + line(200, 60, 200, 300, kInk, 5)));
    // Only one lead comes in, from above, so wire() doesn't fit here. The bars shorten from 140 to
    // 90 to 40, all centred on x 200.
    p.push_back(apparatus(QStringLiteral("s_earth"), QStringLiteral("接地"),
                          line(200, 70, 200, 190, kInk, 5) + line(130, 190, 270, 190, kInk, 6) + line(155, 220, 245, 220, kInk, 6)
                              + line(180, 250, 220, 250, kInk, 6)));
    // Four half circles, each 45 wide, lead from 110 to 290, the gap left by wire(). The radius
    // must be half of the width, 22.5, for true half circles; a larger one would flatten them.
    p.push_back(apparatus(QStringLiteral("s_inductor"), QStringLiteral("电感线圈"),
                          wire(110, 290)
                              + path(QStringLiteral("M110 180 a22.5 22.5 0 0 1 45 0 a22.5 22.5 0 0 1 45 0 a22.5 22.5 0 0 1 45 0 "
                                                    "a22.5 22.5 0 0 1 45 0"),
                                     kInk, 5)));
    // The sweep flags differ so that both windings bulge towards the core: the upper one down to
    // 162.5, the lower one up to 217.5. The core lines at 182 and 198 lie between them. Each
    // winding has its own two leads, which is why wire() isn't used.
    p.push_back(apparatus(QStringLiteral("s_transformer"), QStringLiteral("变压器"),
                          path(QStringLiteral("M110 140 a22.5 22.5 0 0 0 45 0 a22.5 22.5 0 0 0 45 0 a22.5 22.5 0 0 0 45 0 "
                                              "a22.5 22.5 0 0 0 45 0"),
                               kInk, 5)
                              + path(QStringLiteral("M110 240 a22.5 22.5 0 0 1 45 0 a22.5 22.5 0 0 1 45 0 a22.5 22.5 0 0 1 45 0 "
                                                    "a22.5 22.5 0 0 1 45 0"),
                                     kInk, 5)
                              + line(100, 182, 300, 182, kInk, 4) + line(100, 198, 300, 198, kInk, 4)
                              + line(60, 140, 110, 140, kInk, 5) + line(290, 140, 340, 140, kInk, 5)
                              + line(60, 240, 110, 240, kInk, 5) + line(290, 240, 340, 240, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_ohmmeter"), QStringLiteral("欧姆表"), meter(QStringLiteral("Ω"))));
    p.push_back(apparatus(QStringLiteral("s_wattmeter"), QStringLiteral("功率表"), meter(QStringLiteral("W"))));
    // The common contact is on the left and the two throws on the right, with the lever pointing
    // to the upper one. The leads on the right begin at 267, the edge of contacts of radius 7
    // about x 260.
    p.push_back(apparatus(QStringLiteral("s_spdt"), QStringLiteral("单刀双掷开关"),
                          line(60, 180, 140, 180, kInk, 5) + circle(140, 180, 7, kInk, 4, QStringLiteral("#FFFFFF"))
                              + line(140, 180, 250, 128, kInk, 5) + circle(260, 120, 7, kInk, 4, QStringLiteral("#FFFFFF"))
                              + circle(260, 240, 7, kInk, 4, QStringLiteral("#FFFFFF")) + line(267, 120, 340, 120, kInk, 5)
                              + line(267, 240, 340, 240, kInk, 5)));
    // The bar spans both contacts but hangs 30 above them, so the circuit is open until the button
    // is pushed down.
    p.push_back(apparatus(QStringLiteral("s_pushswitch"), QStringLiteral("按钮开关"),
                          wire(140, 260) + circle(140, 180, 7, kInk, 4, QStringLiteral("#FFFFFF"))
                              + circle(260, 180, 7, kInk, 4, QStringLiteral("#FFFFFF")) + line(130, 150, 270, 150, kInk, 5)
                              + line(200, 150, 200, 100, kInk, 4) + line(175, 100, 225, 100, kInk, 6)));
    // The cone shares the edge at x 190, from y 140 to 220, with the box it grows from. Change the
    // box and the cone together.
    p.push_back(apparatus(QStringLiteral("s_speaker"), QStringLiteral("扬声器"),
                          line(60, 160, 150, 160, kInk, 5) + line(60, 200, 150, 200, kInk, 5)
                              + rect(150, 140, 40, 80, kInk, 5, QStringLiteral("#FFFFFF"))
                              + polygon({QPointF(190, 140), QPointF(270, 80), QPointF(270, 280), QPointF(190, 220)}, kInk, 5,
                                        QStringLiteral("#FFFFFF"))));
    // The plate at x 165 touches the circle, whose left edge is 220 - 55. Both leads end on that
    // plate.
    p.push_back(apparatus(QStringLiteral("s_microphone"), QStringLiteral("话筒"),
                          circle(220, 180, 55, kInk, 5, QStringLiteral("#FFFFFF")) + line(165, 115, 165, 245, kInk, 6)
                              + line(60, 160, 165, 160, kInk, 5) + line(60, 200, 165, 200, kInk, 5)));
    {
        QString turns;
        // Seven slanting strokes stand for the front of the winding. The leads fit the first and
        // the last of them: one leaves at (135, 150), where the first begins, the other at (269,
        // 212), where the last one, from x 255, ends. Other loop bounds need other leads.
        for (int x = 135; x <= 255; x += 20)
            turns += line(x, 150, x + 14, 212, kInk, 4);
        p.push_back(apparatus(QStringLiteral("s_electromagnet"), QStringLiteral("电磁铁"),
                              rect(110, 160, 180, 40, kInk, 3, QStringLiteral("#BDBDBD")) + turns + line(135, 150, 60, 150, kInk, 4)
                                  + line(269, 212, 340, 212, kInk, 4)));
    }

    // More apparatus of school experiments.
    {
        // The marks lie 45 apart, from y 300 up to 120. In the picture below, the water is drawn
        // before the glass, so the outline covers its edges, and the marks come last, because the
        // water would hide them.
        QString ticks;
        for (int i = 0; i < 5; ++i)
            ticks += line(130, 300 - i * 45, 155, 300 - i * 45, kInk, 2);
        p.push_back(apparatus(QStringLiteral("a_beaker"), QStringLiteral("烧杯"),
                              rect(122, 190, 156, 140, QStringLiteral("none"), 0, QStringLiteral("#BBDEFB"))
                                  + path(QStringLiteral("M105 60 L120 70 L120 320 Q120 335 135 335 L265 335 Q280 335 280 320 L280 70"),
                                         kInk, 5)
                                  + ticks));
    }
    {
        QString ticks;
        // Ten marks, 24 apart from the bottom, with the first and the sixth longer. The sixth lies
        // at 290 - 5 * 24 = 170, which is also the top of the liquid, so the level sits exactly on
        // a long mark.
        for (int i = 0; i < 10; ++i)
            ticks += line(175, 290 - i * 24, i % 5 == 0 ? 200 : 190, 290 - i * 24, kInk, 2);
        p.push_back(apparatus(QStringLiteral("a_cylinder"), QStringLiteral("量筒"),
                              rect(172, 170, 56, 130, QStringLiteral("none"), 0, QStringLiteral("#BBDEFB"))
                                  + path(QStringLiteral("M160 40 L170 50 L170 300 L230 300 L230 40"), kInk, 5)
                                  + rect(130, 300, 140, 22, kInk, 5, QStringLiteral("#E0E0E0"), 4) + ticks
                                  + text(245, 130, 20, QStringLiteral("mL"), QStringLiteral("start"))));
    }
    p.push_back(apparatus(QStringLiteral("a_alcohollamp"), QStringLiteral("酒精灯"),
                          path(QStringLiteral("M110 330 Q90 230 170 200 L230 200 Q310 230 290 330 Z"), kInk, 5, QStringLiteral("#E3F2FD"))
                              + rect(175, 170, 50, 32, kInk, 5, QStringLiteral("#BDBDBD")) + line(200, 170, 200, 140, kInk, 4)
                              + path(QStringLiteral("M200 50 Q235 100 200 140 Q165 100 200 50 Z"), QStringLiteral("#FB8C00"), 3,
                                     QStringLiteral("#FFE082"))));
    // Twelve relative strokes of 15 down each lead from y 70 to 250, and their sideways moves add
    // up to zero. The coil therefore ends at (200, 250), where the straight piece with the hook
    // begins. Adding or removing a stroke breaks that join.
    p.push_back(apparatus(QStringLiteral("a_spring"), QStringLiteral("弹簧"),
                          line(120, 40, 280, 40, kInk, 6) + line(200, 40, 200, 70, kInk, 4)
                              + path(QStringLiteral("M200 70 l40 15 l-80 15 l80 15 l-80 15 l80 15 l-80 15 l80 15 l-80 15 l80 15 "
                                                    "l-80 15 l80 15 l-40 15"),
                                     kInk, 4)
                              + line(200, 250, 200, 290, kInk, 4) + path(QStringLiteral("M200 290 q0 22 -18 22"), kInk, 4)));
    {
        QString weights;
        for (int i = 0; i < 3; ++i) {
            // The weights are 48 high at a pitch of 70, which leaves gaps of 22, the length of the
            // link drawn above each. The link of the first one starts at y 88, where the hook in
            // the picture begins.
            const double y = 110 + i * 70;
            weights += line(200, y - 22, 200, y, kInk, 4) + rect(160, y, 80, 48, kInk, 4, QStringLiteral("#9E9E9E"), 6);
        }
        p.push_back(apparatus(QStringLiteral("a_weights"), QStringLiteral("钩码"),
                              path(QStringLiteral("M200 88 q0 -30 18 -30"), kInk, 4) + weights
                                  + text(270, 200, 26, QStringLiteral("50 g"), QStringLiteral("start"))));
    }
    // The needle reaches 85 to either side of the centre in a ring of radius 130, which leaves
    // room for the four directions inside the ring. North is up, so east is on the right.
    p.push_back(apparatus(QStringLiteral("a_compass"), QStringLiteral("指南针"),
                          circle(200, 180, 130, kInk, 6, QStringLiteral("#FFF8E1"))
                              + polygon({QPointF(200, 95), QPointF(218, 180), QPointF(182, 180)}, kInk, 2, QStringLiteral("#D0342C"))
                              + polygon({QPointF(200, 265), QPointF(218, 180), QPointF(182, 180)}, kInk, 2, kBlue)
                              + circle(200, 180, 7, kInk, 0, kInk) + text(200, 84, 26, QStringLiteral("北"))
                              + text(200, 305, 26, QStringLiteral("南")) + text(300, 190, 26, QStringLiteral("东"))
                              + text(100, 190, 26, QStringLiteral("西"))));
    p.push_back(apparatus(QStringLiteral("a_electroscope"), QStringLiteral("验电器"),
                          circle(200, 50, 18, kInk, 4, QStringLiteral("#BDBDBD")) + line(200, 68, 200, 230, kInk, 6)
                              + path(QStringLiteral("M130 330 L130 170 Q130 130 170 125 L230 125 Q270 130 270 170 L270 330 Z"), kInk, 5,
                                     QStringLiteral("#E3F2FD"))
                              + rect(180, 115, 40, 22, kInk, 4, QStringLiteral("#8D6E63"))
                              + path(QStringLiteral("M200 230 L172 300"), QStringLiteral("#FFB300"), 5)
                              + path(QStringLiteral("M200 230 L228 300"), QStringLiteral("#FFB300"), 5)));
    p.push_back(apparatus(QStringLiteral("a_candle"), QStringLiteral("蜡烛"),
                          rect(170, 150, 60, 180, kInk, 4, QStringLiteral("#FFFDE7"), 6) + line(200, 150, 200, 125, kInk, 3)
                              + path(QStringLiteral("M200 50 Q230 95 200 125 Q170 95 200 50 Z"), QStringLiteral("#FB8C00"), 3,
                                     QStringLiteral("#FFE082"))
                              + rect(140, 330, 120, 10, kInk, 3, QStringLiteral("#BDBDBD"))));
    p.push_back(apparatus(QStringLiteral("a_screen"), QStringLiteral("光屏"),
                          rect(110, 40, 180, 220, kInk, 5, QStringLiteral("#FFFFFF")) + line(200, 260, 200, 320, kInk, 8)
                              + rect(140, 320, 120, 16, kInk, 4, QStringLiteral("#BDBDBD"))));
    p.push_back(apparatus(QStringLiteral("a_laser"), QStringLiteral("激光笔"),
                          rect(40, 160, 150, 40, kInk, 4, QStringLiteral("#424242"), 12) + rect(185, 166, 20, 28, kInk, 3, QStringLiteral("#BDBDBD"))
                              + circle(100, 150, 8, kInk, 3, QStringLiteral("#D0342C"))
                              + line(210, 180, 370, 180, QStringLiteral("#E53935"), 4)));
    // The handle starts 67 to the right of and below the centre, about 95 / √2, which is on the
    // rim at 45°. It goes on at the same angle, so it points away from the centre of the lens.
    p.push_back(apparatus(QStringLiteral("a_magnifier"), QStringLiteral("放大镜"),
                          circle(170, 150, 95, kInk, 10, QStringLiteral("#E3F2FD")) + line(237, 217, 330, 310, kInk, 22)
                              + path(QStringLiteral("M120 120 Q140 90 175 85"), QStringLiteral("#FFFFFF"), 8)));
    // The liquid is bounded by a chord at y 280 and an arc with the radius of the flask, 90, so it
    // follows the round bottom. Its ends lie 78 from the middle; the circle is 80.6 wide there on
    // each side, so the liquid stays within the outline.
    p.push_back(apparatus(QStringLiteral("a_flask"), QStringLiteral("烧瓶"),
                          circle(200, 240, 90, kInk, 5, QStringLiteral("#E3F2FD")) + rect(178, 40, 44, 125, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(170, 40, 230, 40, kInk, 6)
                              + path(QStringLiteral("M122 280 Q200 300 278 280 A90 90 0 0 1 122 280 Z"), QStringLiteral("none"), 0,
                                     QStringLiteral("#BBDEFB"))));
    // Liquid and glass share the walls at x 175 and 225 and the same bottom arc of radius 25. The
    // liquid comes first and has no stroke, so the outline stays unbroken.
    p.push_back(apparatus(QStringLiteral("a_testtube"), QStringLiteral("试管"),
                          path(QStringLiteral("M175 230 L175 300 A25 25 0 0 0 225 300 L225 230 Z"), QStringLiteral("none"), 0,
                               QStringLiteral("#BBDEFB"))
                              + path(QStringLiteral("M170 40 L175 45 L175 300 A25 25 0 0 0 225 300 L225 45 L230 40"), kInk, 5)));
    // The tube is a dark stroke of 18 with a red one of 10 laid on it, which leaves 4 of wall on
    // each side. The hose joins the left arm to the probe: pressure there pushes the left level
    // down to y 160 and the right one up to 120. The mark h spans exactly this difference of 40.
    p.push_back(apparatus(QStringLiteral("a_manometer"), QStringLiteral("U形管压强计"),
                          path(QStringLiteral("M140 60 L140 280 A40 40 0 0 0 220 280 L220 60"), kInk, 18)
                              + path(QStringLiteral("M140 160 L140 280 A40 40 0 0 0 220 280 L220 120"), QStringLiteral("#E53935"), 10)
                              + path(QStringLiteral("M140 60 Q140 30 200 30 Q290 30 300 120 L300 260"), kInk, 5)
                              + rect(280, 260, 40, 30, kInk, 4, QStringLiteral("#BDBDBD"))
                              + line(120, 120, 120, 160, kInk, 2) + text(110, 146, 20, QStringLiteral("h"), QStringLiteral("end"))));
    // The wheels have radius 30 about y 270, so they stand on the ground line at 300.
    p.push_back(apparatus(QStringLiteral("a_cart"), QStringLiteral("小车"),
                          rect(80, 160, 240, 90, kInk, 5, QStringLiteral("#FFCC80"), 10) + circle(130, 270, 30, kInk, 5, QStringLiteral("#616161"))
                              + circle(270, 270, 30, kInk, 5, QStringLiteral("#616161")) + line(40, 300, 360, 300, kInk, 4)
                              + arrow(330, 200, 380, 200, QStringLiteral("#D0342C"), 4)));
    // The swung string ends at (290, 262), 90 across and 222 down from the pivot, which is about
    // 239.6 long and matches the 240 of the string at rest. The path of the bob runs from there to
    // the mirrored point, x 110.
    p.push_back(apparatus(QStringLiteral("a_pendulum"), QStringLiteral("单摆"),
                          line(100, 40, 300, 40, kInk, 8) + line(200, 40, 200, 280, kInk, 3)
                              + line(200, 40, 290, 262, QStringLiteral("#9E9E9E"), 2, true)
                              + path(QStringLiteral("M110 262 Q200 300 290 262"), QStringLiteral("#9E9E9E"), 2)
                              + circle(200, 290, 22, kInk, 4, QStringLiteral("#616161")) + text(218, 170, 24, QStringLiteral("l"), QStringLiteral("start"))));
    {
        QString loops;
        // Seven turns, from x 120 to 270. The leads start at the same two x values and at y 235,
        // the lowest point of the ellipses (180 + 55). They end at the plates of a cell at 180 and
        // 210, which closes the circuit.
        for (int x = 120; x <= 270; x += 25)
            loops += ellipse(x, 180, 10, 55, kInk, 4);
        p.push_back(apparatus(QStringLiteral("a_solenoid"), QStringLiteral("通电螺线管"),
                              rect(110, 150, 170, 60, QStringLiteral("none"), 0, QStringLiteral("#E0E0E0")) + loops
                                  + line(120, 235, 120, 310, kInk, 4) + line(270, 235, 270, 310, kInk, 4)
                                  + line(120, 310, 180, 310, kInk, 4) + line(210, 310, 270, 310, kInk, 4)
                                  + line(180, 290, 180, 330, kInk, 4) + line(210, 298, 210, 322, kInk, 10)));
    }
    // The arm ends at x 220, just inside the left edge of the ring at 260 - 45 = 215, so the two
    // are joined. The clamp is drawn last, over the post and the arm.
    p.push_back(apparatus(QStringLiteral("a_stand"), QStringLiteral("铁架台"),
                          rect(80, 310, 220, 24, kInk, 4, QStringLiteral("#616161")) + line(120, 310, 120, 40, kInk, 10)
                              + line(120, 150, 220, 150, kInk, 6) + ellipse(260, 150, 45, 12, kInk, 5)
                              + rect(110, 140, 20, 20, kInk, 3, QStringLiteral("#9E9E9E"))));
    // Raw SVG again for the sake of the rotation. The turning point (210, 179) is the centre of
    // the rod, so the rod tilts in place; it must follow when the rectangle moves or changes its
    // size.
    p.push_back(apparatus(QStringLiteral("a_glassrod"), QStringLiteral("玻璃棒"),
                          QStringLiteral("<rect x=\"70\" y=\"170\" width=\"280\" height=\"18\" rx=\"9\" fill=\"#E3F2FD\" stroke=\"#222222\" "
                                         "stroke-width=\"4\" transform=\"rotate(-35 210 179)\"/>\n")));
    {
        QString ticks;
        // The marks lie within the stem, which is 20 wide, and have to be drawn after its white
        // fill. The water level at y 140 crosses the stem, so the bulb and its weight are under
        // water.
        for (int i = 0; i < 6; ++i)
            ticks += line(192, 60 + i * 18, 208, 60 + i * 18, kInk, 2);
        p.push_back(apparatus(QStringLiteral("a_hydrometer"), QStringLiteral("密度计"),
                              rect(110, 140, 180, 200, QStringLiteral("none"), 0, QStringLiteral("#BBDEFB"))
                                  + path(QStringLiteral("M110 40 L110 340 L290 340 L290 40"), kInk, 5)
                                  + rect(190, 45, 20, 170, kInk, 4, QStringLiteral("#FFFFFF"), 8)
                                  + ellipse(200, 255, 28, 48, kInk, 4, QStringLiteral("#FFFFFF"))
                                  + circle(200, 290, 14, kInk, 0, QStringLiteral("#616161")) + ticks));
    }
    // The piston stands at x 150 within the barrel, which runs from 110 to 280. Its rod goes out
    // to the left as far as the thumb plate at 40. The marks begin at 170, beyond the piston, and
    // are made by a lambda called on the spot.
    p.push_back(apparatus(QStringLiteral("a_syringe"), QStringLiteral("注射器"),
                          rect(110, 150, 170, 60, kInk, 5, QStringLiteral("#E3F2FD")) + line(280, 180, 360, 180, kInk, 3)
                              + rect(40, 170, 110, 20, kInk, 4, QStringLiteral("#BDBDBD")) + line(40, 150, 40, 210, kInk, 8)
                              + line(150, 152, 150, 208, kInk, 6)
                              + [] {
                                    QString t;
                                    for (int x = 170; x <= 270; x += 20)
                                        t += line(x, 150, x, 165, kInk, 2);
                                    return t;
                                }()));
    {
        QString main;
        // The zero mark is at x 80, the inner edge of the fixed jaw, with 22 per division and
        // longer marks at 0, 5 and 10. The sliding jaw begins at x 170, so the opening drawn is 90
        // / 22, about 4.1 divisions.
        for (int i = 0; i <= 12; ++i)
            main += line(80 + i * 22, 150, 80 + i * 22, i % 5 == 0 ? 125 : 135, kInk, 2);
        p.push_back(apparatus(QStringLiteral("a_caliper"), QStringLiteral("游标卡尺"),
                              rect(50, 150, 320, 36, kInk, 4, QStringLiteral("#ECEFF1")) + main
                                  + polygon({QPointF(50, 150), QPointF(80, 150), QPointF(80, 280), QPointF(50, 260)}, kInk, 4,
                                            QStringLiteral("#ECEFF1"))
                                  + rect(170, 140, 90, 60, kInk, 4, QStringLiteral("#CFD8DC"))
                                  + polygon({QPointF(170, 186), QPointF(200, 186), QPointF(200, 280), QPointF(170, 260)}, kInk, 4,
                                            QStringLiteral("#CFD8DC"))
                                  + text(365, 135, 18, QStringLiteral("cm"), QStringLiteral("end"))));
    }
    // The top and the side are the front edges moved by 60 to the right and 50 up, so the three
    // faces share their corners. Moving a corner means changing it in each face that uses it. The
    // shades go from light on top to dark on the side.
    p.push_back(apparatus(QStringLiteral("a_block"), QStringLiteral("木块"),
                          polygon({QPointF(90, 160), QPointF(250, 160), QPointF(310, 110), QPointF(150, 110)}, kInk, 4, QStringLiteral("#FFE0B2"))
                              + polygon({QPointF(90, 160), QPointF(250, 160), QPointF(250, 290), QPointF(90, 290)}, kInk, 4,
                                        QStringLiteral("#FFCC80"))
                              + polygon({QPointF(250, 160), QPointF(310, 110), QPointF(310, 240), QPointF(250, 290)}, kInk, 4,
                                        QStringLiteral("#FFB74D"))));
    p.push_back(apparatus(QStringLiteral("a_steelball"), QStringLiteral("钢球"),
                          circle(200, 180, 110, kInk, 4, QStringLiteral("#9E9E9E")) + ellipse(165, 140, 34, 22, QStringLiteral("none"), 0,
                                                                                              QStringLiteral("#EEEEEE"))));
    // Each subpath is one line from the left end of the magnet to the right one, two above and two
    // below. The inner curves reach about y 112 and 248 at x 200, which is where the arrowheads
    // sit. These point from N to S, the direction of the field outside a magnet. The poles are
    // drawn over the lines.
    p.push_back(apparatus(QStringLiteral("a_fieldlines"), QStringLiteral("条形磁体的磁感线"),
                          path(QStringLiteral("M140 180 C110 90 290 90 260 180 M140 180 C80 40 320 40 260 180 "
                                              "M140 180 C110 270 290 270 260 180 M140 180 C80 320 320 320 260 180"),
                               kBlue, 3)
                              + rect(140, 160, 60, 40, kInk, 3, QStringLiteral("#D0342C")) + rect(200, 160, 60, 40, kInk, 3, kBlue)
                              + text(170, 190, 26, QStringLiteral("N"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)
                              + text(230, 190, 26, QStringLiteral("S"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)
                              + polygon({QPointF(206, 112), QPointF(192, 104), QPointF(192, 120)}, kBlue, 1, kBlue)
                              + polygon({QPointF(206, 248), QPointF(192, 240), QPointF(192, 256)}, kBlue, 1, kBlue)));
    // The water level, y 120, is the height at which the spout leaves the wall, so the cup is full
    // to the point where more water runs out.
    p.push_back(apparatus(QStringLiteral("a_overflow"), QStringLiteral("溢水杯"),
                          rect(112, 120, 176, 210, QStringLiteral("none"), 0, QStringLiteral("#BBDEFB"))
                              + path(QStringLiteral("M110 60 L110 330 L290 330 L290 120 L350 160"), kInk, 5)
                              + path(QStringLiteral("M290 100 L360 142"), kInk, 5) + line(290, 60, 290, 100, kInk, 5)));
    // The ropes hang at the left edge of the wheel, 110 from the axis, and at the right edge of
    // the axle, 40 from it. The pull that balances the load is therefore 40 / 110 of it, about
    // 0.36.
    p.push_back(apparatus(QStringLiteral("a_wheelaxle"), QStringLiteral("轮轴"),
                          circle(200, 150, 110, kInk, 5, QStringLiteral("#EAF3FB")) + circle(200, 150, 40, kInk, 5, QStringLiteral("#BDBDBD"))
                              + circle(200, 150, 6, kInk, 0, kInk) + line(90, 150, 90, 320, kInk, 3) + line(240, 150, 240, 290, kInk, 3)
                              + rect(215, 290, 50, 40, kInk, 4, QStringLiteral("#9E9E9E"))
                              + arrow(90, 260, 90, 330, QStringLiteral("#D0342C"), 4)));
    p.push_back(apparatus(QStringLiteral("a_pulleyblock"), QStringLiteral("滑轮组"),
                          line(100, 30, 300, 30, kInk, 6) + line(180, 30, 180, 60, kInk, 4)
                              + circle(180, 90, 30, kInk, 4, QStringLiteral("#EAF3FB")) + circle(200, 230, 30, kInk, 4, QStringLiteral("#EAF3FB"))
                              + line(150, 90, 150, 340, kInk, 3) + line(210, 90, 230, 230, kInk, 3)
                              + line(170, 230, 165, 60, kInk, 3) + line(260, 30, 260, 200, kInk, 3)
                              + line(200, 260, 200, 290, kInk, 4) + rect(175, 290, 50, 40, kInk, 4, QStringLiteral("#9E9E9E"))
                              + arrow(150, 300, 150, 345, QStringLiteral("#D0342C"), 4)));
    // The plus sign stands on the side of the metal cap, at x 310 to 330; cap and signs have to be
    // swapped together.
    p.push_back(apparatus(QStringLiteral("a_drycell"), QStringLiteral("干电池"),
                          rect(90, 140, 220, 90, kInk, 5, QStringLiteral("#43A047"), 10) + rect(310, 165, 20, 40, kInk, 4, QStringLiteral("#BDBDBD"))
                              + text(345, 150, 36, QStringLiteral("+")) + text(60, 150, 36, QStringLiteral("−"))
                              + text(200, 198, 34, QStringLiteral("1.5 V"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)));
    p.push_back(apparatus(QStringLiteral("a_bulb"), QStringLiteral("小灯泡"),
                          path(QStringLiteral("M160 230 Q100 160 130 100 Q165 40 200 40 Q235 40 270 100 Q300 160 240 230 Z"), kInk, 5,
                               QStringLiteral("#FFF9C4"))
                              + path(QStringLiteral("M180 230 L180 150 l8 -12 l8 12 l8 -12 l8 12 L220 150 L220 230"), QStringLiteral("#FB8C00"), 3)
                              + rect(165, 230, 70, 70, kInk, 4, QStringLiteral("#BDBDBD")) + line(165, 250, 235, 250, kInk, 3)
                              + line(165, 272, 235, 272, kInk, 3) + rect(188, 300, 24, 20, kInk, 3, QStringLiteral("#616161"))));
    p.push_back(apparatus(QStringLiteral("a_energymeter"), QStringLiteral("电能表"),
                          rect(90, 40, 220, 290, kInk, 5, QStringLiteral("#ECEFF1"), 12) + rect(120, 90, 160, 50, kInk, 3, QStringLiteral("#FFFFFF"))
                              + text(200, 127, 32, QStringLiteral("0 3 6 5 8")) + text(200, 180, 26, QStringLiteral("kW·h"))
                              + rect(120, 210, 160, 14, kInk, 2, QStringLiteral("#D0342C")) + text(200, 280, 20, QStringLiteral("220 V  10(20) A"))));
    {
        const QStringList colours{QStringLiteral("#E53935"), QStringLiteral("#FB8C00"), QStringLiteral("#FDD835"),
                                  QStringLiteral("#43A047"), QStringLiteral("#00ACC1"), QStringLiteral("#1E88E5"),
                                  QStringLiteral("#8E24AA")};
        QString rays;
        // The order of the colours matters: red ends highest, at y 150, as it is bent least, and
        // violet lowest, at 150 + 6 * 22 = 282. The rays start only 3 apart and so fan out.
        for (int i = 0; i < colours.size(); ++i)
            rays += line(262, 190 + i * 3, 380, 150 + i * 22, colours.at(i), 4);
        p.push_back(apparatus(QStringLiteral("a_dispersion"), QStringLiteral("光的色散"),
                              line(20, 230, 160, 190, kInk, 5)
                                  + polygon({QPointF(200, 80), QPointF(300, 290), QPointF(100, 290)}, kBlue, 5, QStringLiteral("#EAF3FB"))
                                  + line(160, 190, 262, 195, QStringLiteral("#9E9E9E"), 3) + rays));
    }
    // The image on the right is the candle upside down: its body fills y 170 to 260 and its flame
    // hangs below, with the tip at 300. Candle and image have the same size, 90 for the body and
    // 40 for the flame.
    p.push_back(apparatus(QStringLiteral("a_pinhole"), QStringLiteral("小孔成像"),
                          rect(40, 200, 24, 90, kInk, 3, QStringLiteral("#FFFDE7")) + path(QStringLiteral("M52 160 Q66 182 52 200 Q38 182 52 160 Z"),
                                                                                       QStringLiteral("#FB8C00"), 2, QStringLiteral("#FFE082"))
                              + line(190, 60, 190, 172, kInk, 8) + line(190, 188, 190, 320, kInk, 8)
                              + line(52, 160, 330, 290, QStringLiteral("#FBC02D"), 2, true) + line(52, 290, 330, 160, QStringLiteral("#FBC02D"), 2, true)
                              + line(340, 60, 340, 320, kInk, 5) + rect(328, 170, 24, 90, kInk, 3, QStringLiteral("#FFFDE7"))
                              + path(QStringLiteral("M340 300 Q326 278 340 260 Q354 278 340 300 Z"), QStringLiteral("#FB8C00"), 2,
                                     QStringLiteral("#FFE082"))));
    // The pen is laid out level and tilted as a whole by the surrounding group, 30° anticlockwise
    // about (200, 180). The closing tag has to stay last; without it the name added by apparatus()
    // would end up inside the group.
    p.push_back(apparatus(QStringLiteral("a_testpen"), QStringLiteral("试电笔"),
                          QStringLiteral("<g transform=\"rotate(-30 200 180)\">")
                              + rect(70, 160, 230, 40, kInk, 4, QStringLiteral("#90CAF9"), 14) + rect(300, 172, 60, 16, kInk, 3, QStringLiteral("#BDBDBD"))
                              + rect(150, 168, 50, 24, kInk, 2, QStringLiteral("#FF7043"), 6) + rect(60, 165, 14, 30, kInk, 3, QStringLiteral("#616161"))
                              + QStringLiteral("</g>\n")));
    {
        QString ticks;
        // Nine marks, 16 apart, start at x 228, just right of the case, which ends at 230 and is
        // drawn before them. The marks at 0 and 5 are longer. They are added last, since the fill
        // of the blade would cover them.
        for (int i = 0; i <= 8; ++i)
            ticks += line(228 + i * 16, 240, 228 + i * 16, i % 5 == 0 ? 262 : 252, kInk, 2);
        p.push_back(apparatus(QStringLiteral("a_tape"), QStringLiteral("卷尺"),
                              rect(60, 110, 170, 170, kInk, 5, QStringLiteral("#FDD835"), 30) + circle(145, 195, 40, kInk, 4, QStringLiteral("#FFFFFF"))
                                  + rect(220, 240, 150, 30, kInk, 3, QStringLiteral("#FFF59D")) + line(370, 232, 370, 278, kInk, 6)
                                  + ticks));
    }
    // The tool box's tab arrows.
    for (Picture& arrow : tabArrows())
        p.push_back(arrow);
    return p;
}

} // namespace svgkit
