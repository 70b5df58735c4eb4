#pragma once

#include "LmChineseGlobal.h"
#include "LmChineseKinds.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmUndoCommand.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

class LmDelegateButton;
class LmGraphicsPinyinDrawItem;
class LmGraphicsPinyinItem;
class LmGraphicsPinyinToneItem;
class LmGraphicsTextItem;
class LmPinyinCharacter;
class QGraphicsSimpleTextItem;

// One change of a pinyin card's text.
class LMCHINESE_EXPORT LmGraphicsPinyinItemUndoCommand : public LmUndoCommand
{
public:
    LmGraphicsPinyinItemUndoCommand(LmGraphicsPinyinItem* item, const QString& oldText, const QString& newText);
    void redo() override;
    void undo() override;
    QString oldText() const { return m_old; }
    QString newText() const { return m_new; }

private:
    QPointer<LmGraphicsPinyinItem> m_item;
    QString m_old;
    QString m_new;
    bool m_first = true;
};

// The board item of the pinyin tool: a white card with a four-line grid and
// one text line. A known syllable lights the tone button, which shows the
// four tone forms to the right of the card; choosing one puts it on the
// card. Every change of the text, the choice of a tone included, is an undo
// step. Written into the page as "LmGraphicsPinyinItem" with a child
// "extendInfo" ("text", "status", "tonelist").
class LMCHINESE_EXPORT LmGraphicsPinyinItem : public QGraphicsObject, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmChineseKind::Pinyin };

    explicit LmGraphicsPinyinItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsPinyinItem() override;

    int type() const override { return Type; }
    QString exportName() const override;
    QString animationTypeName() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;

    void setPinyinFullText(const QString& text);

    int width() const { return m_width; }
    int baseWidth() const { return m_baseWidth; }
    QString currentText() const { return m_currentText; }
    QString committedText() const { return m_committed; }
    bool tonesShown() const { return m_tonesShown; }

    QStringList toneForms() const { return m_toneForms; }
    QVector<LmGraphicsPinyinToneItem*> toneItems() const { return m_toneItems; }
    LmGraphicsTextItem* textLine() const { return m_textLine; }
    LmDelegateButton* toneButton() const { return m_toneButton; }
    LmDelegateButton* strokeButton() const { return m_strokeButton; }
    LmGraphicsPinyinDrawItem* writingGrid() const { return m_grid; }
    QGraphicsSimpleTextItem* hint() const { return m_hint; }
    // The prompt in the language installed now.
    void retranslateHint();

public slots:
    void onChangeItemWidth(QSizeF size);
    void onDrawStrokes(bool clicked);
    void onCheckInput();
    void onShowTip();
    void onShowTones(bool clicked);
    void onMarkPinyinTone(int index);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void updateToneForms(const QString& text);
    void deleteToneItems();
    void returnFromTones();
    void setToneIcon(const QString& name);
    void commit();

    int m_width = 172;
    int m_height = 172;
    int m_baseWidth = 172;
    LmGraphicsTextItem* m_textLine = nullptr;
    LmDelegateButton* m_strokeButton = nullptr;
    LmDelegateButton* m_toneButton = nullptr;
    LmPinyinCharacter* m_analyser = nullptr;
    LmGraphicsPinyinDrawItem* m_grid = nullptr;
    QGraphicsSimpleTextItem* m_hint = nullptr;
    LmGraphicsItemDelegate* m_delegate = nullptr;
    bool m_recording = true;
    QString m_currentText;
    QString m_committed;
    bool m_tonesShown = false;
    // Where the card stood before its tone row moved it in from the screen's
    // edge, and where the row put it: the card goes back when the row
    // closes, unless the teacher moved it meanwhile.
    QPointF m_beforeTones;
    QPointF m_forTones;
    bool m_movedForTones = false;
    bool m_processNext = true;
    bool m_replacing = false;
    QVector<LmGraphicsPinyinToneItem*> m_toneItems;
    QStringList m_toneForms;
};
