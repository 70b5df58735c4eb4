/*
 * Reads XML under bounds on size, nesting depth and entity expansion, as a stream of elements, as
 * recorded tokens or as a DOM. LmXmlReader takes its tokens from LmXmlReaderPrivate::next, which
 * counts depth, checks entities and draws either on the stream reader or on a list made by
 * LmXmlTokens::record. Callers go to the document element first, then step through child elements
 * and consume each one as text, as DOM or by skipping it. The first error sticks and ends the
 * reading. For a whole DOM, check walks the markup before QDomDocument gets the text.
 */
#include "LmXmlReader.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMutex>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Guards g_limits. A reader copies the limits when it is built, so a later setLimits does not
// change one that is already reading.
QBasicMutex g_limitsMutex;
LmXmlReader::Limits g_limits;

QString tooLarge(qint64 size, qint64 bound)
{
    auto mb = [](qint64 bytes) { return QString::number(bytes / (1024.0 * 1024.0), 'f', 1); };
    return QCoreApplication::translate("LmXmlReader", "The XML is too large (%1 MB; at most %2 MB).").arg(mb(size), mb(bound));
}

// A run of text that the DOM parser drops: nothing but white space.
bool isIgnorable(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

// One token of a text read ahead, as the stream reader handed it out.
struct LmXmlToken
{
    QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
    bool cdata = false;
    qint64 line = 0;
    qint64 column = 0;
    QString name;  // start element: qualified name; processing instruction: target
    QString text;  // characters, comment, processing instruction data
    QXmlStreamAttributes attributes;
};

struct LmXmlTokens::Data
{
    std::vector<LmXmlToken> tokens;
    // Names of the elements directly below the document element, in document order, repeats
    // included.
    QStringList sections;
};

class LmXmlReaderPrivate
{
public:
    // Replay needs the depth bound alone: entities were checked and expanded while the tokens were
    // recorded.
    explicit LmXmlReaderPrivate(const std::shared_ptr<const LmXmlTokens::Data>& recorded) : recorded(recorded)
    {
        const LmXmlReader::Limits l = LmXmlReader::limits();
        maxDepth = qMax(1, l.maxDepth);
    }

    explicit LmXmlReaderPrivate(const QByteArray& data) : input(data), reader(data)
    {
        reader.setNamespaceProcessing(false); // as QDomDocument::setContent without namespaces
        const LmXmlReader::Limits l = LmXmlReader::limits();
        maxDepth = qMax(1, l.maxDepth);
        maxExpansion = qMax<qint64>(0, l.maxEntityExpansion);
        // Raised before the first token is read, so next returns Invalid at once and none of the
        // text is parsed.
        if (data.size() > l.maxDocumentBytes)
            fail(tooLarge(data.size(), l.maxDocumentBytes));
    }

    // Kept beside the reader because checkEntities searches the raw bytes.
    const QByteArray input;
    QXmlStreamReader reader;
    int maxDepth = 0;
    qint64 maxExpansion = 0;
    // Number of open elements: 1 on the document element's start token, and already lowered on an
    // end token.
    int depth = 0;
    // Reading recorded tokens again instead of the text: the token at, and
    // the first error raised meanwhile.
    std::shared_ptr<const LmXmlTokens::Data> recorded;
    size_t at = 0;
    // Tells "before the first token" from "on token 0", since the index is 0 in both cases.
    bool started = false;
    QString replayError;
    bool replayFailed = false;
    // Points into the recorded list, which the shared pointer keeps alive; null before the first
    // token and after the last.
    const LmXmlToken* current = nullptr;

    // Keeps the first error. Later ones are mostly consequences of it and would hide the cause.
    void fail(const QString& message)
    {
        if (recorded) {
            if (!replayFailed) {
                replayFailed = true;
                replayError = message;
            }
            return;
        }
        if (!reader.hasError())
            reader.raiseError(message);
    }

    bool hasError() const { return recorded ? replayFailed : reader.hasError(); }
    QXmlStreamReader::TokenType tokenType() const
    {
        if (!recorded)
            return reader.tokenType();
        if (replayFailed)
            return QXmlStreamReader::Invalid;
        return current ? current->type : QXmlStreamReader::NoToken;
    }
    // The reference points into the reader or the current token, so it should be used or copied
    // before the next token is read.
    QStringRef qualifiedName() const
    {
        if (!recorded)
            return reader.qualifiedName();
        // End elements are recorded without a name, so on replay a start element alone has one.
        return current && current->type == QXmlStreamReader::StartElement ? QStringRef(&current->name) : QStringRef();
    }
    QXmlStreamAttributes attributes() const
    {
        if (!recorded)
            return reader.attributes();
        return current && current->type == QXmlStreamReader::StartElement ? current->attributes : QXmlStreamAttributes();
    }
    QStringRef text() const
    {
        if (!recorded)
            return reader.text();
        return current ? QStringRef(&current->text) : QStringRef();
    }
    bool isCDATA() const { return recorded ? current && current->cdata : reader.isCDATA(); }
    QStringRef processingInstructionTarget() const
    {
        if (!recorded)
            return reader.processingInstructionTarget();
        return current ? QStringRef(&current->name) : QStringRef();
    }
    QStringRef processingInstructionData() const
    {
        if (!recorded)
            return reader.processingInstructionData();
        return current ? QStringRef(&current->text) : QStringRef();
    }

    QXmlStreamReader::TokenType replayNext()
    {
        if (replayFailed)
            return QXmlStreamReader::Invalid;
        // The first call stays on token 0, later ones step forward. At the end it keeps returning
        // EndDocument, so reading on is harmless.
        if (started && at < recorded->tokens.size())
            ++at;
        started = true;
        if (at >= recorded->tokens.size()) {
            current = nullptr;
            return QXmlStreamReader::EndDocument;
        }
        current = &recorded->tokens[at];
        return current->type;
    }

    // The stream reader expands every reference of a run of text into one token,
    // so the bound is checked before the first reference is read: every
    // reference to a declared entity in the whole text (declarations and
    // comments included, which only overestimates) counts with the size of its
    // value, or with the reader's own bound for one entity when the value
    // refers to further entities.
    bool checkEntities(const QXmlStreamEntityDeclarations& declarations)
    {
        // NUL bytes point to UTF-16 or UTF-32, where the byte search below would not match the
        // entity names.
        if (input.contains('\0')) {
            fail(QCoreApplication::translate("LmXmlReader", "Entities are accepted in UTF-8 documents only."));
            return false;
        }
        const qint64 nestedBound = qMax(4096, reader.entityExpansionLimit());
        QHash<QByteArray, qint64> cost;
        for (const QXmlStreamEntityDeclaration& e : declarations) {
            const QStringRef value = e.value();
            // A value of "abc" costs 3 per reference; one that holds a further reference costs the
            // reader's bound, at least 4096.
            cost.insert(e.name().toUtf8(), value.contains(QLatin1Char('&')) ? nestedBound : qint64(value.size()));
        }
        qint64 total = 0;
        const char* const begin = input.constData();
        const char* const end = begin + input.size();
        // With a bound of 1000 and an entity of 400 characters, two references give 800 and pass;
        // the third makes 1200 and fails.
        for (const char* p = begin; p < end;) {
            const char* amp = static_cast<const char*>(memchr(p, '&', size_t(end - p)));
            if (!amp)
                break;
            const char* q = amp + 1;
            // The name ends at a semicolon, at a character that cannot belong to it, or after 256
            // bytes. strchr also matches a NUL, but input with one was refused above.
            while (q < end && q - amp <= 256 && *q != ';' && !strchr(" \t\r\n<>&\"'", *q))
                ++q;
            if (q < end && *q == ';') {
                const auto it = cost.constFind(QByteArray::fromRawData(amp + 1, int(q - amp - 1)));
                // References that were not declared, such as "&amp;" or character references, cost
                // nothing.
                if (it != cost.constEnd()) {
                    total += it.value();
                    if (total > maxExpansion) {
                        fail(QCoreApplication::translate("LmXmlReader",
                                                         "Entities expand the XML by more than %1 characters.")
                                 .arg(maxExpansion));
                        return false;
                    }
                }
            }
            // Goes on at the character that stopped the name, as it may be the next ampersand: in
            // "&a&b;" the second reference is still found.
            p = q;
        }
        return true;
    }

    QXmlStreamReader::TokenType next()
    {
        if (hasError())
            return QXmlStreamReader::Invalid;
        const QXmlStreamReader::TokenType t = recorded ? replayNext() : reader.readNext();
        switch (t) {
        case QXmlStreamReader::StartElement:
            // The count is raised before the test, so with a bound of 2 the document element and
            // its children pass and a grandchild fails. Invalid is returned explicitly because t
            // still says StartElement.
            if (++depth > maxDepth) {
                fail(QCoreApplication::translate("LmXmlReader", "The XML nests deeper than %1 levels.").arg(maxDepth));
                return QXmlStreamReader::Invalid;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        // The DTD token comes before the document element, so the declarations are known here and
        // no reference in the content has been expanded yet.
        case QXmlStreamReader::DTD: {
            if (recorded)
                break;
            const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
            if (!declarations.isEmpty() && !checkEntities(declarations))
                return QXmlStreamReader::Invalid;
            break;
        }
        default:
            break;
        }
        return t;
    }
};

LmXmlReader::Limits LmXmlReader::limits()
{
    QMutexLocker lock(&g_limitsMutex);
    return g_limits;
}

void LmXmlReader::setLimits(const Limits& limits)
{
    QMutexLocker lock(&g_limitsMutex);
    g_limits = limits;
}

LmXmlReader::LmXmlReader(const QByteArray& data) : d(new LmXmlReaderPrivate(data)) {}

LmXmlReader::~LmXmlReader() = default;

bool LmXmlReader::readDocumentElement()
{
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            // After Invalid an error is already set and stays; this message serves for input that
            // ends without an element.
            d->fail(QCoreApplication::translate("LmXmlReader", "The XML has no document element."));
            return false;
        default:
            break;
        }
    }
}

// Moves to the next child and returns false at the end of the parent or on an error, which
// hasError tells apart. Each child has to be consumed before the next call: in
// "<a><b><c/></b><d/></a>", calling again right after b gives c, not d.
bool LmXmlReader::readNextStartElement()
{
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
}

// Empty tokens have a null d. An empty list takes its place, because a null recorded pointer means
// reading from the stream; such a reader ends at once.
LmXmlReader::LmXmlReader(const LmXmlTokens& tokens)
    : d(new LmXmlReaderPrivate(tokens.d ? tokens.d : std::make_shared<const LmXmlTokens::Data>()))
{
}

QStringRef LmXmlReader::name() const
{
    return d->qualifiedName();
}

QXmlStreamAttributes LmXmlReader::attributes() const
{
    return d->attributes();
}

// A missing attribute and an empty one both give an empty string; hasAttribute tells them apart.
QString LmXmlReader::attribute(QLatin1String name) const
{
    return d->attributes().value(name).toString();
}

bool LmXmlReader::hasAttribute(QLatin1String name) const
{
    return d->attributes().hasAttribute(name);
}

QString LmXmlReader::readElementText()
{
    if (d->tokenType() != QXmlStreamReader::StartElement)
        return QString();
    // next lowers the depth before handing out an end token, so a depth below this level marks the
    // end of this very element and not of a nested one.
    const int level = d->depth;
    QString result;
    QString run;
    // Adds the collected run unless it is nothing but white space. The swap saves a copy in the
    // common case of a single run.
    auto flush = [&result, &run]() {
        if (!run.isEmpty() && !isIgnorable(run)) {
            if (result.isEmpty())
                result.swap(run);
            else
                result += run;
        }
        run.clear();
    };
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::Characters:
            // CDATA is kept even when blank, so it bypasses the white space test; the run before
            // it is settled first to keep the order.
            if (d->isCDATA()) {
                flush();
                result += d->text();
            } else {
                run += d->text();
            }
            break;
        // Text of nested elements is joined in: "<a>x<b>y</b> z</a>" gives "xy z".
        case QXmlStreamReader::EndElement:
            flush();
            if (d->depth < level)
                return result;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            // Text read up to an error is dropped, so an empty result needs a look at hasError.
            return QString();
        default:
            flush();
            break;
        }
    }
}

// Stops on the element's own end token, so that readNextStartElement goes on with its next
// sibling.
void LmXmlReader::skipCurrentElement()
{
    if (d->tokenType() != QXmlStreamReader::StartElement)
        return;
    const int level = d->depth;
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::EndElement:
            if (d->depth < level)
                return;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return;
        default:
            break;
        }
    }
}

// Builds the current element and its content as nodes of doc. The result is not yet attached to
// the tree; the caller has to insert it.
QDomElement LmXmlReader::readDomElement(QDomDocument& doc)
{
    if (d->tokenType() != QXmlStreamReader::StartElement)
        return QDomElement();
    auto element = [this, &doc]() {
        QDomElement e = doc.createElement(d->qualifiedName().toString());
        const QXmlStreamAttributes attributes = d->attributes();
        for (const QXmlStreamAttribute& a : attributes)
            e.setAttribute(a.qualifiedName().toString(), a.value().toString());
        return e;
    };
    const QDomElement top = element();
    // QDom objects are handles to shared nodes, so filling current also fills the tree under top.
    QDomNode current = top;
    const int level = d->depth;
    QString run;
    auto flush = [&doc, &current, &run]() {
        if (!run.isEmpty() && !isIgnorable(run))
            current.appendChild(doc.createTextNode(run));
        run.clear();
    };
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::StartElement: {
            flush();
            const QDomElement e = element();
            current.appendChild(e);
            current = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            // The last run belongs to the element that ends here, so it is added before returning
            // or climbing to the parent.
            flush();
            if (d->depth < level)
                return top;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (d->isCDATA()) {
                flush();
                current.appendChild(doc.createCDATASection(d->text().toString()));
            } else {
                run += d->text();
            }
            break;
        case QXmlStreamReader::Comment:
            flush();
            current.appendChild(doc.createComment(d->text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            current.appendChild(doc.createProcessingInstruction(d->processingInstructionTarget().toString(),
                                                                d->processingInstructionData().toString()));
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            // On an error the part built so far is returned, unlike readElementText; hasError
            // tells whether it is complete.
            return top;
        default:
            flush();
            break;
        }
    }
}

// Reads the rest without keeping it, so errors behind the last element of interest are found too.
bool LmXmlReader::readToEnd()
{
    for (;;) {
        const QXmlStreamReader::TokenType t = d->next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
            return !hasError();
    }
}

int LmXmlReader::depth() const
{
    return d->depth;
}

bool LmXmlReader::hasError() const
{
    return d->hasError();
}

QString LmXmlReader::errorString() const
{
    return d->recorded ? d->replayError : d->reader.errorString();
}

qint64 LmXmlReader::lineNumber() const
{
    // On replay the position is the one noted when the token was recorded, and 0 when there is no
    // current token.
    if (d->recorded)
        return d->current ? d->current->line : 0;
    return d->reader.lineNumber();
}

qint64 LmXmlReader::columnNumber() const
{
    if (d->recorded)
        return d->current ? d->current->column : 0;
    return d->reader.columnNumber();
}

LmXmlTokens::LmXmlTokens() = default;
LmXmlTokens::~LmXmlTokens() = default;
LmXmlTokens::LmXmlTokens(const LmXmlTokens&) = default;
LmXmlTokens& LmXmlTokens::operator=(const LmXmlTokens&) = default;

QStringList LmXmlTokens::sections() const
{
    return d ? d->sections : QStringList();
}

// Reads the whole text once through next, so the same bounds apply as for a stream, and stores its
// tokens for repeated reading. An error at whatever point gives empty tokens, never a partial
// list.
LmXmlTokens LmXmlTokens::record(const QByteArray& data)
{
    LmXmlReaderPrivate p(data);
    auto recorded = std::make_shared<Data>();
    // Element and attribute names repeat: one string each.
    QVector<QString> names;
    auto shared = [&names](const QStringRef& name) {
        for (const QString& n : qAsConst(names)) {
            if (n == name)
                return n;
        }
        QString n = name.toString();
        // Names beyond the first 64 are not remembered, which keeps the linear search short for
        // documents with many different names.
        if (names.size() < 64)
            names << n;
        return n;
    };
    // A rough guess of one token per 64 bytes; the vector grows when there are more.
    recorded->tokens.reserve(size_t(data.size() / 64));
    // A run of text that holds only white space (the indentation between
    // elements) is dropped by every reading, so it is not kept: the text
    // tokens since the last other token wait until it is known whether
    // anything but white space came.
    size_t runFrom = 0;
    bool runBlank = true;
    for (;;) {
        const QXmlStreamReader::TokenType t = p.next();
        if (t == QXmlStreamReader::Invalid)
            return LmXmlTokens();
        const bool plainText = t == QXmlStreamReader::Characters && !p.reader.isCDATA();
        if (!plainText) {
            // With the start of a at index 0, runFrom is 1. Indentation is stored at index 1; when
            // the start of b arrives, the list is cut back to 1 and b takes that place.
            if (runBlank)
                recorded->tokens.resize(runFrom);
            runBlank = true;
        }
        LmXmlToken token;
        token.type = t;
        token.line = p.reader.lineNumber();
        token.column = p.reader.columnNumber();
        switch (t) {
        case QXmlStreamReader::StartElement: {
            token.name = shared(p.reader.qualifiedName());
            const QXmlStreamAttributes attributes = p.reader.attributes();
            token.attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& a : attributes)
                token.attributes.append(shared(a.qualifiedName()), a.value().toString());
            // next has already counted this element, so depth 2 means a child of the document
            // element.
            if (p.depth == 2)
                recorded->sections << token.name;
            break;
        }
        case QXmlStreamReader::Characters:
            token.cdata = p.reader.isCDATA();
            token.text = p.reader.text().toString();
            break;
        case QXmlStreamReader::Comment:
            token.text = p.reader.text().toString();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            token.name = p.reader.processingInstructionTarget().toString();
            token.text = p.reader.processingInstructionData().toString();
            break;
        case QXmlStreamReader::StartDocument:
            // Not stored, as replay starts with the first token after it; runFrom stays as it is.
            continue;
        default:
            break;
        }
        // Leaves the token loop after a trailing blank run was cut off above. replayNext supplies
        // the end itself.
        if (t == QXmlStreamReader::EndDocument)
            break;
        // One piece with other characters keeps the whole run, its blank pieces included, so the
        // text reads back unchanged.
        if (plainText)
            runBlank = runBlank && isIgnorable(token.text);
        recorded->tokens.push_back(std::move(token));
        if (!plainText)
            runFrom = recorded->tokens.size();
    }
    if (p.reader.hasError())
        return LmXmlTokens();
    LmXmlTokens tokens;
    tokens.d = std::move(recorded);
    return tokens;
}

// Lets a caller report bad content like a syntax error: the next read returns Invalid, and an
// earlier error is kept.
void LmXmlReader::raiseError(const QString& message)
{
    d->fail(message);
}

namespace {

struct MarkupScan
{
    bool tooDeep = false;
    qint64 tooDeepAt = 0;    // offset of the start tag past the bound
    bool declaresEntities = false;
};

// Walks the markup of a text as written: element nesting (start tags, end tags
// and empty tags; comments, CDATA, processing instructions and quoted attribute
// values skipped) and whether a document type declaration declares entities.
// It accepts whatever is no markup, as the DOM parser does (stray control
// characters, undeclared entities), so it can guard that parser.
MarkupScan scanMarkup(const QByteArray& data, int maxDepth)
{
    MarkupScan scan;
    const char* const b = data.constData();
    const qint64 n = data.size();
    // Gives the offset just behind the match, or the end of the text when there is none, which
    // ends the walk.
    auto find = [b, n](qint64 from, const char* what) -> qint64 {
        const QByteArray needle = QByteArray::fromRawData(what, int(strlen(what)));
        const int at = QByteArray::fromRawData(b, int(n)).indexOf(needle, int(qMin<qint64>(from, n)));
        return at < 0 ? n : at + needle.size();
    };
    auto startsWith = [b, n](qint64 at, const char* what) {
        const qint64 len = qint64(strlen(what));
        return at + len <= n && memcmp(b + at, what, size_t(len)) == 0;
    };
    int depth = 0;
    qint64 i = 0;
    while (i < n) {
        const char* lt = static_cast<const char*>(memchr(b + i, '<', size_t(n - i)));
        if (!lt)
            break;
        i = lt - b;
        // Comments and CDATA are tested before the general "<!" case, since they begin with the
        // same two characters.
        if (startsWith(i, "<!--")) {
            i = find(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = find(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = find(i + 2, "?>");
        } else if (startsWith(i, "<!")) {
            // A declaration; its internal subset in brackets may hold further
            // declarations, comments and quoted values with ">" in them.
            const qint64 start = i;
            int brackets = 0;
            char quote = 0;
            // In "<!DOCTYPE a [<!ENTITY b "x>y">]>" the first ">" is quoted and the second stands
            // inside the brackets, so the third ends the declaration.
            for (i += 2; i < n; ++i) {
                const char c = b[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            if (QByteArray::fromRawData(b + start, int(qMin(i, n) - start)).contains("<!ENTITY"))
                scan.declaresEntities = true;
            ++i;
        } else {
            const bool end = startsWith(i, "</");
            char quote = 0;
            qint64 j = i + 1;
            for (; j < n; ++j) {
                const char c = b[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (!end && (c == '"' || c == '\'')) {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (end) {
                --depth;
            } else if (j < n && b[j - 1] != '/' && ++depth > maxDepth) {
                scan.tooDeep = true;
                scan.tooDeepAt = i;
                return scan;
            }
            i = j + 1;
        }
    }
    return scan;
}

// The text in UTF-8 for the markup walk: a text in UTF-16 or UTF-32 (NUL bytes
// between the characters) is decoded by its byte-order mark, or else its NUL
// bytes are dropped, which keeps every ASCII character of the markup.
QByteArray markupBytes(const QByteArray& data)
{
    if (!data.contains('\0'))
        return data;
    // Without a byte-order mark this gives null and the NUL bytes are removed instead.
    if (QTextCodec* codec = QTextCodec::codecForUtfText(data, nullptr))
        return codec->toUnicode(data).toUtf8();
    QByteArray bytes = data;
    bytes.resize(int(std::remove(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
    return bytes;
}

} // namespace

// Tests a text against the bounds without building anything. error, line and column may each be
// null and are set just on failure.
bool LmXmlReader::check(const QByteArray& data, QString* error, int* line, int* column)
{
    if (data.size() > limits().maxDocumentBytes) {
        if (error)
            *error = tooLarge(data.size(), limits().maxDocumentBytes);
        if (line)
            *line = 1;
        if (column)
            *column = 1;
        return false;
    }
    const int maxDepth = qMax(1, limits().maxDepth);
    const QByteArray bytes = markupBytes(data);
    const MarkupScan scan = scanMarkup(bytes, maxDepth);
    if (scan.tooDeep) {
        if (error)
            *error = QCoreApplication::translate("LmXmlReader", "The XML nests deeper than %1 levels.").arg(maxDepth);
        const QByteArray before = QByteArray::fromRawData(bytes.constData(), int(scan.tooDeepAt));
        if (line)
            *line = before.count('\n') + 1;
        if (column)
            *column = int(scan.tooDeepAt - (before.lastIndexOf('\n') + 1)) + 1;
        return false;
    }
    // True here does not mean well formed; syntax errors are left to the parser that reads the
    // text next.
    if (!scan.declaresEntities)
        return true;
    // Entities may add elements and text: the stream reader expands them under
    // its bounds, and a document that declares entities must be well formed to it.
    LmXmlReader reader(data);
    if (reader.readToEnd())
        return true;
    if (error)
        *error = reader.errorString();
    if (line)
        *line = int(reader.lineNumber());
    if (column)
        *column = int(reader.columnNumber());
    return false;
}

// Fills doc only after check has accepted the text. A refused text leaves an empty document, so
// earlier content is not mistaken for the new one.
bool LmXmlReader::parseDom(QDomDocument* doc, const QByteArray& data, QString* error, int* line, int* column)
{
    if (!doc)
        return false;
    if (!check(data, error, line, column)) {
        *doc = QDomDocument();
        return false;
    }
    return doc->setContent(data, error, line, column);
}
