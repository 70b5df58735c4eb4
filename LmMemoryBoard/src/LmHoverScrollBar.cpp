/*
 * Stands in for a scroll area's own bar while that bar stays in charge of the scrolling. attachTo
 * turns the own bar's display off, links the two values both ways, follows the range and installs
 * this object as an event filter on the area. The area's resize, enter and leave events then set
 * geometry and style. Positions come from the area's width and height, so they suit a parent with
 * the area's origin and size.
 */
#include "LmHoverScrollBar.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace {

// Each orientation has its own property name, so one area can carry a vertical and a horizontal
// bar together.
const char* const kVProperty = "CustomVScrollBar";
const char* const kHProperty = "CustomHScrollBar";

QString argb(const QColor& c)
{
    // HexArgb keeps the alpha, which plain name() would drop: QColor(219, 219, 219, 191) becomes
    // #bfdbdbdb.
    return c.name(QColor::HexArgb);
}

} // namespace

LmHoverScrollBar::LmHoverScrollBar(int orientation, QWidget* parent) : QScrollBar(parent), orient(orientation)
{
    static const int registered = qRegisterMetaType<LmHoverScrollBar*>("LmHoverScrollBar*");
    Q_UNUSED(registered)
    setOrientation(orient == Horizontal ? Qt::Horizontal : Qt::Vertical);
    setRange(0, 0);
    hide();
}

void LmHoverScrollBar::attachTo(QAbstractScrollArea* area)
{
    if (!area)
        return;
    const bool vertical = orient != Horizontal;
    QScrollBar* own = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    // The policy only takes the own bar off the screen; it still holds the range and value that
    // this bar copies.
    if (vertical)
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two value connections do not run in circles, because QAbstractSlider emits valueChanged
    // only when the value really changes.
    connect(own, &QScrollBar::valueChanged, this, &LmHoverScrollBar::slt_valueChange_scrollBar);
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    connect(own, &QScrollBar::rangeChanged, this, &LmHoverScrollBar::slt_rangeChanged);
    const char* name = vertical ? kVProperty : kHProperty;
    auto* previous = area->property(name).value<LmHoverScrollBar*>();
    if (previous && previous != this)
        area->removeEventFilter(previous);
    area->setProperty(name, QVariant::fromValue(this));
    area->installEventFilter(this);
    // rangeChanged reports later changes only, so the range the area already has is taken over
    // here.
    slt_rangeChanged(own->minimum(), own->maximum());
}

void LmHoverScrollBar::slt_valueChange_scrollBar(int value)
{
    setValue(value);
}

void LmHoverScrollBar::slt_rangeChanged(int min, int max)
{
    setMinimum(min);
    setRange(0, max);
    setVisible(max > 0);
}

void LmHoverScrollBar::applyStyle(int thickness)
{
    // With border and margin at 0, integer division turns thickness 13 into radius 6, and 6 into
    // 3.
    const int radius = handleRadius(thickness);
    const int arrow = arrowSize.height() - 2 * border;
    QString sheet;
    if (orient != Horizontal) {
        // One arg() call fills all nine places in a single pass, so inserted text is not searched
        // for further places.
        sheet = QStringLiteral(
                    "QScrollBar:vertical{border:%5px solid #E9EBF0;width:%1px;background:transparent;"
                    "padding-top:%6px;padding-bottom:%6px;padding-left:%3px;padding-right:%3px;}"
                    "QScrollBar::handle:vertical{width:%1px;background:%8;border-radius:%2px;min-height:20px;}"
                    "QScrollBar::handle:vertical:hover{background:%9;}"
                    "QScrollBar::add-line:vertical{width:%4px;height:%4px;border:none;subcontrol-position:bottom;"
                    "image:url(:/GuidWidget/ic_down);}"
                    "QScrollBar::sub-line:vertical{width:%4px;height:%4px;border:none;subcontrol-position:top;"
                    "image:url(:/GuidWidget/ic_up);}"
                    "QScrollBar::add-line:vertical:hover{border:%5px solid #E9EBF0;image:url(:/GuidWidget/ic_down_hover);}"
                    "QScrollBar::sub-line:vertical:hover{border:%5px solid #E9EBF0;image:url(:/GuidWidget/ic_up_hover);}"
                    "QScrollBar::add-page:vertical{background:%7;border-bottom-left-radius:%2px;"
                    "border-bottom-right-radius:%2px;}"
                    "QScrollBar::sub-page:vertical{background:%7;border-top-left-radius:%2px;"
                    "border-top-right-radius:%2px;}")
                    .arg(QString::number(thickness), QString::number(radius), QString::number(handleMargin),
                         QString::number(arrow), QString::number(border), QString::number(padding),
                         argb(pageColor), argb(handleColor), argb(handleHoverColor));
    } else {
        // The colours of this sheet are fixed in its text, so pageColor, handleColor and
        // handleHoverColor affect a vertical bar only.
        sheet = QStringLiteral(
                    "QScrollBar:horizontal{border:%5px solid #E9EBF0;height:%1px;background:transparent;"
                    "padding-top:%3px;padding-bottom:%3px;padding-left:%6px;padding-right:%6px;}"
                    "QScrollBar::handle:horizontal{height:%1px;background:rgba(39, 55, 77, 20% );"
                    "border-radius:%2px;min-width:20px;}"
                    "QScrollBar::handle:horizontal:hover{background:rgba(39, 55, 77, 20% );}"
                    "QScrollBar::add-line:horizontal{width:%4px;height:%4px;border:none;subcontrol-position:right;}"
                    "QScrollBar::sub-line:horizontal{width:%4px;height:%4px;border:none;subcontrol-position:left;}"
                    "QScrollBar::add-page:horizontal{background:rgba(0, 0, 0, 4% );border-top-right-radius:%2px;"
                    "border-bottom-right-radius:%2px;}"
                    "QScrollBar::sub-page:horizontal{background:rgba(0, 0, 0, 4% );border-top-left-radius:%2px;"
                    "border-bottom-left-radius:%2px;}")
                    .arg(QString::number(thickness), QString::number(radius), QString::number(handleMargin),
                         QString::number(arrow), QString::number(border), QString::number(padding));
    }
    setStyleSheet(sheet);
}

bool LmHoverScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(watched);
    if (!area)
        return false;
    const bool vertical = orient != Horizontal;
    const int w = area->width();
    const int h = area->height();
    QScrollBar* own = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    switch (event->type()) {
    case QEvent::Resize:
        if (vertical) {
            applyStyle(vNormalWidth);
            setGeometry(w - vNormalWidth, 0, vNormalWidth, h);
        } else {
            applyStyle(hNormalHeight);
            setGeometry(0, h - hNormalHeight, w, hNormalHeight);
        }
        // rangeChanged does not carry the page step, which sets the handle's length, so it is
        // copied here.
        setPageStep(own->pageStep());
        break;
    case QEvent::Enter:
        // With nothing to scroll the bar is hidden and need not widen. Leave makes no such test
        // and simply sets the thin form.
        if (maximum() > 0) {
            if (vertical) {
                applyStyle(vHoverWidth);
                // The right edge stays put and the bar grows inwards: in an area 400 wide and 300
                // high it goes from x 394, width 6, to x 387, width 13, and spans y 1 to 299.
                setGeometry(w - vHoverWidth, 1, vHoverWidth, h - 2);
            } else {
                applyStyle(hHoverHeight);
                setGeometry(1, h - hHoverHeight, w - 2, hHoverHeight);
            }
        }
        break;
    case QEvent::Leave:
        if (vertical) {
            applyStyle(vNormalWidth);
            setGeometry(w - vNormalWidth, 1, vNormalWidth, h - 2);
        } else {
            applyStyle(hNormalHeight);
            setGeometry(1, h - hNormalHeight, w - 2, hNormalHeight);
        }
        break;
    default:
        break;
    }
    // The area must still handle these events itself, so none is consumed.
    return false;
}
