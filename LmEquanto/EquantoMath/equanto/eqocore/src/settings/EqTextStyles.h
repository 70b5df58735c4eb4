#ifndef EQTEXTSTYLES_H
#define EQTEXTSTYLES_H

#include "EquantoGlobal.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>

class QDataStream;
class QFont;
class QFontInfo;
class QFontMetricsF;

// One text style: the look of token text.
struct EQUANTO_EXPORT TextStyleRecord
{
    QString fontFamily;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    int styleHint = 5; // numbering of QFont::StyleHint
    QColor color = QColor(0, 0, 0);

    bool operator==(const TextStyleRecord &o) const
    {
        return fontFamily == o.fontFamily && fixedPitch == o.fixedPitch && bold == o.bold
            && italic == o.italic && styleHint == o.styleHint && color == o.color;
    }
    bool operator!=(const TextStyleRecord &o) const { return !(*this == o); }
};

// Pixels per MathML length unit: [0] em, [1] ex, [2] px, then in, cm, mm, pt,
// pc horizontally ([3]..[7]) and vertically ([8]..[12]).
struct EQUANTO_EXPORT LengthUnits
{
    enum { Count = 13 };
    double v[Count] = {0, 0, 1.0, 96.0, 37.795275590551185, 3.7795275590551185, 1.33333, 1.33333 * 12,
                       96.0, 37.795275590551185, 3.7795275590551185, 1.33333, 1.33333 * 12};
    double &operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }
};

// Fills a unit table from font metrics; the font and font information are
// not consulted.
EQUANTO_EXPORT void initPrinterMetrics(LengthUnits &table, const QFont &font, const QFontInfo &fontInfo,
                                       const QFontMetricsF &metrics);

// Style numbers of the default table.
enum EqTextStyleNumber {
    EQ_STYLE_GREEK = 0,
    EQ_STYLE_FIXED = 1,
    EQ_STYLE_VARIABLE = 2,
    EQ_STYLE_VECTOR = 3,
    EQ_STYLE_NUMBER = 4,
    EQ_STYLE_KEYWORD = 5,
    EQ_STYLE_REMARK = 6,
    EQ_STYLE_FUNCTION = 7,
    EQ_STYLE_OP = 8,
    EQ_STYLE_TEXT = 9,
    EQ_STYLE_MATHEXTRA = 10,
    EQ_STYLE_USER1 = 11,
    EQ_STYLE_USER2 = 12
};

// The table of text styles and sizes with the metrics derived from it.
class EQUANTO_EXPORT FS_TextStyles
{
public:
    // Largest counts a style block may announce; anything above is damage.
    enum { MaxStoredRecords = 4096, MaxStoredSizes = 64, WrittenRecords = 13 };

    FS_TextStyles();
    virtual ~FS_TextStyles();
    FS_TextStyles(const FS_TextStyles &) = default;
    FS_TextStyles &operator=(const FS_TextStyles &) = default;

    QStringList names;
    QVector<TextStyleRecord> records;
    QVector<double> sizes;
    QColor penColor = QColor(0, 0, 0);
    int penStyle = 1;
    double penWidth = 1.0;
    QColor reservedColor = QColor(0, 0, 0);
    int reservedInt = 0;
    QVector<QSizeF> xSizes;
    QVector<double> ascents;
    QVector<double> descents;
    LengthUnits units;

    // The number of records when it equals the number of names, else 0.
    int styleCount() const;
    // Appends a style; its number, or -1 (nothing appended) when the name and
    // record arrays already differ in length.
    int addStyle(const TextStyleRecord &record, const QString &name);
    // The style by number; record 4 ("number") for a number out of range.
    const TextStyleRecord &style(int number) const;
    int indexOfStyle(const QString &name) const;
    void setAllColors(const QColor &color);
    int findMatching(const TextStyleRecord &record, int preferred, bool forward) const;
    // Nearest size class (-1..2) of a size; *difference receives size - classSize.
    int nearestSizeClass(double size, double *difference) const;
    QVector<int> nearestSizes(double size, double *difference) const;
    void recalcFonts();

    // The style block of the style file. write() stores at most 13 records and
    // names. read() replaces this table only when the whole block was read
    // and is sound; otherwise it leaves the table untouched and returns false.
    void write(QDataStream &out) const;
    bool read(QDataStream &in);

    static QStringList defaultNames();
    static QVector<TextStyleRecord> defaultRecords();
};

EQUANTO_EXPORT QDataStream &operator<<(QDataStream &out, const FS_TextStyles &styles);
EQUANTO_EXPORT QDataStream &operator>>(QDataStream &in, FS_TextStyles &styles);

// The current style: style table, default and typing styles, base size.
class EQUANTO_EXPORT EQUANTO__TheOneStyle
{
public:
    EQUANTO__TheOneStyle();
    virtual ~EQUANTO__TheOneStyle();

    FS_TextStyles textStyles;
    int defaultTextStyle = EQ_STYLE_NUMBER;
    // The current style: the record a colour or font change starts from and
    // the caret's colour; -1 for the default text style.
    int typingStyle = -1;
    // The style every typed letter and digit takes; -1 chooses by character.
    int forcedStyle = -1;
    double baseSize = 12.0;
    int baseSizeClass = 0;
    double baseSizeDifference = 0.0;
    // The text style last chosen through the other-style dialog; -1 before any.
    int lastOtherStyle = -1;

    // Sets the base size and recomputes its nearest class and difference.
    void setBaseSize(double size);
};

// The text style number of a MathML token element holding a text.
EQUANTO_EXPORT int tokenTagKind(const QString &text, const QString &elementName);
// The typing style of the current style when set, else the style of the character's class.
EQUANTO_EXPORT int textStyleForChar(QChar c);
// The style of the character's class.
EQUANTO_EXPORT int plainTextStyleForChar(QChar c);

#endif // EQTEXTSTYLES_H
