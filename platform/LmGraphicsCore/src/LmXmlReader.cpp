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

namespace {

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

class LmXmlReaderPrivate
{
public:
    explicit LmXmlReaderPrivate(const QByteArray& data) : input(data), reader(data)
    {
        reader.setNamespaceProcessing(false); // as QDomDocument::setContent without namespaces
        const LmXmlReader::Limits l = LmXmlReader::limits();
        maxDepth = qMax(1, l.maxDepth);
        maxExpansion = qMax<qint64>(0, l.maxEntityExpansion);
        if (data.size() > l.maxDocumentBytes)
            fail(tooLarge(data.size(), l.maxDocumentBytes));
    }

    const QByteArray input;
    QXmlStreamReader reader;
    int maxDepth = 0;
    qint64 maxExpansion = 0;
    int depth = 0;

    void fail(const QString& message)
    {
        if (!reader.hasError())
            reader.raiseError(message);
    }

    // The stream reader expands every reference of a run of text into one token,
    // so the bound is checked before the first reference is read: every
    // reference to a declared entity in the whole text (declarations and
    // comments included, which only overestimates) counts with the size of its
    // value, or with the reader's own bound for one entity when the value
    // refers to further entities.
    bool checkEntities(const QXmlStreamEntityDeclarations& declarations)
    {
        if (input.contains('\0')) {
            fail(QCoreApplication::translate("LmXmlReader", "Entities are accepted in UTF-8 documents only."));
            return false;
        }
        const qint64 nestedBound = qMax(4096, reader.entityExpansionLimit());
        QHash<QByteArray, qint64> cost;
        for (const QXmlStreamEntityDeclaration& e : declarations) {
            const QStringRef value = e.value();
            cost.insert(e.name().toUtf8(), value.contains(QLatin1Char('&')) ? nestedBound : qint64(value.size()));
        }
        qint64 total = 0;
        const char* const begin = input.constData();
        const char* const end = begin + input.size();
        for (const char* p = begin; p < end;) {
            const char* amp = static_cast<const char*>(memchr(p, '&', size_t(end - p)));
            if (!amp)
                break;
            const char* q = amp + 1;
            while (q < end && q - amp <= 256 && *q != ';' && !strchr(" \t\r\n<>&\"'", *q))
                ++q;
            if (q < end && *q == ';') {
                const auto it = cost.constFind(QByteArray::fromRawData(amp + 1, int(q - amp - 1)));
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
            p = q;
        }
        return true;
    }

    QXmlStreamReader::TokenType next()
    {
        if (reader.hasError())
            return QXmlStreamReader::Invalid;
        const QXmlStreamReader::TokenType t = reader.readNext();
        switch (t) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth) {
                fail(QCoreApplication::translate("LmXmlReader", "The XML nests deeper than %1 levels.").arg(maxDepth));
                return QXmlStreamReader::Invalid;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD: {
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
            d->fail(QCoreApplication::translate("LmXmlReader", "The XML has no document element."));
            return false;
        default:
            break;
        }
    }
}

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

QStringRef LmXmlReader::name() const
{
    return d->reader.qualifiedName();
}

QXmlStreamAttributes LmXmlReader::attributes() const
{
    return d->reader.attributes();
}

QString LmXmlReader::attribute(QLatin1String name) const
{
    return d->reader.attributes().value(name).toString();
}

bool LmXmlReader::hasAttribute(QLatin1String name) const
{
    return d->reader.attributes().hasAttribute(name);
}

QString LmXmlReader::readElementText()
{
    if (d->reader.tokenType() != QXmlStreamReader::StartElement)
        return QString();
    const int level = d->depth;
    QString result;
    QString run;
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
            if (d->reader.isCDATA()) {
                flush();
                result += d->reader.text();
            } else {
                run += d->reader.text();
            }
            break;
        case QXmlStreamReader::EndElement:
            flush();
            if (d->depth < level)
                return result;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return QString();
        default:
            flush();
            break;
        }
    }
}

void LmXmlReader::skipCurrentElement()
{
    if (d->reader.tokenType() != QXmlStreamReader::StartElement)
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

QDomElement LmXmlReader::readDomElement(QDomDocument& doc)
{
    if (d->reader.tokenType() != QXmlStreamReader::StartElement)
        return QDomElement();
    auto element = [this, &doc]() {
        QDomElement e = doc.createElement(d->reader.qualifiedName().toString());
        const QXmlStreamAttributes attributes = d->reader.attributes();
        for (const QXmlStreamAttribute& a : attributes)
            e.setAttribute(a.qualifiedName().toString(), a.value().toString());
        return e;
    };
    const QDomElement top = element();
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
            flush();
            if (d->depth < level)
                return top;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (d->reader.isCDATA()) {
                flush();
                current.appendChild(doc.createCDATASection(d->reader.text().toString()));
            } else {
                run += d->reader.text();
            }
            break;
        case QXmlStreamReader::Comment:
            flush();
            current.appendChild(doc.createComment(d->reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            current.appendChild(doc.createProcessingInstruction(d->reader.processingInstructionTarget().toString(),
                                                                d->reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return top;
        default:
            flush();
            break;
        }
    }
}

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
    return d->reader.hasError();
}

QString LmXmlReader::errorString() const
{
    return d->reader.errorString();
}

qint64 LmXmlReader::lineNumber() const
{
    return d->reader.lineNumber();
}

qint64 LmXmlReader::columnNumber() const
{
    return d->reader.columnNumber();
}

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
    if (QTextCodec* codec = QTextCodec::codecForUtfText(data, nullptr))
        return codec->toUnicode(data).toUtf8();
    QByteArray bytes = data;
    bytes.resize(int(std::remove(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
    return bytes;
}

} // namespace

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
