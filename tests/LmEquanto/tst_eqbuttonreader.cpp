// The button description reader: every message it gives (with its argument,
// line and whether the button survives), what the attributes, slots, hot
// keys, graphic objects and programs fill in, files in LF and CR LF alike,
// and a file whose first toolbar holds a rejected button.
#include <QtTest>

#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"

#include <QTemporaryDir>

namespace {

// readFixture() hands this to the reader, and messages() compares it with the kind of the matching
// record. Because it is not zero, it can be told apart from a kind that was left at zero.
const int kMessageKind = 7;

// The fixture body goes into one toolbar element that stands on line 1, so
// the fixture's first line is line 2 of the file. eol joins the lines.
QString fileText(const QString &body, const QString &eol)
{
    // Line breaks are replaced after the pieces are joined, so those inside the body change along
    // with the ones added here. Bodies must therefore use a bare \n: one that already held \r\n
    // would come out as \r\r\n with a CR LF eol. Breaks spelled &#x0D;&#x0A; in an attribute are
    // plain characters at this point and stay as they are.
    QString text = QStringLiteral("<toolbar id='t'>\n") + body + QStringLiteral("\n</toolbar>\n");
    text.replace(QLatin1Char('\n'), eol);
    return text;
}

// Writes the wrapped body to a new file and returns what the reader returns. The tests expect 0
// for a read without rejected buttons and -1 for one with a rejection. The helper's own -2 for a
// file that cannot be opened matches neither, so a disk problem cannot pass as an expected
// rejection. Neither set nor d is cleared here; callers that reuse a list and count its records
// clear it themselves.
int readFixture(const QTemporaryDir &dir, const QString &body, FBtnToolbarSet &set, DiagnosticList &d,
                QString *pathOut = nullptr, const QString &eol = QStringLiteral("\n"))
{
    // The counter is shared by all calls in the run, so no fixture overwrites another one in the
    // common directory. messages() also relies on this when it compares a record's source name
    // with the path of its own file.
    static int serial = 0;
    const QString path = dir.filePath(QStringLiteral("f%1.xml").arg(++serial));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return -2;
    // The text is buffered by QFile, so the close that follows has to come before the reader opens
    // the same path; otherwise it could find a short or empty file.
    f.write(fileText(body, eol).toUtf8());
    f.close();
    if (pathOut)
        *pathOut = path;
    return set.readButtonXmlFile(path, d, kMessageKind);
}

// The one button a fixture read, or null.
const FXmlBtn *onlyButton(const FBtnToolbarSet &set)
{
    // Tests both counts before taking the address, so a set with two toolbars or a toolbar with
    // two buttons also gives null. The pointer goes into the set's own storage and is good only
    // while that set lives and is unchanged.
    return set.count() == 1 && set.at(0).count() == 1 ? &set.at(0).at(0) : nullptr;
}

QString describe(const DiagnosticList &d)
{
    QStringList lines;
    for (const DiagnosticRecord &r : d.records())
        lines << QStringLiteral("[%1|%2|%3]").arg(r.text, r.secondText).arg(r.line);
    return lines.join(QLatin1Char(' '));
}

// A text button holding one object with the given attributes (object on line 4).
QString textObject(const QString &attributes, const QString &inner = QString())
{
    return QStringLiteral("<button id='b' type='text'>\n<objects>\n<object %1>%2</object>\n</objects>\n</button>")
        .arg(attributes, inner);
}

// A formula button with slots A and B (lines 4 and 5), objects (from line 8)
// and a program (its "expr" on the line after the objects).
QString formula(const QString &objects, const QString &program, const QString &buttonAttributes = QString())
{
    return QStringLiteral("<button id='f' %1>\n<frames>\n"
                          "<frame name='A' left='0' top='0' right='100' bottom='50'/>\n"
                          "<frame name='B' left='0' top='50' right='100' bottom='100'/>\n"
                          "</frames>\n<objects>\n%2\n</objects>\n<expr>%3</expr>\n</button>")
        .arg(buttonAttributes, objects, program);
}

// A formula-scheme object is rejected if one of its edges has no assignment, so fixtures that are
// meant to pass append these four. The object must be named X. The string holds no line break and
// so does not move later lines.
const QString kFourEdges = QStringLiteral("X.left = left; X.top = top; X.right = right; X.bottom = bottom;");

} // namespace

// Qt Test calls the private slots in order of declaration, with initTestCase() first and a _data()
// function before the test it feeds. Each test builds its own sets and diagnostic lists; what they
// share is the temporary directory and the global style storage.
class TestEqButtonReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messages_data();
    void messages();
    void outOfRangeVerticalCenter();
    void buttonAttributes();
    void hotKeys();
    // The trailing underscore is needed: Qt defines "slots" as a macro that expands to nothing, so
    // a function of that name would lose its name before the compiler saw it.
    void slots_();
    void conversionTemplate();
    void graphicObjects();
    void colours_data();
    void colours();
    void altGroupsAndPaths();
    void expressions();
    void lineEndsAlike();
    void rejectedButtonDropsFirstToolbar();

private:
    // Holds the fixture files of the whole run and deletes them when the test object is destroyed,
    // so a path kept from one test stays readable in the next.
    QTemporaryDir m_dir;
};

// A failure here makes Qt Test skip the remaining test functions. That matters for the second
// check, since buttonAttributes() dereferences the current style to look up the index of "op".
void TestEqButtonReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(globalsStorage().currentStyle());
}

// One row is one fixture with the one message it must give. The message column holds the text with
// %1 still in place, because the record keeps the argument apart in secondText; a row whose
// message has no argument passes QString(). "rejected" tells whether the message costs the button
// or is only a warning.
void TestEqButtonReader::messages_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("rejected");

    const QString oneFrame = QStringLiteral("\n<frames><frame left='0' top='0' right='100' bottom='100'/></frames>\n");

    // The button element and its slots.
    QTest::newRow("rows zero") << QStringLiteral("<button id='b' type='text' rows='0'/>")
                               << QStringLiteral("%1 field must be of integer type, wrong value is ignored")
                               << QStringLiteral("rows") << 2 << false;
    // Together with the row before it, this shows that zero is refused in the same way as a word:
    // the text speaks of the type, but '0' is an integer and still draws it.
    QTest::newRow("columns word") << QStringLiteral("<button id='b' type='text' columns='two'/>")
                                  << QStringLiteral("%1 field must be of integer type, wrong value is ignored")
                                  << QStringLiteral("columns") << 2 << false;
    // The type is dropped, not the button. The fixture carries a frame because the button is then
    // no longer protected by a type that can do without slots.
    QTest::newRow("unknown type") << QStringLiteral("<button id='b' type='token'>") + oneFrame + QStringLiteral("</button>")
                                  << QStringLiteral("type \"%1\" is unknown and ignored") << QStringLiteral("token")
                                  << 2 << false;
    QTest::newRow("centre on text") << QStringLiteral("<button id='b' type='text' vertical-center-type='object' "
                                                      "vertical-center-value='1'/>")
                                    << QStringLiteral("attribute \"%1\" is not for plane text, it's ignored")
                                    << QStringLiteral("vertical-center-type") << 2 << false;
    QTest::newRow("centre type unknown")
        << QStringLiteral("<button id='b' vertical-center-type='middle'>") + oneFrame + QStringLiteral("</button>")
        << QStringLiteral("vertical center type '%1' is unknown, it's ignored") << QStringLiteral("middle") << 2
        << false;
    // The value may be absent, as here, or present but not a number, as in the next row. Both give
    // the same message, and the button survives in both.
    QTest::newRow("centre value missing")
        << QStringLiteral("<button id='b' vertical-center-type='frame'>") + oneFrame + QStringLiteral("</button>")
        << QStringLiteral("vertical center value is missing or has the wrong type, vertical center option is "
                          "ignored")
        << QString() << 2 << false;
    QTest::newRow("centre value word")
        << QStringLiteral("<button id='b' vertical-center-type='average' vertical-center-value='one'>") + oneFrame
               + QStringLiteral("</button>")
        << QStringLiteral("vertical center value is missing or has the wrong type, vertical center option is "
                          "ignored")
        << QString() << 2 << false;
    QTest::newRow("style on formula") << QStringLiteral("<button id='b' style='op'>") + oneFrame + QStringLiteral("</button>")
                                      << QStringLiteral("style \"%1\" is for plane text only, it's ignored")
                                      << QStringLiteral("op") << 2 << false;
    QTest::newRow("style unknown") << QStringLiteral("<button id='b' type='text' style='bold'/>")
                                   << QStringLiteral("style \"%1\" is unknown and ignored") << QStringLiteral("bold")
                                   << 2 << false;
    QTest::newRow("slot name twice")
        << QStringLiteral("<button id='b'>\n<frames>\n<frame name='A' level='child'/>\n<frame name='A'/>\n</frames>\n"
                          "</button>")
        << QStringLiteral("child frame name %1 already exists and will be ignored") << QStringLiteral("A") << 5
        << false;
    QTest::newRow("no math") << QStringLiteral("<button id='b' type='mathml'/>")
                             << QStringLiteral("tag \"math\" is expected") << QString() << 2 << true;
    // A value of 'matrix' does not excuse the button from having frames. Compare slots_(), where
    // value='Table' is accepted without them.
    QTest::newRow("no frames") << QStringLiteral("<button id='b' value='matrix'/>")
                               << QStringLiteral("definition of frames is mandatory part of the formula node "
                                                 "description")
                               << QString() << 2 << true;
    // A malformed edge rejects the button, whereas a missing edge does not: slots_() reads such a
    // frame with a default rectangle. The valid frame after the bad one does not rescue the
    // button.
    QTest::newRow("slot left") << QStringLiteral("<button id='b'>\n<frames>\n<frame left='x' top='0' right='1' "
                                                 "bottom='1'/>\n<frame name='later'/>\n</frames>\n</button>")
                               << QStringLiteral("child frame position fields left must be of integer or real type")
                               << QString() << 4 << true;
    QTest::newRow("slot bottom") << QStringLiteral("<button id='b'>\n<frames>\n<frame left='0' top='0' right='1' "
                                                   "bottom='low'/>\n</frames>\n</button>")
                                 << QStringLiteral("child frame position fields bottom must be of integer or real "
                                                   "type")
                                 << QString() << 4 << true;
    QTest::newRow("template markers")
        << QStringLiteral("<button id='b' type='text'>\n<mathml value='x' type='mi' mathml-template='<mi>///$$$ "
                          "1st slot&#x0D;&#x0A;</mi>'/>\n</button>")
        << QStringLiteral("number of empty slots in the button differs from slots number in the MathML conversion "
                          "template")
        << QString() << 2 << true;

    // Graphic objects, points and programs.
    QTest::newRow("shape missing") << textObject(QStringLiteral("name='a' left='0' top='0' right='1' bottom='1'"))
                                   << QStringLiteral("graphics shape field is mandatory") << QString() << 4 << true;
    const QString unknownShape =
        QStringLiteral("graphics shape field must have one of the following value: line, rectangle, ellipse, text");
    QTest::newRow("shape circle") << textObject(QStringLiteral("shape='circle' left='0' top='0' right='1' bottom='1'"))
                                  << unknownShape << QString() << 4 << true;
    // Values without quotes are numbers to the reader. A shape given as a number gets the same
    // message as an unknown word, unlike a point's type, which has a separate message for a value
    // that is not text.
    QTest::newRow("shape number") << textObject(QStringLiteral("shape=1 left='0' top='0' right='1' bottom='1'"))
                                  << unknownShape << QString() << 4 << true;
    // Three of the four edges are given. An object without type='formula' and without a bound slot
    // needs all four, so one gap is enough to reject the button.
    QTest::newRow("percent edges") << textObject(QStringLiteral("shape='line' left='0' top='0' right='1'"))
                                   << QStringLiteral("for the percent scheme of drawing graphics position fields "
                                                     "(left, top, right, bottom) are mandatory")
                                   << QString() << 4 << true;
    QTest::newRow("percent left") << textObject(QStringLiteral("shape='line' left='a' top='0' right='1' bottom='1'"))
                                  << QStringLiteral("graphics position fields left must be of integer or real type")
                                  << QString() << 4 << true;
    QTest::newRow("percent top") << textObject(QStringLiteral("shape='line' left='0' top='a' right='1' bottom='1'"))
                                 << QStringLiteral("graphics position fields top must be of integer or real type")
                                 << QString() << 4 << true;
    const QString spline = QStringLiteral("shape='spline' left='0' top='0' right='1' bottom='1'");
    QTest::newRow("point type missing") << textObject(spline, QStringLiteral("\n<point x='0' y='0'/>\n"))
                                        << QStringLiteral("point type field is mandatory") << QString() << 5 << true;
    QTest::newRow("point x missing") << textObject(spline, QStringLiteral("\n<point type='moveto' y='0'/>\n"))
                                     << QStringLiteral("x coordinate field is mandatory") << QString() << 5 << true;
    QTest::newRow("point y missing") << textObject(spline, QStringLiteral("\n<point type='moveto' x='0'/>\n"))
                                     << QStringLiteral("y coordinate field is mandatory") << QString() << 5 << true;
    // Here the type is the bare number 2 and not text, which is reported differently from the
    // unknown word in the next row.
    QTest::newRow("point type number") << textObject(spline, QStringLiteral("\n<point type=2 x='0' y='0'/>\n"))
                                       << QStringLiteral("'type' property must be QString value") << QString() << 5
                                       << true;
    QTest::newRow("point type word") << textObject(spline, QStringLiteral("\n<point type='curveto' x='0' y='0'/>\n"))
                                     << QStringLiteral("'type' property must be 'moveto', 'lineto' or 'splnto'")
                                     << QString() << 5 << true;
    QTest::newRow("point x word") << textObject(spline, QStringLiteral("\n<point type='lineto' x='far' y='0'/>\n"))
                                  << QStringLiteral("'x' property must be integer or real value") << QString() << 5
                                  << true;
    QTest::newRow("point y word") << textObject(spline, QStringLiteral("\n<point type='lineto' x='1' y='far'/>\n"))
                                  << QStringLiteral("'y' property must be integer or real value") << QString() << 5
                                  << true;
    QTest::newRow("expr syntax") << formula(QStringLiteral("<object name='X' shape='line' type='formula'/>"),
                                            QStringLiteral("X.left = ;"))
                                 << QStringLiteral("error(s) in graphics expression") << QString() << 10 << true;
    // This program compiles, but X.top is never assigned. The check for the four edges comes on
    // top of the syntax check and names the object and the edge in its argument.
    QTest::newRow("edge unassigned")
        << formula(QStringLiteral("<object name='X' shape='line' type='formula'/>"),
                   QStringLiteral("X.left = left; X.right = right; X.bottom = A.bottom;"))
        << QStringLiteral("graphics position field %1 is undefined (there is no formula)") << QStringLiteral("X.top")
        << 10 << true;
    // A real number is not taken as a logical value, while graphicObjects() shows that both the
    // integer 1 and 'yes' are. The object stays, with the property off.
    QTest::newRow("stretchy real") << textObject(QStringLiteral("shape='line' stretchy=1.5 left='0' top='0' right='1' "
                                                                "bottom='1'"))
                                   << QStringLiteral("'stretchy' property must be logical value, assume FALSE by "
                                                     "default")
                                   << QString() << 4 << false;
    QTest::newRow("bind line") << textObject(QStringLiteral("shape='line' bind-to='1' left='0' top='0' right='1' "
                                                            "bottom='1'"))
                               << QStringLiteral("'bind-to' property is for text objects, it is ignored") << QString()
                               << 4 << false;
    // The button has two slots, so 3 is out of range. The four edges are given because the object,
    // once unbound, is placed by them like another percent object.
    QTest::newRow("bind beyond slots")
        << formula(QStringLiteral("<object name='X' shape='text' bind-to='3' left='0' top='0' right='1' bottom='1'/>"),
                   QString())
        << QStringLiteral("'bind-to' property must be a positive number of child frame, it is disabled") << QString()
        << 8 << false;
    // Only "left" is given and the button still passes: a text bound to a slot needs no edges of
    // its own, and those it has are ignored with this warning.
    QTest::newRow("bound text edges")
        << formula(QStringLiteral("<object name='X' shape='text' bind-to='2' left='0'/>"), QString())
        << QStringLiteral("for the bound text object position fields (left, top, right, bottom) are ignored")
        << QString() << 8 << false;
    // Edges as attributes and edges from the program exclude each other. The program wins, so the
    // fixture must still assign all four through kFourEdges.
    QTest::newRow("formula edges")
        << formula(QStringLiteral("<object name='X' shape='line' type='formula' left='0'/>"), kFourEdges)
        << QStringLiteral("for the formula scheme of drawing graphics position fields (left, top, right, bottom) are "
                          "ignored")
        << QString() << 8 << false;
    QTest::newRow("object style") << textObject(QStringLiteral("shape='text' style='bold' left='0' top='0' "
                                                               "right='1' bottom='1'"))
                                  << QStringLiteral("style \"%1\" is unknown and ignored") << QStringLiteral("bold")
                                  << 2 << false;
    // The colour name takes precedence over the single components, whatever their order in the
    // tag. In these three rows the attribute's name is part of the message text, so the argument
    // is empty.
    QTest::newRow("red beside colour") << textObject(QStringLiteral("shape='line' color_red='200' color='white' "
                                                                    "left='0' top='0' right='1' bottom='1'"))
                                       << QStringLiteral("attribute \"color_red\" is ignored") << QString() << 4
                                       << false;
    QTest::newRow("green beside colour") << textObject(QStringLiteral("shape='line' color_green=1 color='red' "
                                                                      "left='0' top='0' right='1' bottom='1'"))
                                         << QStringLiteral("attribute \"color_green\" is ignored") << QString() << 4
                                         << false;
    // The component is no number at all, but the message is still that it is ignored: beside a
    // colour name its value does not matter.
    QTest::newRow("blue beside colour") << textObject(QStringLiteral("shape='line' color_blue='x' color='red' "
                                                                     "left='0' top='0' right='1' bottom='1'"))
                                        << QStringLiteral("attribute \"color_blue\" is ignored") << QString() << 4
                                        << false;
    QTest::newRow("colour unknown") << textObject(QStringLiteral("shape='line' color='purple' left='0' top='0' "
                                                                 "right='1' bottom='1'"))
                                    << QStringLiteral("color value %1 is unknown and ignored")
                                    << QStringLiteral("purple") << 4 << false;
    QTest::newRow("component range") << textObject(QStringLiteral("shape='line' color_red='300' left='0' top='0' "
                                                                  "right='1' bottom='1'"))
                                     << QStringLiteral("color value must be in range from 0 to 255") << QString() << 4
                                     << false;
    QTest::newRow("alt group negative") << textObject(QStringLiteral("shape='line' alt-group='-1' left='0' top='0' "
                                                                     "right='1' bottom='1'"))
                                        << QStringLiteral("number of a group of alternative graphics must be integer "
                                                          "non-negative value, assume 0 by default")
                                        << QString() << 4 << false;
    QTest::newRow("offset x") << textObject(QStringLiteral("shape='line' offset-direction-x='east' left='0' top='0' "
                                                           "right='1' bottom='1'"))
                              << QStringLiteral("attribute \"offset direction x\" is ignored") << QString() << 4
                              << false;
    QTest::newRow("offset y") << textObject(QStringLiteral("shape='line' offset-direction-y='up' left='0' top='0' "
                                                           "right='1' bottom='1'"))
                              << QStringLiteral("attribute \"offset direction y\" is ignored") << QString() << 4
                              << false;
    QTest::newRow("object name twice")
        << formula(QStringLiteral("<object name='L' shape='line' left='0' top='0' right='1' bottom='1'/>\n"
                                  "<object name='L' shape='line' left='0' top='0' right='1' bottom='1'/>"),
                   QString())
        << QStringLiteral("primitive name %1 already exists and will be ignored") << QStringLiteral("L") << 9 << false;
    // Slots and graphic objects share one set of names, because a program addresses both as
    // name.member. The slot A is known before the objects are read, so the object is the one to
    // lose.
    QTest::newRow("object named like slot")
        << formula(QStringLiteral("<object name='A' shape='line' left='0' top='0' right='1' bottom='1'/>"), QString())
        << QStringLiteral("primitive name %1 already exists and will be ignored") << QStringLiteral("A") << 8 << false;
    // The language's own messages carry the file's lines.
    QTest::newRow("program name")
        << formula(QStringLiteral("<object name='X' shape='line' type='formula'/>"),
                   QStringLiteral("\nX.left = left; X.top = top;\nX.right = right; X.bottom = nowhere;"))
        << QStringLiteral("unknown local variable name %1") << QStringLiteral("nowhere") << 12 << true;
}

// Runs once per row. It checks the return value and the surviving counts first, then looks for the
// expected record among those given; other messages beside it are allowed, but the expected one
// must come exactly once.
void TestEqButtonReader::messages()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    QFETCH(QString, argument);
    QFETCH(int, line);
    QFETCH(bool, rejected);

    FBtnToolbarSet set;
    DiagnosticList d;
    QString path;
    const int result = readFixture(m_dir, fixture, set, d, &path);
    // A rejected button takes its toolbar with it when that is the first one of the file. The
    // fixtures have a single toolbar, so the set ends up empty and the read returns -1; a mere
    // warning leaves one toolbar with one button and returns 0.
    QCOMPARE(result, rejected ? -1 : 0);
    QCOMPARE(set.count(), rejected ? 0 : 1);
    if (!rejected)
        QCOMPARE(set.at(0).count(), 1);
    int found = 0;
    for (const DiagnosticRecord &r : d.records()) {
        // A null and an empty QString compare equal, so QString() in the data matches a record
        // whose argument is either of the two.
        if (r.text != message || r.secondText != argument)
            continue;
        ++found;
        QCOMPARE(r.line, line);
        // The records name a line but no column, and -1 stands for that.
        QCOMPARE(r.position, -1);
        QCOMPARE(r.kind, kMessageKind);
        QCOMPARE(r.sourceName, path);
    }
    QVERIFY2(found == 1, qPrintable(describe(d)));
}

void TestEqButtonReader::outOfRangeVerticalCenter()
{
    // Three named in a button of two objects: warned without source or line,
    // with the number already in the text, and the choice reset.
    const QString objects = QStringLiteral("<object name='P' shape='line' left='0' top='0' right='1' bottom='1'/>\n"
                                           "<object name='Q' shape='line' left='0' top='0' right='1' bottom='1'/>");
    // This case cannot be a row of messages(), which requires the line, the source name and the
    // unsubstituted text with a separate argument.
    FBtnToolbarSet set;
    DiagnosticList d;
    QCOMPARE(readFixture(m_dir, formula(objects, QString(),
                                        QStringLiteral("vertical-center-type='object' vertical-center-value='3'")),
                         set, d),
             0);
    QCOMPARE(d.count(), 1);
    QCOMPARE(d.at(0).text, QStringLiteral("vertical center value (3) is out of the childs range, vertical center "
                                          "option is ignored"));
    QCOMPARE(d.at(0).line, -1);
    QVERIFY(d.at(0).sourceName.isEmpty());
    // Kind and value are both reset, so nothing later can use the number 3 as an index into two
    // objects.
    QCOMPARE(onlyButton(set)->verticalCenterKind, 0);
    QCOMPARE(onlyButton(set)->verticalCenterValue, 0);

    // Two is in range; and without an "objects" element nothing is checked.
    FBtnToolbarSet inRange;
    // The number is checked against the objects P and Q, counting from 1, so 2 is the last valid
    // value. The word 'child' gives the same kind, 1, as 'object' does further down. The earlier
    // record is still in d here, so only the set is compared.
    QCOMPARE(readFixture(m_dir, formula(objects, QString(),
                                        QStringLiteral("vertical-center-type='child' vertical-center-value='2'")),
                         inRange, d),
             0);
    QCOMPARE(onlyButton(inRange)->verticalCenterKind, 1);
    QCOMPARE(onlyButton(inRange)->verticalCenterValue, 2);
    // "half" and "blank-average" take no value.
    FBtnToolbarSet half;
    d.clear();
    // The word is matched without regard to case: 'Half' gives kind 5. The 7 is dropped without a
    // warning and the stored value is 0. The toolbar holds two buttons, so they are reached by
    // index; onlyButton() would return null.
    QCOMPARE(readFixture(m_dir, QStringLiteral("<button vertical-center-type='Half' vertical-center-value='7'>"
                                               "<frames><frame name='A'/></frames></button>"
                                               "<button vertical-center-type='blank-average'>"
                                               "<frames><frame name='A'/></frames></button>"),
                         half, d),
             0);
    QVERIFY(d.isEmpty());
    QCOMPARE(half.at(0).at(0).verticalCenterKind, 5);
    QCOMPARE(half.at(0).at(0).verticalCenterValue, 0);
    QCOMPARE(half.at(0).at(1).verticalCenterKind, 4);
    FBtnToolbarSet noObjects;
    d.clear();
    QCOMPARE(readFixture(m_dir, QStringLiteral("<button vertical-center-type='object' vertical-center-value='3'>"
                                               "<frames><frame name='A'/></frames></button>"),
                         noObjects, d),
             0);
    QVERIFY(d.isEmpty());
    QCOMPARE(onlyButton(noObjects)->verticalCenterKind, 1);
    // The value 3 is kept although the button has a single slot, because the range check is tied
    // to the presence of "objects".
    QCOMPARE(onlyButton(noObjects)->verticalCenterValue, 3);
}

void TestEqButtonReader::buttonAttributes()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // Four text buttons in one toolbar. The first sets as many attributes as possible, and the
    // others cover alternatives that exclude each other. None may cause a message; unknown ones
    // such as name_cn pass silently.
    QCOMPARE(readFixture(m_dir,
                         QStringLiteral(
                             "<button id='@table 2x2' name='Table' type='Text' rows='ask' columns='ask' "
                             "encoding='MathML-Content' value='&amp;#x2264;' mathml-support='yes' stretchy='YES' "
                             "symmetric='yes' largeop='no' eatleftop='yes' disabled-frame='yes' bevelled='yes' "
                             "lspace='thinmathspace' rspace='12' mathml-form='prefix' name_cn='x' "
                             "cannot-draw-width='0.0;0.0;2.0;2000000000;' style='op'/>\n"
                             "<button id='p' type='text' rows=3 value='&le;' mathml-support='postfix'/>\n"
                             "<button id='q' type='text' value='/' icon_id='slash' mathml-support='infix'/>\n"
                             "<button type='text'/>"),
                         set, d),
             0);
    QVERIFY2(d.isEmpty(), qPrintable(describe(d)));
    QCOMPARE(set.at(0).count(), 4);
    const FXmlBtn &a = set.at(0).at(0);
    QCOMPARE(a.kind, 3);
    // 'ask' in rows or columns is not a number and not an error: it adds the word "rows" or
    // "columns" to the parameters and leaves the count at 1. The encoding is appended to the same
    // list as the third entry.
    QCOMPARE(a.parameters, QStringList({QStringLiteral("rows"), QStringLiteral("columns"),
                                        QStringLiteral("MathML-Content")}));
    QCOMPARE(a.rows, 1);
    QCOMPARE(a.columns, 1);
    // The attribute is decoded twice. '&amp;#x2264;' first becomes the text &#x2264;, and that
    // numeric reference then becomes the single character U+2264 and sets FBTN_NUMERIC_REFERENCE.
    // The named reference '&le;' of the second button is kept as text and leaves the flag clear.
    QCOMPARE(a.valueText, QString(QChar(0x2264)));
    // Without an icon_id the icon is named after the button's id, with the blank turned into an
    // underscore. The third button shows that a given icon_id wins over the id, and the last one
    // that neither leaves it empty.
    QCOMPARE(a.iconId, QStringLiteral("@table_2x2"));
    QCOMPARE(a.name, QStringLiteral("Table"));
    QCOMPARE(a.displayName, QStringLiteral("Table"));
    QCOMPARE(a.cannotDrawWidth, QStringLiteral("0.0;0.0;2.0;2000000000;"));
    // Masking with "on" and comparing with "on" demands that each of these bits is set, where a
    // plain truth test would pass with one of them. The next check covers bits that must stay
    // clear, among them largeop, which the fixture sets to 'no'.
    const int on = FBTN_NUMERIC_REFERENCE | FBTN_MATHML_SUPPORT | FBTN_STRETCHY | FBTN_SYMMETRIC
                   | FBTN_EAT_LEFT_OPERATOR | FBTN_NO_SLOT_FRAMES;
    QCOMPARE(a.attributes.flagWord & on, on);
    QCOMPARE(a.attributes.flagWord & (FBTN_LARGEOP | FBTN_MATHML_POSTFIX | FBTN_MATHML_INFIX), 0);
    // A 'yes' is normalised to "true" before it is stored, so code that reads this map should
    // expect the MathML spelling.
    QCOMPARE(a.attributes.attributes.otherAttributes.value(QStringLiteral("bevelled")), QStringLiteral("true"));
    QVERIFY(a.attributes.attributes.lspace > 0.0);
    QCOMPARE(a.attributes.attributes.rspace, 0.0); // a number without unit scales 0
    QCOMPARE(a.textStyle, globalsStorage().currentStyle()->textStyles.indexOfStyle(QStringLiteral("op")));

    const FXmlBtn &p = set.at(0).at(1);
    QCOMPARE(p.rows, 3);
    QCOMPARE(p.valueText, QStringLiteral("&le;"));
    QCOMPARE(p.attributes.flagWord & FBTN_NUMERIC_REFERENCE, 0);
    // 'postfix' turns on support and the position together; 'infix' further down must set its own
    // bit without the postfix one, and the plain 'yes' of the first button sets neither position.
    QCOMPARE(p.attributes.flagWord & (FBTN_MATHML_SUPPORT | FBTN_MATHML_POSTFIX),
             FBTN_MATHML_SUPPORT | FBTN_MATHML_POSTFIX);
    const FXmlBtn &q = set.at(0).at(2);
    QCOMPARE(q.valueText, QStringLiteral("/"));
    QCOMPARE(q.iconId, QStringLiteral("slash"));
    QCOMPARE(q.attributes.flagWord & (FBTN_MATHML_POSTFIX | FBTN_MATHML_INFIX), int(FBTN_MATHML_INFIX));
    QVERIFY(set.at(0).at(3).iconId.isEmpty());

    // The content element, and the operator dictionary behind an "mo".
    FBtnToolbarSet op;
    QCOMPARE(readFixture(m_dir, QStringLiteral("<button id='text (' type='text' value='('>"
                                               "<mathml value='(' type='mo' ignored='x' left=3/></button>"),
                         op, d),
             0);
    const FXmlBtn &paren = op.at(0).at(0);
    QCOMPARE(paren.content.value, QStringLiteral("("));
    QCOMPARE(paren.content.type, QStringLiteral("mo"));
    QVERIFY(!paren.content.left.isNull() && paren.content.left.isEmpty()); // reset, and a number is no text
    QVERIFY(paren.content.extraText.isEmpty() && !paren.content.extraText.isNull());
    // The fixture mentions no fence, stretchy or form attribute. These values can only come from
    // looking up "(" as an operator.
    QVERIFY(paren.attributes.flagWord & FBTN_FENCE);
    QVERIFY(paren.attributes.flagWord & FBTN_STRETCHY);
    QCOMPARE(paren.attributes.attributes.flags & MathMLAttributes::FormMask, quint32(MathMLAttributes::FormPrefix));
}

void TestEqButtonReader::hotKeys()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // Each "hot-key" gives one sequence of strokes. Of the six in the first "hot-keys" element,
    // 'abc' and the one without a key yield none, which leaves four. The second "hot-keys" element
    // is not read, so Z must not appear.
    QCOMPARE(readFixture(m_dir, QStringLiteral(
                             "<button id='h' type='text'><hot-keys>"
                             "<hot-key><sequence ctrl='yes' key='F'/></hot-key>"
                             "<hot-key><sequence ctrl='yes' key='T'/><group><sequence key='N'/></group></hot-key>"
                             "<hot-key><sequence key='Left' ctrl='yes' shift='YES' alt='no'/></hot-key>"
                             "<hot-key><sequence key='abc'/></hot-key>"
                             "<hot-key><sequence/></hot-key>"
                             "<hot-key><sequence key=5 alt='yes'/><sequence key='enter'/></hot-key>"
                             "</hot-keys><hot-keys><hot-key><sequence key='Z'/></hot-key></hot-keys></button>"),
                         set, d),
             0);
    // The first number of a stroke adds up the modifiers: ctrl 1, alt 2, shift 4, so ctrl with
    // shift is 5. The second is the key code, 70 for F and 37 for Left. A further sequence in the
    // same hot-key, inside a "group" or not, adds a stroke: ctrl+T then N. The bare number 5 is
    // read as the character '5', code 53.
    const QVector<KeySequence> expected = {
        {KeyStroke(1, 70)}, {KeyStroke(1, 84), KeyStroke(0, 78)}, {KeyStroke(5, 37)},
        {KeyStroke(2, 53), KeyStroke(0, 13)}};
    QCOMPARE(onlyButton(set)->hotKeys, expected);
}

void TestEqButtonReader::slots_()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // Five frames give four slots, since the one without attributes is skipped, as is the unknown
    // element between them. The second button is here to show that a table passes without frames.
    QCOMPARE(readFixture(m_dir, QStringLiteral(
                             "<button id='s'><frames>"
                             "<frame name='A' left='10' top=20 right='90.5' bottom='80' halign='left' valign='top' "
                             "level=2/>"
                             "<frame/>"
                             "<frame name=5 left='0' top='0' right='1' valign='BASELINE' halign=1 level='child1'/>"
                             "<other/>"
                             "<frame name='C' valign=3 level=-1/>"
                             "<frame name='D' level='frame' halign='Right' valign='bottom'/>"
                             "</frames></button>"
                             "<button id='table' value='Table'/>"),
                         set, d),
             0);
    QVERIFY2(d.isEmpty(), qPrintable(describe(d)));
    const FXmlBtn &s = set.at(0).at(0);
    QCOMPARE(s.slotList.size(), 4);
    QCOMPARE(s.slotList.at(0).rect, QRectF(QPointF(10, 20), QPointF(90.5, 80)));
    // Alignment is the sum of a vertical part (top 4, bottom 8, baseline 0, not given 12) and a
    // horizontal part (left 1, right 2, not given 3). A number in place of the word counts as not
    // given, so halign=1 yields 3 and valign=3 yields 12.
    QCOMPARE(s.slotList.at(0).alignment, 4 + 1);
    QCOMPARE(s.slotList.at(0).level, 2);
    // One missing edge discards the others too: the given right='1' is lost and the slot gets the
    // full 0 to 100 square.
    QCOMPARE(s.slotList.at(1).rect, QRectF(0, 0, 100, 100)); // "bottom" missing
    QCOMPARE(s.slotList.at(1).alignment, 0 + 3);
    // A level may be a number or a word with a number, so 'child1' gives 1. The negative level of
    // the third slot comes out as 0.
    QCOMPARE(s.slotList.at(1).level, 1);
    QCOMPARE(s.slotList.at(2).alignment, 12 + 3);
    QCOMPARE(s.slotList.at(2).level, 0);
    QCOMPARE(s.slotList.at(3).alignment, 8 + 2);
    // A table takes its frames from its rows and columns.
    QVERIFY(set.at(0).at(1).slotList.isEmpty());

    // Slot names in the program: the unnamed frame is named by its index (2).
    FBtnToolbarSet named;
    QCOMPARE(readFixture(m_dir, QStringLiteral(
                             "<button id='n'><frames><frame name='A'/><frame/><frame name=5/></frames>"
                             "<objects><object name='X' shape='line' type='formula'/></objects>"
                             "<expr>X.left = A.left; X.top = 2.top; X.right = A.right; X.bottom = 2.bottom;</expr>"
                             "</button>"),
                         named, d),
             -1); // "2.top" is no name the language reads
    FBtnToolbarSet byIndex;
    d.clear();
    // The same frames as before, but with a program that reads. It proves that the -1 above came
    // from the name "2.top" and not from the skipped or oddly named frames.
    QCOMPARE(readFixture(m_dir, QStringLiteral(
                             "<button id='n'><frames><frame name='A'/><frame/><frame name=5/></frames>"
                             "<objects><object name='X' shape='line' type='formula'/></objects>"
                             "<expr>A.top_margin = 1; X.left = A.left; X.top = top; X.right = A.right; "
                             "X.bottom = bottom;</expr></button>"),
                         byIndex, d),
             0);
    const FXmlBtn &b = byIndex.at(0).at(0);
    QCOMPARE(b.slotList.size(), 2);
    // The first assignment becomes two instructions, the value at index 0 and the store at index
    // 1. Operand A names the owner: slots count up from 1, while graphic objects count down from
    // -1, as altGroupsAndPaths() shows.
    QCOMPARE(b.graphicsProgram.at(1).operation, qint32(GraphicsInstruction::Store));
    QCOMPARE(b.graphicsProgram.at(1).operandA, 1); // slot A
    QCOMPARE(b.graphicsProgram.at(1).operandB, -3);
}

void TestEqButtonReader::conversionTemplate()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // The template is written as two quoted pieces side by side, and the value must come out
    // joined with nothing between them. Its two markers match the frames A and B, without which
    // the button would be rejected. The second button has two "math" elements, the latter empty.
    QCOMPARE(readFixture(m_dir, QStringLiteral(
                             "<button id='frac'><mathml name='mfrac' mathml-template='<mfrac>&#x0D;&#x0A;'"
                             "'///$$$ 1st slot&#x0D;&#x0A;///$$$ 2nd slot&#x0D;&#x0A;</mfrac>'/>"
                             "<frames><frame name='A'/><frame name='B'/></frames></button>"
                             "<button id='cn' type='mathml'><math display='block'><apply __flag='0x10000000'>"
                             "<plus/><ci>a</ci></apply></math><math/></button>"),
                         set, d),
             0);
    QVERIFY2(d.isEmpty(), qPrintable(describe(d)));
    QCOMPARE(set.at(0).at(0).content.mathmlTemplate,
             QStringLiteral("<mfrac>\r\n///$$$ 1st slot\r\n///$$$ 2nd slot\r\n</mfrac>"));
    const FXmlBtn &t = set.at(0).at(1);
    QCOMPARE(t.kind, 0);
    // The stored text is rebuilt from the parsed element, so attributes come back in double quotes
    // though the file has single ones. It starts with the first "math"; the empty one after it
    // does not replace it.
    QVERIFY(t.templateText.startsWith(QStringLiteral("<math display=")));
    QVERIFY(t.templateText.contains(QStringLiteral("__flag=\"0x10000000\"")));
    QVERIFY(t.templateText.contains(QStringLiteral("<ci>a</ci>")));
    // Null means that no content element was read. With an element present, fields without a text
    // value are empty but not null, as the "(" button in buttonAttributes() shows.
    QVERIFY(t.content.value.isNull()); // no content element
}

void TestEqButtonReader::graphicObjects()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // Seven "object" elements give six records, because the one without attributes is skipped. X
    // is on the formula scheme and needs the program; the others bring edges or a bound slot.
    QCOMPARE(readFixture(m_dir, formula(QStringLiteral(
                                            "<object name='E' shape='ellipse' halign='left' valign='top' left='0' "
                                            "top='0' right='10' bottom='10' width='thick' enable='on'/>\n"
                                            "<object/>\n"
                                            "<object shape='LINE' left=0 top='0' right='50' bottom=1.5 width='50%' "
                                            "pen-style='Dash' size='fixed' stretchy='yes' value=12 height='child2'/>\n"
                                            "<object name='T' shape='text' bind-to=2 style='op' pen-style='dash' "
                                            "value='d' height='child'/>\n"
                                            "<object name='W' shape='rectangle' left='0' top='0' right='1' bottom='1' "
                                            "width=1 stretchy=1 offset-direction-x='0.5' offset-direction-y=-1 "
                                            "size='other'/>\n"
                                            "<object name='V' shape='line' left='0' top='0' right='1' bottom='1' "
                                            "width='thin' halign='middle' enable='off'/>\n"
                                            "<object name='X' shape='line' type='formula'/>"),
                                        kFourEdges),
                         set, d),
             0);
    QVERIFY2(d.isEmpty(), qPrintable(describe(d)));
    const FXmlBtn *b = onlyButton(set);
    QVERIFY(b);
    QCOMPARE(b->graphics.size(), 6);
    // Records are looked up by name and not by position, since the reader may reorder them by
    // alternative group. A name that is absent yields a default record, so the comparisons below
    // fail cleanly.
    QHash<QString, GraphicsObjectRecord> byName;
    for (const GraphicsObjectRecord &g : b->graphics)
        byName.insert(g.name, g);
    const GraphicsObjectRecord e = byName.value(QStringLiteral("E"));
    QCOMPARE(e.shape, 2);
    // The low bits add up as for slots: top 4 and left 1. The 0x1000 is there when the object
    // states its alignment; W states none and V has an unknown halign, and both stay at plain 15.
    QCOMPARE(e.alignment, 0x1000 + 4 + 1);
    // Widths may be words, numbers or percentages: 'thick' is 2.0, 'thin' is 1.0, a bare 1 is 1.0
    // and '50%' becomes the fraction 0.5.
    QCOMPARE(e.penWidth, 2.0);
    QCOMPARE(e.enabled, 1);
    QCOMPARE(e.rect, QRectF(0, 0, 10, 10));
    QCOMPARE(e.sourceLine, 8);
    // The unnamed object counts the element without attributes before it.
    QVERIFY(byName.contains(QStringLiteral("$2$")));
    // Positions count from 0: E is 0, the skipped element is 1, and this one is 2, which gives the
    // name $2$.
    const GraphicsObjectRecord l = byName.value(QStringLiteral("$2$"));
    QCOMPARE(l.shape, 1);
    QCOMPARE(l.rect, QRectF(QPointF(0, 0), QPointF(50, 1.5)));
    QCOMPARE(l.penWidth, 0.5);
    // 'Dash' with a capital is not recognised and leaves 1, while the lower-case 'dash' of T gives
    // 2. The shape in the same tag is matched without regard to case.
    QCOMPARE(l.style, 1); // pen styles are compared exactly
    QCOMPARE(l.sizeMode, 1);
    QCOMPARE(l.stretchy, 1);
    QCOMPARE(l.text, QStringLiteral("12"));
    // 'child2' means slot 2 and is stored as 2.0; 'child' without a number stands for 1.0.
    QCOMPARE(l.heightMode, 2.0);
    const GraphicsObjectRecord t = byName.value(QStringLiteral("T"));
    QCOMPARE(t.shape, 3);
    QCOMPARE(t.bindTo, 2);
    QCOMPARE(t.style, 2); // "pen-style" after "style"
    QCOMPARE(t.heightMode, 1.0);
    QCOMPARE(t.positionScheme, 0);
    const GraphicsObjectRecord w = byName.value(QStringLiteral("W"));
    QCOMPARE(w.penWidth, 1.0);
    QCOMPARE(w.stretchy, 1);
    QCOMPARE(w.sizeMode, 2);
    QCOMPARE(w.offsetDirectionX, 0.5);
    QCOMPARE(w.offsetDirectionY, -1.0);
    QCOMPARE(w.alignment, 15);
    const GraphicsObjectRecord v = byName.value(QStringLiteral("V"));
    QCOMPARE(v.penWidth, 1.0);
    QCOMPARE(v.enabled, 0);
    QCOMPARE(v.alignment, 15);
    QCOMPARE(byName.value(QStringLiteral("X")).positionScheme, 1);
}

void TestEqButtonReader::colours_data()
{
    QTest::addColumn<QString>("attributes");
    // The expected colour is checked after the fallback, whether or not a warning was given; the
    // warnings themselves are covered by messages().
    QTest::addColumn<QColor>("colour");
    QTest::newRow("light blue, capitals") << QStringLiteral("color='Light Blue'") << QColor(0, 0, 255);
    QTest::newRow("grey") << QStringLiteral("color='grey'") << QColor(127, 127, 127);
    QTest::newRow("unknown") << QStringLiteral("color='purple'") << QColor(0, 0, 0);
    QTest::newRow("components") << QStringLiteral("color_red='10' color_green=20 color_blue='30'") << QColor(10, 20, 30);
    // A bad component falls to 0 on its own and does not spoil the rest: red 300 becomes 0 while
    // blue stays 5.
    QTest::newRow("out of range") << QStringLiteral("color_red='300' color_blue='5'") << QColor(0, 0, 5);
    // Components must be whole numbers. The real 2.5 is not rounded to 2 but dropped, like the
    // word.
    QTest::newRow("real and word") << QStringLiteral("color_red=2.5 color_green='many'") << QColor(0, 0, 0);
    QTest::newRow("name wins") << QStringLiteral("color_red='200' color='white'") << QColor(255, 255, 255);
    QTest::newRow("none") << QString() << QColor(0, 0, 0);
}

void TestEqButtonReader::colours()
{
    QFETCH(QString, attributes);
    QFETCH(QColor, colour);
    FBtnToolbarSet set;
    DiagnosticList d;
    // The colour attributes are appended after the four edges, so an empty string from the "none"
    // row still leaves a valid object.
    QCOMPARE(readFixture(m_dir, textObject(QStringLiteral("shape='line' left='0' top='0' right='1' bottom='1' ")
                                           + attributes),
                         set, d),
             0);
    QCOMPARE(onlyButton(set)->graphics.at(0).color, colour);
}

void TestEqButtonReader::altGroupsAndPaths()
{
    FBtnToolbarSet set;
    DiagnosticList d;
    // The objects stand in the file as groups 2, 0, 1, so the sorted order differs from the file
    // order. The empty point in G2 is skipped, and 'SPLNTO' in capitals counts as 'splnto'.
    QCOMPARE(readFixture(m_dir, formula(QStringLiteral(
                                            "<object name='G2' shape='spline' alt-group='2' type='formula'>"
                                            "<point type='moveto' x='0' y='0'/><point/><point type='SPLNTO' x=1 "
                                            "y='2.5'/><point type='splnto' x='3' y=4/></object>\n"
                                            "<object name='G0' shape='line' alt-group=0 type='formula'/>\n"
                                            "<object name='G1' shape='spline-ex' alt-group='1' type='formula'>"
                                            "<point type='lineto' x='0' y='0'/></object>"),
                                        QStringLiteral("G0.left = 0; G0.top = 0; G0.right = 1; G0.bottom = 1;"
                                                       "G1.left = 0; G1.top = 0; G1.right = 1; G1.bottom = 1;"
                                                       "G2.left = 0; G2.top = 0; G2.right = 1; G2.bottom = G1.bottom;")),
                         set, d),
             0);
    QVERIFY2(d.isEmpty(), qPrintable(describe(d)));
    const FXmlBtn *b = onlyButton(set);
    QCOMPARE(b->graphics.size(), 3);
    QCOMPARE(b->graphics.at(0).name, QStringLiteral("G0"));
    QCOMPARE(b->graphics.at(1).name, QStringLiteral("G1"));
    QCOMPARE(b->graphics.at(2).name, QStringLiteral("G2"));
    // A moveto is 6 and a splnto 4, but the last point of a path is marked by adding 1, so the
    // closing splnto is 5. G1 has a single lineto, which is also its last point and is stored as
    // 3.
    QCOMPARE(b->graphics.at(2).pathKinds, QVector<qint8>({6, 4, 5}));
    QCOMPARE(b->graphics.at(2).pathX, QVector<double>({0, 1, 3}));
    QCOMPARE(b->graphics.at(2).pathY, QVector<double>({0, 2.5, 4}));
    QCOMPARE(b->graphics.at(1).pathKinds, QVector<qint8>({3}));
    // G2 is last in the list now but was first in the file; the line is taken before sorting and
    // travels with the record.
    QCOMPARE(b->graphics.at(2).sourceLine, 8);
    // Names were registered in the sorted order: G2's last store reads G1.
    const GraphicsInstruction &load = b->graphicsProgram.at(b->graphicsProgram.size() - 2);
    QCOMPARE(load.operation, qint32(GraphicsInstruction::Load));
    // An object is encoded as -1 minus its index. After sorting, G1 has index 1 and G2 index 2,
    // giving -2 and -3. Had names been registered in file order, G1 would be -3 and G2 -1, and the
    // program would address the wrong objects.
    QCOMPARE(load.operandA, -1 - 1);
    QCOMPARE(b->graphicsProgram.last().operandA, -1 - 2);
}

void TestEqButtonReader::expressions()
{
    // An empty "expr" compiles nothing: only the edge check runs, and a
    // button without formula-scheme objects needs none.
    FBtnToolbarSet set;
    DiagnosticList d;
    QCOMPARE(readFixture(m_dir, formula(QStringLiteral("<object name='P' shape='line' left='0' top='0' right='1' "
                                                       "bottom='1'/>"),
                                        QString()),
                         set, d),
             0);
    QVERIFY(onlyButton(set)->graphicsProgram.isEmpty());
    QCOMPARE(onlyButton(set)->graphicsValues.size(), 11); // the predefined locals
    // Without an "expr" element a formula-scheme object is reported at the button.
    FBtnToolbarSet bare;
    QCOMPARE(readFixture(m_dir, QStringLiteral("<button id='t' type='text'>\n<objects><object name='X' shape='line' "
                                               "type='formula'/></objects></button>"),
                         bare, d),
             -1);
    QCOMPARE(d.records().last().line, 2);
    QCOMPARE(d.records().last().secondText, QStringLiteral("X.bottom"));
    // A program's own locals get values after the predefined ones.
    FBtnToolbarSet locals;
    d.clear();
    QCOMPARE(readFixture(m_dir, formula(QStringLiteral("<object name='X' shape='line' type='formula'/>"),
                                        QStringLiteral("gap = em / 6; B.top_margin = gap; ") + kFourEdges),
                         locals, d),
             0);
    // One more than the 11 predefined values, for "gap". The store into B.top_margin goes to the
    // slot and takes no place in this list.
    QCOMPARE(onlyButton(locals)->graphicsValues.size(), 12);
}

void TestEqButtonReader::lineEndsAlike()
{
    // The body opens with a comment that spans two lines, so the count has to go on inside
    // comments too. It holds two faults: a second object named Bar, which is only a warning, and
    // the name "missing", which rejects the button.
    const QString body = QStringLiteral(
        "<!-- a comment\nof two lines -->\n"
        "<button id='f' name='Fraction'>\n<mathml name='mfrac'/>\n<frames>\n<frame name='A' left='0' top='0' "
        "right='100' bottom='50'/>\n<frame name='B' left='0' top='50' right='100' bottom='100'/>\n</frames>\n"
        "<objects>\n<object name='Bar' shape='line' type='formula'/>\n<object name='Bar' shape='line' left='0' "
        "top='0' right='1' bottom='1'/>\n</objects>\n<expr>\nA.bottom_margin = em / 8;\nBar.left = left;\n"
        "Bar.top = A.bottom; Bar.right = right;\nBar.bottom = A.bottom + missing;\n</expr>\n</button>");
    FBtnToolbarSet lf, crlf;
    DiagnosticList dLf, dCrlf;
    // The same body is read twice, from separate files. A reader that counted CR and LF as two
    // breaks would double the line numbers in the second list and fail the comparison below.
    const int rLf = readFixture(m_dir, body, lf, dLf, nullptr, QStringLiteral("\n"));
    const int rCrlf = readFixture(m_dir, body, crlf, dCrlf, nullptr, QStringLiteral("\r\n"));
    QCOMPARE(rLf, rCrlf);
    QCOMPARE(rLf, -1); // "missing" is no local
    QCOMPARE(dLf.count(), dCrlf.count());
    for (int i = 0; i < dLf.count(); ++i) {
        QCOMPARE(dLf.at(i).text, dCrlf.at(i).text);
        QCOMPARE(dLf.at(i).secondText, dCrlf.at(i).secondText);
        QCOMPARE(dLf.at(i).line, dCrlf.at(i).line);
    }
    // The unknown name stands on line 18 of the file, the repeated object on 12.
    QStringList seen;
    for (const DiagnosticRecord &r : dLf.records())
        seen << QStringLiteral("%1@%2").arg(r.secondText).arg(r.line);
    QVERIFY2(seen.contains(QStringLiteral("missing@18")), qPrintable(seen.join(QLatin1Char(' '))));
    QVERIFY2(seen.contains(QStringLiteral("Bar@12")), qPrintable(seen.join(QLatin1Char(' '))));

    // Without the fault the two files read into equal sets.
    QString good = body;
    // Only the rejecting fault is taken out. The repeated Bar still draws its warning, which does
    // not change the return value of 0.
    good.replace(QStringLiteral(" + missing"), QString());
    FBtnToolbarSet goodLf, goodCrlf;
    QCOMPARE(readFixture(m_dir, good, goodLf, dLf, nullptr, QStringLiteral("\n")), 0);
    QCOMPARE(readFixture(m_dir, good, goodCrlf, dCrlf, nullptr, QStringLiteral("\r\n")), 0);
    QVERIFY(goodLf == goodCrlf);
    // Instructions carry the file's lines.
    QCOMPARE(onlyButton(goodLf)->graphicsProgram.first().tag, 15);
}

void TestEqButtonReader::rejectedButtonDropsFirstToolbar()
{
    const QString path = m_dir.filePath(QStringLiteral("two.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written out by hand because readFixture() wraps its body in a single toolbar, while this
    // test needs two under a common root.
    f.write("<toolbars>\n<toolbar id='first'>\n<button id='a' type='text'/>\n<button id='bad' type='mathml'/>\n"
            "</toolbar>\n<toolbar id='second'>\n<button id='c' type='text'/>\n<button id='d' type='text'/>\n"
            "</toolbar>\n</toolbars>\n");
    f.close();
    FBtnToolbarSet set;
    DiagnosticList d;
    QCOMPARE(set.readButtonXmlFile(path, d, 0), -1);
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.at(0).id, QStringLiteral("second"));
    // The surviving toolbar was second in the file but is numbered 0, and its buttons carry that
    // same number, so positions match the set and not the file.
    QCOMPARE(set.at(0).index, 0);
    QCOMPARE(set.at(0).count(), 2);
    QCOMPARE(set.at(0).at(1).toolbarIndex, 0);
    QCOMPARE(set.at(0).at(1).buttonIndex, 1);
    QCOMPARE(d.count(), 1);
    QCOMPARE(d.at(0).text, QStringLiteral("tag \"math\" is expected"));
    QCOMPARE(d.at(0).line, 4);
    // The reader puts its file name into the list while it works and must set the former name
    // again afterwards, even after a rejection; otherwise later messages would be laid to this
    // file.
    QCOMPARE(d.sourceName(), QString()); // restored
}

// Supplies main(), which creates the application object and runs the test class. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestEqButtonReader)
#include "tst_eqbuttonreader.moc"
