#ifndef LMUNDOCOMMANDS_P_H
#define LMUNDOCOMMANDS_P_H

#include "LmUndoCommand.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

class QGraphicsItem;

// Stacking order of the board items of a page.
class LmZOrderUndoCommand : public LmUndoCommand
{
public:
    LmZOrderUndoCommand(LmCoreGraphicsScene* scene, const QHash<QGraphicsItem*, qreal>& before,
                        const QHash<QGraphicsItem*, qreal>& after);
    int getType() const override { return TypeZOrder; }
    void redo() override;
    void undo() override;

private:
    void apply(const QHash<QGraphicsItem*, qreal>& z);
    QHash<QGraphicsItem*, qreal> m_before;
    QHash<QGraphicsItem*, qreal> m_after;
};

// Geometry of one item after a handle gesture (already applied when pushed).
struct LmItemGeometry
{
    QPointF pos;
    QTransform transform;
    QSizeF size;     // invalid for items without a size of their own
    qreal rotation = 0;
};

class LmTransformUndoCommand : public LmUndoCommand
{
public:
    LmTransformUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* item, const LmItemGeometry& before,
                           const LmItemGeometry& after);
    int getType() const override { return TypeTransform; }
    void redo() override;
    void undo() override;

    static LmItemGeometry capture(QGraphicsItem* item);
    static void apply(QGraphicsItem* item, const LmItemGeometry& geometry);

private:
    QGraphicsItem* m_item;
    LmItemGeometry m_before;
    LmItemGeometry m_after;
    bool m_skipFirstRedo = true;
};

// Several items moved together by the selection frame (already applied when pushed).
class LmMoveItemsUndoCommand : public LmUndoCommand
{
public:
    LmMoveItemsUndoCommand(LmCoreGraphicsScene* scene, const QList<QGraphicsItem*>& items, const QPointF& delta);
    int getType() const override { return TypeTransform; }
    void redo() override;
    void undo() override;

private:
    QList<QGraphicsItem*> m_items;
    QPointF m_delta;
    bool m_skipFirstRedo = true;
};

// A delegate property (lock, link) of one item.
class LmDelegateStateUndoCommand : public LmUndoCommand
{
public:
    enum Kind { Lock, Link, Color };
    LmDelegateStateUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* item, Kind kind,
                               const QVariant& before, const QVariant& after);
    int getType() const override { return TypeProperty; }
    void redo() override;
    void undo() override;

private:
    void apply(const QVariant& value);
    QGraphicsItem* m_item;
    Kind m_kind;
    QVariant m_before;
    QVariant m_after;
};

// The mask layer of items shown or hidden together (with the parts wiped
// away before, which a shown mask starts without).
class LmGraphicsItem;
class LmMaskUndoCommand : public LmUndoCommand
{
public:
    struct State
    {
        bool shown = false;
        QPainterPath revealed;
    };
    LmMaskUndoCommand(LmCoreGraphicsScene* scene, const QList<LmGraphicsItem*>& items, bool show, bool keepPaths);
    int getType() const override { return TypeProperty; }
    void redo() override;
    void undo() override;

private:
    QList<LmGraphicsItem*> m_items;
    QList<State> m_before;
    bool m_show;
    bool m_keepPaths;
};

#endif // LMUNDOCOMMANDS_P_H
