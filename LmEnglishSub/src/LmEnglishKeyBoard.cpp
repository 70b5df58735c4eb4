/*
 * Holds one keyboard in a guarded pointer behind a local function, which both lookups go through;
 * sharedKeyBoard alone fills it.
 */
#include "LmEnglishKeyBoard.h"

#include "LmKeyBoardWidget.h"

#include <QPointer>

namespace {

constexpr char kIconFolder[] = ":/src/res/imgs/icon_img/";

QPointer<LmKeyBoardWidget>& keyboard()
{
    // Turns null when the parent deletes the keyboard, so the next request builds a new one.
    static QPointer<LmKeyBoardWidget> instance;
    return instance;
}

} // namespace

LmKeyBoardWidget* LmEnglishKeyBoard::sharedKeyBoard(QWidget* parent, int mode)
{
    if (!keyboard()) {
        LmKeyBoardLayout layout = LmKeyBoardLayout::standardKeys(QLatin1String(kIconFolder));
        layout.punctuation.insert(0, LmKeyBoardLayout::chinesePunctuation());
        layout.punctuation.insert(1, LmKeyBoardLayout::asciiPunctuation());
        keyboard() = new LmKeyBoardWidget(layout, parent, mode);
    }
    return keyboard().data();
}

LmKeyBoardWidget* LmEnglishKeyBoard::existingKeyBoard()
{
    return keyboard().data();
}
