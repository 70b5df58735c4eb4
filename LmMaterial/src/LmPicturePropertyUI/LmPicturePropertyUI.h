#ifndef LMPICTUREPROPERTYUI_H
#define LMPICTUREPROPERTYUI_H

#include "LmPropertyBase.h"

#include <QScopedPointer>

class QColor;
class QShowEvent;
class LmPicturePropertyForm;
class LmPicturePropertyUIPrivate;

// The preparation window's page for the selected pictures: border type
// (thin frame, picture frame, ellipse), replacing the picture, the border's
// line type, colour and weight, the transparency and the mask. Shows the
// first selected picture's values; every change the teacher confirms is one
// undo step (one command per selected picture in a macro named by the
// property's key); dragging the transparency slider previews on the
// pictures and its release is the one step.
class LmPicturePropertyUI : public LmPropertyBase
{
    Q_OBJECT
public:
    static constexpr const char* TypeKey = "LmMaterialProperty_Insert_Picture_Type";
    static constexpr const char* NameKey = "LmMaterialProperty_Insert_Picture_Name";
    static constexpr const char* BorderTypeKey = "LmMaterialProperty_Insert_Picture_BorderType";
    static constexpr const char* BorderColorKey = "LmMaterialProperty_Insert_Picture_BorderColor";
    static constexpr const char* LineWeightKey = "LmMaterialProperty_Insert_Picture_LineWeight";
    static constexpr const char* TransparencyKey = "LmMaterialProperty_Insert_Picture_Transparency";

    explicit LmPicturePropertyUI(QWidget* parent = nullptr);
    ~LmPicturePropertyUI() override;

    // The selection the board hands over (the board core's name for it).
    void setPropertyItems(QList<QGraphicsItem*> items) override;
    void setItems(const QList<QGraphicsItem*>& items);
    // Shows one value; never pushes an undo step.
    void setLmProperty(const int& id, const QVariant& value) override;
    using LmPropertyBase::setLmProperty;

    bool isFormBuilt() const;
    LmPicturePropertyForm* form();

public slots:
    void on_btnBorder_clicked();
    void on_btnPictureFrame_clicked();
    void on_btnEllipse_clicked();
    void on_btnReplace_clicked();
    void on_btnMantle_clicked(bool checked);
    void on_weightSpinBox_valueChanged(int i);
    void slotBorderColorChanged(const QColor& color);
    void slotBorderTypeChanged(int type);
    void on_borderWidgetBtn_clicked();
    void slotSReleaseValueChange(int v);
    void slotSMoveValueChange(int v);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void showFileName(const QString& path);
    void elideFileName();

    QScopedPointer<LmPicturePropertyUIPrivate> d;
};

#endif // LMPICTUREPROPERTYUI_H
