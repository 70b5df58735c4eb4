#ifndef LMTESTUSAGELOG_H
#define LMTESTUSAGELOG_H

// How many lines of the controller's usage log carry a code, and the data
// of the last of them.

#include "LmMainController.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

inline int lmUsageLogCount(int code)
{
    QFile f(LmMainController::usageLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        n += QJsonDocument::fromJson(line).object().value(QStringLiteral("code")).toInt() == code;
    return n;
}

inline QJsonObject lmUsageLogLast(int code)
{
    QFile f(LmMainController::usageLogPath());
    QJsonObject found;
    if (!f.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("code")).toInt() == code)
            found = o.value(QStringLiteral("data")).toObject();
    }
    return found;
}

#endif // LMTESTUSAGELOG_H
