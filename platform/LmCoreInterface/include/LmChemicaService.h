#ifndef LMCHEMICASERVICE_H
#define LMCHEMICASERVICE_H

#include "LmBus.h"

#include <QObject>

// The chemical-equation dialog of the formula plug-in. Registered as
// "org.lm.service.board.LmChemicaService"; absent without that plug-in.
class LmChemicaService
{
public:
    virtual ~LmChemicaService() {}
    // Opens the dialog modally over the scenario's main window; an accepted
    // equation goes onto the current page as a formula item.
    virtual void openChemicaDialog() = 0;
};

Q_DECLARE_INTERFACE(LmChemicaService, LmChemicaService_iid)

#endif // LMCHEMICASERVICE_H
