#pragma once

#include <QtCore/QThread>
#include <QtCore/QVector>

// Checks the MD5 digests of files on its own thread, in blocks of 1 MiB,
// reporting progress over all files after each block.
class Md5Check : public QThread
{
    Q_OBJECT
public:
    struct Job
    {
        QString filePath;
        QString md5; // 32 hexadecimal digits, either case
    };

    // Whether a computed digest (lower-case hexadecimal) is the expected
    // one; the expected digest may be written in upper case.
    static bool digestMatches(const QString& computed, const QString& expected);

    explicit Md5Check(QObject* parent = nullptr);
    ~Md5Check() override;

    // The files to check; call while the thread is not running.
    void setJobs(const QVector<Job>& jobs);
    void setFile(const QString& filePath, const QString& md5);

    static constexpr qint64 BlockSize = 1024 * 1024;

signals:
    void checkProgress(qint64 bytesChecked, qint64 bytesTotal);
    void checkedFinished(bool result);

protected:
    void run() override;

private:
    QVector<Job> m_jobs;
};
