#ifndef LMQTROCONTROLLER_H
#define LMQTROCONTROLLER_H

#include "LmControllerGlobal.h"

#include <QJsonObject>
#include <QObject>

class LmQtROControllerPrivate;

// Message channel between the board's processes (tab, prepare, classing) of
// one user. Every endpoint joins one bus: the first endpoint listens on the
// channel's local socket and relays, the others connect to it; when the
// relaying process ends, the remaining endpoints elect a new one. A message
// sent by one endpoint reaches every other endpoint (never the sender).
//
// Wire format: one compact JSON object per line (UTF-8, "\n" terminated).
// A message context travels as {"receiver":i,"sender":i,"command":i,"data":{..}}.
class LMCONTROLLER_EXPORT LmQtROController : public QObject
{
    Q_OBJECT
public:
    // Three integers and a JSON object; what the integers mean is agreed
    // between sender and receiver.
    struct MsgContext
    {
        int receiver = 0;
        int sender = 0;
        int command = 0;
        QJsonObject data;

        bool isValid() const { return valid; }
        bool valid = true;
    };

    // name: the channel; empty takes defaultChannelName().
    explicit LmQtROController(const QString& name = QString(), QObject* parent = nullptr);
    ~LmQtROController() override;

    // The process-wide endpoint on the default channel (created on first use).
    static LmQtROController* getInstance();
    // Local-socket path of the user's default channel: the user's runtime
    // folder + "/lmboard-ro-" + application name.
    static QString defaultChannelName();
    QString channelName() const;

    static QJsonObject toJson(const MsgContext& context);
    // Reads a received message; a text that is not such an object answers a
    // context whose isValid() is false.
    static MsgContext getMsgContext(const QString& message);

    // Joins the bus now (sendMsg joins on its own); true when connected or
    // relaying.
    bool start();
    bool isConnected() const;
    bool isRelay() const;
    int peerCount() const;

    // Bytes written to an endpoint that it has not read yet. One that falls
    // this far behind (it never reads) is dropped, not buffered without end;
    // 0 restores the default.
    static constexpr qint64 DefaultMaxPeerBacklog = 16 * 1024 * 1024;
    void setMaxPeerBacklog(qint64 bytes);

    // Waits until what was sent has left this endpoint (a process that ends
    // right after sending calls it), at most msecs; true when nothing is
    // left to write.
    bool flushSent(int msecs);

public slots:
    // A text that is a JSON object goes as it is; any other text goes as
    // {"text": text}. Answers false for nothing to send.
    bool sendMsg(const QString& message);
    bool sendMsg(const QJsonObject& message);
    bool sendMsg(const LmQtROController::MsgContext& context);

signals:
    // A message from another endpoint, as compact JSON text.
    void sigRcvServerMsg(const QString& message);
    void sigRcvMsgContext(const LmQtROController::MsgContext& context);
    void sigConnectedChanged(bool connected);

private:
    LmQtROControllerPrivate* d;
};

Q_DECLARE_METATYPE(LmQtROController::MsgContext)

#endif // LMQTROCONTROLLER_H
