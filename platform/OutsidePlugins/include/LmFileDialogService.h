#ifndef LMFILEDIALOGSERVICE_H
#define LMFILEDIALOGSERVICE_H

#include "LmBus.h"

#include <QObject>
#include <QString>

// The platform's file dialogs. Registered as
// "org.lm.service.board.LmFileDialogService".
class LmFileDialogService
{
public:
    virtual ~LmFileDialogService() {}
    // The chosen path, or an empty text when the user cancelled.
    virtual QString getSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                                    int options) = 0;
};

Q_DECLARE_INTERFACE(LmFileDialogService, LmFileDialogService_iid)

#endif // LMFILEDIALOGSERVICE_H
