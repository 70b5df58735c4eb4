#ifndef LMSOURCEADAPTORIMPL_H
#define LMSOURCEADAPTORIMPL_H

#include "LmPluginKit.h"

#include <QObject>

class LmExportImpl;
class QWidget;

// The board document plug-in's face towards the shell and the controller:
// installs the plug-in's translations, listens to the controller's events
// ("org/vantrel/lmmaincontroller") and builds the scenario's entries. The
// plug-in has no per-page core: pages are written and read by the document
// services.
class QMenu;

class LmSourceAdaptorImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    LmSourceAdaptorImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmSourceAdaptorImpl() override;

    // LmCoreInterface
    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void reservedHook1() override {}
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void reservedHook2() override {}

    // ctkEventHandler
    void handleEvent(const ctkEvent& event) override;

    ctkPluginContext* context() const { return m_context; }
    void setExportService(LmExportImpl* service) { m_export = service; }
    LmExportImpl* exportService() const { return m_export; }

public slots:
    void exportImage();
    void exportPdf();
    void exportLmba();
    void exportLmbaSaveAs();

private:
    // The Export menu's entries, in the teaching board's form when classing.
    void fillExportMenu(QMenu* menu, bool classing);
    // Opens the share dialog over window (dimming it when asked).
    void share(QWidget* window, bool dimWindow);
    // Runs an export in the progress dialog and tells the result; the result
    // dialog's retry runs `again`.
    void runExport(bool pictures, const QString& target, const QString& folder, const QString& title,
                   const QString& content, void (LmSourceAdaptorImpl::*again)());
    // The save asked for by the controller: back to the lesson's own file
    // when it has one, else as exportLmba().
    void saveLesson();
    // Writes the board document at the dialog's answer, with ".lmba" added
    // when missing (overwrite question unless told not to ask, loading
    // indicator, toast); true on a real save.
    bool saveTo(const QString& answer, bool askBeforeReplacing = true);

    ctkPluginContext* m_context;
    LmExportImpl* m_export = nullptr;
};

#endif // LMSOURCEADAPTORIMPL_H
