/*
 * Draws a small button centred on its own origin and turns a left press and release on it into a
 * clicked signal. The picture is an SVG file, with a grey disc in its place while none is loaded.
 * Press and release share one pressed flag, which paint reads to dim the button in between.
 */
#include "LmDelegateButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

class LmDelegateButtonPrivate
{
public:
    QString fileName;
    QSvgRenderer renderer;
    QSizeF size = QSizeF(32, 32);
    Qt::WindowFrameSection section = Qt::NoSection;
    QGraphicsItem* delegated = nullptr;
    bool pressed = false;
};

LmDelegateButton::LmDelegateButton(const QString& fileName, QGraphicsItem* delegated, QGraphicsItem* parent,
                                   Qt::WindowFrameSection section)
    : QGraphicsObject(parent), d(new LmDelegateButtonPrivate)
{
    d->delegated = delegated;
    d->section = section;
    setData(LmDataHelperItem, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setZValue(2);
    setFileName(fileName);
}

LmDelegateButton::LmDelegateButton(const QString& fileName, QGraphicsItem* delegated, QGraphicsItem* parent, int section)
    : LmDelegateButton(fileName, delegated, parent,
                       section >= Qt::NoSection && section <= Qt::TitleBarArea ? Qt::WindowFrameSection(section)
                                                                               : Qt::NoSection)
{
}

LmDelegateButton::~LmDelegateButton() = default;

void LmDelegateButton::setFileName(const QString& fileName)
{
    // The name is kept even if loading fails, so fileName() can be non-empty while
    // isValidPicture() is false. An empty name never reaches the first load, so the second one
    // drops the old picture.
    d->fileName = fileName;
    if (fileName.isEmpty() || !d->renderer.load(fileName))
        d->renderer.load(QByteArray());
    update();
}

QString LmDelegateButton::fileName() const
{
    return d->fileName;
}

void LmDelegateButton::setButtonSize(const QSizeF& size)
{
    if (!size.isValid() || size.isEmpty())
        return;
    // Must run before the size changes, because the scene still knows the item by its old
    // rectangle.
    prepareGeometryChange();
    d->size = size;
}

void LmDelegateButton::setButtonSize(qreal width, qreal height)
{
    setButtonSize(QSizeF(width, height));
}

QSizeF LmDelegateButton::buttonSize() const
{
    return d->size;
}

Qt::WindowFrameSection LmDelegateButton::section() const
{
    return d->section;
}

QGraphicsItem* LmDelegateButton::delegated() const
{
    return d->delegated;
}

bool LmDelegateButton::isValidPicture() const
{
    return d->renderer.isValid();
}

QRectF LmDelegateButton::boundingRect() const
{
    // A 32 by 32 button spans -16 to 16 both ways, so the item's position is the button's centre.
    return QRectF(QPointF(-d->size.width() / 2, -d->size.height() / 2), d->size);
}

void LmDelegateButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QRectF r = boundingRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (d->pressed)
        painter->setOpacity(0.7);
    if (d->renderer.isValid()) {
        d->renderer.render(painter, r);
    } else {
        painter->setPen(QPen(Qt::white, 2));
        painter->setBrush(QColor(0x55, 0x55, 0x55));
        painter->drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

void LmDelegateButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d->pressed = true;
    update();
    event->accept();
}

void LmDelegateButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press made this item the mouse grabber, so the release arrives here even off
    // the button; letting go there cancels the click.
    const bool inside = d->pressed && boundingRect().contains(event->pos());
    d->pressed = false;
    update();
    event->accept();
    if (inside)
        emit clicked(false);
}
