#ifndef LMBOARDAPPLICATION_H
#define LMBOARDAPPLICATION_H

#include <qtsingleapplication.h>

class QtLocalPeer;

// The main program's application object. Unlike the stock single application
// it claims no identity when constructed: the identity depends on the
// scenario, which is decided after the command line and the running
// processes were examined, and several identities may be probed in turn.
// It also tells the whole application about the space key.
class LmBoardApplication : public QtSingleApplication
{
    Q_OBJECT
public:
    LmBoardApplication(int& argc, char** argv, bool guiEnabled = true);

    // Replaces the peer by a new one for appId (the old one goes with
    // deleteLater); claims nothing yet: the first isRunning() on a free
    // identity claims it for this process.
    void initPeer(const QString& appId);
    bool hasPeer() const;

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void keyPressed(bool isPressed);
};

#endif // LMBOARDAPPLICATION_H
