/*
 * Paints a tool button from its own fields instead of the widget style. The setters only store
 * values; nothing is loaded or redrawn until the next paint event, which picks the file, fetches
 * it through a cache of one picture and draws picture and caption into rectangles worked out from
 * the stored sizes and the widget's current width. A release of the left button is reported by
 * signal before the base class handles it.
 */
#include "LmTimerToolAction.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

class LmTimerToolActionPrivate
{
public:
    QString prefix;
    bool svg = false;
    // Gives the picture its width and, less the icon height, the caption its height; the widget
    // itself is not resized by it.
    QSize buttonSize{1, 1};
    QSize iconSize{1, 1};
    int captionSpacing = 2;
    QString captionFamily;

    // The picture last loaded, kept while its file stays the same: the timer
    // repaints its buttons every second.
    QString loadedFile;
    std::unique_ptr<QSvgRenderer> renderer;
    QPixmap pixmap;

    void load(const QString& file)
    {
        // The name includes the extension, so switching between SVG and PNG also counts as a new
        // file.
        if (file == loadedFile)
            return;
        // Set before loading, so a file that fails to load is remembered too and is not tried
        // again at each repaint.
        loadedFile = file;
        // Both are dropped and one is filled: paintEvent() asks the renderer first, so a leftover
        // one would hide a new pixmap.
        renderer.reset();
        pixmap = QPixmap();
        if (svg)
            renderer = std::make_unique<QSvgRenderer>(file);
        else
            pixmap.load(file);
    }
};

LmTimerToolAction::LmTimerToolAction(QWidget* parent) : QToolButton(parent), d(new LmTimerToolActionPrivate)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setCursor(Qt::PointingHandCursor);
}

// Defined here because unique_ptr needs the complete private class to delete it.
LmTimerToolAction::~LmTimerToolAction() = default;

void LmTimerToolAction::setStypePre(const QString& prefix, bool isSvg)
{
    d->prefix = prefix;
    d->svg = isSvg;
}

QString LmTimerToolAction::stypePre() const
{
    return d->prefix;
}

bool LmTimerToolAction::isSvg() const
{
    return d->svg;
}

QString LmTimerToolAction::currentImageFile() const
{
    const QString ext = d->svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!isEnabled()) {
        const QString disabled = d->prefix + QStringLiteral("_dis") + ext;
        if (QFile::exists(disabled))
            return disabled;
    }
    return d->prefix + ext;
}

void LmTimerToolAction::setButtonSize(const QSize& size)
{
    d->buttonSize = size;
}

QSize LmTimerToolAction::buttonSize() const
{
    return d->buttonSize;
}

void LmTimerToolAction::setIconSize(const QSize& size)
{
    d->iconSize = size;
}

QSize LmTimerToolAction::iconSize() const
{
    return d->iconSize;
}

void LmTimerToolAction::setCaptionSpacing(int pixels)
{
    d->captionSpacing = pixels;
}

int LmTimerToolAction::captionSpacing() const
{
    return d->captionSpacing;
}

void LmTimerToolAction::setCaptionFontFamily(const QString& family)
{
    d->captionFamily = family;
}

QString LmTimerToolAction::captionFontFamily() const
{
    return d->captionFamily;
}

QRect LmTimerToolAction::iconRect() const
{
    // In a widget 100 wide with a button size 60 wide the picture starts at x = 20; in a widget
    // narrower than the button size it starts at 0, not at a negative x.
    return QRect(qMax(0, (width() - d->buttonSize.width()) / 2), 0, d->buttonSize.width(), d->iconSize.height());
}

QRect LmTimerToolAction::captionRect() const
{
    // Example: widget 100 wide, button size 40 x 62, icon 40 x 40, text 60 wide. The icon starts
    // at 30, the centre is 50, and the caption gets x 20, y 42, 60 x 22 with the default spacing.
    const int wide = qMax(d->iconSize.width(), captionWidth());
    const int centre = iconRect().x() + d->iconSize.width() / 2;
    return QRect(centre - wide / 2, d->iconSize.height() + d->captionSpacing, wide,
                 d->buttonSize.height() - d->iconSize.height());
}

QFont LmTimerToolAction::captionFont() const
{
    // Weight, slant and the rest come from the button's font; just family and size are replaced.
    QFont f = font();
    if (!d->captionFamily.isEmpty())
        f.setFamily(d->captionFamily);
    f.setPixelSize(15);
    return f;
}

int LmTimerToolAction::captionWidth() const
{
    return QFontMetrics(captionFont()).horizontalAdvance(text());
}

void LmTimerToolAction::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (isChecked())
            emit checkedPressed();
        else
            emit uncheckedPressed();
    }
    // Comes last because it may toggle the button and emit clicked(); receivers of the signals
    // above still see the old state.
    QToolButton::mouseReleaseEvent(event);
}

void LmTimerToolAction::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    d->load(currentImageFile());
    const QRect icon = iconRect();
    // A renderer whose file could not be read is invalid, and load() has cleared the pixmap then,
    // so no picture is drawn.
    if (d->renderer && d->renderer->isValid())
        d->renderer->render(&painter, QRectF(icon));
    else if (!d->pixmap.isNull())
        painter.drawPixmap(icon, d->pixmap);

    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
        return;
    painter.setFont(captionFont());
    painter.setPen(QColor(QStringLiteral("#fff")));
    painter.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop, text());
}
