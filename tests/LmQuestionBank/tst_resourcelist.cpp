// The list of picked resources against a fake file server on loopback:
// rows download at once and follow their download (waiting, progress, an
// unknown size, finished, failed and retried); the list says when every
// file has arrived; deleting rows; names reduced to bare file names, one row
// each; the insertion hands documents, pictures and web media to the board
// as events on the real event bus, and nothing while a file is missing;
// clicks on delete and retry; a picture of the rows in each state.

#include "LmFileDownLoadControl.h"
#include "LmResourceListWidget.h"

#include "LmFakeHttpServer.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmTestEventBus.h"
#include "LmBus.h"

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

QString local(const QString& name)
{
    return LmMainController::getInstance()->getTempDirPath() + QLatin1Char('/') + name;
}

QList<bool> values(const QSignalSpy& spy)
{
    QList<bool> list;
    for (const QList<QVariant>& call : spy)
        list << call.first().toBool();
    return list;
}
} // namespace

class tst_ResourceList : public QObject
{
    Q_OBJECT
private:
    LmFakeHttpServer m_server;
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;

    SelectedResource resource(const QString& name, const QString& type, const QString& path) const
    {
        SelectedResource r;
        r.name = name;
        r.type = type;
        r.path = m_server.urlText(path);
        return r;
    }

    static QString state(LmResourceListWidget& list, int row)
    {
        return list.model()->record(row).state;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.setFile("/files/l.pdf", "pdf bytes");
        m_server.setFile("/files/p.png", "png bytes");
        m_server.setFile("/files/v.mp4", "mp4 bytes");
        m_server.setFile("/files/V.MP4", "MP4 bytes");
        m_server.setBehaviour("/slow", LmFakeHttpServer::Silence);
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        LmMainController::getInstance()->setContext(m_context);
        for (const char* topic : {LmBus::Topic::DocumentAddDoc, LmBus::Topic::MaterialAddImages,
                                  LmBus::Topic::DocumentAddWebMedia})
            m_recorder.listen(m_context, QLatin1String(topic));
    }

    void cleanupTestCase() { delete LmMainController::getInstance(); }

    // A new row switches the insertion off until its file is there too;
    // deleting the last unfinished row switches it on, the last row off.
    void allFilesSequence()
    {
        LmResourceListWidget list;
        QSignalSpy all(&list, &LmResourceListWidget::sigAllFileSuccess);
        QSignalSpy deleted(&list, &LmResourceListWidget::deleteInfo);
        QVERIFY(list.addResource(resource("l.pdf", "pdf", "/files/l.pdf")));
        QCOMPARE(values(all), QList<bool>{false});
        QCOMPARE(state(list, 0), QStringLiteral("wait"));
        QTRY_COMPARE_WITH_TIMEOUT(values(all), (QList<bool>{false, true}), 10000);
        QCOMPARE(state(list, 0), QStringLiteral("finish"));
        QCOMPARE(list.model()->record(0).dVal, 100.0);
        QVERIFY(list.addResource(resource("slow.pdf", "pdf", "/slow")));
        QCOMPARE(values(all), (QList<bool>{false, true, false}));
        QCOMPARE(list.model()->record(0).name, QStringLiteral("slow.pdf"));
        list.deleteItemByIndex(0, list.model()->data(list.model()->index(0)).toJsonObject());
        QCOMPARE(values(all), (QList<bool>{false, true, false, true}));
        QVERIFY(list.queue()->runningIds().isEmpty());
        list.deleteItemByIndex(0, list.model()->data(list.model()->index(0)).toJsonObject());
        QCOMPARE(values(all), (QList<bool>{false, true, false, true, false}));
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(list.model()->rowCount(), 0);
    }

    // Names from the page: the file part only, never empty, one row each.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row");
        QTest::newRow("plain") << "a.pdf" << "a.pdf";
        QTest::newRow("folder parts") << "../../x.pdf" << "x.pdf";
        QTest::newRow("absolute") << "/etc/y.pdf" << "y.pdf";
        QTest::newRow("dot-dot") << ".." << "";
        QTest::newRow("empty") << "" << "";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, row);
        LmResourceListWidget list;
        QCOMPARE(list.addResource(resource(name, "pdf", "/slow")), !row.isEmpty());
        QCOMPARE(list.model()->rowCount(), row.isEmpty() ? 0 : 1);
        if (row.isEmpty())
            return;
        QCOMPARE(list.model()->record(0).name, row);
        QVERIFY(!list.isNewResource(name));
        QVERIFY(!list.addResource(resource(row, "pdf", "/slow")));
        QCOMPARE(list.model()->rowCount(), 1);
    }

    // Progress in percent; a download of unknown size shows no percent.
    void progress()
    {
        LmResourceListWidget list;
        list.addResource(resource("s.pdf", "pdf", "/slow"));
        list.progressChangeSlot("s.pdf", 25, 100);
        QCOMPARE(state(list, 0), QStringLiteral("download"));
        QCOMPARE(list.model()->record(0).dVal, 25.0);
        list.progressChangeSlot("s.pdf", 25, -1);
        QVERIFY(list.model()->record(0).dVal < 0);
        list.progressChangeSlot("nobody", 5, 10);
        QCOMPARE(list.model()->rowCount(), 1);
    }

    // A failed row retries when its retry text is pressed; delete removes it.
    // In a list narrower than its rows' layout both sit by the right edge.
    void clicks_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("full width") << 1000;
        QTest::newRow("narrow") << 760;
    }

    void clicks()
    {
        QFETCH(int, width);
        LmResourceListWidget list;
        list.resize(width, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QString path = QStringLiteral("/missing-%1").arg(width);
        list.addResource(resource("gone.pdf", "pdf", path));
        QTRY_COMPARE_WITH_TIMEOUT(state(list, 0), QStringLiteral("error"), 10000);
        m_server.setFile(path.toUtf8(), "now there");
        const QRect row = list.listView()->visualRect(list.model()->index(0));
        QSignalSpy all(&list, &LmResourceListWidget::sigAllFileSuccess);
        QVERIFY(row.right() < width);
        QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 100, row.y() + 30));
        QTRY_COMPARE_WITH_TIMEOUT(state(list, 0), QStringLiteral("finish"), 10000);
        QCOMPARE(values(all).last(), true);
        QSignalSpy deleted(&list, &LmResourceListWidget::deleteInfo);
        QTest::mouseClick(list.listView()->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.y() + 30));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(list.model()->rowCount(), 0);
    }

    // The insertion: documents (an upper-case "MP4" is one), pictures with
    // empty names and the title "addImg", media by their access address.
    void insertion()
    {
        m_recorder.clear();
        LmResourceListWidget list;
        QSignalSpy all(&list, &LmResourceListWidget::sigAllFileSuccess);
        QSignalSpy closing(&list, &LmResourceListWidget::closeResourceWidget);
        list.addResource(resource("l.pdf", "pdf", "/files/l.pdf"));
        list.addResource(resource("p.png", "png", "/files/p.png"));
        list.addResource(resource("v.mp4", "mp4", "/files/v.mp4"));
        list.addResource(resource("V.MP4", "MP4", "/files/V.MP4"));
        QTRY_COMPARE_WITH_TIMEOUT(values(all).last(), true, 10000);
        list.insertResources();
        QCOMPARE(closing.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.count(), 3, 10000);
        const ctkEvent docs = m_recorder.events(LmBus::Topic::DocumentAddDoc).value(0);
        QCOMPARE(docs.getProperty("names").toStringList(), (QStringList{"V.MP4", "l.pdf"}));
        QCOMPARE(docs.getProperty("files").toStringList(), (QStringList{local("V.MP4"), local("l.pdf")}));
        QVERIFY(!docs.containsProperty("title"));
        QCOMPARE(docs.getProperty("author").toString(), QStringLiteral("LmQuestionBank"));
        const ctkEvent pictures = m_recorder.events(LmBus::Topic::MaterialAddImages).value(0);
        QCOMPARE(pictures.getProperty("names").toStringList(), QStringList());
        QCOMPARE(pictures.getProperty("files").toStringList(), QStringList{local("p.png")});
        QCOMPARE(pictures.getProperty("title").toString(), QStringLiteral("addImg"));
        const ctkEvent media = m_recorder.events(LmBus::Topic::DocumentAddWebMedia).value(0);
        QCOMPARE(media.getProperty("names").toStringList(), QStringList{"v.mp4"});
        QCOMPARE(media.getProperty("files").toStringList(), QStringList{m_server.urlText("/files/v.mp4")});
        QVERIFY(!media.containsProperty("title"));
        QCOMPARE(QFile(local("l.pdf")).size(), qint64(9));

        // A file gone from the temporary folder: nothing is handed over.
        m_recorder.clear();
        QVERIFY(QFile::remove(local("p.png")));
        list.insertResources();
        QCOMPARE(closing.count(), 1);
        QVERIFY(lmPostEvent(m_context, LmBus::Topic::DocumentAddDoc, ctkDictionary()));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.count(), 1, 10000);
        QCOMPARE(m_recorder.count(LmBus::Topic::MaterialAddImages), 0);
    }

    void picture()
    {
        LmResourceListWidget list;
        list.resize(1000, 5 * 66 + 4);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.addResource(resource("失败的课件.pptx", "pptx", "/slow"));
        list.addResource(resource("未知大小的视频.mp4", "mp4", "/slow"));
        list.addResource(resource("下载中的讲义.docx", "docx", "/slow"));
        list.addResource(resource("图片.png", "png", "/slow"));
        list.addResource(resource("等待的表格.xlsx", "xlsx", "/slow"));
        list.progressChangeSlot("下载中的讲义.docx", 42, 100);
        list.progressChangeSlot("未知大小的视频.mp4", 42, -1);
        list.finishedSlot("图片.png");
        list.errorSlot("失败的课件.pptx");
        QTest::qWait(50);
        QVERIFY(list.grab().save(pngPath("resource_list_states.png")));
        list.resize(760, 5 * 66 + 4);
        QTest::qWait(50);
        QVERIFY(list.grab().save(pngPath("resource_list_states_narrow.png")));
    }
};

QTEST_MAIN(tst_ResourceList)
#include "tst_resourcelist.moc"
