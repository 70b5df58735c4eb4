#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

// Counts the faces in one picture. Two kinds: the YuNet network of an ONNX
// model file (when the setting "ai" / "faceModel" names one) and the
// frontal-face Haar cascade that Debian's opencv-data ships.
class LmFaceDetector
{
public:
    virtual ~LmFaceDetector() = default;
    // The number of faces found; 0 for a null picture.
    virtual int countFaces(const QImage& picture) = 0;
    // "yunet" or "cascade".
    virtual QString kind() const = 0;
};

namespace LmFaceDetection {

// The packaged frontal-face cascade.
QString defaultCascadePath();
// The model's copy under the data folder ("<data>/LmAi/<file name>").
QString modelCacheDir();

// A YuNet detector when modelPath names a model that can be copied to
// cacheDir and loaded there (input 320 x 320, score 0.8, NMS 0.3, top 5000,
// default back end and target); otherwise, with a log line when a model was
// named, the cascade of cascadePath; null when that cannot be loaded either.
std::unique_ptr<LmFaceDetector> create(const QString& modelPath, const QString& cacheDir,
                                       const QString& cascadePath = defaultCascadePath());

} // namespace LmFaceDetection
