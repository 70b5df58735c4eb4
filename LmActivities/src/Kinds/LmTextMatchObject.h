/*
 * Declares a drag-and-match exercise in which texts are dragged onto slots beside their partner
 * texts and then judged. The activity object keeps the page's items and links them by string ids,
 * while a material and a hover item each hold a guarded pointer to the other to record seating.
 * Dragging enters through the material's mouse overrides, and the result is shown as marks on the
 * containers. Seating is therefore state shared between a material, its slot and the activity, and
 * a change to one side has to be matched on the other.
 */
#ifndef LMTEXTMATCHOBJECT_H
#define LMTEXTMATCHOBJECT_H

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"

#include <QMap>
#include <QPointer>

class QPropertyAnimation;
class QSequentialAnimationGroup;
class LmDelegateButton;
// Named ahead because the material class uses pointers to it before its definition further down;
// the two classes refer to each other.
class LmTextMatchHoverItem;

// A target text of a matching activity, with the mark of its judgement.
class LmTextMatchContainerItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    // qgraphicsitem_cast compares this value with type(), so each item class needs its own number,
    // above QGraphicsItem::UserType (65536). Here 65536 + 92 = 65628, and the two classes below
    // take the next two numbers.
    enum { Type = 65628 };
    explicit LmTextMatchContainerItem(QGraphicsItem* parent = nullptr);

    QString materialId() const;
    void setMaterialId(const QString& id);
    int itemOffsetX() const;
    int itemOffsetY() const;
    void setCorrect(bool correct);
    bool isCorrect() const;
    void setAllCorrect(bool on);
    void setNoneCorrect(bool on);
    // Answers the pop of the mark when it waits to be played in a sequence.
    QPropertyAnimation* showResultMark();
    void hideResultMark();
    LmDelegateButton* resultMark() const;
    QPropertyAnimation* markAnimation() const;

    void setRunning(bool running) override;
    void importTextXml(QDomElement* element) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QString animationTypeName() const override;
    int type() const override;

private:
    QString m_materialId;
    int m_offsetX = 0;
    int m_offsetY = 0;
    // A plain pointer, unlike m_markAnimation: it does not become null by itself when the button
    // is destroyed.
    LmDelegateButton* m_mark = nullptr;
    bool m_correct = false;
    // Guarded because an animation can be destroyed elsewhere, for example with a group that has
    // taken it over. It then reads as null, so test it before use.
    QPointer<QPropertyAnimation> m_markAnimation;
    // With m_noneCorrect this can also express neither case, which is the starting state.
    bool m_allCorrect = false;
    bool m_noneCorrect = false;
};

// A text learners drag onto the slot of its partner.
class LmTextMatchMaterialItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65629 };
    explicit LmTextMatchMaterialItem(QGraphicsItem* parent = nullptr);

    QString containerId() const;
    void setContainerId(const QString& id);
    bool isDistracter() const;
    void setDistracter(bool distracter);
    bool isCorrect() const;
    bool isSeated() const;
    void setSeated(bool seated);
    QPointF answerPos() const;
    void setAnswerPos(const QPointF& pos);
    void moveToAnswer();
    void returnHome();
    QPropertyAnimation* dropAnimation() const;
    QPropertyAnimation* returnAnimation() const;
    LmTextMatchHoverItem* currentSlot() const;

    void setRunning(bool running) override;
    void itemPressed(QGraphicsSceneMouseEvent* event) override;
    void itemMoved(QGraphicsSceneMouseEvent* event) override;
    void itemReleased(QGraphicsSceneMouseEvent* event) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QString animationTypeName() const override;
    int type() const override;

signals:
    // Carries no argument, so a receiver has to ask the items themselves what changed, for example
    // through currentSlot().
    void sigEnterChanged();
    void sigMousePress();

private:
    QList<LmTextMatchHoverItem*> slotsUnder() const;
    // The animation is passed in, so one routine can serve both the drop and the return movement.
    void animateTo(QPropertyAnimation* animation, const QPointF& to);

    QString m_containerId;
    bool m_distracter = false;
    bool m_correct = false;
    QPointer<LmTextMatchHoverItem> m_currentSlot;
    QPointer<LmTextMatchMaterialItem> m_displaced;
    QPropertyAnimation* m_drop = nullptr;
    QPropertyAnimation* m_return = nullptr;
    bool m_seated = false;
    // Starts as (0, 0), which is also a valid position, so the value alone cannot tell whether an
    // answer place has been set.
    QPointF m_answerPos;
};

// The invisible drop place left of a container; shows a ghost of the
// material over it.
class LmTextMatchHoverItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65630 };
    explicit LmTextMatchHoverItem(QGraphicsItem* parent = nullptr);

    QString materialId() const;
    void setMaterialId(const QString& id);
    QString containerId() const;
    void setContainerId(const QString& id);
    LmTextMatchContainerItem* container() const;
    void setContainer(LmTextMatchContainerItem* container);
    LmTextMatchMaterialItem* seatedMaterial() const;
    void setSeatedMaterial(LmTextMatchMaterialItem* material, bool exclusive);
    void showGhost(bool on);
    void dimSeated(bool on);
    void setSlots(const QList<LmTextMatchHoverItem*>& slotList);
    int type() const override;

private:
    QString m_materialId;
    QString m_containerId;
    QPointer<LmTextMatchContainerItem> m_container;
    QPointer<LmTextMatchMaterialItem> m_seated;
    // Each entry is guarded separately: a destroyed slot leaves a null entry and the list keeps
    // its length, so test every entry while looping.
    QList<QPointer<LmTextMatchHoverItem>> m_slots;
};

// The text-matching activity (kind 2): materials on the left, their
// partners on the right.
class LmTextMatchObject : public LmActivitiesBaseObject
{
    Q_OBJECT
public:
    explicit LmTextMatchObject(QObject* parent = nullptr);

    void layoutItems() override;
    void lockItems() override;
    QByteArray configXml() override;
    int activityType() const override;
    QString activityTypeName() const override;
    void resolveActivitySettings(QDomElement* setting, bool keep) override;
    void readConfig(QDomElement* activityConfig, bool apply) override;
    void refreshItems(QDomElement* activityItems) override;
    void changeItemsBackground(const QString& path) override;
    bool ownsItemType(int type) const override;
    void exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder) override;
    void importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder) override;
    void setPlay(bool play) override;

    // The list is returned by value: adding or removing entries in it leaves the activity
    // unchanged, but the pointers still lead to the live items.
    QList<LmTextMatchMaterialItem*> materials() const;
    QList<LmTextMatchContainerItem*> containers() const;
    QList<LmTextMatchHoverItem*> hoverItems() const;
    QList<QPointF> materialHomes() const;
    LmDelegateButton* judgeButton() const;
    LmDelegateButton* answerButton() const;
    LmDelegateButton* resetTextButton() const;

public slots:
    void resetClassingActivity() override;
    void onEnterChanged();
    void onCheckAnswer();
    void onOk();

private:
    void readTextMatch(const QDomElement& element, bool apply);
    void addToPage(LmActivitieBaseItem* item);
    void removeFromPage(LmActivitieBaseItem* item);
    LmDelegateButton* makeButton(const QString& picture, const QPointF& at, bool centred);
    void raise(LmDelegateButton* button);

    QDomDocument m_resources;
    QDomElement m_containerStyle;
    QDomElement m_materialStyle;
    // These lists and the id maps hold plain pointers, so an item about to be destroyed must first
    // be taken out of every one that names it.
    QList<LmTextMatchMaterialItem*> m_materials;
    QList<LmTextMatchContainerItem*> m_containers;
    QList<LmTextMatchMaterialItem*> m_seenMaterials;
    QList<LmTextMatchContainerItem*> m_seenContainers;
    // A QMap keeps one value per key, so inserting a second item under the same id replaces the
    // first. It iterates in id order, not in the order of the lists.
    QMap<QString, LmTextMatchMaterialItem*> m_materialsById;
    QMap<QString, LmTextMatchContainerItem*> m_containersById;
    // The two columns start mirrored about x = 0, at -480 and 480, which puts them 960 units
    // apart.
    double m_materialColumnX = -480;
    double m_containerColumnX = 480;
    QList<QPointF> m_homes;
    QList<LmTextMatchMaterialItem*> m_dealt;
    QPointer<LmDelegateButton> m_judge;
    QPointer<LmDelegateButton> m_resetText;
    QPointer<LmDelegateButton> m_answer;
    QString m_materialPicture;
    // A default QSizeF is -1 by -1, so isValid() is false until a size is assigned.
    QSizeF m_materialSize;
    QList<LmTextMatchHoverItem*> m_hoverItems;
    // A sequential group plays its animations one after another and owns those added to it.
    // Deleting the group deletes them too, and guarded pointers to them turn null.
    QPointer<QSequentialAnimationGroup> m_markSequence;
    int m_rowsRead = 0;
};

#endif // LMTEXTMATCHOBJECT_H
