#ifndef LMAUDIOANDVIDEOPROPERTYUI_H
#define LMAUDIOANDVIDEOPROPERTYUI_H

#include "LmPropertyBase.h"

#include <QScopedPointer>

class QShowEvent;
class LmAudioAndVideoPropertyUIPrivate;
class LmAudioAndVideoPropertyForm;

// The preparation window's page for the selected audio and video items:
// play once or loop, play on across pages up to a chosen page, autoplay.
// Shows the first selected item's values; every change the teacher makes is
// one undo step (one command per selected item in a macro named by the
// property's key). The form is built the first time it is shown or given a
// value.
class LmAudioAndVideoPropertyUI : public LmPropertyBase
{
    Q_OBJECT
public:
    static constexpr const char* PlayTypeKey = "LmPropertyType_Insert_AudioAndVideo_PlayType";
    static constexpr const char* SpreadPageKey = "LmPropertyType_Insert_AudioAndVideo_SpreadPage";
    static constexpr const char* AutoPlayKey = "LmPropertyType_Insert_AudioAndVideo_Autopaly";

    explicit LmAudioAndVideoPropertyUI(QWidget* parent = nullptr);
    ~LmAudioAndVideoPropertyUI() override;

    // The selection the board hands over (the board core's name for it).
    void setPropertyItems(QList<QGraphicsItem*> items) override;
    void setItems(const QList<QGraphicsItem*>& items);
    // Shows one value; never pushes an undo step.
    void setLmProperty(const int& id, const QVariant& value) override;
    using LmPropertyBase::setLmProperty;

    bool isFormBuilt() const;
    // The form's widgets, built on first use.
    LmAudioAndVideoPropertyForm* form();

public slots:
    void on_btnSinglePlay_clicked();
    void on_btnLoopPlayBack_clicked();
    void on_chkSpreadPage_stateChanged(int arg1);
    void on_chkAutopaly_stateChanged(int arg1);
    void on_spbSpreadPage_valueChanged(int i);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void refreshSpreadRange();

    QScopedPointer<LmAudioAndVideoPropertyUIPrivate> d;
};

#endif // LMAUDIOANDVIDEOPROPERTYUI_H
