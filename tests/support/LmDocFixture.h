#ifndef LMDOCFIXTURE_H
#define LMDOCFIXTURE_H

// A small board for the document tests and the benchmark: a plug-in core with
// one item kind (a coloured rectangle that may use a resource picture), its
// core interface, and helpers that build lessons and read archives.

#include "LmCoreInterface.h"
#include "LmCoverItem.h"
#include "LmItem.h"
#include "LmObjectCore.h"

#include <QGraphicsRectItem>
#include <QHash>
#include <QObject>
#include <QStringList>

class LmGraphicsScene;
class LmGraphicsView;

// Painted opaque where its brush is: a rectangle wholly under opaque ones
// above it is left unpainted on the board view.
class LmTestRectItem : public QGraphicsRectItem, public LmItem, public LmCoverItem
{
public:
    enum { Type = 65536 + 901 };
    LmTestRectItem() = default;
    int type() const override { return Type; }
    QRectF opaqueRect() const override { return brush().isOpaque() ? rect() : QRectF(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        if (!hiddenInPaint(this, widget))
            QGraphicsRectItem::paint(painter, option, widget);
    }
    QString exportName() const override { return QStringLiteral("TestRect"); }
    QStringList getResourceList() const override
    {
        return resource.isEmpty() ? QStringList() : QStringList(resource);
    }
    QString resource;
};

class LmTestCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmTestCore(QObject* parent = nullptr) : QObject(parent) {}
    QString exportName() const override { return QStringLiteral("LmTestShape"); }
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    // Read as a stream, as the board's cores with many items a page read theirs.
    void readSceneXml(LmXmlReader& reader, const QString& resDir) override;
    bool readsSceneStream() const override { return true; }
    QStringList getResourcesList() override;
    QList<LmTestRectItem*> rects() const;
};

class LmTestCoreInterface : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override { return true; }
    LmTestCore* coreOf(LmCoreGraphicsScene* scene) const { return m_cores.value(scene); }
private:
    QHash<LmCoreGraphicsScene*, LmTestCore*> m_cores;
};

namespace LmDocFixture {
// The controller's window of the scenario (the preparation window unless
// the first call asks for another) with its board view and the test core
// interface; a fresh document identity. Once per process.
LmGraphicsView* board(LmTestCoreInterface** iface = nullptr, int scenario = 0);
// Deletes the controller and its windows while the application still exists.
void tearDown();
// A fresh, empty document (new id, new folder) with pages empty pages.
void newDocument(int pages);
// Adds count rectangles to the page; every n-th uses resource (when given).
void addRects(LmGraphicsScene* scene, int count, const QString& resource = QString(), int seed = 0);
// Writes a picture file of bytes pseudo-random bytes into the open
// document's "res"; answers its name.
QString addResource(const QString& name, qint64 bytes, int seed);
// Entry names of a zip archive, sorted.
QStringList entryNames(const QString& archive);
// Bytes of one entry; empty when missing.
QByteArray entryData(const QString& archive, const QString& entry);
// A zip archive with the given entries (name -> data), written with QuaZIP;
// stored leaves the data uncompressed.
bool writeZip(const QString& archive, const QList<QPair<QString, QByteArray>>& entries, bool stored = false);
}

#endif // LMDOCFIXTURE_H
