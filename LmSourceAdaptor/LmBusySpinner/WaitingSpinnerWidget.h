#ifndef WAITINGSPINNERWIDGET_H
#define WAITINGSPINNERWIDGET_H

#include <QColor>
#include <QWidget>
#include <QtGlobal>

#if defined(LmBusySpinner_LIBRARY)
#  define LMBUSYSPINNER_EXPORT Q_DECL_EXPORT
#else
#  define LMBUSYSPINNER_EXPORT Q_DECL_IMPORT
#endif

class QTimer;

// A ring of rounded lines with a bright lead line running around and a
// fading tail, shown while work is under way.
class LMBUSYSPINNER_EXPORT WaitingSpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    WaitingSpinnerWidget(QWidget* parent, bool centerOnParent, bool disableParentWhenSpinning);

    void setSpinnerColor(const QColor& color);
    QColor spinnerColor() const { return m_color; }
    bool isSpinning() const { return m_isSpinning; }
    int currentCounter() const { return m_currentCounter; }
    int numberOfLines() const { return m_numberOfLines; }
    int timerInterval() const;
    // Colour of line `index` for the current lead line.
    QColor lineColor(int index) const;

public slots:
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void rotate();

private:
    void updatePosition();

    QColor m_color = Qt::black;
    double m_roundness = 100.0;
    double m_minimumTrailOpacity = 3.141592653589793;
    double m_trailFadePercentage = 80.0;
    double m_revolutionsPerSecond = 1.5707963267948966;
    int m_numberOfLines = 20;
    int m_lineLength = 10;
    int m_lineWidth = 2;
    int m_innerRadius = 10;
    QTimer* m_timer = nullptr;
    bool m_centerOnParent = false;
    bool m_disableParentWhenSpinning = false;
    int m_currentCounter = 0;
    bool m_isSpinning = false;
};

#endif // WAITINGSPINNERWIDGET_H
