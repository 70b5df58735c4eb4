/*
 * Stores the formula history in a SQLite table and reads it back as maps sorted by time.
 * openDatabase registers a named connection that the other methods look up for themselves, so it
 * has to come first and closeDatabase last. An addition takes a new time, looks for a row of the
 * same plain text and then updates or inserts. Failed statements are logged, and a reading method
 * then returns what it has, often an empty map.
 */
#include "LmMathFileDataManager.h"

#include "LmMainController.h"
#include "LmMathLog.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr char kConnection[] = "math";
// The column order is part of the contract: record() reads svg, mathml and plantext as columns 1
// to 3, and the insert gives its values by position. The table itself does not forbid a repeated
// plantext; the look-up in addRecord prevents it.
constexpr char kCreate[] = "CREATE TABLE IF NOT EXISTS LmMathData ( times INTEGER PRIMARY KEY,svg TEXT NOT NULL,"
                           "mathml TEXT NOT NULL,plantext TEXT NOT NULL);";

// The open connection "math", or an invalid one when no dialog opened it.
QSqlDatabase connection()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnection)))
        return QSqlDatabase();
    // With true, a registered connection that is not open is opened again, so callers still check
    // isOpen afterwards.
    return QSqlDatabase::database(QLatin1String(kConnection), true);
}

bool prepare(QSqlQuery& query, const QString& statement, const char* what)
{
    // SQLite compiles the statement here, so a missing table shows up as a failure to prepare, not
    // to run.
    if (query.prepare(statement))
        return true;
    qCWarning(lmMathLog) << "formula history:" << what << "not prepared:" << query.lastError().text();
    return false;
}

bool run(QSqlQuery& query, const char* what)
{
    if (query.exec())
        return true;
    qCWarning(lmMathLog) << "formula history:" << what << "failed:" << query.lastError().text();
    return false;
}

// The query has to stand on a row. Column 0, the time, is left out because callers use it as the
// map key.
QJsonObject record(const QSqlQuery& query)
{
    return QJsonObject{{QStringLiteral("svg"), query.value(1).toString()},
                       {QStringLiteral("mathml"), query.value(2).toString()},
                       {QStringLiteral("plantext"), query.value(3).toString()}};
}
} // namespace

LmMathFileDataManager::LmMathFileDataManager(QObject* parent) : QObject(parent)
{
    const QString folder = LmMainController::dataDir() + QStringLiteral("/data/LmMathDB/");
    // mkpath also succeeds when the folder is there already. A failure is only logged here;
    // opening the database then reports its own error.
    if (!QDir().mkpath(folder))
        qCWarning(lmMathLog) << "formula history: folder not made:" << folder;
    m_path = folder + QStringLiteral("LmMathData.db");
}

LmMathFileDataManager* LmMathFileDataManager::instance()
{
    // Created at the first call and never deleted, so no destructor runs at exit.
    static LmMathFileDataManager* manager = new LmMathFileDataManager;
    return manager;
}

QString LmMathFileDataManager::databasePath() const
{
    return m_path;
}

bool LmMathFileDataManager::ensureTable()
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    if (!prepare(query, QLatin1String(kCreate), "create"))
        return false;
    return run(query, "create");
}

bool LmMathFileDataManager::openDatabase()
{
    // A connection left from an earlier open is dropped, so every open starts with a fresh one.
    if (QSqlDatabase::contains(QLatin1String(kConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        db.setDatabaseName(m_path);
        // SQLite creates a missing file but not a missing folder, which is why the constructor
        // makes it. After a failure the name stays registered, and the next open or close removes
        // it.
        if (!db.open()) {
            qCWarning(lmMathLog) << "formula history: database not opened:" << m_path << db.lastError().text();
            return false;
        }
    }
    // A file that lost its table (or a new one) gets it back at every open.
    return ensureTable();
}

void LmMathFileDataManager::closeDatabase()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnection)))
        return;
    {
        // false fetches the connection without opening it just to close it. The block ends the
        // handle's life before removeDatabase, which warns about a connection still in use while a
        // handle to it exists.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnection), false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

void LmMathFileDataManager::loadRecords()
{
    // Cleared before anything can fail, so a closed or unreadable database gives an empty history
    // and not the previous one.
    m_cache.clear();
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    if (!prepare(query, QStringLiteral("select * from LmMathData"), "read") || !run(query, "read"))
        return;
    // The select has no order of its own; the map sorts the rows by time as they go in.
    while (query.next())
        m_cache.insert(query.value(0).toLongLong(), record(query));
}

LmMathFileDataManager::Records LmMathFileDataManager::getAllRecords()
{
    loadRecords();
    return m_cache;
}

// Filters here and not with LIKE, which in SQLite ignores the case of ASCII letters and treats %
// and _ as wildcards, both of which may occur in a formula. An empty text matches every row. The
// cache is left alone.
LmMathFileDataManager::Records LmMathFileDataManager::findRecords(const QString& text)
{
    Records found;
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return found;
    QSqlQuery query(db);
    if (!prepare(query, QStringLiteral("select * from LmMathData"), "search") || !run(query, "search"))
        return found;
    while (query.next()) {
        if (query.value(3).toString().contains(text, Qt::CaseSensitive))
            found.insert(query.value(0).toLongLong(), record(query));
    }
    return found;
}

qint64 LmMathFileDataManager::nextTime()
{
    // Times are the rows' keys: an addition in the same millisecond as the
    // last one (or after the clock went back) takes the next free value.
    qint64 time = QDateTime::currentMSecsSinceEpoch();
    QSqlQuery query(connection());
    // On an empty table max() still returns one row, holding NULL, so the clock's time stands.
    // With a newest row of 1500, a clock at 1500 or at 900 gives 1501, and one at 2000 gives 2000.
    if (prepare(query, QStringLiteral("select max(times) from LmMathData"), "time") && run(query, "time") && query.next() &&
        !query.value(0).isNull())
        time = qMax(time, query.value(0).toLongLong() + 1);
    return time;
}

void LmMathFileDataManager::addRecord(const QString& svg, const QString& mathMl, const QString& planText)
{
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return;
    // Set before the look-up because updateRecord takes its time from this member, not from a
    // parameter.
    m_timeText = QString::number(nextTime());
    QSqlQuery find(db);
    if (!prepare(find, QStringLiteral("select * from LmMathData where plantext = :plantext"), "look-up"))
        return;
    find.bindValue(QStringLiteral(":plantext"), planText);
    if (!run(find, "look-up"))
        return;
    if (find.next()) {
        // Ends the read before the same table is written.
        find.finish();
        updateRecord(svg, mathMl, planText);
        return;
    }
    QSqlQuery insert(db);
    if (!prepare(insert, QStringLiteral("insert into LmMathData values (?,?,?,?)"), "insert"))
        return;
    // The values are bound by position and must follow the column order of kCreate.
    insert.addBindValue(m_timeText.toLongLong());
    insert.addBindValue(svg);
    insert.addBindValue(mathMl);
    insert.addBindValue(planText);
    run(insert, "insert");
}

// Relies on addRecord having just set m_timeText. The new time is above every stored key, so it
// collides with no other row and moves the formula to the newest place.
void LmMathFileDataManager::updateRecord(const QString& svg, const QString& mathMl, const QString& planText)
{
    QSqlQuery query(connection());
    if (!prepare(query,
                 QStringLiteral(
                     "update LmMathData set times = :times,svg = :svg,mathml = :mathml where plantext = :plantext"),
                 "update"))
        return;
    query.bindValue(QStringLiteral(":times"), m_timeText.toLongLong());
    query.bindValue(QStringLiteral(":svg"), svg);
    query.bindValue(QStringLiteral(":mathml"), mathMl);
    query.bindValue(QStringLiteral(":plantext"), planText);
    run(query, "update");
}

// A plain text without a row deletes nothing and is no error. The cache keeps the row until
// getAllRecords reads the table again.
void LmMathFileDataManager::deleteRecord(const QString& planText)
{
    QSqlQuery query(connection());
    if (!prepare(query, QStringLiteral("delete from LmMathData where plantext = ?"), "delete"))
        return;
    query.addBindValue(planText);
    run(query, "delete");
}
