// What a lesson may name: a file of its own folder by a plain name, and an
// address to fetch or open by http or https only.
#include "LmLessonNames.h"

#include <QtTest>

// Two tables of inputs drive the tests, one for file names and one for addresses. The name test
// also holds lmLessonFile to the verdict of lmIsPlainName, so the check and the path built from it
// cannot drift apart.
class TestLessonNames : public QObject
{
    Q_OBJECT

private slots:
    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "picture.png" << true;
        QTest::newRow("without extension") << "a1b2c3" << true;
        // Two dots are refused only as the whole name; inside a longer name they are ordinary
        // characters.
        QTest::newRow("dots inside") << "my..picture.png" << true;
        QTest::newRow("unicode") << QString::fromUtf8("图片.png") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent") << "../x.png" << false;
        QTest::newRow("deeper") << "../../etc/passwd" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("sub-folder") << "res/x.png" << false;
        // A backslash is refused on every platform, also where the file system would take it as
        // part of a name.
        QTest::newRow("backslash parent") << "..\\x.png" << false;
        QTest::newRow("drive") << "C:x.png" << false;
        // The name is put together from parts because a plain C literal would end at the NUL and
        // leave "x.png", which is a plain name and would test nothing.
        QTest::newRow("NUL") << QString("x.png") + QChar(0) + QString("y") << false;
        QTest::newRow("line break") << "x\n.png" << false;
    }

    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(lmIsPlainName(name), plain);
        // An empty path is the refusal, and it must come exactly when the name is not plain. For
        // "picture.png" the result is "/lesson/res/picture.png".
        QCOMPARE(lmLessonFile(QStringLiteral("/lesson/res"), name).isEmpty(), !plain);
        if (plain)
            QCOMPARE(lmLessonFile(QStringLiteral("/lesson/res"), name), QStringLiteral("/lesson/res/") + name);
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << "https://example.org/a.png" << true;
        QTest::newRow("http with port") << "http://127.0.0.1:8080/x" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
        // Spaces around the address do not count against it.
        QTest::newRow("spaces around") << "  https://example.org/  " << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("file with host") << "file://localhost/etc/passwd" << false;
        QTest::newRow("qrc") << "qrc:/LmBoard/icon.svg" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("ftp") << "ftp://example.org/a" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "example.org/a.png" << false;
        QTest::newRow("local path") << "/etc/passwd" << false;
        // The scheme is right but the host between the second and third slash is empty, so a check
        // of the scheme alone would let it through.
        QTest::newRow("no host") << "http:///a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(lmIsWebAddress(address), web);
    }
};

QTEST_GUILESS_MAIN(TestLessonNames)
#include "tst_lessonnames.moc"
