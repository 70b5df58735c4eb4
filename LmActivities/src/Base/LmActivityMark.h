#ifndef LMACTIVITYMARK_H
#define LMACTIVITYMARK_H

#include <QList>
#include <QPointer>

class QGraphicsItem;
class QObject;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class LmDelegateButton;

// The right and wrong marks of a judging, shared by the kinds that judge a
// whole page at once.
namespace LmActivityMark {
constexpr char OkPicture[] = ":/resources/imgs/icon_ok.svg";
constexpr char ErrorPicture[] = ":/resources/imgs/icon_error.svg";
constexpr int RightPopMs = 700;
constexpr int WrongPopMs = 400;
constexpr int PauseMs = 100;

// The mark of owner (made on first use, a child item of owner) showing the
// judgement.
LmDelegateButton* ensure(LmDelegateButton* mark, QGraphicsItem* owner, bool correct);
// The mark hidden and a new pop of its scale (twice down to its own, 700 ms
// right or 400 ms wrong, parent given) that shows it and plays the answer's
// sound when it starts.
QPropertyAnimation* pop(LmDelegateButton* mark, QObject* parent, bool correct);
// The sounds of a judging of n answers of which right are right: all right
// or none right plays the summary sound; a mixed judging pops the marks one
// after another, 100 ms apart, in sequence (made on first need, a child of
// parent, emptied when it ends). Nothing plays with audio off.
void playJudging(QPointer<QSequentialAnimationGroup>& sequence, QObject* parent,
                 const QList<QPropertyAnimation*>& pops, int right, int n, bool audio);
} // namespace LmActivityMark

#endif // LMACTIVITYMARK_H
