// The board's log file: every message lands in it with its kind, the
// previous handler still gets it, and the file is rotated by size.

#include "LmBoardLog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList g_passedOn;

void recordingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_passedOn << message;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class tst_BoardLog : public QObject
{
    Q_OBJECT
private slots:
    void writesAndRotates()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("logs");
        const QtMessageHandler before = qInstallMessageHandler(recordingHandler);
        QVERIFY(LmBoardLog::install(folder, 400, 2));
        QCOMPARE(LmBoardLog::filePath(), QDir(folder).absoluteFilePath("board.log"));

        qWarning() << "first line";
        QVERIFY(readAll(folder + "/board.log").contains("warning: first line"));
        QCOMPARE(g_passedOn, QStringList{"first line"});

        for (int i = 0; i < 60; ++i)
            qDebug().noquote() << "message number" << i;
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"board.1.log", "board.2.log", "board.log"}));
        for (const QString& f : files)
            QVERIFY2(QFileInfo(folder + "/" + f).size() < 400 + 100, qPrintable(f));
        // The newest lines are in the current file, the older ones before it.
        QVERIFY(readAll(folder + "/board.log").contains("message number 59") ||
                readAll(folder + "/board.1.log").contains("message number 59"));
        QVERIFY(!readAll(folder + "/board.2.log").contains("message number 59"));
        QVERIFY(!readAll(folder + "/board.2.log").contains("first line")); // the oldest went
        QCOMPARE(g_passedOn.size(), 61);
        qInstallMessageHandler(before);
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("logs"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        QVERIFY(!LmBoardLog::install(dir.filePath("logs")));
    }
};

QTEST_GUILESS_MAIN(tst_BoardLog)
#include "tst_boardlog.moc"
