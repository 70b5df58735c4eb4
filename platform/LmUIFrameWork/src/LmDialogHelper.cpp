/*
 * Gathers the ways to open dialogs, file choosers and links behind one replaceable provider, and
 * dims the window behind a dialog. The static calls go to the set provider or else to the built-in
 * one, which uses Qt's own dialogs. File choosers start from the last folder used and store the
 * folder of the answer for the next call. showDialog() and closeDialog() work per helper object
 * but share one mask per window through a reference count. Masks, provider, answer function and
 * folder are process-wide state without locking, so they belong to the GUI thread.
 */
#include "LmDialogHelper.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// Dims a window while a dialog of the board is up.
class LmDialogMask : public QWidget
{
public:
    explicit LmDialogMask(QWidget* window) : QWidget(window)
    {
        setObjectName("LmDialogMask");
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setGeometry(window->rect());
        // The mask watches its window to follow each resize; the filter passes the events on, so
        // the window still handles them itself.
        window->installEventFilter(this);
        raise();
        show();
    }
    // Number of helpers that dim this window; it starts at 1 for the one that creates the mask.
    int refs = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }
};

// One entry per dimmed window. A mask dies with its window as a child widget, which leaves a null
// pointer under the old key, so users of the map must test the value and not just the key.
QHash<QWidget*, QPointer<LmDialogMask>>& masks()
{
    static QHash<QWidget*, QPointer<LmDialogMask>> m;
    return m;
}

LmDialogProvider& defaultProvider()
{
    static LmDialogProvider p;
    return p;
}

LmDialogProvider* g_provider = nullptr;

std::function<int(QDialog*)>& answerFunction()
{
    static std::function<int(QDialog*)> f;
    return f;
}

bool& callerAsksBeforeReplacing()
{
    static bool asks = false;
    return asks;
}

struct FolderStore
{
    LmDialogHelper::FolderReader read;
    LmDialogHelper::FolderWriter write;
    QString kept; // without a store
};

FolderStore& folderStore()
{
    static FolderStore s;
    return s;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or the named one
    // does not exist.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The folder of a file the user chose.
void rememberFileFolder(const QString& file)
{
    if (!file.isEmpty())
        LmDialogHelper::rememberFolder(QFileInfo(file).absolutePath());
}

} // namespace

class LmDialogHelperPrivate
{
public:
    // Guarded, because the window can be destroyed while the dialog is still marked as shown.
    QPointer<QWidget> maskedWindow;
    bool shown = false;
};

LmDialogProvider::~LmDialogProvider() = default;

int LmDialogProvider::execDialog(QDialog* dialog)
{
    // The qualified call skips virtual dispatch. LmDialog overrides exec() to come back here
    // through the helper, so a plain dialog->exec() would recurse without end.
    return dialog ? dialog->QDialog::exec() : QDialog::Rejected;
}

QString LmDialogProvider::getSaveFileName(QWidget* parent, const QString& caption,
                                          const QString& dir, const QString& filter)
{
    // A caller that asks itself before it replaces a file is the only one
    // to ask: the teacher is asked once.
    const QFileDialog::Options options =
        callerAsksBeforeReplacing() ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString LmDialogProvider::getOpenFileName(QWidget* parent, const QString& caption,
                                          const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList LmDialogProvider::getOpenFileNames(QWidget* parent, const QString& caption,
                                               const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString LmDialogProvider::getExistingDirectory(QWidget* parent, const QString& caption,
                                               const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

bool LmDialogProvider::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

LmDialogHelper::LmDialogHelper() : d(new LmDialogHelperPrivate) {}

LmDialogHelper::~LmDialogHelper()
{
    // Gives back the mask reference if the dialog is destroyed while shown; otherwise the window
    // would stay dimmed.
    closeDialog();
    delete d;
}

void LmDialogHelper::showDialog()
{
    if (d->shown)
        return;
    // Set before the window is looked up, so a dialog without a parent also counts as shown
    // although nothing is dimmed.
    d->shown = true;
    // The helper is not a widget itself; the cast finds the widget of a class that inherits from
    // both. Without one, or without a parent, there is no window to dim.
    QWidget* self = dynamic_cast<QWidget*>(this);
    QWidget* parent = self ? self->parentWidget() : nullptr;
    QWidget* window = parent ? parent->window() : nullptr;
    if (!window)
        return;
    // closeDialog() uses this stored window, so the right mask is released even if the dialog gets
    // another parent meanwhile.
    d->maskedWindow = window;
    QPointer<LmDialogMask>& mask = masks()[window];
    if (mask) {
        ++mask->refs;
    } else {
        mask = new LmDialogMask(window);
    }
}

void LmDialogHelper::closeDialog()
{
    if (!d->shown)
        return;
    d->shown = false;
    QWidget* window = d->maskedWindow.data();
    d->maskedWindow.clear();
    if (!window)
        return;
    auto it = masks().find(window);
    if (it == masks().end())
        return;
    // The mask is already gone, so only its stale entry is left to remove.
    if (!it.value()) {
        masks().erase(it);
        return;
    }
    // With two dialogs over one window the count is 2: the first close leaves 1 and the mask
    // stays, the second reaches 0 and removes it. deleteLater() lets events in progress finish,
    // while erasing the entry at once makes the next showDialog() build a new mask.
    if (--it.value()->refs <= 0) {
        it.value()->hide();
        it.value()->deleteLater();
        masks().erase(it);
    }
}

bool LmDialogHelper::isDialogShown() const
{
    return d->shown;
}

int LmDialogHelper::activeMaskCount()
{
    int n = 0;
    for (auto it = masks().cbegin(); it != masks().cend(); ++it)
        if (it.value())
            ++n;
    return n;
}

void LmDialogHelper::setProvider(LmDialogProvider* provider)
{
    // The pointer is stored and never deleted here, so the provider must outlive its use. Null
    // brings back the built-in provider.
    g_provider = provider;
}

LmDialogProvider* LmDialogHelper::provider()
{
    return g_provider ? g_provider : &defaultProvider();
}

void LmDialogHelper::setAnswerProvider(std::function<int(QDialog*)> answer)
{
    answerFunction() = std::move(answer);
}

int LmDialogHelper::execDialog(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    // An answer function takes precedence over the provider, and no modal loop is entered.
    if (answerFunction()) {
        // Give the dialog the chance to lay itself out as if it was shown.
        dialog->ensurePolished();
        const int r = answerFunction()(dialog);
        // setResult() just stores the code for result(); unlike done(), it does not emit
        // finished().
        dialog->setResult(r);
        dialog->hide();
        return r;
    }
    return provider()->execDialog(dialog);
}

// Replaces the in-memory folder with the caller's storage. The two functions belong together: with
// only one of them set, a remembered folder is written to one place and read from another.
void LmDialogHelper::setFolderStore(FolderReader read, FolderWriter write)
{
    folderStore().read = std::move(read);
    folderStore().write = std::move(write);
}

QString LmDialogHelper::lastFolder()
{
    const FolderStore& store = folderStore();
    const QString last = store.read ? store.read() : store.kept;
    // A folder that was deleted or unplugged since it was stored counts as none, so choosers do
    // not start in a missing place.
    return !last.isEmpty() && QFileInfo(last).isDir() ? QFileInfo(last).absoluteFilePath() : QString();
}

void LmDialogHelper::rememberFolder(const QString& folder)
{
    // A cancelled chooser gives an empty path, which leaves the previous folder in place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    FolderStore& store = folderStore();
    if (store.write)
        store.write(absolute);
    else
        store.kept = absolute;
}

// Joins the proposed path with the last folder, which wins over the proposed one. With /a as last
// folder, "/x/b.txt" becomes "/a/b.txt" and an existing folder /x becomes /a. With no last folder,
// "b.txt" goes into the documents folder and an absolute path stays as it is.
QString LmDialogHelper::startPath(const QString& proposed)
{
    const QString last = lastFolder();
    if (proposed.trimmed().isEmpty())
        return last.isEmpty() ? documentsFolder() : last;
    const QFileInfo info(proposed);
    if (info.isDir())
        return last.isEmpty() ? info.absoluteFilePath() : last;
    if (last.isEmpty())
        return info.isAbsolute() ? proposed : QDir(documentsFolder()).filePath(proposed);
    return QDir(last).filePath(info.fileName());
}

QString LmDialogHelper::getSaveFileName(QWidget* parent, const QString& caption,
                                        const QString& dir, const QString& filter, bool callerAsks)
{
    // The provider's signature has no room for callerAsks, so it travels in a shared flag that the
    // built-in provider reads. The earlier value is put back afterwards, which keeps nested calls
    // from changing each other's setting.
    const bool before = std::exchange(callerAsksBeforeReplacing(), callerAsks);
    const QString answer = provider()->getSaveFileName(parent, caption, startPath(dir), filter);
    callerAsksBeforeReplacing() = before;
    rememberFileFolder(answer);
    return answer;
}

QString LmDialogHelper::getOpenFileName(QWidget* parent, const QString& caption,
                                        const QString& dir, const QString& filter)
{
    const QString answer = provider()->getOpenFileName(parent, caption, startPath(dir), filter);
    rememberFileFolder(answer);
    return answer;
}

QStringList LmDialogHelper::getOpenFileNames(QWidget* parent, const QString& caption,
                                             const QString& dir, const QString& filter)
{
    const QStringList answers = provider()->getOpenFileNames(parent, caption, startPath(dir), filter);
    if (!answers.isEmpty())
        rememberFileFolder(answers.first());
    return answers;
}

QString LmDialogHelper::getExistingDirectory(QWidget* parent, const QString& caption,
                                             const QString& dir)
{
    // A folder is chosen: no name to keep, the last folder it is.
    const QString last = lastFolder();
    // startPath() is used only without a last folder. Otherwise a proposed folder that does not
    // exist, such as /x/new, would have its name appended to the last folder.
    const QString answer = provider()->getExistingDirectory(parent, caption, last.isEmpty() ? startPath(dir) : last);
    rememberFolder(answer);
    return answer;
}

bool LmDialogHelper::openUrl(const QUrl& url)
{
    return provider()->openUrl(url);
}
