#ifndef LMHOVERSCROLLBAR_H
#define LMHOVERSCROLLBAR_H

#include <QColor>
#include <QScrollBar>
#include <QSize>

class QAbstractScrollArea;

// A thin scroll bar laid over a scroll area in place of the area's own bar;
// it thickens while the mouse is over the area.
class LmHoverScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    enum { Horizontal = 1, Vertical = 2 };

    LmHoverScrollBar(int orientation, QWidget* parent = nullptr);

    int orient;
    int vNormalWidth = 6;
    int vHoverWidth = 13;
    int hNormalHeight = 6;
    int hHoverHeight = 13;
    QSize arrowSize = QSize(0, 0);
    int handleMargin = 0;
    int padding = 8;
    int border = 0;
    QColor pageColor = QColor(Qt::transparent);
    QColor handleColor = QColor(219, 219, 219, 191);
    QColor handleHoverColor = QColor(201, 201, 201, 191);

    void attachTo(QAbstractScrollArea* area);
    void applyStyle(int thickness);
    // Radius of handle and track ends for a thickness.
    int handleRadius(int thickness) const { return thickness / 2 - border - handleMargin; }

public slots:
    void slt_valueChange_scrollBar(int value);
    void slt_rangeChanged(int min, int max);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

Q_DECLARE_METATYPE(LmHoverScrollBar*)

#endif // LMHOVERSCROLLBAR_H
