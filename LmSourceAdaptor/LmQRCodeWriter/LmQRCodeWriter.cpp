/*
 * Encodes a text with libqrencode and paints the resulting matrix of modules onto a white image of
 * the requested size. moduleCount repeats the encoding without painting, so the encoder arguments
 * in both methods must stay the same for the count to match the picture.
 */
#include "LmQRCodeWriter.h"

#include <QDebug>
#include <QPainter>
#include <QRectF>

#include <qrencode.h>

QImage LmQRCodeWriter::makeQRcode(const QString& text, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    // An empty size gives a null image, which goes back to the caller as it is.
    if (image.isNull())
        return image;
    image.fill(QColor("#000000"));

    QPainter painter(&image);
    if (!painter.isActive()) {
        qDebug() << "LmQRCodeWriter::makeQRcode: error";
        return image;
    }

    const QByteArray data = text.toUtf8();
    QRcode* code = QRcode_encodeString(data.constData(), 1, QR_ECLEVEL_H, QR_MODE_8, 1);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#ffffff"));
    // Painted before the result is tested, so a text that cannot be encoded yields a plain white
    // picture.
    painter.drawRect(0, 0, image.width(), image.height());
    if (!code) {
        qDebug() << "LmQRCodeWriter::makeQRcode: empty qrcode";
        painter.end();
        return image;
    }

    painter.setBrush(color);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int n = code->width > 0 ? code->width : 1;
    // The code is square: take the shorter side when the image is clearly wider.
    const int side = (image.height() > 0 && image.width() / image.height() > 1) ? image.height()
                                                                                 : image.width();
    // Kept fractional so that the modules fill the side: 300 pixels over 29 modules give about
    // 10.34 each.
    const double s = double(side) / double(n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Modules lie row after row; bit 0 of each byte marks a dark one.
            if (code->data[y * n + x] & 1)
                painter.drawRect(QRectF(x * s, y * s, s, s));
        }
    }
    QRcode_free(code);
    painter.end();
    return image;
}

int LmQRCodeWriter::moduleCount(const QString& text)
{
    const QByteArray data = text.toUtf8();
    QRcode* code = QRcode_encodeString(data.constData(), 1, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!code)
        return 0;
    const int n = code->width;
    QRcode_free(code);
    return n;
}
