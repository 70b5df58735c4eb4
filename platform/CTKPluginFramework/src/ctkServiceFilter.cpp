/*
 * Parses LDAP-style filter texts such as (&(a=1)(!(b=x*))) into a tree and tests property
 * dictionaries against it. parse() runs a recursive descent parser over the text and keeps the
 * root node. matches() walks the tree: matchNode() handles the logic and finds the property, and
 * matchValue() compares a single value. Backslash escapes stay in the stored value until matching,
 * where they separate a literal star from a wildcard.
 */
#include "ctkServiceFilter_p.h"

#include <QRegularExpression>
#include <QStringList>

class ctkServiceFilter::Parser
{
public:
    explicit Parser(const QString& text) : m_s(text) {}

    // Reads one parenthesised filter and calls itself for nested ones; null means a syntax error
    // and is passed up unchanged. And and Or need at least one child, Not takes exactly one, which
    // matchNode() relies on when it calls first().
    QSharedPointer<Node> parseFilter()
    {
        skipBlanks();
        if (!eat(QLatin1Char('(')))
            return {};
        skipBlanks();
        QSharedPointer<Node> node;
        if (m_pos < m_s.size() && (m_s[m_pos] == QLatin1Char('&') || m_s[m_pos] == QLatin1Char('|'))) {
            node.reset(new Node);
            node->kind = m_s[m_pos] == QLatin1Char('&') ? Node::And : Node::Or;
            ++m_pos;
            skipBlanks();
            while (m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('(')) {
                QSharedPointer<Node> child = parseFilter();
                if (!child)
                    return {};
                node->children.append(child);
                skipBlanks();
            }
            if (node->children.isEmpty())
                return {};
        } else if (m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('!')) {
            ++m_pos;
            QSharedPointer<Node> child = parseFilter();
            if (!child)
                return {};
            node.reset(new Node);
            node->kind = Node::Not;
            node->children.append(child);
        } else {
            node = parseItem();
            if (!node)
                return {};
        }
        skipBlanks();
        if (!eat(QLatin1Char(')')))
            return {};
        return node;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_s.size();
    }

private:
    // Reads key, operator and value and stops before the closing parenthesis, which parseFilter()
    // consumes. The key is trimmed, while blanks in the value are kept. (k=) is accepted with an
    // empty value.
    QSharedPointer<Node> parseItem()
    {
        const int keyStart = m_pos;
        while (m_pos < m_s.size()) {
            const QChar c = m_s[m_pos];
            if (c == QLatin1Char('=') || c == QLatin1Char('~') || c == QLatin1Char('<')
                || c == QLatin1Char('>') || c == QLatin1Char('(') || c == QLatin1Char(')'))
                break;
            ++m_pos;
        }
        const QString key = m_s.mid(keyStart, m_pos - keyStart).trimmed();
        if (key.isEmpty() || m_pos >= m_s.size())
            return {};
        QSharedPointer<Node> node(new Node);
        node->key = key;
        const QChar op = m_s[m_pos];
        if (op == QLatin1Char('=')) {
            node->kind = Node::Equal;
            ++m_pos;
        } else {
            if (m_pos + 1 >= m_s.size() || m_s[m_pos + 1] != QLatin1Char('='))
                return {};
            node->kind = op == QLatin1Char('~') ? Node::Approx
                       : op == QLatin1Char('>') ? Node::Greater
                       : op == QLatin1Char('<') ? Node::Less : Node::Equal;
            // The key scan also stops at a parenthesis, so text like "(k)=" gets this far and is
            // rejected here.
            if (op != QLatin1Char('~') && op != QLatin1Char('>') && op != QLatin1Char('<'))
                return {};
            m_pos += 2;
        }
        QString value;
        while (m_pos < m_s.size() && m_s[m_pos] != QLatin1Char(')')) {
            QChar c = m_s[m_pos];
            if (c == QLatin1Char('(')) {
                return {};
            }
            if (c == QLatin1Char('\\')) {
                if (m_pos + 1 >= m_s.size())
                    return {};
                ++m_pos;
                c = m_s[m_pos];
                value += QLatin1Char('\\');  // keep escapes for wildcard matching
            }
            value += c;
            ++m_pos;
        }
        // An escaped star is stored with its backslash, so (k=\*) stays a comparison with a
        // literal star, while (k=*) asks whether the key exists.
        if (node->kind == Node::Equal && value == QLatin1String("*"))
            node->kind = Node::Present;
        node->value = value;
        return node;
    }

    void skipBlanks()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    bool eat(QChar c)
    {
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    QString m_s;
    int m_pos = 0;
};

// Blank text gives a filter without a root, which matches everything. A syntax error returns the
// same empty filter, so callers must look at ok, which must not be null.
ctkServiceFilter ctkServiceFilter::parse(const QString& text, bool* ok)
{
    ctkServiceFilter filter;
    *ok = true;
    if (text.trimmed().isEmpty())
        return filter;
    Parser parser(text);
    QSharedPointer<Node> root = parser.parseFilter();
    if (!root || !parser.atEnd()) {
        *ok = false;
        return filter;
    }
    filter.m_root = root;
    return filter;
}

bool ctkServiceFilter::matches(const ctkDictionary& properties) const
{
    return m_root.isNull() || matchNode(*m_root, properties);
}

// The first property whose key fits decides the result. A key that is absent fails every
// comparison, also <=, so (!(k=1)) is true for a dictionary without k.
bool ctkServiceFilter::matchNode(const Node& node, const ctkDictionary& properties)
{
    switch (node.kind) {
    case Node::And:
        for (const auto& c : node.children)
            if (!matchNode(*c, properties))
                return false;
        return true;
    case Node::Or:
        for (const auto& c : node.children)
            if (matchNode(*c, properties))
                return true;
        return false;
    case Node::Not:
        return !matchNode(*node.children.first(), properties);
    default:
        break;
    }
    // Keys ignore case.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.key().compare(node.key, Qt::CaseInsensitive) != 0)
            continue;
        if (node.kind == Node::Present)
            return true;
        const QVariant& v = it.value();
        // A list matches if one of its elements does. An empty list therefore fails each
        // comparison, though (k=*) has already accepted it above.
        if (v.userType() == QMetaType::QStringList || v.userType() == QMetaType::QVariantList) {
            for (const QVariant& e : v.toList())
                if (matchValue(node, e))
                    return true;
            return false;
        }
        return matchValue(node, v);
    }
    return false;
}

static QString unescape(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return out;
}

bool ctkServiceFilter::matchValue(const Node& node, const QVariant& value)
{
    const QString text = value.toString();
    switch (node.kind) {
    case Node::Equal: {
        bool wildcard = false;
        for (int i = 0; i < node.value.size(); ++i) {
            if (node.value[i] == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (node.value[i] == QLatin1Char('*'))
                wildcard = true;
        }
        if (!wildcard) {
            const QString wanted = unescape(node.value);
            bool okA = false, okB = false;
            const double a = text.toDouble(&okA);
            const double b = wanted.trimmed().toDouble(&okB);
            // Numbers are compared by value unless the property is a string: the integer 5 equals
            // "5.0", but the string "5" does not.
            if (okA && okB && value.userType() != QMetaType::QString)
                return a == b;
            return text == wanted;
        }
        // Turns the value into a regular expression for the whole text: a\*b* becomes a\*b.*,
        // which accepts "a*bcd" but not "axbcd". The option lets a star span line breaks too.
        QString pattern;
        for (int i = 0; i < node.value.size(); ++i) {
            if (node.value[i] == QLatin1Char('\\') && i + 1 < node.value.size()) {
                pattern += QRegularExpression::escape(QString(node.value[++i]));
            } else if (node.value[i] == QLatin1Char('*')) {
                pattern += QLatin1String(".*");
            } else {
                pattern += QRegularExpression::escape(QString(node.value[i]));
            }
        }
        QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
        return re.match(text).hasMatch();
    }
    // Ignores case and white space, so "Foo Bar" matches "foobar". A star is an ordinary character
    // here.
    case Node::Approx: {
        QString a = text, b = unescape(node.value);
        a.remove(QRegularExpression(QStringLiteral("\\s")));
        b.remove(QRegularExpression(QStringLiteral("\\s")));
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
    case Node::Greater:
    case Node::Less: {
        const QString wanted = unescape(node.value).trimmed();
        bool okA = false, okB = false;
        const double a = text.toDouble(&okA);
        const double b = wanted.toDouble(&okB);
        // Two numbers are compared by value even if stored as text: "10" >= "9" holds here, while
        // as text "10" would sort first. Otherwise the order is that of a case-sensitive text
        // comparison.
        if (okA && okB)
            return node.kind == Node::Greater ? a >= b : a <= b;
        const int c = text.compare(wanted);
        return node.kind == Node::Greater ? c >= 0 : c <= 0;
    }
    default:
        return false;
    }
}
