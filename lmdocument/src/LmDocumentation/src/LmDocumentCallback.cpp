/*
 * Passes a counter report from the slide page to the viewer: lmCounts logs its strings and emits
 * them unchanged, in the same order. Nothing is parsed here, so receivers must convert numbers
 * themselves.
 */
#include "LmDocumentCallback.h"

#include "LmDocumentLog.h"

LmDocumentCallback::LmDocumentCallback(QObject* parent) : QObject(parent) {}

void LmDocumentCallback::lmCounts(QString type, QString count, QString curryPage, QString clickCount,
                                  QString clickCurryCount, QString triggerCount, QString stnum, QString map)
{
    qCDebug(lmDocumentLog) << "============================";
    qCDebug(lmDocumentLog) << type << count << curryPage << clickCount << clickCurryCount << triggerCount << stnum
                           << map;
    emit sigLmCounts(type, count, curryPage, clickCount, clickCurryCount, triggerCount, stnum, map);
}
