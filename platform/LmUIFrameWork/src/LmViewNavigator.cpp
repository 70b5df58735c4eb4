#include "LmViewNavigator.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {
const QSize kThumb(192, 108);
}

LmViewNavigator::LmViewNavigator(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("LmViewNavigator"));
    setViewMode(QListView::ListMode);
    setIconSize(kThumb);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setCurrentIndex(row(item));
    });
}

LmViewNavigator::~LmViewNavigator() = default;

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
    if (QListWidgetItem* it = item(index))
        it->setIcon(QIcon(pixmap.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LmViewNavigator::removeIndex(int index)
{
    if (index < 0 || index >= QListWidget::count())
        return;
    const QSignalBlocker block(this);
    delete takeItem(index);
    renumber();
}

void LmViewNavigator::setCurrentIndex(int index)
{
    if (index < 0 || index >= QListWidget::count())
        return;
    setCurrentRow(index);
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
    if (chosen && chosen == remove)
        emit removeRequested(row(it));
    else if (chosen && chosen == clear)
        emit clearPages();
}
