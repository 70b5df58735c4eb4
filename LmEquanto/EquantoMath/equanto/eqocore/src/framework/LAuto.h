#ifndef EQUANTO_LAUTO_H
#define EQUANTO_LAUTO_H

#include "EquantoGlobal.h"

#include <QChar>
#include <QString>
#include <QStringRef>
#include <map>
#include <vector>

// Table-driven lexeme automaton. The cell of state s and class c lies at flat
// index (s - 1) * classCount + c - 1 of transitions and holds the next state
// (0: no transition); acceptance[s - 1] is what run() returns when it stops in s.
class EQUANTO_EXPORT LAuto
{
public:
    LAuto();
    virtual ~LAuto();

    // Called by run() once before the first character and after every
    // transition. The base does nothing.
    virtual void step();
    // Class of c: 1..classCount, 0 outside the alphabet.
    virtual int charClass(QChar c) = 0;
    // The state reached from state s on class cls, 0 for no transition. The
    // base reads the flat table; a cell outside it is no transition.
    virtual int transition(int s, int cls) const;

    // Runs from the current state over text; returns the acceptance value of
    // the state where it stopped. The owner resets state/previousState first.
    int run(const QStringRef &text);
    int run(const QString &text) { return run(QStringRef(&text)); }

    // State 1, previous state 0, nothing consumed, current NUL.
    void restart();
    // Frees both tables.
    void freeTables();
    // Copies the two tables (stateCount x classCount cells, stateCount values).
    void setTables(int states, int classes, const int *cells, const int *accepting);

    int state;
    int previousState;
    int stateCount;
    int classCount;
    std::vector<int> transitions;
    std::vector<int> acceptance;
    int consumed;
    QChar current;
};

// Keyword automaton: a character trie over a word list (or loaded from a table
// file). A character's class is its code + 1. Characters below U+0100 have
// their cells in the flat table (256 columns); the transitions on wider
// characters are kept apart, per state and character, so they never share a
// cell with another state's narrow character.
class EQUANTO_EXPORT LKeyword : public LAuto
{
public:
    LKeyword();
    LKeyword(const QString *words, int n, int keepWordLists);
    ~LKeyword() override;

    void step() override;
    int charClass(QChar c) override;
    int transition(int s, int cls) const override;
    // The state reached from state s on character c, 0 for none. Reads
    // nothing of the run state, so a shared automaton can be walked from
    // several threads.
    int nextState(int s, QChar c) const;

    // State 1, previous 0, nothing consumed, current NUL, text empty.
    void resetAutomatonRun();
    // Reset and run in one call.
    int match(const QStringRef &text);
    int match(const QString &text) { return match(QStringRef(&text)); }

    // Words (numbers from 1) whose path passes through the state with the given
    // index (state - 1). Outside the lists: the current state's list; else empty.
    const std::vector<int> &wordsAt(int stateIndex) const;

    // Table file: QDataStream (big-endian) of state, previousState, stateCount,
    // classCount, consumed (int32), the cells, the acceptance values (int32),
    // current (QChar). When the automaton has transitions on characters from
    // U+0100 up, they follow: the marker WideMarker, their count and one
    // (state, character code, next state) triple each (int32), by state and
    // code. 0 on success, -1 when the file cannot be opened; loadTable also
    // gives -1 (changing nothing) for sizes or wide transitions it refuses.
    int loadTable(const QString &path);
    int saveTable(const QString &path) const;

    enum { MaxTableCells = 1 << 22 };
    enum : qint32 { WideMarker = 0x57494445 }; // "WIDE"

    // Transitions on characters from U+0100 up: (state << 16 | code) -> state.
    std::map<quint64, int> wideTransitions;

    std::map<QString, int> prefixIndex;
    std::vector<QString> prefixes;
    QString text;
    std::vector<std::vector<int>> wordLists;
    int keepWordLists;
};

// The word list of the automaton's current state (index -1) or of a state index.
inline const std::vector<int> &rowOrLast(const LKeyword &automaton, int stateIndex)
{
    return automaton.wordsAt(stateIndex);
}

// XML names with an optional prefix: scan() gives 1 for a name, 2 for "xml",
// 3 for "doctype" (ignoring case), 0 for no name.
class EQUANTO_EXPORT LXMLVar : public LAuto
{
public:
    LXMLVar();
    void step() override;
    int charClass(QChar c) override;
    int scan(const QStringRef &text);
    int scan(const QString &text) { return scan(QStringRef(&text)); }

    QString prefix;
    QString local;
};

// Identifiers: a letter or "_", then letters, digits and "_".
class EQUANTO_EXPORT LCVar : public LAuto
{
public:
    LCVar();
    void step() override;
    int charClass(QChar c) override;

    QString text;
};

#endif // EQUANTO_LAUTO_H
