#ifndef LMTABLEIMPL_H
#define LMTABLEIMPL_H

#include "LmPluginKit.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;
class QGraphicsItem;
class LmCoreGraphicsScene;
class LmTableCore;
class LmTableItem;
class LmTablePropertyUI;
class LmTableSettingWidget;

// The table plug-in: one table core per page, the entry "Table" of the
// preparation board's insert menu with its size picker, the table property
// page, and the pasting of copied tables.
class LmTableImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmTableImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmTableImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmTableCore* core(LmCoreGraphicsScene* scene) const;
    LmCoreGraphicsScene* currentScene() const;
    LmTableSettingWidget* settingWidget() const;
    LmTablePropertyUI* propertyPanel() const;
    QAction* insertAction() const;
    // The new table of the last slotCreateTable (null when none was made).
    LmTableItem* lastCreated() const;

public slots:
    void slotCreateTable(int row, int col);
    void slotShowSettingWidget();
    void slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);

private:
    ctkPluginContext* m_context = nullptr;
    QMap<LmCoreGraphicsScene*, LmTableCore*> m_cores;
    QPointer<LmCoreGraphicsScene> m_currentScene;
    QPointer<LmTableSettingWidget> m_picker;
    LmTablePropertyUI* m_panel = nullptr;
    QPointer<QAction> m_action;
    QPointer<LmTableItem> m_lastCreated;
};

#endif // LMTABLEIMPL_H
