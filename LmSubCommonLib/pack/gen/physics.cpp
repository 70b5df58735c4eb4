// Physics: formula cards and the apparatus of school experiments: the circuit
// symbols of GB/T 4728 (IEC 60617) and simple, labelled line drawings.
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {

const QString kInk = QStringLiteral("#222222");
const QString kBlue = QStringLiteral("#2F6FDE");

// A formula card of 880 x 588: the law's name, the formula and what each
// letter stands for, with its SI unit.
Picture formula(const QString& stem, const QString& name, const QString& formula, const QStringList& letters)
{
    QString b = rect(4, 4, 872, 580, kBlue, 4, QStringLiteral("#FFFFFF"), 16);
    b += text(440, 90, 44, name, QStringLiteral("middle"), kInk, true);
    b += text(440, 230, 96, formula, QStringLiteral("middle"), kBlue);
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
    return {stem, 400, 400,
            rect(0, 0, 400, 400, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF")) + body + text(200, 375, 32, name)};
}

// A circuit symbol on a wire from x 60 to 340 at y 180; the symbol's body
// stands between left and right.
QString wire(double left, double right)
{
    return line(60, 180, left, 180, kInk, 5) + line(right, 180, 340, 180, kInk, 5);
}

QString meter(const QString& letter)
{
    return wire(140, 260) + circle(200, 180, 60, kInk, 5, QStringLiteral("#FFFFFF"))
        + text(200, 200, 56, letter, QStringLiteral("middle"), kInk, true);
}

} // namespace

QString simpleCircuit(int width, int height)
{
    // Cell at the left, switch on top, lamp at the right; one loop of wire.
    const double l = width * 0.28, r = width * 0.72, t = height * 0.22, btm = height * 0.72;
    const double cy = (t + btm) / 2;
    QString b;
    b += line(l, t, width * 0.42, t, kInk, 5) + line(width * 0.58, t, r, t, kInk, 5);
    // switch: a lever from the left contact, open
    b += circle(width * 0.42, t, 6, kInk, 3, QStringLiteral("#FFFFFF")) + circle(width * 0.58, t, 6, kInk, 3, QStringLiteral("#FFFFFF"));
    b += line(width * 0.42, t, width * 0.56, t - 40, kInk, 5);
    b += line(r, t, r, cy - 40, kInk, 5) + line(r, cy + 40, r, btm, kInk, 5);
    b += circle(r, cy, 40, kInk, 5, QStringLiteral("#FFFFFF"));
    b += line(r - 28, cy - 28, r + 28, cy + 28, kInk, 5) + line(r - 28, cy + 28, r + 28, cy - 28, kInk, 5);
    b += line(l, btm, r, btm, kInk, 5);
    b += line(l, t, l, cy - 14, kInk, 5) + line(l, cy + 14, l, btm, kInk, 5);
    b += line(l - 40, cy - 14, l + 40, cy - 14, kInk, 4) + line(l - 20, cy + 14, l + 20, cy + 14, kInk, 10);
    b += text(l - 48, cy + 10, 24, QStringLiteral("电源"), QStringLiteral("end"));
    b += text(width * 0.5, t - 56, 28, QStringLiteral("开关"));
    b += text(r + 48, cy + 10, 24, QStringLiteral("灯泡"), QStringLiteral("start"));
    return b;
}

std::vector<Picture> physics()
{
    std::vector<Picture> p;
    p.push_back(formula(QStringLiteral("f_speed"), QStringLiteral("速度"), QStringLiteral("v = s / t"),
                        {QStringLiteral("v 速度，单位 m/s"), QStringLiteral("s 路程，单位 m"), QStringLiteral("t 时间，单位 s")}));
    p.push_back(formula(QStringLiteral("f_density"), QStringLiteral("密度"), QStringLiteral("ρ = m / V"),
                        {QStringLiteral("ρ 密度，单位 kg/m³"), QStringLiteral("m 质量，单位 kg"),
                         QStringLiteral("V 体积，单位 m³")}));
    p.push_back(formula(QStringLiteral("f_gravity"), QStringLiteral("重力"), QStringLiteral("G = mg"),
                        {QStringLiteral("G 重力，单位 N"), QStringLiteral("m 质量，单位 kg"),
                         QStringLiteral("g ≈ 9.8 N/kg")}));
    p.push_back(formula(QStringLiteral("f_pressure"), QStringLiteral("压强"), QStringLiteral("p = F / S"),
                        {QStringLiteral("p 压强，单位 Pa"), QStringLiteral("F 压力，单位 N"), QStringLiteral("S 受力面积，单位 m²")}));
    p.push_back(formula(QStringLiteral("f_ohm"), QStringLiteral("欧姆定律"), QStringLiteral("I = U / R"),
                        {QStringLiteral("I 电流，单位 A"), QStringLiteral("U 电压，单位 V"), QStringLiteral("R 电阻，单位 Ω")}));
    p.push_back(formula(QStringLiteral("f_power"), QStringLiteral("电功率"), QStringLiteral("P = UI"),
                        {QStringLiteral("P 电功率，单位 W"), QStringLiteral("U 电压，单位 V"), QStringLiteral("I 电流，单位 A")}));

    // Circuit symbols.
    p.push_back(apparatus(QStringLiteral("s_cell"), QStringLiteral("电池"),
                          wire(185, 215) + line(185, 110, 185, 250, kInk, 5) + line(215, 145, 215, 215, kInk, 12)));
    p.push_back(apparatus(QStringLiteral("s_battery"), QStringLiteral("电池组"),
                          wire(140, 260) + line(140, 110, 140, 250, kInk, 5) + line(170, 145, 170, 215, kInk, 12)
                              + line(170, 180, 230, 180, kInk, 3, true) + line(230, 110, 230, 250, kInk, 5)
                              + line(260, 145, 260, 215, kInk, 12)));
    p.push_back(apparatus(QStringLiteral("s_switch"), QStringLiteral("开关"),
                          wire(140, 260) + circle(140, 180, 7, kInk, 4, QStringLiteral("#FFFFFF"))
                              + circle(260, 180, 7, kInk, 4, QStringLiteral("#FFFFFF")) + line(140, 180, 250, 120, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_lamp"), QStringLiteral("灯泡"),
                          wire(140, 260) + circle(200, 180, 60, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(158, 138, 242, 222, kInk, 5) + line(158, 222, 242, 138, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_resistor"), QStringLiteral("电阻"),
                          wire(125, 275) + rect(125, 155, 150, 50, kInk, 5, QStringLiteral("#FFFFFF"))));
    p.push_back(apparatus(QStringLiteral("s_rheostat"), QStringLiteral("滑动变阻器"),
                          wire(125, 275) + rect(125, 155, 150, 50, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(200, 90, 200, 135, kInk, 5)
                              + polygon({QPointF(200, 155), QPointF(188, 132), QPointF(212, 132)}, kInk, 1, kInk)
                              + line(200, 90, 300, 90, kInk, 5) + line(300, 90, 300, 180, kInk, 5)));
    p.push_back(apparatus(QStringLiteral("s_ammeter"), QStringLiteral("电流表"), meter(QStringLiteral("A"))));
    p.push_back(apparatus(QStringLiteral("s_voltmeter"), QStringLiteral("电压表"), meter(QStringLiteral("V"))));
    p.push_back(apparatus(QStringLiteral("s_galvanometer"), QStringLiteral("灵敏电流计"), meter(QStringLiteral("G"))));
    p.push_back(apparatus(QStringLiteral("s_motor"), QStringLiteral("电动机"), meter(QStringLiteral("M"))));
    p.push_back(apparatus(QStringLiteral("s_fuse"), QStringLiteral("保险丝"),
                          wire(135, 265) + rect(135, 160, 130, 40, kInk, 5, QStringLiteral("#FFFFFF"))
                              + line(135, 180, 265, 180, kInk, 3)));
    p.push_back(apparatus(QStringLiteral("s_capacitor"), QStringLiteral("电容器"),
                          wire(188, 212) + line(188, 120, 188, 240, kInk, 6) + line(212, 120, 212, 240, kInk, 6)));
    p.push_back(apparatus(QStringLiteral("s_diode"), QStringLiteral("二极管"),
                          wire(160, 240) + polygon({QPointF(160, 135), QPointF(160, 225), QPointF(235, 180)}, kInk, 5,
                                                   QStringLiteral("#FFFFFF"))
                              + line(240, 135, 240, 225, kInk, 6)));
    p.push_back(apparatus(QStringLiteral("s_led"), QStringLiteral("发光二极管"),
                          wire(160, 240) + polygon({QPointF(160, 135), QPointF(160, 225), QPointF(235, 180)}, kInk, 5,
                                                   QStringLiteral("#FFFFFF"))
                              + line(240, 135, 240, 225, kInk, 6) + arrow(215, 125, 250, 85, kInk, 4, 16)
                              + arrow(240, 140, 275, 100, kInk, 4, 16)));
    p.push_back(apparatus(QStringLiteral("s_junction"), QStringLiteral("导线连接"),
                          line(60, 180, 340, 180, kInk, 5) + line(200, 60, 200, 300, kInk, 5)
                              + circle(200, 180, 11, kInk, 0, kInk)));
    p.push_back(apparatus(QStringLiteral("s_circuit"), QStringLiteral("简单电路"), simpleCircuit(400, 340)));

    // Optics.
    p.push_back(apparatus(QStringLiteral("a_convex"), QStringLiteral("凸透镜"),
                          path(QStringLiteral("M200 40 Q260 180 200 320 Q140 180 200 40 Z"), kBlue, 5, QStringLiteral("#EAF3FB"))
                              + line(40, 180, 360, 180, QStringLiteral("#888888"), 2, true)
                              + circle(110, 180, 5, kInk, 0, kInk) + circle(290, 180, 5, kInk, 0, kInk)
                              + text(110, 215, 24, QStringLiteral("F")) + text(290, 215, 24, QStringLiteral("F"))));
    p.push_back(apparatus(QStringLiteral("a_concave"), QStringLiteral("凹透镜"),
                          path(QStringLiteral("M160 40 L240 40 Q200 180 240 320 L160 320 Q200 180 160 40 Z"), kBlue, 5,
                               QStringLiteral("#EAF3FB"))
                              + line(40, 180, 360, 180, QStringLiteral("#888888"), 2, true)));
    {
        QString hatch;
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
    p.push_back(apparatus(QStringLiteral("a_umagnet"), QStringLiteral("蹄形磁铁"),
                          path(QStringLiteral("M110 300 L110 170 A90 90 0 0 1 290 170 L290 300 L230 300 L230 170 A30 30 0 0 0 170 170 "
                                              "L170 300 Z"),
                               kInk, 4, QStringLiteral("#9E9E9E"))
                              + rect(110, 240, 60, 60, kInk, 4, QStringLiteral("#D0342C"))
                              + rect(230, 240, 60, 60, kInk, 4, kBlue)
                              + text(140, 284, 36, QStringLiteral("N"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)
                              + text(260, 284, 36, QStringLiteral("S"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true)));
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
    p.push_back(apparatus(QStringLiteral("a_movablepulley"), QStringLiteral("动滑轮"),
                          line(100, 40, 200, 40, kInk, 6) + line(140, 40, 140, 200, kInk, 3)
                              + circle(190, 200, 50, kInk, 5, QStringLiteral("#EAF3FB")) + circle(190, 200, 6, kInk, 0, kInk)
                              + line(240, 200, 240, 80, kInk, 3) + arrow(240, 120, 240, 60, QStringLiteral("#D0342C"), 4)
                              + line(190, 200, 190, 280, kInk, 4) + rect(160, 280, 60, 45, kInk, 4, QStringLiteral("#BDBDBD"))
                              + text(262, 100, 28, QStringLiteral("F"), QStringLiteral("start"))));
    p.push_back(apparatus(QStringLiteral("a_lever"), QStringLiteral("杠杆"),
                          line(40, 200, 360, 200, kInk, 8)
                              + polygon({QPointF(160, 206), QPointF(130, 270), QPointF(190, 270)}, kInk, 4, QStringLiteral("#BDBDBD"))
                              + text(160, 300, 24, QStringLiteral("支点 O")) + arrow(60, 120, 60, 195, QStringLiteral("#D0342C"), 4)
                              + arrow(330, 120, 330, 195, QStringLiteral("#D0342C"), 4) + text(60, 110, 26, QStringLiteral("F₁"))
                              + text(330, 110, 26, QStringLiteral("F₂"))));
    p.push_back(apparatus(QStringLiteral("a_incline"), QStringLiteral("斜面"),
                          polygon({QPointF(50, 310), QPointF(350, 310), QPointF(350, 110)}, kInk, 4, QStringLiteral("#EAF3FB"))
                              + QStringLiteral("<rect x=\"190\" y=\"150\" width=\"60\" height=\"44\" fill=\"#BDBDBD\" stroke=\"#222222\" "
                                               "stroke-width=\"4\" transform=\"rotate(-33.7 220 172)\"/>\n")
                              + text(120, 300, 24, QStringLiteral("θ"))));
    {
        QString scale;
        for (int i = 0; i <= 5; ++i)
            scale += line(175, 100 + i * 36, 190, 100 + i * 36, kInk, 2) + text(165, 108 + i * 36, 18, QString::number(i), QStringLiteral("end"));
        p.push_back(apparatus(QStringLiteral("a_springscale"), QStringLiteral("弹簧测力计"),
                              circle(200, 40, 14, kInk, 4) + rect(155, 60, 90, 230, kInk, 4, QStringLiteral("#FFF8E1"), 10) + scale
                                  + path(QStringLiteral("M210 80 l15 8 l-30 8 l30 8 l-30 8 l30 8 l-30 8 l15 8"), kInk, 3)
                                  + line(210, 144, 210, 180, kInk, 3) + line(195, 180, 225, 180, QStringLiteral("#D0342C"), 4)
                                  + line(210, 290, 210, 320, kInk, 3) + path(QStringLiteral("M210 320 q0 18 -14 18"), kInk, 3)
                                  + text(225, 282, 18, QStringLiteral("N"))));
    }
    p.push_back(apparatus(QStringLiteral("a_balance"), QStringLiteral("托盘天平"),
                          rect(60, 290, 280, 24, kInk, 4, QStringLiteral("#BDBDBD")) + line(200, 290, 200, 150, kInk, 6)
                              + line(80, 150, 320, 150, kInk, 6) + polygon({QPointF(200, 132), QPointF(192, 150), QPointF(208, 150)}, kInk, 2, kInk)
                              + line(100, 150, 100, 210, kInk, 4) + line(300, 150, 300, 210, kInk, 4)
                              + ellipse(100, 214, 62, 12, kInk, 4, QStringLiteral("#EAF3FB"))
                              + ellipse(300, 214, 62, 12, kInk, 4, QStringLiteral("#EAF3FB"))
                              + line(200, 150, 200, 118, QStringLiteral("#D0342C"), 3)));
    {
        QString ticks;
        for (int i = 0; i <= 10; ++i)
            ticks += line(40 + i * 32, 160, 40 + i * 32, i % 5 == 0 ? 200 : 185, kInk, 2)
                + (i % 5 == 0 ? text(40 + i * 32, 225, 20, QString::number(i)) : QString());
        p.push_back(apparatus(QStringLiteral("a_ruler"), QStringLiteral("刻度尺"),
                              rect(20, 160, 370, 80, kInk, 4, QStringLiteral("#FFF8E1")) + ticks + text(385, 195, 16, QStringLiteral("cm"), QStringLiteral("end"))));
    }
    {
        QString ticks;
        for (int t = -20; t <= 100; t += 10)
            ticks += line(215, 280 - (t + 20) * 2, 235, 280 - (t + 20) * 2, kInk, 2)
                + text(245, 286 - (t + 20) * 2, 18, QString::number(t), QStringLiteral("start"));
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
    p.push_back(apparatus(QStringLiteral("a_stopwatch"), QStringLiteral("秒表"),
                          rect(185, 30, 30, 24, kInk, 4, QStringLiteral("#BDBDBD")) + circle(200, 190, 130, kInk, 6, QStringLiteral("#FFFFFF"))
                              + [] {
                                    QString t;
                                    for (int i = 0; i < 60; ++i) {
                                        const double a = i * 6 * kPi / 180;
                                        const double r0 = i % 5 == 0 ? 105 : 116;
                                        t += line(200 + r0 * std::sin(a), 190 - r0 * std::cos(a), 200 + 124 * std::sin(a),
                                                  190 - 124 * std::cos(a), kInk, i % 5 == 0 ? 3 : 1.5);
                                    }
                                    return t;
                                }()
                              + line(200, 190, 200, 90, QStringLiteral("#D0342C"), 4) + circle(200, 190, 8, kInk, 0, kInk)));
    // The tool box's tab arrows.
    for (Picture& arrow : tabArrows())
        p.push_back(arrow);
    return p;
}

} // namespace svgkit
