#pragma once

#include "LmChineseGlobal.h"

struct LmKeyBoardLayout;
class LmKeyBoardWidget;

// The on-screen keyboard of the pinyin cards: the subjects' shared keyboard
// with this plug-in's key pictures, a space bar of 733 x 74 and the
// punctuation typed as plain key presses ("。" as ".", "、" as "`", "..." as
// three full stops), which a card's text line accepts.
namespace LmPinyinKeyBoard {
// The keys as the pinyin keyboard lays them out.
LMCHINESE_EXPORT LmKeyBoardLayout layout();
// The process-wide keyboard (mode 0), made on first use as a child of the
// board's main window; null while there is none.
LMCHINESE_EXPORT LmKeyBoardWidget* sharedKeyBoard();
// That keyboard when it has been made, else null.
LMCHINESE_EXPORT LmKeyBoardWidget* existingKeyBoard();
} // namespace LmPinyinKeyBoard
