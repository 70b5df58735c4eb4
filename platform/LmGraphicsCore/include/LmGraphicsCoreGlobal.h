#ifndef LMGRAPHICSCOREGLOBAL_H
#define LMGRAPHICSCOREGLOBAL_H

#include "LmItemKinds.h"

#include <QtCore/qglobal.h>

#if defined(LmGraphicsCore_LIBRARY)
#  define LMGRAPHICSCORE_EXPORT Q_DECL_EXPORT
#else
#  define LMGRAPHICSCORE_EXPORT Q_DECL_IMPORT
#endif

// Stylus values of the board view.
enum LmStylus {
    LmStylusPen = 0,
    LmStylusEraser = 1,
    LmStylusHighlighter = 2,
    LmStylusSelect = 3,        // plain selection and item handles (the view's default)
    LmStylusText = 16,
    LmStylusBrush = 17,
    LmStylusStamp = 18
};

// Bits of a delegate's flag word (LmGraphicsItemDelegate::lmflags()).
enum LmGraphicsFlag {
    LmGraphicsFlagLockButton = 0x0001,  // lock / unlock button
    LmGraphicsFlagDuplicate = 0x0002,   // duplicate button
    LmGraphicsFlagCorners = 0x0004,     // corner handles (resize both ways)
    LmGraphicsFlagResizeH = 0x0008,     // left and right handles (width only)
    LmGraphicsFlagResizeV = 0x0010,     // top and bottom handles (height only)
    LmGraphicsFlagRotate = 0x0020,      // rotation handle
    LmGraphicsFlagColor = 0x0040,       // colour button
    LmGraphicsFlagRemove = 0x0080,      // remove button
    LmGraphicsFlagMove = 0x0100,        // moving the frame is blocked when this bit is missing and 0x1000 is missing too
    LmGraphicsFlagLink = 0x0200,        // the item may carry a link
    LmGraphicsFlagKeepRatio = 0x0400,   // corner handles keep the aspect ratio
    LmGraphicsFlagMenu = 0x1000,        // the item moves with its frame and shows its menu buttons
    LmGraphicsFlagAll = 0xffff
};

#endif // LMGRAPHICSCOREGLOBAL_H
