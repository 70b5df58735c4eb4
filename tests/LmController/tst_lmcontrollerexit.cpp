// The controller lives as a child of the application object; destroying the
// application with the scenario's windows built must end cleanly. Board
// processes that end or start at once: what an open wrote later is in the
// settings when the process is gone, and of boards opening one lesson at the
// same moment one holds it.

#include <LmMainController.h>

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class tst_LmControllerExit : public QObject
{
    Q_OBJECT
private slots:
    void applicationGoesWithWindowsBuilt_data();
    void applicationGoesWithWindowsBuilt();
    void openWrittenWhenTheBoardEndsAtOnce_data();
    void openWrittenWhenTheBoardEndsAtOnce();
    void oneLessonOneHolder();
};

namespace {

QProcessEnvironment childEnvironment(const QString& dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMBOARD_DATA_DIR"), dataDir);
    return env;
}

} // namespace

void tst_LmControllerExit::applicationGoesWithWindowsBuilt_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("prepare") << 0;
    QTest::newRow("classing") << 1;
}

void tst_LmControllerExit::applicationGoesWithWindowsBuilt()
{
    QFETCH(int, scenario);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", QString::number(scenario)});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

// A board opens a lesson and ends right after it: through the event loop's
// end (the board's exit, which then ends the process at once) or with its
// controller gone. The lessons opened before and the folder last used are
// in the settings file afterwards.
void tst_LmControllerExit::openWrittenWhenTheBoardEndsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("event loop ends, process ends at once") << QStringLiteral("quit");
    QTest::newRow("controller goes, process ends at once") << QStringLiteral("delete");
}

void tst_LmControllerExit::openWrittenWhenTheBoardEndsAtOnce()
{
    QFETCH(QString, how);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString folder = data.filePath(QStringLiteral("lessons"));
    QVERIFY(QDir().mkpath(folder));
    const QString lesson = folder + QStringLiteral("/Fractions.lmba");
    QFile f(lesson);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // What an older board wrote stays.
    {
        QSettings before(data.filePath(QStringLiteral("config/setting.ini")), QSettings::IniFormat);
        before.setValue(QStringLiteral("system/language"), QStringLiteral("EN"));
        before.setValue(QStringLiteral("RecentLessons/files"), QStringList{folder + QStringLiteral("/Older.lmba")});
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setProcessEnvironment(childEnvironment(data.path()));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-and-end"), lesson, how});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());

    QSettings after(data.filePath(QStringLiteral("config/setting.ini")), QSettings::IniFormat);
    QCOMPARE(after.value(QStringLiteral("RecentLessons/files")).toStringList(),
             (QStringList{lesson, folder + QStringLiteral("/Older.lmba")}));
    QCOMPARE(after.value(QStringLiteral("FileDialog/lastFolder")).toString(), folder);
    QCOMPARE(after.value(QStringLiteral("system/language")).toString(), QStringLiteral("EN"));
}

// Board processes open one lesson at the same moment: one holds it, every
// other one is refused while the holder has it; once it lets go, the next
// one takes it. (The moment is made by holding the list's lock while they
// set out.)
void tst_LmControllerExit::oneLessonOneHolder()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString lesson = data.filePath(QStringLiteral("Shared.lmba"));
    std::vector<std::unique_ptr<QProcess>> boards;
    for (int i = 0; i < 4; ++i) {
        boards.emplace_back(new QProcess);
        boards.back()->setProcessEnvironment(childEnvironment(data.path()));
        boards.back()->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--claim"), lesson});
    }
    auto answer = [](QProcess* board) {
        while (!board->canReadLine()) {
            if (!board->waitForReadyRead(30000))
                return QByteArray("no answer: ") + board->readAllStandardError();
        }
        return board->readLine().trimmed();
    };
    for (auto& board : boards)
        QCOMPARE(answer(board.get()), QByteArray("ready"));
    // The list of open lessons, locked here while the boards set out to
    // claim the lesson: they go on together once it is let go.
    const QByteArray list = QFile::encodeName(data.filePath(QStringLiteral("config/open-lessons.json")));
    QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("config"))));
    for (int round = 0; round < 4; ++round) {
        const int fd = ::open(list.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        for (auto& board : boards)
            board->write("claim\n");
        for (auto& board : boards)
            QVERIFY(board->waitForBytesWritten(5000));
        QTest::qWait(round == 0 ? 300 : 100);
        ::close(fd);
        QStringList answers;
        QProcess* holder = nullptr;
        for (auto& board : boards) {
            const QByteArray said = answer(board.get());
            answers << QString::fromLatin1(said);
            if (said == "claimed" && !holder)
                holder = board.get();
        }
        QVERIFY2(answers.count(QStringLiteral("claimed")) == 1
                     && answers.count(QStringLiteral("refused")) == int(boards.size()) - 1,
                 qPrintable(answers.join(QLatin1Char(' '))));
        holder->write("release\n");
        QCOMPARE(answer(holder), QByteArray("released"));
    }
    for (auto& board : boards) {
        board->closeWriteChannel();
        QVERIFY(board->waitForFinished(20000));
        QCOMPARE(board->exitCode(), 0);
    }
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--open-and-end") == 0) {
        // The board's exit: nothing destroyed on the way out.
        QApplication app(argc, argv);
        LmMainController* c = LmMainController::getInstance();
        c->setLocalFilePath(QString::fromLocal8Bit(argv[2]));
        if (qstrcmp(argv[3], "quit") == 0) {
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            app.exec();
        } else {
            delete c;
        }
        std::fflush(stdout);
        ::_exit(0);
    }
    if (argc == 3 && qstrcmp(argv[1], "--claim") == 0) {
        QApplication app(argc, argv);
        LmMainController* c = LmMainController::getInstance();
        const QString lesson = QString::fromLocal8Bit(argv[2]);
        std::printf("ready\n");
        std::fflush(stdout);
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 1;
        for (QByteArray line = in.readLine().trimmed(); !line.isEmpty(); line = in.readLine().trimmed()) {
            if (line == "claim") {
                std::printf("%s\n", c->claimLessonFile(lesson) ? "claimed" : "refused");
            } else {
                c->releaseLessonFile(lesson);
                std::printf("released\n");
            }
            std::fflush(stdout);
        }
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        auto app = std::make_unique<QApplication>(argc, argv);
        LmMainController* c = LmMainController::getInstance();
        c->setScenarioType(QByteArray(argv[2]).toInt());
        c->initUI();
        c->showMain();
        app.reset(); // the controller and its windows go with it
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_LmControllerExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lmcontrollerexit.moc"
