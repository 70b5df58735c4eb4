/*
 * Asks for a name, writes the board as a ".lmba" file and, if ticked, uploads it. buildForm
 * creates a stack of three pages (form, done, failed), and save picks the page that shows the
 * outcome. Button clicks reach their slots through object names, so the form must exist before
 * connectSlotsByName runs. The show type decides which of the two form buttons saves. A second,
 * separate dialog shows one picture over a dimmed background until it is clicked.
 */
#include "SaveWidget.h"

#include "LmLoadingWidget.h"
#include "LmMExportLmba.h"
#include "LmMemoryBrushObject.h"
#include "LmShareSaveLook.h"
#include "Uploader.h"

#include "LmBus.h"
#include "LmDialogHelper.h"
#include "LmMainController.h"
#include "LmMessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Shared by every SaveWidget; empty stands for the default folder under the desktop.
QString g_saveFolder;

QLabel* label(QWidget* parent, const char* name, const QString& text, int px, const char* color = "#333333")
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("font-size:%1px;color:%2;").arg(px).arg(QLatin1String(color)));
    return l;
}

QLabel* picture(QWidget* parent, const char* name, const char* file)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(48, 48);
    l->setStyleSheet(QStringLiteral("image:url(:/MemoryBoard/images/%1);").arg(QLatin1String(file)));
    return l;
}
} // namespace

void SaveWidget::setSaveFolder(const QString& folder)
{
    g_saveFolder = folder;
}

// Only names the folder; save creates it. Setting an empty folder brings the default back.
QString SaveWidget::saveFolder()
{
    if (!g_saveFolder.isEmpty())
        return g_saveFolder;
    return QStringLiteral("%1/%2")
        .arg(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
             QCoreApplication::translate("SaveWidget", "MemoryBoard"));
}

SaveWidget::SaveWidget(QWidget* parent) : QDialog(parent)
{
    buildForm();
    setShowType(SW_Save);
    m_name->setText(defaultName());
    // Runs after accept and reject alike, so the next showing starts on the form with the sync box
    // unticked. The typed name is kept.
    connect(this, &QDialog::finished, this, [this] {
        m_stack->setCurrentIndex(0);
        m_sync->setChecked(false);
    });
    // Connects by name: a click on "pbOpenDir" reaches on_pbOpenDir_clicked. Renaming an object or
    // a slot alone still compiles, but the click then does nothing.
    QMetaObject::connectSlotsByName(this);
}

SaveWidget::~SaveWidget() = default;

void SaveWidget::buildForm()
{
    setObjectName(QStringLiteral("SaveWidget"));
    resize(444, 317);
    QWidget* panel = LmShareSaveLook::setUp(this, true);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background-color:white;border-radius:6px;}"));
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(10);
    layout->setContentsMargins(18, 15, 18, 18);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 25);
    m_title = label(panel, "lbTitle", tr("Save"), 18);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    m_close = LmShareSaveLook::makeCloseButton(panel);
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);

    // The order of the addWidget calls gives the page numbers 0, 1 and 2 that save, closeEvent and
    // the title's slot rely on.
    m_stack = new QStackedWidget(panel);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("#stackedWidget{background:transparent;}"));

    // Page 0: name, sync box and the two buttons.
    auto* select = new QWidget(m_stack);
    select->setObjectName(QStringLiteral("wdSelect"));
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->setContentsMargins(0, 0, 0, 0);
    m_tip = label(select, "lbTip", tr("Save File?"), 16, "#666666");
    m_tip->setAlignment(Qt::AlignCenter);
    selectLayout->addWidget(m_tip);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label(select, "label_4", tr("文件名称："), 16));
    m_name = new QLineEdit(select);
    m_name->setObjectName(QStringLiteral("leFileName"));
    // The same 16 as in defaultName; the line edit would cut a longer text set by code as well.
    m_name->setMaxLength(16);
    m_name->setFrame(false);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setStyleSheet(QStringLiteral("#leFileName{background:transparent;border:none;"
                                         "border-bottom:1px solid #000000;font-size:16px;color:#333333;}"));
    nameRow->addWidget(m_name, 1);
    selectLayout->addLayout(nameRow);
    m_sync = new QCheckBox(tr("同步至个人空间"), select);
    m_sync->setObjectName(QStringLiteral("checkBox"));
    m_sync->setStyleSheet(LmShareSaveLook::checkBoxStyle(16, "#333333"));
    selectLayout->addWidget(m_sync);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_left = LmShareSaveLook::makeButton(select, QStringLiteral("pbL"), tr("取消"));
    m_right = LmShareSaveLook::makeButton(select, QStringLiteral("pbR"), tr("保存"));
    buttons->addWidget(m_left);
    buttons->addSpacing(20);
    buttons->addWidget(m_right);
    buttons->addStretch();
    selectLayout->addLayout(buttons);
    m_stack->addWidget(select);

    // Page 1: done, the name opens the folder.
    auto* done = new QWidget(m_stack);
    done->setObjectName(QStringLiteral("wdDone"));
    auto* doneLayout = new QVBoxLayout(done);
    doneLayout->addWidget(picture(done, "label_2", "icon_succeed.svg"), 0, Qt::AlignHCenter);
    auto* doneRow = new QHBoxLayout;
    doneRow->addStretch();
    doneRow->addWidget(label(done, "label_5", tr("File Name："), 16));
    m_openDir = new QPushButton(done);
    m_openDir->setObjectName(QStringLiteral("pbOpenDir"));
    m_openDir->setCursor(Qt::PointingHandCursor);
    m_openDir->setStyleSheet(QStringLiteral("#pbOpenDir{border:none;border-bottom:1px solid #DE6F6F;"
                                            "background:transparent;font-size:16px;color:#DE6F6F;text-align:left;}"));
    doneRow->addWidget(m_openDir);
    doneRow->addStretch();
    doneLayout->addLayout(doneRow);
    auto* openTip = label(done, "label_3", tr("Open Dir"), 14);
    openTip->setAlignment(Qt::AlignCenter);
    doneLayout->addWidget(openTip);
    doneLayout->addWidget(LmShareSaveLook::makeButton(done, QStringLiteral("pbOK"), tr("OK")), 0, Qt::AlignHCenter);
    m_stack->addWidget(done);

    // Page 2: failed, with a retry.
    auto* failed = new QWidget(m_stack);
    failed->setObjectName(QStringLiteral("wdFailed"));
    auto* failedLayout = new QVBoxLayout(failed);
    failedLayout->addWidget(picture(failed, "label_7", "icon_failed.svg"), 0, Qt::AlignHCenter);
    m_failedText = label(failed, "label_6", tr("Save Failed"), 14);
    m_failedText->setAlignment(Qt::AlignCenter);
    m_failedText->setWordWrap(true);
    failedLayout->addWidget(m_failedText);
    failedLayout->addWidget(LmShareSaveLook::makeButton(failed, QStringLiteral("pbRetry"), tr("Retry")), 0,
                            Qt::AlignHCenter);
    m_stack->addWidget(failed);
    layout->addWidget(m_stack, 1);
}

// The time stamp has 14 digits and the whole is cut to 16 characters. A translated word of three
// characters leaves room for 13 digits: the last digit of the seconds drops out, and the name
// stays the same for up to ten seconds.
QString SaveWidget::defaultName() const
{
    return (tr("MemoryBoard") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))).left(16);
}

// For SW_Save the left button cancels and the right one saves; for SW_CloseSave the left one saves
// and closes, and the right one closes without saving.
void SaveWidget::setShowType(ShowType type)
{
    m_type = type;
    if (type == SW_CloseSave) {
        m_tip->setVisible(true);
        m_left->setText(tr("Save And Close"));
        m_right->setText(tr("Close"));
    } else {
        m_tip->setVisible(false);
        m_left->setText(tr("Cancel"));
        m_right->setText(tr("Save"));
    }
    // Run again because the button that depends on the name changes with the type. m_type has to
    // be set before this.
    on_leFileName_textChanged(m_name->text());
}

// Checks login and an existing file first, then writes, uploads and shows the result page. True
// means that each requested step succeeded. The early returns come before anything is written and
// leave the current page showing.
bool SaveWidget::save()
{
    const bool sync = m_sync->isChecked();
    // Login is asked for only when syncing without a token; a result other than 0 gives up the
    // whole save, the local file included.
    if (sync && qApp->property(LmBus::AppProperty::Token).toString().isEmpty()
        && LmMainController::getInstance()->showLoginDialog() != 0)
        return false;

    const QString folder = saveFolder();
    const QString path = QDir::toNativeSeparators(
        folder + QLatin1Char('/') + LmShareSaveLook::cleanName(m_name->text()) + QStringLiteral(".lmba"));
    // The default name repeats within ten seconds: never replace a file unasked.
    if (QFileInfo::exists(path)
        && LmMessageDialog::question(this, tr("Save"), tr("A file of this name exists. Replace it?")) == 0)
        return false;

    // Made at the first save and reused afterwards; its geometry is set each time to cover the
    // dialog at its present size.
    if (!m_loading)
        m_loading = new LmLoadingWidget(this);
    m_loading->setGeometry(rect());
    m_loading->show();
    m_loading->raise();
    m_loading->start();
    // Keeps the close button from ending the dialog while the file is written and uploaded.
    m_close->setEnabled(false);

    // The result is not checked here: without the folder the export cannot create its file and
    // reports false.
    QDir().mkpath(folder);
    m_path = path;
    const bool local = LmMemoryBrushObject::instance()->exporter()->compareFile(path);
    // Starts as true, so that a save without sync is judged by the local file alone. The upload
    // runs only after a good local write, as it sends that file.
    bool cloud = true;
    if (local && sync) {
        Uploader uploader;
        cloud = uploader.upload(path, true);
    }

    m_close->setEnabled(true);
    m_loading->stop();
    m_loading->hide();

    // True just for a good file with a failed upload; a failed local write gives false.
    m_uploadFailed = local && !cloud;
    if (local && cloud) {
        m_openDir->setText(m_name->text());
        m_stack->setCurrentIndex(1);
    } else {
        // A good local file stays: only the upload failed, and the page says so.
        m_failedText->setText(local ? tr("Saved; the upload to the personal space failed") : tr("Save Failed"));
        m_stack->setCurrentIndex(2);
        if (!local)
            QDir().remove(path);
    }
    return local && cloud;
}

void SaveWidget::on_pbClose_clicked()
{
    reject();
}

// When saving fails in SW_CloseSave, the dialog stays open on the failed page and the caller gets
// no Accepted.
void SaveWidget::on_pbL_clicked()
{
    if (m_type == SW_Save) {
        reject();
        return;
    }
    if (save())
        accept();
}

// Saving here does not close the dialog: the done or failed page follows, and OK closes it. In
// SW_CloseSave this button accepts without saving, so Accepted tells the caller to go on, not that
// a file was written.
void SaveWidget::on_pbR_clicked()
{
    if (m_type == SW_Save)
        save();
    else
        accept();
}

void SaveWidget::on_pbOK_clicked()
{
    accept();
}

// Goes through the whole save again with the same name and sync choice. After a failed upload the
// local file exists, so the question about replacing it comes up. Success shows the done page, in
// SW_CloseSave too.
void SaveWidget::on_pbRetry_clicked()
{
    save();
}

void SaveWidget::on_pbOpenDir_clicked()
{
    // The folder of the saved file, shown by the desktop's file manager.
    LmDialogHelper::openUrl(QUrl::fromLocalFile(QFileInfo(QDir::fromNativeSeparators(m_path)).absolutePath()));
}

// The result pages carry their own message, so the title is blank there and returns with the form.
void SaveWidget::on_stackedWidget_currentChanged(int index)
{
    m_title->setText(index == 0 ? tr("Save") : QString());
}

// Both buttons are enabled first, since a change of type may have left the other one disabled.
// Then an empty name blocks just the saving button; cancelling or closing stays possible.
void SaveWidget::on_leFileName_textChanged(const QString& text)
{
    m_left->setEnabled(true);
    m_right->setEnabled(true);
    (m_type == SW_Save ? m_right : m_left)->setEnabled(!text.isEmpty());
}

void SaveWidget::closeEvent(QCloseEvent* event)
{
    m_stack->setCurrentIndex(0);
    QDialog::closeEvent(event);
}

// Fills in a name only when the field is empty, so a name typed earlier survives closing and
// reopening.
void SaveWidget::showEvent(QShowEvent* event)
{
    if (m_name->text().isEmpty())
        m_name->setText(defaultName());
    QDialog::showEvent(event);
}

// The dialog itself is translucent and "backWidget" paints the dimming: #80000000 is black with an
// alpha of 128 out of 255, about half.
LmMQRFullDialog::LmMQRFullDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LmMQRFullDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(1045, 647);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#backWidget{background-color:#80000000;}"));
    outer->addWidget(back);
    auto* inner = new QVBoxLayout(back);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(back);
    m_image->setObjectName(QStringLiteral("imgLabel"));
    m_image->setFixedSize(512, 512);
    m_image->setStyleSheet(QStringLiteral("border:4px solid #999999;"));
    // The whole code, quiet zone included, inside the frame.
    m_image->setScaledContents(true);
    inner->addWidget(m_image, 0, Qt::AlignCenter);
}

// A file that cannot be loaded gives a null pixmap and leaves the frame empty. Other sizes are
// stretched to fill the label, so a picture that is not square gets distorted.
void LmMQRFullDialog::setImagePath(const QString& path)
{
    m_image->setPixmap(QPixmap(path));
}

// A press on the picture closes the dialog too: the label and the background widget do not handle
// it, so Qt passes it up to here.
void LmMQRFullDialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    accept();
}
