#ifndef SCENECONTROLLER_H
#define SCENECONTROLLER_H

// Page transitions: the one place that reads, writes and plays the
// transition records of the pages. In class it plays a page's transition
// when the board moves to it and answers the navigator's previous and next,
// the page-key steps of the item effects first; while preparing it feeds the
// transition panel, stores its changes as undo steps and previews them.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariantHash>

#include "LmUndoCommand.h"

class QPropertyAnimation;
class QWidget;
class LmGraphicsScene;
class LmGraphicsView;
class SceneBase;

// Builds the animation of the runs and, for each run, its drawing object.
class SceneManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // "frame" from 0.0 to 1.0, OutQuad; target and duration come per run.
    QPropertyAnimation* createAnimation() const;
    // The transition of the record (type 1-7; null for any other), its
    // duration (kept within 0 to 15 s) and direction set on the animation.
    SceneBase* createScene(bool forward, const QVariantHash& record, QWidget* viewport, const QPixmap& earlier,
                           const QPixmap& later, QPropertyAnimation* animation) const;
};

// The transition records of some pages before and after a change.
class SceneEffectChangeCmd : public LmUndoCommand
{
public:
    SceneEffectChangeCmd(const QHash<LmGraphicsScene*, QVariantHash>& oldEffects,
                         const QHash<LmGraphicsScene*, QVariantHash>& newEffects);
    void undo() override;
    void redo() override;

private:
    QHash<LmGraphicsScene*, QVariantHash> m_oldEffects;
    QHash<LmGraphicsScene*, QVariantHash> m_newEffects;
};

class SceneController : public QObject
{
    Q_OBJECT

public:
    static SceneController* instance();

    // Translated in the context "QObject" when the controller is made.
    static QHash<int, QString> sceneEffectTypeNames;
    static QHash<int, QString> sceneEffectDirectionNames;
    static QList<int> sceneEffectTypes;

    // The longest run the transition panel offers; lessons' longer or
    // negative durations play clamped.
    static constexpr int MaxDuration = 15000;

    void setView(LmGraphicsView* view);
    void setSceneList(const QList<LmGraphicsScene*>& pages);
    // Reads the view's page list again and finds the current page in it by
    // the page shown, not by its old index; refreshes the page buttons.
    void followPageList();
    void resetPages();
    void setTeaching(bool on);
    bool isTeaching() const { return m_teaching; }
    void setCurrentPage(int index);
    int currentPage() const { return m_current; }
    int previousPage() const { return m_previous; }
    bool hasSceneEffect(LmGraphicsScene* page) const;

    void onNextPage();
    void onPreviousPage();
    // Plays the transition between two pages of the list (from may be -1: no
    // page before, a black picture); without a transition the page changes
    // at once. The pictures are made only for pages of the list.
    void playTransition(int from, int to, bool noticeItems, bool changePage);
    // Tells the animatable items of the page without an entrance effect that
    // a run starts (true) or ends (false).
    void noticeItemsAnimationState(int page, bool first, bool second);

    void setCurrentSceneEffect(const QVariantHash& record);
    // Every page gets the record: one undo step of one command per page.
    void setAllSceneEffect(const QVariantHash& record);
    void applySceneEffects(const QHash<LmGraphicsScene*, QVariantHash>& records);
    void stopTransition();
    void refreshScenePage();
    void updatePageButtons(LmGraphicsScene* page);

    // The animation of the runs (tests drive it with setCurrentTime).
    QPropertyAnimation* animation() const { return m_animation; }

signals:
    void sgnlSwitchScenePage(const QVariantHash& record);
    void sgnlSyncScenePage(const QVariantHash& record);
    void sgnlPageUpEnable(bool on);
    void sgnlPageDownEnable(bool on);
    void sgnlPageChanged(int toPage);

private:
    SceneController();
    Q_DISABLE_COPY(SceneController)
    bool isPage(int index) const { return index >= 0 && index < m_pages.size(); }
    // The page at index, built first when its content is still to come.
    LmGraphicsScene* pageAt(int index) const;
    // The page's picture (a black one for no page) drawn into picture slot 0
    // (the earlier) or 1 (the later).
    QPixmap picture(int index, const QSize& size, int slot);

    LmGraphicsView* m_view = nullptr;
    SceneManager* m_manager;
    QPropertyAnimation* m_animation;
    int m_current = 0;
    int m_previous = -1;
    bool m_teaching = false;
    QList<LmGraphicsScene*> m_pages;
    QPixmap m_pictures[2];
};

#endif // SCENECONTROLLER_H
