#ifndef TXML_PARSER_H
#define TXML_PARSER_H

#include "EquantoGlobal.h"
#include "AST_TXML.h"
#include "BaseParser.h"
#include "EqDiagnostics.h"
#include "LAuto.h"
#include "LDigit.h"
#include "LEntity.h"
#include "Lex.h"
#include "ParseTables.h"

#include <QtCore/QSet>

#include <vector>

// Limits of one reading.
struct EQUANTO_EXPORT TXML_Limits
{
    enum { DefaultMaxChars = 32 * 1024 * 1024 };
    int maxDepth = 512;               // element nesting
    int maxChars = DefaultMaxChars;   // characters of the text
    // A plain document (see readXmlDirect) is built in one pass; false reads
    // every text through the grammar.
    bool direct = true;
};

// The settings group and key of a larger text limit for the readings that use
// the default limits: a text longer than DefaultMaxChars is read when it is
// within the limit set there.
#define TXML_LIMIT_SETTINGS_GROUP "XmlReader"
#define TXML_LIMIT_SETTINGS_KEY "maxCharacters"

// The XML lexer: content mode between markup, markup mode inside tags.
class EQUANTO_EXPORT TXML_Lex : public Lex
{
public:
    enum { ErrorNestingTooDeep = 4 };

    TXML_Lex(const Source &source, int maxDepth);

    Lexeme nextLexeme() override;
    // XML comments ("<!--" ... "-->") and the blanks after each.
    int skipComment(Lexeme &lexeme) override;

    // The text and real values that tokens carry (token value = index).
    const QString &textAt(qintptr index) const;
    double realAt(qintptr index) const;

    int contentMode;     // 1 content, 0 markup
    bool depthExceeded;  // set once the nesting passed maxDepth

private:
    Lexeme token(Lexeme lx, int kind);
    Lexeme unknown(Lexeme lx, int skip);
    qintptr keepText(const QString &text);
    const QString &internedName();
    void trackDepth(int kind);

    LSDigit m_number;
    LXMLVar m_name;
    LXMLString m_doubleQuoted;
    LXMLString m_singleQuoted;
    std::vector<QString> m_texts;
    QSet<QString> m_names;
    QString m_qualified;
    std::vector<double> m_reals;
    int m_maxDepth;
    int m_depth;
    bool m_inStartTag;
    int m_subsetDepth;
};

// The XML parser: reduction actions that build the tree.
class EQUANTO_EXPORT TXML_Parser : public BaseParser
{
public:
    TXML_Parser(const Source &source, ParseTable *table, AST_TXML_Compound **result, int maxDepth);
    ~TXML_Parser() override;

    const QString &unknownSymbolText() override;
    void onFailure() override;
    void attachSource(const Source &source) override;
    void onStart() override;
    void reduce(int rule) override;

private:
    TXML_Lex *xmlLexer() const { return static_cast<TXML_Lex *>(lexer); }
    const Lexeme &cell(int rule, int k); // k-th symbol (from 1) of the rule being reduced
    QString textOf(const Lexeme &lx) const;
    void push(AST_TXML_Node *node, const Lexeme &at);
    AST_TXML_Node *pop();
    AST_TXML_Node *top() const;
    void stopBuilding();
    bool internalError();
    void makeElement(int rule, int startCell, int endCell, bool attributes, bool content);
    void takeDocument(int rule);

    std::vector<AST_TXML_Node *> m_nodes;
    AST_TXML_Compound **m_result;
    int m_maxDepth;
    bool m_stopped;
};

// Reads text into a new tree. 0 on success with *result the document node
// list (the caller's); -1 on failure with *result null. Every message is
// appended to diagnostics. Without limits the default ones apply, with the
// text limit raised by the library's setting (above) where one is set; a text
// past its limit is refused with a message that gives its size and the limit.
EQUANTO_EXPORT int parseXmlText(const QString &sourceName, const QString &text, AST_TXML_Compound **result,
                                DiagnosticList &diagnostics, int kind);
EQUANTO_EXPORT int parseXmlText(const QString &sourceName, const QString &text, AST_TXML_Compound **result,
                                DiagnosticList &diagnostics, int kind, const TXML_Limits &limits);

#endif // TXML_PARSER_H
