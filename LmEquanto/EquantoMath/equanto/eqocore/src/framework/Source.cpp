#include "Source.h"

Source::Source()
    : lineColumns(64, 64), crPending(0), line(1), column(1), position(0),
      m_readPastEnd(false)
{
}

Source::Source(const QString &t)
    : lineColumns(64, 64), crPending(0), line(1), column(1), position(0), text(t),
      m_readPastEnd(false)
{
}

Source::~Source() = default;

Source::Source(const Source &other) = default;
Source &Source::operator=(const Source &other) = default;

QChar Source::getChar()
{
    if (position < 0)
        position = 0;
    if (position >= text.size()) {
        crPending = 0;
        m_readPastEnd = true;
        return QChar(0);
    }
    m_readPastEnd = false;
    const QChar c = text.at(position);
    if (c.unicode() == '\r' && crPending == 0) {
        column += 1;
        crPending = 1;
    } else if (c.unicode() == '\n' && crPending == 1) {
        crPending = 0;
        if (lineColumns.count() < line)
            lineColumns.checkedAt(line - 1) = column;
        column = 1;
        line += 1;
    } else {
        column += 1;
        crPending = 0;
    }
    position += 1;
    return c;
}

// Whether the CR run that ends just before index p has odd length, that is
// whether a CR at p - 1 was left pending (the next LF would end the line).
static bool pendingCrBefore(const QString &text, int p)
{
    int run = 0;
    while (p - 1 - run >= 0 && text.at(p - 1 - run).unicode() == '\r')
        ++run;
    return (run % 2) == 1;
}

void Source::ungetChar()
{
    if (m_readPastEnd) {
        // The last read found the end and did not move: nothing to put back.
        m_readPastEnd = false;
        return;
    }
    if (position > text.size())
        position = text.size();
    if (position <= 0) {
        position = 0;
        line = 1;
        column = 1;
        crPending = 0;
        return;
    }
    position -= 1;
    if (position == 0) {
        line = 1;
        column = 1;
        crPending = 0;
        return;
    }
    const QChar c = text.at(position);
    if (c.unicode() == '\n' && line > 1 && pendingCrBefore(text, position)) {
        // Back over the LF that ended the previous line.
        line -= 1;
        crPending = 1;
        const int *col = lineColumns.item(line - 1);
        column = col ? *col : 1;
        return;
    }
    crPending = pendingCrBefore(text, position) ? 1 : 0;
    if (column > 1)
        column -= 1;
}

QChar Source::peekChar() const
{
    if (position < 0 || position >= text.size())
        return QChar(0);
    return text.at(position);
}

void Source::rewind()
{
    position = 0;
    line = 1;
    column = 1;
    crPending = 0;
    m_readPastEnd = false;
}

QString withCrLfLineEnds(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}
