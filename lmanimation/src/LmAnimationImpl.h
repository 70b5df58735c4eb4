#ifndef LMANIMATIONIMPL_H
#define LMANIMATIONIMPL_H

// The animation plug-in: ties the item effects and the page transitions to
// the board. While preparing it puts the side panel into the preparation
// window; in class it takes over the navigator's previous and next, so the
// page key plays the page's effect steps before it turns the page. It clears
// the effects of items the grouping plug-in groups or ungroups (inside the
// grouping's undo step), tells the media plug-in which audio and video items
// the effects control after a lesson is opened, and shows the effect
// controller's short messages over the board.

#include "LmPluginKit.h"
#include "LmGraphicsView.h"
#include "RightPanel.h"

#include <QGraphicsItem>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class LmAnimation;
class LmCoreGraphicsScene;
class LmGraphicsScene;

// The empty area the preparation window shows; the side panel goes into it
// when it is first shown.
class PanelContainer : public QWidget
{
    Q_OBJECT

public:
    explicit PanelContainer(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void sgnlShow();

protected:
    void showEvent(QShowEvent* event) override;
};

// A short message over the top of the board view; gone 2 s after the last one.
class ToastA : public QWidget
{
    Q_OBJECT

public:
    explicit ToastA(QWidget* parent);

    // Shows text centred at the top of the parent and (re)starts the 2 s.
    void showText(const QString& text);
    QString text() const { return m_label->text(); }
    QTimer* timer() { return &m_timer; }

private:
    QLabel* m_label;
    QTimer m_timer;
};

class LmAnimationImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)

public:
    explicit LmAnimationImpl(ctkPluginContext* context);
    ~LmAnimationImpl() override;

    // The grouping plug-in's requests; the activator registers the object
    // as their handler.
    static QStringList pluginEventTopics();

    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    void handleEvent(const ctkEvent& event) override;

    // Builds the side panel into its container once (preparing only).
    void createRightPanel();
    void showToast(const QString& text);

    LmAnimation* animation() const { return m_animation; }
    ToastA* toast() const { return m_toast; }
    RightPanel* rightPanel() const { return m_rightPanel; }
    PanelContainer* panelContainer() const { return m_container; }

    // The audio and video items of a page that the page's effects control:
    // with a page transition every top-level one that can be animated,
    // otherwise those that enter by an effect (uuids without braces).
    static QStringList controlledMediaItems(LmGraphicsScene* page);

public slots:
    void group(QList<QGraphicsItem*> items);
    void ungroup(QList<QGraphicsItem*> items);
    void onImportComplete();
    // A page of the open lesson built after it was opened.
    void onPageBuilt(LmGraphicsScene* page);

private:
    void clearEffects(const QList<QGraphicsItem*>& items, const char* answer);

    ctkPluginContext* m_context = nullptr;
    LmAnimation* m_animation = nullptr;
    QPointer<LmGraphicsView> m_view;
    QPointer<ToastA> m_toast;
    QPointer<RightPanel> m_rightPanel;
    QPointer<PanelContainer> m_container;
};

#endif // LMANIMATIONIMPL_H
