/*
 * Keeps a word as a row of one-character cells, with its text, readings, undo history and pop-up
 * controls in step. Typing reaches onInputTextParser, which adds or removes cells; handwriting
 * candidates go through the list to onHanziDisplay. Edits end in commitText, which compares m_text
 * with m_committed and pushes an undo command on a difference. Undo, redo and multi-character
 * input rebuild the row through onSetItemFullText, while import and copying build it themselves.
 * Slots that serve a cell find it through sender() and its place in m_cells, so a cell outside the
 * row is ignored by the text and reading slots.
 */
#include "LmGraphicsHanziItem.h"

#include "LmCandidateItems.h"
#include "LmCheckDelegateButton.h"
#include "LmChineseLog.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsSingleHanziItem.h"
#include "LmGraphicsView.h"
#include "LmHanziDatabase.h"
#include "LmMainController.h"
#include "LmScenario.h"
#include "LmTextKit.h"
#include "LmTonePlayer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUuid>

namespace {
const QString kWriteIcon = QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_write.svg");
const QString kUnwriteIcon = QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_unwrite.svg");
constexpr int kCellWidth = LmGraphicsSingleHanziItem::kWidth;
} // namespace

// ------------------------------------------------------------ delegate

LmGraphicsHanziItemDelegate::LmGraphicsHanziItemDelegate(LmGraphicsHanziItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags), m_item(item)
{
}

void LmGraphicsHanziItemDelegate::buildButtons()
{
    // Built once per set of controls; freeControls clears the pointer, and the next call makes a
    // new button.
    if (!m_write) {
        m_write = new LmCheckDelegateButton(kUnwriteIcon, delegated(), nullptr, Qt::BottomRightSection);
        m_write->setCheckedFileName(kWriteIcon);
        addButton(m_write);
        connect(m_write, &LmDelegateButton::clicked, this, [this](bool checked) {
            m_checked = checked;
            m_item->setWriteMode(m_checked);
        });
        // Gives a newly built button the state remembered from before the controls were freed.
        m_write->setChecked(m_checked);
    }
    LmGraphicsItemDelegate::buildButtons();
}

// The button pointer is dropped here, but m_checked stays, so the write state outlives the button.
void LmGraphicsHanziItemDelegate::freeControls()
{
    LmGraphicsItemDelegate::freeControls();
    m_write = nullptr;
}

void LmGraphicsHanziItemDelegate::setChecked(bool checked)
{
    m_checked = checked;
    if (m_write)
        m_write->setChecked(checked);
}

// ------------------------------------------------------------ undo command

LmGraphicsHanziItemUndoCommand::LmGraphicsHanziItemUndoCommand(LmGraphicsHanziItem* item, const QString& oldText,
                                                               const QString& newText)
    : m_item(item), m_old(oldText), m_new(newText)
{
    if (item)
        setLmScene(dynamic_cast<LmCoreGraphicsScene*>(item->QGraphicsItem::scene()));
}

// onSetItemFullText also sets m_committed to the restored text, so neither redo nor undo pushes a
// further command.
void LmGraphicsHanziItemUndoCommand::redo()
{
    if (m_first) {
        // Pushed after the change is on screen.
        m_first = false;
        return;
    }
    if (m_item)
        m_item->onSetItemFullText(m_new);
    LmUndoCommand::redo();
}

void LmGraphicsHanziItemUndoCommand::undo()
{
    if (m_item)
        m_item->onSetItemFullText(m_old);
    LmUndoCommand::undo();
}

// ------------------------------------------------------------ item

LmGraphicsHanziItem::LmGraphicsHanziItem(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    // Read at construction; it decides which cell signals createCell connects and whether
    // setWriteMode makes a candidate list.
    m_scenario = LmMainController::getInstance()->getScenarioType();
    m_delegate = new LmGraphicsHanziItemDelegate(this, nullptr, 0x14A0);
    setDelegate(m_delegate);
    m_delegate->setMinSize(QSizeF(50, 50));
    setData(5, 2);
    setData(13, true);
    // onChangeItemMove later overwrites this entry with the status a cell reports on a press.
    setData(16, true);
    setData(26, true);
    setData(22, false);
    // Without ItemSendsGeometryChanges, Qt would not report position changes to itemChange, and
    // the delegate would not get to see them.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setCommonRightMenuType(int(0xffdfffff));
    setUuid(QUuid::createUuid());
}

LmGraphicsHanziItem::~LmGraphicsHanziItem() = default;

QString LmGraphicsHanziItem::exportName() const
{
    return QString::fromLatin1(LmChineseKind::HanziElement);
}

QString LmGraphicsHanziItem::animationTypeName() const
{
    return tr("Character");
}

QRectF LmGraphicsHanziItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void LmGraphicsHanziItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(QPen(QColor(215, 215, 215), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(0.5, 0.5, m_width - 1, m_height - 1));
}

// The delegate sees a change first and may alter the value that the base class then receives. A
// selection change also shows or hides the tone button.
QVariant LmGraphicsHanziItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = value;
    if (m_delegate)
        v = m_delegate->itemChange(change, value);
    if (change == ItemSelectedHasChanged)
        updateTonePlayButton();
    return QGraphicsObject::itemChange(change, v);
}

void LmGraphicsHanziItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseDoubleClickEvent(event);
    // The point is in this item's coordinates, not in those of the cell, and is offered to the
    // cells one after another.
    for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells))
        cell->beginTextInputAt(event->pos());
}

// Returns a connected child that is neither placed nor in m_cells; the caller inserts it. Until
// then indexOfSender gives -1 for it, which callers use to fill a cell without its signals
// counting as edits.
LmGraphicsSingleHanziItem* LmGraphicsHanziItem::createCell()
{
    auto* cell = new LmGraphicsSingleHanziItem(this);
    connect(cell, &LmGraphicsSingleHanziItem::itemFinishedInput, this, &LmGraphicsHanziItem::onInputTextParser);
    connect(cell, &LmGraphicsSingleHanziItem::itemChangedCurrentInput, this, &LmGraphicsHanziItem::onChangCurrentText);
    connect(cell, &LmGraphicsSingleHanziItem::currentToneChanged, this, &LmGraphicsHanziItem::onChangToneVector);
    connect(cell, &LmGraphicsSingleHanziItem::singleTonePlaySignal, this, &LmGraphicsHanziItem::onPlaySigleTone);
    connect(cell, &LmGraphicsSingleHanziItem::singleClearAllFocus, this, &LmGraphicsHanziItem::onClearAllFoucs);
    // Handwriting signals are connected in the classing scenario alone.
    if (m_scenario == LmScenarioClassing) {
        connect(cell, &LmGraphicsSingleHanziItem::mousePressSignal, this, &LmGraphicsHanziItem::onChangeItemMove);
        connect(cell, &LmGraphicsSingleHanziItem::setRecognizerResultDataSignal, this,
                &LmGraphicsHanziItem::onSetTextListItemDatas);
        connect(cell, &LmGraphicsSingleHanziItem::disEnableHandWriting, this, &LmGraphicsHanziItem::setWriteMode);
    }
    return cell;
}

// An index outside the row is ignored. The cell leaves the row and is cut off from this item at
// once but deleted later, because the call can come from a slot that is handling that very cell's
// signal. Hiding it covers the time until then.
void LmGraphicsHanziItem::removeCell(int index)
{
    if (index < 0 || index >= m_cells.size())
        return;
    LmGraphicsSingleHanziItem* cell = m_cells.takeAt(index);
    cell->disconnect(this);
    cell->hide();
    cell->deleteLater();
}

void LmGraphicsHanziItem::clearCells()
{
    while (!m_cells.isEmpty())
        removeCell(m_cells.size() - 1);
}

void LmGraphicsHanziItem::ensureTonePlayButton()
{
    if (m_tonePlay)
        return;
    m_tonePlay = new LmTonePlayItem(this);
    m_tonePlay->hide();
    connect(m_tonePlay, &LmTonePlayItem::tonePlayItemClicked, this, &LmGraphicsHanziItem::playTones);
}

// Expects an empty row: the callers have removed the old cells. It leaves m_width alone, which
// layoutCells sets.
void LmGraphicsHanziItem::addFirstCell()
{
    m_cells.insert(0, createCell());
    m_cells.first()->setPos(0, 0);
    ensureTonePlayButton();
    m_delegate->update();
    update();
}

void LmGraphicsHanziItem::layoutCells()
{
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setPos(i * m_cells.at(i)->boundingRect().width(), 0);
    // Has to come before m_width changes, so that the scene can drop the old bounds from its
    // index.
    prepareGeometryChange();
    // An empty row still counts as one cell wide.
    m_width = kCellWidth * qMax(1, m_cells.size());
    m_delegate->update();
    update();
}

void LmGraphicsHanziItem::commitText()
{
    if (m_committed == m_text)
        return;
    // The command takes the old text from m_committed, so that field is updated afterwards.
    // Without a main view the change is taken over with no undo step.
    if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
        view->pushUndoCommand(new LmGraphicsHanziItemUndoCommand(this, m_committed, m_text), true);
    m_committed = m_text;
}

// Reads the text back from what the cells hold as typed, in row order, so it has to run after
// cells were added or removed.
void LmGraphicsHanziItem::rebuildText()
{
    QString text;
    for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells))
        text += cell->typedFirstCharacter();
    m_text = text;
    commitText();
    updateTonePlayButton();
}

void LmGraphicsHanziItem::updateTonePlayButton()
{
    if (m_cells.size() < 2) {
        if (m_tonePlay)
            m_tonePlay->hide();
    } else {
        ensureTonePlayButton();
        const QRectF r = m_tonePlay->boundingRect();
        // Left of the item with a gap of 14, and flush with its lower edge. The button is 30 x 30,
        // which gives x = -44.
        m_tonePlay->setPos(-(r.width() + 14), m_height - r.height());
        // Shown while the item is selected: the readings of the whole word.
        m_tonePlay->setVisible(isSelected());
    }
    if (m_delegate)
        m_delegate->update();
    update();
}

// Switching on lists the whole row in m_pending as still to be written: three cells give {0, 1,
// 2}. Switching off leaves that list as it is and hides the candidates.
void LmGraphicsHanziItem::setWriteMode(bool on)
{
    m_delegate->setChecked(on);
    if (!on) {
        for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells))
            cell->setHandWriting(false);
        if (m_list)
            m_list->hide();
        return;
    }
    for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells))
        cell->setHandWriting(true);
    m_pending.clear();
    for (int i = 0; i < m_cells.size(); ++i)
        m_pending << i;
    // The list is created on first use and then kept; slots that use it test for null because
    // write mode may not have been entered yet.
    if (m_scenario == LmScenarioClassing && !m_list) {
        m_list = new LmTextListItem(this);
        m_list->hide();
        connect(m_list, &LmTextListItem::singleTextItemClicked, this, &LmGraphicsHanziItem::onHanziDisplay);
        connect(m_list, &LmTextListItem::singleQuitButtonCLicked, this, &LmGraphicsHanziItem::onQuitTextListItem);
    }
}

// Valid only directly inside a slot called by a cell's signal. In a plain call sender() is null,
// the cast gives null and the result is -1.
int LmGraphicsHanziItem::indexOfSender() const
{
    return m_cells.indexOf(qobject_cast<LmGraphicsSingleHanziItem*>(sender()));
}

QStringList LmGraphicsHanziItem::cellReadings() const
{
    QStringList readings;
    for (LmGraphicsSingleHanziItem* cell : m_cells)
        readings << cell->currentReading();
    return readings;
}

void LmGraphicsHanziItem::onChangeItemMove(bool status)
{
    setData(16, status);
    setData(17, status);
    auto* cell = qobject_cast<LmGraphicsSingleHanziItem*>(sender());
    // Remembered for the candidate list, whose own signals do not tell which cell they are meant
    // for. It is -1 if the sender is not in the row.
    m_currentCell = m_cells.indexOf(cell);
    if (m_list) {
        m_list->clearCandidates();
        const qreal w = cell ? cell->boundingRect().width() : kCellWidth;
        // Just right of the pressed cell with a gap of 14: for cell 1 of width w that is 2w + 14.
        m_list->setPos((m_currentCell + 1) * w + 14, 0);
    }
    // While several cells await writing, ink stays in the pressed one alone. With {0, 1, 2}
    // pending and a press in cell 1, cells 0 and 2 are wiped; cells already filled are no longer
    // in the list and are left alone.
    if (m_pending.size() >= 2) {
        for (int i : qAsConst(m_pending)) {
            if (i != m_currentCell && i >= 0 && i < m_cells.size())
                m_cells.at(i)->clearHandWritingInk();
        }
    }
    m_delegate->update();
    update();
}

void LmGraphicsHanziItem::onSetTextListItemDatas(QStringList datas)
{
    if (!m_list)
        return;
    // Clearing comes first because it empties the texts as well as the cells.
    m_list->clearCandidates();
    m_list->setCandidateTexts(datas);
    m_list->buildCandidateCells();
    m_list->show();
}

void LmGraphicsHanziItem::onHanziDisplay(QString text)
{
    if (m_currentCell >= 0 && m_currentCell < m_cells.size())
        m_cells.at(m_currentCell)->onHanziDisplay(text);
    if (m_list)
        m_list->hide();
    // Fewer than two pending means this was the last cell to write, so the list is refilled and
    // write mode ends. From {0, 1, 2}, a choice in cell 1 leaves {0, 2}, one in cell 0 leaves {2},
    // and one in cell 2 ends it.
    if (m_pending.size() < 2) {
        m_pending.clear();
        for (int i = 0; i < m_cells.size(); ++i)
            m_pending << i;
        setWriteMode(false);
    } else {
        m_pending.removeAll(m_currentCell);
    }
}

void LmGraphicsHanziItem::onQuitTextListItem(bool)
{
    if (m_list) {
        m_list->hide();
        m_list->clearCandidates();
    }
    // The ink is thrown away, but the cell stays in m_pending and can be written again.
    if (m_currentCell >= 0 && m_currentCell < m_cells.size())
        m_cells.at(m_currentCell)->clearHandWritingInk();
    update();
}

void LmGraphicsHanziItem::onHideTextItem()
{
    if (m_list)
        m_list->show();
}

void LmGraphicsHanziItem::onChangCurrentText(QString text)
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    QStringList characters = lmCharacters(m_text);
    // A cell's index doubles as the index of its character. With text "ab", "c" from cell 1 gives
    // "ac", while "c" from cell 2 gives "abc".
    if (i < characters.size())
        characters[i] = text;
    else
        characters << text;
    m_text = characters.join(QString());
    commitText();
    update();
}

void LmGraphicsHanziItem::onChangToneVector()
{
    const int i = indexOfSender();
    // A size mismatch means m_tones dates from an earlier row. It is then left alone; playback and
    // export read the readings from the cells anew.
    if (i >= 0 && m_tones.size() == m_cells.size())
        m_tones[i] = m_cells.at(i)->currentReading();
}

void LmGraphicsHanziItem::onSetAllFoucs()
{
    for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells)) {
        cell->setTextInputBlocked(false);
        cell->enableTextEditing();
    }
}

void LmGraphicsHanziItem::onClearAllFoucs()
{
    for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells)) {
        cell->setTextInputBlocked(true);
        cell->clearInputFocus();
    }
}

// Turns the text of one cell into changes of the row. Fewer than two characters can mean a
// deletion; two or more are spread over new cells to the right. Typing "ABC" in cell 1 leaves A
// there and puts B and C into new cells 2 and 3.
void LmGraphicsHanziItem::onInputTextParser(QString text, int charsRemoved)
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    const int n = m_cells.size();
    const QStringList typed = lmCharacters(text);
    if (typed.size() < 2) {
        // The only cell is exchanged for a fresh one, so the row keeps a cell to type into.
        if (n == 1 && i == 0) {
            removeCell(0);
            addFirstCell();
            // One character removed and nothing left: the cell itself goes, and typing moves to
            // its left neighbour or, from cell 0, to the new first cell.
            rebuildText();
        } else if (text.isEmpty() && charsRemoved == 1) {
            const bool wasLast = i == n - 1;
            removeCell(i);
            layoutCells();
            rebuildText();
            if (i > 0) {
                if (wasLast) {
                    onSetAllFoucs();
                } else {
                    for (int k = 0; k + 1 < m_cells.size(); ++k) {
                        m_cells.at(k)->setTextInputBlocked(false);
                        m_cells.at(k)->enableTextEditing();
                    }
                }
                m_cells.at(i - 1)->focusTextInput();
            } else {
                onSetAllFoucs();
                // The new first cell takes the typing.
                if (!m_cells.isEmpty())
                    m_cells.first()->focusTextInput();
            }
        }
    } else {
        int last = i;
        for (int k = 1; k < typed.size(); ++k) {
            // Characters that no longer fit in the row are dropped.
            if (m_cells.size() >= kMaxCells)
                break;
            LmGraphicsSingleHanziItem* cell = createCell();
            const QString& c = typed.at(k);
            // Blocked so that the text set here is not taken for typing.
            cell->setTextInputBlocked(true);
            cell->setTypedText(c);
            cell->setTextInputBlocked(false);
            // Shown before it joins the cells: its announcement is no edit.
            cell->onHanziDisplay(c);
            m_cells.insert(last + 1, cell);
            ++last;
            if (m_cells.size() >= kMaxCells)
                onClearAllFoucs();
        }
        // The value 6 marks a full row: the test further down then gives no cell the focus.
        const int f = m_cells.size() >= kMaxCells ? 6 : last;
        layoutCells();
        // Has to run before the row is rebuilt. It pushes the undo command, whereas
        // onSetItemFullText sets m_committed itself and would leave no difference to record.
        rebuildText();
        // Replaces the cells of the row, the sending one included, so cell pointers from before
        // are out of use here; the focus is given by index.
        onSetItemFullText(m_text);
        // Takes effect only if the readings found for the typed part match the number of cells.
        // Two characters typed into a row that ends up with three cells change nothing here.
        applyWordReadings(text);
        onSetAllFoucs();
        // The typing goes on after the last character typed.
        if (f < 6 && f < m_cells.size())
            m_cells.at(f)->focusTextInput(false);
        if (m_cells.size() >= kMaxCells)
            onClearAllFoucs();
    }
    updateTonePlayButton();
}

// Fills a cell that is already in the row, where onChangCurrentText would accept its signal. Both
// the typing and the announcement are therefore held back and then switched on again.
void LmGraphicsHanziItem::showOn(LmGraphicsSingleHanziItem* cell, const QString& c)
{
    cell->setAnnounceDisplay(false);
    cell->setTextInputBlocked(true);
    cell->setTypedText(c);
    cell->onHanziDisplay(c);
    cell->setTextInputBlocked(false);
    cell->setAnnounceDisplay(true);
}

// Replaces the whole row without an undo step. The text is cut to kMaxCells characters, and an
// empty text leaves one blank cell.
void LmGraphicsHanziItem::onSetItemFullText(const QString& fullText)
{
    // Taken before m_text is assigned, because fullText can be a reference to m_text itself.
    const QStringList characters = lmCharacters(fullText, kMaxCells);
    const QString text = characters.join(QString());
    clearCells();
    addFirstCell();
    for (int i = 0; i < characters.size(); ++i) {
        if (i > 0)
            m_cells.insert(i, createCell());
        showOn(m_cells.at(i), characters.at(i));
    }
    if (!text.isEmpty())
        applyWordReadings(text);
    m_text = text;
    m_committed = text;
    // Read after the word's readings were applied, so the stored list matches the cells.
    m_tones = cellReadings().toVector();
    layoutCells();
    updateTonePlayButton();
}

// A character can be read differently depending on its word, so the word is looked up as a whole.
// The result is split at spaces and applied only if it has one part per cell; otherwise the cells
// keep the readings they have.
void LmGraphicsHanziItem::applyWordReadings(const QString& word)
{
    const QString readings = LmHanziDatabase::instance()->lookupWordGroup(word);
    if (readings.isEmpty())
        return;
    const QStringList parts = readings.split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() != m_cells.size())
        return;
    for (int i = 0; i < parts.size(); ++i)
        m_cells.at(i)->setTone(parts.at(i));
}

void LmGraphicsHanziItem::playTones()
{
    const QStringList readings = cellReadings();
    m_tones = readings.toVector();
    QStringList files;
    for (const QString& r : readings) {
        const QString file = LmTonePlayer::readingFile(r);
        // A reading without a file is skipped, and the others still play.
        if (!file.isEmpty())
            files << file;
    }
    LmTonePlayer::instance()->playList(files);
}

void LmGraphicsHanziItem::onPlaySigleTone()
{
    const int i = indexOfSender();
    if (i < 0)
        return;
    const QString file = LmTonePlayer::readingFile(m_cells.at(i)->currentReading());
    if (!file.isEmpty())
        LmTonePlayer::instance()->playFile(file);
}

void LmGraphicsHanziItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    m_tones = cellReadings().toVector();
    QDomElement info = doc->createElement(QStringLiteral("extendInfo"));
    info.setAttribute(QStringLiteral("text"), m_text);
    // One part per cell, in row order. An empty reading leaves an empty part, as in "x__y" for
    // three cells, so the later parts keep their places.
    info.setAttribute(QStringLiteral("tones"), QStringList(m_tones.toList()).join(QLatin1Char('_')));
    element->appendChild(info);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmGraphicsHanziItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    clearCells();
    importBaseXml(doc, element);
    const QDomElement info = element->firstChildElement(QStringLiteral("extendInfo"));
    const QString full = info.attribute(QStringLiteral("text"));
    const QString tonesText = info.attribute(QStringLiteral("tones"));
    const QStringList characters = lmCharacters(full, kMaxCells);
    const QString text = characters.join(QString());
    QStringList tones = tonesText.split(QLatin1Char('_'));
    // Readings beyond the shown characters are dropped from the end. Where there are too few, the
    // loop below gives the remaining cells an empty reading.
    while (tones.size() > characters.size())
        tones.removeLast();
    if (text != full) {
        // Shown cut; the rest of the text, and of its readings, stays in the
        // lesson behind what the cells show.
        const int count = lmCharacterCount(full);
        qCWarning(lmChineseLog) << "character item: text of" << count << "characters, the first" << kMaxCells
                                << "are shown";
        keepElementRead(*element, tr("A character item of %1 characters shows its first %2.").arg(count).arg(kMaxCells));
        noteCutText(text, full);
        noteCutText(tones.join(QLatin1Char('_')), tonesText);
    }
    m_text = text;
    m_pending.clear();
    // A blank item still gets a cell to write or type into.
    if (text.isEmpty()) {
        m_cells << createCell();
        m_pending << 0;
        m_width = kCellWidth;
    }
    for (int i = 0; i < characters.size(); ++i) {
        LmGraphicsSingleHanziItem* cell = createCell();
        const QString& c = characters.at(i);
        // The cell is filled before it is inserted, so its signals find no index and loading does
        // not count as an edit.
        cell->onHanziDisplay(c);
        // The typed text is filled in for the preparing scenario; in others the character is just
        // displayed.
        if (m_scenario == LmScenarioPrepare) {
            cell->setTextInputBlocked(true);
            cell->setTypedText(c);
            cell->setTextInputBlocked(false);
        }
        cell->setTone(i < tones.size() ? tones.at(i) : QString());
        m_cells.insert(i, cell);
        m_pending << i;
    }
    m_tones = cellReadings().toVector();
    ensureTonePlayButton();
    layoutCells();
    updateTonePlayButton();
    if (m_scenario == LmScenarioClassing) {
        m_delegate->setChecked(false);
        for (LmGraphicsSingleHanziItem* cell : qAsConst(m_cells))
            cell->setHandWriting(false);
        if (m_list)
            m_list->hide();
    }
    // With both texts equal, the loaded content is the starting point and the next commitText
    // compares with it.
    m_committed = m_text;
    LmItem::importItemXml(doc, element, resDir);
}

// The constructor gives the copy an id of its own, which is then replaced by this item's id, so
// both carry the same one.
LmItem* LmGraphicsHanziItem::deepCopy() const
{
    auto* copy = new LmGraphicsHanziItem(nullptr);
    copyItemParameters(copy);
    LmItem::copyItemParameters(copy);
    copy->setUuid(uuid());
    return copy;
}

void LmGraphicsHanziItem::copyItemParameters(LmItem* target) const
{
    auto* to = dynamic_cast<LmGraphicsHanziItem*>(target);
    // A target of another type takes over nothing and is merely refreshed.
    if (!to) {
        if (auto* g = dynamic_cast<LmGraphicsItem*>(target)) {
            if (g->delegate())
                g->delegate()->update();
        }
        if (QGraphicsItem* item = target ? target->toGraphicsItem() : nullptr)
            item->update();
        return;
    }
    const QStringList readings = cellReadings();
    to->setPos(pos());
    to->setTransform(transform());
    to->setSourceUrl(sourceUrl());
    to->clearCells();
    // The target creates its own cells, so their signals are connected to the target and not to
    // this item.
    for (int i = 0; i < m_cells.size(); ++i)
        to->m_cells << to->createCell();
    to->m_text = m_text;
    to->m_pending = m_pending;
    to->m_tones = m_tones;
    to->m_committed = m_text;
    const QVariantMap link = m_delegate->getSuperLinkInfo();
    if (!link.isEmpty())
        to->m_delegate->setSuperLinkInfo(link, false);
    const QStringList characters = lmCharacters(m_text);
    for (int i = 0; i < to->m_cells.size(); ++i) {
        LmGraphicsSingleHanziItem* cell = to->m_cells.at(i);
        // value() gives an empty string past the end, so a row with more cells than characters
        // gets blank cells.
        const QString c = characters.value(i);
        if (m_scenario == LmScenarioPrepare) {
            cell->setTextInputBlocked(true);
            cell->setTypedText(c);
        }
        // These cells are already in the target's row, so the display must not be announced as an
        // edit of its text.
        cell->setAnnounceDisplay(false);
        cell->onHanziDisplay(c);
        cell->setAnnounceDisplay(true);
        cell->setTone(readings.value(i));
        cell->setPos(kCellWidth * i, 0);
        if (m_scenario == LmScenarioPrepare)
            cell->setTextInputBlocked(false);
    }
    to->prepareGeometryChange();
    to->m_width = kCellWidth * qMax(1, to->m_cells.size());
    // The copy starts outside write mode, whatever the state of the source.
    to->m_delegate->setChecked(false);
    for (LmGraphicsSingleHanziItem* cell : qAsConst(to->m_cells))
        cell->setHandWriting(false);
    if (to->m_list)
        to->m_list->hide();
    to->ensureTonePlayButton();
    to->m_delegate->update();
    to->update();
}
