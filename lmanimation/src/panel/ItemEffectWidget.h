#ifndef ITEMEFFECTWIDGET_H
#define ITEMEFFECTWIDGET_H

// The item effect page of the animation side panel: one section per action
// (entrance, emphasis, exit) with the action's effect types as icon buttons,
// a time row and, for types that move in a direction, a direction row. Every
// change becomes one effect record handed at once to the item effect
// controller, which gives it to the selected items as an undo step.

#include <QHash>
#include <QList>
#include <QVariantHash>
#include <QWidget>

class ButtonGroup;
class ComboBox;
class QDoubleSpinBox;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;
class Slider;

class ItemEffectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ItemEffectWidget(QWidget* parent = nullptr);
    ~ItemEffectWidget() override;

    // The selection's three records (entrance, emphasis, exit) as the
    // controller sends them.
    void syncEffectData(const QList<QVariantHash>& lsData);
    // Builds the action's record and hands it to the controller.
    void applyEffect(int action);
    // The record applyEffect would hand over now.
    QVariantHash effectRecord(int action) const;

    // The direction entries of a type (value, label); none for types
    // without a direction.
    static QList<QPair<int, QString>> directionEntries(int type);
    // The label of a stored direction in a section: an exit shows the name
    // of the next odd code.
    static QString directionLabel(int action, int direction);

    int sectionType(int action) const;
    int sectionDuration(int action) const;
    int sectionDirection(int action) const;
    int rememberedDirection(int type) const { return m_remembered.value(type, 0); }
    ButtonGroup* typeGroup(int action) const;
    ComboBox* directionBox(int action) const;
    Slider* durationSlider(int action) const;
    QDoubleSpinBox* durationSpinBox(int action) const;
    QWidget* durationRow(int action) const;
    QWidget* directionRow(int action) const;

public slots:
    void onInClicked(int id);
    void onDoClicked(int id);
    void onOutClicked(int id);
    void on_cbDrctIn_activated(int index);
    void on_cbDrctDoing_activated(int index);
    void on_cbDrctOut_activated(int index);
    void onSyncDrctUIIn();
    void onSyncDrctUIDoing();
    void onSyncDrctUIOut();
    void onInDurationChanged(double value);
    void onDoingDurationChanged(double value);
    void onOutDurationChanged(double value);

private:
    struct Section;
    void buildSection(int action, QVBoxLayout* layout);
    void typeClicked(int action, int id);
    void directionChosen(int action, int value);
    void fillDirections(int action);
    void durationChanged(int action, double seconds);

    QList<Section*> m_sections;
    QHash<int, int> m_remembered;
    QScrollArea* m_scroll = nullptr;
    QScrollBar* m_scrollBar = nullptr;
};

#endif // ITEMEFFECTWIDGET_H
