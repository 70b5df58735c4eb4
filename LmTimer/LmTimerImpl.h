#ifndef LMTIMERIMPL_H
#define LMTIMERIMPL_H

#include "LmPluginKit.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class LmTimer;
class LmToolAction;

// The timer plug-in: the "计时器" button of the teaching board's toolbar
// (tool type 20) and the timer panel it opens in the middle of the primary
// screen. Nothing per page.
class LmTimerImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // The primary screen's size; empty when there is no screen.
    using ScreenSize = std::function<QSize()>;

    explicit LmTimerImpl(QObject* parent = nullptr);
    ~LmTimerImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // Tests give the screen size; by default the primary screen's geometry.
    void setScreenSize(ScreenSize screenSize);

    LmTimer* timerPanel() const;
    LmToolAction* timerButton() const;

private slots:
    void slotShowTimer();

private:
    QPointer<LmTimer> m_timer;
    QPointer<LmToolAction> m_button;
    ScreenSize m_screenSize;
};

#endif // LMTIMERIMPL_H
