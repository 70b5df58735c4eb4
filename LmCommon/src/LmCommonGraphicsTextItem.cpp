/*
 * Sets up the rich-text item, handles its input events and turns text changes into undo steps.
 * Before a key, a paste or committed input changes the text, openRunBeforeChange() keeps the HTML
 * as the base of a run. The document then reports the changed range, and trackTextChange() checks
 * it against a plain copy of the text and adds a small delta to the run. A text change without an
 * open run or a usable range becomes a snapshot of the whole HTML. The copy has to follow each
 * change, recorded or not, or later comparisons go wrong.
 */
#include "LmCommonGraphicsTextItemPrivate.h"

#include <LmCoreGraphicsScene.h>
#include <LmGraphicsItem.h>
#include <LmGraphicsView.h>
#include <LmMainController.h>
#include <LmQtConvert.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDomDocument>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QtMath>

// Static, so the format brush is one state for all text items: once armed, it acts on a drag in
// whichever item receives it.
bool LmCommonGraphicsTextItemPrivate::formatBrushToggled = false;
bool LmCommonGraphicsTextItemPrivate::formatBrushArmed = false;
QTextCharFormat LmCommonGraphicsTextItemPrivate::formatBrushFormat;


// ===================================================================== private

LmCommonGraphicsTextItemPrivate::LmCommonGraphicsTextItemPrivate(LmCommonGraphicsTextItem* item)
    : QObject(item), q(item)
{
}

bool LmCommonGraphicsTextItemPrivate::editing() const
{
    // Compares the whole flag set: an item that is merely selectable by mouse is not editing.
    return q->textInteractionFlags() == Qt::TextEditorInteraction;
}

LmGraphicsView* LmCommonGraphicsTextItemPrivate::boardView() const
{
    LmCoreGraphicsScene* s = q->scene();
    // Null outside a board scene; there is no undo stack to push to then.
    return s ? s->getView() : nullptr;
}

bool LmCommonGraphicsTextItemPrivate::recordsSteps() const
{
    // The text of a diagram's topic is no undo step of its own.
    return textType == LmCommonGraphicsTextItem::BoardText;
}

bool LmCommonGraphicsTextItemPrivate::canRecord() const
{
    // suppressSteps is a counter, so suppressed sections can nest and recording resumes when the
    // last one ends.
    return isAllowEdit && !isContextChangByCommand && !restoring && !suppressSteps && recordsSteps() && boardView();
}

QString LmCommonGraphicsTextItemPrivate::rawText() const
{
    // selectedText() gives a paragraph break as the single character U+2029, so an index into the
    // string matches a position in the document; trackTextChange() relies on this.
    QTextCursor c(q->document());
    c.select(QTextCursor::Document);
    return c.selectedText();
}

QString LmCommonGraphicsTextItemPrivate::rawText(int from, int count) const
{
    QTextDocument* doc = q->document();
    // characterCount() includes the final paragraph separator, which a cursor cannot pass. For
    // "abc" it is 4 and last is 3, so rawText(1, 5) is cut to "bc"; a caller sees the cut by the
    // shorter length.
    const int last = doc->characterCount() - 1;
    from = qBound(0, from, last);
    const int to = qBound(from, from + count, last);
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    return c.selectedText();
}

void LmCommonGraphicsTextItemPrivate::onContentsChange(int pos, int removed, int added)
{
    // Only notes the range; trackTextChange() reads and clears it.
    if (!pendingValid) {
        pendingValid = true;
        pendingPos = pos;
        pendingRemoved = removed;
        pendingAdded = added;
    } else {
        pendingComplex = true; // several ranges in one change: compare whole texts
    }
}

QJsonObject LmCommonGraphicsTextItemPrivate::layoutStep() const
{
    // Old and new values go in even when they are equal, so snapshot and typing steps have the
    // same layout keys.
    QJsonObject o;
    o.insert(QStringLiteral("oldIVLayout"), oldVLayoutIndex);
    o.insert(QStringLiteral("newIVLayout"), vLayoutIndex);
    o.insert(QStringLiteral("oldIsHandleSize"), oldHandleItemSize);
    o.insert(QStringLiteral("newIsHandleSize"), handleItemSize);
    return o;
}

LmCommonTextDelta LmCommonGraphicsTextItemPrivate::makeDelta(int pos, int removed, int added) const
{
    LmCommonTextDelta delta;
    delta.pos = pos;
    delta.removed = removed;
    QTextDocument* doc = q->document();
    // Clipped to the last cursor position, as the reported range may reach past it.
    const int end = qMin(pos + added, doc->characterCount() - 1);
    // Plain when every text fragment of the range has one format.
    bool uniform = true;
    bool haveFormat = false;
    QTextCharFormat fmt;
    for (QTextBlock b = doc->findBlock(pos); b.isValid() && b.position() <= end && uniform; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Skips fragments that merely touch the range. For 5 to 8, a fragment from 2 to 5 is
            // left out and one from 5 to 10 counts.
            if (!f.isValid() || f.position() + f.length() <= pos || f.position() >= end)
                continue;
            if (!haveFormat) {
                fmt = f.charFormat();
                haveFormat = true;
            } else if (f.charFormat() != fmt) {
                uniform = false;
                break;
            }
        }
    }
    const QString text = rawText(pos, end - pos);
    // An inline object is one replacement character whose content is kept elsewhere, so its text
    // alone could not rebuild it. A range with it, or with either of the two code points tested
    // here, is kept as a fragment.
    if (uniform && !text.contains(QChar(0xfdd0)) && !text.contains(QChar(0xfdd1)) && !text.contains(QChar::ObjectReplacementCharacter)) {
        delta.plain = true;
        delta.text = text;
        // No fragment overlapped: the range is empty, as after a deletion, or holds just paragraph
        // breaks. The format at its end is used instead.
        if (!haveFormat) {
            QTextCursor c(doc);
            c.setPosition(qMin(end, doc->characterCount() - 1));
            fmt = c.charFormat();
        }
        delta.format = fmt;
    } else {
        delta.plain = false;
        QTextCursor c(doc);
        c.setPosition(pos);
        c.setPosition(end, QTextCursor::KeepAnchor);
        delta.fragment = c.selection();
    }
    return delta;
}

// Positions refer to the text right before the change, so deltas must be applied in the order they
// were recorded. On "abc", a delta with pos 1, removed 1 and text "XY" gives "aXYc".
void LmCommonGraphicsTextItemPrivate::applyDelta(QTextDocument* doc, const LmCommonTextDelta& delta)
{
    QTextCursor c(doc);
    const int last = doc->characterCount() - 1;
    c.setPosition(qBound(0, delta.pos, last));
    c.setPosition(qBound(0, delta.pos + delta.removed, last), QTextCursor::KeepAnchor);
    // One edit block, so listeners get one change and not a removal followed by an insertion.
    c.beginEditBlock();
    c.removeSelectedText();
    if (delta.plain)
        c.insertText(delta.text, delta.format);
    else
        c.insertFragment(delta.fragment);
    c.endEditBlock();
}

// Must run ahead of the edit: afterwards toHtml() would already contain the new text. An open run
// is kept, so continued typing exports the whole document once and not at each key.
void LmCommonGraphicsTextItemPrivate::openRunBeforeChange()
{
    // The HTML before the coming change; typed changes are then kept as
    // small deltas instead of one snapshot of the whole text each.
    if (run || !canRecord())
        return;
    run.reset(new LmCommonTextRun);
    run->baseHtml = q->document()->toHtml(QByteArray());
    lastHtml = run->baseHtml;
}

void LmCommonGraphicsTextItemPrivate::trackTextChange()
{
    // Copied and cleared before any return, so that no old range is left to be mixed with the next
    // change.
    const bool valid = pendingValid && !pendingComplex;
    const int pos = pendingPos, removed = pendingRemoved, added = pendingAdded;
    pendingValid = pendingComplex = false;
    if (restoring)
        return; // the restore brings its own bookkeeping

    bool changed = false;
    bool rangeKnown = false;
    // lastPlainText is still the text before the change here; a range that does not fit into it is
    // not used.
    if (valid && pos >= 0 && pos + removed <= lastPlainText.size()) {
        const QString newSeg = rawText(pos, added);
        // A shorter result means that the range ran past the end, so the whole texts are compared
        // below.
        if (newSeg.size() == added) {
            rangeKnown = true;
            // A format change reports its range as removed and added again. Making "cat" bold
            // gives 3 and 3 with equal text, so nothing counts as changed; "cat" to "cut" has the
            // same lengths but differs.
            changed = removed != added || QStringRef(&lastPlainText, pos, removed) != newSeg;
            if (changed)
                lastPlainText.replace(pos, removed, newSeg);
        }
    }
    // Slower path for several ranges or one out of bounds: the whole text is read again.
    if (!rangeKnown) {
        const QString now = rawText();
        changed = now != lastPlainText;
        lastPlainText = now;
    }
    if (!changed) {
        closeRun(); // a change of formats: the run no longer rebuilds this state
        return;
    }
    if (suppressSteps || !recordsSteps()) {
        // The plain copy is already up to date, but the run lacks this change, and further deltas
        // on it would rebuild a wrong text.
        closeRun();
        return;
    }

    // Recording a step.
    LmGraphicsView* view = boardView();
    if (!view) {
        closeRun();
        return;
    }
    if (isContextChangByCommand) {
        // Covers one text change: the next one is recorded again unless the flag is set anew.
        isContextChangByCommand = false;
        closeRun();
        return;
    }
    if (!isAllowEdit) {
        closeRun();
        return;
    }
    const QJsonObject layout = layoutStep();
    // The command gets the run and the index of the delta just added, 2 for the third one, and no
    // copy of the HTML.
    if (run && rangeKnown) {
        run->deltas.append(makeDelta(pos, removed, added));
        view->pushUndoCommand(new LmCommonTextTypingUndoCommand(q, run, run->deltas.size() - 1, layout), true);
        return;
    }
    // A change that came without notice (not through keys, input method or
    // paste): a snapshot step from the last known HTML.
    QJsonObject step = layout;
    step.insert(QStringLiteral("oldHtml"), lastHtml);
    const QString html = q->document()->toHtml(QByteArray());
    step.insert(QStringLiteral("newHtml"), html);
    q->addUndoRendoCommand(step);
    // The new HTML starts a fresh run, so the next change with a known range is kept as a delta
    // even if it comes without notice.
    run.reset(new LmCommonTextRun);
    run->baseHtml = html;
    lastHtml = html;
}

QList<QTextBlock> LmCommonGraphicsTextItemPrivate::rootBlocks() const
{
    QList<QTextBlock> blocks;
    QTextFrame* root = q->document()->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        // A nested frame or table has no current block in this iteration, so it is left out with
        // all its contents.
        if (b.isValid())
            blocks.append(b);
    }
    return blocks;
}

// Picks the blocks a paragraph operation applies to: while editing, those touched by the selection
// or else the cursor's block; otherwise all blocks of the root frame.
QList<int> LmCommonGraphicsTextItemPrivate::scopeBlockPositions() const
{
    QList<int> out;
    if (editing()) {
        const QTextCursor c = q->textCursor();
        if (c.hasSelection()) {
            const int s = c.selectionStart(), e = c.selectionEnd();
            for (const QTextBlock& b : rootBlocks()) {
                // The contains() tests catch blocks that the selection enters partway. With blocks
                // at 0, 6 and 12 and a selection from 3 to 8, the blocks at 0 and 6 are taken.
                if (b.contains(s) || b.contains(e) || (b.position() >= s && b.position() <= e))
                    out.append(b.position());
            }
        } else {
            out.append(c.block().position());
        }
        return out;
    }
    for (const QTextBlock& b : rootBlocks())
        out.append(b.position());
    return out;
}

// ================================================================ construction

LmCommonGraphicsTextItem::LmCommonGraphicsTextItem(QGraphicsItem* parent, bool isAllowEdit)
    : QGraphicsTextItem(parent), LmItem(), d(new LmCommonGraphicsTextItemPrivate(this))
{
    d->isAllowEdit = isAllowEdit;
    // Has to come before initData(), which configures document() and connects to it.
    setDocument(new LmCommonTextDocument(this));
    // Qt's own history is off, as steps go to the board view's stack.
    document()->setUndoRedoEnabled(false);
    initData();
}

LmCommonGraphicsTextItem::~LmCommonGraphicsTextItem()
{
    // The document's signals lead into this item; they are cut before the item is taken apart, so
    // that none reaches it half destroyed.
    if (QTextDocument* doc = document())
        doc->disconnect(d);
}

void LmCommonGraphicsTextItem::initData()
{
    QTextDocument* doc = document();
    QTextOption opt = doc->defaultTextOption();
    opt.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lines break between words only: a word wider than the box widens it.
    opt.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(opt);

    QFont font = doc->defaultFont();
    font.setFamily(d->defaultFontFamily);
    font.setPixelSize(d->defaultFontPixelSize);
    setDefaultTextColor(QColor(d->defaultFontColor));
    doc->setDefaultFont(font);
    // Applies on all sides, so the document is 40 larger than its text in both directions.
    doc->setDocumentMargin(20);

    d->itemWidth = doc->size().width();
    d->itemHeight = doc->size().height();

    // Connected after font and margins are set, so the setup is not taken for an edit. With d as
    // the receiver, the destructor can cut all three at once.
    connect(doc, &QTextDocument::contentsChange, d, &LmCommonGraphicsTextItemPrivate::onContentsChange);
    connect(doc, &QTextDocument::contentsChanged, d, [this] { updateTextItem(false); });
    connect(doc, &QTextDocument::blockCountChanged, d, [this] { adjustTextBulletView(); });

    // setDocumentMargin() also writes the root frame's margins: each reads 20 here, and the
    // minimum content size comes to 40 x 40.
    const QTextFrameFormat ff = doc->rootFrame()->frameFormat();
    d->topMargin = ff.topMargin();
    d->bottomMargin = ff.bottomMargin();
    d->leftMargin = ff.leftMargin();
    d->rightMargin = ff.rightMargin();
    d->minContentWidth = d->leftMargin + d->rightMargin;
    d->minContentHeight = d->topMargin + d->bottomMargin;

    // The state that the first change is compared with.
    d->lastPlainText = d->rawText();
    d->lastHtml = doc->toHtml(QByteArray());
    d->oldVLayoutIndex = d->vLayoutIndex;
    d->oldHandleItemSize = d->handleItemSize;
}

QString LmCommonGraphicsTextItem::exportName() const
{
    return QStringLiteral("LmCommonGraphicsTextItem");
}

LmCoreGraphicsScene* LmCommonGraphicsTextItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsItem::scene());
}

LmItem* LmCommonGraphicsTextItem::deepCopy() const
{
    auto* copy = new LmCommonGraphicsTextItem(nullptr, true);
    // The copy has the same uuid as its source. It has no parent, so it belongs to the caller.
    copy->LmItem::setUuid(LmItem::uuid());
    copyItemParameters(copy);
    return copy;
}

void LmCommonGraphicsTextItem::copyItemParameters(LmItem* target) const
{
    Q_UNUSED(target)
}

QSizeF LmCommonGraphicsTextItem::size() const
{
    return QSizeF(d->itemWidth, d->itemHeight);
}

void LmCommonGraphicsTextItem::setTextType(const TextType& type) { d->textType = type; }
LmCommonGraphicsTextItem::TextType LmCommonGraphicsTextItem::textType() const { return d->textType; }

// ===================================================================== editing

void LmCommonGraphicsTextItem::setIsAllowEdit(bool allow) { d->isAllowEdit = allow; }
bool LmCommonGraphicsTextItem::isAllowEdit() const { return d->isAllowEdit; }
bool LmCommonGraphicsTextItem::isInEditMode() const { return d->editing(); }

void LmCommonGraphicsTextItem::setTextItemEdit(bool on)
{
    if (!d->isAllowEdit)
        return;
    if (on) {
        // Comes before setFocus(): Qt makes a text item focusable when it gets interaction flags.
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFocus(Qt::NoFocusReason);
        setCursor(Qt::IBeamCursor);
    } else {
        setTextInteractionFlags(Qt::NoTextInteraction);
        setCursor(Qt::SizeAllCursor);
        // textCursor() returns a copy, so the cleared selection has to be set back; otherwise the
        // text would stay highlighted after editing.
        QTextCursor c = textCursor();
        c.clearSelection();
        setTextCursor(c);
    }
}

void LmCommonGraphicsTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Swallowed, so Qt's standard text menu does not open.
    Q_UNUSED(event)
}

void LmCommonGraphicsTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (d->isAllowEdit)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    QGraphicsItem::mouseDoubleClickEvent(event);
}

void LmCommonGraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d->isMousePressed = true;
    QGraphicsTextItem::mousePressEvent(event);
}

void LmCommonGraphicsTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    d->isMouseMoved = true;
    QGraphicsTextItem::mouseMoveEvent(event);
}

void LmCommonGraphicsTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Needs a press and a move: a plain click leaves the text as it is even with the brush armed.
    if (d->isMousePressed && d->isMouseMoved && LmCommonGraphicsTextItemPrivate::formatBrushArmed) {
        const QString before = document()->toHtml(QByteArray());
        ++d->suppressSteps; // the brush is one step of its own
        setSelectionTextFormatStyle();
        --d->suppressSteps;
        QJsonObject step = d->layoutStep();
        step.insert(QStringLiteral("oldHtml"), before);
        step.insert(QStringLiteral("newHtml"), document()->toHtml(QByteArray()));
        addUndoRendoCommand(step);
        // A later snapshot step starts from the formatted text; with the older HTML its undo would
        // take the brush's formats away too.
        d->lastHtml = document()->toHtml(QByteArray());
    }
    d->isMousePressed = false;
    d->isMouseMoved = false;
    QGraphicsTextItem::mouseReleaseEvent(event);
}

void LmCommonGraphicsTextItem::keyPressEvent(QKeyEvent* event)
{
    // Paste is handled completely here and does not reach Qt's own text control.
    if (event->matches(QKeySequence::Paste)) {
        QClipboard::Mode mode = QClipboard::Clipboard;
        // Ctrl+Shift+Insert takes the mouse selection on platforms that have one.
        if (QApplication::clipboard()->supportsSelection() && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && event->key() == Qt::Key_Insert)
            mode = QClipboard::Selection;
        const QMimeData* data = QApplication::clipboard()->mimeData(mode);
        if (!data)
            return;
        // The board's paste limit holds here too; rich text is read within
        // the HTML bounds.
        QString html;
        if (data->hasFormat(QStringLiteral("application/x-qrichtext")))
            html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")
                + QString::fromUtf8(data->data(QStringLiteral("application/x-qrichtext")));
        else if (data->hasHtml())
            html = data->html();
        QString text = data->hasText() ? data->text() : QString();
        // A refusal ends the paste before the document is touched or a run opened.
        if (!LmMainController::getInstance()->fitPastedText(&html, &text))
            return;
        // HTML wins over text when both are there, but just its plain text goes in and takes the
        // format at the cursor.
        const QString pasted = html.isEmpty() ? text : getPlantextFromHtml(html);
        d->openRunBeforeChange();
        QTextCursor c = textCursor();
        // Replacing the selection reaches the document as one change, hence one undo step.
        c.beginEditBlock();
        c.removeSelectedText();
        c.insertText(pasted);
        c.endEditBlock();
        setTextCursor(c);
        return;
    }
    // Opened for keys that may change the text. If the key changes nothing, the run stays open for
    // the next one.
    if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Cut))
        d->openRunBeforeChange();
    QGraphicsTextItem::keyPressEvent(event);
}

void LmCommonGraphicsTextItem::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    if ((flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) && d->isAllowEdit
        && (event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        if (LmGraphicsView* view = d->boardView()) {
            // The flag covers only the board's own undo or redo: it ends with it.
            d->isContextChangByCommand = true;
            // The cursor goes to the end and drops its selection before the stack exchanges the
            // text.
            QTextCursor c = textCursor();
            c.movePosition(QTextCursor::End);
            setTextCursor(c);
            if (event->key() == Qt::Key_Z)
                view->undo();
            else
                view->redo();
            d->isContextChangByCommand = false;
            // The text now comes from the stack and no longer from the run's base and deltas, so
            // the next key must start a new run.
            d->closeRun();
            event->setAccepted(false);
            return;
        }
    }
    QGraphicsTextItem::keyReleaseEvent(event);
}

void LmCommonGraphicsTextItem::inputMethodEvent(QInputMethodEvent* event)
{
    // Text still being composed is not passed on: the document and the undo steps see it once it
    // is committed.
    if (event->commitString().isEmpty()) {
        event->accept();
        return;
    }
    d->openRunBeforeChange();
    QGraphicsTextItem::inputMethodEvent(event);
}
