#ifndef TWFRAMELESSHELPER_H
#define TWFRAMELESSHELPER_H

#include "LmUIFrameWorkGlobal.h"

#include <QObject>

class QWidget;
class TwFramelessHelperPrivate;

// Makes top-level widgets frameless (their other window flags are kept) and
// lets the user move them by dragging their body and resize them at their
// edges, each switchable.
class LMUIFRAMEWORK_EXPORT TwFramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit TwFramelessHelper(QObject* parent = nullptr);
    ~TwFramelessHelper() override;

    void activateOn(QWidget* widget);
    void removeFrom(QWidget* widget);
    bool isActivatedOn(QWidget* widget) const;

    void setWidgetMovable(bool movable);
    void setWidgetResizable(bool resizable);
    bool widgetMovable() const;
    bool widgetResizable() const;
    // Width in pixels of the band along the edges that resizes.
    void setBorderWidth(int width);
    int borderWidth() const;
    // Only a press within this many pixels from the top moves the widget;
    // 0 (the default) lets the whole body move it.
    void setTitleHeight(int height);
    int titleHeight() const;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    TwFramelessHelperPrivate* d;
};

#endif // TWFRAMELESSHELPER_H
