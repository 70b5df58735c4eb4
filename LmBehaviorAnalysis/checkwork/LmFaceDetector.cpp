/*
 * Settles the paths used for face counting and makes the detector through a library that is looked
 * up only when a detector is wanted.
 */
#include "LmFaceDetector.h"

#include "LmBehaviorLog.h"

#include <LmLazyLibrary.h>
#include <LmMainController.h>

#include <QtCore/QDir>

namespace LmFaceDetection {

QString defaultCascadePath()
{
    return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml");
}

QString modelCacheDir()
{
    const QString data = LmMainController::dataDir();
    // An empty result tells the model loader that it has no cache folder, and counting falls back
    // to the cascade.
    if (data.isEmpty() || QDir::isRelativePath(data))
        return QString();
    return QDir::cleanPath(data) + QStringLiteral("/LmAi");
}

// OpenCV comes with the first detector: the counters live in the library
// LmFaceDetectorCv.
std::unique_ptr<LmFaceDetector> create(const QString& modelPath, const QString& cacheDir, const QString& cascadePath)
{
    using Create = LmFaceDetector* (*)(const QString&, const QString&, const QString&);
    // The cast is unchecked, so this signature must stay the same as that of the exported
    // lmFaceDetectorCreate.
    const auto entry = reinterpret_cast<Create>(LmLazyLibrary::symbol(
        reinterpret_cast<const void*>(&defaultCascadePath), QStringLiteral("LmFaceDetectorCv"), "lmFaceDetectorCreate"));
    if (!entry) {
        qCWarning(lmBehaviorLog) << "LmFaceDetector: no face counters; faces are not counted";
        return nullptr;
    }
    // The library returns a raw pointer, or null; ownership begins here.
    return std::unique_ptr<LmFaceDetector>(entry(modelPath, cacheDir, cascadePath));
}

} // namespace LmFaceDetection
