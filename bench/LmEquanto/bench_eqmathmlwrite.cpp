// Writing back the formula tree of a generated 5 MB document of presentation
// schemata (fractions, roots, styles, enclosures, fences, scripts,
// multiscripts, arrows, accents, tables), side by side in one run with
// QXmlStreamWriter writing the same elements, attributes and texts to a
// string. Prints the medians of several rounds and the ratio (goal: at most 3).

#include "LmBenchHeadless.h"
#include "eq_bench_ratio.h"
#include "AST_TXML.h"
#include "CRootNode.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "TXML_Parser.h"
#include "eq_schemata_document.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;

// One step of the written document: an element's start with its attributes,
// a text, or an element's end.
struct Event
{
    enum Kind { Start, Text, End } kind;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

// The written text's elements, attributes and texts in document order, from
// the library's own XML reader (it keeps entity references as written).
void collectEvents(AST_TXML_Node *node, std::vector<Event> &events)
{
    if (!node)
        return;
    if (node->kind == AST_TXML_Node::KindValue) {
        events.push_back({Event::Text, QString(), QXmlStreamAttributes(), static_cast<AST_TXML_Value *>(node)->value});
        return;
    }
    if (node->kind == AST_TXML_Node::KindCompound) {
        auto *list = static_cast<AST_TXML_Compound *>(node);
        for (int i = 0; i < list->count(); ++i)
            collectEvents(list->item(i), events);
        return;
    }
    if (node->kind != AST_TXML_Node::KindTag)
        return;
    auto *tag = static_cast<AST_TXML_Tag *>(node);
    QXmlStreamAttributes attributes;
    if (tag->attributes) {
        for (int i = 0; i < tag->attributes->count(); ++i) {
            AST_TXML_Node *a = tag->attributes->item(i);
            if (a && a->kind == AST_TXML_Node::KindAttribute) {
                auto *attribute = static_cast<AST_TXML_Attribute *>(a);
                attributes.append(attribute->name, attribute->getStringValue());
            }
        }
    }
    events.push_back({Event::Start, tag->localName, attributes, QString()});
    collectEvents(tag->children, events);
    events.push_back({Event::End, QString(), QXmlStreamAttributes(), QString()});
}

std::vector<Event> eventsOf(const QString &text)
{
    std::vector<Event> events;
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    parseXmlText(QStringLiteral("bench"), text, &tree, messages, 0);
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    collectEvents(tree, events);
    return events;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QGuiApplication app(argc, argv);
    initLibraryFromSettings();
    if (!globalsStorage().toolbarSet()) {
        std::printf("the library's toolbar set is missing\n");
        return 1;
    }
    const QString text = schemataDocument(5 * 1024 * 1024);
    std::printf("document: %d characters (%.1f MB)\n", text.size(), text.size() / 1048576.0);
    CRootNode root;
    if (!readMathMLText(&root, text, QStringLiteral("bench"))) {
        std::printf("the library refused the document\n");
        return 1;
    }
    std::printf("lines read: %d\n", root.childCount());

    std::vector<double> ours, theirs;
    int writtenSize = 0, streamSize = 0;
    std::vector<Event> events;
    // Round 0 warms up and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        const QString written = root.getMathML();
        ours.push_back(t.nsecsElapsed() / 1e6);
        writtenSize = written.size();
        if (events.empty())
            events = eventsOf(written);

        t.restart();
        QString out;
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        for (const Event &e : events) {
            switch (e.kind) {
            case Event::Start:
                writer.writeStartElement(e.name);
                writer.writeAttributes(e.attributes);
                break;
            case Event::Text:
                writer.writeCharacters(e.text);
                break;
            case Event::End:
                writer.writeEndElement();
                break;
            }
        }
        theirs.push_back(t.nsecsElapsed() / 1e6);
        streamSize = out.size();
        std::printf("%s %d: formula tree written %.0f ms, QXmlStreamWriter %.0f ms\n", round ? "round" : "warm-up",
                    round, ours.back(), theirs.back());
        if (round == 0) {
            ours.pop_back();
            theirs.pop_back();
        }
    }
    const double a = median(ours), b = median(theirs);
    std::printf("written: %d characters by the tree, %d by the stream writer (%zu events)\n", writtenSize, streamSize,
                events.size());
    std::printf("median: formula tree %.0f ms, QXmlStreamWriter %.0f ms\n", a, b);
    std::printf("ratio to the stream writer %.2f (goal <= 3.00: %s)\n", a / b, a / b <= 3.0 ? "met" : "missed");
    printPairedRatio("formula tree vs QXmlStreamWriter", ours, theirs, 3.0);
    return 0;
}
