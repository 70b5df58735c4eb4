// The main() of a folder's test program: the first argument names the test
// class to run (its file's topic); the rest are QtTest's own arguments.
// Without a known topic it lists the topics.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const auto& all = LmTestGroup::entries();
    if (argc >= 2) {
        for (const auto& entry : all) {
            if (entry.topic != argv[1])
                continue;
            // The class runs as the program <folder>_<topic> did on its own:
            // that name for messages and settings, QtTest's arguments after it.
            static QByteArray name = QByteArray(LM_TEST_GROUP) + '_' + entry.topic.c_str();
            QCoreApplication::setApplicationName(QString::fromLatin1(name));
            argv[1] = argv[0];
            return entry.run(argc - 1, argv + 1);
        }
        if (std::strcmp(argv[1], "--list") != 0)
            std::fprintf(stderr, "%s: no test class named \"%s\"\n", argv[0], argv[1]);
    } else {
        std::fprintf(stderr, "usage: %s <topic> [QtTest arguments]\n", argv[0]);
    }
    for (const auto& entry : all)
        std::printf("%s\n", entry.topic.c_str());
    return argc >= 2 && std::strcmp(argv[1], "--list") == 0 ? 0 : 2;
}
