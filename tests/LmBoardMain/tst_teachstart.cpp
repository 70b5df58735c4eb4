// The teaching board started on a lesson to teach ("classing <name> <folder>
// <page>"): the lesson's page is on the board from the first frame, before
// the plug-ins start and the lesson opens behind them; what the teacher draws
// on it meanwhile goes onto the lesson's page; a lesson that does not open
// leaves the board's own empty page (with what was drawn). The page shown
// first is the page the open chooses.

#include "LmBoardE2E.h"
#include "LmLessonPreview.h"
#include "LmShellController.h"

#include <LmGraphicsCoreGlobal.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmScenario.h>

#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

namespace {

const QString kPage1 = QStringLiteral("6f1c2b8e-4a1d-4e55-9f60-0a7d2c1b3e01");
const QString kPage2 = QStringLiteral("6f1c2b8e-4a1d-4e55-9f60-0a7d2c1b3e02");
const QString kPage3 = QStringLiteral("6f1c2b8e-4a1d-4e55-9f60-0a7d2c1b3e03");

QByteArray header(const QStringList& ids, const QString& size = QStringLiteral("width=\"1600\" height=\"900\""))
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"" + QByteArray::number(ids.size())
        + "\" " + size.toUtf8() + " version=\"2.0.5\">\n    <sliders>\n";
    for (const QString& id : ids)
        text += "        <slider>" + id.toUtf8() + "</slider>\n";
    return text + "    </sliders>\n</root>\n";
}

// A page as the board writes it: its own part, then one section of items.
QByteArray page(const QString& id, const QString& color, bool sectionFirst = false)
{
    const QByteArray section = "    <LmPenCore objectCoreOrder=\"0\"><stroke/></LmPenCore>\n";
    QByteArray text = "<root>\n";
    if (sectionFirst)
        text += section;
    text += "    <page height=\"900\" id=\"" + id.toUtf8() + "\" width=\"1600\"/>\n"
            "    <transform><centerX>-1</centerX><centerY>-1</centerY><zoom>1</zoom><h>0</h><v>0</v>"
            "<viewSceneRect>0,0,1600,900</viewSceneRect></transform>\n"
            "    <back><color>" + color.toUtf8() + "</color><pix/></back>\n";
    if (!sectionFirst)
        text += section;
    return text + "</root>\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A lesson folder of three pages, green, blue and red, 1600 by 900.
bool writeLesson(const QString& folder)
{
    return writeFile(folder + "/main.xml", header({kPage1, kPage2, kPage3}))
        && writeFile(folder + "/sliders/" + kPage1 + ".xml", page(kPage1, "#ff2e7d32"))
        && writeFile(folder + "/sliders/" + kPage2 + ".xml", page(kPage2, "#ff1565c0"))
        && writeFile(folder + "/sliders/" + kPage3 + ".xml", page(kPage3, "#ffc62828"))
        && QDir().mkpath(folder + "/res");
}

// The colour of the page's middle as the view draws it.
QColor pageMiddle(LmGraphicsView* view)
{
    const QImage shot = view->viewport()->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

class tst_TeachStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        LmDialogHelper::setProvider(&m_dialogs);
    }
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    // Which page, and whether any: as the lesson's open decides.
    void previewChoosesThePageTheOpenShows_data()
    {
        QTest::addColumn<QByteArray>("mainXml"); // empty: no header
        QTest::addColumn<QStringList>("files");  // page files written ("link:" a link to the first)
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("color");

        const QStringList all{kPage1, kPage2, kPage3};
        const QByteArray three = header(all);
        QTest::newRow("the page asked") << three << all << 1 << true << 1 << 3 << QSize(1600, 900) << "#ff1565c0";
        QTest::newRow("the first page") << three << all << 0 << true << 0 << 3 << QSize(1600, 900) << "#ff2e7d32";
        QTest::newRow("past the last page: the first")
            << three << all << 7 << true << 0 << 3 << QSize(1600, 900) << "#ff2e7d32";
        QTest::newRow("below the first page: the first")
            << three << all << -2 << true << 0 << 3 << QSize(1600, 900) << "#ff2e7d32";
        QTest::newRow("a missing page file does not count")
            << three << QStringList{kPage1, kPage3} << 1 << true << 1 << 2 << QSize(1600, 900) << "#ffc62828";
        QTest::newRow("an id that is no UUID does not count")
            << header({"../../outside", kPage2, kPage3}) << all << 0 << true << 0 << 2 << QSize(1600, 900)
            << "#ff1565c0";
        QTest::newRow("a page file that is a link does not count")
            << three << QStringList{kPage1, "link:" + kPage2, kPage3} << 1 << true << 1 << 2 << QSize(1600, 900)
            << "#ffc62828";
        QTest::newRow("no size in the header") << header(all, QString()) << all << 0 << true << 0 << 3 << QSize()
                                               << "#ff2e7d32";
        QTest::newRow("a size the open refuses")
            << header(all, "width=\"40000\" height=\"900\"") << all << 0 << true << 0 << 3 << QSize() << "#ff2e7d32";
        QTest::newRow("no header") << QByteArray() << all << 0 << false << 0 << 0 << QSize() << QString();
        QTest::newRow("a broken header") << three.left(three.size() - 10) << all << 0 << false << 0 << 0 << QSize()
                                         << QString();
        QTest::newRow("no readable page") << three << QStringList{} << 0 << false << 0 << 0 << QSize() << QString();
    }

    void previewChoosesThePageTheOpenShows()
    {
        QFETCH(QByteArray, mainXml);
        QFETCH(QStringList, files);
        QFETCH(int, asked);
        QFETCH(bool, ok);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QSize, size);
        QFETCH(QString, color);

        QTemporaryDir dir;
        const QString folder = dir.filePath("lesson");
        QVERIFY(QDir().mkpath(folder + "/sliders"));
        if (!mainXml.isEmpty())
            QVERIFY(writeFile(folder + "/main.xml", mainXml));
        const QStringList colors{"#ff2e7d32", "#ff1565c0", "#ffc62828"};
        const QStringList ids{kPage1, kPage2, kPage3};
        for (const QString& file : files) {
            if (file.startsWith("link:")) {
                const QString id = file.mid(5);
                QVERIFY(QFile::link(folder + "/sliders/" + kPage1 + ".xml", folder + "/sliders/" + id + ".xml"));
                continue;
            }
            QVERIFY(writeFile(folder + "/sliders/" + file + ".xml", page(file, colors.at(ids.indexOf(file)))));
        }

        const LmLessonPreview preview = LmLessonPreview::read(folder, asked);
        QCOMPARE(preview.ok, ok);
        if (!ok)
            return;
        QCOMPARE(preview.pageIndex, index);
        QCOMPARE(preview.pageCount, count);
        QCOMPARE(preview.documentSize, size);
        QCOMPARE(preview.resourceFolder, QDir::toNativeSeparators(folder + "/res"));
        // The page's own part, and nothing of its items.
        QVERIFY2(preview.pageFrame.contains("<color>" + color.toUtf8() + "</color>"), preview.pageFrame.constData());
        QVERIFY2(preview.pageFrame.contains("<transform>"), preview.pageFrame.constData());
        QVERIFY2(!preview.pageFrame.contains("LmPenCore"), preview.pageFrame.constData());
    }

    // A page whose items come before its own part still shows its background.
    void previewReadsPastASectionBeforeThePagesOwnPart()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("lesson");
        QVERIFY(writeFile(folder + "/main.xml", header({kPage1})));
        QVERIFY(writeFile(folder + "/sliders/" + kPage1 + ".xml", page(kPage1, "#ff2e7d32", true)));
        const LmLessonPreview preview = LmLessonPreview::read(folder, 0);
        QVERIFY(preview.ok);
        QVERIFY2(preview.pageFrame.contains("<color>#ff2e7d32</color>"), preview.pageFrame.constData());
        QVERIFY2(!preview.pageFrame.contains("LmPenCore"), preview.pageFrame.constData());
    }

    // A lesson that does not open after its page was shown: the board's own
    // empty page, at the board's size, taking input as it did.
    void previewGivesWayWhenTheLessonDoesNotOpen()
    {
        const QString folder = m_dir.filePath("unopened");
        QVERIFY(writeLesson(folder));
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        LmGraphicsView* view = c->mainView();
        QVERIFY(view);
        QCOMPARE(view->sceneCount(), 1);
        const QColor boardPage = view->lmScene()->getBackColor();
        const QSize boardSize = view->getDocumentSize();
        QVERIFY(QColor("#ffc62828") != boardPage);

        LmShellSystemController system(nullptr);
        QVERIFY(system.showLessonPreview(folder, 2));
        QCOMPARE(view->lmScene()->getBackColor(), QColor("#ffc62828"));
        QCOMPARE(view->getDocumentSize(), QSize(1600, 900));
        QCOMPARE(c->mainWidget()->getNavigator()->pageText(), QStringLiteral("3/3"));
        QVERIFY(view->isEnabled());
        QVERIFY(!view->isModified());
        // Only once, and only on the board's own page.
        QVERIFY(!system.showLessonPreview(folder, 0));

        system.endLessonPreview(false);
        QCOMPARE(view->sceneCount(), 1);
        QCOMPARE(view->lmScene()->getBackColor(), boardPage);
        QCOMPARE(view->getDocumentSize(), boardSize);
        QCOMPARE(c->mainWidget()->getNavigator()->pageText(), QStringLiteral("1/1"));
        QVERIFY(view->isEnabled());
        QVERIFY(!view->isModified());
    }

    // "Teach" at the second page: that page from the first frame, the same
    // page once the lesson opened.
    void teachShowsTheLessonPageFromTheFirstFrame()
    {
        const QString folder = m_dir.filePath("lesson");
        QVERIFY(writeLesson(folder));
        ctkPluginContext* context = lmStartEventBus(m_dir.filePath("ctk"));
        QVERIFY(context);
        LmMainController* c = LmMainController::getInstance();
        c->setContext(context);
        LmBoardShell shell({"LmBoardMain", "classing", "Week 3", folder, "1"}, context, LmTestPaths::pluginDir());
        QVERIFY(shell.decideStart());
        shell.start();
        // The window is shown; no plug-in has started yet.
        QVERIFY(shell.isStarting());
        LmGraphicsView* view = c->mainView();
        QVERIFY(view);
        QVERIFY(c->mainWidget()->isVisible());
        QCOMPARE(view->lmScene()->getBackColor(), QColor("#ff1565c0"));
        QCOMPARE(pageMiddle(view), QColor("#ff1565c0"));
        QCOMPARE(c->mainWidget()->getNavigator()->pageText(), QStringLiteral("2/3"));
        // The teacher writes at once, in the pen the board starts with.
        QVERIFY(view->isEnabled());
        QCOMPARE(view->getStylus(), int(LmStylusPen));
        const QPoint from(200, 150), to(500, 320);
        const QPointF drawn = view->mapToScene(QRect(from, to).center());
        const int before = view->lmScene()->getFastAccessItems().size();
        lmDrawStroke(view->viewport(), from, to);
        QCOMPARE(view->lmScene()->getFastAccessItems().size(), before + 1);

        shell.waitUntilStarted();
        QCOMPARE(shell.exitCode(), int(LmBoardShell::ExitOk));
        QCOMPARE(view->sceneCount(), 3);
        QCOMPARE(view->currentSceneIndex(), 1);
        QCOMPARE(view->lmScene()->uuid(), QUuid::fromString(kPage2));
        QCOMPARE(view->lmScene()->getBackColor(), QColor("#ff1565c0"));
        QCOMPARE(view->getDocumentSize(), QSize(1600, 900));
        QCOMPARE(pageMiddle(view), QColor("#ff1565c0"));
        QCOMPARE(c->mainWidget()->getNavigator()->pageText(), QStringLiteral("2/3"));
        QVERIFY(view->isEnabled());
        // The stroke went from the page shown first onto the lesson's page:
        // the lesson is changed, and undo takes the stroke back.
        auto strokeAt = [view](const QPointF& p) {
            int n = 0;
            for (QGraphicsItem* item : view->lmScene()->getFastAccessItems())
                n += item->sceneBoundingRect().contains(p) ? 1 : 0;
            return n;
        };
        QCOMPARE(strokeAt(drawn), 1);
        QVERIFY(view->isModified());
        view->undoStack()->undo();
        QCOMPARE(strokeAt(drawn), 0);
        view->undoStack()->redo();
        QCOMPARE(strokeAt(drawn), 1);
        QVERIFY(lmSaveRender(c->mainWidget(), QStringLiteral("teach_start")));
    }
};

QTEST_MAIN(tst_TeachStart)
#include "tst_teachstart.moc"
