// The undo snapshot of a formula document: documents of every node kind
// stored and loaded come back with the same MathML, the same layout fields
// and the same document stream (which writes every field a node keeps);
// a snapshot cut short, damaged, or forged with a matching check sum is
// refused without a crash and leaves the document as it was.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CExtNode.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqTreeSnapshot.h"
#include "MathMLReader.h"

#include <QRandomGenerator>

#include <cmath>

namespace {

// Stores formula trees as snapshots, loads them into other trees and compares the two sides by
// MathML, by a list of layout fields and by the bytes of the document stream. The helpers turn a
// tree into bytes or text and back, and addExtra() puts in states that reading MathML does not
// give. The refusal tests damage the bytes and compare the target's stream with one taken
// beforehand, which shows a half-done load. Trees are built inside each test, so the tests share
// only the library state set up in initTestCase().
QByteArray snapshotOf(const CRootNode &root)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeSnapshot(out);
    return bytes;
}

// The document stream, which writes every field of every node.
QByteArray streamOf(const CRootNode &root)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeDocument(out);
    return bytes;
}

// True only if the whole load succeeded. The target is not cleared first, so callers can check
// that a refused load left it as it was.
bool loaded(CRootNode &root, const QByteArray &bytes)
{
    QDataStream in(bytes);
    return root.loadDocument(in);
}

// Pre-order: each node's kind, level and box, ascent and margins.
void layoutFields(const CNode *n, QStringList &out)
{
    // Numbers are printed with six significant digits, so this list gives a readable difference
    // for a failure, while the byte comparison of the streams catches the finer ones.
    out << QStringLiteral("%1 L%2 %3,%4 %5x%6 a%7 m%8,%9,%10,%11")
               .arg(n->nodeType)
               .arg(n->level)
               .arg(n->x)
               .arg(n->y)
               .arg(n->width)
               .arg(n->height)
               .arg(n->ascent)
               .arg(n->marginLeft)
               .arg(n->marginRight)
               .arg(n->marginTop)
               .arg(n->marginBottom);
    // Only tokens have no children; a node of any other kind may be cast to CParentNode. The other
    // walks through the tree rely on this too.
    if (n->nodeType != NODE_TOKEN)
        for (const CNode *c : static_cast<const CParentNode *>(n)->children())
            layoutFields(c, out);
}

QStringList layoutOf(const CRootNode &root)
{
    QStringList out;
    layoutFields(&root, out);
    return out;
}

// Searches depth first, so a token nested in an earlier child is found before a direct token that
// comes later. Null if the tree holds none.
CPlaneText *firstToken(CParentNode *parent)
{
    for (CNode *c : parent->children()) {
        if (c->nodeType == NODE_TOKEN)
            return static_cast<CPlaneText *>(c);
        if (CPlaneText *t = firstToken(static_cast<CParentNode *>(c)))
            return t;
    }
    return nullptr;
}

// Tests a formula before looking inside it, so the outermost one wins: in the sample of
// roundTrip_data() that is the fraction, not the root in its denominator.
CFormulaNode *firstFormula(CParentNode *parent)
{
    for (CNode *c : parent->children()) {
        if (c->nodeType == NODE_FORMULA)
            return static_cast<CFormulaNode *>(c);
        if (c->nodeType != NODE_TOKEN)
            if (CFormulaNode *f = firstFormula(static_cast<CParentNode *>(c)))
                return f;
    }
    return nullptr;
}

// What a row adds to the document read from its MathML.
enum Extra { NoExtra, CaretAndMarks, OddFields, Extension, OwnLook };

// Built anew for each call, so the same values can be set on the source and later expected in the
// target.
TextStyleRecord ownLook()
{
    TextStyleRecord look;
    look.fontFamily = QStringLiteral("Serif");
    look.bold = true;
    look.color = QColor(200, 10, 10);
    return look;
}

// Needs a first line in the root, and for every kind except NoExtra and Extension also a token,
// because the result of firstToken() is used unchecked. The rows that ask for an extra therefore
// use a formula with tokens.
void addExtra(CRootNode &root, int extra)
{
    CLineNode *line = root.lineAt(0);
    switch (extra) {
    case CaretAndMarks: {
        CPlaneText *t = firstToken(&root);
        root.caret = NodePosition{t, 1};
        root.markSide = CLRBracketSelection::SideClosing;
        // The line appears twice, with the token between and positions out of order, so marks have
        // to find their nodes again without being sorted or merged.
        root.markers.entries = {{line, 1}, {t, 0}, {line, 0}};
        break;
    }
    case OddFields: {
        // A companion, an own look, a stored size, negative zero, an empty
        // (not null) name, links and a root record of its own.
        CPlaneText *t = firstToken(&root);
        // The number is assigned once more after the call, so the token carries OwnLookStyle
        // itself, whatever setStyleNo() has put there.
        t->setStyleNo(CPlaneText::OwnLookStyle, ownLook());
        t->styleNo = CPlaneText::OwnLookStyle;
        t->storedFontSize = 17.5;
        t->displayName = QStringLiteral("");
        t->linkIndexA = 3;
        // Compares equal to 0.0, so only the sign bit shows whether it survived; roundTrip() asks
        // for it with std::signbit.
        t->x = -0.0;
        if (CFormulaNode *f = firstFormula(&root)) {
            auto *companion = new CPlaneText();
            companion->text = QStringLiteral("c");
            f->setCompanion(companion);
            f->linkIndexB = 7;
            // A negative number and one above 32767: a field stored as a signed 16-bit value would
            // bring 40000 back as -25536.
            f->slotPrimitive = {2, -1, 40000};
            f->rows = 3;
            f->attributes.setOtherAttribute(QStringLiteral("data-x"), QStringLiteral("\u00e9\u4e2d"));
        }
        line->depthSpan = 12.25;
        root.marginLeft = 7;
        root.displayName = QStringLiteral("sheet");
        root.setFlag(EQ_NODE_IMMOVABLE);
        // The root's box, which a load measures again around its lines.
        root.recalcSize(0);
        break;
    }
    // One extension token with content and one with none, since the content pointer may be null
    // and both cases have to come back.
    case Extension: {
        auto *picture = new CExtNode();
        picture->extContent.reset(new CExtNodeContent_Test());
        picture->setFlag(FBTN_EXTENSION);
        line->insertChild(0, picture);
        auto *empty = new CExtNode();
        empty->setFlag(FBTN_EXTENSION);
        line->insertChild(-1, empty);
        break;
    }
    case OwnLook:
        // A look of its own under the style number of such looks, which the
        // document stream does not keep.
        firstToken(&root)->setStyleNo(CPlaneText::OwnLookStyle, ownLook());
        break;
    default:
        break;
    }
}

} // namespace

// No test depends on a tree left by another. A test that fails in the middle can therefore not
// spoil the next, as long as it puts the message handler back.
class TestEqSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void streamSettings_data();
    void streamSettings();
    void refused_data();
    void refused();
    void forgedSections();
    void nestingBounded();
    void undoUsesSnapshots();
};

void TestEqSnapshot::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().currentOptions());
}

// The extra column is an int because the enum is not registered as a metatype. Each row gathers
// node kinds or attributes that go together, so a failing row points to the fields that were lost.
void TestEqSnapshot::roundTrip_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<int>("extra");
    const QString sample = QStringLiteral(
        "<math><mi>x</mi><mo>+</mo><mfrac><mn>1</mn><msqrt><mi>y</mi></msqrt></mfrac></math>");
    QTest::newRow("empty") << QStringLiteral("<math></math>") << int(NoExtra);
    QTest::newRow("fraction and root") << sample << int(NoExtra);
    QTest::newRow("styles") << QStringLiteral(
        "<math><mi mathvariant='bold'>x</mi><mi mathcolor='red'>y</mi><mstyle mathsize='20pt'><mi>z</mi>"
        "</mstyle><mi mathvariant='italic' mathbackground='#00ff00'>w</mi></math>")
                            << int(NoExtra);
    QTest::newRow("operators and spaces") << QStringLiteral(
        "<math><mo lspace='0.5em' rspace='2px' stretchy='true'>(</mo><mi>a</mi><mo>)</mo><mspace width='2em' "
        "height='1ex'/><mo form='prefix'>&minus;</mo><mo largeop='true'>&sum;</mo><mi foo='bar'>q</mi></math>")
                                          << int(NoExtra);
    // Covers a text of more than 32 characters, an empty one, and U+1D465, which takes two UTF-16
    // units (D835 DC65) and would break if the units were counted as characters.
    QTest::newRow("texts") << QStringLiteral(
        "<math><mtext>a text longer than thirty-two characters in one token</mtext><ms>quoted</ms>"
        "<mi>&#x1D465;</mi><mn>3.25</mn><mtext></mtext></math>")
                           << int(NoExtra);
    QTest::newRow("scripts and limits") << QStringLiteral(
        "<math><msubsup><mo>&sum;</mo><mi>k</mi><mi>n</mi></msubsup><munderover><mo>&int;</mo><mn>0</mn>"
        "<mn>1</mn></munderover><msup><mi>e</mi><mi>x</mi></msup><mroot><mi>z</mi><mn>3</mn></mroot></math>")
                                        << int(NoExtra);
    QTest::newRow("table and lines") << QStringLiteral(
        "<math><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr><mtr><mtd><mi>a</mi></mtd>"
        "<mtd><mfrac><mi>b</mi><mi>c</mi></mfrac></mtd></mtr></mtable></math>")
                                     << int(NoExtra);
    QTest::newRow("enclosures and fences") << QStringLiteral(
        "<math><menclose notation='box'><mi>m</mi></menclose><mfenced open='[' close=']'><mi>a</mi><mi>b</mi>"
        "</mfenced><mover accent='true'><mi>v</mi><mo>&rarr;</mo></mover></math>")
                                           << int(NoExtra);
    // Formulas of the same kind with different contents stand side by side, so anything carried
    // over from one to the next would show.
    QTest::newRow("repeated formulas") << QStringLiteral(
        "<math><mfrac><mi>a</mi><mi>b</mi></mfrac><mfrac><mi>c</mi><mi>d</mi></mfrac><msqrt><mi>x</mi></msqrt>"
        "<msqrt><mi>y</mi></msqrt><mfrac><mrow><mi>e</mi><mo>+</mo><mn>1</mn></mrow><mi>f</mi></mfrac></math>")
                                       << int(NoExtra);
    QTest::newRow("content") << QStringLiteral(
        "<math><apply><plus/><ci>a</ci><apply><power/><ci>x</ci><cn>2</cn></apply></apply></math>")
                             << int(NoExtra);
    QTest::newRow("caret and marks") << sample << int(CaretAndMarks);
    QTest::newRow("odd fields") << sample << int(OddFields);
    QTest::newRow("extension tokens") << sample << int(Extension);
    QTest::newRow("own look") << sample << int(OwnLook);
}

// Compares from the coarse to the exact: MathML, layout, caret and marks, then the document stream
// and the snapshot stored again. The target is not laid out after the load, so its boxes have to
// come from the load itself.
void TestEqSnapshot::roundTrip()
{
    QFETCH(QString, mathml);
    QFETCH(int, extra);
    CRootNode source;
    QVERIFY(readMathMLText(&source, mathml, QStringLiteral("test")));
    // Laid out first: the odd fields are not ones a layout would give.
    source.recalcTree();
    addExtra(source, extra);
    const QByteArray snapshot = snapshotOf(source);
    // isSnapshot() takes a stream it may change, and a temporary cannot bind to that. Going
    // through the unique_ptr gives an lvalue that lives until the end of the statement.
    QVERIFY(EqTreeSnapshot::isSnapshot(*std::make_unique<QDataStream>(snapshot)));

    CRootNode target;
    // The target starts with other content, so a load that added to the tree instead of replacing
    // it would fail.
    QVERIFY(readMathMLText(&target, QStringLiteral("<math><mi>old</mi></math>"), QStringLiteral("test")));
    QVERIFY(loaded(target, snapshot));
    QCOMPARE(target.getMathML(), source.getMathML());
    QCOMPARE(layoutOf(target), layoutOf(source));
    // The nodes belong to two different trees and their addresses can never match; what can be
    // compared is whether there is a caret node at all.
    QCOMPARE(target.caret.node == nullptr, source.caret.node == nullptr);
    QCOMPARE(target.caret.index, source.caret.index);
    QCOMPARE(target.markers.count(), source.markers.count());
    // As hexadecimal text, because a failed comparison of raw bytes would print little that can be
    // read.
    QCOMPARE(streamOf(target).toHex(), streamOf(source).toHex());
    // Stored again, the same snapshot.
    QCOMPARE(snapshotOf(target).toHex(), snapshot.toHex());
    if (extra == OwnLook) {
        const CPlaneText *t = firstToken(&target);
        // The look was set under OwnLookStyle but comes back under OwnStyle, with the look itself
        // in ownStyle.
        QCOMPARE(t->styleNo, qint32(CPlaneText::OwnStyle));
        QVERIFY(t->ownStyle);
        QCOMPARE(*t->ownStyle, ownLook());
    }
    if (extra == OddFields) {
        const CPlaneText *t = firstToken(&target);
        QVERIFY(t->ownStyle);
        QCOMPARE(*t->ownStyle, *firstToken(&source)->ownStyle);
        // isEmpty() alone is true for a null string as well, so both are asked.
        QVERIFY(t->displayName.isEmpty() && !t->displayName.isNull());
        QVERIFY(std::signbit(t->x));
        QVERIFY(firstFormula(&target)->companion);
        QCOMPARE(firstFormula(&target)->slotPrimitive, firstFormula(&source)->slotPrimitive);
    }
}

// The caller's stream settings change nothing that is read back.
void TestEqSnapshot::streamSettings_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("precision");
    QTest::newRow("big endian, doubles") << int(QDataStream::BigEndian) << int(QDataStream::DoublePrecision);
    QTest::newRow("little endian, floats") << int(QDataStream::LittleEndian) << int(QDataStream::SinglePrecision);
}

// Writes with the row's byte order and precision and a very old stream version, and reads with the
// same order and precision but the default version. That works only if the snapshot does not
// depend on the caller's settings.
void TestEqSnapshot::streamSettings()
{
    QFETCH(int, order);
    QFETCH(int, precision);
    CRootNode source;
    QVERIFY(readMathMLText(&source,
                           QStringLiteral("<math><mfrac><mn>1.1</mn><mi mathcolor='red'>y</mi></mfrac>"
                                          "<mspace width='0.3em'/></math>"),
                           QStringLiteral("test")));
    source.recalcTree();
    addExtra(source, OddFields);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::ByteOrder(order));
        out.setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
        out.setVersion(QDataStream::Qt_4_0);
        source.storeSnapshot(out);
        // Storing may switch the version for its own use but has to give the caller's back, or
        // whatever the caller writes next would change format.
        QCOMPARE(out.version(), int(QDataStream::Qt_4_0));
    }
    CRootNode target;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::ByteOrder(order));
    in.setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
    QVERIFY(target.loadDocument(in));
    // The load must take exactly the bytes of the snapshot, so that data behind it in the same
    // stream would still be readable.
    QVERIFY(in.atEnd());
    QCOMPARE(streamOf(target).toHex(), streamOf(source).toHex());
    QCOMPARE(layoutOf(target), layoutOf(source));
}

void TestEqSnapshot::refused_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("every cut") << true;
    QTest::newRow("every byte flipped") << false;
}

void TestEqSnapshot::refused()
{
    QFETCH(bool, cut);
    CRootNode source;
    QVERIFY(readMathMLText(&source,
                           QStringLiteral("<math><mi mathcolor='red'>x</mi><mo>+</mo><mfrac><mn>1</mn><msqrt>"
                                          "<mi>y</mi></msqrt></mfrac></math>"),
                           QStringLiteral("test")));
    addExtra(source, CaretAndMarks);
    const QByteArray bytes = snapshotOf(source);
    CRootNode target;
    QVERIFY(readMathMLText(&target, QStringLiteral("<math><mi>kept</mi></math>"), QStringLiteral("test")));
    target.caret = NodePosition{target.lineAt(0), 1};
    const QByteArray before = streamOf(target);
    // Refused loads may print a warning, and this loop makes one load per byte. The handler is
    // global, so each way out, QFAIL included, has to restore it first.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int i = 0; i < bytes.size(); ++i) {
        // left(i) runs from the empty array up to one byte short of the whole, so the complete
        // snapshot is never among the cuts.
        QByteArray damaged = cut ? bytes.left(i) : bytes;
        if (!cut)
            damaged[i] = char(damaged.at(i) ^ 0x5A);
        // One target serves all rounds, and comparing its stream after each load names the very
        // byte whose damage got through.
        const bool read = loaded(target, damaged);
        if (read || streamOf(target) != before) {
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("damage at byte %1 of %2 was %3")
                                 .arg(i)
                                 .arg(bytes.size())
                                 .arg(read ? QStringLiteral("read") : QStringLiteral("half read"))));
        }
    }
    qInstallMessageHandler(previous);
    // The undamaged bytes still load into the same target, which shows that the refusals came from
    // the damage and not from a target that takes nothing.
    QVERIFY(loaded(target, bytes));
    QCOMPARE(streamOf(target), streamOf(source));
}

// Damage inside the sections under a check sum made to match: whatever reads
// is a whole tree with its caret and marks on its own places; the rest is
// refused with the document kept.
void TestEqSnapshot::forgedSections()
{
    CRootNode source;
    QVERIFY(readMathMLText(&source,
                           QStringLiteral("<math><mi>x</mi><mo>+</mo><mfrac><mn>1</mn><msqrt><mi>y</mi></msqrt>"
                                          "</mfrac><mtext>words</mtext></math>"),
                           QStringLiteral("test")));
    addExtra(source, CaretAndMarks);
    const QByteArray bytes = snapshotOf(source);
    // The mark, then three sections (a big-endian size and the bytes), then the sum.
    auto sizeAt = [](const QByteArray &b, int at) { return int(qFromBigEndian<quint32>(b.constData() + at)); };
    // Offsets of the section contents. With sizes 100, 20 and 12 the contents start at 12, 116 and
    // 140, and at ends on 152, where the four bytes of the sum stand; the whole is then 156 bytes.
    int starts[3], sizes[3], at = 8;
    for (int s = 0; s < 3; ++s) {
        sizes[s] = sizeAt(bytes, at);
        starts[s] = at + 4;
        at = starts[s] + sizes[s];
    }
    QCOMPARE(at + 4, bytes.size());
    // The sum starts at 1 and runs on through the contents of the three sections; their size
    // fields are left out. The lambda uses at as the place of the sum, so at must not change after
    // the loop above.
    auto reseal = [&](QByteArray &b) {
        quint32 sum = 1;
        for (int s = 0; s < 3; ++s)
            sum = EqTreeSnapshot::checkSum(b.constData() + starts[s], sizes[s], sum);
        qToBigEndian(sum, b.data() + at);
    };
    QByteArray same = bytes;
    reseal(same);
    // Proves that the sum computed here is the one the library stores. If it were not, every
    // forged snapshot would fail at the sum and the section readers would never be tried.
    QCOMPARE(same, bytes);

    CRootNode target;
    QVERIFY(readMathMLText(&target, QStringLiteral("<math><mi>kept</mi></math>"), QStringLiteral("test")));
    const QByteArray before = streamOf(target);
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // A fixed seed, so a round number in a failure message leads to the same damage again.
    QRandomGenerator random(112);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        const int s = round % 3;
        // With an empty section the index drawn below would fall outside it, on bytes that belong
        // to what follows.
        if (sizes[s] == 0)
            continue;
        // The count follows the section: one byte in the first, two in the second, three in the
        // third. A draw may hit the same place twice or the value already there, so a round can
        // also leave the snapshot unchanged and be read.
        for (int k = 0; k < 1 + round % 3; ++k) {
            const int i = starts[s] + int(random.bounded(quint32(sizes[s])));
            damaged[i] = char(random.bounded(256));
        }
        reseal(damaged);
        CRootNode into;
        // A new document each round, because a load that succeeds replaces the content that before
        // describes.
        QVERIFY(readMathMLText(&into, QStringLiteral("<math><mi>kept</mi></math>"), QStringLiteral("test")));
        if (!loaded(into, damaged)) {
            ++refused;
            if (streamOf(into) != before) {
                qInstallMessageHandler(previous);
                QFAIL(qPrintable(QStringLiteral("round %1: a refused snapshot changed the document").arg(round)));
            }
            continue;
        }
        // Asked before the tree is used further: a caret pointing to a node outside the tree would
        // be followed by later code.
        if (!into.isValidPosition(into.caret)) {
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("round %1: the caret is outside the tree read").arg(round)));
        }
        for (const CNodeMarkerEntry &e : into.markers.entries) {
            if (e.node && !into.isValidPosition(NodePosition{e.node, e.position})) {
                qInstallMessageHandler(previous);
                QFAIL(qPrintable(QStringLiteral("round %1: a mark is outside the tree read").arg(round)));
            }
        }
        // The results are dropped on purpose; what counts is that layout, MathML output and
        // storing get through any tree the loader accepted.
        into.recalcTree();
        into.getMathML();
        snapshotOf(into);
    }
    qInstallMessageHandler(previous);
    // With no refusal at all, the check that a refused load keeps the document would never have
    // run.
    QVERIFY(refused > 0);
}

// Each line goes into the one before, so the depth grows by one per round. Storing 1100 levels
// works but loading them is refused, while 100 levels load, so the limit on nesting lies between
// the two.
void TestEqSnapshot::nestingBounded()
{
    CRootNode deep;
    CParentNode *at = deep.lineAt(0);
    for (int i = 0; i < 1100; ++i) {
        auto *inner = new CLineNode();
        at->insertChild(-1, inner);
        at = inner;
    }
    CRootNode target;
    // Has to stand before the load. It also makes the test fail if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Formula snapshot")));
    QVERIFY(!loaded(target, snapshotOf(deep)));
    // The refused load has left the target its single line.
    QCOMPARE(target.childCount(), 1);
    CRootNode shallow;
    at = shallow.lineAt(0);
    for (int i = 0; i < 100; ++i) {
        auto *inner = new CLineNode();
        at->insertChild(-1, inner);
        at = inner;
    }
    QVERIFY(loaded(target, snapshotOf(shallow)));
    QCOMPARE(streamOf(target), streamOf(shallow));
}

// The undo stack keeps snapshots; the private clipboard record stays in the
// document stream that other processes read.
void TestEqSnapshot::undoUsesSnapshots()
{
    CEquantoDoc doc;
    QVERIFY(readMathMLText(doc.root(), QStringLiteral("<math><mi>a</mi></math>"), QStringLiteral("test")));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        doc.storeSnapshot(out);
    }
    QVERIFY(EqTreeSnapshot::isSnapshot(*std::make_unique<QDataStream>(bytes)));
    const QString first = doc.getMathML();
    QVERIFY(readMathMLText(doc.root(), QStringLiteral("<math><mi>b</mi></math>"), QStringLiteral("test")));
    // The formula is replaced through the root, past the document, so its kept MathML has to be
    // marked stale by hand; otherwise getMathML() could return the earlier text.
    doc.mathMLStale = true;
    QVERIFY(doc.getMathML() != first);
    {
        QDataStream in(bytes);
        doc.loadSnapshot(in);
    }
    doc.mathMLStale = true;
    QCOMPARE(doc.getMathML(), first);
    // The other direction: a document stream must not be taken for a snapshot, or the two formats
    // could not be told apart when reading.
    QVERIFY(!EqTreeSnapshot::isSnapshot(*std::make_unique<QDataStream>(streamOf(*doc.root()))));
}

QTEST_MAIN(TestEqSnapshot)
#include "tst_eqsnapshot.moc"
