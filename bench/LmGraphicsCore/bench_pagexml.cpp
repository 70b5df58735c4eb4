// Page XML benchmark: writing and reading a page of 10,000 simple items through
// the board core, against a bare QDomDocument parse and serialise of the same
// text. Both sides are timed from their input to their output with every
// temporary freed (the DOM of the bare side included); building the items the
// page reads is the board's work, freeing them afterwards is reported apart.
//
// Three ways for the board: the streaming page path with a core that streams
// its section (as the pen core does), the same path with a core that builds its
// section as a DOM, and the DOM page path (QDomDocument for the whole page).
// Best and median of the rounds after one warm-up round.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "LmBenchHeadless.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmItemXmlRecord.h"
#include "LmObjectCore.h"
#include "LmQtConvert.h"
#include "LmResizableGraphicsItem.h"
#include "LmXmlReader.h"
#include "LmXmlWriter.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kItems = 10000;
constexpr int kRounds = 7;

// An item that can go through both XML routes: exportItemXml and importItemXml work on a DOM
// element, writeXml and readXml on a stream. The two routes have to describe the same content,
// since main compares the page texts they produce.
class BenchItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem, public LmResizableGraphicsItem
{
public:
    // BenchCore filters on this value before it casts a scene item to BenchItem, so no other item
    // type on the page may share it.
    enum { Type = 65700 };
    BenchItem() : QGraphicsRectItem(0, 0, 40, 30) { LmResizableGraphicsItem::resize(40, 30); }
    int type() const override { return Type; }
    // QGraphicsItem has a scene() as well; this override settles the name on LmItem's.
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("BenchItem"); }
    // The rectangle and the size kept by LmResizableGraphicsItem are set together, as in the
    // constructor, so that they agree.
    void resize(double w, double h) override
    {
        setRect(0, 0, w, h);
        LmResizableGraphicsItem::resize(w, h);
    }
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        exportBaseXml(doc, element, resDir);
        LmItem::exportItemXml(doc, element, resDir);
    }
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override
    {
        importBaseXml(doc, element);
        LmItem::importItemXml(doc, element, resDir);
    }
    // Text written front to back cannot return to a start tag, so the attributes of both bases
    // come first and their children follow. Writing one base completely before the other would put
    // attributes after child elements.
    void writeXml(LmXmlWriter& w) const
    {
        w.writeStartElement(exportName());
        writeBaseXmlAttributes(w);
        writeItemXmlAttributes(w);
        writeBaseXmlChildren(w);
        writeItemXmlChildren(w);
        w.writeEndElement();
    }
    void readXml(LmXmlReader& r)
    {
        LmItemXmlRecord record;
        // Attributes belong to the start element the reader stands on, so they are taken before
        // the loop moves on to the children.
        record.readAttributes(r);
        while (r.readNextStartElement()) {
            // A child the record does not take is skipped with everything inside it, which keeps
            // the loop on the item's direct children.
            if (!record.readChild(r))
                r.skipCurrentElement();
        }
        // Values are applied only after the whole element has been collected in the record.
        importBaseXml(record);
        importItemBaseXml(record);
    }
};

// Serves a page's section in two ways. With m_streaming set it writes and reads items directly;
// otherwise the stream methods fall back to LmObjectCore, and the DOM methods here do the work on
// items.
class BenchCore : public QObject, public LmObjectCore
{
public:
    BenchCore(QObject* parent, bool streaming) : QObject(parent), m_streaming(streaming)
    {
        setItemTypeList({BenchItem::Type});
    }
    QString exportName() const override { return QStringLiteral("bench"); }
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        // Ascending order runs from the bottom of the stack to the top. As main gives each item
        // its own Z value, the order of the written items is fixed.
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
            if (item->type() != BenchItem::Type)
                continue;
            auto* b = static_cast<BenchItem*>(item);
            QDomElement e;
            LmQtConvert::createDomElement(doc, section, e, b->exportName());
            b->exportItemXml(doc, &e, resDir);
        }
    }
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            auto* b = new BenchItem;
            b->importItemXml(doc, &e, resDir);
            scene()->addItem(b);
        }
    }
    void writeSceneXml(LmXmlWriter& writer, const QString& resDir) override
    {
        if (!m_streaming)
            return LmObjectCore::writeSceneXml(writer, resDir);
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
            if (item->type() == BenchItem::Type)
                static_cast<BenchItem*>(item)->writeXml(writer);
        }
    }
    void readSceneXml(LmXmlReader& reader, const QString& resDir) override
    {
        if (!m_streaming)
            return LmObjectCore::readSceneXml(reader, resDir);
        // Each child element of the section is taken for a BenchItem without a look at its name,
        // which fits what writeSceneXml puts there. readXml must consume its element to the end,
        // or the next turn would start inside it.
        while (reader.readNextStartElement()) {
            auto* b = new BenchItem;
            b->readXml(reader);
            scene()->addItem(b);
        }
    }

private:
    const bool m_streaming;
};

LmGraphicsScene* makePage(bool streaming)
{
    auto* page = new LmGraphicsScene;
    // The page is the core's QObject parent, so deleting the page also deletes the core.
    auto* core = new BenchCore(page, streaming);
    core->currentSceneChanged(page);
    return page;
}

// Times of one measurement, one per counted round. best and median need at least one value; with 7
// rounds the median is the fourth smallest.
struct Figure
{
    QVector<double> ms;
    void add(double v) { ms << v; }
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        QVector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.at(s.size() / 2);
    }
};

// Locals of the work function are destroyed before the clock is read, so a QDomDocument declared
// inside it has its freeing timed too.
double timeMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed.
    lmBenchHeadless();
    QApplication app(argc, argv);

    LmGraphicsScene* source = makePage(true);
    for (int i = 0; i < kItems; ++i) {
        auto* b = new BenchItem;
        // A grid of 100 columns: i = 250 is column 50 of row 2, at x = 0 and y = -509. The integer
        // division i / 100 gives the row.
        b->setPos((i % 100) * 19.0 - 950, (i / 100) * 10.5 - 530);
        b->setZValue(i);
        source->addItem(b);
    }

    Figure streamWrite, streamRead, fallbackWrite, fallbackRead, domWrite, domRead, bare, teardown;
    QByteArray text;
    int imported = 0;
    bool same = true;
    for (int round = 0; round <= kRounds; ++round) {
        const bool record = round > 0; // round 0 warms up
        // The measurement is an argument, so it runs before keep is entered. The warm-up round
        // therefore does all the work and fills text; only its time is dropped.
        auto keep = [record](Figure& f, double ms) {
            if (record)
                f.add(ms);
        };
        // Streaming path, streaming core.
        keep(streamWrite, timeMs([&] { text = source->exportPageXml(QString()); }));
        LmGraphicsScene* target = makePage(true);
        keep(streamRead, timeMs([&] { target->importPageXml(text, QString()); }));
        // The count has to be read before the timed delete below destroys the page.
        imported = target->boardItems().size();
        keep(teardown, timeMs([&] { delete target; }));

        // Streaming path, a core that builds a DOM of its section.
        LmGraphicsScene* domCoreSource = makePage(false);
        LmGraphicsScene* domCoreTarget = makePage(false);
        // Fills the page for the write measurement and stays outside the timing.
        domCoreSource->importPageXml(text, QString());
        QByteArray fallbackText;
        keep(fallbackWrite, timeMs([&] { fallbackText = domCoreSource->exportPageXml(QString()); }));
        keep(fallbackRead, timeMs([&] { domCoreTarget->importPageXml(fallbackText, QString()); }));
        // Once one round differs, same stays false for the rest of the run.
        same = same && fallbackText == text;
        delete domCoreSource;
        delete domCoreTarget;

        // DOM page path: the page as one QDomDocument.
        QByteArray domText;
        keep(domWrite, timeMs([&] {
            QDomDocument doc;
            QDomElement root = doc.createElement(QStringLiteral("root"));
            // createElement only makes the element; without appendChild the document would
            // serialise without it.
            doc.appendChild(root);
            source->exportXmlScene(&doc, &root, QString());
            domText = doc.toByteArray(4);
        }));
        // The empty page is made outside the timed work, as for the other reads.
        LmGraphicsScene* domTarget = makePage(false);
        keep(domRead, timeMs([&] {
            QDomDocument doc;
            doc.setContent(domText);
            QDomElement root = doc.documentElement();
            domTarget->importXmlScene(&doc, &root, QString());
        }));
        delete domTarget;

        // Bare XML work on the same text: parse, serialise, free.
        QByteArray again;
        keep(bare, timeMs([&] {
            QDomDocument doc;
            doc.setContent(text);
            again = doc.toByteArray(4);
        }));
        // Only the lengths are compared, so attributes coming back in another order pass. A
        // difference prints a warning and leaves the exit code alone.
        if (again.size() != text.size())
            std::printf("warning: bare serialise differs in size\n");
    }
    delete source;

    auto row = [](const char* name, const Figure& f) {
        std::printf("%-42s %8.2f ms best %8.2f ms median\n", name, f.best(), f.median());
    };
    std::printf("items per page: %d (read back: %d), %d rounds after a warm-up, page text %.1f KiB\n", kItems,
                imported, kRounds, text.size() / 1024.0);
    row("stream path, streaming core: write", streamWrite);
    row("stream path, streaming core: read", streamRead);
    row("stream path, DOM core: write", fallbackWrite);
    row("stream path, DOM core: read", fallbackRead);
    row("DOM page path: write", domWrite);
    row("DOM page path: read", domRead);
    row("bare QDom parse + serialise + free", bare);
    row("(freeing the read page's items)", teardown);
    const double bareBest = bare.best();
    const double bareMedian = bare.median();
    // The bare figure covers a parse and a serialise, so the board's write and read are added
    // before dividing: 30 ms and 60 ms against 75 ms gives 1.20. The best values may stem from
    // different rounds.
    auto ratio = [&](const char* name, const Figure& w, const Figure& r) {
        std::printf("ratio %-36s %6.2f best %6.2f median\n", name, (w.best() + r.best()) / bareBest,
                    (w.median() + r.median()) / bareMedian);
    };
    ratio("stream path, streaming core", streamWrite, streamRead);
    std::printf("ratio %-36s %6.2f best %6.2f median\n", "stream path, items freed as well",
                (streamWrite.best() + streamRead.best() + teardown.best()) / bareBest,
                (streamWrite.median() + streamRead.median() + teardown.median()) / bareMedian);
    ratio("stream path, DOM core", fallbackWrite, fallbackRead);
    ratio("DOM page path", domWrite, domRead);
    std::printf("goal: stream path, streaming core <= 1.3; both stream paths wrote the same bytes: %s\n",
                same ? "yes" : "NO");
    // Success depends on the item count read in the last round and on equal bytes in all rounds;
    // the time ratios do not affect it.
    return imported == kItems && same ? 0 : 1;
}
