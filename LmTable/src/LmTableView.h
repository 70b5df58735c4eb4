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
    // A cell editor is open: what reaches the model comes from typing.
    bool isEditing() const { return state() == EditingState; }
};

#endif // LMTABLEVIEW_H
