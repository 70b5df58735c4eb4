#ifndef EQUANTO_SOURCE_H
#define EQUANTO_SOURCE_H

#include "EquantoGlobal.h"
#include "MArray.h"

#include <QChar>
#include <QString>

// A text read character by character, keeping the position, line and column of
// the next character. Lines and columns count from 1; only a CR immediately
// followed by LF ends a line.
class EQUANTO_EXPORT Source
{
public:
    Source();
    explicit Source(const QString &text);
    virtual ~Source();

    Source(const Source &other);
    Source &operator=(const Source &other);

    // Next character, moving past it; the NUL character at the end of the text
    // (without moving).
    QChar getChar();
    // Moves back over the character last read. After a getChar() that found
    // the end of the text (and did not move) it does nothing.
    void ungetChar();
    // The character at the position without reading it (NUL at the end).
    QChar peekChar() const;
    bool atEnd() const { return position >= text.size(); }

    MArray<int> lineColumns; // entry L-1: column count of line L when its break was read
    int crPending;           // 1 right after a CR
    int line;                // line of the next character, from 1
    int column;              // column of the next character, from 1
    int position;            // index of the next character, from 0
    QString text;            // the whole input

protected:
    // Rewinds to the start of the text; the line table is kept.
    void rewind();

private:
    bool m_readPastEnd; // the last getChar() found the end and did not move
};

// The text with every line ending (LF, CR LF or a lone CR) written as CR LF,
// the one line break a Source counts.
EQUANTO_EXPORT QString withCrLfLineEnds(const QString &text);

#endif // EQUANTO_SOURCE_H
