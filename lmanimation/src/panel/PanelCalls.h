#ifndef PANELCALLS_H
#define PANELCALLS_H

// What the side panel's pages ask of the item effect controller, in one
// place: by default every call goes to ItemController::instance(); a test
// puts a recorder in its place with setCurrent.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantHash>

class PanelCalls
{
public:
    virtual ~PanelCalls() = default;

    // The object the panels call; never null.
    static PanelCalls* current();
    // Null puts the controller back.
    static void setCurrent(PanelCalls* calls);

    virtual void applyToSelection(const QVariantHash& record);
    virtual void selectEffect(const QString& id);
    virtual void previewEffects(const QStringList& ids, bool follow);
    virtual void removeEffect(const QString& id);
    virtual void setEffectTrigger(const QString& id, int trigger);
    virtual void setEffectTriggerSource(const QString& id, const QString& source);
    virtual void highlightItem(const QString& uuid);
    virtual QList<QPair<QString, QString>> triggerSources();
    virtual QList<int> effectTypes(int action);
    virtual void setEffectType(const QString& id, int type);
    virtual void moveEffect(const QString& id, const QStringList& shown, bool down);
    virtual void setNumbersVisible(bool on);
    virtual void setNamesVisible(bool on);
};

#endif // PANELCALLS_H
