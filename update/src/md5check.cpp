#include "md5check.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

Md5Check::Md5Check(QObject* parent)
    : QThread(parent)
{
}

Md5Check::~Md5Check()
{
    requestInterruption();
    wait();
}

bool Md5Check::digestMatches(const QString& computed, const QString& expected)
{
    return !computed.isEmpty() && computed.compare(expected, Qt::CaseInsensitive) == 0;
}

void Md5Check::setJobs(const QVector<Job>& jobs)
{
    m_jobs = jobs;
}

void Md5Check::setFile(const QString& filePath, const QString& md5)
{
    m_jobs = {Job{filePath, md5}};
}

void Md5Check::run()
{
    qint64 total = 0;
    for (const Job& job : qAsConst(m_jobs))
        total += qMax<qint64>(QFileInfo(job.filePath).size(), 0);

    qint64 checked = 0;
    bool allOk = true;
    for (const Job& job : qAsConst(m_jobs)) {
        QFile file(job.filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "file open error." << job.filePath;
            allOk = false;
            break;
        }
        QCryptographicHash hash(QCryptographicHash::Md5);
        const qint64 size = file.size();
        qint64 done = 0;
        while (done < size) {
            if (isInterruptionRequested()) {
                emit checkedFinished(false);
                return;
            }
            const QByteArray block = file.read(qMin(BlockSize, size - done));
            if (block.isEmpty())
                break;
            hash.addData(block);
            done += block.size();
            checked += block.size();
            emit checkProgress(checked, total);
        }
        const QString digest = QString::fromLatin1(hash.result().toHex());
        qDebug() << "md5:" << job.filePath << digest << "expected" << job.md5;
        if (!digestMatches(digest, job.md5)) {
            allOk = false;
            break;
        }
    }
    emit checkedFinished(allOk);
}
