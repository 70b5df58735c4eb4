#pragma once

#include "AiImageInfo.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <memory>

class LmAiObjectPrivate;

// Records of the box kept per kind: the setting "ai" / "maxRecords" (default
// 200). A report's persons beyond it are left out, and the picture store
// keeps the newest records up to it.
constexpr int kDefaultRecordLimit = 200;
int lmAiRecordLimit();
class LmNetworkAdapterSource;

// The board's link to the AI camera box: a callback server with the one
// route "/ai/callback" on the chosen local adapter's address, the
// registration of that address with the box (repeated until the box accepts
// it), the box's commands, and the decoded callbacks handed on by signal.
// The box address is the setting "ai" / "url" (an IPv4 address, optionally
// with a port), read at every request. Lives on the GUI thread.
class LmAiObject : public QObject
{
    Q_OBJECT
public:
    // The callback server's limits, settings of the group "ai":
    // "callbackMaxConnections", "callbackIdleSeconds" (a connection without
    // a request is closed) and "callbackRequestSeconds" (a request not whole
    // by then is answered 408 and closed).
    static constexpr int DefaultCallbackMaxConnections = 16;
    static constexpr int DefaultCallbackIdleSeconds = 30;
    static constexpr int DefaultCallbackRequestSeconds = 60;

    struct Timing
    {
        int retryIntervalMs = 5000;  // between registrations after a refusal
        int requestTimeoutMs = 5000; // a box request that takes longer is refused
    };

    explicit LmAiObject(QObject* parent = nullptr);
    // The callback address is chosen from the adapters of source.
    LmAiObject(const LmNetworkAdapterSource& source, const Timing& timing, QObject* parent = nullptr);
    ~LmAiObject() override;

    // true after construction and after an accepted registration; false once
    // the setting is found empty or unusable, the registration refused, or no
    // callback server could be started.
    bool isRegistered() const;

    // "http://<address>:<port>/ai/callback", or empty without a server.
    QString callbackAddress() const;
    // The address of the last registration attempt ("/server/v1/flush");
    // its host is the only sender whose callbacks are taken.
    QUrl boxRegistrationUrl() const;

    void checkWorkAttendBegin();
    void checkWorkAttendEnd();
    void getSelectionUrl(const int& randomSize);

public slots:
    // One registration attempt; also run by the retry timer.
    void updateUrl();

    // Between two registration attempts after a refusal.
    int retryIntervalMs() const;

signals:
    // The outcome of each registration attempt: accepted, or why not (the
    // network's error, or what the box answered), retried after
    // retryIntervalMs().
    void sigRegistration(bool accepted, const QString& problem);
    void sigRecvCurImgData(const QMap<qint64, AiImageInfo>& curImgMap);
    void sigSelectUserImgData(const QMap<qint64, AiImageInfo>& curImgMap);
    void sigRecvCheckWorkUserData(const QMap<qint64, AiImageInfo>& curImgMap);

private:
    const std::unique_ptr<LmAiObjectPrivate> d;
};
