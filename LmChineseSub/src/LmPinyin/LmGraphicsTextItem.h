#pragma once

#include "LmChineseGlobal.h"

#include <QGraphicsTextItem>

// The editable text line of a pinyin card: the subject's own font, centred
// text, undo and redo keys of the board, no context menu, and a tip signal
// when it is left empty.
class LMCHINESE_EXPORT LmGraphicsTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    explicit LmGraphicsTextItem(QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Takes the focus for typing in class.
    void showKeyboard();

signals:
    void showPinyinTip();

public slots:
    void onEnableTextItem(QGraphicsSceneMouseEvent* event);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
};

// The family of the subject's pinyin font (registered once; empty when it
// cannot be registered).
LMCHINESE_EXPORT QString pinyinFontFamily();
