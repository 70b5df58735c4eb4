/*
 * Maps resource names to paths in the resource folder and opens pictures through LmPictureReader,
 * so its limits hold for sizes and SVG data alike. Failures come back as an empty string, an
 * invalid size or a null pointer, which callers must test for.
 */
#include "LmMaterialResource.h"

#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmPictureReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSvgRenderer>

Q_LOGGING_CATEGORY(lmMaterialLog, "lm.material")

namespace LmMaterialResource {

QString filePath(const QString& name)
{
    // An empty name is refused silently; only a non-empty name that fails the test is logged.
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
    return LmPictureReader::limits().maxSide;
}

QSize pictureSize(const QString& path, QString* error)
{
    return LmPictureReader::pictureSize(path, error);
}

std::shared_ptr<QSvgRenderer> svgRenderer(const QString& path)
{
    QString why;
    // Empty data is the failure signal here, and why then carries the reason into the log line.
    const QByteArray data = LmPictureReader::svgData(path, &why);
    if (data.isEmpty()) {
        qCWarning(lmMaterialLog) << "SVG picture not drawn:" << path << why;
        return nullptr;
    }
    // Owned by the application as well, so a renderer whose last holder goes
    // after the event loop ended is still freed.
    auto* renderer = new QSvgRenderer(data, QCoreApplication::instance());
    return std::shared_ptr<QSvgRenderer>(renderer, [](QSvgRenderer* r) { r->deleteLater(); });
}

} // namespace LmMaterialResource
