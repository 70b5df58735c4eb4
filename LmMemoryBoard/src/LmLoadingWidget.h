#ifndef LMLOADINGWIDGET_H
#define LMLOADINGWIDGET_H

#include <QTimer>
#include <QWidget>

// A spinning busy indicator: seven white dots of growing size turning on a
// dark rounded square. start and stop do not change visibility.
class LmLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmLoadingWidget(QWidget* parent = nullptr);

    void start();
    void stop();
    int angle() const { return m_angle; }
    bool isTurning() const { return m_timer.isActive(); }

public slots:
    // One turn of the timer: 40 degrees on, back to 0 at a full circle.
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
    int m_radius = 30;
};

#endif // LMLOADINGWIDGET_H
