/*
 * Edits the pinyin text of a card and ties it to the on-screen keyboard and the board's undo. The
 * line is made editable when it gains the focus and read-only when it loses it, and losing the
 * focus also hides the keyboard. An empty line then asks for the prompt through showPinyinTip().
 * The pinyin font is registered once for the process and shared through pinyinFontFamily().
 */
#include "LmGraphicsTextItem.h"

#include "LmBoardTool.h"
#include "LmChineseLog.h"
#include "LmKeyBoardWidget.h"
#include "LmPinyinKeyBoard.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QFontDatabase>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {
// The id Qt gives the registered font; -1 is also what Qt returns on failure, so it stands for
// "not registered yet" in both cases.
int g_fontId = -1;
}

QString pinyinFontFamily()
{
    // A failed registration is tried again by the next caller.
    if (g_fontId == -1)
        g_fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/chinesesub/res/vantrel.ttf"));
    if (g_fontId == -1)
        return QString();
    // A registered font file may still yield no family, hence the second check.
    const QStringList families = QFontDatabase::applicationFontFamilies(g_fontId);
    return families.isEmpty() ? QString() : families.first();
}

LmGraphicsTextItem::LmGraphicsTextItem(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
    document()->setIndentWidth(100);
    document()->setDocumentMargin(20);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignCenter);
    document()->setDefaultTextOption(option);
    const QString family = pinyinFontFamily();
    if (family.isEmpty()) {
        qCWarning(lmChineseLog) << "---->Failed to load current font.";
    } else {
        QFont f(family);
        f.setPixelSize(74);
        setFont(f);
    }
}

// Clearing the state in a copy of the option stops Qt from drawing its dashed frame around a
// selected or focused text item.
void LmGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state = QStyle::State_None;
    QGraphicsTextItem::paint(painter, &plain, widget);
}

// The focus is requested before the keyboard is looked up, so this happens even when there is no
// main window to hold a keyboard.
void LmGraphicsTextItem::showKeyboard()
{
    setFocus(Qt::OtherFocusReason);
    LmKeyBoardWidget* keyboard = LmPinyinKeyBoard::sharedKeyBoard();
    if (!keyboard)
        return;
    LmMainController* c = LmMainController::getInstance();
    keyboard->showFor(c->mainView());
    keyboard->setTextItem(this);
    // Above the middle of the board's toolbar, unless it would hide the card
    // it types into.
    if (QWidget* bar = c->getBoardTool()) {
        // Centres a width of 820 on the toolbar and goes 360 up. With the bar's corner at (200,
        // 1000) and a width of 1000 the target is (290, 640). Global coordinates are used for both
        // the target and the card's rectangle.
        const QPoint corner = bar->mapToGlobal(QPoint(0, 0));
        keyboard->moveClearOf(QPoint(corner.x() + (bar->width() - 820) / 2, corner.y() - 360),
                              LmKeyBoardWidget::globalRect(topLevelItem(), c->mainView()));
    }
}

void LmGraphicsTextItem::onEnableTextItem(QGraphicsSceneMouseEvent* event)
{
    // A null event is ignored; otherwise it is handled like a press on the line itself.
    if (event)
        mousePressEvent(event);
}

void LmGraphicsTextItem::focusInEvent(QFocusEvent* event)
{
    // Set before the base class runs, so that it handles the focus as an editor and shows the
    // cursor.
    setTextInteractionFlags(Qt::TextEditorInteraction);
    QGraphicsTextItem::focusInEvent(event);
}

void LmGraphicsTextItem::focusOutEvent(QFocusEvent* event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Asks for the existing keyboard only; sharedKeyBoard() would build one just to hide it.
    if (LmKeyBoardWidget* keyboard = LmPinyinKeyBoard::existingKeyBoard())
        keyboard->hideKeyBoard();
    QGraphicsTextItem::focusOutEvent(event);
    // textCursor() returns a copy, so the change takes effect only through setTextCursor().
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
    // Only a truly empty line counts: a single space brings no prompt.
    if (toPlainText().isEmpty()) {
        clearFocus();
        emit showPinyinTip();
    }
}

// Ctrl+Z and Ctrl+Y run the board's undo and redo, not a history of this line. The release is
// passed to the base class in every case.
void LmGraphicsTextItem::keyReleaseEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        LmGraphicsView* view = LmMainController::getInstance()->mainView();
        if (view && event->key() == Qt::Key_Z)
            view->undo();
        else if (view && event->key() == Qt::Key_Y)
            view->redo();
    }
    QGraphicsTextItem::keyReleaseEvent(event);
}

void LmGraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base class places the cursor first; then any selection the press made is dropped, and
    // the cursor stays where it is.
    QGraphicsTextItem::mousePressEvent(event);
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

void LmGraphicsTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Accepted without calling the base class, so no edit menu opens and the event goes no
    // further.
    event->accept();
}
