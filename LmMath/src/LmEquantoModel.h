#ifndef LMEQUANTOMODEL_H
#define LMEQUANTOMODEL_H

#include <QAbstractListModel>
#include <QColor>
#include <QSize>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStyledItemDelegate>

// A list of formulas, one row each: picture path (DisplayRole), MathML
// (DecorationRole), plain text (EditRole, unique in the list) and a fourth
// text the lists keep for their own use.
struct LmEquantoRow
{
    QString svg;
    QString mathMl;
    QString planText;
    QString extra;
};

class LmEquantoModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit LmEquantoModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appends the row unless its plain text is in the list already.
    void addRecord(const LmEquantoRow& row);
    // Removes the first row of the same plain text.
    void removeRecord(const LmEquantoRow& row);
    void clear();

private:
    QList<LmEquantoRow> m_rows;
};

// The model the list views show: owns its LmEquantoModel. Sorted by picture
// path unless told to keep the order the rows came in; an optional filter
// on the plain text.
class LmEquantoFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit LmEquantoFilterModel(QObject* parent = nullptr);
    LmEquantoModel* listModel() const { return m_model; }
    // true (the default): rows ordered by picture path; false: list order.
    void setSortByPath(bool byPath);
    // Rows whose plain text holds text, letter case ignored; empty: all.
    void setFilterText(const QString& text);

private:
    LmEquantoModel* m_model = nullptr;
};

// Draws each row as its formula picture, fitted with 2-pixel gaps (parts
// too light to read on the row, such as a formula written in white for a
// dark board, in the list's ink), and turns
// a click into insertMathMl or, in the 10 x 10 delete area of a list that
// shows delete buttons, into sigDeleteItemBtnClicked.
class LmEquantoItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LmEquantoItemDelegate(QObject* parent = nullptr);

    void setItemSize(const QSize& size);
    void setDeleteVisible(bool visible);
    bool deleteVisible() const { return m_deleteVisible; }
    // Background of a hovered row.
    void setHoverColor(const QColor& color);

    // The box the picture of the given default size is drawn into in a row
    // rectangle.
    static QRectF fitRect(const QRect& row, const QSizeF& picture);
    // The delete button and the part of it that takes the click.
    static QRect deleteButtonRect(const QRect& row);
    static QRect deleteArea(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void insertMathMl(const QString& mathMl);
    void sigDeleteItemBtnClicked(const QString& mathMl, const QString& planText);

private:
    QSize m_itemSize;
    bool m_pressed = false;
    bool m_deleteVisible = false;
    QColor m_hover = QColor(QStringLiteral("#FFE3E3"));
};

#endif // LMEQUANTOMODEL_H
