/*
 * Saves a page's curtains to XML, builds them again on reading, and turns a curtain's close signal
 * into an undoable removal. Export walks the scene's items; import creates each curtain and wires
 * it through connectClose, which hands an undo command to a view.
 */
#include "LmStageCurtaintCore.h"

#include "LmStageCurtainItem.h"
#include "LmStageCurtainLog.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QPointer>

LmStageCurtaintCore::LmStageCurtaintCore(QObject* parent) : QObject(parent)
{
}

LmStageCurtaintCore::~LmStageCurtaintCore() = default;

QString LmStageCurtaintCore::exportName() const
{
    return QString::fromLatin1(LmItemKind::StageCurtainSection);
}

void LmStageCurtaintCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!page || !doc || !section)
        return;
    const QList<QGraphicsItem*> items = page->items(Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        if (item->type() != LmStageCurtainItem::Type)
            continue;
        // LmItem is a separate base of the curtain, so reaching it from a QGraphicsItem takes a
        // dynamic_cast.
        auto* curtain = dynamic_cast<LmItem*>(item);
        if (!curtain)
            continue;
        QDomElement element;
        if (LmQtConvert::createDomElement(doc, section, element, curtain->exportName()))
            curtain->exportItemXml(doc, &element, resDir);
    }
}

void LmStageCurtaintCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    auto* page = qobject_cast<LmGraphicsScene*>(scene());
    if (!page || !section)
        return;
    for (QDomElement& element : LmPageCoreXml::elements(section, QString::fromLatin1(LmItemKind::StageCurtainElement))) {
        auto* curtain = new LmStageCurtainItem(nullptr);
        // Added first, read second, connected last: a signalClose sent during reading would push
        // no undo step.
        page->addStageCurtainItem(curtain);
        curtain->importItemXml(doc, &element, resDir);
        LmStageCurtain::connectClose(curtain, page);
    }
}

// Call once per curtain, since a second connection would make one close push two commands. The
// curtain is also the connection's context, so the handler ends with it; the page may go earlier
// and is therefore held in a QPointer.
void LmStageCurtain::connectClose(LmStageCurtainItem* curtain, LmCoreGraphicsScene* page)
{
    QPointer<LmCoreGraphicsScene> held(page);
    QObject::connect(curtain, &LmStageCurtainItem::signalClose, curtain, [curtain, held] {
        if (!held)
            return;
        LmGraphicsView* view = LmMainController::getInstance()->mainView();
        if (!view)
            view = held->getView();
        if (!view) {
            // Every shown page lies in a view; without one there is no undo
            // stack to hold the curtain.
            qCWarning(lmStageCurtainLog) << "curtain close on a page without a view";
            return;
        }
        // A null "added" makes the step a pure removal.
        auto* command = new LmUnCommandStageCurtain(held, curtain, nullptr);
        command->setLmScene(held);
        view->pushUndoCommand(command, true);
    });
}
