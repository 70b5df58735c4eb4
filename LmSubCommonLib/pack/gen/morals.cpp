// Morality and rule of law: the national flag (GB 12982), the structure of the
// Constitution and of the state organs, traffic signals and signs (GB 5768),
// the waste classes (GB/T 19095) and the emergency numbers.
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {

// The red is shared by the flag and the core values picture, while the yellow is used for the
// stars alone, so a change of the red recolours both pictures.
const QString kFlagRed = QStringLiteral("#DE2910");
const QString kFlagYellow = QStringLiteral("#FFDE00");

// A five-pointed star of outer radius r about (cx, cy), one point towards
// the angle a (radians, 0 = up, clockwise).
QString star(double cx, double cy, double r, double a, const QString& fill)
{
    QVector<QPointF> pts;
    // At this inner radius the edges of neighbouring points lie on common straight lines, which
    // gives the regular pentagram: sin 18° / sin 126° is about 0.382, so r = 90 gives about 34.4.
    // Another ratio makes the points too fat or too thin.
    const double inner = r * std::sin(kPi / 10) / std::sin(7 * kPi / 10);
    // Ten corners, 36° apart, alternate between a tip (even i) and a notch (odd i). They must stay
    // in this order, because the polygon joins them one after the other.
    for (int i = 0; i < 10; ++i) {
        const double t = a + i * kPi / 5;
        const double rr = i % 2 ? inner : r;
        // SVG's y axis runs down, hence the minus before the cosine: t = 0 gives (cx, cy - rr),
        // straight up, and t = 90° gives (cx + rr, cy), so angles grow clockwise.
        pts << QPointF(cx + rr * std::sin(t), cy - rr * std::cos(t));
    }
    return polygon(pts, QStringLiteral("none"), 0, fill);
}

// The baseline lies 0.35 of the font size below the middle, which centres the characters by eye:
// the box at y 90, 70 high, with size 28 has its baseline at 134.8. The width comes from the
// caller and does not follow the text.
QString box(double x, double y, double w, double h, const QString& content, const QString& fill, double size = 24)
{
    return rect(x, y, w, h, QStringLiteral("#B71C1C"), 2.5, fill, 10) + text(x + w / 2, y + h / 2 + size * 0.35, size, content);
}

} // namespace

// Each picture is built in a block of its own and appended, so the push_back order is the order of
// the result. The size in the Picture repeats the one given to sheet(), and the two have to change
// together. The flag uses no sheet() and draws its own background.
std::vector<Picture> morals()
{
    std::vector<Picture> p;
    {   // The flag: 3 : 2, on a grid of 30 x 20 cells over its upper left quarter.
        // The 900 x 600 field is 30 cells wide and 20 high, so the quarter that holds the stars
        // measures 15 by 10 cells. Star centres and radii are given in cells and scaled by u: the
        // large star sits at (150, 150) with radius 90.
        const double u = 30; // one cell in pixels: 900 x 600
        QString b = rect(0, 0, 900, 600, QStringLiteral("none"), 0, kFlagRed);
        b += star(5 * u, 5 * u, 3 * u, 0, kFlagYellow);
        // The angle handed to star() is atan2(dx, -dy), not the usual atan2(dy, dx), because
        // star() counts from up and clockwise. The star at (10, 2) has the large one 5 cells to
        // the left and 3 down, which gives about -121°, so its tip points left and down.
        for (const QPointF& c : {QPointF(10, 2), QPointF(12, 4), QPointF(12, 7), QPointF(10, 9)}) {
            // one point of each small star towards the large star's centre
            const double a = std::atan2(5 - c.x(), -(5 - c.y()));
            b += star(c.x() * u, c.y() * u, u, a, kFlagYellow);
        }
        p.push_back({QStringLiteral("nationalflag"), 900, 600, b});
    }
    {   // The Constitution's parts.
        QString b = sheet(880, 588, QStringLiteral("中华人民共和国宪法的结构"));
        const QStringList parts{QStringLiteral("序言"), QStringLiteral("第一章　总纲"),
                                QStringLiteral("第二章　公民的基本权利和义务"), QStringLiteral("第三章　国家机构"),
                                QStringLiteral("第四章　国旗、国歌、国徽、首都")};
        // The rows are 70 high at a pitch of 88. The fifth ends at 100 + 4 * 88 + 70 = 522; a
        // sixth would end at 610, below the 588 of the sheet.
        for (int i = 0; i < parts.size(); ++i)
            b += rect(140, 100 + i * 88, 600, 70, QStringLiteral("#B71C1C"), 2.5, i % 2 ? QStringLiteral("#FFFFFF") : QStringLiteral("#FFF3E0"), 10)
                + text(440, 145 + i * 88, 28, parts.at(i));
        p.push_back({QStringLiteral("constitution"), 880, 588, b});
    }
    {   // The state organs: the National People's Congress and the organs it elects.
        QString b = sheet(980, 560, QStringLiteral("我国的国家机构"));
        b += box(290, 90, 400, 70, QStringLiteral("全国人民代表大会"), QStringLiteral("#FFEBEE"), 28);
        const QStringList organs{QStringLiteral("国家主席"), QStringLiteral("国务院"), QStringLiteral("中央军事委员会"),
                                 QStringLiteral("国家监察委员会"), QStringLiteral("最高人民法院"), QStringLiteral("最高人民检察院")};
        // The trunk starts at the lower edge of the congress box (90 + 70) and the cross line runs
        // from 95 to 885, the centres of the first and the last column. Both ends follow from six
        // columns at a pitch of 158 and must move with them.
        b += line(490, 160, 490, 220, QStringLiteral("#B71C1C"), 3) + line(95, 220, 885, 220, QStringLiteral("#B71C1C"), 3);
        for (int i = 0; i < organs.size(); ++i) {
            const double x = 30 + i * 158;
            b += line(x + 65, 220, x + 65, 270, QStringLiteral("#B71C1C"), 3);
            b += rect(x, 270, 130, 200, QStringLiteral("#B71C1C"), 2.5, QStringLiteral("#FFFFFF"), 10);
            const QString o = organs.at(i);
            // Names are set downwards, one character per text element. Up to six characters keep a
            // step of 26; seven shrink it to about 22.3, so the last baseline is near 439 and
            // stays inside the box, which ends at 470. The 6.0 matters: an integer 6 / 7 would be
            // 0 and pile the characters up.
            for (int k = 0; k < o.size(); ++k)
                b += text(x + 65, 305 + k * 26 * (6.0 / std::max(6, int(o.size()))), 24, o.at(k));
        }
        b += text(490, 530, 20, QStringLiteral("由全国人民代表大会产生，对它负责，受它监督"));
        p.push_back({QStringLiteral("stateorgans"), 980, 560, b});
    }
    {   // The traffic light: red stop, yellow wait, green go.
        QString b = sheet(600, 600, QStringLiteral("交通信号灯"));
        b += rect(210, 80, 180, 480, kInk, 3, QStringLiteral("#37474F"), 24);
        const QList<QPair<QString, QString>> lights{{QStringLiteral("#E53935"), QStringLiteral("红灯停")},
                                                    {QStringLiteral("#FDD835"), QStringLiteral("黄灯等")},
                                                    {QStringLiteral("#43A047"), QStringLiteral("绿灯行")}};
        // Lamp centres at y 160, 320 and 480 with radius 60 leave 20 above the first and below the
        // last within the housing, which runs from 80 to 560.
        for (int i = 0; i < 3; ++i) {
            b += circle(300, 160 + i * 160, 60, QStringLiteral("#263238"), 4, lights.at(i).first);
            b += text(420, 170 + i * 160, 30, lights.at(i).second, QStringLiteral("start"), kInk, true);
        }
        p.push_back({QStringLiteral("trafficlight"), 600, 600, b});
    }
    {   // Three prohibition signs.
        QString b = sheet(880, 440, QStringLiteral("常见交通标志"));
        // stop and give way: red octagon, white border, the word 停
        QVector<QPointF> oct;
        // The half step of 22.5° puts flat edges at the top, bottom and sides. Starting at 0°
        // would stand the octagon on a corner.
        for (int i = 0; i < 8; ++i) {
            const double a = (22.5 + i * 45) * kPi / 180;
            oct << QPointF(150 + 110 * std::sin(a), 230 - 110 * std::cos(a));
        }
        b += polygon(oct, QStringLiteral("#FFFFFF"), 8, QStringLiteral("#E53935"));
        b += text(150, 258, 80, QStringLiteral("停"), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true);
        b += text(150, 400, 26, QStringLiteral("停车让行"));
        // no entry: red disc with a white bar
        b += circle(440, 230, 110, QStringLiteral("none"), 0, QStringLiteral("#E53935"));
        // The bar is centred on the disc at (440, 230) and has to be drawn after it, or the disc
        // would hide it.
        b += rect(365, 212, 150, 36, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
        b += text(440, 400, 26, QStringLiteral("禁止驶入"));
        // no vehicles: white disc with a red ring
        b += circle(730, 230, 96, QStringLiteral("#E53935"), 26, QStringLiteral("#FFFFFF"));
        // The stroke straddles its circle: radius 96 with a width of 26 covers 83 to 109, so the
        // ring is about as large as the other two signs.
        b += text(730, 400, 26, QStringLiteral("禁止通行"));
        p.push_back({QStringLiteral("trafficsigns"), 880, 440, b});
    }
    {   // The four waste classes in their bin colours.
        QString b = sheet(980, 500, QStringLiteral("生活垃圾分类"));
        const QList<QPair<QString, QString>> bins{{QStringLiteral("#1565C0"), QStringLiteral("可回收物")},
                                                  {QStringLiteral("#C62828"), QStringLiteral("有害垃圾")},
                                                  {QStringLiteral("#2E7D32"), QStringLiteral("厨余垃圾")},
                                                  {QStringLiteral("#424242"), QStringLiteral("其他垃圾")}};
        for (int i = 0; i < 4; ++i) {
            const double x = 60 + i * 230;
            b += rect(x - 8, 110, 196, 34, QStringLiteral("none"), 0, bins.at(i).first, 6);
            // The bin narrows by 18 on each side towards the bottom. For the first one the path is
            // M60 150 L240 150 L222 440 L78 440 Z.
            b += path(QStringLiteral("M%1 150 L%2 150 L%3 440 L%4 440 Z").arg(x).arg(x + 180).arg(x + 162).arg(x + 18),
                      QStringLiteral("none"), 0, bins.at(i).first);
            b += text(x + 90, 310, 32, bins.at(i).second, QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true);
        }
        p.push_back({QStringLiteral("wastesorting"), 980, 500, b});
    }
    {   // Emergency numbers.
        QString b = sheet(880, 588, QStringLiteral("紧急求助电话"));
        const QList<QStringList> numbers{{QStringLiteral("110"), QStringLiteral("报警"), QStringLiteral("#1565C0")},
                                         {QStringLiteral("119"), QStringLiteral("火警"), QStringLiteral("#E53935")},
                                         {QStringLiteral("120"), QStringLiteral("急救"), QStringLiteral("#2E7D32")},
                                         {QStringLiteral("122"), QStringLiteral("交通事故报警"), QStringLiteral("#EF6C00")}};
        for (int i = 0; i < 4; ++i) {
            const double y = 110 + i * 112;
            b += rect(140, y, 600, 92, numbers.at(i).at(2), 3, QStringLiteral("#FFFFFF"), 14);
            // The baselines differ because the sizes do: 66 for size 56 and 58 for size 34 both
            // centre the text on the middle of the row, y + 46.
            b += text(270, y + 66, 56, numbers.at(i).at(0), QStringLiteral("middle"), numbers.at(i).at(2), true);
            b += text(420, y + 58, 34, numbers.at(i).at(1), QStringLiteral("start"));
        }
        p.push_back({QStringLiteral("emergency"), 880, 588, b});
    }
    {   // The citizens' basic rights and duties under the Constitution.
        QString b = sheet(980, 600, QStringLiteral("公民的基本权利和义务"));
        b += table(40, 90, {450, 450},
                   54,
                   {{QStringLiteral("基本权利"), QStringLiteral("基本义务")},
                    {QStringLiteral("平等权"), QStringLiteral("维护国家统一和民族团结")},
                    {QStringLiteral("政治权利和自由"), QStringLiteral("遵守宪法和法律")},
                    {QStringLiteral("宗教信仰自由"), QStringLiteral("维护祖国的安全、荣誉和利益")},
                    {QStringLiteral("人身自由"), QStringLiteral("保卫祖国、依法服兵役")},
                    {QStringLiteral("社会经济权利"), QStringLiteral("依法纳税")},
                    {QStringLiteral("文化教育权利"), QStringLiteral("受教育、劳动等")},
                    {QStringLiteral("监督权"), QStringLiteral("")}},
                   23, QStringLiteral("#FFEBEE"));
        b += text(490, 560, 21, QStringLiteral("权利和义务相统一：没有无义务的权利，也没有无权利的义务"));
        p.push_back({QStringLiteral("rightsduties"), 980, 600, b});
    }
    {   // The core socialist values in their three levels.
        QString b = sheet(880, 480, QStringLiteral("社会主义核心价值观"));
        const QStringList levels{QStringLiteral("国家层面"), QStringLiteral("社会层面"), QStringLiteral("个人层面")};
        const QStringList values{QStringLiteral("富强  民主  文明  和谐"), QStringLiteral("自由  平等  公正  法治"),
                                 QStringLiteral("爱国  敬业  诚信  友善")};
        // The level names and the values are paired by index, so both lists need three entries in
        // the same order.
        for (int i = 0; i < 3; ++i) {
            const double y = 110 + i * 115;
            b += rect(60, y, 200, 90, kFlagRed, 0, kFlagRed, 12);
            b += text(160, y + 56, 30, levels.at(i), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true);
            b += rect(280, y, 540, 90, kFlagRed, 3, QStringLiteral("#FFF8E1"), 12);
            b += text(550, y + 58, 36, values.at(i), QStringLiteral("middle"), kFlagRed, true);
        }
        p.push_back({QStringLiteral("corevalues"), 880, 480, b});
    }
    return p;
}

} // namespace svgkit
