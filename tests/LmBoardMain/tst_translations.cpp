// The board speaks one language at a time: every text a deliverable shows
// through its translations (tr and its kin, the forms' texts) is in each of
// the deliverable's shipped translation files, and every text there has a
// finished translation into the file's language (x_CN.ts Chinese, x_EN.ts
// English). An English catalogue gives every identifier and every Chinese
// source text an English one. The sources are read with lupdate, as a
// translator's update would read them.

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QStringList translations; // the forms of a plural text, else one
    QString type;             // "unfinished", "vanished", "obsolete" or empty
};

struct TsFile
{
    QString language;
    QList<Message> messages;
    QString error;
};

TsFile readTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = file.errorString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("TS")) {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, QString(), {}, QString()};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural text holds its forms; a plain one its text.
            QString text;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations << xml.readElementText();
                else if (xml.isCharacters())
                    text += xml.text();
            }
            if (message.translations.isEmpty())
                message.translations << text;
            ts.messages << message;
        }
    }
    if (xml.hasError())
        ts.error = xml.errorString();
    return ts;
}

// The deliverable a translation file belongs to: the top folder, or the
// platform's layer (its outside plug-ins each on their own).
QString deliverableOf(const QString& relativeTs)
{
    const QStringList parts = relativeTs.split(QLatin1Char('/'));
    if (parts.first() != QLatin1String("platform"))
        return parts.first();
    if (parts.value(1) == QLatin1String("OutsidePlugins"))
        return parts.mid(0, 3).join(QLatin1Char('/'));
    return parts.mid(0, 2).join(QLatin1Char('/'));
}

QStringList shippedTranslationFiles()
{
    const QDir root(LmTestPaths::sourceDir());
    QStringList files;
    QDirIterator it(root.path(), {QStringLiteral("*.ts")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        // Tests, benchmarks and build folders ship nothing; script packages
        // (node_modules) hold TypeScript, not translations.
        if (top == QLatin1String("tests") || top == QLatin1String("bench") || top.startsWith(QLatin1String("build"))
            || top.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("node_modules/")))
            continue;
        files << relative;
    }
    files.sort();
    return files;
}

// The language a catalogue's name promises: "en" for x_EN.ts, Chinese
// otherwise.
QString languageOf(const QString& relativeTs)
{
    return relativeTs.endsWith(QLatin1String("_EN.ts")) ? QStringLiteral("en") : QStringLiteral("zh");
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // CJK ideographs and their punctuation, full-width forms.
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// A source that names a text instead of being one ("ID_Math", "fontTip"):
// one word with an underscore or an inner capital.
bool isIdentifier(const QString& source)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression innerCapital(QStringLiteral("[a-z][A-Z]"));
    if (source.contains(space) || !source.contains(letter))
        return false;
    return source.contains(QLatin1Char('_')) || source.contains(innerCapital);
}

// Whether a source shows as it is unless a catalogue gives it a text.
bool needsTranslation(const QString& source)
{
    return isIdentifier(source) || hasChinese(source);
}

QString lupdateProgram()
{
    const QString beside = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    return QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(QStringLiteral("lupdate"));
}

// The window titles Qt Designer gives a new form: a form embedded in a
// window never shows its own.
bool isDesignerDefault(const QString& source)
{
    return source == QLatin1String("Form") || source == QLatin1String("Dialog")
        || source == QLatin1String("MainWindow");
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void files_data()
    {
        QTest::addColumn<QString>("ts");
        const QStringList files = shippedTranslationFiles();
        QVERIFY(!files.isEmpty());
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    // Every text of a shipped translation file is translated into the
    // file's language, and finished.
    void files()
    {
        QFETCH(QString, ts);
        const TsFile file = readTs(LmTestPaths::sourceDir("/") + ts);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QVERIFY2(file.language.startsWith(languageOf(ts)), qPrintable(ts + ": language " + file.language));
        QStringList open;
        for (const Message& m : file.messages) {
            bool empty = false;
            for (const QString& t : m.translations)
                empty = empty || t.trimmed().isEmpty();
            if (empty || !m.type.isEmpty())
                open << m.context + QStringLiteral(": ") + m.source;
        }
        QVERIFY2(open.isEmpty(), qPrintable(ts + QStringLiteral(" has untranslated texts:\n") + open.join('\n')));
    }

    void sources_data() { files_data(); }

    // Every text the deliverable's sources give the translations is in its
    // shipped file.
    void sources()
    {
        QFETCH(QString, ts);
        const QString lupdate = lupdateProgram();
        QVERIFY2(!lupdate.isEmpty(), "lupdate (qttools5-dev-tools) is needed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
        const QString folder = LmTestPaths::sourceDir("/") + deliverableOf(ts);
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-recursive"), QStringLiteral("-no-obsolete"),
                            folder, QStringLiteral("-ts"), extracted});
        QVERIFY(run.waitForFinished(240000));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());

        const TsFile shipped = readTs(LmTestPaths::sourceDir("/") + ts);
        QVERIFY2(shipped.error.isEmpty(), qPrintable(shipped.error));
        QSet<QString> known;
        for (const Message& m : shipped.messages)
            known.insert(m.context + QChar(0) + m.source);
        const TsFile found = readTs(extracted);
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        QStringList missing;
        for (const Message& m : found.messages) {
            if (!isDesignerDefault(m.source) && !known.contains(m.context + QChar(0) + m.source))
                missing << m.context + QStringLiteral(": ") + m.source;
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(ts + QStringLiteral(" lacks texts its sources show:\n") + missing.join('\n')));
    }

    void english_data()
    {
        QTest::addColumn<QString>("chinese");
        for (const QString& f : shippedTranslationFiles()) {
            if (f.endsWith(QLatin1String("_CN.ts")))
                QTest::newRow(qPrintable(f)) << f;
        }
    }

    // An identifier or a Chinese source shows as it is in English unless the
    // deliverable's English catalogue (x_EN.ts beside x_CN.ts) gives it a
    // non-empty text without Chinese that is not the identifier itself.
    void english()
    {
        QFETCH(QString, chinese);
        const QString root = LmTestPaths::sourceDir("/");
        const TsFile cn = readTs(root + chinese);
        QVERIFY2(cn.error.isEmpty(), qPrintable(cn.error));
        const QString englishTs = chinese.chopped(int(strlen("_CN.ts"))) + QStringLiteral("_EN.ts");
        const bool hasEnglish = QFileInfo::exists(root + englishTs);
        TsFile en;
        if (hasEnglish) {
            en = readTs(root + englishTs);
            QVERIFY2(en.error.isEmpty(), qPrintable(en.error));
        }
        QHash<QString, QStringList> english; // context and source -> translations
        for (const Message& m : qAsConst(en.messages))
            english.insert(m.context + QChar(0) + m.source, m.translations);

        QStringList notEnglish;
        for (const QList<Message>* messages : {&qAsConst(cn.messages), &qAsConst(en.messages)}) {
            for (const Message& m : *messages) {
                if (!needsTranslation(m.source))
                    continue;
                const QStringList texts = english.value(m.context + QChar(0) + m.source);
                bool good = !texts.isEmpty();
                for (const QString& t : texts)
                    good = good && !t.trimmed().isEmpty() && !hasChinese(t) && t != m.source;
                const QString line = m.context + QStringLiteral(": ") + m.source + QStringLiteral(" -> \"")
                    + texts.join(QLatin1Char('|')) + QLatin1Char('"');
                if (!good && !notEnglish.contains(line))
                    notEnglish << line;
            }
        }
        QVERIFY2(notEnglish.isEmpty(), qPrintable(englishTs + QStringLiteral(" has no English for:\n")
                                                  + notEnglish.join('\n')));
    }

    void subjectPanels_data()
    {
        QTest::addColumn<QString>("config");
        const QDir root(LmTestPaths::sourceDir());
        int rows = 0;
        // A pack's files lie in its folder, a subject plug-in's under res/.
        for (const QString& top : root.entryList({QStringLiteral("Lm*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& folder : {top, top + QStringLiteral("/res")}) {
                for (const QString& file : QDir(root.filePath(folder)).entryList({QStringLiteral("button_config*.json")})) {
                    QTest::newRow(qPrintable(folder + QLatin1Char('/') + file)) << folder + QLatin1Char('/') + file;
                    ++rows;
                }
            }
        }
        QVERIFY(rows > 0);
    }

    // Every section title ("name_level") and button name ("name_CN") a
    // subject panel shows has its English beside it ("name_level_EN",
    // "name_EN"): not empty and without Chinese.
    void subjectPanels()
    {
        QFETCH(QString, config);
        QFile file(LmTestPaths::sourceDir("/") + config);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && doc.isArray(), qPrintable(error.errorString()));
        QStringList notEnglish;
        const auto check = [&notEnglish](const QJsonObject& o, const char* key, const char* englishKey) {
            const QString chinese = o.value(QLatin1String(key)).toString();
            if (chinese.isEmpty())
                return;
            // A name may take another number of lines in English: a button
            // is as high as the name it shows.
            const QString english = o.value(QLatin1String(englishKey)).toString();
            if (english.trimmed().isEmpty() || hasChinese(english))
                notEnglish << chinese + QStringLiteral(" -> \"") + english + QLatin1Char('"');
        };
        int sections = 0;
        for (const QJsonValue& s : doc.array()) {
            const QJsonObject section = s.toObject();
            ++sections;
            check(section, "name_level", "name_level_EN");
            for (const QJsonValue& b : section.value(QLatin1String("button")).toArray())
                check(b.toObject(), "name_CN", "name_EN");
        }
        QVERIFY(sections > 0);
        QVERIFY2(notEnglish.isEmpty(),
                 qPrintable(config + QStringLiteral(" has no English for:\n") + notEnglish.join('\n')));
    }
};

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
