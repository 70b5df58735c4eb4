#ifndef QEQUANTOCALC_H
#define QEQUANTOCALC_H

// The calculation engine's entry for the formula editor: parses the
// document's content MathML and the formula's, merges them into one math
// element (the document's top-level elements first), translates, prepares
// and runs them, and gives back the value of the formula as content MathML
// or the messages of the engine.

#include "EqDiagnostics.h"
#include "EquantoGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class AST_TXML_Compound;
class ContentTranslator;

class EQUANTO_EXPORT QEquantoCalc : public QObject
{
    Q_OBJECT
public:
    explicit QEquantoCalc(QObject *parent = nullptr);
    ~QEquantoCalc() override;

    // 0, or -1 when a text cannot be read or translated (a message is added).
    // With assignmentsOnly only the document's ":=" applications are taken.
    int load(const QString &contextText, const QString &nodeText, bool assignmentsOnly = false);
    // 0 when the program ran, else -1.
    int execute();
    // The value of the last element as content MathML; "" when it has none.
    QString resultText() const;
    QString valueText(const QString &name) const;
    // One formatted text per diagnostic.
    QStringList messages() const;
    // The same with each record's text put through wording before its
    // arguments are filled in (the texts in the language of a reader);
    // without wording, the engine's English.
    QStringList messages(QString (*wording)(const QString &english)) const;

    // load, execute and resultText in one: the result, or "" with the
    // messages available.
    QString evaluate(const QString &contextText, const QString &nodeText);

    const DiagnosticList &diagnostics() const { return m_diagnostics; }
    ContentTranslator *translator() const { return m_translator; }

private:
    void addRecord(const QString &text);

    DiagnosticList m_diagnostics;
    std::int32_t m_diagnosticKind = 0;
    QString m_sourceName;
    QString m_nodeText;
    QString m_contextText;
    AST_TXML_Compound *m_tree = nullptr;
    ContentTranslator *m_translator = nullptr;
};

// The formatted text of one diagnostic.
EQUANTO_EXPORT QString formatCalcMessage(const DiagnosticRecord &record);

#endif // QEQUANTOCALC_H
