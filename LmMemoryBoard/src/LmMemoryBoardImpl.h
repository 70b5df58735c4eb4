#ifndef LMMEMORYBOARDIMPL_H
#define LMMEMORYBOARDIMPL_H

#include "LmCoreInterface.h"

#include "ctkEventHandler.h"

#include <QObject>
#include <QPointer>

#include "LmMemoryMainWidget.h"
#include "LmToolAction.h"
#include "LmToolTypes.h"

class ctkPluginContext;



// The small blackboard: one button in the classroom toolbar's pop-up that
// shows the memory board over the lesson.
class LmMemoryBoardImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmMemoryBoardImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmMemoryBoardImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& lang) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    // The small blackboard's window; null until it is first opened.
    LmMemoryMainWidget* window() const { return m_window; }
    // Builds the window (hidden) if it is not there yet; null without a
    // classroom window.
    LmMemoryMainWidget* ensureWindow();
    LmToolAction* button() const { return m_button; }

    static constexpr int ToolType = LmToolType::MemoryBoard;

public slots:
    void slotClicked();

private:
    ctkPluginContext* m_context;
    QPointer<LmMemoryMainWidget> m_window;
    QPointer<LmToolAction> m_button;
};

#endif // LMMEMORYBOARDIMPL_H
