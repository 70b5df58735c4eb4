#ifndef LMSHAPEPROPERTYPOPUP_H
#define LMSHAPEPROPERTYPOPUP_H

#include "LmUIFrameWorkGlobal.h"

#include <QColor>
#include <QWidget>

class LmShapePropertyPopupPrivate;

// The outline pop-up of a drawn shape: a colour palette, three line styles
// (solid, dashed, dotted), a width slider (1 to 20) and a "show outline"
// switch. The setters fill the controls without emitting anything; the
// user's changes leave as signals. It is a frameless pop-up window that
// frees itself when it closes.
class LMUIFRAMEWORK_EXPORT LmShapePropertyPopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmShapePropertyPopup(QWidget* parent = nullptr);
    ~LmShapePropertyPopup() override;

    void setPenColor(const QColor& color);
    void setPenStyle(Qt::PenStyle style);
    void setPenWidth(int width);
    void setIsDraw(bool draw);

    QColor penColor() const;
    Qt::PenStyle penStyle() const;
    int penWidth() const;
    bool isDraw() const;

    static int minimumPenWidth() { return 1; }
    static int maximumPenWidth() { return 20; }

signals:
    // While the width slider is dragged, for every value it passes.
    void penWidthChanged(int width);
    // The slider was pressed (with the width it showed) and released.
    void sliderPressed(int width);
    void sliderReleased(int width);
    void penColorChanged(const QColor& color);
    void penStyleChanged(Qt::PenStyle style);
    void isDrawChanged(bool draw);

protected:
    // The texts again after a language switch.
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    LmShapePropertyPopupPrivate* d;
};

#endif // LMSHAPEPROPERTYPOPUP_H
