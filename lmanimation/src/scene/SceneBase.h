#ifndef SCENEBASE_H
#define SCENEBASE_H

// Page transitions: drawn over the board view while it turns from one page
// to another, from a picture of the earlier page (lower index) and one of
// the later page. "frame" runs from 0 (earlier page only) to 1 (later page
// only); going back runs it from 1 to 0. Every step draws both pictures
// scaled into the rectangle the view gives and leaves the painter as it was.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QPainter;
class QWidget;

// Record key "type" of a page transition.
enum SceneEffectType {
    SET_None = 0,
    SET_Dan = 1,
    SET_Push = 2,
    SET_Rotate = 3,
    SET_Split = 4,
    SET_Swap = 5,
    SET_Circle = 6,
    SET_UnCover = 7,
};

// Record key "direction" of the push and uncover transitions.
enum SceneEffectDirection {
    SED_ToLeft = 0,
    SED_ToRight = 1,
    SED_ToTop = 2,
    SED_ToBottom = 3,
    SED_ToIn = 4,
    SED_ToOut = 5,
};

class SceneBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double frame READ frame WRITE setFrame)

public:
    // widget: repainted at each change of the frame (not owned; may go).
    SceneBase(QWidget* widget, const QPixmap& earlier, const QPixmap& later, QObject* parent);

    double frame() const { return m_frame; }
    virtual void setFrame(double value);
    // One step of the transition into rect.
    virtual void paint(QPainter* painter, const QRect& rect) = 0;

protected:
    // Saves the painter, antialiasing on, no pen and no brush; the step ends
    // with painter->restore().
    static void begin(QPainter* painter);

    QPixmap m_earlier;
    QPixmap m_later;

private:
    QPointer<QWidget> m_widget;
    double m_frame = 0;
};

// A cross-fade.
class SceneTransparent : public SceneBase
{
public:
    using SceneBase::SceneBase;
    void paint(QPainter* painter, const QRect& rect) override;
};

// The later page pushes the earlier one out of the view.
class ScenePush : public SceneBase
{
    Q_OBJECT

public:
    ScenePush(int direction, QWidget* widget, const QPixmap& earlier, const QPixmap& later, QObject* parent);
    void paint(QPainter* painter, const QRect& rect) override;

private:
    int m_direction;
};

// The later page grows from the centre while turning twice.
class SceneRotate : public SceneBase
{
public:
    using SceneBase::SceneBase;
    void paint(QPainter* painter, const QRect& rect) override;
};

// The later page opens as a vertical band from the middle.
class SceneSplit : public SceneBase
{
public:
    using SceneBase::SceneBase;
    void paint(QPainter* painter, const QRect& rect) override;
};

// The earlier page swells and fades out, then the later one shrinks into place.
class SceneSwap : public SceneBase
{
public:
    using SceneBase::SceneBase;
    void paint(QPainter* painter, const QRect& rect) override;
};

// The later page shows through a circle growing from the centre.
class SceneCircle : public SceneBase
{
public:
    using SceneBase::SceneBase;
    void paint(QPainter* painter, const QRect& rect) override;
};

// The earlier page slides away and uncovers the later one.
class SceneUnCover : public SceneBase
{
public:
    SceneUnCover(int direction, QWidget* widget, const QPixmap& earlier, const QPixmap& later, QObject* parent);
    void paint(QPainter* painter, const QRect& rect) override;

private:
    int m_direction;
};

#endif // SCENEBASE_H
