/*
 * Shows panels as tabs that wrap into as many rows as they need and stay sorted by a position
 * number given with each panel. One calculation, tabRects(), feeds the bar's size hint, its
 * painting, its hit testing and subjectTabRect(), so what is drawn and what reacts to a click
 * agree. The position lives on the panel itself as a dynamic property, which insertSubject() reads
 * back through subjectPosition() to find the place of a new tab.
 */
#include "LmSubjectArea.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace {
const char* const kPosition = "lmSubjectPosition";

// The subject tabs in rows as wide as the area: every subject shows whole,
// however many there are, without scrolling. The bar lays out and draws the
// tabs itself; the tab widget takes its height from the rows.
class LmSubjectTabBar : public QTabBar
{
public:
    explicit LmSubjectTabBar(QWidget* parent) : QTabBar(parent)
    {
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setExpanding(false);
        setDrawBase(false);
        setMouseTracking(true);
    }

    // The tab rectangles at the bar's width (the area's while the bar has
    // none yet), row after row.
    QVector<QRect> tabRects() const
    {
        QVector<QRect> rects;
        const int width = rowWidth();
        const QFontMetrics fm(font());
        const int height = qMax(kTabHeight, fm.height() + 10);
        int x = 0;
        int y = 0;
        for (int i = 0; i < count(); ++i) {
            // A tab wider than the bar is cut to the bar's width, so it takes a row of its own and
            // never reaches past the right edge.
            const int w = qMin(width, fm.horizontalAdvance(tabText(i)) + 2 * kPadding);
            // The x > 0 test keeps the first tab of a row from wrapping again. With a width of 300
            // and tabs of 120, the first two start at 0 and 120; the third would end at 360, so it
            // goes to x = 0 on the next row.
            if (x > 0 && x + w > width) {
                x = 0;
                y += height;
            }
            rects << QRect(x, y, w, height);
            x += w;
        }
        return rects;
    }

    QSize sizeHint() const override
    {
        const QVector<QRect> rects = tabRects();
        // QRect::bottom() is top + height - 1, hence the + 1: two rows of 30 give 60.
        return QSize(rowWidth(), rects.isEmpty() ? 0 : rects.last().bottom() + 1);
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        const QVector<QRect> rects = tabRects();
        const QPoint mouse = mapFromGlobal(QCursor::pos());
        for (int i = 0; i < rects.size(); ++i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            opt.rect = rects.at(i);
            opt.position = QStyleOptionTab::Middle;
            // The hover state is worked out afresh from these rectangles, because the base class
            // sets it from its own tab layout, which doesn't know the rows.
            opt.state &= ~QStyle::State_MouseOver;
            if (underMouse() && rects.at(i).contains(mouse))
                opt.state |= QStyle::State_MouseOver;
            p.drawControl(QStyle::CE_TabBarTab, opt);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QVector<QRect> rects = tabRects();
        for (int i = 0; i < rects.size(); ++i) {
            if (rects.at(i).contains(event->pos()) && isTabEnabled(i)) {
                setCurrentIndex(i);
                break;
            }
        }
        // The base handler isn't called, as it would look for the clicked tab in its own
        // single-row layout.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Hover is decided only while painting, so each move has to ask for a repaint.
        update();
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    static constexpr int kTabHeight = 30;
    static constexpr int kPadding = 12;

    int rowWidth() const
    {
        const QWidget* area = parentWidget();
        return qMax(1, area ? area->width() : width());
    }
};

} // namespace

LmSubjectArea::LmSubjectArea(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("lmSubjectArea"));
    // subjectTabRect() casts tabBar() to this type without a check, so no other bar may be
    // installed.
    setTabBar(new LmSubjectTabBar(this));
    setDocumentMode(true);
}

int LmSubjectArea::insertSubject(int position, const QString& title, QWidget* panel)
{
    if (!panel)
        return -1;
    int index = 0;
    // Passing equal positions too puts a new panel after those already there: 20 inserted into 10,
    // 20, 30 lands at index 2.
    while (index < count() && subjectPosition(index) <= position)
        ++index;
    panel->setProperty(kPosition, position);
    return insertTab(index, panel, title);
}

QList<QWidget*> LmSubjectArea::subjectPanels() const
{
    QList<QWidget*> panels;
    for (int i = 0; i < count(); ++i)
        panels << widget(i);
    return panels;
}

int LmSubjectArea::subjectPosition(int index) const
{
    const QWidget* w = widget(index);
    return w ? w->property(kPosition).toInt() : -1;
}

QRect LmSubjectArea::subjectTabRect(int index) const
{
    const auto* bar = static_cast<const LmSubjectTabBar*>(tabBar());
    const QVector<QRect> rects = bar->tabRects();
    if (index < 0 || index >= rects.size())
        return QRect();
    // The rectangles are relative to the bar; adding its position gives coordinates of this
    // widget.
    return rects.at(index).translated(bar->pos());
}
