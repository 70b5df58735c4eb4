// The board document plug-in as the shell meets it: installed and started by
// the plug-in framework, its services looked up by name and called.

#include "LmCoreInterface.h"
#include "LmDocFixture.h"
#include "LmExportService.h"
#include "LmFakeHttpServer.h"
#include "LmImportService.h"
#include "LmResourcesManagerService.h"

#include "AskDlg.h"
#include "LmDialogHelper.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPlugin.h"
#include "ctkPluginConstants.h"
#include "ctkPluginContext.h"
#include "ctkPluginFrameworkLauncher.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

namespace {

// Stands in for the save dialog: whatever parent, title, folder or filter is passed, it gives back
// the prepared path at once. LmDialogHelper gets a pointer to a local object, so the tests put
// nullptr back before that object goes out of scope.
class SaveAnswer : public LmDialogProvider
{
public:
    QString answer;
    // Grows with each dialog request, so a test can tell a save that went straight to a known file
    // from one that asked first.
    int asked = 0;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

// Builds the main.xml of a lesson folder. The count attribute is fixed at 2, so a call has to pass
// two ids for the header to agree with its list. Size and coursewareId come back later as expected
// values: 1200 x 900 and origin-id.
QByteArray header(const QStringList& ids)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"2\" version=\"2.0.5\" width=\"1200\" "
                     "height=\"900\" coursewareId=\"origin-id\" minVersion=\"2.0.0\">\n<sliders>\n";
    // The order of the ids is the page order: the second id is expected at scene index 1 after an
    // import.
    for (const QString& id : ids)
        xml += "<slider>" + id.toUtf8() + "</slider>\n";
    xml += "</sliders>\n</root>\n";
    return xml;
}

// Builds one page whose number of shapes is the caller's choice, so that a test can recognise a
// page by its item count after the import.
QByteArray pageXml(int rects)
{
    QByteArray xml = "<root><back><color>#ff445566</color><pix></pix></back><LmTestShape>";
    // Each rectangle gets an id of its own and moves 12 to the right; being 10 wide, three of them
    // stand at 0, 12 and 24 without touching.
    for (int i = 0; i < rects; ++i)
        xml += "<TestRect id=\"" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8()
            + "\" rect=\"0,0,10,10\" pos=\"" + QByteArray::number(i * 12) + ",0\" color=\"#ff0000ff\"/>";
    xml += "</LmTestShape></root>";
    return xml;
}

} // namespace

// Runs one plug-in framework and one board for the whole class. Qt Test calls the slots in the
// order they are declared, and the controller is a single shared object, so its state passes from
// test to test. The tests that compare Chinese toast texts rely on the translator that
// servicesAreRegistered installs; keep that slot ahead of them.
class tst_LmSourceAdaptorPlugin : public QObject
{
    Q_OBJECT

private:
    // Framework storage in a fresh folder for each run, so no plug-in state from an earlier run is
    // picked up. It is a member because it has to outlive the running framework.
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    QSharedPointer<ctkPlugin> m_plugin;
    LmGraphicsView* m_view = nullptr;

    // Finds a service the way a client plug-in would, by interface name. S must be the interface
    // that the name identifies, since nothing checks the pair. Null means that no such service is
    // registered, that it gave no object, or that the object does not implement the interface.
    template<class S>
    S* service(const char* name)
    {
        const ctkServiceReference ref = m_context->getServiceReference(QString::fromLatin1(name));
        if (!ref)
            return nullptr;
        QObject* object = m_context->getService(ref);
        // qt_metacast returns the address of the interface part inside the object, or null for a
        // name it does not know. Casting the QObject pointer itself to S would give a wrong
        // address when the interface is a second base class.
        return object ? reinterpret_cast<S*>(object->qt_metacast(name)) : nullptr;
    }

private slots:
    // The order matters: the board comes first, so that it exists when the plug-in starts, then
    // the framework with its settings, then the plug-in. If a check fails here, Qt Test skips the
    // test slots, which could not work without m_context and m_plugin.
    void initTestCase()
    {
        m_view = LmDocFixture::board();
        QVERIFY(m_view);
        QVERIFY(m_storage.isValid());
        ctkDictionary props;
        props.insert(ctkPluginConstants::FRAMEWORK_STORAGE, m_storage.path());
        // The properties have to be set before start(), because the framework takes its storage
        // place from them when it is created.
        ctkPluginFrameworkLauncher::setFrameworkProperties(props);
        // Lets the launcher find the event admin by its symbolic name in the next step.
        ctkPluginFrameworkLauncher::addSearchPath(LmTestPaths::pluginDir(), true);
        // The event admin carries events to registered EventHandler services; without it the
        // handler that the adaptor registers would receive nothing.
        QVERIFY(ctkPluginFrameworkLauncher::start(QStringLiteral("org.commontk.eventadmin")));
        m_context = ctkPluginFrameworkLauncher::getPluginContext();
        QVERIFY(m_context);
        // Installing makes the plug-in known to the framework but does not run it; its services
        // appear once start() has called the activator.
        m_plugin = m_context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmSourceAdaptor.so")));
        QVERIFY(m_plugin);
        QCOMPARE(m_plugin->getSymbolicName(), QStringLiteral("LmSourceAdaptor.Vantrel"));
        m_plugin->start();
        QCOMPARE(m_plugin->getState(), ctkPlugin::ACTIVE);
    }

    // The framework stops first, so the plug-in can shut down while the board it works with still
    // exists.
    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
        LmDocFixture::tearDown();
    }

    void servicesAreRegistered()
    {
        // Collects the interface names of the plug-in's services. The property is a list, as one
        // object may be registered under several names. The comparison below is exact in number
        // and order, so adding or moving a registration means changing the expected list too.
        QStringList names;
        for (const ctkServiceReference& ref : m_plugin->getRegisteredServices())
            names << ref.getProperty(ctkPluginConstants::OBJECTCLASS).toStringList();
        QCOMPARE(names, QStringList({QStringLiteral("org.commontk.service.event.EventHandler"),
                                     QStringLiteral("org.lm.service.board.LmCoreInterface"),
                                     QStringLiteral("org.lm.service.board.LmImportService"),
                                     QStringLiteral("org.lm.service.board.LmExportService"),
                                     QStringLiteral("org.lm.service.board.LmResourcesManagerService"),
                                     QStringLiteral("org.lm.service.board.LmQZipService")}));
        QVERIFY(service<LmExportService>(LmExportService_iid));
        LmResourcesManagerService* resources = service<LmResourcesManagerService>(LmResourcesManagerService_iid);
        QVERIFY(resources);
        // The board has to hold the very object that the registry hands out, not a second manager
        // with its own state.
        QCOMPARE(m_view->resourceManangerService(), resources);
        const ctkServiceReference handler = m_context->getServiceReference(QStringLiteral("org.commontk.service.event.EventHandler"));
        QVERIFY(handler);
        // Events are matched to a handler by topic; a different text here would leave the
        // controller's requests unanswered.
        QCOMPARE(handler.getProperty(ctkEventConstants::EVENT_TOPIC), QVariant(QStringLiteral("org/vantrel/lmmaincontroller")));
        LmCoreInterface* core = service<LmCoreInterface>(LmCoreInterface_iid);
        QVERIFY(core);
        QVERIFY(core->initInterface());
        // The translator stays installed after this test, which is why later toast texts are
        // expected in Chinese.
        core->installTranslator(QStringLiteral("CN"));
        QVERIFY(LmMainController::getInstance()->installedTranslators().contains(QStringLiteral(":/trans/LmSourceAdaptor_CN")));
        LmImportService* import = service<LmImportService>(LmImportService_iid);
        QVERIFY(import);
        QCOMPARE(import->supportSuffixes(), QStringList(QStringLiteral("lmba")));
        QCOMPARE(import->fileFilter(), QString::fromUtf8("Vantrel白板格式(*.lmba)"));
        QVERIFY(import->isImportAvailable(QString()));
    }

    // Follows one lesson through both services: the folder is written by hand, packed, imported
    // from the archive, imported again as a folder, and unpacked. The damaged file comes last, so
    // that there are pages and an unpacked folder to be left untouched.
    void importAndZipThroughTheServices()
    {
        LmImportService* import = service<LmImportService>(LmImportService_iid);
        LmQZipService* zip = service<LmQZipService>(LmQZipService_iid);
        QVERIFY(import);
        QVERIFY(zip);

        // A document folder packed by the zip service, opened by the import service.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("lesson"));
        const QString id1 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString id2 = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sliders")));
        // A short write counts as failure too. It creates no folders, hence the mkpath before it.
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(folder + QStringLiteral("/main.xml"), header({id1, id2})));
        // The pages differ in their number of shapes, 3 and 5, so pages in the wrong order would
        // show: index 1 has to carry id2 and five items.
        QVERIFY(write(folder + QStringLiteral("/sliders/") + id1 + QStringLiteral(".xml"), pageXml(3)));
        QVERIFY(write(folder + QStringLiteral("/sliders/") + id2 + QStringLiteral(".xml"), pageXml(5)));
        // The folder "out" does not exist yet; the zip service has to create it.
        const QString file = dir.filePath(QStringLiteral("out/lesson.lmba"));
        QVERIFY(zip->compareDir(file, folder));

        // The docId read from the archive is the coursewareId attribute of main.xml.
        const QJsonObject info = import->getDocumentInfo(file, true);
        QCOMPARE(info.value(QStringLiteral("docId")).toString(), QStringLiteral("origin-id"));
        QVERIFY(import->importFile(file, QString(), false));
        QCOMPARE(m_view->sceneCount(), 2);
        QCOMPARE(LmItem::uuidText(m_view->sceneList().at(1)->uuid()), id2);
        QCOMPARE(m_view->sceneList().at(1)->boardItems().size(), 5);
        QCOMPARE(m_view->getDocumentSize(), QSize(1200, 900));
        QCOMPARE(LmMainController::getInstance()->getOriginDocumentId(), QStringLiteral("origin-id"));

        // The second argument picks the page to show: 1 makes the second page current.
        QVERIFY(import->importDir(folder, 1));
        QCOMPARE(m_view->currentSceneIndex(), 1);

        // The zip service unpacks it again.
        const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
        QVERIFY(zip->extractDir(file, unpacked));
        QVERIFY(QFileInfo(unpacked + QStringLiteral("/main.xml")).isFile());

        // A damaged file: false, and the board keeps its pages.
        QVERIFY(write(dir.filePath(QStringLiteral("bad.lmba")), QByteArray("not a zip")));
        QVERIFY(!import->importFile(dir.filePath(QStringLiteral("bad.lmba")), QString(), false));
        QCOMPARE(m_view->sceneCount(), 2);
        // The target still holds the files of the good extraction, so main.xml being there
        // afterwards shows that a failed one does not clear the folder first.
        QVERIFY(!zip->extractDir(dir.filePath(QStringLiteral("bad.lmba")), unpacked));
        QVERIFY(QFileInfo(unpacked + QStringLiteral("/main.xml")).isFile());
    }

    // A true result from a save request does not mean the lesson was written: the failing save
    // below returns true as well. The outcome is read from the modified mark and the toast, and
    // waited for while the event loop runs.
    void saveOnControllerEvent()
    {
        LmMainController* controller = LmMainController::getInstance();
        controller->setContext(m_context);
        LmDocFixture::newDocument(2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.lmba"));
        SaveAnswer files;
        files.answer = path;
        LmDialogHelper::setProvider(&files);
        controller->setIsCloudDocument(false);
        controller->setModified(true);
        QVERIFY(controller->requestDocumentSave());
        QTRY_VERIFY(!controller->isModified());
        QVERIFY(LmDocFixture::entryNames(path).contains(QStringLiteral("main.xml")));
        QCOMPARE(controller->getLocalFilePath(), path);

        // A failing save keeps the mark (a lesson without its own file,
        // whose chosen place cannot be written).
        files.answer = path + QStringLiteral("/below-a-file.lmba");
        // The chosen place lies below saved.lmba, which is a file and not a folder, so nothing can
        // be created there. Clearing the local path makes the save ask; otherwise it would go to
        // saved.lmba and succeed.
        controller->setLocalFilePath(QString());
        controller->setModified(true);
        QVERIFY(controller->requestLocalDocumentSave());
        // The Chinese catalogue is installed by now.
        QTRY_VERIFY(controller->lastToastText().startsWith(QString::fromUtf8("课件保存失败: ")));
        // The mark is meant to stay set here, so it cannot signal the end of the save; that is why
        // the toast was waited for first.
        QVERIFY(controller->isModified());
        LmDialogHelper::setProvider(nullptr);
    }

    // The dialog answers what the teacher typed; the lesson is written with
    // its suffix, by save and by save-as alike.
    void saveAnswerGetsTheSuffix_data()
    {
        // The answer is what the dialog returns, and "written" is the one file name expected in
        // the folder afterwards.
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("save, bare name") << false << "lesson" << "lesson.lmba";
        QTest::newRow("save-as, bare name") << true << "lesson" << "lesson.lmba";
        // The part after the last dot counts as the suffix just when it is lmba: "3" is not, so
        // the name is kept whole and extended to week.3.lmba.
        QTest::newRow("save-as, other dot") << true << "week.3" << "week.3.lmba";
        // The suffix is recognised whatever its case and written in small letters, so Lesson.LMBA
        // does not become Lesson.LMBA.lmba.
        QTest::newRow("save, suffix in capitals") << false << "Lesson.LMBA" << "Lesson.lmba";
        QTest::newRow("save-as, suffix kept") << true << "lesson.lmba" << "lesson.lmba";
    }

    // The controller has to end up with the corrected path, not the typed one, or the next save
    // would go to another file.
    void saveAnswerGetsTheSuffix()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        LmMainController* controller = LmMainController::getInstance();
        controller->setContext(m_context);
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        SaveAnswer files;
        files.answer = dir.filePath(answer);
        LmDialogHelper::setProvider(&files);
        controller->setIsCloudDocument(false);
        // Save-as asks for a new name only for a lesson saved before.
        controller->setLocalFilePath(saveAs ? dir.filePath(QStringLiteral("before.lmba")) : QString());
        controller->setModified(true);
        QVERIFY(saveAs ? controller->requestDocumentSaveAs() : controller->requestDocumentSave());
        QTRY_VERIFY(!controller->isModified());
        LmDialogHelper::setProvider(nullptr);
        // Listing the whole folder also rules out a second file under the bare name, or a
        // before.lmba, whose path was set without the file being created.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(written));
        QVERIFY(LmDocFixture::entryNames(dir.filePath(written)).contains(QStringLiteral("main.xml")));
        QCOMPARE(controller->getLocalFilePath(), dir.filePath(written));
        QCOMPARE(controller->lastToastText(), QString::fromUtf8("课件保存成功"));
    }

    // Once the lesson has a file, saving writes to it without asking, and the
    // lesson takes the file's name.
    void saveWritesBackToTheLessonsFile_data()
    {
        // "first" is how the lesson comes by its file, localEvent chooses the request used for the
        // second save, and "asked" is the total of file dialogs over both steps.
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("localEvent");
        QTest::addColumn<int>("asked");
        QTest::newRow("save, then save") << "save" << false << 1;
        QTest::newRow("save-as, then save") << "save-as" << false << 1;
        QTest::newRow("save-as, then local save") << "save-as" << true << 1;
        // No dialog at all: the path is known from the start, so the expected count is 0 instead
        // of 1.
        QTest::newRow("opened from the file, then save") << "opened" << false << 0;
    }

    // Works in two steps: the lesson gets its file, then the file is overwritten with junk and
    // saved again. Finding main.xml in it at the end proves that the second save really wrote
    // there.
    void saveWritesBackToTheLessonsFile()
    {
        QFETCH(QString, first);
        QFETCH(bool, localEvent);
        QFETCH(int, asked);
        LmMainController* controller = LmMainController::getInstance();
        controller->setContext(m_context);
        LmDocFixture::newDocument(1);
        // Differs from the name of the chosen file, so the comparison after the first step shows
        // that the lesson was renamed.
        controller->setDocumentName(QStringLiteral("WhiteBoardCourse202612172200"));
        controller->setIsCloudDocument(false);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("Fractions week 3.lmba"));
        SaveAnswer files;
        files.answer = chosen;
        LmDialogHelper::setProvider(&files);
        QStringList questions;
        // Records the class of a dialog that comes up and cancels it, so an unexpected question
        // shows up in the list instead of blocking the run.
        LmDialogHelper::setAnswerProvider([&questions](QDialog* d) {
            questions << QString::fromLatin1(d->metaObject()->className());
            return int(AskDlg::Cancel);
        });
        // Sets the state directly, path and name, without an import. The file is empty: the next
        // save needs its path and not its content.
        if (first == QLatin1String("opened")) {
            QFile junk(chosen);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.close();
            controller->setLocalFilePath(chosen);
            controller->setDocumentName(QFileInfo(chosen).completeBaseName());
        } else {
            // Save-as asks for a new name only for a lesson saved before.
            controller->setLocalFilePath(first == QLatin1String("save-as") ? dir.filePath(QStringLiteral("before.lmba"))
                                                                          : QString());
            controller->setModified(true);
            QVERIFY(first == QLatin1String("save") ? controller->requestDocumentSave()
                                                   : controller->requestDocumentSaveAs());
            QTRY_VERIFY(!controller->isModified());
        }
        QCOMPARE(controller->getLocalFilePath(), chosen);
        QCOMPARE(controller->getDocumentName(), QStringLiteral("Fractions week 3"));

        // The file is spoilt behind the board's back; the next save writes
        // the lesson there again, without a file dialog or a question.
        QFile spoil(chosen);
        // Opening for writing empties the file, so nothing of the first save is left in it.
        QVERIFY(spoil.open(QIODevice::WriteOnly));
        spoil.write("not a lesson");
        spoil.close();
        // From here on the dialog would answer another place. A second save that asked would be
        // caught twice: by the count and by a file named elsewhere.lmba.
        files.answer = dir.filePath(QStringLiteral("elsewhere.lmba"));
        // The first save cleared the mark; without setting it again the wait below would end at
        // once and prove nothing.
        controller->setModified(true);
        QVERIFY(localEvent ? controller->requestLocalDocumentSave() : controller->requestDocumentSave());
        QTRY_VERIFY(!controller->isModified());
        LmDialogHelper::setProvider(nullptr);
        LmDialogHelper::setAnswerProvider({});
        QCOMPARE(files.asked, asked);
        QCOMPARE(questions, QStringList());
        QVERIFY(!QFileInfo::exists(files.answer));
        QVERIFY(LmDocFixture::entryNames(chosen).contains(QStringLiteral("main.xml")));
        QCOMPARE(controller->getLocalFilePath(), chosen);
        QCOMPARE(controller->lastToastText(), QString::fromUtf8("课件保存成功"));
    }

    // An unsaved lesson must hold up quitting until the dialog is answered. The answer is already
    // in the return value of requestQuit(), so no waiting is needed here.
    void quitGuardAsks()
    {
        LmMainController* controller = LmMainController::getInstance();
        QStringList asked;
        LmDialogHelper::setAnswerProvider([&asked](QDialog* d) {
            asked << QString::fromLatin1(d->metaObject()->className());
            return 0; // the close button: stay open
        });
        controller->setModified(true);
        QVERIFY(!controller->requestQuit());
        QCOMPARE(asked, QStringList(QStringLiteral("LmExportQuitDialog")));
        LmDialogHelper::setAnswerProvider({});
    }

    // The callback runs some time after insertResource() has returned, and it has to come on the
    // GUI thread, where callers may touch widgets.
    void resourcesThroughTheController()
    {
        LmDocFixture::newDocument(1);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("pic.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'p'));
        f.close();
        QString name;
        bool onGui = false;
        // The callback writes to local variables by reference, so the test has to stay in this
        // function until it has been called; the wait below sees to that.
        LmMainController::getInstance()->insertResource(f.fileName(), [&](const QString&, const QString& n) {
            name = n;
            onGui = QThread::currentThread() == qApp->thread();
        });
        QTRY_VERIFY(!name.isEmpty());
        QVERIFY(onGui);
        // The name handed back is relative to the resource folder, which is why the folder path is
        // put in front.
        QVERIFY(QFileInfo(LmMainController::getInstance()->getResourceDirPath() + QLatin1Char('/') + name).isFile());
    }

    // Goes through three exports before quitting: one the server accepts, one it refuses, and one
    // refused with a retry. In each case the list of lessons in the temporary folder has to be the
    // same afterwards as before.
    void uploadThroughTheUploadPlugin()
    {
        QSharedPointer<ctkPlugin> upload =
            m_context->installPlugin(QUrl::fromLocalFile(LmTestPaths::pluginDir("/LmUploadService.so")));
        QVERIFY(upload);
        upload->start();
        LmFakeHttpServer server;
        QVERIFY(server.start());
        server.setFile("/courseware/upload", QByteArray("{\"code\":0}"));
        // Points the upload at the local fake server; it has to be set before the first export.
        qApp->setProperty("apiBase", server.urlText());
        LmDocFixture::newDocument(1);
        // Save before quitting, to the cloud only: the lesson is written to a
        // temporary file and sent through the upload plug-in.
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            // Drives the real dialog through its widgets. They are found by object name, so
            // renaming localeBox, cloudBox or saveButton in the dialog makes findChild return null
            // here.
            if (QString::fromLatin1(d->metaObject()->className()) == QLatin1String("LmExportQuitDialog")) {
                d->findChild<QCheckBox*>(QStringLiteral("localeBox"))->setChecked(false);
                d->findChild<QCheckBox*>(QStringLiteral("cloudBox"))->setChecked(true);
                d->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            }
            // Passes on the result that the click left in the dialog. A dialog that was not
            // touched has the result 0, the same as rejected.
            return d->result();
        });
        LmExportService* exporter = service<LmExportService>(LmExportService_iid);
        QVERIFY(exporter);
        // The lesson written for the upload goes when the save ends.
        const auto lessonsInTemp = []() {
            return QDir(QDir::tempPath()).entryList({QStringLiteral("*.lmba")}, QDir::Files | QDir::Hidden);
        };
        // The temporary folder is shared with other programs, so the test compares before and
        // after instead of expecting no lessons at all.
        const QStringList tempBefore = lessonsInTemp();
        LmMainController::getInstance()->setModified(true);
        // Returns after the upload has ended, so the request count and the mark can be checked
        // straight away.
        QVERIFY(exporter->exportBeforeQuit());
        QCOMPARE(server.requestCount("/courseware/upload"), 1);
        QCOMPARE(lessonsInTemp(), tempBefore);
        const QByteArray body = server.requests().first().body;
        QVERIFY(body.contains("filename=\""));
        // These four bytes open a file entry in a zip archive, so the body carries the packed
        // lesson and not just a form with its name.
        QVERIFY(body.contains("PK\x03\x04"));
        QVERIFY(!LmMainController::getInstance()->isModified());

        // The cloud refuses: the result dialog comes up, the board stays open.
        server.setFile("/courseware/upload", QByteArray("{\"code\":3}"));
        QStringList shown;
        LmDialogHelper::setAnswerProvider([&shown](QDialog* d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (shown.last() == QLatin1String("LmExportQuitDialog")) {
                d->findChild<QCheckBox*>(QStringLiteral("localeBox"))->setChecked(false);
                d->findChild<QCheckBox*>(QStringLiteral("cloudBox"))->setChecked(true);
                d->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            }
            return d->result();
        });
        LmMainController::getInstance()->setModified(true);
        // False tells the caller not to quit, since the lesson has not reached the cloud.
        QVERIFY(!exporter->exportBeforeQuit());
        QVERIFY(shown.contains(QStringLiteral("LmExportResultDialog")));
        QVERIFY(LmMainController::getInstance()->isModified());
        QCOMPARE(lessonsInTemp(), tempBefore);

        // A retry from the result dialog uploads the same file again, which is
        // still there then, and goes afterwards.
        int retries = 0;
        LmDialogHelper::setAnswerProvider([&retries](QDialog* d) {
            // The first result dialog finds retries at 0 and triggers the retry; the next one
            // finds 1 and is left alone, which ends the round. The counter moves for result
            // dialogs alone, because the class name is tested first.
            const QString name = QString::fromLatin1(d->metaObject()->className());
            if (name == QLatin1String("LmExportQuitDialog")) {
                d->findChild<QCheckBox*>(QStringLiteral("localeBox"))->setChecked(false);
                d->findChild<QCheckBox*>(QStringLiteral("cloudBox"))->setChecked(true);
                d->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            } else if (name == QLatin1String("LmExportResultDialog") && retries++ == 0) {
                // Called by name, so "retry" has to remain a slot or an invokable method; a
                // renamed one would show at run time and not when compiling.
                QMetaObject::invokeMethod(d, "retry");
            }
            return d->result();
        });
        // The server has counted the earlier exports too, so the expected number is relative: one
        // upload and one retry make two more.
        const int requests = server.requestCount("/courseware/upload");
        // The server still answers code 3, so the retry is refused as well and the board stays
        // open.
        QVERIFY(!exporter->exportBeforeQuit());
        QCOMPARE(server.requestCount("/courseware/upload"), requests + 2);
        QCOMPARE(lessonsInTemp(), tempBefore);
        LmDialogHelper::setAnswerProvider({});
        // An invalid QVariant removes the dynamic property, so the address of the fake server does
        // not outlive the server.
        qApp->setProperty("apiBase", QVariant());
    }
};

// Creates the QApplication that the board and the dialogs need, then runs the slots. The moc file
// is included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_LmSourceAdaptorPlugin)
#include "tst_lmsourceadaptorplugin.moc"
