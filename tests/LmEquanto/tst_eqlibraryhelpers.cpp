// Library text and dialog helpers: message lines, template slots, stored hot
// keys and the image dialog through the board's dialog point.
#include <QtTest>

#include "EqDiagnostics.h"
#include "EqLibraryHelpers.h"
#include "LmDialogHelper.h"

namespace {

// Answers the open-file dialog and records what it was asked.
class RecordingProvider : public LmDialogProvider
{
public:
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override
    {
        askedParent = parent;
        askedCaption = caption;
        askedDir = dir;
        askedFilter = filter;
        ++calls;
        return answer;
    }
    QString answer;
    // A non-null start value that is never dereferenced. It lets imageDialog tell a null parent
    // that was passed from a dialog that was not asked at all.
    QWidget *askedParent = reinterpret_cast<QWidget *>(1);
    QString askedCaption, askedDir, askedFilter;
    int calls = 0;
};

// Builds a record from the fields that the rows vary. In the rows -1 stands for no line or no
// position.
DiagnosticRecord record(const QString &source, int line, const QString &text, const QString &second, int position)
{
    DiagnosticRecord r;
    r.sourceName = source;
    r.line = line;
    r.text = text;
    r.secondText = second;
    r.position = position;
    return r;
}

} // namespace

class TestEqLibraryHelpers : public QObject
{
    Q_OBJECT

private slots:
    void formatMessage_data();
    void formatMessage();
    void substitutePlaceholders_data();
    void substitutePlaceholders();
    void hotKeys_data();
    void hotKeys();
    void imageDialog();
};

void TestEqLibraryHelpers::formatMessage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("formatted");
    // String literals streamed into a row are stored as QString, which is why they fit the QString
    // columns without a conversion.
    QTest::newRow("source, line, second text") << "b.xml" << 12 << "unknown name %1" << "x" << -1
                                               << "b.xml 12: unknown name x";
    QTest::newRow("source without line") << "b.xml" << -1 << "bad %1" << "y" << -1 << "b.xml: bad y";
    QTest::newRow("text alone") << "" << 3 << "Syntax error" << "" << -1 << "Syntax error";
    QTest::newRow("position in the placeholder") << "" << -1 << "at %1" << "" << 17 << "at 17";
    // One value at most is filled in, and the second text wins over the position. So "%1 at %2"
    // with name and 4 becomes "name at %2".
    QTest::newRow("second text before position") << "" << -1 << "%1 at %2" << "name" << 4 << "name at %2";
    // The value goes to the lowest-numbered marker, not to the first one in the text, as
    // QString::arg does it.
    QTest::newRow("lowest placeholder first") << "" << -1 << "%2 then %1" << "a" << -1 << "%2 then a";
    QTest::newRow("no placeholder") << "f" << 1 << "plain" << "ignored" << -1 << "f 1: plain";
}

void TestEqLibraryHelpers::formatMessage()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, second);
    QFETCH(int, position);
    QFETCH(QString, formatted);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside the class.
    QCOMPARE(::formatMessage(record(source, line, text, second, position)), formatted);
}

void TestEqLibraryHelpers::substitutePlaceholders_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("result");
    const QString slot = QStringLiteral("///$$$");
    QTest::newRow("three lines, CR LF") << "<mrow>\r\n" + slot + "\r\n</mrow>" << QStringList{"<mi>x</mi>"} << 0
                                        << "<mrow>\r\n<mi>x</mi>\r\n</mrow>";
    QTest::newRow("three lines, LF") << "<mrow>\n" + slot + "\n</mrow>" << QStringList{"<mi>x</mi>"} << 0
                                     << "<mrow>\n<mi>x</mi>\n</mrow>";
    QTest::newRow("three lines, CR") << "<mrow>\r" + slot + "\r</mrow>" << QStringList{"<mi>x</mi>"} << 0
                                     << "<mrow>\r<mi>x</mi>\r</mrow>";
    // Text before the slot stays, here the two blanks of indentation. Everything from the slot to
    // the line break goes, but the break itself is kept.
    QTest::newRow("comment after the slot is lost") << "<a>\n  " + slot + " first operand\n</a>"
                                                    << QStringList{"<mn>1</mn>"} << 0 << "<a>\n  <mn>1</mn>\n</a>";
    QTest::newRow("two slots") << "<a>\n" + slot + "\n" + slot + "\n</a>" << QStringList{"1", "2"} << 0
                               << "<a>\n1\n2\n</a>";
    // A slot without a string disappears together with its line break, so no blank line is left.
    // The result is -1, yet the text filled so far is still delivered.
    QTest::newRow("two slots, one string") << "<a>\n" + slot + "\n" + slot + "\n</a>" << QStringList{"1"} << -1
                                           << "<a>\n1\n</a>";
    // A surplus string is reported with -1 as well, although the slot was filled as usual.
    QTest::newRow("one slot, two strings") << "<a>\n" + slot + "\n</a>" << QStringList{"1", "2"} << -1
                                           << "<a>\n1\n</a>";
    // Without a line break the dropped rest reaches to the end of the text.
    QTest::newRow("slot on the last line") << "<a>" + slot + " rest" << QStringList{"1"} << 0 << "<a>1";
    QTest::newRow("no slots, no strings") << "<a/>" << QStringList() << 0 << "<a/>";
    // Of four slashes the last three belong to the slot. The first is ordinary text in front of it
    // and is kept.
    QTest::newRow("a fourth slash") << "////$$$\n" << QStringList{"x"} << 0 << "/x\n";
    QTest::newRow("not a slot") << "//$$$" << QStringList() << 0 << "//$$$";
}

void TestEqLibraryHelpers::substitutePlaceholders()
{
    QFETCH(QString, templateText);
    QFETCH(QStringList, strings);
    QFETCH(int, rc);
    QFETCH(QString, result);
    // The old content shows that the result replaces the output string and is not appended to it.
    QString out = QStringLiteral("old");
    QCOMPARE(::substitutePlaceholders(out, templateText, strings), rc);
    QCOMPARE(out, result);
}

void TestEqLibraryHelpers::hotKeys_data()
{
    QTest::addColumn<HotKeyList>("keys");
    QTest::addColumn<QVector<int>>("codes");
    // An entry is a modifier value and a character. Modifier 1 gives Control, and the small letter
    // a gives Key_A without Shift. Unused places hold 0.
    QTest::newRow("ctrl a") << HotKeyList{{1, 'a'}} << QVector<int>{int(Qt::ControlModifier) | Qt::Key_A, 0, 0, 0};
    // 0x25 is also the character code of the percent sign, but here it has to mean the left arrow.
    // The same holds for 0x26 to 0x28 and the other arrows.
    QTest::newRow("left arrow, not percent") << HotKeyList{{0, 0x25}} << QVector<int>{Qt::Key_Left, 0, 0, 0};
    QTest::newRow("alt shift 5, then tab")
        << HotKeyList{{6, '5'}, {0, 9}}
        << QVector<int>{int(Qt::AltModifier | Qt::ShiftModifier) | Qt::Key_5, Qt::Key_Tab, 0, 0};
    // There is room for four codes, so the fifth entry, x, is dropped without disturbing the
    // others.
    QTest::newRow("return, up, right, down")
        << HotKeyList{{0, 13}, {0, 0x26}, {0, 0x27}, {0, 0x28}, {0, 'x'}}
        << QVector<int>{Qt::Key_Return, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    QTest::newRow("punctuation") << HotKeyList{{1, '^'}, {0, ' '}}
                                 << QVector<int>{int(Qt::ControlModifier) | Qt::Key_AsciiCircum, Qt::Key_Space, 0, 0};
    // The valid first key must go too: one character that cannot be converted leaves all four
    // codes 0, not a shortened sequence.
    QTest::newRow("unknown character clears all") << HotKeyList{{1, 'a'}, {0, 0x3B1}}
                                                  << QVector<int>{0, 0, 0, 0};
    QTest::newRow("none") << HotKeyList() << QVector<int>{0, 0, 0, 0};
}

void TestEqLibraryHelpers::hotKeys()
{
    QFETCH(HotKeyList, keys);
    QFETCH(QVector<int>, codes);
    int out[4] = {0, 0, 0, 0};
    hotKeyToKeyCodes(keys, out);
    // The round brackets around the braced list keep its commas from being read as macro argument
    // separators.
    QCOMPARE(QVector<int>({out[0], out[1], out[2], out[3]}), codes);
}

void TestEqLibraryHelpers::imageDialog()
{
    RecordingProvider provider;
    // The helper is given the address of a local object, so it has to be reset before that object
    // goes out of scope.
    LmDialogHelper::setProvider(&provider);
    provider.answer = QStringLiteral("/lessons/pictures/graph.png");
    QString path;
    QCOMPARE(openImageDialog(path, QStringLiteral("/lessons/pictures")), 0);
    QCOMPARE(path, provider.answer);
    QCOMPARE(provider.askedParent, static_cast<QWidget *>(nullptr));
    QCOMPARE(provider.askedCaption, QStringLiteral("Open Image"));
    QCOMPARE(provider.askedDir, QStringLiteral("/lessons/pictures"));
    // The picture formats must come first and all files last, while the filters between them are
    // left open. The double semicolon is Qt's separator between filters.
    QVERIFY(provider.askedFilter.startsWith(QStringLiteral("Image Files (*.bmp *.gif *.jpg *.png);;")));
    QVERIFY(provider.askedFilter.endsWith(QStringLiteral(";;All Files (*)")));

    // A null answer stands for a cancelled dialog. The call then returns -1 and clears the path,
    // so a caller cannot rely on keeping its former value.
    provider.answer = QString();
    path = QStringLiteral("kept?");
    QCOMPARE(openImageDialog(path, QString()), -1);
    QVERIFY(path.isNull());
    // The second call must have asked the provider too, even with a null directory.
    QCOMPARE(provider.calls, 2);
    LmDialogHelper::setProvider(nullptr);
}

// Creates the application object before the tests run. The moc include has to follow because the
// test class lives in this .cpp file.
QTEST_MAIN(TestEqLibraryHelpers)
#include "tst_eqlibraryhelpers.moc"
