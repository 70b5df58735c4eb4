// The memory board's board document, page pictures and PDF: what lands in
// the files, and that every failure reaches the caller.

#include "LmMemoryTestSupport.h"

#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSave/LmMExportLmba.h"

#include "LmDocFixture.h"
#include "LmImportImpl.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPenCore.h"
#include "LmQtConvert.h"
#include "LmXmlWriter.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QTranslator>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A board item of text, with a picture beside it: what most of the board's
// kinds are to a page file, written through a DOM and read back by the
// default stream reading of a section.
class NoteItem : public QGraphicsRectItem, public LmItem
{
public:
    // Qt reserves type numbers from 65536 (QGraphicsItem::UserType) upwards for custom items, so
    // notes have the type 66438. The number must differ from that of the strokes and other board
    // items, because notes() and the lesson test cast statically on the strength of this
    // comparison alone.
    enum { Type = 65536 + 902 };
    int type() const override { return Type; }
    QString exportName() const override { return QStringLiteral("note"); }
    // Gives the bare file name although the member holds an absolute path, since a page file
    // refers to its pictures by name below "/res/". A note without a picture gives an empty list,
    // not a list with one empty name.
    QStringList getResourceList() const override
    {
        return picture.isEmpty() ? QStringList() : QStringList(QFileInfo(picture).fileName());
    }
    QString text;
    QString picture; // absolute path of the picture file
};

// Writes its notes through a DOM; a note's picture goes into the resources
// on export, as the board's picture items copy theirs.
class NoteCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit NoteCore(QObject* parent = nullptr) : QObject(parent) {}
    QString exportName() const override { return QStringLiteral("LmTestNotes"); }
    // Looked up afresh from the scene at every call, so the core keeps no item pointers that could
    // dangle. Without a scene the list is empty. The ascending order is also the order in which
    // exportSceneXml writes the elements, and the import adds them in file order again.
    QList<NoteItem*> notes() const
    {
        QList<NoteItem*> list;
        if (LmCoreGraphicsScene* s = scene()) {
            for (QGraphicsItem* item : s->boardItems(Qt::AscendingOrder)) {
                if (item->type() == NoteItem::Type)
                    list << static_cast<NoteItem*>(item);
            }
        }
        return list;
    }
    // Writes one element for each note, with the text as its content and the rest as attributes.
    // It may run more than once for the same resource folder, as pageFileAsTheDomBuiltIt does when
    // it builds a page by two ways, so a second run must produce the same XML and cope with
    // pictures that are already there.
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        for (NoteItem* note : notes()) {
            QDomElement e = doc->createElement(note->exportName());
            e.setAttribute(QStringLiteral("id"), LmItem::uuidText(note->uuid()));
            e.setAttribute(QStringLiteral("pos"), LmQtConvert::pointFToString(note->pos()));
            // The first three characters of the text, put in an attribute so that attribute
            // escaping is exercised too: "a < b && c" becomes "a <", whose less-than sign may not
            // stand bare there. The import takes the text from the element's content and does not
            // read this value.
            e.setAttribute(QStringLiteral("title"), note->text.left(3));
            if (!note->picture.isEmpty()) {
                const QString name = QFileInfo(note->picture).fileName();
                // The resource folder may arrive with the platform's own separators, as
                // pageFileAsTheDomBuiltIt passes it, so it is brought to forward slashes before
                // the name is joined on.
                const QString target = QDir::fromNativeSeparators(resDir) + QLatin1Char('/') + name;
                // QFile::copy never overwrites and would fail on a file that is there already.
                // Notes whose pictures have the same file name therefore share the copy that came
                // first.
                if (!QFileInfo::exists(target))
                    QFile::copy(note->picture, target);
                // The reference is rooted at "/res/" and not at the folder the picture was copied
                // to, so the page file does not depend on where it was written. importSceneXml
                // drops the path again and keeps the name.
                e.setAttribute(QStringLiteral("pix"), QStringLiteral("/res/") + name);
            }
            // A text node takes the raw text and leaves the escaping to whichever writer turns the
            // tree into bytes. Escaping it here would escape it twice.
            e.appendChild(doc->createTextNode(note->text));
            section->appendChild(e);
        }
    }
    // Counterpart of exportSceneXml: walks the direct "note" children of the section in file
    // order, so an empty section adds nothing. The core must have been given its scene through
    // currentSceneChanged before this runs, because the notes are added to scene() without a
    // check.
    void importSceneXml(QDomDocument*, QDomElement* section, const QString& resDir) override
    {
        for (QDomElement e = section->firstChildElement(QStringLiteral("note")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("note"))) {
            auto* note = new NoteItem;
            note->setUuid(QUuid::fromString(e.attribute(QStringLiteral("id"))));
            note->setPos(LmQtConvert::stringToPointF(e.attribute(QStringLiteral("pos"))));
            note->text = e.text();
            // Takes just the file name from the reference and joins it to the folder the resources
            // were unpacked to. Without the attribute the path stays empty, which the lesson test
            // compares with the original note.
            if (e.hasAttribute(QStringLiteral("pix")))
                note->picture = QDir::fromNativeSeparators(resDir) + QLatin1Char('/')
                                + QFileInfo(e.attribute(QStringLiteral("pix"))).fileName();
            // From here on the scene owns the note. It is added last, once its id, position, text
            // and picture are set.
            scene()->addItem(note);
        }
    }
};

// The main board's pages get a pen core and a note core each.
class InkAndNotes : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // Runs for each page the main board adds, so pages made by an import have their cores before
    // the test looks at them. Every core is told its scene right after it is made, because notes()
    // and the import work on that scene. The cast relies on the main board passing pages of the
    // type LmGraphicsScene.
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* page = static_cast<LmGraphicsScene*>(scene);
        auto* pen = new LmPenCore(page);
        pen->currentSceneChanged(page);
        auto* notes = new NoteCore(page);
        notes->currentSceneChanged(page);
        m_notes.insert(scene, notes);
        m_pens.insert(scene, pen);
    }
    // Forgets the page's entries and deletes nothing: the note core is a child of the page and
    // goes with it.
    void removeScene(LmCoreGraphicsScene* scene) override
    {
        m_notes.remove(scene);
        m_pens.remove(scene);
    }
    bool initInterface() override { return true; }
    // The map does not own the cores. A QPointer turns null when its core is destroyed, and
    // value() gives a null one for an unknown page too, so one check covers both cases.
    QHash<LmCoreGraphicsScene*, QPointer<NoteCore>> m_notes;
    QHash<LmCoreGraphicsScene*, QPointer<LmPenCore>> m_pens;
};

// The memory board's page file as it was built before it was streamed: a
// DOM whose page part is this layout's and whose sections are those of the
// board's DOM writer.
QDomDocument domPageFile(LmGraphicsScene* page, const QString& res)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // Width and height come from the normalized scene rectangle, the same one that pagePictures
    // expects a page picture to have the size of.
    const QRectF rect = page->normalizedSceneRect();
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("id"),
                                        QVariant(page->uuid().toString(QUuid::WithoutBraces)));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("width"), QVariant(rect.width()));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("height"), QVariant(rect.height()));
    QDomElement back;
    // The order of the elements matters here, unlike that of the attributes: "back", then
    // "transform", then the sections. The streamed file is compared with this one as a whole text,
    // so moving a block would make every row of the test fail.
    LmQtConvert::createDomElement(&doc, &root, back, QStringLiteral("back"));
    LmQtConvert::insertDomVariant(&doc, &back, QStringLiteral("color"), QVariant(page->getBackColor().name()));
    // One copy of the state supplies the five values below, so they belong to the same moment.
    // Their order, centerX, centerY, zoom, h and v, is part of the comparison as well.
    const LmGraphicsScene::SceneViewState state = page->viewState();
    QDomElement transform;
    LmQtConvert::createDomElement(&doc, &root, transform, QStringLiteral("transform"));
    LmQtConvert::insertDomVariant(&doc, &transform, QStringLiteral("centerX"), QVariant(state.lastSceneCenter().x()));
    LmQtConvert::insertDomVariant(&doc, &transform, QStringLiteral("centerY"), QVariant(state.lastSceneCenter().y()));
    LmQtConvert::insertDomVariant(&doc, &transform, QStringLiteral("zoom"), QVariant(state.zoomFactor()));
    LmQtConvert::insertDomVariant(&doc, &transform, QStringLiteral("h"), QVariant(state.horizontalPosition()));
    LmQtConvert::insertDomVariant(&doc, &transform, QStringLiteral("v"), QVariant(state.verticalPosition()));
    // The board's DOM writer adds page, transform and back elements of its own. It therefore
    // writes into a separate document first, from which the sections alone are taken over.
    QDomDocument scratch;
    QDomElement scratchRoot = scratch.createElement(QStringLiteral("root"));
    scratch.appendChild(scratchRoot);
    // Besides filling the tree this lets the cores put their pictures into the resource folder,
    // which must exist by then.
    page->exportXmlScene(&scratch, &scratchRoot, res);
    for (QDomElement e = scratchRoot.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The three page elements are left out because the layout above has its own; keeping them
        // would give the file a second "transform" and "back". A section belongs to the scratch
        // document, so it is brought over with importNode, whose true argument takes its children
        // along.
        const QString tag = e.tagName();
        if (tag != QLatin1String("page") && tag != QLatin1String("transform") && tag != QLatin1String("back"))
            root.appendChild(doc.importNode(e, true));
    }
    return doc;
}

// Texts that XML and its writers treat apart.
const QStringList kNoteTexts{QString::fromUtf8("\xe6\x9d\xbf\xe4\xb9\xa6 \xe8\xae\xb0\xe5\xbf\x86 \xf0\x9f\x98\x80"),
                             QStringLiteral("a < b && c > d, \"quoted\" 'single' ]]> end"),
                             QStringLiteral("tab\there\nnew line\r\nreturn  two  spaces ")};

} // namespace

// The tests write real archives, pictures and PDFs through a memory board made for each case, then
// read them back with separate means: command line tools, a DOM parser, or the main board's
// import. The folder m_out is shared by the whole run, so each test uses file names of its own
// there. Tests that count what is left in a folder mostly make a private one.
class tst_MemoryExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    // A member and not a local of the lesson test, because the main controller is handed its
    // address. It must live until cleanupTestCase has torn the main board down.
    InkAndNotes m_cores;     // the main board's cores, once it is made
    // Set as soon as the lesson test has made the main board. When just other tests are run, it
    // stays false and nothing is torn down.
    bool m_mainBoard = false;

    // Puts content on the page: "strokes", "notes" (the texts above),
    // "picture" (a note naming a picture file), "empty".
    static void fill(LmMemoryBrushObject& surface, LmGraphicsScene* page, const QString& content,
                     const QString& pictureFolder)
    {
        // The names match the rows of the data tables. A name without a branch here, such as
        // "empty", leaves the page as it is.
        if (content == QLatin1String("strokes")) {
            // Differs from the pen strokes below in kind, width and a half transparent colour
            // (alpha 0x80 is 128 of 255), so a reader that fell back to defaults for one of these
            // would be noticed.
            auto* stroke = new LmStrokeItem(LmStrokeItem::KindMarker, QColor(0x12, 0x34, 0x56, 0x80), 11.5);
            // Negative and fractional coordinates, among them 0.13 and 7.01, which have no exact
            // binary form. They must survive being written as text and read again.
            stroke->setPoints({QPointF(-12.25, 0.5), QPointF(100.75, -3), QPointF(0.13, 7.01)});
            page->addItem(stroke);
            lmAddStroke(page, QPointF(-100, 20), QPointF(100, 40), Qt::red, 4);
            lmAddStroke(page, QPointF(3, -50), QPointF(3, 50));
        } else if (content == QLatin1String("notes") || content == QLatin1String("picture")) {
            // The memory board's page has no note core of its own, so one is made here as a child
            // of the page. It needs the scene before notes() can find what is added below.
            auto* notes = new NoteCore(page);
            notes->currentSceneChanged(page);
            const QStringList texts = content == QLatin1String("notes") ? kNoteTexts : QStringList{QStringLiteral("p")};
            for (int i = 0; i < texts.size(); ++i) {
                auto* note = new NoteItem;
                // Each note needs an id of its own, because it is written to the file and compared
                // after the import.
                note->setUuid(QUuid::createUuid());
                note->setRect(0, 0, 50, 20);
                // Gives fractional places that differ from note to note: (-0.5, 0), (9.5, 20.25)
                // and (19.5, 40.5) for the three texts.
                note->setPos(10 * i - 0.5, 20.25 * i);
                note->text = texts.at(i);
                page->addItem(note);
            }
            if (content == QLatin1String("picture")) {
                // The file name contains a space, which has to come through the archive entry and
                // the reference in the page file unchanged.
                const QString picture = pictureFolder + QStringLiteral("/note picture.png");
                QImage image(16, 8, QImage::Format_RGB32);
                image.fill(Qt::magenta);
                image.save(picture);
                // This content has a single text, so first() is the note that was just added. The
                // stroke after it makes the page hold two kinds of section.
                notes->notes().first()->picture = picture;
                lmAddStroke(page, QPointF(0, 0), QPointF(30, 30));
            }
        }
        Q_UNUSED(surface)
    }

    // Lists the archive with the unzip program, one name to a line, so the check does not rest on
    // the library used for the archives. The names are sorted because their order in the archive
    // is not part of the contract. If the program fails, the list is empty and the caller's
    // comparison fails.
    static QStringList entries(const QString& archive)
    {
        const QByteArray list = lmRun(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        QStringList names = QString::fromUtf8(list).split('\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }

    // Parses one entry of an archive. If the archive, the entry or its XML cannot be read, the
    // document comes back empty; its attributes then read as empty strings, so the caller's
    // comparison fails instead of crashing.
    static QDomDocument entryDom(const QString& archive, const QString& name)
    {
        QuaZip zip(archive);
        // Has to be set before setCurrentFile, which looks the entry up by its decoded name.
        zip.setFileNameCodec("UTF-8");
        QDomDocument doc;
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
            return doc;
        QuaZipFile f(&zip);
        if (f.open(QIODevice::ReadOnly))
            doc.setContent(f.readAll());
        return doc;
    }

    // The form without braces is the one used for the names below "sliders/" and for the id
    // attribute of a page.
    static QString id(LmGraphicsScene* page) { return page->uuid().toString(QUuid::WithoutBraces); }

    // Hidden files are listed so that a temporary file with a leading dot would show up. Folders
    // are not listed, so a test that cares about one has to check it separately.
    static QStringList leftovers(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // When this fails, Qt Test runs none of the test functions, so they can use the folder without
    // checking it again.
    void initTestCase() { QVERIFY(m_out.isValid()); }
    void cleanupTestCase()
    {
        if (m_mainBoard)
            LmDocFixture::tearDown();
    }

    void documentOfTwoPages()
    {
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        LmGraphicsScene* first = view->lmScene();
        lmAddStroke(first, QPointF(-100, 0), QPointF(100, 0));
        // Adding a page also makes it the active one, which is why lmScene() is asked again below
        // and gives the second page.
        surface.addPage();
        LmGraphicsScene* second = view->lmScene();
        lmAddStroke(second, QPointF(0, -50), QPointF(0, 50), Qt::red);
        // Goes back to the first page, so that the document must name index 0 as current although
        // the second page was made last.
        view->setActiveScene(first, true);
        // viewState() gives a copy, so the change takes effect with setViewState. The two
        // positions get different values, 120 and 0, to show if they were swapped in the file.
        LmGraphicsScene::SceneViewState state = second->viewState();
        state.setVerticalPostition(120);
        state.setHorizontalPosition(0);
        second->setViewState(state);

        const QString path = m_out.filePath("two pages.lmba");
        QVERIFY(surface.exporter()->compareFile(path));
        QStringList expected({"main.xml", "sliders/" + id(first) + ".xml", "sliders/" + id(second) + ".xml"});
        // The ids are random, so which of the two page names sorts first changes from run to run.
        // Both sides of the comparison must be sorted.
        expected.sort();
        QCOMPARE(entries(path), expected);

        const QDomElement main = entryDom(path, "main.xml").documentElement();
        QCOMPARE(main.tagName(), QStringLiteral("root"));
        QCOMPARE(main.attribute("count"), QStringLiteral("2"));
        QCOMPARE(main.attribute("currentIndex"), QStringLiteral("0"));
        QCOMPARE(main.attribute("version"), QStringLiteral("1.0.0.0"));
        // The order of the pages is recorded in this list alone, since the files themselves are
        // named by ids that say nothing about it.
        QStringList sliders;
        for (QDomElement s = main.firstChildElement("sliders").firstChildElement("slider"); !s.isNull();
             s = s.nextSiblingElement("slider"))
            sliders << s.text();
        QCOMPARE(sliders, QStringList({id(first), id(second)}));
        QCOMPARE(main.firstChildElement("back").firstChildElement("color").text(), QStringLiteral("#252525"));

        const QDomElement page = entryDom(path, "sliders/" + id(second) + ".xml").documentElement();
        QCOMPARE(page.attribute("id"), id(second));
        const QDomElement transform = page.firstChildElement("transform");
        QCOMPARE(transform.firstChildElement("v").text(), QStringLiteral("120"));
        QCOMPARE(transform.firstChildElement("h").text(), QStringLiteral("0"));
        // Counted and not just looked up, because firstChildElement would hide a second one: the
        // board's own section writer also produces a "transform" for the page.
        int transforms = 0;
        for (QDomElement e = page.firstChildElement("transform"); !e.isNull(); e = e.nextSiblingElement("transform"))
            ++transforms;
        QCOMPARE(transforms, 1);
        QCOMPARE(page.elementsByTagName("LmStrokeItem").size(), 1);

        // The work folder of the write is gone again; the work root is private.
        QVERIFY(!surface.exporter()->workFolder().isEmpty());
        // Means something only together with the check above it: an empty path would not exist
        // either.
        QVERIFY(!QFileInfo::exists(surface.exporter()->workFolder()));
        // In QFile's flags 0x0070 stands for the group's rights and 0x0007 for those of others.
        // Neither may have a single one, so the folder is the owner's alone, as with mode 0700.
        QCOMPARE(QFileInfo(LmMemoryWorkDir::root()).permissions() & 0x0077, QFile::Permissions());
        // Expects no other file in the shared folder. Qt Test runs the functions in the order they
        // are declared, so this one must stay ahead of those that write to m_out.
        QCOMPARE(leftovers(m_out.path()), QStringList({"two pages.lmba"}));
    }

    // Two writes within one second: the second archive holds only the pages
    // the board has then.
    // A page file holds what the DOM build of it held, byte for byte as
    // the board's writer writes that DOM (attributes in name order).
    void pageFileAsTheDomBuiltIt_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("empty page") << QStringLiteral("empty");
        QTest::newRow("strokes") << QStringLiteral("strokes");
        QTest::newRow("texts with CJK and XML's own characters") << QStringLiteral("notes");
        QTest::newRow("a picture and a stroke") << QStringLiteral("picture");
    }
    void pageFileAsTheDomBuiltIt()
    {
        QFETCH(QString, content);
        QTemporaryDir dir;
        // Both folders must be there first, as QFile::copy creates none. The source picture lies
        // outside "res", so finding it in "res" proves that it was copied.
        QVERIFY(QDir(dir.path()).mkpath("res") && QDir(dir.path()).mkpath("pictures"));
        LmMemoryBrushObject surface;
        LmGraphicsScene* page = surface.view()->lmScene();
        fill(surface, page, content, dir.filePath("pictures"));
        LmGraphicsScene::SceneViewState state = page->viewState();
        // Each field gets a value of its own, with fractions and a negative number among them, so
        // that a swapped, rounded or forgotten field changes the text.
        state.setLastSceneCenter(QPointF(-12.5, 0.1));
        state.setZoomFactor(1.25);
        state.setHorizontalPosition(-3);
        state.setVerticalPostition(120);
        page->setViewState(state);
        const QString res = QDir::toNativeSeparators(dir.filePath("res"));

        // The streamed build runs first, while "res" is still empty, so it has to bring the
        // picture there itself. The DOM build after it finds the file in place.
        const QByteArray streamed = LmMExportLmba::pageXml(page, res);
        const QByteArray dom = LmXmlWriter::fromDom(domPageFile(page, res));
        // Compared as strings so that a failure prints readable XML.
        QCOMPARE(QString::fromUtf8(streamed), QString::fromUtf8(dom));
        QDomDocument read;
        // Equal texts could still both be malformed, so the result is parsed as well.
        QVERIFY(read.setContent(streamed));
        QCOMPARE(read.documentElement().attribute("id"), id(page));
        QCOMPARE(read.documentElement().firstChildElement("transform").firstChildElement("zoom").text(),
                 QStringLiteral("1.25"));
        if (content == QLatin1String("notes")) {
            QStringList texts;
            for (QDomElement e = read.documentElement().firstChildElement("LmTestNotes").firstChildElement("note");
                 !e.isNull(); e = e.nextSiblingElement("note"))
                texts << e.text();
            // A carriage return in text is written as a reference, so it is read back.
            QCOMPARE(texts, kNoteTexts);
        }
        const QStringList pictures = QDir(dir.filePath("res")).entryList(QDir::Files);
        QCOMPARE(pictures, content == QLatin1String("picture") ? QStringList{"note picture.png"} : QStringList());
    }

    // The lesson the memory board writes opens on the main board with every
    // page as it was: strokes, texts, the picture, the empty page, in order.
    void lessonOpensOnTheMainBoard()
    {
        LmGraphicsView* board = LmDocFixture::board();
        m_mainBoard = true;
        InkAndNotes& cores = m_cores;
        // Registered after the board is made and before the import, so that addScene is called for
        // the pages that the import creates.
        LmMainController::getInstance()->addCoreInterface(&cores);

        QTemporaryDir dir;
        LmMemoryBrushObject surface;
        LmGraphicsView* view = surface.view();
        const QStringList contents{"strokes", "notes", "picture", "empty"};
        // A new surface already has one page. Adding one from the second content on gives four
        // pages for four contents.
        for (int i = 0; i < contents.size(); ++i) {
            if (i)
                surface.addPage();
            // The picture is stored in dir, which lasts to the end of the test, because the
            // original is loaded again for the comparison at the end.
            fill(surface, view->lmScene(), contents.at(i), dir.path());
        }
        view->setActiveScene(view->sceneAt(0), true);
        const QString path = m_out.filePath("for the main board.lmba");
        QVERIFY(surface.exporter()->compareFile(path));
        // Six entries in all: the main file, one picture under its bare name, and four pages, the
        // empty one included.
        QStringList expected{"main.xml", "res/note picture.png"};
        for (LmGraphicsScene* page : view->sceneList())
            expected << "sliders/" + id(page) + ".xml";
        expected.sort();
        QCOMPARE(entries(path), expected);

        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(path, QString(), false));
        // Exactly four pages, so no page that the main board had before may remain beside the
        // imported ones.
        QCOMPARE(board->sceneCount(), contents.size());
        for (int i = 0; i < contents.size(); ++i) {
            LmGraphicsScene* mine = view->sceneAt(i);
            LmGraphicsScene* read = board->sceneList().at(i);
            // An imported page may not have its items yet. Making it active builds it; comparing
            // earlier would find no strokes or notes on it.
            if (!board->isSceneBuilt(read))
                board->setActiveScene(read, false);
            QVERIFY(board->isSceneBuilt(read));
            QCOMPARE(id(read), id(mine));
            QVERIFY(cores.m_pens.value(read) && cores.m_notes.value(read));
            const QList<LmStrokeItem*> a = surface.coreOf(mine)->strokes();
            const QList<LmStrokeItem*> b = cores.m_pens.value(read)->strokes();
            // The sizes are compared first, which keeps the index k within both lists in the loop.
            // Comparing by index also makes the drawing order part of the check.
            QCOMPARE(b.size(), a.size());
            for (int k = 0; k < a.size(); ++k) {
                QCOMPARE(b[k]->uuid(), a[k]->uuid());
                QCOMPARE(b[k]->kind(), a[k]->kind());
                QCOMPARE(b[k]->penColor(), a[k]->penColor());
                QCOMPARE(b[k]->penWidth(), a[k]->penWidth());
                QCOMPARE(b[k]->points(), a[k]->points());
            }
            QList<NoteItem*> notesBefore;
            // fill() does not hand out the note core of the memory board's page, so its notes are
            // gathered from the scene here, in the same order as notes() uses.
            for (QGraphicsItem* item : mine->boardItems(Qt::AscendingOrder)) {
                if (item->type() == NoteItem::Type)
                    notesBefore << static_cast<NoteItem*>(item);
            }
            const QList<NoteItem*> notesAfter = cores.m_notes.value(read)->notes();
            QCOMPARE(notesAfter.size(), notesBefore.size());
            for (int k = 0; k < notesBefore.size(); ++k) {
                QCOMPARE(notesAfter[k]->uuid(), notesBefore[k]->uuid());
                QCOMPARE(notesAfter[k]->text, notesBefore[k]->text);
                QCOMPARE(notesAfter[k]->pos(), notesBefore[k]->pos());
                // The paths themselves are bound to differ, since one lies in the test's folder
                // and the other where the import put it. What must agree is whether there is a
                // picture, and below that its pixels.
                QCOMPARE(notesAfter[k]->picture.isEmpty(), notesBefore[k]->picture.isEmpty());
                if (!notesBefore[k]->picture.isEmpty()) {
                    // Polls while events are processed, for up to five seconds, as the picture
                    // file may appear later than the page that names it.
                    QTRY_VERIFY(QFileInfo::exists(notesAfter[k]->picture));
                    QCOMPARE(QImage(notesAfter[k]->picture), QImage(notesBefore[k]->picture));
                }
            }
        }
    }

    void secondWriteHoldsOnlyItsOwnPages()
    {
        LmMemoryBrushObject surface;
        surface.addPage();
        LmGraphicsView* view = surface.view();
        // Taken before the removal, so the expected name does not depend on the page that is left.
        const QString keep = id(view->sceneAt(0));
        const QString path = m_out.filePath("again.lmba");
        QVERIFY(surface.exporter()->compareFile(path));
        QCOMPARE(entries(path).size(), 3);
        // Removes the second page. The first write had three entries, the main file and two pages;
        // the second, to the same path, must have two, with nothing carried over from the earlier
        // one.
        view->removeScene(1, true, false);
        QVERIFY(surface.exporter()->compareFile(path));
        QCOMPARE(entries(path), QStringList({"main.xml", "sliders/" + keep + ".xml"}));
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("target");
        // Three ways for the target to be unwritable: its parent is a regular file, its parent
        // does not exist, or the path itself is a folder that no file can take the place of.
        QTest::newRow("parent is a file") << QStringLiteral("afile/board.lmba");
        QTest::newRow("missing folder") << QStringLiteral("missing/board.lmba");
        QTest::newRow("target is a folder") << QStringLiteral("afolder");
    }
    void failedWriteLeavesNothing()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QFile f(dir.filePath("afile"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir("afolder"));
        LmMemoryBrushObject surface;
        // Must come before the call that logs. The test also fails if the warning does not arrive,
        // so this demands the message as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Export failed.*"));
        QVERIFY(!surface.exporter()->compareFile(dir.filePath(target)));
        QCOMPARE(leftovers(dir.path()), QStringList({"afile"}));
        // leftovers() does not look into folders, so the one used as a target is checked by
        // itself.
        QVERIFY(QDir(dir.filePath("afolder")).isEmpty());
    }

    void existingTargetIsReplaced()
    {
        const QString path = m_out.filePath("replace.lmba");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not an archive");
        old.close();
        LmMemoryBrushObject surface;
        QVERIFY(surface.exporter()->compareFile(path));
        // A fresh board has one page, so the archive has two entries, and the old bytes no longer
        // stand in its way.
        QCOMPARE(entries(path).size(), 2);
    }

    // The exported lesson has the mode of the file it replaces, else the
    // mode the user's new files get; never the temporary file's 0600.
    void exportedLessonMode_data()
    {
        QTest::addColumn<int>("replaced"); // -1: no file there before
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // A new file gets 0666 less the bits of the umask: 022 gives 0644, 002 gives 0664 and 077
        // gives 0600. In the rows with an earlier file the umask has no say: 0644 stays 0644 even
        // under 077.
        QTest::newRow("new, umask 022") << -1 << 022 << 0644;
        QTest::newRow("new, umask 002") << -1 << 002 << 0664;
        QTest::newRow("new, umask 077") << -1 << 077 << 0600;
        QTest::newRow("replaces 0644, umask 077") << 0644 << 077 << 0644;
        QTest::newRow("replaces 0600, umask 022") << 0600 << 022 << 0600;
        QTest::newRow("replaces 0640, umask 022") << 0640 << 022 << 0640;
    }

    void exportedLessonMode()
    {
        QFETCH(int, replaced);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("lesson.lmba"));
        if (replaced >= 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // chmod sets the mode exactly as given, whereas the mode of a newly created file would
            // pass through the current umask.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(replaced)), 0);
        }
        // The umask belongs to the whole process, and the call returns the previous one. A failing
        // check leaves the function at once, so a scope guard puts it back; otherwise later tests
        // would create their files under this mask.
        const mode_t before = ::umask(mode_t(mask));
        const auto restore = qScopeGuard([before] { ::umask(before); });
        LmMemoryBrushObject surface;
        QVERIFY(surface.exporter()->compareFile(path));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // 07777 strips the file type from st_mode and keeps the nine permission bits with setuid,
        // setgid and sticky, so an extra one of those would fail too.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(entries(path).size(), 2);
        QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("lesson.lmba")});
    }

    void zipRoutineReportsAClosedArchive()
    {
        // The archive is never opened, so opening an entry in it for writing fails. The folder
        // gets a file because the failure arises when an entry is opened for it, and it must come
        // back as false and not just as a warning.
        QuaZip zip(m_out.filePath("never-opened.zip"));
        QuaZipFile entry(&zip);
        QTemporaryDir dir;
        QFile f(dir.filePath("a.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Compression of file.*outFile.open.*"));
        QVERIFY(!LmMFileSystemUtils::compressDirInZip(QDir(dir.path()), QString(), &entry));
    }

    void hasContent_data()
    {
        QTest::addColumn<int>("strokes");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty board") << 0 << false << false;
        QTest::newRow("hidden strokes only") << 2 << true << false;
        QTest::newRow("a visible stroke") << 1 << false << true;
    }
    void hasContent()
    {
        QFETCH(int, strokes);
        QFETCH(bool, hidden);
        QFETCH(bool, expected);
        LmMemoryBrushObject surface;
        // The strokes go to this second page while the first stays empty, so the visible one is
        // found only if hasContent looks past the first page. Hidden strokes do not count as
        // content.
        surface.addPage();
        for (int i = 0; i < strokes; ++i)
            lmAddStroke(surface.view()->lmScene(), QPointF(0, i * 10), QPointF(50, i * 10))->setVisible(!hidden);
        QCOMPARE(surface.exporter()->hasContent(), expected);
    }

    void pictureNames_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page word") << false << "The" << 1 << "The1Page.png";
        // The number is padded to three digits but never cut: 1 gives 001, 12 gives 012, and 1000
        // keeps its four digits.
        QTest::newRow("three digits") << true << "" << 1 << "001.png";
        QTest::newRow("twelve") << true << "" << 12 << "012.png";
        QTest::newRow("999") << true << "" << 999 << "999.png";
        QTest::newRow("1000") << true << "" << 1000 << "1000.png";
        // The prefix is user text that may look like a placeholder. Chained QString::arg calls
        // could put the number into its "%1", whereas here it has to stay and be followed by 002.
        QTest::newRow("placeholder text stays") << true << "%1" << 2 << "%1002.png";
    }
    void pictureNames()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, prefix);
        QFETCH(int, number);
        QFETCH(QString, expected);
        const QString name = numbered ? LmMExportImage::numberedImageName("/f", prefix, number, "png")
                                      : LmMExportImage::pageImageName("/f", prefix, number, "png");
        QCOMPARE(name, "/f/" + expected);
    }

    void chinesePageNames()
    {
        QTranslator tr;
        QVERIFY(tr.load(QStringLiteral(":/trans/LmMemoryBoard_CN")));
        QCoreApplication::installTranslator(&tr);
        // The expected name has the number between two translated parts. The prefix is translated
        // here and the word after the number by pageImageName itself, so the translator must be
        // installed during both calls.
        const QString prefix = QCoreApplication::translate("LmMemoryMainWidget", "The");
        const QString name = LmMExportImage::pageImageName("/f", prefix, 1, "png");
        QCoreApplication::removeTranslator(&tr);
        QCOMPARE(name, QStringLiteral("/f/第1页.png"));
    }

    void pagePictures()
    {
        LmMemoryBrushObject surface;
        // A diagonal through the origin, 20 wide, so the middle of the picture lies well inside
        // the stroke while its corner stays free.
        lmAddStroke(surface.view()->lmScene(), QPointF(-300, -200), QPointF(300, 200), QColor("#FFD700"), 20);
        surface.addPage();
        // Neither of the two levels exists, so the export has to create the whole path.
        const QString folder = m_out.filePath("pictures/deeper");
        QVERIFY(LmMExportImage::exportPageImages(surface.view(), folder, "The", "png"));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"The1Page.png", "The2Page.png"}));
        const QImage first(folder + "/The1Page.png");
        // One pixel for each scene unit. The next two checks read the stroke's colour in the
        // middle and the page's background near the corner.
        QCOMPARE(first.size(), surface.view()->sceneAt(0)->normalizedSceneRect().size().toSize());
        QCOMPARE(first.pixelColor(first.width() / 2, first.height() / 2), QColor("#FFD700"));
        QCOMPARE(first.pixelColor(10, 10), QColor("#252525"));
        QVERIFY(first.save(lmMemoryPngPath("memory_page_picture.png")));
    }

    void pictureFailures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("suffix");
        // The first row fails when the folder is to be made, the second later: its folder can be
        // made, but no image writer knows the suffix.
        QTest::newRow("folder names a file") << "afile" << "png";
        QTest::newRow("picture cannot be saved") << "out" << "nosuchformat";
    }
    void pictureFailures()
    {
        QFETCH(QString, folder);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QFile f(dir.filePath("afile"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        LmMemoryBrushObject surface;
        // Expected in this row alone, because an expected message that never comes would fail the
        // other one.
        if (suffix == "nosuchformat")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("picture not saved.*"));
        QVERIFY(!LmMExportImage::exportNumberedImages(surface.view(), dir.filePath(folder), "", suffix));
        // The file that stood in the way must not have been written to.
        QCOMPARE(QFileInfo(dir.filePath("afile")).size(), 0);
    }

    void pdfPagesAndSizes()
    {
        QDesktopWidget* desktop = QApplication::desktop();
        // The mean of both directions, used below to turn points into pixels of this screen, so
        // the test holds on screens of different resolution.
        const int dpi = (desktop->physicalDpiX() + desktop->physicalDpiY()) / 2;
        LmMemoryBrushObject surface;
        lmAddStroke(surface.view()->lmScene(), QPointF(-100, 0), QPointF(100, 0));
        surface.addPage();
        // A page a point or two off A4 on this screen becomes A4.
        const QSize a4(qRound((595 + 1) * dpi / 72.0), qRound((842 - 1) * dpi / 72.0));
        // At 96 dpi the size is 795 x 1121 pixels, from 596 and 841 points. Turned back these are
        // 596.25 x 840.75 points, about one off A4's 595 x 842, and the export has to settle on
        // A4. It applies to the second page, which addPage made active.
        surface.view()->lmScene()->setDocumentSize(a4);
        const QString path = m_out.filePath("board.pdf");
        QVERIFY(LmMExportImage::exportPdf(surface.view(), "Board", path));
        // The range from 1 to 2 makes pdfinfo print a size for each page. If the program fails,
        // the text is empty and the first check below reports it.
        const QString info = QString::fromUtf8(lmRun("pdfinfo", {"-f", "1", "-l", "2", path}));
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page\\s+2 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
                 qPrintable(info));
        // The first page keeps its own size, so rounding to A4 must be limited to pages that are
        // close to it.
        QVERIFY2(!info.contains(QRegularExpression("Page\\s+1 size:.*A4")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Creator:\\s+Vantrel PDF export")), qPrintable(info));
    }

    void pdfFailures()
    {
        LmMemoryBrushObject surface;
        // Unlike the picture export, which creates its folder, the PDF export must report a
        // missing one. The second call names an existing folder as the file.
        QVERIFY(!LmMExportImage::exportPdf(surface.view(), "Board", m_out.filePath("no/such/folder/board.pdf")));
        QVERIFY(!LmMExportImage::exportPdf(surface.view(), "Board", m_out.path()));
    }
};

// Creates the application object that the widgets and scenes need, then runs the slots. The moc
// file is included because this source itself declares classes with Q_OBJECT.
QTEST_MAIN(tst_MemoryExport)
#include "tst_memoryexport.moc"
