#ifndef LMSHELLRULES_H
#define LMSHELLRULES_H

#include <QString>
#include <QStringList>

// The main program's decisions that depend only on their inputs, kept apart
// from the start-up so that they can be checked on their own.
namespace LmShellRules {

extern const char* const kVersion; // "2.0.5.0"

// Diagonal of a screen in inches from its physical size in millimetres.
double screenDiagonalInches(double widthMm, double heightMm);
// A classroom panel: 45 inches or more.
bool isBigDiagonal(double inches);

// "<app>_V<version>_yyyy-MM-dd-hh-mm-ss" from the compiler's __DATE__ and
// __TIME__ texts ("MMM dd yyyy", day padded with a blank; "hh:mm:ss").
QString buildIdentity(const QString& appName, const QString& version,
                      const char* compileDate, const char* compileTime);
// Lower-case hex MD5 of the identity immediately followed by the folder.
QString versionHash(const QString& identity, const QString& programFolder);

// The plug-in framework's storage: a folder of the board's own under the
// data folder, the only folder a new build or program folder wipes.
QString frameworkStorageFolder(const QString& dataFolder);
// True when storage may be wiped: it lies strictly inside the data folder
// (after cleaning both paths; symbolic links are not followed).
bool isWipeableStorage(const QString& storage, const QString& dataFolder);

// The argument list as it may be logged: arguments carrying a password are
// replaced by asterisks. args[0] is the program.
QStringList maskedArguments(const QStringList& args);

// The arguments with every relative path made absolute against startFolder,
// the folder the program was started from: a board document, and any other
// argument that names an existing file or folder there. The scenario word
// and arguments carrying a password stay as they are.
QStringList resolveStartArguments(const QStringList& args, const QString& startFolder);

// Plug-in files directly in folder ("*.dll", "*.so"), in directory order.
QStringList pluginFiles(const QString& folder);
// Tab scenario passes: 1 the first (cloud, settings, file dialog, board
// document), 2 the second (login).
bool wantedInTab(const QString& path, int pass);
// The prepare scenario leaves out the classroom-only tools.
bool excludedInPrepare(const QString& path);
// The plug-in's manifest beside its file (<name>.MF) says it starts with
// the teaching board's window ("Plugin-StartsWithWindow: true"): its tools
// are on the window's own toolbar.
bool startsWithWindow(const QString& path);
// The event admin is started with the framework and never loaded again.
bool isEventAdmin(const QString& path);

// A board document path: ends with ".lmba", case ignored.
bool isBoardDocument(const QString& path);
// Eleven characters that read as a non-zero decimal integer.
bool looksLikeAccount(const QString& text);

// Why a start stopped with the given mark, in words for the log.
QString refusalReason(int mark);

} // namespace LmShellRules

#endif // LMSHELLRULES_H
