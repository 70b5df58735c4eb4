#ifndef LMTEXTITEMFONTSETWGT_H
#define LMTEXTITEMFONTSETWGT_H

#include "LmPropertyBase.h"

#include <QHash>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class LmElementComboBox;
class LmElementSlider;
class LmFontFamilyComboBox;
class LmFontSymbolComboBox;
class LmGraphicsView;
class LmSetColorWgt;

// Property page of text boxes: shows the first selected box's formatting and
// applies every change to all selected boxes, one undo step per change.
class LmTextItemFontSetWgt : public LmPropertyBase
{
    Q_OBJECT
public:
    explicit LmTextItemFontSetWgt(QWidget* parent = nullptr);
    ~LmTextItemFontSetWgt() override;

    void setLmProperty(const int& id, const QVariant& value) override;
    using LmPropertyBase::setLmProperty;
    void setPropertyItems(QList<QGraphicsItem*> items) override;

    void applyProperty(const int& id, const QVariant& value, const QString& name);
    void onColourChosen(const QString& colour);
    void clearFormat();
    void beginTransparencyDrag();
    void applyTransparency(const int& value, bool moving);

    // Controls, for the board's tests and tools.
    QPushButton* button(const QString& icon) const { return m_buttons.value(icon); }
    LmFontFamilyComboBox* familyBox() const { return m_family; }
    LmElementComboBox* sizeBox() const { return m_size; }
    LmElementComboBox* lineHeightBox() const { return m_lineHeight; }
    LmFontSymbolComboBox* symbolBox() const { return m_symbol; }
    QPushButton* colourButton() const { return m_colour; }
    LmElementSlider* slider() const { return m_slider; }
    QLabel* sliderLabel() const { return m_sliderValue; }

    static QStringList fontFamilyList();
    static QStringList fontSizeList();
    static QStringList lineHeightList();
    // The colour button's style for a text colour: framed when the colour
    // is white or the panel's background.
    static QString colourButtonStyle(const QString& colour);

protected:
    // The page's titles and tips again after a language switch.
    void changeEvent(QEvent* event) override;

private:
    // Sets a text now and again after every language switch.
    void translated(std::function<void()> apply);
    QPushButton* createToolButton(const int& width, const int& height, const QString& icon, bool checkable);
    void setControlsEnabled(bool e);
    void setGroup(const QStringList& icons, int value);

    struct PressState
    {
        QVariant transparency;
        QVariant snapshot;
    };

    QPointer<LmGraphicsView> m_view;
    LmSetColorWgt* m_colourPopup = nullptr;
    QWidget* m_content = nullptr;
    QString m_defaultFamily = QStringLiteral("Microsoft YaHei UI");
    int m_defaultSize = 30;
    QString m_defaultColour = QStringLiteral("#000000");
    // Slider press values of each item, so that undoing a drag restores each
    // item's own state.
    QHash<QGraphicsItem*, PressState> m_press;
    bool m_pressTaken = false;
    bool m_applyGuard = true;
    QString m_sliderStyle;
    QHash<QString, QPushButton*> m_buttons;
    LmFontFamilyComboBox* m_family = nullptr;
    LmElementComboBox* m_size = nullptr;
    LmElementComboBox* m_lineHeight = nullptr;
    LmFontSymbolComboBox* m_symbol = nullptr;
    QPushButton* m_colour = nullptr;
    LmElementSlider* m_slider = nullptr;
    QLabel* m_sliderValue = nullptr;
    QList<QWidget*> m_hiddenDirection;
    QList<std::function<void()>> m_texts;
};

#endif // LMTEXTITEMFONTSETWGT_H
