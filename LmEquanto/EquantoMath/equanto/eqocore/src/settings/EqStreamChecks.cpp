#include "EqStreamChecks.h"

#include <QtCore/QByteArray>

bool readColorChecked(QDataStream &in, QColor &color)
{
    if (in.version() < QDataStream::Qt_4_0) {
        // The oldest form is a plain RGB value, nothing to check.
        QColor c;
        in >> c;
        if (in.status() != QDataStream::Ok)
            return false;
        color = c;
        return true;
    }
    qint8 spec = 0;
    quint16 alpha = 0, red = 0, green = 0, blue = 0, pad = 0;
    in >> spec >> alpha >> red >> green >> blue >> pad;
    if (in.status() != QDataStream::Ok)
        return false;
    const int lastSpec = in.version() >= QDataStream::Qt_5_14 ? QColor::ExtendedRgb : QColor::Hsl;
    if (spec < QColor::Invalid || spec > lastSpec) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // A checked copy of the same bytes goes through Qt's own reader.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(in.version());
        out << spec << alpha << red << green << blue << pad;
    }
    QDataStream checked(bytes);
    checked.setVersion(in.version());
    QColor c;
    checked >> c;
    if (checked.status() != QDataStream::Ok)
        return false;
    color = c;
    return true;
}
