#ifndef LMACTIVITIESCORE_H
#define LMACTIVITIESCORE_H

#include "LmObjectCore.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class LmActivitiesBaseObject;
class LmCoreGraphicsScene;

// The holder of a page's activity: makes the activity of the page's kind and
// wraps it in the element "ActivitiesItems" of the page section.
class LmActivitiesObject : public QObject
{
    Q_OBJECT
public:
    // Makes a new activity of one kind, with parent as its Qt parent.
    using Factory = std::function<LmActivitiesBaseObject*(QObject* parent)>;
    // The kinds announce themselves here; a number without a kind makes nothing.
    static void registerKind(int type, const Factory& factory);
    static void unregisterKind(int type);
    static bool hasKind(int type);

    explicit LmActivitiesObject(QObject* parent = nullptr);
    ~LmActivitiesObject() override;

    virtual void exportXml(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder);
    virtual void importXml(QDomDocument* doc, QDomElement* element, const QString& resourceFolder);

    // A new activity of the kind; a page keeps one, so an earlier one goes.
    void createActivity(int type);
    LmActivitiesBaseObject* activity() const;
    LmCoreGraphicsScene* scene() const;
    void setScene(LmCoreGraphicsScene* scene);
    QString kindName() const;
    bool isPlay() const;
    void setPlay(bool play);

private:
    static QMap<int, Factory>& factories();

    QPointer<LmActivitiesBaseObject> m_activity;
    QPointer<LmCoreGraphicsScene> m_scene;
    QString m_kindName;
    bool m_play = false;
};

// The activities core of one page: writes and reads the page's activity in
// the section "ActivitieItem" and passes the plug-in's requests to it.
class LmActivitiesCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmActivitiesCore(QObject* parent = nullptr);
    ~LmActivitiesCore() override;

    // LmObjectCore
    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    void remoteData(const QString& id, int type, const QJsonObject& data) override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    bool isMainShowFrames() const override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void setStylus(int stylus) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    void pasteItem(LmItem* source, QList<QGraphicsItem*>& items) override;

    LmActivitiesObject* holder() const;
    LmActivitiesBaseObject* activity() const;
    bool isPlay() const;
    void setPlay(bool play);

    // Requests of the plug-in; a page without an activity ignores them.
    void addActivity(int type, const QString& id, const QByteArray& xml);
    void changeActivity(const QByteArray& xml);
    void changeTheme(const QString& id);
    void changeBackPix(const QString& path);
    void changeBackColor(const QColor& color);
    void changeItemsBackground(const QString& path);
    QByteArray configXml() const;
    QString activityId() const;
    QString activityName() const;
    QString activityTypeName() const;
    bool isAudioOn() const;
    void setAudioOn(bool on);
    QString saveActivity(const QString& name, const QString& id);
    void updateCountdown(LmCoreGraphicsScene* current);

private:
    LmActivitiesObject* m_holder = nullptr;
    bool m_play = false;
};

#endif // LMACTIVITIESCORE_H
