/*
 * Keeps a table of pen cores in step with the view's pages and sends tool settings to the current
 * one. Pages arrive through the constructor, addPage or the view's add signal, and m_building
 * keeps the signal handlers out while addPage does the work itself. Finished strokes go straight
 * to journalPage, while page switches wait in a queue that the event loop or hideView empties.
 */
#include "LmMemoryBrushObject.h"

#include "LmMemoryBoardLog.h"
#include "LmShareSave/LmMExportLmba.h"
#include "LmShareSave/LmVideoRecord.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"

#include <QApplication>
#include <QPointer>
#include <QDesktopWidget>
#include <QScreen>

LmMemoryBrushObject::LmMemoryBrushObject(QObject* parent) : QObject(parent)
{
    m_building = true;
    m_view = new LmGraphicsView(nullptr);
    LmGraphicsScene* page = m_view->createScene();
    page->setBackColor(pageColor());
    m_view->addScene(page, -1, false);
    m_view->setActiveScene(page, false);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_view->setGeometry(screen->geometry());
    m_view->setStylus(3);
    m_view->setStyleSheet(QStringLiteral("background:transparent;border:0px;"));
    m_view->setBackColor(pageColor());
    m_current = makeCore(m_view->lmScene(), QColor(QStringLiteral("#FFFFFF")));
    m_view->hide();
    m_exporter = new LmMExportLmba(m_view, this);
    m_recorder = new LmVideoRecord(this);
    m_recorder->setView(m_view);
    m_recorder->setFrameRate(15);
    m_view->viewport()->installEventFilter(this);
    // Connected only after the first page has its core, so the handlers never see that page being
    // added.
    connect(m_view, &LmGraphicsView::sigAddScene, this, &LmMemoryBrushObject::onPageAdded);
    connect(m_view, &LmGraphicsView::sigRemoveScene, this, &LmMemoryBrushObject::onPagesRemoved);
    connect(m_view, &LmGraphicsView::sigActiveSceneChanged, this, &LmMemoryBrushObject::onActivePageChanged);
    m_building = false;
}

LmMemoryBrushObject::~LmMemoryBrushObject()
{
    // Filter and signals are detached first, so that nothing the view emits while it is deleted
    // reaches a handler of this half-destroyed object. The view was made without a parent and is
    // deleted here.
    m_view->viewport()->removeEventFilter(this);
    disconnect(m_view, nullptr, this, nullptr);
    m_view->hide();
    delete m_view;
    m_cores.clear();
}

LmMemoryBrushObject* LmMemoryBrushObject::instance()
{
    static LmMemoryBrushObject* surface = nullptr;
    if (!surface)
        surface = new LmMemoryBrushObject(nullptr);
    return surface;
}

LmGraphicsView* LmMemoryBrushObject::view() const
{
    return m_view;
}

LmMExportLmba* LmMemoryBrushObject::exporter() const
{
    return m_exporter;
}

LmVideoRecord* LmMemoryBrushObject::videoRecord() const
{
    return m_recorder;
}

LmPenCore* LmMemoryBrushObject::currentCore() const
{
    return m_current;
}

LmPenCore* LmMemoryBrushObject::coreOf(LmGraphicsScene* page) const
{
    const auto it = m_cores.constFind(page);
    // The key is a bare address that a later page may reuse, so the guarded pointer must show that
    // the entry's own page still lives, and the view must still hold it. The result can also be
    // null because the core itself is gone.
    if (it == m_cores.constEnd() || !it->first || m_view->indexOfScene(page) < 0)
        return nullptr;
    return it->second;
}

int LmMemoryBrushObject::coreCount() const
{
    return m_cores.size();
}

LmPenCore* LmMemoryBrushObject::makeCore(LmGraphicsScene* page, const QColor& color)
{
    if (!page)
        return nullptr;
    auto* core = new LmPenCore(page);
    core->setView(m_view);
    core->setPenColor(color);
    core->currentSceneChanged(page);
    core->setIsCanRemote(true);
    core->setIsCanRedo(true);
    m_cores.insert(page, qMakePair(QPointer<LmGraphicsScene>(page), QPointer<LmPenCore>(core)));
    // The captured page may be gone when a stroke finishes; journalPage looks it up in the view
    // before using it.
    connect(core, &LmPenCore::sigStrokeFinished, this, [this, page] { journalPage(page); });
    return core;
}

void LmMemoryBrushObject::addPage()
{
    const QSize size = m_view->getDocumentSize();
    const int w = size.width();
    const int h = size.height();
    // Without the flag, onPageAdded would make a core for this page first, and onActivePageChanged
    // would queue a frame for it.
    m_building = true;
    LmGraphicsScene* page = m_view->createScene();
    page->setBackColor(pageColor());
    m_view->addScene(page, -1, false);
    m_view->setActiveScene(page, false);
    // The origin lies in the middle of the page: 1920 by 1080 gives a rectangle from -960, -540.
    page->setSceneRect(-w / 2, -h / 2, w, h);
    page->setStylus(m_view->getStylus());
    m_view->setActiveScene(page, true);
    m_building = false;
    if (LmPenCore* old = coreOf(page)) {
        m_current = old;
        return;
    }
    m_current = makeCore(page, QColor(QStringLiteral("#FFFFFFFF")));
    // The page switch was ignored under the flag, so the new page's first frame is requested here.
    journalPage(page);
}

void LmMemoryBrushObject::switchToPage(LmGraphicsScene* page)
{
    // Changes the core only; the view is not asked to activate the page. A page without a core
    // leaves everything as it was.
    LmPenCore* core = coreOf(page);
    if (!core)
        return;
    m_current = core;
    core->currentSceneChanged(page);
}

// A page the view made by itself (clearing, removal of the last page) gets
// its core at once; the surface's own addPage makes its core itself.
void LmMemoryBrushObject::onPageAdded(int index)
{
    if (m_building)
        return;
    LmGraphicsScene* page = m_view->sceneAt(index);
    if (!page || coreOf(page))
        return;
    page->setBackColor(pageColor());
    LmPenCore* core = makeCore(page, QColor(QStringLiteral("#FFFFFFFF")));
    // A page added in the background only enters the table; its core becomes current when the page
    // is activated.
    if (page == m_view->lmScene())
        m_current = core;
}

void LmMemoryBrushObject::onPagesRemoved()
{
    for (auto it = m_cores.begin(); it != m_cores.end();) {
        if (!it->first || !it->second || m_view->indexOfScene(it.key()) < 0) {
            // The current core is let go with its entry, so the tool setters cannot reach the core
            // of a removed page.
            if (m_current == it->second)
                m_current = nullptr;
            it = m_cores.erase(it);
        } else {
            ++it;
        }
    }
    // If the current page was removed, the core of the page now active takes over.
    if (!m_current)
        m_current = coreOf(m_view->lmScene());
}

void LmMemoryBrushObject::onActivePageChanged(LmGraphicsScene* page)
{
    if (m_building || !page)
        return;
    if (LmPenCore* core = coreOf(page))
        m_current = core;
    // The frame of a page switched to is written once control is back in the
    // event loop, after the page is painted: the teacher does not wait for
    // the recorder. Every page switched to while shown still gets its frame.
    if (!m_view->isVisible())
        return;
    m_pendingJournal.append(page);
    // Only the first entry posts a call: switching to B and then C before the event loop runs
    // leaves two pages and one call. If hideView empties the list earlier, the posted call finds
    // nothing to do.
    if (m_pendingJournal.size() == 1)
        QMetaObject::invokeMethod(this, [this] { flushJournal(); }, Qt::QueuedConnection);
}

void LmMemoryBrushObject::flushJournal()
{
    const QList<QPointer<LmGraphicsScene>> pages = m_pendingJournal;
    // The list is emptied before writing, so a page added meanwhile starts a new list and posts
    // its own call.
    m_pendingJournal.clear();
    for (const QPointer<LmGraphicsScene>& page : pages)
        if (page)
            journalPage(page);
}

void LmMemoryBrushObject::journalPage(LmGraphicsScene* page)
{
    if (!m_view->isVisible() || !page || m_view->indexOfScene(page) < 0)
        return;
    m_recorder->saveXMLLater(page->items());
}

void LmMemoryBrushObject::setPen(const QColor& color, int width)
{
    // Colour and width go to the current page's core alone, while the stylus is set on the view
    // even when there is no core.
    if (m_current) {
        m_current->setPenColor(color);
        m_current->setPenWidth(width);
    }
    m_view->setStylus(0);
}

void LmMemoryBrushObject::setMarker(const QColor& color, int width)
{
    if (m_current) {
        m_current->setMarkerColor(color);
        m_current->setMarkerWidth(width);
    }
    m_view->setStylus(2);
}

void LmMemoryBrushObject::setBrush(const QString& file, int width)
{
    if (m_current) {
        m_current->setBrushFile(file);
        m_current->setBrushWidth(width);
    }
    m_view->setStylus(17);
}

void LmMemoryBrushObject::setStamp(const QString& file, int width)
{
    if (m_current) {
        m_current->setStampFile(file);
        m_current->setStampWidth(width);
    }
    m_view->setStylus(18);
}

void LmMemoryBrushObject::setEraser(int width)
{
    if (m_current)
        m_current->setEraserWidth(double(width));
    m_view->setStylus(1);
}

void LmMemoryBrushObject::setSplitScreenLine(bool on, const QColor& color)
{
    m_view->setSplitScreenLine(on, color);
}

void LmMemoryBrushObject::setBackColor(const QColor& color)
{
    m_view->setBackColor(color);
}

void LmMemoryBrushObject::setViewGeometry(int x, int y, int width, int height)
{
    m_view->resize(width, height);
    m_view->move(x, y);
}

void LmMemoryBrushObject::showView()
{
    m_view->show();
}

void LmMemoryBrushObject::hideView()
{
    // Pages shown before the board is hidden keep their frames, on disk.
    flushJournal();
    // Hiding comes last, because journalPage skips a hidden view and the queued pages would be
    // lost.
    m_recorder->waitForFrames();
    m_view->hide();
}

bool LmMemoryBrushObject::eventFilter(QObject* obj, QEvent* event)
{
    return QObject::eventFilter(obj, event);
}
