/*
 * Evaluates a formula together with its document by merging both content MathML texts into one
 * tree and passing that through a ContentTranslator. Calls go in order: load builds a new
 * translator, execute runs its program, and then the values can be read. The parser, the
 * translator and this class report into one shared diagnostics list, which messages turns into
 * text. An unreadable formula stops load, while an unreadable document text merely contributes no
 * elements.
 */
#include "QEquantoCalc.h"

#include "AST_TXML.h"
#include "CDSR_VMEval.h"
#include "ContentTranslator.h"
#include "MathMLWriter.h"
#include "SymbolTable.h"
#include "TXML_Parser.h"
#include "UniWord.h"

#include <QtCore/QVector>

namespace {

// True for an apply element whose first child element is a csymbol reading U+2254, the entity name
// left as text, or a colon and an equals sign. Blanks around the symbol are ignored.
bool isAssignment(AST_TXML_Tag *tag)
{
    if (!tag || tag->localName != QLatin1String("apply"))
        return false;
    QVector<AST_TXML_Tag *> children;
    tag->getChildTags(children);
    if (children.isEmpty() || children.first()->localName != QLatin1String("csymbol"))
        return false;
    const QString t = children.first()->getText().trimmed();
    return t == QString(QChar(0x2254)) || t == QLatin1String("&Assign;") || t == QLatin1String(":=");
}

// Every element of the list (or every assignment), moved in order to the
// end of into.
void takeElements(AST_TXML_Compound *list, AST_TXML_Compound &into, bool assignmentsOnly)
{
    // list may be null, as for a line cell without children, and then nothing is moved.
    for (int i = 0; list && i < list->count(); ++i) {
        AST_TXML_Node *n = list->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag
            && (!assignmentsOnly || isAssignment(static_cast<AST_TXML_Tag *>(n)))) {
            into.addChild(list->takeChildAt(i));
            // Taking a child moves the later ones down by one, so the same index is looked at
            // again. With a, b, c and a taken from 0, b now stands at 0.
            --i;
        }
    }
}

} // namespace

QString formatCalcMessage(const DiagnosticRecord &record)
{
    QString text;
    if (!record.sourceName.isEmpty()) {
        // The record's text goes in last, or in the same pass as the source name, so a marker of
        // its own such as %1 survives for the argument filled in below.
        if (record.line == -1)
            text = QStringLiteral("%1: %3").arg(record.sourceName, record.text);
        else
            text = QStringLiteral("%1 %2: %3").arg(record.sourceName).arg(record.line).arg(record.text);
    } else {
        text = record.text;
    }
    // Without a marker there is nothing to fill in, and QString::arg would warn about the missing
    // one.
    if (!text.contains(QLatin1Char('%')))
        return text;
    // One argument is filled in: the second text wins over the position, and with neither the
    // marker stays visible.
    if (!record.secondText.isEmpty())
        return text.arg(record.secondText);
    if (record.position != -1)
        return text.arg(record.position);
    return text;
}

QEquantoCalc::QEquantoCalc(QObject *parent)
    : QObject(parent)
{
}

QEquantoCalc::~QEquantoCalc()
{
    // The translator holds the address of m_diagnostics, so it is deleted here while that member
    // still exists.
    m_diagnostics.clear();
    delete m_translator;
    delete m_tree;
}

void QEquantoCalc::addRecord(const QString &text)
{
    DiagnosticRecord r;
    r.text = text;
    r.kind = m_diagnosticKind;
    m_diagnostics.appendRecord(r);
}

int QEquantoCalc::load(const QString &contextText, const QString &nodeText, bool assignmentsOnly)
{
    m_contextText = contextText;
    m_nodeText = nodeText;
    delete m_translator;
    m_translator = nullptr;
    delete m_tree;
    m_tree = nullptr;

    // The document's top-level elements, taken out of their tree.
    AST_TXML_Compound collected;
    // A failure here is not returned: the formula is then evaluated without the document's
    // elements.
    if (!contextText.isEmpty()
        && parseXmlText(m_sourceName, contextText, &m_tree, m_diagnostics, m_diagnosticKind) == 0 && m_tree) {
        AST_TXML_Tag *math = m_tree->findTag(QStringLiteral("math"));
        AST_TXML_Compound *children = math ? math->children : nullptr;
        if (children) {
            // A document of lines: the elements of each line, in order.
            QVector<AST_TXML_Compound *> lists;
            for (AST_TXML_Tag *line : documentLineCells(math))
                lists.append(line->children);
            // Without line cells the math element's own children are the single list.
            if (lists.isEmpty())
                lists.append(children);
            for (AST_TXML_Compound *list : lists)
                takeElements(list, collected, assignmentsOnly);
        }
    }
    // The wanted elements are in collected by now, and m_tree has to be free for the second parse.
    delete m_tree;
    m_tree = nullptr;

    if (parseXmlText(m_sourceName, nodeText, &m_tree, m_diagnostics, m_diagnosticKind) != 0 || !m_tree) {
        addRecord(QStringLiteral(QT_TRANSLATE_NOOP("EquantoCalc", "Error while parsing Content MathML text\n")));
        return -1;
    }
    AST_TXML_Tag *math = m_tree->findTag(QStringLiteral("math"));
    if (!math) {
        addRecord(QStringLiteral(QT_TRANSLATE_NOOP("EquantoCalc", "Tag <math> is missed\n")));
        return -1;
    }
    // The document's elements go before the formula's, because resultText answers with the value
    // of the last element.
    if (math->children)
        math->children->moveItems(&collected, true);

    m_translator = new ContentTranslator(&m_diagnostics, m_diagnosticKind, m_sourceName);
    if (m_translator->translate(math) != 0) {
        addRecord(QStringLiteral(QT_TRANSLATE_NOOP("EquantoCalc", "Error while parsing Content MathML text\n")));
        return -1;
    }
    // A program with nothing to run also gives a nonzero code, so an empty formula ends as -1 and
    // evaluate does not execute it.
    return m_translator->run(11, 3121) == 0 ? 0 : -1;
}

int QEquantoCalc::execute()
{
    if (!m_translator || !m_translator->machine())
        return -1;
    return m_translator->execute() == 0 ? 0 : -1;
}

QString QEquantoCalc::valueText(const QString &name) const
{
    if (!m_translator || !m_translator->machine())
        return QString();
    UniWord value;
    if (m_translator->machine()->getVariableValue(name, &value) != 0)
        return QString();
    return value.toContentMathML(m_translator->machine()->context());
}

QString QEquantoCalc::resultText() const
{
    // Only the formula's own value answers: the value of an element before
    // it would be a wrong answer.
    if (!m_translator || m_translator->lastResultName().isEmpty())
        return QString();
    return valueText(m_translator->lastResultName());
}

QStringList QEquantoCalc::messages() const
{
    return messages(nullptr);
}

QStringList QEquantoCalc::messages(QString (*wording)(const QString &english)) const
{
    // One refusal is one message: the same message for each place of a
    // formula (every factorial of a binomial coefficient) is said once.
    QStringList out;
    for (DiagnosticRecord r : m_diagnostics.records()) {
        // r is a copy, so the stored record keeps its English text for a later call with another
        // wording.
        if (wording)
            r.text = wording(r.text);
        const QString text = formatCalcMessage(r);
        if (!out.contains(text))
            out << text;
    }
    return out;
}

QString QEquantoCalc::evaluate(const QString &contextText, const QString &nodeText)
{
    // An empty result does not by itself mean failure: a formula that is a definition runs and has
    // no value.
    if (load(contextText, nodeText, false) != 0 || execute() != 0)
        return QString();
    return resultText();
}
