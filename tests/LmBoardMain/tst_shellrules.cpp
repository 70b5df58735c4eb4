/*
 * Pins down the shell's rules as plain functions from input to result: screen size, build identity
 * and hash, masking and resolving of start arguments, choice of plug-ins, account numbers and
 * which storage folder may be wiped. Most tests are tables, where a _data() slot supplies rows and
 * the slot of the same name checks each one. The rows work on strings and numbers; only the start
 * argument and plug-in file tests create files, in temporary folders of their own. No test depends
 * on another, so they can run singly and in any order.
 */
#include "LmShellRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace LmShellRules;

class tst_ShellRules : public QObject
{
    Q_OBJECT
private slots:
    void bigScreen_data();
    void bigScreen();
    void buildIdentity_data();
    void buildIdentity();
    void versionHashChangesWithFolder();
    void masking_data();
    void masking();
    void startArguments_data();
    void startArguments();
    void prepareExclusions_data();
    void prepareExclusions();
    void tabPasses_data();
    void tabPasses();
    void pluginFilesSkipSubfoldersAndOthers();
    void account_data();
    void account();
    void wipeableStorage_data();
    void wipeableStorage();
};

void tst_ShellRules::bigScreen_data()
{
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<bool>("big");
    // 45 inches = 114.3 cm of diagonal: 3-4-5 sides of 68.58 x 91.44 cm.
    QTest::newRow("exactly 45 inches") << 914.4 << 685.8 << true;
    // The diagonal is about 1142.2 mm, or 44.97 inches, while the row above gives 1143 mm, exactly
    // 45. Together they fix the limit as inclusive.
    QTest::newRow("just below 45 inches") << 914.0 << 685.0 << false;
    // About 609 mm of diagonal, or 24 inches.
    QTest::newRow("desk monitor") << 531.0 << 299.0 << false;
    QTest::newRow("86 inch panel") << 1895.0 << 1066.0 << true;
    // A screen that reports no size has a diagonal of 0 and must not count as big.
    QTest::newRow("unknown size") << 0.0 << 0.0 << false;
}

void tst_ShellRules::bigScreen()
{
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(bool, big);
    QCOMPARE(isBigDiagonal(screenDiagonalInches(widthMm, heightMm)), big);
}

void tst_ShellRules::buildIdentity_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("identity");
    // The date has the form of the compiler's __DATE__, where a one-digit day is padded with a
    // blank; the identity needs "06", and the month name as a number. The version in these rows
    // must follow kVersion when that changes.
    QTest::newRow("one-digit day padded with a blank")
        << "Dec  6 2026" << "09:05:03" << "LmBoardMain_V2.0.5.0_2026-12-06-09-05-03";
    QTest::newRow("two-digit day") << "Mar 16 2025" << "23:59:59" << "LmBoardMain_V2.0.5.0_2025-03-16-23-59-59";
}

void tst_ShellRules::buildIdentity()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, identity);
    const QByteArray d = date.toLatin1();
    const QByteArray t = time.toLatin1();
    // The namespace has to be written out: inside this class the plain name buildIdentity means
    // the test slot, in spite of the using directive.
    QCOMPARE(LmShellRules::buildIdentity("LmBoardMain", kVersion, d.constData(), t.constData()), identity);
}

void tst_ShellRules::versionHashChangesWithFolder()
{
    const QString id = "LmBoardMain_V2.0.5.0_2026-12-06-09-05-03";
    // Built by hand to fix the recipe: identity and folder joined with nothing between them, as
    // UTF-8, then MD5 in hex.
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((id + "/opt/board").toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(versionHash(id, "/opt/board"), expected);
    QCOMPARE(versionHash(id, "/opt/board"), versionHash(id, "/opt/board"));
    // The same build in two folders must get two hashes.
    QVERIFY(versionHash(id, "/opt/board") != versionHash(id, "/opt/board2"));
    // MD5 has 16 bytes, so 32 hex digits.
    QCOMPARE(versionHash(id, "/x").size(), 32);
    QCOMPARE(versionHash(id, "/x"), versionHash(id, "/x").toLower());
}

void tst_ShellRules::masking_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("masked");
    // Indexes count the program name as 0, so 2 is the argument after the account number.
    QTest::newRow("user and password") << QStringList{"board", "13800000000", "secret"} << QList<int>{2};
    // After "switchaccount" the password is at 3, and it is masked although "teacher" does not
    // look like an account number.
    QTest::newRow("switchaccount user password")
        << QStringList{"board", "switchaccount", "teacher", "secret"} << QList<int>{3};
    QTest::newRow("tab with two more") << QStringList{"board", "tab", "x.lmba", "true"} << QList<int>{};
    QTest::newRow("document and more") << QStringList{"board", "a.LMBA", "b"} << QList<int>{};
    QTest::newRow("prepare and a file") << QStringList{"board", "prepare", "a.lmba"} << QList<int>{};
    QTest::newRow("cloud name") << QStringList{"board", "cloud", "name"} << QList<int>{};
    QTest::newRow("nothing") << QStringList{"board"} << QList<int>{};
    // Without an account number or "switchaccount" nothing is masked, however many words there
    // are.
    QTest::newRow("three unknown") << QStringList{"board", "a", "b", "c"} << QList<int>{};
}

void tst_ShellRules::masking()
{
    QFETCH(QStringList, args);
    QFETCH(QList<int>, masked);
    const QStringList out = maskedArguments(args);
    // Masking replaces an argument in place and never drops it, so positions stay readable.
    QCOMPARE(out.size(), args.size());
    for (int i = 0; i < args.size(); ++i) {
        if (masked.contains(i)) {
            QVERIFY2(!out.at(i).contains(args.at(i)), qPrintable(out.at(i)));
            QVERIFY(!out.at(i).isEmpty());
            // Just asterisks, at least one; how many is left open, so the test does not tie the
            // mask to the length of the secret.
            QCOMPARE(out.at(i), QString(out.at(i).size(), '*'));
        } else {
            QCOMPARE(out.at(i), args.at(i));
        }
    }
}

void tst_ShellRules::startArguments_data()
{
    // "~" stands for the start folder; it holds lesson.lmba and the folders
    // "unpacked" and "prepare".
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("document alone") << QStringList{"board", "lesson.lmba"} << QStringList{"board", "~/lesson.lmba"};
    // The path is tidied as well as made absolute: "sub" does not exist in the start folder, yet
    // "sub/.." disappears.
    QTest::newRow("document below") << QStringList{"board", "sub/../lesson.lmba"} << QStringList{"board", "~/lesson.lmba"};
    // A document is known by its suffix in either case, and is resolved even if no such file
    // exists.
    QTest::newRow("missing document") << QStringList{"board", "prepare", "gone.LMBA"}
                                      << QStringList{"board", "prepare", "~/gone.LMBA"};
    QTest::newRow("absolute stays") << QStringList{"board", "/x/lesson.lmba"} << QStringList{"board", "/x/lesson.lmba"};
    // "unpacked" is resolved because a folder of that name exists in the start folder; "name" and
    // "3" have none and stay as they are.
    QTest::newRow("folder and page") << QStringList{"board", "classing", "name", "unpacked", "3"}
                                     << QStringList{"board", "classing", "name", "~/unpacked", "3"};
    // A folder called "prepare" exists too, but the word in first place selects the scenario and
    // must not become a path.
    QTest::newRow("scenario word stays") << QStringList{"board", "prepare", "lesson.lmba"}
                                         << QStringList{"board", "prepare", "~/lesson.lmba"};
    // After an account number comes a password, which stays untouched even when it reads like an
    // existing document.
    QTest::newRow("password stays") << QStringList{"board", "13800000000", "lesson.lmba"}
                                    << QStringList{"board", "13800000000", "lesson.lmba"};
    // An empty argument stays empty and does not turn into the start folder.
    QTest::newRow("words stay") << QStringList{"board", "tab", "", "false"} << QStringList{"board", "tab", "", "false"};
}

void tst_ShellRules::startArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    QTemporaryDir start;
    // Opening for writing creates the empty file; the temporary QFile closes it again at once.
    QVERIFY(QFile(start.filePath("lesson.lmba")).open(QIODevice::WriteOnly));
    QVERIFY(QDir(start.path()).mkdir("unpacked"));
    QVERIFY(QDir(start.path()).mkdir("prepare"));
    // The folder's name is known only at run time, so the placeholder is filled in here, in the
    // expected list alone.
    for (QString& e : expected)
        e.replace(QLatin1Char('~'), start.path());
    QCOMPARE(resolveStartArguments(args, start.path()), expected);
}

void tst_ShellRules::prepareExclusions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("LmPen") << "/p/wplugins/LmPen.so" << true;
    // Case does not matter for this rule, unlike in the tab rule further down.
    QTest::newRow("lmpen lower case") << "/p/wplugins/lmpen.so" << true;
    QTest::newRow("LmPenTools") << "/p/wplugins/LmPenTools.so" << true;
    QTest::newRow("LmGroup") << "/p/wplugins/LmGroup.so" << false;
    // The name that counts is "LmText"; what follows the first dot is ignored.
    QTest::newRow("base name up to the first dot") << "/p/wplugins/LmText.LmPen.so" << false;
    QTest::newRow("folder name does not count") << "/LmPen/wplugins/LmGroup.so" << false;
    QTest::newRow("LmTimer") << "/p/LmTimer.dll" << true;
    QTest::newRow("LmSetting") << "/p/LmSetting.so" << true;
    QTest::newRow("LmBehaviorAnalysis") << "/p/LmBehaviorAnalysis.so" << true;
    QTest::newRow("LmSourceAdaptor") << "/p/LmSourceAdaptor.so" << false;
}

void tst_ShellRules::prepareExclusions()
{
    QFETCH(QString, path);
    QFETCH(bool, excluded);
    QCOMPARE(excludedInPrepare(path), excluded);
}

void tst_ShellRules::tabPasses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("LmCloud") << "/p/wplugins/LmCloud.so" << true << false;
    // The tab rule compares case exactly, so this one is wanted in neither pass.
    QTest::newRow("lmcloud differs in case") << "/p/wplugins/lmcloud.dll" << false << false;
    QTest::newRow("LmSourceAdaptor") << "/p/wplugins/LmSourceAdaptor.so" << true << false;
    QTest::newRow("LmFileDialog") << "/p/wplugins/LmFileDialog.so" << true << false;
    QTest::newRow("LmSetting") << "/p/wplugins/LmSetting.so" << true << false;
    // A plug-in belongs to one pass at most: this one is refused in pass 1 and taken in pass 2.
    QTest::newRow("LmLogin comes second") << "/p/wplugins/LmLogin.so" << false << true;
    QTest::newRow("LmPen not in tab") << "/p/wplugins/LmPen.so" << false << false;
}

void tst_ShellRules::tabPasses()
{
    QFETCH(QString, path);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QCOMPARE(wantedInTab(path, 1), first);
    QCOMPARE(wantedInTab(path, 2), second);
}

void tst_ShellRules::pluginFilesSkipSubfoldersAndOthers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A failed QVERIFY in here leaves only the lambda; the missing file then shows up in the list
    // comparison below.
    auto touch = [](const QString& path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(dir.filePath("LmA.so"));
    touch(dir.filePath("LmB.dll"));
    touch(dir.filePath("notes.txt"));
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    touch(dir.filePath("sub/LmC.so"));
    // A folder with a plug-in's suffix must not be listed: the suffix alone does not make a file.
    QVERIFY(QDir(dir.path()).mkpath("folder.so"));

    QStringList files = pluginFiles(dir.path());
    // Sorted because the order of the returned files is not part of what is tested.
    files.sort();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(files, (QStringList{dir.filePath("LmA.so"), dir.filePath("LmB.dll")}));
    QVERIFY(isEventAdmin("/x/wplugins/org_commontk_eventadmin.so"));
    QVERIFY(!isEventAdmin("/x/wplugins/LmPen.so"));
}

void tst_ShellRules::account_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("account");
    QTest::newRow("eleven digits") << "13800138000" << true;
    QTest::newRow("ten digits") << "1380013800" << false;
    QTest::newRow("twelve digits") << "138001380001" << false;
    // Eleven digits are not enough by themselves; a number of zeros alone is refused.
    QTest::newRow("eleven zeros") << "00000000000" << false;
    QTest::newRow("letters") << "1380013800a" << false;
}

void tst_ShellRules::account()
{
    QFETCH(QString, text);
    QFETCH(bool, account);
    QCOMPARE(looksLikeAccount(text), account);
}

void tst_ShellRules::wipeableStorage_data()
{
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("wipeable");
    // Ties the two functions together: the folder the board picks for its framework storage must
    // pass the check that allows wiping it.
    QTest::newRow("own folder") << frameworkStorageFolder("/d/board") << "/d/board" << true;
    QTest::newRow("data folder with slash") << "/d/board/pluginframework" << "/d/board/" << true;
    QTest::newRow("program configuration") << "/opt/board/configuration" << "/d/board" << false;
    QTest::newRow("home commontk") << "/home/t/.commontk" << "/d/board" << false;
    // Only a folder below the data folder may be wiped, never the data folder itself, also when it
    // is written with a trailing "/.".
    QTest::newRow("data folder itself") << "/d/board" << "/d/board" << false;
    QTest::newRow("data folder dotted") << "/d/board/." << "/d/board" << false;
    // As text this begins with "/d/board/", but it means "/d/x", so the path has to be tidied
    // before it is compared.
    QTest::newRow("climbs out") << "/d/board/../x" << "/d/board" << false;
    // "/d/board2" begins with "/d/board" as text only; the comparison must stop at a folder
    // boundary.
    QTest::newRow("sibling prefix") << "/d/board2/pluginframework" << "/d/board" << false;
    QTest::newRow("parent") << "/d" << "/d/board" << false;
    QTest::newRow("relative") << "pluginframework" << "/d/board" << false;
    // If either path is empty the answer is no, so a missing setting never permits a wipe.
    QTest::newRow("empty") << "" << "/d/board" << false;
    QTest::newRow("no data folder") << "/d/board/pluginframework" << "" << false;
}

void tst_ShellRules::wipeableStorage()
{
    QFETCH(QString, storage);
    QFETCH(QString, data);
    QFETCH(bool, wipeable);
    QCOMPARE(isWipeableStorage(storage, data), wipeable);
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_ShellRules)
#include "tst_shellrules.moc"
