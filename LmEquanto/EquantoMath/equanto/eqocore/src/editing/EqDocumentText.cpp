// Plain text and clipboard line ends of a formula document's MathML.
#include "EqDocumentText.h"

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "EqEntityQueries.h"
#include "TXML_Parser.h"

#include <memory>

namespace {

// References decoded: named ones through the entity table, numeric ones by
// their number; an unknown reference stays as it is.
QString decodeReferences(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int end = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (end < 0 || end - i > 40) {
            out += c;
            continue;
        }
        const QString reference = text.mid(i, end - i + 1);
        uint code = 0;
        if (reference.startsWith(QLatin1String("&#x")) || reference.startsWith(QLatin1String("&#X"))) {
            bool ok = false;
            code = reference.midRef(3, reference.size() - 4).toUInt(&ok, 16);
            if (!ok)
                code = 0;
        } else if (reference.startsWith(QLatin1String("&#"))) {
            bool ok = false;
            code = reference.midRef(2, reference.size() - 3).toUInt(&ok, 10);
            if (!ok)
                code = 0;
        } else if (reference == QLatin1String("&amp;")) {
            code = '&';
        } else if (reference == QLatin1String("&lt;")) {
            code = '<';
        } else if (reference == QLatin1String("&gt;")) {
            code = '>';
        } else if (reference == QLatin1String("&quot;")) {
            code = '"';
        } else if (reference == QLatin1String("&apos;")) {
            code = '\'';
        } else {
            code = entityCharCode(reference);
        }
        if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) {
            out += c;
            continue;
        }
        const char32_t wide = code;
        out += QString::fromUcs4(&wide, 1);
        i = end;
    }
    return out;
}

void collectText(const AST_TXML_Node *node, QString &out)
{
    if (!node)
        return;
    switch (node->kind) {
    case AST_TXML_Node::KindValue: {
        const QString &value = static_cast<const AST_TXML_Value *>(node)->value;
        if (!value.trimmed().isEmpty())
            out += decodeReferences(value);
        break;
    }
    case AST_TXML_Node::KindTag: {
        const auto *tag = static_cast<const AST_TXML_Tag *>(node);
        collectText(tag->children, out);
        break;
    }
    case AST_TXML_Node::KindCompound: {
        const auto *list = static_cast<const AST_TXML_Compound *>(node);
        for (int i = 0; i < list->count(); ++i)
            collectText(list->item(i), out);
        break;
    }
    default:
        break;
    }
}

} // namespace

QString mathMLToPlainText(const QString &text)
{
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    int rc = parseXmlText(QStringLiteral("(internal postprocessing)"), text, &tree, messages, 0);
    if (rc != 0 && text.trimmed().startsWith(QLatin1Char('<'))) {
        // A run of elements without their math element reads as if inside one.
        delete tree;
        tree = nullptr;
        rc = parseXmlText(QStringLiteral("(internal postprocessing)"),
                          QStringLiteral("<math>") + text + QStringLiteral("</math>"), &tree, messages, 0);
    }
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    if (rc != 0 || !tree)
        return QString();
    QString out;
    for (int i = 0; i < tree->count(); ++i) {
        const AST_TXML_Node *n = tree->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            collectText(n, out);
    }
    return out;
}

// Both passes copy the text once: inserting or removing in place would move
// the rest of a large document at every line.
void addCarriageReturns(QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    QChar previous;
    for (const QChar c : qAsConst(text)) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            out += QLatin1Char('\r');
        out += c;
        previous = c;
    }
    text.swap(out);
}

void removeBlankLines(QString &text)
{
    // Each CR LF CR LF loses its first line end and the search goes on
    // after it: a run of empty lines keeps one line end.
    const QString pair = QStringLiteral("\r\n\r\n");
    if (!text.contains(pair))
        return;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.midRef(i, 4) == pair) {
            i += 2;
            continue;
        }
        out += text.at(i);
        ++i;
    }
    text.swap(out);
}
