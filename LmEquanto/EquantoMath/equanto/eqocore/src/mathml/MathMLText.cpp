/*
 * Recognises MathML element names, repairs parsed tables, builds MathML elements as indented
 * strings, and escapes, resolves or declares character references. The name tests and tree helpers
 * work on the parsed AST, and normalizeMtable is the helper that changes it. The element builders
 * funnel into a few generic tag writers that take finished attribute and content strings and do
 * not escape them; makeMfencedElement alone escapes its own values. The reference functions share
 * two scanners that measure a reference without consuming it. The one mutable object kept between
 * calls is the entity automaton in escapeAmpersands, guarded by a mutex.
 */
#include "MathMLText.h"

#include "AST_TXML.h"
#include "EqGlobals.h"
#include "EqEntityTable.h"
#include "LEntity.h"

#include <QHash>
#include <QMutex>
#include <QStringBuilder>

#include <cstddef>

namespace {

// The length is known at compile time: element tests run for every element read.
template <std::size_t N>
bool nameIs(const QString &name, const char (&expected)[N])
{
    // N counts the terminating zero of the literal, so "apply" arrives with N = 6 and is compared
    // over 5 characters. The match is exact and case-sensitive, and a namespace prefix in the name
    // makes it fail.
    return name == QLatin1String(expected, int(N) - 1);
}

// Each literal brings its own length N, so names of different lengths can share one call. The fold
// tests from left to right and stops at the first match.
template <std::size_t... N>
bool nameIn(const QString &name, const char (&...names)[N])
{
    return (nameIs(name, names) || ...);
}

QString indentation(int level)
{
    // Two spaces per level. The clamp turns a negative level into no indentation, so a caller may
    // pass one without asking for a string of negative size.
    return QString(2 * qMax(0, level), QLatin1Char(' '));
}

// Lets callers pass attributes with or without a leading blank: "a='1'" gains one, " a='1'" stays
// as it is, and an empty string adds nothing, so the tag name is followed directly by its closing
// bracket.
QString separated(const QString &attributes)
{
    if (attributes.isEmpty() || attributes.at(0) == QLatin1Char(' '))
        return attributes;
    return QLatin1Char(' ') + attributes;
}

} // namespace

bool isApplyTag(const QString &name) { return nameIs(name, "apply"); }
bool isContentTokenTag(const QString &name) { return nameIn(name, "cn", "ci", "csymbol"); }
// Compares the text literally and not as a number: "10" passes, while "10.0" or " 10" does not.
bool isDecimalBase(const QString &text) { return nameIs(text, "10"); }
bool isMfencedTag(const QString &name) { return nameIs(name, "mfenced"); }
bool isMfracTag(const QString &name) { return nameIs(name, "mfrac"); }
bool isMactionTag(const QString &name) { return nameIs(name, "maction"); }
bool isMglyphTag(const QString &name) { return nameIs(name, "mglyph"); }
bool isMmultiscriptsTag(const QString &name) { return nameIs(name, "mmultiscripts"); }
bool isMphantomTag(const QString &name) { return nameIs(name, "mphantom"); }
bool isMoverTag(const QString &name) { return nameIs(name, "mover"); }
bool isMathTag(const QString &name) { return nameIs(name, "math"); }
bool isMrowTag(const QString &name) { return nameIs(name, "mrow"); }
bool isMstyleTag(const QString &name) { return nameIs(name, "mstyle"); }
bool isMtableTag(const QString &name) { return nameIs(name, "mtable"); }
bool isMtdTag(const QString &name) { return nameIs(name, "mtd"); }
bool isMiTag(const QString &name) { return nameIs(name, "mi"); }
bool isMoTag(const QString &name) { return nameIs(name, "mo"); }
bool isMspaceTag(const QString &name) { return nameIs(name, "mspace"); }
bool isMsTag(const QString &name) { return nameIs(name, "ms"); }
bool isMunderTag(const QString &name) { return nameIs(name, "munder"); }
bool isMunderoverTag(const QString &name) { return nameIs(name, "munderover"); }

bool isPresentationTokenTag(const QString &name)
{
    return nameIn(name, "mi", "mn", "mo", "ms", "mtext", "mspace");
}

bool isLengthAttribute(const QString &name)
{
    return nameIn(name, "maxsize", "minsize", "lspace", "rspace", "width");
}

// A single letter in an mi is italic in any case. A longer name such as "sin" counts as italic
// only while OPT_MULTICHAR_MI_UPRIGHT is off. Text that is empty or starts with a non-letter, such
// as "2", is never italic here. The size is in UTF-16 units.
bool isDefaultItalicIdentifier(const QString &elementName, const QString &text)
{
    if (!isMiTag(elementName) || text.isEmpty() || !text.at(0).isLetter())
        return false;
    return text.size() == 1 || !globalsStorage().optionSet(OPT_MULTICHAR_MI_UPRIGHT);
}

// --- tree helpers ------------------------------------------------------------

AST_TXML_Tag *elementChildAt(const AST_TXML_Tag *tag, int i)
{
    // The index i counts all child nodes, text included, so this is not the i-th element. A text
    // node at that place gives null, as does a missing tag or child list, which lets calls be
    // chained without checks in between.
    if (!tag || !tag->children)
        return nullptr;
    AST_TXML_Node *n = tag->children->item(i);
    return n && n->kind == AST_TXML_Node::KindTag ? static_cast<AST_TXML_Tag *>(n) : nullptr;
}

AST_TXML_Tag *elementGrandchildAt(const AST_TXML_Tag *tag, int i, int j)
{
    return elementChildAt(elementChildAt(tag, i), j);
}

AST_TXML_Compound *elementGrandchildChildren(const AST_TXML_Tag *tag, int i, int j)
{
    AST_TXML_Tag *g = elementGrandchildAt(tag, i, j);
    return g ? g->children : nullptr;
}

// An element without a child list counts as text only, whereas a null tag does not. One child
// element, or a null entry in the list, is enough for false.
bool hasOnlyTextChildren(const AST_TXML_Tag *tag)
{
    if (!tag)
        return false;
    if (!tag->children)
        return true;
    for (int i = 0; i < tag->children->count(); ++i) {
        const AST_TXML_Node *n = tag->children->item(i);
        if (!n || n->kind != AST_TXML_Node::KindValue)
            return false;
    }
    return true;
}

// Tells whether the tag already carries the other spelling of an attribute. The colour and size
// pairs work in both directions, but the font attributes map one way: asking for "fontstyle" looks
// for mathvariant, while asking for "mathvariant" finds no alias and gives false.
bool hasAliasAttribute(const AST_TXML_Tag *tag, const QString &attributeName)
{
    if (!tag)
        return false;
    const char *alias = nullptr;
    if (attributeName == QLatin1String("mathcolor"))
        alias = "color";
    else if (attributeName == QLatin1String("color"))
        alias = "mathcolor";
    else if (attributeName == QLatin1String("mathsize"))
        alias = "fontsize";
    else if (attributeName == QLatin1String("fontsize"))
        alias = "mathsize";
    else if (nameIn(attributeName, "fontweight", "fontstyle", "fontfamily"))
        alias = "mathvariant";
    // An attribute without an alias leaves the pointer null, and the test on it must come first
    // because the name is built from that pointer.
    return alias && tag->getAttribute(QLatin1String(alias));
}

// Brings a table into the shape mtable, mtr, mtd by wrapping stray elements in place, and counts
// the cells of each row. A bare mi under the table is first wrapped as a row, then the cell loop
// meets it inside that row and wraps it as a cell, giving a count of 1. Returns false only when
// there is no table or no child list; a table without rows gives true and an empty vector.
bool normalizeMtable(AST_TXML_Tag *table, QVector<int> &rowCellCounts)
{
    rowCellCounts.clear();
    if (!table || !table->children)
        return false;
    AST_TXML_Compound *rows = table->children;
    for (int r = 0; r < rows->count(); ++r) {
        AST_TXML_Node *n = rows->item(r);
        if (!n || n->kind != AST_TXML_Node::KindTag)
            continue;
        // Appended before any wrapping or early continue, so a row without children still has its
        // entry of 0. Entries follow the element rows and not r, because text nodes between rows
        // are skipped without one.
        rowCellCounts.append(0);
        auto *row = static_cast<AST_TXML_Tag *>(n);
        if (row->localName != QLatin1String("mtr") && row->localName != QLatin1String("mlabeledtr")) {
            // The node is taken out of its slot before it gets a new parent, so it does not hang
            // in two places of the tree at once. The wrapper then fills the same slot, which keeps
            // the row order and the loop index valid.
            AST_TXML_Node *old = rows->replaceChildAt(r, nullptr);
            row = AST_TXML_Tag::withChild(QStringLiteral("mtr"), nullptr, old, 0);
            rows->replaceChildAt(r, row);
        }
        if (!row->children)
            continue;
        for (int c = 0; c < row->children->count(); ++c) {
            AST_TXML_Node *cell = row->children->item(c);
            if (!cell || cell->kind != AST_TXML_Node::KindTag)
                continue;
            // Counts every element in the row, wrapped or not, so the label of an mlabeledtr is
            // included.
            ++rowCellCounts.last();
            if (static_cast<AST_TXML_Tag *>(cell)->localName != QLatin1String("mtd")) {
                AST_TXML_Node *old = row->children->replaceChildAt(c, nullptr);
                row->children->replaceChildAt(c, AST_TXML_Tag::withChild(QStringLiteral("mtd"), nullptr, old, 0));
            }
        }
    }
    return true;
}

bool normalizeSoleMtable(AST_TXML_Compound *children, QVector<int> &rowCellCounts)
{
    // Cleared before the checks, so a caller never sees counts from an earlier table when this
    // returns false.
    rowCellCounts.clear();
    if (!children || children->count() != 1)
        return false;
    AST_TXML_Node *n = children->item(0);
    // The table must be the only node: even a text node beside it makes the count 2 and ends the
    // call above. The kind is tested before the cast because only tag nodes have a localName.
    if (!n || n->kind != AST_TXML_Node::KindTag || !isMtableTag(static_cast<AST_TXML_Tag *>(n)->localName))
        return false;
    return normalizeMtable(static_cast<AST_TXML_Tag *>(n), rowCellCounts);
}

// --- element texts -----------------------------------------------------------

void makeMathMLTag(QString &out, const QString &name, const QString &content, const QString &attributes,
                   int level, bool contentOnly)
{
    // With contentOnly the element disappears and its content is passed through unchanged; name,
    // attributes and level then have no effect.
    if (contentOnly) {
        out = content;
        return;
    }
    const QString indent = indentation(level);
    // The content is inserted as given, so it must bring its own indentation and end with a
    // newline, or the closing tag lands on its last line. The whole string is built before the
    // assignment, so out may be the same string as content.
    out = indent % QLatin1Char('<') % name % separated(attributes) % QLatin1String(">\n") % content % indent
          % QLatin1String("</") % name % QLatin1String(">\n");
}

void makeMathMLOpenTag(QString &out, const QString &name, const QString &after, const QString &attributes,
                       int level)
{
    out = indentation(level) % QLatin1Char('<') % name % separated(attributes) % QLatin1String(">\n") % after;
}

void makeMathMLCloseTag(QString &out, const QString &name, const QString &before, int level)
{
    out = before % indentation(level) % QLatin1String("</") % name % QLatin1String(">\n");
}

// Unlike the make functions, which replace out, the append pair adds to what is already there.
// Open and close need the same name and level to line up.
void appendMathMLOpenTag(QString &out, const QString &name, const QString &attributes, int level)
{
    out += indentation(level) % QLatin1Char('<') % name % separated(attributes) % QLatin1String(">\n");
}

void appendMathMLCloseTag(QString &out, const QString &name, int level)
{
    out += indentation(level) % QLatin1String("</") % name % QLatin1String(">\n");
}

void makeMathMLInlineTag(QString &out, const QString &name, const QString &content, const QString &attributes,
                         int level)
{
    // No line break or blank goes between the tags and the content, so token text keeps exactly
    // the characters it was given. The newline follows the closing tag.
    out = indentation(level) % QLatin1Char('<') % name % separated(attributes) % QLatin1Char('>') % content
          % QLatin1String("</") % name % QLatin1String(">\n");
}

void makeMathMLInlineOpenTag(QString &out, const QString &name, const QString &after, const QString &attributes,
                             int level)
{
    out = indentation(level) % QLatin1Char('<') % name % separated(attributes) % QLatin1Char('>') % after;
}

void makeMathMLInlineCloseTag(QString &out, const QString &name, const QString &before)
{
    // Takes no level because the closing tag continues the line on which the content ends.
    out = before % QLatin1String("</") % name % QLatin1String(">\n");
}

void makeMathMLEmptyTag(QString &out, const QString &name, const QString &attributes, int level)
{
    // Ends without a newline, unlike the other complete elements, so it can be placed within a
    // line; makeMathMLLine adds the line break.
    out = indentation(level) % QLatin1Char('<') % name % separated(attributes) % QLatin1String("/>");
}

void makeMathMLLine(QString &out, const QString &name, const QString &attributes, int level)
{
    makeMathMLEmptyTag(out, name, attributes, level);
    out += QLatin1Char('\n');
}

QString mathMLNamespace()
{
    return QStringLiteral("http://www.w3.org/1998/Math/MathML");
}

void makeMathElement(QString &out, const QString &content, bool block, int level, bool contentOnly)
{
    // The argument is applied to the second literal alone, before the two are joined. The values
    // stand in single quotes.
    const QString attributes = (block ? QStringLiteral("display = 'block'") : QStringLiteral("display = 'inline'"))
                               + QStringLiteral(" xmlns='%1'").arg(mathMLNamespace());
    makeMathMLTag(out, QStringLiteral("math"), content, attributes, level, contentOnly);
}

void makeMathBlockElement(QString &out, const QString &content, int level, bool contentOnly)
{
    // Writes no xmlns, so the result suits places where the namespace is already in scope or not
    // needed.
    makeMathMLTag(out, QStringLiteral("math"), content, QStringLiteral("display = 'block'"), level, contentOnly);
}

void makeMathBlockElementWithNamespace(QString &out, const QString &content, int level, bool contentOnly)
{
    makeMathElement(out, content, true, level, contentOnly);
}

void makeMrowElement(QString &out, const QString &content, int level, bool contentOnly)
{
    makeMathMLTag(out, QStringLiteral("mrow"), content, QString(), level, contentOnly);
}

void makeInlineMrowElement(QString &out, const QString &content, int level)
{
    makeMathMLInlineTag(out, QStringLiteral("mrow"), content, QString(), level);
}

void makeMtableElement(QString &out, const QString &content, const QString &attributes, int level,
                       bool contentOnly)
{
    makeMathMLTag(out, QStringLiteral("mtable"), content, attributes, level, contentOnly);
}

void makeMtrElement(QString &out, const QString &content, int level, bool contentOnly)
{
    makeMathMLTag(out, QStringLiteral("mtr"), content, QString(), level, contentOnly);
}

void makeMtdElement(QString &out, const QString &content, const QString &attributes, int level, bool contentOnly)
{
    makeMathMLTag(out, QStringLiteral("mtd"), content, attributes, level, contentOnly);
}

void makeMfencedElement(QString &out, const QString &content, const QString &open, const QString &close,
                        int level, bool contentOnly)
{
    // Both values are escaped because a fence may itself be a quote or "<", which would break the
    // single-quoted attribute. Named references such as &lang; pass through intact. The
    // two-argument arg() substitutes in one pass, so a fence text containing "%2" is not replaced
    // by the closing fence.
    const QString attributes =
        QStringLiteral("open = '%1' close = '%2'").arg(escapeCharacterNotation(open), escapeCharacterNotation(close));
    makeMathMLTag(out, QStringLiteral("mfenced"), content, attributes, level, contentOnly);
}

// --- escaping ----------------------------------------------------------------

void escapeAmpersands(QString &text)
{
    // One entity automaton for the whole library, reset before each use.
    static LCEntity entity;
    // The automaton keeps its position and its consumed count between calls, so the lock covers
    // the whole scan: a second thread calling restart() midway would spoil the result of the
    // first.
    static QMutex lock;
    QMutexLocker locker(&lock);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        entity.restart();
        const int accepted = entity.run(text.midRef(i));
        if (accepted != 0 && entity.consumed > 0) {
            // Moves to the last character of the accepted entity; the loop's own increment then
            // steps past it.
            i += entity.consumed - 1;
            continue;
        }
        // The text grows in place, and i moves onto the inserted semicolon. In "a&b", if the
        // automaton accepts nothing at the ampersand, i goes from 1 to 5 and the loop continues at
        // 6, on the "b", so the new ampersand is not examined again.
        text.insert(i + 1, QLatin1String("amp;"));
        i += 4;
    }
}

namespace {

bool isReferenceNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isReferenceNameChar(QChar c)
{
    return isReferenceNameStart(c) || c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// Length of the named reference "&name;" at position at, 0 when there is none.
int namedReferenceLength(const QString &text, int at)
{
    int i = at + 1;
    if (i >= text.size() || !isReferenceNameStart(text.at(i)))
        return 0;
    while (i < text.size() && isReferenceNameChar(text.at(i)))
        ++i;
    // Checks the form alone, not whether the name is known. The length includes the ampersand and
    // the semicolon: "&lt;" gives 4, and "&lt" without its semicolon gives 0.
    return i < text.size() && text.at(i) == QLatin1Char(';') ? i + 1 - at : 0;
}

// Length of the numeric reference "&#N;" or "&#xH;" at position at and its
// code point, 0 when there is none or the code is no character.
int numericReferenceLength(const QString &text, int at, uint &code)
{
    int i = at + 1;
    if (i >= text.size() || text.at(i) != QLatin1Char('#'))
        return 0;
    ++i;
    int base = 10;
    if (i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    const int digits = i;
    // Letters beyond the base are let through here and rejected by toUInt below. Eight digits fit
    // into 32 bits in either base; a ninth one stands where the semicolon is expected, so the text
    // is no reference.
    while (i < text.size() && i - digits < 8 && text.at(i).isLetterOrNumber() && text.at(i).unicode() < 0x80)
        ++i;
    if (i == digits || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return 0;
    bool ok = false;
    // The code is written before its range is checked, so callers may use it only when the
    // returned length is not 0. For "&#x41;" the digits start at 3 and end at 5, giving code 0x41
    // and length 6.
    code = text.mid(digits, i - digits).toUInt(&ok, base);
    // Surrogate values and numbers above 0x10FFFF are not characters of their own, and zero is not
    // allowed in XML.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return i + 1 - at;
}

} // namespace

// Resolves in a single pass and never reads its own output again: "&amp;lt;" becomes "&lt;" and
// not "<". A reference that is malformed or unknown stays in the text as written.
QString resolveCharacterReferences(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('&')) {
            uint code = 0;
            if (const int n = numericReferenceLength(text, i, code)) {
                // Goes through UCS-4 because a code above 0xFFFF needs two QChars.
                out += QString::fromUcs4(&code, 1);
                i += n;
                continue;
            }
            if (const int n = namedReferenceLength(text, i)) {
                const QString reference = text.mid(i, n);
                // The five XML references are looked up first, so their result does not depend on
                // the entity table. Keys carry the ampersand and semicolon, the form in which
                // entityNameText is asked too; an empty answer means unknown.
                static const QHash<QString, QString> xmlReferences = {{QStringLiteral("&amp;"), QStringLiteral("&")},
                                                                      {QStringLiteral("&lt;"), QStringLiteral("<")},
                                                                      {QStringLiteral("&gt;"), QStringLiteral(">")},
                                                                      {QStringLiteral("&quot;"), QStringLiteral("\"")},
                                                                      {QStringLiteral("&apos;"), QStringLiteral("'")}};
                QString character = xmlReferences.value(reference);
                if (character.isEmpty())
                    character = entityNameText(reference);
                if (!character.isEmpty()) {
                    out += character;
                    i += n;
                    continue;
                }
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

namespace {

// Makes text fit for an attribute value in either kind of quotes, since both are replaced. The ">"
// stays, as XML allows it there. With keepNamedReferences, anything shaped like a named reference
// is copied whole, whether or not the name is known.
QString escapeSingleQuoted(const QString &text, bool keepNamedReferences)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&': {
            const int n = keepNamedReferences ? namedReferenceLength(text, i) : 0;
            if (n > 0) {
                out += text.midRef(i, n);
                i += n - 1;
            } else {
                out += QLatin1String("&amp;");
            }
            break;
        }
        case '<': out += QLatin1String("&lt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

// Treats the text as plain characters, so "&lt;" becomes "&amp;lt;". Applying it twice therefore
// escapes twice.
QString escapeQuotes(const QString &text)
{
    return escapeSingleQuoted(text, false);
}

// Treats the text as already holding notation, so "&lt;" stays and only a bare ampersand is
// escaped. A second call changes nothing, because everything the first one writes is itself a
// named reference.
QString escapeCharacterNotation(const QString &text)
{
    return escapeSingleQuoted(text, true);
}

// Lets an XML parser read a document that uses MathML entity names: XML itself predefines five,
// and any other must be declared in a DOCTYPE. The scan copies the document into body, collects a
// declaration for each further name it can resolve, and escapes ampersands that start no usable
// reference.
void declareNamedReferences(QString &document)
{
    const int first = document.indexOf(QLatin1Char('&'));
    if (first < 0)
        return;
    static const QStringList xmlNames = {QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"),
                                         QStringLiteral("&quot;"), QStringLiteral("&apos;")};
    QString body;
    body.reserve(document.size() + 16);
    body += document.leftRef(first);
    QStringList declared;
    QString declarations;
    for (int i = first; i < document.size();) {
        const QChar c = document.at(i);
        if (c != QLatin1Char('&')) {
            body += c;
            ++i;
            continue;
        }
        uint code = 0;
        // Numeric references need no declaration and are copied as they are. The code is filled in
        // only because the scanner demands it; just the length matters here.
        int n = numericReferenceLength(document, i, code);
        if (n == 0) {
            n = namedReferenceLength(document, i);
            const QString reference = n > 0 ? document.mid(i, n) : QString();
            if (n > 0 && !xmlNames.contains(reference) && !declared.contains(reference)) {
                const QString characters = entityNameText(reference);
                if (characters.isEmpty()) {
                    // An unknown name would make the parser fail, so it is handled like a bare
                    // ampersand: n = 0 leads to the escape below, and the rest of the name follows
                    // as plain text.
                    n = 0;
                } else {
                    // Remembered so that a name used many times is declared once; later uses skip
                    // the lookup and are simply copied.
                    declared << reference;
                    QString value;
                    // One hexadecimal reference per code point keeps the declaration in ASCII and
                    // prevents a quote character from ending the value early. U+2192 is written as
                    // "&#x2192;".
                    for (const uint u : characters.toUcs4())
                        value += QLatin1String("&#x") + QString::number(u, 16).toUpper() + QLatin1Char(';');
                    // Cuts the ampersand and the semicolon off: "&alpha;" has n = 7, and the 5
                    // characters from index 1 are the name.
                    declarations += QLatin1String("<!ENTITY ") + reference.midRef(1, n - 2) + QLatin1String(" \"")
                                    + value + QLatin1String("\">\n");
                }
            }
        }
        if (n == 0) {
            body += QLatin1String("&amp;");
            ++i;
            continue;
        }
        body += document.midRef(i, n);
        i += n;
    }
    // Without declarations no DOCTYPE is written, but body must still replace the document, as
    // ampersands may have been escaped on the way.
    if (declarations.isEmpty()) {
        document = body;
        return;
    }
    // The root element's name, as the declaration names it.
    int nameStart = body.indexOf(QLatin1Char('<')) + 1;
    // Relies on the first "<" of the body opening the root element. The name ends at a blank, ">"
    // or "/", so an empty root element works too.
    int nameEnd = nameStart;
    while (nameEnd < body.size() && !body.at(nameEnd).isSpace() && body.at(nameEnd) != QLatin1Char('>')
           && body.at(nameEnd) != QLatin1Char('/'))
        ++nameEnd;
    // The DOCTYPE must come before the root element, and its name must equal the root's for the
    // document to be valid.
    document = QLatin1String("<!DOCTYPE ") + body.midRef(nameStart, nameEnd - nameStart) + QLatin1String(" [\n")
               + declarations + QLatin1String("]>\n") + body;
}
