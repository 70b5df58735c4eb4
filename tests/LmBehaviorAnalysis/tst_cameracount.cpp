// Attendance by face count: the camera controller with a fake camera and a
// fake detector, the packaged face cascade, and the count panel.

#include <LmCameraSource.h>
#include <LmCheckWorkNumWgt.h>
#include <LmFaceDetector.h>
#include <LmHandleCameraImageController.h>
#include <LmLazyLibrary.h>
#include <LmMainController.h>
#include <LmSaveRecordWgt.h>

#include <QtCore/QDir>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <atomic>

namespace {

// Upper limit in milliseconds for waits on another thread; the QTRY macros go on as soon as their
// condition holds, so a large value costs time only on failure.
constexpr int kPatience = 60000;

// Names each camera after its id, which is why the tests expect "Camera cam1" for "cam1".
QList<LmCameraDevice> devices(const QStringList& ids)
{
    QList<LmCameraDevice> list;
    for (const QString& id : ids)
        list.append({id, QStringLiteral("Camera ") + id});
    return list;
}

// What the fakes saw, readable from the test's thread once the controller
// is done with them.
struct Journal
{
    // Device ids in the order of the open calls; a repeated id would show that a camera was opened
    // again.
    QStringList opened;
    // Counts the closing of an open camera only, not a close() call on one already closed.
    int closed = 0;
    // Doubles as the number sent along with each picture, starting at 1.
    int captures = 0;
    // The thread of the latest open() call.
    QThread* lastThread = nullptr;
    // The thread on which the fake camera was destroyed.
    QThread* deletedOn = nullptr;
};

// A camera source whose camera list the test sets; each capture answers a
// plain picture at once.
class FakeCamera : public LmCameraSource
{
public:
    FakeCamera(Journal* journal, const QStringList& ids) : m_journal(journal), m_list(devices(ids)) {}
    // Writes to the journal at the very end, so the journal must outlive the camera. The tests
    // declare it before the controller or the panel for that reason.
    ~FakeCamera() override { m_journal->deletedOn = QThread::currentThread(); }

    // Changed on the camera's thread (or before it runs).
    void setCameras(const QStringList& ids) { m_list = devices(ids); }

    QList<LmCameraDevice> cameras() const override { return m_list; }
    void open(const LmCameraDevice& device) override
    {
        m_journal->lastThread = QThread::currentThread();
        m_journal->opened.append(device.deviceId);
        m_open = true;
    }
    void close() override
    {
        // A repeated close() leaves the count alone, so a test can demand an exact number.
        if (m_open)
            ++m_journal->closed;
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    void capture() override
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        // Emitted from inside capture(), before it returns; a direct connection therefore handles
        // the picture within the same call.
        emit sigCaptured(++m_journal->captures, picture);
    }

private:
    Journal* m_journal;
    QList<LmCameraDevice> m_list;
    bool m_open = false;
};

// Answers the counts it is given, one per picture, then the last again.
class FakeDetector : public LmFaceDetector
{
public:
    explicit FakeDetector(QList<int> counts) : m_counts(std::move(counts)) {}
    int countFaces(const QImage& picture) override
    {
        if (picture.isNull())
            return -1;
        // Takes from the list only while more than one count is left: {3, 5, 2} answers 3, 5, 2, 2
        // and so on. An empty list answers 0.
        return m_counts.size() > 1 ? m_counts.takeFirst() : m_counts.value(0);
    }
    QString kind() const override { return QStringLiteral("fake"); }

private:
    QList<int> m_counts;
};

// Reads from the "ai" group of the main controller's settings, which the whole process shares; a
// key that is not set gives an empty string.
QString setting(const QString& key)
{
    return LmMainController::getInstance()->getSettingsValue(QStringLiteral("ai"), key, QString()).toString();
}

void setSetting(const QString& key, const QString& value)
{
    LmMainController::getInstance()->setSettings(QStringLiteral("ai"), key, value);
}

// Runs what is connected to the timer at once, without waiting for its interval. QTimer::timeout
// is a private signal that other code cannot emit, hence the call by name. A failed QVERIFY leaves
// only this helper, not the test that called it.
void fire(QTimer* timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

} // namespace

// The tests fall into two groups. The first drive the controller directly on the test's thread,
// with slot calls and fired timers, so results can be read right after the call. Those starting
// with "panel" test the count panel; where they pass a controller to initThread, it works on a
// thread of its own, so they wait with QTRY macros or delete the panel before they read the
// journal.
class TestCameraCount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void listChanges_data();
    void listChanges();
    void sameChoiceChangesNothing();
    void choiceWithoutCameras();
    void captureCounts();
    void noDetector();
    // Has to stay ahead of the other tests that create a real detector: it expects OpenCV not to
    // be loaded yet, and Qt Test runs the slots in the order of declaration.
    void cascadeOnBlankFrame();
    void modelFallsBack_data();
    void modelFallsBack();
    void noCascadeNoDetector();
    void panelLargestCount();
    void panelDefaultCamera_data();
    void panelDefaultCamera();
    void panelNoCamera();
    void panelNoFaceCounting();
    void panelWheel();
    void panelStopsThreads();
    void panelClosedAtOnce();

private:
    // By default the fake detector answers 1 for each picture; an empty list of counts builds a
    // controller with no detector.
    LmHandleCameraImageController* makeController(Journal* journal, const QStringList& ids,
                                                  QList<int> counts = {1},
                                                  LmHandleCameraImageController::Options options = {});

    QTranslator m_translator;
};

void TestCameraCount::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
}

void TestCameraCount::init()
{
    // Runs before each test and each data row, so a camera stored as default by one row cannot
    // decide the next.
    setSetting(QStringLiteral("defaultDevId"), QString());
    setSetting(QStringLiteral("faceModel"), QString());
}

LmHandleCameraImageController* TestCameraCount::makeController(Journal* journal, const QStringList& ids,
                                                               QList<int> counts,
                                                               LmHandleCameraImageController::Options options)
{
    std::unique_ptr<LmFaceDetector> detector;
    // The detector stays null for an empty list, which is how noDetector and panelNoFaceCounting
    // get a controller that cannot count.
    if (!counts.isEmpty())
        detector = std::make_unique<FakeDetector>(counts);
    return new LmHandleCameraImageController(new FakeCamera(journal, ids), std::move(detector), options);
}

void TestCameraCount::listChanges_data()
{
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<bool>("sent");
    QTest::newRow("unchanged") << QStringList{"a", "b"} << QStringList{"a", "b"} << false;
    // The lists are compared as sets: a new order alone is no change and sends nothing.
    QTest::newRow("same set, other order") << QStringList{"a", "b"} << QStringList{"b", "a"} << false;
    QTest::newRow("one camera gone") << QStringList{"a", "b"} << QStringList{"a"} << true;
    QTest::newRow("one camera replaced") << QStringList{"a", "b"} << QStringList{"a", "c"} << true;
    QTest::newRow("one camera more") << QStringList{"a"} << QStringList{"a", "b"} << true;
    // The exception to the rule that an unchanged list is not sent: while there is no camera, a
    // check reports the empty list again.
    QTest::newRow("none at all, sent again") << QStringList{} << QStringList{} << true;
    QTest::newRow("all gone") << QStringList{"a"} << QStringList{} << true;
}

void TestCameraCount::listChanges()
{
    QFETCH(QStringList, known);
    QFETCH(QStringList, now);
    QFETCH(bool, sent);
    Journal journal;
    std::unique_ptr<LmHandleCameraImageController> c(makeController(&journal, known));
    // The camera passed to the constructor is found as a child of the controller, so the test can
    // change its list without keeping a pointer of its own.
    auto* camera = c->findChild<FakeCamera*>();
    QCOMPARE(c->cameraCheckTimer()->interval(), 10000);
    QVERIFY(c->cameraCheckTimer()->isActive());
    QSignalSpy lists(c.get(), &LmHandleCameraImageController::sigUpdateCameraList);
    c->slotRefreshCameraList();
    QCOMPARE(lists.count(), 1);
    // takeFirst also empties the spy, so the count below covers the timer's check alone.
    QCOMPARE(lists.takeFirst().first().toJsonArray().size(), known.size());
    // The change goes unnoticed until the next check, since the fake sends no signal for it.
    camera->setCameras(now);
    fire(c->cameraCheckTimer());
    QCOMPARE(lists.count(), sent ? 1 : 0);
    if (sent) {
        const QJsonArray list = lists.first().first().toJsonArray();
        QCOMPARE(list.size(), now.size());
        for (int i = 0; i < now.size(); ++i) {
            QCOMPARE(list.at(i).toObject().value("deviceId").toString(), now.at(i));
            QCOMPARE(list.at(i).toObject().value("deviceName").toString(), "Camera " + now.at(i));
        }
    }
    // The open camera is not touched by a list check.
    QVERIFY(journal.opened.isEmpty());
}

void TestCameraCount::sameChoiceChangesNothing()
{
    Journal journal;
    QStringList stored;
    LmHandleCameraImageController::Options options;
    // Replaces the writing of the settings with a list in the test. The lambda refers to that
    // list, which is therefore declared before the controller and outlives it.
    options.storeDefault = [&stored](const QString& id) { stored.append(id); };
    std::unique_ptr<LmHandleCameraImageController> c(makeController(&journal, {"a", "b"}, {1}, options));
    c->slotRefreshCameraList();
    c->slotComboBoxIndexChanged("b");
    QCOMPARE(journal.opened, QStringList{"b"});
    QVERIFY(c->captureTimer()->isActive());
    QCOMPARE(c->captureTimer()->interval(), 3000);
    // Choosing the camera that is already open must neither reopen nor close it, as a restart
    // would interrupt the capturing.
    c->slotComboBoxIndexChanged("b");
    QCOMPARE(journal.opened, QStringList{"b"});
    QCOMPARE(journal.closed, 0);
    // Another camera closes the first.
    c->slotComboBoxIndexChanged("a");
    QCOMPARE(journal.opened, (QStringList{"b", "a"}));
    QCOMPARE(journal.closed, 1);
    QCOMPARE(c->currentDeviceId(), QString("a"));
    // The settings are written later, from the event loop.
    QVERIFY(stored.isEmpty());
    // QTRY runs the event loop that delivers the delayed writes. The list holds "b" once although
    // it was chosen twice, so the repeated choice was not stored either.
    QTRY_COMPARE(stored, (QStringList{"b", "a"}));
}

void TestCameraCount::choiceWithoutCameras()
{
    Journal journal;
    QStringList stored;
    LmHandleCameraImageController::Options options;
    options.storeDefault = [&stored](const QString& id) { stored.append(id); };
    std::unique_ptr<LmHandleCameraImageController> c(makeController(&journal, {}, {1}, options));
    c->slotRefreshCameraList();
    // An id missing from the current list opens nothing, starts no timer and leaves the current id
    // empty.
    c->slotComboBoxIndexChanged("a");
    QVERIFY(journal.opened.isEmpty());
    QVERIFY(c->currentDeviceId().isEmpty());
    QVERIFY(!c->captureTimer()->isActive());
    // The camera comes back: the next list's choice opens it.
    c->findChild<FakeCamera*>()->setCameras({"a"});
    fire(c->cameraCheckTimer());
    // The same id as before, now accepted: the refused choice must not have been remembered as
    // current, or this call would count as a repetition and open nothing.
    c->slotComboBoxIndexChanged("a");
    QCOMPARE(journal.opened, QStringList{"a"});
    // A single entry, so the refused choice did not reach the settings.
    QTRY_COMPARE(stored, QStringList{"a"});
}

void TestCameraCount::captureCounts()
{
    Journal journal;
    LmHandleCameraImageController::Options options;
    // Shortens the 3000 ms that sameChoiceChangesNothing sees as the default.
    options.captureIntervalMs = 5;
    // Does nothing, so that the choice made here does not end up in the shared settings.
    options.storeDefault = [](const QString&) {};
    std::unique_ptr<LmHandleCameraImageController> c(makeController(&journal, {"a"}, {3, 5, 2}, options));
    QSignalSpy counts(c.get(), &LmHandleCameraImageController::sigCheckWorkUserCount);
    c->slotRefreshCameraList();
    // No camera open: the timer has nothing to capture.
    c->slotImageTimeOut();
    QCOMPARE(journal.captures, 0);
    c->slotComboBoxIndexChanged("a");
    QCOMPARE(c->captureTimer()->interval(), 5);
    // At least three, since the timer goes on and more counts may arrive before the check; the
    // first three alone are compared.
    QTRY_VERIFY_WITH_TIMEOUT(counts.count() >= 3, kPatience);
    QCOMPARE(counts.at(0).first().toInt(), 3);
    QCOMPARE(counts.at(1).first().toInt(), 5);
    QCOMPARE(counts.at(2).first().toInt(), 2);
    // The pictures went to the detector in memory: the program folder got nothing.
    QVERIFY(!QDir(QCoreApplication::applicationDirPath() + "/data/LmAi").exists());
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/checkWork.png"));
}

void TestCameraCount::noDetector()
{
    Journal journal;
    LmHandleCameraImageController::Options options;
    options.storeDefault = [](const QString&) {};
    std::unique_ptr<LmHandleCameraImageController> c(makeController(&journal, {"a"}, {}, options));
    QVERIFY(!c->canCountFaces());
    QSignalSpy counts(c.get(), &LmHandleCameraImageController::sigCheckWorkUserCount);
    c->slotRefreshCameraList();
    c->slotComboBoxIndexChanged("a");
    // No event loop runs between the two calls, so the real timer cannot add a capture and the
    // number is exactly 2.
    fire(c->captureTimer());
    fire(c->captureTimer());
    QCOMPARE(journal.captures, 2);
    // Without a detector no count is sent, not even 0, which a receiver could not tell from an
    // empty room.
    QCOMPARE(counts.count(), 0);
}

// OpenCV comes with the first detector, not with the panels.
void TestCameraCount::cascadeOnBlankFrame()
{
    QTemporaryDir cache;
    // Meaningful only before create() below, which brings the library in.
    QVERIFY(!LmLazyLibrary::isLoaded("libopencv_core"));
    // An empty model path asks for the packaged cascade.
    std::unique_ptr<LmFaceDetector> detector = LmFaceDetection::create(QString(), cache.path());
    QVERIFY(detector);
    QVERIFY(LmLazyLibrary::isLoaded("libopencv_core"));
    QCOMPARE(detector->kind(), QString("cascade"));
    QImage blank(320, 240, QImage::Format_RGB32);
    // One flat grey has no edges or contrast that a cascade could take for a face.
    blank.fill(QColor(128, 128, 128));
    QCOMPARE(detector->countFaces(blank), 0);
    // The real detector answers 0 for a null picture, while the fake answers -1.
    QCOMPARE(detector->countFaces(QImage()), 0);
    // Nothing is copied without a model.
    QVERIFY(QDir(cache.path()).entryList(QDir::Files).isEmpty());
}

void TestCameraCount::modelFallsBack_data()
{
    QTest::addColumn<QString>("model"); // "missing" or "broken"
    QTest::newRow("missing model file") << "missing";
    QTest::newRow("broken model file") << "broken";
}

void TestCameraCount::modelFallsBack()
{
    QFETCH(QString, model);
    QTemporaryDir files;
    const QString path = files.filePath("face.onnx");
    if (model == QLatin1String("broken")) {
        // The file is closed at the end of this block, which writes the text to disk before
        // create() reads it. In the "missing" row the path stays without a file.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no network at all");
    }
    // Has to be announced before the call that warns. It is a check as well: the test fails if no
    // matching warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("face cascade"));
    std::unique_ptr<LmFaceDetector> detector = LmFaceDetection::create(path, files.filePath("cache"));
    QVERIFY(detector);
    QCOMPARE(detector->kind(), QString("cascade"));
}

void TestCameraCount::noCascadeNoDetector()
{
    QTemporaryDir cache;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("faces are not counted"));
    // The third argument names another cascade file. With neither model nor cascade the result is
    // a null pointer, which the controller accepts as "cannot count".
    QVERIFY(!LmFaceDetection::create(QString(), cache.path(), cache.filePath("no-cascade.xml")));
}

void TestCameraCount::panelLargestCount()
{
    LmCheckWorkNumWgt panel;
    panel.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(panel.size(), QSize(396, 216));
    QCOMPARE(panel.countLabel()->text(), QString("考勤人数: 0"));
    const QList<int> counts{3, 5, 2};
    // The panel keeps the largest count so far: after 3 and 5 a count of 2 still shows 5, so
    // people who are out of view for one picture are not lost.
    const QStringList shown{"考勤人数: 3", "考勤人数: 5", "考勤人数: 5"};
    for (int i = 0; i < counts.size(); ++i) {
        panel.slotRecvCurCheckWorkCount(counts.at(i));
        QCOMPARE(panel.countLabel()->text(), shown.at(i));
    }
}

void TestCameraCount::panelDefaultCamera_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opened");
    QTest::newRow("no default") << "" << 0 << "cam0";
    QTest::newRow("default present") << "cam1" << 1 << "cam1";
    // A stored camera that is not connected falls back to the first in the list.
    QTest::newRow("default gone") << "cam9" << 0 << "cam0";
    // Ids are compared with case, so "CAM1" does not match "cam1" and counts as gone.
    QTest::newRow("case differs") << "CAM1" << 0 << "cam0";
}

void TestCameraCount::panelDefaultCamera()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, opened);
    setSetting(QStringLiteral("defaultDevId"), stored);
    Journal journal;
    // The callback is expected on this thread. Should it come on the camera thread instead, the
    // atomic keeps the read below defined and the comparison reports the wrong thread.
    std::atomic<QThread*> storedOn{nullptr};
    LmHandleCameraImageController::Options options;
    options.captureIntervalMs = 5;
    options.storeDefault = [&storedOn](const QString& id) {
        storedOn = QThread::currentThread();
        setSetting(QStringLiteral("defaultDevId"), id);
    };
    auto* panel = new LmCheckWorkNumWgt;
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy chosen(panel, &LmCheckWorkNumWgt::sigComboBoxIndexChanged);
    panel->initThread(makeController(&journal, {"cam0", "cam1"}, {4}, options));
    // The list comes from the camera thread and is delivered by the event loop that QTRY runs.
    QTRY_COMPARE_WITH_TIMEOUT(panel->chooser()->count(), 2, kPatience);
    QCOMPARE(panel->chooser()->itemText(1), QString("Camera cam1"));
    QCOMPARE(panel->chooser()->currentIndex(), index);
    // Filling the chooser and setting its index must add up to one choice; a second signal would
    // open a camera that is not wanted.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), opened);
    // The controller opened it on its thread and stored the choice on this one.
    QTRY_VERIFY_WITH_TIMEOUT(storedOn.load() != nullptr, kPatience);
    QCOMPARE(storedOn.load(), QThread::currentThread());
    // The camera in use replaces the stored one: in the row "default gone", "cam9" becomes "cam0".
    QCOMPARE(setting(QStringLiteral("defaultDevId")), opened);
    QTRY_COMPARE_WITH_TIMEOUT(panel->countLabel()->text(), QString("考勤人数: 4"), kPatience);
    // Deleted before the journal is read: this ends the camera thread, which writes the journal's
    // plain fields without a lock.
    delete panel;
    QCOMPARE(journal.opened, QStringList{opened});
    QVERIFY(journal.lastThread != QThread::currentThread());
}

void TestCameraCount::panelNoCamera()
{
    Journal journal;
    LmCheckWorkNumWgt panel;
    panel.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy chosen(&panel, &LmCheckWorkNumWgt::sigComboBoxIndexChanged);
    panel.initThread(makeController(&journal, {}));
    QTRY_COMPARE_WITH_TIMEOUT(panel.noteLabel()->text(), QString("未找到摄像头，请连接摄像头"), kPatience);
    QCOMPARE(panel.chooser()->count(), 0);
    // With an empty list there is nothing to choose, so the controller is not asked to open
    // anything.
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(panel.countLabel()->text(), QString("考勤人数: 0"));
    panel.show();
    QVERIFY(panel.grab().save(LmTestPaths::testBuildDir("/checkwork_count_nocamera.png")));
}

void TestCameraCount::panelNoFaceCounting()
{
    Journal journal;
    LmCheckWorkNumWgt panel;
    panel.setAttribute(Qt::WA_DeleteOnClose, false);
    panel.initThread(makeController(&journal, {"cam0"}, {}));
    // Compared without waiting: the note is set within initThread, before any camera list can
    // arrive.
    QCOMPARE(panel.noteLabel()->text(), QString("人脸计数不可用"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.chooser()->count(), 1, kPatience);
    // Checked again because the arriving list also touches the chooser and must not clear the
    // note.
    QCOMPARE(panel.noteLabel()->text(), QString("人脸计数不可用"));
}

void TestCameraCount::panelWheel()
{
    LmCheckWorkNumWgt panel;
    panel.setAttribute(Qt::WA_DeleteOnClose, false);
    QJsonArray cameras;
    for (int i = 0; i < 3; ++i)
        cameras.append(QJsonObject{{"deviceId", QString("cam%1").arg(i)}, {"deviceName", QString("Camera %1").arg(i)}});
    // Calls the slot directly, so the list is in place with neither a controller nor a second
    // thread.
    panel.slotUpdateCameraList(cameras);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Created after the list was filled, so the first automatic choice is not counted.
    QSignalSpy chosen(&panel, &LmCheckWorkNumWgt::sigComboBoxIndexChanged);
    QComboBox* chooser = panel.chooser();
    // One notch down, up and down again. Were the wheel obeyed, the index would go 1, 0, 1 and end
    // at 1, so the odd number of steps makes index 0 a real proof.
    for (int delta : {-120, 120, -120}) {
        QWheelEvent wheel(QPointF(20, 10), chooser->mapToGlobal(QPoint(20, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(chooser, &wheel);
    }
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(chosen.count(), 0);
    // A pick by the teacher is passed on.
    emit chooser->activated(2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), QString("cam2"));
    QVERIFY(panel.grab().save(LmTestPaths::testBuildDir("/checkwork_count.png")));
}

void TestCameraCount::panelStopsThreads()
{
    Journal journal;
    LmHandleCameraImageController::Options options;
    options.captureIntervalMs = 5;
    options.storeDefault = [](const QString&) {};
    auto* panel = new LmCheckWorkNumWgt;
    QPointer<LmHandleCameraImageController> controller = makeController(&journal, {"cam0"}, {2}, options);
    panel->initThread(controller);
    // A shown count proves that the camera was opened and that its thread is at work before the
    // closing starts.
    QTRY_COMPARE_WITH_TIMEOUT(panel->countLabel()->text(), QString("考勤人数: 2"), kPatience);
    // Kept now, as the controller will be gone when the threads are compared.
    QThread* cameraThread = controller->thread();
    QVERIFY(cameraThread != QThread::currentThread());
    // Closing through the prompt, as the teacher does.
    QSignalSpy closing(panel, &LmCheckWorkNumWgt::sigClose);
    QTest::mouseClick(panel->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    auto* prompt = panel->findChild<LmSaveRecordWgt*>();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->findChild<QLabel*>("lblTip")->text(), QString("确定关闭考勤?"));
    QCOMPARE(prompt->findChild<QPushButton*>("btnCancel")->text(), QString("取消"));
    auto* ok = prompt->findChild<QPushButton*>("btnSave");
    QCOMPARE(ok->text(), QString("确定"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // Confirming only emits the signal; the panel lives on until its owner deletes it.
    QCOMPARE(closing.count(), 1);
    delete panel;
    // The controller and its camera went on the camera thread, which has ended.
    QVERIFY(!controller);
    // Compares the addresses only; the thread object may be gone by now and must not be used.
    QCOMPARE(journal.deletedOn, cameraThread);
    // Exactly one close for the one camera opened, even though the panel was deleted while
    // capturing.
    QCOMPARE(journal.closed, 1);
}

// A panel closed as soon as it opened: the camera thread may not have run
// at all. Nothing it was handed is lost (the sanitizer build checks for
// leaks), and the camera's list check runs on the camera thread.
void TestCameraCount::panelClosedAtOnce()
{
    // Whether the thread gets to run before the deletion depends on timing, so many rounds are
    // made to meet both cases.
    for (int i = 0; i < 30; ++i) {
        Journal journal;
        LmHandleCameraImageController::Options options;
        options.storeDefault = [](const QString&) {};
        auto* panel = new LmCheckWorkNumWgt;
        QPointer<LmHandleCameraImageController> controller = makeController(&journal, {"cam0"}, {1}, options);
        panel->initThread(controller);
        // Only the first round waits until the camera thread runs; the others go straight to the
        // deletion, which is the case under test.
        if (i == 0) {
            QTimer* check = controller->cameraCheckTimer();
            // A timer has to be started on the thread it belongs to, so it must have moved
            // together with the controller.
            QCOMPARE(check->thread(), controller->thread());
            QTRY_VERIFY_WITH_TIMEOUT(check->isActive(), kPatience);
        }
        delete panel;
        // Null right after the delete: the panel's destructor waits for the controller's end and
        // leaves nothing to a later event.
        QVERIFY(!controller);
    }
}

QTEST_MAIN(TestCameraCount)
#include "tst_cameracount.moc"
