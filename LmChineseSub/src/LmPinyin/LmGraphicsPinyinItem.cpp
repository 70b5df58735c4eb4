/*
 * Shows a card with a line of pinyin on four writing lines and turns accepted edits into undo
 * steps. Edits arrive through the document's signals at onCheckInput(), which strips refused
 * characters, and at onChangeItemWidth(), which lays out the card, looks up the tone forms and
 * calls commit(). onShowTones() opens or closes a row of tone items on the right, and
 * onMarkPinyinTone() puts a chosen form into the text line. Program-made changes are marked by
 * flags: m_recording off silences commit(), while m_replacing on or m_processNext off limits
 * onChangeItemWidth() to layout. The flags must be set before the text changes, because the
 * signals arrive during that call.
 */
#include "LmGraphicsPinyinItem.h"

#include "LmChineseLog.h"
#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsPinyinToneItem.h"
#include "LmGraphicsTextItem.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmPinyinCharacter.h"
#include "LmScenario.h"

#include <QAbstractTextDocumentLayout>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

namespace {
const QString kIconDir = QStringLiteral(":/chinesesub/res/imgs/icon_img/");
// Both buttons use this height and are centred, so they occupy the same place on the card.
constexpr int kButtonY = 142;

// Letters, the tone-marked vowels, the blank and a little punctuation.
bool isAllowed(QChar c)
{
    // The test looks at one QChar at a time, so the marked vowels must be single precomposed
    // characters. A plain letter followed by a combining mark loses the mark. Digits and line
    // breaks are refused as well.
    static const QString extra = QStringLiteral(",.?\"' !%&:;`") + QString::fromUtf8("āáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜńňǹ");
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || extra.contains(c);
}

// Lets onChangeItemWidth() recognise text that onCheckInput() has yet to strip, so that a refused
// character never reaches the analyser or an undo step.
bool hasRefused(const QString& text)
{
    for (const QChar c : text)
        if (!isAllowed(c))
            return true;
    return false;
}

// Typed "lv" is analysed and recorded as "lü", while the text line itself keeps the v. Only the
// small letter is replaced.
QString withUmlaut(QString text)
{
    return text.replace(QLatin1Char('v'), QChar(0x00FC));
}
} // namespace

// ------------------------------------------------------------ undo command

LmGraphicsPinyinItemUndoCommand::LmGraphicsPinyinItemUndoCommand(LmGraphicsPinyinItem* item, const QString& oldText,
                                                                 const QString& newText)
    : m_item(item), m_old(oldText), m_new(newText)
{
    // An item that is in no scene, or in a scene of another class, gives a null scene here.
    if (item)
        setLmScene(dynamic_cast<LmCoreGraphicsScene*>(item->QGraphicsItem::scene()));
}

void LmGraphicsPinyinItemUndoCommand::redo()
{
    // The first call is swallowed whole, the base class's redo() included. Later calls put the new
    // text back through setPinyinFullText(), which records no step of its own.
    if (m_first) {
        // Pushed after the change is on screen.
        m_first = false;
        return;
    }
    if (m_item)
        m_item->setPinyinFullText(m_new);
    LmUndoCommand::redo();
}

void LmGraphicsPinyinItemUndoCommand::undo()
{
    if (m_item)
        m_item->setPinyinFullText(m_old);
    LmUndoCommand::undo();
}

// ------------------------------------------------------------ item

LmGraphicsPinyinItem::LmGraphicsPinyinItem(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    m_textLine = new LmGraphicsTextItem(this);
    m_strokeButton = new LmDelegateButton(kIconDir + QStringLiteral("icon_pinyin_uncontinuation.svg"), parent, this, 2);
    m_toneButton = new LmDelegateButton(kIconDir + QStringLiteral("icon_pinyin_untone.svg"), parent, this, 2);
    m_analyser = new LmPinyinCharacter(this);
    // The 58 is twice the side margin of 29 at which the grid is placed at the end of this
    // constructor.
    m_grid = new LmGraphicsPinyinDrawItem(m_width - 58, (m_height - 40) / 5 * 3 + 2, this);
    m_hint = new QGraphicsSimpleTextItem(this);
    m_delegate = new LmGraphicsItemDelegate(this, nullptr, 0x14A0);
    setDelegate(m_delegate);
    m_delegate->setMinSize(QSizeF(50, 50));
    setData(5, 2);
    setData(13, true);
    setData(14, true);
    setData(16, true);
    setData(26, true);
    setData(22, false);
    // Without ItemSendsGeometryChanges Qt does not report position changes to itemChange(), and
    // the delegate would not see them.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setUuid(QUuid::createUuid());
    setCommonRightMenuType(int(0xffdfffff));
    setAcceptHoverEvents(true);

    loadPinyinDictionaries();

    QFont hintFont = m_hint->font();
    hintFont.setPixelSize(14);
    m_hint->setFont(hintFont);
    m_hint->setBrush(QColor(QStringLiteral("#999999")));
    retranslateHint();
    connect(LmMainController::getInstance(), &LmMainController::sigLanguageSwitched, this,
            &LmGraphicsPinyinItem::retranslateHint);

    // One keystroke can reach onChangeItemWidth() twice, by a changed size and through
    // onCheckInput(). The second pass adds no undo step, because commit() finds the text equal to
    // m_committed.
    connect(m_textLine->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &LmGraphicsPinyinItem::onChangeItemWidth);
    connect(m_textLine->document(), &QTextDocument::contentsChange, this, &LmGraphicsPinyinItem::onCheckInput);
    connect(m_textLine, &LmGraphicsTextItem::showPinyinTip, this, &LmGraphicsPinyinItem::onShowTip);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    QTextCursor all(m_textLine->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(centred);
    const qreal cx = boundingRect().center().x();
    m_textLine->setPos(cx - m_textLine->boundingRect().width() / 2, 8);

    connect(m_strokeButton, &LmDelegateButton::clicked, this, &LmGraphicsPinyinItem::onDrawStrokes);
    // Starts hidden and disabled, since the tone button takes the same place.
    m_strokeButton->setButtonSize(39, 20);
    m_strokeButton->setPos(cx - 39 / 2.0, kButtonY);
    m_strokeButton->setEnabled(false);
    m_strokeButton->hide();

    connect(m_toneButton, &LmDelegateButton::clicked, this, &LmGraphicsPinyinItem::onShowTones);
    m_toneButton->setButtonSize(39, 20);
    m_toneButton->setPos(cx - 39 / 2.0, kButtonY);
    m_toneButton->setEnabled(false);

    connect(m_grid, &LmGraphicsPinyinDrawItem::enableTextItem, m_textLine, &LmGraphicsTextItem::onEnableTextItem);
    m_grid->setPos(29, (m_height - 40) / 5 - 2);
}

// Sets the text first and centres afterwards, because each translation has its own width. The
// constructor calls it once, and later calls come from the language signal.
void LmGraphicsPinyinItem::retranslateHint()
{
    m_hint->setText(tr("Double click to enter \n Supports spaces and case"));
    const QRectF h = m_hint->boundingRect();
    m_hint->setPos(m_width / 2 - h.width() / 2, 77 - h.height() / 2 - 4);
}

LmGraphicsPinyinItem::~LmGraphicsPinyinItem() = default;

QString LmGraphicsPinyinItem::exportName() const
{
    return QString::fromLatin1(LmChineseKind::PinyinElement);
}

QString LmGraphicsPinyinItem::animationTypeName() const
{
    return tr("Pinyin");
}

// Covers the tone row too, since m_width grows while the row is open.
QRectF LmGraphicsPinyinItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void LmGraphicsPinyinItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(QColor(215, 215, 215));
    // The half-pixel inset puts the one-pixel frame wholly inside boundingRect(): its pen covers 0
    // to 1 at the left and ends at m_width on the right.
    const QRectF card(0.5, 0.5, m_width - 1, m_height - 1);
    painter->fillRect(card, Qt::white);
    painter->drawRect(card);
    const QColor line(0, 178, 176);
    painter->setPen(QPen(line, 3));
    // The outer two of the four lines are 3 thick and the inner two 1. They end at m_width - 21,
    // so they stretch along with the open tone row.
    painter->drawLine(QLineF(21, 23, m_width - 21, 23));
    painter->drawLine(QLineF(21, 131, m_width - 21, 131));
    painter->setPen(QPen(line, 1));
    painter->drawLine(QLineF(21, 56, m_width - 21, 56));
    painter->drawLine(QLineF(21, 92, m_width - 21, 92));
    painter->restore();
}

QVariant LmGraphicsPinyinItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = value;
    // The delegate sees the change first, and the value it returns is what the base class
    // receives.
    if (m_delegate)
        v = m_delegate->itemChange(change, value);
    // Qt requires both items to be in the same scene before one can filter the other's events, so
    // the filter is installed on entering a scene and not in the constructor.
    if (change == ItemSceneHasChanged && QGraphicsItem::scene())
        m_textLine->installSceneEventFilter(this);
    return QGraphicsObject::itemChange(change, v);
}

bool LmGraphicsPinyinItem::eventFilter(QObject* watched, QEvent* event)
{
    return QGraphicsObject::eventFilter(watched, event);
}

bool LmGraphicsPinyinItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // The text stays one line.
    if (watched == m_textLine && event->type() == QEvent::KeyPress) {
        // Only key presses are stopped here. A pasted line break arrives as text, and
        // onCheckInput() removes it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return false;
}

void LmGraphicsPinyinItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    qCDebug(lmChineseLog) << "this is PinyinItem hoverEnterEvent";
    QGraphicsObject::hoverEnterEvent(event);
    for (LmGraphicsPinyinToneItem* t : qAsConst(m_toneItems))
        t->setHover(event->pos());
}

void LmGraphicsPinyinItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseDoubleClickEvent(event);
    const QPointF p = event->pos();
    // Editing starts only from the writing area. A double click in the margins or at the height of
    // the buttons is left to the base class.
    if (p.x() > 29 && p.x() < m_width - 29 && p.y() > 40 && p.y() < 131) {
        // The editable flag also matters to onChangeItemWidth(), which moves the card into view
        // only while the text can be edited.
        m_textLine->setTextInteractionFlags(Qt::TextEditorInteraction);
        if (LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
            m_textLine->showKeyboard();
        else
            m_textLine->setFocus(Qt::OtherFocusReason);
        m_hint->hide();
    }
}

void LmGraphicsPinyinItem::setToneIcon(const QString& name)
{
    m_toneButton->setFileName(kIconDir + name);
}

void LmGraphicsPinyinItem::deleteToneItems()
{
    // A tone item may be in the middle of its mark button's click.
    for (LmGraphicsPinyinToneItem* t : qAsConst(m_toneItems)) {
        // deleteLater() acts only once control returns to the event loop, so hiding takes the item
        // off the screen at once.
        t->hide();
        t->deleteLater();
    }
    m_toneItems.clear();
}

// Used by undo and redo to put a text on the card. Recording is off meanwhile, as otherwise
// undoing a step would push a new one.
void LmGraphicsPinyinItem::setPinyinFullText(const QString& text)
{
    m_recording = false;
    m_textLine->setPlainText(text);
    // Replacing the text leaves the cursor at the start. It is moved to the end so that typing can
    // go on there.
    QTextCursor c = m_textLine->textCursor();
    c.movePosition(QTextCursor::End);
    m_textLine->setTextCursor(c);
    // Processed like a typed change, whether or not the size changed.
    onChangeItemWidth(QSizeF());
    m_recording = true;
    // The step now on screen is the last committed one.
    m_committed = m_currentText;
}

void LmGraphicsPinyinItem::onShowTip()
{
    m_hint->show();
}

// Checks the whole text and not just the part that changed, so pasted text is covered too. Clean
// text goes straight on to onChangeItemWidth().
void LmGraphicsPinyinItem::onCheckInput()
{
    const QTextCursor cursor = m_textLine->textCursor();
    if (cursor.position() == 0)
        return;
    const QString text = m_textLine->toPlainText();
    QString kept;
    // Index of the first refused character, which is also where the cursor goes afterwards. For
    // "ma5n" it is 2, kept is "man", and the cursor ends up between a and n.
    int firstBad = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (isAllowed(text.at(i)))
            kept += text.at(i);
        else if (firstBad < 0)
            firstBad = i;
    }
    if (firstBad < 0) {
        onChangeItemWidth(QSizeF());
        return;
    }
    // Setting the text fires the document's signals again from inside this handler. With the flag
    // on, such a nested pass only lays out the card, and the call at the end analyses the final
    // text.
    m_replacing = true;
    m_textLine->document()->setPlainText(kept);
    m_replacing = false;
    QTextCursor c = m_textLine->textCursor();
    c.setPosition(qMin(firstBad, kept.size()));
    m_textLine->setTextCursor(c);
    onChangeItemWidth(QSizeF());
}

// Pushes one step from the last committed text to the current one, for example from "m" to "ma".
// Repeated calls with the same text do nothing, so callers need not check for a change.
void LmGraphicsPinyinItem::commit()
{
    if (!m_recording || m_currentText == m_committed)
        return;
    // Without a main view no step is pushed, but m_committed still moves on. The command has to be
    // built before that, because it takes the old text from m_committed.
    if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
        view->pushUndoCommand(new LmGraphicsPinyinItemUndoCommand(this, m_committed, m_currentText), true);
    m_committed = m_currentText;
}

// The central handler for changed text: it sizes the card, then updates the buttons and tone
// forms, then commits. The size argument is not used, so the other methods call it directly with
// an empty one. Layout always runs, while the analysis can be skipped.
void LmGraphicsPinyinItem::onChangeItemWidth(QSizeF)
{
    if (m_baseWidth < m_width)
        m_width = m_baseWidth;
    prepareGeometryChange();
    const qreal textWidth = m_textLine->boundingRect().width();
    // 58 is the two side margins, and 172 is the smallest card. Text up to 114 wide keeps 172, and
    // text 200 wide gives 258.
    m_width = int(qMax(textWidth + 58, 172.0));
    // Width of the card without its tone row. It is also the width of one place in that row.
    m_baseWidth = m_width;
    const qreal cx = m_width / 2.0;
    m_textLine->setPos(cx - textWidth / 2, m_textLine->pos().y());
    m_strokeButton->setPos(cx - m_strokeButton->buttonSize().width() / 2, kButtonY);
    m_toneButton->setPos(cx - m_toneButton->buttonSize().width() / 2, kButtonY);
    // Typing widens the card to the right: near the screen's edge it moves
    // in so that what is typed shows.
    if (m_textLine->textInteractionFlags() & Qt::TextEditable)
        LmInsertPlacement::keepShown(this);

    if (!m_processNext || m_replacing || hasRefused(m_textLine->toPlainText())) {
        // A tone being set, the text being replaced (which passes through
        // an empty document), or a refused character about to be dropped by
        // the input check: nothing to analyse or record.
        m_delegate->update();
        update();
        // The flag holds off a single pass only, so the next change of text is analysed again.
        if (!m_processNext)
            m_processNext = true;
    } else {
        m_currentText = withUmlaut(m_textLine->toPlainText());
        if (m_currentText.isEmpty()) {
            deleteToneItems();
            m_strokeButton->setFileName(kIconDir + QStringLiteral("icon_pinyin_uncontinuation.svg"));
            setToneIcon(QStringLiteral("icon_pinyin_untone.svg"));
            m_strokeButton->setEnabled(false);
            m_toneButton->setEnabled(false);
            m_tonesShown = false;
        } else {
            if (m_currentText.contains(QLatin1Char(' '))) {
                // Two syllables or more: no tone forms and no row.
                setToneIcon(QStringLiteral("icon_pinyin_untone.svg"));
                m_toneButton->setEnabled(false);
                m_strokeButton->hide();
                deleteToneItems();
                m_tonesShown = false;
            } else {
                // If the row was open it is rebuilt for the new syllable, which widens m_width
                // again after the layout above.
                updateToneForms(m_currentText);
            }
            m_hint->hide();
        }
        // Clearing the card is a step too, so the committed text always
        // matches the screen.
        commit();
    }
    m_delegate->update();
    m_delegate->update();
    update(0, 0, m_width, m_height);
}

// Takes the tone forms from the first result only. If the syllable is not valid, the tone button
// is switched off and an open row is closed.
void LmGraphicsPinyinItem::updateToneForms(const QString& text)
{
    m_analyser->analyseSyllable(text);
    const QList<PinyinSyllableResult> results = m_analyser->syllableResults();
    if (!results.isEmpty() && results.first().valid) {
        setToneIcon(QStringLiteral("icon_pinyin_tone.svg"));
        m_toneButton->setEnabled(true);
        m_toneForms = results.first().tonedForms;
        // onShowTones() toggles, so the flag is cleared first to make the call end with the row
        // open, now showing the new forms.
        if (m_tonesShown) {
            m_tonesShown = false;
            onShowTones(true);
        }
        return;
    }
    setToneIcon(QStringLiteral("icon_pinyin_untone.svg"));
    m_toneButton->setEnabled(false);
    m_tonesShown = false;
    deleteToneItems();
    prepareGeometryChange();
    m_width = qMax(m_width - 4 * m_baseWidth, m_baseWidth);
    m_delegate->update();
    update();
}

// Toggles the row, and the button's argument is ignored. Old items are removed in either
// direction, so a row is never built on top of another. The forms must already be in m_toneForms.
void LmGraphicsPinyinItem::onShowTones(bool)
{
    deleteToneItems();
    m_tonesShown = !m_tonesShown;
    // Must come before m_width changes, because boundingRect() is built from it and the scene has
    // to know the old area.
    prepareGeometryChange();
    if (!m_tonesShown) {
        setToneIcon(QStringLiteral("icon_pinyin_tone.svg"));
        // With a base of 172 and four forms the open card is 860 wide, and 860 - 688 gives 172
        // again. With fewer forms the difference falls below the base, and qMax() holds it there.
        m_width = qMax(m_width - 4 * m_baseWidth, m_baseWidth);
        returnFromTones();
    } else {
        setToneIcon(QStringLiteral("icon_pinyin_tone_pressed.svg"));
        for (int k = 0; k < m_toneForms.size(); ++k) {
            auto* t = new LmGraphicsPinyinToneItem(this);
            connect(t, &LmGraphicsPinyinToneItem::pinyinToneBtnClicked, this, &LmGraphicsPinyinItem::onMarkPinyinTone);
            t->setToneData(m_textLine->toPlainText(), m_toneForms.at(k), k, m_baseWidth);
            // m_width is still the width without the new items here and grows only after the loop.
            // From a closed card of 172 the items stand at 172, 344, 516 and 688.
            t->setPos(m_width + m_baseWidth * k, 20);
            m_toneItems << t;
        }
        m_width += m_baseWidth * m_toneForms.size();
        m_processNext = true;
        // The row grows to the right: near the screen's edge the card moves
        // in so that every tone shows (and back when the row closes).
        m_beforeTones = pos();
        LmInsertPlacement::keepShown(this);
        // Remembered so that returnFromTones() can tell whether the card has been moved again
        // since.
        m_forTones = pos();
        m_movedForTones = m_forTones != m_beforeTones;
    }
    m_delegate->update();
    update();
}

// If the card was moved while the row was open, pos() no longer equals m_forTones and the card
// stays where it was put. The flag is cleared either way, so an old position is not used twice.
void LmGraphicsPinyinItem::returnFromTones()
{
    // The card does not jump: where the tone row moved it in, it goes back
    // to where it stood, beside what it stood beside.
    if (m_movedForTones && pos() == m_forTones)
        setPos(m_beforeTones);
    m_movedForTones = false;
}

// Replaces the text with the chosen form. The index is checked against m_toneForms, and one out of
// range changes nothing.
void LmGraphicsPinyinItem::onMarkPinyinTone(int index)
{
    if (index < 0 || index >= m_toneForms.size())
        return;
    const QString form = m_toneForms.at(index);
    // Both flags keep the signals fired by setPlainText() from analysing or recording the form.
    // The remaining work is done by hand below, in a fixed order.
    m_processNext = false;
    m_replacing = true;
    m_textLine->setPlainText(form);
    m_replacing = false;
    deleteToneItems();
    setToneIcon(QStringLiteral("icon_pinyin_tone.svg"));
    m_toneButton->setEnabled(true);
    m_tonesShown = false;
    prepareGeometryChange();
    m_width = qMax(m_width - 4 * m_baseWidth, m_baseWidth);
    returnFromTones();
    // The form is a step of its own (from the toneless text), whether or
    // not the text's size changed; the forms stay the syllable's.
    m_processNext = true;
    // Set directly, because the analysis that normally fills it was held off. commit() compares
    // this value with m_committed.
    m_currentText = withUmlaut(form);
    commit();
    m_delegate->update();
    update();
}

void LmGraphicsPinyinItem::onDrawStrokes(bool)
{
    m_analyser->loadLetterStrokes(m_textLine->toPlainText());
    // The grid is given new stroke objects, not the pointers that the analyser holds.
    QList<HanziStroke*> copies;
    for (HanziStroke* s : m_analyser->strokes())
        copies << new HanziStroke(*s);
    m_grid->setStrokes(copies);
    m_grid->setZValue(m_grid->zValue() + 10);
    m_grid->show();
    m_grid->playStrokes(1);
}

// Does nothing without a document and an element to write to. The text is saved as it stands in
// the text line, so a typed v stays a v in the file.
void LmGraphicsPinyinItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(QStringLiteral("extendInfo"));
    info.setAttribute(QStringLiteral("text"), m_textLine->toPlainText());
    info.setAttribute(QStringLiteral("status"), m_tonesShown ? QStringLiteral("true") : QStringLiteral("false"));
    // Joined as in "mā_má_mǎ_mà" and split at the same sign on import. The underscore is not a
    // character that the card accepts as input.
    info.setAttribute(QStringLiteral("tonelist"), m_toneForms.join(QLatin1Char('_')));
    element->appendChild(info);
}

void LmGraphicsPinyinItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    const QDomElement info = element->firstChildElement(QStringLiteral("extendInfo"));
    // Read before the text is set, because onChangeItemWidth() below reopens the row for a valid
    // syllable when this flag is on. An empty text or one with a space clears it again.
    m_tonesShown = info.attribute(QStringLiteral("status")) == QLatin1String("true");
    // If there is no extendInfo element the attributes read as empty: the text is cleared, the
    // hint shows and the row stays closed.
    const QString text = info.attribute(QStringLiteral("text"));
    // Loading is not an undo step.
    m_recording = false;
    m_textLine->document()->setPlainText(text);
    onChangeItemWidth(QSizeF());
    m_recording = true;
    // The loaded text becomes the starting point, so the first undo step after loading leads back
    // to it.
    m_committed = m_currentText;
    m_hint->setVisible(text.isEmpty());
    const QString toneList = info.attribute(QStringLiteral("tonelist"));
    if (!toneList.isEmpty()) {
        // The saved forms take the place of those the analysis has just found.
        m_toneForms = toneList.split(QLatin1Char('_'));
        setToneIcon(m_tonesShown ? QStringLiteral("icon_pinyin_tone_pressed.svg")
                                 : QStringLiteral("icon_pinyin_tone.svg"));
        m_toneButton->setEnabled(true);
    }
    m_delegate->update();
    update();
    LmItem::importItemXml(doc, element, resDir);
}

// The copy has no parent and is in no scene, so placing it is up to the caller. It carries the
// uuid of its source in place of the new one its constructor made.
LmItem* LmGraphicsPinyinItem::deepCopy() const
{
    auto* copy = new LmGraphicsPinyinItem(nullptr);
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    copy->setUuid(uuid());
    return copy;
}

void LmGraphicsPinyinItem::copyItemParameters(LmItem* target) const
{
    auto* to = dynamic_cast<LmGraphicsPinyinItem*>(target);
    // A target of another class is left untouched.
    if (!to)
        return;
    to->setPos(pos());
    to->setTransform(transform());
    to->setSourceUrl(sourceUrl());
    to->m_tonesShown = m_tonesShown;
    to->m_toneForms = m_toneForms;
    // Filling the copy is not an edit, so no step is pushed. m_committed is then brought level
    // with the copied text, and the copy's first edit is measured from there.
    to->m_recording = false;
    to->m_textLine->setPlainText(m_textLine->toPlainText());
    to->onChangeItemWidth(QSizeF());
    to->m_recording = true;
    to->m_committed = to->m_currentText;
    const QVariantMap link = m_delegate->getSuperLinkInfo();
    if (!link.isEmpty())
        to->m_delegate->setSuperLinkInfo(link, false);
    // Testing the joined text and not the list itself makes a list with one empty string count as
    // having no forms.
    if (!to->m_toneForms.join(QLatin1Char('_')).isEmpty()) {
        if (to->m_tonesShown) {
            to->setToneIcon(QStringLiteral("icon_pinyin_tone_pressed.svg"));
            to->m_tonesShown = false;
            to->onShowTones(true);
        } else {
            to->setToneIcon(QStringLiteral("icon_pinyin_tone.svg"));
        }
        to->m_toneButton->setEnabled(true);
    }
    to->m_delegate->update();
    to->update();
    // The hint belongs to an empty card only, so it follows the copied text and not the visibility
    // it has in the source.
    to->m_hint->setVisible(to->m_textLine->toPlainText().isEmpty());
}
