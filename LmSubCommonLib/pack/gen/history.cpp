// History: time lines and tables of the dates every school history course
// uses, set as text.
#include "SvgKit.h"

namespace svgkit {

namespace {

// Red accent shared by the time lines, the arrows of the Silk Road and a few highlighted captions,
// so one change here recolours them together. QStringLiteral builds the string data at compile
// time.
const QString kRed = QStringLiteral("#B71C1C");

// One row of the dynasty table. Years are plain signed numbers with no shift for the missing year
// 0, so -221 stands for 221 BCE and not 222.
struct Period
{
    QString name;
    int from; // years; before the common era negative
    int to;
};

// Turns a signed year into its label: -221 becomes "前221" and 8 becomes "8". The sign is dropped
// by negating, because the prefix already carries it. A 0 would print as "0", a year the calendar
// does not have, so the table data must not use it.
QString year(int y)
{
    return y < 0 ? QStringLiteral("前%1").arg(-y) : QString::number(y);
}

} // namespace

// Builds the pictures one after another and returns them in the order of the blocks. Each block
// has its own scope and follows the same order: sheet() starts the markup string b, the drawing
// helpers append to it, and push_back stores it under a name with its size. The width and height
// are written twice, in sheet() and in push_back, and the two pairs have to agree. Names are
// distinct, so a new block needs one not yet used. Nothing is read from outside; the content is
// fixed here.
std::vector<Picture> history()
{
    std::vector<Picture> p;
    {   // The succession of the main dynasties of China.
        // The order here is the order of the rows; nothing sorts or checks it. Neighbours need not
        // join: 三国 ends in 280 while 西晋 starts in 265, and 西汉 ends in 8 while 东汉 starts in 25. So
        // an end year cannot be derived from the next start.
        const QList<Period> periods{
            {QStringLiteral("夏"), -2070, -1600},   {QStringLiteral("商"), -1600, -1046},
            {QStringLiteral("西周"), -1046, -771},  {QStringLiteral("东周（春秋 战国）"), -770, -256},
            {QStringLiteral("秦"), -221, -207},     {QStringLiteral("西汉"), -202, 8},
            {QStringLiteral("东汉"), 25, 220},      {QStringLiteral("三国"), 220, 280},
            {QStringLiteral("西晋"), 265, 317},     {QStringLiteral("东晋 十六国"), 317, 420},
            {QStringLiteral("南北朝"), 420, 589},   {QStringLiteral("隋"), 581, 618},
            {QStringLiteral("唐"), 618, 907},       {QStringLiteral("五代十国"), 907, 979},
            {QStringLiteral("北宋"), 960, 1127},    {QStringLiteral("南宋"), 1127, 1279},
            {QStringLiteral("元"), 1271, 1368},     {QStringLiteral("明"), 1368, 1644},
            {QStringLiteral("清"), 1644, 1911}};
        // The heading is simply the first row, which is why the list starts with it before the
        // loop appends the periods.
        QList<QStringList> rows{{QStringLiteral("朝代"), QStringLiteral("起止年代（公元）")}};
        // Both ends go through year() separately, so a period that crosses the era boundary comes
        // out right: 西汉 gives "前202 — 8".
        for (const Period& pd : periods)
            rows << QStringList{pd.name, year(pd.from) + QStringLiteral(" — ") + year(pd.to)};
        QString b = sheet(700, 960, QStringLiteral("中国历史朝代表"));
        // Nineteen periods and the heading make 20 rows of 42, which end at 80 + 840 = 920, just
        // above the note at 940. One more dynasty would run into the note, so the sheet height and
        // the note have to move with it.
        b += table(90, 80, {270, 250}, 42, rows, 22);
        b += text(350, 940, 18, QStringLiteral("“前”表示公元前；夏、商年代为约数"));
        p.push_back({QStringLiteral("dynasties"), 700, 960, b});
    }
    {   // Years before and after the start of the common era on one line.
        QString b = sheet(980, 400, QStringLiteral("公元纪年"));
        b += arrow(40, 220, 950, 220, kInk, 4);
        // Nine ticks, 100 units apart around the middle of the 980 wide sheet: i = -4 stands at 90
        // and i = 4 at 890. One unit is therefore one year, and the arrow runs on to 950 to point
        // towards later years.
        for (int i = -4; i <= 4; ++i) {
            const double x = 490 + i * 100;
            b += line(x, 205, x, 235, kInk, 3);
            // The middle tick needs its own label, since i * 100 would print a year 0. On the left
            // the sign is replaced by the prefix: i = -3 gives "前300".
            b += text(x, 270, 20, i == 0 ? QStringLiteral("公元元年") : (i < 0 ? QStringLiteral("前%1").arg(-i * 100) : QString::number(i * 100)));
        }
        // The two captions sit 200 units either side of the middle at 490. The anchor is spelled
        // out only because the colour comes after it in the argument list.
        b += text(290, 170, 26, QStringLiteral("公元前（数字越大越早）"), QStringLiteral("middle"), kRed);
        b += text(690, 170, 26, QStringLiteral("公元（数字越大越晚）"), QStringLiteral("middle"), QStringLiteral("#1565C0"));
        b += text(490, 340, 22, QStringLiteral("没有公元 0 年；1—100 年为 1 世纪，101—200 年为 2 世纪"));
        p.push_back({QStringLiteral("commonera"), 980, 400, b});
    }
    {   // The sixty-year cycle of the heavenly stems and earthly branches.
        // Each sign is a single QChar, so at() below picks whole characters. The lengths, 10 and
        // 12, must match the divisors used in the loop.
        const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
        const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
        QString b = sheet(980, 560, QStringLiteral("六十甲子"));
        // Ten cells to a row, six rows. The last one, i = 59, falls in column 9 and row 5, at x =
        // 859 and y = 450, so its box ends at 944 by 514, clear of the note at 540.
        for (int i = 0; i < 60; ++i) {
            const double x = 40 + (i % 10) * 91;
            // The integer division has to happen before the multiplication: i = 25 gives row 2 and
            // y = 234, the same for all ten cells of that row.
            const double y = 90 + (i / 10) * 72;
            // A row holds an even number of cells, so the parity of i is that of its column and
            // the tint forms vertical stripes, not a chequerboard.
            b += rect(x, y, 85, 64, QStringLiteral("#BCAAA4"), 1.5, i % 2 ? QStringLiteral("#FFFFFF") : QStringLiteral("#FFF8E1"), 6);
            // Both lists advance by one each step and wrap on their own. At i = 10 the stem is
            // back at 甲 while the branch has reached 戌, giving 甲戌, number 11. As 60 is the least
            // common multiple of 10 and 12, no pair repeats within the loop. The QString() wrapper
            // makes the plus join text.
            b += text(x + 42, y + 34, 26, QString(stems.at(i % 10)) + branches.at(i % 12));
            b += text(x + 42, y + 56, 14, QString::number(i + 1), QStringLiteral("middle"), QStringLiteral("#8D6E63"));
        }
        b += text(490, 540, 20, QStringLiteral("十天干与十二地支依次相配，六十年一循环"));
        p.push_back({QStringLiteral("sexagenary"), 980, 560, b});
    }
    {   // Modern China's main events, 1840 to 1949.
        // Each entry is a year and its event, in that order; the loop reads them as at(0) and
        // at(1), so both must be present.
        const QList<QStringList> events{
            {QStringLiteral("1840"), QStringLiteral("鸦片战争爆发")},     {QStringLiteral("1842"), QStringLiteral("《南京条约》签订")},
            {QStringLiteral("1851"), QStringLiteral("太平天国运动兴起")}, {QStringLiteral("1894"), QStringLiteral("甲午中日战争爆发")},
            {QStringLiteral("1898"), QStringLiteral("戊戌变法")},         {QStringLiteral("1911"), QStringLiteral("辛亥革命")},
            {QStringLiteral("1912"), QStringLiteral("中华民国成立")},     {QStringLiteral("1919"), QStringLiteral("五四运动")},
            {QStringLiteral("1921"), QStringLiteral("中国共产党成立")},   {QStringLiteral("1937"), QStringLiteral("全面抗日战争开始")},
            {QStringLiteral("1945"), QStringLiteral("抗日战争胜利")},     {QStringLiteral("1949"), QStringLiteral("中华人民共和国成立")}};
        QString b = sheet(980, 560, QStringLiteral("中国近代史大事年表"));
        b += line(60, 300, 920, 300, kRed, 5);
        for (int i = 0; i < events.size(); ++i) {
            // Twelve events at a step of 74 put the last at 894, still on the line that ends at
            // 920. Adding an event means a smaller step or a wider sheet.
            const double x = 80 + i * 74;
            // Even entries go above the line and odd ones below, so labels on the same side are
            // 148 apart instead of 74.
            const bool up = i % 2 == 0;
            b += circle(x, 300, 8, kRed, 0, kRed);
            b += line(x, 300, x, up ? 200 : 400, QStringLiteral("#BDBDBD"), 2);
            b += text(x, up ? 190 : 425, 22, events.at(i).at(0), QStringLiteral("middle"), kRed, true);
            const QString e = events.at(i).at(1);
            // The label is cut after five characters, by count and not by word: "中国共产党成立" becomes
            // "中国共产党" and "成立". left() returns a shorter text such as "戊戌变法" whole.
            b += text(x, up ? 140 : 460, 17, e.left(5));
            // Without this test a label of five characters or fewer would add an empty text
            // element.
            if (e.size() > 5)
                b += text(x, up ? 162 : 482, 17, e.mid(5));
        }
        p.push_back({QStringLiteral("moderntimeline"), 980, 560, b});
    }
    {   // The ancient civilisations and their rivers.
        QString b = sheet(880, 588, QStringLiteral("四大文明古国"));
        // The number of widths equals the number of cells in each row, here three; a new column
        // needs both a width and a cell in every row.
        b += table(90, 90, {220, 260, 220}, 60,
                   {{QStringLiteral("文明古国"), QStringLiteral("发源的大河"), QStringLiteral("代表成就")},
                    {QStringLiteral("古埃及"), QStringLiteral("尼罗河"), QStringLiteral("金字塔")},
                    {QStringLiteral("古巴比伦"), QStringLiteral("两河流域"), QStringLiteral("《汉谟拉比法典》")},
                    {QStringLiteral("古印度"), QStringLiteral("印度河、恒河"), QStringLiteral("佛教")},
                    {QStringLiteral("中国"), QStringLiteral("黄河、长江"), QStringLiteral("甲骨文")}},
                   24);
        p.push_back({QStringLiteral("civilisations"), 880, 588, b});
    }
    {   // The industrial revolutions.
        QString b = sheet(880, 588, QStringLiteral("工业革命"));
        b += table(50, 90, {200, 280, 300}, 70,
                   {{QStringLiteral("工业革命"), QStringLiteral("开始时间"), QStringLiteral("标志")},
                    {QStringLiteral("第一次"), QStringLiteral("18 世纪 60 年代"), QStringLiteral("蒸汽机的广泛使用")},
                    {QStringLiteral("第二次"), QStringLiteral("19 世纪 70 年代"), QStringLiteral("电力的广泛应用")},
                    {QStringLiteral("第三次"), QStringLiteral("20 世纪四五十年代"), QStringLiteral("原子能、电子计算机等")}},
                   24);
        p.push_back({QStringLiteral("industrial"), 880, 588, b});
    }
    {   // Centuries and decades: how a year is named.
        QString b = sheet(880, 588, QStringLiteral("世纪与年代"));
        // The rows show that centuries and decades start differently. Century n covers 100 × (n −
        // 1) + 1 to 100 × n, so the 20th is 1901 to 2000, while the 1980s start on the round year.
        // Before the common era the count runs down, from 300 to 201.
        b += table(70, 90, {240, 500}, 62,
                   {{QStringLiteral("说法"), QStringLiteral("所指的年份")},
                    {QStringLiteral("1 世纪"), QStringLiteral("公元 1 年—100 年")},
                    {QStringLiteral("20 世纪"), QStringLiteral("1901 年—2000 年")},
                    {QStringLiteral("21 世纪"), QStringLiteral("2001 年—2100 年")},
                    {QStringLiteral("20 世纪 80 年代"), QStringLiteral("1980 年—1989 年")},
                    {QStringLiteral("公元前 3 世纪"), QStringLiteral("公元前 300 年—公元前 201 年")}},
                   24);
        p.push_back({QStringLiteral("centuries"), 880, 588, b});
    }
    {   // The four great inventions of ancient China.
        QString b = sheet(880, 588, QStringLiteral("中国古代四大发明"));
        b += table(40, 90, {140, 300, 360}, 66,
                   {{QStringLiteral("发明"), QStringLiteral("时间与人物"), QStringLiteral("影响")},
                    {QStringLiteral("造纸术"), QStringLiteral("西汉出现，东汉蔡伦改进"), QStringLiteral("便利文化的传播")},
                    {QStringLiteral("印刷术"), QStringLiteral("唐朝雕版，北宋毕昇活字"), QStringLiteral("推动文化的传播与交流")},
                    {QStringLiteral("火药"), QStringLiteral("唐朝中期开始用于军事"), QStringLiteral("改变了作战方式")},
                    {QStringLiteral("指南针"), QStringLiteral("战国司南，北宋用于航海"), QStringLiteral("为远洋航行创造条件")}},
                   22);
        p.push_back({QStringLiteral("inventions"), 880, 588, b});
    }
    {   // The Silk Road of the Western Han.
        QString b = sheet(980, 460, QStringLiteral("丝绸之路"));
        const QStringList stops{QStringLiteral("长安"), QStringLiteral("河西走廊"), QStringLiteral("西域"),
                                QStringLiteral("西亚"), QStringLiteral("欧洲")};
        // Boxes are 140 wide at a step of 190, leaving gaps of 50. The fifth starts at 820 and
        // ends at 960, within the 980 wide sheet.
        for (int i = 0; i < stops.size(); ++i) {
            const double x = 60 + i * 190;
            b += rect(x, 170, 140, 70, QStringLiteral("#A1887F"), 3, QStringLiteral("#FFF3E0"), 10);
            b += text(x + 70, 215, 26, stops.at(i));
            // An arrow belongs to the gap after a box, so the last stop gets none; it would run
            // from 962 to 1008, off the sheet. The offsets 142 and 188 keep the arrow 2 units
            // clear of the boxes on both sides.
            if (i + 1 < stops.size())
                b += arrow(x + 142, 205, x + 188, 205, kRed, 4, 12);
        }
        b += text(490, 310, 22, QStringLiteral("西汉张骞两次出使西域（前 138 年、前 119 年），打通了东西方的交通"));
        b += text(490, 350, 22, QStringLiteral("中国的丝绸等经此运往西方，西方的良马、葡萄等传入中国"));
        b += text(490, 410, 20, QStringLiteral("公元前 60 年，西汉设立西域都护，西域正式归属中央政权"), QStringLiteral("middle"), kRed);
        p.push_back({QStringLiteral("silkroad"), 980, 460, b});
    }
    {   // The hundred schools of thought of the Spring and Autumn and Warring States.
        QString b = sheet(880, 588, QStringLiteral("百家争鸣"));
        b += table(60, 90, {140, 240, 380}, 70,
                   {{QStringLiteral("学派"), QStringLiteral("代表人物"), QStringLiteral("主要主张")},
                    {QStringLiteral("儒家"), QStringLiteral("孔子、孟子"), QStringLiteral("“仁”，实行“仁政”")},
                    {QStringLiteral("道家"), QStringLiteral("老子、庄子"), QStringLiteral("“道”，顺应自然、无为")},
                    {QStringLiteral("法家"), QStringLiteral("韩非"), QStringLiteral("以法治国，建立君主集权")},
                    {QStringLiteral("墨家"), QStringLiteral("墨子"), QStringLiteral("“兼爱”“非攻”")}},
                   23);
        p.push_back({QStringLiteral("hundredschools"), 880, 588, b});
    }
    {   // How the Qin held its unified country together.
        QString b = sheet(880, 588, QStringLiteral("秦巩固统一的措施"));
        b += table(50, 90, {140, 640}, 72,
                   {{QStringLiteral("方面"), QStringLiteral("措施")},
                    {QStringLiteral("政治"), QStringLiteral("建立皇帝制度，中央设三公九卿，地方推行郡县制")},
                    {QStringLiteral("经济"), QStringLiteral("统一货币（圆形方孔半两钱）、统一度量衡")},
                    {QStringLiteral("文化"), QStringLiteral("统一文字，以小篆为标准字体")},
                    {QStringLiteral("交通"), QStringLiteral("统一车轨，修筑驰道")},
                    {QStringLiteral("军事"), QStringLiteral("北击匈奴，修筑长城；南征百越")}},
                   22);
        p.push_back({QStringLiteral("qinunity"), 880, 588, b});
    }
    {   // Zheng He's voyages.
        QString b = sheet(880, 440, QStringLiteral("郑和下西洋"));
        b += table(60, 90, {200, 560}, 64,
                   {{QStringLiteral("项目"), QStringLiteral("内容")},
                    {QStringLiteral("时间"), QStringLiteral("1405 年—1433 年，明朝")},
                    {QStringLiteral("次数"), QStringLiteral("先后七次")},
                    {QStringLiteral("最远到达"), QStringLiteral("非洲东海岸和红海沿岸")},
                    {QStringLiteral("意义"), QStringLiteral("加强了中国与亚非各国的友好往来")}},
                   23);
        p.push_back({QStringLiteral("zhenghe"), 880, 440, b});
    }
    {   // The unequal treaties of modern China.
        QString b = sheet(980, 560, QStringLiteral("近代主要不平等条约"));
        // The widths add up to 920, so from x = 30 the table ends at 950 of 980. The last column
        // is the widest because it holds the longest text.
        b += table(30, 90, {190, 120, 170, 440}, 88,
                   {{QStringLiteral("条约"), QStringLiteral("年份"), QStringLiteral("签约国"), QStringLiteral("主要内容（节选）")},
                    {QStringLiteral("《南京条约》"), QStringLiteral("1842"), QStringLiteral("中、英"),
                     QStringLiteral("割香港岛；赔款；开放五处通商口岸")},
                    {QStringLiteral("《马关条约》"), QStringLiteral("1895"), QStringLiteral("中、日"),
                     QStringLiteral("割辽东半岛、台湾等；赔款二亿两")},
                    {QStringLiteral("《辛丑条约》"), QStringLiteral("1901"), QStringLiteral("中国与十一国"),
                     QStringLiteral("赔款四亿五千万两；划定使馆界")}},
                   21);
        p.push_back({QStringLiteral("treaties"), 980, 560, b});
    }
    {   // The main events of the People's Republic.
        // Here the line break is set by hand with one "|" in each event, unlike the five-character
        // cut of the earlier time line, so words stay whole.
        const QList<QStringList> events{
            {QStringLiteral("1949"), QStringLiteral("中华人民|共和国成立")}, {QStringLiteral("1954"), QStringLiteral("第一部|宪法颁布")},
            {QStringLiteral("1956"), QStringLiteral("三大改造|基本完成")},   {QStringLiteral("1978"), QStringLiteral("改革开放|开始")},
            {QStringLiteral("1997"), QStringLiteral("香港|回归祖国")},       {QStringLiteral("1999"), QStringLiteral("澳门|回归祖国")},
            {QStringLiteral("2001"), QStringLiteral("加入世界|贸易组织")}};
        QString b = sheet(980, 520, QStringLiteral("中华人民共和国大事年表"));
        b += line(60, 280, 920, 280, kRed, 5);
        for (int i = 0; i < events.size(); ++i) {
            // Seven events at a step of 126 run from 110 to 866, inside the line from 60 to 920.
            const double x = 110 + i * 126;
            const bool up = i % 2 == 0;
            b += circle(x, 280, 8, kRed, 0, kRed);
            b += line(x, 280, x, up ? 190 : 370, QStringLiteral("#BDBDBD"), 2);
            b += text(x, up ? 180 : 395, 22, events.at(i).at(0), QStringLiteral("middle"), kRed, true);
            // Two lines, broken where the "|" stands.
            const QStringList e = events.at(i).at(1).split(QLatin1Char('|'));
            // value() yields an empty string for a missing index where at() would fail, so an
            // event without a bar still draws, with an empty second line. Text after a second bar
            // would not be shown.
            b += text(x, up ? 128 : 428, 20, e.value(0));
            b += text(x, up ? 152 : 452, 20, e.value(1));
        }
        p.push_back({QStringLiteral("prctimeline"), 980, 520, b});
    }
    {   // The new sea routes.
        QString b = sheet(880, 588, QStringLiteral("新航路的开辟"));
        b += table(50, 90, {170, 200, 410}, 72,
                   {{QStringLiteral("航海家"), QStringLiteral("时间"), QStringLiteral("航行成就")},
                    {QStringLiteral("迪亚士"), QStringLiteral("1487 年"), QStringLiteral("到达非洲南端的好望角")},
                    {QStringLiteral("哥伦布"), QStringLiteral("1492 年"), QStringLiteral("到达美洲")},
                    {QStringLiteral("达·伽马"), QStringLiteral("1497—1498 年"), QStringLiteral("绕过好望角到达印度")},
                    {QStringLiteral("麦哲伦"), QStringLiteral("1519—1522 年"), QStringLiteral("船队完成环球航行")}},
                   23);
        p.push_back({QStringLiteral("searoutes"), 880, 588, b});
    }
    {   // The bourgeois revolutions of Britain, America and France.
        QString b = sheet(880, 588, QStringLiteral("资产阶级革命"));
        b += table(40, 90, {140, 240, 420}, 80,
                   {{QStringLiteral("国家"), QStringLiteral("时间"), QStringLiteral("重要文献与结果")},
                    {QStringLiteral("英国"), QStringLiteral("1640 年开始"), QStringLiteral("1689 年《权利法案》，君主立宪制")},
                    {QStringLiteral("美国"), QStringLiteral("1775—1783 年"), QStringLiteral("1776 年《独立宣言》，美国诞生")},
                    {QStringLiteral("法国"), QStringLiteral("1789 年开始"), QStringLiteral("《人权宣言》，推翻君主专制")}},
                   22);
        p.push_back({QStringLiteral("revolutions"), 880, 588, b});
    }
    {   // The two world wars.
        QString b = sheet(880, 440, QStringLiteral("两次世界大战"));
        // Three rows of 80 end at 330, which is why this sheet can be lower than the 588 of most
        // tables.
        b += table(40, 90, {150, 210, 440}, 80,
                   {{QStringLiteral("战争"), QStringLiteral("时间"), QStringLiteral("导火线或爆发标志")},
                    {QStringLiteral("一战"), QStringLiteral("1914—1918 年"), QStringLiteral("萨拉热窝事件")},
                    {QStringLiteral("二战"), QStringLiteral("1939—1945 年"), QStringLiteral("德国突袭波兰")}},
                   23);
        p.push_back({QStringLiteral("worldwars"), 880, 440, b});
    }
    return p;
}

} // namespace svgkit
