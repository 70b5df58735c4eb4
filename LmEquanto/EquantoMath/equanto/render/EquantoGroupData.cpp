/*
 * Builds the button and formula groups from the toolbar set and the JSON formula resource, and
 * draws an SVG preview for formulas that have none on disk. The base and advanced lists come out
 * of one pass over the toolbars, so asking for either fills both; the common list is built
 * separately. Both ways end in fillFormulas, which shares one renderer across a whole list. The
 * results stay in a single static Lists object and are handed out as copies.
 */
#include "EquantoGroupData.h"

#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "EquantoRenderer.h"
#include "FBtnModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>

#include <memory>

namespace {

// Raised whenever the drawing of formulas changes in a way previews show.
const char kPreviewDrawingVersion[] = "equanto-preview-2";

// Counts only previews written by this process; files found on disk do not add to it.
int g_previewsDrawn = 0;

struct Lists
{
    // A flag of its own, so that a toolbar set giving no groups is not gone through again.
    bool toolbarsBuilt = false;
    QList<EquantoGroupData> base;
    QList<EquantoGroupData> advanced;
    QList<EquantoGroupData> common;
};

Lists &lists()
{
    static Lists instance;
    return instance;
}

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The previews are drawn without margins: the layout's box ends at the last
// glyph, and any negative margin would cut into it.
std::unique_ptr<EquantoRenderer> previewRenderer()
{
    std::unique_ptr<EquantoRenderer> renderer(new EquantoRenderer);
    renderer->setMargins(0, 0, 0, 0);
    return renderer;
}

// The formulas of the file are rows; the reader takes a math element.
QString asMathElement(const QString &mathml)
{
    // Trimming serves the test only; the formula itself keeps its white space. A row such as
    // "<mrow>...</mrow>" gets a math element around it, while a text that starts with one or with
    // a document type passes unchanged.
    const QString text = mathml.trimmed();
    if (text.startsWith(QLatin1String("<math")) || text.startsWith(QLatin1String("<!DOCTYPE")))
        return mathml;
    return QStringLiteral("<math>") + mathml + QStringLiteral("</math>");
}

// Each key of the object is a formula's MathML and its value the plain text. folder is put
// straight in front of the file name, so it must end with a slash. Without a renderer the entries
// still carry their svgPath, but no file is made.
void fillFormulas(EquantoGroupData &group, const QJsonObject &formulas, EquantoRenderer *renderer,
                  const QString &folder)
{
    for (auto it = formulas.constBegin(); it != formulas.constEnd(); ++it) {
        EquantoCommonData data;
        data.mathml = it.key();
        data.plainText = it.value().toString();
        data.md5 = md5Hex(data.plainText.toUtf8());
        data.svgPath = folder + equantoPreviewFileName(data.mathml);
        group.formulas.append(data);
        // An existing file is taken as it is and never compared with the formula; this works
        // because the name depends on both the MathML and the drawing version.
        if (renderer && !QFileInfo::exists(data.svgPath)) {
            // A preview that cannot be drawn keeps its entry; its file is missing.
            if (renderer->load(asMathElement(data.mathml).toUtf8()) && renderer->exportSvg(data.svgPath))
                ++g_previewsDrawn;
        }
    }
}

// Whatever does not parse, or is not an array at its top level, becomes an empty array, so the
// callers' loops just do not run. Empty input, which is what equantoCommonFormulaFile gives when
// the resource does not open, stays without a warning.
QJsonArray formulaArray(const QByteArray &json)
{
    QByteArray bytes = json;
    // The UTF-8 byte order mark is three bytes long and is no part of the JSON text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        if (!json.isEmpty())
            qWarning("Formula library: the common formula file does not read (%s)", qPrintable(error.errorString()));
        return QJsonArray();
    }
    return document.array();
}

QList<QKeySequence> buttonHotKeys(const TLToolBarButton &button)
{
    QList<QKeySequence> keys;
    for (const KeySequence &stored : button.hotKeys) {
        HotKeyList list;
        for (const KeyStroke &stroke : stored)
            list.append(qMakePair(quint16(stroke.first), quint16(stroke.second)));
        // A QKeySequence holds at most four key codes. Places left at 0 are unused, and a stored
        // sequence that yields no code at all is dropped.
        int codes[4] = {0, 0, 0, 0};
        hotKeyToKeyCodes(list, codes);
        const QKeySequence sequence(codes[0], codes[1], codes[2], codes[3]);
        if (!sequence.isEmpty())
            keys.append(sequence);
    }
    return keys;
}

} // namespace

QString equantoPreviewFolder()
{
    const QString folder = equantoDataFolder() + QStringLiteral("/data/math/");
    QDir().mkpath(folder);
    return folder;
}

QString equantoPreviewFileName(const QString &mathml)
{
    return md5Hex(mathml.toUtf8() + '\n' + kPreviewDrawingVersion) + QStringLiteral(".svg");
}

int equantoPreviewsDrawn()
{
    return g_previewsDrawn;
}

QByteArray equantoCommonFormulaFile()
{
    QFile file(QStringLiteral(":/-eqolib/CommonMathFormula.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QList<EquantoGroupData> equantoCommonGroupsFrom(const QByteArray &json, EquantoRenderer *renderer,
                                                const QString &folder)
{
    QMap<QString, EquantoGroupData> byCategory;
    for (const QJsonValue &value : formulaArray(json)) {
        const QJsonObject entry = value.toObject();
        const QString category = entry.value(QStringLiteral("Category")).toString();
        EquantoGroupData group;
        group.name = category;
        group.key = category;
        // Previews are drawn before the insert, so an entry that a later one of the same category
        // replaces has had its pictures made too.
        fillFormulas(group, entry.value(QStringLiteral("Formula")).toObject(), renderer, folder);
        byCategory.insert(category, group);
    }
    return byCategory.values();
}

void equantoToolbarGroupsFrom(const FBtnToolbarSet &set, const QByteArray &json, EquantoRenderer *renderer,
                              const QString &folder, QList<EquantoGroupData> &base,
                              QList<EquantoGroupData> &advanced)
{
    QMap<QString, EquantoGroupData> byKey;
    // The toolbar at index 0 is left out of both lists, as are invisible ones.
    for (int t = 1; t < set.size(); ++t) {
        const FBtnToolbar &toolbar = set.at(t);
        if (toolbar.visible == 0)
            continue;
        const QString baseKey = toolbar.baseGroup;
        // The first visible toolbar with a key creates the base group and names it; later ones
        // with that key only add buttons. Two toolbars sharing a key thus give one base group and
        // two advanced groups. Advanced groups get no key.
        if (!baseKey.isEmpty() && !byKey.contains(baseKey)) {
            EquantoGroupData group;
            group.name = toolbar.baseName;
            group.key = baseKey;
            byKey.insert(baseKey, group);
        }
        EquantoGroupData group;
        group.name = toolbar.name;
        for (const FXmlBtn &button : toolbar) {
            if (button.id.isEmpty() || button.name.isEmpty())
                continue;
            EquantoButtonData data;
            // A button without an icon of its own uses its id as the icon's name. Both names are
            // filled in by one arg call, so a percent marker inside the first is not replaced by
            // the second.
            data.iconName = button.iconId.isEmpty() ? button.id : button.iconId;
            data.imagePath =
                QStringLiteral(":/-eqolib/images/pngbuttons/%1/%2.png").arg(toolbar.name, data.iconName);
            data.id = button.id;
            data.name = button.name;
            data.toolTip = button.name;
            data.hotKeys = buttonHotKeys(button);
            group.buttons.append(data);
            if (!baseKey.isEmpty())
                byKey[baseKey].buttons.append(data);
        }
        advanced.append(group);
    }
    // Parsed once for all groups. Unlike in the common list, several entries of one category add
    // up here. Entries whose category matches no base key are passed over. The groups are appended
    // in ascending key order to whatever base already holds.
    const QJsonArray entries = formulaArray(json);
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("Category")).toString() == it.key())
                fillFormulas(it.value(), entry.value(QStringLiteral("Formula")).toObject(), renderer, folder);
        }
        base.append(it.value());
    }
}

QString equantoButtonTitle(const QString &name)
{
    // The name is known only at run time, so Qt's tool for collecting texts cannot find it here;
    // the entries have to reach the translation file another way.
    return QCoreApplication::translate("EquantoButtons", name.toUtf8().constData());
}

QString equantoToolbarTitle(const QString &name)
{
    return QCoreApplication::translate("EquantoToolbars", name.toUtf8().constData());
}

QList<EquantoGroupData> equantoBaseGroupInfos()
{
    Lists &l = lists();
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    // Built once per process, and only from a toolbar set that is there.
    if (!l.toolbarsBuilt && set && !set->isEmpty()) {
        l.toolbarsBuilt = true;
        std::unique_ptr<EquantoRenderer> renderer = previewRenderer();
        equantoToolbarGroupsFrom(*set, equantoCommonFormulaFile(), renderer.get(), equantoPreviewFolder(), l.base,
                                 l.advanced);
    }
    return l.base;
}

QList<EquantoGroupData> equantoAdvanceGroupInfos()
{
    // Called for its effect: it fills the advanced list along with the base one. Until a toolbar
    // set is loaded both stay empty and the next call tries again.
    equantoBaseGroupInfos();
    return lists().advanced;
}

QList<EquantoGroupData> equantoCommonList()
{
    Lists &l = lists();
    // There is no flag here: an empty list counts as not built, so a file without groups is read
    // again at each call.
    if (l.common.isEmpty()) {
        std::unique_ptr<EquantoRenderer> renderer = previewRenderer();
        l.common = equantoCommonGroupsFrom(equantoCommonFormulaFile(), renderer.get(), equantoPreviewFolder());
    }
    return l.common;
}
