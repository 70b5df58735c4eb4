#ifndef LMPANELFIT_H
#define LMPANELFIT_H

// Whether the buttons of a side-panel page are shown whole inside the panel
// that holds it, for the tests of the pages that go into the preparation
// window's side panels.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace LmPanelFit {

// The buttons of page, shown while host is, that reach past host's rectangle
// or past one of their parents (where they would be cut): their object names
// (or texts) with their rectangles in host. Buttons in a
// scrolling area are left out: they may scroll out of sight.
inline QStringList buttonsOutside(const QWidget* host, const QWidget* page)
{
    QStringList outside;
    const QRect inside = host->rect();
    const QList<QAbstractButton*> buttons = page->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (!b->isVisibleTo(host))
            continue;
        bool scrolls = false;
        for (const QWidget* w = b->parentWidget(); w && w != page && !scrolls; w = w->parentWidget())
            scrolls = qobject_cast<const QAbstractScrollArea*>(w) != nullptr;
        if (scrolls)
            continue;
        // A child shows only inside each of its parents.
        QRect shown = inside;
        for (const QWidget* w = b->parentWidget(); w && w != host; w = w->parentWidget())
            shown &= QRect(w->mapTo(host, QPoint(0, 0)), w->size());
        const QRect r(b->mapTo(host, QPoint(0, 0)), b->size());
        if (!shown.contains(r)) {
            const QString name = b->objectName().isEmpty() ? b->text() : b->objectName();
            outside << QStringLiteral("%1 (%2,%3 %4x%5) outside %6x%7 shown")
                           .arg(name)
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(shown.width())
                           .arg(shown.height());
        }
    }
    return outside;
}

// Whether w lies in a scrolling area of window (where it may scroll out of
// sight).
inline bool inScrollArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The texts of window's shown buttons and one-line labels that are cut:
// wider than the room the widget gives them, elided ("…"), or reaching past
// the window (what lies outside a window is not shown). Each as
// "<object name or class>: <text>".
inline QStringList textsCut(const QWidget* window)
{
    QStringList cut;
    const QRect inside = window->rect();
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        QString text;
        int room = 0;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            text = b->text();
            room = b->width() - 2; // a pixel of frame on either side
            const auto* t = qobject_cast<const QToolButton*>(w);
            if (!b->icon().isNull() && !(t && t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon))
                room -= b->iconSize().width();
        } else if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap(Qt::ReturnByValue).isNull()) {
            text = l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) ? QString() : l->text();
            room = l->contentsRect().width() - 2 * l->margin();
        }
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            continue;
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const QString name = (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName())
            + QStringLiteral(": ") + text;
        const int lines = text.count(QLatin1Char('\n')) + 1;
        const bool underIcon = qobject_cast<const QToolButton*>(w)
            && static_cast<const QToolButton*>(w)->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        const int tall = lines * w->fontMetrics().height()
            + (underIcon ? static_cast<const QToolButton*>(w)->iconSize().height() : 0);
        if (text.contains(QChar(0x2026)))
            cut << name + QStringLiteral(" (elided)");
        else if (widest > room)
            cut << name + QStringLiteral(" (%1 px of text in %2 px)").arg(widest).arg(room);
        else if (lines > 1 && tall > w->height())
            cut << name + QStringLiteral(" (%1 lines in %2 px)").arg(lines).arg(w->height());
        else if (!inside.contains(r) && !inScrollArea(w, window))
            cut << name + QStringLiteral(" (outside the window)");
    }
    return cut;
}

// The Chinese texts among window's shown texts (buttons, labels, titles).
inline QStringList chineseTexts(const QWidget* window)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList chinese;
    if (han.match(window->windowTitle()).hasMatch())
        chinese << QStringLiteral("window title: ") + window->windowTitle();
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        QString text;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        if (han.match(text).hasMatch())
            chinese << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                    + QStringLiteral(": ") + text;
    }
    return chinese;
}

} // namespace LmPanelFit

#endif // LMPANELFIT_H
