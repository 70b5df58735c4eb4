/*
 * Draws one character cell and takes its character by typing or by handwriting, depending on the
 * scenario read when the cell is built. Typed text passes from the hidden text item through
 * onFinishTextInput, which filters it, while handwriting results are forwarded as a signal and a
 * chosen character comes in through onHanziDisplay. Both ways end in showCharacter, which looks
 * the character up and refills strokes, radical, readings and speaker state. Changes of the
 * reading are stored in m_currentReading and announced with currentToneChanged. The text item, the
 * handwriting area and the reading box are each absent in some states, so methods test them for
 * null first.
 */
#include "LmGraphicsSingleHanziItem.h"

#include "LmChineseLog.h"
#include "LmDelegateButton.h"
#include "LmGraphicsHanziDrawItem.h"
#include "LmGraphicsView.h"
#include "LmHandWritingItem.h"
#include "LmHanziDatabase.h"
#include "LmMainController.h"
#include "LmScenario.h"
#include "LmTonePlayer.h"
#include "LmTextKit.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QResource>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {
const QString kIcons = QStringLiteral(":/chinesesub/res/imgs/icon_img/");
// In cell coordinates the grid runs from (23, 44) to (203, 224). Drawing, handwriting area, hit
// test and painting share it, but the labels, buttons and text item have positions of their own
// that must be moved by hand if it changes.
const QRectF kGrid(23, 44, 180, 180);
constexpr int kHandWritingLog = 113058;
constexpr int kContinuationLog = 113034;
constexpr int kStepLog = 113035;

QString icon(const char* name)
{
    return kIcons + QLatin1String(name);
}

void uploadLog(int code, const QJsonObject& object = QJsonObject())
{
    LmMainController::getInstance()->uploadNormalLog(code, object);
}

// One typed character that a cell may take: a CJK unified ideograph from
// U+4E00 to U+9FA5 that is neither punctuation nor a symbol.
bool isCellCharacter(const QString& c)
{
    // The look-ahead checks just the first character and the range checks them all; callers pass
    // one character at a time. An empty string fails because of the plus sign, and \z, unlike $,
    // does not let a trailing line break through. Ideographs beyond U+9FA5, such as those outside
    // the basic plane, are refused.
    static const QRegularExpression ideograph(QStringLiteral("^(?![\\p{P}\\p{S}])[\\x{4E00}-\\x{9FA5}]+\\z"));
    return ideograph.match(c).hasMatch();
}

// -1 is also what addApplicationFont returns on failure, so one test for a negative id covers both
// "not loaded" and "failed".
int g_fontId = -1;
bool g_fontTried = false;
} // namespace

// ------------------------------------------------------------ LmHanziTextItem

QString LmHanziTextItem::writingFamily()
{
    if (!g_fontTried) {
        // Set before the attempt, so a missing font costs one try per process and not one per
        // call; paint asks for the family too.
        g_fontTried = true;
        // The font travels in a resource file of the program folder.
        QResource::registerResource(QCoreApplication::applicationDirPath()
                                    + QStringLiteral("/data/hanzi/chinesefont.rcc"));
        // The path exists only once the resource file is registered, so this has to follow the
        // registration.
        g_fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/chinesesub/res/ukaicn.ttf"));
    }
    if (g_fontId < 0)
        return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(g_fontId);
    return families.isEmpty() ? QString() : families.first();
}

// Builds a text item that serves for input alone: its text is transparent and centred, and set in
// the large writing font so that the caret position and selection roughly match the drawn
// character.
LmHanziTextItem::LmHanziTextItem(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
    setDefaultTextColor(Qt::transparent);
    // Centring takes effect only when the document has a text width, so one is fixed before the
    // block format is merged.
    setTextWidth(boundingRect().width());
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignCenter);
    format.setLineHeight(1.0, 1);
    cursor.mergeBlockFormat(format);
    const QString family = writingFamily();
    // Without the writing font the item still accepts typing, in the default font and size.
    if (family.isEmpty()) {
        qCWarning(lmChineseLog) << "LmHanziTextItem----> Failed to load current font.";
    } else {
        QFont f(family);
        f.setPixelSize(142);
        setFont(f);
    }
    document()->setDocumentMargin(12);
    // The typed text is never seen (the cell draws its character), and
    // neither is its caret: no bar stays standing in the cell.
    if (QAbstractTextDocumentLayout* layout = document()->documentLayout())
        layout->setProperty("cursorWidth", 0);
}

// Leaving the cell ends editing altogether: the interaction flags are dropped, so focus alone does
// not bring typing back. One of enableTextEditing, focusTextInput or beginTextInputAt has to turn
// them on again.
void LmHanziTextItem::focusOutEvent(QFocusEvent* event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    // An empty cell asks for its prompt again; the cell connects showTip to showing the hint.
    if (toPlainText().isEmpty()) {
        clearFocus();
        emit showTip();
    }
    QGraphicsTextItem::focusOutEvent(event);
}

void LmHanziTextItem::inputMethodEvent(QInputMethodEvent* event)
{
    // An event without a commit string is a composition step. It is accepted here, so nothing
    // reaches the document and contentsChange does not fire for half-typed pinyin.
    if (event->commitString().isEmpty()) {
        event->accept();
        return;
    }
    // Only the committed text: a pre-edit text never shows.
    QInputMethodEvent committed;
    // The replacement range is handed on as well, since an input method may replace characters
    // already in the document.
    committed.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
    QGraphicsTextItem::inputMethodEvent(&committed);
    event->accept();
}

// Ctrl+Z and Ctrl+Y are passed on to the undo and redo of the main view, so they act on the
// board's steps. The test happens on release and needs Ctrl to be still down at that moment; the
// view may be null.
void LmHanziTextItem::keyReleaseEvent(QKeyEvent* event)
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

void LmHanziTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QStyleOptionGraphicsItem plain(*option);
    // Clearing the state keeps Qt from drawing its dashed frame around a focused or selected text
    // item. The option is const, hence the copy.
    plain.state = QStyle::State_None;
    // The text is transparent; the selection of the typed character shows
    // only as a light tint over the grid.
    painter->save();
    painter->setOpacity(0.15);
    QGraphicsTextItem::paint(painter, &plain, widget);
    painter->restore();
}

// ------------------------------------------------------------ LmPinyinComboBox

LmPinyinComboBox::LmPinyinComboBox(QWidget* parent) : QComboBox(parent)
{
    setStyleSheet(QStringLiteral(
        "QComboBox{border: 0; background-color: #FFFFFF; height:38px; font-size: 26px; combobox-popup: 0;}"
        "QComboBox QAbstractItemView{border: 1px solid #DBDBDB; margin-top: 5px; outline: 0px; font-size: 28px;}"
        "QComboBox::drop-down {border: 0; width: 20px; height: 12px; subcontrol-position: right;}"
        "QComboBox::down-arrow {width:12px; height: 7px; "
        "image: url(:/chinesesub/res/imgs/icon_img/icon_chinese_pinyin.svg); subcontrol-origin: padding; "
        "subcontrol-position:center left; left: 2px;}"
        "QListView::item{background-color: #FFFFFF; color: #333333; border: 0;}"
        "QListView::item:hover{background-color: #DE6F6F; color: #333333;}"));
}

void LmPinyinComboBox::showPopup()
{
    // The base class creates and places the popup, so the shift of 7 pixels has to come afterwards
    // or it would be overwritten.
    QComboBox::showPopup();
    if (QWidget* frame = view() ? view()->parentWidget() : nullptr)
        frame->move(frame->x(), frame->y() + 7);
}

// ------------------------------------------------------------ LmGraphicsSingleHanziItem

void LmGraphicsSingleHanziItem::retranslate()
{
    // The prompt follows the scenario: handwriting in class, double click elsewhere.
    const bool classing = m_scenario == LmScenarioClassing;
    m_hint->setText(classing ? tr("Please write by hand") : tr("double click to enter \n pinyin or character"));
    const QRectF hint = m_hint->boundingRect();
    // In class the handwriting area may already be deleted, in which case the centre comes from
    // the drawing item, which exists in both scenarios.
    const QPointF centre = classing && m_handWriting
        ? m_handWriting->mapToParent(m_handWriting->boundingRect().center())
        : m_drawing->mapToParent(m_drawing->boundingRect().center());
    m_hint->setPos(kWidth / 2 - hint.width() / 2, centre.y() - hint.height() / 2 - 2);
    placeAnimationButtons();
    update();
}

void LmGraphicsSingleHanziItem::placeAnimationButtons()
{
    // retranslate calls this from the constructor before the buttons get their size; the
    // constructor calls it again once the sizes are set.
    if (!m_continuation || m_continuation->boundingRect().isEmpty())
        return;
    // Right of the stroke count and radical texts as paint draws them (the
    // longest count, the "no radical" word), in the language shown.
    QFont small = QApplication::font();
    // Must stay equal to the label size in paint, or the measured width no longer fits the drawn
    // text.
    small.setPixelSize(14);
    const QFontMetricsF fm(small);
    const qreal texts = 24 + qMax(fm.horizontalAdvance(tr("strokes:") + QStringLiteral("36")),
                                  fm.horizontalAdvance(tr("radical:") + tr("null")));
    // The labels start at x 24. A widest label of 80 gives 24 + 80 + 4 = 108, so the buttons move
    // right; one of 60 gives 88, and the minimum of 97 holds.
    const qreal left = qMax<qreal>(97, std::ceil(texts) + 4);
    m_continuation->setPos(QPointF(left, 251) - m_continuation->boundingRect().topLeft());
    // 54 is the button width of 49 plus a gap of 5.
    m_step->setPos(QPointF(left + 54, 251) - m_step->boundingRect().topLeft());
}

// The cell has no QObject parent; its lifetime hangs on the graphics parent, which deletes its
// child items.
LmGraphicsSingleHanziItem::LmGraphicsSingleHanziItem(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsPathItem(parent)
{
    // Read once: a cell keeps the input way it was built for, even if the controller's scenario
    // changes later.
    m_scenario = LmMainController::getInstance()->getScenarioType();
    QPainterPath outline;
    outline.addRect(0, 0, kWidth, kHeight);
    setPath(outline);
    setPen(Qt::NoPen);

    m_continuation = new LmDelegateButton(icon("icon_uncontinuation_new.svg"), parentItem(), this, Qt::TopLeftSection);
    m_step = new LmDelegateButton(icon("icon_unstep_new.svg"), parentItem(), this, Qt::TopLeftSection);
    m_hint = new QGraphicsSimpleTextItem(this);
    m_tone = new LmDelegateButton(icon("icon_unyinliang.svg"), parentItem(), this, Qt::TopLeftSection);

    const bool classing = m_scenario == LmScenarioClassing;
    if (classing) {
        m_drawing = new LmGraphicsHanziDrawItem(this);
        createHandWritingArea();
    } else {
        m_drawing = new LmGraphicsHanziDrawItem(this);
    }
    m_drawing->setPos(kGrid.topLeft());
    m_drawing->hide();

    QFont hintFont = m_hint->font();
    hintFont.setPixelSize(16);
    m_hint->setFont(hintFont);
    m_hint->setBrush(QColor(QStringLiteral("#999999")));
    // Needs the hint, the drawing, both animation buttons and, in class, the handwriting area, so
    // it cannot move above their creation.
    retranslate();
    // The prompts follow a language switched later (here or in another of
    // the board's processes); the character and its readings stay Chinese.
    connect(LmMainController::getInstance(), &LmMainController::sigLanguageSwitched, this,
            &LmGraphicsSingleHanziItem::retranslate);

    connect(m_continuation, &LmDelegateButton::clicked, this, &LmGraphicsSingleHanziItem::onContinuaDrawHanzi);
    connect(m_step, &LmDelegateButton::clicked, this, &LmGraphicsSingleHanziItem::onStepDrawHanzi);
    m_continuation->setButtonSize(49, 24);
    m_step->setButtonSize(49, 24);
    // A delegate button is drawn around its position: place the buttons by
    // their top-left corners, right of the stroke count and radical texts.
    placeAnimationButtons();
    // Both stay disabled until updateAnimationButtons finds strokes to play.
    m_continuation->setEnabled(false);
    m_step->setEnabled(false);

    connect(m_tone, &LmDelegateButton::clicked, this, &LmGraphicsSingleHanziItem::onSetAudioFile);
    m_tone->setButtonSize(15, 15);
    m_tone->setPos(188, 16);
    m_tone->hide();


    // In class m_textItem stays null, and the typing methods below use that null as their test for
    // "no typing here".
    if (!classing) {
        m_textItem = new LmHanziTextItem(this);
        m_textItem->setPos(24, 38);
        connectTextInput(true);
        connect(m_textItem, &LmHanziTextItem::showTip, this, [this] { m_hint->show(); });
    }
}

LmGraphicsSingleHanziItem::~LmGraphicsSingleHanziItem() = default;

void LmGraphicsSingleHanziItem::ensureReadingBox()
{
    // A widget on the page costs far more than the cell's own items: only a
    // character of several readings gets its box, when it first shows one.
    if (m_box)
        return;
    // Box and proxy are created together and kept for the life of the cell, so either both are
    // null or both are set.
    m_box = new LmPinyinComboBox;
    m_box->setView(new QListView);
    auto* line = new QLineEdit;
    // The line edit is there to centre the current reading, which a plain combo box does not
    // offer; read-only keeps it from being typed over.
    line->setReadOnly(true);
    line->setStyleSheet(QStringLiteral("QLineEdit{height: 36px}"));
    line->setAlignment(Qt::AlignCenter);
    m_box->setLineEdit(line);
    m_box->lineEdit()->setAlignment(Qt::AlignCenter);
    // From here on, filling or clearing the box would run onPlayAudioFile, which is why code that
    // changes the entries blocks the box's signals first.
    connect(m_box, &QComboBox::currentTextChanged, this, &LmGraphicsSingleHanziItem::onPlayAudioFile);
    m_boxProxy = new QGraphicsProxyWidget(this);
    m_boxProxy->setData(14, true);
    // The proxy takes ownership of the box, so deleting the cell deletes the box through the
    // proxy.
    m_boxProxy->setWidget(m_box);
    m_boxProxy->hide();
}

// Counts box entries, not readings as such: a character with a single reading gives 0, because
// that reading lives in m_reading. Callers therefore compare with 2.
int LmGraphicsSingleHanziItem::readingCount() const
{
    return m_box ? m_box->count() : 0;
}

void LmGraphicsSingleHanziItem::connectTextInput(bool on)
{
    if (!m_textItem)
        return;
    QTextDocument* doc = m_textItem->document();
    // Disconnecting first makes repeated calls harmless. beginTextInputAt connects on each use,
    // and a second connection would run onFinishTextInput twice for one edit.
    disconnect(doc, &QTextDocument::contentsChange, this, &LmGraphicsSingleHanziItem::onFinishTextInput);
    if (on)
        connect(doc, &QTextDocument::contentsChange, this, &LmGraphicsSingleHanziItem::onFinishTextInput);
}

void LmGraphicsSingleHanziItem::createHandWritingArea()
{
    m_handWriting = new LmHandWritingItem(this);
    m_handWriting->setPos(kGrid.topLeft());
    m_handWriting->setPenWidth(3);
    connect(m_handWriting, &LmHandWritingItem::mousePressSignal, this, &LmGraphicsSingleHanziItem::mousePressSignal);
    // Slots run in the order they were connected, so the prompt is hidden before the candidates
    // are passed on to listeners.
    connect(m_handWriting, &LmHandWritingItem::setRecognizerResultDataSignal, this,
            &LmGraphicsSingleHanziItem::onHideTextItem);
    connect(m_handWriting, &LmHandWritingItem::setRecognizerResultDataSignal, this,
            &LmGraphicsSingleHanziItem::setRecognizerResultDataSignal);
    m_handWritingActive = true;
}

// Removes the area in either scenario, while setHandWriting(false) deletes it just in class and
// otherwise keeps it hidden for reuse.
void LmGraphicsSingleHanziItem::closeHandWriting()
{
    if (m_handWriting) {
        m_handWriting->clearHandWriting();
        m_handWriting->hide();
        delete m_handWriting;
        // Set to null because many methods test this pointer, and setHandWriting(true) creates a
        // new area when it is null.
        m_handWriting = nullptr;
    }
    m_drawing->setFaded(false);
    m_handWritingActive = false;
    update();
}

// Replaces the whole state of the cell that depends on the character. It leaves the hint, the text
// item and the handwriting area to its callers, and it announces the reading but not the
// character.
void LmGraphicsSingleHanziItem::showCharacter(const QString& ch)
{
    const LmHanziRecord record = LmHanziDatabase::instance()->lookupCharacter(ch);
    m_drawing->show();
    m_drawing->setFaded(false);
    m_character = ch;
    m_drawing->setStrokes(LmHanziDatabase::parseStrokeSet(record.strokes, record.medians));
    m_radical = record.radical;
    m_reading.clear();
    if (m_box) {
        // Clearing the box would otherwise report an empty reading through onPlayAudioFile.
        const QSignalBlocker block(m_box);
        m_box->clear();
    }
    // A space in the record marks several readings. Without one the box stays empty, readingCount
    // is 0, and paint hides the box and draws m_reading.
    if (!record.pinyin.contains(QLatin1Char(' '))) {
        m_reading = record.pinyin;
        m_currentReading = record.pinyin;
        setAudioFile(record.pinyin);
        emit currentToneChanged();
    } else {
        ensureReadingBox();
        const QSignalBlocker block(m_box);
        // The last character is cut off before splitting because the list ends with a separator:
        // "hao3 hao4 " becomes "hao3 hao4" and gives two entries, without an empty third one.
        const QStringList parts = record.pinyin.left(record.pinyin.size() - 1).split(QLatin1Char(' '));
        for (const QString& part : parts)
            m_box->addItem(part);
        m_boxProxy->show();
        // The first entry added became the current one, so the first reading in the record is the
        // default. The signals are blocked here, so speaker and listeners are updated by hand.
        setAudioFile(m_box->currentText());
        m_currentReading = m_box->currentText();
        emit currentToneChanged();
    }
    // A count of 500 is kept, while 501 and above is shown as 0.
    m_strokeCount = record.number < 501 ? record.number : 0;
    // The speaker beside the reading, enabled when the reading has a recording.
    m_tone->show();
    // Comes after the strokes are set and the drawing is shown, since it looks at both.
    updateAnimationButtons();
    update();
}

// Icon and enabled state are set together from one condition, so a button does not look active
// while it ignores clicks.
void LmGraphicsSingleHanziItem::updateAnimationButtons()
{
    const bool enabled = !m_drawing->strokes().isEmpty() && m_drawing->isVisible();
    m_continuation->setFileName(icon(enabled ? "icon_continuation_new.svg" : "icon_uncontinuation_new.svg"));
    m_step->setFileName(icon(enabled ? "icon_step_new.svg" : "icon_unstep_new.svg"));
    m_continuation->setEnabled(enabled);
    m_step->setEnabled(enabled);
}

// Plays nothing: it sets the speaker's icon and enabled state by whether a recording for the
// reading exists on disk. onSetAudioFile relies on that enabled state before it plays.
void LmGraphicsSingleHanziItem::setAudioFile(const QString& reading)
{
    // Only a pinyin reading names a recording; anything else (a reading read
    // from a lesson file may hold any text) has none.
    const QString file = LmTonePlayer::readingFile(reading);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        m_tone->setEnabled(true);
        m_tone->setFileName(icon("icon_yinliang.svg"));
    } else {
        m_tone->setEnabled(false);
        m_tone->setFileName(icon("icon_unyinliang.svg"));
        update();
    }
}

void LmGraphicsSingleHanziItem::onHanziDisplay(QString text)
{
    // An empty text is ignored and the character shown before stays.
    if (text.isEmpty())
        return;
    m_hint->hide();
    showCharacter(text);
    // With announcing switched off through setAnnounceDisplay, the character appears without
    // itemChangedCurrentInput, so listeners do not take it for new input.
    if (m_announce)
        emit itemChangedCurrentInput(text);
    // In class a chosen character ends the handwriting of this cell; setHandWriting(true) builds a
    // new area.
    if (m_scenario == LmScenarioClassing && m_handWriting) {
        m_handWriting->hide();
        delete m_handWriting;
        m_handWriting = nullptr;
        m_handWritingActive = false;
    }
    update(0, 0, kWidth, kHeight);
}

// Switches the writing area over the character. While it is on, the character shows faded
// underneath as a model.
void LmGraphicsSingleHanziItem::setHandWriting(bool on)
{
    if (on) {
        if (!m_handWriting)
            createHandWritingArea();
        m_handWriting->show();
        m_handWriting->setData(21, true);
        uploadLog(kHandWritingLog, QJsonObject{{QStringLiteral("name_type"), QStringLiteral("HandWriting")}});
        // A stroke animation still running would draw under the pen, so it is stopped first.
        m_drawing->stopAnimation(true);
    }
    m_drawing->setFaded(on);
    if (!on && m_handWriting) {
        m_handWriting->hide();
        if (m_scenario == LmScenarioClassing) {
            delete m_handWriting;
            m_handWriting = nullptr;
            m_handWritingActive = false;
        }
    }
    update();
}

// Detaches the document from onFinishTextInput, so that text set by code is not treated as typing.
// Works in preparation only.
void LmGraphicsSingleHanziItem::setTextInputBlocked(bool blocked)
{
    if (m_scenario != LmScenarioPrepare || !m_textItem)
        return;
    connectTextInput(!blocked);
}

void LmGraphicsSingleHanziItem::setAnnounceDisplay(bool on)
{
    m_announce = on;
}

void LmGraphicsSingleHanziItem::setTypedText(const QString& text)
{
    if (m_scenario != LmScenarioPrepare || !m_textItem)
        return;
    // Fires contentsChange like real typing does, so onFinishTextInput runs unless
    // setTextInputBlocked(true) came before.
    m_textItem->setPlainText(text);
}

void LmGraphicsSingleHanziItem::setTone(const QString& reading)
{
    // With no box on show there is nothing to choose from, so the reading is stored for paint and
    // no signal goes out.
    if (!m_boxProxy || !m_boxProxy->isVisible()) {
        m_reading = reading;
        return;
    }
    for (int i = 0; i < m_box->count(); ++i) {
        // A reading that is not in the box changes nothing: the current choice stays.
        if (m_box->itemText(i) != reading)
            continue;
        {
            // onPlayAudioFile would do the three steps below as well, but only if the index really
            // changes. Blocking it and calling them directly runs them once in both cases.
            const QSignalBlocker block(m_box);
            m_box->setCurrentIndex(i);
        }
        setAudioFile(reading);
        m_currentReading = reading;
        emit currentToneChanged();
    }
}

QString LmGraphicsSingleHanziItem::typedFirstCharacter() const
{
    return m_textItem ? lmLeftCharacters(m_textItem->toPlainText(), 1) : QString();
}

// Flags go first, then focus, so the cell does not take typing again until one of the input
// methods enables it.
void LmGraphicsSingleHanziItem::clearInputFocus()
{
    if (!m_textItem)
        return;
    m_textItem->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textItem->clearFocus();
}

void LmGraphicsSingleHanziItem::enableTextEditing()
{
    if (m_textItem)
        m_textItem->setTextInteractionFlags(Qt::TextEditorInteraction);
}

// With selectCharacter the first character is selected and the next one typed replaces it. Without
// it the caret goes to the end and typing adds to the text.
void LmGraphicsSingleHanziItem::focusTextInput(bool selectCharacter)
{
    if (!m_textItem)
        return;
    QTextCursor cursor(m_textItem->document());
    cursor.setPosition(0);
    cursor.movePosition(selectCharacter ? QTextCursor::NextCharacter : QTextCursor::End,
                        selectCharacter ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    m_textItem->setTextCursor(cursor);
    // An item without text interaction is not focusable, so the flags have to be set before
    // setFocus.
    m_textItem->setTextInteractionFlags(Qt::TextEditorInteraction);
    m_textItem->setFocus(Qt::OtherFocusReason);
}

// Returns false when the cell takes no typing at all, and true when it dealt with the point, even
// if that meant ending the input. The point is in the parent's coordinates.
bool LmGraphicsSingleHanziItem::beginTextInputAt(const QPointF& posInParent)
{
    if (m_scenario == LmScenarioClassing || !m_textItem)
        return false;
    const QPointF p = mapFromParent(posInParent);
    // Only the grid starts typing. A point at (10, 100) in the cell lies left of x 23, so it ends
    // the input.
    if (!kGrid.contains(p)) {
        m_textItem->setTextInteractionFlags(Qt::NoTextInteraction);
        m_textItem->clearFocus();
        return true;
    }
    m_textItem->setTextInteractionFlags(Qt::TextEditorInteraction);
    m_textItem->setFocus(Qt::OtherFocusReason);
    if (!m_textItem->toPlainText().isEmpty()) {
        // Selects the existing character so that typing replaces it and does not extend the text.
        QTextCursor cursor(m_textItem->document());
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        m_textItem->setTextCursor(cursor);
    }
    m_hint->hide();
    // Also lifts an earlier setTextInputBlocked(true), since a user who starts typing expects the
    // result to be shown.
    connectTextInput(true);
    return true;
}

void LmGraphicsSingleHanziItem::clearHandWritingInk()
{
    if (m_handWriting)
        m_handWriting->clearHandWriting();
    update();
}

void LmGraphicsSingleHanziItem::onHideTextItem()
{
    m_hint->hide();
}

void LmGraphicsSingleHanziItem::onContinuaDrawHanzi(bool)
{
    m_drawing->playStrokes(LmGraphicsHanziDrawItem::Continuation);
    // Playing ends the handwriting: closeHandWriting removes the ink and the fading that would
    // cover the strokes, and the signal tells listeners to follow. The flag keeps the signal from
    // going out when no writing was on.
    if (m_handWritingActive) {
        closeHandWriting();
        emit disEnableHandWriting(false);
    }
    uploadLog(kContinuationLog);
}

void LmGraphicsSingleHanziItem::onStepDrawHanzi(bool)
{
    m_drawing->playStrokes(LmGraphicsHanziDrawItem::Step);
    // Same order as for continuous play; here the strokes are played in step mode.
    if (m_handWritingActive) {
        closeHandWriting();
        emit disEnableHandWriting(false);
    }
    uploadLog(kStepLog);
}

// Click on the speaker. The reading comes from m_reading when there are fewer than two entries,
// otherwise from the current entry of the box.
void LmGraphicsSingleHanziItem::onSetAudioFile(bool)
{
    const QString reading = readingCount() < 2 ? m_reading : m_box->currentText();
    setAudioFile(reading);
    m_currentReading = reading;
    emit currentToneChanged();
    // The button also plays the reading it stands for.
    const QString file = LmTonePlayer::readingFile(reading);
    // setAudioFile above has just decided the enabled state, so a reading without a recording is
    // skipped silently.
    if (m_tone->isEnabled() && !file.isEmpty())
        LmTonePlayer::instance()->playFile(file);
}

// Runs when another reading is picked in the box. Its argument is the reading itself, and it
// updates speaker and listeners without playing a sound.
void LmGraphicsSingleHanziItem::onPlayAudioFile(QString fileName)
{
    setAudioFile(fileName);
    m_currentReading = fileName;
    emit currentToneChanged();
}

// Runs on each change of the document and reads the whole text again, so the position and the
// number of added characters are not needed. The removed count is passed on to listeners.
void LmGraphicsSingleHanziItem::onFinishTextInput(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(from)
    Q_UNUSED(charsAdded)
    if (m_filtering || !m_textItem)
        return;
    const QString typed = m_textItem->toPlainText();
    QString text;
    // Drops whatever a cell may not take: "a好b" becomes "好".
    for (const QString& c : lmCharacters(typed)) {
        if (isCellCharacter(c))
            text += c;
    }
    if (text != typed) {
        // setPlainText fires contentsChange and would enter this slot again; the flag makes that
        // inner call return at once.
        m_filtering = true;
        m_textItem->setPlainText(text);
        m_filtering = false;
    }
    // Limits what is passed on to kMaxTyped characters, counted after filtering.
    text = lmLeftCharacters(text, kMaxTyped);
    const QString first = lmLeftCharacters(text, 1);
    m_textItem->setPos(28, 38);
    // Three cases follow. Empty text is reported and the drawing stays as it is; "好" is shown here
    // and reported as the current input; "好人" is reported whole as finished input, and this cell
    // then keeps "好".
    if (text.isEmpty()) {
        emit itemFinishedInput(text, charsRemoved);
    } else if (text == first) {
        showCharacter(text);
        m_hint->hide();
        emit itemChangedCurrentInput(text);
        // The cell keeps the typing, its caret after the character: a
        // further character typed makes the next cell (the item splits what
        // a cell holds into one cell per character) instead of being lost.
        update(0, 0, kWidth, kHeight);
    } else {
        // Sent with the full text before the cell cuts itself down to the first character, or the
        // further characters would be lost.
        emit itemFinishedInput(text, charsRemoved);
        m_filtering = true;
        m_textItem->setPlainText(first);
        m_filtering = false;
        showCharacter(first);
        m_hint->hide();
        update(0, 0, kWidth, kHeight);
    }
}

// Draws background, grid, labels and reading, and also brings the reading box in line with the
// number of readings. The strokes are drawn by the child item.
void LmGraphicsSingleHanziItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    painter->fillRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), Qt::white);
    const QColor grid(0, 178, 176);
    painter->setPen(QPen(grid, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(kGrid);
    QPen dashed(grid, 1, Qt::CustomDashLine);
    dashed.setDashPattern({5, 4, 5, 4});
    painter->setPen(dashed);
    // The centre of the grid is (113, 134); the dashed cross goes through it.
    const int midY = int(kGrid.center().y());
    const int midX = int(kGrid.center().x());
    painter->drawLine(int(kGrid.left()), midY, int(kGrid.right()), midY);
    painter->drawLine(midX, int(kGrid.top()), midX, int(kGrid.bottom()));

    QFont small = painter->font();
    small.setPixelSize(14);
    painter->setFont(small);
    painter->setPen(Qt::black);
    // Not clipped, because a translated label can be wider than the 60 given here;
    // placeAnimationButtons leaves room for it.
    painter->drawText(QRectF(24, 234, 60, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                      tr("strokes:") + QString::number(m_strokeCount));
    painter->drawText(QRectF(24, 258, 60, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                      tr("radical:") + (m_radical.isEmpty() ? tr("null") : m_radical));

    // A single reading is drawn as text, and a box left over from an earlier character is hidden.
    if (readingCount() < 2) {
        if (m_boxProxy)
            m_boxProxy->hide();
        QFont big = painter->font();
        big.setPixelSize(28);
        painter->setFont(big);
        painter->drawText(QRectF(38, 3, 150, 41), Qt::AlignCenter, m_reading);
    } else {
        // Changing the alignment alters the model, and no signal of the box should reach
        // onPlayAudioFile in the middle of painting.
        const QSignalBlocker block(m_box);
        if (auto* model = qobject_cast<QStandardItemModel*>(m_box->model())) {
            for (int i = 0; i < model->rowCount(); ++i) {
                // Changes are made only where something differs. Setting alignment, position or
                // visibility each time would ask for a new paint from within paint and keep the
                // cell repainting.
                if (model->item(i) && model->item(i)->textAlignment() != Qt::AlignCenter)
                    model->item(i)->setTextAlignment(Qt::AlignCenter);
            }
        }
        if (m_boxProxy->pos() != QPointF(58, 0.5))
            m_boxProxy->setPos(58, 0.5);
        if (!m_boxProxy->isVisible())
            m_boxProxy->show();
    }

    // Without stroke data the character is drawn as a glyph, in the writing font if it loaded,
    // otherwise in the painter's own font.
    if (m_drawing->strokes().isEmpty()) {
        QFont glyph = painter->font();
        const QString family = LmHanziTextItem::writingFamily();
        if (!family.isEmpty())
            glyph.setFamily(family);
        glyph.setPixelSize(110);
        painter->setFont(glyph);
        // Follows the faded state that setHandWriting gives the drawing, so the glyph also turns
        // into a pale model. The restore at the end resets the opacity.
        if (m_drawing->isFaded())
            painter->setOpacity(0.3);
        painter->drawText(kGrid, Qt::AlignCenter, m_character);
        m_strokeCount = 0;
    }
    painter->restore();
}
