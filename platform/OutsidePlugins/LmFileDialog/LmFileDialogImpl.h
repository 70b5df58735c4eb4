#ifndef LMFILEDIALOGIMPL_H
#define LMFILEDIALOGIMPL_H

#include "LmFileDialogService.h"

#include <QObject>
#include <QStringList>

// The file dialogs of the board. Every dialog runs through LmDialogHelper
// (so a headless caller answers it) with the scenario's window as parent.
// Every dialog starts where LmDialogHelper::startPath says: in the folder
// last used (the controller setting "FileDialog"/"lastFolder", shared by
// the board's processes), else in the documents folder.
class LmFileDialogImpl : public QObject, public LmFileDialogService
{
    Q_OBJECT
    Q_INTERFACES(LmFileDialogService)
public:
    explicit LmFileDialogImpl(QObject* parent = nullptr);
    ~LmFileDialogImpl() override;

    QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                            int options) override;
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter,
                            int options) override;
    QStringList getOpenFileNames(const QString& caption, const QString& dir, const QString& filter,
                                 int options) override;
    QString getExistingDirectory(const QString& caption, const QString& dir, int options) override;

    // Where a dialog given dir starts (LmDialogHelper::startPath);
    // "clouddisk$" + a ready file: that file's name proposed.
    static QString startPath(const QString& dir);
    // The last folder the user chose, or the documents folder (or home).
    static QString lastFolder();
    // The suffixes of a filter's "*.ext" patterns, in order ("lmba", "pdf").
    static QStringList filterSuffixes(const QString& filter);
    // path with the filter's first suffix appended unless it ends with one
    // of them (ignoring case).
    static QString withDefaultSuffix(const QString& path, const QString& filter);
};

#endif // LMFILEDIALOGIMPL_H
