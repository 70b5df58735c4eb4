/*
 * Records what a handle gesture or a removal does to a media item as undo steps. beginGesture
 * stores position and size, and endGesture compares the size with them to choose between the media
 * size step and the base class's transform step. m_stepClosed marks whether a start state is
 * waiting to be committed.
 */
#include "LmMediaDelegate.h"

#include "LmGraphicsMediaItem.h"
#include "LmMediaUndoCommands.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmResizableGraphicsItem.h"

LmMediaDelegate::LmMediaDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
}

LmMediaDelegate::~LmMediaDelegate() = default;

void LmMediaDelegate::beginGesture()
{
    LmGraphicsItemDelegate::beginGesture();
    startUndoStep();
}

void LmMediaDelegate::endGesture()
{
    // One step per gesture: a resize is the media size step (it carries the
    // position too); any other change of the geometry (a rotation) is the
    // board's transform step.
    const bool resized = !m_stepClosed && sizeChanged();
    // The base class would push its own transform step for a resize, so that is switched off
    // around its endGesture and the caller's setting is put back afterwards. Otherwise one resize
    // would take two undos.
    const bool transformUndo = isCanTransformUndo();
    setIsCanTransformUndo(!resized);
    LmGraphicsItemDelegate::endGesture();
    setIsCanTransformUndo(transformUndo);
    commitUndoStep();
}

bool LmMediaDelegate::sizeChanged() const
{
    auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(delegated());
    if (!resizable)
        return false;
    const QSizeF now = resizable->size();
    return !qFuzzyCompare(now.width(), m_startSize.width()) || !qFuzzyCompare(now.height(), m_startSize.height());
}

void LmMediaDelegate::startUndoStep()
{
    QGraphicsItem* item = delegated();
    if (!item)
        return;
    m_startPos = item->pos();
    auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(item);
    m_startSize = resizable ? resizable->size() : QSizeF();
    m_stepClosed = false;
}

void LmMediaDelegate::commitUndoStep()
{
    QGraphicsItem* item = delegated();
    auto* resizable = dynamic_cast<LmResizableGraphicsItem*>(item);
    // A null item also casts to null, so this test covers the item->scene() call below. A second
    // commit without a new start pushes nothing.
    if (resizable && !m_stepClosed) {
        auto* page = qobject_cast<LmCoreGraphicsScene*>(item->scene());
        LmGraphicsView* view = page ? page->getView() : nullptr;
        if (sizeChanged() && view) {
            view->pushUndoCommand(
                new LmMediaItemSizeUndoCommand(item, m_startSize, resizable->size(), m_startPos, item->pos()), true);
            if (auto* media = dynamic_cast<LmGraphicsMediaItem*>(item))
                emit media->sizeChanged();
        }
    }
    m_stepClosed = true;
}

void LmMediaDelegate::remove(bool canUndo, bool isClear)
{
    QGraphicsItem* item = delegated();
    auto* page = item ? qobject_cast<LmCoreGraphicsScene*>(item->scene()) : nullptr;
    // The step is pushed here, so the base class is called with canUndo false below and records no
    // second one.
    if (canUndo && page && page->getView())
        page->getView()->pushUndoCommand(new LmMediaItemUndoCommand(page, item, nullptr), true);
    if (isClear) {
        if (auto* media = dynamic_cast<LmGraphicsMediaItem*>(item))
            media->stopMedia();
    }
    // Off the page now when the step took it; otherwise it goes for good.
    LmGraphicsItemDelegate::remove(false, isClear);
}
