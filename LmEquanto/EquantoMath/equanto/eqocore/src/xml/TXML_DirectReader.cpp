#include "TXML_DirectReader.h"

#include "AST_TXML.h"
#include "LEntity.h"

#include <QtCore/QHash>
#include <QtCore/QStringView>

#include <memory>
#include <vector>

namespace {

bool isBlank(ushort u)
{
    return u == ' ' || u == '\t' || u == '\r' || u == '\n';
}

// The characters of a name as the parser's lexer reads them.
bool isNameStart(QChar c)
{
    return c.isLetter() || c.unicode() == '_';
}

bool isNameChar(QChar c)
{
    const ushort u = c.unicode();
    return isNameStart(c) || c.isDigit() || u == '-' || u == '.';
}

// An element under construction: its start tag, attributes and children.
struct OpenElement
{
    QString name;
    int ltLine = 0;   // the "<"
    int ltColumn = 0;
    int line = 0;     // the name

    int column = 0;
    int position = 0;
    AST_TXML_Compound *attributes = nullptr;
    AST_TXML_Compound *children = nullptr;
};

class DirectReader
{
public:
    DirectReader(const QString &text, int maxDepth)
        : m_text(text), m_data(text.constData()), m_size(text.size()), m_maxDepth(maxDepth)
    {
    }

    ~DirectReader()
    {
        for (OpenElement &e : m_open) {
            delete e.attributes;
            delete e.children;
        }
        delete m_root;
    }

    AST_TXML_Compound *read();

private:
    ushort at(int i) const { return i < m_size ? m_data[i].unicode() : 0; }
    bool startsWith(const char *s) const;
    void skipBlanks();
    // Line and column of position p (at or after the last one asked for),
    // counted as the parser's source counts them: only CR LF ends a line.
    bool stamp(int p, int &line, int &column);
    bool readName(QString &name);
    bool readDeclaration();
    bool readStartTag();
    bool readEndTag();
    bool readText();
    // Puts a finished element into its parent, or makes it the root.
    bool place(AST_TXML_Tag *tag, const OpenElement &element);
    const QString &intern(int start, int length);
    // A text or attribute value: a short one is shared like a name (the
    // "x", "=", "2" of formulas repeat as often as the names do).
    QString text(int start, int length);

    const QString &m_text;
    const QChar *m_data;
    const int m_size;
    const int m_maxDepth;
    int m_position = 0;
    // Line counting state at m_counted.
    int m_counted = 0;
    int m_line = 1;
    int m_column = 1;
    int m_crPending = 0;
    std::vector<OpenElement> m_open;
    AST_TXML_Tag *m_root = nullptr;
    // Names and short texts read so far: documents repeat a few of them
    // many times, each is kept once.
    std::vector<QString> m_names;
    QHash<QStringView, int> m_nameIndex;
    LXMLString m_doubleQuoted{QLatin1Char('"')};
    LXMLString m_singleQuoted{QLatin1Char('\'')};
};

bool DirectReader::startsWith(const char *s) const
{
    for (int i = 0; s[i]; ++i) {
        if (at(m_position + i) != ushort(uchar(s[i])))
            return false;
    }
    return true;
}

void DirectReader::skipBlanks()
{
    while (m_position < m_size && isBlank(m_data[m_position].unicode()))
        ++m_position;
}

bool DirectReader::stamp(int p, int &line, int &column)
{
    for (; m_counted < p; ++m_counted) {
        const ushort c = m_data[m_counted].unicode();
        if (c == '\r' && m_crPending == 0) {
            // A CR that is not the start of CR LF is left to the parser.
            if (at(m_counted + 1) != '\n')
                return false;
            m_column += 1;
            m_crPending = 1;
        } else if (c == '\n' && m_crPending == 1) {
            m_crPending = 0;
            m_column = 1;
            m_line += 1;
        } else {
            if (c == '\r')
                return false;
            m_column += 1;
            m_crPending = 0;
        }
    }
    line = m_line;
    column = m_column;
    return true;
}

const QString &DirectReader::intern(int start, int length)
{
    const QStringView name(m_data + start, length);
    const auto found = m_nameIndex.constFind(name);
    if (found != m_nameIndex.constEnd())
        return m_names[std::size_t(*found)];
    m_names.emplace_back(name.data(), length);
    // The view points into the kept name's characters, which stay where they
    // are when the list grows (a moved QString keeps its data).
    m_nameIndex.insert(QStringView(m_names.back()), int(m_names.size()) - 1);
    return m_names.back();
}

QString DirectReader::text(int start, int length)
{
    if (length <= 16)
        return intern(start, length);
    return QString(m_data + start, length);
}

// A name, or a prefix, a colon and a local name. Names the parser reads as
// keywords ("xml", "doctype") and names it would end early are refused.
bool DirectReader::readName(QString &name)
{
    const int start = m_position;
    if (m_position >= m_size || !isNameStart(m_data[m_position]))
        return false;
    ++m_position;
    while (m_position < m_size && isNameChar(m_data[m_position]))
        ++m_position;
    int localStart = start;
    if (at(m_position) == ':') {
        ++m_position;
        localStart = m_position;
        if (m_position >= m_size || !isNameStart(m_data[m_position]))
            return false;
        ++m_position;
        while (m_position < m_size && isNameChar(m_data[m_position]))
            ++m_position;
        if (at(m_position) == ':')
            return false;
    }
    const QStringRef local(&m_text, localStart, m_position - localStart);
    if (local.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0
        || local.compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0)
        return false;
    name = intern(start, m_position - start);
    return true;
}

// "<?xml" with quoted attributes, closed by "?>" or "/>". The parser keeps
// nothing of it.
bool DirectReader::readDeclaration()
{
    m_position += 2;
    const int start = m_position;
    while (m_position < m_size && isNameChar(m_data[m_position]))
        ++m_position;
    if (QStringRef(&m_text, start, m_position - start).compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
        return false;
    for (;;) {
        skipBlanks();
        if (startsWith("?>") || startsWith("/>")) {
            m_position += 2;
            return true;
        }
        QString name;
        if (!readName(name))
            return false;
        skipBlanks();
        if (at(m_position) != '=')
            return false;
        ++m_position;
        skipBlanks();
        const ushort quote = at(m_position);
        if (quote != '"' && quote != '\'')
            return false;
        int end = m_position + 1;
        while (end < m_size && m_data[end].unicode() != quote)
            ++end;
        if (end >= m_size)
            return false;
        m_position = end + 1;
        skipBlanks();
        if (at(m_position) == '"' || at(m_position) == '\'')
            return false;
    }
}

bool DirectReader::readStartTag()
{
    OpenElement element;
    if (!stamp(m_position, element.ltLine, element.ltColumn))
        return false;
    ++m_position;
    element.position = m_position;
    if (!stamp(m_position, element.line, element.column) || !readName(element.name))
        return false;
    if (int(m_open.size()) + 1 > m_maxDepth)
        return false;
    std::unique_ptr<AST_TXML_Compound> attributes;
    for (;;) {
        skipBlanks();
        const ushort c = at(m_position);
        if (c == '>' || c == '/')
            break;
        int line = 0, column = 0;
        if (!stamp(m_position, line, column))
            return false;
        QString name;
        if (!readName(name))
            return false;
        skipBlanks();
        if (at(m_position) != '=')
            return false;
        ++m_position;
        skipBlanks();
        const ushort quote = at(m_position);
        if (quote != '"' && quote != '\'')
            return false;
        const int valueStart = m_position + 1;
        int end = valueStart;
        bool reference = false;
        while (end < m_size && m_data[end].unicode() != quote) {
            reference = reference || m_data[end].unicode() == '&';
            ++end;
        }
        if (end >= m_size)
            return false;
        QString value;
        if (reference) {
            LXMLString &automaton = quote == '"' ? m_doubleQuoted : m_singleQuoted;
            automaton.restart();
            const int length = end + 1 - m_position;
            if (automaton.run(QStringRef(&m_text, m_position, length)) != 1 || automaton.consumed != length)
                return false;
            value = QString(automaton.value.constData(), automaton.value.size());
        } else {
            value = text(valueStart, end - valueStart);
        }
        m_position = end + 1;
        skipBlanks();
        // Values written one after the other are joined by the parser.
        if (at(m_position) == '"' || at(m_position) == '\'')
            return false;
        if (!attributes) {
            attributes.reset(new AST_TXML_Compound);
            attributes->line = line;
            attributes->column = column;
        }
        auto *attribute = new AST_TXML_Attribute(name, value);
        attribute->line = line;
        attribute->column = column;
        attributes->addChild(attribute);
    }
    if (at(m_position) == '/') {
        if (at(m_position + 1) != '>')
            return false;
        m_position += 2;
        // Only an element without attributes is marked as written empty.
        const int flags = attributes ? 0 : TXML_TAG_EMPTY;
        auto *tag = new AST_TXML_Tag(element.name, attributes.release(), nullptr, flags);
        tag->line = element.line;
        tag->column = element.column;
        tag->startPosition = element.position;
        return place(tag, element);
    }
    ++m_position; // ">"
    element.attributes = attributes.release();
    m_open.push_back(element);
    return true;
}

bool DirectReader::place(AST_TXML_Tag *tag, const OpenElement &element)
{
    if (m_open.empty()) {
        m_root = tag;
        return true;
    }
    OpenElement &parent = m_open.back();
    if (!parent.children) {
        // A list takes the place of its first entry; an element's is its "<".
        parent.children = new AST_TXML_Compound;
        parent.children->line = element.ltLine;
        parent.children->column = element.ltColumn;
    }
    parent.children->addChild(tag);
    return true;
}

bool DirectReader::readEndTag()
{
    m_position += 2;
    const int namePosition = m_position;
    QString name;
    if (!readName(name))
        return false;
    skipBlanks();
    if (at(m_position) != '>')
        return false;
    ++m_position;
    OpenElement element = m_open.back();
    if (name != element.name)
        return false;
    m_open.pop_back();
    auto *tag = new AST_TXML_Tag(element.name, element.attributes, element.children, 0);
    tag->line = element.line;
    tag->column = element.column;
    tag->startPosition = element.position;
    tag->endPosition = namePosition;
    return place(tag, element);
}

// Character data up to the next markup. A run of blanks alone is no text;
// other text keeps its blanks and takes the place of its first other
// character.
bool DirectReader::readText()
{
    const int start = m_position;
    int firstSolid = -1;
    for (; m_position < m_size; ++m_position) {
        const ushort c = m_data[m_position].unicode();
        if (c == '<')
            break;
        if (c == 0 || c == 0x1A)
            return false;
        if (firstSolid < 0 && !isBlank(c))
            firstSolid = m_position;
    }
    if (m_position >= m_size)
        return false;
    if (firstSolid < 0)
        return true;
    int line = 0, column = 0;
    if (!stamp(firstSolid, line, column))
        return false;
    auto *value = new AST_TXML_Value(text(start, m_position - start));
    value->line = line;
    value->column = column;
    OpenElement &parent = m_open.back();
    if (!parent.children) {
        parent.children = new AST_TXML_Compound;
        parent.children->line = line;
        parent.children->column = column;
    }
    parent.children->addChild(value);
    return true;
}

AST_TXML_Compound *DirectReader::read()
{
    skipBlanks();
    if (startsWith("<?")) {
        if (!readDeclaration())
            return nullptr;
        skipBlanks();
    }
    if (at(m_position) != '<' || at(m_position + 1) == '?' || at(m_position + 1) == '!' || at(m_position + 1) == '/')
        return nullptr;
    if (!readStartTag())
        return nullptr;
    while (!m_open.empty()) {
        if (!readText())
            return nullptr;
        const ushort next = at(m_position + 1);
        if (next == '/') {
            if (!readEndTag())
                return nullptr;
        } else if (next == '!' || next == '?' || !readStartTag()) {
            return nullptr;
        }
    }
    skipBlanks();
    if (!m_root || m_position != m_size)
        return nullptr; // the reader deletes the root
    auto *document = new AST_TXML_Compound;
    document->line = m_root->line;
    document->column = m_root->column;
    document->addChild(m_root);
    m_root = nullptr;
    return document;
}

} // namespace

bool readXmlDirect(const QString &text, int maxDepth, AST_TXML_Compound **result)
{
    *result = nullptr;
    DirectReader reader(text, maxDepth);
    *result = reader.read();
    return *result != nullptr;
}
