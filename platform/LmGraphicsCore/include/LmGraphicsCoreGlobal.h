#ifndef LMGRAPHICSCOREGLOBAL_H
#define LMGRAPHICSCOREGLOBAL_H

#include <QtCore/qglobal.h>

#if defined(LmGraphicsCore_LIBRARY)
#  define LMGRAPHICSCORE_EXPORT Q_DECL_EXPORT
#else
#  define LMGRAPHICSCORE_EXPORT Q_DECL_IMPORT
#endif

// Board item type ids start above this value (QGraphicsItem::UserType is 65536).
constexpr int LmItemTypeBase = 65536;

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

// Item data keys (QGraphicsItem::data) with a meaning inside the board core.
enum LmItemDataKey {
    LmDataNoHandles = 2,        // true: the delegate keeps no handles
    LmDataKind = 5,             // int: 2 board item, 6 decoration button, 7 core helper item
    LmDataUuid = 6,             // the item's uuid (QUuid)
    LmDataHasFrame = 13,        // the item shows a selection frame
    LmDataResizable = 14,
    LmDataMovable = 16,         // the item may be moved by the mouse
    LmDataSelectable = 17,      // the item may be selected by the mouse
    LmDataCanCopy = 18,
    LmDataCanLock = 22,
    LmDataMaskShown = 23,       // bool: the mask layer covers the item
    LmDataExportable = 25,
    LmDataGroupable = 26,
    LmDataCanDelete = 28,
    LmDataFrameOperation = 29,
    LmDataInGroup = 30,
    LmDataCanAnimate = 31,
    LmDataHelperItem = 99       // true on frames, handles and buttons of the core
};

#endif // LMGRAPHICSCOREGLOBAL_H
