#include "Lex.h"

#include <QStringRef>

Lex::Lex(const Source &source)
    : Source(source.text), lexError(0)
{
}

Lex::~Lex() = default;

int Lex::skipWhite()
{
    const QChar c = getChar();
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
        return 1;
    default:
        ungetChar();
        return 0;
    }
}

void Lex::reset()
{
    rewind();
}

Lexeme Lex::nextLexeme()
{
    return Lexeme();
}

int Lex::skipComment(Lexeme &lexeme)
{
    return skipSlashComments(lexeme);
}

void Lex::stampLexeme(Lexeme &lexeme) const
{
    lexeme.line = line;
    lexeme.column = column;
    lexeme.position = position;
}

int Lex::skipSlashComments(Lexeme &lexeme)
{
    static const QString blockCloser = QStringLiteral("*/");
    static const QString lineCloser = QStringLiteral("\r\n");
    for (;;) {
        const QChar first = getChar();
        if (first.unicode() != '/') {
            ungetChar();
            return 0;
        }
        const QChar second = getChar();
        bool lineComment = false;
        if (second.unicode() != '*') {
            ungetChar();
            const QChar again = getChar();
            if (again.unicode() != '/') {
                ungetChar();
                ungetChar();
                return 0;
            }
            lineComment = true;
        }
        const QString &closer = lineComment ? lineCloser : blockCloser;
        for (;;) {
            const QChar c = peekChar();
            if (c.unicode() == 0 || c.unicode() == 0x1A) {
                // The text ended inside the comment; the position stays at the end.
                if (lineComment) {
                    lexeme.kind = 0xFFFF;
                } else {
                    lexError = 2;
                    lexeme.kind = 0;
                }
                return -1;
            }
            if (text.midRef(position).startsWith(closer)) {
                for (int i = 0; i < closer.size(); ++i)
                    getChar();
                while (skipWhite()) {
                }
                break;
            }
            getChar();
        }
    }
}
