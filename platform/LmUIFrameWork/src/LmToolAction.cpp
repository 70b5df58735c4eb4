/*
 * Implements two buttons: a tool button that paints its own background, icon, text and corner
 * mark, and a push button styled by a style sheet. For the first, setStypePre() loads up to three
 * icons from files sharing a prefix, and paintEvent() picks among them by the button's state. The
 * radii, the icons and the pop flag sit in the private object, and their setters request a repaint
 * so that the next paintEvent() reads the new values.
 */
#include "LmToolAction.h"

#include <QFile>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

class LmToolActionPrivate
{
public:
    QString prefix;
    QIcon normal, pressed, selected;
    // The setters and paintEvent() index this array directly, so the order of the corners must
    // stay as it is.
    int radius[4] = {8, 8, 8, 8}; // top-left, top-right, bottom-right, bottom-left
    QSize iconSize{32, 32};
    bool svg = true;
    bool popButton = false;
};

LmToolAction::LmToolAction(QWidget* parent) : QToolButton(parent), d(new LmToolActionPrivate)
{
    setObjectName("LmToolAction");
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(d->iconSize);
    setFocusPolicy(Qt::NoFocus);
}

LmToolAction::~LmToolAction()
{
    delete d;
}

void LmToolAction::setStypePre(const QString& prefix, bool svg)
{
    d->prefix = prefix;
    d->svg = svg;
    const QString ext = svg ? ".svg" : ".png";
    auto load = [&](const QString& suffix) {
        const QString f = prefix + suffix + ext;
        // A missing file yields a null icon on purpose: paintEvent() tests for null and falls back
        // to the normal icon.
        return QFile::exists(f) ? QIcon(f) : QIcon();
    };
    d->normal = load("");
    d->pressed = load("_pressed");
    d->selected = load("_select");
    // Without a normal file, the icon the button already has stays. The call is qualified to reach
    // the base class setter.
    if (!d->normal.isNull())
        QToolButton::setIcon(d->normal);
    update();
}

QString LmToolAction::stypePre() const
{
    return d->prefix;
}

void LmToolAction::setRadius(int topLeft, int topRight, int bottomRight, int bottomLeft)
{
    // Negative radii become 0, a square corner; a negative value would push the path's points
    // outside the rectangle.
    d->radius[0] = qMax(0, topLeft);
    d->radius[1] = qMax(0, topRight);
    d->radius[2] = qMax(0, bottomRight);
    d->radius[3] = qMax(0, bottomLeft);
    update();
}

void LmToolAction::setRadius(int radius)
{
    setRadius(radius, radius, radius, radius);
}

void LmToolAction::setBorderRadius(double radius)
{
    setRadius(qRound(radius));
}

void LmToolAction::setTopLeftRadius(double radius)
{
    // The other three corners are passed back unchanged, so every change goes through the clamping
    // in the four-value overload.
    setRadius(qRound(radius), d->radius[1], d->radius[2], d->radius[3]);
}

void LmToolAction::setTopRightRadius(double radius)
{
    setRadius(d->radius[0], qRound(radius), d->radius[2], d->radius[3]);
}

void LmToolAction::setBottomRightRadius(double radius)
{
    setRadius(d->radius[0], d->radius[1], qRound(radius), d->radius[3]);
}

void LmToolAction::setBottomLeftRadius(double radius)
{
    setRadius(d->radius[0], d->radius[1], d->radius[2], qRound(radius));
}

void LmToolAction::setIsPopButton(bool on)
{
    d->popButton = on;
    update();
}

bool LmToolAction::isPopButton() const
{
    return d->popButton;
}

void LmToolAction::updateStype()
{
    // Loads the icons from their files again, under the prefix and file type last set. With no
    // prefix, an icon set by other means is left alone.
    if (!d->prefix.isEmpty())
        setStypePre(d->prefix, d->svg);
    updateGeometry();
    update();
}

void LmToolAction::setIconSize2(const QSize& size)
{
    // The size is kept in the private object and also handed to the base class; painting and size
    // hints read the latter through iconSize().
    d->iconSize = size;
    setIconSize(size);
    updateGeometry();
}

QSize LmToolAction::sizeHint() const
{
    // An icon of 32 gives 32 + 24 = 56, just the minimum; an icon of 48 gives 72.
    if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty())
        return QSize(qMax(56, iconSize().width() + 24), qMax(56, iconSize().height() + 24));
    const QFontMetrics fm(font());
    const int w = qMax(iconSize().width() + 24, fm.horizontalAdvance(text()) + 16);
    // The height leaves room for the icon, one line of text and 20 pixels for the gap and margins:
    // an icon of 32 and a font height of 16 make 68.
    return QSize(qMax(64, w), iconSize().height() + fm.height() + 20);
}

QSize LmToolAction::minimumSizeHint() const
{
    return sizeHint();
}

void LmToolAction::mousePressEvent(QMouseEvent* event)
{
    // Tells of a press on a button that is already checked. It has to come before the base
    // handler, so that the state tested is the one from before this click. An unchecked button
    // doesn't emit it.
    if (event->button() == Qt::LeftButton && isCheckable() && isChecked())
        emit checkedPressed();
    QToolButton::mousePressEvent(event);
}

void LmToolAction::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background and the mark stay one pixel inside the widget, so that their smoothed edges
    // aren't clipped.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);

    QColor bg(Qt::transparent);
    // The order sets the priority: pressed wins over checked, and checked over hover. When none
    // applies, the colour stays transparent and no background is filled.
    if (isDown())
        bg = QColor("#E4E6EB");
    else if (isChecked())
        bg = QColor("#E3EEFD");
    else if (underMouse() && isEnabled())
        bg = QColor("#F2F3F5");
    if (bg.alpha() > 0) {
        const qreal tl = d->radius[0], tr = d->radius[1], br = d->radius[2], bl = d->radius[3];
        QPainterPath path;
        // The path runs clockwise from the top edge. Each corner is a quadratic curve with the
        // rectangle's own corner as control point, and a radius of 0 shrinks it to a plain right
        // angle.
        path.moveTo(r.left() + tl, r.top());
        path.lineTo(r.right() - tr, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
        path.lineTo(r.right(), r.bottom() - br);
        path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
        path.lineTo(r.left() + bl, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
        path.lineTo(r.left(), r.top() + tl);
        path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
        p.fillPath(path, bg);
    }

    QIcon ic = icon();
    // Follows the same priority as the background; a state without an icon of its own falls
    // through to the next, and at last to the normal icon.
    if (isDown() && !d->pressed.isNull())
        ic = d->pressed;
    else if (isChecked() && !d->selected.isNull())
        ic = d->selected;
    const bool withText = toolButtonStyle() != Qt::ToolButtonIconOnly && !text().isEmpty();
    const QSize is = iconSize();
    const QFontMetrics fm(font());
    const int contentH = is.height() + (withText ? fm.height() + 4 : 0);
    // Icon and text are centred as one block: an icon of 32 with a font height of 16 makes 32 + 16
    // + 4 = 52, so in a height of 68 it starts at 8.
    const int top = (height() - contentH) / 2;
    const QRect iconRect((width() - is.width()) / 2, top, is.width(), is.height());
    if (!ic.isNull()) {
        ic.paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    } else if (!withText && !text().isEmpty()) {
        p.setPen(isChecked() ? QColor("#2F80ED") : QColor("#333C47"));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    // A small triangle in the bottom right corner, drawn only while a pop button is checked.
    if (d->popButton && isChecked()) {
        QPainterPath mark;
        mark.moveTo(r.right() - 4, r.bottom() - 10);
        mark.lineTo(r.right() - 4, r.bottom() - 4);
        mark.lineTo(r.right() - 10, r.bottom() - 4);
        mark.closeSubpath();
        p.fillPath(mark, QColor("#2F80ED"));
    }
    if (withText) {
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(isChecked() ? QColor("#2F80ED") : QColor("#333C47"));
        p.drawText(QRect(0, iconRect.bottom() + 4, width(), fm.height()), Qt::AlignCenter, text());
    }
}

// ---------------------------------------------------------------------------

class LmPrepareToolButtonPrivate
{
public:
    QString toolText;
};

#include "LmPrepareToolButton.h"

LmPrepareToolButton::LmPrepareToolButton(QWidget* parent)
    : QPushButton(parent), d(new LmPrepareToolButtonPrivate)
{
    setObjectName("LmPrepareToolButton");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet("QPushButton{border:none;border-radius:3px;padding-left:8px;padding-right:8px;"
                  "color:#22303B;font-size:14px;}QPushButton:pressed{background-color:#E4E6EB;}"
                  "QPushButton:hover{background-color:#F2F3F5;}");
}

LmPrepareToolButton::~LmPrepareToolButton()
{
    delete d;
}

void LmPrepareToolButton::setIcon(const QString& path, const QSize& size)
{
    // The two-argument setIcon() hides the base class one, so the base call must be qualified.
    QPushButton::setIcon(QIcon(path));
    setIconSize(size);
}

void LmPrepareToolButton::setToolText(const QString& text)
{
    d->toolText = text;
    setText(text);
    // The same text serves as tooltip, which still shows it whole where the button is too narrow.
    setToolTip(text);
}

QString LmPrepareToolButton::toolText() const
{
    return d->toolText;
}
