#include "LmXmlWriter.h"

#include <QDomNode>
#include <QPair>
#include <QVarLengthArray>
#include <QVector>
#include <algorithm>

class LmXmlWriterPrivate
{
public:
    struct Open
    {
        QString name;
        bool lastChildText = false;
    };

    explicit LmXmlWriterPrivate(int i) : indent(i) {}

    const int indent;
    QByteArray out;
    QVector<Open> open;
    // "<name" is written; the attributes wait until the tag is closed.
    bool startTagOpen = false;
    QVarLengthArray<QPair<QString, QString>, 16> attributes;
    // The previous sibling was an element or a comment: its line break waits,
    // because none is written when the next sibling is text. A comment's line
    // break is written even without indentation, as the DOM's writer does.
    enum Pending { NoBreak, ElementBreak, CommentBreak };
    Pending pendingNewline = NoBreak;
    // The previous sibling is text: the next element is not indented.
    bool prevIsText = false;

    void newline()
    {
        if (indent != -1)
            out.append('\n');
    }

    void flushPendingNewline()
    {
        if (pendingNewline == CommentBreak)
            out.append('\n');
        else if (pendingNewline == ElementBreak)
            newline();
        pendingNewline = NoBreak;
    }

    // Deep trees (a mind map's chain of topics) indent no further than
    // LmXmlWriter::MaxIndentLevels: the text of n levels grows with n, not n².
    void appendIndent(int level)
    {
        if (indent > 0 && level > 0)
            out.append(qMin(level, int(LmXmlWriter::MaxIndentLevels)) * indent, ' ');
    }

    void appendRaw(const QString& text) { out.append(text.toUtf8()); }

    // The escapes of the DOM's writer: "<" and "&" always, ">" only after "]]"
    // (in the same value), carriage returns as references; in attributes also
    // quotes, line feeds and tabs.
    void appendEscaped(const QString& text, bool attribute)
    {
        const int n = text.size();
        if (n == 0)
            return;
        const int start = out.size();
        out.resize(start + 6 * n);
        char* const base = out.data();
        char* w = base + start;
        const QChar* p = text.constData();
        auto put = [&w](const char* s, int len) {
            memcpy(w, s, size_t(len));
            w += len;
        };
        for (int i = 0; i < n; ++i) {
            const ushort c = p[i].unicode();
            if (c < 0x80) {
                switch (c) {
                case '<': put("&lt;", 4); break;
                case '&': put("&amp;", 5); break;
                case '"':
                    if (attribute)
                        put("&quot;", 6);
                    else
                        *w++ = '"';
                    break;
                case '>':
                    if (w - (base + start) >= 2 && w[-1] == ']' && w[-2] == ']')
                        put("&gt;", 4);
                    else
                        *w++ = '>';
                    break;
                case '\r': put("&#xd;", 5); break;
                case '\n':
                    if (attribute)
                        put("&#xa;", 5);
                    else
                        *w++ = '\n';
                    break;
                case '\t':
                    if (attribute)
                        put("&#x9;", 5);
                    else
                        *w++ = '\t';
                    break;
                default: *w++ = char(c); break;
                }
            } else if (c < 0x800) {
                *w++ = char(0xc0 | (c >> 6));
                *w++ = char(0x80 | (c & 0x3f));
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
                const uint u = QChar::surrogateToUcs4(c, p[i + 1].unicode());
                ++i;
                *w++ = char(0xf0 | (u >> 18));
                *w++ = char(0x80 | ((u >> 12) & 0x3f));
                *w++ = char(0x80 | ((u >> 6) & 0x3f));
                *w++ = char(0x80 | (u & 0x3f));
            } else if (QChar::isSurrogate(c)) {
                *w++ = '?'; // a lone half of a pair has no UTF-8 form
            } else {
                *w++ = char(0xe0 | (c >> 12));
                *w++ = char(0x80 | ((c >> 6) & 0x3f));
                *w++ = char(0x80 | (c & 0x3f));
            }
        }
        out.resize(int(w - base));
    }

    void closeStartTag(bool empty)
    {
        std::stable_sort(attributes.begin(), attributes.end(),
                         [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) { return a.first < b.first; });
        for (const QPair<QString, QString>& a : qAsConst(attributes)) {
            out.append(' ');
            appendRaw(a.first);
            out.append("=\"", 2);
            appendEscaped(a.second, true);
            out.append('"');
        }
        attributes.clear();
        out.append(empty ? "/>" : ">");
        startTagOpen = false;
    }

    // Everything a new child needs before it is written: the parent's start tag
    // closed, and the line break the previous sibling left waiting.
    void beginChild(bool text)
    {
        if (startTagOpen) {
            closeStartTag(false);
            if (!text)
                newline();
        }
        if (text)
            pendingNewline = NoBreak;
        else
            flushPendingNewline();
        if (!open.isEmpty())
            open.last().lastChildText = text;
    }
};

LmXmlWriter::LmXmlWriter(int indent) : d(new LmXmlWriterPrivate(indent)) {}

LmXmlWriter::~LmXmlWriter() = default;

void LmXmlWriter::writeStartElement(const QString& name)
{
    d->beginChild(false);
    if (!d->prevIsText)
        d->appendIndent(d->open.size());
    d->out.append('<');
    d->appendRaw(name);
    d->open.append({name, false});
    d->startTagOpen = true;
    d->prevIsText = false;
}

void LmXmlWriter::writeAttribute(const QString& name, const QString& value)
{
    if (!d->startTagOpen)
        return;
    for (QPair<QString, QString>& a : d->attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    d->attributes.append(qMakePair(name, value));
}

void LmXmlWriter::writeAttribute(const QString& name, qlonglong value)
{
    writeAttribute(name, QString::number(value));
}

void LmXmlWriter::writeCharacters(const QString& text)
{
    if (d->open.isEmpty())
        return;
    d->beginChild(true);
    d->appendEscaped(text, false);
    d->prevIsText = true;
}

void LmXmlWriter::writeTextElement(const QString& name, const QString& text)
{
    writeStartElement(name);
    if (!text.isEmpty())
        writeCharacters(text);
    writeEndElement();
}

void LmXmlWriter::writeEndElement()
{
    if (d->open.isEmpty())
        return;
    const LmXmlWriterPrivate::Open element = d->open.takeLast();
    if (d->startTagOpen) {
        d->closeStartTag(true);
    } else {
        d->flushPendingNewline();
        if (!element.lastChildText)
            d->appendIndent(d->open.size());
        d->out.append("</", 2);
        d->appendRaw(element.name);
        d->out.append('>');
    }
    d->pendingNewline = LmXmlWriterPrivate::ElementBreak;
    d->prevIsText = false;
}

void LmXmlWriter::writeComment(const QString& text)
{
    d->beginChild(false);
    if (!d->prevIsText)
        d->appendIndent(d->open.size());
    d->out.append("<!--", 4);
    d->appendRaw(text);
    if (text.endsWith(QLatin1Char('-')))
        d->out.append(' '); // a comment may not end in "--->"
    d->out.append("-->", 3);
    d->pendingNewline = LmXmlWriterPrivate::CommentBreak;
    d->prevIsText = false;
}

void LmXmlWriter::writeCDATA(const QString& text)
{
    if (d->open.isEmpty())
        return;
    d->beginChild(true);
    d->out.append("<![CDATA[", 9);
    d->appendRaw(text);
    d->out.append("]]>", 3);
    d->prevIsText = true;
}

void LmXmlWriter::writeProcessingInstruction(const QString& target, const QString& data)
{
    // Never indented, always followed by a line break, as the DOM writes it.
    d->beginChild(false);
    d->out.append("<?", 2);
    d->appendRaw(target);
    d->out.append(' ');
    d->appendRaw(data);
    d->out.append("?>\n", 3);
    d->prevIsText = false;
}

void LmXmlWriter::writeDomNode(const QDomNode& top)
{
    if (top.isNull())
        return;
    if (top.isDocument() || top.isDocumentFragment()) {
        for (QDomNode n = top.firstChild(); !n.isNull(); n = n.nextSibling())
            writeDomNode(n);
        return;
    }
    // Walked without recursion: the depth of a tree read from a file is bounded
    // by the reader, but nothing here needs to rely on that.
    QDomNode n = top;
    for (;;) {
        if (n.isElement()) {
            writeStartElement(n.nodeName());
            const QDomNamedNodeMap attributes = n.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                const QDomNode a = attributes.item(i);
                writeAttribute(a.nodeName(), a.nodeValue());
            }
            const QDomNode child = n.firstChild();
            if (!child.isNull()) {
                n = child;
                continue;
            }
            writeEndElement();
        } else if (n.isCDATASection()) {
            writeCDATA(n.nodeValue());
        } else if (n.isText()) {
            writeCharacters(n.nodeValue());
        } else if (n.isComment()) {
            writeComment(n.nodeValue());
        } else if (n.isProcessingInstruction()) {
            const QDomProcessingInstruction pi = n.toProcessingInstruction();
            writeProcessingInstruction(pi.target(), pi.data());
        }
        while (n != top && n.nextSibling().isNull()) {
            n = n.parentNode();
            writeEndElement();
        }
        if (n == top)
            break;
        n = n.nextSibling();
    }
}

int LmXmlWriter::depth() const
{
    return d->open.size();
}

QByteArray LmXmlWriter::data()
{
    while (!d->open.isEmpty())
        writeEndElement();
    d->flushPendingNewline();
    return d->out;
}

QByteArray LmXmlWriter::fromDom(const QDomNode& node, int indent)
{
    LmXmlWriter writer(indent);
    writer.writeDomNode(node);
    return writer.data();
}
