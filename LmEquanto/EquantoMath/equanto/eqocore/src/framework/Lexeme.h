#ifndef EQUANTO_LEXEME_H
#define EQUANTO_LEXEME_H

#include <QtGlobal>

// One lexeme as a lexer returns it and the parser keeps it on its value stack.
// value: the lexer's choice (a number, a character, an index, or a pointer held
// as an integer; wide enough for a pointer).
// kind: terminal symbol of the parser's grammar, 1 and up; 0 = unknown symbol;
// 0xFFFF = the text ended inside a line comment (set by the comment skipper).
struct Lexeme
{
    qintptr value = 0;
    quint16 kind = 0;
    int line = 0;
    int column = 0;
    int position = -1;
    int reserved = 0;

    Lexeme() = default;
    Lexeme(qintptr v, quint16 k, int l = 0, int c = 0, int p = -1)
        : value(v), kind(k), line(l), column(c), position(p) {}

    static Lexeme empty() { return Lexeme(); }
};

#endif // EQUANTO_LEXEME_H
