#include "EqDrawingCaches.h"

#include <QImageReader>

EqDrawingCaches &EqDrawingCaches::instance()
{
    static EqDrawingCaches caches;
    return caches;
}

QBrush EqDrawingCaches::brush(const QColor &color, Qt::BrushStyle style)
{
    const auto key = std::make_pair(color.rgba(), int(style));
    auto it = m_brushes.find(key);
    if (it == m_brushes.end())
        it = m_brushes.emplace(key, QBrush(color, style)).first;
    return it->second;
}

QFont EqDrawingCaches::font(const EqFontKey &key)
{
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f(key.family);
        f.setWeight(key.bold ? 75 : 50);
        f.setItalic(key.italic);
        f.setFixedPitch(key.fixedPitch);
        const int pixels = int(key.size);
        if (pixels > 0)
            f.setPixelSize(pixels);
        f.setStyleHint(QFont::StyleHint(key.styleHint), QFont::PreferDefault);
        it = m_fonts.emplace(key, f).first;
    }
    return it->second;
}

QPen EqDrawingCaches::pen(const QColor &color, Qt::PenStyle style, qreal width)
{
    const auto key = std::make_tuple(color.rgba(), int(style), width);
    auto it = m_pens.find(key);
    if (it == m_pens.end()) {
        QPen p(style);
        p.setWidthF(width);
        p.setColor(color);
        it = m_pens.emplace(key, p).first;
    }
    return it->second;
}

const QImage *EqDrawingCaches::loadImage(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto it = m_images.find(path);
    if (it != m_images.end()) {
        ++it->second.uses;
        return it->second.image.get();
    }
    // The size is read from the file's header and checked before anything
    // is decoded, so that a file claiming a huge picture costs no memory.
    QImageReader reader(path);
    const QSize announced = reader.size();
    // A format that gives no size before decoding is checked after it.
    const bool known = announced.isValid() || reader.supportsOption(QImageIOHandler::Size);
    if (known && !acceptableImageSize(announced))
        return nullptr;
    std::unique_ptr<QImage> image(new QImage(reader.read()));
    if (image->isNull() || !acceptableImageSize(image->size()))
        return nullptr;
    ImageEntry &entry = m_images[path];
    entry.uses = 1;
    entry.image = std::move(image);
    return entry.image.get();
}

bool EqDrawingCaches::acceptableImageSize(const QSize &size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= MaxImageSide && size.height() <= MaxImageSide
           && qint64(size.width()) * size.height() <= MaxImagePixels;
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

const QImage *EqDrawingCaches::image(const QString &path) const
{
    const auto it = m_images.find(path);
    return it == m_images.end() ? nullptr : it->second.image.get();
}

QStaticText &EqDrawingCaches::laidOutText(const EqFontKey &key, const QString &text)
{
    auto entry = std::make_pair(key, text);
    auto it = m_texts.find(entry);
    if (it == m_texts.end()) {
        if (m_texts.size() >= LaidOutTextBound)
            m_texts.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        it = m_texts.emplace(std::move(entry), laidOut).first;
    }
    return it->second;
}

void EqDrawingCaches::clear()
{
    m_brushes.clear();
    m_fonts.clear();
    m_pens.clear();
}

void EqDrawingCaches::engineStarted()
{
    if (m_liveEngines == 0)
        clear();
    ++m_liveEngines;
}

void EqDrawingCaches::engineEnded()
{
    if (m_liveEngines > 0)
        --m_liveEngines;
    if (m_liveEngines == 0)
        clear();
}
