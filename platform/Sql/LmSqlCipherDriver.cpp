/*
 * Implements a Qt SQL driver on top of the SQLCipher C API. The driver owns the connection handle,
 * and createResult() hands out result objects that reach that handle through the driver. A result
 * compiles its text in prepare(), then exec() binds the values, steps through all rows and copies
 * them into memory, so that fetching and reading touch only the cache. Statements belong to their
 * results and the connection to the driver, and either may be released first.
 */
#include "LmSqlCipherDriver.h"

// Must stand before the include: the header declares sqlite3_key() only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

class LmSqlCipherDriverPrivate
{
public:
    // Null whenever the connection is closed; close(), the transactions and prepare() test it.
    sqlite3* db = nullptr;
};

namespace {

// A null handle is what sqlite3_open_v2() leaves when it could not allocate one, hence the fixed
// text.
QString lastMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

// Runs one statement to its end and keeps every row: the results of this
// driver are small (lookups), and a cached result can move in both
// directions.
class LmSqlCipherResult : public QSqlResult
{
public:
    explicit LmSqlCipherResult(const LmSqlCipherDriver* driver) : QSqlResult(driver), m_driver(driver) {}
    // Touches only the statement and not the driver, so a result may be destroyed after the
    // connection was closed.
    ~LmSqlCipherResult() override { finish(); }

protected:
    bool reset(const QString& query) override
    {
        return prepare(query) && exec();
    }

    // Compiles the text after dropping the previous statement, rows and columns, so a failure
    // leaves nothing of the old query to read. The record stays empty until exec() fills it.
    bool prepare(const QString& query) override
    {
        finish();
        m_rows.clear();
        m_record.clear();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        sqlite3* db = m_driver->d->db;
        if (!db) {
            setLastError(QSqlError(QStringLiteral("Driver not open"), QString(), QSqlError::ConnectionError));
            return false;
        }
        const void* tail = nullptr;
        // The length is in bytes and includes the terminating zero: "SELECT 1" has 8 characters
        // and gives (8 + 1) * 2 = 18.
        const int rc = sqlite3_prepare16_v2(db, query.constData(), int((query.size() + 1) * sizeof(QChar)),
                                            &m_stmt, &tail);
        if (rc != SQLITE_OK) {
            setLastError(QSqlError(QStringLiteral("Unable to prepare statement"), lastMessage(db),
                                   QSqlError::StatementError, QString::number(rc)));
            finish();
            return false;
        }
        return true;
    }

    // Runs the prepared statement with the currently bound values. It can be called repeatedly
    // after one prepare(): each run resets the statement, binds afresh and replaces the cached
    // rows. The result becomes active only when every row has been read.
    bool exec() override
    {
        m_rows.clear();
        setAt(QSql::BeforeFirstRow);
        setActive(false);
        if (!m_stmt) {
            // Keeps the error of a failed prepare(), which says more than this general one.
            if (lastError().type() == QSqlError::NoError)
                setLastError(QSqlError(QStringLiteral("No statement"), QString(), QSqlError::StatementError));
            return false;
        }
        sqlite3* db = m_driver->d->db;
        // SQLite refuses to bind to a statement that is still being stepped, so the reset comes
        // before any binding.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        const QVector<QVariant> values = boundValues();
        const int params = sqlite3_bind_parameter_count(m_stmt);
        // Checked because SQLite would treat an unbound parameter as NULL without complaint.
        if (params != values.size()) {
            setLastError(QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                   QSqlError::StatementError));
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            int rc = SQLITE_OK;
            if (v.isNull()) {
                // SQLite numbers parameters from 1, the value list from 0.
                rc = sqlite3_bind_null(m_stmt, i + 1);
            } else {
                switch (v.userType()) {
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone at the end
                    // of this case, long before the statement is stepped. The text case below
                    // needs it for the same reason.
                    rc = sqlite3_bind_blob(m_stmt, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::Int:
                case QMetaType::Bool:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                    rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                    break;
                // Types without a case of their own, such as dates, are stored as the text that
                // toString() gives.
                default: {
                    const QString s = v.toString();
                    rc = sqlite3_bind_text16(m_stmt, i + 1, s.constData(), int(s.size() * sizeof(QChar)),
                                             SQLITE_TRANSIENT);
                    break;
                }
                }
            }
            if (rc != SQLITE_OK) {
                setLastError(QSqlError(QStringLiteral("Unable to bind parameters"), lastMessage(db),
                                       QSqlError::StatementError, QString::number(rc)));
                return false;
            }
        }

        const int columns = sqlite3_column_count(m_stmt);
        m_record.clear();
        for (int c = 0; c < columns; ++c) {
            const void* name = sqlite3_column_name16(m_stmt, c);
            m_record.append(QSqlField(QString::fromUtf16(static_cast<const ushort*>(name))));
        }
        setSelect(columns > 0);
        for (;;) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                setLastError(QSqlError(QStringLiteral("Unable to fetch row"), lastMessage(db),
                                       QSqlError::StatementError, QString::number(rc)));
                sqlite3_reset(m_stmt);
                // Rows read before the error are dropped, so a failed run never shows a partial
                // result. The statement itself is kept and can be executed again.
                m_rows.clear();
                return false;
            }
            QVector<QVariant> row(columns);
            for (int c = 0; c < columns; ++c) {
                // SQLite types each value, not each column, so the type is asked anew for every
                // row.
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER:
                    row[c] = qlonglong(sqlite3_column_int64(m_stmt, c));
                    break;
                case SQLITE_FLOAT:
                    row[c] = sqlite3_column_double(m_stmt, c);
                    break;
                case SQLITE_BLOB: {
                    const char* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
                    // A deep copy is needed: SQLite's pointer is valid only until the next step or
                    // reset.
                    row[c] = QByteArray(p, sqlite3_column_bytes(m_stmt, c));
                    break;
                }
                case SQLITE_NULL:
                    row[c] = QVariant();
                    break;
                default: {
                    const void* p = sqlite3_column_text16(m_stmt, c);
                    const int bytes = sqlite3_column_bytes16(m_stmt, c);
                    // The size comes in bytes, the constructor wants characters: 10 bytes make 5
                    // characters.
                    row[c] = QString(static_cast<const QChar*>(p), bytes / int(sizeof(QChar)));
                    break;
                }
                }
            }
            m_rows.append(row);
        }
        // Read at once, since the next changing statement on this connection overwrites the count.
        m_changes = sqlite3_changes(db);
        // Ends the read, so that a finished query holds no lock on the file while its rows are
        // still in use.
        sqlite3_reset(m_stmt);
        setLastError(QSqlError());
        setActive(true);
        return true;
    }

    // Moves to a cached row. An index out of range returns false and leaves the position alone; on
    // an empty result fetchLast() asks for index -1 and fails here too.
    bool fetch(int index) override
    {
        if (index < 0 || index >= m_rows.size())
            return false;
        setAt(index);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rows.size() - 1); }

    QVariant data(int field) override
    {
        // Qt's positions before the first and after the last row are negative, so the first test
        // covers both.
        if (at() < 0 || at() >= m_rows.size() || field < 0 || field >= m_rows.at(at()).size())
            return QVariant();
        return m_rows.at(at()).at(field);
    }
    bool isNull(int field) override { return data(field).isNull(); }
    // Qt takes -1 to mean that the size is unknown or does not apply.
    int size() override { return isSelect() ? m_rows.size() : -1; }
    int numRowsAffected() override { return m_changes; }
    QSqlRecord record() const override { return m_record; }

private:
    void finish()
    {
        if (m_stmt) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }

    const LmSqlCipherDriver* m_driver;
    sqlite3_stmt* m_stmt = nullptr;
    QVector<QVector<QVariant>> m_rows;
    QSqlRecord m_record;
    int m_changes = 0;
};

LmSqlCipherDriver::LmSqlCipherDriver(QObject* parent) : QSqlDriver(parent), d(new LmSqlCipherDriverPrivate) {}

LmSqlCipherDriver::~LmSqlCipherDriver()
{
    close();
}

// Qt acts on these answers: without Transactions it would never call beginTransaction(), and since
// named placeholders are not listed, it rewrites them to question marks before prepare() sees the
// text. QuerySize holds because exec() caches all rows.
bool LmSqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case SimpleLocking:
    case FinishQuery:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

bool LmSqlCipherDriver::open(const QString& db, const QString&, const QString& password, const QString&, int,
                             const QString& options)
{
    if (isOpen())
        close();
    // The option must match a whole entry between semicolons exactly, without spaces around it.
    const bool readOnly = options.split(QLatin1Char(';')).contains(QStringLiteral("QSQLITE_OPEN_READONLY"));
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(db.toUtf8().constData(), &handle, flags, nullptr);
    // The key has to be set before anything reads the file. Its length counts UTF-8 bytes, not
    // characters; with an empty password no key is set and the file is treated as plain SQLite.
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key(handle, key.constData(), key.size());
    }
    if (rc == SQLITE_OK) {
        // The key is only tried on the first read: a wrong key or a file
        // that is no database fails here.
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is read before the close. A failed open usually
        // still yields a handle that must be closed.
        setLastError(QSqlError(QStringLiteral("Error opening database"), lastMessage(handle),
                               QSqlError::ConnectionError, QString::number(rc)));
        sqlite3_close(handle);
        setOpenError(true);
        return false;
    }
    d->db = handle;
    setOpen(true);
    setOpenError(false);
    return true;
}

// Does nothing when already closed, so the destructor and open() may both call it. After a failed
// open() the handle is null and the open error therefore stays set.
void LmSqlCipherDriver::close()
{
    if (!d->db)
        return;
    // Results still alive finalise their statements themselves; close_v2
    // waits for them.
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    setOpen(false);
    setOpenError(false);
}

// The caller owns the result; QSqlQuery takes it over and deletes it.
QSqlResult* LmSqlCipherDriver::createResult() const
{
    return new LmSqlCipherResult(this);
}

// SQLite does not nest transactions, so a second BEGIN before the end of the first returns false.
bool LmSqlCipherDriver::beginTransaction()
{
    return d->db && sqlite3_exec(d->db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LmSqlCipherDriver::commitTransaction()
{
    return d->db && sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LmSqlCipherDriver::rollbackTransaction()
{
    return d->db && sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
}

QStringList LmSqlCipherDriver::tables(QSql::TableType type) const
{
    QStringList out;
    // Only plain tables are listed: a request for views or system tables alone gives an empty
    // list.
    if (!d->db || !(type & QSql::Tables))
        return out;
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))) {
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

QVariant LmSqlCipherDriver::handle() const
{
    // Stored as void*, so callers must ask for value<void*>() and cast; it holds null while the
    // connection is closed.
    return QVariant::fromValue(static_cast<void*>(d->db));
}
