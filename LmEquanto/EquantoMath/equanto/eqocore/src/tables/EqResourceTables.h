#ifndef EQRESOURCETABLES_H
#define EQRESOURCETABLES_H

#include "EquantoGlobal.h"

#include <QMap>
#include <QString>
#include <QVector>

class LKeyword;

// The compiled tables among the library's resources (":/-eqolib/bin"): the
// symbol-font entity names (dfa.cts), all entity names (udfa.cts), character
// codes to entity names (unicodeval_ename.cts) and the operator dictionary's
// keyword automata by text (op_by_mml.cts) and by button identifier
// (op_by_dsr.cts). The build writes them from the library's built-in lists;
// a table whose file is missing or damaged is built from the same lists (a
// damaged file with a warning). Nothing is ever written to the resources.

EQUANTO_EXPORT QString resourceBinPath();
EQUANTO_EXPORT QString resourceTablePath(const QString &fileName);

// A two-way keyword table: name -> index, index -> name.
class EQUANTO_EXPORT TLKeywordMapString2Long
{
public:
    TLKeywordMapString2Long();
    // The names in order; a name given twice maps to its later index.
    TLKeywordMapString2Long(const QString *names, int count);
    virtual ~TLKeywordMapString2Long();

    // Index + 1 of name, remembered in lastKey; 0 (lastKey "") when absent.
    int lookup(const QString &name);
    // File form: lastKey, the map (uint32 count, entries from the greatest
    // name down: name, int32 index), the names (uint32 count, in order).
    // load: 0 when the whole file read; -1 (table unchanged) when it cannot
    // be opened or is damaged. save: 0 when written.
    virtual int load(const QString &path);
    virtual int save(const QString &path) const;

    bool operator==(const TLKeywordMapString2Long &o) const
    {
        return map == o.map && names == o.names && lastKey == o.lastKey;
    }

    QMap<QString, qint32> map;
    QVector<QString> names;
    QString lastKey;
};

// The tables as the library uses them, loaded once (safely against concurrent
// first calls) from the resources or built from the built-in lists.
EQUANTO_EXPORT TLKeywordMapString2Long &symbolFontKeywordTable();
EQUANTO_EXPORT TLKeywordMapString2Long &entityKeywordTable();
EQUANTO_EXPORT const QMap<quint16, QString> &entityCodeNameMap();

// Built from the built-in lists, as the build writes them.
EQUANTO_EXPORT TLKeywordMapString2Long builtSymbolFontKeywordTable();
EQUANTO_EXPORT TLKeywordMapString2Long builtEntityKeywordTable();
// Each code of a one-code-unit entity to its name (of two names, the later).
EQUANTO_EXPORT QMap<quint16, QString> builtEntityCodeNameMap();
// kind 0: keywords are the dictionary texts, 1: the button identifiers.
EQUANTO_EXPORT LKeyword *builtOperatorAutomaton(int kind);

// Code-name file: uint32 count, then (uint16 code, name) from the greatest
// code down. Reading: true only for a whole, sound file.
EQUANTO_EXPORT bool writeCodeNameMap(const QString &path, const QMap<quint16, QString> &map);
EQUANTO_EXPORT bool readCodeNameMap(const QString &path, QMap<quint16, QString> &map);

// Loading one table: from the file when it reads as a whole, else built from
// the built-in list (with a warning when a file was there but damaged).
EQUANTO_EXPORT TLKeywordMapString2Long loadKeywordTable(const QString &path, TLKeywordMapString2Long (*build)());
EQUANTO_EXPORT QMap<quint16, QString> loadCodeNameMap(const QString &path);
EQUANTO_EXPORT LKeyword *loadOperatorAutomatonFrom(const QString &path, int kind);
// The automaton among the resources.
EQUANTO_EXPORT LKeyword *loadOperatorAutomaton(int kind);

// Writes the five table files into folder; false when one cannot be written.
EQUANTO_EXPORT bool writeResourceTables(const QString &folder);

#endif // EQRESOURCETABLES_H
