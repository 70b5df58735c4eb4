// Where a test finds the source tree, the build tree and its own folders.
//
// The folders are known at run time, not compiled into each test: a test's
// object file is then the same in every build folder, and ccache hits in a
// second build folder or another checkout of the tree. Each function appends
// its argument ("/png/x.png") to the folder.
#pragma once

#include <QtCore/QString>

namespace LmTestPaths {

// The source tree.
QString sourceDir(const char* path = "");
// The build tree.
QString buildDir(const char* path = "");
// The build's program folder (bin/): programs and the board's libraries.
QString binDir(const char* path = "");
// The board's plug-in folder (bin/wplugins).
QString pluginDir(const char* path = "");
// The test's folder (tests/<Deliverable>) in the source tree and in the
// build tree.
QString testSourceDir(const char* path = "");
QString testBuildDir(const char* path = "");

// The test's folder relative to both trees; each test program defines it
// (cmake/testgroup/LmTestFolder.cpp).
extern const char* const folder;

} // namespace LmTestPaths
