#ifndef LMTABLETEXTEDITDELEGATE_H
#define LMTABLETEXTEDITDELEGATE_H

#include <QColor>
#include <QStyledItemDelegate>

// Paints one cell: a red frame around a selected cell, the content (long
// Latin text broken to the cell's width), and the cell's frame line in the
// table's line colour on top.
class LmTableTextEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LmTableTextEditDelegate(QObject* parent = nullptr);
    ~LmTableTextEditDelegate() override;

    QColor color() const;
    void setColor(const QColor& colour);
    // Plain: selected cells without their red frame (the page's picture).
    void setPlain(bool plain);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_color;
    bool m_plain = false;
};

#endif // LMTABLETEXTEDITDELEGATE_H
