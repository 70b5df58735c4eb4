// Biology: cells, the ranks of classification, the standard genetic code,
// heredity, energy in living things and simple labelled structures.
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {


} // namespace

// Builds each picture in its own block: sheet() starts the body, shapes and labels are appended in
// painting order, and the result is stored under its stem. Stems become file names, so a repeated
// one would overwrite an earlier picture. The drawings use no external data, so the list is never
// empty, which main() would report as missing data.
std::vector<Picture> biology()
{
    std::vector<Picture> p;
    {   // Animal cell.
        QString b = sheet(800, 600, QStringLiteral("动物细胞"));
        b += path(QStringLiteral("M160 300 C150 160 300 110 420 120 C560 130 660 200 650 320 C640 450 520 520 380 510 "
                                 "C240 500 170 430 160 300 Z"),
                  QStringLiteral("#B06A3B"), 5, QStringLiteral("#FBE9E7"));
        // The fills are opaque, so the order runs from outside to inside: cell body, nucleus, then
        // the darker spot within it. Drawn earlier, the nucleus would vanish under the cell body.
        b += circle(390, 310, 70, QStringLiteral("#6A1B9A"), 4, QStringLiteral("#E1BEE7"));
        b += circle(400, 300, 18, QStringLiteral("none"), 0, QStringLiteral("#8E24AA"));
        b += ellipse(540, 260, 36, 16, QStringLiteral("#E65100"), 3, QStringLiteral("#FFCC80"));
        b += ellipse(250, 380, 36, 16, QStringLiteral("#E65100"), 3, QStringLiteral("#FFCC80"));
        b += label(390, 310, 700, 540, QStringLiteral("细胞核"), 26);
        b += label(560, 170, 700, 150, QStringLiteral("细胞膜"), 26);
        // The cytoplasm has no shape of its own, so its label needs a free spot of the cell body.
        // (300,250) is about 108 from the nucleus's centre, well outside its radius of 70.
        b += label(300, 250, 110, 200, QStringLiteral("细胞质"), 26);
        b += label(540, 260, 700, 330, QStringLiteral("线粒体"), 26);
        p.push_back({QStringLiteral("animalcell"), 800, 600, b});
    }
    {   // Plant cell.
        QString b = sheet(800, 600, QStringLiteral("植物细胞"));
        b += rect(170, 110, 460, 420, kGreen, 10, QStringLiteral("#F1F8E9"), 18);
        // The membrane is inset 14 units from the wall on each side, giving right edges at x 616
        // and 630. The two labels below point at exactly these values, so they must move along
        // with the rectangles.
        b += rect(184, 124, 432, 392, QStringLiteral("#7CB342"), 3, QStringLiteral("none"), 12);
        b += rect(300, 200, 230, 230, QStringLiteral("#4FC3F7"), 3, QStringLiteral("#E1F5FE"), 60);
        b += circle(240, 200, 42, QStringLiteral("#6A1B9A"), 4, QStringLiteral("#E1BEE7"));
        // These centres keep the chloroplasts clear of the vacuole, which spans x 300 to 530 and y
        // 200 to 430. The chloroplast label below repeats the first centre, (230,330).
        for (const QPointF& c : {QPointF(230, 330), QPointF(240, 440), QPointF(570, 170), QPointF(580, 470), QPointF(390, 470)})
            b += ellipse(c.x(), c.y(), 22, 12, QStringLiteral("#2E7D32"), 2, QStringLiteral("#81C784"));
        b += label(630, 300, 700, 300, QStringLiteral("细胞壁"), 26);
        b += label(616, 420, 700, 420, QStringLiteral("细胞膜"), 26);
        b += label(415, 315, 700, 520, QStringLiteral("液泡"), 26);
        b += label(240, 200, 110, 160, QStringLiteral("细胞核"), 26);
        b += label(230, 330, 110, 330, QStringLiteral("叶绿体"), 26);
        b += label(270, 500, 110, 540, QStringLiteral("细胞质"), 26);
        p.push_back({QStringLiteral("plantcell"), 800, 600, b});
    }
    {   // The ranks of classification, from the widest to the narrowest.
        QString b = sheet(800, 600, QStringLiteral("生物分类等级"));
        const QStringList ranks{QStringLiteral("界"), QStringLiteral("门"), QStringLiteral("纲"), QStringLiteral("目"),
                                QStringLiteral("科"), QStringLiteral("属"), QStringLiteral("种")};
        const QStringList colours{QStringLiteral("#2E7D32"), QStringLiteral("#388E3C"), QStringLiteral("#43A047"),
                                  QStringLiteral("#00897B"), QStringLiteral("#0097A7"), QStringLiteral("#0288D1"),
                                  QStringLiteral("#1565C0")};
        // The colours are indexed by rank, so both lists need the same length. Each bar is 70
        // narrower than the one above, from 560 down to 140 for the seventh; an eighth would still
        // be 70 wide, but a ninth would have no width. Bars are 56 high at a pitch of 66, which
        // leaves gaps of 10.
        for (int i = 0; i < ranks.size(); ++i) {
            const double w = 560 - i * 70;
            b += rect(430 - w / 2, 90 + i * 66, w, 56, QStringLiteral("#FFFFFF"), 2, colours.at(i), 6);
            b += text(400, 130 + i * 66, 30, ranks.at(i), QStringLiteral("middle"), QStringLiteral("#FFFFFF"), true);
        }
        b += arrow(70, 120, 70, 530, QStringLiteral("#555555"), 3);
        b += text(70, 108, 20, QStringLiteral("范围大")) + text(70, 560, 20, QStringLiteral("范围小"));
        p.push_back({QStringLiteral("taxonomy"), 800, 600, b});
    }
    {   // The standard genetic code (translation table 1), as mRNA codons.
        const QString bases = QStringLiteral("UCAG");
        // One letter per codon, 64 in all, with the third base changing fastest and each base
        // counted in the order of the string above. Changing the order of either string alone
        // would assign wrong amino acids.
        const QString aa = QStringLiteral("FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG");
        const auto name = [](QChar c) {
            switch (c.toLatin1()) {
            case 'F': return QStringLiteral("苯丙氨酸");
            case 'L': return QStringLiteral("亮氨酸");
            case 'S': return QStringLiteral("丝氨酸");
            case 'Y': return QStringLiteral("酪氨酸");
            case 'C': return QStringLiteral("半胱氨酸");
            case 'W': return QStringLiteral("色氨酸");
            case 'P': return QStringLiteral("脯氨酸");
            case 'H': return QStringLiteral("组氨酸");
            case 'Q': return QStringLiteral("谷氨酰胺");
            case 'R': return QStringLiteral("精氨酸");
            case 'I': return QStringLiteral("异亮氨酸");
            case 'M': return QStringLiteral("甲硫氨酸");
            case 'T': return QStringLiteral("苏氨酸");
            case 'N': return QStringLiteral("天冬酰胺");
            case 'K': return QStringLiteral("赖氨酸");
            case 'V': return QStringLiteral("缬氨酸");
            case 'A': return QStringLiteral("丙氨酸");
            case 'D': return QStringLiteral("天冬氨酸");
            case 'E': return QStringLiteral("谷氨酸");
            case 'G': return QStringLiteral("甘氨酸");
            // The asterisk of the stop codons ends up here, as would any letter without a case of
            // its own.
            default: return QStringLiteral("终止");
            }
        };
        QString b = sheet(980, 700, QStringLiteral("遗传密码表"), 30);
        // The grid is sized to the sheet: four columns of 225 end at x 970 of 980, and sixteen
        // lines of 37 end at y 682 of 700, just above the footnote's baseline at 690.
        const double left = 70, top = 90, cw = 225, rh = 37;
        for (int c = 0; c < 4; ++c)
            b += text(left + c * cw + cw / 2, top - 8, 22, QStringLiteral("第二个碱基 ") + bases.at(c));
        for (int first = 0; first < 4; ++first) {
            // The row's letter sits beside the middle of its four lines: two line heights down,
            // plus 8 because y is the baseline. For the second row that is 90 + 148 + 74 + 8 =
            // 320.
            b += text(40, top + first * 4 * rh + 2 * rh + 8, 26, bases.at(first), QStringLiteral("middle"), kInk, true);
            for (int second = 0; second < 4; ++second) {
                // One box holds the four codons that share their first two bases. The parity of
                // row plus column alternates the fill like a chessboard, so neighbouring boxes
                // stay distinct.
                b += rect(left + second * cw, top + first * 4 * rh, cw, 4 * rh, QStringLiteral("#9E9E9E"), 1.5,
                          (first + second) % 2 ? QStringLiteral("#F1F8E9") : QStringLiteral("#FFFFFF"));
                for (int third = 0; third < 4; ++third) {
                    const QString codon = QString(bases.at(first)) + bases.at(second) + bases.at(third);
                    // Reads the three bases as digits of a base-4 number. AUG has the digits 2, 0
                    // and 3, so the index is 32 + 0 + 3 = 35, which holds M.
                    const QChar a = aa.at(first * 16 + second * 4 + third);
                    QString n = name(a);
                    if (codon == QLatin1String("AUG"))
                        n += QStringLiteral("(起始)");
                    b += text(left + second * cw + 12, top + first * 4 * rh + third * rh + 26, 19, codon + QStringLiteral("  ") + n,
                              QStringLiteral("start"), a == QLatin1Char('*') ? QStringLiteral("#D0342C") : kInk);
                }
            }
        }
        b += text(490, 690, 18, QStringLiteral("左：第一个碱基；格内：第三个碱基与所决定的氨基酸"));
        p.push_back({QStringLiteral("geneticcode"), 980, 700, b});
    }
    {   // Heredity of one pair of genes: Aa x Aa.
        QString b = sheet(800, 600, QStringLiteral("一对相对性状的遗传"));
        b += text(400, 110, 30, QStringLiteral("亲代  Aa × Aa"));
        const double x0 = 250, y0 = 180, s = 140;
        const QStringList g{QStringLiteral("A"), QStringLiteral("a")};
        // The outer loop writes both parents' gametes, since they are the same: i counts columns
        // for the heading above and rows for the one at the left. Inside, i stays the row and j is
        // the column.
        for (int i = 0; i < 2; ++i) {
            b += text(x0 + s * i + s / 2, y0 - 14, 30, g.at(i), QStringLiteral("middle"), kInk, true);
            b += text(x0 - 30, y0 + s * i + s / 2 + 10, 30, g.at(i), QStringLiteral("middle"), kInk, true);
            for (int j = 0; j < 2; ++j) {
                // Sorting the two indices puts the dominant allele first, so row 1, column 0 reads
                // Aa and not aA. The four boxes then show AA, Aa, Aa and aa, the 1 : 2 : 1 stated
                // below.
                const QString gt = g.at(std::min(i, j)) + g.at(std::max(i, j));
                b += rect(x0 + s * j, y0 + s * i, s, s, QStringLiteral("#555555"), 2,
                          gt == QLatin1String("aa") ? QStringLiteral("#FFF8E1") : QStringLiteral("#E8F5E9"));
                b += text(x0 + s * j + s / 2, y0 + s * i + s / 2 + 12, 36, gt);
            }
        }
        b += text(400, 520, 26, QStringLiteral("子代  AA : Aa : aa = 1 : 2 : 1"));
        b += text(400, 565, 26, QStringLiteral("显性性状 : 隐性性状 = 3 : 1"));
        p.push_back({QStringLiteral("punnett"), 800, 600, b});
    }
    {   // Photosynthesis and respiration, written as word equations.
        QString b = sheet(880, 588, QStringLiteral("光合作用"));
        b += text(440, 250, 40, QStringLiteral("二氧化碳 + 水"), QStringLiteral("middle"));
        b += arrow(250, 300, 630, 300, kGreen, 5, 22);
        b += text(440, 285, 26, QStringLiteral("光能"), QStringLiteral("middle"), kGreen);
        b += text(440, 340, 26, QStringLiteral("叶绿体"), QStringLiteral("middle"), kGreen);
        b += text(440, 420, 40, QStringLiteral("有机物（储存能量）+ 氧气"));
        p.push_back({QStringLiteral("photosynthesis"), 880, 588, b});

        // Assigning a new sheet discards the first drawing; the picture already stored keeps its
        // own copy of the text. Appending here instead would print both equations on one picture.
        b = sheet(880, 588, QStringLiteral("呼吸作用"));
        b += text(440, 250, 40, QStringLiteral("有机物（储存能量）+ 氧气"));
        b += arrow(250, 300, 630, 300, QStringLiteral("#E65100"), 5, 22);
        b += text(440, 340, 26, QStringLiteral("线粒体"), QStringLiteral("middle"), QStringLiteral("#E65100"));
        b += text(440, 420, 40, QStringLiteral("二氧化碳 + 水 + 能量"));
        p.push_back({QStringLiteral("respiration"), 880, 588, b});
    }
    {   // A food chain: producer to consumers.
        QString b = sheet(880, 400, QStringLiteral("食物链"));
        const QStringList links{QStringLiteral("草"), QStringLiteral("兔"), QStringLiteral("狐"), QStringLiteral("狼")};
        const QStringList roles{QStringLiteral("生产者"), QStringLiteral("初级消费者"), QStringLiteral("次级消费者"), QStringLiteral("三级消费者")};
        for (int i = 0; i < links.size(); ++i) {
            // Boxes are 130 wide at a pitch of 210, so gaps of 80 remain for the arrows. The
            // fourth box ends at x 820 of 880; a fifth link would need a wider sheet.
            const double x = 60 + i * 210;
            b += rect(x, 170, 130, 90, kGreen, 3, i == 0 ? QStringLiteral("#E8F5E9") : QStringLiteral("#FFF8E1"), 12);
            b += text(x + 65, 228, 40, links.at(i));
            b += text(x + 65, 300, 20, roles.at(i));
            // Each box after the first draws the arrow that leads to it. For the second box x is
            // 270, so the arrow runs from 194 to 264, leaving 4 units after the previous box and 6
            // before this one.
            if (i > 0)
                b += arrow(x - 76, 215, x - 6, 215, QStringLiteral("#555555"), 4);
        }
        b += text(440, 370, 20, QStringLiteral("箭头指向捕食者"));
        p.push_back({QStringLiteral("foodchain"), 880, 400, b});
    }
    {   // The parts of a flower.
        QString b = sheet(800, 600, QStringLiteral("花的基本结构"));
        b += line(400, 560, 400, 380, kGreen, 10);
        b += path(QStringLiteral("M400 380 C320 380 300 330 330 300 L470 300 C500 330 480 380 400 380 Z"), kGreen, 3, QStringLiteral("#A5D6A7"));
        // The petals come before the pistil and stamens, which their opaque fill would otherwise
        // hide. The right petal mirrors the left about x 400, each x becoming 800 - x, so a change
        // to one has to be repeated in the other.
        b += path(QStringLiteral("M330 300 C230 280 200 150 270 130 C320 170 350 240 360 300 Z"), QStringLiteral("#C2185B"), 3, QStringLiteral("#F8BBD0"));
        b += path(QStringLiteral("M470 300 C570 280 600 150 530 130 C480 170 450 240 440 300 Z"), QStringLiteral("#C2185B"), 3, QStringLiteral("#F8BBD0"));
        b += path(QStringLiteral("M385 300 C380 250 390 200 392 170 L408 170 C410 200 420 250 415 300 Z"), QStringLiteral("#558B2F"), 3, QStringLiteral("#DCEDC8"));
        b += ellipse(400, 164, 16, 10, QStringLiteral("#558B2F"), 3, QStringLiteral("#C5E1A5"));
        b += line(360, 300, 345, 200, QStringLiteral("#F9A825"), 3) + ellipse(345, 192, 12, 8, QStringLiteral("#F57F17"), 2, QStringLiteral("#FFEB3B"));
        b += line(440, 300, 455, 200, QStringLiteral("#F9A825"), 3) + ellipse(455, 192, 12, 8, QStringLiteral("#F57F17"), 2, QStringLiteral("#FFEB3B"));
        // The leaders start at coordinates copied from the shapes above, such as (345,192) for the
        // left anther and (400,164) for the top of the pistil. Moving a shape means moving its
        // label point too.
        b += label(256, 180, 120, 150, QStringLiteral("花瓣"), 26);
        b += label(345, 192, 120, 240, QStringLiteral("雄蕊"), 26);
        b += label(400, 164, 620, 110, QStringLiteral("雌蕊"), 26);
        b += label(470, 350, 640, 380, QStringLiteral("花萼"), 26);
        b += label(400, 290, 640, 300, QStringLiteral("子房"), 26);
        b += label(400, 480, 640, 480, QStringLiteral("花柄"), 26);
        p.push_back({QStringLiteral("flower"), 800, 600, b});
    }
    {   // The DNA double helix with its base pairs.
        QString b = sheet(800, 600, QStringLiteral("DNA 双螺旋"));
        const QStringList pairs{QStringLiteral("A-T"), QStringLiteral("C-G"), QStringLiteral("T-A"), QStringLiteral("G-C"),
                                QStringLiteral("A-T"), QStringLiteral("G-C"), QStringLiteral("C-G"), QStringLiteral("T-A")};
        QVector<QPointF> s1, s2;
        // Samples two full turns, 100 steps each, from y 100 to 560. The strands mirror each other
        // about x 400 and cross where the sine is zero, at every 50th step. Equal indices share
        // the same y, which keeps the rungs horizontal.
        for (int i = 0; i <= 200; ++i) {
            const double y = 100 + i * 2.3;
            const double x = 180 * std::sin(i * 2 * kPi / 100);
            s1 << QPointF(400 + x, y);
            s2 << QPointF(400 - x, y);
        }
        for (int k = 0; k < 16; ++k) {
            // Starts at step 6 so that no rung falls on the crossing at step 0. The last index is
            // 6 + 15 * 12 = 186, inside the 201 samples; more rungs or wider spacing must stay
            // within that limit.
            const int i = 6 + k * 12;
            const QString pr = pairs.at(k % pairs.size());
            b += line(s1.at(i).x(), s1.at(i).y(), s2.at(i).x(), s2.at(i).y(), QStringLiteral("#9E9E9E"), 4);
            // Near a crossing there is no room for letters. The first rung reaches only about 66
            // to each side and stays blank, while the second reaches about 163 and gets its pair.
            // A blank rung still uses up its entry in the list.
            if (std::abs(s1.at(i).x() - 400) > 100)
                b += text(400, s1.at(i).y() - 6, 18, pr);
        }
        // Drawn after the rungs so that the thick strands cover the rungs' ends.
        b += polyline(s1, QStringLiteral("#1565C0"), 8) + polyline(s2, QStringLiteral("#D0342C"), 8);
        b += text(400, 590, 22, QStringLiteral("碱基互补配对：A 与 T，C 与 G"));
        p.push_back({QStringLiteral("dna"), 800, 600, b});
    }
    {   // The eight systems of the human body.
        QString b = sheet(980, 640, QStringLiteral("人体的八大系统"));
        // The three widths add up to 900, leaving margins of 40 on the 980 sheet. Nine rows of 58
        // starting at 84 end at 606 of 640, so one more row would run off the bottom.
        b += table(40, 84, {200, 330, 370}, 58,
                   {{QStringLiteral("系统"), QStringLiteral("主要器官"), QStringLiteral("主要功能")},
                    {QStringLiteral("运动系统"), QStringLiteral("骨、关节、骨骼肌"), QStringLiteral("运动、支持和保护")},
                    {QStringLiteral("消化系统"), QStringLiteral("消化道、消化腺"), QStringLiteral("消化食物、吸收营养")},
                    {QStringLiteral("呼吸系统"), QStringLiteral("呼吸道、肺"), QStringLiteral("与外界进行气体交换")},
                    {QStringLiteral("循环系统"), QStringLiteral("心脏、血管"), QStringLiteral("运输物质")},
                    {QStringLiteral("泌尿系统"), QStringLiteral("肾、输尿管、膀胱、尿道"), QStringLiteral("形成和排出尿液")},
                    {QStringLiteral("神经系统"), QStringLiteral("脑、脊髓、神经"), QStringLiteral("调节生命活动")},
                    {QStringLiteral("内分泌系统"), QStringLiteral("垂体、甲状腺等内分泌腺"), QStringLiteral("分泌激素，调节生命活动")},
                    {QStringLiteral("生殖系统"), QStringLiteral("睾丸、卵巢等"), QStringLiteral("产生生殖细胞，繁殖后代")}},
                   21, QStringLiteral("#E8F5E9"));
        p.push_back({QStringLiteral("bodysystems"), 980, 640, b});
    }
    return p;
}

} // namespace svgkit
