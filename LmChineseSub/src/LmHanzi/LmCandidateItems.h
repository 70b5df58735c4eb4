#pragma once

#include "LmChineseGlobal.h"

#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QList>
#include <QObject>
#include <QStringList>

class LmDelegateButton;

// One clickable cell of the candidate list: a character 47 x 45, coloured
// while the pointer is over it; a press and release on it reports its text.
class LMCHINESE_EXPORT LmSingleTextItem : public QObject, public QGraphicsSimpleTextItem
{
    Q_OBJECT
public:
    static constexpr int kWidth = 47;
    static constexpr int kHeight = 45;

    explicit LmSingleTextItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isHovered() const { return m_hovered; }

signals:
    void singleTextItemClicked(QString text);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool m_hovered = false;
};

// The handwriting candidates beside a character item: up to six cells one
// under the other and an exit button at the bottom.
class LMCHINESE_EXPORT LmTextListItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    static constexpr int kWidth = 47;
    static constexpr int kHeight = 303;
    static constexpr int kMargin = 2;
    static constexpr int kMaxCells = 6;

    explicit LmTextListItem(QGraphicsItem* parent = nullptr);

    void setCandidateTexts(const QStringList& texts);
    QStringList candidateTexts() const { return m_texts; }
    void clearCandidates();
    void buildCandidateCells();
    QList<LmSingleTextItem*> cells() const { return m_cells; }
    LmDelegateButton* exitButton() const { return m_exit; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void singleTextItemClicked(QString text);
    void singleQuitButtonCLicked(bool isClicked);

private:
    QStringList m_texts;
    QList<LmSingleTextItem*> m_cells;
    LmDelegateButton* m_exit = nullptr;
};

// A small framed speaker button that asks for the readings of a character
// item to be played.
class LMCHINESE_EXPORT LmTonePlayItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    static constexpr int kSize = 30;

    explicit LmTonePlayItem(QGraphicsItem* parent = nullptr);

    LmDelegateButton* speakerButton() const { return m_button; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void tonePlayItemClicked();

private:
    LmDelegateButton* m_button = nullptr;
};
