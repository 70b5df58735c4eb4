#ifndef LMMEMORYWORKDIR_H
#define LMMEMORYWORKDIR_H

#include <QString>

// The memory board's working files (document folders, recorder frames, sync
// outputs) live in one folder of the current user under the board's data
// folder, readable by that user alone (mode 0700), never in the shared
// temporary tree.
class LmMemoryWorkDir
{
public:
    // "<data folder>/LmMemoryBoard/work"; created with mode 0700 when missing
    // and tightened to 0700 when it exists. Empty when it cannot be made.
    static QString root();
    // A sub-folder of root() (created, mode 0700); empty on failure.
    static QString subDir(const QString& name);
    // Removes everything inside root() without following links out of it;
    // root() itself stays. False when something could not be removed.
    static bool wipe();
    // Removes a folder tree; links are removed as links, never followed.
    static bool removeTree(const QString& path);
};

#endif // LMMEMORYWORKDIR_H
