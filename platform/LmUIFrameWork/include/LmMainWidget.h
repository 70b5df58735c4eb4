#ifndef LMMAINWIDGET_H
#define LMMAINWIDGET_H

#include "LmUIFrameWorkGlobal.h"

#include <QWidget>

class LmBoardTool;
class LmLoading;
class LmMainWidgetPrivate;
class LmNavigatorWidget;
class LmToast;
class QUndoStack;

// Main window of the classroom board: the board view over the whole window,
// the floating toolbar at the bottom centre, the page navigator at the
// bottom right, and the split-screen window that covers the board while it
// is shown. Page, save and paste requests leave as signals; the owner of
// the board view answers them.
class LMUIFRAMEWORK_EXPORT LmMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMainWidget(QWidget* parent = nullptr);
    ~LmMainWidget() override;

    void setBoardView(QWidget* view);
    QWidget* boardView() const;
    LmBoardTool* getBoardTool() const;
    LmNavigatorWidget* getNavigator() const;

    void setSplitWidget(QWidget* widget);
    QWidget* splitWidget() const;
    void setSplitVisible(bool visible);
    bool isSplitVisible() const;

    // The undo stack behind undoItem()/redoItem() and the toolbar buttons.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const;
    void setPageInfo(int current, int count);

    LmToast* toast() const;
    LmLoading* loading() const;

public slots:
    void undoItem();
    void redoItem();

signals:
    void sigPrevPage();
    void sigNextPage();
    void sigAddPage();
    void sigRemovePage();
    void sigSelectTool();
    void sigSave();
    void sigSaveAs();
    void sigOpen();
    void sigPaste();
    void sigExit();
    void sigSplitVisibleChanged(bool visible);

protected:
    // The texts again after a language switch.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslateUi();
    void placeChildren();
    LmMainWidgetPrivate* d;
};

#endif // LMMAINWIDGET_H
