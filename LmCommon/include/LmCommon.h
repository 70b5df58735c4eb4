#ifndef LMCOMMON_H
#define LMCOMMON_H

#include "LmCommonGlobal.h"

// Library marker class; it carries no behaviour.
class LMCOMMON_EXPORT LmCommon
{
public:
    LmCommon();
    LmCommon(const LmCommon&) = default;
    LmCommon& operator=(const LmCommon&) = default;
    LmCommon(LmCommon&&) = default;
    LmCommon& operator=(LmCommon&&) = default;
};

#endif // LMCOMMON_H
