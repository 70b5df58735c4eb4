#include "LmGraphicsView.h"

#include "LmCoverItem_p.h"

#include "ILmAnimation.h"
#include "LmCoreInterface.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"
#include "LmItemClipboard.h"
#include "LmPageThumbnails.h"
#include "LmPropertyBase.h"
#include "LmUndoCommand.h"
#include "UndoCommands_p.h"

#include <QApplication>
#include <QPainterPath>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <QDebug>

namespace {

struct PropertyPanel
{
    QString title;
    QPointer<LmPropertyBase> widget;
};

int updatePropertyPanels(QMap<int, PropertyPanel>& panels, const QList<QGraphicsItem*>& selected);
QList<QGraphicsItem*> selectedBoardItems(LmGraphicsScene* scene);

} // namespace

static void lmShowUndonePage(LmGraphicsView* view, const QUndoCommand* step);

namespace {
// Pages not shown let go once they have not been asked for this long,
// looked at on turns this far apart.
const qint64 kUnusedPageMs = 500;
const int kTrimTurnMs = 250;
} // namespace

class LmGraphicsViewPrivate
{
public:
    QList<LmGraphicsScene*> scenes;
    QPointer<LmGraphicsScene> active;
    QList<LmCoreInterface*> interfaces;
    QUndoStack* stack = nullptr;
    int macroDepth = 0;
    // The stack's index as last seen, and whether the view itself is adding
    // steps (a push or a closing macro moves the index without an undo).
    int stackIndex = 0;
    int pushing = 0;
    QSize docSize = QSize(1920, 1080);
    int stylus = LmStylusSelect;
    QColor backColor = Qt::white;
    bool modified = false;
    ILmAnimation* animation = nullptr;
    std::function<void(QPainter*, const QRect&)> effect;
    QMap<int, PropertyPanel> panels;
    LmResourcesManagerService* resourceService = nullptr;
    QList<QPointer<LmGraphicsScene>> dying;
    LmPageThumbnails* thumbnails = nullptr;
    int batchDepth = 0;
    bool batchChanged = false;
    // Pages whose content comes later, and the idle turn that builds them.
    QHash<LmGraphicsScene*, LmGraphicsView::SceneBuilder> builders;
    QTimer idleBuild;
    // Pages before this index have no builder (the idle turn starts here).
    int idleFrom = 0;
    // Pages not shown let go of their content through this, after a quiet
    // moment; those let go wait in builders to be built again.
    LmGraphicsView::SceneReleaser releaser;
    QSet<LmGraphicsScene*> released;
    QTimer trim;
    // When each page was last asked for (shown, built, listed for a reader):
    // a page goes only once it has not been for a while.
    QHash<LmGraphicsScene*, qint64> asked;
    QElapsedTimer clock;
    void markAsked(LmGraphicsScene* scene)
    {
        if (!releaser)
            return;
        asked.insert(scene, clock.elapsed());
        if (!trim.isActive())
            trim.start();
    }
    bool splitLine = false;
    QColor splitColor = QColor("#3E6475");
    bool paintsHidden = false;
    bool pageEdge = false;
    int hiddenInLastPaint = 0;
};

// A page removed as an undo step. While the step is done the page is out of
// the list but alive, so every step before it can still be undone; when the
// step leaves the stack done, the page goes for good.
class LmPageRemoveUndoCommand : public QUndoCommand
{
public:
    LmPageRemoveUndoCommand(LmGraphicsView* view, LmGraphicsScene* scene, int index)
        : QUndoCommand(LmGraphicsView::tr("Delete page")), m_view(view), m_scene(scene), m_index(index)
    {
    }
    ~LmPageRemoveUndoCommand() override
    {
        if (m_removed && m_view && m_scene) {
            const QList<LmCoreInterface*> interfaces = m_view->d->interfaces;
            for (LmCoreInterface* iface : interfaces)
                iface->removeScene(m_scene);
            m_view->destroyScene(m_scene);
        }
    }
    void redo() override
    {
        if (!m_view || !m_scene)
            return;
        m_view->detachScene(m_scene);
        m_removed = true;
    }
    void undo() override
    {
        if (!m_view || !m_scene)
            return;
        m_view->reattachScene(m_scene, m_index);
        m_removed = false;
    }

private:
    QPointer<LmGraphicsView> m_view;
    QPointer<LmGraphicsScene> m_scene;
    int m_index;
    bool m_removed = false;
};

namespace {
// Scroll bars that lie over the page's edge instead of taking room from the
// viewport: one that comes or goes (a side panel narrows the view) leaves
// the page where it was, even where the page fits and is centred. The
// scroll area lays its bars over the viewport by their own style; the
// graphics view centres a page that fits by its own style's bar extent,
// which it takes off the viewport for a bar shown across: for the view
// itself a bar takes no room either.
class LmOverlayScrollBarStyle : public QProxyStyle
{
public:
    // Over the application's own style.
    explicit LmOverlayScrollBarStyle(const QWidget* view)
        : QProxyStyle(QApplication::style() ? QApplication::style()->objectName() : QString()), m_view(view)
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollView_ScrollBarOverlap)
            return QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
        if (metric == PM_ScrollBarExtent && widget && widget == m_view)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    const QWidget* m_view;
};
} // namespace

LmGraphicsView::LmGraphicsView(QWidget* parent) : QGraphicsView(parent), d(new LmGraphicsViewPrivate)
{
    auto* overlay = new LmOverlayScrollBarStyle(this);
    overlay->setParent(this);
    setStyle(overlay);
    horizontalScrollBar()->setStyle(overlay);
    verticalScrollBar()->setStyle(overlay);
    qRegisterMetaType<LmGraphicsScene*>("LmGraphicsScene*");
    d->stack = new QUndoStack(this);
    d->thumbnails = new LmPageThumbnails(this);
    d->idleBuild.setSingleShot(true);
    d->idleBuild.setInterval(0);
    connect(&d->idleBuild, &QTimer::timeout, this, &LmGraphicsView::buildNextIdleScene);
    d->trim.setSingleShot(true);
    d->trim.setInterval(kTrimTurnMs);
    d->clock.start();
    connect(&d->trim, &QTimer::timeout, this, &LmGraphicsView::trimScenes);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    connect(d->stack, &QUndoStack::indexChanged, this, [this](int index) {
        const int before = d->stackIndex;
        d->stackIndex = index;
        if (!d->pushing && index != before)
            lmShowUndonePage(this, index < before ? d->stack->command(index) : d->stack->command(index - 1));
        if (d->active)
            d->active->updateSelectionFrame();
        emit sigModifiedChanged(isModified());
    });
}

LmGraphicsView::~LmGraphicsView()
{
    // Commands may hold items of the pages: they go first, while the pages exist.
    d->stack->clear();
    setScene(nullptr);
    const QList<LmGraphicsScene*> scenes = d->scenes;
    d->scenes.clear();
    for (LmGraphicsScene* scene : scenes) {
        for (LmCoreInterface* iface : qAsConst(d->interfaces))
            iface->removeScene(scene);
        delete scene;
    }
    for (const QPointer<LmGraphicsScene>& scene : qAsConst(d->dying))
        delete scene.data();
}

// ------------------------------------------------------------------ interfaces

void LmGraphicsView::addCoreInterface(LmCoreInterface* iface)
{
    if (!iface || d->interfaces.contains(iface))
        return;
    d->interfaces.append(iface);
    for (LmGraphicsScene* scene : qAsConst(d->scenes))
        iface->addScene(scene);
    if (d->active)
        iface->setCurrentScene(d->active);
}

void LmGraphicsView::removeCoreInterface(LmCoreInterface* iface)
{
    d->interfaces.removeAll(iface);
}

QList<LmCoreInterface*> LmGraphicsView::coreInterfaces() const
{
    return d->interfaces;
}

// ----------------------------------------------------------------------- pages

LmGraphicsScene* LmGraphicsView::createScene()
{
    auto* scene = new LmGraphicsScene(this);
    scene->setView(this);
    scene->setDocumentSize(d->docSize);
    scene->setBackColor(d->backColor);
    scene->setStylus(d->stylus);
    scene->setModified(false);
    return scene;
}

bool LmGraphicsView::addScene(LmGraphicsScene* scene, int index, bool activate)
{
    if (!scene || d->scenes.contains(scene))
        return false;
    if (!scene->parent())
        scene->setParent(this);
    scene->setView(this);
    scene->setDocumentSize(d->docSize);
    scene->setStylus(d->stylus);
    if (index < 0 || index > d->scenes.size())
        index = d->scenes.size();
    d->scenes.insert(index, scene);
    connect(scene, &QGraphicsScene::selectionChanged, this, &LmGraphicsView::onSceneSelectionChanged);
    d->modified = true;
    d->thumbnails->addScene(scene);
    // The interface list may change while plug-ins react; walk a copy.
    const QList<LmCoreInterface*> interfaces = d->interfaces;
    for (LmCoreInterface* iface : interfaces)
        iface->addScene(scene);
    sceneListChanged();
    emit sigAddScene(index);
    if (activate)
        setActiveScene(scene, true);
    return true;
}

LmGraphicsScene* LmGraphicsView::addImportScene()
{
    LmGraphicsScene* scene = createScene();
    addScene(scene, -1, false);
    return scene;
}

LmGraphicsScene* LmGraphicsView::insertNewScene(int index)
{
    LmGraphicsScene* scene = createScene();
    addScene(scene, index, true);
    return scene;
}

bool LmGraphicsView::removeScene(int index, bool activateNeighbour, bool keepUndo)
{
    if (index < 0 || index >= d->scenes.size())
        return false;
    LmGraphicsScene* scene = d->scenes.at(index);
    if (scene == d->active) {
        LmGraphicsScene* next = nullptr;
        if (activateNeighbour && d->scenes.size() > 1)
            next = d->scenes.value(index + 1, d->scenes.value(index - 1));
        if (next) {
            setActiveScene(next, true);
        } else {
            d->active = nullptr;
            setScene(nullptr);
            emit sigActiveSceneChanged(nullptr);
        }
    }
    if (!keepUndo) {
        d->stack->clear();
        d->macroDepth = 0;
    }
    d->scenes.removeAt(index);
    d->modified = true;
    const QList<LmCoreInterface*> interfaces = d->interfaces;
    for (LmCoreInterface* iface : interfaces)
        iface->removeScene(scene);
    destroyScene(scene);
    sceneListChanged();
    emit sigRemoveScene(index);
    return true;
}

bool LmGraphicsView::removeScene(LmGraphicsScene* scene)
{
    return removeScene(d->scenes.indexOf(scene), true, false);
}

bool LmGraphicsView::removeSceneUndoable(int index)
{
    if (index < 0 || index >= d->scenes.size() || d->scenes.size() < 2)
        return false;
    ++d->pushing;
    d->stack->push(new LmPageRemoveUndoCommand(this, d->scenes.at(index), index));
    --d->pushing;
    return true;
}

void LmGraphicsView::detachScene(LmGraphicsScene* scene)
{
    const int index = d->scenes.indexOf(scene);
    if (index < 0)
        return;
    if (scene == d->active) {
        LmGraphicsScene* next = d->scenes.value(index + 1, d->scenes.value(index - 1));
        if (next && next != scene) {
            setActiveScene(next, true);
        } else {
            saveViewState();
            d->active = nullptr;
            setScene(nullptr);
            emit sigActiveSceneChanged(nullptr);
        }
    }
    scene->clearSelection();
    disconnect(scene, &QGraphicsScene::selectionChanged, this, &LmGraphicsView::onSceneSelectionChanged);
    d->scenes.removeAt(index);
    d->modified = true;
    sceneListChanged();
    emit sigRemoveScene(index);
}

void LmGraphicsView::reattachScene(LmGraphicsScene* scene, int index)
{
    if (d->scenes.contains(scene))
        return;
    if (index < 0 || index > d->scenes.size())
        index = d->scenes.size();
    d->scenes.insert(index, scene);
    connect(scene, &QGraphicsScene::selectionChanged, this, &LmGraphicsView::onSceneSelectionChanged);
    d->modified = true;
    sceneListChanged();
    emit sigAddScene(index);
    setActiveScene(scene, true);
}

void LmGraphicsView::clearScenes(bool addDefaultScene, bool clearUndo)
{
    if (clearUndo) {
        d->stack->clear();
        d->macroDepth = 0;
    }
    if (d->active) {
        saveViewState();
        d->active = nullptr;
        setScene(nullptr);
        emit sigActiveSceneChanged(nullptr);
    }
    const QList<LmGraphicsScene*> scenes = d->scenes;
    d->scenes.clear();
    const QList<LmCoreInterface*> interfaces = d->interfaces;
    for (LmGraphicsScene* scene : scenes) {
        for (LmCoreInterface* iface : interfaces)
            iface->removeScene(scene);
        destroyScene(scene);
    }
    d->modified = !scenes.isEmpty();
    sceneListChanged();
    for (int i = scenes.size() - 1; i >= 0; --i)
        emit sigRemoveScene(i);
    if (addDefaultScene)
        insertNewScene(-1);
}

void LmGraphicsView::destroyScene(LmGraphicsScene* scene)
{
    d->builders.remove(scene);
    d->released.remove(scene);
    d->asked.remove(scene);
    d->thumbnails->removeScene(scene);
    disconnect(scene, nullptr, this, nullptr);
    scene->clearSelection();
    // The page may be the sender of the event being handled: it goes once control
    // returns to the event loop (or with the view).
    d->dying.append(scene);
    scene->deleteLater();
}

bool LmGraphicsView::setActiveScene(LmGraphicsScene* scene, bool storeViewState)
{
    if (!scene || !d->scenes.contains(scene))
        return false;
    if (scene == d->active)
        return true;
    buildScene(scene);
    if (!d->scenes.contains(scene))
        return false;
    LmGraphicsScene* old = d->active;
    if (old && storeViewState)
        saveViewState();
    // The page is painted whole once shown: placing it (here and by those
    // told below) moves no pixels of the page before.
    const ViewportUpdateMode mode = viewportUpdateMode();
    setViewportUpdateMode(FullViewportUpdate);
    const auto restoreMode = qScopeGuard([this, mode] { setViewportUpdateMode(mode); });
    d->active = scene;
    setScene(scene);
    scene->setStylus(d->stylus);
    applyViewState(scene);
    const QList<LmCoreInterface*> interfaces = d->interfaces;
    for (LmCoreInterface* iface : interfaces)
        iface->setCurrentScene(scene);
    // The property panels follow the selection of the page now shown.
    if (!d->panels.isEmpty() && scene == d->active)
        emit sigPropertyPageChanged(updatePropertyPanels(d->panels, selectedBoardItems(scene)));
    emit sigActiveSceneChanged(scene);
    if (d->releaser) {
        // The pages next to this one are built ahead, the others let go.
        d->idleFrom = 0;
        if (!d->builders.isEmpty())
            d->idleBuild.start();
        if (old)
            d->markAsked(old);
    }
    return true;
}

bool LmGraphicsView::setActiveScene(int index, bool storeViewState)
{
    return setActiveScene(d->scenes.value(index), storeViewState);
}

bool LmGraphicsView::moveScene(int from, int to)
{
    if (from < 0 || from >= d->scenes.size() || to < 0 || to >= d->scenes.size())
        return false;
    if (from != to) {
        d->scenes.move(from, to);
        d->modified = true;
        sceneListChanged();
    }
    return true;
}

bool LmGraphicsView::moveScene(int from, int to, bool notify)
{
    if (!moveScene(from, to))
        return false;
    if (notify && from != to) {
        emit sigRemoveScene(from);
        emit sigAddScene(to);
    }
    return true;
}

QList<LmGraphicsScene*> LmGraphicsView::sceneList() const
{
    // Building fills pages; the list itself stays as it is.
    const_cast<LmGraphicsView*>(this)->buildAllScenes();
    return d->scenes;
}

QList<LmGraphicsScene*> LmGraphicsView::sceneListAsListed() const
{
    return d->scenes;
}

int LmGraphicsView::sceneCount() const
{
    return d->scenes.size();
}

int LmGraphicsView::currentSceneIndex() const
{
    return d->active ? d->scenes.indexOf(d->active) : -1;
}

int LmGraphicsView::indexOfScene(LmGraphicsScene* scene) const
{
    return d->scenes.indexOf(scene);
}

LmGraphicsScene* LmGraphicsView::sceneAt(int index) const
{
    LmGraphicsScene* scene = d->scenes.value(index);
    if (scene)
        const_cast<LmGraphicsView*>(this)->buildScene(scene);
    return scene;
}

LmGraphicsScene* LmGraphicsView::lmScene() const
{
    return d->active.data();
}

void LmGraphicsView::updateIndexs()
{
    sceneListChanged();
}

void LmGraphicsView::sceneListChanged()
{
    d->idleFrom = 0;
    if (d->batchDepth > 0)
        d->batchChanged = true;
    else
        emit sigSceneListChanged();
}

void LmGraphicsView::beginSceneBatch()
{
    ++d->batchDepth;
}

void LmGraphicsView::endSceneBatch()
{
    if (d->batchDepth <= 0) {
        qWarning() << "LmGraphicsView::endSceneBatch without beginSceneBatch";
        return;
    }
    if (--d->batchDepth == 0 && d->batchChanged) {
        d->batchChanged = false;
        emit sigSceneListChanged();
    }
}

// ------------------------------------------------------------ pages built later

void LmGraphicsView::setSceneBuilder(LmGraphicsScene* scene, const SceneBuilder& builder)
{
    if (!scene || !builder || !d->scenes.contains(scene))
        return;
    d->builders.insert(scene, builder);
    d->idleFrom = 0;
    d->idleBuild.start();
}

bool LmGraphicsView::isSceneBuilt(LmGraphicsScene* scene) const
{
    return !d->builders.contains(scene);
}

int LmGraphicsView::pendingSceneCount() const
{
    return d->builders.size();
}

void LmGraphicsView::buildScene(LmGraphicsScene* scene)
{
    // Taken out first: a builder that asks for pages never runs twice.
    const SceneBuilder builder = d->builders.take(scene);
    if (d->releaser && d->scenes.contains(scene))
        d->markAsked(scene);
    if (!builder)
        return;
    const bool again = d->released.remove(scene);
    const bool modified = scene->isModified();
    builder(scene);
    if (again) {
        // Read back from what it wrote: a change not saved stays a change,
        // and the page's picture is the one it had.
        scene->restoreModifiedState(modified || scene->isModified());
        d->thumbnails->sceneRebuilt(scene);
    }
    emit sigSceneBuilt(scene);
    if (d->builders.isEmpty()) {
        d->idleBuild.stop();
        emit sigAllScenesBuilt();
    }
}

void LmGraphicsView::buildAllScenes()
{
    // Every page is a reader's now.
    for (LmGraphicsScene* scene : qAsConst(d->scenes))
        d->markAsked(scene);
    if (d->builders.isEmpty())
        return;
    const QList<LmGraphicsScene*> scenes = d->scenes;
    for (LmGraphicsScene* scene : scenes) {
        if (d->builders.contains(scene))
            buildScene(scene);
    }
}

bool LmGraphicsView::isNearActive(LmGraphicsScene* scene) const
{
    const int active = currentSceneIndex();
    const int index = d->scenes.indexOf(scene);
    return active >= 0 && index >= 0 && qAbs(index - active) <= 1;
}

void LmGraphicsView::buildNextIdleScene()
{
    bool built = false;
    for (int i = qMax(0, d->idleFrom); i < d->scenes.size() && !built; ++i) {
        LmGraphicsScene* scene = d->scenes.at(i);
        // With pages let go, only the active page's neighbours are built ahead.
        if (d->builders.contains(scene) && (!d->releaser || isNearActive(scene))) {
            d->idleFrom = i;
            buildScene(scene);
            built = true;
        }
    }
    if (!built) {
        d->idleFrom = 0; // the next turn looks from the start
        if (d->releaser)
            return; // nothing near the active page waits
    }
    if (!d->builders.isEmpty())
        d->idleBuild.start();
}

// ---------------------------------------------------------------- pages let go

namespace {
// Whether an undo step, or a step inside it, belongs to the page.
bool stepHoldsPage(const QUndoCommand* step, const LmCoreGraphicsScene* page)
{
    if (!step)
        return false;
    if (auto* lm = dynamic_cast<const LmUndoCommand*>(step)) {
        if (lm->lmScene() == page)
            return true;
    }
    for (int i = 0; i < step->childCount(); ++i) {
        if (stepHoldsPage(step->child(i), page))
            return true;
    }
    return false;
}
} // namespace

void LmGraphicsView::setSceneReleaser(const SceneReleaser& releaser)
{
    d->releaser = releaser;
    if (!releaser)
        d->trim.stop();
}

bool LmGraphicsView::hasSceneReleaser() const
{
    return bool(d->releaser);
}

bool LmGraphicsView::canReleaseScene(LmGraphicsScene* scene) const
{
    if (!d->releaser || !scene || scene == d->active || !d->scenes.contains(scene) || d->builders.contains(scene))
        return false;
    if (scene->isReadingPage() || scene->keepsRefusedPage() || scene->mouseGrabberItem()
        || !scene->selectedItems().isEmpty() || d->macroDepth > 0)
        return false;
    for (int i = 0; i < d->stack->count(); ++i) {
        if (stepHoldsPage(d->stack->command(i), scene))
            return false;
    }
    return true;
}

bool LmGraphicsView::releaseScene(LmGraphicsScene* scene)
{
    if (!canReleaseScene(scene))
        return false;
    const SceneBuilder builder = d->releaser(scene);
    // The releaser may have changed the list or the page (a save asked for).
    if (!builder || !canReleaseScene(scene))
        return false;
    emit sigSceneReleased(scene);
    d->thumbnails->releaseScene(scene);
    scene->releaseContent();
    d->builders.insert(scene, builder);
    d->released.insert(scene);
    return true;
}

int LmGraphicsView::releaseHiddenScenes()
{
    int count = 0;
    const QList<LmGraphicsScene*> scenes = d->scenes;
    for (LmGraphicsScene* scene : scenes) {
        if (!isNearActive(scene) && releaseScene(scene))
            ++count;
    }
    return count;
}

bool LmGraphicsView::isBuildingAhead() const
{
    if (!d->releaser)
        return !d->builders.isEmpty();
    for (LmGraphicsScene* scene : d->scenes) {
        if (d->builders.contains(scene) && isNearActive(scene))
            return true;
    }
    return false;
}

int LmGraphicsView::builtSceneCount() const
{
    int count = 0;
    for (LmGraphicsScene* scene : d->scenes)
        count += d->builders.contains(scene) ? 0 : 1;
    return count;
}

void LmGraphicsView::trimScenes()
{
    if (!d->releaser)
        return;
    // Not while a reader may hold pages in an inner event loop (a dialog, a
    // wait for a worker), nor while the pointer is down.
    if (QThread::currentThread()->loopLevel() > 1 || QGuiApplication::mouseButtons() != Qt::NoButton) {
        d->trim.start();
        return;
    }
    const qint64 now = d->clock.elapsed();
    bool waiting = false;
    const QList<LmGraphicsScene*> scenes = d->scenes;
    for (LmGraphicsScene* scene : scenes) {
        if (isNearActive(scene) || d->builders.contains(scene))
            continue;
        if (now - d->asked.value(scene, 0) < kUnusedPageMs)
            waiting = true;
        else
            releaseScene(scene); // one that cannot go now is looked at again when pages change
    }
    if (waiting)
        d->trim.start();
}

// -------------------------------------------------------------------- document

QSize LmGraphicsView::getDocumentSize() const
{
    return d->docSize;
}

void LmGraphicsView::setDocumentSize(const QSize& size, const bool& applyToScenes, const bool& notify)
{
    if (!size.isValid() || size.isEmpty() || size.width() > 100000 || size.height() > 100000) {
        qWarning() << "LmGraphicsView: document size ignored:" << size;
        return;
    }
    d->docSize = size;
    if (applyToScenes) {
        for (LmGraphicsScene* scene : qAsConst(d->scenes))
            scene->setDocumentSize(size);
    }
    if (notify)
        emit sigDocumentSizeChanged(size);
}

void LmGraphicsView::saveViewState()
{
    LmGraphicsScene* scene = d->active;
    if (!scene)
        return;
    LmGraphicsScene::SceneViewState state;
    const QRect r = viewport()->rect();
    state.setLastSceneCenter(mapToScene(r.center()));
    state.setZoomFactor(transform().m11());
    state.setHorizontalPosition(horizontalScrollBar()->value());
    state.setVerticalPostition(verticalScrollBar()->value());
    state.setViewSceneRect(mapToScene(r).boundingRect());
    scene->setViewState(state);
}

void LmGraphicsView::applyViewState(LmGraphicsScene* scene)
{
    const LmGraphicsScene::SceneViewState state = scene->viewState();
    const double zoom = state.isValid() && state.zoomFactor() > 0.01 ? state.zoomFactor() : 1.0;
    setTransform(QTransform::fromScale(zoom, zoom));
    centerOn(state.isValid() ? state.lastSceneCenter() : scene->normalizedSceneRect().center());
}

bool LmGraphicsView::isModified() const
{
    if (d->modified || !d->stack->isClean())
        return true;
    for (LmGraphicsScene* scene : d->scenes) {
        if (scene->isModified())
            return true;
    }
    return false;
}

void LmGraphicsView::setModified(bool modified)
{
    d->modified = modified;
    if (!modified) {
        d->stack->setClean();
        for (LmGraphicsScene* scene : qAsConst(d->scenes))
            scene->setModified(false);
    }
    emit sigModifiedChanged(modified);
}

// ------------------------------------------------------------------------ undo

QUndoStack* LmGraphicsView::undoStack() const
{
    return d->stack;
}

void LmGraphicsView::pushUndoCommand(LmUndoCommand* command, const bool& perform)
{
    if (!command)
        return;
    if (!command->lmScene())
        command->setLmScene(d->active);
    ++d->pushing;
    d->stack->push(command);
    --d->pushing;
    if (perform && d->active)
        d->active->updateSelectionFrame();
}

void LmGraphicsView::beginMacro(const QString& text)
{
    d->stack->beginMacro(text);
    ++d->macroDepth;
}

void LmGraphicsView::endMacro()
{
    if (d->macroDepth <= 0) {
        qWarning() << "LmGraphicsView::endMacro without beginMacro";
        return;
    }
    --d->macroDepth;
    ++d->pushing;
    d->stack->endMacro();
    --d->pushing;
}

bool LmGraphicsView::isInMacro() const
{
    return d->macroDepth > 0;
}

const QUndoCommand* LmGraphicsView::currentUndoCommand() const
{
    const int index = d->stack->index();
    return index > 0 ? d->stack->command(index - 1) : nullptr;
}

namespace {

// The page a step changes: its own, or that of its first child step that
// names one (a macro).
LmCoreGraphicsScene* pageOfStep(const QUndoCommand* step)
{
    if (!step)
        return nullptr;
    if (auto* lm = dynamic_cast<const LmUndoCommand*>(step)) {
        if (LmCoreGraphicsScene* page = lm->lmScene())
            return page;
    }
    for (int i = 0; i < step->childCount(); ++i) {
        if (LmCoreGraphicsScene* page = pageOfStep(step->child(i)))
            return page;
    }
    return nullptr;
}

} // namespace

static void lmShowUndonePage(LmGraphicsView* view, const QUndoCommand* step)
{
    // One stack serves every page: a step undone or redone on a page that is
    // not shown brings its page forward, so the change is seen where it is.
    auto* page = qobject_cast<LmGraphicsScene*>(pageOfStep(step));
    if (page && page != view->lmScene() && view->indexOfScene(page) >= 0)
        view->setActiveScene(page, true);
}

void LmGraphicsView::undo()
{
    if (d->macroDepth > 0)
        return;
    d->stack->undo();
}

void LmGraphicsView::redo()
{
    if (d->macroDepth > 0)
        return;
    d->stack->redo();
}

// ---------------------------------------------------------------------- stylus

void LmGraphicsView::setStylus(int stylus)
{
    d->stylus = stylus;
    for (LmGraphicsScene* scene : qAsConst(d->scenes))
        scene->setStylus(stylus);
    setDragMode(stylus == LmStylusSelect ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
    emit sigStylusChanged(stylus);
}

int LmGraphicsView::getStylus() const
{
    return d->stylus;
}

// ------------------------------------------------------------------ background

void LmGraphicsView::setBackColor(const QColor& color)
{
    if (!color.isValid())
        return;
    d->backColor = color;
    if (d->active)
        d->active->setBackColor(color);
}

QColor LmGraphicsView::getBackColor() const
{
    return d->active ? d->active->getBackColor() : d->backColor;
}

QString LmGraphicsView::getBackPixPath() const
{
    return d->active ? d->active->getBackPixPath() : QString();
}

// ------------------------------------------------------------------ thumbnails

namespace {

QPixmap thumbPixmapOf(const LmGraphicsView* view, const QList<LmGraphicsScene*>& scenes, LmPageThumbnails* thumbnails,
                      int index, const QSize& size, bool async)
{
    LmGraphicsScene* listed = scenes.value(index);
    if (!listed || !size.isValid() || size.isEmpty())
        return QPixmap();
    // An unchanged page without a current picture shows the lesson's.
    if (!thumbnails->isCurrent(listed)) {
        bool pending = false;
        const QImage stored = thumbnails->storedImage(listed, size, async, &pending);
        if (pending)
            return QPixmap();
        if (!stored.isNull())
            return QPixmap::fromImage(stored);
    }
    LmGraphicsScene* scene = view->sceneAt(index);
    const QImage picture = thumbnails->image(scene);
    if (picture.isNull())
        return QPixmap();
    if (picture.size() == size)
        return QPixmap::fromImage(picture);
    return QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QPixmap LmGraphicsView::getThumbPixmap(int index) const
{
    return getThumbPixmap(index, d->thumbnails->thumbnailSize());
}

QPixmap LmGraphicsView::getThumbPixmap(int index, const QSize& size) const
{
    return thumbPixmapOf(this, d->scenes, d->thumbnails, index, size, false);
}

QPixmap LmGraphicsView::rowThumbPixmap(int index, const QSize& size) const
{
    return thumbPixmapOf(this, d->scenes, d->thumbnails, index, size, true);
}


LmPageThumbnails* LmGraphicsView::thumbnails() const
{
    return d->thumbnails;
}

void LmGraphicsView::updateCurrentIndexPixmap()
{
    const int index = currentSceneIndex();
    if (index < 0)
        return;
    emit scenePixmapChanged(index, getThumbPixmap(index));
}

// ---------------------------------------------------------- split-screen line

void LmGraphicsView::setSplitScreenLine(bool on, const QColor& color)
{
    if (d->splitLine == on && d->splitColor == color)
        return;
    d->splitLine = on;
    d->splitColor = color;
    viewport()->update();
}

bool LmGraphicsView::isSplitScreenLine() const
{
    return d->splitLine;
}

QColor LmGraphicsView::splitScreenLineColor() const
{
    return d->splitColor;
}

// ------------------------------------------------- selection, property panels

QList<LmItem*> LmGraphicsView::getSelectedSceneLmItems() const
{
    QList<LmItem*> result;
    if (!d->active)
        return result;
    const QList<QGraphicsItem*> selected = d->active->selectedItems();
    for (QGraphicsItem* item : selected) {
        if (item->parentItem() || !LmCoreGraphicsScene::isBoardItem(item))
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            result << lm;
    }
    return result;
}

void LmGraphicsView::requestGrouping(bool group)
{
    emit sigGroupingRequested(group);
}

void LmGraphicsView::actionSetMask(const bool& show, const bool& keepPaths)
{
    QList<LmGraphicsItem*> masked;
    for (LmItem* item : getSelectedSceneLmItems()) {
        if (auto* graphics = dynamic_cast<LmGraphicsItem*>(item))
            masked << graphics;
    }
    if (masked.isEmpty())
        return;
    pushUndoCommand(new LmMaskUndoCommand(d->active, masked, show, keepPaths), true);
}

void LmGraphicsView::addPreparePropertyWidget(const QString& title, int page, LmPropertyBase* widget)
{
    if (!widget)
        return;
    PropertyPanel& panel = d->panels[page];
    if (panel.widget == widget) {
        if (panel.title != title) {
            panel.title = title;
            emit sigPropertyTitleChanged(page);
        }
        return;
    }
    if (panel.widget)
        delete panel.widget.data();
    panel.title = title;
    panel.widget = widget;
    if (!widget->parent())
        widget->setParent(this, widget->windowFlags());
    widget->hide();
}

LmPropertyBase* LmGraphicsView::propertyWidget(int page) const
{
    return d->panels.value(page).widget.data();
}

QString LmGraphicsView::propertyWidgetTitle(int page) const
{
    return d->panels.value(page).title;
}

QList<int> LmGraphicsView::propertyPages() const
{
    return d->panels.keys();
}

namespace {

// An item names its pages in the low bits of its page type: one page, or
// several pages that are single bits (a table: the table page 1 and the
// text page 4).
bool pageShows(int pages, int page)
{
    if (pages == page)
        return true;
    const bool singleBit = page > 0 && (page & (page - 1)) == 0;
    return singleBit && (pages & page) != 0;
}

} // namespace

namespace {

// Hands each property panel the items of the page's selection it serves and
// answers the page to show (-1: none).
int updatePropertyPanels(QMap<int, PropertyPanel>& panels, const QList<QGraphicsItem*>& selected)
{
    // Property pages: an item announces its page in the low bits of its page type.
    int shownPage = -1;
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if (!it.value().widget)
            continue;
        QList<QGraphicsItem*> forPanel;
        for (QGraphicsItem* item : selected) {
            auto* lm = dynamic_cast<LmItem*>(item);
            if (lm && pageShows(lm->supportPropertyPageType() & 0x7fff, it.key()))
                forPanel << item;
        }
        it.value().widget->setPropertyItems(forPanel);
        if (!forPanel.isEmpty() && shownPage < 0)
            shownPage = it.key();
    }
    return shownPage;
}

QList<QGraphicsItem*> selectedBoardItems(LmGraphicsScene* scene)
{
    QList<QGraphicsItem*> selected;
    const QList<QGraphicsItem*> all = scene->selectedItems();
    for (QGraphicsItem* item : all) {
        if (!item->parentItem() && LmCoreGraphicsScene::isBoardItem(item))
            selected << item;
    }
    return selected;
}

} // namespace

void LmGraphicsView::onSceneSelectionChanged()
{
    auto* scene = qobject_cast<LmGraphicsScene*>(sender());
    if (!scene || scene != d->active)
        return;
    QList<QGraphicsItem*> selected = selectedBoardItems(scene);
    emit sigPropertyPageChanged(updatePropertyPanels(d->panels, selected));
    if (d->animation)
        d->animation->selectionChanged(selected);
    emit sigSelectionChanged();
}

// -------------------------------------------------------------- animation hooks

void LmGraphicsView::setIAnimation(ILmAnimation* animation)
{
    d->animation = animation;
}

ILmAnimation* LmGraphicsView::iAnimation() const
{
    return d->animation;
}

void LmGraphicsView::setEffectFunc(const std::function<void(QPainter*, const QRect&)>& func)
{
    d->effect = func;
    viewport()->update();
}

bool LmGraphicsView::hasEffectFunc() const
{
    return bool(d->effect);
}

LmUndoCommand* LmGraphicsView::clearItemsEffect(QList<LmItem*>& items)
{
    return d->animation ? d->animation->clearItemsEffect(items) : nullptr;
}

// ------------------------------------------------------------------------ misc

double LmGraphicsView::getViewScaleFactor() const
{
    return transform().m11();
}

void LmGraphicsView::setViewScaleFactor(double factor)
{
    if (!(factor > 0.05 && factor < 20.0))
        return;
    const QPointF center = mapToScene(viewport()->rect().center());
    setTransform(QTransform::fromScale(factor, factor));
    centerOn(center);
    emit scaleChanged(factor);
}

void LmGraphicsView::setDragEnable(bool on)
{
    setDragMode(on ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
}

void LmGraphicsView::setDropEnable(bool on)
{
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
}

void LmGraphicsView::setResourceManangerService(LmResourcesManagerService* service)
{
    d->resourceService = service;
}

LmResourcesManagerService* LmGraphicsView::resourceManangerService() const
{
    return d->resourceService;
}

// ---------------------------------------------------------------------- events

// A view that shows past the page (the preparation board fits the whole
// page into a window of another shape) shows where the page ends, where it
// is asked to: the desk beyond it a shade off the page's colour, and a thin
// edge. A see-through page (a board laid over the desktop) has no edge to
// show.
void LmGraphicsView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawBackground(painter, rect);
    LmGraphicsScene* page = lmScene();
    if (!page || !d->pageEdge)
        return;
    const QRectF sheet = page->normalizedSceneRect();
    const QColor back = page->getBackColor();
    if (sheet.contains(rect) || back.alpha() < 255)
        return;
    const QColor desk = lmDeskColor(back);
    QPainterPath outside;
    outside.addRect(rect);
    QPainterPath inside;
    inside.addRect(sheet);
    painter->save();
    painter->fillPath(outside.subtracted(inside), desk);
    QPen edge(back.lightness() >= 128 ? desk.darker(140) : desk.lighter(160), 0);
    edge.setCosmetic(true);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(sheet);
    painter->restore();
}

QColor LmGraphicsView::lmDeskColor(const QColor& page)
{
    return page.lightness() >= 128 ? page.darker(118) : page.lighter(175);
}

void LmGraphicsView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawForeground(painter, rect);
}

// When the view narrows or widens (a side panel opens or closes beside it)
// the page keeps its place under the view's left and top edges instead of
// sliding to one side: what the teacher pointed at stays under the pointer.
// Where the page fits the view the alignment still centres it.
void LmGraphicsView::resizeEvent(QResizeEvent* event)
{
    const bool keep = scene() && event->oldSize().isValid() && !event->oldSize().isEmpty();
    const QPointF corner = sceneRect().topLeft();
    const QPoint before = keep ? mapFromScene(corner) : QPoint();
    QGraphicsView::resizeEvent(event);
    if (!keep)
        return;
    const QPoint shift = mapFromScene(corner) - before;
    if (shift.x() != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
    if (shift.y() != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
}

void LmGraphicsView::setPageEdgeShown(bool on)
{
    if (d->pageEdge == on)
        return;
    d->pageEdge = on;
    viewport()->update();
}

bool LmGraphicsView::isPageEdgeShown() const
{
    return d->pageEdge;
}

void LmGraphicsView::setPaintsHiddenItems(bool on)
{
    if (d->paintsHidden == on)
        return;
    d->paintsHidden = on;
    viewport()->update();
}

bool LmGraphicsView::paintsHiddenItems() const
{
    return d->paintsHidden;
}

int LmGraphicsView::hiddenInLastPaint() const
{
    return d->hiddenInLastPaint;
}

void LmGraphicsView::paintEvent(QPaintEvent* event)
{
    {
        // A page of many overlapping items: only those of which a pixel shows are painted.
        const LmPaintCoverScope cover(d->paintsHidden ? nullptr : viewport(), scene(), viewportTransform(),
                                      event->region().boundingRect());
        QGraphicsView::paintEvent(event);
        d->hiddenInLastPaint = cover.hiddenCount();
    }
    if (d->splitLine) {
        QPainter painter(viewport());
        const QRect r = viewport()->rect();
        painter.fillRect(QRect(r.center().x() - 1, r.top(), 2, r.height()), d->splitColor);
    }
    if (d->effect) {
        QPainter painter(viewport());
        d->effect(&painter, viewport()->rect());
    }
}

void LmGraphicsView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double step = event->angleDelta().y() > 0 ? 1.1 : 1.0 / 1.1;
        setViewScaleFactor(getViewScaleFactor() * step);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void LmGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (d->animation)
        d->animation->mousePress(mapToScene(event->pos()));
    QGraphicsView::mousePressEvent(event);
}

void LmGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (d->animation && (event->buttons() & Qt::LeftButton))
        d->animation->mouseMove(mapToScene(event->pos()));
    QGraphicsView::mouseMoveEvent(event);
}

void LmGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (d->animation)
        d->animation->mouseRelease(mapToScene(event->pos()));
    QGraphicsView::mouseReleaseEvent(event);
}

void LmGraphicsView::keyPressEvent(QKeyEvent* event)
{
    LmGraphicsScene* scene = d->active;
    if (scene && !scene->focusItem()) {
        if (event->matches(QKeySequence::Undo)) {
            undo();
            return;
        }
        if (event->matches(QKeySequence::Redo)) {
            redo();
            return;
        }
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
            const QList<QGraphicsItem*> items = LmItemClipboard::copyableSelection(scene);
            if (!items.isEmpty()) {
                if (event->matches(QKeySequence::Cut))
                    LmItemClipboard::cut(scene, items);
                else
                    LmItemClipboard::copy(scene, items);
                return;
            }
        }
        if (event->key() == Qt::Key_Delete) {
            QSet<QGraphicsItem*> items;
            const QList<QGraphicsItem*> selected = scene->selectedItems();
            for (QGraphicsItem* item : selected) {
                if (!item->parentItem() && LmCoreGraphicsScene::isBoardItem(item))
                    items.insert(item);
            }
            if (!items.isEmpty()) {
                pushUndoCommand(new LmGraphicsBaseItemUndoCommand(scene, items, QSet<QGraphicsItem*>()), true);
                return;
            }
        }
    }
    QGraphicsView::keyPressEvent(event);
}
