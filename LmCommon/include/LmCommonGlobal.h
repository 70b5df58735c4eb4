#ifndef LMCOMMONGLOBAL_H
#define LMCOMMONGLOBAL_H

#include <QtCore/qglobal.h>

#if defined(LmCommon_LIBRARY)
#  define LMCOMMON_EXPORT Q_DECL_EXPORT
#else
#  define LMCOMMON_EXPORT Q_DECL_IMPORT
#endif

// Text property ids, shared by the rich-text item and the text property panel.
enum LmTextPropertyType {
    LmPropertyTypeFont = 0,
    LmPropertyTypeColor = 1,
    LmPropertyTypeFontSize = 2,
    LmPropertyTypeFontBold = 3,
    LmPropertyTypeFontItalic = 4,
    LmPropertyTypeFontUnderLine = 5,
    LmPropertyTypeFontBrush = 6,
    LmPropertyTypeFontClearBrush = 7,
    LmPropertyTypeFontUp = 8,
    LmPropertyTypeFontDown = 9,
    LmPropertyTypeFontHLayout = 10,
    LmPropertyTypeFontVLayout = 11,
    LmPropertyTypeFontIndent = 12,
    LmPropertyTypeFontDirection = 13,
    LmPropertyTypeFontListStyle = 14,
    LmPropertyTypeFontLineHeight = 15,
    LmPropertyTypeFontAlpha = 16,
    LmPropertyTypeFontPixelSize = 17,
    LmPropertyTypeDefaultFont = 18,
    LmPropertyTypeDefaultFontPixelSize = 19,
    LmPropertyTypeDefaultColor = 20,
    LmPropertyTypeTextState = 21,
    LmPropertyTypeRestoreTextState = 22,
    // Panel-side only: a map holding this id with a null value disables the
    // paragraph controls. The rich-text item neither answers nor takes it.
    LmPropertyTypeParagraphEnabled = 23
};

#endif // LMCOMMONGLOBAL_H
