// Draws the pictures and icons of the subject packs at build time:
//   lm_subject_pictures <pack> <folder> <pack source folder>
// writes every picture of that pack (SVG) into the folder. The data the
// pictures are drawn from lie in the pack's source folder, come from Debian
// packages (element data, the Noto Music font) or from the npm data packages
// in LM_NPM_DIR (the land of the maps). Each picture is drawn once and
// written twice: at its board size and as a 48-pixel icon. The drawings
// follow public conventions and standards (the practice grids of Chinese
// handwriting, the usual laboratory vessels, reaction equations set as text,
// the sports' rules); the packs' own drawings are in the files beside this one.

#include "SvgKit.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QtGlobal>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace svgkit;

namespace {

bool write(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.toUtf8()) >= 0;
}

// The pack's source folder and the npm data folder.
QString g_source;
QString g_npm;

// ---- chemistry: the periodic table (IUPAC element data of Debian's
// python3-periodictable, Chinese names from the national list), 980 x 688 ----

struct Element
{
    int number = 0;
    QString symbol;
    QString mass;
    QString name;
};

std::vector<Element> elements()
{
    std::map<int, QString> names;
    QFile list(g_source + QStringLiteral("/elements_zh.tsv"));
    if (list.open(QIODevice::ReadOnly)) {
        for (const QString& l : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
            const QStringList parts = l.trimmed().split(QLatin1Char(' '));
            if (parts.size() == 2 && !l.startsWith(QLatin1Char('#')))
                names[parts.at(0).toInt()] = parts.at(1);
        }
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import periodictable as pt\n"
                                 "for e in pt.elements:\n"
                                 "    if e.number > 0:\n"
                                 "        print(e.number, e.symbol, e.mass)\n")});
    std::vector<Element> all;
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return all;
    for (const QString& l : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList parts = l.trimmed().split(QLatin1Char(' '));
        if (parts.size() != 3)
            continue;
        Element e;
        e.number = parts.at(0).toInt();
        e.symbol = parts.at(1);
        const double mass = parts.at(2).toDouble();
        // Elements without a standard atomic weight show the mass number of
        // their longest-lived isotope in brackets.
        e.mass = mass == qRound(mass) ? QStringLiteral("[%1]").arg(qRound(mass)) : QString::number(mass, 'f', 3);
        e.name = names.count(e.number) ? names[e.number] : QString();
        all.push_back(e);
    }
    return all;
}

// Row and column (from 0) of an element in the 18-column table; the
// lanthanides and actinides in the two rows below (rows 8 and 9).
QPoint tablePlace(int z)
{
    static const int ends[] = {2, 10, 18, 36, 54, 86, 118};
    int period = 0;
    while (z > ends[period])
        ++period;
    const int first = period == 0 ? 1 : ends[period - 1] + 1;
    const int i = z - first;
    switch (period) {
    case 0:
        return QPoint(z == 1 ? 0 : 17, 0);
    case 1:
    case 2:
        return QPoint(i < 2 ? i : i + 10, period);
    case 3:
    case 4:
        return QPoint(i, period);
    default:
        if (i < 2)
            return QPoint(i, period);
        if (i < 17)
            return QPoint(i + 1, period + 3); // f-block rows
        return QPoint(i - 14, period);
    }
}

QString blockColour(const QPoint& place)
{
    if (place.y() >= 8)
        return QStringLiteral("#FCE4EC"); // f
    if (place.x() < 2)
        return QStringLiteral("#E3F2FD"); // s
    if (place.x() < 12)
        return QStringLiteral("#FFF8E1"); // d
    return QStringLiteral("#E8F5E9");     // p
}

std::vector<Picture> periodicTable()
{
    const std::vector<Element> all = elements();
    if (all.size() != 118)
        return {};
    const double w = 52;
    const double h = 58;
    const double left = 22;
    const double top = 44;
    QString b = rect(0, 0, 980, 688, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    b += text(490, 30, 24, QStringLiteral("元素周期表"));
    for (const Element& e : all) {
        const QPoint at = tablePlace(e.number);
        const double x = left + at.x() * w;
        const double y = top + at.y() * h + (at.y() >= 8 ? 16 : 0);
        b += rect(x, y, w - 2, h - 2, QStringLiteral("#9E9E9E"), 1, blockColour(at));
        b += text(x + 4, y + 11, 9, QString::number(e.number), QStringLiteral("start"));
        b += text(x + w / 2 - 1, y + 29, 17, e.symbol);
        b += text(x + w / 2 - 1, y + 43, 11, e.name);
        b += text(x + w / 2 - 1, y + 53, 8, e.mass);
    }
    // Where the lanthanides and actinides belong in the main table.
    b += text(left + 2 * w + w / 2, top + 5 * h + 33, 10, QStringLiteral("镧系"));
    b += text(left + 2 * w + w / 2, top + 6 * h + 33, 10, QStringLiteral("锕系"));
    return {{QStringLiteral("periodictable"), 980, 688, b}};
}

// ---- calligraphy: practice grids (red frame, dashed guides), 580 x 580 ----

const QString kGridRed = QStringLiteral("#D0342C");

QString gridCell(double x, double y, double s, const std::function<QString(double, double, double)>& guides)
{
    return rect(x, y, s, s, kGridRed, 4) + guides(x, y, s);
}

std::vector<Picture> calligraphy()
{
    const double s = 540;
    const double o = 20;
    const auto tian = [](double x, double y, double s) {
        return line(x + s / 2, y, x + s / 2, y + s, kGridRed, 2, true) + line(x, y + s / 2, x + s, y + s / 2, kGridRed, 2, true);
    };
    const auto mi = [tian](double x, double y, double s) {
        return tian(x, y, s) + line(x, y, x + s, y + s, kGridRed, 2, true) + line(x + s, y, x, y + s, kGridRed, 2, true);
    };
    const auto jiugong = [](double x, double y, double s) {
        QString g;
        for (int i = 1; i < 3; ++i) {
            g += line(x + s * i / 3, y, x + s * i / 3, y + s, kGridRed, 2, true);
            g += line(x, y + s * i / 3, x + s, y + s * i / 3, kGridRed, 2, true);
        }
        return g;
    };
    // The inner square of the hui grid holds 0.618 of the outer square's area.
    const auto hui = [](double x, double y, double s) {
        const double inner = s * 0.786;
        const double m = (s - inner) / 2;
        return rect(x + m, y + m, inner, inner, kGridRed, 2) + line(x + s / 2, y, x + s / 2, y + s, kGridRed, 1.5, true)
            + line(x, y + s / 2, x + s, y + s / 2, kGridRed, 1.5, true);
    };
    return {{QStringLiteral("tianzige"), 580, 580, gridCell(o, o, s, tian)},
            {QStringLiteral("mizige"), 580, 580, gridCell(o, o, s, mi)},
            {QStringLiteral("jiugongge"), 580, 580, gridCell(o, o, s, jiugong)},
            {QStringLiteral("huigongge"), 580, 580, gridCell(o, o, s, hui)}};
}

// ---- chemistry: reaction equations set as text (588 x 880) and vessels ----

// An equation card: the reaction on top, then its reactants and products
// named, one per line.
QString equationCard(const QString& equation, const QString& condition, const QStringList& names)
{
    QString b = rect(4, 4, 580, 872, QStringLiteral("#2F6FDE"), 4, QStringLiteral("#FFFFFF"));
    // Long equations get a smaller type, so every one fits the card.
    b += text(294, 120, qMin(44.0, 1000.0 / equation.size()), equation);
    if (!condition.isEmpty())
        b += text(294, 180, 30, condition);
    double y = 300;
    for (const QString& n : names) {
        b += text(60, y, 32, n, QStringLiteral("start"));
        y += 70;
    }
    return b;
}

const QString kGlass = QStringLiteral("#3A6EA5");

std::vector<Picture> chemistry()
{
    std::vector<Picture> p = periodicTable();
    if (p.empty())
        return p;
    p.push_back({QStringLiteral("eq_water"), 588, 880,
                 equationCard(QStringLiteral("2H₂ + O₂ = 2H₂O"), QStringLiteral("点燃"),
                              {QStringLiteral("H₂ 氢气"), QStringLiteral("O₂ 氧气"), QStringLiteral("H₂O 水")})});
    p.push_back({QStringLiteral("eq_carbon"), 588, 880,
                 equationCard(QStringLiteral("C + O₂ = CO₂"), QStringLiteral("点燃"),
                              {QStringLiteral("C 碳"), QStringLiteral("O₂ 氧气"), QStringLiteral("CO₂ 二氧化碳")})});
    p.push_back({QStringLiteral("eq_limestone"), 588, 880,
                 equationCard(QStringLiteral("CaCO₃ + 2HCl = CaCl₂ + H₂O + CO₂↑"), QString(),
                              {QStringLiteral("CaCO₃ 碳酸钙"), QStringLiteral("HCl 盐酸"), QStringLiteral("CaCl₂ 氯化钙"),
                               QStringLiteral("H₂O 水"), QStringLiteral("CO₂ 二氧化碳")})});
    p.push_back({QStringLiteral("eq_electrolysis"), 588, 880,
                 equationCard(QStringLiteral("2H₂O = 2H₂↑ + O₂↑"), QStringLiteral("通电"),
                              {QStringLiteral("H₂O 水"), QStringLiteral("H₂ 氢气"), QStringLiteral("O₂ 氧气")})});
    p.push_back({QStringLiteral("eq_neutralisation"), 588, 880,
                 equationCard(QStringLiteral("NaOH + HCl = NaCl + H₂O"), QString(),
                              {QStringLiteral("NaOH 氢氧化钠"), QStringLiteral("HCl 盐酸"), QStringLiteral("NaCl 氯化钠"),
                               QStringLiteral("H₂O 水")})});

    // Vessels: simple line drawings, 400 x 400, labelled underneath.
    const auto vessel = [](const QString& path, const QString& label, const QString& extra = QString()) {
        return QStringLiteral("<path d=\"%1\" fill=\"#EAF3FB\" stroke=\"%2\" stroke-width=\"6\" "
                              "stroke-linejoin=\"round\"/>\n")
                   .arg(path, kGlass)
            + extra + text(200, 385, 30, label);
    };
    p.push_back({QStringLiteral("beaker"), 400, 400,
                 vessel(QStringLiteral("M110 60 L290 60 L280 330 Q280 345 265 345 L135 345 Q120 345 120 330 Z"),
                        QStringLiteral("烧杯"),
                        line(120, 260, 280, 260, kGlass, 2) + line(120, 200, 280, 200, kGlass, 2))});
    p.push_back({QStringLiteral("testtube"), 400, 400,
                 vessel(QStringLiteral("M170 30 L230 30 L230 300 A30 30 0 0 1 170 300 Z"), QStringLiteral("试管"))});
    p.push_back({QStringLiteral("flask"), 400, 400,
                 vessel(QStringLiteral("M175 30 L225 30 L225 170 A95 95 0 1 1 175 170 Z"), QStringLiteral("圆底烧瓶"))});
    p.push_back({QStringLiteral("conicalflask"), 400, 400,
                 vessel(QStringLiteral("M175 30 L225 30 L225 150 L320 330 Q325 345 310 345 L90 345 Q75 345 80 330 "
                                       "L175 150 Z"),
                        QStringLiteral("锥形瓶"))});
    p.push_back({QStringLiteral("cylinder"), 400, 400,
                 vessel(QStringLiteral("M170 30 L230 30 L230 320 L260 340 L140 340 L170 320 Z"), QStringLiteral("量筒"),
                        line(200, 80, 230, 80, kGlass, 2) + line(210, 130, 230, 130, kGlass, 2)
                            + line(200, 180, 230, 180, kGlass, 2) + line(210, 230, 230, 230, kGlass, 2)
                            + line(200, 280, 230, 280, kGlass, 2))});
    p.push_back({QStringLiteral("lamp"), 400, 400,
                 vessel(QStringLiteral("M120 340 Q100 230 200 200 Q300 230 280 340 Z"), QStringLiteral("酒精灯"),
                        rect(185, 140, 30, 60, kGlass, 6, QStringLiteral("#FFFFFF"))
                            + QStringLiteral("<path d=\"M200 135 Q180 100 200 55 Q220 100 200 135 Z\" fill=\"#F5A623\"/>\n"))});
    // The equation button: an arrow between two formula boxes.
    p.push_back({QStringLiteral("equation"), 400, 400,
                 rect(40, 140, 110, 90, kGlass, 6, QStringLiteral("#EAF3FB")) + rect(250, 140, 110, 90, kGlass, 6, QStringLiteral("#EAF3FB"))
                     + line(165, 185, 235, 185, kGlass, 6)
                     + QStringLiteral("<path d=\"M235 170 L255 185 L235 200 Z\" fill=\"%1\"/>\n").arg(kGlass)
                     + text(200, 330, 36, QStringLiteral("化学方程式"))});
    // Tab arrows of the tool box: open (up) and closed (down).
    for (Picture& arrow : tabArrows())
        p.push_back(arrow);
    return p;
}

// ---- sports: fields and courts to the dimensions of their rules ----

// Draws in metres: a court of w x h metres in a picture 880 pixels wide
// with a 5 % border; m(x) turns metres into pixels.
struct Court
{
    double w;
    double h;
    QString surface;
    double scale() const { return 800.0 / w; }
    int pixelWidth() const { return 880; }
    int pixelHeight() const { return qRound(h * scale() + 80); }
    double X(double x) const { return 40 + x * scale(); }
    double Y(double y) const { return 40 + y * scale(); }
    QString ln(double x1, double y1, double x2, double y2, bool dashed = false) const
    {
        return line(X(x1), Y(y1), X(x2), Y(y2), QStringLiteral("#FFFFFF"), 3, dashed);
    }
    QString box(double x, double y, double bw, double bh) const
    {
        return rect(X(x), Y(y), bw * scale(), bh * scale(), QStringLiteral("#FFFFFF"), 3);
    }
    QString circle(double cx, double cy, double r, const QString& fill = QStringLiteral("none")) const
    {
        return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"#FFFFFF\" "
                              "stroke-width=\"3\"/>\n")
            .arg(X(cx))
            .arg(Y(cy))
            .arg(r * scale())
            .arg(fill);
    }
    // An arc of radius r about (cx, cy) from angle a to angle b (degrees,
    // clockwise from the x axis, y down).
    QString arc(double cx, double cy, double r, double a, double b) const
    {
        const double pi = 3.14159265358979;
        const double x1 = cx + r * std::cos(a * pi / 180), y1 = cy + r * std::sin(a * pi / 180);
        const double x2 = cx + r * std::cos(b * pi / 180), y2 = cy + r * std::sin(b * pi / 180);
        return QStringLiteral("<path d=\"M%1 %2 A%3 %3 0 %4 1 %5 %6\" fill=\"none\" stroke=\"#FFFFFF\" "
                              "stroke-width=\"3\"/>\n")
            .arg(X(x1))
            .arg(Y(y1))
            .arg(r * scale())
            .arg(std::fmod(b - a + 360, 360) > 180 ? 1 : 0)
            .arg(X(x2))
            .arg(Y(y2));
    }
    QString ground(const QString& title) const
    {
        return rect(0, 0, pixelWidth(), pixelHeight(), QStringLiteral("none"), 0, surface)
            + box(0, 0, w, h)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">%1</text>\n")
                  .arg(title);
    }
    Picture picture(const QString& stem, const QString& body) const { return {stem, pixelWidth(), pixelHeight(), body}; }
};

std::vector<Picture> sports()
{
    std::vector<Picture> p;
    {   // Football (Laws of the Game): 105 x 68 m.
        const Court c{105, 68, QStringLiteral("#3C8D40")};
        QString b = c.ground(QStringLiteral("足球场 105 m × 68 m"));
        b += c.ln(52.5, 0, 52.5, 68) + c.circle(52.5, 34, 9.15) + c.circle(52.5, 34, 0.25, QStringLiteral("#FFFFFF"));
        for (int side = 0; side < 2; ++side) {
            const double x0 = side ? 105 - 16.5 : 0;
            const double g0 = side ? 105 - 5.5 : 0;
            const double spot = side ? 105 - 11 : 11;
            b += c.box(x0, 34 - 20.16, 16.5, 40.32) + c.box(g0, 34 - 9.16, 5.5, 18.32);
            b += c.circle(spot, 34, 0.25, QStringLiteral("#FFFFFF"));
            b += side ? c.arc(spot, 34, 9.15, 127, 233) : c.arc(spot, 34, 9.15, -53, 53);
        }
        b += c.arc(0, 0, 1, 0, 90) + c.arc(105, 0, 1, 90, 180) + c.arc(105, 68, 1, 180, 270) + c.arc(0, 68, 1, 270, 360);
        p.push_back(c.picture(QStringLiteral("football"), b));
    }
    {   // Basketball (FIBA): 28 x 15 m.
        const Court c{28, 15, QStringLiteral("#C98A4B")};
        QString b = c.ground(QStringLiteral("篮球场 28 m × 15 m"));
        b += c.ln(14, 0, 14, 15) + c.circle(14, 7.5, 1.8);
        for (int side = 0; side < 2; ++side) {
            const double basket = side ? 28 - 1.575 : 1.575;
            const double lane = side ? 28 - 5.8 : 0;
            const double ft = side ? 28 - 5.8 : 5.8;
            b += c.box(lane, 7.5 - 2.45, 5.8, 4.9) + c.circle(ft, 7.5, 1.8);
            // Three-point line: 6.75 m from the basket, straight 0.9 m from the sidelines.
            const double run = basket + (side ? -1 : 1) * std::sqrt(6.75 * 6.75 - 6.6 * 6.6);
            b += c.ln(side ? 28 : 0, 0.9, run, 0.9) + c.ln(side ? 28 : 0, 14.1, run, 14.1);
            const double a = std::asin(6.6 / 6.75) * 180 / 3.14159265358979;
            b += side ? c.arc(basket, 7.5, 6.75, 180 - a, 180 + a) : c.arc(basket, 7.5, 6.75, -a, a);
            b += c.circle(basket, 7.5, 0.225);
        }
        p.push_back(c.picture(QStringLiteral("basketball"), b));
    }
    {   // Volleyball (FIVB): 18 x 9 m, attack lines 3 m from the centre line.
        const Court c{18, 9, QStringLiteral("#E07B39")};
        QString b = c.ground(QStringLiteral("排球场 18 m × 9 m"));
        b += c.ln(9, -0.5, 9, 9.5) + c.ln(6, 0, 6, 9) + c.ln(12, 0, 12, 9);
        p.push_back(c.picture(QStringLiteral("volleyball"), b));
    }
    {   // Badminton (BWF): 13.40 x 6.10 m.
        const Court c{13.4, 6.1, QStringLiteral("#2E7D6B")};
        QString b = c.ground(QStringLiteral("羽毛球场 13.40 m × 6.10 m"));
        b += c.ln(6.7, -0.3, 6.7, 6.4);
        b += c.ln(0, 0.46, 13.4, 0.46) + c.ln(0, 5.64, 13.4, 5.64);            // singles sidelines
        b += c.ln(6.7 - 1.98, 0, 6.7 - 1.98, 6.1) + c.ln(6.7 + 1.98, 0, 6.7 + 1.98, 6.1); // short service
        b += c.ln(0.76, 0, 0.76, 6.1) + c.ln(13.4 - 0.76, 0, 13.4 - 0.76, 6.1);  // doubles long service
        b += c.ln(0, 3.05, 6.7 - 1.98, 3.05) + c.ln(6.7 + 1.98, 3.05, 13.4, 3.05); // centre lines
        p.push_back(c.picture(QStringLiteral("badminton"), b));
    }
    {   // Tennis (ITF): 23.77 x 10.97 m, singles 8.23 m wide.
        const Court c{23.77, 10.97, QStringLiteral("#3A6EA5")};
        QString b = c.ground(QStringLiteral("网球场 23.77 m × 10.97 m"));
        const double s = (10.97 - 8.23) / 2;
        b += c.ln(11.885, -0.5, 11.885, 11.47);
        b += c.ln(0, s, 23.77, s) + c.ln(0, 10.97 - s, 23.77, 10.97 - s);
        b += c.ln(11.885 - 6.40, s, 11.885 - 6.40, 10.97 - s) + c.ln(11.885 + 6.40, s, 11.885 + 6.40, 10.97 - s);
        b += c.ln(11.885 - 6.40, 5.485, 11.885 + 6.40, 5.485);
        b += c.ln(0, 5.485, 0.1, 5.485) + c.ln(23.67, 5.485, 23.77, 5.485);
        p.push_back(c.picture(QStringLiteral("tennis"), b));
    }
    {   // Table tennis (ITTF): a table of 2.74 x 1.525 m.
        const Court c{2.74, 1.525, QStringLiteral("#1F4E8C")};
        QString b = c.ground(QStringLiteral("乒乓球台 2.74 m × 1.525 m"));
        b += c.ln(1.37, -0.15, 1.37, 1.675) + c.ln(0, 0.7625, 2.74, 0.7625);
        p.push_back(c.picture(QStringLiteral("tabletennis"), b));
    }
    {   // Handball (IHF): 40 x 20 m, goal areas 6 m, free-throw lines 9 m.
        const Court c{40, 20, QStringLiteral("#2F6FDE")};
        QString b = c.ground(QStringLiteral("手球场 40 m × 20 m"));
        b += c.ln(20, 0, 20, 20);
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 40 : 0;
            const double d = side ? -1 : 1;
            for (const double r : {6.0, 9.0}) {
                const bool dashed = r > 6;
                b += c.ln(x + d * r, 8.5, x + d * r, 11.5, dashed);
                b += side ? c.arc(40, 8.5, r, 180, 270) + c.arc(40, 11.5, r, 90, 180)
                          : c.arc(0, 8.5, r, 270, 360) + c.arc(0, 11.5, r, 0, 90);
            }
            b += c.ln(x + d * 7, 9.5, x + d * 7, 10.5);
        }
        p.push_back(c.picture(QStringLiteral("handball"), b));
    }
    {   // Beach volleyball (FIVB): 16 x 8 m, the net over the centre line.
        const Court c{16, 8, QStringLiteral("#D9B26F")};
        QString b = c.ground(QStringLiteral("沙滩排球场 16 m × 8 m"));
        b += c.ln(8, -0.5, 8, 8.5);
        p.push_back(c.picture(QStringLiteral("beachvolleyball"), b));
    }
    {   // Futsal (Futsal Laws of the Game): 40 x 20 m; penalty areas of 6 m
        // quarter circles about the posts joined by a 3.16 m line.
        const Court c{40, 20, QStringLiteral("#2E7D6B")};
        QString b = c.ground(QStringLiteral("五人制足球场 40 m × 20 m"));
        b += c.ln(20, 0, 20, 20) + c.circle(20, 10, 3) + c.circle(20, 10, 0.1, QStringLiteral("#FFFFFF"));
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 40 : 0;
            const double d = side ? -1 : 1;
            b += c.ln(x + d * 6, 10 - 1.58, x + d * 6, 10 + 1.58);
            b += side ? c.arc(40, 8.42, 6, 180, 270) + c.arc(40, 11.58, 6, 90, 180)
                      : c.arc(0, 8.42, 6, 270, 360) + c.arc(0, 11.58, 6, 0, 90);
            b += c.circle(x + d * 6, 10, 0.1, QStringLiteral("#FFFFFF")) + c.circle(x + d * 10, 10, 0.1, QStringLiteral("#FFFFFF"));
        }
        p.push_back(c.picture(QStringLiteral("futsal"), b));
    }
    {   // Field hockey (FIH): 91.40 x 55 m; 23 m lines; shooting circles of
        // 14.63 m about the posts joined by a 3.66 m line; penalty spots.
        const Court c{91.4, 55, QStringLiteral("#1E88E5")};
        QString b = c.ground(QStringLiteral("曲棍球场 91.40 m × 55 m"));
        b += c.ln(45.7, 0, 45.7, 55) + c.ln(22.9, 0, 22.9, 55) + c.ln(91.4 - 22.9, 0, 91.4 - 22.9, 55);
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 91.4 : 0;
            const double d = side ? -1 : 1;
            b += c.ln(x + d * 14.63, 27.5 - 1.83, x + d * 14.63, 27.5 + 1.83);
            b += side ? c.arc(91.4, 25.67, 14.63, 180, 270) + c.arc(91.4, 29.33, 14.63, 90, 180)
                      : c.arc(0, 25.67, 14.63, 270, 360) + c.arc(0, 29.33, 14.63, 0, 90);
            b += c.circle(x + d * 6.475, 27.5, 0.15, QStringLiteral("#FFFFFF"));
        }
        p.push_back(c.picture(QStringLiteral("hockey"), b));
    }
    {   // Rugby union (World Rugby): field of play 100 x 70 m with in-goal areas
        // of 10 m; 22 m lines, 10 m lines and the 5 m and 15 m lines dashed.
        const Court c{120, 70, QStringLiteral("#43A047")};
        QString b = c.ground(QStringLiteral("橄榄球场 100 m × 70 m（另加两端得分区）"));
        b += c.ln(10, 0, 10, 70) + c.ln(110, 0, 110, 70) + c.ln(60, 0, 60, 70);
        b += c.ln(32, 0, 32, 70) + c.ln(88, 0, 88, 70);
        b += c.ln(50, 0, 50, 70, true) + c.ln(70, 0, 70, 70, true);
        b += c.ln(15, 0, 15, 70, true) + c.ln(105, 0, 105, 70, true);
        for (const double y : {5.0, 15.0, 55.0, 65.0})
            b += c.ln(10, y, 110, y, true);
        p.push_back(c.picture(QStringLiteral("rugby"), b));
    }
    {   // Baseball (Official Baseball Rules): bases 90 ft (27.43 m) apart,
        // the pitcher's plate 60 ft 6 in (18.44 m) from home plate.
        const double base = 27.43;
        const double reach = 100;
        const Court c{2 * reach * 0.7071 + 10, reach + 8, QStringLiteral("#3C8D40")};
        QString b = rect(0, 0, c.pixelWidth(), c.pixelHeight(), QStringLiteral("none"), 0, c.surface)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">棒球场 垒间距 27.43 m</text>\n");
        const double hx = c.w / 2, hy = reach + 3;
        const double k = base * 0.7071;
        const QVector<QPointF> diamond{QPointF(c.X(hx), c.Y(hy)), QPointF(c.X(hx + k), c.Y(hy - k)),
                                       QPointF(c.X(hx), c.Y(hy - 2 * k)), QPointF(c.X(hx - k), c.Y(hy - k))};
        b += polygon(diamond, QStringLiteral("#FFFFFF"), 3, QStringLiteral("#C98A4B"));
        b += c.ln(hx, hy, hx + reach * 0.7071, hy - reach * 0.7071) + c.ln(hx, hy, hx - reach * 0.7071, hy - reach * 0.7071);
        b += c.arc(hx, hy, reach, 225, 315);
        b += c.circle(hx, hy - 18.44, 2.74, QStringLiteral("#C98A4B"));
        for (const QPointF& pt : diamond)
            b += rect(pt.x() - 6, pt.y() - 6, 12, 12, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
        p.push_back(c.picture(QStringLiteral("baseball"), b));
    }
    {   // 50 m pool (World Aquatics): 50 x 25 m, ten lanes of 2.5 m; the
        // backstroke flags 5 m and the false-start rope 15 m from each end.
        const Court c{50, 25, QStringLiteral("#4FC3F7")};
        QString b = c.ground(QStringLiteral("50 m 标准游泳池"));
        for (int lane = 1; lane < 10; ++lane)
            b += c.ln(0, lane * 2.5, 50, lane * 2.5);
        b += c.ln(5, 0, 5, 25, true) + c.ln(45, 0, 45, 25, true) + c.ln(15, 0, 15, 25, true) + c.ln(35, 0, 35, 25, true);
        p.push_back(c.picture(QStringLiteral("swimmingpool"), b));
    }
    // Throwing areas (World Athletics): the circle and the 34.92° sector.
    const auto throwing = [&p](const QString& stem, const QString& title, double diameter, double reach) {
        const double half = 34.92 / 2 * 3.14159265358979 / 180;
        const Court c{reach + 4, 2 * reach * std::sin(half) + 4, QStringLiteral("#B5473A")};
        QString b = rect(0, 0, c.pixelWidth(), c.pixelHeight(), QStringLiteral("none"), 0, c.surface)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">%1</text>\n").arg(title);
        const double cx = 2, cy = c.h / 2;
        const double r = diameter / 2;
        b += c.ln(cx + r * std::cos(half), cy - r * std::sin(half), cx + reach * std::cos(half), cy - reach * std::sin(half));
        b += c.ln(cx + r * std::cos(half), cy + r * std::sin(half), cx + reach * std::cos(half), cy + reach * std::sin(half));
        b += c.circle(cx, cy, r, QStringLiteral("#9E9E9E"));
        for (double arcR = 10; arcR < reach; arcR += 10)
            b += c.arc(cx, cy, arcR, -17.46, 17.46);
        p.push_back(c.picture(stem, b));
    };
    throwing(QStringLiteral("shotput"), QStringLiteral("铅球投掷区 圆直径 2.135 m 扇形 34.92°"), 2.135, 25);
    throwing(QStringLiteral("discus"), QStringLiteral("铁饼投掷区 圆直径 2.50 m 扇形 34.92°"), 2.5, 70);
    {   // Javelin (World Athletics): runway 4 m wide ending in an arc of 8 m
        // radius; the 28.96° sector runs from the arc's centre through the
        // arc's ends.
        const double half = 28.96 / 2 * 3.14159265358979 / 180;
        const double runway = 30, reach = 90;
        const double centre = runway - 8 * std::cos(half);
        const Court c{centre + reach + 2, 2 * reach * std::sin(half) + 4, QStringLiteral("#3C8D40")};
        QString b = rect(0, 0, c.pixelWidth(), c.pixelHeight(), QStringLiteral("none"), 0, c.surface)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">标枪投掷区 助跑道宽 4 m 扇形 28.96°</text>\n");
        const double cy = c.h / 2;
        b += c.ln(0, cy - 2, runway, cy - 2) + c.ln(0, cy + 2, runway, cy + 2);
        b += c.arc(centre, cy, 8, -14.48, 14.48);
        b += c.ln(runway, cy - 2, centre + reach * std::cos(half), cy - reach * std::sin(half));
        b += c.ln(runway, cy + 2, centre + reach * std::cos(half), cy + reach * std::sin(half));
        p.push_back(c.picture(QStringLiteral("javelin"), b));
    }
    {   // Long jump (World Athletics): runway 1.22 m wide, take-off board
        // 0.20 m, the landing area 2.75 m wide from 1 m after the take-off
        // line to at least 10 m beyond it.
        const Court c{52, 6, QStringLiteral("#B5473A")};
        QString b = rect(0, 0, c.pixelWidth(), c.pixelHeight(), QStringLiteral("none"), 0, c.surface)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">跳远场地 助跑道 40 m × 1.22 m</text>\n");
        b += c.box(0, 3 - 0.61, 40, 1.22);
        b += rect(c.X(39.8), c.Y(3 - 0.61), 0.2 * c.scale(), 1.22 * c.scale(), QStringLiteral("#FFFFFF"), 1, QStringLiteral("#FFFFFF"));
        b += rect(c.X(41), c.Y(3 - 1.375), 9 * c.scale(), 2.75 * c.scale(), QStringLiteral("#FFFFFF"), 3, QStringLiteral("#E8C37A"));
        p.push_back(c.picture(QStringLiteral("longjump"), b));
    }
    {   // 400 m track (World Athletics): straights 84.39 m, inner radius 36.5 m, 8 lanes of 1.22 m.
        const double r = 36.5;
        const double lanes = 8 * 1.22;
        const double total = 84.39 + 2 * (r + lanes);
        const Court c{total, 2 * (r + lanes), QStringLiteral("#B5473A")};
        QString b = rect(0, 0, c.pixelWidth(), c.pixelHeight(), QStringLiteral("none"), 0, c.surface)
            + QStringLiteral("<text x=\"440\" y=\"28\" font-family=\"Noto Sans CJK SC, sans-serif\" "
                             "font-size=\"22\" fill=\"#FFFFFF\" text-anchor=\"middle\">400 m 标准跑道</text>\n");
        const double cx1 = r + lanes;
        const double cx2 = cx1 + 84.39;
        const double cy = r + lanes;
        for (int lane = 0; lane <= 8; ++lane) {
            const double rr = r + lane * 1.22;
            b += c.ln(cx1, cy - rr, cx2, cy - rr) + c.ln(cx1, cy + rr, cx2, cy + rr);
            b += c.arc(cx1, cy, rr, 90, 270) + c.arc(cx2, cy, rr, 270, 90);
        }
        b += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#3C8D40\"/>\n")
                 .arg(c.X(cx1))
                 .arg(c.Y(cy - r) + 2)
                 .arg(84.39 * c.scale())
                 .arg(2 * r * c.scale() - 4);
        p.push_back(c.picture(QStringLiteral("track"), b));
    }
    return p;
}

// ---- fine arts: colour wheels and scales ----

QString hsl(double h, double s, double l)
{
    // As a hex colour: the board's SVG renderer knows no hsl().
    return QColor::fromHslF(h / 360, s / 100, l / 100).name();
}

QString sector(double cx, double cy, double r0, double r1, double a0, double a1, const QString& fill)
{
    const double pi = 3.14159265358979;
    const auto pt = [&](double r, double a) {
        return QStringLiteral("%1 %2").arg(cx + r * std::cos(a * pi / 180)).arg(cy + r * std::sin(a * pi / 180));
    };
    return QStringLiteral("<path d=\"M%1 A%2 %2 0 0 1 %3 L%4 A%5 %5 0 0 0 %6 Z\" fill=\"%7\" stroke=\"#FFFFFF\" "
                          "stroke-width=\"2\"/>\n")
        .arg(pt(r1, a0))
        .arg(r1)
        .arg(pt(r1, a1))
        .arg(pt(r0, a1))
        .arg(r0)
        .arg(pt(r0, a0))
        .arg(fill);
}

std::vector<Picture> fineArts()
{
    std::vector<Picture> p;
    // Twelve-part colour wheel: primaries red, yellow, blue; secondaries
    // orange, green, violet; tertiaries between (painters' wheel).
    static const char* const wheel[] = {"#E52421", "#EA5B25", "#F39200", "#F8B300", "#FFED00", "#A2C037",
                                        "#3AAA35", "#009D8E", "#1D71B8", "#2D2E83", "#662483", "#A3195B"};
    QString b = rect(0, 0, 600, 600, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    for (int i = 0; i < 12; ++i)
        b += sector(300, 310, 120, 260, -105 + i * 30, -75 + i * 30, QLatin1String(wheel[i]));
    b += text(300, 318, 28, QStringLiteral("十二色相环"));
    p.push_back({QStringLiteral("colourwheel"), 600, 600, b});

    b = rect(0, 0, 600, 600, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    const char* const primaries[] = {"#E52421", "#FFED00", "#1D71B8"};
    const char* const primaryNames[] = {"红", "黄", "蓝"};
    for (int i = 0; i < 3; ++i) {
        b += QStringLiteral("<circle cx=\"%1\" cy=\"260\" r=\"80\" fill=\"%2\"/>\n").arg(120 + i * 180).arg(
            QLatin1String(primaries[i]));
        b += text(120 + i * 180, 400, 30, QString::fromUtf8(primaryNames[i]));
    }
    b += text(300, 90, 34, QStringLiteral("三原色"));
    p.push_back({QStringLiteral("primaries"), 600, 600, b});

    b = rect(0, 0, 600, 600, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    b += text(300, 70, 34, QStringLiteral("互补色"));
    for (int i = 0; i < 6; ++i) {
        const double y = 110 + i * 78;
        b += rect(150, y, 140, 60, QStringLiteral("none"), 0, QLatin1String(wheel[i]));
        b += rect(310, y, 140, 60, QStringLiteral("none"), 0, QLatin1String(wheel[i + 6]));
    }
    p.push_back({QStringLiteral("complementary"), 600, 600, b});

    b = rect(0, 0, 600, 600, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    b += text(300, 70, 34, QStringLiteral("明度色阶"));
    for (int i = 0; i < 9; ++i)
        b += rect(30 + i * 60, 200, 60, 200, QStringLiteral("#666666"), 1, hsl(0, 0, 100 - i * 12.5));
    p.push_back({QStringLiteral("valuescale"), 600, 600, b});

    b = rect(0, 0, 600, 600, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"));
    for (int i = 0; i < 6; ++i) {
        b += sector(300, 320, 0, 240, 180 + i * 30, 210 + i * 30, QLatin1String(wheel[(11 + i) % 12]));
        b += sector(300, 320, 0, 240, i * 30, 30 + i * 30, QLatin1String(wheel[(5 + i) % 12]));
    }
    b += text(150, 60, 30, QStringLiteral("暖色")) + text(450, 60, 30, QStringLiteral("冷色"));
    p.push_back({QStringLiteral("warmcool"), 600, 600, b});
    return p;
}

const std::map<QString, std::function<std::vector<Picture>()>>& packs()
{
    static const std::map<QString, std::function<std::vector<Picture>()>> all{
        {QStringLiteral("LmCalligraphySub"), calligraphy},
        {QStringLiteral("LmChemisSub"), chemistry},
        {QStringLiteral("LmSportsSub"), sports},
        {QStringLiteral("LmFineArtsSub"), fineArts},
        {QStringLiteral("LmPhysicsSub"), physics},
        {QStringLiteral("LmBiologySub"), biology},
        {QStringLiteral("LmHistorySub"), history},
        {QStringLiteral("LmGeographySub"), geography},
        {QStringLiteral("LmMoralsSub"), morals},
        {QStringLiteral("LmMusicSub"), music},
        {QStringLiteral("LmScienceSub"), science},
    };
    return all;
}

} // namespace

QString svgkit::sourceFolder()
{
    return g_source;
}

QString svgkit::npmFolder()
{
    return g_npm;
}

int main(int argc, char** argv)
{
    // Glyph outlines (music) need the GUI part of Qt; no window is shown.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <pack> <folder> <pack source folder>\n", argv[0]);
        return 2;
    }
    const QString pack = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    g_source = QString::fromLocal8Bit(argv[3]);
    g_npm = qEnvironmentVariable("LM_NPM_DIR", QStringLiteral("/usr/local/share/lmboard/npm"));
    const auto it = packs().find(pack);
    if (it == packs().end()) {
        std::fprintf(stderr, "no pictures for %s\n", argv[1]);
        return 2;
    }
    if (!QDir().mkpath(folder))
        return 1;
    const std::vector<Picture> pictures = it->second();
    if (pictures.empty()) {
        std::fprintf(stderr, "the data of %s's pictures is missing (tools/setup.sh installs it)\n", argv[1]);
        return 1;
    }
    for (const Picture& p : pictures) {
        if (!write(folder + QStringLiteral("/") + p.stem + QStringLiteral(".svg"),
                   svg(p.width, p.height, p.width, p.height, p.body))
            || !write(folder + QStringLiteral("/icon_") + p.stem + QStringLiteral(".svg"),
                      svg(48, 48, p.width, p.height, p.body))) {
            std::fprintf(stderr, "cannot write into %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
