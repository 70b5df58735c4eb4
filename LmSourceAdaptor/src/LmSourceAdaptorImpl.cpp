/*
 * Adds the export and share controls to the board's two main windows and carries out the save and
 * export commands. Menu entries call the export methods directly, while controller events reach
 * saveLesson() or exportLmbaSaveAs() through handleEvent(). Pictures and PDF go through
 * runExport(), lessons through saveTo(), and both rely on m_export, which must be set first and
 * may be taken away again. Dialogs here run their own event loops, so the code after them checks
 * again that this object and, where needed, the service still exist.
 */
#include "LmSourceAdaptorImpl.h"

#include "AskDlg.h"
#include "LmBoardTool.h"
#include "LmExportDialogs.h"
#include "LmExportImpl.h"
#include "LmFileDialogLookup.h"
#include "LmFileSystemUtils.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmLeftovers.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPageCoreXml.h"
#include "LmPrepareMainUI.h"
#include "LmShareDialog.h"
#include "LmSourceAdaptorDialog.h"

#include <QAction>
#include <QDebug>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUuid>

namespace {
// Start of the translation resource names; the language is appended, so "en" gives
// ":/trans/LmSourceAdaptor_en".
const char kTranslationPrefix[] = ":/trans/LmSourceAdaptor_";
}

LmSourceAdaptorImpl::LmSourceAdaptorImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
    // Subscribes to the controller topic; handleEvent() receives what is posted there.
    lmRegisterEventHandler(m_context, this, {LmBus::Topic::Controller});
}

LmSourceAdaptorImpl::~LmSourceAdaptorImpl()
{
}

// The three scene calls do nothing: saveTo() takes the pages from the main view at the moment of
// saving, so no list is kept here.
void LmSourceAdaptorImpl::addScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

void LmSourceAdaptorImpl::removeScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

void LmSourceAdaptorImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    Q_UNUSED(scene)
}

// The Export menu's entries (lesson, pictures, PDF), titled in the board's
// language and again after every switch; the teaching board's entries are
// padded and say that its ink is not exported.
void LmSourceAdaptorImpl::fillExportMenu(QMenu* menu, bool classing)
{
    menu->setObjectName(QStringLiteral("exportMenu"));
    // The entries start without text; the language callback below fills it in.
    QAction* course = menu->addAction(QString(), this, &LmSourceAdaptorImpl::exportLmba, QKeySequence());
    QAction* images = menu->addAction(QString(), this, &LmSourceAdaptorImpl::exportImage, QKeySequence());
    QAction* pdf = menu->addAction(QString(), this, &LmSourceAdaptorImpl::exportPdf, QKeySequence());
    course->setObjectName(QStringLiteral("exportCourse"));
    images->setObjectName(QStringLiteral("exportImages"));
    pdf->setObjectName(QStringLiteral("exportPdf"));
    lmOnLanguageChange(menu, [menu, course, images, pdf, classing] {
        // With classing set the picture entry reads "  Images  ", otherwise plain "Images".
        const QString pad = classing ? QStringLiteral("  ") : QString();
        menu->setTitle(tr("Export"));
        course->setText(pad + tr("Course") + (classing ? tr("(no blackboard writing)") : QString()) + pad);
        images->setText(pad + tr("Images") + pad);
        pdf->setText(pad + tr("Pdf File") + pad);
    });
}

// Builds the controls for the scenario the controller reports. The answer is true even when a
// window or tool is missing or the scenario is another one; in those cases controls are simply not
// added.
bool LmSourceAdaptorImpl::initInterface()
{
    LmMainController* controller = LmMainController::getInstance();
    if (!controller)
        return true;
    const int scenario = controller->getScenarioType();
    if (scenario == LmScenarioClassing) {
        LmMainWidget* main = controller->mainWidget();
        LmBoardTool* tool = main ? main->getBoardTool() : nullptr;
        if (!tool)
            return true;
        QIcon icon;
        icon.addFile(QStringLiteral(":/LmSourceAdaptor/res/imgs/menu_export.svg"), QSize(21, 21), QIcon::Normal, QIcon::Off);
        icon.addFile(QStringLiteral(":/LmSourceAdaptor/res/imgs/menu_export_pressed.svg"), QSize(21, 21), QIcon::Active,
                     QIcon::Off);
        QMenu* menu = tool->addMenu(2, icon, QString());
        if (menu)
            fillExportMenu(menu, true);
        QIcon shareIcon;
        shareIcon.addFile(QStringLiteral(":/LmSourceAdaptor/res/imgs/menu_share.svg"), QSize(20, 23), QIcon::Normal,
                          QIcon::Off);
        shareIcon.addFile(QStringLiteral(":/LmSourceAdaptor/res/imgs/menu_share_pressed.svg"), QSize(20, 23),
                          QIcon::Active, QIcon::Off);
        auto* shareAction = new QAction(shareIcon, QString(), this);
        shareAction->setObjectName(QStringLiteral("shareAction"));
        lmOnLanguageChange(shareAction, [shareAction] { shareAction->setText(tr("Share")); });
        tool->addMenuAction(3, shareAction);
        // The action belongs to this object, not to the window, so it can outlive it. The guarded
        // pointer turns a late click into a log entry without a dialog.
        QPointer<QWidget> window = main;
        connect(shareAction, &QAction::triggered, this, [this, window] {
            LmMainController::getInstance()->uploadNormalLog(101105001, QJsonObject());
            if (window)
                share(window, false);
        });
    } else if (scenario == LmScenarioPrepare) {
        LmPrepareMainUI* prepare = controller->prepareMainWidget();
        if (!prepare)
            return true;
        if (QMenu* menu = prepare->addMenu(3, QString()))
            fillExportMenu(menu, false);
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("shareButton"));
        lmOnLanguageChange(button, [button] { button->setToolTip(QObject::tr("shareQR")); });
        button->setFixedSize(28, 28);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{border:none;image:url(:/LmSourceAdaptor/res/imgs/btnShare.svg);border-radius:3px;"
            "padding-left:6px;padding-right:6px;}"
            "QPushButton:pressed{border:none;image:url(:/LmSourceAdaptor/res/imgs/btnShare.svg);border-radius:3px;"
            "padding-left:6px;padding-right:6px;background:#E4E6EB;}"));
        prepare->addToolbarButton(true, 13, button);
        // Here the window is looked up at the time of the click instead of being remembered. The
        // dialog is shown with the window dimmed, unlike on the teaching board.
        connect(button, &QPushButton::clicked, this, [this] {
            LmMainController* c = LmMainController::getInstance();
            c->uploadNormalLog(100105001, QJsonObject());
            if (QWidget* window = c->prepareMainWidget())
                share(window, true);
        });
    }
    return true;
}

// Runs the share dialog to its end. The export service is handed over before start(), and
// closeDialog() follows the event loop whether or not showDialog() was called.
void LmSourceAdaptorImpl::share(QWidget* window, bool dimWindow)
{
    LmShareDialog dialog(window);
    dialog.setExportService(m_export);
    dialog.start();
    if (dimWindow)
        dialog.showDialog();
    LmDialogHelper::execDialog(&dialog);
    dialog.closeDialog();
}

void LmSourceAdaptorImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QString::fromLatin1(kTranslationPrefix) + language);
}

void LmSourceAdaptorImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QString::fromLatin1(kTranslationPrefix) + first,
                                                      QString::fromLatin1(kTranslationPrefix) + second);
}

// Picks a command by the event's title; other topics and titles are ignored. Both save titles lead
// to saveLesson(), which can write without asking for a name, while "save as" goes to the method
// that asks for one.
void LmSourceAdaptorImpl::handleEvent(const ctkEvent& event)
{
    if (event.getTopic() != QLatin1String(LmBus::Topic::Controller))
        return;
    const QString title = event.getProperty(LmBus::Key::Title).toString();
    // Never run inside the event delivery (which may be on another thread):
    // the command runs on the GUI thread that owns this object.
    if (title == QLatin1String(LmBus::Title::DocumentSave) || title == QLatin1String(LmBus::Title::LocalDocumentSave))
        lmRunOnGuiThread(this, [this] { saveLesson(); });
    else if (title == QLatin1String(LmBus::Title::DocumentSaveAs))
        lmRunOnGuiThread(this, [this] { exportLmbaSaveAs(); });
}

// Asks for a folder and exports the pages as pictures into a subfolder named after the document.
// Choosing /home/u for a document called Algebra gives "/home/u/White board picture/Algebra", with
// the middle name in the current language.
void LmSourceAdaptorImpl::exportImage()
{
    if (!m_export)
        return;
    LmMainController* controller = LmMainController::getInstance();
    const QString pictures = tr("White board picture");
    // The dialog starts in the folder last used.
    QString folder = LmDialogHelper::getExistingDirectory(nullptr, tr("Save Images"), QString());
    if (folder.isEmpty())
        return;
    // Someone who picks the picture folder of an earlier export does not get a second one nested
    // inside it.
    if (!folder.endsWith(pictures))
        folder += QLatin1Char('/') + pictures;
    // The document name comes from outside: it names one folder, never a path.
    folder += QLatin1Char('/') + LmShareDialog::safePathName(controller->getDocumentName());
    QDir().mkpath(folder);
    // Target and folder are the same here, since the pictures lie directly in it; a PDF passes its
    // file and the folder around it.
    runExport(true, folder, folder, tr("Export Image"), tr("Export Image to local"), &LmSourceAdaptorImpl::exportImage);
}

void LmSourceAdaptorImpl::exportPdf()
{
    if (!m_export)
        return;
    LmMainController* controller = LmMainController::getInstance();
    // A name only: the dialog starts in the folder last used.
    const QString proposed = LmShareDialog::safePathName(controller->getDocumentName()) + QStringLiteral(".pdf");
    const QString path =
        lmAskSaveFileName(m_context, tr("Save Pdf File"), proposed, tr("Pdf File( *.pdf)"), true).trimmed();
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        QPointer<LmSourceAdaptorImpl> self(this);
        const int answer = LmSourceAdaptorDialog::question(
            nullptr, tr("Export the courseware"),
            tr("A file with the same name already exists. Do you want to overwrite it?"), true, true);
        // The question ran an event loop, in which this object may have been deleted or the
        // service withdrawn. self is tested before m_export, because reading a member of a deleted
        // object would be invalid.
        if (answer == 0 || !self || !m_export)
            return;
    }
    runExport(false, path, QFileInfo(path).absolutePath(), tr("Export Pdf"), tr("Export Pdf to local"),
              &LmSourceAdaptorImpl::exportPdf);
}

// Shared run of the picture and PDF exports: progress dialog first, then a result dialog with the
// outcome. A result of 1 is success, 2 returns without a result dialog, and other values are shown
// as a failure with the service's error text. The again argument is the export method to call when
// the user retries, so a retry asks for the place anew.
void LmSourceAdaptorImpl::runExport(bool pictures, const QString& target, const QString& folder, const QString& title,
                                    const QString& content, void (LmSourceAdaptorImpl::*again)())
{
    QPointer<LmSourceAdaptorImpl> self(this);
    int result = 0;
    {
        // The inner block destroys the progress dialog before the result dialog is created.
        LmExportProcessDialog progress;
        progress.adoptParent(LmMainController::getInstance()->scenarioWindow());
        progress.setExport(m_export, target);
        progress.setTitle(title);
        progress.setContent(content);
        result = progress.run(pictures, false);
    }
    if (result == 2 || !self)
        return;
    LmExportResultDialog done;
    done.adoptParent(LmMainController::getInstance()->scenarioWindow());
    done.setExportResult(result == 1, result == 1 ? tr("has been exported") : tr("Failed"));
    if (result != 1)
        done.setFailureCause(m_export->errorString());
    done.setFilePath(folder);
    // Queued, so that the new export, which opens dialogs of its own, does not start inside the
    // result dialog's signal.
    connect(&done, &LmExportResultDialog::retry, this, again, Qt::QueuedConnection);
    done.show();
    done.showDialog();
    done.exec();
    done.closeDialog();
}

void LmSourceAdaptorImpl::exportLmba()
{
    if (!m_export) {
        qWarning() << "LmSourceAdaptorImpl: no export service, the lesson is not saved";
        return;
    }
    const QString path = lmAskSaveFileName(m_context, tr("Save Source File"), LmExportImpl::proposedLessonPath(),
                                           m_export->saveFileFilter(), true);
    if (path.isEmpty())
        return;
    saveTo(path);
}

void LmSourceAdaptorImpl::saveLesson()
{
    // A lesson that has its own file (opened from it, or saved or saved as
    // before) is written back to that file; the teacher is asked for a
    // name only when there is none yet. The export menu always asks.
    const QString own = LmMainController::getInstance()->getLocalFilePath();
    // The suffix test is case-sensitive: "a.lmba" is written back, while "a.LMBA" leads to the
    // question for a name. A missing service also goes to exportLmba(), which logs it and returns.
    if (!m_export || own.isEmpty() || !own.endsWith(QLatin1String(".lmba"))) {
        exportLmba();
        return;
    }
    // The lesson replaces its own file, so the question about overwriting is left out.
    saveTo(own, false);
}

void LmSourceAdaptorImpl::exportLmbaSaveAs()
{
    LmMainController* controller = LmMainController::getInstance();
    // A lesson without a file has nothing to be saved apart from, so this becomes a first save.
    if (controller->getLocalFilePath().isEmpty()) {
        exportLmba();
        return;
    }
    if (!m_export)
        return;
    const QString path = lmAskSaveFileName(m_context, tr("Save Source File"), LmExportImpl::proposedLessonPath(),
                                           m_export->saveFileFilter(), true);
    if (path.isEmpty())
        return;
    saveTo(path);
}

// Writes the lesson to one file: settle the path, ask what must be asked, write, then update the
// controller. It answers false both when the user declines and when writing fails; a decline
// happens before the loading display and leaves the lesson's state alone. On success the document
// takes the file's name without its last suffix, so "unit.1.lmba" becomes "unit.1".
bool LmSourceAdaptorImpl::saveTo(const QString& answer, bool askBeforeReplacing)
{
    // The suffix is settled before the existence check, so the question concerns the very file
    // that will be written.
    const QString path = LmExportImpl::withLessonSuffix(answer);
    QPointer<LmSourceAdaptorImpl> self(this);
    LmMainController* controller = LmMainController::getInstance();
    const int scenario = controller->getScenarioType();
    if (askBeforeReplacing && QFileInfo::exists(path)) {
        QWidget* parent = nullptr;
        if (scenario == LmScenarioClassing || scenario == LmScenarioPrepare)
            parent = controller->scenarioWindow();
        AskDlg ask(parent);
        ask.initUI(QObject::tr("The file already exists. Do you want to replace it?"), QObject::tr("cancel"),
                   QObject::tr("ok"));
        ask.setCloseBtnVisible(true);
        ask.showDialog();
        const int answer = ask.exec();
        ask.closeDialog();
        // Cancelling and closing the box both stop the save; the file on disk has not been touched
        // yet.
        if (answer == AskDlg::Cancel || answer == AskDlg::Close || !self || !m_export)
            return false;
    }
    // An item shown in part whose shown part was edited in a way that cannot
    // keep the rest: the teacher says first whether to save it as shown.
    if (LmGraphicsView* view = controller->mainView()) {
        QList<QGraphicsScene*> pages;
        // Pages not built yet hold nothing changed.
        for (LmGraphicsScene* page : view->sceneListAsListed())
            pages << page;
        // The check comes before anything is written, so declining leaves the existing file as it
        // was.
        const QStringList dropped = LmPageCoreXml::droppedBySave(pages, controller->getResourceDirPath());
        if (!dropped.isEmpty()) {
            QWidget* parent = nullptr;
            if (scenario == LmScenarioClassing || scenario == LmScenarioPrepare)
                parent = controller->scenarioWindow();
            AskDlg ask(parent);
            // Just the first message is shown, even if several items are affected; the answer then
            // holds for the whole save.
            ask.initUI(tr("%1 It was changed: this save keeps only what it shows. Save it as it is shown?")
                           .arg(dropped.first()),
                       QObject::tr("cancel"), QObject::tr("ok"));
            ask.setCloseBtnVisible(true);
            ask.showDialog();
            const int answer = ask.exec();
            ask.closeDialog();
            // Stricter than the question above: anything but a clear Ok keeps the lesson unsaved.
            if (answer != AskDlg::Ok || !self || !m_export)
                return false;
        }
    }
    // No return stands between this and the matching call that ends the loading display, so a
    // failed save takes it down too. Keep it that way when adding steps.
    controller->showLoading(true, tr("lmba saveing"));
    bool ok = false;
    if (scenario == LmScenarioClassing) {
        const QString cache = LmFileSystemUtils::searchPathFolder(QStringLiteral("lmCachePath"));
        // A fresh UUID, 32 hex digits without braces or dashes, keeps the working folders of
        // separate saves apart.
        const QString folder = cache + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
        // Claimed before the export writes into it and released after its removal, so the claim
        // covers the folder's whole life.
        LmLeftovers::claimFolder(folder);
        // On the teaching board the lesson is first written out as a folder, then packed together
        // with the resource folder. The chain stops at the first failure, and without a cache
        // folder neither step runs.
        ok = !cache.isEmpty() && m_export->exportDir(folder)
            && m_export->exportFolder(path, folder, LmFileSystemUtils::searchPathFolder(QStringLiteral("lmResPath")),
                                      QStringLiteral(".lmba"));
        // The folder only served this save, whatever came of it.
        if (!cache.isEmpty()) {
            QDir(folder).removeRecursively();
            LmLeftovers::releaseFolder(folder);
        }
    } else {
        // Outside the teaching board the service writes the file in one call, without a working
        // folder here.
        ok = m_export->exportFile(path, QStringLiteral(".lmba"));
    }
    controller->showLoading(false, QString());
    if (ok) {
        controller->showLmToast(tr("lmba save success"));
        // The lesson is this file now, as written; the other boards that
        // show it are told.
        controller->lessonWritten(path);
        // The lesson is now this file: the window title shows its name.
        controller->setDocumentName(QFileInfo(path).completeBaseName());
        // Only a real save of a local lesson clears the mark; a failed one
        // keeps it, so the user is still asked before closing.
        if (!controller->isCloudDocument())
            controller->setModified(false);
    } else {
        // The toast says why, so the teacher can choose another place.
        const QString cause = m_export->errorString();
        qWarning() << "LmSourceAdaptorImpl: save failed" << path << cause;
        // With a cause the toast reads like "lmba save failed: disk full"; without one the bare
        // text avoids a dangling colon. The document name, file and modified mark stay as they
        // were.
        controller->showLmToast(cause.isEmpty() ? tr("lmba save failed")
                                                : tr("lmba save failed") + QStringLiteral(": ") + cause);
    }
    return ok;
}
