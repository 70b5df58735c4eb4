#ifndef LMQUESTIONBANKWIDGET_H
#define LMQUESTIONBANKWIDGET_H

#include "LmDialogHelper.h"

#include <QImage>
#include <QLabel>
#include <QVariantList>
#include <QVector>
#include <QWidget>

class QCefWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

// The turning spinner shown while the question bank's page loads.
class LmQuestionBankLoadingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LmQuestionBankLoadingLabel(QWidget* parent = nullptr);
    QTimer* timer() const { return m_timer; }
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer = nullptr;
    int m_angle = 0;
    int m_count = 12;
    int m_offset = 30;
    int m_thickness = 5;
};

// The object the question bank's page reaches as "lmJxBridge".
class LmWebCallBack : public QObject
{
    Q_OBJECT
public:
    explicit LmWebCallBack(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void openInWebview(QString strUrl) { emit sigOpenInWebview(strUrl); }
    Q_INVOKABLE void batchInsertQues(QString strJson) { emit sigBatchInsertQues(strJson); }
    Q_INVOKABLE void closeWebview() { emit sigCloseWebview(); }
    Q_INVOKABLE void openInBrower(QString strUrl) { emit sigOpenInBrower(strUrl); }

signals:
    void sigBatchInsertQues(QString strJson);
    void sigOpenInWebview(QString strUrl);
    void sigCloseWebview();
    void sigOpenInBrower(QString strUrl);
};

// The question bank: the cloud's page in a frameless, application-modal
// window. The page inserts a question (three pictures: question,
// resolution, answer), opens addresses in the window or in the system's
// browser, and closes the window. Only the main frame of the cloud's own
// origin ("domain") reaches the bridge.
class LmQuestionBankWidget : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmQuestionBankWidget(QWidget* parent = nullptr);
    ~LmQuestionBankWidget() override;

    // The pictures of a page's payload: per array element, per key in
    // ascending order, the Base64 data after the last comma.
    static QVector<QImage> decodeQuestion(const QString& json);
    // The address the system's browser opens for the page's address, empty
    // for one that is not http or https; the sign-in token is added only to
    // an https address of the cloud's own host.
    static QString browserAddress(const QString& url);
    static QString startAddress();

    QCefWidget* browser() const { return m_browser; }
    bool showsBrowser() const;

public slots:
    void onInvokeMethodNotify(int browserId, int frameId, QString method, QVariantList arguments);

signals:
    void sigCreateQuestion(QVector<QImage> quesion);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_closeBtn_clicked();
    void on_goBackBtn_clicked();
    void openInWebview(QString strUrl);
    void openInBrower(QString strUrl);
    void batchInsertQues(QString strJson);
    void closeWebview();

private:
    QWidget* m_title = nullptr;
    QPushButton* m_goBack = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_goBackBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    LmQuestionBankLoadingLabel* m_spinner = nullptr;
    QCefWidget* m_browser = nullptr;
};

#endif // LMQUESTIONBANKWIDGET_H
