/*
 * Keeps one view, a pen core for each page scene and a remembered scale in step, so ink can be
 * drawn over slides. The constructor lists the first page with its core; addPage, removePage and
 * jumpScene change what the view shows, then put the remembered scale back, which only scaleView
 * changes. Tool settings live in the cores, while the stylus in use belongs to the view. View and
 * cores are held through QPointer, so their deletion elsewhere reads as null and the methods test
 * for it.
 */
#include "LmBroadBrushObject.h"

#include "LmDocumentLog.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPenCore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUuid>
#include <cmath>

namespace {
// A factor rounded to hundredths, as the text with two decimals reads back.
float hundredths(double value)
{
    // Going through text gives the float nearest to the two-decimal value: 2.0 / 3 becomes "0.67"
    // and then 0.67f.
    return QString::number(value, 'f', 2).toFloat();
}

// Compares only the two scale factors, with a tolerance of 0.01, so 0.80 and 0.805 count as the
// same; shear and translation are ignored.
bool sameScale(const QTransform& a, const QTransform& b)
{
    return std::fabs(float(a.m11()) - float(b.m11())) <= 0.01f && std::fabs(float(a.m22()) - float(b.m22())) <= 0.01f;
}
} // namespace

LmBroadBrushObject::LmBroadBrushObject(QObject* parent) : QObject(parent)
{
    // 32 hexadecimal digits without braces or dashes, unique to this layer until setIdentity
    // replaces it.
    m_identity = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));

    m_view = new LmGraphicsView(nullptr);
    LmGraphicsScene* first = m_view->createScene();
    m_view->addScene(first, 0, false);
    m_view->setActiveScene(first, true);

    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setStylus(StylusStart);
    m_view->setStyleSheet(QStringLiteral("background:transparent;border:0px;"));
    m_view->setBackColor(QColor(0, 0, 0, 0));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        m_view->setGeometry(screens.first()->geometry());

    auto* core = new LmPenCore(m_view->lmScene());
    core->setView(m_view);
    core->currentSceneChanged(m_view->lmScene());
    core->setIsCanRemote(true);
    core->setIsCanRedo(true);
    m_current = core;
    // Every page needs its entry here: coreOf, setCurrentScene and the tool setters reach cores
    // only through this map.
    m_pages.insert(m_view->lmScene(), core);
    // Until scaleView has run, the view's starting transform is the scale that applyFittedScale
    // restores.
    m_fitted = m_view->transform();

    m_view->hide();
}

LmBroadBrushObject::~LmBroadBrushObject()
{
    qCDebug(lmDocumentLog) << "delete LmBroadBrushObject" << this;
    // The view has no parent when made, so the layer must delete it itself; the test covers a view
    // already deleted along with a window that took it in.
    if (m_view)
        m_view->deleteLater();
    m_pages.clear();
}

QWidget* LmBroadBrushObject::layerView() const
{
    return m_view;
}

LmGraphicsView* LmBroadBrushObject::graphicsView() const
{
    return m_view;
}

void LmBroadBrushObject::showLayer()
{
    if (m_view)
        m_view->show();
}

void LmBroadBrushObject::hideLayer()
{
    if (m_view)
        m_view->hide();
}

void LmBroadBrushObject::setLayerGeometry(int x, int y, int w, int h)
{
    if (!m_view)
        return;
    m_view->resize(w, h);
    m_view->move(x, y);
}

int LmBroadBrushObject::pageCount() const
{
    return m_view ? m_view->sceneCount() : 0;
}

LmPenCore* LmBroadBrushObject::coreOf(LmGraphicsScene* scene) const
{
    return m_pages.value(scene);
}

int LmBroadBrushObject::currentPage() const
{
    return m_view ? m_view->currentSceneIndex() : -1;
}

// Copies just the horizontal and vertical factors of m_fitted into the view's present transform
// and keeps its other entries. The view is centred again even when the scale already matched.
void LmBroadBrushObject::applyFittedScale()
{
    if (!m_view)
        return;
    const QTransform now = m_view->transform();
    if (!sameScale(now, m_fitted)) {
        QTransform t = now;
        t.setMatrix(m_fitted.m11(), now.m12(), now.m13(), now.m21(), m_fitted.m22(), now.m23(), now.m31(),
                    now.m32(), now.m33());
        m_view->setTransform(t, false);
    }
    m_view->centerOn(m_view->sceneRect().center());
}

void LmBroadBrushObject::forgetRemovedPages()
{
    const QList<LmGraphicsScene*> listed = m_view ? m_view->sceneList() : QList<LmGraphicsScene*>();
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // The scene pointer serves only as a key and is never dereferenced, so an entry whose
        // scene is already deleted can still be looked up and dropped.
        if (!listed.contains(it.key()) || !it.value())
            it = m_pages.erase(it);
        else
            ++it;
    }
    // When the current core went with its page, the core of the page now shown takes over; without
    // one, m_current becomes null.
    if (!m_current || !m_pages.values().contains(m_current))
        m_current = m_view ? m_pages.value(m_view->lmScene()) : nullptr;
}

void LmBroadBrushObject::addPage()
{
    if (!m_view)
        return;
    auto* scene = new LmGraphicsScene(m_view);
    // Read before the new page is listed and shown, so that it is the area the earlier pages use.
    const QRectF rect = m_view->sceneRect();
    scene->setBackColor(m_view->getBackColor());
    scene->setStylus(m_view->getStylus());
    m_view->addScene(scene, m_view->sceneCount(), false);
    // Listing a page gives it the document's area; the layer's pages share
    // the view's.
    scene->setSceneRect(rect);
    m_view->setActiveScene(scene, true);
    applyFittedScale();

    // These values apply only when no current core is left to copy from.
    QColor penColor(Qt::red), markerColor(Qt::yellow);
    double penWidth = 2, markerWidth = 20, eraserWidth = 75;
    if (m_current) {
        penColor = m_current->penColor();
        penWidth = m_current->penWidth();
        markerColor = m_current->markerColor();
        markerWidth = m_current->markerWidth();
        eraserWidth = m_current->eraserWidth();
    }
    auto* core = new LmPenCore(scene);
    core->currentSceneChanged(scene);
    core->setView(m_view);
    core->setIsCanRemote(true);
    core->setPenColor(penColor);
    core->setPenWidth(penWidth);
    core->setMarkerColor(markerColor);
    core->setMarkerWidth(markerWidth);
    core->setEraserWidth(int(eraserWidth));
    m_pages.insert(scene, core);
    // Set last, because the tools above are read from the core of the page shown before.
    m_current = core;
}

void LmBroadBrushObject::removePage(int index)
{
    if (!m_view)
        return;
    m_view->removeScene(index, true, false);
    // Must follow the removal, since it compares the map with the view's remaining pages.
    forgetRemovedPages();
    applyFittedScale();
}

void LmBroadBrushObject::jumpScene(int index)
{
    if (!m_view || index < 0 || index >= m_view->sceneCount())
        return;
    // Stylus and tools are read before the switch, because setCurrentScene below makes m_current
    // the core of the new page.
    const int stylus = m_view->getStylus();
    QColor penColor, markerColor;
    double penWidth = 0, markerWidth = 0, eraserWidth = 0;
    const bool haveTools = !m_current.isNull();
    if (haveTools) {
        penColor = m_current->penColor();
        penWidth = m_current->penWidth();
        markerColor = m_current->markerColor();
        markerWidth = m_current->markerWidth();
        eraserWidth = m_current->eraserWidth();
    }
    const QTransform before = m_view->transform();
    m_view->setActiveScene(m_view->sceneList().at(index), true);
    applyFittedScale();
    qCDebug(lmDocumentLog) << "jumpView ======" << before.m11() << m_scaleX << before.m22() << m_scaleY;
    if (LmGraphicsScene* scene = m_view->lmScene())
        setCurrentScene(scene);
    if (!haveTools)
        return;
    for (const QPointer<LmPenCore>& core : qAsConst(m_pages)) {
        if (!core)
            continue;
        // Only the tool in use is carried over: with the marker active, each page keeps its own
        // pen colour and eraser width. With StylusStart nothing is copied.
        switch (stylus) {
        case StylusPen:
            core->setPenColor(penColor);
            core->setPenWidth(penWidth);
            break;
        case StylusMarker:
            core->setMarkerColor(markerColor);
            core->setMarkerWidth(markerWidth);
            break;
        case StylusEraser:
            core->setEraserWidth(int(eraserWidth));
            break;
        default:
            break;
        }
    }
}

void LmBroadBrushObject::scaleView(int w, int h, bool keepStretch)
{
    if (!m_view)
        return;
    qCDebug(lmDocumentLog) << "scaleView ==================" << w << h << m_view->width() << m_view->height();
    const int W = m_view->width();
    const int H = m_view->height();
    // Fixed once, ahead of the early return below, so even a first call that asks for the present
    // size sets the base for all later factors.
    if (!m_baseSize.isValid())
        m_baseSize = QSize(W, H);
    if (W == w && H == h)
        return;
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0 || m_baseSize.isEmpty()) {
        qCWarning(lmDocumentLog) << "LmBroadBrushObject: no scale to" << w << h << "from" << W << H;
        return;
    }
    QRect target;
    if (keepStretch) {
        target = QRect(0, 0, w, h);
    } else if (qint64(H) * w >= qint64(W) * h) {
        const int width = int(qint64(W) * h / H);
        target = QRect((w - width) / 2, 0, width, h);
    } else {
        const int height = int(qint64(H) * w / W);
        target = QRect(0, (h - height) / 2, w, height);
    }
    // Measured against the base size, not the present one, so repeated resizing doesn't accumulate
    // rounding: a 600 wide target over a 1000 wide base is 0.6 whatever came between.
    const float sx = hundredths(double(target.width()) / m_baseSize.width());
    const float sy = hundredths(double(target.height()) / m_baseSize.height());
    QTransform t = m_view->transform();
    t.setMatrix(sx, t.m12(), t.m13(), t.m21(), sx, t.m23(), t.m31(), t.m32(), t.m33());
    m_view->setTransform(t, false);
    // Kept for applyFittedScale, which gives this scale to pages shown later.
    m_fitted = t;
    m_view->resize(target.size());
    m_scaleX = sx;
    m_scaleY = sy;
    m_view->centerOn(m_view->sceneRect().center());
    qCDebug(lmDocumentLog) << "scale View ===" << target.size() << sx << sy;
}

void LmBroadBrushObject::setPen(const QColor& color, int width)
{
    if (!m_view)
        return;
    // Also drops entries whose core is gone, which is why the loop can use each core without a
    // null test.
    forgetRemovedPages();
    for (const QPointer<LmPenCore>& core : qAsConst(m_pages)) {
        core->setPenColor(color);
        core->setPenWidth(width);
    }
    m_view->setStylus(StylusPen);
}

void LmBroadBrushObject::setEraser(int width)
{
    if (!m_view)
        return;
    forgetRemovedPages();
    for (const QPointer<LmPenCore>& core : qAsConst(m_pages))
        core->setEraserWidth(width);
    m_view->setStylus(StylusEraser);
}

// Makes the scene's core current without switching the view's page; a scene that has no core
// leaves the current one in place.
void LmBroadBrushObject::setCurrentScene(LmGraphicsScene* scene)
{
    LmPenCore* core = m_pages.value(scene);
    if (!core)
        return;
    m_current = core;
    core->currentSceneChanged(scene);
}

void LmBroadBrushObject::setIdentity(const QString& identity)
{
    m_identity = identity;
}
