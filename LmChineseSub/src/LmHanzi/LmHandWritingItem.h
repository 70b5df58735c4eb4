#pragma once

#include "LmChineseGlobal.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class LmHandWritingInterface;
class LmHandWritingItemPrivate;

// The square writing area of a character cell: records the pen strokes
// written on it, draws them, and after each stroke hands them to a
// handwriting recogniser and announces the candidates.
class LMCHINESE_EXPORT LmHandWritingItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    using RecognizerFactory = std::function<LmHandWritingInterface*()>;

    explicit LmHandWritingItem(QGraphicsItem* parent = nullptr);
    ~LmHandWritingItem() override;

    // Where recognisers come from (the library's factory unless set);
    // returns the one it replaces.
    static RecognizerFactory setRecognizerFactory(RecognizerFactory factory);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setPenWidth(int width);
    int penWidth() const;
    void clearHandWriting();
    bool isRecognizerReady() const;
    const std::vector<std::vector<QPoint>>& handWritingStrokes() const;

    static bool isInside(const QPoint& p);

public slots:
    void showHandWritingItem();

signals:
    void mousePressSignal(bool status);
    void setRecognizerResultDataSignal(QStringList dataList);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    std::unique_ptr<LmHandWritingItemPrivate> d;
};
