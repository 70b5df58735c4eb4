// Lessons whose XML, rich text or pictures are built to crash, stall or exhaust
// the board: each opens (what cannot be shown is left out, with a message) or is
// refused with a message, within two seconds and 500 MB, and leaves nothing on
// disk but the lesson's own folder. The bounds are the production ones.

#include "LmDocFixture.h"
#include "LmImportImpl.h"
#include "LmImportLmba.h"
#include "LmHostileInput.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <ctime>

namespace {

// The text items of the text plug-in, read by a core of the test: the
// persistence that is tested belongs to the rich-text item library.
class TextCore : public QObject, public LmObjectCore
{
public:
    explicit TextCore(QObject* parent) : QObject(parent) {}
    QString exportName() const override { return QStringLiteral("LmTextItem"); }
    void exportSceneXml(QDomDocument*, QDomElement*, const QString&) override {}
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override
    {
        for (QDomElement e = section->firstChildElement(QStringLiteral("LmGraphicsTextItem")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("LmGraphicsTextItem"))) {
            auto* item = new LmCommonGraphicsTextItem;
            item->importItemXml(doc, &e, resDir);
            scene()->addItem(item);
        }
    }
};

class TextPages : public QObject, public LmCoreInterface
{
public:
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* core = new TextCore(scene);
        core->currentSceneChanged(scene);
    }
    bool initInterface() override { return true; }
};

const QString kPage1 = QStringLiteral("3f2c1a9e-0b7d-4c55-9a51-2e6f0d8b7c11");
const QString kPage2 = QStringLiteral("8d4e6f10-5a2b-4c3d-8e9f-1a2b3c4d5e6f");

QByteArray header(const QByteArray& inside = QByteArray(), const QByteArray& before = QByteArray())
{
    return before + "<root count=\"2\" version=\"2.0.5\" width=\"1920\" height=\"1080\" coursewareId=\"x\" "
                    "minVersion=\"2.0.0\"><sliders><slider>" + kPage1.toUtf8() + "</slider><slider>"
        + kPage2.toUtf8() + "</slider></sliders>" + inside + "</root>";
}

QByteArray page(const QByteArray& inside = QByteArray(), const QByteArray& before = QByteArray(), const QByteArray& pix = QByteArray())
{
    return before + "<root><transform><zoom>1</zoom></transform><back><color>#ff204060</color><pix>" + pix
        + "</pix></back>" + inside + "</root>";
}

// A text item as the text plug-in stores it: the HTML escaped once for the
// item and once more for the XML.
QByteArray textItem(const QByteArray& html)
{
    QByteArray stored = html;
    stored.replace('&', "&amp;amp;").replace('<', "&amp;lt;").replace('>', "&amp;gt;").replace('"', "&amp;quot;");
    return "<LmTextItem objectCoreOrder=\"0\"><LmGraphicsTextItem id=\"" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
        + "\" itemType=\"65622\" z=\"1\"><pos>0,0</pos><textItemHtml>" + stored
        + "</textItemHtml><isHandleSize>false</isHandleSize></LmGraphicsTextItem></LmTextItem>";
}

using LmHostileInput::nested;

// An entity just under the reader's bound for one entity, referenced 500,000
// times: 2 GB of text once expanded.
QByteArray entityBomb()
{
    return LmHostileInput::entityDeclaration(4000);
}

QByteArray entityReferences()
{
    return "<x>" + QByteArray("&e;").repeated(500000) + "</x>";
}

// A picture that really decodes to 20000 x 20000 pixels (1.6 GB), made once.
const QByteArray& hugePicture()
{
    static const QByteArray png = LmHostileInput::blackPng(20000, 20000);
    return png;
}

// Peak memory of the process since the last reset, in MB (Linux).
void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

qint64 peakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

qint64 cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QStringList tree(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace

class tst_LmbaStructure : public QObject
{
    Q_OBJECT

private:
    LmGraphicsView* m_view = nullptr;
    TextPages m_pages;

private slots:
    void initTestCase()
    {
        qApp->setProperty("scenarioType", 0);
        m_view = LmDocFixture::board();
        QVERIFY(m_view);
        LmMainController::getInstance()->addCoreInterface(&m_pages);
        // One sound lesson first: what the board writes on its first open (its
        // settings) is no part of what the rows compare.
        QTemporaryDir work;
        const QString archive = work.filePath(QStringLiteral("good.lmba"));
        QVERIFY(LmDocFixture::writeZip(archive, {qMakePair(QStringLiteral("main.xml"), header()),
                                                 qMakePair(QStringLiteral("sliders/") + kPage1 + QStringLiteral(".xml"),
                                                           page(textItem("<p>first</p>")))}));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(archive, QString(), false));
        QCOMPARE(m_view->sceneCount(), 1);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    void hostileLessonOpensOrIsRefused_data()
    {
        QTest::addColumn<QByteArray>("mainXml");
        QTest::addColumn<QByteArray>("page2");
        QTest::addColumn<QByteArray>("resource"); // res/picture
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        const QByteArray good = page(textItem("<p>good</p>"));
        const QByteArray none;
        QTest::newRow("header nested 25,000 deep")
            << header(nested("<x>", "</x>", 25000)) << good << none << false << "The lesson cannot be opened";
        QTest::newRow("header expanding entities to 2 GB")
            << header(entityReferences(), entityBomb()) << good << none << false
            << "The lesson cannot be opened";
        QTest::newRow("page nested 25,000 deep")
            << header() << page(nested("<x>", "</x>", 25000)) << none << true << "Page 2 of the lesson cannot be read";
        QTest::newRow("page expanding entities to 2 GB")
            << header() << page(entityReferences(), entityBomb()) << none << true
            << "Page 2 of the lesson cannot be read";
        QTest::newRow("text of 5,000 nested tables")
            << header() << page(textItem(nested("<table><tr><td>", "</td></tr></table>", 5000))) << none << true
            << "A text box nests its formatting too deeply";
        QTest::newRow("text of 20,000 nested lists")
            << header() << page(textItem(nested("<ul><li>", "</li></ul>", 20000))) << none << true
            << "A text box nests its formatting too deeply";
        QTest::newRow("text of 50 MiB")
            << header() << page(textItem("<p>" + QByteArray(50 * 1024 * 1024, 'x') + "</p>")) << none << true
            << "Page 2 of the lesson cannot be read";
        QTest::newRow("text of 8 MiB")
            << header() << page(textItem("<p>" + QByteArray(8 * 1024 * 1024, 'x') + "</p>")) << none << true
            << "A text box is too large to show";
        QTest::newRow("SVG background of nine levels of tenfold use")
            << header() << page(QByteArray(), QByteArray(), "/res/picture") << LmHostileInput::svgUseBomb(9) << true
            << "The background picture of a page is not shown";
        QTest::newRow("background of 20000 x 20000 pixels")
            << header() << page(QByteArray(), QByteArray(), "/res/picture") << hugePicture() << true
            << "The background picture of a page is not shown";
        QTest::newRow("text with a picture of 20000 x 20000 pixels")
            << header() << page(textItem("<p>pic <img src=\"picture\" width=\"40\" height=\"40\"/></p>")) << hugePicture()
            << true << "A picture in a text box is not shown";
    }

    void hostileLessonOpensOrIsRefused()
    {
        QFETCH(QByteArray, mainXml);
        QFETCH(QByteArray, page2);
        QFETCH(QByteArray, resource);
        QFETCH(bool, opens);
        QFETCH(QString, message);

        QTemporaryDir work;
        const QString archive = work.filePath(QStringLiteral("hostile.lmba"));
        QList<QPair<QString, QByteArray>> entries;
        entries << qMakePair(QStringLiteral("main.xml"), mainXml)
                << qMakePair(QStringLiteral("sliders/") + kPage1 + QStringLiteral(".xml"), page(textItem("<p>first</p>")))
                << qMakePair(QStringLiteral("sliders/") + kPage2 + QStringLiteral(".xml"), page2);
        if (!resource.isEmpty())
            entries << qMakePair(QStringLiteral("res/picture"), resource);
        // Stored, not deflated: these rows are about what the page holds, not
        // about the archive's own bounds (tst_lmbahostile covers those).
        QVERIFY(LmDocFixture::writeZip(archive, entries, true));
        entries.clear();
        page2.clear();
        mainXml.clear();

        LmDocFixture::newDocument(1);
        LmMainController* c = LmMainController::getInstance();
        const QString dataDir = QString::fromLocal8Bit(qgetenv("LMBOARD_DATA_DIR"));
        const QStringList filesBefore = tree(dataDir);
        const QString idBefore = c->getDocumentId();
        c->showLmToast(QString());

        LmImportImpl service(nullptr);
        resetPeakMemory();
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuBefore = cpuMs();
        const bool opened = service.importFile(archive, QString(), false);
        // Pages are built and drawn when first shown; the teacher turns to
        // every page.
        m_view->buildAllScenes();
        for (LmGraphicsScene* scene : m_view->sceneList()) {
            QImage shown(320, 180, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&shown);
            scene->render(&painter);
        }
        // Processor time of the whole process (the unpacking thread included):
        // the wall clock of a shared test machine says more about its load.
        const qint64 ms = cpuMs() - cpuBefore;
        const qint64 mb = peakMemoryMb();
        qInfo() << QTest::currentDataTag() << "took" << ms << "ms of processor time," << timer.elapsed()
                << "ms in all, peak" << mb << "MB";

        QCOMPARE(opened, opens);
        QVERIFY2(c->lastToastText().startsWith(message), qPrintable(c->lastToastText()));
#ifdef LM_SANITIZE
        const qint64 allowedMs = 20000; // the sanitizers slow everything down
#else
        const qint64 allowedMs = 2000;
        QVERIFY2(mb < 500, qPrintable(QString::number(mb)));
#endif
        QVERIFY2(ms < allowedMs, qPrintable(QString::number(ms)));
        if (opens) {
            QCOMPARE(m_view->sceneCount(), 2);
            // The first page is whole whatever happened to the second.
            QCOMPARE(m_view->sceneList().at(0)->boardItems().size(), 1);
        } else {
            QCOMPARE(c->getDocumentId(), idBefore);
            QCOMPARE(m_view->sceneCount(), 1);
        }
        // Nothing new on disk but the opened lesson's own folders (once the
        // settings the open writes after it are written).
        LmMainController::waitForSettingsWrites();
        QStringList own;
        if (opens) {
            const QString folder = QDir(dataDir).relativeFilePath(c->getDocumentDirPath());
            // The open lesson's folder is locked while the board uses it.
            own << folder << folder + QStringLiteral(".lock") << QDir(dataDir).relativeFilePath(c->getTempDirPath());
        }
        QStringList added;
        for (const QString& name : tree(dataDir)) {
            bool mine = false;
            for (const QString& folder : qAsConst(own))
                mine = mine || name == folder || name.startsWith(folder + QLatin1Char('/'));
            if (!filesBefore.contains(name) && !mine)
                added << name;
        }
        QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char(' '))));
    }

    void hostileHeaderGivesNoDocumentInformation_data()
    {
        QTest::addColumn<QByteArray>("mainXml");
        QTest::newRow("nested 25,000 deep") << header(nested("<x>", "</x>", 25000));
        QTest::newRow("expanding entities") << header(entityReferences(), entityBomb());
    }

    void hostileHeaderGivesNoDocumentInformation()
    {
        QFETCH(QByteArray, mainXml);
        QTemporaryDir work;
        const QString archive = work.filePath(QStringLiteral("h.lmba"));
        QVERIFY(LmDocFixture::writeZip(archive, {qMakePair(QStringLiteral("main.xml"), mainXml)}));
        QVERIFY(LmMainController::readDocumentInfo(archive).isEmpty());
        QVERIFY(LmImportLmba(nullptr).getDocumentInfo(archive, true).isEmpty());
        QFile folderHeader(work.filePath(QStringLiteral("main.xml")));
        QVERIFY(folderHeader.open(QIODevice::WriteOnly));
        folderHeader.write(mainXml);
        folderHeader.close();
        QVERIFY(LmMainController::readDocumentInfo(work.path()).isEmpty());
        // The same header without the hostile part gives the information.
        QVERIFY(LmDocFixture::writeZip(archive, {qMakePair(QStringLiteral("main.xml"), header())}));
        QCOMPARE(LmMainController::readDocumentInfo(archive).value(QStringLiteral("docId")).toString(), QStringLiteral("x"));
    }
};

QTEST_MAIN(tst_LmbaStructure)
#include "tst_lmbastructure.moc"
