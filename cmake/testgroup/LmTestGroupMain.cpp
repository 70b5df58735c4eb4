// The main() of a folder's test program: the first argument names the test
// class to run (its file's topic); the rest are QtTest's own arguments.
// Without a known topic it lists the topics. (A program of a single test
// class, LM_TEST_SINGLE, takes no topic.)
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const LmTestGroup::Entry* find(const char* topic)
{
    for (const auto& entry : LmTestGroup::entries()) {
        if (topic && entry.topic == topic)
            return &entry;
    }
    return nullptr;
}

// Runs the class as the program <folder>_<topic> did on its own: under that
// name, with QtTest's arguments.
int run(const LmTestGroup::Entry& entry, int argc, char** argv)
{
    LmTestGroup::programName() = std::string(LM_TEST_GROUP) + '_' + entry.topic;
    return entry.run(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const auto& all = LmTestGroup::entries();
#ifdef LM_TEST_SINGLE
    if (all.size() == 1) {
        LmTestGroup::programName() = LM_TEST_SINGLE;
        return all.front().run(argc, argv);
    }
#endif
    if (argc >= 2) {
        if (const auto* entry = find(argv[1])) {
            // A test that starts its own program again (a case in a child
            // process) names no topic: the child finds it in the environment.
            setenv("LM_TEST_TOPIC", entry->topic.c_str(), 1);
            argv[1] = argv[0];
            return run(*entry, argc - 1, argv + 1);
        }
        if (const auto* entry = find(std::getenv("LM_TEST_TOPIC")))
            return run(*entry, argc, argv);
        if (std::strcmp(argv[1], "--list") != 0)
            std::fprintf(stderr, "%s: no test class named \"%s\"\n", argv[0], argv[1]);
    } else {
        std::fprintf(stderr, "usage: %s <topic> [QtTest arguments]\n", argv[0]);
    }
    for (const auto& entry : all)
        std::printf("%s\n", entry.topic.c_str());
    return argc >= 2 && std::strcmp(argv[1], "--list") == 0 ? 0 : 2;
}
