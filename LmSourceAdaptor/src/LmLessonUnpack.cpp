/*
 * Plans the archive first, then moves each planned file through one atomic state: Waiting,
 * Running, and then Done or Failed. Callers, the tasks that open() hands to runAll() and those of
 * the background worker all go through unpackIndex(), where the thread that wins the change from
 * Waiting to Running does the unpacking. The plan and the name index are filled in open() and only
 * read afterwards, so lookups take no lock; m_mutex covers the end of an unpack and the first
 * error. The registry holds a shared pointer to an unpack until stopFolder() takes it out or a
 * later open() of the same folder replaces it.
 */
#include "LmLessonUnpack.h"

#include "LmParallelDeflate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QVector>

#include <algorithm>

namespace {

QMutex s_registryMutex;
QHash<QString, std::shared_ptr<LmLessonUnpack>> s_registry;

// Different spellings of a folder must give one key: "/tmp/x/" and "/tmp/y/../x" both become
// "/tmp/x". Links are not resolved, so a folder reached through a link has a key of its own.
QString keyOf(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Files a page needs besides its own file are unpacked before the lesson is
// shown; page files and thumbnails may come later.
bool unpackedLater(const QString& name)
{
    return name.startsWith(QLatin1String("sliders/")) || name.startsWith(QLatin1String("thumbnail/"));
}

} // namespace

LmLessonUnpack::~LmLessonUnpack()
{
    stop();
}

std::shared_ptr<LmLessonUnpack> LmLessonUnpack::open(const QString& file, const QString& folder,
                                                     const LmFileSystemUtils::ExtractLimits& limits, QString* error)
{
    std::shared_ptr<LmLessonUnpack> unpack(new LmLessonUnpack);
    unpack->m_folder = keyOf(folder);
    if (!LmFileSystemUtils::planExtract(file, folder, error, limits, &unpack->m_plan))
        return nullptr;
    const int count = unpack->m_plan.size();
    // At least one element, so that an archive without files still gets an array. The loop below
    // gives each state its value before another thread can see it.
    unpack->m_states.reset(new std::atomic_int[size_t(qMax(count, 1))]);
    QVector<int> now;
    for (int i = 0; i < count; ++i) {
        unpack->m_states[size_t(i)] = Waiting;
        unpack->m_index.insert(unpack->m_plan.names.at(i), i);
        if (!unpackedLater(unpack->m_plan.names.at(i)))
            now << i;
    }
    QMutex errorMutex;
    QString firstError;
    // The lambda may use locals by reference because runAll() returns only after its tasks have
    // ended. After a failure, tasks that have not begun are skipped, and the lock keeps the first
    // error recorded.
    const bool ok = LmParallelDeflate::runAll(now.size(), [&](int i) {
        QString why;
        if (unpack->unpackIndex(now.at(i), &why))
            return true;
        QMutexLocker lock(&errorMutex);
        if (firstError.isEmpty())
            firstError = why;
        return false;
    });
    if (!ok) {
        if (error)
            *error = firstError;
        return nullptr;
    }
    // Registered only once the files needed at once are there, so forFolder() does not hand out an
    // unpack that is half prepared or has failed.
    QMutexLocker lock(&s_registryMutex);
    s_registry.insert(unpack->m_folder, unpack);
    return unpack;
}

std::shared_ptr<LmLessonUnpack> LmLessonUnpack::forFolder(const QString& folder)
{
    // An empty path would otherwise stand for the current directory and could match a folder
    // registered there.
    if (folder.isEmpty())
        return nullptr;
    QMutexLocker lock(&s_registryMutex);
    if (s_registry.isEmpty())
        return nullptr;
    return s_registry.value(keyOf(folder));
}

bool LmLessonUnpack::ensureIn(const QString& folder, const QString& name, QString* error)
{
    const std::shared_ptr<LmLessonUnpack> unpack = forFolder(folder);
    return !unpack || !unpack->contains(name) || unpack->ensure(name, error);
}

bool LmLessonUnpack::finishFolder(const QString& folder, QString* error)
{
    const std::shared_ptr<LmLessonUnpack> unpack = forFolder(folder);
    return !unpack || unpack->finish(error);
}

void LmLessonUnpack::stopFolder(const QString& folder)
{
    std::shared_ptr<LmLessonUnpack> unpack;
    {
        // The lock is held only for the removal: stop() joins a thread and may take as long as the
        // files being unpacked, and lookups of other folders should not wait for that.
        QMutexLocker lock(&s_registryMutex);
        unpack = s_registry.take(keyOf(folder));
    }
    if (unpack)
        unpack->stop();
}

bool LmLessonUnpack::unpackIndex(int index, QString* error)
{
    std::atomic_int& state = m_states[size_t(index)];
    int expected = Waiting;
    // Exactly one thread gets past this for a file. A Failed file is not tried again either: the
    // exchange fails, the wait below ends at once and the caller gets false.
    if (state.compare_exchange_strong(expected, Running)) {
        QString why;
        const bool ok = LmFileSystemUtils::unpackPlanned(m_plan, index, &why);
        {
            // The state changes under the mutex that waiters hold while they test it. Without the
            // lock, a change between their test and their sleep would be missed and they could
            // wait forever.
            std::lock_guard<std::mutex> lock(m_mutex);
            state = ok ? Done : Failed;
            if (!ok && m_firstError.isEmpty())
                m_firstError = why;
        }
        m_changed.notify_all();
        if (!ok) {
            qWarning() << "LmLessonUnpack:" << m_plan.names.at(index) << why;
            if (error)
                *error = why;
        }
        return ok;
    }
    // Another thread has it: its result is this one's.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&state] { return state.load() == Done || state.load() == Failed; });
    if (state.load() == Done)
        return true;
    if (error)
        *error = QCoreApplication::translate("LmFileSystemUtils", "The file is damaged or is no board document.");
    return false;
}

bool LmLessonUnpack::ensure(const QString& name, QString* error)
{
    const auto it = m_index.constFind(name);
    if (it == m_index.constEnd()) {
        if (error)
            *error = QCoreApplication::translate("LmFileSystemUtils", "The file is damaged or is no board document.");
        return false;
    }
    if (m_states[size_t(it.value())].load() == Done)
        return true;
    return unpackIndex(it.value(), error);
}

void LmLessonUnpack::startRest(const QStringList& names, std::function<void(const QStringList&)> failed)
{
    // The former worker has to be joined before m_worker is assigned, since assigning to a
    // joinable std::thread ends the process. stop() sets m_stop, so it is cleared again for the
    // new run.
    stop();
    m_stop = false;
    QVector<int> order;
    QVector<bool> listed(m_plan.size(), false);
    // Unknown names and repeats are dropped. With files a, b, c in the plan and names c, x, c, the
    // order becomes 2 and then 0, 1.
    for (const QString& name : names) {
        const int i = m_index.value(name, -1);
        if (i >= 0 && !listed.at(i)) {
            listed[i] = true;
            order << i;
        }
    }
    for (int i = 0; i < m_plan.size(); ++i) {
        if (!listed.at(i))
            order << i;
    }
    // Leaves out what is unpacked, failed or under way. A file can still be taken by ensure()
    // after this, so the worker tests the state again before each one.
    order.erase(std::remove_if(order.begin(), order.end(),
                               [this](int i) { return m_states[size_t(i)].load() != Waiting; }),
                order.end());
    if (order.isEmpty())
        return;
    // The thread uses this without owning it; that holds because the destructor joins it. It has
    // to be a thread of its own, as runAll() blocks until the pool has done the work.
    m_worker = std::thread([this, order, failed]() {
        // Side by side on the packing threads; a failed file does not stop
        // the others (its page says so when it is read).
        LmParallelDeflate::runAll(order.size(), [this, &order](int i) {
            if (!m_stop.load() && m_states[size_t(order.at(i))].load() == Waiting)
                unpackIndex(order.at(i), nullptr);
            return true;
        });
        if (!failed || m_stop.load())
            return;
        QStringList names;
        for (int i = 0; i < m_plan.size(); ++i) {
            if (m_states[size_t(i)].load() == Failed)
                names << m_plan.names.at(i);
        }
        // Posted to the application object, so the callback runs from the event loop of that
        // object's thread and gets copies of the callback and the names.
        if (!names.isEmpty())
            QMetaObject::invokeMethod(QCoreApplication::instance(), [failed, names]() { failed(names); },
                                      Qt::QueuedConnection);
    });
}

bool LmLessonUnpack::finish(QString* error)
{
    // m_stop is not set here, so the worker goes through its whole list before the join returns.
    // The loop then picks up what is left, or everything if no worker was started.
    if (m_worker.joinable())
        m_worker.join();
    bool ok = true;
    for (int i = 0; i < m_plan.size(); ++i) {
        // unpackIndex() stands before "&& ok" so that the remaining files are still unpacked after
        // one has failed.
        if (m_states[size_t(i)].load() != Done)
            ok = unpackIndex(i, nullptr) && ok;
    }
    if (!ok && error) {
        std::lock_guard<std::mutex> lock(m_mutex);
        *error = m_firstError;
    }
    return ok;
}

void LmLessonUnpack::stop()
{
    // The flag is read before each file: one already being unpacked is completed, and the join
    // waits for it.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}
