#pragma once

#include "HanziStroke.h"
#include "LmChineseGlobal.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

// One character of the database: its outlines and medians (JSON texts),
// radical, readings (several: blank-separated, one trailing blank) and
// stroke count. All empty and 0 when there is no such character.
struct LmHanziRecord
{
    QString text;
    QByteArray strokes;
    QByteArray medians;
    QString radical;
    QString pinyin;
    int number = 0;
};

class LmHanziDatabasePrivate;

// Read-only access to the encrypted character database of the program
// folder (data/hanzi/LmHanziDB.db). The password is the setting
// "ChineseSub/databasePassword" of the board's settings file.
class LMCHINESE_EXPORT LmHanziDatabase : public QObject
{
    Q_OBJECT
public:
    // Limits of what a row may hold; anything beyond is a bad row.
    static constexpr int maxStrokes = 64;
    static constexpr int maxMedianPoints = 256;
    static constexpr int maxOutlineLength = 8192;
    static constexpr int maxCoordinate = 4096;
    static constexpr int maxColumnBytes = 256 * 1024;

    explicit LmHanziDatabase(QObject* parent = nullptr);
    // Another database file (same connection name, same password).
    LmHanziDatabase(const QString& file, QObject* parent);
    ~LmHanziDatabase() override;

    // The process-wide database, opened on first use.
    static LmHanziDatabase* instance();
    // Puts another database in its place (null: the program's again, opened
    // on next use); returns the one it replaces (not deleted).
    static LmHanziDatabase* replaceInstance(LmHanziDatabase* db);
    static QString defaultFile();
    static QString connectionName();

    bool isOpen() const;
    LmHanziRecord lookupCharacter(const QString& ch) const;
    QString lookupWordGroup(const QString& word) const;

    // The stroke records of a character, owned by the caller. Malformed JSON
    // or counts beyond the limits give none.
    static QList<HanziStroke*> parseStrokeSet(const QByteArray& strokesJson, const QByteArray& mediansJson);
    static QList<HanziStroke*> parseStrokeSet(const QString& strokesJson, const QString& mediansJson);
    // The medians resampled every 4 glyph units.
    static QList<QPoint> resampleMedians(const QList<QPoint>& medians);

private:
    void open(const QString& file);
    std::unique_ptr<LmHanziDatabasePrivate> d;
};
