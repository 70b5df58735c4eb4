// The stand-alone view window, headless: untitled names, MathML files saved
// and read back, the recent-file list, load and save errors, zoom, the
// question on closing a modified document, and the web page's title.
#include <QtTest>

#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "QEquantoViewWindow.h"
#include "QEquantoWidget.h"
#include "eq_dialog_helpers.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

const QString kFormula = QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>");

// Message boxes noted and answered with a fixed button.
struct Boxes
{
    int answer = QMessageBox::Ok;
    QStringList texts;
    int operator()(QDialog *dialog)
    {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return QDialog::Rejected;
        texts << box->text();
        return answer;
    }
};

// File dialogs answered with a fixed name (empty: cancelled).
class FileAnswers : public LmDialogProvider
{
public:
    QString saveName;
    QStringList saveStarts;
    QString getSaveFileName(QWidget *, const QString &, const QString &dir, const QString &) override
    {
        saveStarts << dir;
        return saveName;
    }
};

class ProviderScope
{
public:
    explicit ProviderScope(LmDialogProvider *p) { LmDialogHelper::setProvider(p); }
    ~ProviderScope() { LmDialogHelper::setProvider(nullptr); }
};

std::unique_ptr<QEquantoViewWindow> windowWith(const QString &mathml)
{
    std::unique_ptr<QEquantoViewWindow> w(new QEquantoViewWindow(nullptr, nullptr));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!mathml.isEmpty())
        w->documentWidget()->setMathML(mathml);
    return w;
}

} // namespace

class TestEqViewWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void untitledNames();
    void saveAndLoad();
    void fileErrors_data();
    void fileErrors();
    void recentList();
    void zoom_data();
    void zoom();
    void zoomDisplay_data();
    void zoomDisplay();
    void closing_data();
    void closing();
    void webPageTitle();

private:
    QTemporaryDir m_dir;
};

void TestEqViewWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    initLibraryFromSettings();
}

void TestEqViewWindow::init()
{
    QEquantoViewWindow::setRecentFiles(QStringList());
}

// The counter of untitled names is process-wide: it goes on in any window.
void TestEqViewWindow::untitledNames()
{
    auto first = windowWith(QString());
    auto second = windowWith(QString());
    first->newFile();
    QCOMPARE(first->currentFile(), QStringLiteral("document1.mml"));
    second->newFile();
    QCOMPARE(second->currentFile(), QStringLiteral("document2.mml"));
    first->newFile();
    QCOMPARE(first->currentFile(), QStringLiteral("document3.mml"));
    QCOMPARE(first->windowTitle(), QStringLiteral("document3.mml[*]"));
    QVERIFY(first->isUntitled());
}

void TestEqViewWindow::saveAndLoad()
{
    Boxes boxes;
    EqDialogTest::Answers answers(std::ref(boxes));
    auto writer = windowWith(kFormula);
    const QString path = m_dir.filePath(QStringLiteral("round.mml"));
    QVERIFY(writer->saveFile(path));
    QVERIFY(!writer->isUntitled());
    QVERIFY(!writer->documentWidget()->isModified());

    auto reader = windowWith(QString());
    reader->newFile();
    QVERIFY(reader->loadFile(path));
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(reader->mathML(), writer->mathML());
    QVERIFY(reader->mathML().contains(QStringLiteral("<mn>1</mn>")));
    QCOMPARE(reader->currentFile(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(reader->currentFileName(), QStringLiteral("round.mml"));
    QCOMPARE(reader->windowTitle(), QStringLiteral("round.mml[*]"));
    QVERIFY(!reader->isUntitled());
    QCOMPARE(QEquantoViewWindow::recentFiles(), QStringList{path});
}

void TestEqViewWindow::fileErrors_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << false << QStringLiteral("/nonexistent-folder/x.mml")
                                  << QStringLiteral("Cannot read file /nonexistent-folder/x.mml");
    QTest::newRow("not MathML") << false << QStringLiteral("garbage") << QStringLiteral("Cannot read file %1");
    QTest::newRow("unwritable") << true << QStringLiteral("/nonexistent-folder/y.mml")
                                << QStringLiteral("Cannot write file /nonexistent-folder/y.mml");
}

// A failed load or save says so and leaves the window's file as it was.
void TestEqViewWindow::fileErrors()
{
    QFETCH(bool, save);
    QFETCH(QString, path);
    QFETCH(QString, message);
    if (path == QLatin1String("garbage")) {
        path = m_dir.filePath(QStringLiteral("garbage.mml"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<math><mi>x</mi>");
        message = message.arg(path);
    }
    Boxes boxes;
    boxes.answer = QMessageBox::No; // also refuses the plain-text offer
    EqDialogTest::Answers answers(std::ref(boxes));
    auto w = windowWith(kFormula);
    w->newFile();
    const QString before = w->currentFile();
    const bool ok = save ? w->saveFile(path) : w->loadFile(path);
    QVERIFY(!ok);
    QVERIFY2(boxes.texts.contains(message), qPrintable(boxes.texts.join('|')));
    QCOMPARE(w->currentFile(), before);
    QVERIFY(w->isUntitled());
    QVERIFY(QEquantoViewWindow::recentFiles().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor *>(nullptr));
}

// Five at most, newest first; saving a listed file moves it to the front.
void TestEqViewWindow::recentList()
{
    auto w = windowWith(kFormula);
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        paths << m_dir.filePath(QStringLiteral("recent%1.mml").arg(i));
        QVERIFY(w->saveFile(paths.last()));
    }
    QCOMPARE(QEquantoViewWindow::recentFiles(),
             (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
    QVERIFY(w->saveFile(paths[2]));
    QCOMPARE(QEquantoViewWindow::recentFiles(),
             (QStringList{paths[2], paths[5], paths[4], paths[3], paths[1]}));
}

void TestEqViewWindow::zoom_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("in to the top") << "in" << 9.8 << 0.0 << 10.0;
    QTest::newRow("in at the top") << "in" << 10.0 << 0.0 << 10.0;
    QTest::newRow("in") << "in" << 1.0 << 0.0 << 1.5;
    QTest::newRow("out to the bottom") << "out" << 0.7 << 0.0 << 0.5;
    QTest::newRow("out") << "out" << 2.0 << 0.0 << 1.5;
    QTest::newRow("value above") << "value" << 1.0 << 12.0 << 10.0;
    QTest::newRow("value below") << "value" << 1.0 << 0.1 << 0.5;
    QTest::newRow("value inside") << "value" << 1.0 << 3.25 << 3.25;
    QTest::newRow("quick unchecked") << "quick" << 1.0 << 7.3 << 7.3;
}

void TestEqViewWindow::zoom()
{
    QFETCH(QString, op);
    QFETCH(double, start);
    QFETCH(double, value);
    QFETCH(double, expected);
    auto w = windowWith(kFormula);
    w->zoomValueQuick(start);
    QCOMPARE(w->scale(), start);
    if (op == QLatin1String("in"))
        w->zoomIn();
    else if (op == QLatin1String("out"))
        w->zoomOut();
    else if (op == QLatin1String("value"))
        w->zoomValue(value);
    else
        w->zoomValueQuick(value);
    QCOMPARE(w->scale(), expected);
}

void TestEqViewWindow::zoomDisplay_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("checked");
    QTest::newRow("rounded up") << 1.257 << "126" << -1;
    QTest::newRow("half rounds up") << 1.25 << "125" << -1;
    QTest::newRow("listed") << 2.0 << "200" << 1;
    QTest::newRow("ten times") << 10.0 << "1000" << 4;
}

// The zoom box shows the whole percentage (added when not listed) and only
// the matching fixed zoom is checked.
void TestEqViewWindow::zoomDisplay()
{
    QFETCH(double, scale);
    QFETCH(QString, text);
    QFETCH(int, checked);
    QComboBox box;
    box.setEditable(true);
    box.addItems({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1000")});
    QList<QAction *> acts;
    for (int i = 0; i < 5; ++i) {
        acts << new QAction(&box);
        acts.last()->setCheckable(true);
        acts.last()->setChecked(true);
    }
    int activations = 0;
    connect(&box, QOverload<int>::of(&QComboBox::activated), [&activations]() { ++activations; });
    const int before = box.count();
    QEquantoViewWindow::showZoom(scale, &box, acts);
    QCOMPARE(box.currentText(), text);
    QCOMPARE(box.itemText(box.currentIndex()), text);
    QCOMPARE(box.count(), before + (box.findText(text) >= before ? 1 : 0));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(acts[i]->isChecked(), i == checked);
    QCOMPARE(activations, 0);
}

void TestEqViewWindow::closing_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveName");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("questions");
    QTest::newRow("unmodified asks nothing") << false << int(QMessageBox::Save) << QString() << true << 0;
    QTest::newRow("save, dialog cancelled") << true << int(QMessageBox::Save) << QString() << false << 1;
    QTest::newRow("save, name chosen") << true << int(QMessageBox::Save) << QStringLiteral("closed.mml") << true << 1;
    QTest::newRow("discard") << true << int(QMessageBox::Discard) << QString() << true << 1;
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << QString() << false << 1;
}

void TestEqViewWindow::closing()
{
    QFETCH(bool, modify);
    QFETCH(int, answer);
    QFETCH(QString, saveName);
    QFETCH(bool, closed);
    QFETCH(int, questions);
    Boxes boxes;
    boxes.answer = answer;
    EqDialogTest::Answers answers(std::ref(boxes));
    FileAnswers files;
    files.saveName = saveName.isEmpty() ? QString() : m_dir.filePath(saveName);
    ProviderScope provider(&files);
    QPointer<QEquantoViewWindow> w = new QEquantoViewWindow(nullptr, nullptr);
    w->newFile();
    if (modify)
        QVERIFY(w->documentWidget()->setMathML(kFormula));
    QCOMPARE(w->documentWidget()->isModified(), modify);
    const QString untitledName = w->currentFileName();
    w->show();
    QCOMPARE(w->close(), closed);
    QCOMPARE(boxes.texts.size(), questions);
    if (questions)
        QCOMPARE(boxes.texts.first(),
                 QStringLiteral("'%1' has been modified.\nDo you want to save your changes?").arg(untitledName));
    if (!saveName.isEmpty())
        QVERIFY(QFileInfo::exists(files.saveName));
    if (closed) {
        QTRY_VERIFY(w.isNull());
    } else {
        QVERIFY(!w.isNull());
        QVERIFY(w->isVisible());
        delete w.data();
    }
}

// The web page of a document whose name holds markup characters is a
// well-formed page whose title reads as the name.
void TestEqViewWindow::webPageTitle()
{
    Boxes boxes;
    EqDialogTest::Answers answers(std::ref(boxes));
    auto w = windowWith(kFormula);
    const QString name = QStringLiteral("a<b>&.mml");
    QVERIFY(w->saveFile(m_dir.filePath(name)));
    QCOMPARE(w->windowTitle(), name + QStringLiteral("[*]"));
    const QString page = m_dir.filePath(QStringLiteral("page.html"));
    w->exportWeb(page);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title;
    bool sawMath = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("math"))
            sawMath = true;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawMath);
    QVERIFY2(title.contains(name), qPrintable(title));
    QVERIFY(boxes.texts.isEmpty());
}

QTEST_MAIN(TestEqViewWindow)
#include "tst_eqviewwindow.moc"
