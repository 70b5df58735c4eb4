/*
 * Keeps a list of formulas, filters and sorts it, and paints and handles clicks on its rows. The
 * proxy owns the source model and searches its plain text. The delegate gets what it needs from an
 * index by role: the picture path to paint, the MathML and plain text to send in its signals. The
 * roles chosen in data therefore bind all three classes. The delegate does not change the model;
 * it emits a signal and leaves the insertion or deletion to the receiver.
 */
#include "LmEquantoModel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPalette>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Below this contrast against the row a colour is hard to make out (white,
// yellow or light green on white); such parts are drawn in the list's ink.
constexpr double kMinContrast = 1.6;

// Turns an sRGB channel from 0 to 1 into linear light: 0 stays 0, 1 stays 1, and 0.5 becomes about
// 0.21.
double channelLuminance(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c)
{
    return 0.2126 * channelLuminance(c.redF()) + 0.7152 * channelLuminance(c.greenF())
        + 0.0722 * channelLuminance(c.blueF());
}

// Contrast ratio of two colours by their relative luminance (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    // Sorting the two makes the argument order irrelevant. White and black give 1.05 / 0.05 = 21;
    // equal colours give 1.
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour light parts of a picture take on the given background: the
// list's text colour, or black where that would not stand out either.
QColor inkFor(const QColor& background, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    return contrast(text, background) >= 4.5 ? text : QColor(Qt::black);
}

// Draws the picture into box; every part whose colour would not stand out
// from the background takes the ink colour, keeping its coverage.
void drawReadable(QPainter* painter, QSvgRenderer& picture, const QRectF& box, const QColor& background,
                  const QColor& ink)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The picture is drawn at device pixels to stay sharp: a box 50 wide at ratio 1.5 needs 75
    // pixels. At least one pixel is kept, as an empty image cannot be painted on.
    const QSize pixels(qMax(1, int(std::ceil(box.width() * ratio))), qMax(1, int(std::ceil(box.height() * ratio))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the pixels are read and changed below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        picture.render(&p, QRectF(0, 0, box.width() * ratio, box.height() * ratio));
    }
    const QRgb inkRgb = ink.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            // Stored channels are scaled by alpha. Without undoing this, a half-covered white edge
            // pixel would look mid-grey and escape the contrast test.
            const QColor colour = QColor::fromRgba(qUnpremultiply(line[x]));
            if (contrast(colour, background) < kMinContrast)
                line[x] = qPremultiply(qRgba(qRed(inkRgb), qGreen(inkRgb), qBlue(inkRgb), alpha));
        }
    }
    // Set only now: an earlier ratio would also have scaled the drawing into the image. With it,
    // the image covers the box's logical size.
    image.setDevicePixelRatio(ratio);
    painter->drawImage(box.topLeft(), image);
}

} // namespace

LmEquantoModel::LmEquantoModel(QObject* parent) : QAbstractListModel(parent) {}

int LmEquantoModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant LmEquantoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const LmEquantoRow& row = m_rows.at(index.row());
    // The roles carry fields rather than their usual meaning. The filter matches on EditRole and
    // the delegate reads all three, so a change here must be made there too.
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
    // planText is the key of a row: a second record with the same text is dropped, even if its
    // picture or MathML differs.
    for (const LmEquantoRow& r : qAsConst(m_rows)) {
        if (r.planText == row.planText)
            return;
    }
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(row);
    endInsertRows();
}

// Matches by planText alone, the other fields of row being ignored. Since addRecord keeps the
// texts unique, stopping at the first match is enough; an unknown text changes nothing.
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
    // Rows added later are filtered and put in their sorted place without another call.
    setDynamicSortFilter(true);
    setSortByPath(true);
}

void LmEquantoFilterModel::setSortByPath(bool byPath)
{
    setSortLocaleAware(false);
    setSortCaseSensitivity(Qt::CaseSensitive);
    // Column 0 sorts by the default sort role, DisplayRole, which is the picture path; column -1
    // brings back the source model's order.
    sort(byPath ? 0 : -1, Qt::AscendingOrder);
}

void LmEquantoFilterModel::setFilterText(const QString& text)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A fixed string is matched literally, so characters such as "(" or "+" in a formula are not
    // read as a pattern.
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

// Largest rectangle with the picture's proportions, centred in r with a margin of 2 on each side.
// An empty picture or a row too small for the margin gives an empty rectangle, which paint skips.
QRectF LmEquantoItemDelegate::fitRect(const QRect& r, const QSizeF& picture)
{
    const double w = r.width() - 4;
    const double h = r.height() - 4;
    const double sw = picture.width();
    const double sh = picture.height();
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return QRectF();
    // Compares the proportions by cross-multiplying. A 104x54 row leaves 100x50; for a 10x10
    // picture 1000 >= 500, so the height limits it and the result is 50x50 at an offset of (27,
    // 2).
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

// Click area inside the drawn circle's rectangle, sharing its left and bottom edges. For a 200x60
// row at the origin the circle's rectangle starts at (174, 32), this one at (174, 37).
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
    // The view uses one painter for many rows, so the pen, brush and hints set here are put back
    // at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QSvgRenderer picture(index.data(Qt::DisplayRole).toString());
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QColor background = hovered ? m_hover : QColor(QStringLiteral("#fff"));
    painter->fillRect(r, background);
    if (picture.isValid()) {
        const QRectF box = fitRect(r, picture.defaultSize());
        if (!box.isEmpty())
            drawReadable(painter, picture, box, background, inkFor(background, option.palette));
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
    // Copied before a signal goes out, so the texts stay valid even if the receiver removes the
    // row.
    const QString mathMl = index.data(Qt::DecorationRole).toString();
    const QString planText = index.data(Qt::EditRole).toString();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        return true;
    case QEvent::MouseButtonRelease: {
        // A release counts only after a press seen here. The second press of a double click
        // arrives as another event type and falls to the default case, so a double click sends one
        // signal, not two.
        if (m_pressed) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
            // With the delete button switched off, its area inserts the formula like the rest of
            // the row.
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
