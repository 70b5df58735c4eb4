// One lesson across both windows, as a teacher goes: a lesson opened in the
// preparation window, taught from there, written on in class (seven
// strokes, two of them grouped, a new page), saved in class and both windows
// closed, every prompt answered as a teacher would; opened again, it holds
// everything. The preparation window is this process; the start window is
// the real program; the teaching board, the board that makes the lesson and
// the one that opens it again are this program started again as board
// processes (its "role" below), driven there with the same input.

#include "LmBoardE2E.h"
#include "LmBoardProcesses.h"

#include <LmBoardTool.h>
#include <LmDelegateButton.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmItemKinds.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmPrepareMainUI.h>
#include <LmScenario.h>
#include <LmSelectionFrame.h>
#include <LmToolAction.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <unistd.h>

namespace {

const char kRole[] = "LM_ROUTE_ROLE";
const char kReport[] = "LM_ROUTE_REPORT";

bool waitUntil(const std::function<bool()>& done, int msecs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > msecs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Strokes (inside groups too) and groups of every page.
QJsonObject lessonContent(LmGraphicsView* view)
{
    view->buildAllScenes();
    QJsonArray strokes;
    int groups = 0;
    for (int i = 0; i < view->sceneCount(); ++i) {
        int n = 0;
        for (QGraphicsItem* item : view->sceneAt(i)->items()) {
            n += item->type() == LmItemKind::Stroke;
            groups += item->type() == LmItemKind::Group;
        }
        strokes.append(n);
    }
    return QJsonObject{{"pages", view->sceneCount()}, {"strokes", strokes}, {"groups", groups}};
}

QJsonObject dialogsAsked(const LmE2EDialogs& dialogs)
{
    return QJsonObject{{"fileDialogs", QJsonArray::fromStringList(dialogs.asked)},
                       {"modals", QJsonArray::fromStringList(dialogs.shown)}};
}

// Opens the teaching board's menu with its button and clicks the entry.
bool chooseFromMenu(LmMainWidget* main, const QString& entry)
{
    LmBoardTool* tool = main->getBoardTool();
    QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
    auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
    if (!menu || !waitUntil([menu] { return menu->isVisible(); }, 5000))
        return false;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == entry) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            return waitUntil([menu] { return !menu->isVisible(); }, 5000);
        }
    }
    return false;
}

LmDelegateButton* shownButton(LmGraphicsView* view, const QString& name)
{
    for (QGraphicsItem* item : view->lmScene()->items()) {
        auto* b = item->type() == LmDelegateButton::Type ? static_cast<LmDelegateButton*>(item) : nullptr;
        if (b && b->objectName() == name && b->isVisible())
            return b;
    }
    return nullptr;
}

// The teaching board as a teacher uses it: seven strokes, the first two
// grouped with the select tool and the frame's group button, a new page,
// 菜单 → 保存, and the board left with its exit button.
QJsonObject teach(LmMainController* c, LmE2EDialogs& dialogs)
{
    QJsonObject report;
    LmMainWidget* main = c->mainWidget();
    LmGraphicsView* view = c->mainView();
    report.insert("handedFile", c->getLocalFilePath());
    report.insert("modifiedAtStart", c->isModified());
    // The pen, as the teacher picks it (the board starts with it in hand: a
    // click on it then would open its pop-up).
    auto* pen = main->findChild<QAbstractButton*>(QStringLiteral("penButton"));
    if (pen && !pen->isChecked())
        QTest::mouseClick(pen, Qt::LeftButton);
    QTest::qWait(50);
    for (int i = 0; i < 7; ++i) {
        const QPoint from(180 + (i % 4) * 240, 160 + (i / 4) * 220);
        lmDrawStroke(view->viewport(), from, from + QPoint(120, 90));
    }
    QTest::mouseClick(main->getBoardTool()->selectButton(), Qt::LeftButton);
    // A rubber band around the first two strokes only.
    lmDrawStroke(view->viewport(), QPoint(150, 120), QPoint(580, 300));
    report.insert("selected", view->lmScene()->selectedItems().size());
    if (LmDelegateButton* group = shownButton(view, QStringLiteral("group"))) {
        const QPoint p = view->mapFromScene(group->sceneBoundingRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    waitUntil([view] { return lessonContent(view).value("groups").toInt() == 1; }, 5000);
    auto* add = main->getNavigator()->findChild<QToolButton*>(QStringLiteral("navAdd"));
    if (add)
        QTest::mouseClick(add, Qt::LeftButton);
    report.insert("beforeSave", lessonContent(view));
    report.insert("saveChosen", chooseFromMenu(main, QStringLiteral("menuSave")));
    report.insert("saved", waitUntil([c] { return !c->isModified(); }, 20000));
    report.insert("toast", c->lastToastText());
    report.insert("fileAfterSave", c->getLocalFilePath());
    auto* leave = main->getNavigator()->findChild<QToolButton*>(QStringLiteral("navExit"));
    report.insert("leaveFound", leave != nullptr);
    if (leave)
        QTest::mouseClick(leave, Qt::LeftButton);
    report.insert("left", waitUntil([main] { return !main->isVisible(); }, 10000));
    report.insert("dialogs", dialogsAsked(dialogs));
    return report;
}

// A board process of this program: the role names what it does, the
// arguments are the board's command line; the report goes to a JSON file.
int runRole(const QString& role, const QStringList& arguments)
{
    LmE2EDialogs dialogs;
    dialogs.saveAnswer = qEnvironmentVariable("LM_ROUTE_SAVE_AS");
    LmDialogHelper::setProvider(&dialogs);
    const QString storage = qEnvironmentVariable(kReport) + QStringLiteral(".ctk");
    QJsonObject report;
    report.insert("started", lmStartBoard(arguments, storage));
    LmMainController* c = LmMainController::getInstance();
    if (report.value("started").toBool() && c->mainWidget() && c->mainView()) {
        c->mainWidget()->resize(1280, 720);
        QCoreApplication::processEvents();
        if (role == QLatin1String("make")) {
            // A lesson of one page, saved as the named file.
            report.insert("saveChosen", chooseFromMenu(c->mainWidget(), QStringLiteral("menuSaveAs")));
            report.insert("saved", waitUntil([c] { return !c->getLocalFilePath().isEmpty() && !c->isModified(); }));
        } else if (role == QLatin1String("teach")) {
            report = teach(c, dialogs);
            report.insert("started", true);
        } else if (role == QLatin1String("reopen")) {
            // Opened and closed: nothing was changed, so nothing is asked.
            QTest::qWait(300);
            report.insert("content", lessonContent(c->mainView()));
            report.insert("modified", c->isModified());
            report.insert("quit", c->requestQuit());
            report.insert("dialogs", dialogsAsked(dialogs));
        }
    }
    QFile out(qEnvironmentVariable(kReport));
    if (!out.open(QIODevice::WriteOnly))
        return 2;
    out.write(QJsonDocument(report).toJson());
    out.close();
    LmDialogHelper::setProvider(nullptr);
    // As the program ends: at once, without tearing the plug-ins down.
    ::_exit(0);
}

QJsonObject readReport(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

} // namespace

class tst_LessonRoute : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;

    QProcessEnvironment roleEnvironment(const QString& role, const QString& report) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRole, role);
        env.insert(kReport, report);
        return env;
    }

    // This program as a board process in a role, until it ends.
    QJsonObject runBoard(const QString& role, const QStringList& arguments, const QString& saveAs = QString())
    {
        const QString report = m_dir.filePath(role + QStringLiteral(".json"));
        QProcess p;
        QProcessEnvironment env = roleEnvironment(role, report);
        if (!saveAs.isEmpty())
            env.insert(QStringLiteral("LM_ROUTE_SAVE_AS"), saveAs);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), arguments);
        if (!p.waitForFinished(120000))
            p.kill();
        const QJsonObject result = readReport(report);
        if (result.isEmpty())
            qWarning().noquote() << QString::fromLocal8Bit(p.readAll()).right(4000);
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        LmDialogHelper::setProvider(&m_dialogs);
    }
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void lessonTaughtFromThePreparationWindow()
    {
        const QString lesson = m_dir.filePath(QStringLiteral("photo.lmba"));
        // The lesson, as a board writes it: one page.
        const QJsonObject made = runBoard(QStringLiteral("make"), {QStringLiteral("classing")}, lesson);
        QVERIFY2(made.value("saved").toBool(), QJsonDocument(made).toJson().constData());
        QVERIFY(QFileInfo(lesson).size() > 0);

        LmTabProcess tab;
        QVERIFY2(tab.waitShown(), qPrintable(tab.log));
        QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
        LmMainController::initApp(lmBoardProgram());
        QVERIFY(lmStartBoard({QStringLiteral("prepare"), lesson}, m_dir.filePath("ctk")));
        LmMainController* c = LmMainController::getInstance();
        LmPrepareMainUI* window = c->prepareMainWidget();
        QVERIFY(window);
        window->resize(1600, 900);
        QCOMPARE(c->getLocalFilePath(), QFileInfo(lesson).absoluteFilePath());
        // Opened, not changed: no "changed" prompt would come.
        QTest::qWait(300);
        QVERIFY(!c->isModified());

        // 授课: the teaching board is this program in the role "teach".
        const QString classReport = m_dir.filePath(QStringLiteral("teach.json"));
        QStringList handed;
        c->setProgramStarter([&](const QString&, const QStringList& arguments) {
            handed = arguments;
            QProcess p;
            p.setProgram(QCoreApplication::applicationFilePath());
            p.setArguments(arguments);
            p.setProcessEnvironment(roleEnvironment(QStringLiteral("teach"), classReport));
            return p.startDetached();
        });
        const auto endBoard = qScopeGuard([&] {
            c->setProgramStarter(nullptr);
            lmEndBoardProcessesNaming(c->getDocumentDirPath());
        });
        auto* teach = window->findChild<QPushButton*>(QStringLiteral("prepareTeach"));
        QVERIFY(teach);
        QTest::mouseClick(teach, Qt::LeftButton);
        // The window system brings the preparation window to the front again
        // while the teaching board starts: the lesson stays handed over.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
        // The lesson's file goes with it.
        QCOMPARE(handed.size(), 5);
        QCOMPARE(handed.last(), QFileInfo(lesson).absoluteFilePath());
        QTRY_VERIFY_WITH_TIMEOUT(!readReport(classReport).isEmpty(), 120000);
        const QJsonObject inClass = readReport(classReport);
        const QByteArray said = QJsonDocument(inClass).toJson();
        QCOMPARE(inClass.value("handedFile").toString(), QFileInfo(lesson).absoluteFilePath());
        QVERIFY2(!inClass.value("modifiedAtStart").toBool(), said.constData());
        QVERIFY2(inClass.value("selected").toInt() == 2, said.constData());
        const QJsonObject before = inClass.value("beforeSave").toObject();
        QVERIFY2(before.value("pages").toInt() == 2 && before.value("groups").toInt() == 1, said.constData());
        // 保存 wrote back to the lesson, asking nothing.
        QVERIFY2(inClass.value("saved").toBool(), said.constData());
        QCOMPARE(inClass.value("fileAfterSave").toString(), QFileInfo(lesson).absoluteFilePath());
        const QJsonObject asked = inClass.value("dialogs").toObject();
        QVERIFY2(asked.value("fileDialogs").toArray().isEmpty(), said.constData());
        QVERIFY2(asked.value("modals").toArray().isEmpty(), said.constData());
        QVERIFY2(inClass.value("left").toBool(), said.constData());

        // The preparation window takes up what was saved in class, and is
        // closed without any question: nothing was changed there.
        QTRY_COMPARE_WITH_TIMEOUT(c->mainView()->sceneCount(), 2, 20000);
        QVERIFY(!c->isModified());
        const QDateTime saved = QFileInfo(lesson).lastModified();
        const qint64 size = QFileInfo(lesson).size();
        m_dialogs.shown.clear();
        QVERIFY(c->requestQuit());
        QVERIFY2(m_dialogs.shown.isEmpty(), qPrintable(m_dialogs.shown.join(',')));
        QCOMPARE(QFileInfo(lesson).lastModified(), saved);
        QCOMPARE(QFileInfo(lesson).size(), size);

        // Opened again (and closed) on the teaching board: everything is
        // there, and nothing is asked.
        const QJsonObject again = runBoard(QStringLiteral("reopen"), {QStringLiteral("classing"), lesson});
        const QByteArray reopened = QJsonDocument(again).toJson();
        const QJsonObject content = again.value("content").toObject();
        QVERIFY2(content.value("pages").toInt() == 2, reopened.constData());
        QVERIFY2(content.value("strokes").toArray() == QJsonArray({7, 0}), reopened.constData());
        QVERIFY2(content.value("groups").toInt() == 1, reopened.constData());
        QVERIFY2(!again.value("modified").toBool(), reopened.constData());
        QVERIFY2(again.value("dialogs").toObject().value("modals").toArray().isEmpty(), reopened.constData());
    }
};

int main(int argc, char** argv)
{
    const QString role = qEnvironmentVariable(kRole);
    QApplication app(argc, argv);
    if (!role.isEmpty()) {
        // A board process of the route: the program's name and folder.
        QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
        LmMainController::initApp(lmBoardProgram());
        return runRole(role, QCoreApplication::arguments().mid(1));
    }
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_LessonRoute test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lessonroute.moc"
