#ifndef LMFILEDIALOGSERVICE_H
#define LMFILEDIALOGSERVICE_H

#include "LmBus.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The platform's file dialogs. Registered as
// "org.lm.service.board.LmFileDialogService". Every answer is an absolute
// path, or an empty text (an empty list) when the user cancelled.
class LmFileDialogService
{
public:
    // Bits of the options argument.
    enum Option {
        NoOption = 0x0,
        // A save answer that ends with none of the filter's suffixes gets the
        // first one appended ("lesson" -> "lesson.lmba" for "*.lmba").
        DefaultSuffix = 0x1,
        // The caller asks before it replaces an existing file: the save
        // dialog does not ask as well.
        CallerAsksBeforeReplacing = 0x2,
    };

    virtual ~LmFileDialogService() {}
    // dir: a folder, a proposed path, or a bare proposed file name (then in
    // the folder the user last chose).
    virtual QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                                    int options) = 0;
    virtual QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter,
                                    int options) = 0;
    virtual QStringList getOpenFileNames(const QString& caption, const QString& dir, const QString& filter,
                                         int options) = 0;
    virtual QString getExistingDirectory(const QString& caption, const QString& dir, int options) = 0;
};

Q_DECLARE_INTERFACE(LmFileDialogService, LmFileDialogService_iid)

#endif // LMFILEDIALOGSERVICE_H
