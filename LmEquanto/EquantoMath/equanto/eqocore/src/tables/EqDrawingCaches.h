#ifndef EQDRAWINGCACHES_H
#define EQDRAWINGCACHES_H

#include "EquantoGlobal.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QStaticText>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

// Description of a cached font: a text style (family, fixed pitch, bold,
// italic, style hint, colour) and a pixel size. The style hint is not part of
// the cache key: the first font made for a key serves every style hint.
struct EQUANTO_EXPORT EqFontKey
{
    QString family;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    int styleHint = QFont::AnyStyle;
    QColor color = QColor(0, 0, 0);
    double size = 12.0;

    // Size, fixed pitch, bold, italic, family, then colour (alpha, red, green,
    // blue). Every text drawn looks its font up: nothing is copied here.
    bool operator<(const EqFontKey &other) const
    {
        if (size != other.size)
            return size < other.size;
        if (fixedPitch != other.fixedPitch)
            return fixedPitch < other.fixedPitch;
        if (bold != other.bold)
            return bold < other.bold;
        if (italic != other.italic)
            return italic < other.italic;
        if (const int byFamily = QString::compare(family, other.family))
            return byFamily < 0;
        return std::make_tuple(color.alpha(), color.red(), color.green(), color.blue())
               < std::make_tuple(other.color.alpha(), other.color.red(), other.color.green(), other.color.blue());
    }
};

// The drawing engine's process-wide caches of brushes, fonts, pens and images,
// each an ordered map filled on demand. Fonts, pens and brushes are handed out
// as values. For the GUI thread only.
class EQUANTO_EXPORT EqDrawingCaches
{
public:
    static EqDrawingCaches &instance();

    QBrush brush(const QColor &color, Qt::BrushStyle style);
    // Weight 75 when bold else 50, italic, fixed pitch, the size in whole
    // pixels, the style hint with the default strategy.
    QFont font(const EqFontKey &key);
    QPen pen(const QColor &color, Qt::PenStyle style, qreal width);

    // The largest picture the cache decodes: a side and a pixel count.
    enum { MaxImageSide = 10000 };
    static constexpr qint64 MaxImagePixels = 40000000;
    // Whether a picture of that size (read from a file's header) may be decoded.
    static bool acceptableImageSize(const QSize &size);
    // Loads an image (or adds 1 to the use count of one already loaded);
    // null when the file cannot be read as an image or its picture is larger
    // than the bounds above.
    const QImage *loadImage(const QString &path);
    // Takes 1 off the use count; at 0 the image and its entry are deleted.
    void releaseImage(const QString &path);
    int imageUseCount(const QString &path) const;
    const QImage *image(const QString &path) const;

    // A text laid out once in a font for repeated drawing. These are kept
    // beyond the engines' lives (a formula is painted again and again); past
    // a bound the whole set is dropped and refilled.
    QStaticText &laidOutText(const EqFontKey &key, const QString &text);
    int laidOutTextCount() const { return int(m_texts.size()); }
    enum { LaidOutTextBound = 8192 };

    // Deletes every cached brush, font and pen (images and laid-out texts are
    // left).
    void clear();

    // Drawing engines announce their life: the caches are emptied when an
    // engine starts while no other lives, and when the last one ends, never
    // under an engine that still draws.
    void engineStarted();
    void engineEnded();
    int liveEngines() const { return m_liveEngines; }

    int brushCount() const { return int(m_brushes.size()); }
    int fontCount() const { return int(m_fonts.size()); }
    int penCount() const { return int(m_pens.size()); }
    int imageCount() const { return int(m_images.size()); }

private:
    struct ImageEntry
    {
        int uses = 0;
        std::unique_ptr<QImage> image;
    };
    std::map<std::pair<QRgb, int>, QBrush> m_brushes;
    std::map<EqFontKey, QFont> m_fonts;
    std::map<QString, ImageEntry> m_images;
    std::map<std::tuple<QRgb, int, qreal>, QPen> m_pens;
    std::map<std::pair<EqFontKey, QString>, QStaticText> m_texts;
    int m_liveEngines = 0;
};

#endif // EQDRAWINGCACHES_H
