#ifndef SCENEEFFECTWIDGET_H
#define SCENEEFFECTWIDGET_H

// The page-transition page of the animation side panel: the current page's
// transition (type buttons, time, direction for push and uncover) and a
// button that gives every page the shown settings. Every change goes at once
// to the page-transition controller, which stores it as an undo step and
// previews it.

#include <QVariantHash>
#include <QWidget>

class ButtonGroup;
class ComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class Slider;

class SceneEffectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SceneEffectWidget(QWidget* parent = nullptr);
    ~SceneEffectWidget() override;

    // Shows a page's record; an empty record shows "no transition" and puts
    // the panel back to its start values.
    void syncSceneEffect(const QVariantHash& record);

    int type() const { return m_type; }
    int duration() const { return m_duration; }
    int direction() const { return m_direction; }
    ButtonGroup* typeGroup() const { return m_group; }

public slots:
    void onTypeClicked(int id);
    void onSyncDrctUI();
    void on_cbDrct_activated(int index);
    void onDurationChanged(double value);
    void on_pbApplyAll_clicked();

private:
    QPushButton* typeButton(int type);
    void showRows(int type);
    void commitEffect();
    QVariantHash record() const;

    int m_type = 0;
    int m_duration = 500;
    int m_direction = 0;
    ButtonGroup* m_group = nullptr;
    QWidget* m_durationRow = nullptr;
    QWidget* m_directionRow = nullptr;
    Slider* m_slider = nullptr;
    QDoubleSpinBox* m_spin = nullptr;
    ComboBox* m_combo = nullptr;
};

#endif // SCENEEFFECTWIDGET_H
