// Draws the syllable pictures of the "语文" panel: for each stem a small
// button picture icon_<stem>.png (48 x 48) and the picture put on the page,
// 4k_<stem>.png (300 x 300): the syllable in DejaVu Sans on a writing card
// with the four lines of pinyin handwriting.
//   gen_pinyin_pictures <font.ttf> <stems file> <output folder>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {
QString label(const QString& stem)
{
    // ü is written "yu" in the stems of the finals that carry it.
    if (stem == QLatin1String("yuyu"))
        return QStringLiteral("ü");
    if (stem == QLatin1String("yueyue"))
        return QStringLiteral("üe");
    if (stem == QLatin1String("yunyun"))
        return QStringLiteral("ün");
    return stem;
}

QColor kindColour(int index)
{
    // initials, finals, whole syllables
    if (index < 23)
        return QColor(0x2F, 0x80, 0xED);
    if (index < 47)
        return QColor(0xE0, 0x5A, 0x47);
    return QColor(0x27, 0xAE, 0x60);
}

QImage draw(const QString& text, const QString& family, int side, const QColor& colour)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = side / 24.0;
    const QRectF card(m, m, side - 2 * m, side - 2 * m);
    p.setPen(QPen(colour, qMax<qreal>(1.0, side / 60.0)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, side / 10.0, side / 10.0);
    // Four writing lines, the middle band where the letters sit.
    const qreal top = side * 0.28;
    const qreal step = side * 0.16;
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), qMax<qreal>(0.8, side / 150.0)));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(card.left() + m, top + i * step), QPointF(card.right() - m, top + i * step));
    QFont f(family);
    f.setPixelSize(int(step * 2.3));
    const QFontMetricsF fm(f);
    const qreal width = fm.horizontalAdvance(text);
    if (width > card.width() - 4 * m)
        f.setPixelSize(int(f.pixelSize() * (card.width() - 4 * m) / width));
    p.setFont(f);
    p.setPen(colour);
    const QFontMetricsF fit(f);
    const qreal baseline = top + 2 * step;
    p.drawText(QPointF(side / 2.0 - fit.horizontalAdvance(text) / 2, baseline), text);
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return 3;
    QFile stemsFile(QString::fromLocal8Bit(argv[2]));
    if (!stemsFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return 4;
    const QStringList stems = QString::fromUtf8(stemsFile.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QDir out(QString::fromLocal8Bit(argv[3]));
    if (!out.mkpath(QStringLiteral("icon_img")) || !out.mkpath(QStringLiteral("4k_img")))
        return 5;
    for (int i = 0; i < stems.size(); ++i) {
        const QString stem = stems.at(i).trimmed();
        const QColor colour = kindColour(i);
        if (!draw(label(stem), families.first(), 48, colour).save(out.filePath("icon_img/icon_" + stem + ".png"))
            || !draw(label(stem), families.first(), 300, colour).save(out.filePath("4k_img/4k_" + stem + ".png")))
            return 6;
    }
    return 0;
}
