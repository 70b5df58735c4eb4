// Draws the English panel's pictures: the 48 phonetic-symbol cards of
// English (IPA, set in Doulos SIL) with their table, and the 26 letter
// cards (in the handwriting font, on a four-line grid) with their table,
// each with its 48-pixel panel icon.
//
//   gen_english_cards <output folder> <IPA font file> <handwriting font file>
//
// Writes <output>/icon_symbol/, 4k_symbol/, icon_letter/ and 4k_letter/.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

// One row of the symbol table and its numbered pictures. A symbol's place in the list gives its
// number in both file names, so reordering or inserting symbols renames the pictures after it.
struct SymbolGroup
{
    const char* title;      // label on the card and the table
    const char* iconName;   // "%1" is the number, from 1
    const char* cardName;
    QColor colour;
    QStringList symbols;
};

// The groups hold 5, 7, 8, 11 and 17 symbols, 48 in all; the table's heading states that number as
// fixed text. The symbols become QStrings as UTF-8, so the source must be compiled with that
// encoding, while the titles are read as Latin-1.
QList<SymbolGroup> symbolGroups()
{
    return {
        {"long vowels", "icon_long%1.png", "longvowel_%1.png", QColor(0xE5, 0x6B, 0x4E),
         {"iː", "ɑː", "ɔː", "uː", "ɜː"}},
        {"short vowels", "icon_short%1.png", "shortvowel_%1.png", QColor(0xE9, 0x9A, 0x2C),
         {"ɪ", "e", "æ", "ʌ", "ɒ", "ʊ", "ə"}},
        {"diphthongs", "icon_diphthong_%1.png", "diphthong_%1.png", QColor(0xB0, 0x5C, 0xC8),
         {"eɪ", "aɪ", "ɔɪ", "aʊ", "əʊ", "ɪə", "eə", "ʊə"}},
        {"voiceless consonants", "icon_clear%1.png", "clearconsonant_%1.png", QColor(0x2E, 0x8B, 0xD8),
         {"p", "t", "k", "f", "θ", "s", "ʃ", "h", "ts", "tʃ", "tr"}},
        {"voiced consonants", "icon_voiced_%1.png", "voicedconsonant_%1.png", QColor(0x1F, 0xA6, 0x7A),
         {"b", "d", "g", "v", "ð", "z", "ʒ", "r", "dz", "dʒ", "dr", "m", "n", "ŋ", "l", "j", "w"}},
    };
}

// The same colour as the guide lines of the board's four-line card; changing it here alone would
// make the pictures differ from the card.
const QColor kGuide(0, 178, 176);
const QColor kInk(0x33, 0x33, 0x33);

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. The transparent fill also keeps the corners outside
    // the rounded card see-through.
    image.fill(Qt::transparent);
    return image;
}

// Reports a failure and returns it instead of ending the program, so that main can go on with the
// other pictures.
bool save(const QImage& image, const QString& path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "gen_english_cards: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Text centred in rect at the largest pixel size up to maxPixels that fits.
void fitText(QPainter& p, const QString& family, const QRectF& rect, const QString& text, int maxPixels)
{
    QFont f(family);
    // Only the width is measured, so maxPixels must be chosen to suit the height of the rectangle.
    // Starting at 44 the sizes tried are 44, 42 and so on down to 8; text still too wide at 8 is
    // drawn at that size.
    for (int px = maxPixels; px > 6; px -= 2) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= rect.width())
            break;
    }
    p.setFont(f);
    p.drawText(rect, Qt::AlignCenter, text);
}

// Leaves its own pen and brush on the painter, so callers set the text colour after this call.
// Half the border lies outside r: a 12-pixel border on a card inset by 8 reaches to 2 pixels from
// the image's edge.
void roundedCard(QPainter& p, const QRectF& r, qreal radius, const QColor& border, qreal width)
{
    p.setPen(QPen(border, width));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radius, radius);
}

// Four guide lines across r; answers the y of the thick (base) line.
qreal guideLines(QPainter& p, const QRectF& r)
{
    const qreal step = r.height() / 3.0;
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + i * step;
        p.setPen(QPen(kGuide, i == 2 ? 3 * r.height() / 134.0 : r.height() / 134.0));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    return r.top() + 2 * step;
}

// A letter pair ("Aa") written on the grid: the baseline on the thick line.
void letterOnGrid(QPainter& p, const QString& family, const QRectF& grid, const QString& text)
{
    const qreal base = guideLines(p, grid);
    QFont f(family);
    // The size follows the grid's height alone, and the text is not shrunk to its width. A grid 45
    // high gives 47.25, rounded to 47 pixels.
    f.setPixelSize(qRound(grid.height() * 1.05));
    p.setFont(f);
    p.setPen(kInk);
    const QFontMetricsF m(f);
    const qreal w = m.horizontalAdvance(text);
    // This drawText overload takes the left end of the baseline, hence the shift by half the width
    // and the y of the thick line.
    p.drawText(QPointF(grid.center().x() - w / 2, base), text);
}

bool symbolCard(const SymbolGroup& g, const QString& symbol, const QString& ipa, const QString& path)
{
    QImage image = blank(600, 600);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    roundedCard(p, QRectF(8, 8, 584, 584), 40, g.colour, 12);
    p.setPen(kInk);
    fitText(p, ipa, QRectF(40, 110, 520, 320), QStringLiteral("/%1/").arg(symbol), 240);
    p.setPen(g.colour);
    fitText(p, ipa, QRectF(40, 470, 520, 70), QString::fromLatin1(g.title), 44);
    return save(image, path);
}

// Leaves out the slashes and the group title of the large card, so the bare symbol has the whole
// width to itself.
bool symbolIcon(const SymbolGroup& g, const QString& symbol, const QString& ipa, const QString& path)
{
    QImage image = blank(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedCard(p, QRectF(3, 3, 90, 90), 14, g.colour, 5);
    p.setPen(kInk);
    fitText(p, ipa, QRectF(8, 8, 80, 80), symbol, 52);
    return save(image, path);
}

bool symbolTable(const QList<SymbolGroup>& groups, const QString& ipa, const QString& path)
{
    QImage image = blank(1760, 1176);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedCard(p, QRectF(4, 4, 1752, 1168), 30, QColor(0xD7, 0xD7, 0xD7), 6);
    p.setPen(kInk);
    fitText(p, ipa, QRectF(0, 20, 1760, 90), QStringLiteral("The 48 sounds of English"), 60);
    // One row per group, at most nine cells a row.
    const qreal cell = 150;
    const qreal left = 330;
    qreal y = 130;
    for (const SymbolGroup& g : groups) {
        // Rounds up to whole rows: 5 symbols give 13 / 9 = 1 row, 11 give 19 / 9 = 2. The title
        // beside them is centred over the height of those rows.
        const int rows = (g.symbols.size() + 8) / 9;
        p.setPen(g.colour);
        fitText(p, ipa, QRectF(20, y, 300, rows * (cell - 40) - 10), QString::fromLatin1(g.title), 38);
        for (int i = 0; i < g.symbols.size(); ++i) {
            // Cells repeat every 150 pixels across and 110 down and are 136 by 96, which leaves
            // gaps of 14 both ways. The ninth cell ends at 330 + 1200 + 136 = 1666, inside the
            // frame.
            const QRectF r(left + (i % 9) * cell, y + (i / 9) * (cell - 40), cell - 14, cell - 54);
            roundedCard(p, r, 14, g.colour, 4);
            p.setPen(kInk);
            fitText(p, ipa, r.adjusted(6, 4, -6, -4), QStringLiteral("/%1/").arg(g.symbols.at(i)), 56);
        }
        // One-row groups advance y by 138 and two-row groups by 248. The five groups take it from
        // 130 to 1040, so another two-row group would run past the 1176-pixel image.
        y += rows * (cell - 40) + 28;
    }
    return save(image, path);
}

bool letterCard(const QChar c, const QString& hand, const QString& path)
{
    QImage image = blank(600, 600);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    roundedCard(p, QRectF(8, 8, 584, 584), 40, QColor(0xD7, 0xD7, 0xD7), 8);
    letterOnGrid(p, hand, QRectF(50, 170, 500, 270), QString(c.toUpper()) + c);
    return save(image, path);
}

bool letterIcon(const QChar c, const QString& hand, const QString& path)
{
    QImage image = blank(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedCard(p, QRectF(3, 3, 90, 90), 14, kGuide, 4);
    letterOnGrid(p, hand, QRectF(12, 26, 72, 45), QString(c.toUpper()) + c);
    return save(image, path);
}

bool letterTable(const QString& hand, const QString& path)
{
    QImage image = blank(1760, 1176);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedCard(p, QRectF(4, 4, 1752, 1168), 30, QColor(0xD7, 0xD7, 0xD7), 6);
    p.setPen(kInk);
    fitText(p, hand, QRectF(0, 20, 1760, 100), QStringLiteral("The alphabet"), 70);
    for (int i = 0; i < 26; ++i) {
        // Seven letters a row make four rows, the last holding five. Its cells end at 150 + 3 ×
        // 250 + 225 = 1125, inside the frame.
        const QRectF r(60 + (i % 7) * 237, 150 + (i / 7) * 250, 215, 225);
        roundedCard(p, r, 18, kGuide, 4);
        letterOnGrid(p, hand, r.adjusted(18, 60, -18, -60), QString(QChar('A' + i)) + QChar('a' + i));
    }
    return save(image, path);
}

QString family(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // Gives an empty string when the font did not load, which main tests for before drawing.
    return families.value(0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the fonts are loaded and text is drawn, because Qt's font database needs
    // the application object.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_english_cards <output folder> <IPA font> <handwriting font>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString ipa = family(QString::fromLocal8Bit(argv[2]));
    const QString hand = family(QString::fromLocal8Bit(argv[3]));
    if (ipa.isEmpty() || hand.isEmpty()) {
        std::fprintf(stderr, "gen_english_cards: cannot load the fonts %s and %s\n", argv[2], argv[3]);
        return 1;
    }
    for (const char* sub : {"icon_symbol", "4k_symbol", "icon_letter", "4k_letter"}) {
        // mkpath also creates the output folder itself and succeeds when a folder is already
        // there, so the tool can be run again on the same output.
        if (!out.mkpath(QString::fromLatin1(sub)))
            return 1;
    }
    bool ok = true;
    const QList<SymbolGroup> groups = symbolGroups();
    for (const SymbolGroup& g : groups) {
        for (int i = 0; i < g.symbols.size(); ++i) {
            const QString n = QString::number(i + 1);
            // The &= evaluates its right side even when ok is already false, so one failed picture
            // does not stop the rest; && would skip them. The second long vowel goes to
            // longvowel_2.png here and to icon_long2.png below.
            ok &= symbolCard(g, g.symbols.at(i), ipa, out.filePath(QStringLiteral("4k_symbol/") + QString::fromLatin1(g.cardName).arg(n)));
            ok &= symbolIcon(g, g.symbols.at(i), ipa, out.filePath(QStringLiteral("icon_symbol/") + QString::fromLatin1(g.iconName).arg(n)));
        }
    }
    ok &= symbolTable(groups, ipa, out.filePath(QStringLiteral("4k_symbol/symbol_table.png")));
    // Read back from the file, so the table must be saved first. Keeping the aspect ratio turns
    // 1760 by 1176 into 96 by 64. If the file cannot be read, the image is null and saving it
    // fails, which clears ok.
    QImage tableIcon = QImage(out.filePath(QStringLiteral("4k_symbol/symbol_table.png")))
                           .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ok &= save(tableIcon, out.filePath(QStringLiteral("icon_symbol/icon_symbol_table.png")));
    for (char c = 'a'; c <= 'z'; ++c) {
        const QString name = QString(QLatin1Char(c));
        ok &= letterCard(QLatin1Char(c), hand, out.filePath(QStringLiteral("4k_letter/%1.png").arg(name)));
        ok &= letterIcon(QLatin1Char(c), hand, out.filePath(QStringLiteral("icon_letter/icon_%1.png").arg(name)));
    }
    ok &= letterTable(hand, out.filePath(QStringLiteral("4k_letter/letter_table.png")));
    QImage letterTableIcon = QImage(out.filePath(QStringLiteral("4k_letter/letter_table.png")))
                                 .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ok &= save(letterTableIcon, out.filePath(QStringLiteral("icon_letter/icon_table.png")));
    return ok ? 0 : 1;
}
