#ifndef LMUNDOCOMMAND_H
#define LMUNDOCOMMAND_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <QUndoCommand>

class LmCoreGraphicsScene;
class LmUndoCommandPrivate;

// Base of every board undo command. The base redo and undo mark the command's
// page (or the view's active page) modified; derived commands call them first.
class LMGRAPHICSCORE_EXPORT LmUndoCommand : public QUndoCommand
{
public:
    enum Type {
        TypeNone = 0,
        TypeItem = 1,       // items enter or leave a page
        TypeProperty = 2,   // a property of an item
        TypeTransform = 3,  // position, size, rotation
        TypeZOrder = 4,
        TypeUser = 100      // plug-ins number their own kinds from here
    };

    explicit LmUndoCommand(QUndoCommand* parent = nullptr);
    ~LmUndoCommand() override;

    virtual int getType() const;
    void setLmScene(LmCoreGraphicsScene* scene);
    LmCoreGraphicsScene* lmScene() const;
    // True between redo and undo: the command's change is in effect.
    bool isApplied() const;

    void redo() override;
    void undo() override;

private:
    Q_DISABLE_COPY(LmUndoCommand)
    QScopedPointer<LmUndoCommandPrivate> d_undo;
};

#endif // LMUNDOCOMMAND_H
