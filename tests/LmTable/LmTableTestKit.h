#ifndef LMTABLETESTKIT_H
#define LMTABLETESTKIT_H

// Small helpers of the table tests: cells by text, selections, and
// pictures for a reviewer under the build tree.

#include "LmTableItemWidget.h"
#include "LmTableView.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QWidget>

namespace LmTableTest {

inline void setText(LmTableItemWidget* grid, int row, int col, const QString& text)
{
    grid->model()->setData(grid->model()->index(row, col), text, Qt::EditRole);
}

inline QString text(const LmTableItemWidget* grid, int row, int col)
{
    return grid->model()->index(row, col).data(Qt::DisplayRole).toString();
}

// Selects the cells in the order given (the view's selection order), the
// last one current. Editing is switched on first, as the second quiet
// click does.
inline void select(LmTableItemWidget* grid, const QList<QPoint>& cells)
{
    grid->setCellEditable(true);
    QItemSelectionModel* sm = grid->view()->selectionModel();
    sm->clear();
    for (const QPoint& p : cells)
        sm->select(grid->model()->index(p.y(), p.x()), QItemSelectionModel::Select);
    if (!cells.isEmpty())
        sm->setCurrentIndex(grid->model()->index(cells.last().y(), cells.last().x()), QItemSelectionModel::NoUpdate);
}

inline bool reviewPicture(const QImage& picture, const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/review");
    QDir().mkpath(dir);
    return !picture.isNull() && picture.save(QStringLiteral("%1/%2.png").arg(dir, name));
}

inline bool reviewShot(QWidget* widget, const QString& name)
{
    return reviewPicture(widget->grab().toImage(), name);
}

} // namespace LmTableTest

#endif // LMTABLETESTKIT_H
