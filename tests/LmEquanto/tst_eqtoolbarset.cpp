// The compiled toolbar set file: save and load of every field, the header,
// damaged files that must leave the current set in place, and programs that
// would reach outside their button.
#include <QtTest>

#include "EqGlobals.h"
#include "FBtnModel.h"
#include "FBtnStream.h"

#include <QTemporaryDir>

namespace {

// Operands and constant default to zero, so an operation that works on the stack alone needs just
// its number.
GraphicsInstruction instruction(qint32 operation, qint32 a = 0, qint32 b = 0, double constant = 0)
{
    GraphicsInstruction i;
    i.tag = 7;
    i.operation = operation;
    i.operandA = a;
    i.operandB = b;
    i.constant = constant;
    return i;
}

// A set with every field of every record set to something of its own.
FBtnToolbarSet fullSet()
{
    FBtnToolbarSet set;
    set.spareA = 17;
    set.spareB = -99;
    FBtnToolbar toolbar;
    toolbar.index = 0;
    toolbar.visible = 0;
    toolbar.rows = 3;
    toolbar.columns = 5;
    toolbar.id = QStringLiteral("@t@Fraction@");
    toolbar.group = QStringLiteral("Presentation");
    toolbar.name = QStringLiteral("Fractions");
    toolbar.baseGroup = QString(); // null
    toolbar.baseName = QStringLiteral(""); // empty
    toolbar.caption = QStringLiteral("Fractions and Roots");
    toolbar.image = QStringLiteral("a.png");
    toolbar.imageTitleDisabled = QStringLiteral("z.png");

    FXmlBtn b;
    b.toolbarIndex = 0;
    b.buttonIndex = 0;
    b.id = QStringLiteral("@fraction");
    b.iconId = QStringLiteral("@fraction");
    b.name = QStringLiteral("Full-size fraction (Ctrl+F)");
    // Two key sequences, the second made of two strokes, so both levels of nesting have to survive
    // the file.
    b.hotKeys = {KeySequence{{1, 'F'}}, KeySequence{{3, 0x25}, {0, 'x'}}};
    b.content.value = QStringLiteral("/");
    b.content.elementName = QStringLiteral("mfrac");
    b.content.left = QString();
    b.content.right = QStringLiteral("");
    b.content.type = QStringLiteral("bracket");
    b.content.frame = QStringLiteral("f");
    b.content.mathmlTemplate = QStringLiteral("<mfrac/>");
    b.content.extraText = QStringLiteral("x");
    b.content.contentFlagA = -3;
    b.content.contentFlagB = 4;
    b.content.contentKind = 2;
    b.displayName = b.name;
    b.reservedText = QStringLiteral("reserved");
    b.templateText = QString();
    b.valueText = QStringLiteral("");
    b.cannotDrawWidth = QStringLiteral("w");
    b.cannotDrawHeight = QStringLiteral("h");
    b.color = QColor(10, 20, 30, 40);
    b.kind = 4;
    b.verticalCenterKind = 2;
    b.verticalCenterValue = 1;
    b.rows = 2;
    b.columns = 3;
    b.textStyle = 9;
    b.attributes.setFlag(FBTN_EAT_LEFT_OPERATOR | FBTN_STRETCHY);
    b.attributes.attributes.setAttribute(QStringLiteral("mathcolor"), QStringLiteral("red"));
    b.attributes.attributes.setOtherAttribute(QStringLiteral("id"), QStringLiteral("it's"));
    SlotRecord s1;
    s1.rect = QRectF(0, 0, 100, 45);
    s1.alignment = 3;
    s1.level = 1;
    SlotRecord s2;
    s2.rect = QRectF(0, 55, 100, 45.5);
    // Programs count slots from 1, so 1 and 2 are valid for this button.
    b.slotList = {s1, s2};
    GraphicsObjectRecord g;
    g.name = QStringLiteral("bar");
    g.text = QString();
    g.sourceLine = 12;
    g.shape = 5;
    g.style = 3;
    g.altGroup = 1;
    g.positionScheme = 1;
    g.color = QColor(1, 2, 3);
    g.rect = QRectF(0, 47.5, 100, 5);
    g.heightMode = 2;
    g.penWidth = 0.5;
    g.pathKinds = {6, 2, 3};
    g.pathX = {0, 50, 100};
    g.pathY = {0, 1.5, 0};
    g.offsetDirectionX = -1;
    g.offsetDirectionY = 0.25;
    // Objects are addressed by negative numbers: -1 is this bar, and -2 would already be missing.
    b.graphics = {g};
    b.parameters = QStringList{QStringLiteral("rows"), QString(), QStringLiteral("MathML-Content")};
    // bar.top = 1.top_margin + em; left_margin = 2
    b.graphicsProgram = {instruction(3, 1, -3), instruction(3, 0, 8), instruction(6), instruction(1, -1, 1),
                         instruction(4, 0, 0, 2.0), instruction(1, 0, 4)};
    // The program above uses locals 8 and 4 of these twelve. Index 12 is the first one past the
    // end.
    b.graphicsValues = QVector<double>(12, 0.0);
    toolbar.append(b);
    FXmlBtn text;
    text.id = QStringLiteral("@fraction"); // the same identifier twice
    text.kind = 3;
    text.buttonIndex = 1;
    text.toolbarIndex = 0;
    toolbar.append(text);
    set.append(toolbar);
    // Has to follow the last append, since the maps record where each button stands. The
    // identifier used twice gets two entries, {0, 0} and {0, 1}.
    set.rebuildNameMaps();
    return set;
}

// The storage owns the set and puts another in its place when a load succeeds, so a pointer from
// here is good only until then.
FBtnToolbarSet *currentSet()
{
    return globalsStorage().toolbarSet();
}

// Builds a complete file in memory. The header strings can be replaced to get a file whose body is
// sound but whose header is not.
QByteArray fileBytes(const FBtnToolbarSet &set, const QString &organisation = QStringLiteral("Tolvarine Laboratory"),
                     const QString &version = QStringLiteral("4.0.0.QT"))
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << organisation << version;
    // Set after the two strings and before the body, in the order that the saved file is compared
    // with. The string form is the same either way.
    out.setVersion(11);
    writeToolbarSet(out, set);
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Lets the vector serve as a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QVector<GraphicsInstruction>)

class TestEqToolbarSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveAndLoadEveryField();
    void mapsTakenAsStored();
    void wrongHeaderIgnored_data();
    void wrongHeaderIgnored();
    void everyTruncationKeepsTheOldSet();
    void flippedBytesKeepTheOldSet();
    void programOutsideItsButtonRefused_data();
    void programOutsideItsButtonRefused();
    void colourTypeOutOfRange();
    void saveFailures();

private:
    // Deleted with the test object. Each test uses its own file name in it, so files left by one
    // do not disturb another.
    QTemporaryDir m_dir;
};

// Also called from inside tests that need the "old" set back after a load may have replaced it.
// The set is handed over together with a function that deletes it.
void TestEqToolbarSet::init()
{
    // Every test starts from a known set: one toolbar named "old".
    auto *old = new FBtnToolbarSet;
    FBtnToolbar t;
    t.id = QStringLiteral("old");
    old->append(t);
    globalsStorage().setToolbarSet(old, [](FBtnToolbarSet *s) { delete s; });
}

void TestEqToolbarSet::saveAndLoadEveryField()
{
    const FBtnToolbarSet full = fullSet();
    // A copy goes to the storage, which will delete it; the original stays here for the
    // comparison.
    globalsStorage().setToolbarSet(new FBtnToolbarSet(full), [](FBtnToolbarSet *s) { delete s; });
    const QString path = m_dir.filePath(QStringLiteral("buttonstd.cts"));
    QVERIFY(globalsStorage().saveToolbarSet(path));
    // Replaces the full set with "old", so a load that did nothing could not pass.
    init();
    QVERIFY(globalsStorage().loadToolbarSet(path));
    const FBtnToolbarSet *loaded = currentSet();
    QVERIFY(loaded);
    QVERIFY(*loaded == full);
    const FXmlBtn &b = loaded->at(0).at(0);
    // Checked one by one because QString's == treats null and empty as equal, so comparing whole
    // sets need not reveal a mix-up.
    QVERIFY(b.templateText.isNull());
    QVERIFY(!b.valueText.isNull() && b.valueText.isEmpty());
    QVERIFY(loaded->at(0).baseGroup.isNull());
    QVERIFY(!loaded->at(0).baseName.isNull());
    QCOMPARE(b.reservedText, QStringLiteral("reserved"));
    QCOMPARE(loaded->spareA, 17);
    QCOMPARE(loaded->spareB, -99);
    QCOMPARE(loaded->mapById.values(QStringLiteral("@fraction")),
             (QVector<FBtnNameMap::Entry>{{0, 0}, {0, 1}}));
    QCOMPARE(b.hotKeys.at(1).at(0), KeyStroke(3, 0x25));
    // The file is what the stream form gives, header first.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), fileBytes(full));
}

// The name maps are read from the file and not rebuilt from the toolbars. Code that looks up a
// button therefore cannot assume that an entry lies within the set.
void TestEqToolbarSet::mapsTakenAsStored()
{
    FBtnToolbarSet set = fullSet();
    // Added after fullSet() has built its maps; a rebuild on loading would lose it.
    set.mapById.add(QStringLiteral("ghost"), FBtnNameMap::Entry(9, 9)); // points outside the toolbars
    const QString path = m_dir.filePath(QStringLiteral("maps.cts"));
    QVERIFY(writeBytes(path, fileBytes(set)));
    QVERIFY(globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet()->mapById.values(QStringLiteral("ghost")), (QVector<FBtnNameMap::Entry>{{9, 9}}));
}

// Each row has exactly one wrong string and a sound body, so only the header can cause the
// refusal. A shorter version that is a prefix of the right one is refused too.
void TestEqToolbarSet::wrongHeaderIgnored_data()
{
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("version");
    QTest::newRow("version 4.0.0") << "Tolvarine Laboratory" << "4.0.0";
    QTest::newRow("other organisation") << "Tolvarine" << "4.0.0.QT";
    QTest::newRow("style file version") << "Tolvarine Laboratory" << "4.0.0.9094";
}

void TestEqToolbarSet::wrongHeaderIgnored()
{
    QFETCH(QString, organisation);
    QFETCH(QString, version);
    const QString path = m_dir.filePath(QStringLiteral("header.cts"));
    QVERIFY(writeBytes(path, fileBytes(fullSet(), organisation, version)));
    FBtnToolbarSet *before = currentSet();
    QVERIFY(!globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet(), before);
    QCOMPARE(currentSet()->at(0).id, QStringLiteral("old"));
}

// Tries each shorter length from 0 upwards, so the end of data falls once inside or after each
// field. The current set must remain the very same object.
void TestEqToolbarSet::everyTruncationKeepsTheOldSet()
{
    const QByteArray bytes = fileBytes(fullSet());
    const QString path = m_dir.filePath(QStringLiteral("cut.cts"));
    FBtnToolbarSet *before = currentSet();
    for (int cut = 0; cut < bytes.size(); ++cut) {
        QVERIFY(writeBytes(path, bytes.left(cut)));
        QVERIFY2(!globalsStorage().loadToolbarSet(path), qPrintable(QString::number(cut)));
        QCOMPARE(currentSet(), before);
    }
    // Trailing bytes are not a sound file either.
    QVERIFY(writeBytes(path, bytes + QByteArray(3, '\0')));
    QVERIFY(!globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet(), before);
    // The uncut bytes load from the same path, which shows that the refusals above were due to the
    // missing or extra bytes.
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(globalsStorage().loadToolbarSet(path));
}

void TestEqToolbarSet::flippedBytesKeepTheOldSet()
{
    // Counts and lengths flipped to huge values are refused before anything
    // is allocated for them; other flips may read, but never crash.
    const QByteArray bytes = fileBytes(fullSet());
    const QString path = m_dir.filePath(QStringLiteral("flip.cts"));
    // Each string takes a 4-byte length and two bytes per character: 4 + 40 + 4 + 16 = 64.
    const int headerSize = 4 + 2 * 20 + 4 + 2 * 8;
    int refused = 0;
    // A step of 7 has no factor in common with 4 or 8, so the flips move through the different
    // byte positions of such fields without trying each byte.
    for (int at = headerSize; at < bytes.size(); at += 7) {
        QByteArray damaged = bytes;
        damaged[at] = char(damaged.at(at) ^ 0xFF);
        QVERIFY(writeBytes(path, damaged));
        // An earlier flip may have loaded successfully and replaced the set, so each round starts
        // again from "old".
        init();
        FBtnToolbarSet *before = currentSet();
        if (!globalsStorage().loadToolbarSet(path)) {
            ++refused;
            QCOMPARE(currentSet(), before);
        }
    }
    QVERIFY(refused > 0);
    // The toolbar count flipped to a huge number.
    QByteArray huge = bytes;
    // Numbers are stored high byte first, so changing the first byte after the header turns a
    // small count into one above two billion.
    huge[headerSize] = char(0x7F);
    QVERIFY(writeBytes(path, huge));
    init();
    QVERIFY(!globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet()->at(0).id, QStringLiteral("old"));
}

// The button of fullSet() has slots 1 and 2, one object and twelve locals, and each row steps just
// past one of these limits. The addition in the last row finds no values on the stack.
void TestEqToolbarSet::programOutsideItsButtonRefused_data()
{
    QTest::addColumn<QVector<GraphicsInstruction>>("program");
    QTest::newRow("missing slot") << QVector<GraphicsInstruction>{instruction(3, 3, 0), instruction(2)};
    QTest::newRow("missing object") << QVector<GraphicsInstruction>{instruction(4), instruction(1, -2, 0)};
    QTest::newRow("missing local") << QVector<GraphicsInstruction>{instruction(3, 0, 12), instruction(2)};
    QTest::newRow("unknown operation") << QVector<GraphicsInstruction>{instruction(14)};
    QTest::newRow("stack underflow") << QVector<GraphicsInstruction>{instruction(6)};
}

void TestEqToolbarSet::programOutsideItsButtonRefused()
{
    QFETCH(QVector<GraphicsInstruction>, program);
    FBtnToolbarSet set = fullSet();
    // Only the program changes, so the refusal cannot come from another field. Writing does not
    // check it; the check belongs to loading.
    set[0][0].graphicsProgram = program;
    const QString path = m_dir.filePath(QStringLiteral("program.cts"));
    QVERIFY(writeBytes(path, fileBytes(set)));
    QVERIFY(!globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet()->at(0).id, QStringLiteral("old"));
}

void TestEqToolbarSet::colourTypeOutOfRange()
{
    FBtnToolbarSet set = fullSet();
    QByteArray bytes = fileBytes(set);
    // The button colour: its 11 bytes stand right before the attribute block,
    // found by the flag word that begins it.
    QByteArray word;
    {
        QDataStream s(&word, QIODevice::WriteOnly);
        // The two words are written with the widths they have in the file, which gives an 8-byte
        // pattern to search for.
        s << qint32(set.at(0).at(0).attributes.flagWord) << quint32(set.at(0).at(0).attributes.attributes.flags);
    }
    const int block = bytes.indexOf(word);
    // Also covers a pattern that was not found, where indexOf() gives -1.
    QVERIFY(block > 11);
    QCOMPARE(int(bytes.at(block - 11)), 1); // RGB
    bytes[block - 11] = char(9);
    const QString path = m_dir.filePath(QStringLiteral("colour.cts"));
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(!globalsStorage().loadToolbarSet(path));
    QCOMPARE(currentSet()->at(0).id, QStringLiteral("old"));
}

void TestEqToolbarSet::saveFailures()
{
    // Saving does not create missing folders.
    QVERIFY(!globalsStorage().saveToolbarSet(m_dir.filePath(QStringLiteral("no/such/folder/x.cts"))));
    QVERIFY(!globalsStorage().saveToolbarSet(QStringLiteral(":/-eqolib/bin/buttonstd.cts")));
    // A failed save keeps the file that was there.
    const QString path = m_dir.filePath(QStringLiteral("kept.cts"));
    QVERIFY(writeBytes(path, "previous"));
    // With no set there is nothing to save. This has to be noticed before the target is opened for
    // writing, or the old content would already be lost.
    globalsStorage().setToolbarSet(nullptr, nullptr);
    QVERIFY(!globalsStorage().saveToolbarSet(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous"));
}

QTEST_MAIN(TestEqToolbarSet)
#include "tst_eqtoolbarset.moc"
