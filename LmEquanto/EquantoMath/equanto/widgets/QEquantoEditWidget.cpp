#include "QEquantoEditWidget.h"

#include "CEqoDrawEngine.h"
#include "CEquantoDoc.h"
#include "EqDocumentOutput.h"
#include "CUndoRedo.h"
#include "EqGlobals.h"

#include <QApplication>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <memory>

// ---------------------------------------------------------------------------
// On-screen keyboard

namespace {
// Not owned: whoever installs a keyboard keeps it alive until setInstance() is given another one
// or null.
EqOnScreenKeyboard *installedKeyboard = nullptr;
} // namespace

EqOnScreenKeyboard::~EqOnScreenKeyboard() = default;

// Starts the program detached and keeps its process id as the mark that it is up. While an id is
// kept, a further call answers true without starting a second process; a missing program or a
// failed start answers false and leaves m_started at 0.
bool EqOnScreenKeyboard::show()
{
    if (m_started > 0)
        return true;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("onboard"));
    if (program.isEmpty())
        return false;
    qint64 pid = 0;
    if (!QProcess::startDetached(program, QStringList(), QString(), &pid))
        return false;
    m_started = pid;
    return true;
}

void EqOnScreenKeyboard::hide()
{
#ifdef Q_OS_UNIX
    // The test for a positive id matters: kill() with a pid of 0 would signal the caller's whole
    // process group.
    if (m_started > 0)
        ::kill(pid_t(m_started), SIGTERM);
#endif
    m_started = 0;
}

EqOnScreenKeyboard *EqOnScreenKeyboard::instance()
{
    // Built on the first call and kept for the rest of the program, so the process id it holds is
    // shared by the editors that use the default keyboard.
    static EqOnScreenKeyboard standard;
    return installedKeyboard ? installedKeyboard : &standard;
}

void EqOnScreenKeyboard::setInstance(EqOnScreenKeyboard *keyboard)
{
    installedKeyboard = keyboard;
}

// ---------------------------------------------------------------------------
// Construction and caret

QEquantoEditWidget::QEquantoEditWidget(QWidget *parent, QObject *mainWindow)
    : QEquantoWidget(parent, mainWindow), m_caretTimer(new QTimer(this))
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    // Moves must also arrive with no button down, because mouseMoveEvent() swaps the arrow and
    // I-beam cursors while the pointer hovers.
    setMouseTracking(true);
    if (isFunctionUse()) {
        setAcceptDrops(false);
    } else {
        setAcceptDrops(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    connect(m_caretTimer, &QTimer::timeout, this, &QEquantoEditWidget::switchCursor);
    dragRemoved = false;
    selectionHidden = false;
    showMessages = true;
    setStoresScale(true);
    setCaretVisible(true);
    updateCaret();
}

QEquantoEditWidget::~QEquantoEditWidget() = default;

// One flash is an on phase and an off phase, so the timer runs at half the flash time: 1000 ms
// gives a tick every 500 ms. A flash time of 0 leaves the timer stopped, yet caretVisible still
// follows the argument, so the caret is then drawn steadily.
void QEquantoEditWidget::setCaretVisible(bool on)
{
    const int flash = QApplication::cursorFlashTime();
    if (on && flash > 0) {
        m_caretTimer->start(flash / 2);
        emit sigCurFocusInEdit(true);
    } else {
        m_caretTimer->stop();
        emit sigCurFocusInEdit(false);
    }
    caretVisible = on;
    updateCaret();
}

int QEquantoEditWidget::caretBlinkInterval() const
{
    return m_caretTimer->isActive() ? m_caretTimer->interval() : 0;
}

void QEquantoEditWidget::switchCursor()
{
    caretVisible = !caretVisible;
    updateCaret();
}

// Passing the current rectangle makes caretMoved() repaint the caret where it stands, which is
// what blinking needs.
void QEquantoEditWidget::updateCaret()
{
    caretMoved(caretPos, caretSize);
}

// Repaints the given caret rectangle, widened by one document unit on each side and then scaled to
// pixels. At zoom 2 a caret at (10, 20) of size 1 x 12 becomes the area (9, 19, 3 x 14) and
// updates the pixels (18, 38, 6 x 28).
void QEquantoEditWidget::caretMoved(const QPointF &oldPosition, const QSizeF &oldSize)
{
    const double s = scale();
    const QRectF area(QPointF(oldPosition.x() - 1, oldPosition.y() - 1),
                      QSizeF(oldSize.width() + 2, oldSize.height() + 2));
    update(int(area.x() * s), int(area.y() * s), int(area.width() * s + 0.5), int(area.height() * s + 0.5));
}

// Scales by the longer side and keeps the proportions: 512 x 128 becomes 256 x 64, and 128 x 512
// becomes 64 x 256. A null picture or one that already fits comes back unchanged; nothing is
// enlarged.
QPixmap QEquantoEditWidget::dragPixmap(const QPixmap &picture)
{
    if (picture.isNull() || (picture.width() <= 256 && picture.height() <= 256))
        return picture;
    if (picture.width() >= picture.height())
        return picture.scaledToWidth(256, Qt::FastTransformation);
    return picture.scaledToHeight(256, Qt::FastTransformation);
}

QSizeF QEquantoEditWidget::documentSize() const
{
    const CRootNode *r = root();
    // Without a root the answer is an invalid size (-1 x -1), not an empty one.
    return r ? QSizeF(r->width, r->height) : QSizeF();
}

// Sets a flag that focusOutEvent() reads; it does not fetch the focus by itself.
void QEquantoEditWidget::holdFocus()
{
    m_keepFocus = true;
}

void QEquantoEditWidget::releaseFocus()
{
    m_keepFocus = false;
}

bool QEquantoEditWidget::holdsFocus() const
{
    return m_keepFocus;
}

void QEquantoEditWidget::hideCaret()
{
    setCaretVisible(false);
}

// Enabling does not switch the caret on; that is left to focusInEvent(). When disabling, the caret
// is switched off explicitly at the end, because focusOutEvent() returns before doing so while the
// focus is held.
void QEquantoEditWidget::setEditingEnabled(bool enabled)
{
    if (enabled) {
        setEnabled(true);
        setFocusPolicy(isFunctionUse() ? Qt::NoFocus : Qt::StrongFocus);
        return;
    }
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    setCaretVisible(false);
}

void QEquantoEditWidget::showOnScreenKeyboard()
{
    EqOnScreenKeyboard::instance()->show();
}

// The inverse of the zoom used for painting: at zoom 2 the pixel (100, 50) is the document point
// (50, 25).
QPointF QEquantoEditWidget::toDocument(const QPointF &widgetPoint) const
{
    QPointF point = widgetPoint;
    scalePointDown(point, scale(), scale());
    return point;
}

// ---------------------------------------------------------------------------
// Events

bool QEquantoEditWidget::event(QEvent *event)
{
    return QEquantoWidget::event(event);
}

void QEquantoEditWidget::paintEvent(QPaintEvent *event)
{
    QEquantoWidget::paintEvent(event);
}

// Editing and navigation keys are settled in the switch and return there even when their modifiers
// do not fit, so they do not reach the shortcut tests below it. The rest is tried as a standard
// shortcut, then as text, and at last handed to the base class.
void QEquantoEditWidget::keyPressEvent(QKeyEvent *event)
{
    Scope scope(this);
    const Qt::KeyboardModifiers all = event->modifiers();
    // Without the keypad bit, Home or Enter on the numeric keypad counts as unmodified. Escape and
    // Backspace compare the full set instead.
    const Qt::KeyboardModifiers mods = all & ~Qt::KeypadModifier;
    const bool none = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    CRootNode *r = root();
    auto update0 = [this](int result) {
        if (result == 0)
            updateLayout();
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        if (all == Qt::NoModifier) {
            r->cancelBracketMarks();
            updateLayout();
        }
        return;
    case Qt::Key_Backspace:
        if (all == Qt::NoModifier)
            keyBackspace();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!none)
            return;
        if (isFunctionUse()) {
            emit sigKeyEvent_Return();
        } else if (r->newLine() == 0) {
            documentChanged();
        }
        return;
    case Qt::Key_Delete:
        if (none)
            keyDelete();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Shift sets the second argument and Ctrl the third: Ctrl+Shift+End passes false, true,
        // true.
        if (none || shift || ctrl || ctrlShift)
            update0(r->moveCaretToEdge(event->key() == Qt::Key_Home, shift || ctrlShift, ctrl || ctrlShift));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (none) {
            event->key() == Qt::Key_Left ? keyLeft() : keyRight();
        } else if (shift || ctrl || ctrlShift) {
            update0(r->moveCaretHorizontal(event->key() == Qt::Key_Left, shift || ctrlShift, ctrl || ctrlShift));
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (none || shift)
            update0(r->moveCaretVertical(visibleDocumentRect(), caretPos, caretSize, event->key() == Qt::Key_Up,
                                         shift));
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (none || shift)
            keyPage(event->key() == Qt::Key_PageUp, shift);
        return;
    default:
        break;
    }
    if (event == QKeySequence::Copy) {
        editCopy();
        return;
    }
    if (event == QKeySequence::Cut) {
        editCut();
        return;
    }
    if (event == QKeySequence::Paste) {
        editPaste();
        return;
    }
    if (event == QKeySequence::Delete) {
        keyDelete();
        return;
    }
    if (event == QKeySequence::Undo) {
        editUndo();
        return;
    }
    if (event == QKeySequence::Redo) {
        editRedo();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        update0(r->selectAll());
    } else if (event == QKeySequence::ZoomIn || event == QKeySequence::ZoomOut) {
        // The view's key handling below takes the step.
    } else if (!event->text().isEmpty() && !(mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        const QString text = event->text();
        bool typed = false;
        for (const QChar c : text) {
            if (c.isPrint() || c == QLatin1Char(' ')) {
                r->typeChar(c, undoStack());
                typed = true;
            }
        }
        // One call covers the whole event, however many characters its text held. A text without
        // printable characters, such as a tab, changes nothing.
        if (typed)
            documentChanged();
    }
    // Zoom, print and refresh are carried out by the base class.
    QEquantoWidget::keyPressEvent(event);
}

// Just the committed text enters the document, one character at a time through the same typeChar()
// that keys use; the composition still in progress is not shown.
void QEquantoEditWidget::inputMethodEvent(QInputMethodEvent *event)
{
    Scope scope(this);
    for (const QChar c : event->commitString())
        root()->typeChar(c, undoStack());
    documentChanged();
    event->accept();
}

QVariant QEquantoEditWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return QEquantoWidget::inputMethodQuery(query);
}

void QEquantoEditWidget::focusInEvent(QFocusEvent *event)
{
    QEquantoWidget::focusInEvent(event);
    if (hasFocus() && !m_caretTimer->isActive())
        setCaretVisible(true);
    update();
}

void QEquantoEditWidget::focusOutEvent(QFocusEvent *event)
{
    QEquantoWidget::focusOutEvent(event);
    // Returns before the caret is switched off, so a widget that holds the focus keeps blinking.
    if (m_keepFocus) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!hasFocus() && m_caretTimer->isActive())
        setCaretVisible(false);
    update();
}

void QEquantoEditWidget::hideEvent(QHideEvent *event)
{
    QEquantoWidget::hideEvent(event);
    if (!isFunctionUse())
        EqOnScreenKeyboard::instance()->hide();
}

// ---------------------------------------------------------------------------
// Mouse

void QEquantoEditWidget::forwardMousePress(QMouseEvent *event)
{
    mousePressEvent(event);
}

void QEquantoEditWidget::handleMouseMove(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    Scope scope(this);
    // The event came from the surrounding widget, so its position is in the parent's coordinates
    // and has to be mapped before the zoom is taken out.
    const QPointF local = parentWidget() ? QPointF(mapFrom(parentWidget(), event->pos())) : QPointF(event->pos());
    if (root()->placeCaretAtPoint(visibleDocumentRect(), toDocument(local), true) == 0)
        updateLayout();
}

void QEquantoEditWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Scope scope(this);
    const QRectF view = visibleDocumentRect();
    const QPointF point = toDocument(event->pos());
    m_pressPoint = event->pos();
    // The root answers 0 for a point inside the selection. The caret then stays put, since moving
    // it now would lose the selection that a drag may be about to carry.
    m_pressInSelection = root()->isPointInSelection(point, view) == 0;
    if (m_pressInSelection)
        return;
    if (root()->placeCaretAtPoint(view, point, event->modifiers() & Qt::ShiftModifier) == 0)
        updateLayout();
}

void QEquantoEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the selection that started no drag places the caret there.
    if (m_pressInSelection && event->button() == Qt::LeftButton) {
        Scope scope(this);
        m_pressInSelection = false;
        // The cleared selection must vanish from the screen even when no caret can be placed,
        // hence the plain update() in the other branch.
        root()->selection.clear();
        if (root()->placeCaretAtPoint(visibleDocumentRect(), toDocument(event->pos()), false) == 0)
            updateLayout();
        else
            update();
    }
}

void QEquantoEditWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isFunctionUse())
        return;
    Scope scope(this);
    const QRectF view = visibleDocumentRect();
    root()->placeCaretAtPoint(view, toDocument(event->pos()), false);
    if (root()->selectNodeAtCaret() == 0)
        updateLayout();
}

void QEquantoEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    Scope scope(this);
    const QRectF view = visibleDocumentRect();
    const QPointF point = toDocument(event->pos());
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(root()->isPointInSelection(point, view) == 0 ? Qt::ArrowCursor : Qt::IBeamCursor);
        return;
    }
    if (m_pressInSelection) {
        // With a start distance of 10, a move of 6 right and 4 down starts the drag; 5 and 4 does
        // not.
        if ((event->pos() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag runs, so that a later release is not taken for a click on
            // the selection.
            m_pressInSelection = false;
            startSelectionDrag();
        }
        return;
    }
    if (root()->placeCaretAtPoint(view, point, true) == 0)
        updateLayout();
}

// Does not return until the drag has ended, so the drop on this same widget is handled while
// startSelectionDrag() is still waiting here.
Qt::DropAction QEquantoEditWidget::runDrag(QDrag *drag)
{
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void QEquantoEditWidget::startSelectionDrag()
{
    // A copy: the document keeps its range until the outcome of the drag is known.
    std::unique_ptr<CFrameNode> frame(root()->takeSelection(false));
    if (!frame)
        return;
    // The clipboard data is made from a document of its own, without margins, that holds nothing
    // but the selection.
    CRootNode temporary(this);
    temporary.marginLeft = temporary.marginTop = temporary.marginRight = temporary.marginBottom = 0;
    if (temporary.insertNodeAtCaret(frame.get()) != 0)
        return;
    QImage image;
    if (globalsStorage().optionSet(0x40))
        image = output().renderPixmap(true).toImage();
    QMimeData *mime = makeClipboardMimeData(temporary, image.isNull() ? nullptr : &image);
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    QPixmap picture = image.isNull() ? output().renderPixmap(true) : QPixmap::fromImage(image);
    if (!picture.isNull())
        drag->setPixmap(dragPixmap(picture));
    drag->setHotSpot(QPoint(0, 0));
    // dropEvent() runs inside runDrag() when the target is this widget. It knows its own data by
    // m_dragData and sets dragRemoved once it has taken the range out, which stops the removal
    // below from happening a second time.
    dragRemoved = false;
    m_dragData = mime;
    const Qt::DropAction action = runDrag(drag);
    m_dragData = nullptr;
    if (action == Qt::MoveAction && !dragRemoved) {
        // Dropped elsewhere: the moved range leaves this document.
        std::unique_ptr<CFrameNode> removed(root()->takeSelection(true));
        dragRemoved = true;
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        documentChanged();
    }
}

// ---------------------------------------------------------------------------
// Dropping

void QEquantoEditWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (isFunctionUse()) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = event->proposedAction();
    if (!event->mimeData() || (action != Qt::CopyAction && action != Qt::MoveAction)
        || !canPasteMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    Scope scope(this);
    event->acceptProposedAction();
    setCaretVisible(false);
    // The drop position starts as a copy of the caret, so there has to be a caret first.
    root()->ensureCaret();
    root()->dropPosition = root()->caret;
    updateLayout();
}

void QEquantoEditWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (isFunctionUse() || !canPasteMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    Scope scope(this);
    event->acceptProposedAction();
    if (root()->updateDropPosition(toDocument(event->posF()), visibleDocumentRect()) == 0) {
        // Scrolls along with the drag, keeping 50 pixels around the drop caret in view.
        ensureRectVisible(root()->dropCaretRect, 50, 50);
        update();
    }
}

void QEquantoEditWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (isFunctionUse()) {
        event->ignore();
        return;
    }
    Scope scope(this);
    finishDrop();
    updateLayout();
    event->accept();
}

// Ends the drop state and brings the normal caret back. dropEvent() calls it on each way out past
// the function-use test.
void QEquantoEditWidget::finishDrop()
{
    setCaretVisible(true);
    root()->dropPosition.clear();
}

void QEquantoEditWidget::dropEvent(QDropEvent *event)
{
    if (isFunctionUse()) {
        event->ignore();
        return;
    }
    Scope scope(this);
    CRootNode *r = root();
    const Qt::DropAction action = event->dropAction();
    if (!event->mimeData() || (action != Qt::CopyAction && action != Qt::MoveAction)) {
        finishDrop();
        updateLayout();
        return;
    }
    const QRectF view = visibleDocumentRect();
    const QPointF point = toDocument(event->posF());
    // A drop may come without a position from earlier drag moves; it is then worked out from the
    // drop point.
    if (!r->dropPosition.node)
        r->updateDropPosition(point, view);
    // Dropping the range onto itself moves nothing: it acts like a click, clearing the selection
    // and placing the caret.
    if (r->isDropInsideSelection() == 0 || r->isPointInSelection(point, view) == 0) {
        finishDrop();
        r->selection.clear();
        r->placeCaretAtPoint(view, point, false);
        updateLayout();
        return;
    }
    // A move within this document: the range leaves its place, and comes back
    // there when the drop cannot be inserted.
    std::unique_ptr<CFrameNode> moved;
    // Only the selection dragged out of this widget leaves its place here.
    const bool fromHere = m_dragData && event->mimeData() == m_dragData;
    if (action == Qt::MoveAction && fromHere && !dragRemoved) {
        moved.reset(r->takeSelection(true));
        dragRemoved = moved != nullptr;
    } else {
        r->selection.clear();
    }
    // The caret after the removal marks where the range stood; it is kept because the caret now
    // goes to the drop position.
    const NodePosition seam = r->caret;
    if (r->dropPosition.node)
        r->caret = r->dropPosition;
    const bool inserted = document()->pasteMimeData(event->mimeData(), false);
    if (!inserted && moved) {
        r->dropPosition.clear();
        // The failed paste may have altered the tree, so the old place is used just when it is
        // still a valid position; otherwise the range goes in at the present caret.
        r->caret = r->isValidPosition(seam) ? seam : r->caret;
        r->insertNodeAtCaret(moved.get());
    }
    finishDrop();
    documentChanged();
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Accepted last and on success alone, so a source waiting to delete a moved range does not
    // hear of a move that failed.
    if (inserted)
        event->acceptProposedAction();
}
