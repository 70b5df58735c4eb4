#pragma once

// The Chinese subject's items on the board: type ids, the page section of
// its core and the element names of the items it writes.
namespace LmChineseKind {
constexpr int Hanzi = 65571;
constexpr int Pinyin = 65603;
constexpr char Section[] = "LmChineseSub";
constexpr char HanziElement[] = "LmGraphicsHanziItem";
constexpr char PinyinElement[] = "LmGraphicsPinyinItem";
// Character items a page shows (setting "document" / "maxCharacterItemsPerPage");
// the rest of a page's character items are kept unread and written back.
constexpr char MaxHanziKey[] = "maxCharacterItemsPerPage";
constexpr int DefaultMaxHanzi = 200;
} // namespace LmChineseKind
