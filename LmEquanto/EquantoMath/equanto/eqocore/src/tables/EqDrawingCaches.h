#ifndef EQDRAWINGCACHES_H
#define EQDRAWINGCACHES_H

#include "EquantoGlobal.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

// Description of a cached font: family, fixed pitch, bold, italic, style hint,
// colour and pixel size.
struct EQUANTO_EXPORT EqFontKey
{
    QString family;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    int styleHint = QFont::AnyStyle;
    QRgb color = 0xFF000000;
    int pixelSize = 12;

    bool operator<(const EqFontKey &other) const
    {
        return std::tie(family, fixedPitch, bold, italic, styleHint, color, pixelSize)
               < std::tie(other.family, other.fixedPitch, other.bold, other.italic,
                          other.styleHint, other.color, other.pixelSize);
    }
};

// The drawing engine's process-wide caches of brushes, fonts, pens and images,
// each an ordered map filled on demand. For the GUI thread only.
class EQUANTO_EXPORT EqDrawingCaches
{
public:
    static EqDrawingCaches &instance();

    // Cached objects, made on first request; they stay valid until clear().
    const QBrush &brush(const QColor &color, Qt::BrushStyle style);
    const QFont &font(const EqFontKey &key);
    const QPen &pen(const QColor &color, Qt::PenStyle style, qreal width);

    // Loads an image (or adds 1 to the use count of one already loaded);
    // null when the file cannot be read as an image.
    const QImage *loadImage(const QString &path);
    // Takes 1 off the use count; at 0 the image and its entry are deleted.
    void releaseImage(const QString &path);
    int imageUseCount(const QString &path) const;

    // Deletes every cached brush, font and pen (images are left to their counts).
    void clear();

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
    std::map<std::pair<QRgb, int>, std::unique_ptr<QBrush>> m_brushes;
    std::map<EqFontKey, std::unique_ptr<QFont>> m_fonts;
    std::map<QString, ImageEntry> m_images;
    std::map<std::tuple<QRgb, int, qreal>, std::unique_ptr<QPen>> m_pens;
};

#endif // EQDRAWINGCACHES_H
