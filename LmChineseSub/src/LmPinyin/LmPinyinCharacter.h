#pragma once

#include "HanziStroke.h"
#include "LmChineseGlobal.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

// The seven letters that can carry a tone mark, and their four tone forms
// (tones 1 to 4, in the same order; n has no first-tone form: "*").
LMCHINESE_EXPORT extern const QString pinyinVowels;
LMCHINESE_EXPORT extern const QString pinyinToneVowels;

// The syllable dictionary: toneless syllable (written with "ü") to the
// index of the letter that carries the tone mark; loaded once.
LMCHINESE_EXPORT const QMap<QString, int>& pinyinToneIndex();
// The letters that can be written stroke by stroke, with their outlines
// and medians; loaded once.
LMCHINESE_EXPORT const QJsonObject& pinyinLetterStrokes();
LMCHINESE_EXPORT void loadPinyinLetterStrokes();
LMCHINESE_EXPORT void loadPinyinToneIndex();
LMCHINESE_EXPORT void loadPinyinDictionaries();

struct PinyinSyllableResult
{
    bool valid = false;
    QStringList tonedForms;
};

// The tone forms of the syllable a pinyin item holds, and the strokes of
// the letter it writes.
class LMCHINESE_EXPORT LmPinyinCharacter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LmPinyinCharacter() override;

    void analyseSyllable(const QString& syllable);
    QList<PinyinSyllableResult> syllableResults() const { return m_results; }
    // Replaces the stroke records by those of the letter key (none for a
    // text that is no letter of the table).
    void loadLetterStrokes(const QString& key);
    // The stroke records of the last letter loaded (still owned by this object).
    QList<HanziStroke*> strokes() const { return m_strokes; }

private:
    QList<HanziStroke*> m_strokes;
    QList<PinyinSyllableResult> m_results;
};
