// The one file of the test programs that knows the source and build folders
// (LM_TEST_PATHS_SOURCE, LM_TEST_PATHS_BUILD); see LmTestPaths.h.
#include "LmTestPaths.h"

namespace LmTestPaths {

namespace {

QString joined(const QString& dir, const char* path)
{
    return dir + QString::fromUtf8(path);
}

} // namespace

QString sourceDir(const char* path)
{
    return joined(QStringLiteral(LM_TEST_PATHS_SOURCE), path);
}

QString buildDir(const char* path)
{
    return joined(QStringLiteral(LM_TEST_PATHS_BUILD), path);
}

QString binDir(const char* path)
{
    return joined(buildDir("/bin"), path);
}

QString pluginDir(const char* path)
{
    return joined(binDir("/wplugins"), path);
}

QString testSourceDir(const char* path)
{
    return joined(sourceDir("/") + QString::fromUtf8(folder), path);
}

QString testBuildDir(const char* path)
{
    return joined(buildDir("/") + QString::fromUtf8(folder), path);
}

} // namespace LmTestPaths
