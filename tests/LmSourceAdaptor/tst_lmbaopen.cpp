// Opening a lesson: the page asked for is built and shown first, the other
// pages are built when they are asked for or when the board is idle, the
// page list changes once per open and draws thumbnails only for the rows it
// shows.

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPageThumbnails.h"
#include "LmPrepareMainUI.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

class tst_LmbaOpen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;
    LmTestCoreInterface* m_iface = nullptr;

    // A lesson of pages whose page i holds 3 * (i + 1) rectangles; the
    // first page has a red background.
    QString saveLesson(int pages, const QString& name)
    {
        LmDocFixture::newDocument(pages);
        const QList<LmGraphicsScene*> scenes = m_view->sceneList();
        for (int i = 0; i < scenes.size(); ++i)
            LmDocFixture::addRects(scenes.at(i), 3 * (i + 1), QString(), i);
        scenes.first()->setBackColor(QColor(Qt::red));
        const QString file = m_out.filePath(name);
        LmExportLmba writer;
        if (!writer.exportFile(file))
            return QString();
        return file;
    }

    int rectsOn(LmGraphicsScene* scene) const
    {
        return m_iface->coreOf(scene)->rects().size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(&m_iface);
        QVERIFY(m_view);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    void pageAskedForBeforeItIsBuiltShowsItsItems_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("sceneAt") << "sceneAt";
        QTest::newRow("made the active page") << "activate";
        QTest::newRow("its thumbnail") << "thumbnail";
        QTest::newRow("the page list") << "sceneList";
        QTest::newRow("a save") << "save";
    }

    void pageAskedForBeforeItIsBuiltShowsItsItems()
    {
        QFETCH(QString, how);
        const QString file = saveLesson(4, QStringLiteral("ask-%1.lmba").arg(how));
        QVERIFY(!file.isEmpty());
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));

        // The first page is built and shown; the others wait for their turn.
        QCOMPARE(m_view->sceneCount(), 4);
        QCOMPARE(m_view->currentSceneIndex(), 0);
        QCOMPARE(rectsOn(m_view->lmScene()), 3);
        QCOMPARE(m_view->pendingSceneCount(), 3);

        if (how == QLatin1String("sceneAt")) {
            QCOMPARE(rectsOn(m_view->sceneAt(2)), 9);
            QCOMPARE(m_view->pendingSceneCount(), 2);
        } else if (how == QLatin1String("activate")) {
            QVERIFY(m_view->setActiveScene(2));
            QCOMPARE(rectsOn(m_view->lmScene()), 9);
            QCOMPARE(m_view->pendingSceneCount(), 2);
        } else if (how == QLatin1String("thumbnail")) {
            QVERIFY(!m_view->getThumbPixmap(2).isNull());
            QCOMPARE(m_view->pendingSceneCount(), 2);
            QCOMPARE(rectsOn(m_view->sceneAt(2)), 9);
        } else if (how == QLatin1String("sceneList")) {
            const QList<LmGraphicsScene*> scenes = m_view->sceneList();
            QCOMPARE(m_view->pendingSceneCount(), 0);
            for (int i = 0; i < scenes.size(); ++i)
                QCOMPARE(rectsOn(scenes.at(i)), 3 * (i + 1));
        } else {
            // Saved again at once: every page's content is written.
            LmExportLmba writer;
            const QString again = m_out.filePath(QStringLiteral("again-%1.lmba").arg(how));
            m_view->setModified(true);
            QVERIFY(writer.exportFile(again));
            QCOMPARE(m_view->pendingSceneCount(), 0);
            QVERIFY(service.importFile(again, QString(), false));
            const QList<LmGraphicsScene*> scenes = m_view->sceneList();
            for (int i = 0; i < scenes.size(); ++i)
                QCOMPARE(rectsOn(scenes.at(i)), 3 * (i + 1));
        }
    }

    void idleTurnsBuildTheRest()
    {
        const QString first = saveLesson(5, QStringLiteral("idle-a.lmba"));
        const QString second = saveLesson(3, QStringLiteral("idle-b.lmba"));
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(first, QString(), false));
        QVERIFY(m_view->pendingSceneCount() > 0);
        // A second lesson opened before the first is built: its pages only.
        QVERIFY(service.importFile(second, QString(), false));
        QSignalSpy all(m_view, &LmGraphicsView::sigAllScenesBuilt);
        QTRY_COMPARE(m_view->pendingSceneCount(), 0);
        QCOMPARE(all.count(), 1);
        QCOMPARE(m_view->sceneCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(m_view->isSceneBuilt(m_view->sceneAt(i)));
            QCOMPARE(rectsOn(m_view->sceneAt(i)), 3 * (i + 1));
        }
        // Pages read from the lesson are no change of it.
        for (LmGraphicsScene* s : m_view->sceneList())
            QVERIFY(!s->isModified());
    }

    void pageListChangesOncePerOpenAndDrawsShownRows()
    {
        const QString file = saveLesson(30, QStringLiteral("list.lmba"));
        LmPrepareMainUI* window = LmMainController::getInstance()->prepareMainWidget();
        QVERIFY(window);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QSignalSpy list(m_view, &LmGraphicsView::sigSceneListChanged);
        QSignalSpy drawn(m_view->thumbnails(), &LmPageThumbnails::sigThumbnailChanged);
        LmImportImpl service(nullptr);
        QVERIFY(service.importFile(file, QString(), false));
        QCOMPARE(list.count(), 1);
        QCOMPARE(drawn.count(), 0);
        QCOMPARE(window->pageCount(), 30);
        QCOMPARE(window->currentPage(), 0);

        // The rows that show get their pictures; the others wait.
        QTRY_VERIFY(drawn.count() > 0);
        QTest::qWait(200);
        QVERIFY2(drawn.count() < 30, qPrintable(QString::number(drawn.count())));
        QListWidget* pages = window->pageList();
        const QImage shown = pages->item(0)->icon().pixmap(LmPrepareMainUI::thumbnailSize()).toImage();
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::red));
        window->hide();
    }
};

QTEST_MAIN(tst_LmbaOpen)
#include "tst_lmbaopen.moc"
