// The MathML file finder over a temporary tree: what a search lists, the
// full check of a file (suffix case, size limit), the load and open requests,
// a cancelled search and the progress of filling the table.
#include <QtTest>

#include "QMathMLFileViewer.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QTableWidget>

namespace {

// Builds a folder tree of small files once, then runs a new QMathMLFileViewer in each test through
// its own boxes and public calls. The search helper fills in folder, mask and recursion before
// starting a search, and the tests read the outcome back from the table, the status label and
// signals recorded by QSignalSpy. Slots ending in _data supply rows to the slot of the same name.
// The shared tree is written by initTestCase alone; tests that need a set number of many files
// make a tree of their own.
bool writeFile(const QString &path, qint64 size = 20)
{
    // QFile does not create folders, so the parents are made first; this lets a single call write
    // "sub/deep/c.mml".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes("<math><mi>x</mi></math>");
    // The size is exact but the markup need not be whole: the text is 23 bytes, so the default of
    // 20 cuts it after "</ma", while larger sizes are padded with spaces. Tests may rely on name
    // and length, not on content that parses.
    bytes = bytes.leftJustified(int(size), ' ', true);
    return f.write(bytes) == size;
}

QStringList tableTexts(QMathMLFileViewer &finder)
{
    QStringList out;
    // Column 0 must hold an item in every row, because QTableWidget::item returns null for a cell
    // that was never filled.
    for (int r = 0; r < finder.resultTable()->rowCount(); ++r)
        out << finder.resultTable()->item(r, 0)->text();
    return out;
}

void search(QMathMLFileViewer &finder, const QString &folder, const QString &mask, bool recursive)
{
    finder.directoryBox()->setCurrentText(folder);
    finder.maskBox()->setCurrentText(mask);
    finder.setRecursive(recursive);
    // Comes last because the search uses the three settings above. The callers read the table
    // straight after it, so they rely on the search having finished when the call returns.
    finder.fileFind();
}

} // namespace

class TestEqFileFinder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listing_data();
    void listing();
    void fullCheck_data();
    void fullCheck();
    void requests();
    void cancelledSearchKeepsFound();
    void tableProgress();
    void navigation();

private:
    // Deleted with its contents when the test object is destroyed, so the paths stay valid for
    // every slot.
    QTemporaryDir m_dir;
};

void TestEqFileFinder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath("a.mml")));
    // Differs from the file above in case alone, so the tree needs a case-sensitive file system.
    // Elsewhere this write would overwrite a.mml and the lists expected below would be one entry
    // too long.
    QVERIFY(writeFile(m_dir.filePath("A.MML")));
    QVERIFY(writeFile(m_dir.filePath("notes.txt")));
    QVERIFY(writeFile(m_dir.filePath("sub/b.mml")));
    QVERIFY(writeFile(m_dir.filePath("sub/deep/c.mml")));
    // A pair on either side of the size limit: 1048576 bytes (1024 * 1024) is already refused by
    // the full check, 1048575 still passes.
    QVERIFY(writeFile(m_dir.filePath("limit/at.mml"), 1048576));
    QVERIFY(writeFile(m_dir.filePath("limit/below.mml"), 1048575));
}

void TestEqFileFinder::listing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("files");
    // The expected lists must stand in the order of QStringList::sort, which compares character
    // codes: "A.MML" comes before "a.mml" because 'A' is 65 and 'a' is 97.
    QTest::newRow("top folder") << "*.mml" << false << QStringList{"A.MML", "a.mml"};
    QTest::newRow("empty mask means mml") << "" << false << QStringList{"A.MML", "a.mml"};
    QTest::newRow("all folders")
        << "*.mml" << true
        << QStringList{"A.MML", "a.mml", "limit/at.mml", "limit/below.mml", "sub/b.mml", "sub/deep/c.mml"};
    QTest::newRow("text files") << "*.txt" << true << QStringList{"notes.txt"};
    QTest::newRow("nothing") << "*.xyz" << true << QStringList();
}

// The name filter ignores case; paths are relative to the searched folder;
// the status line and hasFound tell the result.
void TestEqFileFinder::listing()
{
    QFETCH(QString, mask);
    QFETCH(bool, recursive);
    QFETCH(QStringList, files);
    QMathMLFileViewer finder(QStringLiteral("Find"));
    // The spy has to exist before the search starts, or the signal would be missed.
    QSignalSpy found(&finder, &QMathMLFileViewer::hasFound);
    search(finder, m_dir.path(), mask, recursive);
    QStringList listed = tableTexts(finder);
    listed.sort();
    QCOMPARE(listed, files);
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().first().toBool(), !files.isEmpty());
    QCOMPARE(finder.rootDirectory().absolutePath(), QDir(m_dir.path()).absolutePath());
    if (files.isEmpty()) {
        // Reached by the "nothing" row, where the text is "No files found to match *.xyz".
        QCOMPARE(finder.statusLabel()->text(), QStringLiteral("No files found to match %1").arg(mask));
        // isHidden is asked rather than isVisible: the finder is never shown here, so isVisible
        // would be false for its table in both branches.
        QVERIFY(finder.resultTable()->isHidden());
    } else {
        // One arg call replaces both %1 marks, giving for example "2 file(s) shown of 2 found".
        QCOMPARE(finder.statusLabel()->text(),
                 QStringLiteral("%1 file(s) shown of %1 found").arg(files.size()));
        QVERIFY(!finder.resultTable()->isHidden());
    }
    // The boxes remember what was searched.
    QVERIFY(finder.directoryBox()->findText(m_dir.path()) >= 0);
}

void TestEqFileFinder::fullCheck_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("full");
    // The result expected when the second argument of isLoadableFile is true. The rows show that
    // this form accepts an upper-case suffix, a "*" mask and a file at the size limit, and still
    // refuses anything that is not a readable file.
    QTest::addColumn<bool>("quiet");
    QTest::newRow("mml") << "*.mml" << "a.mml" << true << true;
    QTest::newRow("upper-case suffix") << "*.mml" << "A.MML" << false << true;
    QTest::newRow("star mask") << "*" << "a.mml" << false << true;
    QTest::newRow("at the size limit") << "*.mml" << "limit/at.mml" << false << true;
    QTest::newRow("one byte below") << "*.mml" << "limit/below.mml" << true << true;
    QTest::newRow("missing") << "*.mml" << "none.mml" << false << false;
    QTest::newRow("a folder") << "*.mml" << "sub" << false << false;
    QTest::newRow("empty path") << "*.mml" << "" << false << false;
}

void TestEqFileFinder::fullCheck()
{
    QFETCH(QString, mask);
    QFETCH(QString, file);
    QFETCH(bool, full);
    QFETCH(bool, quiet);
    QMathMLFileViewer finder(QStringLiteral("Find"));
    // No search runs here. The check reads the mask box itself, which is why a.mml passes with
    // "*.mml" and fails with "*".
    finder.maskBox()->setCurrentText(mask);
    // QTemporaryDir::filePath with an empty name gives the folder itself, so the empty row passes
    // an empty string directly.
    const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
    QCOMPARE(finder.isLoadableFile(path, false), full);
    QCOMPARE(finder.isLoadableFile(path, true), quiet);
}

// Choosing a row checks the file in full; the explicit load and open check
// only that it can be read, so an upper-case suffix is still requested.
void TestEqFileFinder::requests()
{
    QMathMLFileViewer finder(QStringLiteral("Find"));
    finder.show();
    // The window must be on screen before the table can take the keyboard focus further down.
    QVERIFY(QTest::qWaitForWindowExposed(&finder));
    QSignalSpy loads(&finder, &QMathMLFileViewer::loadFile);
    QSignalSpy opens(&finder, &QMathMLFileViewer::openFile);
    QSignalSpy selected(&finder, &QMathMLFileViewer::hasSelectedItem);
    search(finder, m_dir.path(), QStringLiteral("*.mml"), false);
    const QStringList rows = tableTexts(finder);
    const int upper = rows.indexOf(QStringLiteral("A.MML"));
    const int lower = rows.indexOf(QStringLiteral("a.mml"));
    QVERIFY(upper >= 0 && lower >= 0);
    // Drops whatever the search itself reported, so that the counts below start at 0.
    loads.clear();
    selected.clear();

    finder.loadFileOfItem(upper);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(selected.count(), 1);
    // A refused row is still announced, with false. takeFirst also empties the spy, so the next
    // takeFirst reads the announcement made by openFileOfItem.
    QCOMPARE(selected.takeFirst().first().toBool(), false);
    finder.openFileOfItem(lower);
    QCOMPARE(opens.count(), 1);
    QCOMPARE(opens.first().first().toString(), QDir(m_dir.path()).absoluteFilePath("a.mml"));
    QCOMPARE(selected.takeFirst().first().toBool(), true);

    // With the table focused, the explicit request takes its current row.
    finder.resultTable()->setCurrentCell(upper, 0);
    // Cleared after the row change, so the count below belongs to fileLoad alone.
    loads.clear();
    QApplication::setActiveWindow(&finder);
    finder.resultTable()->setFocus();
    // Focus arrives through the event loop, so the condition is tried repeatedly instead of once.
    QTRY_VERIFY(finder.resultTable()->hasFocus());
    QCOMPARE(finder.selectedFilePath(), QDir(m_dir.path()).absoluteFilePath("A.MML"));
    finder.fileLoad();
    QCOMPARE(loads.count(), 1);
    QCOMPARE(loads.first().at(0).toString(), QDir(m_dir.path()).absoluteFilePath("A.MML"));
    QCOMPARE(loads.first().at(1).value<QWidget *>(), static_cast<QWidget *>(finder.resultTable()));
}

// A search stopped by its dialog shows the files it found before.
void TestEqFileFinder::cancelledSearchKeepsFound()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    // Names run from f00.mml to f11.mml. With the five in the subfolders the tree holds 17
    // matching files.
    for (int i = 0; i < 12; ++i)
        QVERIFY(writeFile(tree.filePath(QStringLiteral("f%1.mml").arg(i, 2, 10, QLatin1Char('0')))));
    for (int i = 0; i < 5; ++i)
        QVERIFY(writeFile(tree.filePath(QStringLiteral("sub%1/g.mml").arg(i))));
    QMathMLFileViewer finder(QStringLiteral("Find"));
    QProgressDialog *searching = nullptr;
    int wakes = 0;
    connect(&finder, &QMathMLFileViewer::progressShown, [&searching](QProgressDialog *d) {
        // Keeps the first dialog, the one of the search. The dialog for filling the table comes
        // later and must not be the one cancelled.
        if (!searching)
            searching = d;
    });
    // The search lets pending events run between files: stop it a few
    // rounds in, after the first files were taken.
    QMetaObject::Connection wake =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&]() {
            // Wakes before the dialog appears are not counted, since the second operand runs only
            // once searching is set. The comparison with 8 cancels a single time.
            if (searching && ++wakes == 8)
                searching->cancel();
        });
    search(finder, tree.path(), QStringLiteral("*.mml"), true);
    // The dispatcher outlives this function and the lambda refers to its local variables, so the
    // connection must end here.
    disconnect(wake);
    const int shown = finder.resultTable()->rowCount();
    // A range and not a number: how many files are taken by the eighth wake depends on the event
    // loop. Fewer than 17 proves the stop, at least 1 proves that the earlier finds were kept.
    QVERIFY2(shown >= 1 && shown < 17, qPrintable(QString::number(shown)));
    QCOMPARE(finder.statusLabel()->text(), QStringLiteral("%1 file(s) shown of %1 found").arg(shown));
}

// Filling the table counts in tens: 25 files give the range 0 to 2.
void TestEqFileFinder::tableProgress()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    for (int i = 0; i < 25; ++i)
        QVERIFY(writeFile(tree.filePath(QStringLiteral("f%1.mml").arg(i))));
    QMathMLFileViewer finder(QStringLiteral("Find"));
    QList<QPair<QString, int>> dialogs;
    connect(&finder, &QMathMLFileViewer::progressShown, [&dialogs](QProgressDialog *d) {
        // Label and maximum are copied while the signal is delivered, so nothing reads the dialog
        // after the search.
        dialogs << qMakePair(d->labelText(), d->maximum());
    });
    search(finder, tree.path(), QStringLiteral("*.mml"), false);
    QCOMPARE(finder.resultTable()->rowCount(), 25);
    // A search of one folder shows the table's dialog alone; the recursive one below shows a
    // search dialog before it, which makes two.
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().first, QStringLiteral("Showing files..."));
    QCOMPARE(dialogs.first().second, 2);
    dialogs.clear();
    search(finder, tree.path(), QStringLiteral("*.mml"), true);
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs.first().first, QStringLiteral("Searching files..."));
}

void TestEqFileFinder::navigation()
{
    QMathMLFileViewer finder(QStringLiteral("Find"));
    finder.changeDir(m_dir.filePath("sub"));
    QCOMPARE(finder.rootDirectory().absolutePath(), QDir(m_dir.filePath("sub")).absolutePath());
    QCOMPARE(finder.directoryBox()->currentText(), QDir(m_dir.filePath("sub")).absolutePath());
    // A relative name is resolved against the current root, here "sub". A name that does not
    // exist, as tried below, leaves the root where it was.
    finder.changeDir(QStringLiteral("deep"));
    QCOMPARE(finder.rootDirectory().absolutePath(), QDir(m_dir.filePath("sub/deep")).absolutePath());
    finder.browseUp();
    QCOMPARE(finder.rootDirectory().absolutePath(), QDir(m_dir.filePath("sub")).absolutePath());
    finder.changeDir(QStringLiteral("no-such-folder"));
    QCOMPARE(finder.rootDirectory().absolutePath(), QDir(m_dir.filePath("sub")).absolutePath());
    finder.changeDir(QStringLiteral("/"));
    // Going up from the top folder stays there.
    finder.browseUp();
    QCOMPARE(finder.rootDirectory().absolutePath(), QStringLiteral("/"));

    search(finder, m_dir.path(), QStringLiteral("*.mml"), true);
    QTableWidget *table = finder.resultTable();
    table->setCurrentCell(0, 0);
    // Moving before the first row or past the last leaves the current row alone; there is no
    // wrapping round.
    finder.fileBack();
    QCOMPARE(table->currentRow(), 0);
    finder.fileForward();
    QCOMPARE(table->currentRow(), 1);
    table->setCurrentCell(table->rowCount() - 1, 0);
    finder.fileForward();
    QCOMPARE(table->currentRow(), table->rowCount() - 1);
    finder.fileBack();
    QCOMPARE(table->currentRow(), table->rowCount() - 2);
}

// The main function made here creates a QApplication, which the widgets need. The .moc include
// below is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestEqFileFinder)
#include "tst_eqfilefinder.moc"
