#ifndef LMBOARDPROCESSES_H
#define LMBOARDPROCESSES_H

// The main program as a subprocess of a test: the start window running
// beside the test, and board processes started on the test's behalf ended
// by their ids.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

inline QString lmBoardProgram()
{
    return LmTestPaths::binDir("/LmBoardMain");
}

// The start window, running until the object goes.
struct LmTabProcess
{
    QProcess p;
    QString log;
    // env: the start window's environment (its data folder, its display).
    explicit LmTabProcess(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(lmBoardProgram(), {QStringLiteral("tab")});
    }
    ~LmTabProcess()
    {
        p.kill();
        p.waitForFinished(10000);
    }
    bool waitShown()
    {
        QElapsedTimer t;
        t.start();
        while (!log.contains("total time cost:") && t.elapsed() < 120000 && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(200);
            log += QString::fromLocal8Bit(p.readAll());
        }
        return log.contains("total time cost:");
    }
};

// Board processes whose command line names the given text (started on the
// test's behalf by a board), ended by their ids.
inline void lmEndBoardProcessesNaming(const QString& text)
{
    const QStringList pids = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool ok = false;
        const qint64 id = pid.toLongLong(&ok);
        QFile cmd("/proc/" + pid + "/cmdline");
        if (!ok || id == QCoreApplication::applicationPid() || !cmd.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argv = cmd.readAll().split('\0');
        if (argv.value(0) == lmBoardProgram().toLocal8Bit() && argv.contains(text.toLocal8Bit()))
            ::kill(pid_t(id), SIGKILL);
    }
}

#endif // LMBOARDPROCESSES_H
