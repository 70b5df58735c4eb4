#ifndef EQGLOBALS_H
#define EQGLOBALS_H

#include "EquantoGlobal.h"
#include "EqDiagnostics.h"

#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QMargins>
#include <QtCore/QString>

class EQUANTO__TheOneStyle;
struct LengthUnits;
class FBtnToolbarSet;

// Bits of the option word.
constexpr quint32 OPT_JUSTIFY_TEXT_HEIGHT = 0x4;
constexpr quint32 OPT_UPDATE_REQUESTS = 0x8;
constexpr quint32 OPT_MATHML_EDITOR_ON_THE_FLY = 0x20;
constexpr quint32 OPT_COPY_IMAGE = 0x40;
constexpr quint32 OPT_WARN_PLAIN_TEXT_PASTE = 0x80;
constexpr quint32 OPT_SHOW_READONLY = 0x100;
constexpr quint32 OPT_SHOW_NESTING = 0x200;
constexpr quint32 OPT_COMMA_SEPARATOR = 0x400;
constexpr quint32 OPT_DERIVATIVE_SLOT_IN_NUMERATOR = 0x800;
constexpr quint32 OPT_MOVE_OUT_ON_LOWER_PRECEDENCE = 0x1000;
constexpr quint32 OPT_INSERT_TIMES_AND_POWER = 0x2000;
constexpr quint32 OPT_PRIME_DERIVATIVES = 0x4000;
constexpr quint32 OPT_EXPORT_CONTENT_ONLY = 0x8000;
constexpr quint32 OPT_ARC_AS_INVERSE = 0x10000;
constexpr quint32 OPT_ALT_PREFIX_COMPAT = 0x20000;
constexpr quint32 OPT_FORCE_DEFAULT_VARIANT_COLOR = 0x40000;
constexpr quint32 OPT_RELOAD_ON_RENDER_CHANGE = 0x100000;
constexpr quint32 OPT_MULTICHAR_MI_UPRIGHT = 0x200000;
constexpr quint32 OPT_DISPLAY_BLOCK = 0x400000;
constexpr quint32 OPT_NAVIGATION_INFO = 0x1000000;
constexpr quint32 OPT_ENTITY_NAMES = 0x4000000;
constexpr quint32 OPT_CONTENT_INPUT = 0x8000000;
constexpr quint32 OPT_SHOW_HIDDEN_MARKUP = 0x10000000;

// The option word of a new option set.
constexpr quint32 OPT_DEFAULT_WORD = 0x07C004C8;

// One set of options.
struct EQUANTO_EXPORT OptionSet
{
    int namespaceMode = 0;            // 0 none, 1 'm' prefix, 2 'xmlns'
    QLocale locale = QLocale::system();
    quint32 optionWord = OPT_DEFAULT_WORD;

    bool test(quint32 bit) const { return (optionWord & bit) != 0; }
    void set(quint32 bit, bool on = true) { optionWord = on ? (optionWord | bit) : (optionWord & ~bit); }
};

class EQUANTO__GlobalsStoragePrivate;

// The library's process-wide settings object; reach it through globalsStorage().
class EQUANTO_EXPORT EQUANTO__GlobalsStorage
{
public:
    EQUANTO__GlobalsStorage();
    virtual ~EQUANTO__GlobalsStorage();
    EQUANTO__GlobalsStorage(const EQUANTO__GlobalsStorage &) = delete;
    EQUANTO__GlobalsStorage &operator=(const EQUANTO__GlobalsStorage &) = delete;

    // The library-wide message list.
    DiagnosticList &diagnostics();

    // The toolbar set: owned; the area that defines the toolbar classes hands
    // one over together with the function that deletes it.
    FBtnToolbarSet *toolbarSet() const;
    void setToolbarSet(FBtnToolbarSet *set, void (*deleter)(FBtnToolbarSet *));
    // The compiled toolbar set file ("buttonstd.cts"). Loading reads into a new
    // set and replaces the current one only when the whole file is sound; false
    // (the current set kept) otherwise. Saving writes the current set through
    // a temporary file; false when there is no set or it cannot be written.
    bool loadToolbarSet(const QString &path);
    bool saveToolbarSet(const QString &path) const;

    int styleFileLoaded() const;
    const QMap<QString, EQUANTO__TheOneStyle *> &styles() const;
    EQUANTO__TheOneStyle *currentStyle() const;
    const QMap<QString, OptionSet *> &optionSets() const;
    OptionSet *currentOptions() const;

    int createStyle(const QString &name);
    EQUANTO__TheOneStyle *selectStyle(const QString &name);
    int clearStyles();
    int createOptions(const QString &name);
    OptionSet *selectOptions(const QString &name);
    int clearAll();

    int multiplicationSignKind() const;
    void applyMultiplicationSign(int kind);

    // The binary style file: 0 on success, -1 on failure (with a message).
    int loadStyleFile(bool copyFromResources);
    int saveStyleFile(bool toUserFile);
    static QString styleFilePath();
    static QString resourceStylePath();

    // Convenience: the option word of the current option set (0 without one).
    quint32 optionWord() const;
    bool optionSet(quint32 bit) const;

private:
    EQUANTO__GlobalsStoragePrivate *d;
};

// The settings object, made on first use.
EQUANTO_EXPORT EQUANTO__GlobalsStorage &globalsStorage();
// The length units of the current style (a default table when there is no
// current style).
EQUANTO_EXPORT const LengthUnits &currentLengthUnits();

// The library's INI file: "<data folder>/Tolvarine Laboratory/<application>.ini".
EQUANTO_EXPORT QString equantoSettingsFilePath();
// The writable data folder: $LMBOARD_DATA_DIR, else the application data location.
EQUANTO_EXPORT QString equantoDataFolder();

EQUANTO_EXPORT int readSettingInt(const QString &group, const QString &key, qint64 defaultValue);
EQUANTO_EXPORT double readSettingDouble(const QString &group, const QString &key, double defaultValue);
EQUANTO_EXPORT void writeSettingDouble(const QString &group, const QString &key, double value);
EQUANTO_EXPORT void writeIndentSettings(const QMarginsF &margins);

EQUANTO_EXPORT void resetOptions();
EQUANTO_EXPORT void applyPresetWord();
EQUANTO_EXPORT void applyPresetPmml();
EQUANTO_EXPORT void applyPresetCmml();
EQUANTO_EXPORT void applyPresetCmmlPmml();
EQUANTO_EXPORT void applyPresetCmmlA();

// The library's multiplication sign: 0 "&times;", 1 "&sdot;", 2 "&InvisibleTimes;".
EQUANTO_EXPORT QString multiplicationSign();
EQUANTO_EXPORT int multiplicationSignKind();
EQUANTO_EXPORT void setMultiplicationSign(int kind);

#endif // EQGLOBALS_H
