/*
 * Turns the cells of an item model into one string and rebuilds cells from it. toString() leaves
 * out cells with neither a fill nor visible text and sends free text through escape(), so
 * fromString() can split on the separators before it decodes anything. Colours travel as text with
 * their alpha, or as the word "invalid". Reading replaces the cells that are named and leaves the
 * others as they are.
 */
#include "LmTableCells.h"

#include "LmTableGlobal.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStandardItemModel>
#include <QStringList>

namespace {

// The writer fills each record up to this count and the reader skips shorter ones, so raising it
// would make strings already written unreadable. Further fields are ignored.
constexpr int kFields = 10;

// The alpha comes first, so a half transparent red is written as #80ff0000.
QString colourText(const QColor& colour)
{
    return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// The fill the teacher set, "invalid" when the cell has none. A black fill
// is a fill like any other.
QString fillText(const QStandardItem* item)
{
    const QVariant fill = item->data(Qt::BackgroundRole);
    if (!fill.isValid())
        return QStringLiteral("invalid");
    // The role may hold a brush, as setBackground() stores it, or a bare colour, so both are
    // accepted.
    if (fill.userType() == qMetaTypeId<QBrush>())
        return colourText(fill.value<QBrush>().color());
    return colourText(fill.value<QColor>());
}

QColor textColour(const QStandardItem* item)
{
    const QVariant fore = item->data(Qt::ForegroundRole);
    if (fore.userType() == qMetaTypeId<QBrush>())
        return fore.value<QBrush>().color();
    if (fore.userType() == qMetaTypeId<QColor>())
        return fore.value<QColor>();
    // A cell without a text colour of its own is written as black.
    return QColor(Qt::black);
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

namespace LmTableCells {

// The percent sign is escaped as well, so that text which already looks like a code survives:
// "%2C" is written as "%252C" and reads back as "%2C". "50%, a;b" becomes "50%25%2C a%3Bb".
QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char(','))
            out += QLatin1String("%2C");
        else if (c == QLatin1Char(';'))
            out += QLatin1String("%3B");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A code needs two more characters after the sign. Anything but the three known codes,
        // such as "%41" or a percent sign at the end, stays as it is.
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            const QString code = text.mid(i + 1, 2).toUpper();
            if (code == QLatin1String("25") || code == QLatin1String("2C") || code == QLatin1String("3B")) {
                out += code == QLatin1String("25") ? QLatin1Char('%')
                       : code == QLatin1String("2C") ? QLatin1Char(',') : QLatin1Char(';');
                // Together with the loop's own step this passes the whole code, so decoded
                // characters are never decoded a second time.
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString toString(const QStandardItemModel* model)
{
    QStringList records;
    if (!model)
        return QString();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QStandardItem* item = model->item(r, c);
            if (!item)
                continue;
            const QString fill = fillText(item);
            // Spaces at both ends are not kept, and a cell of spaces alone counts as empty.
            const QString text = item->text().trimmed();
            if (fill == QLatin1String("invalid") && text.isEmpty())
                continue;
            QStringList f{QString::number(r), QString::number(c), fill, escape(text)};
            // A cell with a fill alone still gets all its fields, the last ones empty: a red cell
            // at row 2, column 0 is "2,0,#ffff0000,,,,,,,".
            if (text.isEmpty()) {
                for (int i = 4; i < kFields; ++i)
                    f << QString();
            } else {
                const QFont font = item->font();
                // The pixel size is -1 for a font set in points, which the reader passes over.
                // Bold and italic are reduced to flags, so an oblique font comes back as italic.
                f << escape(font.family()) << QString::number(font.pixelSize()) << colourText(textColour(item))
                  << flag(font.weight() >= 58) << flag(font.style() != QFont::StyleNormal)
                  << flag(font.underline());
            }
            records << f.join(QLatin1Char(','));
        }
    }
    return records.join(QLatin1Char(';'));
}

int fromString(QStandardItemModel* model, const QString& text, bool escaped)
{
    if (!model || text.isEmpty())
        return 0;
    int read = 0;
    // Empty parts must be kept here and in the split below, or the fields behind an empty one
    // would move to the wrong place.
    const QStringList records = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& record : records) {
        const QStringList f = record.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (f.size() < kFields) {
            qCDebug(lmTableLog) << "cell record with" << f.size() << "fields skipped";
            continue;
        }
        bool okRow = false;
        bool okCol = false;
        const int row = f.at(0).toInt(&okRow);
        const int col = f.at(1).toInt(&okCol);
        if (!okRow || !okCol || row < 0 || col < 0 || row >= model->rowCount() || col >= model->columnCount()) {
            qCDebug(lmTableLog) << "cell record outside the table skipped:" << f.at(0) << f.at(1);
            continue;
        }
        // A cell as the model makes it (the grid's cells keep their measure).
        QStandardItem* item = model->itemPrototype() ? model->itemPrototype()->clone() : new QStandardItem;
        if (f.at(2) != QLatin1String("invalid")) {
            const QColor fill(f.at(2));
            if (fill.isValid())
                item->setBackground(QBrush(fill));
        }
        const QString cellText = escaped ? unescape(f.at(3)) : f.at(3);
        // The format fields are read for cells with text alone. In a record with just a fill they
        // are empty, and an empty flag would count as true below.
        if (!cellText.isEmpty()) {
            QFont font;
            font.setFamily(escaped ? unescape(f.at(4)) : f.at(4));
            const int pixels = f.at(5).toInt();
            if (pixels > 0)
                font.setPixelSize(pixels);
            font.setWeight(f.at(7) != QLatin1String("false") ? QFont::Bold : QFont::Normal);
            font.setItalic(f.at(8) != QLatin1String("false"));
            font.setUnderline(f.at(9) != QLatin1String("false"));
            item->setFont(font);
            item->setText(cellText);
            item->setForeground(QBrush(QColor(f.at(6))));
        }
        // The model takes ownership and deletes the item it held there. If two records name the
        // same cell, the later one stays and both are counted.
        model->setItem(row, col, item);
        ++read;
    }
    return read;
}

} // namespace LmTableCells
