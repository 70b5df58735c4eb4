#ifndef LMEXPORTIMAGE_H
#define LMEXPORTIMAGE_H

#include "LmExportAdaptor.h"

class LmGraphicsScene;

// Writes pictures of the board's pages: PNG, JPEG ("jpg", "jpeg") or SVG.
// Every page is drawn at the document size. A picture that cannot be
// written fails the export and errorString() names it.
class LmExportImage : public LmExportAdaptor
{
    Q_OBJECT
public:
    explicit LmExportImage(QObject* parent = nullptr);

    QString fileFilter() override;
    QString suffix() override;
    using LmExportAdaptor::exportFile;
    bool exportFile(const QString& file) override;
    bool exportImages(const QList<int>& pages, const QString& folder, const QString& format) override;
    bool exportImages(const QString& folder, const QString& format) override;
    bool exportImage(int index, const QString& file) override;

    static bool isPictureFormat(const QString& format);

private:
    bool checkTarget(const QString& folder, const QString& format);
    // Draws one page into file; false with m_error set when it fails.
    bool writePage(LmGraphicsScene* scene, const QString& file, const QString& format, bool smooth,
                   bool inWorker);
};

#endif // LMEXPORTIMAGE_H
