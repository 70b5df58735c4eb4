#ifndef LMQZIPIMPL_H
#define LMQZIPIMPL_H

#include "LmImportService.h"

#include <QObject>

// The zip service "org.lm.service.board.LmQZipService": packs a folder into
// a zip archive and unpacks an archive into a folder, each on a worker thread
// while the caller's GUI thread keeps handling events.
class LmQZipImpl : public QObject, public LmQZipService
{
    Q_OBJECT
    Q_INTERFACES(LmQZipService)
public:
    explicit LmQZipImpl(QObject* parent = nullptr);
    ~LmQZipImpl() override;

    // Packs folder into the archive file (its folder is created when
    // missing). An existing archive is replaced only by a complete one.
    bool compareDir(const QString& file, const QString& folder) override;
    // Unpacks file into folder, which then holds the archive's files only.
    // A damaged or unsafe archive answers false and leaves folder as it was.
    bool extractDir(const QString& file, const QString& folder) override;
};

#endif // LMQZIPIMPL_H
