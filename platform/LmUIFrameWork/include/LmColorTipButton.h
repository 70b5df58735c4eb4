#ifndef LMCOLORTIPBUTTON_H
#define LMCOLORTIPBUTTON_H

#include "LmUIFrameWorkGlobal.h"

#include <QColor>
#include <QPushButton>

// A button that shows a colour: a rounded swatch of the colour, a short tip
// text beside it and an arrow that points down, or up while the colour
// pop-up that the button opens is showing. A click reports the colour shown.
class LMUIFRAMEWORK_EXPORT LmColorTipButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LmColorTipButton(QWidget* parent = nullptr);
    ~LmColorTipButton() override;

    void setColor(const QColor& color);
    QColor color() const;
    void setTipText(const QString& text);
    QString tipText() const;
    // Whether the pop-up the button opened is showing (turns the arrow).
    void setColorPopupVisible(bool visible);
    bool isColorPopupVisible() const;

    QSize sizeHint() const override;

signals:
    void sigBtnClicked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The own tip text again after a language switch.
    void changeEvent(QEvent* event) override;

private:
    QColor m_color = QColor(0xFF, 0xFF, 0xFF);
    QString m_tip;
    bool m_ownTip = true; // the tip is the button's own, not one given
    bool m_popupVisible = false;
};

#endif // LMCOLORTIPBUTTON_H
