#ifndef LMFUNCTIONCORE_H
#define LMFUNCTIONCORE_H

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmFunctionItemKinds.h"
#include "LmGraphicsItemDelegate.h"
#include "LmObjectCore.h"
#include "LmUndoCommand.h"

#include <QJsonArray>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTransform>

class LmCoreGraphicsScene;
class LmDelegateButton;
class LmGraphicsFuctionItem;

// The function graphs of one page: writes and reads them in the section
// "LmFunction" and makes pasted ones. A Qt child of its page.
class LmFunctionCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmFunctionCore(QObject* parent = nullptr);
    ~LmFunctionCore() override;

    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void exportScene(QList<QVariantMap>& items) override;
    void importScene(const QList<QVariantMap>& items) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;
};

// The frame of a function graph: an edit button (among the frame's buttons
// on the teaching board, hanging under the frame elsewhere), and resizing
// and removal as undo steps of its own.
class LmGraphicsFunctionItemDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmGraphicsFunctionItemDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    ~LmGraphicsFunctionItemDelegate() override;

    void createControls() override;
    void freeControls() override;
    void buildButtons() override;
    void positionHandles() override;
    void remove(bool withUndo, bool isClear) override;
    // A transform gesture of the frame's handles: begin records the matrix,
    // end pushes one step (also when nothing changed).
    void beginGesture() override;
    void endGesture() override;

    LmDelegateButton* editButton() const { return m_editButton; }

signals:
    void sigItemEditBtnClicked();

private:
    QPointer<LmDelegateButton> m_editButton;
    bool m_stepOpen = false;
    QTransform m_oldMatrix;
    QTransform m_newMatrix;
    const bool m_classing;
};

// A drag of a graph by its column.
class LmFunctionItemMoveUndoCommand : public LmUndoCommand
{
public:
    LmFunctionItemMoveUndoCommand(QGraphicsItem* item, const QPointF& oldPos, const QPointF& newPos);
    ~LmFunctionItemMoveUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QGraphicsItem* m_item;
    QPointF m_oldPos;
    QPointF m_newPos;
};

// A resize (or other transform) of a graph by the frame's handles.
class LmFunctionItemSizeUndoCommand : public LmUndoCommand
{
public:
    LmFunctionItemSizeUndoCommand(QGraphicsItem* item, const QTransform& oldMatrix, const QTransform& newMatrix);
    ~LmFunctionItemSizeUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const QTransform& matrix);

    QGraphicsItem* m_item;
    QTransform m_oldMatrix;
    QTransform m_newMatrix;
};

// A graph leaving (removedItem) or entering (addedItem) a page. The item the
// command holds off its page is the command's and goes with it.
class LmFunctionItemUndoCommand : public LmUndoCommand
{
public:
    LmFunctionItemUndoCommand(LmCoreGraphicsScene* scene, QGraphicsItem* removedItem, QGraphicsItem* addedItem);
    ~LmFunctionItemUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void take(QGraphicsItem* item);
    void put(QGraphicsItem* item);
    void refresh();

    QPointer<LmCoreGraphicsScene> m_scene;
    LmGraphicsFuctionItem* m_removed;
    LmGraphicsFuctionItem* m_added;
};

// The functions and range of a graph.
struct LmFunctionItemState
{
    QString minX;
    QString minY;
    QString maxX;
    QString maxY;
    QJsonArray functions;
};

// An edit of a graph in the function dialog: its list and range before and
// after.
class LmFunctionItemEditUndoCommand : public LmUndoCommand
{
public:
    LmFunctionItemEditUndoCommand(LmGraphicsFuctionItem* item, const LmFunctionItemState& before,
                                  const LmFunctionItemState& after);
    ~LmFunctionItemEditUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(const LmFunctionItemState& state);

    QPointer<LmGraphicsFuctionItem> m_item;
    LmFunctionItemState m_before;
    LmFunctionItemState m_after;
};

#endif // LMFUNCTIONCORE_H
