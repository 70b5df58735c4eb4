#ifndef LMBOARDLOG_H
#define LMBOARDLOG_H

#include <QString>
#include <QtGlobal>

// The board's own diagnostics: every message of the process goes, with time
// and kind, to "board.log" in the given folder (the data folder's "logs"),
// and on to the handler that was there before (standard error). When the
// file passes maxBytes it becomes "board.1.log" (the older ones move up to
// "board.<keep>.log", the oldest goes) and a new file begins.
namespace LmBoardLog {

bool install(const QString& folder, qint64 maxBytes = 2 * 1024 * 1024, int keep = 3);
// The file written now; empty before install().
QString filePath();

} // namespace LmBoardLog

#endif // LMBOARDLOG_H
