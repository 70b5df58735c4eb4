#ifndef LMTEXTKIT_H
#define LMTEXTKIT_H

// Texts counted and cut by characters (code points), never by UTF-16 code
// units: a character outside the basic plane is two units, and a cut between
// them would leave half a character ("?" once written). Every place that
// holds a text to a number of characters uses these.

#include <QString>
#include <QStringList>

// The number of characters of text (a surrogate pair counts once; a lone
// surrogate counts as one character).
inline int lmCharacterCount(const QString& text)
{
    int count = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

// The code-unit length of the first max characters of text (all of it when
// it holds no more; 0 for a negative max).
inline int lmCharacterUnits(const QString& text, int max)
{
    if (max <= 0)
        return 0;
    int count = 0;
    const int n = text.size();
    int i = 0;
    while (i < n && count < max) {
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
        ++count;
    }
    return i;
}

// The first max characters of text.
inline QString lmLeftCharacters(const QString& text, int max)
{
    return text.left(lmCharacterUnits(text, max));
}

// The characters of text, one string each, at most max of them (negative:
// all).
inline QStringList lmCharacters(const QString& text, int max = -1)
{
    QStringList result;
    const int n = text.size();
    for (int i = 0; i < n && (max < 0 || result.size() < max);) {
        const int units = text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        result << text.mid(i, units);
        i += units;
    }
    return result;
}

#endif // LMTEXTKIT_H
