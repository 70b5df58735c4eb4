/*
 * Joins a formula document to a Qt widget: it draws the tree, sizes the widget to it, and carries
 * out editing, evaluation, zoom and format commands. Public operations open a Scope, which puts
 * the widget's own styles and function-use mode in place of the library's shared ones until it
 * closes. Edits go to the root node, then to documentChanged(), which asks for an undo snapshot,
 * updates the layout, marks the document modified and tells the main window. updateLayout() alone
 * serves caret moves and zoom. Lengths in the tree are document units; multiplying by d->scale
 * gives pixels.
 */
#include "QEquantoWidget.h"

#include "CEqoDrawEngine.h"
#include "CEquantoDoc.h"
#include "CUndoRedo.h"
#include "EqDocumentOutput.h"
#include "EqDocumentText.h"
#include "EqFormatCommands.h"
#include "EqGlobals.h"
#include "EqRootServices.h"
#include "MathMLContentReader.h"
#include "MathMLWriter.h"
#include "EqSelectionGeometry.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"
#include "LmDialogHelper.h"
#include "QEquantoCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

#include <exception>
#include <set>

// Holds the widget's state and is also the object the format commands call back to change the
// selection. The document is a plain pointer, deleted by hand in the widget's destructor so that
// this happens inside a Scope.
class QEquantoWidgetPrivate : public EqSelectionFormatting
{
public:
    // The format commands change the selection through the root.
    int setSelectionSize(double pointSize) override { return root()->setSelectionSize(pointSize); }
    int changeSelectionSize(double step) override { return root()->changeSelectionSize(step); }
    int setSelectionStyle(int styleNumber) override { return root()->setSelectionStyle(styleNumber); }
    CRootNode *root() const { return document->root(); }

    CEquantoDoc *document = nullptr;
    std::unique_ptr<EqDocumentOutput> output;
    std::unique_ptr<EqFormatCommands> commands;
    QWidget *parentWidget = nullptr;
    QObject *mainWindow = nullptr;
    double scale = 1.0;
    QColor backgroundColor = QColor(255, 255, 255);
    QColor selectionColor = QColor(127, 127, 127, 128);
    QColor caretColor = QColor(0, 0, 0);
    // In pixels, not document units, so the zoom does not change it.
    int minWidth = 20;
    bool functionUse = false;
    bool storesScale = false;
    // The widget's own styles; while a scope is open they are the library's
    // and this holds the library's.
    EQUANTO__TheOneStyle style;
    bool hasStyle = false;
    int scopeDepth = 0;
    int previousMode = -1;

    // Scopes nest, and just the outermost one swaps: a method called from another one raises the
    // depth from 1 to 2 and finds the styles already in place. Swapping instead of copying means
    // that changes made to the current style inside a scope stay with this widget.
    void enter()
    {
        if (scopeDepth++ > 0)
            return;
        previousMode = setFunctionUseOverride(functionUse ? 1 : 0);
        if (hasStyle)
            if (EQUANTO__TheOneStyle *current = globalsStorage().currentStyle())
                std::swap(*current, style);
    }
    // Undoes enter() in reverse order when the depth falls back to 0. Scopes of different widgets
    // must close in the opposite order of their opening, or the styles would be swapped back into
    // the wrong widget.
    void leave()
    {
        if (--scopeDepth > 0)
            return;
        if (hasStyle)
            if (EQUANTO__TheOneStyle *current = globalsStorage().currentStyle())
                std::swap(*current, style);
        setFunctionUseOverride(previousMode);
    }
};

// A null widget gives a scope that does nothing.
QEquantoWidget::Scope::Scope(const QEquantoWidget *widget) : m_d(widget ? widget->d.get() : nullptr)
{
    if (m_d)
        m_d->enter();
}

QEquantoWidget::Scope::~Scope()
{
    if (m_d)
        m_d->leave();
}

namespace {

const QString &settingsGroup()
{
    static const QString group = QStringLiteral("Settings");
    return group;
}

// The current style's record of the typing style.
TextStyleRecord currentTypingRecord()
{
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    if (!style)
        return TextStyleRecord();
    // A negative typingStyle means that none was chosen: with -1 the record of defaultTextStyle is
    // returned.
    const int number = style->typingStyle >= 0 ? style->typingStyle : style->defaultTextStyle;
    return style->textStyles.style(number);
}

// The style of record in the current table (added when none matches),
// made the typing style; -1 without a current style.
int useStyleRecord(const TextStyleRecord &record)
{
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    if (!style)
        return -1;
    int number = style->textStyles.findMatching(record, -1, true);
    if (number < 0)
        number = style->textStyles.addStyle(record, QString());
    // When the style could not be added, the number is negative and the previous typing style
    // stays in force.
    if (number >= 0)
        style->typingStyle = number;
    return number;
}

// Override cursors form a stack in Qt, so tying push and pop to an object's lifetime keeps them
// paired on early returns too. An ArrowCursor inside a WaitCursor covers it and then uncovers it
// again.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The normal cursor while a box is up over a wait cursor.
class ArrowCursor
{
public:
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

// The whole document as bytes, to be read back by restoreDocumentBytes(). evaluate() also pushes
// these bytes onto the undo stack, so they must stay in the form that the stack's own snapshots
// have.
QByteArray documentBytes(CEquantoDoc *document)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    document->storeSnapshot(out);
    return bytes;
}

void restoreDocumentBytes(CEquantoDoc *document, const QByteArray &bytes)
{
    QDataStream in(bytes);
    document->loadSnapshot(in);
}

// The "=" written between an evaluated formula and its value.
QString evaluatedSignMathML()
{
    return QStringLiteral("<math><csymbol>=</csymbol></math>");
}

// An engine's message in the interface's language, its arguments still to
// be filled in.
QString calcWording(const QString &english)
{
    // A text without a translation comes back in English, so a message is not lost.
    return QCoreApplication::translate("EquantoCalc", english.toUtf8().constData());
}

// The engine's side of one evaluation: the value as content MathML, or ""
// with the messages to show. Nothing the engine raises gets past here.
QString runCalculation(const QString &contextText, const QString &nodeText, QStringList &messages)
{
    QEquantoCalc calc;
    QString result;
    try {
        // Both steps must answer 0 before a value is read; otherwise the result stays empty, which
        // evaluate() takes as failure.
        if (calc.load(contextText, nodeText, false) == 0 && calc.execute() == 0)
            result = calc.resultText();
        messages = calc.messages(&calcWording);
    } catch (const std::exception &error) {
        // The exception may come after a value was read; clearing it keeps a value from being
        // returned along with an error.
        result.clear();
        messages = calc.messages(&calcWording);
        messages << QString::fromUtf8(error.what());
    }
    return result;
}

} // namespace

QEquantoWidget::QEquantoWidget(QWidget *parent, QObject *mainWindow)
    : QWidget(parent), d(new QEquantoWidgetPrivate)
{
    d->parentWidget = parent;
    d->mainWindow = mainWindow;
    const QCoreApplication *app = QCoreApplication::instance();
    // Read once from the application's property; afterwards setFunctionUse() is what changes the
    // mode of this widget.
    d->functionUse = app && app->property("isFunctionUse").toBool();
    // Copied before the first Scope is opened, since enter() swaps styles just when hasStyle is
    // set.
    if (const EQUANTO__TheOneStyle *current = globalsStorage().currentStyle()) {
        d->style = *current;
        d->hasStyle = true;
    }
    d->document = new CEquantoDoc(this);
    d->output.reset(new EqDocumentOutput(d->document));
    d->output->dialogParent = this;
    d->output->documentChanged = [this]() { documentChanged(); };
    // The commands hold on to the output and to the private object, so both have to exist first
    // and the commands have to go first.
    d->commands.reset(new EqFormatCommands(*d->output, d.get()));
    if (mainWindow) {
        // The main window is a plain QObject here, so signals and slots are matched by name at run
        // time: renaming one of these slots still compiles, but the connection then fails.
        connect(this, SIGNAL(closeSignal()), mainWindow, SLOT(updateUI_OnCloseChild()));
        connect(this, SIGNAL(widgetUpdateSignal()), mainWindow, SLOT(updateUI_OnWidgetUpdate()));
        connect(this, SIGNAL(scaleChangedSignal()), mainWindow, SLOT(updateUI_OnChildScaleChanged()));
        connect(this, SIGNAL(docModifiedSignal(bool)), mainWindow, SLOT(updateUI_OnChildDocModified(bool)));
        connect(undoStack(), SIGNAL(undoAvailableSignal(bool)), mainWindow, SLOT(undoAvailableSlot(bool)));
        connect(undoStack(), SIGNAL(redoAvailableSignal(bool)), mainWindow, SLOT(redoAvailableSlot(bool)));
        connect(this, SIGNAL(copyAvailableSignal(bool)), mainWindow, SLOT(copyAvailableSlot(bool)));
    }
    Scope scope(this);
    const double stored = readSettingDouble(settingsGroup(), QStringLiteral("scale-r"), 2.0);
    // d->scale already starts at 1.0, so a stored 1.0 needs no call. Without a stored value the
    // widget opens at 2.0.
    if (stored != 1.0)
        setScale(stored);
    root()->setLineSpacing(readSettingDouble(settingsGroup(), QStringLiteral("line-spacing-r"), 1.0));
    root()->recalcTree();
    updateLayout();
    // The rectangle is a carrier for four numbers, not an area: with a top of 5 and a bottom of 3
    // its height is -2, yet top() and bottom() still return 5 and 3.
    QRectF indents;
    indents.setTop(readSettingDouble(settingsGroup(), QStringLiteral("indent-top"), 0));
    indents.setLeft(readSettingDouble(settingsGroup(), QStringLiteral("indent-left"), 0));
    indents.setBottom(readSettingDouble(settingsGroup(), QStringLiteral("indent-bottom"), 0));
    indents.setRight(readSettingDouble(settingsGroup(), QStringLiteral("indent-right"), 0));
    setMargins(indents);
    d->backgroundColor = QColor(255, 255, 255);
    setFontColor(QColor(0, 0, 0));
}

// Takes the parts down against the order of their construction, inside a Scope because the
// document may still consult the styles. The inner block closes that Scope before closeSignal()
// goes out; by then root() and document() return null.
QEquantoWidget::~QEquantoWidget()
{
    if (d->storesScale)
        writeSettingDouble(settingsGroup(), QStringLiteral("scale-r"), d->scale);
    {
        Scope scope(this);
        d->commands.reset();
        d->output.reset();
        delete d->document;
        d->document = nullptr;
    }
    emit closeSignal();
}

int QEquantoWidget::execDialog(QDialog *dialog)
{
    if (!dialog)
        return 0;
    // A null dialog answers 0, the same value as QDialog::Rejected.
    return LmDialogHelper::execDialog(dialog);
}

bool QEquantoWidget::event(QEvent *event)
{
    // Handlers reached through event() thus run with this widget's styles in place. The scopes
    // they open themselves serve direct calls and merely raise the depth here.
    Scope scope(this);
    return QWidget::event(event);
}

void QEquantoWidget::setCaretVisible(bool on)
{
    caretVisible = on;
}

void QEquantoWidget::updateCaret()
{
}

void QEquantoWidget::caretMoved(const QPointF &, const QSizeF &)
{
}

void QEquantoWidget::setBackgroundColor(const QColor &color)
{
    // The colour is kept twice, since the output draws from its own copy; both have to change
    // together.
    d->backgroundColor = color;
    d->output->backgroundColor = color;
}

QColor QEquantoWidget::backgroundColor() const
{
    return d->backgroundColor;
}

// Null while the document is being built or after it was deleted, so code that may run at those
// times has to test it.
CRootNode *QEquantoWidget::root() const
{
    return d->document ? d->document->root() : nullptr;
}

CUndoRedo *QEquantoWidget::undoStack() const
{
    return d->document ? d->document->undoStack() : nullptr;
}

CEquantoDoc *QEquantoWidget::document() const
{
    return d->document;
}

bool QEquantoWidget::isFunctionUse() const
{
    return d->functionUse;
}

void QEquantoWidget::setFunctionUse(bool on)
{
    d->functionUse = on;
    // Inside an open scope the library already holds the old mode, so it is changed at once. The
    // mode saved on entry is untouched and still comes back when the scope ends.
    if (d->scopeDepth > 0)
        setFunctionUseOverride(on ? 1 : 0);
}

void QEquantoWidget::setStoresScale(bool store)
{
    d->storesScale = store;
}

// ---------------------------------------------------------------------------
// Drawing and layout

void QEquantoWidget::drawDocument(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip,
                                  bool hideSelection, bool selectionOnly, bool applyTransform)
{
    if (!engine || !root())
        return;
    Scope scope(this);
    // Hiding the selection means plain output: it also leaves out the edit marks and the caret.
    const bool hide = selectionHidden || hideSelection;
    engine->plainOutput = hide ? 1 : 0;
    // The box around the caret's line is an editing aid: a widget whose
    // editing is switched off only shows its formula and draws none.
    engine->editMarks = !hide && isEnabled() ? 1 : 0;
    QRectF logicalClip = clip;
    if (applyTransform) {
        engine->resetTransform();
        engine->scale(d->scale, d->scale);
        engine->translate(origin.x(), origin.y());
        // The clip arrives in pixels, but the engine now works in document units: at zoom 2 a clip
        // 400 pixels wide becomes 200 units.
        scaleRectDown(logicalClip, d->scale, d->scale);
        engine->setClipRect(logicalClip);
    }
    // Filled before the tree is drawn, so that the formula lies on top of the highlight.
    if (!hide) {
        QVector<QRectF> rectangles;
        selectionRectangles(visibleDocumentRect(), root()->selection, rectangles);
        BrushRecord brush;
        brush.color = d->selectionColor;
        for (const QRectF &r : rectangles) {
            const QRectF moved = r.translated(origin);
            if (!moved.isNull())
                engine->fillRect(moved, brush);
        }
    }
    bool drawn = false;
    // The selected range is copied into a temporary document, measured there and drawn alone.
    // Without a selection, or when no copy can be made, the whole document is drawn instead.
    if (selectionOnly && root()->hasSelection()) {
        std::unique_ptr<CFrameNode> copy(root()->takeSelection(false));
        if (copy) {
            CRootNode temporary(this);
            if (temporary.insertNodeAtCaret(copy.get()) == 0) {
                temporary.recalcTree();
                temporary.draw(engine, QPointF(0, 0), logicalClip);
            }
            // Set even when the copy could not be inserted: nothing is drawn then, not the whole
            // document.
            drawn = true;
        }
    }
    if (!drawn)
        root()->draw(engine, QPointF(0, 0), logicalClip);
    if (applyTransform && !hide && caretVisible) {
        BrushRecord brush;
        brush.color = d->caretColor;
        // Dividing by the pixel ratio keeps the caret thin on dense screens: a width of 2 at ratio
        // 2 is filled as 1 unit. The height stays as it is.
        const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        engine->fillRect(QRectF(caretPos, QSizeF(caretSize.width() / (ratio > 0 ? ratio : 1.0), caretSize.height())),
                         brush);
    }
}

void QEquantoWidget::renderTo(QPainter *painter, const QRectF &clip)
{
    CEqoDrawEngine *engine = createDrawEngine(painter, d->functionUse ? 1 : 0);
    if (!engine)
        return;
    // Hides the selection, and with it the caret and the edit marks, so another painter gets just
    // the formula.
    drawDocument(engine, QPointF(0, 0), clip, true, false, true);
    releaseDrawEngine(engine);
}

void QEquantoWidget::paintEvent(QPaintEvent *event)
{
    Scope scope(this);
    QPainter painter(this);
    CEqoDrawEngine *engine = createDrawEngine(&painter, d->functionUse ? 1 : 0);
    if (!engine)
        return;
    drawDocument(engine, QPointF(0, 0), event->rect(), selectionHidden, false, true);
    // The engine draws through the painter, so it is released while the painter still exists.
    releaseDrawEngine(engine);
}

// Fits the widget to the sizes the tree already has; it measures nothing itself, so callers that
// need new measurements run recalcTree() first. Without a root it does nothing.
int QEquantoWidget::updateLayout()
{
    CRootNode *r = root();
    if (!r)
        return 1;
    Scope scope(this);
    QPointF point;
    QSizeF size;
    if (r->caretRectangle(point, size) == 0) {
        // The old rectangle is kept so that caretMoved() can repaint the place the caret leaves,
        // while updateCaret() repaints the one it enters.
        const QPointF oldPos = caretPos;
        const QSizeF oldSize = caretSize;
        caretPos = point;
        caretSize = size;
        caretMoved(oldPos, oldSize);
        updateCaret();
    }
    int w = int(r->width * d->scale + 0.5);
    const int h = int(r->height * d->scale + 0.5);
    // Applied after the zoom: a tree 7.3 units wide at zoom 2 rounds to 15 pixels and is raised to
    // the default minimum of 20.
    w = std::max(w, d->minWidth);
    resize(w, h);
    setBaseSize(w, h);
    if (qobject_cast<QScrollArea *>(d->parentWidget))
        ensureRectVisible(QRectF(caretPos, caretSize), 50, 50);
    if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
        style->setBaseSize(r->sizeAtCaret());
    emit copyAvailableSignal(r->hasSelection());
    emit widgetUpdateSignal();
    update();
    return 1;
}

// The common end of an edit. The flags are set before docModifiedSignal() goes out, so a receiver
// that asks isModified() gets true, and a stale mark tells the document that its MathML text is
// out of date.
void QEquantoWidget::documentChanged()
{
    if (!d->document)
        return;
    d->document->undoStack()->takeSnapshot(false);
    updateLayout();
    d->document->isModified = true;
    d->document->mathMLStale = true;
    emit docModifiedSignal(true);
}

void QEquantoWidget::relayout()
{
    Scope scope(this);
    root()->recalcTree();
    updateLayout();
}

void QEquantoWidget::finishLoading()
{
    Scope scope(this);
    CUndoRedo *undo = undoStack();
    // A loaded document needs a first entry to go back to. A stack that already has entries keeps
    // them.
    if (undo->undoCount() == 0)
        undo->reset();
    root()->recalcTree();
    // A set drops repeated ids and sorts them: b, a, b is reported as "a, b" in one diagnostic.
    std::set<QString> missing;
    root()->visitPostOrder(collectMissingButtonIds, &missing);
    if (!missing.empty()) {
        QStringList ids;
        for (const QString &id : missing)
            ids << id;
        DiagnosticList &list = globalsStorage().diagnostics();
        list.append(0, QStringLiteral("some buttons are missing (%1)").arg(ids.join(QStringLiteral(", "))), -1,
                    QString(), -1);
    }
    // The setting itself is not changed; it is applied again because the tree now holds new
    // content.
    globalsStorage().applyMultiplicationSign(globalsStorage().multiplicationSignKind());
    updateLayout();
}

// Empties the tree and no more: no layout, undo snapshot or modified mark. setMathML() and
// loadMathMLText() call ensureCaret() after the same clearAll(), before they insert.
void QEquantoWidget::clear()
{
    Scope scope(this);
    root()->clearAll();
}

// Replaces the whole content, and the old tree is cleared before the new text is read.
// loadMathMLText() parses first and is the one that can offer plain text instead.
bool QEquantoWidget::setMathML(const QString &mathml)
{
    Scope scope(this);
    root()->clearAll();
    root()->ensureCaret();
    if (root()->insertMathMLText(QStringLiteral("Equanto"), mathml, 0) != 0)
        return false;
    documentChanged();
    return true;
}

// Unlike setMathML() this keeps the content and inserts at the caret. A failed insertion returns
// false without marking the document as changed.
bool QEquantoWidget::insertMathMLAtCaret(const QString &sourceName, const QString &mathml, bool allowPlainText,
                                         bool caretIntoSlot)
{
    Scope scope(this);
    if (root()->insertMathMLText(sourceName, mathml, allowPlainText ? 1 : 0, caretIntoSlot) != 0)
        return false;
    documentChanged();
    return true;
}

// Works in stages: find the formula at the caret, save the document, let the engine compute from
// text, then write "=" and the value behind the formula. True does not promise a written value,
// since a formula with no caret place after it also returns true.
bool QEquantoWidget::evaluate()
{
    Scope scope(this);
    const WaitCursor wait;
    CRootNode *r = root();
    CUndoRedo *undo = undoStack();
    const auto showWarning = [this](const QString &text) {
        const ArrowCursor arrow;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Equanto"), text, QMessageBox::Ok, this);
        execDialog(&box);
    };
    CNode *node = r ? outermostFormulaAtCaret(*r) : nullptr;
    if (!node) {
        showWarning(tr("Evaluation is unavailable.\n\nFailed to find Content MathML node under the caret.\n\n"
                       "Only formulas typed as content MathML are calculated: choose Options → Presets → "
                       "Content MathML, type the formula again and choose Calculation → Evaluate (Ctrl+=)."));
        return false;
    }
    // Only the whole formula answers: a number inside a layout template (a
    // fraction or root from the presentation buttons) is no formula of its
    // own, and its value written there would be a wrong answer.
    if (layoutSchemaAround(node)) {
        showWarning(tr("Evaluation is unavailable.\n\nThe formula at the caret stands inside a presentation template, "
                       "which is not calculated. Switch to a content preset (Options) and insert the fraction or "
                       "root again: it then goes in as a content template."));
        return false;
    }
    // The state the document goes back to when the evaluation fails. When
    // the user's typing still waits for its deferred undo step, that state is
    // recorded as a step of its own before the value goes in, so that the
    // evaluation's step holds nothing else.
    const bool typingPending = undo->scheduledTimer() != 0;
    const QByteArray before = documentBytes(d->document);
    // Puts the saved bytes back and measures the tree anew before the message appears. Nodes found
    // earlier may be gone afterwards, so callers return its result at once and do not touch node
    // again.
    const auto fail = [&](const QString &messages) {
        restoreDocumentBytes(d->document, before);
        r->recalcTree();
        updateLayout();
        showWarning(tr("Evaluation is unavailable.\n\n%1").arg(messages));
        return false;
    };

    // For an assignment the sign is not written: the block below is skipped and the value goes in
    // at the caret as it stands.
    const bool isAssignment = prepareAssignEqEvaluation(*r, node, nullptr);
    const QString nodeText = normalizeMathMLText(QStringLiteral("<math>%1</math>").arg(nodeMathML(node, 1)));
    const bool flagged = node->hasFlag(CONTENT_AUXILIARY);
    // The mark is set just while the context text is produced and then returns to its former
    // value, so the evaluation leaves no trace on the node.
    node->setFlag(CONTENT_AUXILIARY);
    const QString contextText = d->document->getPostprocessedMathML();
    node->setFlag(CONTENT_AUXILIARY, flagged);

    QStringList messages;
    const QString result = runCalculation(contextText, nodeText, messages);
    // An empty result is the sole sign of failure here; the messages are then joined one to a
    // line.
    if (result.isEmpty())
        return fail(messages.join(QLatin1Char('\n')));

    if (!isAssignment) {
        // Nothing was changed yet; without a place after the formula
        // nothing is written.
        if (r->placeCaretAt(node, true) != 0)
            return true;
        // The sign is a content symbol, so that the content-only form of the
        // document keeps it between the formula and its value (a presentation
        // "=" is stripped there and the value would follow the formula
        // directly). Evaluated again, the document's sign is a name without
        // a value and changes nothing.
        if (r->insertMathMLText(QStringLiteral("Equanto"), evaluatedSignMathML(), 0) != 0)
            return fail(tr("The value could not be written into the document."));
    }
    if (r->insertMathMLText(QStringLiteral("Equanto"), result, 0) != 0)
        return fail(tr("The value could not be written into the document."));
    // Example: the user types 2+3 and evaluates before its undo step is recorded. The state with
    // 2+3 is pushed first, so one undo removes "=5" and leaves 2+3 standing. Redo entries belong
    // to the older state and are dropped.
    if (typingPending) {
        undo->pushSnapshot(new QByteArray(before));
        undo->clearRedo();
    }
    // The sign and the value are one (deferred) undo step.
    r->recalcTree();
    documentChanged();
    return true;
}

bool QEquantoWidget::loadMathMLText(const QString &mathml)
{
    Scope scope(this);
    bool result = false;
    // Parsing comes before clearing, so unreadable text leaves the document as it was unless the
    // user agrees to take it as plain text.
    if (AST_TXML_Compound *tree = parseMathMLText(QStringLiteral("Equanto"), mathml)) {
        root()->clearAll();
        root()->ensureCaret();
        result = root()->insertMathMLTree(QStringLiteral("Equanto"), tree, nullptr, nullptr, 1) == 0;
    } else {
        // With messages off there is nobody to ask, and the answer is false with the document
        // untouched.
        if (!showMessages)
            return false;
        // The arrow is pushed just when a wait cursor is showing. The result is remembered,
        // because the pop after the dialog must match the push.
        const bool waiting =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (waiting)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Equanto"),
                        tr("Current MathML text cannot be converted into expression because of error(s). Do you "
                           "wish to insert this MathML text as a plain text?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        const int answer = execDialog(&box);
        if (waiting)
            QApplication::restoreOverrideCursor();
        if (answer != QMessageBox::Yes)
            return false;
        root()->clearAll();
        root()->ensureCaret();
        result = root()->insertPlainText(mathml) == 0;
    }
    // Runs even when the insertion failed, since the former content has been cleared by then.
    documentChanged();
    return result;
}

QString QEquantoWidget::getMathML()
{
    Scope scope(this);
    return d->document->getMathML();
}

QString QEquantoWidget::getPlainText()
{
    Scope scope(this);
    return d->document->getPlainText();
}

QString QEquantoWidget::toPlainText(const QString &mathml)
{
    return mathMLToPlainText(mathml);
}

bool QEquantoWidget::insertButton(const QString &buttonId)
{
    Scope scope(this);
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int toolbar = -1, index = -1;
    // findButton() answers 0 when it finds the id and fills in the toolbar and the index; both
    // start at -1.
    if (!set || set->findButton(buttonId, toolbar, index) != 0)
        return false;
    const FBtnToolbar *bar = set->toolbarAt(toolbar);
    const FXmlBtn *button = bar ? bar->buttonAt(index) : nullptr;
    if (!button || root()->insertButton(button, 1) != 0)
        return false;
    setFocus(Qt::OtherFocusReason);
    documentChanged();
    return true;
}

// Empty means that each child of the root is a line without children, so two blank lines still
// count as empty. The type is tested first because the cast is valid for a line alone.
bool QEquantoWidget::isDocumentEmpty() const
{
    const CRootNode *r = root();
    if (!r)
        return true;
    for (const CNode *line : r->children()) {
        if (line->nodeType != NODE_LINE || static_cast<const CParentNode *>(line)->childCount() > 0)
            return false;
    }
    return true;
}

bool QEquantoWidget::isModified() const
{
    return d->document && d->document->isModified;
}

void QEquantoWidget::setModified(bool modified)
{
    d->document->isModified = modified;
}

// Touches just the stale mark of the MathML text; the modified state belongs to setModified().
void QEquantoWidget::setDocumentChanged(bool changed)
{
    d->document->mathMLStale = changed;
}

// ---------------------------------------------------------------------------
// Zoom, margins, spacing, colours

double QEquantoWidget::scale() const
{
    return d->scale;
}

void QEquantoWidget::setScale(double scale)
{
    // NaN is the value that differs from itself. It has to be caught here because qBound() could
    // not bring it into the range.
    if (!(scale == scale))
        return;
    // 0.2 becomes 0.5 and 25 becomes 10. The comparison below uses the bounded value, so zooming
    // past a limit emits no signal.
    scale = qBound(0.5, scale, 10.0);
    if (scale == d->scale)
        return;
    d->scale = scale;
    // The output has its own copy of the zoom and must follow before a receiver of the signal
    // draws with it.
    d->output->scale = scale;
    emit scaleChangedSignal();
    updateLayout();
}

// Steps by 0.5 up to the limit: 9.8 goes to 10.0 and returns true, and a further call returns
// false.
bool QEquantoWidget::zoomIn()
{
    const double before = d->scale;
    setScale(std::min(d->scale + 0.5, 10.0));
    return d->scale != before;
}

bool QEquantoWidget::zoomOut()
{
    const double before = d->scale;
    setScale(std::max(d->scale - 0.5, 0.5));
    return d->scale != before;
}

void QEquantoWidget::setMargins(const QRectF &margins)
{
    setMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

void QEquantoWidget::setMargins(double left, double top, double right, double bottom)
{
    Scope scope(this);
    CRootNode *r = root();
    r->marginLeft = left;
    r->marginTop = top;
    r->marginRight = right;
    r->marginBottom = bottom;
    // A change of margins alters the root's outer size, so that is recomputed before the layout;
    // setLineSpacing() has the whole tree measured again instead.
    r->recalcSize(0);
    updateLayout();
}

void QEquantoWidget::margins(double &left, double &top, double &right, double &bottom) const
{
    const CRootNode *r = root();
    left = r->marginLeft;
    top = r->marginTop;
    right = r->marginRight;
    bottom = r->marginBottom;
}

void QEquantoWidget::setLineSpacing(double factor)
{
    Scope scope(this);
    root()->setLineSpacing(factor);
    root()->recalcTree();
    updateLayout();
}

void QEquantoWidget::setFontColor(const QColor &color)
{
    Scope scope(this);
    // Starts from the typing style in use, so that font, weight and slant survive and just the
    // colour differs.
    TextStyleRecord record = currentTypingRecord();
    record.color = color;
    const int number = useStyleRecord(record);
    if (number >= 0 && root()->setSelectionStyle(number) == 0)
        documentChanged();
    d->caretColor = color;
    // Goes beyond the selection: the styles of the table take the colour too, and the caret has
    // just taken it, so later typing matches.
    if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
        style->textStyles.setAllColors(color);
    setFocus(Qt::OtherFocusReason);
}

void QEquantoWidget::setFontInfo(const QFont &font, const QColor &color)
{
    Scope scope(this);
    TextStyleRecord record;
    record.fontFamily = font.family();
    record.fixedPitch = font.fixedPitch();
    // A weight of 57 still counts as regular and 58 as bold; an oblique font counts as italic.
    record.bold = font.weight() > 57;
    record.italic = font.style() != QFont::StyleNormal;
    record.styleHint = 5;
    record.color = color;
    const int number = useStyleRecord(record);
    if (number >= 0 && root()->setSelectionStyle(number) == 0)
        documentChanged();
    setFocus(Qt::OtherFocusReason);
}

// Sets a fixed italic font with the given colour. In contrast to setFontColor() it leaves the
// caret's colour, the other styles and the focus alone.
void QEquantoWidget::setUserFontColor(const QColor &color)
{
    Scope scope(this);
    TextStyleRecord record;
    record.fontFamily = QStringLiteral("Times New Roman");
    record.italic = true;
    record.styleHint = 5;
    record.color = color;
    const int number = useStyleRecord(record);
    if (number >= 0 && root()->setSelectionStyle(number) == 0)
        documentChanged();
}

QColor QEquantoWidget::caretColor() const
{
    return d->caretColor;
}

int QEquantoWidget::minWidth() const
{
    return d->minWidth;
}

void QEquantoWidget::setMinWidth(int width)
{
    // Takes effect at the next updateLayout().
    d->minWidth = width;
}

QColor QEquantoWidget::selectColor() const
{
    return d->selectionColor;
}

void QEquantoWidget::setSelectColor(const QColor &color)
{
    d->selectionColor = color;
}

// The part of the widget inside its parent, in the widget's own pixels. Scrolled down by 100, the
// widget lies at y = -100, so the rectangle starts at 100; a viewport 400 high makes it end at
// 500.
QRectF QEquantoWidget::visibleLogicalRect() const
{
    QRectF rect(-QPointF(pos()), QPointF(width(), height()));
    if (d->parentWidget) {
        // In a scroll area the viewport's size counts, which leaves out the scroll bars and the
        // frame.
        QWidget *view = d->parentWidget;
        if (auto *area = qobject_cast<QScrollArea *>(view))
            view = area->viewport();
        rect.setWidth(view->width());
        rect.setHeight(view->height());
    }
    return rect;
}

QRectF QEquantoWidget::visibleDocumentRect() const
{
    QRectF rect = visibleLogicalRect();
    scaleRectDown(rect, d->scale, d->scale);
    return rect;
}

// Takes document units, while the margins are pixels. Outside a scroll area there is nothing to
// scroll, and it returns false.
bool QEquantoWidget::ensureRectVisible(const QRectF &rect, int xMargin, int yMargin)
{
    auto *area = qobject_cast<QScrollArea *>(d->parentWidget);
    if (!area)
        return false;
    const QPointF topLeft = rect.topLeft() * d->scale + QPointF(0.5, 0.5);
    const QPointF bottomRight = rect.bottomRight() * d->scale + QPointF(0.5, 0.5);
    area->ensureVisible(int(topLeft.x()), int(topLeft.y()), xMargin, yMargin);
    // The lower right corner comes second, so it wins when the rectangle does not fit into the
    // view.
    area->ensureVisible(int(bottomRight.x()), int(bottomRight.y()), xMargin, yMargin);
    return true;
}

// ---------------------------------------------------------------------------
// Editing commands

void QEquantoWidget::editCopy()
{
    Scope scope(this);
    WaitCursor wait;
    QImage image;
    // A picture goes along just when this option is set; a null image is passed on as no picture.
    if (globalsStorage().optionSet(0x40))
        image = d->output->renderSelectionImage(true);
    d->document->copySelection(image.isNull() ? nullptr : &image, false, true);
}

void QEquantoWidget::editCut()
{
    Scope scope(this);
    WaitCursor wait;
    QImage image;
    if (globalsStorage().optionSet(0x40))
        image = d->output->renderSelectionImage(true);
    // A cut that did not succeed leaves no undo step and no modified mark.
    if (d->document->copySelection(image.isNull() ? nullptr : &image, true, true))
        documentChanged();
}

void QEquantoWidget::editPaste()
{
    Scope scope(this);
    WaitCursor wait;
    if (d->document->paste())
        documentChanged();
}

void QEquantoWidget::editUndo()
{
    Scope scope(this);
    CUndoRedo *undo = undoStack();
    // The lowest entry is the starting state and stays on the stack, so at least two are needed to
    // go back one.
    if (undo->undoCount() <= 1)
        return;
    undo->undo();
    root()->recalcTree();
    updateLayout();
    // The marks are set here and not through documentChanged(), which would ask for a snapshot and
    // so record the undone state as a new step.
    d->document->isModified = true;
    d->document->mathMLStale = true;
    emit docModifiedSignal(true);
}

void QEquantoWidget::editRedo()
{
    Scope scope(this);
    CUndoRedo *undo = undoStack();
    if (undo->redoCount() == 0)
        return;
    undo->redo();
    root()->recalcTree();
    updateLayout();
    d->document->isModified = true;
    d->document->mathMLStale = true;
    emit docModifiedSignal(true);
}

void QEquantoWidget::editSelectAll()
{
    Scope scope(this);
    if (root()->selectAll() == 0)
        updateLayout();
}

void QEquantoWidget::editDelete()
{
    keyDelete();
}

void QEquantoWidget::keyDelete()
{
    Scope scope(this);
    if (root()->deleteKey(undoStack()) == 0)
        documentChanged();
    else if (root()->hasSelection())
        update();
}

void QEquantoWidget::keyBackspace()
{
    Scope scope(this);
    if (root()->backspaceKey(undoStack()) == 0)
        documentChanged();
    else if (root()->hasSelection())
        updateLayout();
}

void QEquantoWidget::keyLeft()
{
    Scope scope(this);
    if (root()->moveCaretHorizontal(true, false, false) == 0)
        updateLayout();
}

void QEquantoWidget::keyRight()
{
    Scope scope(this);
    if (root()->moveCaretHorizontal(false, false, false) == 0)
        updateLayout();
}

void QEquantoWidget::keyPage(bool up, bool extend)
{
    Scope scope(this);
    QRectF view = visibleDocumentRect();
    QSizeF page;
    scaleSizeDown(page, d->scale, d->scale);
    if (root()->moveCaretByPage(view, page, up, extend) == 0)
        updateLayout();
}

// Does not pass unmatched keys on to QWidget, so they stay accepted and do not travel to the
// parent widget.
void QEquantoWidget::keyPressEvent(QKeyEvent *event)
{
    Scope scope(this);
    if (event == QKeySequence::Copy) {
        // Copies the whole document. The edit widget handles Copy for the selection itself and
        // returns before it gets here.
        d->output->copyAllToClipboard();
    } else if (event == QKeySequence::Print) {
        printWithDialog();    } else if (event == QKeySequence::ZoomIn) {
        zoomIn();
    } else if (event == QKeySequence::ZoomOut) {
        zoomOut();
    } else if (event == QKeySequence::Refresh) {
        // Writes the document out as MathML and reads it in again, which builds the tree anew.
        loadMathMLText(getMathML());
    }
}

// ---------------------------------------------------------------------------
// Output and format commands

EqDocumentOutput &QEquantoWidget::output() const
{
    return *d->output;
}

// Goes through the format commands, which call back into QEquantoWidgetPrivate to change the root;
// the scope makes them see this widget's styles.
bool QEquantoWidget::setSelectionSize(double pointSize)
{
    Scope scope(this);
    return d->commands->setSelectionSize(pointSize);
}

bool QEquantoWidget::changeSelectionSize(double step)
{
    Scope scope(this);
    return d->commands->changeSelectionSize(step);
}

bool QEquantoWidget::setSizeOther()
{
    Scope scope(this);
    const bool done = d->commands->setSizeOther();
    // The focus goes back to the formula whatever the outcome, so typing can go on;
    // setStyleOther() does the same.
    setFocus(Qt::OtherFocusReason);
    return done;
}

void QEquantoWidget::setSelectionStyle(int styleNumber)
{
    Scope scope(this);
    d->commands->setSelectionStyle(styleNumber);
}

bool QEquantoWidget::setStyleOther()
{
    Scope scope(this);
    const bool done = d->commands->setStyleOther();
    setFocus(Qt::OtherFocusReason);
    return done;
}

bool QEquantoWidget::formatDefineSize()
{
    Scope scope(this);
    return d->commands->formatDefineSize();
}

bool QEquantoWidget::formatDefineStyle()
{
    Scope scope(this);
    return d->commands->formatDefineStyle();
}

bool QEquantoWidget::insertSymbol()
{
    Scope scope(this);
    return d->commands->insertSymbol();
}

bool QEquantoWidget::insertStyledCharacter(const QString &text, const QFont &font, const QColor &color)
{
    Scope scope(this);
    return d->commands->insertStyledCharacter(text, font, color);
}

bool QEquantoWidget::insertImage()
{
    Scope scope(this);
    return d->commands->insertImage();
}

void QEquantoWidget::showNesting(bool on)
{
    Scope scope(this);
    d->commands->showNesting(on);
}

void QEquantoWidget::showReadonly(bool on)
{
    Scope scope(this);
    d->commands->showReadonly(on);
}

bool QEquantoWidget::pageSetup()
{
    Scope scope(this);
    return d->output->pageSetup();
}

// The scope stays open for the whole of the dialog and the printing, so the pages are made with
// this widget's styles.
bool QEquantoWidget::printWithDialog()
{
    Scope scope(this);
    return d->output->printWithDialog();
}
