// History: time lines and tables of the dates every school history course
// uses, set as text.
#include "SvgKit.h"

namespace svgkit {

namespace {

const QString kInk = QStringLiteral("#222222");
const QString kRed = QStringLiteral("#B71C1C");

struct Period
{
    QString name;
    int from; // years; before the common era negative
    int to;
};

QString year(int y)
{
    return y < 0 ? QStringLiteral("前%1").arg(-y) : QString::number(y);
}

// A table of rows of text columns, with a heading row.
QString table(double left, double top, const QList<double>& widths, double rowHeight, const QList<QStringList>& rows,
              double size)
{
    QString b;
    double y = top;
    for (int r = 0; r < rows.size(); ++r) {
        double x = left;
        for (int c = 0; c < widths.size() && c < rows.at(r).size(); ++c) {
            b += rect(x, y, widths.at(c), rowHeight, QStringLiteral("#9E9E9E"), 1.5,
                      r == 0 ? QStringLiteral("#FBE9E7") : QStringLiteral("#FFFFFF"));
            b += text(x + 12, y + rowHeight * 0.68, size, rows.at(r).at(c), QStringLiteral("start"), kInk, r == 0);
            x += widths.at(c);
        }
        y += rowHeight;
    }
    return b;
}

} // namespace

std::vector<Picture> history()
{
    std::vector<Picture> p;
    {   // The succession of the main dynasties of China.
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
        QList<QStringList> rows{{QStringLiteral("朝代"), QStringLiteral("起止年代（公元）")}};
        for (const Period& pd : periods)
            rows << QStringList{pd.name, year(pd.from) + QStringLiteral(" — ") + year(pd.to)};
        QString b = sheet(700, 960, QStringLiteral("中国历史朝代表"));
        b += table(90, 80, {270, 250}, 42, rows, 22);
        b += text(350, 940, 18, QStringLiteral("“前”表示公元前；夏、商年代为约数"));
        p.push_back({QStringLiteral("dynasties"), 700, 960, b});
    }
    {   // Years before and after the start of the common era on one line.
        QString b = sheet(980, 400, QStringLiteral("公元纪年"));
        b += arrow(40, 220, 950, 220, kInk, 4);
        for (int i = -4; i <= 4; ++i) {
            const double x = 490 + i * 100;
            b += line(x, 205, x, 235, kInk, 3);
            b += text(x, 270, 20, i == 0 ? QStringLiteral("公元元年") : (i < 0 ? QStringLiteral("前%1").arg(-i * 100) : QString::number(i * 100)));
        }
        b += text(290, 170, 26, QStringLiteral("公元前（数字越大越早）"), QStringLiteral("middle"), kRed);
        b += text(690, 170, 26, QStringLiteral("公元（数字越大越晚）"), QStringLiteral("middle"), QStringLiteral("#1565C0"));
        b += text(490, 340, 22, QStringLiteral("没有公元 0 年；1—100 年为 1 世纪，101—200 年为 2 世纪"));
        p.push_back({QStringLiteral("commonera"), 980, 400, b});
    }
    {   // The sixty-year cycle of the heavenly stems and earthly branches.
        const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
        const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
        QString b = sheet(980, 560, QStringLiteral("六十甲子"));
        for (int i = 0; i < 60; ++i) {
            const double x = 40 + (i % 10) * 91;
            const double y = 90 + (i / 10) * 72;
            b += rect(x, y, 85, 64, QStringLiteral("#BCAAA4"), 1.5, i % 2 ? QStringLiteral("#FFFFFF") : QStringLiteral("#FFF8E1"), 6);
            b += text(x + 42, y + 34, 26, QString(stems.at(i % 10)) + branches.at(i % 12));
            b += text(x + 42, y + 56, 14, QString::number(i + 1), QStringLiteral("middle"), QStringLiteral("#8D6E63"));
        }
        b += text(490, 540, 20, QStringLiteral("十天干与十二地支依次相配，六十年一循环"));
        p.push_back({QStringLiteral("sexagenary"), 980, 560, b});
    }
    {   // Modern China's main events, 1840 to 1949.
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
            const double x = 80 + i * 74;
            const bool up = i % 2 == 0;
            b += circle(x, 300, 8, kRed, 0, kRed);
            b += line(x, 300, x, up ? 200 : 400, QStringLiteral("#BDBDBD"), 2);
            b += text(x, up ? 190 : 425, 22, events.at(i).at(0), QStringLiteral("middle"), kRed, true);
            const QString e = events.at(i).at(1);
            b += text(x, up ? 140 : 460, 17, e.left(5));
            if (e.size() > 5)
                b += text(x, up ? 162 : 482, 17, e.mid(5));
        }
        p.push_back({QStringLiteral("moderntimeline"), 980, 560, b});
    }
    {   // The ancient civilisations and their rivers.
        QString b = sheet(880, 588, QStringLiteral("四大文明古国"));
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
    return p;
}

} // namespace svgkit
