#ifndef CBUILDTOOLBARSETDLG_H
#define CBUILDTOOLBARSETDLG_H

#include "EquantoGlobal.h"

#include <QtWidgets/QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;

// "Build Math Toolbars": compiles button description files, in the order of
// the list, into the binary toolbar set. The files are read into a fresh set
// that replaces the library's set only when every file was read, so a file
// that fails leaves the editor's buttons as they were. The set is written as
// "button.cts" into the destination folder and as the library's own set into
// the writable data folder (the library's shipped set is a read-only
// resource); each write is checked. The list of source files is kept in the
// settings from one opening to the next. Close accepts the dialog.
class EQUANTO_EXPORT CBuildToolbarsetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CBuildToolbarsetDlg(QWidget *parent = nullptr);
    ~CBuildToolbarsetDlg() override;

    // The writable copy of the library's toolbar-set file that a build
    // writes: "-eqolib/bin/buttonstd.cts" in the data folder.
    static QString writableToolbarSetPath();
    // Loads the writable copy when there is one that reads, else the
    // library's own set; false when neither reads (the current set kept).
    static bool reloadToolbarSet();

    QListWidget *sourceList() const { return m_src; }
    QLineEdit *destinationField() const { return m_path; }
    QTextEdit *messageView() const { return m_msg; }
    QPushButton *addButton() const { return m_btnAdd; }
    QPushButton *deleteButton() const { return m_btnDelete; }
    QPushButton *clearButton() const { return m_btnClear; }
    QPushButton *buildButton() const { return m_btnBuild; }
    QPushButton *closeButton() const { return m_btnClose; }
    // True while a build runs.
    bool isBuilding() const { return m_building; }

public slots:
    void slotAdd();
    void slotDelete();
    void slotClear();
    void slotBrowse();
    // false when a file failed, a write failed or a build already runs.
    bool slotBuild();

private:
    void showMessage(const QString &text);
    void updateButtons();

    QListWidget *m_src = nullptr;
    QLineEdit *m_path = nullptr;
    QTextEdit *m_msg = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnClear = nullptr;
    QPushButton *m_btnBuild = nullptr;
    QPushButton *m_btnClose = nullptr;
    QToolButton *m_btnBrowse = nullptr;
    bool m_building = false;
};

#endif // CBUILDTOOLBARSETDLG_H
