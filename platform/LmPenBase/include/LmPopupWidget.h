#ifndef LMPOPUPWIDGET_H
#define LMPOPUPWIDGET_H

#include "LmPenBaseGlobal.h"

#include <QWidget>

class QToolButton;
class LmPopupWidgetPrivate;

// A floating tool panel (frameless tool window over its parent) that belongs
// to one tool button. A mouse press anywhere outside the panel and outside its
// tool button hides it and reports hideByClickedOtherArea; such a press on the
// board goes no further. Every hiding reports hidePopupWidget.
class LMPENBASE_EXPORT LmPopupWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmPopupWidget(QWidget* parent = nullptr);
    ~LmPopupWidget() override;

    void setToolAction(QToolButton* button);
    QToolButton* toolAction() const;
    // Shows the panel with its bottom-left corner just above the point
    // (global coordinates), kept on the screen.
    void showAbove(const QPoint& globalPoint);

signals:
    void hideByClickedOtherArea();
    void hidePopupWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LmPopupWidgetPrivate* d;
};

#endif // LMPOPUPWIDGET_H
