#ifndef SCENEEFFECTDATA_H
#define SCENEEFFECTDATA_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <QStringList>
#include <QVariantHash>

class QDomDocument;
class QDomElement;
class SceneEffectDataPrivate;

// The page's transition record and the playing order of its item effects.
class LMGRAPHICSCORE_EXPORT SceneEffectData
{
public:
    SceneEffectData();
    ~SceneEffectData();

    QVariantHash getEffectData() const;
    void setEffectData(const QVariantHash& record);
    QStringList getItemEffectList() const;
    void setItemEffectList(const QStringList& ids);

    void exportXml(QDomDocument* doc, QDomElement* parent) const;
    void importXml(const QDomElement& element);

private:
    Q_DISABLE_COPY(SceneEffectData)
    QScopedPointer<SceneEffectDataPrivate> d;
};

#endif // SCENEEFFECTDATA_H
