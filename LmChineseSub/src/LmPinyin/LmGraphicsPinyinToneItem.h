/*
 * Offers two scene items to the pinyin card. One shows a letter being written and asks for text
 * editing on a double click; the other shows one tone form and reports by index when its button is
 * clicked. Neither changes the card itself: both only emit signals, and the owner acts on them.
 */
#pragma once

#include "LmChineseGlobal.h"
#include "LmGraphicsHanziDrawItem.h"

#include <QColor>
#include <QGraphicsObject>

class LmDelegateButton;
class QGraphicsTextItem;

// The writing grid of a pinyin card: writes one letter stroke by stroke.
class LMCHINESE_EXPORT LmGraphicsPinyinDrawItem : public LmGraphicsHanziDrawItem
{
    Q_OBJECT
public:
    // The size cannot be changed later.
    LmGraphicsPinyinDrawItem(int width, int height, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int gridWidth() const { return m_width; }
    int gridHeight() const { return m_height; }

signals:
    // Emitted on a double click, just before the grid hides itself. The event is valid only while
    // the signal is delivered.
    void enableTextItem(QGraphicsSceneMouseEvent* event);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int m_width;
    int m_height;
};

// One tone form of a pinyin card's syllable in large type, with a mark
// button under it that puts the form on the card.
class LMCHINESE_EXPORT LmGraphicsPinyinToneItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit LmGraphicsPinyinToneItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Must be called before the index means anything; until then it is 0, which is also a possible
    // index.
    void setToneData(const QString& syllableText, const QString& form, int index, int width);
    // Takes a point in the parent item's coordinates.
    void setHover(const QPointF& point);

    int width() const { return m_width; }
    int index() const { return m_index; }
    QString form() const;
    QString syllableText() const { return m_syllable; }
    QColor hoverColor() const { return m_hover; }
    LmDelegateButton* markButton() const { return m_mark; }
    QGraphicsTextItem* textItem() const { return m_text; }

signals:
    // Carries the index given to setToneData(), so one slot can serve several tone items.
    void pinyinToneBtnClicked(int index);

private slots:
    void onMarkChange(bool clicked);
    // Ignores its argument and measures the text item itself, so it can also be called directly
    // with an empty size.
    void onChangeToneTextItemWidth(QSizeF size);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void addCurrentFont();

    // Follows the text but does not fall below 172 once laid out; the height stays fixed.
    int m_width = 172;
    int m_height = 108;
    // A child item, deleted together with this one.
    QGraphicsTextItem* m_text = nullptr;
    LmDelegateButton* m_mark = nullptr;
    QString m_syllable;
    int m_index = 0;
    QColor m_hover = Qt::black;
};
