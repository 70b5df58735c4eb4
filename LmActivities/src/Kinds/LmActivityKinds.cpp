/*
 * Announces the activity kinds to LmActivitiesObject, each as a factory that builds its object
 * with the parent it is given. Each registration first asks hasKind, so a second call of
 * registerAll changes nothing and the order of the three does not matter.
 */
#include "LmActivityKinds.h"

#include "LmActivitiesCore.h"
#include "LmActivitiesGlobal.h"
#include "LmClassifyObject.h"
#include "LmGapFillingObject.h"
#include "LmTextMatchObject.h"

namespace LmActivityKinds {

void registerAll()
{
    if (!LmActivitiesObject::hasKind(LmActivityKind::Classify))
        LmActivitiesObject::registerKind(LmActivityKind::Classify, [](QObject* p) { return new LmClassifyObject(p); });
    if (!LmActivitiesObject::hasKind(LmActivityKind::GapFilling))
        LmActivitiesObject::registerKind(LmActivityKind::GapFilling,
                                         [](QObject* p) { return new LmGapFillingObject(p); });
    if (!LmActivitiesObject::hasKind(LmActivityKind::TextMatch))
        LmActivitiesObject::registerKind(LmActivityKind::TextMatch, [](QObject* p) { return new LmTextMatchObject(p); });
}

} // namespace LmActivityKinds
