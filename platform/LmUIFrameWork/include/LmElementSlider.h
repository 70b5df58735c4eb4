#ifndef LMELEMENTSLIDER_H
#define LMELEMENTSLIDER_H

#include "LmUIFrameWorkGlobal.h"

#include <QSlider>

// Horizontal slider that reports the three phases of a drag: the handle is
// pressed, the value changes while dragging, the handle is released. A click
// on the groove jumps to that value and reports it as a release.
class LMUIFRAMEWORK_EXPORT LmElementSlider : public QSlider
{
    Q_OBJECT
public:
    explicit LmElementSlider(QWidget* parent = nullptr);
    ~LmElementSlider() override;

signals:
    void sigSPressed();
    void sigSMoveValueChange(int value);
    void sigSReleaseValueChange(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

#endif // LMELEMENTSLIDER_H
