/*
 * Builds a board view without scroll bars that holds one scene and its own pen core, and refits
 * that scene to the widget on every resize.
 */
#include "LmSplitView.h"

#include "LmGraphicsScene.h"
#include "LmPenCore.h"

#include <QResizeEvent>

LmSplitView::LmSplitView(QWidget* parent) : LmGraphicsView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    m_scene = createScene();
    addScene(m_scene, -1, false);
    setActiveScene(m_scene, false);

    m_penCore = new LmPenCore(m_scene);
    m_penCore->setView(this);
    m_penCore->currentSceneChanged(m_scene);
    m_penCore->setIsCanRedo(false);
    m_penCore->setIsCanRemote(false);
    m_scene->setStylus(0);
    setBackColor(QColor(QStringLiteral("#212121")));
}

LmSplitView::~LmSplitView() = default;

void LmSplitView::resizeEvent(QResizeEvent* event)
{
    LmGraphicsView::resizeEvent(event);
    if (!m_scene)
        return;
    // Clearing the transform and giving scene and view the widget's own rectangle keeps one scene
    // unit equal to one pixel, with the origin at the top left.
    resetTransform();
    m_scene->setSceneRect(QRectF(rect()));
    setSceneRect(QRectF(rect()));
}
