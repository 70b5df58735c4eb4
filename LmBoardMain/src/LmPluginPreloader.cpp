#include "LmPluginPreloader.h"

#include <QFile>

#include <dlfcn.h>

LmPluginPreloader::LmPluginPreloader(const QStringList& paths) : m_paths(paths)
{
    m_worker = std::thread([this] { run(); });
}

LmPluginPreloader::~LmPluginPreloader()
{
    m_worker.join();
}

void LmPluginPreloader::run()
{
    for (const QString& path : m_paths) {
        // The flags the framework's loader uses, so that its own load finds
        // the file linked already; the handle is kept.
        const bool linked = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
        std::lock_guard<std::mutex> guard(m_lock);
        m_linked.append(linked);
        ++m_done;
        m_progress.notify_all();
    }
}

bool LmPluginPreloader::waitFor(const QString& path)
{
    const int index = m_paths.indexOf(path);
    if (index < 0)
        return true;
    std::unique_lock<std::mutex> guard(m_lock);
    m_progress.wait(guard, [this, index] { return m_done > index; });
    return m_linked.at(index);
}
