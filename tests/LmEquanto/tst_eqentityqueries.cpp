// Entity queries (character codes, numeric references by name, token text
// split into styled runs), the symbol-font table and the content-input name
// tables.
#include <QtTest>

#include "EqEntityQueries.h"
#include "EqEntityTable.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

namespace {

// Installs a toolbar set holding text buttons of the given values (and the
// "@assign" button) in the settings object; null: no set.
void installButtons(const QStringList &values)
{
    // The set is handed to the settings object at the end together with its own deleter, so
    // nothing here deletes it.
    auto *set = new FBtnToolbarSet;
    FBtnToolbar toolbar;
    toolbar.index = 0;
    for (const QString &value : values) {
        FXmlBtn b;
        b.kind = FBtn::KindText;
        b.content.value = value;
        // The id differs from the value on purpose: a piece reading "button &alpha;" can only have
        // come from the button's id, not from its text.
        b.id = QStringLiteral("button ") + value;
        toolbar.append(b);
    }
    // This button and the lambda one are added even for an empty value list; the contentElement
    // rows that look up "@assign" and "lambda" depend on that.
    FXmlBtn assign;
    assign.id = QStringLiteral("@assign");
    assign.kind = FBtn::KindText;
    toolbar.append(assign);
    FXmlBtn lambda;
    lambda.id = QStringLiteral("lambda");
    toolbar.append(lambda);
    set->append(toolbar);
    // Runs after the toolbar has been appended, so that the name maps are built from a set that
    // already holds the buttons.
    set->rebuildNameMaps();
    globalsStorage().setToolbarSet(set, [](FBtnToolbarSet *s) { delete s; });
}

// One UTF-16 unit as a string, for expected values such as 0x2211.
QString sym(ushort code)
{
    return QString(QChar(code));
}

} // namespace

// Each test with a _data partner runs once per row of that table. The tests share the toolbar set
// of the global settings object, so a test whose result depends on buttons installs its own set
// first.
class TestEqEntityQueries : public QObject
{
    Q_OBJECT

private slots:
    void charCode_data();
    void charCode();
    void numericReferencesByName();
    void runs_data();
    void runs();
    void symbolFont();
    void contentElement_data();
    void contentElement();
    void contentFunctions();
    void slotPriority_data();
    void slotPriority();
};

// The code is that of a reference at the start of the text or of a text of exactly one character;
// 0 means neither. So "&alpha;x" still gives 0x03B1, while "ab" gives 0. Decimal 945 is 0x3B1,
// which lets three spellings share one result.
void TestEqEntityQueries::charCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("&alpha;") << "&alpha;" << 0x03B1;
    QTest::newRow("hexadecimal reference") << "&#x3B1;" << 0x03B1;
    QTest::newRow("decimal reference") << "&#945;" << 0x03B1;
    QTest::newRow("&alpha; and more") << "&alpha;x" << 0x03B1;
    QTest::newRow("one character") << "z" << int('z');
    QTest::newRow("unknown name") << "&nosuchname;" << 0;
    QTest::newRow("no reference") << "ab" << 0;
    QTest::newRow("empty") << "" << 0;
}

// Asks for the code by two routes, the direct function and the general query, which must agree.
void TestEqEntityQueries::charCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(entityCharCode(text)), code);
    QVector<QString> pieces;
    QVector<qint32> kinds;
    // Starts at a value no row expects, so that a query that failed to write its result would not
    // pass the rows expecting 0.
    quint16 viaQuery = 0xFFFF;
    QString t = text;
    entityTableQuery(pieces, kinds, t, QStringLiteral("mi"), EntityQueryCode, viaQuery);
    QCOMPARE(int(viaQuery), code);
    // The query takes the text by reference, and asking for the code must not rewrite it.
    QCOMPARE(t, text);
}

void TestEqEntityQueries::numericReferencesByName()
{
    QVector<QString> pieces;
    QVector<qint32> kinds;
    quint16 code = 0;
    QString sum = QStringLiteral("&#x2211;");
    entityTableQuery(pieces, kinds, sum, QString(), EntityQueryName, code);
    QCOMPARE(sum, QStringLiteral("&Sum;")); // the later of &sum; and &Sum;
    // A code without an entity name gives an empty name, and the reference to it below therefore
    // stays as written.
    QVERIFY(entityNameForCode(0x41).isEmpty());
    QString a = QStringLiteral("&#x41;");
    entityTableQuery(pieces, kinds, a, QString(), EntityQueryName, code);
    QCOMPARE(a, QStringLiteral("&#x41;"));
    // Old content shows that the output is replaced, not appended to.
    QString out = QStringLiteral("stale");
    // Only the first reference changes: 65 has no name, the lone "&" starts no reference, and the
    // last one lacks its semicolon.
    replaceNumericReferences(out, QStringLiteral("a&#x2211;b&#65;& c&#x3B1"));
    QCOMPARE(out, QStringLiteral("a&Sum;b&#65;& c&#x3B1"));
    // The replace query works in place inside a longer text: 8722 is 0x2212, the minus sign, and
    // the "x" after it stays.
    QString text = QStringLiteral("&#8722;x");
    entityTableQuery(pieces, kinds, text, QString(), EntityQueryReplace, code);
    QCOMPARE(text, QStringLiteral("&minus;x"));
}

void TestEqEntityQueries::runs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QVector<int>>("kinds"); // 100: tokenTagKind of the piece in an "mi"
    QTest::newRow("blanks become one") << "a  \tb" << QStringList() << QStringList{"a b"} << QVector<int>{100};
    // The middle piece is the Latin letter "a" with kind 0: in the symbol font's greek style that
    // letter shows as alpha, see symbolFont().
    QTest::newRow("entity, no button") << "x&alpha;y" << QStringList() << QStringList{"x", "a", "y"}
                                       << QVector<int>{100, 0, 100};
    QTest::newRow("entity with a button")
        << "x&alpha;y" << QStringList{"&alpha;"} << QStringList{"x", "button &alpha;", "y"}
        << QVector<int>{100, ENTITY_RUN_BUTTON, 100};
    QTest::newRow("numeric, no button") << "&#x2211;" << QStringList() << QStringList{sym(0x2211)}
                                        << QVector<int>{ENTITY_RUN_CHARACTER};
    // The button is found although the text holds a number: 0x2211 is first turned into its name
    // &Sum;, which is the button's value.
    QTest::newRow("numeric with a button") << "&#x2211;" << QStringList{"&Sum;"} << QStringList{"button &Sum;"}
                                           << QVector<int>{ENTITY_RUN_BUTTON};
    // An "&" that starts no reference ends the run before it and stays text.
    QTest::newRow("lone ampersand") << "a & b" << QStringList() << QStringList{"a ", "& b"}
                                    << QVector<int>{100, 100};
    QTest::newRow("unknown name") << "&nosuch;" << QStringList() << QStringList{"&nosuch;"} << QVector<int>{100};
    // Without a row in the symbol font the entity becomes its Unicode character, and two equal
    // neighbours stay two runs.
    QTest::newRow("entity outside the symbol font") << "&sum;&sum;" << QStringList()
                                                    << QStringList{sym(0x2211), sym(0x2211)}
                                                    << QVector<int>{ENTITY_RUN_CHARACTER, ENTITY_RUN_CHARACTER};
    QTest::newRow("tab of the symbol font") << "&Tab;" << QStringList() << QStringList{sym(9)} << QVector<int>{9};
    // Empty text still gives one run, an empty piece, rather than empty lists.
    QTest::newRow("empty") << "" << QStringList() << QStringList{""} << QVector<int>{100};
}

void TestEqEntityQueries::runs()
{
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, pieces);
    QFETCH(QVector<int>, kinds);
    installButtons(buttons);
    // Leftover entries in both lists check that the query clears them before it adds its runs.
    QVector<QString> gotPieces{QStringLiteral("stale")};
    QVector<qint32> gotKinds{77};
    quint16 code = 0;
    QString t = text;
    entityTableQuery(gotPieces, gotKinds, t, QStringLiteral("mi"), EntityQueryRuns, code);
    QCOMPARE(QStringList(gotPieces.toList()), pieces);
    // A failed comparison leaves the function, so the loop below can index gotKinds safely.
    QCOMPARE(gotKinds.size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i) {
        // The marker 100 is resolved here through tokenTagKind, which keeps the table free of the
        // actual kind numbers for plain text.
        const int expected = kinds[i] == 100 ? tokenTagKind(pieces[i], QStringLiteral("mi")) : kinds[i];
        QCOMPARE(gotKinds[i], expected);
    }
    QCOMPARE(t, text);
    // Puts an empty set in place so that this row's buttons do not reach later tests.
    globalsStorage().setToolbarSet(new FBtnToolbarSet, [](FBtnToolbarSet *s) { delete s; });
}

void TestEqEntityQueries::symbolFont()
{
    QCOMPARE(symbolFontEntityRow(QStringLiteral("&minus;")), 71); // the later of its two rows
    QCOMPARE(symbolFontEntityRow(QStringLiteral("&Agr;")), 1);
    // 0 means that the entity has no row, which is why runs() expects &sum; as a Unicode
    // character.
    QCOMPARE(symbolFontEntityRow(QStringLiteral("&sum;")), 0);
    // The greek style's Latin letters are Greek letters.
    QCOMPARE(symbolFontToUnicode(QStringLiteral("a")), sym(0x03B1));
    // The conversion goes character by character; digits and signs without a counterpart, as in
    // "1+" below, pass unchanged.
    QCOMPARE(symbolFontToUnicode(QStringLiteral("pA")), sym(0x03C0) + sym(0x0391));
    QCOMPARE(symbolFontToUnicode(sym(0x00B4)), sym(0x00D7)); // times
    QCOMPARE(symbolFontToUnicode(QStringLiteral("1+")), QStringLiteral("1+"));
    // Every letter of the greek style has its Greek letter.
    for (ushort c = 'A'; c <= 'z'; c = c == 'Z' ? 'a' : c + 1)
        QVERIFY2(symbolFontToUnicode(sym(c)).at(0).script() == QChar::Script_Greek, qPrintable(sym(c)));
}

void TestEqEntityQueries::contentElement_data()
{
    QTest::addColumn<QString>("tokenText");
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("tokenAfter");
    QTest::newRow("digits") << "12x" << "12x" << 2 << 0 << "cn" << "12x";
    // The token text is emptied because the element name alone now carries the meaning; "cn" and
    // "ci" keep theirs as content.
    QTest::newRow("sin") << "sin" << "sin" << 7 << 0 << "sin" << "";
    // Kind 2 is accepted as a number only when the run fits one: "12x" passes, "ab" does not.
    QTest::newRow("letters of kind 2") << "ab" << "ab" << 2 << -1 << "none" << "ab";
    QTest::newRow("other text") << "ab" << "ab" << 3 << 0 << "ci" << "ab";
    QTest::newRow("blank run") << "ab" << " " << 3 << -1 << "none" << "ab";
    QTest::newRow("colon keeps its text") << ":" << ":" << 8 << 0 << elementNameForCode(32) << ":";
    // The run alone would match, but an empty token is refused first.
    QTest::newRow("empty token") << "" << "sin" << 7 << -1 << "none" << "";
    // Gives the same element as the colon and likewise keeps the text, whereas the lambda button
    // empties it.
    QTest::newRow("assign button keeps its text") << "x" << "@assign" << int(ENTITY_RUN_BUTTON) << 0
                                                  << elementNameForCode(32) << "x";
    QTest::newRow("lambda button") << "x" << "lambda" << int(ENTITY_RUN_BUTTON) << 0 << "lambda" << "";
    QTest::newRow("no such button") << "x" << "@nothing" << int(ENTITY_RUN_BUTTON) << -1 << "none" << "x";
    QTest::newRow("kind -2") << "x" << "x" << int(ENTITY_RUN_CHARACTER) << -1 << "none" << "x";
}

void TestEqEntityQueries::contentElement()
{
    QFETCH(QString, tokenText);
    QFETCH(QString, run);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, element);
    QFETCH(QString, tokenAfter);
    installButtons(QStringList());
    // On failure the name must stay as it was, so rows with result -1 expect "none" back.
    QString name = QStringLiteral("none");
    // Changes name and tokenText in place, so it has to run before the two comparisons below.
    QCOMPARE(contentElementForRun(name, tokenText, run, kind), result);
    QCOMPARE(name, element);
    QCOMPARE(tokenText, tokenAfter);
}

void TestEqEntityQueries::contentFunctions()
{
    QString base, sup;
    // Code 131 is the inverse sine, split into a base and a superscript; the minus stays an entity
    // reference.
    QCOMPARE(contentFunctionText(131, base, sup), 0);
    QCOMPARE(base, QStringLiteral("sin"));
    QCOMPARE(sup, QStringLiteral("&minus;1"));
    QCOMPARE(contentFunctionText(99, base, sup), 0);
    QCOMPARE(base, QStringLiteral("&nabla;"));
    QCOMPARE(sup, QStringLiteral("2"));
    // A code that is no such function is reported by -1.
    QCOMPARE(contentFunctionText(5, base, sup), -1);
    QVERIFY(isSingleChar(QStringLiteral(":"), QLatin1Char(':')));
    QVERIFY(!isSingleChar(QStringLiteral("::"), QLatin1Char(':')));
}

void TestEqEntityQueries::slotPriority_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("inherits");
    QTest::newRow("@sup slot 0") << "@sup" << 0 << true;
    QTest::newRow("@sup slot 1") << "@sup" << 1 << false;
    QTest::newRow("@sub slot -1") << "@sub" << -1 << false;
    QTest::newRow("@fraction") << "@fraction" << 0 << false;
    QTest::newRow("<>") << "<>" << 2 << false;
    // A name without an entry inherits in its slots by default; the listed ones decide by slot, as
    // "@sup" does for 0 and 1.
    QTest::newRow("not listed") << "@matrix" << 1 << true;
}

void TestEqEntityQueries::slotPriority()
{
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(bool, inherits);
    QCOMPARE(slotInheritsPriority(name, slot), inherits);
}

QTEST_MAIN(TestEqEntityQueries)
#include "tst_eqentityqueries.moc"
