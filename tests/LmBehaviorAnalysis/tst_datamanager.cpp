#include <LmBehaviorDataManager.h>
#include <LmMainController.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

AiImageInfo picture(const QString& userId, const QColor& colour, const QString& type = QStringLiteral("snap"))
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    return AiImageInfo{image, type, userId, QString()};
}

QColor colourOf(const QString& file)
{
    return QImage(file).pixelColor(1, 1);
}

} // namespace

// The store is one per process: every test starts from emptied maps and a
// data location of its own.
class TestDataManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addTwice_data();
    void addTwice();
    void existingFileKept_data();
    void existingFileKept();
    void remove_data();
    void remove();
    void behaviourImages();
    void evaluationFiles();
    void checkWorkFiles();
    void firstAddressWins();
    void userNames();
    void folders();
    void unusableLocation_data();
    void unusableLocation();

private:
    LmBehaviorDataManager* store() { return LmBehaviorDataManager::instance(); }
    void add(bool good, qint64 key, const AiImageInfo& info)
    {
        good ? store()->addGoodImage(key, info) : store()->addComeOnImage(key, info);
    }
    QMap<qint64, AiImageInfo> images(bool good) { return good ? store()->goodImages() : store()->comeOnImages(); }
    QMap<QString, QList<qint64>> byUser(bool good)
    {
        return good ? store()->goodImagesByUser() : store()->comeOnImagesByUser();
    }

    std::unique_ptr<QTemporaryDir> m_data;
};

void TestDataManager::init()
{
    m_data.reset(new QTemporaryDir);
    QVERIFY(m_data->isValid());
    const QString path = m_data->path();
    store()->setDataLocation([path]() { return path; });
}

void TestDataManager::cleanup()
{
    for (qint64 key : store()->goodImages().keys())
        store()->removeGoodImage(key);
    for (qint64 key : store()->comeOnImages().keys())
        store()->removeComeOnImage(key);
    store()->clearBehaviorImages();
    store()->clearCheckWork();
    store()->setDataLocation(nullptr);
}

void TestDataManager::addTwice_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("praised") << true;
    QTest::newRow("encouraged") << false;
}

void TestDataManager::addTwice()
{
    QFETCH(bool, good);
    add(good, 11, picture("u1", Qt::red));
    add(good, 11, picture("u1", Qt::blue));
    add(good, 12, picture("u1", Qt::green));
    QCOMPARE(images(good).keys(), (QList<qint64>{11, 12}));
    QCOMPARE(images(good).value(11).image.pixelColor(0, 0), QColor(Qt::blue)); // the map entry is replaced
    QCOMPARE(byUser(good).value("u1"), (QList<qint64>{11, 12}));
    const QString file = m_data->path() + "/LmBehavior/11.png";
    QCOMPARE(colourOf(file), QColor(Qt::red)); // the file is written once
    QVERIFY(images(!good).isEmpty());
}

void TestDataManager::existingFileKept_data()
{
    addTwice_data();
}

void TestDataManager::existingFileKept()
{
    QFETCH(bool, good);
    QVERIFY(QDir().mkpath(m_data->path() + "/LmBehavior"));
    QFile file(m_data->path() + "/LmBehavior/21.png");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier file");
    file.close();
    add(good, 21, picture("u2", Qt::red));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier file"));
}

void TestDataManager::remove_data()
{
    addTwice_data();
}

void TestDataManager::remove()
{
    QFETCH(bool, good);
    const auto removeOne = [this, good](qint64 key) {
        return good ? store()->removeGoodImage(key) : store()->removeComeOnImage(key);
    };
    add(good, 31, picture("u3", Qt::red));
    QVERIFY(!removeOne(99));
    QCOMPARE(images(good).keys(), QList<qint64>{31});
    QCOMPARE(byUser(good).value("u3"), QList<qint64>{31});
    QVERIFY(removeOne(31));
    QVERIFY(images(good).isEmpty());
    QVERIFY(byUser(good).contains("u3")); // an emptied list stays
    QVERIFY(byUser(good).value("u3").isEmpty());
    QVERIFY(QFileInfo::exists(m_data->path() + "/LmBehavior/31.png"));
    QVERIFY(!removeOne(31));
}

void TestDataManager::behaviourImages()
{
    store()->addBehaviorImage(41, picture("a", Qt::red, "headEar"));
    store()->addBehaviorImage(42, picture("b", Qt::red, "standup"));
    store()->addBehaviorImage(43, picture("c", Qt::red, "banddown"));
    store()->addBehaviorImage(44, picture("d", Qt::red, "raisehand"));
    store()->addBehaviorImage(45, picture("e", Qt::red, "HeadEar"));
    QCOMPARE(store()->headEarImages().keys(), QList<qint64>{41});
    QCOMPARE(store()->standUpImages().keys(), QList<qint64>{42});
    QCOMPARE(store()->bandDownImages().keys(), QList<qint64>{43});
    QVERIFY(!QDir(m_data->path() + "/LmBehavior").exists()); // no file for these
    store()->clearBehaviorImages();
    QVERIFY(store()->headEarImages().isEmpty() && store()->standUpImages().isEmpty()
            && store()->bandDownImages().isEmpty());

    // The box's live records are kept up to the record bound, the newest.
    LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("maxRecords"), 3);
    for (qint64 key = 60; key < 65; ++key) {
        store()->addBehaviorImage(key, picture("f", Qt::red, "standup"));
        store()->setCheckWorkUser(key, picture("g", Qt::red, "attend"));
    }
    LmMainController::getInstance()->removeSettings(QStringLiteral("ai"), QStringLiteral("maxRecords"));
    QCOMPARE(store()->standUpImages().keys(), (QList<qint64>{62, 63, 64}));
    QCOMPARE(store()->checkWorkUsers().keys(), (QList<qint64>{62, 63, 64}));
    store()->clearBehaviorImages();
    store()->clearCheckWork();
}

void TestDataManager::evaluationFiles()
{
    add(true, 52, picture("u5", Qt::red));
    add(true, 51, picture("u5", Qt::green));
    add(false, 50, picture("u6", Qt::blue));
    store()->setEvaluationUploaded(51, "https://cloud.example/51.png");
    // A picture whose file went missing is written again.
    QVERIFY(QFile::remove(m_data->path() + "/LmBehavior/50.png"));
    const QString dir = m_data->path() + "/LmBehavior/";
    QCOMPARE(store()->evaluationImageFiles(), (QList<QString>{dir + "52.png", dir + "50.png"}));
    QCOMPARE(colourOf(dir + "50.png"), QColor(Qt::blue));
    // Attendance addresses do not count here.
    store()->setCheckWorkUploaded(52, "https://cloud.example/a52.png");
    QCOMPARE(store()->evaluationImageFiles().size(), 2);
}

void TestDataManager::checkWorkFiles()
{
    store()->setCheckWorkUser(63, picture("s3", Qt::red, "attend"));
    store()->setCheckWorkUser(61, picture("s1", Qt::green, "attend"));
    store()->setCheckWorkUser(62, picture("s2", Qt::blue, "attend"));
    store()->setCheckWorkUploaded(62, "https://cloud.example/62.png");
    store()->setEvaluationUploaded(63, "https://cloud.example/e63.png"); // not an attendance address
    const QString dir = m_data->path() + "/LmBehavior/LmCheckWork/";
    QCOMPARE(store()->checkWorkImageFiles(), (QList<QString>{dir + "61.png", dir + "63.png"}));
    QCOMPARE(colourOf(dir + "61.png"), QColor(Qt::green));
    QVERIFY(!QFileInfo::exists(dir + "62.png"));
    store()->setCheckWorkUser(61, picture("s1-again", Qt::black, "attend"));
    QCOMPARE(store()->checkWorkUsers().value(61).userId, QString("s1-again"));
    QCOMPARE(colourOf(dir + "61.png"), QColor(Qt::green)); // the written file stays
    store()->clearCheckWork();
    QVERIFY(store()->checkWorkUsers().isEmpty());
    QVERIFY(store()->checkWorkUploads().isEmpty());
}

void TestDataManager::firstAddressWins()
{
    store()->setCheckWorkUploaded(71, "first");
    store()->setCheckWorkUploaded(71, "second");
    QCOMPARE(store()->checkWorkUploads().value(71), QString("first"));
    store()->setEvaluationUploaded(72, "first");
    store()->setEvaluationUploaded(72, "second");
    QCOMPARE(store()->evaluationUploads().value(72), QString("first"));
}

void TestDataManager::userNames()
{
    QSignalSpy changed(store(), &LmBehaviorDataManager::sigUserNameChanged);
    QCOMPARE(store()->userName("nobody"), QString());
    store()->setUserName("u8", QString::fromUtf8("王小明"));
    store()->setUserName("u8", QString::fromUtf8("王小明"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toString(), QString("u8"));
    QCOMPARE(store()->userName("u8"), QString::fromUtf8("王小明"));
}

void TestDataManager::folders()
{
    const QString behaviour = m_data->path() + "/LmBehavior";
    QCOMPARE(store()->checkWorkDir(), behaviour + "/LmCheckWork");
    QVERIFY(QDir(behaviour + "/LmCheckWork").exists());
    add(true, 81, picture("u9", Qt::red));
    QVERIFY(store()->removeCheckWorkDir());
    QVERIFY(!QDir(behaviour + "/LmCheckWork").exists());
    QVERIFY(QFileInfo::exists(behaviour + "/81.png"));
    store()->checkWorkDir();
    QVERIFY(store()->removeBehaviorDir());
    QVERIFY(!QDir(behaviour).exists()); // the attendance folder went with it
    QCOMPARE(store()->checkWorkDir(), behaviour + "/LmCheckWork");
    QVERIFY(QDir(behaviour + "/LmCheckWork").exists());
}

void TestDataManager::unusableLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QString("data");
    QTest::newRow("dot") << QString(".");
}

// A data location that is empty or relative would put the folders below
// "/" or the working folder: the store then writes and deletes nothing.
void TestDataManager::unusableLocation()
{
    QFETCH(QString, location);
    const QString work = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_data->path()));
    const QString keep = QDir(location.isEmpty() ? "." : location).absoluteFilePath("LmBehavior/keep.png");
    QVERIFY(QDir().mkpath(QFileInfo(keep).path() + "/LmCheckWork"));
    QFile(keep).open(QIODevice::WriteOnly);
    store()->setDataLocation([location]() { return location; });

    QCOMPARE(store()->behaviorDir(), QString());
    QCOMPARE(store()->checkWorkDir(), QString());
    QVERIFY(!store()->removeBehaviorDir());
    QVERIFY(!store()->removeCheckWorkDir());
    add(true, 91, picture("u10", Qt::red));
    store()->setCheckWorkUser(92, picture("s10", Qt::red, "attend"));
    QCOMPARE(store()->goodImages().keys(), QList<qint64>{91}); // the maps still work
    QVERIFY(store()->evaluationImageFiles().isEmpty());
    QVERIFY(store()->checkWorkImageFiles().isEmpty());
    QVERIFY(QFileInfo::exists(keep));
    QVERIFY(QDir(QFileInfo(keep).path() + "/LmCheckWork").exists());
    QVERIFY(!QFileInfo::exists(QFileInfo(keep).path() + "/91.png"));
    QVERIFY(!QFileInfo::exists("/LmBehavior"));
    QVERIFY(QDir::setCurrent(work));
}

QTEST_MAIN(TestDataManager)
#include "tst_datamanager.moc"
