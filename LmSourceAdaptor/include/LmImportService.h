#ifndef LMIMPORTSERVICE_H
#define LMIMPORTSERVICE_H

#include "LmBus.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

// Opens board documents: ".lmba" archives and unpacked document folders.
// Registered as "org.lm.service.board.LmImportService"; callers look it up
// through the plug-in context and skip the feature when it is missing. The
// slot order is part of the contract.
class LmImportService
{
public:
    virtual ~LmImportService() {}
    virtual bool isImportAvailable(const QString& what) = 0;
    virtual bool importFile(const QString& file, const QString& text, bool flag) = 0;
    virtual void reservedOperation(const QString& first, const QString& second) = 0;
    virtual QStringList supportSuffixes() = 0;
    virtual QString fileFilter() = 0;
    virtual bool importDir(const QString& folder, const int& page) = 0;
    virtual QJsonObject getDocumentInfo(const QString& path, const bool& isArchive) = 0;
};

Q_DECLARE_INTERFACE(LmImportService, LmImportService_iid)

// Packs a folder into a zip archive and unpacks an archive into a folder.
// Registered as "org.lm.service.board.LmQZipService".
class LmQZipService
{
public:
    virtual ~LmQZipService() {}
    virtual bool compareDir(const QString& file, const QString& folder) = 0;
    virtual bool extractDir(const QString& file, const QString& folder) = 0;
};

Q_DECLARE_INTERFACE(LmQZipService, LmQZipService_iid)

#endif // LMIMPORTSERVICE_H
