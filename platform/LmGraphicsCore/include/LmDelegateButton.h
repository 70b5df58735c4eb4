#ifndef LMDELEGATEBUTTON_H
#define LMDELEGATEBUTTON_H

#include "LmGraphicsCoreGlobal.h"

#include <QGraphicsObject>
#include <QScopedPointer>

class LmDelegateButtonPrivate;

// A round picture button on the board (drawn from an SVG file, or as a plain disc
// when the file cannot be read). It sits at a section of its delegated item's frame.
class LMGRAPHICSCORE_EXPORT LmDelegateButton : public QGraphicsObject
{
    Q_OBJECT
public:
    LmDelegateButton(const QString& fileName, QGraphicsItem* delegated, QGraphicsItem* parent,
                     Qt::WindowFrameSection section);
    // The same with the section as a number (a Qt::WindowFrameSection value).
    LmDelegateButton(const QString& fileName, QGraphicsItem* delegated, QGraphicsItem* parent, int section);
    ~LmDelegateButton() override;

    enum { Type = LmItemKind::DelegateButton };
    int type() const override { return Type; }

    void setFileName(const QString& fileName);
    QString fileName() const;
    void setButtonSize(const QSizeF& size);
    void setButtonSize(qreal width, qreal height);
    QSizeF buttonSize() const;
    Qt::WindowFrameSection section() const;
    QGraphicsItem* delegated() const;
    bool isValidPicture() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked(bool checked = false);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QScopedPointer<LmDelegateButtonPrivate> d;
};

#endif // LMDELEGATEBUTTON_H
