// Page XML benchmark: writing and reading a page of 10,000 simple items through
// the board core, against a bare QDomDocument parse and serialise of the same text.

#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmObjectCore.h"
#include "LmQtConvert.h"
#include "LmResizableGraphicsItem.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <cstdio>

namespace {

constexpr int kItems = 10000;
constexpr int kRounds = 7;

class BenchItem : public QGraphicsRectItem, public LmItem, public LmGraphicsItem, public LmResizableGraphicsItem
{
public:
    enum { Type = 65700 };
    BenchItem() : QGraphicsRectItem(0, 0, 40, 30) { LmResizableGraphicsItem::resize(40, 30); }
    int type() const override { return Type; }
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("BenchItem"); }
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
};

class BenchCore : public QObject, public LmObjectCore
{
public:
    explicit BenchCore(QObject* parent) : QObject(parent) { setItemTypeList({BenchItem::Type}); }
    QString exportName() const override { return QStringLiteral("bench"); }
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        const QList<QGraphicsItem*> items = scene()->items(Qt::AscendingOrder);
        for (QGraphicsItem* item : items) {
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
};

LmGraphicsScene* makePage()
{
    auto* page = new LmGraphicsScene;
    auto* core = new BenchCore(page);
    core->currentSceneChanged(page);
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    LmGraphicsScene* source = makePage();
    for (int i = 0; i < kItems; ++i) {
        auto* b = new BenchItem;
        b->setPos((i % 100) * 19.0 - 950, (i / 100) * 10.5 - 530);
        b->setZValue(i);
        source->addItem(b);
    }

    // Best of several rounds: the machine may be busy with other work.
    double ourExport = 1e300, ourImport = 1e300, bareParse = 1e300, bareWrite = 1e300;
    double buildDom = 1e300, readDom = 1e300;
    auto best = [](double& slot, double ms) { slot = qMin(slot, ms); };
    QString text;
    int imported = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        // Board core: page to text.
        t.start();
        {
            QDomDocument doc;
            QDomElement root = doc.createElement(QStringLiteral("root"));
            doc.appendChild(root);
            source->exportXmlScene(&doc, &root, QString());
            best(buildDom, t.nsecsElapsed() / 1e6);
            text = doc.toString(4);
        }
        best(ourExport, t.nsecsElapsed() / 1e6);

        // Board core: text to page.
        LmGraphicsScene* target = makePage();
        t.restart();
        {
            QDomDocument doc;
            doc.setContent(text);
            QDomElement root = doc.documentElement();
            QElapsedTimer r;
            r.start();
            target->importXmlScene(&doc, &root, QString());
            best(readDom, r.nsecsElapsed() / 1e6);
        }
        best(ourImport, t.nsecsElapsed() / 1e6);
        imported = target->boardItems().size();
        delete target;

        // Bare XML work on the same text.
        t.restart();
        QDomDocument bare;
        bare.setContent(text);
        best(bareParse, t.nsecsElapsed() / 1e6);
        t.restart();
        const QString again = bare.toString(4);
        best(bareWrite, t.nsecsElapsed() / 1e6);
        if (again.size() != text.size())
            std::printf("warning: bare serialise differs in size\n");
    }
    delete source;

    const double ours = ourExport + ourImport;
    const double bare = bareParse + bareWrite;
    std::printf("items per page:            %d (read back: %d), best of %d rounds\n", kItems, imported, kRounds);
    std::printf("page text:                 %.1f KiB\n", text.toUtf8().size() / 1024.0);
    std::printf("board core export:         %8.2f ms\n", ourExport);
    std::printf("board core import:         %8.2f ms\n", ourImport);
    std::printf("  of which items to DOM:   %8.2f ms\n", buildDom);
    std::printf("  of which DOM to items:   %8.2f ms\n", readDom);
    std::printf("bare QDom parse:           %8.2f ms\n", bareParse);
    std::printf("bare QDom serialise:       %8.2f ms\n", bareWrite);
    std::printf("board core total:          %8.2f ms\n", ours);
    std::printf("bare XML total:            %8.2f ms\n", bare);
    std::printf("ratio (goal <= 1.5):       %8.2f\n", bare > 0 ? ours / bare : 0.0);
    return imported == kItems ? 0 : 1;
}
