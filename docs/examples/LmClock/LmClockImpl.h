#ifndef LMCLOCKIMPL_H
#define LMCLOCKIMPL_H

#include "LmPluginKit.h"

#include <QObject>
#include <QPointer>
#include <QTime>

#include <functional>

class ctkPluginContext;
class LmToolAction;

// The clock: a button in the teaching board's tools panel that puts the
// time on the current page as a text item.
class LmClockImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)

public:
    explicit LmClockImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmClockImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmToolAction* button() const;
    // The time the button puts on the page (the system clock by default).
    void setClock(std::function<QTime()> clock);

private slots:
    void slotPutTime();

private:
    ctkPluginContext* m_context;
    QPointer<LmToolAction> m_button;
    std::function<QTime()> m_clock;
};

#endif // LMCLOCKIMPL_H
