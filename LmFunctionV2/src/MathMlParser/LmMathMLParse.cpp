#include "LmMathMLParse.h"

#include "MathPlotLog.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

namespace {

// The editor's named entities. "nbsp" becomes a word the token rules drop.
const char Prologue[] = "<?xml version=\"2.0\" encoding=\"utf-8\"?>\n"
                        "<!DOCTYPE math ["
                        "<!ENTITY ImaginaryI \"&#x02148;\">"
                        "<!ENTITY ExponentialE \"&#x02147;\">"
                        "<!ENTITY pi \"&#x003C0;\">"
                        "<!ENTITY plus \"+\">"
                        "<!ENTITY minus \"-\">"
                        "<!ENTITY lowast \"*\">"
                        "<!ENTITY times \"&#x000D7;\">"
                        "<!ENTITY sol \"/\">"
                        "<!ENTITY divide \"&#x000F7;\">"
                        "<!ENTITY nbsp \"space_nbsp\">"
                        "<!ENTITY infin \"&#x0221E;\">"
                        "<!ENTITY verbar \"|\">"
                        "]>";

const QString NbspWord = QStringLiteral("space_nbsp");

bool isToken(const QDomElement& e)
{
    const QString tag = e.tagName();
    return tag == QLatin1String("mi") || tag == QLatin1String("mn") || tag == QLatin1String("mtext");
}

// One token, alone or in rows of one element; with allowSign also a
// minus sign followed by one.
bool isSingleToken(const QDomElement& e, bool allowSign)
{
    if (isToken(e) || e.tagName() == QLatin1String("mo"))
        return true;
    if (e.tagName() != QLatin1String("mrow"))
        return false;
    const QDomElement first = e.firstChildElement();
    if (first.isNull())
        return true;
    const QDomElement second = first.nextSiblingElement();
    if (second.isNull())
        return isSingleToken(first, allowSign);
    return allowSign && second.nextSiblingElement().isNull() && first.tagName() == QLatin1String("mo")
           && (first.text() == QLatin1String("-") || first.text() == QChar(0x2212)) && isSingleToken(second, false);
}

QString grouped(const QDomElement& e, const QString& text, bool allowSign)
{
    return isSingleToken(e, allowSign) ? text : QStringLiteral("(%1)").arg(text);
}

QList<QDomElement> childElements(const QDomElement& parent)
{
    QList<QDomElement> children;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c;
    return children;
}

// The deepest element nesting of an XML text, found without building a
// tree (the DOM reader recurses once per level). Comments, CDATA sections,
// declarations and quoted attribute values are skipped.
int nestingDepth(const QString& xml)
{
    int depth = 0;
    int deepest = 0;
    const int n = xml.size();
    int i = 0;
    auto skipTo = [&](const QString& end) {
        const int at = xml.indexOf(end, i);
        i = at < 0 ? n : at + end.size();
    };
    while (i < n) {
        if (xml.at(i) != QLatin1Char('<')) {
            ++i;
            continue;
        }
        const QStringRef rest = xml.midRef(i);
        if (rest.startsWith(QLatin1String("<!--"))) {
            skipTo(QStringLiteral("-->"));
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            skipTo(QStringLiteral("]]>"));
        } else if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            skipTo(QStringLiteral(">"));
        } else if (rest.startsWith(QLatin1String("</"))) {
            --depth;
            skipTo(QStringLiteral(">"));
        } else {
            // A start tag: up to its ">", outside quoted values.
            QChar quote;
            bool selfClosing = false;
            for (++i; i < n; ++i) {
                const QChar c = xml.at(i);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    selfClosing = xml.at(i - 1) == QLatin1Char('/');
                    break;
                }
            }
            ++i;
            if (!selfClosing)
                deepest = qMax(deepest, ++depth);
        }
    }
    return deepest;
}

} // namespace

LmMathMLParse::LmMathMLParse(QObject* parent) : QObject(parent) {}

LmMathMLParse* LmMathMLParse::instance()
{
    static LmMathMLParse converter;
    return &converter;
}

QString LmMathMLParse::parseMathMLToEquanto(const QString& mathML)
{
    m_succeeded = true;
    m_depth = 0;
    qCDebug(lcMathPlot).noquote() << "start parse MathMl:" << mathML.left(2000);

    // MathML from a saved lesson may nest without end; the formulas of the
    // editor stay far below the bound.
    if (nestingDepth(mathML) > MaxDepth) {
        qCDebug(lcMathPlot) << "MathML nested too deep";
        m_succeeded = false;
        return QString();
    }
    QDomDocument doc;
    if (!doc.setContent(QLatin1String(Prologue) + mathML)) {
        qCDebug(lcMathPlot) << "QDomDocument setContent falied!";
        m_succeeded = false;
        return QString();
    }
    const QDomElement math = doc.documentElement();
    if (math.tagName() != QLatin1String("math")) {
        qCDebug(lcMathPlot) << "Error: Not a math Node";
        m_succeeded = false;
        return QString();
    }
    const QDomElement row = math.firstChildElement();
    if (row.isNull()) {
        qCDebug(lcMathPlot) << "Error: Not a mrow Node";
        m_succeeded = false;
        return QString();
    }
    if (row.tagName() != QLatin1String("mrow")) {
        m_succeeded = false;
        return QString();
    }

    const QString result = convertRow(row);
    qCDebug(lcMathPlot).noquote() << "parse finished!---->" << result;
    return result;
}

// The children of a row, in order. A logarithm to a base ("msub" of "log"
// and the base) takes the element after it as its argument.
QString LmMathMLParse::convertRow(const QDomElement& row)
{
    QString text;
    const QList<QDomElement> children = childElements(row);
    for (int i = 0; i < children.size(); ++i) {
        const QDomElement& child = children[i];
        if (child.tagName() == QLatin1String("msub")) {
            if (i + 1 < children.size())
                text += convertLogarithm(child, children[++i]);
            continue;
        }
        text += convertElement(child);
    }
    return text;
}

QString LmMathMLParse::convertElement(const QDomElement& e)
{
    if (m_depth >= MaxDepth) {
        m_succeeded = false;
        return QString();
    }
    ++m_depth;
    const QString text = convertElementAt(e);
    --m_depth;
    return text;
}

QString LmMathMLParse::convertElementAt(const QDomElement& e)
{
    const QString tag = e.tagName();
    const QList<QDomElement> children = childElements(e);
    if (isToken(e) || tag == QLatin1String("mo"))
        return convertToken(e);
    if (tag == QLatin1String("mrow"))
        return convertRow(e);
    if (tag == QLatin1String("msqrt")) {
        const QString inner = convertRow(e);
        if (inner.isEmpty())
            m_succeeded = false;
        return QStringLiteral("sqrt(%1)").arg(inner);
    }
    if (tag == QLatin1String("mroot") || tag == QLatin1String("mfrac") || tag == QLatin1String("msup")) {
        if (children.size() < 2) {
            m_succeeded = false;
            return QString();
        }
        // Parts are bracketed unless they are one token (a signed one
        // where a sign cannot bind wrongly), so "x^-1" stays as typed and
        // an exponent row "2x" becomes "^(2x)".
        const QString first = part(children[0]);
        const QString second = part(children[1]);
        if (tag == QLatin1String("mroot"))
            return QStringLiteral("%1^(1/%2)").arg(grouped(children[0], first, false), grouped(children[1], second, true));
        if (tag == QLatin1String("mfrac"))
            return QStringLiteral("(%1/%2)").arg(grouped(children[0], first, true), grouped(children[1], second, true));
        return QStringLiteral("%1^%2").arg(grouped(children[0], first, false), grouped(children[1], second, true));
    }
    if (tag == QLatin1String("mfenced"))
        return convertFenced(e);
    // A subscript that is no logarithm, or anything else the editor does
    // not produce, contributes nothing.
    return QString();
}

QString LmMathMLParse::convertToken(const QDomElement& e)
{
    QString text = e.text();
    const bool hadSpace = text.contains(NbspWord);
    text.remove(NbspWord);
    if (e.tagName() == QLatin1String("mo")) {
        if (text == QChar(0xD7))
            text = QStringLiteral("*");
        else if (text == QChar(0xF7))
            text = QStringLiteral("/");
    } else if (e.tagName() == QLatin1String("mi") && text == QChar(0x3C0)) {
        // Constants go by name ("e" stays "e"): the compiler knows them to
        // full precision.
        text = QStringLiteral("pi");
    }
    if (text.isEmpty() && !hadSpace)
        m_succeeded = false;
    return text;
}

// Brackets as the element's open and close say; only bars make abs().
QString LmMathMLParse::convertFenced(const QDomElement& e)
{
    const QString open = e.hasAttribute(QStringLiteral("open")) ? e.attribute(QStringLiteral("open")).trimmed()
                                                                 : QStringLiteral("(");
    const QString close = e.hasAttribute(QStringLiteral("close")) ? e.attribute(QStringLiteral("close")).trimmed()
                                                                   : QStringLiteral(")");
    QString separators = e.hasAttribute(QStringLiteral("separators")) ? e.attribute(QStringLiteral("separators"))
                                                                       : QStringLiteral(",");
    separators.remove(QRegularExpression(QStringLiteral("\\s")));

    QString inner;
    const QList<QDomElement> children = childElements(e);
    for (int i = 0; i < children.size(); ++i) {
        if (i > 0 && !separators.isEmpty())
            inner += separators.at(qMin(i - 1, separators.size() - 1));
        inner += convertElement(children[i]);
    }
    if (inner.isEmpty())
        m_succeeded = false;
    if (open == QLatin1String("|") && close == QLatin1String("|"))
        return QStringLiteral("abs(%1)").arg(inner);
    return open + inner + close;
}

// log to base b of a, as log(a)/log(b).
QString LmMathMLParse::convertLogarithm(const QDomElement& msub, const QDomElement& argument)
{
    const QList<QDomElement> children = childElements(msub);
    if (children.size() < 2 || !isToken(children[0]) || children[0].text() != QLatin1String("log")) {
        m_succeeded = false;
        return QString();
    }
    const QString base = part(children[1]);
    const QString value = part(argument);
    return QStringLiteral("(log(%1)/log(%2))").arg(value, base);
}

QString LmMathMLParse::part(const QDomElement& element)
{
    const QString text = convertElement(element);
    if (text.isEmpty())
        m_succeeded = false;
    return text;
}
