#ifndef LMGRAPHICSITEMDELEGATE_H
#define LMGRAPHICSITEMDELEGATE_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsItem>
#include <QObject>
#include <QScopedPointer>
#include <QSizeF>
#include <QVariantMap>

class QGraphicsView;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class LmDelegateButton;
class LmGraphicsDelegateFrame;
class LmGraphicsScene;
class LmGraphicsItemDelegatePrivate;

// The handles and buttons of one board item: a frame with move, resize and rotate
// handles, and buttons for lock, remove, duplicate and colour, chosen by the flag
// word (LmGraphicsFlag). Every gesture becomes one undo step on the item's view.
class LMGRAPHICSCORE_EXPORT LmGraphicsItemDelegate : public QObject
{
    Q_OBJECT
public:
    enum OperationMode {
        OperationNone = 0,      // controls only, no gestures
        OperationNormal = 1,    // move, resize and rotate through the frame
        OperationMoveOnly = 2   // the frame moves the item; no resize or rotation
    };
    Q_ENUM(OperationMode)

    LmGraphicsItemDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0);
    ~LmGraphicsItemDelegate() override;

    QGraphicsItem* delegated() const;
    int lmflags() const;
    void setLmFlags(int flags);
    void setMinSize(const QSizeF& size);
    void setMinSize(qreal width, qreal height);
    QSizeF getMinSize() const;
    void setOperationMode(OperationMode mode);
    void setOperationMode(int mode);
    OperationMode operationMode() const;

    // Frame and buttons: created on demand, shown around the item while it is selected.
    virtual void createControls();
    virtual void showControls();
    virtual void hideControls();
    virtual void freeControls();
    virtual void positionHandles();
    virtual void buildButtons();
    void addButton(LmDelegateButton* button);
    QList<LmDelegateButton*> buttons() const;
    LmGraphicsDelegateFrame* frame() const;
    bool controlsVisible() const;

    // The first view of the item's scene, and the item's page.
    QGraphicsView* viewPort() const;
    LmGraphicsScene* castLmGraphicsScene() const;

    // Called from the item's itemChange; answers the value to pass on to Qt.
    virtual QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);
    // Paints the selection outline after the item's own paint.
    virtual void postpaint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);

    virtual void setLocked(bool locked);
    bool isLocked() const;
    // Removes the item from its page; with undo as an undo step (the stack then owns
    // the item), without undo the item is deleted. isClear: part of clearing a page.
    virtual void remove(bool undo, bool isClear);
    // Takes the controls off the scene (before the item itself leaves it).
    void removeItem();
    // Puts a deep copy of the item, shifted by offset, on the page (one undo step).
    virtual QGraphicsItem* duplicate(const QPointF& offset = QPointF(20, 20));
    // Sets the item's colour (LmItem::setColor) as one undo step.
    void setItemColor(const QColor& color);

    QVariantMap getSuperLinkInfo() const;
    void setSuperLinkInfo(const QVariantMap& link, bool undo);

    void setIsCanTransformUndo(bool on);
    bool isCanTransformUndo() const;
    void setIsPaintFrame(bool on);
    bool isPaintFrame() const;
    void update();

    // Whether a press on the item may move it (not locked, mode not none, item
    // data LmDataMovable not false).
    bool canMove() const;
    // A move, resize or rotate gesture: begin records the geometry, end pushes one
    // undo step when it changed. Delegates that record their own steps extend both.
    virtual void beginGesture();
    virtual void endGesture();

signals:
    void sigRemoved();
    void sigDuplicated(QGraphicsItem* copy);
    void sigLockChanged(bool locked);
    void sigLinkChanged();
    // The colour button was clicked; the user interface answers with setItemColor.
    void sigColorRequested(QGraphicsItem* item);

private:
    QScopedPointer<LmGraphicsItemDelegatePrivate> d;
};

#endif // LMGRAPHICSITEMDELEGATE_H
