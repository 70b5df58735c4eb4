/*
 * Keeps the table of text styles and font sizes behind a style, turns it into font metrics, and
 * picks a style for a piece of text. Names and records are parallel lists joined by position, and
 * that position is the style number used throughout. Sizes are addressed by class, which is the
 * list index minus one, so classes run from -1 to 2 for the four defaults. recalcFonts() derives
 * the metrics from records and sizes, so it runs last in the constructor and after a successful
 * read(). The character and tag functions at the end also consult the current settings through
 * globalsStorage().
 */
#include "EqTextStyles.h"
#include "EqGlobals.h"
#include "EqStreamChecks.h"

#include <QtCore/QDataStream>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>

#include <cfloat>
#include <cmath>

namespace {

const double kDefaultSizes[4] = {17, 12, 9, 6};

struct DefaultRow
{
    const char *name;
    const char *family;
    bool fixedPitch;
    int hint;
    int r, g, b;
};

// The row position becomes the style number, so rows can't be reordered freely: row 4, "number",
// is the fallback that style() returns.
const DefaultRow kDefaultRows[13] = {
    {"greek", "Symbol", false, 5, 0, 0, 0},
    {"fixed", "Courier New", true, 2, 0, 0, 0},
    {"variable", "Times New Roman", false, 1, 0, 0, 0},
    {"vector", "Times New Roman", false, 1, 0, 0, 0},
    {"number", "Times New Roman", false, 1, 0, 0, 0},
    {"keyword", "Times New Roman", false, 1, 0, 0, 255},
    {"remark", "Times New Roman", false, 1, 0, 128, 0},
    {"function", "Times New Roman", false, 1, 0, 0, 0},
    {"op", "Times New Roman", false, 1, 0, 0, 0},
    {"text", "Times New Roman", false, 1, 0, 0, 0},
    {"mathextra", "Lucida Sans Unicode", false, 5, 0, 0, 0},
    {"user-1", "Courier New", true, 2, 0, 0, 0},
    {"user-2", "Times New Roman", false, 1, 0, 0, 0},
};

// Pixel size of a table size: its integer part, kept within what a font takes.
int pixelSizeOf(double size)
{
    // Written as a negated test so that NaN also ends up as 1. The caps come before the cast,
    // which then simply truncates: 12.9 gives 12.
    if (!(size >= 1.0))
        return 1;
    if (size > 4096.0)
        return 4096;
    return int(size);
}

// A plain QCoreApplication gives false here, as does having no application object. Qt's font
// classes need a QGuiApplication, so this must be asked before a QFont is measured.
bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void initPrinterMetrics(LengthUnits &table, const QFont &, const QFontInfo &, const QFontMetricsF &metrics)
{
    table[3] = table[8] = 96.0;
    // This is 96 / 2.54, and the next figure is a tenth of it.
    table[4] = table[9] = 37.795275590551185;
    table[5] = table[10] = 3.7795275590551185;
    table[6] = table[11] = 1.33333;
    table[0] = metrics.horizontalAdvance(QLatin1Char('x'));
    table[1] = metrics.height();
    // Derived from entry 6, so it must follow that assignment. With the rounded 1.33333 the result
    // is 15.99996, not exactly 16.
    table[7] = table[6] * 12;
    table[12] = table[11] * 12;
    table[2] = 1.0;
}

// ---------------------------------------------------------------------------

QStringList FS_TextStyles::defaultNames()
{
    QStringList names;
    for (const DefaultRow &row : kDefaultRows)
        names << QString::fromLatin1(row.name);
    return names;
}

QVector<TextStyleRecord> FS_TextStyles::defaultRecords()
{
    QVector<TextStyleRecord> records;
    for (const DefaultRow &row : kDefaultRows) {
        TextStyleRecord r;
        r.fontFamily = QString::fromLatin1(row.family);
        r.fixedPitch = row.fixedPitch;
        r.styleHint = row.hint;
        r.color = QColor(row.r, row.g, row.b);
        records << r;
    }
    return records;
}

FS_TextStyles::FS_TextStyles()
{
    const QStringList n = defaultNames();
    const QVector<TextStyleRecord> r = defaultRecords();
    // Names and records are added in pairs, which keeps the two lists the same length.
    for (int i = 0; i < n.size(); ++i)
        addStyle(r.at(i), n.at(i));
    for (double s : kDefaultSizes)
        sizes << s;
    recalcFonts();
}

FS_TextStyles::~FS_TextStyles() = default;

int FS_TextStyles::styleCount() const
{
    // Lists of different length count as no styles at all, which makes setAllColors() and
    // findMatching() do nothing and sends style() to its fallback.
    return records.size() == names.size() ? records.size() : 0;
}

// Returns the number of the new style, or -1 without adding when the two lists are already out of
// step. Duplicate names are accepted, and indexOfStyle() then finds the first one.
int FS_TextStyles::addStyle(const TextStyleRecord &record, const QString &name)
{
    if (records.size() != names.size())
        return -1;
    names << name;
    records << record;
    return records.size() - 1;
}

// Never fails: a number out of range gets record 4, or the built-in "number" style when the table
// is shorter than that. The reference can point into records, so don't hold it across addStyle()
// or read().
const TextStyleRecord &FS_TextStyles::style(int number) const
{
    if (number >= 0 && number < styleCount())
        return records.at(number);
    if (records.size() > EQ_STYLE_NUMBER)
        return records.at(EQ_STYLE_NUMBER);
    // A table too short for its fallback record: the default "number" style.
    static const TextStyleRecord fallback = defaultRecords().at(EQ_STYLE_NUMBER);
    return fallback;
}

int FS_TextStyles::indexOfStyle(const QString &name) const
{
    return names.indexOf(name);
}

void FS_TextStyles::setAllColors(const QColor &color)
{
    const int n = styleCount();
    for (int i = 0; i < n; ++i)
        records[i].color = color;
}

// Finds a style that looks like the record; the style hint is not compared. A match at the
// preferred number wins wherever it lies, otherwise the first match in the search direction is
// returned, or -1. With the default table and a record like "variable", preferred 4 gives 4, while
// preferred 6 (a green style) gives 2 forward and 12 backward.
int FS_TextStyles::findMatching(const TextStyleRecord &record, int preferred, bool forward) const
{
    const int n = styleCount();
    int noted = -1;
    for (int k = 0; k < n; ++k) {
        const int i = forward ? k : n - 1 - k;
        const TextStyleRecord &s = records.at(i);
        if (s.fixedPitch != record.fixedPitch || s.bold != record.bold || s.italic != record.italic
            || s.color != record.color || s.fontFamily != record.fontFamily)
            continue;
        if (preferred == -1 || preferred == i)
            return i;
        if (noted == -1)
            noted = i;
    }
    return noted;
}

int FS_TextStyles::nearestSizeClass(double size, double *difference) const
{
    int cls = -1;
    // Starts larger than any real difference. With an empty size list it is handed back as is,
    // together with class -1, which is otherwise a valid class.
    double diff = double(FLT_MAX);
    for (int i = 0; i < sizes.size(); ++i) {
        const double dd = size - sizes.at(i);
        // The strict comparison lets the earlier entry win a tie. For 10.5 against 17, 12, 9, 6
        // the differences are -6.5, -1.5, 1.5 and 4.5, so the result is class 0 with difference
        // -1.5.
        if (std::fabs(diff) > std::fabs(dd)) {
            cls = i - 1;
            diff = dd;
        }
    }
    if (difference)
        *difference = diff;
    return cls;
}

// Unlike nearestSizeClass(), returns all classes that tie: 10.5 gives 0 and 1 with the default
// sizes. The reported difference is still that of the first one, sign included.
QVector<int> FS_TextStyles::nearestSizes(double size, double *difference) const
{
    QVector<int> classes;
    double diff = 0;
    nearestSizeClass(size, &diff);
    if (difference)
        *difference = diff;
    const double best = std::fabs(diff);
    for (int i = 0; i < sizes.size(); ++i) {
        // Exact comparison of doubles works here because both sides come from the same
        // subtraction.
        if (std::fabs(size - sizes.at(i)) == best)
            classes << i - 1;
    }
    return classes;
}

void FS_TextStyles::recalcFonts()
{
    // Both paths below append one entry per class, so the old figures must go first. Entry i
    // belongs to class i - 1, as in sizes.
    xSizes.clear();
    ascents.clear();
    descents.clear();

    auto sizeOfClass = [this](int cls) {
        const int i = cls + 1;
        // Classes missing from a short size list take the built-in size. The index stays within
        // the four defaults because callers pass only -1 to 2.
        return i < sizes.size() ? sizes.at(i) : kDefaultSizes[i];
    };

    if (!haveGuiApplication()) {
        // No font system without a GUI application: rough figures from the
        // sizes, replaced by the real metrics on the next recalculation.
        const double regular = sizeOfClass(0);
        // Resets the whole table first, so no entry from an earlier calculation remains beside the
        // two estimates. For size 12 these are 6 and 13.8.
        units = LengthUnits();
        units[0] = regular * 0.5;
        units[1] = regular * 1.15;
        for (int cls = -1; cls <= 2; ++cls) {
            const double s = pixelSizeOf(sizeOfClass(cls));
            xSizes << QSizeF(s * 0.5, s * 1.15);
            ascents << s * 0.9;
            descents << s * 0.25;
        }
        return;
    }

    const TextStyleRecord &ref = style(EQ_STYLE_VARIABLE);
    QFont font(ref.fontFamily);
    // 75 and 50 are bold and normal on the Qt 5 weight scale.
    font.setWeight(ref.bold ? 75 : 50);
    font.setItalic(ref.italic);
    font.setPixelSize(pixelSizeOf(sizeOfClass(0)));
    font.setFixedPitch(ref.fixedPitch);
    font.setStyleHint(QFont::StyleHint(ref.styleHint), QFont::PreferDefault);
    {
        const QFontInfo info(font);
        const QFontMetricsF metrics(font);
        initPrinterMetrics(units, font, info, metrics);
    }
    for (int cls = -1; cls <= 2; ++cls) {
        font.setPixelSize(pixelSizeOf(sizeOfClass(cls)));
        const QFontMetricsF metrics(font);
        xSizes << QSizeF(metrics.horizontalAdvance(QLatin1Char('x')), metrics.height());
        ascents << metrics.ascent();
        descents << metrics.descent();
    }
}

// The field order is the stored format and must match read(). All sizes are written, but records
// and names stop at WrittenRecords, so styles added beyond that are not saved.
void FS_TextStyles::write(QDataStream &out) const
{
    out << reservedColor << qint32(reservedInt) << qint32(penStyle) << penWidth << penColor;
    out << quint32(sizes.size());
    for (double s : sizes)
        out << s;
    const int r = qMin(records.size(), int(WrittenRecords));
    out << quint32(r);
    for (int i = 0; i < r; ++i) {
        const TextStyleRecord &rec = records.at(i);
        out << rec.fontFamily << rec.fixedPitch << rec.bold << rec.italic << rec.color << qint32(rec.styleHint);
    }
    const int m = qMin(names.size(), int(WrittenRecords));
    out << quint32(m);
    for (int i = 0; i < m; ++i)
        out << names.at(i);
}

// Everything is read into locals and assigned only at the end, so a false return leaves the object
// as it was. The stream has still been consumed up to the failure.
bool FS_TextStyles::read(QDataStream &in)
{
    auto ok = [&in]() { return in.status() == QDataStream::Ok; };

    QColor rColor, pColor;
    qint32 rInt = 0, pStyle = 0;
    double pWidth = 0;
    // The result can be ignored because a stream error sticks: the ok() test after the size count
    // sees it.
    readColorChecked(in, rColor);
    in >> rInt >> pStyle >> pWidth;
    readColorChecked(in, pColor);
    quint32 sizeCount = 0;
    in >> sizeCount;
    // Four sizes are the minimum, one for each class from -1 to 2. The upper limit keeps a corrupt
    // count from driving the loop.
    if (!ok() || sizeCount < 4 || sizeCount > MaxStoredSizes)
        return false;
    QVector<double> newSizes;
    for (quint32 i = 0; i < sizeCount; ++i) {
        double s = 0;
        in >> s;
        if (!ok() || !std::isfinite(s) || s <= 0 || s > 4096)
            return false;
        newSizes << s;
    }

    quint32 recordCount = 0;
    in >> recordCount;
    // The lookup falls back on record 4, so at least five records are needed.
    if (!ok() || recordCount <= EQ_STYLE_NUMBER || recordCount > MaxStoredRecords)
        return false;
    QVector<TextStyleRecord> newRecords;
    for (quint32 i = 0; i < recordCount; ++i) {
        TextStyleRecord rec;
        qint32 hint = 0;
        in >> rec.fontFamily >> rec.fixedPitch >> rec.bold >> rec.italic;
        readColorChecked(in, rec.color);
        in >> hint;
        if (!ok())
            return false;
        rec.styleHint = hint;
        newRecords << rec;
    }

    quint32 nameCount = 0;
    in >> nameCount;
    if (!ok() || nameCount > MaxStoredRecords)
        return false;
    QStringList newNames;
    for (quint32 i = 0; i < nameCount; ++i) {
        QString name;
        in >> name;
        if (!ok())
            return false;
        newNames << name;
    }

    reservedColor = rColor;
    reservedInt = rInt;
    penStyle = pStyle;
    penWidth = pWidth;
    penColor = pColor;
    sizes = newSizes;
    records = newRecords;
    names = newNames;
    // The metrics are not stored, so they are rebuilt from the new sizes and records.
    recalcFonts();
    return true;
}

QDataStream &operator<<(QDataStream &out, const FS_TextStyles &styles)
{
    styles.write(out);
    return out;
}

QDataStream &operator>>(QDataStream &in, FS_TextStyles &styles)
{
    // read() can reject a value, such as a size of 0, while the stream itself is still Ok. Marking
    // it corrupt lets the caller see the failure; an error already set is kept.
    if (!styles.read(in) && in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadCorruptData);
    return in;
}

// ---------------------------------------------------------------------------

EQUANTO__TheOneStyle::EQUANTO__TheOneStyle()
{
    setBaseSize(textStyles.sizes.size() > 1 ? textStyles.sizes.at(1) : 12.0);
}

EQUANTO__TheOneStyle::~EQUANTO__TheOneStyle() = default;

// The class and difference are computed once from the current size list, so call this again after
// textStyles changes. With the default sizes, 14 gives class 0 and difference 2.
void EQUANTO__TheOneStyle::setBaseSize(double size)
{
    baseSize = size;
    baseSizeClass = textStyles.nearestSizeClass(size, &baseSizeDifference);
}

// ---------------------------------------------------------------------------

int tokenTagKind(const QString &text, const QString &elementName)
{
    if (elementName == QLatin1String("mi")) {
        // A name starting with a non-letter is a function style, and so is a longer one when the
        // option is on. That bit is off in OPT_DEFAULT_WORD, so "sin" is then a variable; with it
        // on, "sin" is a function and "x" stays a variable. Empty text is a variable.
        if (!text.isEmpty()
            && (!text.at(0).isLetter()
                || (text.size() > 1 && globalsStorage().optionSet(OPT_MULTICHAR_MI_UPRIGHT))))
            return EQ_STYLE_FUNCTION;
        return EQ_STYLE_VARIABLE;
    }
    if (elementName == QLatin1String("mn"))
        return EQ_STYLE_NUMBER;
    if (elementName == QLatin1String("mo"))
        return EQ_STYLE_OP;
    if (elementName == QLatin1String("mtext") || elementName == QLatin1String("ms")
        || elementName == QLatin1String("mspace"))
        return EQ_STYLE_TEXT;
    // Unknown elements share the number style, the same fallback as in style().
    return EQ_STYLE_NUMBER;
}

int plainTextStyleForChar(QChar c)
{
    static const char kPunctuation[] = "`~!@#$%^&*()-_=+\\|[]{};:'\",<.>/?";
    if (c.isLetter())
        return EQ_STYLE_VARIABLE;
    if (c.isDigit())
        return EQ_STYLE_NUMBER;
    if (c.isSpace())
        return EQ_STYLE_TEXT;
    // Only ASCII punctuation counts as an operator. A sign such as U+00D7 falls through to the
    // text style.
    if (c.unicode() < 0x80) {
        for (const char *p = kPunctuation; *p; ++p) {
            if (c.unicode() == ushort(uchar(*p)))
                return EQ_STYLE_OP;
        }
    }
    return EQ_STYLE_TEXT;
}

int textStyleForChar(QChar c)
{
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    // -1 means nothing is forced; any other value applies to every character, whatever its kind.
    // Without a current style the character alone decides.
    if (style && style->forcedStyle != -1)
        return style->forcedStyle;
    return plainTextStyleForChar(c);
}
