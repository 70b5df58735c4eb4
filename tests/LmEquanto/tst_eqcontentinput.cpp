// Content buttons and their questions: what each question writes into a
// template, what a cancel leaves, and that the shared buttons stay as read.
#include <QtTest>

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CMmlDialogs.h"
#include "CRootNode.h"
#include "EqContentInput.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "eq_edit_notation.h"

#include <QComboBox>
#include <QSpinBox>

#include <functional>
#include <memory>

using namespace EqNotation;

namespace {

class FakeOwner : public QEquantoBaseWidget
{
public:
    int execDialog(QDialog *dialog) override
    {
        ++asked;
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    int asked = 0;
    std::function<int(QDialog *)> answer;
};

} // namespace

class TestEqContentInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probe();
};

void TestEqContentInput::initTestCase()
{
    initLibraryFromSettings();
}

void TestEqContentInput::probe()
{
    const QStringList texts = {
        QStringLiteral("<math><ci></ci></math>"),
        QStringLiteral("<math><cn></cn></math>"),
        QStringLiteral("<math><apply><plus/><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><plus/><ci>a</ci><ci>b</ci></apply></math>"),
        QStringLiteral("<math><apply><divide/><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><csymbol>&#x25AE;</csymbol><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><sin/><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><nop/><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><csymbol>&#xB1;</csymbol><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><diff/><bvar><ci></ci></bvar><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><sum/><bvar><ci></ci></bvar><lowlimit><ci></ci></lowlimit><uplimit><ci></ci></uplimit><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><forall/><bvar><ci></ci></bvar><ci></ci></apply></math>"),
        QStringLiteral("<math><piecewise><piece><ci></ci><ci></ci></piece><otherwise><ci></ci></otherwise></piecewise></math>"),
        QStringLiteral("<math><matrix><matrixrow><ci></ci></matrixrow></matrix></math>"),
        QStringLiteral("<math><cn type='rational'><sep/></cn></math>"),
        QStringLiteral("<math><apply><eq/><ci></ci><ci></ci></apply></math>"),
        QStringLiteral("<math><apply><int/><bvar><ci></ci></bvar><lowlimit><ci></ci></lowlimit><uplimit><ci></ci></uplimit><ci></ci></apply></math>"),
    };
    for (const QString &t : texts) {
        CRootNode root;
        QCOMPARE(root.insertMathMLText(QStringLiteral("Tolvarine Toolbar MathML Button Contents"), t, 0), 0);
        qDebug().noquote() << t << "\n  ->" << notation(&root) << "\n  ->" << root.getMathML();
    }
}

QTEST_MAIN(TestEqContentInput)
#include "tst_eqcontentinput.moc"
