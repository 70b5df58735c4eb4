/*
 * Builds three dialogs around a save or export: one runs the job, one asks what to save before
 * closing, one shows the outcome. Buttons reach their slots through object names, so each
 * constructor names its children first and calls connectSlotsByName() last. In the process dialog
 * setExport() has to come before run(), which starts exportStep() from a timer inside the modal
 * loop and returns a code kept apart from accept() and reject(). The other two dialogs hold the
 * choice or the outcome, which the caller reads back or receives as signals.
 */
#include "LmExportDialogs.h"

#include "LmExportImpl.h"
#include "TwFramelessHelper.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The #backWidget selector limits the border and background to the panel itself; a bare rule would
// also be applied to the labels and buttons inside it.
const char kPanelStyle[] = "#backWidget{background:white;border:1px solid #EEEEEE;border-radius:6px;}";
const char kButtonStyle[] =
    "QPushButton{background:white;border:1px solid #DE6F6F;color:#DE6F6F;border-radius:5px;font-size:16px;}"
    "QPushButton:hover{background:#DE6F6F;color:white;}"
    "QPushButton:disabled{border:1px solid #666666;color:#666666;}";

// The frameless white panel every export dialog is drawn on.
QWidget* makePanel(QDialog* dialog, const QSize& size)
{
    dialog->setFixedSize(size);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    // Without a translucent window the corners outside the panel's 6px radius would be painted as
    // an opaque square.
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    auto* frameless = new TwFramelessHelper(dialog);
    frameless->activateOn(dialog);
    frameless->setWidgetMovable(true);
    frameless->setWidgetResizable(false);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(dialog);
    // Must stay equal to the selector in kPanelStyle, or the panel loses its background and
    // border.
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QString::fromLatin1(kPanelStyle));
    outer->addWidget(back);
    return back;
}

// The name is more than a label: connectSlotsByName() uses it to find on_<name>_clicked() in the
// dialog, so a changed name silently disconnects the button.
QPushButton* makeCloseButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(14, 14);
    button->setIcon(QIcon(QStringLiteral(":/LmSourceAdaptor/res/imgs/icon_close.svg")));
    button->setFlat(true);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QString& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}
}

// ---------------------------------------------------------------- progress

LmExportProcessDialog::LmExportProcessDialog(QWidget* parent) : LmDialog(parent)
{
    QWidget* back = makePanel(this, QSize(424, 284));
    auto* layout = new QVBoxLayout(back);
    auto* header = new QHBoxLayout;
    m_title = makeLabel(back, QStringLiteral("titleLabel"), tr("保存课件"),
                        QStringLiteral("font-size:18px;color:rgb(51,51,51);"));
    m_closeButton = makeCloseButton(back, QStringLiteral("closeButton"));
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_closeButton);
    layout->addLayout(header);
    m_content = makeLabel(back, QStringLiteral("contentLabel"), tr("正在保存至本地"),
                          QStringLiteral("font-size:16px;"));
    layout->addWidget(m_content, 0, Qt::AlignHCenter);
    m_bar = new QProgressBar(back);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setFixedSize(342, 12);
    // Equal minimum and maximum put QProgressBar in its busy state. The bar therefore shows
    // activity, not a share of the work, and setProcess() does not move it.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{border:1px solid #DE6F6F;}"
                                        "QProgressBar::chunk{background:#DE6F6F;}"));
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_progressLabel = makeLabel(back, QStringLiteral("progressLabel"), QStringLiteral("%1"),
                                QStringLiteral("font-size:14px;color:#666666;"));
    m_progressLabel->hide();
    layout->addWidget(m_progressLabel, 0, Qt::AlignHCenter);
    m_cancelButton = new QPushButton(tr("取消"), back);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFixedSize(120, 40);
    m_cancelButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-radius:5px;border:1px solid #DE6F6F;color:#DE6F6F;font-size:16px;background:white;}"));
    layout->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    // Has to follow the creation of the buttons, because it searches the existing children by
    // object name: closeButton is tied to on_closeButton_clicked(), cancelButton to
    // on_cancelButton_clicked().
    QMetaObject::connectSlotsByName(this);
}

LmExportProcessDialog::~LmExportProcessDialog()
{
}

void LmExportProcessDialog::showEvent(QShowEvent* event)
{
    // Not centred over the parent: the window keeps the place it was given.
    QWidget::showEvent(event);
}

void LmExportProcessDialog::setExport(LmExportImpl* exportService, const QString& path)
{
    // The previous service is detached first; otherwise its progress signals could still close
    // this dialog during a later run with another service.
    if (m_exportService)
        disconnect(m_exportService, nullptr, this, nullptr);
    m_exportService = exportService;
    // Read as a folder when run() is asked for pictures and as a file name otherwise, so the path
    // has to suit the mode of the next run().
    m_path = path;
    if (exportService)
        connect(exportService, &LmExportImpl::progress, this, &LmExportProcessDialog::setProcess);
}

void LmExportProcessDialog::setTitle(const QString& text)
{
    m_title->setText(text);
}

void LmExportProcessDialog::setContent(const QString& text)
{
    m_content->setText(text);
}

// Returns m_result, not the value of exec(). The state of an earlier run is cleared first, so the
// same dialog can be run again, for instance after a retry.
int LmExportProcessDialog::run(bool pictures, bool syncCloud)
{
    m_cancelled = false;
    m_syncCloud = false;
    m_stepStarted = false;
    m_pictures = pictures;
    m_requestCloud = syncCloud;
    m_exportSucceeded = true;
    m_uploadSucceeded = true;
    m_result = 1;
    // Fails at once without showing the dialog. uploadSucceeded() still answers true here, as no
    // upload was tried.
    if (!m_exportService) {
        m_exportSucceeded = false;
        m_result = 0;
        return m_result;
    }
    // Delays the work until exec() has started its event loop, so the dialog can appear before the
    // export occupies the GUI thread. Called directly here, the export would run before the window
    // is shown.
    QTimer::singleShot(50, this, [this]() { exportStep(); });
    exec();
    // A modal run answered without an event loop (or closed early by the
    // last progress step) must still do the work before its result counts.
    if (!m_stepStarted)
        exportStep();
    return m_result;
}

void LmExportProcessDialog::exportStep()
{
    // Both the timer and the fallback in run() lead here. The flag lets the first call do the work
    // and turns the other into a no-op, so one run does not export twice.
    if (m_stepStarted)
        return;
    m_stepStarted = true;
    // Reached when the user cancels before the timer fires: exec() returns, run() calls this step
    // itself, and the result becomes 2 without the service being asked to export.
    if (m_cancelled) {
        m_result = 2;
        return;
    }
    if (m_pictures)
        m_exportSucceeded = m_exportService && m_exportService->exportImages(m_path, QStringLiteral("png"));
    else
        m_exportSucceeded = m_exportService && m_exportService->exportFile(m_path, QStringLiteral(".lmba"));
    // Raised only after the export call has returned. Until then cancelRun() sees false and
    // cancels just the export; from here on it also calls cancelCloud().
    m_syncCloud = m_requestCloud;
    bool ok = m_exportSucceeded;
    if (m_syncCloud && !m_cancelled) {
        // A failed export is never uploaded: the cloud would get a stale or
        // missing file and report it as saved.
        m_uploadSucceeded = m_exportSucceeded && m_exportService && m_exportService->exportCloud(m_path);
        // The upload flag already includes the export: if the export fails, m_uploadSucceeded
        // becomes false without a call to exportCloud(), ok is false and the result is 0. Without
        // a cloud request ok keeps the export's own outcome.
        ok = m_uploadSucceeded;
    }
    // Cancelling is tested before success, so a run whose file was completed just as the user
    // cancelled still answers 2 and not 1.
    if (m_cancelled) {
        m_result = 2;
        reject();
    } else if (ok) {
        m_result = 1;
        accept();
    } else {
        m_result = 0;
        reject();
    }
}

void LmExportProcessDialog::setProcess(int current, int total)
{
    // Closes the dialog on the last step, for example at 3 of 3, but also at 0 of 0. It leaves
    // m_result alone: the signal can arrive while exportStep() is still working, and that step
    // decides the final code afterwards.
    if (current == total)
        accept();
}

void LmExportProcessDialog::cancelRun()
{
    // Set before the service is told to stop, so that an exportStep() still in progress finds the
    // flag when its call returns, skips the upload if that has not begun, and keeps the result at
    // 2.
    m_cancelled = true;
    m_result = 2;
    // The service is held by a guarded pointer, which turns null if the object is deleted; the
    // dialog must still close in that case.
    if (m_exportService) {
        m_exportService->cancel();
        if (m_syncCloud)
            m_exportService->cancelCloud(m_path);
    }
    reject();
    // Sent after the dialog has been rejected, so a directly connected receiver finds it already
    // closed.
    emit cancelExport();
}

void LmExportProcessDialog::on_closeButton_clicked()
{
    cancelRun();
}

void LmExportProcessDialog::on_cancelButton_clicked()
{
    cancelRun();
}

// ---------------------------------------------------------------- quit

LmExportQuitDialog::LmExportQuitDialog(QWidget* parent) : LmDialog(parent)
{
    // Done before the dialog is first shown, since setWindowFlags() hides a widget that is already
    // visible.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QWidget* back = makePanel(this, QSize(424, 284));
    auto* layout = new QVBoxLayout(back);
    auto* header = new QHBoxLayout;
    header->addWidget(makeLabel(back, QStringLiteral("label"), tr("保存课件"),
                                QStringLiteral("font-size:18px;")));
    header->addStretch();
    // This is the cross in the header, which rejects the dialog. The button named closeButton_2
    // below accepts it and means closing without saving, so the two names must not be swapped.
    header->addWidget(makeCloseButton(back, QStringLiteral("closeButton")));
    layout->addLayout(header);
    layout->addWidget(makeLabel(back, QStringLiteral("label_2"), tr("课件已发生更改，您想"),
                                QStringLiteral("font-size:16px;color:#666666;")));
    const QString boxStyle = QStringLiteral(
        "QCheckBox::indicator:unchecked{image:url(:/LmSourceAdaptor/res/imgs/icon_uncheck.svg);}"
        "QCheckBox::indicator:checked{image:url(:/LmSourceAdaptor/res/imgs/icon_checked.svg);}"
        "QCheckBox:disabled{color:#999999;}");
    m_cloudBox = new QCheckBox(tr("同步至云课件"), back);
    m_cloudBox->setObjectName(QStringLiteral("cloudBox"));
    m_cloudBox->setStyleSheet(boxStyle);
    m_localeBox = new QCheckBox(tr("保存本地"), back);
    m_localeBox->setObjectName(QStringLiteral("localeBox"));
    m_localeBox->setStyleSheet(boxStyle);
    // Ticked before the slots are connected. An earlier connection would run updateSaveButton()
    // while m_saveButton has not been created yet. The save button starts enabled, which matches
    // this ticked box.
    m_localeBox->setChecked(true);
    layout->addWidget(m_cloudBox);
    layout->addWidget(m_localeBox);
    auto* buttons = new QHBoxLayout;
    m_saveButton = new QPushButton(tr("保存后关闭"), back);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* closeDirectly = new QPushButton(tr("直接关闭"), back);
    closeDirectly->setObjectName(QStringLiteral("closeButton_2"));
    for (QPushButton* b : {m_saveButton, closeDirectly}) {
        b->setFixedSize(120, 40);
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

LmExportQuitDialog::~LmExportQuitDialog()
{
}

// Disabling the box does not clear its tick, so enabling it again brings back the user's earlier
// choice.
void LmExportQuitDialog::setCloudEnabled(bool enabled)
{
    m_cloudBox->setEnabled(enabled);
}

bool LmExportQuitDialog::isCloud() const
{
    // A tick on a disabled box does not count: ticked but disabled gives false, so the caller does
    // not start an upload while the cloud is switched off.
    return m_cloudBox->isChecked() && m_cloudBox->isEnabled();
}

bool LmExportQuitDialog::isLocal() const
{
    return m_localeBox->isChecked();
}

void LmExportQuitDialog::on_saveButton_clicked()
{
    // Saving and closing directly both accept the dialog, so an accepted result alone does not
    // tell them apart; the caller has to read isCloseDirectly() too.
    m_closeDirectly = false;
    accept();
}

void LmExportQuitDialog::on_closeButton_2_clicked()
{
    m_closeDirectly = true;
    accept();
}

void LmExportQuitDialog::on_closeButton_clicked()
{
    // Rejecting leaves m_closeDirectly as it was, so that flag has a meaning only after the dialog
    // was accepted.
    reject();
}

void LmExportQuitDialog::on_localeBox_stateChanged(int state)
{
    Q_UNUSED(state)
    updateSaveButton();
}

void LmExportQuitDialog::on_cloudBox_stateChanged(int state)
{
    Q_UNUSED(state)
    updateSaveButton();
}

void LmExportQuitDialog::updateSaveButton()
{
    // With both boxes unticked there is no target to save to, so the save button is greyed out
    // while the direct close remains usable.
    m_saveButton->setEnabled(m_localeBox->isChecked() || m_cloudBox->isChecked());
}

// ---------------------------------------------------------------- result

LmExportResultDialog::LmExportResultDialog(QWidget* parent) : LmDialog(parent)
{
    QWidget* back = makePanel(this, QSize(320, 210));
    auto* layout = new QVBoxLayout(back);
    auto* header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(makeCloseButton(back, QStringLiteral("closeButton")));
    layout->addLayout(header);
    m_stack = new QStackedWidget(back);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack);
    const QString linkStyle = QStringLiteral("QPushButton{border:none;color:#EF797E;text-decoration:underline;}");
    // Makes the round status mark of a page. It is checkable so that setExportResult() can switch
    // its state; no slot in this dialog is tied to a click on it.
    auto makeResultButton = [](QWidget* parent, const QString& name, const QString& icon) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setFixedSize(44, 44);
        b->setCheckable(true);
        b->setIcon(QIcon(icon));
        b->setFlat(true);
        return b;
    };
    const QString okIcon = QStringLiteral(":/LmSourceAdaptor/res/imgs/icon_ok.svg");

    // The pages are later selected by widget pointer, not by index, so the order in which they are
    // added to the stack does not matter.
    m_localPage = new QWidget(m_stack);
    m_localPage->setObjectName(QStringLiteral("localPage"));
    auto* l1 = new QVBoxLayout(m_localPage);
    m_resultButton = makeResultButton(m_localPage, QStringLiteral("resultButton"), okIcon);
    l1->addWidget(m_resultButton, 0, Qt::AlignHCenter);
    m_contentLabel = makeLabel(m_localPage, QStringLiteral("contentLabel"), tr("已导出"),
                               QStringLiteral("font-size:16px;"));
    l1->addWidget(m_contentLabel, 0, Qt::AlignHCenter);
    auto* open = new QPushButton(tr("打开文件所在文件夹"), m_localPage);
    open->setObjectName(QStringLiteral("openButton"));
    open->setStyleSheet(linkStyle);
    l1->addWidget(open, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_localPage);

    m_quitPage = new QWidget(m_stack);
    m_quitPage->setObjectName(QStringLiteral("quitPage"));
    auto* l2 = new QVBoxLayout(m_quitPage);
    l2->addWidget(makeResultButton(m_quitPage, QStringLiteral("resultButton_2"), okIcon), 0, Qt::AlignHCenter);
    // The local and the cloud line each get their own container, so setSaveResult() can hide a
    // whole line, text and link together, with one call.
    m_localSaveWidget = new QWidget(m_quitPage);
    m_localSaveWidget->setObjectName(QStringLiteral("localSaveWidget"));
    auto* ls = new QHBoxLayout(m_localSaveWidget);
    ls->addWidget(makeLabel(m_localSaveWidget, QStringLiteral("contentLabel_2"), tr("已保存"),
                            QStringLiteral("font-size:16px;")));
    auto* openLocal = new QPushButton(tr("打开文件所在文件夹"), m_localSaveWidget);
    openLocal->setObjectName(QStringLiteral("openLocalButton"));
    openLocal->setStyleSheet(linkStyle);
    ls->addWidget(openLocal);
    l2->addWidget(m_localSaveWidget);
    m_cloudWidget = new QWidget(m_quitPage);
    m_cloudWidget->setObjectName(QStringLiteral("cloudWidget"));
    auto* cs = new QHBoxLayout(m_cloudWidget);
    const QString small = QStringLiteral("font-size:14px;color:#333333;");
    // The sentence is split into label, button and label so that the link can stand in the middle
    // of it; the three parts have to stay in this order to read properly.
    cs->addWidget(makeLabel(m_cloudWidget, QStringLiteral("label"), tr("已同步至我的云课件，可在云课件"), small));
    auto* openCloudButton = new QPushButton(tr("云课件"), m_cloudWidget);
    openCloudButton->setObjectName(QStringLiteral("openCloudButton"));
    openCloudButton->setStyleSheet(linkStyle);
    cs->addWidget(openCloudButton);
    cs->addWidget(makeLabel(m_cloudWidget, QStringLiteral("label_2"), tr("内查看"), small));
    l2->addWidget(m_cloudWidget);
    m_stack->addWidget(m_quitPage);

    m_failedPage = new QWidget(m_stack);
    m_failedPage->setObjectName(QStringLiteral("failedPage"));
    auto* l3 = new QVBoxLayout(m_failedPage);
    l3->addWidget(makeResultButton(m_failedPage, QStringLiteral("resultButton_3"),
                                   QStringLiteral(":/LmSourceAdaptor/res/imgs/icon_save_failed.svg")),
                  0, Qt::AlignHCenter);
    m_resultLabel = makeLabel(m_failedPage, QStringLiteral("resultLabel"), tr("保存失败"),
                              QStringLiteral("font-size:16px;"));
    l3->addWidget(m_resultLabel, 0, Qt::AlignHCenter);
    m_causeLabel = makeLabel(m_failedPage, QStringLiteral("causeLabel"), QString(),
                             QStringLiteral("font-size:13px;color:#666666;"));
    m_causeLabel->setWordWrap(true);
    m_causeLabel->setAlignment(Qt::AlignCenter);
    // The cause is shown literally. With the default automatic format, a message or path
    // containing something like <b> could be taken for rich text.
    m_causeLabel->setTextFormat(Qt::PlainText);
    // Stays hidden until setFailureCause() supplies a text, so that a failure without a known
    // cause leaves no empty gap.
    m_causeLabel->hide();
    l3->addWidget(m_causeLabel);
    auto* retryButton = new QPushButton(tr("重试"), m_failedPage);
    retryButton->setObjectName(QStringLiteral("retryButton"));
    retryButton->setFixedSize(120, 40);
    retryButton->setStyleSheet(QString::fromLatin1(kButtonStyle));
    l3->addWidget(retryButton, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_failedPage);
    QMetaObject::connectSlotsByName(this);
}

LmExportResultDialog::~LmExportResultDialog()
{
}

// Fills the success page first and switches to the failure page only if ok is false. The given
// text belongs to the success page, so after a failure the reason has to be passed through
// setFailureCause().
void LmExportResultDialog::setExportResult(bool ok, const QString& text)
{
    m_stack->setCurrentWidget(m_localPage);
    m_resultButton->setChecked(!ok);
    m_contentLabel->setText(text);
    if (!ok) {
        m_resultLabel->setText(tr("Export failed"));
        m_stack->setCurrentWidget(m_failedPage);
    }
}

// Chooses the page shown after a save. The two visibility flags affect the success page only: with
// ok true, cloudShown false and localShown true, just the local line and its folder link appear.
void LmExportResultDialog::setSaveResult(bool ok, bool cloudShown, bool localShown)
{
    m_stack->setCurrentWidget(m_quitPage);
    m_cloudWidget->setVisible(cloudShown);
    m_localSaveWidget->setVisible(localShown);
    if (!ok) {
        m_resultLabel->setText(tr("Save failed"));
        m_stack->setCurrentWidget(m_failedPage);
    }
}

void LmExportResultDialog::setFailureCause(const QString& cause)
{
    m_causeLabel->setText(cause);
    // An empty cause hides the label again. The result setters do not touch it, so a reused dialog
    // keeps the previous cause until this is called.
    m_causeLabel->setVisible(!cause.isEmpty());
}

void LmExportResultDialog::setFilePath(const QString& folder)
{
    // Handed to the desktop as it is when a folder link is clicked, so it should name the folder
    // itself and has to be set before the dialog is used.
    m_folder = folder;
}

void LmExportResultDialog::on_openButton_clicked()
{
    // fromLocalFile() is needed for plain paths: parsed as an ordinary URL, the drive letter in
    // C:/boards would be taken for the scheme.
    LmDialogHelper::openUrl(QUrl::fromLocalFile(m_folder));
    reject();
}

void LmExportResultDialog::on_openLocalButton_clicked()
{
    on_openButton_clicked();
}

void LmExportResultDialog::on_closeButton_clicked()
{
    reject();
}

void LmExportResultDialog::on_retryButton_clicked()
{
    // The dialog is closed before retry() goes out, so a directly connected receiver can open the
    // next dialog without this one still on the screen.
    reject();
    emit retry();
}

void LmExportResultDialog::on_openCloudButton_clicked()
{
    // Unlike the folder links, this leaves the dialog open; closing it is up to the receiver or
    // the user.
    emit openCloud();
}
