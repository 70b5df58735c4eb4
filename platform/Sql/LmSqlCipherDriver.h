#pragma once

#include <QSqlDriver>
#include <QSqlResult>

#include <memory>

class LmSqlCipherDriverPrivate;

// The Qt SQL driver "SQLITECIPHER": SQLite files encrypted with SQLCipher.
// The password of the connection is the key; the connect option
// "QSQLITE_OPEN_READONLY" opens the file read-only (and never creates it).
class LmSqlCipherDriver : public QSqlDriver
{
    Q_OBJECT
public:
    explicit LmSqlCipherDriver(QObject* parent = nullptr);
    ~LmSqlCipherDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host,
              int port, const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QVariant handle() const override;

private:
    friend class LmSqlCipherResult;
    std::unique_ptr<LmSqlCipherDriverPrivate> d;
};
