/*
 * A push button that works as a drop-down list, and the frameless window that shows its choices.
 * Each checking click builds a fresh Menu from the stored choices; the Menu reports a pick through
 * idClicked and its coming and going through visibleChange, which keeps the button's checked state
 * and arrow in step. Choices are known by identifier, and a current identifier of -1 means that
 * none is chosen yet.
 */
#include "ComboBox.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kArrowDown = ":/images/spinbox_arraw_down.svg";
const char* const kArrowUp = ":/images/spinbox_arraw_up.svg";

} // namespace

ComboBox::ComboBox(QWidget* parent) : QPushButton(parent)
{
    m_arrow = new QLabel(this);
    m_arrow->setFixedSize(10, 5);
    // Lets clicks on the arrow through to the button beneath it.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 10, 0);
    l->setSpacing(0);
    l->addStretch(1);
    l->addWidget(m_arrow);
    setCheckable(true);
    // Connected before the handler that opens the menu, so sync runs first on each click.
    connect(this, &QPushButton::clicked, this, &ComboBox::sync);
    connect(this, &QPushButton::clicked, this, [this](bool checked) {
        if (checked)
            showMenu();
    });
    setStyleSheet(QStringLiteral("QPushButton{border:1px solid #666666;border-radius:4px;background:#FFFFFF;"
                                 "font-size:14px;color:#333333;text-align:left;padding-left:8px;}"));
    setArrow(false);
}

ComboBox::~ComboBox()
{
    delete m_menu.data();
}

void ComboBox::setArrow(bool up)
{
    m_arrow->setStyleSheet(QStringLiteral("QLabel{image:url(%1);}").arg(QLatin1String(up ? kArrowUp : kArrowDown)));
    m_arrow->setProperty("arrowUp", up);
}

// While nothing is chosen the button shows the first choice, but m_current stays -1. Adding "A" as
// 3 and "B" as 5, neither selected, shows "A". An identifier of -1 would count as no choice, and a
// repeated one replaces the stored text while both rows remain.
void ComboBox::addItem(const QString& text, int identifier, bool selected)
{
    m_choices.append({identifier, text});
    m_texts.insert(identifier, text);
    if (selected) {
        setText(text);
        m_current = identifier;
    }
    if (m_current == -1)
        setText(m_choices.first().text);
}

void ComboBox::removeItems()
{
    // The button's text is left alone; the next addItem replaces it, because m_current is -1
    // again.
    m_choices.clear();
    m_texts.clear();
    m_current = -1;
}

void ComboBox::showMenu()
{
    if (m_choices.isEmpty()) {
        // The click has already checked the button; with nothing to show, that is undone.
        setChecked(false);
        return;
    }
    delete m_menu.data();
    auto* menu = new Menu(this);
    m_menu = menu;
    // The menu's layout keeps a 10 pixel margin on each side for the shadow, so the extra 20 makes
    // the visible panel as wide as the button: 120 gives a window of 140 and a panel of 120.
    menu->setFixedWidth(width() + 20);
    connect(menu, &Menu::idClicked, this, [this](int identifier) {
        setArrow(false);
        setChecked(false);
        const QString text = m_texts.value(identifier);
        if (!m_texts.contains(identifier))
            m_texts.insert(identifier, text);
        setText(text);
        m_current = identifier;
        emit activated(identifier);
    });
    connect(menu, &Menu::visibleChange, this, [this](bool visible) {
        setChecked(visible);
        setArrow(visible);
    });
    // Opening the list makes the first choice current, matching the text already shown, without
    // emitting activated.
    if (m_current == -1)
        m_current = m_choices.first().identifier;
    for (const Choice& c : qAsConst(m_choices))
        menu->addItem(c.text, c.identifier, c.identifier == m_current, true);
    // The size must be settled after the rows are added and before the position is worked out from
    // it.
    menu->adjustSize();
    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    QRect r(QPoint(0, 0), menu->size());
    r.moveCenter(button.center());
    // Overlaps the button's last pixel row: a button at y 100 and 30 high puts the window at 129,
    // and the panel 10 lower at 139.
    r.moveTop(button.top() + button.height() - 1);
    menu->move(r.topLeft());
    menu->show();
    // The menu closes on WindowDeactivate, so it has to be the active window first for a click
    // elsewhere to dismiss it.
    menu->activateWindow();
}

// ---------------------------------------------------------------------- Menu

Menu::Menu(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // The Dialog flag makes this a window of its own despite its parent, which is why showMenu
    // positions it in global coordinates.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("wdEffect"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background:#FFFFFF;border-radius:4px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setBlurRadius(10);
    panel->setGraphicsEffect(shadow);

    m_title = new QLabel(panel);
    m_title->setFixedHeight(30);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{background:#EDEDED;color:#333333;font-size:12px;"
                                          "border-top-left-radius:4px;border-top-right-radius:4px;"
                                          "padding-left:20px;padding-right:20px;}"));
    m_title->hide();

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    m_itemsLayout = new QVBoxLayout;
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);
    column->addLayout(m_itemsLayout);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(panel);
}

Menu::~Menu() = default;

void Menu::addItem(const QString& text, int identifier, bool checked, bool enabled)
{
    auto* item = new QPushButton(text, this);
    item->setEnabled(enabled);
    item->setCheckable(true);
    item->setChecked(checked);
    item->setFixedHeight(30);
    item->setStyleSheet(QStringLiteral(
        "QPushButton{border:1px solid #FFFFFF;font-size:12px;text-align:left;padding-left:8px;padding-right:20px;"
        "background:transparent;color:#333333;}"
        "QPushButton:hover{border:1px solid #DE6F6F;}"
        "QPushButton:checked{background:#FFE3E3;color:#333333;}"));
    m_itemsLayout->addWidget(item);
    m_items.append(item);
    connect(item, &QPushButton::clicked, this, [this, identifier] {
        // The pick is reported before the window closes, so handlers of idClicked run while the
        // menu still exists.
        emit idClicked(identifier);
        close();
    });
}

bool Menu::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        emit visibleChange(true);
        break;
    // Covers a pick as well as a loss of focus, so the button is reset either way.
    case QEvent::Hide:
        emit visibleChange(false);
        break;
    case QEvent::WindowDeactivate:
        // WA_DeleteOnClose deletes through deleteLater, so the object is still valid for the base
        // class call below.
        close();
        break;
    case QEvent::Leave:
        emit idHoveredS(QString());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
