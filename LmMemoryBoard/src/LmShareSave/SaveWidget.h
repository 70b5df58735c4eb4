#ifndef SAVEWIDGET_H
#define SAVEWIDGET_H

#include <QDialog>
#include <QString>

class LmLoadingWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The memory board's save dialog: asks for a name, writes the board as a
// board document into "<desktop>/<MemoryBoard>", uploads it to the personal
// cloud space when asked to, and shows a done page (the name opens the
// folder) or a failed page with a retry button. Under SW_CloseSave it is the
// question of a quitting window: save and close, or close.
class SaveWidget : public QDialog
{
    Q_OBJECT
public:
    enum ShowType { SW_Save = 0, SW_CloseSave = 1 };

    explicit SaveWidget(QWidget* parent = nullptr);
    ~SaveWidget() override;

    void setShowType(ShowType type);
    ShowType showType() const { return m_type; }
    bool save();

    // The folder saves go into; tests put their own (empty: the desktop's).
    static void setSaveFolder(const QString& folder);
    static QString saveFolder();
    QString defaultName() const;
    QString lastPath() const { return m_path; }
    // The last save wrote its file but the upload failed.
    bool onlyUploadFailed() const { return m_uploadFailed; }

public slots:
    void on_pbClose_clicked();
    void on_pbL_clicked();
    void on_pbR_clicked();
    void on_pbOK_clicked();
    void on_pbRetry_clicked();
    void on_pbOpenDir_clicked();
    void on_stackedWidget_currentChanged(int index);
    void on_leFileName_textChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();

    ShowType m_type = SW_Save;
    LmLoadingWidget* m_loading = nullptr;
    QString m_path;
    bool m_uploadFailed = false;
    QLabel* m_title = nullptr;
    QLabel* m_tip = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_sync = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_left = nullptr;
    QPushButton* m_right = nullptr;
    QPushButton* m_openDir = nullptr;
    QLabel* m_failedText = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// The share code large over a dimmed full screen; any press closes it.
class LmMQRFullDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LmMQRFullDialog(QWidget* parent = nullptr);
    void setImagePath(const QString& path);
    QLabel* imageLabel() const { return m_image; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_image = nullptr;
};

#endif // SAVEWIDGET_H
