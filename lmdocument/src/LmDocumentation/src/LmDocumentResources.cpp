/*
 * Registers both resource sets on the first call; the static initialiser makes later calls do
 * nothing.
 */
#include "LmDocumentResources.h"

#include <QtGlobal>

static void initPartsResources()
{
    Q_INIT_RESOURCE(LmDocumentParts);
    Q_INIT_RESOURCE(LmDocumentViewer);
}

void lmDocumentInitResources()
{
    static const bool done = (initPartsResources(), true);
    Q_UNUSED(done)
}
