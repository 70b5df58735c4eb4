// Fences: mfenced read, written and read again keeps its fence characters
// (a named reference is written once, never escaped again), separators given
// as references, and stretchy fences laid out around tables.
#include <QtTest>

#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"
#include "eq_tree_dump.h"

using EqDump::dump;

namespace {

struct Read
{
    std::unique_ptr<CRootNode> root{new CRootNode()};
    bool ok = false;
    QString tree;
    QString written;
};

Read readText(const QString &mathml)
{
    Read r;
    r.ok = readMathMLText(r.root.get(), mathml, QStringLiteral("test"));
    r.tree = dump(r.root.get());
    r.written = r.root->getMathML();
    return r;
}

QString math(const QString &body)
{
    return QStringLiteral("<math>%1</math>").arg(body);
}

} // namespace

class TestEqFences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenOnce_data();
    void writtenOnce();
    void otherAttributesWrittenOnce_data();
    void otherAttributesWrittenOnce();
};

void TestEqFences::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
}

void TestEqFences::writtenOnce_data()
{
    QTest::addColumn<QString>("mathml");
    // what the first reading builds: a bracket template ("[id{") or the
    // fence characters
    QTest::addColumn<QString>("shown");
    // the fence attributes as written, when the writer gives an mfenced
    QTest::addColumn<QString>("attributes");

    const QString x = QStringLiteral("<mi>x</mi>");
    const QString xy = QStringLiteral("<mi>x</mi><mi>y</mi>");
    auto fenced = [](const QString &attributes, const QString &children) {
        return math(QStringLiteral("<mfenced %1>%2</mfenced>").arg(attributes, children));
    };
    QTest::newRow("bar") << fenced("open='|' close='|'", x) << "[@abs{" << "open = '&verbar;' close = '&verbar;'";
    QTest::newRow("bar reference") << fenced("open='&verbar;' close='&verbar;'", x) << "[@abs{"
                                   << "open = '&verbar;' close = '&verbar;'";
    QTest::newRow("numeric bar") << fenced("open='&#124;' close='&#x7C;'", x) << "[@abs{"
                                 << "open = '&verbar;' close = '&verbar;'";
    QTest::newRow("double bar") << fenced(QStringLiteral("open='\u2016' close='\u2016'"), x) << "[@norm{"
                                << "open = '&Verbar;' close = '&Verbar;'";
    QTest::newRow("double bar reference") << fenced("open='&Verbar;' close='&Verbar;'", x) << "[@norm{"
                                          << "open = '&Verbar;' close = '&Verbar;'";
    QTest::newRow("floor") << fenced("open='&lfloor;' close='&rfloor;'", x) << "[@floor{"
                           << "open = '&lfloor;' close = '&rfloor;'";
    QTest::newRow("ceiling") << fenced(QStringLiteral("open='\u2308' close='\u2309'"), x) << "[@ceil{"
                             << "open = '&lceil;' close = '&rceil;'";
    QTest::newRow("angle") << fenced(QStringLiteral("open='\u2329' close='\u232A'"), x) << "[<>{"
                           << QStringLiteral("open = '\u2329' close = '\u232A'");
    QTest::newRow("angle, numeric") << fenced("open='&#x2329;' close='&#9002;'", x) << "[<>{"
                                    << QStringLiteral("open = '\u2329' close = '\u232A'");
    QTest::newRow("angle on the left") << fenced(QStringLiteral("open='\u2329' close=''"), x) << "[<{"
                                       << QStringLiteral("open = '\u2329' close = ''");
    QTest::newRow("bar on the left") << fenced("open='&verbar;' close=''", x) << "[| left{"
                                     << "open = '&verbar;' close = ''";
    QTest::newRow("bar on the right") << fenced("open='' close='|'", x) << "[| right{"
                                      << "open = '' close = '&verbar;'";
    // Fences without a template are read as fence operators: the characters
    // are what the formula shows.
    QTest::newRow("floor and ceiling") << fenced("open='&lfloor;' close='&rceil;'", x)
                                       << QStringLiteral("'\u230A's8e 'x's2 '\u2309's8e") << QString();
    QTest::newRow("bar separator reference")
        << fenced("open='&lang;' close='&rang;' separators='&verbar;'", xy)
        << QStringLiteral("'x's2 '|'s8e 'y's2") << QString();
    QTest::newRow("two separator references")
        << fenced("open='(' close=')' separators='&verbar; &lfloor;'", xy + "<mi>z</mi>")
        << QStringLiteral("'x's2 '|'s8e 'y's2 '\u230A's8 'z's2") << QString();
    QTest::newRow("separator beyond the plane") << fenced(QStringLiteral("separators='\U0001D4AE'"), xy)
                                                << QStringLiteral("'x's2 '\U0001D4AE'") << QString();
}

void TestEqFences::writtenOnce()
{
    QFETCH(QString, mathml);
    QFETCH(QString, shown);
    QFETCH(QString, attributes);

    const Read first = readText(mathml);
    QVERIFY(first.ok);
    QVERIFY2(first.tree.contains(shown), qPrintable(first.tree));
    QVERIFY2(!first.written.contains(QLatin1String("&amp;")), qPrintable(first.written));
    if (!attributes.isEmpty())
        QVERIFY2(first.written.contains(QStringLiteral("<mfenced ") + attributes + QLatin1Char('>')),
                 qPrintable(first.written));

    // read what was written: the same formula, written the same way
    const Read second = readText(first.written);
    QVERIFY(second.ok);
    if (shown.startsWith(QLatin1Char('[')))
        QCOMPARE(second.tree, first.tree);
    else
        QVERIFY2(second.tree.contains(shown), qPrintable(second.tree));
    QCOMPARE(second.written, first.written);
    const Read third = readText(second.written);
    QCOMPARE(third.tree, second.tree);
}

void TestEqFences::otherAttributesWrittenOnce_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("named reference kept") << math("<mi class='a &alpha; b'>x</mi>")
                                          << " class='a &alpha; b'";
    QTest::newRow("escaped markup stays escaped")
        << math("<mi class='&lt;&amp; &#38;&quot;&apos;'>x</mi>") << " class='&lt;&amp; &amp;&quot;&apos;'";
    QTest::newRow("lone ampersand") << math("<mi class='a &amp; b'>x</mi>")
                                    << " class='a &amp; b'";
}

void TestEqFences::otherAttributesWrittenOnce()
{
    QFETCH(QString, mathml);
    QFETCH(QString, attribute);
    const Read first = readText(mathml);
    QVERIFY(first.ok);
    QVERIFY2(first.written.contains(attribute), qPrintable(first.written));
    const Read second = readText(first.written);
    QCOMPARE(second.written, first.written);
}

QTEST_MAIN(TestEqFences)
#include "tst_eqfences.moc"
