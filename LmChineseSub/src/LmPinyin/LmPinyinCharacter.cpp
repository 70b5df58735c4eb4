/*
 * Turns a toneless syllable into its four tone forms and loads the strokes of a letter. Both
 * tables are read from resources on first use and shared by all objects in the process, while
 * results and stroke records belong to each object. A table that could not be read stays empty, so
 * the next call tries again.
 */
#include "LmPinyinCharacter.h"

#include "LmHanziDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

// The order is tied to pinyinToneVowels: the letter at position v owns the four characters from 4
// * v on. Change both strings together.
const QString pinyinVowels = QStringLiteral("aoeiu\u00FCn");
const QString pinyinToneVowels = QStringLiteral(
    "\u0101\u00E1\u01CE\u00E0\u014D\u00F3\u01D2\u00F2\u0113\u00E9\u011B\u00E8\u012B\u00ED\u01D0\u00EC"
    "\u016B\u00FA\u01D4\u00F9\u01D6\u01D8\u01DA\u01DC*\u0144\u0148\u01F9");

namespace {
QMap<QString, int> g_toneIndex;
QJsonObject g_letters;
} // namespace

const QMap<QString, int>& pinyinToneIndex()
{
    return g_toneIndex;
}

const QJsonObject& pinyinLetterStrokes()
{
    return g_letters;
}

void loadPinyinLetterStrokes()
{
    if (!g_letters.isEmpty())
        return;
    QFile f(QStringLiteral(":/chinesesub/res/pinyin_all.json"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    g_letters = QJsonDocument::fromJson(f.readAll()).object();
}

void loadPinyinToneIndex()
{
    if (!g_toneIndex.isEmpty())
        return;
    QFile f(QStringLiteral(":/chinesesub/res/spell-dict-jian.json"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QVariantMap map = QJsonDocument::fromJson(f.readAll()).object().toVariantMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool ok = false;
        // Only the number before the first colon is used, so "1:x" gives 1. Text that is no number
        // gives index 0.
        const int n = it.value().toString().section(QLatin1Char(':'), 0, 0).toInt(&ok, 10);
        g_toneIndex.insert(it.key(), ok ? n : 0);
    }
}

// Tests the tone index alone, so it must be the last table loaded here.
void loadPinyinDictionaries()
{
    if (!g_toneIndex.isEmpty())
        return;
    loadPinyinLetterStrokes();
    loadPinyinToneIndex();
}

LmPinyinCharacter::~LmPinyinCharacter()
{
    qDeleteAll(m_strokes);
}

// Leaves exactly one result, invalid and without forms when the syllable is not in the dictionary,
// its index lies outside the text, or the letter there takes no mark. The lookup needs the exact
// spelling of the key.
void LmPinyinCharacter::analyseSyllable(const QString& syllable)
{
    m_results.clear();
    if (pinyinToneIndex().isEmpty()) {
        loadPinyinLetterStrokes();
        loadPinyinToneIndex();
    }
    PinyinSyllableResult result;
    const auto it = pinyinToneIndex().constFind(syllable);
    if (it == pinyinToneIndex().cend() || it.value() < 0 || it.value() >= syllable.size()) {
        m_results << result;
        return;
    }
    const int n = it.value();
    const int v = pinyinVowels.indexOf(syllable.at(n));
    if (v < 0) {
        m_results << result;
        return;
    }
    result.valid = true;
    for (int t = 1; t <= 4; ++t) {
        QString form = syllable;
        // For "hao" with index 1 the letter is "a", so v = 0 and tone 3 takes character 2, giving
        // "hǎo". For "u", v = 4 and tone 1 takes character 16.
        form[n] = pinyinToneVowels.at(4 * v + t - 1);
        result.tonedForms << form;
    }
    m_results << result;
}

void LmPinyinCharacter::loadLetterStrokes(const QString& key)
{
    // The records are those of this letter only: a card that writes its
    // letter again, or another letter, must not write the earlier strokes too.
    qDeleteAll(m_strokes);
    m_strokes.clear();
    loadPinyinLetterStrokes();
    const QJsonObject letter = pinyinLetterStrokes().value(key).toObject();
    if (!letter.contains(QStringLiteral("strokes")))
        return;
    const QJsonArray strokes = letter.value(QStringLiteral("strokes")).toArray();
    const QJsonArray medians = letter.value(QStringLiteral("medians")).toArray();
    // The two arrays are turned back into JSON text because the parser takes them in that form.
    // The records it returns are deleted by this object.
    m_strokes << LmHanziDatabase::parseStrokeSet(QJsonDocument(strokes).toJson(), QJsonDocument(medians).toJson());
}
