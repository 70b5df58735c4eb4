/*
 * Declares the export operations as virtual functions, so that callers depend on this table and
 * not on the implementing class. The calls that do work report success as a bool, and the progress
 * calls fill two counters passed by reference. Page pictures, compareDir and compressProgress have
 * default bodies that an implementation may leave as they are; the other operations are pure and
 * must be supplied.
 */
#ifndef LMEXPORTSERVICE_H
#define LMEXPORTSERVICE_H

#include "LmBus.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Writes the open board: board documents (".lmba"), PDF files and page
// pictures; packs folders and compresses bytes with gzip. Registered as
// "org.lm.service.board.LmExportService". The slot order is part of the
// contract.
class LmExportService
{
public:
    // Virtual so that deleting through an interface pointer runs the implementation's destructor.
    virtual ~LmExportService() {}
    virtual bool isNeedExport() = 0;
    virtual bool exportBeforeQuit() = 0;
    virtual bool exportFile(const QList<int>& pages, const QString& file) = 0;
    // The two exportFolder overloads take strings throughout, so swapped arguments still compile.
    virtual bool exportFolder(const QString& file, const QString& folder, const QString& resFolder,
                              const QString& suffix) = 0;
    virtual bool exportFolder(const QString& file, const QString& folder, const QString& suffix) = 0;
    virtual bool exportFile(const QString& file, const QString& suffix) = 0;
    virtual bool exportImage(int index, const QString& file)
    {
        Q_UNUSED(index) Q_UNUSED(file)
        return false;
    }
    virtual bool exportImages(const QList<int>& pages, const QString& folder, const QString& format)
    {
        Q_UNUSED(pages) Q_UNUSED(folder) Q_UNUSED(format)
        return false;
    }
    virtual bool exportImages(const QString& folder, const QString& format)
    {
        Q_UNUSED(folder) Q_UNUSED(format)
        return false;
    }
    virtual void cancel() = 0;
    virtual void exportProgress(int& current, int& total) = 0;
    virtual QString errorString() = 0;
    virtual QStringList exportSuffixes() = 0;
    virtual QString saveFileFilter() = 0;
    virtual bool compareDir(const QString& folder, const QString& file)
    {
        Q_UNUSED(folder) Q_UNUSED(file)
        return false;
    }
    virtual void compressProgress(int& current, int& total)
    {
        // 0 of 1 reads as not started and keeps a caller that divides by total away from zero.
        current = 0;
        total = 1;
    }
    virtual bool gzipCompress(const QByteArray& input, QByteArray& output, int level) = 0;
    virtual bool gzipUncompress(const QByteArray& input, QByteArray& output) = 0;
    virtual bool exportDir(const QString& folder) = 0;
};

// Lets qobject_cast find the interface by its identifier; the macro has to stand at global scope.
Q_DECLARE_INTERFACE(LmExportService, LmExportService_iid)

#endif // LMEXPORTSERVICE_H
