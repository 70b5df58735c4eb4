#ifndef LMSTAGECURTAINTCORE_H
#define LMSTAGECURTAINTCORE_H

#include "LmObjectCore.h"

#include <QObject>

class LmStageCurtainItem;

// The curtain part of one page: writes the page's curtain into the section
// "LmStageCurtaint" and makes it again, with working close handles, when
// the page is read. It registers no item kinds, so a curtain is never
// pasted.
class LmStageCurtaintCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmStageCurtaintCore(QObject* parent = nullptr);
    ~LmStageCurtaintCore() override;

    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
};

namespace LmStageCurtain {
// The close handles of a curtain on page take it away as one undo step on
// the main view (on the page's own view when the board has no main view).
void connectClose(LmStageCurtainItem* curtain, LmCoreGraphicsScene* page);
}

#endif // LMSTAGECURTAINTCORE_H
