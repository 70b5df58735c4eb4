/*
 * Lays out and holds the one keyboard that all pinyin text lines share. It is built on first
 * request, and later calls return the same widget for as long as it lives.
 */
#include "LmPinyinKeyBoard.h"

#include "LmKeyBoardWidget.h"
#include "LmMainController.h"
#include "LmMainWidget.h"

#include <QPointer>

namespace {
// Becomes null by itself when the main window deletes the keyboard, so the next request builds a
// new one.
QPointer<LmKeyBoardWidget> g_keyboard;
} // namespace

LmKeyBoardLayout LmPinyinKeyBoard::layout()
{
    LmKeyBoardLayout keys = LmKeyBoardLayout::standardKeys(QStringLiteral(":/chinesesub/res/imgs/icon_img/"));
    keys.punctuation.insert(0, LmKeyBoardLayout::asciiPunctuation());
    keys.punctuation.insert(1, LmKeyBoardLayout::asciiPunctuation());
    keys.soloSpaceKey = QSize(733, 74);
    keys.keyPadStyleSheet = QStringLiteral("#LmKeyPadWidget{\n\tbackground-color:red;\n}");
    return keys;
}

LmKeyBoardWidget* LmPinyinKeyBoard::sharedKeyBoard()
{
    if (!g_keyboard) {
        LmMainWidget* main = LmMainController::getInstance()->mainWidget();
        // Nothing is stored in this case, so a later call can still succeed.
        if (!main)
            return nullptr;
        g_keyboard = new LmKeyBoardWidget(layout(), main, 0);
    }
    return g_keyboard;
}

LmKeyBoardWidget* LmPinyinKeyBoard::existingKeyBoard()
{
    return g_keyboard;
}
