#ifndef LMPLAYERPRIVATE_H
#define LMPLAYERPRIVATE_H

#include <QObject>
#include <QString>

// State shared by every player implementation: the media file and the
// hardware-decoding choice.
class LmPlayerPrivate : public QObject
{
    Q_OBJECT
public:
    explicit LmPlayerPrivate(QObject* parent = nullptr) : QObject(parent) {}

    QString file;
    bool hard = true;
};

#endif // LMPLAYERPRIVATE_H
