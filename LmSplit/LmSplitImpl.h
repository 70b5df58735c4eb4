#ifndef LMSPLITIMPL_H
#define LMSPLITIMPL_H

#include "LmPluginKit.h"

#include <QObject>
#include <QPointer>

class LmSplitWidget;
class LmToolAction;

// The split-screen plug-in: the "Split" button of the classroom toolbar's
// panel and the split window; exported halves are posted to the media
// plug-in, which puts them on the main board.
class LmSplitImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    explicit LmSplitImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmSplitImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmSplitWidget* splitWidget() const;
    LmToolAction* splitButton() const;

private slots:
    void slotAddExportImage(const QString& file, const QString& location);

private:
    QPointer<LmSplitWidget> m_splitWidget;
    QPointer<LmToolAction> m_button;
    ctkPluginContext* m_context = nullptr;
};

#endif // LMSPLITIMPL_H
