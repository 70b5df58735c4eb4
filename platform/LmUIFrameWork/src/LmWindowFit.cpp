#include "LmWindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

// The widest line of a text.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return widest;
}

// How much wider a push button must be for its text and icon: what its
// style leaves for its contents against what they take.
int pushButtonShort(const QPushButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    if (b->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    int need = textWidth(b->fontMetrics(), b->text());
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    // Widened, a few pixels to spare, so that the text never touches the
    // frame.
    return need > room.width() ? need + 4 - room.width() : 0;
}

// How much wider a widget must be for its text; 0 or less when it fits, or
// when it is no widget whose text is drawn by its style.
int shortOfText(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    if (meta == &QPushButton::staticMetaObject) {
        const auto* b = static_cast<const QPushButton*>(w);
        return b->text().isEmpty() ? 0 : pushButtonShort(b);
    }
    if (meta == &QToolButton::staticMetaObject || meta == &QCheckBox::staticMetaObject
        || meta == &QRadioButton::staticMetaObject) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty())
            return 0;
        if (const auto* t = qobject_cast<const QToolButton*>(w); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return 0;
        return b->sizeHint().width() - b->width();
    }
    if (meta == &QLabel::staticMetaObject) {
        const auto* l = static_cast<const QLabel*>(w);
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull()
            || Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText)
            return 0;
        const int margins = 2 * l->margin() + l->contentsMargins().left() + l->contentsMargins().right()
            + qMax(0, l->indent());
        return textWidth(l->fontMetrics(), l->text()) + margins - l->width();
    }
    return 0;
}

// How much taller a button must be for a text of more than one line (a
// tool button's name under its icon, "Set square\n45°"); 0 or less when it
// fits.
int shortOfLines(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    if (meta != &QToolButton::staticMetaObject && meta != &QPushButton::staticMetaObject)
        return 0;
    const auto* b = static_cast<const QAbstractButton*>(w);
    if (!b->text().contains(QLatin1Char('\n')))
        return 0;
    return b->sizeHint().height() - b->height();
}

// Makes w taller by grow, as widen does wider.
void heighten(QWidget* w, int grow)
{
    const int height = w->height() + grow;
    if (w->minimumHeight() == w->maximumHeight()) {
        w->setFixedHeight(height);
    } else {
        if (w->maximumHeight() < height)
            w->setMaximumHeight(height);
        if (w->minimumHeight() < height)
            w->setMinimumHeight(height);
    }
    if (!w->parentWidget() || !w->parentWidget()->layout())
        w->resize(w->width(), height);
}

// Widens w by grow, within the limits its owner set (a fixed width moves
// with it).
void widen(QWidget* w, int grow)
{
    const int width = w->width() + grow;
    if (w->minimumWidth() == w->maximumWidth()) {
        w->setFixedWidth(width);
    } else {
        if (w->maximumWidth() < width)
            w->setMaximumWidth(width);
        if (w->minimumWidth() < width)
            w->setMinimumWidth(width);
    }
    if (!w->parentWidget() || !w->parentWidget()->layout())
        w->resize(width, w->height());
}

// A widget whose layout needs more than the widget may take grows to it.
void growToLayout(QWidget* w)
{
    QLayout* layout = w->layout();
    if (!layout)
        return;
    layout->invalidate();
    layout->activate();
    const QSize need = layout->totalMinimumSize();
    const QSize now = w->size();
    if (need.width() <= now.width() && need.height() <= now.height())
        return;
    const QSize size = now.expandedTo(need);
    if (w->maximumWidth() < size.width())
        w->setMaximumWidth(size.width());
    if (w->maximumHeight() < size.height())
        w->setMaximumHeight(size.height());
    if (w->minimumWidth() == now.width() && w->maximumWidth() == size.width())
        w->setMinimumWidth(size.width());
    if (w->minimumHeight() == now.height() && w->maximumHeight() == size.height())
        w->setMinimumHeight(size.height());
    if (w->isWindow() || !w->parentWidget() || !w->parentWidget()->layout())
        w->resize(size);
}

bool fits(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::Popup)
        return false;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    // Menus size themselves to their entries; the board's own windows and
    // main windows lay out their bars and panels themselves.
    return !qobject_cast<const QMenu*>(window) && !window->inherits("QComboBoxPrivateContainer")
        && !window->inherits("QMainWindow") && !window->inherits("LmMainWidget") && !window->inherits("LmPrepareMainUI");
}

class LmWindowFitter : public QObject
{
public:
    static LmWindowFitter* instance()
    {
        static QPointer<LmWindowFitter> fitter;
        if (!fitter && qApp) {
            fitter = new LmWindowFitter(qApp);
            qApp->installEventFilter(fitter);
        }
        return fitter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && !event->spontaneous())
                lmFitWindow(w, false);
            break;
        case QEvent::LanguageChange:
            // The window's widgets take their new texts as this event goes
            // down to them: fit once they have.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && w->isVisible())
                later(w);
            break;
        case QEvent::KeyPress: {
            auto* w = qobject_cast<QWidget*>(watched);
            const auto* key = static_cast<QKeyEvent*>(event);
            if (w && w->isWindow() && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
                && w->windowType() == Qt::Dialog && !qobject_cast<QDialog*>(w)) {
                w->close();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void later(QWidget* window)
    {
        if (!m_pending.contains(window))
            m_pending.append(window);
        if (m_pending.size() == 1)
            QTimer::singleShot(0, this, [this] {
                const QList<QPointer<QWidget>> pending = m_pending;
                m_pending.clear();
                for (const QPointer<QWidget>& w : pending) {
                    if (w)
                        lmFitWindow(w, true);
                }
            });
    }

    QList<QPointer<QWidget>> m_pending;
};

} // namespace

void lmFitWindowsToTexts()
{
    LmWindowFitter::instance();
}

void lmFitWindow(QWidget* window, bool afterSwitch)
{
    if (!window || !window->isVisible() || !fits(window) || window->graphicsProxyWidget())
        return;
    const QRect before = window->geometry();
    // Texts first, then every box from the inside out, the window last.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    bool widened = false;
    for (QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        const int grow = shortOfText(w);
        if (grow > 0) {
            widen(w, grow);
            widened = true;
        }
        const int lines = shortOfLines(w);
        if (lines > 0) {
            heighten(w, lines);
            widened = true;
        }
    }
    // A window whose texts all fit as it opens keeps the size it was given.
    if (!widened && !afterSwitch)
        return;
    for (int i = widgets.size() - 1; i >= 0; --i) {
        QWidget* w = widgets.at(i);
        if (!w->isWindow() && w->isVisibleTo(window))
            growToLayout(w);
    }
    growToLayout(window);
    if (window->size() == before.size())
        return;
    // Grown about its centre, whole on its screen.
    QRect r(QPoint(0, 0), window->size());
    r.moveCenter(before.center());
    QScreen* screen = window->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() + 1 - r.width())));
        r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() + 1 - r.height())));
    }
    window->move(r.topLeft());
}
