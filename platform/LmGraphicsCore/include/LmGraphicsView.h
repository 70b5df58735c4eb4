#ifndef LMGRAPHICSVIEW_H
#define LMGRAPHICSVIEW_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsView>
#include <QPixmap>
#include <QScopedPointer>
#include <functional>

class QUndoCommand;
class QUndoStack;
class LmCoreInterface;
class LmGraphicsScene;
class LmItem;
class LmPropertyBase;
class LmUndoCommand;
class ILmAnimation;
class LmResourcesManagerService;
class LmGraphicsViewPrivate;
class LmPageThumbnails;
class LmPageRemoveUndoCommand;

// The board view: its list of pages, the active page, the undo stack, the stylus,
// page thumbnails, the property panels and the hooks of the animation plug-in.
//
// Plug-in interfaces handed over with addCoreInterface get addScene for every page
// that exists and every page added later, setCurrentScene whenever another page
// becomes active, and removeScene before a page is destroyed.
class LMGRAPHICSCORE_EXPORT LmGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit LmGraphicsView(QWidget* parent = nullptr);
    ~LmGraphicsView() override;

    // --- plug-in interfaces
    void addCoreInterface(LmCoreInterface* iface);
    void removeCoreInterface(LmCoreInterface* iface);
    QList<LmCoreInterface*> coreInterfaces() const;

    // --- pages
    // A new page scene owned by the view, with the document size and the view's
    // background; it is not in the page list until addScene.
    LmGraphicsScene* createScene();
    // Puts a page into the list at index (-1: at the end) and tells the interfaces;
    // with activate it becomes the active page. Answers false for a page already listed.
    bool addScene(LmGraphicsScene* scene, int index = -1, bool activate = true);
    // createScene + addScene at the end, not activated (document reading).
    LmGraphicsScene* addImportScene();
    // createScene + addScene at index, activated.
    LmGraphicsScene* insertNewScene(int index = -1);
    // Removes and destroys a page (the interfaces get removeScene first). With
    // activateNeighbour another page becomes active when the active one goes.
    bool removeScene(int index, bool activateNeighbour = true, bool keepUndo = false);
    bool removeScene(LmGraphicsScene* scene);
    // Removes a page as one undo step: the page is kept by the step until
    // the step leaves the undo stack, and the steps of other pages stay.
    bool removeSceneUndoable(int index);
    // Removes every page; with addDefaultScene a fresh empty page follows.
    void clearScenes(bool addDefaultScene = false, bool clearUndo = true);
    // Makes a listed page the active one; with storeViewState the view state of
    // the page that is left is saved into it first.
    bool setActiveScene(LmGraphicsScene* scene, bool storeViewState = true);
    bool setActiveScene(int index, bool storeViewState = true);
    bool moveScene(int from, int to);
    // The same; with notify the moved page's index change is announced as a
    // removal at from and an addition at to (sigRemoveScene, sigAddScene).
    bool moveScene(int from, int to, bool notify);
    // The pages in order. Pages not built yet are built first: a caller that
    // asks for a page always gets its content.
    QList<LmGraphicsScene*> sceneList() const;
    // The pages in order as they are: pages not built yet stay unbuilt
    // (for callers that carry such a page over without its items).
    QList<LmGraphicsScene*> sceneListAsListed() const;
    int sceneCount() const;
    int currentSceneIndex() const;
    int indexOfScene(LmGraphicsScene* scene) const;
    // The page at index, built first when it is not built yet.
    LmGraphicsScene* sceneAt(int index) const;
    // The active page, null when there is none.
    LmGraphicsScene* lmScene() const;
    // Emits the page-list signal after outside changes to the order.
    void updateIndexs();
    // Page-list changes between these two calls (they nest) give one
    // sigSceneListChanged when the outermost batch ends, and none when the
    // list did not change.
    void beginSceneBatch();
    void endSceneBatch();

    // --- pages built later
    // A listed page whose content comes later: builder fills it the first time
    // the page is asked for (sceneList, sceneAt, setActiveScene, thumbnails)
    // or, before that, when the event loop is idle (one page per turn, in page
    // order). A page that leaves the list drops its builder unrun.
    using SceneBuilder = std::function<void(LmGraphicsScene*)>;
    void setSceneBuilder(LmGraphicsScene* scene, const SceneBuilder& builder);
    bool isSceneBuilt(LmGraphicsScene* scene) const;
    int pendingSceneCount() const;
    // Builds the page now when it is still waiting.
    void buildScene(LmGraphicsScene* scene);
    void buildAllScenes();

    // --- pages let go
    // Pages not shown hold no items: with a releaser set, a built page that
    // is neither the active one nor next to it lets go of its content once
    // it has not been asked for (shown, built, listed) for half a second, while
    // no pointer button is held and no dialog or other inner event loop
    // runs (a reader may hold pages there), and is
    // built again from what it wrote when it is next asked for (as a page
    // built later). The releaser keeps the page's content where its builder
    // reads it from (writing the page when it changed) and answers that
    // builder, or an empty one when the page must stay built. The pages next
    // to the active one are built ahead when the event loop is idle; with
    // no releaser, every page waiting is (see setSceneBuilder).
    using SceneReleaser = std::function<SceneBuilder(LmGraphicsScene*)>;
    void setSceneReleaser(const SceneReleaser& releaser);
    bool hasSceneReleaser() const;
    // Whether the page may let go now: a built, listed page that is not the
    // active one, is not being read, holds no selection and no pointer grab,
    // is no refused page kept as it came, and none of whose items an undo
    // step holds (such a page stays built while its steps are on the stack;
    // none goes while a macro is open).
    bool canReleaseScene(LmGraphicsScene* scene) const;
    // Lets the page go now when it may; true when it did.
    bool releaseScene(LmGraphicsScene* scene);
    // Lets go of every page that may, but the active one and those next to
    // it; answers how many went.
    int releaseHiddenScenes();
    // Listed pages holding their content.
    int builtSceneCount() const;
    // Whether the idle turns still have pages to build ahead: every page
    // waiting, or with a releaser the active page's neighbours (a lesson is
    // wholly open once they are built).
    bool isBuildingAhead() const;

    // --- document
    QSize getDocumentSize() const;
    void setDocumentSize(const QSize& size, const bool& applyToScenes = true, const bool& notify = true);
    // Stores the view's current state into the active page.
    void saveViewState();
    bool isModified() const;
    void setModified(bool modified);

    // --- undo
    QUndoStack* undoStack() const;
    // Pushes a command; the stack owns it and its redo runs at once (QUndoStack::push).
    // With perform true the active page is also refreshed (selection frame,
    // modified state); false leaves the page display alone (e.g. changes to
    // pages that are not shown).
    void pushUndoCommand(LmUndoCommand* command, const bool& perform = true);
    void beginMacro(const QString& text);
    void endMacro();
    bool isInMacro() const;
    const QUndoCommand* currentUndoCommand() const;

    // --- stylus
    void setStylus(int stylus);
    int getStylus() const;

    // --- background of the active page (and of pages made later)
    void setBackColor(const QColor& color);
    QColor getBackColor() const;
    QString getBackPixPath() const;
    // The colour shown past the page's edge where the view shows more than
    // the page: a shade off the page's own colour.
    static QColor lmDeskColor(const QColor& page);

    // --- thumbnails
    // The page's picture at a third of the document size (kept current by
    // thumbnails(); drawn now when stale).
    QPixmap getThumbPixmap(int index) const;
    // The same picture scaled to size. A page unchanged since it was read
    // shows the lesson's picture of it (LmPageThumbnails::storedImage) and
    // is neither built nor drawn for it.
    QPixmap getThumbPixmap(int index, const QSize& size) const;
    // As getThumbPixmap for a list row: the lesson's picture is read on a
    // worker, null until it is there (sigThumbnailChanged of thumbnails()).
    QPixmap rowThumbPixmap(int index, const QSize& size) const;
    LmPageThumbnails* thumbnails() const;
    // Announces the active page's current picture (scenePixmapChanged).
    void updateCurrentIndexPixmap();

    // --- split-screen line: a vertical line through the middle of the viewport
    void setSplitScreenLine(bool on, const QColor& color);
    bool isSplitScreenLine() const;
    QColor splitScreenLineColor() const;

    // --- selection and property panels
    QList<LmItem*> getSelectedSceneLmItems() const;
    // The selection frame or a group's frame asks for the selection to be
    // grouped (true) or its groups dissolved (false); the board's user
    // interface passes the request on to the grouping plug-in.
    void requestGrouping(bool group);
    // Shows (true) or hides the mask layer of the selected items as one undo
    // step; keepPaths keeps the parts of the mask already wiped away. Nothing
    // happens when no selected item has a mask layer.
    void actionSetMask(const bool& show, const bool& keepPaths);
    // Adds a property panel for the property page id page (items announce their
    // pages with LmItem::setSupportPropertyPageType); the view owns it. Given
    // again with the same widget, only the title changes (a language switch).
    void addPreparePropertyWidget(const QString& title, int page, LmPropertyBase* widget);
    LmPropertyBase* propertyWidget(int page) const;
    QString propertyWidgetTitle(int page) const;
    QList<int> propertyPages() const;

    // --- animation hooks
    void setIAnimation(ILmAnimation* animation);
    ILmAnimation* iAnimation() const;
    // Paint step of a page transition drawn over the viewport; empty to stop.
    void setEffectFunc(const std::function<void(QPainter*, const QRect&)>& func);
    bool hasEffectFunc() const;
    // Asks the animation object to drop the effects of items (one undo step).
    LmUndoCommand* clearItemsEffect(QList<LmItem*>& items);

    // --- misc
    double getViewScaleFactor() const;
    void setViewScaleFactor(double factor);
    void setDragEnable(bool on);
    void setDropEnable(bool on);
    void setResourceManangerService(LmResourcesManagerService* service);
    LmResourcesManagerService* resourceManangerService() const;
    // Whether the view shows where the page ends when it shows more than the
    // page (the preparation window): the desk beyond the edge a shade off
    // the page's colour, and a thin edge. Off by default.
    void setPageEdgeShown(bool on);
    bool isPageEdgeShown() const;
    // Items wholly hidden under opaque items above them (LmCoverItem) are
    // left unpainted unless this is on; the picture is the same either way.
    void setPaintsHiddenItems(bool on);
    bool paintsHiddenItems() const;
    // Items the last paint of the viewport left unpainted.
    int hiddenInLastPaint() const;

public slots:
    void undo();
    void redo();

signals:
    void sigSceneListChanged();
    // A page waiting for its content got it; the last one also gives sigAllScenesBuilt.
    void sigSceneBuilt(LmGraphicsScene* scene);
    void sigAllScenesBuilt();
    // A page is about to let go of its items (releaseScene): holders of its
    // items forget them; the page is built again later (sigSceneBuilt).
    void sigSceneReleased(LmGraphicsScene* scene);
    void sigActiveSceneChanged(LmGraphicsScene* scene);
    void sigUpdateInactiveSceneThumb(const int& index, const QPixmap& pixmap);
    void sigStylusChanged(int stylus);
    void sigSelectionChanged();
    void sigPropertyPageChanged(int page);
    void sigPropertyTitleChanged(int page);
    void sigDocumentSizeChanged(const QSize& size);
    void scaleChanged(const double& factor);
    void sigModifiedChanged(bool modified);
    void sigGroupingRequested(bool group);
    // A page entered the list at index (addScene and the pages put back).
    void sigAddScene(const int& index);
    // The page at index left the list (removal, clearing, moving with notify).
    void sigRemoveScene(const int& index);
    // A page's picture, sent by updateCurrentIndexPixmap.
    void scenePixmapChanged(int index, const QPixmap& pixmap);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LmPageRemoveUndoCommand;
    void onSceneSelectionChanged();
    void applyViewState(LmGraphicsScene* scene);
    void destroyScene(LmGraphicsScene* scene);
    void sceneListChanged();
    void buildNextIdleScene();
    void trimScenes();
    bool isNearActive(LmGraphicsScene* scene) const;
    // Takes a page out of the list without destroying it (the plug-ins keep
    // their cores of it), and puts it back.
    void detachScene(LmGraphicsScene* scene);
    void reattachScene(LmGraphicsScene* scene, int index);
    QScopedPointer<LmGraphicsViewPrivate> d;
};

#endif // LMGRAPHICSVIEW_H
