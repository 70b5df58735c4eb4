// Pictures of a diagram: the "Export" entry of any box saves the whole
// diagram through the file-dialog service or the board's save dialog, as a
// transparent PNG (at the screen's pixel ratio) or an SVG; a picture that
// cannot be written is reported. Also writes a picture of each kind for a
// reviewer.

#include "LmFishNode.h"
#include "LmMindMapGlobal.h"
#include "LmMindMapCore.h"
#include "LmMindMapImpl.h"
#include "LmMindMapItem.h"
#include "LmMindNode.h"
#include "LmNodeItem.h"
#include "LmOrganizationNode.h"
#include "LmTestEventBus.h"

#include "LmCheckDelegateButton.h"
#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmPrepareMainUI.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers each save dialog with the next queued answer and records it.
class SaveRecorder : public LmDialogProvider
{
public:
    struct Call
    {
        QWidget* parent;
        QString caption;
        QString dir;
        QString filter;
    };
    QList<Call> calls;
    // Taken from the front, one per dialog. A test queues its path before it triggers the export.
    QStringList answers;

    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        calls << Call{parent, caption, dir, filter};
        // With no answer queued the dialog returns an empty string, Qt's own sign of a cancelled
        // dialog, so a test cancels simply by queuing nothing.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The platform's file-dialog service as the board finds it: records how it
// was asked and answers a path.
class FakeFileDialogs : public QObject, public LmFileDialogService
{
    Q_OBJECT
    Q_INTERFACES(LmFileDialogService)
public:
    QString caption, dir, filter, answer;
    // Starts at -1, a value throughService does not expect, so a service that was not asked cannot
    // pass for one asked with options 1.
    int options = -1;
    QByteArray offered; // the file named by dir, read while the dialog is up

    QString getSaveFileName(const QString& c, const QString& d, const QString& f, int o) override
    {
        caption = c, dir = d, filter = f, options = o;
        // The proposed path carries the prefix "clouddisk$" before the local file name, so that
        // many characters are cut off before opening. Reading here, inside the call, is what shows
        // that the picture exists before the user has answered.
        QFile file(d.mid(QStringLiteral("clouddisk$").size()));
        if (file.open(QIODevice::ReadOnly))
            offered = file.readAll();
        return answer;
    }
    QString getOpenFileName(const QString&, const QString&, const QString&, int) override { return QString(); }
    QStringList getOpenFileNames(const QString&, const QString&, const QString&, int) override { return {}; }
    QString getExistingDirectory(const QString&, const QString&, int) override { return QString(); }
};

// A diagram of kind with a second level, texts that vary in width.
void grow(LmNode* root)
{
    root->setText(QStringLiteral("Water"));
    if (auto* mind = qobject_cast<LmMindNode*>(root)) {
        // Relies on the new diagram already having a first right-hand child, since at() has no
        // fallback for a short list.
        mind->rightChildren().at(0)->setText(QStringLiteral("Evaporation"));
        mind->newChildNode(0, 0, false)->setText(QStringLiteral("Rain"));
        qobject_cast<LmMindNode*>(mind->rightChildren().at(1))->newChildNode(0, 1, false)->setText(QStringLiteral("Clouds"));
    } else if (auto* org = qobject_cast<LmOrganizationNode*>(root)) {
        org->children().at(0)->setText(QStringLiteral("Evaporation"));
        // Needs two default children under the root; the second one gets the extra level.
        auto* second = qobject_cast<LmOrganizationNode*>(org->children().at(1));
        second->setText(QStringLiteral("Condensation"));
        second->appendChildNode()->setText(QStringLiteral("Clouds"));
        second->appendChildNode()->setText(QStringLiteral("Fog"));
        second->updateNodes();
    } else if (auto* fish = qobject_cast<LmFishNode*>(root)) {
        auto* up = qobject_cast<LmFishNode*>(fish->topChildren().at(0));
        up->setText(QStringLiteral("Heat"));
        // Side 2 is above the spine and 3 below. Starting from one default bone on each side, this
        // branch ends with seven boxes: Water, Heat, Sun, Lamps, Old, Wind and Salt.
        up->newChildNode(2, false, false)->setText(QStringLiteral("Sun"));
        auto* sub = up->newChildNode(2, false, false);
        sub->setText(QStringLiteral("Lamps"));
        sub->newChildNode(2, false, false)->setText(QStringLiteral("Old"));
        fish->bottomChildren().at(0)->setText(QStringLiteral("Wind"));
        fish->newChildNode(3, false, false)->setText(QStringLiteral("Salt"));
    }
}

// Every box of a diagram, the central topic first.
QList<LmNode*> nodesOf(LmNode* root)
{
    QList<LmNode*> list;
    // Breadth first: items are taken from the front and their children added at the back. The root
    // therefore comes first and the last entry lies on the deepest level, which throughService
    // uses.
    QList<QGraphicsItem*> todo{root};
    while (!todo.isEmpty()) {
        QGraphicsItem* item = todo.takeFirst();
        // The type test makes the cast below valid. Other items, such as buttons, are not listed,
        // but their children are still walked.
        if (item->type() == LmItemKind::MindNode && item->isVisible())
            list << static_cast<LmNode*>(item);
        todo << item->childItems();
    }
    return list;
}

// The subprocess of scaledPicture: a picture at the screen's ratio.
int writeScaledPicture(int argc, char** argv)
{
    // Qt fixes the scale factor when the application object is created, so a ratio of 2 needs a
    // process of its own. argv[2] is the picture, argv[3] the text file for the sizes. Exit codes:
    // 1 picture not written, 2 no diagram, 3 size file not opened.
    QApplication app(argc, argv);
    LmMainController::getInstance()->setScenarioType(LmScenarioPrepare);
    LmMindMapItem map;
    if (!map.createRoot(LmMind::KindOrganization, false))
        return 2;
    QFile size(QString::fromLocal8Bit(argv[3]));
    if (!size.open(QIODevice::WriteOnly))
        return 3;
    const QRectF tree = map.rootNode()->treeRect();
    // Writes ratio, width and height separated by single spaces, for example "2 400 300". The
    // parent splits at spaces and expects exactly three values, so nothing may follow the height.
    // The sizes are in diagram units, before scaling.
    size.write(QByteArray::number(app.devicePixelRatio()) + ' ' + QByteArray::number(qRound(tree.width())) + ' '
               + QByteArray::number(qRound(tree.height())));
    size.close();
    const bool ok = map.rootNode()->exportPixmap(QString::fromLocal8Bit(argv[2]));
    delete LmMainController::getInstance();
    return ok ? 0 : 1;
}

} // namespace

// One controller and one plugin serve all the tests, while init() gives each data row an empty
// page. Most tests queue a path in m_dialogs, trigger an export and compare the file with the
// root's treeRect().
class tst_Export : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmMindMapImpl* m_impl = nullptr;
    QTemporaryDir m_dir;
    // LmDialogHelper holds a pointer to this member, so cleanupTestCase unsets it before the test
    // object goes.
    SaveRecorder m_dialogs;

    LmGraphicsView* view() const { return c->mainView(); }
    LmGraphicsScene* page() const { return view()->lmScene(); }
    // Looked up through the controller at each call, so it works only between initTestCase and
    // cleanupTestCase.
    LmMindMapCore* core() const { return m_impl->core(page()); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Creates a diagram of the kind on the page and fills it with grow(). Returns its root, or
    // null if the board creates none. The diagram stays on the page until init() or
    // cleanupTestCase clears it.
    LmNode* diagram(int kind)
    {
        LmMindMapItem* map = core()->createMindMap(kind);
        if (!map)
            return nullptr;
        grow(map->rootNode());
        return map->rootNode();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioPrepare);
        c->initUI();
        m_impl = new LmMindMapImpl;
        c->addCoreInterface(m_impl);
        QVERIFY(core());
        // From here on save dialogs are answered by the recorder; a real modal dialog would stall
        // the run.
        LmDialogHelper::setProvider(&m_dialogs);
    }

    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        // The page is reached through the controller, so it is emptied first, while controller and
        // plugin both still exist.
        page()->clearItems(false);
        delete LmMainController::getInstance();
        delete m_impl;
    }

    void init()
    {
        // Qt Test calls init() before every data row, not just once per test function.
        page()->clearItems(false);
        m_dialogs.calls.clear();
        m_dialogs.answers.clear();
        // Without this a folder remembered by one row would be the starting folder of the next,
        // and throughService could not check that the setting is still unset.
        c->removeSettings(QStringLiteral("mind"), QStringLiteral("dir"));
    }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        // The numbers are passed to createMindMap and also index the file names in reviewPictures,
        // so the order must agree in both places.
        QTest::newRow("mind map") << 0;
        QTest::newRow("organisation chart") << 1;
        QTest::newRow("fishbone") << 2;
    }

    // Exporting from any box gives the picture of the whole diagram:
    // transparent around the boxes, opaque inside them; the folder chosen
    // is where the next dialog starts.
    void anyBoxWholeDiagram_data() { kinds_data(); }

    void anyBoxWholeDiagram()
    {
        QFETCH(int, kind);
        LmNode* root = diagram(kind);
        QVERIFY(root);
        const QList<LmNode*> nodes = nodesOf(root);
        QVERIFY(nodes.size() >= 5);
        // A folder for each kind keeps the file count at the end free of pictures from other rows.
        const QString folder = m_dir.path() + QStringLiteral("/kind%1").arg(kind);
        QVERIFY(QDir().mkpath(folder));
        QImage first;
        for (int i = 0; i < nodes.size(); ++i) {
            const QString name = folder + QStringLiteral("/box%1.png").arg(i);
            m_dialogs.answers << name;
            emit nodes.at(i)->nodeItem()->sigExport();
            // Exactly one dialog for each export, and already finished when the signal returns.
            QCOMPARE(m_dialogs.calls.size(), i + 1);
            const QImage image(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // The root is first in the list, so its picture is the reference that all other boxes
            // must match pixel for pixel.
            if (i == 0)
                first = image;
            else
                QCOMPARE(image, first);
        }
        const SaveRecorder::Call& call = m_dialogs.calls.last();
        QCOMPARE(call.caption, QStringLiteral("Export Image"));
        QCOMPARE(call.filter, QStringLiteral("Svg File (*.svg);;Images File (*.png)"));
        // The last call is checked because the setting was removed in init(); the earlier exports
        // of this loop have stored the folder by then.
        QCOMPARE(call.dir, folder);
        QCOMPARE(call.parent, static_cast<QWidget*>(c->prepareMainWidget()));
        QCOMPARE(c->getSettingsValue(QStringLiteral("mind"), QStringLiteral("dir")).toString(), folder);

        const QRectF tree = root->treeRect();
        // Adding 0.5 and truncating rounds a positive size to the nearest pixel, so 330.5 becomes
        // 331. This equality assumes a screen ratio of 1; scaledPicture covers 2.
        QCOMPARE(first.size(), QSize(int(tree.width() + 0.5), int(tree.height() + 0.5)));
        QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(first.pixel(first.width() - 1, first.height() - 1)), 0);
        for (LmNode* n : nodes) {
            // Root coordinates serve directly as pixel positions, which works because the tree
            // starts at (0, 0) and the ratio is 1. The probe sits 4 in from the left edge at
            // mid-height, where the box must show its plain white fill.
            const QRectF box = n->nodeItem()->mapRectToItem(root, n->nodeItem()->boundingRect());
            QVERIFY(tree.contains(box));
            QCOMPARE(first.pixel(int(box.x() + 4), int(box.center().y())), qRgba(255, 255, 255, 255));
        }

        // Cancelled: nothing written, the folder kept.
        emit root->nodeItem()->sigExport();
        // The loop has used up every queued answer, so this last dialog was cancelled and the
        // count is still one file per box.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), nodes.size());
        QCOMPARE(c->getSettingsValue(QStringLiteral("mind"), QStringLiteral("dir")).toString(), folder);
    }

    // A name ending in ".svg" in any case is an SVG drawing that a renderer
    // reads at the diagram's size; any other name a PNG.
    void svgNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow("lower case") << "map.svg" << true;
        QTest::newRow("upper case") << "MAP.SVG" << true;
        QTest::newRow("mixed case") << "Map.Svg" << true;
        QTest::newRow("png") << "map.png" << false;
        // The file is read back under the bare name "map", so the export must not append a suffix.
        QTest::newRow("no suffix") << "map" << false;
    }

    void svgNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        LmNode* root = diagram(LmMind::KindFishbone);
        const QString path = file(name);
        // Where file names ignore case, the three SVG rows share one file. Removing it first
        // ensures that what is read comes from this row.
        QFile::remove(path);
        m_dialogs.answers << path;
        root->exportDiagram();
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray head = written.read(256);
        QCOMPARE(head.contains("<svg") || head.startsWith("<?xml"), svg);
        // The hex escape ends before "P", which is not a hex digit, so the string is the byte 0x89
        // followed by "PNG", the start of every PNG file.
        QCOMPARE(head.startsWith("\x89PNG"), !svg);
        if (svg) {
            QSvgRenderer renderer(path);
            QVERIFY(renderer.isValid());
            const QRectF tree = root->treeRect();
            QCOMPARE(renderer.viewBox(), QRect(0, 0, int(tree.width() + 0.5), int(tree.height() + 0.5)));
        }
    }

    // A picture that cannot be written is reported, not ignored, and the
    // renderers answer false.
    void failedWrite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "missing/map.png";
        QTest::newRow("svg") << "missing/map.svg";
    }

    void failedWrite()
    {
        QFETCH(QString, name);
        LmNode* root = diagram(LmMind::KindOrganization);
        const QString path = file(name);
        // Both renderers get the same path whatever its suffix; the choice by name belongs to
        // exportDiagram, called afterwards to check the message.
        QVERIFY(!root->exportPixmap(path));
        QVERIFY(!root->exportSvg(path));
        m_dialogs.answers << path;
        root->exportDiagram();
        QVERIFY(!QFile::exists(path));
        QVERIFY2(c->lastToastText().contains(QDir::toNativeSeparators(path)), qPrintable(c->lastToastText()));
    }

    // Helpers of the board (buttons, frames) never appear in a picture; the
    // board's other items do.
    void helpersLeftOut_data()
    {
        QTest::addColumn<bool>("helper");
        QTest::newRow("helper item") << true;
        QTest::newRow("ordinary item") << false;
    }

    void helpersLeftOut()
    {
        QFETCH(bool, helper);
        LmNode* root = diagram(LmMind::KindMindMap);
        // As a child of the root, the square lies in picture coordinates and is deleted together
        // with the root.
        auto* mark = new QGraphicsRectItem(0, 0, 12, 12, root);
        mark->setBrush(Qt::blue);
        mark->setPen(Qt::NoPen);
        mark->setData(LmDataHelperItem, helper);
        const QString path = file(QStringLiteral("helper.png"));
        QVERIFY(root->exportPixmap(path));
        const QImage image(path);
        // Compares two truth values: blue at (5, 5), well inside the 12 x 12 square, must be
        // present exactly when the item is not a helper.
        QCOMPARE(image.pixel(5, 5) == qRgba(0, 0, 255, 255), !helper);
        // The collapse buttons are helpers too: the box shows white there.
        auto* mind = qobject_cast<LmMindNode*>(root);
        // The button has to be visible on the board, otherwise the white pixel below would prove
        // nothing.
        QVERIFY(mind->rightCollapseButton()->isVisible());
        const QRectF button = mind->rightCollapseButton()->mapRectToItem(root, mind->rightCollapseButton()->boundingRect());
        QCOMPARE(image.pixel(button.center().toPoint()), qRgba(255, 255, 255, 255));
    }

    // With the file-dialog service the picture is ready in the temporary
    // folder when its dialog opens, and lands where the teacher chose; the
    // board's own folder setting is not touched.
    void throughService()
    {
        ctkPluginContext* context = lmStartEventBus(file(QStringLiteral("framework")));
        QVERIFY(context);
        FakeFileDialogs fake;
        // The registered object lives on the stack, so the service is unregistered and the context
        // reset before this function ends.
        ctkServiceRegistration registration =
            context->registerService(QStringLiteral(LmFileDialogService_iid), &fake, ctkDictionary());
        c->setContext(context);
        LmNode* root = diagram(LmMind::KindMindMap);
        const QString chosen = file(QStringLiteral("chosen.png"));
        fake.answer = chosen;
        emit nodesOf(root).last()->nodeItem()->sigExport();
        QCOMPARE(fake.caption, QStringLiteral("Export Image"));
        // Here PNG is the sole choice, while the board's own dialog also offers SVG.
        QCOMPARE(fake.filter, QStringLiteral("Images File (*.png)"));
        QCOMPARE(fake.options, 1);
        QVERIFY(fake.dir.startsWith(QStringLiteral("clouddisk$")));
        QVERIFY(fake.dir.endsWith(QStringLiteral("/MindMap.png")));
        QVERIFY(fake.offered.startsWith("\x89PNG"));
        // No call reached the recorder, so the service replaced the board's dialog instead of
        // adding a second one.
        QVERIFY(m_dialogs.calls.isEmpty());
        QCOMPARE(QImage(chosen), QImage::fromData(fake.offered));
        QVERIFY(!c->getSettingsValue(QStringLiteral("mind"), QStringLiteral("dir")).isValid());

        // Cancelled: nothing more is written.
        fake.answer.clear();
        // The file from the first half is removed, so finding it again would mean that the
        // cancelled export wrote it.
        QFile::remove(chosen);
        root->exportDiagram();
        QVERIFY(!QFile::exists(chosen));
        registration.unregister();
        c->setContext(nullptr);
    }

    // On a screen of pixel ratio 2 the picture has twice the diagram's size.
    void scaledPicture()
    {
        const QString picture = file(QStringLiteral("scaled.png"));
        const QString sizes = file(QStringLiteral("scaled.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // These three arguments plus the program name make the argc of 4 that main() looks for.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scaled-picture"), picture, sizes});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QFile f(sizes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> values = f.readAll().split(' ');
        QCOMPARE(values.size(), 3);
        QCOMPARE(values.at(0).toDouble(), 2.0);
        const QImage image(picture);
        // The size is rounded before it is doubled: a tree 200.5 wide is reported as 201 and must
        // give 402 pixels, not 401.
        QCOMPARE(image.size(), QSize(2 * values.at(1).toInt(), 2 * values.at(2).toInt()));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // Pictures of each kind for a reviewer.
    void reviewPictures_data() { kinds_data(); }

    void reviewPictures()
    {
        QFETCH(int, kind);
        LmNode* root = diagram(kind);
        // Written to the build folder and not to m_dir, which is deleted with the test object.
        const QString dir = LmTestPaths::testBuildDir() + "/png";
        QDir().mkpath(dir);
        const char* names[] = {"mindmap_kind.png", "organisation_kind.png", "fishbone_kind.png"};
        const QString path = dir + QLatin1Char('/') + QLatin1String(names[kind]);
        QVERIFY(root->exportPixmap(path));
        QVERIFY(root->exportSvg(dir + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".svg")));
        QVERIFY(!QImage(path).isNull());
    }
};

int main(int argc, char** argv)
{
    // Decided before the QApplication below is created, because a process may have just one and
    // writeScaledPicture makes its own.
    if (argc == 4 && qstrcmp(argv[1], "--scaled-picture") == 0)
        return writeScaledPicture(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_Export test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export.moc"
