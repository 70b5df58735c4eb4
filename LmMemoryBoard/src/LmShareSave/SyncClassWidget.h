#ifndef SYNCCLASSWIDGET_H
#define SYNCCLASSWIDGET_H

#include <QDialog>
#include <QHash>
#include <QJsonObject>

class QCheckBox;
class QGridLayout;

// The class-space choice: a list of classes with "All" and OK. No class
// list exists yet, so the list stays empty and OK only closes the dialog.
class SyncClassWidget : public QDialog
{
    Q_OBJECT
public:
    explicit SyncClassWidget(QWidget* parent = nullptr);
    ~SyncClassWidget() override;

public slots:
    void on_cbAll_stateChanged(int state);
    void on_pbOK_clicked();
    void on_pbClose_clicked();

signals:
    void sgnlClosed();

private:
    QHash<QString, QJsonObject> m_classes;
    QHash<QString, QWidget*> m_rows;
    QHash<QString, QCheckBox*> m_checks;
    QGridLayout* m_list = nullptr;
};

#endif // SYNCCLASSWIDGET_H
