#ifndef LMMAGNIFYINGGLASSWIDGET_H
#define LMMAGNIFYINGGLASSWIDGET_H

#include "LmMagnifierLens.h"

#include <QWidget>

#include <memory>

class LmMagnifyingGlassWidgetPrivate;

// The magnifying glass: a full-screen window over a frozen picture of the
// primary screen, shown dimmed, with a lens (rectangle or circle) that moves,
// resizes and shows what lies under it enlarged at five levels; focus mode
// turns everything outside the lens black. A tool panel (shape, focus,
// close) and a level slider follow the lens. One window per process.
class LmMagnifyingGlassWidget : public QWidget
{
    Q_OBJECT
public:
    enum Handle { TopLeft, TopMiddle, TopRight, LeftMiddle, RightMiddle, BottomLeft, BottomMiddle, BottomRight, NoHandle };

    static LmMagnifyingGlassWidget* instance();
    ~LmMagnifyingGlassWidget() override;

    // The one-time set-up; does nothing once it has run.
    void initMagnifier();
    // Hands over the grab of a screen of the given size and shows the window
    // full screen. The device ratio is picture size over screen size on each
    // axis; a picture or screen size of zero is refused (false, nothing shown).
    bool setScreenPixmap(const QPixmap& picture, int screenWidth, int screenHeight);

    // For the tool panels and tests.
    QRect lensRect() const;
    QRect corners() const; // left, top, right, bottom as a rectangle (right - left wide)
    QPoint handlePoint(Handle h) const;
    int level() const;
    bool isCircle() const;
    bool isFocus() const;
    double ratioX() const;
    double ratioY() const;
    QRect sourceRect() const;
    QPixmap lensPicture() const;
    QPoint lensPictureAt() const;
    LmMagnifierLens::Place lensPlace() const;
    QImage backgroundImage() const;
    void setLevel(int level);

signals:
    void signalUpdateRectPoint();
    void signalRefreshToolWidget();
    void signalResetRect();
    void signalRefreshSliderWidget();
    void signalCopyPixmap();
    void signalClose();
    void signalInitReset();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotUpdateRectPoint();
    void slotRefreshToolWidget();
    void slotResetRect();
    void slotRefreshSliderWidget();
    void slotCopyPixmap();
    void slotInitReset();
    void slotShape();
    void slotFocus();
    void slotClose();
    void slotLevelChanged(int value);

private:
    explicit LmMagnifyingGlassWidget(QWidget* parent = nullptr);
    void buildPanels();
    void refreshButtons();
    void installBackground();
    Handle handleAt(const QPoint& p) const;
    bool inLensBody(const QPoint& p) const;
    void dragHandle(const QPoint& p);
    void dragLens(const QPoint& p);
    void emitGeometryChanged();
    bool screenKnown() const;

    const std::unique_ptr<LmMagnifyingGlassWidgetPrivate> d;
};

#endif // LMMAGNIFYINGGLASSWIDGET_H
