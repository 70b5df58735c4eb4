#ifndef LMSOLIDFIGUREGRAPHICSITEM_H
#define LMSOLIDFIGUREGRAPHICSITEM_H

#include "LmMathCore.h"
#include "LmMathGraphicsItem.h"
#include "LmMathGraphicsItemDelegate.h"

#include "LmResizableGraphicsItem.h"

#include <QMatrix4x4>
#include <QPen>
#include <QVector3D>

class QDomElement;

// A wire model in three dimensions, turned by a 4×4 matrix and drawn as a
// parallel projection (a model point p goes to p × M; the smaller the
// projected z, the farther from the viewer). In rotation mode a drag turns
// it: half a degree per unit of pointer travel.
class LmSolidFigureGraphicsItem : public LmMathGraphicsItem, public QGraphicsItem, public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmResizableGraphicsItem)
public:
    explicit LmSolidFigureGraphicsItem(QGraphicsItem* parent = nullptr);
    ~LmSolidFigureGraphicsItem() override;

    virtual void refitBounds();
    virtual void updateSelectRect();

    void setParameter(const QString& key, QVariant value) override;
    QVariant parameter(const QString& key) const override;
    void updateFrame() override;

    // One answer for both the board's and Qt's item type.
    int type() const override { return LmMathGraphicsItem::type(); }
    QRectF boundingRect() const override;
    QSizeF size() const override;
    QString animationTypeName() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    void copyItemParameters(LmItem* target) const override;

    QMatrix4x4 matrix() const { return m_matrix; }
    void setMatrix(const QMatrix4x4& matrix) { m_matrix = matrix; }
    QRectF selectRect() const { return m_selectRect; }
    QPen pen() const { return m_pen; }
    bool rotationMode() const { return m_rotation; }
    // Turns the model as a drag from q to p does, then projects it again.
    void turnBy(const QPointF& from, const QPointF& to);
    // Projects the model again after the matrix changed.
    virtual void reproject() = 0;

    // p × M, divided by w when w is not exactly 1.
    QVector3D project(const QVector3D& p) const;

    // The matrix as written in a page file: its 16 values as big-endian
    // doubles, row by row, Base64-encoded (172 characters). Reading accepts
    // only 128 bytes of finite values.
    static QString matrixToText(const QMatrix4x4& matrix);
    static bool matrixFromText(const QString& text, QMatrix4x4* matrix);

protected:
    // The common attributes on the solid's "extendInfo" element.
    void writeSolidAttributes(QDomElement& info) const;
    void readSolidAttributes(const QDomElement& info);

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    bool m_rotation = false;
    QMatrix4x4 m_matrix;
    QRectF m_boundingRect = QRectF(-100, -100, 200, 200);
    QRectF m_selectRect = QRectF(-100, -100, 200, 200);
    QPen m_pen;
    QColor m_brushColor = Qt::black;
    bool m_drawn = true;
    bool m_pressed = false;
    QPointF m_lastPos;
};

// The delegate of the solids: the outline button and a rotation toggle.
class LmSolidFigureItemDelegate : public LmMathGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmSolidFigureItemDelegate(QGraphicsItem* item, QObject* parent, int flags);
    void buildButtons() override;
    LmCheckDelegateButton* rotationButton() const { return m_rotationButton; }

private:
    LmCheckDelegateButton* m_rotationButton = nullptr;
};

// Writes and reads the solids of a page (cones, cubes, cylinders).
class LmSolidFigureObject : public LmMathObject
{
    Q_OBJECT
public:
    explicit LmSolidFigureObject(QObject* parent = nullptr);
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
};

#endif // LMSOLIDFIGUREGRAPHICSITEM_H
