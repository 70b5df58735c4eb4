/*
 * Keeps a set of buttons exclusive, shows pop-up lists and drop-downs, and paints a draggable
 * slider. A click on a drop-down first lets its owner refill the entries, then builds a new Menu
 * from them; the menu reports the choice and its own showing and closing through signals, and is
 * deleted once closed. Button groups and drop-downs both use -1 for "nothing chosen", so that
 * value cannot serve as an ordinary id.
 */
#include "PanelControls.h"

#include "LmBus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char* const kArrowDown = "image:url(:/images/spinbox_arraw_down.svg);";
const char* const kArrowUp = "image:url(:/images/spinbox_arraw_up.svg);";
// Dynamic property that holds an entry's text id. Entries with an int id lack it, which is how
// eventFilter tells them apart.
const char* const kEntryId = "id";

} // namespace

// ---------------------------------------------------------------- ButtonGroup

ButtonGroup::ButtonGroup(QObject* parent) : QObject(parent) {}

void ButtonGroup::addButton(QAbstractButton* button, int id)
{
    if (!button)
        return;
    m_buttons.insert(id, button);
    m_ids.insert(button, id);
    // UniqueConnection keeps a button that is added twice from emitting its id twice per click.
    connect(button, &QAbstractButton::clicked, this, &ButtonGroup::onClicked, Qt::UniqueConnection);
    connect(button, &QObject::destroyed, this, &ButtonGroup::onDestroyed, Qt::UniqueConnection);
}

void ButtonGroup::setCheckedId(int id)
{
    QAbstractButton* button = m_buttons.value(id);
    if (!button || button == m_checked)
        return;
    if (m_checked)
        m_checked->setChecked(false);
    // setChecked emits toggled but not clicked, so onClicked does not run and no idClicked goes
    // out.
    button->setChecked(true);
    m_checked = button;
}

void ButtonGroup::clearChecked()
{
    if (m_checked)
        m_checked->setChecked(false);
    m_checked = nullptr;
}

int ButtonGroup::checkedId() const
{
    return m_checked ? m_ids.value(m_checked, -1) : -1;
}

void ButtonGroup::onClicked(bool checked)
{
    // The button is known only through sender(), so this works as a slot; called directly it finds
    // no sender and returns.
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button || !m_ids.contains(button))
        return;
    // Emitted before m_checked moves on: a slot that calls checkedId() here still gets the
    // previous id and should use the argument instead.
    emit idClicked(m_ids.value(button));
    if (m_checked && m_checked != button)
        m_checked->setChecked(false);
    m_checked = button;
    // A re-click has just toggled the checkable button off; this turns it back on, so the group
    // never loses its choice through a click.
    if (!checked)
        button->setChecked(true);
}

// Runs from the QObject destructor, when the button part is already gone: a qobject_cast would
// fail, so the pointers are only compared and never followed. Dropping the entries here keeps
// later clicks and setCheckedId from touching a deleted button.
void ButtonGroup::onDestroyed(QObject* object)
{
    for (auto it = m_ids.begin(); it != m_ids.end();) {
        if (static_cast<QObject*>(it.key()) == object) {
            m_buttons.remove(it.value());
            it = m_ids.erase(it);
        } else {
            ++it;
        }
    }
    if (static_cast<QObject*>(m_checked) == object)
        m_checked = nullptr;
}

// ----------------------------------------------------------------------- Menu

Menu::Menu(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing schedules the deletion through deleteLater, so code that runs right after close() in
    // the same call still has a live object. Holders of a Menu pointer need a QPointer or must
    // drop it on close.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10); // room for the shadow
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("wdEffect"));
    card->setStyleSheet(QStringLiteral("#wdEffect{background:white;border-radius:4px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setBlurRadius(10);
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setSpacing(0);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(card);
    m_title->setFixedHeight(30);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(
        QStringLiteral("QLabel{background:#EDEDED;font-size:12px;color:#333333;padding-left:10px;}"));
    m_title->hide();
    cardLayout->addWidget(m_title);

    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Entries are 30 pixels high: eight take 240 and fit, a ninth makes 270 and the list scrolls.
    scroll->setMaximumHeight(250);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{background:white;}"
        "QScrollBar:vertical{width:6px;background:transparent;margin:0;}"
        "QScrollBar::handle:vertical{background:#B1B6C0;border-radius:3px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));
    auto* items = new QWidget(scroll);
    items->setObjectName(QStringLiteral("wdItems"));
    items->setStyleSheet(QStringLiteral("#wdItems{background:white;}"));
    m_itemsLayout = new QVBoxLayout(items);
    m_itemsLayout->setSpacing(0);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(items);
    cardLayout->addWidget(scroll);
}

void Menu::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->show();
}

QString Menu::title() const
{
    // isHidden rather than !isVisible: before the menu itself is shown the label is not visible
    // either, even if a title was set.
    return m_title->isHidden() ? QString() : m_title->text();
}

QPushButton* Menu::newEntry(const QString& text, bool checked, bool enabled)
{
    auto* entry = new QPushButton(text, m_itemsLayout->parentWidget());
    entry->setCheckable(true);
    entry->setChecked(checked);
    entry->setEnabled(enabled);
    entry->setFixedHeight(30);
    entry->setFocusPolicy(Qt::NoFocus);
    // Makes Qt send the HoverEnter events that eventFilter turns into idHoveredS.
    entry->setAttribute(Qt::WA_Hover);
    entry->setStyleSheet(QStringLiteral(
        "QPushButton{text-align:left;font-size:12px;color:#333333;background:white;border:1px solid transparent;"
        "padding-left:10px;padding-right:16px;}"
        "QPushButton:hover{border:1px solid #DE6F6F;}"
        "QPushButton:checked{color:#DE6F6F;}"
        "QPushButton:disabled{color:#BBBBBB;}"));
    m_itemsLayout->addWidget(entry);
    m_entries << entry;
    return entry;
}

void Menu::addItem(const QString& text, int id, bool checked, bool enabled)
{
    QPushButton* entry = newEntry(text, checked, enabled);
    connect(entry, &QPushButton::clicked, this, [this, id] {
        // The id goes out before the menu closes, so receivers get the choice first and
        // visibleChange(false) after it.
        emit idClicked(id);
        close();
    });
}

void Menu::addItem(const QString& text, const QString& id, bool checked, bool enabled)
{
    QPushButton* entry = newEntry(text, checked, enabled);
    entry->setProperty(kEntryId, id);
    entry->installEventFilter(this);
    connect(entry, &QPushButton::clicked, this, [this, id] {
        emit idClickedS(id);
        close();
    });
}

// For a 140x100 menu and a 120x30 anchor at (100,200), the menu is centred at x 90 and its top
// goes to 230, just under the anchor. If that leaves the valid area, its bottom goes to 199, which
// puts the top at 100. QRect's bottom() is top + height - 1, hence the explicit sums. The second
// position is not checked again, so it is used even if it does not fit either.
QPoint Menu::placement(const QSize& size, const QPoint& globalPos, int width, int height, const QRect& valid)
{
    QRect r(QPoint(0, 0), size);
    if (width != 0) {
        const QRect anchor(globalPos, QSize(width, height));
        r.moveCenter(anchor.center());
        r.moveTop(anchor.top() + anchor.height()); // under the anchor
        if (!valid.contains(r))
            r.moveBottom(anchor.top() - 1); // over it
    } else {
        r.moveTopRight(globalPos);
        if (!valid.contains(r))
            r.moveBottomRight(globalPos);
    }
    return r.topLeft();
}

void Menu::popup(const QPoint& globalPos, int width, int height)
{
    // placement needs the final size, so the layout is applied before the move.
    adjustSize();
    // If the property is unset this is a null rectangle, which contains nothing, so the menu takes
    // the fallback position above the anchor.
    const QRect valid = qApp->property(LmBus::AppProperty::MenuValidRect).toRect();
    move(placement(size(), globalPos, width, height, valid));
    show();
}

bool Menu::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // The empty id tells listeners that no entry is hovered any more.
        emit idHoveredS(QString());
        break;
    case QEvent::Show:
        emit visibleChange(true);
        break;
    case QEvent::Close:
        emit visibleChange(false);
        break;
    // A Dialog window does not close by itself on an outside click as a Popup window does; losing
    // activation does it here.
    case QEvent::WindowDeactivate:
        close();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::HoverEnter) {
        const QVariant id = watched->property(kEntryId);
        if (id.isValid())
            emit idHoveredS(id.toString());
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral(
        "ComboBox{background:white;border:1px solid #E1E1E1;border-radius:4px;font-size:14px;color:#333333;"
        "text-align:left;padding-left:8px;}"));
    m_arrow = new QLabel(this);
    m_arrow->setFixedSize(10, 5);
    // Lets clicks on the arrow reach the button beneath it.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_arrow);
    setArrowUp(false);
    // Connected before onClicked on purpose: slots run in connection order, so a directly
    // connected owner has refilled the entries before the menu is built.
    connect(this, &QPushButton::clicked, this, &ComboBox::sync);
    connect(this, &QPushButton::clicked, this, &ComboBox::onClicked);
}

void ComboBox::setArrowUp(bool up)
{
    m_arrow->setStyleSheet(QLatin1String(up ? kArrowUp : kArrowDown));
}

// Without a selected entry the first one's text is shown while m_current stays -1. After adding 5
// "A" and 7 "B" unselected, the button reads "A" but currentValue() gives -1 until the list is
// opened, which sets it to 5.
void ComboBox::addItem(const QString& text, int value, bool select)
{
    m_items << qMakePair(value, text);
    m_texts.insert(value, text);
    if (select) {
        setText(text);
        m_current = value;
    } else if (m_current == -1) {
        setText(m_items.first().second);
    }
}

void ComboBox::clear()
{
    m_items.clear();
    m_texts.clear();
    // Back to -1, so a refill that selects nothing shows the new first entry's text; to keep the
    // old choice, the owner must pass select for it.
    m_current = -1;
}

void ComboBox::onClicked(bool checked)
{
    if (checked)
        showMenu();
}

void ComboBox::showMenu()
{
    auto* menu = new Menu(this);
    // The menu keeps a 10-pixel shadow margin on each side, so 20 more makes the visible card as
    // wide as the button.
    menu->setFixedWidth(width() + 20);
    connect(menu, &Menu::idClicked, this, [this](int id) {
        setArrowUp(false);
        setChecked(false);
        setText(m_texts.value(id));
        // Text and value are updated before activated goes out, so its receivers read the new
        // state.
        m_current = id;
        emit activated(id);
    });
    // Ties the checked look and the arrow to the menu's real state, also when it closes without a
    // choice or showMenu is called directly.
    connect(menu, &Menu::visibleChange, this, [this](bool visible) {
        setChecked(visible);
        setArrowUp(visible);
    });
    if (m_current == -1 && !m_items.isEmpty())
        m_current = m_items.first().first;
    for (const auto& item : qAsConst(m_items))
        menu->addItem(item.second, item.first, item.first == m_current, true);
    menu->popup(mapToGlobal(rect().topLeft()), width(), height());
}

// --------------------------------------------------------------------- Slider

Slider::Slider(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(16);
}

void Slider::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void Slider::setValue(double value)
{
    m_value = value;
    update();
}

double Slider::valueAt(double x) const
{
    const double span = m_maximum - m_minimum;
    // The guard avoids dividing by a zero width. A drag can carry x outside the widget: with range
    // 0 to 1 and width 160, x 200 gives 1.25, which is cut to 1.
    const double v = width() > 0 ? span * x / width() : m_minimum;
    return qBound(m_minimum, v, m_maximum);
}

double Slider::handleX() const
{
    const double span = m_maximum - m_minimum;
    const double x = span != 0 ? width() * m_value / span : 0;
    // Keeps the 10-pixel handle inside the widget: at width 160 its centre stays between 5 and
    // 153. This also covers values outside the range, since setValue does not clamp.
    return qMin(qMax(x, 5.0), double(width() - 7));
}

void Slider::follow(double x)
{
    m_value = valueAt(x);
    emit valueChanged(m_value);
    update();
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        follow(event->localPos().x());
    }
    QWidget::mousePressEvent(event);
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    // Moves with another button held also arrive here; only a drag begun with the left button
    // changes the value.
    if (m_dragging)
        follow(event->localPos().x());
    QWidget::mouseMoveEvent(event);
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        emit sliderReleased();
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRectF groove(0, (height() - 4) / 2.0, width(), 4);
    painter.setBrush(QColor(0xCC, 0xCC, 0xCC));
    painter.drawRoundedRect(groove, 2, 2);
    const double cx = handleX();
    const QRectF handle(cx - 5, groove.center().y() - 5, 10, 10);
    QRectF done = groove;
    done.setRight(handle.left());
    // At the left end the handle starts at 0, so the finished part has no width and is not drawn.
    if (done.width() > 0) {
        painter.setBrush(QColor(0xDE, 0x6F, 0x6F));
        painter.drawRoundedRect(done, 2, 2);
    }
    // Drawn last so that the handle covers the groove and the end of the coloured part.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xDE, 0x6F, 0x6F), 1));
    painter.drawEllipse(handle);
}
