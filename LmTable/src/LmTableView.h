#ifndef LMTABLEVIEW_H
#define LMTABLEVIEW_H

#include <QTableView>

// The cell view of a table's grid; a class of its own so style sheets and
// tests can name it.
class LmTableView : public QTableView
{
    Q_OBJECT
public:
    explicit LmTableView(QWidget* parent = nullptr) : QTableView(parent) {}
};

#endif // LMTABLEVIEW_H
