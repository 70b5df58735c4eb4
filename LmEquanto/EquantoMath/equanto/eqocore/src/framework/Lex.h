#ifndef EQUANTO_LEX_H
#define EQUANTO_LEX_H

#include "EquantoGlobal.h"
#include "Lexeme.h"
#include "Source.h"

// Base of the library's lexers. A lexer copies its source's text and reads it
// from the start. Derived lexers override nextLexeme() (and skipComment()
// where their comments differ).
class EQUANTO_EXPORT Lex : public Source
{
public:
    explicit Lex(const Source &source);
    ~Lex() override;

    // Reads one character: 1 when it is a blank (space, tab, CR, LF) and stays
    // read, else 0 with the character put back. Call until it returns 0.
    virtual int skipWhite();
    // Back to the start of the text (line table and lexError kept).
    virtual void reset();
    // The next lexeme. The base reads nothing and returns the empty lexeme.
    virtual Lexeme nextLexeme();
    // Skips comments ("/*" ... "*/", "//" ... CR LF) and the blanks after
    // each. 0: no (further) comment here. -1: the text ended inside a comment;
    // a line comment sets lexeme.kind to 0xFFFF, a block comment sets kind 0
    // and lexError 2.
    virtual int skipComment(Lexeme &lexeme);

    // Stamps line, column and position of the next character into lexeme.
    void stampLexeme(Lexeme &lexeme) const;

    int lexError; // 0 none; 2 unterminated comment; others the derived lexer's

protected:
    // The comment rules of the base, callable by a derived lexer that
    // replaces skipComment() but wants the base behaviour in some cases.
    int skipSlashComments(Lexeme &lexeme);
};

#endif // EQUANTO_LEX_H
