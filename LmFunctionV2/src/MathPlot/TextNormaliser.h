#pragma once

#include <QString>
#include <QVector>

class Parser;

// Rewrites a typed equation into the compiler's plain syntax: no blanks, no
// Unicode operator variants, superscripts, vulgar fractions or bars, "." as
// decimal point and explicit multiplication. Keeps, for every character of
// the result, the index of the typed character it comes from.
class TextNormaliser
{
public:
    explicit TextNormaliser(Parser* parser);

    void normalise(QString* text);
    const QVector<int>& positionMap() const { return m_map; }

    const QString& decimalSymbol() const { return m_decimalSymbol; }
    void setDecimalSymbol(const QString& symbol) { m_decimalSymbol = symbol; }

    // Helpers that edit the text and the position map together.
    void replaceText(const QString& before, const QString& after);
    void replaceAt(int position, int length, const QString& after);
    void replaceChar(QChar c, const QString& after);
    void removeChar(QChar c);

private:
    void replaceSingleChars();
    void replaceBars();
    void replaceDecimalCommas();
    bool opensArgumentList(int bracket) const;
    void insertMultiplications();

    QVector<int> m_map;
    QString* m_text = nullptr;
    QString m_decimalSymbol;
    Parser* m_parser;
};
