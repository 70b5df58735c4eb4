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
    bool isShowButtonText() const;
    void setExitVisible(bool visible);

signals:
    void sigPrevPage();
    void sigNextPage();
    void sigAddPage();
    void sigRemovePage();
    void appExit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LmNavigatorWidgetPrivate* d;
};

#endif // LMNAVIGATORWIDGET_H
