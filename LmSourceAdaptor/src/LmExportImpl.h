#ifndef LMEXPORTIMPL_H
#define LMEXPORTIMPL_H

#include "LmExportService.h"
#include "LmProcessingProgressListener.h"

#include <QObject>

Q_DECLARE_INTERFACE(LmProcessingProgressListener, "LmProcessingProgressListener")

class ctkPluginContext;
class LmExportImage;
class LmExportLmba;
class LmExportPdf;
class LmUploadService;

// The board document plug-in's export service: dispatches to the board
// document writer, the PDF and the picture exporter by file suffix, forwards
// their progress, packs folders, compresses with gzip, uploads to the cloud
// and offers the save before quitting.
class LmExportImpl : public QObject, public LmExportService, public LmProcessingProgressListener
{
    Q_OBJECT
    Q_INTERFACES(LmExportService LmProcessingProgressListener)
public:
    LmExportImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmExportImpl() override;

    bool isNeedExport() override;
    bool exportBeforeQuit() override;
    bool exportFile(const QList<int>& pages, const QString& file) override;
    bool exportFolder(const QString& file, const QString& folder, const QString& resFolder,
                      const QString& suffix) override;
    bool exportFolder(const QString& file, const QString& folder, const QString& suffix) override;
    bool exportFile(const QString& file, const QString& suffix) override;
    bool exportImage(int index, const QString& file) override;
    bool exportImages(const QList<int>& pages, const QString& folder, const QString& format) override;
    bool exportImages(const QString& folder, const QString& format) override;
    void cancel() override;
    void exportProgress(int& current, int& total) override;
    QString errorString() override;
    QStringList exportSuffixes() override;
    QString saveFileFilter() override;
    bool compareDir(const QString& folder, const QString& file) override;
    void compressProgress(int& current, int& total) override;
    bool gzipCompress(const QByteArray& input, QByteArray& output, int level) override;
    bool gzipUncompress(const QByteArray& input, QByteArray& output) override;
    bool exportDir(const QString& folder) override;

    void onProgress(const QString& name, int current, int total) override;

    bool exportCloud(const QString& file);
    void cancelCloud(const QString& file);
    bool runSave(bool local, bool cloud, bool redoLocal, bool redoCloud, const QString& file);

    // Where a save proposes to write the lesson: its own file when it has
    // one, else a file named after it (or after the time, when it has no
    // name) on the desktop. Creates no folder.
    static QString proposedLessonPath();
    // The dialog's answer with ".lmba" added when the teacher left it out.
    static QString withLessonSuffix(const QString& answer);

    LmExportLmba* lmbaWriter() const { return m_lmba; }
    // The upload service of the platform, looked up on every use; null when
    // there is none.
    LmUploadService* uploadService() const;

signals:
    void progress(int current, int total);

private:
    void slotProgress(int current, int total);
    // The controller's rule for writing lesson files; false with the reason
    // as errorString().
    bool mayWriteLesson(const QString& file);

    ctkPluginContext* m_context;
    LmExportLmba* m_lmba;
    LmExportPdf* m_pdf;
    LmExportImage* m_image;
    int m_exportCurrent = 0;
    int m_exportTotal = 100;
    int m_compressCurrent = 0;
    int m_compressTotal = 100;
    QString m_lastError;
};

#endif // LMEXPORTIMPL_H
