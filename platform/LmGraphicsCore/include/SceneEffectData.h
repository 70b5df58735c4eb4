#ifndef SCENEEFFECTDATA_H
#define SCENEEFFECTDATA_H

#include "LmGraphicsCoreGlobal.h"

#include <QScopedPointer>
#include <QStringList>
#include <QVariantHash>

class QDomDocument;
class QDomElement;
class SceneEffectDataPrivate;
class LmXmlReader;
class LmXmlWriter;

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
    // The same element streamed: written into the open element of writer; read
    // from the "effect" start tag the reader stands on, up to its end.
    void writeXml(LmXmlWriter& writer) const;
    void readXml(LmXmlReader& reader);

private:
    Q_DISABLE_COPY(SceneEffectData)
    QScopedPointer<SceneEffectDataPrivate> d;
};

#endif // SCENEEFFECTDATA_H
