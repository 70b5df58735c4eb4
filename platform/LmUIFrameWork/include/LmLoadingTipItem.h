#ifndef LMLOADINGTIPITEM_H
#define LMLOADINGTIPITEM_H

#include "LmUIFrameWorkGlobal.h"

#include <QWidget>

class QTimer;

// A busy indicator: twelve white strokes in a ring, the brightest one
// turning while it runs. Transparent around the ring.
class LMUIFRAMEWORK_EXPORT LmLoadingTipItem : public QWidget
{
    Q_OBJECT
public:
    explicit LmLoadingTipItem(QWidget* parent = nullptr);
    ~LmLoadingTipItem() override;

    void start();
    void stop();
    bool isRunning() const;
    // The stroke drawn brightest (0..11); advances while running.
    int step() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer = nullptr;
    int m_step = 0;
};

#endif // LMLOADINGTIPITEM_H
