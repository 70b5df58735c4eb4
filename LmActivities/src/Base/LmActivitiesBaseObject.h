#ifndef LMACTIVITIESBASEOBJECT_H
#define LMACTIVITIESBASEOBJECT_H

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QPointer>
#include <QString>

class QGraphicsItem;
class LmActivityTimeWidget;
class LmCoreGraphicsScene;
class LmDelegateButton;
class LmGraphicsScene;

// The model of one activity on one page and the base of the kinds: the
// activity file's frame (settings, configuration, items), id and name, the
// page background, the answer-time countdown, the sound switch, the reset
// button in class, the undoable changes and the save into the activity's
// own folder with a thumbnail. The kinds fill in their items, their part of
// the configuration and their play through the virtual operations.
class LmActivitiesBaseObject : public QObject
{
    Q_OBJECT
public:
    explicit LmActivitiesBaseObject(QObject* parent = nullptr);
    ~LmActivitiesBaseObject() override;

    virtual void layoutItems();
    virtual void lockItems();
    virtual void addActivity(const QString& id, const QByteArray& xml);
    virtual void changeActivity(const QString& id, const QByteArray& xml, bool undo);
    virtual void setBackColor(const QColor& color);
    virtual void setBackPixmap(const QString& path);
    virtual void changeTheme(const QString& id, bool undo);
    virtual QByteArray configXml();
    virtual int activityType() const;
    virtual QString activityTypeName() const;
    virtual void resolveActivitySettings(QDomElement* setting, bool keep);
    virtual void readConfig(QDomElement* activityConfig, bool apply);
    virtual void refreshItems(QDomElement* activityItems);
    virtual void changeBackColor(const QColor& color, bool undo);
    virtual void changeItemsBackground(const QString& path);
    virtual void changeBackPix(const QString& path, bool undo);
    // Shows the delegate controls of one of this kind's own items (not in play).
    virtual void showItemControls(QGraphicsItem* item);
    // True for the type ids of the items this kind makes.
    virtual bool ownsItemType(int type) const;
    virtual void hideItemControls(QGraphicsItem* item);
    virtual QString saveActivity(const QString& name, const QString& id);
    virtual bool copyResources(const QString& folder);
    // Writes the activity's files (XML, pictures, thumbnail) into folder.
    bool writeActivity(const QString& folder, const QString& name, const QString& id);
    virtual void exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder);
    virtual void importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder);
    virtual void setPlay(bool play);

    QString id() const;
    QString name() const;
    LmCoreGraphicsScene* scene() const;
    LmGraphicsScene* graphicsScene() const;
    void setScene(LmCoreGraphicsScene* scene);
    bool isPlay() const;
    bool isAudioOn() const;
    void setAudioOn(bool on);
    QColor backColor() const;
    QString backPicture() const;
    QDomElement settings() const;
    QDomElement configuration() const;
    QByteArray fileText() const;
    bool isCountdownEnabled() const;
    int countdownMinutes() const;
    LmActivityTimeWidget* countdownWidget() const;
    LmDelegateButton* resetButton() const;
    QString containerPictureFallback() const;
    void setContainerPictureFallback(const QString& path);
    QString materialPictureFallback() const;
    void setMaterialPictureFallback(const QString& path);

    // The kinds' "Config": appends "Times" and "Audio".
    void writeTimesAndAudio(QDomDocument* doc, QDomElement* parent) const;
    // Starts a kind's configuration text in the empty doc: the XML
    // declaration, "root" > "ActivityConfig" > "Config" with "Times" and
    // "Audio"; answers "Config" for the kind's own list.
    QDomElement startConfigXml(QDomDocument* doc) const;
    // The countdown follows the current page in class.
    void updateCountdown(LmCoreGraphicsScene* current);

public slots:
    virtual void resetClassingActivity();
    void resetTimes();

    // The activity's own text: what was loaded, or, for an activity read from
    // a page, its configuration as the kind writes it.
    void setFileText(const QByteArray& text);

protected:
    void ensureCountdown();

private:
    void updateBackgroundResource(QDomElement& setting) const;

    QString m_id;
    QColor m_backColor;
    QString m_backPicture;
    QPointer<LmCoreGraphicsScene> m_scene;
    bool m_play = false;
    QDomDocument m_store; // owns the copies of the settings and configuration
    QDomElement m_settings;
    QDomElement m_config;
    QByteArray m_fileText;
    QString m_name;
    QString m_containerFallback;
    QString m_materialFallback;
    QPointer<LmActivityTimeWidget> m_countdown;
    QPointer<LmDelegateButton> m_reset;
    bool m_countdownEnabled = false;
    int m_countdownMinutes = 5;
    bool m_audio = true;
};

#endif // LMACTIVITIESBASEOBJECT_H
