/*
 * Holds the text inside a four-line card and decides when it may be edited. Focus or two quick
 * left presses switch editing on; losing focus switches it off and hides the keyboard. Once the
 * card has connected to the document's signals, a change of the text reaches the card, which
 * filters it, resizes itself and may call applyLineFormat back during that same change. The
 * document keeps no history of its own, so undo and redo go through the main view.
 */
#include "LmGraphicsTextItem.h"

#include "LmEnglishKeyBoard.h"
#include "LmEnglishSubLog.h"

#include "LmBoardTool.h"
#include "LmGraphicsView.h"
#include "LmKeyBoardWidget.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

constexpr char kFontFile[] = ":/subject/res/vantrel_english.ttf";
constexpr int kEnglishMode = 1;
// The width that beginEditing centres over the toolbar, and how far above the toolbar's top edge
// it places the keyboard, both in pixels.
constexpr int kKeyBoardSlot = 820;
constexpr int kKeyBoardRise = 360;

} // namespace

LmGraphicsTextItem::LmGraphicsTextItem(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
    // The card records the text's undo steps on the board.
    document()->setUndoRedoEnabled(false);
    applyLineFormat();
    addCurrentFont();
}

LmGraphicsTextItem::~LmGraphicsTextItem() = default;

QString LmGraphicsTextItem::handwritingFamily()
{
    // The font file is registered once a process, however many cards.
    static const QString family = [] {
        // An id below 0 means the font did not load. The static then keeps the empty name, so
        // later cards do not try again.
        const int id = QFontDatabase::addApplicationFont(QLatin1String(kFontFile));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

void LmGraphicsTextItem::addCurrentFont()
{
    const QString family = handwritingFamily();
    if (family.isEmpty()) {
        qCDebug(lmEnglishLog) << "---->Failed to load current font.";
        return;
    }
    QFont f(family);
    f.setPixelSize(kPixelSize);
    setFont(f);
}

void LmGraphicsTextItem::applyLineFormat()
{
    QTextDocument* doc = document();
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    format.setLeftMargin(10.0);
    format.setRightMargin(10.0);
    // The height must equal the card's kRowPitch, because the card counts its rows from the
    // document's height. With Qt's default document margin of 4, two lines give 2 × 134 + 8 = 276,
    // and 276 / 134 is cut to 2 rows.
    format.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    // Every line at once: one change of the document, however many lines
    // (a change per line made the card's check of its whole text run once
    // per line).
    QTextCursor cursor(doc);
    // A block that has the line format already (a new line takes its
    // predecessor's) needs nothing: a merge is a change of the document and
    // lays the blocks out again.
    bool missing = false;
    for (QTextBlock block = doc->begin(); block.isValid() && !missing; block = block.next()) {
        const QTextBlockFormat has = block.blockFormat();
        missing = has.alignment() != format.alignment() || has.leftMargin() != format.leftMargin()
                  || has.rightMargin() != format.rightMargin() || has.lineHeight() != format.lineHeight()
                  || has.lineHeightType() != format.lineHeightType();
    }
    // A merge that changes the document's size can make the card call this method again. The inner
    // call finds the format in place and merges nothing, which ends the recursion.
    if (missing) {
        cursor.select(QTextCursor::Document);
        cursor.mergeBlockFormat(format);
    }
    // The caret moves even when nothing was merged. A caller that wants it elsewhere sets its
    // cursor afterwards, as the card's filter does.
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
}

void LmGraphicsTextItem::sendRefreshKey()
{
    QKeyEvent backslash(QEvent::KeyPress, Qt::Key_Backslash, Qt::NoModifier, QStringLiteral("\\"), false, 1);
    keyPressEvent(&backslash);
}

void LmGraphicsTextItem::beginEditing()
{
    // Callers set kEditing first: without interaction flags a QGraphicsTextItem is not focusable,
    // and setFocus would do nothing.
    setFocus(Qt::OtherFocusReason);
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->mainWidget();
    // Always asked for in the English mode: whichever request comes first
    // makes the keyboard, and it must have its enter key.
    LmKeyBoardWidget* keyboard = LmEnglishKeyBoard::sharedKeyBoard(main, kEnglishMode);
    keyboard->showFor(c->mainView());
    keyboard->setTextItem(this);
    if (main && main->getBoardTool()) {
        QWidget* tool = main->getBoardTool();
        // For a toolbar 1000 wide at x 200, the keyboard's x is 200 + (1000 - 820) / 2 = 290. A
        // toolbar narrower than 820 puts it left of the toolbar's edge.
        const QPoint origin = tool->mapToGlobal(QPoint(0, 0));
        keyboard->moveClearOf(QPoint(origin.x() + (tool->width() - kKeyBoardSlot) / 2, origin.y() - kKeyBoardRise),
                              LmKeyBoardWidget::globalRect(topLevelItem(), c->mainView()));
    }
}

void LmGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Qt draws a dashed frame round a selected or focused text item; with the state cleared it
    // does not.
    QStyleOptionGraphicsItem plain(*option);
    plain.state = QStyle::State_None;
    QGraphicsTextItem::paint(painter, &plain, widget);
}

void LmGraphicsTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The base class is not called, so Qt's own edit menu does not open.
    event->accept();
}

void LmGraphicsTextItem::focusInEvent(QFocusEvent* event)
{
    setTextInteractionFlags(kEditing);
    QGraphicsTextItem::focusInEvent(event);
}

void LmGraphicsTextItem::focusOutEvent(QFocusEvent* event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    if (LmKeyBoardWidget* keyboard = LmEnglishKeyBoard::existingKeyBoard())
        keyboard->hideKeyBoard();
    QGraphicsTextItem::focusOutEvent(event);
}

void LmGraphicsTextItem::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // A card takes the clipboard's plain text, within the board's paste
        // limit (a text too long is refused with a toast).
        event->accept();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QString html;
        QString text = data && data->hasText() ? data->text() : QString();
        if (!LmMainController::getInstance()->fitPastedText(&html, &text))
            return;
        QTextCursor cursor = textCursor();
        // The edit block makes the removal and the insertion one change for the card. Pasting
        // "dog" over a selected "cat" is then one undo step; without the block the emptied text
        // would be recorded as a step of its own.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertText(text);
        cursor.endEditBlock();
        setTextCursor(cursor);
        applyLineFormat();
        // The backslash leaves no undo step: the card filters it out before it compares the text
        // with the last recorded one.
        sendRefreshKey();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void LmGraphicsTextItem::keyReleaseEvent(QKeyEvent* event)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Z) {
        if (view)
            view->undo();
    } else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Y) {
        if (view)
            view->redo();
    }
    QGraphicsTextItem::keyReleaseEvent(event);
}

void LmGraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QGraphicsTextItem::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || textInteractionFlags() == kEditing)
        return;
    if (!m_pressTimer) {
        m_pressTimer = new QTimer(this);
        m_pressTimer->setSingleShot(true);
        connect(m_pressTimer, &QTimer::timeout, m_pressTimer, &QTimer::stop);
    }
    // Presses at 0 and 200 ms start editing. With presses at 0 and 400 ms the window has closed,
    // so the second press only opens a new one.
    if (!m_pressTimer->isActive()) {
        m_pressTimer->start(kPressWindowMs);
        return;
    }
    setTextInteractionFlags(kEditing);
    if (LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
        beginEditing();
    else
        setFocus(Qt::OtherFocusReason);
    m_pressTimer->stop();
}
