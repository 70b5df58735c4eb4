#include "EqDrawingCaches.h"

EqDrawingCaches &EqDrawingCaches::instance()
{
    static EqDrawingCaches caches;
    return caches;
}

const QBrush &EqDrawingCaches::brush(const QColor &color, Qt::BrushStyle style)
{
    std::unique_ptr<QBrush> &slot = m_brushes[std::make_pair(color.rgba(), int(style))];
    if (!slot)
        slot.reset(new QBrush(color, style));
    return *slot;
}

const QFont &EqDrawingCaches::font(const EqFontKey &key)
{
    std::unique_ptr<QFont> &slot = m_fonts[key];
    if (!slot) {
        slot.reset(new QFont(key.family));
        slot->setFixedPitch(key.fixedPitch);
        slot->setBold(key.bold);
        slot->setItalic(key.italic);
        slot->setStyleHint(QFont::StyleHint(key.styleHint));
        if (key.pixelSize > 0)
            slot->setPixelSize(key.pixelSize);
    }
    return *slot;
}

const QPen &EqDrawingCaches::pen(const QColor &color, Qt::PenStyle style, qreal width)
{
    std::unique_ptr<QPen> &slot = m_pens[std::make_tuple(color.rgba(), int(style), width)];
    if (!slot)
        slot.reset(new QPen(QBrush(color), width, style));
    return *slot;
}

const QImage *EqDrawingCaches::loadImage(const QString &path)
{
    auto it = m_images.find(path);
    if (it != m_images.end()) {
        ++it->second.uses;
        return it->second.image.get();
    }
    std::unique_ptr<QImage> image(new QImage(path));
    if (image->isNull())
        return nullptr;
    ImageEntry &entry = m_images[path];
    entry.uses = 1;
    entry.image = std::move(image);
    return entry.image.get();
}

void EqDrawingCaches::releaseImage(const QString &path)
{
    auto it = m_images.find(path);
    if (it == m_images.end())
        return;
    if (--it->second.uses <= 0)
        m_images.erase(it);
}

int EqDrawingCaches::imageUseCount(const QString &path) const
{
    const auto it = m_images.find(path);
    return it == m_images.end() ? 0 : it->second.uses;
}

void EqDrawingCaches::clear()
{
    m_brushes.clear();
    m_fonts.clear();
    m_pens.clear();
}
