/*
 * Builds the styled controls and style text that the side panel's pages share. Both builders
 * return a widget that belongs to the given parent and has no signals connected; the page that
 * asked for it names it, gives it a group id or range partner and wires it up, as
 * SceneEffectWidget does.
 */
#include "PanelStyle.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace PanelStyle {

QPushButton* typeButton(const QString& icon, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setFixedSize(70, 70);
    button->setFocusPolicy(Qt::ClickFocus);
    // The unchecked border is transparent rather than absent, so checking a button colours that
    // one pixel and shifts nothing inside. #33DE6F6F puts alpha first: 0x33 is 51 of 255, a 20 %
    // tint. A checked button under the mouse shows both rules, since they set different
    // properties.
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:1px solid transparent;"
                                         "border-radius:2px;}"
                                         "QPushButton:checked{border:1px solid #DE6F6F;}"
                                         "QPushButton:hover{background:#33DE6F6F;}"));
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(4, 8, 4, 0);
    layout->setSpacing(0);
    auto* picture = new QLabel(button);
    picture->setObjectName(QStringLiteral("icon"));
    picture->setFixedSize(35, 35);
    // The labels lie on top of the button, so they must let the mouse through; otherwise a press
    // on the picture or the name would land on a label instead of the button.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setStyleSheet(QStringLiteral("image:url(:/images/%1);background:transparent;border:none;").arg(icon));
    auto* text = new QLabel(name, button);
    text->setObjectName(QStringLiteral("name"));
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setStyleSheet(QStringLiteral("font-size:14px;color:#333333;background:transparent;border:none;"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addStretch();
    return button;
}

QDoubleSpinBox* durationSpinBox(QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setFixedWidth(60);
    spin->setDecimals(1);
    // The limits are in seconds, while the transition records hold milliseconds; callers convert.
    // A value set outside the range is clamped, so 20.0 shows as 15.0.
    spin->setRange(0.1, 15.0);
    spin->setSingleStep(0.1);
    spin->setValue(0.5);
    spin->setContextMenuPolicy(Qt::NoContextMenu);
    spin->setStyleSheet(QStringLiteral(
        "QDoubleSpinBox{background:white;border:1px solid #E1E1E1;border-radius:4px;font-size:14px;"
        "color:#333333;padding-left:4px;min-height:26px;}"
        "QDoubleSpinBox::up-button{subcontrol-origin:border;subcontrol-position:top right;width:14px;"
        "border:none;background:transparent;}"
        "QDoubleSpinBox::down-button{subcontrol-origin:border;subcontrol-position:bottom right;width:14px;"
        "border:none;background:transparent;}"
        "QDoubleSpinBox::up-arrow{image:url(:/images/spinbox_arraw_up.svg);width:8px;height:4px;}"
        "QDoubleSpinBox::down-arrow{image:url(:/images/spinbox_arraw_down.svg);width:8px;height:4px;}"));
    return spin;
}

QString overlayScrollBar()
{
    // The 3 pixel radius is half the 6 pixel width and rounds the handle's ends. The rules cover
    // vertical bars only.
    return QStringLiteral("QScrollBar:vertical{width:6px;background:transparent;margin:0;border:none;}"
                          "QScrollBar::handle:vertical{background:#B1B6C0;border-radius:3px;min-height:20px;}"
                          "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;border:none;}"
                          "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}");
}

} // namespace PanelStyle
