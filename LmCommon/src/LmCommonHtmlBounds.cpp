/*
 * Measures how deep markup nests and turns markup into plain text by scanning forward without
 * recursion. nestingDepth and toPlainText look for the next '<', let readTag classify what stands
 * there, and go on from the index it returns. nestingDepth keeps the names of the open elements as
 * a stack and applies the closing rules of the small name tests to it, while toPlainText needs no
 * stack and writes straight to its output.
 */
#include "LmCommonHtmlBounds.h"

#include <QSet>
#include <QVector>

namespace {

// One piece of markup found in the text.
struct Tag
{
    enum Kind { None, Start, End, Other };
    Kind kind = None;
    QString name;     // lower case
    bool selfClosing = false;
    int end = 0;      // index after the markup
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// The markup that starts at html[at] == '<'; kind None when the '<' is text.
Tag readTag(const QString& html, int at)
{
    // Callers go on from end for every kind but None, so it has to lie past at; a None tag keeps
    // end at 0 and the caller steps over the '<' itself.
    Tag tag;
    const int n = html.size();
    auto skipTo = [&html, n](int from, const QString& what) {
        const int i = html.indexOf(what, from);
        return i < 0 ? n : i + what.size();
    };
    if (html.midRef(at, 4) == QLatin1String("<!--")) {
        tag.kind = Tag::Other;
        tag.end = skipTo(at + 4, QStringLiteral("-->"));
        return tag;
    }
    int i = at + 1;
    if (i < n && (html.at(i) == QLatin1Char('!') || html.at(i) == QLatin1Char('?'))) {
        tag.kind = Tag::Other;
        tag.end = skipTo(i, QStringLiteral(">"));
        return tag;
    }
    const bool end = i < n && html.at(i) == QLatin1Char('/');
    if (end)
        ++i;
    const int nameStart = i;
    while (i < n && isNameChar(html.at(i)))
        ++i;
    // The first test also keeps at() inside the text when nothing follows the '<'. In "a < b"
    // there is no name and in "<3" it starts with a digit, so both stay text.
    if (i == nameStart || !html.at(nameStart).isLetter())
        return tag; // "<" followed by no name: text
    tag.kind = end ? Tag::End : Tag::Start;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    QChar quote;
    // A '>' inside a quoted value does not end the tag: title="x>y" is passed over whole. An
    // unclosed quote runs to the end of the text.
    for (; i < n; ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            tag.selfClosing = i > 0 && html.at(i - 1) == QLatin1Char('/');
            break;
        }
    }
    tag.end = qMin(n, i + 1);
    return tag;
}

bool isVoid(const QString& name)
{
    // These have no content and no end tag; nestingDepth must not put them on its stack, or every
    // line break would count as a level that stays open.
    static const QSet<QString> names = {QStringLiteral("br"),   QStringLiteral("img"),   QStringLiteral("hr"),
                                        QStringLiteral("meta"), QStringLiteral("input"), QStringLiteral("link"),
                                        QStringLiteral("col"),  QStringLiteral("area"),  QStringLiteral("base"),
                                        QStringLiteral("param"), QStringLiteral("wbr"),  QStringLiteral("source")};
    return names.contains(name);
}

// Elements whose content is no markup.
bool isRawText(const QString& name)
{
    return name == QLatin1String("style") || name == QLatin1String("script") || name == QLatin1String("title");
}

bool isBlock(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("li"), QStringLiteral("tr"),         QStringLiteral("table"),
        QStringLiteral("ul"), QStringLiteral("ol"),  QStringLiteral("dl"), QStringLiteral("dt"),         QStringLiteral("dd"),
        QStringLiteral("h1"), QStringLiteral("h2"),  QStringLiteral("h3"), QStringLiteral("h4"),         QStringLiteral("h5"),
        QStringLiteral("h6"), QStringLiteral("pre"), QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("center")};
    return names.contains(name);
}

// Elements an end tag may not close across: a list item belongs to its list,
// a cell to its row, a row to its table.
bool closesAcross(const QString& name, const QString& open)
{
    if (name == QLatin1String("li"))
        return open == QLatin1String("ul") || open == QLatin1String("ol");
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return open == QLatin1String("dl");
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return open == QLatin1String("tr") || open == QLatin1String("table");
    if (name == QLatin1String("tr"))
        return open == QLatin1String("table");
    if (name == QLatin1String("p"))
        return isBlock(open) && open != QLatin1String("p");
    return false;
}

// Whether an open element is closed by a new element of this name: a list
// item by the next item, a cell by the next cell, a row by the next row, a
// paragraph by the next paragraph.
bool isSibling(const QString& name, const QString& open)
{
    auto cell = [](const QString& n) { return n == QLatin1String("td") || n == QLatin1String("th"); };
    auto term = [](const QString& n) { return n == QLatin1String("dt") || n == QLatin1String("dd"); };
    if (cell(name))
        return cell(open);
    if (term(name))
        return term(open);
    return (name == QLatin1String("li") || name == QLatin1String("tr") || name == QLatin1String("p")) && open == name;
}

// The open element that a new element of this name closes, or -1.
int implicitlyClosed(const QVector<QString>& open, const QString& name)
{
    // Has to hold the same names as isSibling: a name missing here would return before the stack
    // is searched.
    static const QSet<QString> closing = {QStringLiteral("li"), QStringLiteral("dt"), QStringLiteral("dd"),
                                          QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr"),
                                          QStringLiteral("p")};
    if (!closing.contains(name))
        return -1;
    // Searches from the innermost element outwards, sibling before barrier. With ul, li, b open, a
    // new li finds index 1, and cutting the stack there drops li and b; with ul, li, ul open, the
    // inner ul stops the search and the new li nests.
    for (int i = open.size() - 1; i >= 0; --i) {
        if (isSibling(name, open.at(i)))
            return i;
        if (closesAcross(name, open.at(i)))
            return -1;
    }
    return -1;
}

// An empty result means the reference is unknown or out of range, and appendText then keeps its
// text as written.
QString decodeEntity(const QStringRef& name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                       : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and values past the last Unicode code point are refused. For "#x41" the
        // digits "41" in base 16 give 65, the letter A.
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return QString();
        return QString::fromUcs4(&code, 1);
    }
    if (name == QLatin1String("lt"))
        return QStringLiteral("<");
    if (name == QLatin1String("gt"))
        return QStringLiteral(">");
    if (name == QLatin1String("amp"))
        return QStringLiteral("&");
    if (name == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (name == QLatin1String("apos"))
        return QStringLiteral("'");
    if (name == QLatin1String("nbsp"))
        return QString(QChar(0xa0));
    return QString();
}

// Appends text with white space collapsed and references decoded.
void appendText(QString& out, const QStringRef& text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            const int semi = text.indexOf(QLatin1Char(';'), i + 1);
            // The name must be non-empty and at most 11 characters, so a lone '&' is not paired
            // with a semicolon far behind it.
            if (semi > i + 1 && semi - i <= 12) {
                const QString decoded = decodeEntity(text.mid(i + 1, semi - i - 1));
                if (!decoded.isEmpty()) {
                    out += decoded;
                    i = semi;
                    continue;
                }
            }
            out += c;
        } else if (c.isSpace() && c != QChar(0xa0)) {
            // Looking at the output instead of the previous input character collapses blanks
            // across calls too, as when a tag splits them. White space at the very start is
            // dropped.
            if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')) && !out.endsWith(QLatin1Char('\n'))
                && !out.endsWith(QLatin1Char('\t')))
                out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
}

// Adds at most one break however many blocks end together, so the end of a list item and of its
// list give one new line; an empty output stays empty.
void endLine(QString& out)
{
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
}

} // namespace

namespace LmCommonHtmlBounds {

int nestingDepth(const QString& html, int limit)
{
    QVector<QString> open;
    int deepest = 0;
    const int n = html.size();
    // The loop ends because every path moves i forward: past a '<' that is text, or to the end of
    // the markup or raw text.
    for (int i = html.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = html.indexOf(QLatin1Char('<'), i)) {
        const Tag tag = readTag(html, i);
        if (tag.kind == Tag::None) {
            ++i;
            continue;
        }
        i = tag.end;
        if (tag.kind == Tag::End) {
            // Closes the nearest open element of that name with all inside it; without a match
            // nothing changes. With div, b, i open, an end tag for b leaves div.
            for (int k = open.size() - 1; k >= 0; --k) {
                if (open.at(k) == tag.name) {
                    open.resize(k);
                    break;
                }
            }
            continue;
        }
        if (tag.kind != Tag::Start || tag.selfClosing || isVoid(tag.name))
            continue;
        const int closed = implicitlyClosed(open, tag.name);
        if (closed >= 0)
            open.resize(closed);
        // Raw text is not pushed, and its content may hold '<' signs that are no tags. The scan
        // resumes at its end tag, which then finds no match on the stack.
        if (isRawText(tag.name)) {
            const int close = html.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
            i = close < 0 ? n : close;
            continue;
        }
        open.append(tag.name);
        deepest = qMax(deepest, open.size());
        // Stopping here keeps the stack at limit + 1 entries or fewer, which bounds the searches
        // made for every tag.
        if (deepest > limit)
            return limit + 1;
        if (tag.name == QLatin1String("table") && open.count(tag.name) > kMaxTableDepth)
            return limit + 1;
    }
    return deepest;
}

QString toPlainText(const QString& html)
{
    QString out;
    const int n = html.size();
    int i = 0;
    // A fragment without a body tag is read from its first character; otherwise text is skipped
    // until the body starts.
    bool inBody = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive) < 0;
    while (i < n) {
        const int lt = html.indexOf(QLatin1Char('<'), i);
        const int stop = lt < 0 ? n : lt;
        if (inBody && stop > i)
            appendText(out, html.midRef(i, stop - i));
        if (lt < 0)
            break;
        const Tag tag = readTag(html, lt);
        if (tag.kind == Tag::None) {
            if (inBody)
                out += QLatin1Char('<');
            i = lt + 1;
            continue;
        }
        i = tag.end;
        if (tag.name == QLatin1String("body")) {
            inBody = tag.kind == Tag::Start;
            continue;
        }
        // Has to come before the inBody test, so that a body tag quoted in a head script is not
        // taken for the real one.
        if (tag.kind == Tag::Start && isRawText(tag.name)) {
            const int close = html.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
            i = close < 0 ? n : close;
            continue;
        }
        if (!inBody)
            continue;
        if (tag.name == QLatin1String("br")) {
            // Adds a break even after another one, unlike endLine: two in a row leave an empty
            // line.
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            out += QLatin1Char('\n');
        } else if ((tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) && tag.kind == Tag::End) {
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            out += QLatin1Char('\t');
        } else if (isBlock(tag.name)) {
            endLine(out);
        }
    }
    while (!out.isEmpty() && (out.endsWith(QLatin1Char('\n')) || out.endsWith(QLatin1Char(' '))
                              || out.endsWith(QLatin1Char('\t'))))
        out.chop(1);
    return out;
}

} // namespace LmCommonHtmlBounds
