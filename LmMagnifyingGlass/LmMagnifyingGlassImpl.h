#ifndef LMMAGNIFYINGGLASSIMPL_H
#define LMMAGNIFYINGGLASSIMPL_H

#include "LmPluginKit.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>

class LmMagnifyingGlassWidget;
class LmToolAction;

// The magnifying-glass plug-in: the "放大镜" button of the teaching board's
// toolbar (tool type 23). A click closes the toolbar's subject pop-up and,
// 150 ms later, photographs the primary screen and opens the magnifier on
// that picture. Nothing per page.
class LmMagnifyingGlassImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // A picture of the primary screen and that screen's size; an empty
    // picture when the platform gives none (Wayland).
    struct Grab
    {
        QPixmap picture;
        QSize screen;
    };
    using Grabber = std::function<Grab()>;

    static constexpr int kGrabDelayMs = 150;
    static constexpr int kClickLogCode = 101131001;

    explicit LmMagnifyingGlassImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmMagnifyingGlassImpl() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // Tests hand in their own picture.
    void setGrabber(Grabber grabber);
    // The grab used by default: the whole primary screen.
    static Grab grabPrimaryScreen();

    LmMagnifyingGlassWidget* magnifier() const;
    LmToolAction* magnifierButton() const;

private slots:
    void slotClicked();
    void slotGrab();

private:
    ctkPluginContext* m_context = nullptr;
    QPointer<LmMagnifyingGlassWidget> m_magnifier;
    QPointer<LmToolAction> m_button;
    QTimer m_delay;
    Grabber m_grabber;
};

#endif // LMMAGNIFYINGGLASSIMPL_H
