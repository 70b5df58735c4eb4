#ifndef LMEXHIBITIONSTANDIMPL_H
#define LMEXHIBITIONSTANDIMPL_H

#include "LmExhibitionStand.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"
#include "LmToolTypes.h"

#include <QObject>
#include <QPointer>

// The document-camera plug-in: the "展台" button (tool type 44) in the
// teaching board's tools panel; a click starts the document-camera program
// or says why it cannot.
class LmExhibitionStandImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kToolType = LmToolType::ExhibitionStand;

    explicit LmExhibitionStandImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmExhibitionStandImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmExhibitionStand* launcher() const { return m_stand.data(); }
    LmToolAction* toolButton() const { return m_button.data(); }

private:
    ctkPluginContext* m_context = nullptr;
    QPointer<LmExhibitionStand> m_stand;
    QPointer<LmToolAction> m_button;
};

#endif // LMEXHIBITIONSTANDIMPL_H
