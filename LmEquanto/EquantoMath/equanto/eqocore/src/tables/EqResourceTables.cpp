/*
 * Supplies the library's lookup tables from compiled files among the Qt resources, and builds a
 * table from the built-in lists when its file does not read back whole. Each loader tries the
 * file, warns if a file is there but was rejected, and then calls the builder. The accessors keep
 * one table per process in a function-local static, while the operator automata are new objects
 * that the caller owns. writeResourceTables goes the other way and saves the builders' results in
 * the same formats, so each reader and its writer must change together.
 */
#include "EqResourceTables.h"

#include "EqEntityQueries.h"
#include "EqEntityTable.h"
#include "EqOperatorDictionary.h"
#include "LAuto.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <memory>
#include <vector>

namespace {

const char *const kSymbolFontFile = "dfa.cts";
const char *const kEntityFile = "udfa.cts";
const char *const kCodeNameFile = "unicodeval_ename.cts";
const char *const kOperatorFiles[2] = {"op_by_mml.cts", "op_by_dsr.cts"};

// Qt resource paths begin with ":" and cannot be written, so the writers refuse them before
// opening anything.
bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

void warnDamaged(const QString &path)
{
    qWarning("formula library: the table %s is damaged; the built-in one is used", qPrintable(path));
}

QString tablePath(const char *fileName)
{
    return resourceTablePath(QString::fromLatin1(fileName));
}

} // namespace

// build is called only after load has failed. A missing file is a normal case and passes silently;
// only a file that exists and fails to load gives the warning.
TLKeywordMapString2Long loadKeywordTable(const QString &path, TLKeywordMapString2Long (*build)())
{
    TLKeywordMapString2Long table;
    if (table.load(path) == 0)
        return table;
    if (QFileInfo::exists(path))
        warnDamaged(path);
    return build();
}

QString resourceBinPath()
{
    // The inner arg gives ":/-eqolib" and the outer one appends the folder, giving
    // ":/-eqolib/bin".
    return QStringLiteral("%1/bin").arg(QStringLiteral("%1/-eqolib").arg(QStringLiteral(":")));
}

QString resourceTablePath(const QString &fileName)
{
    // The two-argument arg fills both places in one pass, so a "%1" inside the folder or file name
    // would not be replaced in turn.
    return QStringLiteral("%1/%2").arg(resourceBinPath(), fileName);
}

// --- keyword tables ------------------------------------------------------------------

TLKeywordMapString2Long::TLKeywordMapString2Long()
    : lastKey(QLatin1String(""))
{
}

// names keeps every entry while map keeps one index per name: the list a, b, a gives three names,
// with a -> 2 and b -> 1.
TLKeywordMapString2Long::TLKeywordMapString2Long(const QString *list, int count)
    : lastKey(QLatin1String(""))
{
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.append(list[i]);
        map.insert(list[i], i);
    }
}

TLKeywordMapString2Long::~TLKeywordMapString2Long() = default;

// Not const: each call rewrites lastKey, which save stores and operator== compares, so a table
// that has been searched can differ from a freshly built one.
int TLKeywordMapString2Long::lookup(const QString &name)
{
    const auto it = map.constFind(name);
    if (it == map.constEnd()) {
        lastKey = QLatin1String("");
        return 0;
    }
    lastKey = name;
    // The added 1 keeps 0 free for "absent": the name at index 0 gives 1.
    return it.value() + 1;
}

int TLKeywordMapString2Long::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDataStream in(&file);
    QString key;
    quint32 count = 0;
    in >> key >> count;
    // Every entry takes at least 8 bytes: a count beyond the file is damage.
    if (in.status() != QDataStream::Ok || qint64(count) * 8 > file.size())
        return -1;
    // Everything is read into locals first, and the members are replaced only after the last
    // check, so a failure halfway leaves the table as it was.
    QMap<QString, qint32> readMap;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        qint32 index = 0;
        in >> name >> index;
        if (in.status() != QDataStream::Ok)
            return -1;
        readMap.insert(name, index);
    }
    in >> count;
    // A stored string takes at least its 4-byte length, so a larger count is damage; this is
    // checked before reserve asks for memory.
    if (in.status() != QDataStream::Ok || qint64(count) * 4 > file.size())
        return -1;
    QVector<QString> readNames;
    readNames.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok)
            return -1;
        readNames.append(name);
    }
    // Indices must name entries of the list.
    for (qint32 index : qAsConst(readMap)) {
        if (index < 0 || index >= readNames.size())
            return -1;
    }
    // Bytes left over after the last name also count as damage.
    if (!in.atEnd())
        return -1;
    lastKey = key;
    map.swap(readMap);
    names.swap(readNames);
    return 0;
}

int TLKeywordMapString2Long::save(const QString &path) const
{
    if (isResourcePath(path))
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QDataStream out(&file);
    out << lastKey << quint32(map.size());
    // Walks down from the end, so the iterator is stepped before it is read; an empty map writes
    // no entries. load does not depend on this order, because QMap sorts again.
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << qint32(it.value());
    }
    out << quint32(names.size());
    for (const QString &name : names)
        out << name;
    return out.status() == QDataStream::Ok && file.error() == QFile::NoError ? 0 : -1;
}

TLKeywordMapString2Long builtSymbolFontKeywordTable()
{
    std::vector<QString> list;
    for (const SymbolFontEntity &e : symbolFontEntities)
        list.push_back(QString::fromLatin1(e.name));
    return TLKeywordMapString2Long(list.data(), int(list.size()));
}

TLKeywordMapString2Long builtEntityKeywordTable()
{
    return TLKeywordMapString2Long(entityNames, ENTITY_TABLE_SIZE);
}

// All callers share this one table, so a lookup by one of them changes the lastKey that the others
// see.
TLKeywordMapString2Long &symbolFontKeywordTable()
{
    static TLKeywordMapString2Long table = loadKeywordTable(tablePath(kSymbolFontFile), builtSymbolFontKeywordTable);
    return table;
}

TLKeywordMapString2Long &entityKeywordTable()
{
    static TLKeywordMapString2Long table = loadKeywordTable(tablePath(kEntityFile), builtEntityKeywordTable);
    return table;
}

// --- code-name map -------------------------------------------------------------------

QMap<quint16, QString> builtEntityCodeNameMap()
{
    QMap<quint16, QString> map;
    for (int i = 0; i < ENTITY_TABLE_SIZE; ++i) {
        // A name whose character is a base and a mark does not stand for the
        // base alone.
        if (entitySecondCodes[i] == 0)
            map.insert(entityCodes[i], entityNames[i]);
    }
    return map;
}

bool writeCodeNameMap(const QString &path, const QMap<quint16, QString> &map)
{
    if (isResourcePath(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out << quint32(map.size());
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << it.value();
    }
    return out.status() == QDataStream::Ok && file.error() == QFile::NoError;
}

bool readCodeNameMap(const QString &path, QMap<quint16, QString> &map)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 count = 0;
    in >> count;
    // An entry takes at least 6 bytes, 2 for the code and 4 for the length of the name, so 10
    // entries need at least 60.
    if (in.status() != QDataStream::Ok || qint64(count) * 6 > file.size())
        return false;
    QMap<quint16, QString> read;
    for (quint32 i = 0; i < count; ++i) {
        quint16 code = 0;
        QString name;
        in >> code >> name;
        if (in.status() != QDataStream::Ok)
            return false;
        read.insert(code, name);
    }
    if (!in.atEnd())
        return false;
    // The caller's map is touched only here, once the whole file has passed.
    map.swap(read);
    return true;
}

const QMap<quint16, QString> &entityCodeNameMap()
{
    static const QMap<quint16, QString> map = loadCodeNameMap(tablePath(kCodeNameFile));
    return map;
}

QMap<quint16, QString> loadCodeNameMap(const QString &path)
{
    QMap<quint16, QString> m;
    if (readCodeNameMap(path, m))
        return m;
    if (QFileInfo::exists(path))
        warnDamaged(path);
    return builtEntityCodeNameMap();
}

// --- operator automata ---------------------------------------------------------------

LKeyword *builtOperatorAutomaton(int kind)
{
    // The result is a new object that the caller must delete. Any kind other than 0 selects the
    // button identifiers.
    std::vector<QString> keywords;
    keywords.reserve(OPERATOR_DICTIONARY_SIZE);
    for (const SymbolRecord &r : operatorDictionary)
        keywords.push_back(kind == 0 ? r.text : r.buttonId);
    return new LKeyword(keywords.data(), OPERATOR_DICTIONARY_SIZE, 0);
}

LKeyword *loadOperatorAutomaton(int kind)
{
    // Any nonzero kind becomes index 1, which keeps the access within the two file names.
    return loadOperatorAutomatonFrom(tablePath(kOperatorFiles[kind == 0 ? 0 : 1]), kind);
}

LKeyword *loadOperatorAutomatonFrom(const QString &path, int kind)
{
    // The unique_ptr frees the automaton whose load failed before the built one is returned.
    std::unique_ptr<LKeyword> automaton(new LKeyword);
    if (automaton->loadTable(path) == 0)
        return automaton.release();
    if (QFileInfo::exists(path))
        warnDamaged(path);
    return builtOperatorAutomaton(kind);
}

// --- the build's writer ----------------------------------------------------------------

bool writeResourceTables(const QString &folder)
{
    if (isResourcePath(folder) || !QDir().mkpath(folder))
        return false;
    const QDir dir(folder);
    bool ok = builtSymbolFontKeywordTable().save(dir.filePath(QString::fromLatin1(kSymbolFontFile))) == 0;
    // "&& ok" stands after the call on purpose: with ok on the left, one failure would
    // short-circuit and the remaining files would not be written.
    ok = builtEntityKeywordTable().save(dir.filePath(QString::fromLatin1(kEntityFile))) == 0 && ok;
    ok = writeCodeNameMap(dir.filePath(QString::fromLatin1(kCodeNameFile)), builtEntityCodeNameMap()) && ok;
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<LKeyword> automaton(builtOperatorAutomaton(kind));
        ok = automaton->saveTable(dir.filePath(QString::fromLatin1(kOperatorFiles[kind]))) == 0 && ok;
    }
    return ok;
}
