// Writing back the formula tree of a generated 5 MB document of presentation
// schemata (fractions, roots, styles, enclosures, fences, scripts,
// multiscripts, arrows, accents, tables), side by side in one run with
// QXmlStreamWriter writing the same elements, attributes and texts to a
// string. Prints the medians of several rounds and the ratio (goal: at most 3).

#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "eq_schemata_document.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;

// One step of the written document: an element's start with its attributes,
// a text, or an element's end.
struct Event
{
    enum Kind { Start, Text, End } kind;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

std::vector<Event> eventsOf(const QString &text)
{
    std::vector<Event> events;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            events.push_back({Event::Start, reader.name().toString(), reader.attributes(), QString()});
            break;
        case QXmlStreamReader::EndElement:
            events.push_back({Event::End, QString(), QXmlStreamAttributes(), QString()});
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                events.push_back({Event::Text, QString(), QXmlStreamAttributes(), reader.text().toString()});
            break;
        default:
            break;
        }
    }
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
    for (int round = 0; round < kRounds; ++round) {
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
        std::printf("round %d: formula tree written %.0f ms, QXmlStreamWriter %.0f ms\n", round + 1, ours.back(),
                    theirs.back());
    }
    const double a = median(ours), b = median(theirs);
    std::printf("written: %d characters by the tree, %d by the stream writer (%zu events)\n", writtenSize, streamSize,
                events.size());
    std::printf("median: formula tree %.0f ms, QXmlStreamWriter %.0f ms\n", a, b);
    std::printf("ratio to the stream writer %.2f (goal <= 3.00: %s)\n", a / b, a / b <= 3.0 ? "met" : "missed");
    return 0;
}
