#ifndef EFFECTMARKERS_H
#define EFFECTMARKERS_H

// The markers the effect controller draws on board items while a lesson is
// prepared: a column of number labels left of the item (one per effect: its
// step number, or the trigger icon for -1, blank for 0), a name tag under it,
// and the red and white frame around a trigger source being chosen.

#include <QGraphicsRectItem>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVector>

// Number -1: the effect starts on a click of a trigger item.
constexpr int TriggerNumber = -1;

// The number labels of one item, a child of the item while shown.
class ItemNumber : public QGraphicsRectItem
{
public:
    enum { Type = 70003 };
    static constexpr qreal LabelWidth = 27;
    static constexpr qreal LabelHeight = 15;
    static constexpr qreal LabelGap = 3;

    ItemNumber();
    int type() const override { return Type; }

    // Stores the pairs and lays the labels out from (0, 0) downwards.
    void setNumbers(const QVector<QPair<QString, int>>& numbers);
    QVector<QPair<QString, int>> numbers() const { return m_numbers; }
    QHash<QString, QRectF> labelRects() const { return m_rects; }
    void setSelectedIds(const QList<QString>& ids);
    QList<QString> selectedIds() const { return m_selected; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QVector<QPair<QString, int>> m_numbers;
    QHash<QString, QRectF> m_rects;
    QList<QString> m_selected;
};

// The name tag of one item, a child of the item while shown.
class ItemName : public QGraphicsRectItem
{
public:
    enum { Type = 70003 };

    ItemName();
    int type() const override { return Type; }

    void setText(const QString& text);
    QString text() const { return m_text; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString m_text;
};

// The frame around the item chosen as trigger source.
class ItemHighlight : public QGraphicsRectItem
{
public:
    ItemHighlight();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The two markers of one board item. The controller owns it; the marker
// items are deleted by release() (or by their board item while they are its
// children), never by the destructor.
class NumberName : public QObject
{
    Q_OBJECT

public:
    NumberName(QGraphicsItem* item, QObject* parent);

    QGraphicsItem* boardItem() const { return m_item; }
    bool numbersShown() const { return m_numberShown; }
    bool nameShown() const { return m_nameShown; }
    ItemNumber* numberItem() const { return m_number; }
    ItemName* nameItem() const { return m_name; }

    void setNumbers(const QVector<QPair<QString, int>>& numbers);
    void setName(const QString& text);
    void setNumbersVisible(bool on);
    // A tag with empty text stays hidden.
    void setNameVisible(bool on);
    void saveVisibility();
    void restoreVisibility();
    void setSelectedIds(const QList<QString>& ids);
    // Each label's rectangle in scene coordinates, by effect id.
    QHash<QString, QRectF> numberRects() const;
    // Unregisters the marker items from the board item and deletes them.
    void release();
    // The board item went with its page: deletes the marker items that are
    // not its children (those went with it) and forgets the item.
    void abandon();
    void repositionTip();

private:
    // Shows the marker item as a child of the board item, or takes it off the
    // item and its page.
    void attach(QGraphicsItem* marker, bool on);

    QGraphicsItem* m_item;
    ItemNumber* m_number;
    ItemName* m_name;
    // Shown, and so a child of the board item (attach).
    bool m_numberShown = false;
    bool m_nameShown = false;
    bool m_numberWasVisible = false;
    bool m_nameWasVisible = false;
};

#endif // EFFECTMARKERS_H
