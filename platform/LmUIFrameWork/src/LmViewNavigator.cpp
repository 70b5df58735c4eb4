/*
 * Lists page thumbnails numbered from 1 and reports what the user does with them as signals.
 * Clicks go through setCurrentIndex() to checkChanged(), drops become moveIndex(), and the context
 * menu asks for deletion or clearing; none of these adds, removes or reorders an item here. The
 * items change through addIndex(), updateIndexPixmap() and removeIndex(), which the owner calls to
 * keep the list in step with its pages.
 */
#include "LmViewNavigator.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>

namespace {
// The thumbnail size at scale 1; setScale() multiplies it, not the current icon size, so repeated
// calls don't add up. A scale of 1.5 gives 288 x 162.
const QSize kThumb(192, 108);

// The row the dragged thumbnail came from, as the list's own drag carries
// it; -1 for anything else.
int draggedRow(const QDropEvent* drop, int count)
{
    const QString format = QStringLiteral("application/x-qabstractitemmodeldatalist");
    if (!drop->mimeData() || !drop->mimeData()->hasFormat(format))
        return -1;
    QByteArray bytes = drop->mimeData()->data(format);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    int row = -1;
    int column = -1;
    QMap<int, QVariant> roles;
    // Qt's item views write row, column and role data for each dragged item, so the reads must
    // keep this order. Only the first item is read, which is enough with single selection.
    stream >> row >> column >> roles;
    if (stream.status() != QDataStream::Ok || row < 0 || row >= count)
        return -1;
    return row;
}
} // namespace

LmViewNavigator::LmViewNavigator(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("LmViewNavigator"));
    setViewMode(QListView::ListMode);
    setIconSize(kThumb);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setCurrentIndex(row(item));
    });
}

LmViewNavigator::~LmViewNavigator() = default;

void LmViewNavigator::dropEvent(QDropEvent* event)
{
    // A thumbnail dropped on another place of this list asks for its page to
    // move there; the list itself moves nothing: it follows the board's pages
    // as its owner announces them.
    const int from = draggedRow(event, QListWidget::count());
    // A drop with no source widget is let through if its data holds a valid row; one from another
    // widget is refused.
    if ((event->source() && event->source() != this) || from < 0) {
        event->ignore();
        return;
    }
    QListWidgetItem* at = itemAt(event->pos());
    // A drop on empty space means the last place: in a list of 4 pages, row 3.
    const int to = at ? row(at) : QListWidget::count() - 1;
    // The drag must not end as a move, since the view that started it would then remove the
    // dragged row itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (to >= 0 && from != to)
        emit moveIndex(from, to);
}

void LmViewNavigator::renumber()
{
    for (int i = 0; i < QListWidget::count(); ++i)
        item(i)->setText(QString::number(i + 1));
}

void LmViewNavigator::addIndex()
{
    auto* it = new QListWidgetItem(QString::number(QListWidget::count() + 1));
    QPixmap blank(iconSize());
    blank.fill(Qt::white);
    it->setIcon(QIcon(blank));
    addItem(it);
}

void LmViewNavigator::updateIndexPixmap(int index, const QPixmap& pixmap)
{
    // item() returns null for an index out of range, so such a call does nothing.
    if (QListWidgetItem* it = item(index))
        it->setIcon(QIcon(pixmap.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LmViewNavigator::removeIndex(int index)
{
    if (index < 0 || index >= QListWidget::count())
        return;
    // Taking an item out can change the current row; the blocker keeps the signals of that change
    // from reaching the owner. It blocks this object's own signals too.
    const QSignalBlocker block(this);
    // takeItem() hands over ownership, so the item must be deleted here.
    delete takeItem(index);
    renumber();
}

void LmViewNavigator::setCurrentIndex(int index)
{
    if (index < 0 || index >= QListWidget::count())
        return;
    setCurrentRow(index);
    // Sent after the row is set, so a receiver reading getCurrentIndex() gets the new page. It is
    // sent even if the page was current already.
    emit checkChanged(index);
}

int LmViewNavigator::getCurrentIndex() const
{
    return currentRow();
}

bool LmViewNavigator::isLeft() const
{
    return m_left;
}

void LmViewNavigator::setIsLeft(bool left)
{
    m_left = left;
}

void LmViewNavigator::setScale(const double& scale)
{
    if (scale <= 0)
        return;
    m_scale = scale;
    setIconSize(QSize(qRound(kThumb.width() * scale), qRound(kThumb.height() * scale)));
}

double LmViewNavigator::scale() const
{
    return m_scale;
}

void LmViewNavigator::scrollToCurrentThumbnailItem()
{
    if (QListWidgetItem* it = currentItem())
        scrollToItem(it);
}

void LmViewNavigator::updateCurrentPage()
{
    emit currentPageUpdated();
}

void LmViewNavigator::contextMenuEvent(QContextMenuEvent* event)
{
    QListWidgetItem* it = itemAt(event->pos());
    QMenu menu(this);
    QAction* remove = it ? menu.addAction(tr("Delete page")) : nullptr;
    QAction* clear = menu.addAction(tr("Clear pages"));
    QAction* chosen = menu.exec(event->globalPos());
    // Both tests need chosen to be non-null: off any item remove is null, and so is chosen when
    // the menu is dismissed, and the two would match.
    if (chosen && chosen == remove)
        emit removeRequested(row(it));
    else if (chosen && chosen == clear)
        emit clearPages();
}
