/*
 * Holds the library's process-wide state behind globalsStorage(), namely named styles, named
 * option sets, the toolbar set and the diagnostics, and reads and writes the style file and the
 * INI settings. Creating a style or option set also makes it current, while clearing, or selecting
 * an unknown name, leaves no current one, which optionWord and currentLengthUnits answer with
 * defaults. A style file is read completely before it replaces the styles in memory. The presets
 * start from resetOptions, which also resets the multiplication sign and writes spacing and
 * indents to the settings file.
 */
#include "EqGlobals.h"
#include "EqStringConstants.h"
#include "EqTextStyles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace {

// loadStyleFile compares this for equality, so changing it makes style files already written
// unreadable.
const char *const kStyleFileVersion = "4.0.0.9094";
const int kStyleStreamVersion = 11; // Qt 4.5
// A style file is a few kilobytes; anything far larger is not one.
const qint64 kMaxStyleFileSize = 4 * 1024 * 1024;
// Named styles a style file may announce.
const quint32 kMaxStyleEntries = 1024;

QString &multiplicationSignText()
{
    // Created on first use and returned by reference; setMultiplicationSign writes through it, and
    // the text is the only record of the chosen kind.
    static QString sign = QStringLiteral("&times;");
    return sign;
}

// The application name as a single, harmless path component.
QString safeApplicationName()
{
    QString name = equantoApplicationName();
    // A name such as "a/b" becomes "a_b", so it adds no directory level to the settings path.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.remove(QChar(0));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("LmEquanto");
    return name;
}

QString settingsKey(const QString &group, const QString &key)
{
    // The two-argument form of arg fills both places in one pass, so a percent sequence inside
    // group is not taken for the second place. QSettings reads the slash as the group separator.
    return QStringLiteral("%1/%2").arg(group, key);
}

} // namespace

class EQUANTO__GlobalsStoragePrivate
{
public:
    DiagnosticList diagnostics;
    // Owned only when a deleter comes with it; otherwise the pointer is just forgotten on
    // replacement.
    FBtnToolbarSet *toolbarSet = nullptr;
    void (*toolbarDeleter)(FBtnToolbarSet *) = nullptr;
    // Set by a successful load and cleared by clearStyles; while set, loadStyleFile does nothing.
    int styleFileLoaded = 0;
    // The map owns its styles, and currentStyle only points at one of them, so it must be reset
    // whenever they are deleted. The option sets below follow the same rule.
    QMap<QString, EQUANTO__TheOneStyle *> styles;
    EQUANTO__TheOneStyle *currentStyle = nullptr;
    QMap<QString, OptionSet *> optionSets;
    OptionSet *currentOptions = nullptr;

    void deleteToolbarSet()
    {
        if (toolbarSet && toolbarDeleter)
            toolbarDeleter(toolbarSet);
        toolbarSet = nullptr;
        toolbarDeleter = nullptr;
    }
};

// ---------------------------------------------------------------------------

EQUANTO__GlobalsStorage::EQUANTO__GlobalsStorage()
    : d(new EQUANTO__GlobalsStoragePrivate)
{
    // Both calls also select what they create, so a new storage starts with a current style and
    // current options.
    createStyle(QStringLiteral("default"));
    createOptions(QStringLiteral("default"));
}

EQUANTO__GlobalsStorage::~EQUANTO__GlobalsStorage()
{
    // The clean-up works through d, so d itself goes last.
    d->deleteToolbarSet();
    clearAll();
    delete d;
}

DiagnosticList &EQUANTO__GlobalsStorage::diagnostics()
{
    return d->diagnostics;
}

FBtnToolbarSet *EQUANTO__GlobalsStorage::toolbarSet() const
{
    return d->toolbarSet;
}

void EQUANTO__GlobalsStorage::setToolbarSet(FBtnToolbarSet *set, void (*deleter)(FBtnToolbarSet *))
{
    // Setting the same set again only exchanges the deleter; the path below would delete the set
    // and then store the dead pointer.
    if (set == d->toolbarSet) {
        d->toolbarDeleter = deleter;
        return;
    }
    d->deleteToolbarSet();
    d->toolbarSet = set;
    d->toolbarDeleter = deleter;
}

int EQUANTO__GlobalsStorage::styleFileLoaded() const
{
    return d->styleFileLoaded;
}

const QMap<QString, EQUANTO__TheOneStyle *> &EQUANTO__GlobalsStorage::styles() const
{
    return d->styles;
}

EQUANTO__TheOneStyle *EQUANTO__GlobalsStorage::currentStyle() const
{
    return d->currentStyle;
}

const QMap<QString, OptionSet *> &EQUANTO__GlobalsStorage::optionSets() const
{
    return d->optionSets;
}

OptionSet *EQUANTO__GlobalsStorage::currentOptions() const
{
    return d->currentOptions;
}

quint32 EQUANTO__GlobalsStorage::optionWord() const
{
    return d->currentOptions ? d->currentOptions->optionWord : 0;
}

bool EQUANTO__GlobalsStorage::optionSet(quint32 bit) const
{
    // With several bits passed, one of them being set is enough.
    return (optionWord() & bit) != 0;
}

int EQUANTO__GlobalsStorage::createStyle(const QString &name)
{
    // An existing name is left alone and is not made current either; the 0 tells the caller so.
    if (d->styles.contains(name))
        return 0;
    auto *style = new EQUANTO__TheOneStyle;
    d->styles.insert(name, style);
    d->currentStyle = style;
    return 1;
}

EQUANTO__TheOneStyle *EQUANTO__GlobalsStorage::selectStyle(const QString &name)
{
    // An unknown name clears the selection instead of keeping the previous style, so the result
    // has to be checked for null.
    d->currentStyle = d->styles.value(name, nullptr);
    return d->currentStyle;
}

int EQUANTO__GlobalsStorage::clearStyles()
{
    qDeleteAll(d->styles);
    d->styles.clear();
    // Resetting this allows loadStyleFile to read the file again.
    d->styleFileLoaded = 0;
    d->currentStyle = nullptr;
    return 1;
}

int EQUANTO__GlobalsStorage::createOptions(const QString &name)
{
    if (d->optionSets.contains(name))
        return 0;
    auto *set = new OptionSet;
    d->optionSets.insert(name, set);
    d->currentOptions = set;
    return 1;
}

OptionSet *EQUANTO__GlobalsStorage::selectOptions(const QString &name)
{
    d->currentOptions = d->optionSets.value(name, nullptr);
    return d->currentOptions;
}

int EQUANTO__GlobalsStorage::clearAll()
{
    // No default is created again here: optionWord gives 0 until an option set is created or
    // selected.
    clearStyles();
    qDeleteAll(d->optionSets);
    d->optionSets.clear();
    d->currentOptions = nullptr;
    return 1;
}

int EQUANTO__GlobalsStorage::multiplicationSignKind() const
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::multiplicationSignKind();
}

void EQUANTO__GlobalsStorage::applyMultiplicationSign(int kind)
{
    setMultiplicationSign(kind);
}

QString EQUANTO__GlobalsStorage::styleFilePath()
{
    return QStringLiteral("%1.style4qt.cts").arg(equantoSettingsFilePath());
}

QString EQUANTO__GlobalsStorage::resourceStylePath()
{
    // A leading colon marks a path inside Qt's resources; the result is
    // ":/-eqolib/bin/style4qt.cts".
    const QString root = QStringLiteral("%1/-eqolib").arg(QStringLiteral(":"));
    const QString bin = QStringLiteral("%1/bin").arg(root);
    return QStringLiteral("%1/%2").arg(bin, QStringLiteral("style4qt.cts"));
}

int EQUANTO__GlobalsStorage::loadStyleFile(bool copyFromResources)
{
    // Styles already loaded from a file count as success and are kept, including changes made to
    // them since.
    if (d->styleFileLoaded)
        return 0;

    const QString userPath = styleFilePath();
    const QString resourcePath = resourceStylePath();
    // The copy is made only when the user has no file yet, so an existing one is not overwritten.
    if (copyFromResources && !QFile::exists(userPath) && QFile::exists(resourcePath)) {
        QDir().mkpath(QFileInfo(userPath).absolutePath());
        QFile::copy(resourcePath, userPath);
        // Files copied out of Qt resources arrive read-only; the owner needs write access for
        // later saving.
        QFile::setPermissions(userPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QFile file(userPath);
    QString openedPath = userPath;
    if (!file.open(QIODevice::ReadOnly)) {
        // The built-in file serves when the user's cannot be opened. openedPath follows along so
        // that a damage message names the file actually read.
        file.setFileName(resourcePath);
        openedPath = resourcePath;
        if (!file.open(QIODevice::ReadOnly)) {
            DiagnosticRecord r;
            r.text = QStringLiteral("Error while loading style file");
            d->diagnostics.appendRecord(r);
            return -1;
        }
    }

    // The whole file is read first, so a damaged one is detected before
    // anything the user has is replaced.
    const QByteArray bytes = file.read(kMaxStyleFileSize + 1);
    file.close();

    QDataStream in(bytes);
    QString organisation;
    in >> organisation;
    if (organisation != equantoOrganizationName) {
        d->diagnostics.append(0, QStringLiteral("wrong format of the binary style file \"%1\""), -1,
                              organisation, -1);
        return -1;
    }
    QString version;
    in >> version;
    if (version != QLatin1String(kStyleFileVersion)) {
        d->diagnostics.append(0, QStringLiteral("wrong format of the binary style file \"%1\""), -1, version,
                              -1);
        return -1;
    }
    // A fixed stream version keeps the styles' format independent of the Qt version in use.
    // saveStyleFile switches at the same point, after the two header strings.
    in.setVersion(kStyleStreamVersion);

    auto damaged = [&]() {
        d->diagnostics.append(0, QStringLiteral("damaged binary style file \"%1\""), -1, openedPath, -1);
        return -1;
    };

    // The read asks for one byte beyond the limit, so a larger file shows here as 4194305 bytes
    // instead of passing as a cut one.
    if (bytes.size() > kMaxStyleFileSize)
        return damaged();

    quint32 count = 0;
    in >> count;
    // The limit is checked before the loop, so a damaged count cannot drive it for billions of
    // rounds.
    if (in.status() != QDataStream::Ok || count > kMaxStyleEntries)
        return damaged();

    QMap<QString, EQUANTO__TheOneStyle *> loaded;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        auto *style = new EQUANTO__TheOneStyle;
        // The status is tested first, so a style is not read from a stream that failed on its
        // name.
        const bool ok = in.status() == QDataStream::Ok && style->textStyles.read(in);
        if (!ok) {
            // This style is not in the map yet and needs its own delete; qDeleteAll then frees the
            // ones read before it.
            delete style;
            qDeleteAll(loaded);
            return damaged();
        }
        // For a name that occurs twice the later entry wins and the earlier style is freed;
        // deleting null does nothing.
        delete loaded.value(name, nullptr);
        loaded.insert(name, style);
    }

    // Up to this point each failure has left the present styles untouched.
    clearStyles();
    // A file without styles still leaves a usable default. styleFileLoaded stays 0 in that case,
    // so a later call reads the file again.
    if (loaded.isEmpty())
        return createStyle(QStringLiteral("default")) == 1 ? 0 : -1;

    // Only pointers are copied, and the local map does not delete them when it goes, so ownership
    // passes to d->styles.
    d->styles = loaded;
    d->styleFileLoaded = 1;
    // QMap sorts by key, so this is the first name in sort order, not the first in the file.
    d->currentStyle = d->styles.first();
    return 0;
}

int EQUANTO__GlobalsStorage::saveStyleFile(bool toUserFile)
{
    const QString path = toUserFile ? styleFilePath() : resourceStylePath();
    if (toUserFile)
        QDir().mkpath(QFileInfo(path).absolutePath());

    // Written to a temporary file and renamed at the end, so a failed write
    // leaves the previous file as it was.
    QSaveFile file(path);
    // A resource path cannot be written, so a call with toUserFile false ends here with a message
    // and -1.
    if (path.startsWith(QLatin1Char(':')) || !file.open(QIODevice::WriteOnly)) {
        d->diagnostics.append(0, QStringLiteral("Error while saving style file \"%1\""), -1, path, -1);
        return -1;
    }
    QDataStream out(&file);
    // The header strings and their order must match what loadStyleFile checks before it reads the
    // count.
    out << equantoOrganizationName << QString::fromLatin1(kStyleFileVersion);
    out.setVersion(kStyleStreamVersion);
    out << quint32(d->styles.size());
    for (auto it = d->styles.constBegin(); it != d->styles.constEnd(); ++it) {
        out << it.key();
        it.value()->textStyles.write(out);
    }
    // commit is what replaces the old file; if the stream has failed it is not reached, and
    // QSaveFile drops the temporary file when it is destroyed.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        d->diagnostics.append(0, QStringLiteral("Error while saving style file \"%1\""), -1, path, -1);
        return -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------

EQUANTO__GlobalsStorage &globalsStorage()
{
    // Built on the first call and destroyed at program exit, which is also when a toolbar deleter
    // still set gets called; it must be able to run that late.
    static EQUANTO__GlobalsStorage storage;
    return storage;
}

const LengthUnits &currentLengthUnits()
{
    static const LengthUnits defaults;
    // The reference may point into the current style, so it must not be kept across clearStyles or
    // a style file load.
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->textStyles.units : defaults;
}

QString equantoDataFolder()
{
    // The environment variable takes precedence over the platform's folder; an empty value counts
    // as unset.
    const QByteArray env = qgetenv("LMBOARD_DATA_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString equantoSettingsFilePath()
{
    // The application name is taken once the application object exists.
    static QString cached;
    // Once cached the path is fixed, so later changes to the environment or the application name
    // have no effect on it.
    if (!cached.isEmpty())
        return cached;
    const QString path = QStringLiteral("%1/%2/%3.ini")
                             .arg(equantoDataFolder(), equantoOrganizationName, safeApplicationName());
    if (QCoreApplication::instance())
        cached = path;
    return path;
}

namespace {
// A fresh settings object for each access; nothing is cached.
QSettings *openSettings()
{
    // The caller owns the object; the functions below hold it in a scoped pointer.
    return new QSettings(equantoSettingsFilePath(), QSettings::IniFormat);
}
} // namespace

int readSettingInt(const QString &group, const QString &key, qint64 defaultValue)
{
    QScopedPointer<QSettings> s(openSettings());
    const QVariant v = s->value(settingsKey(group, key), QVariant(qlonglong(defaultValue)));
    bool ok = false;
    const qlonglong value = v.toLongLong(&ok);
    // Only the low 32 bits are kept: 4294967297 reads as 1 and 4294967295 as -1. A stored value
    // that is no number gives 0, not defaultValue, which stands in only for a missing key.
    return ok ? int(qint32(quint32(quint64(value)))) : 0;
}

double readSettingDouble(const QString &group, const QString &key, double defaultValue)
{
    QScopedPointer<QSettings> s(openSettings());
    const QVariant v = s->value(settingsKey(group, key), QVariant(defaultValue));
    bool ok = false;
    const double value = v.toDouble(&ok);
    // As with integers, an unreadable value gives 0 and the default covers only a missing key.
    return ok ? value : 0.0;
}

void writeSettingDouble(const QString &group, const QString &key, double value)
{
    QScopedPointer<QSettings> s(openSettings());
    s->setValue(settingsKey(group, key), value);
    // Writes the value to the file at once rather than at some later moment.
    s->sync();
}

void writeIndentSettings(const QMarginsF &margins)
{
    const QString group = QStringLiteral("Settings");
    writeSettingDouble(group, QStringLiteral("indent-top"), margins.top());
    writeSettingDouble(group, QStringLiteral("indent-left"), margins.left());
    writeSettingDouble(group, QStringLiteral("indent-bottom"), margins.bottom());
    writeSettingDouble(group, QStringLiteral("indent-right"), margins.right());
}

void resetOptions()
{
    OptionSet *o = globalsStorage().currentOptions();
    // Without a current option set only the option bits are skipped; the multiplication sign and
    // the settings file are still reset.
    if (o) {
        o->set(OPT_CONTENT_INPUT, false);
        o->set(OPT_MOVE_OUT_ON_LOWER_PRECEDENCE, false);
        o->set(OPT_DERIVATIVE_SLOT_IN_NUMERATOR, false);
        o->set(OPT_INSERT_TIMES_AND_POWER, false);
        o->set(OPT_ENTITY_NAMES, true);
        o->set(OPT_DISPLAY_BLOCK, false);
        o->namespaceMode = 0;
    }
    setMultiplicationSign(0);
    if (o) {
        o->set(OPT_EXPORT_CONTENT_ONLY, false);
        o->set(OPT_MULTICHAR_MI_UPRIGHT, false);
        o->set(OPT_FORCE_DEFAULT_VARIANT_COLOR, false);
        o->set(OPT_SHOW_HIDDEN_MARKUP, false);
        o->set(OPT_PRIME_DERIVATIVES, false);
        o->set(OPT_ARC_AS_INVERSE, false);
        o->set(OPT_COMMA_SEPARATOR, true);
    }
    // This and the indents change the saved settings, so calling a preset outlasts the session.
    writeSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.0);
    writeIndentSettings(QMarginsF(0, 0, 0, 0));
    if (o) {
        o->set(OPT_NAVIGATION_INFO, false);
        o->set(OPT_RELOAD_ON_RENDER_CHANGE, false);
        o->set(OPT_WARN_PLAIN_TEXT_PASTE, true);
    }
}

namespace {
void presetBits(quint32 bits)
{
    resetOptions();
    // Bits are only added, so the three options that resetOptions switches on, entity names, comma
    // separator and the plain text paste warning, stay on in every preset.
    if (OptionSet *o = globalsStorage().currentOptions())
        o->optionWord |= bits;
}
} // namespace

void applyPresetWord()
{
    // No extra bits: this preset is exactly the state resetOptions leaves.
    presetBits(0);
}

void applyPresetPmml()
{
    presetBits(OPT_FORCE_DEFAULT_VARIANT_COLOR | OPT_NAVIGATION_INFO);
}

void applyPresetCmmlPmml()
{
    presetBits(OPT_CONTENT_INPUT | OPT_FORCE_DEFAULT_VARIANT_COLOR | OPT_NAVIGATION_INFO);
}

void applyPresetCmml()
{
    // The bits of applyPresetCmmlPmml plus OPT_EXPORT_CONTENT_ONLY.
    presetBits(OPT_CONTENT_INPUT | OPT_EXPORT_CONTENT_ONLY | OPT_FORCE_DEFAULT_VARIANT_COLOR
               | OPT_NAVIGATION_INFO);
}

void applyPresetCmmlA()
{
    // Contains all bits of applyPresetCmml and five more.
    presetBits(OPT_CONTENT_INPUT | OPT_MOVE_OUT_ON_LOWER_PRECEDENCE | OPT_DERIVATIVE_SLOT_IN_NUMERATOR
               | OPT_INSERT_TIMES_AND_POWER | OPT_EXPORT_CONTENT_ONLY | OPT_FORCE_DEFAULT_VARIANT_COLOR
               | OPT_PRIME_DERIVATIVES | OPT_ARC_AS_INVERSE | OPT_NAVIGATION_INFO);
}

QString multiplicationSign()
{
    return multiplicationSignText();
}

int multiplicationSignKind()
{
    // The kind is worked out from the text, so these literals must match those in
    // setMultiplicationSign exactly; other text counts as 0.
    const QString &s = multiplicationSignText();
    if (s == QLatin1String("&sdot;"))
        return 1;
    if (s == QLatin1String("&InvisibleTimes;"))
        return 2;
    return 0;
}

void setMultiplicationSign(int kind)
{
    switch (kind) {
    case 1:
        multiplicationSignText() = QStringLiteral("&sdot;");
        break;
    case 2:
        multiplicationSignText() = QStringLiteral("&InvisibleTimes;");
        break;
    // Any other number falls back to the times sign: setting 7 reads back as 0.
    default:
        multiplicationSignText() = QStringLiteral("&times;");
        break;
    }
}
