#ifndef LMRESOURCEWIDGET_H
#define LMRESOURCEWIDGET_H

#include "LmDialogHelper.h"

#include <QVariantList>
#include <QWidget>

class LmQuestionBankLoadingLabel;
class LmResourceListWidget;
class QCefWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

// The page shown when the last picked resource was deleted.
class LmBlankWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmBlankWidget(QWidget* parent = nullptr);
};

// A short message centred over the resource library.
class LmToastWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmToastWidget(QWidget* parent = nullptr);
    void showMessage(const QString& text, int msec);
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
};

// The object the resource library's page reaches as "lm".
class LmResourceCallBack : public QObject
{
    Q_OBJECT
public:
    explicit LmResourceCallBack(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void lmLoadFinished() { emit sigLoadFinished(); }
    Q_INVOKABLE void lmResource(QString strJson) { emit sigResource(strJson); }

signals:
    void sigLoadFinished();
    void sigResource(QString strJson);
};

// The resource library: the cloud's page, from which the teacher picks up
// to ten files; they download at once into a list that is reviewed and
// then inserted on the board in one go. Only the main frame of the cloud's
// own origin reaches the bridge.
class LmResourceWidget : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    static constexpr int kMaxPicks = 10;

    explicit LmResourceWidget(QWidget* parent = nullptr);
    ~LmResourceWidget() override;

    static QString pageAddress();
    int selectedCount() const { return m_count; }
    LmResourceListWidget* list() const { return m_list; }
    LmToastWidget* toast() const { return m_toast; }
    QCefWidget* browser() const { return m_browser; }
    QWidget* currentPage() const;
    LmBlankWidget* blankPage() const { return m_blank; }

public slots:
    void onInvokeMethodNotify(int browserId, int frameId, QString method, QVariantList arguments);
    void on_goBack_clicked();
    void on_closeBtn_clicked();
    void on_checkedButton_clicked();
    void on_quitButton_clicked();
    void on_insertButton_clicked();
    void onUpdateListNumber();

private:
    void addPick(const QString& json);
    void updateCount();

    QPushButton* m_goBack = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_goBackBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QPushButton* m_checked = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_insert = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    LmQuestionBankLoadingLabel* m_spinner = nullptr;
    LmResourceListWidget* m_list = nullptr;
    LmBlankWidget* m_blank = nullptr;
    LmToastWidget* m_toast = nullptr;
    QCefWidget* m_browser = nullptr;
    int m_count = 0;
};

#endif // LMRESOURCEWIDGET_H
