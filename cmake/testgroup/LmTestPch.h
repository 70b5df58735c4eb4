// Precompiled header of every test program: the board's common Qt classes,
// all of QtTest, the test's folders (LmTestPaths) and the registry through
// which the test classes of one folder share one program.
//
// QtTest chooses its GUI helpers by QT_GUI_LIB, QT_WIDGETS_LIB and
// QT_NETWORK_LIB, which differ from test to test; the header is made and
// used with them undefined and defines them itself, so one header serves
// every test.
#pragma once

#include <QtTest/qtest_widgets.h>
#include <QtTest/qtest_gui.h>
#include <QtTest/qtest_network.h>
#include <QtTest/QtTest>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>

#include "LmTestPaths.h"

#include <cstring>
#include <string>
#include <vector>

namespace LmTestGroup {

using Runner = int (*)(int argc, char** argv);

struct Entry
{
    std::string topic;
    Runner run;
};

// The name the running class's program had on its own (<folder>_<topic>),
// given to its application object.
inline std::string& programName()
{
    static std::string name;
    return name;
}

inline std::vector<Entry>& entries()
{
    static std::vector<Entry> all;
    return all;
}

// Registers the class of test file <folder>/tst_<topic>.cpp under <topic>.
inline bool add(const char* file, Runner run)
{
    const char* name = std::strrchr(file, '/');
    name = name ? name + 1 : file;
    if (std::strncmp(name, "tst_", 4) == 0)
        name += 4;
    entries().push_back({std::string(name, std::strcspn(name, ".")), run});
    return true;
}

} // namespace LmTestGroup

// A test file's QTEST_*MAIN registers its class under the file's topic
// instead of writing a main(); the folder's program runs
// the class its first argument names, exactly as QtTest's main would.
#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN

#define LM_TEST_GROUP_REGISTER(TestObject, ...)                                          \
    namespace {                                                                         \
    int lmTestGroupRun(int argc, char** argv)                                           \
    {                                                                                   \
        __VA_ARGS__                                                                     \
        TestObject tc;                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                      \
        return QTest::qExec(&tc, argc, argv);                                           \
    }                                                                                   \
    const bool lmTestGroupRegistered = LmTestGroup::add(__FILE__, &lmTestGroupRun); \
    }

#define LM_TEST_GROUP_APP(AppClass, TestObject)               \
    QTest::Internal::callInitMain<TestObject>();              \
    AppClass app(argc, argv);                                 \
    app.setAttribute(Qt::AA_Use96Dpi, true);                  \
    if (!LmTestGroup::programName().empty())                  \
        app.setApplicationName(QString::fromStdString(LmTestGroup::programName()));

#define QTEST_MAIN(TestObject) \
    LM_TEST_GROUP_REGISTER(TestObject, LM_TEST_GROUP_APP(QApplication, TestObject))
#define QTEST_GUILESS_MAIN(TestObject) \
    LM_TEST_GROUP_REGISTER(TestObject, LM_TEST_GROUP_APP(QCoreApplication, TestObject))
#define QTEST_APPLESS_MAIN(TestObject) LM_TEST_GROUP_REGISTER(TestObject, )
