// Item effects benchmark: 100 pictures of one 1920 x 1080 page playing an
// effect together, rendered frame by frame offscreen (60 frames a second
// over the effect's 600 ms), against the same pictures animated the plain Qt
// way, in one run:
//   fade in:  ItemTransparent (the item manager's objects) against bare
//             QGraphicsObjects under QGraphicsOpacityEffect driven by a
//             QPropertyAnimation; goal at most 1.3 times the time per frame;
//   float in: ItemFloat against bare QPropertyAnimations on "pos" and
//             "opacity"; goal at most 2 times.
// Each side builds its page afresh every round; the rounds alternate and the
// median of the rounds after one warm-up round is reported.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ItemBase.h"
#include "ItemController.h"
#include "ItemEffectTypes.h"
#include "ItemManager.h"
#include "LmCoreGraphicsScene.h"
#include "LmItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kPictures = 100;
constexpr int kDuration = 600;
constexpr int kRounds = 7;
const QRectF kPage(0, 0, 1920, 1080);

QPixmap makePicture()
{
    QPixmap picture(150, 90);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 150, 90);
    g.setColorAt(0, QColor(0x2a, 0x6f, 0xdb));
    g.setColorAt(1, QColor(0xf2, 0xb1, 0x34));
    p.fillRect(picture.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawEllipse(QRectF(20, 15, 60, 60));
    p.drawRoundedRect(QRectF(85, 30, 50, 40), 6, 6);
    return picture;
}

// A plain picture object: what both sides draw.
class Picture : public QGraphicsObject
{
public:
    explicit Picture(const QPixmap& pixmap) : m_pixmap(pixmap) {}
    QRectF boundingRect() const override { return QRectF(m_pixmap.rect()); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->drawPixmap(0, 0, m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

// The same picture as a board item with effect records.
class BoardPicture : public Picture, public LmItem
{
public:
    using Picture::Picture;
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
};

QPointF placeOf(int i)
{
    return QPointF(21 + (i % 10) * 190, 10 + (i / 10) * 106);
}

// One page in a shown view, with the animation group that plays its effect.
struct Page
{
    QGraphicsScene scene{kPage};
    QGraphicsView view{&scene};
    QParallelAnimationGroup group;
    QImage frame{kPage.size().toSize(), QImage::Format_ARGB32_Premultiplied};

    Page()
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(kPage.size().toSize());
        view.show();
        QApplication::processEvents();
    }

    // Milliseconds per frame of the whole effect; frame keeps the last one.
    double play()
    {
        group.start();
        group.pause();
        int frames = 0;
        QElapsedTimer timer;
        timer.start();
        for (double t = 0; t <= kDuration; t += 1000.0 / 60, ++frames) {
            group.setCurrentTime(int(t));
            frame.fill(Qt::white);
            view.viewport()->render(&frame);
        }
        return double(timer.nsecsElapsed()) / 1e6 / frames;
    }
};

// The board's side: the item manager's renderers of one effect type.
double boardRound(const QPixmap& picture, int type, QImage* last)
{
    Page page;
    ItemManager* manager = ItemController::instance()->itemManager();
    for (int i = 0; i < kPictures; ++i) {
        auto* item = new BoardPicture(picture);
        item->setPos(placeOf(i));
        page.scene.addItem(item);
        item->itemEffectData()->setEffectData(
            EA_In, {{EffectKey::Action, EA_In}, {EffectKey::Type, type}, {EffectKey::Direction, ED_L2R},
                    {EffectKey::Duration, kDuration}});
        QObject* effect = nullptr;
        QPropertyAnimation* animation = nullptr;
        manager->createEffectAnimation(kPage, item->itemEffectData()->getID(EA_In), item, false, effect, animation);
        qobject_cast<ItemBase*>(effect)->handToItem();
        page.group.addAnimation(animation);
    }
    const double ms = page.play();
    *last = page.frame;
    return ms;
}

// Plain Qt: bare pictures, each given its animations by animate.
double bareRound(const QPixmap& picture, QImage* last,
                 const std::function<void(Picture*, QPointF, QParallelAnimationGroup*)>& animate)
{
    Page page;
    for (int i = 0; i < kPictures; ++i) {
        auto* item = new Picture(picture);
        item->setPos(placeOf(i));
        page.scene.addItem(item);
        animate(item, placeOf(i), &page.group);
    }
    const double ms = page.play();
    *last = page.frame;
    return ms;
}

QPropertyAnimation* animationOf(QObject* target, const char* property, const QVariant& from, const QVariant& to)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(kDuration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// An opacity effect per picture.
void fadeWithOpacityEffect(Picture* item, QPointF, QParallelAnimationGroup* group)
{
    auto* effect = new QGraphicsOpacityEffect;
    item->setGraphicsEffect(effect);
    group->addAnimation(animationOf(effect, "opacity", 0.0, 1.0));
}

// The position (in from the left, 200 units) and the item's opacity.
void floatWithPosAndOpacity(Picture* item, QPointF at, QParallelAnimationGroup* group)
{
    group->addAnimation(animationOf(item, "pos", at - QPointF(200, 0), at));
    group->addAnimation(animationOf(item, "opacity", 0.0, 1.0));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each round function answers its milliseconds per frame and leaves its last frame.
using Round = std::function<double(QImage*)>;

void compare(const char* name, const Round& board, const Round& bare, double goal)
{
    QImage boardLast, bareLast;
    board(&boardLast);
    bare(&bareLast);
    std::vector<double> b, r;
    for (int i = 0; i < kRounds; ++i) {
        b.push_back(board(&boardLast));
        r.push_back(bare(&bareLast));
    }
    const double mb = median(b), mr = median(r);
    const double ratio = mb / mr;
    std::printf("%-9s board %7.2f ms/frame   Qt reference %7.2f ms/frame   ratio %.2f (goal <= %.1f: %s)\n", name, mb,
                mr, ratio, goal, ratio <= goal ? "met" : "MISSED");
    // Both sides end on the same page.
    std::printf("          last frames %s\n", boardLast == bareLast ? "equal" : "DIFFER");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QPixmap picture = makePicture();
    std::printf("%d pictures on a %dx%d page, %d ms effects at 60 frames a second, median of %d rounds\n", kPictures,
                int(kPage.width()), int(kPage.height()), kDuration, kRounds);
    compare(
        "fade in", [&](QImage* last) { return boardRound(picture, ET_DanIn, last); },
        [&](QImage* last) { return bareRound(picture, last, fadeWithOpacityEffect); }, 1.3);
    compare(
        "float in", [&](QImage* last) { return boardRound(picture, ET_FloatIn, last); },
        [&](QImage* last) { return bareRound(picture, last, floatWithPosAndOpacity); }, 2.0);
    return 0;
}
