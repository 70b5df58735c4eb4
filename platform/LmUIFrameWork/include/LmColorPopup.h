#ifndef LMCOLORPOPUP_H
#define LMCOLORPOPUP_H

#include "LmUIFrameWorkGlobal.h"

#include <QColor>
#include <QWidget>

// A small colour picker: a grid of colour swatches; a click reports the colour.
class LMUIFRAMEWORK_EXPORT LmColorPopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmColorPopup(QWidget* parent = nullptr);
    ~LmColorPopup() override;

    static QList<QColor> colors();
    // Drops the popup's own background, for use inside another panel.
    void clearBack();

signals:
    void colorChanged(QColor color);
};

#endif // LMCOLORPOPUP_H
