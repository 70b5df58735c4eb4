#ifndef LMABSTRACTDRAWRULER_H
#define LMABSTRACTDRAWRULER_H

#include "LmGraphicsItemDelegate.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>

class LmGraphicsItem;
class LmItem;
class QDomDocument;
class QDomElement;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QGraphicsSvgItem;
class QGraphicsTextItem;
class QPainter;

// What the ruler and the set squares share: the close button, the drawing
// edge the instrument object asks about, the turn about a point with its
// shown angle, the length label and the instrument's page element.
class LmAbstractDrawRuler : public QObject
{
    Q_OBJECT
public:
    LmAbstractDrawRuler();
    ~LmAbstractDrawRuler() override;

    virtual void pressInput(const QPointF& scenePos, double pressure);
    virtual void moveInput(const QPointF& scenePos, double pressure);
    virtual void releaseInput();
    // A length in thousandths of a centimetre.
    virtual void showLength(double value);
    // The release at the end of a gesture the instrument object saw, in
    // scene coordinates; the instrument handles it in its own coordinates.
    virtual void finishDrawing(QPointF point);
    virtual QGraphicsScene* graphicsScene() const = 0;
    virtual void rotateAroundCenter(double step) = 0;
    virtual QPointF rotationCenter() const = 0;
    virtual QRectF closeButtonRect() const = 0;
    virtual void drawScale(QPainter* painter) = 0;
    // True when a press at scenePos is the instrument's own (move, turn,
    // resize, close); false when it starts a line along a drawing edge.
    virtual bool claimPress(const QPointF& scenePos) = 0;
    // A point of the line drawn along the active edge, width / 2 outside it.
    virtual QPointF projectOntoEdge(const QPointF& scenePos, double width) const = 0;
    virtual QGraphicsItem* instrumentItem() = 0;

    static QColor outlineColor() { return QColor(51, 51, 51, 192); }
    static QColor fillColor() { return QColor(195, 195, 195, 127); }
    static QColor innerFillColor() { return QColor(114, 114, 114, 127); }
    static QFont scaleFont();
    // The angle a label shows for an accumulated turn: in (-180, 180], the
    // sign turned so that a turn clockwise on the screen reads negative.
    static int shownAngle(double angle);
    // Scale-mark length for mark i: centimetre, half-centimetre, millimetre.
    static int markLength(int i) { return i % 10 == 0 ? 15 : (i % 5 == 0 ? 10 : 5); }
    // The pixels per centimetre of every scale and of the length readout.
    static constexpr int kPixelsPerCentimetre = 24;
    static constexpr int kScaleInset = 17;
    static constexpr int kScaleTail = 8;

    bool ownInputEnabled() const { return m_ownInput; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    QGraphicsSvgItem* closeIcon() const { return m_closeIcon; }
    QGraphicsTextItem* lengthLabel() const { return m_label; }
    double buttonScale() const { return m_buttonScale; }
    double pixelsPerCentimetre() const { return m_pixelsPerCm; }

protected:
    // Movable, selectable, geometry changes, hover, and the close button.
    void initInstrumentItem(QGraphicsItem* item);
    QGraphicsSvgItem* addIcon(const QString& file, QGraphicsItem* parent, bool visible = true);
    void addLengthLabel(QGraphicsItem* parent);
    // Turns the item step degrees (clockwise on the screen) about centre,
    // in item coordinates, and adds the step to the angle.
    void turnAbout(QGraphicsItem* item, const QPointF& centre, double step);
    // Step of a turn dragged from lastPos to pos about centre, degrees in
    // [0, 360).
    static double dragStep(const QPointF& centre, const QPointF& pos, const QPointF& lastPos);
    void setLabelText(const QString& text);
    // A gesture starts at a press the instrument handles and ends at the
    // first release it is handed; later releases of it are left alone.
    void openGesture() { m_gestureOpen = true; }
    bool closeGesture();
    // Hides the instrument and takes it off its page for good.
    void removeFromPage(QGraphicsItem* item);

    // The page element: the base part, the info child, the item part.
    static void exportInstrument(QGraphicsItem* item, QDomDocument* doc, QDomElement* element, const QString& resDir,
                                 const QString& infoName, const QList<QPair<QString, QString>>& attributes);
    // The base part read back; answers the info child (null when missing).
    static QDomElement importInstrumentBase(QGraphicsItem* item, QDomDocument* doc, QDomElement* element,
                                            const QString& infoName);
    static void importInstrumentItemPart(QGraphicsItem* item, QDomDocument* doc, QDomElement* element,
                                         const QString& resDir);

    bool m_controlsShown = false;
    QGraphicsSvgItem* m_closeIcon = nullptr;
    QGraphicsTextItem* m_label = nullptr;
    double m_buttonScale = 1.0;
    double m_pixelsPerCm = kPixelsPerCentimetre;
    double m_angle = 0;
    bool m_ownInput = false;
    bool m_gestureOpen = false;
};

// The instruments' delegate: removing an instrument takes its frame and
// controls off the page, then the instrument itself.
class LmGaugeItemDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmGaugeItemDelegate(QGraphicsItem* item, QObject* parent, int flags);
    void remove(bool undo, bool isClear) override;
};

#endif // LMABSTRACTDRAWRULER_H
