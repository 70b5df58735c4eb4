#ifndef LMCLASSIFYSETTINGITEMWIDGET_H
#define LMCLASSIFYSETTINGITEMWIDGET_H

#include <QMap>
#include <QWidget>

#include <memory>

class LmFlowLayout;
class LmGapFillingInputWidget;
namespace Ui {
class LmClassifySettingItemWidget;
}

// One class of the classification editor: its name (at most 30
// characters) and up to ten entries in a wrapping area. A column is ready
// when it is empty or has a name and at least one entry with text.
class LmClassifySettingItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 10;

    explicit LmClassifySettingItemWidget(QWidget* parent = nullptr);
    ~LmClassifySettingItemWidget() override;

    void addInput(const QString& id, const QString& text);
    void clearInputs();
    QString name() const;
    void setName(const QString& name);
    QString classId() const;
    void setClassId(const QString& id);
    QStringList itemIds() const;
    QMap<QString, QString> itemTexts() const;
    void setLeft(bool left);
    bool isCan() const;
    void updateCount();
    void checkCan();
    QList<LmGapFillingInputWidget*> inputs() const;
    Ui::LmClassifySettingItemWidget* form() const;

signals:
    void sigCountChanged(int count);
    void sigIsCanChanged(bool isCan);

private slots:
    void on_lineEdit_textChanged(const QString& text);
    void on_lineEdit_returnPressed();
    void on_lineEdit_editingFinished();

private:
    void closeInput(LmGapFillingInputWidget* input);

    std::unique_ptr<Ui::LmClassifySettingItemWidget> ui;
    LmFlowLayout* m_flow = nullptr;
    QString m_classId;
    QList<LmGapFillingInputWidget*> m_inputs;
    QStringList m_itemIds;
    bool m_isCan = true;
};

#endif // LMCLASSIFYSETTINGITEMWIDGET_H
