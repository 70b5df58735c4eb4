/*
 * Keeps one formula document together with its file name, untitled state and window title, and
 * passes document work on to the widget it owns. Loading and saving run through the widget's
 * output object; after success the window records the canonical path, and the interactive paths
 * also update the stored recent-file list. Closing goes through the same save path and is refused
 * when the user cancels or the write fails. The widget pointer can be null, so the forwarding
 * methods test it before use.
 */
#include "QEquantoViewWindow.h"

#include "CEquantoDoc.h"
#include "CUndoRedo.h"
#include "EqDialogSupport.h"
#include "EqDocumentOutput.h"
#include "EqGlobals.h"
#include "LmDialogHelper.h"
#include "QEquantoWidget.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Untitled documents are numbered across all windows of the process.
int g_untitledCounter = 1;

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each one set
// must be restored exactly once; m_on ensures this when release() is called early and the
// destructor runs later.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Only marked for translation here; askSaveFileName translates it when used. The context string
// must stay equal to the class name, or tr() will not find the translation.
const char *kFileFilter = QT_TRANSLATE_NOOP("QEquantoViewWindow", "MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)");

} // namespace

class QEquantoViewWindowPrivate
{
public:
    // Null when the window was constructed with a null widget, and again once the destructor has
    // deleted it.
    QEquantoWidget *widget = nullptr;
    // A canonical path once a file is set, a generated name after newFile, and empty before
    // either.
    QString currentFile;
    bool untitled = true;
};

QEquantoViewWindow::QEquantoViewWindow(QEquantoWidget *widget, QWidget *parent, QObject *)
    : QScrollArea(parent), d(new QEquantoViewWindowPrivate)
{
    if (widget)
        attachWidget(widget);
}

QEquantoViewWindow::QEquantoViewWindow(QWidget *parent, QObject *owner)
    : QScrollArea(parent), d(new QEquantoViewWindowPrivate)
{
    attachWidget(new QEquantoWidget(this, owner));
}

QEquantoViewWindow::~QEquantoViewWindow()
{
    // The scroll area would delete its widget as well; take it first so that
    // the document goes while the window still exists.
    if (d->widget) {
        takeWidget();
        delete d->widget;
        d->widget = nullptr;
    }
}

// Puts the widget into the scroll area, which takes ownership of it, and starts the window as
// untitled. Loading is finished only after setWidget, when the widget already has its place in the
// window.
void QEquantoViewWindow::attachWidget(QEquantoWidget *widget)
{
    d->widget = widget;
    widget->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setCursor(Qt::ArrowCursor);
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    // Makes an accepted close delete the window, and with it the document, so pointers to the
    // window must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundRole(QPalette::Light);
    setAlignment(Qt::AlignLeft);
    setWidgetResizable(false);
    setWidget(widget);
    widget->finishLoading();
    widget->showMessages = true;
    d->untitled = true;
}

QEquantoWidget *QEquantoViewWindow::documentWidget() const
{
    return d->widget;
}

QString QEquantoViewWindow::currentFile() const
{
    return d->currentFile;
}

bool QEquantoViewWindow::isUntitled() const
{
    return d->untitled;
}

QString QEquantoViewWindow::mathML() const
{
    return d->widget ? d->widget->getMathML() : QString();
}

QString QEquantoViewWindow::currentFileName() const
{
    return QFileInfo(d->currentFile).fileName();
}

double QEquantoViewWindow::scale() const
{
    return d->widget ? d->widget->scale() : 1.0;
}

// --- recent files -------------------------------------------------------

QString QEquantoViewWindow::recentFilesKey()
{
    return QStringLiteral("EqoIde/recentFileList");
}

QStringList QEquantoViewWindow::recentFiles()
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    return settings.value(recentFilesKey()).toStringList();
}

void QEquantoViewWindow::setRecentFiles(const QStringList &files)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(recentFilesKey(), files);
    // Written out at once, so that other readers of the settings file see the new list without
    // waiting for a later flush.
    settings.sync();
}

void QEquantoViewWindow::forgetRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // The settings are written only if an entry was really removed.
    if (files.removeAll(path) > 0)
        setRecentFiles(files);
}

// Makes fileName the window's file: no longer untitled, unmodified, and named in the title.
void QEquantoViewWindow::setCurrentFile(const QString &fileName)
{
    // The canonical path is empty for a file that does not exist, so this must be called only
    // after a load or a write has succeeded.
    d->currentFile = QFileInfo(fileName).canonicalFilePath();
    d->untitled = false;
    setWindowModified(false);
    // Qt replaces the [*] marker with the modified sign when setWindowModified(true) is called;
    // without it the title could not show unsaved changes.
    setWindowTitle(currentFileName() + QStringLiteral("[*]"));
}

// Moves the name to the front of the recent list without duplicates and cuts the list to
// MaxRecentFiles. With a, b, c, d, e stored, opening c gives c, a, b, d, e; opening f after that
// drops e.
void QEquantoViewWindow::rememberFile(const QString &fileName)
{
    setCurrentFile(fileName);
    QStringList files = recentFiles();
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    setRecentFiles(files);
}

// --- files --------------------------------------------------------------

void QEquantoViewWindow::newFile()
{
    d->untitled = true;
    // The counter rises on every call, so the names run document1.mml, document2.mml and so on,
    // and a number is not used again after its window closes.
    d->currentFile = QStringLiteral("document%1.mml").arg(g_untitledCounter++);
    setWindowTitle(d->currentFile + QStringLiteral("[*]"));
    if (!d->widget)
        return;
    d->widget->clear();
    d->widget->document()->clearFileName();
    d->widget->undoStack()->reset();
    // The modified state is cleared after the content and the undo stack, so nothing set by those
    // steps is left on the new document.
    d->widget->setModified(false);
    d->widget->relayout();
    setWindowModified(false);
}

bool QEquantoViewWindow::loadFile(const QString &fileName)
{
    WaitCursor cursor;
    if (d->widget && d->widget->output().loadFile(fileName, true)) {
        rememberFile(fileName);
        return true;
    }
    // The wait cursor has to go before the message box opens, or it would stay over the box until
    // the user answers.
    cursor.release();
    eqMessageBox(this, QMessageBox::Warning, QStringLiteral("Equanto"), tr("Cannot read file %1").arg(fileName),
                 QMessageBox::Ok);
    return false;
}

// Loads without a message box on failure and without an entry in the recent-file list; the caller
// learns the outcome from the result alone.
bool QEquantoViewWindow::loadFileSilent(const QString &fileName)
{
    if (!d->widget || !d->widget->output().loadFile(fileName, false))
        return false;
    setCurrentFile(fileName);
    return true;
}

bool QEquantoViewWindow::reloadFileSilent(const QString &fileName)
{
    if (!d->widget || !d->widget->output().reloadFile(fileName))
        return false;
    // The text came in as a change of this document.
    d->widget->setModified(true);
    emit d->widget->docModifiedSignal(true);
    setCurrentFile(fileName);
    return true;
}

QString QEquantoViewWindow::askSaveFileName(const QString &startPath)
{
    return LmDialogHelper::getSaveFileName(this, tr("Save As"), startPath, tr(kFileFilter));
}

// currentPath matters only for an untitled document, where it is the starting path of the file
// dialog; otherwise the known file is overwritten without asking.
bool QEquantoViewWindow::save(const QString &currentPath)
{
    if (d->untitled)
        return saveAs(currentPath);
    return saveFile(d->currentFile);
}

bool QEquantoViewWindow::saveAs(const QString &currentPath)
{
    const QString name = askSaveFileName(d->untitled ? currentPath : d->currentFile);
    // An empty name means the dialog was cancelled, which counts as not saved.
    if (name.isEmpty())
        return false;
    return saveFile(name);
}

bool QEquantoViewWindow::saveFile(const QString &fileName)
{
    WaitCursor cursor;
    const bool written = d->widget && d->widget->output().writeTextFile(fileName);
    if (written) {
        // The document counts as unmodified only after a successful write; a failed one leaves it
        // modified, so closing will ask again.
        d->widget->setModified(false);
        rememberFile(fileName);
    } else {
        cursor.release();
        eqMessageBox(this, QMessageBox::Warning, QStringLiteral("Equanto"),
                     tr("Cannot write file %1").arg(fileName), QMessageBox::Ok);
    }
    return written;
}

bool QEquantoViewWindow::maybeSave()
{
    // With no widget or no changes there is nothing to lose, and the close goes ahead without a
    // question.
    if (!d->widget || !d->widget->isModified())
        return true;
    const int answer = eqMessageBox(
        this, QMessageBox::Warning, QStringLiteral("Equanto"),
        tr("'%1' has been modified.\nDo you want to save your changes?").arg(currentFileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) {
        if (d->untitled) {
            const QString name = askSaveFileName(QString());
            // Both cancelling the name dialog and a failed write give false, so the window stays
            // open and the document is kept.
            return !name.isEmpty() && saveFile(name);
        }
        return saveFile(d->currentFile);
    }
    return answer != QMessageBox::Cancel;
}

void QEquantoViewWindow::closeEvent(QCloseEvent *event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

// --- document commands --------------------------------------------------

void QEquantoViewWindow::copyAll()
{
    if (d->widget)
        d->widget->output().copyAllToClipboard();
}

void QEquantoViewWindow::upload(const QString &newText)
{
    if (d->widget)
        d->widget->insertMathMLAtCaret(QStringLiteral("Equanto"), newText, true);
}

void QEquantoViewWindow::exportPdf(const QString &filePath)
{
    if (d->widget)
        d->widget->output().exportPdf(filePath);
}

void QEquantoViewWindow::exportImage(const QString &filePath)
{
    if (d->widget)
        d->widget->output().exportImage(filePath);
}

void QEquantoViewWindow::exportWeb(const QString &filePath)
{
    if (d->widget)
        d->widget->output().exportWeb(filePath, windowTitle());
}

void QEquantoViewWindow::exportSvg(const QString &filePath)
{
    if (d->widget)
        d->widget->output().exportSvg(filePath, windowTitle());
}

void QEquantoViewWindow::print()
{
    if (d->widget)
        d->widget->printWithDialog();
}

void QEquantoViewWindow::printPreview()
{
    if (d->widget)
        d->widget->output().printPreview();
}

void QEquantoViewWindow::pageSetup()
{
    if (d->widget)
        d->widget->pageSetup();
}

void QEquantoViewWindow::zoomIn()
{
    // Steps by 0.5 up to 10.0: 9.8 would become 10.3 and is held at 10.0. zoomOut mirrors this
    // with a floor of 0.5.
    if (d->widget)
        d->widget->setScale(std::min(d->widget->scale() + 0.5, 10.0));
}

void QEquantoViewWindow::zoomOut()
{
    if (d->widget)
        d->widget->setScale(std::max(d->widget->scale() - 0.5, 0.5));
}

void QEquantoViewWindow::zoomValue(double value)
{
    if (d->widget)
        d->widget->setScale(qBound(0.5, value, 10.0));
}

// Hands the value on as it is, without the limits of 0.5 and 10.0 that zoomValue applies.
void QEquantoViewWindow::zoomValueQuick(double value)
{
    if (d->widget)
        d->widget->setScale(value);
}

void QEquantoViewWindow::showNesting(bool state)
{
    if (d->widget)
        d->widget->showNesting(state);
}

void QEquantoViewWindow::showReadonly(bool state)
{
    if (d->widget)
        d->widget->showReadonly(state);
}

void QEquantoViewWindow::refreshViaMathML()
{
    if (d->widget)
        d->widget->output().refreshViaMathML();
}

void QEquantoViewWindow::viewMathMLText(bool) {}

void QEquantoViewWindow::properties() {}

bool QEquantoViewWindow::formatDefineStyle()
{
    return d->widget && d->widget->formatDefineStyle();
}

bool QEquantoViewWindow::formatDefineSize()
{
    return d->widget && d->widget->formatDefineSize();
}

// --- zoom display -------------------------------------------------------

int QEquantoViewWindow::zoomPercent(double scale)
{
    // Rounds to the nearest whole percent: 0.666 gives 66.6 + 0.5 = 67.1 and so 67.
    return int(std::floor(scale * 100.0 + 0.5));
}

void QEquantoViewWindow::showZoom(double scale, QComboBox *zoomBox, const QList<QAction *> &fixedZoomActs)
{
    if (zoomBox) {
        const QString text = QString::number(zoomPercent(scale));
        if (zoomBox->currentText() != text) {
            // Blocks the box's signals so that showing a scale is not taken for the user choosing
            // one.
            const QSignalBlocker blocker(zoomBox);
            int index = zoomBox->findText(text, Qt::MatchExactly);
            // A scale missing from the list, such as 175, is appended so that it can be selected
            // like the others.
            if (index < 0) {
                zoomBox->addItem(text);
                index = zoomBox->count() - 1;
            }
            zoomBox->setCurrentIndex(index);
            if (zoomBox->isEditable())
                zoomBox->setEditText(text);
        }
    }
    static const double fixed[] = {1.0, 2.0, 3.0, 5.0, 10.0};
    for (int i = 0; i < fixedZoomActs.size() && i < 5; ++i) {
        // The comparison is exact: 1.004 shows as 100 in the box but checks none of the actions.
        if (QAction *act = fixedZoomActs.at(i))
            act->setChecked(scale == fixed[i]);
    }
}
