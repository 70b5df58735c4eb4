#include "LmMaterialResource.h"

#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmPictureReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSvgRenderer>

Q_LOGGING_CATEGORY(lmMaterialLog, "lm.material")

namespace LmMaterialResource {

QString filePath(const QString& name)
{
    if (!lmIsPlainName(name)) {
        if (!name.isEmpty())
            qCWarning(lmMaterialLog) << "resource name refused (not a plain file name):" << name;
        return QString();
    }
    return QDir::toNativeSeparators(
        QStringLiteral("%1/%2").arg(LmMainController::getInstance()->getResourceDirPath(), name));
}

bool isSvgName(const QString& name)
{
    return name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

int maxPictureSide()
{
    bool ok = false;
    const int side = LmMainController::getInstance()
                         ->getSettingsValue(QLatin1String(SettingsGroup), QLatin1String(MaxPictureSideKey),
                                            DefaultMaxPictureSide)
                         .toInt(&ok);
    return ok && side > 0 ? side : DefaultMaxPictureSide;
}

QSize pictureSize(const QString& path, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QSize();
    };
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return fail(QCoreApplication::translate("LmMaterial", "The picture cannot be read: %1")
                        .arg(reader.errorString()));
    const int side = maxPictureSide();
    if (size.width() > side || size.height() > side)
        return fail(QCoreApplication::translate("LmMaterial",
                                                "The picture is too large (%1 x %2 pixels; at most %3 a side).")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(side));
    return size;
}

std::shared_ptr<QSvgRenderer> svgRenderer(const QString& path)
{
    const LmPictureReader::Limits limits = LmPictureReader::limits();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limits.maxFileBytes) {
        qCWarning(lmMaterialLog) << "SVG picture not read (missing, unreadable or too large):" << path;
        return nullptr;
    }
    const QByteArray data = file.readAll();
    QString why;
    // Compressed SVG is refused: its size says nothing of what it unpacks to.
    if (data.startsWith("\x1f\x8b")
        || LmPictureReader::svgElementCount(data, limits.maxSvgElements, &why) > limits.maxSvgElements
        || !why.isEmpty()) {
        qCWarning(lmMaterialLog) << "SVG picture not drawn (compressed, unreadable or too complex):" << path << why;
        return nullptr;
    }
    // Owned by the application as well, so a renderer whose last holder goes
    // after the event loop ended is still freed.
    auto* renderer = new QSvgRenderer(data, QCoreApplication::instance());
    return std::shared_ptr<QSvgRenderer>(renderer, [](QSvgRenderer* r) { r->deleteLater(); });
}

} // namespace LmMaterialResource
