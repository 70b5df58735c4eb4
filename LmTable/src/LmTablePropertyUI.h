#ifndef LMTABLEPROPERTYUI_H
#define LMTABLEPROPERTYUI_H

#include "LmPropertyBase.h"

#include <QColor>
#include <QList>
#include <QVariant>

#include <memory>

class QButtonGroup;
class QPushButton;
class QWidget;
class LmSelectBtn;

// The widgets of the table page, by their object names.
struct LmTablePropertyForm
{
    QPushButton* styleButtons[6] = {};
    QWidget* secondStyleRow = nullptr;
    QPushButton* hideBtn = nullptr;
    QPushButton* insertBeforeRowBtn = nullptr;
    QPushButton* insertAfterRowBtn = nullptr;
    QPushButton* insertBeforeColBtn = nullptr;
    QPushButton* insertAfterColBtn = nullptr;
    QPushButton* deleteRowBtn = nullptr;
    QPushButton* deleteColBtn = nullptr;
    QPushButton* mergeCellBtn = nullptr;
    QPushButton* cancelMergeBtn = nullptr;
    QPushButton* adaptiveHeightBtn = nullptr;
    QPushButton* adaptiveWidthBtn = nullptr;
    LmSelectBtn* cellColorBtn = nullptr;
    LmSelectBtn* borderColorBtn = nullptr;
};

// Property page "Table" of the preparation board: colour scheme, rows and
// columns, merging, fitting, cell fill and frame lines of the selected
// tables, each button press one undo step on the board view.
class LmTablePropertyUI : public LmPropertyBase
{
    Q_OBJECT
public:
    explicit LmTablePropertyUI(QWidget* parent = nullptr);
    ~LmTablePropertyUI() override;

    void setLmProperty(const int& id, const QVariant& value) override;
    using LmPropertyBase::setLmProperty;
    void setPropertyItems(QList<QGraphicsItem*> items) override;

    const LmTablePropertyForm* form();
    QButtonGroup* styleGroup() const;
    // The colour a swatch shows (white for an invalid colour).
    static void setSwatchColor(LmSelectBtn* button, const QColor& colour);
    QColor swatchColor(const LmSelectBtn* button) const;
    // One undo macro named key on the main view: the change for every
    // selected table.
    void applyProperty(int id, const QVariant& value, const QString& key);

public slots:
    void onButtonGroupidClicked(int id);
    void on_hideBtn_clicked(bool checked = false);
    void on_insertBeforeRowBtn_clicked();
    void on_insertAfterRowBtn_clicked();
    void on_insertBeforeColBtn_clicked();
    void on_insertAfterColBtn_clicked();
    void on_deleteRowBtn_clicked();
    void on_deleteColBtn_clicked();
    void on_mergeCellBtn_clicked();
    void on_cancelMergeBtn_clicked();
    void slotCellColorChanged(QColor color);
    void slotLineColorChanged(QColor color);
    void on_adaptiveHeightBtn_clicked();
    void on_adaptiveWidthBtn_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initUi();

    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // LMTABLEPROPERTYUI_H
