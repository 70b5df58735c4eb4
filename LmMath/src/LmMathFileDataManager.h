#ifndef LMMATHFILEDATAMANAGER_H
#define LMMATHFILEDATAMANAGER_H

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

// The history of formulas put on the board: one row per plain text with the
// picture path, the MathML and the time of the last addition, in the SQLite
// file "data/LmMathDB/LmMathData.db" of the board's data folder. The
// connection "math" lives while the formula dialog is open.
class LmMathFileDataManager : public QObject
{
    Q_OBJECT
public:
    // Time of the last addition (ms since the epoch) -> {"svg", "mathml", "plantext"}.
    using Records = QMap<qint64, QJsonObject>;

    static LmMathFileDataManager* instance();

    // The database file; its folder is made when missing.
    QString databasePath() const;

    // Opens the connection "math" and makes the table when it is missing.
    bool openDatabase();
    void closeDatabase();

    Records getAllRecords();
    // Rows whose plain text holds text (case-sensitive).
    Records findRecords(const QString& text);
    // Adds a formula, or gives the row of the same plain text the new
    // picture, MathML and time. Every addition gets a time of its own.
    void addRecord(const QString& svg, const QString& mathMl, const QString& planText);
    void deleteRecord(const QString& planText);

private:
    explicit LmMathFileDataManager(QObject* parent = nullptr);
    void loadRecords();
    void updateRecord(const QString& svg, const QString& mathMl, const QString& planText);
    qint64 nextTime();
    bool ensureTable();

    QString m_path;
    QString m_timeText;
    Records m_cache;
};

#endif // LMMATHFILEDATAMANAGER_H
