// The built-in functions, matrix arithmetic and equation systems through the
// evaluate command: content MathML in, the value written back as content
// MathML (which must parse again), or the engine's messages.

#include "EqDiagnostics.h"
#include "QEquantoCalc.h"
#include "TXML_Parser.h"
#include "AST_TXML.h"
#include "CDSR_VMEval.h"
#include "CDsrAST.h"
#include "ContentTranslator.h"

#include <QtTest/QtTest>

namespace {

QString math(const QString &body)
{
    return QStringLiteral("<math>%1</math>").arg(body);
}

QString evaluate(const QString &document, const QString &formula)
{
    QEquantoCalc calc;
    const QString result = calc.evaluate(document.isEmpty() ? QString() : math(document), math(formula));
    if (!result.isEmpty())
        return QString(result).remove(QLatin1Char('\n'));
    return QLatin1Char('!') + calc.messages().join(QLatin1Char('|'));
}

} // namespace

class TestCalcBuiltins : public QObject
{
    Q_OBJECT
private slots:
    void scratch();
};

void TestCalcBuiltins::scratch()
{
    const QString doc = qEnvironmentVariable("DOC");
    const QString f = qEnvironmentVariable("F");
    qInfo().noquote() << evaluate(doc, f);
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList diagnostics;
    parseXmlText(QString(), math(doc + f), &tree, diagnostics, 0);
    ContentTranslator t(&diagnostics, 0, QString());
    t.translate(tree->findTag(QStringLiteral("math")));
    t.run(11, 3121);
    QString out;
    t.program()->dump(out, t.topScope(), 0);
    qInfo().noquote() << out;
    if (t.machine())
        qInfo() << "equations" << t.machine()->equations.count() << t.machine()->error;
    for (const DiagnosticRecord &r : diagnostics.records())
        qInfo().noquote() << r.text;
    delete tree;
}

QTEST_GUILESS_MAIN(TestCalcBuiltins)
#include "tst_calc_builtins.moc"
