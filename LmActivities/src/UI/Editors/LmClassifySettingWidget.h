#ifndef LMCLASSIFYSETTINGWIDGET_H
#define LMCLASSIFYSETTINGWIDGET_H

#include <QDomDocument>
#include <QWidget>

#include <memory>

class LmClassifySettingItemWidget;
namespace Ui {
class LmClassifySettingWidget;
}

// The classification editor: two classes, each a name and up to ten
// entries, and the answer time. Add mode opens a template or saved activity
// by id and sends a whole activity text; change mode opens the page
// activity's configuration and sends a new one.
class LmClassifySettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmClassifySettingWidget(QWidget* parent = nullptr);
    ~LmClassifySettingWidget() override;

    void openActivity(const QString& id, const QByteArray& data);
    void editActivity(const QByteArray& configXml);
    void setFromMyActivities(bool from);
    bool isFromMyActivities() const;
    bool isChangeMode() const;
    QString message() const;
    LmClassifySettingItemWidget* leftColumn() const;
    LmClassifySettingItemWidget* rightColumn() const;
    Ui::LmClassifySettingWidget* form() const;

signals:
    void sigAddActivity(int type, const QString& id, const QByteArray& data);
    void sigChangeActivity(const QByteArray& data);
    void sigReturnMain();

public slots:
    void on_okButton_clicked();
    void onCheckCan();
    void on_returnButton_clicked();

private:
    void loadActivity(const QByteArray& data);
    void writeClass(QDomDocument& doc, QDomElement& classifies, const LmClassifySettingItemWidget* column) const;
    void showMessage(const QString& text);

    std::unique_ptr<Ui::LmClassifySettingWidget> ui;
    QString m_id;
    bool m_changeMode = false;
    bool m_fromMyActivities = false;
    bool m_loaded = false;
    QDomDocument m_document;
    QDomElement m_audio;
};

#endif // LMCLASSIFYSETTINGWIDGET_H
