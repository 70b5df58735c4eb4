#ifndef LMPANELFIT_H
#define LMPANELFIT_H

// Whether the buttons of a side-panel page are shown whole inside the panel
// that holds it, for the tests of the pages that go into the preparation
// window's side panels.

#include <QAbstractButton>
#include <QAbstractScrollArea>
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

} // namespace LmPanelFit

#endif // LMPANELFIT_H
