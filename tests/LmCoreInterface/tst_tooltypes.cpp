// The registry of tool-button types: no two tools share a number or a name,
// and the board's sources take every tool-button type from the registry
// instead of writing a bare number.

#include "LmBoardTool.h"
#include "LmToolTypes.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Checks the registry of tool-button types from three sides: the registry's own list, the text of
// the board's sources, and the widgets of a built toolbar. The text scan runs in steps: a pattern
// finds a call or assignment, callArguments cuts a call into its arguments, and bareTypes reports
// those that hold a digit where a registry name belongs. The scanner is first tried on small
// texts, then run over the source tree. The metatype declaration lets the data tables carry a
// whole list of types as one column, so it has to stand before the first use of that column.
Q_DECLARE_METATYPE(std::vector<LmToolTypeInfo>)

namespace {

// The top-level arguments of the call whose "(" is at open, or nothing when
// the parentheses do not close.
QStringList callArguments(const QString& text, int open)
{
    QStringList args;
    int depth = 0;
    int start = open + 1;
    QChar quote;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            // A backslash inside a literal also skips the character after it, so an escaped quote
            // does not end the literal early.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        // Commas and brackets inside a literal are text: the ":/a(1)" of an icon path must not
        // change the depth.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            // The scan starts on the opening parenthesis itself, which brings the depth to 1, so 0
            // is reached at its partner. For "f(a, g(1, 2), 3)" the result is "a", "g(1, 2)" and
            // "3", since the inner comma is met at depth 2. An empty call gives one empty
            // argument, not an empty list.
            if (--depth == 0) {
                args << text.mid(start, i - start).trimmed();
                return args;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return {};
}

bool isBareNumber(const QString& arg)
{
    // The anchors demand that the whole argument is digits: "21" and "-3" match, while
    // "LmToolType::Pen" and "kType2" do not.
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    return number.match(arg).hasMatch();
}

// Places in one source text where a tool-button type is written as a bare
// number: the fourth argument of an LmToolButtonSpec, an entry of a sort
// list, the "type" property of a widget, a constant named ...ToolType.
QStringList bareTypes(const QString& text)
{
    QStringList found;
    // The optional word covers a declared variable, "LmToolButtonSpec spec(", as well as a plain
    // constructor call. The match ends on the parenthesis, which is why callArguments gets
    // capturedEnd() - 1.
    static const QRegularExpression spec(QStringLiteral("\\bLmToolButtonSpec\\s*(?:\\w+\\s*)?\\("));
    for (auto it = spec.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = callArguments(text, m.capturedEnd() - 1);
        // The size test comes first because at(3) needs four arguments; a spec written without a
        // type has three and is passed over.
        if (args.size() == 4 && isBareNumber(args.at(3)))
            found << QStringLiteral("LmToolButtonSpec(..., %1)").arg(args.at(3));
    }
    static const QRegularExpression sortList(QStringLiteral("\\bsetToolSortList\\s*\\("));
    for (auto it = sortList.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = callArguments(text, m.capturedEnd() - 1);
        // The braces keep the list together as one argument. A digit counts only straight after a
        // brace or comma, so a mixed list such as {LmToolType::Pen, 2} is reported, but a digit at
        // the end of a name is not.
        if (!args.isEmpty() && args.first().contains(QRegularExpression(QStringLiteral("[{,]\\s*\\d"))))
            found << QStringLiteral("setToolSortList(%1)").arg(args.first());
    }
    static const QRegularExpression property(QStringLiteral("setProperty\\(\\s*\"type\"\\s*,\\s*(\\d+)\\s*\\)"));
    for (auto it = property.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    // The digit must follow a single equals sign, so a comparison with "==" is not taken for a
    // constant.
    static const QRegularExpression constant(QStringLiteral("\\b\\w*ToolType\\w*\\s*=\\s*(\\d+)"));
    for (auto it = constant.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

} // namespace

class tst_ToolTypes : public QObject
{
    Q_OBJECT

private slots:
    void theRegistryHasNoClash()
    {
        const QStringList clashes = lmToolTypeClashes(lmToolTypes());
        // The clashes are sentences, joined one to a line, so a failing run names each clash at
        // once.
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void clashesAreFound_data()
    {
        // The expected texts fix wording and order: in "same number" the entries at places 0 and 2
        // share 5, and the earlier one is named first.
        QTest::addColumn<std::vector<LmToolTypeInfo>>("types");
        QTest::addColumn<QStringList>("clashes");
        QTest::newRow("distinct") << std::vector<LmToolTypeInfo>{{0, "A"}, {1, "B"}, {2, "C"}} << QStringList();
        QTest::newRow("same number") << std::vector<LmToolTypeInfo>{{5, "A"}, {6, "B"}, {5, "C"}}
                                     << QStringList{"A and C: type 5"};
        QTest::newRow("same name") << std::vector<LmToolTypeInfo>{{5, "A"}, {6, "A"}}
                                   << QStringList{"two entries named A"};
        QTest::newRow("negative") << std::vector<LmToolTypeInfo>{{-1, "A"}}
                                  << QStringList{"A: type -1 is negative"};
    }

    void clashesAreFound()
    {
        QFETCH(std::vector<LmToolTypeInfo>, types);
        QFETCH(QStringList, clashes);
        QCOMPARE(lmToolTypeClashes(types), clashes);
    }

    // The source check itself, on small texts.
    void bareTypesAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The icon path holds parentheses inside a string; if they were counted, 21 would not come
        // out as the fourth argument.
        QTest::newRow("spec with a number")
            << "LmToolButtonSpec spec(QStringLiteral(\"a\"), tr(\"A\"), QStringLiteral(\":/a(1)\"), 21);"
            << QStringList{"LmToolButtonSpec(..., 21)"};
        QTest::newRow("spec with the registry")
            << "lmToolButton(LmToolButtonSpec(QStringLiteral(\"a\"), tr(\"A, b\"), icon(1, 2), LmToolType::Timer));"
            << QStringList();
        QTest::newRow("spec without a type") << "LmToolButtonSpec(name, text, icon)" << QStringList();
        QTest::newRow("spec over lines") << "LmToolButtonSpec(name,\n    text,\n    icon,\n    7)"
                                         << QStringList{"LmToolButtonSpec(..., 7)"};
        QTest::newRow("sort list of numbers") << "bar->setToolSortList({1, 2, 3});"
                                              << QStringList{"setToolSortList({1, 2, 3})"};
        QTest::newRow("sort list of names")
            << "bar->setToolSortList({LmToolType::Pen, LmToolType::Eraser});" << QStringList();
        QTest::newRow("type property") << "b->setProperty(\"type\", 12);"
                                       << QStringList{"setProperty(\"type\", 12)"};
        QTest::newRow("constant") << "static constexpr int kToolType = 44;" << QStringList{"kToolType = 44"};
        QTest::newRow("constant from the registry")
            << "static constexpr int kToolType = LmToolType::ExhibitionStand;" << QStringList();
    }

    void bareTypesAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(bareTypes(text), found);
    }

    // Every source of the board names its tool-button types by the registry.
    // (The user-interface library sits below the contract: its own select
    // button keeps LmToolType::Select's number.)
    void sourcesUseTheRegistry()
    {
        const QString root = LmTestPaths::sourceDir();
        QStringList offenders;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The extra 1 drops the slash after the root, so the prefixes below compare against
            // "tests/..." and not "/tests/...".
            const QString relative = path.mid(root.size() + 1);
            // "build" has no slash, so it also leaves out top-level folders such as "build-debug".
            if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("bench/"))
                || relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("platform/LmCoreInterface/"))
                || relative == QLatin1String("platform/LmUIFrameWork/src/LmBoardTool.cpp"))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++files;
            for (const QString& place : bareTypes(QString::fromUtf8(f.readAll())))
                offenders << relative + QStringLiteral(": ") + place;
        }
        // A wrong root would give no files and therefore no offenders; the lower bound keeps such
        // an empty scan from passing.
        QVERIFY(files > 100);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

    // The toolbar's own select button, which the user-interface library
    // builds below the contract, sorts by the registry's number too.
    void theToolbarsSelectButtonHasTheRegistrysType()
    {
        LmBoardTool tool;
        int selects = 0;
        const QList<QWidget*> children = tool.findChildren<QWidget*>();
        for (const QWidget* w : children) {
            bool ok = false;
            // A widget without the property gives 0 with ok false, so ok tells a stored number
            // from a missing one. It is read after toInt has set it, because && evaluates its left
            // side first.
            if (w->property("type").toInt(&ok) == LmToolType::Select && ok)
                ++selects;
        }
        // Exactly one is asked for, so both a missing select button and a second one fail.
        QCOMPARE(selects, 1);
    }
};

QTEST_MAIN(tst_ToolTypes)
#include "tst_tooltypes.moc"
