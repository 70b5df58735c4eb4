#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class LmBehaviorHttpControlPrivate;

// The two cloud requests of the behaviour tools: upload of PNG pictures and
// the share page of a report. The gateway address is the application
// property "apiBase" (read once, at construction), the sign-in token the
// property "token". Each request ends in exactly one result signal: success
// only for a JSON reply whose "code" is 200; a network error, any other
// reply, a request that takes longer than the time-out or an "apiBase" that
// is no http or https address is a failure. Nothing is retried.
class LmBehaviorHttpControl : public QObject
{
    Q_OBJECT
public:
    explicit LmBehaviorHttpControl(QObject* parent = nullptr);
    ~LmBehaviorHttpControl() override;

    // Every file that can be read becomes a "files" part of one request.
    void uploadFiles(const QList<QString>& files);
    void setShareJson(const QJsonObject& json);
    // type 1: the attendance share; any other: the class-evaluation share.
    void getQRCode(const int& type);

    // The time a request may take (default 30 s).
    void setTimeout(int milliseconds);

signals:
    void signalUploadFilesInfo(bool bSuccess, QJsonArray jsonData);
    void signalGetQRCodeInfo(bool bSuccess, QString sQRCodeUrl);

private:
    const std::unique_ptr<LmBehaviorHttpControlPrivate> d;
};
