#ifndef EQCONTENTTYPING_H
#define EQCONTENTTYPING_H

#include "EqNodePosition.h"

#include <QString>

#include <map>
#include <memory>

class CFormulaNode;
class CLineNode;
class CPlaneText;
class CUndoRedo;

// The ready-made operator tokens of content typing: one per text of the
// typed-operator map, harvested from the button the map names, and one per
// compound text ("+-", ">=", "<=", "!="). The tokens live in a line of
// their own, outside every document.
class EQUANTO_EXPORT ContentTypingTables
{
public:
    ContentTypingTables();
    ~ContentTypingTables();
    ContentTypingTables(const ContentTypingTables &) = delete;
    ContentTypingTables &operator=(const ContentTypingTables &) = delete;

    // Harvests every operator token. The buttons go into a private scratch
    // document without an owner: no document of the user is touched, no
    // template takes its nodes and no question is asked.
    static std::unique_ptr<ContentTypingTables> build();
    // The tables of the current toolbar set, harvested once for the process
    // (again when the set changed); the roots share them, read only.
    static std::shared_ptr<ContentTypingTables> shared();

    // The token stored under text, null when absent.
    CPlaneText *dictionaryToken(const QString &text) const;
    CPlaneText *typedOperatorToken(const QString &text) const;

    int dictionarySize() const { return int(m_dictionary.size()); }

private:
    void harvest(std::map<QString, CPlaneText *> &map, const QString &text, const QString &buttonId);

    const std::unique_ptr<CLineNode> m_store;
    std::map<QString, CPlaneText *> m_dictionary;
    std::map<QString, CPlaneText *> m_typed;
};

// Result codes of contentTyping.
enum ContentTypingResult : int {
    ContentNothing = -1,
    ContentOperatorFilled = 1,
    ContentUnaryTemplate = 2,
    ContentBinaryTemplate = 3,
    ContentIdentifier = 4,
    ContentNumber = 5,
    ContentProductBefore = 6,
    ContentProductAfter = 7,
    ContentMathML = 8,
    ContentSquare = 9,
    ContentChangedInPlace = 10
};

// Content typing after a character went in as plain text: looks at the token
// before the caret and either changes the tree (an operator fills a
// placeholder or joins its neighbour into a compound operator, "/" and "^"
// turn an empty operator into a fraction or a power, an exponent rises) or
// names a template (templateName) and possibly MathML (code) that the caller
// inserts in place of what is selected. typing: the previous action was
// typing; bracketMark: the newest opening bracket mark (may be null); undo
// may be null.
EQUANTO_EXPORT int contentTyping(QChar ch, NodePosition &caret, NodeRange &selection, QString &templateName,
                                 QString &code, const ContentTypingTables *tables, bool typing,
                                 const NodePosition &bracketMark, CUndoRedo *undo);

// A content token slot of a template (an identifier or number without the
// content bit) holding one token takes the element of what was typed or
// taken into it: a number is a content number, anything else an identifier.
EQUANTO_EXPORT void matchTokenSlotToText(CFormulaNode *slot);

// After an operator's template went in at caret: the application that holds
// the new one as an operand brackets it when the precedences ask for it
// ("2\u00D7(x\u22121)" when the minus went into the second factor), as the
// formula reads back from its MathML.
EQUANTO_EXPORT void bracketTypedOperand(const NodePosition &caret);

// The operators that take any number of operands.
EQUANTO_EXPORT bool isNaryOperator(int code);

// The content application (or bracket group) whose operand frame holds line,
// when an operator placeholder may go into it: placeholder receives the
// tables' placeholder token. Null when there is none or the tables lack it.
EQUANTO_EXPORT CFormulaNode *placeholderHolder(CLineNode *line, const ContentTypingTables *tables,
                                               const CPlaneText **placeholder);

// A token turned into the operator placeholder of the content application
// around it (after Backspace or Delete removed its operator); false when the
// token may not become one, no application holds it or the tables have no
// placeholder.
EQUANTO_EXPORT bool refillOperatorToken(CPlaneText *token, CLineNode *line, NodePosition &caret, bool forward,
                                        const ContentTypingTables *tables);

#endif // EQCONTENTTYPING_H
