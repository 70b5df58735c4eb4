// Texts the board shows must read as text: a source text that looks like a
// key ("ID_SET_IP", "ED_TL2BR", "ToolButtonLmTimer", "MindMap") has a
// finished translation in a translation file of the tree, a Chinese one has
// its English, every translation file of a deliverable is named
// <Name>_<LANG>.ts and every catalogue a source installs is one of them.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString kSource = LmTestPaths::sourceDir();

bool shipped(const QString& relative)
{
    return !relative.startsWith(QLatin1String("tests/")) && !relative.startsWith(QLatin1String("bench/"))
        && !relative.startsWith(QLatin1String("build"));
}

// Words joined by underscores, or one word with capitals inside: what a
// key looks like, and a sentence or a word does not.
bool looksLikeKey(const QString& text)
{
    static const QRegularExpression key(
        QStringLiteral("^(?:[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)+|[A-Z][a-z]+(?:[A-Z][a-z0-9]*)+)$"));
    return key.match(text).hasMatch();
}

// The source texts a source file hands to the translators.
QStringList translatableTexts(const QString& code)
{
    static const QRegularExpression call(QStringLiteral(
        "(?:\\btr|\\b\\w+Tr|\\bQT_TR_NOOP|\\bQT_TRANSLATE_NOOP\\s*\\(\\s*\"[^\"]*\"\\s*,|\\btranslate\\s*\\(\\s*\"[^\"]*\"\\s*,)"
        "\\s*\\(?\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList texts;
    for (auto it = call.globalMatch(code); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

// Source texts with a finished translation, in every translation file of
// the tree (with language, only in the files of that language: "EN" reads
// the *_EN.ts files).
QSet<QString> translatedTexts(QStringList* files, const QString& language = QString())
{
    QSet<QString> done;
    QDirIterator it(kSource, {QStringLiteral("*.ts")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kSource.size() + 1);
        if (!shipped(relative) || relative.contains(QLatin1String("node_modules")))
            continue;
        if (!language.isEmpty() && !relative.endsWith(QLatin1Char('_') + language + QStringLiteral(".ts")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        files->append(relative);
        QXmlStreamReader xml(&f);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // A text with a count has its forms as children.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!text.trimmed().isEmpty() && type.isEmpty())
                    done.insert(source);
            }
        }
    }
    return done;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void keysAreRecognised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("key");
        QTest::newRow("underscored") << "ID_SET_IP" << true;
        QTest::newRow("direction") << "ED_TL2BR" << true;
        QTest::newRow("camel case") << "ToolButtonLmTimer" << true;
        QTest::newRow("two words joined") << "MindMap" << true;
        QTest::newRow("a word") << "Split" << false;
        QTest::newRow("a sentence") << "Open lesson" << false;
        QTest::newRow("a sentence with a name") << "The lesson cannot be opened: %1" << false;
        QTest::newRow("Chinese") << "插入" << false;
    }

    void keysAreRecognised()
    {
        QFETCH(QString, text);
        QFETCH(bool, key);
        QCOMPARE(looksLikeKey(text), key);
    }

    void textsAreFound()
    {
        const QString code = QStringLiteral(
            "tr(\"Open\"); QT_TR_NOOP(\"ID_A\"); QT_TRANSLATE_NOOP(\"QObject\", \"ED_B\");\n"
            "QCoreApplication::translate(\"Ctx\", \"Say \\\"hi\\\"\"); attr(\"no\"); subjectTr(\"Pinyin\");");
        QCOMPARE(translatableTexts(code),
                 (QStringList{"Open", "ID_A", "ED_B", "Say \\\"hi\\\"", "Pinyin"}));
    }

    void everyKeyLikeTextIsTranslated()
    {
        QStringList files;
        const QSet<QString> translated = translatedTexts(&files);
        QVERIFY(files.size() > 20);
        QStringList missing;
        QDirIterator it(kSource, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(kSource.size() + 1);
            if (!shipped(relative))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList texts = translatableTexts(QString::fromUtf8(f.readAll()));
            for (const QString& text : texts) {
                if (looksLikeKey(text) && !translated.contains(text))
                    missing << relative + QStringLiteral(": ") + text;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // What a teacher reads in Chinese has its English: every Chinese text a
    // source hands to the translators (tr, QT_TRANSLATE_NOOP, translate) has
    // a finished translation in an English catalogue. A context missing from
    // a plug-in's English file shows its texts in Chinese after the switch.
    void everyChineseTextHasEnglish()
    {
        QStringList files;
        const QSet<QString> english = translatedTexts(&files, QStringLiteral("EN"));
        QVERIFY(files.size() > 20);
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        QStringList missing;
        QDirIterator it(kSource, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(kSource.size() + 1);
            if (!shipped(relative))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList texts = translatableTexts(QString::fromUtf8(f.readAll()));
            for (const QString& text : texts) {
                if (han.match(text).hasMatch() && !english.contains(text))
                    missing << relative + QStringLiteral(": ") + text;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Every catalogue a source installs (":/trans/<Name>_" + language) is one
    // of the tree's: a name that is not its deliverable's, or a catalogue
    // renamed under the code, loads nothing and leaves the texts untranslated.
    void installedCataloguesExist()
    {
        QStringList files;
        translatedTexts(&files);
        QSet<QString> names;
        static const QRegularExpression catalogue(QStringLiteral("([A-Za-z0-9]+)_[A-Z]{2}\\.ts$"));
        for (const QString& file : qAsConst(files)) {
            const QRegularExpressionMatch m = catalogue.match(file);
            if (m.hasMatch())
                names.insert(m.captured(1));
        }
        QVERIFY(names.contains(QStringLiteral("LmUIFrameWork")));
        static const QRegularExpression installed(QStringLiteral("\":/trans/([A-Za-z0-9]+)_\""));
        QStringList unknown;
        int seen = 0;
        QDirIterator it(kSource, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(kSource.size() + 1);
            if (!shipped(relative))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(f.readAll());
            for (auto m = installed.globalMatch(code); m.hasNext();) {
                const QString name = m.next().captured(1);
                ++seen;
                if (!names.contains(name))
                    unknown << relative + QStringLiteral(": :/trans/") + name + QLatin1Char('_');
            }
        }
        QVERIFY(seen > 20);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
    }

    void translationFilesAreNamedByLanguage()
    {
        QStringList files;
        translatedTexts(&files);
        static const QRegularExpression named(QStringLiteral("_[A-Z]{2}\\.ts$"));
        QStringList odd;
        for (const QString& file : qAsConst(files)) {
            if (!named.match(file).hasMatch())
                odd << file;
        }
        QVERIFY2(odd.isEmpty(), qPrintable(odd.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
