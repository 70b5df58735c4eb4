/*
 * Declares a row widget and the editor that owns a list of such rows. Rows hold their texts and
 * ids in their own line edits and only announce changes; the editor decides about order, limits
 * and when the result may be sent. An owner calls newActivity or editActivity first, then waits
 * for one of the editor's three signals.
 */
#ifndef LMTEXTMATCHSETTINGWIDGET_H
#define LMTEXTMATCHSETTINGWIDGET_H

#include <QDomDocument>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class LmTextMatchSettingWidget;
class LmTextMatchSettingItem;
}

// One row of the text-matching editor: a pair (material and its target) or
// a distracter (a material alone, drawn with a dashed border).
class LmTextMatchSettingItem : public QWidget
{
    Q_OBJECT
public:
    explicit LmTextMatchSettingItem(QWidget* parent = nullptr);
    // Declared here and defined in the source file, since Ui is an incomplete type at this point.
    ~LmTextMatchSettingItem() override;

    QString leftId() const;
    QString leftText() const;
    QString rightId() const;
    QString rightText() const;
    bool isDistracter() const;
    // An empty id keeps the present one.
    void setLeft(const QString& id, const QString& text);
    void setRight(const QString& id, const QString& text);
    void setDistracter(bool distracter);
    // Used by the editor to keep the last pair from being deleted.
    void setDeleteEnabled(bool enabled);
    QLineEdit* leftEdit() const;
    QLineEdit* rightEdit() const;
    QPushButton* deleteButton() const;

signals:
    // Only a request: the row does not remove itself, the editor does.
    void sigDeleteItem();
    void sigTextChanged();

public slots:
    void on_deleteButton_clicked();
    void on_leftEdit_textChanged(const QString& text);
    void on_rightEdit_textChanged(const QString& text);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::LmTextMatchSettingItem> ui;
    bool m_distracter = false;
};

// The text-matching editor: up to seven rows, pairs above distracters, and
// the answer time. newActivity opens a template by id and sends a whole
// activity text; editActivity opens the page activity's configuration and
// sends a new one.
class LmTextMatchSettingWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 7;

    explicit LmTextMatchSettingWidget(QWidget* parent = nullptr);
    ~LmTextMatchSettingWidget() override;

    void newActivity(const QString& id, const QByteArray& data);
    void editActivity(const QByteArray& xml);
    // The flag is stored for the caller; the editor's own logic does not use it.
    void setFromMyActivities(bool from);
    bool isFromMyActivities() const;
    bool isEditMode() const;
    QString message() const;
    // Returns a copy of the list, but the rows still belong to the editor and are deleted on the
    // next load.
    QList<LmTextMatchSettingItem*> rows() const;
    Ui::LmTextMatchSettingWidget* form() const;

    // Inserts above the first distracter; ignored when MaxRows is reached.
    void addPairRow(const QString& materialId, const QString& materialText, const QString& containerId,
                    const QString& containerText);
    void addDistracterRow(const QString& id, const QString& text);

signals:
    void sigAddActivity(int type, const QString& id, const QByteArray& data);
    void sigChangeActivity(const QByteArray& data);
    void sigReturnMain();

public slots:
    void on_returnButton_clicked();
    void on_addMatchButton_clicked();
    void on_addDistractersButton_clicked();
    void on_okButton_clicked();
    void onCheckCan();
    void onDeleteItem();

private:
    void loadXml(const QByteArray& xml);
    void readRow(QDomElement& textMatch, bool isTemplate);
    LmTextMatchSettingItem* newRow();
    void updateCount();
    void updateDeleteButtons();
    void checkRows(bool* allEmpty, bool* allComplete) const;
    void writeRow(QDomDocument& doc, QDomElement& textMatchs, const LmTextMatchSettingItem* row) const;
    void showMessage(const QString& text);

    std::unique_ptr<Ui::LmTextMatchSettingWidget> ui;
    QString m_id;
    bool m_editMode = false;
    bool m_fromMyActivities = false;
    // False until a text has parsed; OK stays disabled and does nothing while it is false.
    bool m_loaded = false;
    QDomDocument m_document;
    // Refers to a node inside m_document, so it is reset with each load.
    QDomElement m_audio;
    // Same order as the list layout: all pairs, then all distracters.
    QList<LmTextMatchSettingItem*> m_rows;
};

#endif // LMTEXTMATCHSETTINGWIDGET_H
