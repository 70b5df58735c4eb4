/*
 * Looks up characters and word groups in an encrypted SQLite file and turns the stored JSON into
 * stroke records. Opening sets up one named connection; each lookup then binds its text to a
 * statement prepared on first use. Failed lookups return empty results, so callers see no
 * difference between a closed database and an unknown character. The stroke parsing is static and
 * needs no open database: it takes the JSON texts of a record, checks their sizes, and builds
 * outlines with resampled medians.
 */
#include "LmHanziDatabase.h"

#include "LmChineseLog.h"
#include "LmStrokePathParser.h"

#include <LmMainController.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QVector>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace {
const char* const kConnection = "lm_sql_hanzi_connection";
const char* const kDefaultPassword = "mxtq_yecdo";

QString configuredPassword()
{
    QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("ChineseSub/databasePassword"), QString::fromLatin1(kDefaultPassword))
        .toString();
}

QJsonArray toArray(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // Broken JSON and valid JSON of another kind, such as an object, both end as an empty array,
    // which callers treat as no strokes.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return QJsonArray();
    return doc.array();
}
} // namespace

class LmHanziDatabasePrivate
{
public:
    QSqlDatabase db;
    // Prepared once, run for every lookup.
    std::unique_ptr<QSqlQuery> character;
    std::unique_ptr<QSqlQuery> word;

    // Returns the statement kept in the given slot, preparing it on the first call. After a failed
    // prepare the slot is emptied again, so the next lookup retries instead of running an unusable
    // statement.
    QSqlQuery* prepared(std::unique_ptr<QSqlQuery>& query, const QString& sql)
    {
        if (!query) {
            query.reset(new QSqlQuery(db));
            query->setForwardOnly(true);
            if (!query->prepare(sql)) {
                query.reset();
                return nullptr;
            }
        }
        return query.get();
    }
};

LmHanziDatabase::LmHanziDatabase(QObject* parent) : LmHanziDatabase(defaultFile(), parent) {}

LmHanziDatabase::LmHanziDatabase(const QString& file, QObject* parent)
    : QObject(parent), d(new LmHanziDatabasePrivate)
{
    open(file);
}

LmHanziDatabase::~LmHanziDatabase()
{
    // The statements belong to the connection, so they are released before it closes.
    d->character.reset();
    d->word.reset();
    d->db.close();
}

namespace {
LmHanziDatabase* g_instance = nullptr;
} // namespace

LmHanziDatabase* LmHanziDatabase::instance()
{
    // The application object is the parent and deletes the instance. Qt allows a connection to be
    // used only in the thread that created it, so lookups belong in the thread of the first call.
    if (!g_instance)
        g_instance = new LmHanziDatabase(QCoreApplication::instance());
    return g_instance;
}

LmHanziDatabase* LmHanziDatabase::replaceInstance(LmHanziDatabase* db)
{
    LmHanziDatabase* old = g_instance;
    g_instance = db;
    return old;
}

QString LmHanziDatabase::defaultFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/hanzi/LmHanziDB.db");
}

QString LmHanziDatabase::connectionName()
{
    return QString::fromLatin1(kConnection);
}

void LmHanziDatabase::open(const QString& file)
{
    const QString name = connectionName();
    // The connection name stays registered after a database object is destroyed. A later object
    // takes that connection, reopened if it was closed, and the file argument is then not used.
    if (QSqlDatabase::contains(name)) {
        d->db = QSqlDatabase::database(name, true);
        return;
    }
    // The driver lives in the program folder's sqldrivers/.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());
    d->db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), name);
    d->db.setDatabaseName(file);
    d->db.setUserName(QStringLiteral("tklm"));
    d->db.setPassword(configuredPassword());
    // Name, password and options take effect only when the connection opens, so they are all set
    // before open().
    d->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!d->db.open()) {
        qCDebug(lmChineseLog) << "character database not available:" << file;
        return;
    }
    // The file is only read: its lock is taken once and kept, so a lookup
    // neither locks the file nor checks it for a change again.
    QSqlQuery exclusive(d->db);
    // A refusal is only logged, since lookups work in the normal locking mode too.
    if (!exclusive.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
        qCDebug(lmChineseLog) << "character database locking mode kept";
}

bool LmHanziDatabase::isOpen() const
{
    return d->db.isOpen();
}

LmHanziRecord LmHanziDatabase::lookupCharacter(const QString& ch) const
{
    LmHanziRecord record;
    if (!d->db.isOpen())
        return record;
    QSqlQuery* query = d->prepared(
        d->character, QStringLiteral("SELECT strokes, medians, radical, pinyin, number FROM hanzi WHERE text = ?"));
    if (!query)
        return record;
    // Values bind by position, and each exec starts the count again, so the kept statement takes
    // the new text as its first value.
    query->addBindValue(ch);
    if (!query->exec())
        return record;
    // Should several rows match, the last one wins. The record's text field is not filled in.
    while (query->next()) {
        record.strokes = query->value(0).toByteArray();
        record.medians = query->value(1).toByteArray();
        record.radical = query->value(2).toString();
        record.pinyin = query->value(3).toString();
        record.number = query->value(4).toInt();
    }
    // Ends the read but keeps the statement prepared for the next lookup.
    query->finish();
    // A row beyond what a character can hold is no character.
    if (record.strokes.size() > maxColumnBytes || record.medians.size() > maxColumnBytes
        || record.number < 0 || record.number > maxStrokes || record.radical.size() > 16
        || record.pinyin.size() > 256)
        return LmHanziRecord();
    return record;
}

QString LmHanziDatabase::lookupWordGroup(const QString& word) const
{
    QString result;
    if (!d->db.isOpen())
        return result;
    QSqlQuery* query = d->prepared(d->word, QStringLiteral("SELECT pinyin_group FROM wordgroup WHERE text = ?"));
    if (!query)
        return result;
    query->addBindValue(word);
    if (!query->exec())
        return result;
    while (query->next())
        result = query->value(0).toString();
    query->finish();
    return result;
}

// Puts extra points between neighbouring medians while keeping every original point. From (0,0) to
// (12,16) the length is 20, so n is 5 and four points are added: (2,3), (5,6), (7,10) and (10,13).
// Segments shorter than 8 give n of 0 or 1 and gain none.
QList<QPoint> LmHanziDatabase::resampleMedians(const QList<QPoint>& medians)
{
    QList<QPoint> dense;
    if (medians.isEmpty())
        return dense;
    for (int i = 0; i + 1 < medians.size(); ++i) {
        const QPoint p = medians.at(i);
        const QPoint q = medians.at(i + 1);
        dense.append(p);
        // Widening before the subtraction keeps distant coordinates from overflowing int.
        const double dx = double(q.x()) - p.x();
        const double dy = double(q.y()) - p.y();
        const int n = int(std::sqrt(dx * dx + dy * dy) / 4.0);
        for (int k = 1; k < n; ++k)
            dense.append(QPoint(p.x() + qRound(k * dx / n), p.y() + qRound(k * dy / n)));
    }
    // Each segment adds only its start, so joints are not doubled and the final point must be
    // added here. A single median is returned through this line alone.
    dense.append(medians.last());
    return dense;
}

QList<HanziStroke*> LmHanziDatabase::parseStrokeSet(const QString& strokesJson, const QString& mediansJson)
{
    return parseStrokeSet(strokesJson.toUtf8(), mediansJson.toUtf8());
}

QList<HanziStroke*> LmHanziDatabase::parseStrokeSet(const QByteArray& strokesJson, const QByteArray& mediansJson)
{
    QList<HanziStroke*> result;
    const QJsonArray outlines = toArray(strokesJson);
    const QJsonArray medians = toArray(mediansJson);
    // Counts are checked before anything is built for them: the number of
    // strokes, the points of each median and their coordinates (which
    // decide how many points resampling makes). The medians are read once.
    if (outlines.size() > maxStrokes)
        return result;
    // Sized to the shorter array: surplus medians are ignored, and outlines beyond it get no
    // medians.
    QVector<QList<QPoint>> points(qMin(outlines.size(), medians.size()));
    for (int i = 0; i < points.size(); ++i) {
        const QJsonArray median = medians.at(i).toArray();
        // All limit checks return before the first stroke is allocated, so leaving early frees
        // nothing and never yields a partial set.
        if (median.size() > maxMedianPoints)
            return result;
        points[i].reserve(median.size());
        for (const QJsonValue& v : median) {
            const QJsonArray xy = v.toArray();
            // at() beyond the end gives an undefined value that reads as 0, so an incomplete pair
            // does not fail.
            const QJsonValue x = xy.at(0);
            const QJsonValue y = xy.at(1);
            if (std::fabs(x.toDouble()) > maxCoordinate || std::fabs(y.toDouble()) > maxCoordinate)
                return result;
            points[i].append(QPoint(x.toInt(), y.toInt()));
        }
    }
    for (int i = 0; i < outlines.size(); ++i) {
        auto* stroke = new HanziStroke;
        const QString outline = outlines.at(i).toString();
        // An outline that is too long or does not parse still adds a stroke, without medians or
        // index set, so list positions keep matching the stored stroke order.
        const bool parsed = outline.size() <= maxOutlineLength && parseStrokePath(outline, stroke->outline);
        if (parsed) {
            if (i < points.size())
                stroke->medians = points.at(i);
            stroke->index = i;
            stroke->densePoints = resampleMedians(stroke->medians);
        }
        result.append(stroke);
    }
    return result;
}
