#ifndef LMEXPORTPDF_H
#define LMEXPORTPDF_H

#include "LmExportAdaptor.h"

class QIODevice;

// Writes the board's pages into one PDF file, one PDF page per board page at
// the document size and the screen's physical resolution.
class LmExportPdf : public LmExportAdaptor
{
    Q_OBJECT
public:
    explicit LmExportPdf(QObject* parent = nullptr);

    QString fileFilter() override;
    QString suffix() override;
    bool exportFile(const QList<int>& pages, const QString& file) override;
    bool exportFile(const QString& file) override;

    // Dots per inch of the screen: the mean of the physical resolutions.
    static int screenDpi();

private:
    bool write(const QList<int>& pages, const QString& file);
};

#endif // LMEXPORTPDF_H
