#ifndef SYNCPERSONALWIDGET_H
#define SYNCPERSONALWIDGET_H

#include <QDialog>
#include <QString>

class LmLoadingWidget;
class MToast;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Sends the memory board to the teacher's personal cloud space in the
// formats ticked (board document, pictures, PDF, video): each is written
// into the board's work folder under the typed name, uploaded, then removed
// again; a toast tells which formats failed.
class SyncPersonalWidget : public QDialog
{
    Q_OBJECT
public:
    explicit SyncPersonalWidget(QWidget* parent = nullptr);
    ~SyncPersonalWidget() override;

    bool savePDF(QString& failed);
    bool saveImage(QString& failed);
    bool saveVideo(QString& failed);

    // The name as it may stand in a file name, or empty when it is refused
    // (empty once cleaned, or starting with a dot).
    static QString fileName(const QString& typed);
    // The folder the outputs are written into (inside the work folder).
    static QString outputFolder();
    // The text of the last toast.
    QString lastMessage() const { return m_message; }
    MToast* toast() const { return m_toast; }

public slots:
    void on_pbExport_clicked();
    void on_pbClose_clicked();

signals:
    void sgnlClosed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void updateExport();
    void say(const QString& text);
    QString outputPath(const QString& suffix) const;

    QLineEdit* m_name = nullptr;
    QCheckBox* m_lmba = nullptr;
    QCheckBox* m_image = nullptr;
    QCheckBox* m_pdf = nullptr;
    QCheckBox* m_video = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    LmLoadingWidget* m_loading = nullptr;
    MToast* m_toast = nullptr;
    QString m_message;
    QString m_cleanName;
};

#endif // SYNCPERSONALWIDGET_H
