#ifndef LMCHEMICAFOLDER_H
#define LMCHEMICAFOLDER_H

#include <QString>

// The pictures of the common equations shipped beside the program
// ("<program>/data/chemica") are copied below the user's data folder
// ("<data>/data/chemica") at the plug-in's start: once a process, on one
// worker thread. A missing folder is copied into a temporary folder that
// is renamed into place, so an interrupted copy leaves no partial folder;
// an existing folder gets the files it lacks, each copied under a temporary
// name first. The application waits for the worker before it quits.
// The shipped folder may hold a stamp file that names its drawing; an
// existing folder whose stamp differs (or that has none) holds pictures of an
// earlier drawing, and gets every shipped file anew.
namespace LmChemicaFolder {
constexpr char kStampName[] = ".drawing";

// Starts the worker unless it ran in this process already; false when it
// was not started.
bool start(const QString& source, const QString& target);
// Waits for a running worker.
void wait();
// The copy itself, on the calling thread; true when the target holds every
// file of the source afterwards.
bool prepare(const QString& source, const QString& target);
// Recursive copy of a folder's files into another; with overwrite, a file
// of the same name is replaced, other files stay. Stops at the first
// failure and returns false.
bool copyDir(const QString& source, const QString& target, bool overwrite);
} // namespace LmChemicaFolder

#endif // LMCHEMICAFOLDER_H
