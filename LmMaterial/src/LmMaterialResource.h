#ifndef LMMATERIALRESOURCE_H
#define LMMATERIALRESOURCE_H

#include "LmPictureReader.h"

#include <QLoggingCategory>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

Q_DECLARE_LOGGING_CATEGORY(lmMaterialLog)

// Resource files of the material items: names inside the open document's
// "res" folder and the pictures they hold.
namespace LmMaterialResource {

// Setting (group "Material") that bounds a picture's side in pixels; the
// board core's picture reader holds it (LmPictureReader).
constexpr const char* SettingsGroup = LmPictureReader::SettingsGroup;
constexpr const char* MaxPictureSideKey = LmPictureReader::MaxSideKey;

// Full native path of a resource name in the document's "res" folder; empty,
// with a log line, when the name is not one plain file name.
QString filePath(const QString& name);
// The name or path ends with ".svg", in any case.
bool isSvgName(const QString& name);
// Largest side of a picture in pixels (the setting, default 16384).
int maxPictureSide();
// Size of the picture in path, read without decoding it; an invalid size
// with the reason in error when it cannot be read or a side is above
// maxPictureSide().
QSize pictureSize(const QString& path, QString* error = nullptr);
// A renderer for the SVG file (released with deleteLater when the last
// holder drops it); null, with a log line, when the file cannot be read or
// draws too many elements.
std::shared_ptr<QSvgRenderer> svgRenderer(const QString& path);

} // namespace LmMaterialResource

#endif // LMMATERIALRESOURCE_H
