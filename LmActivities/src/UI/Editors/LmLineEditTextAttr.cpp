/*
 * Draws the answer blanks inside the question text and remembers each blank's answer and last
 * drawn place, both keyed by blank id. The text holds just an object character whose format
 * carries the id; drawObject looks the answer up by it and records the box, which blankAt later
 * searches for a click. Blanks deleted from the text stay known until keepBlanks or clearBlanks
 * drops them.
 */
#include "LmLineEditTextAttr.h"

#include <QPainter>
#include <QTextCursor>

LmLineEditTextAttr::LmLineEditTextAttr(QObject* parent) : QObject(parent) {}

// The same size for each blank, so a longer answer does not reflow the question.
QSizeF LmLineEditTextAttr::intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format)
{
    Q_UNUSED(doc) Q_UNUSED(posInDocument) Q_UNUSED(format)
    return m_size;
}

void LmLineEditTextAttr::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                                    const QTextFormat& format)
{
    Q_UNUSED(doc) Q_UNUSED(posInDocument)
    const QString id = format.property(IdProperty).toString();
    QString text = m_answers[id];
    // Inset by 6 on both sides, so a blank 140 wide gets a box of 128 and neighbours don't touch.
    const QRectF box(rect.x() + 6, rect.y(), rect.width() - 12, rect.height());
    const QRectF under(rect.x() + 2, rect.y(), rect.width() - 4, rect.height() + 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QColor(QStringLiteral("#CCCCCC")));
    painter->setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter->drawRoundedRect(box, 4, 4);
    painter->setPen(QColor(QStringLiteral("#333333")));
    painter->drawLine(under.bottomLeft(), under.bottomRight());
    QFont font = painter->font();
    font.setPixelSize(16);
    painter->setFont(font);
    if (text.isEmpty()) {
        text = tr("Please input answer");
        painter->setPen(QColor(QStringLiteral("#999999")));
    }
    painter->drawText(box, Qt::AlignCenter, text);
    painter->restore();
    // Known only once painted: until then isDrawn is false and no click can find the blank.
    m_rects.insert(id, box);
}

void LmLineEditTextAttr::insertBlank(QTextCursor cursor, const QString& answer, const QString& blankId)
{
    // Stored before the character is inserted, since the insertion can set off textChanged and a
    // reader that asks for this answer.
    m_answers.insert(blankId, answer);
    QTextCharFormat format;
    format.setObjectType(ObjectType);
    format.setProperty(IdProperty, blankId);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

int LmLineEditTextAttr::blankCount() const { return m_rects.size(); }

QString LmLineEditTextAttr::blankAt(const QPoint& pos) const
{
    for (auto it = m_rects.cbegin(); it != m_rects.cend(); ++it) {
        if (it.value().contains(pos))
            return it.key();
    }
    return QString();
}

QRectF LmLineEditTextAttr::blankRect(const QString& blankId) { return m_rects[blankId]; }
QString LmLineEditTextAttr::answer(const QString& blankId) const { return m_answers.value(blankId); }
// Leaves the document unchanged, so no textChanged follows; the caller has to refresh its own
// records.
void LmLineEditTextAttr::setAnswer(const QString& blankId, const QString& text) { m_answers.insert(blankId, text); }

void LmLineEditTextAttr::clearBlanks()
{
    m_rects.clear();
    m_answers.clear();
}

void LmLineEditTextAttr::keepBlanks(const QStringList& blankIds)
{
    // Works on a copy of the keys, so entries can be removed from the map during the loop.
    const QStringList known = m_answers.keys();
    for (const QString& id : known) {
        if (!blankIds.contains(id)) {
            m_answers.remove(id);
            m_rects.remove(id);
        }
    }
    // A rectangle asked for under an id that has no answer entry goes too.
    const QStringList drawn = m_rects.keys();
    for (const QString& id : drawn) {
        if (!blankIds.contains(id))
            m_rects.remove(id);
    }
}
