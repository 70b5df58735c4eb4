// The entry point the player factory of LmPlayerLib opens this library by.

#include "mpvplayer.h"

extern "C" Q_DECL_EXPORT LmPlayer* lmPlayerMpvCreate()
{
    return new MpvPlayer;
}
