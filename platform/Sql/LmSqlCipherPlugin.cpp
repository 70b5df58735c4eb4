/*
 * Gives Qt a new driver, owned by the caller, for the exact name SQLITECIPHER, and null for any
 * other name.
 */
#include "LmSqlCipherDriver.h"

#include <QSqlDriverPlugin>

class LmSqlCipherPlugin : public QSqlDriverPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QSqlDriverFactoryInterface" FILE "LmSqlCipher.json")
public:
    QSqlDriver* create(const QString& name) override
    {
        if (name == QLatin1String("SQLITECIPHER"))
            return new LmSqlCipherDriver;
        return nullptr;
    }
};

#include "LmSqlCipherPlugin.moc"
