/*
 * Makes the mark items, builds their pop animations and picks the sound of a judging. A caller
 * gets a mark from ensure, wraps it with pop and hands the pops to playJudging, which runs them
 * only for a mixed result with audio on; otherwise marks hidden by pop stay hidden until the
 * caller shows them.
 */
#include "LmActivityMark.h"

#include "LmActivitySound.h"

#include "LmDelegateButton.h"

#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace LmActivityMark {

LmDelegateButton* ensure(LmDelegateButton* mark, QGraphicsItem* owner, bool correct)
{
    const QString picture = QLatin1String(correct ? OkPicture : ErrorPicture);
    if (!mark) {
        mark = new LmDelegateButton(picture, nullptr, owner, int(Qt::TopLeftSection));
        mark->setButtonSize(82, 60);
        mark->setObjectName(QStringLiteral("activityMark"));
    }
    // Set on every call, so a reused mark changes its picture when the judgement changes.
    mark->setFileName(picture);
    return mark;
}

QPropertyAnimation* pop(LmDelegateButton* mark, QObject* parent, bool correct)
{
    mark->hide();
    // The present scale becomes the end value, so call this while the mark is at rest: at scale 1
    // it shrinks from 2 to 1.
    const qreal scale = mark->scale();
    auto* animation = new QPropertyAnimation(mark, "scale", parent);
    animation->setStartValue(scale * 2);
    animation->setEndValue(scale);
    animation->setDuration(correct ? RightPopMs : WrongPopMs);
    // The animation may outlive the mark, as their parents can differ.
    QPointer<LmDelegateButton> guarded(mark);
    QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                     [guarded, correct](QAbstractAnimation::State now, QAbstractAnimation::State) {
                         if (now != QAbstractAnimation::Running || !guarded)
                             return;
                         guarded->show();
                         LmActivitySoundPlayer::current()->play(
                             QLatin1String(correct ? LmActivitySound::Ok : LmActivitySound::Error));
                     });
    return animation;
}

void playJudging(QPointer<QSequentialAnimationGroup>& sequence, QObject* parent,
                 const QList<QPropertyAnimation*>& pops, int right, int n, bool audio)
{
    if (!audio)
        return;
    // Tested first, so a judging of no answers (0 of 0) plays the all-right sound.
    if (right == n) {
        LmActivitySoundPlayer::current()->play(QLatin1String(LmActivitySound::AllOk));
        return;
    }
    if (right == 0) {
        LmActivitySoundPlayer::current()->play(QLatin1String(LmActivitySound::AllError));
        return;
    }
    if (!sequence) {
        sequence = new QSequentialAnimationGroup(parent);
        QSequentialAnimationGroup* group = sequence.data();
        QObject::connect(group, &QAbstractAnimation::finished, group, [group] { group->clear(); });
    }
    // A judging while the last one still pops starts over.
    sequence->stop();
    // Deletes the pops of the last judging, which the group owns since addAnimation; pass freshly
    // made ones each time. stop alone does not emit finished, so the handler above would not clear
    // them.
    sequence->clear();
    for (QPropertyAnimation* animation : pops) {
        if (!animation)
            continue;
        sequence->addAnimation(animation);
        // One right and one wrong answer take 700 + 100 + 400 + 100 = 1300 ms.
        sequence->addPause(PauseMs);
    }
    sequence->start();
}

} // namespace LmActivityMark
