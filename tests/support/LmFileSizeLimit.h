#ifndef LMFILESIZELIMIT_H
#define LMFILESIZELIMIT_H

// A full disk for the code under test: while an LmFileSizeLimit lives, this
// process writes no file past the given size (a write beyond it fails with
// EFBIG instead of raising SIGXFSZ). Unlike a read-only folder it holds for
// root too, so a test of a failing write runs wherever CI runs.

#include <csignal>
#include <sys/resource.h>

class LmFileSizeLimit
{
public:
    explicit LmFileSizeLimit(rlim_t bytes)
    {
        m_set = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        if (!m_set)
            return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_before;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~LmFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    LmFileSizeLimit(const LmFileSizeLimit&) = delete;
    LmFileSizeLimit& operator=(const LmFileSizeLimit&) = delete;

    // False when the limit could not be set (the test then cannot go on).
    bool isSet() const { return m_set; }

private:
    struct rlimit m_before {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

#endif
