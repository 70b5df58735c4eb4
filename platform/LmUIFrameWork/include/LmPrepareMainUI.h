#ifndef LMPREPAREMAINUI_H
#define LMPREPAREMAINUI_H

#include "LmUIFrameWorkGlobal.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class LmLoading;
class LmPrepareMainUIPrivate;
class LmSubjectArea;
class LmToast;
class QAction;
class QListWidget;
class QMenu;
class QUndoStack;

// Main window of lesson preparation: a menu bar (menus sorted by order), a
// toolbar with undo/redo, tool buttons in the middle and further buttons on
// the right (both sorted by order), the page list with thumbnails on the
// left, the board view in the middle and the property panel on the right.
// Page, save and paste requests leave as signals.
class LMUIFRAMEWORK_EXPORT LmPrepareMainUI : public QWidget
{
    Q_OBJECT
public:
    explicit LmPrepareMainUI(QWidget* parent = nullptr);
    ~LmPrepareMainUI() override;

    // Menus of the menu bar, sorted by order ("File" has 0, "Insert" 2).
    QMenu* addMenu(int order, const QString& text);
    QList<QMenu*> menus() const;
    // An entry of the "Insert" menu, sorted by order.
    void addInsertMenuAction(int order, QAction* action);
    QMenu* insertMenu() const;
    // right false: the tool area in the middle; true: the right-hand area.
    void addToolbarButton(bool right, int order, QWidget* button);
    QList<QWidget*> toolbarButtons(bool right) const;
    // Buttons in the pop-up of the toolbar's "Tools" button: by group (each
    // group starts a new row, lower groups first), within a group by order
    // (equal orders keep their adding order). Without group and order the
    // button goes last into group 0.
    void addToolsPopupButton(QWidget* button);
    void addToolsPopupButton(const int& group, const int& order, QWidget* button);
    QWidget* getToolsPopupWidget() const;

    // A subject panel in the subject area at the right of the board, ordered
    // by position; the window takes it as a child.
    void addSubjectWidget(const int& position, const QString& title, QWidget* panel);
    LmSubjectArea* subjectArea() const;     // null until the first panel

    // The animation side panel: a right-hand area beside the board, shown and
    // hidden by the toolbar button "Animation" (objects "prepareAnimationArea"
    // and "prepareAnimation"); the window takes the widget as a child. A
    // second widget replaces the first.
    void addAnimationWidget(QWidget* widget);

    // Property panel pages by id; showPropertyWidget(-1) hides the panel.
    void addPropertyWidget(const QString& title, int id, QWidget* widget);
    // A page's title anew (the page's plug-in after a language switch).
    void setPropertyTitle(int id, const QString& title);
    QString propertyTitle(int id) const;
    QWidget* propertyWidget(int id) const;
    void showPropertyWidget(int id);
    int currentPropertyId() const;

    void setBoardView(QWidget* view);
    QWidget* boardView() const;
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const;

    // The page list: one thumbnail per page, the active one selected.
    void setPages(const QList<QPixmap>& thumbnails, int current);
    void setPageThumbnail(int index, const QPixmap& thumbnail);
    // The page list with count pages whose thumbnails come from the provider:
    // a row's thumbnail is asked for when the row is shown, and again after
    // invalidatePageThumbnail. A null answer leaves the row blank for now.
    using ThumbnailProvider = std::function<QPixmap(int index)>;
    void setThumbnailProvider(const ThumbnailProvider& provider);
    void setPageCount(int count, int current);
    void invalidatePageThumbnail(int index);
    void setCurrentPage(int index);
    int currentPage() const;
    int pageCount() const;
    QListWidget* pageList() const;
    // Rows in view still waiting for their thumbnail.
    int shownRowsWaiting() const;
    static QSize thumbnailSize();

    void setDocumentTitle(const QString& title);
    QString documentTitle() const;

    LmToast* toast() const;
    LmLoading* loading() const;

public slots:
    void undoItem();
    void redoItem();

signals:
    void sigPageSelected(int index);
    void sigAddPage();
    void sigRemovePage(int index);
    void sigSave();
    void sigSaveAs();
    void sigOpen();
    void sigPaste();
    void sigExit();

protected:
    // The texts again after a language switch.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslateUi();
    LmPrepareMainUIPrivate* d;
};

#endif // LMPREPAREMAINUI_H
