/*
 * Declares the board item that holds a row of character cells, the delegate with its handles, and
 * the command for a text change. The item keeps the cells as pointers next to plain data: the
 * text, a separately stored committed text, the tones and the list of pending cells. Slots take in
 * what cells and the candidate list report, and private helpers create, remove and lay out cells
 * and rebuild the text. The command and the delegate both refer back to the item, the command
 * through a guarded pointer and the delegate through a plain one.
 */
#pragma once

#include "LmChineseGlobal.h"
#include "LmChineseKinds.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmUndoCommand.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QVector>

class LmCheckDelegateButton;
class LmGraphicsSingleHanziItem;
class LmTextListItem;
class LmTonePlayItem;
// Declared ahead because the delegate and the undo command below hold pointers to it before its
// own definition.
class LmGraphicsHanziItem;

// The handles of a character item with its write button (write mode on
// and off).
class LMCHINESE_EXPORT LmGraphicsHanziItemDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmGraphicsHanziItemDelegate(LmGraphicsHanziItem* item, QObject* parent, int flags);
    void buildButtons() override;
    void freeControls() override;
    void setChecked(bool checked);
    // Answers from the stored flag and not from the button, so it also works while no button
    // exists.
    bool isChecked() const { return m_checked; }
    LmCheckDelegateButton* writeButton() const { return m_write; }

private:
    LmGraphicsHanziItem* m_item;
    // Null until it is set, so a caller of writeButton() must be ready for a null pointer.
    LmCheckDelegateButton* m_write = nullptr;
    bool m_checked = true;
};

// One change of a character item's text.
class LMCHINESE_EXPORT LmGraphicsHanziItemUndoCommand : public LmUndoCommand
{
public:
    LmGraphicsHanziItemUndoCommand(LmGraphicsHanziItem* item, const QString& oldText, const QString& newText);
    void redo() override;
    void undo() override;

private:
    // The guarded pointer turns null when the item is deleted, since a command can outlive the
    // item it changed. It does not keep the item alive.
    QPointer<LmGraphicsHanziItem> m_item;
    QString m_old;
    QString m_new;
    bool m_first = true;
};

// The board item of the character tool: a row of one to seven character
// cells. In class the teacher writes the characters by hand and picks them
// from the candidates (write mode); in preparation they are typed. Every
// change of the text is an undo step; the item is written into the page as
// "LmGraphicsHanziItem" with a child "extendInfo" ("text", "tones").
class LMCHINESE_EXPORT LmGraphicsHanziItem : public QGraphicsObject, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    // qgraphicsitem_cast compares this constant with type(), so the two must give the same value.
    enum { Type = LmChineseKind::Hanzi };
    static constexpr int kMaxCells = 7;

    explicit LmGraphicsHanziItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsHanziItem() override;

    int type() const override { return Type; }
    QString exportName() const override;
    QString animationTypeName() const override;
    // The scene indexes items by this rectangle, so prepareGeometryChange() has to run before a
    // size it depends on changes.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;

    void addFirstCell();
    void setWriteMode(bool on);
    void onSetItemFullText(const QString& text);
    void playTones();

    QString text() const { return m_text; }
    QString committedText() const { return m_committed; }
    QVector<QString> tones() const { return m_tones; }
    QVector<int> pendingCells() const { return m_pending; }
    int currentCell() const { return m_currentCell; }
    int width() const { return m_width; }
    // The returned vector is a copy, but it holds the live cell pointers. Do not keep it across a
    // change of the text, as removing a cell leaves a dangling entry in it.
    QVector<LmGraphicsSingleHanziItem*> cells() const { return m_cells; }
    // This list, the play button and the delegate start as null, so check the result before use.
    LmTextListItem* candidateList() const { return m_list; }
    LmTonePlayItem* tonePlayButton() const { return m_tonePlay; }
    LmGraphicsHanziItemDelegate* hanziDelegate() const { return m_delegate; }

signals:
    void itemPosChanged(int x, int y);

public slots:
    void onHideTextItem();
    void onHanziDisplay(QString text);
    void onQuitTextListItem(bool clicked);
    void onSetTextListItemDatas(QStringList datas);
    // The parameters fit a cell's itemFinishedInput signal: the filtered text and the number of
    // characters the edit removed.
    void onInputTextParser(QString text, int charsRemoved);
    void onChangCurrentText(QString text);
    void onChangToneVector();
    void onChangeItemMove(bool status);
    void onPlaySigleTone();
    void onClearAllFoucs();
    void onSetAllFoucs();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    LmGraphicsSingleHanziItem* createCell();
    void removeCell(int index);
    void clearCells();
    void layoutCells();
    void commitText();
    void rebuildText();
    void updateTonePlayButton();
    void ensureTonePlayButton();
    void applyWordReadings(const QString& word);
    void showOn(LmGraphicsSingleHanziItem* cell, const QString& c);
    int indexOfSender() const;
    QStringList cellReadings() const;

    int m_scenario = 0;
    // 226 equals the 180 wide writing grid of a cell plus a margin of 23 on each side.
    int m_width = 226;
    int m_height = 303;
    int m_currentCell = 0;
    LmTextListItem* m_list = nullptr;
    LmTonePlayItem* m_tonePlay = nullptr;
    LmGraphicsHanziItemDelegate* m_delegate = nullptr;
    QVector<LmGraphicsSingleHanziItem*> m_cells;
    QString m_text;
    QVector<int> m_pending;
    QVector<QString> m_tones;
    QString m_committed;
};
