/*
 * Lets the user collect button description files, compiles them into one toolbar set and writes
 * that set to disk. The constructor builds the form, restores the saved source list and wires the
 * buttons; the destructor saves the list again. A build copies the paths, reads them into a local
 * set, hands a copy to the global storage and then saves that storage to two files. The m_building
 * flag ties the slots together: messages run the event loop during a build, so the slots that
 * change the list or start a build check it first.
 */
#include "CBuildToolbarsetDlg.h"

#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "EqLibraryStart.h"
#include "EqResourceTables.h"
#include "FBtnModel.h"
#include "LmDialogHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Translation context for the form's fixed texts. It differs from the class name that tr() uses,
// so the same text passed through formText and through tr() is looked up under two contexts.
const char *const kContext = "BuildToolbarset";
const char kRecentFiles[] = "XmlBtn/recentFileList";

QString formText(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

QString writableBinFolder()
{
    return equantoDataFolder() + QStringLiteral("/-eqolib/bin");
}

class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs one restore. Tying the pair to a
    // scope restores the cursor however the scope is left.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

CBuildToolbarsetDlg::CBuildToolbarsetDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BuildToolbarset"));
    resize(581, 549);
    setWindowTitle(formText("Build Math Toolbars"));
    setWindowIcon(QIcon(QStringLiteral(":/images/equanto.png")));

    auto *layoutWidget1 = new QWidget(this);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    // The two containers have fixed geometry and the dialog itself has no layout, so resizing the
    // window does not move them. This one ends at y 263 (10 + 253), above the second, which starts
    // at 270.
    layoutWidget1->setGeometry(10, 10, 561, 253);
    auto *top = new QVBoxLayout(layoutWidget1);
    top->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(formText("Source files:"));
    top->addWidget(label);
    auto *row = new QHBoxLayout;
    m_src = new QListWidget;
    m_src->setObjectName(QStringLiteral("m_src"));
    m_src->setSelectionMode(QAbstractItemView::ExtendedSelection);
    label->setBuddy(m_src);
    row->addWidget(m_src);
    auto *column = new QVBoxLayout;
    const auto button = [column](const char *name, const char *text) {
        auto *b = new QPushButton(formText(text));
        b->setObjectName(QLatin1String(name));
        column->addWidget(b);
        return b;
    };
    m_btnAdd = button("btnAdd", "Add");
    m_btnDelete = button("btnDelete", "Delete");
    m_btnClear = button("btnClear", "Clear");
    m_btnBuild = button("btnBuild", "Build");
    m_btnClose = button("btnClose", "Close");
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(column);
    top->addLayout(row);

    auto *layoutWidget2 = new QWidget(this);
    layoutWidget2->setObjectName(QStringLiteral("layoutWidget2"));
    layoutWidget2->setGeometry(10, 270, 471, 264);
    auto *bottom = new QVBoxLayout(layoutWidget2);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    auto *label2 = new QLabel(formText("Destination folder:"));
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("m_path"));
    label2->setBuddy(m_path);
    m_btnBrowse = new QToolButton;
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    m_btnBrowse->setText(formText("..."));
    grid->addWidget(label2, 0, 0);
    grid->addWidget(m_path, 1, 0);
    grid->addWidget(m_btnBrowse, 1, 1);
    bottom->addLayout(grid);
    auto *label3 = new QLabel(formText("Messages:"));
    m_msg = new QTextEdit;
    m_msg->setObjectName(QStringLiteral("m_msg"));
    m_msg->setReadOnly(true);
    label3->setBuddy(m_msg);
    bottom->addWidget(label3);
    bottom->addWidget(m_msg);

    // The library's shipped set is a read-only resource: builds go to a
    // folder of the writable data folder.
    const QString destination = writableBinFolder();
    // Creates the default destination up front, so that the path shown normally names an existing
    // folder.
    QDir().mkpath(destination);
    m_path->setText(QDir(destination).absolutePath());

    const QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    // A missing key yields an empty list, which leaves Delete, Clear and Build disabled in the
    // updateButtons call that follows.
    m_src->addItems(settings.value(QLatin1String(kRecentFiles)).toStringList());
    updateButtons();

    connect(m_btnBrowse, &QToolButton::clicked, this, &CBuildToolbarsetDlg::slotBrowse);
    connect(m_btnAdd, &QPushButton::clicked, this, &CBuildToolbarsetDlg::slotAdd);
    connect(m_btnDelete, &QPushButton::clicked, this, &CBuildToolbarsetDlg::slotDelete);
    connect(m_btnClear, &QPushButton::clicked, this, &CBuildToolbarsetDlg::slotClear);
    connect(m_btnBuild, &QPushButton::clicked, this, &CBuildToolbarsetDlg::slotBuild);
    connect(m_btnClose, &QPushButton::clicked, this, &CBuildToolbarsetDlg::accept);
}

// The list widget is a child of the dialog and is deleted by the base class destructor, so its
// items can still be read here. The list is saved however the dialog was closed, Cancel-like
// closing included.
CBuildToolbarsetDlg::~CBuildToolbarsetDlg()
{
    QStringList files;
    for (int i = 0; i < m_src->count(); ++i)
        files << m_src->item(i)->text();
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(kRecentFiles), files);
}

QString CBuildToolbarsetDlg::writableToolbarSetPath()
{
    return QStringLiteral("%1/%2").arg(writableBinFolder(), QStringLiteral("buttonstd.cts"));
}

bool CBuildToolbarsetDlg::reloadToolbarSet()
{
    const QString copy = writableToolbarSetPath();
    // The load is tried only if the file exists; a missing or unreadable copy both fall through to
    // the resources.
    if (QFileInfo::exists(copy) && globalsStorage().loadToolbarSet(copy))
        return true;
    return loadToolbarSetFromResources();
}

// Must be called after each change to the list or to m_building, since nothing else refreshes the
// enabled states.
void CBuildToolbarsetDlg::updateButtons()
{
    const bool any = m_src->count() > 0 && !m_building;
    m_btnAdd->setEnabled(!m_building);
    m_btnDelete->setEnabled(any);
    m_btnClear->setEnabled(any);
    m_btnBuild->setEnabled(any);
    m_btnClose->setEnabled(!m_building);
}

void CBuildToolbarsetDlg::showMessage(const QString &text)
{
    m_msg->append(text);
    m_msg->moveCursor(QTextCursor::End);
    m_msg->ensureCursorVisible();
    // Repaints the log while a build keeps the thread busy. It also delivers pending clicks, so
    // slots can run inside this call; that is why m_building is set before the first message.
    QCoreApplication::processEvents();
}

void CBuildToolbarsetDlg::slotAdd()
{
    if (m_building)
        return;
    const QStringList files = LmDialogHelper::getOpenFileNames(
        this, tr("Select one or more files to open"), QStringLiteral(":/-eqolib/xml-button"),
        tr("Equanto Button Description Files (*.xml);;All Files (*.*)"));
    if (files.isEmpty())
        return;
    m_src->addItems(files);
    updateButtons();
}

void CBuildToolbarsetDlg::slotDelete()
{
    if (m_building)
        return;
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a separate
    // list of pointers, so the removals do not disturb the loop.
    qDeleteAll(m_src->selectedItems());
    updateButtons();
}

void CBuildToolbarsetDlg::slotClear()
{
    if (m_building)
        return;
    m_src->clear();
    updateButtons();
}

void CBuildToolbarsetDlg::slotBrowse()
{
    const QString folder =
        LmDialogHelper::getExistingDirectory(this, tr("Open Destination Directory"), m_path->text());
    // An empty result means the folder dialog was cancelled; the old destination then stays.
    if (!folder.isEmpty())
        m_path->setText(folder);
}

bool CBuildToolbarsetDlg::slotBuild()
{
    // The messages let the event loop run: a second build cannot start.
    if (m_building)
        return false;
    m_building = true;
    updateButtons();
    const WaitCursor wait;
    m_msg->clear();
    showMessage(tr("Start building..."));
    QStringList sources;
    for (int i = 0; i < m_src->count(); ++i)
        sources << m_src->item(i)->text();

    // Collects all files outside the global storage, so that leaving the loop early discards a
    // partly filled set.
    FBtnToolbarSet fresh;
    bool allRead = true;
    for (const QString &path : sources) {
        showMessage(path);
        DiagnosticList diagnostics;
        // A nonzero result means failure. The first failing file ends the loop: with three files
        // and an error in the second, the third is not read and nothing is written.
        if (fresh.readButtonXmlFile(path, diagnostics, 0) != 0) {
            for (const DiagnosticRecord &record : diagnostics.records())
                showMessage(formatMessage(record) + QLatin1Char('\n'));
            showMessage(tr("Failed to create binary button file\n"));
            allRead = false;
            break;
        }
    }

    bool written = false;
    if (allRead) {
        // Runs once all files are in and before the set is copied to the global storage.
        fresh.rebuildNameMaps();
        EQUANTO__GlobalsStorage &globals = globalsStorage();
        // An existing set is overwritten in place, so pointers to that object stay valid. Without
        // one, a heap copy is handed over together with the function that deletes it.
        if (FBtnToolbarSet *current = globals.toolbarSet())
            *current = fresh;
        else
            globals.setToolbarSet(new FBtnToolbarSet(fresh), [](FBtnToolbarSet *set) { delete set; });
        const QString destination = m_path->text() + QStringLiteral("/button.cts");
        const QString libraryCopy = writableToolbarSetPath();
        QDir().mkpath(QFileInfo(libraryCopy).absolutePath());
        QStringList done;
        QStringList failed;
        // Both targets are tried even if the first fails, and each path lands in one of the two
        // lists. One failure is enough to make the build return false, although the set in memory
        // has already been replaced.
        for (const QString &target : {destination, libraryCopy})
            (globals.saveToolbarSet(target) ? done : failed) << target;
        for (const QString &target : failed)
            showMessage(tr("Failed to write the binary button file: %1").arg(target));
        if (failed.isEmpty())
            showMessage(tr("Math toolbars are created successfully: %1")
                            .arg(done.join(QStringLiteral(", "))));
        written = failed.isEmpty();
    }
    // Cleared before updateButtons, which would otherwise leave the buttons disabled.
    m_building = false;
    updateButtons();
    return written;
}
