/*
 * Shows pages in one column, each as a tab button above a scroll area, with one scroll area open
 * at a time. The private object holds the page list, the layout and the open page, and the tool
 * box methods work through it. Inserting a page, clicking a tab or destroying a page widget leads
 * to setCurrentIndex() where the open page or its index changes, and to updateTabs(), which
 * renumbers the tabs. The tabs rely on those numbers when painted, as they compare their own index
 * with the tool box's current one.
 */
#include "LmQtToolBox.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScroller>
#include <QStyleOptionToolBox>
#include <QVBoxLayout>

#include <vector>

namespace {

// Plain pointers that own nothing: the button and the scroll area are children of the tool box and
// the widget lives in the scroll area, so Qt's parent chain frees them, not the end of a Page.
struct Page
{
    LmQtToolBoxButton* button = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* widget = nullptr;
};

} // namespace

class LmQtToolBoxPrivate
{
public:
    explicit LmQtToolBoxPrivate(LmQtToolBox* q)
        : q(q)
    {
    }

    // Linear search by address. A null page gives -1, since the list holds no null entries.
    int indexOf(const Page* page) const
    {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].get() == page)
                return int(i);
        }
        return -1;
    }

    // Null for an index out of range, which is how the public getters and setters ignore a bad
    // index.
    Page* page(int index) const
    {
        return index >= 0 && index < int(pages.size()) ? pages[size_t(index)].get() : nullptr;
    }

    // Compares addresses and never dereferences the object. It matches the tab as well as the page
    // widget, so one lookup serves both the click slot and the public indexOf().
    Page* pageOf(const QObject* object) const
    {
        for (const auto& p : pages) {
            if (p->widget == object || p->button == object)
                return p.get();
        }
        return nullptr;
    }

    void newLayout()
    {
        // A widget can have just one layout, so the old one must go before the new one is set.
        // Deleting a layout leaves its widgets alive, and they keep their shown or hidden state.
        delete layout;
        layout = new QVBoxLayout(q);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const auto& p : pages) {
            layout->addWidget(p->button);
            layout->addWidget(p->scrollArea);
        }
    }

    // Each tab learns its index; the tab under the open page takes that
    // page's background, the others the window's.
    void updateTabs()
    {
        // True for the one tab that follows the open page: with pages 0 to 2 and page 1 open, it
        // is true when i is 2. With no open page it stays false throughout.
        bool after = false;
        for (size_t i = 0; i < pages.size(); ++i) {
            LmQtToolBoxButton* button = pages[i]->button;
            button->setIndex(int(i));
            if (after) {
                QPalette palette = button->palette();
                const QWidget* w = pages[i]->widget;
                palette.setColor(button->backgroundRole(), w->palette().color(w->backgroundRole()));
                button->setPalette(palette);
                button->update();
            } else if (button->backgroundRole() != QPalette::Window) {
                button->setBackgroundRole(QPalette::Window);
                button->update();
            }
            after = pages[i].get() == current;
        }
    }

    LmQtToolBox* const q;
    // In display order, so the position is the page's index. Pages are held by pointer so that
    // their addresses stay valid when the vector grows or shifts; current and the pointers taken
    // in insertItem() depend on this.
    std::vector<std::unique_ptr<Page>> pages;
    QVBoxLayout* layout = nullptr;
    // Points into pages, or is null while there are none. It must be reset or replaced when its
    // page is erased.
    Page* current = nullptr;
};

// ---- tab button ------------------------------------------------------------

LmQtToolBoxButton::LmQtToolBoxButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setBackgroundRole(QPalette::Window);
    // The Minimum policy makes the height from sizeHint() a lower bound, so a crowded column
    // cannot squeeze a tab below its text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);
}

QSize LmQtToolBoxButton::sizeHint() const
{
    // Eight pixels of margin each way, then the icon with a gap of two. With a 16 pixel icon this
    // gives 26 by 24; a text of 40 by 15 counts as 40 by 23, so the tab asks for 66 by 24.
    QSize iconSize(8, 8);
    if (!icon().isNull()) {
        const int edge = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parentWidget());
        iconSize += QSize(edge + 2, edge);
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(0, 8);
    const QSize total(iconSize.width() + textSize.width(), qMax(iconSize.height(), textSize.height()));
    return total.expandedTo(QApplication::globalStrut());
}

QSize LmQtToolBoxButton::minimumSizeHint() const
{
    // An invalid size means no minimum of its own for a tab without an icon.
    if (icon().isNull())
        return QSize();
    const int edge = 8 + style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parentWidget());
    return QSize(edge, edge);
}

void LmQtToolBoxButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolBox opt;
    opt.initFrom(this);
    if (m_selected)
        opt.state |= QStyle::State_Selected;
    if (isDown())
        opt.state |= QStyle::State_Sunken;
    opt.text = text();
    opt.icon = icon();

    // Outside a tool box the tab paints as a single one: the count is taken as 1 and no page
    // counts as open.
    auto* box = qobject_cast<LmQtToolBox*>(parentWidget());
    const int count = box ? box->count() : 1;
    const int current = box ? box->currentIndex() : -1;
    if (count <= 1)
        opt.position = QStyleOptionToolBox::OnlyOneTab;
    else if (m_index == 0)
        opt.position = QStyleOptionToolBox::Beginning;
    else if (m_index == count - 1)
        opt.position = QStyleOptionToolBox::End;
    else
        opt.position = QStyleOptionToolBox::Middle;
    // Tells the style which neighbour is open. With page 2 open, tab 3 gets PreviousIsSelected and
    // tab 1 gets NextIsSelected. The test for current >= 0 keeps tab 0 from matching the -1 that
    // stands for no open page.
    if (current >= 0 && current == m_index - 1)
        opt.selectedPosition = QStyleOptionToolBox::PreviousIsSelected;
    else if (current >= 0 && current == m_index + 1)
        opt.selectedPosition = QStyleOptionToolBox::NextIsSelected;
    else
        opt.selectedPosition = QStyleOptionToolBox::NotAdjacent;

    // The tool box is the styled widget, so "LmQtToolBox::tab" rules apply.
    style()->drawControl(QStyle::CE_ToolBoxTab, &opt, &painter, parentWidget());
}

// ---- tool box --------------------------------------------------------------

LmQtToolBox::LmQtToolBox(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , d(new LmQtToolBoxPrivate(this))
{
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    setBackgroundRole(QPalette::Button);
}

LmQtToolBox::~LmQtToolBox()
{
    // The pages go with the frame's children, after this object's own part:
    // they must not report back to it.
    for (const auto& p : d->pages)
        disconnect(p->widget, &QObject::destroyed, this, &LmQtToolBox::_q_widgetDestroyed);
}

int LmQtToolBox::insertItem(int index, QWidget* widget, const QIcon& icon, const QString& text)
{
    // Nothing has been created or connected yet, so a null widget leaves the tool box unchanged.
    if (!widget)
        return -1;
    connect(widget, &QObject::destroyed, this, &LmQtToolBox::_q_widgetDestroyed);

    auto page = std::make_unique<Page>();
    page->widget = widget;
    page->button = new LmQtToolBoxButton(this);
    page->button->setObjectName(QStringLiteral("qt_toolbox_toolboxbutton"));
    connect(page->button, &QAbstractButton::clicked, this, &LmQtToolBox::_q_buttonClicked);

    page->scrollArea = new QScrollArea(this);
    // The scroll area takes ownership of the widget here, so deleting the scroll area deletes the
    // page widget too.
    page->scrollArea->setWidget(widget);
    page->scrollArea->setWidgetResizable(true);
    // A page starts closed; setCurrentIndex() is what shows it.
    page->scrollArea->hide();
    page->scrollArea->setFrameStyle(QFrame::NoFrame);
    QScroller::grabGesture(page->scrollArea->viewport(), QScroller::LeftMouseButtonGesture);

    page->button->setText(text);
    page->button->setIcon(icon);
    // The unique pointer is moved into the list below, so the plain pointer is kept for the steps
    // after that.
    Page* added = page.get();

    const int n = count();
    // Any index outside the list appends: with three pages, -1, 3 and 7 all give 3. The first page
    // is opened at once, so a filled tool box has an open page.
    if (index < 0 || index >= n) {
        index = n;
        d->pages.push_back(std::move(page));
        d->layout->addWidget(added->button);
        d->layout->addWidget(added->scrollArea);
        if (index == 0)
            setCurrentIndex(0);
    } else {
        d->pages.insert(d->pages.begin() + index, std::move(page));
        // Appending can extend the layout, but inserting in the middle needs it rebuilt in list
        // order.
        d->newLayout();
        if (d->current) {
            // The open page moved: make it current again so its new index is told.
            Page* current = d->current;
            const int at = d->indexOf(current);
            // Inserting at 1 while page 1 is open moves that page to 2, and currentChanged(2) is
            // sent. Inserting at 2 leaves it at 1 and sends nothing.
            if (at > index) {
                // Without this, setCurrentIndex() would see the same page already open and return
                // early.
                d->current = nullptr;
                current->button->setSelected(false);
                setCurrentIndex(at);
            }
        }
    }

    added->button->show();
    // Needed even when the open page did not change, as the new tab and those behind it have no
    // correct index yet.
    d->updateTabs();
    itemInserted(index);
    return index;
}

void LmQtToolBox::setItemIcon(int index, const QIcon& icon)
{
    if (Page* p = d->page(index))
        p->button->setIcon(icon);
}

QIcon LmQtToolBox::itemIcon(int index) const
{
    const Page* p = d->page(index);
    return p ? p->button->icon() : QIcon();
}

void LmQtToolBox::setItemText(int index, const QString& text)
{
    if (Page* p = d->page(index))
        p->button->setText(text);
}

QString LmQtToolBox::itemText(int index) const
{
    const Page* p = d->page(index);
    return p ? p->button->text() : QString();
}

int LmQtToolBox::currentIndex() const
{
    return d->current ? d->indexOf(d->current) : -1;
}

QWidget* LmQtToolBox::currentWidget() const
{
    return d->current ? d->current->widget : nullptr;
}

QWidget* LmQtToolBox::widget(int index) const
{
    const Page* p = d->page(index);
    return p ? p->widget : nullptr;
}

int LmQtToolBox::indexOf(QWidget* widget) const
{
    return widget ? d->indexOf(d->pageOf(widget)) : -1;
}

int LmQtToolBox::count() const
{
    return int(d->pages.size());
}

void LmQtToolBox::setCurrentIndex(int index)
{
    Page* page = d->page(index);
    // A bad index or the page already open changes nothing and sends no signal.
    if (!page || page == d->current)
        return;
    page->button->setSelected(true);
    page->button->update();
    if (d->current) {
        d->current->scrollArea->hide();
        d->current->button->setSelected(false);
        d->current->button->update();
    }
    // Must come before updateTabs(), which reads current to find the tab below the open page. The
    // signal goes last, so its receivers see the finished state.
    d->current = page;
    page->scrollArea->show();
    d->updateTabs();
    emit currentChanged(index);
}

void LmQtToolBox::setCurrentWidget(QWidget* widget)
{
    const int index = indexOf(widget);
    if (index < 0) {
        qWarning("QToolBox::setCurrentWidget: widget not contained in tool box");
        return;
    }
    setCurrentIndex(index);
}

void LmQtToolBox::itemInserted(int)
{
}

void LmQtToolBox::itemRemoved(int)
{
}

void LmQtToolBox::changeEvent(QEvent* event)
{
    // The new style may bring other palette colours, which updateTabs() copies into the tab below
    // the open page.
    if (event->type() == QEvent::StyleChange)
        d->updateTabs();
    QFrame::changeEvent(event);
}

void LmQtToolBox::_q_buttonClicked()
{
    // The index is looked up at the time of the click, so the connection stays right after
    // insertions and removals.
    const Page* p = d->pageOf(sender());
    if (p)
        setCurrentIndex(d->indexOf(p));
}

void LmQtToolBox::_q_widgetDestroyed(QObject* object)
{
    // The widget is in the middle of its destruction, so its address is compared and nothing is
    // called on it.
    Page* p = nullptr;
    for (const auto& candidate : d->pages) {
        if (candidate->widget == object)
            p = candidate.get();
    }
    if (!p)
        return;
    const int index = d->indexOf(p);
    d->layout->removeWidget(p->scrollArea);
    d->layout->removeWidget(p->button);
    // Deletion waits for the event loop, because the scroll area is still in the parent chain of
    // the widget being destroyed.
    p->scrollArea->deleteLater();
    delete p->button;
    // Must be noted before the erase, which frees the page that p points to.
    const bool wasCurrent = p == d->current;
    d->pages.erase(d->pages.begin() + index);
    itemRemoved(index);

    if (d->pages.empty()) {
        d->current = nullptr;
        emit currentChanged(-1);
    } else if (wasCurrent) {
        // The old pointer is cleared first so that setCurrentIndex() does not touch the freed
        // page. Page 0 then opens, whichever page was lost.
        d->current = nullptr;
        setCurrentIndex(0);
    } else {
        d->updateTabs();
    }
}
