/*
 * Shows the current list style in a small box and opens a pop-up to choose another one. The style
 * name is the key throughout: it sits on each menu button as the BtnID property, travels in
 * sigItemClicked, and selects the icon. A click in the pop-up hides it, reports the hiding, then
 * reports the name, which the box stores, draws and passes on if it differs from the current one.
 * The pop-up is built on the first opening and reused while the box keeps its pointer.
 */
#include "LmFontSymbolComboBox.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kImg = QStringLiteral(":/textItem/res/imgs/FontPropertyImg/");
// Placeholders: %1 is the icon path without its ending, %2 to %5 are the left, top, right and
// bottom padding. The arg() calls must keep this order.
const char* kPlain = "QPushButton{background:#FFFFFF;border:none;image: url(%1.svg);padding-left:%2px;padding-top:%3px;padding-right:%4px;padding-bottom:%5px;}QPushButton:hover{background:#FFE3E3}QPushButton:pressed{background:#FFE3E3}";
const char* kHigh = "QPushButton{background:#FFE3E3;border:none;image: url(%1.svg);padding-left:%2px;padding-top:%3px;padding-right:%4px;padding-bottom:%5px;}QPushButton:hover{background:#FFE3E3}QPushButton:pressed{background:#FFE3E3}";
const char* kArrowNormal = "QPushButton#arrowsWidget{background:rgba(0,0,0,0);border-radius:3px;border: 1px solid #E1E1E1;}QPushButton#arrowsWidget:hover{border: 1px solid #DE6F6F;}";
const char* kArrowGrey = "QPushButton#arrowsWidget{background:#DFDFDF;border-radius:3px;border: 1px solid #DFDFDF;}QPushButton#arrowsWidget:hover{border: 1px solid #DFDFDF;}";
// Each name is also the tail of two icon file names, one for the menu and one for the box.
// "ListDisc" gives ID_Symbol_Menu_ListDisc.svg and ID_Symbol_Cbx_ListDisc.svg, so a new name needs
// both pictures in the resources.
const QStringList kNames = {QStringLiteral("ListDisc"), QStringLiteral("ListCircle"), QStringLiteral("ListSquare"),
                            QStringLiteral("ListDecimal"), QStringLiteral("ListLowerAlpha"),
                            QStringLiteral("ListUpperAlpha"), QStringLiteral("ListLowerRoman"),
                            QStringLiteral("ListUpperRoman")};
// Has to stay equal to the initial value of m_current in the header, because showIcon() compares
// the two to choose between word and picture.
const QString kNone = QStringLiteral("ListStyleUndefined");
} // namespace

FontSymbolMenuWidget::FontSymbolMenuWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(175, 180);
    // The visible panel is a child widget, so the shadow can be drawn around it inside the
    // transparent window. The layout margin of 10 at the end of the constructor leaves room for
    // the blur radius of 10.
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("backWgt"));
    m_back->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#FFFFFF;border-radius:3px;border:0px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_back);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#C4C4C4")));
    shadow->setBlurRadius(10);
    m_back->setGraphicsEffect(shadow);
    QMap<QString, QPushButton*> byName;
    for (const QString& n : kNames)
        byName.insert(n, createItemButton(kImg + QStringLiteral("ID_Symbol_Menu_") + n, n, 2, 2, 2, 2));
    // The two roman styles get buttons but no place in a layout. The explicit hide() keeps them
    // invisible when the pop-up is shown, and highlightSymbol() relies on it through isHidden().
    byName.value(QStringLiteral("ListLowerRoman"))->hide();
    byName.value(QStringLiteral("ListUpperRoman"))->hide();
    m_noneButton = new QPushButton(tr("ID_ListStyleUndefined"), m_back);
    m_noneButton->setFixedSize(128, 19);
    m_noneButton->setFocusPolicy(Qt::NoFocus);
    m_noneButton->setProperty("BtnID", kNone);
    m_noneButton->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border-radius: 1px;border: 1px solid #CECECE;font-size: 9px;color: #333333;}QPushButton:hover{background:#FFE3E3}QPushButton:pressed{background:#FFE3E3}"));
    connect(m_noneButton, &QPushButton::clicked, this, [this] {
        hide();
        emit sigMenuHide();
        emit sigItemClicked(kNone);
    });
    // Builds one centred line of two buttons. Two widths of 67 and the gap of 7 make 141, which
    // fits into the 155 left between the side margins (175 - 20).
    auto row = [&](const QString& a, const QString& b) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(7);
        l->addStretch();
        l->addWidget(byName.value(a));
        l->addWidget(byName.value(b));
        l->addStretch();
        return l;
    };
    auto* v = new QVBoxLayout(m_back);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addSpacing(7);
    v->addLayout(row(QStringLiteral("ListDecimal"), QStringLiteral("ListLowerAlpha")));
    v->addLayout(row(QStringLiteral("ListUpperAlpha"), QStringLiteral("ListSquare")));
    v->addLayout(row(QStringLiteral("ListDisc"), QStringLiteral("ListCircle")));
    v->addStretch();
    auto* r4 = new QHBoxLayout;
    r4->setContentsMargins(0, 0, 0, 0);
    r4->setSpacing(0);
    r4->addStretch();
    r4->addWidget(m_noneButton);
    r4->addStretch();
    v->addLayout(r4);
    v->addSpacing(13);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 10, 10, 10);
    h->setSpacing(0);
    h->addWidget(m_back);
}

// Builds the same sheet as createItemButton(), with the paddings fixed at 2, so restyling a button
// changes nothing but its background.
QString FontSymbolMenuWidget::styleFor(const QString& name, bool highlighted) const
{
    return QString::fromLatin1(highlighted ? kHigh : kPlain)
        .arg(kImg + QStringLiteral("ID_Symbol_Menu_") + name)
        .arg(2)
        .arg(2)
        .arg(2)
        .arg(2);
}

QPushButton* FontSymbolMenuWidget::createItemButton(const QString& icon, const QString& name, int left, int top,
                                                    int right, int bottom)
{
    auto* b = new QPushButton(m_back);
    b->setFixedSize(67, 36);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("BtnID", name);
    b->setStyleSheet(QString::fromLatin1(kPlain).arg(icon).arg(left).arg(top).arg(right).arg(bottom));
    // The name is captured by value, since the reference parameter is gone by the time of a click.
    // The pop-up hides before the choice is announced, so receivers run with it already closed.
    connect(b, &QPushButton::clicked, this, [this, name] {
        hide();
        emit sigMenuHide();
        emit sigItemClicked(name);
    });
    m_buttons << b;
    return b;
}

// Restyles all buttons, which also removes the previous mark. The stored name stays empty for the
// "none" style, which has no entry in m_buttons, and for a style whose button is hidden:
// "ListLowerRoman" colours its hidden button but is not recorded.
void FontSymbolMenuWidget::highlightSymbol(const QString& name)
{
    m_highlighted.clear();
    for (QPushButton* b : m_buttons) {
        const QString id = b->property("BtnID").toString();
        const bool on = id == name;
        b->setStyleSheet(styleFor(id, on));
        if (on && !b->isHidden())
            m_highlighted = id;
    }
}

bool FontSymbolMenuWidget::event(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        m_noneButton->setText(tr("ID_ListStyleUndefined"));
    // Losing activation, for example through a click elsewhere, closes the pop-up. The signal is
    // needed here too, because the box keeps its button disabled until it arrives.
    if (e->type() == QEvent::WindowDeactivate) {
        hide();
        emit sigMenuHide();
    }
    return QWidget::event(e);
}

LmFontSymbolComboBox::LmFontSymbolComboBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    m_arrowButton = new QPushButton(this);
    m_arrowButton->setFixedSize(127, 27);
    m_arrowButton->setFocusPolicy(Qt::NoFocus);
    m_arrowButton->setObjectName(QStringLiteral("arrowsWidget"));
    m_arrowButton->setStyleSheet(QLatin1String(kArrowNormal));
    connect(m_arrowButton, &QPushButton::clicked, this, &LmFontSymbolComboBox::slotOpenMenu);
    m_iconLabel = new QLabel(m_arrowButton);
    // Gives 93 by 23. With the two spacings of 8 and the arrow of 9 this takes 118 of the 127
    // pixels, and the stretch takes the rest.
    m_iconLabel->setFixedSize(m_arrowButton->width() - 34, m_arrowButton->height() - 4);
    m_arrowLabel = new QLabel(m_arrowButton);
    m_arrowLabel->setFixedSize(9, 5);
    m_arrowLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image: url(%1.svg);}").arg(kImg + QStringLiteral("ID_ComboBox_Down")));
    auto* l = new QHBoxLayout(m_arrowButton);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(0);
    l->addSpacing(8);
    l->addWidget(m_iconLabel);
    l->addStretch();
    l->addWidget(m_arrowLabel);
    l->addSpacing(8);
    setFixedSize(127, 27);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_arrowButton);
    for (const QString& n : kNames)
        m_icons.insert(n, kImg + QStringLiteral("ID_Symbol_Cbx_") + n);
    showIcon();
}

void LmFontSymbolComboBox::changeEvent(QEvent* e)
{
    // The word for "no list" is translated text set by code, so it has to be set again in the new
    // language.
    if (e->type() == QEvent::LanguageChange)
        showIcon();
    QWidget::changeEvent(e);
}

QString LmFontSymbolComboBox::iconStyle() const
{
    return m_iconLabel->styleSheet();
}

void LmFontSymbolComboBox::showIcon()
{
    // "No list" is a word, in the board's language, not a picture.
    if (m_current == kNone) {
        m_iconLabel->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);color:#999999;font-size:12px;"
                                                  "padding:4px;"));
        m_iconLabel->setAlignment(Qt::AlignCenter);
        m_iconLabel->setText(tr("ID_ListStyleUndefined"));
        return;
    }
    // Clears the word first, otherwise it would stay on the label together with the picture.
    m_iconLabel->setText(QString());
    m_iconLabel->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);image:url(%1.svg);padding:4px;").arg(m_icons.value(m_current)));
}

// For setting the box from code: it emits nothing, so showing a loaded value does not count as a
// user's choice.
void LmFontSymbolComboBox::setCurrentSymbol(const QString& name)
{
    m_current = name;
    showIcon();
}

void LmFontSymbolComboBox::slotMenuItemClicked(const QString& sFont)
{
    // Choosing the current style again is not a change and is not reported.
    if (sFont == m_current)
        return;
    m_current = sFont;
    showIcon();
    emit sigMenuItemClicked(sFont);
}

void LmFontSymbolComboBox::slotOpenMenu()
{
    if (!m_menu) {
        m_menu = new FontSymbolMenuWidget(this);
        // The dialog flag makes the pop-up a window of its own although the box is its parent. It
        // can therefore reach beyond the box, takes screen coordinates in move() and receives
        // WindowDeactivate.
        m_menu->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
        m_menu->setAttribute(Qt::WA_TranslucentBackground);
        connect(m_menu, &FontSymbolMenuWidget::sigItemClicked, this, &LmFontSymbolComboBox::slotMenuItemClicked);
        connect(m_menu, &FontSymbolMenuWidget::sigMenuHide, this, [this] {
            // A click on the box while the pop-up is open first deactivates the pop-up. The delay
            // keeps the button disabled for that click, which would otherwise open the menu again
            // at once.
            QTimer::singleShot(100, this, [this] { m_arrowButton->setEnabled(true); });
        });
    }
    m_menu->highlightSymbol(m_current);
    // With the box at (500, 300) on screen, r is (626, 300) and the pop-up goes to (461, 322).
    // Inside its margin of 10 the white panel then spans x 471 to 625, near the button's right
    // edge, and starts 5 pixels below the button.
    const QPoint r = mapToGlobal(m_arrowButton->geometry().topRight());
    m_menu->move(r.x() - m_menu->width() + 10, r.y() + m_arrowButton->height() - 5);
    m_menu->show();
    m_menu->activateWindow();
    m_arrowButton->setEnabled(false);
}

// Changes the colours and leaves the button's enabled state alone, which slotOpenMenu() and its
// timer control.
void LmFontSymbolComboBox::setEnabledLook(bool enabled)
{
    m_arrowButton->setStyleSheet(QLatin1String(enabled ? kArrowNormal : kArrowGrey));
}
