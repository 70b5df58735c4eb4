/*
 * Keeps a question of text and answer blanks in step with a flat list of records. A change to the
 * document runs updateList, which rebuilds the list from the text blocks; setList goes the other
 * way and builds the document from records. Answers are not typed in the text but in one line edit
 * laid over the clicked blank, and are stored when it loses focus. A blank has two ids: its own,
 * carried in the text format, and its answer's, held in m_answerIds.
 */
#include "LmLineTextEdit.h"

#include "LmActivitiesGlobal.h"
#include "LmLineEditTextAttr.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QUuid>

LmLineTextEdit::LmLineTextEdit(QWidget* parent) : QTextEdit(parent)
{
    m_attr = new LmLineEditTextAttr(this);
    document()->documentLayout()->registerHandler(LmLineEditTextAttr::ObjectType, m_attr);
    m_overlay = new QLineEdit(this);
    m_overlay->setObjectName(QStringLiteral("blankAnswer"));
    m_overlay->hide();
    m_overlay->setAlignment(Qt::AlignCenter);
    m_overlay->setStyleSheet(QStringLiteral("background: #FFFFFF;border-radius: 4px;border: 1px solid #CCCCCC;"));
    m_overlay->installEventFilter(this);
    setAcceptRichText(false);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    // The list is rebuilt first, so whoever handles sigContentChanged gets current records from
    // getList.
    connect(this, &QTextEdit::textChanged, this, [this] {
        updateList();
        emit sigContentChanged();
    });
}

QString LmLineTextEdit::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

LmLineEditTextAttr* LmLineTextEdit::blankHandler() const { return m_attr; }
QLineEdit* LmLineTextEdit::answerEditor() const { return m_overlay; }
QList<LmGapFillingRecord> LmLineTextEdit::getList() const { return m_records; }

int LmLineTextEdit::blankCountInText() const
{
    int count = 0;
    for (const LmGapFillingRecord& r : m_records)
        count += r.IsContainer ? 1 : 0;
    return count;
}

// Walks the blocks in order and makes one record for each text run, each blank and each break
// between blocks. "The ", a blank, " sat" and a second line "down" give five records: text, blank,
// text, break, text. Text and break records get new ids on each call; blanks keep theirs.
void LmLineTextEdit::updateList()
{
    m_records.clear();
    QStringList blankIds;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const QTextLayout::FormatRange& range : block.textFormats()) {
            const int type = range.format.objectType();
            qCDebug(lmActivitiesLog) << "question range" << type << text;
            LmGapFillingRecord r;
            if (type == LmLineEditTextAttr::ObjectType) {
                const QString blankId = range.format.property(LmLineEditTextAttr::IdProperty).toString();
                // Several blanks in a row may share one range.
                for (int i = 0; i < range.length; ++i) {
                    blankIds << blankId;
                    LmGapFillingRecord blank;
                    blank.Id = m_answerIds[blankId];
                    blank.Name = m_attr->answer(blankId);
                    blank.ContainerId = blankId;
                    blank.IsContainer = true;
                    m_records << blank;
                }
            } else {
                r.Id = newId();
                r.Name = text.mid(range.start, range.length);
                m_records << r;
            }
        }
        // The last block has no break after it, so three lines give two break records.
        if (block.next().isValid()) {
            LmGapFillingRecord enter;
            enter.Id = newId();
            enter.IsEnter = true;
            m_records << enter;
        }
    }
    emit sigCountChanged(blankIds.size());
    // Forgets the answers and rectangles of blanks the user has deleted from the text.
    m_attr->keepBlanks(blankIds);
}

void LmLineTextEdit::onAddLine()
{
    // Counted in the text: blanks not yet drawn count too.
    if (blankCountInText() >= MaxBlanks)
        return;
    const QString blankId = newId();
    // Must precede insertBlank: the insertion fires textChanged, and updateList then looks up this
    // answer id.
    m_answerIds.insert(blankId, newId());
    m_attr->insertBlank(textCursor(), QString(), blankId);
    // The new blank's answer is typed next: its answer box opens over it
    // with the focus, so the word does not land in the question. The blank
    // is drawn first, which tells where it is.
    if (isVisible())
        viewport()->repaint();
    // In a hidden widget the blank has not been drawn, so this returns false and no box opens.
    openAnswerEditor(blankId);
}

bool LmLineTextEdit::openAnswerEditor(const QString& id)
{
    if (id.isEmpty() || !m_attr->isDrawn(id))
        return false;
    m_overlay->setProperty("id", id);
    m_overlay->setText(m_attr->answer(id));
    // The rectangles are in the document's coordinates.
    const QRect r = m_attr->blankRect(id).toRect();
    // Removes the scroll offset and adds the viewport's position, as the box is a child of the
    // whole edit: a blank at y = 200, scrolled by 50 in a viewport at y = 1, puts it at 151.
    m_overlay->setGeometry(r.translated(viewport()->pos() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())));
    m_overlay->show();
    m_overlay->raise();
    m_overlay->setFocus(Qt::OtherFocusReason);
    return true;
}

void LmLineTextEdit::setList(const QList<LmGapFillingRecord>& records)
{
    // Keeps updateList from running on a half-built document, where a blank may not have its
    // answer id yet. Listeners hear nothing either, so the caller has to refresh what depends on
    // the records.
    const QSignalBlocker block(this);
    clear();
    m_answerIds.clear();
    m_attr->clearBlanks();
    setAcceptRichText(false);
    m_records = records;
    for (int i = 0; i < records.size(); ++i) {
        const LmGapFillingRecord& r = records.at(i);
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        // A break record inserts nothing itself; the text or blank right after it opens the new
        // block.
        const bool afterBreak = i > 0 && records.at(i - 1).IsEnter;
        if (r.IsDistracter || r.IsEnter)
            continue;
        if (afterBreak)
            cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
        // Moves the edit's own cursor to the end, which is where insertBlank below picks it up.
        setTextCursor(cursor);
        if (r.IsContainer) {
            m_attr->insertBlank(textCursor(), r.Name, r.ContainerId);
            m_answerIds.insert(r.ContainerId, r.Id);
        } else {
            QTextCharFormat format;
            QFont f = font();
            f.setPixelSize(16);
            format.setFont(f);
            cursor.setCharFormat(format);
            cursor.insertText(r.Name, format);
        }
    }
    // Replaces the given records with those read back from the text, so distracters are no longer
    // in getList.
    updateList();
}

// Signals stay on here, unlike in setList, so clearing the text also empties m_records through
// updateList.
void LmLineTextEdit::clearAll()
{
    clear();
    m_answerIds.clear();
    m_attr->clearBlanks();
    setAcceptRichText(false);
}

bool LmLineTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_overlay && event->type() == QEvent::FocusOut) {
        // Closed once: hiding the box moves the focus away again.
        const QString id = m_overlay->property("id").toString();
        // Cleared before hide, which can send a second FocusOut; that one finds no id and stores
        // nothing.
        m_overlay->setProperty("id", QString());
        m_overlay->hide();
        if (!id.isEmpty()) {
            m_attr->setAnswer(id, m_overlay->text());
            // A new answer does not alter the document, so the records are rebuilt explicitly.
            updateList();
        }
    }
    return QTextEdit::eventFilter(watched, event);
}

void LmLineTextEdit::mousePressEvent(QMouseEvent* event)
{
    // The rectangles are in the document's coordinates.
    const QPoint at = event->pos() + QPoint(horizontalScrollBar() ? horizontalScrollBar()->value() : 0,
                                            verticalScrollBar() ? verticalScrollBar()->value() : 0);
    // Off the blanks, blankAt returns an empty id, the editor refuses it, and the press is handled
    // as usual.
    if (openAnswerEditor(m_attr->blankAt(at))) {
        // The press stays with the answer box: handed on, the question would
        // take the focus back and the typed word would land in it.
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

// Pasted or dropped content enters as plain text without its formatting; content that has no text
// inserts nothing.
void LmLineTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !source->text().isEmpty())
        textCursor().insertText(source->text());
}

void LmLineTextEdit::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
}
