#ifndef LMKINDSTESTKIT_H
#define LMKINDSTESTKIT_H

// Fixtures of the activity kinds' tests: a board with the activities
// plug-in, template files of each kind with their pictures, a sound recorder
// in place of the audio output, a view for dragging with the mouse, and a
// copy of a page played in class.

#include "LmActivitiesTestKit.h"

#include "LmActivitiesCore.h"
#include "LmActivitiesHelper.h"
#include "LmActivitiesImpl.h"
#include "LmActivityRandom.h"
#include "LmActivitySound.h"
#include "LmActivityTimeWidget.h"
#include "LmActivitiesGlobal.h"

#include "LmDocFixture.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QFileInfo>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QtTest>

class LmSoundRecorder : public LmActivitySoundPlayer
{
public:
    void play(const QString& resource) override { played << QFileInfo(resource).completeBaseName(); }
    QStringList played;
};

namespace LmKindsTest {

// The tests' own program folder of templates (kept under the build tree).
inline QString programRoot()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kinds-fixture/") + QCoreApplication::applicationName()
        + QStringLiteral("/data/Activities");
}

inline QString resources(const QString& material, const QString& container)
{
    QString text = QStringLiteral("<Resources><Resource><Type>Background</Type><Color>#eef6ff</Color></Resource>");
    if (!material.isEmpty())
        text += QStringLiteral("<Resource><Type>Material</Type><Path>%1</Path><OffsetY>10</OffsetY></Resource>").arg(material);
    if (!container.isEmpty())
        text += QStringLiteral("<Resource><Type>Container</Type><Id>Container</Id><Path>%1</Path></Resource>").arg(container);
    return text + QStringLiteral("</Resources>");
}

inline QByteArray activityText(const QString& id, const QString& resourcesText, const QString& body,
                               bool audio = true, bool countdown = false)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><ActivitySetting><Name>%1</Name><Id>%1</Id>"
                          "%2</ActivitySetting><ActivityConfig><Config><Times><Checked>%5</Checked><Times>0</Times>"
                          "</Times><Audio><Audio>%3</Audio></Audio>%4</Config></ActivityConfig></root>")
        .arg(id, resourcesText, audio ? QStringLiteral("true") : QStringLiteral("false"), body,
             countdown ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// "Classifies" of classes given as (id, name, [(id, name)...]).
struct Class
{
    QString id;
    QString name;
    QList<QPair<QString, QString>> items;
};

inline QString classifyBody(const QList<Class>& classes)
{
    QString text = QStringLiteral("<Classifies>");
    for (const Class& c : classes) {
        text += QStringLiteral("<Classify><Id>%1</Id><Name>%2</Name><Items>").arg(c.id, c.name);
        for (const auto& item : c.items)
            text += QStringLiteral("<Item><Id>%1</Id><Name>%2</Name></Item>").arg(item.first, item.second);
        text += QStringLiteral("</Items></Classify>");
    }
    return text + QStringLiteral("</Classifies>");
}

// Two classes, fruit (materials f0...) and vegetables (v0...).
inline QList<Class> twoClasses(int fruit, int vegetables)
{
    Class a{QStringLiteral("fruit"), QStringLiteral("水果"), {}};
    Class b{QStringLiteral("veg"), QStringLiteral("蔬菜"), {}};
    for (int i = 0; i < fruit; ++i)
        a.items << qMakePair(QStringLiteral("f%1").arg(i), QStringLiteral("果%1").arg(i));
    for (int i = 0; i < vegetables; ++i)
        b.items << qMakePair(QStringLiteral("v%1").arg(i), QStringLiteral("菜%1").arg(i));
    return {a, b};
}

// One "GapFilling" entry: kind t (text), g (gap), e (line break), d (distracter).
inline QString gapRecord(char kind, const QString& id, const QString& name, const QString& key = QString())
{
    return QStringLiteral("<GapFilling><Id>%1</Id><Name>%2</Name><IsEnter>%3</IsEnter><ContainerId>%4</ContainerId>"
                          "<IsContainer>%5</IsContainer><IsDistracter>%6</IsDistracter></GapFilling>")
        .arg(id, name, kind == 'e' ? QStringLiteral("true") : QStringLiteral("false"), key,
             kind == 'g' ? QStringLiteral("true") : QStringLiteral("false"),
             kind == 'd' ? QStringLiteral("true") : QStringLiteral("false"));
}

// "我爱[gap k1]，也爱[gap k2]。" with distracters.
inline QString gapBody(int distracters = 1)
{
    QString text = QStringLiteral("<GapFillings>");
    text += gapRecord('t', QStringLiteral("r0"), QStringLiteral("我爱"));
    text += gapRecord('g', QStringLiteral("g1"), QStringLiteral("苹果"), QStringLiteral("k1"));
    text += gapRecord('t', QStringLiteral("r1"), QStringLiteral("，也爱"));
    text += gapRecord('g', QStringLiteral("g2"), QStringLiteral("香蕉"), QStringLiteral("k2"));
    text += gapRecord('t', QStringLiteral("r2"), QStringLiteral("。"));
    for (int i = 0; i < distracters; ++i)
        text += gapRecord('d', QStringLiteral("d%1").arg(i), QStringLiteral("西瓜%1").arg(i));
    return text + QStringLiteral("</GapFillings>");
}

// "TextMatchs": pairs (m_i, c_i) and distracters (x_i).
inline QString matchBody(int pairs, int distracters = 0)
{
    QString text = QStringLiteral("<TextMatchs>");
    for (int i = 0; i < pairs; ++i)
        text += QStringLiteral("<TextMatch><Material><Id>m%1</Id><Name>词%1</Name><isDistracter>false</isDistracter>"
                               "</Material><Container><Id>c%1</Id><Name>义%1</Name></Container></TextMatch>")
                    .arg(i);
    for (int i = 0; i < distracters; ++i)
        text += QStringLiteral("<TextMatch><Material><Id>x%1</Id><Name>干扰%1</Name><isDistracter>true</isDistracter>"
                               "</Material></TextMatch>")
                    .arg(i);
    return text + QStringLiteral("</TextMatchs>");
}

// The pictures of the test templates: raster pictures show at half their
// pixel size.
inline void writePictures()
{
    using namespace LmActivitiesTest;
    const QString root = programRoot();
    for (const QString& id : {QStringLiteral("c1"), QStringLiteral("g1"), QStringLiteral("t1")}) {
        const QString kind = id == QLatin1String("c1") ? QStringLiteral("Classify")
            : id == QLatin1String("g1")                ? QStringLiteral("GapFilling")
                                                       : QStringLiteral("TextMatch");
        QDir().mkpath(root + '/' + kind + '/' + id);
    }
    writePicture(root + "/Classify/c1/material.png", QSize(280, 120), QColor(255, 214, 102));
    writePicture(root + "/Classify/c1/basket.png", QSize(801, 400), QColor(120, 190, 120));
    writePicture(root + "/GapFilling/g1/card.png", QSize(400, 200), QColor(255, 190, 120));
    writePicture(root + "/TextMatch/t1/word.png", QSize(600, 200), QColor(150, 200, 250));
    writePicture(root + "/TextMatch/t1/meaning.png", QSize(600, 200), QColor(250, 220, 160));
}

inline QByteArray classifyText(const QList<Class>& classes, bool audio = true, bool countdown = false)
{
    return activityText(QStringLiteral("c1"), resources(QStringLiteral("material.png"), QStringLiteral("basket.png")),
                        classifyBody(classes), audio, countdown);
}

inline QByteArray gapText(const QString& body = gapBody(), bool audio = true, bool countdown = false)
{
    return activityText(QStringLiteral("g1"), resources(QStringLiteral("card.png"), QString()), body, audio, countdown);
}

inline QByteArray matchText(const QString& body = matchBody(3), bool audio = true, bool countdown = false)
{
    return activityText(QStringLiteral("t1"), resources(QStringLiteral("word.png"), QStringLiteral("meaning.png")),
                        body, audio, countdown);
}

// Drags with the mouse on a view of a page at scale 1 (offscreen).
class DragView : public QGraphicsView
{
public:
    explicit DragView(QGraphicsScene* page) : QGraphicsView(page)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSceneRect(-960, -540, 1920, 1080);
        // The whole page in the offscreen screen (800 x 600).
        resize(800, 450);
        setFrameShape(QFrame::NoFrame);
        setTransform(QTransform::fromScale(800.0 / 1920, 800.0 / 1920));
        show();
    }

    void move(const QPointF& scenePos)
    {
        QMouseEvent move(QEvent::MouseMove, mapFromScene(scenePos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }

    // Presses at from, moves to to in steps and releases there.
    void drag(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, mapFromScene(from));
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (double(i) / steps));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, mapFromScene(to));
    }

    // Drags item by its centre so that its top-left lands at topLeft.
    void dragItemTo(QGraphicsItem* item, const QPointF& topLeft)
    {
        const QPointF grip = item->sceneBoundingRect().center();
        drag(grip, grip + (topLeft - item->sceneBoundingRect().topLeft()));
    }
};

// Positions after a drag on the scaled view: within a view pixel or two.
inline bool near(const QPointF& a, const QPointF& b)
{
    return qAbs(a.x() - b.x()) <= 5 && qAbs(a.y() - b.y()) <= 5;
}

// Runs an animation to its end at once.
inline void finish(QAbstractAnimation* animation)
{
    if (animation && animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->totalDuration());
}

// The base of the kinds' tests: a two-page board; page 0 is prepared with
// the activity, page 1 plays a copy of page 0 in class.
class Board
{
public:
    LmGraphicsView* view = nullptr;
    LmActivitiesImpl* impl = nullptr;
    LmSoundRecorder sounds;

    void start()
    {
        writePictures();
        LmActivitiesHelper::instance()->setRootFolders({programRoot(), LmActivitiesHelper::dataRoot()});
        view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        impl = new LmActivitiesImpl(nullptr);
        impl->installTranslator(QStringLiteral("CN"));
        impl->initInterface();
        LmMainController::getInstance()->addCoreInterface(impl);
        LmActivitySoundPlayer::setCurrent(&sounds);
    }

    void stop()
    {
        LmActivitySoundPlayer::setCurrent(nullptr);
        LmDocFixture::tearDown();
        delete impl;
    }

    LmActivitiesCore* core(int page) const { return impl->core(view->sceneAt(page)); }
    LmGraphicsScene* page(int index) const { return view->sceneAt(index); }

    // A fresh two-page lesson with the activity on page 0.
    LmActivitiesBaseObject* prepare(int kind, const QString& id, const QByteArray& text)
    {
        LmDocFixture::newDocument(2);
        QDir().mkpath(LmMainController::getInstance()->getResourceDirPath());
        core(0)->addActivity(kind, id, text);
        sounds.played.clear();
        return core(0)->activity();
    }

    // Page 0 as the page section a lesson keeps.
    QDomElement section(QDomDocument& doc) const
    {
        QDomElement section = doc.createElement(core(0)->exportName());
        doc.appendChild(section);
        core(0)->exportSceneXml(&doc, &section, LmMainController::getInstance()->getResourceDirPath());
        return section;
    }

    // Page 1 reads page 0's section in class.
    LmActivitiesBaseObject* play()
    {
        QDomDocument doc;
        QDomElement s = section(doc);
        core(1)->setPlay(true);
        core(1)->importSceneXml(&doc, &s, LmMainController::getInstance()->getResourceDirPath());
        sounds.played.clear();
        return core(1)->activity();
    }
};

// Writes a picture of the page for review.
inline bool writeShot(QGraphicsScene* page, const QString& name)
{
    QImage image(960, 540, QImage::Format_ARGB32);
    image.fill(QColor(238, 246, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    page->render(&painter, QRectF(0, 0, 960, 540), QRectF(-960, -540, 1920, 1080));
    painter.end();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return image.save(dir + '/' + name + QStringLiteral(".png"));
}

} // namespace LmKindsTest

#endif // LMKINDSTESTKIT_H
