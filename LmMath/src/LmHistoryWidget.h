#ifndef LMHISTORYWIDGET_H
#define LMHISTORYWIDGET_H

#include "LmMathFileDataManager.h"

#include <QWidget>

class LmEquantoFilterModel;
class LmEquantoItemDelegate;
class QLabel;
class QListView;

// The formula dialog's history beside it: the formulas of the history, or
// those that match what is typed, newest first. A click puts a formula into
// the dialog's editor; the round button of a row deletes it from the history.
class LmHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmHistoryWidget(QWidget* parent = nullptr);
    ~LmHistoryWidget() override;

    void setAllRecords(const LmMathFileDataManager::Records& records);
    void setFoundRecords(const LmMathFileDataManager::Records& records);

    // Where a history picture that went missing is drawn again, named by
    // the MD5 of the formula's plain text.
    static QString pictureFolder();

    QWidget* emptyPage() const { return m_emptyPage; }
    QWidget* matchesPage() const { return m_matchesPage; }
    QWidget* historyPage() const { return m_historyPage; }
    QListView* matchesView() const { return m_matchesView; }
    QListView* historyView() const { return m_historyView; }
    LmEquantoFilterModel* matchesModel() const { return m_matchesModel; }
    LmEquantoFilterModel* historyModel() const { return m_historyModel; }

private:
    QListView* makeList(QWidget* page, LmEquantoFilterModel*& model);
    void fill(LmEquantoFilterModel* model, const LmMathFileDataManager::Records& records);
    void deleteRow(LmEquantoFilterModel* model, const QString& mathMl, const QString& planText);

    QWidget* m_panel = nullptr;
    QLabel* m_matchesLabel = nullptr;
    QWidget* m_emptyPage = nullptr;
    QWidget* m_matchesPage = nullptr;
    QWidget* m_historyPage = nullptr;
    QListView* m_matchesView = nullptr;
    LmEquantoFilterModel* m_matchesModel = nullptr;
    QListView* m_historyView = nullptr;
    LmEquantoFilterModel* m_historyModel = nullptr;
};

#endif // LMHISTORYWIDGET_H
