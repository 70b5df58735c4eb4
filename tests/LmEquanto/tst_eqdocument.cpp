// The formula document: the root's stream (its first bytes, marks, every cut
// and damaged byte refused with the document kept, nesting bounded, every
// byte order and precision, its numbers as the stream's own), select
// all and clear, the document's MathML cache and plain text, the clipboard
// record between two documents, and plain typing.
#include <QtTest>

#include "CEquantoDoc.h"
#include "CEqoDrawEngine.h"
#include "CFormulaNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EqPlainTyping.h"
#include "EqStreamFields.h"
#include "EqTextStyles.h"
#include "MathMLReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <memory>

namespace {

QByteArray stored(const CRootNode &root)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.storeDocument(out);
    return bytes;
}

bool loaded(CRootNode &root, const QByteArray &bytes)
{
    QDataStream in(bytes);
    return root.loadDocument(in);
}

// Tokens of the lines, lines separated by "|", tokens by " ", formulas "{}".
QString lines(const CRootNode &root)
{
    QStringList out;
    for (const CNode *line : root.children()) {
        QStringList items;
        for (const CNode *c : static_cast<const CParentNode *>(line)->children())
            items << (c->nodeType == NODE_TOKEN ? static_cast<const CPlaneText *>(c)->text : QStringLiteral("{}"));
        out << items.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('|'));
}

const char kSample[] = "<math><mi>x</mi><mo>+</mo><mfrac><mn>1</mn><msqrt><mi>y</mi></msqrt></mfrac></math>";

class OptionGuard
{
public:
    OptionGuard(quint32 bits, bool on)
        : m_word(globalsStorage().currentOptions()->optionWord)
    {
        globalsStorage().currentOptions()->set(bits, on);
    }
    ~OptionGuard() { globalsStorage().currentOptions()->optionWord = m_word; }

private:
    quint32 m_word;
};

// Types text character by character at the root's caret.
void type(CRootNode &root, const QString &text)
{
    for (QChar c : text)
        typePlainChar(c, root.caret, root.selection);
}

QString tokenStyles(const CRootNode &root)
{
    QStringList out;
    for (const CNode *c : root.lineAt(0)->children()) {
        if (c->nodeType == NODE_TOKEN) {
            auto *t = static_cast<const CPlaneText *>(c);
            out << t->text + QLatin1Char(':') + QString::number(t->styleNo);
        }
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestEqDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newRootStream();
    void marksRoundTrip();
    void rootRecordRoundTrip();
    void everyCutRefused();
    void streamSettings_data();
    void streamSettings();
    void fieldsAsTheStreamWritesThem_data();
    void fieldsAsTheStreamWritesThem();
    void damagedBytes_data();
    void damagedBytes();
    void everyFlippedByteLeavesValidDocument();
    void nestingBounded();
    void selectAllAndClear();
    void mathMLCacheAndText();
    void contentOnlyEmptyFormula();
    void clipboardBetweenDocuments();
    void clipboardRecordKinds();
    void forgedPrivateRecord();
    void failedCutChangesNothing();
    void typing_data();
    void typing();
    void insertedTextBreaks_data();
    void insertedTextBreaks();
    void forcedStyle();
    void typedSymbol();
    void overlay();
};

void TestEqDocument::initTestCase()
{
    initLibraryFromSettings();
    QVERIFY(globalsStorage().currentOptions());
}

void TestEqDocument::newRootStream()
{
    CRootNode root;
    const QByteArray bytes = stored(root);
    // 1.0 as a big-endian double, then the side -1.
    QCOMPARE(bytes.left(12).toHex(), QByteArray("3ff0000000000000ffffffff"));
    CRootNode other;
    QVERIFY(readMathMLText(&other, QString::fromLatin1(kSample), QStringLiteral("test")));
    QVERIFY(loaded(other, bytes));
    QCOMPARE(other.childCount(), 1);
    QCOMPARE(other.lineAt(0)->childCount(), 0);
    QCOMPARE(other.caret.node, static_cast<CNode *>(other.lineAt(0)));
    QCOMPARE(other.caret.index, 0);
    QVERIFY(other.selection.isEmpty());
    // Stored again, the same bytes.
    QCOMPARE(stored(other), bytes);
}

void TestEqDocument::marksRoundTrip()
{
    CRootNode root;
    QVERIFY(readMathMLText(&root, QString::fromLatin1(kSample), QStringLiteral("test")));
    CLineNode *line = root.lineAt(0);
    root.markSide = CLRBracketSelection::SideOpening;
    root.markers.entries = {{line->childAt(0), 1}, {line, 2}, {line, 0}};
    root.caret = NodePosition{line, 2};
    const QByteArray bytes = stored(root);
    CRootNode other;
    QVERIFY(loaded(other, bytes));
    QCOMPARE(other.markSide, qint32(CLRBracketSelection::SideOpening));
    QCOMPARE(other.markers.count(), 3);
    CLineNode *otherLine = other.lineAt(0);
    QCOMPARE(other.markers.entries.at(0).node, otherLine->childAt(0));
    QCOMPARE(other.markers.entries.at(0).position, 1);
    QCOMPARE(other.markers.entries.at(1).node, static_cast<CNode *>(otherLine));
    QCOMPARE(other.markers.entries.at(1).position, 2);
    QCOMPARE(other.markers.entries.at(2).position, 0);
    QCOMPARE(other.caret.node, static_cast<CNode *>(otherLine));
    QCOMPARE(other.caret.index, 2);
    QCOMPARE(other.getMathML(), root.getMathML());
    // A stream of side -1 leaves the marks the document had.
    CRootNode plain;
    const QByteArray plainBytes = stored(plain);
    const int before = other.markers.count();
    QVERIFY(loaded(other, plainBytes));
    QCOMPARE(other.markers.count(), before);
    QCOMPARE(other.markSide, qint32(CLRBracketSelection::SideOpening));
}

void TestEqDocument::rootRecordRoundTrip()
{
    // The root's own record (indents, name, flags, level) travels with the
    // document, not only its lines.
    CRootNode root;
    QVERIFY(readMathMLText(&root, QString::fromLatin1(kSample), QStringLiteral("test")));
    root.marginLeft = 7;
    root.marginTop = 3;
    root.displayName = QStringLiteral("sheet");
    root.verticalCenterKind = 2;
    root.setFlag(EQ_NODE_IMMOVABLE);
    root.recalcSize(0);
    const QByteArray bytes = stored(root);
    CRootNode other;
    QVERIFY(loaded(other, bytes));
    QCOMPARE(other.marginLeft, 7.0);
    QCOMPARE(other.marginTop, 3.0);
    QCOMPARE(other.displayName, QStringLiteral("sheet"));
    QCOMPARE(other.verticalCenterKind, 2);
    QVERIFY(other.hasFlag(EQ_NODE_IMMOVABLE));
    QCOMPARE(other.width, root.width);
    QCOMPARE(stored(other), bytes);
}

void TestEqDocument::everyCutRefused()
{
    CRootNode source;
    QVERIFY(readMathMLText(&source, QString::fromLatin1(kSample), QStringLiteral("test")));
    const QByteArray bytes = stored(source);
    CRootNode target;
    QVERIFY(readMathMLText(&target, QStringLiteral("<math><mi>kept</mi></math>"), QStringLiteral("test")));
    target.caret = NodePosition{target.lineAt(0), 1};
    const QString before = target.getMathML();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int n = 0; n < bytes.size(); ++n) {
        if (loaded(target, bytes.left(n))) {
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("a stream cut at %1 of %2 bytes was read").arg(n).arg(bytes.size())));
        }
        if (target.getMathML() != before || target.caret.node != target.lineAt(0) || target.caret.index != 1) {
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("a stream cut at %1 changed the document").arg(n)));
        }
    }
    qInstallMessageHandler(previous);
    QVERIFY(loaded(target, bytes));
    QCOMPARE(target.getMathML(), source.getMathML());
}

// A document stored and loaded through a stream of either byte order reads
// back whole and stores the same bytes again; its texts (repeated short ones,
// empty and null ones, one longer than those shared while loading) come back
// as they were.
void TestEqDocument::streamSettings_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("mathml");
    const QString repeated = QStringLiteral(
        "<math><mi>x</mi><mo>+</mo><mi mathvariant='bold'>x</mi><mo>+</mo><mi>x</mi><mo>=</mo>"
        "<mfrac><mn>1</mn><msqrt><mi>y</mi></msqrt></mfrac><mtext>a text longer than the shared ones are</mtext>"
        "<mo>&#x2212;</mo><mi>&#x3B1;</mi></math>");
    for (int order : {int(QDataStream::BigEndian), int(QDataStream::LittleEndian)}) {
        const QByteArray name(order == QDataStream::BigEndian ? "big-endian" : "little-endian");
        QTest::newRow(name + ", sample") << order << QString::fromLatin1(kSample);
        QTest::newRow(name + ", repeated texts") << order << repeated;
    }
}

void TestEqDocument::streamSettings()
{
    QFETCH(int, order);
    QFETCH(QString, mathml);
    auto store = [&](const CRootNode &root) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::ByteOrder(order));
        root.storeDocument(out);
        return bytes;
    };
    CRootNode source;
    QVERIFY(readMathMLText(&source, mathml, QStringLiteral("test")));
    source.displayName = QStringLiteral("sheet");
    const QByteArray bytes = store(source);
    CRootNode other;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::ByteOrder(order));
    QVERIFY(other.loadDocument(in));
    QVERIFY(in.atEnd());
    QCOMPARE(other.getMathML(), source.getMathML());
    QCOMPARE(other.displayName, QStringLiteral("sheet"));
    QCOMPARE(store(other), bytes);
}

// The numbers gathered for one write are the bytes the stream's own
// operators give, in either byte order and precision, past the gathering's
// own buffer too; read back a block at a time they are the numbers written.
void TestEqDocument::fieldsAsTheStreamWritesThem_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("repeat");
    for (int order : {int(QDataStream::BigEndian), int(QDataStream::LittleEndian)}) {
        for (int precision : {int(QDataStream::DoublePrecision), int(QDataStream::SinglePrecision)}) {
            const QByteArray name = QByteArray(order == QDataStream::BigEndian ? "big-endian" : "little-endian")
                                    + (precision == QDataStream::DoublePrecision ? ", double" : ", single");
            QTest::newRow(name + ", one record") << order << precision << 1;
            QTest::newRow(name + ", more than the buffer holds") << order << precision << 20;
        }
    }
}

void TestEqDocument::fieldsAsTheStreamWritesThem()
{
    QFETCH(int, order);
    QFETCH(int, precision);
    QFETCH(int, repeat);
    QByteArray expected, gathered;
    QDataStream plain(&expected, QIODevice::WriteOnly), batched(&gathered, QIODevice::WriteOnly);
    for (QDataStream *stream : {&plain, &batched}) {
        stream->setVersion(QDataStream::Qt_5_15);
        stream->setByteOrder(QDataStream::ByteOrder(order));
        stream->setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
    }
    {
        StreamFieldWriter fields(batched);
        for (int i = 0; i < repeat; ++i) {
            plain << qint32(-7 - i) << quint32(0xC0FFEE00u + quint32(i)) << qint16(-300) << 1.0 / 3.0 << -2.5e30
                  << 0.0;
            fields << qint32(-7 - i) << quint32(0xC0FFEE00u + quint32(i)) << qint16(-300) << 1.0 / 3.0 << -2.5e30
                   << 0.0;
        }
    }
    QCOMPARE(gathered.toHex(), expected.toHex());

    // Read back in blocks of one record each; a block cut short reads as
    // zeros and leaves the stream past its end.
    for (int cut : {0, 1}) {
        QDataStream in(expected.left(expected.size() - cut));
        in.setVersion(QDataStream::Qt_5_15);
        in.setByteOrder(QDataStream::ByteOrder(order));
        in.setFloatingPointPrecision(QDataStream::FloatingPointPrecision(precision));
        for (int i = 0; i < repeat; ++i) {
            qint32 a = 0;
            quint32 b = 0;
            qint16 c = 0;
            double d = 0, e = 0, f = 1;
            StreamFieldReader fields(in, 3, 2, 1);
            fields >> a >> b >> c >> d >> e >> f;
            if (cut && i == repeat - 1) {
                QCOMPARE(in.status(), QDataStream::ReadPastEnd);
                QCOMPARE(a, 0);
                QCOMPARE(d, 0.0);
                continue;
            }
            QCOMPARE(in.status(), QDataStream::Ok);
            QCOMPARE(a, qint32(-7 - i));
            QCOMPARE(b, 0xC0FFEE00u + quint32(i));
            QCOMPARE(c, qint16(-300));
            if (precision == QDataStream::DoublePrecision) {
                QCOMPARE(d, 1.0 / 3.0);
                QCOMPARE(e, -2.5e30);
            } else {
                QCOMPARE(d, double(float(1.0 / 3.0)));
                QCOMPARE(e, double(float(-2.5e30)));
            }
            QCOMPARE(f, 0.0);
        }
        QVERIFY(in.atEnd());
    }
}

void TestEqDocument::damagedBytes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // The line spacing as NaN, the side 5, and the caret claim of the empty
    // line (its 1 and index 0 near the end) pointing past the line's end.
    QTest::newRow("spacing not a number") << 0 << QByteArray::fromHex("7ff8000000000001");
    QTest::newRow("side out of range") << 8 << QByteArray::fromHex("00000005");
    QTest::newRow("caret index past the line") << -1 << QByteArray::fromHex("00000007");
}

void TestEqDocument::damagedBytes()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    CRootNode source;
    QByteArray stream = stored(source);
    if (offset < 0) {
        // The empty line's caret claim: a 1 then the index 0, then the line's
        // depth span (a double) and its marker count 0.
        const QByteArray claim = QByteArray::fromHex("0000000100000000");
        offset = stream.lastIndexOf(claim) + 4;
        QVERIFY(offset > 4);
    }
    stream.replace(offset, bytes.size(), bytes);
    CRootNode target;
    QVERIFY(readMathMLText(&target, QStringLiteral("<math><mi>kept</mi></math>"), QStringLiteral("test")));
    const QString before = target.getMathML();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Formula document")));
    QVERIFY(!loaded(target, stream));
    QCOMPARE(target.getMathML(), before);
}

void TestEqDocument::everyFlippedByteLeavesValidDocument()
{
    CRootNode source;
    QVERIFY(readMathMLText(&source, QString::fromLatin1(kSample), QStringLiteral("test")));
    source.markSide = CLRBracketSelection::SideClosing;
    source.markers.entries = {{source.lineAt(0), 1}};
    const QByteArray bytes = stored(source);
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int refused = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray damaged = bytes;
        damaged[i] = char(damaged.at(i) ^ 0x5A);
        CRootNode target;
        if (!loaded(target, damaged)) {
            ++refused;
            continue;
        }
        // Whatever was accepted is a tree with the caret on one of its places.
        if (!target.isValidPosition(target.caret)) {
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("byte %1 flipped gave a caret outside the tree").arg(i)));
        }
        for (const CNodeMarkerEntry &e : target.markers.entries) {
            if (e.node && !target.isValidPosition(NodePosition{e.node, e.position})) {
                qInstallMessageHandler(previous);
                QFAIL(qPrintable(QStringLiteral("byte %1 flipped gave a mark outside the tree").arg(i)));
            }
        }
        target.recalcTree();
        target.getMathML();
    }
    qInstallMessageHandler(previous);
    QVERIFY(refused > 0);
}

void TestEqDocument::nestingBounded()
{
    // Lines nested inside lines far deeper than any formula: the stream is
    // refused before its reading recursion goes that deep.
    CRootNode deep;
    CParentNode *at = deep.lineAt(0);
    for (int i = 0; i < 1100; ++i) {
        auto *inner = new CLineNode();
        at->insertChild(-1, inner);
        at = inner;
    }
    const QByteArray bytes = stored(deep);
    CRootNode target;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nested beyond")));
    QVERIFY(!loaded(target, bytes));
    QCOMPARE(target.childCount(), 1);
    // A shallow nesting of the same kind reads.
    CRootNode shallow;
    at = shallow.lineAt(0);
    for (int i = 0; i < 100; ++i) {
        auto *inner = new CLineNode();
        at->insertChild(-1, inner);
        at = inner;
    }
    QVERIFY(loaded(target, stored(shallow)));
}

void TestEqDocument::selectAllAndClear()
{
    CRootNode root;
    QCOMPARE(root.selectAll(), -1);
    QCOMPARE(root.clearAll(), -1);
    QCOMPARE(root.childCount(), 1);
    QVERIFY(readMathMLText(&root, QStringLiteral("<math><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable></math>"),
                           QStringLiteral("test")));
    root.ensureCaret();
    QCOMPARE(root.selectAll(), 0);
    QVERIFY(root.hasSelection());
    QCOMPARE(root.caret, root.selection.end);
    std::unique_ptr<CFrameNode> copy(root.takeSelection(false));
    QVERIFY(copy);
    QCOMPARE(root.clearAll(), 0);
    QCOMPARE(lines(root), QString());
    QVERIFY(root.isValidPosition(root.caret));
    QCOMPARE(root.insertNodeAtCaret(copy.get()), 0);
    QVERIFY(!lines(root).isEmpty());
    QCOMPARE(root.insertNodeAtCaret(nullptr), -1);
}

void TestEqDocument::mathMLCacheAndText()
{
    CEquantoDoc doc;
    QCOMPARE(doc.undoStack()->undoCount(), 1);
    QVERIFY(!doc.isModified);
    QVERIFY(readMathMLText(doc.root(), QStringLiteral("<math><mi>x</mi><mo>&minus;</mo><mn>1</mn></math>"),
                           QStringLiteral("test")));
    const QString text = doc.getMathML();
    QVERIFY(text.contains(QStringLiteral("\r\n")));
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n")));
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    // Asked again without a change: the cache, not the tree.
    doc.root()->lineAt(0)->deleteAllChildren();
    QCOMPARE(doc.getMathML(), text);
    QCOMPARE(doc.mathMLBuilds(), 1);
    QCOMPARE(doc.getPlainText(), QStringLiteral("x\u22121"));
    doc.mathMLStale = true;
    QVERIFY(doc.getMathML() != text);
    QCOMPARE(doc.mathMLBuilds(), 2);
}

void TestEqDocument::contentOnlyEmptyFormula()
{
    // With the content-only option a typed letter has no content form: it
    // goes out in its plain form, not as an empty math element.
    OptionGuard contentOnly(OPT_EXPORT_CONTENT_ONLY, true);
    CEquantoDoc doc;
    QVERIFY(readMathMLText(doc.root(), QStringLiteral("<math><mi>x</mi></math>"), QStringLiteral("test")));
    QVERIFY(doc.getMathML().contains(QStringLiteral("<mi>x</mi>")));
    std::unique_ptr<QMimeData> mime(makeClipboardMimeData(*doc.root(), nullptr));
    QVERIFY(mime);
    QVERIFY(mime->text().contains(QStringLiteral("<mi>x</mi>")));
    // A content formula keeps its content-only form.
    CEquantoDoc content;
    QVERIFY(readMathMLText(content.root(), QStringLiteral("<math><mrow><ci>x</ci></mrow></math>"),
                           QStringLiteral("test")));
    QVERIFY(content.getMathML().contains(QStringLiteral("<ci>x</ci>")));
    QVERIFY(!content.getMathML().contains(QStringLiteral("<mrow")));
}

void TestEqDocument::clipboardBetweenDocuments()
{
    OptionGuard noImage(OPT_COPY_IMAGE, false);
    CEquantoDoc first;
    QVERIFY(readMathMLText(first.root(), QString::fromLatin1(kSample), QStringLiteral("test")));
    CRootNode *root = first.root();
    CLineNode *line = root->lineAt(0);
    root->selection.start = NodePosition{line, 1};
    root->selection.end = NodePosition{line, 3};
    root->caret = root->selection.end;
    QVERIFY(first.copySelection(nullptr, false, true));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasFormat(QStringLiteral(EQUANTO_MIME_INTERNAL)));
    QVERIFY(mime->text().startsWith(QStringLiteral("<math")));
    QVERIFY(!mime->hasImage());
    // The copy left the first document as it was.
    QCOMPARE(lines(*root), QStringLiteral("x + {}"));

    CEquantoDoc second;
    type(*second.root(), QStringLiteral("a"));
    QVERIFY(second.paste());
    QCOMPARE(lines(*second.root()), QStringLiteral("a + {}"));
    // The private record wins over the record's text.
    QMimeData both;
    both.setData(QStringLiteral(EQUANTO_MIME_INTERNAL), mime->data(QStringLiteral(EQUANTO_MIME_INTERNAL)));
    both.setText(QStringLiteral("<math><mi>zzz</mi></math>"));
    CEquantoDoc third;
    QVERIFY(third.pasteMimeData(&both, true));
    QCOMPARE(lines(*third.root()), QStringLiteral("+ {}"));
    // The text alone goes through the MathML reading.
    QMimeData textOnly;
    textOnly.setText(mime->text());
    CEquantoDoc fourth;
    QVERIFY(fourth.pasteMimeData(&textOnly, true));
    QCOMPARE(lines(*fourth.root()), QStringLiteral("+ {}"));

    // A cut takes the range out; copying with nothing selected fails.
    QVERIFY(first.copySelection(nullptr, true, true));
    QCOMPARE(lines(*root), QStringLiteral("x"));
    QVERIFY(!first.copySelection(nullptr, false, true));

    // With the copy-image option the record carries a picture.
    OptionGuard image(OPT_COPY_IMAGE, true);
    QVERIFY(second.root()->selectAll() == 0);
    QVERIFY(second.copySelection(nullptr, false, true));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
}

void TestEqDocument::clipboardRecordKinds()
{
    QMimeData imageOnly;
    imageOnly.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    QVERIFY(canPasteMimeData(&imageOnly));
    CEquantoDoc doc;
    QVERIFY(!doc.pasteMimeData(&imageOnly, true));
    QCOMPARE(lines(*doc.root()), QString());
    QMimeData empty;
    QVERIFY(!canPasteMimeData(&empty));
    QVERIFY(!canPasteMimeData(nullptr));
    // LF text comes out with CR LF line ends and without empty lines.
    QMimeData text;
    text.setText(QStringLiteral("<math>\n<mi>a</mi>\n\n<mi>b</mi>\n</math>"));
    QVERIFY(doc.pasteMimeData(&text, true));
    doc.mathMLStale = true;
    const QString written = doc.getMathML();
    QVERIFY(!written.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    QVERIFY(!written.contains(QStringLiteral("\r\n\r\n")));
}

void TestEqDocument::forgedPrivateRecord()
{
    CEquantoDoc source;
    QVERIFY(readMathMLText(source.root(), QString::fromLatin1(kSample), QStringLiteral("test")));
    std::unique_ptr<QMimeData> mime(makeClipboardMimeData(*source.root(), nullptr));
    QVERIFY(mime);
    QByteArray forged = mime->data(QStringLiteral(EQUANTO_MIME_INTERNAL));
    forged.truncate(forged.size() / 2);
    mime->setData(QStringLiteral(EQUANTO_MIME_INTERNAL), forged);
    CEquantoDoc target;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("its text is pasted")));
    QVERIFY(target.pasteMimeData(mime.get(), true));
    QCOMPARE(lines(*target.root()), lines(*source.root()));
}

void TestEqDocument::failedCutChangesNothing()
{
    // A range from the line into a fraction's slot cannot be taken: the cut
    // fails and the document keeps it.
    CEquantoDoc doc;
    QVERIFY(readMathMLText(doc.root(), QString::fromLatin1(kSample), QStringLiteral("test")));
    CRootNode *root = doc.root();
    CLineNode *line = root->lineAt(0);
    auto *fraction = static_cast<CFormulaNode *>(line->childAt(2));
    root->selection.start = NodePosition{line, 0};
    root->selection.end = NodePosition{fraction->lineInFrameAt(0, 0), 1};
    const QString before = root->getMathML();
    QVERIFY(!doc.copySelection(nullptr, true, true));
    QCOMPARE(root->getMathML(), before);
}

void TestEqDocument::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("forced");
    QTest::addColumn<QString>("tokens");
    const QString point = QString(QLocale().decimalPoint());
    QTest::newRow("a number with its decimal point") << QStringLiteral("3") + point + QStringLiteral("5") << -1
                                                     << QStringLiteral("3") + point + QStringLiteral("5:4");
    QTest::newRow("x2 then +") << "x2+" << -1 << "x2:2 +:8";
    QTest::newRow("a decimal point before a letter") << point + QStringLiteral("x") << -1
                                                     << point + QStringLiteral(":8 x:2");
}

void TestEqDocument::typing()
{
    QFETCH(QString, typed);
    CRootNode root;
    type(root, typed);
    QTEST(tokenStyles(root), "tokens");
    // The caret stands after what was typed.
    root.recalcTree();
    QVERIFY(root.isValidPosition(root.caret));
    NodePosition end = root.caret;
    normalizePosition(end);
    QCOMPARE(end.node, static_cast<CNode *>(root.lineAt(0)));
    QCOMPARE(end.index, root.lineAt(0)->childCount());
}

void TestEqDocument::insertedTextBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verbatim");
    QTest::addColumn<QString>("result");
    QTest::newRow("CR LF") << "ab\r\ncd" << 0 << "ab|cd";
    QTest::newRow("LF") << "ab\ncd" << 0 << "ab|cd";
    QTest::newRow("lone CR") << "ab\rcd" << 0 << "ab|cd";
    QTest::newRow("CR LF alone splits once") << "\r\n" << 0 << "|";
    QTest::newRow("runs by kind") << "x+12" << 0 << "x + 12";
    QTest::newRow("leading null inserts nothing") << QString(QChar(0)) + QStringLiteral("ab") << 0 << "";
    QTest::newRow("verbatim, one token a line") << "a+1\nb" << 1 << "a+1|b";
}

void TestEqDocument::insertedTextBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, verbatim);
    CRootNode root;
    CNodeInfo info;
    if (verbatim)
        info.setFlag(EQ_INSERT_VERBATIM);
    insertTextAt(root.caret, text, -1, 0, &info);
    QTEST(lines(root), "result");
    QVERIFY(root.isValidPosition(root.caret));
}

void TestEqDocument::forcedStyle()
{
    // A forced style is taken by typed letters and digits, not by the runs
    // of an inserted text.
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    QVERIFY(style);
    const int before = style->forcedStyle;
    style->forcedStyle = 9;
    CRootNode typed;
    type(typed, QStringLiteral("x2"));
    CRootNode inserted;
    insertTextAt(inserted.caret, QStringLiteral("x2"), -1, 0, nullptr);
    style->forcedStyle = before;
    QCOMPARE(tokenStyles(typed), QStringLiteral("x2:9"));
    QCOMPARE(tokenStyles(inserted), QStringLiteral("x2:2"));
}

void TestEqDocument::typedSymbol()
{
    // "*" has a toolbar symbol, the asterisk operator: its first character
    // goes in with its style.
    CRootNode withButton;
    type(withButton, QStringLiteral("*"));
    QCOMPARE(tokenStyles(withButton), QStringLiteral("\u2217:8"));
    // Without the toolbar set the character itself goes in as an operator.
    globalsStorage().setToolbarSet(nullptr, nullptr);
    CRootNode without;
    type(without, QStringLiteral("*"));
    initLibraryFromSettings();
    QVERIFY(globalsStorage().toolbarSet());
    QCOMPARE(tokenStyles(without), QStringLiteral("*:8"));
}

void TestEqDocument::overlay()
{
    CRootNode root;
    type(root, QStringLiteral("ab"));
    root.recalcTree();
    auto paint = [&root](bool output) {
        QImage image(int(root.width) + 4, int(root.height) + 4, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
        if (engine) {
            engine->plainOutput = output ? 1 : 0;
            engine->editMarks = 1;
            root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
            releaseDrawEngine(engine);
        }
        painter.end();
        return image;
    };
    // The caret's line is outlined on screen, never in printed pictures.
    const QImage edited = paint(false);
    const QImage printed = paint(true);
    QVERIFY(edited != printed);
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    QVERIFY(edited.scaled(edited.size() * 4).save(folder + QStringLiteral("/document_overlay.png")));
    // The lines replaced behind the root's back: the overlay checks the caret
    // against the tree before it looks at it.
    root.deleteAllChildren();
    root.insertChild(-1, new CLineNode());
    root.recalcTree();
    paint(false);
}

QTEST_MAIN(TestEqDocument)
#include "tst_eqdocument.moc"
