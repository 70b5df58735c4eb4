// The test program's folder relative to the source and build trees
// (LM_TEST_FOLDER, the same in every build folder), for LmTestPaths.
#include "LmTestPaths.h"

const char* const LmTestPaths::folder = LM_TEST_FOLDER;
