#ifndef LMNAVIGATORWIDGET_H
#define LMNAVIGATORWIDGET_H

#include "LmUIFrameWorkGlobal.h"

#include <QWidget>

class LmNavigatorWidgetPrivate;

// Page navigator of the classroom board: previous page, "current/count",
// next page, add page, remove page and exit.
class LMUIFRAMEWORK_EXPORT LmNavigatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmNavigatorWidget(QWidget* parent = nullptr);
    ~LmNavigatorWidget() override;

    // current: 0-based index of the active page (-1: none); count: pages.
    void setPageInfo(int current, int count);
    int currentPage() const;
    int pageCount() const;
    QString pageText() const;
    void setPreviousEnable(bool enable);
    void setNextEnable(bool enable);
    void setIsShowButtonText(bool show);
    // With animations on, previous and next (buttons and page keys) leave as
    // sgnlPrevious/sgnlNext for the animation plug-in, which decides between
    // an effect step and a page change and sets the buttons' enabling itself;
    // otherwise they leave as sigPrevPage/sigNextPage.
    void setIAnimationEnable(bool enable);
    bool isIAnimationEnable() const;
    bool isShowButtonText() const;
    void setExitVisible(bool visible);

public slots:
    // The previous or next button was pressed (also by the page keys).
    void pressPrevious();
    void pressNext();
    // Asks the board to show page index (0-based), as the animation plug-in
    // does at the end of a page transition.
    void checkChanged(int index);

signals:
    void sgnlPrevious();
    void sgnlNext();
    void sigPageRequested(int index);
    void sigPrevPage();
    void sigNextPage();
    void sigAddPage();
    void sigRemovePage();
    void appExit();

protected:
    // The texts again after a language switch.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslateUi();
    LmNavigatorWidgetPrivate* d;
};

#endif // LMNAVIGATORWIDGET_H
