/*
 * Turns XML text into a tree of AST nodes. parseXmlText checks the size of the text, tries the
 * one-pass reader, and only when that declines runs the table-driven parser, whose lexer hands out
 * one lexeme at a time. Lexemes carry a number: for names, strings and character data it is an
 * index into the lexer's text store, for reals an index into a second store, for integers the
 * value itself. Each grammar reduction turns lexemes into nodes on the stack m_nodes, which owns
 * them until they join a parent or become the document. A message of any kind, note or error,
 * makes the whole reading fail and frees the tree.
 */
#include "TXML_Parser.h"
#include "TXML_DirectReader.h"
#include "EqGlobals.h"
#include "LAuto.h"
#include "LDigit.h"
#include "LEntity.h"

#include <QtCore/QLocale>
#include <QtCore/QStringRef>

namespace {

bool isBlank(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n';
}

// The source yields NUL past its end, so this test also stops every scan loop there. A NUL or 0x1A
// within the text ends the reading at that character in the same way.
bool isEnd(QChar c)
{
    return c.unicode() == 0 || c.unicode() == 0x1A;
}

// Static, because textAt returns a reference that must outlive the call.
const QString &emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

// --- TXML_Lex ---------------------------------------------------------------

TXML_Lex::TXML_Lex(const Source &source, int maxDepth)
    : Lex(source), contentMode(1), depthExceeded(false), m_doubleQuoted(QLatin1Char('"')),
      m_singleQuoted(QLatin1Char('\'')), m_maxDepth(maxDepth), m_depth(0), m_inStartTag(false), m_subsetDepth(0)
{
    // About one kept text (name, value or character data) per 16 characters of
    // markup: reserved once instead of growing through the read.
    m_texts.reserve(std::size_t(source.text.size() / 16) + 16);
}

// An index out of range gives the empty text instead of failing. The reference points into m_texts
// and is good only until keepText next grows that vector.
const QString &TXML_Lex::textAt(qintptr index) const
{
    if (index < 0 || std::size_t(index) >= m_texts.size())
        return emptyText();
    return m_texts[std::size_t(index)];
}

double TXML_Lex::realAt(qintptr index) const
{
    if (index < 0 || std::size_t(index) >= m_reals.size())
        return 0.0;
    return m_reals[std::size_t(index)];
}

// The result refers to an entry of m_names and may move when the set grows, so the caller copies
// it at once through keepText. That copy shares its characters with the entry.
const QString &TXML_Lex::internedName()
{
    // Documents repeat a few names many times: one shared text each. The
    // automaton keeps its own buffer (a copy goes into the set).
    if (!m_name.prefix.isEmpty())
        m_qualified = m_name.prefix + QLatin1Char(':') + m_name.local;
    // Prefix "a" and local "b" are looked up as "a:b". The joined text sits in a member because
    // this reference needs something that outlives the if above.
    const QString &name = m_name.prefix.isEmpty() ? m_name.local : m_qualified;
    const auto it = m_names.constFind(name);
    if (it != m_names.constEnd())
        return *it;
    return *m_names.insert(QString(name.constData(), name.size()));
}

qintptr TXML_Lex::keepText(const QString &t)
{
    m_texts.push_back(t);
    return qintptr(m_texts.size() - 1);
}

// Skips any run of comments and returns 0, also when there is none. An unclosed comment gives -1
// with lexError 2 and everything up to the end consumed.
int TXML_Lex::skipComment(Lexeme &lexeme)
{
    static const QString opener = QStringLiteral("<!--");
    static const QString closer = QStringLiteral("-->");
    while (text.midRef(position).startsWith(opener)) {
        for (int i = 0; i < opener.size(); ++i)
            getChar();
        // The closer is looked for only after the full opener: "<!---->" is a complete comment,
        // while in "<!-->" the last characters belong to the opener and the search goes on.
        for (;;) {
            if (isEnd(peekChar())) {
                lexError = 2;
                lexeme.kind = 0;
                return -1;
            }
            if (text.midRef(position).startsWith(closer)) {
                for (int i = 0; i < closer.size(); ++i)
                    getChar();
                break;
            }
            getChar();
        }
        while (skipWhite()) {
        }
    }
    return 0;
}

// Counts open elements from the tokens alone, ahead of the parser. For "<a><b/></a>" m_depth goes
// 1, 2, 1, 0, so a maxDepth of 2 accepts it and a maxDepth of 1 trips at the second "<".
void TXML_Lex::trackDepth(int kind)
{
    switch (kind) {
    case TXML_LT:
        ++m_depth;
        m_inStartTag = true;
        if (m_depth > m_maxDepth)
            depthExceeded = true;
        break;
    case TXML_EMPTY_CLOSE:
        // Only a "/>" that ends a start tag closes an element. In "</a/>" the depth already fell
        // at "</" and must not fall again.
        if (m_inStartTag && m_depth > 0)
            --m_depth;
        m_inStartTag = false;
        break;
    case TXML_END_OPEN:
        if (m_depth > 0)
            --m_depth;
        m_inStartTag = false;
        break;
    case TXML_GT:
    case TXML_PI_OPEN:
    case TXML_DECL_OPEN:
        m_inStartTag = false;
        break;
    default:
        break;
    }
}

// Recognised tokens leave nextLexeme through here, apart from the end reported once the nesting
// limit has tripped. A token returned past this method would leave m_depth wrong.
Lexeme TXML_Lex::token(Lexeme lx, int kind)
{
    lx.kind = quint16(kind);
    trackDepth(kind);
    if (depthExceeded) {
        // Reported once as an unknown symbol; from here on the text ends.
        lexError = ErrorNestingTooDeep;
        lx.kind = 0;
    }
    return lx;
}

// Consumes up to skip characters and reports kind 0. Callers that have consumed nothing pass at
// least 1: otherwise the next call would meet the same character again and the lexer would never
// advance.
Lexeme TXML_Lex::unknown(Lexeme lx, int skip)
{
    for (int i = 0; i < skip && !isEnd(peekChar()); ++i)
        getChar();
    lx.kind = 0;
    return lx;
}

// Blanks and comments go first, then the lexeme is stamped, so that its place is that of the token
// itself. "<" is tested before the mode because it ends content as well as starting markup;
// numbers, strings and names are recognised only in markup mode.
Lexeme TXML_Lex::nextLexeme()
{
    Lexeme lx;
    if (depthExceeded) {
        stampLexeme(lx);
        lx.kind = TXML_END;
        return lx;
    }
    while (skipWhite()) {
    }
    if (skipComment(lx) < 0) {
        stampLexeme(lx);
        lx.kind = 0;
        return lx;
    }
    stampLexeme(lx);

    const QChar c = peekChar();
    if (isEnd(c))
        return token(lx, TXML_END);

    if (c == QLatin1Char('<')) {
        contentMode = 0;
        getChar();
        const QChar n = peekChar();
        if (n == QLatin1Char('?')) {
            getChar();
            return token(lx, TXML_PI_OPEN);
        }
        if (n == QLatin1Char('!')) {
            getChar();
            return token(lx, TXML_DECL_OPEN);
        }
        if (n == QLatin1Char('/')) {
            getChar();
            return token(lx, TXML_END_OPEN);
        }
        return token(lx, TXML_LT);
    }

    // Blanks alone between two tags give no token, since they were skipped and "<" was handled
    // above. In "<a>  x" the value is "  x", but the stamp was taken before stepping back, so line
    // and column are those of "x". The slice is kept as written, with no references decoded here.
    if (contentMode) {
        // Text keeps the blanks in front of it (back to the last markup).
        while (position > 0 && isBlank(text.at(position - 1)))
            ungetChar();
        const int start = position;
        while (!isEnd(peekChar()) && peekChar() != QLatin1Char('<'))
            getChar();
        lx.value = keepText(text.mid(start, position - start));
        return token(lx, TXML_TEXT);
    }

    const ushort u = c.unicode();
    if ((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-') {
        m_number.restart();
        const int accepted = m_number.run(text.midRef(position));
        const int consumed = m_number.consumed;
        if (accepted == 0) {
            lexError = 3;
            return unknown(lx, qMax(consumed, 1));
        }
        // Taken before the loop, because getChar moves position away from the first digit.
        const QStringRef digits = text.midRef(position, consumed);
        for (int i = 0; i < consumed; ++i)
            getChar();
        if (accepted == 1) {
            // Unsigned arithmetic wraps instead of overflowing. With sign -1 and integer 5 the
            // product is 4294967295 * 5, whose low 32 bits are 4294967291, which reads as -5.
            lx.value = qintptr(int(quint32(qint32(m_number.sign)) * m_number.integer));
            return token(lx, TXML_INTEGER);
        }
        // The correctly rounded value of the digits, so that a real written
        // with all its digits reads back as the same real.
        bool ok = false;
        double v = QLocale::c().toDouble(digits, &ok);
        if (!ok)
            v = m_number.value(accepted);
        m_reals.push_back(v);
        lx.value = qintptr(m_reals.size() - 1);
        return token(lx, TXML_REAL);
    }

    if (u == '"' || u == '\'') {
        // The opening quote picks the automaton, and restart clears what the previous value left
        // in it.
        LXMLString &str = u == '"' ? m_doubleQuoted : m_singleQuoted;
        str.restart();
        const int accepted = str.run(text.midRef(position));
        const int consumed = str.consumed;
        if (accepted != 1)
            return unknown(lx, qMax(consumed, 1));
        for (int i = 0; i < consumed; ++i)
            getChar();
        // A copy, so that the automaton keeps its buffer for the next value.
        lx.value = keepText(QString(str.value.constData(), str.value.size()));
        return token(lx, TXML_STRING);
    }

    if (c.isLetter() || u == '_') {
        m_name.restart();
        const int r = m_name.scan(text.midRef(position));
        const int consumed = m_name.consumed;
        if (r == 0)
            return unknown(lx, qMax(consumed, 1));
        for (int i = 0; i < consumed; ++i)
            getChar();
        // XML and DOCTYPE tokens keep their text too, so textOf works for them as it does for a
        // plain name.
        lx.value = keepText(internedName());
        return token(lx, r == 2 ? TXML_XML : r == 3 ? TXML_DOCTYPE : TXML_NAME);
    }

    if (u == '/' || u == '?') {
        getChar();
        if (peekChar() == QLatin1Char('>')) {
            getChar();
            contentMode = 1;
            return token(lx, u == '/' ? TXML_EMPTY_CLOSE : TXML_PI_CLOSE);
        }
        // The "/" or "?" is already consumed, so nothing more needs skipping to move on.
        return unknown(lx, 0);
    }
    switch (u) {
    case '=':
        getChar();
        return token(lx, TXML_EQUALS);
    case '>':
        getChar();
        // Inside the internal subset of a document type the markup goes on.
        if (m_subsetDepth == 0)
            contentMode = 1;
        return token(lx, TXML_GT);
    // In "<!DOCTYPE a [<!ELEMENT a ANY>]>" the count is 1 at the inner ">", which therefore stays
    // in markup mode, and 0 again at the last one, which returns to content.
    case '[':
        getChar();
        ++m_subsetDepth;
        return token(lx, TXML_LBRACKET);
    case ']':
        getChar();
        // A stray "]" must not take the count below zero, or a later ">" would no longer switch to
        // content.
        if (m_subsetDepth > 0)
            --m_subsetDepth;
        return token(lx, TXML_RBRACKET);
    default:
        return unknown(lx, 1);
    }
}

// --- TXML_Parser ------------------------------------------------------------

TXML_Parser::TXML_Parser(const Source &source, ParseTable *t, AST_TXML_Compound **result, int maxDepth)
    : BaseParser(source, t), m_result(result), m_maxDepth(maxDepth), m_stopped(false)
{
    m_nodes.reserve(8);
    TXML_Parser::attachSource(source);
    // Every open element holds a handful of stack cells.
    setStackLimit(qMin(int(DefaultStackLimit), maxDepth * 8 + 64));
}

// Frees what an unfinished or failed parse left on the stack. Nodes are taken off the stack before
// they join a parent or are handed out, so none is deleted twice.
TXML_Parser::~TXML_Parser()
{
    for (AST_TXML_Node *n : m_nodes)
        delete n;
}

// xmlLexer() casts without a check, so the lexer in place must be a TXML_Lex whenever a reduction
// runs. The new lexer starts with empty stores: indices held by earlier lexemes lose their
// meaning.
void TXML_Parser::attachSource(const Source &source)
{
    delete lexer;
    lexer = new TXML_Lex(source, m_maxDepth);
}

const QString &TXML_Parser::unknownSymbolText()
{
    static const QString nesting = QStringLiteral("Nesting too deep");
    if (lexer && xmlLexer()->lexError == TXML_Lex::ErrorNestingTooDeep)
        return nesting;
    return BaseParser::unknownSymbolText();
}

void TXML_Parser::onFailure()
{
    BaseParser::onFailure();
    stopBuilding();
}

// Clears the leftovers of an earlier run. Without the reset of m_stopped, reduce would ignore
// every rule of the new one.
void TXML_Parser::onStart()
{
    for (AST_TXML_Node *n : m_nodes)
        delete n;
    m_nodes.clear();
    m_stopped = false;
    failed = false;
}

// Ends the building, not the parse. m_stopped has to be set along with the emptied stack, since
// further reductions would find no nodes and each report an internal error.
void TXML_Parser::stopBuilding()
{
    for (AST_TXML_Node *n : m_nodes)
        delete n;
    m_nodes.clear();
    m_stopped = true;
}

// Reached when the node stack does not hold what a rule expects, that is, when the parse table and
// the cases of reduce disagree. The message alone is enough to make parseXmlText fail.
bool TXML_Parser::internalError()
{
    errors->push_back(ParserMessage(QStringLiteral("Internal error"), lexer ? lexer->line : 0));
    stopBuilding();
    return false;
}

// The symbols of the rule are the topmost cells of the value stack. With 10 cells and a rule of
// length 3, k = 1 is index 7 and k = 3 is index 9, the top. Rules count from 1, hence the rule -
// 1.
const Lexeme &TXML_Parser::cell(int rule, int k)
{
    static const Lexeme none;
    const int length = table->ruleLength[rule - 1];
    const Lexeme *lx = valueAt(int(valueCount) - length + k - 1);
    return lx ? *lx : none;
}

// Returns a copy, unaffected by later growth of the text store. Only for lexemes whose value is a
// text index: for an integer or a real the number would pick an unrelated text.
QString TXML_Parser::textOf(const Lexeme &lx) const
{
    return xmlLexer()->textAt(lx.value);
}

// The stack takes ownership. Nodes added straight to a list do not pass here and need their line
// and column set by hand.
void TXML_Parser::push(AST_TXML_Node *node, const Lexeme &at)
{
    node->line = at.line;
    node->column = at.column;
    m_nodes.push_back(node);
}

// Ownership passes to the caller, who must delete the node or attach it on every path; top()
// leaves it with the stack.
AST_TXML_Node *TXML_Parser::pop()
{
    if (m_nodes.empty())
        return nullptr;
    AST_TXML_Node *n = m_nodes.back();
    m_nodes.pop_back();
    return n;
}

AST_TXML_Node *TXML_Parser::top() const
{
    return m_nodes.empty() ? nullptr : m_nodes.back();
}

// The start name is in cell 2. The end name is in cell 5 for an element with neither attributes
// nor content, and each of the two parts moves it one further, up to 7.
void TXML_Parser::makeElement(int rule, int startCell, int endCell, bool withAttributes, bool withContent)
{
    const Lexeme &start = cell(rule, startCell);
    const Lexeme &end = cell(rule, endCell);
    const QString startName = textOf(start);
    const QString endName = textOf(end);
    if (startName != endName) {
        errors->push_back(ParserMessage(
            QStringLiteral("mismatch of starting tag %1 and ending tag %2").arg(startName, endName), start.line));
        stopBuilding();
        return;
    }
    AST_TXML_Node *content = nullptr;
    AST_TXML_Node *attrs = nullptr;
    // Content was pushed after the attributes and so comes off first. Both are compounds: in the
    // other order the kind checks would still pass and the two would be swapped.
    if (withContent) {
        content = pop();
        if (!content || content->kind != AST_TXML_Node::KindCompound) {
            delete content;
            internalError();
            return;
        }
    }
    if (withAttributes) {
        attrs = pop();
        if (!attrs || attrs->kind != AST_TXML_Node::KindCompound) {
            // Popped nodes are out of reach of stopBuilding, so they are deleted here before the
            // error is raised.
            delete attrs;
            delete content;
            internalError();
            return;
        }
    }
    auto *tag = new AST_TXML_Tag(startName, static_cast<AST_TXML_Compound *>(attrs),
                                 static_cast<AST_TXML_Compound *>(content), 0);
    tag->startPosition = start.position;
    tag->endPosition = end.position;
    push(tag, start);
}

// Hands the finished tree to *m_result, always as a compound: a lone node is wrapped in a new list
// at its own line and column. Nodes still on the stack stay there until the next start or the
// destructor frees them.
void TXML_Parser::takeDocument(int rule)
{
    AST_TXML_Node *doc = nullptr;
    if (rule == 3 || rule == 5) {
        // Instructions after the root element sit above it; the root element
        // alone makes the document.
        int i = int(m_nodes.size()) - 1;
        // With the stack [instruction, root, instruction] the search starts at index 2 and stops
        // at 1, the first tag from the top without the TXML_TAG_PI flag.
        while (i >= 0
               && !(m_nodes[std::size_t(i)]->kind == AST_TXML_Node::KindTag
                    && !(static_cast<AST_TXML_Tag *>(m_nodes[std::size_t(i)])->flags & TXML_TAG_PI)))
            --i;
        if (i < 0) {
            internalError();
            return;
        }
        doc = m_nodes[std::size_t(i)];
        m_nodes.erase(m_nodes.begin() + i);
    } else {
        doc = pop();
    }
    if (!doc) {
        internalError();
        return;
    }
    AST_TXML_Compound *list = nullptr;
    if (doc->kind == AST_TXML_Node::KindCompound) {
        list = static_cast<AST_TXML_Compound *>(doc);
    } else {
        list = new AST_TXML_Compound;
        list->line = doc->line;
        list->column = doc->column;
        list->addChild(doc);
    }
    if (m_result) {
        // An earlier document is replaced, so *m_result must be null or a valid tree before the
        // parse starts.
        delete *m_result;
        *m_result = list;
    } else {
        delete list;
    }
}

// The case labels are rule numbers of the parse table and have to change together with it. Rules
// without a case build nothing.
void TXML_Parser::reduce(int rule)
{
    if (m_stopped || !table || rule < 1 || rule > table->ruleCount)
        return;

    switch (rule) {
    case 2: case 3: case 4: case 5:
        takeDocument(rule);
        break;
    case 9:
        makeElement(rule, 2, 6, false, true);
        break;
    case 13:
        makeElement(rule, 2, 7, true, true);
        break;
    case 11:
        makeElement(rule, 2, 5, false, false);
        break;
    case 14:
        makeElement(rule, 2, 6, true, false);
        break;
    // Tags made of a name only; rule and flag go together.
    case 12:
    case 31:
    case 32: {
        const Lexeme &name = cell(rule, 2);
        const int f = rule == 12 ? TXML_TAG_EMPTY : rule == 31 ? TXML_TAG_PI : TXML_TAG_PI_EMPTY;
        auto *tag = new AST_TXML_Tag(textOf(name), nullptr, nullptr, f);
        tag->startPosition = name.position;
        push(tag, name);
        break;
    }
    // The same tags with an attribute list on the stack. Rule 10 sets no flag, and neither do
    // rules 11 and 14, so TXML_TAG_EMPTY does not mark every tag that lacks content.
    case 10:
    case 33:
    case 30: {
        const Lexeme &name = cell(rule, 2);
        AST_TXML_Node *attrs = pop();
        if (!attrs || attrs->kind != AST_TXML_Node::KindCompound) {
            delete attrs;
            internalError();
            break;
        }
        const int f = rule == 10 ? 0 : rule == 33 ? TXML_TAG_PI : TXML_TAG_PI_EMPTY;
        auto *tag = new AST_TXML_Tag(textOf(name), static_cast<AST_TXML_Compound *>(attrs), nullptr, f);
        tag->startPosition = name.position;
        push(tag, name);
        break;
    }
    case 18:
    case 19:
        delete pop();
        break;
    // First item of a list: the node on top is replaced by a compound that holds it, and the stack
    // keeps its height.
    case 29:
    case 50:
    case 44:
    case 45: {
        AST_TXML_Node *n = pop();
        if (!n) {
            internalError();
            break;
        }
        auto *list = new AST_TXML_Compound;
        list->addChild(n);
        push(list, cell(rule, 1));
        break;
    }
    // Further items: the node on top moves into the list beneath it, and the stack gets one
    // shorter. On a mismatch only n is deleted, because under is still on the stack and is freed
    // with it.
    case 28:
    case 49:
    case 46:
    case 48: {
        AST_TXML_Node *n = pop();
        AST_TXML_Node *under = top();
        if (!n || !under || under->kind != AST_TXML_Node::KindCompound) {
            delete n;
            internalError();
            break;
        }
        static_cast<AST_TXML_Compound *>(under)->addChild(n);
        break;
    }
    // Character data arrives as a lexeme, not as a node, so the value and its list are made in one
    // step; rule 47 adds later text to such a list.
    case 43: {
        const Lexeme &t = cell(rule, 1);
        auto *v = new AST_TXML_Value(textOf(t));
        v->line = t.line;
        v->column = t.column;
        auto *list = new AST_TXML_Compound;
        list->addChild(v);
        push(list, t);
        break;
    }
    case 47: {
        const Lexeme &t = cell(rule, 2);
        AST_TXML_Node *under = top();
        if (!under || under->kind != AST_TXML_Node::KindCompound) {
            internalError();
            break;
        }
        auto *v = new AST_TXML_Value(textOf(t));
        v->line = t.line;
        v->column = t.column;
        static_cast<AST_TXML_Compound *>(under)->addChild(v);
        break;
    }
    // Starts a string value that rule 40 extends in place: "ab" followed by "cd" becomes "abcd".
    // Rule 53 then moves the joined text into an attribute and deletes the value node.
    case 41: {
        const Lexeme &s = cell(rule, 1);
        push(new AST_TXML_Value(textOf(s)), s);
        break;
    }
    case 40: {
        AST_TXML_Node *v = top();
        if (!v || v->kind != AST_TXML_Node::KindValue) {
            internalError();
            break;
        }
        static_cast<AST_TXML_Value *>(v)->value += textOf(cell(rule, 2));
        break;
    }
    case 53: {
        AST_TXML_Node *v = pop();
        if (!v || v->kind != AST_TXML_Node::KindValue) {
            delete v;
            internalError();
            break;
        }
        const Lexeme &name = cell(rule, 1);
        push(new AST_TXML_Attribute(textOf(name), static_cast<AST_TXML_Value *>(v)->value), name);
        delete v;
        break;
    }
    case 54: {
        const Lexeme &name = cell(rule, 1);
        push(new AST_TXML_Attribute(textOf(name), textOf(cell(rule, 3))), name);
        break;
    }
    // A real is fetched from the lexer's store by index, whereas rule 56 takes the integer from
    // the lexeme directly.
    case 55: {
        const Lexeme &name = cell(rule, 1);
        push(new AST_TXML_Attribute(textOf(name), xmlLexer()->realAt(cell(rule, 3).value)), name);
        break;
    }
    case 56: {
        const Lexeme &name = cell(rule, 1);
        push(new AST_TXML_Attribute(textOf(name), int(cell(rule, 3).value)), name);
        break;
    }
    // A value standing without a name becomes an attribute with an empty name.
    case 52: {
        const Lexeme &name = cell(rule, 1);
        push(new AST_TXML_Attribute(QString(), textOf(name)), name);
        break;
    }
    default:
        break;
    }
}

// --- parseXmlText -------------------------------------------------------------

int parseXmlText(const QString &sourceName, const QString &text, AST_TXML_Compound **result,
                 DiagnosticList &diagnostics, int kind)
{
    TXML_Limits limits;
    if (text.size() > limits.maxChars) {
        // Only a text past the default asks the settings for a larger limit.
        const int configured = readSettingInt(QStringLiteral(TXML_LIMIT_SETTINGS_GROUP),
                                              QStringLiteral(TXML_LIMIT_SETTINGS_KEY), limits.maxChars);
        // The setting can only raise the limit: a configured 1000 leaves the default of 33554432
        // in force.
        limits.maxChars = qMax(limits.maxChars, configured);
    }
    return parseXmlText(sourceName, text, result, diagnostics, kind, limits);
}

int parseXmlText(const QString &sourceName, const QString &text, AST_TXML_Compound **result,
                 DiagnosticList &diagnostics, int kind, const TXML_Limits &limits)
{
    AST_TXML_Compound *doc = nullptr;
    if (result)
        *result = nullptr;

    // Refused before any reading, so an oversized text costs no parsing. The size counts UTF-16
    // units, as QString does.
    if (text.size() > limits.maxChars) {
        DiagnosticRecord r;
        r.text = QStringLiteral("XML text too large: %1 characters, the limit is %2 (setting %3/%4)")
                     .arg(text.size())
                     .arg(limits.maxChars)
                     .arg(QStringLiteral(TXML_LIMIT_SETTINGS_GROUP), QStringLiteral(TXML_LIMIT_SETTINGS_KEY));
        r.kind = kind;
        diagnostics.appendRecord(r);
        return -1;
    }

    // A limit of zero or less is lifted to 1, so that a root element still fits. When the direct
    // reader declines, doc is still null and the grammar starts afresh.
    if (limits.direct && readXmlDirect(text, qMax(1, limits.maxDepth), &doc)) {
        if (result)
            *result = doc;
        else
            delete doc;
        return 0;
    }

    int rc = BaseParser::ParseFailed;
    std::vector<ParserMessage> messages;
    {
        // The source reads NUL past the end of the text, as after an appended
        // NUL: no copy of the text is needed.
        const Source source(text);
        TXML_Parser parser(source, loadParseTable(xmlParseTableImage, xmlParseTableImageSize), &doc,
                           qMax(1, limits.maxDepth));
        rc = parser.parse();
        // Copied out because the parser, and its lists with it, is gone at the end of this block.
        // The source is declared before the parser and so outlives it.
        messages = *parser.errors;
        messages.insert(messages.end(), parser.notes->begin(), parser.notes->end());
    }

    for (const ParserMessage &m : messages) {
        DiagnosticRecord r;
        r.text = m.text;
        r.kind = kind;
        if (m.line > 0) {
            r.sourceName = sourceName;
            r.line = m.line;
        }
        diagnostics.appendRecord(r);
    }

    // A document may already have been handed over when a message turns up, so the tree is deleted
    // here too.
    if (rc != BaseParser::ParseOk || !messages.empty() || !doc) {
        delete doc;
        return -1;
    }
    if (result)
        *result = doc;
    else
        delete doc;
    return 0;
}
