/*
 * Builds a dock panel in which the user picks a folder, searches it for files by mask and sends a
 * result on for viewing or editing. Folder changes from the tree, the browse and up buttons and
 * the folder box all pass through changeDir, which keeps box and tree in step with m_rootDir. A
 * search fills the table with paths relative to the folder searched; moving to a row requests a
 * view, double-clicking requests editing. Requests pass isLoadableFile first and leave the panel
 * as signals, so reading the file is up to the receiver.
 */
#include "QMathMLFileViewer.h"

#include "LmDialogHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileSystemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

QMathMLFileViewer::QMathMLFileViewer(const QString &title, QWidget *parent) : QDockWidget(title, parent)
{
    // QMainWindow saves and restores the place of a dock by its object name, so changing this text
    // loses the stored position.
    setObjectName(QStringLiteral("mathmlFileFinder"));
    auto *inner = new QWidget(this);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(2, 2, 2, 2);

    m_model = new QFileSystemModel(this);
    // The tree lists folders and drives only; files appear solely in the result table.
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    m_tree = new QTreeView(inner);
    m_tree->setModel(m_model);
    // Columns from 1 on hold details such as size and date; only the name column stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->setHeaderHidden(true);

    auto *dirRow = new QHBoxLayout;
    m_dirBox = new QComboBox(inner);
    m_dirBox->setEditable(true);
    m_dirBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *browseButton = new QToolButton(inner);
    browseButton->setText(tr("..."));
    browseButton->setToolTip(tr("Choose a directory"));
    auto *upButton = new QToolButton(inner);
    upButton->setText(tr("Up"));
    upButton->setToolTip(tr("Parent directory"));
    dirRow->addWidget(new QLabel(tr("In:"), inner));
    dirRow->addWidget(m_dirBox, 1);
    dirRow->addWidget(browseButton);
    dirRow->addWidget(upButton);

    auto *maskRow = new QHBoxLayout;
    m_maskBox = new QComboBox(inner);
    m_maskBox->setEditable(true);
    m_maskBox->addItem(QStringLiteral("*.mml"));
    m_maskBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *recursiveBox = new QCheckBox(tr("Subfolders"), inner);
    recursiveBox->setChecked(m_recursive);
    auto *findButton = new QToolButton(inner);
    findButton->setText(tr("&Find"));
    maskRow->addWidget(new QLabel(tr("Files:"), inner));
    maskRow->addWidget(m_maskBox, 1);
    maskRow->addWidget(recursiveBox);
    maskRow->addWidget(findButton);

    m_table = new QTableWidget(0, 1, inner);
    m_table->horizontalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hidden until a search finds something, which leaves the whole splitter to the tree.
    m_table->hide();
    m_status = new QLabel(inner);

    auto *openRow = new QHBoxLayout;
    auto *viewButton = new QToolButton(inner);
    viewButton->setText(tr("&View"));
    viewButton->setToolTip(tr("Show the file without editing it"));
    auto *openButton = new QToolButton(inner);
    openButton->setText(tr("&Open"));
    openButton->setToolTip(tr("Open the file for editing"));
    openRow->addWidget(m_status, 1);
    openRow->addWidget(viewButton);
    openRow->addWidget(openButton);

    m_splitter = new QSplitter(Qt::Vertical, inner);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_table);
    m_splitter->setChildrenCollapsible(false);
    layout->addLayout(dirRow);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(maskRow);
    layout->addLayout(openRow);
    setWidget(inner);

    m_rootDir = QDir::home();
    m_dirBox->addItem(m_rootDir.absolutePath());

    connect(browseButton, &QToolButton::clicked, this, &QMathMLFileViewer::browse);
    connect(upButton, &QToolButton::clicked, this, &QMathMLFileViewer::browseUp);
    connect(findButton, &QToolButton::clicked, this, QOverload<>::of(&QMathMLFileViewer::fileFind));
    connect(recursiveBox, &QCheckBox::toggled, this, &QMathMLFileViewer::setRecursive);
    connect(viewButton, &QToolButton::clicked, this, &QMathMLFileViewer::fileLoad);
    connect(openButton, &QToolButton::clicked, this, &QMathMLFileViewer::fileOpen);
    connect(m_dirBox, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { changeDir(m_dirBox->itemText(index)); });
    connect(m_tree, &QTreeView::activated, this, &QMathMLFileViewer::activated);
    connect(m_tree, &QTreeView::pressed, this, &QMathMLFileViewer::pressed);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openFileOfItem(row); });
    // Fires for keyboard moves and for setCurrentCell too, so fileBack and fileForward also
    // request a view of the row they reach.
    connect(m_table, &QTableWidget::currentItemChanged, this,
            QOverload<QTableWidgetItem *, QTableWidgetItem *>::of(&QMathMLFileViewer::loadFileOfItem));
}

QMathMLFileViewer::~QMathMLFileViewer() = default;

// Adds the typed text to the box's list unless it is there already; the match is case-sensitive,
// so names differing only in case are kept as separate entries.
void QMathMLFileViewer::rememberComboText(QComboBox *box)
{
    const QString text = box->currentText();
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->addItem(text);
}

void QMathMLFileViewer::setRecursive(bool enable)
{
    m_recursive = enable;
}

// Runs a search from the two boxes: clears the old rows, collects the matches, then shows them or
// reports that there are none. hasFound tells listeners which of the two happened.
void QMathMLFileViewer::fileFind()
{
    m_table->setRowCount(0);
    QString mask = m_maskBox->currentText();
    const QString directory = m_dirBox->currentText();
    rememberComboText(m_maskBox);
    rememberComboText(m_dirBox);
    m_rootDir = QDir(directory);
    // An empty mask searches for *.mml, and the replaced text is also what the status line names.
    if (mask.isEmpty())
        mask = QStringLiteral("*.mml");
    // The whole text becomes a single wildcard pattern; it is not split at blanks or semicolons.
    const QStringList filter(mask);

    QStringList files;
    if (!m_recursive) {
        // Names from one folder are already relative to m_rootDir, the same form that the
        // recursive search produces.
        const QStringList names = m_rootDir.entryList(filter, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
        for (const QString &name : names)
            files << name;
    } else {
        // The range of 100 is only a start; the recursive search enlarges it as it discovers
        // subfolders.
        QProgressDialog progress(tr("Searching files..."), tr("Abort Search"), 0, 100, this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        progress.setValue(0);
        emit progressShown(&progress);
        // Aborting does not discard anything: the files collected so far are shown like a complete
        // result.
        fileFind(files, m_rootDir, filter, &progress);
        progress.setValue(progress.maximum());
    }

    if (files.isEmpty()) {
        m_table->hide();
        m_status->setText(tr("No files found to match %1").arg(mask));
        emit hasFound(false);
        return;
    }
    m_table->show();
    // A table shown for the first time shares the panel with the tree.
    const QList<int> sizes = m_splitter->sizes();
    // Splits the height in two without losing a pixel: sizes of 301 and 0 become 150 and 151.
    // Sizes the user has already set are left alone.
    if (sizes.size() == 2 && sizes.at(1) == 0 && sizes.at(0) > 0)
        m_splitter->setSizes({sizes.at(0) / 2, sizes.at(0) - sizes.at(0) / 2});
    showFiles(files);
    m_table->resizeRowsToContents();
    m_table->resizeColumnsToContents();
    // The two numbers differ when the user cancels while the rows are being filled.
    m_status->setText(tr("%1 file(s) shown of %2 found").arg(m_table->rowCount()).arg(files.size()));
    emit hasFound(true);
}

// Collects the matches of one folder in name order, then descends into its subfolders. m_rootDir
// stays fixed during the descent, since every path is made relative to it, while rootDir is the
// folder now being read.
void QMathMLFileViewer::fileFind(QStringList &files, QDir rootDir, QStringList mask, QProgressDialog *progressDlg)
{
    auto cancelled = [progressDlg]() {
        // The search runs in the interface's thread, so without handling events here the abort
        // button would never react.
        QCoreApplication::processEvents();
        return progressDlg && progressDlg->wasCanceled();
    };
    auto advance = [progressDlg]() {
        // Stops one short of the maximum, because a progress dialog resets and hides itself by
        // default on reaching it.
        if (progressDlg && progressDlg->value() < progressDlg->maximum() - 1)
            progressDlg->setValue(progressDlg->value() + 1);
    };
    if (cancelled())
        return;
    const QFileInfoList found = rootDir.entryInfoList(mask, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &info : found) {
        if (cancelled())
            return;
        files << m_rootDir.relativeFilePath(info.absoluteFilePath());
    }
    advance();
    // Links are left out, which keeps a link pointing back to a parent folder from causing endless
    // recursion.
    const QFileInfoList subdirs =
        rootDir.entryInfoList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    // Adds one step for each subfolder and one more: a folder with 3 subfolders raises 100 to 104.
    if (progressDlg)
        progressDlg->setMaximum(progressDlg->maximum() + subdirs.size() + 1);
    for (const QFileInfo &sub : subdirs) {
        advance();
        if (cancelled())
            return;
        QDir inner(rootDir);
        // A subfolder that cannot be entered, for instance because it has just been deleted, is
        // skipped and the search goes on.
        if (inner.cd(sub.fileName()))
            fileFind(files, inner, mask, progressDlg);
        // Checked again after the descent so that an abort deep down unwinds through all the
        // levels at once.
        if (progressDlg && progressDlg->wasCanceled())
            return;
    }
}

void QMathMLFileViewer::showFiles(const QStringList &list)
{
    // Counts one step per ten rows: 25 files give a maximum of 2, with updates at rows 0, 10 and
    // 20.
    QProgressDialog progress(tr("Showing files..."), tr("Cancel"), 0, list.size() / 10, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    emit progressShown(&progress);
    for (int i = 0; i < list.size(); ++i) {
        if (i % 10 == 0)
            progress.setValue(i / 10);
        if (progress.wasCanceled())
            break;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto *item = new QTableWidgetItem(list.at(i));
        // The cell text is used as the file's path later, so the user must not be able to edit it.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // Keeps the table from reporting the new item as a change while the row is being filled;
        // the block ends with each pass of the loop.
        const QSignalBlocker blocker(m_table);
        m_table->setItem(row, 0, item);
    }
    progress.setValue(progress.maximum());
}

QString QMathMLFileViewer::absoluteOfRow(int row) const
{
    const QTableWidgetItem *item = m_table->item(row, 0);
    // A row without an item gives an empty path, which isLoadableFile refuses.
    return item ? m_rootDir.absoluteFilePath(item->text()) : QString();
}

// The path the View and Open buttons act on: the current row while the table has the focus,
// otherwise the folder selected in the tree. A tool button does not take the focus on a mouse
// click, so the table still has it when a button is pressed.
QString QMathMLFileViewer::selectedFilePath() const
{
    if (m_table && m_table->hasFocus()) {
        const int row = m_table->currentRow();
        return row < 0 ? QString() : absoluteOfRow(row);
    }
    if (m_tree) {
        const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            return m_model->filePath(selected.first());
    }
    return QString();
}

// Decides whether a path may be sent on. It must name a readable file in either mode; quiet, used
// by the two buttons, stops there, while the other callers also require the mask's suffix and a
// size below MaxLoadableSize.
bool QMathMLFileViewer::isLoadableFile(const QString &path, bool quiet) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    if (quiet)
        return true;
    // Only the part after the mask's last dot counts: *.mml gives mml, and a file named sum.v2.mml
    // has the suffix mml as well, so it passes. A name without a dot is refused.
    const QStringList parts = m_maskBox->currentText().trimmed().split(QLatin1Char('.'));
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    return dot >= 0 && suffix == parts.last() && info.size() < MaxLoadableSize;
}

// The widget handed along with both request signals, so that the receiver can give the focus back
// to where the user was: the table if it has the focus, else the tree.
QWidget *QMathMLFileViewer::focusBackWidget()
{
    if (m_table && m_table->hasFocus())
        return m_table;
    if (m_tree)
        return m_tree;
    return this;
}

// Emits loadFile only for an accepted path and returns whether it did; the table handlers pass
// that result on through hasSelectedItem, which therefore comes after the request itself.
bool QMathMLFileViewer::requestLoad(const QString &path, bool quiet)
{
    const bool ok = isLoadableFile(path, quiet);
    if (ok)
        emit loadFile(path, focusBackWidget());
    return ok;
}

bool QMathMLFileViewer::requestOpen(const QString &path, bool quiet)
{
    const bool ok = isLoadableFile(path, quiet);
    if (ok)
        emit openFile(path, focusBackWidget());
    return ok;
}

void QMathMLFileViewer::fileLoad()
{
    requestLoad(selectedFilePath(), true);
}

void QMathMLFileViewer::fileOpen()
{
    requestOpen(selectedFilePath(), true);
}

void QMathMLFileViewer::loadFileOfItem(QModelIndex index)
{
    requestLoad(m_model->filePath(index), false);
}

void QMathMLFileViewer::openFileOfItem(QModelIndex index)
{
    requestOpen(m_model->filePath(index), false);
}

void QMathMLFileViewer::loadFileOfItem(int row)
{
    if (!m_table->item(row, 0))
        return;
    emit hasSelectedItem(requestLoad(absoluteOfRow(row), false));
}

void QMathMLFileViewer::openFileOfItem(int row)
{
    if (!m_table->item(row, 0))
        return;
    emit hasSelectedItem(requestOpen(absoluteOfRow(row), false));
}

void QMathMLFileViewer::loadFileOfItem(QTableWidgetItem *current, QTableWidgetItem *)
{
    // There is no current item when a new search removes the rows.
    if (!current)
        return;
    emit hasSelectedItem(requestLoad(m_rootDir.absoluteFilePath(current->text()), false));
}

void QMathMLFileViewer::pressed(QModelIndex)
{
    // A folder is not a file, so pressing one in the tree reports false.
    emit hasSelectedItem(isLoadableFile(selectedFilePath(), false));
}

// Moves the panel to a folder given as an absolute path or relative to m_rootDir, as browseUp
// does: from /home/docs the text .. leads to /home. An empty text, as from a cancelled folder
// dialog, changes nothing.
void QMathMLFileViewer::changeDir(QString directory)
{
    if (directory.isEmpty())
        return;
    // The change is tried on a copy, so a folder that cannot be entered leaves m_rootDir, box and
    // tree as they were.
    QDir target(m_rootDir);
    if (!target.cd(directory))
        return;
    m_rootDir = target;
    const QString path = target.absolutePath();
    // Updating the box must not look like a choice made in it, so its signals are blocked.
    const QSignalBlocker blocker(m_dirBox);
    int index = m_dirBox->findText(path, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        m_dirBox->addItem(path);
        index = m_dirBox->count() - 1;
    }
    m_dirBox->setCurrentIndex(index);
    if (m_tree) {
        const QModelIndex modelIndex = m_model->index(path);
        m_tree->scrollTo(modelIndex);
        if (m_tree->currentIndex() != modelIndex)
            m_tree->setCurrentIndex(modelIndex);
    }
}

void QMathMLFileViewer::activated(QModelIndex index)
{
    changeDir(m_model->filePath(index));
}

void QMathMLFileViewer::browse()
{
    changeDir(LmDialogHelper::getExistingDirectory(this, tr("Find Files"), m_rootDir.absolutePath()));
}

void QMathMLFileViewer::browseUp()
{
    changeDir(QStringLiteral(".."));
}

void QMathMLFileViewer::fileRefresh()
{
    // The file-system model watches the folders it shows; a refresh starts
    // it over from the root.
    const QString root = m_model->rootPath();
    m_model->setRootPath(QString());
    m_model->setRootPath(root);
}

void QMathMLFileViewer::fileBack()
{
    const int row = m_table->currentRow();
    // Needs a row above the current one; with no current row the value is -1 and nothing happens.
    // fileForward tests for this separately, since -1 would pass its upper limit.
    if (row > 0)
        m_table->setCurrentCell(row - 1, 0);
}

void QMathMLFileViewer::fileForward()
{
    const int row = m_table->currentRow();
    if (row >= 0 && row < m_table->rowCount() - 1)
        m_table->setCurrentCell(row + 1, 0);
}
