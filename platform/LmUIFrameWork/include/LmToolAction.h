#ifndef LMTOOLACTION_H
#define LMTOOLACTION_H

#include "LmUIFrameWorkGlobal.h"

#include <QToolButton>

class LmToolActionPrivate;

// A button of the board toolbars. Its pictures come from an icon prefix:
// prefix + ".svg" (normal), prefix + "_pressed.svg" (held down) and
// prefix + "_select.svg" (checked); a missing picture falls back to the
// normal one. The button paints its own rounded background, with a radius of
// its own for each corner.
class LMUIFRAMEWORK_EXPORT LmToolAction : public QToolButton
{
    Q_OBJECT
public:
    explicit LmToolAction(QWidget* parent = nullptr);
    ~LmToolAction() override;

    // svg true: the pictures are ".svg" files, false: ".png" files.
    void setStypePre(const QString& prefix, bool svg = true);
    QString stypePre() const;
    void setRadius(int topLeft, int topRight, int bottomRight, int bottomLeft);
    void setRadius(int radius);
    void setIconSize2(const QSize& size);
    // Corner radii one by one, and all four at once.
    void setBorderRadius(double radius);
    void setTopLeftRadius(double radius);
    void setTopRightRadius(double radius);
    void setBottomLeftRadius(double radius);
    void setBottomRightRadius(double radius);
    // A pop button opens a panel; while checked it draws a small corner mark
    // (default false).
    void setIsPopButton(bool on);
    bool isPopButton() const;
    // Reloads the pictures of the icon prefix and repaints (after a change of
    // size or button style).
    void updateStype();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user pressed the button while it was already checked.
    void checkedPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    LmToolActionPrivate* d;
};

#endif // LMTOOLACTION_H
