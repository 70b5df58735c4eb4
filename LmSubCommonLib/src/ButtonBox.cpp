/*
 * Shows titled categories of tool buttons that fold open and shut inside a scroll area. A click on
 * a header toggles its button, which asks the category to expand or collapse; the category shows
 * or hides its container, fixes its own height and reports back, and the box adds up the heights
 * to size the scrolled widget. Heights are set by hand because button rows wrap with the width, so
 * changes of content, width or visibility lead to a new calculation. Categories are created on
 * first use and looked up by title.
 */
#include "ButtonBox.h"

#include "FlowLayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kArrowOpen = "QLabel{border-image:url(:/images/icon_up.svg)}";
const char* const kArrowClosed = "QLabel{border-image:url(:/images/icon_down.svg)}";

// Installs the layout on the widget as well as returning it, so the widget must not have a layout
// yet.
QVBoxLayout* bareVBox(QWidget* on)
{
    auto* layout = new QVBoxLayout(on);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// ---- ClickLabel, ToolButtonMenu ----------------------------------------------

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Accepting after the base call keeps the press from travelling on to the parent widget,
        // whatever QLabel did with the event.
        event->accept();
        emit clicked();
    }
}

ToolButtonMenu::ToolButtonMenu(QWidget* parent)
    : QMenu(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
}

void ToolButtonMenu::addSubButton(QToolButton* button)
{
    m_subButtons.append(button);
    m_layout->addWidget(button);
}

QSize ToolButtonMenu::sizeHint() const
{
    // The menu holds widgets in a layout and no actions, so QMenu's own size calculation would not
    // count the buttons.
    return m_subButtons.isEmpty() ? QSize(32, 32) : m_layout->sizeHint();
}

// ---- CategoryHeader ----------------------------------------------------------

CategoryHeader::CategoryHeader(CategoryWidget* parent)
    : QFrame(parent)
    , m_button(new QToolButton(this))
    , m_arrow(new ClickLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);

    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setCheckable(true);
    m_button->setAutoRepeat(true);
    m_button->setAutoRaise(false);
    m_button->setStyleSheet(QStringLiteral("QToolButton{font-size: 16px; font-weight: 400; color: #333333;}"));

    m_arrow->setAlignment(m_alignment);
    m_arrow->setFixedSize(12, 7);
    m_arrow->setStyleSheet(QStringLiteral("QLabel{margin-top: 10px; border-image:url(:/images/icon_down.svg)}"));
    // With no fixed size, this empty label takes the width to the right of the arrow, so a click
    // there folds the category too.
    auto* rest = new ClickLabel(this);

    layout->addWidget(m_button);
    layout->addWidget(m_arrow);
    layout->addWidget(rest);

    setFixedHeight(35);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setStyleSheet(QStringLiteral("background-color:rgb(247, 248, 250);"));

    connect(m_button, &QToolButton::toggled, this, &CategoryHeader::onButtonToggled);
    connect(m_arrow, &ClickLabel::clicked, this, &CategoryHeader::onLabelClicked);
    connect(rest, &ClickLabel::clicked, this, &CategoryHeader::onLabelClicked);
}

void CategoryHeader::setTextAlignment(Qt::Alignment align)
{
    m_alignment = align;
    m_arrow->setAlignment(align);
}

void CategoryHeader::setTitle(const QString& title)
{
    m_button->setText(title);
}

QString CategoryHeader::title() const
{
    return m_button->text();
}

void CategoryHeader::setChecked(bool check)
{
    // Blocks toggled() until the function returns. Otherwise a state set by the category would
    // come back through onButtonToggled() and run expand() again from inside itself.
    const QSignalBlocker quiet(m_button);
    m_button->setChecked(check);
}

bool CategoryHeader::checked() const
{
    return m_button->isChecked();
}

// A checked button means a collapsed category, hence the inverted value in the signal.
void CategoryHeader::onButtonToggled(bool toggle)
{
    m_arrow->setStyleSheet(QLatin1String(toggle ? kArrowClosed : kArrowOpen));
    emit expand(!toggle);
}

void CategoryHeader::onLabelClicked()
{
    m_button->toggle();
}

// ---- CategoryContainer, CategoryWidget --------------------------------------------

CategoryContainer::CategoryContainer(QWidget* parent)
    : QWidget(parent)
    , m_layout(bareVBox(this))
{
}

CategoryWidget::CategoryWidget(QWidget* parent)
    : QFrame(parent)
    , m_header(new CategoryHeader(this))
    , m_container(new CategoryContainer(this))
    , m_layout(bareVBox(this))
{
    m_container->setStyleSheet(QStringLiteral("border-radius: 6px; background-color:rgb(255, 255, 255);"));
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_container);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    connect(m_header, &CategoryHeader::expand, this, &CategoryWidget::expand);
}

void CategoryWidget::addGroupBox(QGroupBox* groupBox)
{
    m_container->containerLayout()->addWidget(groupBox);
    updateHeight();
}

void CategoryWidget::addButton(QToolButton* button)
{
    // Buttons given one by one flow in a box of their own, under the
    // category's group boxes.
    if (!m_looseButtons) {
        // The box takes its place in the container when the first loose button arrives, so a group
        // box added later goes below it.
        m_looseButtons = new QGroupBox(m_container);
        m_looseButtons->setFlat(true);
        new FlowLayout(m_looseButtons, 0, -1, -1);
        m_container->containerLayout()->addWidget(m_looseButtons);
    }
    m_looseButtons->layout()->addWidget(button);
    updateHeight();
}

void CategoryWidget::expand(bool e)
{
    // Nothing is animated: the final step runs at once, and expanded() is sent even if the state
    // did not change.
    m_expanded = e;
    onAnimationFinished();
}

// The header's button follows without a signal, so the arrow stays as the
// user's click left it (or as it was, for expandAll and collapseAll).
void CategoryWidget::onAnimationFinished()
{
    // The order matters: updateHeight() reads whether the container is hidden, and the receiver of
    // expanded() reads the new height.
    m_container->setVisible(m_expanded);
    m_header->setChecked(!m_expanded);
    updateHeight();
    emit expanded(m_expanded);
}

int CategoryWidget::containerHeight() const
{
    const QLayout* layout = m_container->containerLayout();
    const int h = layout->heightForWidth(m_container->width());
    // heightForWidth() gives -1 when nothing in the layout depends on the width, and then the size
    // hint is used.
    return h >= 0 ? h : layout->sizeHint().height();
}

void CategoryWidget::updateHeight()
{
    int h = m_header->height();
    // Asks for the container's own state; isVisible() would also be false whenever a parent is
    // hidden. Collapsed, only the header's 35 px remain.
    if (!m_container->isHidden())
        h += containerHeight();
    setFixedHeight(h);
}

QSize CategoryWidget::sizeHint() const
{
    return QSize(m_header->width(), m_header->height() + containerHeight());
}

void CategoryWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Fixing the height can cause another resize, but the width stays the same, so the next pass
    // finds the same height and the chain ends.
    updateHeight();
}

void CategoryWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    updateHeight();
}

// ---- ButtonBox -----------------------------------------------------------

ButtonBoxPrivate::ButtonBoxPrivate(ButtonBox* box)
    : QWidget(box)
    , q(box)
    , boxLayout(bareVBox(this))
{
}

CategoryWidget* ButtonBoxPrivate::category(const QString& title)
{
    // value() returns null for an unknown title, so one title always leads to one category,
    // created on the first request.
    CategoryWidget* c = categories.value(title);
    if (!c) {
        c = new CategoryWidget(this);
        c->header()->setTitle(title);
        categories.insert(title, c);
        boxLayout->addWidget(c);
        connect(c, &CategoryWidget::expanded, this, &ButtonBoxPrivate::onExpand);
    }
    return c;
}

void ButtonBoxPrivate::relayout(Qt::Orientation o)
{
    orientation = o;
    // A widget can have only one layout, so the old one must go before the new one is built.
    // Deleting it leaves the categories alive, and they are added again below.
    delete boxLayout;
    if (o == Qt::Horizontal)
        boxLayout = new QHBoxLayout(this);
    else
        boxLayout = new QVBoxLayout(this);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    for (CategoryWidget* c : qAsConst(categories))
        boxLayout->addWidget(c);
}

void ButtonBoxPrivate::onExpand(bool)
{
    // The plain sum fits a vertical stack because the layout has no margins or spacing: three
    // collapsed categories give 3 * 35 = 105 px. The argument is not used, so callers may pass
    // either value.
    int sum = 0;
    for (const CategoryWidget* c : qAsConst(categories))
        sum += c->height();
    setFixedHeight(sum);
}

void ButtonBoxPrivate::onButtonToggled(bool toggled)
{
    if (toggled) {
        clearFocus();
        update();
    }
}

ButtonBox::ButtonBox(QWidget* parent)
    : QScrollArea(parent)
    , d(new ButtonBoxPrivate(this))
{
    setContentsMargins(0, 0, 0, 0);
    setMaximumWidth(332);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(d);
    // Lets the inner widget follow the width of the view, while onExpand() keeps its height fixed.
    setWidgetResizable(true);
}

QList<CategoryWidget*> ButtonBox::categories() const
{
    return d->categories.values();
}

void ButtonBox::addButton(QString category, QToolButton* button)
{
    // The category is created before the button is checked, so a null button still adds an empty
    // category.
    CategoryWidget* c = d->category(category);
    if (button)
        c->addButton(button);
}

void ButtonBox::addSubButton(QToolButton* button, QToolButton* subButton)
{
    if (!button || !subButton)
        return;
    ToolButtonMenu* menu = d->menus.value(button);
    if (!menu) {
        menu = new ToolButtonMenu(this);
        // InstantPopup opens the menu on a press instead of triggering the button's own action.
        // This runs once for each button; later sub-buttons join the same menu.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(menu);
        d->menus.insert(button, menu);
    }
    menu->addSubButton(subButton);
}

void ButtonBox::addGroupBox(QString category, QGroupBox* groupBox)
{
    d->category(category)->addGroupBox(groupBox);
}

void ButtonBox::expandAll()
{
    for (CategoryWidget* c : qAsConst(d->categories))
        c->expand(true);
}

void ButtonBox::collapseAll()
{
    for (CategoryWidget* c : qAsConst(d->categories))
        c->expand(false);
}

void ButtonBox::setOrientation(Qt::Orientation o)
{
    if (o == Qt::Horizontal) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The scroll bar policies are set on each call, but the layout is rebuilt only when the
    // direction really changes.
    if (o != d->orientation)
        d->relayout(o);
}

Qt::Orientation ButtonBox::orientation()
{
    return d->orientation;
}

void ButtonBox::setExclusive(bool)
{
}

bool ButtonBox::isExclusive()
{
    return false;
}

void ButtonBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A new width can wrap the buttons into more or fewer rows, so the total height is added up
    // again.
    d->onExpand(false);
}

void ButtonBox::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    d->onExpand(false);
}
