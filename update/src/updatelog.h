#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The updater's log: one file a run under the data folder's "logs" folder,
// named after the time of its first message, registered in
// "config/upload.ini" (section "system", key "logfiles").
class UpdateLog
{
public:
    static void messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);
    static void install();
    // The path of this run's log file (empty before the first message).
    static QString logFilePath();
    // The line written for one message (without its line end).
    static QString formatLine(QtMsgType type, const QMessageLogContext& context,
                              const QString& message, const QDateTime& when);
    // Closes the file and forgets it, so the next message starts a new one.
    static void resetForTest();
};
