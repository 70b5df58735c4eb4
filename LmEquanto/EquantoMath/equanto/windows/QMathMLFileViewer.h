#ifndef QMATHMLFILEVIEWER_H
#define QMATHMLFILEVIEWER_H

#include "EquantoGlobal.h"

#include <QtCore/QDir>
#include <QtCore/QModelIndex>
#include <QtCore/QStringList>
#include <QtWidgets/QDockWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QProgressDialog;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QTreeView;

// The finder of MathML files: a directory tree, a directory box, a mask box
// and the table of the files a search found. It opens nothing itself: it
// checks a file and asks the main window to load it for viewing (loadFile)
// or to open it for editing (openFile).
class EQUANTO_EXPORT QMathMLFileViewer : public QDockWidget
{
    Q_OBJECT
public:
    explicit QMathMLFileViewer(const QString &title, QWidget *parent = nullptr);
    ~QMathMLFileViewer() override;

    // Files of this many bytes or more are refused by the full check.
    enum : qint64 { MaxLoadableSize = 1048576 };

    QDir rootDirectory() const { return m_rootDir; }
    bool isRecursive() const { return m_recursive; }
    QComboBox *maskBox() const { return m_maskBox; }
    QComboBox *directoryBox() const { return m_dirBox; }
    QTableWidget *resultTable() const { return m_table; }
    QLabel *statusLabel() const { return m_status; }
    QTreeView *tree() const { return m_tree; }
    QFileSystemModel *directoryModel() const { return m_model; }

    QString selectedFilePath() const;
    bool isLoadableFile(const QString &path, bool quiet) const;

signals:
    void loadFile(QString path, QWidget *self);
    void openFile(QString path, QWidget *self);
    void hasFound(bool enable);
    void hasSelectedItem(bool enable);
    // Progress dialogs as they are made (for tests and scripting).
    void progressShown(QProgressDialog *dialog);

public slots:
    void setRecursive(bool enable);
    void fileBack();
    void fileForward();
    void fileFind();
    void fileFind(QStringList &files, QDir rootDir, QStringList mask, QProgressDialog *progressDlg);
    void fileRefresh();
    void fileLoad();
    void fileOpen();
    void activated(QModelIndex index);
    void pressed(QModelIndex index);
    void loadFileOfItem(QModelIndex index);
    void openFileOfItem(QModelIndex index);
    void loadFileOfItem(int row);
    void openFileOfItem(int row);
    void loadFileOfItem(QTableWidgetItem *current, QTableWidgetItem *previous);
    void changeDir(QString directory);
    void browse();
    void browseUp();

private:
    bool requestLoad(const QString &path, bool quiet);
    bool requestOpen(const QString &path, bool quiet);
    QWidget *focusBackWidget();
    void showFiles(const QStringList &list);
    static void rememberComboText(QComboBox *box);
    QString absoluteOfRow(int row) const;

    QDir m_rootDir;
    bool m_recursive = true;
    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QComboBox *m_maskBox = nullptr;
    QComboBox *m_dirBox = nullptr;
    QTableWidget *m_table = nullptr;
    QSplitter *m_splitter = nullptr;
    QLabel *m_status = nullptr;
};

#endif // QMATHMLFILEVIEWER_H
