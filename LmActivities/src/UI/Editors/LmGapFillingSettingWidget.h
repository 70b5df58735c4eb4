#ifndef LMGAPFILLINGSETTINGWIDGET_H
#define LMGAPFILLINGSETTINGWIDGET_H

#include "LmGapFillingObject.h"

#include <QDomDocument>
#include <QWidget>

#include <memory>

namespace Ui {
class LmGapFillingSettingWidget;
}

// The gap-filling editor: the question with up to ten gaps, up to five
// distracters and the answer time. In add mode it opens a template or a
// saved activity by id and sends a whole activity text; in change mode it
// opens the configuration of the page's activity and sends a new one.
class LmGapFillingSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmGapFillingSettingWidget(QWidget* parent = nullptr);
    ~LmGapFillingSettingWidget() override;

    void editActivity(const QByteArray& data);
    void openActivity(const QString& id, const QByteArray& data);
    void setFromMyActivities(bool from);
    bool isFromMyActivities() const;
    bool isChangeMode() const;
    // The message shown while the opened text cannot be used (else empty).
    QString message() const;
    Ui::LmGapFillingSettingWidget* form() const;

signals:
    void sigAddActivity(int type, const QString& id, const QByteArray& data);
    void sigChangeActivity(const QByteArray& data);
    void sigReturnMain();

private slots:
    void on_addContainerButton_clicked();
    void on_okButton_clicked();
    void on_returnButton_clicked();

private:
    void loadActivity(const QByteArray& data);
    void readRecord(QDomDocument& document, QDomElement& element);
    void writeRecords(QDomDocument& document, QDomElement& parent) const;
    void validate();
    void showMessage(const QString& text);
    void showBlankCount(int count);

    std::unique_ptr<Ui::LmGapFillingSettingWidget> ui;
    QString m_id;
    bool m_changeMode = false;
    bool m_fromMyActivities = false;
    bool m_loaded = false;
    QList<LmGapFillingRecord> m_records;
    QDomDocument m_document;
    QDomElement m_audio;
};

#endif // LMGAPFILLINGSETTINGWIDGET_H
