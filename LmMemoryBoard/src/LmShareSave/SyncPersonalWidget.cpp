/*
 * Exports the board in each ticked format into the "sync" work folder, uploads the result and
 * deletes the local copy again. on_pbExport_clicked() checks the name, stores it in m_cleanName
 * and runs the formats one after another; outputPath() builds the file paths from that member, so
 * it has to be set first. A format that fails adds its label to a shared text and the others still
 * run. One message at the end reports success or names what failed.
 */
#include "SyncPersonalWidget.h"

#include "LmLoadingWidget.h"
#include "LmMExportLmba.h"
#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSaveLook.h"
#include "LmVideoRecord.h"
#include "MToast.h"
#include "Uploader.h"

#include "LmGraphicsView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("font-size:16px;font-weight:400;color:#333333;"));
    return l;
}
} // namespace

SyncPersonalWidget::SyncPersonalWidget(QWidget* parent) : QDialog(parent)
{
    buildForm();
    m_name->setText(tr("MemoryBoard") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    auto* group = new QButtonGroup(this);
    // Formats can be combined, so the group must not be exclusive; it serves to bring the clicks
    // of the four boxes to one handler.
    group->setExclusive(false);
    for (QCheckBox* box : {m_lmba, m_image, m_pdf, m_video})
        group->addButton(box);
    // buttonClicked comes from user clicks and not from setChecked(), so code that changes a box
    // must call updateExport() itself.
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton*) { updateExport(); });
    QMetaObject::connectSlotsByName(this);
}

SyncPersonalWidget::~SyncPersonalWidget() = default;

void SyncPersonalWidget::buildForm()
{
    setObjectName(QStringLiteral("SyncPersonalWidget"));
    setWindowTitle(QStringLiteral("Form"));
    QWidget* panel = LmShareSaveLook::setUp(this, false);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background-color:white;border-radius:6px;}"));
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* title = new QWidget(panel);
    title->setObjectName(QStringLiteral("wdTitle"));
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(20, 15, 20, 9);
    auto* caption = new QLabel(tr("Sync personal space"), title);
    caption->setObjectName(QStringLiteral("label"));
    caption->setStyleSheet(QStringLiteral("font-size:18px;color:#333333;font-weight: 400;"));
    titleRow->addWidget(caption);
    titleRow->addStretch();
    m_close = LmShareSaveLook::makeCloseButton(title);
    titleRow->addWidget(m_close);
    layout->addWidget(title);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(0);
    nameRow->setContentsMargins(44, 35, 40, 17);
    nameRow->addWidget(label(panel, "label_4", tr("File Name:")));
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("leFileName"));
    m_name->setMaxLength(16);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("#leFileName{border:none;border-bottom:1px solid #000000;"
                                         "background:transparent;font-size:16px;color:#333333;}"));
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);

    auto* formatRow = new QHBoxLayout;
    formatRow->addSpacing(44);
    auto* formatLabel = new QVBoxLayout;
    formatLabel->addWidget(label(panel, "label_5", tr("Format：")));
    formatLabel->addStretch();
    formatRow->addLayout(formatLabel);
    formatRow->addSpacing(24);
    // The object names given here are also what the style sheets and connectSlotsByName() go by.
    // Source file and image start ticked, so at least one format is chosen when the dialog opens.
    auto makeBox = [panel](const char* name, const QString& text, bool checked) {
        auto* box = new QCheckBox(text, panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(checked);
        box->setStyleSheet(LmShareSaveLook::checkBoxStyle(16, "#333333"));
        return box;
    };
    auto* first = new QVBoxLayout;
    first->setSpacing(12);
    first->setContentsMargins(0, 0, 50, 0);
    m_lmba = makeBox("cbLMBA", tr("Source File"), true);
    m_pdf = makeBox("cbPDF", tr("PDF"), false);
    first->addWidget(m_lmba);
    first->addWidget(m_pdf);
    formatRow->addLayout(first);
    auto* second = new QVBoxLayout;
    second->setSpacing(12);
    m_image = makeBox("cbImage", tr("Image"), true);
    m_video = makeBox("cbVideo", tr("Video"), false);
    second->addWidget(m_image);
    second->addWidget(m_video);
    formatRow->addLayout(second);
    formatRow->addStretch();
    layout->addLayout(formatRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 40, 0, 40);
    buttonRow->addStretch();
    m_export = LmShareSaveLook::makeButton(panel, QStringLiteral("pbExport"), tr("OK"));
    buttonRow->addWidget(m_export);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    resize(460, 340);
}

void SyncPersonalWidget::updateExport()
{
    m_export->setEnabled(m_lmba->isChecked() || m_image->isChecked() || m_pdf->isChecked() || m_video->isChecked());
}

// Returns the typed name cleaned and trimmed, or an empty string when it can't be used. The dot is
// tested after trimming, so if cleaning leaves " .a" it is refused just as ".a" is.
QString SyncPersonalWidget::fileName(const QString& typed)
{
    const QString clean = LmShareSaveLook::cleanName(typed).trimmed();
    if (clean.isEmpty() || clean.startsWith(QLatin1Char('.')))
        return QString();
    return clean;
}

QString SyncPersonalWidget::outputFolder()
{
    return LmMemoryWorkDir::subDir(QStringLiteral("sync"));
}

// Gives the path of an output in the work folder, or an empty string if there is no folder or no
// name. An empty suffix gives the folder that saveImage() fills with pictures.
QString SyncPersonalWidget::outputPath(const QString& suffix) const
{
    const QString folder = outputFolder();
    if (folder.isEmpty() || m_cleanName.isEmpty())
        return QString();
    // cleanPath() resolves ".." before the comparison. With the folder /w/sync, the name "a" and
    // ".pdf" give /w/sync/a.pdf, while "a/../../b" would give /w/b and be refused. The slash added
    // in the comparison also keeps out a neighbour such as /w/sync2.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + m_cleanName + suffix);
    // Never outside the work folder, whatever the name was.
    if (!path.startsWith(QDir::cleanPath(folder) + QLatin1Char('/')))
        return QString();
    return path;
}

// Shows a short message and keeps its text in m_message; the toast is created at the first message
// and used again for later ones.
void SyncPersonalWidget::say(const QString& text)
{
    m_message = text;
    if (!m_toast)
        m_toast = new MToast(parentWidget());
    m_toast->showToast(text, 3, this);
}

void SyncPersonalWidget::on_pbExport_clicked()
{
    // The button is disabled when nothing is ticked, but the slot can also be called directly.
    if (!m_lmba->isChecked() && !m_image->isChecked() && !m_pdf->isChecked() && !m_video->isChecked())
        return;
    m_cleanName = fileName(m_name->text());
    // The second test also stops the export when the work folder is not available, before the
    // loader appears.
    if (m_cleanName.isEmpty() || outputPath(QString()).isEmpty()) {
        say(tr("Please enter a file name."));
        return;
    }
    if (!m_loading)
        m_loading = new LmLoadingWidget(this);
    m_loading->setGeometry(rect());
    m_loading->show();
    m_loading->raise();
    m_loading->start();
    // Closing by the button is blocked until the chosen formats are done; this function must not
    // return early from here on, or the button would stay disabled and the loader visible.
    m_close->setEnabled(false);

    QString failed;
    if (m_lmba->isChecked()) {
        const QString path = outputPath(QStringLiteral(".lmba"));
        LmMExportLmba writer(LmMemoryBrushObject::instance()->view(), this);
        // The path is tested first, so nothing is written without one; the upload starts only if
        // compareFile() returns true.
        bool ok = !path.isEmpty() && writer.compareFile(path);
        if (ok) {
            Uploader uploader;
            ok = uploader.upload(path, true);
        }
        // The local copy goes whether or not the upload worked, so upload() has to be finished
        // with the file when it returns. The other formats rely on this too.
        if (!path.isEmpty())
            QFile::remove(path);
        if (!ok)
            failed += tr("LMBA .");
    }
    if (m_image->isChecked())
        saveImage(failed);
    if (m_pdf->isChecked())
        savePDF(failed);
    if (m_video->isChecked())
        saveVideo(failed);

    m_close->setEnabled(true);
    m_loading->close();
    m_loading->stop();
    // The labels are joined as they were added: if image and PDF fail, the untranslated text reads
    // "Image .PDF . Failed."
    say(failed.isEmpty() ? tr("Sync Successfully.") : failed + tr(" Failed."));
}

// Writes the pages as PNG files into a folder named after the board and uploads that folder as a
// whole, hence false as the second argument where the single files pass true. The result is also
// reported through the failed text, which is the part the export slot uses.
bool SyncPersonalWidget::saveImage(QString& failed)
{
    const QString folder = outputPath(QString());
    qDebug() << "SyncPersonalWidget::saveImage" << folder;
    bool ok = !folder.isEmpty() && QDir().mkpath(folder)
        && LmMExportImage::exportPageImages(LmMemoryBrushObject::instance()->view(), folder, m_cleanName,
                                            QStringLiteral("png"));
    if (ok) {
        Uploader uploader;
        ok = uploader.upload(folder, false);
    }
    // The whole folder is removed, even after a partial export; the test keeps removeTree() from
    // getting an empty path.
    if (!folder.isEmpty())
        LmMemoryWorkDir::removeTree(folder);
    if (!ok)
        failed += tr("Image .");
    return ok;
}

bool SyncPersonalWidget::savePDF(QString& failed)
{
    const QString path = outputPath(QStringLiteral(".pdf"));
    qDebug() << "SyncPersonalWidget::savePDF" << path;
    // Each step runs only if the one before it succeeded, and a failure at any of them ends in the
    // same label below.
    bool ok = !path.isEmpty() && LmMExportImage::exportPdf(LmMemoryBrushObject::instance()->view(), m_cleanName, path);
    if (ok) {
        Uploader uploader;
        ok = uploader.upload(path, true);
    }
    if (!path.isEmpty())
        QFile::remove(path);
    if (!ok)
        failed += tr("PDF .");
    return ok;
}

bool SyncPersonalWidget::saveVideo(QString& failed)
{
    LmVideoRecord* recorder = LmMemoryBrushObject::instance()->videoRecord();
    // Without recorded frames there is nothing to send. This counts as success, so a ticked video
    // box adds no failure to the message.
    if (!recorder || recorder->frameCount() == 0)
        return true;
    const QString path = outputPath(QStringLiteral(".mp4"));
    qDebug() << "SyncPersonalWidget::saveVideo" << path;
    bool ok = !path.isEmpty() && recorder->transcode(path);
    if (ok) {
        Uploader uploader;
        ok = uploader.upload(path, true);
    }
    if (!path.isEmpty())
        QFile::remove(path);
    if (!ok)
        failed += tr("Video .");
    return ok;
}

void SyncPersonalWidget::on_pbClose_clicked()
{
    // Rejected makes the share dialog that opened this one appear again.
    done(QDialog::Rejected);
}

void SyncPersonalWidget::showEvent(QShowEvent* event)
{
    LmVideoRecord* recorder = LmMemoryBrushObject::instance()->videoRecord();
    // Decided anew at each showing, with the same condition by which saveVideo() skips its work,
    // so the format is offered only when frames exist.
    m_video->setVisible(recorder && recorder->frameCount() != 0);
    QDialog::showEvent(event);
}
