#ifndef LMCOREINTERFACE_H
#define LMCOREINTERFACE_H

#include "LmBus.h"

#include <QObject>
#include <QString>

class LmCoreGraphicsScene;

// The one object every plug-in publishes under
// "org.lm.service.board.LmCoreInterface". The board core and the controller
// call it through this table, so the order of the virtual operations (the
// reserved hooks included) must never change.
class LmCoreInterface
{
public:
    virtual ~LmCoreInterface() {}

    // A page scene was created (new, inserted or imported page).
    virtual void addScene(LmCoreGraphicsScene* scene) { Q_UNUSED(scene) }
    // A page scene is about to be destroyed.
    virtual void removeScene(LmCoreGraphicsScene* scene) { Q_UNUSED(scene) }
    // Another page became the active one.
    virtual void setCurrentScene(LmCoreGraphicsScene* scene) { Q_UNUSED(scene) }
    // Builds the plug-in's entries for the current scenario (tool buttons,
    // menu entries, side panels), once the plug-in is started and its
    // translator installed. True: the plug-in takes part in the board's
    // pages, and outside the start window the shell hands it to the
    // controller (addCoreInterface), so it hears addScene, removeScene and
    // setCurrentScene for every page from then on. False: it stays loaded,
    // its services and event handlers work, but it hears of no page; a
    // plug-in answers false where the scenario has no window for it. Neither
    // answer is a failure: a plug-in that fails to load or start is logged
    // ("Plugin error") and skipped before it is asked.
    virtual bool initInterface() = 0;
    virtual void reservedHook1() {}
    virtual void installTranslator(const QString& language) { Q_UNUSED(language) }
    virtual void updateTranslator(const QString& first, const QString& second)
    {
        Q_UNUSED(first) Q_UNUSED(second)
    }
    virtual void reservedHook2() {}
};

Q_DECLARE_INTERFACE(LmCoreInterface, LmCoreInterface_iid)

#endif // LMCOREINTERFACE_H
