#ifndef EQLIBRARYSTART_H
#define EQLIBRARYSTART_H

#include "EquantoGlobal.h"

// The library's compiled toolbar set among its resources ("buttonstd.cts"
// under the resource bin folder), loaded into the settings object; false
// (the current set kept) when it cannot be read.
EQUANTO_EXPORT bool loadToolbarSetFromResources();

// The start-up step of the embedding widgets and the renderer, run when the
// settings object holds no toolbars yet: the multiplication sign, namespace
// mode and option word from the INI settings, the style file, the compiled
// toolbar set, and the operator and entity tables made ready.
EQUANTO_EXPORT void initLibraryFromSettings();

#endif // EQLIBRARYSTART_H
