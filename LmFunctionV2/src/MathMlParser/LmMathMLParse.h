#pragma once

#include <QObject>
#include <QString>

class QDomElement;

// Turns the presentation MathML of the formula editor and the keypad into
// the right-hand side of a function in the plotter's expression syntax.
class LmMathMLParse : public QObject
{
    Q_OBJECT
public:
    explicit LmMathMLParse(QObject* parent = nullptr);

    // The process's one converter, made on first use.
    static LmMathMLParse* instance();

    // The expression text; partial or empty when parseSucceeded() is false.
    QString parseMathMLToEquanto(const QString& mathML);
    bool parseSucceeded() const { return m_succeeded; }

private:
    QString convertRow(const QDomElement& row);
    QString convertElement(const QDomElement& element);
    QString convertElementAt(const QDomElement& element);
    QString convertToken(const QDomElement& element);
    QString convertFenced(const QDomElement& element);
    QString convertLogarithm(const QDomElement& msub, const QDomElement& argument);
    // A part of a template: converted, and an empty part is a failure.
    QString part(const QDomElement& element);

    static constexpr int MaxDepth = 256;
    bool m_succeeded = true;
    int m_depth = 0;
};
