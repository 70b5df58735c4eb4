// Draws the pictures and icons of the subject packs at build time:
//   lm_subject_pictures <pack> <folder>
// writes every picture of that pack (SVG) into the folder. Each picture is
// drawn once and written twice: at its board size and as a 48-pixel icon.
// The drawings follow public conventions (the practice grids of Chinese
// handwriting, the usual laboratory vessels, reaction equations set as text).

#include <QDir>
#include <QtGlobal>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

struct Picture
{
    QString stem;        // file stem: "<stem>.svg" and "icon_<stem>.svg"
    int width;           // board size
    int height;
    QString body;        // SVG content in a width x height coordinate system
};

QString svg(int width, int height, int viewWidth, int viewHeight, const QString& body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
        .arg(width)
        .arg(height)
        .arg(viewWidth)
        .arg(viewHeight)
        .arg(body);
}

bool write(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.toUtf8()) >= 0;
}

QString line(double x1, double y1, double x2, double y2, const QString& stroke, double width, bool dashed = false)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"%7/>\n")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .arg(stroke)
        .arg(width)
        .arg(dashed ? QStringLiteral(" stroke-dasharray=\"12 8\"") : QString());
}

QString rect(double x, double y, double w, double h, const QString& stroke, double width,
             const QString& fill = QStringLiteral("none"))
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                          "stroke-width=\"%7\"/>\n")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(fill)
        .arg(stroke)
        .arg(width);
}

QString text(double x, double y, double size, const QString& content, const QString& anchor = QStringLiteral("middle"))
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"Noto Sans CJK SC, DejaVu Sans, sans-serif\" "
                          "font-size=\"%3\" fill=\"#222222\" text-anchor=\"%4\">%5</text>\n")
        .arg(x)
        .arg(y)
        .arg(size)
        .arg(anchor)
        .arg(content);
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
    std::vector<Picture> p;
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
    const auto chevron = [](const QString& points) {
        return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"#8A8F99\" stroke-width=\"4\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
            .arg(points);
    };
    p.push_back({QStringLiteral("up"), 28, 28, chevron(QStringLiteral("6,18 14,10 22,18"))});
    p.push_back({QStringLiteral("down"), 28, 28, chevron(QStringLiteral("6,10 14,18 22,10"))});
    return p;
}

const std::map<QString, std::function<std::vector<Picture>()>>& packs()
{
    static const std::map<QString, std::function<std::vector<Picture>()>> all{
        {QStringLiteral("LmCalligraphySub"), calligraphy},
        {QStringLiteral("LmChemisSub"), chemistry},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <pack> <folder>\n", argv[0]);
        return 2;
    }
    const QString pack = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const auto it = packs().find(pack);
    if (it == packs().end()) {
        std::fprintf(stderr, "no pictures for %s\n", argv[1]);
        return 2;
    }
    if (!QDir().mkpath(folder))
        return 1;
    for (const Picture& p : it->second()) {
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
