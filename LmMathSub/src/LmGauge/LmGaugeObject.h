#ifndef LMGAUGEOBJECT_H
#define LMGAUGEOBJECT_H

#include "LmMathCore.h"

#include <QColor>
#include <QPointF>
#include <QPointer>

class LmAbstractDrawRuler;
class LmGaugeCompassDraw;
class LmGaugeLineItem;
class QGraphicsItem;

// The instruments of a page and what is drawn along them: a press on an
// instrument takes the page to selection until the release (so the pen
// leaves it to the instrument); a press on a drawing edge starts a line
// that follows the pointer along that edge while the instrument shows its
// length; the release makes the line one undo step. Writes and reads the
// instruments and the drawn items of the page.
class LmGaugeObject : public LmMathObject
{
    Q_OBJECT
public:
    // The width the lines are laid outside their edge with (half of it).
    static constexpr double kEdgeWidth = 6.0;

    explicit LmGaugeObject(QObject* parent = nullptr);
    ~LmGaugeObject() override;

    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease() override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void setPenColor(QColor color) override;
    void setPenWidth(int width) override;

    // The topmost instrument within 17 units of p, or null.
    void pickInstrument(const QPoint& p);
    void startLine(const QPointF& pos, double width);
    void moveLine(const QPointF& pos, double width);
    // At the instrument's own press: lines and arcs lying over it at pos go
    // beneath it, so that it gets the press.
    void raiseOverDrawn(const QPointF& pos);

    QGraphicsItem* activeInstrument() const { return m_active; }
    bool isPressed() const { return m_pressed; }
    bool isDrawing() const { return m_drawing; }
    LmGaugeLineItem* currentLine() const { return m_line; }
    QColor penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }

    // Instrument and drawn-item types the page section holds.
    static bool isGaugeType(int type);
    static bool isInstrumentType(int type);
    static LmAbstractDrawRuler* drawRuler(QGraphicsItem* item);

private:
    QColor m_penColor = QColor(0, 0, 0, 255);
    int m_penWidth = 2;
    QPointF m_current;
    bool m_pressed = false;
    QGraphicsItem* m_active = nullptr;
    QPointer<QObject> m_activeObject;
    bool m_drawing = false;
    LmGaugeLineItem* m_line = nullptr;
    LmGaugeCompassDraw* m_arc = nullptr;
    bool m_moved = false;
};

#endif // LMGAUGEOBJECT_H
