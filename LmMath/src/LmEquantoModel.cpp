#include "LmEquantoModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

LmEquantoModel::LmEquantoModel(QObject* parent) : QAbstractListModel(parent) {}

int LmEquantoModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant LmEquantoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const LmEquantoRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.svg;
    case Qt::DecorationRole:
        return row.mathMl;
    case Qt::EditRole:
        return row.planText;
    default:
        return QVariant();
    }
}

void LmEquantoModel::addRecord(const LmEquantoRow& row)
{
    for (const LmEquantoRow& r : qAsConst(m_rows)) {
        if (r.planText == row.planText)
            return;
    }
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(row);
    endInsertRows();
}

void LmEquantoModel::removeRecord(const LmEquantoRow& row)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).planText == row.planText) {
            beginRemoveRows(QModelIndex(), i, i);
            m_rows.removeAt(i);
            endRemoveRows();
            return;
        }
    }
}

void LmEquantoModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// ---- LmEquantoFilterModel

LmEquantoFilterModel::LmEquantoFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_model(new LmEquantoModel(this))
{
    setSourceModel(m_model);
    setFilterRole(Qt::EditRole);
    setDynamicSortFilter(true);
    setSortByPath(true);
}

void LmEquantoFilterModel::setSortByPath(bool byPath)
{
    setSortLocaleAware(false);
    setSortCaseSensitivity(Qt::CaseSensitive);
    sort(byPath ? 0 : -1, Qt::AscendingOrder);
}

void LmEquantoFilterModel::setFilterText(const QString& text)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterFixedString(text);
}

// ---- LmEquantoItemDelegate

LmEquantoItemDelegate::LmEquantoItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void LmEquantoItemDelegate::setItemSize(const QSize& size)
{
    m_itemSize = size;
}

void LmEquantoItemDelegate::setDeleteVisible(bool visible)
{
    m_deleteVisible = visible;
}

void LmEquantoItemDelegate::setHoverColor(const QColor& color)
{
    m_hover = color;
}

QRectF LmEquantoItemDelegate::fitRect(const QRect& r, const QSizeF& picture)
{
    const double w = r.width() - 4;
    const double h = r.height() - 4;
    const double sw = picture.width();
    const double sh = picture.height();
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return QRectF();
    if (w * sh >= h * sw) {
        const double width = h * sw / sh;
        return QRectF(r.left() + 2 + (w - width) / 2, r.top() + 2, width, h);
    }
    const double height = w * sh / sw;
    return QRectF(r.left() + 2, r.top() + 2 + (h - height) / 2, w, height);
}

QRect LmEquantoItemDelegate::deleteButtonRect(const QRect& r)
{
    return QRect(r.right() - 25, r.bottom() - 27, 15, 15);
}

QRect LmEquantoItemDelegate::deleteArea(const QRect& r)
{
    return QRect(r.right() - 25, r.bottom() - 22, 10, 10);
}

void LmEquantoItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QSvgRenderer picture(index.data(Qt::DisplayRole).toString());
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(r, hovered ? m_hover : QColor(QStringLiteral("#fff")));
    if (picture.isValid()) {
        const QRectF box = fitRect(r, picture.defaultSize());
        if (!box.isEmpty())
            picture.render(painter, box);
    }
    if (m_deleteVisible && hovered) {
        const QRect button = deleteButtonRect(r);
        painter->setPen(Qt::white);
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter->drawEllipse(button);
        QSvgRenderer icon(QStringLiteral("%1.svg").arg(QStringLiteral(":/math/res/imgs/ID_Item_Delete")));
        icon.render(painter, button);
    }
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#F2F2F2"))), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(QPoint(r.left(), r.bottom() + 1), QPoint(r.right(), r.bottom() + 1));
    painter->restore();
}

QSize LmEquantoItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_itemSize;
}

bool LmEquantoItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    const QString mathMl = index.data(Qt::DecorationRole).toString();
    const QString planText = index.data(Qt::EditRole).toString();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_pressed) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
            if (m_deleteVisible && deleteArea(option.rect).contains(pos))
                emit sigDeleteItemBtnClicked(mathMl, planText);
            else
                emit insertMathMl(mathMl);
        }
        m_pressed = false;
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}
