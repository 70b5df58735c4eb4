// Seeded mutations of a small MathML corpus fed to every way MathML comes
// into the formula library: the reader itself, a file opened, text pasted,
// the private clipboard stream and the text a lesson keeps (a function
// graph's or a formula item's, shown in the embedded editor). Nothing may
// crash; under the sanitizers nothing may be freed twice or read after its
// end. CI runs a bounded number of rounds; by hand:
//   LM_FUZZ_ROUNDS=20000 LM_FUZZ_SEED=7 ./LmEquanto_eqmathmlfuzz
#include <QtTest>

#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "EqLibraryStart.h"
#include "EquantoRenderer.h"
#include "LmEquantoMainEdit.h"
#include "MathMLReader.h"

#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <iterator>
#include <memory>

namespace {

// Presentation and content MathML: tokens, rows, scripts, tables, fences,
// applications of every form, numbers of every type, bound variables,
// pieces, and the token elements that hold elements.
const char *const kCorpus[] = {
    "<math><mi>x</mi><mo>+</mo><mn>1</mn></math>",
    "<math><mfrac><mi>a</mi><mrow><mi>b</mi><mo>-</mo><mn>2</mn></mrow></mfrac></math>",
    "<math><msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup><msqrt><mi>y</mi></msqrt><mroot><mi>z</mi><mn>3</mn></mroot></math>",
    "<math><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mn>1</mn></mtd></mtr></mtable></math>",
    "<math><mfenced open='[' close=')' separators=';'><mi>a</mi><mi>b</mi></mfenced><mspace width='1em'/><mtext>t</mtext><ms>s</ms></math>",
    "<math><munderover><mo>&sum;</mo><mrow><mi>i</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover><mover><mi>v</mi><mo>&rarr;</mo></mover></math>",
    "<math><apply><divide/><ci>a</ci><cn>2</cn></apply></math>",
    "<math><apply><ci><divide/></ci><cn>1</cn><cn>2</cn></apply></math>",
    "<math><apply><plus/><apply><times/><cn>2</cn><ci>x</ci></apply><apply><power/><ci>y</ci><cn>3</cn></apply></apply></math>",
    "<math><apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit><apply><sin/><ci>x</ci></apply></apply></math>",
    "<math><cn type='rational'>1<sep/>2</cn><cn type='complex-cartesian'>3<sep/>4</cn><cn type='complex-polar'>1<sep/>2</cn><cn base='16'>FF</cn></math>",
    "<math><piecewise><piece><cn>1</cn><apply><gt/><ci>x</ci><cn>0</cn></apply></piece><otherwise><cn>0</cn></otherwise></piecewise></math>",
    "<math><apply><eq/><ci type='vector'>v</ci><vector><cn>1</cn><cn>2</cn></vector></apply><matrix><matrixrow><cn>1</cn></matrixrow></matrix></math>",
    "<math><set><bvar><ci>x</ci></bvar><condition><apply><lt/><ci>x</ci><cn>5</cn></apply></condition><ci>x</ci></set><interval><cn>0</cn><cn>1</cn></interval></math>",
    "<math><semantics><mi>x</mi><annotation-xml encoding='MathML-Content'><ci>x</ci></annotation-xml></semantics><lambda><bvar><ci>t</ci></bvar><ci>t</ci></lambda></math>",
    "<math><apply><csymbol>f</csymbol><ci><mi>a</mi><mo>+</mo></ci><cn><mn>1</mn></cn></apply><apply><inverse/><ci>g</ci></apply></math>",
};

// Pieces a mutation puts in: elements of both kinds, open and close tags
// alone, attributes, entities and text.
const char *const kPieces[] = {
    "<divide/>", "<plus/>", "<minus/>", "<times/>", "<power/>", "<sin/>", "<sep/>", "<inverse/>", "<eq/>",
    "<ci>", "</ci>", "<cn>", "</cn>", "<csymbol>", "</csymbol>", "<apply>", "</apply>", "<bvar>", "</bvar>",
    "<mi>", "</mi>", "<mo>", "</mo>", "<mn>", "</mn>", "<mtext>", "</mtext>", "<mrow>", "</mrow>", "<mfrac>",
    "</mfrac>", "<msub>", "</msub>", "<mtable>", "<mtr>", "<mtd>", "</mtd>", "<mglyph index='65'/>",
    "<mspace image-path='../x.png'/>", "<mspace linebreak='newline'/>", "<ci><divide/></ci>",
    "<mi><mfrac><mi>a</mi><mi>b</mi></mfrac></mi>", "<mo><apply><plus/></apply></mo>",
    "<cn type='rational'>", "<cn type='complex-polar'>", " type='vector'", " mathvariant='bold'",
    " equanto:readonly='yes'", "&pi;", "&#x2212;", "&#0;", "&nosuch;", "x", "12", "<![CDATA[<]]>", "<!-- c -->",
};

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString mutate(QRandomGenerator &random, const QString &seed)
{
    QString text = seed;
    const int steps = 1 + int(random.bounded(4));
    for (int s = 0; s < steps; ++s) {
        const int size = text.size();
        const int at = size ? int(random.bounded(size + 1)) : 0;
        const int length = size ? int(random.bounded(qMax(1, qMin(40, size - at + 1)))) : 0;
        switch (random.bounded(6)) {
        case 0: // a piece in
            text.insert(at, QLatin1String(kPieces[random.bounded(int(std::size(kPieces)))]));
            break;
        case 1: // a span out
            text.remove(at, length);
            break;
        case 2: // a span twice
            text.insert(at, text.mid(at, length));
            break;
        case 3: { // a span of another document
            const QString other = QLatin1String(kCorpus[random.bounded(int(std::size(kCorpus)))]);
            const int from = int(random.bounded(other.size()));
            text.insert(at, other.mid(from, 1 + int(random.bounded(60))));
            break;
        }
        case 4: // an element's content wrapped into a token
            text.insert(at, QStringLiteral("<ci>"));
            text.insert(qMin(text.size(), at + 4 + length), QStringLiteral("</ci>"));
            break;
        default: // a character changed
            if (size)
                text[at == size ? at - 1 : at] = QChar(ushort(32 + random.bounded(95)));
            break;
        }
    }
    return text;
}

QByteArray stream(const CRootNode &root)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeDocument(out);
    return bytes;
}

} // namespace

class TestEqMathMLFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entryPoints_data();
    void entryPoints();

private:
    QTemporaryDir m_dir;
};

void TestEqMathMLFuzz::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(m_dir.isValid());
}

void TestEqMathMLFuzz::entryPoints_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("rounds");
    const int rounds = envNumber("LM_FUZZ_ROUNDS", 300);
    QTest::newRow("reader") << "reader" << rounds;
    QTest::newRow("file") << "file" << rounds;
    QTest::newRow("paste") << "paste" << rounds;
    QTest::newRow("clipboard stream") << "stream" << rounds;
    // The embedded editor draws what it reads: fewer rounds.
    QTest::newRow("lesson text") << "lesson" << qMax(1, rounds / 3);
}

void TestEqMathMLFuzz::entryPoints()
{
    QFETCH(QString, entry);
    QFETCH(int, rounds);
    const quint32 seed = quint32(envNumber("LM_FUZZ_SEED", 1));
    QRandomGenerator random(seed);
    const QString file = m_dir.filePath(QStringLiteral("fuzz.mml"));
    std::unique_ptr<LmEquantoMainEdit> lesson;
    if (entry == QLatin1String("lesson"))
        lesson.reset(new LmEquantoMainEdit);
    CEquantoDoc pasteTarget;

    int read = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString seedText = QLatin1String(kCorpus[random.bounded(int(std::size(kCorpus)))]);
        const QString text = mutate(random, seedText);
        // A failing round can be replayed from the seed and this number.
        const QByteArray where = "seed " + QByteArray::number(seed) + " round " + QByteArray::number(round);
        if (entry == QLatin1String("reader")) {
            CRootNode root;
            if (readMathMLText(&root, text, QStringLiteral("fuzz"), m_dir.path())) {
                ++read;
                // What was read writes out and reads again.
                CEquantoDoc doc;
                QVERIFY2(readMathMLText(doc.root(), text, QStringLiteral("fuzz")), where.constData());
                CRootNode again;
                QVERIFY2(readMathMLText(&again, doc.getMathML(), QStringLiteral("fuzz")), where.constData());
            }
        } else if (entry == QLatin1String("file")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text.toUtf8());
            out.close();
            EquantoRenderer renderer;
            read += renderer.load(file) ? 1 : 0;
        } else if (entry == QLatin1String("paste")) {
            QMimeData mime;
            mime.setText(text);
            read += pasteTarget.pasteMimeData(&mime, round % 2 == 0) ? 1 : 0;
            if (pasteTarget.root()->childCount() > 50)
                pasteTarget.root()->clearAll();
        } else if (entry == QLatin1String("stream")) {
            // A document's private clipboard record, then damaged.
            CRootNode root;
            if (!readMathMLText(&root, seedText, QStringLiteral("fuzz")))
                continue;
            QByteArray bytes = stream(root);
            const int flips = 1 + int(random.bounded(4));
            for (int i = 0; i < flips && !bytes.isEmpty(); ++i)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            if (random.bounded(4) == 0)
                bytes.truncate(int(random.bounded(bytes.size() + 1)));
            QMimeData mime;
            mime.setData(QStringLiteral(EQUANTO_MIME_INTERNAL), bytes);
            mime.setText(text);
            read += pasteTarget.pasteMimeData(&mime, true) ? 1 : 0;
            if (pasteTarget.root()->childCount() > 50)
                pasteTarget.root()->clearAll();
        } else {
            lesson->setMathMl(text);
            lesson->getMathMl();
            ++read;
        }
    }
    // The corpus is not all broken by the mutations: some of it reads.
    QVERIFY2(read > 0, qPrintable(entry));
}

QTEST_MAIN(TestEqMathMLFuzz)
#include "tst_eqmathmlfuzz.moc"
