// The face counters over OpenCV: a library of its own, opened when the
// attendance first counts faces (LmFaceDetection::create), so that OpenCV
// stays out of the board's start.

#include "LmFaceDetector.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

// The behaviour analysis's category; this library keeps its own handle.
Q_LOGGING_CATEGORY(lmBehaviorLog, "lm.behavior")

namespace {

// The picture as an 8-bit BGR matrix that owns its pixels.
cv::Mat toBgr(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                       size_t(rgb.bytesPerLine()));
    cv::Mat bgr;
    // The view only borrows the pixels of rgb. The conversion writes to a matrix with memory of
    // its own, which may outlive this function.
    cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

class LmYuNetDetector : public LmFaceDetector
{
public:
    explicit LmYuNetDetector(cv::Ptr<cv::FaceDetectorYN> net) : m_net(std::move(net)) {}
    int countFaces(const QImage& picture) override
    {
        if (picture.isNull())
            return 0;
        const cv::Mat bgr = toBgr(picture);
        cv::Mat faces;
        try {
            // The network was created for 320 x 320, and detect needs the input size to equal the
            // picture's, so it is set before each detection.
            m_net->setInputSize(cv::Size(bgr.cols, bgr.rows));
            m_net->detect(bgr, faces);
        } catch (const cv::Exception& e) {
            // A failed detection counts as no faces, so an OpenCV exception does not leave the
            // camera thread's slot.
            qCWarning(lmBehaviorLog) << "LmFaceDetector: detection failed:" << e.what();
            return 0;
        }
        // The result has one row per face; it stays empty, with 0 rows, when none is found.
        return faces.rows;
    }
    QString kind() const override { return QStringLiteral("yunet"); }

private:
    cv::Ptr<cv::FaceDetectorYN> m_net;
};

class LmCascadeDetector : public LmFaceDetector
{
public:
    // Must succeed before countFaces is used. A file OpenCV refuses and one that makes it throw
    // both end as false.
    bool load(const QString& path)
    {
        try {
            return m_cascade.load(QFile::encodeName(path).toStdString()) && !m_cascade.empty();
        } catch (const cv::Exception& e) {
            qCWarning(lmBehaviorLog) << "LmFaceDetector: the cascade" << path << "cannot be read:" << e.what();
            return false;
        }
    }
    int countFaces(const QImage& picture) override
    {
        if (picture.isNull())
            return 0;
        cv::Mat gray;
        cv::cvtColor(toBgr(picture), gray, cv::COLOR_BGR2GRAY);
        // Spreads the grey levels over the full range, which helps the cascade with dark or flat
        // pictures.
        cv::equalizeHist(gray, gray);
        std::vector<cv::Rect> faces;
        try {
            // The search window grows by 10 percent per step, a face needs five neighbouring hits,
            // and anything smaller than 24 x 24 pixels is ignored.
            m_cascade.detectMultiScale(gray, faces, 1.1, 5, 0, cv::Size(24, 24));
        } catch (const cv::Exception& e) {
            qCWarning(lmBehaviorLog) << "LmFaceDetector: detection failed:" << e.what();
            return 0;
        }
        return int(faces.size());
    }
    QString kind() const override { return QStringLiteral("cascade"); }

private:
    cv::CascadeClassifier m_cascade;
};

// The network of the model's copy in cacheDir, or null.
cv::Ptr<cv::FaceDetectorYN> loadModel(const QString& modelPath, const QString& cacheDir)
{
    if (!QFileInfo(modelPath).isFile()) {
        qCWarning(lmBehaviorLog) << "LmFaceDetector: the face model" << modelPath
                                 << "is no file; counting with the face cascade";
        return {};
    }
    if (cacheDir.isEmpty() || !QDir().mkpath(cacheDir)) {
        qCWarning(lmBehaviorLog) << "LmFaceDetector: no cache folder for the face model" << cacheDir
                                 << "; counting with the face cascade";
        return {};
    }
    // The copy keeps the model's file name: /models/face.onnx with the cache folder /data/LmAi
    // becomes /data/LmAi/face.onnx.
    const QString copy = QDir(cacheDir).filePath(QFileInfo(modelPath).fileName());
    // A model that already lies in the cache folder is used in place; the removal below would
    // otherwise delete the model itself.
    if (QFileInfo(copy).absoluteFilePath() != QFileInfo(modelPath).absoluteFilePath()) {
        // QFile::copy does not overwrite, so an earlier copy has to go first. This also brings in
        // a model that was replaced under the same name.
        QFile::remove(copy);
        if (!QFile::copy(modelPath, copy)) {
            qCWarning(lmBehaviorLog) << "LmFaceDetector: the face model cannot be copied to" << copy
                                     << "; counting with the face cascade";
            return {};
        }
    }
    try {
        cv::Ptr<cv::FaceDetectorYN> net = cv::FaceDetectorYN::create(QFile::encodeName(copy).toStdString(), "",
                                                                     cv::Size(320, 320), 0.8f, 0.3f, 5000, 0, 0);
        if (net)
            return net;
    } catch (const cv::Exception& e) {
        qCWarning(lmBehaviorLog) << "LmFaceDetector: the face model" << modelPath << "cannot be loaded:" << e.what();
    }
    // Reached both when create threw and when it returned null.
    qCWarning(lmBehaviorLog) << "LmFaceDetector: counting with the face cascade instead of the model" << modelPath;
    return {};
}

} // namespace

// The C linkage keeps the name unmangled, so it can be found by its string. The caller owns the
// returned detector.
extern "C" Q_DECL_EXPORT LmFaceDetector* lmFaceDetectorCreate(const QString& modelPath, const QString& cacheDir,
                                                              const QString& cascadePath)
{
    // An empty path means that no model was asked for, so the cascade is loaded without a warning
    // about a model.
    if (!modelPath.isEmpty()) {
        cv::Ptr<cv::FaceDetectorYN> net = loadModel(modelPath, cacheDir);
        if (net)
            return new LmYuNetDetector(net);
    }
    // The unique pointer frees the detector if loading fails; release hands it over only on
    // success.
    auto cascade = std::make_unique<LmCascadeDetector>();
    if (cascade->load(cascadePath))
        return cascade.release();
    qCWarning(lmBehaviorLog) << "LmFaceDetector: the face cascade" << cascadePath
                             << "cannot be loaded; faces are not counted";
    return nullptr;
}
