#ifndef LMENGLISHKEYBOARD_H
#define LMENGLISHKEYBOARD_H

class LmKeyBoardWidget;
class QWidget;

namespace LmEnglishKeyBoard {
// The plug-in's one on-screen keyboard: the first request makes it (a child
// of parent, in mode), later ones answer the same keyboard whatever they
// pass, until its parent takes it away. Mode 1 types English punctuation
// and has an enter key; mode 0 commits Chinese punctuation.
LmKeyBoardWidget* sharedKeyBoard(QWidget* parent, int mode);
// The keyboard when one exists, without making one.
LmKeyBoardWidget* existingKeyBoard();
} // namespace LmEnglishKeyBoard

#endif // LMENGLISHKEYBOARD_H
