#ifndef LMCLASSIFYOBJECT_H
#define LMCLASSIFYOBJECT_H

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"

#include <QMap>
#include <QPointer>
#include <QTransform>

class QGraphicsEllipseItem;
class QGraphicsSimpleTextItem;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// A class of a classification activity: a picture card with the class name
// in the upper half of the page that judges each material dropped on it.
class LmClassifyContainerItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65626 };
    explicit LmClassifyContainerItem(QGraphicsItem* parent = nullptr);

    void setRunning(bool running) override;
    void applyFrame(double value) override;
    int type() const override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    QString exportName() const override;
    QString animationTypeName() const override;

    void startEnterAnimation();
    void startLeaveAnimation();
    void startRightAnimation();
    void startWrongAnimation();
    void addMaterialId(const QString& id);
    void removeMaterialId(const QString& id);
    QStringList materialIds() const;
    QSequentialAnimationGroup* wrongSequence() const;
    // Materials put into this class rightly since the activity started: the
    // green mark at the card's corner counts them, and stays.
    void markRight();
    int rightCount() const;
    QGraphicsItem* rightMark() const;
    void resetItem() override;

signals:
    void sigErrorEnd();

private:
    QStringList m_materialIds;
    QPropertyAnimation* m_enter = nullptr;
    QPropertyAnimation* m_leave = nullptr;
    QPropertyAnimation* m_right = nullptr;
    QPropertyAnimation* m_jump = nullptr;
    QSequentialAnimationGroup* m_wrong = nullptr;
    QTransform m_saved;
    QGraphicsEllipseItem* m_mark = nullptr;
    QGraphicsSimpleTextItem* m_markText = nullptr;
    int m_rightCount = 0;
};

// A material of a classification activity: a card learners drag onto the
// class it belongs to.
class LmClassifyMaterialItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65627 };
    explicit LmClassifyMaterialItem(QGraphicsItem* parent = nullptr);

    QString containerId() const;
    void setContainerId(const QString& id);
    LmClassifyContainerItem* hoveredContainer() const;
    QPropertyAnimation* vanishAnimation() const;
    QPropertyAnimation* returnAnimation() const;

    void setRunning(bool running) override;
    void resetItem() override;
    void applyFrame(double value) override;
    void itemPressed(QGraphicsSceneMouseEvent* event) override;
    void itemMoved(QGraphicsSceneMouseEvent* event) override;
    void itemReleased(QGraphicsSceneMouseEvent* event) override;
    int type() const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QString animationTypeName() const override;

public slots:
    void startErrorAnimation();

private:
    QString m_containerId;
    bool m_hovering = false;
    QPointer<LmClassifyContainerItem> m_hovered;
    QTransform m_saved;
    QPropertyAnimation* m_return = nullptr;
    QPropertyAnimation* m_vanish = nullptr;
};

// The classification activity (kind 0): two classes and a shuffled grid of
// materials; every drop is judged at once.
class LmClassifyObject : public LmActivitiesBaseObject
{
    Q_OBJECT
public:
    explicit LmClassifyObject(QObject* parent = nullptr);

    void layoutItems() override;
    void lockItems() override;
    QByteArray configXml() override;
    QString activityTypeName() const override;
    void resolveActivitySettings(QDomElement* setting, bool apply) override;
    void readConfig(QDomElement* activityConfig, bool apply) override;
    void refreshItems(QDomElement* activityItems) override;
    void changeItemsBackground(const QString& path) override;
    bool ownsItemType(int type) const override;
    void exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder) override;
    void importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder) override;

    QList<LmClassifyContainerItem*> containers() const;
    QList<LmClassifyMaterialItem*> materials() const;
    QList<QPointF> originPositions() const;

public slots:
    void resetClassingActivity() override;

private:
    void readClass(const QDomElement& element, int index, bool apply);
    void applyContainerResource(const QDomElement& resource);
    void removeMaterial(LmClassifyMaterialItem* material);
    void addToPage(LmActivitieBaseItem* item);

    QMap<QString, LmClassifyMaterialItem*> m_materialsById;
    QMap<QString, LmClassifyContainerItem*> m_containersById;
    QList<LmClassifyContainerItem*> m_containers;
    QList<LmClassifyMaterialItem*> m_materials;
    QDomDocument m_resources; // owns the copies below
    QDomElement m_containerResource;
    QDomElement m_materialResource;
    QList<LmClassifyMaterialItem*> m_dealt; // the order of the last reset, against the homes
    QList<QPointF> m_origins;
};

#endif // LMCLASSIFYOBJECT_H
