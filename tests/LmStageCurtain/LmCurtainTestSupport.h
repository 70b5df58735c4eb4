/*
 * Builds scene mouse events by hand and delivers them synchronously to a QGraphicsScene. The
 * press, move and release helpers share one function whose static variables carry the pressed and
 * last positions from call to call, so a gesture has to begin with a press and two gestures cannot
 * be interleaved, even on different scenes.
 */
#ifndef LMCURTAINTESTSUPPORT_H
#define LMCURTAINTESTSUPPORT_H

// Pointer input straight into a page (no view needed) and a place for the
// pictures a reviewer looks at.

#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

inline void lmSceneMouse(QGraphicsScene* scene, QEvent::Type type, const QPointF& at, Qt::MouseButtons held)
{
    static QPointF pressedAt;
    static QPointF last;
    // A press reports itself as the last position, so its first move, say from x = 100 to 120,
    // yields a step of 20 and nothing from an earlier gesture.
    if (type == QEvent::GraphicsSceneMousePress)
        last = at;
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(at);
    e.setScreenPos(at.toPoint());
    e.setLastScenePos(last);
    e.setLastScreenPos(last.toPoint());
    last = at;
    e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    e.setButtons(held);
    if (type == QEvent::GraphicsSceneMousePress)
        pressedAt = at;
    e.setButtonDownScenePos(Qt::LeftButton, pressedAt);
    e.setButtonDownScreenPos(Qt::LeftButton, pressedAt.toPoint());
    QApplication::sendEvent(scene, &e);
}

inline void lmScenePress(QGraphicsScene* s, const QPointF& p) { lmSceneMouse(s, QEvent::GraphicsSceneMousePress, p, Qt::LeftButton); }
inline void lmSceneMove(QGraphicsScene* s, const QPointF& p) { lmSceneMouse(s, QEvent::GraphicsSceneMouseMove, p, Qt::LeftButton); }
inline void lmSceneRelease(QGraphicsScene* s, const QPointF& p) { lmSceneMouse(s, QEvent::GraphicsSceneMouseRelease, p, Qt::NoButton); }

inline QString lmCurtainPngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

#endif // LMCURTAINTESTSUPPORT_H
