// The chemistry resources: the twelve buttons of "chemical.json" and the
// common school equations of "chemicalformula.dat" (form of the file, each
// equation balanced, each MathML read by the formula library).

#include "EquantoRenderer.h"
#include "LmChemicaFormulas.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
using Atoms = QMap<QString, int>;

// The atoms of one formula without its coefficient: elements with their
// counts, bracketed groups with a multiplier, "·" parts with their own.
bool countFormula(const QString& text, Atoms& atoms)
{
    for (const QString& part : text.split(QChar(0x00B7))) {
        int i = 0;
        int multiplier = 0;
        while (i < part.size() && part.at(i).isDigit())
            multiplier = multiplier * 10 + part.at(i++).digitValue();
        if (multiplier == 0)
            multiplier = 1;
        QList<Atoms> stack{Atoms()};
        while (i < part.size()) {
            const QChar c = part.at(i);
            if (c == QLatin1Char('(')) {
                stack.append(Atoms());
                ++i;
            } else if (c == QLatin1Char(')')) {
                if (stack.size() < 2)
                    return false;
                ++i;
                int n = 0;
                while (i < part.size() && part.at(i).isDigit())
                    n = n * 10 + part.at(i++).digitValue();
                const Atoms group = stack.takeLast();
                for (auto it = group.cbegin(); it != group.cend(); ++it)
                    stack.last()[it.key()] += it.value() * (n ? n : 1);
            } else if (c.isUpper()) {
                QString element(c);
                ++i;
                while (i < part.size() && part.at(i).isLower())
                    element += part.at(i++);
                int n = 0;
                while (i < part.size() && part.at(i).isDigit())
                    n = n * 10 + part.at(i++).digitValue();
                stack.last()[element] += n ? n : 1;
            } else {
                return false;
            }
        }
        if (stack.size() != 1)
            return false;
        for (auto it = stack.first().cbegin(); it != stack.first().cend(); ++it)
            atoms[it.key()] += it.value() * multiplier;
    }
    return true;
}

// Both sides of a plain text "reactants=conditions products", the gas and
// precipitate arrows left out; false when the text cannot be read.
bool countSides(QString plain, Atoms& left, Atoms& right)
{
    plain.remove(QStringLiteral("&uarr;")).remove(QStringLiteral("&darr;"));
    const QStringList sides = plain.split(QLatin1Char('='));
    if (sides.size() != 2)
        return false;
    QString products = sides.at(1);
    // The conditions over the sign: anything before the first formula.
    const int start = products.indexOf(QRegularExpression(QStringLiteral("[0-9A-Z(]")));
    if (start < 0)
        return false;
    products = products.mid(start);
    for (int s = 0; s < 2; ++s) {
        Atoms& atoms = s == 0 ? left : right;
        for (const QString& term : (s == 0 ? sides.at(0) : products).split(QLatin1Char('+'))) {
            int i = 0;
            int coefficient = 0;
            while (i < term.size() && term.at(i).isDigit())
                coefficient = coefficient * 10 + term.at(i++).digitValue();
            Atoms one;
            if (term.mid(i).isEmpty() || !countFormula(term.mid(i), one))
                return false;
            for (auto it = one.cbegin(); it != one.cend(); ++it)
                atoms[it.key()] += it.value() * (coefficient ? coefficient : 1);
        }
    }
    return true;
}
} // namespace

class tst_ChemicaData : public QObject
{
    Q_OBJECT

private slots:
    // The counter itself: brackets, subscripts, coefficients and "·" parts,
    // and equations it must find unbalanced.
    void counting_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("balanced");
        QTest::newRow("brackets") << QStringLiteral("Al2(SO4)3+6NH3·H2O=2Al(OH)3&darr;+3(NH4)2SO4") << true;
        QTest::newRow("conditions") << QStringLiteral("2KClO3=催化剂△2KCl+3O2&uarr;") << true;
        QTest::newRow("hydrate") << QStringLiteral("CuSO4·5H2O=△CuSO4+5H2O") << true;
        QTest::newRow("coefficient missing") << QStringLiteral("H2+O2=点燃2H2O") << false;
        QTest::newRow("bracket count") << QStringLiteral("Ca(OH)2+HCl=CaCl2+2H2O") << false;
        QTest::newRow("two-letter element") << QStringLiteral("Co+O2=CO2") << false;
    }

    void counting()
    {
        QFETCH(QString, plain);
        QFETCH(bool, balanced);
        Atoms left;
        Atoms right;
        QVERIFY(countSides(plain, left, right));
        QCOMPARE(left == right, balanced);
    }

    // UTF-8 without a byte-order mark, every line ended by CR LF, the
    // first line as the list has always begun, unique plain texts, no comma in either part.
    void fileForm()
    {
        QFile file(QLatin1String(LmChemica::kFormulaFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).endsWith('\r'), qPrintable(QString::number(i + 1)));
        QCOMPARE(QString::fromUtf8(lines.first().chopped(1)),
                 QStringLiteral("C+O2=点燃CO2,<mrow><mi>C</mi><mo>+</mo><msub><mrow><mi>O</mi></mrow><mrow><mn>2</mn>"
                                "</mrow></msub><munderover><mo>=</mo><mrow/><mrow><mtext>点</mtext><mtext>燃</mtext>"
                                "</mrow></munderover><mi>C</mi><msub><mrow><mi>O</mi></mrow><mrow><mn>2</mn></mrow>"
                                "</msub></mrow>"));
        const QList<LmChemicaFormula> formulas = LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile));
        QCOMPARE(formulas.size(), lines.size() - 1);
        QSet<QString> plains;
        for (const LmChemicaFormula& f : formulas) {
            QVERIFY2(!plains.contains(f.plain), qPrintable(f.plain));
            plains.insert(f.plain);
            QCOMPARE(f.stem, QString::fromLatin1(QCryptographicHash::hash(f.plain.toUtf8(), QCryptographicHash::Md5)
                                                     .toHex()));
        }
        qInfo("%d common equations", int(formulas.size()));
    }

    // Every equation balances, element by element.
    void everyEquationBalances()
    {
        for (const LmChemicaFormula& f : LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile))) {
            Atoms left;
            Atoms right;
            QVERIFY2(countSides(f.plain, left, right), qPrintable(f.plain));
            QVERIFY2(left == right, qPrintable(f.plain));
        }
    }

    // Every MathML part reads in the formula library; conditions stand over
    // "=" with an empty under-script, arrows are the two entities.
    void everyMathMlReads()
    {
        EquantoRenderer renderer;
        for (const LmChemicaFormula& f : LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile))) {
            QVERIFY2(renderer.load(LmChemica::document(f.mathMl)), qPrintable(f.plain));
            QVERIFY2(!renderer.defaultSize().isEmpty(), qPrintable(f.plain));
            if (f.plain.contains(QLatin1String("&uarr;")))
                QVERIFY(f.mathMl.contains(QLatin1String("<mo>&uarr;</mo>")));
            const bool conditions = !f.plain.contains(QRegularExpression(QStringLiteral("=[0-9A-Z(]")));
            QCOMPARE(f.mathMl.contains(QLatin1String("<munderover><mo>=</mo><mrow/>")), conditions);
        }
    }

    // Lines of another number of commas and empty lines are passed over.
    void readingSkips()
    {
        QByteArray text("a=b,<mi>a</mi>\r\n\r\nno comma\r\nx,y,z\r\nc=d,<mi>c</mi>\r\n");
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QList<LmChemicaFormula> list = LmChemica::readFormulas(&buffer);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).plain, QStringLiteral("a=b"));
        QCOMPARE(list.at(0).mathMl, QStringLiteral("<mi>a</mi>\r\n"));
        QCOMPARE(list.at(1).plain, QStringLiteral("c=d"));
    }

    // The twelve buttons, in the dialog's order, with their icons present.
    void buttons()
    {
        QFile file(QStringLiteral(":/images/Chemica/chemical.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        QCOMPARE(rows.size(), 12);
        const QStringList names{"上箭头", "下箭头", "上标", "下标", "上脚本", "退格",
                                "右箭头", "左箭头", "等于", "左右箭头", "加热", "加热"};
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            QCOMPARE(row.value("name").toString(), names.at(i));
            QVERIFY(QFile::exists(row.value("image").toString()));
            QVERIFY(row.value("w").toInt() > 0 && row.value("h").toInt() > 0);
            QCOMPARE(row.contains("key"), i == 5);
        }
        QCOMPARE(rows.at(5).toObject().value("key").toInt(), 16777219);
        QCOMPARE(rows.at(9).toObject().value("mathml").toString(), QStringLiteral("<mrow><mo>&rlhar;</mo></mrow>"));
    }
};

QTEST_MAIN(tst_ChemicaData)
#include "tst_chemicadata.moc"
