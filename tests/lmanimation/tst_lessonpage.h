#ifndef TST_LESSONPAGE_H
#define TST_LESSONPAGE_H

// A lesson page for the effect controller's tests, written as short texts:
// items by kind ("P" picture, "A" audio, "V" video), effects as
// "item:action:type:trigger[:source]" where item and source index the items
// (source "x" names an item that is not on the page). Effects play in the
// order written. Steps print as "|" between steps, "/" between groups and
// "+" between the effects of a group, each effect by its index.

#include "ItemController.h"
#include "LmGraphicsScene.h"
#include "SceneEffectData.h"
#include "tst_animsupport.h"

#include <QStringList>
#include <QAnimationGroup>
#include <QUuid>

#include <memory>

struct LessonPage
{
    std::unique_ptr<LmGraphicsScene> page{new LmGraphicsScene};
    QList<EffectItem*> items;
    QStringList ids;

    explicit LessonPage(const QString& kinds = QString(), const QStringList& effects = {}, int duration = 10)
    {
        page->setSceneRect(0, 0, 1920, 1080);
        int x = 200;
        for (QChar kind : kinds) {
            auto* item = new EffectItem(kind == 'A' ? EffectItem::Audio
                                        : kind == 'V' ? EffectItem::Video
                                                      : EffectItem::Picture);
            item->setPos(x, 100);
            x += 200;
            page->addItem(item);
            items << item;
        }
        for (const QString& effect : effects) {
            const QStringList f = effect.split(':');
            QString source;
            if (f.size() > 4)
                source = f.at(4) == "x" ? LmItem::uuidText(QUuid::createUuid()) : items.at(f.at(4).toInt())->uuidString();
            ids << items.at(f.at(0).toInt())->giveEffect(f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt(), duration,
                                                         source);
        }
        page->sceneEffectData()->setItemEffectList(ids);
    }

    QString stepsText(const TriggerSteps& steps) const
    {
        QStringList stepTexts;
        for (const EffectStep& step : steps.steps) {
            QStringList groupTexts;
            for (const EffectGroup& group : step) {
                QStringList entries;
                for (const ItemEffectEntry& entry : group)
                    entries << QString::number(ids.indexOf(entry.data.value("id").toString()));
                groupTexts << entries.join('+');
            }
            stepTexts << groupTexts.join('/');
        }
        return stepTexts.join('|');
    }

    // The effect indexes of the controller's run, as stepsText writes a step.
    QString runText() const
    {
        auto* run = qobject_cast<QAnimationGroup*>(ItemController::instance()->runningGroup());
        QStringList groupTexts;
        for (int g = 0; run && g < run->animationCount(); ++g) {
            auto* group = qobject_cast<QAnimationGroup*>(run->animationAt(g));
            QStringList entries;
            for (int e = 0; group && e < group->animationCount(); ++e)
                entries << QString::number(ids.indexOf(group->animationAt(e)->property("property_effect_id").toString()));
            entries.sort();
            groupTexts << entries.join('+');
        }
        return groupTexts.join('/');
    }
};

// Starts every test from a controller that knows nothing, in the prepare
// scenario with number labels on and name tags off.
inline void resetController()
{
    ItemController* c = ItemController::instance();
    c->onImportComplete({}, false);
    c->applyTeaching(false);
    c->setNumbersVisible(true);
    c->setNamesVisible(false);
    c->setCurrentScene(nullptr);
}

#endif // TST_LESSONPAGE_H
