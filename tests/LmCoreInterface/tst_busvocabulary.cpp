// The bus vocabulary holds: every topic a plug-in posts is heard somewhere in
// the tree or is listed as outward-only, every post names its topic from the
// vocabulary, and no product file spells out a topic or a service id.

#include "LmBus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// One source text to be checked. The path only labels faults and picks out the vocabulary header,
// so the small tests can use made-up names such as "f0".
struct SourceFile
{
    QString path;
    QString text;
};

// Where the bus is used: the call's argument text (posts and handler
// registrations) or the body of an implementation's pluginEventTopics().
struct Site
{
    QString file;
    int line = 0;
    // True for lmPostEvent and lmSendEvent, false for the places that name topics to be heard.
    bool post = false;
    QStringList topics; // names below LmBus::Topic
};

// Cuts each line at its first "//" but keeps the line itself, even when nothing is left of it.
// Line numbers counted in the result therefore still fit the source file.
QString stripComments(const QString& text)
{
    // Line comments only: block comments are not used in the tree's code.
    QString out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int c = line.indexOf(QLatin1String("//"));
        out += (c >= 0 ? line.left(c) : line) + QLatin1Char('\n');
    }
    return out;
}

// The text between the bracket at open and its partner (exclusive).
QString bracketed(const QString& text, int open)
{
    // The character at open decides the pair: "(" is matched with ")", anything else with "}".
    // Only that kind is counted, so in "f(a, g(b))" with open at 1 the depth goes 1, 2, 1, 0 and
    // the result is "a, g(b)".
    const QChar o = text.at(open);
    const QChar c = o == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('}');
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text.at(i) == o)
            ++depth;
        else if (text.at(i) == c && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    // No partner was found, so the rest of the text is taken.
    return text.mid(open + 1);
}

// Finds the places in one file where topics are posted or heard, with comments removed first.
// Calls come first in the result, then pluginEventTopics() bodies, each group in file order.
QList<Site> sitesOf(const SourceFile& file)
{
    // The match ends on the opening bracket, so capturedEnd() - 1 below is the position that
    // bracketed() needs. The same holds for the brace in the next pattern.
    static const QRegularExpression call(QStringLiteral("\\b(lmPostEvent|lmSendEvent|lmRegisterEventHandler)\\s*\\("));
    // Between the parameter list and the brace, words such as "override" may stand but no
    // semicolon. A mere declaration or a call ending in ";" is thus not taken for a body.
    static const QRegularExpression topicsFn(QStringLiteral("\\bpluginEventTopics\\s*\\(\\s*\\)[^;{]*\\{"));
    static const QRegularExpression topicName(QStringLiteral("\\bTopic::(\\w+)"));
    const QString code = stripComments(file.text);
    QList<Site> sites;
    auto add = [&](int at, bool post, const QString& args) {
        Site s;
        s.file = file.path;
        s.line = code.leftRef(at).count(QLatin1Char('\n')) + 1;
        s.post = post;
        // Collects every name in the arguments, so a call that chooses between Topic::A and
        // Topic::B counts as using both.
        for (auto m = topicName.globalMatch(args); m.hasNext();)
            s.topics << m.next().captured(1);
        sites << s;
    };
    for (auto m = call.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch hit = m.next();
        add(hit.capturedStart(), hit.captured(1) != QLatin1String("lmRegisterEventHandler"),
            bracketed(code, hit.capturedEnd() - 1));
    }
    for (auto m = topicsFn.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch hit = m.next();
        add(hit.capturedStart(), false, bracketed(code, hit.capturedEnd() - 1));
    }
    return sites;
}

// Topic names of the vocabulary with their topic strings, read from LmBus.h.
QHash<QString, QString> topicsOf(const QString& vocabulary)
{
    QHash<QString, QString> topics;
    // Entries must have exactly this spacing and a non-empty string on one line; a constant
    // written otherwise is not picked up.
    static const QRegularExpression entry(QStringLiteral("constexpr char (\\w+)\\[\\] = \"([^\"]+)\";"));
    // Every "namespace Topic" block of the vocabulary's headers.
    for (int begin = vocabulary.indexOf(QLatin1String("namespace Topic {")); begin >= 0;
         begin = vocabulary.indexOf(QLatin1String("namespace Topic {"), begin + 1)) {
        // The block's end is found by its closing comment, so that comment in the header is part
        // of what this parser relies on.
        const int end = vocabulary.indexOf(QLatin1String("} // namespace Topic"), begin);
        for (auto m = entry.globalMatch(vocabulary.mid(begin, end - begin)); m.hasNext();) {
            const QRegularExpressionMatch e = m.next();
            topics.insert(e.captured(1), e.captured(2));
        }
    }
    return topics;
}

// Event admin matching: a filter ending in "/*" takes every topic below it.
bool heardBy(const QString& topic, const QString& filter)
{
    if (filter.endsWith(QLatin1String("/*")))
        return topic.startsWith(filter.left(filter.size() - 1));
    return filter == topic;
}

// One line per fault: a post without a vocabulary topic, a posted topic no
// one hears and that is not outward-only, an outward-only topic that is not
// posted or that is heard after all.
QStringList busFaults(const QList<SourceFile>& files, const QHash<QString, QString>& topics,
                      const QStringList& outwardOnly)
{
    // Works in two steps: first gather what all files post and hear, then compare. A handler may
    // stand in a later file than the post it serves, so nothing can be judged while gathering.
    QStringList faults;
    QSet<QString> posted;
    QStringList heard;
    for (const SourceFile& f : files) {
        for (const Site& s : sitesOf(f)) {
            // A post without a vocabulary name is a fault, but a handler without one is passed
            // over and adds nothing to what is heard.
            if (s.topics.isEmpty()) {
                if (s.post)
                    faults << QStringLiteral("%1:%2: a post whose topic is not from LmBus::Topic").arg(s.file).arg(s.line);
                continue;
            }
            for (const QString& name : s.topics) {
                // An unknown name has no topic string, so it is reported once here and kept out of
                // the comparison below.
                if (!topics.contains(name)) {
                    faults << QStringLiteral("%1:%2: Topic::%3 is not in the vocabulary").arg(s.file).arg(s.line).arg(name);
                    continue;
                }
                if (s.post)
                    posted.insert(topics.value(name));
                else
                    heard << topics.value(name);
            }
        }
    }
    auto isHeard = [&heard](const QString& topic) {
        for (const QString& filter : heard) {
            if (heardBy(topic, filter))
                return true;
        }
        return false;
    };
    // A QSet has no fixed order. Sorting keeps the fault list the same from run to run, which the
    // exact comparison in faultsInSmallTrees needs.
    QStringList sortedPosted = posted.values();
    sortedPosted.sort();
    for (const QString& topic : sortedPosted) {
        if (!isHeard(topic) && !outwardOnly.contains(topic))
            faults << QStringLiteral("%1 is posted but no handler hears it").arg(topic);
    }
    // Each entry gives at most one fault, and a missing post is reported before an unwanted
    // handler. The loop above skips listed topics, so none is reported twice.
    for (const QString& topic : outwardOnly) {
        if (!posted.contains(topic))
            faults << QStringLiteral("%1 is listed as outward-only but nothing posts it").arg(topic);
        else if (isHeard(topic))
            faults << QStringLiteral("%1 is listed as outward-only but a handler in the tree hears it").arg(topic);
    }
    return faults;
}

// The product's sources: every .h and .cpp below the source folder except
// tests, benchmarks, build folders and the kit's header (its definitions of
// the calls are no calls).
QList<SourceFile> productSources()
{
    QList<SourceFile> files;
    const QDir root(LmTestPaths::sourceDir());
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        // The first part of the relative path, such as "tests" for "tests/LmController/x.cpp".
        // Folders are thus excluded only at the top of the tree, not deeper down.
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("tests") || top == QLatin1String("bench") || top.startsWith(QLatin1String("build"))
            || top.startsWith(QLatin1Char('.')) || rel == QLatin1String("platform/LmCoreInterface/include/LmPluginKit.h"))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files << SourceFile{rel, QString::fromUtf8(f.readAll())};
    }
    return files;
}

// Relative to the source folder and with forward slashes, because it is also compared with
// SourceFile::path.
const char kVocabularyHeader[] = "platform/LmCoreInterface/include/LmBus.h";

QString vocabularyText()
{
    QFile f(LmTestPaths::sourceDir("/") + QLatin1String(kVocabularyHeader));
    // An unreadable header gives an empty string, which the calling test checks before it parses
    // anything.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList outwardOnlyList()
{
    QStringList list;
    // This list comes from the compiled header, while the topic names are parsed from its text.
    for (const char* topic : LmBus::outwardOnlyTopics)
        list << QString::fromLatin1(topic);
    return list;
}

} // namespace

// The checker is first proved on small made-up sources and then run on the real tree, so an empty
// fault list there carries weight. The last test needs no parsing of calls and simply searches the
// text for quoted prefixes.
class tst_BusVocabulary : public QObject
{
    Q_OBJECT

private slots:
    // The checker itself, on small sources.
    void faultsInSmallTrees_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("outwardOnly");
        QTest::addColumn<QStringList>("faults");

        const QString postA = QStringLiteral("lmPostEvent(m_context, LmBus::Topic::A, title, 1, author);");
        const QString hearA = QStringLiteral("lmRegisterEventHandler(context, this, {LmBus::Topic::A});");
        QTest::newRow("posted and heard") << QStringList{postA, hearA} << QStringList() << QStringList();
        QTest::newRow("posted, nobody hears")
            << QStringList{postA} << QStringList() << QStringList{"org/x/a is posted but no handler hears it"};
        QTest::newRow("posted, outward-only") << QStringList{postA} << QStringList{"org/x/a"} << QStringList();
        QTest::newRow("heard through a wildcard")
            << QStringList{postA, QStringLiteral("lmRegisterEventHandler(c, h, {LmBus::Topic::All});")}
            << QStringList() << QStringList();
        QTest::newRow("heard through pluginEventTopics")
            << QStringList{postA, QStringLiteral("static QStringList pluginEventTopics() { return {LmBus::Topic::A}; }")}
            << QStringList() << QStringList();
        // The arguments run over two lines and name two topics. Only A has a handler, so B alone
        // is reported.
        QTest::newRow("sent, one of two topics unheard")
            << QStringList{QStringLiteral("lmSendEvent(c, on ? LmBus::Topic::A : LmBus::Topic::B,\n props);"), hearA}
            << QStringList() << QStringList{"org/x/b is posted but no handler hears it"};
        QTest::newRow("a post in a comment does not count")
            << QStringList{QStringLiteral("// lmPostEvent(c, LmBus::Topic::B, t, 1, a);")} << QStringList() << QStringList();
        QTest::newRow("a topic spelled out")
            << QStringList{QStringLiteral("\n\nlmPostEvent(c, QStringLiteral(\"org/x/a\"), t, 1, a);"), hearA}
            << QStringList() << QStringList{"f0:3: a post whose topic is not from LmBus::Topic"};
        QTest::newRow("a name the vocabulary lacks")
            << QStringList{QStringLiteral("lmPostEvent(c, LmBus::Topic::Z, t, 1, a);")} << QStringList()
            << QStringList{"f0:1: Topic::Z is not in the vocabulary"};
        QTest::newRow("outward-only but nothing posts it")
            << QStringList{hearA} << QStringList{"org/x/b"}
            << QStringList{"org/x/b is listed as outward-only but nothing posts it"};
        QTest::newRow("outward-only but heard")
            << QStringList{postA, hearA} << QStringList{"org/x/a"}
            << QStringList{"org/x/a is listed as outward-only but a handler in the tree hears it"};
    }

    void faultsInSmallTrees()
    {
        QFETCH(QStringList, sources);
        QFETCH(QStringList, outwardOnly);
        QFETCH(QStringList, faults);
        // A small vocabulary in the form topicsOf() returns, with "All" as a wildcard entry that
        // handlers can use.
        const QHash<QString, QString> topics{{"A", "org/x/a"}, {"B", "org/x/b"}, {"All", "org/x/*"}};
        QList<SourceFile> files;
        for (int i = 0; i < sources.size(); ++i)
            files << SourceFile{QStringLiteral("f%1").arg(i), sources.at(i)};
        // Compares the whole list including its order, so an extra fault fails a row just as a
        // missing one does.
        QCOMPARE(busFaults(files, topics, outwardOnly), faults);
    }

    void everyPostedTopicIsHeardOrOutwardOnly()
    {
        const QString vocabulary = vocabularyText();
        QVERIFY(!vocabulary.isEmpty());
        const QHash<QString, QString> topics = topicsOf(vocabulary);
        // One name known to exist shows that the parser really read entries; with an empty table
        // the checks below would mean little.
        QVERIFY(topics.contains(QStringLiteral("Controller")));
        const QList<SourceFile> files = productSources();
        // Guards against a wrong source folder, where few or no files would be found and no faults
        // either.
        QVERIFY(files.size() > 50);
        // The tree does post: a checker that found nothing would pass anything.
        int posts = 0;
        for (const SourceFile& f : files) {
            for (const Site& s : sitesOf(f))
                posts += s.post ? 1 : 0;
        }
        QVERIFY(posts >= 5);
        const QStringList faults = busFaults(files, topics, outwardOnlyList());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void noProductFileSpellsOutTheVocabulary_data()
    {
        QTest::addColumn<QString>("pattern");
        // The pattern includes the opening quote, so it finds string literals that begin with the
        // prefix and not other mentions of it.
        QTest::newRow("event topics") << QStringLiteral("\"org/vantrel/");
        QTest::newRow("service ids") << QStringLiteral("\"org.lm.service.");
    }

    void noProductFileSpellsOutTheVocabulary()
    {
        QFETCH(QString, pattern);
        QStringList found;
        for (const SourceFile& f : productSources()) {
            // The header is where these strings are defined, so it alone may contain them.
            if (f.path == QLatin1String(kVocabularyHeader))
                continue;
            const QStringList lines = stripComments(f.text).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (lines.at(i).contains(pattern))
                    found << QStringLiteral("%1:%2").arg(f.path).arg(i + 1);
            }
        }
        // All hits are gathered before failing, so one run lists every place to change.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_BusVocabulary)
#include "tst_busvocabulary.moc"
