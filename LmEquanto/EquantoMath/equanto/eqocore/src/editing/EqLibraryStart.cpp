#include "EqLibraryStart.h"

#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqResourceTables.h"
#include "FBtnModel.h"

bool loadToolbarSetFromResources()
{
    return globalsStorage().loadToolbarSet(resourceTablePath(QStringLiteral("buttonstd.cts")));
}

void initLibraryFromSettings()
{
    EQUANTO__GlobalsStorage &globals = globalsStorage();
    const QString group = QStringLiteral("Settings");
    globals.applyMultiplicationSign(readSettingInt(group, QStringLiteral("times2times"), 0));
    if (OptionSet *options = globals.currentOptions()) {
        options->namespaceMode = readSettingInt(group, QStringLiteral("translator"), 0);
        options->optionWord = quint32(readSettingInt(group, QStringLiteral("options-value"), OPT_DEFAULT_WORD));
    }
    globals.loadStyleFile(true);
    loadToolbarSetFromResources();
    operatorTableEntry(QString(), 0);
    QVector<QString> pieces;
    QVector<qint32> kinds;
    QString text;
    quint16 code = 0;
    entityTableQuery(pieces, kinds, text, QString(), EntityQueryLoad, code);
}
