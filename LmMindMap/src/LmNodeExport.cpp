// Pictures of a node and everything below it.
#include "LmNode.h"

#include "LmItemKinds.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>
#include <cmath>

namespace {

// Paints the shown children of item (parents before children), each placed
// in top's coordinates. Buttons and other helpers of the board stay out.
void paintDescendants(QPainter* painter, const QGraphicsItem* item, const QGraphicsItem* top,
                      const QStyleOptionGraphicsItem& option)
{
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children) {
        if (!child->isVisible() || child->data(LmDataHelperItem).toBool())
            continue;
        painter->save();
        painter->translate(child->mapToItem(top, QPointF(0, 0)));
        child->paint(painter, &option, nullptr);
        painter->restore();
        paintDescendants(painter, child, top, option);
    }
}

QSize pictureSize(const QRectF& rect)
{
    return QSize(int(rect.width() + 0.5), int(rect.height() + 0.5));
}

void paintTree(QPainter* painter, LmNode* node)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    QStyleOptionGraphicsItem option;
    node->paint(painter, &option, nullptr);
    paintDescendants(painter, node, node, option);
}

} // namespace

bool LmNode::exportPixmap(const QString& file)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize size = pictureSize(treeRect());
    QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (pixmap.isNull())
        return false;
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.scale(ratio, ratio);
        paintTree(&painter, this);
    }
    return pixmap.save(file);
}

bool LmNode::exportSvg(const QString& file)
{
    const QSize size = pictureSize(treeRect());
    QSvgGenerator generator;
    generator.setFileName(file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    paintTree(&painter, this);
    return painter.end();
}
