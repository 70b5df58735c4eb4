#ifndef LMERASEPOPUP_H
#define LMERASEPOPUP_H

#include "LmPopupWidget.h"

class LmErasePopupPrivate;

// The eraser panel: the eraser width and a "clear the page" button.
class LMPENBASE_EXPORT LmErasePopup : public LmPopupWidget
{
    Q_OBJECT
public:
    explicit LmErasePopup(QWidget* parent = nullptr);
    ~LmErasePopup() override;

    int eraseWidth() const;
    // Does not signal.
    void setEraseWidth(int width);
    void showErase(const QPoint& globalPoint);

signals:
    void clearScene();
    void eraseWidthChanged(int width);

private:
    LmErasePopupPrivate* d;
};

#endif // LMERASEPOPUP_H
