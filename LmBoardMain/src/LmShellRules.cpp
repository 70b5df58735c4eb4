/*
 * Pure rules for the start-up, plus a few that look at the disk: they take paths, arguments and
 * sizes and return an answer, keeping no state between calls beyond constant tables. Command-line
 * handling builds on one list of leading words and on the document suffix test, and resolving
 * arguments relies on masking to know which ones to leave alone. The plug-in rules list the files
 * of a folder and then judge one path at a time by its name or by the manifest beside it. The rest
 * name the build, bound the storage folder that may be wiped and put a refused start into words.
 */
#include "LmShellRules.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace LmShellRules {

const char* const kVersion = "2.0.5.0";

double screenDiagonalInches(double widthMm, double heightMm)
{
    // Millimetres become centimetres here and inches at the end: 300 by 400 mm gives 30 and 40, a
    // diagonal of 50 cm, about 19.7 inches.
    const double w = widthMm / 10.0;
    const double h = heightMm / 10.0;
    return std::sqrt(w * w + h * h) / 2.54;
}

bool isBigDiagonal(double inches)
{
    // The limit itself counts as big.
    return inches >= 45.0;
}

QString buildIdentity(const QString& appName, const QString& version,
                      const char* compileDate, const char* compileTime)
{
    QString dateText = QString::fromLatin1(compileDate);
    // The compiler pads a one-digit day with a space, which "dd" does not match: "Jan  5 2024"
    // becomes "Jan 05 2024".
    dateText.replace(QStringLiteral("  "), QStringLiteral(" 0"));
    // The compiler's month names are English whatever the system's language, so the date is parsed
    // with a fixed locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate date = english.toDate(dateText, QStringLiteral("MMM dd yyyy"));
    const QTime time = QTime::fromString(QString::fromLatin1(compileTime), QStringLiteral("hh:mm:ss"));
    return appName + QStringLiteral("_V") + version + QLatin1Char('_')
        + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-')
        + time.toString(QStringLiteral("hh-mm-ss"));
}

QString versionHash(const QString& identity, const QString& programFolder)
{
    // The folder is part of the hash, so the same build in two folders gets two different values.
    const QByteArray bytes = (identity + programFolder).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The words that may stand first on the command line.
static const QStringList& scenarioWords()
{
    // Read by both masking and resolving: a word missing here, given first with one argument after
    // it, would have that argument masked and therefore never resolved as a path.
    static const QStringList words = {
        QStringLiteral("tab"), QStringLiteral("prepare"), QStringLiteral("classing"),
        QStringLiteral("checkVersion"), QStringLiteral("cloud"), QStringLiteral("switchaccount")};
    return words;
}

QStringList maskedArguments(const QStringList& args)
{
    QStringList out = args;
    // The first entry is the program itself, so this counts what follows it.
    const int after = args.size() - 1;
    if (after < 1)
        return out;
    const QString a1 = args.at(1);
    const QStringList& words = scenarioWords();
    auto mask = [&out](int i) {
        // At least six stars, so a short text does not show its length: three characters give six
        // stars, nine give nine. An index past the end is ignored.
        if (i < out.size())
            out[i] = QString(qMax(out.at(i).size(), 6), QLatin1Char('*'));
    };
    // Exactly two arguments, the first neither a scenario word nor a lesson file, are taken as an
    // account and its password.
    if (after == 2 && !words.contains(a1) && !isBoardDocument(a1))
        mask(2);
    if (a1 == QLatin1String("switchaccount"))
        mask(3);
    return out;
}

QStringList resolveStartArguments(const QStringList& args, const QString& startFolder)
{
    QStringList out = args;
    const QStringList masked = maskedArguments(args);
    const QDir start(startFolder);
    for (int i = 1; i < args.size(); ++i) {
        // Left as they are: empty and absolute arguments, those masking would change, and a
        // leading scenario word, even if a file of that name exists.
        const QString& a = args.at(i);
        if (a.isEmpty() || QDir::isAbsolutePath(a) || masked.at(i) != a
            || (i == 1 && scenarioWords().contains(a)))
            continue;
        // A lesson file is resolved even when it does not exist; other text only when it names
        // something in the start folder. With /home/u, "a/../x.lmba" becomes "/home/u/x.lmba".
        if (isBoardDocument(a) || QFileInfo::exists(start.filePath(a)))
            out[i] = QDir::cleanPath(start.absoluteFilePath(a));
    }
    return out;
}

QStringList pluginFiles(const QString& folder)
{
    // QDir::Unsorted keeps the order in which the file system lists them.
    const QDir dir(folder);
    QStringList out;
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& fi : entries)
        out << fi.absoluteFilePath();
    return out;
}

bool startsWithWindow(const QString& path)
{
    const QFileInfo plugin(path);
    // Only the last suffix is dropped: libLmPen.so is described by libLmPen.MF in the same folder.
    // Without a readable manifest the answer is false.
    QFile manifest(plugin.absolutePath() + QLatin1Char('/') + plugin.completeBaseName() + QStringLiteral(".MF"));
    if (!manifest.open(QIODevice::ReadOnly))
        return false;
    // A few short lines; a byte-order mark may come first.
    for (QByteArray line : manifest.read(4096).split('\n')) {
        if (line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        const int colon = line.indexOf(':');
        // The first line with this key decides. Trimming also removes the carriage return of a
        // Windows line ending; the value must be exactly "true" in lower case.
        if (colon > 0 && line.left(colon).trimmed() == "Plugin-StartsWithWindow")
            return line.mid(colon + 1).trimmed() == "true";
    }
    return false;
}

bool wantedInTab(const QString& path, int pass)
{
    // Pass 2 picks the login plug-in and any other value the group below; the match is
    // case-sensitive.
    if (pass == 2)
        return path.contains(QLatin1String("LmLogin"));
    static const char* const first[] = {"LmCloud", "LmSetting", "LmFileDialog", "LmSourceAdaptor"};
    for (const char* name : first) {
        if (path.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

bool excludedInPrepare(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    // The name is cut at its first dot, so libLmPen.so.1 is judged as libLmPen; a name without a
    // dot is used whole.
    const QString base = fileName.left(fileName.indexOf(QLatin1Char('.')) < 0
                                           ? fileName.size()
                                           : fileName.indexOf(QLatin1Char('.')));
    static const char* const names[] = {"LmBehaviorAnalysis", "LmTimer", "LmExhibitionStand",
                                        "LmPen", "LmMagnifyingGlass", "LmMemoryBoard",
                                        "LmSplit", "LmSetting"};
    for (const char* name : names) {
        if (base.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isEventAdmin(const QString& path)
{
    return path.contains(QLatin1String("commontk_eventadmin"));
}

bool isBoardDocument(const QString& path)
{
    return path.endsWith(QLatin1String(".lmba"), Qt::CaseInsensitive);
}

bool looksLikeAccount(const QString& text)
{
    if (text.size() != 11)
        return false;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    // Eleven decimal digits fit easily in 64 bits, so the conversion cannot overflow; eleven zeros
    // are refused.
    return ok && value != 0;
}

QString frameworkStorageFolder(const QString& dataFolder)
{
    // An absolute data folder such as /home/u/board gives /home/u/board/pluginframework, which
    // isWipeableStorage accepts.
    return QDir::cleanPath(dataFolder + QStringLiteral("/pluginframework"));
}

bool isWipeableStorage(const QString& storage, const QString& dataFolder)
{
    if (storage.isEmpty() || dataFolder.isEmpty() || QDir::isRelativePath(storage)
        || QDir::isRelativePath(dataFolder))
        return false;
    // Cleaning first resolves "..", so /data/app/../other is compared as /data/other and refused
    // for /data/app.
    const QString inner = QDir::cleanPath(storage);
    const QString outer = QDir::cleanPath(dataFolder);
    // The added slash keeps /data/app2 from passing as inside /data/app, and the data folder
    // itself is refused too.
    return inner.startsWith(outer + QLatin1Char('/')) && inner.size() > outer.size() + 1;
}

QString refusalReason(int mark)
{
    // Marks that share a cause share a text; an unlisted mark gets the general sentence.
    switch (mark) {
    case 394:
        return QStringLiteral("the start window already runs: it was brought to the front");
    case 444:
    case 462:
        return QStringLiteral("a version check already runs");
    case 479:
        return QStringLiteral("this lesson is already open in another board process: it was brought to the front");
    case 490:
    case 610:
    case 624:
    case 645:
        return QStringLiteral("a teaching board already runs: it was brought to the front");
    case 510:
    case 523:
    case 655:
        return QStringLiteral("another board process of the same kind already runs: it was brought to the front");
    case 683:
        return QStringLiteral("another board process of the same kind already runs: it was brought to the front, "
                              "given the lesson to teach when there was one");
    case 562:
    case 586:
        return QStringLiteral("a board already runs: the account was handed to it");
    case 671:
    case 820:
    case 851:
    case 902:
        return QStringLiteral("a preparation board runs only beside the start window, and no start window runs");
    case 872:
        return QStringLiteral("the lesson was handed to the running start window");
    case 884:
        return QStringLiteral("the lesson's version cannot be opened by this board");
    case 886:
        return QStringLiteral("the lesson's folder was not written whole by the board that handed it over");
    default:
        return QStringLiteral("the start was refused");
    }
}

} // namespace LmShellRules
