#include "LmQuestionBankResources.h"

#include <QtGlobal>

static void initPartsResources()
{
    Q_INIT_RESOURCE(LmQuestionBankParts);
}

void lmQuestionBankInitResources()
{
    static const bool done = (initPartsResources(), true);
    Q_UNUSED(done)
}
