// The document-camera launcher with temporary programs and desktop
// entries: a configured program starts, a desktop entry starts with its
// arguments (field codes dropped), anything that is no executable file is
// "软件未安装", a start the system refuses is "软件启动失败", and the
// message stays two seconds after the last one.

#include "LmExhibitionStand.h"
#include "LmExhibitionStandImpl.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates missing parent folders, replaces any older file and sets the owner's rights exactly, so
// without executable the file has no execute bit. A failed QVERIFY leaves only this helper; the
// calling test runs on.
void writeFile(const QString& path, const QByteArray& text, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Closing comes before any start of the file: it flushes the text, and Linux refuses to
    // execute a file that is still open for writing.
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    QVERIFY(f.setPermissions(p));
}

// Gives an empty string both for an empty file and for one that can't be opened, so launch()
// checks that the marker exists before it reads it.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The tests share one controller and one stand, made in initTestCase(). init() clears files,
// setting and popup before each test function and data row, so the rows don't depend on their
// order.
class tst_Launcher : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmMainController* c = nullptr;
    LmExhibitionStandImpl* m_impl = nullptr;

    // Matches XDG_DATA_HOME from initTestCase() plus "applications", the folder where desktop
    // entries live; system() does the same for XDG_DATA_DIRS.
    QString home() const { return m_dir.filePath("home/applications"); }
    QString system() const { return m_dir.filePath("system/applications"); }
    QString marker() const { return m_dir.filePath("marker.txt"); }

    // A script that writes "started" and its arguments, one a line, into the
    // marker.
    QString script(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        // The text goes to a .tmp file that is then renamed, so a marker that exists is complete
        // and the polling in launch() can't read half of it. The quoted "$@" keeps "two words" as
        // one argument and so on one line.
        writeFile(path, QStringLiteral("#!/bin/sh\n{ echo started; for a in \"$@\"; do echo \"$a\"; done; } > '%1.tmp'\n"
                                      "mv '%1.tmp' '%1'\n")
                            .arg(marker()).toUtf8(), true);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Both variables are set before the controller and the stand exist, so desktop entries are
        // looked up in the temporary folders and one installed on the machine doesn't change a
        // result.
        qputenv("XDG_DATA_HOME", m_dir.filePath("home").toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir.filePath("system").toUtf8());
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        m_impl = new LmExhibitionStandImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(!m_impl->initInterface()); // no teaching window yet
        c->initUI();
        QVERIFY(m_impl->initInterface());
        // A repeated call has to succeed too; oneButton() then checks that it added no second
        // button.
        QVERIFY(m_impl->initInterface());
    }

    void cleanupTestCase()
    {
        // The stand was made without a parent, so the test deletes it, and does so while the
        // controller whose tools panel lists its button is still there.
        delete m_impl;
        delete LmMainController::getInstance();
    }

    void init()
    {
        // A marker left by an earlier row would look like a successful start.
        QFile::remove(marker());
        QDir(m_dir.filePath("home")).removeRecursively();
        QDir(m_dir.filePath("system")).removeRecursively();
        // A program configured by an earlier row would win over the desktop entries of the next
        // one.
        c->removeSettings(QStringLiteral("exhibitionStand"), QStringLiteral("program"));
        m_impl->launcher()->popup()->hide();
        m_impl->launcher()->popup()->label()->clear();
    }

    // One button in the tools panel, type 44, "展台".
    void oneButton()
    {
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        int found = 0;
        // Counts by pointer: 0 would mean the button never reached the panel, 2 that the second
        // initInterface() call added it again.
        for (QWidget* w : tool->popupWidgets())
            found += w == m_impl->toolButton();
        QCOMPARE(found, 1);
        QCOMPARE(m_impl->toolButton()->property("type").toInt(), 44);
        QCOMPARE(m_impl->toolButton()->text(), QStringLiteral("展台"));
    }

    void execLine_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("parts");
        // A field code that stands alone vanishes completely and leaves no empty argument behind,
        // whereas "--file=%f" below keeps its "--file=".
        QTest::newRow("arguments and a field code") << "cam --fullscreen %U" << QStringList{"cam", "--fullscreen"};
        QTest::newRow("quoted program") << "\"/opt/doc cam/cam\" -f %f" << QStringList{"/opt/doc cam/cam", "-f"};
        // Without the C++ escapes the line reads cam "say \"hi\"": the outer quotes group the
        // words, the inner ones stay in the argument.
        QTest::newRow("escaped quote") << "cam \"say \\\"hi\\\"\"" << QStringList{"cam", "say \"hi\""};
        QTest::newRow("percent sign") << "cam --zoom=100%%" << QStringList{"cam", "--zoom=100%"};
        QTest::newRow("code inside an argument") << "cam --file=%f" << QStringList{"cam", "--file="};
        QTest::newRow("no shell") << "cam ; rm -rf ~ | x" << QStringList{"cam", ";", "rm", "-rf", "~", "|", "x"};
        QTest::newRow("empty") << "" << QStringList();
    }

    void execLine()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, parts);
        QCOMPARE(LmExhibitionStand::splitExec(exec), parts);
    }

    void launch_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("startedWith");   // marker text, "" for not started
        QTest::addColumn<QString>("message");
        QTest::newRow("configured script") << "configured" << "started\n" << "";
        QTest::newRow("desktop entry with arguments") << "entry" << "started\none\ntwo words\n" << "";
        QTest::newRow("desktop entry in its folder") << "entry in folder" << "started\none\ntwo words\n" << "";
        QTest::newRow("configured wins over the entry") << "configured and entry" << "started\n" << "";
        QTest::newRow("not executable") << "not executable" << "" << "软件未安装";
        QTest::newRow("a folder") << "folder" << "" << "软件未安装";
        QTest::newRow("missing") << "missing" << "" << "软件未安装";
        QTest::newRow("relative path") << "relative" << "" << "软件未安装";
        QTest::newRow("entry of a missing program") << "entry missing" << "" << "软件未安装";
        QTest::newRow("the system refuses") << "refused" << "" << "软件启动失败";
    }

    void launch()
    {
        QFETCH(QString, setup);
        QFETCH(QString, startedWith);
        QFETCH(QString, message);
        // Written for every row, so the working script is also on disk in the rows that expect a
        // failure.
        const QString program = script(QStringLiteral("camera.sh"));
        const QByteArray entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Doc camera\n"
                                                "Exec=\"%1\" one \"two words\" %U\n").arg(program).toUtf8();
        QString configured;
        // The configured script runs without arguments and writes just "started", while the entry
        // would add "one" and "two words". The marker text thus shows which of the two was used.
        if (setup == "configured" || setup == "configured and entry")
            configured = program;
        if (setup == "entry" || setup == "configured and entry")
            writeFile(system() + QStringLiteral("/展台软件.desktop"), entry, false);
        if (setup == "entry in folder")
            writeFile(home() + QStringLiteral("/展台软件/展台软件.desktop"), entry, false);
        if (setup == "entry missing")
            writeFile(home() + QStringLiteral("/展台软件.desktop"),
                      QByteArray("[Desktop Entry]\nType=Application\nExec=/nonexistent/camera %U\n"), false);
        if (setup == "not executable") {
            configured = m_dir.filePath("plain.sh");
            writeFile(configured, "#!/bin/sh\n", false);
        }
        // A folder normally carries execute permission as well, so that bit alone must not make it
        // count as a program.
        if (setup == "folder")
            configured = m_dir.path();
        if (setup == "missing")
            configured = m_dir.filePath("nothing-here");
        if (setup == "relative")
            configured = QStringLiteral("camera.sh");
        // The execute bit is set, but the text is neither a binary nor a script with an
        // interpreter line. It passes for an installed program and fails only at the start, hence
        // the other message.
        if (setup == "refused") {
            configured = m_dir.filePath("broken");
            writeFile(configured, "no program, only words\n", true);
        }
        if (!configured.isEmpty())
            c->setSettings(QStringLiteral("exhibitionStand"), QStringLiteral("program"), configured);

        QTest::mouseClick(m_impl->toolButton(), Qt::LeftButton);
        LmFailurePopup* popup = m_impl->launcher()->popup();
        if (startedWith.isEmpty()) {
            // Compared straight after the click without waiting, so the launcher has to report a
            // failure before the click handler returns.
            QCOMPARE(popup->label()->text(), message);
            QVERIFY(popup->isVisible());
            QVERIFY(!QFile::exists(marker()));
        } else {
            // The script runs in its own process, so its marker is polled for up to five seconds.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 5000);
            QCOMPARE(readAll(marker()), startedWith);
            QVERIFY(!popup->isVisible());
        }
    }

    // A second message within the two seconds starts them again.
    void messageStaysTwoSecondsAfterTheLast()
    {
        // init() left no program and no entry, so each click here brings up the failure message.
        LmFailurePopup* popup = m_impl->launcher()->popup();
        QTest::mouseClick(m_impl->toolButton(), Qt::LeftButton);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->grab().save(LmTestPaths::testBuildDir("/launcher_popup.png")));
        QCOMPARE(popup->size(), QSize(200, 40));
        QTest::qWait(600);
        // After 600 of the 2000 ms about 1400 remain. The second click must lift that above 1800,
        // which only a restarted timer can do.
        QVERIFY(popup->hideTimer()->remainingTime() < 1500);
        QTest::mouseClick(m_impl->toolButton(), Qt::LeftButton);
        QVERIFY(popup->hideTimer()->remainingTime() > 1800);
        QVERIFY(popup->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 3000);
    }
};

QTEST_MAIN(tst_Launcher)
#include "tst_launcher.moc"
