/*
 * Paints a table cell: a frame if it is selected, then its content, then the grid lines in the set
 * colour. Content goes to the standard delegate, except text without Chinese characters that is
 * wider than the cell, which is broken by wrapText and drawn here. The lines come last, so neither
 * fill nor text covers them.
 */
#include "LmTableTextEditDelegate.h"

#include "LmTableGlobal.h"
#include "LmTableItemWidget.h"

#include <QPainter>
#include <QRegularExpression>

LmTableTextEditDelegate::LmTableTextEditDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_color(QLatin1String(LmTable::DefaultLineColor))
{
}

LmTableTextEditDelegate::~LmTableTextEditDelegate() = default;

QColor LmTableTextEditDelegate::color() const
{
    return m_color;
}

void LmTableTextEditDelegate::setColor(const QColor& colour)
{
    // Only stored; the view has to be repainted to show it.
    m_color = colour;
}

// While plain is on, paint leaves out the frame of selected cells.
void LmTableTextEditDelegate::setPlain(bool plain)
{
    m_plain = plain;
}

void LmTableTextEditDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    if (option.state & QStyle::State_HasFocus)
        copy.state &= ~QStyle::State_HasFocus;
    copy.state &= ~QStyle::State_Selected;
    // Tests option, as copy has lost its selected flag so that the style draws no highlight of its
    // own.
    if ((option.state & QStyle::State_Selected) && !m_plain) {
        painter->save();
        QPen pen = painter->pen();
        pen.setWidthF(2.5);
        pen.setColor(QColor(QStringLiteral("#DE6F6F")));
        painter->setPen(pen);
        painter->drawRect(option.rect);
        painter->restore();
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fa5}]+"));
    // One character of the range is enough to send the text to the standard delegate, whatever its
    // width.
    if (text.isEmpty() || chinese.match(text).hasMatch()) {
        QStyledItemDelegate::paint(painter, copy, index);
    } else {
        const QVariant fontValue = index.data(Qt::FontRole);
        const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont();
        const QFontMetrics metrics(font);
        // Measured as one line in the cell's own font: 80 pixels of text in a cell 100 wide need
        // no breaking, 140 do.
        if (metrics.horizontalAdvance(text) <= option.rect.width()) {
            QStyledItemDelegate::paint(painter, copy, index);
        } else {
            // The fill goes under the broken text as well.
            const QVariant fill = index.data(Qt::BackgroundRole);
            if (fill.isValid())
                painter->fillRect(option.rect, fill.value<QBrush>());
            const QString wrapped = LmTableItemWidget::wrapText(text, metrics, option.rect.width());
            const QVariant fore = index.data(Qt::ForegroundRole);
            // The foreground role may hold a brush or a plain colour; without one the palette's
            // text colour is used.
            QColor textColour = fore.userType() == qMetaTypeId<QBrush>() ? fore.value<QBrush>().color()
                                                                         : fore.value<QColor>();
            if (!fore.isValid())
                textColour = option.palette.color(QPalette::Text);
            painter->save();
            painter->setPen(textColour);
            painter->setFont(font);
            painter->drawText(option.rect, Qt::AlignVCenter | Qt::TextWordWrap, wrapped);
            painter->restore();
        }
    }

    painter->save();
    QPen line = painter->pen();
    line.setColor(m_color.isValid() ? m_color : QColor(QLatin1String(LmTable::DefaultLineColor)));
    painter->setPen(line);
    // Right and bottom lines on the cell's last pixels, the top and left
    // ones on its first pixels and only on the first row and column: one
    // line between two cells, and every line inside the cell view.
    const QRectF r = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // For a cell 100 wide at x = 0 the inset puts the left line at 0.5 and the right one at 99.5,
    // the middle of pixels 0 and 99.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (index.row() == 0)
        painter->drawLine(r.topLeft(), r.topRight());
    if (index.column() == 0)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->restore();
}
