#ifndef LMQRCODEWRITER_H
#define LMQRCODEWRITER_H

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#if defined(LmQRCodeWriter_LIBRARY)
#  define LMQRCODEWRITER_EXPORT Q_DECL_EXPORT
#else
#  define LMQRCODEWRITER_EXPORT Q_DECL_IMPORT
#endif

// Paints a text (a share link) as a QR code picture: white background, dark
// modules in the given colour, no quiet zone, the code square anchored at 0,0.
class LMQRCODEWRITER_EXPORT LmQRCodeWriter
{
public:
    static QImage makeQRcode(const QString& text, const QSize& size, const QColor& color);
    // Modules per side of the code makeQRcode draws for text; 0 when the
    // text cannot be encoded.
    static int moduleCount(const QString& text);
};

#endif // LMQRCODEWRITER_H
